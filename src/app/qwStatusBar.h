#pragma once
// The main window's status bar: connection state (icon and text), the name of
// the link, a wall clock, a notice that says what the user must know at once
// (for a few seconds: a command not sent, no link; until the user reconnects
// or clicks it: the link was lost), the progress bar of long operations, the
// own-ship position, the GNSS UTC date and time, and the program version.
// While a notice is shown it takes the link name's, the clock's and the
// version's room; it is written in the fields' font, so it never sets the
// bar's height. A kept notice is not covered by a passing one: what a lost
// link may leave keyed outweighs a line that found no link; only a notice
// that the program stopped what the user started passes over it. It follows
// the language.
//
// The version field is also the engineering-mode gate: five clicks between two
// ticks of its click timer ask for the pass phrase (typed hidden; compared,
// never logged or shown). A text that contains the pass phrase of ./config.ini
// [Service] EngineeringPassPhrase restarts the program in engineering mode
// (Action_Reboot 2: the window ends the link and restarts, after asking
// about a certification test still transmitting); in engineering mode
// already it only says so.
//
// The component widget hides itself; the window installs getStatusBar(). The
// pass-phrase dialog runs through xqInputDialog's seam, the notice through the
// message-box seam the window hands over.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QColor>
#include <QList>
#include <QTime>

#include <array>
#include <functional>
#include <memory>

class QStatusBar;
class QTimer;
class xData_GNSS;
class xMsgBoxSeam;
class xqLabel;
class xqProgressBar;
class xqStatusBar;

class qwStatusBar : public xqWidget
{
    Q_OBJECT
public:
    enum Field { Icon = 0, State, Name, Clock, Utc, Position, Version, FieldCount };

    explicit qwStatusBar(QWidget* parent = nullptr);
    ~qwStatusBar() override;

    QStatusBar* getStatusBar() const;
    void updateText(int index, const QString& text);
    void updateUtiliyVersion(const QString& version);

    // Null runs the notice modally.
    void setMsgBoxSeam(xMsgBoxSeam* seam) { m_Seam = seam; }

    // For the window and tests.
    xqLabel* field(int index) const;
    xqProgressBar* progressBar() const { return m_ProgressBar; }
    xqLabel* notice() const { return m_Notice; }
    // Passing: shown for NoticeMs (a repeat starts the time again), unless a
    // kept notice or a Stopped one in its time stands. Stopped: passing,
    // shown over a kept notice too, which comes back after it: the program
    // stopped what the user started.
    // Kept: shown until the next Session_Connected or a click on it.
    // `whole`, when given, is the tool tip: the notice's longer form.
    enum NoticeKind { Passing, Stopped, Kept };
    void showNotice(const QString& text, NoticeKind kind = Passing, const QString& whole = QString());
    // A kept notice whose texts are composed again in the new language when
    // the language changes.
    using Words = std::function<QString()>;
    void showKeptNotice(Words text, Words whole = {});
    static constexpr int NoticeMs = 6000;
    // Runs while a passing notice is shown (tests shorten it).
    QTimer* noticeTimer() const { return m_NoticeTimer; }
    QString keptNotice() const { return m_KeptNotice; }
    int positionStyle() const { return m_PosStyle + 1; }
    bool isConnected() const { return m_Connected; }
    QString fieldStyle() const { return m_FieldStyle; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_MultiClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    static const xqMsgTable<qwStatusBar>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    QString genStyleSheet_Content() const;
    void setItemBKColor(int index, const QColor& color);
    void updateConnectionStatus(bool connected);
    void onTimeout();
    void updateGnssUtcTime();
    void updateGnssPosition(int latitude, int longitude);
    void updateGnssFixMode(int mode);
    // By theme and fix mode.
    QColor positionColor() const;
    void updateProgressBar(const QList<int>& values);
    void handle_UpdateAppType();
    void updateStyleSheet();
    // The link's name field as wide as the longest address.
    void fitName();
    void cyclePositionStyle();
    // The kept notice again, or nothing.
    void endPassingNotice();
    void dismissKeptNotice();
    // The kept notice in the current language.
    void putKeptNotice();
    void showFieldsBesideNotice(bool show);
    void keepRoomForAnyScript();

    xqStatusBar* m_StatusBar = nullptr;
    QString m_FieldStyle;
    std::array<xqLabel*, FieldCount> m_Fields{};
    QTimer* m_ClockTimer = nullptr;
    QTime m_LastTime;
    xqProgressBar* m_ProgressBar = nullptr;
    xqLabel* m_Notice = nullptr;
    QTimer* m_NoticeTimer = nullptr;
    bool m_StoppedShown = false; // the passing notice says a tool was stopped
    QString m_KeptNotice; // as shown
    Words m_KeptText;
    Words m_KeptWhole;
    std::unique_ptr<xData_GNSS> m_Gnss;
    int m_PosStyle = 1;
    int m_FixMode = 0;
    bool m_Connected = false;
    bool m_ShowGnss = false;
    xMsgBoxSeam* m_Seam = nullptr;
};
