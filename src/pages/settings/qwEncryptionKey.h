#pragma once
// The encryption-key editor: one field bound to the key of the common
// sentence store (xData_NmeaCommon). Every edit goes into the store; a
// complete report of the formatter ("CEK", or "AKE" when the last CEK report
// is complete too) shows the device's key. The owner places the label and the
// field and takes the key sentences from cekSentences().
//
// The key is a secret: the field shows it as dots; a key typed with anything
// but printable ASCII or past 16 characters is kept as typed, refused with
// its reason and never stored; a device key longer than that is kept whole
// (never cut and written back shortened), and the key sentences are offered
// only while the key is known (reported by the device or typed since the
// connection) and programmable (printable ASCII; a key the user cleared goes
// out empty). A disconnection clears field, previous text and the store's key
// under the editor's lock: no edit is reported.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QString>
#include <QVariant>

#include <string>
#include <vector>

class xqLabel;
class xqLineEdit;

class qwEncryptionKey : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int MaxKeyLength = 16;

    explicit qwEncryptionKey(QWidget* parent = nullptr, const QString& formatter = QString());

    void setFormatter(const QString& text);
    QString formatter() const { return m_Formatter; }

    void updateDispalyData();
    void updateText();
    bool isChanged() const;
    void updatePreviousData();
    void reset();

    // The store's CEK sentences when the key may be programmed, else none.
    std::vector<std::string> cekSentences(char status) const;
    bool isKeyKnown() const { return m_KeyKnown; }
    static bool isProgrammable(const std::string& key);

    xqLabel* m_Label = nullptr;
    xqLineEdit* m_Key = nullptr;

public slots:
    void handle_MsgObj(int msg, const QVariant& var);
    void handle_DataChange();

private:
    static const xqMsgTable<qwEncryptionKey>& msgTable();
    void init();
    void setupConnection();
    void clearUnderLock();

    QString m_Formatter = QStringLiteral("CEK");
    QString m_PreviousText;
    int m_Limit = MaxKeyLength; // longer while a longer device key is shown
    bool m_KeyKnown = false;
    QMutex m_Lock;
};
