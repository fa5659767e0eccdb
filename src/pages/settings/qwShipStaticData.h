#pragma once
// "Configure Vessel Details": the own ship's static data on every Class B
// configuration page (K765, K740, R310). It edits the process-wide own-ship
// store (xData_AisClassB: name, call sign, type of ship, navigational status)
// and shows the MMSI the device reports in its VER reply. The owning page
// composes and sends the SSD/VSD sentences; the group only writes the store.
//
// MMSI:
//   Set MMSI    a valid number (200000000-799999999 or 982000000-987999999),
//               confirmed, goes out once as "$PZRN,C,MID,<9 digits>,"; the
//               VER re-read shows what the device took.
//   clear       five quick clicks on the caption, or the caption held for
//               3 s: the product's clear sentence (K765 with the [Service]
//               MidGuard, K740 with TpsGuard; R310 needs none). Other
//               product types and an unset guard send nothing. Success is
//               only reported once the VER re-read shows no MMSI; a re-read
//               that still shows one, or none within ClearAnswerMs, tells
//               the user the clear did not take.
//
// The group's own refreshes hold its lock; handle_Change only tries it, so a
// refresh is never written back. GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <cstdint>

class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqLongPress;
class xqPushButton;
class xqSpinBox;

class qwShipStaticData : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int LongPressMs = 3000;
    // How long a clear waits for the VER re-read before it says it failed;
    // tests shorten it.
    static int clearAnswerMs() { return ClearAnswerMs; }
    static void setClearAnswerMs(int ms) { ClearAnswerMs = ms; }

    explicit qwShipStaticData(QWidget* parent = nullptr);

    void reset();
    bool isChanged() const;
    void updatePreviousData();
    void updateDispData();
    void updateText();
    void updateStyleSheet() {}
    void setTitle(const QString& text);
    void hideWidget_K740();

    static bool isMmsiValid(uint32_t mmsi);
    // "Plesae contact ..." reminder shown before programming.
    static QString reminderText();

    xqGroupBox* groupBox() const { return m_Group; }
    xqLabel* mmsiCaption() const { return m_LblMmsi; }
    xqLineEdit* mmsiField() const { return m_Mmsi; }
    xqPushButton* setMmsiButton() const { return m_BtnSetMmsi; }
    xqLineEdit* nameField() const { return m_Name; }
    xqLabel* nameCounter() const { return m_NameCount; }
    xqLineEdit* callSignField() const { return m_CallSign; }
    xqLabel* callSignCounter() const { return m_CallSignCount; }
    xqComboBox* shipTypeList() const { return m_ShipType; }
    xqSpinBox* shipTypeNumber() const { return m_ShipTypeNo; }
    xqComboBox* navStatusList() const { return m_NavStatus; }
    xqSpinBox* navStatusNumber() const { return m_NavStatusNo; }
    xqLongPress* longPress() const { return m_LongPress; }
    bool isClearPending() const { return m_ClearWait.isActive(); }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_SetMMSI();
    void handle_ResetMMSI();
    void handle_Change();

private:
    static int ClearAnswerMs;
    static int m_ObjectId;
    // What the device's VER reply said of its MMSI in this link session.
    enum MmsiState { MmsiUnread, MmsiFree, MmsiProgrammed };
    MmsiState m_MmsiState = MmsiUnread;
    // Set MMSI offered only for a unit known to hold none; its tool tip why not.
    void showMmsiState();

    static const xqMsgTable<qwShipStaticData>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void handle_Nmea0183(const QString& formatter);
    void upperCase(xqLineEdit* field, xqLabel* counter, int max);
    void showModelList(xqComboBox* list, xqSpinBox* number, int value);
    void takeList(xqComboBox* list, xqSpinBox* number);
    void queryVersionAgain();
    void finishClear(bool cleared);
    static void notify(const QString& text);

    QMutex m_Lock;
    xqGroupBox* m_Group = nullptr;
    xqLabel* m_LblMmsi = nullptr;
    xqLineEdit* m_Mmsi = nullptr;
    xqPushButton* m_BtnSetMmsi = nullptr;
    xqLabel* m_LblName = nullptr;
    xqLabel* m_NameCount = nullptr;
    xqLineEdit* m_Name = nullptr;
    xqLabel* m_LblCallSign = nullptr;
    xqLabel* m_CallSignCount = nullptr;
    xqLineEdit* m_CallSign = nullptr;
    xqLabel* m_LblShipType = nullptr;
    xqComboBox* m_ShipType = nullptr;
    xqSpinBox* m_ShipTypeNo = nullptr;
    xqLabel* m_LblNavStatus = nullptr;
    xqComboBox* m_NavStatus = nullptr;
    xqSpinBox* m_NavStatusNo = nullptr;
    // The store's values as last shown: what the user did not change keeps
    // these (the device's text as it came, a type no list or box shows).
    struct Shown
    {
        std::string callSign;
        std::string name;
        uint32_t type = 0;
        uint32_t navStatus = 0;
    };
    Shown m_Shown;
    void takeShown();
    xqLongPress* m_LongPress = nullptr;
    QString m_Reminder;
    QTimer m_ClearWait;
};
