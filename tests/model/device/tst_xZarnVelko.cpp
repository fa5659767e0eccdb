#include "device/xData_ZARN.h"
#include "device/xZarnVelko.h"
#include "tstProduct.h"

#include <QtTest>

using namespace tstProduct;
using Settings = xZarnVelko::Settings;

namespace {

// "baud0 baud1 interval maxStation"
QString describe(const Settings& s)
{
    return QString("%1 %2 %3 %4")
        .arg(s.m_RS232Baudrate[0])
        .arg(s.m_RS232Baudrate[1])
        .arg(s.m_GpsOutputInterval)
        .arg(s.m_MaxStationCount);
}

QStringList atnRows(const QStringList& fields, const QString& status = QStringLiteral("C"))
{
    QStringList out;
    for (const QString& f : fields)
        out << withChecksum("$PZRN," + status + ",ATN," + f);
    return out;
}

// A reply line as the device sends it, through the receive road's parser
// (the value field kept as it came).
void read(const QString& body)
{
    QVERIFY(xData_ZARN::updateByNmea0183(tstSentence::fieldsOf(body.toLatin1(), xNmeaFmt::DT_Proprietary)));
    xZarnVelko::updatePzrnPar(xData_ZARN::pzrnData());
}

// The device's three settings reported, baud codes 3 and 4, interval 10.
void readDevice()
{
    read("$PZRN,R,ATN,24,2,3,");
    read("$PZRN,R,ATN,24,3,4,");
    read("$PZRN,R,ATN,25,51,10,");
}

} // namespace

class tst_xZarnVelko : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        xZarnVelko::editSettings([](Settings& s) { s = Settings(); });
        xZarnVelko();
    }
    void defaults();
    void replies_data();
    void replies();
    void sentences_data();
    void sentences();
    void nothingReadNothingSent();
    void reportedGoesBackAsItCame_data();
    void reportedGoesBackAsItCame();
    void editedGoesAsSetTheRestAsItCame();
    void unreportedGoesOnceSet();
    void newLinkForgetsWhatWasReported();
};

void tst_xZarnVelko::defaults()
{
    xZarnVelko::editSettings([](Settings& s) { s = Settings(); });
    QCOMPARE(describe(xZarnVelko::settings()), QString("0 0 5 5"));
    xZarnVelko();
    QCOMPARE(describe(xZarnVelko::settings()), QString("0 0 1 5"));
}

void tst_xZarnVelko::replies_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<char>("ssf");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("sub");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("24-2-port-1-baud") << "ATN" << 'R' << 24 << 2 << qint64(4) << "4 0 1 5";
    QTest::newRow("24-3-port-2-baud") << "ATN" << 'R' << 24 << 3 << qint64(3) << "0 3 1 5";
    QTest::newRow("24-other-sub-nothing") << "ATN" << 'R' << 24 << 4 << qint64(3) << "0 0 1 5";
    QTest::newRow("25-51-interval-beyond-8-bits") << "ATN" << 'R' << 25 << 51 << qint64(0x10A) << "0 0 266 5";
    QTest::newRow("22-0-max-station-signed") << "ATN" << 'R' << 22 << 0 << qint64(255) << "0 0 1 -1";
    QTest::newRow("22-1-changes-nothing") << "ATN" << 'R' << 22 << 1 << qint64(16) << "0 0 1 5";
    QTest::newRow("without-value-changes-nothing") << "ATN" << 'R' << 22 << 0 << NoValue << "0 0 1 5";
    QTest::newRow("cfg-group-changes-nothing") << "CFG" << 'R' << 24 << 2 << qint64(4) << "0 0 1 5";
    QTest::newRow("command-echo-changes-nothing") << "ATN" << 'C' << 24 << 2 << qint64(4) << "0 0 1 5";
}

void tst_xZarnVelko::replies()
{
    QFETCH(QString, group);
    QFETCH(char, ssf);
    QFETCH(int, function);
    QFETCH(int, sub);
    QFETCH(qint64, value);
    QFETCH(QString, expected);

    xZarnVelko::updatePzrnPar(reply(group, function, sub, value, {}, ssf));
    QCOMPARE(describe(xZarnVelko::settings()), expected);
}

void tst_xZarnVelko::sentences_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<char>("ssf");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("interval-0-output-off") << 0 << 'C'
                                           << atnRows({"24,2,2,", "24,3,5,", "3563,50,1,"});
    QTest::newRow("interval-10-sent") << 10 << 'C'
                                      << atnRows({"24,2,2,", "24,3,5,", "3563,50,0,", "3563,51,10,"});
    QTest::newRow("negative-interval-not-sent") << -1 << 'C'
                                                << atnRows({"24,2,2,", "24,3,5,", "3563,50,0,"});
    // The settings export: as a unit reports them, which an import reads.
    QTest::newRow("report-form") << 3 << 'R' << atnRows({"24,2,2,", "24,3,5,", "25,51,3,"}, "R");
    QTest::newRow("report-form-interval-0") << 0 << 'R' << atnRows({"24,2,2,", "24,3,5,", "25,51,0,"}, "R");
}

