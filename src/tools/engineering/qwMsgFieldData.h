#pragma once
// One field of the message composers: its name, its value as typed and its
// length in bits (kept, never shown). The row knows nothing of messages: the
// owning page names it, fills it, reads it back and decides whether it is in
// use. Pages lay the three controls out in a grid of their own (name, bit
// length, value), which takes them off the row's own layout; the row itself
// stays a hidden holder.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QString>

class xqLabel;
class xqLineEdit;
class xqSpinBox;

class qwMsgFieldData : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int MaxBitLen = 128;

    // The row is a hidden child of `parent`, so it ends with the page; its
    // controls go wherever the page lays them out.
    explicit qwMsgFieldData(QWidget* parent = nullptr);

    void init(QWidget* w);
    void setupDisp(QWidget* w);

    void setFieldName(const QString& name);
    void setFieldData(const QString& text);
    // In base 10, unsigned, no leading zeros.
    void setFieldData(unsigned int value);
    // True shows the name and the value; false hides them, sets the bit length
    // to 0 and empties the name. The value's text stays in both cases.
    void setFieldEnabled(bool enabled);
    // Held within 0 to 128.
    void setBitLen(int bits);
    int getBitLen() const;
    // The value as typed, blanks included.
    QString getFiledData() const;
    xqLineEdit* fieldWidget() const { return m_FieldData; }
    // Public: the page places them in its own layout.
    xqSpinBox* m_BitLen = nullptr;
    xqLineEdit* m_FieldData = nullptr;
    xqLabel* m_FieldName = nullptr;
};
