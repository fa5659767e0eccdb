// What every page of the page table and every tool of the engineering panel
// takes from the bus: what its handler table acts on and what the pages it
// adopted want; never every message, never a component inside it that
// nothing adopted, never the withdrawals meant for the link.

#include "app/qwCommand.h"
#include "app/xPageRegistry.h"
#include "app/xToolRegistry.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgPort.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqWidget.h"

#include <QMetaEnum>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<QWidget*(QWidget*)>)

namespace {
using Make = std::function<QWidget*(QWidget*)>;

QString idsText(const xqMsgIds& ids)
{
    const QMetaEnum names = QMetaEnum::fromType<xMsg::xMsgType>();
    QStringList out;
    for (int id = 0; id < xMsg::xMsgCount; ++id)
        if (ids.has(id))
            out << QString::fromLatin1(names.valueToKey(id));
    return out.join(QLatin1Char(' '));
}
} // namespace

class tst_xPageRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyComponentTakesWhatItActsOn_data();
    void everyComponentTakesWhatItActsOn();
    void productPages_data();
    void productPages();

private:
    QTemporaryDir m_Dir;
};

void tst_xPageRegistry::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QDir::setCurrent(m_Dir.path()); // settings a page reads or writes stay here
    // The datalogger builds every page and shows every part of each.
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
}

void tst_xPageRegistry::everyComponentTakesWhatItActsOn_data()
{
    QTest::addColumn<Make>("make");
    for (const xPageRegistry::Row& row : xPageRegistry::rows())
        if (const xPageRegistry::Make make = xPageRegistry::creator(row.id))
            QTest::addRow("page-%d-%s", row.id, row.title) << Make(make);
    for (const xToolRegistry::Row& row : xToolRegistry::rows())
        if (const xToolRegistry::Make make = xToolRegistry::creator(row.number))
            QTest::addRow("tool-%d-%s", row.number, row.title) << Make([make](QWidget* parent) -> QWidget* {
                return make(parent);
            });
    QTest::newRow("engineering-panel-with-every-tool") << Make([](QWidget* parent) -> QWidget* {
        return new qwCommand(parent);
    });
}

// The page, and every bus component inside it (adopted sub-pages, engines of
// its own), wakes for what its table acts on, its page base's own ids and what
// the components it adopted want: never for every message. Every component
// inside it that acts on messages is adopted by one above it: one that is
// not never hears of what it acts on.
void tst_xPageRegistry::everyComponentTakesWhatItActsOn()
{
    QFETCH(Make, make);
    QWidget host;
    QWidget* page = make(&host);
    QVERIFY(page);
    QList<QObject*> components{page};
    components << page->findChildren<QObject*>();
    int ports = 0;
    for (QObject* object : components) {
        const xqMsgPort* port = xqMsgPort::of(object);
        if (!port)
            continue;
        ++ports;
        const QString who = object->metaObject()->className() + QStringLiteral(" ") + object->objectName();
        const xqMsgIds taken = port->wantedMsgs() | port->addressedMsgs();
        QVERIFY2(!port->wantedMsgs().isAll(), qPrintable(who + QStringLiteral(" takes every message")));
        // A component inside the page that acts on something hears of it only
        // through the one that adopted it, above it.
        if (object != page && !port->servedMsgs().isEmpty()) {
            bool adopted = false;
            for (QObject* above = object->parent(); above && !adopted; above = above->parent())
                adopted = port->route()->has(above);
            QVERIFY2(adopted, qPrintable(who + QStringLiteral(" is adopted by nothing above it and never takes what "
                                                              "it acts on: ")
                                         + idsText(port->servedMsgs())));
        }
        // A withdrawal is the link's business; an outcome its sender's, or a
        // watcher's of every sender (the console, the status bar).
        QVERIFY2(!taken.has(xMsg::Session_DataTransmit_Cancel), qPrintable(who + QStringLiteral(" takes withdrawals")));
    }
    QVERIFY(ports > 0);
}

void tst_xPageRegistry::productPages_data()
{
    using I = xZarnDeviceInfo;
    using P = xPageRegistry;
    QTest::addColumn<int>("product");
    QTest::addColumn<QList<int>>("pages");
    const QList<int> aton{P::Page_BasicSetting, P::Page_AdvancedSetting};
    const QList<int> classB{P::Page_Configuration};
    QTest::newRow("velko-station-and-device") << int(I::Product_Velko) << aton;
    QTest::newRow("t57x-station-and-device") << int(I::Product_T57X) << aton;
    QTest::newRow("k765-configuration") << int(I::Product_K765) << classB;
    QTest::newRow("r310-configuration") << int(I::Product_R310) << classB;
    QTest::newRow("k740-configuration") << int(I::Product_K740) << classB;
    QTest::newRow("none-no-page") << int(I::Product_None) << QList<int>();
    QTest::newRow("unknown-no-page") << 99 << QList<int>();
}

// The pages a connected product opens, in tab-id order: its settings pages
// as the product table lists them, and no other page.
void tst_xPageRegistry::productPages()
{
    QFETCH(int, product);
    QFETCH(QList<int>, pages);
    const std::vector<int> ids = xPageRegistry::productPageIds(product);
    QCOMPARE(QList<int>(ids.begin(), ids.end()), pages);
}

QTEST_MAIN(tst_xPageRegistry)
#include "tst_xPageRegistry.moc"
