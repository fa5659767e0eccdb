// The whole window against a device that floods the link with long lines:
// the Serial Data console shows each line cut and said to be, holds no more
// characters than its bound, and what follows the flood arrives.

#include "app/MainWindow.h"
#include "app/xPageRegistry.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLongLine.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/xTextLog.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// Whether the view shows `line` after the last of the flood's lines, read
// from the end: the device's answers to the window's queries may follow it,
// and reading the whole of a full view at every look would slow what it waits
// for.
bool shownAfterTheFlood(const QTextDocument* doc, const QString& line)
{
    for (QTextBlock block = doc->lastBlock(); block.isValid(); block = block.previous()) {
        const QString text = block.text().trimmed();
        if (text == line)
            return true;
        if (text.endsWith(QStringLiteral("characters not shown)")))
            return false;
    }
    return false;
}
} // namespace

class tst_MainWindowFlood : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void longLinesSentFastLeaveTheConsoleBounded();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowFlood::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // settings.json lives here
}

void tst_MainWindowFlood::longLinesSentFastLeaveTheConsoleBounded()
{
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(page);
    window->setCurrentPageIndex(P::Page_SerialData);
    window->show();
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);

    // Lines just past the cut, more of them than the view holds in characters
    // even cut: the smallest flood that fills the view by its character bound.
    const QByteArray line = "$GPTXT,01,01,02," + QByteArray(xTextLog::MaxLineChars + 100, 'L') + "*00";
    const QString cut = xqLongLine::cut(QString::fromLatin1(line));
    QVERIFY(cut.endsWith(QStringLiteral("characters not shown)")));
    const int count = xTextLog::MaxViewChars / xTextLog::MaxLineChars + 100;
    QByteArray flood;
    for (int i = 0; i < count; ++i)
        flood += line + "\r\n";
    const QString after = QStringLiteral("$GPTXT,01,01,02,AFTER THE FLOOD*00");
    device.sendRaw(flood + after.toLatin1() + "\r\n");
    flood.clear();
    QTextDocument* doc = page->rawLog()->logView()->document();
    QTRY_VERIFY_WITH_TIMEOUT(shownAfterTheFlood(doc, after), 180000);

    QVERIFY2(doc->characterCount() <= xTextLog::MaxViewChars + 1, qPrintable(QString::number(doc->characterCount())));
    const QStringList lines = doc->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int cutLines = 0;
    for (const QString& shownLine : lines) {
        QVERIFY2(shownLine.trimmed().size() <= cut.size(), qPrintable(shownLine.left(80)));
        cutLines += shownLine.trimmed() == cut;
    }
    // The view is full of the flood's lines, each as cut.
    QVERIFY2(cutLines >= xTextLog::MaxViewChars / (cut.size() + 2) - 1, qPrintable(QString::number(cutLines)));
    window.reset(); // its engines end their threads before the device goes
}

QTEST_MAIN(tst_MainWindowFlood)
#include "tst_MainWindowFlood.moc"
