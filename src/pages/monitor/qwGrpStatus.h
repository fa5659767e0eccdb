#pragma once
// The device's built-in status as five lamps: Power, Tx Timeout, Error,
// Silent Mode and Warning. Which lamps show depends on the product type and
// the app type; each lights from a status flag of the product's settings
// store (xStatusLamps holds the rule, this group shows its state).
//
// The Diagnostics page adopts it (it then follows Session_Connected,
// Session_Disconnected, Update_DeviceInfo and Update_Language by itself) and
// calls reset, setDeviceType and handleTimeout directly. Its own timer ticks
// every second; a tick with no session open changes nothing.
//
// GUI thread only.

#include "pages/monitor/xStatusLamps.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>

class qwLabelStatus;
class xqGroupBox;

class qwGrpStatus : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int TickMs = 1000;

    explicit qwGrpStatus(QWidget* parent = nullptr);

    // All lamps off, then the AtoN configurator's visibility rule.
    void reset();
    // The lamps of a product's status reply, at once (a VELKO's Power comes
    // with the next tick).
    void setDeviceType(int productType);
    // Default pictures (Tx Timeout blue for the K765 family), all off; shows
    // the lamps the identified product uses and hides the others.
    void handle_DeviceInfo();
    void resetDeviceStatusIcon();
    void updateText();

    // Switch on the lamps of one product model from its status flags; the
    // caller switches all lamps off first.
    void setStatusLED_Velko();
    void setStatusLED_T573();
    void setStatusLED_K765();
    void setStatusLED_R310();
    void setStatusLED_K740();

    xqGroupBox* groupBox() const { return m_GroupBox; }
    qwLabelStatus* lamp(xStatusLamps::Lamp lamp) const { return m_Lamps[size_t(lamp)]; }
    const xStatusLamps& state() const { return m_State; }
    const QTimer& timer() const { return m_Timer; }

public slots:
    void handleTimeout();
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwGrpStatus>& msgTable();
    void init(QWidget* w);
    void setupDisp(QWidget* w);
    void setupConnection();
    void lightModel(int productType);
    // Shows the state: visibility, pictures where they changed, on or off.
    void apply();

    xqGroupBox* m_GroupBox = nullptr;
    std::array<qwLabelStatus*, xStatusLamps::LampCount> m_Lamps{};
    std::array<const char*, xStatusLamps::LampCount> m_OnPictures{}; // as given to each lamp
    xStatusLamps m_State;
    QTimer m_Timer;
};
