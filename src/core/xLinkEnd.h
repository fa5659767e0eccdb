#pragma once
// What the program forgets of a unit when its link ends, in one call: the
// agent makes it as it handles the link's end, and the main window as it
// resets for the next unit (and when it is built), so a test that ends a link
// without them forgets exactly what the program does.
//
// Forgotten: everything the unit reported (xData_Main::reset: the link
// session, the AtoN, Class B, common-sentence and TAG-block stores, the two
// message logs), which query each reply answers (xReplyOrder) and the
// product (xZarnDeviceInfo). Kept: the GNSS store, the AIS targets, the
// product models' values (each settings page resets its own product's model
// at the link's end, under its page lock), the key and the output selection.

class xLinkEnd
{
public:
    xLinkEnd() = delete;

    static void forgetUnit();
};
