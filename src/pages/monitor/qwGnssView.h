#pragma once
// The page "GNSS Status": what the device's GNSS receiver reports, from the
// GNSS store: UTC date and time, position, fix, speed and course over ground,
// dilutions of precision, altitude, satellite counts, with instrument tiles,
// a values tree and the three satellite plots.
//
// It refreshes on its one-second timer only while it is the selected tab and
// after new RMC, GSV or GGA data were announced while it was visible (one
// refresh per tick however many arrive), and at once whenever it is shown.
// A click on the Latitude or Longitude tile cycles the position style of
// both (degrees and minutes, degrees minutes and seconds, decimal degrees).
// Its texts are fixed English.
//
// GUI thread only.

#include "pages/monitor/xGnssRefreshGate.h"
#include "pages/monitor/xGnssTexts.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>

class QSlider;
class QTreeWidgetItem;
class qwSatelliteView;
class xqGroupBox;
class xqInstrumentData;
class xqLabel;
class xqPushButton;
class xqTreeWidget;

class qwGnssView : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 1000;

    enum Tile : int { Tile_Fix, Tile_Utc, Tile_Latitude, Tile_Longitude, Tile_COG, Tile_SOG, Tile_HDOP, TileCount };

    explicit qwGnssView(QWidget* parent = nullptr);

    // UTC, position, fix, SOG, COG and the DOPs.
    void updateData();
    void updateUtcDateTime();
    void updatePosition();
    // The satellite counts, then the bar chart and the sky plot repaint.
    void updateSatellite();
    // The altitude.
    void updateGnssTreeItemsValue();
    // An announced formatter: RMC, GSV and GGA mark new data.
    void updateDispData(const QString& formatter);

    // 0 decimal degrees, 1 degrees and minutes (the start), 2 degrees minutes and seconds.
    int positionStyle() const { return m_PosStyle; }
    bool isSelected() const { return m_Gate.isSelected(); }

    xqInstrumentData* tile(Tile tile) const { return m_Tiles[size_t(tile)]; }
    // The value label of a tree row; null for a field the tree has no row for.
    xqLabel* treeValue(xGnssTexts::Field field) const { return m_TreeValues[size_t(field)]; }
    xqTreeWidget* tree() const { return m_Tree; }
    qwSatelliteView* barChart() const { return m_BarChart; }
    qwSatelliteView* skyPlot() const { return m_SkyPlot; }
    qwSatelliteView* legend() const { return m_Legend; }
    xqGroupBox* averageGroup() const { return m_Average; }
    QSlider* latitudeSlider() const { return m_LatSlider; }
    QSlider* longitudeSlider() const { return m_LonSlider; }
    xqPushButton* resetButton() const { return m_Reset; }
    const QTimer& timer() const { return m_Timer; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_TimerUpdate();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static const xqMsgTable<qwGnssView>& msgTable();
    void init(QWidget* w);
    void setupDisp(QWidget* w);
    void setupDisp_TreeView();
    QWidget* setupDisp_PanelLeft();
    void setupAveragePos();
    void setupConnection();
    QTreeWidgetItem* addDispData(const QString& caption, QWidget* value, QTreeWidgetItem* parent);
    // Shows the store's current texts of these fields in the tree and the tiles.
    void showFields(std::initializer_list<xGnssTexts::Field> fields);
    void nextPositionStyle();
    void resetAverage();

    std::array<xqInstrumentData*, TileCount> m_Tiles{};
    std::array<xqLabel*, xGnssTexts::FieldCount> m_TreeValues{};
    xqTreeWidget* m_Tree = nullptr;
    qwSatelliteView* m_BarChart = nullptr;
    qwSatelliteView* m_SkyPlot = nullptr;
    qwSatelliteView* m_Legend = nullptr;
    xqGroupBox* m_Average = nullptr;
    QSlider* m_LatSlider = nullptr;
    QSlider* m_LonSlider = nullptr;
    std::array<xqLabel*, 3> m_AverageValues{}; // latitude, longitude, count
    std::array<xqLabel*, 4> m_AverageEnds{};   // latitude left and right, longitude left and right
    xqPushButton* m_Reset = nullptr;
    QWidget* m_Panel = nullptr;
    QTimer m_Timer;
    xGnssRefreshGate m_Gate;
    int m_PosStyle = 1;
};
