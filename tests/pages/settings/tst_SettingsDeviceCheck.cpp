// The differential check over the settings pages: each product's page reads
// the simulated device, the user changes one thing (or nothing) and programs,
// and the device then holds exactly that change: nothing else differs and
// nothing it was sent is dropped. A text goes as typed or is refused, with
// its reason, before anything is sent.
#include "tSettingsStates.h"

#include "pages/aton/qwAtoNMsgSchedule.h"
#include "pages/aton/qwMsgSchedule.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"
#include "pages/settings/qwShipDimension.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqSwitchButton.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QtTest>

namespace {

using State = xSimDevice::State;
using Edit = xDeviceCheckEdit;
using Prepare = xDeviceCheckPrepare;

template <typename Page>
Edit on(std::function<void(Page*)> edit)
{
    return [edit](QWidget* w) { edit(static_cast<Page*>(w)); };
}

void pick(xqComboBox* list, const QString& text)
{
    const int at = list->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    list->setCurrentIndex(at);
}

const Edit kNothing = [](QWidget*) {};

// The K740's and R310's static-data query.
const QByteArray kStaticQuery = QByteArrayLiteral("$PTST,,,,,16");

// No batch paced by time: the device answers as fast as the line carries it,
// and the device information comes before the read starts.
constexpr qZarnAgent::xIntervals kUnpaced{0, 0, 0, 5};

// The settles wait for states alone. The unit's read is still to come or
// under way: no query the page programs from has reached the device yet, the
// device's answer to the version query has not made it the product it is,
// or (a K740 or R310) its static data has not been read to the block's end
// since `blocksBefore`, unless the device loses a line of that answer. The rest (the batch through, every answer across the
// receive road and handled by the pages) settle() waits for itself.
std::function<bool()> reading(const xWholeRoad& road, xSimDevice::Product product, const qwSettingsPage* page,
                              int blocksBefore)
{
    return [&road, product, page, blocksBefore] {
        const xSimDevice* device = road.device();
        if (!device || xZarnDeviceInfo::productType() != xSimDevice::info(product).productType)
            return true;
        bool asked = false;
        for (const QByteArray& line : device->received())
            for (const QByteArray& query : tSettingsStates::programmedFrom(product))
                asked = asked || line.startsWith(query + '*');
        if (!asked)
            return true;
        // A block that lost a line of its answer may never end: settle()'s own
        // waits are then all there is to wait for.
        if (device->losesReplyLine(kStaticQuery))
            return false;
        const auto* classB = qobject_cast<const qwClassBPage*>(page);
        return (product == xSimDevice::K740 || product == xSimDevice::R310) && classB
               && classB->staticBlocksRead() <= blocksBefore;
    };
}

// The T57X schedule row of the real station's message and index, and the
// interval list of its channel (0: A, 1: B) set to `slotCount`.
void pickInterval(qwDeviceSetting_T57X* page, int msgId, int index, int channel, int slotCount)
{
    for (const qwAtoNMsgSchedule* row : page->scheduleTable()->rows()) {
        if (row->rules().msgId() != msgId || row->rules().msgIdIndex() != index)
            continue;
        auto* list = qobject_cast<xqComboBox*>(row->controls()[size_t(channel == 0 ? 6 : 10)]);
        QVERIFY(list);
        const int at = list->findData(slotCount);
        QVERIFY2(at >= 0, qPrintable(QString::number(slotCount)));
        list->setCurrentIndex(at);
        return;
    }
    QFAIL("no such schedule row");
}

qwShipStaticData* ownShipOf(qwSettingsPage* page)
{
    if (auto* k765 = qobject_cast<qwAisSetting_K765*>(page))
        return k765->staticData();
    return static_cast<qwClassBPage*>(page)->staticData();
}

// The user's entry into a field of the page, typed key by key or ("paste:")
// pasted; the field then holds `held`: nothing typed is dropped.
template <typename Page>
Edit enter(std::function<QLineEdit*(Page*)> field, const QString& text, const QString& held)
{
    return [field, text, held](QWidget* page) {
        QLineEdit* f = field(static_cast<Page*>(page));
        if (text.startsWith(QLatin1String("paste:"))) {
            f->selectAll();
            QApplication::clipboard()->setText(text.mid(6));
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        } else {
            xDeviceCheck::type(f, text);
        }
        QCOMPARE(f->text(), held);
    };
}

// The user's number typed into a spin box of the page, key by key, over
// what it showed, and the box left: it then holds what was typed, a key past
// its range or not a digit being no key to swallow.
template <typename Page>
Edit enterNumber(std::function<QSpinBox*(Page*)> box, const QString& text)
{
    return [box, text](QWidget* page) {
        QSpinBox* b = box(static_cast<Page*>(page));
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(b, &out);
        QCOMPARE(b->cleanText(), text);
    };
}

// True when a layout of the widget's parent places it (not left lying over
// the page's other widgets).
bool laidOut(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i)->widget() == widget || laidOut(layout->itemAt(i)->layout(), widget))
            return true;
    return false;
}

qwEncryptionKey* keyEditorOf(QWidget* page)
{
    if (auto* t57x = qobject_cast<qwDeviceSetting_T57X*>(page))
        return t57x->keyEditor();
    if (auto* r310 = qobject_cast<qwAisSetting_R310*>(page))
        return r310->keyEditor();
    return static_cast<qwAisSetting_K765*>(page)->keyEditor();
}

// The key typed behind its dots.
Edit typeKey(const QString& key)
{
    return [key](QWidget* page) { xDeviceCheck::type(keyEditorOf(page)->m_Key, key); };
}

QByteArray hexOf(const QString& key)
{
    return key.toLatin1().toHex().toUpper();
}

int blocksRead(const qwSettingsPage* page)
{
    const auto* classB = qobject_cast<const qwClassBPage*>(page);
    return classB ? classB->staticBlocksRead() : 0;
}

} // namespace

class tst_SettingsDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void nextUnit_data();
    void nextUnit();
    void alarmTextQueried_data();
    void alarmTextQueried();
    void lateAnswer_data();
    void lateAnswer();
    void lostAnswerThenProgram_data();
    void lostAnswerThenProgram();
    void refreshWhileRefused_data();
    void refreshWhileRefused();
};

