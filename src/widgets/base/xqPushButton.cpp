/*
 * Sets up a push button whose look comes from generated style text, and lets it shrink by eliding
 * its caption. Construction runs init, which enters the button in a static list used for
 * recolouring icons; the destructor removes it. Once setElidingTexts has stored alternative
 * captions, the size hints and the painting all measure through hintFor, so they agree on the
 * space a caption needs. The style generators are static: genStyleSheet writes the base and state
 * rules and appends the variants, in an order that decides which rule wins.
 */
#include "widgets/base/xqPushButton.h"

#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

int xqPushButton::m_Count = 1;
QList<xqPushButton*> xqPushButton::m_BtnList;

xqPushButton::xqPushButton(QWidget* parent) : xqPushButtonBase(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
}

xqPushButton::~xqPushButton()
{
    // Each init call adds an entry, so all of them are removed; updateAllIconTheme would otherwise
    // call a destroyed button.
    m_BtnList.removeAll(this); // only this one: the others keep their theme
}

void xqPushButton::init(QWidget* w)
{
    m_BtnList.append(this);
    prepare("xqPushButton", m_Count);
    // The property goes back to 0 here, so running init again on a button drops the variant it was
    // given. The registration concerns this button, the default properties the widget passed in.
    setTheProperty(0);
    xqStyleSheet::setDefaultProperties(w);
}

void xqPushButton::updateIconTheme()
{
    xqButtonSupport::recolourIcon(this, icon(), xqStyleSheet::getColor(m_ColorId));
    xqStyledWidget::repolish(this);
}

void xqPushButton::updateAllIconTheme()
{
    // Iterating over a copy keeps the loop valid if a button registers itself meanwhile.
    const QList<xqPushButton*> buttons = m_BtnList;
    for (xqPushButton* button : buttons)
        button->rethemeIcon();
}

void xqPushButton::setIconRotateDeg(double degrees)
{
    m_IconRotateDeg = degrees;
    xqStyledWidget::repolish(this);
}

void xqPushButton::setElidingTexts(const QStringList& texts)
{
    m_ElidingTexts = texts;
    // A push button's own policy keeps it at its hint at least.
    QSizePolicy policy = sizePolicy();
    // Preferred lets a layout go below the size hint, down to minimumSizeHint. The layout then has
    // to ask for the hints again, and the caption is repainted because the elided form may differ.
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QSize xqPushButton::hintFor(const QString& text) const
{
    // As QPushButton::sizeHint measures its own text (no menu here).
    QStyleOptionButton option;
    initStyleOption(&option);
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        // The 4 is the gap after the icon. A 16 pixel icon with a 40 pixel text gives a content
        // width of 60, the icon alone 20.
        w += option.iconSize.width() + 4;
        h = option.iconSize.height();
    }
    // The placeholder gives a button with neither text nor icon a usable size. With an icon and no
    // text it is measured but not counted, as width and height are already set.
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text.isEmpty() ? QStringLiteral("XXXX") : text);
    if (!text.isEmpty() || w == 0)
        w += textSize.width();
    if (!text.isEmpty() || h == 0)
        h = std::max(h, textSize.height());
    option.rect.setSize(QSize(w, h));
    // The style adds its padding, borders and margins to the bare content size, so the result is
    // an outer size that can be compared with width().
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), this)
        .expandedTo(QApplication::globalStrut());
}

QSize xqPushButton::sizeHint() const
{
    if (m_ElidingTexts.isEmpty())
        return xqPushButtonBase::sizeHint();
    // The hint covers the current and all alternative captions, so switching between them does not
    // resize the button. Width and height grow separately: 80 x 24 and 60 x 30 give 80 x 30.
    QSize widest = hintFor(text());
    for (const QString& t : m_ElidingTexts)
        widest = widest.expandedTo(hintFor(t));
    // As tall as a line of Chinese, the program's other language, whichever
    // is shown: its glyphs come from a taller fallback font in most systems.
    widest.setHeight(std::max(widest.height(), hintFor(QStringLiteral("\u9023\u7DDA")).height()));
    return widest;
}

QSize xqPushButton::minimumSizeHint() const
{
    if (m_ElidingTexts.isEmpty())
        return xqPushButtonBase::minimumSizeHint();
    // Room for the ellipsis alone is the lower limit, which leaves the layout free to squeeze the
    // caption.
    return hintFor(QStringLiteral("\u2026"));
}

