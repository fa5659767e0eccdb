#include "../../app/tWindowKit.h"

#include "tstAisLines.h"

#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "tools/logs/qwKVQ108.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

using namespace tstAisLines;

namespace {

using C = xZarnAppConfig;
using Page = qwKVQ108;

constexpr int Lat = 15600000; // 26 degrees N
constexpr int Lon = 73200000; // 122 degrees E

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList column(const QStandardItemModel* model, int col)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->item(row, col)->text();
    return out;
}

// The row of a table whose first column shows the text.
QModelIndex rowOf(const QStandardItemModel* model, const QString& text, int col = 0)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->item(row, 0)->text() == text)
            return model->index(row, col);
    return QModelIndex();
}

// Clicks a file entry and waits until its read on the worker is through.
bool openEntry(Page& page, const QString& name)
{
    emit page.fileTable()->clicked(rowOf(page.fileModel(), name));
    return QTest::qWaitFor([&] { return !page.isReading(); });
}

// "26°00.0000' N": degrees, minutes, ten-thousandths, hemisphere.
QString posText(int v, char positive, char negative)
{
    const int a = std::abs(v);
    return QString::fromUtf8("%1°%2.%3' %4")
        .arg(a / 600000)
        .arg(a % 600000 / 10000, 2, 10, QLatin1Char('0'))
        .arg(a % 10000, 4, 10, QLatin1Char('0'))
        .arg(QLatin1Char(v < 0 ? negative : positive));
}

// The engineering window's KVQ 108 tool linked to the simulated device, with
// the real receiver log copied into `dir` opened and its station with the
// most lines (six or more) shown.
struct tLongestStation
{
    tStubPages stubs;
    xModalAnswers modal;
    xSimDevice device{xSimDevice::K765}; // outlives the window, which ends the link first
    tStubTools tools{xToolRegistry::Tool_KVQ108}; // the other tools are not looked at
    std::unique_ptr<MainWindow> window;
    Page* page = nullptr;
    int lines = 0;

    bool open(xSimDevice::Link link, const QString& dir, xMsgBoxSeam* seam)
    {
        if (!QFile::copy(ZARN_TEST_DATA_DIR "/nmea/classb-msg18-24-27.log", dir + QStringLiteral("/receiver.log")))
            return false;
        window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, seam);
        window->agent()->setIntervals(xWholeRoad::FastIntervals);
        page = tPanelTool<Page>(*window, "KVQ 108");
        if (!page)
            return false;
        window->show();
        if (!tOpenLink(*window, device, link) || !QTest::qWaitFor([] { return C::isSessionConnected(); }, 15000))
            return false;
        modal.m_Paths << dir;
        page->browseButton()->click();
        if (!openEntry(*page, "receiver.log"))
            return false;
        const auto show = [this](int row) {
            emit page->stationTable()->clicked(page->stationModel()->index(row, 0));
            return QTest::qWaitFor([this] { return page->sendLogButton()->isEnabled(); });
        };
        int longest = 0;
        for (int r = 0; r < page->stationModel()->rowCount(); ++r) {
            if (!show(r))
                return false;
            if (page->linesView()->document()->blockCount() > lines) {
                lines = page->linesView()->document()->blockCount();
                longest = r;
            }
        }
        return lines >= 6 && show(longest);
    }
};

} // namespace

class tst_qwKVQ108 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void browseAndListStations();
    void badFolderAndEntries();
    void saveLog();
    void readsOffTheGuiThread();
    void manyLinesFillInSlices();
    void realLogStations();
    void composerRows();
    void converters_data();
    void converters();
    void unfitRowHoldsSend_data();
    void unfitRowHoldsSend();
    void converterTextHoldsSend_data();
    void converterTextHoldsSend();
    void mmsiKeepsEveryKey_data();
    void mmsiKeepsEveryKey();
    void sendThroughThePanel_data();
    void sendThroughThePanel();
    void sendLogEndsWithTheLink_data();
    void sendLogEndsWithTheLink();
    void sendLogEndWarnsAfterALoss_data();
    void sendLogEndWarnsAfterALoss();
    void sendLogShowsHowFarAndStops_data();
    void sendLogShowsHowFarAndStops();

private:
    QTemporaryDir m_Work;
    QScopedPointer<QTemporaryDir> m_Dir;
    QString m_LogA;
    tSeam m_Seam;
};

void tst_qwKVQ108::initTestCase()
{
    QVERIFY(m_Work.isValid());
    QVERIFY(QDir::setCurrent(m_Work.path())); // the agent keeps settings.json here
    MainWindow::setSelectionPauseMs(0);
}

// A log folder: a subfolder, a hidden file and two logs. In a.log station
// 1234567 is seen first in its message 24, then an 18 gives its position,
// then an 18 without position; an MMSI 0 is left out.
void tst_qwKVQ108::init()
{
    m_Dir.reset(new QTemporaryDir);
    QVERIFY(m_Dir->isValid());
    const QDir dir(m_Dir->path());
    QVERIFY(dir.mkdir("sub"));
    QVERIFY(write(dir.filePath(".hidden"), vdm(msg18(999, Lat, Lon)).toLatin1()));
    m_LogA = QStringList{vdm(msg24A(1234567, "ALPHA"), 2), vdm(msg18(1234567, Lat, Lon)),
                         vdm(msg18(0, Lat, Lon)), vdm(msg18(1234567, 54600000, 108600000)),
                         vdm(msg1(55)), vdm(msg24B(1234567, 37)), vdm(msg24B(7654321, 30), 0, "B")}
                 .join("\r\n");
    QVERIFY(write(dir.filePath("a.log"), m_LogA.toLatin1()));
    QVERIFY(write(dir.filePath("b.log"), (vdm(msg18(222222222, -Lat, -Lon)) + "\n").toLatin1()));
}

