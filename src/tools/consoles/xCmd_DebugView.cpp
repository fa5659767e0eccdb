/*
 * Packs the checked bits into one number and sends it as the last field of a TST sentence.
 */
#include "xCmd_DebugView.h"

#include "tools/consoles/xCmdSentence.h"

uint16_t xCmd_DebugView::mask(const std::array<bool, BitCount>& bits)
{
    uint16_t m = 0;
    // Runs from the top down so that bits[0] lands in the lowest bit.
    for (int i = BitCount - 1; i >= 0; --i)
        m = static_cast<uint16_t>((m << 1) | (bits[size_t(i)] ? 1 : 0));
    return m;
}

QString xCmd_DebugView::compose(const Input& input)
{
    const QString form = input.pzrn ? xCmdSentence::prefix(xCmdSentence::Form::PZRN)
                                    : xCmdSentence::prefix(xCmdSentence::Form::Bare);
    return xCmdSentence::preview(form + QStringLiteral("TST,,,,,") + QString::number(mask(input.bits)));
}
