#pragma once
// The one rule for secrets in text that leaves the program toward a person
// or a file: every exit calls it, whatever it shows, logs or stores (the log
// handler, consoles and views, recordings, exports and reports,
// settings.json, status texts, message boxes). The device itself always gets
// the real line; only what is shown, logged or stored goes through here.
//
// Which fields are secret and how a masked text looks is xSecretFields (the
// kinds, the Mask and the shape rules are its own, named here too): a field
// is masked by what its line is, never by a value found in it. The program's
// own messages never format a secret in the first place; where one has to
// speak of a [Service] value it names the value's key.
//
// This class adds what needs Qt or config.ini: the rule for QString and
// QByteArray, a stream of lines for Qt texts, and the filling in of a masked
// text's placeholders from config.ini before it goes to the device.
//
// The static functions are thread-safe (the log handler and the text logs
// call them on any thread) but resolved, which reads config.ini on the GUI
// thread like every reader of it; a StreamLines has one owner at a time.

#include "device/xSecretFields.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class xqSecretLine : public xSecretFields
{
public:
    // The kinds of secret the text carries (or'ed), None for an ordinary text.
    static unsigned classify(std::string_view text, Context context = Context::Plain);
    static bool carriesSecret(std::string_view text, Context context = Context::Plain)
    {
        return classify(text, context) != None;
    }
    static bool carriesSecret(const QString& text, Context context = Context::Plain);
    static bool carriesSecret(const QByteArray& text, Context context = Context::Plain);

    // The text as a person or a file may get it. An ordinary text comes back
    // unchanged; a masked text stays as it is.
    static std::string masked(std::string_view text, Context context = Context::Plain);
    static QString masked(const QString& text, Context context = Context::Plain);
    static QByteArray masked(const QByteArray& text, Context context = Context::Plain);

    // The Mask as a QString.
    static QString maskText();

    // The lines of one stream (xSecretFields::Stream) for Qt texts: each line
    // judged by its shape and the lines before it.
    class StreamLines
    {
    public:
        // A piece of the stream as it comes (a read, an append): a line cut
        // between pieces is judged whole (xSecretFields::Stream::piece).
        QString masked(const QString& text);
        QByteArray masked(const QByteArray& text);
        // Whole lines that stand on their own (a sent line shown among the
        // received ones): judged after the lines before them, leaving the
        // pieces' unfinished line as it is.
        QString lines(const QString& text);
        // A line that enters the receive road from a file (a replayed log,
        // an imported settings file) as the live link hands its lines on: a
        // module line's passphrase masked here, where the lines before it
        // tell what it answers; every other line as it is, for the exits to
        // mask by its shape (the stores read the real sentence).
        QByteArray receivedLine(const QByteArray& line);
        void restart() { m_Stream.restart(); }

    private:
        Stream m_Stream;
        std::string m_Shown;
    };

    // The text of one of the program's own placeholders as the device must
    // get it: every Mask in a service guard field filled with its [Service]
    // value of config.ini, read now and kept nowhere, and the checksums of
    // those sentences made again. A text without a Mask comes back as it is.
    // Nothing when a Mask stands where nothing fills it (a password, a key, a
    // passphrase: the program keeps none of them) or its value is not
    // configured; `reason` (when not null) then gets why, naming the
    // setting's key and never a value. Only for a text the program put the
    // Mask in: a Mask in what a person typed stands for a value of theirs
    // that was not kept, never for a configured one (asTyped).
    static std::optional<QString> resolved(const QString& text, QString* reason = nullptr);
    // A text a person typed as it goes to the device: as it is, or nothing
    // when it holds a Mask (a secret of theirs masked when it was kept, or a
    // copy of a shown line); `reason` then asks for it to be typed again.
    static std::optional<QString> asTyped(const QString& text, QString* reason = nullptr);
    // Why a text could not be resolved, for the person who asked to send it.
    static QString refusalText(const Missing& missing);
};
