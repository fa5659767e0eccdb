#pragma once
// Page 16 "Auxiliary": the container of the connector pin-assignment pages.
// Tabs: "Default" (empty), then "T573", "K765", "R310" as their pages are
// built (a product without a page selects "Default"). A "VER" formatter
// report selects the tab of the product type current at that moment;
// Update_AppType 7 shows the tab bar.
//
// GUI thread only.

#include "pages/settings/qwSettingsContainer.h"

#include <string>
#include <vector>

class qwAuxiliary : public qwSettingsContainer
{
    Q_OBJECT
public:
    explicit qwAuxiliary(QWidget* parent = nullptr);

    std::vector<std::string> getSettingCmds() { return {}; }

public slots:
    void handleMsg(int msg, const QVariant& var) override;
};
