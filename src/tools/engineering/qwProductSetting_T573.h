#pragma once
// The "T573" production tab (T573 and T571 AtoN stations): the three
// production parameters of the T573 model (serial number, maximum number of
// AtoN stations, VDM-triggered transmission) as rows bound to the model's
// records, the command pane that "Send Commands" sends, and the buttons that
// read the device, erase its flash data and unlock its flash protection.
//
// The rows write every edit into the model; the pane is rebuilt from the
// model after each edit and each refresh. A refresh redisplays the rows,
// which raises their change signals: the refresh guard makes those skip the
// rebuild (tried, never waited on).
//
// Erase and unlock carry the [Service] ResetGuard and ServiceNumber of
// config.ini; without them the tab says so and sends nothing.
//
// A serial number goes into a sentence: while its field shows the error
// state (a character that frames a sentence), neither "Send Commands" nor
// the row's "Config" sends. Nor while a value field holds what the user
// typed that is no number, or one the device's field does not take (the
// station count and VDM Tx are unsigned 32-bit numbers): the model keeps the
// value before it. A value the user emptied goes as 0 on its "Config"; the
// pane's line then has an empty field, which the device ignores, so "Send
// Commands" waits for a value. The notice under the rows says what holds
// them while it holds. Nor until
// the device has reported all three parameters in this link session (the
// tab names those it has not); a field as the device reported it goes back
// as it came.
//
// GUI thread only.

#include "core/xqConfigIni.h"
#include "device/xZarnDevice_T573.h"
#include "tools/engineering/qwProductTab.h"

#include <QVariant>

class qwPZRN;
class xqLabel;
class xqPlainTextEdit;
class xqPushButton;

class qwProductSetting_T573 : public qwProductTab
{
    Q_OBJECT
public:
    // Shown when a guard number is missing or malformed in config.ini.
    static constexpr const char* ResetGuardMissingText = xqConfigIni::ResetGuardMissingText;
    static constexpr const char* ServiceNumberMissingText = xqConfigIni::ServiceNumberMissingText;
    static constexpr int UnlockSubId = 6746;
    // Why "Send Commands" sends nothing while a row's value is no number (%1
    // the row's title).
    static constexpr const char* UnsafeValueText =
        "\"%1\" holds a value that is no number (decimal, or hexadecimal after \"0x\"): Send Commands sends "
        "nothing until it is corrected.";
    // The same while a row's value is outside what the device's field takes
    // (%1 the row's title, %2 the value as typed, %3 and %4 the range).
    static constexpr const char* RangeValueText =
        "\"%1\" holds %2, outside %3 to %4, what the device's field takes: Send Commands sends nothing until it "
        "is corrected.";
    // The same while the user emptied a row's value (%1 the row's title).
    static constexpr const char* EmptyValueText =
        "\"%1\" is empty, and the device would keep its own value: Send Commands sends nothing until a value is "
        "typed (its Config sends 0).";

    explicit qwProductSetting_T573(QWidget* parent = nullptr);

    QTextDocument* getCommands() override;
    void updateDispData() override;
    bool readyToSend() override;
    void updateCommands();
    // What the notice under the rows shows (empty while it is hidden).
    QString noticeText() const;

    void clear();
    void unlock();
    void setTemplate();

    qwPZRN* parameterGroup() const { return m_Group; }
    xqPlainTextEdit* commandPane() const { return m_Commands; }
    xqPushButton* readButton() const { return m_Read; }
    xqPushButton* eraseButton() const { return m_Erase; }
    xqPushButton* templateButton() const { return m_Template; }
    xqPushButton* unlockButton() const { return m_Unlock; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_OnReadDevice();
    void handleChange();

private:
    static const xqMsgTable<qwProductSetting_T573>& msgTable();
    bool serialInError() const;
    // Why what the user typed keeps the command pane from going out; empty
    // when nothing does.
    QString editRefusal() const;
    // Why the command pane must not go out now; empty when it may.
    QString sendRefusal() const;
    // A command that carries guard numbers leaves without console echo.
    void sendGuarded(const QString& sentence);

    xZarnDevice_T573 m_Model; // building the tab restores the model's defaults
    xqPushButton* m_Read = nullptr;
    xqPushButton* m_Erase = nullptr;
    xqPushButton* m_Template = nullptr;
    xqPushButton* m_Unlock = nullptr;
    qwPZRN* m_Group = nullptr;
    xqLabel* m_Notice = nullptr;
    xqPlainTextEdit* m_Commands = nullptr;
    // The refresh guard: set while the rows redisplay; handleChange skips
    // while it is set.
    bool m_Refreshing = false;
};
