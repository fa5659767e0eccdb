#pragma once
// The application style sheet: the rules every styled class generates, joined
// in one fixed order. A later rule of equal specificity wins, so the order is
// part of the look. The main window applies the result to itself while a
// theme of its own is in use (xqStyleSheet::useCustomizeStyle) and builds it
// again on every theme or font change.
//
// rows() lists every class of the sheet in that order, each with its
// generator; a class not built yet has none and adds nothing. A class that is
// built fills its own row.
//
// GUI thread only.

#include "core/ui/xqStyleSheet.h"

#include <QString>

#include <vector>

class xqAppStyleSheet
{
public:
    xqAppStyleSheet() = delete;

    using Generator = QString (*)();
    struct Row
    {
        const char* className;
        Generator generator; // null until the class exists
    };
    static const std::vector<Row>& rows();

    // The sheet in the current theme and font size.
    static QString generate();
    // The sheet for a theme and a font size (both restored after).
    static QString generate(xqStyleSheet::xTheme theme, int fontSize);
};
