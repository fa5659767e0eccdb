/*
 * Tool buttons register themselves in a static list, so one call can recolour the icons of all
 * live buttons after a theme change. Each button owns a colorize effect and an animation of its
 * colour; setTheEffect switches that pulse on and off, and setupGraphicsEffect ends it by
 * installing a shadow instead. The generators at the end write the style rules, in which order
 * matters because many selectors carry equal weight and the later rule then wins.
 */
#include "widgets/base/xqToolButton.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QDebug>
#include <QGraphicsColorizeEffect>
#include <QPropertyAnimation>

const QString xqToolButton::m_PropertyName = QStringLiteral("xToolBtnType");
QList<xqToolButton*> xqToolButton::m_ToolBtnList;

xqToolButton::xqToolButton(QWidget* parent) : QToolButton(parent), m_Parent(parent)
{
    init(this);
}

xqToolButton::~xqToolButton()
{
    // The registry holds raw pointers, so a button must leave it before it dies. removeAll also
    // covers a button for which init ran more than once, as each run appends an entry.
    m_ToolBtnList.removeAll(this); // only this one: the others keep their theme
}

void xqToolButton::init(QWidget* w)
{
    m_ToolBtnList.append(this);
    m_IconFixColor = false;
    m_Property = 0; // kept only: the property itself comes with the first setTheProperty
    m_ColorId = xqStyleSheet::xSC_COLOR;
    setIconSize(xqStyleSheet::iconSize());
    // At strength 0 the effect leaves the button's own colours as they are, so it can stay
    // installed while no pulse runs.
    auto* effect = new QGraphicsColorizeEffect(this);
    effect->setColor(Qt::black);
    effect->setStrength(0.0);
    // The button takes ownership of the effect and deletes the one it had before, which is why
    // m_ColorizeEffect is a QPointer.
    setGraphicsEffect(effect);
    m_ColorizeEffect = effect;
    // Null on the first run. On a later one the old animation belongs to the effect just replaced,
    // so a new one is made for the new effect.
    delete m_ColorAnimation;
    m_ColorAnimation = new QPropertyAnimation(effect, "color", this);
    m_ColorAnimation->stop();
    xqStyleSheet::setDefaultProperties(w);
}

// The value picks the rule by its number: 4 matches `QToolButton[xToolBtnType="4"]`, from
// genStyleSheet_IconOnly.
void xqToolButton::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    m_Property = value;
}

void xqToolButton::setTextHide(bool hide)
{
    m_HiddenText.setHidden(this, hide);
}

// setTheColorId and setIconFixColor only store their values; a new colour role shows once this
// runs.
void xqToolButton::updateIconTheme()
{
    if (!m_IconFixColor)
        xqButtonSupport::recolourIcon(this, icon(), xqStyleSheet::getColor(m_ColorId));
}

void xqToolButton::updateAllIconTheme()
{
    // The loop walks a copy, so a button created meanwhile joins the registry without disturbing
    // this round.
    const QList<xqToolButton*> buttons = m_ToolBtnList;
    for (xqToolButton* button : buttons) {
        if (button->m_IconFixColor) {
            qDebug() << button->text() << button->toolTip() << "fix color";
            continue;
        }
        button->updateIconTheme();
        button->update();
    }
}

// Once the colorize effect is gone, m_ColorizeEffect reads null and setTheEffect returns at its
// first test. The animation has to be stopped by hand because it loops without end.
void xqToolButton::setupGraphicsEffect()
{
    if (m_ColorAnimation)
        m_ColorAnimation->stop(); // its effect goes with the replacement
    xqButtonSupport::installDropShadow(this);
}

