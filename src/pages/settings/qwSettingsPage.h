#pragma once
// Base of every product settings page: the settings-page pattern once, so a
// product page adds only its widgets, its model and its values.
//
//   page lock        a refresh holds it (lock), the edit handler tries it
//                    (tryLock(0)) and returns when it is taken, so a refresh
//                    is never written back nor reported as an edit
//   refresh          on the product's update message while the product type
//                    is the page's: showModel(), values stored as unchanged,
//                    program highlight and command pane brought up to date
//                    (the VELKO page: the first two only); once for the
//                    updates delivered together (a read's answer of many
//                    lines), as their delivery ends, before any other
//                    message of the page and before an edit is stored, the
//                    user's changed values kept on top (refreshKeepingEdits)
//   edit             storeWidgets(), pane regenerated, program button lit
//                    exactly while something differs from the unchanged values
//   pane             genCommands('C'), one line per paragraph (trimmed, its
//                    fields as composed) and a closing CR LF paragraph
//   program          edit handler once, values stored as unchanged where the
//                    page does so, the pane handed to the paced batch send;
//                    refused while a field holds text a sentence cannot carry
//                    as typed or its form refuses (named with its reason in
//                    the notice line above Program), or while a line of the
//                    batch is one the road's wire guard would refuse (Program
//                    disabled, the reason its tool tip): nothing of such a
//                    batch is sent; refused
//                    too while a settings import runs or waits
//   refresh request  Query_DeviceSetting with an empty payload; refused,
//                    saying why, while a settings import runs or waits
//   status poll      a 1000 ms timer while a session is open, the query on
//                    every fifth qualifying tick (xSettingsPoll)
//   link's end       a batch still going out stops (the rest would reach the
//                    next unit), at the end's first stage
//   disconnection    the same; timer stopped, model reset, widgets refreshed
//                    from it, sub-editors reset (pages that do so)
//   language         updateText()
//
// Sub-editors (parameter rows, TAG block, key) are asked through
// subEditorsChanged() / updateSubEditorsPrevious() / resetSubEditors().
//
// A derived page builds its widgets, then calls setupPattern() with the
// command pane and the program button. GUI thread only.

#include "pages/settings/xSettingsPoll.h"

#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <string>
#include <utility>
#include <vector>

class xqLabel;
class xqPlainTextEdit;
class xqPushButton;
class xqSplitter;

class qwSettingsPage : public xqWidget
{
    Q_OBJECT
public:
    // The values of the pattern that differ between pages.
    struct Pattern
    {
        int productType = 0;
        int updateMsg = -1;             // the product model's update message
        int programFlags = 0x01;
        int programPaceMs = 50;
        bool storeUnchangedOnProgram = false;
        bool refreshUpdatesPane = true; // false: the VELKO page
        bool resetOnDisconnect = true;  // false: the VELKO page
        bool closingLine = true;        // the pane ends with a CR LF paragraph
        bool editBeforeProgram = true;  // false: the pane is sent as typed
        bool keepPaneCursor = false;    // the pane's cursor and scroll survive a refill
        bool addressesUnit = false;     // the batch names the unit by its unique identifier
    };

    qwSettingsPage(const Pattern& pattern, QWidget* parent);
    ~qwSettingsPage() override;

    const Pattern& pattern() const { return m_Pattern; }
    // Tests shorten Program's pace, as they do the agent's intervals.
    void setProgramPaceMs(int ms) { m_Pattern.programPaceMs = ms; }

    // The page's configuration sentences with the status letter.
    virtual std::vector<std::string> genCommands(char status) const = 0;
    // genCommands('R') without the key sentences: the settings export.
    std::vector<std::string> getSettingCmds() const;

    void refreshFromModel();
    // The refresh of updates delivered together is still to run.
    bool isRefreshDue() const { return m_RefreshDue; }
    void handleDataChanged();
    void displayCommands();
    // False when nothing was started (a batch of the page still runs, or a
    // field is refused: programRefusal()).
    bool sendConfigure();
    // Why Program sends nothing now, empty when it sends: a settings import
    // runs (qImportReplay::programRefusal), settings not read,
    // a value the user set that cannot go as shown (valueRefusal()), a
    // field of the page or of a sub-editor in its error state holds what a
    // sentence cannot carry as typed, or a line of the batch is one the
    // road would refuse (xqWidget::batchRefusal).
    QString programRefusal() const;
    // What the user is told about a field's text that keeps Program from
    // sending.
    static QString refusalText(const QString& text);
    // What the user is told while settings the page programs were not read
    // from the device in this link session (the queries by name).
    static QString unreadText(const QStringList& unread);
    // Why a batch that names the unit by its unique identifier waits.
    static QString unidentifiedText();
    // What the user is told about a key line edited in the pane: its key is
    // masked, so it stands for no sentence.
    static QString maskedLineText(const QString& line);
    // The pane's lines to the paced batch send, a masked key line as the
    // sentence it stands for; nothing when a masked line was edited.
    bool sendPane();
    // False when refused (the user was told why): nothing was asked.
    bool requestRefresh();
    void pollTick();

