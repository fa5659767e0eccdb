#pragma once
// The GNSS simulator: takes the place of the connected device's GNSS receiver
// (and of a base station). From the values on the page it builds eleven GNSS
// sentences once per second of its clock, shows them, and sends the ticked
// ones every "period" seconds while "GNSS On" is on; with "Tx Msg04" on it
// also sends an AIS message 4 at the simulated seconds 0, 10, ..., 50, ahead
// of that second's batch. A combo box moves the simulated position to test
// points around two regional channel areas.
//
// The clock is automatic (the PC's time plus "Timezone" hours, computed on
// UTC values; "Timezone" starts at minus the PC's offset, so the default is
// real UTC) or manual ("UTC Manually": the typed date and time advance one
// second per acting tick). The 100 ms tick reads an injected clock and acts
// once per second of it; seconds the GUI missed are not caught up.
//
// Typed texts go into the sentences as they stand: a field holding a
// character that would break a sentence, or a number beyond its field's
// range, or a Minute/NM factor that is no number above 0, shows its error
// state, and no batch is sent while one does (the pace note says why).
//
// Closing the page (with the engineering panel) switches both feeds off: the
// device is never fed a position no window shows. The feeds belong to the
// link they were switched on for: with no link open they do not switch on,
// and that link's end switches both off; the note says why, so a unit
// connected next is never fed; they go again when switched on by hand.
//
// The page keeps no state across runs; its captions are fixed English texts.
//
// GUI thread only.

#include "core/xqSenderLink.h"
#include "tools/engineering/xGnssSentenceGen.h"
#include "tools/engineering/xGnssSimClock.h"
#include "tools/engineering/xRegionTest.h"
#include "widgets/base/xSendsOnItsOwn.h"
#include "widgets/base/xqWidget.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <array>
#include <functional>

class qwGnssPosition;
class qwGnssSentence;
class qwRegionSetting;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;

