/*
 * Turns two corner editors, two channel fields and a zone field into one sentence and decides
 * whether it may go out. A change in an input runs handleChange(), which rebuilds the preview
 * through genACA() and asks refusal() for the first reason against sending. That one string drives
 * the Send button, its tool tip and the notice. send() asks refusal() again and then passes on the
 * preview's text, so the preview is the single source of what leaves. Corner arithmetic here is in
 * tenths of a minute; only the public corner getters scale up.
 */
#include "qwRegionSetting.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "device/xData_AtoN.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwGnssPosition.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace {
// Example: 55°30.0' is 33300 tenths, which the getters return as 33300000. The largest editor
// value, 181 degrees, becomes 108600000 and still fits an int.
constexpr int TenthsToTenThousandths = 1000; // the corners keep one minute-fraction digit
// The ends of latitude and longitude in the corner editors' tenths of a minute.
constexpr int LatitudeEnd = 90 * 60 * 10;
// 108000 tenths is also half a turn, which is why refusal() uses it as the limit for a region's
// width.
constexpr int LongitudeEnd = 180 * 60 * 10;

// A corner a region can have: a position. The editors start at "not
// available" (91 and 181 degrees), which no one set and no device takes as a
// corner.
bool isPosition(const qwGnssPosition* corner)
{
    // The ends count as positions: 54000 tenths of latitude pass, while the unset 91 degrees,
    // 54600, does not.
    return qAbs(corner->latitude()) <= LatitudeEnd && qAbs(corner->longitude()) <= LongitudeEnd;
}

// A corner as the user reads it: 55°30.0'N 010°00.0'E.
QString cornerText(const qwGnssPosition* corner)
{
    // The digits come from the absolute value and the hemisphere letter from the sign, so -33305
    // with two degree digits gives 55 (33305 / 600), 30 (305 / 10) and 5: 55°30.5'S. Zero gets the
    // positive letter.
    const auto axis = [](int tenths, int degreeDigits, char positive, char negative) {
        const int v = qAbs(tenths);
        return QStringLiteral("%1\u00B0%2.%3'%4")
            .arg(v / 600, degreeDigits, 10, QLatin1Char('0'))
            .arg(v % 600 / 10, 2, 10, QLatin1Char('0'))
            .arg(v % 10)
            .arg(QLatin1Char(tenths < 0 ? negative : positive));
    };
    return axis(corner->latitude(), 2, 'N', 'S') + QLatin1Char(' ') + axis(corner->longitude(), 3, 'E', 'W');
}

// How far east the north-east corner lies from the south-west one, in the
// editors' tenths of a minute, 0 up to a whole turn: a region may cross the
// 180th meridian, where 180 W and 180 E are the same line.
int eastwardSpan(const qwGnssPosition* northEast, const qwGnssPosition* southWest)
{
    constexpr int Turn = 2 * LongitudeEnd;
    // C++ % keeps the sign of the dividend, so a turn is added and the remainder taken again.
    // North-east at 170°W (-102000) and south-west at 170°E (102000) differ by -204000, which
    // becomes 12000, or 20 degrees. The result stays below a full turn.
    return ((northEast->longitude() - southWest->longitude()) % Turn + Turn) % Turn;
}

// A channel a device can tune: one with a frequency (1001-1028, 1060-1088,
// 2001-2028, 2060-2088); any other four digits it drops.
bool isChannel(const QString& text)
{
    bool ok = false;
    const uint number = text.toUInt(&ok);
    // The range test has to come before the cast: 67623 would otherwise wrap to 2087 in 16 bits
    // and pass as a channel. Text that is empty or no number fails through ok.
    return ok && number <= 0xFFFF && xData_AtoN::Frequnecy_FromChannel(uint16_t(number)) != 0;
}
} // namespace

// The zone's default is set last, once the connections exist: its textChanged runs handleChange()
// and so fills the preview, the button state and the notice for the first time. Set any earlier,
// they would stay blank until the user's first edit.
qwRegionSetting::qwRegionSetting(QWidget* parent) : xqWidget(parent)
{
    init();
    setupDisp();
    setupConnection();
    m_Zone->setText(QStringLiteral("4"));
}

void qwRegionSetting::init()
{
    m_NorthEast = new qwGnssPosition(this);
    m_SouthWest = new qwGnssPosition(this);
    // The limits, cornerText() and the getters' factor all count in tenths of a minute, so this
    // digit count cannot change without them.
    for (qwGnssPosition* corner : {m_NorthEast, m_SouthWest})
        corner->setMinuteFractionDigit(1);
    m_ChannelA = new xqLineEdit(this);
    m_ChannelB = new xqLineEdit(this);
    for (xqLineEdit* field : {m_ChannelA, m_ChannelB})
        field->setInputMask_Digits(ChannelDigits);
    m_Zone = new xqLineEdit(this);
    // One digit still lets 0 and 9 through; refusal() rejects those.
    m_Zone->setInputMask_Digits(1);
    m_Preview = new xqLineEdit(this);
    m_Preview->setReadOnly(true);
    m_Send = new xqPushButton(this);
    m_Send->setText(QStringLiteral("Send"));
    m_Notice = new xqLabel(this);
    m_Notice->setObjectName(QStringLiteral("regionNotice"));
    m_Notice->setWordWrap(true);
    m_Notice->hide();
}

