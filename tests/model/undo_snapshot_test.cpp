// Undo levels: capturing the store and the drawing into flat tables and writing them back gives
// the same model, shared records shared again, links, laid-out texts and exact camera values.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "model/camera.h"
#include "model/data_dir.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/undo_snapshot.h"
#include "test_font.h"
#include "zkv_fixture.h"
#include "text_strokes.h"

namespace {

const float kWhite[3] = {1, 1, 1};

// The camera glyph: one line between two points.
void PutCameraGlyph(const TempDataDir& dir) {
    // Written into the temporary data directory as camera.zkv, the file each camera in these tests
    // loads through DataDir::File.
    FixtureGroup glyph;
    // The second point has y 2, which a camera loaded at scale 2 reads back as 4.
    glyph.vertices = {{0, 0, 0}, {1, 2, 3}};
    glyph.colours = {{1, 0, 0}};
    glyph.lines = {{0, 1, 0, 0}};
    ZkvFixture f;
    f.AddGroup(glyph);
    dir.Put("camera.zkv", f.Finish());
}

void AddLine(Group& g, double x1, double y1, double x2, double y2, int snap = 0) {
    LineData l;
    l.Set(x1, y1, 0, x2, y2, 0);
    l.snap = snap;
    g.AddLine(l);
}

// Shared vertices, a snap line, a triangle, an arc, a circle, a two-line text and blocks.
void Fill(Group& g, double dx) {
    AddLine(g, dx, 0, dx + 10, 0);
    AddLine(g, dx + 10, 0, dx + 10, 10, 1);
    AddLine(g, dx + 10, 10, dx, 0);
    TriangleData t;
    t.SetVertex1(dx + 10, 0, 0);
    t.SetVertex2(dx + 20, 0, 0);
    t.SetVertex3(dx + 10, 5, 0);
    t.SetNormal1(0, 0, 1);
    t.SetNormal2(0, 1, 0);
    t.SetTexCoord3(0.25f, 0.75f);
    t.SetColour2(0.5f, 0.25f, 0);
    t.texture = 2;
    g.AddTriangle(t);
    const double c[3] = {dx + 30, 0, 0}, s[3] = {dx + 35, 0, 0}, e[3] = {dx + 30, 5, 0};
    // Block ids for the circle below, 4 and 9, the two blocks that are named further down.
    const uint8_t ids[4] = {4, 9, 0, 0};
    // Passing the start as the end makes the full circle; the next call is the arc from s to e.
    g.AddArc(c, s, s, 2, kWhite, ids);
    g.AddArc(c, s, e, 2, kWhite, nullptr);
    const double at[3] = {dx + 40, 0, 0};
    g.AddText("A\\nAA", at, 3, 0, 2, 30, 2, kWhite, nullptr, "stdtext");
    g.AddToBlock(4, {0, 2}, 1);
    g.SetBlockName(4, "four");
    g.SetBlockName(9, "nine");
    // A state of 2 on the third line, which the comparison of line states must find again after a
    // restore.
    g.lineAttrs[2].state = 2;
}

// The store of the round trip: a group P with a child C and a camera K between them, and the
// drawing.
void Build(GroupStore& store, Group& drawing) {
    // Creation order fixes the positions the tests rely on: P at 0, the camera at 1, C at 2.
    Group* p = store.NewGroup();
    Fill(*p, 0);
    p->SetName("P");
    p->position[0] = 3;
    p->rotation[2] = 0.5;
    p->ApplyPosition();
    p->AnglesToMatrix();
    p->alpha = 0.5f;
    Camera* k = store.NewCamera();
    k->LoadBinary(DataDir::File("/camera.zkv"), 2.0f);
    // Values such as 33.3333333333 and 5000.3 have no exact float form, so the bitwise comparison
    // later sees any loss of precision.
    k->fov = 33.3333333333;
    k->near = 0.1;
    k->far = 5000.3;
    k->separation = 0.7;
    k->stereo = 1;
    k->position[1] = -10;
    k->ApplyPosition();
    Group* c = store.NewGroup();
    AddLine(*c, 1, 1, 2, 2);
    // C becomes P's child, and the world matrices are brought up to date before anything is
    // captured.
    store.Link(p, c);
    store.UpdateWorldMatrices();
    // The drawing gets the same contents 100 units along x, so none of its points coincide with
    // P's.
    Fill(drawing, 100);
}

// Links are compared by index because the two stores hold different objects; -1 stands for no
// link.
int LinkIndex(const Group* g) { return g != nullptr ? g->index : -1; }

// A record's position in its pool, the way references are compared between two separate models.
template <typename Pool, typename R>
int PosIn(const Pool& pool, const R* rec) {
    return pool.Index(rec);
}

// Every field and every reference (by position) of a against b.
void ExpectSameGroup(const Group& a, const Group& b) {
    SCOPED_TRACE(std::string(a.GetName().utf8_str()));
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.drawFlags, b.drawFlags);
    EXPECT_EQ(0, std::memcmp(a.localMatrix, b.localMatrix, sizeof a.localMatrix));
    EXPECT_EQ(0, std::memcmp(a.worldMatrix, b.worldMatrix, sizeof a.worldMatrix));
    EXPECT_EQ(0, std::memcmp(a.position, b.position, sizeof a.position));
    EXPECT_EQ(0, std::memcmp(a.rotation, b.rotation, sizeof a.rotation));
    EXPECT_EQ(a.blockNames, b.blockNames);
    EXPECT_EQ(LinkIndex(a.prev), LinkIndex(b.prev));
    EXPECT_EQ(LinkIndex(a.parent), LinkIndex(b.parent));
    EXPECT_EQ(LinkIndex(a.firstChild), LinkIndex(b.firstChild));
    EXPECT_EQ(LinkIndex(a.next), LinkIndex(b.next));

