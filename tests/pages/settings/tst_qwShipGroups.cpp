// The own-ship groups of the Class B pages: MMSI ranges, Set MMSI through its
// boxes, the clear gesture per product type with its outcome read from the
// VER re-read, the store edits of names, types and dimensions, and refreshes
// that are never written back.
#include "core/xLinkEnd.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xEditorCheck.h"
#include "support/xModalAnswers.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqLongPress.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QtTest>

namespace {

// The two hex digits after the asterisk are the XOR of the characters between $ and *, so a change
// to the text needs new digits.
const QString kVerQuery = QStringLiteral("$AIAIQ,VER*3C\r\n");

// What the group sent up: (message id, payload as text).
QList<QPair<int, QString>> sent(const QSignalSpy& up)
{
    QList<QPair<int, QString>> out;
    for (const QList<QVariant>& args : up) {
        // The first argument of the signal is the message id and the second its payload; a string
        // list is joined with a bar, so {"a", "b"} compares as "a|b".
        const QVariant v = args.at(1);
        out << qMakePair(args.at(0).toInt(), v.canConvert<QStringList>() && v.userType() == QMetaType::QStringList
                                                   ? v.toStringList().join(QLatin1Char('|'))
                                                   : v.toString());
    }
    return out;
}

// The device's VER reply as the store keeps it, announced to the group.
void reportMmsi(qwShipStaticData& group, const char* uniqueIdentifier)
{
    // The store goes first: the message below carries only the formatter's name, not the
    // identifier, so a group told earlier would show the previous one.
    xData_NmeaCommon::updateByVER(
        {"$AIVER", "1", "1", "AI", "ZRN", uniqueIdentifier, "SN1", "K765", "5.2.3", "C", "0"});
    group.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
}

// Set MMSI on a unit that holds none, as a user meets it: the digits typed,
// every box answered Yes. What goes is "$PZRN,C,MID,<what the field shows>,"
// (then the VER query); what cannot go is told in a box and nothing is sent.
// The test's answers to the boxes, while it runs the check.
xModalAnswers* g_Answers = nullptr;

// Null except while setMmsiGeneratedInput() runs. The lambdas below sit in a static object that
// outlives a test's local answers, so they capture nothing and look the pointer up on each call.
xModalAnswers* answers()
{
    return g_Answers;
}

// Built on the first call and kept, so the plain typing and the generated run go through the same
// case. Use it only while g_Answers is set.
const xEditorCase& setMmsiCase()
{
    static const xEditorCase c{
        [] {
            // Boxes of an earlier input are dropped with each new group; otherwise the joined box
            // text at the end of the case would mix two inputs.
            answers()->m_Boxes.clear();
            auto* group = new qwShipStaticData;
            // Without a VER reply that reports no MMSI the Set button stays disabled, and no input
            // could be sent.
            reportMmsi(*group, "");
            return group;
        },
        [](xqWidget* p) { return static_cast<qwShipStaticData*>(p)->mmsiField(); },
        [](xqWidget* p) { return static_cast<qwShipStaticData*>(p)->setMmsiButton(); },
        [](xCheckRandom& r) {
            // The numbers are the edges of the two valid ranges with their neighbours outside,
            // such as 799999999 and 800000000, plus 0 and 999999999. The other branch draws text,
            // which need not be a number.
            return r.chance(30) ? xInputDraws::text(r, 11)
                                : QString::number(xInputDraws::number(
                                      r, {0, 199999999, 200000000, 799999999, 800000000, 981999999, 982000000,
                                          987999999, 988000000, 999999999}));
        },
        [](const QString& shown, const QStringList& sent) -> QString {
            // value(0) yields an empty string when nothing was sent, so the split is fine on an
            // empty list too.
            const QStringList f = xEditorCheck::fields(sent.value(0));
            // The size checks come first because at() needs an existing index. For 211000042 the
            // five fields are $PZRN, C, MID, 211000042 and an empty one after the last comma. An
            // empty return means the input passed, other text is the complaint.
            if (sent.size() == 2 && f.size() == 5 && f.at(0) == QLatin1String("$PZRN") && f.at(2) == QLatin1String("MID")
                && f.at(3) == shown && f.at(4).isEmpty() && sent.at(1).startsWith(QLatin1String("$AIAIQ,VER")))
                return QString();
            // Both values go into one arg() call, so a typed "%2" inside the shown text is not
            // taken for the second placeholder.
            return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
        },
        {},
        [](xqWidget*) { return answers()->m_Boxes.join(QLatin1Char('|')); }};
    return c;
}

} // namespace

