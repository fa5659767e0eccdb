#pragma once
// Answers the modal seams while it lives: every message box run
// (xqMessageBox::run, popUpMsgBox) and every file chooser
// (xqFileDialog) is recorded and answered at once, so no test waits on a
// real exec(). Header only; the test links the layer that has the seams.
//
//   xModalAnswers modal;
//   modal.m_Button = QMessageBox::Yes;            // the answer to questions
//   modal.m_Paths = {dir.filePath("a.txt")};      // the next choosers' answers
//   page.exportToFile("Log");
//   QCOMPARE(modal.m_Boxes, QStringList({"Export complete"}));

#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"

#include <QList>
#include <QStringList>

class xModalAnswers
{
public:
    xModalAnswers()
    {
        xqMessageBox::setAnswerer([this](xqMessageBox& box) {
            m_Boxes << box.text();
            m_Icons << box.icon();
            m_Titles << box.windowTitle();
            m_BoxButtons << int(box.standardButtons());
            return m_Button;
        });
        xqFileDialog::setAnswerer([this](const xqFileDialog::Request& request) {
            m_Requests << request;
            return m_Paths.isEmpty() ? QString() : m_Paths.takeFirst();
        });
    }
    ~xModalAnswers()
    {
        xqMessageBox::setAnswerer({});
        xqFileDialog::setAnswerer({});
    }
    xModalAnswers(const xModalAnswers&) = delete;
    xModalAnswers& operator=(const xModalAnswers&) = delete;

    // --- message boxes, in the order run ---------------------------------
    QStringList m_Boxes; // their texts
    QList<int> m_Icons;
    QStringList m_Titles;
    QList<int> m_BoxButtons;
    int m_Button = QMessageBox::Ok; // what every box is answered

    // --- file choosers --------------------------------------------------
    QList<xqFileDialog::Request> m_Requests;
    QStringList m_Paths; // taken one per chooser; none left answers a cancel
};
