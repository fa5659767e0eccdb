/*
 * Composes a test sentence from the page's controls, previews it and sends it, and sends the stop
 * sentences on request. A changed control leads to handleChange(), which hands a fresh snapshot
 * from input() to m_Model and lets qwCmdParts::show() bring the preview and the Send button in
 * line with it. Send takes its text from the model, not from the widgets, so the model must have
 * seen the latest change first. Stop bypasses the model's text and sends a fixed list.
 */
#include "qwCmd_TestBench.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QIcon>

// The order matters: setupDisp() and setupConnection() use the widgets init() creates, and
// handleChange() reads them. The highlight is cleared last because handleChange() has just passed
// the button to show().
qwCmd_TestBench::qwCmd_TestBench(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwCmd_TestBench"));
    qDebug() << objectName();
    init();
    setupDisp();
    setupConnection();
    updatePreviousData();
    handleChange();
    m_Send->setHighlight(false);
}

void qwCmd_TestBench::init()
{
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("Test ID"), this);
    m_TestIdList = new xqComboBox(this);
    setupTestId();
    m_TestId = new xqLineEdit(this);
    // Filling the list does not write this field, since handleTestIdItem() is connected only later
    // in setupConnection(), so the starting text is set by hand.
    m_TestId->setText(xCmd_TestBench::testIdText(0));
    m_SubType = new xqSpinBox(this);
    m_SubType->setRange(0, xCmd_TestBench::SubTypeMax);
    m_SubClass = new xqComboBox(this);
    for (int n = 0; n < xCmd_TestBench::SubClassCount; ++n)
        m_SubClass->addItem_Int(xCmd_TestBench::subClassText(n), n);
    m_RunMode = new xqComboBox(this);
    for (const xCmdItem& item : xCmd_TestBench::RunModes)
        m_RunMode->addItem_Int(QString::fromLatin1(item.text), item.data);
    // The boxes get their change handler here, which is why setupConnection() has no connect for
    // them.
    m_Forms = qwCmdParts::formBoxes(this, 3, [this] { handleChange(); });
    m_Preview = qwCmdParts::previewLine(this);
    m_Send = qwCmdParts::sendButton(this);
    m_Stop = new xqPushButton(this);
    m_Stop->setText(QStringLiteral("STOP"));
    m_Stop->setIcon(QIcon(QStringLiteral(":/stop_circled.png")));
    m_Stop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Appends without clearing the list first, so a second call would list the same tests twice.
void qwCmd_TestBench::setupTestId()
{
    for (const xCmdItem& item : xCmd_TestBench::TestIds)
        addTestId(QString::fromLatin1(item.text), item.data);
}

void qwCmd_TestBench::addTestId(const QString& text, int id)
{
    m_TestIdList->addItem_Int(text, id);
}

void qwCmd_TestBench::setupDisp()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new xqLabel(QStringLiteral("Test Id"), this), 0, 0);
    grid->addWidget(m_TestIdList, 0, 1);
    grid->addWidget(m_TestId, 0, 2);
    grid->addWidget(new xqLabel(QStringLiteral("Sub type"), this), 1, 0);
    grid->addWidget(m_SubType, 1, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Sub class"), this), 2, 0);
    grid->addWidget(m_SubClass, 2, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Run mode"), this), 3, 0);
    grid->addWidget(m_RunMode, 3, 1);
    // Spans rows 1 to 3 of the third column, beside sub type, sub class and run mode; row 0 of
    // that column holds the test id field.
    grid->addWidget(m_Stop, 1, 2, 3, 1);
    auto* form = new QHBoxLayout;
    for (xqCheckBox* box : m_Forms)
        form->addWidget(box);
    form->addWidget(m_Preview);
    grid->addLayout(form, 4, 0, 1, 3);
    m_Group->setLayout(qwCmdParts::beside(grid, m_Send));
    qwCmdParts::holdGroup(this, m_Group, 0);
}

void qwCmd_TestBench::setupConnection()
{
    connect(m_TestIdList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &qwCmd_TestBench::handleTestIdItem);
    connect(m_TestId, &QLineEdit::textChanged, this, &qwCmd_TestBench::handleChange);
    connect(m_SubType, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwCmd_TestBench::handleChange);
    connect(m_SubClass, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &qwCmd_TestBench::handleChange);
    connect(m_RunMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &qwCmd_TestBench::handleChange);
    connect(m_Send, &QPushButton::clicked, this, &qwCmd_TestBench::handleSend);
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
    connect(m_Stop, &QPushButton::clicked, this, &qwCmd_TestBench::handleStop);
}

void qwCmd_TestBench::handleTestIdItem(int index)
{
    // The item's own number (added tests included); the field's own change
    // recomposes, and the same number changes nothing.
    if (index >= 0 && index < m_TestIdList->count())
        m_TestId->setText(QString::number(xqComboBox::getItemDataValue(m_TestIdList, index)));
}

// The id text and the list index travel separately: typing in the field does not move the list, so
// the two can name different tests.
xCmd_TestBench::Input qwCmd_TestBench::input() const
{
    xCmd_TestBench::Input in;
    in.testId = m_TestId->text();
    in.testIdItem = m_TestIdList->currentIndex();
    in.subType = m_SubType->value();
    in.subClass = m_SubClass->getCurrentItemDataValue();
    in.runMode = m_RunMode->getCurrentItemDataValue();
    in.forms = qwCmdParts::formsOf(m_Forms);
    return in;
}

void qwCmd_TestBench::handleChange()
{
    m_Model.update(input());
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

void qwCmd_TestBench::handleSend()
{
    // The new baseline is stored after the sentence is taken from the model and before show(), so
    // the display reflects the values just sent.
    sendCommand(m_Model.send(), xSendData_NMEA0183);
    updatePreviousData();
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

// The model and the five tracked widgets each keep their own previous value, so they are stored
// together; the form boxes are not among them.
void qwCmd_TestBench::updatePreviousData()
{
    m_Model.updatePreviousData();
    m_TestIdList->updatePreviousData();
    m_TestId->updatePreviousData();
    m_SubType->updatePreviousData();
    m_SubClass->updatePreviousData();
    m_RunMode->updatePreviousData();
}

void qwCmd_TestBench::handleStop()
{
    // A stop carries none of the boxes: it goes whatever they hold.
    for (const QString& sentence : xCmd_TestBench::stopSentences())
        sendItem(xMsg::Send_NMEA0183_Data, xTxItem::lineBytes(prepareCommand(sentence, true)));
    // Both the model's highlight and the button's are cleared, as show() is not called here. The
    // previous values stay as they were, since a stop sends none of the controls.
    m_Model.clearHighlight();
    m_Send->setHighlight(false);
}
