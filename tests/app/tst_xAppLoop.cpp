#include "app/MainWindow.h"
#include "app/xAppLoop.h"
#include "app/qwStatusBar.h"
#include "app/xPageRegistry.h"
#include "core/qDataRouter.h"
#include "pages/traffic/qAisObjectData.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xqSettings.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "../pages/traffic/tstLogDir.h"
#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"

#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <stdexcept>

namespace {
using C = xZarnAppConfig;

// Stands for "the window's exited() signal" among the exit codes of a row.
constexpr int kExited = -1000;

// A restart row's first window gives up after this long and ends the loop
// with kGaveUp, so a hang fails by name. Only a hang reaches it: building a
// sanitized window and connecting it on a loaded machine took over 20 s, and
// a give-up that ended the loop like a restart made a slow run fail as a
// wrong one.
constexpr int kGiveUpMs = 240000;
constexpr int kGaveUp = 97;

// A window that ends its event loop once it is shown: with an exit code, or
// through its exited() signal.
class tLoopWindow : public QWidget
{
    Q_OBJECT
public:
    explicit tLoopWindow(int code)
    {
        QTimer::singleShot(0, this, [this, code] {
            if (code == kExited)
                emit exited();
            else
                QCoreApplication::exit(code);
        });
    }

signals:
    void exited();
};

QString configLine()
{
    return QStringLiteral("%1/%2/%3").arg(C::getAppType()).arg(C::getBrand()).arg(C::getTheme());
}

// A page that keeps its text in the settings store only when it is destroyed.
class tSavingPage : public tStubPage
{
public:
    static constexpr const char* Key = "tSavingPage";
    tSavingPage(int id, QWidget* parent) : tStubPage(id, parent)
    {
        m_Text = xqSettings::settingJson().value(QLatin1String(Key)).toString();
    }
    ~tSavingPage() override { xqSettings::setEntry(QLatin1String(Key), m_Text); }
    QString m_Text;
};

bool settingsWritten(const QString& marker)
{
    QFile file(QStringLiteral("settings.json"));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(marker.toUtf8());
}
} // namespace

class tst_xAppLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void exitCodes_data();
    void exitCodes();
    void aFailingPassEndsWithoutWriting();
    void settingsTheDiskCannotTakeAreToldAndTheFileKept();
    void restartLeavesNoLinkBehind();
    void restartKeepsWhatPagesSaveAsTheyGo();
    void gateRestartsIntoEngineeringMode();
    void programStartsInEachPersonality_data();
    void programStartsInEachPersonality();

private:
    QTemporaryDir m_Dir;
};

void tst_xAppLoop::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_xAppLoop::init()
{
    QFile::remove(QStringLiteral("settings.json"));
}

void tst_xAppLoop::exitCodes_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("builds");

    QTest::newRow("0-ends") << 1 << 3 << QList<int>{0} << QStringList{"1/3/1"};
    QTest::newRow("exited-signal-ends") << 1 << 3 << QList<int>{kExited} << QStringList{"1/3/1"};
    QTest::newRow("other-code-ends") << 2 << 3 << QList<int>{7} << QStringList{"2/3/1"};
    QTest::newRow("negative-code-ends") << 2 << 3 << QList<int>{-2} << QStringList{"2/3/1"};
    QTest::newRow("1-same-configuration") << 3 << 1 << QList<int>{1, 1, 0}
                                          << QStringList{"3/1/1", "3/1/1", "3/1/1"};
    for (int brand : {0, 1, 2, 3})
        QTest::addRow("2-engineering-from-brand-%d", brand)
            << 3 << brand << QList<int>{2, 0} << QStringList{QStringLiteral("3/%1/1").arg(brand), "7/0/2"};
    QTest::newRow("2-then-1-stays-engineering") << 4 << 2 << QList<int>{2, 1, kExited}
                                                << QStringList{"4/2/1", "7/0/2", "7/0/2"};
}

void tst_xAppLoop::exitCodes()
{
    QFETCH(int, appType);
    QFETCH(int, brand);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, builds);

    tConfigure(appType, brand);
    const QString marker = QString::fromLatin1(QTest::currentDataTag());
    xqSettings::setEntry(QStringLiteral("tst_xAppLoop"), marker);
    QStringList seen;
    const int status = xAppLoop::run([&]() -> QWidget* {
        seen << configLine();
        return new tLoopWindow(codes.value(seen.size() - 1, 0));
    });
    QCOMPARE(status, 0);
    QCOMPARE(seen, builds);
    QVERIFY(settingsWritten(marker));
}

