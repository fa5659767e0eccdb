// Lines of any bytes, generated, through what replays, keeps and saves them:
// Play Log (into the receive road and to the device), the Serial Data logs
// (RawDataLog and its filtered copy, as the text log records them) and the
// keyword record's cut-out and row, for the bytes a link passes, and the
// Class B log tool's view and Save Log. Each holds
// the bytes that came (a line's ends aside where a replay trims them, secrets
// masked by shape); a saved file has one line end throughout.
//
// ZARN_CHECK_SEED=<n> or "random" and ZARN_CHECK_STATES=<n> run others by
// hand; a failure names the seed and the smallest line that still fails.

#include "core/xMsg.h"
#include "core/xqSecretLine.h"
#include "pages/monitor/xDatalog.h"
#include "pages/monitor/xKeywordRecord.h"
#include "pages/traffic/xTextLog.h"
#include "tools/logs/xClassBLogExtractor.h"
#include "tools/logs/xLogReplay.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Check = std::function<QString(const QByteArray&)>; // empty: the line passes

// A line as a device or a log may hold it: runs of blanks, tabs, a CR alone,
// NULs, bytes above 0x7F, printable text, sometimes very long. No LF: that
// ends a line.
QByteArray drawLine(QRandomGenerator& rng, bool deviceBytes)
{
    QByteArray line;
    const int pieces = rng.bounded(1, 12);
    for (int p = 0; p < pieces; ++p) {
        switch (rng.bounded(8)) {
        case 0: line += QByteArray(rng.bounded(1, 5), ' '); break;
        case 1: line += '\t'; break;
        case 2: line += '\r'; break;
        case 3: line += '\0'; break;
        case 4:
            // Above 0x7F: a replayed file only (the link drops them).
            line += deviceBytes ? char(rng.bounded(1, 0x20)) : char(rng.bounded(0x80, 0x100));
            break;
        case 5: line += QByteArray(rng.bounded(1, 4000) * (rng.bounded(20) == 0 ? 8 : 1), 'A'); break;
        default: {
            const int n = rng.bounded(1, 12);
            for (int i = 0; i < n; ++i)
                line += char(rng.bounded(0x21, 0x7F));
        }
        }
        if (line.size() > xLogReplay::MaxLineBytes - 64)
            line.truncate(int(xLogReplay::MaxLineBytes - 64));
    }
    line.replace('\n', ' ');
    return line;
}

// The smallest line that still fails: bytes dropped from the end of runs of
// halving size, then one at a time.
QByteArray shrink(QByteArray line, const Check& check)
{
    for (int size = line.size() / 2; size >= 1; size /= 2) {
        for (int at = 0; at + size <= line.size();) {
            QByteArray smaller = line;
            smaller.remove(at, size);
            if (!check(smaller).isEmpty())
                line = smaller;
            else
                at += size;
        }
    }
    return line;
}

QString shown(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto b = uchar(c);
        out += b >= 0x20 && b < 0x7F && b != '\\' ? QString(QChar(b)) : QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QByteArray trimmedEnds(const QByteArray& line)
{
    return line.trimmed();
}

} // namespace

class tst_LineBytes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lines_data();
    void lines();

private:
    quint32 m_Seed = 20250611;
    int m_Count = 300;
};

void tst_LineBytes::initTestCase()
{
    const QByteArray seed = qgetenv("ZARN_CHECK_SEED");
    if (seed == "random")
        m_Seed = QRandomGenerator::global()->generate();
    else if (!seed.isEmpty())
        m_Seed = seed.toUInt();
    if (qEnvironmentVariableIsSet("ZARN_CHECK_STATES"))
        m_Count = qEnvironmentVariableIntValue("ZARN_CHECK_STATES");
}

void tst_LineBytes::lines_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("deviceBytes");
    QTest::newRow("play-log-into-the-road") << "road" << false;
    QTest::newRow("play-log-to-the-device") << "device" << false;
    QTest::newRow("keyword-record-from-the-device") << "keyword" << true;
    QTest::newRow("raw-data-log-from-the-device") << "rawlog" << true;
    QTest::newRow("class-b-save-log") << "save" << false;
}

