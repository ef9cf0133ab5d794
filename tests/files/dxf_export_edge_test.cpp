// Random models of one arc, circle or text in a turned group, pushed out to the furthest place the
// range check takes and to the furthest the DXF export writes: the export's look at what the
// reader builds must judge the file exactly as Open after New (under no origin offset) and Insert
// into the same document (under the offset it keeps) take it, to the last unit of the last place.
// A file it writes is taken by both; one that either would refuse is not written.
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "model/cad_text_range.h"
#include "model/font_file.h"
#include "model/model_range.h"
#include "model/placement_range.h"
#include "model/read_back_range.h"
#include "model/plane_axes.h"
#include "zkv_test_model.h"

namespace {

const float kColour[3] = {0.25f, 0.5f, 1.0f};

enum class Kind { kArc, kCircle, kText };

// One model, drawn from a seed: everything but how far out its element lies.
class EdgeCase {
public:
    explicit EdgeCase(uint64_t seed) : rng_(seed) {
        static const double offsets[] = {0, 1, 123.5, 1e150, 1e299, 5e299, kModelRange};
        for (double& o : offset_)
            if (Pick(2) == 0) o = offsets[Pick(std::size(offsets))] * Sign() * Uniform(0.5, 1);
        kind_ = static_cast<Kind>(Pick(3));
        plane_ = static_cast<int>(Pick(3));
        for (double& r : rotation_) r = Angle();
        static const double far[] = {0, 0, 1, 1e150, 1e299};
        for (double& x : position_) x = far[Pick(std::size(far))] * Sign() * Uniform(0.5, 1);
        parent_ = Pick(4) == 0;
        for (double& r : parentRotation_) r = Angle();
        // Outward along an axis, or any way.
        if (Pick(2) == 0) {
            direction_[Pick(3)] = Sign();
        } else {
            for (double& d : direction_) d = Uniform(-1, 1);
        }
        static const double radii[] = {1, 1e3, 1e140, 9.9999e149};
        radius_ = radii[Pick(std::size(radii))] * Uniform(0.5, 1);
        from_ = Uniform(0, 6.28);
        to_ = Uniform(0, 6.28);
        static const wchar_t* const texts[] = {L"A", L"AB CD", L"A\\nB", L"W\\nAB\\nC"};
        text_ = texts[Pick(std::size(texts))];
        static const double heights[] = {1, 1e3, 1e290, 1e295};
        height_ = heights[Pick(std::size(heights))] * Uniform(0.5, 1);
        static const double angles[] = {0, 90, 180, 33.3, -45};
        angle_ = angles[Pick(std::size(angles))];
        alignment_ = 1 + static_cast<int>(Pick(9));
    }


    // The model with its element at distance t along the case's direction, in its group's own
    // coordinates.
    std::unique_ptr<TestModel> At(double t) const {
        auto m = std::make_unique<TestModel>();
        std::copy(offset_, offset_ + 3, m->doc.OriginOffset);
        Group* g = m->store.NewGroup();
        std::copy(position_, position_ + 3, g->position);
        std::copy(rotation_, rotation_ + 3, g->rotation);
        Group* parent = parent_ ? m->store.NewGroup() : nullptr;
        if (parent) std::copy(parentRotation_, parentRotation_ + 3, parent->rotation);
        for (Group* p : {g, parent}) {
            if (!p) continue;
            p->ApplyPosition();
            p->AnglesToMatrix();
            p->dirty = 1;
        }
        const double at[3] = {t * direction_[0], t * direction_[1], t * direction_[2]};
        if (kind_ == Kind::kText) {
            g->AddText(text_, at, alignment_, 0, plane_, angle_, height_, kColour, nullptr, kStandardTextStyle);
        } else {
            const PlaneAxes ax = AxesOfPlane(plane_);
            double s[3] = {at[0], at[1], at[2]}, e[3] = {at[0], at[1], at[2]};
            s[ax.u] += radius_ * std::cos(from_), s[ax.v] += radius_ * std::sin(from_);
            e[ax.u] += radius_ * std::cos(to_), e[ax.v] += radius_ * std::sin(to_);
            g->AddArc(at, s, kind_ == Kind::kCircle ? s : e, plane_, kColour, nullptr);
        }
        if (parent) m->store.Link(parent, g);
        m->store.UpdateWorldMatrices();
        return m;
    }

    // The model with its element at the distance of that bit pattern.
    std::unique_ptr<TestModel> AtBits(uint64_t bits) const {
        double t;
        std::memcpy(&t, &bits, sizeof t);
        return At(t);
    }

