// The AtoN VDL composer page: the sentences it composes from its controls for
// every formatter, every function's rows, position group and key field as the
// page shows them (retired rows keeping their texts), the key's unechoed and
// unlogged send, what cannot go as shown holding Send with the reason; and, in
// the engineering window reached through its tool row, a sentence reaching
// the simulated device byte for byte over a pty and over TCP, the key's
// sentence with it, unlogged.

#include "tToolPage.h"

#include "core/xMsg.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "tools/engineering/qwMsgFieldData.h"
#include "tools/engineering/xAtoNVdlLayout.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using Page = qwAtoNVDL_test;

void select(xqComboBox* box, const QVariant& data)
{
    box->setCurrentIndex(box->findData(data));
}

// The bits of a six-bit armoured payload, as '0' and '1'.
QString payloadBits(const QString& payload)
{
    QString bits;
    for (QChar c : payload) {
        int v = c.toLatin1() - 48;
        if (v > 40)
            v -= 8;
        bits += QString::number(v, 2).rightJustified(6, '0');
    }
    return bits;
}

// Both MMSIs whole: the page starts with nine zeros, which hold every message.
void whole(Page& page)
{
    page.sourceMmsiField()->setText(QStringLiteral("992001235"));
    page.atonMmsiField()->setText(QStringLiteral("992501234"));
}

QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}
} // namespace

class tst_qwAtoNVDL_test : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void composesFunction0AtStart();
    void sentences_data();
    void sentences();
    void everyFunctionOnThePage();
    void retiredRowsKeepTheirTexts();
    void keySentenceUnechoedAndUnlogged();
    void unfitInputHoldsSend();
    void typedKeysAreKept_data();
    void typedKeysAreKept();
    void positionBeyondTheEndsHoldsSend_data();
    void positionBeyondTheEndsHoldsSend();
    void reachesTheDeviceByteForByte_data();
    void reachesTheDeviceByteForByte();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwAtoNVDL_test::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwAtoNVDL_test::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

// What Send would send is in sight from the start: function 0's rows show
// the 0 each stands for.
void tst_qwAtoNVDL_test::composesFunction0AtStart()
{
    Page page;
    QCOMPARE(page.objectName(), QStringLiteral("qwAtoNVDL_test"));
    QCOMPARE(page.sentenceField()->text(), QStringLiteral("!AIVDO,1,1,0,A,600000000000up3oP0000000000000000000,0*2B"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page.row(i)->getFiledData(), QStringLiteral("0"));
    QCOMPARE(page.row(1)->m_FieldName->text(), QStringLiteral("MMSI of AtoN"));
    // Nine zeros name no station: shown, and held until the MMSIs are typed.
    QVERIFY(!page.sendButton()->isEnabled());
    QVERIFY2(page.reasonLabel()->text().contains(QLatin1String("000000000 is no MMSI")),
             qPrintable(page.reasonLabel()->text()));
    QCOMPARE(page.sendButton()->toolTip(), page.reasonLabel()->text());
    whole(page);
    QVERIFY(page.sendButton()->isEnabled() && page.reasonLabel()->isHidden());
    QCOMPARE(page.messageBox()->itemText(0), QStringLiteral("Msg  6"));
    QCOMPARE(page.functionBox()->count(), 33);
    QCOMPARE(page.sequenceBox()->count(), 10);
    QCOMPARE(page.formatterBox()->itemText(2), QStringLiteral("ABM/BBM"));
}

void tst_qwAtoNVDL_test::sentences_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("row0");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("start-values") << 6 << "VDO" << 0 << "0"
                                  << "!AIVDO,1,1,0,A,600000000000up3oP0000000000000000000,0*2B";
    QTest::newRow("message-25-vdm-channel-B") << 25 << "VDM" << 1 << "0"
                                              << "!AIVDM,1,1,0,B,I000003oP0000000000000000000,0*50";
    QTest::newRow("abm-destination-and-dac-twice")
        << 6 << "ABM/BBM" << 0 << "1" << "!AIABM,1,1,0,000000000,1,6,up3oP0000080000000000000,0*40";
    QTest::newRow("bbm-message-70-fill-4") << 25 << "ABM/BBM" << 0 << "1"
                                           << "!AIBBM,1,1,0,1,70,up00000200000000000000,4*5C";
}

