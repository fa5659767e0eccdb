/*
 * Shows the device identity as captioned rows in a clickable frame and turns clicks into a request
 * for the Diagnostics tab. A VER announcement makes it read the store and fill the rows; the end
 * of the session empties them, and a language change renews captions and title. Both forms create
 * the full set of rows, and the compact one hides some.
 */
#include "pages/monitor/qwGrpNMEA0183_VER.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/views/qwLabelText.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

// Only counts up, so a name is not reused after its group is gone. There is no lock, which is
// enough while groups are created on the GUI thread alone.
int qwGrpNMEA0183_VER::m_InstanceId = 1;

namespace {

constexpr int kHomePageGroupKind = 1;
constexpr int kClickableLabelKind = 12;
constexpr int kBlankRows = 2; // hold the compact form's height

} // namespace

qwGrpNMEA0183_VER::qwGrpNMEA0183_VER(QWidget* parent, int form)
    : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwGrpNMEA0183_VER_%1").arg(m_InstanceId++));
    qDebug().noquote() << objectName();
    // Must be set before init and setupDisp, which both ask isCompact.
    m_Form = form;
    init(this);
    updateText();
    setupDisp(this);
    setupConnection();
    // Comes after setupDisp because the label is created without a parent: made visible before the
    // layout adopts it, it would open as a window of its own.
    setLblMoreVisiable(true);
}

void qwGrpNMEA0183_VER::init(QWidget* w)
{
    m_GroupBox = new xqGroupBox(w);
    m_GroupBox->setTheProperty(kHomePageGroupKind);
    for (auto& row : m_Rows)
        row = new qwLabelText(w, isCompact());
    m_More = new xqLabel;
    m_More->setTheProperty(kClickableLabelKind);
    xqKeepAnyScriptHeight(m_More); // the Chinese text keeps the group's height
}

void qwGrpNMEA0183_VER::setupDisp(QWidget* w)
{
    auto* body = new QVBoxLayout(m_GroupBox);
    for (int i = 0; i < xDeviceIdentity::RowCount; ++i) {
        body->addWidget(m_Rows[size_t(i)]);
        // Unwanted rows are hidden, not left out, so m_Rows keeps the indexes of
        // xDeviceIdentity::Rows, and clear, updateText and the VER handler can run over all rows
        // in either form.
        if (isCompact() && !xDeviceIdentity::Rows[size_t(i)].compact)
            m_Rows[size_t(i)]->hide();
    }
    if (isCompact())
        for (int i = 0; i < kBlankRows; ++i)
            body->addWidget(new xqLabel(m_GroupBox));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(m_More, 0, Qt::AlignBottom); // the layout gives the label its parent
    body->addLayout(foot);

    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_GroupBox, 1);
}

void qwGrpNMEA0183_VER::setupConnection()
{
    serve(this, msgTable());
    connect(m_More, &xqLabel::clicked, this, [this] {
        if (!m_More->isHidden()) // a hidden label is no link
            askForDiagnostics();
    });
    connect(m_GroupBox, &xqGroupBox::single_MouseRelease, this, &qwGrpNMEA0183_VER::askForDiagnostics,
            Qt::UniqueConnection);
}

// A click on the label reaches the frame as well (the label passes the
// release on): one click asks once.
void qwGrpNMEA0183_VER::askForDiagnostics()
{
    if (m_AskQueued)
        return;
    m_AskQueued = true;
    // The zero timer fires once the current event is done. A click on the label calls this twice:
    // the first call sets the flag and queues, the second returns early, and one message goes out.
    // With this as context, a group destroyed meanwhile sends nothing.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the message is sent, so a click made while it is handled can queue a new
        // request.
        m_AskQueued = false;
        emitMsgToParent(xMsg::Switch_Current_Tab_Diagnostic, QVariant());
    });
}

void qwGrpNMEA0183_VER::setLblMoreVisiable(bool visible)
{
    m_GroupBox->setClickable(visible);
    m_More->setVisible(visible);
}

// The title holds until the next updateText, which a language change triggers and which sets the
// translated "Diagnostics" again.
void qwGrpNMEA0183_VER::setTheTitle(const QString& title)
{
    m_GroupBox->setTitle(title);
}

void qwGrpNMEA0183_VER::setGroupboxProperty(const QVariant& kind)
{
    m_GroupBox->setTheProperty(kind);
}

void qwGrpNMEA0183_VER::clear()
{
    for (qwLabelText* row : m_Rows)
        row->reset();
}

void qwGrpNMEA0183_VER::updateText()
{
    m_GroupBox->setTitle(xqLanguist::tr("Diagnostics"));
    for (int i = 0; i < xDeviceIdentity::RowCount; ++i)
        m_Rows[size_t(i)]->setLabel(xqLanguist::tr(xDeviceIdentity::Rows[size_t(i)].caption));
    m_More->setText(xqLanguist::tr("More..."));
}

void qwGrpNMEA0183_VER::handle_Nmea0183Formatter_VER()
{
    // One copy serves all rows, so they describe the same reply.
    const xDeviceIdentity::Values values = xDeviceIdentity::fromStore();
    for (int i = 0; i < xDeviceIdentity::RowCount; ++i)
        m_Rows[size_t(i)]->setText(values[size_t(i)]);
}

const xqMsgTable<qwGrpNMEA0183_VER>& qwGrpNMEA0183_VER::msgTable()
{
    using P = qwGrpNMEA0183_VER;
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& group, const QVariant& var) {
             if (var.toString() == QLatin1String("VER"))
                 group.handle_Nmea0183Formatter_VER();
         }},
        {xMsg::Session_Disconnected, &P::clear},
        {xMsg::Update_Language, &P::updateText},
    };
    return table;
}

void qwGrpNMEA0183_VER::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
