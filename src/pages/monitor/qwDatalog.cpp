/*
 * Builds the console page: a raw log, a filtered log and a keyword tab, with rows for sending and
 * for highlight patterns. Bus messages go through msgTable to consoleLine, where m_Datalog decides
 * whether a line is shown, which pattern it matches and whether it is filtered; the page then only
 * fills the widgets. Pattern fields feed both m_Datalog and the highlighter. Both send buttons end
 * in sendAsItStands, which shows a refused line through the same consoleLine path. The constructor
 * must create the widgets before it lays them out, translates them and connects them.
 */
#include "pages/monitor/qwDatalog.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqWireGuard.h"
#include "core/xqLanguist.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqSyntaxHighlighter.h"
#include "widgets/views/xqTabWidget.h"

#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kPageStyle = 12;
constexpr int kSmallButton = 13;
// init stores the preset's type on its button under this name and the click handler reads it back,
// so both must use the same key.
const char* const kPresetProperty = "type";
const char* const kEnterIcon = ":/arrow_enter.png";

// Pattern field i: monospaced, borderless, white on the pattern's colour.
QString patternFieldStyle(int i)
{
    xqStyleSheet s;
    s.setTagName(QStringLiteral("QLineEdit"));
    s.setFont_Default(xqStyleSheet::monospacedFont());
    s.addContent(QStringLiteral("border: 0px solid;"));
    s.setForegroundColor(Qt::white);
    // The index is the one reloadPatterns passes to the highlighter's updatePattern, which ties
    // the field to its pattern.
    s.setBackgroundColor(xqSyntaxHighlighter::getPatternColor(i));
    return s.genStyleSheet();
}

} // namespace

qwDatalog::qwDatalog(QWidget* parent)
    : xqWidget(parent), m_Datalog(xZarnAppConfig::isZarnDataLogger())
{
    setObjectName(QStringLiteral("qwDatalog"));
    qDebug().noquote() << objectName();
    setTheProperty(kPageStyle);
    init();
    setupDisp();
    updateText();
    // Connected last, so the texts set while the page is built trigger none of the handlers.
    setupConnection();
    handelCommandChange();
    m_Tabs->setCurrentIndex(0);
    m_SendGroup->setChecked(false);
    m_PatternGroup->setChecked(false);
    const xDatalog::xAppTypeView view = xDatalog::appTypeView(m_Datalog.isDatalogger());
    if (view.workingDirFirst)
        m_RawLog->appendTheString(QDir::currentPath() + QStringLiteral("\r\n"));
    // Set after init and updateText, because both hide groups and the application type has the
    // final word here.
    m_PatternGroup->setVisible(view.groupsShown);
    m_SendGroup->setVisible(view.groupsShown);
    m_CrBox->setVisible(view.crLfBoxes);
    m_LfBox->setVisible(view.crLfBoxes);
}

void qwDatalog::init()
{
    m_RawLog = new qwTextLog(this);
    m_RawLog->setLogFileName(QLatin1String(xDatalog::RawLogName));
    m_FilterLog = new qwTextLog(this);
    m_FilterLog->setLogFileName(QLatin1String(xDatalog::FilterLogName));
    m_Keyword = new qwKeywordRecord(this);
    m_Tabs = new xqTabWidget(this);
    m_Tabs->setTabPosition(QTabWidget::North);

    m_RawLabel = new xqLabel(this);
    // Needed for signal_MultiClicked, which opens the groups through showTheGroups.
    m_RawLabel->setMultiClickEvent(true);
    m_RawText = new xqLineEdit(this);
    m_CrBox = new xqCheckBox(this);
    m_CrBox->setText(QStringLiteral("0D"));
    m_LfBox = new xqCheckBox(this);
    m_LfBox->setText(QStringLiteral("0A"));
    for (xqCheckBox* box : {m_CrBox, m_LfBox}) {
        // The boxes start checked even where they stay hidden, and onRawSend reads their state
        // regardless of visibility.
        box->setChecked(true);
        box->hide();
    }
    m_RawSend = new xqPushButton(this);
    m_RawSend->setIcon(QIcon(QLatin1String(kEnterIcon)));

    m_PatternGroup = new xqGroupBox(this);
    m_PatternGroup->setTitle(QStringLiteral("High light pattern"));
    m_PatternGroup->setFoldable(true);
    m_PatternGroup->hide();
    for (int i = 0; i < xDatalog::PatternCount; ++i) {
        auto* field = new QLineEdit(this);
        field->setStyleSheet(patternFieldStyle(i));
        m_PatternFields[size_t(i)] = field;
        m_ResultFields[size_t(i)] = new xqLineEdit(this);
    }
    for (const xDatalog::xPresetButton& preset : xDatalog::Presets) {
        auto* button = new xqPushButton(this);
        button->setTheProperty(kSmallButton);
        button->setProperty(kPresetProperty, preset.type);
        button->setText(QLatin1String(preset.text));
        button->setToolTip(QLatin1String(preset.toolTip));
        // Stored by type and not by position in the list, so each type must be a valid and
        // distinct index of m_Presets.
        m_Presets[size_t(preset.type)] = button;
    }
    // Works on the raw log's document, so the raw log must exist first; the filtered log gets no
    // highlighter here.
    m_Highlighter = new xqSyntaxHighlighter(m_RawLog->document());

    m_SendGroup = new xqGroupBox(this);
    m_SendGroup->setFoldable(true);
    m_SendGroup->hide();
    m_CommandLabel = new xqLabel(this);
    m_Command = new xqLineEdit(this);
    // The preset command depends on the application type. Its preview is computed later, when
    // updateText calls handelCommandChange.
    m_Command->setText(QLatin1String(xDatalog::appTypeView(m_Datalog.isDatalogger()).command));
    m_Preview = new xqLineEdit(this);
    m_Preview->setReadOnly(true);
    m_Length = new xqLabel(this);
    m_Refusal = new xqLabel(this);
    m_Refusal->setWordWrap(true);
    m_Refusal->hide();
    m_Send = new xqPushButton(this);
    m_Send->setIcon(QIcon(QLatin1String(kEnterIcon)));
}

