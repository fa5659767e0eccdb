// The "Encapsulate" tab as the engineering panel of the running program
// shows it: every control feeding the composition, the data editors that
// the message id enables, data it cannot armour refused with nothing left to
// send, the test fields, and the panes' sentences and the MEB query reaching
// the simulated device over a pty and TCP.

#include "../../app/tToolRig.h"

#include "tools/consoles/qwCmd_Encapsulated.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QGridLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using Rig = tToolRig<qwCmd_Encapsulated, xToolRegistry::Tool_Encapsulate>;

QStringList lines(const xqPlainTextEdit* pane)
{
    const QString text = pane->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

int indexOfId(int id)
{
    for (int i = 0; i < int(xCmd_Encapsulated::MsgIds.size()); ++i)
        if (xCmd_Encapsulated::MsgIds[size_t(i)].id == id)
            return i;
    return -1;
}

// One edit of the page as a user makes it: "<control>=<value>".
void apply(qwCmd_Encapsulated& page, const QString& edit)
{
    const QString control = edit.section('=', 0, 0);
    const QString value = edit.section('=', 1);
    if (control == "msgId")
        page.msgIdList()->setCurrentIndex(indexOfId(value.toInt()));
    else if (control == "seqId")
        page.seqIdBox()->setValue(value.toInt());
    else if (control == "mebDestination")
        page.mebDestinationBox()->setChecked(value == "on");
    else if (control == "destination")
        page.destinationField()->setText(value);
    else if (control == "channel")
        page.channelList()->setCurrentIndex(value.toInt());
    else if (control == "behaviour")
        page.behaviourList()->setCurrentIndex(value.toInt());
    else if (control == "msgIndex")
        page.msgIndexList()->setCurrentIndex(value.toInt());
    else if (control == "source")
        page.sourceField()->setText(value);
    else if (control == "binaryFlag")
        page.binaryFlagBox()->setChecked(value == "on");
    else if (control == "appId")
        page.applicationIdGroup()->setChecked(value == "on");
    else if (control == "dac")
        page.dacBox()->setValue(value.toInt());
    else if (control == "fi")
        page.functionIdBox()->setValue(value.toInt());
    else if (control == "ascii")
        page.asciiField()->setText(value);
    else if (control == "hex")
        page.hexEditor()->setPlainText(value);
    else
        QFAIL(qPrintable("unknown control " + control));
}

} // namespace

class tst_qwCmd_Encapsulated : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reachedThroughItsToolRow();
    void controlsFeedTheSentences_data();
    void controlsFeedTheSentences();
    void editorsFollowTheMessageId_data();
    void editorsFollowTheMessageId();
    void refusedDataSendsNothing_data();
    void refusedDataSendsNothing();
    void testFields_data();
    void testFields();
    void setupMaxData_data();
    void setupMaxData();
    void reachesTheDevice_data();
    void reachesTheDevice();
    void sentenceTooLongIsHeld_data();
    void sentenceTooLongIsHeld();
    void editorShowsItsLimit_data();
    void editorShowsItsLimit();
    void partOrOtherKindSendsNothing_data();
    void partOrOtherKindSendsNothing();
    void refusedKeyIsKeptAndNamed_data();
    void refusedKeyIsKeptAndNamed();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCmd_Encapsulated::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

// The tab in the panel; the panes hold the default data's ABM and MEB from
// the start, so Send ABM sends them before any edit.
void tst_qwCmd_Encapsulated::reachedThroughItsToolRow()
{
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_Encapsulated& page = *rig.page;
    QCOMPARE(rig.tabTitle(), QStringLiteral("Encapsulate"));
    QCOMPARE(page.hexEditor()->toPlainText(), QStringLiteral("7E 3B 3C 3E 7E"));
    QCOMPARE(page.msgIndexList()->currentText(), QStringLiteral("1"));
    QCOMPARE(page.sizeLabel()->text(), QStringLiteral("Bin data size 7"));
    QCOMPARE(page.sizeField()->text(), QStringLiteral("00007E3B3C3E7E"));
    QCOMPARE(page.encapsulatedField()->text(), QStringLiteral("001v>khvOP"));
    const QString abm = QStringLiteral("!AIABM,1,1,0,000001028,0,06,001v>khvOP,4");
    QCOMPARE(lines(page.pane(0)), QStringList{abm});
    QCOMPARE(lines(page.pane(1)), QStringList{});
    QCOMPARE(lines(page.pane(2)), QStringList{"!AIMEB,1,1,0,0,991234567,06,1,0,000001028,0,C,001v>khvOP,4"});
    QCOMPARE(page.binaryData(), QByteArray::fromHex("00007E3B3C3E7E"));

    page.sendButton(0)->click();
    QTRY_COMPARE(rig.sent(), QStringList{xqWidget::prepareCommand(abm, true)});
}

