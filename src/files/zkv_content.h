// A native model file taken apart: every object's records as read and checked, and the view
// settings kept beside the model. The reader fills it from a file image; only a complete,
// consistent file gives one, so building the live model from it cannot fail half way.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/viewport.h"

struct DocumentState;

// The view and print settings of the file's view chunk.
struct ZkvViewSettings {
    float background[3] = {0, 0, 0};
    uint32_t visibility = 15;
    float cameraScale = 1.0f;
    double originOffset[3] = {0, 0, 0};
    double printWindow[4] = {0, 0, 0, 0};
    uint32_t unitIndex = 0;  // 0 mm, 1 in
    uint32_t paperId = 1;    // the print settings' paper code
    double printScale[3] = {1.0, 1.0 / 21.5, 1.0};  // paper units, drawing units, factor
    uint32_t printPage = 0;
    uint32_t pageCount = 1;
    uint8_t singleViewport = 0;
    uint8_t activeViewport = 0;  // 0 to 3
    std::array<Viewport, kViewportCount> viewports;

    // Takes the settings the document holds (everything but the print unit, the paper and the
    // single-viewport flag, which live in the frame and the view) and its four viewports.
    void TakeFromDocument(const DocumentState& doc);
    // Puts them back: the document's fields, the four viewports (each keeps the camera it looks
    // through and its own index) and the active and hover viewports. A camera scale that is not
    // a positive number leaves the document's.
    void ApplyToDocument(DocumentState& doc) const;
    // The camera scale ApplyToDocument leaves in a document that holds current.
    float CameraScaleOver(float current) const;
};

struct ZkvLineAttrRecord {
    uint32_t snap = 0;
    uint8_t blockIds[4] = {0, 0, 0, 0};
};

using ZkvBlockIds = std::array<uint8_t, 4>;

struct ZkvArcRecord {
    uint32_t centre = 0, start = 0, end = 0, colour = 0;
    uint8_t plane = 2;
};

struct ZkvTextRecord {
    uint32_t insertion = 0, colour = 0;
    uint8_t plane = 2, alignment = 1, flip = 0;
    double height = 0, angle = 0;
    wxString text, style;
};

// Per-record sizes of the geometry tables.
constexpr size_t kZkvLineRefs = 4;       // vertex 1, vertex 2, colour 1, colour 2
constexpr size_t kZkvTriangleWords = 13;  // 3 vertices, 3 colours, 3 normals, 3 uvs, texture

// One object chunk: a plain group (kind 0) or a camera (kind 1). References are positions in
// the object's own tables and have been checked against them.
struct ZkvObjectRecord {
    uint32_t kind = 0;
    uint32_t id = 0;
    uint32_t drawFlags = 15;
    wxString name;
    int32_t links[4] = {-1, -1, -1, -1};  // previous, next, parent, first child (store positions)

    // Group part.
    std::vector<ZkvLineAttrRecord> lineAttrs;
    std::vector<ZkvBlockIds> triangleAttrs, arcAttrs, textAttrs;
    std::vector<std::pair<uint8_t, wxString>> blocks;  // named blocks in file order

    // Camera part.
    double fov = 45.0, near = 1.0, far = 1000.0, separation = 1.0;
    uint8_t stereo = 0;
    uint8_t viewport = 0xff;  // 0 to 3, or none

    // Placement.
    float alpha = 1.0f;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};

    // Geometry (groups only).
    std::vector<double> vertices;   // x, y, z
    std::vector<float> colours;     // r, g, b
    std::vector<float> normals;     // x, y, z
    std::vector<float> texCoords;   // u, v
    std::vector<uint32_t> lines;      // kZkvLineRefs per line
    std::vector<uint32_t> triangles;  // kZkvTriangleWords per triangle
    std::vector<ZkvArcRecord> arcs;
    std::vector<ZkvTextRecord> texts;
};

struct ZkvContent {
    int32_t firstRoot = -1;
    wxArrayString textureNames;  // bare file names, in texture-number order
    std::vector<ZkvObjectRecord> objects;  // object 0 is the main drawing
    bool hasView = false;
    ZkvViewSettings view;
};
