#pragma once
// Page 16 "Auxiliary": the container of the connector pin-assignment pages.
// Tabs: "Default" (empty), "T573", "K765", "R310" (a product without a
// page selects "Default"). A "VER" formatter report and the device
// information update that follows the product detection select the tab of
// the product type current at that moment; Update_AppType 7 shows the tab bar.
//
// GUI thread only.

#include "pages/settings/qwSettingsContainer.h"

#include <string>
#include <vector>

class qwAuxiliary_K765;
class qwAuxiliary_R310;
class qwAuxiliary_T573;

class qwAuxiliary : public qwSettingsContainer
{
    Q_OBJECT
public:
    explicit qwAuxiliary(QWidget* parent = nullptr);

    std::vector<std::string> getSettingCmds() { return {}; }

    qwAuxiliary_T573* t573Page() const { return m_T573; }
    qwAuxiliary_K765* k765Page() const { return m_K765; }
    qwAuxiliary_R310* r310Page() const { return m_R310; }

public slots:
    void handleMsg(int msg, const QVariant& var) override;

private:
    static const xqMsgTable<qwAuxiliary>& msgTable();
    qwAuxiliary_T573* m_T573 = nullptr;
    qwAuxiliary_K765* m_K765 = nullptr;
    qwAuxiliary_R310* m_R310 = nullptr;
};
