// The range rule applied to what an exchange reader will build of the elements a writer wrote.
#include "model/read_back_range.h"

#include <algorithm>
#include <cmath>

#include "model/arc.h"
#include "model/cad_text_range.h"
#include "model/dxf_ocs.h"
#include "model/element_placement.h"
#include "model/model_range.h"

namespace {

// A point and an offset within a quarter of the range stay in range however the reader rounds:
// six decimals move a number by at most 1, and the difference and the sum the range check sees
// are within three quarters of the range.
constexpr double kQuiet = kModelRange / 4;

bool Quiet(const double p[3]) {
    return std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}) <= kQuiet;
}

}  // namespace

void CirclePointAtDegrees(const double centre[3], double radius, double degrees, double out[3]) {
    const double radians = degrees * M_PI / 180.0;
    out[0] = centre[0] + radius * std::cos(radians);
    out[1] = centre[1] + radius * std::sin(radians);
    out[2] = centre[2];
}

bool SeenInModelRange(const double stored[3], const double offset[3]) {
    for (int k = 0; k < 3; ++k)
        if (!InModelRange(stored[k]) || !InModelRange(stored[k] + offset[k])) return false;
    return true;
}

ReadBackRange::ReadBackRange(const double offset[3], ZeroSign zero) : zero_(zero) {
    std::fill(offsets_[0], offsets_[0] + 3, 0.0);
    std::copy(offset, offset + 3, offsets_[1]);
    if (offset[0] != 0 || offset[1] != 0 || offset[2] != 0) offsetCount_ = 2;
    quiet_ = Quiet(offset);
}

void ReadBackRange::Read(const double written[3], double out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = SixDecimals(written[k], zero_);
}

bool ReadBackRange::Takes(const double stored[3], const double o[3]) {
    if (SeenInModelRange(stored, o)) return true;
    Note(RangeFault::kPoint);
    return false;
}

bool ReadBackRange::Stored(const double read[3], const double o[3], double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = read[k] - o[k];
    return Takes(out, o);
}

void ReadBackRange::Point(const double written[3]) {
    if (quiet_ && Quiet(written)) return;
    double read[3], stored[3];
    Read(written, read);
    for (int i = 0; i < offsetCount_; ++i)
        if (!Stored(read, offsets_[i], stored)) return;
}

void ReadBackRange::StoredArc(const double centre[3], const double start[3], const double end[3], int plane) {
    // As the readers build it: in its axis plane, measured by the arc itself.
    Vertex c{centre[0], centre[1], centre[2]}, s{start[0], start[1], start[2]}, e{end[0], end[1], end[2]};
    ::Arc arc;
    arc.SetCentre(c);
    arc.SetStart(s);
    arc.SetEnd(e);
    arc.SetPlane(plane);
    if (!ArcRadiusInRange(arc)) Note(RangeFault::kArcRadius);
}

void ReadBackRange::Arc(const double centre[3], const double start[3], const double end[3]) {
    double read[3][3];
    Read(centre, read[0]);
    Read(start, read[1]);
    Read(end, read[2]);
    for (int i = 0; i < offsetCount_; ++i) {
        double stored[3][3];
        for (int k = 0; k < 3; ++k)
            if (!Stored(read[k], offsets_[i], stored[k])) return;
        StoredArc(stored[0], stored[1], stored[2]);
    }
}

void ReadBackRange::ArcAtDegrees(const double centre[3], double radius, double startAt, double endAt) {
    double read[3];
    Read(centre, read);
    const double r = SixDecimals(radius, zero_), from = SixDecimals(startAt, zero_), to = SixDecimals(endAt, zero_);
    for (int i = 0; i < offsetCount_; ++i) {
        double c[3], s[3], e[3];
        if (!Stored(read, offsets_[i], c)) return;
        // The ends are placed about the centre as stored, and are points of the model as any.
        CirclePointAtDegrees(c, r, from, s);
        CirclePointAtDegrees(c, r, to, e);
        if (!Takes(s, offsets_[i]) || !Takes(e, offsets_[i])) return;
        StoredArc(c, s, e);
    }
}

void ReadBackRange::OcsArc(const DxfOcs& ocs, const double centre[3], double radius, double startAt,
                           double endAt, bool circle) {
    double read[3];
    Read(centre, read);
    const double r = SixDecimals(radius, zero_);
    // Every point lies within the radius of the centre, turned.
    if (quiet_ && std::max({std::fabs(read[0]), std::fabs(read[1]), std::fabs(read[2])}) <= kQuiet / 4 &&
        r <= kMaxArcRadius / 2)
        return;
    // The arc in the X-Y plane of its OCS as read, placed as the reader places it.
    const double startRead = SixDecimals(startAt, zero_), endRead = SixDecimals(endAt, zero_);
    for (int i = 0; i < offsetCount_; ++i) {
        const double* o = offsets_[i];
        double m[16];
        ocs.Placement(o, m);
        bool taken = true;
        ElementPlacement(m).PlaceArcAtDegrees(
            read, r, startRead, endRead, circle,
            [&](const double* c, const double* from, const double* to, int plane) {
                taken = Takes(c, o) && Takes(from, o) && Takes(to, o);
                if (taken) StoredArc(c, from, to, plane);
            },
            [&](const double* p, const double* q) { taken = taken && Takes(p, o) && Takes(q, o); });
        if (!taken) return;
    }
}

void ReadBackRange::Text(const wxString& text, const double at[3], double height, double angle,
                         const wxString& style, const DxfOcs* ocs) {
    double read[3];
    Read(at, read);
    const double h = SixDecimals(height, zero_), a = SixDecimals(angle, zero_);
    double laidOut[3] = {0, 0, 0};
    for (int i = 0; i < offsetCount_; ++i) {
        double stored[3], seen[3];
        double shown = a;
        if (ocs != nullptr) {
            // Placed from its OCS, in the axis plane nearest to it, with the angle it has there.
            double m[16];
            ocs->Placement(offsets_[i], m);
            const ElementPlacement place(m);
            place.Point(read, stored);
            if (!Takes(stored, offsets_[i])) return;
            int plane = 2, flip = 0;
            place.TextFrame(plane, shown, flip);
        } else if (!Stored(read, offsets_[i], stored)) {
            return;
        }
        for (int k = 0; k < 3; ++k) seen[k] = stored[k] + offsets_[i][k];
        // Under a small offset the text is mostly seen where it was under none.
        if (i > 0 && std::equal(seen, seen + 3, laidOut)) continue;
        if (!TextLaysOutFinite(text, h, shown, seen, style)) {
            Note(RangeFault::kText);
            return;
        }
        std::copy(seen, seen + 3, laidOut);
    }
}
