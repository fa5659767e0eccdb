/*
 * Implements a group box that can fold its content, react to hover and clicks, and keep room for a
 * longer title, and generates the rules that style it. A toggle runs handle_OnToggle, which adopts
 * the content through checkLayout when needed and then shows or hides the holder. Hover swaps the
 * style property for a moment while m_Property remembers the resting value that leaveEvent puts
 * back. The genStyleSheet functions write the rules that those property values select.
 */
#include "widgets/views/xqGroupBox.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

#include <algorithm>

const QString xqGroupBox::m_PropertyName = QStringLiteral("xGroupBoxType");
int xqGroupBox::m_Count = 1;

xqGroupBox::xqGroupBox(QWidget* parent) : QGroupBox(parent)
{
    xqStyledWidget::joinPageGroup(this);
    // init creates the holder widget that handle_OnToggle dereferences, so it runs before the
    // toggled signal is connected.
    init(this);
    setupConnection();
    setEnabled(true);
}

void xqGroupBox::init(QWidget*)
{
    m_Foldable = false;
    m_Clickable = false;
    // A child from the start, so it always ends with the box; hidden until it
    // holds the content.
    m_ContentWidget = new QWidget(this);
    m_ContentWidget->hide();
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqGroupBox", m_Number, false);
}

void xqGroupBox::setupConnection()
{
    // The method is public; the unique connection keeps a second call from making the slot run
    // twice for one toggle.
    connect(this, &QGroupBox::toggled, this, &xqGroupBox::handle_OnToggle, Qt::UniqueConnection);
}

void xqGroupBox::setFoldable(bool foldable)
{
    // Passing false clears just the flag: the check box in the title stays, and a toggle no longer
    // touches the content.
    m_Foldable = foldable;
    if (foldable)
        setCheckable(true);
}

void xqGroupBox::setClickable(bool clickable)
{
    m_Clickable = clickable;
}

void xqGroupBox::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    // Kept as the resting value: enterEvent picks the highlight from it and leaveEvent restores
    // it.
    m_Property = value;
}

// The holder stays hidden after the move, because it was hidden explicitly in init.
// handle_OnToggle sets its visibility right afterwards; another caller has to do the same.
void xqGroupBox::checkLayout()
{
    QLayout* content = layout();
    // Adopted already, or nothing to adopt: a box without a layout keeps its
    // children where they are.
    if (m_ContentWidget->layout() || !content)
        return;
    m_ContentWidget->setLayout(content); // takes the layout and its widgets off the box
    // This must follow the move above: a widget takes one layout at a time, and Qt refuses a
    // second while the first is still installed.
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    // Without margins or spacing of its own, the outer layout adds nothing to the margins the
    // adopted layout already has.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_ContentWidget, 1);
}

void xqGroupBox::handle_OnToggle()
{
    if (m_Foldable) {
        checkLayout();
        // Without an adopted layout the holder is empty, so it stays hidden and the children
        // remain as they are. Otherwise the first uncheck moves the content and hides it, and the
        // next check shows it again.
        if (m_ContentWidget->layout())
            m_ContentWidget->setVisible(isChecked());
    }
    // Sent for foldable and other boxes alike, after the content's visibility is settled.
    emit stateChangeds(0);
}

// --- hover and click -----------------------------------------------------------

void xqGroupBox::enterEvent(QEvent*)
{
    if (m_Clickable)
        m_Cursor.push(QCursor(Qt::PointingHandCursor));
    // The tiles highlight while the pointer is over them; m_Property keeps
    // their own value.
    const int hover = m_Property == QVariant(1) ? 2 : m_Property == QVariant(4) ? 5 : 0;
    // Writes the property directly, not through setTheProperty, which would also overwrite
    // m_Property. A tile of type 1 would then remember 2, and leaving it could not bring back 1.
    if (hover)
        xqStyledWidget::setStyleProperty(this, m_PropertyName, hover);
}

void xqGroupBox::leaveEvent(QEvent*)
{
    setTheProperty(m_Property);
    m_Cursor.pop(); // only what this box's enter pushed
}

void xqGroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so a click that toggles the check box has already folded or
    // unfolded the content when single_MouseRelease is sent.
    QGroupBox::mouseReleaseEvent(event);
    if (m_Clickable)
        emit single_MouseRelease();
}

// --- rules ---------------------------------------------------------------------

namespace {
const QString kBold = QStringLiteral("font-weight: bold;font-family: Arial Black;");
const QColor kLightBlue(166, 202, 240);

QString tile(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QGroupBox"), xqGroupBox::m_PropertyName, value);
}

// A tile: its background and a light-blue border.
QString blueTile(xqStyleSheet& b, int value, const QColor& background, const QString& more)
{
    xqStyledWidget::rule(b, tile(value)).setTheColor(QStringLiteral("background-color"), background);
    b.setBorderColor(kLightBlue);
    b.addContent(more + kBold);
    return b.genStyleSheet();
}
} // namespace

