// The K765 production tab: the pane and row commands the fields give
// (defaults, "Set Template", the 32-bit bounds), a refresh showing the model,
// "Config" sending its row's line, the guarded resets and unlock (guard
// numbers from config.ini, never echoed or logged; without them nothing goes
// out), a serial number that would break its sentence or a number that does
// not fit the device's 32 bits blocking every production-data send; and, in the engineering
// window against a simulated K765 over a pty and over TCP, reading the
// device, sending the edited values paced at 300 ms and reading them back.

#include "tToolPage.h"

#include "support/xPageLink.h"
#include "support/xLogCapture.h"
#include "support/xWholeRoad.h"

#include "core/xMsg.h"
#include "core/xqTxPacer.h"
#include "device/xZarnDevice_K765.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tab = qwProductSetting_K765;
using tstSentence::withChecksum;

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

// A sentence as the pane shows it: checksum, no line end.
QString shown(const char* body)
{
    return withChecksum(QString::fromLatin1(body)).trimmed();
}

QStringList paneLines(const Tab& tab)
{
    return tab.commandPane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines a component sends, in order; those that must not be echoed in the
// console (the guarded commands) marked "quiet: ".
class tSent
{
public:
    explicit tSent(xqWidget& w)
    {
        m_Link = std::make_unique<xPageLink<xqWidget>>(&w); // the link writes every line
        QObject::connect(&w, &xqWidget::signalMsgToParent, &w, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Send_NMEA0183_Data)
                lines << var.toString();
            else if (msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
                lines << QStringLiteral("quiet: ") + var.toString();
        });
    }
    QStringList lines;
    std::unique_ptr<xPageLink<xqWidget>> m_Link;
};

enum Action { Unlock, ResetKeep, ResetInclude };

// The device's answer to the production query as the read stores it: the
// model's values, reported.
void reportProduction()
{
    const xZarnDevice_K765::Settings s = xZarnDevice_K765::settings();
    const auto reply = [](int32_t subId, int64_t value, const std::string& text) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter("USER");
        p.setFunctionId(999);
        p.setSubId(subId);
        p.setValue(value);
        p.setReportedText(text);
        QVERIFY(xZarnDevice_K765::updateDeviceInfo(p));
    };
    reply(4, 0, s.m_Serial_Number);
    reply(6251, s.m_Manufacture, {});
    reply(6253, s.m_WiFi_Module, {});
}

} // namespace

class tst_qwProductSetting_K765 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void fieldsMakeTheCommands_data();
    void fieldsMakeTheCommands();
    void refreshShowsTheModel();
    void refreshOfAnUnfitSerial();
    void configSendsTheRowCommand_data();
    void configSendsTheRowCommand();
    void guardedCommands_data();
    void guardedCommands();
    void guardsFollowAnEditedConfig();
    void unfitFieldBlocksSending_data();
    void unfitFieldBlocksSending();
    void serialFillsItsSentenceAtMost_data();
    void serialFillsItsSentenceAtMost();
    void readEditSendReadBack_data();
    void readEditSendReadBack();
    void sendStopsAtTheLinksEnd();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwProductSetting_K765::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // config.ini and the window's settings live here
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwProductSetting_K765::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwProductSetting_K765::init()
{
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
    QVERIFY(tWriteConfig(m_Dir.path(), QByteArray()));
}

