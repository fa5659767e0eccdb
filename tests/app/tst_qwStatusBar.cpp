/*
 * Drives a qwStatusBar on its own, with no main window: messages go in through handleMsg, clicks
 * are simulated on its fields, and label texts, style sheets, visibility and messages to the
 * parent are read back. The pass-phrase dialog and the message box are answered in code by tAnswer
 * and tSeam, so no modal window waits for a user. App type, theme, position store and current
 * directory are shared by the whole process, so init sets the type, brand and theme anew before
 * each row. A row that needs another app type or its own config.ini must set it before it builds
 * its bar.
 */
#include "app/qwStatusBar.h"
#include "app/xMsgBoxSeam.h"
#include "core/qNmea0183Module.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_GNSS.h"
#include "tWindowKit.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqProgressBar.h"

#include <QFile>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {
using C = xZarnAppConfig;

// What the bar sent up, in order.
struct tSent
{
    explicit tSent(qwStatusBar& bar)
    {
        // The lambda holds this, so the recorder must stay at its address, neither copied nor
        // moved, for as long as the bar can emit. The bar as context drops the connection when the
        // bar goes.
        QObject::connect(&bar, &xqWidget::signalMsgToParent, &bar,
                         [this](int msg, const QVariant& var) { m_Sent << qMakePair(msg, var); });
    }
    QList<QPair<int, QVariant>> m_Sent;
};

// Answers the pass-phrase dialog, and remembers how it was set up.
class tAnswer
{
public:
    explicit tAnswer(std::optional<QString> answer)
    {
        // The answerer is static to the dialog class and serves whichever dialog opens next. A
        // nullopt answer stands for a cancelled dialog, which is not the same as an empty text.
        xqInputDialog::setAnswerer([this, answer](xqInputDialog& dialog) {
            ++m_Asked;
            m_Echo = dialog.textEchoMode();
            m_Label = dialog.labelText();
            return answer;
        });
    }
    // The installed lambda points to this object, so it has to be taken out before the object
    // goes.
    ~tAnswer() { xqInputDialog::setAnswerer({}); }
    int m_Asked = 0;
    QLineEdit::EchoMode m_Echo = QLineEdit::Normal;
    QString m_Label;
};

void click(QWidget* w, int times)
{
    // mouseClick does not run the event loop unless a mouse delay is set, so no real timer tick
    // falls between these clicks.
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(w, Qt::LeftButton);
}
} // namespace

// QTest runs init and cleanup around each data row, not just around each test function, so a theme
// or config.ini from one row does not reach the next.
class tst_qwStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gate_data();
    void gate();
    void gateCountsClicksBetweenTwoTicks_data();
    void gateCountsClicksBetweenTwoTicks();
    void progress_data();
    void progress();
    void progressShownFromTheStartInEngineeringMode();
    void connectionStateColours_data();
    void connectionStateColours();
    void positionStylesCycle();
    void gnssFieldsOnlyInTheirAppTypes_data();
    void gnssFieldsOnlyInTheirAppTypes();
    void clockShowsTheLocalTime();
    void keptNoticeStaysUntilReconnectOrClick();

private:
    QTemporaryDir m_Dir;
};

void tst_qwStatusBar::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // config.ini lives here
}

void tst_qwStatusBar::init()
{
    tConfigure(C::AppType_Configuration, C::Brand_Default);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
}