// Browse gives the folder; its entries are listed; a file's stations appear
// with their last valid position; a station's lines and filter-file name
// follow a click on any of its cells; the second file replaces the stations.
void tst_qwKVQ108::browseAndListStations()
{
    for (const char* icon : {":/browse.png", ":/arrow_enter.png", ":/default.png"})
        QVERIFY2(QFile::exists(icon), icon);
    xModalAnswers modal;
    Page page;
    modal.m_Paths << m_Dir->path();
    page.browseButton()->click();
    QCOMPARE(modal.m_Requests.size(), 1);
    QCOMPARE(int(modal.m_Requests[0].kind), int(xqFileDialog::Folder));
    QCOMPARE(modal.m_Requests[0].caption, QString("Open Directory"));
    QCOMPARE(QDir::fromNativeSeparators(modal.m_Requests[0].path), QString("./"));
    QCOMPARE(page.folderField()->text(), m_Dir->path());
    QCOMPARE(page.outputField()->text(), QDir::toNativeSeparators(m_Dir->path() + "/Filter.txt"));
    QStringList names = column(page.fileModel(), 0);
    names.sort();
    QCOMPARE(names, (QStringList{"a.log", "b.log", "sub"}));

    QVERIFY(openEntry(page, "a.log"));
    QCOMPARE(column(page.stationModel(), Page::ColMmsi), (QStringList{"1234567", "7654321"}));
    QCOMPARE(column(page.stationModel(), Page::ColLatitude), (QStringList{posText(Lat, 'N', 'S'), QString()}));
    QCOMPARE(column(page.stationModel(), Page::ColLongitude), (QStringList{posText(Lon, 'E', 'W'), QString()}));

    emit page.stationTable()->clicked(rowOf(page.stationModel(), "1234567", Page::ColLatitude));
    const QStringList lines = m_LogA.split("\r\n");
    QCOMPARE(page.linesView()->toPlainText(), (QStringList{lines[0], lines[1], lines[3], lines[5]}.join('\n')));
    QCOMPARE(page.outputField()->text(), QDir::toNativeSeparators(m_Dir->path() + "/1234567_Filter.txt"));

    QVERIFY(openEntry(page, "b.log"));
    QCOMPARE(page.linesView()->toPlainText(), QString());
    QCOMPARE(column(page.stationModel(), Page::ColMmsi), QStringList{"222222222"});
    QCOMPARE(column(page.stationModel(), Page::ColLatitude), QStringList{posText(-Lat, 'N', 'S')});

    // A cancelled chooser leaves the folder as it was.
    page.browseButton()->click();
    QCOMPARE(page.folderPath(), QString());
    QCOMPARE(page.folderField()->text(), m_Dir->path());
    QCOMPARE(page.stationModel()->rowCount(), 1);
}

// A clicked folder and a vanished entry leave the stations; a missing
// folder empties both tables; each says so in its diagnostic line.
void tst_qwKVQ108::badFolderAndEntries()
{
    Page page;
    page.folderField()->setText(m_Dir->path());
    QVERIFY(openEntry(page, "a.log"));
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "1234567"));

    const QString sub = QDir::toNativeSeparators(m_Dir->path() + "/sub");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file open error. " + sub));
    QVERIFY(openEntry(page, "sub"));
    QCOMPARE(page.statusLabel()->text(), QString("Cannot read sub"));
    QCOMPARE(page.linesView()->toPlainText(), QString());
    QCOMPARE(column(page.stationModel(), Page::ColMmsi), (QStringList{"1234567", "7654321"}));

    QVERIFY(QFile::remove(m_Dir->filePath("b.log")));
    QTest::ignoreMessage(QtDebugMsg, "file does not exits.");
    QVERIFY(openEntry(page, "b.log"));
    QCOMPARE(column(page.stationModel(), Page::ColMmsi), (QStringList{"1234567", "7654321"}));

    const QString gone = m_Dir->filePath("gone");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("folder does not exits. " + gone));
    page.folderField()->setText(gone);
    QCOMPARE(page.fileModel()->rowCount(), 0);
    QCOMPARE(page.stationModel()->rowCount(), 0);
    QCOMPARE(page.outputField()->text(), QDir::toNativeSeparators(gone + "/Filter.txt"));
}

