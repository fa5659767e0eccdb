#pragma once
// The "Ship Data" tab of the engineering panel: four builders stacked on one
// page, each composing its sentence with checksum on every input change and
// sending its preview: the MMSI/IMO command (qwCmd_PMID), the ship static
// data (qwCmd_SSD), the security password with the property command
// (qwCmd_EPV) and the output selection with its query (qwCmd_SPO).
//
// Nothing is composed before the first change. A text field holding a
// character that would break the sentence's framing shows its error state and
// its builder composes and sends nothing. The device password (from the
// configuration) is typed in password echo mode, shown masked in the SPW
// preview and never logged or sent by this page; copying the SPW preview
// gives the real sentence. GUI thread only.

#include "tools/consoles/xCmd_ShipData.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqWidget.h"

class QVBoxLayout;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqPushButton;
class xqSpinBox;

// The read-only SPW preview: shows the masked sentence; a copy takes the real
// one, which is what the preview is there for.
class qwSecretPreview : public xqLineEdit
{
public:
    explicit qwSecretPreview(QWidget* parent = nullptr);
    void setSentence(const QString& shown, const QString& real);
    void copyReal() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_Real;
};

class qwCmd_PMID : public xqWidget
{
public:
    explicit qwCmd_PMID(QWidget* parent = nullptr);
    void handelChange();

    xqCheckBox* mmsiBox() const { return m_MmsiOn; }
    xqSpinBox* mmsiNumber() const { return m_Mmsi; }
    xqCheckBox* imoBox() const { return m_ImoOn; }
    xqSpinBox* imoNumber() const { return m_Imo; }
    xqCheckBox* formBox() const { return m_Pzrn; }
    xqLineEdit* preview() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }

private:
    xqCheckBox* m_MmsiOn = nullptr;
    xqSpinBox* m_Mmsi = nullptr;
    xqCheckBox* m_ImoOn = nullptr;
    xqSpinBox* m_Imo = nullptr;
    xqCheckBox* m_Pzrn = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
};

class qwCmd_SSD : public xqWidget
{
public:
    explicit qwCmd_SSD(QWidget* parent = nullptr);
    void handelChange();

    xqLineEdit* callSignField() const { return m_CallSign; }
    xqLineEdit* shipNameField() const { return m_ShipName; }
    xqComboBox* sourceList() const { return m_Source; }
    xqSpinBox* dimension(int k) const { return m_Dims[size_t(k)]; } // A, B, C, D
    xqCheckBox* dteBox() const { return m_Dte; }
    xqLineEdit* preview() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }
    // Why Send sends nothing; hidden while it sends.
    xqLabel* noticeLabel() const { return m_Notice; }

private:
    xqLineEdit* m_CallSign = nullptr;
    xqLineEdit* m_ShipName = nullptr;
    xqComboBox* m_Source = nullptr;
    std::array<xqSpinBox*, 4> m_Dims{};
    xqCheckBox* m_Dte = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xqLabel* m_Notice = nullptr;
};

class qwCmd_EPV : public xqWidget
{
public:
    explicit qwCmd_EPV(QWidget* parent = nullptr);
    void handelChange();

    xqLineEdit* protectedSentenceField() const { return m_Protected; }
    xqLineEdit* uniqueIdField() const { return m_UniqueId; }
    xqComboBox* levelList() const { return m_Level; }
    xqLineEdit* passwordField() const { return m_Password; }
    xqComboBox* propertyList() const { return m_Property; }
    xqLineEdit* valueField() const { return m_Value; }
    qwSecretPreview* spwPreview() const { return m_Spw; }
    xqLineEdit* epvPreview() const { return m_Epv; }
    xqPushButton* sendButton() const { return m_Send; }

private:
    xqLineEdit* m_Protected = nullptr;
    xqLineEdit* m_UniqueId = nullptr;
    xqComboBox* m_Level = nullptr;
    xqLineEdit* m_Password = nullptr;
    xqComboBox* m_Property = nullptr;
    xqLineEdit* m_Value = nullptr;
    qwSecretPreview* m_Spw = nullptr;
    xqLineEdit* m_Epv = nullptr;
    xqPushButton* m_Send = nullptr;
};

// The output selection: once the device's SPO reply came (Query), the MMSI
// and the two VSI boxes show what the device reported, and Send keeps every
// output the user cannot change here as the device reported it. Until then
// Send is refused, the reason its tool tip.
class qwCmd_SPO : public xqWidget
{
public:
    explicit qwCmd_SPO(QWidget* parent = nullptr);
    void handelChange();
    // The device's SPO reply reached the store: show what it holds.
    void showReported();

    xqLineEdit* mmsiField() const { return m_Mmsi; }
    xqCheckBox* vdmBox() const { return m_Vdm; }
    xqCheckBox* vdoBox() const { return m_Vdo; }
    xqLineEdit* preview() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }
    xqPushButton* queryButton() const { return m_Query; }

private:
    static const xqMsgTable<qwCmd_SPO>& msgTable();
    void send();

    xqLineEdit* m_Mmsi = nullptr;
    xqCheckBox* m_Vdm = nullptr;
    xqCheckBox* m_Vdo = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xqPushButton* m_Query = nullptr;
};

class qwCmd_ShipData : public xqWidget
{
public:
    explicit qwCmd_ShipData(QWidget* parent = nullptr);

    void addSubCmd(xqWidget* builder);

    qwCmd_PMID* pmid() const { return m_PMID; }
    qwCmd_SSD* ssd() const { return m_SSD; }
    qwCmd_EPV* epv() const { return m_EPV; }
    qwCmd_SPO* spo() const { return m_SPO; }

private:
    void setupDisp();

    QVBoxLayout* m_Layout = nullptr;
    qwCmd_PMID* m_PMID = nullptr;
    qwCmd_SSD* m_SSD = nullptr;
    qwCmd_EPV* m_EPV = nullptr;
    qwCmd_SPO* m_SPO = nullptr;
};
