/*
 * Simulates one of six AIS products on a local TCP port or a pty, so that a host program can be
 * tested without hardware. Incoming bytes go from readLink() through takeIn(), which cuts them
 * into lines, to handleLine(), where the Wi-Fi bridge, checksum check and firmware update come
 * before answer(). Commands change the stored settings, queries read them back, and state() turns
 * them into a map that differences() compares. Output passes through sendRaw() to writeOut(), by
 * way of a timed queue when a line rate is set. start() has to succeed before attach() or
 * openHost(), since only then is there a port to connect to.
 */
#include "support/xSimDevice.h"

#include "ais/xAisMsg.h"
#include "core/qSessionEngine.h"
#include "core/xqThread.h"
#include "core/xqTsan.h"
#include "nmea/xNmea0183_ex.h"

#include <QFile>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <utility>
#include <array>
#include <chrono>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Model codes as the detection tells the products apart: "AIS-ATON" (VELKO),
// "T57" with "T573" (a T571 is a T57X without it), a K765 family code,
// "R-310", "K-740".
constexpr std::array<xSimDevice::ProductInfo, 6> kProducts = {{
    {"AT", "T573-AIS-AtoN", "2.1.7", "B", "USER", true, 2},
    {"AT", "VELKO-AIS-ATON", "1.4.0", "A", "ATN", true, 1},
    {"AI", "K765", "5.2.3", "C", "USER", false, 3},
    {"AI", "ZRN-R-310", "3.0.9", "A", "CFG", false, 4},
    {"AI", "ZRN-K-740", "1.2.0", "A", "CFG", false, 5},
    {"AT", "T571-AIS-AtoN", "2.1.7", "B", "USER", true, 2},
}};

// One row of a product's start settings; fillDefaults() copies it to
// m_Parameters[functionId][subId]. A row gives both a number and a text, and the text is empty
// where the parameter is numeric.
struct tPar
{
    int functionId;
    int subId;
    qint64 value;
    const char* text;
};

// What each product reports when asked: values the product models read.
// A T57X reports every parameter it holds but the GNSS dynamic model, which
// this firmware has none of (a command for it is kept all the same).
constexpr tPar kT573[] = {
    {999, 4, 0, "T573Y0042"}, {999, 22, 16, ""},       {999, 6232001, 1, ""},  {183, 1, 5, ""},
    {183, 2, 3, ""},          {183, 29, 1, ""},        {183, 51, 2, ""},       {183, 52, 3, ""},
    {183, 62, 1, ""},         {183, 1000, 1, ""},      {183, 1224, 1, ""},     {183, 1225, 1, ""},
    {183, 1226, 0, ""},       {183, 1227, 1, ""},      {183, 1228, 0, ""},     {183, 1401, 20, ""},
    {183, 1402, 0, "MAYDAY"}, {183, 1403, 30, ""},     {183, 401, 1, ""},      {183, 402, 0, ""},
    {183, 403, 1, ""},        {183, 12601, 1, ""},     {183, 12602, 1, ""},    {183, 12603, 0, ""},
    {183, 12604, 1, ""},      {183, 2201, 2, ""},      {183, 5021, 1, ""},     {183, 5023, 17, ""},
    {183, 13711, 1, ""},      {183, 6243901, 1, ""},   {183, 6243902, 1, ""},  {623203, 623203, 1, ""},
    {623203, 114, 1, ""},     {623203, 6, 0, ""},      {623203, 8, 1, ""},     {623203, 21, 0, ""},
    {289, 1, 3, ""},          {8117, 12, 10, ""},
};
// Two rows are used beyond plain reporting: 22,0 is the station limit that maxStations() reads,
// and 25,51 is the GPS interval that the command function 3563 changes in answerPzrn().
constexpr tPar kVelko[] = {{22, 0, 16, ""}, {24, 2, 3, ""}, {24, 3, 4, ""}, {25, 51, 10, ""}};
// The value given here for 999,6253 lasts only until the constructor fits the Wi-Fi module, which
// writes the code of the module's kind over it.
constexpr tPar kK765[] = {
    {8117, 1234, 10, ""}, {999, 4, 0, "K765Y0042"}, {999, 5, 0, "K765"}, {999, 6251, 1, ""},
    {999, 6253, 1, ""},   {183, 1, 3, ""},          {183, 2, 0, ""},     {183, 29, 1, ""},
    {183, 51, 5, ""},     {183, 52, 3, ""},         {183, 53, 4, ""},    {183, 101, 1, ""},
    {183, 115, 0, ""},    {183, 1000, 1, ""},       {108, 2, 1, ""},     {108, 3, 1, ""},
    {108, 4, 0, ""},      {108, 5, 211000000, ""},
};
// The 183 entries 10, 11, 20 and 21 are indexes into kBaudRates: 2 reads as 38400 and 6 as 4800 in
// the static data text. Several 183 entries can also be set with $PDBG, see kR310DebugToCfg.
constexpr tPar kR310[] = {
    {8117, 1234, 10, ""}, {108, 0, 1, ""},  {108, 2, 1, ""},  {108, 3, 0, ""},   {108, 4, 0, ""},
    {108, 5, 0, ""},      {108, 6, 0, ""},  {108, 109, 2, ""}, {183, 10, 2, ""}, {183, 11, 2, ""},
    {183, 20, 6, ""},     {183, 21, 6, ""}, {183, 29, 1, ""}, {183, 51, 5, ""},  {183, 53, 5, ""},
    {61108, 8, 3, ""},    {61108, 183, 1, ""},
};
// Entries 183,1 and 183,2 are the ones that the DBG 100,108 command sets back to 2 on this
// product; the R310 has them under 10 and 11.
constexpr tPar kK740[] = {
    {8117, 134, 10, ""}, {600, 11, 1, ""},  {600, 109, 2, ""}, {183, 1, 3, ""}, {183, 2, 3, ""},
    {183, 1000, 3, ""},  {183, 3000, 1, ""}, {31, 4, 1, ""},   {31, 5, 75, ""}, {31, 6, 76, ""},
    {31, 7, 0, ""},      {31, 8, 3, ""},     {888, 29, 1, ""},
};

// The $PDBG settings the K740 and R310 hold apart from their CFG parameters
// (the R310 keeps its other $PDBG settings as CFG 183 parameters).
struct tDebug
{
    int id;
    qint64 value;
};
constexpr tDebug kK740Debug[] = {{101, 1}, {50, 0}, {51, 1}, {703, 4}};
// No id listed here may also stand in kR310DebugToCfg: takeDebugCommand() and debugValue() look up
// such an id among the CFG 183 parameters, so a value in m_Debug would not be seen.
constexpr tDebug kR310Debug[] = {{50, 0}, {101, 1}, {180, 0}, {600, 0}};

// Kept without checksum, because sendSentence() appends it. The time and position are fixed, so
// each fix is byte for byte the same and a test can compare against it.
constexpr const char* kGnssFix[] = {
    "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A",
    "$GPGGA,123519.00,2502.1234,N,12130.5678,E,1,08,0.9,12.3,M,16.1,M,,",
    "$GPGSA,A,3,03,08,10,11,14,17,22,28,,,,,1.50,0.90,1.20",
    "$GPGSV,2,1,08,03,39,230,23,08,31,170,31,10,08,058,31,11,65,149,31",
    "$GPGSV,2,2,08,14,43,097,39,17,18,316,30,22,66,224,34,28,04,155,",
};

// A position report from a transponder's log, received (VDM) and as if it
// were the device's own (VDO), on each channel; and an own report without
// channel, as a device reports one it has not sent on the air.
constexpr const char* kAisTraffic[] = {
    "!AIVDM,1,1,,A,13aDp<PP000IwSlN?Wm@0?wN2<1T,0",
    "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0",
    "!AIVDO,1,1,,A,13aDp<PP000IwSlN?Wm@0?wN2<1T,0",
    "!AIVDO,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0",
    "!AIVDO,1,1,,,13aDp<PP000IwSlN?Wm@0?wN2<1T,0",
};

// The line `n` of an answer of `lines` lines stands for (-1 the last).
int lineIndex(int n, int lines)
{
    // The remainder of a negative number is negative in C++, so the line count is added before the
    // second remainder. With 5 lines, -1 gives -1, then 4, the last line; 7 gives 2. The line
    // count must not be 0; callers ask only when there are at least two lines.
    return ((n % lines) + lines) % lines;
}

// The result includes the line ending, so callers that want the bare sentence trim it and callers
// that send it add nothing.
QByteArray withChecksum(const QByteArray& text)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}

// The sentence text before "*" when the line has the right checksum; empty otherwise.
QByteArray checkedBody(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    const int star = trimmed.lastIndexOf('*');
    // Exactly two characters must follow the last star, and at least one must come before it.
    if (star < 1 || trimmed.size() != star + 3)
        return QByteArray();
    const QByteArray body = trimmed.left(star);
    // The checksum is computed anew and the whole sentence compared as text, so the two hex digits
    // must be written just as appendChecksum() writes them.
    return withChecksum(body).trimmed() == trimmed ? body : QByteArray();
}

// The two switches are compared at different stages. Bridge on is matched against the body after
// the checksum check, bridge off against the raw line with its checksum and CR LF, because while
// bridged a line is passed on unchecked. A bridge-off line with another line ending goes to the
// Wi-Fi module instead.
const QByteArray kBridgeOnBody = "$PZRN,C,DBG,163,1,,,,,,";
const QByteArray kBridgeOff = "$PDBG,163,0,,,,,,*15\r\n";

// On a field that is no number, out is set to 0 and not left as it was, so callers must look at
// the result.
bool readInt(const QByteArray& field, int& out)
{
    bool ok = false;
    out = field.toInt(&ok);
    return ok;
}

// --- the traffic scene ------------------------------------------------------

