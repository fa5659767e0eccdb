#pragma once
// A splitter with 1-pixel handles. Its style property "xSplitterType" makes
// the handle a line in the splitter colour (xVisible) or transparent
// (xInvisible); either way a handle still drags and shows the pressed colour
// while pressed. Until a value is set the handles follow the rules without a
// property selector (a visible line).
//
// GUI thread only.

#include <QSplitter>
#include <QString>
#include <QVariant>

class xqSplitter : public QSplitter
{
    Q_OBJECT
public:
    enum xqSplitterType {
        xVisible = 0,
        xInvisible = 1,
    };
    Q_ENUM(xqSplitterType)

    static const QString m_PropertyType; // "xSplitterType"

    explicit xqSplitter(QWidget* parent = nullptr);

    void init();
    // Keeps the value, then sets the property and re-polishes.
    void setTheProperty(const QVariant& value);
    void setTheVisible(bool visible);
    QVariant theProperty() const { return m_Property; }

    // Gives `widget` a sheet of its own with the handle in white (dark theme)
    // or black; it keeps that colour across theme changes.
    void setupStyleSheet(QWidget* widget);
    // The rule setupStyleSheet installs, in the current theme.
    static QString genStyleSheet_Handle();

    static QString genStyleSheet();

private:
    QVariant m_Property;
};
