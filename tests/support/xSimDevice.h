#pragma once
// A simulated device for tests: the far end of a real link (a socat pty pair
// or a loopback TCP port) that behaves like one of the maker's products.
//
// - "$AIAIQ,VER" gets the product's VER reply; its model code is the one the
//   product detection recognises.
// - "$PZRN,Q,<group>,<function>,..." gets one "$PZRN,R" reply per parameter
//   the device holds under that group and function (the sub id and value of
//   the query are not looked at); "$PZRN,C" with the seven fields of a
//   parameter command stores value and text silently (a later query reports
//   them); an empty value field leaves the value as it was.
// - "$AIAIQ,<formatter>" (or "!AIAIQ") of an AtoN product gets its stations'
//   and schedules' "R" sentences (AID, ACF, ACG, ACE, CBR, AAR); their
//   configuration commands change what it reports (xSimAtoN, atoN()).
// - An AtoN product keeps the encryption key (CEK), the output selection
//   (SPO) and the TAG-block flags (CPC, CPS) its commands set, and reports
//   them to "$AIAIQ,CEK", "$AIAIQ,SPO" and the TAG-block query "$AITBR,...";
//   the commands of these and the TAG-block query name the unit (the
//   identifier of its VER reply, setMmsi): one naming another unit is
//   dropped (dropped(), "addressed to another unit");
//   a Class B product (K765, R310, K740) keeps and reports its key the same
//   way (to "!AIAIQ,CEK" too).
// - An AtoN or Class B product keeps the regional channel assignments its
//   ACA sentences set (at most eight; a region with the same corners is
//   replaced, the oldest goes when a ninth comes) and reports one ACA each to
//   "$AIAIQ,ACA". An ACA without both channels, or with a transition zone
//   outside 1-8 nautical miles, is dropped (dropped(), "ACA region").
// - A line with a wrong or missing checksum, or holding a byte outside
//   printable ASCII, is dropped as a device drops it, and recorded as dropped
//   with the reason (dropped()). A query the device does not know gets
//   nothing. Every line is recorded as received, with the time it arrived.
// - state() is everything the device holds that a command can change, one
//   entry per setting, so a test compares the device before and after.
// - It can send GNSS fixes, AIS traffic and alarms, once or streaming, and
//   stream a traffic scene of many stations at a set rate.
// - Its bootloader takes a firmware transfer (dfu(): the product's protocol,
//   the image it received, faults); after the jump its VER reply reports the
//   upgraded version. With setStmBootloader(true) it is an STM32 USART
//   bootloader on raw bytes instead (stm()).
// - With a Wi-Fi module fitted (a K765 has a NINA module unless told
//   otherwise), "$PZRN,C,DBG,163,1,,,,,," enters the AT bridge: the device's
//   own NMEA output stops, the module confirms and takes every line until
//   "$PDBG,163,0,,,,,,*15", after which the device leaves the bridge and its
//   NMEA output resumes (a GNSS fix at once). The module answers while the
//   bridge is on; what it sends otherwise is lost, as on the real device.
// - A T57X or K765 takes the certification test commands: "$PZRN,C,TST,<test>,
//   <count>,..." with a test other than 0 starts transmitting that test,
//   "$PZRN,C,TST,0,0,,," stops it. The state outlives a dropped link, as a
//   transmitter keyed by the last host goes on until told to stop.
//
// Tests change the behaviour with setParameter, setReply and setAnswering,
// and when an answer goes (late, reordered, repeated) with scheduleReply.
// The device lives on the thread that creates it and answers while that
// thread runs its event loop (QTest::qWait, QTRY_*, QTest::qWaitFor).

#include "support/xLateReplies.h"
#include "support/xPtyPair.h"
#include "support/xSimAtoN.h"
#include "support/xSimDfu.h"
#include "support/xSimStmBootloader.h"
#include "support/xSimWiFiModule.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QTcpServer>
#include <QTimer>
#include <QVector>

