#pragma once
// The differential check over the settings pages, on generated device states
// (xDeviceStates): the device holds values from each field's whole domain,
// texts with escapes, blanks and lower case, and now and then a query of the
// read goes unanswered. For every state, on each product's page:
// - what each field shows is what the device holds (a table per page:
//   field, and the device's value it stands for);
// - read, Program untouched: the device keeps everything, or, when a query
//   the page programs from went unanswered, Program is refused with the
//   query named and nothing is sent; when a line of an answer of several was
//   lost, Program is refused naming what was not read (nothing sent), or it
//   leaves what it missed to the device (the device keeps everything);
// - read, one edit (port 2's baud rate, the ship's name, or the VELKO's CON2
//   baud rate; the encryption key, typed or cleared, where the state gives
//   the device a key): the device differs in that setting alone.
// - time (the states that draw it, xCheckBudget::timeEvery): an answer of
//   the read late, swapped or twice changes none of the above (one that
//   comes after the read's end may be refused as not read); then Refresh,
//   one edit once the page shows what came, Program, while the Refresh's
//   answer to the edited setting comes past the Program's command, past
//   more lines, or twice: the device differs in that setting alone, the
//   page then shows what the device holds (a reply to an older query never
//   overwrites what was programmed since), and an untouched Program changes
//   nothing.
// The key is judged in the field (the device's key, masked) and in the
// command pane (key fields masked); keyStates() draws the key alone.
// A failure names the seed and the smallest failing state
// (ZARN_CHECK_SEED, ZARN_CHECK_STATES run others by hand). One program per
// product (tst_<product>States), so the products run side by side; a row
// per slice of states. The states of a slice are units connected one after
// another to one running program, as a service engineer connects them: the
// program alone forgets what the unit before reported.
// The checks themselves are in tSettingsStates.cpp, compiled once into
// zarn_settings_states, which a program including this header links.
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwClassBPage.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwPZRN_Element.h"
#include "pages/settings/qwTagBlock.h"
#include "pages/settings/qwShipStaticData.h"
#include "widgets/base/xSettingsList.h"

#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xSecretFields.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xWholeRoad.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QGroupBox>
#include <QSpinBox>
#include <QtTest>

#include <optional>

namespace tSettingsStates {

// The queries whose settings each page programs: one of them unanswered
// must refuse Program.
QByteArrayList programmedFrom(xSimDevice::Product product);

// One road, its pages and its threads for every state of a check: each
// state is a new device on a new link, as a user who connects one device
// after another; nothing but the program forgets what the one before held.
class Rig
{
public:
    explicit Rig(xSimDevice::Product product);

    // The device's answer to the version query made it the product it is,
    // and the read's queries reached the device: the page's read has begun
    // (the type is the last unit's until the program takes the link's end).
    bool detected() const;

    // A K740 or R310 answers the read's "$PTST,,,,,16" with its static data
    // in lines of their own: the page has read the block to its end (its
    // settings are what several fields show), or the device never answers.
    // A block that lost its first or last line never ends: the device's
    // answer is on its way once it took the query (settle() waits for every
    // line it sent).
    bool staticDataIn(const xDeviceState& state) const;

    // The device of `state` connected and read; empty, or why not.
    QString connect(const xDeviceState& state);

    xWholeRoad& road() { return m_Road; }
    const xWholeRoad& road() const { return m_Road; }
    qwSettingsPage* page() const { return m_Page; }

private:
    xSimDevice::Product m_Product;
    xZarnAppConfig::xZarnAppType m_AppType = xZarnAppConfig::AppType_Default;
    xWholeRoad m_Road;
    bool m_OnRoad = false;
    qwSettingsPage* m_Page = nullptr;
    int m_BlocksBefore = 0;
};

// Empty when the properties hold for the state.
QString settingsStateCheck(Rig& rig, xSimDevice::Product product, const xDeviceState& state);

// The key alone over its whole domain, and its query now and then
// unanswered: among a product's many fields it is drawn in few states.
xDeviceStates keyStates(xSimDevice::Product product, xCheckBudget budget);

// A product's states in rows of a test function, each well inside QtTest's
// limit for one: the columns "first" and "count".
void addSlices(const xDeviceStates& states);

// The current row's slice of the product's states, on one road.
QString checkSlice(xSimDevice::Product product, const xDeviceStates& states);

} // namespace tSettingsStates
