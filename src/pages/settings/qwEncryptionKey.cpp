#include "qwEncryptionKey.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "device/xData_NmeaCommon.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"

#include <QMutexLocker>

qwEncryptionKey::qwEncryptionKey(QWidget* parent, const QString&) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwEncryptionKey"));
    init();
    setupConnection();
    clearUnderLock();
    updateText();
}

void qwEncryptionKey::init()
{
    m_Formatter = QStringLiteral("CEK");
    m_Label = new xqLabel(this);
    m_Key = new xqLineEdit(this);
    m_Key->setPlaceholderText(QStringLiteral("Encryption key"));
    // A secret: shown as dots, the device's key and the typed one alike.
    // Behind the dots a dropped key would go unseen: what the key cannot
    // be stays typed and is refused with its reason.
    m_Key->setEchoMode(QLineEdit::Password);
    m_Key->setNameLabel(m_Label);
    m_Key->setRule([this](const QString& text) { return xqLineEdit::printableAsciiRule(m_Limit)(text); });
}

void qwEncryptionKey::setupConnection()
{
    serve(this, msgTable());
    connect(m_Key, &QLineEdit::textChanged, this, &qwEncryptionKey::handle_DataChange, Qt::UniqueConnection);
}

void qwEncryptionKey::setFormatter(const QString& text)
{
    if (text == QLatin1String("CEK") || text == QLatin1String("AKE"))
        m_Formatter = text;
}

const xqMsgTable<qwEncryptionKey>& qwEncryptionKey::msgTable()
{
    using P = qwEncryptionKey;
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (var.canConvert<QString>() && var.toString() == page.m_Formatter && xData_NmeaCommon::isCekComplete())
                 page.updateDispalyData();
         }},
        {xMsg::Update_Language, &P::updateText},
        {xMsg::Session_Connected, [](P& page, const QVariant&) { page.m_KeyKnown = false; }},
        {xMsg::Session_Disconnected, &P::clearUnderLock},
    };
    return table;
}

void qwEncryptionKey::handle_MsgObj(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwEncryptionKey::clearUnderLock()
{
    QMutexLocker locker(&m_Lock);
    m_Limit = MaxKeyLength;
    m_Key->clear();
    m_Key->updatePreviousData();
    m_PreviousText.clear();
    m_KeyKnown = false;
    xData_NmeaCommon::setEncryptionKey_ASCII(std::string());
}

void qwEncryptionKey::handle_DataChange()
{
    // A longer device key is shown whole, and only while the field still
    // holds more than a typed key may have: cut down or cleared, the field
    // takes 16 characters again.
    if (m_Key->text().size() <= MaxKeyLength)
        m_Limit = MaxKeyLength;
    if (!m_Lock.tryLock(0))
        return;
    const QString text = m_Key->text();
    // Only what the field takes reaches the store: a device key shown with
    // other characters stays as the device reported it, and while a typed
    // key is refused the store keeps the last one the field took.
    if (m_Key->refusal().isEmpty() && isProgrammable(text.toStdString())) {
        xData_NmeaCommon::setEncryptionKey_ASCII(text.toStdString());
        m_KeyKnown = true;
    }
    emit signal_DataChanged(true);
    m_Lock.unlock();
}

void qwEncryptionKey::updateDispalyData()
{
    QMutexLocker locker(&m_Lock);
    const std::string key = xData_NmeaCommon::encryptionKey_ASCII();
    const QString text = QString::fromLatin1(key.data(), int(key.size()));
    m_Limit = qMax(MaxKeyLength, text.size()); // a longer device key is shown whole
    m_Key->setText(text);
    // The device's key, shown as it holds it, is no edit: a key no one can
    // type shows its refusal but refuses nothing (it goes back as it came).
    m_Key->updatePreviousData();
    m_PreviousText = m_Key->text();
    m_KeyKnown = true;
}

void qwEncryptionKey::updateText()
{
    m_Label->setText(xqLanguist::text(xqLanguist::Lang_EncryptionKey));
    m_Key->setToolTip(xqLanguist::text(xqLanguist::Lang_EncryptionKeyNote));
}

bool qwEncryptionKey::isChanged() const
{
    return m_Key->text() != m_PreviousText;
}

void qwEncryptionKey::updatePreviousData()
{
    m_Key->updatePreviousData();
    if (!m_Key->isChanged()) // a refused typed key stays the user's
        m_PreviousText = m_Key->text();
}

void qwEncryptionKey::reset()
{
    m_Key->clear();
}

bool qwEncryptionKey::isProgrammable(const std::string& key)
{
    // An empty key too: a key the user cleared goes out as cleared, not
    // left out of the batch while the device keeps the old one.
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return false;
    }
    return true;
}

std::vector<std::string> qwEncryptionKey::cekSentences(char status) const
{
    if (!m_KeyKnown || !isProgrammable(xData_NmeaCommon::encryptionKey_ASCII()))
        return {};
    return xData_NmeaCommon::getConfig_CEK(status);
}