void tst_SettingsDeviceCheck::check_data()
{
    xDeviceCheck::addColumns();
    const int t573 = xSimDevice::T573;
    const int k740 = xSimDevice::K740;
    const int k765 = xSimDevice::K765;
    const int r310 = xSimDevice::R310;
    const int velko = xSimDevice::VELKO;
    using T57X = qwDeviceSetting_T57X;
    using K740 = qwAisSetting_K740;
    using R310 = qwAisSetting_R310;
    using K765 = qwAisSetting_K765;
    using VELKO = qwDeviceSetting_VELKO;
    const QString refused = QStringLiteral("is not taken");

    // Read, then Program untouched: the device keeps what it held.
    for (const auto& [name, product] : {std::pair{"t573", t573}, {"k740", k740}, {"k765", k765}, {"r310", r310},
                                        {"velko", velko}})
        QTest::newRow(qPrintable(QStringLiteral("%1-untouched").arg(QLatin1String(name))))
            << product << Prepare() << kNothing << State{} << QString();
    // A key the device reports in a group of sentences goes back as the pane
    // shows it.
    QTest::newRow("r310-key-in-pieces-untouched") << r310 << Prepare([](xSimDevice& d) {
        d.setEncryptionKey("4F4F4C524D594E593132424E5739414B5150463235413839465559");
    }) << kNothing << State{} << QString();

    // T57X: one field each; its texts as typed, or refused.
    QTest::newRow("t573-port2") << t573 << Prepare() << on<T57X>([](T57X* p) { pick(p->baudList(1), "  9600"); })
                                << State{{"USER 183,2", "1,"}} << QString();
    QTest::newRow("t573-dynamic-model")
        << t573 << Prepare() << on<T57X>([](T57X* p) { p->dynamicModelList()->setCurrentIndex(1); })
        << State{{"USER 183,53", "5,"}} << QString();
    QTest::newRow("t573-srm-text-read-with-two-blanks")
        << t573 << Prepare([](xSimDevice& d) { d.setParameter(183, 1402, 0, "AB  CD"); }) << kNothing << State{}
        << QString();
    QTest::newRow("t573-srm-text-typed-with-two-blanks")
        << t573 << Prepare() << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), "AB  CD"); })
        << State{{"USER 183,1402", "0,AB  CD"}} << QString();
    QTest::newRow("t573-srm-text-longest")
        << t573 << Prepare() << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), "ABCDEFGHIJKLMNOP"); })
        << State{{"USER 183,1402", "0,ABCDEFGHIJKLMNOP"}} << QString();
    QTest::newRow("t573-srm-text-empty") << t573 << Prepare()
                                         << on<T57X>([](T57X* p) { p->srmTextField()->clear(); })
                                         << State{{"USER 183,1402", "0,"}} << QString();
    // A letter outside six-bit text stays in sight and refused, never dropped.
    QTest::newRow("t573-srm-text-non-ascii-refused")
        << t573 << Prepare()
        << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), QStringLiteral("CAF\u00C9")); })
        << State{} << QStringLiteral("character 4 (\"\u00C9\") is not taken");
    QTest::newRow("t573-srm-text-framing-refused")
        << t573 << Prepare() << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), "AB,C*D$E"); }) << State{}
        << refused;

    // The key behind its dots goes as typed, or stays as typed and is refused
    // in sight, naming the field: the device keeps its key.
    const QString keyField = QStringLiteral("Encryption key: ");
    QTest::newRow("k765-key-typed") << k765 << Prepare() << typeKey("Geheim1Key") << State{{"CEK", hexOf("Geheim1Key")}}
                                    << QString();
    QTest::newRow("t573-key-longest") << t573 << Prepare() << typeKey("GeheimKey1234567")
                                      << State{{"CEK", hexOf("GeheimKey1234567")}} << QString();
    QTest::newRow("k765-key-non-ascii-refused")
        << k765 << Prepare() << typeKey(QStringLiteral("Geheim\u00FCKey1234")) << State{}
        << keyField + QStringLiteral("character 7 (\"\u00FC\") is not taken: printable ASCII only");
    QTest::newRow("t573-key-non-ascii-refused")
        << t573 << Prepare() << typeKey(QStringLiteral("Geheim\u00FCKey1234")) << State{}
        << keyField + QStringLiteral("character 7 (\"\u00FC\") is not taken: printable ASCII only");
    QTest::newRow("r310-key-19-refused") << r310 << Prepare() << typeKey("GeheimKey1234567890") << State{}
                                         << keyField + QStringLiteral("19 characters, at most 16 are taken");

    // Each form of field through the keys: what the form refuses stays in
    // the field as typed, named with its reason above Program, and nothing
    // of the batch goes.
    using F57 = std::function<QLineEdit*(T57X*)>;
    using F765 = std::function<QLineEdit*(K765*)>;
    using F740 = std::function<QLineEdit*(K740*)>;
    const F57 destination = [](T57X* p) { return p->destinationField(); };
    const F57 alarm = [](T57X* p) { return p->alarmTextField(); };
    const F57 srm = [](T57X* p) { return p->srmTextField(); };
    const F765 encryptionDest = [](K765* p) { return p->destMmsiField(); };
    const F740 callSign = [](K740* p) { return p->staticData()->callSignField(); };
    const F740 name = [](K740* p) { return p->staticData()->nameField(); };
    QTest::newRow("t573-destination-mmsi-letter") << t573 << Prepare() << enter(destination, "24412345x", "24412345x")
                                                  << State{}
                                                  << QStringLiteral("Destiantion MMSI: character 9 (\"x\") is not "
                                                                    "taken: digits 0-9 only");
    QTest::newRow("t573-destination-mmsi-ten-digits")
        << t573 << Prepare() << enter(destination, "2441234567", "2441234567") << State{}
        << QStringLiteral("Destiantion MMSI: 10 characters, at most 9 are taken");
    QTest::newRow("t573-alarm-text-past-10") << t573 << Prepare() << enter(alarm, "abcdefghijk", "ABCDEFGHIJK")
                                             << State{}
                                             << QStringLiteral("Alarm message text content: 11 characters, at "
                                                               "most 10 are taken");
    QTest::newRow("t573-srm-text-past-16") << t573 << Prepare()
                                           << enter(srm, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ") << State{}
                                           << QStringLiteral("SRM text: 17 characters, at most 16 are taken");
    QTest::newRow("k765-encryption-dest-mmsi-letter")
        << k765 << Prepare() << enter(encryptionDest, "2441234a", "2441234a") << State{}
        << QStringLiteral("Encryption Dest MMSI: character 8 (\"a\") is not taken: digits 0-9 only");
    QTest::newRow("k740-call-sign-past-7") << k740 << Prepare() << enter(callSign, "abcdefgh", "ABCDEFGH") << State{}
                                           << QStringLiteral("Call Sign: 8 characters, at most 7 are taken");
    QTest::newRow("k740-name-tilde-pasted") << k740 << Prepare() << enter(name, "paste:Sea~Star", "SEA~STAR")
                                            << State{}
                                            << QStringLiteral("Ship's Name: character 4 (\"~\") is not taken");

    // Capitals are applied as typed, but a letter whose capital is another
    // character (or two) is no six-bit letter: it stays as typed, refused,
    // and no character the user did not type goes in its place.
    QTest::newRow("k740-name-sharp-s") << k740 << Prepare()
                                       << enter(name, QStringLiteral("Stra\u00DFe"), QStringLiteral("STRA\u00DFE"))
                                       << State{} << QStringLiteral("Ship's Name: character 5");
    QTest::newRow("k740-call-sign-dotless-i")
        << k740 << Prepare() << enter(callSign, QStringLiteral("\u0131mo"), QStringLiteral("\u0131MO")) << State{}
        << QStringLiteral("Call Sign: character 1");

    // A number box swallows no key either: a number past its range, or a
    // letter in it, stays as typed and is refused; the device keeps its own.
    using B740 = std::function<QSpinBox*(K740*)>;
    using B57 = std::function<QSpinBox*(T57X*)>;
    const B740 dimensionA = [](K740* p) { return p->dimension()->spinBox(0); };
    const B740 dimensionC = [](K740* p) { return p->dimension()->spinBox(2); };
    const B57 threshold = [](T57X* p) { return p->thresholdSpin(); };
    QTest::newRow("k740-dimension-c-past-63") << k740 << Prepare() << enterNumber(dimensionC, "70") << State{}
                                              << QStringLiteral("\"70\" is not a whole number from 0 to 63");
    QTest::newRow("k740-dimension-a-past-511") << k740 << Prepare() << enterNumber(dimensionA, "600") << State{}
                                               << QStringLiteral("\"600\" is not a whole number from 0 to 511");
    QTest::newRow("k740-dimension-a-letter") << k740 << Prepare() << enterNumber(dimensionA, "4x2") << State{}
                                             << QStringLiteral("\"4x2\" is not a whole number from 0 to 511");
    QTest::newRow("t573-threshold-past-range") << t573 << Prepare()
                                               << enterNumber(threshold, QString::number(T57X::ThresholdMax) + "0")
                                               << State{}
                                               << QStringLiteral("\"%1\" is not a whole number from 0 to %2")
                                                      .arg(T57X::ThresholdMax * 10)
                                                      .arg(T57X::ThresholdMax);

    // K740: the own ship's name as read, as typed, the longest, refused; the
    // GNSS output switched off keeps the device's interval.
    const QByteArray ssd = "$AISSD,SIMCALL,SEA  STAR,40,10,4,6,0,AI";
    QTest::newRow("k740-name-read-with-two-blanks")
        << k740 << Prepare([ssd](xSimDevice& d) { d.setOwnShipSentence(ssd); }) << kNothing << State{} << QString();
    QTest::newRow("k740-name-typed-with-two-blanks")
        << k740 << Prepare() << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->nameField(), "MY  SHIP"); })
        << State{{"SSD", "SIMCALL,MY  SHIP,40,10,4,6,0,AI"}} << QString();
    QTest::newRow("k740-name-longest")
        << k740 << Prepare()
        << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->nameField(), "ABCDEFGHIJKLMNOPQRST"); })
        << State{{"SSD", "SIMCALL,ABCDEFGHIJKLMNOPQRST,40,10,4,6,0,AI"}} << QString();
    // An emptied name is the AIS "not available" name.
    QTest::newRow("k740-name-empty")
        << k740 << Prepare() << on<K740>([](K740* p) { p->staticData()->nameField()->clear(); })
        << State{{"SSD", "SIMCALL,@@@@@@@@@@@@@@@@@@@@,40,10,4,6,0,AI"}} << QString();
    // What the device reports and no box offers, untouched, goes back as it
    // came beside the user's edit: a name in small letters, dimensions past
    // what the boxes take.
    QTest::newRow("k740-name-read-in-small-letters-call-sign-edited")
        << k740 << Prepare([](xSimDevice& d) { d.setOwnShipSentence("$AISSD,SIMCALL,Sea Star,40,10,4,6,0,AI"); })
        << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->callSignField(), "NEWCALL"); })
        << State{{"SSD", "NEWCALL,Sea Star,40,10,4,6,0,AI"}} << QString();
    QTest::newRow("k740-dimensions-read-past-range-name-edited")
        << k740 << Prepare([](xSimDevice& d) { d.setOwnShipSentence("$AISSD,SIMCALL,SEA STAR,600,10,70,6,0,AI"); })
        << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->nameField(), "MY SHIP"); })
        << State{{"SSD", "SIMCALL,MY SHIP,600,10,70,6,0,AI"}} << QString();
    QTest::newRow("k740-name-comma-refused")
        << k740 << Prepare() << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->nameField(), "SEA,STAR"); })
        << State{} << refused;
    QTest::newRow("k740-gnss-output-off")
        << k740 << Prepare() << on<K740>([](K740* p) { p->intervalList()->setCurrentIndex(0); })
        << State{{"PDBG 50", "1"}} << QString();

    // R310: an output the device reports off stays off when another list changes.
    QTest::newRow("r310-output-off-then-dsc")
        << r310 << Prepare([](xSimDevice& d) { d.setDebugValue(50, 1); })
        << on<R310>([](R310* p) { p->dscList()->setCurrentIndex(0); }) << State{{"PDBG 101", "0"}} << QString();

    // K765 and VELKO: one field each.
    QTest::newRow("k765-port1") << k765 << Prepare() << on<K765>([](K765* p) { pick(p->port1List(), " 4800-bps"); })
                                << State{{"USER 183,1", "0,"}} << QString();
    QTest::newRow("k765-name-typed-with-two-blanks")
        << k765 << Prepare() << on<K765>([](K765* p) { xDeviceCheck::type(p->staticData()->nameField(), "SEA  STAR"); })
        << State{{"SSD", "SIMCALL,SEA  STAR,40,10,4,6,0,AI"}} << QString();
    // A dimension typed past what the box takes stays shown as typed and
    // refused: nothing of it, nor the last value the box took on the way,
    // reaches the device. Corrected, what is shown is what goes.
    const auto typeDimension = [](int box, const QString& keys) {
        return on<K765>([box, keys](K765* p) {
            xqSpinBox* spin = p->dimension()->spinBox(box);
            spin->selectAll();
            for (const QChar key : keys)
                if (key == QLatin1Char('<'))
                    QTest::keyClick(spin, Qt::Key_Backspace);
                else
                    QTest::keyClicks(spin, QString(key));
        });
    };
    QTest::newRow("k765-dimension-past-maximum")
        << k765 << Prepare() << typeDimension(0, "600") << State{}
        << QStringLiteral("\"600\" is not a whole number from 0 to 511");
    QTest::newRow("k765-dimension-letter")
        << k765 << Prepare() << typeDimension(2, "5x") << State{}
        << QStringLiteral("\"5x\" is not a whole number from 0 to 63");
    QTest::newRow("k765-dimension-corrected")
        << k765 << Prepare() << typeDimension(0, "600<") << State{{"SSD", "SIMCALL,SIM VESSEL,60,10,4,6,0,AI"}}
        << QString();
    QTest::newRow("velko-con1") << velko << Prepare() << on<VELKO>([](VELKO* p) { pick(p->con1List(), "4800"); })
                                << State{{"ATN 24,2", "5,"}} << QString();

    // A text the device holds that makes its line too long for a sentence
    // (it goes back as it came): Program refuses the whole batch, so the
    // user's edit on a line before it does not reach the device alone.
    const QString tooLong = QStringLiteral("cannot be sent");
    const auto longText = [](int function, int sub) {
        return Prepare([function, sub](xSimDevice& d) {
            d.setParameter(function, sub, d.parameter(function, sub).value, QByteArray(60, 'T'));
        });
    };
    QTest::newRow("t573-device-text-too-long")
        << t573 << longText(183, 1403) << on<T57X>([](T57X* p) { p->dynamicModelList()->setCurrentIndex(1); })
        << State{} << tooLong;
    QTest::newRow("velko-device-text-too-long")
        << velko << longText(24, 3) << on<VELKO>([](VELKO* p) { pick(p->con1List(), "4800"); }) << State{}
        << tooLong;
    QTest::newRow("k765-device-text-too-long")
        << k765 << longText(183, 2) << on<K765>([](K765* p) { pick(p->port1List(), " 4800-bps"); }) << State{}
        << tooLong;
    QTest::newRow("k740-device-text-too-long")
        << k740 << longText(183, 1) << on<K740>([](K740* p) { p->intervalList()->setCurrentIndex(0); }) << State{}
        << tooLong;
    QTest::newRow("r310-device-text-too-long")
        << r310 << longText(61108, 183) << on<R310>([](R310* p) { p->alarmList()->setCurrentIndex(0); }) << State{}
        << tooLong;

    // An answer of several lines with one of them lost: Program names what
    // was not read, or leaves it to the device.
    const auto lose = [](const char* query, int line) {
        return Prepare([query, line](xSimDevice& d) { d.loseReplyLine(query, line); });
    };
    QTest::newRow("t573-schedule-line-lost") << t573 << lose("$AIAIQ,CBR", 7) << kNothing << State{}
                                             << QStringLiteral("Not read from the device yet: CBR 08,3");
    for (int line = 0; line < 4; ++line)
        QTest::newRow(qPrintable(QStringLiteral("k740-cfg-183-line-%1-lost").arg(line)))
            << k740 << lose("$PZRN,Q,CFG,183,,,", line) << kNothing << State{} << QString();

    // The unit's identity names no unit, yet it answers the TAG-block query
    // it is asked with that identifier, naming itself there: everything is
    // read, but the batch's TAG-block, output and key lines would be
    // addressed to no unit, and the device drops them.
    const auto unnamed = [](const QByteArray& id) {
        return Prepare([id](xSimDevice& d) {
            const xSimDevice::ProductInfo& p = xSimDevice::info(d.product());
            d.setReply("$AIAIQ,VER", {QByteArray("$AIVER,1,1,") + p.deviceType + ",ZRN," + id + ','
                                      + xSimDevice::SerialNumber + ',' + p.modelCode + ',' + p.softwareRevision
                                      + ',' + p.hardwareRevision + ",0"});
            d.setReply("$AITBR," + id + ",S",
                       {"$ANCPC," + d.mmsi() + ",R," + d.tagBlockFlag("CPC") + ',' + d.tagBlockTail("CPC"),
                        "$ANCPS," + d.mmsi() + ",R," + d.tagBlockFlag("CPS") + ',' + d.tagBlockTail("CPS")});
        });
    };
    const QString unidentified = QStringLiteral("Not read from the device yet: the device's unique identifier");
    QTest::newRow("t573-identifier-empty") << t573 << unnamed("") << kNothing << State{} << unidentified;
    QTest::newRow("t573-identifier-nine-zeros") << t573 << unnamed("000000000") << kNothing << State{} << unidentified;
    QTest::newRow("t573-identifier-empty-vsi-edited")
        << t573 << unnamed("") << on<T57X>([](T57X* p) {
               xqSwitchButton* b = p->vsiSwitch(0)->switchButton();
               QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
           }) << State{} << unidentified;
}

