#pragma once
// The dialogue with the connected device, on the GUI thread: the version
// query, product detection one second after each VER reply, the product's
// setting queries, paced command batches with progress reports, the hand-off
// of proprietary replies to the product models (announcing which model
// changed), the reset of the connection-dependent stores when the link is
// lost, and the replay of an imported settings file into the receive path
// (its lines holding "VER," are skipped: the identity is the connected
// device's, never a file's), told complete once the receive road has passed
// the file's lines on. It owns the settings store.
//
// It talks to the other components only through the bus; it calls the stores
// and product models directly (each guards itself).
//
// Command batches pace on the link: the next line goes after the link's
// outcome of the previous one and the batch's interval. A batch asked for
// while another is still pacing waits behind it, whole and at its own pace;
// the progress stays shown until the last queued batch ends. An empty list
// cancels: the running batch ends at once and nothing queued behind it goes.
//
// When a line is not written (refused, no link, the link closed) the batch
// stops there, its other lines are not sent and the progress is hidden, so
// that a settings write that did not go out never looks complete; the user
// is told which line failed (with no link the status bar says so), and
// batches queued behind it still go unless the link is gone. A lost link or a
// firmware-upgrade reply drops the queued batches; a lost link stops an
// import too, as soon as the connection bar puts the link's end on the road:
// a line of it handed on behind that end would reach the stores after their
// reset, as if the next unit had sent it.
//
// An import waits, too, while a link is up and the unit on it has not yet
// identified itself (no VER reply): before that no store takes the file's
// lines (the product is unknown), so none would be applied. The identity's
// answer is taken as lost readAnswerMs after the first version query that
// went, timed again from the first one the link wrote (after the link's open
// while none went: the bar's query may be off, or a run may hold it back);
// while none was written and one still waits its turn on the link, it is
// not lost: it is once the link refused it. An import waiting then, or asked
// for later, stops saying which of these it was, with nothing handed on: a re-import
// once the unit answered loses nothing. So does one into a unit that
// identified itself as a product whose settings this program does not read.
//
// While an import runs or waits, a VER reply of the unit already identified
// (a page asks for it) starts no read: its answers would replace what the
// file's lines set. A reply naming another unit stops the import, saying so:
// the file's remaining lines were meant for the unit it began with. A VER in a
// group of sentences names the unit once the group's last sentence came.
//
// An import waits while the connected unit's settings are being read: from
// the VER reply that starts the read until every query of it had its answer
// to its last line (an answer is in once the next one begins, the last once
// its lines paused for answerPauseMs), the answers still missing taken as
// lost readAnswerMs after its last query or answer line, or until the link
// ends. Answers that came after the file's lines
// would replace what the file set, and Program would send the unit's own
// values; the import starts (or goes on) once the read is over, and says
// meanwhile what it waits for.
//
// The configured font size is copied into the style service by the main window.

#include "core/qImportReplay.h"
#include "core/xTxItem.h"
#include "core/xqObject.h"
#include "core/xqSettings.h"

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <deque>
#include <string>
#include <memory>

class xPZRNPar;
class xqTxPacer;

class qZarnAgent : public xqObject
{
    Q_OBJECT
public:
    // The device's pace. Tests may shorten it with setIntervals; the defaults
    // stay these.
    struct xIntervals
    {
        int commandMs = 1000;     // one queued line per tick
        int commandSlowMs = 1500; // the same for the AtoN products (types 1 and 2)
        int deviceInfoMs = 1000;  // from a VER reply to the device-information update
        int importMs = 10;        // one replayed line per tick
        // From the end of a read's last query: answers still missing are lost.
        int readAnswerMs = 1000;
        // A pause this long in the lines of a read's answer: it is in (nothing
        // names an answer's last line).
        int answerPauseMs = 1000;
    };

    explicit qZarnAgent(QObject* parent = nullptr);
    ~qZarnAgent() override; // synchronises the settings store, then releases it

    void setIntervals(const xIntervals& intervals) { m_Intervals = intervals; }
    xIntervals intervals() const { return m_Intervals; }

    bool isConnected() const { return m_Connected; }
    bool isQueryLocked() const { return m_QueryLock; }
    // The link wrote a version query of the agent's on this link.
    bool isVersionQueryWritten() const { return m_VersionQueryWritten; }
    bool isCommandRunning() const;
    // The running batch's next line waits: the link is held (xqLinkHold).
    bool isCommandHeld() const;
    int commandIntervalMs() const { return m_CommandIntervalMs; }
    bool isImportRunning() const { return m_Import.isRunning(); }
    // The connected unit's settings are being read (above): an import waits.
    bool isReadingSettings() const;
    // What an import tells the user while it waits for the read.
    static QString readWaitText();
    // The unit on the link has identified itself (its VER reply came).
    bool isIdentified() const { return m_Identified; }
    // Why an import waits now (the read, the identity; empty: it may go),
    // and why it cannot go on at all (empty: it may): the hold and the stop
    // rule of both imports, the menu's and the Diagnostics page's.
    QString importWait() const;
    QString importStop() const;
    static QString identityWaitText();
    static QString identityLostText();    // its version query went; no answer came
    static QString identityNotAskedText(); // no version query went (the bar's query is off)
    static QString identityHeldText();     // its version query was held back by a run
    static QString identityNotWrittenText(); // the link refused every version query
    // Why an import stops when another unit answers on the link.
    static QString unitChangedText();
    static QString unknownProductText();
    // The user ends the settings-file replay (the window's progress dialog).
    void cancelImport() { m_Import.cancel(); }
    // The import's size and line limits; tests lower them.
    void setImportLimits(const qImportReplay::xLimits& limits) { m_Import.setLimits(limits); }
    qImportReplay::xLimits importLimits() const { return m_Import.limits(); }
    QStringList commandQueue() const { return m_CommandQueue; } // the running (or last) batch
    int queuedBatchCount() const { return int(m_QueuedBatches.size()); } // waiting behind it

