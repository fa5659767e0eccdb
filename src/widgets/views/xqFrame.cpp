/*
 * Provides frames that double as separator lines, by two separate routes. One route sets a style
 * property that the rules from genStyleSheet_Line match, so the line follows the theme's splitter
 * colour. The other, makeLine, sets the frame shape and a fixed size directly on a widget and is
 * shared by getLine and setLineShape.
 */
#include "widgets/views/xqFrame.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QDebug>

#include <utility>

const QString xqFrame::m_PropertyName = QStringLiteral("xFrameType");
int xqFrame::m_Count = 1;

namespace {
void makeLine(QFrame* frame, QFrame::Shape shape)
{
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    // setFrameStyle sets shape and shadow together, so this call settles both whatever the two
    // calls above left.
    frame->setFrameStyle(shape | QFrame::Plain);
    frame->setLineWidth(1);
    if (shape == QFrame::HLine)
        frame->setFixedHeight(1);
    else if (shape == QFrame::VLine)
        frame->setFixedWidth(1);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->update();
}
} // namespace

// The default type is 0, which is the vertical line's value, so a frame made without a type
// carries that variant. Pass something other than 0 or 1 for a frame without line rules.
xqFrame::xqFrame(QWidget* parent, int frameType) : QFrame(parent), m_FrameType(frameType)
{
    init();
}

xqFrame::~xqFrame()
{
    if (xqStyleSheet::isDebugEnabled()) {
        qDebug().noquote() << QStringLiteral("~xqFrame %1, %2").arg(m_Number).arg(m_Count);
        --m_Count;
    }
}

void xqFrame::init()
{
    setAutoFillBackground(true);
    setTheProperty(m_FrameType);
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqFrame", m_Number, false);
}

void xqFrame::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    update();
}

QFrame* xqFrame::getLine(QFrame::Shape shape)
{
    // This is a plain QFrame that is given no style property here, so its look comes from
    // makeLine.
    auto* line = new QFrame;
    makeLine(line, shape);
    return line;
}

void xqFrame::setLineShape(QFrame::Shape shape)
{
    makeLine(this, shape);
}

void xqFrame::setBackgroundColor(QColor color)
{
    color.setAlpha(255);
    xqStyleSheet b;
    b.setBackgroundColor(color);
    // The sheet is set on this widget itself, and Qt lets a widget's own sheet win over the
    // application's. It replaces any sheet set on this frame before.
    setStyleSheet(b.getContent());
}

QColor xqFrame::backgroundColor() const
{
    return palette().color(QPalette::Current, QPalette::Window);
}

QString xqFrame::setBackgroundLinerGradient(QColor, QColor)
{
    return QStringLiteral("background-color: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop: 0 yellow, stop: 1 green);");
}

void xqFrame::setupStyleSheet(QWidget*) {}

QString xqFrame::genStyleSheet()
{
    return genStyleSheet_Line();
}

QString xqFrame::genStyleSheet_Line()
{
    const QColor line = xqStyleSheet::getColor(xqStyleSheet::xSC_SPLITTER);
    QString out;
    xqStyleSheet b;
    // Each pass writes one rule: value 1 limits the height and gives a horizontal line, value 0
    // limits the width and gives a vertical one. The limit is all that differs; both passes share
    // the reset of margins and borders and the colour.
    for (const auto& [value, limit] : {std::pair{1, "max-height: 1;"}, std::pair{0, "max-width: 1;"}}) {
        xqStyledWidget::rule(b, xqStyledWidget::variantSelector(QStringLiteral("QFrame"), m_PropertyName, value))
            .addContent(QStringLiteral("outline: none;margin: 0px;padding: 0px;border: none;"));
        b.addContent(QLatin1String(limit));
        b.setTheColor(QStringLiteral("background-color"), line);
        out += b.genStyleSheet();
    }
    return out;
}