// The tests work on static stores, a static product type and the process's current directory, so
// they would see each other's leftovers; init() resets these before each test function and each
// data row. A test that sets further static state, such as the clear wait, puts it back itself.
class tst_qwShipGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void mmsiRanges_data();
    void mmsiRanges();
    void setMmsi_data();
    void setMmsi();
    void setMmsiWaitsForTheVersionRead();
    void setMmsiGeneratedInput();
    void verReportsTheProgrammedMmsi();
    void clearGesture_data();
    void clearGesture();
    void clearOutcome_data();
    void clearOutcome();
    void textsAreUpperCaseAndCounted();
    void typesOffTheListAreManual();
    void refreshIsNotWrittenBack();
    void dimensions();

private:
    void writeConfig(const QByteArray& text);
    QTemporaryDir m_Dir;
    // Grows with each writeConfig() call and is never reset, as it sets how far ahead the file's
    // time is put.
    int m_Writes = 0;
};

void tst_qwShipGroups::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // ./config.ini is read from here
}

// Replaces the whole file. A failed check in here returns only from this function: the failure is
// recorded, but the calling test goes on.
void tst_qwShipGroups::writeConfig(const QByteArray& text)
{
    QFile file(m_Dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    // Bytes still in the buffer would be written when the file closes and would replace the time
    // set below.
    QVERIFY(file.flush());
    // The first write is dated one second ahead, the second two, and so on, so two writes within
    // the same second still differ in modification time.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_Writes), QFileDevice::FileModificationTime));
}

void tst_qwShipGroups::init()
{
    xZarnAppConfig::restoreStartValues();
    xLinkEnd::forgetUnit();
    // Set after both resets, so that nothing they do can replace it. Tests for another product
    // type set it again themselves.
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    // Removes the guards that a clearGesture() row left in the file.
    writeConfig(QByteArray());
}

void tst_qwShipGroups::mmsiRanges_data()
{
    // The column type must match the rows and QFETCH exactly, hence the u suffix on the numbers.
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<bool>("valid");
    QTest::newRow("below-first") << 199999999u << false;
    // Both ranges include their ends: 200000000 to 799999999 and 982000000 to 987999999. Each end
    // is tested along with its neighbour outside.
    QTest::newRow("first-low") << 200000000u << true;
    QTest::newRow("first-high") << 799999999u << true;
    QTest::newRow("between") << 800000000u << false;
    QTest::newRow("below-second") << 981999999u << false;
    QTest::newRow("second-low") << 982000000u << true;
    QTest::newRow("second-high") << 987999999u << true;
    QTest::newRow("above-second") << 988000000u << false;
    QTest::newRow("zero") << 0u << false;
}

void tst_qwShipGroups::mmsiRanges()
{
    QFETCH(uint, mmsi);
    QFETCH(bool, valid);
    QCOMPARE(qwShipStaticData::isMmsiValid(mmsi), valid);
}

void tst_qwShipGroups::setMmsi_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    // Every box the click raises, in order. An invalid number gets one box, a valid one the
    // reminder and then the question.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("sentence"); // empty: nothing sent

    const QString reminder = qwShipStaticData::reminderText();
    // The nine digits of 211000042 XOR to hex 34 and those of 200000000 to hex 32, the rest of the
    // sentence is the same, so the checksums are 21 and 27.
    QTest::newRow("confirmed") << "211000042" << int(QMessageBox::Yes)
                               << QStringList{reminder, "Do you want to program the MMSI with 211000042 ?"}
                               << "$PZRN,C,MID,211000042,*21\r\n";
    QTest::newRow("lowest, zero-filled") << "200000000" << int(QMessageBox::Yes)
                                         << QStringList{reminder, "Do you want to program the MMSI with 200000000 ?"}
                                         << "$PZRN,C,MID,200000000,*27\r\n";
    QTest::newRow("declined") << "211000042" << int(QMessageBox::No)
                              << QStringList{reminder, "Do you want to program the MMSI with 211000042 ?"} << "";
    // Below the first range, so it is refused before the reminder and the question; the Yes is
    // never asked for.
    QTest::newRow("outside the ranges") << "123456789" << int(QMessageBox::Yes)
                                        << QStringList{"Invalid MMSI number"} << "";
    QTest::newRow("empty") << "" << int(QMessageBox::Yes) << QStringList{"Invalid MMSI number"} << "";
}