// Save Log writes the view as edited, CR LF between lines, replacing a file
// there; it never writes over the log being read. Every outcome shows under
// the buttons; after a folder change the output names a file of the folder,
// so the first Save writes one.
void tst_qwKVQ108::saveLog()
{
    Page page;
    page.folderField()->setText(m_Dir->path());
    const QString first = page.outputField()->text();
    page.linesView()->setPlainText("typed\nby hand");
    page.saveLogButton()->click();
    QCOMPARE(read(first), QByteArray("typed\r\nby hand"));
    QCOMPARE(page.statusLabel()->text(), "Saved to " + first);

    QVERIFY(openEntry(page, "a.log"));
    QCOMPARE(page.statusLabel()->text(), QString("a.log: 2 station(s)"));
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "7654321", Page::ColLongitude));
    const QString out = page.outputField()->text();
    QCOMPARE(out, QDir::toNativeSeparators(m_Dir->path() + "/7654321_Filter.txt"));
    QVERIFY(write(out, "an older filter file, longer than the new one"));
    page.linesView()->appendPlainText("edited");
    page.saveLogButton()->click();
    QCOMPARE(read(out), (m_LogA.split("\r\n").last() + "\r\nedited").toLatin1());
    QCOMPARE(page.statusLabel()->text(), "Saved to " + out);

    const QString source = QDir::toNativeSeparators(m_Dir->path() + "/a.log");
    page.outputField()->setText(source);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file save refused, it is the log being read. " + source));
    page.saveLogButton()->click();
    QCOMPARE(read(m_Dir->filePath("a.log")), m_LogA.toLatin1());
    QCOMPARE(page.statusLabel()->text(), "Not saved: " + source + " is the log being read");

    const QString folder = QDir::toNativeSeparators(m_Dir->path());
    page.outputField()->setText(m_Dir->path());
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file open error. " + m_Dir->path()));
    page.saveLogButton()->click();
    QCOMPARE(page.statusLabel()->text(), "Not saved: " + folder + " is a folder, not a file");

    page.outputField()->clear();
    QTest::ignoreMessage(QtDebugMsg, "file open error. ");
    page.saveLogButton()->click();
    QCOMPARE(page.statusLabel()->text(), QString("Not saved: no output file named"));

    // A station's lines are saved as the log holds them: bytes that are no
    // UTF-8 (a Latin-1 letter in the text before the sentence), runs of
    // blanks, tabs, blanks at the ends. A CR alone ends a line, as in every
    // log reader: "a" is a line of its own, no part of the station's.
    const QByteArray latin1Line = "Bod\xF8 harbour  \t" + vdm(msg18(3456789, Lat, Lon)).toLatin1() + " \t";
    const QByteArray crLine = "b  " + vdm(msg24A(3456789, "ALPHA"), 2).toLatin1();
    QVERIFY(write(m_Dir->filePath("c.log"), latin1Line + "\r\na\r" + crLine + "\r\n"));
    page.folderField()->clear(); // the folder listed again, with the new log
    page.folderField()->setText(m_Dir->path());
    QVERIFY(openEntry(page, "c.log"));
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "3456789", Page::ColMmsi));
    const QString filtered = page.outputField()->text();
    page.saveLogButton()->click();
    QCOMPARE(page.statusLabel()->text(), "Saved to " + filtered);
    QCOMPARE(read(filtered), latin1Line + "\r\n" + crLine);
    QCOMPARE(page.linesView()->document()->blockCount(), 2); // one line each in the view
}

// A log is read on the worker: the click returns at once with the busy
// cursor showing and the old stations in place; the stations follow, the
// cursor goes. A later click abandons the running read, and so does closing
// the page.
void tst_qwKVQ108::readsOffTheGuiThread()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        Page page;
        page.folderField()->setText(m_Dir->path());
        QVERIFY(openEntry(page, "b.log"));
        QCOMPARE(column(page.stationModel(), Page::ColMmsi), QStringList{"222222222"});

        emit page.fileTable()->clicked(rowOf(page.fileModel(), "a.log"));
        QVERIFY(page.isReading());
        QCOMPARE(page.statusLabel()->text(), QString("Reading a.log ..."));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(column(page.stationModel(), Page::ColMmsi), QStringList{"222222222"});
        QTRY_VERIFY(!page.isReading());
        QCOMPARE(column(page.stationModel(), Page::ColMmsi), (QStringList{"1234567", "7654321"}));
        QVERIFY(!QGuiApplication::overrideCursor());

        emit page.fileTable()->clicked(rowOf(page.fileModel(), "a.log"));
        emit page.fileTable()->clicked(rowOf(page.fileModel(), "b.log"));
        QTRY_VERIFY(!page.isReading());
        QCOMPARE(column(page.stationModel(), Page::ColMmsi), QStringList{"222222222"});
        QCOMPARE(page.statusLabel()->text(), QString("b.log: 1 station(s)"));
        QVERIFY(!QGuiApplication::overrideCursor());

        emit page.fileTable()->clicked(rowOf(page.fileModel(), "a.log"));
        QVERIFY(page.isReading());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A station with more lines than a slice fills the view over several turns of
// the event loop; Send Log and Save Log wait for the whole text.
void tst_qwKVQ108::manyLinesFillInSlices()
{
    Page page;
    page.setLinesPerSlice(2);
    page.folderField()->setText(m_Dir->path());
    QVERIFY(openEntry(page, "a.log"));
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "1234567"));
    QVERIFY(page.isFillingLines());
    QVERIFY(!page.saveLogButton()->isEnabled());
    QVERIFY(!page.sendLogButton()->isEnabled());
    QVERIFY(page.linesView()->document()->blockCount() < 4);
    QTRY_VERIFY(!page.isFillingLines());
    const QStringList lines = m_LogA.split("\r\n");
    QCOMPARE(page.linesView()->toPlainText(), (QStringList{lines[0], lines[1], lines[3], lines[5]}.join('\n')));
    QVERIFY(page.saveLogButton()->isEnabled());
    QVERIFY(page.sendLogButton()->isEnabled());

    // Another station in the middle of a fill replaces it.
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "1234567"));
    emit page.stationTable()->clicked(rowOf(page.stationModel(), "7654321"));
    QVERIFY(!page.isFillingLines());
    QCOMPARE(page.linesView()->toPlainText(), lines.last());
    QVERIFY(page.saveLogButton()->isEnabled());
}

// The real receiver log: the station table in order of first appearance,
// each station's line count and position as read independently.
void tst_qwKVQ108::realLogStations()
{
    QFile expected(QFINDTESTDATA("expected/classb-msg18-24-27.stations"));
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList want;
    for (const QByteArray& line : expected.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() != 4)
            continue;
        want << QString("%1 %2 %3 %4")
                    .arg(QString(f[0]), QString(f[1]),
                         f[2] == "-" ? QString() : posText(f[2].toInt(), 'N', 'S'),
                         f[3] == "-" ? QString() : posText(f[3].toInt(), 'E', 'W'));
    }
    QVERIFY(!want.isEmpty());
    QVERIFY(QFile::copy(ZARN_TEST_DATA_DIR "/nmea/classb-msg18-24-27.log", m_Dir->filePath("receiver.log")));

    Page page;
    page.folderField()->setText(m_Dir->path());
    QVERIFY(openEntry(page, "receiver.log"));
    QStringList have;
    for (int row = 0; row < page.stationModel()->rowCount(); ++row) {
        emit page.stationTable()->clicked(page.stationModel()->index(row, 0));
        have << QString("%1 %2 %3 %4")
                    .arg(page.stationModel()->item(row, 0)->text())
                    .arg(page.linesView()->document()->blockCount())
                    .arg(page.stationModel()->item(row, 1)->text(), page.stationModel()->item(row, 2)->text());
    }
    QCOMPARE(have, want);
}

