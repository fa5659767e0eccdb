#pragma once
// The generated-input check over an editor that sends, as a user meets it:
// a fresh page, the editor cleared and typed into key by key or the text
// pasted whole (the clipboard and Ctrl+V), the editor left (a spin box
// settles its text then), Send clicked when it is offered.
// Three things are compared: what was typed, what the editor holds and what
// was sent. A text editor holds what was typed, as an editor of its kind
// with no validator, mask or length limit holds it: a key a validator or a
// limit swallows is a refusal nobody sees, behind a password echo least of
// all. Then either the page sent a line whose field holds exactly what the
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
#include "nmea/xNmea0183_ex.h"
#include "support/xInputDraws.h"
#include "support/xPageLink.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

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
    // For a text editor that shows what is typed otherwise than as typed:
    // the form both are brought to before they are compared (capitals, for
    // a field that shows them; the case of a letter is no key dropped).
    // Empty: the editor holds exactly what was typed, in capitals where its
    // form shows letters so.
    std::function<QString(const QString&)> holds = {};
};
Q_DECLARE_METATYPE(xEditorCase)

class xEditorCheck
{
public:
    // How the text gets into the editor.
    enum Entry { Keys, Paste };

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

    // A line as the device reads it: only blanks, tabs and the line end are
    // trimmed at its ends; another space there (U+00A0, U+3000) stays, for
    // the line to be held with its reason.
    static QString deviceTrimmed(const QString& line)
    {
        const QString ends = QStringLiteral(" \t\r\n");
        int first = 0;
        int last = line.size();
        while (first < last && ends.contains(line.at(first)))
            ++first;
        while (last > first && ends.contains(line.at(last - 1)))
            --last;
        return line.mid(first, last - first);
    }