void tst_qwShipGroups::setMmsi()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QString, sentence);
    xModalAnswers modal;
    // Must be set before the click, because the boxes come up, and are answered, while click()
    // runs.
    modal.m_Button = answer;
    qwShipStaticData group;
    reportMmsi(group, ""); // the unit holds none
    group.mmsiField()->setText(typed);
    // Created after the report and the typing, so it records only what the click sends.
    QSignalSpy up(&group, &xqWidget::signalMsgToParent);
    group.setMmsiButton()->click();
    QCOMPARE(modal.m_Boxes, boxes);
    QCOMPARE(modal.m_Titles.value(0), QStringLiteral("MMSI (Maritime Mobile Service Identity)"));
    QList<QPair<int, QString>> expected;
    // Without a sentence the expected list stays empty, which proves that not even the VER query
    // goes out. Otherwise the query has to follow the sentence, as the list comparison checks the
    // order too.
    if (!sentence.isEmpty())
        expected << qMakePair(int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole), sentence)
                 << qMakePair(int(xMsg::Send_DelayToSendComamnds), kVerQuery);
    QCOMPARE(sent(up), expected);
}

// A unit takes its MMSI once: before its VER reply says it holds none, Set
// MMSI could overwrite one it holds. Held with the reason until then, and
// again after the link's end.
void tst_qwShipGroups::setMmsiWaitsForTheVersionRead()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    qwShipStaticData group;
    QSignalSpy up(&group, &xqWidget::signalMsgToParent);
    // A valid number, so the button can be disabled only for want of the VER reply.
    group.mmsiField()->setText(QStringLiteral("211000042"));
    QVERIFY(!group.setMmsiButton()->isEnabled());
    QVERIFY2(group.setMmsiButton()->toolTip().contains(QLatin1String("VER")),
             qPrintable(group.setMmsiButton()->toolTip()));
    // An identifier of 0 counts as no MMSI and releases the button just as an empty one does.
    reportMmsi(group, "0");
    QVERIFY(group.setMmsiButton()->isEnabled());
    QVERIFY(group.setMmsiButton()->toolTip().isEmpty());
    group.handleMsg(xMsg::Session_Disconnected, QVariant());
    QVERIFY(!group.setMmsiButton()->isEnabled());
    QVERIFY(group.setMmsiButton()->toolTip().contains(QLatin1String("VER")));
    // The spy was there from the start, so this covers the typing, the report and the
    // disconnection: none of them may send or ask.
    QVERIFY(sent(up).isEmpty());
    QVERIFY(modal.m_Boxes.isEmpty());
}

