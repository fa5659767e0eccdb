// The "T573" production tab: its command pane from the model's production
// records, what each row edit and each row's "Config" send, a refresh that
// writes nothing back, a serial number that cannot go into a sentence
// blocking both "Send Commands" and "Config", the guarded erase and unlock
// (and nothing sent without their config.ini values); and, in the
// engineering window against a simulated T573 over a pty and TCP, the
// device's settings read and the edited pane sent one line per 300 ms and
// read back.

#include "tToolPage.h"

#include "support/xPageLink.h"
#include "support/xLogCapture.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"

#include "core/xMsg.h"
#include "device/xZarnDevice_T573.h"
#include "pages/settings/qwPZRN_Element.h"
#include "tools/consoles/qwPZRN.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_T573.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <memory>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

using tstSentence::withChecksum;
using Tab = qwProductSetting_T573;

namespace {

enum Row { Serial = 0, MaxStation = 1, VdmTx = 2 };

// What the tab hands up to the bus, in order.
class tSent
{
public:
    explicit tSent(xqWidget& tab)
    {
        m_Link = std::make_unique<xPageLink<xqWidget>>(&tab); // the link writes every line
        QObject::connect(&tab, &xqWidget::signalMsgToParent, &tab,
                         [this](int msg, const QVariant& var) { m_Messages << qMakePair(msg, var.toString()); });
    }
    QStringList lines(int msg = xMsg::Send_NMEA0183_Data) const
    {
        QStringList out;
        for (const auto& m : m_Messages)
            if (m.first == msg)
                out << m.second;
        return out;
    }
    QList<QPair<int, QString>> m_Messages;
    std::unique_ptr<xPageLink<xqWidget>> m_Link;
};

QStringList paneLines(const Tab& tab)
{
    return tab.commandPane()->toPlainText().split(QLatin1Char('\n'));
}

// A line as the pane shows it: with checksum, without line end.
QString line(const char* body)
{
    return withChecksum(QString::fromLatin1(body)).trimmed();
}

qwPZRN_Element* row(const Tab& tab, int r)
{
    return tab.parameterGroup()->row(r);
}

// As a paste: the field's whole text replaced, one change.
void enter(xqLineEdit* field, const QString& text)
{
    field->selectAll();
    field->insert(text);
}

const QStringList kDefaultPane{"$PZRN,C,USER,999,4,,*49", "$PZRN,C,USER,999,22,5,*48",
                               "$PZRN,C,USER,999,6232001,0,*79"};

// The device's answer to the production query, as the read stores it: the
// serial number (value 0), the station count and VDM Tx.
void reportProduction(const std::string& serial, int64_t maxStation, int64_t vdmTx)
{
    const auto reply = [](int32_t subId, int64_t value, const std::string& text) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter("USER");
        p.setFunctionId(999);
        p.setSubId(subId);
        p.setValue(value);
        p.setReportedText(text);
        return p;
    };
    xZarnDevice_T573::updatePzrnPar(reply(4, 0, serial));
    xZarnDevice_T573::updatePzrnPar(reply(22, maxStation, {}));
    xZarnDevice_T573::updatePzrnPar(reply(6232001, vdmTx, {}));
}

} // namespace

class tst_qwProductSetting_T573 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startState();
    void editsRebuildThePane_data();
    void editsRebuildThePane();
    void refreshWritesNothingBack();
    void serialInErrorSendsNothing_data();
    void serialInErrorSendsNothing();
    void buttons_data();
    void buttons();
    void readAndSendEndToEnd_data();
    void readAndSendEndToEnd();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwProductSetting_T573::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // ./config.ini, the window's settings
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwProductSetting_T573::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwProductSetting_T573::init()
{
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, xZarnAppConfig::Brand_Default);
    QVERIFY(tWriteConfig(m_Dir.path(), "[Service]\nResetGuard=012345678\nServiceNumber=24681357\n"));
}

