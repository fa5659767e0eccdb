#pragma once
// The connected device's identity from its VER reply: device type, vendor id,
// unique identifier, serial number, model code, firmware and hardware
// version. The full form shows all seven rows; the compact form (the Home
// page's) shows the serial number and the firmware version, and its "More..."
// label and clickable frame ask the main window for the Diagnostics tab.
//
// A host adopts it with addChildWidget: it refreshes itself on the VER
// announcement and empties its values when the link ends. It keeps no copy of
// the identity; each refresh copies the store once.
//
// GUI thread only.

#include "pages/monitor/xDeviceIdentity.h"
#include "widgets/base/xqWidget.h"

#include <array>

class qwLabelText;
class xqGroupBox;
class xqLabel;

class qwGrpNMEA0183_VER : public xqWidget
{
    Q_OBJECT
public:
    enum Form : int { Form_Full = 0, Form_Compact = 1 };

    // Any form other than 0 is compact.
    explicit qwGrpNMEA0183_VER(QWidget* parent = nullptr, int form = Form_Full);

    bool isCompact() const { return m_Form != Form_Full; }
    // The frame's click and the "More..." label, together.
    void setLblMoreVisiable(bool visible);
    void setTheTitle(const QString& title);
    void setGroupboxProperty(const QVariant& kind);
    // Empties every value; captions and title stay.
    void clear();
    void updateText();
    void handle_Nmea0183Formatter_VER();

    xqGroupBox* groupBox() const { return m_GroupBox; }
    qwLabelText* row(xDeviceIdentity::Row row) const { return m_Rows[size_t(row)]; }
    xqLabel* moreLabel() const { return m_More; }

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    // Numbers the groups' object names, from 1.
    static int m_InstanceId;
    static const xqMsgTable<qwGrpNMEA0183_VER>& msgTable();
    void init(QWidget* w);
    void setupDisp(QWidget* w);
    void setupConnection();
    void askForDiagnostics();

    int m_Form = Form_Full;
    xqGroupBox* m_GroupBox = nullptr;
    std::array<qwLabelText*, xDeviceIdentity::RowCount> m_Rows{};
    xqLabel* m_More = nullptr;
    bool m_AskQueued = false;
};
