#pragma once
// The engineering window's tool page under a tab title, as the running
// program builds it from the tool registry; and the device end of a link.

#include "../../app/tWindowKit.h"
#include "tstSentence.h"

#include "app/qwCommand.h"
#include "widgets/views/xqTabWidget.h"

#include <QTabBar>

template <class Page>
Page* tToolPage(const MainWindow& window, const QString& title)
{
    if (!window.commandPanel())
        return nullptr;
    xqTabWidget* tabs = window.commandPanel()->tabWidget();
    const QTabBar* bar = tabs->tabBar()->findChild<QTabBar*>();
    for (int i = 0; bar && i < bar->count(); ++i)
        if (bar->tabText(i) == title)
            return qobject_cast<Page*>(tabs->widget(i));
    return nullptr;
}

// The lines the device received that start with `prefix`, without line ends.
inline QStringList tReceived(const xSimDevice& device, const QByteArray& prefix)
{
    QStringList out;
    for (const QByteArray& l : device.receivedStartingWith(prefix))
        out << QString::fromLatin1(l.trimmed());
    return out;
}

// A sentence without its line end whose "*HH" is the XOR of its body.
inline bool tChecksumValid(const QString& line)
{
    const int star = line.lastIndexOf(QLatin1Char('*'));
    return star > 0 && tstSentence::withChecksum(line.left(star).toLatin1()) == line.toLatin1() + "\r\n";
}
