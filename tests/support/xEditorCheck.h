#pragma once
// The generated-input check over an editor that sends, as a user meets it:
// a fresh page, the editor cleared and typed into key by key, the editor
// left (a spin box settles its text then), Send clicked when it is offered.
// Then either the page sent a line whose field holds exactly what the
// editor shows, in a form the device takes, or Send was held with its reason
// (disabled with it as its tool tip, other than the one Send shows while
// offered, or the reason told on the click) and nothing went. A Send that does nothing and says nothing is a fault too.
// An editor that is disabled or read-only when the draw types fails the
// case: its keys go nowhere, so the draw would test nothing.
// A page that sends a paced batch (a settings page's Program) has every line
// written, as a link would, and the batch is judged whole.
//
//   const xEditorCase ssdName{
//       [] { return new qwCmd_SSD; },
//       [](xqWidget* p) { return static_cast<qwCmd_SSD*>(p)->shipNameField(); },
//       [](xqWidget* p) { return static_cast<qwCmd_SSD*>(p)->sendButton(); },
//       [](xCheckRandom& r) { return xInputDraws::text(r, 25); },
//       xEditorCheck::field(2, 9)};
//   const QString wrong = xEditorCheck::run(ssdName, xInputDraws(xInputDraws::EditorInput));
//
// A page that sends a paced batch has each line written by a link played
// here (xPageLink); the check waits for the batch to end. A page that sends
// on a later event (its clock's tick) names it as `act`; one that holds its
// lines with the reason shown elsewhere than on Send (a note, the field's
// tool tip) names where as `held`.
//
// The page's own check for a user goes through its widgets alone, so the
// test links the widgets layer (xqWidget) with the support library.
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "support/xInputDraws.h"
#include "support/xPageLink.h"
#include "widgets/base/xqWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

struct xEditorCase
{
    std::function<xqWidget*()> page;                 // a fresh page, owned by the check
    std::function<QWidget*(xqWidget*)> editor;       // a line edit, a spin box or a text box
    std::function<QAbstractButton*(xqWidget*)> send; // what the user clicks to send
    std::function<QString(xCheckRandom&)> draw;      // what the user types
    // Empty when the sent lines carry what the editor shows, else what differs.
    std::function<QString(const QString& shown, const QStringList& sent)> judge;
    // What sends after the click, when the click alone does not (empty: nothing).
    std::function<void(xqWidget*)> act = {};
    // Why the page holds its lines when Send stays offered (empty: Send's
    // tool tip or a told message is the only place).
    std::function<QString(xqWidget*)> held = {};
};
Q_DECLARE_METATYPE(xEditorCase)

