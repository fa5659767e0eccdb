/*
 * Edits a latitude and a longitude through separate degree, minute, fraction and hemisphere
 * inputs, and turns them into signed integers, a position string or an error text. Both axes run
 * through the same helpers (setAxis, axisValue, axisError), each handed the four inputs of one
 * axis, so a change there affects both. The fraction digit count and its scale belong together:
 * they fix the fraction boxes' range, the getters' unit and the zero padding. Edits leave through
 * handleChange() as a signal, while the widget group keeps track of what changed.
 */
#include "widgets/views/qwGnssPosition.h"

#include "core/xqLanguist.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
constexpr int kPerDegree = 600000; // 1/10000 minute
constexpr int kPerMinute = 10000;

// Gives 1 for zero digits, so setAxis() divides by 1 when all four fraction digits are shown.
int powerOfTen(int digits)
{
    int p = 1;
    while (digits-- > 0)
        p *= 10;
    return p;
}

xqSpinBox* box(QWidget* parent, int top, int start, int width, Qt::Alignment align)
{
    auto* b = new xqSpinBox(parent);
    b->setRange(0, top);
    b->setFixedWidth(width); // digits, before the value: the first text is padded
    b->setValue(start);
    if (align)
        b->setAlignment(align);
    return b;
}
} // namespace

// The order matters. The inputs must exist before the layout places them, and updateText() fills
// the hemisphere lists before anything reads a sign from them. The connections follow, so this
// filling does not reach handleChange(). The snapshot comes last, which makes the start position
// count as unchanged.
qwGnssPosition::qwGnssPosition(QWidget* parent) : xqWidget(parent)
{
    init(this);
    setupDisp(this);
    updateText();
    setupConnection();
    m_FractionDigit = 4;
    m_FractionScale = kPerMinute;
    updatePreviousData();
}

void qwGnssPosition::init(QWidget* w)
{
    // The degree ranges go one past the real limits, to 91 and 181, so that the boxes can hold the
    // "not available" marker.
    m_LatDegree = box(w, 91, 91, 2, Qt::AlignRight);
    m_LatMinute = box(w, 59, 0, 2, Qt::AlignRight);
    m_LatFraction = box(w, 9999, 0, 4, Qt::AlignLeft);
    m_LonDegree = box(w, 181, 181, 3, Qt::AlignRight);
    m_LonMinute = box(w, 59, 0, 2, Qt::AlignRight);
    m_LonFraction = box(w, 9999, 0, 4, Qt::Alignment());
    m_LatHemisphere = new xqComboBox(w);
    m_LonHemisphere = new xqComboBox(w);
    m_LatLabel = new xqLabel(w);
    m_LonLabel = new xqLabel(w);
    for (xqLabel* caption : {m_LatLabel, m_LonLabel})
        caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

void qwGnssPosition::setupDisp(QWidget* w)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* captions = new QVBoxLayout;
    captions->addWidget(m_LatLabel);
    captions->addWidget(m_LonLabel);
    row->addLayout(captions);
    row->addStretch(1);
    // Stacks the latitude widget over its longitude counterpart, so the two axes line up part by
    // part.
    const auto column = [row](QWidget* lat, QWidget* lon, Qt::Alignment align) {
        auto* c = new QVBoxLayout;
        c->addWidget(lat, 0, align);
        c->addWidget(lon, 0, align);
        row->addLayout(c);
    };
    // Makes two labels of the same text, since a widget can sit in only one place of a layout.
    const auto signs = [w](const QString& text, Qt::Alignment align) {
        QLabel* pair[2];
        for (QLabel*& l : pair) {
            l = new QLabel(text, w);
            l->setAlignment(align);
        }
        return std::make_pair(pair[0], pair[1]);
    };
    column(m_LatDegree, m_LonDegree, Qt::AlignRight);
    const auto degree = signs(QStringLiteral("%1").arg(QChar(0x00B0)), Qt::AlignLeft | Qt::AlignTop);
    column(degree.first, degree.second, Qt::Alignment());
    column(m_LatMinute, m_LonMinute, Qt::Alignment());
    const auto point = signs(QStringLiteral(" . "), Qt::AlignHCenter | Qt::AlignBottom);
    column(point.first, point.second, Qt::Alignment());
    column(m_LatFraction, m_LonFraction, Qt::Alignment());
    const auto minute = signs(QStringLiteral(" ' "), Qt::AlignLeft | Qt::AlignTop);
    column(minute.first, minute.second, Qt::Alignment());
    column(m_LatHemisphere, m_LonHemisphere, Qt::Alignment());
    w->setLayout(row);
}

