#include "qwPZRN_Element.h"

#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QDebug>

#include <limits>

qwPZRN_Element::qwPZRN_Element(const xPZRNPar& record, QWidget* parent) : xqWidget(parent), m_Own(record)
{
    init();
    setupConnection();
    updateDisp();
    setAllVisible(true);
}

void qwPZRN_Element::init()
{
    m_DataType = PzrnData_Plain;
    m_SubId = new xqLineEdit(this);
    m_SubId->setReadOnly(true);
    m_SubId->setText(QString::number(m_Own.subId()));
    m_Value = new xqLineEdit(this);
    m_Text = new xqLineEdit(this);
    // Texts go into a sentence: a reserved character shows the field's error state.
    m_Text->setInputMaskType(xqLineEdit::InputMask_SentenceText, 0);
    m_Text->setReadOnly(true);
    m_Config = new xqPushButton(this);
    m_Config->setText(QStringLiteral("Config"));
    m_Title = new xqLabel(this);
    m_Comment = new xqLabel(this);
    m_Title->hide();
    m_Comment->hide();
    for (xqLineEdit* field : {m_SubId, m_Value})
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void qwPZRN_Element::setupConnection()
{
    connect(m_Config, &QPushButton::clicked, this, &qwPZRN_Element::handelConfig);
    connect(m_Value, &QLineEdit::textChanged, this, &qwPZRN_Element::handle_TextChanged);
    connect(m_Text, &QLineEdit::textChanged, this, &qwPZRN_Element::handle_TextChanged);
    // A text the sentence cannot carry is never sent: Config says so and waits.
    connect(m_Text, &QLineEdit::textChanged, this, &qwPZRN_Element::updateConfigState);
}

void qwPZRN_Element::updateConfigState()
{
    const bool refused = m_Text->isError();
    m_Config->setEnabled(!refused);
    m_Config->setToolTip(refused ? QString::fromLatin1(RefusedText) : QString());
}

void qwPZRN_Element::setAllVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_SubId, m_Value, m_Text, m_Config, m_Title, m_Comment})
        w->setVisible(visible);
}

void qwPZRN_Element::show()
{
    setAllVisible(true);
}

void qwPZRN_Element::hide()
{
    setAllVisible(false);
}

void qwPZRN_Element::setPZRNDataRef(Binding binding)
{
    if (!binding.read || !binding.edit)
        return;
    m_Binding = std::move(binding);
    updateDisp();
}

void qwPZRN_Element::setPZRNDataRef(xPZRNPar* record)
{
    if (!record)
        return;
    setPZRNDataRef(Binding{[record] { return *record; },
                           [record](const std::function<void(xPZRNPar&)>& fn) { fn(*record); }});
}

xPZRNPar qwPZRN_Element::shownRecord() const
{
    return m_Binding.read ? m_Binding.read() : m_Own;
}

void qwPZRN_Element::updatePZRN(const xPZRNPar& received)
{
    if (!(m_Own == received))
        return;
    m_Own.setValue(received.value());
    m_Own.setReportedValue(received.reportedValue());
    if (received.isTextReported())
        m_Own.setReportedText(received.text());
    else
        m_Own.setText(received.text());
    updateDisp();
}

void qwPZRN_Element::updateDisp()
{
    const xPZRNPar r = shownRecord();
    m_Displaying = true;
    if (r.value() == xPZRNPar::NoValue) {
        m_Value->clear();
        m_Value->setReadOnly(true);
        m_Text->setReadOnly(false);
    } else {
        m_Value->setReadOnly(false);
        m_Value->setText(QString::fromStdString(r.valueStr()));
        m_Text->setReadOnly(true);
    }
    m_Text->setText(QString::fromStdString(r.text()));
    m_Text->setCursorPosition(0);
    const QString title = QString::fromStdString(r.title());
    const QString comment = QString::fromStdString(r.comment());
    if (!title.isEmpty())
        m_Title->setText(title);
    m_Title->setVisible(!title.isEmpty());
    if (!comment.isEmpty())
        m_Comment->setText(comment);
    m_Comment->setVisible(!comment.isEmpty());

    if (m_DataType == PzrnData_XDR) {
        if (!m_Title->text().isEmpty()) {
            m_SubId->hide();
            m_Config->hide();
            m_Title->show();
            m_Value->show();
            m_Value->setReadOnly(true);
            if (r.value() != xPZRNPar::NoValue)
                m_Value->setText(QString(QChar::fromLatin1(char(uint8_t(r.value() & 0xFF)))));
            m_Text->show();
            m_Text->setReadOnly(false);
        } else {
            setAllVisible(false);
        }
    }
    m_Displaying = false;
}

int64_t qwPZRN_Element::readValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return xPZRNPar::NoValue;
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const quint64 bits = t.mid(2).toULongLong(&ok, 16);
        if (!ok)
            return 0;
        // Eight digits are the low 32 bits of a signed value.
        if (bits <= std::numeric_limits<uint32_t>::max())
            return int32_t(uint32_t(bits));
        return int64_t(bits);
    }
    const int v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

void qwPZRN_Element::handle_TextChanged()
{
    if (m_Displaying)
        return;
    if (m_Binding.edit) {
        const bool valueKept = m_DataType == PzrnData_XDR; // its character is not read back
        const int64_t value = readValue(m_Value->text());
        const std::string text = m_Text->text().toStdString();
        // A text the sentence cannot carry as typed (the field shows it in
        // error) stays out of the model; the old one stays.
        const bool textFits = !m_Text->isError();
        m_Binding.edit([&](xPZRNPar& r) {
            if (!valueKept)
                r.setValue(value);
            if (textFits)
                r.setText(text);
        });
    }
    emit signal_DataChanged(true);
}

void qwPZRN_Element::handelConfig()
{
    // A text the sentence cannot carry is never sent (nor an older one in its place).
    if (m_Text->isError()) {
        qDebug().noquote() << "Config not sent: the text holds a character a sentence cannot carry";
        return;
    }
    m_Own.setSSF('C');
    bool ok = false;
    const int subId = m_SubId->text().toInt(&ok, 10);
    m_Own.setSubId(ok ? subId : 0);
    m_Own.setValue(readValue(m_Value->text()));
    m_Own.setText(m_Text->text().toStdString());
    emit signal_Configure(QString::fromStdString(m_Own.genNmea0813Sentence()));
}
