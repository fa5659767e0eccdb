/*
 * Pins down how xPZRNPar turns a parameter record into a $PZRN sentence, a display text and a key,
 * and which texts it refuses. genSentence() is static and tested through a table of exact outputs;
 * the later slots build records with the setters and read them back. A reserved character must not
 * reach a sentence: it is dropped when the sentence is generated and refused when a text is set.
 */
#include "device/xPZRNPar.h"

#include <QtTest>

#include <climits>

class tst_xPZRNPar : public QObject
{
    Q_OBJECT
private slots:
    void genSentence_data();
    void genSentence();
    void recordSentences();
    void valueStr_data();
    void valueStr();
    void keyAndEquality();
    void setDataAndTexts();
};

void tst_xPZRNPar::genSentence_data()
{
    QTest::addColumn<QChar>("ssf");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("subId");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The int ids and the 64-bit value have separate markers, because 2147483647, which marks an
    // absent id, is a value that a device may report.
    const int absent = xPZRNPar::Absent;
    const qint64 noValue = xPZRNPar::NoValue;
    QTest::newRow("command-all-fields") << QChar('C') << "CFG" << 108 << 3 << qint64(1) << ""
                                        << "$PZRN,C,CFG,108,3,1,*2C\r\n";
    // An absent sub id or value leaves its field empty but keeps the comma, so the fields after it
    // hold their positions.
    QTest::newRow("query-sub-and-value-absent") << QChar('Q') << "ATN" << 22 << absent << noValue << ""
                                                << "$PZRN,Q,ATN,22,,,*1C\r\n";
    // Unlike the sub id, the function id has no empty form: its marker is written out as a number.
    QTest::newRow("absent-function-id-written") << QChar('Q') << "" << absent << absent << noValue << ""
                                                << "$PZRN,Q,,2147483647,,,*4D\r\n";
    // 2147483647 is a device's value like any other, not "absent".
    QTest::newRow("value-2147483647-written") << QChar('R') << "USER" << 999 << 4 << qint64(2147483647) << ""
                                              << "$PZRN,R,USER,999,4,2147483647,*52\r\n";
    QTest::newRow("value-below-marker-written") << QChar('R') << "USER" << 999 << 4 << qint64(2147483646) << ""
                                                << "$PZRN,R,USER,999,4,2147483646,*53\r\n";
    QTest::newRow("value-above-marker-written") << QChar('R') << "USER" << 999 << 4 << qint64(2147483648LL) << ""
                                                << "$PZRN,R,USER,999,4,2147483648,*5D\r\n";
    QTest::newRow("negative-value") << QChar('C') << "CFG" << 31 << 7 << qint64(-5) << ""
                                    << "$PZRN,C,CFG,31,7,-5,*3A\r\n";
    QTest::newRow("extremes") << QChar('C') << "CFG" << INT_MIN << -1 << qint64(LLONG_MIN + 1) << ""
                              << "$PZRN,C,CFG,-2147483648,-1,-9223372036854775807,*34\r\n";
    QTest::newRow("text-last-field") << QChar('C') << "USER" << 999 << 4 << qint64(0) << "SN-0042"
                                     << "$PZRN,C,USER,999,4,0,SN-0042*4F\r\n";
    // A reserved character would end the sentence early or add a field.
    QTest::newRow("text-asterisk-never-raw") << QChar('C') << "USER" << 999 << 4 << qint64(0) << "AB*CD"
                                             << "$PZRN,C,USER,999,4,0,ABCD*7D\r\n";
    // Comma, CR, LF and dollar sign are dropped, which leaves ABCD and therefore the same checksum
    // 7D as in the row above.
    QTest::newRow("text-comma-and-crlf-never-raw") << QChar('C') << "USER" << 999 << 4 << qint64(0)
                                                   << "A,B\r\nC$D" << "$PZRN,C,USER,999,4,0,ABCD*7D\r\n";
    QTest::newRow("group-comma-never-raw") << QChar('Q') << "C,FG" << 108 << absent << noValue << ""
                                           << "$PZRN,Q,CFG,108,,,*3C\r\n";
}

void tst_xPZRNPar::genSentence()
{
    QFETCH(QChar, ssf);
    QFETCH(QString, group);
    QFETCH(int, functionId);
    QFETCH(int, subId);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::string out = xPZRNPar::genSentence(ssf.toLatin1(), group.toStdString(), functionId, subId, value,
                                                  text.toStdString());
    QCOMPARE(QString::fromStdString(out), expected);
}

