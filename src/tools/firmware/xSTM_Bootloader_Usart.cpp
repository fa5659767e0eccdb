/*
 * Builds the two-byte commands and parses the answer to Get from the frame that setData() or
 * processResponse() stored beforehand.
 */
#include "xSTM_Bootloader_Usart.h"

#include <cstddef>

int xSTM_Bootloader_Usart::genGetCommand(uint8_t* out, uint8_t code) const
{
    out[0] = code;
    out[1] = uint8_t(~code);
    return 2;
}

void xSTM_Bootloader_Usart::setData(const uint8_t* data, int length)
{
    m_Data.assign(data, data + (length > 0 ? length : 0));
}

bool xSTM_Bootloader_Usart::process_GetCommand()
{
    // ACK, byte count, version, codes...; the count byte and the closing ACK
    // are not needed: the version tells how many codes there are.
    constexpr std::size_t firstCode = 3;
    if (m_Data.size() < firstCode || m_Data[0] != ACK)
        return false;
    const uint8_t version = m_Data[2];
    // Version 31h means 11 codes and at least 14 bytes, 33h means 12 codes and 15; the closing ACK
    // is not counted.
    const std::size_t count = version > 0x32 ? CommandListSize : CommandListSize - 1;
    if (m_Data.size() < firstCode + count)
        return false;
    m_BootloaderVersion = version;
    // Clears the twelfth slot too, which an 11-code answer would otherwise leave holding an
    // earlier answer's code.
    m_CommandList.fill(0);
    for (std::size_t i = 0; i < count; ++i)
        m_CommandList[i] = m_Data[firstCode + i];
    m_CommandCount = int(count);
    return true;
}

uint8_t xSTM_Bootloader_Usart::calChecksum(const uint8_t* data, int length)
{
    uint8_t x = 0;
    for (int i = 0; i < length; ++i)
        x ^= data[i];
    // For a single byte this is its complement, so a pair such as 02h FDh from genGetCommand()
    // passes isValid().
    return uint8_t(~x);
}

bool xSTM_Bootloader_Usart::isValid(const uint8_t* data, int length)
{
    return length >= 2 && data[length - 1] == calChecksum(data, length - 1);
}

void xSTM_Bootloader_Usart::processResponse(const uint8_t* data, int length)
{
    if (isValid(data, length))
        setData(data, length);
}
