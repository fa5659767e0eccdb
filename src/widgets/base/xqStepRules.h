#pragma once
// Style rules that several input classes share, each for the Qt class it is
// given: the step buttons and arrows of spin boxes and time edits (the combo
// box's drop-down arrow too), and the "xStatus" hover border.
//
// GUI thread only (the colours are the current theme's).

#include <QString>

class xqStepRules
{
public:
    xqStepRules() = delete;

    // "<class>::up-button" (right top) or "::down-button" (right bottom):
    // transparent, borderless, the outer corner rounded.
    static QString button(const QString& qtClass, bool up);
    // Both buttons under the pointer: a light fixed grey, in either theme.
    static QString buttonHover(const QString& qtClass);
    // The triangle image of the up or down arrow.
    static QString arrow(const QString& qtClass, bool up);
    // `<class>[xStatus="hover"]`: the hover border colour.
    static QString hoverStatus(const QString& qtClass);
};