// The setup page's T573 tab is this one; it opens on the model's defaults
// (building it restores them), serial typed as text, the numbers as values.
void tst_qwProductSetting_T573::startState()
{
    xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) {
        s.m_DeviceSettings[xZarnDevice_T573::Setting_MaxStation].setValue(32);
    });
    qwProductSetting page;
    auto* tab = qobject_cast<Tab*>(page.tab(qwProductSetting::Tab_T573));
    QVERIFY(tab);
    QCOMPARE(tab->objectName(), QStringLiteral("qwProductSetting_T573"));
    QCOMPARE(paneLines(*tab), kDefaultPane);
    QCOMPARE(tab->getCommands(), tab->commandPane()->document());
    QCOMPARE(tab->parameterGroup()->rowCount(), 3);
    QVERIFY(row(*tab, Serial)->getValueWidget()->isReadOnly());
    QVERIFY(!row(*tab, Serial)->getTextWidget()->isReadOnly());
    QCOMPARE(row(*tab, Serial)->getTitle()->text(), QStringLiteral("Serial Number"));
    QCOMPARE(row(*tab, MaxStation)->getValueWidget()->text(), QStringLiteral("5"));
    QVERIFY(row(*tab, MaxStation)->getTextWidget()->isReadOnly());
    QCOMPARE(row(*tab, VdmTx)->getComment()->text(),
             QStringLiteral("Enable trigger Tx via VDM, 0:disable(default), 1:enable"));
}

void tst_qwProductSetting_T573::editsRebuildThePane_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("textField");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("paneLine"); // the row's line afterwards
    QTest::addColumn<QString>("config");   // what the row's "Config" sends
    QTest::addColumn<QString>("notice");   // what the notice under the rows says, in part

    QTest::newRow("serial ABC") << int(Serial) << true << "ABC" << "$PZRN,C,USER,999,4,,ABC*09"
                                << "$PZRN,C,USER,999,4,,ABC*09" << QString();
    QTest::newRow("serial with an inner blank") << int(Serial) << true << "T573 Y1" << line("$PZRN,C,USER,999,4,,T573 Y1")
                                                << line("$PZRN,C,USER,999,4,,T573 Y1") << QString();
    // Cleared: the value is absent in the model and the pane, 0 on Config;
    // the pane's empty field would leave the device as it was.
    QTest::newRow("max station cleared") << int(MaxStation) << false << "" << "$PZRN,C,USER,999,22,,*7D"
                                         << line("$PZRN,C,USER,999,22,0,") << "\"Max Station\" is empty";
    // Config sends nothing it cannot send as shown: refused, with the reason;
    // the model, and with it the pane, keeps the value before it.
    QTest::newRow("max station not a number") << int(MaxStation) << false << "abc" << line("$PZRN,C,USER,999,22,5,")
                                              << QString() << "\"Max Station\" holds a value that is no number";
    QTest::newRow("max station negative") << int(MaxStation) << false << "-1" << line("$PZRN,C,USER,999,22,5,")
                                          << QString() << "\"Max Station\" holds -1, outside 0 to 4294967295";
    QTest::newRow("vdm tx past 32 bits") << int(VdmTx) << false << "99999999999" << line("$PZRN,C,USER,999,6232001,0,")
                                         << QString() << "\"VDM Tx\" holds 99999999999, outside 0 to 4294967295";
    QTest::newRow("max station 32") << int(MaxStation) << false << "32" << line("$PZRN,C,USER,999,22,32,")
                                    << line("$PZRN,C,USER,999,22,32,") << QString();
    QTest::newRow("vdm tx on") << int(VdmTx) << false << "1" << line("$PZRN,C,USER,999,6232001,1,")
                               << line("$PZRN,C,USER,999,6232001,1,") << QString();
}

// The edit reaches the pane at once (the other lines stay), each line with
// the checksum of what it reads; "Config" sends the row's sentence alone.
void tst_qwProductSetting_T573::editsRebuildThePane()
{
    QFETCH(int, row);
    QFETCH(bool, textField);
    QFETCH(QString, typed);
    QFETCH(QString, paneLine);
    QFETCH(QString, config);
    QFETCH(QString, notice);

    Tab tab;
    tSent sent(tab);
    qwPZRN_Element* r = ::row(tab, row);
    enter(textField ? r->getTextWidget() : r->getValueWidget(), typed);

    QStringList expected = kDefaultPane;
    expected[row] = paneLine;
    QCOMPARE(paneLines(tab), expected);
    // What holds the send is in sight: the field in error, the notice.
    QVERIFY2(notice.isEmpty() ? tab.noticeText().isEmpty() : tab.noticeText().startsWith(notice),
             qPrintable(tab.noticeText()));
    QCOMPARE(r->getValueWidget()->isError(), !textField && config.isEmpty());

    if (config.isEmpty()) {
        QVERIFY(!r->getConfigWidget()->isEnabled());
        QVERIFY(!r->getConfigWidget()->toolTip().isEmpty());
        return;
    }
    r->getConfigWidget()->click();
    QTRY_COMPARE(sent.lines(), QStringList{config + QStringLiteral("\r\n")});
}

