#include "xData_NmeaCommon.h"

#include "nmea/xData_LinkSession.h"
#include "nmea/xModelLog.h"

#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_ex.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace {

using Fields = xData_NmeaCommon::Fields;
using VerText = std::string xData_NmeaFtm_VER::*;

// A reader of a one-sentence record: it never completes a set.
template <auto Read>
bool readSingle(const Fields& fields)
{
    Read(fields);
    return false;
}

// The readers in the order of the store's formatter list; each tells whether
// the sentence completed a set.
using Reader = bool (*)(const Fields&);
constexpr std::array<Reader, xNmeaFmt::CommonFmt.size()> kReaders = {
    &readSingle<&xData_NmeaCommon::updateByVER>, &xData_NmeaCommon::updateByCEK,
    &readSingle<&xData_NmeaCommon::updateByAKE>, &readSingle<&xData_NmeaCommon::updateBySPO>,
    &readSingle<&xData_NmeaCommon::updateByALR>, &xData_NmeaCommon::updateByTXT};
static_assert(xNmeaFmt::CommonFmt[0] == "VER" && xNmeaFmt::CommonFmt[1] == "CEK" && xNmeaFmt::CommonFmt[2] == "AKE"
                  && xNmeaFmt::CommonFmt[3] == "SPO" && xNmeaFmt::CommonFmt[4] == "ALR"
                  && xNmeaFmt::CommonFmt[5] == "TXT",
              "kReaders follows the order of the common formatter list");

// --- VER layouts ------------------------------------------------------------
// Fields from 4 on; the standard layout has the device type in field 3 and the
// sequential identifier in field 10, the older one the sequential identifier in
// field 3 and the hardware revision in field 10.
constexpr std::array<VerText, 6> kStandardFrom4 = {
    &xData_NmeaFtm_VER::m_VendorId,      &xData_NmeaFtm_VER::m_UniqueIdentifier,
    &xData_NmeaFtm_VER::m_ManufacturerSerialNo, &xData_NmeaFtm_VER::m_ModelCode,
    &xData_NmeaFtm_VER::m_SoftwareRevision,     &xData_NmeaFtm_VER::m_HardwareRevision};
constexpr std::array<VerText, 7> kOlderFrom4 = {
    &xData_NmeaFtm_VER::m_DeviceType,       &xData_NmeaFtm_VER::m_VendorId,
    &xData_NmeaFtm_VER::m_UniqueIdentifier, &xData_NmeaFtm_VER::m_ManufacturerSerialNo,
    &xData_NmeaFtm_VER::m_ModelCode,        &xData_NmeaFtm_VER::m_SoftwareRevision,
    &xData_NmeaFtm_VER::m_HardwareRevision};
// A sentence numbered 1 starts the identity afresh; the vendor stays.
constexpr std::array<VerText, 6> kClearedBySentence1 = {
    &xData_NmeaFtm_VER::m_DeviceType,       &xData_NmeaFtm_VER::m_UniqueIdentifier,
    &xData_NmeaFtm_VER::m_ManufacturerSerialNo, &xData_NmeaFtm_VER::m_ModelCode,
    &xData_NmeaFtm_VER::m_SoftwareRevision,     &xData_NmeaFtm_VER::m_HardwareRevision};
constexpr size_t kVerMinFields = 10;  // standard layout, sentence not numbered 1
constexpr size_t kVerFullFields = 11; // either layout with field 10

template <size_t N>
void storeNonEmpty(xData_NmeaFtm_VER& v, const Fields& f, size_t first, const std::array<VerText, N>& layout)
{
    for (size_t k = 0; k < N; ++k)
        if (!f[first + k].empty())
            v.*layout[k] = f[first + k];
}

// A group number of VER or CEK: a digit 1 to 9 in the first character.
int groupNumber(const std::string& text)
{
    const int d = xNmea0183_ex::leadingDigit(text);
    return d >= 1 ? d : -1;
}

