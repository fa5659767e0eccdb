/*
 * Edits the own ship's name, call sign, type and navigational status in the xData_AisClassB store,
 * and programs or clears the MMSI by sending sentences to the device. Field edits meet in
 * handle_Change, which writes the store and emits signal_DataChanged; SSD and VSD messages go the
 * other way through updateDispData. Refreshes hold m_Lock, which handle_Change only tries, so they
 * are not taken for edits. The MMSI follows its own path: a command is sent, the version is
 * queried again, and the VER reply alone decides what the field and the button show. A clear also
 * runs m_ClearWait, which ends with that reply, a timeout or a disconnect.
 */
#include "qwShipStaticData.h"

#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqLongPress.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {

// A list entry: the untranslated text, which fill translates, and the number that goes into the
// store, or -1 for manual entry.
struct Item
{
    const char* text;
    int data;
};

constexpr Item kShipTypes[] = {
    {QT_TRANSLATE_NOOP("xqLanguist", "20 = WIG"), 20},
    {QT_TRANSLATE_NOOP("xqLanguist", "30 = Vessel-Fishing"), 30},
    {QT_TRANSLATE_NOOP("xqLanguist", "31 = Vessel-Towing"), 31},
    {QT_TRANSLATE_NOOP("xqLanguist", "32 = Vessel-Tow>200m,breadth>25m"), 32},
    {QT_TRANSLATE_NOOP("xqLanguist", "33 = Vessel-Dredge,Underwater OP"), 33},
    {QT_TRANSLATE_NOOP("xqLanguist", "34 = Vessel-Diving OP"), 34},
    {QT_TRANSLATE_NOOP("xqLanguist", "35 = Vessel-Military OP"), 35},
    {QT_TRANSLATE_NOOP("xqLanguist", "36 = Vessel-Sailing"), 36},
    {QT_TRANSLATE_NOOP("xqLanguist", "37 = Vessel-Pleasure craft"), 37},
    {QT_TRANSLATE_NOOP("xqLanguist", "40 = HSC"), 40},
    {QT_TRANSLATE_NOOP("xqLanguist", "50 = Pilot vessel"), 50},
    {QT_TRANSLATE_NOOP("xqLanguist", "51 = Search & rescue vessel"), 51},
    {QT_TRANSLATE_NOOP("xqLanguist", "52 = Tug"), 52},
    {QT_TRANSLATE_NOOP("xqLanguist", "53 = Port tender"), 53},
    {QT_TRANSLATE_NOOP("xqLanguist", "54 = Anti-pollution vessel"), 54},
    {QT_TRANSLATE_NOOP("xqLanguist", "55 = Law enforcement vessel"), 55},
    {QT_TRANSLATE_NOOP("xqLanguist", "58 = Medical transport"), 58},
    {QT_TRANSLATE_NOOP("xqLanguist", "59 = Resolution 18(Mob-83)"), 59},
    {QT_TRANSLATE_NOOP("xqLanguist", "60 = Passenger ship"), 60},
    {QT_TRANSLATE_NOOP("xqLanguist", "70 = Cargo ship"), 70},
    {QT_TRANSLATE_NOOP("xqLanguist", "80 = Tanker"), 80},
    {QT_TRANSLATE_NOOP("xqLanguist", "90 = Other types of ship"), 90},
    {QT_TRANSLATE_NOOP("xqLanguist", "Others, manual input"), -1},
};

// Codes 9 to 15 have no entry; they show as "Others" with the number in the spin box, whose range
// ends at 15.
constexpr Item kNavStatus[] = {
    {QT_TRANSLATE_NOOP("xqLanguist", "0 = Under way using engine (default)"), 0},
    {QT_TRANSLATE_NOOP("xqLanguist", "1 = At Anchor"), 1},
    {QT_TRANSLATE_NOOP("xqLanguist", "2 = Not under command"), 2},
    {QT_TRANSLATE_NOOP("xqLanguist", "3 = Restricted maneuverability"), 3},
    {QT_TRANSLATE_NOOP("xqLanguist", "4 = Constrained by draught"), 4},
    {QT_TRANSLATE_NOOP("xqLanguist", "5 = Moored"), 5},
    {QT_TRANSLATE_NOOP("xqLanguist", "6 = Aground"), 6},
    {QT_TRANSLATE_NOOP("xqLanguist", "7 = Engaged in fishing"), 7},
    {QT_TRANSLATE_NOOP("xqLanguist", "8 = Under way sailing"), 8},
    {QT_TRANSLATE_NOOP("xqLanguist", "Others"), -1},
};

