#pragma once
// The connector pin-assignment pages of the Auxiliary container, one per
// model: qwAuxiliary_T573 (18-pin data connector), qwAuxiliary_K765 and
// qwAuxiliary_R310 (12-wire power/data cable). Each shows the connector
// drawings and a table of pins or wires (No, " Cable color " painted as the
// wire, pin definition, description). Fixed content: nothing is sent, read
// or tracked. The table can be sorted; until then rows keep the order of
// their keys (the K765's keys are running row numbers, so its "No" column is
// not ascending).
//
// The K765 and R310 pages follow language and style messages only while
// their model is connected; the T573 page always does.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QPixmap>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class QStandardItemModel;
class qCablePinDef;
class xqTabWidget;
class xqTableView;

class qwAuxiliaryPinPage : public xqWidget
{
    Q_OBJECT
public:
    // One row of a model's table.
    struct Pin
    {
        int key;
        int no;
        const char* cableColor;
        const char* pinDef;
        const char* description;
        std::vector<QRgb> colors; // one, or three for a striped wire
        QColor textColor;         // invalid where none
    };

    ~qwAuxiliaryPinPage() override;

    xqTabWidget* tabWidget() const { return m_TabWidget; }
    xqTableView* table() const { return m_Table; }
    QStandardItemModel* model() const { return m_Model; }
    // The drawings shown, top (panel) first.
    const QList<QPixmap>& pictures() const { return m_Pictures; }

    void updateText();
    void updateStyleSheet();
    void updatePreviousData();

public slots:
    void handleMsg(int msg, const QVariant& var);

protected:
    // productType: the type under which the page follows messages; 0: any.
    qwAuxiliaryPinPage(QWidget* parent, const QString& name, int productType, const std::vector<Pin>& pins, const QPixmap& panel,
                       const QList<QPixmap>& faces, bool centreFaces);
    void changeEvent(QEvent* event) override;

private:
    static const xqMsgTable<qwAuxiliaryPinPage>& msgTable();
    // Whether the page follows the bus now: it shows no product, or the
    // connected one.
    bool follows() const;
    void init(const std::vector<Pin>& pins);
    void setupDisp(const QPixmap& panel, const QList<QPixmap>& faces, bool centreFaces);
    void addCableDef(qCablePinDef* record);

    int m_ProductType;
    bool m_FitOnStyle = false;
    xqTabWidget* m_TabWidget = nullptr;
    xqWidget* m_TabPage = nullptr;
    xqTableView* m_Table = nullptr;
    QStandardItemModel* m_Model = nullptr;
    std::map<int, std::unique_ptr<qCablePinDef>> m_Pins;
    QList<QPixmap> m_Pictures;
};

class qwAuxiliary_T573 : public qwAuxiliaryPinPage
{
    Q_OBJECT
public:
    explicit qwAuxiliary_T573(QWidget* parent = nullptr);
    static const std::vector<Pin>& pins();
};

class qwAuxiliary_K765 : public qwAuxiliaryPinPage
{
    Q_OBJECT
public:
    explicit qwAuxiliary_K765(QWidget* parent = nullptr);
    static const std::vector<Pin>& pins();
};

class qwAuxiliary_R310 : public qwAuxiliaryPinPage
{
    Q_OBJECT
public:
    explicit qwAuxiliary_R310(QWidget* parent = nullptr);
    static const std::vector<Pin>& pins();
};
