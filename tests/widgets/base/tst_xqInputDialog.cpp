/*
 * Checks a one-line prompt without a user: one test builds the dialog and reads its position,
 * title and window flags, the other lets a callback answer in place of the user and looks at what
 * getText() returns. The callback is static and so outlives a test, which is why cleanup() clears
 * it after each row.
 */
#include "widgets/base/xqInputDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// The one-line prompt: where it opens, its title bar, and its seam.
class tst_xqInputDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xqInputDialog::setAnswerer({}); }
    void opensAtTheScreenCentre();
    void askThroughTheSeam_data();
    void askThroughTheSeam();
};

void tst_xqInputDialog::opensAtTheScreenCentre()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    xqInputDialog dialog;
    // The integer mean of the edges: 0,0 1920x1080 gives 959,539.
    QCOMPARE(dialog.pos(), QPoint((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    // A title bar with the close button only.
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The mask strips the hint bits, so that the window type can be compared by itself.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::CustomizeWindowHint)
            && flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint)
            && !flags.testFlag(Qt::WindowContextHelpButtonHint));
    QWidget other;
    // init() gives the same title and flags to a plain widget, not just to the prompt.
    xqInputDialog::init(&other);
    QCOMPARE(other.windowTitle(), QStringLiteral(" "));
    QCOMPARE(other.windowFlags(), dialog.windowFlags());
}

void tst_xqInputDialog::askThroughTheSeam_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("typed");
    QTest::newRow("accepted") << true << "secret pass";
    QTest::newRow("accepted-empty") << true << "";
    QTest::newRow("cancelled") << false << "";
}

void tst_xqInputDialog::askThroughTheSeam()
{
    QFETCH(bool, accept);
    QFETCH(QString, typed);
    QString label;
    QString startText;
    QPoint place;
    // The callback holds references to this function's locals, so it must not be called once the
    // function has returned. nullopt means cancelled, while an empty string is an accepted answer.
    xqInputDialog::setAnswerer([&](xqInputDialog& dialog) -> std::optional<QString> {
        label = dialog.labelText();
        startText = dialog.textValue();
        place = dialog.pos();
        if (!accept)
            return std::nullopt;
        return typed;
    });
    const std::optional<QString> answer = xqInputDialog::getText(nullptr, {QStringLiteral("Password:"),
                                                                           QStringLiteral("old")});
    QCOMPARE(label, QStringLiteral("Password:"));
    QCOMPARE(startText, QStringLiteral("old"));
    // The dialog is already in its place when the callback gets it.
    QCOMPARE(place, QGuiApplication::primaryScreen()->geometry().center());
    QCOMPARE(answer.has_value(), accept);
    if (accept)
        QCOMPARE(*answer, typed);
}

QTEST_MAIN(tst_xqInputDialog)
#include "tst_xqInputDialog.moc"
