#pragma once
// When the GNSS Status page refreshes on its one-second timer: only while it
// is the selected tab and after new RMC, GSV or GGA data were announced while
// it was visible; a burst of announcements gives one refresh.

#include <QString>

class xGnssRefreshGate
{
public:
    // An Update_GnssData announcement; formatters compared case-sensitively.
    void announce(const QString& formatter, bool pageVisible)
    {
        if (pageVisible
            && (formatter == QLatin1String("RMC") || formatter == QLatin1String("GSV")
                || formatter == QLatin1String("GGA")))
            m_NewData = true;
    }
    void setSelected(bool selected) { m_Selected = selected; }
    bool isSelected() const { return m_Selected; }
    // One timer tick: true when the page refreshes now (the new data are then taken).
    bool takeTick()
    {
        if (!m_Selected || !m_NewData)
            return false;
        m_NewData = false;
        return true;
    }

private:
    bool m_Selected = false;
    bool m_NewData = false;
};
