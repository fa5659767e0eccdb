#pragma once
// A small log for the log analysis engine and its page: ten lines, of which
// a VDM on A, a VDM on B and an RMC are valid; the rest is junk, a bad
// checksum, a single fragment and blank lines.

#include "tstSentence.h"

#include <QByteArray>
#include <QList>

namespace tstAnalysisLog {

inline QByteArray sentence(const QByteArray& body)
{
    return tstSentence::withChecksum(body).chopped(2);
}

inline QByteArray tenLines(bool finalLineEnd)
{
    const QList<QByteArray> lines{"# recorded",
                                  sentence("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0"),
                                  "",
                                  "!AIVDM,1,1,,B,15M67FC000G?ufbE`FepT@3n00Sa,0*00",
                                  sentence("!AIVDM,1,1,,B,35VwAv0300QcEQ`EGcpN40jD0PUQ,0"),
                                  "junk",
                                  sentence("$GPRMC,123456,A,2503.1234,N,12130.5678,E,0.0,0.0,010524,,,A"),
                                  "   ",
                                  "!AIVDM,2,1,3,A,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0",
                                  "end"};
    QByteArray text = lines.join("\r\n");
    return finalLineEnd ? text + "\r\n" : text;
}

} // namespace tstAnalysisLog
