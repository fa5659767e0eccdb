#pragma once
// A production tab of "Setup before shipping": one per product model. The
// setup page asks a tab only for its command pane (what "Send Commands"
// sends, as the pane reads at the click) and tells it to refresh from the
// product model when the device's values for it arrive.
//
// A maker that makes no tab gets the bare one below (an empty pane, which
// sends nothing).

#include "widgets/base/xqWidget.h"

#include <QStringList>

class QTextDocument;
class xqPlainTextEdit;

class qwProductTab : public xqWidget
{
    Q_OBJECT
public:
    using xqWidget::xqWidget;
    // The command pane's document; never null.
    virtual QTextDocument* getCommands() = 0;
    // Refresh the tab's fields and command pane from the product model.
    virtual void updateDispData() = 0;
    // Asked at "Send Commands": false while the tab holds input that must not
    // go out (the tab shows why); the page then sends nothing.
    virtual bool readyToSend() { return true; }

    // Why "Send Commands" sends nothing while the device has not reported
    // some of the production data in this link session (the rows' titles
    // with their sub ids, e.g. "Manufacture (USER 999,6251)").
    static QString unreadText(const QStringList& rows)
    {
        return QStringLiteral("Not read from the device yet: %1. Send Commands sends nothing until the device has "
                              "reported its production data (read the device again).")
            .arg(rows.join(QStringLiteral(", ")));
    }

    // Why a serial number in its error state sends nothing.
    static constexpr const char* UnsafeSerialText =
        "The serial number holds what a sentence cannot carry as typed (, * $ ! \\ ^ ~, a control character "
        "or a character outside printable ASCII): it is not sent until it is corrected.";
};

// The bare tab: an editable command pane and nothing else.
class qwProductTabEmpty : public qwProductTab
{
    Q_OBJECT
public:
    explicit qwProductTabEmpty(QWidget* parent = nullptr);
    QTextDocument* getCommands() override;
    void updateDispData() override {}
    xqPlainTextEdit* commandPane() const { return m_Commands; }

private:
    xqPlainTextEdit* m_Commands = nullptr;
};
