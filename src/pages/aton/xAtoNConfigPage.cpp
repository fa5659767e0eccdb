/*
 * Composes what the AtoN settings page sends and decides which of its buttons may act. Program's
 * batch is built by SettingCmdsBuild, which copies the stations out of xData_AtoN under its lock
 * and then composes them in steps, so a store that changes between steps does not alter the batch.
 * Unread settings, refused lines and editor errors each hold Program back, and programRefusal()
 * ranks them. The batch, unsent and highlight flags follow a batch's life: programStarted(), then
 * batchFinished(), with editorChanged() possible in between.
 */
#include "xAtoNConfigPage.h"

#include "pages/aton/xAtoNChainingList.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqWidget.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kDefaultStationLimit = 5;
// What Program waits for of one station: "ACF, CBR of station 201000002".
const char* const kUnreadOf = QT_TRANSLATE_NOOP("xqLanguist", "%1 of station %2");

bool isAtoNProduct(int productType)
{
    return xZarnProductTable::isAtoN(productType);
}

// A station's message 21 schedule as stored, or the defaults under its key.
xAtoNMsgSchedule scheduleOf(uint32_t mmsi, uint8_t index, const std::optional<xAtoNMsgSchedule>& stored)
{
    if (stored)
        return *stored;
    xAtoNMsgSchedule s;
    s.m_MMSI = mmsi;
    s.m_MsgId = 21;
    s.m_MsgIdIndex = index;
    return s;
}

xAtoNMsgSchedule scheduleOf(uint32_t mmsi, uint8_t index)
{
    return scheduleOf(mmsi, index, xData_AtoN::getSchedule(21, index, int32_t(mmsi)));
}

// A station's AID names its role as the device's AID reply gave it (the
// unit's own station, or one it transmits for); the station type an ACF
// reply carries goes back in the ACF and must not make the file name the
// unit's own station another's, or another station the unit's own.
std::string aidOf(xAtoNStationData station, bool own, uint32_t ownMmsi, int add, char status)
{
    // The station is taken by value, so the role written here reaches neither the store nor the
    // ACF, which keeps the stored type.
    station.m_StationType = xAtoNConfigPage::typeInRole(station, own);
    return station.get_AID(ownMmsi, add, status);
}

} // namespace

std::vector<std::string> xAtoNConfigPage::getSettingCmds(char status)
{
    return getSettingCmds(status, {});
}

std::vector<std::string> xAtoNConfigPage::getSettingCmds(char status, const LeftOut& leftOut)
{
    SettingCmdsBuild build(status, leftOut);
    // Takes every station in a single step. Smaller steps spread the same work over several calls
    // with the same result.
    build.step(int(build.stations()));
    return build.take();
}

// The sentences go to their places in one vector: the AIDs (the real
// station's first), the ACFs, the ACGs (ACEs), then the real station's two
// schedules and each other station's one.
xAtoNConfigPage::SettingCmdsBuild::SettingCmdsBuild(char status, LeftOut leftOut)
    : m_Status(status), m_LeftOut(std::move(leftOut)), m_OlderLayout(xData_NmeaCommon::FtmVER().m_IsOldFormat)
{
    xData_AtoN::Lock lock; // one consistent picture of the stations
    const xAtoNStationData real = xData_AtoN::realStation();
    // The other stations are copied together with their message 21 schedule, so step() reads
    // nothing from the store.
    m_Others = xData_AtoN::otherStationsWithSchedule(21, 0);
    m_RealMmsi = real.m_MMSI;
    const size_t n = m_Others.size();
    // With n other stations the AIDs take places 0 to n, the ACFs n + 1 to 2n + 1, the ACGs 2n + 2
    // to 3n + 2, the real station's schedules 3n + 3 and 3n + 4, and the other schedules the last
    // n. For n = 2 that makes 13 places: AIDs 0 to 2, ACFs 3 to 5, ACGs 6 to 8, schedules 9 and
    // 10, then 11 and 12. step() uses the same offsets, so both must change together.
    m_Out.resize(4 * n + 5);
    m_Out[0] = aidOf(real, true, 0, 1, status);
    m_Out[n + 1] = real.get_ACF(status);
    // The layout was read once at construction, so a batch built in several steps does not mix ACE
    // and AAR with ACG and CBR.
    m_Out[2 * n + 2] = m_OlderLayout ? real.get_ACE(status) : real.get_ACG(status);
    for (const size_t index : {0, 1}) {
        const xAtoNMsgSchedule s = scheduleOf(real.m_MMSI, uint8_t(index));
        m_Out[3 * n + 3 + index] = m_OlderLayout ? s.gen_AAR(status) : s.gen_CBR(status);
    }
}