// Rows of the composer: message 18 from the start, all three on an MMSI
// digit, the 24 rows on a name or type change; the known sentences.
void tst_qwKVQ108::composerRows()
{
    Page page(nullptr, [] { return 0u; });
    QCOMPARE(page.positionEditor()->latitude(), Lat);
    QCOMPARE(page.positionEditor()->longitude(), Lon);
    QCOMPARE(page.mmsiField()->text(), QString("000000000"));
    QCOMPARE(page.typeField()->value(), 37);
    xClassBMsgComposer same([] { return 0u; });
    QCOMPARE(page.sentenceField(Page::Row18)->text(), same.buildMsg18("000000000", Lat, Lon).m_Sentence);
    QCOMPARE(page.payloadField(Page::Row18)->text().size(), 28);
    QCOMPARE(page.sentenceField(Page::Row24A)->text(), QString());
    QCOMPARE(page.sentenceField(Page::Row24B)->text(), QString());

    page.mmsiField()->setText("123456789");
    QCOMPARE(page.sentenceField(Page::Row18)->text(), same.buildMsg18("123456789", Lat, Lon).m_Sentence);
    page.nameField()->setText("TEST");
    QCOMPARE(page.sentenceField(Page::Row24A)->text(), QString("!AIVDM,1,1,0,A,H1mg=5A@E=@0000000000000000,2*56"));
    QCOMPARE(page.payloadField(Page::Row24A)->text(), QString("H1mg=5A@E=@0000000000000000"));
    QCOMPARE(page.sentenceField(Page::Row24B)->text(), QString("!AIVDM,1,1,0,A,H1mg=5DUJB>00000000000000004,0*7E"));
    page.typeField()->setValue(255);
    QVERIFY(page.sentenceField(Page::Row24B)->text() != QString("!AIVDM,1,1,0,A,H1mg=5DUJB>00000000000000004,0*7E"));
    QCOMPARE(page.sentenceField(Page::Row24B)->text(), same.buildMsg24B("123456789", 255).m_Sentence);

    // The position editor rebuilds message 18 with what it shows.
    page.positionEditor()->setLatitude(-Lat);
    QCOMPARE(page.sentenceField(Page::Row18)->text(), same.buildMsg18("123456789", -Lat, Lon).m_Sentence);
}

void tst_qwKVQ108::converters_data()
{
    QTest::addColumn<QString>("field"); // latDeg, lonDeg, latDms, lonDms
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lat");
    QTest::addColumn<int>("lon");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("refusedBeyond"); // the degrees its field's refusal names; 0: taken

    QTest::newRow("degrees-12.5") << "latDeg" << QStringList{"12.5"} << 7500000 << Lon << "en_US" << 0;
    QTest::newRow("degrees-south") << "latDeg" << QStringList{"-33.75"} << -20250000 << Lon << "en_US" << 0;
    QTest::newRow("degrees-exponent") << "latDeg" << QStringList{"1e1"} << 6000000 << Lon << "en_US" << 0;
    QTest::newRow("degrees-95-ignored") << "latDeg" << QStringList{"95"} << Lat << Lon << "en_US"
                                       << 90;
    QTest::newRow("degrees-not-a-number") << "latDeg" << QStringList{"12,5"} << Lat << Lon << "en_US"
                                         << 90;
    // The locale's decimal mark, as the user types it.
    QTest::newRow("degrees-comma-locale") << "latDeg" << QStringList{"12,5"} << 7500000 << Lon << "de_DE" << 0;
    QTest::newRow("degrees-point-in-comma-locale")
        << "latDeg" << QStringList{"12.5"} << 7500000 << Lon << "de_DE" << 0;
    QTest::newRow("degrees-comma-locale-beyond")
        << "latDeg" << QStringList{"90,5"} << Lat << Lon << "de_DE" << 90;
    QTest::newRow("dms-seconds-comma-locale")
        << "latDms" << QStringList{"26", "0", "59,99"} << 15609998 << Lon << "de_DE" << 0;
    QTest::newRow("longitude-west") << "lonDeg" << QStringList{"-122.5"} << Lat << -73500000 << "en_US" << 0;
    QTest::newRow("dms-minutes-75-ignored") << "latDms" << QStringList{"26", "75", ""} << Lat << Lon << "en_US" << 0;
    QTest::newRow("dms-minus-26-30-is-south")
        << "latDms" << QStringList{"-26", "30", ""} << -15900000 << Lon << "en_US" << 0;
    QTest::newRow("dms-seconds") << "latDms" << QStringList{"26", "0", "59.99"} << 15609998 << Lon << "en_US" << 0;
    QTest::newRow("dms-longitude") << "lonDms" << QStringList{"121", "30", "30"} << Lat << 72905000 << "en_US" << 0;
}

