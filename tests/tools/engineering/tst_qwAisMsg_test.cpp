// The AIS message composer page: the sentences it composes from its controls
// (start, message 5's split, the messages without a layout, a test item),
// rows that cannot go as shown holding Send with their reason, positions that
// survive the editors' digit changes, message 24's part step; and, in the
// engineering window reached through its tool row, messages of two and three
// sentences at the simulated device, in order and none longer than 82
// characters, over a pty and over TCP.

#include "tToolPage.h"

#include "app/xToolRegistry.h"
#include "core/xMsg.h"
#include "tools/engineering/qwAisMsg_test.h"
#include "tools/engineering/qwMsgFieldData.h"
#include "tools/engineering/xAisMsgCompose.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using Page = qwAisMsg_test;

void choose(Page& page, int msgId)
{
    page.messageBox()->setCurrentIndex(page.messageBox()->getIndexByValue(msgId));
}

int rowNamed(const Page& page, const QString& name)
{
    for (int i = 0; i < Page::RowCount; ++i)
        if (page.row(i)->m_FieldName->text() == name)
            return i;
    return -1;
}

QStringList shownNames(const Page& page)
{
    QStringList names;
    for (int i = 0; i < Page::RowCount; ++i)
        if (!page.row(i)->m_FieldName->text().isEmpty())
            names << page.row(i)->m_FieldName->text();
    return names;
}

// The sentence lines that hold a sentence.
QStringList sentences(const Page& page)
{
    QStringList out;
    for (int n = 1; n <= xAisMsgCompose::MaxSentences; ++n)
        if (!page.sentenceLine(n)->text().isEmpty())
            out << page.sentenceLine(n)->text();
    return out;
}
} // namespace

class tst_qwAisMsg_test : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startComposesMessage1();
    void splitAndEmptyPayloads_data();
    void splitAndEmptyPayloads();
    void regionTestItem();
    void unfitRowHoldsSend_data();
    void unfitRowHoldsSend();
    void positionsSurviveDigitChanges();
    void positionBeyondTheEndsHoldsSend_data();
    void positionBeyondTheEndsHoldsSend();
    void message24PartStep();
    void oneRecordForAllMessages();
    void handEditedSentenceIsSent();
    void reachesTheDevice_data();
    void reachesTheDevice();
    void partOfAMessageSendsNothing_data();
    void partOfAMessageSendsNothing();
    void pastedLineBreakSendsNothing_data();
    void pastedLineBreakSendsNothing();
    void refusedKeyIsKeptAndNamed_data();
    void refusedKeyIsKeptAndNamed();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwAisMsg_test::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwAisMsg_test::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

// Construction shows message 1's rows from the record and composes them at
// the start positions; VDM and channel B change only their fields and the
// checksum.
void tst_qwAisMsg_test::startComposesMessage1()
{
    Page page;
    QCOMPARE(page.objectName(), QStringLiteral("qwAisMsg_test"));
    QCOMPARE(shownNames(page).value(2), QStringLiteral("SOG"));
    QCOMPARE(page.row(2)->getFiledData(), QStringLiteral("1023"));
    QCOMPARE(page.sequenceBox()->value(), 0);
    QCOMPARE(page.sequenceBox()->maximum(), 9);
    QCOMPARE(sentences(page), QStringList{"!AIVDO,1,1,0,A,101r4Q@P?w8fN<0>p9P>4?v01P06,0*44"});
    QVERIFY(page.sendButton()->isEnabled());
    QCOMPARE(page.payloadLine(1)->text().size(), 28);
    QVERIFY(page.payloadLine(2)->text().isEmpty());
    QCOMPARE(page.messageBox()->count(), 27);
    QVERIFY(page.positionGroup()->isEnabled() && page.positionGroup()->isChecked());

    page.formatterBox()->setCurrentIndex(1);
    page.channelBox()->setCurrentIndex(1);
    QCOMPARE(sentences(page), QStringList{"!AIVDM,1,1,0,B,101r4Q@P?w8fN<0>p9P>4?v01P06,0*45"});
    QVERIFY(tChecksumValid(page.sentenceLine(1)->text()));
}