void tst_LineBytes::lines()
{
    QFETCH(QString, what);
    QFETCH(bool, deviceBytes);
    Check check;
    if (what == "road" || what == "device") {
        const bool connected = what == "device";
        check = [connected](const QByteArray& line) {
            const QByteArray expected = trimmedEnds(line) + "\r\n";
            const xLogReplay::xSend out = xLogReplay::route(xLogReplay::lineBytes(line), connected);
            if (out.bytes != expected)
                return QStringLiteral("went as %1").arg(shown(out.bytes));
            return QString();
        };
    } else if (what == "rawlog") {
        check = [](const QByteArray& line) {
            // A line the link cut (its line end a device's CR LF or LF alone),
            // shown, matched by a pattern of its first byte and recorded.
            if (line.isEmpty())
                return QString();
            const QString text = xqSecretLine::masked(QString::fromUtf8(line.constData(), line.size()));
            const QByteArray expected = text.toUtf8() + "\r\n";
            xDatalog datalog(true);
            datalog.setPatternText(0, QString::fromUtf8(line.constData(), 1));
            QTemporaryDir dir;
            xTextLog log;
            const QString path = dir.filePath(QStringLiteral("RawDataLog.txt"));
            if (log.fileWriter().startRecording(path) != xLogFileWriter::Ok)
                return QStringLiteral("no recording");
            // A line of its own CR and LF alone would read as CR LF: not drawn so.
            for (const QByteArray& end : {QByteArray("\r\n"), QByteArray(line.endsWith('\r') ? "\r\n" : "\n")}) {
                const xDatalog::xConsoleLine out = datalog.handleMsg(xMsg::Session_DataReceive, line + end);
                if (out.line.toUtf8() != expected)
                    return QStringLiteral("shown as %1").arg(shown(out.line.toUtf8()));
                if (!out.filtered)
                    return QStringLiteral("not in the filtered copy");
                log.appendTheString(out.line);
            }
            log.flush();
            log.fileWriter().stopRecording();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QStringLiteral("no file");
            const QByteArray written = file.readAll();
            if (!written.contains(expected + expected))
                return QStringLiteral("recorded as %1").arg(shown(written));
            // One line end throughout the file: CR LF.
            for (int at = written.indexOf('\n'); at >= 0; at = written.indexOf('\n', at + 1))
                if (at == 0 || written.at(at - 1) != '\r')
                    return QStringLiteral("a line end other than CR LF in %1").arg(shown(written));
            return QString();
        };
    } else if (what == "keyword") {
        check = [](const QByteArray& line) {
            // The whole line is cut out: a pattern at its first byte.
            if (line.isEmpty())
                return QString();
            xKeywordRecord record;
            record.setKeyPattern(0, {QString::fromUtf8(line.constData(), 1), 0, 0});
            record.handleMsg(xMsg::Session_DataReceive, line + "\r\n");
            const QString text = xqSecretLine::masked(QString::fromUtf8(line.constData(), line.size()));
            const QString row = record.genRowData(xKeywordRecord::Match_0);
            if (record.field(xKeywordRecord::Match_0) != text)
                return QStringLiteral("cut out as %1").arg(shown(record.field(xKeywordRecord::Match_0).toUtf8()));
            if (!row.endsWith(",\"" + text + "\",\r\n"))
                return QStringLiteral("row %1").arg(shown(row.toUtf8()));
            return QString();
        };
    } else {
        check = [](const QByteArray& line) {
            // A station of three lines, the drawn one among two of its own: the
            // view shows each as one line, and Save Log writes them back.
            const QList<QByteArray> station{"!AIVDM,1,1,,A,x,0*00", line, "  y\tz  "};
            QStringList view;
            for (const QByteArray& l : station) {
                const QString one = xClassBLogExtractor::shownLine(std::string_view(l.constData(), size_t(l.size())));
                if (one.contains('\r') || one.contains('\n') || one.contains(QChar(0)))
                    return QStringLiteral("shown as more than one line: %1").arg(shown(one.toUtf8()));
                view << one;
            }
            const QByteArray saved = xClassBLogExtractor::savedBytes(view, station);
            const QByteArray expected = station.at(0) + "\r\n" + station.at(1) + "\r\n" + station.at(2);
            if (saved != expected)
                return QStringLiteral("saved as %1").arg(shown(saved));
            return QString();
        };
    }
    QRandomGenerator rng(m_Seed ^ qHash(QString::fromLatin1(QTest::currentDataTag())));
    for (int i = 0; i < m_Count; ++i) {
        const QByteArray line = drawLine(rng, deviceBytes);
        const QString problem = check(line);
        if (problem.isEmpty())
            continue;
        const QByteArray smallest = shrink(line, check);
        QFAIL(qPrintable(QStringLiteral("seed %1, line %2 of %3 bytes; smallest failing line %4: %5")
                             .arg(m_Seed)
                             .arg(i)
                             .arg(line.size())
                             .arg(shown(smallest), check(smallest))));
    }
}

QTEST_GUILESS_MAIN(tst_LineBytes)
#include "tst_LineBytes.moc"
