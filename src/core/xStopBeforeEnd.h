#pragma once
// What a way out of a link asks before the link ends: a certification test
// may keep the device's transmitter keyed, and the way out may first send
// its stop (qStopBeforeEnd, in the application, asks the user). The link's
// supervisor consults it before it ends a link on the user's word.
//
// GUI thread only.

#include "core/xTxItem.h"

#include <functional>

class xStopBeforeEnd
{
public:
    enum Way { Disconnect, Close, Restart };
    enum Result {
        GoNow,   // nothing to stop, or the user chose to go without the stop
        Waiting, // the stop is on its way; `go` runs after its outcome
        Stay,    // the user stays, or a way out is already waiting
    };

    virtual ~xStopBeforeEnd() = default;

    // The way out asks; `go` is run later only when the result is Waiting.
    virtual Result request(Way way, std::function<void()> go) = 0;
    virtual bool isWaiting() const = 0;
    // Every outcome of the road, while a way out waits.
    virtual void followOutcome(const xTxOutcome& outcome) = 0;
    // Run as a way out goes on (the link ends next); `stopping`: the user
    // chose to stop a keyed transmitter.
    virtual void setBeforeEnd(std::function<void(bool stopping)> beforeEnd) = 0;
};