void tst_xZarnVelko::sentences()
{
    QFETCH(int, interval);
    QFETCH(char, ssf);
    QFETCH(QStringList, expected);

    xZarnVelko::editSettings([&](Settings& s) {
        s.m_RS232Baudrate = {2, 5};
        s.m_GpsOutputInterval = static_cast<int8_t>(interval);
    });
    QCOMPARE(toQt(xZarnVelko::getSentence(ssf)), expected);
}

// Before the device reports anything, no setting goes, the start values
// least of all, and both queries count as unanswered.
void tst_xZarnVelko::nothingReadNothingSent()
{
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), QStringList());
    QCOMPARE(toQt(xZarnVelko::unread()), (QStringList{"ATN 24", "ATN 25"}));
    read("$PZRN,R,ATN,24,2,3,");
    QCOMPARE(toQt(xZarnVelko::unread()), QStringList{"ATN 25"});
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,"}));
}

void tst_xZarnVelko::reportedGoesBackAsItCame_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("expected");

    // Values beyond the lists and beyond 8 bits, other number forms; the
    // interval, reported under 25, goes back as the 3563 commands set it.
    QTest::newRow("baud-code-no-list-offers") << "24,2,9," << atnRows({"24,2,9,"});
    QTest::newRow("baud-code-all-bits") << "24,3,4294967295," << atnRows({"24,3,4294967295,"});
    QTest::newRow("baud-code-negative") << "24,2,-1," << atnRows({"24,2,-1,"});
    QTest::newRow("baud-code-leading-zeros") << "24,3,003," << atnRows({"24,3,003,"});
    QTest::newRow("baud-code-with-text") << "24,2,1,ABC" << atnRows({"24,2,1,ABC"});
    QTest::newRow("interval-off") << "25,51,0," << atnRows({"3563,50,1,"});
    QTest::newRow("interval-listed") << "25,51,7," << atnRows({"3563,50,0,", "3563,51,7,"});
    QTest::newRow("interval-beyond-8-bits") << "25,51,300," << atnRows({"3563,50,0,", "3563,51,300,"});
    QTest::newRow("interval-32-bit-max") << "25,51,2147483647,"
                                         << atnRows({"3563,50,0,", "3563,51,2147483647,"});
    QTest::newRow("interval-leading-zeros") << "25,51,010," << atnRows({"3563,50,0,", "3563,51,010,"});
    // No command carries a negative interval: the device keeps it.
    QTest::newRow("interval-negative") << "25,51,-1," << QStringList();
}

void tst_xZarnVelko::reportedGoesBackAsItCame()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);

    read("$PZRN,R,ATN," + reply);
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), expected);
    // The settings export holds the reply as it came, a negative interval too.
    QCOMPARE(toQt(xZarnVelko::getSentence('R')), atnRows({reply}, "R"));
}

void tst_xZarnVelko::editedGoesAsSetTheRestAsItCame()
{
    readDevice();
    QVERIFY(xZarnVelko::unread().empty());
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,4,", "3563,50,0,", "3563,51,10,"}));
    xZarnVelko::editSettings([](Settings& s) { s.m_RS232Baudrate[1] = 1; });
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,1,", "3563,50,0,", "3563,51,10,"}));
    xZarnVelko::editSettings([](Settings& s) { s.m_GpsOutputInterval = 0; });
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,1,", "3563,50,1,"}));
    // Put back, a setting is the device's again.
    xZarnVelko::editSettings([](Settings& s) {
        s.m_RS232Baudrate[1] = 4;
        s.m_GpsOutputInterval = 10;
    });
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,4,", "3563,50,0,", "3563,51,10,"}));
}

// A setting the device did not report (its line of the answer lost) goes
// once the user set it, whatever it is set to: back to the value shown
// before the first edit too, which the device need not hold.
void tst_xZarnVelko::unreportedGoesOnceSet()
{
    read("$PZRN,R,ATN,24,2,3,");
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,"}));
    xZarnVelko::editSettings([](Settings& s) { s.m_RS232Baudrate[1] = 1; });
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,1,"}));
    xZarnVelko::editSettings([](Settings& s) { s.m_RS232Baudrate[1] = 0; });
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,0,"}));
    // Reported at last, it goes as the device reported it.
    read("$PZRN,R,ATN,24,3,04,");
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), atnRows({"24,2,3,", "24,3,04,"}));
}

// Another link: the values stay (the page keeps showing them), but none is
// the connected device's until it reports it.
void tst_xZarnVelko::newLinkForgetsWhatWasReported()
{
    readDevice();
    xZarnVelko::forgetReported();
    QCOMPARE(describe(xZarnVelko::settings()), QString("3 4 10 5"));
    QCOMPARE(toQt(xZarnVelko::unread()), (QStringList{"ATN 24", "ATN 25"}));
    QCOMPARE(toQt(xZarnVelko::getSentence('C')), QStringList());
}

QTEST_APPLESS_MAIN(tst_xZarnVelko)
#include "tst_xZarnVelko.moc"