void tst_SettingsDeviceCheck::check()
{
    const auto [product, prepare, edit, expected, refusal] = xDeviceCheck::row();

    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.adoptPage(configuration));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, prepare));
    qwSettingsPage* page = nullptr;
    switch (product) {
    case xSimDevice::T573: page = advanced->t57xPage(); break;
    case xSimDevice::VELKO: page = advanced->velkoPage(); break;
    case xSimDevice::K765: page = configuration->k765Page(); break;
    case xSimDevice::R310: page = configuration->r310Page(); break;
    default: page = configuration->k740Page(); break;
    }
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true); // the K765 lets Program be used on its tab only

    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(road, xSimDevice::Product(product), page, 0)));
    // The read is through: Program may be used, or a line of its batch or
    // what the device did not report refuses it.
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled()
                                 || page->programButton()->toolTip().contains(QStringLiteral("cannot be sent"))
                                 || page->programButton()->toolTip().contains(QStringLiteral("Not read")),
                             5000);
    check.mark();

    edit(page);

    // A field's refusal is in sight above Program, the rest in its tool tip.
    const auto* notice = page->findChild<QLabel*>(QStringLiteral("programNotice"));
    const QString shown = page->programButton()->isEnabled()        ? QString()
                          : notice && notice->isVisibleTo(page) ? notice->text()
                                                                  : page->programButton()->toolTip();
    if (notice && notice->isVisibleTo(page))
        QVERIFY(laidOut(notice->parentWidget()->layout(), notice));
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    const QString wrong = check.verdict(expected, refusal, shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Unit A read, the link ended, unit B connected on the same program: what B
// did not report is refused by name, or left to B, never taken from A nor
// from what A's values left a list showing.
void tst_SettingsDeviceCheck::nextUnit_data()
{
    xDeviceCheck::addColumns();
    QTest::addColumn<xDeviceCheckPrepare>("unitA"); // A's values beside its own ship
    QTest::addColumn<xDeviceCheckEdit>("onA");       // what the user did on the page while A was on the link
    const Prepare ownShipLost = [](xSimDevice& d) {
        d.setOwnShipSentence("$AISSD,DEVB,SHIP B,50,60,7,8,0,AI");
        d.setOwnShipSentence("$AIVSD,30,2.0,3,PORT B,080000,01,02,1,0");
        d.setReply("$AIAIQ,SSD", {});
        d.setReply("$AIAIQ,VSD", {});
    };
    const QString refusal = QStringLiteral("Not read from the device yet: SSD, VSD");
    for (const auto& [name, product] :
         {std::pair{"k765", int(xSimDevice::K765)}, {"r310", int(xSimDevice::R310)}, {"k740", int(xSimDevice::K740)}})
        QTest::newRow(qPrintable(QStringLiteral("%1-own-ship-lost").arg(QLatin1String(name))))
            << product << ownShipLost << kNothing << State{} << refusal << Prepare() << kNothing;
    // A key typed behind its dots while A was on the link, refused, goes
    // with A's link: B, read whole, gets none of it.
    for (const auto& [name, product] : {std::pair{"k765", int(xSimDevice::K765)}, {"t573", int(xSimDevice::T573)}})
        QTest::newRow(qPrintable(QStringLiteral("%1-key-19-typed-on-a").arg(QLatin1String(name))))
            << product << Prepare() << kNothing << State{} << QString() << Prepare()
            << typeKey("GeheimKey1234567890");
    // A's port rates are codes the lists do not offer; B's answer loses the
    // line of one of them: Program leaves it to B.
    for (int line = 0; line < 2; ++line)
        QTest::newRow(qPrintable(QStringLiteral("k740-port-%1-line-lost").arg(line + 1)))
            << int(xSimDevice::K740) << Prepare([line](xSimDevice& d) { d.loseReplyLine("$PZRN,Q,CFG,183,,,", line); })
            << kNothing << State{} << QString() << Prepare() << kNothing;
    // A's setting is a code its list does not offer: the link's end drops
    // the list's "Device value" item and leaves the list on an entry the
    // user never chose. B lists a negative value, which its static data
    // reader takes no number from: Program leaves it to B.
    for (const auto& [name, id] : {std::pair{"dynamic-model", 703}, {"dsc-monitoring", 101}})
        QTest::newRow(qPrintable(QStringLiteral("k740-%1-unread").arg(QLatin1String(name))))
            << int(xSimDevice::K740) << Prepare([id = id](xSimDevice& d) { d.setDebugValue(id, -2147483648LL); })
            << kNothing << State{} << QString()
            << Prepare([id = id](xSimDevice& d) { d.setDebugValue(id, 2147483647); }) << kNothing;
    // The same on the K765 and R310: A's dynamic model (a USER 183 line of
    // the K765, whose answer to B loses that line while the rest comes) and
    // A's DSC monitoring (the R310's static data, B's not a number).
    QTest::newRow("k765-dynamic-model-unread")
        << int(xSimDevice::K765)
        << Prepare([](xSimDevice& d) { d.loseReplyLine("$PZRN,Q,USER,183,,,", 5); }) // 1, 2, 29, 51, 52, 53
        << kNothing << State{} << QString()
        << Prepare([](xSimDevice& d) { d.setParameter(183, 53, 2147483647); }) << kNothing;
    QTest::newRow("r310-dsc-monitoring-unread")
        << int(xSimDevice::R310) << Prepare([](xSimDevice& d) { d.setDebugValue(101, -2147483648LL); }) << kNothing
        << State{} << QString() << Prepare([](xSimDevice& d) { d.setDebugValue(101, 2147483647); }) << kNothing;
    // The T573's lists: A's code no entry offers, B's answer losing that
    // setting's line (its USER 183 lines in number order). The dynamic model
    // tells a reported model from none; the role list shows a code it does
    // not offer as the device's value.
    const auto loseUser183 = [](int sub) {
        return [sub](xSimDevice& d) {
            if (!d.state().contains("USER 183," + QByteArray::number(sub)))
                d.setParameter(183, sub, 4); // a T573 without a dynamic model reports none
            int at = 0;
            for (const QByteArray& key : d.state().keys())
                at += key.startsWith("USER 183,") && key.mid(9).toLongLong() < sub;
            d.loseReplyLine("$PZRN,Q,USER,183,,,", at);
        };
    };
    for (const auto& [list, sub] : {std::pair{"dynamic-model", 53}, {"redundant-role", 6243902}})
        QTest::newRow(qPrintable(QStringLiteral("t573-%1-unread").arg(QLatin1String(list))))
            << int(xSimDevice::T573) << Prepare(loseUser183(sub)) << kNothing << State{} << QString()
            << Prepare([sub = sub](xSimDevice& d) { d.setParameter(183, sub, 2147483647); }) << kNothing;
    // A's static data lost its end line; B's block is B's alone: whole,
    // its values go back as B listed them; without its start line it is no
    // block, and B's static data is not read (A's block ended with A's link).
    const auto loseStatic = [](int line) {
        return Prepare([line](xSimDevice& d) { d.loseReplyLine(kStaticQuery, line); });
    };
    for (const auto& [name, product] : {std::pair{"k740", int(xSimDevice::K740)}, {"r310", int(xSimDevice::R310)}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1-a-static-end-lost-b-whole").arg(QLatin1String(name))))
            << product << Prepare([](xSimDevice& d) { d.setDebugValue(101, 0); }) << kNothing << State{}
            << QString() << loseStatic(-1) << kNothing;
        QTest::newRow(qPrintable(QStringLiteral("%1-a-static-end-lost-b-start-lost").arg(QLatin1String(name))))
            << product << loseStatic(0) << kNothing << State{}
            << QStringLiteral("Not read from the device yet: static data") << loseStatic(-1) << kNothing;
    }
    // Read whole, B's own values go back as B reported them.
    QTest::newRow("k765-read-whole") << int(xSimDevice::K765) << Prepare([](xSimDevice& d) {
        d.setOwnShipSentence("$AISSD,DEVB,SHIP B,50,60,7,8,0,AI");
        d.setOwnShipSentence("$AIVSD,30,2.0,3,PORT B,080000,01,02,1,0");
    }) << kNothing << State{} << QString() << Prepare() << kNothing;
    // The T573's alarm text typed for A, and programmed to A or not: B,
    // whose page shows no alarm text, keeps its own.
    const Prepare alarmB = [](xSimDevice& d) { d.holdMeb({"!AIMEB,1,1,0,0,992501111,12,2,2,0,0,C,B@@@,0"}); };
    for (const bool programmed : {false, true})
        QTest::newRow(programmed ? "t573-alarm-text-programmed-to-a" : "t573-alarm-text-typed-for-a")
            << int(xSimDevice::T573) << alarmB << kNothing << State{} << QString() << Prepare()
            << on<qwDeviceSetting_T57X>([programmed](qwDeviceSetting_T57X* p) {
                   xDeviceCheck::type(p->alarmTextField(), "ALARM A");
                   if (!programmed)
                       return;
                   QVERIFY(p->programButton()->isEnabled());
                   p->programButton()->click();
                   QTRY_VERIFY_WITH_TIMEOUT(!p->isSendingCommands(), 20000);
               });
}

void tst_SettingsDeviceCheck::nextUnit()
{
    const auto [product, prepare, edit, expected, refusal] = xDeviceCheck::row();
    QFETCH(xDeviceCheckPrepare, unitA);
    QFETCH(xDeviceCheckEdit, onA);
    const auto p = xSimDevice::Product(product);

    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.adoptPage(configuration));
    qwSettingsPage* page = p == xSimDevice::T573   ? static_cast<qwSettingsPage*>(advanced->t57xPage())
                           : p == xSimDevice::K765 ? static_cast<qwSettingsPage*>(configuration->k765Page())
                           : p == xSimDevice::R310 ? static_cast<qwSettingsPage*>(configuration->r310Page())
                                                   : static_cast<qwSettingsPage*>(configuration->k740Page());
    page->setProgramPaceMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);

    // Unit A, read whole.
    QVERIFY(road.connectDevice(p, xSimDevice::LinkPty, 10000, [unitA](xSimDevice& d) {
        d.setOwnShipSentence("$AISSD,DEVA,SHIP A,11,22,3,4,1,AI");
        d.setOwnShipSentence("$AIVSD,70,5.2,12,PORT A,123000,07,12,5,1");
        if (unitA)
            unitA(d);
    }));
    page->setCurrentWidget(true);
    QVERIFY(check.settle(reading(road, p, page, 0)));
    // The button too: the stores may hold the whole read before the page shows it.
    QTRY_VERIFY_WITH_TIMEOUT(page->programRefusal().isEmpty() && page->programButton()->isEnabled(), 10000);
    onA(page);
    if (QTest::currentTestFailed())
        return;

    // The link ends; unit B comes on the same program.
    const int blocksOfA = blocksRead(page);
    QVERIFY(road.reconnectDevice(p, xSimDevice::LinkPty, 10000, prepare));
    page->setCurrentWidget(false);
    page->setCurrentWidget(true);
    QVERIFY(check.settle(reading(road, p, page, blocksOfA)));
    QTRY_VERIFY_WITH_TIMEOUT(!page->programRefusal().isEmpty() || page->programButton()->isEnabled(), 10000);

    const QString wrong = check.program({product, prepare, edit, expected, refusal}, page, page->programButton(),
                                        [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The station's alarm text, asked for from the page's command pane (the
// settings read does not ask for it): a message whose answer lost a sentence
// is not the device's message, and Program untouched sends none of it; one
// the device answered whole it holds as it reported it, and Program
// untouched leaves it so (rebuilt, its empty fields would be filled and a
// message 14 the device did not hold added).
void tst_SettingsDeviceCheck::alarmTextQueried_data()
{
    QTest::addColumn<QList<int>>("lost"); // the answer's sentences that are lost
    QTest::newRow("first-sentence-lost") << QList<int>{0};
    QTest::newRow("last-sentence-lost") << QList<int>{-1};
    QTest::newRow("answered-whole") << QList<int>{};
}

void tst_SettingsDeviceCheck::alarmTextQueried()
{
    QFETCH(QList<int>, lost);
    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [lost](xSimDevice& d) {
        // Fifty characters: the device answers with two sentences.
        d.holdMeb({"!AIMEB,1,1,0,0,992501234,12,2,2,0,0,C,1234567890123456789012345678901234567890ABCDEFGHIJ,0"});
        for (const int line : lost)
            d.loseReplyLine("$AIAIQ,MEB", line);
    }));
    qwDeviceSetting_T57X* page = advanced->t57xPage();
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);
    xDeviceCheck check(road);
    QVERIFY(check.settle(reading(road, xSimDevice::T573, page, 0), 0));
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 10000);
    check.mark();

    const int sent = road.device()->sentLineCount();
    page->sendCommand(QStringLiteral("$AIAIQ,MEB"));
    QTRY_VERIFY_WITH_TIMEOUT(road.device()->sentLineCount() > sent, 10000); // the sentence that came
    QVERIFY(check.settle());
    QVERIFY(page->alarmTextField()->text().isEmpty());
    QVERIFY(page->programButton()->isEnabled());
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    const QString wrong = check.verdict(State{}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Refresh, then an edit programmed while the device is still to answer the
// refresh's queries: those answers tell what the device held before it took
// the Program. Coming after it, they change neither what the page shows nor
// what the next Program (of something else) sends.
void tst_SettingsDeviceCheck::lateAnswer_data()
{
    xDeviceCheck::addColumns(); // the edit programmed while the answers wait
    QTest::addColumn<xDeviceCheckEdit>("next"); // a later edit of another setting, programmed
    const auto ownShip = [](xqComboBox* (qwShipStaticData::*list)() const, int value) {
        return Edit([list, value](QWidget* w) {
            xqComboBox* box = (ownShipOf(static_cast<qwSettingsPage*>(w))->*list)();
            QVERIFY(box->getIndexByValue(value) >= 0);
            box->setCurrentIndex(box->getIndexByValue(value));
        });
    };
    const Edit shipType40 = ownShip(&qwShipStaticData::shipTypeList, 40);
    const Edit navStatus5 = ownShip(&qwShipStaticData::navStatusList, 5);
    for (const auto& [name, product] :
         {std::pair{"k765", int(xSimDevice::K765)}, {"r310", int(xSimDevice::R310)}, {"k740", int(xSimDevice::K740)}})
        QTest::newRow(qPrintable(QStringLiteral("%1-ship-type-then-nav-status").arg(QLatin1String(name))))
            << product << Prepare() << shipType40 << State{{"VSD", "40,0,0,,0,0,0,5,0"}} << QString()
            << navStatus5;
    // A setting the unit lists in its static data, the block answering the
    // Refresh coming past the Program.
    const Prepare dscOff = [](xSimDevice& d) { d.setDebugValue(101, 0); };
    QTest::newRow("k740-dsc-monitoring-then-nav-status")
        << int(xSimDevice::K740) << dscOff
        << on<qwAisSetting_K740>([](qwAisSetting_K740* p) { p->dscList()->setCurrentIndex(1); })
        << State{{"PDBG 101", "1"}, {"VSD", "37,0,0,,0,0,0,5,0"}} << QString() << navStatus5;
    QTest::newRow("r310-dsc-monitoring-then-nav-status")
        << int(xSimDevice::R310) << dscOff
        << on<qwAisSetting_R310>([](qwAisSetting_R310* p) { p->dscList()->setCurrentIndex(1); })
        << State{{"PDBG 101", "1"}, {"VSD", "37,0,0,,0,0,0,5,0"}} << QString() << navStatus5;
    // The R310 takes its dynamic model as a "$PDBG" setting and reports it
    // under CFG 183.
    QTest::newRow("r310-dynamic-model-then-nav-status")
        << int(xSimDevice::R310) << Prepare([](xSimDevice& d) { d.setDebugValue(703, 4); })
        << on<qwAisSetting_R310>(
               [](qwAisSetting_R310* p) { p->modeList()->setCurrentIndex(p->modeList()->getIndexByValue(5)); })
        << State{{"CFG 183,53", "5,"}, {"VSD", "37,0,0,,0,0,0,5,0"}} << QString() << navStatus5;
    // A schedule the answer reports after others.
    QTest::newRow("t573-cbr-interval-a-then-b")
        << int(xSimDevice::T573) << Prepare()
        << on<qwDeviceSetting_T57X>([](qwDeviceSetting_T57X* p) { pickInterval(p, 8, 3, 0, 4500); })
        << State{{"CBR 992501234,8,3", "$AICBR,992501234,08,3,00,00,0400,4500,0,00,00,1400,4500,R"}} << QString()
        << on<qwDeviceSetting_T57X>([](qwDeviceSetting_T57X* p) { pickInterval(p, 8, 3, 1, 4500); });
}

void tst_SettingsDeviceCheck::lateAnswer()
{
    const auto [product, prepare, edit, expected, refusal] = xDeviceCheck::row();
    QFETCH(xDeviceCheckEdit, next);
    const auto p = xSimDevice::Product(product);

    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.adoptPage(configuration));
    QVERIFY(road.connectDevice(p, xSimDevice::LinkPty, 10000, prepare));
    qwSettingsPage* page = p == xSimDevice::T573   ? static_cast<qwSettingsPage*>(advanced->t57xPage())
                           : p == xSimDevice::K765 ? static_cast<qwSettingsPage*>(configuration->k765Page())
                           : p == xSimDevice::R310 ? static_cast<qwSettingsPage*>(configuration->r310Page())
                                                   : static_cast<qwSettingsPage*>(configuration->k740Page());
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(road, p, page, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(page->programRefusal().isEmpty() && page->programButton()->isEnabled(), 10000);
    check.mark();

    // Refresh: every query reaches the device, whose answers wait.
    xSimDevice* device = road.device();
    device->setHoldingReplies(true);
    const int received = device->receivedLineCount();
    QVERIFY(page->requestRefresh());
    QVERIFY(check.settle([device, received] { return device->receivedLineCount() == received; }));
    QVERIFY(device->heldReplyCount() > 0);

    // The edit programmed; the device takes it before it answers.
    edit(page);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()));
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    device->setHoldingReplies(false);
    QVERIFY(check.settle());
    QVERIFY(!page->isProgramHighlighted());

    // Another setting changed and programmed: the first edit stays.
    next(page);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()));
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    const QString wrong = check.verdict(expected, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A Refresh whose answer to one setting never comes, then that setting
// programmed, then the unit changes it by itself (its own keys, another
// host), then Refresh: the answer to the last Refresh is the unit's, and
// the page shows it.
void tst_SettingsDeviceCheck::lostAnswerThenProgram_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("query");    // its answer lost once
    QTest::addColumn<QByteArray>("lostLine"); // empty: the whole answer; else its line that starts so
    QTest::addColumn<Edit>("edit");           // programmed after the loss
    QTest::addColumn<Prepare>("change");      // the unit's own change since
    QTest::addColumn<Edit>("shown");          // the page then shows the change
    // Set: the answer's line of the change is stored before the page hears
    // of any line of the answer (the receive road ahead of a loaded GUI
    // thread), and comes no more after.
    QTest::addColumn<Prepare>("storedFirst");
    const Edit shipType40 = [](QWidget* w) {
        xqComboBox* box = ownShipOf(static_cast<qwSettingsPage*>(w))->shipTypeList();
        box->setCurrentIndex(box->getIndexByValue(40));
    };
    const Prepare shipType50 = [](xSimDevice& d) { d.setOwnShipSentence("$AIVSD,50,0.0,0,,000000,00,00,0,0"); };
    const Edit showsShipType50 = [](QWidget* w) {
        xqComboBox* box = ownShipOf(static_cast<qwSettingsPage*>(w))->shipTypeList();
        QCOMPARE(box->currentIndex(), box->getIndexByValue(50));
    };
    // Message 8 index 3 on channel A: 2250 slots held, 4500 programmed, 1125 by the unit.
    const Edit interval4500 = on<qwDeviceSetting_T57X>([](qwDeviceSetting_T57X* p) { pickInterval(p, 8, 3, 0, 4500); });
    const Prepare interval1125 = [](xSimDevice& d) {
        d.atoN().report("$AICBR,992501234,08,3,00,00,0400,1125,0,00,00,1400,2250,R");
    };
    const Edit showsInterval1125 = on<qwDeviceSetting_T57X>([](qwDeviceSetting_T57X* p) {
        for (const qwAtoNMsgSchedule* row : p->scheduleTable()->rows())
            if (row->rules().msgId() == 8 && row->rules().msgIdIndex() == 3) {
                const auto* list = qobject_cast<xqComboBox*>(row->controls()[6]);
                QVERIFY(list);
                QCOMPARE(list->currentData().toInt(), 1125);
                return;
            }
        QFAIL("no such schedule row");
    });
    const Prepare interval1125StoredFirst = [](xSimDevice& d) {
        const QByteArray line("$AICBR,992501234,08,3,00,00,0400,1125,0,00,00,1400,2250,R");
        std::vector<std::string> fields;
        for (const QByteArray& field : line.split(','))
            fields.push_back(field.toStdString());
        QVERIFY(xData_AtoN::updateByNmea0183(fields));
        const int at = int(d.atoN().replies("CBR").indexOf(line));
        QVERIFY(at >= 0);
        d.loseReplyLine("$AIAIQ,CBR", at);
    };
    QTest::newRow("k765-vsd-answer-lost") << int(xSimDevice::K765) << QByteArray("$AIAIQ,VSD") << QByteArray()
                                          << shipType40 << shipType50 << showsShipType50 << Prepare();
    QTest::newRow("t573-cbr-answer-lost") << int(xSimDevice::T573) << QByteArray("$AIAIQ,CBR") << QByteArray()
                                          << interval4500 << interval1125 << showsInterval1125 << Prepare();
    QTest::newRow("t573-cbr-answer-lost-stored-first")
        << int(xSimDevice::T573) << QByteArray("$AIAIQ,CBR") << QByteArray() << interval4500 << interval1125
        << showsInterval1125 << interval1125StoredFirst;
    // The answer came without the setting's own line.
    QTest::newRow("t573-cbr-line-lost") << int(xSimDevice::T573) << QByteArray("$AIAIQ,CBR")
                                        << QByteArray("$AICBR,992501234,08,3,") << interval4500 << interval1125
                                        << showsInterval1125 << Prepare();
}