void tst_qwStatusBar::cleanup()
{
    // Left behind, a configured phrase would make the built-in one fail in the next row. Most rows
    // write no file, so a failed removal is not checked.
    QFile::remove(m_Dir.filePath(QStringLiteral("config.ini")));
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

void tst_qwStatusBar::gate_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("restarts");
    QTest::addColumn<QString>("notice");

    // Empty means that no config.ini is written, so the built-in phrase applies.
    const QByteArray none;
    QTest::newRow("phrase alone") << none << 1 << false << "Zarn&51946083" << true << "";
    QTest::newRow("phrase inside other text") << none << 3 << false << "xx Zarn&51946083 yy" << true << "";
    QTest::newRow("one letter in the other case") << none << 1 << false << "zarn&51946083" << false << "";
    QTest::newRow("one digit short") << none << 1 << false << "Zarn&5194608" << false << "";
    QTest::newRow("empty") << none << 1 << false << "" << false << "";
    // The typed text is correct, so only the cancelling can explain that there is no restart.
    QTest::newRow("cancelled") << none << 1 << true << "Zarn&51946083" << false << "";
    // In app type 7 even the right phrase restarts nothing and brings up a notice instead.
    QTest::newRow("engineering mode already") << none << 7 << false << "Zarn&51946083" << false
                                              << "Already engineering mode";
    // The phrase holds characters that are special in a regular expression, so the next rows can
    // tell a plain text search from a pattern match.
    const QByteArray own = "[Service]\nEngineeringPassPhrase=\"k3y.+(x)\"\n";
    QTest::newRow("configured phrase") << own << 1 << false << "a k3y.+(x) b" << true << "";
    // Taken as a pattern, the configured phrase would be found in this text: ".+" would take "yy("
    // and the group the "x". A plain search does not find it.
    QTest::newRow("configured phrase is no pattern") << own << 1 << false << "k3yyy(x)" << false << "";
    QTest::newRow("configured: the default no longer passes") << own << 1 << false << "Zarn&51946083" << false
                                                              << "";
}

void tst_qwStatusBar::gate()
{
    QFETCH(QByteArray, config);
    QFETCH(int, appType);
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(bool, restarts);
    QFETCH(QString, notice);
    if (!config.isEmpty())
        QVERIFY(tWriteConfig(m_Dir.path(), config));
    // The file and the app type are both in place before the bar is built, so it does not matter
    // which step reads them.
    tConfigure(appType, C::Brand_Default);
    qwStatusBar bar;
    tSeam seam;
    bar.setMsgBoxSeam(&seam);
    tSent sent(bar);
    tAnswer answer(cancel ? std::nullopt : std::optional<QString>(typed));

    click(bar.field(qwStatusBar::Version), 5);
    // Asked once in app type 7 too: the dialog comes first, and the notice only after the phrase
    // was accepted.
    QCOMPARE(answer.m_Asked, 1);
    QCOMPARE(answer.m_Echo, QLineEdit::Password);
    // The label is a single space, so the dialog does not say what it wants.
    QCOMPARE(answer.m_Label, QStringLiteral(" "));
    if (restarts) {
        // The window ends the link behind the restart request (asking about a
        // test transmission first): tst_qwCertification, tst_xAppLoop.
        QCOMPARE(sent.m_Sent.size(), 1);
        QCOMPARE(sent.m_Sent[0].first, int(xMsg::Action_Reboot));
        // Payload 2 asks for the restart into engineering mode; tst_xAppLoop sends 1 for a restart
        // that keeps the configuration.
        QCOMPARE(sent.m_Sent[0].second.toInt(), 2);
    } else {
        // A refused or cancelled phrase is silent: nothing goes to the parent, and the check below
        // finds no message box either.
        QVERIFY(sent.m_Sent.isEmpty());
    }
    QCOMPARE(seam.m_Asked, notice.isEmpty() ? QStringList() : QStringList{notice});
    if (!notice.isEmpty()) {
        QCOMPARE(seam.m_Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seam.m_Default, QMessageBox::Ok);
    }
}

void tst_qwStatusBar::gateCountsClicksBetweenTwoTicks_data()
{
    // c: a click on the version field; T: a tick of its reset timer.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("asked");
    QTest::newRow("five") << "ccccc" << 1;
    QTest::newRow("four") << "cccc" << 0;
    // The tick clears the count, so the last click counts as the first of a new series, not as the
    // fifth.
    QTest::newRow("four, tick, one") << "ccccTc" << 0;
    QTest::newRow("two, tick, three") << "ccTccc" << 0;
    QTest::newRow("two, tick, five") << "ccTccccc" << 1;
    // Asking does not clear the count: clicks 5, 6 and 7 each open the dialog, which makes 3.
    QTest::newRow("seven: the fifth and each further") << "ccccccc" << 3;
}

void tst_qwStatusBar::gateCountsClicksBetweenTwoTicks()
{
    QFETCH(QString, steps);
    QFETCH(int, asked);
    qwStatusBar bar;
    // Cancelling leaves the bar as it was, so further clicks in the same row can ask again.
    tAnswer answer(std::nullopt);
    xqLabel* version = bar.field(qwStatusBar::Version);
    for (const QChar step : steps) {
        // The tick is called by hand. The event loop does not run here, so the result does not
        // depend on how fast the machine is.
        if (step == QLatin1Char('c'))
            click(version, 1);
        else
            version->onOneSecondTimer();
    }
    QCOMPARE(answer.m_Asked, asked);
}

