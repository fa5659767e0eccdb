// The program's translations as a user meets them. The translation sources
// hold every text the code marks (scripts/update_translations.sh run over
// copies finds nothing new), each one finished, the Chinese keeping the
// placeholders and line ends of its English; and after "Chinese
// (Traditional Chinese)" in the running window no text of a translated page
// is left in English, but those the pages keep in English on purpose
// (listed below, once).

#include "app/MainWindow.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "device/xAtoNMsgSchedule.h"
#include "device/xZarnDevice_T573.h"
#include "tWindowKit.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/views/xqMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

namespace {
using C = xZarnAppConfig;

// Texts the pages keep in English, by the class of an enclosing widget:
// patterns ("?" one character, "*" any run, nothing else special), or every
// text of the class when none is given. A widget inside one of the translated islands
// (below) is judged on its own, whatever encloses the island.
struct Fixed
{
    const char* className;
    QStringList patterns;
    const char* why;
};

const QStringList kScheduleRow = {" FATDMA", " RATDMA", "Enable Channel ? schedule",
                                   "Channel ? start UTC time(Hour:Minute)", "Channel ? start slot",
                                   "Channel ? slot interval"};

const std::vector<Fixed>& fixedEnglish()
{
    static const std::vector<Fixed> list = {
        // Whole pages and tools.
        {"qwGnssView", {}, "GNSS Status page: fixed English, no text refresh"},
        {"qwBinFileConvert", {}, "Bin file page: fixed English"},
        {"qwCertification", {}, "certification tool: fixed English"},
        {"qwCommand", {}, "engineering panel and its tools: fixed English"},
        {"xqStatusBar", {}, "status bar: fixed texts"},
        {"qdAbout", {}, "About dialog: not translated"},
        {"qwDeviceFunctionality", {}, "device patch page: no language refresh"},
        {"qwRegionSetting", {}, "regional channel editor: labels set once"},
        {"qwAtoN_ChainingSetting", {}, "chaining list: no text refresh"},
        {"qwPZRN_Element", {}, "parameter rows: the record's titles and \"Config\""},
        // The window's chrome.
        {"MainWindow", {"Certification", "Bin file", "Toggle Layout"}, "untranslated page titles; layout tool tip"},
        {"qwMenuBar", {"Minimize", "Maxmize", "Restore Down", "Close"}, "window buttons' tool tips"},
        {"qwSessionConnection",
         {"Q VER", "Query NMEA 0183 version", "Auto Reconnect", "Auto reconnect serial port when disconnect",
          "Remote IP address", "Remote Port number", "KVQ Gatehouse", "KVQ Gatehouse IP", "KVQ ZARN",
          "Set ZARN KVQ AIS jyn jumper server IP", "Auto detect", "*-bps", "* [VID:*"},
         "connection bar: check boxes, tool tips given at creation, baud entries, presets, port names"},
        {"xqMyTabBar", {"Expand", "Collapse"}, "folding tool tip: set when folding, in the tab bar's context"},
        // Pages.
        {"qwDatalog",
         {"Raw data", "Raw data filter", "Keyword record", "High light pattern", "Clear all", "Clear result",
          "Clear result and pattern", "Tx", "Rx", "GNSS", "Tx pattern", "Rx pattern", "GNSS pattern"},
         "Serial Data: fixed tab titles, pattern group and presets"},
        {"qwDiagnostics", {"Diagnostics", "Sentences"}, "Diagnostics: inner tab titles"},
        {"qwAtoNBasic", {"AtoN (*)", "Create Station", "New AtoN MMSI"},
         "AtoN page: \"AtoN\" kept as it is; title and placeholder set at construction only"},
        {"qwAtoNStation",
         {"Channel A", "Channel B", "Continue operation", "Silent (No transmission)", "CH???\?(*MHz)", "(02) RACON"},
         "station editor: texts set at construction only; channel numbers; RACON kept as it is"},
        {"qwMsgSchedule", kScheduleRow, "schedule rows: access schemes and the channel controls' plain tool tips"},
        {"qwAtoNStation", kScheduleRow, "schedule rows: access schemes and the channel controls' plain tool tips"},
        {"qwDeviceSetting_T57X",
         {"NMEA 0183", "Other", "AtoN Status Bits Configuration", "AtoN Status Bits Source", "Light Fitted",
          "RACON Fitted", "RACON Monitored", "ACE Sentece", "External pin input", "Sensor", "Transducer unit",
          "Transducer ID pattern", "Active Low", "Active High", "Modbus", "RTU slave mode enabled", "Address",
          "VDL Signal Information", "VSI with each VDM", "VSI with each VDO", "Schedule", "* mg"},
         "T57X page: the texts it sets once or untranslated; the G-force value"},
        {"qwDeviceSetting_VELKO", {"Velko"}, "VELKO page: group title set once"},
        {"qwAisSetting_K765", {"Debug", "Query device status"}, "K765 page: fixed texts"},
        {"qwSettingsPage", {"*-bps", "GPS + GLONASS", "GPS + Galileo", "Encryption key"},
         "Class B pages: baud items; GNSS names kept as they are; the key field's placeholder, set at creation"},
        {"qwTagBlock", {"Disabled", "Enabled"}, "TAG-block group: the hidden lists keep their items"},
        {"qwSettingsContainer", {"Default"}, "settings containers: product tab titles"},
        {"qwAuxiliaryPinPage", {"No", " Cable color ", "Pin Definition", "Description"}, "pin tables' headers"},
        {"qwAuxiliary_K765", {"Pin Assign"}, "renewed only while a K765 is connected"},
        {"qwAuxiliary_R310", {"Pin Assign"}, "renewed only while an R310 is connected"},
        {"qwFirmwareUpgrade", {"Clear Log", "Skip check", "Test"}, "firmware upgrade: engineering controls"},
        {"qwWiFi", {"Default", "ConJing", "NINA", "RSSI", "Authentication", "RIZ-ErAz"},
         "Wi-Fi page: module tab titles; the scan table's hidden headers; the module's default SSID"},
        // Traffic views.
        {"qwVesselList",
         {"No", "Ship's Name", "Call Sign", "Class", "SOG(Kn)", "COG", "Latitude", "Longitude", "Range(NM)",
          "Bearing(?)", "Report Age(s)"},
         "vessel table: column titles set once, untranslated"},
        {"qwAisObjectView", {}, "AIS object detail tree: fixed English captions"},
        {"qwAisMsgFilter", {"Filter"}, "message filter: fixed group title"},
        {"qwTxRxRecord", {}, "Tx/Rx count record: fixed English dashboard; its log is never told of a language change"},
    };
    return list;
}

// Translated parts inside pages that are not.
const char* const kTranslatedIslands[] = {"qwGrpNMEA0183_VER"};

// Data the pages show as the stores hold it: the AtoN schedules' names and
// descriptions, the T57X XDR slots' titles.
const QSet<QString>& storeTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> out;
        for (int id = 0; id < 28; ++id)
            for (int index = 0; index < 8; ++index) {
                out << QString::fromStdString(xAtoNMsgSchedule::getMsgScheduleName(id, index))
                    << QString::fromStdString(xAtoNMsgSchedule::getMsgDescription(id, index));
            }
        for (std::string_view title : xZarnDevice_T573::m_XdrMappingLabel)
            out << QString::fromUtf8(title.data(), int(title.size()));
        return out;
    }();
    return texts;
}