void tst_qwAtoNVDL_test::sentences()
{
    QFETCH(int, msgId);
    QFETCH(QString, formatter);
    QFETCH(int, channel);
    QFETCH(QString, row0);
    QFETCH(QString, sentence);
    Page page;
    select(page.messageBox(), msgId);
    select(page.formatterBox(), formatter);
    select(page.channelBox(), channel);
    page.row(0)->setFieldData(QStringLiteral("x"));
    page.row(0)->setFieldData(row0);
    QCOMPARE(page.sentenceField()->text(), sentence);
    QVERIFY(tChecksumValid(page.sentenceField()->text()));
}

// Each function as the page shows it: rows named as the layout has them,
// position group and key field as the function needs them, a 128-bit
// configuration message (36 characters in message 6) but for 20 and 22.
void tst_qwAtoNVDL_test::everyFunctionOnThePage()
{
    Page page;
    whole(page);
    for (const xAtoNVdlLayout::Function& f : xAtoNVdlLayout::functions()) {
        select(page.functionBox(), f.id);
        const xAtoNVdlLayout::Result use = xAtoNVdlLayout::rowsOf(f.id);
        const QString id = QString::number(f.id);
        for (int i = 0; i < Page::RowCount; ++i) {
            const QString name = i < use.rows.size() ? use.rows[i].name : QString();
            QCOMPARE(page.row(i)->m_FieldName->text(), name);
            QCOMPARE(page.row(i)->m_FieldData->isVisibleTo(&page), i < use.rows.size());
        }
        QCOMPARE(page.positionGroup()->isEnabled(), use.positionEnabled);
        QCOMPARE(page.aesKeyField()->isEnabled(), f.id == 16);
        if (f.id != 20 && f.id != 22)
            QVERIFY2(page.payloadField()->text().size() == 36 && page.fillBits() == 0, qPrintable(id));
        QVERIFY2(tChecksumValid(page.sentenceField()->text()), qPrintable(id));
        QVERIFY2(page.sendButton()->isEnabled(), qPrintable(id + ": " + page.reasonLabel()->text()));
    }
}

// A text typed under one function stays in its row while a function without
// that row is shown, and is read again when the row comes back.
void tst_qwAtoNVDL_test::retiredRowsKeepTheirTexts()
{
    Page page;
    int wide = -1, narrow = -1;
    for (const xAtoNVdlLayout::Function& f : xAtoNVdlLayout::functions()) {
        const int n = xAtoNVdlLayout::rowsOf(f.id).rows.size();
        if (wide < 0 || n > xAtoNVdlLayout::rowsOf(wide).rows.size())
            wide = f.id;
        if (narrow < 0 || n < xAtoNVdlLayout::rowsOf(narrow).rows.size())
            narrow = f.id;
    }
    select(page.functionBox(), wide);
    const int last = xAtoNVdlLayout::rowsOf(wide).rows.size() - 1;
    QVERIFY(last > 0);
    page.row(last)->setFieldData(QStringLiteral("5"));
    const QString withFive = page.sentenceField()->text();
    select(page.functionBox(), narrow);
    QVERIFY(!page.row(last)->m_FieldData->isVisibleTo(&page));
    QCOMPARE(page.row(last)->getFiledData(), QStringLiteral("5"));
    select(page.functionBox(), wide);
    QCOMPARE(page.sentenceField()->text(), withFive);
}

// Function 16 carries the encryption key: its sentence leaves unechoed and
// nothing of the key reaches the debug output; other functions are echoed.
void tst_qwAtoNVDL_test::keySentenceUnechoedAndUnlogged()
{
    Page page;
    whole(page);
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    select(page.functionBox(), 16);
    page.aesKeyField()->setText(QStringLiteral("0123456789ABCDEF"));
    page.row(0)->setFieldData(QStringLiteral("1"));
    const QString sentence = page.sentenceField()->text();
    page.sendButton()->click();
    qInstallMessageHandler(previous);
    QCOMPARE(up.size(), 1);
    QCOMPARE(up[0][0].toInt(), int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole));
    QCOMPARE(up[0][1].toString(), sentence + QStringLiteral("\r\n"));
    const QString payload = page.payloadField()->text();
    for (const QString& line : logged)
        QVERIFY2(!line.contains(payload) && !line.contains(QLatin1String("0123456789ABCDEF")), qPrintable(line));

    select(page.functionBox(), 0);
    page.sendButton()->click();
    QCOMPARE(up.size(), 2);
    QCOMPARE(up[1][0].toInt(), int(xMsg::Send_NMEA0183_Data));
}

