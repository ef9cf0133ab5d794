// Saving to disk: the file is replaced only when the whole new file was written.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "model/line_data.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"

namespace {

// Each test gets its own scratch directory named with the prefix "zkvsave", removed in TearDown,
// so EntriesInDir counts only the files this test made.
class ZkvSave : public ScratchDirTest {
protected:
    ZkvSave() : ScratchDirTest("zkvsave") {}
};

// Line i runs from (i,0,0) to (i,1,0), so no two lines of a model are equal.
void AddLines(TestModel& m, int count) {
    LineData l;
    for (int i = 0; i < count; ++i) {
        l.Set(i, 0, 0, i, 1, 0);
        m.main.AddLine(l);
    }
}

TEST_F(ZkvSave, WritesTheFileImage) {
    TestModel m;
    AddLines(m, 3);
    const wxString path = Path("a.zkv");
    ASSERT_TRUE(ZkvFile::SaveBinary(path, m.main, m.store, m.doc.TextureFiles, ZkvViewSettings()));
    std::vector<uint8_t> onDisk;
    ASSERT_TRUE(ZkvReadFile(path, onDisk));
    ZkvViewSettings view;
    std::vector<uint8_t> image;
    ZkvFile::WriteBinary(image, m.main, m.store, m.doc.TextureFiles, view);
    EXPECT_EQ(onDisk, image);
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind

    ZkvContent content;
    ASSERT_EQ(ZkvFile::ReadBinaryFile(path, content), ZkvFile::kRead);
    // Each saved line takes kZkvLineRefs entries of the lines array, so three lines give 3 *
    // kZkvLineRefs.
    EXPECT_EQ(content.objects.front().lines.size(), 3u * kZkvLineRefs);
}

// A model of several megabytes goes out in blocks, its chunk lengths patched afterwards.
TEST_F(ZkvSave, LargeFileOnDiskEqualsTheImage) {
    TestModel m;
    AddLines(m, 1);
    Group* g = m.store.NewGroup();
    LineData l;
    // The 100000 lines of this one group push the image past the 4 MiB (4u << 20 = 4194304 bytes)
    // checked below.
    for (int i = 0; i < 100000; ++i) {
        l.Set(i, 0, 0, i, 1, 0.5);
        g->AddLine(l);
    }
    m.store.NewGroup()->AddLine(l);
    const wxString path = Path("big.zkv");
    ASSERT_TRUE(ZkvFile::SaveBinary(path, m.main, m.store, m.doc.TextureFiles, ZkvViewSettings()));
    std::vector<uint8_t> onDisk, image;
    ASSERT_TRUE(ZkvReadFile(path, onDisk));
    ZkvFile::WriteBinary(image, m.main, m.store, m.doc.TextureFiles, ZkvViewSettings());
    ASSERT_GT(image.size(), 4u << 20);  // more than one block
    // The vectors are compared with == inside EXPECT_TRUE so that a failure does not print two
    // multi-megabyte vectors.
    EXPECT_TRUE(onDisk == image);
}

TEST_F(ZkvSave, UncreatableFileIsReportedAndNothingWritten) {
    TestModel m;
    // The folder "missing/dir" is never created, so the file cannot be opened, and the scratch
    // directory must stay empty.
    EXPECT_FALSE(ZkvFile::SaveBinary(Path("missing/dir/a.zkv"), m.main, m.store, m.doc.TextureFiles,
                                     ZkvViewSettings()));
    EXPECT_EQ(EntriesInDir(), 0u);
}

// A file-size limit below the new file's size stands in for a full disk.
TEST_F(ZkvSave, FailedWriteKeepsTheOldFile) {
    const wxString path = Path("a.zkv");
    TestModel old;
    AddLines(old, 1);
    ASSERT_TRUE(ZkvFile::SaveBinary(path, old.main, old.store, old.doc.TextureFiles, ZkvViewSettings()));
    std::vector<uint8_t> before;
    ASSERT_TRUE(ZkvReadFile(path, before));

    TestModel bigger;
    AddLines(bigger, 500);
    bool written = true;
    {
        // 4096 bytes is meant to lie above the one-line file but below the 500-line one.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        written = ZkvFile::SaveBinary(path, bigger.main, bigger.store, bigger.doc.TextureFiles,
                                      ZkvViewSettings());
    }

    EXPECT_FALSE(written);
    std::vector<uint8_t> after;
    ASSERT_TRUE(ZkvReadFile(path, after));
    EXPECT_EQ(after, before);
    // Only the old file remains; the failed save left no temporary file.
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace
