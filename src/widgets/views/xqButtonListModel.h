#pragma once
// A list of buttons (an icon, a text and a second icon) shown as three
// columns: icon, text, extra icon, all in Qt::DisplayRole.
//
// Lives on the thread that owns it.

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

struct xqButton
{
    xqButton() = default;
    xqButton(const QString& text, const QIcon& icon) : m_Icon(icon), m_Text(text) {}

    QIcon m_Icon;
    QIcon m_ExtraIcon;
    QString m_Text;
};

class xqButtonListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit xqButtonListModel(QObject* parent = nullptr);

    // Appends an entry as the last row.
    void appendButton(const xqButton& button);
    QList<xqButton> buttons() const { return m_Buttons; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<xqButton> m_Buttons;
};
