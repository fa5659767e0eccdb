#pragma once
// Store of the standard sentences that every connected product answers: the
// identity (VER), alarms (ALR), text messages (TXT), the encryption key (CEK,
// AKE) and the output selection (SPO).
//
// Every function takes the store's lock; the state is private, guarded by it
// (the SPO switches are atomic and need no lock).

#include "device/xData_NmeaFtm_VER.h"
#include "nmea/xStoreGuard.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One alarm of the device, as its last ALR sentence reported it.
class xData_NmeaFtm_ALR
{
public:
    std::string m_Time;       // hhmmss.ss as received
    int32_t m_AlarmId = 0;
    char m_Condition = 0;     // 'A' threshold exceeded, 'V' not exceeded
    char m_AckState = 0;      // 'A' acknowledged, 'V' not
    std::string m_Description;
};

// The two output switches of SPO that the settings pages edit; non-zero is on.
class xData_NmeaFtm_SPO
{
public:
    std::atomic<int32_t> m_VsiWithVdm{0}; // a VSI sentence follows each VDM
    std::atomic<int32_t> m_VsiWithVdo{0}; // a VSI sentence follows each VDO
};

class xData_NmeaCommon : public xStoreGuard<xData_NmeaCommon>
{
public:
    using Fields = std::vector<std::string>;

    static constexpr size_t MaxSentenceLength = 82;  // CR LF included
    static constexpr size_t MaxQueuedAlarms = 256;   // oldest numbers dropped beyond
    // Alarm numbers are three digits: an ALR with another number is not taken,
    // so the records stay at most a thousand.
    static constexpr int32_t MaxAlarmId = 999;
    static constexpr size_t MaxTextLength = 8192;    // oldest characters dropped beyond
    static constexpr size_t SingleCekKeyLength = 53; // longest key sent in one CEK sentence
    static constexpr size_t CekPieceLength = 52;     // key piece per sentence of a CEK group

    // --- frame and identity ------------------------------------------------
    // Routes one parsed sentence (field 0 is the address field) to its reader.
    // True only when this sentence completed an encryption key (CEK) or a text
    // (TXT); a sentence not taken, one that starts or continues a set, and any
    // other formatter give false, so a complete set is reported exactly once.
    static bool updateByNmea0183(const Fields& fields);
    static void updateByVER(const Fields& fields);
    static xData_NmeaFtm_VER FtmVER();
    // The connected unit reported its unique identifier (VER) in this link:
    // the commands that address the unit (TAG-block, output selection, key)
    // carry it.
    static bool unitIdentified();
    // The stored identity as VER sentences with checksum and CR LF: one, or a
    // group of four when one would exceed MaxSentenceLength. The status letter
    // does not change the result.
    static std::vector<std::string> get_VER(char status);
    // Identity section of the diagnosis report.
    static nlohmann::json getJsonData();
    // The identity, the text assembly and the alarms (records emptied, queue
    // cleared) back to their start values; talker, key and output selection
    // stay.
    static void reset();

    // --- alarms --------------------------------------------------------------
    // False when not taken (short, or an alarm number outside 0-MaxAlarmId).
    static bool updateByALR(const Fields& fields);
    // Oldest queued alarm number, removed from the queue; -1 when empty.
    static int getALRNumber();
    // The record of the alarm, created empty when absent; never null. The
    // record lives as long as the process; caller holds xData_NmeaCommon::Lock
    // when it calls and while it reads through the pointer.
    static xData_NmeaFtm_ALR* getALRData(int alarmId) ZARN_REQUIRES(s_Mutex);

    // --- text messages -------------------------------------------------------
    // True when the sentence was taken and completed the text.
    static bool updateByTXT(const Fields& fields);
    static bool isTXTComplete();
    static int txt_Id();
    static std::string txt_TalkerId();
    static std::string txt_Message();

