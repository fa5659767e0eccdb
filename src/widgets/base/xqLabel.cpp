/*
 * Extends QLabel with mouse and hover signals, a font size fitted to the label's area, and style
 * rules by variant. A left release emits clicked; while multi-click is on, clicked also feeds a
 * counter that a one second timer clears, and the fifth click within an interval emits
 * signal_MultiClicked. layout() measures the text against documentRect() and changes the font only
 * if another size fits better. The genStyleSheet functions return rules selected by the xLabelType
 * property, while setupStyleSheet writes declarations straight onto this one label.
 */
#include "widgets/base/xqLabel.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

const QString xqLabel::m_PropertyName = QStringLiteral("xLabelType");
int xqLabel::m_Count = 1;

xqLabel::xqLabel(QWidget* parent, Qt::WindowFlags f) : QLabel(parent, f)
{
    init(this);
}

xqLabel::xqLabel(const QString& text, QWidget* parent, Qt::WindowFlags f) : QLabel(text, parent, f)
{
    init(this);
}

xqLabel::~xqLabel()
{
    // The timer is a child of the label and is deleted only by the QObject base, so it is stopped
    // and unlinked while the label is still whole.
    if (m_Timer) {
        m_Timer->stop();
        disconnect(m_Timer, &QTimer::timeout, this, &xqLabel::onOneSecondTimer);
    }
}

// Only the default properties go to w; the number, name, timer pointer and weight are this label's
// own. It has to run before setMultiClickEvent, because it sets the timer pointer to null without
// stopping a timer.
void xqLabel::init(QWidget* w)
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqLabel", m_Number, true);
    m_Timer = nullptr;
    m_FontWeight = QFont::Normal;
    xqStyleSheet::setDefaultProperties(w);
}

void xqLabel::setTheProperty(const QVariant& value)
{
    // The value picks the look: variant() builds its selectors on this same property.
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqLabel::setupStyleSheet(int type)
{
    // Without the customised style the label keeps whatever sheet it has.
    if (!xqStyleSheet::useCustomizeStyle())
        return;
    xqStyleSheet b;
    // A weight that has no name writes no declaration: an empty value would
    // make Qt drop the whole sheet.
    if (const char* weight = QMetaEnum::fromType<QFont::Weight>().valueToKey(m_FontWeight))
        b.addContent(QStringLiteral("font-weight: %1;").arg(QLatin1String(weight)));
    b.setFontSize(xqStyleSheet::getFontSize());
    b.addContent(QStringLiteral("padding: 4px;"));
    // The type is an argument, not the xLabelType value: type 1 gives the title colours here,
    // while variant 1 in genStyleSheet_Schedule is red on light grey. Types outside 1 to 3 get
    // only the weight, size and padding.
    switch (type) {
    case 1:
        b.setForegroundColor(QColor(xqStyleSheet::isThemeDark() ? Qt::white : Qt::black));
        b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_TITLE_BK));
        break;
    // The schedule's green and yellow cells: pale under black in the light
    // theme, dark shades of them under the theme's text in the dark one.
    case 2:
        b.setForegroundColor(xqStyleSheet::isThemeDark() ? xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR)
                                                         : QColor(Qt::black));
        b.setBackgroundColor(xqStyleSheet::isThemeDark() ? QColor(32, 48, 32) : QColor(240, 255, 240));
        break;
    case 3:
        b.setForegroundColor(xqStyleSheet::isThemeDark() ? xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR)
                                                         : QColor(Qt::black));
        b.setBackgroundColor(xqStyleSheet::isThemeDark() ? QColor(58, 52, 32) : QColor(255, 248, 220));
        break;
    default:
        break;
    }
    // Declarations without a selector: they apply to the label itself.
    if (!b.getContent().isEmpty())
        setStyleSheet(b.getContent());
}

// --- multi-click ---------------------------------------------------------------

void xqLabel::setMultiClickEvent(bool on)
{
    // Switching on again reuses the timer and restarts its interval.
    if (on) {
        if (!m_Timer)
            m_Timer = new QTimer(this);
        m_Timer->stop();
        m_Timer->setInterval(1000);
        m_Timer->start();
        // Unique, because a second link would count each click twice and the signal would come at
        // the third click instead of the fifth.
        connect(this, &xqLabel::clicked, this, &xqLabel::onClicked, Qt::UniqueConnection);
        connect(m_Timer, &QTimer::timeout, this, &xqLabel::onOneSecondTimer, Qt::UniqueConnection);
        return;
    }
    if (m_Timer) {
        m_Timer->stop();
        disconnect(m_Timer, &QTimer::timeout, this, &xqLabel::onOneSecondTimer);
    }
    disconnect(this, &xqLabel::clicked, this, &xqLabel::onClicked);
}

void xqLabel::onOneSecondTimer()
{
    // The interval runs on its own and does not start with the first click: three clicks before a
    // tick and two after it do not add up to five.
    m_ClickCount = 0;
}

