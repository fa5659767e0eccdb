#pragma once
// The single-line text field of the whole program: monospaced, tracked by the
// page it is made on, with an error state that paints it red, the fixed input
// forms of the device's values (MMSI, decimal of fixed digits, hexadecimal,
// AIS six-bit text, free sentence text) and dropped files taken as a path.
//
// Free text that goes into a sentence (the six-bit and sentence-text forms)
// must reach the device as typed: printable ASCII (IEC 61162-1), no character
// that frames a sentence and no run of blanks. Such a field shows its error
// state while it holds anything else (isSentenceSafe, the one check of every
// free-text field). Six-bit text armoured into a message goes as its six-bit
// codes: there only a character outside the six-bit set is an error.
//
// GUI thread only.

#include "widgets/base/xqOverrideCursor.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariant>

class QValidator;

class xqLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum xLineEdit_InputMask {
        InputMask_None = 0,
        InputMask_MMSI = 1,
        InputMask_Digit = 2,
        InputMask_Ais_6bit_ASCII = 3,
        InputMask_Hex = 4,
        // Free text for a sentence field: any character but a framing one.
        InputMask_SentenceText = 5,
        // Six-bit text that goes armoured (an encapsulated message): every
        // six-bit character goes, the framing ones too.
        InputMask_Ais_6bit_Armored = 6,
    };
    Q_ENUM(xLineEdit_InputMask)
    enum xLineEditType { LET_Default = 0 };
    Q_ENUM(xLineEditType)

    static const char m_PropertyName[]; // "xqLineEditPrrperty"
    static int m_Count;

    explicit xqLineEdit(QWidget* parent = nullptr);

    void init(QWidget* p);

    // --- input forms --------------------------------------------------------
    // "999999999;_", text "000000000".
    void setInputMask_MMSI();
    // ">" n x "9" ";_", text n x "0", at most n characters, as wide as n wide
    // characters need.
    void setInputMask_Digits(int n);
    // ">" n x "H" ";_", text n x "0".
    void setInputMask_Hex(int n);
    // Records the kind and the maximum (b > 0, else none), then applies the
    // form: Digit with a digits (an error above b); six-bit text of at most a
    // characters (one without a), upper case (armoured: an error only for a
    // character outside the six-bit set or past a); sentence text of at most a
    // characters (no limit without a; a key or paste past it is refused, a
    // longer text set by the program is kept and is an error); MMSI; Hex of a
    // characters.
    void setInputMaskType(xLineEdit_InputMask kind, int a, int b = -1);
    xLineEdit_InputMask inputMaskType() const { return m_InputMaskType; }
    int maxValue() const { return m_MaxValue; }

    // True when nothing in the text would break the framing of a sentence:
    // no IEC 61162-1 reserved character (CR, LF, $ * , ! \ ^ ~, DEL) and no
    // other control character.
    static bool isSentenceSafe(const QString& text);
    // True when every character is one of the 64 of AIS six-bit text
    // (blank to "_"), as an armoured message carries it.
    static bool isSixBitText(const QString& text);

    // --- error and change state -----------------------------------------------
    void setTheError(bool error);
    bool isError() const { return m_IsError; }
    void updatePreviousData();
    bool isChanged() const; // case-sensitive

    // --- look -------------------------------------------------------------
    // Sets the style property; 1 shows the error look without the error state.
    void setTheProperty(const QVariant& value);
    void updateStyle();
    void setFont_Monofont();
    void setBackgroundColor(const QColor& color);
    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

    // Accepted and ignored; pages of the program call them.
    void setDataChangeHandler(void (*)()) {}
    void setTheFocus(bool) {}

signals:
    void hovered(bool isHovered);

public slots:
    void handle_TextChanged();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Installs the line edit's own validator, replacing (and deleting) the
    // one it installed before; null removes it.
    void replaceValidator(QValidator* validator);

    int m_Number = 0;
    int m_MaxValue = -1;
    int m_MaxChars = -1; // sentence text: its limit, -1 none
    bool m_IsError = false;
    xLineEdit_InputMask m_InputMaskType = InputMask_None;
    QString m_PreviousData;
    QPointer<QValidator> m_Validator;
    xqOverrideCursor m_Cursor{this};
};
