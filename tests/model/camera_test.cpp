// Cameras: start values, the owner link with its viewport, the perspective and the view matrix,
// and the reading of camera records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/camera.h"
#include "model/matrix.h"
#include "model/zkv_chunks.h"
#include "model/viewport.h"
#include "zkv_fixture.h"

namespace {

TEST(CameraTest, StartValues) {
    Camera c;
    EXPECT_EQ(1, c.type);
    EXPECT_EQ("Camera", c.GetName());
    EXPECT_EQ(45.0, c.GetFov());
    EXPECT_EQ(1.0, c.GetNear());
    EXPECT_EQ(1000.0, c.GetFar());
    EXPECT_EQ(1.0, c.GetSeparation());
    EXPECT_EQ(0, c.GetFlag());
    EXPECT_EQ(nullptr, c.GetViewport());
    EXPECT_EQ(0xff, c.GetViewportIndex());
    EXPECT_EQ(0, c.IsActive());
    EXPECT_TRUE(c.meshFile.empty());
}

TEST(CameraTest, FloatSettersStoreTheWidenedValue) {
    Camera c;
    c.SetFov(33.3f);
    c.SetNear(0.1f);
    c.SetFar(12.7f);
    EXPECT_EQ(static_cast<double>(33.3f), c.GetFov());
    EXPECT_EQ(static_cast<double>(0.1f), c.GetNear());
    EXPECT_EQ(static_cast<double>(12.7f), c.GetFar());
}

TEST(CameraTest, OwnerAndActivity) {
    Viewport vps[kViewportCount];
    for (int i = 0; i < kViewportCount; ++i) vps[i].ViewportIndex = i;
    Camera a, b;
    a.SetViewport(&vps[2]);
    EXPECT_EQ(2, a.GetViewportIndex());
    EXPECT_EQ(nullptr, vps[2].ViewCamera);  // the owner link alone does not make it look through
    EXPECT_EQ(0, a.IsActive());
    vps[2].ViewCamera = &a;
    EXPECT_EQ(1, a.IsActive());
    b.SetViewport(&vps[2]);
    EXPECT_EQ(0, b.IsActive());
}

TEST(CameraTest, DestroyingACameraDetachesOnlyTheViewportLookingThroughIt) {
    Viewport vps[2];
    auto a = std::make_unique<Camera>();
    auto b = std::make_unique<Camera>();
    vps[0].ViewCamera = a.get();
    a->SetViewport(&vps[0]);
    // b was viewport 1's camera, which now looks through a.
    b->SetViewport(&vps[1]);
    vps[1].ViewCamera = a.get();
    b.reset();
    EXPECT_EQ(a.get(), vps[1].ViewCamera);
    a.reset();
    EXPECT_EQ(nullptr, vps[0].ViewCamera);
}

TEST(CameraTest, PerspectiveUsesTheViewportsAspect) {
    Viewport v;
    v.RectWidth = 800;
    v.RectHeight = 600;
    Camera c;
    c.SetFov(90);
    c.SetNear(1);
    c.SetFar(3);
    c.SetupProjection(&v);
    EXPECT_EQ(&v, c.GetViewport());
    const double* p = c.ProjectionMatrix();
    // fov 90: the cotangent of 45 degrees is 1.
    EXPECT_NEAR(0.75, p[0], 1e-15);
    EXPECT_NEAR(1.0, p[5], 1e-15);
    EXPECT_DOUBLE_EQ(-2.0, p[10]);
    EXPECT_DOUBLE_EQ(-1.0, p[11]);
    EXPECT_DOUBLE_EQ(-3.0, p[14]);
    EXPECT_DOUBLE_EQ(0.0, p[15]);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13}) EXPECT_EQ(0.0, p[i]) << i;

    // The default 45 degrees.
    Camera d;
    d.SetupProjection(&v);
    const double cot = 1 / std::tan(22.5 * M_PI / 180);
    EXPECT_NEAR(cot, d.ProjectionMatrix()[5], 1e-12);
    EXPECT_NEAR(cot * 600 / 800, d.ProjectionMatrix()[0], 1e-12);
    EXPECT_NEAR(-1001.0 / 999.0, d.ProjectionMatrix()[10], 1e-12);
    EXPECT_NEAR(-2000.0 / 999.0, d.ProjectionMatrix()[14], 1e-12);
}