// Values from the device: the rows and the pane show them; the redisplay
// raises no change (nothing written back, no second rebuild); lines typed
// into the pane by hand give way to the rebuild.
void tst_qwProductSetting_T573::refreshWritesNothingBack()
{
    Tab tab;
    QSignalSpy changes(tab.parameterGroup(), &xqWidget::signal_DataChanged);
    tab.commandPane()->appendPlainText(QStringLiteral("$PZRN,Q,BY,HAND"));
    const auto reply = [](int sub, qint64 value, const char* text) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter("USER");
        p.setFunctionId(999);
        p.setSubId(sub);
        p.setValue(value);
        p.setText(text);
        QVERIFY(xZarnDevice_T573::updatePzrnPar(p));
    };
    reply(4, 0, "T573Y0042");
    reply(22, 300, "");
    reply(6232001, 1, "");
    const xZarnDevice_T573::Settings before = xZarnDevice_T573::settings();

    emit tab.signalMsgToChild(xMsg::Update_xPZRN, QVariant());
    QCOMPARE(row(tab, Serial)->getTextWidget()->text(), QStringLiteral("T573Y0042"));
    QCOMPARE(row(tab, MaxStation)->getValueWidget()->text(), QStringLiteral("300"));
    QCOMPARE(paneLines(tab), (QStringList{line("$PZRN,C,USER,999,4,,T573Y0042"), line("$PZRN,C,USER,999,22,300,"),
                                          line("$PZRN,C,USER,999,6232001,1,")}));
    QCOMPARE(changes.size(), 0);
    const xZarnDevice_T573::Settings after = xZarnDevice_T573::settings();
    for (size_t i = 0; i < after.m_DeviceSettings.size(); ++i) {
        QCOMPARE(after.m_DeviceSettings[i].getSetence('C'), before.m_DeviceSettings[i].getSetence('C'));
        QCOMPARE(after.m_DeviceSettings[i].value(), before.m_DeviceSettings[i].value());
    }
    QCOMPARE(after.m_MaxStationCount, 300);
}

void tst_qwProductSetting_T573::serialInErrorSendsNothing_data()
{
    QTest::addColumn<QString>("bad");
    for (const char* c : {",", "*", "$", "!", "\\", "^", "~", "\x01", "\t", "\r", "\x7f"})
        QTest::newRow(QByteArray("0x") + QByteArray::number(uchar(c[0]), 16)) << QString::fromLatin1(c);
    // Texts the sentence would carry otherwise than typed: a Latin-1 letter,
    // and one that a Latin-1 view of the text would turn into a harmless '?'.
    QTest::newRow("non-ascii") << QString::fromUtf8("É");
    QTest::newRow("outside-latin-1") << QString::fromUtf8("€");
}