bool matches(const QStringList& patterns, const QString& text)
{
    for (const QString& p : patterns) {
        QString rx;
        for (const QChar c : p)
            rx += c == QLatin1Char('*') ? QStringLiteral(".*")
                  : c == QLatin1Char('?') ? QStringLiteral(".")
                                           : QRegularExpression::escape(c);
        if (QRegularExpression(QRegularExpression::anchoredPattern(rx)).match(text).hasMatch())
            return true;
    }
    return false;
}

// Whether the pages keep this text of the widget in English on purpose.
bool keptInEnglish(const QWidget* w, const QString& text)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        for (const char* island : kTranslatedIslands)
            if (p->inherits(island))
                return false;
        if ((p->inherits("qwMsgSchedule") || p->inherits("qwAtoNStation") || p->inherits("qwDeviceSetting_T57X"))
            && storeTexts().contains(text))
            return true;
        for (const Fixed& f : fixedEnglish())
            if (p->inherits(f.className) && (f.patterns.isEmpty() || matches(f.patterns, text)))
                return true;
    }
    return false;
}

// What the user reads of one widget: "property: text" for each text it shows.
std::map<QString, QString> textsOf(const QWidget* w)
{
    std::map<QString, QString> out;
    const auto put = [&out](const QString& key, const QString& text) {
        if (!text.isEmpty())
            out[key] = text;
    };
    put(QStringLiteral("toolTip"), w->toolTip());
    if (auto* l = qobject_cast<const QLabel*>(w))
        put(QStringLiteral("text"), l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        put(QStringLiteral("text"), b->text());
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        put(QStringLiteral("placeholder"), e->placeholderText());
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        put(QStringLiteral("placeholder"), e->placeholderText());
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        put(QStringLiteral("title"), g->title());
    if (auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) {
            put(QStringLiteral("item %1").arg(i), c->itemText(i));
            put(QStringLiteral("item %1 toolTip").arg(i), c->itemData(i, Qt::ToolTipRole).toString());
        }
    if (auto* t = qobject_cast<const QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i)
            put(QStringLiteral("tab %1").arg(i), t->tabText(i));
    if (auto* s = qobject_cast<const xqSwitchButton*>(w)) {
        put(QStringLiteral("on"), s->textOn());
        put(QStringLiteral("off"), s->textOff());
    }
    // A list's popup shows the list's items, read above.
    const bool popup = w->parentWidget() && w->parentWidget()->inherits("QComboBoxPrivateContainer");
    if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model() && !popup) {
        const QAbstractItemModel* m = v->model();
        for (int c = 0; c < m->columnCount(); ++c)
            put(QStringLiteral("header %1").arg(c), m->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m->rowCount() && m->columnCount() == 1; ++r)
            put(QStringLiteral("row %1").arg(r), m->index(r, 0).data().toString());
    }
    return out;
}

