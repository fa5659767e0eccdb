#pragma once
// Holder of what belongs to one device connection; its reset runs when the
// link is lost, so that the next device is identified from scratch.

class xData_Main
{
public:
    // Resets, in this order: the AtoN store, the common-sentence store (identity
    // and text assembly only), the TAG-block store, the received-message log and
    // the transmitted-message log. The GNSS store, the Class B store, the
    // product models, the alarms, the key and the output selection keep their
    // values. Each store is reset under its own lock, one after the other.
    static void reset();
};