bool xAtoNConfigPage::SettingCmdsBuild::step(int stations)
{
    const size_t n = m_Others.size();
    // At least one station is taken, so a count of zero or less still moves the build on. With 5
    // stations, m_Next at 3 and a step of 4, the end is min(5, 7) = 5.
    const size_t end = std::min(n, m_Next + size_t(std::max(1, stations)));
    for (size_t i = m_Next; i < end; ++i) {
        const xAtoNStationData& o = m_Others[i].station;
        // A station missing from the map gets mask 0 and so all its lines. The AID is composed
        // whatever the mask says.
        const auto left = m_LeftOut.find(m_Others[i].mmsi);
        const unsigned out = left == m_LeftOut.end() ? 0 : left->second;
        m_Out[1 + i] = aidOf(o, false, m_RealMmsi, 1, m_Status);
        if (!(out & Line_ACF))
            m_Out[n + 2 + i] = o.get_ACF(m_Status);
        if (!(out & Line_ACG))
            m_Out[2 * n + 3 + i] = m_OlderLayout ? o.get_ACE(m_Status) : o.get_ACG(m_Status);
        if (!(out & Line_CBR)) {
            const xAtoNMsgSchedule s = scheduleOf(m_Others[i].mmsi, 0, m_Others[i].schedule);
            m_Out[3 * n + 5 + i] = m_OlderLayout ? s.gen_AAR(m_Status) : s.gen_CBR(m_Status);
        }
    }
    m_Next = end;
    return done();
}

// Call it once, after step() has covered all stations: the sentences are moved out, and places not
// composed yet are still empty. Empty places are dropped only when lines were to be left out;
// otherwise the result keeps all 4n + 5 entries.
std::vector<std::string> xAtoNConfigPage::SettingCmdsBuild::take()
{
    // A line left out left its place empty.
    if (!m_LeftOut.empty())
        m_Out.erase(std::remove_if(m_Out.begin(), m_Out.end(), [](const std::string& l) { return l.empty(); }),
                    m_Out.end());
    return std::move(m_Out);
}

QStringList xAtoNConfigPage::boxParagraphs(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s).trimmed(); // a name's blanks as they stand
    out << QStringLiteral("\r\n");
    return out;
}

// Each line ends in its own newline, so the text can also be put together from boxLines() over
// adjoining ranges, with the closing CR LF added once at the end.
QString xAtoNConfigPage::boxText(const std::vector<std::string>& sentences)
{
    return boxLines(sentences, 0, sentences.size()) + QLatin1String("\r\n");
}

QString xAtoNConfigPage::boxLines(const std::vector<std::string>& sentences, size_t from, size_t to)
{
    // The ASCII characters that QString::trimmed drops: the space and the codes from tab to
    // carriage return.
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    to = std::min(to, sentences.size());
    // Adds up the untrimmed lengths and a newline for each line, so that appending rarely has to
    // reallocate.
    size_t size = 3;
    for (size_t i = from; i < to; ++i)
        size += sentences[i].size() + 1;
    std::string text;
    text.reserve(size);
    for (size_t i = from; i < to; ++i) {
        const std::string& s = sentences[i];
        // These hide the method's from and to inside the loop body: here they are positions within
        // one sentence, while the loop's own condition still counts lines.
        size_t from = 0, to = s.size();
        while (from < to && blank(static_cast<unsigned char>(s[from])))
            ++from;
        while (to > from && blank(static_cast<unsigned char>(s[to - 1])))
            --to;
        // A byte from 0x80 up belongs to a multi-byte UTF-8 character, such as the no-break space
        // C2 A0, which the byte test above cannot recognise. Only such lines pay for the
        // conversion to QString and back.
        if (from < to && (static_cast<unsigned char>(s[from]) >= 0x80 || static_cast<unsigned char>(s[to - 1]) >= 0x80))
            text += QString::fromStdString(s).trimmed().toStdString(); // a wider white space may stand at an end
        else
            text.append(s, from, to - from);
        text += '\n';
    }
    return QString::fromStdString(text);
}

