/*
 * Checks that a qwAlarmStatus row shows the right picture for its alarm's condition and the right
 * text for the language. A record goes in through updateStatus, and the pixmap on the row's label
 * is then compared with the style's icon. Most records are built by hand; one is parsed from a
 * sentence into the shared store. The text test puts a translator in and takes it out again,
 * calling updateText after each change.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/qwAlarmStatus.h"

#include "tstSentence.h"

#include "core/ui/xqStyleSheet.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_Formatters.h"
#include "widgets/base/xqLabel.h"

#include <QTranslator>
#include <QtTest>

namespace {

QImage iconImage(QStyle::StandardPixmap id)
{
    // QImage compares by pixels, which QPixmap does not offer. The size has to match the row's
    // icon, as images of different sizes are unequal.
    return xqStyleSheet::getIcon(id).pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage();
}

QImage shown(const qwAlarmStatus& row)
{
    return row.conditionLabel()->pixmap(Qt::ReturnByValue).toImage();
}

xData_NmeaFtm_ALR record(int id, char condition)
{
    xData_NmeaFtm_ALR r;
    r.m_AlarmId = id;
    r.m_Condition = condition;
    return r;
}

} // namespace

class tst_qwAlarmStatus : public QObject
{
    Q_OBJECT
private slots:
    void iconsDiffer();
    void conditions_data();
    void conditions();
    void recordOfTheStore();
    void retranslation();
};

// The three pictures must be told apart, or the rows below prove nothing.
void tst_qwAlarmStatus::iconsDiffer()
{
    const QImage active = iconImage(QStyle::SP_DialogCancelButton);
    const QImage clear = iconImage(QStyle::SP_DialogApplyButton);
    const QImage unknown = iconImage(QStyle::SP_TitleBarContextHelpButton);
    // A single missing icon would still differ from the other two, so the comparison below would
    // not notice it.
    QVERIFY(!active.isNull() && !clear.isNull() && !unknown.isNull());
    QVERIFY(active != clear && active != unknown && clear != unknown);
}

void tst_qwAlarmStatus::conditions_data()
{
    QTest::addColumn<char>("before");     // the row's condition before the record
    QTest::addColumn<int>("recordId");    // 0: no record
    QTest::addColumn<char>("condition");
    QTest::addColumn<int>("icon");        // the standard pixmap shown afterwards
    // Held as int to fit the table's column; the test casts back to StandardPixmap.
    const int active = QStyle::SP_DialogCancelButton;
    const int clear = QStyle::SP_DialogApplyButton;
    const int help = QStyle::SP_TitleBarContextHelpButton;
    // The row follows alarm 2.
    QTest::newRow("not-reported-then-active") << 'x' << 2 << 'A' << active;
    QTest::newRow("active-then-clear") << 'A' << 2 << 'V' << clear;
    // Starts active and is sent a clear for alarm 3: a row that ignored the id would change its
    // icon.
    QTest::newRow("other-alarm-id-leaves-it") << 'A' << 3 << 'V' << active;
    // Id 0 makes the test pass a null pointer, so the 'A' in this row is never seen and the icon
    // stays clear.
    QTest::newRow("no-record-leaves-it") << 'V' << 0 << 'A' << clear;
    QTest::newRow("unknown-condition-is-help") << 'A' << 2 << 'Q' << help;
    QTest::newRow("lower-case-is-help") << 'V' << 2 << 'a' << help;
}

void tst_qwAlarmStatus::conditions()
{
    QFETCH(char, before);
    QFETCH(int, recordId);
    QFETCH(char, condition);
    QFETCH(int, icon);
    qwAlarmStatus row;
    row.setAlarmNumber(2);
    row.setCondition(before);
    const xData_NmeaFtm_ALR r = record(recordId, condition);
    row.updateStatus(recordId ? &r : nullptr);
    QCOMPARE(shown(row), iconImage(QStyle::StandardPixmap(icon)));
}

// The page may hand over the store's own record of the alarm id.
void tst_qwAlarmStatus::recordOfTheStore()
{
    xLinkEnd::forgetUnit();
    // Id 007 must be found as 7. The condition is the A after it; reading the following V instead
    // would show the clear icon.
    xData_NmeaCommon::updateByNmea0183(
        tstSentence::fieldsOf("$AIALR,120000.00,007,A,V,Direct synchronisation", xNmeaFmt::DT_Common));
    qwAlarmStatus row;
    row.setAlarmNumber(7);
    row.setCondition('x');
    {
        // The record is the store's: read under its lock.
        xData_NmeaCommon::Lock lock;
        // The lock is released before the comparison, which reads only the row's label.
        row.updateStatus(xData_NmeaCommon::getALRData(7));
    }
    QCOMPARE(shown(row), iconImage(QStyle::SP_DialogCancelButton));
}

void tst_qwAlarmStatus::retranslation()
{
    qwAlarmStatus known;
    known.setDescription(QStringLiteral("Tx status"));
    qwAlarmStatus unknown;
    unknown.setDescription(QStringLiteral("Not in the catalogue"));

    QTranslator chinese;
    // Fails here if the catalogue cannot be loaded, rather than later as a wrong text.
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("monitor_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    QCOMPARE(known.descriptionLabel()->text(), QStringLiteral("Tx status")); // until the language changes
    known.updateText();
    unknown.updateText();
    QCOMPARE(known.descriptionLabel()->text(), QStringLiteral("發射狀態"));
    // A text without a translation is shown as it was given.
    QCOMPARE(unknown.descriptionLabel()->text(), QStringLiteral("Not in the catalogue"));

    QCoreApplication::removeTranslator(&chinese);
    // Getting the English back shows that the row looks up its original description each time, not
    // the Chinese text it last displayed.
    known.updateText();
    QCOMPARE(known.descriptionLabel()->text(), QStringLiteral("Tx status"));
}

// Widgets and pixmaps need the full application object.
QTEST_MAIN(tst_qwAlarmStatus)
#include "tst_qwAlarmStatus.moc"