void qwRegionSetting::setupDisp()
{
    auto* box = new QVBoxLayout(this);
    auto* northEast = new xqLabel(QStringLiteral("North East"), this);
    northEast->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->addWidget(northEast);
    box->addWidget(m_NorthEast);
    box->addWidget(m_SouthWest);
    auto* southWest = new xqLabel(QStringLiteral("South West"), this);
    southWest->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->addWidget(southWest);
    auto* channels = new QHBoxLayout;
    for (auto [name, field] : {std::pair<const char*, xqLineEdit*>{"Channel A", m_ChannelA},
                               {"Channel B", m_ChannelB},
                               {"Transition Zone size", m_Zone}}) {
        auto* label = new xqLabel(QString::fromLatin1(name), this);
        field->setNameLabel(label); // a refusal names the field as the user sees it
        channels->addWidget(label);
        channels->addWidget(field);
    }
    box->addLayout(channels);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(m_Preview, 1);
    sendRow->addWidget(m_Send);
    box->addLayout(sendRow);
    box->addWidget(m_Notice);
}

// textChanged also fires when code sets a text, so setChannel() refreshes the preview just as
// typing does. The preview itself is not connected, so writing it in handleChange() starts no
// loop.
void qwRegionSetting::setupConnection()
{
    connect(m_Send, &QPushButton::clicked, this, &qwRegionSetting::send);
    for (qwGnssPosition* corner : {m_NorthEast, m_SouthWest})
        connect(corner, &xqWidget::signal_DataChanged, this, &qwRegionSetting::handleChange);
    for (xqLineEdit* field : {m_ChannelA, m_ChannelB, m_Zone})
        connect(field, &QLineEdit::textChanged, this, &qwRegionSetting::handleChange);
}

// The values go on unscaled, unlike in the getters: the editor is set in 1/10000 minute but read
// back in tenths.
void qwRegionSetting::setPosition_NorthEast(int latitude, int longitude)
{
    m_NorthEast->setLatLon(latitude, longitude);
}

void qwRegionSetting::setPosition_SouthWest(int latitude, int longitude)
{
    m_SouthWest->setLatLon(latitude, longitude);
}

int qwRegionSetting::latitude_NE() const
{
    return m_NorthEast->latitude() * TenthsToTenThousandths;
}

int qwRegionSetting::longitude_NE() const
{
    return m_NorthEast->longitude() * TenthsToTenThousandths;
}

int qwRegionSetting::latitude_SW() const
{
    return m_SouthWest->latitude() * TenthsToTenThousandths;
}

int qwRegionSetting::longitude_SW() const
{
    return m_SouthWest->longitude() * TenthsToTenThousandths;
}

// The numbers are not padded: 87 is shown as "87" and then refused for its length. Each field that
// changes triggers its own handleChange(), so for a moment the preview pairs the new channel A
// with the old B.
void qwRegionSetting::setChannel(unsigned int channelA, unsigned int channelB)
{
    m_ChannelA->setText(QString::number(channelA));
    m_ChannelB->setText(QString::number(channelB));
}

QString qwRegionSetting::genACA() const
{
    // The order of the list is the order in the sentence. join() keeps empty entries, so the first
    // one puts two commas after "$AIACA" and the last three hold their places at the end. Nothing
    // is checked here: a region that refusal() rejects is still shown in the preview.
    const QStringList fields{QString(),
                             m_NorthEast->positionString(),
                             m_SouthWest->positionString(),
                             m_Zone->text(),
                             m_ChannelA->text(),
                             QStringLiteral("0"),
                             m_ChannelB->text(),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QString(),
                             QString(),
                             QString()};
    const QString body = QStringLiteral("$AIACA,") + fields.join(QLatin1Char(','));
    return QString::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true)).simplified();
}

void qwRegionSetting::handleChange()
{
    m_Preview->setText(genACA());
    const QString why = refusal();
    m_Send->setEnabled(why.isEmpty());
    m_Send->setToolTip(why);
    // In sight, not only as a tool tip: a disabled button alone does not say why.
    m_Notice->setText(why);
    m_Notice->setVisible(!why.isEmpty());
}

// Serves an empty channel as well as a zone that is empty or outside 1 to 8.
QString qwRegionSetting::refusalText(const QString& field)
{
    return xqLanguist::tr("%1 cannot be sent as it stands: a device takes a region only with both channels and a "
                          "transition zone of 1 to 8 nautical miles, and drops any other without a word.")
        .arg(field);
}