void tst_SettingsDeviceCheck::lostAnswerThenProgram()
{
    QFETCH(int, product);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, lostLine);
    QFETCH(Edit, edit);
    QFETCH(Prepare, change);
    QFETCH(Edit, shown);
    QFETCH(Prepare, storedFirst);
    const auto p = xSimDevice::Product(product);

    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.adoptPage(configuration));
    QVERIFY(road.connectDevice(p, xSimDevice::LinkPty, 10000, {}));
    qwSettingsPage* page = p == xSimDevice::T573 ? static_cast<qwSettingsPage*>(advanced->t57xPage())
                                                 : static_cast<qwSettingsPage*>(configuration->k765Page());
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(road, p, page, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(page->programRefusal().isEmpty() && page->programButton()->isEnabled(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isReadingSettings(), 10000);

    // Refresh: the device never gives the answer (or its line); the read ends without it.
    xSimDevice* device = road.device();
    if (lostLine.isEmpty()) {
        device->setReply(query, {});
    } else {
        const QByteArrayList answer = device->atoN().replies(query.mid(query.lastIndexOf(',') + 1));
        const auto at =
            std::find_if(answer.begin(), answer.end(), [&](const QByteArray& l) { return l.startsWith(lostLine); });
        QVERIFY(at != answer.end() && at + 1 != answer.end()); // a line of the same answer follows it
        device->loseReplyLine(query, int(at - answer.begin()));
    }
    const auto asked = [device, query] {
        const QByteArrayList received = device->received();
        return std::count_if(received.begin(), received.end(),
                             [&query](const QByteArray& line) { return line.startsWith(query + '*'); });
    };
    // Refresh, its query at the device and the read's window over.
    const auto refresh = [&] {
        const auto before = asked();
        QVERIFY(page->requestRefresh());
        QVERIFY(check.settle([&] { return asked() == before; }));
        QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isReadingSettings(), 10000);
        QVERIFY(check.settle());
    };
    refresh();
    if (QTest::currentTestFailed())
        return;
    device->clearReply(query);
    device->keepReplyLines(query);

    // Programmed; the device takes it, then changes it by itself.
    edit(page);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()));
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    change(*device);

    // Refresh: its answer is the unit's setting now.
    if (storedFirst)
        storedFirst(*device);
    if (QTest::currentTestFailed())
        return;
    refresh();
    if (QTest::currentTestFailed())
        return;
    shown(page);
}

