// The pieces both older readers share.
#include "files/zkv_older_parse.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace ZkvOlder {

// A line that ends while still agreeing with "ver3data=", the empty line among them, counts as a
// version line cut short.
int CheckVersionLine(std::string_view line, std::string_view versionLine) {
    if (line == versionLine) return 0;
    constexpr std::string_view prefix = "ver3data=";
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (i >= line.size()) return -4;  // ends before the number
        if (line[i] != prefix[i]) return -2;
    }
    size_t at = prefix.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) return -4;
    // std::from_chars takes no leading plus sign, so it is stepped over.
    if (line[at] == '+') ++at;
    double value = 0;
    // Only whether a number starts here matters. Against "ver3data=4.0", "ver3data=4.0b" reads 4.0
    // and gives -4; "ver3data=x" finds none and gives -2.
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
    (void)end;
    // A version number, but not the one this reader takes or not written as it writes it.
    return error == std::errc::invalid_argument ? -2 : -4;
}

// The bound keeps the conversion to float in range.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

bool OffsetPoint(const double p[3], const double offset[3], double out[3]) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(p[i])) return false;
        out[i] = p[i] - offset[i];
    }
    return true;
}

wxString BareFileName(const wxString& name) {
    // Both separators count: "a/b\\c.bmp" gives "c.bmp".
    const size_t cut = name.find_last_of("/\\");
    return cut == wxString::npos ? name : name.substr(cut + 1);
}

bool GroupMap::Add(ZkvOlderGroup::Kind kind, int32_t fileId) {
    if (content_.groups.size() >= kMaxGroups) return false;
    ZkvOlderGroup g;
    g.kind = kind;
    g.fileId = fileId;
    content_.groups.push_back(g);
    return true;
}

bool GroupMap::SetRoot(bool exists) {
    // Cleared first, so a root row of zeros leaves id 0 unmapped; a root group from an earlier
    // call stays in content.groups.
    root_ = kNone;
    if (!exists) return true;
    if (!Add(ZkvOlderGroup::kRoot, 0)) return false;
    root_ = static_cast<int64_t>(content_.groups.size()) - 1;
    return true;
}

bool GroupMap::Declare(int32_t fileId) {
    if (!Add(ZkvOlderGroup::kDeclared, fileId)) return false;
    // emplace keeps an existing entry, so a repeated id keeps the group it first reached.
    declared_.emplace(fileId, static_cast<uint32_t>(content_.groups.size() - 1));
    return true;
}

void GroupMap::Name(int32_t fileId, int64_t k, const wxArrayString& names) {
    const auto found = declared_.find(fileId);
    if (found == declared_.end() || k < 1 || k > static_cast<int64_t>(names.size())) return;
    content_.groups[found->second].name = names[static_cast<size_t>(k - 1)];
}

void GroupMap::StartSection() {
    previousId_ = 0;
    target_ = root_;
}

int64_t GroupMap::Target(int32_t fileId) {
    // Runs share an id: ids 5, 5, 5, 7 cost one lookup for 5 and one for 7.
    if (fileId == previousId_) return target_;
    previousId_ = fileId;
    const auto found = declared_.find(fileId);
    if (found != declared_.end()) {
        target_ = found->second;
    } else if (fileId == 0) {
        target_ = root_;
    } else {
        // Recorded in declared_, so later rows with this id, in any section, reuse it.
        if (!Add(ZkvOlderGroup::kUndeclared, fileId)) return kTooMany;
        target_ = static_cast<int64_t>(content_.groups.size()) - 1;
        declared_.emplace(fileId, static_cast<uint32_t>(target_));
    }
    return target_;
}

}  // namespace ZkvOlder