QStringList xAtoNConfigPage::unread(const std::unordered_set<uint32_t>& accepted)
{
    QStringList out;
    xData_AtoN::Lock lock; // one picture of the stations
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    // Until the stations and the own MMSI are known there is no list to check, so AID is the only
    // thing named.
    if (!xData_AtoN::stationsReported() || real == 0)
        return {QStringLiteral("AID")};
    std::vector<std::pair<uint32_t, int>> stations; // MMSI, message 21 schedules Program composes
    stations.emplace_back(real, 2);
    // Accepted stations are skipped. The real station is checked even if the set contains it, as
    // it was put in above.
    for (const auto& o : xData_AtoN::otherStationList())
        if (accepted.count(o.first) == 0)
            stations.emplace_back(o.first, 1);
    for (const auto& [mmsi, schedules] : stations) {
        QStringList missing;
        if (!xData_AtoN::stationReported(mmsi, "ACF"))
            missing << QStringLiteral("ACF");
        if (!xData_AtoN::stationReported(mmsi, "ACG"))
            missing << QStringLiteral("ACG");
        // The real station has two schedules behind the one name CBR, so the loop stops at the
        // first missing one and names it once.
        for (int index = 0; index < schedules; ++index)
            if (!xData_AtoN::scheduleReported(mmsi, 21, uint8_t(index))) {
                missing << QStringLiteral("CBR");
                break;
            }
        if (!missing.isEmpty())
            out << xAtoNText::tr(kUnreadOf).arg(missing.join(QStringLiteral(", ")), xAtoNText::mmsi9(mmsi));
    }
    return out;
}

QString xAtoNConfigPage::unreadText(const QStringList& unread)
{
    return xqLanguist::tr("Not read from the device yet: %1. Program sends nothing until the device has reported "
                          "these settings (Refresh reads them again).")
        .arg(unread.join(QStringLiteral("; ")));
}

QString xAtoNConfigPage::lineRefusal(const std::vector<std::string>& sentences)
{
    return lineRefusal(sentences, 0, sentences.size());
}

QString xAtoNConfigPage::lineRefusal(const std::vector<std::string>& sentences, size_t from, size_t to)
{
    to = std::min(to, sentences.size());
    QStringList lines;
    // The difference is unsigned and would wrap if from lay beyond the clamped end. Such a range
    // gives an empty list.
    lines.reserve(int(to > from ? to - from : 0));
    for (size_t i = from; i < to; ++i)
        lines << QString::fromStdString(sentences[i]);
    return xqWidget::batchRefusal(lines, ProgramFlags);
}

int xAtoNConfigPage::stationCount()
{
    // The unit's own station is always counted, so an empty store gives 1.
    return int(xData_AtoN::otherStationCount()) + 1;
}

int xAtoNConfigPage::maxStationCount(int productType)
{
    const xZarnProductTable::Row* row = xZarnProductTable::find(productType);
    // The default applies both to a product without a table row and to a row without a count
    // function.
    return row && row->maxStationCount ? row->maxStationCount() : kDefaultStationLimit;
}

QString xAtoNConfigPage::groupTitle(bool connected, int count, int limit)
{
    const QString aton = xqLanguist::tr("AtoN");
    // Without a connection the numbers are fixed and the arguments ignored. Otherwise both are
    // padded to two characters, so 3 of 5 reads ( 3/ 5) and the title keeps its length up to 99.
    if (!connected)
        return QStringLiteral("%1 ( 0/ 5)").arg(aton);
    return QStringLiteral("%1 (%2/%3)").arg(aton).arg(count, 2).arg(limit, 2);
}

QString xAtoNConfigPage::widestGroupTitle(int limit)
{
    // Uses the largest count the store can hold plus the own station, so space measured from this
    // title also fits the smaller counts.
    return groupTitle(true, int(xData_AtoN::MaxOtherStations) + 1, limit);
}

bool xAtoNConfigPage::isNewMmsi(const QString& text)
{
    // A station's MMSI goes only whole: nine digits, and not the zeros that
    // stand for no station.
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    return nineDigits.match(text).hasMatch() && text != QLatin1String("000000000");
}