void qwDatalog::setupDisp()
{
    const xDatalog::xAppTypeView view = xDatalog::appTypeView(m_Datalog.isDatalogger());
    // The order must match xDatalog::Tabs, which supplies icon and title by the same index and may
    // not have more entries than this array.
    QWidget* logs[] = {m_RawLog, m_FilterLog, m_Keyword};
    for (size_t i = 0; i < xDatalog::Tabs.size(); ++i) {
        m_Tabs->addTab(logs[i], QIcon(QLatin1String(xDatalog::Tabs[i].icon)), QLatin1String(xDatalog::Tabs[i].title));
        addChildWidget(logs[i]);
    }
    m_Tabs->tabBar()->setVisible(view.tabBar);
    // Without the tab bar only the raw log at index 0 remains, so the other two tabs are hidden as
    // well.
    m_Tabs->setTabVisible(1, view.tabBar);
    m_Tabs->setTabVisible(2, view.tabBar);

    auto* rawRow = new QHBoxLayout;
    rawRow->addWidget(m_RawLabel);
    rawRow->addWidget(m_RawText, 1);
    rawRow->addWidget(m_CrBox);
    rawRow->addWidget(m_LfBox);
    rawRow->addWidget(m_RawSend);

    auto* patternBox = new QVBoxLayout(m_PatternGroup);
    patternBox->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new xqSplitter(m_PatternGroup);
    splitter->setOrientation(Qt::Horizontal);
    auto* results = new QWidget(splitter);
    auto* resultColumn = new QVBoxLayout(results);
    auto* patterns = new QWidget(splitter);
    auto* patternColumn = new QVBoxLayout(patterns);
    for (QVBoxLayout* column : {resultColumn, patternColumn}) {
        column->setSpacing(1);
        column->setContentsMargins(0, 0, 0, 0);
    }
    for (int i = 0; i < xDatalog::PatternCount; ++i) {
        resultColumn->addWidget(m_ResultFields[size_t(i)]);
        patternColumn->addWidget(m_PatternFields[size_t(i)]);
    }
    splitter->addWidget(results);
    splitter->addWidget(patterns);
    // Index 0 is the result column and index 1 the pattern column, so spare width goes mostly to
    // the results, five parts to one.
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 1);
    patternBox->addWidget(splitter);
    auto* presetRow = new QHBoxLayout;
    for (xqPushButton* b : m_Presets)
        presetRow->addWidget(b);
    patternBox->addLayout(presetRow);

    auto* sendGrid = new QGridLayout(m_SendGroup);
    sendGrid->setContentsMargins(0, 0, 0, 0);
    sendGrid->addWidget(m_CommandLabel, 0, 0);
    sendGrid->addWidget(m_Command, 0, 1);
    // Spans two rows, beside both the command and its preview.
    sendGrid->addWidget(m_Send, 0, 2, 2, 1);
    sendGrid->addWidget(m_Length, 1, 0);
    sendGrid->addWidget(m_Preview, 1, 1);
    // Spans all three columns, so that a long, wrapped reason has the full width.
    sendGrid->addWidget(m_Refusal, 2, 0, 1, 3);
    sendGrid->setColumnStretch(1, 10);

    // Created without a parent because its owner is chosen below: an inner scrolled widget in the
    // data logger, otherwise the page itself. A widget can have only one layout, so the data
    // logger's page gets a separate one for the scroll area.
    auto* column = new QVBoxLayout;
    column->addWidget(m_Tabs, 1);
    column->addLayout(rawRow);
    column->addWidget(m_PatternGroup);
    column->addWidget(m_SendGroup);
    if (m_Datalog.isDatalogger()) {
        auto* inner = new QWidget;
        inner->setLayout(column);
        auto* scroll = new xqScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setWidget(inner);
        auto* page = new QVBoxLayout(this);
        page->setSpacing(0);
        page->setContentsMargins(0, 0, 0, 0);
        page->addWidget(scroll);
    } else {
        setLayout(column);
    }
}

