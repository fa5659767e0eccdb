/*
 * Runs a text field that keeps what is entered and tells why it may not be sent, instead of
 * blocking keys. Choosing a form, setting a rule or changing the text leads to handle_TextChanged,
 * which raises a-z where the form wants it, asks formRefusal and then the caller's rule, and
 * passes the outcome to the error look, the stored reason and refusalChanged. Tool tips and
 * namedRefusal read that stored reason. The red look hangs on one dynamic property, which
 * setTheError writes and the style sheet selects.
 */
#include "widgets/base/xqLineEdit.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqStyledWidget.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalBlocker>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

// Ties the property setTheError writes to the selector genStyleSheet builds. A sheet that spells
// the name out itself must match it letter for letter.
const char xqLineEdit::m_PropertyName[] = "xqLineEditPrrperty";
int xqLineEdit::m_Count = 0;

xqLineEdit::xqLineEdit(QWidget* parent) : QLineEdit(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
    connect(this, &QLineEdit::textChanged, this, &xqLineEdit::handle_TextChanged, Qt::UniqueConnection);
    m_IsError = false;
}

void xqLineEdit::init(QWidget* p)
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqLineEdit", m_Number, true);
    xqStyleSheet::setDefaultProperties(p);
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
    // Lets a layout squeeze the field almost to nothing instead of holding it at the line edit's
    // own minimum.
    setMinimumWidth(1);
    m_InputMaskType = InputMask_None;
}

// --- input forms ---------------------------------------------------------------

void xqLineEdit::setInputMask_MMSI()
{
    // Clears any mask of Qt's own, which would drop keys before formRefusal could judge them. The
    // length limit goes back to QLineEdit's default for the same reason.
    setInputMask(QString());
    setMaxLength(32767);
    // The form's data must be in place before setText, because the change signal judges the new
    // text at once.
    m_InputMaskType = InputMask_MMSI;
    m_MaxChars = -1;
    m_Digits = 9;
    setText(QStringLiteral("000000000"));
    // Needed although setText is connected to it: when the field already holds nine zeros, setText
    // signals no change and the old form's verdict would stay.
    handle_TextChanged();
}

void xqLineEdit::setInputMask_Digits(int n)
{
    setInputMask(QString());
    setMaxLength(32767);
    m_InputMaskType = InputMask_Digit;
    m_MaxChars = -1;
    // With n = 0 the text starts empty and digitsRule sets no limit on the length.
    m_Digits = n;
    setText(QString(n, QLatin1Char('0')));
    // Two widest characters for each digit plus three paddings: with n = 6, a widest character of
    // 10 and a padding of 4, that is 6 * 10 * 2 + 12 = 132 pixels. It uses the font at this
    // moment, so a later font change does not adjust it.
    setMaximumWidth(n * QFontMetrics(font()).maxWidth() * 2 + 3 * xqStyleSheet::getThePadding());
    handle_TextChanged();
    update();
}

void xqLineEdit::setInputMask_Hex(int n)
{
    setInputMask(QString());
    setMaxLength(32767);
    m_InputMaskType = InputMask_Hex;
    m_MaxChars = -1;
    m_Digits = n;
    setText(QString(n, QLatin1Char('0')));
    handle_TextChanged();
}

void xqLineEdit::setInputMaskType(xLineEdit_InputMask kind, int a, int b)
{
    m_InputMaskType = kind;
    // A maximum of 0 cannot be set: it counts as none, like any negative b. The setters called
    // below leave this field alone, so the maximum recorded here holds for them.
    m_MaxValue = b > 0 ? b : -1;
    m_MaxChars = -1;
    m_Digits = -1;
    setInputMask(QString());
    setMaxLength(32767); // the form's limit is a refusal, never a cut
    switch (kind) {
    case InputMask_Digit: setInputMask_Digits(a); break;
    case InputMask_Ais_6bit_ASCII:
    case InputMask_Ais_6bit_Armored: m_MaxChars = a > 0 ? a : 1; break;
    case InputMask_SentenceText: m_MaxChars = a > 0 ? a : -1; break;
    case InputMask_MMSI: setInputMask_MMSI(); break;
    case InputMask_Hex:
        // Without a length m_Digits stays -1, and formRefusal then takes any text, though a-z are
        // still raised.
        if (a > 0)
            setInputMask_Hex(a);
        break;
    case InputMask_None: break;
    }
    handle_TextChanged(); // the error state follows the new form at once
}

// Works on its own copy and changes characters one for one, so the length and every cursor
// position stay valid. QString::toUpper would not do: it turns one sharp s into two letters.
QString xqLineEdit::latinCapitals(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

bool xqLineEdit::isSentenceSafe(const QString& text)
{
    // Held in a local because the string_view only points into these bytes and must not outlive
    // them.
    const QByteArray bytes = text.toUtf8();
    return xNmea0183_ex::isSentenceText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Lower case fails, since a-z lie above 0x5F; an empty text passes.
bool xqLineEdit::isSixBitText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x5F; });
}

