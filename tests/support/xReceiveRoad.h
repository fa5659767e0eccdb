#pragma once
// The receive road as the main window assembles it, headless: the message
// centre, the parser stage and the data router on their own threads, and a
// recorder named "Pages" on the test thread in the pages' place.
//
// feed() sends lines as Session_DataReceive and returns what the router
// announced for them, in order. It knows that everything is in when the end of
// a link has come back as Session_Disconnected: the parser stage passes
// Session_LinkEnded on behind the lines before it, and the router announces
// the link's end only after it routed every one of them. The end is sent once
// the road has run dry, so it also comes behind lines that another component
// on the bus (a log replay) sent before.

#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"

#include <QByteArrayList>
#include <QVariant>
#include <QVector>

class qDataRouter;
class qNmea0183Module;

class xReceiveRoad
{
public:
    static constexpr const char* kPages = "Pages";

    xReceiveRoad();
    ~xReceiveRoad();
    xReceiveRoad(const xReceiveRoad&) = delete;
    xReceiveRoad& operator=(const xReceiveRoad&) = delete;

    // What the router announced for these lines, in order, as (id, payload):
    // everything the recorder got but the received lines, the parsed
    // sentences and the markers. An empty list and a failed wait are told
    // apart by ok().
    QVector<QPair<int, QVariant>> feed(const QByteArrayList& lines);
    // The same for one message sent on the bus (which itself is left out).
    QVector<QPair<int, QVariant>> send(int msg, const QVariant& var);
    // What arrived since, once a marker went round the router once more: for
    // the router's own sends, which take one more turn on the bus.
    QVector<QPair<int, QVariant>> settle() { return collect(false); }
    bool ok() const { return m_Ok; }

    xMsgJournal m_Journal;
    xBusRegistrar m_Bus{&m_Journal};
    qNmea0183Module* m_Stage;
    qDataRouter* m_Router;
    xMsgRecorder m_Pages{QString::fromLatin1(kPages), &m_Journal};

private:
    QVector<QPair<int, QVariant>> collect(bool throughParser);

    int m_Seen = 0; // journal entries of the recorder already returned
    int m_Markers = 0;
    bool m_Ok = true;
};