void tst_xAppLoop::aFailingPassEndsWithoutWriting()
{
    tConfigure(C::AppType_Default, C::Brand_Default);
    xqSettings::setEntry(QStringLiteral("tst_xAppLoop"), QStringLiteral("failing"));
    int built = 0;
    const int status = xAppLoop::run([&]() -> QWidget* {
        if (++built == 2)
            throw std::runtime_error("no window");
        return new tLoopWindow(1);
    });
    QCOMPARE(status, 0);
    QCOMPARE(built, 2);
    QVERIFY(!QFile::exists(QStringLiteral("settings.json")));
}

// The disk fills while the settings are written at the end: the file keeps
// what it held, and the user is told that the settings were not saved, and
// why.
void tst_xAppLoop::settingsTheDiskCannotTakeAreToldAndTheFileKept()
{
    tConfigure(C::AppType_Default, C::Brand_Default);
    const QByteArray old = "{\n    \"a\": {\n        \"b\": 1\n    }\n}\n";
    QVERIFY(tstLogDir::write(QStringLiteral("settings.json"), old));
    xqSettings::readFromFile();
    xqSettings::setEntry(QStringLiteral("tst_xAppLoop"), QString(40 * 1024, QLatin1Char('x')));
    QStringList told;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        told << box.text();
        return int(QMessageBox::Ok);
    });
    int status = -1;
    {
        tstFileSizeLimit full(16 * 1024);
        status = xAppLoop::run([] { return new tLoopWindow(0); });
    }
    xqMessageBox::setAnswerer({});
    QCOMPARE(status, 0);
    QCOMPARE(tstLogDir::read(QStringLiteral("settings.json")), old);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("could not be saved"))
                 && told.first().contains(QStringLiteral("settings.json")),
             qPrintable(told.first()));
}

// The first window connects to the device and asks for a restart while the
// link is up; the second is built only after the first window's link and
// engine threads are gone.
void tst_xAppLoop::restartLeavesNoLinkBehind()
{
    tConfigure(C::AppType_Configuration, C::Brand_Default);
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(xSimDevice::LinkTcp), qPrintable(device.errorString()));
    tSeam seam;

    QList<QPointer<QThread>> threads;
    QStringList journal;
    int built = 0;
    const int status = xAppLoop::run([&]() -> QWidget* {
        auto* window = new MainWindow(Qt::Window, nullptr);
        window->setMsgBoxSeam(&seam);
        if (++built == 1) {
            window->agent()->setIntervals(xWholeRoad::FastIntervals);
            tConnectBar(*window->sessionConnection(), device, xSimDevice::LinkTcp);
            auto* poll = new QTimer(window);
            QObject::connect(poll, &QTimer::timeout, window, [&, window, poll] {
                if (!device.isHostConnected() || !C::isSessionConnected())
                    return;
                poll->stop();
                threads = {window->sessionEngine()->thread(), window->parserStage()->thread(),
                           window->dataRouter()->thread(), window->aisObjectData()->thread()};
                journal << QStringLiteral("connected");
                emit window->signal_Msg(xMsg::Action_Reboot, 1);
            });
            poll->start(20);
            QTimer::singleShot(kGiveUpMs, window, [] { QCoreApplication::exit(kGaveUp); });
        } else {
            int alive = 0;
            for (const QPointer<QThread>& t : threads)
                alive += t ? 1 : 0;
            journal << QStringLiteral("threads alive %1, session %2").arg(alive).arg(C::isSessionConnected());
            QTimer::singleShot(0, window, [] { QCoreApplication::exit(0); });
        }
        return window;
    });
    QCOMPARE(status, 0);
    QCOMPARE(journal, (QStringList{"connected", "threads alive 0, session 0"}));
    QCOMPARE(threads.size(), 4);
    QTRY_VERIFY(!device.isHostConnected());
}

// Each window changes the text of a page that saves only in its destructor
// and asks for an in-place restart: the next window shows the change.
void tst_xAppLoop::restartKeepsWhatPagesSaveAsTheyGo()
{
    tConfigure(C::AppType_Configuration, C::Brand_Default);
    xqSettings::setSettingJson(QJsonObject());
    tStubPages stubs;
    const int id = xPageRegistry::pageIds(C::AppType_Configuration).front();
    const xPageRegistry::Override saving(id, [id](QWidget* parent) -> QWidget* { return new tSavingPage(id, parent); });
    tSeam seam;
    QStringList seen;
    const int status = xAppLoop::run([&]() -> QWidget* {
        auto* window = new MainWindow(Qt::Window, nullptr);
        window->setMsgBoxSeam(&seam);
        auto* page = dynamic_cast<tSavingPage*>(window->page(id));
        seen << (page ? page->m_Text : QStringLiteral("no page"));
        if (page)
            page->m_Text = QStringLiteral("edit %1").arg(seen.size());
        const int code = seen.size() < 3 ? xAppLoop::Exit_Restart : xAppLoop::Exit_Quit;
        QTimer::singleShot(0, window, [code] { QCoreApplication::exit(code); });
        return window;
    });
    QCOMPARE(status, 0);
    QCOMPARE(seen, (QStringList{"", "edit 1", "edit 2"}));
    QVERIFY(settingsWritten(QStringLiteral("edit 3")));
}