// Applies one VER sentence to v. False when the sentence is too short for its
// layout; the caller then keeps the stored record as it was.
bool readVer(const Fields& f, xData_NmeaFtm_VER& v)
{
    v.m_IsOldFormat = true;
    if (!f[1].empty()) {
        v.m_TotalSentenceNo = std::max(groupNumber(f[1]), 0);
        if (v.m_TotalSentenceNo == 0)
            return true;
    }
    if (!f[2].empty()) {
        v.m_SentenceNo = std::max(groupNumber(f[2]), 0);
        if (v.m_SentenceNo == 0)
            return true;
        if (v.m_SentenceNo == 1)
            for (VerText t : kClearedBySentence1)
                (v.*t).clear();
    }
    const bool first = v.m_SentenceNo == 1;
    const std::string& f3 = f[3];
    bool older = false;
    if (f3.size() == 2) {
        v.m_IsOldFormat = false;
        v.m_DeviceType = f3;
    } else if (!f3.empty()) {
        older = true;
        if (first && xNmea0183_ex::leadingDigit(f3) >= 0)
            v.m_SequentialId = xNmea0183_ex::leadingDigit(f3);
    } else {
        older = v.m_TotalSentenceNo == 1 && v.m_SentenceNo == 1;
    }
    if (f.size() < (older || first ? kVerFullFields : kVerMinFields))
        return false;
    if (older) {
        storeNonEmpty(v, f, 4, kOlderFrom4);
        return true;
    }
    storeNonEmpty(v, f, 4, kStandardFrom4);
    if (first && xNmea0183_ex::leadingDigit(f[10]) >= 0)
        v.m_SequentialId = xNmea0183_ex::leadingDigit(f[10]);
    return true;
}

// "$AIVER,total,number," and fields 3 to 10, then one further empty field.
std::string composeVer(int total, int number, const std::array<std::string, 8>& from3)
{
    std::string s = "$AIVER," + std::to_string(total) + "," + std::to_string(number);
    for (const std::string& text : from3)
        s += "," + xNmea0183_ex::sentenceSafeText(text);
    s += ",";
    return xNmea0183_ex::appendChecksum(s, true);
}

std::string statusText(char status)
{
    return xNmea0183_ex::sentenceSafeText(std::string_view(&status, 1));
}

} // namespace

const std::vector<std::string> xData_NmeaCommon::m_SupportFmt(xNmeaFmt::CommonFmt.begin(),
                                                              xNmeaFmt::CommonFmt.end());
xData_NmeaFtm_VER xData_NmeaCommon::m_VER;
std::map<int, xData_NmeaFtm_ALR> xData_NmeaCommon::m_ALRData;
std::deque<int> xData_NmeaCommon::m_ALRNumbers;
int32_t xData_NmeaCommon::m_TXT_TotalSentenceNo = 0;
int32_t xData_NmeaCommon::m_TXT_SentenceNo = 0;
int32_t xData_NmeaCommon::m_TXT_TextIdentifier = 0;
std::string xData_NmeaCommon::m_TXT_TalkerId;
std::string xData_NmeaCommon::m_TXT_TextMessage;
std::string xData_NmeaCommon::m_EncryptionKey;
int32_t xData_NmeaCommon::m_TotalSentenceNo_CEK = 0;
int32_t xData_NmeaCommon::m_SentenceNo_CEK = 0;
int32_t xData_NmeaCommon::m_SeqNo_CEK = 0;
std::vector<std::string> xData_NmeaCommon::m_Config_CEK;
xData_NmeaFtm_SPO xData_NmeaCommon::m_SPO;
std::vector<std::string> xData_NmeaCommon::m_Config_SPO;

// --- frame and identity -------------------------------------------------------

bool xData_NmeaCommon::updateByNmea0183(const Fields& fields)
{
    const auto& fmts = xNmeaFmt::CommonFmt;
    const auto it = std::find(fmts.begin(), fmts.end(), xNmea0183_Field::formatterOf(fields));
    return it != fmts.end() && kReaders[size_t(it - fmts.begin())](fields);
}

void xData_NmeaCommon::updateByVER(const Fields& fields)
{
    Lock lock;
    if (fields.size() < kVerMinFields)
        return;
    xData_NmeaFtm_VER v = m_VER;
    if (readVer(fields, v))
        m_VER = v;
}

xData_NmeaFtm_VER xData_NmeaCommon::FtmVER()
{
    Lock lock;
    return m_VER;
}

bool xData_NmeaCommon::unitIdentified()
{
    Lock lock;
    return xData_NmeaFtm_VER::namesUnit(m_VER.m_UniqueIdentifier);
}

