#pragma once
// Whether a device was told to transmit a certification test and not yet
// told to stop, which unit it is, and the stop that ends it. Every line's
// outcome passes follow (the main window hands it each one), so a test line
// that keys marks it whoever sent it: a console, a builder, a replayed log.
// The certification page marks its own test as it leaves too, for its own
// states. The connection bar and the main window ask before they end the
// link or the program, so a transmitter is never left keyed without a word.
//
// The test belongs to the unit it started on (told apart by its VER reply,
// as the device agent tells units apart). The state outlives a lost link on
// purpose: that unit keeps transmitting until told to stop, and only a stop
// it takes ends the test. Another unit connected since is never taken for
// it: while it is on the link, the program names the unit that may still
// transmit, and sends it no stop.
//
// GUI thread; the state is guarded all the same.

#include <QByteArray>
#include <QString>

class xData_NmeaFtm_VER;
struct xTxOutcome;

class xqTestTransmission
{
public:
    xqTestTransmission() = delete;

    // A test started on a device of this product type (2 or 3), the unit
    // this identity names (an empty identity: a unit not identified, which
    // no other can be told from).
    static void start(int productType, const xData_NmeaFtm_VER& unit);
    // The stop was written to the link of the unit the test started on.
    static void stopped();
    // What the link made of a line, whoever sent it. A test line that keys,
    // written (or cut on its way as the link ended: the device may have it)
    // to a device whose stop is known, marks a test on the unit on the link
    // unless one runs; a test 0 written to the test's unit ends it.
    static void follow(const xTxOutcome& outcome);
    static bool isRunning();
    static int productType();

    // The device on the link against the unit the test started on.
    enum Unit {
        UnitOnLink,    // the same unit (or one started on without an identity)
        OtherUnit,     // another unit identified itself
        UnitNotKnown,  // no identity on the link yet
    };
    static Unit unitOnLink();
    // The unit the test started on as the user knows it: "K765 SN2401-0042";
    // "The device" when it was not identified.
    static QString unitName();

    // The stop sentence (checksum and CR LF) of the product the test started
    // on; empty when none runs or the product has no command map.
    static QByteArray stopSentence();
    // Whether a test on a device of this product type can be told to stop.
    static bool canStop(int productType);

    // A test line as it goes to the device ("$PZRN,C,TST,<test>,..."): one
    // with a test number other than 0 keys the transmitter, as the
    // certification page's do; test 0 ends any test mode.
    static bool keysTransmitter(const QByteArray& line);
    static bool endsTest(const QByteArray& line);

    // The questions and notices of the places that end a link or the program.
    static QString askBeforeDisconnect();
    static QString askBeforeExit();
    static QString stillTransmitting();
    // The lost-link notice while a test runs.
    static QString lostWhileTransmitting();
    // While another unit (or one not yet known) is on the link: who may
    // still transmit, and that only its own link takes its stop.
    static QString notOnLink();
};