#include <memory>
#include <optional>

class QIODevice;
class QTcpSocket;
class qSessionEngine;

class xSimDevice : public QObject
{
    Q_OBJECT
public:
    enum Product { T573, VELKO, K765, R310, K740, T571 };
    Q_ENUM(Product)
    enum Link { LinkPty, LinkTcp };

    // Identity of a product as its VER reply gives it.
    struct ProductInfo
    {
        const char* deviceType;
        const char* modelCode;
        const char* softwareRevision;
        const char* hardwareRevision;
        const char* group; // function group of its parameters
        bool aton;
        int productType; // what the detection must recognise
    };
    static const ProductInfo& info(Product product);

    static constexpr const char* UniqueIdentifier = "ZRN000123";
    static constexpr const char* SerialNumber = "SN2401-0042";
    static constexpr quint32 StationMmsi = xSimAtoN::StationMmsi; // the AtoN products' real station
    static constexpr quint32 VirtualMmsi = xSimAtoN::VirtualMmsi; // and their one virtual station

    struct Parameter
    {
        qint64 value = 0;
        QByteArray text;
    };

    explicit xSimDevice(Product product, QObject* parent = nullptr);
    ~xSimDevice() override;

    // Opens the device end: a pty pair, or a TCP server on 127.0.0.1. False
    // with errorString() when it cannot.
    bool start(Link link);
    // Points the engine at this device (serial port name, or TCP address and
    // port); the caller then opens the engine as the connection page would.
    void attach(qSessionEngine* engine) const;
    // Attaches the engine, queues its open command and waits until the link
    // is up at both ends (false when it fails or takes longer).
    bool openHost(qSessionEngine* engine, int timeoutMs = 10000);
    // The device goes away. TCP: closes the host's connection; pty: ends the
    // pty pair, so the host's port fails, as with an unplugged adapter.
    void dropLink();
    // TCP: takes the host's connection at once, should this thread's event
    // loop not have taken it yet (a test holds the loop); false when none
    // came within the time.
    bool takeHost(int timeoutMs = 10000);
    // A pty device comes back after dropLink: the pair starts again on the
    // same paths, as an adapter plugged in again. False when it cannot.
    bool replug();
    bool isHostConnected() const;
    QString errorString() const { return m_Error; }
    QString hostPortName() const { return m_Pty.portA(); }
    quint16 tcpPort() const { return m_Server.serverPort(); }

    Product product() const { return m_Product; }
    // The VER reply with checksum and CR LF.
    QByteArray verSentence() const;
    // The identity as a group of four VER sentences (without checksums), as
    // the unit answers when setVerInFour() is on.
    QByteArrayList verGroup() const;

    // --- own ship (K765, R310, K740) ------------------------------------
    // The Class B products take "$AISSD"/"$AIVSD" commands and report them
    // when asked ("$AIAIQ,SSD"); a line with the wrong field count changes
    // nothing. "$PZRN,C,MID,<mmsi>," programs the MMSI their VER reply
    // carries as its unique identifier, once: a programmed MMSI stays until a
    // clear (a negative value or 0) empties it.
    bool isClassB() const { return m_Product == K765 || m_Product == R310 || m_Product == K740; }
    QByteArray ownShipSentence(const QByteArray& formatter) const; // without checksum
    void setOwnShipSentence(const QByteArray& body);
    QByteArray mmsi() const { return m_Mmsi; }
    void setMmsi(const QByteArray& mmsi) { m_Mmsi = mmsi; }
    void setSerialNumber(const QByteArray& serial) { m_SerialNo = serial; }
    // The software revision its VER reply carries from now on (as the
    // sentence carries it: escapes kept); until then the product's own.
    void setSoftwareRevision(const QByteArray& revision) { m_Revision = revision; }
    // The VER reply as a group of four sentences, as a unit whose identity
    // does not fit one sends it: each carries the device type, vendor and
    // identifier, and one text more (hardware revision, serial number, model
    // code, software revision in turn).
    void setVerInFour(bool on) { m_VerInFour = on; }
    // The K740 and R310 take "$PDBG,<id>,<value>,..." settings (the R310 keeps
    // the ones it also reports under CFG 183 there too), list their settings as
    // a static-data text block when asked "$PTST,,,,,16", and go back to 38400
    // baud and 1 s GNSS output on "$PZRN,C,DBG,100,108,,,,,,".
    qint64 debugValue(int id) const; // -1 for a setting it does not hold
    // A $PDBG setting as the device holds it from now on (an R310 keeps the
    // ones it reports under CFG 183 there).
    void setDebugValue(int id, qint64 value);
    QByteArrayList staticDataText() const;