void tst_qwShipGroups::setMmsiGeneratedInput()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    g_Answers = &modal;
    // Runs on every way out, including the return inside a failed QVERIFY2. Being declared after
    // modal it is destroyed first, so the pointer is never left on a dead object.
    const auto done = qScopeGuard([] { g_Answers = nullptr; });
    QStringList went;
    // One known good number goes first and must yield two messages, the MID sentence and the VER
    // query. This shows that the case really sends before the generated inputs are judged.
    const QString plain = xEditorCheck::typing(setMmsiCase(), QStringLiteral("211000042"), &went);
    QVERIFY2(plain.isEmpty(), qPrintable(plain));
    QCOMPARE(went.size(), 2);
    const QString wrong = xEditorCheck::run(setMmsiCase(), xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_qwShipGroups::verReportsTheProgrammedMmsi()
{
    qwShipStaticData group;
    // Outside the ranges that Set MMSI accepts, yet it is shown and locks the field: a number the
    // unit reports is not held to those ranges.
    reportMmsi(group, "123456789");
    QCOMPARE(group.mmsiField()->text(), QStringLiteral("123456789"));
    QVERIFY(group.mmsiField()->isReadOnly());
    QVERIFY(!group.setMmsiButton()->isEnabled());
    QCOMPARE(group.setMmsiButton()->toolTip(), QStringLiteral("The MMSI can be programmed only once."));
    // The first pass starts from the locked field and must open it again. An identifier that is
    // not a number counts as no MMSI too.
    for (const char* none : {"0", "", "ZRN000123"}) {
        reportMmsi(group, none);
        QVERIFY2(group.mmsiField()->text().isEmpty(), none);
        QVERIFY(!group.mmsiField()->isReadOnly());
        QVERIFY(group.setMmsiButton()->isEnabled());
        QVERIFY(group.setMmsiButton()->toolTip().isEmpty());
    }
}

void tst_qwShipGroups::clearGesture_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QStringList>("boxes"); // shown at once

    // Holds both keys, so a row with it can fail only for other reasons; the rows "without" a key
    // leave out just the one their product type needs.
    const QByteArray guards = "[Service]\nMidGuard=12345678\nTpsGuard=87654321\n";
    QTest::newRow("K765") << 3 << guards << QStringList{"$PZRN,C,MID,-12345678,*30\r\n"} << QStringList{};
    QTest::newRow("K765 without MidGuard")
        << 3 << QByteArray("[Service]\nTpsGuard=87654321\n") << QStringList{}
        << QStringList{"MMSI clear is not configured ([Service] MidGuard)."};
    // Sends nine zeros and needs no key, so it works with an empty config.
    QTest::newRow("R310") << 4 << QByteArray() << QStringList{"$PZRN,C,MID,000000000,*25\r\n"} << QStringList{};
    // The TPS sentence with TpsGuard has to go before the zeros; MidGuard is not used here.
    QTest::newRow("K740") << 5 << guards
                          << QStringList{"$PZRN,C,TPS,120,87654321*39\r\n", "$PZRN,C,MID,000000000,*25\r\n"}
                          << QStringList{};
    // The missing key stops the whole gesture: the MID sentence, which needs no key itself, is not
    // sent alone.
    QTest::newRow("K740 without TpsGuard")
        << 5 << QByteArray("[Service]\nMidGuard=12345678\n") << QStringList{}
        << QStringList{"MMSI clear is not configured ([Service] TpsGuard)."};
    // For these three types the clicks do nothing: no sentence and no box, even with both keys
    // present.
    QTest::newRow("VELKO") << 1 << guards << QStringList{} << QStringList{};
    QTest::newRow("T57X") << 2 << guards << QStringList{} << QStringList{};
    QTest::newRow("none") << 0 << guards << QStringList{} << QStringList{};
}

void tst_qwShipGroups::clearGesture()
{
    QFETCH(int, productType);
    QFETCH(QByteArray, config);
    QFETCH(QStringList, sentences);
    QFETCH(QStringList, boxes);
    // Config and product type are in place before the group exists, so it makes no difference
    // whether it reads them when built or when clicked.
    writeConfig(config);
    xZarnDeviceInfo::setProductType(productType);
    xModalAnswers modal;
    qwShipStaticData group;
    reportMmsi(group, "211000042");
    QSignalSpy up(&group, &xqWidget::signalMsgToParent);
    // Five quick clicks on the caption.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(group.mmsiCaption(), Qt::LeftButton);
    QList<QPair<int, QString>> expected;
    for (const QString& s : sentences)
        expected << qMakePair(int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole), s);
    // One VER query closes the gesture however many sentences went before it, so K740 gives three
    // messages in all.
    if (!sentences.isEmpty())
        expected << qMakePair(int(xMsg::Send_DelayToSendComamnds), kVerQuery);
    QCOMPARE(sent(up), expected);
    QCOMPARE(modal.m_Boxes, boxes); // no success before the device says so
    // The group waits for an answer only if something was sent; a refused gesture leaves nothing
    // pending.
    QCOMPARE(group.isClearPending(), !sentences.isEmpty());
}

void tst_qwShipGroups::clearOutcome_data()
{
    QTest::addColumn<QString>("reread"); // "-": no answer at all
    QTest::addColumn<QString>("box");
    QTest::newRow("cleared") << "" << "Succeed in clearing MMSI!";
    QTest::newRow("cleared to zero") << "000000000" << "Succeed in clearing MMSI!";
    QTest::newRow("still programmed") << "211000042" << "The MMSI was not cleared.";
    QTest::newRow("no answer") << "-" << "The MMSI was not cleared.";
}

