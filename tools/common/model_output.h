// What the generators of kept model files share: writing a model through the program's own
// writer, or checking that the kept file is what the writer makes now.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class Group;
class GroupStore;
struct ZkvViewSettings;

// Writes the model's image to path, or with check set compares it with the file there; says on
// standard error what failed.
bool OutputModel(Group& main, GroupStore& store, const wxArrayString& textures, const ZkvViewSettings& view,
                 const wxString& path, bool check);

// The binary image the writer makes of the model.
std::vector<uint8_t> ModelImage(Group& main, GroupStore& store, const wxArrayString& textures,
                                const ZkvViewSettings& view);