constexpr int kDegree = 600000; // 1/10000 minute
// Characters of armored payload per sentence; aisSentences() splits longer messages at this
// length.
constexpr int kPayloadPerSentence = 60;
// The own station reports before targets 0, 25, 50 and so on in each round of the scene.
constexpr int kStationsPerOwnReport = 25;
// Names and other static data go out in rounds 0, 5, 10 and so on; the rounds between carry
// positions only.
constexpr int kStaticEveryRounds = 5;

// The message of a record, armored.
struct tArmored
{
    // Six bits per character; fillBits counts the padding bits in the last character, which a
    // receiver must drop.
    QByteArray payload;
    int fillBits = 0;
};

// Encodes the object to bits and then to the characters of a VDM or VDO sentence. The object is
// taken by non-const reference because the codec is given its address. The bit length is rounded
// up to whole bytes for the conversion: 168 bits are 21 bytes, 170 bits would be 22.
tArmored armor(xData_AisObject& o)
{
    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    uint8_t fill = 0;
    const std::string payload = xNmea0183_ex::convertBinToEncap(std::string(), &fill, bits.getBinDatAddr(),
                                                                uint16_t((bits.getBitLen() + 7) / 8));
    return {QByteArray::fromStdString(payload), fill};
}

// The sentences of one message: one, or several with a sequential id.
QByteArrayList aisSentences(const char* address, char channel, int seqId, const tArmored& m, bool seqIdAlways)
{
    // Rounded up: a payload of 71 characters makes 2 sentences, of 60 and 11 characters, while 28
    // characters make 1. An empty payload makes none, and the caller gets an empty list.
    const int count = int((m.payload.size() + kPayloadPerSentence - 1) / kPayloadPerSentence);
    // A message in several sentences needs the id so that a receiver can join them. Own reports
    // carry it even in a single sentence, because the VSI sentence that follows refers to it.
    const QByteArray seq = count > 1 || seqIdAlways ? QByteArray::number(seqId) : QByteArray();
    const QByteArray ch = channel ? QByteArray(1, channel) : QByteArray();
    QByteArrayList lines;
    for (int k = 0; k < count; ++k) {
        const QByteArray part = m.payload.mid(k * kPayloadPerSentence, kPayloadPerSentence);
        // Only the last sentence carries the fill bits; the earlier ones are cut at full
        // characters and report 0.
        lines << withChecksum(QByteArray(address) + ',' + QByteArray::number(count) + ',' + QByteArray::number(k + 1)
                              + ',' + seq + ',' + ch + ',' + part + ',' + QByteArray::number(k + 1 == count ? m.fillBits : 0));
    }
    return lines;
}

// Lays the targets out on a grid so that they do not sit on top of each other, and moves each a
// little per round. Index 1234 is in column 1, row 234: 234 * 600 units is 0.234 degrees north of
// 25, and 6000 units is 0.01 degrees east of 121. Index 0 is also used for the own station.
void setPosition(xData_AisObject& o, int index, int round)
{
    o.m_Latitude = 25 * kDegree + (index % 1000) * 600 + round * 6;
    o.m_Longitude = 121 * kDegree + (index / 1000) * 6000 + round * 6;
    o.m_PosAccuracy = 1;
    o.m_Raim = 0;
    o.m_TimeStamp = uint8_t(round % 60);
}

// Speed and course are in tenths, the heading in whole degrees, so the heading comes from the
// course. Index 100 gives 3700 % 3600 = 100, which is a course of 10.0 and a heading of 10. The
// remainder keeps the course below 360.0.
void setMotion(xData_AisObject& o, int index)
{
    o.m_Sog = uint16_t(20 + index % 200);
    o.m_Cog = uint16_t(index * 37 % 3600);
    o.m_Heading = uint16_t(o.m_Cog / 10);
}

void setStatic(xData_AisObject& o, int index, const QByteArray& name)
{
    o.m_ShipName = name.toStdString();
    o.m_CallSign = ("ZR" + QByteArray::number(index)).toStdString();
    o.m_ShipType = uint8_t(70 + index % 10);
    // Four distances packed as in the AIS dimension field: 9 bits to the bow, 9 to the stern, 6 to
    // port and 6 to starboard. Here they are 50, 10, 5 and 5 metres, a ship 60 long and 10 wide.
    o.m_Dimension = (uint32_t(50) << 21) | (uint32_t(10) << 12) | (uint32_t(5) << 6) | 5;
    o.m_EpfdType = 1;
}
} // namespace

// The enum value is the index into kProducts, so the rows must stay in the order of the Product
// values and a new product needs its row at the matching place.
const xSimDevice::ProductInfo& xSimDevice::info(Product product)
{
    return kProducts[size_t(product)];
}

// Sets up the settings and the signal connections but opens no link; start() does that. Both
// pacing timers are precise and single-shot, because each run works out anew how long to wait for
// the next bytes.
xSimDevice::xSimDevice(Product product, QObject* parent)
    : QObject(parent), m_Product(product), m_Dfu(info(product).productType)
{
    fillDefaults();
    connect(&m_Traffic, &QTimer::timeout, this, &xSimDevice::sendDueTraffic);
    connect(&m_Server, &QTcpServer::newConnection, this, &xSimDevice::takeConnection);
    connect(&m_Serial, &QSerialPort::readyRead, this, &xSimDevice::readLink);
    m_PaceTimer.setSingleShot(true);
    m_PaceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_PaceTimer, &QTimer::timeout, this, &xSimDevice::runPaced);
    m_RxTimer.setSingleShot(true);
    m_RxTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_RxTimer, &QTimer::timeout, this, &xSimDevice::readLink);
    connect(&m_Stream, &QTimer::timeout, this, [this] {
        if (m_Bridged) // the line belongs to the module
            return;
        sendGnssFix();
        sendAisTraffic();
    });
    // Has to come after fillDefaults(): fitting the module writes parameter 999,6253, and the
    // defaults would overwrite it.
    if (product == K765)
        fitWiFiModule(xSimWiFiModule::NINA);
}

// The timers stop first so that nothing more is sent, then each end is closed before the pty
// itself. m_HostEnd is a plain descriptor that no member destructor closes, hence the explicit
// closeHostEnd().
xSimDevice::~xSimDevice()
{
    m_Stream.stop();
    m_Traffic.stop();
    if (m_Socket)
        m_Socket->abort();
    m_Serial.close();
    closeHostEnd();
    m_Pty.stop();
}

void xSimDevice::fillDefaults()
{
    // A generic lambda, since each table is an array of a different length and so of a different
    // type.
    const auto add = [this](const auto& table) {
        for (const tPar& p : table)
            m_Parameters[p.functionId][p.subId] = {p.value, QByteArray(p.text)};
    };
    const auto addDebug = [this](const auto& table) {
        for (const tDebug& d : table)
            m_Debug[d.id] = d.value;
    };
    switch (m_Product) {
    case T573:
    case T571: add(kT573); break;
    case VELKO: add(kVelko); break;
    case K765: add(kK765); break;
    case R310:
        add(kR310);
        addDebug(kR310Debug);
        break;
    case K740:
        add(kK740);
        addDebug(kK740Debug);
        break;
    }
    // The output selection an AtoN product starts with.
    m_Spo = QByteArray("$AISPO,x,E,0,1,1,0,0,0,0,0,0,0,0,0,C").split(',');
}

// --- link -------------------------------------------------------------------

bool xSimDevice::start(Link link)
{
    m_Link = link;
    if (link == LinkPty)
        return plugPty();
    // Without a port number the system picks a free one, so several simulated devices can run at
    // once; attach() passes the chosen port on to the host.
    if (!m_Server.listen(QHostAddress::LocalHost)) {
        m_Error = m_Server.errorString();
        return false;
    }
    return true;
}

// Only fills in the engine's connection settings and opens nothing. On a pty the host gets end A,
// while the device itself works on end B.
void xSimDevice::attach(qSessionEngine* engine) const
{
    if (m_Link == LinkPty) {
        engine->setType(qSessionEngine::SESSION_TYPE_SERIAL);
        engine->m_PortName = m_Pty.portA();
        engine->m_BaudRate = 115200;
        return;
    }
    engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    engine->setRemoteIp(QStringLiteral("127.0.0.1"));
    engine->setRemotePort(m_Server.serverPort());
}

// Connects the host's engine to this device and waits until both sides are up. The open command is
// posted to the engine's thread, and the result comes back by signal to this object's thread,
// where the wait keeps the event loop running.
bool xSimDevice::openHost(qSessionEngine* engine, int timeoutMs)
{
    attach(engine);
    // 0 while no result has come, 1 for an open that worked, -1 for one that failed.
    int opened = 0;
    const QMetaObject::Connection result = connect(engine, &qSessionEngine::connectResult, this, [&opened, engine](bool ok) {
        xqTsan::acquire(engine); // what the engine handed over with the signal
        opened = ok ? 1 : -1;
    });
    xqThread::runLater(engine, [engine] { engine->handel_ControlCmd(qSessionEngine::Cmd_Open, {}); });
    // The engine can report success before this thread has run takeConnection(). Waiting for the
    // device's side as well keeps a test from sending while m_Socket is not set yet, when the
    // bytes would be lost.
    const bool up = QTest::qWaitFor([&] { return opened != 0 && isHostConnected(); }, timeoutMs) && opened == 1;
    // The lambda writes to a local variable, so it must be disconnected before the function
    // returns, also after a timeout, when the signal may still come.
    disconnect(result);
    return up;
}

