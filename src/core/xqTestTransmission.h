#pragma once
// Whether a device was told to transmit a certification test and not yet
// told to stop, which unit it is, and the stop that ends it. A sender hands
// goingOut each line as it leaves toward the link, and the main window hands
// follow each line's outcome, so a test line that keys marks the test
// whoever sent it (a console, a builder, a replayed log) before the link has
// it. The certification page marks its own test as it leaves too, for its
// own states. The connection bar and the main window ask before they end the
// link or the program, so a transmitter is never left keyed without a word.
//
// The test belongs to the unit it started on (told apart by its VER reply,
// as the device agent tells units apart). The state outlives a lost link on
// purpose: that unit keeps transmitting until told to stop, and only a stop
// it takes ends the test. Another unit connected since is never taken for
// it: while it is on the link, the program names the unit that may still
// transmit, and sends it no stop.
//
// follow and the questions: GUI thread; goingOut: any sender's thread.

#include <QByteArray>
#include <QString>

class xData_NmeaFtm_VER;
struct xTxItem;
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
    // A line leaving its sender toward the link. A test line that keys a
    // device whose stop is known marks a test on the unit on the link
    // (another unit's mark gives way: the stop reaches only the unit on the
    // link), before the link has it.
    static void goingOut(const xTxItem& item);
    // What the link made of a line, whoever sent it. A keying line that
    // never went out (refused, not sent) undoes the mark it took, unless
    // another keeps it; one written or cut on its way as the link ended (the
    // device may have it) keeps it, and one no sender saw leave marks it. A
    // test 0 written to the test's unit ends the test.
    static void follow(const xTxOutcome& outcome);
    static bool isRunning();
    // Keying lines gone toward the device whose outcomes have not come.
    static bool hasLinesOnTheirWay();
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

    // A test line as a device of this product type takes it
    // ("$PZRN,C,TST,<test>,...", with the field count of its stop: it drops
    // any other): one with a test number other than 0 keys the transmitter,
    // as the certification page's do; test 0 ends any test mode.
    static bool keysTransmitter(const QByteArray& line, int productType);
    static bool endsTest(const QByteArray& line, int productType);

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
