#pragma once
// Page 3 "Configuration": the container of the Class B transponders'
// settings pages. Tabs: "Default" (empty), then "K765", "R310", "K740" as
// their pages are built (a product without a page selects "Default").
// Every message is ignored while the product type is not 3, 4 or 5;
// otherwise a "VER" formatter report or Query_DeviceSetting selects the
// product's tab and Update_AppType 7 shows the tab bar.
//
// GUI thread only.

#include "pages/settings/qwSettingsContainer.h"

#include <string>
#include <vector>

class qwConfigurationSetting : public qwSettingsContainer
{
    Q_OBJECT
public:
    explicit qwConfigurationSetting(QWidget* parent = nullptr);

    // The K765 page's sentences while the product type is 3 (none until
    // that page is built).
    std::vector<std::string> getSettingCmds(char status);

public slots:
    void handleMsg(int msg, const QVariant& var) override;
};
