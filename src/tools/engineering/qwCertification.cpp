#include "tools/engineering/qwCertification.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqTestTransmission.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kTestTypeCaptions[qwCertification::TestTypeCount] = {
    "Carrier Power",
    "Test Signal 01010101",
    "Test Signal 00001111",
    "Test Signal PRS (Pseudo random sequence)",
    "Test Signal PRS (Pseudo random sequence), 200 message",
};

// Command map numbers each test type adds, in order: debug mode, then the test.
constexpr int kTestCommands[qwCertification::TestTypeCount][2] = {{1, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}};

const char* const kNoMap = "Device type unknown: no stop command was sent.";
const char* const kStartNotSent = QT_TRANSLATE_NOOP("xqLanguist", "The test was not sent (%1): nothing transmits.");
const char* const kStartNotSentAgain = QT_TRANSLATE_NOOP(
    "xqLanguist", "The test was not sent (%1); another start of it went: the device may be transmitting.");
const char* const kStopNotSent =
    QT_TRANSLATE_NOOP("xqLanguist", "The stop was not sent (%1): the device may still be transmitting.");
const char* const kMayStillTransmit =
    QT_TRANSLATE_NOOP("xqLanguist", "%1 may still be transmitting: the link ended during its certification test. "
                                    "Press Stop Tx to stop it.");
const char* const kUnitNotKnown =
    QT_TRANSLATE_NOOP("xqLanguist", "%1 may still be transmitting: the link ended during its certification test. Stop "
                                    "Tx waits until the device on the link identifies itself as that unit.");

// A label that wraps its text in the room the layout gives it and asks for
// none, not even the height its lines need.
class RoomLabel : public xqLabel
{
public:
    using xqLabel::xqLabel;
    bool hasHeightForWidth() const override { return false; }
};

QString withChecksum(const QString& body)
{
    return QString::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true));
}

} // namespace

qwCertification::qwCertification(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwCertification"));
    qDebug().noquote() << objectName();
    init(this);
    setupDisp(this);
    setupConnection();
    setChoicesEnabled(false);
}

qwCertification::~qwCertification() = default;

void qwCertification::init(QWidget* w)
{
    m_CommandMapObject = std::make_unique<xCommandMap>();

    m_TestGroup = new QButtonGroup(w);
    m_TestGroup->setExclusive(true);
    for (int i = 0; i < TestTypeCount; ++i) {
        auto* box = new xqCheckBox(w);
        box->setText(QString::fromLatin1(kTestTypeCaptions[i]));
        m_TestGroup->addButton(box, i);
        m_TestTypes[size_t(i)] = box;
    }

    m_Frequency = new xqSpinBox(w);
    m_Frequency->setRange(MinFrequencyHz, MaxFrequencyHz);
    m_Frequency->setSingleStep(FrequencyStepHz);
    m_Frequency->setValue(MaxFrequencyHz);
    // The sentence follows settled values only: no half-typed number reaches it.
    m_Frequency->setKeyboardTracking(false);

    m_Power = new xqComboBox(w);
    m_Power->addItem_Int(QStringLiteral("12.5 Watt"), 0);
    m_Power->addItem_Int(QStringLiteral("1 Watt"), 1);
    m_Power->addItem_Int(QStringLiteral("2 Watt"), 2);
    m_Power->addItem_Int(QStringLiteral("5 Watt"), 5);
    m_Power->setCurrentIndex(0);

    m_Start = new xqPushButton(w);
    m_Start->setText(QStringLiteral("Start Tx"));
    m_Start->setEnabled(false);
    m_Stop = new xqPushButton(w);
    m_Stop->setText(QStringLiteral("Stop Tx"));
    m_Stop->setIcon(QIcon(QStringLiteral(":/stop_circled.png")));
    m_Stop->setEnabled(false); // nothing reaches a device before a link

    m_CommandView = new xqPlainTextEdit(w);
    m_CommandView->setReadOnly(true);

    m_Identity = new qwGrpNMEA0183_VER(w, qwGrpNMEA0183_VER::Form_Compact);
    m_Identity->setLblMoreVisiable(false);
    m_Identity->setGroupboxProperty(0);
    addChildWidget(m_Identity);

    m_Title = new xqLabel(QStringLiteral("Certification"), w);
    m_FrequencyCaption = new xqLabel(QStringLiteral("Transmitting frequency. 156025000 ~ 162025000 Hz"), w);
    m_PowerCaption = new xqLabel(QStringLiteral("Tx power"), w);
    m_Notice = new RoomLabel(w);
    // It takes the room beside the test types and asks for none: whatever
    // it says, and whenever, the window neither widens nor grows taller.
    m_Notice->setWordWrap(true);
    m_Notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    policy.setRetainSizeWhenHidden(true);
    m_Notice->setSizePolicy(policy);
    m_Notice->hide();
}