    // --- certification test transmissions (T57X, K765) ------------------
    bool isTransmitting() const { return !m_TestTransmission.isEmpty(); }
    // The TST command (without checksum) that started the running test; empty
    // while nothing transmits.
    QByteArray testTransmission() const { return m_TestTransmission; }
    // A test the device transmits from now on (the TST command that started
    // it, without checksum); empty: none.
    void setTestTransmission(const QByteArray& body) { m_TestTransmission = body; }

    // --- behaviour ------------------------------------------------------
    // A parameter of the product's group, reported by queries from now on.
    void setParameter(int functionId, int subId, qint64 value, const QByteArray& text = QByteArray());
    Parameter parameter(int functionId, int subId) const;
    // The lines (without checksum; added on sending) that answer a received
    // sentence whose text before "*" is `query`, in place of the built-in
    // answer; an empty list silences it.
    void setReply(const QByteArray& query, const QByteArrayList& replies);
    // The built-in answer to `query` again.
    void clearReply(const QByteArray& query) { m_Replies.remove(query); }
    // One line of the answer to `query` (the text before "*") is lost on the
    // way, as on a noisy line: its line `n` counted from 0 (from the end
    // below 0: -1 is the last), modulo the answer's lines (a static-data
    // block's first or last line too: the block then never opens, or never
    // ends). An answer of one line loses nothing.
    void loseReplyLine(const QByteArray& query, int n) { m_LostLines.insert(query, n); }
    bool losesReplyLine(const QByteArray& query) const { return m_LostLines.contains(query); }
    void keepReplyLines(const QByteArray& query) { m_LostLines.remove(query); } // loses none again
    // An AtoN product's station configuration.
    const xSimAtoN& atoN() const { return m_AtoN; }
    xSimAtoN& atoN() { return m_AtoN; }
    // The key (empty: none received), output selection (the fields of the
    // last SPO command, or the one it starts with) and TAG-block flag ('A'
    // or 'V') the commands left.
    QByteArray encryptionKey() const { return m_CekKey; }
    // The key the device holds from the start, as its CEK report carries it
    // (hexadecimal digit pairs).
    void setEncryptionKey(const QByteArray& hex) { m_CekKey = hex; }
    QByteArrayList outputSelection() const { return m_Spo; }
    // An encapsulated message an AtoN product holds from now on: the MEB
    // command sentences (without checksum) as it takes them.
    void holdMeb(const QByteArrayList& sentences)
    {
        for (const QByteArray& s : sentences)
            takeMeb(s.split(','));
    }
    // The regional channel assignments held, as "$AIAIQ,ACA" reports them
    // (without checksum), oldest first.
    QByteArrayList regions() const;
    // A region the device holds from now on, as its ACA report carries it
    // ("$AIACA,<sequence>,<corners>,<zone>,...,<source>,<in use>,<time>",
    // no checksum), every field as it stands: same corners replace, the
    // oldest goes when a ninth comes, as with an ACA command.
    void holdRegion(const QByteArray& aca);
    // The output selection an AtoN product holds from now on: an SPO command
    // as the device keeps it ("$AISPO,<id>,<outputs ...>,C").
    void setOutputSelection(const QByteArray& spo) { m_Spo = spo.split(','); }
    QByteArray tagBlockFlag(const QByteArray& formatter) const { return m_TagFlags.value(formatter); }
    // The flag ('A' or 'V') the device holds from the start for "CPC" or "CPS".
    void setTagBlockFlag(const QByteArray& formatter, const QByteArray& flag) { m_TagFlags[formatter] = flag; }
    // The fields after the flag the device holds for "CPC" (two: a letter and
    // a number) or "CPS" (one letter), joined by commas, as its report carries them.
    QByteArray tagBlockTail(const QByteArray& formatter) const { return m_TagTails.value(formatter); }
    void setTagBlockTail(const QByteArray& formatter, const QByteArray& tail) { m_TagTails[formatter] = tail; }
    // A device that answers nothing (busy, or in its bootloader).
    void setAnswering(bool on) { m_Answering = on; }
    // A device slow with its settings: while on, the replies to every line
    // but a VER query (a static-data block too) wait, in order; set off,
    // they go at once.
    void setHoldingReplies(bool on);
    int heldReplyCount() const { return int(m_HeldReplies.size()); }
    // --- time: when an answer goes --------------------------------------
    // The next answer to `query` (the text before "*") goes late, past more
    // of what the device receives, or repeated (xLateReplies.h): made when the
    // query came, from what the device held then, as a unit answers at once
    // and a slow line carries it; a Program taken meanwhile does not change it.
    void scheduleReply(const QByteArray& query, const xReplyTiming& timing) { m_Late.schedule(query, timing); }
    // Answers a schedule holds, not sent yet.
    int lateReplyCount() const { return m_Late.heldCount(); }
    // Every held answer goes now, in the order held: the line is quiet and
    // the last of them arrive.
    void sendLateReplies();
    // The firmware transfer's device side, for the product's type.
    xSimDfu& dfu() { return m_Dfu; }
    // Paces the link like a serial line of this many bits per second (8N1:
    // ten bits a byte): received bytes are taken off the link, and replies go
    // out, no faster than the line carries them; bytes not taken yet wait in
    // the link's buffers and hold the host's writes back. 0: as fast as they
    // come.
    void setLineRate(int baud);
    // A pty device answers only while the host's end is set to this rate
    // (what the host's port was opened with); other lines are received and
    // recorded but not answered, as a device at another rate sees noise.
    // 0: any rate.
    void setBaudRate(int baud) { m_BaudRate = baud; }
    // The rate the host's end of the pty is set to; 0 when unknown.
    int hostBaudRate() const;
    // Every received byte goes to the STM32 bootloader while on.
    void setStmBootloader(bool on) { m_StmMode = on; }
    xSimStmBootloader& stm() { return m_Stm; }