    ASSERT_EQ(a.iv.GetCount(), b.iv.GetCount());
    for (int i = 0; i < a.iv.GetCount(); ++i) {
        EXPECT_EQ(a.iv[i].x, b.iv[i].x);
        EXPECT_EQ(a.iv[i].y, b.iv[i].y);
        EXPECT_EQ(a.iv[i].z, b.iv[i].z);
        EXPECT_EQ(a.iv[i].mark, b.iv[i].mark);
    }
    ASSERT_EQ(a.colours.GetCount(), b.colours.GetCount());
    for (int i = 0; i < a.colours.GetCount(); ++i) EXPECT_EQ(a.colours[i].g, b.colours[i].g);
    ASSERT_EQ(a.normals.GetCount(), b.normals.GetCount());
    for (int i = 0; i < a.normals.GetCount(); ++i) EXPECT_EQ(a.normals[i].y, b.normals[i].y);
    ASSERT_EQ(a.texCoords.GetCount(), b.texCoords.GetCount());
    for (int i = 0; i < a.texCoords.GetCount(); ++i) EXPECT_EQ(a.texCoords[i].v, b.texCoords[i].v);

    ASSERT_EQ(a.lines.GetCount(), b.lines.GetCount());
    ASSERT_EQ(a.lineAttrs.GetCount(), b.lineAttrs.GetCount());
    for (int i = 0; i < a.lines.GetCount(); ++i) {
        const Line &la = a.lines[i], &lb = b.lines[i];
        EXPECT_EQ(PosIn(a.iv, la.v1), PosIn(b.iv, lb.v1));
        EXPECT_EQ(PosIn(a.iv, la.v2), PosIn(b.iv, lb.v2));
        EXPECT_EQ(a.colours.Index(*la.c1), b.colours.Index(*lb.c1));
        EXPECT_EQ(a.lineAttrs[i].snap, b.lineAttrs[i].snap);
        EXPECT_EQ(a.lineAttrs[i].state, b.lineAttrs[i].state);
        EXPECT_EQ(0, std::memcmp(a.lineAttrs[i].blockIds, b.lineAttrs[i].blockIds, 4));
    }
    ASSERT_EQ(a.snapLines.GetCount(), b.snapLines.GetCount());
    for (int i = 0; i < a.snapLines.GetCount(); ++i)
        EXPECT_EQ(a.lines.Index(*a.snapLines[i]), b.lines.Index(*b.snapLines[i]));
    ASSERT_EQ(a.triangles.GetCount(), b.triangles.GetCount());
    for (int i = 0; i < a.triangles.GetCount(); ++i) {
        const Triangle &ta = a.triangles[i], &tb = b.triangles[i];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(PosIn(a.iv, ta.v[k]), PosIn(b.iv, tb.v[k]));
            EXPECT_EQ(a.colours.Index(*ta.c[k]), b.colours.Index(*tb.c[k]));
            EXPECT_EQ(PosIn(a.normals, ta.n[k]), PosIn(b.normals, tb.n[k]));
            EXPECT_EQ(a.texCoords.Index(*ta.t[k]), b.texCoords.Index(*tb.t[k]));
        }
        EXPECT_EQ(ta.texture, tb.texture);
        EXPECT_EQ(a.triangleAttrs[i].state, b.triangleAttrs[i].state);
    }
    ASSERT_EQ(a.arcs.GetCount(), b.arcs.GetCount());
    for (int i = 0; i < a.arcs.GetCount(); ++i) {
        const Arc &aa = a.arcs[i], &ab = b.arcs[i];
        EXPECT_EQ(PosIn(a.iv, aa.centre), PosIn(b.iv, ab.centre));
        EXPECT_EQ(PosIn(a.iv, aa.start), PosIn(b.iv, ab.start));
        EXPECT_EQ(PosIn(a.iv, aa.end), PosIn(b.iv, ab.end));
        EXPECT_EQ(aa.plane, ab.plane);
        EXPECT_EQ(aa.endAngle, ab.endAngle);
        ArcPoints pa = aa.Points(), pb = ab.Points();
        ASSERT_EQ(pa.GetCount(), pb.GetCount());
        for (int k = 0; k < pa.GetCount(); ++k) EXPECT_EQ(pa.Next().y, pb.Next().y);
        EXPECT_EQ(0, std::memcmp(a.arcAttrs[i].blockIds, b.arcAttrs[i].blockIds, 4));
    }
    ASSERT_EQ(a.texts.GetCount(), b.texts.GetCount());
    for (int i = 0; i < a.texts.GetCount(); ++i) {
        const CadText &ta = a.texts[i], &tb = b.texts[i];
        EXPECT_EQ(PosIn(a.iv, ta.insertion), PosIn(b.iv, tb.insertion));
        EXPECT_EQ(ta.text, tb.text);
        EXPECT_EQ(ta.style, tb.style);
        EXPECT_EQ(ta.alignment, tb.alignment);
        EXPECT_EQ(ta.angle, tb.angle);
        EXPECT_EQ(ta.width, tb.width);
        EXPECT_EQ(ta.totalHeight, tb.totalHeight);
        // A stroke count and one corner of the box check that the text was laid out again with the
        // test font.
        EXPECT_EQ(StrokesOf(ta).size(), StrokesOf(tb).size());
        EXPECT_EQ(ta.Corners()[2].x, tb.Corners()[2].x);
    }
}

