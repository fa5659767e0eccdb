#include "xAtoNConfigPage.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqWidget.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kDefaultStationLimit = 5;

bool isAtoNProduct(int productType)
{
    return productType == xZarnDeviceInfo::Product_Velko || productType == xZarnDeviceInfo::Product_T57X;
}

xAtoNMsgSchedule scheduleOf(uint32_t mmsi, uint8_t index)
{
    if (const std::optional<xAtoNMsgSchedule> s = xData_AtoN::getSchedule(21, index, int32_t(mmsi)))
        return *s;
    xAtoNMsgSchedule s;
    s.m_MMSI = mmsi;
    s.m_MsgId = 21;
    s.m_MsgIdIndex = index;
    return s;
}

} // namespace

std::vector<std::string> xAtoNConfigPage::getSettingCmds(char status)
{
    const bool olderLayout = xData_NmeaCommon::FtmVER().m_IsOldFormat;
    xData_AtoN::Lock lock; // one consistent picture of the stations
    const xAtoNStationData real = xData_AtoN::realStation();
    const std::map<uint32_t, xAtoNStationData> others = xData_AtoN::otherStationList();
    std::vector<std::string> out;
    out.reserve(4 * others.size() + 4);
    out.push_back(real.get_AID(0, 1, status));
    for (const auto& o : others)
        out.push_back(o.second.get_AID(real.m_MMSI, 1, status));
    out.push_back(real.get_ACF(status));
    for (const auto& o : others)
        out.push_back(o.second.get_ACF(status));
    out.push_back(olderLayout ? real.get_ACE(status) : real.get_ACG(status));
    for (const auto& o : others)
        out.push_back(olderLayout ? o.second.get_ACE(status) : o.second.get_ACG(status));
    const auto schedule = [&](uint32_t mmsi, uint8_t index) {
        const xAtoNMsgSchedule s = scheduleOf(mmsi, index);
        out.push_back(olderLayout ? s.gen_AAR(status) : s.gen_CBR(status));
    };
    schedule(real.m_MMSI, 0);
    schedule(real.m_MMSI, 1);
    for (const auto& o : others)
        schedule(o.first, 0);
    return out;
}

QStringList xAtoNConfigPage::boxParagraphs(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s).trimmed(); // a name's blanks as they stand
    out << QStringLiteral("\r\n");
    return out;
}

QString xAtoNConfigPage::boxText(const std::vector<std::string>& sentences)
{
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t size = 3;
    for (const std::string& s : sentences)
        size += s.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& s : sentences) {
        size_t from = 0, to = s.size();
        while (from < to && blank(static_cast<unsigned char>(s[from])))
            ++from;
        while (to > from && blank(static_cast<unsigned char>(s[to - 1])))
            --to;
        if (from < to && (static_cast<unsigned char>(s[from]) >= 0x80 || static_cast<unsigned char>(s[to - 1]) >= 0x80))
            text += QString::fromStdString(s).trimmed().toStdString(); // a wider white space may stand at an end
        else
            text.append(s, from, to - from);
        text += '\n';
    }
    text += "\r\n";
    return QString::fromStdString(text);
}

QStringList xAtoNConfigPage::unread()
{
    bool aid = !xData_AtoN::stationsReported();
    bool acf = false;
    bool acg = false;
    bool cbr = false;
    {
        xData_AtoN::Lock lock; // one picture of the stations
        const uint32_t real = xData_AtoN::realStation().m_MMSI;
        aid = aid || real == 0;
        std::vector<std::pair<uint32_t, int>> stations; // MMSI, message 21 schedules Program composes
        if (real != 0)
            stations.emplace_back(real, 2);
        for (const auto& o : xData_AtoN::otherStationList())
            stations.emplace_back(o.first, 1);
        for (const auto& [mmsi, schedules] : stations) {
            acf = acf || !xData_AtoN::stationReported(mmsi, "ACF");
            acg = acg || !xData_AtoN::stationReported(mmsi, "ACG");
            for (int index = 0; index < schedules; ++index)
                cbr = cbr || !xData_AtoN::scheduleReported(mmsi, 21, uint8_t(index));
        }
    }
    QStringList out;
    if (aid)
        out << QStringLiteral("AID");
    if (acf)
        out << QStringLiteral("ACF");
    if (acg)
        out << QStringLiteral("ACG");
    if (cbr)
        out << QStringLiteral("CBR");
    return out;
}

