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
// Send sends nothing (disabled, the reason its tool tip) while a corner is
// not a position (the editors start at "not available", 91 and 181 degrees,
// and reach a little beyond the ends), a channel is empty or not one with a
// frequency (xData_AtoN::Frequnecy_FromChannel), or the transition
// zone is not 1 to 8 nautical miles, which a device drops without a word.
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
    // The refusal for a channel of fewer than four digits (named by its label).
    static QString channelRefusalText(const QString& field, const QString& shown);
    // The refusal for four digits that name no channel (named by its label).
    static QString unknownChannelText(const QString& field, const QString& shown);
    // The refusal for a corner that is not a position (named by its label).
    static QString cornerRefusalText(const QString& corner);

    qwGnssPosition* northEast() const { return m_NorthEast; }
    qwGnssPosition* southWest() const { return m_SouthWest; }
    xqLineEdit* channelA() const { return m_ChannelA; }
    xqLineEdit* channelB() const { return m_ChannelB; }
    xqLineEdit* zone() const { return m_Zone; }
    xqLineEdit* preview() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }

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
};