// The converter fields set the position editor, which rebuilds message 18.
void tst_qwKVQ108::converters()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    QFETCH(int, lat);
    QFETCH(int, lon);
    QFETCH(QString, locale);
    QFETCH(int, refusedBeyond);
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    Page page(nullptr, [] { return 0u; });
    if (field == "latDeg")
        page.latitudeDegrees()->setText(texts[0]);
    else if (field == "lonDeg")
        page.longitudeDegrees()->setText(texts[0]);
    else
        for (int i = 0; i < 3; ++i)
            (field == "latDms" ? page.latitudeDms(i) : page.longitudeDms(i))->setText(texts[i]);
    QCOMPARE(Page::getLatitude(page.positionEditor()), lat);
    QCOMPARE(Page::getLongitude(page.positionEditor()), lon);
    xClassBMsgComposer same([] { return 0u; });
    QCOMPARE(page.sentenceField(Page::Row18)->text(), same.buildMsg18("000000000", lat, lon).m_Sentence);
    if (field.endsWith("Deg")) {
        const xqLineEdit* typed = field == "latDeg" ? page.latitudeDegrees() : page.longitudeDegrees();
        QCOMPARE(typed->refusal(), refusedBeyond ? Page::degreeRefusal(refusedBeyond) : QString());
        QCOMPARE(typed->isError(), refusedBeyond != 0);
    }
    if (field == "lonDeg") {
        // Either degree field applies both.
        page.positionEditor()->setLongitude(0);
        page.latitudeDegrees()->setText("10");
        QCOMPARE(page.positionEditor()->latitude(), 6000000);
        QCOMPARE(page.positionEditor()->longitude(), lon);
    }
}

void tst_qwKVQ108::unfitRowHoldsSend_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("latitude"); // 1/10000 minute
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QString>("reason"); // a part of it; empty: the row goes
    QTest::newRow("24A-capitals") << int(Page::Row24A) << "SEA STAR" << Lat << Lon << QString();
    QTest::newRow("24A-lower-case") << int(Page::Row24A) << "sea star" << Lat << Lon << "\"s\" has no six-bit code";
    QTest::newRow("24A-21-characters") << int(Page::Row24A) << QString(21, 'A') << Lat << Lon
                                       << "at most 20 characters";
    QTest::newRow("18-not-available") << int(Page::Row18) << QString() << 54600000 << 108600000 << QString();
    QTest::newRow("18-latitude-91-30") << int(Page::Row18) << QString() << 54900000 << Lon
                                       << QString::fromUtf8("Latitude 91°30.0000' N is no position");
    QTest::newRow("18-longitude-180-30") << int(Page::Row18) << QString() << Lat << 108300000
                                         << QString::fromUtf8("Longitude 180°30.0000' E is no position");
}

// A row whose values cannot go as shown has no sentence; while it is ticked
// Send is held with the reason as its tool tip and a click sends nothing.
// The name field shows its error with the reason too.
void tst_qwKVQ108::unfitRowHoldsSend()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QString, reason);
    Page page(nullptr, [] { return 0u; });
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.mmsiField()->setText("123456789");
    page.nameField()->setText(name);
    page.positionEditor()->setLatLon(latitude, longitude);
    page.rowBox(Page::Row(row))->setChecked(true);
    QCOMPARE(page.sentenceField(Page::Row(row))->text().isEmpty(), !reason.isEmpty());
    QCOMPARE(page.sendButton()->isEnabled(), reason.isEmpty());
    QVERIFY2(reason.isEmpty() ? page.sendButton()->toolTip().isEmpty() : page.sendButton()->toolTip().contains(reason),
             qPrintable(page.sendButton()->toolTip()));
    if (row == Page::Row24A)
        QCOMPARE(page.nameField()->isError(), !reason.isEmpty());
    page.sendButton()->click();
    QCOMPARE(up.size(), reason.isEmpty() ? 1 : 0);
    // Unticked, the row holds nothing back.
    page.rowBox(Page::Row(row))->setChecked(false);
    page.rowBox(Page::Row24B)->setChecked(true);
    QVERIFY2(page.sendButton()->isEnabled(), qPrintable(page.sendButton()->toolTip()));
}

void tst_qwKVQ108::converterTextHoldsSend_data()
{
    QTest::addColumn<QString>("field"); // latDeg, lonDeg, latDms, lonDms
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("reason"); // empty: the row goes
    const QString dms = Page::dmsRefusal();
    QTest::newRow("dms-minutes-letters") << "latDms" << QStringList{"26", "3O", ""} << int(Page::Row18) << dms;
    QTest::newRow("dms-degrees-decimal") << "lonDms" << QStringList{"121.5", "", ""} << int(Page::Row18) << dms;
    QTest::newRow("dms-seconds-separator") << "latDms" << QStringList{"26", "0", "5*9"} << int(Page::Row18) << dms;
    QTest::newRow("dms-numbers-go") << "latDms" << QStringList{"26", "30", ""} << int(Page::Row18) << QString();
    QTest::newRow("dms-minutes-60") << "latDms" << QStringList{"26", "60", ""} << int(Page::Row18) << dms;
    QTest::newRow("dms-minus-on-minutes") << "lonDms" << QStringList{"-121", "-30", ""} << int(Page::Row18) << dms;
    QTest::newRow("degrees-separator") << "latDeg" << QStringList{"12*5"} << int(Page::Row18) << Page::degreeRefusal(90);
    QTest::newRow("degrees-beyond") << "lonDeg" << QStringList{"181"} << int(Page::Row18) << Page::degreeRefusal(180);
    // Message 24 carries no position: what the converter holds keeps nothing back.
    QTest::newRow("dms-letters-24b") << "latDms" << QStringList{"x", "", ""} << int(Page::Row24B) << QString();
}

