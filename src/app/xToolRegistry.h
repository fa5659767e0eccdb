#pragma once
// The tool table of the engineering panel (qwCommand): every tool page in tab
// order, with its tab title (never translated), icon and creator.
//
// The row order is fixed; a row without a creator yet makes no tab, so the
// tab index of a tool is its position among the rows that have one. Adding a
// tool is one creator in its row of xToolRegistry.cpp (and the include of its
// header): replace the row's null creator by &xToolRegistry::make<qwMyTool>.
//
// Tests put stub pages under real rows with an Override, which lasts as long
// as it lives.
//
// GUI thread only.

#include <array>
#include <functional>
#include <vector>

class QWidget;
class xqWidget;

class xToolRegistry
{
public:
    xToolRegistry() = delete;

    enum xTool : int {
        Tool_ShipList = 1,
        Tool_Commands = 2,
        Tool_PZRN = 3,
        Tool_TestCmd = 4,
        Tool_Encapsulate = 5,
        Tool_ShipData = 6,
        Tool_PlayLog = 7,
        Tool_TxRxRecord = 8,
        Tool_GnssSimulator = 9,
        Tool_ProductSetting = 10,
        Tool_VdlTest = 11,
        Tool_AisMsgTest = 12,
        Tool_AppAgent = 13,
        Tool_KVQ108 = 14,
    };
    static constexpr int ToolCount = 14;

    using Creator = xqWidget* (*)(QWidget* parent);

    struct Row
    {
        int number;            // 1-based row number
        const char* title;     // the tab title, as it stands
        const char* icon;      // resource path
        const char* className; // the page class, for the debug log
        Creator creator;       // null while the tool is not built
    };

    // Every row, in tab order.
    static const std::vector<Row>& rows();

    // What builds the tool of a row now: an override, else the row's creator;
    // empty when neither exists (and for numbers outside 1 to 14).
    using Make = std::function<xqWidget*(QWidget* parent)>;
    static Make creator(int number);

    template <class Tool>
    static xqWidget* make(QWidget* parent)
    {
        return new Tool(parent);
    }

    class Override
    {
    public:
        Override(int number, Make make);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        int m_Number;
        Make m_Previous;
    };

private:
    static std::array<Make, ToolCount + 1>& overrides();
};