    // Takes the device out of its Wi-Fi bridge, then asks for its VER reply:
    // two Send_NMEA0183_Data messages. Query_Version runs it. Nothing while
    // the link is held (a Wi-Fi run, the bridge, a firmware transfer): the
    // connection bar asks again. A batch waits meanwhile.
    void queryDeviceVersion();

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qZarnAgent>& msgTable();
    void handleFormatter(const QString& formatter);
    // `read`: the product's read follows (not for a VER that starts none).
    void updateDeviceInfo(bool read);
    void handleLinkLost();
    // The product's query batch. One asked for after a version reply
    // (`afterVersion`) is not sent again while the same batch still runs or
    // waits: another VER of the same device changes none of the settings it
    // is reading. A page's request after an edit still sends it again.
    void queryDeviceSetting(bool afterVersion = false);
    void handleDelayToSend(const QVariant& var);
    void handlePZRN(const xPZRNPar& par);
    void handleTXT(const QStringList& txt);
    void commandSent(int sent, int total);
    void commandsFinished(bool complete, int failedIndex, const xTxOutcome& failure);
    quint64 sendLine(const QString& line); // the line's id, for its outcome
    void takeVersionQueryOutcome(const xTxOutcome& outcome);
    void loseIdentity(); // no VER reply in its time: an import stops, saying why

    // Starts the batch, or queues it behind the one still pacing.
    // `read`: the product's settings queries, whose answers an import waits for.
    void startCommands(const QStringList& lines, int intervalMs, bool read = false);
    void beginBatch(const QStringList& lines, int intervalMs, bool read);
    bool beginQueuedBatch(); // false when none waits
    void endCommands();
    void dropCommands(); // the running batch and every queued one
    int commandInterval() const; // the pace of the connected product

    void startImport(const QString& path);
    void stopImport();

    // The read's bookkeeping: the answers its queries wait for, each query's
    // as a key (awaitedAnswer), ticked off as answers come.
    static QString awaitedAnswer(const QString& query);
    void answerCame(const QString& key);
    void answerEnded(); // the answer being read is in, to its last line
    bool readBatchPending() const; // a read batch runs or waits
    void readBatchesChanged();     // the last one ended: the missing answers get their time
    void endRead();
    void readSettled(); // the read's window ended: its queries' answers came or are lost

    bool m_Connected = false;
    bool m_QueryLock = false; // a firmware transfer owns the device
    xqSettings m_SettingStore;
    xqTxPacer* m_Pacer = nullptr; // a child: goes with the agent
    qImportReplay m_Import;
    QStringList m_CommandQueue;
    struct xBatch
    {
        QStringList lines;
        int intervalMs;
        bool read;
    };
    std::deque<xBatch> m_QueuedBatches; // empty whenever no batch runs
    int m_CommandIntervalMs = 0;
    bool m_CommandIsRead = false; // the running (or last) batch
    xIntervals m_Intervals;
    void linkOpened();
    bool m_Identified = false;     // a VER reply came on this link
    bool m_IdentityLost = false;   // none came in time
    QTimer m_IdentityTimer;        // from the latest version query (the link's open): the VER reply is lost
    bool m_VersionQuerySent = false; // on this link
    bool m_VersionQueryHeld = false; // one was held back by a run on this link
    // The version queries handed to the link whose outcome has not come, and
    // whether one was written or refused: a query the link refused reached no unit.
    QVector<quint64> m_VersionQueryIds;
    bool m_VersionQueryWritten = false;
    bool m_VersionQueryRefused = false;
    std::string m_Unit;              // the identified unit (unitOf its VER)
    bool m_ReadDue = false;        // a VER reply came: the read follows it
    QSet<QString> m_ReadAwaited;   // answers the read has not had yet
    QSet<QString> m_ReadAsked;     // every answer the read waits or waited for
    QTimer m_ReadAnswerTimer;      // from the read's last query: the rest are lost
    QString m_ReadAnswering;       // the answer whose lines are coming (its key)
    QTimer m_ReadAnswerLines;      // from that answer's latest line: it is in
};