std::vector<std::string> xData_NmeaCommon::get_VER(char /*status*/)
{
    Lock lock;
    const xData_NmeaFtm_VER& v = m_VER;
    std::string single = composeVer(1, 1, {v.m_DeviceType, v.m_VendorId, v.m_UniqueIdentifier,
                                           v.m_ManufacturerSerialNo, v.m_ModelCode, v.m_SoftwareRevision,
                                           v.m_HardwareRevision, ""});
    if (single.size() <= MaxSentenceLength)
        return {single};

    // Too long for one sentence: four, each with the head of the identity and
    // one more text. The hardware revision rides in the first, the shortest.
    const std::string seq = std::to_string(v.m_SequentialId);
    const std::string &dt = v.m_DeviceType, &vendor = v.m_VendorId, &uid = v.m_UniqueIdentifier;
    std::vector<std::string> group = {
        composeVer(4, 1, {dt, vendor, uid, "", "", "", v.m_HardwareRevision, seq}),
        composeVer(4, 2, {dt, vendor, uid, v.m_ManufacturerSerialNo, "", "", "", seq}),
        composeVer(4, 3, {dt, vendor, uid, "", v.m_ModelCode, "", "", seq}),
        composeVer(4, 4, {dt, vendor, uid, "", "", v.m_SoftwareRevision, "", seq}),
    };
    m_VER.m_SequentialId = (m_VER.m_SequentialId + 1) % 10;
    return group;
}

nlohmann::json xData_NmeaCommon::getJsonData()
{
    Lock lock;
    return nlohmann::json{{"DeviceType", m_VER.m_DeviceType},
                          {"UniqueIdentifier", m_VER.m_UniqueIdentifier},
                          {"ManufacturerSerialNo", m_VER.m_ManufacturerSerialNo},
                          {"ModelCode", m_VER.m_ModelCode},
                          {"SoftwareRevision", m_VER.m_SoftwareRevision}};
}

void xData_NmeaCommon::reset()
{
    xData_LinkSession::forget("SPO");
    Lock lock;
    m_VER.reset();
    m_TXT_TotalSentenceNo = 0;
    m_TXT_SentenceNo = 0;
    m_TXT_TextIdentifier = 0;
    m_TXT_TextMessage.clear();
    m_ReportedSPO.clear();
    // An alarm the last unit reported is not the next one's, whose report may
    // leave the condition empty. The records stay where they are: a reader may
    // hold one.
    for (auto& [id, alarm] : m_ALRData) {
        alarm = xData_NmeaFtm_ALR();
        alarm.m_AlarmId = id;
    }
    m_ALRNumbers.clear();
}

// --- alarms ---------------------------------------------------------------------

bool xData_NmeaCommon::updateByALR(const Fields& fields)
{
    Lock lock;
    if (fields.size() < 6)
        return false;
    int32_t id = 0;
    if (!xNmea0183_ex::parseInt32(fields[2], id))
        id = 0; // an alarm number that is no number files under alarm 0
    if (id < 0 || id > MaxAlarmId) {
        xModelLog::bite(m_RefusedAlarms, "ALR with an alarm number outside 0-999: not taken");
        return false;
    }
    xData_NmeaFtm_ALR& alarm = *getALRData(id);
    alarm.m_Time = fields[1];
    if (!fields[3].empty())
        alarm.m_Condition = fields[3][0];
    if (!fields[4].empty())
        alarm.m_AckState = fields[4][0];
    if (!fields[5].empty())
        alarm.m_Description = fields[5];
    m_ALRNumbers.push_back(id);
    while (m_ALRNumbers.size() > MaxQueuedAlarms)
        m_ALRNumbers.pop_front();
    return true;
}

int xData_NmeaCommon::getALRNumber()
{
    Lock lock;
    if (m_ALRNumbers.empty())
        return -1;
    const int id = m_ALRNumbers.front();
    m_ALRNumbers.pop_front();
    return id;
}

xData_NmeaFtm_ALR* xData_NmeaCommon::getALRData(int alarmId)
{
    const auto it = m_ALRData.try_emplace(alarmId).first;
    it->second.m_AlarmId = alarmId;
    return &it->second;
}

// --- text messages ----------------------------------------------------------------

bool xData_NmeaCommon::updateByTXT(const Fields& fields)
{
    Lock lock;
    if (fields.size() < 5)
        return false;
    int32_t total = m_TXT_TotalSentenceNo;
    int32_t number = m_TXT_SentenceNo;
    int32_t id = 0;
    if (!xNmea0183_Field::readInt(fields[1], total) || !xNmea0183_Field::readInt(fields[2], number) || !xNmea0183_Field::readInt(fields[3], id))
        return false;
    m_TXT_TotalSentenceNo = total;
    m_TXT_SentenceNo = number;
    m_TXT_TextIdentifier = id;
    if (number == 1) {
        m_TXT_TalkerId = xNmea0183_Field::talkerOf(fields);
        m_TXT_TextMessage.clear();
    }
    m_TXT_TextMessage += fields[4];
    if (m_TXT_TextMessage.size() > MaxTextLength)
        m_TXT_TextMessage.erase(0, m_TXT_TextMessage.size() - MaxTextLength);
    return total >= 1 && number == total;
}