// Each control reaches its field of the sentences.
void tst_qwCmd_Encapsulated::controlsFeedTheSentences_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("abm");
    QTest::addColumn<QStringList>("bbm");
    QTest::addColumn<QStringList>("meb");

    const QString d = "001v>khvOP";
    QTest::newRow("id 8") << QStringList{"msgId=8"} << QStringList{} << QStringList{"!AIBBM,1,1,0,0,08," + d + ",4"}
                          << QStringList{"!AIMEB,1,1,0,0,991234567,08,1,0,,0,C," + d + ",4"};
    QTest::newRow("seq, channel, index, flag, source")
        << QStringList{"seqId=9", "channel=2", "msgIndex=7", "binaryFlag=on", "source=123"}
        << QStringList{"!AIABM,1,1,9,000001028,2,06," + d + ",4"} << QStringList{}
        << QStringList{"!AIMEB,1,1,9,2,000000123,06,7,0,000001028,1,C," + d + ",4"};
    QTest::newRow("destination, channel none")
        << QStringList{"destination=5", "channel=4"} << QStringList{"!AIABM,1,1,0,000000005,-1,06," + d + ",4"}
        << QStringList{} << QStringList{"!AIMEB,1,1,0,,991234567,06,1,0,000000005,0,C," + d + ",4"};
    QTest::newRow("behaviour 2") << QStringList{"channel=3", "behaviour=2"}
                                 << QStringList{"!AIABM,1,1,0,000001028,3,06," + d + ",4"} << QStringList{}
                                 << QStringList{"!AIMEB,1,1,0,,991234567,06,1,2,000001028,0,C," + d + ",4"};
    QTest::newRow("id 26 with MEB destination")
        << QStringList{"msgId=26", "mebDestination=on"} << QStringList{"!AIABM,1,1,0,000001028,0,26," + d + ",4"}
        << QStringList{"!AIBBM,1,1,0,0,26," + d + ",4"}
        << QStringList{"!AIMEB,1,1,0,0,991234567,26,1,0,000001028,0,C," + d + ",4"};
    QTest::newRow("id 70 clears MEB") << QStringList{"seqId=1", "msgId=70"}
                                      << QStringList{"!AIABM,1,1,1,000001028,0,70," + d + ",4"}
                                      << QStringList{"!AIBBM,1,1,1,0,70," + d + ",4"} << QStringList{};
    QTest::newRow("DAC 1 FI 1, hex with prefix")
        << QStringList{"dac=1", "fi=1", "hex=0x7E 0x3B"} << QStringList{"!AIABM,1,1,0,000001028,0,06,045v>h,4"}
        << QStringList{} << QStringList{"!AIMEB,1,1,0,0,991234567,06,1,0,000001028,0,C,045v>h,4"};
    QTest::newRow("group off") << QStringList{"appId=off"} << QStringList{"!AIABM,1,1,0,000001028,0,06,OSdt?Wp,2"}
                               << QStringList{}
                               << QStringList{"!AIMEB,1,1,0,0,991234567,06,1,0,000001028,0,C,OSdt?Wp,2"};
    QTest::newRow("id 12 HELLO") << QStringList{"msgId=12", "ascii=hello"}
                                 << QStringList{"!AIABM,1,1,0,000001028,0,12,85<<?,0"} << QStringList{}
                                 << QStringList{"!AIMEB,1,1,0,0,991234567,12,1,0,000001028,0,C,85<<?,0"};
    QTest::newRow("no data, no sentence") << QStringList{"appId=off", "hex="} << QStringList{} << QStringList{}
                                          << QStringList{};
}