QString xqPushButton::shownText() const
{
    const QString full = text();
    // This is the number of pixels missing for the full caption. Icon and padding are part of the
    // hint, so they cancel out: with a hint of 120, a width of 100 and a text of 80 pixels, 20 are
    // missing and the text is elided to 60. Empty text is left out because hintFor would measure
    // its placeholder.
    const int short_ = m_ElidingTexts.isEmpty() || full.isEmpty() ? 0 : hintFor(full).width() - width();
    if (short_ <= 0)
        return full;
    const int room = std::max(0, fontMetrics().horizontalAdvance(full) - short_);
    return fontMetrics().elidedText(full, Qt::ElideRight, room);
}

void xqPushButton::paintEvent(QPaintEvent* event)
{
    const bool eliding = !m_ElidingTexts.isEmpty() && !text().isEmpty();
    QStyleOptionButton option;
    initStyleOption(&option);
    // The hovered and pressed faces are pale (light theme) or mid grey
    // (dark): an icon drawn in the buttons' white takes their text colour,
    // as white vanished there. Icons in a colour of their own (the switch
    // glyph, a flat button's) keep it.
    const bool paleFace = isEnabled() && !option.icon.isNull() && m_ColorId == xqStyleSheet::xSC_BTN_COLOR
                          && m_Property != QVariant(int(SwitchValue))
                          && (option.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    // The base class paints the ordinary case. Otherwise only the local option is altered, so
    // text() and icon() keep their full values for measuring and for the next paint.
    if (!eliding && !paleFace) {
        xqPushButtonBase::paintEvent(event);
        return;
    }
    if (eliding)
        option.text = shownText();
    // Only the sunken flag picks the colour, so a button both hovered and pressed gets the pressed
    // one.
    if (paleFace)
        option.icon =
            xqIcon::updateIconTheme(option.icon, xqStyledWidget::stateTextColor(option.state & QStyle::State_Sunken));
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void xqPushButton::setupGraphicsEffect()
{
    xqButtonSupport::installDropShadow(this);
}

void xqPushButton::setBackgroundColor(const QColor& color)
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QPushButton")).setBackgroundColor(color);
    // This replaces the widget's whole own style sheet. Qt prefers a widget's own sheet to the
    // application's whatever the selectors, so the colour also holds while the button is hovered
    // or pressed.
    setStyleSheet(b.genStyleSheet());
}

// Radius, margin and colours are written into the text as they are now; after a theme change the
// method has to be called again for the widget to follow.
void xqPushButton::setupStyleSheet(QWidget* w)
{
    if (!w)
        return;
    xqStyleSheet b;
    b.addContent(QStringLiteral("padding-left: 4px;padding-right: 4px;padding-top: 4px;padding-bottom: 4px;"
                                "border-width: 1px;border-style: solid;border-radius: %1px;margin: %2px;"
                                "outline: 0;background-color: transparent;")
                     .arg(xqStyleSheet::getTheRadius())
                     .arg(xqStyleSheet::getLayoutMargin()));
    b.setBorderColor(xqStyleSheet::getColor(xqStyleSheet::xSC_BTN_BORDER));
    b.setForegroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_BTN_COLOR));
    // Declarations without a selector apply to `w` itself.
    w->setStyleSheet(b.getContent());
}

void xqPushButton::handle_Msg(int, const QVariant&) {}

// --- style rules -------------------------------------------------------------

namespace {
QString variant(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QPushButton"), xqPushButton::m_PropertyName, value);
}

QColor role(int r)
{
    return xqStyleSheet::getColor(r);
}

QColor transparent(int r)
{
    // The role's red, green and blue are kept and only the opacity goes to zero.
    QColor c = role(r);
    c.setAlpha(0);
    return c;
}

QString gradient(int r0, int g0, int b0, int r1, int g1, int b1)
{
    // Both x values are equal, so the gradient runs straight down: the first three numbers are the
    // top colour, the last three the bottom one. The closing semicolon lets further declarations
    // follow.
    return QStringLiteral("background-color:QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                          "stop: 0 rgba(%1, %2, %3, 255), stop: 1 rgba(%4, %5, %6, 255));")
        .arg(r0)
        .arg(g0)
        .arg(b0)
        .arg(r1)
        .arg(g1)
        .arg(b1);
}
} // namespace