// --- what the field refuses ------------------------------------------------------

namespace {

// QChar::isDigit would also take the decimal digits of other scripts, so the range is spelled out.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Lower case a-f is refused here; handle_TextChanged has raised it before the form is asked.
bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Gives the index of the first character the predicate turns down, or -1 when there is none, as
// with an empty text.
template <class Takes>
int firstRefused(const QString& text, Takes takes)
{
    for (int i = 0; i < text.size(); ++i)
        if (!takes(text.at(i)))
            return i;
    return -1;
}

// Judges a character without its neighbours, so that firstRefused can point at an exact position.
// The bound comes first, so anything beyond printable ASCII is turned down without a conversion.
bool isSentenceChar(QChar c)
{
    return c.unicode() <= 0x7E && xqLineEdit::isSentenceSafe(QString(c));
}

} // namespace

// The index must lie within the text. For "12a" and index 2 the message names character 3 and
// shows "a"; a no-break space is shown as U+00A0.
QString xqLineEdit::characterRefusal(const QString& text, int index, const QString& allowed)
{
    const QChar c = text.at(index);
    // A control character or a blank is named by its code: it shows as nothing.
    const QString shown = c.isPrint() && !c.isSpace()
                              ? QStringLiteral("\"%1\"").arg(c)
                              : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    // The position goes in first, then both strings in a single call, so a percent sign inside one
    // of them is not taken for a place marker.
    return xqLanguist::tr("character %1 (%2) is not taken: %3").arg(index + 1).arg(shown, allowed);
}

