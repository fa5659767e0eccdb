/*
 * Builds styled message boxes and runs them through ask(), which masks secrets, adds the theme's
 * rules to a parentless box and then calls the answerer or exec(). A reusable box shows timed
 * notices: m_Timer closes it, and m_InModalRun tells a second notice that a run is already in
 * progress. One-off notices build a local box and take the same path.
 */
#include "core/ui/xqMessageBox.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xqSecretLine.h"

#include <QAbstractButton>
#include <QIcon>
#include <QScopedValueRollback>

namespace {

const QString kNoTitle = QStringLiteral(" "); // a blank keeps the title bar empty

xqMessageBox::Answerer& messageBoxAnswerer()
{
    static xqMessageBox::Answerer instance;
    return instance;
}

void decorate(QAbstractButton* button, QStyle::StandardPixmap icon)
{
    if (!button)
        return;
    button->setIcon(xqStyleSheet::getIcon(icon));
    button->setIconSize(xqStyleSheet::iconSize());
    xqStyleSheet::setDefaultProperties(button);
}

} // namespace

xqMessageBox::xqMessageBox(QWidget* parent) : QMessageBox(parent)
{
    setWindowTitle(kNoTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    setMaximumSize(100, 100);
    setWindowIcon(QIcon());
    m_Timer.stop();
    m_Timer.setSingleShot(true);
    xqStyleSheet::setDefaultProperties(this);
    connect(&m_Timer, &QTimer::timeout, this, &xqMessageBox::handle_Timeout);
}

xqMessageBox::~xqMessageBox() = default;

int xqMessageBox::popUpMsgBox_AutoClose(const QString& text)
{
    // start() begins the count anew even when the timer is running: a notice at 0 ms followed by
    // one at 1500 ms closes the box at 3500 ms.
    m_Timer.setInterval(AutoCloseMs);
    m_Timer.start();
    setWindowTitle(kNoTitle);
    // Masked here because the early return below never reaches ask().
    setText(xqSecretLine::masked(text));
    // Such a call comes in through the event loop of the exec() in progress; going on would nest a
    // second exec() on the same box.
    if (m_InModalRun)
        return QMessageBox::NoButton; // the running loop shows the new text
    // Puts the flag back to false on every way out; left true, it would make later notices return
    // without being shown.
    QScopedValueRollback<bool> running(m_InModalRun, true);
    return ask(*this);
}

void xqMessageBox::popUpMsgBox(const QString& text, const QString& title, const QMessageBox::Icon& icon)
{
    xqMessageBox box(nullptr);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setText(text);
    ask(box);
}

void xqMessageBox::popUpMsgBox(const QString& text)
{
    popUpMsgBox(text, kNoTitle, QMessageBox::NoIcon);
}

void xqMessageBox::addBtn_YesNo()
{
    // The buttons must exist first: the default is looked up among them, and updateIcon() finds
    // them the same way.
    setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    setDefaultButton(QMessageBox::No);
    updateIcon(this);
}

int xqMessageBox::ask(xqMessageBox& box)
{
    // Whatever a page put into the box, a secret in it is shown masked.
    if (xqSecretLine::carriesSecret(box.text()))
        box.setText(xqSecretLine::masked(box.text()));
    if (xqSecretLine::carriesSecret(box.informativeText()))
        box.setInformativeText(xqSecretLine::masked(box.informativeText()));
    if (xqSecretLine::carriesSecret(box.detailedText()))
        box.setDetailedText(xqSecretLine::masked(box.detailedText()));
    // A box of its own, outside the main window, is out of reach of the
    // window's style sheet: it takes the theme's box rules itself (in the
    // dark theme it stayed light).
    if (!box.parentWidget() && box.styleSheet().isEmpty() && xqStyleSheet::useCustomizeStyle())
        box.setStyleSheet(genStyleSheet());
    // Comes after masking and styling, so an answerer sees the texts the user would see.
    if (messageBoxAnswerer())
        return messageBoxAnswerer()(box);
    box.raise();
    return box.exec();
}

void xqMessageBox::setAnswerer(Answerer answer)
{
    messageBoxAnswerer() = std::move(answer);
}

// button() gives null for a button the box lacks, and decorate() skips it, so any mix of buttons
// will do.
void xqMessageBox::updateIcon(QMessageBox* box)
{
    if (!box)
        return;
    decorate(box->button(QMessageBox::Yes), QStyle::SP_DialogApplyButton);
    decorate(box->button(QMessageBox::Ok), QStyle::SP_DialogApplyButton);
    decorate(box->button(QMessageBox::No), QStyle::SP_DialogCancelButton);
}

QString xqMessageBox::genStyleSheet()
{
    xqStyleSheet builder;
    builder.setTagName(QStringLiteral("QMessageBox"));
    builder.addContent(QStringLiteral("border: none;"));
    builder.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_CONSOLE_BK));
    QString rules = builder.genStyleSheet();
    // Without this the label rule would repeat the border and background declarations of the first
    // rule.
    builder.clear();
    builder.setTagName(QStringLiteral("QMessageBox QLabel"));
    builder.setForegroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
    rules += builder.genStyleSheet();
    return rules;
}

void xqMessageBox::handle_Timeout()
{
    close();
}
