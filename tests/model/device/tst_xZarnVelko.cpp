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

QStringList atnRows(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << withChecksum("$PZRN,C,ATN," + f);
    return out;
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
    QTest::newRow("25-51-interval-low-8-bits") << "ATN" << 'R' << 25 << 51 << qint64(0x10A) << "0 0 10 5";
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
    QTest::newRow("report-form-still-command") << 1 << 'R'
                                               << atnRows({"24,2,2,", "24,3,5,", "3563,50,0,", "3563,51,1,"});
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

QTEST_APPLESS_MAIN(tst_xZarnVelko)
#include "tst_xZarnVelko.moc"