// A converter field on text it does not take leaves the position as it was:
// the field is marked with the reason, and with message 18 ticked Send is
// held with it rather than send a position the user did not type.
void tst_qwKVQ108::converterTextHoldsSend()
{
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(QString, reason);
    Page page(nullptr, [] { return 0u; });
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.mmsiField()->setText("123456789");
    page.rowBox(Page::Row(row))->setChecked(true);
    QList<xqLineEdit*> typed;
    if (field == "latDeg")
        typed << page.latitudeDegrees();
    else if (field == "lonDeg")
        typed << page.longitudeDegrees();
    else
        for (int i = 0; i < 3; ++i)
            typed << (field == "latDms" ? page.latitudeDms(i) : page.longitudeDms(i));
    for (int i = 0; i < typed.size(); ++i)
        typed[i]->setText(texts[i]);
    const bool refused = row == Page::Row18 && !reason.isEmpty();
    QCOMPARE(page.sendButton()->isEnabled(), !refused);
    QCOMPARE(page.sendButton()->toolTip(), refused ? reason : QString());
    // The fields say why whichever row is ticked.
    const bool marked = QString(QTest::currentDataTag()).contains("letters") || !reason.isEmpty();
    for (xqLineEdit* f : typed) {
        QCOMPARE(f->isError(), marked);
        // A degree field refuses by its own rule; the three DMS fields are read together.
        if (typed.size() == 1)
            QCOMPARE(f->refusal(), marked ? reason : QString());
        else
            QCOMPARE(f->toolTip().isEmpty(), !marked);
    }
    // And in sight under the converter, not only in the tool tips.
    const QString notice = marked ? (reason.isEmpty() ? Page::dmsRefusal() : reason) : QString();
    QCOMPARE(page.converterNotice()->text(), notice);
    QCOMPARE(page.converterNotice()->isVisibleTo(&page), marked);
    page.sendButton()->click();
    QCOMPARE(up.size(), refused ? 0 : 1);
}

// The source MMSI keeps every key typed or pasted; what is no MMSI is the
// field's own refusal (the MMSI form's, and no station's 000000000): it marks
// the field, the reason stands under Send (a tool tip alone is not seen), and
// Send sends nothing while a message is ticked.
void tst_qwKVQ108::mmsiKeepsEveryKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("reason"); // a part of it; empty: the rows go
    QTest::newRow("nine-digits") << "123456789" << false << QString();
    QTest::newRow("letter") << "12345678x" << false << "character 9 (\"x\") is not taken";
    QTest::newRow("tenth-digit") << "1234567890" << false << "10 characters, at most 9 are taken";
    QTest::newRow("short") << "1234" << false << "4 digits, an MMSI has 9";
    QTest::newRow("pasted-blank") << "123 456789" << true << "character 4 (U+0020) is not taken";
    QTest::newRow("zeros") << "000000000" << false << "\"000000000\" is not a whole number from 1";
    QTest::newRow("zeros-pasted") << "000000000" << true << "\"000000000\" is not a whole number from 1";
}

void tst_qwKVQ108::mmsiKeepsEveryKey()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, reason);
    Page page(nullptr, [] { return 0u; });
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.nameField()->setText("TEST");
    xqLineEdit* mmsi = page.mmsiField();
    mmsi->clear();
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(mmsi, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(mmsi, typed);
    }
    QCOMPARE(mmsi->text(), typed);
    QCOMPARE(mmsi->isError(), !reason.isEmpty());
    QVERIFY2(mmsi->refusal().contains(reason), qPrintable(mmsi->refusal()));
    QCOMPARE(mmsi->refusal().isEmpty(), reason.isEmpty());
    const auto* note = page.findChild<QLabel*>(QStringLiteral("sendNote"));
    QVERIFY(note);
    // Said as typed, before any message is ticked.
    QCOMPARE(note->isVisibleTo(&page), !reason.isEmpty());
    page.rowBox(Page::Row24A)->setChecked(true);
    QCOMPARE(page.sendButton()->isEnabled(), reason.isEmpty());
    QCOMPARE(note->isVisibleTo(&page), !reason.isEmpty());
    if (!reason.isEmpty())
        QVERIFY2(note->text().contains(QStringLiteral("Source MMSI: ") + mmsi->refusal()), qPrintable(note->text()));
    page.sendButton()->click();
    QCOMPARE(up.size(), reason.isEmpty() ? 1 : 0);
}

void tst_qwKVQ108::sendThroughThePanel_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The running program's tool against the simulated device: a station's
// lines of a real log go out one every 50 ms; "Send" sends the ticked rows.
void tst_qwKVQ108::sendThroughThePanel()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(QFile::copy(ZARN_TEST_DATA_DIR "/nmea/classb-msg18-24-27.log", m_Dir->filePath("receiver.log")));
    tStubPages stubs;
    xModalAnswers modal;
    xSimDevice device(xSimDevice::K765); // outlives the window, which ends the link first
    tStubTools tools{xToolRegistry::Tool_KVQ108}; // the other tools are not looked at
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    Page* page = tPanelTool<Page>(*window, "KVQ 108");
    QVERIFY(page);
    window->show();
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    modal.m_Paths << m_Dir->path();
    page->browseButton()->click();
    QVERIFY(openEntry(*page, "receiver.log"));
    // A station with a handful of lines.
    int row = 0;
    while (row < page->stationModel()->rowCount()) {
        emit page->stationTable()->clicked(page->stationModel()->index(row, 0));
        const int n = page->linesView()->document()->blockCount();
        if (n >= 3 && n <= 6)
            break;
        ++row;
    }
    QVERIFY(row < page->stationModel()->rowCount());
    const QStringList lines = page->linesView()->toPlainText().split('\n');

    device.clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->sendLogButton()->click();
    QStringList got;
    QVector<qint64> at;
    const auto take = [&] {
        got.clear();
        at.clear();
        for (int k = 0; k < device.received().size(); ++k)
            if (device.received()[k].startsWith('!')) {
                got << QString::fromLatin1(device.received()[k].trimmed());
                at << device.receivedTimes()[k];
            }
        return got.size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(take(), lines.size(), 15000);
    QCOMPARE(got, lines);
    for (int k = 0; k < at.size(); ++k)
        QVERIFY2(at[k] - clicked >= qint64(k + 1) * Page::SendLogIntervalMs - 5,
                 qPrintable(QString("line %1 after %2 ms").arg(k).arg(at[k] - clicked)));

    // The composer's ticked rows, at once and in row order.
    QTRY_VERIFY(!page->isSendingCommands());
    device.clearReceived();
    page->mmsiField()->setText("123456789");
    page->nameField()->setText("TEST");
    page->rowBox(Page::Row24A)->setChecked(true);
    page->rowBox(Page::Row24B)->setChecked(true);
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("!").size(), 2, 15000);
    QCOMPARE(device.receivedStartingWith("!"), (QByteArrayList{"!AIVDM,1,1,0,A,H1mg=5A@E=@0000000000000000,2*56\r\n",
                                                "!AIVDM,1,1,0,A,H1mg=5DUJB>00000000000000004,0*7E\r\n"}));
    device.clearReceived();
    page->rowBox(Page::Row24A)->setChecked(false);
    page->rowBox(Page::Row24B)->setChecked(false);
    page->rowBox(Page::Row18)->setChecked(true);
    page->sentenceField(Page::Row18)->setText("!AIVDM,1,1,0,A,edited,0"); // sent as edited, with a checksum
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("!").size(), 1, 15000);
    QCOMPARE(device.receivedStartingWith("!"), QByteArrayList{tstSentence::withChecksum("!AIVDM,1,1,0,A,edited,0")});

    // A ticked row that cannot go as shown holds Send with the reason; the
    // device gets nothing of it (the ordered road would bring it first).
    device.clearReceived();
    page->rowBox(Page::Row18)->setChecked(false);
    page->nameField()->setText("sea star");
    page->rowBox(Page::Row24A)->setChecked(true);
    QVERIFY(!page->sendButton()->isEnabled());
    QVERIFY2(page->sendButton()->toolTip().contains("\"s\" has no six-bit code"),
             qPrintable(page->sendButton()->toolTip()));
    page->sendButton()->click();
    page->nameField()->setText("SEA STAR");
    QVERIFY(page->sendButton()->isEnabled());
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("!").size(), 1, 15000);
    QCOMPARE(device.receivedStartingWith("!"),
             QByteArrayList{(tstAisLines::vdm(tstAisLines::msg24A(123456789, "SEA STAR"), 2, "A", 1, 1, "0")
                             + QStringLiteral("\r\n"))
                                .toLatin1()});
    window.reset();
}

