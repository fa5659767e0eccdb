#pragma once
// Page 5 "Advanced Setting": the container of the AtoN stations' settings
// pages. Tabs: "Default" (empty), "T57X", "VELKO". It selects the tab of the product type on every
// Update_DeviceInfo and shows its tab bar on Update_AppType 7.
//
// getSettingCmds(): the main window's settings export, the report-form
// sentences of the T57X or the VELKO page while the product type is theirs,
// otherwise none.
//
// GUI thread only.

#include "core/xSettingPages.h"
#include "pages/settings/qwSettingsContainer.h"

#include <string>
#include <vector>

class qwDeviceSetting_T57X;
class qwDeviceSetting_VELKO;

class qwDeviceSetting : public qwSettingsContainer, public xDeviceSettingSource
{
    Q_OBJECT
public:
    explicit qwDeviceSetting(QWidget* parent = nullptr);

    std::vector<std::string> getSettingCmds() override;

    qwDeviceSetting_VELKO* velkoPage() const { return m_Velko; }
    qwDeviceSetting_T57X* t57xPage() const { return m_T57X; }

public slots:
    void handleMsg(int msg, const QVariant& var) override;

private:
    static const xqMsgTable<qwDeviceSetting>& msgTable();
    void init();
    void setupDisp();

    qwDeviceSetting_T57X* m_T57X = nullptr;
    qwDeviceSetting_VELKO* m_Velko = nullptr;
};
