/*
 * Wraps Qt's time input so that a refused key or paste explains itself. keyPressEvent opens a
 * window with m_InKey in which validate records what it turned down, then compares text and time
 * with their values before the key to decide whether the input was really refused. setRefusal
 * stores the outcome, updates the notice and emits the signal, while event() keeps the notice in
 * step with the box.
 */
#include "widgets/base/xqTimeEdit.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

xqTimeEdit::xqTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
}

xqTimeEdit::~xqTimeEdit()
{
    delete m_Notice; // it lives on the window, which may outlast the box
}

void xqTimeEdit::init(QWidget* widget)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    xqStyleSheet::setDefaultProperties(widget);
}

void xqTimeEdit::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

// Sets the baseline for isChanged(), which compares values and not edits: stored at 10:00, moved
// to 10:05 and back, the box counts as unchanged.
void xqTimeEdit::updatePreviousData()
{
    m_PreviousData = time();
}

bool xqTimeEdit::isChanged() const
{
    return time() != m_PreviousData;
}

// --- refused keys -----------------------------------------------------------------

QValidator::State xqTimeEdit::validate(QString& input, int& pos) const
{
    // Copied first because the base validator may rewrite input in place.
    const QString asked = input;
    const QValidator::State state = QTimeEdit::validate(input, pos);
    // Validation also runs outside key handling; m_InKey keeps those calls from counting as a
    // refused key.
    if (m_InKey && state == QValidator::Invalid)
        m_RefusedText = asked;
    return state;
}

void xqTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const QString before = lineEdit()->text();
    const QTime time = this->time();
    // Ctrl+V carries no printable text, so a paste needs its own test.
    const bool paste = event->matches(QKeySequence::Paste);
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    m_RefusedText.clear();
    m_InKey = true;
    QTimeEdit::keyPressEvent(event);
    m_InKey = false;
    // Cursor keys, Backspace and the like clear a standing refusal only if they changed the time:
    // Left leaves the notice up, while Up from 10:00 to 11:00 removes it.
    if (!paste && !printable) {
        if (this->time() != time)
            setRefusal(QString());
        return;
    }
    // A key or paste that changed nothing and that the validator refused.
    const bool refused = !m_RefusedText.isNull() && lineEdit()->text() == before && this->time() == time;
    // Refused text alone is not enough: the validator may turn down one candidate while the key
    // still changes the text or time. clear() left m_RefusedText null, which stands for nothing
    // refused.
    if (!refused) {
        setRefusal(QString());
        return;
    }
    const QString what = paste ? QApplication::clipboard()->text() : typed;
    // One arg() call fills all four places at once, so a "%2" inside pasted text stays as it is.
    setRefusal(xqLanguist::tr("\"%1\" is not taken: a time from %2 to %3 as %4")
                   .arg(what, minimumTime().toString(displayFormat()), maximumTime().toString(displayFormat()),
                        displayFormat()));
}

void xqTimeEdit::setRefusal(const QString& why)
{
    if (why == m_Refusal)
        return;
    // Stored before the signal, so a slot that reads refusal() gets the new reason.
    m_Refusal = why;
    xqSpinBox::showNotice(this, m_Notice, m_Refusal);
    emit refusalChanged(m_Refusal);
}

bool xqTimeEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize: {
        // The base class handles the event first, so the notice is updated against the box's new
        // state.
        const bool handled = QTimeEdit::event(event);
        xqSpinBox::showNotice(this, m_Notice, m_Refusal);
        return handled;
    }
    // The notice sits on the old window, and the new parent may belong to another. The QPointer
    // turns null with the delete.
    case QEvent::ParentChange: delete m_Notice; break;
    default: break;
    }
    return QTimeEdit::event(event);
}

QString xqTimeEdit::genStyleSheet()
{
    using S = xqStyleSheet;
    // One builder serves every rule, since rule() empties it; each text must be taken before the
    // next rule begins.
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit")).setEdit_Default();
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:hover")).setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:focus")).setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    const QString time = QStringLiteral("QTimeEdit");
    out += xqStepRules::button(time, true) + xqStepRules::button(time, false) + xqStepRules::buttonHover(time)
           + xqStepRules::arrow(time, true) + xqStepRules::arrow(time, false) + xqStepRules::hoverStatus(time);
    return out;
}

void xqTimeEdit::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqTimeEdit::enterEvent(QEvent* event)
{
    emit hovered(true);
    QTimeEdit::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqTimeEdit::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QTimeEdit::leaveEvent(event);
}
