#include "widgets/views/xqAppStyleSheet.h"

#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqMainWindow.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/base/xqWidget.h"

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
        {"xqStatusBar", nullptr},
        {"xqSpinBox", nullptr},
        {"xqScrollBar", nullptr},
        {"xqSplitter", nullptr},
        {"xqTabBar", nullptr},
        {"xqTableView", nullptr}, // its generator is named getStyleSheet
        {"xqTabWidget", nullptr},
        {"xqTextBrowser", nullptr},
        {"xqTimeEdit", nullptr},
        {"xqToolButton", &xqToolButton::genStyleSheet},
        {"xqTreeView", nullptr},
        {"xqTreeWidget", nullptr},
        {"xqToolTip", nullptr},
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