// Must be the number of an entry in kShipTypes, since reset looks its index up there.
constexpr int kDefaultShipType = 37;
// Must match the data of the last entry in both tables; takeList and showModelList recognise
// manual entry by it.
constexpr int kManual = -1;
// Goes out as it stands, without withChecksum, so a change to the text needs a new checksum by
// hand. 3C is the XOR of the characters between $ and *: the two A's and two I's cancel, and Q,
// comma, V, E, R leave 3C.
const char kVersionQuery[] = "$AIAIQ,VER*3C\r\n";
const char kProgrammedOnce[] = QT_TRANSLATE_NOOP("xqLanguist", "The MMSI can be programmed only once.");
const char kMmsiUnread[] = QT_TRANSLATE_NOOP(
    "xqLanguist", "Not read from the device yet: VER. Set MMSI waits until the device has said whether it holds an MMSI.");

// Rebuilds a list in the current language and puts the selection back by index, which works
// because the entries keep their order. Clearing and refilling emits currentTextChanged, so once
// the signals are connected the caller must hold m_Lock.
template <size_t N>
void fill(xqComboBox* list, const Item (&items)[N])
{
    const int chosen = list->currentIndex();
    list->clear();
    for (const Item& item : items)
        list->addItem_Int(xqLanguist::tr(item.text), item.data);
    if (chosen >= 0)
        list->setCurrentIndex(chosen);
}

QString withChecksum(const QString& body)
{
    return QString::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true));
}

// The MMSI a VER reply reports; 0 when none (empty, zero or not a number).
uint32_t reportedMmsi()
{
    bool ok = false;
    // Both an empty identifier, which fails to parse, and "000000000", which parses to 0, come out
    // as no MMSI.
    const uint32_t mmsi =
        QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier).trimmed().toUInt(&ok);
    return ok ? mmsi : 0;
}

} // namespace

int qwShipStaticData::m_ObjectId = 1;
int qwShipStaticData::ClearAnswerMs = 10000;

// The order matters: init creates what the other steps use, and its fills run before any signal is
// connected. reset comes last, so a new group ends with name and call sign emptied in the store as
// well as on screen.
qwShipStaticData::qwShipStaticData(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwShipStaticData %1").arg(m_ObjectId++));
    qDebug() << objectName();
    m_ClearWait.setSingleShot(true);
    // No VER reply in time counts as a clear that did not work.
    connect(&m_ClearWait, &QTimer::timeout, this, [this] { finishClear(false); });
    init();
    setupDisp();
    setupConnection();
    updateDispData();
    updateText();
    reset();
}