bool xData_NmeaCommon::isTXTComplete()
{
    Lock lock;
    return m_TXT_TotalSentenceNo >= 1 && m_TXT_SentenceNo == m_TXT_TotalSentenceNo;
}

int xData_NmeaCommon::txt_Id()
{
    Lock lock;
    return m_TXT_TextIdentifier;
}

std::string xData_NmeaCommon::txt_TalkerId()
{
    Lock lock;
    return m_TXT_TalkerId;
}

std::string xData_NmeaCommon::txt_Message()
{
    Lock lock;
    return m_TXT_TextMessage;
}

// --- encryption key -----------------------------------------------------------------

bool xData_NmeaCommon::updateByCEK(const Fields& fields)
{
    Lock lock;
    if (fields.size() < 7)
        return false;
    const int total = fields[1].empty() ? 0 : groupNumber(fields[1]);
    const int number = fields[2].empty() ? 0 : groupNumber(fields[2]);
    const int seq = fields[3].empty() ? -1 : xNmea0183_ex::leadingDigit(fields[3]);
    if (total < 0 || number < 0 || (!fields[3].empty() && seq < 0))
        return false;
    if (fields[6].empty() || fields[6][0] != 'R')
        return false; // only the device's replies carry its key
    if (number == 1) {
        m_EncryptionKey = fields[5];
        m_TotalSentenceNo_CEK = total;
        m_SentenceNo_CEK = 1;
        m_SeqNo_CEK = seq;
        return total == 1;
    }
    // A later sentence belongs to the group when it carries the same
    // sequential identifier and follows the last accepted one.
    if (total != m_TotalSentenceNo_CEK || number != m_SentenceNo_CEK + 1 || seq != m_SeqNo_CEK)
        return false;
    m_EncryptionKey += fields[5];
    m_SentenceNo_CEK = number;
    return number == total;
}

void xData_NmeaCommon::updateByAKE(const Fields& fields)
{
    Lock lock;
    if (fields.size() < 5)
        return;
    if (!fields[4].empty() && fields[4][0] == 'R')
        m_EncryptionKey = fields[3];
}

bool xData_NmeaCommon::isCekComplete()
{
    Lock lock;
    return m_SentenceNo_CEK == m_TotalSentenceNo_CEK;
}

std::string xData_NmeaCommon::encryptionKey()
{
    Lock lock;
    return m_EncryptionKey;
}

std::string xData_NmeaCommon::encryptionKey_ASCII()
{
    Lock lock;
    std::string out;
    out.reserve(m_EncryptionKey.size() / 2 + 1);
    for (size_t i = 0; i < m_EncryptionKey.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2 && k < m_EncryptionKey.size(); ++k) {
            const int d = xNmea0183_ex::hexDigitValue(m_EncryptionKey[k]);
            if (d < 0)
                break; // the pair is read up to its first non-hex character
            value = value * 16 + d;
        }
        out += static_cast<char>(value);
    }
    return out;
}

void xData_NmeaCommon::setEncryptionKey_ASCII(const std::string& key)
{
    Lock lock;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string digits;
    digits.reserve(key.size() * 2);
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        digits += hex[u >> 4];
        digits += hex[u & 0xF];
    }
    m_EncryptionKey = digits;
    composeCEK('C');
}

std::vector<std::string> xData_NmeaCommon::getConfig_CEK(char status)
{
    Lock lock;
    composeCEK(status);
    return m_Config_CEK;
}