QTEST_MAIN(tst_SettingsDeviceCheck)
#include "tst_SettingsDeviceCheck.moc"

// A refused text typed, then Refresh, which the device answers or not (busy,
// or the line gone quiet): whatever the field then holds, Program sends none
// of the refused text; while the field still holds it, its refusal is in
// sight.
void tst_SettingsDeviceCheck::refreshWhileRefused_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Edit>("refresh");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("answered");
    // What was typed: while a field of the page still holds it, it is refused.
    QTest::addColumn<QString>("typed");
    using T57X = qwDeviceSetting_T57X;
    using K740 = qwAisSetting_K740;
    using K765 = qwAisSetting_K765;
    QTest::newRow("t573-srm-text-past-16")
        << int(xSimDevice::T573) << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), "ABCDEFGHIJKLMNOPQ"); })
        << on<T57X>([](T57X* p) { p->refreshButton()->click(); })
        << QStringLiteral("SRM text: 17 characters, at most 16 are taken") << false << QStringLiteral("ABCDEFGHIJKLMNOPQ");
    QTest::newRow("t573-destination-mmsi-letter")
        << int(xSimDevice::T573) << on<T57X>([](T57X* p) { xDeviceCheck::type(p->destinationField(), "24412345x"); })
        << on<T57X>([](T57X* p) { p->refreshButton()->click(); })
        << QStringLiteral("Destiantion MMSI: character 9 (\"x\") is not taken") << false << QStringLiteral("24412345x");
    QTest::newRow("t573-key-19")
        << int(xSimDevice::T573) << typeKey("GeheimKey1234567890")
        << on<T57X>([](T57X* p) { p->refreshButton()->click(); })
        << QStringLiteral("Encryption key: 19 characters, at most 16 are taken") << false << QStringLiteral("GeheimKey1234567890");
    QTest::newRow("k765-destination-mmsi-letter")
        << int(xSimDevice::K765) << on<K765>([](K765* p) { xDeviceCheck::type(p->destMmsiField(), "2441234a"); })
        << on<K765>([](K765* p) { p->readButton()->click(); })
        << QStringLiteral("Encryption Dest MMSI: character 8 (\"a\") is not taken") << false << QStringLiteral("2441234a");
    QTest::newRow("k740-name-past-20")
        << int(xSimDevice::K740)
        << on<K740>([](K740* p) { xDeviceCheck::type(p->staticData()->nameField(), "ABCDEFGHIJKLMNOPQRSTU"); })
        << on<K740>([](K740* p) { p->readButton()->click(); })
        << QStringLiteral("Ship's Name: 21 characters, at most 20 are taken") << false << QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    QTest::newRow("k765-key-19")
        << int(xSimDevice::K765) << typeKey("GeheimKey1234567890")
        << on<K765>([](K765* p) { p->readButton()->click(); })
        << QStringLiteral("Encryption key: 19 characters, at most 16 are taken") << false << QStringLiteral("GeheimKey1234567890");
    // Answered: the page shows the device's values again, or keeps the
    // typed text refused.
    QTest::newRow("t573-key-19-answered")
        << int(xSimDevice::T573) << typeKey("GeheimKey1234567890")
        << on<T57X>([](T57X* p) { p->refreshButton()->click(); })
        << QStringLiteral("Encryption key: 19 characters, at most 16 are taken") << true << QStringLiteral("GeheimKey1234567890");
    QTest::newRow("t573-srm-text-past-16-answered")
        << int(xSimDevice::T573) << on<T57X>([](T57X* p) { xDeviceCheck::type(p->srmTextField(), "ABCDEFGHIJKLMNOPQ"); })
        << on<T57X>([](T57X* p) { p->refreshButton()->click(); })
        << QStringLiteral("SRM text: 17 characters, at most 16 are taken") << true << QStringLiteral("ABCDEFGHIJKLMNOPQ");
    // No Refresh at all: the page's own status poll, answered.
    QTest::newRow("k765-key-19-status-poll")
        << int(xSimDevice::K765) << typeKey("GeheimKey1234567890") << Edit([](QWidget*) {})
        << QStringLiteral("Encryption key: 19 characters, at most 16 are taken") << true
        << QStringLiteral("GeheimKey1234567890");
    QTest::newRow("k765-key-19-answered")
        << int(xSimDevice::K765) << typeKey("GeheimKey1234567890")
        << on<K765>([](K765* p) { p->readButton()->click(); })
        << QStringLiteral("Encryption key: 19 characters, at most 16 are taken") << true << QStringLiteral("GeheimKey1234567890");
}