void tst_qwCmd_Encapsulated::controlsFeedTheSentences()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, abm);
    QFETCH(QStringList, bbm);
    QFETCH(QStringList, meb);
    Rig rig;
    QVERIFY(rig.page);
    for (const QString& edit : edits)
        apply(*rig.page, edit);
    QCOMPARE(lines(rig.page->pane(0)), abm);
    QCOMPARE(lines(rig.page->pane(1)), bbm);
    QCOMPARE(lines(rig.page->pane(2)), meb);
}

// 6 and 8 take hexadecimal data, 12 and 14 the text; the others leave both
// editors as they were.
void tst_qwCmd_Encapsulated::editorsFollowTheMessageId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("asciiReadOnly");
    QTest::addColumn<bool>("hexEnabled");

    QTest::newRow("6") << QList<int>{8, 6} << true << true;
    QTest::newRow("8") << QList<int>{8} << true << true;
    QTest::newRow("12") << QList<int>{12} << false << false;
    QTest::newRow("14") << QList<int>{14} << false << false;
    QTest::newRow("25 after 12") << QList<int>{12, 25} << false << false;
    QTest::newRow("26 after 8") << QList<int>{8, 26} << true << true;
    QTest::newRow("70 after 14") << QList<int>{14, 70} << false << false;
    QTest::newRow("71 after 6") << QList<int>{12, 6, 71} << true << true;
}

void tst_qwCmd_Encapsulated::editorsFollowTheMessageId()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, asciiReadOnly);
    QFETCH(bool, hexEnabled);
    Rig rig;
    QVERIFY(rig.page);
    for (int id : ids)
        apply(*rig.page, QStringLiteral("msgId=%1").arg(id));
    QCOMPARE(rig.page->asciiField()->isReadOnly(), asciiReadOnly);
    QCOMPARE(rig.page->hexEditor()->isEnabled(), hexEnabled);
}

// Data the page cannot read or armour shows "invalid", empties the panes and
// refuses Send with the reason: nothing goes rather than an earlier
// composition (the MEB query sent behind it is the first line that leaves
// the page). Mended, Send sends again.
void tst_qwCmd_Encapsulated::refusedDataSendsNothing_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("msgId");

    QTest::newRow("upper-case prefix") << "0X7E" << 6;
    QTest::newRow("tab") << "7E\t3B" << 6;
    QTest::newRow("stray character") << "7E 3G" << 6;
    QTest::newRow("150 bytes with the identifier") << QString(2 * 148, 'A') << 6;
    QTest::newRow("300 bytes") << QString(600, '1') << 8;
    QTest::newRow("bad hex decides for text ids too") << "7E;" << 12;
}

void tst_qwCmd_Encapsulated::refusedDataSendsNothing()
{
    QFETCH(QString, hex);
    QFETCH(int, msgId);
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_Encapsulated& page = *rig.page;
    page.asciiField()->setText(QStringLiteral("HELLO"));
    apply(page, QStringLiteral("msgId=%1").arg(msgId));
    QVERIFY(!lines(page.pane(2)).isEmpty());

    page.hexEditor()->setPlainText(hex);
    QCOMPARE(page.encapsulatedField()->text(), QStringLiteral("invalid"));
    QCOMPARE(lines(page.pane(0)) + lines(page.pane(1)) + lines(page.pane(2)), QStringList());

    for (int k = 0; k < 3; ++k) {
        QVERIFY(!page.sendButton(k)->isEnabled());
        QVERIFY2(page.sendButton(k)->toolTip().startsWith(QLatin1String("Not sent:")),
                 qPrintable(page.sendButton(k)->toolTip()));
        page.sendButton(k)->click();
    }
    page.queryMebButton()->click();
    QTRY_VERIFY(!rig.sent().isEmpty());
    QCOMPARE(rig.sent(), QStringList{xqWidget::prepareCommand(QStringLiteral("$AIAIQ,MEB*37"), true)});

    // Each kind the message goes as is offered again; the others are not.
    page.hexEditor()->setPlainText(QStringLiteral("7E"));
    const xCmd_Encapsulated::MsgKind* kind = xCmd_Encapsulated::kindOf(msgId);
    QVERIFY(kind);
    for (int k = 0; k < 3; ++k) {
        const bool goes = k == 0 ? kind->abm : k == 1 ? kind->bbm : kind->meb;
        QCOMPARE(page.sendButton(k)->isEnabled(), goes);
        QCOMPARE(page.sendButton(k)->toolTip(), goes ? QString() : qwCmd_Encapsulated::notOfKindText(*kind, k));
    }
}