class xEditorCheck
{
public:
    // The text an editor shows: a spin box's without prefix and suffix.
    static QString shown(QWidget* editor)
    {
        if (auto* s = qobject_cast<QSpinBox*>(editor))
            return s->cleanText();
        if (auto* d = qobject_cast<QDoubleSpinBox*>(editor))
            return d->cleanText();
        if (auto* l = qobject_cast<QLineEdit*>(editor))
            return l->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(editor))
            return t->toPlainText();
        return QString();
    }

    // The comma fields of a sentence, without its checksum and line end.
    static QStringList fields(const QString& line)
    {
        QString body = line;
        while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r')))
            body.chop(1);
        const int star = body.lastIndexOf(QLatin1Char('*'));
        if (star >= 0 && star == body.size() - 3)
            body.truncate(star);
        return body.split(QLatin1Char(','));
    }

    // The one line sent has `count` fields and its field `index` is what the
    // editor shows, passed through `as` (the sentence's form of the text).
    static std::function<QString(const QString&, const QStringList&)>
    field(int index, int count, std::function<QString(const QString&)> as = {})
    {
        return [index, count, as](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QStringList f = fields(sent.first());
            const QString want = as ? as(shown) : shown;
            if (f.size() != count || f.at(index) != want)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // For a builder whose fields go in as typed (a comma adds fields): the
    // one line sent holds the shown text whole after its first `index` commas.
    static std::function<QString(const QString&, const QStringList&)> verbatim(int index)
    {
        return [index](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QString body = fields(sent.first()).join(QLatin1Char(','));
            const QString rest = body.section(QLatin1Char(','), index);
            if (!(rest == shown || rest.startsWith(shown + QLatin1Char(','))))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // For a line typed whole: the one line sent is the shown text up to its
    // own checksum, trimmed at its ends, with the checksum of exactly that.
    static std::function<QString(const QString&, const QStringList&)> line()
    {
        return [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            if (fields(sent.first()).join(QLatin1Char(',')) != shown.section(QLatin1Char('*'), 0, 0).trimmed())
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // The same for a number: the field reads as the shown number (a sentence
    // may pad it with zeros to its width).
    static std::function<QString(const QString&, const QStringList&)> number(int index, int count)
    {
        return [index, count](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QStringList f = fields(sent.first());
            bool a = false;
            bool b = false;
            if (f.size() != count || f.at(index).toLongLong(&a) != shown.toLongLong(&b) || !a || !b)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // One draw: empty when the property holds.
    static QString once(const xEditorCase& c, xCheckRandom& r) { return typing(c, c.draw(r)); }

    // The same for a text given: a draw kept as a case of its own. `went`,
    // when given, receives what was sent.
    static QString typing(const xEditorCase& c, const QString& typed, QStringList* went = nullptr)
    {
        const std::unique_ptr<xqWidget> page(c.page());
        QStringList sent;
        QStringList told;
        QObject::connect(page.get(), &xqWidget::signalMsgToParent, page.get(),
                         [&sent, &told](int msg, const QVariant& var) {
                             switch (msg) {
                             case xMsg::Send_NMEA0183_Data:
                             case xMsg::Send_NMEA0183_Data_WithoutPromptInConsole:
                             case xMsg::Session_DataTransmit_RawData:
                                 sent << QString::fromUtf8(xTxItem::fromRequest(msg, var).bytes);
                                 break;
                             case xMsg::Send_DelayToSendComamnds: sent << var.toStringList(); break;
                             case xMsg::MsgBox_AutoClose: told << var.toString(); break;
                             default: break;
                             }
                         });
        // Every line written, so that a paced batch goes on to its end.
        const xPageLink<xqWidget> link(page.get());
        QWidget* editor = c.editor(page.get());
        QAbstractButton* send = c.send(page.get());
        // What Send says while it is offered: a held Send says why instead.
        const QString usual = send->isEnabled() ? send->toolTip().trimmed() : QString();
        const QString printable = escaped(typed);
        // Keys typed into an editor that is off go nowhere: the draw would
        // judge the value the page started with. The case enables it as a user
        // does (the product, link, tick box or group the page asks for).
        if (!editor->isEnabled())
            return QStringLiteral("typed [%1]: the editor is disabled, the keys go nowhere: the case enables it first")
                .arg(printable);
        if (readOnly(editor))
            return QStringLiteral("typed [%1]: the editor is read-only, the keys go nowhere").arg(printable);
        enter(editor, typed);
        const QString before = shown(editor);
        if (!send->isEnabled() && !send->testAttribute(Qt::WA_ForceDisabled))
            return QStringLiteral("Send is off with its group: the case opens the group first");
        if (!send->isEnabled()) {
            const QString tip = send->toolTip().trimmed();
            if (tip.isEmpty())
                return QStringLiteral("typed [%1]: Send held without a reason").arg(printable);
            if (tip == usual)
                return QStringLiteral("typed [%1]: Send held, its tool tip the usual one [%2]").arg(printable, tip);
            return QString();
        }
        send->click();
        QCoreApplication::processEvents();
        if (c.act)
            c.act(page.get());
        if (!QTest::qWaitFor([&page] { return !page->isSendingCommands(); }, 30000))
            return QStringLiteral("typed [%1]: the batch does not end").arg(printable);
        if (sent.isEmpty()) {
            // Refused on the click, with the reason, before anything went.
            if (!told.isEmpty() || (c.held && !c.held(page.get()).trimmed().isEmpty()))
                return QString();
            return QStringLiteral("typed [%1]: Send offered, nothing sent and nothing said").arg(printable);
        }
        if (!told.isEmpty())
            return QStringLiteral("typed [%1]: sent %2, and told %3").arg(printable, sent.join('|'), told.join('|'));
        if (went)
            *went = sent;
        const QString why = c.judge(before, sent);
        return why.isEmpty() ? QString() : QStringLiteral("typed [%1]: %2").arg(printable, escaped(why));
    }

    static QString run(const xEditorCase& c, const xInputDraws& draws)
    {
        return draws.check([&c](xCheckRandom& r) { return once(c, r); });
    }

private:
    static bool readOnly(QWidget* editor)
    {
        if (auto* l = qobject_cast<QLineEdit*>(editor))
            return l->isReadOnly();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(editor))
            return s->isReadOnly();
        if (auto* t = qobject_cast<QPlainTextEdit*>(editor))
            return t->isReadOnly();
        return false;
    }

    // Control characters and the rest beyond ASCII as escapes, for a message.
    static QString escaped(const QString& text)
    {
        QString out;
        for (const QChar c : text) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                out += c;
            else
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
        return out;
    }

    // The editor emptied, the text typed, the editor left.
    static void enter(QWidget* editor, const QString& text)
    {
        if (auto* l = qobject_cast<QLineEdit*>(editor))
            l->clear();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(editor))
            s->selectAll();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(editor))
            t->clear();
        xInputDraws::type(editor, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor, &out);
    }
};
