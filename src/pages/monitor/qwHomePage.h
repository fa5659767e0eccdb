#pragma once
// The page "Home Page": an overview of the connected unit in four groups:
// its own static data (the own ship of a Class B unit, the station of an
// AtoN unit), its identity in the compact form, the GNSS sky plot and the
// compact vessel table. Each group, and its "More..." label, asks the main
// window for the matching page. The page is disabled and cleared while no
// device connection is open.
//
// Announced stations go to the vessel table, which shows them at its next
// flush (a fraction of a second), connected or not, shown or not. The sky
// plot repaints on the page's one-second timer after new RMC, GSV or GGA
// data were announced while it was in sight (one repaint however many).
//
// GUI thread only.

#include "pages/monitor/xGnssRefreshGate.h"
#include "pages/monitor/xHomeData.h"
#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QTimer>
#include <QVector>

#include <array>
#include <cstdint>

class qwGrpNMEA0183_VER;
class qwLabelText;
class qwSatelliteView;
class qwVesselList;
class xqGroupBox;
class xqLabel;

class qwHomePage : public xqWidget
{
    Q_OBJECT
public:
    enum Group : int { Group_Static, Group_Gnss, Group_Vessels, GroupCount };

    explicit qwHomePage(QWidget* parent = nullptr);

    // Disabled, values empty, the pairs of no product, vessel table and
    // target model emptied, sky plot (and GNSS store) reset.
    void reset();
    void updateText();
    // Rows of the identified product (nothing while disconnected or unknown).
    void handle_UpdateDeviceInfo();
    void handle_Nmea0183(const QString& formatter);
    // The own ship's name, call sign and vessel type.
    void updateDispalyStaticData();
    // The AtoN station's name.
    void update_StaticData_AtoN();
    // The announced stations, for the vessel table's next flush.
    void updateAisObjectData(const QVector<uint>& stations);

    // --- parts ----------------------------------------------------------------
    qwLabelText* pair(int index) const { return m_Pairs[size_t(index)]; }
    xqGroupBox* group(Group g) const { return m_Groups[size_t(g)]; }
    xqLabel* moreLabel(Group g) const { return m_More[size_t(g)]; }
    qwGrpNMEA0183_VER* identityGroup() const { return m_Identity; }
    qwSatelliteView* skyPlot() const { return m_SkyPlot; }
    qwVesselList* vesselList() const { return m_Vessels; }
    // Stations announced that the vessel table has not shown yet.
    int queuedCount() const;
    static constexpr int SkyTickMs = 1000;
    const QTimer& skyTimer() const { return m_SkyTimer; }

public slots:
    // The sky plot repaints when new satellite data came since the last tick.
    void handle_SkyTick();

    void handle_OtherMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwHomePage>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void showPairs(const xHomeData::Shown& shown);
    // One click (frame release and label click together) asks once.
    void askForPage(Group g);

    QMutex m_RefreshMutex;
    std::array<xqGroupBox*, GroupCount> m_Groups{};
    std::array<xqLabel*, GroupCount> m_More{};
    std::array<bool, GroupCount> m_AskQueued{};
    std::array<qwLabelText*, xHomeData::PairCount> m_Pairs{};
    qwGrpNMEA0183_VER* m_Identity = nullptr;
    qwSatelliteView* m_SkyPlot = nullptr;
    qwVesselList* m_Vessels = nullptr;
    QTimer m_SkyTimer;
    xGnssRefreshGate m_SkyGate;
};