void qwShipStaticData::init()
{
    m_Group = new xqGroupBox(this);
    m_LblMmsi = new xqLabel(this);
    m_LblMmsi->setMultiClickEvent(true);
    m_LongPress = new xqLongPress(m_LblMmsi, LongPressMs);
    m_LblMmsi->installEventFilter(m_LongPress);
    m_Mmsi = new xqLineEdit(this);
    m_Mmsi->setNameLabel(m_LblMmsi);
    m_Mmsi->setRule(xqLineEdit::digitsRule(9));
    m_Mmsi->setToolTip(QStringLiteral("200000000 ~ 799999999\r\n982000000 ~ 987999999"));
    m_BtnSetMmsi = new xqPushButton(this);
    m_BtnSetMmsi->setEnabled(false);
    m_BtnSetMmsi->setToolTip(QString());
    m_LblName = new xqLabel(this);
    m_NameCount = new xqLabel(QStringLiteral("( 0/20):"), this);
    m_Name = new xqLineEdit(this);
    m_Name->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xData_AisClassB::ShipNameLength);
    m_Name->setNameLabel(m_LblName);
    m_LblCallSign = new xqLabel(this);
    m_CallSignCount = new xqLabel(QStringLiteral("(0/7):"), this);
    // Counting up moves nothing: each counter keeps the width of its widest count.
    xqKeepFitted(m_NameCount, {QStringLiteral("(20/20):"), QStringLiteral("(00/20):")});
    xqKeepFitted(m_CallSignCount, {QStringLiteral("(7/7):"), QStringLiteral("(0/7):")});
    m_CallSign = new xqLineEdit(this);
    m_CallSign->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xData_AisClassB::CallSignLength);
    m_CallSign->setNameLabel(m_LblCallSign);
    m_LblShipType = new xqLabel(this);
    m_ShipType = new xqComboBox(this);
    m_ShipTypeNo = new xqSpinBox(this);
    // The device may report a larger type than 99; the box cannot hold it, so m_Shown.type carries
    // it until the user changes the type.
    m_ShipTypeNo->setRange(0, 99);
    m_LblNavStatus = new xqLabel(this);
    m_NavStatus = new xqComboBox(this);
    m_NavStatusNo = new xqSpinBox(this);
    m_NavStatusNo->setRange(0, 15);
    fill(m_ShipType, kShipTypes);
    fill(m_NavStatus, kNavStatus);
}

void qwShipStaticData::setupDisp()
{
    auto* grid = new QGridLayout(m_Group);
    const auto row = [](QWidget* a, QWidget* b, int stretchA = 0) {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(a, stretchA);
        box->addWidget(b);
        return box;
    };
    grid->addWidget(m_LblMmsi, 0, 0);
    grid->addLayout(row(m_Mmsi, m_BtnSetMmsi, 1), 0, 1);
    grid->addLayout(row(m_LblName, m_NameCount), 1, 0);
    grid->addWidget(m_Name, 1, 1);
    grid->addLayout(row(m_LblCallSign, m_CallSignCount), 2, 0);
    grid->addWidget(m_CallSign, 2, 1);
    grid->addWidget(m_LblShipType, 3, 0);
    grid->addLayout(row(m_ShipType, m_ShipTypeNo, 1), 3, 1);
    grid->addWidget(m_LblNavStatus, 4, 0);
    grid->addLayout(row(m_NavStatus, m_NavStatusNo, 1), 4, 1);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Group);
}

void qwShipStaticData::setupConnection()
{
    serve(this, msgTable());
    // The text fields reach handle_Change through upperCase, so the store is given the capitals
    // and not the raw typing.
    connect(m_Name, &QLineEdit::textChanged, this,
            [this] { upperCase(m_Name, m_NameCount, xData_AisClassB::ShipNameLength); });
    connect(m_CallSign, &QLineEdit::textChanged, this,
            [this] { upperCase(m_CallSign, m_CallSignCount, xData_AisClassB::CallSignLength); });
    connect(m_ShipType, &QComboBox::currentTextChanged, this, &qwShipStaticData::handle_Change);
    connect(m_NavStatus, &QComboBox::currentTextChanged, this, &qwShipStaticData::handle_Change);
    connect(m_ShipTypeNo, &QSpinBox::textChanged, this, &qwShipStaticData::handle_Change);
    connect(m_NavStatusNo, &QSpinBox::textChanged, this, &qwShipStaticData::handle_Change);
    connect(m_BtnSetMmsi, &QPushButton::clicked, this, &qwShipStaticData::handle_SetMMSI);
    // Repeated clicks and a long press lead to the same slot; once one has started a clear, the
    // other does nothing while m_ClearWait runs.
    connect(m_LblMmsi, &xqLabel::signal_MultiClicked, this, &qwShipStaticData::handle_ResetMMSI);
    connect(m_LongPress, &xqLongPress::signal_LongPress, this, &qwShipStaticData::handle_ResetMMSI);
}

QString qwShipStaticData::reminderText()
{
    return xqLanguist::tr(kProgrammedOnce) + QStringLiteral("\r\n")
           + xqLanguist::tr("Plesae contact your dealer if you are unsure of your MMSI number.");
}

