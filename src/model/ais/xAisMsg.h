#pragma once
// The AIS message codec: reads the header of one armored payload, decodes the
// body of messages 1 to 27 into an attached target record, appends the packet
// to the record's list, and encodes a record into a message. Each user owns
// its codec objects; one object is used by one thread at a time.

#include "nmea/xAisMsg_MsgBase.h"
#include "nmea/xData_AisMsgCodec.h"
#include "xAisMsg_AtoN.h"
#include "xData_AisMsgPacket.h"
#include "xData_AisObject.h"

#include <atomic>
#include <cstdint>

struct xAisFields;

class xAisMsg : public xAisMsg_MsgBase
{
public:
    xAisMsg() = default;
    ~xAisMsg() = default;

    // Copies the packet and loads its payload and fill bits into the reader;
    // nothing for a packet with an empty payload.
    void setMsgPacketData(const xData_AisMsgPacket& packet);
    void setAisObject(xData_AisObject* target) { m_Target = target; }
    xData_AisObject* aisObject() const { return m_Target; }
    // m_Enable = enable, de-armor (once per payload: a header asked for
    // before has done it), decode, then append the packet to the record
    // (not when it has no channel, when disabled or without record, or when the
    // same packet was the last one appended by any codec).
    // False when decode refused the message (the packet is not appended).
    bool process(bool enable);
    // Header; with m_Enable and a record attached also the body, the record's
    // m_MsgId and, for messages that tell the station's class, its category.
    // A message shorter than its id's fewest bits is refused (refuseShort):
    // the record keeps every value and false is returned.
    bool decode();
    // True when the message is shorter than the fewest bits its id is sent
    // with, so that missing fields would read as 0; the refusal is counted
    // (refusedShort) and reported. Reads the header when it is not yet read.
    // Ids without a layout (0, above 27) are never refused here.
    bool refuseShort();
    static uint64_t refusedShort() { return m_RefusedShort.load(); }
    // With true, decode writes of the body of messages 1-14, 18, 19, 23 and 27
    // only the members of a station's summary (xAisFieldOf::isSummary) and
    // no DAC-990 application; other members keep their values. The other
    // messages are decoded whole. For callers that read nothing else.
    void setSummaryOnly(bool only) { m_SummaryOnly = only; }
    // Header values; each reads the header first when it is not yet read.
    uint32_t userId();
    uint8_t getMessageId();
    uint8_t repeatIndicator();
    void setIsTx()
    {
        m_IsTx = true;
        m_IsRx = false;
    }
    void setIsRx()
    {
        m_IsRx = true;
        m_IsTx = false;
    }
    bool isTx() const { return m_IsTx; }
    bool isRx() const { return m_IsRx; }
    void setAisChannelIdx(int idx) { m_ChannelIdx = idx; }
    int aisChannelIdx() const { return m_ChannelIdx; }
    // Clears the writer and writes the attached record as the message of its
    // m_MsgId (nothing without a record). Ids 0, 17, 25, 26 and above 27 get
    // the 38-bit header only.
    void encode();
    // Appends the record's values of a run of layout fields (xAisMsgLayout)
    // as encode() writes them: for composers that write a message's parts
    // around data of their own.
    static void encodeFields(xData_AisMsgCodec& writer, const xData_AisObject& o, xAisFields fields);
    xData_AisMsgCodec getAisMsgCodec() const { return m_Codec; }

    bool m_Enable = true;
    bool m_SummaryOnly = false;
    int32_t m_ChannelIdx = 0;
    bool m_IsTx = false;
    bool m_IsRx = false;
    xData_AisObject* m_Target = nullptr; // not owned
    xData_AisMsgPacket m_Packet;
    xAisMsg_AtoN m_AtoNDecoder;
    xData_AisMsgCodec m_Codec;

private:
    // Message index of the packet last appended to any record by any codec.
    static std::atomic<int32_t> m_LastMsgIdex;
    static inline std::atomic<uint64_t> m_RefusedShort{0};

    void readHeader();
    void readPayloadHeader(); // de-armors first
    void decodeBody(xData_AisObject& o);
    void encodeBody(const xData_AisObject& o);
    void appendPacket();
};