void xSimDevice::takeConnection()
{
    while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
        if (m_Socket) // one host at a time: the newest connection wins
            m_Socket->abort();
        m_Socket = socket;
        socket->setParent(this);
        // A rate set before the host connected has to reach the new socket too; setLineRate() only
        // changes the socket that is there at the time. Size 0 means no limit.
        socket->setReadBufferSize(m_BytesPerSecond > 0 ? kPacedReadBuffer : 0);
        connect(socket, &QTcpSocket::readyRead, this, &xSimDevice::readLink);
        // The socket deletes itself once its connection has ended, whether the host closed it,
        // dropLink() did or a newer connection pushed it out.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Creates the pty pair, opens end B as the device's serial port and then end A read-only, which
// serves hostBaudRate() to look at the settings the host chose. m_Error tells which of the first
// two steps failed.
bool xSimDevice::plugPty()
{
    if (!m_Pty.start()) {
        m_Error = m_Pty.errorString();
        return false;
    }
    m_Serial.setPortName(m_Pty.portB());
    m_Serial.setBaudRate(115200);
    if (!m_Serial.open(QIODevice::ReadWrite)) {
        m_Error = m_Serial.errorString();
        return false;
    }
    // Opened before the host's port is, which takes the pty for itself.
    m_HostEnd = ::open(QFile::encodeName(m_Pty.portA()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    // Not being able to open end A for looking is no failure of the link; m_HostEnd is then -1 and
    // hostBaudRate() reports 0.
    return true;
}

void xSimDevice::closeHostEnd()
{
    if (m_HostEnd >= 0)
        ::close(m_HostEnd);
    // The -1 marks it as closed, so that a second call, such as the destructor's after dropLink(),
    // does not close a descriptor number that may belong to something else by then.
    m_HostEnd = -1;
}

// Brings a pty back after dropLink(), which has to go first because it closes the ends that
// plugPty() opens anew. The new pty may have another name, so the host needs attach() again. Over
// TCP it returns false: the server goes on listening and the host can simply reconnect.
bool xSimDevice::replug()
{
    if (m_Link != LinkPty)
        return false;
    return plugPty();
}

// Reads the rate from the terminal settings of the host's end. Returns 0 when there is no such end
// or the rate is not in the table, so 0 means unknown and not a rate.
int xSimDevice::hostBaudRate() const
{
    termios settings{};
    if (m_HostEnd < 0 || ::tcgetattr(m_HostEnd, &settings) != 0)
        return 0;
    // speed_t holds a code of the system, not necessarily the number of baud, so it has to be
    // looked up.
    static const QVector<QPair<speed_t, int>> rates = {{B4800, 4800},   {B9600, 9600},   {B19200, 19200},
                                                       {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    const speed_t speed = ::cfgetospeed(&settings);
    for (const auto& rate : rates)
        if (rate.first == speed)
            return rate.second;
    return 0;
}

void xSimDevice::dropLink()
{
    if (m_Link == LinkPty) {
        m_Serial.close();
        closeHostEnd();
        m_Pty.stop(); // the host's end fails from now on, as with an unplugged adapter
    } else if (m_Socket) {
        // What was sent goes before the end, without waiting for this
        // thread's event loop.
        m_Socket->flush();
        // Unlike abort(), this ends the connection in an orderly way, so a host still reads what
        // was sent before the end.
        m_Socket->disconnectFromHost();
    }
}

// Waits for a host that connects on its own, without openHost(). The wait blocks this thread, so
// the host must run in another thread or process. On a pty it only reports whether the device's
// port is open.
bool xSimDevice::takeHost(int timeoutMs)
{
    if (m_Link == LinkTcp && !isHostConnected())
        m_Server.waitForNewConnection(timeoutMs); // takeConnection keeps it
    return isHostConnected();
}

bool xSimDevice::isHostConnected() const
{
    // On a pty this tells that the device's own port is open. It does not tell whether a host has
    // opened the other end.
    if (m_Link == LinkPty)
        return m_Serial.isOpen();
    return m_Socket && m_Socket->state() == QAbstractSocket::ConnectedState;
}

// The device to read from or write to, or null while there is none; callers have to check. The
// const_cast lets const methods return the serial port, which is a member and not a pointer.
QIODevice* xSimDevice::link() const
{
    if (m_Link == LinkPty)
        return m_Serial.isOpen() ? const_cast<QSerialPort*>(&m_Serial) : nullptr;
    return isHostConnected() ? m_Socket.data() : nullptr;
}

// --- receiving --------------------------------------------------------------

void xSimDevice::setLineRate(int baud)
{
    // Ten bits per byte on the line: a start bit, eight data bits and a stop bit. 38400 baud gives
    // 3840 bytes per second. A rate of 0 turns the pacing off, and bytes then go through at once.
    m_BytesPerSecond = baud / 10;
    // nowUs() counts from this start, so the busy times below are set back to 0 along with it.
    m_Clock.start();
    m_TxBusyUntil = 0;
    m_RxTakenUntil = 0;
    m_RxIdle = true;
    // The device takes bytes off the line no faster than it carries them;
    // what the line has not carried yet waits in the link's own buffers
    // (and the host's writes wait behind them), as on a serial line.
    m_Serial.setReadBufferSize(m_BytesPerSecond > 0 ? kPacedReadBuffer : 0);
    if (m_Socket)
        m_Socket->setReadBufferSize(m_BytesPerSecond > 0 ? kPacedReadBuffer : 0);
}

qint64 xSimDevice::nowUs() const
{
    return m_Clock.nsecsElapsed() / 1000;
}

// Queues bytes for the moment the last of them has crossed the line. At 3840 bytes per second, 48
// bytes on a free line are due after 12500 microseconds; 48 more queued right away are due at
// 25000, since the line is busy until then. Needs a rate above 0, by which it divides.
void xSimDevice::schedule(qint64& busyUntil, bool received, const QByteArray& bytes)
{
    busyUntil = qMax(busyUntil, nowUs()) + qint64(bytes.size()) * 1000000 / m_BytesPerSecond;
    // Keeps m_Paced sorted by due time, which startPaceTimer() and runPaced() rely on when they
    // look at the first entry only. The comparison is strict, so entries due at the same moment
    // keep the order they were queued in.
    int i = m_Paced.size();
    while (i > 0 && m_Paced[i - 1].at > busyUntil)
        --i;
    m_Paced.insert(i, {busyUntil, received, bytes});
    if (i == 0)
        startPaceTimer();
}

void xSimDevice::startPaceTimer()
{
    // Whole milliseconds down, then at once until the moment: a line's bytes
    // are not held back by the timer's granularity.
    const qint64 waitUs = m_Paced.first().at - nowUs();
    // A wait of 2700 microseconds starts a 2 ms timer; the 700 left then give a timer of 0 ms that
    // runs again until the moment has come.
    m_PaceTimer.start(int(qMax<qint64>(0, waitUs / 1000)));
}

void xSimDevice::runPaced()
{
    while (!m_Paced.isEmpty() && m_Paced.first().at <= nowUs()) {
        // Taken out of the list before it is used: handling received bytes can send an answer, and
        // that inserts into the same list.
        const Paced p = m_Paced.takeFirst();
        if (p.received)
            takeIn(p.bytes);
        else
            writeOut(p.bytes);
    }
    if (!m_Paced.isEmpty())
        startPaceTimer();
}

// Called both when bytes arrive and by m_RxTimer. With a line rate set, the number of bytes to
// read comes from the clock and not from who called, so extra calls do no harm.
void xSimDevice::readLink()
{
    QIODevice* device = link();
    if (!device)
        return;
    if (m_BytesPerSecond <= 0) {
        takeIn(device->readAll());
        return;
    }
    // The line carries the waiting bytes one after the other from the moment
    // they came (or the line was free); time it stood idle carries nothing.
    const qint64 now = nowUs();
    if (m_RxIdle) {
        // After an idle time the count starts at the present moment. Without this, a line idle for
        // a second would have credit for a second of bytes and deliver a burst at once.
        m_RxTakenUntil = qMax(m_RxTakenUntil, now);
        m_RxIdle = false;
    }
    // At 3840 bytes per second, 5000 microseconds carry 19 bytes. Those count for 4948
    // microseconds, and the remaining 52 stay as credit for the next read. The first call after an
    // idle time gets 0 and only starts the timer.
    const qint64 carried = (now - m_RxTakenUntil) * m_BytesPerSecond / 1000000;
    const QByteArray bytes = device->read(qMax<qint64>(0, carried));
    // Rounded up: the line never gets ahead of its rate.
    m_RxTakenUntil += (qint64(bytes.size()) * 1000000 + m_BytesPerSecond - 1) / m_BytesPerSecond;
    if (!bytes.isEmpty())
        takeIn(bytes);
    if (device->bytesAvailable() <= 0) {
        // The buffer is drained, so the next arrival counts from its own time.
        m_RxIdle = true;
        return;
    }
    if (!m_RxTimer.isActive()) {
        // When the next chunk has crossed the line.
        const qint64 due = m_RxTakenUntil + qint64(kPacedReadChunk) * 1000000 / m_BytesPerSecond - nowUs();
        // At least 1 ms, so that the timer does not fire again and again before a chunk has
        // crossed.
        m_RxTimer.start(int(qMax<qint64>(1, due / 1000)));
    }
}

// Collects bytes and hands them on by mode: raw to the STM part, raw to the firmware update while
// it wants that, and otherwise line by line. An incomplete line stays in m_RxBuffer until its
// newline comes.
void xSimDevice::takeIn(const QByteArray& bytes)
{
    m_RxBuffer += bytes;
    // In this mode nothing is cut into lines or recorded in m_Received. A device set not to answer
    // discards the bytes.
    if (m_StmMode) {
        const QByteArray bytes = m_RxBuffer;
        m_RxBuffer.clear();
        if (m_Answering)
            sendRaw(m_Stm.receive(bytes));
        return;
    }
    for (;;) {
        // Asked again before each line, because a line can switch the update to raw data and the
        // data may already follow in the same buffer.
        if (m_Dfu.wantsRawBytes()) {
            const int before = m_RxBuffer.size();
            const QByteArray replies = m_Dfu.takeRaw(m_RxBuffer);
            if (m_Answering)
                sendRaw(replies);
            takeDropRequest();
            // Goes round again only when takeRaw() took something. If it is waiting for more bytes
            // the buffer is unchanged, and repeating would loop without end.
            if (m_RxBuffer.size() != before)
                continue;
        }
        const int end = m_RxBuffer.indexOf('\n');
        if (end < 0)
            break;
        const QByteArray line = m_RxBuffer.left(end + 1);
        // Removed before it is handled, since handleLine() emits a signal and code connected to it
        // should not find the line in the buffer still.
        m_RxBuffer.remove(0, end + 1);
        handleLine(line);
        // Replies that were put off until this line come after the line's own answer.
        for (const QByteArray& reply : m_Late.due(line))
            sendSentence(reply);
    }
}

// To be called after the replies were handed to sendRaw(): dropLink() closes the link, and an
// answer sent later would be lost.
void xSimDevice::takeDropRequest()
{
    if (m_Dfu.takeDropRequest())
        dropLink();
}

qint64 xSimDevice::clockMs()
{
    using namespace std::chrono;
    // A steady clock does not jump when the system time is changed, so differences between the
    // times in m_ReceivedAt hold.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Takes one complete line through the checks in a fixed order: recording, silence, baud rate,
// bridge, checksum, firmware update, and last the settings and queries of answer().
void xSimDevice::handleLine(const QByteArray& line)
{
    // Recorded before any check, so a test sees lines that the device ignores or drops too.
    m_Received << line;
    m_ReceivedAt << clockMs();
    ++m_ReceivedLines;
    emit lineReceived(line);
    if (!m_Answering)
        return;
    // A device set to a fixed rate does not understand a host at another one and stays silent.
    // This needs the pty, as a TCP connection has no baud rate.
    if (m_BaudRate > 0 && m_Link == LinkPty && hostBaudRate() != m_BaudRate)
        return;
    if (m_Bridged) {
        // While bridged, this one line ends the bridge and the rest goes to the Wi-Fi module
        // unread. m_WiFi is there whenever m_Bridged is set: the bridge needs a module to start,
        // and removing the module clears the flag.
        if (line == kBridgeOff) {
            m_Bridged = false;
            sendGnssFix();
        } else {
            m_WiFi->takeLine(line);
        }
        return;
    }
    QByteArray body;
    if (dropsLine(line, body))
        return;
    // With no module fitted the line goes on like any other command. With one, but with bridging
    // turned off for a test, the request is taken and gets no answer.
    if (body == kBridgeOnBody && m_WiFi) {
        if (m_Bridging) {
            // Set before the confirmation, because the module's output is passed on only while
            // m_Bridged is true.
            m_Bridged = true;
            m_WiFi->confirmBridge();
        }
        return;
    }
    // The firmware update sees the line before answer() does, and what it returns is sent as it
    // is, without a checksum added.
    if (const std::optional<QByteArray> firmware = m_Dfu.answerLine(body)) {
        sendRaw(*firmware);
        takeDropRequest();
        return;
    }
    QByteArrayList replies = answer(body);
    // A test can have one line of a longer answer go missing. An answer of a single line is left
    // whole.
    if (replies.size() > 1 && m_LostLines.contains(body))
        replies.removeAt(lineIndex(m_LostLines.value(body), replies.size()));
    // The version query is answered even while replies are held. Ten characters are a start sign,
    // two talker letters and the seven of "AIQ,VER", so any talker passes.
    const bool held = m_HoldingReplies && !(body.size() == 10 && body.endsWith("AIQ,VER"));
    QByteArrayList now;
    // m_Late may take over an answer to send parts of it later; what should go at once comes back
    // in now. Held replies do not pass through it.
    if (!held && m_Late.take(body, replies, now)) {
        for (const QByteArray& reply : now)
            sendSentence(reply);
        return;
    }
    for (const QByteArray& reply : replies) {
        // Stored complete with checksum, so setHoldingReplies() can send them raw later.
        if (held)
            m_HeldReplies << withChecksum(reply);
        else
            sendSentence(reply);
    }
}

void xSimDevice::setHoldingReplies(bool on)
{
    m_HoldingReplies = on;
    if (on)
        return;
    // The list is emptied before anything is sent, so a reply cannot go out twice if sending leads
    // back here.
    const QByteArrayList held = std::exchange(m_HeldReplies, {});
    for (const QByteArray& reply : held)
        sendRaw(reply);
}

void xSimDevice::sendLateReplies()
{
    for (const QByteArray& reply : m_Late.all())
        sendSentence(reply);
}

// Tells whether the device ignores the line, and sets body to the text before the star if it does
// not. An empty line is ignored without an entry in m_Dropped; a bad byte or checksum is entered
// with its reason.
bool xSimDevice::dropsLine(const QByteArray& line, QByteArray& body)
{
    // Trimmed first, as the CR and LF at the end would otherwise count as bytes outside the
    // printable range.
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return true; // no sentence: nothing to drop
    for (const char c : trimmed) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E) {
            m_Dropped.append({line, "byte outside printable ASCII"});
            return true;
        }
    }
    body = checkedBody(line);
    if (body.isEmpty()) {
        m_Dropped.append({line, "checksum"});
        return true;
    }
    return false;
}

// Tries the handlers one after another until one takes the sentence. An empty result means either
// that a command was carried out or that nothing is known about the sentence; the device is silent
// in both cases. The order matters, because some later handlers accept sentences an earlier one
// must see first.
QByteArrayList xSimDevice::answer(const QByteArray& body)
{
    // A reply set with setReply() comes before everything else here, so a command with such an
    // entry changes no setting. An empty list makes the device silent on that sentence.
    if (m_Replies.contains(body))
        return m_Replies.value(body);
    const QByteArrayList fields = body.split(',');
    const QByteArray address = fields.value(0);
    if (isClassB() && takeOwnShipCommand(fields, body))
        return {};
    if ((m_Product == K740 || m_Product == R310) && takeDebugCommand(fields))
        return {};
    // This answer is plain text without checksum. It is sent from here, because handleLine() would
    // add a checksum to whatever is returned, and so the lost and held lines are dealt with here
    // as well.
    if ((m_Product == K740 || m_Product == R310) && body == "$PTST,,,,,16") {
        QByteArrayList lines = staticDataText();
        if (lines.size() > 1 && m_LostLines.contains(body))
            lines.removeAt(lineIndex(m_LostLines.value(body), lines.size()));
        for (const QByteArray& line : lines) {
            if (m_HoldingReplies)
                m_HeldReplies << line + "\r\n";
            else
                sendRaw(line + "\r\n");
        }
        return {};
    }
    if ((m_Product == T573 || m_Product == T571 || m_Product == K765) && takeTestCommand(fields, body))
        return {};
    // Must come before answerPzrn(), which would discard "$PZRN,C,TPS" because TPS is not the
    // product's parameter group.
    if (takeTextCommand(fields))
        return {};
    if (info(m_Product).aton && takeMeb(fields))
        return {};
    if (address == "$PZRN")
        return answerPzrn(fields);
    // Checked before the key, output selection and TAG-block handlers, so for an AtoN product a
    // command for another unit does not change them.
    if (info(m_Product).aton && addressedElsewhere(fields)) {
        m_Dropped.append({QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true)),
                          "addressed to another unit"});
        return {};
    }
    QByteArrayList common;
    if ((info(m_Product).aton || isClassB()) && answerKey(fields, common))
        return common;
    if ((info(m_Product).aton || isClassB()) && answerRegion(fields, body, common))
        return common;
    if (info(m_Product).aton && answerCommon(fields, common))
        return common;
    if (fields.size() == 2 && (address == "$AIAIQ" || address == "!AIAIQ")) {
        if (fields[1] == "MEB" && info(m_Product).aton)
            return mebReplies();
        return answerAiq(fields[1]);
    }
    // What is left is offered to the AtoN configuration. Its result is not needed, as the device
    // confirms nothing and the host has to query.
    if (info(m_Product).aton && address.startsWith("$AI"))
        m_AtoN.command(fields, maxStations());
    return {};
}

// Handles "$PZRN,Q,group,function" and "$PZRN,C,group,function,sub,value,text". A sentence with
// another product's group gets no reply and changes nothing. A valid command gets no reply either;
// the host reads the setting back with a query.
QByteArrayList xSimDevice::answerPzrn(const QByteArrayList& fields)
{
    int functionId = 0;
    if (fields.size() < 4 || fields[2] != info(m_Product).group || !readInt(fields[3], functionId))
        return {};
    if (fields[1] == "Q")
        return parameterReplies(functionId);
    int subId = 0;
    bool valueOk = false;
    const qint64 value = fields.value(5).toLongLong(&valueOk);
    // An empty value field sets only the text (a serial number).
    const bool textOnly = fields.value(5).isEmpty();
    // A command has exactly seven fields, the text included even when it is empty. The value must
    // be a number or be left out.
    if (fields[1] != "C" || fields.size() != 7 || !readInt(fields[4], subId) || !(valueOk || textOnly))
        return {};
    // The VELKO sets its GPS output with function 3563 and reports it under 25:
    // output off reads back as interval 0. The command itself is no setting.
    if (m_Product == VELKO && functionId == 3563) {
        // A 50 with value 1 stores interval 0 under 25,51, and a 51 with value 10 stores 10 there.
        // Other sub ids have no effect.
        if (subId == 50 && value == 1)
            m_Parameters[25][51] = {0, QByteArray()};
        if (subId == 51)
            m_Parameters[25][51] = {value, QByteArray()};
        return {};
    }
    // An unknown function or sub id is created here, so the device keeps and reports whatever it
    // was set to. The text is replaced in each case: with value 5 and no text, a former text is
    // gone.
    Parameter& p = m_Parameters[functionId][subId];
    p = {textOnly ? p.value : value, fields[6]};
    return {};
}

// One line per sub id in ascending order, as the map keeps them sorted. An unknown function gives
// an empty list, and value() does not create an entry for it.
QByteArrayList xSimDevice::parameterReplies(int functionId) const
{
    QByteArrayList replies;
    const QMap<int, Parameter> subs = m_Parameters.value(functionId);
    for (auto it = subs.cbegin(); it != subs.cend(); ++it)
        replies << pzrnReply(functionId, it.key(), it.value());
    return replies;
}

QByteArray xSimDevice::pzrnReply(int functionId, int subId, const Parameter& p) const
{
    return QByteArray("$PZRN,R,") + info(m_Product).group + ',' + QByteArray::number(functionId) + ','
           + QByteArray::number(subId) + ',' + QByteArray::number(p.value) + ',' + p.text;
}

QByteArrayList xSimDevice::verGroup() const
{
    // Fields 3 to 10 of the one sentence; each of the four keeps the head and
    // one text of the rest.
    const QByteArrayList f = verSentence().trimmed().split('*').value(0).split(',');
    QByteArrayList group;
    for (int n = 1; n <= 4; ++n) {
        QByteArrayList g = f;
        g[1] = "4";
        g[2] = QByteArray::number(n);
        // n = 2 keeps field 6, n = 3 field 7 and n = 4 field 8. The other three of these fields
        // are cleared but not removed, so the field count stays the same.
        const int kept = n == 1 ? 9 : n + 4; // hardware, serial, model, software
        for (int i = 6; i <= 9; ++i)
            if (i != kept)
                g[i].clear();
        group << g.join(',');
    }
    return group;
}

QByteArrayList xSimDevice::answerAiq(const QByteArray& formatter) const
{
    if (formatter == "VER") {
        if (m_Dfu.jumped() && !m_Dfu.versionAfterJump())
            return {}; // the new firmware does not come up
        if (!m_VerInFour)
            return {verSentence().trimmed()};
        return verGroup();
    }
    if (isClassB() && (formatter == "SSD" || formatter == "VSD"))
        return {ownShipSentence(formatter)};
    return info(m_Product).aton ? m_AtoN.replies(formatter) : QByteArrayList();
}

// Finds the field in which the sentence names its unit and compares it with the device's own MMSI.
// For a key piece that is field 4, for the others field 1. Sentences of other kinds leave the
// index at -1 and are not held back. The talker is skipped, so any two letters pass.
bool xSimDevice::addressedElsewhere(const QByteArrayList& fields) const
{
    // The sentences that name the unit they configure, and where: a TAG-block
    // command or query, the output selection, a key piece.
    const QByteArray formatter = fields.value(0).mid(3);
    int at = -1;
    if ((formatter == "CPC" || formatter == "CPS") && fields.value(2) == "C")
        at = 1;
    else if (formatter == "TBR" || (formatter == "SPO" && fields.size() > 2 && fields.last() == "C"))
        at = 1;
    else if (formatter == "CEK" && fields.size() == 7 && fields.last() == "C")
        at = 4;
    return at >= 0 && fields.value(at) != m_Mmsi;
}

// Returns true when the sentence was about the key, even if there is nothing to reply: a query
// without a stored key adds no line, and a command is not confirmed.
bool xSimDevice::answerKey(const QByteArrayList& fields, QByteArrayList& replies)
{
    const QByteArray address = fields.value(0);
    if (fields.size() == 2 && (address == "$AIAIQ" || address == "!AIAIQ") && fields[1] == "CEK") {
        if (m_CekKey.isEmpty())
            return true;
        // A key too long for one sentence goes as a group: pieces of 52
        // digits under one sequential identifier.
        const bool single = m_CekKey.size() <= 53;
        // 53 digits still go in one sentence. 54 give (54 + 51) / 52 = 2 pieces, of 52 and 2
        // digits.
        const int total = single ? 1 : int((m_CekKey.size() + 51) / 52);
        const QByteArray seq = single ? QByteArray() : QByteArray("3");
        for (int k = 1; k <= total; ++k)
            replies << "$AICEK," + QByteArray::number(total) + ',' + QByteArray::number(k) + ',' + seq + ','
                           + m_Mmsi + ',' + (single ? m_CekKey : m_CekKey.mid((k - 1) * 52, 52)) + ",R";
        return true;
    }
    if (address.mid(3) == "CEK" && fields.size() == 7 && fields.last() == "C") {
        // A group is taken whole or not at all: each sentence must follow the
        // one before it (same total and identifier, the next number).
        const int total = fields[1].toInt();
        const int number = fields[2].toInt();
        // Number 1 starts a new group and discards a half-received one. The key in use stays
        // untouched until the group is complete.
        if (number == 1) {
            m_CekPending = {fields[5], total, 1, fields[3]};
        } else if (number == m_CekPending.number + 1 && total == m_CekPending.total && fields[3] == m_CekPending.seq) {
            m_CekPending.key += fields[5];
            m_CekPending.number = number;
        } else {
            m_CekPending = CekGroup();
            return true;
        }
        // A single sentence, 1 of 1, completes at once. An empty piece sent that way clears the
        // key, and queries then get no line.
        if (m_CekPending.number == m_CekPending.total) {
            m_CekKey = m_CekPending.key;
            m_CekPending = CekGroup();
        }
        return true;
    }
    return false;
}

QByteArrayList xSimDevice::regions() const
{
    QByteArrayList out;
    for (const Region& r : m_Regions)
        out << "$AIACA," + r.sequence + ',' + r.fields.join(',') + ',' + r.tail.join(',');
    return out;
}

// Puts a region in as a test gives it, with its own sequence number and last three fields. Missing
// fields are filled with empty ones so that regions() reports the full 20. No range is checked,
// unlike for a command in answerRegion().
void xSimDevice::holdRegion(const QByteArray& aca)
{
    const QByteArrayList fields = aca.split(',');
    Region r;
    r.sequence = fields.value(1);
    r.fields = fields.mid(2, 15);
    while (r.fields.size() < 15)
        r.fields << QByteArray();
    r.tail = fields.mid(17, 3);
    while (r.tail.size() < 3)
        r.tail << QByteArray();
    keepRegion(r);
}

// Stores a region under its eight corner fields. The same corners replace the region and keep its
// place and, if none is given, its sequence number. Otherwise it is added, and the first of eight
// makes room.
void xSimDevice::keepRegion(Region region)
{
    const QByteArrayList corners = region.fields.mid(0, 8);
    for (Region& r : m_Regions)
        if (r.fields.mid(0, 8) == corners) {
            if (region.sequence.isEmpty())
                region.sequence = r.sequence;
            r = region;
            return;
        }
    if (m_Regions.size() == 8)
        m_Regions.removeFirst();
    if (region.sequence.isEmpty()) {
        // The lowest free number: with 0, 1 and 3 taken it is 2. The removal above comes first, so
        // the number of the region that left can be used again. At most seven regions are left at
        // this point, so the search ends.
        int sequence = 0;
        const auto taken = [this](int n) {
            return std::any_of(m_Regions.cbegin(), m_Regions.cend(),
                               [n](const Region& r) { return r.sequence == QByteArray::number(n); });
        };
        while (taken(sequence))
            ++sequence;
        region.sequence = QByteArray::number(sequence);
    }
    m_Regions.append(region);
}

bool xSimDevice::answerRegion(const QByteArrayList& fields, const QByteArray& body, QByteArrayList& replies)
{
    const QByteArray address = fields.value(0);
    if (fields.size() == 2 && (address == "$AIAIQ" || address == "!AIAIQ") && fields[1] == "ACA") {
        replies << regions();
        return true;
    }
    if (address.size() != 6 || !address.startsWith('$') || address.mid(3) != "ACA")
        return false;
    // Sequence number, corners (8), zone, channel A, bandwidth A, channel B,
    // bandwidth B, mode, power, source, in use, time of change.
    const auto channel = [](const QByteArray& f) {
        bool ok = false;
        const int c = f.toInt(&ok);
        return ok && f.size() <= 4 && c >= 0;
    };
    bool zoneOk = false;
    const int zone = fields.value(10).toInt(&zoneOk);
    if (fields.size() != 20 || !zoneOk || zone < 1 || zone > 8 || !channel(fields[11]) || !channel(fields[13])) {
        // (The line as it came: its checksum was right to get here.)
        m_Dropped.append({QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true)), "ACA region"});
        return true;
    }
    // The host's sequence number and the last three fields are not taken over; keepRegion() picks
    // the number itself.
    Region taken;
    taken.fields = fields.mid(2, 15);
    keepRegion(taken);
    return true;
}

