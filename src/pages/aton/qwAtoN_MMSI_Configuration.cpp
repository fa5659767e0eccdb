/*
 * Mirrors one row of the shared chaining rules into its four widgets and passes typing and clicks
 * back to those rules. Typed text goes to setText and the widgets are then refreshed from the row,
 * so the rules decide what is shown. A click asks the rules for a command and sends it with the
 * query that reads the list back.
 */
#include "pages/aton/qwAtoN_MMSI_Configuration.h"

#include "core/xMsg.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QSignalBlocker>

qwAtoN_MMSI_Configuration::qwAtoN_MMSI_Configuration(xAtoNChainingList& rules, int index, QWidget* parent)
    : xqWidget(parent), m_Rules(rules), m_Index(index)
{
    setFixedSize(0, 0); // the controls sit in the list's grid
    m_Mmsi = new xqLineEdit(this);
    m_Mmsi->setPlaceholderText(QStringLiteral("MMSI"));
    m_Mmsi->setAlignment(Qt::AlignRight);
    m_Label = new xqLabel(this);
    m_Button = new xqPushButton(this);
    m_Reason = new xqLabel(this);
    m_Reason->hide();
    setupConnection();
    updateDispaly();
}

std::array<QWidget*, 4> qwAtoN_MMSI_Configuration::controls() const
{
    return {m_Label, m_Mmsi, m_Button, m_Reason};
}

void qwAtoN_MMSI_Configuration::setupConnection()
{
    connect(m_Button, &QPushButton::clicked, this, &qwAtoN_MMSI_Configuration::handle_btnCommad);
    connect(m_Mmsi, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_Rules.setText(m_Index, text);
        updateDispaly();
    });
}

void qwAtoN_MMSI_Configuration::updateDispaly()
{
    const xAtoNChainingList::Row& r = m_Rules.rows()[size_t(m_Index)];
    m_Label->setText(r.label());
    // Writing only on a difference leaves the cursor alone while the user types. The blocker keeps
    // the row's own text from coming back through textChanged as if it had been typed.
    if (m_Mmsi->text() != r.text) {
        const QSignalBlocker block(m_Mmsi);
        m_Mmsi->setText(r.text);
    }
    m_Mmsi->setReadOnly(r.readOnly);
    m_Button->setText(r.buttonText);
    m_Button->setTheUserData(r.buttonValue);
    m_Button->setEnabled(r.isButtonEnabled());
    m_Button->setToolTip(r.refusal);
    const QString refused = r.shownRefusal();
    m_Reason->setText(refused);
    m_Reason->setVisible(!refused.isEmpty());
    m_Mmsi->setTheError(!refused.isEmpty());
}

void qwAtoN_MMSI_Configuration::handle_btnCommad()
{
    // Asking has a side effect: command() empties the store's chaining data when it returns a
    // sentence, so it must not be called merely to test the row.
    const std::optional<QString> command = m_Rules.command(m_Index);
    if (!command)
        return;
    sendCommand(*command, xSendData_NMEA0183);
    sendAgentCommands({QString::fromLatin1(xAtoNChainingList::FollowUpQuery)});
}