void qwShipStaticData::updateText()
{
    // Refilling the lists changes their current text several times over; with the lock held,
    // handle_Change ignores these passing states and the store keeps its type and status.
    QMutexLocker locker(&m_Lock);
    m_Group->setTitle(xqLanguist::tr("Configure Vessel Details"));
    m_LblMmsi->setText(xqLanguist::tr("MMSI Number:"));
    m_Mmsi->setPlaceholderText(xqLanguist::tr("vessel MMSI"));
    m_BtnSetMmsi->setText(xqLanguist::tr("Set MMSI"));
    showMmsiState();
    m_LblName->setText(xqLanguist::tr("Ship's Name"));
    m_Name->setToolTip(xqLanguist::tr("20 characters maximum"));
    m_LblCallSign->setText(xqLanguist::tr("Call Sign"));
    m_CallSign->setToolTip(xqLanguist::tr("7 characters maximum"));
    m_LblShipType->setText(xqLanguist::tr("Vessel Type:"));
    m_LblNavStatus->setText(xqLanguist::tr("Navigational Status:"));
    fill(m_ShipType, kShipTypes);
    fill(m_NavStatus, kNavStatus);
    // Kept for handle_SetMMSI, which shows the reminder in the language of the last updateText.
    m_Reminder = reminderText();
    m_LblMmsi->setToolTip(
        xqLanguist::tr("MMSI(Maritime Mobile Service Identity)\r\n")
        + xqLanguist::tr("A unique nine digit number that identifies a particular ship or shore station.\r\n")
        + QStringLiteral("\r\n") + m_Reminder);
}

void qwShipStaticData::setTitle(const QString& text)
{
    m_Group->setTitle(text);
}

void qwShipStaticData::hideWidget_K740()
{
    m_LblNavStatus->hide();
    m_NavStatus->hide();
    m_NavStatusNo->hide();
}

// Dividing by 1000000 leaves the first three digits of a nine-digit number: 366123456 gives 366
// and passes, 985123456 gives 985 and passes, 800000000 gives 800 and fails. Shorter numbers fail
// too, as 36612345 gives only 36.
bool qwShipStaticData::isMmsiValid(uint32_t mmsi)
{
    const uint32_t head = mmsi / 1000000;
    return (head >= 200 && head <= 799) || (head >= 982 && head <= 987);
}

bool qwShipStaticData::isChanged() const
{
    return widgetGroup()->isChanged();
}

void qwShipStaticData::updatePreviousData()
{
    // Both baselines must move together. Once the group counts its fields as unchanged,
    // handle_Change writes m_Shown for them, and an old m_Shown would undo the edits just
    // accepted.
    takeShown();
    widgetGroup()->updatePreviousData();
}

void qwShipStaticData::takeShown()
{
    // Positional: the order must be that of the fields in Shown, call sign before name. Swapping
    // the two strings, or the two numbers, would still compile.
    m_Shown = {xData_AisClassB::callSign(), xData_AisClassB::shipName(), xData_AisClassB::typeOfShipCargoCategory(),
               xData_AisClassB::navigationalStatus()};
}

void qwShipStaticData::showMmsiState()
{
    // The button works in the MmsiFree state only. The tool tip gives the reason in the other two
    // and is empty when the button can be used.
    m_BtnSetMmsi->setEnabled(m_MmsiState == MmsiFree);
    m_BtnSetMmsi->setToolTip(m_MmsiState == MmsiProgrammed ? xqLanguist::tr(kProgrammedOnce)
                             : m_MmsiState == MmsiUnread   ? xqLanguist::tr(kMmsiUnread)
                                                           : QString());
}