// Handles the output selection and the TAG-block settings. True means the sentence was dealt with;
// a command then leaves replies empty.
bool xSimDevice::answerCommon(const QByteArrayList& fields, QByteArrayList& replies)
{
    const QByteArray address = fields.value(0);
    const QByteArray formatter = address.mid(3);
    const bool query = fields.size() == 2 && (address == "$AIAIQ" || address == "!AIAIQ");
    if (query && fields[1] == "SPO") {
        // Works on a copy: the stored sentence ends in C and may name any MMSI, while the report
        // carries the device's own and ends in R.
        QByteArrayList spo = m_Spo;
        spo[1] = m_Mmsi;
        spo.last() = "R";
        replies << spo.join(',');
        return true;
    }
    if (address == "$AITBR" && fields.size() == 3) {
        replies << QByteArray("$ANCPC,") + m_Mmsi + ",R," + m_TagFlags.value("CPC") + ','
                       + m_TagTails.value("CPC")
                << QByteArray("$ANCPS,") + m_Mmsi + ",R," + m_TagFlags.value("CPS") + ','
                       + m_TagTails.value("CPS");
        return true;
    }
    const bool command = fields.size() > 2 && fields.last() == "C";
    if (command && formatter == "SPO" && fields.size() == 16) {
        m_Spo = fields;
        return true;
    }
    // Only formatters that already have an entry in m_TagFlags are accepted, so a command cannot
    // add a new kind.
    if (fields.size() >= 5 && fields[2] == "C" && m_TagFlags.contains(formatter) && address.startsWith('$')) {
        m_TagFlags[formatter] = fields[3];
        // The fields after the flag; a null one leaves the device's as it was.
        QByteArrayList tail = m_TagTails.value(formatter).split(',');
        // Field 4 belongs to the first tail entry. With a stored tail of a,b,c and new fields of
        // nothing and x, the result is a,x,c. Surplus fields are ignored, so the tail keeps its
        // length.
        for (int k = 4; k < fields.size() && k - 4 < tail.size(); ++k)
            if (!fields[k].isEmpty())
                tail[k - 4] = fields[k];
        m_TagTails[formatter] = tail.join(',');
        return true;
    }
    return false;
}