void xData_NmeaCommon::composeCEK(char status)
{
    m_Config_CEK.clear();
    const std::string key = xNmea0183_ex::sentenceSafeText(m_EncryptionKey);
    const std::string tail = "," + xNmea0183_ex::sentenceSafeText(m_VER.m_UniqueIdentifier) + ",";
    const std::string statusField = "," + statusText(status);
    const bool single = key.size() <= SingleCekKeyLength;
    const size_t total = single ? 1 : (key.size() + CekPieceLength - 1) / CekPieceLength;
    m_TotalSentenceNo_CEK = static_cast<int32_t>(total);
    const std::string seq = total > 1 && m_SeqNo_CEK >= 0 ? std::to_string(m_SeqNo_CEK) : "";
    for (size_t k = 1; k <= total; ++k) {
        m_SentenceNo_CEK = static_cast<int32_t>(k);
        const std::string piece = single ? key : key.substr((k - 1) * CekPieceLength, CekPieceLength);
        m_Config_CEK.push_back(xNmea0183_ex::appendChecksum("$AICEK," + std::to_string(total) + ","
                                                                + std::to_string(k) + "," + seq + tail + piece
                                                                + statusField,
                                                            true));
    }
    if (!single)
        m_SeqNo_CEK = (m_SeqNo_CEK + 1) % 10; // one digit, as the reader takes it
}

// --- output selection ---------------------------------------------------------------

void xData_NmeaCommon::updateBySPO(const Fields& fields)
{
    if (fields.size() < 14)
        return;
    storeSPO(fields);
    xData_LinkSession::note("SPO");
}

void xData_NmeaCommon::storeSPO(const Fields& fields)
{
    Lock lock;
    // The reply is kept as it came whatever a switch's field holds; a field
    // that is no number (empty, a letter, beyond 32 bits) reads as off, as
    // composeReportedSPO reads it, so an untouched switch goes back as it came.
    const auto flag = [](const std::string& field) {
        int32_t v = 0;
        return xNmea0183_Field::readInt(field, 0, v) ? v : 0;
    };
    m_SPO.m_VsiWithVdm = flag(fields[12]);
    m_SPO.m_VsiWithVdo = flag(fields[13]);
    m_ReportedSPO = fields;
}

bool xData_NmeaCommon::spoReported()
{
    return xData_LinkSession::reported("SPO");
}

std::vector<std::string> xData_NmeaCommon::getConfig_SPO(char status)
{
    // A reply of an earlier link stands for nothing this device holds.
    const bool reported = spoReported();
    Lock lock;
    m_Config_SPO.clear();
    const bool vdm = m_SPO.m_VsiWithVdm != 0;
    const bool vdo = m_SPO.m_VsiWithVdo != 0;
    if (!reported || m_ReportedSPO.size() < 15) {
        // A report (an export) holds only what the device reported: the
        // switches may be a former unit's, the other outputs are defaults.
        if (status != 'R' && (vdm || vdo))
            m_Config_SPO.push_back(composeSPO(m_VER.m_UniqueIdentifier, vdm, vdo, status));
        return m_Config_SPO;
    }
    m_Config_SPO.push_back(composeReportedSPO(m_ReportedSPO, m_VER.m_UniqueIdentifier, vdm, vdo, status));
    return m_Config_SPO;
}

std::vector<std::string> xData_NmeaCommon::reportedSPO()
{
    if (!spoReported())
        return {};
    Lock lock;
    return m_ReportedSPO;
}

std::string xData_NmeaCommon::composeReportedSPO(const std::vector<std::string>& reported, std::string_view id,
                                                 bool vsiWithVdm, bool vsiWithVdo, char status)
{
    if (reported.size() < 15)
        return std::string();
    // The device's outputs as it reported them; a switch turned from the
    // device's state goes as 1 or 0, one left alone as the device's field.
    std::vector<std::string> f(reported.begin(), reported.begin() + 15);
    const auto on = [](const std::string& field) {
        int32_t v = 0;
        return xNmea0183_Field::readInt(field, v) && v != 0;
    };
    if (on(f[12]) != vsiWithVdm)
        f[12] = vsiWithVdm ? "1" : "0";
    if (on(f[13]) != vsiWithVdo)
        f[13] = vsiWithVdo ? "1" : "0";
    std::string s = "$AISPO," + xNmea0183_ex::sentenceSafeText(id);
    for (size_t i = 2; i < f.size(); ++i)
        s += "," + f[i];
    s += "," + statusText(status);
    return xNmea0183_ex::appendChecksum(s, true);
}

std::string xData_NmeaCommon::composeSPO(std::string_view id, bool vsiWithVdm, bool vsiWithVdo, char status)
{
    return xNmea0183_ex::appendChecksum("$AISPO," + xNmea0183_ex::sentenceSafeText(id) + ",E,0,1,1,0,0,0,0,0,0,"
                                            + (vsiWithVdm ? "1" : "0") + "," + (vsiWithVdo ? "1" : "0") + ",0,"
                                            + statusText(status),
                                        true);
}