QString xqPushButton::genStyleSheet()
{
    using S = xqStyleSheet;
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QPushButton")).setFont_Default(QString());
    b.addContent(QStringLiteral("padding-left: 4px;padding-right: 4px;padding-top: 4px;padding-bottom: 4px;"
                                "border-width: 1px;border-style: solid;border-radius: %1px;margin: %2px;outline: 0;")
                     .arg(S::getTheRadius())
                     .arg(S::getLayoutMargin()));
    b.addContent(S::isThemeLight() ? gradient(30, 139, 250, 25, 28, 116) : gradient(120, 120, 120, 68, 68, 68));
    b.setBorderColor(role(S::xSC_BTN_BORDER));
    b.setForegroundColor(QColor(Qt::white));
    out += b.genStyleSheet();

    // Hovered and pressed faces are pale in the light theme and mid grey in
    // the dark one: their texts take a colour that reads on them (the accent
    // blue was 3.7:1 on the hover face, white on the pressed ones 1.2:1 and
    // 2.1:1).
    xqStyledWidget::rule(b, QStringLiteral("QPushButton:hover")).setBackgroundColor(role(S::xSC_BTN_HOVER_BK));
    b.setBorderColor(role(S::xSC_EDIT_BORDER_HOVER));
    b.setForegroundColor(xqStyledWidget::stateTextColor(false));
    out += b.genStyleSheet();

    // Focus sets the border colour alone, so a focused button that is hovered keeps the hover fill
    // and text.
    xqStyledWidget::rule(b, QStringLiteral("QPushButton:focus")).setBorderColor(role(S::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();

    // A button being pressed is usually hovered too. Both selectors weigh the same and the last
    // one wins, so this rule has to stay after the hover rule.
    xqStyledWidget::rule(b, QStringLiteral("QPushButton:pressed")).setBackgroundColor(role(S::xSC_BTN_PRESSED_BK));
    b.setBorderColor(role(S::xSC_EDIT_BORDER_HOVER));
    b.setForegroundColor(xqStyledWidget::stateTextColor(true));
    out += b.genStyleSheet();

    // The dark theme's disabled grey on a dark button (3.7:1); on the light
    // grey a dark grey (3.8:1): the theme's disabled grey there was 1.4:1.
    xqStyledWidget::rule(b, QStringLiteral("QPushButton:disabled"))
        .setTheColor(QStringLiteral("color"), S::isThemeDark() ? role(S::xSC_COLOR_DISABLED) : QColor(88, 88, 88));
    b.setBackgroundColor(S::isThemeDark() ? role(S::xSC_BTN_BK) : QColor(Qt::lightGray));
    out += b.genStyleSheet();

    // The variants must come after the state rules. A property in a selector weighs as much as a
    // pseudo state, so a later variant rule wins over QPushButton:hover for the declarations it
    // contains. A flat button therefore stays transparent under the pointer.
    return out + genStyleSheet_Flat() + genStyleSheet_Small() + genStyleSheet_GroupBox() + genStyleSheet_Menu_MaxMin()
           + genStyleSheet_Highlight();
}

QString xqPushButton::genStyleSheet_Flat()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, variant(3))
        .addContent(QStringLiteral("padding-left: 8px;padding-right: 8px;padding-top: 4px;padding-bottom: 4px;"
                                   "border: none;outline: 0;background-color: transparent;"));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR));
    return b.genStyleSheet();
}

QString xqPushButton::genStyleSheet_Small()
{
    xqStyleSheet b;
    // Only the padding changes; gradient, border and state colours still come from the base rules.
    xqStyledWidget::rule(b, variant(13))
        .addContent(QStringLiteral("padding-top: 2px;padding-bottom: 2px;padding-left: 2px;padding-right: 2px;"));
    return b.genStyleSheet();
}

QString xqPushButton::genStyleSheet_GroupBox()
{
    using S = xqStyleSheet;
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(11) + QStringLiteral(", ") + variant(12))
        .addContent(QStringLiteral("font-weight: 570;border: 0px solid;padding-left: 10px;padding-top: 3px;"
                                   "padding-bottom: 3px;"));
    b.setBackgroundColor(transparent(S::xSC_DEFAULT_BK));
    b.setForegroundColor(role(S::xSC_COLOR));
    out += b.genStyleSheet();

    // The text colour set for these variants above would also win over the general disabled rule,
    // so they need a disabled rule of their own.
    xqStyledWidget::rule(b, variant(11) + QStringLiteral(":disabled, ") + variant(12) + QStringLiteral(":disabled"))
        .setForegroundColor(role(S::xSC_COLOR_DISABLED));
    out += b.genStyleSheet();

    // Only 12 reacts to the pointer, and only with its text colour; 11 looks the same when
    // hovered.
    xqStyledWidget::rule(b, variant(12)).setPseudoStates(QStringLiteral("hover"));
    b.setForegroundColor(role(S::xSC_BORDER_HOVER));
    return out + b.genStyleSheet();
}

