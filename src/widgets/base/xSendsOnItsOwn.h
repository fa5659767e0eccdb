#pragma once
// A page that sends by itself on its own clock (a feed, a replay, a
// repetition), which closing the page ends: whoever closes it can say what
// stopped.
//
// GUI thread only.

class xSendsOnItsOwn
{
public:
    virtual ~xSendsOnItsOwn() = default;
    virtual bool sendsOnItsOwn() const = 0;
    // The user took a way out that ends the link (and may stop a keyed
    // transmitter first): stop now as the end would stop it, so no line of
    // it follows the press, or that stop.
    virtual void stopForTheEnd() = 0;
};
