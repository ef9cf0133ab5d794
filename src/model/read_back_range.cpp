// The range rule applied to what an exchange reader will build of the elements a writer wrote.
#include "model/read_back_range.h"

#include <charconv>
#include <cmath>

#include "model/cad_text_range.h"
#include "model/model_range.h"

void CirclePointAtDegrees(const double centre[3], double radius, double degrees, double out[3]) {
    const double radians = degrees * M_PI / 180.0;
    out[0] = centre[0] + radius * std::cos(radians);
    out[1] = centre[1] + radius * std::sin(radians);
    out[2] = centre[2];
}

double SixDecimals(double v) {
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    double read = v;
    std::from_chars(buf, written.ptr, read);
    return read;
}

void ReadBackRange::Arc(const double centre[3], const double start[3], const double end[3]) {
    if (!PointInModelRange(centre) || !PointInModelRange(start) || !PointInModelRange(end)) {
        Note(RangeFault::kPoint);
        return;
    }
    // As Arc::GetRadius2 measures it in the X-Y plane.
    const double du = start[0] - centre[0], dv = start[1] - centre[1];
    if (!(du * du + dv * dv <= kMaxArcRadius * kMaxArcRadius)) Note(RangeFault::kArcRadius);
}

void ReadBackRange::Text(const wxString& text, const double at[3], double height, double angle,
                         const wxString& style) {
    if (!PointInModelRange(at)) {
        Note(RangeFault::kPoint);
        return;
    }
    if (!TextLaysOutFinite(text, height, angle, at, style)) Note(RangeFault::kText);
}