// "Encap" and "Bin" convert into each other without running back; what
// cannot be converted is refused.
void tst_qwCmd_Encapsulated::testFields_data()
{
    QTest::addColumn<bool>("intoBin"); // typed into "Encap", else into "Bin"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other"); // the other field afterwards (it held "keep")

    QTest::newRow("0") << true << "0" << "00";
    QTest::newRow("OP, twelve bits") << true << "OP" << "7E00";
    QTest::newRow("outside the alphabet") << true << "O~" << "keep";
    QTest::newRow("133 characters") << true << QString(133, 'w') << QString(198, 'F') + "FC";
    QTest::newRow("140 characters") << true << QString(140, 'w') << "invalid";
    QTest::newRow("7E") << false << "7E" << "OP";
    QTest::newRow("not hex skipped") << false << "7-e" << "OP";
    QTest::newRow("149 bytes") << false << QString(298, '0') << QString(199, '0');
    QTest::newRow("150 bytes") << false << QString(300, '0') << "invalid";
}

void tst_qwCmd_Encapsulated::testFields()
{
    QFETCH(bool, intoBin);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    Rig rig;
    QVERIFY(rig.page);
    xqLineEdit* from = intoBin ? rig.page->encapTestField() : rig.page->binTestField();
    xqLineEdit* to = intoBin ? rig.page->binTestField() : rig.page->encapTestField();
    {
        const QSignalBlocker block(to);
        to->setText(QStringLiteral("keep"));
    }
    from->setText(typed);
    QCOMPARE(to->text(), other);
    QCOMPARE(from->text(), typed); // no conversion ran back
}

void tst_qwCmd_Encapsulated::setupMaxData_data()
{
    QTest::addColumn<bool>("hasLayout");
    QTest::newRow("bare-widget-gets-an-empty-grid") << false;
    QTest::newRow("a-layout-it-has-stays") << true;
}

void tst_qwCmd_Encapsulated::setupMaxData()
{
    QFETCH(bool, hasLayout);
    QWidget widget;
    QLayout* own = hasLayout ? new QVBoxLayout(&widget) : nullptr;
    qwCmd_Encapsulated::setupMaxData(&widget);
    QVERIFY(widget.layout() != nullptr);
    if (hasLayout) {
        QCOMPARE(widget.layout(), own);
    } else {
        QVERIFY(qobject_cast<QGridLayout*>(widget.layout()));
        QCOMPARE(widget.layout()->count(), 0);
    }
}

// The panes' sentences reach the device with their checksums, a line per
// 50 ms; Query MEB sends the query.
void tst_qwCmd_Encapsulated::reachesTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_qwCmd_Encapsulated::reachesTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(link));
    qwCmd_Encapsulated& page = *rig.page;
    apply(page, QStringLiteral("msgId=26"));
    apply(page, QStringLiteral("hex=") + QString(2 * 60, 'C')); // 62 bytes: two ABM pieces
    const std::array<QByteArray, 3> prefixes = {"!AIABM", "!AIBBM", "!AIMEB"};
    QCOMPARE(lines(page.pane(0)).size(), 2);
    for (int k = 0; k < 3; ++k) {
        QStringList expected;
        for (const QString& line : lines(page.pane(k)))
            expected << xqWidget::prepareCommand(line, true).trimmed();
        QVERIFY(!expected.isEmpty());
        const qint64 clicked = xSimDevice::clockMs();
        page.sendButton(k)->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines(prefixes[size_t(k)]), expected, 15000);
        QVERIFY(tPacedFrom(rig.deviceTimes(prefixes[size_t(k)]), clicked, 50));
        QTRY_VERIFY(!page.isSendingCommands());
    }
    page.queryMebButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,MEB"), QStringList{"$AIAIQ,MEB*37"}, 15000);
}