void tst_qwProductSetting_K765::fieldsMakeTheCommands_data()
{
    QTest::addColumn<bool>("useTemplate");
    QTest::addColumn<QString>("serial"); // null: left alone
    QTest::addColumn<QString>("manufacture");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shownFields");
    QTest::addColumn<QByteArray>("modelSerial");
    QTest::addColumn<int>("modelManufacture");
    QTest::addColumn<int>("modelModule");
    const QString none;
    QTest::newRow("defaults") << false << none << none << none
                              << QStringList{"$PZRN,C,USER,999,4,0,*79", "$PZRN,C,USER,999,6251,0,*4D",
                                             "$PZRN,C,USER,999,6253,-1,*63"}
                              << QStringList{"", "0", "-1"} << QByteArray() << 0 << -1;
    QTest::newRow("set template") << true << none << none << none
                                  << QStringList{"$PZRN,C,USER,999,4,0,1*48", "$PZRN,C,USER,999,6251,2,*4F",
                                                 "$PZRN,C,USER,999,6253,3,*4C"}
                                  << QStringList{"1", "2", "3"} << QByteArray("1") << 2 << 3;
    QTest::newRow("serial text") << false << "K765-Z/01 A" << "4" << "1"
                                 << QStringList{shown("$PZRN,C,USER,999,4,0,K765-Z/01 A"),
                                                shown("$PZRN,C,USER,999,6251,4,"), shown("$PZRN,C,USER,999,6253,1,")}
                                 << QStringList{"K765-Z/01 A", "4", "1"} << QByteArray("K765-Z/01 A") << 4 << 1;
    QTest::newRow("32-bit bounds") << false << none << "-2147483648" << "2147483647"
                                   << QStringList{"$PZRN,C,USER,999,4,0,*79",
                                                  shown("$PZRN,C,USER,999,6251,-2147483648,"),
                                                  shown("$PZRN,C,USER,999,6253,2147483647,")}
                                   << QStringList{"", "-2147483648", "2147483647"} << QByteArray() << int(INT32_MIN)
                                   << int(INT32_MAX);
    // The device's codes are wider than 8 bits: they go whole.
    QTest::newRow("beyond 8 bits") << false << none << "200" << "300"
                                   << QStringList{"$PZRN,C,USER,999,4,0,*79", shown("$PZRN,C,USER,999,6251,200,"),
                                                  shown("$PZRN,C,USER,999,6253,300,")}
                                   << QStringList{"", "200", "300"} << QByteArray() << 200 << 300;
    // What cannot go as shown stays out of the model and the pane, which keep
    // the last value typed that fits (and every send is held meanwhile,
    // unfitFieldBlocksSending): never 0 for it, never its low bits.
    QTest::newRow("not a number is refused") << false << none << "abc" << "1x"
                                             << QStringList{"$PZRN,C,USER,999,4,0,*79", "$PZRN,C,USER,999,6251,0,*4D",
                                                            shown("$PZRN,C,USER,999,6253,1,")}
                                             << QStringList{"", "abc", "1x"} << QByteArray() << 0 << 1;
    QTest::newRow("beyond 32 bits is refused")
        << false << none << "2147483648" << "-2147483649"
        << QStringList{"$PZRN,C,USER,999,4,0,*79", shown("$PZRN,C,USER,999,6251,214748364,"),
                       shown("$PZRN,C,USER,999,6253,-214748364,")}
        << QStringList{"", "2147483648", "-2147483649"} << QByteArray() << 214748364 << -214748364;
}

// The fields, the model, the pane and the row commands agree after every edit.
void tst_qwProductSetting_K765::fieldsMakeTheCommands()
{
    QFETCH(bool, useTemplate);
    QFETCH(QString, serial);
    QFETCH(QString, manufacture);
    QFETCH(QString, module);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shownFields);
    QFETCH(QByteArray, modelSerial);
    QFETCH(int, modelManufacture);
    QFETCH(int, modelModule);
    // Whatever an earlier page left in the model, a new tab starts from the defaults.
    xZarnDevice_K765::editSettings([](xZarnDevice_K765::Settings& s) { s.m_Serial_Number = "OLD"; });
    Tab tab;
    QCOMPARE(tab.objectName(), QStringLiteral("qwProductSetting_K765"));
    tSent sent(tab);
    if (useTemplate)
        tab.templateButton()->click();
    const QStringList typed{serial, manufacture, module};
    for (int row = 0; row < Tab::RowCount; ++row)
        if (!typed[row].isNull()) {
            tab.rowEdit(row)->clear();
            QTest::keyClicks(tab.rowEdit(row), typed[row]);
        }

    QCOMPARE(paneLines(tab), lines);
    for (int row = 0; row < Tab::RowCount; ++row) {
        QCOMPARE(tab.rowCommand(row), lines[row]);
        QCOMPARE(tab.rowEdit(row)->text(), shownFields[row]);
    }
    const xZarnDevice_K765::Settings s = xZarnDevice_K765::settings();
    QCOMPARE(QByteArray::fromStdString(s.m_Serial_Number), modelSerial);
    QCOMPARE(int(s.m_Manufacture), modelManufacture);
    QCOMPARE(int(s.m_WiFi_Module), modelModule);
    QVERIFY(sent.lines.isEmpty()); // editing sends nothing
}

