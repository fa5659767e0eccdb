#pragma once
// A caption and an on/off switch side by side, with two user values that
// stand for on and off (a device's codes), tracked by the page it is made on.
// The program's own settings (setChecked, setCurrentStatusByUserData) are
// taken as unchanged at once; a user's toggle is a change until stored.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QVariant>

class xqLabel;
class xqSwitchButton;

class qwLabelSwitchButton : public xqWidget
{
    Q_OBJECT
    // The state as the user set it: what a page keeps of an edit across a
    // refresh of its values (a change until stored).
    Q_PROPERTY(bool checked READ isChecked WRITE setEdited USER true)
public:
    explicit qwLabelSwitchButton(QWidget* parent = nullptr);

    void init(QWidget* w);
    void setupDisp();
    // The switch's toggles passed on as statusChanged; calling it again adds
    // no second link.
    void setupConnection();

    void setText(const QString& text);
    QString text() const;
    bool isChecked() const;
    // Sets the state without a signal and takes it as unchanged.
    void setChecked(bool checked);
    // Sets the state without a signal, as a user's toggle: a change until stored.
    void setEdited(bool checked);
    bool isChanged() const;
    void updatePreviousData();
    void setUserData(const QVariant& on, const QVariant& off);
    QVariant getCurrentUserData() const;
    // On for the on value, off for the off value, nothing for any other.
    void setCurrentStatusByUserData(int value);
    // "On" and "Off" in the current language.
    void updateText();

    xqSwitchButton* switchButton() const { return m_Switch; }
    xqLabel* label() const { return m_Label; }

signals:
    void statusChanged(bool checked);

public slots:
    void handel_stateusChange(bool checked);

private:
    void setAndStore(bool checked);

    xqSwitchButton* m_Switch = nullptr;
    xqLabel* m_Label = nullptr;
    bool m_PreviousData = true;
    QVariant m_OffValue{0};
    QVariant m_OnValue{1};
};
