#pragma once
// The one rule for secrets in text that leaves the program toward a person
// or a file: every exit calls it, whatever it shows, logs or stores (the log
// handler, consoles and views, recordings, exports and reports,
// settings.json, status texts, message boxes). The device itself always gets
// the real line; only what is shown, logged or stored goes through here.
//
// Which fields are secret and how a masked text looks is xSecretFields (the
// kinds, the Mask and the shape rules are its own, named here too); this
// class adds the [Service] values of config.ini: xqConfigIni hands over every
// one it reads (see addServiceValue), and from then on any field holding one
// is masked.
//
// Thread-safe: the log handler and the text logs call it on any thread.

#include "device/xSecretFields.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

class xqSecretLine : public xSecretFields
{
public:
    // [Service] values shorter than this are not looked for in every field
    // (a three-letter password would mask a good part of every log); the
    // field rules above still cover the fields they go into (SPW).
    static constexpr size_t MinServiceValueLength = 4;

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

    // A [Service] value that lines may carry from now on. Values are kept in
    // memory for the rest of the run (an edited config.ini does not unmask a
    // line sent with the earlier value) and are written nowhere; empty and
    // short values are not kept.
    static void addServiceValue(const QString& value);
    // Forgets every value (tests start from a clean slate).
    static void forgetServiceValues();
};
