#include "core/qImportReplay.h"

#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xReplyOrder.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_ZARN.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProduct.h"
#include "device/xZarnProductTable.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>
#include <QLocale>
#include <QStringList>

#include <algorithm>

int qImportReplay::engineLineLimit()
{
    return qSessionEngine::kMaxLineLength;
}

qImportReplay::qImportReplay(QObject* parent) : QObject(parent)
{
    connect(&m_Timer, &QTimer::timeout, this, &qImportReplay::onTick);
    s_Replays.push_back(this);
}

qImportReplay::~qImportReplay()
{
    s_Replays.removeOne(this);
    setRunning(false);
}

void qImportReplay::setRunning(bool on)
{
    if (on == m_Running)
        return;
    s_Running += on ? 1 : -1;
    m_Running = on;
    emit runningNotice().changed();
}

qImportRunning& qImportReplay::runningNotice()
{
    static qImportRunning notice;
    return notice;
}

qImportReplay::xStart qImportReplay::start(const QString& path, int intervalMs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Import \"%1\": %2").arg(path, file.errorString());
        return xStart::CannotOpen;
    }
    m_FileBytes = file.size();
    if (m_FileBytes > m_Limits.maxFileBytes) {
        qWarning().noquote() << QStringLiteral("Import \"%1\": %2 bytes, above the limit of %3")
                                    .arg(path)
                                    .arg(m_FileBytes)
                                    .arg(m_Limits.maxFileBytes);
        return xStart::TooLarge;
    }
    file.close();
    // One import at a time, program-wide: a second one would abandon the
    // first half-way, or mix its lines with the first's.
    if (isAnyRunning()) {
        qWarning().noquote() << QStringLiteral("Import \"%1\": another import is running").arg(path);
        return xStart::Busy;
    }
    stop();
    m_File.setFileName(path);
    if (!m_File.open(QIODevice::ReadOnly))
        return xStart::CannotOpen;
    // Cut as every reader cuts a file (the byte-order mark an editor put
    // before the first line dropped), a long line passed over a slice a
    // tick. The bound is one below the limit: a line that long leaves no
    // room for its end.
    m_Reader = xLogLineReader(std::max(1, m_Limits.maxLineBytes) - 1, std::max<qint64>(1, m_Limits.sliceBytes));
    m_ReplayBytes = m_FileBytes;
    m_Skipped = 0;
    m_Refused = 0;
    m_NotAppliedCounts.clear();
    m_LineNumber = 0;
    m_StopReason.clear();
    m_Secrets.restart();
    m_Lines = 0;
    m_ReportedLines = 0;
    m_ReportedPercent = -1;
    m_Number = ++s_Started;
    setRunning(true);
    m_Timer.start(std::max(0, intervalMs));
    return xStart::Started;
}

qImportReplay::xStart qImportReplay::startOnLink(const QString& path, int intervalMs)
{
    const xStart started = start(path, intervalMs);
    if (started == xStart::Started && !xZarnAppConfig::isSessionConnected())
        end(xEnd::NotConnected); // nothing to replay into
    return started;
}

void qImportReplay::stopRunning(const QString& why)
{
    for (qImportReplay* replay : QList<qImportReplay*>(s_Replays)) {
        if (!replay->isRunning())
            continue;
        qDebug().noquote() << why;
        replay->m_StopReason = why;
        replay->end(xEnd::Stopped);
    }
}

void qImportReplay::stop()
{
    m_Timer.stop();
    m_File.close();
    setRunning(false);
    m_AwaitingRoad = false;
    m_HoldShown.clear();
    m_Shown = false;
}

void qImportReplay::takePassed(int payload)
{
    if (m_AwaitingRoad && xMsg::importPassedStage(payload) == xMsg::ImportPassedAfterRouter
        && xMsg::importPassedImport(payload) == m_Number)
        end(xEnd::Complete);
}

void qImportReplay::end(xEnd how)
{
    if (!isRunning() && how != xEnd::NotConnected)
        return;
    // What told the user of a wait closes too, even when no line came after it.
    const bool shown = isRunning() && m_Shown;
    stop();
    if (shown) {
        report(xMsg::Update_ProgressDialogText, QString());
        report(xMsg::Update_ProgressBar, QVariant::fromValue(QList<int>{-1, 0, 0}));
    }
    report(xMsg::MsgBox_AutoClose,
           endText(how, m_Lines, m_Skipped, m_Limits.maxLineBytes, m_Refused, m_NotAppliedCounts, m_StopReason));
    emit signalEnded(how, m_Lines, m_Skipped, m_Refused);
}

