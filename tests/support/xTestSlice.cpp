#include "support/xTestSlice.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace xTestSlice {

namespace {

struct Slice
{
    int k = 1; // from 1
    int n = 1;
};

Slice slice()
{
    static const Slice s = [] {
        const QByteArray text = qgetenv("ZARN_TEST_SLICE");
        if (text.isEmpty())
            return Slice{};
        const QList<QByteArray> parts = text.split('/');
        bool okK = false;
        bool okN = false;
        const int k = parts.size() == 2 ? parts[0].toInt(&okK) : 0;
        const int n = parts.size() == 2 ? parts[1].toInt(&okN) : 0;
        // A slice that named no rows would pass having run nothing.
        if (!okK || !okN || n < 1 || k < 1 || k > n)
            qFatal("ZARN_TEST_SLICE=%s: not k/n with 1 <= k <= n", text.constData());
        return Slice{k, n};
    }();
    return s;
}

int g_Next = 0; // the place of the next row in the run

} // namespace

bool takesNext()
{
    const Slice s = slice();
    return g_Next++ % s.n == s.k - 1;
}

QString skipped()
{
    return QStringLiteral("Row of another slice (ZARN_TEST_SLICE=%1/%2)").arg(slice().k).arg(slice().n);
}

} // namespace xTestSlice
