#pragma once
// The styled group box: a titled frame; foldable (unchecking the title's check
// box hides the content); clickable (pointing hand, single_MouseRelease); and
// the page tiles of "xGroupBoxType" (1 and 4 highlight as 2 and 5 while the
// pointer is over them; 6 and 7 mark the selected and the other mode box).
//
// Folding moves the box's content, once, into a holder widget that the box's
// new layout carries; from then on a toggle shows or hides the holder. A box
// whose content is not in a layout keeps it where it is, shown.
//
// Registered in the page it is made on, it never counts as changed.
//
// GUI thread only.

#include "widgets/base/xqOverrideCursor.h"

#include <QGroupBox>
#include <QString>
#include <QVariant>

class xqGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xGroupBoxType"

    explicit xqGroupBox(QWidget* parent = nullptr);

    void init(QWidget* unused);
    void setupConnection();
    // True also makes the box checkable (and so checked).
    void setFoldable(bool foldable);
    bool isFoldable() const { return m_Foldable; }
    void setClickable(bool clickable);
    bool isClickable() const { return m_Clickable; }
    void setTheProperty(const QVariant& value);
    QVariant theProperty() const { return m_Property; }
    // Moves the box's content into the holder, once (see above).
    void checkLayout();
    // The holder of the folded content.
    QWidget* contentWidget() const { return m_ContentWidget; }
    bool isChanged() const { return false; }
    void updatePreviousData() {}

    // At least as wide as the title with its styled box, mirrored on the
    // right: a longer title (another language) widens the frame instead of
    // being cut.
    QSize minimumSizeHint() const override;
    // A title the box keeps room for, as wide as the widest it will show: a
    // count in the title that gains a digit then lays out nothing anew.
    void setTitleReserve(const QString& widest);

    static QString genStyleSheet();
    static QString genStyleSheet_HomePage();
    static QString genStyleSheet_DiagnosisPage();
    static QString genStyleSheet_WiFi_Selected();
    static QString genStyleSheet_WiFi_Unselected();
    static QString genStyleSheet_GNSSPage();

signals:
    void stateChangeds(int state); // always 0
    void signal_hover(bool isHovered);
    void single_MouseRelease();

public slots:
    void handle_OnToggle();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static int m_Count;
    int m_Number = 0;
    bool m_Foldable = false;
    bool m_Clickable = false;
    QWidget* m_ContentWidget = nullptr; // a hidden child until it holds the content
    QVariant m_Property;
    QString m_TitleReserve;
    xqOverrideCursor m_Cursor{this};
};