QString xAtoNConfigPage::unreadText(const QStringList& unread)
{
    return xqLanguist::tr("Not read from the device yet: %1. Program sends nothing until the device has reported "
                          "these settings (Refresh reads them again).")
        .arg(unread.join(QStringLiteral(", ")));
}

QString xAtoNConfigPage::lineRefusal(const std::vector<std::string>& sentences)
{
    QStringList lines;
    lines.reserve(int(sentences.size()));
    for (const std::string& s : sentences)
        lines << QString::fromStdString(s);
    return xqWidget::batchRefusal(lines, ProgramFlags);
}

int xAtoNConfigPage::stationCount()
{
    return int(xData_AtoN::otherStationCount()) + 1;
}

int xAtoNConfigPage::maxStationCount(int productType)
{
    if (productType == xZarnDeviceInfo::Product_Velko)
        return xZarnVelko::settings().m_MaxStationCount;
    if (productType == xZarnDeviceInfo::Product_T57X)
        return xZarnDevice_T573::settings().m_MaxStationCount;
    return kDefaultStationLimit;
}

QString xAtoNConfigPage::groupTitle(bool connected, int count, int limit)
{
    const QString aton = xqLanguist::tr("AtoN");
    if (!connected)
        return QStringLiteral("%1 ( 0/ 5)").arg(aton);
    return QStringLiteral("%1 (%2/%3)").arg(aton).arg(count, 2).arg(limit, 2);
}

QString xAtoNConfigPage::widestGroupTitle(int limit)
{
    return groupTitle(true, int(xData_AtoN::MaxOtherStations) + 1, limit);
}

bool xAtoNConfigPage::isNewMmsi(const QString& text)
{
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    return nineDigits.match(text).hasMatch();
}

bool xAtoNConfigPage::acts(int msg, int productType)
{
    switch (msg) {
    case xMsg::Update_Language:
    case xMsg::Update_StyleSheet:
    case xMsg::Session_Disconnected: return true;
    case xMsg::Session_Connected:
    case xMsg::Update_Nmea0183_Formatter:
    case xMsg::Update_CorVaneT573:
    case xMsg::Delete_Station: return isAtoNProduct(productType);
    default: return false;
    }
}

std::optional<xAtoNConfigPage::Look> xAtoNConfigPage::itemLook(uint32_t mmsi)
{
    const std::optional<xAtoNStationData> r = xData_AtoN::stationData(mmsi);
    if (!r)
        return std::nullopt;
    const auto look = [&](int icon, const char* type) {
        return Look{icon, QStringLiteral("%1\r\n%2").arg(mmsi).arg(xAtoNText::tr(type))};
    };
    switch (r->m_StationType) {
    case xAtoNStationData::Type_Real: return look(IconReal, QT_TRANSLATE_NOOP("xqLanguist", "Real Station"));
    case xAtoNStationData::Type_Virtual: return look(IconVirtual, QT_TRANSLATE_NOOP("xqLanguist", "Virtual Station"));
    case xAtoNStationData::Type_Synthetic:
        return look(IconReal, QT_TRANSLATE_NOOP("xqLanguist", "Synthetic Station"));
    default: return std::nullopt;
    }
}

xAtoNConfigPage::Reply xAtoNConfigPage::replyKind(const QString& formatter)
{
    if (formatter == QLatin1String("AID"))
        return Reply_Stations;
    for (const char* f : {"ACF", "ACG", "CBR", "ACE", "AAR"})
        if (formatter == QLatin1String(f))
            return Reply_Settings;
    return Reply_None;
}

xAtoNConfigPage::AddCommand xAtoNConfigPage::addCommand(const QString& newMmsi)
{
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    const std::string text = "$AIAID," + xAtoNText::mmsi9(real).toStdString() + ",1,"
                             + xAtoNText::mmsi9(newMmsi.toUInt()).toStdString() + (real != 0 ? ",V,C" : ",R,C");
    return {xNmea0183_ex::appendChecksum(text, true), real != 0};
}

