#pragma once
// The program's own version (the class name is spelled so by the callers).

#include <string>

class xData_AppVerison
{
public:
    static constexpr int major() { return 3; }
    static constexpr int minor() { return 74; }
    static constexpr int revision() { return 260121; }
    // The Qt release the program is built and shipped with; a constant so the
    // model layer stays free of Qt.
    static constexpr const char* frameworkVersion() { return "5.15.2"; }

    // "3.74(260121-5.15.2)"
    static std::string getAppVersion();
};
