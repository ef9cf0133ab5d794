// A model as the frame holds one (main drawing, store, texture list, document state with four
// viewports), written and read through the native format as Save and Open do.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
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