// A refresh (the model's update after a read) shows the device's values in
// the fields and the pane and leaves the model as the read left it.
void tst_qwProductSetting_K765::refreshShowsTheModel()
{
    Tab tab;
    xZarnDevice_K765::editSettings([](xZarnDevice_K765::Settings& s) {
        s.m_Serial_Number = "K765Y0042";
        s.m_Manufacture = 3;
        s.m_WiFi_Module = 1;
        s.m_Model_Code = "K765";
    });
    tab.updateDispData();
    QCOMPARE(tab.rowEdit(Tab::Row_SerialNumber)->text(), QStringLiteral("K765Y0042"));
    QCOMPARE(tab.rowEdit(Tab::Row_Manufacture)->text(), QStringLiteral("3"));
    QCOMPARE(tab.rowEdit(Tab::Row_WiFiModule)->text(), QStringLiteral("1"));
    const xZarnDevice_K765::Settings s = xZarnDevice_K765::settings();
    QCOMPARE(s.m_Serial_Number, std::string("K765Y0042"));
    QCOMPARE(int(s.m_Manufacture), 3);
    QCOMPARE(int(s.m_WiFi_Module), 1);
    QCOMPARE(paneLines(tab),
             (QStringList{shown("$PZRN,C,USER,999,4,0,K765Y0042"), shown("$PZRN,C,USER,999,6251,3,"),
                          shown("$PZRN,C,USER,999,6253,1,")}));
}

// A serial number from the device with two blanks in a row goes back as it
// stands: the field takes it, and the pane shows the line Send sends.
void tst_qwProductSetting_K765::refreshOfAnUnfitSerial()
{
    Tab tab;
    xZarnDevice_K765::editSettings([](xZarnDevice_K765::Settings& s) { s.m_Serial_Number = "AB  12"; });
    tab.updateDispData();
    QVERIFY(!tab.rowEdit(Tab::Row_SerialNumber)->isError());
    QVERIFY(tab.configButton(Tab::Row_SerialNumber)->isEnabled());
    QCOMPARE(paneLines(tab).value(0), QStringLiteral("$PZRN,C,USER,999,4,0,AB  12*79"));
}

void tst_qwProductSetting_K765::configSendsTheRowCommand_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::newRow("serial number") << int(Tab::Row_SerialNumber) << "$PZRN,C,USER,999,4,0,1*48\r\n";
    QTest::newRow("manufacturer") << int(Tab::Row_Manufacture) << "$PZRN,C,USER,999,6251,2,*4F\r\n";
    QTest::newRow("wi-fi module") << int(Tab::Row_WiFiModule) << "$PZRN,C,USER,999,6253,3,*4C\r\n";
}

// Exactly the row's line of the last rebuild, without a second checksum; what
// was typed into the pane by hand does not change it.
void tst_qwProductSetting_K765::configSendsTheRowCommand()
{
    QFETCH(int, row);
    QFETCH(QString, line);
    Tab tab;
    tab.templateButton()->click();
    tab.commandPane()->setPlainText(QStringLiteral("$PZRN,C,USER,999,4,0,TYPED"));
    tSent sent(tab);
    tab.configButton(row)->click();
    QCOMPARE(sent.lines, QStringList{line});
}