// While the serial number shows its error state neither "Send Commands" nor
// the row's "Config" sends (the user is told why on Send); once mended both
// send again. Another row's "Config" is not held up.
void tst_qwProductSetting_T573::serialInErrorSendsNothing()
{
    QFETCH(QString, bad);
    xModalAnswers modal;
    qwProductSetting page;
    auto* tab = qobject_cast<Tab*>(page.tab(qwProductSetting::Tab_T573));
    QVERIFY(tab);
    reportProduction("T573Y0001", 5, 0);
    tab->updateDispData();
    tSent sent(*tab);
    xqLineEdit* serial = row(*tab, Serial)->getTextWidget();
    enter(serial, QStringLiteral("T573Y0042"));
    enter(serial, QStringLiteral("T573") + bad + QStringLiteral("Y0042"));
    QVERIFY(serial->isError());
    // The model keeps the last text a sentence can carry.
    QCOMPARE(paneLines(*tab).value(0), line("$PZRN,C,USER,999,4,,T573Y0042"));

    page.sendButton()->click();
    QVERIFY(!page.isSendingCommands());
    QCOMPARE(modal.m_Boxes, QStringList{QString::fromLatin1(Tab::UnsafeSerialText)});
    row(*tab, Serial)->getConfigWidget()->click();
    row(*tab, VdmTx)->getConfigWidget()->click(); // a marker after it
    QTRY_COMPARE(sent.lines(), QStringList{withChecksum(QStringLiteral("$PZRN,C,USER,999,6232001,0,"))});

    enter(serial, QStringLiteral("T573Y0043"));
    QVERIFY(!serial->isError());
    row(*tab, Serial)->getConfigWidget()->click();
    QTRY_COMPARE(sent.lines().value(1), withChecksum(QStringLiteral("$PZRN,C,USER,999,4,,T573Y0043")));
    page.sendButton()->click();
    QVERIFY(page.isSendingCommands());
    QCOMPARE(modal.m_Boxes.size(), 1);
}

void tst_qwProductSetting_T573::buttons_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("msg");       // what goes up (0: nothing)
    QTest::addColumn<QString>("line");  // its payload
    QTest::addColumn<QString>("box");   // what the user is told

    const QByteArray both = "[Service]\nResetGuard=012345678\nServiceNumber=24681357\n";
    const int quiet = xMsg::Send_NMEA0183_Data_WithoutPromptInConsole;
    const QString resetMissing = QString::fromLatin1(Tab::ResetGuardMissingText);
    const QString serviceMissing = QString::fromLatin1(Tab::ServiceNumberMissingText);
    QTest::newRow("erase") << both << "erase" << quiet
                           << withChecksum(QStringLiteral("$PZRN,C,USER,183,012345678,24681357,")) << QString();
    QTest::newRow("unlock") << both << "unlock" << quiet
                            << withChecksum(QStringLiteral("$PZRN,C,USER,999,6746,24681357,")) << QString();
    QTest::newRow("read") << QByteArray() << "read" << int(xMsg::Query_DeviceSetting) << QString() << QString();
    QTest::newRow("template does nothing") << both << "template" << 0 << QString() << QString();
    QTest::newRow("erase, no config.ini") << QByteArray() << "erase" << 0 << QString() << resetMissing;
    QTest::newRow("erase, reset guard of 8 digits")
        << QByteArray("[Service]\nResetGuard=12345678\nServiceNumber=24681357\n") << "erase" << 0 << QString()
        << resetMissing;
    QTest::newRow("erase, no service number")
        << QByteArray("[Service]\nResetGuard=012345678\n") << "erase" << 0 << QString() << serviceMissing;
    QTest::newRow("unlock, no service number")
        << QByteArray("[Service]\nResetGuard=012345678\n") << "unlock" << 0 << QString() << serviceMissing;
    QTest::newRow("unlock, service number with a letter")
        << QByteArray("[Service]\nServiceNumber=2468135x\n") << "unlock" << 0 << QString() << serviceMissing;
}

// Each button's one message (the guarded commands not echoed in the console),
// or nothing and a reason; the guard numbers never reach the log.
void tst_qwProductSetting_T573::buttons()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, button);
    QFETCH(int, msg);
    QFETCH(QString, line);
    QFETCH(QString, box);
    QVERIFY(tWriteConfig(m_Dir.path(), config));
    xModalAnswers modal;
    Tab tab;
    const QString pane = tab.commandPane()->toPlainText();
    tSent sent(tab);
    xLogCapture log;
    const QMap<QString, xqPushButton*> buttons{{"erase", tab.eraseButton()},
                                               {"unlock", tab.unlockButton()},
                                               {"read", tab.readButton()},
                                               {"template", tab.templateButton()}};
    buttons.value(button)->click();

    QList<QPair<int, QString>> expected;
    if (msg)
        expected << qMakePair(msg, line);
    QCOMPARE(sent.m_Messages, expected);
    QCOMPARE(modal.m_Boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(tab.commandPane()->toPlainText(), pane);
    for (const QString& l : log.lines())
        QVERIFY2(!l.contains(QLatin1String("12345678")) && !l.contains(QLatin1String("2468135")), qPrintable(l));
}

