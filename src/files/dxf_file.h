// DXF: the drawing entities of other programs read into a group, and the model written out
// between the header and trailer templates of the data directory.
//
// Reading is split in two so that a damaged file changes nothing: Parse takes the file's bytes
// apart into a DxfContent and touches no model; Build then adds that content to a group and
// cannot fail. Writing builds the whole file in memory first and replaces the target through a
// temporary file only when every byte went out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "files/file_object.h"
#include "files/read_progress.h"

class Group;
class GroupStore;
class wxWindow;
struct DocumentState;

// The DXF colour index: entry k is the colour of colour number k, as r, g, b from 0 to 1.
using AciTable = std::array<std::array<float, 3>, 256>;
const AciTable& AciPalette();

// True when the bytes are well-formed UTF-8.
bool DxfIsUtf8(const uint8_t* bytes, size_t size);

// One entity as read, every point already placed in the world (through its object coordinate
// system where it has one) and less the origin offset. Colours come from the palette.
struct DxfLineRecord {
    double p1[3], p2[3];
    std::array<float, 3> colour;
};

struct DxfTriangleRecord {
    double p[3][3];
    float normal[3];
    std::array<float, 3> colour;
};

struct DxfTextRecord {
    wxString text;  // as it is added: codes read, a multi-line text wrapped to its width
    double point[3];
    int alignment = 1;  // 1 top left ... 9 bottom right
    int flip = 0;
    double angle = 0;  // degrees
    double height = 1;
    int plane = 2;  // the axis plane it lies in, the nearest to its own
    std::array<float, 3> colour;
};

// A circle has equal start and end. An arc whose plane is no axis plane comes as lines.
struct DxfArcRecord {
    double centre[3], start[3], end[3];
    int plane = 2;
    std::array<float, 3> colour;
};

struct DxfContent {
    std::vector<DxfLineRecord> lines;
    std::vector<DxfTriangleRecord> triangles;
    std::vector<DxfTextRecord> texts;
    std::vector<DxfArcRecord> arcs;
    // The last line of a file that ended inside a section, 0 for one that did not. The entity
    // it cut short is not in the content, nor a polyline that may have had more vertices.
    size_t endedEarlyAt = 0;
};

// Why a file was refused: the 1-based line where it happened and a reason in English (the
// history line translates it).
struct DxfRefusal {
    size_t line = 0;
    wxString reason;
};

class DxfFile : public FileObject {
public:
    // Takes the first ENTITIES section of a file image apart. True fills content; false fills
    // refusal and leaves content as it was. offset is the document's origin offset, which every
    // point loses. A binary DXF and a file whose first line is no group code (no DXF at all) are
    // refused; a file cut short is read up to its last whole entity.
    static bool Parse(const std::vector<uint8_t>& bytes, const double offset[3], DxfContent& content,
                      DxfRefusal& refusal);
    // Adds parsed content to a group: lines, triangles, texts (each laid out once with the
    // default style) and arcs.
    static void Build(const DxfContent& content, Group& group);
    // Build, letting each text's string go once it is added and the rest of the content after:
    // only endedEarlyAt is left. Open and Insert use it, so a file of many texts is not held
    // twice while its model is built.
    static void BuildReleasing(DxfContent& content, Group& group);
    // The history line of a refused file: "Error: <name> line <n>: <reason>".
    static wxString RefusalText(const wxString& fileName, const DxfRefusal& refusal);
    // The history line of content whose file ended early, naming the line; empty when it did not.
    static wxString EndedEarlyText(const wxString& fileName, const DxfContent& content);

    enum { kRead = 0, kCannotOpen = -1, kRefused = -3 };
    // File > Insert: reads the file at path into the document's current group. Only after a good
    // parse does beforeBuild run; the current group and the origin offset are read after it.
    // kRead (also when the file holds nothing this reader understands; a file that ended early
    // sends EndedEarlyText to the target after the build); kCannotOpen or kRefused
    // (the reason in LastRefusal, "line N: ...") after "Open file failed <path>" was shown over
    // parent, with nothing changed and beforeBuild not run.
    int Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild = {});
    // Why the last Load refused its file, translated; empty when it did not.
    const wxString& LastRefusal() const { return Refusal; }

    // The whole file of a model: the header template, every group's entities (the current
    // group first, then the store in index order, each point through its group's world matrix
    // plus offset), the trailer template. False when a template cannot be read, or when the
    // DXF reader would build of it what the range check refuses, read under offset (as Open
    // reads it in this session) or under none (ExportRefusal), with the message in failure.
    static bool Compose(Group& current, GroupStore& store, const double offset[3], std::string& out,
                        wxString& failure);
    // Compose, then the bytes to path. False with the message in failure ("Open file failed
    // <path>" for a file that cannot be written, "Create file failed <path>" when the new file
    // cannot be made or written, or the missing template's); the file at path is then as it was.
    static bool Write(const wxString& path, DocumentState& state, wxString& failure);
    // Write, telling a failure in a message box over parent.
    bool Save(const wxString& path, DocumentState* state, wxWindow* parent);

private:
    wxString Refusal;
};
