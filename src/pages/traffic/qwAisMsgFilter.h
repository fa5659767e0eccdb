#pragma once
// The panel of the AIS message filter: an MMSI allow and deny list and a
// message-id allow and deny list, one number per line, in a foldable group.
// Each edit is handed to the rule (xAisMsgFilter) at once, so it applies to
// the next message; folding the panel does not switch the filter off.
//
// GUI thread only.

#include "pages/traffic/xAisMsgFilter.h"
#include "widgets/base/xqWidget.h"

#include <array>

class xqGroupBox;
class xqPlainTextEdit;

class qwAisMsgFilter : public xqWidget
{
    Q_OBJECT
public:
    using xFilter = xAisMsgFilter::xFilter;

    explicit qwAisMsgFilter(QWidget* parent = nullptr);

    // MMSI and message id: true when such a message passes.
    bool isAllow(int mmsi, int msgId) const { return m_Filter.isAllow(uint32_t(mmsi), uint32_t(msgId)); }
    // The packet's header decides; a packet without channel never passes.
    bool isAllow(const xData_AisMsgPacket& packet) const { return m_Filter.isAllow(packet); }
    static bool isInTheList(unsigned int value, const QString& text) { return xAisMsgFilter::isInTheList(value, text); }
    // Unfolded (true) or folded; the rule applies in both states.
    void setChecked(bool unfolded);

    void updateText();

    xqGroupBox* filterGroup() const { return m_FilterGroup; }
    xqPlainTextEdit* mmsiList(xFilter which) const { return m_MmsiList[size_t(which)]; }
    xqPlainTextEdit* msgIdList(xFilter which) const { return m_MsgIdList[size_t(which)]; }

private:
    static int m_ObjectId;
    void initObject();
    void setupDisp();

    xAisMsgFilter m_Filter;
    xqGroupBox* m_FilterGroup = nullptr;
    std::array<xqPlainTextEdit*, xAisMsgFilter::xFilter_Count> m_MmsiList{};
    std::array<xqPlainTextEdit*, xAisMsgFilter::xFilter_Count> m_MsgIdList{};
};