void xqToolButton::setTheEffect(int effect)
{
    if (!m_ColorizeEffect || !m_ColorAnimation)
        return;
    if (effect == 0) {
        m_ColorizeEffect->setStrength(0.0);
        m_ColorAnimation->stop();
    } else if (effect == 1) {
        // The animation changes only the effect's colour; without strength the pulse would run
        // unseen.
        m_ColorizeEffect->setStrength(1.0);
        // Starting again would throw a running pulse back to blue.
        if (m_ColorAnimation->state() == QAbstractAnimation::Running)
            return;
        m_ColorAnimation->setStartValue(QColor(Qt::blue));
        m_ColorAnimation->setEndValue(QColor(Qt::red));
        m_ColorAnimation->setDuration(1000);
        // Loops until stopped. Each round takes a second from blue to red, passing an even mix of
        // both at 500 ms, and the next begins at blue again.
        m_ColorAnimation->setLoopCount(-1);
        // Keeps the animation object after a stop, so m_ColorAnimation stays valid for the next
        // start.
        m_ColorAnimation->start(QAbstractAnimation::KeepWhenStopped);
    }
}

void xqToolButton::enterEvent(QEvent* event)
{
    emit hovered(true);
    QToolButton::enterEvent(event);
    // Paired with the pop in leaveEvent.
    m_Cursor.push(xqButtonSupport::hoverCursor(this));
    update();
    xqStyledWidget::showToolTipNow(this);
}

void xqToolButton::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QToolButton::leaveEvent(event);
    m_Cursor.pop();
    update();
}

// --- style rules -------------------------------------------------------------

namespace {
QString variant(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QToolButton"), xqToolButton::m_PropertyName, value);
}

// Selects on Qt's own toolButtonStyle property: 0 is icon only, 2 is text beside the icon. These
// rules therefore reach buttons that never had setTheProperty called.
QString qtStyle(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QToolButton"), QStringLiteral("toolButtonStyle"), value);
}

// Reads the theme at the moment of the call, so the generated text holds fixed colours and must be
// generated anew after a theme change.
QColor role(int r)
{
    return xqStyleSheet::getColor(r);
}
} // namespace