void tst_qwAisMsg_test::splitAndEmptyPayloads_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QList<int>>("payloadSizes");
    QTest::addColumn<int>("fill");
    QTest::newRow("5-split-60-11-fill-2-in-the-last") << 5 << QStringList{"!AIVDO,2,1,0,A,", "!AIVDO,2,2,0,A,"}
                                                  << QList<int>{60, 11} << 2;
    for (int id : {17, 25, 26})
        QTest::addRow("%d-empty-payload", id) << id << QStringList{"!AIVDO,1,1,0,A,"} << QList<int>{0} << 0;
}

void tst_qwAisMsg_test::splitAndEmptyPayloads()
{
    QFETCH(int, msgId);
    QFETCH(QStringList, heads);
    QFETCH(QList<int>, payloadSizes);
    QFETCH(int, fill);
    Page page;
    choose(page, msgId);
    const QStringList s = sentences(page);
    QCOMPARE(s.size(), heads.size());
    for (int i = 0; i < s.size(); ++i) {
        QVERIFY2(s[i].startsWith(heads[i]), qPrintable(s[i]));
        QCOMPARE(page.payloadLine(i + 1)->text().size(), payloadSizes[i]);
        const int sentenceFill = i + 1 == s.size() ? fill : 0; // the last sentence carries the fill bits
        QVERIFY2(s[i].contains(QStringLiteral(",%1*").arg(sentenceFill)), qPrintable(s[i]));
        QVERIFY(tChecksumValid(s[i]));
    }
    QCOMPARE(int(page.fillBits()), fill);
    if (msgId != 5)
        QCOMPARE(shownNames(page), QStringList());
}

// Test number 3 makes message 22 current with region 3's channels and
// corners; 0 and 12 only clear the test text.
void tst_qwAisMsg_test::regionTestItem()
{
    Page page;
    page.testNumberBox()->setValue(3);
    QCOMPARE(page.messageBox()->getCurrentItemDataValue(), 22);
    QCOMPARE(sentences(page), QStringList{"!AIVDO,1,1,0,A,F01r4QAv9v<0;f1vT0E63pL20000,0*00"});
    QStringList values;
    for (int i = 0; i < 8; ++i)
        values << page.row(i)->getFiledData();
    // Broadcast: no station (the form carries the corners there), a zone of 5 miles.
    QCOMPARE(values, (QStringList{"2018", "2019", "0", "0", "0", "0", "0", "4"}));
    QCOMPARE(page.positionEditor(1)->minuteFractionDigit(), 1);
    QCOMPARE(page.positions().latitude1, 32400000);
    QCOMPARE(page.positions().longitude2, 5400000);
    QCOMPARE(page.testText()->toPlainText(), QStringLiteral("Region 3"));

    for (int n : {0, 12}) {
        page.testNumberBox()->setValue(n);
        QVERIFY(page.testText()->toPlainText().isEmpty());
        QCOMPARE(page.messageBox()->getCurrentItemDataValue(), 22);
    }
}