void tst_qwKVQ108::sendLogEndsWithTheLink_data()
{
    sendThroughThePanel_data();
}

// Send Log of a long station, and the device goes away after a few lines:
// every line of the send gets one outcome; the device got the first lines, in
// order; the lines after the first one not written were not sent (each said
// so), and the status line says where it failed without claiming the lines
// before it all reached the device. "Written" says the link took a line and
// had the time to carry it, not that the device read it: a pty or a socket
// may still hold the last lines written before the loss was known when the
// device goes. The tool is ready for the next send, and after a new
// connection none of the stopped send's lines follows.
void tst_qwKVQ108::sendLogEndsWithTheLink()
{
    QFETCH(xSimDevice::Link, link);
    tLongestStation rig;
    QVERIFY(rig.open(link, m_Dir->path(), &m_Seam));
    const int most = rig.lines;
    xSimDevice& device = rig.device;
    auto& window = rig.window;
    Page* page = rig.page;
    QByteArrayList lines;
    for (const QString& line : page->linesView()->toPlainText().split('\n'))
        lines << line.toLatin1() + "\r\n";

    tBusLog bus(*window);
    const auto replayed = [&] { return device.receivedStartingWith("!"); };
    device.clearReceived();
    page->sendLogButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(replayed().size() >= 2, 15000);
    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSendingCommands(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);

    // The send's outcomes by line (1 = the first).
    QMap<int, xTxOutcome> outcomes;
    const auto answered = [&] {
        outcomes.clear();
        int n = 0;
        for (const QVariant& v : bus.payloads(xMsg::Session_DataTransmit_Outcome)) {
            const xTxOutcome o = v.value<xTxOutcome>();
            if (o.item.sender != page->txSender())
                continue;
            ++n;
            outcomes.insert(o.item.batchLine, o);
        }
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(answered(), most, 15000);
    QCOMPARE(outcomes.size(), most); // one outcome a line
    QCOMPARE(outcomes.firstKey(), 1);
    QCOMPARE(outcomes.lastKey(), most);
    int written = 0;
    while (written < most && outcomes.value(written + 1).isWritten())
        ++written;
    QVERIFY2(written < most, "the send ended with the link");
    for (int k = written + 1; k <= most; ++k)
        QVERIFY2(!outcomes.value(k).isWritten(), qPrintable(QStringLiteral("line %1 written after line %2 was not")
                                                                 .arg(k)
                                                                 .arg(written + 1)));
    // Refused by the ended link, or withdrawn by the page at the link's end.
    QVERIFY2(outcomes.value(written + 1).isLinkEnd()
                 || outcomes.value(written + 1).reason == QLatin1String(xTxOutcome::Cancelled),
             qPrintable(outcomes.value(written + 1).reason));
    const QByteArrayList got = replayed();
    const int arrived = got.size();
    QCOMPARE(got, lines.mid(0, arrived));
    const QString counts = QStringLiteral("%1 arrived, %2 written of %3").arg(arrived).arg(written).arg(most);
    // A line the device got was written, or said to have been on its way.
    if (arrived > written) {
        QVERIFY2(arrived == written + 1, qPrintable(counts));
        QCOMPARE(int(outcomes.value(arrived).result), int(xTxOutcome::Interrupted));
    }
    // A line said written that the device did not get is one of the last two
    // written before the loss: the one the link was carrying, and the one
    // before it that a slow pty or socket may still have held.
    QVERIFY2(arrived >= written - 2, qPrintable(counts));
    const QString ended = page->statusLabel()->text();
    QVERIFY2(ended.startsWith(QStringLiteral("Send Log failed at line %1 of %2: ").arg(written + 1).arg(most)),
             qPrintable(ended));
    QVERIFY2(written == 0 || ended.endsWith(QStringLiteral("the last of them may not have reached the device")),
             qPrintable(ended));
    QCOMPARE(page->sendLogButton()->text(), QStringLiteral("Send Log"));
    QVERIFY(page->sendLogButton()->isEnabled());

    // Back again: nothing of the stopped send follows a marker sent now.
    if (link == xSimDevice::LinkPty)
        QVERIFY(device.replug());
    tPorts ports({device.hostPortName()});
    tConnectBar(*window->sessionConnection(), device, link);
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    device.clearReceived();
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$ZZMRK").isEmpty(), 10000);
    QCOMPARE(replayed().size(), 0);
    window.reset();
}

void tst_qwKVQ108::sendLogEndWarnsAfterALoss_data()
{
    QTest::addColumn<int>("failedIndex");
    QTest::addColumn<int>("result"); // xTxOutcome::Result of the first line not written
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("linkLost");
    QTest::addColumn<bool>("warns");

    QTest::newRow("lost-under-a-line") << 4 << int(xTxOutcome::Interrupted) << xTxOutcome::MayHaveReached << true
                                       << true;
    QTest::newRow("lost-between-lines") << 4 << int(xTxOutcome::NotSent) << xTxOutcome::LinkLost << true << true;
    QTest::newRow("closed-by-the-user") << 4 << int(xTxOutcome::NotSent) << xTxOutcome::LinkClosed << false << true;
    QTest::newRow("lost-before-the-first") << 0 << int(xTxOutcome::NotSent) << xTxOutcome::LinkLost << true << false;
    QTest::newRow("refused-on-an-open-link")
        << 4 << int(xTxOutcome::Refused) << "a sentence holds a byte outside printable ASCII" << false << false;
}

// A send that ends with its link may have lost the lines written just
// before; one refused on a working link, or lost before its first line, has
// no such lines.
void tst_qwKVQ108::sendLogEndWarnsAfterALoss()
{
    QFETCH(int, failedIndex);
    QFETCH(int, result);
    QFETCH(QString, reason);
    QFETCH(bool, linkLost);
    QFETCH(bool, warns);
    xTxOutcome failure;
    failure.result = xTxOutcome::Result(result);
    failure.reason = reason;
    failure.linkLost = linkLost;
    const QString text = Page::sendLogEndText(false, failedIndex, 20, failure);
    QVERIFY2(text.startsWith(QStringLiteral("Send Log failed at line %1 of 20: %2").arg(failedIndex + 1).arg(reason)),
             qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("may not have reached the device")), warns);
}

