/*
 * Gives the configuration pages stateless helpers that fill lists, caption and arrange widgets,
 * and turn stored values into list choices and sentences. The item functions pair each translated
 * text with a device code, and showGnssOutput and storeGnssOutput look entries up by such a code
 * instead of by position. Layout goes from a settings widget, such as the one scrolledGroups
 * returns, through commandSplitter to layoutPage. The own-ship helpers read the xData_AisClassB
 * store and its reported flags.
 */
#include "xClassBLists.h"

#include "pages/settings/qwEncryptionKey.h"

#include "core/xqLanguist.h"
#include "device/xData_AisClassB.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace xClassBLists {

using Lang = xqLanguist;

namespace {

QString joined(std::initializer_list<xqLang> texts)
{
    QStringList parts;
    for (xqLang t : texts)
        parts << Lang::text(t);
    return parts.join(QStringLiteral(" + "));
}

} // namespace

std::vector<std::string> ownShipThen(char status, std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    // Only a report checks what was read: with the SSD reported and the VSD not, it starts with
    // the SSD and goes straight on to the parts.
    if (status != 'R') {
        out = xData_AisClassB::getConfigSentence();
    } else {
        // A report (the export) holds the own ship only as this unit reported
        // it: unread, the store holds defaults as the editors show them,
        // which a file would carry to another unit as that unit's.
        if (xData_AisClassB::ssdReported())
            if (std::string s = xData_AisClassB::get_SSD(); !s.empty())
                out.push_back(std::move(s));
        if (xData_AisClassB::vsdReported())
            if (std::string s = xData_AisClassB::get_VSD(); !s.empty())
                out.push_back(std::move(s));
    }
    for (const std::vector<std::string>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

xSettingsList::Items modeItems()
{
    return {{Lang::text(Lang::Lang_AltitudeHigh), 4}, {Lang::text(Lang::Lang_AtSeaLevel), 5}};
}

xSettingsList::Items disableEnable()
{
    return {{xqLanguist::tr("Disable"), 0}, {xqLanguist::tr("Enable"), 1}};
}

xSettingsList::Items gnssSystemItems()
{
    // The codes run 0 to 4 in row order, which showGalileoEntries relies on when it uses 3 and 4
    // as rows; a system inserted in between would shift them.
    return {{joined({Lang::Lang_GPS, Lang::Lang_GLONASS}), 0},
            {Lang::text(Lang::Lang_GPS), 1},
            {Lang::text(Lang::Lang_GLONASS), 2},
            {joined({Lang::Lang_GPS, Lang::Lang_Galileo}), 3},
            {joined({Lang::Lang_GPS, Lang::Lang_Galileo, Lang::Lang_BeiDou}), 4}};
}

bool isGalileoSystem(int system)
{
    return system == 3 || system == 4;
}

void showGalileoEntries(xqComboBox* systems, bool shown, bool allowed)
{
    for (int entry : GalileoEntries) {
        systems->setItemShow(entry, shown);
        // A hidden entry is left enabled; only one that is shown and not allowed is disabled. The
        // tool tip is written in either case, so a hint from an earlier call does not linger.
        systems->setItemEnabled(entry, !shown || allowed);
        systems->setItemData(entry, shown && !allowed ? xqLanguist::tr(NeedsV41) : QString(), Qt::ToolTipRole);
    }
}

void captionAdvanced(xqLabel* dsc, xqLabel* dummyVdo, xqLabel* alarm)
{
    dsc->setText(Lang::text(Lang::Lang_DscMonitoring));
    dsc->setToolTip(Lang::text(Lang::Lang_DscMonitoringNote));
    dummyVdo->setText(Lang::text(Lang::Lang_DummyVdoOutput));
    alarm->setText(Lang::text(Lang::Lang_AlarmSentenceOutput));
    alarm->setToolTip(Lang::text(Lang::Lang_AlarmSentenceNote));
}

void layoutEncryption(QGridLayout* grid, xqCheckBox* enabled, xqCheckBox* addressed, xqLabel* destCaption,
                      xqLineEdit* dest, qwEncryptionKey* key)
{
    grid->addWidget(enabled, 0, 0, 1, 2);
    grid->addWidget(addressed, 1, 0, 1, 2);
    grid->addWidget(destCaption, 2, 0);
    grid->addWidget(dest, 2, 1);
    // The key's label and field are placed one by one, so that they share the columns of the
    // destination row; the qwEncryptionKey object itself gets no cell.
    grid->addWidget(key->m_Label, 3, 0);
    grid->addWidget(key->m_Key, 3, 1);
}

void captionEncryption(xqCheckBox* enabled, xqCheckBox* addressed, xqLabel* destCaption)
{
    enabled->setText(xqLanguist::tr("Encryption Enabled"));
    addressed->setText(xqLanguist::tr("Encryption Addressed"));
    destCaption->setText(xqLanguist::tr("Encryption Dest MMSI"));
}

void acceptMmsiDigits(xqLineEdit* field, QLabel* caption)
{
    field->setNameLabel(caption);
    field->setRule(xqLineEdit::digitsRule(9));
}

xqSplitter* commandSplitter(QWidget* parent, QWidget* settings, QWidget* paneSide, bool stretch)
{
    auto* splitter = new xqSplitter(parent);
    splitter->setTheVisible(false);
    splitter->setOrientation(Qt::Horizontal);
    splitter->addWidget(settings);
    splitter->addWidget(paneSide);
    // Collapsing and stretch are set by index, so both widgets must have been added before, the
    // settings first.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    if (stretch) {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
    } else {
        splitter->setContentsMargins(0, 0, 0, 0);
    }
    // Size 0 for the second widget is what collapses it at the start, which its collapsible flag
    // allows.
    splitter->setSizes({splitter->width(), 0});
    return splitter;
}

void layoutPage(QWidget* page, xqSplitter* splitter, QWidget* reset, QWidget* program, QWidget* read)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(program);
    buttons->addWidget(read);
    buttons->addStretch(1);
    auto* box = new QVBoxLayout(page);
    box->addWidget(splitter, 1);
    box->addLayout(buttons);
}

