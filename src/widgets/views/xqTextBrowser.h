#pragma once
// The styled text browser, with a flat variant (no border, transparent
// background) selected by "xTextBrowser" = 1.
//
// GUI thread only.

#include <QString>
#include <QTextBrowser>
#include <QVariant>

class xqTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xTextBrowser"

    explicit xqTextBrowser(QWidget* parent = nullptr);

    void setTheProperty(const QVariant& value);

    // The plain rule, then the flat one.
    static QString genStyleSheet();
    // The flat rule alone, for a browser's own sheet.
    static QString setupStyleSheet_Flat();
};