class qwGnssSimulator : public xqWidget, public xSendsOnItsOwn
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int TickMs = 100;
    static constexpr int LineIntervalMs = 50;
    static constexpr int DefaultLatitude = 15353020;  // 25 35.3020 N
    static constexpr int DefaultLongitude = 72980849; // 121 38.0849 E

    // The output rows, in the page's (and the preview's) order.
    enum Row { RMC, VTG, GGA, GSA, GLL, GNS, DTM, GBS, HDG, HDT, THS, RowCount };

    // `clock` gives the PC's date and time now (any time spec); empty: the
    // system clock.
    explicit qwGnssSimulator(QWidget* parent = nullptr, Clock clock = {});

    // Regenerates every row from the fields, then the preview.
    void handleChange();
    // The ticked rows' sentences, one line each, in row order.
    void genGnssData();
    // The 100 ms tick: acts once per second of the clock.
    void handle_Timeout();
    // The send countdown of one acting tick.
    void sendGnssData();
    void handle_EnableTimer();
    // "GNSS On" and "Tx Msg04" off, a batch under way cancelled: the page
    // sends nothing until the user switches a feed on again. A close of the
    // page (the engineering panel closing) does this.
    void stopFeeding();
    bool sendsOnItsOwn() const override;
    void stopForTheEnd() override;
    void setDefaultPos();
    void setPosition(int latitude, int longitude);
    void handle_UpdateMinutePerNm();
    void handle_RegionLocationChange();
    void updatePreviousData();
    bool isChanged() const;
    void handleMsg(int msg, const QVariant& var);
    // The note's text after a link's end switched the feeds off.
    static QString linkEndedNote();

    // The generators: each writes its row and returns the sentence (with CR LF).
    QString genRMC();
    QString genGGA();
    QString genGLL();
    QString genGNS();
    QString genGSA();
    QString genVTG();
    QString genDTM();
    QString genGBS();
    QString genHDG();
    QString genHDT();
    QString genTHS();
    QString getUTCtime() const;
    QString getUTCdate() const;
    QString getPosition() const;
    QString getFixMode() const;
    QString getSOG() const;
    QString getCOG() const;
    QString getAltitude() const;
    QString getPDOP() const;
    QString getHDOP() const;
    QString getVDOP() const;
    QString getStatus() const;
    QString getModeIndicator() const;
    QString getNavigationalStatus() const;
    QString genAisMsg04() const;
    QString getAisMsg04_Vdo() const;

    // The page's values as the generators take them.
    xGnssSimValues values() const;
    // True while a typed text would break a sentence or a number is beyond
    // its field's range (the field shows red), or the position is none a
    // device takes; the pace note says why.
    bool hasFieldError() const;

    // --- for tests and the owner -------------------------------------------
    qwGnssSentence* row(Row r) const { return m_Rows[std::size_t(r)]; }
    xqCheckBox* enableTimerBox() const { return m_EnableTimer; }
    xqSpinBox* periodBox() const { return m_Period; }
    xqLabel* countdownLabel() const { return m_CountdownLabel; }
    xqCheckBox* manualBox() const { return m_Manual; }
    xqSpinBox* yearBox() const { return m_Year; }
    xqSpinBox* monthBox() const { return m_Month; }
    xqSpinBox* dayBox() const { return m_Day; }
    xqSpinBox* hourBox() const { return m_Hour; }
    xqSpinBox* minuteBox() const { return m_Minute; }
    xqSpinBox* secondBox() const { return m_Second; }
    xqSpinBox* timezoneBox() const { return m_Timezone; }
    qwGnssPosition* positionEditor() const { return m_Position; }
    xqComboBox* regionPositionBox() const { return m_RegionPosition; }
    xqPushButton* defaultButton() const { return m_Default; }
    xqLineEdit* field(xGnssSimValues::Field f) const { return m_Fields[std::size_t(f)]; }
    xqComboBox* fixModeBox() const { return m_FixMode; }
    xqComboBox* statusBox() const { return m_Status; }
    xqComboBox* modeIndicatorBox() const { return m_ModeIndicator; }
    xqComboBox* navigationalStatusBox() const { return m_NavigationalStatus; }
    xqLineEdit* minutePerNmField() const { return m_MinutePerNm; }
    xqPushButton* minutePerNmButton() const { return m_MinutePerNmButton; }
    qwRegionSetting* region1() const { return m_Region1; }
    qwRegionSetting* region2() const { return m_Region2; }
    xqPushButton* toggleCheckedButton() const { return m_ToggleChecked; }
    xqPlainTextEdit* preview() const { return m_Preview; }
    xqPushButton* gnssOnButton() const { return m_GnssOn; }
    xqLineEdit* mmsiField() const { return m_Mmsi; }
    xqLineEdit* msg04Line() const { return m_Msg04; }
    xqPushButton* txMsg04Button() const { return m_TxMsg04; }
    QTimer* timer() { return &m_TickTimer; }
    int countdown() const { return m_Countdown; }
    // What actually goes out when a period's sentences take longer than the
    // period (a slow line): empty while every batch falls due after the last
    // one ended.
    xqLabel* paceNote() const { return m_PaceNote; }
    // The clock's second (since the epoch) at which a tick last acted; -1 before.
    qint64 lastSecond() const { return m_LastSecond; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static const xqMsgTable<qwGnssSimulator>& msgTable();
    // A feed switched on: it goes on the link open now, or is switched off
    // again while none is open.
    void feedSwitchedOn(xqPushButton* feed);
    // Session_LinkEnded or Session_Disconnected came.
    void linkEnded(int msg, const QVariant& var);
    // The feeds' link ended: both off, the note says so.
    void feedLinkEnded();
    void init();
    void setupDisp();
    void setupConnection();
    void presetRegions();
    QString writeRow(Row r, const QString& sentence);
    xGnssSimClock::Fields typedFields() const;
    void writeFields(const xGnssSimClock::Fields& f);
    // Why no batch goes: a position no device takes, or the first field's
    // refusal (its own rule: a character a sentence cannot carry, a talker
    // longer than its two characters, a COG or SOG that is no "." decimal of
    // its range); empty when nothing holds it.
    QString heldReason() const;
    // Why the Minute/NM factor cannot place the region test's points: no
    // number above 0, or one that puts a point beyond 180 degrees; empty when it can.
    QString minutePerNmError() const;
    void updateHeldNote();
    // Why message 4 cannot go: an MMSI that names no station whole; empty when it can.
    QString msg04Refusal() const;
    // Marks the MMSI field and keeps the note on why message 4 is held while it is on.
    void updateMsg04Note();
    static xRegionTest::Region regionOf(const qwRegionSetting* editor);

    Clock m_Clock;
    QTimer m_TickTimer;
    int m_Countdown = 0;
    qint64 m_LastSecond = -1;
    // Acting seconds since the last batch went (-1: none yet), and whether a
    // batch fell due meanwhile while the one before was still going out.
    int m_SecondsSinceBatch = -1;
    bool m_Skipped = false;
    xqSenderLink m_FeedLink; // the link the feeds were switched on for

    xqCheckBox* m_EnableTimer = nullptr;
    xqSpinBox* m_Period = nullptr;
    xqLabel* m_CountdownLabel = nullptr;
    xqLabel* m_PaceNote = nullptr;
    QString m_PositionHeld; // why the batch is held, as the note shows it; empty when nothing holds it
    QString m_Msg04Held;    // why message 4 is held, as the note shows it; empty when nothing holds it

    xqGroupBox* m_UtcGroup = nullptr;
    xqCheckBox* m_Manual = nullptr;
    xqSpinBox* m_Year = nullptr;
    xqSpinBox* m_Month = nullptr;
    xqSpinBox* m_Day = nullptr;
    xqSpinBox* m_Hour = nullptr;
    xqSpinBox* m_Minute = nullptr;
    xqSpinBox* m_Second = nullptr;
    xqSpinBox* m_Timezone = nullptr;

    xqGroupBox* m_PositionGroup = nullptr;
    qwGnssPosition* m_Position = nullptr;
    xqComboBox* m_RegionPosition = nullptr;
    xqPushButton* m_Default = nullptr;

    xqGroupBox* m_SettingGroup = nullptr;
    std::array<xqLineEdit*, 10> m_Fields{}; // by xGnssSimValues::Field
    xqComboBox* m_FixMode = nullptr;
    xqComboBox* m_Status = nullptr;
    xqComboBox* m_ModeIndicator = nullptr;
    xqComboBox* m_NavigationalStatus = nullptr;

    xqGroupBox* m_RegionGroup = nullptr;
    xqLineEdit* m_MinutePerNm = nullptr;
    xqPushButton* m_MinutePerNmButton = nullptr;
    qwRegionSetting* m_Region1 = nullptr;
    qwRegionSetting* m_Region2 = nullptr;

    xqGroupBox* m_OutputGroup = nullptr;
    xqPushButton* m_ToggleChecked = nullptr;
    std::array<qwGnssSentence*, RowCount> m_Rows{};

    xqPlainTextEdit* m_Preview = nullptr;
    xqPushButton* m_GnssOn = nullptr;

    xqGroupBox* m_Msg04Group = nullptr;
    xqLineEdit* m_Mmsi = nullptr;
    xqLineEdit* m_Msg04 = nullptr;
    xqPushButton* m_TxMsg04 = nullptr;
};
