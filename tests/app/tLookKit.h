#pragma once
// What the look tests measure on a running window: contrast ratios, texts
// and group titles cut, the language chosen from the menu, screen grabs.

#include "app/MainWindow.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "support/tContrast.h"
#include "widgets/views/xqMenu.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#ifdef ZARN_QM_DIR
// Makes `folder` the working folder with the program's translations in it,
// where the language menu looks for them.
inline void tWorkInWithTranslations(const QString& folder)
{
    QVERIFY(QDir::setCurrent(folder));
    for (const char* qm : {"translate_zh_TW.qm", "translate_en_US.qm"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QLatin1String(qm)), QLatin1String(qm)));
}
#endif

// The contrast of a text drawn in `area` of the image: its background is the
// area's most frequent colour, its text the pixel farthest from it (the
// glyphs' cores; anti-aliased edges lie between the two).
inline double textContrast(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    if (counts.empty())
        return 0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& c : counts)
        best = std::max(best, contrast(c.first, background));
    return best;
}

inline QImage grabOf(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline void saveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZARN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

inline const char* themeName(int theme)
{
    return theme == xZarnAppConfig::Theme_Dark ? "dark" : "light";
}

// The File menu's title in the language.
inline QString fileTitle(bool chinese)
{
    return chinese ? QString::fromUtf8("檔案 ") : QStringLiteral("File ");
}

// Chooses the language from the menu (the translations are in the working
// folder) and waits until the window shows it.
inline void chooseLanguage(MainWindow& window, bool chinese)
{
    window.handleMsg(xMsg::MenuAction, chinese ? xMsg::MenuAction_Chinese : xMsg::MenuAction_English);
    QTRY_COMPARE(window.theMenuBar()->menu(qwMenuBar::xMenuId_File)->title(), fileTitle(chinese));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(); // the pages renew their texts a few queued hops later
}

// A window `make` builds, in the language: the last one chosen in the
// process holds for a new window, as after a restart, and the window takes
// its size from those texts. If that is the other language, it is chosen on
// a first window and a second one built.
template <class Make>
std::unique_ptr<MainWindow> tStartInLanguage(const Make& make, bool chinese)
{
    std::unique_ptr<MainWindow> window = make();
    if (window->theMenuBar()->menu(qwMenuBar::xMenuId_File)->title() == fileTitle(chinese))
        return window;
    chooseLanguage(*window, chinese);
    window.reset();
    return make();
}

// "class: text" of every shown label or button under `root` narrower than
// its text needs.
inline QStringList cutTexts(QWidget* root)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (!text.trimmed().isEmpty() && w->width() < w->sizeHint().width())
            out << QStringLiteral("%1: %2 (%3 < %4)")
                       .arg(QLatin1String(w->metaObject()->className()), text)
                       .arg(w->width())
                       .arg(w->sizeHint().width());
    }
    return out;
}

// Every shown group box under `root` whose title's ink reaches past its
// frame (the title's own padding may).
inline QStringList cutGroupTitles(QWidget* root)
{
    QStringList out;
    for (QGroupBox* g : root->findChildren<QGroupBox*>()) {
        if (!g->isVisible() || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame
                             | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        const int inkEnd = label.left() + g->fontMetrics().tightBoundingRect(g->title()).right() + 1;
        if (inkEnd > g->width())
            out << QStringLiteral("%1 (%2 > %3)").arg(g->title()).arg(inkEnd).arg(g->width());
    }
    return out;
}
