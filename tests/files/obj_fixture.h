// OBJ text in the tests: bytes of a typed text or of a fixture, material libraries served from
// a table, a parse built into a fresh model, and the history lines a load sends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/frame_events.h"
#include "files/obj_file.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"

inline std::vector<uint8_t> ObjBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

inline wxString ObjFixtureDir() { return wxString(MARBOLT_FIXTURE_DIR) + "/"; }

inline std::vector<uint8_t> ObjFileBytes(const wxString& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ZkvReadFile(path, bytes)) << path;
    return bytes;
}

inline std::vector<uint8_t> ObjFixture(const char* name) { return ObjFileBytes(ObjFixtureDir() + name); }

// Libraries by file name; any other name cannot be read.
inline ObjLibraryReader ObjLibraries(std::map<wxString, std::string> files) {
    return [files](const wxString& name, std::vector<uint8_t>& bytes) {
        const auto found = files.find(name);
        if (found == files.end()) return false;
        bytes = ObjBytes(found->second);
        return true;
    };
}

// Parses text as a file in /models/ and builds it into the model; false (and nothing built) when
// the parse refuses it.
inline bool ObjRead(TestModel& m, const std::vector<uint8_t>& bytes, const ObjLibraryReader& libraries = {},
                    wxString* refusal = nullptr, ObjContent* kept = nullptr) {
    ObjContent content;
    wxString why;
    if (!ObjFile::Parse(bytes, "/models/", libraries, content, why)) {
        if (refusal) *refusal = why;
        return false;
    }
    ObjFile::Build(content, m.store, m.doc.TextureFiles, m.doc.OriginOffset);
    if (kept) *kept = std::move(content);
    return true;
}

class ObjHistory : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() == EVT_HISTORY_MESSAGE) Texts.push_back(static_cast<wxCommandEvent&>(event).GetString());
        return true;
    }
    std::vector<wxString> Texts;
};

// A corner of a built triangle.
inline std::array<double, 3> ObjCorner(const Triangle& t, int k) { return {t.v[k]->x, t.v[k]->y, t.v[k]->z}; }
inline std::array<float, 3> ObjNormal(const Triangle& t, int k) { return {t.n[k]->x, t.n[k]->y, t.n[k]->z}; }
inline std::array<float, 2> ObjUv(const Triangle& t, int k) { return {t.t[k]->u, t.t[k]->v}; }