// A row that cannot go as shown keeps what the user typed, shows its error
// and the reason, leaves no sentence and holds Send; what fits composes again.
void tst_qwAisMsg_test::unfitRowHoldsSend_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<QString>("reason"); // a part of it
    QTest::newRow("14-lower-case-text") << 14 << "Safety related text" << "hello" << "HELLO" << "\"h\" has no six-bit code";
    QTest::newRow("5-call-sign-lower-case-and-long") << 5 << "Call sign" << "abcdefghij" << "ABCDEFG"
                                                     << "\"a\" has no six-bit code";
    QTest::newRow("5-call-sign-8") << 5 << "Call sign" << "ABCDEFGH" << "ABCDEFG" << "at most 7 characters";
    QTest::newRow("5-name-with-at") << 5 << "Name" << "SEA@STAR" << "SEA STAR" << "\"@\"";
    QTest::newRow("1-sog-1024") << 1 << "SOG" << "1024" << "1023" << "from 0 to 1023";
    QTest::newRow("1-navigational-status-16") << 1 << "Navigational status" << "16" << "15" << "from 0 to 15";
    QTest::newRow("27-sog-123") << 27 << "SOG" << "123" << "63" << "from 0 to 63";
    QTest::newRow("5-dimension-A-600") << 5 << "Dimension A" << "600" << "511" << "from 0 to 511";
    QTest::newRow("6-binary-data-116-bytes") << 6 << "Binary data" << QString(116, 'x') << QString(115, 'x')
                                             << "at most 115 bytes";
    QTest::newRow("12-safety-text-157") << 12 << "Safety related text" << QString(157, 'A') << QString(156, 'A')
                                        << "at most 156 characters";
}

void tst_qwAisMsg_test::unfitRowHoldsSend()
{
    QFETCH(int, msgId);
    QFETCH(QString, rowName);
    QFETCH(QString, typed);
    QFETCH(QString, fits);
    QFETCH(QString, reason);
    Page page;
    choose(page, msgId);
    if (msgId == 27) { // speed and course of message 1 are no message 27 values
        page.row(rowNamed(page, QStringLiteral("SOG")))->setFieldData(QStringLiteral("0"));
        page.row(rowNamed(page, QStringLiteral("COG")))->setFieldData(QStringLiteral("0"));
    }
    const int index = rowName == QLatin1String(xAisMsgFields::TextRowName) ? int(xAisMsgFields::TextRow)
                                                                          : rowNamed(page, rowName);
    QVERIFY(index >= 0);
    QVERIFY(page.sendButton()->isEnabled());
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    xqLineEdit* field = page.row(index)->fieldWidget();

    field->setText(typed);
    QCOMPARE(field->text(), typed);
    QVERIFY(field->isError());
    QVERIFY2(field->toolTip().contains(reason), qPrintable(field->toolTip()));
    QCOMPARE(page.reasonLabel()->text(), field->toolTip());
    QVERIFY(page.reasonLabel()->isVisibleTo(&page));
    QCOMPARE(sentences(page), QStringList());
    QVERIFY(!page.sendButton()->isEnabled());
    page.sendButton()->click();
    QCOMPARE(up.size(), 0);

    field->setText(fits);
    QVERIFY(!field->isError());
    QVERIFY(field->toolTip().isEmpty() && page.reasonLabel()->isHidden());
    QVERIFY(!sentences(page).isEmpty());
    for (const QString& sentence : sentences(page))
        QVERIFY2(sentence.size() + 2 <= 82, qPrintable(sentence));
    page.sendButton()->click();
    QCOMPARE(up.size(), sentences(page).size());
}

void tst_qwAisMsg_test::positionBeyondTheEndsHoldsSend_data()
{
    QTest::addColumn<int>("latitude"); // 1/10000 minute
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QString>("reason"); // a part of it; empty: it sends
    QTest::newRow("90-south-180-west-sharp") << -54000000 << -108000000 << QString();
    QTest::newRow("not-available") << 54600000 << 108600000 << QString();
    QTest::newRow("latitude-91-30") << 54900000 << 0 << QString::fromUtf8("Latitude 91°30.0000' N is no position");
    QTest::newRow("longitude-181-30") << 0 << 108900000 << QString::fromUtf8("Longitude 181°30.0000' E is no position");
}

