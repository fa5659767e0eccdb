#pragma once
// The About dialog: the brand logo, the program version with its build date
// and time, and a read-only notice (the maker's copyright and the Qt
// licensing notice). Built once, hidden, by the main window; closing it only
// hides it, so the same dialog shows again. Its texts are not translated.
//
// GUI thread only; not on the bus.

#include "widgets/base/xqDialog.h"

#include <QString>

class xqLabel;
class xqPlainTextEdit;

class qdAbout : public xqDialog
{
    Q_OBJECT
public:
    explicit qdAbout(QWidget* parent = nullptr);

    // "3.74(260121-5.15.2) (Build Jan 21 2026 17:27:29)".
    static QString versionLine();
    static QString noticeText();

    xqLabel* logoLabel() const { return m_Logo; }
    xqLabel* versionLabel() const { return m_Version; }
    xqPlainTextEdit* noticeView() const { return m_Notice; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void init();
    void setupDisp();

    xqLabel* m_Logo = nullptr;
    xqLabel* m_Version = nullptr;
    xqPlainTextEdit* m_Notice = nullptr;
};
