// Building parsed DXF content into a group, keeping the content or letting it go as it is built.
#include <vector>

#include "dxf_fixture.h"

namespace {

// Both builds make the same group; the releasing one leaves nothing of the content but where the
// file ended early.
TEST(DxfBuild, ReleasingBuildMakesTheSameGroupAndEmptiesTheContent) {
    // The second file ends inside its second line.
    const std::vector<uint8_t> cut = DxfBytes("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n2\n30\n0\n11\n3\n21\n"
                                              "4\n31\n0\n0\nLINE\n8\n0\n10\n5\n");
    const double zero[3] = {0, 0, 0};
    for (const std::vector<uint8_t>& file : {DxfFixture("texts.dxf"), cut}) {
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(file, zero, content, refusal)) << refusal.reason;
        Group kept, released;
        DxfFile::Build(content, kept);
        const size_t endedEarlyAt = content.endedEarlyAt;
        DxfFile::BuildReleasing(content, released);
        EXPECT_TRUE(content.lines.empty() && content.triangles.empty() && content.texts.empty() && content.arcs.empty());
        EXPECT_EQ(content.endedEarlyAt, endedEarlyAt);

        ASSERT_EQ(released.lines.GetCount(), kept.lines.GetCount());
        ASSERT_EQ(released.texts.GetCount(), kept.texts.GetCount());
        for (int i = 0; i < kept.texts.GetCount(); ++i) {
            const CadText &a = released.texts[i], &b = kept.texts[i];
            EXPECT_EQ(a.text, b.text) << i;
            EXPECT_EQ(a.style, b.style) << i;
            EXPECT_EQ(a.alignment, b.alignment) << i;
            EXPECT_EQ(a.insertion->x, b.insertion->x) << i;
            EXPECT_EQ(a.insertion->y, b.insertion->y) << i;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(a.Corners()[k].x, b.Corners()[k].x) << i << " corner " << k;
        }
    }
}

}  // namespace