// Also run when the session disconnects. Clearing the fields can trigger handle_Change while
// m_Shown still has the old values, so whatever that stores is provisional; the writes at the end
// settle it.
void qwShipStaticData::reset()
{
    // Not under the lock: the emptied values go into the store.
    m_Mmsi->clear();
    // A unit programs its MMSI once: until its VER reply says it holds
    // none, Set MMSI could overwrite the one it has.
    m_MmsiState = MmsiUnread;
    showMmsiState();
    m_Name->clear();
    m_CallSign->clear();
    m_ShipType->setCurrentIndex(m_ShipType->getIndexByValue(kDefaultShipType));
    // Selects "Others", which has no number of its own, so the status box keeps the number it had
    // and that number is stored below.
    m_NavStatus->setCurrentIndex(m_NavStatus->getIndexByValue(kManual));
    // The emptied group is the store's new state, every field of it.
    takeList(m_ShipType, m_ShipTypeNo);
    // Called directly because setting an index that is already current emits no signal, and the
    // number boxes must match their lists before m_Shown reads them.
    takeList(m_NavStatus, m_NavStatusNo);
    m_Shown = {std::string(), std::string(), uint32_t(m_ShipTypeNo->value()), uint32_t(m_NavStatusNo->value())};
    widgetGroup()->updatePreviousData();
    (void)xData_AisClassB::setCallSign(std::string());
    (void)xData_AisClassB::setShipName(std::string());
    // Written from m_Shown so that the store and the values kept for unchanged fields agree: type
    // 37 after a reset.
    xData_AisClassB::setTypeOfShipCargoCategory(m_Shown.type);
    xData_AisClassB::setNavigationalStatus(m_Shown.navStatus);
    emit signal_DataChanged(isChanged());
}

// Turns the field's text into capitals, updates its counter and passes the edit on. During a
// refresh the counter still follows the text, because only handle_Change at the end looks at the
// lock.
void qwShipStaticData::upperCase(xqLineEdit* field, xqLabel* counter, int max)
{
    const int cursor = field->cursorPosition();
    const QString upper = xqLineEdit::latinCapitals(field->text());
    if (upper != field->text()) {
        // Without the blocker, setText would emit textChanged and enter this method again.
        const QSignalBlocker blocker(field);
        field->setText(upper);
    }
    // setText moves the cursor to the end, which would disturb typing in the middle of a text.
    field->setCursorPosition(cursor);
    const int n = field->text().size();
    // The name count is padded to two places, so 5 gives "( 5/20):" and 12 gives "(12/20):"; the
    // call sign count needs one digit.
    counter->setText(max == xData_AisClassB::ShipNameLength ? QStringLiteral("(%1/20):").arg(n, 2)
                                                             : QStringLiteral("(%1/7):").arg(n));
    handle_Change();
}

// Carries the list's choice over to the number box. Picking "52 = Tug" sets the box to 52 and
// disables it; "Others" enables it and leaves its number as a starting point.
void qwShipStaticData::takeList(xqComboBox* list, xqSpinBox* number)
{
    const int d = list->getCurrentItemDataValue();
    if (d == kManual) {
        number->setEnabled(true);
    } else {
        number->setEnabled(false);
        number->setValue(d);
    }
}

void qwShipStaticData::handle_Change()
{
    // Fails at once when a refresh higher up this thread's call stack holds the lock. It also ends
    // the nested calls that setValue in takeList causes further down.
    if (!m_Lock.tryLock(0))
        return;
    // Only what the user changed goes into the store; the rest stays as
    // shown (the device's text with its escapes, a type beyond the box).
    // A text the field or the store refuses (a reserved character, past
    // its length) leaves the stored one.
    if (!m_CallSign->isChanged())
        (void)xData_AisClassB::keepCallSign(m_Shown.callSign);
    else if (m_CallSign->refusal().isEmpty())
        (void)xData_AisClassB::setCallSign(m_CallSign->text().toStdString());
    if (!m_Name->isChanged())
        (void)xData_AisClassB::keepShipName(m_Shown.name);
    else if (m_Name->refusal().isEmpty())
        (void)xData_AisClassB::setShipName(m_Name->text().toStdString());
    // Has to come before the number is read: after a pick in the list the box still holds the
    // previous type until takeList sets it.
    takeList(m_ShipType, m_ShipTypeNo);
    // Either control counts as an edit. With 120 stored and neither touched, 120 is written back
    // although the box ends at 99; picking "52 = Tug" stores 52.
    xData_AisClassB::setTypeOfShipCargoCategory(m_ShipType->isChanged() || m_ShipTypeNo->isChanged()
                                                    ? uint32_t(m_ShipTypeNo->value())
                                                    : m_Shown.type);
    takeList(m_NavStatus, m_NavStatusNo);
    xData_AisClassB::setNavigationalStatus(m_NavStatus->isChanged() || m_NavStatusNo->isChanged()
                                               ? uint32_t(m_NavStatusNo->value())
                                               : m_Shown.navStatus);
    // Released before the signal, since a slot that calls updateDispData or updateText would
    // otherwise block on the mutex this thread holds.
    m_Lock.unlock();
    emit signal_DataChanged(isChanged());
}

