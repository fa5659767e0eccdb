#pragma once
// A large Class B log as a receiving transponder records it, for the
// benchmarks of the Class B log tool: class A position reports, Class B
// messages 18, 24A and 24B of a given number of stations, a two-sentence
// message 5 and a GNSS sentence now and then, a TAG block on every tenth line.
// Deterministic: every run writes the same log.

#include "nmea/xNmea0183_ex.h"
#include "tools/logs/xClassBMsgComposer.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace benchClassBLog {

// A small deterministic generator, so every run reads the same log.
struct Lcg
{
    uint32_t state = 12345;
    uint32_t operator()()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
};

inline std::string withChecksum(const std::string& body)
{
    const int cs = xNmea0183_ex::checksum(std::string_view(body).substr(1));
    char hex[8];
    std::snprintf(hex, sizeof hex, "*%02X", cs);
    return body + hex;
}

inline std::string vdm(const QString& payload, int fill, char channel)
{
    return withChecksum("!AIVDM,1,1,," + std::string(1, channel) + "," + payload.toStdString() + ","
                        + std::to_string(fill));
}

// Every line the log draws from, Class B ones per station.
struct Pool
{
    std::vector<std::string> classA;
    std::vector<std::string> classB;
    std::vector<std::string> other; // GNSS and the parts of message 5
};

inline Pool makePool(int stations)
{
    Pool pool;
    Lcg random;
    xClassBMsgComposer composer([&random] { return random(); });
    for (int k = 0; k < stations; ++k) {
        const QString mmsi = QString::number(200000000 + k * 37);
        const char channel = k % 2 ? 'A' : 'B';
        for (int v = 0; v < 4; ++v) {
            const int lat = int(random() % 100000000) - 50000000;
            const int lon = int(random() % 200000000) - 100000000;
            const xClassBEncoded e = composer.buildMsg18(mmsi, lat, lon);
            pool.classB.push_back(vdm(e.m_Payload, e.m_FillBits, channel));
        }
        const xClassBEncoded a = composer.buildMsg24A(mmsi, QStringLiteral("STATION %1").arg(k));
        pool.classB.push_back(vdm(a.m_Payload, a.m_FillBits, channel));
        const xClassBEncoded b = composer.buildMsg24B(mmsi, 30 + k % 60);
        pool.classB.push_back(vdm(b.m_Payload, b.m_FillBits, channel));
    }
    static const char* const classA[] = {
        "15M67FC000G?ufbE`FepT@3n00Sa", "13u?etPv2;0n:dDPwUM1U1Cb069D", "133sVfPP00PD>hRMDH@jNOvN20S8",
        "35VwAv0300QcEQ`EGcpN40jD0PUQ", "13RlIW?04F1beOVEFLB9bRvH0L0L", "15N5s90P00IB>dtA7f<pOwv00<1a",
    };
    for (const char* p : classA) {
        pool.classA.push_back(vdm(p, 0, 'A'));
        pool.classA.push_back(vdm(p, 0, 'B'));
    }
    pool.other.push_back(withChecksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    pool.other.push_back(withChecksum("!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0"));
    pool.other.push_back(withChecksum("!AIVDM,2,2,3,B,1@0000000000000,2"));
    return pool;
}

inline qint64 writeLog(const QString& path, qint64 bytesWanted, const Pool& pool)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    Lcg pick;
    qint64 written = 0;
    qint64 lines = 0;
    std::string line;
    while (written < bytesWanted) {
        // Of every twenty lines: 11 class A, 6 Class B, a GNSS line and a two-sentence message.
        const int slot = int(lines % 20);
        if (slot < 11)
            line = pool.classA[pick() % pool.classA.size()];
        else if (slot < 17)
            line = pool.classB[pick() % pool.classB.size()];
        else
            line = pool.other[size_t(slot - 17)];
        if (lines % 10 == 0)
            line = withChecksum("\\s:bench,c:" + std::to_string(1700000000 + lines)) + "\\" + line;
        line += "\r\n";
        out.write(line.data(), std::streamsize(line.size()));
        written += qint64(line.size());
        ++lines;
    }
    return lines;
}

} // namespace benchClassBLog