void tst_qwProductSetting_K765::guardedCommands_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("lines");
    const QByteArray guards = "[Service]\nResetGuard=123456789\nServiceNumber=24681357\n";
    const QString keep = QStringLiteral("quiet: ") + withChecksum(QStringLiteral("$PZRN,C,USER,183,123456789,1,"));
    const QString include = QStringLiteral("quiet: ") + withChecksum(QStringLiteral("$PZRN,C,USER,183,123456789,2,"));
    QTest::newRow("reset, keep MMSI") << guards << int(ResetKeep) << true << QStringList{keep};
    QTest::newRow("reset, include MMSI: test sentence first")
        << guards << int(ResetInclude) << true << QStringList{"$PTST,,,,,96*20\r\n", include};
    QTest::newRow("unlock") << guards << int(Unlock) << true
                            << QStringList{"quiet: " + withChecksum(QStringLiteral("$PZRN,C,USER,999,6746,24681357,"))};
    QTest::newRow("reset guard unset") << QByteArray("[Service]\nServiceNumber=24681357\n") << int(ResetKeep) << false
                                       << QStringList{};
    QTest::newRow("reset guard of eight digits: not even the test sentence")
        << QByteArray("[Service]\nResetGuard=12345678\n") << int(ResetInclude) << false << QStringList{};
    QTest::newRow("service number unset") << QByteArray("[Service]\nResetGuard=123456789\n") << int(Unlock) << false
                                          << QStringList{};
    QTest::newRow("service number with a letter")
        << QByteArray("[Service]\nServiceNumber=2468135x\n") << int(Unlock) << false << QStringList{};
}

// With its guard configured an action sends its sentences without console
// echo and logs nothing of the number; without it the button is disabled,
// and reached anyway it says so and sends nothing.
void tst_qwProductSetting_K765::guardedCommands()
{
    QFETCH(QByteArray, config);
    QFETCH(int, action);
    QFETCH(bool, enabled);
    QFETCH(QStringList, lines);
    QVERIFY(tWriteConfig(m_Dir.path(), config));
    xLogCapture log;
    Tab tab;
    tSent sent(tab);
    xqPushButton* button = action == Unlock      ? tab.unlockButton()
                           : action == ResetKeep ? tab.resetKeepButton()
                                                 : tab.resetIncludeButton();
    QCOMPARE(button->isEnabled(), enabled);
    switch (action) {
    case Unlock: tab.unlock(); break;
    case ResetKeep: tab.resetKeepMmsi(); break;
    default: tab.resetIncludeMmsi(); break;
    }
    QCOMPARE(sent.lines, lines);
    QCOMPARE(tab.noticeText().contains(QLatin1String("not configured")), !enabled);
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(QLatin1String("123456789")) && !line.contains(QLatin1String("24681357")),
                 qPrintable(line));
}

// config.ini is read again when the tab is shown: a guard added (or removed)
// while the program runs counts without a restart.
void tst_qwProductSetting_K765::guardsFollowAnEditedConfig()
{
    Tab tab;
    QVERIFY(!tab.unlockButton()->isEnabled() && !tab.resetKeepButton()->isEnabled());
    QVERIFY(tWriteConfig(m_Dir.path(), "[Service]\nResetGuard=123456789\nServiceNumber=24681357\n"));
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QVERIFY(tab.unlockButton()->isEnabled() && tab.resetKeepButton()->isEnabled()
            && tab.resetIncludeButton()->isEnabled());
    tab.hide();
    QVERIFY(tWriteConfig(m_Dir.path(), "[Service]\nServiceNumber=24681357\n"));
    tab.show();
    QVERIFY(tab.unlockButton()->isEnabled() && !tab.resetIncludeButton()->isEnabled());
}

void tst_qwProductSetting_K765::unfitFieldBlocksSending_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the notice
    for (const char* c : {",", "*", "$", "!", "\\", "^", "~", "\t", "\x7f"})
        QTest::newRow(QByteArray("serial character ").append(QByteArray(c).toHex()).constData())
            << int(Tab::Row_SerialNumber) << QStringLiteral("SN%1X").arg(QLatin1String(c)) << "serial number";
    // A text the sentence would carry otherwise than typed.
    QTest::newRow("serial non-ascii") << int(Tab::Row_SerialNumber) << QString::fromUtf8("CAFÉ €") << "serial number";
    // One character more than its sentence holds (82 characters with CR LF).
    QTest::newRow("serial too long for its sentence") << int(Tab::Row_SerialNumber) << QString(57, QLatin1Char('S'))
                                                      << "57 characters; its sentence holds at most 56";
    // A number the device's 32-bit value cannot hold as shown.
    QTest::newRow("manufacture 2147483648")
        << int(Tab::Row_Manufacture) << "2147483648" << "Manufacture: \"2147483648\"";
    QTest::newRow("manufacture abc") << int(Tab::Row_Manufacture) << "abc" << "Manufacture: \"abc\"";
    QTest::newRow("wi-fi module -2147483649")
        << int(Tab::Row_WiFiModule) << "-2147483649" << "Wi-Fi Module: \"-2147483649\"";
    QTest::newRow("wi-fi module empty") << int(Tab::Row_WiFiModule) << "" << "Wi-Fi Module: \"\"";
}

