/*
 * Lets a typed text stand even when it is no valid value, and shows that it is refused. An edit
 * marks the text as the user's, validate() judges it, and updateRefusal() turns the verdict into
 * the error property, the notice label and a signal. Setting or stepping the value clears the
 * mark, so the box's own text is not judged. Base handlers that may rewrite the text run inside
 * keepTyped(), which puts a refused text back. m_Editing lasts for one text change, m_Typed until
 * the text is replaced.
 */
#include "widgets/base/xqSpinBox.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// updateRefusal() sets this property and genStyleSheet() selects on it; with two different names
// the error look would not appear.
const char kRefusedProperty[] = "xqSpinBoxRefused";

} // namespace

xqSpinBox::xqSpinBox(QWidget* parent) : QSpinBox(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
    // Only a text the user typed or pasted can be refused: one the box or
    // the program writes (a special value text, a cleared box) is its own.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_Editing = true; });
    // QLineEdit emits textEdited before textChanged for a user's edit and textChanged alone for
    // setText(). The flag set by the first signal is therefore used up by the second, and a text
    // set by the program arrives here with it false.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        m_Typed = m_Editing;
        m_Editing = false;
        updateRefusal();
    });
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &xqSpinBox::updateRefusal);
}

xqSpinBox::~xqSpinBox()
{
    delete m_Notice; // it lives on the window, which may outlast the box
}

void xqSpinBox::init(QWidget*)
{
    m_FixedWidth = 0;
    xqStyleSheet::setDefaultProperties(this);
}

void xqSpinBox::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

void xqSpinBox::updatePreviousData()
{
    m_PreviousData = value();
}

// This goes through the class's own setValue(), so a refused text is cleared even when the stored
// value is the one already held.
void xqSpinBox::setPreviousData()
{
    setValue(m_PreviousData);
}

bool xqSpinBox::isChanged() const
{
    return value() != m_PreviousData;
}

// Hides QWidget::setFixedWidth() for calls made through this type; a call through a QWidget
// pointer still sets pixels.
void xqSpinBox::setFixedWidth(int digits)
{
    m_FixedWidth = digits;
}

// --- refused text ----------------------------------------------------------------

QString xqSpinBox::rangeRefusal(const QString& text, int min, int max)
{
    // The three strings are filled in together, so a typed "%2" is shown as typed and not taken
    // for a placeholder.
    return xqLanguist::tr("\"%1\" is not a whole number from %2 to %3")
        .arg(text, QString::number(min), QString::number(max));
}