void tst_qwStatusBar::progress_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    // Wraps the numbers as a QList<int> in a QVariant. The three values are minimum, maximum and
    // value.
    const auto list = [](QList<int> l) { return QVariant::fromValue(l); };
    // From a bar showing {0, 10, 5}.
    QTest::newRow("busy") << list({0, 0, 0}) << true << 0 << 0;
    QTest::newRow("half") << list({0, 100, 50}) << true << 100 << 50;
    // Hiding leaves the range and value alone: they stay at 10 and 5 from the message before.
    QTest::newRow("hidden") << list({-1, 0, 0}) << false << 10 << 5;
    // The sign of the first value is looked at before the length, so one negative number is enough
    // to hide the bar.
    QTest::newRow("negative alone still hides") << list({-1}) << false << 10 << 5;
    QTest::newRow("two values ignored") << list({0, 100}) << true << 10 << 5;
    QTest::newRow("empty ignored") << list({}) << true << 10 << 5;
    QTest::newRow("text ignored") << QVariant(QStringLiteral("0,0,0")) << true << 10 << 5;
    // A QVariantList is taken as well as a QList<int>, while the text of the row above is not
    // parsed.
    QTest::newRow("variant list") << QVariant(QVariantList{0, 40, 30}) << true << 40 << 30;
}

void tst_qwStatusBar::progress()
{
    QFETCH(QVariant, payload);
    QFETCH(bool, visible);
    QFETCH(int, maximum);
    QFETCH(int, value);
    qwStatusBar bar;
    // isVisibleTo asks whether the child would show if the bar did. isVisible would be false
    // throughout, as the bar itself is never shown here.
    QVERIFY(!bar.progressBar()->isVisibleTo(&bar));
    bar.handleMsg(xMsg::Update_ProgressBar, QVariant::fromValue(QList<int>{0, 10, 5}));
    QVERIFY(bar.progressBar()->isVisibleTo(&bar));

    bar.handleMsg(xMsg::Update_ProgressBar, payload);
    QCOMPARE(bar.progressBar()->isVisibleTo(&bar), visible);
    QCOMPARE(bar.progressBar()->maximum(), maximum);
    QCOMPARE(bar.progressBar()->value(), value);
}

void tst_qwStatusBar::progressShownFromTheStartInEngineeringMode()
{
    // No message is sent in this test, so the visibility must come from the app type found while
    // the bar is built.
    tConfigure(C::AppType_ZarnDataLogger, C::Brand_Default);
    qwStatusBar bar;
    QVERIFY(bar.progressBar()->isVisibleTo(&bar));
    QVERIFY(bar.isHidden()); // only the status bar it fills is shown
}

void tst_qwStatusBar::connectionStateColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    // "Connected" has three leading spaces, 3 + 9 = 12 characters, to match the 12 of
    // "Disconnected".
    QTest::newRow("light, connected") << int(xqStyleSheet::xTheme_Light) << true << "   Connected" << "#ff000000";
    QTest::newRow("light, disconnected") << int(xqStyleSheet::xTheme_Light) << false << "Disconnected"
                                         << "#ff000000";
    QTest::newRow("dark, connected") << int(xqStyleSheet::xTheme_Dark) << true << "   Connected" << "#ff00ff00";
    QTest::newRow("dark, disconnected") << int(xqStyleSheet::xTheme_Dark) << false << "Disconnected" << "#ffffff00";
}