void tst_qwShipGroups::clearOutcome()
{
    QFETCH(QString, reread);
    QFETCH(QString, box);
    // This type needs no key, so the empty config from init() is enough.
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    xZarnAppConfig::setSessionConnected(true);
    // The wait is static and shared by all groups. It is cut to 100 ms so that the row without an
    // answer ends quickly, and is put back at the end.
    const int saved = qwShipStaticData::clearAnswerMs();
    qwShipStaticData::setClearAnswerMs(100);
    xModalAnswers modal;
    qwShipStaticData group;
    reportMmsi(group, "211000042");
    emit group.longPress()->signal_LongPress(); // the caption held for 3 s
    QVERIFY(group.isClearPending());
    QVERIFY(modal.m_Boxes.isEmpty());
    if (reread != QLatin1String("-"))
        reportMmsi(group, reread.toLatin1().constData());
    // Polls while events run, since in the "no answer" row the box comes only once the wait has
    // run out.
    QTRY_COMPARE(modal.m_Boxes, QStringList{box});
    QVERIFY(!group.isClearPending());  // its wait has ended: nothing is left to answer again
    QCOMPARE(modal.m_Boxes.size(), 1); // one answer per gesture

    // A disconnection while waiting: the emptied identity that follows is no success.
    modal.m_Boxes.clear();
    // Gives the group a programmed number again, so the second gesture starts like the first.
    reportMmsi(group, "211000042");
    emit group.longPress()->signal_LongPress();
    group.handleMsg(xMsg::Session_Disconnected, QVariant());
    xZarnAppConfig::setSessionConnected(false);
    // The same empty report that means success in the "cleared" row; after the disconnection it
    // must raise no box.
    reportMmsi(group, "");
    // The box list is checked only after the wait is over. Checked at once, it would be empty even
    // if a late answer were still to come.
    QVERIFY(QTest::qWaitFor([&] { return !group.isClearPending(); }, 10000)); // ended, or answered
    QVERIFY(modal.m_Boxes.isEmpty());
    qwShipStaticData::setClearAnswerMs(saved);
}