QString xqPushButton::genStyleSheet_Menu_MaxMin()
{
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(5) + QStringLiteral(", ") + variant(6))
        .addContent(QStringLiteral("margin: 0px;padding: 0px;background-color: transparent;border: none;"
                                   "padding: 0px;border-radius: 0px;"));
    out += b.genStyleSheet();
    const QString background = QStringLiteral("background-color");
    xqStyledWidget::rule(b, variant(5)).setPseudoStates(QStringLiteral("hover"));
    b.setTheColor(background, role(xqStyleSheet::xSC_BTN_HOVER_BK));
    out += b.genStyleSheet();
    // The hover fill of 6 is a fixed red in both themes, whereas 5 follows the theme's hover
    // colour.
    xqStyledWidget::rule(b, variant(6)).setPseudoStates(QStringLiteral("hover"));
    b.setTheColor(background, QColor(Qt::red));
    return out + b.genStyleSheet();
}

QString xqPushButton::genStyleSheet_Highlight()
{
    xqStyleSheet b;
    // The plain colour first; the gradient after it is the one Qt applies.
    xqStyledWidget::rule(b, variant(HighlightValue)).setTheColor(QStringLiteral("background-color"), QColor(Qt::darkGreen));
    // These greens do not depend on the theme. Text and border colours are not set here, so they
    // still follow the base and state rules.
    b.addContent(gradient(0, 200, 0, 0, 128, 0));
    return b.genStyleSheet();
}

QString xqPushButton::genStyleSheet_Text()
{
    xqStyleSheet b;
    // The rule matches on the caption itself, exactly "Yes", so a translated caption does not get
    // it. Nor is it part of the text genStyleSheet returns.
    xqStyledWidget::rule(b, QStringLiteral("QPushButton[text=\"Yes\"]"))
        .setBackgroundColor(transparent(xqStyleSheet::xSC_DEFAULT_BK));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR));
    return b.genStyleSheet();
}

// --- glyphs ------------------------------------------------------------------

void xqPushButton::paintEvent_DrawBorder(QPainter* painter)
{
    // The painter belongs to the caller and must already be active; save and restore hand it back
    // with its pen and brush unchanged.
    if (!painter || !painter->isActive())
        return;
    painter->save();
    painter->setPen(QPen(Qt::green));
    // Giving the brush a colour does not change its NoBrush style, so the inside stays unfilled
    // and only the green outline appears.
    QBrush brush(Qt::NoBrush);
    brush.setColor(Qt::red);
    painter->setBrush(brush);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 4.0, 4.0, Qt::AbsoluteSize);
    painter->restore();
}

namespace {
QPen glyphPen()
{
    // The square cap lengthens a line by half the pen width at each end, so an 8 pixel line covers
    // 10.
    return QPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

void xqPushButton::paintMinimum(QPaintEvent*)
{
    // Nothing is drawn unless m_Painter is set and active at the time of the call. The glyph pen
    // stays set on it afterwards.
    if (!m_Painter || !m_Painter->isActive())
        return;
    const int cx = width() / 2;
    const int cy = height() / 2;
    m_Painter->setPen(glyphPen());
    m_Painter->drawLine(cx - 4, cy, cx + 4, cy);
}

void xqPushButton::paintMaximum(QPaintEvent*)
{
    if (!m_Painter || !m_Painter->isActive())
        return;
    const int cx = width() / 2;
    const int cy = height() / 2;
    m_Painter->setPen(glyphPen());
    // A QRect made from two corners includes both, hence the 3: the square is 8 x 8. On a 30 x 20
    // button it runs from (11, 6) to (18, 13). Its inside is filled with whatever brush the
    // painter holds.
    m_Painter->drawRect(QRect(QPoint(cx - 4, cy - 4), QPoint(cx + 3, cy + 3)));
}

void xqPushButton::paintClose(QPaintEvent*) {}
