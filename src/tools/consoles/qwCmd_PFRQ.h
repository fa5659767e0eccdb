#pragma once
// The "Frequency" builder: the FRQ sentence with each channel's frequency and
// its Tx/Rx-and-bandwidth code, preset buttons that set both frequencies, and
// the Freq + IF sums shown for the operator.

#include "tools/consoles/xCmd_PFRQ.h"

#include "widgets/base/xqWidget.h"

#include <array>

class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

class qwCmd_PFRQ : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int ChannelCount = 2;
    static constexpr int PresetCount = int(xCmd_PFRQ::PresetPairs.size());

    explicit qwCmd_PFRQ(QWidget* parent = nullptr);

    void setFrequency(unsigned int a, unsigned int b);
    void setWidgetShow(bool show);
    // Whether a tracked input (frequency, bandwidth and mode of each channel)
    // differs from its stored value; storing them as unchanged, which also
    // clears the Send highlight (Send does it).
    bool isChanged() const { return m_Model.isChanged(); }
    void updatePreviousData();

    xqGroupBox* groupBox() const { return m_Group; }
    xqSpinBox* frequencyBox(int channel) const { return m_Frequency.at(size_t(channel)); }
    xqComboBox* bandwidthList(int channel) const { return m_Bandwidth.at(size_t(channel)); }
    xqComboBox* modeList(int channel) const { return m_Mode.at(size_t(channel)); }
    xqLineEdit* ifField(int channel) const { return m_If.at(size_t(channel)); }
    xqLabel* freqPlusIfLabel(int channel) const { return m_Sum.at(size_t(channel)); }
    xqPushButton* presetButton(int i) const { return m_PresetButtons.at(size_t(i)); }
    xqSpinBox* presetBox(int column, int channel) const { return m_PresetBoxes.at(size_t(column)).at(size_t(channel)); }
    xqPushButton* setFreqButton(int column) const { return m_SetFreq.at(size_t(column)); }
    xqCheckBox* pzrnBox() const { return m_Pzrn; }
    xqLineEdit* previewLine() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }

public slots:
    void handelChange();

private:
    void init();
    void setupDisp();
    void setupDisp_PreSetting(QWidget* group);
    void setupConnection();
    void handleSend();
    xCmd_PFRQ::Input input() const;
    // The preview and Send, and Send held while a box keeps a text it does
    // not take (the preview holds its last value, not the one shown).
    void showPreview();

    xqGroupBox* m_Group = nullptr;
    xqGroupBox* m_PresetGroup = nullptr;
    std::array<xqSpinBox*, ChannelCount> m_Frequency{};
    std::array<xqComboBox*, ChannelCount> m_Bandwidth{};
    std::array<xqComboBox*, ChannelCount> m_Mode{};
    std::array<xqLineEdit*, ChannelCount> m_If{};
    std::array<xqLabel*, ChannelCount> m_Sum{};
    std::array<xqPushButton*, xCmd_PFRQ::PresetButtons.size()> m_PresetButtons{};
    std::array<std::array<xqSpinBox*, ChannelCount>, xCmd_PFRQ::PresetPairs.size()> m_PresetBoxes{};
    std::array<xqPushButton*, xCmd_PFRQ::PresetPairs.size()> m_SetFreq{};
    xqCheckBox* m_Pzrn = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xCmd_PFRQ::Model m_Model;
};
