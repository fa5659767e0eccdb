#pragma once
// The "K765" production tab of "Setup before shipping": the production data
// the K765 model keeps under USER 999 (serial number, manufacturer index,
// Wi-Fi module kind), one "Config" per value and the three sentences in the
// command pane for the page's "Send Commands"; buttons to read the device,
// reset its user settings (keeping or clearing the MMSI), unlock its flash
// protection and fill the fields with test values.
//
// The guard numbers the resets and the unlock carry come from config.ini
// ([Service] ResetGuard, ServiceNumber); without them those buttons are
// disabled and send nothing. The guard numbers are never shown or echoed.
//
// The serial number travels inside a sentence: its field takes no more than
// the sentence can hold (82 characters with CR LF), and while it holds more,
// or a character that would break the framing, the field shows its error
// state and none of the production data is sent (the device's own serial
// number, shown as it holds it, goes back as it came). The same holds while
// Manufacture or Wi-Fi Module holds anything but a whole number of the
// device's 32 bits: a value is never sent as its low bits or as 0.
//
// A row the device reported in this link session and nobody changed goes back
// with its fields as they came. "Send Commands" sends nothing until the device
// has reported all three rows in this link session, and says which it has
// not; a row's "Config" sends that row as shown.
//
// GUI thread only.

#include "tools/engineering/qwProductTab.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;

class qwProductSetting_K765 : public qwProductTab
{
    Q_OBJECT
public:
    enum Row { Row_SerialNumber = 0, Row_Manufacture, Row_WiFiModule, RowCount };

    explicit qwProductSetting_K765(QWidget* parent = nullptr);

    QTextDocument* getCommands() override;
    void updateDispData() override;
    bool readyToSend() override;

    // Rebuilds the command pane and the row commands from the model.
    void updateCommands();
    // Any of the three fields edited: the model follows, then the pane.
    void handleChange();
    void setTemplate();
    void unlock();
    void resetKeepMmsi();
    void resetIncludeMmsi();
    void sendRowCommand(int row);

    QString rowCommand(int row) const { return m_RowCommands[size_t(row)]; }
    // The most characters the serial number's sentence holds of it.
    int serialMaxChars() const { return m_SerialMaxChars; }
    // Why the last action sent nothing (empty when it did send).
    QString noticeText() const;

    xqLineEdit* rowEdit(int row) const { return m_Edits[size_t(row)]; }
    xqPushButton* configButton(int row) const { return m_Config[size_t(row)]; }
    xqPushButton* readButton() const { return m_Read; }
    xqPushButton* templateButton() const { return m_Template; }
    xqPushButton* unlockButton() const { return m_Unlock; }
    xqPushButton* resetKeepButton() const { return m_ResetKeep; }
    xqPushButton* resetIncludeButton() const { return m_ResetInclude; }
    xqPlainTextEdit* commandPane() const { return m_Pane; }

public slots:
    void handle_OnReadDevice();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void init();
    void setupDisp();
    void setupConnection();
    // Guarded buttons enabled exactly while their guard is configured.
    void updateGuards();
    // The production-data sends follow the fields' error states.
    void updateSendable();
    // The row's number; none while its field's rule refuses the text (no
    // 32-bit signed number), which numberProblem names.
    std::optional<int32_t> checkedNumber(int row);
    QString numberProblem(int row) const;
    // The user changed the serial number into what no sentence carries.
    bool serialInError() const;
    // Why no production data may go out now; empty when it may.
    QString sendProblem() const;
    // The rows the device has not reported in this link session, named;
    // empty once all are.
    QString unreadProblem() const;
    // True when `problem` is empty; otherwise the tab shows it.
    bool checkSendable(const QString& problem);
    void sendReset(int value, bool clearMmsi);
    void notify(const QString& text);

    std::array<xqLineEdit*, RowCount> m_Edits{};
    std::array<xqPushButton*, RowCount> m_Config{};
    std::array<QString, RowCount> m_RowCommands;
    xqPushButton* m_Read = nullptr;
    xqPushButton* m_Template = nullptr;
    xqPushButton* m_Unlock = nullptr;
    xqPushButton* m_ResetKeep = nullptr;
    xqPushButton* m_ResetInclude = nullptr;
    xqPlainTextEdit* m_Pane = nullptr;
    xqLabel* m_Notice = nullptr;
    // Set while a refresh writes the fields: the edit handler skips, so a
    // refresh is never written back into the model.
    bool m_Refreshing = false;
    // The serial number as the last refresh showed it.
    QString m_ShownSerial;
    int m_SerialMaxChars = 0;
    // The notice says why a send was refused (cleared once the fields fit).
    bool m_Refused = false;
};
