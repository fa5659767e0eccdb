#pragma once
// The styled label: every caption, value display and link-like text.
//
// Variants ("xLabelType"): 1-3 schedule cells, 5 small, 6 tab caption,
// 8-9 instrument name and value (their own sheet, not the application's),
// 11 blue text, 12 link colour, 13 monospace, 14 big heavy figures, 15 GNSS
// items. 0, or a value without rules, is the plain look.
//
// Signals: clicked() on every left-button release, doubleClicked() on a left
// double click, signal_mouseDrag(QPoint offset as QVariant) while the left
// button drags (each step's offset since the last, so a window follows the
// pointer by moving itself by it), signal_hover(bool) on enter and leave, and
// with the multi-click detector on, signal_MultiClicked() for the fifth and
// every further click of one counting period (the detector's fixed one-second
// ticks).
//
// GUI thread only.

#include <QLabel>
#include <QPoint>
#include <QVariant>

class QTimer;

class xqLabel : public QLabel
{
    Q_OBJECT
public:
    // The number the next instance takes.
    static int nextNumber() { return m_Count; }
    static const QString m_PropertyName; // "xLabelType"
    // layout() never grows a font beyond this many points.
    static constexpr int MaxFitPointSize = 400;

    explicit xqLabel(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    explicit xqLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~xqLabel() override;

    void init(QWidget* w);
    void setTheProperty(const QVariant& value);
    // The weight setupStyleSheet(int) writes; nothing changes until then.
    void setFontWeight(QFont::Weight weight) { m_FontWeight = weight; }
    void setupStyleSheet(QWidget*) {}
    // One of the fixed looks as the label's own sheet (weight, size, padding;
    // 1 title, 2 green, 3 yellow field; other types no colours). Nothing
    // without a theme of the application's own.
    void setupStyleSheet(int type);
    // Switching on twice counts each click once; the counting period starts
    // anew when switched on. The count itself is never reset by switching.
    void setMultiClickEvent(bool on);

    // The rectangle the text has (contents less margin and indent).
    QRect documentRect() const;
    // Fits the font's point size to the text within documentRect(). An empty
    // text, or a font of 1 point or less (or set in pixels), keeps its size.
    void layout();

    static QString genStyleSheet();
    static QString genStyleSheet_Schedule();
    static QString genStyleSheet_TabBar();
    static QString genStyleSheet_BlueText();
    static QString genStyleSheet_Clickable();
    static QString genStyleSheet_BoldBigger();
    static QString genStyleSheet_GnssItems();
    static QString genStyleSheet_Instrument(); // not part of genStyleSheet()

signals:
    void clicked();
    void doubleClicked();
    void signal_mouseDrag(const QVariant& offset);
    void signal_hover(bool isHovered);
    void signal_MultiClicked();

public slots:
    void onOneSecondTimer();
    void onClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static int m_Count; // instance counter, 1 before the first label
    int m_Number = 0;
    int m_ClickCount = 0;
    int m_FontWeight = QFont::Normal;
    QTimer* m_Timer = nullptr;
    QPoint m_DragFrom; // global position of the last drag step
};
