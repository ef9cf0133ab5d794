// Every text exchange writer writes its numbers as the writers' read-back check reads them: a
// line and a face at awkward values, written by DXF, ZKV 4.0 and OBJ and parsed by their readers,
// give back to the bit what SixDecimals says they will.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "files/obj_file.h"
#include "model/line_data.h"
#include "model/six_decimals.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"

namespace {

uint64_t Bits(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A line from (v, 0, 0) to (0, 0, v) and a face with a corner at v on each axis.
void AddAt(TestModel& m, double v) {
    LineData l;
    l.Set(v, 0, 0, 0, 0, v);
    m.main.AddLine(l);
    TriangleData t;
    const double a[3] = {v, 0, 0}, b[3] = {0, v, 0}, c[3] = {0, 0, v};
    t.SetVertex1(a);
    t.SetVertex2(b);
    t.SetVertex3(c);
    t.SetNormal1(0, 0, 1);
    t.SetNormal2(0, 0, 1);
    t.SetNormal3(0, 0, 1);
    m.main.AddTriangle(t);
}

}  // namespace

TEST(WrittenNumbers, EveryTextWriterWritesWhatTheCheckReadsBack) {
    const double twoTo53 = 9007199254740992.0;
    // No -0: every writer adds the origin offset, which leaves no point at -0. A small negative
    // value is written as "-0.000000" all the same.
    const double values[] = {0.0078125,    -0.0078125,   0.0000005,   -0.0000005, 1.0000005,  999999.9999995,
                             0.0,          -1e-7,        5e-324,      -5e-324,    twoTo53,
                             twoTo53 - 1,  twoTo53 + 2,  -twoTo53 - 2, twoTo53 / 2 + 0.5, 4503599627370495.5,
                             1e300,        -1e300,       std::nextafter(1e300, 0.0), 0.1, 1234.5678901234};
    const double zero[3] = {0, 0, 0};
    for (const double v : values) {
        char name[32];
        std::snprintf(name, sizeof name, "%a", v);
        SCOPED_TRACE(name);
        TestModel m;
        AddAt(m, v);
        const double kept = SixDecimals(v);

        std::string dxf;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, dxf, failure)) << failure;
        DxfContent fromDxf;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(Bytes(dxf), zero, fromDxf, refusal)) << refusal.reason;
        ASSERT_EQ(fromDxf.lines.size(), 1u);
        EXPECT_EQ(Bits(fromDxf.lines[0].p1[0]), Bits(kept)) << "DXF";
        EXPECT_EQ(Bits(fromDxf.lines[0].p2[2]), Bits(kept)) << "DXF";
        ASSERT_EQ(fromDxf.triangles.size(), 1u);
        EXPECT_EQ(Bits(fromDxf.triangles[0].p[2][2]), Bits(kept)) << "DXF";

        RangeFault fault = RangeFault::kNone;
        const std::string zkv40 = ZkvFile::WriteText40(m.doc, 0, 1, &fault);
        ASSERT_EQ(fault, RangeFault::kNone);
        ZkvOlderContent fromZkv40;
        ZkvParseError error;
        ASSERT_EQ(ZkvFile::ParseText40(Bytes(zkv40), zero, fromZkv40, error), ZkvFile::kRead) << error.reason;
        ASSERT_EQ(fromZkv40.lines.size(), 1u);
        EXPECT_EQ(Bits(fromZkv40.lines[0].data.p1[0]), Bits(kept)) << "ZKV 4.0";
        EXPECT_EQ(Bits(fromZkv40.lines[0].data.p2[2]), Bits(kept)) << "ZKV 4.0";
        ASSERT_EQ(fromZkv40.triangles.size(), 1u);
        EXPECT_EQ(Bits(fromZkv40.triangles[0].data.p3[2]), Bits(kept)) << "ZKV 4.0";

        // OBJ pools its vertices and writes a zero without its sign.
        std::string obj;
        ASSERT_TRUE(ObjFile::Compose(m.main, m.store, m.doc.OriginOffset, obj, failure)) << failure;
        ObjContent fromObj;
        ASSERT_TRUE(ObjFile::Parse(Bytes(obj), "/models/", {}, fromObj, failure)) << failure;
        const double dropped = SixDecimals(v, ZeroSign::kDropped), none = SixDecimals(0.0, ZeroSign::kDropped);
        bool found = false;
        for (const auto& vertex : fromObj.vertices)
            for (const double x : vertex) {
                EXPECT_TRUE(Bits(x) == Bits(dropped) || Bits(x) == Bits(none)) << "OBJ " << x;
                found |= Bits(x) == Bits(dropped);
            }
        EXPECT_TRUE(found) << "OBJ";
    }
}