    // For a line typed whole: the one line sent is the shown text up to its
    // own checksum, trimmed at its ends, with the checksum of exactly that.
    static std::function<QString(const QString&, const QStringList&)> line()
    {
        return [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            if (fields(sent.first()).join(QLatin1Char(',')) != deviceTrimmed(shown.section(QLatin1Char('*'), 0, 0))
                || brokenLine(sent.first()))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // For a command typed whole whose ends are trimmed before it is cut at
    // its first `*`: a blank before the `*` stays, and the checksum is that
    // of exactly what is kept.
    static std::function<QString(const QString&, const QStringList&)> lineTrimmed()
    {
        return [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QString kept = deviceTrimmed(shown).section(QLatin1Char('*'), 0, 0);
            if (withoutLineEnd(sent.first()) != kept + QLatin1Char('*') + checksum(kept) || brokenLine(sent.first()))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // What the page base makes of a line it sends as typed: the ends
    // trimmed; a sentence ($ or !) with no `*` gets its checksum, any other
    // line goes as it stands (a `*` typed is the user's, right or wrong).
    static QString asSent(const QString& line)
    {
        const QString t = deviceTrimmed(line);
        const bool sentence = t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1Char('!'));
        if (sentence && !t.contains(QLatin1Char('*')))
            return t + QLatin1Char('*') + checksum(t);
        return t;
    }

    // The one line sent is asSent() of what the editor shows.
    static std::function<QString(const QString&, const QStringList&)> asTyped()
    {
        return [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            if (withoutLineEnd(sent.first()) != asSent(shown) || brokenLine(sent.first()))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    }

    // Two upper-case hex digits: the XOR of every character after the first.
    static QString checksum(const QString& body)
    {
        const QByteArray bytes = body.toUtf8();
        const std::string_view text(bytes.constData(), size_t(bytes.size()));
        const int sum = text.empty() ? 0 : xNmea0183_ex::checksum(text.substr(1));
        return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
    }

    // A sentence with a line break inside: the device reads two lines, the
    // first without its checksum.
    static bool brokenLine(const QString& line)
    {
        const QString body = withoutLineEnd(line);
        return body.contains(QLatin1Char('\r')) || body.contains(QLatin1Char('\n'));
    }

    static QString withoutLineEnd(const QString& line)
    {
        return line.endsWith(QLatin1String("\r\n")) ? line.chopped(2) : line;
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

    // One draw: empty when the property holds. The text is drawn first, so
    // that a seed draws the same texts whichever way they go in; one in
    // three is pasted, and one in ten runs one past the editor's own length
    // limit, whatever the case draws.
    static QString once(const xEditorCase& c, xCheckRandom& r)
    {
        const QString typed = c.draw(r);
        const Entry entry = r.chance(33) ? Paste : Keys;
        return typing(c, typed, nullptr, entry, r.chance(10));
    }

    // The same for a text given: a draw kept as a case of its own. `went`,
    // when given, receives what was sent.
    static QString typing(const xEditorCase& c, const QString& drawn, QStringList* went = nullptr,
                          Entry entry = Keys, bool pastLimit = false)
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
        const QString typed = pastLimit ? beyondLimit(editor, drawn) : drawn;
        // What Send says while it is offered: a held Send says why instead.
        const QString usual = send->isEnabled() ? send->toolTip().trimmed() : QString();
        const QString printable = escaped(typed) + (entry == Paste ? QStringLiteral(" (pasted)") : QString());
        // Keys typed into an editor that is off go nowhere: the draw would
        // judge the value the page started with. The case enables it as a user
        // does (the product, link, tick box or group the page asks for).
        if (!editor->isEnabled())
            return QStringLiteral("typed [%1]: the editor is disabled, the keys go nowhere: the case enables it first")
                .arg(printable);
        if (readOnly(editor))
            return QStringLiteral("typed [%1]: the editor is read-only, the keys go nowhere").arg(printable);
        if (entry == Paste) {
            QApplication::clipboard()->setText(typed);
            if (QApplication::clipboard()->text() != typed)
                return QStringLiteral("typed [%1]: the clipboard does not hold the text").arg(printable);
        }
        enter(editor, typed, entry);
        const QString before = shown(editor);
        if (const std::optional<QString> meant = asEntered(editor, typed, entry)) {
            const auto holds = c.holds ? c.holds : capitalsOf(editor);
            if (holds ? holds(before) != holds(*meant) : before != *meant)
                return QStringLiteral("typed [%1]: the editor holds [%2], not what was typed [%3]")
                    .arg(printable, escaped(before), escaped(*meant));
        }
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

    // The editor emptied, the text typed or pasted, the editor left.
    static void enter(QWidget* editor, const QString& text, Entry entry)
    {
        if (auto* l = qobject_cast<QLineEdit*>(editor))
            l->clear();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(editor))
            s->selectAll();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(editor))
            t->clear();
        if (entry == Paste) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            xInputDraws::type(editor, text);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor, &out);
    }

    // What the same keys or paste leave in a plain editor of the kind, with
    // nothing to refuse them: what the user typed, as the toolkit takes it
    // (a line edit takes no control key as text). None for a spin box, whose
    // text is a number by kind.
    static std::optional<QString> asEntered(QWidget* editor, const QString& text, Entry entry)
    {
        std::unique_ptr<QWidget> plain;
        if (qobject_cast<QLineEdit*>(editor))
            plain = std::make_unique<QLineEdit>();
        else if (qobject_cast<QPlainTextEdit*>(editor))
            plain = std::make_unique<QPlainTextEdit>();
        else
            return std::nullopt;
        enter(plain.get(), text, entry);
        return shown(plain.get());
    }

    static QString run(const xEditorCase& c, const xInputDraws& draws)
    {
        return draws.check([&c](xCheckRandom& r) { return once(c, r); });
    }

private:
    // The text run on with digits to one character past a line edit's
    // maximum length (a digit, so that a numeric field takes the rest).
    static QString beyondLimit(QWidget* editor, const QString& text)
    {
        auto* l = qobject_cast<QLineEdit*>(editor);
        if (!l || l->maxLength() >= 32767 || text.size() > l->maxLength())
            return text;
        QString out = text;
        while (out.size() <= l->maxLength())
            out += QChar(QLatin1Char(char('1' + out.size() % 9)));
        return out;
    }

    // Capitals, for a line edit whose form shows its letters in them as typed
    // (six-bit text, armoured or not, and hexadecimal); else none.
    static std::function<QString(const QString&)> capitalsOf(QWidget* editor)
    {
        const auto* l = qobject_cast<xqLineEdit*>(editor);
        if (!l)
            return {};
        switch (l->inputMaskType()) {
        case xqLineEdit::InputMask_Ais_6bit_ASCII:
        case xqLineEdit::InputMask_Ais_6bit_Armored:
        case xqLineEdit::InputMask_Hex: return [](const QString& text) { return text.toUpper(); };
        default: return {};
        }
    }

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

};