    // --- Wi-Fi module and AT bridge -------------------------------------
    // A K765 reports the fitted module's code (USER 999,6253; 0: none). Its
    // status (USER 8117,1234) says the module is powered once its thousands
    // digit is set.
    static constexpr int KindCodeNina = 1;
    static constexpr int KindCodeConJing = 2;
    void fitWiFiModule(xSimWiFiModule::Kind kind);
    void removeWiFiModule();
    xSimWiFiModule* wifiModule() const { return m_WiFi.get(); }
    bool isBridged() const { return m_Bridged; }
    // A device that ignores the bridge-on sentence: no confirmation ever comes.
    void setBridging(bool on) { m_Bridging = on; }

    // --- what the device sends on its own -------------------------------
    // One sentence: the text is given without checksum (anything from "*" on
    // is replaced); the checksum and CR LF are appended.
    void sendSentence(const QByteArray& text);
    void sendRaw(const QByteArray& bytes);
    void sendGnssFix();    // RMC, GGA, GSA and a GSV set
    void sendAisTraffic(); // received VDMs and own VDOs on A and B, an own VDO without channel
    void sendAlarm(int id, bool active, const QByteArray& text);
    void startStreaming(int intervalMs); // a GNSS fix and AIS traffic per interval
    // What the device transmitted itself: message `msgId` (18, or 24 part A)
    // of OwnMmsi as VDO on a channel, then its VSI with the slot and its
    // transmit-power report "$PZRN,R,TXT,000,TX_PWR,<ch>,<power>,<mV>-mV,<Hz>".
    struct OwnTransmission
    {
        char channel;
        int msgId;
        int slot;
        int power;
        int milliVolts;
    };
    // The lines of each transmission in turn (with checksum and CR LF).
    static QByteArrayList ownTransmissionLines(const QVector<OwnTransmission>& transmissions);
    void stopStreaming();

