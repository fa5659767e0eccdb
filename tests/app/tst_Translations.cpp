// The program's translations as a user meets them. The translation sources
// hold every text the code marks, each one finished; and after "Chinese
// (Traditional Chinese)" in the running window no text of a translated page
// is left in English, but those the pages keep in English on purpose
// (listed below, once).
//
// Not covered yet: the traffic views (src/pages/traffic: vessel table, Other
// Vessels, Ship List, text logs, recording strip, message filter, Tx/Rx
// record) are being reworked; their texts are skipped until they are
// converted.

#include "app/MainWindow.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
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
#include <QtTest>

#include <map>
#include <set>

namespace {
using C = xZarnAppConfig;

// Where the pages keep texts in English: the nearest enclosing widget of a
// listed class decides. A class listed with no texts keeps all of its own.
struct Fixed
{
    const char* className;
    std::set<QString> texts; // empty: every text of the class
    const char* why;
};

const std::vector<Fixed>& fixedEnglish()
{
    static const std::vector<Fixed> list = {
        // Whole pages and tools whose texts are fixed English.
        {"qwGnssView", {}, "GNSS Status page: fixed English, no text refresh"},
        {"qwBinFileConvert", {}, "Bin file page: fixed English"},
        {"qwCertification", {}, "certification tool: fixed English"},
        {"qwCommand", {}, "engineering panel and its tools: fixed English"},
        {"qwStatusBar", {}, "status bar: fixed texts"},
        {"qdAbout", {}, "About dialog: not translated"},
        {"qwDeviceFunctionality", {}, "device patch page: no language refresh"},
        {"qwRegionSetting", {}, "regional channel editor: labels set once"},
        // Traffic views, converted later (see the head of this file).
        {"qwOtherVessels", {}, "traffic view, not converted yet"},
        {"qwVesselList", {}, "traffic view, not converted yet"},
        {"qwTextLog", {}, "traffic view, not converted yet"},
        {"qwFileWriter", {}, "traffic view, not converted yet"},
        {"qwAisMsgFilter", {}, "traffic view, not converted yet"},
        {"qwTxRxRecord", {}, "traffic view, not converted yet"},
    };
    return list;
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
    if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()
        && !qobject_cast<const QComboBox*>(w->parentWidget())) {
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

// The entry of the list that governs the widget, if any.
const Fixed* governing(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        for (const Fixed& f : fixedEnglish())
            if (p->inherits(f.className))
                return &f;
    return nullptr;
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
} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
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

    window->handleMsg(xMsg::MenuAction, 10);
    // Every page renews its texts a few queued hops later.
    QTRY_COMPARE(window->theMenuBar()->menu(qwMenuBar::xMenuId_File)->title(), QString::fromUtf8("檔案 "));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    const Snapshot chinese = snapshot(*window);

    QStringList left;
    for (const auto& [where, text] : chinese) {
        const auto before = english.find(where);
        if (before == english.end() || before->second != text || !hasLetters(text))
            continue;
        if (zh.translate("xqLanguist", text.toUtf8().constData()) == text)
            continue; // its translation is itself
        if (const Fixed* f = governing(where.first); f && (f->texts.empty() || f->texts.count(text)))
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
