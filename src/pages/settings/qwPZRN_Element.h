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
// Values are shown as xPZRNPar::valueStr gives them and read back in the
// notation shown ("0x" hexadecimal of the low 32 bits, signed; decimal
// otherwise; 0 for text that is neither); an empty value field is the
// absent value, sent as an empty field. The row's own redisplay is no edit.
// While the text field shows its error state (a character that frames a
// sentence) "Config" is disabled, the reason its tool tip, and sends nothing.
//
// Kinds: 0 plain parameter, 1 XDR mapping (a titled row shows the value's
// low byte as one character, read only, without sub id and "Config"; an
// untitled one does not appear).
//
// GUI thread only.

#include "device/xPZRNPar.h"

#include "widgets/base/xqWidget.h"

#include <QString>

#include <cstdint>
#include <functional>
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

    void setPZRNDataRef(Binding binding);
    void setPZRNDataRef(xPZRNPar* record);
    bool isBound() const { return bool(m_Binding.read); }
    void updatePZRN(const xPZRNPar& received);
    void updateDisp();

    // The record the row shows (a copy).
    xPZRNPar shownRecord() const;
    const xPZRNPar& ownRecord() const { return m_Own; }

    // A value field's text read back in the notation the row shows values in.
    static int64_t readValue(const QString& text);

    // Config's tool tip while the text is refused.
    static constexpr const char* RefusedText =
        "The text holds what a sentence cannot carry as typed (, * $ ! \\ ^ ~, a control character or a "
        "character outside printable ASCII): Config sends it once it is corrected.";

signals:
    void signal_Configure(const QString& sentence);

public slots:
    void handle_TextChanged();

private:
    void init();
    void setupConnection();
    void handelConfig();
    void updateConfigState();
    void setAllVisible(bool visible);

    xPZRNPar m_Own;
    Binding m_Binding;
    int m_DataType = PzrnData_Plain;
    bool m_Displaying = false;
    xqLineEdit* m_SubId = nullptr;
    xqLineEdit* m_Value = nullptr;
    xqLineEdit* m_Text = nullptr;
    xqPushButton* m_Config = nullptr;
    xqLabel* m_Title = nullptr;
    xqLabel* m_Comment = nullptr;
};