// The reverse of takeList: shows a stored number. 36 has an entry in the type list, so it is
// selected and the box disabled; 45 has none, so "Others" is selected and the box enabled with 45
// in it.
void qwShipStaticData::showModelList(xqComboBox* list, xqSpinBox* number, int value)
{
    const int at = list->getIndexByValue(value);
    if (at >= 0) {
        list->setCurrentIndexByValue(value);
        number->setEnabled(false);
    } else {
        list->setCurrentIndexByValue(kManual);
        number->setEnabled(true);
    }
    number->setValue(value);
}

void qwShipStaticData::updateDispData()
{
    QMutexLocker locker(&m_Lock);
    // What the device holds: an escape shows as the character it stands for.
    m_Name->setText(QString::fromStdString(xNmea0183_ex::decodeEscapes(xData_AisClassB::shipName())));
    m_CallSign->setText(QString::fromStdString(xNmea0183_ex::decodeEscapes(xData_AisClassB::callSign())));
    // Takes the values straight from the store, escapes included, not from the decoded text on
    // screen. An untouched name is therefore written back exactly as the device sent it.
    takeShown();
    showModelList(m_ShipType, m_ShipTypeNo, int(xData_AisClassB::typeOfShipCargoCategory()));
    showModelList(m_NavStatus, m_NavStatusNo, int(xData_AisClassB::navigationalStatus()));
}

const xqMsgTable<qwShipStaticData>& qwShipStaticData::msgTable()
{
    using P = qwShipStaticData;
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (var.canConvert<QString>())
                 page.handle_Nmea0183(var.toString());
         }},
        {xMsg::Update_Language, &P::updateText},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.m_ClearWait.stop(); // the emptied identity that follows says nothing about a clear
             page.reset();
         }},
    };
    return table;
}

void qwShipStaticData::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwShipStaticData::handle_Nmea0183(const QString& formatter)
{
    // Both sentences refresh the whole group, since the store is read afresh whichever one
    // arrived.
    if (formatter == QLatin1String("SSD") || formatter == QLatin1String("VSD")) {
        updateDispData();
        return;
    }
    if (formatter != QLatin1String("VER"))
        return;
    const uint32_t mmsi = reportedMmsi();
    {
        // The block ends the lock before finishClear opens its message box; a language change
        // handled while that box is up would otherwise wait in updateText for a mutex its own
        // thread holds.
        QMutexLocker locker(&m_Lock);
        if (mmsi != 0) {
            // Shows the identifier's text and not the parsed number, so leading zeros stay
            // visible.
            m_Mmsi->setText(QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier).trimmed());
            // A reported MMSI locks the field; a reply without one empties it and opens it for
            // typing.
            m_Mmsi->setReadOnly(true);
            m_MmsiState = MmsiProgrammed;
        } else {
            m_Mmsi->clear();
            m_Mmsi->setReadOnly(false);
            m_MmsiState = MmsiFree;
        }
        showMmsiState();
        m_Mmsi->updateStyle();
    }
    // Only a reply that comes while a clear is waiting is a verdict on it. Other VER replies just
    // update the field and the button.
    if (m_ClearWait.isActive() && xZarnAppConfig::isSessionConnected())
        finishClear(mmsi == 0);
}

void qwShipStaticData::notify(const QString& text)
{
    xqMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(text);
    xqMessageBox::ask(box);
}

// Only sends the query; the answer arrives later as a VER message in handle_Nmea0183.
void qwShipStaticData::queryVersionAgain()
{
    sendAgentCommands({QString::fromLatin1(kVersionQuery)});
}