void tst_SettingsDeviceCheck::refreshWhileRefused()
{
    QFETCH(int, product);
    QFETCH(Edit, edit);
    QFETCH(Edit, refresh);
    QFETCH(QString, refusal);
    QFETCH(bool, answered);
    QFETCH(QString, typed);

    xWholeRoad road(kUnpaced);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.adoptPage(configuration));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, {}));
    qwSettingsPage* page = product == xSimDevice::T573   ? static_cast<qwSettingsPage*>(advanced->t57xPage())
                           : product == xSimDevice::K765 ? static_cast<qwSettingsPage*>(configuration->k765Page())
                                                         : static_cast<qwSettingsPage*>(configuration->k740Page());
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(road, xSimDevice::Product(product), page, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 5000);
    check.mark();

    edit(page);
    QVERIFY(!page->programButton()->isEnabled());
    road.device()->setAnswering(answered);
    const int before = road.device()->received().size();
    const int blocks = blocksRead(page);
    refresh(page);
    // The refresh's queries reached the device, and its answers (if any)
    // the page.
    QVERIFY(check.settle([&road, before] { return road.device()->received().size() <= before; }));
    if (answered)
        QVERIFY(check.settle(reading(road, xSimDevice::Product(product), page, blocks)));

    // The device's values shown again in place of what was typed: nothing
    // is refused any more, and Program goes untouched.
    const QList<QLineEdit*> fields = page->findChildren<QLineEdit*>();
    if (std::none_of(fields.begin(), fields.end(), [&typed](const QLineEdit* f) { return f->text() == typed; }))
        refusal.clear();
    const auto* notice = page->programNotice();
    const QString shown = page->programButton()->isEnabled() ? QString()
                          : notice->isVisibleTo(page)        ? notice->text()
                                                             : page->programButton()->toolTip();
    // Unanswered, what the refresh did not bring may refuse first.
    if (!answered && !shown.isEmpty())
        refusal = shown;
    road.device()->setAnswering(true);
    page->programButton()->click();
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    const QString wrong = check.verdict(xSimDevice::State{}, refusal, shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}