    // --- a traffic scene ------------------------------------------------
    // The stations the device hears: `targets` of them with distinct MMSIs,
    // in turn class A (message 1; 5 in two sentences), class B (18; 24 parts
    // A and B), base station (4; a seven-digit MMSI) and AtoN (21), received
    // on channels A and B in turn, named "TARGET <index>" (AtoN "BUOY
    // <index>"; a base station has no name); and the device's own class B
    // station, OwnMmsi "OWN SHIP", as VDO on channels A and B in turn, each
    // followed by its VSI. A round reports every station once, with the static
    // messages in the first round and every fifth after it; the own station
    // reports at the start of a round and after every 25 stations. Positions
    // move a little each round.
    static constexpr quint32 OwnMmsi = 211000042;
    static constexpr const char* OwnName = "OWN SHIP";
    static constexpr int OwnShipType = 37;
    static quint32 trafficMmsi(int index);
    static int trafficCategory(int index); // an xData_AisObject::Category
    static QByteArray trafficName(int index);
    // The scene from its start, with `targets` stations.
    void setTrafficTargets(int targets);
    // The scene's next `count` lines (with checksum and CR LF), as they
    // would be sent; after the last station of a round the next round starts.
    QByteArrayList nextTrafficLines(int count);
    // Sends the scene at `linesPerSecond`, never faster, until stopTraffic.
    void startTraffic(int targets, int linesPerSecond);
    void stopTraffic();
    // Lines of the scene sent so far (those lost while no host listened or the
    // link was bridged included).
    qint64 trafficLinesSent() const { return m_TrafficSent; }

    // --- what the device holds -------------------------------------------
    // One entry per setting a command can change: "<group> <function>,<sub>"
    // (value and text of a $PZRN parameter), "PDBG <id>", "TPS <id>", "SSD",
    // "VSD", "MMSI", "CEK", "SPO", "CPC", "CPS", "MEB <message>,<index>", the
    // AtoN configuration's lines ("ACF <mmsi>", "CBR <mmsi>,<message>,<index>",
    // "AID <type> <mmsi>", ...), "TST" while a test transmits, and a fitted
    // Wi-Fi module's settings as it holds them ("WIFI <name>") and keeps them
    // over a restart ("WIFI stored <name>").
    using State = QMap<QByteArray, QByteArray>;
    State state() const;
    // The entries that differ between two states (present in one only, or
    // with another value), in key order.
    static QByteArrayList differences(const State& before, const State& after);

    // --- what the device dropped -----------------------------------------
    struct Drop
    {
        QByteArray line;
        QByteArray reason; // "checksum", "byte outside printable ASCII", ...
    };
    QVector<Drop> dropped() const { return m_Dropped; }
    void clearDropped() { m_Dropped.clear(); }

