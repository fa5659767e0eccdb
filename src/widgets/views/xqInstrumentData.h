#pragma once
// An instrument tile: a small name above a large value, both styled labels
// (xqLabel variants 8 and 9 with the instrument rules as their own sheet).
// A left click on either label emits the tile's clicked().
//
// The GNSS view builds one tile per quantity and updates the values.
//
// GUI thread only.

#include <QString>
#include <QWidget>

class xqLabel;

class xqInstrumentData : public QWidget
{
    Q_OBJECT
public:
    // Where the name sits relative to the value. Only xName_TopLeft has a
    // layout; every tile is built with it.
    enum xNamePos {
        xName_TopLeft = 1,
        xName_TopRight = 2,
        xName_BottomLeft = 3,
        xName_BottomRight = 4,
        xName_LeftTop = 5,
        xName_LeftBottom = 6,
        xName_RightTop = 7,
        xName_RightBottom = 8,
        xName_Count = 9, // one past the last placement
    };
    Q_ENUM(xNamePos)

    explicit xqInstrumentData(QWidget* parent = nullptr);

    void setName(const QString& text);
    void setValue(const QString& text);
    QString name() const;
    QString value() const;
    int namePos() const { return m_NamePos; }

signals:
    void clicked();

private:
    void init(QWidget* w);
    void setupDisp();
    void setupConnection();

    int m_NamePos = xName_TopLeft;
    xqLabel* m_NameLabel = nullptr;
    xqLabel* m_ValueLabel = nullptr;
};