QSize xqGroupBox::minimumSizeHint() const
{
    // The base hint is a lower bound: the steps below can widen or heighten it but not shrink it.
    QSize size = QGroupBox::minimumSizeHint();
    // Without a title the reserve is not applied either.
    if (title().isEmpty())
        return size;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    for (const QString& text : {title(), m_TitleReserve}) {
        if (text.isEmpty())
            continue;
        // The style measures the text in the option, so each candidate is put there in turn.
        option.text = text;
        const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        // The label's left offset is counted twice, once for each side. With an offset of 10 and a
        // label 100 wide, the box asks for at least 120.
        size.setWidth(std::max(size.width(), label.left() + label.width() + label.left()));
    }
    if (!m_TitleReserve.isEmpty()) {
        // As QGroupBox measures its own title.
        const QFontMetrics metrics = fontMetrics();
        const QSize text(metrics.horizontalAdvance(m_TitleReserve + QLatin1Char(' ')), metrics.height());
        // After the loop the option still holds the reserve, because it is the last candidate and
        // is not empty here. expandedTo takes the larger value of width and height separately.
        size = size.expandedTo(style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, this));
    }
    return size;
}

void xqGroupBox::setTitleReserve(const QString& widest)
{
    // An unchanged reserve returns early, so repeated calls do not trigger a new layout pass.
    if (widest == m_TitleReserve)
        return;
    m_TitleReserve = widest;
    // Tells the parent layout that the size hint has changed; otherwise it could go on using the
    // old one.
    updateGeometry();
}

// Writes the plain box first, then its title, then the tile variants, one builder serving the
// first two rules in turn.
QString xqGroupBox::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QGroupBox")).setFont_Default(QString());
    b.addContent(QStringLiteral("border-width: 2;border-style: solid;border-radius: %1px;").arg(S::getTheRadius()));
    b.setBorderColor(S::getColor(S::xSC_BORDER_GrpBox));
    // The top margin is the strip in which the title sits, since the title rule below takes the
    // margin as its origin. The padding keeps the content clear of it. Change these values
    // together with the title's padding.
    b.addContent(QStringLiteral("margin-top: 12px;padding-top: 10px;") + kBold);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QGroupBox::title")).setTheColor(QStringLiteral("color"), QColor(Qt::white));
    b.addContent(QStringLiteral("subcontrol-origin: margin;left: 10px;border-width: 1;border-style: solid;"
                                "border-radius: 4px;"));
    b.setTheColor(QStringLiteral("border-color"), QColor(192, 192, 192));
    b.addContent(QStringLiteral("padding: 2 13px 2 13px;margin-top: 1px;"
                                "background-color:QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                "stop: 0 rgba(120, 120, 120, 255), stop: 1 rgba(80, 80, 80, 255));"));
    out += b.genStyleSheet();
    return out + genStyleSheet_HomePage() + genStyleSheet_DiagnosisPage() + genStyleSheet_WiFi_Selected()
           + genStyleSheet_WiFi_Unselected() + genStyleSheet_GNSSPage();
}

QString xqGroupBox::genStyleSheet_HomePage()
{
    xqStyleSheet b;
    const QString width = QStringLiteral("border-width: 2;");
    // The pointer's tile lightens in the light theme and greys in the dark
    // one: cream under the dark theme's light texts made them unreadable.
    const QColor hover = xqStyleSheet::isThemeDark() ? xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK_2)
                                                     : QColor(255, 251, 240);
    return blueTile(b, 1, xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK), width)
           + blueTile(b, 2, hover, width);
}

// Type 3 has no highlight partner in enterEvent, so one rule is enough.
QString xqGroupBox::genStyleSheet_DiagnosisPage()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, tile(3)).setTheColor(QStringLiteral("background-color"),
                                                 xqStyleSheet::getColor(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    b.addContent(kBold);
    return b.genStyleSheet();
}

QString xqGroupBox::genStyleSheet_WiFi_Selected()
{
    xqStyleSheet b;
    // The border shorthand comes before the colour, because a shorthand written later would reset
    // the border colour. The rule for type 7 keeps the same order.
    xqStyledWidget::rule(b, tile(6)).addContent(kBold + QStringLiteral("border: 2px dashed;"));
    b.setBorderColor(QColor(131, 134, 137));
    b.setTheColor(QStringLiteral("background-color"),
                  xqStyleSheet::getColor(xqStyleSheet::xSC_GRPBOX_BORDER_HIGHLIGHT));
    return b.genStyleSheet();
}

QString xqGroupBox::genStyleSheet_WiFi_Unselected()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, tile(7)).setTheColor(QStringLiteral("background-color"),
                                                 xqStyleSheet::getColor(xqStyleSheet::xSC_TABLE_BK));
    b.addContent(kBold + QStringLiteral("border: 2px solid;"));
    b.setBorderColor(xqStyleSheet::getColor(xqStyleSheet::xSC_LISTVIEW_BK));
    return b.genStyleSheet();
}

QString xqGroupBox::genStyleSheet_GNSSPage()
{
    xqStyleSheet b;
    // Type 4 is the resting black tile and type 5 its grey highlight, the pair that enterEvent
    // switches between.
    QString out = blueTile(b, 4, QColor(0, 0, 0), QString()) + blueTile(b, 5, QColor(80, 80, 80), QString());
    // A link on the black and grey tiles takes their light blue: the light
    // theme's dark link blue was 3:1 on black.
    xqStyledWidget::rule(b, tile(4) + QStringLiteral(" QLabel[xLabelType=\"12\"], ") + tile(5)
                                + QStringLiteral(" QLabel[xLabelType=\"12\"]"))
        .setForegroundColor(kLightBlue);
    return out + b.genStyleSheet();
}
