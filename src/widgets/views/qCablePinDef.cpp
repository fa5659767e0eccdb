/*
 * Blanks a pin record; the constructor runs the same init() callers use.
 */
#include "widgets/views/qCablePinDef.h"

qCablePinDef::qCablePinDef()
{
    init();
}

void qCablePinDef::init()
{
    m_PinNo = 0;
    m_PinDef.clear();
    m_Description.clear();
    m_CableColor.clear();
    m_Colors.clear();
}
