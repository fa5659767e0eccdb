#pragma once
// The rule every tool tip of the application is drawn with.

#include <QObject>
#include <QString>

class xqToolTip : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static QString genStyleSheet();
};
