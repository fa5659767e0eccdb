#pragma once
// The styled tool button: icon-only, flat and tab-like buttons ("xToolBtnType"
// 4, 3, 8 to 10; the base rules follow Qt's own toolButtonStyle), with the
// icon recoloured on theme changes unless the button keeps its own colours,
// a blue-to-red colour pulse that draws attention, and the hover signal,
// tool tip and cursor.
//
// Every tool button sits in one registry while it lives; the main window
// calls updateAllIconTheme() after each theme change. A tool button takes no
// part in change tracking.
//
// GUI thread only.

#include "widgets/base/xqButtonSupport.h"
#include "widgets/base/xqOverrideCursor.h"

#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

class QGraphicsColorizeEffect;
class QPropertyAnimation;

class xqToolButton : public QToolButton
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xToolBtnType"

    explicit xqToolButton(QWidget* parent = nullptr);
    ~xqToolButton() override;

    void init(QWidget* w);
    // The parent the button was made with.
    QWidget* theParent() const { return m_Parent; }

    // Sets "xToolBtnType", re-polishes, keeps the value. A new button keeps
    // 0 without carrying the property.
    void setTheProperty(const QVariant& value);
    void setTextHide(bool hide);

    void setTheColorId(int role) { m_ColorId = role; }
    void setIconFixColor(bool fixed) { m_IconFixColor = fixed; }
    bool isIconFixColor() const { return m_IconFixColor; }
    // The icon in its colour role's theme colour, unless its colours are fixed.
    void updateIconTheme();
    // Recolours every live tool button; one with fixed colours is left alone
    // and logged ("fix color").
    static void updateAllIconTheme();

    // A white drop shadow in place of the colour pulse, which ends for good.
    void setupGraphicsEffect();
    // 0: own colours; 1: the pulse (a running pulse is left running); other
    // values, or a button whose pulse has ended: nothing.
    void setTheEffect(int effect);
    void setupStyleSheet(QWidget*) {}

    static QString genStyleSheet();
    static QString genStyleSheet_IconOnly();
    static QString genStyleSheet_Flat();
    static QString genStyleSheet_TabBar();

signals:
    void hovered(bool isHovered);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static QList<xqToolButton*> m_ToolBtnList;

    QPointer<QWidget> m_Parent;
    QVariant m_Property;
    int m_ColorId = 8; // xSC_COLOR
    bool m_IconFixColor = false;
    QPointer<QGraphicsColorizeEffect> m_ColorizeEffect; // gone once replaced by the shadow
    QPropertyAnimation* m_ColorAnimation = nullptr;
    xqButtonSupport::HiddenText m_HiddenText;
    xqOverrideCursor m_Cursor{this};
};