void tst_qwKVQ108::sendLogShowsHowFarAndStops_data()
{
    sendThroughThePanel_data();
}

// While Send Log runs the status line shows how far it is and the same
// button, now "Stop", ends it: the device gets the station's first lines in
// order and nothing after them, and the status line says where it stopped.
// Sent again, the station's lines all reach the device and the status line
// says so.
void tst_qwKVQ108::sendLogShowsHowFarAndStops()
{
    QFETCH(xSimDevice::Link, link);
    tLongestStation rig;
    QVERIFY(rig.open(link, m_Dir->path(), &m_Seam));
    const int most = rig.lines;
    xSimDevice& device = rig.device;
    Page* page = rig.page;
    QByteArrayList lines;
    for (const QString& line : page->linesView()->toPlainText().split('\n'))
        lines << line.toLatin1() + "\r\n";
    const auto replayed = [&] { return device.receivedStartingWith("!"); };
    QCOMPARE(page->sendLogButton()->text(), QStringLiteral("Send Log"));

    device.clearReceived();
    page->sendLogButton()->click();
    QCOMPARE(page->sendLogButton()->text(), QStringLiteral("Stop"));
    QVERIFY(page->sendLogButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(replayed().size() >= 2, 15000);
    QVERIFY2(page->statusLabel()->text().startsWith(QStringLiteral("Send Log: line ")),
             qPrintable(page->statusLabel()->text()));
    QVERIFY(page->statusLabel()->text().endsWith(QStringLiteral(" of %1").arg(most)));
    page->sendLogButton()->click(); // Stop
    QVERIFY(!page->isSendingCommands());
    QCOMPARE(page->sendLogButton()->text(), QStringLiteral("Send Log"));
    // Stopped before a line (none on its way), or at the line on its way,
    // which may reach the device or not.
    const QString stopped = page->statusLabel()->text();
    const bool onItsWay = stopped.startsWith(QStringLiteral("Send Log stopped at line "));
    QVERIFY2(onItsWay || stopped.startsWith(QStringLiteral("Send Log stopped before line ")), qPrintable(stopped));
    if (onItsWay)
        QVERIFY2(stopped.endsWith(QStringLiteral(": it was on its way and may have reached the device; the lines "
                                                 "after it were not sent")),
                 qPrintable(stopped));
    const int named = stopped.section(QLatin1Char(' '), 5, 5).toInt();
    QVERIFY2(named >= 2 && named <= most, qPrintable(stopped));
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$ZZMRK").isEmpty(), 10000);
    // The lines before the one named went, in order; the one named only when
    // it was on its way.
    QVERIFY2(replayed().size() == named - 1 || (onItsWay && replayed().size() == named),
             qPrintable(QStringLiteral("%1 arrived, %2").arg(replayed().size()).arg(stopped)));
    QCOMPARE(replayed(), lines.mid(0, replayed().size()));

    device.clearReceived();
    page->sendLogButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isSendingCommands(), 15000);
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Send Log complete: %1 line(s) sent").arg(most));
    QCOMPARE(page->sendLogButton()->text(), QStringLiteral("Send Log"));
    QTRY_COMPARE_WITH_TIMEOUT(replayed(), lines, 15000);
}

QTEST_MAIN(tst_qwKVQ108)
#include "tst_qwKVQ108.moc"