    // --- encryption key ------------------------------------------------------
    // True when the sentence was taken and completed the key.
    static bool updateByCEK(const Fields& fields);
    static void updateByAKE(const Fields& fields);
    static bool isCekComplete();
    static std::string encryptionKey_ASCII();
    // Stores the text's bytes as upper-case hexadecimal pairs and composes the
    // CEK sentences with status 'C'.
    static void setEncryptionKey_ASCII(const std::string& key);
    static std::vector<std::string> getConfig_CEK(char status);

    // --- output selection ----------------------------------------------------
    static void updateBySPO(const Fields& fields);
    // The output selection to program: the device's last SPO reply as it
    // came, with a VSI switch set since then on top; without a reply only a
    // switch turned on is sent (nothing else stands for the device's outputs),
    // and as a report (status 'R') nothing.
    static std::vector<std::string> getConfig_SPO(char status);
    // Whether an SPO reply came in this link session.
    static bool spoReported();
    // The fields of the last SPO reply (address field included), a copy;
    // empty when none came in this link session.
    static std::vector<std::string> reportedSPO();
    // An SPO sentence from a device's reply fields (at least 15, address
    // field included) with checksum and CR LF: the identifier given, every
    // output as the device reported it, a VSI switch the caller turns from
    // the device's state as 1 or 0. Empty with fewer fields.
    static std::string composeReportedSPO(const std::vector<std::string>& reported, std::string_view id,
                                          bool vsiWithVdm, bool vsiWithVdo, char status);
    // An SPO sentence for the given identifier (MMSI or unique identifier) with
    // checksum and CR LF: every output fixed as the device expects, the two VSI
    // switches as given. Touches no stored value.
    static std::string composeSPO(std::string_view id, bool vsiWithVdm, bool vsiWithVdo, char status);

    // The two VSI switches of the output selection (non-zero is on); atomic,
    // read and set without the lock.
    static int32_t vsiWithVdm() { return m_SPO.m_VsiWithVdm; }
    static int32_t vsiWithVdo() { return m_SPO.m_VsiWithVdo; }
    static void setVsiWithVdm(int32_t on) { m_SPO.m_VsiWithVdm = on; }
    static void setVsiWithVdo(int32_t on) { m_SPO.m_VsiWithVdo = on; }
    // The stored key as hexadecimal digits, two per byte.
    static std::string encryptionKey();

    // Formatters of the store, in routing order.
    static const std::vector<std::string> m_SupportFmt;

private:
    // The store's own test sets and reads the assembly state directly.
    friend class tst_xData_NmeaCommon;

    static xData_NmeaFtm_VER m_VER ZARN_GUARDED_BY(s_Mutex);

    static std::map<int, xData_NmeaFtm_ALR> m_ALRData ZARN_GUARDED_BY(s_Mutex);
    static inline std::atomic<uint64_t> m_RefusedAlarms{0};
    static std::deque<int> m_ALRNumbers ZARN_GUARDED_BY(s_Mutex);

    static int32_t m_TXT_TotalSentenceNo ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_TXT_SentenceNo ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_TXT_TextIdentifier ZARN_GUARDED_BY(s_Mutex);
    static std::string m_TXT_TalkerId ZARN_GUARDED_BY(s_Mutex);
    static std::string m_TXT_TextMessage ZARN_GUARDED_BY(s_Mutex);

    static std::string m_EncryptionKey ZARN_GUARDED_BY(s_Mutex); // hexadecimal digits, two per byte
    static int32_t m_TotalSentenceNo_CEK ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_SentenceNo_CEK ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_SeqNo_CEK ZARN_GUARDED_BY(s_Mutex); // -1: the group has no sequential identifier
    static std::vector<std::string> m_Config_CEK ZARN_GUARDED_BY(s_Mutex);

    static xData_NmeaFtm_SPO m_SPO;
    static std::vector<std::string> m_Config_SPO ZARN_GUARDED_BY(s_Mutex);
    // The fields of the last SPO reply, address field included; empty when none came.
    static inline std::vector<std::string> m_ReportedSPO ZARN_GUARDED_BY(s_Mutex);

    static void composeCEK(char status) ZARN_REQUIRES(s_Mutex);
    static void storeSPO(const Fields& fields);
};