// Checks the number, shows the reminder, asks for confirmation and sends. One box serves each
// prompt, with a new text each time. The button and the field are not touched after sending,
// because the VER reply sets them.
void qwShipStaticData::handle_SetMMSI()
{
    xqMessageBox box(this);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QStringLiteral("MMSI (Maritime Mobile Service Identity)"));
    box.setStandardButtons(QMessageBox::Yes);
    box.setDefaultButton(QMessageBox::Yes);
    bool ok = false;
    const QString text = m_Mmsi->text();
    // An empty text leaves ok false, so it is rejected without being parsed.
    const uint32_t mmsi = text.isEmpty() ? 0 : text.toUInt(&ok);
    if (!ok || !isMmsiValid(mmsi)) {
        // What the field refuses is named: it holds what was typed.
        box.setText(m_Mmsi->refusal().isEmpty() ? QStringLiteral("Invalid MMSI number")
                                                : QStringLiteral("Invalid MMSI number: ") + m_Mmsi->refusal());
        xqMessageBox::ask(box);
        return;
    }
    const QString digits = QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
    box.setText(m_Reminder);
    xqMessageBox::ask(box);
    box.setText(QStringLiteral("Do you want to program the MMSI with %1 ?").arg(digits));
    // Added only now, so the reminder before it offers nothing but Yes, while the question can be
    // declined.
    box.addBtn_YesNo();
    if (xqMessageBox::ask(box) != QMessageBox::Yes)
        return;
    const QString sentence = withChecksum(QStringLiteral("$PZRN,C,MID,%1,").arg(digits));
    qDebug().noquote() << sentence.trimmed();
    sendCommand(sentence, xSendData_WithoutPromptInConsole);
    queryVersionAgain();
}

void qwShipStaticData::handle_ResetMMSI()
{
    // An empty field means there is nothing to clear, and a clear still waiting for its answer
    // must not be sent twice.
    if (m_Mmsi->text().isEmpty() || m_ClearWait.isActive())
        return;
    QStringList sentences;
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    // With no current product the choice falls to MmsiClear_None, which returns without sending.
    switch (product ? product->mmsiClear : xZarnProductTable::MmsiClear_None) {
    case xZarnProductTable::MmsiClear_MidGuard: {
        // The guard comes from the configuration. If it is not set, the user is told and the
        // method returns before anything is sent.
        const std::optional<QString> guard = xqConfigIni::midGuard();
        if (!guard) {
            notify(xqLanguist::tr("MMSI clear is not configured ([Service] MidGuard)."));
            return;
        }
        sentences << withChecksum(QStringLiteral("$PZRN,C,MID,-%1,").arg(*guard));
        break;
    }
    case xZarnProductTable::MmsiClear_Zeros: sentences << withChecksum(QStringLiteral("$PZRN,C,MID,000000000,")); break;
    case xZarnProductTable::MmsiClear_TpsGuard: {
        const std::optional<QString> guard = xqConfigIni::tpsGuard();
        if (!guard) {
            notify(xqLanguist::tr("MMSI clear is not configured ([Service] TpsGuard)."));
            return;
        }
        // The list order is the sending order: the TPS sentence with the guard goes out ahead of
        // the one that zeroes the MMSI.
        sentences << withChecksum(QStringLiteral("$PZRN,C,TPS,120,%1").arg(*guard))
                  << withChecksum(QStringLiteral("$PZRN,C,MID,000000000,"));
        break;
    }
    case xZarnProductTable::MmsiClear_None: return; // no clear for this product
    }
    for (const QString& sentence : sentences)
        sendCommand(sentence, xSendData_WithoutPromptInConsole);
    // Asked after the clear sentences, so that the reply reports the MMSI as they left it.
    queryVersionAgain();
    // From here on a VER reply counts as the answer; with the default ClearAnswerMs the wait lasts
    // 10 seconds.
    m_ClearWait.start(ClearAnswerMs);
}

void qwShipStaticData::finishClear(bool cleared)
{
    // Stopped before the message box opens, so the timeout cannot add a second verdict while the
    // user reads the first.
    m_ClearWait.stop();
    notify(cleared ? QStringLiteral("Succeed in clearing MMSI!") : QStringLiteral("The MMSI was not cleared."));
}
