#pragma once
// What a device holds after a settings file is imported into a page and
// Program is pressed untouched, for the import checks of the Diagnostics
// page (through the agent) and of the menu: the file's value for each
// setting the file sets, its own for the rest.
//
// What the file sets is what it holds a line for (an export leaves out what
// the page does not program, and what the device did not report in a form
// the store takes), of the settings the page's Program writes.

#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceStates.h"
#include "support/xSimDevice.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace xImportFiles {

// The state without its lost replies and lines: a file is made from a
// complete read, and a read that is not complete refuses Program or leaves
// what it missed to the device (the per-product checks).
inline xDeviceState answering(const xDeviceState& state)
{
    xDeviceState out;
    for (const xDeviceChange& change : state.changes)
        if (!change.silences && !change.losesLine)
            out.changes << change;
    return out;
}

// The identifier of the unit a file is imported into: not the one of the
// unit the file was made from (the simulated device's own at its start).
constexpr const char* OtherUnit = "ZRN000456";

// The state as another unit holds it: the same settings, its own identity.
inline xDeviceState ofAnotherUnit(const xDeviceState& state)
{
    xDeviceState out = state;
    out.changes << xDeviceChange{QByteArray("identifier ") + OtherUnit,
                                 [](xSimDevice& d) { d.setMmsi(OtherUnit); }};
    return out;
}

inline QByteArray withChecksum(const QByteArray& body)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), false));
}

// The settings the page's export carries and its Program writes; the
// connected device keeps the others (the key never leaves in an export; the
// AtoN stations and the production data have pages of their own).
inline bool carried(xSimDevice::Product product, const QByteArray& key)
{
    if (product == xSimDevice::T573 || product == xSimDevice::T571) {
        // The schedule is the real station's; the others' are the AtoN page's.
        const QByteArray schedule = "CBR " + QByteArray::number(xSimDevice::StationMmsi) + ',';
        for (const QByteArray& prefix : {QByteArray("USER 183,"), QByteArray("USER 623203,"), QByteArray("USER 289,"),
                                         QByteArray("SPO"), QByteArray("CPC"), QByteArray("CPS"), schedule,
                                         QByteArray("AID D ")})
            if (key.startsWith(prefix))
                return true;
        return false;
    }
    return !(key == "CEK" || key == "MMSI" || key == "TST" || key.startsWith("WIFI") || key.startsWith("USER 999,"));
}

// The encryption rows (108,3-5) go only to a unit that offers encryption:
// 108,2 is the unit's own, which no file sets, and a unit without it is sent
// none of them whatever the file holds.
inline bool takesEncryptionRow(const xSimDevice::State& before, const QByteArray& key)
{
    const QByteArrayList words = key.split(' ');
    if (words.size() != 2 || (words[0] != "CFG" && words[0] != "USER")
        || !(words[1] == "108,3" || words[1] == "108,4" || words[1] == "108,5"))
        return true;
    const QByteArray offered = words[0] + " 108,2";
    return !before.contains(offered) || before.value(offered).split(',').value(0).toInt() > 0;
}

// What the import's end says it did not apply of `file` for a unit holding
// `before`: the identity line of the unit the file was made from, the
// parameter commands (no store reads a setting from a command) and the
// encryption rows where the unit
// offers no encryption (one line each, after the count of lines taken, in
// the order the file first holds each).
inline QString notApplied(const QByteArray& file, const xSimDevice::State& before)
{
    const QString identity = QStringLiteral("the identity of the unit the file was made from (this unit keeps its own)");
    const QString commands = QStringLiteral("commands and queries, which set nothing (a settings file holds a unit's "
                                            "reports)");
    const QString encryption = QStringLiteral("encryption settings, which this unit does not offer");
    // Each reason: its lines' numbers in the file.
    QList<QPair<QString, QList<int>>> counts;
    int number = 0;
    const auto count = [&counts, &number](const QString& reason) {
        for (QPair<QString, QList<int>>& c : counts)
            if (c.first == reason) {
                c.second << number;
                return;
            }
        counts.append({reason, {number}});
    };
    for (const QByteArray& raw : file.split('\n')) {
        ++number;
        const QByteArrayList fields = raw.trimmed().split('*').value(0).split(',');
        const QByteArray address = fields.value(0);
        if (address.size() == 6 && (address.startsWith('$') || address.startsWith('!')) && address.endsWith("VER"))
            count(identity);
        else if (address == "$PZRN" && !fields.value(1).startsWith('R'))
            count(commands);
        else if (address == "$PZRN" && fields.value(3) == "108"
                 && !takesEncryptionRow(before, fields.value(2) + ' ' + fields.value(3) + ',' + fields.value(4)))
            count(encryption);
    }
    QString text;
    for (const QPair<QString, QList<int>>& c : counts) {
        QStringList numbers;
        for (const int n : c.second.mid(0, 10)) // the end names the first ten
            numbers << QString::number(n);
        if (c.second.size() > 10)
            numbers << QStringLiteral("...");
        text += QStringLiteral("\n%1 line(s) not applied (line %2): %3")
                    .arg(QString::number(c.second.size()), numbers.join(QStringLiteral(", ")), c.first);
    }
    return text;
}