TEST(CameraTest, FlatViewportKeepsAFiniteProjection) {
    Viewport v;
    v.RectWidth = 640;
    v.RectHeight = 0;  // the quadrant of a canvas one pixel high
    Camera c;
    c.SetupProjection(&v);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(c.ProjectionMatrix()[i])) << i;
}

TEST(CameraTest, UpdateProjectionOnlyWhileActive) {
    Viewport v;
    v.RectWidth = 400;
    v.RectHeight = 400;
    Camera mine, other;
    mine.SetupProjection(&v);
    v.ViewCamera = &other;  // the owner now looks through another camera
    const double before = mine.ProjectionMatrix()[5];
    mine.SetFov(10);
    mine.UpdateProjection();
    EXPECT_EQ(before, mine.ProjectionMatrix()[5]);
    v.ViewCamera = &mine;
    mine.UpdateProjection();
    EXPECT_NEAR(1 / std::tan(5 * M_PI / 180), mine.ProjectionMatrix()[5], 1e-12);
}

// Row r, column c of a column-major matrix.
double At(const double* m, int r, int c) { return m[4 * c + r]; }

TEST(CameraTest, ViewMatrixOfAnUnturnedCamera) {
    Camera c;
    Mat4Identity(c.worldMatrix);
    c.ComputeViewMatrix();
    const double rows[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rows[r][k], At(c.ViewMatrix(), r, k)) << r << k;

    c.worldMatrix[13] = -10;
    c.ComputeViewMatrix();
    EXPECT_EQ(0.0, c.ViewMatrix()[12]);
    EXPECT_EQ(0.0, c.ViewMatrix()[13]);
    EXPECT_EQ(-10.0, c.ViewMatrix()[14]);
    EXPECT_EQ(1.0, c.ViewMatrix()[15]);
    EXPECT_EQ(0.0, c.ViewMatrix()[3]);
}