// A position the message carries goes only as a device takes it: beyond
// 90 (180) degrees, other than "not available", Send is held with the reason.
void tst_qwAisMsg_test::positionBeyondTheEndsHoldsSend()
{
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QString, reason);
    Page page;
    choose(page, 1);
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.positionEditor(1)->setLatLon(latitude, longitude);
    QCOMPARE(page.sendButton()->isEnabled(), reason.isEmpty());
    QCOMPARE(sentences(page).isEmpty(), !reason.isEmpty());
    QVERIFY2(reason.isEmpty() ? page.reasonLabel()->isHidden() : page.reasonLabel()->text().contains(reason),
             qPrintable(page.reasonLabel()->text()));
    page.sendButton()->click();
    QCOMPARE(up.size(), sentences(page).size());
}

// A position typed at four digits survives a message shown at one digit and
// back; a corner typed at one digit is taken at that digit.
void tst_qwAisMsg_test::positionsSurviveDigitChanges()
{
    Page page;
    int compositions = 0;
    connect(page.sentenceLine(1), &QLineEdit::textChanged, &page, [&] { ++compositions; });
    page.positionEditor(1)->setLatitude(15353021);
    QCOMPARE(page.positions().latitude1, 15353021);
    QCOMPARE(page.record().m_Latitude, 15353021);
    for (int id : {27, 22, 23, 1}) {
        compositions = 0;
        choose(page, id);
        QCOMPARE(page.positions().latitude1, 15353021);
        QVERIFY2(compositions <= 1, qPrintable(QString::number(compositions)));
    }
    QCOMPARE(page.positionEditor(1)->minuteFractionDigit(), 4);
    QCOMPARE(page.positionEditor(1)->latitude(), 15353021);
    QCOMPARE(page.record().m_Latitude, 15353021);

    choose(page, 27);
    page.positionEditor(1)->setLongitude(6000000); // typed at one digit
    QCOMPARE(page.positions().longitude1, 6000000);
    QCOMPARE(page.positions().latitude1, 15353021);
}

void tst_qwAisMsg_test::message24PartStep()
{
    Page page;
    choose(page, 24);
    QVERIFY(page.partABox()->isVisibleTo(&page) && page.partBBox()->isVisibleTo(&page));
    QCOMPARE(shownNames(page).size(), 1);
    QVERIFY(page.partABox()->isChecked() && !page.partBBox()->isChecked());

    page.partBBox()->setChecked(true);
    QVERIFY(!page.partABox()->isChecked());
    QCOMPARE(shownNames(page).size(), 8);
    page.partBBox()->setChecked(false); // part B stays
    QVERIFY(page.partBBox()->isChecked() && page.isPartB());
    QCOMPARE(shownNames(page).size(), 8);
    page.partABox()->setChecked(true);
    QVERIFY(!page.partBBox()->isChecked());
    QCOMPARE(shownNames(page).size(), 1);

    choose(page, 1);
    QVERIFY(!page.partABox()->isVisibleTo(&page));
}

// A value typed under one message shows under the others that use the same
// member, and a switch of message never loses it.
void tst_qwAisMsg_test::oneRecordForAllMessages()
{
    Page page;
    choose(page, 18);
    const int typed = rowNamed(page, QStringLiteral("SOG"));
    QVERIFY(typed >= 0);
    page.row(typed)->setFieldData(QStringLiteral("123"));
    for (int id : {9, 1, 19, 5, 18}) {
        choose(page, id);
        if (id == 5)
            continue;
        const int r = rowNamed(page, QStringLiteral("SOG"));
        QVERIFY2(r >= 0, qPrintable(QString::number(id)));
        QCOMPARE(page.row(r)->getFiledData(), QStringLiteral("123"));
    }
    QCOMPARE(int(page.record().m_Sog), 123);
}

