#pragma once
// Whether the connected device was told to transmit a certification test and
// not yet told to stop, and the stop that ends it. The certification page
// marks it; the connection bar and the main window ask before they end the
// link or the program, so a transmitter is never left keyed without a word.
//
// The state outlives a lost link on purpose: the device keeps transmitting
// until told to stop, and the stop of the product the test started on is the
// one to send, whatever the device reports after a reconnection.
//
// GUI thread; the state is atomic all the same.

#include <QByteArray>
#include <QString>

class xqTestTransmission
{
public:
    xqTestTransmission() = delete;

    // A test started on a device of this product type (2 or 3).
    static void start(int productType);
    // The stop was written to the link.
    static void stopped();
    static bool isRunning();
    static int productType();
    // The stop sentence (checksum and CR LF) of the product the test started
    // on; empty when none runs or the product has no command map.
    static QByteArray stopSentence();

    // The questions and notices of the places that end a link or the program.
    static QString askBeforeDisconnect();
    static QString askBeforeExit();
    static QString stillTransmitting();
    // The lost-link notice while a test runs.
    static QString lostWhileTransmitting();
};
