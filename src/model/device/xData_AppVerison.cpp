/*
 * Joins the header's version constants and Qt release into one display text.
 */
#include "xData_AppVerison.h"

std::string xData_AppVerison::getAppVersion()
{
    return std::to_string(major()) + "." + std::to_string(minor()) + "(" + std::to_string(revision()) + "-"
           + frameworkVersion() + ")";
}