// Read from the parameters at each call, so a command that changes the limit applies to the next
// station added.
int xSimDevice::maxStations() const
{
    // The production parameter "Max Station" of a T57X; the VELKO's own.
    if (m_Product == VELKO)
        return int(parameter(22, 0).value);
    return int(parameter(999, 22).value);
}

QByteArrayList xSimDevice::receivedStartingWith(const QByteArray& prefix) const
{
    QByteArrayList found;
    for (const QByteArray& line : m_Received)
        if (line.startsWith(prefix))
            found << line;
    return found;
}

// Counts the lines in m_Received, not those from the call on, so a test that wants one more line
// passes the present size plus one. The wait runs the event loop, which lets the device receive in
// the same thread.
bool xSimDevice::waitForReceived(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return m_Received.size() >= count; }, timeoutMs);
}

// --- behaviour --------------------------------------------------------------

QByteArray xSimDevice::verSentence() const
{
    const ProductInfo& p = info(m_Product);
    QByteArray revision = m_Revision.value_or(QByteArray(p.softwareRevision));
    // After a firmware update the new version replaces the revision, even one set by a test. If
    // the version after the jump is missing or empty, the former revision stays.
    if (m_Dfu.jumped() && !m_Dfu.versionAfterJump().value_or(QByteArray()).isEmpty())
        revision = *m_Dfu.versionAfterJump();
    return withChecksum(QByteArray("$AIVER,1,1,") + p.deviceType + ",ZRN," + m_Mmsi + ',' + m_SerialNo
                        + ',' + p.modelCode + ',' + revision + ',' + p.hardwareRevision + ",0");
}

