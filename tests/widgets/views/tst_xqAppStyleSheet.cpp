#include "core/ui/xqStyleSheet.h"
#include "support/xLogCapture.h"
#include "widgets/base/xGolden.h" // the Generator meta-type
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqRadioButton.h"
#include "widgets/base/xqSlider.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqAppStyleSheet.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqSplashScreen.h"
#include "widgets/views/xqSplitter.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Qt parses a sheet when it styles a widget; its complaints come as warnings.
QStringList parseComplaints(const QString& sheet)
{
    xLogCapture complaints(QtWarningMsg, QStringLiteral("Could not parse"));
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(new QLabel(QStringLiteral("label"), &host));
        layout->addWidget(new QPushButton(QStringLiteral("button"), &host));
        host.setStyleSheet(sheet);
        host.ensurePolished();
        host.grab(); // styles the children as well
    }
    return complaints.lines();
}

void addRowsFor(const char* name, xqStyledWidget::Generator generator)
{
    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark})
        for (int fontSize : {9, 14})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3pt")
                                         .arg(QLatin1String(name),
                                              theme == xqStyleSheet::xTheme_Light ? QStringLiteral("light")
                                                                                  : QStringLiteral("dark"))
                                         .arg(fontSize)))
                << generator << int(theme) << fontSize;
}

QString wholeSheet()
{
    return xqAppStyleSheet::generate();
}

// Generators that are not part of the application sheet: they style single
// widgets (setupStyleSheet, flat variants, own sheets). A class adds its own:
// {"xqSlider", &xqSlider::genStyleSheet}.
const std::vector<std::pair<const char*, xqStyledWidget::Generator>> kOtherGenerators = {
    {"xqSlider", &xqSlider::genStyleSheet},
    {"xqListWidget", &xqListWidget::genStyleSheet},
    {"xqPlainTextEdit-console", &xqPlainTextEdit::genStyleSheet_console},
    {"xqProgressBar", &xqProgressBar::genStyleSheet},
    {"xqSplitter-handle", &xqSplitter::genStyleSheet_Handle},
    {"xqSplashScreen", &xqSplashScreen::genStyleSheet},
    {"xqLabel-instrument", &xqLabel::genStyleSheet_Instrument},
    {"xqPushButton-text", &xqPushButton::genStyleSheet_Text},
    {"xqRadioButton", &xqRadioButton::genStyleSheet},
};
} // namespace

// Every generated rule must be one Qt can read: a rule it cannot parse is
// dropped with a warning, and with it the look it carried.
//
// Each class's generator is checked alone (a complaint then names the class)
// and the whole application sheet as joined. A class whose generator is not in
// the application sheet (it styles single widgets only) adds a row of its own
// to otherGenerators_data().
class tst_xqAppStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void complaintsAreNoticed();
    void generatorsParse_data();
    void generatorsParse();
    void sheetForAThemeLeavesTheCurrentOne();
    void imagesTheSheetNamesExist();
};

void tst_xqAppStyleSheet::complaintsAreNoticed()
{
    QVERIFY(!parseComplaints(QStringLiteral("QLabel {color: #ff000000;")).isEmpty());
    QVERIFY(parseComplaints(QStringLiteral("QLabel {color: #ff000000;}")).isEmpty());
}

void tst_xqAppStyleSheet::generatorsParse_data()
{
    QTest::addColumn<xqStyledWidget::Generator>("generator");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("fontSize");
    int built = 0;
    for (const xqAppStyleSheet::Row& row : xqAppStyleSheet::rows()) {
        if (row.generator) {
            addRowsFor(row.className, row.generator);
            ++built;
        }
    }
    QVERIFY(built > 0);
    addRowsFor("application-sheet", &wholeSheet);
    for (const auto& other : kOtherGenerators)
        addRowsFor(other.first, other.second);
}

void tst_xqAppStyleSheet::generatorsParse()
{
    QFETCH(xqStyledWidget::Generator, generator);
    QFETCH(int, theme);
    QFETCH(int, fontSize);
    const QString sheet = xqStyledWidget::generate(generator, xqStyleSheet::xTheme(theme), fontSize);
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(parseComplaints(sheet), QStringList{});
}

void tst_xqAppStyleSheet::sheetForAThemeLeavesTheCurrentOne()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    xqStyleSheet::setTheFontSize(9);
    const QString light = xqAppStyleSheet::generate();
    const QString dark = xqAppStyleSheet::generate(xqStyleSheet::xTheme_Dark, 12);
    QVERIFY(dark != light);
    QCOMPARE(xqStyleSheet::getTheme(), xqStyleSheet::xTheme_Light);
    QCOMPARE(xqStyleSheet::getFontSize(), 9);
    QCOMPARE(xqAppStyleSheet::generate(xqStyleSheet::xTheme_Light, 9), light);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

// A rule whose image is missing draws nothing, without a warning.
void tst_xqAppStyleSheet::imagesTheSheetNamesExist()
{
    QString sheet = xqAppStyleSheet::generate(xqStyleSheet::xTheme_Light, 9);
    for (const auto& other : kOtherGenerators)
        sheet += other.second();
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    QStringList named;
    for (auto it = url.globalMatch(sheet); it.hasNext();)
        named << it.next().captured(1);
    named.removeDuplicates();
    QVERIFY(!named.isEmpty());
    for (const QString& image : named)
        QVERIFY2(!QPixmap(image).isNull(), qPrintable(image));
}

QTEST_MAIN(tst_xqAppStyleSheet)
#include "tst_xqAppStyleSheet.moc"