void tst_xPZRNPar::recordSentences()
{
    const xPZRNPar fresh;
    QCOMPARE(QString::fromStdString(fresh.genNmea0813Sentence()), "$PZRN,Q,,2147483647,,,*4D\r\n");

    xPZRNPar reply;
    reply.setSSF('R');
    reply.setFormatter("CFG");
    reply.setFunctionId(108);
    reply.setSubId(3);
    reply.setValue(1);
    // The argument replaces the record's letter in this one sentence; the record itself still
    // holds 'R' afterwards.
    QCOMPARE(QString::fromStdString(reply.getSetence('C')), "$PZRN,C,CFG,108,3,1,*2C\r\n");
    QCOMPARE(reply.ssf(), 'R');

    reply.reset();
    QCOMPARE(reply.ssf(), 'Q');
    QCOMPARE(reply.functionId(), xPZRNPar::Absent);
    QCOMPARE(reply.value(), xPZRNPar::NoValue);
    QVERIFY(reply.formatter().empty());
    QVERIFY(!reply.isUpdated());
}

void tst_xPZRNPar::valueStr_data()
{
    // From -32768 to 65535 the text is decimal; outside that range it shows the low 32 bits as
    // eight hex digits. So -32769 gives 0xFFFF7FFF, and 4294967296, which is 2 to the power of 32,
    // gives 0x00000000.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper-decimal-limit") << qint64(65535) << "65535";
    QTest::newRow("above-decimal-range") << qint64(65536) << "0x00010000";
    QTest::newRow("lower-decimal-limit") << qint64(-32768) << "-32768";
    QTest::newRow("below-decimal-range") << qint64(-32769) << "0xFFFF7FFF";
    QTest::newRow("absent-marker") << qint64(2147483647) << "0x7FFFFFFF";
    QTest::newRow("only-low-32-bits") << qint64(4294967296LL) << "0x00000000";
    QTest::newRow("int64-minimum") << qint64(LLONG_MIN) << "0x00000000";
}

void tst_xPZRNPar::valueStr()
{
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    xPZRNPar p;
    p.setValue(value);
    QCOMPARE(QString::fromStdString(p.valueStr()), expected);
}

void tst_xPZRNPar::keyAndEquality()
{
    xPZRNPar a;
    // Pattern 1 adds the sub id to the group and function id of pattern 0. Absent ids appear as
    // their number, and the empty group of a fresh record leaves a leading underscore.
    QCOMPARE(QString::fromStdString(a.getKeyPattern(1)), "_2147483647_2147483647");
    a.setFormatter("CFG");
    a.setFunctionId(108);
    a.setSubId(3);
    QCOMPARE(QString::fromStdString(a.getKeyPattern(0)), "CFG_108");
    QCOMPARE(QString::fromStdString(a.getKeyPattern(1)), "CFG_108_3");

    xPZRNPar b = a;
    b.setValue(77);
    b.setText("other");
    b.setSSF('R');
    // Value, text and letter now differ, yet the records are equal, since they name the same
    // parameter. The group, which is case-sensitive, and the sub id do count.
    QVERIFY(a == b);
    b.setFormatter("cfg");
    QVERIFY(a != b);
    b = a;
    b.setSubId(4);
    QVERIFY(a != b);
}

void tst_xPZRNPar::setDataAndTexts()
{
    xPZRNPar p;
    p.setSSF('C');
    // The unsigned ids keep their bit pattern when read back as int: 0xFFFFFFFF becomes -1 and
    // 0x80000000 becomes INT_MIN. The letter set before is left alone.
    QVERIFY(p.setData("USER", 0xFFFFFFFFu, 0x80000000u, -1, "abc"));
    QVERIFY(p.isUpdated());
    QCOMPARE(p.value(), int64_t(-1));
    QCOMPARE(p.functionId(), -1);
    QCOMPARE(p.subId(), INT_MIN);
    QCOMPARE(p.ssf(), 'C');

    // Texts that would change the sentence's framing are refused where they are set.
    xPZRNPar q;
    // A refused text must not leave a half-filled record: the function id stays absent although 1
    // was acceptable, and the record does not count as updated.
    QVERIFY(!q.setData("USER", 1, 2, 3, "a*b"));
    QVERIFY(!q.isUpdated());
    QCOMPARE(q.functionId(), xPZRNPar::Absent);
    QVERIFY(q.setText("SN-0042"));
    // A refused setText() keeps the last accepted text, as the comparison below shows.
    QVERIFY(!q.setText("x,y"));
    QVERIFY(!q.setText("x\r\n"));
    QCOMPARE(QString::fromStdString(q.text()), "SN-0042");
    QVERIFY(!q.setFormatter("US$R"));
    QVERIFY(q.formatter().empty());
}

QTEST_APPLESS_MAIN(tst_xPZRNPar)
#include "tst_xPZRNPar.moc"
