#include "qwPZRN_Element.h"

#include "device/xData_ZARN.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QDebug>

#include <limits>

qwPZRN_Element::qwPZRN_Element(const xPZRNPar& record, QWidget* parent) : xqWidget(parent), m_Own(record)
{
    init();
    setupConnection();
    updateDisp();
    setAllVisible(true);
}

void qwPZRN_Element::init()
{
    m_DataType = PzrnData_Plain;
    m_SubId = new xqLineEdit(this);
    m_SubId->setReadOnly(true);
    m_SubId->setText(QString::number(m_Own.subId()));
    m_Value = new xqLineEdit(this);
    m_Text = new xqLineEdit(this);
    // Texts go into a sentence: a reserved character shows the field's error state.
    m_Text->setInputMaskType(xqLineEdit::InputMask_SentenceText, 0);
    m_Text->setReadOnly(true);
    m_Config = new xqPushButton(this);
    m_Config->setText(QStringLiteral("Config"));
    m_Title = new xqLabel(this);
    m_Comment = new xqLabel(this);
    m_Title->hide();
    m_Comment->hide();
    for (xqLineEdit* field : {m_SubId, m_Value})
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void qwPZRN_Element::setupConnection()
{
    connect(m_Config, &QPushButton::clicked, this, &qwPZRN_Element::handelConfig);
    connect(m_Value, &QLineEdit::textChanged, this, &qwPZRN_Element::handle_TextChanged);
    connect(m_Text, &QLineEdit::textChanged, this, &qwPZRN_Element::handle_TextChanged);
    // What cannot go as shown is never sent: Config says so and waits.
    connect(m_Text, &QLineEdit::textChanged, this, &qwPZRN_Element::updateConfigState);
    connect(m_Value, &QLineEdit::textChanged, this, &qwPZRN_Element::updateConfigState);
}

bool qwPZRN_Element::valueEdited() const
{
    return m_Value->text() != m_ShownValue;
}

bool qwPZRN_Element::textEdited() const
{
    return m_Text->text() != m_ShownText;
}

bool qwPZRN_Element::valueCleared() const
{
    return valueEdited() && m_Value->text().trimmed().isEmpty();
}

void qwPZRN_Element::setValueRange(int64_t min, int64_t max)
{
    m_ValueMin = min;
    m_ValueMax = max;
    updateConfigState();
}

std::optional<int64_t> qwPZRN_Element::editedValue() const
{
    int64_t value = 0;
    if (!readValue(m_Value->text(), value))
        return std::nullopt;
    // Eight hex digits write the same 32 bits read signed or not: a field that
    // takes no negative number holds them unsigned.
    const QString typed = m_Value->text().trimmed();
    if (value < 0 && m_ValueMin >= 0 && typed.size() <= 10
        && typed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int64_t(uint32_t(int32_t(value)));
    if (value != xPZRNPar::NoValue && (value < m_ValueMin || value > m_ValueMax))
        return std::nullopt;
    return value;
}

QString qwPZRN_Element::refusal() const
{
    // The device's own text goes back as it came, whatever the field shows.
    if (textEdited() && m_Text->isError())
        return QString::fromLatin1(RefusedText);
    if (!valueEdited() || m_DataType == PzrnData_XDR || editedValue())
        return QString();
    int64_t value = 0;
    if (!readValue(m_Value->text(), value))
        return QString::fromLatin1(RefusedValue);
    return QString::fromLatin1(RefusedRange)
        .arg(m_Value->text().trimmed())
        .arg(qlonglong(m_ValueMin))
        .arg(qlonglong(m_ValueMax));
}

xPZRNPar qwPZRN_Element::configRecord() const
{
    const xPZRNPar shown = shownRecord();
    xPZRNPar out = m_Own;
    out.setSSF('C');
    bool ok = false;
    const int subId = m_SubId->text().toInt(&ok, 10);
    out.setSubId(ok ? subId : 0);
    // A field the user did not edit goes as the device reported it; one the
    // user emptied goes as 0.
    if (valueEdited() && m_DataType != PzrnData_XDR) {
        const int64_t value = editedValue().value_or(0);
        out.setValue(value == xPZRNPar::NoValue ? 0 : value);
    } else {
        out.setValue(shown.value());
        out.setReportedValue(shown.reportedValue());
    }
    if (textEdited())
        out.setText(m_Text->text().toStdString());
    else if (shown.isTextReported())
        out.setReportedText(shown.text());
    else
        out.setText(shown.text());
    return out;
}

QString qwPZRN_Element::configRefusal() const
{
    if (const QString why = refusal(); !why.isEmpty())
        return why;
    // The one look the link gives a line, taken before Config is offered.
    const xLineRefusal line =
        firstRefusedLine({QString::fromStdString(configRecord().genNmea0813Sentence())}, xSendData_NMEA0183);
    if (line.index < 0)
        return QString();
    return QStringLiteral("\"%1\" cannot be sent: %2. Config sends it once it is corrected.")
        .arg(line.line, line.reason);
}

void qwPZRN_Element::updateConfigState()
{
    m_Value->setTheError(valueEdited() && m_DataType != PzrnData_XDR && !editedValue());
    const QString why = configRefusal();
    m_Config->setEnabled(why.isEmpty());
    m_Config->setToolTip(why);
}

void qwPZRN_Element::setAllVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_SubId, m_Value, m_Text, m_Config, m_Title, m_Comment})
        w->setVisible(visible);
}

