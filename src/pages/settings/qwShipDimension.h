#pragma once
// "Ship's Dimensions and GNSS Antenna Location": the four reference-point
// distances A, B (0-511 m) and C, D (0-63 m) of the own ship's GNSS antenna
// beside the ship schematic. Edits go into the own-ship store
// (xData_AisClassB) at once; the owning page sends the SSD sentence that
// carries them. An "SSD" report refreshes the boxes under the group's lock,
// so the refresh is never written back.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QVariant>

#include <array>

class qwDimensionPaint;
class xqGroupBox;
class xqLabel;
class xqSpinBox;

class qwShipDimension : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int MaxAB = 511;
    static constexpr int MaxCD = 63;

    explicit qwShipDimension(QWidget* parent = nullptr);

    void updateDispData();
    void reset();
    bool isChanged() const;
    void updatePreviousData();
    void updateText();
    void setTitle(const QString& text);

    // 0 A, 1 B, 2 C, 3 D.
    xqSpinBox* spinBox(int i) const { return m_Box[size_t(i)]; }
    xqGroupBox* groupBox() const { return m_Group; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_DataChange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static int m_ObjectIId;
    static const xqMsgTable<qwShipDimension>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();

    QMutex m_Lock;
    xqGroupBox* m_Group = nullptr;
    qwDimensionPaint* m_Paint = nullptr;
    std::array<xqSpinBox*, 4> m_Box{};
    // The dimensions as last shown: a box the user did not change keeps its
    // value whole (one beyond the box's range included).
    std::array<uint32_t, 4> m_Shown{};
    std::array<xqLabel*, 4> m_Letter{};
    std::array<xqLabel*, 4> m_Unit{};
};
