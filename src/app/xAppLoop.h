#pragma once
// The program's outermost control: the preparation of the process before the
// application object exists, and the loop that runs one main window after
// another. The exit code a window ends its event loop with decides what
// follows: 1 builds a new window with the same configuration, 2 builds one in
// engineering mode (datalogger, dark theme, brand 0), anything else writes
// the settings store back and ends the program. A settings file that could
// not be written (the window's store writes it as the window goes, the loop
// once more at the end) is told to the user in a warning box.
//
// The window is whatever the factory builds; its signal exited(), when it has
// one, ends the event loop with code 0.

#include <QFont>

#include <functional>
#include <string>
#include <vector>

class QWidget;

class xAppLoop
{
public:
    xAppLoop() = delete;

    // Exit codes of a window's event loop.
    static constexpr int Exit_Quit = 0;
    static constexpr int Exit_Restart = 1;
    static constexpr int Exit_Engineering = 2;

    // Everything before the application object, in order: the log handler,
    // the configuration from the defaults and the arguments (the program
    // path first), the log switched on, high-DPI scaling.
    static void prepare(int argc, char** argv);
    // The defaults ("none" brand and app type, light theme), then the
    // program path and the options.
    static void applyArguments(const std::vector<std::string>& args);
    // Arial, style hint Monospace, the style service's size.
    static QFont applicationFont();

    using WindowFactory = std::function<QWidget*()>;
    // Runs windows until one ends with a code other than 1 or 2; returns the
    // program's status, 0.
    static int run(const WindowFactory& makeWindow);
    // What the loop does with each new window before its event loop runs:
    // the application font, shown at its own size (the look tests start a
    // window the same way).
    static void runOne(QWidget* window);
    // When the last save of the settings store could not write its file
    // (a full disk), a warning box says so and why.
    static void tellSaveProblem();
};
