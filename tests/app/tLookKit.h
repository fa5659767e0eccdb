#pragma once
// What the look tests measure on a running window: contrast ratios, texts
// and group titles cut, the language chosen from the menu, screen grabs.

#include "app/MainWindow.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqStyleSheet.h"
#include "support/tContrast.h"
#include "widgets/base/xqPushButtonBase.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/views/xqMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QDir>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QSignalBlocker>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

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
    // An area holds a few dozen colours, most pixels in runs of one: a short
    // list with the last colour found first costs a fraction of a map lookup
    // per pixel (a window's every text is measured, pixel by pixel).
    std::vector<std::pair<QRgb, int>> counts;
    std::size_t last = 0;
    const auto count = [&counts, &last](QRgb rgb) {
        if (last < counts.size() && counts[last].first == rgb) {
            ++counts[last].second;
            return;
        }
        for (last = 0; last < counts.size(); ++last)
            if (counts[last].first == rgb) {
                ++counts[last].second;
                return;
            }
        counts.push_back({rgb, 1});
    };
    const QRect r = area.intersected(image.rect());
    const bool words = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = words ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
        for (int x = r.left(); x <= r.right(); ++x)
            count((line ? line[x] : image.pixel(x, y)) | 0xFF000000u);
    }
    if (counts.empty())
        return 0;
    // The most frequent colour; of two as frequent, the lower value.
    std::sort(counts.begin(), counts.end());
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

// The cells of an item view in sight, top to bottom, every column of each row.
inline std::vector<QModelIndex> tCellsInSight(QAbstractItemView* v)
{
    std::vector<QModelIndex> cells;
    QAbstractItemModel* m = v->model();
    QWidget* port = v->viewport();
    if (!m)
        return cells;
    for (int y = 1; y < port->height();) {
        QModelIndex first;
        for (int x = 1; x < port->width() && !first.isValid(); x += 8)
            first = v->indexAt(QPoint(x, y));
        if (!first.isValid())
            break;
        const QRect row = v->visualRect(first);
        for (int c = 0; c < m->columnCount(first.parent()); ++c)
            cells.push_back(first.sibling(first.row(), c));
        y = std::max(y + 1, row.bottom() + 1);
    }
    return cells;
}

// Whether `w` sits in a splitter pane folded to nothing (the user drags it
// open): what it holds is out of sight on purpose.
inline bool tInFoldedPane(const QWidget* w)
{
    for (const QWidget* up = w; up; up = up->parentWidget())
        if (qobject_cast<const QSplitter*>(up->parentWidget()) && (up->width() == 0 || up->height() == 0))
            return true;
    return false;
}

// "class: text" of every shown label or button under `root` narrower or
// lower than its text needs, every header section of a shown view narrower
// than its title (with room for the sort arrow where a click sorts), and
// every cell in sight narrower than its text; outside folded splitter panes.
inline QStringList cutTexts(QWidget* root)
{
    QStringList out;
    const auto cut = [&out](const QWidget* w, const QString& text, const QSize& has, const QSize& needs) {
        out << QStringLiteral("%1: %2 (%3x%4 < %5x%6)")
                   .arg(QLatin1String(w->metaObject()->className()), text)
                   .arg(has.width())
                   .arg(has.height())
                   .arg(needs.width())
                   .arg(needs.height());
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || tInFoldedPane(w))
            continue;
        if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (!h->model() || h->orientation() != Qt::Horizontal)
                continue;
            // The style sheet sizes a section for its title alone and draws
            // the title centred over the arrow's end: a sortable section
            // needs the arrow's room on both sides of its title.
            const int arrow = h->isSortIndicatorShown() && h->sectionsClickable()
                                  ? h->sizeHint().height() + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h)
                                  : 0;
            for (int i = 0; i < h->count(); ++i) {
                const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (h->isSectionHidden(i) || text.trimmed().isEmpty())
                    continue;
                const QSize needs(h->sectionSizeHint(i) + arrow, h->height());
                if (h->sectionSize(i) < needs.width())
                    cut(h, text, QSize(h->sectionSize(i), h->height()), needs);
            }
            continue;
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (qobject_cast<QComboBox*>(v->parentWidget()) || !v->itemDelegate())
                continue;
            for (const QModelIndex& i : tCellsInSight(v)) {
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(v);
                option.font = v->font();
                option.fontMetrics = QFontMetrics(v->font());
                option.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
                const QSize needs = v->itemDelegate(i)->sizeHint(option, i);
                const QRect has = v->visualRect(i);
                if (has.width() < needs.width())
                    cut(v, text, has.size(), needs);
            }
            continue;
        }
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (!text.trimmed().isEmpty() && (w->width() < w->sizeHint().width() || w->height() < w->sizeHint().height()))
            cut(w, text, w->size(), w->sizeHint());
    }
    return out;
}