void ExpectSameStore(GroupStore& a, GroupStore& b) {
    ASSERT_EQ(a.GetCount(), b.GetCount());
    EXPECT_EQ(LinkIndex(a.FirstRoot()), LinkIndex(b.FirstRoot()));
    for (int i = 0; i < a.GetCount(); ++i) {
        const Group* ga = a.Item(i);
        const Group* gb = b.Item(i);
        ASSERT_EQ(ga->type, gb->type) << i;
        // Type 0 is a plain group; every other type built here is a camera, compared after the
        // common fields.
        if (ga->type == 0) {
            ExpectSameGroup(*ga, *gb);
            EXPECT_EQ(ga->alpha, gb->alpha);
            continue;
        }
        // The camera fields are reachable only through Camera, so both casts must succeed.
        const auto* ca = dynamic_cast<const Camera*>(ga);
        const auto* cb = dynamic_cast<const Camera*>(gb);
        ASSERT_TRUE(ca != nullptr && cb != nullptr);
        ExpectSameGroup(*ca, *cb);  // the glyph tables, reloaded, included
        // Bit for bit: no rounding through single precision.
        EXPECT_EQ(0, std::memcmp(&ca->fov, &cb->fov, sizeof ca->fov));
        EXPECT_EQ(0, std::memcmp(&ca->near, &cb->near, sizeof ca->near));
        EXPECT_EQ(0, std::memcmp(&ca->far, &cb->far, sizeof ca->far));
        EXPECT_EQ(ca->separation, cb->separation);
        EXPECT_EQ(ca->stereo, cb->stereo);
        EXPECT_EQ(ca->viewport, cb->viewport);
    }
}

// Each test runs with the one-glyph test font installed and camera.zkv in a fresh data directory;
// the scope member hands the global font state back afterwards.
class UndoSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTestFont();
        PutCameraGlyph(dir);
    }
    FontTestScope font;
    TempDataDir dir;
};

}  // namespace