void tst_qwProductSetting_T573::readAndSendEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The program's own tab: "Read Device Settting" shows what the device holds;
// the edited pane reaches the device one line per 300 ms, none sooner, and a
// second read shows the device's new values.
void tst_qwProductSetting_T573::readAndSendEndToEnd()
{
    QFETCH(xSimDevice::Link, link);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    tStubTools tools{xToolRegistry::Tool_ProductSetting}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, xZarnAppConfig::Brand_Default, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = tToolPage<qwProductSetting>(*window, QStringLiteral("Setup before shipping"));
    QVERIFY(page);
    auto* tab = qobject_cast<Tab*>(page->tab(qwProductSetting::Tab_T573));
    QVERIFY(tab);
    const auto settled = [&window] {
        return QTest::qWaitFor(
            [&window] { return window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(); }, 30000);
    };

    QVERIFY(tOpenLink(*window, device, link));
    QTRY_COMPARE_WITH_TIMEOUT(xZarnDeviceInfo::productType(), int(xZarnDeviceInfo::Product_T57X), 15000);
    QVERIFY(settled());
    // The device's serial number changes behind the program's back; Read shows it.
    device.setParameter(999, 4, 0, "T573Y0777");
    tab->readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(row(*tab, Serial)->getTextWidget()->text(), QStringLiteral("T573Y0777"), 15000);
    QVERIFY(settled());
    QCOMPARE(row(*tab, MaxStation)->getValueWidget()->text(), QStringLiteral("16"));
    QCOMPARE(paneLines(*tab).value(0), line("$PZRN,C,USER,999,4,0,T573Y0777"));

    enter(row(*tab, Serial)->getTextWidget(), QStringLiteral("T573Y0999"));
    enter(row(*tab, MaxStation)->getValueWidget(), QStringLiteral("32"));
    enter(row(*tab, VdmTx)->getValueWidget(), QStringLiteral("0"));
    const int before = device.received().size();
    const qint64 clicked = xSimDevice::clockMs();
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$PZRN,C,USER,999,").size(), 3, 10000);
    QVERIFY(settled());
    QStringList got;
    QVector<qint64> at;
    for (int i = before; i < device.received().size(); ++i) {
        if (device.received()[i].startsWith("$PZRN,C,USER,999,")) {
            got << QString::fromLatin1(device.received()[i]);
            at << device.receivedTimes()[i];
        }
    }
    QCOMPARE(got, (QStringList{withChecksum(QStringLiteral("$PZRN,C,USER,999,4,0,T573Y0999")),
                               withChecksum(QStringLiteral("$PZRN,C,USER,999,22,32,")),
                               withChecksum(QStringLiteral("$PZRN,C,USER,999,6232001,0,"))}));
    // Paced by the page's timer, never a burst: line k leaves k + 1 paces
    // after the click at the soonest. The link and a busy device only delay
    // a line; the time between two arrivals is the device's, not the page's.
    for (int k = 0; k < at.size(); ++k)
        QVERIFY2(at[k] - clicked >= (k + 1) * qwProductSetting::SendIntervalMs,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(at[k] - clicked)));
    QCOMPARE(device.parameter(999, 4).text, QByteArray("T573Y0999"));
    QCOMPARE(device.parameter(999, 22).value, qint64(32));

    // What the device now holds comes back on a second read.
    xZarnDevice_T573 reset; // the model back at its defaults
    tab->updateDispData();
    QCOMPARE(row(*tab, Serial)->getTextWidget()->text(), QString());
    tab->readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(row(*tab, Serial)->getTextWidget()->text(), QStringLiteral("T573Y0999"), 15000);
    QVERIFY(settled());
    QCOMPARE(row(*tab, MaxStation)->getValueWidget()->text(), QStringLiteral("32"));
    QCOMPARE(row(*tab, VdmTx)->getValueWidget()->text(), QStringLiteral("0"));
    QCOMPARE(paneLines(*tab), (QStringList{line("$PZRN,C,USER,999,4,0,T573Y0999"), line("$PZRN,C,USER,999,22,32,"),
                                           line("$PZRN,C,USER,999,6232001,0,")}));
}

QTEST_MAIN(tst_qwProductSetting_T573)
#include "tst_qwProductSetting_T573.moc"