void tst_qwCmd_Encapsulated::sentenceTooLongIsHeld_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("kind"); // 0 ABM, 1 BBM, 2 MEB
    QTest::addColumn<QString>("why"); // words of the Send button's reason; empty: it goes
    // The channel's "-1" is one character longer than any other: with it, a
    // full piece makes an 81-character sentence (83 with CR LF).
    const QString fullPieces = QStringLiteral("hex=") + QString(2 * 68, QLatin1Char('C')); // 70 bytes with the identifier
    QTest::newRow("ABM with channel -1") << QStringList{"msgId=26", fullPieces, "channel=4"} << 0
                                         << "70 bytes of binary data (the application identifier included); one ABM "
                                            "sentence with these fields (a full piece would make it longer than the 82 "
                                            "characters a sentence may have with its line end) carries at most 34.";
    QTest::newRow("BBM with channel -1") << QStringList{"msgId=26", fullPieces, "channel=4"} << 1
                                         << "70 bytes of binary data (the application identifier included); one BBM "
                                            "sentence with these fields (a full piece would make it longer than the 82 "
                                            "characters a sentence may have with its line end) carries at most 42.";
    // The MEB leaves the channel empty for -1: its pieces fit.
    QTest::newRow("MEB with channel -1") << QStringList{"msgId=26", fullPieces, "channel=4"} << 2 << QString();
    QTest::newRow("ABM with channel 3") << QStringList{"msgId=26", fullPieces, "channel=3"} << 0 << QString();
}

// A pane whose sentences the link would refuse holds its Send with the
// reason, and nothing of it reaches the device; one that fits goes whole.
void tst_qwCmd_Encapsulated::sentenceTooLongIsHeld()
{
    QFETCH(QStringList, edits);
    QFETCH(int, kind);
    QFETCH(QString, why);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    qwCmd_Encapsulated& page = *rig.page;
    for (const QString& edit : edits)
        apply(page, edit);
    const QStringList pane = lines(page.pane(kind));
    QVERIFY(pane.size() > 1);
    xqPushButton* send = page.sendButton(kind);
    const QByteArray prefix = QByteArrayList{"!AIABM", "!AIBBM", "!AIMEB"}.at(kind);
    QStringList expected;
    if (why.isEmpty()) {
        QVERIFY2(send->isEnabled() && send->toolTip().isEmpty(), qPrintable(send->toolTip()));
        for (const QString& line : pane)
            expected << xqWidget::prepareCommand(line, true).trimmed();
    } else {
        QVERIFY(!send->isEnabled());
        QVERIFY2(send->toolTip().startsWith(QLatin1String("Not sent: ")) && send->toolTip().contains(why),
                 qPrintable(send->toolTip()));
    }
    send->click();
    if (!why.isEmpty()) // past the button, the page base holds them too
        QVERIFY(!page.sendCommands(page.pane(kind)->document(), xqWidget::xSendData_NMEA0183, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 15000);
    page.queryMebButton()->click(); // behind them: once it is there, so would they be
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,MEB"), QStringList{"$AIAIQ,MEB*37"}, 15000);
    QCOMPARE(rig.deviceLines(prefix), expected);
}

void tst_qwCmd_Encapsulated::editorShowsItsLimit_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("kind"); // 0 ABM, 1 BBM, 2 MEB
    QTest::addColumn<int>("most"); // characters of 12 and 14, else bytes with the identifier
    QTest::newRow("12 ABM") << QStringList{"msgId=12"} << 0 << 156;
    QTest::newRow("12 ABM channel -1") << QStringList{"msgId=12", "channel=4"} << 0 << 46;
    QTest::newRow("12 MEB channel -1") << QStringList{"msgId=12", "channel=4"} << 2 << 156;
    QTest::newRow("14 BBM channel -1") << QStringList{"msgId=14", "channel=4"} << 1 << 56;
    QTest::newRow("14 MEB") << QStringList{"msgId=14"} << 2 << 161;
    QTest::newRow("6 ABM channel -1") << QStringList{"msgId=6", "channel=4"} << 0 << 34;
    QTest::newRow("8 BBM") << QStringList{"msgId=8"} << 1 << 121;
    QTest::newRow("25 ABM") << QStringList{"msgId=25"} << 0 << 12;
}

