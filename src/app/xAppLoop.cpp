/*
 * Sets up the process and then runs main windows one at a time, each destroyed before the next is
 * made. prepare() has to come before the application object, since it sets an attribute Qt needs
 * by then; run() needs that object to exist. The loop hands nothing from window to window itself:
 * an exit code may change the static configuration, and the next factory call follows.
 */
#include "app/xAppLoop.h"

#include "app/qManufacture.h"
#include "core/myMessageOutput.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "core/xqSettings.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <memory>

void xAppLoop::prepare(int argc, char** argv)
{
    // Installed before the arguments are parsed, so that Qt messages logged by the parsing already
    // reach this handler.
    qInstallMessageHandler(myMessageOutput);
    std::vector<std::string> args;
    args.reserve(std::size_t(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i]);
    applyArguments(args);
    myMessageOutput_init();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void xAppLoop::applyArguments(const std::vector<std::string>& args)
{
    // The defaults go in before parserArg(), so a value set by an argument replaces its default.
    xZarnAppConfig::proccessBrand("none");
    xZarnAppConfig::checkProcessName("none");
    xZarnAppConfig::proccessThemeArg(std::string(xZarnAppConfig::THEME_ARG_LIGHT));
    xZarnAppConfig::parserArg(args);
}

QFont xAppLoop::applicationFont()
{
    QFont font(xqStyleSheet::fontFamily(0));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(xqStyleSheet::getFontSize());
    return font;
}

int xAppLoop::run(const WindowFactory& makeWindow)
{
    try {
        for (;;) {
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(qManufacture::getBrandIcon())));
            QCoreApplication::processEvents();
            std::unique_ptr<QWidget> window(makeWindow());
            // A factory that returns null leaves the code at Exit_Quit, so the loop saves and
            // ends.
            int code = Exit_Quit;
            if (window) {
                runOne(window.get());
                code = QCoreApplication::exec();
                // Cuts the window's outgoing connections, so an exited() emitted while it is being
                // destroyed can't reach quit().
                window->disconnect();
            }
            // Destroyed here and not at the end of the pass, so that its save comes before the
            // problem is read and before the final save below.
            window.reset(); // its settings store writes the file as it goes
            tellSaveProblem();
            if (code == Exit_Restart)
                continue;
            if (code == Exit_Engineering) {
                xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
                xZarnAppConfig::setTheme(xZarnAppConfig::Theme_Dark);
                xZarnAppConfig::setBrand(xZarnAppConfig::Brand_Zarn);
                continue;
            }
            if (!xqSettings::saveToFile())
                tellSaveProblem();
            return 0;
        }
    } catch (...) {
        // Whatever a window left half done is not written over the settings.
        return 0;
    }
}

void xAppLoop::tellSaveProblem()
{
    const QString problem = xqSettings::saveProblem();
    if (problem.isEmpty())
        return;
    xqMessageBox::popUpMsgBox(
        xqLanguist::tr("The settings could not be saved; the settings file keeps what it held before.")
            + QStringLiteral("\n\n") + problem,
        QStringLiteral(" "), QMessageBox::Warning);
}

void xAppLoop::runOne(QWidget* window)
{
    // Setting the flags re-parents the window, which styles every widget in it
    // again: a window that already has a plain window's flags keeps them.
    if (window->windowFlags() != QWidget(nullptr, Qt::Window).windowFlags())
        window->setWindowFlags(Qt::Window);
    window->setFont(QApplication::font());
    // Looked up at run time because a plain QWidget has no such signal; quit() ends exec() with 0,
    // which is Exit_Quit.
    if (window->metaObject()->indexOfSignal("exited()") >= 0)
        QObject::connect(window, SIGNAL(exited()), qApp, SLOT(quit()));
    window->show();
    window->update();
    window->adjustSize();
    window->update();
    window->adjustSize();
}