    // --- what the device received ---------------------------------------
    QByteArrayList received() const { return m_Received; }
    // When each received line arrived (its LF), on the clock of clockMs(),
    // index for index with received(): for tests of pacing.
    QVector<qint64> receivedTimes() const { return m_ReceivedAt; }
    // Milliseconds of a monotonic clock; compare only with its own values.
    static qint64 clockMs();
    // The received lines that start with `prefix`.
    QByteArrayList receivedStartingWith(const QByteArray& prefix) const;
    void clearReceived()
    {
        m_Received.clear();
        m_ReceivedAt.clear();
    }
    // Lines sent to the host so far (module output included).
    int sentLineCount() const { return m_SentLines; }
    // Lines received so far, clearReceived() or not.
    int receivedLineCount() const { return m_ReceivedLines; }
    bool waitForReceived(int count, int timeoutMs = 10000) const;

signals:
    void lineReceived(const QByteArray& line);
    // The bytes as they go onto the link to the host (a paced line: when
    // they pass it), in the order sent; with lineReceived a test keeps the
    // whole conversation in the order the device lived it.
    void bytesSent(const QByteArray& bytes);

private:
    void takeConnection();
    void readLink();
    void takeIn(const QByteArray& bytes);
    void writeOut(const QByteArray& bytes);
    // Queues bytes for the moment they have passed the paced line whose
    // earlier bytes pass until busyUntil (microseconds of m_Clock).
    void schedule(qint64& busyUntil, bool received, const QByteArray& bytes);
    void startPaceTimer();
    void runPaced();
    qint64 nowUs() const;
    void handleLine(const QByteArray& line);
    void takeDropRequest();
    // True (and recorded) when the device drops the line: a byte outside
    // printable ASCII, or a checksum that does not match.
    bool dropsLine(const QByteArray& line, QByteArray& body);
    QByteArrayList answer(const QByteArray& body);
    QByteArrayList answerPzrn(const QByteArrayList& fields);
    QByteArrayList answerAiq(const QByteArray& formatter) const;
    // The CEK command and query of an AtoN or Class B product, and the SPO
    // and TAG-block ones of an AtoN product; false when the sentence is none
    // of them.
    // A command or query that names a unit other than this one (its VER's
    // identifier), which it ignores.
    bool addressedElsewhere(const QByteArrayList& fields) const;
    bool answerKey(const QByteArrayList& fields, QByteArrayList& replies);
    bool answerRegion(const QByteArrayList& fields, const QByteArray& body, QByteArrayList& replies);
    bool answerCommon(const QByteArrayList& fields, QByteArrayList& replies);
    int maxStations() const;
    QByteArrayList parameterReplies(int functionId) const;
    QByteArray pzrnReply(int functionId, int subId, const Parameter& p) const;
    void fillDefaults();
    QIODevice* link() const;

    Product m_Product;
    Link m_Link = LinkPty;
    bool m_Answering = true;
    bool m_HoldingReplies = false;
    QByteArrayList m_HeldReplies; // as sendRaw takes them
    QString m_Error;

    bool plugPty();
    void closeHostEnd();

    xPtyPair m_Pty;
    int m_HostEnd = -1; // the host's pty, held to read its line settings
    int m_BaudRate = 0;
    QSerialPort m_Serial;
    QTcpServer m_Server;
    QPointer<QTcpSocket> m_Socket;
    QByteArray m_RxBuffer;
    int m_BytesPerSecond = 0; // 0: not paced
    QElapsedTimer m_Clock;
    qint64 m_TxBusyUntil = 0;
    struct Paced
    {
        qint64 at; // microseconds
        bool received; // into the device, or out to the host
        QByteArray bytes;
    };
    QList<Paced> m_Paced; // in time order
    QTimer m_PaceTimer;
    // Paced reading: the bytes the line carried up to this time were taken.
    // While nothing waits the line is idle, and idle time carries nothing:
    // the next bytes start on the line when they come.
    qint64 m_RxTakenUntil = 0;
    bool m_RxIdle = true;
    QTimer m_RxTimer;
    static constexpr int kPacedReadBuffer = 256;
    static constexpr int kPacedReadChunk = 16;
    QByteArrayList m_Received;
    QVector<qint64> m_ReceivedAt;
    QVector<Drop> m_Dropped;
    xSimDfu m_Dfu;
    xSimStmBootloader m_Stm;
    bool m_StmMode = false;
    QTimer m_Stream;
    int m_SentLines = 0;
    int m_ReceivedLines = 0;