void tst_qwStatusBar::connectionStateColours()
{
    QFETCH(int, theme);
    QFETCH(bool, connected);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    // Starts in the opposite theme, so the expected colour cannot be left over from the state
    // message; it has to come from the style sheet message below.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark == theme ? xqStyleSheet::xTheme_Light : xqStyleSheet::xTheme_Dark);
    qwStatusBar bar;
    bar.handleMsg(connected ? xMsg::Session_Connected : xMsg::Session_Disconnected, QVariant());
    // A theme change recolours the state at once.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    bar.handleMsg(xMsg::Update_StyleSheet, QVariant());

    const xqLabel* state = bar.field(qwStatusBar::State);
    QCOMPARE(state->text(), text);
    QCOMPARE(state->text().size(), 12);
    // The colour is added after the common field style, which must survive the recolouring.
    QVERIFY2(state->styleSheet().startsWith(bar.fieldStyle()), qPrintable(state->styleSheet()));
    QVERIFY2(state->styleSheet().contains(colour, Qt::CaseInsensitive), qPrintable(state->styleSheet()));
    QCOMPARE(bar.field(qwStatusBar::Icon)->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
}

namespace {

// The store's position as a receiver's RMC sentence sets it, with no time or
// date: latitude and longitude in 1/10000 minute, north and east positive.
void receivePosition(int lat, int lon)
{
    // One degree is 60 * 10000 = 600000 units. For 13505000 that gives 22 degrees and a rest of
    // 305000, so 30.5000 minutes and the field "2230.5000". Minutes are padded to 7 characters, so
    // 5.25 becomes "05.2500". The sign is dropped here and carried by the hemisphere letter.
    const auto field = [](int value, int degreeDigits) {
        const int a = std::abs(value);
        return QString("%1%2")
            .arg(a / 600000, degreeDigits, 10, QChar('0'))
            .arg(a % 600000 / 10000.0, 7, 'f', 4, QChar('0'));
    };
    const QStringList rmc{
        "$GPRMC", "", "A", field(lat, 2), lat < 0 ? "S" : "N", field(lon, 3), lon < 0 ? "W" : "E", "", "", "", "", ""};
    std::vector<std::string> fields;
    for (const QString& f : rmc)
        fields.push_back(f.toStdString());
    // The store is static and keeps this position after the test, so a test that reads it sets its
    // own first.
    xData_GNSS::updateByRMC(fields);
    // A failed QCOMPARE returns from this helper only; the calling test is marked as failed but
    // runs on.
    QCOMPARE(xData_GNSS::latitude(), lat);
    QCOMPARE(xData_GNSS::longitude(), lon);
}

} // namespace

void tst_qwStatusBar::positionStylesCycle()
{
    const int lat = 13505000;  // 22 degrees 30.5 minutes N
    const int lon = -72152500; // 120 degrees 15.25 minutes W
    qwStatusBar bar;
    // Without an announced app type the bar leaves the GNSS fields empty, so this must come before
    // the data message.
    bar.handleMsg(xMsg::Update_AppType, 1);
    receivePosition(lat, lon);
    xqLabel* position = bar.field(qwStatusBar::Position);
    // Uses the same formatter as the bar, so this checks the chosen style and the joining by one
    // space, not the formatting itself. 'E' is passed for a western longitude too; the negative
    // value turns it into W, as checked below.
    const auto expected = [&](int style) {
        return qNmea0183Module::formatPos(lat, style, 'N') + QLatin1Char(' ') + qNmea0183Module::formatPos(lon, style, 'E');
    };
    bar.handleMsg(xMsg::Update_GnssData, QVariant());
    QCOMPARE(position->text(), expected(2));
    QVERIFY(position->text().contains(QLatin1String(" W")));
    // The bar starts with style 2, and clicks lead to 3, then round to 1 and back to 2. The text
    // follows at once, with no new data message.
    for (const int style : {3, 1, 2}) {
        click(position, 1);
        QCOMPARE(bar.positionStyle(), style);
        QCOMPARE(position->text(), expected(style));
    }
    QVERIFY(bar.field(qwStatusBar::Utc)->text().startsWith(QLatin1String("UTC ")));

    // Dark theme: green with a 3D fix, cyan otherwise; a repeated mode changes nothing.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    bar.handleMsg(xMsg::Update_GnssFixMode, 3);
    QVERIFY(position->styleSheet().contains(QLatin1String("#ff00ff00"), Qt::CaseInsensitive));
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    // The theme was changed without telling the bar. If a repeated mode restyled the field, the
    // green would give way to the light theme's colour here.
    bar.handleMsg(xMsg::Update_GnssFixMode, 3);
    QVERIFY(position->styleSheet().contains(QLatin1String("#ff00ff00"), Qt::CaseInsensitive));
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    bar.handleMsg(xMsg::Update_GnssFixMode, 2);
    QVERIFY(position->styleSheet().contains(QLatin1String("#ff00ffff"), Qt::CaseInsensitive));
    // A theme change recolours a shown position at once: cyan is not read on the light ground.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    bar.handleMsg(xMsg::Update_StyleSheet, QVariant());
    QVERIFY2(position->styleSheet().contains(QLatin1String("#ff000000"), Qt::CaseInsensitive),
             qPrintable(position->styleSheet()));
}

void tst_qwStatusBar::gnssFieldsOnlyInTheirAppTypes_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("shown");
    // Only types 1, 2, 3 and 7 show position and UTC; the others up to the last type must leave
    // both empty.
    for (int type = 0; type <= C::AppType_ZarnDataLogger; ++type)
        QTest::addRow("type %d", type) << type << (type == 1 || type == 2 || type == 3 || type == 7);
}

