#pragma once
// A round gauge painted from the widget's palette: a value ring segment,
// sector or arc swept clockwise from the null position (Qt's angles: 0 is
// three o'clock, 90 twelve o'clock), with an optional value text in the
// middle. The gauge is the largest square in the top-left corner of the
// widget. Each drawing step is a virtual operation, so a subclass can replace
// any one of them.
//
// Format placeholders: "%v" the value, "%p" the percentage of the range, "%m"
// the number of steps (maximum - minimum + 1); all with `decimals` digits.
// A range of zero width shows no value part and 0 as its percentage.
//
// GUI thread only.

#include <QColor>
#include <QPair>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

class xqRoundProgressBar : public QWidget
{
    Q_OBJECT
public:
    enum BarStyle {
        BarStyle_Ring = 0,   // ring segment between the outer and the inner circle
        BarStyle_Sector = 1, // a sector of a filled disc, outlined
        BarStyle_Arc = 2,    // a stroked arc over a circle outline
    };
    Q_ENUM(BarStyle)

    using DataColors = QVector<QPair<double, QColor>>;

    explicit xqRoundProgressBar(QWidget* parent = nullptr);

    double minimum() const { return m_Min; }
    double maximum() const { return m_Max; }
    double value() const { return m_Value; }
    double nullPosition() const { return m_NullPosition; }
    BarStyle barStyle() const { return m_BarStyle; }
    QString format() const { return m_Format; }
    int decimals() const { return m_Decimals; }

    void setNullPosition(double position);
    void setBarStyle(BarStyle style);
    void setOutlinePenWidth(double width);
    void setDataPenWidth(double width);
    // Colour stops (position 0..1) of the value's conical gradient.
    void setDataColors(const DataColors& stops);
    void setFormat(const QString& format);
    void resetFormat();
    // Negative counts are ignored.
    void setDecimals(int count);
    float innerOuterRate() const { return m_InnerOuterRate; }
    void setInnerOuterRate(float rate) { m_InnerOuterRate = rate; }

    QSize minimumSizeHint() const override { return QSize(32, 32); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

public slots:
    // The ends are swapped when given the wrong way round; the value is
    // clamped into the new range.
    void setRange(double min, double max);
    void setMinimum(double min);
    void setMaximum(double max);
    void setValue(double value);
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

    virtual void drawBackground(QPainter& p, const QRectF& baseRect);
    virtual void drawBase(QPainter& p, const QRectF& baseRect, const QRectF& innerRect);
    virtual void drawValue(QPainter& p, const QRectF& baseRect, double value, double sweep, const QRectF& innerRect,
                           double innerDiameter);
    virtual void calculateInnerRect(const QRectF& baseRect, double outerDiameter, QRectF& innerRect,
                                    double& innerDiameter);
    virtual void drawInnerBackground(QPainter& p, const QRectF& innerRect);
    virtual void drawText(QPainter& p, const QRectF& innerRect, double innerDiameter, double value);
    virtual QString valueToText(double value) const;
    virtual void valueFormatChanged();

    void rebuildDataBrushIfNeeded();

private:
    void rangeChanged();

    double m_Min = 0;
    double m_Max = 100;
    double m_Value = 0;
    float m_InnerOuterRate = 0.75f;
    double m_NullPosition = 90;
    BarStyle m_BarStyle = BarStyle_Ring;
    double m_OutlinePenWidth = 1;
    double m_DataPenWidth = 1;
    DataColors m_DataColors;
    bool m_RebuildBrush = false;
    QString m_Format = QStringLiteral("%p%");
    int m_Decimals = 1;
    int m_FormatFlags = 2; // 0x1 "%v", 0x2 "%p", 0x4 "%m"
};
