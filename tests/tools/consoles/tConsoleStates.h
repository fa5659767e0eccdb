#pragma once
// What the generated-state checks over the consoles share: the program's
// start, one road with the console on it, a device connected and read, over
// which every state of the check runs, and the texts a user types.
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xWholeRoad.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace tConsoleStates {

// Settings (the agent's settings.json) in a folder of the program's own, the
// stores as at the program's start.
inline bool start(const QTemporaryDir& dir)
{
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return false;
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::setProductType(0);
    return true;
}

// `console` adopted by a new road, a device of `product` connected and the
// agent's read at the link's start through; then the states of `fields` the
// budget gives, each judged by `stateCheck` while `road` points at the road.
// Empty, or what is wrong (the seed and the smallest failing state for a
// state).
inline QString run(QObject* console, xSimDevice::Product product, xWholeRoad*& road,
                   const QVector<xDeviceField>& fields, xCheckBudget budget,
                   const std::function<QString(const xDeviceState&)>& stateCheck)
{
    xWholeRoad whole;
    if (!whole.adoptPage(console))
        return QStringLiteral("the console is not on the road");
    if (!whole.connectDevice(product, xSimDevice::LinkPty))
        return QStringLiteral("the device does not connect");
    xDeviceCheck check(whole);
    if (!check.settle())
        return QStringLiteral("the read at the link's start does not end");
    road = &whole;
    const xDeviceStates states(fields, {}, budget);
    const QString wrong = states.check(stateCheck);
    road = nullptr;
    return wrong;
}

// A text the user types: the device's domain of texts, and characters a
// sentence reserves or cannot carry.
inline QString drawTyped(xCheckRandom& r, int longest)
{
    if (r.branch(15))
        return r.pick(QVector<QString>{"A,B", "A*B", "A!B", "A$B", "A\\B", "A~B", QString::fromUtf8("CAF\xc3\x89"),
                                       "A\tB"});
    return QString::fromLatin1(xDeviceStates::drawText(r, longest));
}

// A typed text in a state's description, its ends visible.
inline QByteArray quoted(const QString& text)
{
    return '[' + text.toUtf8() + ']';
}

} // namespace tConsoleStates