QString xqToolButton::genStyleSheet()
{
    using S = xqStyleSheet;
    const QString radius = QStringLiteral("border-radius: %1px;").arg(S::getTheRadius());
    xqStyleSheet b;
    QString out;
    // The plain "transparent" stands first; the theme colour after it is the one Qt applies.
    xqStyledWidget::rule(b, qtStyle(0)).addContent(QStringLiteral("background-color: transparent;"));
    b.setBackgroundColor(role(S::xSC_TAB_CONTENT_BK));
    b.addContent(QStringLiteral("padding: 4px;border-width: 1px;border-style: solid;") + radius);
    b.setForegroundColor(role(S::xSC_COLOR));
    b.setBorderColor(role(S::xSC_BORDER));
    out += b.genStyleSheet();

    QColor clear = role(S::xSC_BORDER);
    clear.setAlpha(0);
    xqStyledWidget::rule(b, qtStyle(2)).setBackgroundColor(clear);
    b.addContent(QStringLiteral("padding-left: 8px;padding-right: 8px;padding-top: 2px;padding-bottom: 2px;"
                                "border-width: 1px;border-style: solid;")
                 + radius + QStringLiteral("text-align: center;"));
    b.setForegroundColor(role(S::xSC_COLOR));
    b.setBorderColor(role(S::xSC_BORDER));
    out += b.genStyleSheet();

    // An attribute selector and a pseudo-state weigh the same in Qt style sheets, so this rule has
    // to follow the two base rules to override their colours.
    xqStyledWidget::rule(b, QStringLiteral("QToolButton:hover")).setBackgroundColor(role(S::xSC_BTN_CHECKED_BK));
    b.setForegroundColor(role(S::xSC_COLOR_HOVER));
    b.setBorderColor(role(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();

    // Placed after the hover rule, so that its text and border colours win where both match.
    xqStyledWidget::rule(b, QStringLiteral("QToolButton:disabled")).setForegroundColor(role(S::xSC_COLOR_DISABLED));
    b.setBorderColor(role(S::xSC_BORDER_DISABLED));
    out += b.genStyleSheet();

    // Tool buttons with a menu show neither its arrow nor its button.
    xqStyledWidget::rule(b, QStringLiteral("QToolButton::menu-button")).addContent(QStringLiteral("width: 0px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QToolButton::menu-arrow")).addContent(QStringLiteral("image: none;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QToolButton::menu-indicator")).addContent(QStringLiteral("width: 0px;"));
    out += b.genStyleSheet();

    // The variants come last to override the base rules of equal weight: a button of type 4 with
    // toolButtonStyle 0 matches both and takes its padding and border from the variant.
    return out + genStyleSheet_TabBar() + genStyleSheet_IconOnly() + genStyleSheet_Flat();
}

QString xqToolButton::genStyleSheet_IconOnly()
{
    using S = xqStyleSheet;
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(4))
        .addContent(QStringLiteral("background-color: transparent;border: none;padding: 4px;border-width: 0px;"
                                   "border-style: solid;border-radius: %1px;")
                        .arg(S::getTheRadius()));
    b.setForegroundColor(role(S::xSC_COLOR));
    b.setBorderColor(role(S::xSC_BORDER));
    out += b.genStyleSheet();
    // Attribute plus pseudo-state outweighs the plain variant rule, so the hover background shows
    // over its transparent one.
    xqStyledWidget::rule(b, variant(4) + QStringLiteral(":hover")).setBackgroundColor(role(S::xSC_BTN_CHECKED_BK));
    return out + b.genStyleSheet();
}

QString xqToolButton::genStyleSheet_Flat()
{
    xqStyleSheet b;
    // Having no hover rule of its own, a flat button stays transparent under the pointer: this
    // rule follows the general hover rule at equal weight.
    xqStyledWidget::rule(b, variant(3)).addContent(QStringLiteral("background-color: transparent;border: none;"));
    return b.genStyleSheet();
}

QString xqToolButton::genStyleSheet_TabBar()
{
    using S = xqStyleSheet;
    // Never given a selector: it only collects the declarations that types 8 and 9 share, taken
    // out with getContent(). With a font size of 12 their text is 14 px or pt, as setFontSize
    // writes it.
    xqStyleSheet block;
    block.setFontSize(S::getFontSize() + 2);
    block.addContent(QStringLiteral("font-weight: bold;background-color: transparent;border-width: 0px;"
                                    "border-style: solid;border-color: blue;padding-left: 4px;padding-right: 4px;"
                                    "margin: 0px;border-radius: 0px;"));
    block.setForegroundColor(role(S::xSC_COLOR));
    const QString tab = block.getContent();

    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(8)).addContent(tab);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, variant(9)).addContent(tab + QStringLiteral("margin: 0px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, variant(10)).setFontSize(S::getFontSize());
    b.addContent(QStringLiteral("margin: 0px;padding: 0px;spacing: 0px;background-color: transparent;border: none;"
                                "font-family: \"%1\";")
                     .arg(S::monospacedFont()));
    out += b.genStyleSheet();
    // Each selector in the list needs its own ":hover", as a pseudo-state binds only to the
    // selector it is attached to.
    xqStyledWidget::rule(b, variant(8) + QStringLiteral(":hover, ") + variant(9) + QStringLiteral(":hover"))
        .setBackgroundColor(role(S::xSC_HOVER_BK));
    out += b.genStyleSheet();
    // The checked rules follow the hover rule at equal weight, so a checked tab keeps its
    // background under the pointer. Types 8 and 9 differ here only in the background role.
    xqStyledWidget::rule(b, variant(8) + QStringLiteral(":checked")).setForegroundColor(role(S::xSC_COLOR));
    b.setBackgroundColor(role(S::xSC_TAB_CONTENT_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, variant(9) + QStringLiteral(":checked")).setForegroundColor(role(S::xSC_COLOR));
    b.setBackgroundColor(role(S::xSC_TAB_CONTENT_BK_2));
    return out + b.genStyleSheet();
}
