#pragma once
// One connector pin of a device cable: its number, definition, description,
// wire colour name and the colours of the wire's swatch (the first is the
// wire's colour, a second one its stripe; further ones are not drawn).
//
// The pin pages own the records (made with new, kept in their own maps) and
// put a pointer into role 257 (Qt::UserRole + 1) of a table cell, where
// xqStyledItemDelegate paints it; models and delegates never delete one.
// The name text's colour reaches the delegate as the cell's
// Qt::ForegroundRole, not through m_TextColor.

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

class qCablePinDef
{
public:
    static constexpr int Role = 257; // Qt::UserRole + 1

    qCablePinDef();
    // Empties every field but m_TextColor.
    void init();

    int m_PinNo = 0;
    QString m_PinDef;
    QString m_Description;
    QString m_CableColor;
    QList<QColor> m_Colors;
    QColor m_TextColor;
};

Q_DECLARE_METATYPE(qCablePinDef *)
