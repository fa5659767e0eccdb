#pragma once
// The differential check over a page or tool that programs a device: it
// compares what the simulated device holds before and after, setting by
// setting, and what the device dropped, not the lines that were sent.
//
//   xWholeRoad road;                      // with the page on it
//   QVERIFY(road.connectDevice(...));
//   xDeviceCheck check(road);
//   QVERIFY(check.settle());              // the read is through
//   check.mark();                         // the device as the page read it
//   ... the user's edit, then Program ...
//   QVERIFY(check.settle([&] { return page->isSendingCommands(); }));
//   QCOMPARE(check.changed(), QByteArrayList{"USER 183,2"});
//   QVERIFY2(check.dropped().isEmpty(), qPrintable(check.droppedText()));
//
// or, for a row of a family's table (below), from the mark on in one call:
//   const QString wrong = check.program(xDeviceCheck::row(), page, page->programButton(),
//                                       [&] { return page->isSendingCommands(); });
//   QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
//
// A family of pages adds its rows in one shape (addColumns, verdict): the
// product, what the user does on the page (program included), and either the
// settings that must differ afterwards with their new entries, or the reason
// the page shows when it refuses to program (then the device keeps what it
// held). In every row the device drops nothing and the road writes every
// line it is given.
//
//   void tst_Family::check_data()
//   {
//       xDeviceCheck::addColumns();
//       QTest::newRow("k765-port1") << int(xSimDevice::K765) << xDeviceCheckPrepare()
//                                   << xDeviceCheckEdit(pickPort1)
//                                   << xSimDevice::State{{"USER 183,1", "1,"}} << QString();
//   }
//
// A rig of another make (the Wi-Fi module pages run in a main window) uses
// the comparison alone over its device, the module's settings included:
//
//   xDeviceCheck check(rig.device);
//   check.mark();
//   ... the user's entry, Program, the rig's own wait ...
//   const QString wrong = check.verdict({{"WIFI ap.4", ""}, {"WIFI stored ap.4", ""}}, {}, {});
//
// GUI thread; it waits by running the event loop.

#include "support/xSimDevice.h"

#include <QByteArrayList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;
class xWholeRoad;

// What the user does on the page (given as the page's widget); the row's
// program action included.
using xDeviceCheckEdit = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(xDeviceCheckEdit)
// What the device holds and reports before the page reads it.
using xDeviceCheckPrepare = std::function<void(xSimDevice&)>;
Q_DECLARE_METATYPE(xDeviceCheckPrepare)

class xDeviceCheck
{
public:
    explicit xDeviceCheck(xWholeRoad& road);
    // Over a device on a road of another make (a window's): the comparison
    // and the drops only; settle() is false and sent() empty.
    explicit xDeviceCheck(xSimDevice& device);

    // Runs the event loop until the road is quiet: `busy` (a batch still
    // going out) false, the agent's list through, every item handed to the
    // road answered by the link and every line it wrote read by the device
    // (xWholeRoad::inFlight()), every line the device wrote received from
    // the link and carried across the receive road's threads, every message
    // on the bus handled by its receiver (xqMsgInbox::undeliveredMessages),
    // no refresh held back for a burst's end (xqBurstCoalescer), and nothing
    // new on the bus, at the device or from it, over a turn of the event
    // loop and then for `quietMs`. False when it is not quiet within the
    // timeout.
    // quietMs < 0: the check's own (setQuietMs, 500 by default).
    bool settle(const std::function<bool()>& busy = {}, int quietMs = -1, int timeoutMs = 60000);
    // The quiet time settle() waits for by default. A check whose page says
    // what it still has to do (`busy`) waits for states alone: 0.
    void setQuietMs(int ms) { m_QuietMs = ms; }
    // The device's state now becomes "before"; lines and drops count from here.
    void mark();

    // The settings that differ from the mark, in key order.
    QByteArrayList changed() const;
    // The entries that differ, "key: before -> after", for a failure message.
    QString changedText() const;
    // A setting's entry now (empty when the device holds none), and at the mark.
    QByteArray value(const QByteArray& key) const;
    QByteArray before(const QByteArray& key) const { return m_Before.value(key); }
    // What the device dropped since the mark, and as text for a failure message.
    QVector<xSimDevice::Drop> dropped() const;
    QString droppedText() const;
    // The lines put on the bus for the device since the mark.
    QByteArrayList sent() const;
    // The lines the road did not write to the device since the mark (refused
    // by the wire guard, not sent, interrupted), with the reason.
    QStringList notWritten() const;

    // The columns of a family's table: "product" (int, an xSimDevice::Product),
    // "prepare" (xDeviceCheckPrepare, may be empty), "edit" (xDeviceCheckEdit),
    // "expected" (xSimDevice::State: the settings that must differ and their
    // entries afterwards, an empty entry for "any"; nothing else may change)
    // and "refusal" (the reason the page shows instead of programming; empty
    // when it programs).
    static void addColumns();
    // The current row's columns.
    struct Row
    {
        int product = 0;
        xDeviceCheckPrepare prepare;
        xDeviceCheckEdit edit;
        xSimDevice::State expected;
        QString refusal;
    };
    static Row row();
    // The user's typing into a line edit: the field emptied, then the text
    // key by key (a character no key gives is pasted, as the user would).
    static void type(QLineEdit* field, const QString& text);
    // The row's user action on `page` from the mark on, then its program
    // button clicked (as the user sees it: a disabled button's tool tip is
    // the refusal shown) and the road quiet again (`busy` false): empty when
    // the device then holds what the row expects, otherwise what is wrong.
    QString program(const Row& row, QWidget* page, QAbstractButton* button, const std::function<bool()>& busy);
    // The program button was enabled when the last program() clicked it: a
    // row that expects no refusal expects this too (a device left as it was
    // may also mean nothing went).
    bool programmed() const { return m_Programmed; }
    // What the button said then (its tool tip while disabled).
    QString programRefusal() const { return m_ProgramRefusal; }
    // Empty when the device holds what the row expects; otherwise what is
    // wrong. `shown` is what the page shows the user about a refusal: empty
    // when Program went, as a row that expects no change and no refusal
    // must have it.
    QString verdict(const xSimDevice::State& expected, const QString& refusal, const QString& shown) const;

private:
    int busSize() const;
    xSimDevice& device() const;

    xWholeRoad* m_Road = nullptr;
    xSimDevice* m_Device = nullptr;
    xSimDevice::State m_Before;
    int m_DropsAtMark = 0;
    int m_BusAtMark = 0;
    int m_OutcomesAtMark = 0;
    int m_QuietMs = 500;
    bool m_Programmed = false;
    QString m_ProgramRefusal;
};
