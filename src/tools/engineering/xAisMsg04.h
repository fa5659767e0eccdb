#pragma once
// The GNSS simulator's AIS message 4 (base station report) from the simulated
// UTC, position and MMSI, encoded by the AIS codec and wrapped in one !AIVDO
// sentence.

#include "xGnssSentenceGen.h"

#include <QString>

#include <cstdint>

class xAisMsg04
{
public:
    // The slot number of the message: the UTC second times 37.5 (2250 slots
    // per minute), fraction dropped; it is the communication state's sub-message.
    static uint32_t slotNumber(int utcSecond);
    // The record's communication state: sync state 0, slot time-out 6, slot number.
    static uint32_t communicationState(int utcSecond);
    // The 168-bit message armored: 28 characters, 0 fill bits.
    static QString genAisMsg04(const xGnssSimValues& v);
    // "!AIVDO,1,1,<seconds x 37.5>,A,<payload>,0" with checksum and CR LF. The
    // sequence field carries the unrounded slot value ("375" at second 10,
    // "37.5" at second 1), which the device under test reads.
    static QString getAisMsg04_Vdo(const xGnssSimValues& v);

private:
    static QString payload(const xGnssSimValues& v, uint8_t* fillBits);
};