// The editor in use names the most each kind of the message carries; that
// much goes, one more holds the kind's Send with the reason.
void tst_qwCmd_Encapsulated::editorShowsItsLimit()
{
    QFETCH(QStringList, edits);
    QFETCH(int, kind);
    QFETCH(int, most);
    qwCmd_Encapsulated page;
    for (const QString& edit : edits)
        apply(page, edit);
    const bool text = page.msgIdList()->getCurrentItemDataValue() == 12 || page.msgIdList()->getCurrentItemDataValue() == 14;
    QWidget* editor = text ? static_cast<QWidget*>(page.asciiField()) : static_cast<QWidget*>(page.hexEditor());
    const QString named = QStringLiteral("%1 %2 %3")
                              .arg(QLatin1String(std::array<const char*, 3>{"ABM", "BBM", "MEB"}[size_t(kind)]))
                              .arg(most)
                              .arg(text ? QStringLiteral("characters") : QStringLiteral("bytes"));
    QVERIFY2(editor->toolTip().contains(named), qPrintable(editor->toolTip()));
    for (const int size : {most, most + 1}) {
        apply(page, text ? QStringLiteral("ascii=") + QString(size, QLatin1Char('A'))
                         : QStringLiteral("hex=") + QString(2 * (size - 2), QLatin1Char('C')));
        xqPushButton* send = page.sendButton(kind);
        QVERIFY(!lines(page.pane(kind)).isEmpty());
        if (size == most) {
            QVERIFY2(send->isEnabled(), qPrintable(send->toolTip()));
        } else {
            QVERIFY(!send->isEnabled());
            QVERIFY2(send->toolTip().contains(QStringLiteral("at most %1").arg(most)), qPrintable(send->toolTip()));
        }
    }
}

void tst_qwCmd_Encapsulated::partOrOtherKindSendsNothing_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("kind");       // 0 ABM, 1 BBM, 2 MEB
    QTest::addColumn<int>("deleted");    // the pane's line taken out before Send, -1 none
    QTest::addColumn<QString>("why");    // the reason in sight; empty: the pane goes whole
    // 40 bytes and the identifier: 56 characters, two ABM sentences.
    const QString twoSentences = QStringLiteral("hex=") + QString(2 * 40, QLatin1Char('A'));
    QTest::newRow("bbm-of-message-06") << QStringList{"msgId=6"} << 1 << -1
                                       << "Not sent: message 06 has no BBM sentence; it goes as ABM or MEB.";
    QTest::newRow("abm-of-message-08") << QStringList{"msgId=8"} << 0 << -1
                                       << "Not sent: message 08 has no ABM sentence; it goes as BBM or MEB.";
    QTest::newRow("meb-of-message-70") << QStringList{"msgId=70"} << 2 << -1
                                       << "Not sent: message 70 has no MEB sentence; it goes as ABM or BBM.";
    QTest::newRow("meb-of-message-71") << QStringList{"msgId=71"} << 2 << -1
                                       << "Not sent: message 71 has no MEB sentence; it goes as ABM or BBM.";
    QTest::newRow("abm-second-line-deleted")
        << QStringList{"msgId=6", twoSentences} << 0 << 1
        << "Not sent: sentence 1 of 2 would go without the rest of its message: a message goes whole or not at all.";
    QTest::newRow("abm-first-line-deleted")
        << QStringList{"msgId=6", twoSentences} << 0 << 0
        << "Not sent: sentence 2 of 2 would go without the rest of its message: a message goes whole or not at all.";
    QTest::newRow("abm-whole") << QStringList{"msgId=6", twoSentences} << 0 << -1 << QString();
}

