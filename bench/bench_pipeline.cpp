// Throughput of the receive path's per-line work.
//
//   bench_pipeline [log file] [--seconds N]
//
// Without a file it generates typical single-sentence !AIVDM lines. Each stage
// is run over the same lines (the decode stage over the messages assembled from
// them), repeated until the time is used, and prints lines or packets and
// messages per second on one core.

#include "ais/xAisMsg.h"
#include "ais/xData_AisDataBase.h"
#include "ais/xData_AisMsgAssembler.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string> generatedLines()
{
    // Real class A position reports, varied so that no branch predictor learns one line.
    static const char* const payloads[] = {
        "15M67FC000G?ufbE`FepT@3n00Sa", "13u?etPv2;0n:dDPwUM1U1Cb069D", "133sVfPP00PD>hRMDH@jNOvN20S8",
        "35VwAv0300QcEQ`EGcpN40jD0PUQ", "13RlIW?04F1beOVEFLB9bRvH0L0L", "15N5s90P00IB>dtA7f<pOwv00<1a",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i) {
        std::string body = std::string("!AIVDM,1,1,,") + (i % 2 ? "A" : "B") + "," + payloads[i % 6] + ",0";
        lines.push_back(xNmea0183_ex::appendChecksum(body, true));
    }
    return lines;
}

std::vector<std::string> fileLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(line + "\r\n");
    }
    return lines;
}

// The AIS messages the receive path assembles from the lines.
std::vector<xData_AisMsgPacket> assembledPackets(const std::vector<std::string>& lines)
{
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    std::vector<xData_AisMsgPacket> packets;
    for (const auto& l : lines) {
        parser.processLineData(l);
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            continue;
        const xAisAssembly r = assembler.updateByNmea0183(parser.data().m_Fields);
        if (r == xAisAssembly::RxComplete)
            packets.push_back(assembler.m_Vdm);
        else if (r == xAisAssembly::TxComplete)
            packets.push_back(assembler.m_Vdo);
    }
    return packets;
}

// Runs fn over the items (lines or packets) until the time is used.
template <typename Item, typename Fn>
void measure(const char* name, const char* unit, const std::vector<Item>& lines, double seconds, Fn&& fn)
{
    using clock = std::chrono::steady_clock;
    size_t done = 0, counted = 0;
    const auto start = clock::now();
    double elapsed = 0;
    do {
        for (const auto& l : lines)
            counted += fn(l);
        done += lines.size();
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    const char* items = std::is_same<Item, std::string>::value ? "lines" : "packets";
    std::printf("%-30s %12.0f %s/s  %12.0f %s/s  (%zu %s, %.2f s)\n", name, done / elapsed, items, counted / elapsed,
                unit, done, items, elapsed);
}

} // namespace

int main(int argc, char** argv)
{
    const char* file = nullptr;
    double seconds = 2.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else
            file = argv[i];
    }
    const std::vector<std::string> lines = file ? fileLines(file) : generatedLines();
    if (lines.empty()) {
        std::fprintf(stderr, "no lines to measure\n");
        return 1;
    }
    std::printf("input: %s, %zu distinct lines\n", file ? file : "generated !AIVDM", lines.size());

    xNmea0183 parser;
    measure("xNmea0183::processLineData", "valid", lines, seconds, [&](const std::string& l) {
        parser.processLineData(l);
        return parser.isValid() ? 1 : 0;
    });

    xData_AisMsgAssembler assembler;
    measure("parse + VDM/VDO assembly", "messages", lines, seconds, [&](const std::string& l) {
        parser.processLineData(l);
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            return 0;
        const xAisAssembly r = assembler.updateByNmea0183(parser.data().m_Fields);
        return r == xAisAssembly::RxComplete || r == xAisAssembly::TxComplete ? 1 : 0;
    });

    // As the target model does per packet: header, the MMSI's record, decode and append.
    const std::vector<xData_AisMsgPacket> packets = assembledPackets(lines);
    if (packets.empty())
        return 0;
    measure("xAisMsg decode into database", "messages", packets, seconds, [&](const xData_AisMsgPacket& p) {
        xAisMsg codec;
        codec.setMsgPacketData(p);
        const auto record = xData_AisDataBase::getObject(codec.userId());
        xData_AisDataBase::Lock lock;
        codec.setAisObject(record.get());
        codec.process(true);
        return codec.getMessageId() >= 1 && codec.getMessageId() <= 27 ? 1 : 0;
    });
    return 0;
}
