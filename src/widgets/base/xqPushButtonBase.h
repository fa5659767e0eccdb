#pragma once
// What the styled push button (xqPushButton) and the self-painted one
// (xqPaintButton) share: the style value "xBtnType" and its highlight, the
// theme colouring of the icon, the toggle-switch glyph, text hiding and
// retranslation, a user value, and the hover signal, tool tip and cursor.
//
// Each of the two keeps its own registry and counter; this class holds none.
// A click leaves the highlight: the connection is made here, in the
// constructor, so it runs before any handler the page connects later.
//
// GUI thread only.

#include "widgets/base/xqButtonSupport.h"
#include "widgets/base/xqOverrideCursor.h"

#include <QPushButton>
#include <QString>
#include <QVariant>

class xqPushButtonBase : public QPushButton
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xBtnType"
    enum : int {
        HighlightValue = 1, // the highlight variant
        NoCursorValue = 11, // a group-header button: no hover cursor
        SwitchValue = 14,   // a checkable button showing the switch glyph
    };

    // Sets "xBtnType", re-polishes, keeps the value.
    void setTheProperty(const QVariant& value);
    QVariant theProperty() const { return m_Property; }
    // On: shows the highlight variant; off: the kept value again. The kept
    // value itself never changes.
    void setHighlight(bool on);

    // The application style's standard icon (a QStyle::StandardPixmap); an
    // id the style has no icon for leaves the button unchanged.
    void setTheIcon(int standardPixmap, const QSize& size);
    void setTheIcon(const QIcon& icon, const QSize& size);
    int getTheIconId() const { return m_IconId; }
    // The theme colour role the icon is drawn in from the next re-colouring.
    void setTheColorId(int role) { m_ColorId = role; }

    void animateHover(bool isHovered) { emit hovered(isHovered); }
    void setTextHide(bool hide);
    // The first call keeps the text shown (or hidden) as the source text;
    // every call sets its translation in the context "xqLanguist".
    void updateText();
    void setTheUserData(const QVariant& data) { m_UserData = data; }
    QVariant getTheUserData() const { return m_UserData; }

signals:
    void hovered(bool isHovered);

public slots:
    // A checkable button with value 14 shows the switch glyph of its state.
    void handle_Toggled();

protected:
    explicit xqPushButtonBase(QWidget* parent);

    // The part of init both buttons share: metrics, instance number from
    // `counter` (debug name `className`), no painted icon, colour role 13,
    // mouse tracking, no hidden or source text.
    void prepare(const char* className, int& counter);
    // The icon in its colour role's theme colour: painted icon m_IconId when
    // it is one, else the current icon; a null one is left alone.
    void rethemeIcon();
    // The pointer is over the button (as its enter and leave events told).
    bool isHovered() const { return m_Hovered; }

    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Its least height, raised to what its text and icon take in its
    // style and font: an explicit least height is all a layout looks at, and
    // 24 pixels cut a 12-point title or a 24-pixel icon.
    bool event(QEvent* event) override;

    int m_Number = 0;
    int m_IconId = -1;
    int m_ColorId = 13; // xSC_BTN_COLOR
    QVariant m_Property;
    QVariant m_UserData;
    xqButtonSupport::HiddenText m_HiddenText;
    QString m_SourceText;

private:
    xqOverrideCursor m_Cursor{this};
    bool m_Hovered = false;
};