// The field shows its error state; the model and the pane keep the last value
// that fits; no "Config" and no "Send Commands" sends until the text fits
// again.
void tst_qwProductSetting_K765::unfitFieldBlocksSending()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    qwProductSetting page;
    page.tabWidget()->setCurrentIndex(qwProductSetting::Tab_K765);
    auto* tab = qobject_cast<Tab*>(page.tab(qwProductSetting::Tab_K765));
    QVERIFY(tab);
    reportProduction();
    xqLineEdit* edit = tab->rowEdit(row);
    const QString good = row == Tab::Row_SerialNumber ? QStringLiteral("GOOD-01") : QStringLiteral("1");
    edit->setText(good);
    QVERIFY(!edit->isError());
    const QStringList fitting = paneLines(*tab);
    const xZarnDevice_K765::Settings before = xZarnDevice_K765::settings();
    tSent fromTab(*tab);
    tSent fromPage(page);

    edit->setText(text);
    QVERIFY(edit->isError());
    QVERIFY(!edit->refusal().isEmpty()); // the field's own rule refuses it
    const xZarnDevice_K765::Settings after = xZarnDevice_K765::settings();
    QCOMPARE(after.m_Serial_Number, before.m_Serial_Number);
    QCOMPARE(after.m_Manufacture, before.m_Manufacture);
    QCOMPARE(after.m_WiFi_Module, before.m_WiFi_Module);
    QCOMPARE(paneLines(*tab), fitting);
    for (int r = 0; r < Tab::RowCount; ++r) {
        QVERIFY(!tab->configButton(r)->isEnabled());
        tab->sendRowCommand(r);
    }
    page.sendButton()->click();
    QVERIFY(!page.isSendingCommands());
    QVERIFY2(tab->noticeText().contains(reason), qPrintable(tab->noticeText()));
    if (row != Tab::Row_SerialNumber)
        QVERIFY2(tab->noticeText().contains(edit->namedRefusal()), qPrintable(tab->noticeText()));
    QVERIFY(fromTab.lines.isEmpty() && fromPage.lines.isEmpty());

    edit->setText(row == Tab::Row_SerialNumber ? QStringLiteral("GOOD-02") : QStringLiteral("-2"));
    QVERIFY(!edit->isError());
    QVERIFY(tab->noticeText().isEmpty());
    tab->configButton(row)->click();
    QCOMPARE(fromTab.lines, QStringList{paneLines(*tab).value(row) + "\r\n"});
    QVERIFY(fromTab.lines.value(0).contains(row == Tab::Row_SerialNumber ? ",GOOD-02*" : ",-2,*"));
    page.sendButton()->click();
    QVERIFY(page.isSendingCommands());
}

// The serial number field takes what its sentence holds and no more: typed
// past it, the keys are refused; a paste past it is refused whole, never cut;
// the longest serial goes out as an 82-character line the device keeps. A
// longer one shown by the program holds Config, saying why, and nothing more
// reaches the device.
// The serial number fills its sentence at most (56 characters): what is
// typed or pasted past that is kept, shown as refused with the reason in the
// tab's notice line, and Config sends nothing of it; the device keeps what
// it held.
void tst_qwProductSetting_K765::serialFillsItsSentenceAtMost_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("refusal"); // a part of the notice; empty: Config sends it
    QTest::newRow("typed-56-sent") << 56 << false << QString();
    QTest::newRow("pasted-56-sent") << 56 << true << QString();
    QTest::newRow("typed-57th-key-kept") << 57 << false << "57 characters";
    QTest::newRow("pasted-70-kept") << 70 << true << "70 characters";
}