void tst_qwAtoNVDL_test::positionBeyondTheEndsHoldsSend_data()
{
    QTest::addColumn<int>("latitude"); // 1/10000 minute
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QString>("reason"); // a part of it; empty: it sends
    QTest::newRow("90-south-180-west-sharp") << -54000000 << -108000000 << QString();
    QTest::newRow("not-available") << 54600000 << 108600000 << QString();
    QTest::newRow("latitude-91-30") << 54900000 << 0 << QString::fromUtf8("Latitude 91°30.0000' N is no position");
    QTest::newRow("longitude-181-30") << 0 << 108900000 << QString::fromUtf8("Longitude 181°30.0000' E is no position");
}

// Function 3 carries the position: beyond 90 (180) degrees, other than "not
// available", Send is held with the reason and no sentence is built.
void tst_qwAtoNVDL_test::positionBeyondTheEndsHoldsSend()
{
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QString, reason);
    Page page;
    whole(page);
    select(page.functionBox(), 3);
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.positionEditor()->setLatLon(latitude, longitude);
    QCOMPARE(page.sendButton()->isEnabled(), reason.isEmpty());
    QCOMPARE(page.sentenceField()->text().isEmpty(), !reason.isEmpty());
    QVERIFY2(reason.isEmpty() ? page.reasonLabel()->isHidden() : page.reasonLabel()->text().contains(reason),
             qPrintable(page.reasonLabel()->text()));
    QCOMPARE(page.sendButton()->toolTip(), page.reasonLabel()->text());
    page.sendButton()->click();
    QCOMPARE(up.size(), reason.isEmpty() ? 1 : 0);
}

// What cannot go as shown (an 83rd byte, a lower-case letter, a text longer
// than its field under another function, an incomplete key, a sentence longer
// than 82 characters) shows its reason and holds Send; what fits sends.
void tst_qwAtoNVDL_test::unfitInputHoldsSend()
{
    Page page;
    whole(page);
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    const auto sends = [&](bool expected) {
        const int before = up.size();
        page.sendButton()->click();
        return page.sendButton()->isEnabled() == expected && (up.size() > before) == expected;
    };
    xqLineEdit* field = page.row(0)->fieldWidget();

    select(page.functionBox(), 20);
    QCOMPARE(page.row(0)->m_FieldName->text(), QStringLiteral("Payload ASCII"));
    field->setText(QString(28, QLatin1Char('A')));
    QVERIFY(!field->isError() && sends(true));
    // 29 bytes fit the message, not one sentence: shown, with the reason.
    field->setText(QString(29, QLatin1Char('A')));
    QVERIFY(!field->isError());
    QCOMPARE(page.sentenceField()->text().size() + 2, 84);
    QVERIFY2(page.reasonLabel()->text().contains(QLatin1String("84 characters")), qPrintable(page.reasonLabel()->text()));
    QVERIFY(sends(false));
    field->setText(QString(83, QLatin1Char('A')));
    QVERIFY(field->isError() && page.sentenceField()->text().isEmpty());
    QVERIFY(page.reasonLabel()->text().contains(QLatin1String("at most 82 bytes")));
    QVERIFY(sends(false));

    // The text stays when the function changes, and is judged under the new one.
    field->setText(QStringLiteral("TEST BUOY BUOY"));
    QVERIFY(sends(true));
    select(page.functionBox(), 6);
    QVERIFY(field->isError());
    QVERIFY(field->toolTip().contains(QLatin1String("at most 12 characters")));
    QVERIFY(sends(false));
    field->setText(QStringLiteral("test buoy"));
    QVERIFY(page.reasonLabel()->text().contains(QLatin1String("\"t\" has no six-bit code")));
    QVERIFY(sends(false));
    field->setText(QStringLiteral("TEST BUOY"));
    QVERIFY(!field->isError() && page.reasonLabel()->isHidden() && sends(true));

    // The key needs all 16 digits before anything goes.
    select(page.functionBox(), 16);
    field->setText(QStringLiteral("1"));
    page.aesKeyField()->setText(QStringLiteral("0123456789ABCDE"));
    QVERIFY(page.aesKeyField()->isError() && page.sentenceField()->text().isEmpty());
    QVERIFY(sends(false));
    page.aesKeyField()->setText(QStringLiteral("0123456789ABCDEF"));
    QVERIFY(!page.aesKeyField()->isError() && sends(true));
}

