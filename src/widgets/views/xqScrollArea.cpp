/*
 * Makes a scroll area whose minimum width follows its content, and wraps page layouts in one. When
 * the content's layout changes, eventFilter announces new geometry, and the surrounding layout
 * then asks minimumSizeHint again.
 */
#include "widgets/views/xqScrollArea.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

int xqScrollArea::m_Count = 1;

xqScrollArea::xqScrollArea(QWidget* parent) : QScrollArea(parent)
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqScrollArea", m_Number, true);
    init();
}

void xqScrollArea::init()
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // As wide as its content (minimumSizeHint): it only ever scrolls up and down.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (xqStyleSheet::useCustomizeStyle())
        setCornerWidget(new xqWidget(this));
}

QString xqScrollArea::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QScrollArea")).addContent(QStringLiteral("background-color: transparent;"));
    // The two child steps reach the viewport's direct children, the content widget among them;
    // widgets deeper in the page keep their own background.
    return b.genStyleSheet() + QStringLiteral("QScrollArea > QWidget > QWidget {background-color: transparent;}");
}

void xqScrollArea::setPageLayout(QWidget* page, QLayout* content, QWidget* inner)
{
    if (!inner) {
        page->setLayout(content);
        return;
    }
    inner->setLayout(content);
    auto* scroll = new xqScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    // Given the page as parent, the layout installs itself there, so the page must not have a
    // layout yet.
    auto* outer = new QVBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

QSize xqScrollArea::minimumSizeHint() const
{
    QSize size = QScrollArea::minimumSizeHint();
    const QWidget* content = widget();
    if (!content || !widgetResizable() || horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return size;
    // Room for the bar is kept even while it is hidden, so its appearance doesn't cover the
    // content: a content width of 400 and a bar of 16 ask for 416 without a frame.
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    const int least = content->minimumSizeHint().expandedTo(content->minimumSize()).width();
    size.setWidth(std::max(size.width(), least + 2 * frameWidth() + bar));
    return size;
}

bool xqScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content's least width changed with its texts or widgets: so does ours.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    // The base class needs these events as well, to adjust its scroll bars when the content is
    // resized.
    return QScrollArea::eventFilter(watched, event);
}