bool xAtoNConfigPage::acts(int msg, int productType)
{
    // The first group concerns the page whatever the product is, its language, style and the end
    // of a session. The second matters only while the product is an AtoN.
    switch (msg) {
    case xMsg::Update_Language:
    case xMsg::Update_StyleSheet:
    case xMsg::Session_LinkEnded:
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
    return lookOf(mmsi, itemType(mmsi));
}

int xAtoNConfigPage::itemType(uint32_t mmsi)
{
    if (mmsi == 0)
        return xAtoNStationData::Type_None;
    // The type alone: a thousand items are looked at after a burst, and a
    // copy of each station's record would cost far more than its type.
    xData_AtoN::Lock lock;
    // This is a pointer and not a copy, so it may be used only while the lock is held.
    const xAtoNStationData* station = xData_AtoN::getStationData(mmsi);
    return station ? typeInRole(*station, mmsi == xData_AtoN::realStation().m_MMSI) : xAtoNStationData::Type_None;
}

// Changes a type only where it contradicts the role: the own station stored as virtual or
// synthetic counts as real, and another station stored as real counts as virtual. Another station
// stored as synthetic stays synthetic.
int xAtoNConfigPage::typeInRole(const xAtoNStationData& station, bool own)
{
    // A station no AID reply named (an empty store) keeps its type.
    const int type = station.m_StationType;
    if (own && (type == xAtoNStationData::Type_Virtual || type == xAtoNStationData::Type_Synthetic))
        return xAtoNStationData::Type_Real;
    if (!own && type == xAtoNStationData::Type_Real)
        return xAtoNStationData::Type_Virtual;
    return type;
}

std::optional<xAtoNConfigPage::Look> xAtoNConfigPage::lookOf(uint32_t mmsi, int type)
{
    const auto look = [&](int icon, const char* text) {
        return Look{icon, QStringLiteral("%1\r\n%2").arg(mmsi).arg(xAtoNText::tr(text))};
    };
    switch (type) {
    case xAtoNStationData::Type_Real: return look(IconReal, QT_TRANSLATE_NOOP("xqLanguist", "Real Station"));
    case xAtoNStationData::Type_Virtual: return look(IconVirtual, QT_TRANSLATE_NOOP("xqLanguist", "Virtual Station"));
    case xAtoNStationData::Type_Synthetic:
        // A synthetic station shares the real station's icon, and only the text tells them apart.
        return look(IconReal, QT_TRANSLATE_NOOP("xqLanguist", "Synthetic Station"));
    // This also covers the Type_None that itemType returns for 0 and for a station the store does
    // not hold.
    default: return std::nullopt;
    }
}

xAtoNConfigPage::Reply xAtoNConfigPage::replyKind(const QString& formatter)
{
    if (formatter == QLatin1String("AID"))
        return Reply_Stations;
    // ACE and AAR stand in the older layout where ACG and CBR do now, so replies of either layout
    // count as settings.
    for (const char* f : {"ACF", "ACG", "CBR", "ACE", "AAR"})
        if (formatter == QLatin1String(f))
            return Reply_Settings;
    return Reply_None;
}

xAtoNConfigPage::AddCommand xAtoNConfigPage::addCommand(const QString& newMmsi)
{
    // Exactly one half of the result is filled: a refusal comes with an empty sentence, a sentence
    // with an empty reason.
    if (QString why = addRefusal(newMmsi); !why.isEmpty())
        return {std::string(), why};
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    // The new MMSI goes in as typed, which keeps leading zeros; addRefusal has made sure that it
    // is nine digits. For own station 201000001 and new station 201000009 the text is
    // $AIAID,201000001,1,201000009,V,C before the checksum.
    const std::string text = "$AIAID," + xAtoNText::mmsi9(real).toStdString() + ",1," + newMmsi.toStdString() + ",V,C";
    return {xNmea0183_ex::appendChecksum(text, true), QString()};
}

std::optional<xAtoNConfigPage::DeleteCommand> xAtoNConfigPage::deleteStation(uint32_t mmsi)
{
    if (mmsi == 0)
        return std::nullopt;
    xData_AtoN::Lock lock;
    const std::optional<xAtoNStationData> r = xData_AtoN::stationData(mmsi);
    if (!r)
        return std::nullopt;
    // The letter of the station's role: a device deletes the station the
    // AID names, and ignores a real one named as virtual (or the reverse).
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    const bool own = mmsi == real;
    // The sentence and the role are settled before the store drops the station, because both
    // depend on what the store says now. The second value tells the caller that the station counts
    // as the real one. The store entry goes whether or not the command is sent afterwards, so the
    // caller has to send it.
    DeleteCommand c{aidOf(*r, own, real, 0, 'C'), typeInRole(*r, own) == xAtoNStationData::Type_Real};
    xData_AtoN::deleteStation(mmsi);
    return c;
}

std::vector<std::string> xAtoNConfigPage::refreshQueries(int productType)
{
    const xZarnProductTable::Row* row = xZarnProductTable::find(productType);
    // An unknown product, or one without a query function, gives an empty list and so nothing to
    // send.
    return row && row->stationQueries ? row->stationQueries() : std::vector<std::string>{};
}

// Appends stations not listed yet to m_Items and returns just those, so a view can add them
// without rebuilding itself. While the own station is unknown nothing is listed and the store
// marks stay as they are, which leaves the arrivals for a later call.
std::vector<uint32_t> xAtoNConfigPage::updateStationData()
{
    std::vector<uint32_t> added;
    xData_AtoN::Lock lock;
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    if (real == 0)
        return added;
    const auto add = [&](uint32_t mmsi) {
        // The set keeps the list free of duplicates, also when the own station, added first, turns
        // up among the arrivals.
        if (!m_Listed.insert(mmsi).second)
            return;
        m_Items.push_back(mmsi);
        added.push_back(mmsi);
    };
    add(real);
    // The epoch and count from the previous call tell the store where this list left off. Both are
    // replaced by the new marks before the arrivals are listed.
    xData_AtoN::StationArrivals arrivals = xData_AtoN::stationArrivals(m_StoreEpoch, m_StoreSeen);
    m_StoreEpoch = arrivals.epoch;
    m_StoreSeen = arrivals.count;
    // Stations that arrived together are listed in ascending MMSI.
    std::sort(arrivals.mmsis.begin(), arrivals.mmsis.end());
    for (const uint32_t mmsi : arrivals.mmsis)
        add(mmsi);
    return added;
}

void xAtoNConfigPage::added(uint32_t mmsi, int link)
{
    // The set belongs to one link, so the first station added on another link drops those of the
    // link before.
    if (link != m_AddedLink)
        m_Added.clear();
    m_AddedLink = link;
    m_Added.insert(mmsi);
}

void xAtoNConfigPage::linkEnded(int link)
{
    // With stations added on link 3, a late end of link 2 changes nothing, while the end of link 3
    // clears them. A link of 0 clears them in any case.
    if (link != 0 && link < m_AddedLink)
        return; // an older link's end, late: the stations were added since
    m_Added.clear();
    m_UserSet.clear();
}

// Remembers which lines the user edited for a station added on this link, collecting the bits over
// several calls. leftOut() then lets those lines go out although the device has not reported them.
// It looks at no other stations, so edits to others are not kept.
void xAtoNConfigPage::userSet(uint32_t mmsi, unsigned lines)
{
    if (lines != 0 && m_Added.count(mmsi) != 0)
        m_UserSet[mmsi] |= lines;
}

// Finds, for each station added on this link, the lines the device has not reported and the user
// has not edited. SettingCmdsBuild skips them, so Program does not send values for them that came
// from neither.
xAtoNConfigPage::LeftOut xAtoNConfigPage::leftOut() const
{
    LeftOut out;
    if (m_Added.empty())
        return out;
    xData_AtoN::Lock lock;
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    for (const uint32_t mmsi : m_Added) {
        // The own station is sent whole, and a station that has left the store has no sentences to
        // leave out.
        if (mmsi == real || !xData_AtoN::stationDataExist(mmsi))
            continue;
        unsigned lines = 0;
        if (!xData_AtoN::stationReported(mmsi, "ACF"))
            lines |= Line_ACF;
        if (!xData_AtoN::stationReported(mmsi, "ACG"))
            lines |= Line_ACG;
        if (!xData_AtoN::scheduleReported(mmsi, 21, 0))
            lines |= Line_CBR;
        const auto set = m_UserSet.find(mmsi);
        // If ACF and CBR are unreported and the user edited the ACF, the mask drops from both bits
        // to Line_CBR alone.
        if (set != m_UserSet.end())
            lines &= ~set->second;
        // Stations with nothing to leave out get no entry, so the map stays empty when every line
        // goes out.
        if (lines != 0)
            out.emplace(mmsi, lines);
    }
    return out;
}

void xAtoNConfigPage::resetList()
{
    m_UserSet.clear(); // the edits went with the store
    m_Unsent = false; // the store is read from the device again
    // Tells batchFinished() that the list was reset under a running batch. Without it, an
    // incomplete end would mark the page unsent and highlight Program again.
    m_ResetInBatch = m_BatchRunning;
    m_Items.clear();
    m_Listed.clear();
    // With both marks at zero the next updateStationData() starts from the beginning. m_Added is
    // kept, as it follows the link and not the list.
    m_StoreEpoch = 0;
    m_StoreSeen = 0;
}

namespace {
const char* const kAddTip = QT_TRANSLATE_NOOP("xqLanguist", "Add an AtoN Station");
const char* const kLimitReached = QT_TRANSLATE_NOOP("xqLanguist", "Current station count reach limit");
// Why Add is disabled while the new station's MMSI is not one.
const char* const kNewMmsiRefusal = QT_TRANSLATE_NOOP("xqLanguist", "A new station's MMSI is nine digits, not 000000000: Add sends nothing until one is typed.");
// ... while the unit's own station, which heads the command, is unknown.
const char* const kAddUnread = QT_TRANSLATE_NOOP("xqLanguist", "Not read from the device yet: AID. Add sends nothing until the device has reported its own station, which heads the command (Refresh reads it again).");
// ... for a station the unit has: the device ignores it.
const char* const kAddOwn = QT_TRANSLATE_NOOP("xqLanguist", "%1 is the unit's own station: Add sends nothing for it, a new station has an MMSI of its own.");
const char* const kAddKnown = QT_TRANSLATE_NOOP("xqLanguist", "%1 is a station of the unit already: Add sends nothing for it.");
// Why Program is disabled while a field the user changed is in error.
const char* const kEditorRefusal = QT_TRANSLATE_NOOP("xqLanguist", "A field of the station holds what no sentence can carry (a name takes letters, digits and blanks, and no , * $ ! \\ ^ ~): Program sends nothing until it is corrected.");
} // namespace

QString xAtoNConfigPage::addRefusal(const QString& newMmsi)
{
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    // This check comes first because the rest relies on it: it ensures a known own station and
    // nine digits, so the conversion below is exact and fits 32 bits.
    switch (xAtoNChainingList::aidFault(real, newMmsi)) {
    case xAtoNChainingList::AidFault::OwnUnread: return xAtoNText::tr(kAddUnread);
    case xAtoNChainingList::AidFault::NoMmsi: return xAtoNText::tr(kNewMmsiRefusal);
    case xAtoNChainingList::AidFault::None: break;
    }
    const uint32_t mmsi = newMmsi.toUInt();
    if (mmsi == real)
        return xAtoNText::tr(kAddOwn).arg(newMmsi);
    if (xData_AtoN::stationDataExist(mmsi))
        return xAtoNText::tr(kAddKnown).arg(newMmsi);
    return QString();
}

xAtoNConfigPage::Buttons xAtoNConfigPage::buttons(int productType) const
{
    Buttons b;
    const bool belowLimit = stationCount() < maxStationCount(productType);
    b.newMmsiField = belowLimit;
    const QString refusal = addRefusal(m_NewMmsiText);
    // A held Add says why, as Program does; beside it once something is typed.
    b.addToolTip = !belowLimit ? xAtoNText::tr(kLimitReached) : refusal.isEmpty() ? xAtoNText::tr(kAddTip) : refusal;
    // An empty field is refused too, but then the reason shows only in the tool tip, before the
    // user has typed anything.
    if (belowLimit && !m_NewMmsiText.isEmpty())
        b.addReason = refusal;
    b.add = belowLimit && refusal.isEmpty() && !m_BatchRunning;
    b.refresh = !m_BatchRunning;
    b.programRefusal = programRefusal();
    // A running batch disables Program without giving a reason, so programRefusal can be empty
    // while the button is off.
    b.program = b.programRefusal.isEmpty() && !m_BatchRunning;
    b.programHighlighted = m_Highlight;
    b.deleteStation = !m_BatchRunning;
    return b;
}

// Gives one reason at a time, in a fixed order: settings not read yet, then a line that would be
// refused, then an error in the editor. Clearing one may therefore bring up the next.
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
    // An incomplete batch keeps the highlight on even when the editor reports no change, since
    // part of the settings has not gone out. An error turns it off, as Program is held then.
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
    // After a complete batch the highlight is left alone: programStarted() had cleared it, so if
    // it is on now, an edit made during the batch set it and still has to be sent.
    if (!complete)
        m_Highlight = !m_EditorError;
}

void xAtoNConfigPage::programStarted(bool taken)
{
    // A batch that was not taken changes nothing, so the highlight stays and Program can be
    // pressed again.
    if (!taken)
        return;
    m_BatchRunning = true;
    m_ResetInBatch = false;
    m_Highlight = false;
}