void qwCertification::setupDisp(QWidget* w)
{
    auto* typeGroup = new xqGroupBox(w);
    typeGroup->setTitle(QStringLiteral("Transmission type"));
    auto* typeRow = new QHBoxLayout(typeGroup);
    auto* types = new QVBoxLayout;
    for (xqCheckBox* box : m_TestTypes)
        types->addWidget(box);
    typeRow->addLayout(types);
    // The notice beside the choices it holds back, in room the window has
    // from the start: a notice that comes back with a link never makes the
    // window taller nor moves Start and Stop.
    typeRow->addWidget(m_Notice, 1);
    m_TypeGroup = typeGroup;

    auto* grid = new QGridLayout;
    grid->addWidget(m_Frequency, 0, 0);
    grid->addWidget(m_FrequencyCaption, 0, 1);
    grid->addWidget(m_Power, 1, 0);
    grid->addWidget(m_PowerCaption, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Start);
    buttons->addWidget(m_Stop);
    buttons->addStretch(1);

    // Start and Stop right under the settings they send: a short window
    // does not hide the buttons below the page's room.
    auto* column = new QVBoxLayout;
    column->addWidget(m_Title);
    column->addWidget(m_Identity);
    column->addWidget(typeGroup);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addStretch(1);

    if (!xZarnAppConfig::isZarnDataLogger()) {
        // The view still holds what "Start Tx" sends; it is only not shown.
        m_CommandView->hide();
        setLayout(column);
        return;
    }
    auto* controls = new QWidget(w);
    controls->setLayout(column);
    m_Splitter = new xqSplitter(w);
    m_Splitter->setOrientation(Qt::Vertical);
    m_Splitter->setTheProperty(xqSplitter::xInvisible);
    m_Splitter->addWidget(controls);
    m_Splitter->addWidget(m_CommandView);
    m_Splitter->setStretchFactor(0, 1);
    m_Splitter->setStretchFactor(1, 0);
    m_Splitter->setCollapsible(0, false);
    m_Splitter->setCollapsible(1, true);
    m_Splitter->setSizes({1, 0});
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(m_Splitter);
    xqScrollArea::setPageLayout(this, content, new QWidget(w));
}

void qwCertification::setupConnection()
{
    serve(this, msgTable());
    connect(m_Frequency, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwCertification::updateCommand);
    connect(m_Power, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &qwCertification::updateCommand);
    for (xqCheckBox* box : m_TestTypes)
        connect(box, &QAbstractButton::clicked, this, &qwCertification::updateCommand);
    connect(m_Start, &QAbstractButton::clicked, this, [this] {
        // A number still being typed settles first (and rebuilds the view).
        m_Frequency->interpretText();
        startTx();
        sendCommands();
    });
    connect(m_Stop, &QAbstractButton::clicked, this, &qwCertification::stopTx);
}

