// Reading a material library: of each material only its name and the file name of its first
// diffuse texture image, which is looked for beside the OBJ file whatever directory it names.
#include <string_view>

#include "files/obj_file.h"
#include "files/obj_text.h"
#include "files/zkv_older_parse.h"

namespace {

// A map_Kd rest starting with options ("-s 1 1 1 -o 0 0 0 name") names the image by its last
// word.
std::string_view ImageName(std::string_view rest) {
    if (rest.empty() || rest.front() != '-') return rest;
    std::vector<std::string_view> words;
    ObjSplitWords(rest, words);
    return words.back();
}

}  // namespace

std::vector<MtlMaterial> ObjFile::ParseLibrary(const std::vector<uint8_t>& bytes, const wxString& directory) {
    std::vector<MtlMaterial> materials;
    ObjTextLines text(bytes);
    if (!text.Decoded()) return materials;
    bool imageTaken = true;
    std::string_view line, keyword, rest;
    while (text.Next(line)) {
        ObjSplitKeyword(line, keyword, rest);
        if (keyword == "newmtl") {
            materials.push_back(MtlMaterial{text.Decode(rest), wxString()});
            imageTaken = false;
        } else if (keyword == "map_Kd" && !imageTaken && !rest.empty()) {
            const wxString name = ZkvOlder::BareFileName(text.Decode(ImageName(rest)));
            if (!name.empty()) materials.back().texture = directory + name;
            imageTaken = true;
        }
    }
    return materials;
}
