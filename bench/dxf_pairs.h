// DXF text written as a current CAD program writes it, for the benchmarks that open such files:
// right-aligned group codes, CR LF, handles, owners, layers and subclass markers.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>

namespace bench {

class DxfPairs {
public:
    void Pair(int code, const std::string& value) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", code);
        out += buf;
        out += "\r\n";
        out += value;
        out += "\r\n";
    }
    void Real(int code, double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Pair(code, std::string(buf, r.ptr));
    }
    void Int(int code, long v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%6ld", v);
        Pair(code, buf);
    }
    // An entity's first pairs: its kind, handle, owner, layer and subclasses.
    void Head(const char* kind, const char* layer, const char* subclass) {
        Pair(0, kind);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", handle_++);
        Pair(5, buf);
        Pair(330, "1F");
        Pair(100, "AcDbEntity");
        Pair(8, layer);
        Pair(100, subclass);
    }
    // The header naming the version and the opening of the entities section.
    void StartEntities() {
        Pair(0, "SECTION");
        Pair(2, "HEADER");
        Pair(9, "$ACADVER");
        Pair(1, "AC1015");
        Pair(0, "ENDSEC");
        Pair(0, "SECTION");
        Pair(2, "ENTITIES");
    }
    void EndEntities() {
        Pair(0, "ENDSEC");
        Pair(0, "EOF");
    }
    std::string out;

private:
    unsigned handle_ = 0x100;
};

}  // namespace bench