const xqMsgTable<qwCertification>& qwCertification::msgTable()
{
    using P = qwCertification;
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             // Back after a lost link with a test started and never stopped: the
             // device may still transmit, so the page does not look idle.
             page.m_MayStillTransmit = xqTestTransmission::isRunning();
             page.setCommandEnabled(true);
             page.m_Stop->setEnabled(true);
             page.followUnit();
         }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.setChoicesEnabled(false);
             page.m_Start->setEnabled(false);
             page.m_Stop->setEnabled(false);
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (var.toString() == QLatin1String("VER")) {
                 page.updateDeviceInfo();
                 page.followUnit();
             }
         }},
        // The outcomes of its own test lines.
        {xMsg::Session_DataTransmit_Outcome,
         [](P& page, const QVariant& var) { page.takeOutcome(var.value<xTxOutcome>()); }},
        {xMsg::Update_DeviceInfo,
         [](P& page, const QVariant&) {
             // The product detection runs after the VER announcement: take the
             // map again now that the type is known, and show its test lines.
             page.updateDeviceInfo();
             if (!page.m_CommandMap.empty()) {
                 page.updateCommand();
                 page.m_Start->setEnabled(xZarnAppConfig::isSessionConnected() && !page.m_MayStillTransmit);
             }
             page.followUnit();
         }},
    };
    return table;
}

void qwCertification::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwCertification::updateDeviceInfo()
{
    m_MapProductType = xZarnDeviceInfo::productType();
    const xZarnProductTable::Row* product = xZarnProductTable::find(m_MapProductType);
    if (!product || !product->commandMap) {
        m_CommandMap.clear();
        m_MapProductType = 0;
        return;
    }
    m_CommandMap = (*m_CommandMapObject).*(product->commandMap);
    if (!m_CommandMap.empty()) {
        if (!m_MayStillTransmit) {
            m_Notice->clear();
            m_Notice->hide();
        }
        setCommandEnabled(true);
    }
}

void qwCertification::updateCommand()
{
    m_CommandView->clear();
    setFrequencyCmd();
    if (const int type = m_TestGroup->checkedId(); type >= 0 && type < TestTypeCount)
        for (int number : kTestCommands[type])
            setCommand(number);
    setTxPowerCmd();
    m_Start->setEnabled(!m_MayStillTransmit);
}

void qwCertification::setFrequencyCmd()
{
    const QString hz = QString::number(m_Frequency->value());
    appendLine(withChecksum(QStringLiteral("$PZRN,C,FRQ,%1,0,%2,0").arg(hz, hz)));
}

void qwCertification::setTxPowerCmd()
{
    const int watt = xqComboBox::getItemDataValue(m_Power, m_Power->currentIndex());
    appendLine(withChecksum(QStringLiteral("$PZRN,C,USER,183,125,%1,").arg(watt)));
}

void qwCertification::setCommand(int number)
{
    const auto it = m_CommandMap.find(number);
    if (it != m_CommandMap.end())
        appendLine(QString::fromStdString(it->second));
}

void qwCertification::appendLine(const QString& line)
{
    // One sentence per line; the view holds them without their CR LF.
    m_CommandView->appendPlainText(line.trimmed());
}

void qwCertification::sendCommands()
{
    const QTextDocument* doc = m_CommandView->document();
    QStringList lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (text.isEmpty())
            continue;
        // Whatever checksum the line carries, the one sent is computed afresh.
        lines << withChecksum(text.section(QLatin1Char('*'), 0, 0));
    }
    // The test's settings go whole or not at all, as the boxes show them.
    if (refuseSpinBox() || refuseLines(lines, xSendData_ATCommand))
        return;
    for (const QString& line : lines) {
        const quint64 id = sendItem(xMsg::Send_NMEA0183_Data, xTxItem::lineBytes(line));
        // The test line keys the transmitter: from now on a stop is due.
        if (id != 0 && line.startsWith(QLatin1String("$PZRN,C,TST,")) && m_MapProductType != 0) {
            if (!xqTestTransmission::isRunning()) { // a test afresh: what went before was stopped
                m_PendingStarts.clear();
                m_LastStartWent = 0;
            }
            m_PendingStarts.append(id);
            xqTestTransmission::start(m_MapProductType, xData_NmeaCommon::FtmVER());
        }
    }
}

bool qwCertification::startedSinceStop() const
{
    return m_LastStartWent > m_LastStopWritten
           || std::any_of(m_PendingStarts.cbegin(), m_PendingStarts.cend(),
                          [this](quint64 id) { return id > m_LastStopWritten; });
}

