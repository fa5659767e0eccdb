/*
 * Resets a station record, keeps its bounded packet history and computes range and bearing from a
 * reference position. Range uses a sphere and bearing the WGS-84 ellipsoid, so the two come from
 * separate formulas. The combined setter remembers the four coordinates it last used and skips
 * both calculations while they are unchanged. A reset discards that memory along with the
 * position.
 */
#include "xData_AisObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = 600000.0; // 1/10000 minute per degree

// For example, 30300000 gives 50 whole degrees and a remainder of 300000, or 50.5 degrees.
// Division truncates toward zero, so both parts of a negative value are negative: -900000 gives -1
// and -0.5.
double toRadians(int64_t value)
{
    // Whole degrees and remainder apart, so that large values keep their precision.
    return (double(value / 600000) + double(value % 600000) / kScale) * kPi / 180.0;
}

} // namespace

void xData_AisObject::reset()
{
    // Starts from the defaults and carries the kept fields over, so a new member is reset unless
    // it is added to this list. Strings and the packet list can be moved because the whole record
    // is overwritten at the end.
    xData_AisObject fresh;
    fresh.m_Bearing = m_Bearing;
    fresh.m_MsgId = m_MsgId;
    fresh.m_RepeatIndicator = m_RepeatIndicator;
    fresh.m_Destination = std::move(m_Destination);
    fresh.m_SeqNo = m_SeqNo;
    fresh.m_DestId = m_DestId;
    fresh.m_Retransmit = m_Retransmit;
    fresh.m_Dac = m_Dac;
    fresh.m_Fi = m_Fi;
    fresh.m_AppData = std::move(m_AppData);
    fresh.m_SafetyText = std::move(m_SafetyText);
    fresh.m_SerialNo = m_SerialNo;
    fresh.m_MsgAddressed = m_MsgAddressed;
    fresh.m_MsgStructured = m_MsgStructured;
    fresh.m_UnitModel = m_UnitModel;
    fresh.m_PartNo = m_PartNo;
    fresh.m_VendorId = std::move(m_VendorId);
    fresh.m_AtoN = std::move(m_AtoN);
    fresh.m_MsgList = std::move(m_MsgList);
    *this = std::move(fresh);
}

void xData_AisObject::appMsgList(const xData_AisMsgPacket& packet)
{
    if (m_MsgList.size() < MaxMsgList) {
        m_MsgList.push_back(packet);
        return;
    }
    // The oldest entry's buffers take the new packet.
    xData_AisMsgPacket recycled = std::move(m_MsgList.front());
    m_MsgList.pop_front();
    // Copy assignment can reuse the string's capacity, and the entry takes over the message index
    // of the source packet.
    recycled = packet;
    m_MsgList.push_back(std::move(recycled));
}

double xData_AisObject::setRangeRefPos(int lat, int lon)
{
    m_Range = Distance_GetDistance_nm(lat, lon, m_Latitude, m_Longitude);
    return m_Range;
}

void xData_AisObject::setBearingRefPos(int lat, int lon)
{
    m_Bearing = Bearing_GetBearing_deg(lat, lon, m_Latitude, m_Longitude);
}

void xData_AisObject::setRangeBearingRefPos(int lat, int lon)
{
    const xRefPosKey& k = m_RangeBearingFrom;
    if (k.valid && k.refLat == lat && k.refLon == lon && k.lat == m_Latitude && k.lon == m_Longitude)
        return;
    setRangeRefPos(lat, lon);
    setBearingRefPos(lat, lon);
    m_RangeBearingFrom = {lat, lon, m_Latitude, m_Longitude, true};
}

double xData_AisObject::Distance_GetDistance_nm(int lat1, int lon1, int lat2, int lon2)
{
    // Without this exit, a cosine rounded to just below 1 would give equal points a small
    // distance.
    if (lat1 == lat2 && lon1 == lon2)
        return 0.0;
    return distanceFromTrig(latitudeTrig(lat1), lon1, latitudeTrig(lat2), lon2);
}

xData_AisObject::xLatitudeTrig xData_AisObject::latitudeTrig(int lat)
{
    const double la = toRadians(lat);
    return {std::sin(la), std::cos(la)};
}

double xData_AisObject::distanceFromTrig(const xLatitudeTrig& a, int lon1, const xLatitudeTrig& b, int lon2)
{
    // The longitude is widened before subtracting, so that no pair of int values overflows.
    const double dLon = toRadians(int64_t(lon1) - lon2);
    // Rounding can push the cosine just past 1 for near points.
    const double c = std::clamp(a.cos * b.cos * std::cos(dLon) + a.sin * b.sin, -1.0, 1.0);
    // The angle in degrees times 60 gives nautical miles: two points on one meridian, one degree
    // apart, are 60 apart.
    return std::acos(c) * 180.0 / kPi * 60.0;
}

double xData_AisObject::Bearing_GetBearing_deg(int lat1, int lon1, int lat2, int lon2)
{
    // Vincenty's inverse formula on WGS-84, as far as the initial azimuth.
    constexpr double f = 1.0 / 298.257223563;
    // These are reduced latitudes, which map the ellipsoid onto an auxiliary sphere. Lambda starts
    // as the plain longitude difference and is corrected in each round until it settles.
    const double U1 = std::atan((1.0 - f) * std::tan(toRadians(lat1)));
    const double U2 = std::atan((1.0 - f) * std::tan(toRadians(lat2)));
    const double L = toRadians(int64_t(lon2) - lon1);
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);
    double lambda = L;
    for (int i = 0; i < 100; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double a = cosU2 * sinLambda;
        const double b = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        const double sinSigma = std::sqrt(a * a + b * b);
        // This must come before the division by sinSigma below.
        if (sinSigma == 0.0)
            return 0.0; // coincident points
        const double cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        const double sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        const double cos2Alpha = 1.0 - sinAlpha * sinAlpha;
        // On the equator cos2Alpha is 0 and so is cos 2sigma_m.
        const double cos2SigmaM = cos2Alpha != 0.0 ? cosSigma - 2.0 * sinU1 * sinU2 / cos2Alpha : 0.0;
        const double k = f / 16.0 * cos2Alpha * (4.0 + f * (4.0 - 3.0 * cos2Alpha));
        const double previous = lambda;
        lambda = L + (1.0 - k) * f * sinAlpha
                         * (sigma + k * sinSigma * (cos2SigmaM + k * cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0)));
        if (!std::isfinite(lambda))
            return 0.0;
        if (std::fabs(lambda - previous) <= 1e-12) {
            double bearing = std::atan2(a, b) * 180.0 / kPi;
            // atan2 returns -180 to 180, so -90 becomes 270. A tiny negative angle can round to
            // exactly 360 when 360 is added, and the next line turns that into 0.
            if (bearing < 0.0)
                bearing += 360.0;
            return bearing >= 360.0 ? 0.0 : bearing;
        }
    }
    return 0.0; // no convergence (nearly antipodal points)
}
