// The native binary model format: a chunked little-endian file holding the texture list, the
// main drawing, every stored group and camera, and the view settings.
//
// Reading is split in two so that a damaged file changes nothing: ParseBinary checks a whole
// file image and takes it apart into a ZkvContent; only then does the caller empty its model
// and BuildModel put the content in, which cannot fail. Writing goes to memory first and then
// to a temporary file beside the target that replaces it only when every byte was written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "files/file_object.h"
#include "files/read_progress.h"
#include "files/zkv_content.h"
#include "files/zkv_older_content.h"
#include "model/placement_range.h"

class Group;
class GroupStore;
class wxWindow;
struct DocumentState;
struct Viewport;

class ZkvFile : public FileObject {
public:
    // Results of the readers. Open reports kCannotOpen and kDamaged as "Error: Open failed" and
    // kBadVersion as "Error: ZKV version error"; kNotZkv sends the file to the other readers.
    enum {
        kRead = 0,
        kCannotOpen = -1,
        kNotZkv = -2,      // no "ZKV1" magic
        kDamaged = -3,     // the magic and version are right but the content is not
        kBadVersion = -4,  // "ZKV1" with a version other than 5.0
    };

    // Checks a whole file image and takes it apart; kRead fills content, anything else leaves
    // it as it was.
    static int ParseBinary(const std::vector<uint8_t>& bytes, ZkvContent& content);
    // ParseBinary on the file's bytes; kCannotOpen when it cannot be read.
    static int ReadBinaryFile(const wxString& path, ZkvContent& content);

    // Puts parsed content into an emptied model: object 0 into mainDrawing, the other objects
    // as new groups and cameras of the (empty) store, linked as stored. viewports is the view's
    // array of four, which cameras bound to a viewport take as their owner; none binds nothing.
    // Texts are laid out with their fonts; arcs are tessellated.
    static void BuildModel(const ZkvContent& content, Group& mainDrawing, GroupStore& store,
                           Viewport* viewports);
    // The texture list of an opened model: each stored name beside the model file.
    static void TexturePaths(const ZkvContent& content, const wxString& modelPath,
                             wxArrayString& textureFiles);
    // Gives every camera of the store its glyph from the data directory's camera model.
    static void LoadCameraMeshes(GroupStore& store, float cameraScale);

    // File > Insert of a binary file (zkv_insert.cpp): the file is read and parsed whole; only
    // then beforeBuild runs, the file's directory becomes the start directory and MergeModel
    // adds the content. kRead, or the reader's result with nothing changed.
    int InsertBinary(const wxString& path, DocumentState& document, wxWindow* frame,
                     const BeforeBuild& beforeBuild = {});
    // Whether merging the content adds any group: stored objects, or a main drawing with elements.
    static bool AddsGroups(const ZkvContent& content);
    // Adds parsed content to a model: the texture names beside dir (a path already listed keeps
    // its number), every object as a new group or camera with an id of its own, the saved main
    // drawing as a root after the model's roots followed by the file's root chain, or dropped
    // when it holds nothing. New cameras get their glyphs; matrices are brought up to date.
    static void MergeModel(const ZkvContent& content, const wxString& dir, DocumentState& document);

    // The file image of a model. Renumbers the store and the records of every group so that
    // references are table positions.
    static void WriteBinary(std::vector<uint8_t>& out, Group& mainDrawing, GroupStore& store,
                            const wxArrayString& textureFiles, const ZkvViewSettings& view);
    // Writes the model to path through a temporary file beside it; true only when the whole
    // file was written and put in place. On false the file that was there is unchanged and
    // nothing has been shown.
    static bool SaveBinary(const wxString& path, Group& mainDrawing, GroupStore& store,
                           const wxArrayString& textureFiles, const ZkvViewSettings& view);

    // The older versions (zkv_text40_*.cpp, zkv_tagged40b_reader.cpp, zkv_older_builder.cpp).
    // The parsers check a whole file image and take it apart with offset (the origin offset)
    // taken off every point: kRead fills content; kNotZkv when the first line is no version
    // line, kBadVersion when it names another version, kDamaged (error says where and why) when
    // the file is damaged; content is then as it was. Text 4.0 also gives kCannotOpen for a
    // byte-order mark whose encoding the rest does not follow.
    static int ParseText40(const std::vector<uint8_t>& bytes, const double offset[3], ZkvOlderContent& content,
                           ZkvParseError& error);
    static int ParseTagged40b(const std::vector<uint8_t>& bytes, const double offset[3],
                              ZkvOlderContent& content, ZkvParseError& error);
    // Tagged 4.0b when the file starts with its version line, else text 4.0; a damaged file is
    // told to the target as one history line naming path.
    int ParseOlder(const wxString& path, const std::vector<uint8_t>& bytes, const double offset[3],
                   ZkvOlderContent& content);
    // Adds parsed content to a model: the texture names (beside dir, reusing equal entries of
    // textureFiles) and the groups, as new roots of the store after the groups it holds.
    static void BuildOlder(const ZkvOlderContent& content, const wxString& dir, GroupStore& store,
                           wxArrayString& textureFiles);
    // Parse and build into the document's model; the directory of path becomes its start
    // directory. The results of the parsers, and kCannotOpen when the file cannot be read.
    int LoadText40(const wxString& path, DocumentState& document, wxWindow* frame);
    int LoadTagged40b(const wxString& path, DocumentState& document, wxWindow* frame);
    // File > Insert of an older file: tagged 4.0b when it starts with that version line, else
    // text 4.0. Only after a good parse does beforeBuild run; the origin offset is then read
    // again and the content built as LoadText40 does. A damaged file says where and why in
    // LastRefusal ("line N: ..." or "byte N: ...") and sends nothing to the target.
    int InsertOlder(const wxString& path, DocumentState& document, wxWindow* frame,
                    const BeforeBuild& beforeBuild = {});
    // Why the last read refused its file, translated; empty when it did not.
    const wxString& LastRefusal() const { return Refusal; }

    // The text 4.0 image of the document's model: the current group as group 0, every stored
    // group and camera through its world matrix, with the origin offset added to every point.
    // readBack (may be null) gets what the reader's range check would refuse of it, read under the
    // document's origin offset (as Open reads it in this session) or under none; kNone when it
    // would take it all. Texts are written with the plane, angle and mirroring they are seen
    // with (the nearest axis plane when none); the reader brings every arc back in X-Y, so an arc
    // seen in no plane parallel to X-Y is written as the segments the view draws of it, counted
    // in arcsAsSegments (may be null).
    static std::string WriteText40(DocumentState& document, int unitIndex, int paperId,
                                   RangeFault* readBack = nullptr, int* arcsAsSegments = nullptr);
    // Writes it to path through a temporary file beside it; true only when the whole file was
    // written and put in place. On false the user has been told ("Open file failed <path>" for a
    // file that exists, "Create file failed <path>" otherwise, or ExportRefusal for an image
    // that would not read back, which is not written) and the file there is unchanged.
    static bool SaveText40(const wxString& path, DocumentState& document, int unitIndex, int paperId,
                           wxWindow* frame, int* arcsAsSegments = nullptr);
    // File > Export: SaveText40, then a history line to the target saying how many arcs were
    // written as segments, when any were.
    bool ExportText40(const wxString& path, DocumentState& document, int unitIndex, int paperId, wxWindow* frame);

private:
    wxString Refusal;
};

// ISO-8859-1 bytes of a text: one byte per character, '?' for a character above U+00FF.
std::vector<uint8_t> ZkvLatin1Bytes(const wxString& text);
