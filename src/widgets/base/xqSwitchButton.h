#pragma once
// A painted on/off switch: a pill-shaped track with a round knob that slides
// between the ends on a user toggle, and "On"/"Off" on the track. It takes no
// part in the style sheets: its colours are its own.
//
// A press (any button) toggles it, emits statusChanged and starts the slide
// (30 ms ticks, a tenth of the width per tick); a press during a slide turns
// it back from where the knob is. setChecked moves the knob at once and emits
// nothing.
//
// GUI thread only.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;
class QTimer;

class xqSwitchButton : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 30;

    explicit xqSwitchButton(QWidget* parent = nullptr);

    int space() const { return m_Space; }
    int radius() const { return m_Radius; }
    bool checked() const { return m_Checked; }
    bool showText() const { return m_ShowText; }
    bool showCircel() const { return m_ShowCircle; }
    bool animation() const { return m_Animation; }
    QColor bgColorOn() const { return m_BgColorOn; }
    QColor bgColorOff() const { return m_BgColorOff; }
    QColor sliderColorOn() const { return m_SliderColorOn; }
    QColor sliderColorOff() const { return m_SliderColorOff; }
    QColor textColor() const { return m_TextColor; }
    QString textOn() const { return m_TextOn; }
    QString textOff() const { return m_TextOff; }
    int step() const { return m_Step; }
    int startX() const { return m_StartX; }
    int endX() const { return m_EndX; }
    bool isSliding() const;
    // Where "On" or "Off" is drawn in the current state, and which: the text
    // the user reads beside the knob.
    QRect textRect() const;
    QString shownText() const { return m_Checked ? m_TextOn : m_TextOff; }

signals:
    void statusChanged(bool checked);

public slots:
    void setSpace(int space);
    void setRadius(int radius);
    void setChecked(bool checked);
    void setShowText(bool show);
    void setShowCircle(bool show);
    void setAnimation(bool animation);
    void setBgColorOn(const QColor& color);
    void setBgColorOff(const QColor& color);
    void setSliderColorOn(const QColor& color);
    void setSliderColorOff(const QColor& color);
    void setTextColor(const QColor& color);
    void setTextOn(const QString& text);
    void setTextOff(const QString& text);
    // "On" and "Off" in the current language; no repaint.
    void updateText();
    // One tick of the slide.
    void updateValue();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The knob's offset at rest in the current state.
    int restX() const { return m_Checked ? width() - height() : 0; }
    void drawBackGround(QPainter* painter);
    void drawSlider(QPainter* painter);
    template <class T>
    void setMember(T& member, const T& value);

    int m_Space = 2;
    int m_Radius = 4;
    bool m_Checked = true;
    bool m_ShowText = true;
    bool m_ShowCircle = false;
    bool m_Animation = true;
    // White text reads on both tracks (5.4:1 and 5.1:1), in either theme.
    QColor m_BgColorOn{0x1A, 0x6F, 0xA8};
    QColor m_BgColorOff{0x6E, 0x6E, 0x6E};
    QColor m_SliderColorOn{255, 255, 255};
    QColor m_SliderColorOff{255, 255, 255};
    QColor m_TextColor{255, 255, 255};
    QString m_TextOn = QStringLiteral("On");
    QString m_TextOff = QStringLiteral("Off");
    QTimer* m_Timer = nullptr;
    int m_Step = 0;
    int m_StartX = 0;
    int m_EndX = 0;
};
