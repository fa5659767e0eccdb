#pragma once
// Page 3 "Configuration": the container of the Class B transponders'
// settings pages. Tabs: "Default" (empty), "K765", "R310", "K740".
// getSettingCmds(): the settings export of the connected product's page.
// Every message is ignored while the product type is not 3, 4 or 5;
// otherwise a "VER" formatter report or Query_DeviceSetting selects the
// product's tab and Update_AppType 7 shows the tab bar.
//
// GUI thread only.

#include "core/xSettingPages.h"
#include "pages/settings/qwSettingsContainer.h"

#include <string>
#include <vector>

class qwAisSetting_K740;
class qwAisSetting_K765;
class qwAisSetting_R310;

class qwConfigurationSetting : public qwSettingsContainer, public xDeviceSettingSource
{
    Q_OBJECT
public:
    explicit qwConfigurationSetting(QWidget* parent = nullptr);

    // The settings export: the report-form sentences of the connected Class B
    // product's page (own ship first, no key), none for another product.
    std::vector<std::string> getSettingCmds() override;

    qwAisSetting_K765* k765Page() const { return m_K765; }
    qwAisSetting_R310* r310Page() const { return m_R310; }
    qwAisSetting_K740* k740Page() const { return m_K740; }

public slots:
    void handleMsg(int msg, const QVariant& var) override;

private:
    static const xqMsgTable<qwConfigurationSetting>& msgTable();
    qwAisSetting_K765* m_K765 = nullptr;
    qwAisSetting_R310* m_R310 = nullptr;
    qwAisSetting_K740* m_K740 = nullptr;
};
