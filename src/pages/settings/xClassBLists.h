#pragma once
// What the three Class B configuration pages (K765, K740, R310) show alike:
// the lists' items in the current language, the GNSS system list's Galileo
// entries, the shared captions, the encryption group's grid and the
// splitter of settings and command pane.
//
// GUI thread only.

#include "widgets/base/xSettingsList.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;
class qwEncryptionKey;
class xqCheckBox;
class xqComboBox;
class xqLabel;
class xqLineEdit;
class xqSplitter;

namespace xClassBLists {

// Entries 3 (GPS + Galileo) and 4 (GPS + Galileo + BeiDou) of the system list.
constexpr int GalileoEntries[] = {3, 4};
constexpr const char* NeedsV41 = QT_TRANSLATE_NOOP("xqLanguist", "GNSS NMEA Version shoud be V4.1");

// The own ship's SSD and VSD sentences followed by the given parts in order;
// as a report (status 'R', the export) only those the device reported.
std::vector<std::string> ownShipThen(char status, std::initializer_list<std::vector<std::string>> parts);

// Shared texts 7 = 4, 8 = 5.
xSettingsList::Items modeItems();
// "Disable" = 0, "Enable" = 1.
xSettingsList::Items disableEnable();
// GPS + GLONASS 0, GPS 1, GLONASS 2, GPS + Galileo 3, GPS + Galileo + BeiDou 4.
xSettingsList::Items gnssSystemItems();
bool isGalileoSystem(int system);
// Shows or hides the Galileo entries; shown ones are enabled with no tool tip
// when allowed, else disabled with the NMEA version hint.
void showGalileoEntries(xqComboBox* systems, bool shown, bool allowed);

// The GNSS output list ("Disable Output" 0, then the intervals) of the K740
// and R310 from the device's on/off flag and interval: "Disable Output"
// while the output is off, else the interval's entry (an interval of 0 or
// less leaves the list as it is).
void showGnssOutput(xqComboBox* list, bool on, int interval);
// What the list sets: the output on exactly when an interval is chosen, and
// that interval; "Disable Output" keeps the device's interval, so switching
// the output off changes nothing else.
// The own-ship replies (SSD, VSD) not read in this link session.
QStringList ownShipUnread();
void storeGnssOutput(const xqComboBox* list, int32_t& on, int32_t& interval);

// The DSC, dummy VDO and alarm captions with their shared texts and notes.
void captionAdvanced(xqLabel* dsc, xqLabel* dummyVdo, xqLabel* alarm);
// Enabled and addressed over the destination MMSI and the key's row.
void layoutEncryption(QGridLayout* grid, xqCheckBox* enabled, xqCheckBox* addressed, xqLabel* destCaption,
                      xqLineEdit* dest, qwEncryptionKey* key);
void captionEncryption(xqCheckBox* enabled, xqCheckBox* addressed, xqLabel* destCaption);
// A line edit of up to nine decimal digits (anything else is kept and
// refused), named by its caption.
void acceptMmsiDigits(xqLineEdit* field, QLabel* caption);

// The settings (left, never collapsed) and the pane side (right, collapsed
// at start) of a page; handle line hidden.
xqSplitter* commandSplitter(QWidget* parent, QWidget* settings, QWidget* paneSide, bool stretch);
// The page's layout: the splitter over the row Reset, Program, Read between
// two stretches.
void layoutPage(QWidget* page, xqSplitter* splitter, QWidget* reset, QWidget* program, QWidget* read);
// A resizable scroll area around the groups' grid, a stretch below.
QWidget* scrolledGroups(QGridLayout* groups);

} // namespace xClassBLists
