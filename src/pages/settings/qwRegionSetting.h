#pragma once
// One AIS regional channel assignment: the region's north-east and
// south-west corners, channels A and B and the transition-zone size, shown
// as the "$AIACA" sentence in a read-only preview rebuilt on every edit and
// sent as it stands on "Send". Its user (the GNSS simulator) sets corners
// and channels and reads the corners back.
//
// Positions in and out are 1/10000 minute (north and east positive); the
// corner editors keep one minute-fraction digit, so corners read back are
// multiples of 1000. The fields' texts go into the sentence as they stand;
// Send sends nothing (disabled, the reason its tool tip and in the notice
// line under it) while a corner is not a position (the editors start at
// "not available", 91 and 181 degrees, and reach a little beyond the ends),
// the corners make no rectangle (north-east not north of south-west, or not
// east of it by less than half the globe, across 180 degrees or not), a
// field holds what its form does not take (kept as typed, marked), a
// channel is empty or not one with a frequency
// (xData_AtoN::Frequnecy_FromChannel), or the transition zone is not 1 to 8
// nautical miles, which a device drops without a word.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QString>

class qwGnssPosition;
class xqLabel;
class xqLineEdit;
class xqPushButton;

class qwRegionSetting : public xqWidget
{
    Q_OBJECT
public:
    explicit qwRegionSetting(QWidget* parent = nullptr);

    void setPosition_NorthEast(int latitude, int longitude);
    void setPosition_SouthWest(int latitude, int longitude);
    int latitude_NE() const;
    int longitude_NE() const;
    int latitude_SW() const;
    int longitude_SW() const;
    void setChannel(unsigned int channelA, unsigned int channelB);

    static constexpr int ChannelDigits = 4;

    QString genACA() const;
    void handleChange();
    // The preview to the device, or the refusal as a message when it cannot go.
    void send();
    // Why Send sends nothing now, empty when it sends.
    QString refusal() const;
    // The refusal for a field (named by its label).
    static QString refusalText(const QString& field);
    // The refusal for a field holding what it does not take
    // (xqLineEdit::namedRefusal: its label and the reason).
    static QString fieldRefusalText(const QString& namedRefusal);
    // The refusal for a channel of fewer than four digits (named by its label).
    static QString channelRefusalText(const QString& field, const QString& shown);
    // The refusal for four digits that name no channel (named by its label).
    static QString unknownChannelText(const QString& field, const QString& shown);
    // The refusal for a corner that is not a position (named by its label).
    static QString cornerRefusalText(const QString& corner);
    // The refusals for corners that make no region (the corners as shown,
    // degrees, minutes and hemisphere: 55 00.0'N 010 00.0'E with a degree sign).
    static QString notNorthText(const QString& northEast, const QString& southWest);
    static QString notEastText(const QString& northEast, const QString& southWest);

    qwGnssPosition* northEast() const { return m_NorthEast; }
    qwGnssPosition* southWest() const { return m_SouthWest; }
    xqLineEdit* channelA() const { return m_ChannelA; }
    xqLineEdit* channelB() const { return m_ChannelB; }
    xqLineEdit* zone() const { return m_Zone; }
    xqLineEdit* preview() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }
    // The reason Send is refused, in sight under it while there is one.
    xqLabel* notice() const { return m_Notice; }

private:
    void init();
    void setupDisp();
    void setupConnection();

    qwGnssPosition* m_NorthEast = nullptr;
    qwGnssPosition* m_SouthWest = nullptr;
    xqLineEdit* m_ChannelA = nullptr;
    xqLineEdit* m_ChannelB = nullptr;
    xqLineEdit* m_Zone = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xqLabel* m_Notice = nullptr;
};