// A line edit drops a key when its validator says Invalid, so that answer is turned into
// Intermediate. In a range of 0 to 100, both "abc" and "250" stay in the box, and value() does not
// take them.
QValidator::State xqSpinBox::validate(QString& input, int& pos) const
{
    if (!specialValueText().isEmpty() && input == specialValueText())
        return QValidator::Acceptable; // as the box's own line edit takes it
    // What the range refuses is kept and refused in sight, never dropped.
    const QValidator::State state = QSpinBox::validate(input, pos);
    // The step below the range stands for its text alone (a device's value
    // beyond the range, xSettingsList::showHeld): its number means nothing.
    if (state == QValidator::Acceptable && !specialValueText().isEmpty() && valueFromText(input) == minimum())
        return QValidator::Intermediate;
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void xqSpinBox::fixup(QString&) const
{
    // The text stays as typed: a refused one is shown as refused, not mended.
}

// The base method is not virtual, so a call through a QSpinBox pointer bypasses this one. The mark
// is cleared first because the base call can emit valueChanged, which runs updateRefusal() at
// once.
void xqSpinBox::setValue(int value)
{
    m_Typed = false; // the value's own text
    QSpinBox::setValue(value);
    updateRefusal();
}

void xqSpinBox::stepBy(int steps)
{
    m_Typed = false;
    QSpinBox::stepBy(steps);
    updateRefusal();
}

void xqSpinBox::updateRefusal()
{
    // validate() takes its arguments by reference and may alter them, so it gets copies; the
    // message reads the line edit again.
    QString text = lineEdit()->text();
    int pos = lineEdit()->cursorPosition();
    const bool taken = !m_Typed || validate(text, pos) == QValidator::Acceptable;
    // With a special value text and a range of -1 to 100, a typed "-1" is refused, and the message
    // says 0 to 100.
    const int lowest = specialValueText().isEmpty() ? minimum() : minimum() + 1; // the lowest a number may name
    const QString why = taken ? QString() : rangeRefusal(lineEdit()->text(), lowest, maximum());
    if (why == m_Refusal)
        return;
    m_Refusal = why;
    // An invalid QVariant removes the dynamic property, so the red rule no longer matches after
    // the repolish.
    xqStyledWidget::setStyleProperty(this, kRefusedProperty, why.isEmpty() ? QVariant() : QVariant(1));
    showNotice(this, m_Notice, m_Refusal);
    emit refusalChanged(m_Refusal);
}

void xqSpinBox::showNotice(QWidget* box, QPointer<QLabel>& notice, const QString& why)
{
    if (!why.isEmpty() && !notice) {
        notice = new QLabel(box->window());
        notice->setObjectName(QStringLiteral("refusalNotice"));
        notice->setStyleSheet(QStringLiteral("color: red;"));
    }
    if (!notice)
        return;
    // The label is a child of the window, placed in that window's coordinates, so it is shown only
    // while the box is on the same window. A box at (40, 100) that is 24 high gets its notice at
    // (40, 124).
    const bool shown = !why.isEmpty() && box->isVisible() && notice->parentWidget() == box->window();
    if (shown) {
        notice->setText(why);
        notice->adjustSize();
        notice->move(box->mapTo(box->window(), QPoint(0, box->height())));
        notice->raise();
    }
    notice->setVisible(shown);
}

template <class Handler>
void xqSpinBox::keepTyped(Handler handler)
{
    // Noted before the handler runs, since the handler may change the refusal. An accepted text is
    // left to the base, which may reformat it: with three digits, "7" can become "007".
    const bool refused = !m_Refusal.isEmpty();
    const QString typed = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    handler();
    if (refused && lineEdit()->text() != typed) {
        // setText() emits no textEdited, so the flag is set by hand; otherwise the restored text
        // would count as the box's own and its refusal would vanish.
        m_Editing = true; // still the user's text
        lineEdit()->setText(typed);
        lineEdit()->setCursorPosition(cursor);
    }
}

bool xqSpinBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide: {
        bool handled = false;
        keepTyped([&] { handled = QSpinBox::event(event); });
        showNotice(this, m_Notice, m_Refusal);
        return handled;
    }
    case QEvent::Move:
    case QEvent::Resize: showNotice(this, m_Notice, m_Refusal); break;
    case QEvent::ParentChange:
        // The notice belongs to the window the box was on.
        delete m_Notice;
        // Deleting the label has left the QPointer null, so showNotice() makes a new one on the
        // new window when it next has a reason to show.
        updateRefusal();
        break;
    default: break;
    }
    return QSpinBox::event(event);
}

void xqSpinBox::keyPressEvent(QKeyEvent* event)
{
    // Other keys go straight to the base: keepTyped() would put the refused text back over each
    // correction the user types.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        keepTyped([&] { QSpinBox::keyPressEvent(event); });
    else
        QSpinBox::keyPressEvent(event);
}

void xqSpinBox::focusOutEvent(QFocusEvent* event)
{
    keepTyped([&] { QSpinBox::focusOutEvent(event); });
}

QString xqSpinBox::textFromValue(int value) const
{
    // With a width of 4, 7 is shown as "0007" and 12345 in full; with 0 there is no padding.
    return QStringLiteral("%1").arg(value, m_FixedWidth, 10, QLatin1Char('0'));
}

QString xqSpinBox::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox")).setEdit_Default();
    b.setBackgroundColor(S::getColor(S::xSC_EDIT_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox:hover, QSpinBox:focus"))
        .setBorderColor(S::getColor(S::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox:disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    const QString spin = QStringLiteral("QSpinBox");
    out += xqStepRules::button(spin, true) + xqStepRules::buttonHover(spin) + xqStepRules::button(spin, false);
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-arrow:disabled, QSpinBox::down-arrow:disabled"))
        .addContent(QStringLiteral("background-color: none;"));
    out += b.genStyleSheet();
    out += xqStepRules::arrow(spin, true) + xqStepRules::arrow(spin, false) + xqStepRules::hoverStatus(spin);
    // This selector, QSpinBox[xqSpinBoxRefused="1"], weighs as much as the hover and disabled
    // ones, so it comes last for its red background to win.
    xqStyledWidget::rule(b, xqStyledWidget::variantSelector(spin, QLatin1String(kRefusedProperty), 1))
        .setBackgroundColor(QColor(Qt::red));
    out += b.genStyleSheet();
    return out;
}

void xqSpinBox::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqSpinBox::enterEvent(QEvent* event)
{
    emit hovered(true);
    QSpinBox::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqSpinBox::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QSpinBox::leaveEvent(event);
}
