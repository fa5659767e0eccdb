#pragma once
// One output row of the GNSS simulator: a check box named after the sentence
// formatter ("RMC", ...) that picks the row for sending, and a read-only line
// showing the row's latest sentence.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QString>

class xqCheckBox;
class xqLineEdit;

class qwGnssSentence : public xqWidget
{
    Q_OBJECT
public:
    explicit qwGnssSentence(QWidget* parent = nullptr);

    void setFormatter(const QString& formatter);
    QString formatter() const;
    bool isChecked() const;
    void setChecked(bool checked);
    // Keeps the sentence trimmed at its ends (so without its CR LF), its
    // fields as they stand, and shows its start.
    void setText(const QString& sentence);
    QString text() const;

    xqCheckBox* checkBox() const { return m_Check; }
    xqLineEdit* line() const { return m_Line; }

private:
    xqCheckBox* m_Check = nullptr;
    xqLineEdit* m_Line = nullptr;
};
