#pragma once
// The single-line text field of the whole program: monospaced, tracked by the
// page it is made on, with an error state that paints it red, the fixed input
// forms of the device's values (MMSI, decimal of fixed digits, hexadecimal,
// AIS six-bit text, free sentence text) and dropped files taken as a path.
//
// A form never drops a key: the field keeps whatever was typed, pasted or set
// and, while the form (or the caller's rule, setRule) refuses it, shows the
// error look and carries the reason (refusal()), which its tool tip shows and
// the page names where it sends (fieldName(): "<field>: <reason>"). Only the
// upper case of six-bit and hexadecimal text is applied as typed: it changes
// no meaning.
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

#include <functional>

class QLabel;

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

    explicit xqLineEdit(QWidget* parent = nullptr);

    void init(QWidget* p);

    // --- input forms --------------------------------------------------------
    // Nine digits, text "000000000".
    void setInputMask_MMSI();
    // Up to n digits, text n x "0", as wide as n wide characters need.
    void setInputMask_Digits(int n);
    // n hexadecimal digits, upper case, text n x "0".
    void setInputMask_Hex(int n);
    // Records the kind and the maximum (b > 0, else none), then applies the
    // form: Digit with a digits (refused above b); six-bit text of at most a
    // characters (one without a), upper case (armoured: refused only for a
    // character outside the six-bit set or past a); sentence text of at most a
    // characters (no limit without a); MMSI; Hex of a characters.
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
    // The text with a-z raised to A-Z and every other character as it was.
    static QString latinCapitals(QString text);

    // --- what the field refuses ------------------------------------------------
    // Why a text may not go as it stands, empty when it may.
    using xRule = std::function<QString(const QString&)>;
    // The caller's rule, asked after the form's own; null: none.
    void setRule(xRule rule);
    // Why the text is refused now, empty when it is not.
    QString refusal() const { return m_Refusal; }
    // The field as the user knows it: its label's text (set later, as the
    // language changes, it is read when asked), else its placeholder.
    void setNameLabel(QLabel* label);
    QString fieldName() const;
    // "<field>: <reason>" while refused, else empty: what a page that sends
    // shows when this field keeps it from sending.
    QString namedRefusal() const;

    // Rules and reasons the forms use, for callers' own rules.
    // Character `index` (0-based) of the text is one the field cannot take.
    static QString characterRefusal(const QString& text, int index, const QString& allowed);
    // The first character outside [first, last], as characterRefusal; empty when none.
    static QString rangeRefusal(const QString& text, ushort first, ushort last, const QString& allowed);
    static QString lengthRefusal(int length, int max);
    // Printable ASCII of at most `maxLength` characters (none below 1).
    static xRule printableAsciiRule(int maxLength);
    // Up to `maxDigits` decimal digits, each one typed (no sign, no blank).
    static xRule digitsRule(int maxDigits);
    // A decimal integer in [min, max], as QString::toLongLong reads it.
    static xRule integerRule(qint64 min, qint64 max);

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
    // The reason changed (empty: no longer refused).
    void refusalChanged(const QString& reason);

public slots:
    void handle_TextChanged();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static int m_Count;
    // The form's own reason (setInputMask*, setInputMaskType), empty when none.
    QString formRefusal(const QString& text) const;
    // The tool tip with the reason above it.
    QString shownToolTip() const;

    int m_Number = 0;
    int m_MaxValue = -1;
    int m_Digits = -1;   // MMSI, Digit, Hex: their number of digits
    int m_MaxChars = -1; // six-bit and sentence text: the limit, -1 none
    bool m_IsError = false;
    xLineEdit_InputMask m_InputMaskType = InputMask_None;
    QString m_PreviousData;
    xRule m_Rule;
    QString m_Refusal;
    QPointer<QLabel> m_NameLabel;
    xqOverrideCursor m_Cursor{this};
};