int qImportReplay::percent() const
{
    if (m_ReplayBytes <= 0)
        return 100;
    const qint64 done = m_File.isOpen() ? m_File.pos() : m_ReplayBytes;
    return int(std::clamp<qint64>(done * 100 / m_ReplayBytes, 0, 100));
}

void qImportReplay::report(int msg, const QVariant& var) const
{
    if (m_Report)
        m_Report(msg, var);
}

void qImportReplay::noteImported(const QByteArray& line)
{
    m_Parser.processLineData(std::string_view(line.constData(), size_t(line.size())));
    if (!m_Parser.isValid())
        return;
    // A late answer of the unit's must not replace what the line sets.
    xReplyOrder::imported(m_Parser.data().m_Fields);
    if (m_Parser.data().m_FormatterText == "MEB")
        xData_AtoN::noteImportedMeb(m_Parser.data().m_Fields);
    else
        xData_TagBlock::noteImported(m_Parser.data().m_Fields); // it keeps CPC and CPS only
}

void qImportReplay::reportProgress()
{
    const int now = percent();
    if (m_ReportedPercent >= 0 && now == m_ReportedPercent && m_Lines - m_ReportedLines < kReportLines)
        return;
    m_ReportedPercent = now;
    m_ReportedLines = m_Lines;
    m_Shown = true;
    report(xMsg::Update_ProgressBar, QVariant::fromValue(QList<int>{0, 100, now}));
    report(xMsg::Update_ProgressDialogText, progressText(now, m_Lines));
}

QString qImportReplay::tooLargeText(qint64 fileBytes, qint64 limitBytes)
{
    const QLocale locale;
    return xqLanguist::tr("File too large to import: %1 (limit %2)")
        .arg(locale.formattedDataSize(fileBytes, 1, QLocale::DataSizeIecFormat),
             locale.formattedDataSize(limitBytes, 1, QLocale::DataSizeIecFormat));
}

QString qImportReplay::skippedText(int lines, int limitBytes)
{
    return xqLanguist::tr("%1 line(s) longer than %2 bytes skipped").arg(lines).arg(limitBytes);
}

QString qImportReplay::busyText()
{
    return xqLanguist::tr("Import refused: a settings import is running; import again once it ends (Cancel stops "
                          "it)");
}

QString qImportReplay::programRefusedText()
{
    return xqLanguist::tr("Program refused: it waits until the settings import ends (it would send the settings "
                          "before the file's lines set them)");
}

QString qImportReplay::readRefusedText()
{
    return xqLanguist::tr("Read refused: it waits until the settings import ends (the device's answers would "
                          "replace the settings the file sets)");
}