void tst_qwStatusBar::gnssFieldsOnlyInTheirAppTypes()
{
    QFETCH(int, appType);
    QFETCH(bool, shown);
    tConfigure(appType, C::Brand_Default);
    qwStatusBar bar;
    // The store is filled first, so an empty field below is due to the missing announcement and
    // not to missing data.
    receivePosition(13505000, 72152500);
    // Nothing before the app type is announced.
    bar.handleMsg(xMsg::Update_GnssData, QVariant());
    QVERIFY(bar.field(qwStatusBar::Position)->text().isEmpty());

    bar.handleMsg(xMsg::Update_AppType, appType);
    bar.handleMsg(xMsg::Update_GnssData, QVariant());
    QCOMPARE(!bar.field(qwStatusBar::Position)->text().isEmpty(), shown);
    // The sentence carried no time or date, so a shown UTC field has dashes in place of both.
    QCOMPARE(bar.field(qwStatusBar::Utc)->text(),
             shown ? QStringLiteral("UTC ----/--/-- --:--:--") : QString());
    // A click changes the style, never an empty field.
    click(bar.field(qwStatusBar::Position), 1);
    // The style moves from 2 to 3 even where the position is not shown, but the click must not
    // write text into that empty field.
    QCOMPARE(bar.positionStyle(), 3);
    QCOMPARE(!bar.field(qwStatusBar::Position)->text().isEmpty(), shown);
}

void tst_qwStatusBar::clockShowsTheLocalTime()
{
    qwStatusBar bar;
    bar.updateText(qwStatusBar::Name, QStringLiteral("SerialPort::ttyS0::115200"));
    bar.updateUtiliyVersion(QStringLiteral("1.2.3"));
    QCOMPARE(bar.field(qwStatusBar::Name)->text(), QStringLiteral("SerialPort::ttyS0::115200"));
    QCOMPARE(bar.field(qwStatusBar::Version)->text(), QStringLiteral("Utility: 1.2.3"));
    // The clock is filled from the event loop, which this wait runs.
    QTRY_VERIFY(!bar.field(qwStatusBar::Clock)->text().isEmpty());
    const QString shown = bar.field(qwStatusBar::Clock)->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(shown).hasMatch(), qPrintable(shown));
    const QTime time = QTime::fromString(shown, QStringLiteral("hh:mm:ss"));
    // Allows two seconds either way, also across midnight: from 23:59:59 to 00:00:00 secsTo gives
    // -86399, whose absolute value passes the second test.
    QVERIFY(qAbs(time.secsTo(QTime::currentTime())) <= 2 || qAbs(time.secsTo(QTime::currentTime())) >= 86398);
    // It follows the seconds.
    QTRY_VERIFY_WITH_TIMEOUT(bar.field(qwStatusBar::Clock)->text() != shown, 5000);
}