// Every shown group box under `root` whose title's ink reaches past its
// frame (the title's own padding may), outside folded splitter panes.
inline QStringList cutGroupTitles(QWidget* root)
{
    QStringList out;
    for (QGroupBox* g : root->findChildren<QGroupBox*>()) {
        if (!g->isVisible() || g->title().isEmpty() || tInFoldedPane(g))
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

// Where `b` draws its icon, in its own coordinates: found by drawing the
// button once with a probe of one colour in the icon's place, as each style
// places icons its own way. Empty without an icon.
inline QRect tIconRect(QAbstractButton* b)
{
    const QIcon kept = b->icon();
    if (kept.isNull())
        return QRect();
    const QRgb probeColour = qRgb(255, 0, 255);
    QPixmap probe(b->iconSize());
    probe.fill(QColor(probeColour));
    const QSignalBlocker quiet(b);
    b->setIcon(QIcon(probe));
    const QImage image = grabOf(b);
    b->setIcon(kept);
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == probeColour)
                found |= QRect(x, y, 1, 1);
    return found;
}

// A checkable push button that shows the painted switch glyph as its icon.
inline xqPushButtonBase* tGlyphSwitch(QWidget* w)
{
    auto* b = qobject_cast<xqPushButtonBase*>(w);
    return b && b->isCheckable() && b->theProperty() == QVariant(int(xqPushButtonBase::SwitchValue)) ? b : nullptr;
}

// Where the glyph of switch `b` writes "ON" or "OFF", in the button's
// coordinates: the half of the track opposite the knob, inside the track's
// round ends (a band of the track's middle rows).
inline QRect tGlyphLabelRect(xqPushButtonBase* b)
{
    const QRect icon = tIconRect(b);
    if (icon.isEmpty())
        return QRect();
    const int w = icon.width();
    const int cy = icon.height() / 2;
    const QRect half = b->isChecked() ? QRect(w / 4 - 6, cy - 6, w / 4 + 6, 13) : QRect(w / 2, cy - 6, w / 4 + 6, 13);
    return half.translated(icon.topLeft());
}

// The place and state of one text the window draws.
struct tDrawnText
{
    QString what; // "class 'text'"
    QRect area;   // in the coordinates of the grabbed root
    bool enabled;
};

// Every text under `root` a user can see: labels, buttons, check boxes,
// line edits and combo boxes, tab titles, header sections and item views'
// cells, each clipped to what is in sight. Labels that show a picture, empty
// texts and those less than half in sight (a column at a view's edge, a tool
// squeezed beside the pages) are left out.
inline std::vector<tDrawnText> tDrawnTexts(QWidget* root)
{
    std::vector<tDrawnText> out;
    const auto inSight = [root](QWidget* w, const QRect& local) {
        const QRect shown = w->visibleRegion().boundingRect().intersected(local);
        return shown.isEmpty() ? QRect() : QRect(w->mapTo(root, shown.topLeft()), shown.size());
    };
    const auto add = [&](QWidget* w, const QRect& local, const QString& text, bool enabled) {
        if (text.trimmed().isEmpty())
            return;
        const QRect area = inSight(w, local);
        if (area.width() < 3 || area.height() < 3 || 2 * area.width() < local.width()
            || 2 * area.height() < local.height())
            return;
        out.push_back({QStringLiteral("%1 '%2'").arg(QLatin1String(w->metaObject()->className()), text.simplified()),
                       area, enabled});
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != root->window())
            continue;
        if (auto* sw = qobject_cast<xqSwitchButton*>(w)) {
            // Painted by the control itself: it says where.
            add(sw, sw->textRect(), sw->shownText(), sw->isEnabled());
        } else if (xqPushButtonBase* glyph = tGlyphSwitch(w)) {
            // Its text, and the one its glyph paints on the track.
            add(glyph, glyph->rect(), glyph->text(), glyph->isEnabled());
            add(glyph, tGlyphLabelRect(glyph), glyph->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"),
                glyph->isEnabled());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->pixmap(Qt::ReturnByValue).isNull() && !l->movie())
                add(l, l->contentsRect(), l->text(), l->isEnabled());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            add(b, b->rect(), b->text(), b->isEnabled());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            add(e, e->rect().adjusted(2, 2, -2, -2), e->text(), e->isEnabled());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (!c->isEditable())
                add(c, c->rect().adjusted(2, 2, -2, -2), c->currentText(), c->isEnabled());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    add(t, t->tabRect(i).adjusted(4, 4, -4, -4), t->tabText(i), t->isEnabled() && t->isTabEnabled(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (!h->model())
                continue;
            const int count = h->orientation() == Qt::Horizontal ? h->model()->columnCount() : h->model()->rowCount();
            for (int i = 0; i < count; ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const int at = h->sectionViewportPosition(i);
                const int size = h->sectionSize(i);
                const QRect r = h->orientation() == Qt::Horizontal ? QRect(at, 0, size, h->height())
                                                                   : QRect(0, at, h->width(), size);
                add(h->viewport(), r.adjusted(2, 2, -2, -2),
                    h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString(), h->isEnabled());
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (qobject_cast<QComboBox*>(v->parentWidget()))
                continue;
            for (const QModelIndex& i : tCellsInSight(v))
                add(v->viewport(), v->visualRect(i).adjusted(2, 1, -2, -1), i.data(Qt::DisplayRole).toString(),
                    v->isEnabled() && (i.flags() & Qt::ItemIsEnabled));
        }
    }
    return out;
}

// "what: ratio (colours)" of every text under `root` below 4.5:1 (enabled)
// or 3:1 (disabled), measured by pixel on one grab; `lowest` takes the
// lowest ratio of each kind.
inline QStringList tLowContrastTexts(QWidget* root, double* lowestEnabled = nullptr,
                                     double* lowestDisabled = nullptr)
{
    const QImage image = grabOf(root);
    QStringList out;
    for (const tDrawnText& t : tDrawnTexts(root)) {
        const double ratio = textContrast(image, t.area);
        double* lowest = t.enabled ? lowestEnabled : lowestDisabled;
        if (lowest)
            *lowest = std::min(*lowest, ratio);
        if (ratio < (t.enabled ? 4.5 : 3.0))
            out << QStringLiteral("%1%2: %3").arg(t.enabled ? QString() : QStringLiteral("disabled "), t.what)
                       .arg(ratio, 0, 'f', 2);
    }
    return out;
}

// The faces a user brings up and the plain grab does not show, each measured
// as tLowContrastTexts measures texts: every shown, enabled button of `root`
// hovered (the pointer moved onto it) and pressed, its icon too, and every
// painted switch in its other state. "what (state): ratio" of the texts
// below 4.5:1 and the icons below 3:1; `lowest` takes the texts' lowest ratio. With `seen`, a control styled as one
// measured before (same class, style values, own sheet, theme and
// surroundings) is not measured again: the pointer's moves are slow.
inline QStringList tLowContrastStates(QWidget* root, double* lowest = nullptr, QSet<QString>* seen = nullptr)
{
    const auto lookOf = [](QWidget* w) {
        QStringList parts{QLatin1String(w->metaObject()->className()), w->styleSheet(),
                          QString::number(xqStyleSheet::isThemeDark())};
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (!up->styleSheet().isEmpty() || up->autoFillBackground() || up->isWindow()) {
                parts << QLatin1String(up->metaObject()->className()) << up->objectName();
                break;
            }
        if (w->parentWidget())
            parts << QLatin1String(w->parentWidget()->metaObject()->className());
        for (const QByteArray& name : w->dynamicPropertyNames())
            parts << QString::fromLatin1(name) + QLatin1Char('=') + w->property(name).toString();
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->icon().isNull())
            parts << QStringLiteral("icon");
        return parts.join(QLatin1Char('|'));
    };
    QStringList out;
    const auto measure = [&](QWidget* w, const QRect& local, const QString& text, const char* state,
                             double least = 4.5) {
        if (text.trimmed().isEmpty())
            return;
        const QRect shown = w->visibleRegion().boundingRect().intersected(local);
        if (shown.width() < 3 || shown.height() < 3 || 2 * shown.width() < local.width()
            || 2 * shown.height() < local.height())
            return; // less than half in sight, as tDrawnTexts leaves out
        const QRect area(w->mapTo(root, shown.topLeft()), shown.size());
        const QImage image = root->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        const double ratio = textContrast(image, image.rect());
        if (lowest && least >= 4.5)
            *lowest = std::min(*lowest, ratio);
        if (ratio < least)
            out << QStringLiteral("%1 '%2' (%3): %4")
                       .arg(QLatin1String(w->metaObject()->className()), text.simplified(), QLatin1String(state))
                       .arg(ratio, 0, 'f', 2);
    };
    // The pointer's moves may make and drop widgets (tool tips, hover faces).
    QList<QPointer<QWidget>> widgets;
    for (QWidget* w : root->findChildren<QWidget*>())
        widgets << w;
    for (const QPointer<QWidget>& w : widgets) {
        if (!w || !w->isVisible() || !w->isEnabled() || w->window() != root->window() || tInFoldedPane(w))
            continue;
        if (!qobject_cast<xqSwitchButton*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        if (seen) {
            const QString look = lookOf(w);
            if (seen->contains(look))
                continue;
            seen->insert(look);
        }
        if (auto* sw = qobject_cast<xqSwitchButton*>(w)) {
            const bool was = sw->checked();
            sw->setChecked(!was); // silent: nothing but the face changes
            measure(sw, sw->textRect(), sw->shownText(), "other state");
            sw->setChecked(was);
            continue;
        }
        if (xqPushButtonBase* glyph = tGlyphSwitch(w)) {
            // Its glyph in both states, the page told nothing; brought into
            // sight first where its page scrolls it out.
            QScrollArea* area = nullptr;
            for (QWidget* up = glyph->parentWidget(); up && !area; up = up->parentWidget())
                if (auto* a = qobject_cast<QScrollArea*>(up); a && a->widget() && a->widget()->isAncestorOf(glyph))
                    area = a;
            const QPoint scrolled =
                area ? QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) : QPoint();
            if (area) {
                area->ensureWidgetVisible(glyph);
                QCoreApplication::processEvents();
            }
            const bool was = glyph->isChecked();
            const auto flip = [glyph](bool on) {
                const QSignalBlocker quiet(glyph);
                glyph->setChecked(on);
                glyph->handle_Toggled();
            };
            const auto label = [glyph] { return glyph->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"); };
            measure(glyph, tGlyphLabelRect(glyph), label(), "as shown");
            flip(!was);
            measure(glyph, tGlyphLabelRect(glyph), label(), "other state");
            flip(was);
            if (area) {
                area->horizontalScrollBar()->setValue(scrolled.x());
                area->verticalScrollBar()->setValue(scrolled.y());
            }
        }
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b)
            continue;
        const QRect icon = tIconRect(b);
        const QString iconName = QStringLiteral("icon of ") + (b->text().isEmpty() ? b->toolTip() : b->text());
        // Inside the frame: a border drawn in the accent colour is no text.
        QRect face = b->rect();
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            face = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        }
        // The pointer itself: the style sheets' hover rules follow where it is.
        QTest::mouseMove(b, b->rect().center());
        QCoreApplication::processEvents();
        if (!w || !b->isVisible())
            continue;
        measure(b, face, b->text(), "hovered");
        measure(b, icon, iconName, "hovered", 3.0);
        const bool down = b->isDown();
        b->setDown(true);
        measure(b, face, b->text(), "pressed");
        measure(b, icon, iconName, "pressed", 3.0);
        b->setDown(down);
    }
    QTest::mouseMove(root, QPoint(0, 0));
    QCoreApplication::processEvents();
    return out;
}