void xqLabel::onClicked()
{
    // The fifth click emits, and so does each further one until the timer clears the counter.
    if (++m_ClickCount > 4)
        emit signal_MultiClicked();
}

// --- events --------------------------------------------------------------------

void xqLabel::mousePressEvent(QMouseEvent* event)
{
    // Global coordinates, so the offsets stay right even if a receiver moves the label along with
    // the pointer.
    if (event->button() == Qt::LeftButton)
        m_DragFrom = event->globalPos();
    QLabel::mousePressEvent(event);
}

void xqLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint now = event->globalPos();
        const QPoint offset = now - m_DragFrom;
        // The start moves along, so each signal carries one step and not the whole way: a press at
        // (100,100) with moves to (103,100) and (105,101) emits (3,0) and then (2,1).
        m_DragFrom = now;
        if (!offset.isNull())
            emit signal_mouseDrag(QVariant(offset));
    }
    QLabel::mouseMoveEvent(event);
}

void xqLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Neither the distance dragged nor the pointer's position is checked, so the end of a drag
    // emits clicked too. A double click gives clicked, doubleClicked, clicked.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void xqLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // Qt's default handler passes the event on as a press, which sets m_DragFrom for a drag that
    // starts with the second click.
    QLabel::mouseDoubleClickEvent(event);
}

void xqLabel::enterEvent(QEvent*)
{
    emit signal_hover(true);
}

void xqLabel::leaveEvent(QEvent*)
{
    emit signal_hover(false);
}

// --- font fitting --------------------------------------------------------------

QRect xqLabel::documentRect() const
{
    QRect r = contentsRect();
    const int m = margin();
    r.adjust(m, m, -m, -m);
    // Resolves the alignment for the layout direction, so in a right-to-left layout the left and
    // right tests below see the side the text really stands on.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int d = m;
    // A negative indent means automatic. With a frame the text then stands half an x from the
    // edge, margin included: an x 8 wide and a margin of 1 give 8 / 2 - 1 = 3 more.
    if (indent() < 0 && frameWidth() != 0)
        d = QApplication::fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (d > 0) {
        // Only the side the text is aligned to is moved in; centred text loses nothing.
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + d);
        else if (align & Qt::AlignRight)
            r.setRight(r.right() - d);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + d);
        else if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - d);
    }
    return r;
}

// Looks for the largest point size at which the wrapped text still fits the area's height, going
// one point at a time from the current size. Only the height is compared; the width counts through
// the word wrap.
void xqLabel::layout()
{
    const QString content = text();
    if (content.isEmpty())
        return; // every size fits nothing: there is no size to find
    QFont f = font();
    const QRect area = documentRect();
    // One less than the true height, as QRect's bottom is its last row; heightAt measures the same
    // way, so the two compare correctly.
    const int areaHeight = area.bottom() - area.top();
    const auto heightAt = [&](int points) {
        QFont sized = f;
        sized.setPointSize(points);
        const QRect bound = QFontMetrics(sized).boundingRect(area, Qt::TextWordWrap, content);
        return bound.bottom() - bound.top();
    };

    // A font set in pixels reports -1 here; neither search runs then and the font stays.
    const int start = f.pointSize();
    int result = start;
    if (start > 1 && areaHeight < heightAt(start)) {
        for (int p = start;; --p) { // shrink until it fits
            // With an area of 40 and heights of 50, 45 and 38 at 12, 11 and 10 points, a start at
            // 12 ends at 10. An equal height does not yet count as fitting here, and 1 is the
            // floor even when the text is still too tall.
            if (p <= 1 || heightAt(p - 1) < areaHeight) {
                result = p <= 1 ? p : p - 1;
                break;
            }
        }
    } else if (start > 1) {
        for (int p = start;; ++p) { // grow while it still fits
            // Stops at the last size whose successor would be too tall; an equal height still
            // fits. The upper limit ends the search for short text in a large label, and a start
            // already at or above it is kept.
            if (p >= MaxFitPointSize || areaHeight < heightAt(p + 1)) {
                result = p;
                break;
            }
        }
    }
    // An unchanged size skips setFont and the font change and relayout it brings.
    if (result != start) {
        f.setPointSize(result);
        setFont(f);
    }
    qDebug().noquote() << QStringLiteral("Text:%1 size:%2").arg(content).arg(result);
}

// --- style rules ---------------------------------------------------------------

namespace {
QString variant(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QLabel"), xqLabel::m_PropertyName, value);
}

QString family(const QString& name)
{
    return QStringLiteral("font-family: \"%1\";").arg(name);
}

QString arial()
{
    return family(xqStyleSheet::fontFamily(0));
}

QColor role(int r)
{
    return xqStyleSheet::getColor(r);
}

const QString kPaddingBlock = QStringLiteral(
    "padding-top: 2px;padding-bottom: 2px;padding-left: 5px;padding-right: 5px;spacing: 0px;");

// A caption variant: Arial at `points`, then the caller's declarations.
xqStyleSheet& caption(xqStyleSheet& b, int value, int points)
{
    xqStyledWidget::rule(b, variant(value)).addContent(arial());
    b.setFontSize(points);
    return b;
}
} // namespace