QByteArray xSimDevice::ownShipSentence(const QByteArray& formatter) const
{
    return formatter == "SSD" ? m_Ssd : m_Vsd;
}

// Takes the body without checksum; other sentences are ignored. It is shared by tests and
// takeOwnShipCommand(), which checks the number of fields first.
void xSimDevice::setOwnShipSentence(const QByteArray& body)
{
    if (body.startsWith("$AISSD,"))
        m_Ssd = body;
    else if (body.startsWith("$AIVSD,"))
        m_Vsd = body;
}

// Any "$PZRN,C,TST" sentence counts as taken, also a malformed one. Test 0 ends the transmission,
// and another number stores the whole body, which state() shows as TST.
bool xSimDevice::takeTestCommand(const QByteArrayList& fields, const QByteArray& body)
{
    if (fields.value(0) != "$PZRN" || fields.value(1) != "C" || fields.value(2) != "TST")
        return false;
    bool ok = false;
    const qint64 test = fields.value(3).toLongLong(&ok);
    if (!ok || fields.size() != 8)
        return true; // not a test command the device knows: nothing changes
    if (test == 0)
        m_TestTransmission.clear();
    else
        m_TestTransmission = body;
    return true;
}

bool xSimDevice::takeOwnShipCommand(const QByteArrayList& fields, const QByteArray& body)
{
    const QByteArray address = fields.value(0);
    // SSD: call sign, name, A, B, C, D, DTE, source; VSD: nine fields.
    if (address == "$AISSD" || address == "$AIVSD") {
        // The address counts too: 8 fields after it for SSD and 9 for VSD. A sentence with another
        // count is taken but changes nothing.
        const int wanted = address == "$AISSD" ? 9 : 10;
        if (fields.size() == wanted)
            setOwnShipSentence(body);
        return true;
    }
    if (address == "$PZRN" && fields.value(1) == "C" && fields.value(2) == "MID")
        return takeMid(fields);
    // The K740's MMSI-clear permission; the clear itself comes as MID 0.
    return address == "$PZRN" && fields.value(2) == "TPS";
}

// Sets or clears the MMSI. A value of 0 or less clears it; a second one is ignored until then. So
// to change an MMSI, a host must first clear it and then set the new one.
bool xSimDevice::takeMid(const QByteArrayList& fields)
{
    bool ok = false;
    const qint64 value = fields.value(3).toLongLong(&ok);
    if (!ok || fields.size() != 5)
        return true;
    if (value <= 0) {
        m_Mmsi.clear();
        return true;
    }
    // Empty text and all zeros both count as not programmed. A new value is filled up to nine
    // digits: 4120002 is stored as 004120002.
    bool programmed = false;
    if (m_Mmsi.toLongLong(&programmed) == 0)
        programmed = false;
    if (!programmed) // an MMSI is programmed once
        m_Mmsi = QByteArray::number(value).rightJustified(9, '0');
    return true;
}

namespace {
// $PDBG ids the R310 also reports under CFG 183 (sub id).
constexpr std::pair<int, int> kR310DebugToCfg[] = {{40, 10}, {42, 11}, {39, 20}, {38, 21},
                                                   {29, 29}, {51, 51}, {703, 53}};

// The CFG 183 sub id an R310 keeps a $PDBG setting under; -1 for none.
int r310CfgSub(int debugId)
{
    // A lookup from $PDBG id to CFG sub id: 40 gives 10 and 703 gives 53. Sub ids are not
    // negative, so -1 can stand for none.
    for (const auto& [id, sub] : kR310DebugToCfg)
        if (id == debugId)
            return sub;
    return -1;
}
// The position is the code a setting holds: 0 is 115200, 2 is 38400 and 6 is 4800. Changing the
// order would change the meaning of stored settings.
constexpr qint64 kBaudRates[] = {115200, 57600, 38400, 19200, 14400, 9600, 4800};

QByteArray rateOf(qint64 code)
{
    return code >= 0 && code < qint64(std::size(kBaudRates)) ? QByteArray::number(kBaudRates[code]) : "0";
}
} // namespace

// Takes the $PDBG settings and the DBG 100,108 reset of the K740 and R310. True means the sentence
// was meant for this method, even when a field was no number and nothing changed.
bool xSimDevice::takeDebugCommand(const QByteArrayList& fields)
{
    const QByteArray address = fields.value(0);
    if (address == "$PZRN" && fields.value(1) == "C" && fields.value(2) == "DBG" && fields.value(3) == "100"
        && fields.value(4) == "108") {
        // Back to 38400 baud and GNSS output every second.
        const int first = m_Product == R310 ? 10 : 1;
        m_Parameters[183][first].value = 2;
        m_Parameters[183][m_Product == R310 ? 11 : 2].value = 2;
        m_Debug[50] = 0;
        if (m_Product == R310)
            m_Parameters[183][51].value = 1;
        else
            m_Debug[51] = 1;
        return true;
    }
    if (address != "$PDBG")
        return false;
    bool idOk = false;
    bool valueOk = false;
    const int id = fields.value(1).toInt(&idOk);
    const qint64 value = fields.value(2).toLongLong(&valueOk);
    if (!idOk || !valueOk)
        return true;
    if (id == 163)
        return true; // the AT bridge switch (off outside the bridge): no setting it keeps
    // On an R310, "$PDBG,40,2" sets CFG 183,10 to 2, and both ways of asking show the same value.
    // On a K740 the same line goes to m_Debug.
    if (const int sub = r310CfgSub(id); m_Product == R310 && sub >= 0)
        m_Parameters[183][sub] = {value, QByteArray()}; // one setting, reported under CFG
    else
        m_Debug[id] = value;
    return true;
}

// Stores in the place where takeDebugCommand() would, so a state set by a test looks the same as
// one set by a host.
void xSimDevice::setDebugValue(int id, qint64 value)
{
    if (const int sub = r310CfgSub(id); m_Product == R310 && sub >= 0)
        m_Parameters[183][sub] = {value, QByteArray()};
    else
        m_Debug[id] = value;
}

qint64 xSimDevice::debugValue(int id) const
{
    // The -1 means that the device does not hold the setting. contains() is asked first because
    // parameter() returns a default entry for a missing one, which could not be told from a stored
    // value.
    if (const int sub = r310CfgSub(id); m_Product == R310 && sub >= 0)
        return m_Parameters.value(183).contains(sub) ? parameter(183, sub).value : -1;
    return m_Debug.value(id, -1);
}

bool xSimDevice::takeTextCommand(const QByteArrayList& fields)
{
    // "$PTPS,<id>,<text>", or "$PZRN,C,TPS,<id>,<text>" (a Class B product
    // takes the latter as its MMSI-clear permission: not a text).
    const bool bare = fields.value(0) == "$PTPS";
    const bool pzrn = fields.value(0) == "$PZRN" && fields.value(1) == "C" && fields.value(2) == "TPS" && !isClassB();
    if (!bare && !pzrn)
        return false;
    const int at = bare ? 1 : 3;
    bool ok = false;
    const int id = fields.value(at).toInt(&ok);
    // Exactly one field may follow the id. A text with a comma in it splits into more fields and
    // is not kept.
    if (ok && fields.size() == at + 2)
        m_Texts[id] = fields.value(at + 1);
    return true;
}

// Collects a message that arrives in pieces under its message number and index. True means the
// sentence was a MEB, whether or not it was used. Pieces have to come in order, with the same
// total and sequence id.
bool xSimDevice::takeMeb(const QByteArrayList& fields)
{
    // !xxMEB,total,number,seq,channel,mmsi,message,index,behaviour,dest,flag,C,piece,fill
    if (fields.value(0).mid(3) != "MEB" || !fields.value(0).startsWith('!'))
        return false;
    if (fields.size() != 14 || fields[11] != "C")
        return true;
    bool okTotal = false;
    bool okNumber = false;
    const int total = fields[1].toInt(&okTotal);
    const int number = fields[2].toInt(&okNumber);
    if (!okTotal || !okNumber || number < 1 || number > total)
        return true;
    // Converting to numbers and back makes "06" and "6" the same key.
    const QByteArray key = QByteArray::number(fields[6].toInt()) + ',' + QByteArray::number(fields[7].toInt());
    Meb& m = m_Meb[key];
    // The first piece replaces the message stored under this key, so sending it again does not
    // append to the old data.
    if (number == 1) {
        m = Meb();
        // Fields 3 to 10, from the sequence id to the flag, kept as they came so that mebReplies()
        // can report them unchanged.
        m.fields = fields.mid(3, 8);
        m.total = total;
        m.seqId = fields[3];
    } else if (m.total != total || m.got != number - 1 || m.seqId != fields[3]) {
        return true; // a piece out of order: the message stays as it was
    }
    m.data += fields[12];
    m.got = number;
    if (number == total)
        m.fillBits = fields[13];
    return true;
}