QWidget* scrolledGroups(QGridLayout* groups)
{
    groups->setColumnStretch(0, 1);
    groups->setColumnStretch(1, 1);
    auto* inner = new QWidget;
    auto* innerBox = new QVBoxLayout(inner);
    innerBox->setContentsMargins(0, 0, 0, 0);
    innerBox->addLayout(groups);
    // With the resizable scroll area the inner widget grows to the viewport's height; this stretch
    // takes the spare height, so the groups stay at the top.
    innerBox->addStretch(1);
    auto* scroll = new xqScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    // The area has no parent yet: the caller owns it until it goes into a layout or splitter.
    return scroll;
}

void showGnssOutput(xqComboBox* list, bool on, int interval)
{
    if (!on)
        xSettingsList::showDeviceCode(list, 0, xSettingsList::Kind::ByData);
    else if (interval > 0)
        xSettingsList::showDeviceCode(list, interval, xSettingsList::Kind::ByData);
}

// Tests the same two flags as the report branch of ownShipThen, so a name listed here is a
// sentence such a report leaves out.
QStringList ownShipUnread()
{
    QStringList unread;
    if (!xData_AisClassB::ssdReported())
        unread << QStringLiteral("SSD");
    if (!xData_AisClassB::vsdReported())
        unread << QStringLiteral("VSD");
    return unread;
}

void storeGnssOutput(const xqComboBox* list, int32_t& on, int32_t& interval)
{
    const std::optional<int> chosen = xSettingsList::code(list, xSettingsList::Kind::ByData);
    if (!chosen)
        return;
    // Choosing an entry with code 10 gives on 1 and interval 10; choosing 0 afterwards gives on 0
    // and leaves interval at 10.
    on = *chosen != 0 ? 1 : 0;
    if (*chosen != 0)
        interval = *chosen;
}

} // namespace xClassBLists
