#pragma once
// One editable row of a table of proprietary parameters: an xPZRNPar shown as
// sub-id field (read only), value field, text field, "Config" button, title
// and comment labels. The owner places the six widgets in its own grid.
//
// The row shows its own copy of the record until it is bound. A binding is
// an accessor, not a pointer: read() gives a copy of the outside record and
// edit(fn) runs fn on it under its store's lock, so no pointer into a store
// outlives its lock (a T573 XDR row binds to its slot of the model). A plain
// record the owner keeps on the GUI thread may be bound by pointer.
//
// Values are shown as the device holds them: a reply's value field is read
// whole (a device's 4294967295 is no -1), shown as xPZRNPar::valueStr gives
// it while it fits 32 signed bits, in full decimal otherwise, and read back in
// the notation shown ("0x" with up to eight digits: the low 32 bits, signed;
// more digits: 64 bits; decimal in 64 bits; 0 for text that is neither). A
// value the user empties is the absent value in the record (the owner's
// batch sends an empty field) and 0 on "Config". A typed value goes only
// within what the device's field takes (setValueRange: 32 bits, signed or
// not, unless the owner knows better); one outside, like one that is no
// number, shows the field's error state. A text shows what the device holds:
// its IEC 61162-1 escapes as the characters they stand for. The row's own
// redisplay is no edit.
//
// What the user did not edit goes back as it came: "Config" sends an
// untouched value or text field exactly as the device reported it (its
// escapes and notation kept); an edit of a bound row writes only the field
// edited. An edited text the sentence cannot carry or an edited value the
// device's field cannot take (the field shows its error state) disables
// "Config", the reason its tool tip, and nothing is sent; an owner shows the
// reason in sight (refusal()).
//
// Kinds: 0 plain parameter, 1 XDR mapping (a titled row shows the value as
// the character of that code, or the number where it is no printable
// character, read only, without sub id and "Config"; an untitled one does not
// appear).
//
// GUI thread only.

#include "device/xPZRNPar.h"

#include "widgets/base/xqWidget.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

class xqLabel;
class xqLineEdit;
class xqPushButton;

class qwPZRN_Element : public xqWidget
{
    Q_OBJECT
public:
    enum xPzrnDataType { PzrnData_Plain = 0, PzrnData_XDR = 1 };

    struct Binding
    {
        std::function<xPZRNPar()> read;
        std::function<void(const std::function<void(xPZRNPar&)>&)> edit;
    };

    qwPZRN_Element(const xPZRNPar& record, QWidget* parent = nullptr);

    xqLineEdit* getSubIdWidget() const { return m_SubId; }
    xqLineEdit* getValueWidget() const { return m_Value; }
    xqLineEdit* getTextWidget() const { return m_Text; }
    xqPushButton* getConfigWidget() const { return m_Config; }
    xqLabel* getTitle() const { return m_Title; }
    xqLabel* getComment() const { return m_Comment; }

    void show();
    void hide();
    void setDataType(int kind) { m_DataType = kind; }
    int dataType() const { return m_DataType; }
    // The values the device's field takes (a typed one outside is refused).
    void setValueRange(int64_t min, int64_t max);
    int64_t valueMin() const { return m_ValueMin; }
    int64_t valueMax() const { return m_ValueMax; }
    static constexpr int64_t ValueMin = std::numeric_limits<int32_t>::min();
    static constexpr int64_t ValueMax = std::numeric_limits<uint32_t>::max();

    void setPZRNDataRef(Binding binding);
    void setPZRNDataRef(xPZRNPar* record);
    bool isBound() const { return bool(m_Binding.read); }
    void updatePZRN(const xPZRNPar& received);
    void updateDisp();

    // Why a field the user edited cannot go as shown (a text a sentence
    // cannot carry, a value that is no number), the text of Config's tool
    // tip; empty when it can. An owner that sends the row's record in a
    // batch of its own refuses on it too.
    QString refusal() const;
    // The same, and why the sentence Config would send cannot go on the link
    // (too long, a byte the device drops): Config's tool tip.
    QString configRefusal() const;

    // The record the row shows (a copy).
    xPZRNPar shownRecord() const;
    const xPZRNPar& ownRecord() const { return m_Own; }

    // A value field's text read back in the notation the row shows values in.
    static int64_t readValue(const QString& text);
    // The same; false (out unchanged) for a text that is no number.
    static bool readValue(const QString& text, int64_t& out);
    // The number the device holds for the record: its reply's value field
    // read whole while the value is still the device's, else the value.
    static int64_t heldValue(const xPZRNPar& record);
    // The value field's text for the record (empty for no value).
    static QString valueText(const xPZRNPar& record);

    // The user changed the text since the row last showed its record.
    bool textEdited() const;
    // The user emptied the value the row showed.
    bool valueCleared() const;

    // Config's tool tip while the text is refused.
    static constexpr const char* RefusedText =
        "The text holds what a sentence cannot carry as typed (, * $ ! \\ ^ ~, a control character or a "
        "character outside printable ASCII): Config sends it once it is corrected.";
    // Config's tool tip while the value is refused.
    static constexpr const char* RefusedValue =
        "The value is no number (decimal, or hexadecimal after \"0x\"): Config sends it once it is corrected.";
    // The same while the value is outside the field's range (%1 the value as
    // typed, %2 and %3 the range).
    static constexpr const char* RefusedRange =
        "The value %1 is outside %2 to %3, what the device's field takes: Config sends it once it is corrected.";

signals:
    void signal_Configure(const QString& sentence);

public slots:
    void handle_TextChanged();

private:
    void init();
    void setupConnection();
    void handelConfig();
    void updateConfigState();
    // The record Config sends: the fields the user edited over the record shown.
    xPZRNPar configRecord() const;
    bool valueEdited() const;
    // The edited value as it goes (absent for an emptied field); none while
    // it is no number or outside the range.
    std::optional<int64_t> editedValue() const;
    void setAllVisible(bool visible);

    xPZRNPar m_Own;
    Binding m_Binding;
    int m_DataType = PzrnData_Plain;
    int64_t m_ValueMin = ValueMin;
    int64_t m_ValueMax = ValueMax;
    bool m_Displaying = false;
    // What the row's own display put into the value and text fields: a field
    // that still holds it is not the user's edit.
    QString m_ShownValue;
    QString m_ShownText;
    // The record as the row last showed it.
    xPZRNPar m_ShownRecord;
    // The user's edit of the field went into the bound record since then.
    bool m_ValueWritten = false;
    bool m_TextWritten = false;
    xqLineEdit* m_SubId = nullptr;
    xqLineEdit* m_Value = nullptr;
    xqLineEdit* m_Text = nullptr;
    xqPushButton* m_Config = nullptr;
    xqLabel* m_Title = nullptr;
    xqLabel* m_Comment = nullptr;
};