QByteArrayList xSimDevice::mebReplies() const
{
    QByteArrayList out;
    constexpr int kPiece = 38;
    for (const Meb& m : m_Meb) {
        // 80 characters give 3 pieces, of 38, 38 and 4. A message without data still gives one
        // sentence, as qMax() keeps the total at 1 or more.
        const int total = qMax(1, int((m.data.size() + kPiece - 1) / kPiece));
        for (int k = 0; k < total; ++k) {
            QByteArrayList f = {"$AIMEB", QByteArray::number(total), QByteArray::number(k + 1)};
            f << m.fields << "R" << m.data.mid(k * kPiece, kPiece) << (k + 1 == total ? m.fillBits : "0");
            f[0] = "!AIMEB";
            out << f.join(',');
        }
    }
    return out;
}

// Builds the answer to "$PTST,,,,,16" from the current settings, so a change by $PDBG or CFG shows
// up in the next one. The R310 reads most of it from its CFG 183 parameters, the K740 from
// m_Debug.
QByteArrayList xSimDevice::staticDataText() const
{
    const auto debug = [this](int id, qint64 fallback) { return m_Debug.value(id, fallback); };
    QByteArrayList lines{"STATIC DATA"};
    if (m_Product == R310) {
        const auto cfg = [this](int sub) { return parameter(183, sub).value; };
        lines << "Output VDO per second = " + QByteArray(cfg(29) ? "ON" : "OFF")
              << "NMEA_1_TX = " + rateOf(cfg(10)) << "NMEA_1_RX = " + rateOf(cfg(11))
              << "NMEA_2_TX = " + rateOf(cfg(20)) << "NMEA_2_RX = " + rateOf(cfg(21))
              << "GPS_RI = " + QByteArray::number(cfg(51)) << "GPS_NAV5_dynModel = " + QByteArray::number(cfg(53))
              << "GpsModuleType = 2" << "OEM = " + QByteArray::number(debug(180, 0))
              << "EnableForceTx = " + QByteArray::number(debug(600, 0));
    } else {
        lines << "GPS_RI = " + QByteArray::number(debug(51, 1))
              << "GPS_NAV5_dynModel = " + QByteArray::number(debug(703, 4));
    }
    // The GPS switch is reported the other way round from how it is stored: setting 50 at 1 means
    // off and reads as 0.
    lines << "DSC Monitor = " + QByteArray::number(debug(101, 1))
          << "GPS_OnOff = " + QByteArray(debug(50, 0) == 1 ? "0" : "1") << "END OF STATIC DATA";
    return lines;
}

// Writes the settings into one flat map of key and text. A test takes one before and one after an
// action and passes both to differences(), so a new setting has to be added here for tests to
// notice changes to it.
xSimDevice::State xSimDevice::state() const
{
    State out;
    const QByteArray group = info(m_Product).group;
    for (auto f = m_Parameters.cbegin(); f != m_Parameters.cend(); ++f)
        for (auto p = f.value().cbegin(); p != f.value().cend(); ++p)
            out.insert(group + ' ' + QByteArray::number(f.key()) + ',' + QByteArray::number(p.key()),
                       QByteArray::number(p.value().value) + ',' + p.value().text);
    for (auto it = m_Debug.cbegin(); it != m_Debug.cend(); ++it)
        out.insert("PDBG " + QByteArray::number(it.key()), QByteArray::number(it.value()));
    for (auto it = m_Texts.cbegin(); it != m_Texts.cend(); ++it)
        out.insert("TPS " + QByteArray::number(it.key()), it.value());
    if (isClassB()) {
        // The device keeps the values, not the sentence: a number is a number
        // however many digits it came with.
        const auto values = [](const QByteArray& body) {
            // The address is dropped, then each numeric field is rewritten: 007 becomes 7 and 12.0
            // becomes 12. Fields with blanks around them stay as text.
            QByteArrayList fields = body.split(',').mid(1);
            for (QByteArray& f : fields) {
                bool number = false;
                const double v = f.toDouble(&number);
                if (number && !f.isEmpty() && f.trimmed() == f)
                    f = QByteArray::number(v);
            }
            return fields.join(',');
        };
        out.insert("SSD", values(m_Ssd));
        out.insert("VSD", values(m_Vsd));
        out.insert("MMSI", m_Mmsi);
    }
    if (!m_CekKey.isEmpty())
        out.insert("CEK", m_CekKey);
    // The sequence number is left out, so a region that only got another number does not count as
    // changed.
    for (const Region& r : m_Regions) // one region per corners
        out.insert("ACA " + r.fields.mid(0, 8).join(','), (r.fields.mid(8) + r.tail).join(','));
    if (info(m_Product).aton) {
        // Leaves out the address, the MMSI and the closing C. Of 16 fields, the 13 from index 2 on
        // remain.
        out.insert("SPO", m_Spo.mid(2, m_Spo.size() - 3).join(','));
        for (auto it = m_TagFlags.cbegin(); it != m_TagFlags.cend(); ++it)
            out.insert(it.key(), it.value() + ',' + m_TagTails.value(it.key()));
        for (auto it = m_Meb.cbegin(); it != m_Meb.cend(); ++it)
            out.insert("MEB " + it.key(),
                       it.value().fields.join(',') + ':' + it.value().data + ',' + it.value().fillBits);
        const QMap<QByteArray, QByteArray> aton = m_AtoN.state();
        for (auto it = aton.cbegin(); it != aton.cend(); ++it)
            out.insert(it.key(), it.value());
    }
    if (!m_TestTransmission.isEmpty())
        out.insert("TST", m_TestTransmission);
    if (m_WiFi) {
        const QMap<QByteArray, QByteArray> now = m_WiFi->settings();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            out.insert("WIFI " + it.key(), it.value());
        // What the module has stored is listed apart from what it uses now, so a test can tell a
        // setting that was applied but not saved.
        const QMap<QByteArray, QByteArray> stored = m_WiFi->storedSettings();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            out.insert("WIFI stored " + it.key(), it.value());
    }
    return out;
}

// Returns the sorted keys that were added, removed or changed between two states. Keys are
// collected from both, since one that is gone appears only in the first.
QByteArrayList xSimDevice::differences(const State& before, const State& after)
{
    QByteArrayList keys = before.keys();
    for (const QByteArray& key : after.keys())
        if (!before.contains(key))
            keys << key;
    std::sort(keys.begin(), keys.end());
    QByteArrayList out;
    // The values alone do not settle it: value() is empty for a missing key, so a setting with
    // empty text that appears or goes away is found only by contains().
    for (const QByteArray& key : keys)
        if (before.value(key) != after.value(key) || before.contains(key) != after.contains(key))
            out << key;
    return out;
}

void xSimDevice::setParameter(int functionId, int subId, qint64 value, const QByteArray& text)
{
    m_Parameters[functionId][subId] = {value, text};
}

xSimDevice::Parameter xSimDevice::parameter(int functionId, int subId) const
{
    return m_Parameters.value(functionId).value(subId);
}

void xSimDevice::setReply(const QByteArray& query, const QByteArrayList& replies)
{
    // The query is the sentence without its checksum, exactly as handleLine() passes it to
    // answer().
    m_Replies.insert(query, replies);
}

// --- sending ----------------------------------------------------------------

void xSimDevice::sendSentence(const QByteArray& text)
{
    sendRaw(withChecksum(text));
}

// Takes complete bytes, checksum and line ending included. With a line rate set they wait in the
// queue for their time on the line, otherwise they are written at once.
void xSimDevice::sendRaw(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_BytesPerSecond > 0)
        schedule(m_TxBusyUntil, false, bytes);
    else
        writeOut(bytes);
}

// All output ends up here. Without a link the bytes are lost, as on an open line, and they are
// neither counted nor reported by bytesSent.
void xSimDevice::writeOut(const QByteArray& bytes)
{
    QIODevice* device = link();
    if (!device)
        return;
    device->write(bytes);
    m_SentLines += bytes.count('\n');
    emit bytesSent(bytes);
    // Pushed out at once, since the port may be closed right after, for example when dropLink()
    // follows a reply.
    if (m_Link == LinkPty)
        m_Serial.flush();
}

void xSimDevice::sendGnssFix()
{
    for (const char* s : kGnssFix)
        sendSentence(s);
}

void xSimDevice::sendAisTraffic()
{
    for (const char* s : kAisTraffic)
        sendSentence(s);
}

// Gives what the device prints for its own transmissions: for each one a VDO, a VSI with the same
// sequence id, and a power report. Message 18 carries a position; any other id is filled as static
// data, part 0. The lines come with checksums and must be sent raw.
QByteArrayList xSimDevice::ownTransmissionLines(const QVector<OwnTransmission>& transmissions)
{
    QByteArrayList lines;
    int seq = 0;
    for (const OwnTransmission& t : transmissions) {
        xData_AisObject own;
        own.m_MMSI = OwnMmsi;
        own.m_MsgId = uint8_t(t.msgId);
        if (t.msgId == 18) {
            setPosition(own, 0, 0);
            setMotion(own, 0);
        } else {
            setStatic(own, 0, OwnName);
            own.m_PartNo = 0;
        }
        const QByteArray ch(1, t.channel);
        // Runs 1 to 9 and then 0, as the field has a single digit.
        seq = (seq + 1) % 10;
        lines << aisSentences("!AIVDO", t.channel, seq, armor(own), true);
        lines << withChecksum("$AIVSI,," + QByteArray::number(seq) + ",123519.00," + QByteArray::number(t.slot)
                              + ",-90,12");
        lines << withChecksum("$PZRN,R,TXT,000,TX_PWR," + ch + ',' + QByteArray::number(t.power) + ','
                              + QByteArray::number(t.milliVolts) + "-mV," + (t.channel == 'A' ? "161975000" : "162025000"));
    }
    return lines;
}