void qwPZRN_Element::show()
{
    setAllVisible(true);
}

void qwPZRN_Element::hide()
{
    setAllVisible(false);
}

void qwPZRN_Element::setPZRNDataRef(Binding binding)
{
    if (!binding.read || !binding.edit)
        return;
    m_Binding = std::move(binding);
    updateDisp();
}

void qwPZRN_Element::setPZRNDataRef(xPZRNPar* record)
{
    if (!record)
        return;
    setPZRNDataRef(Binding{[record] { return *record; },
                           [record](const std::function<void(xPZRNPar&)>& fn) { fn(*record); }});
}

xPZRNPar qwPZRN_Element::shownRecord() const
{
    return m_Binding.read ? m_Binding.read() : m_Own;
}

void qwPZRN_Element::updatePZRN(const xPZRNPar& received)
{
    if (!(m_Own == received))
        return;
    m_Own.setValue(received.value());
    m_Own.setReportedValue(received.reportedValue());
    if (received.isTextReported())
        m_Own.setReportedText(received.text());
    else
        m_Own.setText(received.text());
    updateDisp();
}

void qwPZRN_Element::updateDisp()
{
    const xPZRNPar r = shownRecord();
    m_Displaying = true;
    if (r.value() == xPZRNPar::NoValue) {
        m_Value->clear();
        m_Value->setReadOnly(true);
        m_Text->setReadOnly(false);
    } else {
        m_Value->setReadOnly(false);
        m_Value->setText(valueText(r));
        m_Text->setReadOnly(true);
    }
    // What the device holds: an escape shows as the character it stands for.
    m_Text->setText(QString::fromStdString(r.isTextReported() ? xNmea0183_ex::decodeEscapes(r.text()) : r.text()));
    m_Text->setCursorPosition(0);
    const QString title = QString::fromStdString(r.title());
    const QString comment = QString::fromStdString(r.comment());
    if (!title.isEmpty())
        m_Title->setText(title);
    m_Title->setVisible(!title.isEmpty());
    if (!comment.isEmpty())
        m_Comment->setText(comment);
    m_Comment->setVisible(!comment.isEmpty());

    if (m_DataType == PzrnData_XDR) {
        if (!m_Title->text().isEmpty()) {
            m_SubId->hide();
            m_Config->hide();
            m_Title->show();
            m_Value->show();
            m_Value->setReadOnly(true);
            // A unit is a character's code; any other number shows whole,
            // never as its low byte.
            if (r.value() != xPZRNPar::NoValue || !r.reportedValue().empty()) {
                const int64_t held = heldValue(r);
                m_Value->setText(held > ' ' && held < 0x7F ? QString(QChar::fromLatin1(char(held)))
                                                           : QString::number(qlonglong(held)));
            }
            m_Text->show();
            m_Text->setReadOnly(false);
        } else {
            setAllVisible(false);
        }
    }
    m_ShownValue = m_Value->text();
    m_ShownText = m_Text->text();
    m_ShownRecord = r;
    m_ValueWritten = false;
    m_TextWritten = false;
    m_Displaying = false;
    updateConfigState();
}