    std::unique_ptr<xSimWiFiModule> m_WiFi;
    bool m_Bridged = false;
    bool m_Bridging = true;

    void sendDueTraffic();
    void appendTrafficGroup();
    QTimer m_Traffic;
    QElapsedTimer m_TrafficClock;
    int m_TrafficRate = 0;
    qint64 m_TrafficSent = 0;
    int m_SceneTargets = 0;
    int m_SceneRound = 0;
    int m_SceneIndex = 0; // next station of the round
    int m_SceneSeqId = 0; // sequential id of the next multi-sentence or own message
    int m_SceneOwnReports = 0;
    QByteArrayList m_ScenePending; // generated, not yet handed out

    // function id -> sub id -> parameter, in number order
    QMap<int, QMap<int, Parameter>> m_Parameters;
    xSimAtoN m_AtoN;
    QByteArray m_CekKey;
    struct CekGroup // a CEK command group not yet complete
    {
        QByteArray key;
        int total = 0;
        int number = 0;
        QByteArray seq;
    };
    CekGroup m_CekPending;
    QByteArrayList m_Spo; // the fields of the last SPO command
    QMap<QByteArray, QByteArray> m_TagFlags{{"CPC", "V"}, {"CPS", "V"}};
    QMap<QByteArray, QByteArray> m_TagTails{{"CPC", "U,3"}, {"CPS", "U"}};
    // Regional channel assignments, oldest first: the ACA fields after the
    // sequence number up to the power level, the sequence number given and
    // the fields the device reports after them.
    struct Region
    {
        QByteArray sequence;
        QByteArrayList fields; // corners (8), zone, channel A, bandwidth A, channel B, bandwidth B, mode, power
        // Information source, in-use flag, time of in-use change: an ACA
        // command's region is in use, from an ACA sentence, no time.
        QByteArrayList tail{"C", "1", ""};
    };
    QVector<Region> m_Regions;
    void keepRegion(Region region);
    QHash<QByteArray, QByteArrayList> m_Replies;    // set by the test, by query text
    QHash<QByteArray, int> m_LostLines;             // loseReplyLine, by query text
    QByteArray m_Ssd = "$AISSD,SIMCALL,SIM VESSEL,40,10,4,6,0,AI";
    QByteArray m_Vsd = "$AIVSD,37,0.0,0,,000000,00,00,0,0";
    QByteArray m_Mmsi = UniqueIdentifier;
    QByteArray m_SerialNo = SerialNumber;
    std::optional<QByteArray> m_Revision;
    bool m_VerInFour = false;
    bool takeOwnShipCommand(const QByteArrayList& fields, const QByteArray& body);
    bool takeMid(const QByteArrayList& fields);
    bool takeDebugCommand(const QByteArrayList& fields);
    QMap<int, qint64> m_Debug; // $PDBG id -> value
    QMap<int, QByteArray> m_Texts; // text parameters ($PTPS) by id
    bool takeTextCommand(const QByteArrayList& fields);
    // Encapsulated messages (MEB) the commands left, by message id and index:
    // the fields of the first sentence and the joined pieces.
    struct Meb
    {
        QByteArrayList fields; // of the first sentence, status and piece left out
        QByteArray data;
        QByteArray fillBits;
        int total = 0;
        int got = 0;
        QByteArray seqId;
    };
    QMap<QByteArray, Meb> m_Meb;
    bool takeMeb(const QByteArrayList& fields);
    QByteArrayList mebReplies() const;
    bool takeTestCommand(const QByteArrayList& fields, const QByteArray& body);
    QByteArray m_TestTransmission;
    xLateReplies m_Late;
};