// The id is filled up to three digits, so 7 is sent as 007. The second flag is V in both cases;
// only the first one follows the active argument.
void xSimDevice::sendAlarm(int id, bool active, const QByteArray& text)
{
    sendSentence("$AIALR,123519.00," + QByteArray::number(id).rightJustified(3, '0') + (active ? ",A,V," : ",V,V,")
                 + text);
}

// Replaces a module that is already fitted: the old one is destroyed, and its signal connection
// ends with it. Any bridge ends too, since it led to the old module.
void xSimDevice::fitWiFiModule(xSimWiFiModule::Kind kind)
{
    m_WiFi = std::make_unique<xSimWiFiModule>(kind);
    m_Bridged = false;
    if (m_Product == K765)
        setParameter(999, 6253, kind == xSimWiFiModule::NINA ? KindCodeNina : KindCodeConJing);
    connect(m_WiFi.get(), &xSimWiFiModule::output, this, [this](const QByteArray& bytes) {
        // Output of the module reaches the host only through the bridge; at other times it is
        // discarded.
        if (m_Bridged)
            sendRaw(bytes);
    });
}

void xSimDevice::removeWiFiModule()
{
    m_WiFi.reset();
    // Has to be cleared together with the module, because handleLine() uses m_WiFi without a check
    // while the bridge is on.
    m_Bridged = false;
    if (m_Product == K765)
        setParameter(999, 6253, 0);
}

void xSimDevice::startStreaming(int intervalMs)
{
    m_Stream.start(intervalMs);
}

void xSimDevice::stopStreaming()
{
    m_Stream.stop();
}

// --- traffic scene ----------------------------------------------------------

quint32 xSimDevice::trafficMmsi(int index)
{
    // Each category has a number range of its own, in the form AIS uses for it, so a receiver can
    // tell them apart. Index 0 gives 412000000, 1 gives 413000001, 2 gives 4120002 and 3 gives
    // 994120003.
    switch (trafficCategory(index)) {
    case xData_AisObject::ClassA: return 412000000u + quint32(index);
    case xData_AisObject::ClassB: return 413000000u + quint32(index);
    case xData_AisObject::BaseStation: return 4120000u + quint32(index); // 00412xxxx
    default: return 994120000u + quint32(index);
    }
}

int xSimDevice::trafficCategory(int index)
{
    static constexpr int kinds[] = {xData_AisObject::ClassA, xData_AisObject::ClassB, xData_AisObject::BaseStation,
                                    xData_AisObject::AtoN};
    // The kinds take turns, so a scene of four or more targets contains each of them.
    return kinds[index % 4];
}

QByteArray xSimDevice::trafficName(int index)
{
    switch (trafficCategory(index)) {
    // A base station report has no name field, so a test should not expect a name for these
    // targets.
    case xData_AisObject::BaseStation: return QByteArray();
    case xData_AisObject::AtoN: return "BUOY " + QByteArray::number(index);
    default: return "TARGET " + QByteArray::number(index);
    }
}

// Puts the scene back to its beginning, so the same number of targets gives the same lines each
// time. A negative number counts as 0, which leaves the own station only.
void xSimDevice::setTrafficTargets(int targets)
{
    m_SceneTargets = qMax(0, targets);
    m_SceneRound = 0;
    m_SceneIndex = 0;
    m_SceneSeqId = 0;
    m_SceneOwnReports = 0;
    m_ScenePending.clear();
}

// Returns exactly count lines. Whatever a group has left over stays in m_ScenePending for the next
// call, so a message in two sentences is completed there. The loop ends because a group adds at
// least one line, also without targets.
QByteArrayList xSimDevice::nextTrafficLines(int count)
{
    QByteArrayList out;
    while (out.size() < count) {
        if (m_ScenePending.isEmpty())
            appendTrafficGroup();
        out << m_ScenePending.takeFirst();
    }
    return out;
}

// Adds the sentences of the next target, preceded by the own station's at regular places, and
// moves the scene on by one. Nothing here depends on the clock, so tests can work out which values
// to expect.
void xSimDevice::appendTrafficGroup()
{
    const bool staticRound = m_SceneRound % kStaticEveryRounds == 0;
    const auto nextSeq = [this] { return m_SceneSeqId++ % 10; };

    if (m_SceneIndex % kStationsPerOwnReport == 0) {
        // The own station: what the device transmitted, each with its VSI.
        const char channel = m_SceneOwnReports++ % 2 ? 'B' : 'A';
        xData_AisObject own;
        own.m_MMSI = OwnMmsi;
        QVector<xData_AisObject> messages;
        own.m_MsgId = 18;
        setPosition(own, 0, m_SceneRound);
        setMotion(own, 0);
        // The list holds copies, so own can be changed into the next message afterwards.
        messages << own;
        if (staticRound) {
            setStatic(own, 0, OwnName);
            own.m_ShipType = OwnShipType;
            own.m_MsgId = 24;
            own.m_PartNo = 0;
            messages << own;
            own.m_PartNo = 1;
            messages << own;
        }
        for (xData_AisObject& m : messages) {
            const int seq = nextSeq();
            m_ScenePending << aisSentences("!AIVDO", channel, seq, armor(m), true);
            // The first report gets slot 101. The remainder keeps the number from 100 to 2099,
            // below the 2250 slots of an AIS frame.
            m_ScenePending << withChecksum("$AIVSI,," + QByteArray::number(seq) + ",123519.00,"
                                           + QByteArray::number(100 + m_SceneOwnReports % 2000) + ",-90,12");
        }
    }
    // Without targets the index and round stay at 0, so each call yields the own station's reports
    // with static data.
    if (m_SceneTargets == 0)
        return;

    const int i = m_SceneIndex;
    // A target changes channel from one round to the next, and neighbours use different ones. The
    // messages of one target in a round share the channel.
    const char channel = (i + m_SceneRound) % 2 ? 'B' : 'A';
    xData_AisObject o;
    o.m_MMSI = trafficMmsi(i);
    setPosition(o, i, m_SceneRound);
    QVector<xData_AisObject> messages;
    switch (trafficCategory(i)) {
    case xData_AisObject::ClassA:
        o.m_MsgId = 1;
        setMotion(o, i);
        messages << o;
        if (staticRound) {
            // The same object is reused, so the static message keeps the MMSI set above. Message 5
            // is too long for one sentence and goes out as two with a common sequence id.
            o.m_MsgId = 5;
            setStatic(o, i, trafficName(i));
            o.m_ImoNumber = 9000000u + uint32_t(i);
            o.m_Draught = 73;
            o.m_Destination = "KEELUNG";
            messages << o;
        }
        break;
    case xData_AisObject::ClassB:
        o.m_MsgId = 18;
        setMotion(o, i);
        messages << o;
        if (staticRound) {
            setStatic(o, i, trafficName(i));
            o.m_MsgId = 24;
            o.m_PartNo = 0;
            messages << o;
            // Message 24 comes in two parts: the name is in part 0, call sign, type and dimensions
            // in part 1. A receiver has to join them by MMSI.
            o.m_PartNo = 1;
            o.m_VendorId = "ZRN";
            messages << o;
        }
        break;
    case xData_AisObject::BaseStation:
        o.m_MsgId = 4;
        o.m_UtcYear = 2024;
        o.m_UtcMonth = 11;
        o.m_UtcDay = 19;
        o.m_UtcHour = 12;
        o.m_UtcMinute = uint8_t(m_SceneRound % 60);
        o.m_UtcSecond = uint8_t(i % 60);
        o.m_EpfdType = 7;
        messages << o;
        break;
    default:
        o.m_MsgId = 21;
        o.m_AtoNType = 1;
        o.m_AtoNName = trafficName(i).toStdString();
        o.m_EpfdType = 7;
        messages << o;
        break;
    }
    // An id is used up for each message, but it is written only where a message needs several
    // sentences.
    for (xData_AisObject& m : messages)
        m_ScenePending << aisSentences("!AIVDM", channel, nextSeq(), armor(m), false);

    // After the last target the next round starts: positions move on, channels swap, and after
    // every fifth round static data is due again.
    if (++m_SceneIndex == m_SceneTargets) {
        m_SceneIndex = 0;
        ++m_SceneRound;
    }
}

// Starts the scene from its beginning at a steady number of lines per second, at least 1. The 10
// ms timer only sets how often sendDueTraffic() looks; how much it sends follows from the clock.
void xSimDevice::startTraffic(int targets, int linesPerSecond)
{
    setTrafficTargets(targets);
    m_TrafficRate = qMax(1, linesPerSecond);
    m_TrafficSent = 0;
    m_TrafficClock.start();
    m_Traffic.start(10);
}

void xSimDevice::stopTraffic()
{
    m_Traffic.stop();
}

void xSimDevice::sendDueTraffic()
{
    // The lines due by now; a late tick catches up, never runs ahead.
    const qint64 due = m_TrafficClock.elapsed() * m_TrafficRate / 1000;
    if (due <= m_TrafficSent)
        return;
    // With nobody listening, or the link bridged to the Wi-Fi module, the
    // lines are lost, as on the real device.
    if (link() && !m_Bridged)
        sendRaw(nextTrafficLines(int(due - m_TrafficSent)).join());
    // Counted even when nothing was sent, so a host that connects late does not get the backlog in
    // one burst.
    m_TrafficSent = due;
}
