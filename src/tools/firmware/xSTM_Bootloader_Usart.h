#pragma once
// Frames of the STM32 built-in USART bootloader (ST application note AN3155):
// a command is its code and the code's complement; an answer starts with ACK
// (79h) or NACK (1Fh). Parses the answer to Get: the bootloader version and
// the command codes it supports.
//
// Plain code, no Qt. The current frame is a copy, so it stays valid whatever
// the caller does with its buffer.

#include <array>
#include <cstdint>
#include <vector>

class xSTM_Bootloader_Usart
{
public:
    static constexpr uint8_t ACK = 0x79;
    static constexpr uint8_t NACK = 0x1F;
    static constexpr uint8_t CMD_GET = 0x00;
    static constexpr uint8_t CMD_GET_VERSION = 0x01;
    static constexpr uint8_t CMD_GET_ID = 0x02;
    static constexpr int CommandListSize = 12;

    // Each writes two bytes to out and returns 2.
    int genGetCommand(uint8_t* out) const { return genGetCommand(out, CMD_GET); }
    int genGetVersion(uint8_t* out) const { return genGetCommand(out, CMD_GET_VERSION); }
    int genGetCommand(uint8_t* out, uint8_t code) const;

    // Keeps a copy of the frame as the current one.
    void setData(const uint8_t* data, int length);
    const std::vector<uint8_t>& data() const { return m_Data; }

    // The current frame as the answer to Get: ACK, byte count, version, the
    // command codes (eleven, twelve for a version above 32h), ACK. False, and
    // the last parsed values kept, for an answer that does not start with ACK
    // or is too short to hold the codes its version promises.
    bool process_GetCommand();

    // The complement of the XOR of the bytes (FFh for none).
    static uint8_t calChecksum(const uint8_t* data, int length);
    // At least two bytes, the last being calChecksum of the ones before.
    static bool isValid(const uint8_t* data, int length);
    bool isValid() const { return isValid(m_Data.data(), int(m_Data.size())); }
    // Keeps the frame when it is valid.
    void processResponse(const uint8_t* data, int length);
    void rxData(const uint8_t*, int) {}

    // How many codes the last Get answer held (0 before the first).
    int commandCount() const { return m_CommandCount; }

    uint8_t m_BootloaderVersion = 0;
    std::array<uint8_t, CommandListSize> m_CommandList{};

private:
    std::vector<uint8_t> m_Data;
    int m_CommandCount = 0;
};