    bool isChanged() const;
    bool isProgramHighlighted() const;
    bool hasUnsentEdits() const override { return isProgramHighlighted(); }
    xqPlainTextEdit* commandPane() const { return m_Pane; }
    xqPushButton* programButton() const { return m_Program; }
    // The line above Program that names a field whose text keeps Program
    // from sending, and why; hidden while none does.
    xqLabel* programNotice() const { return m_Notice; }
    QMutex& pageLock() { return m_PageLock; }
    QTimer& pollTimer() { return m_PollTimer; }

public slots:
    void handleMsg(int msg, const QVariant& var);

protected:
    // Model -> widgets (the page lock is held).
    virtual void showModel() = 0;
    // Widgets -> model.
    virtual void storeWidgets() = 0;
    virtual void updateText() {}
    virtual void resetModel() {}
    virtual bool subEditorsChanged() const { return false; }
    // The sub-editors whose fields count for programRefusal().
    virtual QList<const xqWidget*> subEditorPages() const { return {}; }
    // The queries of the page's settings the device has not answered in this
    // link session: until they are read Program sends nothing, as nothing
    // would stand for the device's values.
    virtual QStringList unreadSettings() const { return {}; }
    // Why a value the user set cannot go as shown (empty: it can).
    virtual QString valueRefusal() const { return {}; }
    // Whether the page's own rule lets Program be used now (a refusal aside).
    virtual bool programEnabled() const { return true; }
    virtual void updateSubEditorsPrevious() {}
    // Widgets the widget group does not track that the user changed (a
    // checkable group box): their values are kept over a refresh as the
    // group's changed widgets are.
    virtual QList<QObject*> untrackedEdits() const { return {}; }
    // True, the user told why, while a refresh must not be asked for (a
    // settings import runs or waits); a page's Read asks before it acts.
    bool refreshRefused();
    virtual void resetSubEditors() {}
    // Status poll: the query (empty: no poll), the page's conditions and its
    // poll state (one per page class).
    virtual QString statusQuery() const { return {}; }
    virtual int statusQueryFlags() const { return 1; }
    virtual xSettingsPoll::Input pollConditions(bool qualifies) const { return {qualifies, false, false}; }
    virtual xSettingsPoll* pollState() { return nullptr; }
    // After every tick of the poll timer, with what the tick did.
    virtual void pollTicked(xSettingsPoll::Tick) {}
    // Once a program batch has started.
    virtual void programStarted() {}
    // The program batch ended; complete when every line was written. After an
    // incomplete batch the page's edits count as unsent (isChanged) until a
    // complete program or a refresh from the device.
    void programEnded(bool complete);
    // Every other message the page hears: a subclass runs the rows of its
    // own table here, declared with serveThrough.
    virtual void handleOtherMsg(int msg, const QVariant& var);

    // Wires the pane, the program button and the message handler.
    void setupPattern(xqPlainTextEdit* pane, xqPushButton* program);
    // The settings area beside the command pane in a horizontal splitter: the
    // area keeps its room, the pane (no wrapping, any width) starts collapsed.
    xqSplitter* paneSplitter(QWidget* area, xqPlainTextEdit* pane);
    void storeUnchanged();
    // The highlight, and Program's refusal with it.
    void updateHighlight();
    // Program enabled, or disabled with the refusal as its tool tip.
    void updateProgramRefusal();

private:
    static const xqMsgTable<qwSettingsPage>& baseTable();
    // The first field the user changed that is refused, named with its
    // reason; empty when none is.
    QString fieldRefusal() const;
    void addNoticeLine();
    // The page's key lines as the pane shows them (masked) and as they go out.
    std::pair<QStringList, QStringList> maskedLines() const;
    // The pane's lines as Program sends them: a masked key line as the
    // sentence it stands for.
    QStringList outgoingLines() const;
    // The first pane line holding the mask that is none of the page's masked
    // lines (the user edited it), empty when there is none.
    QString editedMaskedLine() const;
    // A product's update: the page of that product refreshes.
    void productUpdated(int msg);
    // The refresh still due, with what the user changed since the last one
    // shown again over the device's values.
    void refreshKeepingEdits();
    // The end of `link` (0: the link, whichever it was): a batch still going
    // out on it stops.
    void linkEnded(int link);
    Pattern m_Pattern;
    QMutex m_PageLock;
    QTimer m_PollTimer;
    xqPlainTextEdit* m_Pane = nullptr;
    // The pane's masked lines and the sentences they stand for.
    std::pair<QStringList, QStringList> m_MaskedLines;
    xqPushButton* m_Program = nullptr;
    xqLabel* m_Notice = nullptr;
    bool m_Unsent = false; // the last program did not reach the device whole
    int m_ProgramLink = 0; // the link the last batch went out on (xZarnAppConfig::sessionLink)
    bool m_FillingPane = false;
    bool m_RefreshDue = false; // an update came; its refresh waits for the delivery's end
    QString m_RefusalShown;
    QString m_ProgramToolTip; // while a refusal is shown
};