void tst_qwShipGroups::textsAreUpperCaseAndCounted()
{
    qwShipStaticData group;
    // Real key events, one per letter, so the text passes through the field's own editing each
    // time.
    QTest::keyClicks(group.nameField(), QStringLiteral("abc"));
    QCOMPARE(group.nameField()->text(), QStringLiteral("ABC"));
    QCOMPARE(group.nameField()->cursorPosition(), 3);
    // The count is padded to two places, hence the blank before 3; the 10 further down fills both.
    QCOMPARE(group.nameCounter()->text(), QStringLiteral("( 3/20):"));
    QCOMPARE(xData_AisClassB::shipName(), std::string("ABC"));
    // Past its length the text is kept as typed, counted and refused; the
    // store keeps the last one the field took.
    QTest::keyClicks(group.callSignField(), QStringLiteral("abcdefghij"));
    QCOMPARE(group.callSignField()->text(), QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(group.callSignCounter()->text(), QStringLiteral("(10/7):"));
    QCOMPARE(group.callSignField()->refusal(), QStringLiteral("10 characters, at most 7 are taken"));
    // Seven letters are taken one by one; with H the text is eight long and refused, so the store
    // stays at ABCDEFG.
    QCOMPARE(xData_AisClassB::callSign(), std::string("ABCDEFG"));
}

void tst_qwShipGroups::typesOffTheListAreManual()
{
    qwShipStaticData group;
    // The setters keep 21 and 15 as they are, though neither list has an entry for them.
    xData_AisClassB::setTypeOfShipCargoCategory(21);
    xData_AisClassB::setNavigationalStatus(15);
    group.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VSD"));
    QCOMPARE(group.shipTypeList()->currentText(), QStringLiteral("Others, manual input"));
    QVERIFY(group.shipTypeNumber()->isEnabled());
    QCOMPARE(group.shipTypeNumber()->value(), 21);
    QCOMPARE(group.navStatusList()->currentText(), QStringLiteral("Others"));
    QCOMPARE(group.navStatusNumber()->value(), 15);

    // A listed choice fills the number box, locks it and goes to the store. findText() gives -1
    // for a missing text, and the checks below would then fail.
    group.shipTypeList()->setCurrentIndex(group.shipTypeList()->findText(QStringLiteral("52 = Tug")));
    QVERIFY(!group.shipTypeNumber()->isEnabled());
    QCOMPARE(group.shipTypeNumber()->value(), 52);
    QCOMPARE(xData_AisClassB::typeOfShipCargoCategory(), 52u);
    group.navStatusList()->setCurrentIndex(group.navStatusList()->findText(QStringLiteral("5 = Moored")));
    QCOMPARE(xData_AisClassB::navigationalStatus(), 5u);

    // Typed by hand under "Others".
    group.shipTypeList()->setCurrentIndex(group.shipTypeList()->findText(QStringLiteral("Others, manual input")));
    group.shipTypeNumber()->setValue(99);
    QCOMPARE(xData_AisClassB::typeOfShipCargoCategory(), 99u);
}

void tst_qwShipGroups::refreshIsNotWrittenBack()
{
    qwShipStaticData group;
    QCOMPARE(xData_AisClassB::typeOfShipCargoCategory(), 37u); // the reset's type
    // Created after the group, so signals from construction are not counted.
    QSignalSpy edits(&group, &xqWidget::signal_DataChanged);
    // The store changes behind the group (a reply): the shown names follow
    // and nothing of the old widgets goes back into it.
    QVERIFY(xData_AisClassB::setShipName("NEW NAME"));
    QVERIFY(xData_AisClassB::setCallSign("NEWCALL"));
    xData_AisClassB::setTypeOfShipCargoCategory(70);
    group.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
    QCOMPARE(group.nameField()->text(), QStringLiteral("NEW NAME"));
    QCOMPARE(group.nameCounter()->text(), QStringLiteral("( 8/20):"));
    QCOMPARE(group.shipTypeList()->currentText(), QStringLiteral("70 = Cargo ship"));
    QVERIFY(edits.isEmpty());
    // Had the list written its old choice back during the refresh, this would be 37 again.
    QCOMPARE(xData_AisClassB::typeOfShipCargoCategory(), 70u);

    // A language change keeps every choice and the store.
    group.handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(group.shipTypeList()->currentText(), QStringLiteral("70 = Cargo ship"));
    // The hint must be there once, not added again with each language change.
    QCOMPARE(group.mmsiCaption()->toolTip().count(QStringLiteral("programmed only once")), 1);
    QCOMPARE(xData_AisClassB::shipName(), std::string("NEW NAME"));

    // A disconnection empties the group and the store.
    group.handleMsg(xMsg::Session_Disconnected, QVariant());
    QVERIFY(group.nameField()->text().isEmpty());
    QCOMPARE(xData_AisClassB::shipName(), std::string());
    QCOMPARE(xData_AisClassB::typeOfShipCargoCategory(), 37u);
}

void tst_qwShipGroups::dimensions()
{
    qwShipDimension group;
    QSignalSpy edits(&group, &xqWidget::signal_DataChanged);
    // In the order A, B, C, D, which is also that of spin boxes 0 to 3.
    xData_AisClassB::setPosRef(100, 20, 5, 6);
    group.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VSD"));
    QCOMPARE(group.spinBox(0)->value(), 0); // VSD carries no dimension
    group.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
    QCOMPARE(group.spinBox(0)->value(), 100);
    QCOMPARE(group.spinBox(3)->value(), 6);
    QVERIFY(!group.isChanged());
    QVERIFY(edits.isEmpty());

    group.spinBox(3)->setValue(7);
    QCOMPARE(xData_AisClassB::posRefD(), 7u);
    // Exactly one signal in all: the two refreshes raised none and the step from 6 to 7 raised
    // one.
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.last().at(0).toBool(), true);

    // The boxes stop at the field's limits.
    group.spinBox(0)->setValue(512);
    // The position reference has 9 bits for A and B and 6 bits for C and D, so 512 is cut to 511
    // and 64 to 63.
    group.spinBox(2)->setValue(64);
    QCOMPARE(xData_AisClassB::posRefA(), 511u);
    QCOMPARE(xData_AisClassB::posRefC(), 63u);

    group.reset();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(group.spinBox(i)->value(), 0);
    // The values are unsigned and too small for the sum to wrap, so a sum of 0 means that all four
    // are 0.
    QCOMPARE(xData_AisClassB::posRefA() + xData_AisClassB::posRefB() + xData_AisClassB::posRefC()
                 + xData_AisClassB::posRefD(),
             0u);
}

QTEST_MAIN(tst_qwShipGroups)
#include "tst_qwShipGroups.moc"
