#pragma once
// Helpers for the product settings model tests: replies as the device agent
// hands them over, sentence lists as Qt lists, checksums from tstSentence.

#include "device/xData_NmeaCommon.h"
#include "device/xPZRNPar.h"
#include "tstSentence.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

namespace tstProduct {

constexpr qint64 NoValue = xPZRNPar::NoValue;

inline xPZRNPar reply(const QString& group, int functionId, int subId, qint64 value, const QString& text = {},
                      char ssf = 'R')
{
    xPZRNPar p;
    p.setSSF(ssf);
    p.setFormatter(group.toStdString());
    p.setFunctionId(functionId);
    p.setSubId(subId);
    p.setValue(value);
    p.setText(text.toStdString());
    return p;
}

inline QStringList toQt(const std::vector<std::string>& v)
{
    QStringList out;
    for (const std::string& s : v)
        out << QString::fromStdString(s);
    return out;
}

// The body with "*HH" and, when asked, CR LF.
inline QString withChecksum(const QString& body, bool crLf = true)
{
    const QString line = tstSentence::withChecksum(body);
    return crLf ? line : line.chopped(2);
}

// A JSON text in the one form the library writes it (keys sorted), so that a
// model's section and the expected text compare as parsed JSON.
inline QString canonicalJson(const QString& text)
{
    return QString::fromStdString(nlohmann::json::parse(text.toStdString()).dump());
}

inline QString canonicalJson(const nlohmann::json& j)
{
    return QString::fromStdString(j.dump());
}

// The reply table of a model: a reply (group, status letter, function, sub
// id, value, text), whether the model took it, and one mirror member after it.
inline void replyColumns()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<char>("ssf");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("sub");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
}

inline void replyRow(const char* name, const QString& group, char ssf, int function, int sub, qint64 value,
                     const QString& text, bool taken, const QString& member, const QString& expected)
{
    QTest::newRow(name) << group << ssf << function << sub << value << text << taken << member << expected;
}

// Feeds the row's reply to the model (through `take`, the model's reply
// reader unless given); memberOf(settings, name) shows a member as text.
template <typename Model, typename MemberOf>
void checkReplyRow(MemberOf memberOf, bool (*take)(const xPZRNPar&) = &Model::updatePzrnPar)
{
    QFETCH(QString, group);
    QFETCH(char, ssf);
    QFETCH(int, function);
    QFETCH(int, sub);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, member);
    QFETCH(QString, expected);

    QCOMPARE(take(reply(group, function, sub, value, text, ssf)), taken);
    QCOMPARE(memberOf(Model::settings(), member), expected);
}

// The identity of a device as its VER reply gives it.
inline void identify(const QString& modelCode, const QString& uniqueId = "123456789")
{
    const QString body = QString("$AIVER,1,1,AI,ZARN,%1,SN1,%2,1.0,A,0").arg(uniqueId, modelCode);
    xData_NmeaCommon::updateByNmea0183(tstSentence::fields(body));
}

} // namespace tstProduct