// Listens to the text, not the value, because the getters read the text: an edit that leaves the
// number alone is reported too. The unique connections let this run twice without doubling the
// signal.
void qwGnssPosition::setupConnection()
{
    for (xqSpinBox* b : {m_LatDegree, m_LatMinute, m_LatFraction, m_LonDegree, m_LonMinute, m_LonFraction})
        connect(b, &QSpinBox::textChanged, this, &qwGnssPosition::handleChange, Qt::UniqueConnection);
    for (xqComboBox* b : {m_LatHemisphere, m_LonHemisphere})
        connect(b, &QComboBox::currentTextChanged, this, &qwGnssPosition::handleChange, Qt::UniqueConnection);
}

void qwGnssPosition::handleChange()
{
    emit signal_DataChanged(true);
}

// --- values ------------------------------------------------------------------

void qwGnssPosition::setAxis(const Axis& axis, int value)
{
    const bool negative = value < 0;
    // Widened before negating, because the smallest int has no positive counterpart in int.
    const qint64 v = negative ? -qint64(value) : qint64(value);
    axis.hemisphere->setCurrentIndex(axis.hemisphere->getIndexByValue(negative ? -1 : 1));
    // Example: -12345678 selects the negative hemisphere, then 12345678 / 600000 gives 20 degrees,
    // the rest 345678 / 10000 gives 34 minutes, and 5678 is left. With two fraction digits that is
    // divided by 100 and shown as 56: cut off, not rounded.
    axis.degree->setValue(int(v / kPerDegree)); // the box clamps
    axis.minute->setValue(int(v % kPerDegree / kPerMinute));
    // The setters' unit is 1/10000 minute; the box shows d digits of it.
    axis.fraction->setValue(int(v % kPerDegree % kPerMinute / powerOfTen(4 - m_FractionDigit)));
}

void qwGnssPosition::setLatitude(int value)
{
    setAxis(latitudeAxis(), value);
}

void qwGnssPosition::setLongitude(int value)
{
    setAxis(longitudeAxis(), value);
}

// Signals are not held back: each box that changes emits on its own, so a listener may read a mix
// of old and new parts until both setters are done.
void qwGnssPosition::setLatLon(int latitude, int longitude)
{
    setLatitude(latitude);
    setLongitude(longitude);
}

// Rebuilds the signed value from the shown texts; a text that is no number counts as 0. With two
// fraction digits the scale is 100, so 20 degrees 34.56 south gives ((20 * 60 + 34) * 100 + 56) *
// -1 = -123456.
int qwGnssPosition::axisValue(const Axis& axis) const
{
    const qint64 d = axis.degree->text().toInt();
    const qint64 m = axis.minute->text().toInt();
    const qint64 f = axis.fraction->text().toInt();
    return int(((d * 60 + m) * m_FractionScale + f) * axis.hemisphere->getCurrentItemDataValue());
}

int qwGnssPosition::latitude() const
{
    return axisValue(latitudeAxis());
}

int qwGnssPosition::longitude() const
{
    return axisValue(longitudeAxis());
}

void qwGnssPosition::setMinuteFractionDigit(int digits)
{
    digits = qBound(1, digits, 4);
    if (digits == m_FractionDigit)
        return;
    // Asked before the boxes are touched, as rescaling alters their values. Only an unchanged
    // editor takes a new snapshot at the end; a pending edit stays marked as changed.
    const bool wasChanged = isChanged();
    const int oldScale = m_FractionScale;
    m_FractionDigit = digits;
    m_FractionScale = powerOfTen(digits);
    for (xqSpinBox* b : {m_LatFraction, m_LonFraction}) {
        // Read before setRange(), which would clamp it: going from 4 digits to 1, 4567 * 10 /
        // 10000 gives 4, but the new range 0 to 9 would first cut 4567 to 9. Multiplying comes
        // first because the value is below the old scale and dividing would give 0. Dropped digits
        // do not return with a finer unit.
        const int value = int(qint64(b->value()) * m_FractionScale / oldScale);
        b->setFixedWidth(digits);
        b->setRange(0, m_FractionScale - 1);
        b->setValue(value);
    }
    if (!wasChanged)
        updatePreviousData(); // the same position in a finer or coarser unit
}

QString qwGnssPosition::positionString() const
{
    const QChar zero(QLatin1Char('0'));
    const auto letter = [](const xqComboBox* b, char positive, char negative) {
        return QChar(QLatin1Char(b->getCurrentItemDataValue() < 0 ? negative : positive));
    };
    // The padding carries meaning: with two fraction digits a fraction of 3 must read .03, not .3.
    // Example: 2034.56,S,00507.03,W.
    return QStringLiteral("%1%2.%3,%4,%5%6.%7,%8")
        .arg(m_LatDegree->value(), 2, 10, zero)
        .arg(m_LatMinute->value(), 2, 10, zero)
        .arg(m_LatFraction->value(), m_FractionDigit, 10, zero)
        .arg(letter(m_LatHemisphere, 'N', 'S'))
        .arg(m_LonDegree->value(), 3, 10, zero)
        .arg(m_LonMinute->value(), 2, 10, zero)
        .arg(m_LonFraction->value(), m_FractionDigit, 10, zero)
        .arg(letter(m_LonHemisphere, 'E', 'W'));
}