QString xqLabel::genStyleSheet()
{
    using S = xqStyleSheet;
    xqStyleSheet b;
    QString out;
    // One builder serves all the rules, so each is turned into text and appended before the next
    // one begins.
    xqStyledWidget::rule(b, QStringLiteral("QLabel")).setFont_Default(QString());
    b.setForegroundColor(role(S::xSC_COLOR));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QLabel")).setPseudoStates(QStringLiteral("disabled"));
    b.setForegroundColor(role(S::xSC_COLOR_DISABLED));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, variant(5)).addContent(arial());
    b.setFontSize(8);
    b.addContent(QStringLiteral("padding-top: 0px;padding-bottom: 0px;padding-left: 2px;padding-right: 2px;"
                                "margin: 0px;"));
    b.setForegroundColor(role(S::xSC_COLOR));
    b.addContent(QStringLiteral("background-color: transparent;"));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, variant(13)).addContent(family(S::monospacedFont()));
    out += b.genStyleSheet();

    // The instrument rules (variants 8 and 9) are not part of this sum; a sheet that needs them
    // has to add genStyleSheet_Instrument itself.
    return out + genStyleSheet_Schedule() + genStyleSheet_TabBar() + genStyleSheet_BlueText()
           + genStyleSheet_Clickable() + genStyleSheet_BoldBigger() + genStyleSheet_GnssItems();
}

QString xqLabel::genStyleSheet_Schedule()
{
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(1)).addContent(QStringLiteral("padding: 10px;"));
    b.setForegroundColor(QColor(Qt::red));
    b.setBackgroundColor(QColor(245, 245, 245));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, variant(2)).setForegroundColor(QColor(Qt::black));
    b.setBackgroundColor(QColor(240, 255, 240));
    out += b.genStyleSheet();
    // The extra QFrame makes this variant apply only to labels that have a frame among their
    // ancestors.
    xqStyledWidget::rule(b, QStringLiteral("QFrame ") + variant(3)).setForegroundColor(QColor(Qt::white));
    b.setBackgroundColor(QColor(255, 248, 220));
    return out + b.genStyleSheet();
}

QString xqLabel::genStyleSheet_TabBar()
{
    xqStyleSheet b;
    caption(b, 6, xqStyleSheet::getFontSize() + 2).addContent(QStringLiteral("font-weight: bold;") + kPaddingBlock);
    QColor clear = role(xqStyleSheet::xSC_COLOR);
    // Set before the alpha is cleared: the same colour object then becomes the fully transparent
    // background, and in the other order the text would vanish as well.
    b.setForegroundColor(clear);
    clear.setAlpha(0);
    b.setBackgroundColor(clear);
    return b.genStyleSheet();
}

QString xqLabel::genStyleSheet_BlueText()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, variant(11)).addContent(arial());
    b.setForegroundColor(role(xqStyleSheet::xSC_LABEL_BlueText));
    return b.genStyleSheet();
}

QString xqLabel::genStyleSheet_Clickable()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, variant(12)).addContent(arial());
    b.setForegroundColor(role(xqStyleSheet::xSC_LABEL_CLICKABLE));
    return b.genStyleSheet();
}

QString xqLabel::genStyleSheet_BoldBigger()
{
    xqStyleSheet b;
    caption(b, 14, xqStyleSheet::getFontSize() + 5)
        .addContent(QStringLiteral("font-weight: 900;") + kPaddingBlock + QStringLiteral("text-align: right;"));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR));
    return b.genStyleSheet();
}

QString xqLabel::genStyleSheet_GnssItems()
{
    xqStyleSheet b;
    caption(b, 15, xqStyleSheet::getFontSize())
        .addContent(kPaddingBlock + QStringLiteral("text-align: right;font-weight: bold;"));
    b.setForegroundColor(QColor(Qt::white));
    return b.genStyleSheet();
}

QString xqLabel::genStyleSheet_Instrument()
{
    const QString tahoma = family(xqStyleSheet::fontFamily(1));
    const int points = xqStyleSheet::getFontSize();
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, variant(8)).addContent(tahoma);
    b.setFontSize(points);
    b.setForegroundColor(QColor(Qt::lightGray));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, variant(9)).addContent(tahoma);
    // Multiplied first, since 3 / 2 alone is 1 in integers: 12 points give 18, and 13 give 19.
    b.setFontSize(points * 3 / 2);
    b.addContent(QStringLiteral("font-weight: 900;"));
    b.setForegroundColor(QColor(Qt::white));
    return out + b.genStyleSheet();
}