void tst_qwProductSetting_K765::serialFillsItsSentenceAtMost()
{
    QFETCH(int, length);
    QFETCH(bool, pasted);
    QFETCH(QString, refusal);
    xWholeRoad road;
    auto* tab = new Tab;
    QVERIFY(road.adoptPage(tab));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 20000);
    xSimDevice* device = road.device();
    const QByteArray held = device->parameter(999, 4).text;
    xqLineEdit* serial = tab->rowEdit(Tab::Row_SerialNumber);
    xqPushButton* config = tab->configButton(Tab::Row_SerialNumber);
    QString typed = QStringLiteral("K765-");
    while (typed.size() < length)
        typed += QString::number(typed.size() % 10);

    serial->clear();
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(serial, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(serial, typed);
    }
    QCOMPARE(serial->text(), typed);
    QCOMPARE(serial->isError(), !refusal.isEmpty());
    QCOMPARE(config->isEnabled(), refusal.isEmpty());
    const QString line = withChecksum(QStringLiteral("$PZRN,C,USER,999,4,0,") + typed);
    if (refusal.isEmpty()) {
        QVERIFY2(tab->noticeText().isEmpty(), qPrintable(tab->noticeText()));
        config->click();
        QCOMPARE(line.size(), 82);
        QTRY_COMPARE_WITH_TIMEOUT(device->receivedStartingWith("$PZRN,C,USER,999,4,"),
                                  QByteArrayList{line.toLatin1()}, 10000);
        QCOMPARE(device->parameter(999, 4).text, typed.toLatin1());
        return;
    }
    QVERIFY2(tab->noticeText().contains(refusal), qPrintable(tab->noticeText()));
    config->click();                             // disabled: nothing
    tab->sendRowCommand(Tab::Row_SerialNumber); // and refused however it is asked
    QVERIFY2(tab->noticeText().contains(refusal), qPrintable(tab->noticeText()));
    QVERIFY(tab->sendCommand(QStringLiteral("$AIAIQ,ACA")) != 0); // behind it: once it is there, so would be the line
    QTRY_COMPARE_WITH_TIMEOUT(device->receivedStartingWith("$AIAIQ,ACA").size(), 1, 10000);
    QVERIFY(device->receivedStartingWith("$PZRN,C,USER,999,4,").isEmpty());
    QCOMPARE(device->parameter(999, 4).text, held);
}