void qwCertification::takeOutcome(const xTxOutcome& outcome)
{
    if (outcome.item.id == 0)
        return;
    if (m_PendingStarts.removeOne(outcome.item.id)) {
        // Interrupted: it was on its way when the link ended, and the device
        // may have it and transmit. Only a line that never went out leaves
        // nothing keyed, unless another start went or may still go.
        if (outcome.isWritten() || outcome.result == xTxOutcome::Interrupted) {
            m_LastStartWent = std::max(m_LastStartWent, outcome.item.id);
        } else if (startedSinceStop()) {
            showNotice(xqLanguist::tr(kStartNotSentAgain).arg(outcome.reason));
        } else {
            xqTestTransmission::stopped(); // the device never heard it
            showNotice(xqLanguist::tr(kStartNotSent).arg(outcome.reason));
        }
    } else if (outcome.item.id == m_StopId) {
        m_StopId = 0;
        if (outcome.isWritten()) {
            m_LastStopWritten = outcome.item.id;
            // A start pressed after it went behind it: that test transmits.
            if (!startedSinceStop())
                xqTestTransmission::stopped();
        } else {
            showNotice(xqLanguist::tr(kStopNotSent).arg(outcome.reason));
            // Still keyed as far as anyone knows: the page says so again.
            m_MayStillTransmit = xqTestTransmission::isRunning();
            if (m_MayStillTransmit)
                m_Start->setEnabled(false);
            setCommandEnabled(true);
        }
    }
}

void qwCertification::followUnit()
{
    // Back on a link with a test never stopped: the page does not look idle,
    // and Stop Tx reaches only the unit the test started on.
    if (!m_MayStillTransmit || !xZarnAppConfig::isSessionConnected())
        return;
    m_Start->setEnabled(false);
    switch (xqTestTransmission::unitOnLink()) {
    case xqTestTransmission::UnitOnLink:
        showNotice(xqLanguist::tr(kMayStillTransmit).arg(xqTestTransmission::unitName()));
        m_Stop->setEnabled(true);
        break;
    case xqTestTransmission::UnitNotKnown:
        showNotice(xqLanguist::tr(kUnitNotKnown).arg(xqTestTransmission::unitName()));
        m_Stop->setEnabled(false);
        break;
    case xqTestTransmission::OtherUnit:
        showNotice(xqTestTransmission::notOnLink());
        m_Stop->setEnabled(false);
        break;
    }
}

void qwCertification::showNotice(const QString& text)
{
    m_Notice->setText(text);
    m_Notice->show();
}

void qwCertification::startTx()
{
    setChoicesEnabled(false);
}

void qwCertification::setCommandEnabled(bool enabled)
{
    setChoicesEnabled(enabled && xZarnAppConfig::isSessionConnected() && !m_MayStillTransmit);
}

void qwCertification::stopTx()
{
    // A test that runs is stopped as the product it started on takes it, and
    // only on that unit's link: another unit is never sent its stop.
    if (xqTestTransmission::isRunning() && xZarnAppConfig::isSessionConnected()
        && xqTestTransmission::unitOnLink() != xqTestTransmission::UnitOnLink) {
        m_MayStillTransmit = true;
        followUnit();
        return;
    }
    QByteArray stop = xqTestTransmission::stopSentence();
    if (stop.isEmpty()) {
        const auto it = m_CommandMap.find(StopCommand);
        if (it != m_CommandMap.end())
            stop = QByteArray::fromStdString(it->second);
    }
    if (stop.isEmpty()) {
        // Without the device's command map there is no stop to send: say so
        // rather than look as if the device was told.
        showNotice(QString::fromLatin1(kNoMap));
        qDebug().noquote() << objectName() << kNoMap;
        return;
    }
    m_Notice->clear();
    m_Notice->hide();
    m_StopId = sendItem(xMsg::Send_NMEA0183_Data, stop); // complete as composed
    m_MayStillTransmit = false;
    setCommandEnabled(true);
    m_Start->setEnabled(!m_CommandView->document()->isEmpty());
}

QString qwCertification::noticeText() const
{
    return m_Notice->text();
}

void qwCertification::setChoicesEnabled(bool enabled)
{
    for (xqCheckBox* box : m_TestTypes)
        box->setEnabled(enabled);
    m_Frequency->setEnabled(enabled);
    m_Power->setEnabled(enabled);
}