// The MMSIs and the key keep every key typed or pasted: what is no MMSI or
// no 16-digit hexadecimal key shows its reason under the rows and holds Send;
// the key's lower-case digits show upper case at once and go.
void tst_qwAtoNVDL_test::typedKeysAreKept_data()
{
    QTest::addColumn<QString>("field"); // source, aton, key
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("reason"); // a part of it; empty: Send sends
    QTest::newRow("source-letter") << "source" << "99200123x" << false << "99200123x" << "is no MMSI";
    QTest::newRow("source-tenth-digit") << "source" << "9920012356" << false << "9920012356" << "is no MMSI";
    QTest::newRow("aton-pasted-blank") << "aton" << "992501 234" << true << "992501 234" << "is no MMSI";
    QTest::newRow("aton-nine-digits") << "aton" << "992509777" << false << "992509777" << QString();
    QTest::newRow("key-lower-case") << "key" << "0123456789abcdef" << false << "0123456789ABCDEF" << QString();
    const QString key = QStringLiteral("needs all 16 hexadecimal digits");
    QTest::newRow("key-not-hex") << "key" << "0123456789ABCDEG" << false << "0123456789ABCDEG" << key;
    QTest::newRow("key-17-digits") << "key" << "0123456789ABCDEF0" << true << "0123456789ABCDEF0" << key;
}

void tst_qwAtoNVDL_test::typedKeysAreKept()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, held);
    QFETCH(QString, reason);
    Page page;
    whole(page);
    select(page.functionBox(), 16);
    page.row(0)->fieldWidget()->setText(QStringLiteral("1"));
    page.aesKeyField()->setText(QStringLiteral("0123456789ABCDEF"));
    QVERIFY(page.sendButton()->isEnabled());
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    xqLineEdit* edit = field == "source" ? page.sourceMmsiField()
                       : field == "aton" ? page.atonMmsiField()
                                         : page.aesKeyField();
    edit->clear();
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(edit, typed);
    }
    QCOMPARE(edit->text(), held);
    QCOMPARE(edit->isError(), !reason.isEmpty());
    QCOMPARE(page.sendButton()->isEnabled(), reason.isEmpty());
    QVERIFY2(reason.isEmpty() ? page.reasonLabel()->isHidden()
                              : page.reasonLabel()->isVisibleTo(&page) && page.reasonLabel()->text().contains(reason),
             qPrintable(page.reasonLabel()->text()));
    page.sendButton()->click();
    QCOMPARE(up.size(), reason.isEmpty() ? 1 : 0);
    if (reason.isEmpty() && field == "key") // the key goes as shown
        QVERIFY(!page.payloadField()->text().isEmpty());
}

void tst_qwAtoNVDL_test::reachesTheDeviceByteForByte_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_qwAtoNVDL_test::reachesTheDeviceByteForByte()
{
    QFETCH(xSimDevice::Link, link);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_VdlTest}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("VDL_Test"));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    select(page->formatterBox(), QStringLiteral("ABM/BBM"));
    page->row(0)->setFieldData(QStringLiteral("1"));
    whole(*page);
    const QString sentence = page->sentenceField()->text();
    QVERIFY2(sentence.startsWith(QLatin1String("!AIABM,1,1,0,992501234,1,6,")), qPrintable(sentence));
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("!AIABM"), QByteArrayList{sentence.toLatin1() + "\r\n"}, 10000);

    // The key's sentence reaches the device, and nothing on the way writes
    // the key or its payload to the debug output.
    select(page->functionBox(), 16);
    page->aesKeyField()->setText(QStringLiteral("0123456789ABCDEF"));
    const QString secret = page->sentenceField()->text();
    const QString payload = page->payloadField()->text();
    // The key typed last is in the sentence: 64 bits after the binary head
    // (16) and the configuration head (46).
    QCOMPARE(payloadBits(secret.section(',', 7, 7)).mid(62, 64),
             QString::number(0x0123456789ABCDEFULL, 2).rightJustified(64, '0'));
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    page->sendButton()->click();
    const bool arrived = QTest::qWaitFor([&] { return device.receivedStartingWith("!AIABM").size() == 2; }, 10000);
    // A line sent behind it has passed the same road: what logs on the way is done with the key's.
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    const bool marked = QTest::qWaitFor([&] { return !device.receivedStartingWith("$ZZMRK").isEmpty(); }, 10000);
    qInstallMessageHandler(previous);
    QVERIFY(marked);
    QVERIFY(arrived);
    QCOMPARE(device.receivedStartingWith("!AIABM").last(), secret.toLatin1() + "\r\n");
    for (const QString& line : logged)
        QVERIFY2(!line.contains(payload) && !line.contains(QLatin1String("0123456789ABCDEF")), qPrintable(line));
}

QTEST_MAIN(tst_qwAtoNVDL_test)
#include "tst_qwAtoNVDL_test.moc"