// The widget's path of class names, for a readable failure.
QString pathOf(const QWidget* w)
{
    QStringList out;
    for (const QWidget* p = w; p; p = p->parentWidget())
        out.prepend(QString::fromLatin1(p->metaObject()->className()));
    return out.join(QLatin1Char('/'));
}

bool hasLetters(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    return letters.match(text).hasMatch();
}

using Snapshot = std::map<std::pair<const QWidget*, QString>, QString>;

Snapshot snapshot(const QWidget& root)
{
    Snapshot out;
    QList<QWidget*> all = root.findChildren<QWidget*>();
    all.prepend(const_cast<QWidget*>(&root));
    for (const QWidget* w : all)
        for (const auto& [key, text] : textsOf(w))
            out[{w, key}] = text;
    return out;
}

// One entry of a translation source.
struct TsEntry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty (finished)
};

// The text of the element the reader stands on; lupdate writes a carriage
// return as <byte value="xd"/>.
QString elementText(QXmlStreamReader& xml)
{
    QString out;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            out += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            const QString v = xml.attributes().value(QStringLiteral("value")).toString();
            out += QChar(v.startsWith(QLatin1Char('x')) ? v.mid(1).toInt(nullptr, 16) : v.toInt());
        } else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return out;
}

std::vector<TsEntry> readTs(const QString& path, QString* error)
{
    std::vector<TsEntry> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = elementText(xml);
        else if (xml.name() == QLatin1String("message"))
            out.push_back({context, {}, {}, {}});
        else if (xml.name() == QLatin1String("source") && !out.empty())
            out.back().source = elementText(xml);
        else if (xml.name() == QLatin1String("translation") && !out.empty()) {
            out.back().type = xml.attributes().value(QStringLiteral("type")).toString();
            out.back().translation = elementText(xml);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

// The placeholders of a text, sorted ("%1", "%2", ...).
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    out.sort();
    return out;
}

// Chinese translations that read as their English source: names,
// abbreviations and units kept as they are.
const QSet<QString> kKeptAsTheyAre = {
    QStringLiteral("English"), QStringLiteral("Wi-Fi"), QStringLiteral("GPS"), QStringLiteral("GLONASS"),
    QStringLiteral("Galileo"), QStringLiteral("GNSS"), QStringLiteral("NMEA 0183"), QStringLiteral("MMSI"),
    QStringLiteral("SSID"), QStringLiteral("AtoN"), QStringLiteral("RACON"), QStringLiteral("SART"),
    QStringLiteral("VELKO"), QStringLiteral("DI"), QStringLiteral("N/A"), QStringLiteral("%1 mg"),
    QStringLiteral("(1) GPS"), QStringLiteral("(2) GLONASS"), QStringLiteral("(8) Galileo"),
};

// What is wrong with one entry of a file in `language`; empty when nothing.
QString problemOf(const TsEntry& e, const QString& language)
{
    if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
        return {};
    if (e.type == QLatin1String("unfinished"))
        return QStringLiteral("unfinished");
    if (e.translation.isEmpty())
        return QStringLiteral("empty");
    if (placeholders(e.translation) != placeholders(e.source))
        return QStringLiteral("placeholders differ: \"%1\"").arg(e.translation);
    if (e.translation.count(QLatin1String("\r\n")) != e.source.count(QLatin1String("\r\n"))
        || e.translation.endsWith(QLatin1String("\r\n")) != e.source.endsWith(QLatin1String("\r\n")))
        return QStringLiteral("line ends differ: \"%1\"").arg(e.translation);
    static const QRegularExpression accelerator(QStringLiteral("&[^&\\s]"));
    if (e.source.contains(accelerator) && !e.translation.contains(accelerator))
        return QStringLiteral("accelerator lost: \"%1\"").arg(e.translation);
    if (language == QLatin1String("zh_TW") && e.translation == e.source && !kKeptAsTheyAre.contains(e.source))
        return QStringLiteral("left in English");
    if (language == QLatin1String("en_US") && e.translation != e.source)
        return QStringLiteral("differs from its source: \"%1\"").arg(e.translation);
    return {};
}
// With ZARN_SHOTS set to a folder, every page in Chinese as a PNG grab.
void saveShots(MainWindow& window)
{
    const QString folder = qEnvironmentVariable("ZARN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    xqTabWidget* tabs = window.tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QStringLiteral("zh-%1.png").arg(i, 2, 10, QLatin1Char('0'))));
    }
}
} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sourcesHoldEveryTextFinished();
    void noEnglishLeftAfterTheSwitch();