TEST_F(UndoSnapshotTest, RoundTripGivesTheSameModel) {
    GroupStore store, reference;
    Group drawing, referenceDrawing;
    Build(store, drawing);
    Build(reference, referenceDrawing);
    const double offset[3] = {1, 2, 3};
    const double saved[3] = {0, 0, 0};

    UndoSnapshot level;
    store.Renumber();
    level.SetGroupEditFlag(0);
    level.CaptureDrawing(drawing);
    level.Capture(store, offset, saved);
    // Three entries: P, the camera and C, with P at index 0 as the first root.
    EXPECT_EQ(3, level.GetCount());
    EXPECT_EQ(0, level.GetFirstRootIndex());

    // Change everything: unlink, merge the child into the drawing, edit and purge.
    Group* p = store.Item(0);
    Group* c = store.Item(2);
    ASSERT_EQ(1, c->Unlink());
    store.AppendRoot(c);
    drawing.Merge(*c, 1);
    drawing.DeleteLine(0, 1);
    p->DeleteTriangle(0, 1);
    p->SetSnapLines(0, {1});
    p->arcs[0].Translate(std::vector<double>{1, 1, 0}.data());
    p->SetBlockName(4, "changed");
    auto* k = static_cast<Camera*>(store.Item(1));
    k->fov = 10;
    // Reloaded at scale 1, so the glyph reaches y 4 again only through the restore's scale of 2.
    k->ReloadMesh(1.0f);

    double outOffset[3] = {0, 0, 0}, outSaved[3] = {9, 9, 9};
    // The captured offset (1, 2, 3) and saved (0, 0, 0) are written out, replacing the 9s.
    level.Restore(store, outOffset, outSaved, 2.0f);
    level.RestoreDrawing(drawing);
    // No position changed kind, so the restore refills the existing objects instead of making new
    // ones.
    EXPECT_EQ(p, store.Item(0));  // restored in place
    EXPECT_EQ(k, store.Item(1));
    EXPECT_EQ(2, outOffset[1]);
    EXPECT_EQ(0, outSaved[0]);
    ExpectSameStore(reference, store);
    ExpectSameGroup(referenceDrawing, drawing);
    // Two lines sharing an end share one record again.
    EXPECT_EQ(drawing.lines[0].v2, drawing.lines[1].v1);
    EXPECT_EQ(p->lines[0].v2, p->lines[1].v1);
    EXPECT_EQ(p, c->parent);
    EXPECT_EQ(1, k->lines.GetCount());  // the glyph, reloaded at the camera scale
    // Glyph y 2 at the restore's scale 2.0 gives 4.
    EXPECT_EQ(4.0, k->lines[0].v2->y);
}

TEST_F(UndoSnapshotTest, KindsThatChangedPlaceAreRebuilt) {
    GroupStore store, reference;
    Group drawing, referenceDrawing;
    Build(store, drawing);
    Build(reference, referenceDrawing);

    // Another layout, captured into the same slot first: a camera where P was, more groups.
    GroupStore other;
    Group otherDrawing;
    Camera* k = other.NewCamera();
    k->LoadBinary(DataDir::File("/camera.zkv"), 1.0f);
    k->fov = 60;
    // other holds a camera at 0 and groups at 1 to 3, against the store's group, camera, group.
    for (int i = 0; i < 3; ++i) Fill(*other.NewGroup(), 10.0 * i);
    other.Renumber();
    UndoSnapshot slot, original;
    // Null offsets are accepted when no offsets are to be captured or restored.
    slot.Capture(other, nullptr, nullptr);
    store.Renumber();
    original.Capture(store, nullptr, nullptr);

    // Position 2 is a group in both layouts, so this object must survive; positions 0 and 1 swap
    // kinds and are rebuilt, and position 3 is new.
    Group* keptGroupAt2 = store.Item(2);
    slot.Restore(store, nullptr, nullptr, 1.0f);
    ASSERT_EQ(4, store.GetCount());
    EXPECT_EQ(1, store.Item(0)->type);
    EXPECT_EQ(0, store.Item(1)->type);
    EXPECT_EQ(keptGroupAt2, store.Item(2));  // same kind at the same place: the same object
    EXPECT_EQ(60.0, static_cast<Camera*>(store.Item(0))->fov);
    ExpectSameStore(other, store);

    // Back to the original layout through a slot captured again (tables reused and cleared).
    store.Renumber();
    slot.Capture(store, nullptr, nullptr);
    // The store now has four entries and original only three, so this restore must also drop the
    // extra group.
    original.Restore(store, nullptr, nullptr, 2.0f);
    ExpectSameStore(reference, store);
    // The rebuilt camera took the glyph file from the data directory.
    auto* rebuilt = static_cast<Camera*>(store.Item(1));
    EXPECT_EQ(DataDir::File("/camera.zkv"), rebuilt->meshFile);
    EXPECT_EQ(1, rebuilt->lines.GetCount());
}

