#include "widgets/base/xqLineEdit.h"

#include "core/ui/xqStyleSheet.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqStyledWidget.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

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
    setMinimumWidth(1);
    m_InputMaskType = InputMask_None;
}

// --- input forms ---------------------------------------------------------------

void xqLineEdit::setInputMask_MMSI()
{
    setInputMask(QStringLiteral("999999999;_"));
    setText(QStringLiteral("000000000"));
    m_InputMaskType = InputMask_MMSI;
}

void xqLineEdit::setInputMask_Digits(int n)
{
    setInputMask(QLatin1Char('>') + QString(n, QLatin1Char('9')) + QStringLiteral(";_"));
    setText(QString(n, QLatin1Char('0')));
    setMaxLength(n);
    m_InputMaskType = InputMask_Digit;
    setMaximumWidth(n * QFontMetrics(font()).maxWidth() * 2 + 3 * xqStyleSheet::getThePadding());
    update();
}

void xqLineEdit::setInputMask_Hex(int n)
{
    setInputMask(QLatin1Char('>') + QString(n, QLatin1Char('H')) + QStringLiteral(";_"));
    setText(QString(n, QLatin1Char('0')));
    m_InputMaskType = InputMask_Hex;
}

void xqLineEdit::setInputMaskType(xLineEdit_InputMask kind, int a, int b)
{
    m_InputMaskType = kind;
    m_MaxValue = b > 0 ? b : -1;
    m_MaxChars = -1;
    replaceValidator(nullptr);
    switch (kind) {
    case InputMask_Digit: setInputMask_Digits(a); break;
    case InputMask_Ais_6bit_ASCII:
    case InputMask_Ais_6bit_Armored: {
        // The six-bit characters and the lower-case letters, which the field
        // turns to upper case as they are typed.
        if (kind == InputMask_Ais_6bit_Armored && a > 0)
            m_MaxChars = a;
        QString pattern = QStringLiteral("^[a-zA-Z -_]");
        if (a > 0)
            pattern += QStringLiteral("{0,%1}").arg(a);
        setInputMask(QString());
        setMaxLength(32767); // the validator limits the length
        replaceValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
        break;
    }
    case InputMask_SentenceText:
        setInputMask(QString());
        // Typing or pasting past the limit is refused whole; a longer text
        // the program sets is kept as it is and shows the error state, never
        // cut to fit.
        setMaxLength(32767);
        m_MaxChars = a > 0 ? a : -1;
        if (a > 0)
            replaceValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\s\\S]{0,%1}").arg(a)), this));
        break;
    case InputMask_MMSI: setInputMask_MMSI(); break;
    case InputMask_Hex:
        if (a > 0)
            setInputMask_Hex(a);
        break;
    case InputMask_None:
        setInputMask(QString());
        setMaxLength(32767);
        break;
    }
    handle_TextChanged(); // the error state follows the new form at once
}

void xqLineEdit::replaceValidator(QValidator* validator)
{
    QValidator* old = m_Validator;
    setValidator(validator);
    m_Validator = validator;
    delete old;
}

bool xqLineEdit::isSentenceSafe(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return xNmea0183_ex::isSentenceText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool xqLineEdit::isSixBitText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x5F; });
}

void xqLineEdit::handle_TextChanged()
{
    switch (m_InputMaskType) {
    case InputMask_Digit:
        if (m_MaxValue >= 0)
            setTheError(text().toInt() > m_MaxValue);
        break;
    case InputMask_Ais_6bit_ASCII:
    case InputMask_Ais_6bit_Armored: {
        {
            const QString upper = text().toUpper();
            if (upper != text()) {
                const QSignalBlocker blocker(this);
                const int cursor = cursorPosition();
                setText(upper);
                setCursorPosition(cursor);
            }
        }
        // Armoured, each character goes as its six bits, whatever it means
        // in a sentence; as sentence text, only what does not frame one.
        if (m_InputMaskType == InputMask_Ais_6bit_Armored)
            setTheError(!isSixBitText(text()) || (m_MaxChars > 0 && text().size() > m_MaxChars));
        else
            setTheError(!isSentenceSafe(text()));
        break;
    }
    case InputMask_SentenceText:
        setTheError(!isSentenceSafe(text()) || (m_MaxChars > 0 && text().size() > m_MaxChars));
        break;
    default: break;
    }
}

// --- error and change state ----------------------------------------------------

void xqLineEdit::setTheError(bool error)
{
    m_IsError = error;
    xqStyledWidget::setStyleProperty(this, m_PropertyName, error ? QVariant(1) : QVariant());
}

void xqLineEdit::updatePreviousData()
{
    m_PreviousData = text();
}

bool xqLineEdit::isChanged() const
{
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
    setStyleSheet(b.genStyleSheet());
}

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
    b.setBorderColor(border);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QLineEdit:hover, QLineEdit:focus, QLineEdit[hovered=\"true\"]"))
        .setBorderColor(xqStyleSheet::getColor(xqStyleSheet::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();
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

void xqLineEdit::enterEvent(QEvent* event)
{
    emit hovered(true);
    QLineEdit::enterEvent(event);
    m_Cursor.push(QCursor(isEnabled() ? Qt::IBeamCursor : Qt::ForbiddenCursor));
    xqStyledWidget::showToolTipNow(this);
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
    if (event->mimeData()->hasUrls() && acceptDrops() && isEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

void xqLineEdit::dropEvent(QDropEvent* event)
{
    if (!acceptDrops() || !isEnabled()) {
        event->ignore();
        return;
    }
    // Each existing path in turn: with several, the last one stays.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path))
            setText(QDir::toNativeSeparators(path));
    }
    event->acceptProposedAction();
}