QString xqLineEdit::rangeRefusal(const QString& text, ushort first, ushort last, const QString& allowed)
{
    const int i = firstRefused(text, [first, last](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
    return i < 0 ? QString() : characterRefusal(text, i, allowed);
}

QString xqLineEdit::lengthRefusal(int length, int max)
{
    return xqLanguist::tr("%1 characters, at most %2 are taken").arg(length).arg(max);
}

xqLineEdit::xRule xqLineEdit::printableAsciiRule(int maxLength)
{
    // The limit is captured by value because the rule outlives this call. A wrong character is
    // reported before the length: with a limit of 5, "abcdéf" is refused for character 5, not for
    // being six long.
    return [maxLength](const QString& text) {
        if (QString why = rangeRefusal(text, 0x20, 0x7E, xqLanguist::tr("printable ASCII only")); !why.isEmpty())
            return why;
        return maxLength > 0 && text.size() > maxLength ? lengthRefusal(text.size(), maxLength) : QString();
    };
}

// An empty text passes, and so does any number of digits when maxDigits is 0 or less.
xqLineEdit::xRule xqLineEdit::digitsRule(int maxDigits)
{
    return [maxDigits](const QString& text) {
        if (const int i = firstRefused(text, isDigit); i >= 0)
            return characterRefusal(text, i, xqLanguist::tr("digits 0-9 only"));
        return maxDigits > 0 && text.size() > maxDigits ? lengthRefusal(text.size(), maxDigits) : QString();
    };
}

xqLineEdit::xRule xqLineEdit::integerRule(qint64 min, qint64 max)
{
    return [min, max](const QString& text) {
        bool ok = false;
        // ok turns false for an empty text and for a number beyond 64 bits, so both are refused; a
        // leading minus is read.
        const qint64 value = text.toLongLong(&ok);
        if (ok && value >= min && value <= max)
            return QString();
        return xqLanguist::tr("\"%1\" is not a whole number from %2 to %3")
            .arg(text, QString::number(min), QString::number(max));
    };
}

QString xqLineEdit::formRefusal(const QString& text) const
{
    switch (m_InputMaskType) {
    case InputMask_MMSI:
    case InputMask_Digit: {
        if (QString why = digitsRule(m_Digits)(text); !why.isEmpty())
            return why;
        // digitsRule has already refused more than nine, so this catches the short ones: "12345"
        // gives "5 digits", an empty field "0 digits".
        if (m_InputMaskType == InputMask_MMSI && text.size() != m_Digits)
            return xqLanguist::tr("%1 digits, an MMSI has 9").arg(text.size());
        // Only digits are left here, so the value cannot be negative. With a maximum of 359, "360"
        // is refused while "007" counts as 7 and passes.
        if (m_MaxValue >= 0 && text.toLongLong() > m_MaxValue)
            return xqLanguist::tr("%1 is above %2").arg(text).arg(m_MaxValue);
        return QString();
    }
    case InputMask_Hex:
        if (m_Digits < 0)
            return QString();
        if (const int i = firstRefused(text, isHexDigit); i >= 0)
            return characterRefusal(text, i, xqLanguist::tr("hexadecimal digits 0-9, A-F only"));
        // Unlike the decimal form, the length must match exactly: with four digits set, "1F" is
        // refused.
        if (text.size() != m_Digits)
            return xqLanguist::tr("%1 digits, %2 are needed").arg(text.size()).arg(m_Digits);
        return QString();
    case InputMask_Ais_6bit_Armored:
    case InputMask_Ais_6bit_ASCII: {
        // Armoured, each character goes as its six bits, whatever it means
        // in a sentence; as sentence text, only what does not frame one.
        const bool armoured = m_InputMaskType == InputMask_Ais_6bit_Armored;
        // A comma (0x2C) lies within the six-bit range, so it passes when armoured but is refused
        // as sentence text.
        const int i = firstRefused(text, [armoured](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() <= 0x5F && (armoured || isSentenceChar(c));
        });
        if (i >= 0)
            return characterRefusal(text, i,
                                    armoured ? xqLanguist::tr("AIS six-bit text only: A-Z, 0-9, blank and "
                                                              "!\"#$%&'()*+,-./:;<=>?@[\\]^_")
                                             : xqLanguist::tr("AIS six-bit text only: A-Z, 0-9, blank and "
                                                              "\"#%&'()+-./:;<=>?@[]_"));
        // Leaves the switch instead of returning, so that the length check at the end still
        // applies; MMSI, Digit and Hex return their own verdicts before it.
        break;
    }
    case InputMask_SentenceText:
        if (const int i = firstRefused(text, isSentenceChar); i >= 0)
            return characterRefusal(text, i,
                                    xqLanguist::tr("a sentence carries no , * $ ! \\ ^ ~, no control character "
                                                   "and nothing outside printable ASCII"));
        break;
    case InputMask_None: break;
    }
    return m_MaxChars > 0 && text.size() > m_MaxChars ? lengthRefusal(text.size(), m_MaxChars) : QString();
}

void xqLineEdit::setRule(xRule rule)
{
    m_Rule = std::move(rule);
    // Judges the present text by the new rule at once. When the rule is removed from a field
    // without a form, this run also withdraws its last refusal.
    handle_TextChanged();
}

void xqLineEdit::setNameLabel(QLabel* label)
{
    // Not owned: the QPointer turns null when the label is destroyed, and fieldName falls back to
    // the placeholder.
    m_NameLabel = label;
}

QString xqLineEdit::fieldName() const
{
    // Trimmed before the colon is looked for, so " Speed: " becomes "Speed".
    QString name = m_NameLabel ? m_NameLabel->text().trimmed() : QString();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.isEmpty() ? placeholderText() : name;
}

QString xqLineEdit::namedRefusal() const
{
    if (m_Refusal.isEmpty())
        return QString();
    const QString name = fieldName();
    return name.isEmpty() ? m_Refusal : QStringLiteral("%1: %2").arg(name, m_Refusal);
}

QString xqLineEdit::shownToolTip() const
{
    if (m_Refusal.isEmpty())
        return toolTip();
    return toolTip().isEmpty() ? m_Refusal : m_Refusal + QStringLiteral("\n\n") + toolTip();
}

void xqLineEdit::handle_TextChanged()
{
    // Upper case changes no meaning of six-bit or hexadecimal text: it is
    // applied as typed, inside the change, and the cursor stays. Only a-z are
    // raised; any other letter keeps its length and stays to be refused.
    if (m_InputMaskType == InputMask_Ais_6bit_ASCII || m_InputMaskType == InputMask_Ais_6bit_Armored ||
        m_InputMaskType == InputMask_Hex) {
        const QString upper = latinCapitals(text());
        if (upper != text()) {
            // Without the blocker setText would call this slot again and tell every listener of a
            // second change.
            const QSignalBlocker blocker(this);
            const int cursor = cursorPosition();
            // setText clears the modified flag and moves the cursor to the end, so both are read
            // before it and put back after. updatePreviousData relies on the flag to recognise
            // typed text.
            const bool typed = isModified(); // still the user's text
            setText(upper);
            setModified(typed);
            setCursorPosition(cursor);
        }
    }
    // A field with neither form nor rule leaves its error state to its owner,
    // once the refusal of a form it had is withdrawn.
    if (m_InputMaskType == InputMask_None && !m_Rule && m_Refusal.isEmpty())
        return;
    QString why = formRefusal(text());
    // The rule is asked only about text the form has accepted, so it can count on the form's
    // character set and length.
    if (why.isEmpty() && m_Rule)
        why = m_Rule(text());
    setTheError(!why.isEmpty());
    // Signals only when the reason differs, and stores it first, so a listener that calls
    // refusal() reads the new one.
    if (why != m_Refusal) {
        m_Refusal = why;
        emit refusalChanged(m_Refusal);
    }
}

// --- error and change state ----------------------------------------------------

void xqLineEdit::setTheError(bool error)
{
    m_IsError = error;
    // Called on every key: a look already shown is not polished again.
    const QVariant look = error ? QVariant(1) : QVariant();
    // Compares the property, not m_IsError, because setTheProperty can change the look alone. A
    // property never set reads as an invalid QVariant, which equals the look without error.
    if (property(m_PropertyName) == look)
        return;
    xqStyledWidget::setStyleProperty(this, m_PropertyName, look);
}

void xqLineEdit::updatePreviousData()
{
    // A refused text the user typed is no value of the device's: it stays an
    // edit until corrected or replaced by what the device reports.
    if (isModified() && !m_Refusal.isEmpty())
        return;
    // Text set by code is not marked as modified, so it becomes the reference even when refused.
    m_PreviousData = text();
}

bool xqLineEdit::isChanged() const
{
    // Until updatePreviousData first records a text the reference is empty, so the zeros a form
    // fills in already count as a change.
    return text() != m_PreviousData;
}

// --- look --------------------------------------------------------------------

void xqLineEdit::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqLineEdit::updateStyle()
{
    xqStyledWidget::repolish(this);
}

void xqLineEdit::setFont_Monofont()
{
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
}

void xqLineEdit::setBackgroundColor(const QColor& color)
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit")).setBackgroundColor(color);
    // Replaces the whole sheet this field had of its own, not just its background.
    setStyleSheet(b.genStyleSheet());
}

// Appends the rules from general to special. Between selectors of equal weight the later rule
// wins, so the order matters: the error background comes last to prevail over the transparent one
// of a read-only field.
QString xqLineEdit::genStyleSheet()
{
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit")).setEdit_Default();
    b.addContent(QStringLiteral("margin: 0px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit:disabled")).addContent(QStringLiteral("background: transparent;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit[readOnly=\"true\"]"))
        .addContent(QStringLiteral("background-color: transparent;"));
    QColor border = xqStyleSheet::getColor(xqStyleSheet::xSC_BORDER);
    border.setAlpha(128);
    // Still belongs to the read-only rule begun above; alpha 128 of 255 makes its border about
    // half transparent.
    b.setBorderColor(border);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit:hover, QLineEdit:focus, QLineEdit[hovered=\"true\"]"))
        .setBorderColor(xqStyleSheet::getColor(xqStyleSheet::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();
    // The 1 must match the value setTheError writes, or a refused field would not turn red.
    xqStyledWidget::rule(b, xqStyledWidget::variantSelector(QStringLiteral("QLineEdit"),
                                                            QLatin1String(m_PropertyName), 1))
        .setBackgroundColor(QColor(Qt::red));
    out += b.genStyleSheet();
    return out;
}

void xqLineEdit::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

// --- events ------------------------------------------------------------------

bool xqLineEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_Refusal.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shownToolTip(), this);
        // Reports the event as handled, so QLineEdit does not put its plain tip in place of the
        // reason.
        return true;
    }
    return QLineEdit::event(event);
}