void tst_qwProductSetting_K765::readEditSendReadBack_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The program's own tab: the read after detection shows the device's values,
// "Read Setting" reads again, "Send Commands" delivers the edited values one
// line per 300 ms, and a re-read into a cleared model shows them from the device.
void tst_qwProductSetting_K765::readEditSendReadBack()
{
    QFETCH(xSimDevice::Link, link);
    tStubPages stubs;
    tSeam seam;
    tStubTools tools{xToolRegistry::Tool_ProductSetting}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = tToolPage<qwProductSetting>(*window, QStringLiteral("Setup before shipping"));
    QVERIFY(page);
    auto* tab = qobject_cast<Tab*>(page->tab(qwProductSetting::Tab_K765));
    QVERIFY(tab);
    xqLineEdit* serial = tab->rowEdit(Tab::Row_SerialNumber);
    xqLineEdit* manufacture = tab->rowEdit(Tab::Row_Manufacture);
    xqLineEdit* module = tab->rowEdit(Tab::Row_WiFiModule);
    const auto idle = [&] { return window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(); };

    xSimDevice device(xSimDevice::K765);
    device.setParameter(999, 4, 0, "SN-K765-0007");
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_COMPARE_WITH_TIMEOUT(serial->text(), QStringLiteral("SN-K765-0007"), 15000);
    QTRY_COMPARE(module->text(), QStringLiteral("1"));
    QCOMPARE(page->tabWidget()->currentIndex(), int(qwProductSetting::Tab_K765));
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);

    device.setParameter(999, 6251, 3);
    tab->readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(manufacture->text(), QStringLiteral("3"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);

    serial->setText(QStringLiteral("SN-K765-0100"));
    manufacture->setText(QStringLiteral("2"));
    module->setText(QStringLiteral("0"));
    const QStringList expected{shown("$PZRN,C,USER,999,4,0,SN-K765-0100"), shown("$PZRN,C,USER,999,6251,2,"),
                               shown("$PZRN,C,USER,999,6253,0,")};
    QCOMPARE(paneLines(*tab), expected);
    device.clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "$PZRN,C,USER,999,"), expected, 10000);
    // One line per 300 ms: line k never arrives before k + 1 paces have passed.
    const QByteArrayList received = device.received();
    const QVector<qint64> at = device.receivedTimes();
    int k = 0;
    for (int i = 0; i < received.size(); ++i)
        if (received[i].startsWith("$PZRN,C,USER,999,")) {
            QVERIFY2(at.value(i) - clicked >= (k + 1) * qwProductSetting::SendIntervalMs,
                     qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(at.value(i) - clicked)));
            ++k;
        }
    QCOMPARE(device.parameter(999, 4).text, QByteArray("SN-K765-0100"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSendingCommands(), 10000);

    xZarnDevice_K765::reset();
    tab->updateDispData();
    QCOMPARE(serial->text(), QString());
    tab->readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(serial->text(), QStringLiteral("SN-K765-0100"), 10000);
    QTRY_COMPARE(manufacture->text(), QStringLiteral("2"));
    QTRY_COMPARE(module->text(), QStringLiteral("0"));
    QCOMPARE(paneLines(*tab), expected);
    window.reset();
}

// Send Commands on a slow pace, and unit A's link goes after the first line:
// the rest of the batch, made for A, stops there; unit B, connected while the
// next line would still be waiting its turn, gets none of it.
void tst_qwProductSetting_K765::sendStopsAtTheLinksEnd()
{
    tStubPages stubs;
    tSeam seam;
    tStubTools tools{xToolRegistry::Tool_ProductSetting}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = tToolPage<qwProductSetting>(*window, QStringLiteral("Setup before shipping"));
    QVERIFY(page);
    auto* tab = qobject_cast<Tab*>(page->tab(qwProductSetting::Tab_K765));
    QVERIFY(tab);
    const auto idle = [&] { return window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(); };
    xSimDevice first(xSimDevice::K765);
    first.setParameter(999, 4, 0, "SN-K765-0007");
    QVERIFY(tOpenLink(*window, first, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(tab->rowEdit(Tab::Row_SerialNumber)->text(), QStringLiteral("SN-K765-0007"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);

    // The next line waits far longer than the next link takes to open.
    page->setSendIntervalMs(xqTxPacer::MaxIntervalMs);
    tab->rowEdit(Tab::Row_SerialNumber)->setText(QStringLiteral("SN-K765-0100"));
    tab->rowEdit(Tab::Row_Manufacture)->setText(QStringLiteral("2"));
    tab->rowEdit(Tab::Row_WiFiModule)->setText(QStringLiteral("0"));
    first.clearReceived();
    page->sendButton()->click();
    QVERIFY(page->isSendingCommands());
    QTRY_COMPARE_WITH_TIMEOUT(first.receivedStartingWith("$PZRN,C,USER,999,").size(), 1, 2 * xqTxPacer::MaxIntervalMs);
    first.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected() && window->sessionConnection()->endsOnRoad() == 0, 10000);

    xSimDevice second(xSimDevice::K765);
    second.setAnswering(false);
    QVERIFY(tOpenLink(*window, second, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected() && !second.receivedStartingWith("$AIAIQ,VER").isEmpty(), 15000);
    QTRY_VERIFY(!page->isSendingCommands());
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!second.receivedStartingWith("$ZZMRK").isEmpty(), 10000);
    QCOMPARE(second.receivedStartingWith("$PZRN,C,USER,999,"), QByteArrayList{});
    QTRY_VERIFY(window->progressDialog()->isHidden());
    window.reset();
}

QTEST_MAIN(tst_qwProductSetting_K765)
#include "tst_qwProductSetting_K765.moc"