void qwDatalog::setupConnection()
{
    serve(this, msgTable());
    connect(m_Send, &QAbstractButton::clicked, this, &qwDatalog::onSendCommand);
    connect(m_Command, &QLineEdit::textChanged, this, &qwDatalog::handelCommandChange);
    connect(m_RawSend, &QAbstractButton::clicked, this, &qwDatalog::onRawSend);
    for (int i = 0; i < xDatalog::PatternCount; ++i)
        connect(m_PatternFields[size_t(i)], &QLineEdit::textChanged, this, [this] {
            // textChanged also fires for setText, so this check keeps setPattern from reloading
            // while it is still filling the fields.
            if (!m_Filling)
                reloadPatterns();
        });
    // One handler serves all presets: sender() is the clicked button, and its property gives the
    // type.
    for (xqPushButton* b : m_Presets)
        connect(b, &QAbstractButton::clicked, this,
                [this] { setPattern(sender()->property(kPresetProperty).toInt()); });
    connect(m_RawLabel, &xqLabel::signal_MultiClicked, this, &qwDatalog::showTheGroups);
    // Hovering a send button calls setTheFocus on the field its click will read; for Send that is
    // the preview, not the command field.
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
    connect(m_RawSend, &xqPushButton::hovered, m_RawText, &xqLineEdit::setTheFocus);
}

void qwDatalog::showTheGroups()
{
    m_PatternGroup->show();
    m_SendGroup->show();
}

void qwDatalog::updateText()
{
    m_SendGroup->setTitle(xqLanguist::tr("Send command"));
    m_CommandLabel->setText(xqLanguist::tr("Command:"));
    m_Command->setPlaceholderText(xqLanguist::tr("enter NMEA 0183 command here"));
    m_RawSend->setText(xqLanguist::tr("Send Command"));
    m_Send->setText(xqLanguist::tr("Send"));
    m_RawLabel->setText(xqLanguist::tr("Enter Command:"));
    // The length word and the refusal are produced by the preview and not by fixed labels, so it
    // is computed again for the new language.
    handelCommandChange();
    if (!m_Datalog.isDatalogger()) {
        m_PatternGroup->hide();
        m_FilterLog->hide();
        m_Keyword->hide();
    }
}

const xqMsgTable<qwDatalog>& qwDatalog::msgTable()
{
    using P = qwDatalog;
    // Built once and shared by all instances, so its handlers capture nothing and get the page as
    // an argument. They aren't given the message number either, which is why each lambda for
    // consoleLine names its own.
    static const xqMsgTable<P> table{
        {xMsg::Update_Language, &P::updateText},
        {xMsg::Update_StyleSheet, [](P& page, const QVariant&) { page.m_Tabs->updateStyleSheet(); }},
        {xMsg::Session_DataReceive, [](P& page, const QVariant& var) { page.consoleLine(xMsg::Session_DataReceive, var); }},
        {xMsg::Session_DataReceive_Cut,
         [](P& page, const QVariant& var) { page.consoleLine(xMsg::Session_DataReceive_Cut, var); }},
        {xMsg::Update_SendData, [](P& page, const QVariant& var) { page.consoleLine(xMsg::Update_SendData, var); }},
        // Every line that did not go out, whoever sent it.
        {xMsg::Session_DataTransmit_Outcome,
         [](P& page, const QVariant& var) { page.consoleLine(xMsg::Session_DataTransmit_Outcome, var); },
         xqMsgTable<P>::Every},
    };
    return table;
}