// The file's sentences of one formatter (any talker), each as its fields
// without the checksum.
inline QList<QByteArrayList> sentencesOf(const QByteArray& file, const QByteArray& formatter)
{
    QList<QByteArrayList> out;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray body = line.trimmed().split('*').value(0);
        const QByteArrayList fields = body.split(',');
        const QByteArray address = fields.value(0);
        if (address.size() == 6 && (address.startsWith('$') || address.startsWith('!')) && address.endsWith(formatter))
            out << fields;
    }
    return out;
}

// Whether the file holds a line for the device's setting `key`: a parameter
// ("CFG 183,51") its $PZRN line, or the $PDBG line it is programmed by; a
// $PDBG setting ("PDBG 101") its line; a sentence the device keeps whole
// ("SPO", "SSD") a sentence of that formatter; a station's schedule
// ("CBR 992501234,21,1") the CBR line of that station, message and index; a
// destination or other AID entry ("AID D 992501235") an AID line of that
// kind, whichever station it names (the file's replaces the device's).
inline bool fileSets(const QByteArray& file, const QByteArray& key)
{
    const QByteArrayList words = key.split(' ');
    if (words.size() == 1)
        return !sentencesOf(file, words[0]).isEmpty();
    if (words.size() == 3 && words[0] == "AID") {
        for (const QByteArrayList& fields : sentencesOf(file, "AID"))
            if (fields.value(4) == words[1])
                return true;
        return false;
    }
    if (words.size() != 2)
        return true;
    if (words[0] == "PDBG")
        return file.contains("$PDBG," + words[1] + ',');
    const QByteArrayList numbers = words[1].split(',');
    if (words[0] == "CBR" && numbers.size() == 3) {
        for (const QByteArrayList& fields : sentencesOf(file, "CBR"))
            if (fields.value(1).toULongLong() == numbers[0].toULongLong() && fields.value(2).toInt() == numbers[1].toInt()
                && fields.value(3).toInt() == numbers[2].toInt())
                return true;
        return false;
    }
    if (numbers.size() != 2)
        return true;
    if (file.contains("$PZRN,R," + words[0] + ',' + words[1] + ','))
        return true;
    // An earlier export wrote the XDR slots as commands: they are the file's
    // settings all the same.
    if (key.startsWith("USER 289,") && file.contains("$PZRN,C," + words[0] + ',' + words[1] + ','))
        return true;
    // The R310 reports these under CFG 183 and takes them as $PDBG settings.
    static const QMap<QByteArray, QByteArray> debugOfCfg183 = {{"10", "40"}, {"11", "42"}, {"20", "39"},
                                                               {"21", "38"}, {"29", "29"}, {"51", "51"},
                                                               {"53", "703"}};
    return words[0] == "CFG" && numbers[0] == "183" && debugOfCfg183.contains(numbers[1])
           && file.contains("$PDBG," + debugOfCfg183.value(numbers[1]) + ',');
}

// The settings that must differ after the import of `file` (made from a
// device holding `fromFile`) into a page connected to a device holding
// `before`, and Program untouched: each with the file's entry.
inline xSimDevice::State expectedAfterImport(xSimDevice::Product product, const QByteArray& file,
                                             const xSimDevice::State& fromFile, const xSimDevice::State& before)
{
    xSimDevice::State expected;
    QByteArrayList keys = fromFile.keys() + before.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const QByteArray& key : keys) {
        // The VELKO sets its interval with commands that carry none below 0:
        // such an interval in the file leaves the device's own.
        if (key == "ATN 25,51" && fromFile.value(key).startsWith('-'))
            continue;
        if (!carried(product, key) || !fileSets(file, key))
            continue;
        if (!takesEncryptionRow(before, key))
            continue;
        QByteArray value = fromFile.value(key);
        if (key == "CPC" || key == "CPS") {
            // A null field of a TAG-block command leaves the device's own:
            // a field the file's unit held empty sets nothing.
            QByteArrayList fields = value.split(',');
            const QByteArrayList own = before.value(key).split(',');
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].isEmpty())
                    fields[i] = own.value(i);
            value = fields.join(',');
        }
        if (value != before.value(key))
            expected.insert(key, value);
    }
    return expected;
}

} // namespace xImportFiles