TEST_F(UndoSnapshotTest, EmptyStore) {
    GroupStore store;
    UndoSnapshot level;
    level.Capture(store, nullptr, nullptr);
    EXPECT_EQ(0, level.GetCount());
    EXPECT_EQ(-1, level.GetFirstRootIndex());
    Group drawing;
    Build(store, drawing);
    // Restoring the empty level removes everything Build added after the capture.
    level.Restore(store, nullptr, nullptr, 1.0f);
    EXPECT_EQ(0, store.GetCount());
    EXPECT_EQ(nullptr, store.FirstRoot());
}

TEST_F(UndoSnapshotTest, SnapshotOutlivesTheGroup) {
    UndoSnapshot level;
    Group copy;
    {
        // g lives only in this block, so a restore after it is gone shows the level keeps its own
        // copy of every value.
        Group g;
        Fill(g, 0);
        level.CaptureDrawing(g);
        // copy gets the same contents to compare against, since g cannot be read after the block.
        Fill(copy, 0);
    }
    Group restored;
    level.RestoreDrawing(restored);
    ExpectSameGroup(copy, restored);
}

// A camera's opacity and the texture list go back with a level, and a level no longer holds a
// model in which either changed.
TEST_F(UndoSnapshotTest, CameraOpacityAndTextureListGoBack) {
    GroupStore store;
    Group drawing;
    Build(store, drawing);
    auto* camera = static_cast<Camera*>(store.Item(1));
    ASSERT_EQ(1, camera->type);
    wxArrayString textures;
    // A single entry, so both an added entry and the return to one entry can be seen.
    textures.Add("/m/wood.png");
    const double offset[3] = {0, 0, 0};

    UndoSnapshot level;
    store.Renumber();
    // Passing the list makes it part of what the level captures.
    level.Capture(store, offset, offset, &textures);
    // Holds compares the level with the current store, offsets and texture list.
    EXPECT_TRUE(level.Holds(store, nullptr, offset, offset, &textures));
    camera->alpha = 0.5f;
    EXPECT_FALSE(level.Holds(store, nullptr, offset, offset, &textures));
    // The opacity is put back before the list changes, so the next false comes from the list
    // alone.
    camera->alpha = 1.0f;
    textures.Add("/m/stone.png");
    EXPECT_FALSE(level.Holds(store, nullptr, offset, offset, &textures));

    // Now both the opacity and the list differ, and the restore must put back both.
    camera->alpha = 0.5f;
    double outOffset[3], outSaved[3];
    level.Restore(store, outOffset, outSaved, 1.0f, &textures);
    EXPECT_EQ(camera, store.Item(1));
    EXPECT_EQ(1.0f, camera->alpha);
    ASSERT_EQ(1u, textures.GetCount());
    EXPECT_EQ("/m/wood.png", textures[0]);
    EXPECT_TRUE(level.Holds(store, nullptr, offset, offset, &textures));
}

// Block names count as the model's: a level no longer holds a group whose name of a block
// changed, and holds it again once the name is back, an emptied name counting as none.
TEST_F(UndoSnapshotTest, BlockNamesDecideWhetherALevelHoldsTheModel) {
    GroupStore store;
    Group drawing;
    Build(store, drawing);
    Group* g = store.Item(0);
    const double offset[3] = {0, 0, 0};
    UndoSnapshot level;
    store.Renumber();
    level.CaptureDrawing(drawing);
    level.Capture(store, offset, offset);
    // The drawing is passed here, so the drawing's block names count as well.
    ASSERT_TRUE(level.Holds(store, &drawing, offset, offset));

    const struct {
        const char* change;
        std::function<void()> apply;
        bool holds;
    } steps[] = {
        {"a block named", [&] { g->SetBlockName(200, "new"); }, false},
        {"its name emptied", [&] { g->SetBlockName(200, wxString()); }, true},
        {"a name changed", [&] { g->SetBlockName(4, "other"); }, false},
        {"the name back", [&] { g->SetBlockName(4, "four"); }, true},
        {"the drawing's block named", [&] { drawing.SetBlockName(1, "one"); }, false},
        {"its name moved to another block", [&] { drawing.RenumberBlock(1, 2); }, false},
        {"and emptied there", [&] { drawing.SetBlockName(2, wxString()); }, true},
    };
    // Each step acts on top of the ones before it, so holds says whether the model after all steps
    // so far matches the level; block 200 starts unnamed, so naming it differs and emptying it
    // matches again.
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(step.holds, level.Holds(store, &drawing, offset, offset)) << step.change;
    }
}
