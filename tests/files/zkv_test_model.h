// A model as the frame holds one (main drawing, store, texture list, document state with four
// viewports), written and read through the native format as Save and Open do; a scratch
// directory and a file-size limit for the tests of the writers.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

struct TestModel {
    Group main;
    GroupStore store;
    Viewport viewports[kViewportCount];
    Viewport* active = nullptr;
    Viewport* hover = nullptr;
    DocumentState doc;

    TestModel() {
        for (int i = 0; i < kViewportCount; ++i) viewports[i].ViewportIndex = i;
        active = hover = &viewports[0];
        doc.FirstViewport = viewports;
        doc.ActiveViewportRef = &active;
        doc.HoverViewportRef = &hover;
        doc.Store = &store;
        doc.CurrentGroup = &main;
        doc.CameraScale = 1.0f;
        doc.PageCount = 1;
        doc.PaperUnits = 1.0;
        doc.DrawingUnits = 1.0 / 21.5;
        doc.ScaleFactor = 1.0;
        doc.VisibilityMask = 15;
    }

    // The file image Save writes, with the frame's paper id 1.
    std::vector<uint8_t> Write() {
        ZkvViewSettings view;
        view.TakeFromDocument(doc);
        std::vector<uint8_t> out;
        ZkvFile::WriteBinary(out, main, store, doc.TextureFiles, view);
        return out;
    }

    // What Open does with a file image once it parsed: empties nothing (the model is fresh),
    // builds, takes the textures and the view settings. Returns the parse result.
    int Read(const std::vector<uint8_t>& bytes, const wxString& path = "/models/m.zkv") {
        ZkvContent content;
        const int result = ZkvFile::ParseBinary(bytes, content);
        if (result != ZkvFile::kRead) return result;
        ZkvFile::BuildModel(content, main, store, viewports);
        ZkvFile::TexturePaths(content, path, doc.TextureFiles);
        if (content.hasView) content.view.ApplyToDocument(doc);
        return result;
    }
};

// Little-endian fields of a file image, for checking offsets and damaging files.
inline uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A triangle at the origin with the given texture number.
inline void AddUnitTriangle(Group& g, int texture) {
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    t.ComputeFlatNormal();
    t.texture = texture;
    g.AddTriangle(t);
}

// A directory of its own for each test, removed after it.
class ScratchDirTest : public ::testing::Test {
protected:
    explicit ScratchDirTest(const char* prefix) : prefix_(prefix) {}

    void SetUp() override {
        dir_ = wxFileName::CreateTempFileName(prefix_);
        wxRemoveFile(dir_);
        ASSERT_TRUE(wxFileName::Mkdir(dir_));
    }
    void TearDown() override { wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE); }

    wxString Path(const wxString& name) const { return dir_ + "/" + name; }
    size_t EntriesInDir() const {
        wxArrayString files;
        return wxDir::GetAllFiles(dir_, &files, "", wxDIR_FILES);
    }

    wxString dir_;

private:
    const char* prefix_;
};

// A limit on the size of the files this process writes while it lives: below a new file's size
// it stands in for a full disk. Set() is false when the limit could not be set.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        handled_ = true;
        rlimit small = saved_;
        small.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (set_) setrlimit(RLIMIT_FSIZE, &saved_);
        if (handled_) signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return set_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool handled_ = false;
    bool set_ = false;
};
