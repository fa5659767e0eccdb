/*
 * Joins the style rules of many widget classes into one text by walking a table of function
 * pointers and appending what each function returns. The table is built once and kept, but the
 * text is not: each call of generate() runs the generators again, so the result follows the theme
 * and font in force at that moment. The overload with a theme and a size hands the plain overload
 * to xqStyledWidget::generate as a callback, so both forms go through the same walk.
 */
#include "widgets/views/xqAppStyleSheet.h"

#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqListView.h"
#include "widgets/base/xqMainWindow.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqTimeEdit.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqFrame.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMenu.h"
#include "widgets/views/xqMenuBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqScrollBar.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStackedWidget.h"
#include "widgets/views/xqStatusBar.h"
#include "widgets/views/xqTabBar.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"
#include "widgets/views/xqTextBrowser.h"
#include "widgets/views/xqToolTip.h"
#include "widgets/views/xqTreeView.h"
#include "widgets/views/xqTreeWidget.h"

// Returns a reference to a function-local static, built on the first call and alive until the
// program ends, so callers may keep the reference. Building it stores addresses and runs no
// generator.
const std::vector<xqAppStyleSheet::Row>& xqAppStyleSheet::rows()
{
    // The position of a row is its place in the cascade: xqWidget comes last, so its rules win a
    // tie against those of any row above. Two rows break the naming pattern: xqProgressDialog
    // takes its rules from xqProgressBar, and xqTableView's function is getStyleSheet.
    static const std::vector<Row> table = {
        {"xqCheckBox", &xqCheckBox::genStyleSheet},
        {"xqComboBox", &xqComboBox::genStyleSheet},
        {"xqFrame", &xqFrame::genStyleSheet},
        {"xqGroupBox", &xqGroupBox::genStyleSheet},
        {"xqLabel", &xqLabel::genStyleSheet},
        {"xqLineEdit", &xqLineEdit::genStyleSheet},
        {"xqListView", &xqListView::genStyleSheet},
        {"xqMenuBar", &xqMenuBar::genStyleSheet},
        {"xqMenu", &xqMenu::genStyleSheet},
        {"xqMessageBox", &xqMessageBox::genStyleSheet},
        {"xqMainWindow", &xqMainWindow::genStyleSheet},
        {"xqPlainTextEdit", &xqPlainTextEdit::genStyleSheet},
        {"xqProgressDialog", &xqProgressBar::genStyleSheet_Dialog},
        {"xqPushButton", &xqPushButton::genStyleSheet},
        {"xqScrollArea", &xqScrollArea::genStyleSheet},
        {"xqStackedWidget", &xqStackedWidget::genStyleSheet},
        {"xqStatusBar", &xqStatusBar::genStyleSheet},
        {"xqSpinBox", &xqSpinBox::genStyleSheet},
        {"xqScrollBar", &xqScrollBar::genStyleSheet},
        {"xqSplitter", &xqSplitter::genStyleSheet},
        {"xqTabBar", &xqTabBar::genStyleSheet},
        {"xqTableView", &xqTableView::getStyleSheet},
        {"xqTabWidget", &xqTabWidget::genStyleSheet},
        {"xqTextBrowser", &xqTextBrowser::genStyleSheet},
        {"xqTimeEdit", &xqTimeEdit::genStyleSheet},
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
    // Rows are appended in table order. The test is needed because a call through a null function
    // pointer is undefined.
    for (const Row& row : rows())
        if (row.generator)
            sheet += row.generator();
    return sheet;
}

QString xqAppStyleSheet::generate(xqStyleSheet::xTheme theme, int fontSize)
{
    // The name generate stands for two overloads; the cast picks the one without parameters, the
    // one that fits Generator.
    return xqStyledWidget::generate(static_cast<Generator>(&xqAppStyleSheet::generate), theme, fontSize);
}