bool qImportReplay::isBlank(const QByteArray& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

QString qImportReplay::refusedText(int lines)
{
    return xqLanguist::tr("%1 line(s) refused: a byte above 0x7F, which no device sends (a sentence carries "
                          "printable ASCII only)")
        .arg(lines);
}

bool qImportReplay::hasByteAboveAscii(const QByteArray& line)
{
    return std::any_of(line.cbegin(), line.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool qImportReplay::isIdentityLine(const QByteArray& line)
{
    // The sentence starts where the road's parser starts it: at the first '$'
    // or '!', past a TAG block or any other bytes before it (a recorder's).
    int start = 0;
    while (start < line.size() && line[start] != '$' && line[start] != '!')
        ++start;
    int end = start;
    while (end < line.size() && line[end] != ',' && line[end] != '*')
        ++end;
    const QByteArray address = line.mid(start, end - start);
    return address.size() == 6 && address.endsWith("VER");
}

QByteArray qImportReplay::asReport(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    const int star = text.indexOf('*');
    const QByteArray body = star < 0 ? text : text.left(star);
    QByteArrayList fields = body.split(',');
    const QByteArray& address = fields.first();
    const bool sentence = address.size() == 6 && address.startsWith('$');
    const bool destination = sentence && address.endsWith("AID") && fields.size() == 6 && fields[4] == "D"
                             && fields[5] == "C";
    const bool xdr = address == "$PZRN" && fields.size() >= 4 && fields[1] == "C" && fields[2] == "USER"
                     && fields[3] == "289";
    if (!destination && !xdr)
        return line;
    fields[destination ? 5 : 1] = "R";
    QByteArray out = fields.join(',');
    if (star < 0)
        return out;
    // A checksum that did not match before is left not matching: the parser
    // refuses the line as it would have.
    const QByteArray given = text.mid(star + 1, 2).toUpper();
    const auto checksum = [](const QByteArray& text) {
        const int sum = xNmea0183_ex::calChecksum(std::string_view(text.constData(), size_t(text.size())));
        return QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
    };
    const bool matched = given == checksum(body);
    return out + '*' + (matched ? checksum(out) : given) + text.mid(star + 3);
}

QString qImportReplay::progressText(int percent, int lines)
{
    return xqLanguist::tr("Importing settings: %1% (%2 line(s))").arg(percent).arg(lines);
}

QString qImportReplay::notAppliedText(const xNotAppliedCount& count)
{
    QStringList numbers;
    for (const int n : count.numbers)
        numbers << QString::number(n);
    if (count.lines > count.numbers.size())
        numbers << QStringLiteral("...");
    return xqLanguist::tr("%1 line(s) not applied (line %2): %3")
        .arg(QString::number(count.lines), numbers.join(QStringLiteral(", ")), count.reason);
}

bool qImportReplay::isOtherProductsLine(const QByteArrayList& fields, int product)
{
    const xZarnProductTable::Row* row = xZarnProductTable::find(product);
    const QByteArray address = fields.value(0);
    if (address == "$PZRN") {
        // The parameter group and the functions the unit's settings store
        // reads; a store without a list reads its group whole.
        if (!row)
            return false;
        if (fields.value(2) != QByteArray(row->pzrnGroup.data(), int(row->pzrnGroup.size())))
            return true;
        bool number = false;
        const int function = fields.value(3).toInt(&number);
        if (!row->pzrnFunctions.empty() && number
            && std::find(row->pzrnFunctions.begin(), row->pzrnFunctions.end(), function) == row->pzrnFunctions.end())
            return true;
        // The K765 and the station share the group and its function
        // 183, not each other's settings under it (the station's
        // G-sensor, inputs, Modbus; the K765's DSC monitoring).
        bool subNumber = false;
        const int sub = fields.value(4).toInt(&subNumber);
        if (!number || function != 183 || !subNumber)
            return false;
        return row->hasUser183 && !row->hasUser183(sub);
    }
    // Without a product nothing is another's; a product the table lacks takes none.
    const auto takes = [&](bool xZarnProductTable::Row::*sentences) {
        return row ? row->*sentences : product == xZarnDeviceInfo::Product_None;
    };
    // A Class B transponder's own ship and debug settings; an AtoN
    // station's stations, schedules and destinations.
    if (address == "$PDBG")
        return !takes(&xZarnProductTable::Row::takesDebug);
    if (address.size() != 6 || !(address.startsWith('$') || address.startsWith('!')))
        return false;
    const QByteArray formatter = address.mid(3);
    if (formatter == "SSD" || formatter == "VSD")
        return !takes(&xZarnProductTable::Row::takesStaticData);
    if (formatter == "AID" || formatter == "ACF" || formatter == "ACG" || formatter == "CBR")
        return !takes(&xZarnProductTable::Row::takesStationSentences);
    return false;
}

QString qImportReplay::notTaken(const QByteArray& line, int product)
{
    const QByteArray text = line.trimmed();
    if (product == xZarnDeviceInfo::Product_None || text.isEmpty())
        return QString();
    // The road's own reading first: a line it refuses reaches no store, but
    // the static-data text some pages read as it comes.
    thread_local xNmea0183 parser;
    const qNmea0183Module::xRefusal refused = qNmea0183Module::read(text, parser);
    if (refused == qNmea0183Module::xRefusal::NoSentence && xZarnDeviceInfo::listsStaticData(product))
        return QString();
    if (refused != qNmea0183Module::xRefusal::None)
        return qNmea0183Module::refusalText(refused);
    // Then the store the router hands the sentence to.
    const std::vector<std::string>& fields = parser.data().m_Fields;
    bool takes = true;
    bool readable = true; // a report whose values its store can hold
    switch (parser.data().m_DataType) {
    case xNmeaFmt::DT_Proprietary:
        takes = xData_ZARN::takes(fields);
        // The unit's model takes no parameter value past 32 bits.
        readable = xData_ZARN::readable(fields)
                   && (fields.size() < 6 || fields[0] != "$PZRN" || xZarnProduct::holdsValue(fields[5]));
        break;
    case xNmeaFmt::DT_AtoN:
        takes = xData_AtoN::takes(fields);
        readable = xData_AtoN::readable(fields);
        break;
    case xNmeaFmt::DT_TagBlock: takes = xData_TagBlock::takes(fields); break;
    case xNmeaFmt::DT_ClassB: readable = xData_AisClassB::readable(fields); break;
    case xNmeaFmt::DT_Gnss:
    case xNmeaFmt::DT_Ais:
        // A position, a target or a message: the traffic, no setting.
        return xqLanguist::tr("sentences no setting is read from");
    case xNmeaFmt::DT_None:
        // No router hands it on; only the static-data text reader sees it.
        return xZarnDeviceInfo::listsStaticData(product) ? QString()
                                                          : xqLanguist::tr("sentences no setting is read from");
    default: break;
    }
    if (!takes)
        return xqLanguist::tr("commands and queries, which set nothing (a settings file holds a unit's reports)");
    return readable ? QString() : refusedValueText();
}

QString qImportReplay::refusedValueText()
{
    return xqLanguist::tr("reports with a value no setting can hold (its store refuses them)");
}

QString qImportReplay::settingNotApplied(const QByteArray& line)
{
    if (isIdentityLine(line))
        return xqLanguist::tr("the identity of the unit the file was made from (this unit keeps its own)");
    // A report another product's store would read is named so, whatever its values.
    const QString why = notTaken(line, xZarnDeviceInfo::productType());
    const bool refusedValue = why == refusedValueText();
    if (!why.isEmpty() && !refusedValue)
        return why;
    const QByteArray text = line.trimmed();
    const QByteArrayList fields = text.left(text.indexOf('*') < 0 ? text.size() : text.indexOf('*')).split(',');
    if (isOtherProductsLine(fields, xZarnDeviceInfo::productType()))
        return xqLanguist::tr("settings of another product, which this unit does not take");
    if (refusedValue)
        return why;
    // "$PZRN,R|C,<group>,108,<3|4|5>,...": encryption on, addressed, destination.
    if (fields.size() < 5 || fields[0] != "$PZRN" || fields[3] != "108"
        || !(fields[4] == "3" || fields[4] == "4" || fields[4] == "5"))
        return QString();
    // Only once this unit answered its encryption query in this link: before
    // its read, nothing is known to be left out.
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    const bool none = product && product->offersNoEncryption
                      && fields[2] == QByteArray(product->pzrnGroup.data(), int(product->pzrnGroup.size()))
                      && product->offersNoEncryption();
    return none ? xqLanguist::tr("encryption settings, which this unit does not offer") : QString();
}

QString qImportReplay::endText(xEnd how, int lines, int skippedLines, int limitBytes, int refusedLines,
                               const xNotAppliedCounts& notApplied, const QString& stopReason)
{
    QString text;
    switch (how) {
    case xEnd::Complete: text = xqLanguist::tr("Settings import complete: %1 line(s)").arg(lines); break;
    case xEnd::Cancelled: text = xqLanguist::tr("Settings import cancelled after %1 line(s)").arg(lines); break;
    case xEnd::LinkLost:
        text = xqLanguist::tr("Settings import stopped after %1 line(s): the connection was lost").arg(lines);
        break;
    case xEnd::NotConnected: return xqLanguist::tr("Not connected: no settings were imported");
    case xEnd::Stopped:
        text = xqLanguist::tr("Settings import stopped after %1 line(s): %2").arg(lines).arg(stopReason);
        break;
    }
    if (skippedLines > 0)
        text += QLatin1Char('\n') + skippedText(skippedLines, limitBytes);
    if (refusedLines > 0)
        text += QLatin1Char('\n') + refusedText(refusedLines);
    for (const xNotAppliedCount& c : notApplied)
        text += QLatin1Char('\n') + notAppliedText(c);
    return text;
}

void qImportReplay::onTick()
{
    if (m_StopRule) {
        if (const QString why = m_StopRule(); !why.isEmpty()) {
            qDebug().noquote() << why;
            m_StopReason = why;
            end(xEnd::Stopped);
            return;
        }
    }
    if (m_Hold) {
        if (const QString why = m_Hold(); !why.isEmpty()) {
            if (why != m_HoldShown) {
                m_HoldShown = why;
                m_Shown = true;
                qDebug().noquote() << why;
                report(xMsg::Update_ProgressBar, QVariant::fromValue(QList<int>{0, 100, percent()}));
                report(xMsg::Update_ProgressDialogText, why);
            }
            return;
        }
        if (!m_HoldShown.isEmpty()) {
            m_HoldShown.clear();
            m_ReportedPercent = -1; // the progress replaces the reason at once
        }
    }
    qint64 budget = std::max<qint64>(1, m_Limits.sliceBytes);
    QByteArray line;
    while (budget > 0) {
        const xRead read = next(line, budget);
        if (read == xRead::Line || read == xRead::TooLong || read == xRead::BlankLong)
            ++m_LineNumber;
        switch (read) {
        case xRead::Line: {
            const QByteArray shown = asReport(m_Secrets.receivedLine(line)); // a skipped line tells what follows too
            // An empty line sets nothing (a CR CR LF file, a blank line
            // between blocks): not handed on, not counted, not told.
            if (isBlank(line))
                continue;
            if (m_Skip && m_Skip(line))
                continue; // the next line goes in this tick
            // Before the road's reading, which would judge some decoding of it.
            if (hasByteAboveAscii(line)) {
                ++m_Refused;
                continue;
            }
            // Judged as it goes on: an earlier export's command as the report it stands for.
            if (const QString why = m_NotApplied ? m_NotApplied(asReport(line)) : QString(); !why.isEmpty()) {
                auto counted = std::find_if(m_NotAppliedCounts.begin(), m_NotAppliedCounts.end(),
                                            [&why](const xNotAppliedCount& c) { return c.reason == why; });
                if (counted == m_NotAppliedCounts.end())
                    counted = m_NotAppliedCounts.insert(m_NotAppliedCounts.end(), xNotAppliedCount{why, 0, {}});
                // Which lines, so that the user finds them in the file.
                if (++counted->lines <= kNamedLines)
                    counted->numbers << m_LineNumber;
                continue;
            }
            // A file's line answers no query. The owner holds the lines until
            // the unit's read is over and refuses Program while they go: what
            // the unit still owes then was lost, and is written off, or this
            // line would be taken for it.
            if (m_Lines == 0)
                xReplyOrder::writeOff();
            noteImported(shown);
            emit signalLine(shown);
            if (!isRunning())
                return; // the owner ended the replay instead of taking the line (a lost link)
            ++m_Lines;
            reportProgress();
            return;
        }
        case xRead::TooLong: ++m_Skipped; continue;
        case xRead::BlankLong: continue;
        case xRead::Pending: reportProgress(); return;
        case xRead::End: fileEnded(); return;
        }
    }
}

void qImportReplay::fileEnded()
{
    if (!m_AwaitRoad) {
        end(xEnd::Complete);
        return;
    }
    m_Timer.stop();
    m_File.close();
    m_AwaitingRoad = true;
    report(xMsg::ImportSetting_Passed, xMsg::importPassed(xMsg::ImportPassedAtImport, m_Number));
}

qImportReplay::xRead qImportReplay::next(QByteArray& line, qint64& budget)
{
    const qint64 from = m_File.pos();
    const xLogLineReader::xRead read = m_Reader.readComplete(m_File, line);
    budget -= std::max<qint64>(1, m_File.pos() - from);
    // A line of white space only sets nothing, however long: passed over as
    // a blank line, not counted as a long one.
    switch (read) {
    case xLogLineReader::Later: return xRead::Pending;
    case xLogLineReader::End: return xRead::End;
    case xLogLineReader::TooLong: return m_Reader.tooLongWasBlank() ? xRead::BlankLong : xRead::TooLong;
    case xLogLineReader::Line: break;
    }
    // The link counts a line's end in its limit; the last line without one
    // fits when it would with one.
    if (line.size() + std::max(1, m_Reader.lineEndBytes()) <= std::max(1, m_Limits.maxLineBytes))
        return xRead::Line;
    const xRead passed = isBlank(line) ? xRead::BlankLong : xRead::TooLong;
    line.clear();
    return passed;
}
