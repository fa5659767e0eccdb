/*
 * Adapts the scanner, stream and resolver inherited from xSecretFields to Qt texts. The masking
 * functions view the text as bytes, let the scanner or stream write a masked copy, and return that
 * copy only when the result calls for it, otherwise the caller's own text. Toward the device,
 * resolved fills each Mask through serviceValue while asTyped refuses a text that holds one; both
 * word their refusal with refusalText.
 */
#include "core/xqSecretLine.h"

#include "core/xqByteText.h"
#include "core/xqConfigIni.h"

namespace {

// The view owns nothing: a temporary array passed in lasts only to the end of the full expression,
// so the view must be used up within it.
std::string_view viewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

std::optional<std::string> serviceValue(xSecretFields::Source source)
{
    std::optional<QString> value;
    switch (source) {
    case xSecretFields::Source::ResetGuard: value = xqConfigIni::resetGuard(); break;
    case xSecretFields::Source::MidGuard: value = xqConfigIni::midGuard(); break;
    case xSecretFields::Source::TpsGuard: value = xqConfigIni::tpsGuard(); break;
    case xSecretFields::Source::ServiceNumber: value = xqConfigIni::serviceNumber(); break;
    case xSecretFields::Source::None: break;
    }
    // Tests presence, not content: a value that is present but empty is returned as an empty
    // string, not as missing.
    if (!value)
        return std::nullopt;
    return value->toStdString();
}

} // namespace

unsigned xqSecretLine::classify(std::string_view text, Context context)
{
    // Without an output string the scan only reports the kinds it finds.
    return scan(text, context, nullptr);
}

bool xqSecretLine::carriesSecret(const QString& text, Context context)
{
    return classify(viewOf(xqByteText::bytes(text)), context) != None;
}

bool xqSecretLine::carriesSecret(const QByteArray& text, Context context)
{
    return classify(viewOf(text), context) != None;
}

std::string xqSecretLine::masked(std::string_view text, Context context)
{
    std::string shown;
    return scan(text, context, &shown) == None ? std::string(text) : shown;
}

QString xqSecretLine::masked(const QString& text, Context context)
{
    // A text made of a record's bytes (xqByteText) keeps every one of them.
    std::string shown;
    // An ordinary text returns as the same QString, spared the round trip through bytes.
    return scan(viewOf(xqByteText::bytes(text)), context, &shown) == None ? text : xqByteText::text(shown);
}

QByteArray xqSecretLine::masked(const QByteArray& text, Context context)
{
    std::string shown;
    return scan(viewOf(text), context, &shown) == None ? text : QByteArray::fromStdString(shown);
}

QString xqSecretLine::maskText()
{
    // The length is passed because a string_view need not end in a NUL.
    return QString::fromLatin1(Mask.data(), int(Mask.size()));
}

QString xqSecretLine::StreamLines::masked(const QString& text)
{
    // Ordinary pieces must pass through here too, in order, since the stream judges later lines by
    // earlier ones.
    return m_Stream.piece(viewOf(xqByteText::bytes(text)), m_Shown) ? xqByteText::text(m_Shown) : text;
}

QByteArray xqSecretLine::StreamLines::masked(const QByteArray& text)
{
    return m_Stream.piece(viewOf(text), m_Shown) ? QByteArray::fromStdString(m_Shown) : text;
}

QString xqSecretLine::StreamLines::lines(const QString& text)
{
    return m_Stream.mask(viewOf(xqByteText::bytes(text)), m_Shown) == None ? text : xqByteText::text(m_Shown);
}

QByteArray xqSecretLine::StreamLines::receivedLine(const QByteArray& line)
{
    // Tests one bit, not the whole result: a line carrying only another kind gives zero here and
    // returns unmasked, where lines() would return m_Shown for it.
    return (m_Stream.mask(viewOf(line), m_Shown) & WiFiPassphrase) ? QByteArray::fromStdString(m_Shown) : line;
}

std::optional<QString> xqSecretLine::resolved(const QString& text, QString* reason)
{
    if (!text.contains(maskText()))
        return text;
    const QByteArray bytes = text.toUtf8();
    std::string out;
    Missing missing;
    // One Mask that cannot be filled refuses the whole text; whatever out holds by then is
    // dropped.
    if (!resolve(viewOf(bytes), serviceValue, out, missing)) {
        if (reason)
            *reason = refusalText(missing);
        return std::nullopt;
    }
    return QString::fromStdString(out);
}

std::optional<QString> xqSecretLine::asTyped(const QString& text, QString* reason)
{
    if (!text.contains(maskText()))
        return text;
    if (reason) {
        // Filled by nothing: tells which kind of secret the Mask stands for.
        const QByteArray bytes = text.toUtf8();
        std::string out;
        Missing missing;
        resolve(viewOf(bytes), Lookup(), out, missing);
        // refusalText looks at the source first. Clearing it keeps a typed Mask in a service field
        // from being reported as an unconfigured setting; the answer then names the kind, or falls
        // to the general text.
        missing.source = Source::None;
        *reason = refusalText(missing);
    }
    return std::nullopt;
}

QString xqSecretLine::refusalText(const Missing& missing)
{
    // The order matters: when both source and kind are set, the setting's key is named, as that is
    // what the person can configure.
    if (missing.source != Source::None) {
        const std::string_view key = sourceKey(missing.source);
        return QStringLiteral("[Service] %1 is not configured in config.ini: nothing was sent.")
            .arg(QString::fromLatin1(key.data(), int(key.size())));
    }
    if (missing.kind != None) {
        const std::string_view kind = kindName(missing.kind);
        return QStringLiteral("A masked %1 is kept nowhere: type it again. Nothing was sent.")
            .arg(QString::fromLatin1(kind.data(), int(kind.size())));
    }
    return QStringLiteral("\"%1\" stands where no setting fills it: type the value again. Nothing was sent.")
        .arg(maskText());
}
