#include "core/xqSecretLine.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

struct ServiceValues
{
    std::shared_mutex lock;
    std::vector<std::string> list;
};

ServiceValues& serviceValues()
{
    static ServiceValues values;
    return values;
}

unsigned scanWithValues(std::string_view text, xqSecretLine::Context context, std::string* shown)
{
    ServiceValues& values = serviceValues();
    std::shared_lock<std::shared_mutex> lock(values.lock);
    return xSecretFields::scan(text, context, values.list, shown);
}

std::string_view viewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

} // namespace

unsigned xqSecretLine::classify(std::string_view text, Context context)
{
    return scanWithValues(text, context, nullptr);
}

bool xqSecretLine::carriesSecret(const QString& text, Context context)
{
    return classify(viewOf(text.toUtf8()), context) != None;
}

bool xqSecretLine::carriesSecret(const QByteArray& text, Context context)
{
    return classify(viewOf(text), context) != None;
}

std::string xqSecretLine::masked(std::string_view text, Context context)
{
    std::string shown;
    return scanWithValues(text, context, &shown) == None ? std::string(text) : shown;
}

QString xqSecretLine::masked(const QString& text, Context context)
{
    std::string shown;
    return scanWithValues(viewOf(text.toUtf8()), context, &shown) == None ? text : QString::fromStdString(shown);
}

QByteArray xqSecretLine::masked(const QByteArray& text, Context context)
{
    std::string shown;
    return scanWithValues(viewOf(text), context, &shown) == None ? text : QByteArray::fromStdString(shown);
}

void xqSecretLine::addServiceValue(const QString& value)
{
    const std::string v = value.toStdString();
    if (v.size() < MinServiceValueLength || v.find_first_of("\r\n") != std::string::npos
        || std::all_of(v.begin(), v.end(), isDelimiter))
        return;
    ServiceValues& values = serviceValues();
    std::unique_lock<std::shared_mutex> lock(values.lock);
    if (std::find(values.list.begin(), values.list.end(), v) == values.list.end())
        values.list.push_back(v);
}

void xqSecretLine::forgetServiceValues()
{
    ServiceValues& values = serviceValues();
    std::unique_lock<std::shared_mutex> lock(values.lock);
    values.list.clear();
}
