#include "widgets/views/xqAppStyleSheet.h"

#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqMainWindow.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqStatusBar.h"
#include "widgets/views/xqTabBar.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"
#include "widgets/views/xqTextBrowser.h"
#include "widgets/views/xqToolTip.h"
#include "widgets/views/xqTreeView.h"
#include "widgets/views/xqTreeWidget.h"

const std::vector<xqAppStyleSheet::Row>& xqAppStyleSheet::rows()
{
    static const std::vector<Row> table = {
        {"xqCheckBox", nullptr},
        {"xqComboBox", nullptr},
        {"xqFrame", nullptr},
        {"xqGroupBox", nullptr},
        {"xqLabel", &xqLabel::genStyleSheet},
        {"xqLineEdit", nullptr},
        {"xqListView", nullptr},
        {"xqMenuBar", nullptr},
        {"xqMenu", nullptr},
        {"xqMessageBox", &xqMessageBox::genStyleSheet},
        {"xqMainWindow", &xqMainWindow::genStyleSheet},
        {"xqPlainTextEdit", nullptr},
        {"xqPushButton", &xqPushButton::genStyleSheet},
        {"xqScrollArea", nullptr},
        {"xqStackedWidget", nullptr},
        {"xqStatusBar", &xqStatusBar::genStyleSheet},
        {"xqSpinBox", nullptr},
        {"xqScrollBar", nullptr},
        {"xqSplitter", nullptr},
        {"xqTabBar", &xqTabBar::genStyleSheet},
        {"xqTableView", &xqTableView::getStyleSheet},
        {"xqTabWidget", &xqTabWidget::genStyleSheet},
        {"xqTextBrowser", &xqTextBrowser::genStyleSheet},
        {"xqTimeEdit", nullptr},
        {"xqToolButton", &xqToolButton::genStyleSheet},
        {"xqTreeView", &xqTreeView::genStyleSheet},
        {"xqTreeWidget", &xqTreeWidget::genStyleSheet},
        {"xqToolTip", &xqToolTip::genStyleSheet},
        {"xqWidget", &xqWidget::genStyleSheet},
    };
    return table;
}

QString xqAppStyleSheet::generate()
{
    QString sheet;
    for (const Row& row : rows())
        if (row.generator)
            sheet += row.generator();
    return sheet;
}

QString xqAppStyleSheet::generate(xqStyleSheet::xTheme theme, int fontSize)
{
    return xqStyledWidget::generate(static_cast<Generator>(&xqAppStyleSheet::generate), theme, fontSize);
}