// A passing notice goes after its time; a kept one (a lost link) stays,
// replaces a passing one, is not covered by one unless it says a tool was
// stopped, and goes when the link is back or the user clicks it. A notice
// takes the room of the fields beside it, the version's too, and gives it
// back when it goes.
void tst_qwStatusBar::keptNoticeStaysUntilReconnectOrClick()
{
    qwStatusBar bar;
    // Shortens the bar's own timer so that the first notice expires quickly; showNotice must not
    // set the interval back.
    bar.noticeTimer()->setInterval(10);
    const xqLabel* notice = bar.notice();
    const auto besideShown = [&bar] {
        return !bar.field(qwStatusBar::Name)->isHidden() && !bar.field(qwStatusBar::Clock)->isHidden()
               && !bar.field(qwStatusBar::Version)->isHidden();
    };
    // Not the plain opposite of besideShown: with only some of the three fields hidden, both are
    // false and the test fails.
    const auto besideHidden = [&bar] {
        return bar.field(qwStatusBar::Name)->isHidden() && bar.field(qwStatusBar::Clock)->isHidden()
               && bar.field(qwStatusBar::Version)->isHidden();
    };

    bar.showNotice(QStringLiteral("Not connected: nothing was sent"));
    QVERIFY(!notice->isHidden());
    QVERIFY(besideHidden());
    QTRY_VERIFY(notice->isHidden());
    QVERIFY(besideShown());

    // Back to the full time, so that no notice expires in the middle of the checks below.
    bar.noticeTimer()->setInterval(qwStatusBar::NoticeMs);
    // A line that found no link says less than a tool the program stopped,
    // with no kept notice beneath as with one: the stop stays for its time.
    bar.showNotice(QStringLiteral("Play Log stopped"), qwStatusBar::Stopped);
    bar.showNotice(QStringLiteral("Not connected: nothing was sent"));
    QCOMPARE(notice->text(), QStringLiteral("Play Log stopped"));
    // With no separate tip given, the tool tip repeats the text.
    QCOMPARE(notice->toolTip(), QStringLiteral("Play Log stopped"));

    bar.showNotice(QStringLiteral("Not connected: nothing was sent"));
    // A kept notice replaces even a stop that is still within its time, and ends the timer that
    // was running for it.
    bar.showNotice(QStringLiteral("The connection to the device was lost"), qwStatusBar::Kept);
    QCOMPARE(notice->text(), QStringLiteral("The connection to the device was lost"));
    QVERIFY(!bar.noticeTimer()->isActive()); // nothing will take it away
    QCOMPARE(notice->toolTip(), QStringLiteral("The connection to the device was lost\n") + xqLanguist::tr("Click to dismiss"));
    bar.showNotice(QStringLiteral("Not connected: nothing was sent"));
    QCOMPARE(notice->text(), QStringLiteral("The connection to the device was lost"));
    QVERIFY(!notice->isHidden());
    QVERIFY(besideHidden());
    QVERIFY(!bar.noticeTimer()->isActive());

    // That a tool the user started was stopped is seen over it, whole, for
    // its time; a click on it leaves the kept one, which comes back after.
    bar.showNotice(QStringLiteral("Play Log stopped"), qwStatusBar::Stopped,
                   QStringLiteral("Play Log stopped sending"));
    QCOMPARE(notice->text(), QStringLiteral("Play Log stopped"));
    QCOMPARE(notice->toolTip(), QStringLiteral("Play Log stopped sending"));
    QVERIFY(besideHidden());
    // The click lands while the stop covers the kept notice. It must dismiss neither, which the
    // text below and the return of the kept one show. notice() gives a const pointer, hence the
    // cast.
    QTest::mouseClick(const_cast<xqLabel*>(notice), Qt::LeftButton);
    bar.showNotice(QStringLiteral("Not connected: nothing was sent"));
    QCOMPARE(notice->text(), QStringLiteral("Play Log stopped"));
    // Setting the interval of a running QTimer starts it again with the new one, so the stop now
    // ends after 10 ms instead of its full time.
    bar.noticeTimer()->setInterval(10);
    QTRY_COMPARE(notice->text(), QStringLiteral("The connection to the device was lost"));
    QVERIFY(!notice->isHidden());
    QVERIFY(besideHidden());
    QCOMPARE(notice->toolTip(),
             QStringLiteral("The connection to the device was lost\n") + xqLanguist::tr("Click to dismiss"));

    bar.handleMsg(xMsg::Session_Connected, QVariant());
    QVERIFY(notice->isHidden());
    // The text must be forgotten and not just hidden, or it would come back when a later stop
    // notice expires.
    QCOMPARE(bar.keptNotice(), QString());

    bar.showNotice(QStringLiteral("The connection to the device was lost"), qwStatusBar::Kept);
    bar.handleMsg(xMsg::Session_Disconnected, QVariant()); // "Disconnected" does not replace it
    QVERIFY(!notice->isHidden());
    // With nothing covering it, the same click now dismisses the kept notice for good and gives
    // the fields beside it their room back.
    QTest::mouseClick(const_cast<xqLabel*>(notice), Qt::LeftButton);
    QVERIFY(notice->isHidden());
    QVERIFY(besideShown());
    QCOMPARE(bar.keptNotice(), QString());
}

// Creates the QApplication that the widgets need. The .moc include has to follow because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_qwStatusBar)
#include "tst_qwStatusBar.moc"
