// What the readers of the two older native versions share: the check of the version line, the
// table that sends each element to its group, and the limits on what a file may ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/arrstr.h>

#include "files/zkv_older_content.h"

namespace ZkvOlder {

// A file may make at most this many groups: each costs far more memory than its row. At about
// 2 KB a group, a file of nothing but empty groups stops below half a gigabyte.
constexpr size_t kMaxGroups = 262144;

// The first line against a version line such as "ver3data=4.0": 0 when equal; -2 (not a ZKV
// file) when it is no "ver3data=" line followed by a number; -4 (a version not read) otherwise,
// also for a line that ends before the number.
int CheckVersionLine(std::string_view line, std::string_view versionLine);

// A double that fits a float: colours, normals and texture coordinates.
bool FitsFloat(double v);
// p - offset for every coordinate; false when a number of p is not finite. Where the result
// lies is for the model's range check to judge once the model is built.
bool OffsetPoint(const double p[3], const double offset[3], double out[3]);

// The last component of a stored texture path: textures lie beside the model.
wxString BareFileName(const wxString& name);

// The group each element goes to. Element rows name groups by file id; a run of rows with the
// same id goes to one group, the id 0 to the root group (dropped when there is none), an id no
// row declared to a group of its own.
class GroupMap {
public:
    explicit GroupMap(ZkvOlderContent& content) : content_(content) {}

    // The root row: a new root group when any value is non-zero, else none. False when the file
    // makes too many groups.
    bool SetRoot(bool exists);
    // A group row; the first row of an id is the one elements reach.
    bool Declare(int32_t fileId);
    // An [ID] pair: the declared group of fileId takes the k-th name (from 1); other pairs do
    // nothing.
    void Name(int32_t fileId, int64_t k, const wxArrayString& names);

    // Called at the start of each element section.
    void StartSection();
    // The position of the element's group in content.groups, kNone to drop it, kTooMany when
    // the file makes too many groups.
    static constexpr int64_t kNone = -1, kTooMany = -2;
    int64_t Target(int32_t fileId);

private:
    bool Add(ZkvOlderGroup::Kind kind, int32_t fileId);

    ZkvOlderContent& content_;
    std::unordered_map<int32_t, uint32_t> declared_;
    int64_t root_ = kNone;
    int32_t previousId_ = 0;
    int64_t target_ = kNone;
};

}  // namespace ZkvOlder