QString qwRegionSetting::fieldRefusalText(const QString& namedRefusal)
{
    return xqLanguist::tr("%1. Send sends nothing until it is corrected.").arg(namedRefusal);
}

QString qwRegionSetting::channelRefusalText(const QString& field, const QString& shown)
{
    // For "87" the text ends in "a device reads 87 as 0087". The three-argument arg() replaces in
    // one pass, so a percent sign in the shown text is not taken for a placeholder.
    return xqLanguist::tr("%1 %2 is not a channel number: a region's channel has four digits (AIS 1 is 2087); "
                          "a device reads %2 as %3.")
        .arg(field, shown, shown.rightJustified(4, QLatin1Char('0')));
}

QString qwRegionSetting::unknownChannelText(const QString& field, const QString& shown)
{
    return xqLanguist::tr("%1 %2 is not a channel a device can take: channels are 1001-1028, 1060-1088, "
                          "2001-2028 and 2060-2088 (AIS 1 is 2087, AIS 2 is 2088).")
        .arg(field, shown);
}

QString qwRegionSetting::cornerRefusalText(const QString& corner)
{
    return xqLanguist::tr("%1 is not a position: a region is sent only with both corners set, at most 90 degrees "
                          "of latitude and 180 degrees of longitude.")
        .arg(corner);
}

QString qwRegionSetting::notNorthText(const QString& northEast, const QString& southWest)
{
    return xqLanguist::tr("North East %1 is not north of South West %2: a region is the rectangle from its "
                          "south-west corner north and east to its north-east corner.")
        .arg(northEast, southWest);
}

QString qwRegionSetting::notEastText(const QString& northEast, const QString& southWest)
{
    return xqLanguist::tr("North East %1 is not east of South West %2: a region is the rectangle from its "
                          "south-west corner east to its north-east corner, less than half the globe wide "
                          "(it may cross 180 degrees).")
        .arg(northEast, southWest);
}

// Returns the first reason found, so the order matters: the corners must be positions before they
// are compared, and a channel must be filled and four digits long before it is looked up.
QString qwRegionSetting::refusal() const
{
    if (!isPosition(m_NorthEast))
        return cornerRefusalText(QStringLiteral("North East"));
    if (!isPosition(m_SouthWest))
        return cornerRefusalText(QStringLiteral("South West"));
    // Equal latitudes are refused too, since the rectangle would have no height.
    if (m_NorthEast->latitude() <= m_SouthWest->latitude())
        return notNorthText(cornerText(m_NorthEast), cornerText(m_SouthWest));
    // A north-east corner slightly to the west shows up as a very wide span: 10°E against 12°E
    // gives 214800, over the limit of 108000. Equal meridians give 0.
    if (const int span = eastwardSpan(m_NorthEast, m_SouthWest); span == 0 || span >= LongitudeEnd)
        return notEastText(cornerText(m_NorthEast), cornerText(m_SouthWest));
    // What a field kept but does not take (a letter, a fifth digit) is named
    // before anything is read from it.
    for (const xqLineEdit* field : {m_ChannelA, m_ChannelB, m_Zone})
        if (const QString why = field->namedRefusal(); !why.isEmpty())
            return fieldRefusalText(why);
    // Tested ahead of the length, otherwise an empty field would be reported as a channel read as
    // 0000.
    if (m_ChannelA->text().isEmpty())
        return refusalText(QStringLiteral("Channel A"));
    if (m_ChannelB->text().isEmpty())
        return refusalText(QStringLiteral("Channel B"));
    // The sentence's channel field is four digits: "87" would reach the
    // device as channel 0087, not as what the field shows.
    if (m_ChannelA->text().size() != ChannelDigits)
        return channelRefusalText(QStringLiteral("Channel A"), m_ChannelA->text());
    if (m_ChannelB->text().size() != ChannelDigits)
        return channelRefusalText(QStringLiteral("Channel B"), m_ChannelB->text());
    if (!isChannel(m_ChannelA->text()))
        return unknownChannelText(QStringLiteral("Channel A"), m_ChannelA->text());
    if (!isChannel(m_ChannelB->text()))
        return unknownChannelText(QStringLiteral("Channel B"), m_ChannelB->text());
    // toInt() gives 0 for text that is no number, which the lower limit catches.
    const int zone = m_Zone->text().toInt();
    if (m_Zone->text().isEmpty() || zone < 1 || zone > 8)
        return refusalText(QStringLiteral("Transition Zone size"));
    return QString();
}

void qwRegionSetting::send()
{
    // The disabled button stops only clicks; send() is public, so a direct call is checked here
    // and answered with a message.
    if (const QString why = refusal(); !why.isEmpty()) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    sendCommand(m_Preview->text(), xSendData_NMEA0183);
}