TEST(CameraTest, ViewMatrixUndoesAnyRigidPlacement) {
    // For a turned and moved camera, view × world is the fixed exchange of axes.
    Camera c;
    c.rotation[0] = 0.3;
    c.rotation[1] = -1.1;
    c.rotation[2] = 2.5;
    c.position[0] = 4;
    c.position[1] = -7;
    c.position[2] = 1.5;
    c.ApplyPosition();
    c.AnglesToMatrix();
    std::copy(c.localMatrix, c.localMatrix + 16, c.worldMatrix);
    c.ComputeViewMatrix();
    double product[16];
    Mat4Multiply(c.ViewMatrix(), c.worldMatrix, product);
    const double exchange[3][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(exchange[r][k], At(product, r, k), 1e-12) << r << k;
}

// A camera record in a fixture file, and a reader at the record's start.
struct RecordFile {
    explicit RecordFile(const FixtureCamera& cam) {
        ZkvFixture f;
        start = f.AddCamera(cam);
        bytes = f.Finish();
    }
    ZkvReader At() const {
        ZkvReader in(bytes);
        in.Skip(start);
        return in;
    }
    std::vector<uint8_t> bytes;
    size_t start = 0;
};

TEST(CameraRecordTest, ReadsEveryField) {
    FixtureCamera rec;
    rec.id = 512;
    rec.drawFlags = 3;
    rec.name = "Front cam\xe9";  // ISO-8859-1 é
    rec.links[0] = 4;
    rec.links[1] = -1;
    rec.links[2] = 2;
    rec.links[3] = 7;
    rec.fov = 33.3333333333;
    rec.nearDist = 0.25;
    rec.farDist = 500;
    rec.stereo = 1;
    rec.viewport = 2;
    rec.separation = 0.065;
    rec.alpha = 0.5f;
    rec.position[0] = 1;
    rec.position[1] = -2;
    rec.position[2] = 3;
    rec.rotation[0] = 0.1;
    rec.rotation[1] = 0.2;
    rec.rotation[2] = 0.3;
    const RecordFile file(rec);
    Viewport vps[kViewportCount];
    Camera c;
    ZkvReader in = file.At();
    ASSERT_TRUE(c.ReadRecord(in, vps));

    EXPECT_EQ(512, c.id);
    EXPECT_EQ(3, c.drawFlags);
    EXPECT_EQ(wxString::FromUTF8("Front cam\xc3\xa9"), c.GetName());
    EXPECT_EQ(4, c.prevIndex);
    EXPECT_EQ(-1, c.nextIndex);
    EXPECT_EQ(2, c.parentIndex);
    EXPECT_EQ(7, c.firstChildIndex);
    EXPECT_EQ(33.3333333333, c.GetFov());  // exactly the stored double
    EXPECT_EQ(0.25, c.GetNear());
    EXPECT_EQ(500.0, c.GetFar());
    EXPECT_EQ(1, c.GetFlag());
    EXPECT_EQ(0.065, c.GetSeparation());
    EXPECT_EQ(&vps[2], c.GetViewport());
    EXPECT_EQ(nullptr, vps[2].ViewCamera);  // the mesh load registers it, not the record
    EXPECT_EQ(0.5f, c.alpha);

    // The local matrix is the stored placement.
    Group expected;
    for (int i = 0; i < 3; ++i) {
        expected.position[i] = rec.position[i];
        expected.rotation[i] = rec.rotation[i];
    }
    expected.ApplyPosition();
    expected.AnglesToMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(expected.localMatrix[i], c.localMatrix[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rec.rotation[i], c.euler[i]);

    // The reader stops after the placement chunk: the header chunk is 150 bytes from its id,
    // 12 before the kind word's end, and the placement 60.
    EXPECT_EQ(file.start - 12 + 150 + 60, in.Pos());
}

TEST(CameraRecordTest, ViewportByte) {
    struct Case {
        uint8_t byte;
        bool withArray;
        int before;  // the owner before: -1 none, else a viewport position
        int after;
    };
    const Case cases[] = {
        {2, true, -1, 2},  {0, true, 1, 0},    {3, true, -1, 3},
        {0xff, true, 1, 1}, {0xff, true, -1, -1},
        {5, true, -1, -1},  {4, true, 3, -1},   {0x80, true, 1, -1}, {0xfe, true, 1, -1},
        {2, false, -1, -1}, {2, false, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int(k.byte) << " array " << k.withArray
                                        << " before " << k.before);
        FixtureCamera rec;
        rec.viewport = k.byte;
        rec.id = 901;
        rec.drawFlags = 1;
        const RecordFile file(rec);
        Viewport vps[kViewportCount];
        Camera c;
        c.id = 300;
        if (k.before >= 0) c.SetViewport(&vps[k.before]);
        ZkvReader in = file.At();
        ASSERT_TRUE(c.ReadRecord(in, k.withArray ? vps : nullptr));
        EXPECT_EQ(k.after < 0 ? nullptr : &vps[k.after], c.GetViewport());
        // Without the array the store's id and draw flags stay.
        EXPECT_EQ(k.withArray ? 901 : 300, c.id);
        EXPECT_EQ(k.withArray ? 1 : 15, c.drawFlags);
    }
}

TEST(CameraRecordTest, NameFillingAllSixtyFourBytes) {
    FixtureCamera rec;
    rec.name = std::string(64, 'n');
    const RecordFile file(rec);
    Camera c;
    ZkvReader in = file.At();
    ASSERT_TRUE(c.ReadRecord(in, nullptr));
    EXPECT_EQ(wxString(64, 'n'), c.GetName());
}

TEST(CameraRecordTest, RecordCutShortChangesNothing) {
    FixtureCamera rec;
    rec.fov = 20;
    rec.name = "Cut";
    rec.position[0] = 9;
    const RecordFile file(rec);
    // The record and the placement's fixed fields end 142 - 4 + 60 bytes after the kind word.
    const size_t end = file.start + 138 + 60;
    for (size_t n = file.start; n < end; ++n) {
        std::vector<uint8_t> cut(file.bytes.begin(), file.bytes.begin() + static_cast<long>(n));
        ZkvReader in(cut);
        in.Skip(file.start);
        Viewport vps[kViewportCount];
        Camera c;
        EXPECT_FALSE(c.ReadRecord(in, vps)) << n;
        EXPECT_EQ(45.0, c.GetFov());
        EXPECT_EQ("Camera", c.GetName());
        EXPECT_EQ(0.0, c.position[0]);
        EXPECT_EQ(nullptr, c.GetViewport());
    }
}

TEST(CameraRecordTest, PlacementChunkTooShortForItsFieldsIsRefused) {
    FixtureCamera rec;
    RecordFile file(rec);
    // The placement frame follows the record's 138 bytes after the kind word.
    PatchU32(file.bytes, file.start + 138 + 4, 20);
    Camera c;
    ZkvReader in = file.At();
    EXPECT_FALSE(c.ReadRecord(in, nullptr));
    EXPECT_EQ(45.0, c.GetFov());
}

}  // namespace