void qwDatalog::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwDatalog::consoleLine(int msg, const QVariant& var)
{
    // Asked for every message, even one that ends up not shown, since m_Datalog alone decides
    // that.
    xDatalog::xConsoleLine line = m_Datalog.handleMsg(msg, var);
    if (!line.shown)
        return;
    // A received line cut at a NUL byte lost its line end with the rest:
    // it keeps a line of its own rather than running into the next one.
    if (msg == xMsg::Session_DataReceive && !line.line.isEmpty() && !line.line.endsWith(QLatin1Char('\n')))
        line.line += QLatin1String("\r\n");
    m_RawLog->appendTheString(line.line);
    // A negative index means that no pattern matched, and the result fields then keep their
    // earlier text.
    if (line.matched >= 0) {
        xqLineEdit* field = m_ResultFields[size_t(line.matched)];
        field->setText(m_Datalog.resultText(line.matched));
        // setText leaves the cursor at the end; moving it back shows the start of a long line.
        field->setCursorPosition(0);
    }
    // Gets the same text as the raw log, including a line end added above.
    if (line.filtered)
        m_FilterLog->appendTheString(line.line);
}

bool qwDatalog::checkWithPattern(const QString& line)
{
    // Updates only the result field of the matching pattern; unlike consoleLine, it writes to no
    // log.
    const int i = m_Datalog.matchPattern(line);
    if (i < 0)
        return false;
    m_ResultFields[size_t(i)]->setText(m_Datalog.resultText(i));
    m_ResultFields[size_t(i)]->setCursorPosition(0);
    return true;
}

void qwDatalog::reloadPatterns()
{
    // Passes on all the fields even if one changed, so that matching and highlighting work from
    // the same texts.
    for (int i = 0; i < xDatalog::PatternCount; ++i) {
        const QString text = m_PatternFields[size_t(i)]->text();
        m_Datalog.setPatternText(i, text);
        m_Highlighter->updatePattern(i, text);
    }
}

void qwDatalog::showResults()
{
    for (int i = 0; i < xDatalog::PatternCount; ++i)
        m_ResultFields[size_t(i)]->setText(m_Datalog.resultText(i));
}

void qwDatalog::setPattern(int type)
{
    m_Datalog.setPattern(type);
    // Without the flag, the first setText would trigger reloadPatterns, which would copy the old
    // text of field 1 into m_Datalog before the loop reads the preset's pattern 1 from it. The
    // preset would be lost from there on.
    m_Filling = true;
    for (int i = 0; i < xDatalog::PatternCount; ++i)
        m_PatternFields[size_t(i)]->setText(m_Datalog.patternText(i));
    m_Filling = false;
    // The fields were filled silently, so the highlighter learns the new patterns only from this
    // call.
    reloadPatterns();
    showResults();
}

void qwDatalog::handelCommandChange()
{
    const xDatalog::xPreview p = xDatalog::commandPreview(m_Command->text(), xqLanguist::tr(xDatalog::LengthWord));
    m_Send->setEnabled(p.canSend);
    // An empty command also gets whatever refusal the preview gives as a tooltip, but the error
    // mark and the visible reason below need typed text.
    m_Send->setToolTip(p.refusal);
    // Why a typed command cannot go is in sight, not only on the button.
    const bool refused = !p.canSend && !m_Command->text().isEmpty();
    m_Command->setTheError(refused);
    m_Refusal->setText(refused ? p.refusal : QString());
    m_Refusal->setVisible(refused);
    m_Preview->setText(p.preview);
    // An empty length text leaves the previous one standing.
    if (!p.lengthText.isEmpty())
        m_Length->setText(p.lengthText);
}

void qwDatalog::onSendCommand()
{
    // Sends what the preview shows and not the typed command, so the user has seen the sentence
    // before it goes out. An empty result sends nothing.
    const QString text = xDatalog::sendText(m_Preview->text());
    if (!text.isEmpty())
        sendAsItStands(text, xSendData_WithoutChecksum); // one sentence, checksum and line end in it
}

void qwDatalog::onRawSend()
{
    // Takes the typed text and the state of both line-end boxes, with no preview in between.
    const QString text = xDatalog::rawSendText(m_RawText->text(), m_CrBox->isChecked(), m_LfBox->isChecked());
    if (!text.isEmpty())
        sendAsItStands(text, xSendData_ATCommand); // free text, a module command too: as typed
}

void qwDatalog::sendAsItStands(const QString& text, int flags)
{
    // The page base holds a line the link would refuse; the console shows it
    // as any line not sent, with why.
    xTxOutcome held;
    // Built from the same text that is sent below, so the check concerns the very line the user
    // wants out.
    held.item = xTxItem::make(txSender(), xTxItem::lineBytes(text));
    held.result = xTxOutcome::Refused;
    held.reason = xqWireGuard::problem(held.item);
    // An empty reason means there is no objection, and nothing is shown here.
    if (!held.reason.isEmpty())
        consoleLine(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(held));
    // Called even after a refusal was shown: the block above only reports, and holding the line
    // back is left to the page base.
    sendCommand(text, flags);
}
