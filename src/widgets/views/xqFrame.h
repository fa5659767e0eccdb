#pragma once
// A styled frame. Its style property "xFrameType" turns it into a 1-pixel
// separator line in the theme's splitter colour (1 horizontal, 0 vertical;
// any other value takes none of the line rules). Also plain line frames and a
// fixed background colour of its own.
//
// GUI thread only.

#include <QColor>
#include <QFrame>
#include <QString>
#include <QVariant>

class xqFrame : public QFrame
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xFrameType"

    explicit xqFrame(QWidget* parent = nullptr, int frameType = 0);
    ~xqFrame() override;

    void init();
    // Sets the variant, re-polishes and repaints; the value is not kept.
    void setTheProperty(const QVariant& value);

    // A new parentless 1-pixel plain line (fixed height for HLine, fixed
    // width for VLine, no fixed size otherwise); the caller owns it.
    static QFrame* getLine(QFrame::Shape shape);
    // The settings of getLine applied to this frame.
    void setLineShape(QFrame::Shape shape);

    // An opaque background of its own (the colour's alpha is forced to 255);
    // it keeps this colour across theme changes.
    void setBackgroundColor(QColor color);
    QColor backgroundColor() const;
    // A fixed gradient text; the colours do not enter it.
    QString setBackgroundLinerGradient(QColor from, QColor to);
    void setupStyleSheet(QWidget* widget);

    static QString genStyleSheet();
    static QString genStyleSheet_Line();

private:
    static int m_Count;
    int m_Number = 0;
    int m_FrameType = 0;
};
