/*
 * Builds the style sheet text for scroll bars: genStyleSheet joins the rule for a scroll area's
 * corner, one bar rule per orientation, and the line, handle and page rules of three helpers. The
 * generators are static and share nothing but the metrics; each fills one local builder rule after
 * rule and appends the text it yields. Theme colours and the radius are read during the call, so
 * text generated earlier keeps the older values. setBackgroundColor stands apart and styles a
 * single bar object.
 */
#include "widgets/views/xqScrollBar.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <utility>

namespace {
constexpr int kWidthHandle = 4;
constexpr int kWidthHandleHover = 10;
constexpr int kMarginHover = 3;
// 10 + 2 * 3 = 16, so the hovered handle and its margins fill the bar exactly. Changing either
// value also moves the resting margin, which is derived from this width.
constexpr int kWidth = kWidthHandleHover + 2 * kMarginHover;

// The corner and track colour, the same in both themes.
QColor fixedColor()
{
    return QColor(62, 62, 66);
}

QString rgbText(const QColor& color)
{
    // rgb() carries an alpha of 255 in its top byte whatever the colour's own alpha is, so the
    // text has eight digits and the minimum width of 6 never pads: QColor(62, 62, 66) gives
    // ff3e3e42.
    return QStringLiteral("%1").arg(color.rgb(), 6, 16, QLatin1Char('0'));
}
} // namespace

const int xqScrollBar::m_Width_Handle = kWidthHandle;
const int xqScrollBar::m_Width_Handle_Hover = kWidthHandleHover;
const int xqScrollBar::m_MarginHover = kMarginHover;
const int xqScrollBar::m_Width_Mini = 20;
const int xqScrollBar::m_Width = kWidth;
// (16 - 4) / 2 = 6 on each side centres the resting handle. The division is an integer one, so an
// odd difference would lose a pixel.
const int xqScrollBar::m_Margin = (kWidth - kWidthHandle) / 2;

xqScrollBar::xqScrollBar(QWidget* parent) : QScrollBar(parent) {}

QString xqScrollBar::genStyleSheet_background(QColor color)
{
    return QStringLiteral("background-color: #%1;").arg(rgbText(color));
}

void xqScrollBar::setBackgroundColor(QScrollBar* bar, QColor color)
{
    if (!bar)
        return;
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QScrollBar"))
        .addContent(QStringLiteral("background: #%1;").arg(rgbText(color)));
    // Replaces the bar's own sheet as a whole. Qt ranks a widget's own sheet above inherited ones,
    // so this colour wins over the track rule of genStyleSheet.
    bar->setStyleSheet(b.genStyleSheet());
}

QString xqScrollBar::genStyleSheet()
{
    QString out;
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QAbstractScrollArea")).setSubControl(QStringLiteral("corner"));
    b.addContent(genStyleSheet_background(fixedColor()));
    out += b.genStyleSheet();

    QColor track = fixedColor();
    // Alpha 0 makes the track see-through. genStyleSheet_background would not do here, as it
    // writes the colour opaque.
    track.setAlpha(0);
    const QString radius = QStringLiteral("border-radius: %1px;").arg(xqStyleSheet::getTheRadius());
    // The extent is the bar's thickness: the height of a horizontal bar, the width of a vertical
    // one. The first pass writes "height: 16px;margin: 0;".
    for (const auto& [orientation, extent] : {std::pair{"horizontal", "height"}, std::pair{"vertical", "width"}}) {
        xqStyledWidget::rule(b, QStringLiteral("QScrollBar")).setPseudoStates(QLatin1String(orientation));
        b.setTheColor(QStringLiteral("background-color"), track);
        b.addContent(QStringLiteral("%1: %2px;margin: 0;").arg(QLatin1String(extent)).arg(m_Width) + radius);
        out += b.genStyleSheet();
    }

    return out + genStyleSheet_line() + genStyleSheet_handle() + genStyleSheet_page();
}

QString xqScrollBar::genStyleSheet_line()
{
    struct Line
    {
        const char* subControl;
        const char* orientation;
        const char* declarations;
    };
    // A zero size along the bar's direction, width for horizontal and height for vertical, takes
    // the arrow buttons away.
    static const Line lines[] = {
        {"add-line", "horizontal",
         "border: none;width: 0px;border-top-right-radius: 7px;border-bottom-right-radius: 7px;"
         "subcontrol-position: right;subcontrol-origin: margin;"},
        {"sub-line", "horizontal",
         "width: 0px;border-top-left-radius: 7px;border-bottom-left-radius: 7px;"
         "subcontrol-position: left;subcontrol-origin: margin;"},
        {"add-line", "vertical", "height: 0px;"},
        {"sub-line", "vertical", "height: 0px;"},
    };
    QString out;
    xqStyleSheet b;
    for (const Line& line : lines) {
        xqStyledWidget::rule(b, QStringLiteral("QScrollBar")).setSubControl(QLatin1String(line.subControl));
        b.setPseudoStates(QLatin1String(line.orientation));
        b.addContent(QLatin1String(line.declarations));
        out += b.genStyleSheet();
    }
    return out;
}

QString xqScrollBar::genStyleSheet_handle()
{
    using S = xqStyleSheet;
    QString out;
    S b;
    for (const auto& [orientation, minimum] :
         {std::pair{"vertical", "min-height"}, std::pair{"horizontal", "min-width"}}) {
        xqStyledWidget::rule(b, QStringLiteral("QScrollBar::handle:%1").arg(QLatin1String(orientation)))
            .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_SCROLL_BAR_HANDLE));
        // The margin sets the thickness: 6 px on both sides of a 16 px bar leave 4. The minimum
        // runs along the bar, so the vertical rule reads "min-height: 20px;margin: 6px;".
        b.addContent(QStringLiteral("border: none;border-radius: 2px;%1: %2px;margin: %3px;")
                         .arg(QLatin1String(minimum))
                         .arg(m_Width_Mini)
                         .arg(m_Margin));
        out += b.genStyleSheet();
    }
    // The base handle rule still matches under the pointer, so only what changes is set here. The
    // extra pseudo-state makes this rule outrank it, and the margin of 3 widens the handle to 16 -
    // 2 * 3 = 10.
    xqStyledWidget::rule(b, QStringLiteral("QScrollBar::handle:horizontal:hover, QScrollBar::handle:vertical:hover"))
        .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_SCROLL_BAR_HANDLE_HOVER));
    b.addContent(QStringLiteral("border-radius: %1px;margin: %2px;").arg(S::getTheRadius()).arg(m_MarginHover));
    return out + b.genStyleSheet();
}

QString xqScrollBar::genStyleSheet_page()
{
    QString out;
    xqStyleSheet b;
    // The pages are the stretches of track on either side of the handle; two pages in two
    // orientations make four rules.
    for (const char* page : {"add-page", "sub-page"})
        for (const char* orientation : {"horizontal", "vertical"}) {
            xqStyledWidget::rule(b, QStringLiteral("QScrollBar")).setSubControl(QLatin1String(page));
            b.setPseudoStates(QLatin1String(orientation));
            b.addContent(QStringLiteral("background-color: transparent;"));
            out += b.genStyleSheet();
        }
    return out;
}