// The user connects, clicks the version field of the status bar five times and
// types the pass phrase among other text: the link closes and the next window
// is the engineering one (app type 7, dark theme, brand 0).
void tst_xAppLoop::gateRestartsIntoEngineeringMode()
{
    tConfigure(C::AppType_Configuration, C::Brand_Sorvan);
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(xSimDevice::LinkTcp), qPrintable(device.errorString()));
    tSeam seam;
    int asked = 0;
    xqInputDialog::setAnswerer([&asked](xqInputDialog&) {
        ++asked;
        return std::optional<QString>(QStringLiteral("open Zarn&51946083 please"));
    });

    QStringList journal;
    std::unique_ptr<tBusLog> firstBus;
    int built = 0;
    // The gate lives in the status bar and the restart loop: both windows'
    // pages and tools are stubs. A real engineering window, every tool
    // built, cost ten times the rest of this check; the program starting in
    // each personality builds one, and restartLeavesNoLinkBehind restarts
    // real pages under a live read.
    tStubPages stubs;
    tStubTools tools;
    const int status = xAppLoop::run([&]() -> QWidget* {
        auto* window = new MainWindow(Qt::Window, nullptr);
        window->setMsgBoxSeam(&seam);
        if (++built == 1) {
            firstBus = std::make_unique<tBusLog>(*window);
            window->agent()->setIntervals(xWholeRoad::FastIntervals);
            tConnectBar(*window->sessionConnection(), device, xSimDevice::LinkTcp);
            auto* poll = new QTimer(window);
            QObject::connect(poll, &QTimer::timeout, window, [&, window, poll] {
                const qwStatusBar* status = window->statusBarComponent();
                if (!device.isHostConnected() || status->field(qwStatusBar::State)->text() != "   Connected")
                    return;
                poll->stop();
                journal << QStringLiteral("connected");
                for (int i = 0; i < 5; ++i)
                    QTest::mouseClick(status->field(qwStatusBar::Version), Qt::LeftButton);
            });
            poll->start(20);
            QTimer::singleShot(kGiveUpMs, window, [] { QCoreApplication::exit(kGaveUp); });
        } else {
            journal << QStringLiteral("type %1, theme %2, brand %3, session %4")
                           .arg(C::getAppType())
                           .arg(C::getTheme())
                           .arg(C::getBrand())
                           .arg(C::isSessionConnected());
            QTimer::singleShot(0, window, [] { QCoreApplication::exit(0); });
        }
        return window;
    });
    xqInputDialog::setAnswerer({});
    QCOMPARE(status, 0);
    QCOMPARE(asked, 1);
    QCOMPARE(journal, (QStringList{"connected", "type 7, theme 2, brand 0, session 0"}));
    const QList<QVariant> reboots = firstBus->payloads(xMsg::Action_Reboot);
    QCOMPARE(reboots.size(), 1);
    QCOMPARE(reboots.first().toInt(), 2);
    QCOMPARE(firstBus->count(xMsg::Session_Diconnect_Manually), 1);
    QTRY_VERIFY(!device.isHostConnected());
}

void tst_xAppLoop::programStartsInEachPersonality_data()
{
    QTest::addColumn<QString>("mode");
    for (int appType = 0; appType <= C::AppType_ZarnDataLogger; ++appType)
        QTest::newRow(C::mapAppType[std::size_t(appType)].word.data())
            << QString::fromLatin1(C::mapAppType[std::size_t(appType)].word.data());
}

void tst_xAppLoop::programStartsInEachPersonality()
{
    QFETCH(QString, mode);
    const int appType = C::getAppType(mode.toStdString());
    const int pages = int(xPageRegistry::pageIds(appType).size());

    QTemporaryDir runDir;
    QProcess program;
    program.setWorkingDirectory(runDir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZARN_APP_PROGRAM), {QStringLiteral("--mode"), mode});
    QVERIFY(program.waitForStarted());

    // The construction lines on standard error end with one "addPage end" per page id.
    QByteArray log;
    const auto built = [&] {
        log += program.readAllStandardError();
        return log.contains("setupPages") && log.count("addPage end") == pages;
    };
    // Building every page of a sanitized program on a loaded machine can
    // take over a minute; the failure shows the log's end, where it stopped.
    QVERIFY2(QTest::qWaitFor(built, 240000), log.right(800).constData());
    QVERIFY(log.contains("MainWindow"));
    QVERIFY(log.contains("setupMenu"));
    // The window is up and stays up.
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(tst_xAppLoop)
#include "tst_xAppLoop.moc"