void xqLineEdit::enterEvent(QEvent* event)
{
    emit hovered(true);
    QLineEdit::enterEvent(event);
    // Paired with the pop in leaveEvent. The shape is chosen on entry, so enabling or disabling
    // the field under the pointer does not change it until the next entry.
    m_Cursor.push(QCursor(isEnabled() ? Qt::IBeamCursor : Qt::ForbiddenCursor));
    if (m_Refusal.isEmpty())
        xqStyledWidget::showToolTipNow(this);
    else
        QToolTip::showText(QCursor::pos(), shownToolTip(), this);
}

void xqLineEdit::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QLineEdit::leaveEvent(event);
    m_Cursor.pop();
}

// A field that does not take drops (acceptDrops off, or disabled) takes none,
// however the event reaches it.
void xqLineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags with URLs are accepted; QLineEdit's own handling is not called, so dragged plain
    // text is ignored.
    if (event->mimeData()->hasUrls() && acceptDrops() && isEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

void xqLineEdit::dropEvent(QDropEvent* event)
{
    // Asked again because the field may have been disabled since the drag entered.
    if (!acceptDrops() || !isEnabled()) {
        event->ignore();
        return;
    }
    // Each existing path in turn: with several, the last one stays.
    for (const QUrl& url : event->mimeData()->urls()) {
        // Empty for a URL that names no local file, so a dragged web link is passed over. A path
        // that is set goes through the form and rule like any other text.
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path))
            setText(QDir::toNativeSeparators(path));
    }
    event->acceptProposedAction();
}