// Send sends the sentence lines as they stand (a checksum that does not match
// is held before Send, where the line check lives); the next composition
// replaces a hand edit.
void tst_qwAisMsg_test::handEditedSentenceIsSent()
{
    Page page;
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.sentenceLine(1)->setText(QStringLiteral("!AIVDO,1,1,,A,ABC,0*64"));
    page.sendButton()->click();
    QCOMPARE(up.size(), 1);
    QCOMPARE(up[0][0].toInt(), int(xMsg::Send_NMEA0183_Data));
    QCOMPARE(up[0][1].toString(), QStringLiteral("!AIVDO,1,1,,A,ABC,0*64\r\n"));
    page.sequenceBox()->setValue(7);
    QVERIFY(page.sentenceLine(1)->text().startsWith(QLatin1String("!AIVDO,1,1,7,A,101r4Q")));
}

void tst_qwAisMsg_test::reachesTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count"); // sentences
    QTest::newRow("5-pty") << xSimDevice::LinkPty << 5 << "Name" << "TEST SHIP" << 2;
    QTest::newRow("5-tcp") << xSimDevice::LinkTcp << 5 << "Name" << "TEST SHIP" << 2;
    // The longest message: 1008 bits in three sentences.
    QTest::newRow("8-longest-tcp") << xSimDevice::LinkTcp << 8 << "Binary data" << QString(119, 'x') << 3;
}

// The program's own tool row: a message composed on the page reaches the
// device as its sentences, in order, as composed, none over 82 characters.
void tst_qwAisMsg_test::reachesTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    QFETCH(int, msgId);
    QFETCH(QString, rowName);
    QFETCH(QString, value);
    QFETCH(int, count);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_AisMsgTest}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("AIS Msg Test"));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    choose(*page, msgId);
    page->row(rowNamed(*page, rowName))->setFieldData(value);
    const QStringList expected = sentences(*page);
    QCOMPARE(expected.size(), count);
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "!AIVDO"), expected, 10000);
    for (const QByteArray& line : device.receivedStartingWith("!AIVDO"))
        QVERIFY2(line.size() <= 82, line.constData());
}

void tst_qwAisMsg_test::partOfAMessageSendsNothing_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("cleared"); // the sentence line the user empties
    QTest::addColumn<QString>("why");
    const QString lost = QStringLiteral(" would go without the rest of its message: a message goes whole or not at all.");
    QTest::newRow("5-second-cleared") << 5 << "Name" << "TEST SHIP" << 2 << "Not sent: sentence 1 of 2" + lost;
    QTest::newRow("5-first-cleared") << 5 << "Name" << "TEST SHIP" << 1 << "Not sent: sentence 2 of 2" + lost;
    QTest::newRow("8-middle-of-three-cleared") << 8 << "Binary data" << QString(119, 'x') << 2
                                               << "Not sent: sentence 1 of 3" + lost;
}

// A sentence line of a message of several emptied by hand: Send is held with
// the reason in sight and nothing reaches the device; typed back, the
// message goes whole.
void tst_qwAisMsg_test::partOfAMessageSendsNothing()
{
    QFETCH(int, msgId);
    QFETCH(QString, rowName);
    QFETCH(QString, value);
    QFETCH(int, cleared);
    QFETCH(QString, why);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_AisMsgTest};
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("AIS Msg Test"));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    choose(*page, msgId);
    page->row(rowNamed(*page, rowName))->setFieldData(value);
    const QStringList whole = sentences(*page);
    xqLineEdit* line = page->sentenceLine(cleared);
    const QString text = line->text();
    QVERIFY(!text.isEmpty());
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Backspace);
    QVERIFY(line->text().isEmpty());
    QVERIFY(!page->sendButton()->isEnabled());
    QCOMPARE(page->sendButton()->toolTip(), why);
    QCOMPARE(page->reasonLabel()->text(), why);
    QVERIFY(page->reasonLabel()->isVisibleTo(page));
    page->sendButton()->click();

    // Typed back, the whole message goes; had the part gone, it would be there first.
    QTest::keyClicks(line, text);
    QCOMPARE(sentences(*page), whole);
    QVERIFY(page->sendButton()->isEnabled());
    QVERIFY(!page->reasonLabel()->isVisibleTo(page));
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "!AIVDO"), whole, 10000);
}

