#include "widgets/views/xqScrollArea.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"

#include <QVBoxLayout>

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
    if (xqStyleSheet::useCustomizeStyle())
        setCornerWidget(new xqWidget(this));
}

QString xqScrollArea::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QScrollArea")).addContent(QStringLiteral("background-color: transparent;"));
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
    auto* outer = new QVBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}