int64_t qwPZRN_Element::heldValue(const xPZRNPar& record)
{
    int64_t held = 0;
    if (!record.reportedValue().empty() && xData_ZARN::convertToInt(record.reportedValue(), held))
        return held;
    return record.value();
}

QString qwPZRN_Element::valueText(const xPZRNPar& record)
{
    if (record.value() == xPZRNPar::NoValue)
        return QString();
    const int64_t held = heldValue(record);
    // Eight hexadecimal digits read back as 32 signed bits: a number beyond
    // them is shown whole, in decimal.
    if (held < std::numeric_limits<int32_t>::min() || held > std::numeric_limits<int32_t>::max())
        return QString::number(qlonglong(held));
    xPZRNPar shown;
    shown.setValue(held);
    return QString::fromStdString(shown.valueStr());
}

int64_t qwPZRN_Element::readValue(const QString& text)
{
    int64_t value = 0;
    return readValue(text, value) ? value : 0;
}

bool qwPZRN_Element::readValue(const QString& text, int64_t& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = xPZRNPar::NoValue;
        return true;
    }
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // (toULongLong would also take blanks and a sign after the "0x".)
        for (const QChar c : digits)
            if (c.unicode() > 0x7F || xNmea0183_ex::hexDigitValue(char(c.unicode())) < 0)
                return false;
        const quint64 bits = digits.toULongLong(&ok, 16);
        if (!ok)
            return false;
        // Up to eight digits are the low 32 bits of a signed value, as shown.
        out = digits.size() <= 8 ? int64_t(int32_t(uint32_t(bits))) : int64_t(bits);
        return true;
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    out = v;
    return true;
}

void qwPZRN_Element::handle_TextChanged()
{
    if (m_Displaying)
        return;
    if (m_Binding.edit) {
        // Only the field the user edited: the other stays as the record holds
        // it (the device's value field, its escaped text). An XDR row's
        // character is not read back.
        // A value that is no number or outside the field's range, like a text
        // the sentence cannot carry as typed (the field shows it in error),
        // stays out of the model; the old one stays, and Config is refused
        // until it is corrected.
        // A field edited back to what the row showed is the record shown
        // again, the device's notation and escapes with it: an edit between
        // (the field emptied before the same value is typed) left the model
        // holding something else.
        const std::optional<int64_t> edited =
            m_DataType != PzrnData_XDR && valueEdited() ? editedValue() : std::nullopt;
        const bool valueTaken = edited.has_value();
        const int64_t value = edited.value_or(0);
        const bool valueBack = m_DataType != PzrnData_XDR && !valueEdited() && m_ValueWritten;
        const std::string text = m_Text->text().toStdString();
        const bool textTaken = textEdited() && !m_Text->isError();
        const bool textBack = !textEdited() && m_TextWritten;
        const xPZRNPar shown = m_ShownRecord;
        m_ValueWritten = (m_ValueWritten || valueTaken) && !valueBack;
        m_TextWritten = (m_TextWritten || textTaken) && !textBack;
        if (valueTaken || valueBack || textTaken || textBack)
            m_Binding.edit([&](xPZRNPar& r) {
                if (valueTaken) {
                    r.setValue(value);
                } else if (valueBack) {
                    r.setValue(shown.value());
                    r.setReportedValue(shown.reportedValue());
                }
                if (textTaken)
                    r.setText(text);
                else if (textBack && shown.isTextReported())
                    r.setReportedText(shown.text());
                else if (textBack)
                    r.setText(shown.text());
            });
    }
    emit signal_DataChanged(true);
}

void qwPZRN_Element::handelConfig()
{
    // What cannot go as shown is never sent (nor an older one in its place).
    const QString why = configRefusal();
    if (!why.isEmpty()) {
        qDebug().noquote() << "Config not sent:" << why;
        return;
    }
    m_Own = configRecord();
    emit signal_Configure(QString::fromStdString(m_Own.genNmea0813Sentence()));
}