private:
    QTemporaryDir m_Dir;
    xMsgBoxSeam m_Seam;
};

void tst_Translations::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

// lupdate, run as the script runs it over copies of the sources, adds no
// text; every entry of both files is finished as the language wants it.
void tst_Translations::sourcesHoldEveryTextFinished()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir sources(QStringLiteral(ZARN_SOURCE_DIR "/src/app/translations"));
    QStringList copies;
    for (const char* language : {"en_US", "zh_TW"}) {
        const QString name = QStringLiteral("translate_%1.ts").arg(QLatin1String(language));
        copies << scratch.filePath(name);
        QVERIFY(QFile::copy(sources.filePath(name), copies.back()));
    }
    QProcess lupdate;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUPDATE"), QStringLiteral(ZARN_LUPDATE));
    lupdate.setProcessEnvironment(env);
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral(ZARN_SOURCE_DIR "/scripts/update_translations.sh")} + copies);
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    QStringList problems;
    for (const QString& path : copies) {
        const QString language = QFileInfo(path).completeBaseName().section(QLatin1Char('_'), 1);
        QString error;
        const std::vector<TsEntry> entries = readTs(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!entries.empty());
        for (const TsEntry& e : entries) {
            const QString problem = problemOf(e, language);
            if (!problem.isEmpty())
                problems << QStringLiteral("%1 %2 \"%3\": %4").arg(language, e.context, e.source, problem);
        }
    }
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(problems.isEmpty(), "run scripts/update_translations.sh and finish the entries named above");
}

// Every page of the datalogger, which builds them all, in English and then
// in Traditional Chinese chosen from the menu: a text that reads the same
// in both is left untranslated, unless its translation is itself ("GPS")
// or the page keeps it in English.
void tst_Translations::noEnglishLeftAfterTheSwitch()
{
    const QString qm = QStringLiteral("translate_zh_TW.qm");
    QFile::remove(qm);
    QVERIFY(QFile::copy(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(qm), qm));
    QTranslator zh;
    QVERIFY(zh.load(qm));

    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const Snapshot english = snapshot(*window);

    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_Chinese);
    // Every page renews its texts a few queued hops later.
    QTRY_COMPARE(window->theMenuBar()->menu(qwMenuBar::xMenuId_File)->title(), QString::fromUtf8("檔案 "));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const Snapshot chinese = snapshot(*window);
    saveShots(*window);

    QStringList left;
    for (const auto& [where, text] : chinese) {
        const auto before = english.find(where);
        if (before == english.end() || before->second != text || !hasLetters(text))
            continue;
        if (zh.translate("xqLanguist", text.toUtf8().constData()) == text)
            continue; // its translation is itself
        if (keptInEnglish(where.first, text))
            continue;
        left << QStringLiteral("%1 [%2] \"%3\"").arg(pathOf(where.first), where.second, text);
    }
    left.sort();
    for (const QString& l : left)
        qWarning().noquote() << "left in English:" << l;
    QCOMPARE(left.size(), 0);
}

QTEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