void tst_qwAisMsg_test::pastedLineBreakSendsNothing_data()
{
    QTest::addColumn<int>("line");   // the sentence line pasted into, at its end
    QTest::addColumn<QString>("pasted");
    QTest::newRow("second-line-lf") << 2 << "\nB";
    QTest::newRow("second-line-crlf") << 2 << "\r\nB";
    QTest::newRow("first-line-lf") << 1 << "\nB";
}

// A text with a line break pasted onto a sentence line of message 5: none of
// the message goes, the first sentence no more than the one pasted into;
// corrected, the message goes whole (had a part gone, it would be there
// first).
void tst_qwAisMsg_test::pastedLineBreakSendsNothing()
{
    QFETCH(int, line);
    QFETCH(QString, pasted);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_AisMsgTest};
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("AIS Msg Test"));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    choose(*page, 5);
    page->row(rowNamed(*page, QStringLiteral("Name")))->setFieldData(QStringLiteral("TEST SHIP"));
    const QStringList whole = sentences(*page);
    QCOMPARE(whole.size(), 2);
    xqLineEdit* edit = page->sentenceLine(line);
    const QString text = edit->text();
    edit->setFocus();
    edit->end(false);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), text + pasted);
    // Held before Send, the reason in sight.
    QVERIFY(!page->sendButton()->isEnabled());
    QVERIFY2(page->reasonLabel()->isVisibleTo(page)
                 && page->reasonLabel()->text().contains(QStringLiteral("line %1: it holds a line break").arg(line)),
             qPrintable(page->reasonLabel()->text()));
    page->sendButton()->click();

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QCOMPARE(sentences(*page), whole);
    QVERIFY2(page->sendButton()->isEnabled(), qPrintable(page->sendButton()->toolTip()));
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "!AIVDO"), whole, 10000);
}

void tst_qwAisMsg_test::refusedKeyIsKeptAndNamed_data()
{
    QTest::addColumn<QString>("field"); // source, appData
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("source-letter") << "source" << "20000000x" << "Source MMSI";
    QTest::newRow("source-ten-digits") << "source" << "0020000051" << "Source MMSI";
    QTest::newRow("application-data-not-hex") << "appData" << "7E3G" << "Application Data";
}

// A key a field does not take is kept as typed and marked; Send is held
// naming the field and its reason and nothing reaches the device; corrected,
// the message goes (had anything gone before, it would be there first).
void tst_qwAisMsg_test::refusedKeyIsKeptAndNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_AisMsgTest};
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("AIS Msg Test"));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    xqLineEdit* edit = nullptr;
    for (xqLineEdit* e : page->findChildren<xqLineEdit*>())
        if (field == "source" ? e == page->sourceMmsiField() : e->text() == QLatin1String("7E3B3C3E7E"))
            edit = e;
    QVERIFY(edit);
    const QString before = edit->text();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QVERIFY(edit->isError());
    QVERIFY2(edit->namedRefusal().startsWith(name + ": "), qPrintable(edit->namedRefusal()));
    // The reason names the field (the composition's own, or the field's).
    const QString why = page->reasonLabel()->text();
    QVERIFY2(why.contains(name + ": "), qPrintable(why));
    QVERIFY(page->reasonLabel()->isVisibleTo(page));
    QVERIFY(!page->sendButton()->isEnabled());
    QCOMPARE(page->sendButton()->toolTip(), why);
    page->sendButton()->click();

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, before);
    QVERIFY2(page->sendButton()->isEnabled(), qPrintable(page->sendButton()->toolTip()));
    const QStringList whole = sentences(*page);
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "!AIVDO"), whole, 10000);
}

QTEST_MAIN(tst_qwAisMsg_test)
#include "tst_qwAisMsg_test.moc"