// --- texts and change state ------------------------------------------------------

void qwGnssPosition::fillHemispheres(xqComboBox* box, const char* positive, const char* negative)
{
    // The sign is saved before clear() empties the list; a list still empty starts as positive.
    // Signals are blocked because a mere change of language would otherwise be reported as an
    // edit.
    const int chosen = box->count() ? box->getCurrentItemDataValue() : 1;
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem_Int(xqLanguist::tr(positive), 1);
    box->addItem_Int(xqLanguist::tr(negative), -1);
    box->setCurrentIndex(qMax(0, box->getIndexByValue(chosen)));
}

void qwGnssPosition::updateText()
{
    m_LatLabel->setText(xqLanguist::tr("Latitude"));
    m_LonLabel->setText(xqLanguist::tr("Longitude"));
    m_LatDegree->setToolTip(xqLanguist::tr("Degrees, 0 ~ 90. Default is 91"));
    m_LatMinute->setToolTip(xqLanguist::tr("Minutes"));
    m_LatFraction->setToolTip(xqLanguist::tr("Minutes of decimal-fraction part, one ten thousandth"));
    m_LonDegree->setToolTip(xqLanguist::tr("Degrees, 0 ~ 180. Default is 181"));
    m_LonMinute->setToolTip(xqLanguist::tr("Minutes, 0 ~ 59."));
    m_LonFraction->setToolTip(xqLanguist::tr("Minutes of decimal-fraction part, one ten thousandth"));
    // The names are marked for translation here, since fillHemispheres() passes only variables to
    // tr(), where the extraction tool finds no text.
    fillHemispheres(m_LatHemisphere, QT_TRANSLATE_NOOP("xqLanguist", "North"),
                    QT_TRANSLATE_NOOP("xqLanguist", "South"));
    m_LatHemisphere->adjustWidth();
    fillHemispheres(m_LonHemisphere, QT_TRANSLATE_NOOP("xqLanguist", "East"),
                    QT_TRANSLATE_NOOP("xqLanguist", "West"));
    // One column: the longitude list as wide as the latitude list.
    if (m_LatHemisphere->minimumWidth() > m_LonHemisphere->minimumWidth())
        m_LonHemisphere->setMinimumWidth(m_LatHemisphere->minimumWidth());
}

void qwGnssPosition::updatePreviousData()
{
    widgetGroup()->updatePreviousData();
}

bool qwGnssPosition::isChanged() const
{
    return widgetGroup()->isChanged();
}

bool qwGnssPosition::hasError() const
{
    return widgetGroup()->hasError() || !errorText().isEmpty();
}

QString qwGnssPosition::axisError(const Axis& axis, int end, bool latitude) const
{
    // A box showing a text it does not take holds another value: the
    // position is not the one shown.
    for (const xqSpinBox* box : {axis.degree, axis.minute, axis.fraction})
        if (!box->refusal().isEmpty())
            return QStringLiteral("%1: %2").arg(latitude ? xqLanguist::tr("Latitude") : xqLanguist::tr("Longitude"),
                                                box->refusal());
    const int degrees = axis.degree->value();
    const bool sharp = axis.minute->value() == 0 && axis.fraction->value() == 0;
    const bool positive = axis.hemisphere->getCurrentItemDataValue() > 0;
    // With an end of 90, 89 degrees 59.9999 passes on its degrees and 90 degrees passes only when
    // sharp; 90 degrees 00.0001 goes on to the error.
    if (degrees < end || (degrees == end && sharp))
        return QString();
    if (degrees == end + 1 && sharp && positive) // the "not available" marker
        return QString();
    const QChar zero(QLatin1Char('0'));
    const QChar degree(0x00B0);
    const QString shown = QStringLiteral("%1%2%3.%4' %5")
                              .arg(degrees)
                              .arg(degree)
                              .arg(axis.minute->value(), 2, 10, zero)
                              .arg(axis.fraction->value(), m_FractionDigit, 10, zero)
                              .arg(QLatin1Char(latitude ? (positive ? 'N' : 'S') : (positive ? 'E' : 'W')));
    const QString marker = QString::number(end + 1) + degree + QStringLiteral("00' ") + QLatin1Char(latitude ? 'N' : 'E');
    return xqLanguist::tr("%1 %2 is no position: a device takes at most %3 degrees, or exactly %4 for \"not "
                          "available\".")
        .arg(latitude ? xqLanguist::tr("Latitude") : xqLanguist::tr("Longitude"), shown, QString::number(end), marker);
}

// Reports one axis at a time: a longitude error shows only once the latitude has none.
QString qwGnssPosition::errorText() const
{
    const QString latitude = axisError(latitudeAxis(), 90, true);
    return latitude.isEmpty() ? axisError(longitudeAxis(), 180, false) : latitude;
}