    // The bit pattern of the furthest distance out at which takes(model) holds, found by halving;
    // none when it does not hold at the origin.
    template <class Takes>
    std::optional<uint64_t> Furthest(Takes takes) const {
        uint64_t lo = 0, hi = 0x7FF0000000000000u;  // 0 and infinity
        if (!takes(*AtBits(lo))) return std::nullopt;
        while (hi - lo > 1) {
            const uint64_t mid = lo + (hi - lo) / 2;
            (takes(*AtBits(mid)) ? lo : hi) = mid;
        }
        return lo;
    }

    static RangeFault Fault(TestModel& m) {
        return ModelRangeFault(&m.main, m.store, nullptr, nullptr, m.doc.OriginOffset);
    }

private:
    double Sign() { return Pick(2) == 0 ? 1 : -1; }
    // Right angles, pitches near them, half turns and any angle.
    double Angle() {
        static const double turns[] = {0, M_PI / 2, -M_PI / 2, M_PI, M_PI / 2 - 1e-7, -M_PI / 2 + 3e-9};
        return Pick(3) != 0 ? Uniform(-3.2, 3.2) : turns[Pick(std::size(turns))];
    }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    std::mt19937_64 rng_;
    double offset_[3] = {0, 0, 0};
    Kind kind_ = Kind::kArc;
    int plane_ = 2;
    double rotation_[3] = {0, 0, 0}, position_[3] = {0, 0, 0}, parentRotation_[3] = {0, 0, 0};
    bool parent_ = false;
    double direction_[3] = {0, 0, 0};
    double radius_ = 1, from_ = 0, to_ = 0;
    wxString text_;
    double height_ = 1, angle_ = 0;
    int alignment_ = 1;
};

// What a read of the file under offset into m refuses: the parse's reason, or the range check's.
wxString ReadRefusal(const std::string& dxf, TestModel& m) {
    DxfContent content;
    DxfRefusal refusal;
    if (!DxfFile::Parse(std::vector<uint8_t>(dxf.begin(), dxf.end()), m.doc.OriginOffset, content, refusal))
        return refusal.reason;
    DxfFile::Build(content, m.main);
    const RangeFault fault = EdgeCase::Fault(m);
    return fault == RangeFault::kNone ? wxString() : RangeFaultReason(fault);
}

// The entities the DXF export writes of the model, whatever its look at the reader finds, and
// what that look finds.
RangeFault Entities(TestModel& m, std::string& dxf) {
    dxf = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    m.store.ApplyPlacements();
    ReadBackRange readBack(m.doc.OriginOffset);
    uint32_t handle = 0x100;
    m.main.WriteDxfEntities(handle, AciPalette(), dxf, m.doc.OriginOffset, readBack);
    for (int i = 0; i < m.store.GetCount(); ++i)
        m.store.Item(i)->WriteDxfEntities(handle, AciPalette(), dxf, m.doc.OriginOffset, readBack);
    dxf += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    return readBack.Fault();
}

bool InRange(TestModel& m) { return EdgeCase::Fault(m) == RangeFault::kNone; }

// The export's look at what the reader builds judges the file as Open after New and Insert into
// the document take it: it is written exactly when both take it, and refused with a fault when
// either would refuse.
void ExpectJudgedAsRead(TestModel& m, const char* where) {
    std::string dxf;
    const RangeFault judged = Entities(m, dxf);
    TestModel opened;
    const wxString afterNew = ReadRefusal(dxf, opened);
    const wxString inserted = ReadRefusal(dxf, m);
    EXPECT_EQ(judged == RangeFault::kNone, afterNew.empty() && inserted.empty())
        << where << ": judged " << static_cast<int>(judged) << ", opened after New: " << afterNew
        << ", inserted: " << inserted;
}

TEST(DxfExportEdge, JudgedAsOpenAndInsertReadIt) {
    InstallFontFileLoader();
    int models = 0, refused = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const EdgeCase edge(seed);
        const auto edgeBits = edge.Furthest(InRange);
        if (!edgeBits) continue;
        ++models;
        std::string dxf;
        refused += Entities(*edge.AtBits(*edgeBits), dxf) != RangeFault::kNone;
        ExpectJudgedAsRead(*edge.AtBits(*edgeBits), "at the range's edge");
        // The furthest out the export writes, and the distances around it that the range check
        // takes, where the look at the reader and the reader part on a unit in the last place.
        const auto written = edge.Furthest([&](TestModel& m) { return InRange(m) && Entities(m, dxf) == RangeFault::kNone; });
        if (!written) continue;
        for (uint64_t bits = *written < 8 ? 0 : *written - 8; bits <= *written + 8; ++bits) {
            const auto near = edge.AtBits(bits);
            if (InRange(*near)) ExpectJudgedAsRead(*near, "at the export's edge");
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(models, 250);
    // The edge is where exports are refused: some must be, and most models written.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, models / 2);
}

}  // namespace