// A pane of a kind the message does not go as, or holding part of a message,
// holds its Send with the reason in sight under it, and nothing of it
// reaches the device; a whole message goes whole.
void tst_qwCmd_Encapsulated::partOrOtherKindSendsNothing()
{
    QFETCH(QStringList, edits);
    QFETCH(int, kind);
    QFETCH(int, deleted);
    QFETCH(QString, why);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    qwCmd_Encapsulated& page = *rig.page;
    for (const QString& edit : edits)
        apply(page, edit);
    if (deleted >= 0) {
        QCOMPARE(lines(page.pane(kind)).size(), 2);
        QTextCursor cursor(page.pane(kind)->document()->findBlockByNumber(deleted));
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.removeSelectedText();
        cursor.deleteChar(); // the line end left when the first line goes
        QCOMPARE(lines(page.pane(kind)).size(), 1);
    }
    const QStringList pane = lines(page.pane(kind));
    xqPushButton* send = page.sendButton(kind);
    QCOMPARE(send->isEnabled(), why.isEmpty());
    QCOMPARE(send->toolTip(), why);
    QCOMPARE(page.reasonLabel(kind)->text(), why);
    QCOMPARE(page.reasonLabel(kind)->isVisibleTo(&page), !why.isEmpty());
    QStringList expected;
    if (why.isEmpty())
        for (const QString& line : pane)
            expected << xqWidget::prepareCommand(line, true).trimmed();
    send->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 15000);
    page.queryMebButton()->click(); // behind them: once it is there, so would they be
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,MEB"), QStringList{"$AIAIQ,MEB*37"}, 15000);
    const QByteArray prefix = QByteArrayList{"!AIABM", "!AIBBM", "!AIMEB"}.at(kind);
    QCOMPARE(rig.deviceLines(prefix), expected);
}

void tst_qwCmd_Encapsulated::refusedKeyIsKeptAndNamed_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("field"); // destination, source, ascii
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");  // the field as the reason names it
    QTest::addColumn<QList<int>>("held"); // the panes whose Send is held; the message's others go
    QTest::newRow("destination-ten-digits") << 6 << "destination" << "1234567890" << "Destination ID" << QList<int>{0, 2};
    QTest::newRow("destination-letter") << 6 << "destination" << "10a8" << "Destination ID" << QList<int>{0, 2};
    QTest::newRow("source-letter") << 8 << "source" << "99123x567" << "Source MMSI" << QList<int>{2};
    QTest::newRow("source-ten-digits") << 6 << "source" << "9912345670" << "Source MMSI" << QList<int>{2};
    QTest::newRow("text-tilde") << 14 << "ascii" << "SAFETY~" << "Ascii Charactor" << QList<int>{1, 2};
}

// A key a field does not take is kept as typed and marked; the panes whose
// kind carries the field hold Send naming the field and the reason, and
// nothing of them reaches the device; the message's other kinds go.
void tst_qwCmd_Encapsulated::refusedKeyIsKeptAndNamed()
{
    QFETCH(int, msgId);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QList<int>, held);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    qwCmd_Encapsulated& page = *rig.page;
    apply(page, QStringLiteral("msgId=%1").arg(msgId));
    xqLineEdit* edit = field == "destination" ? page.destinationField()
                       : field == "source"    ? page.sourceField()
                                              : page.asciiField();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QVERIFY(edit->isError());
    QVERIFY2(edit->namedRefusal().startsWith(name + ": "), qPrintable(edit->namedRefusal()));
    const QString why = QStringLiteral("Not sent: %1.").arg(edit->namedRefusal());

    const xCmd_Encapsulated::MsgKind* kind = xCmd_Encapsulated::kindOf(msgId);
    QVERIFY(kind);
    QStringList expected[3];
    for (int k = 0; k < 3; ++k) {
        const bool has = k == 0 ? kind->abm : k == 1 ? kind->bbm : kind->meb;
        if (!has)
            continue;
        if (held.contains(k)) {
            QVERIFY(!page.sendButton(k)->isEnabled());
            QCOMPARE(page.reasonLabel(k)->text(), why);
            QVERIFY(page.reasonLabel(k)->isVisibleTo(&page));
        } else {
            QVERIFY2(page.sendButton(k)->isEnabled(), qPrintable(page.sendButton(k)->toolTip()));
            for (const QString& line : lines(page.pane(k)))
                expected[k] << xqWidget::prepareCommand(line, true).trimmed();
        }
        page.sendButton(k)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 15000);
    }
    page.queryMebButton()->click(); // behind them: once it is there, so would they be
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,MEB"), QStringList{"$AIAIQ,MEB*37"}, 15000);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(rig.deviceLines(QByteArrayList{"!AIABM", "!AIBBM", "!AIMEB"}.at(k)), expected[k]);
}

QTEST_MAIN(tst_qwCmd_Encapsulated)
#include "tst_qwCmd_Encapsulated.moc"
