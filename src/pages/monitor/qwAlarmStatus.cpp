/*
 * Shows one alarm as a text label and an icon label. A received record passes updateStatus, which
 * filters by alarm number, then setCondition, which turns the condition character into an icon
 * through xAlarmTable. The icon label stays empty until setCondition is first called.
 */
#include "pages/monitor/qwAlarmStatus.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "device/xData_NmeaCommon.h"
#include "pages/monitor/xAlarmTable.h"
#include "widgets/base/xqLabel.h"

#include <QStyle>

namespace {

QStyle::StandardPixmap pixmapOf(xAlarmTable::Icon icon)
{
    switch (icon) {
    case xAlarmTable::Icon_Active: return QStyle::SP_DialogCancelButton;
    case xAlarmTable::Icon_Clear: return QStyle::SP_DialogApplyButton;
    case xAlarmTable::Icon_NotReported: break;
    }
    return QStyle::SP_TitleBarContextHelpButton;
}

} // namespace

qwAlarmStatus::qwAlarmStatus(QWidget* parent)
    : xqWidget(parent)
    , m_DescriptionLabel(new xqLabel(this))
    , m_ConditionLabel(new xqLabel(this))
{
}

void qwAlarmStatus::setDescription(const QString& description)
{
    m_Description = description;
    m_DescriptionLabel->setText(description);
}

void qwAlarmStatus::setCondition(char condition)
{
    m_Condition = condition;
    const QIcon icon = xqStyleSheet::getIcon(pixmapOf(xAlarmTable::iconOf(condition)));
    m_ConditionLabel->setPixmap(icon.pixmap(IconSize, IconSize, QIcon::Normal, QIcon::Off));
}

void qwAlarmStatus::updateStatus(const xData_NmeaFtm_ALR* record)
{
    if (!record)
        return;
    int id = 0;
    char condition = 0;
    {
        // Both fields are copied under one lock so that they belong together; the block ends the
        // lock before any widget is touched.
        xData_NmeaCommon::Lock lock;
        id = record->m_AlarmId;
        condition = record->m_Condition;
    }
    if (id == m_AlarmNumber)
        setCondition(condition);
}

void qwAlarmStatus::updateText()
{
    // Translates the stored source text, not the label's, so repeated language changes don't
    // translate a translation.
    m_DescriptionLabel->setText(xqLanguist::tr(m_Description.toUtf8().constData()));
}