std::optional<xAtoNConfigPage::DeleteCommand> xAtoNConfigPage::deleteStation(uint32_t mmsi)
{
    if (mmsi == 0)
        return std::nullopt;
    xData_AtoN::Lock lock;
    const std::optional<xAtoNStationData> r = xData_AtoN::stationData(mmsi);
    if (!r)
        return std::nullopt;
    DeleteCommand c{r->get_AID(xData_AtoN::realStation().m_MMSI, 0, 'C'),
                    r->m_StationType == xAtoNStationData::Type_Real};
    xData_AtoN::deleteStation(mmsi);
    return c;
}

std::vector<std::string> xAtoNConfigPage::refreshQueries(int productType)
{
    if (productType != xZarnDeviceInfo::Product_T57X)
        return {};
    return xZarnDevice_T573::getQueryRequest_AtoNStation();
}

std::vector<uint32_t> xAtoNConfigPage::updateStationData()
{
    std::vector<uint32_t> added;
    xData_AtoN::Lock lock;
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    if (real == 0)
        return added;
    const auto add = [&](uint32_t mmsi) {
        if (!m_Listed.insert(mmsi).second)
            return;
        m_Items.push_back(mmsi);
        added.push_back(mmsi);
    };
    add(real);
    xData_AtoN::StationArrivals arrivals = xData_AtoN::stationArrivals(m_StoreEpoch, m_StoreSeen);
    m_StoreEpoch = arrivals.epoch;
    m_StoreSeen = arrivals.count;
    // Stations that arrived together are listed in ascending MMSI.
    std::sort(arrivals.mmsis.begin(), arrivals.mmsis.end());
    for (const uint32_t mmsi : arrivals.mmsis)
        add(mmsi);
    return added;
}

void xAtoNConfigPage::resetList()
{
    m_Unsent = false; // the store is read from the device again
    m_ResetInBatch = m_BatchRunning;
    m_Items.clear();
    m_Listed.clear();
    m_StoreEpoch = 0;
    m_StoreSeen = 0;
}

namespace {
// Why Program is disabled while a field the user changed is in error.
const char* const kEditorRefusal = QT_TRANSLATE_NOOP("xqLanguist", "A field of the station holds what no sentence can carry (a name takes letters, digits and blanks, and no , * $ ! \\ ^ ~): Program sends nothing until it is corrected.");
} // namespace

xAtoNConfigPage::Buttons xAtoNConfigPage::buttons(int productType) const
{
    Buttons b;
    const bool belowLimit = stationCount() < maxStationCount(productType);
    b.newMmsiField = belowLimit;
    b.addToolTip = xAtoNText::tr(belowLimit ? QT_TRANSLATE_NOOP("xqLanguist", "Add an AtoN Station")
                                                 : QT_TRANSLATE_NOOP("xqLanguist", "Current station count reach limit"));
    b.add = belowLimit && m_NewMmsiValid && !m_BatchRunning;
    b.refresh = !m_BatchRunning;
    b.programRefusal = programRefusal();
    b.program = b.programRefusal.isEmpty() && !m_BatchRunning;
    b.programHighlighted = m_Highlight;
    b.deleteStation = !m_BatchRunning;
    return b;
}

QString xAtoNConfigPage::programRefusal() const
{
    if (!m_Unread.isEmpty())
        return unreadText(m_Unread);
    if (!m_LineRefusal.isEmpty())
        return m_LineRefusal;
    if (m_EditorError)
        return m_EditorReason.isEmpty() ? xAtoNText::tr(kEditorRefusal) : m_EditorReason;
    return QString();
}

void xAtoNConfigPage::editorChanged(bool changed, bool hasError, const QString& reason)
{
    m_EditorError = hasError;
    m_EditorReason = hasError ? reason : QString();
    m_Highlight = (changed || m_Unsent) && !hasError;
}

void xAtoNConfigPage::batchFinished(bool complete)
{
    m_BatchRunning = false;
    if (m_ResetInBatch) {
        // The edits went with the reset (the link was lost): nothing is unsent.
        m_ResetInBatch = false;
        m_Unsent = false;
        m_Highlight = false;
        return;
    }
    m_Unsent = !complete;
    if (!complete)
        m_Highlight = !m_EditorError;
}

void xAtoNConfigPage::programStarted(bool taken)
{
    if (!taken)
        return;
    m_BatchRunning = true;
    m_ResetInBatch = false;
    m_Highlight = false;
}
