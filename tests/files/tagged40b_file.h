// A tagged binary 4.0b file built as another writer lays it out, for the tests that read one.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "zkv_test_model.h"

// A tagged binary 4.0b file laid out as its writer lays it out.
class Tagged40b {
public:
    Tagged40b() {
        Raw("ver3data=4.0b\n");
        U32(0xffffffff);
        U8(0xff);
    }
    void U8(uint8_t v) { b.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    void Str(const std::string& s) {
        const uint16_t n = static_cast<uint16_t>(s.size());
        U8(static_cast<uint8_t>(n));
        U8(static_cast<uint8_t>(n >> 8));
        Raw(s);
    }
    // Opens a section: its length is patched by End.
    size_t Section(const std::string& tag) {
        const size_t at = b.size();
        U32(0);
        Str(tag);
        return at;
    }
    void End(size_t at) { PutU32(b, at, static_cast<uint32_t>(b.size() - at)); }
    // A subsection of [GROUP]: the tag first, then the length.
    size_t Sub(const std::string& tag) {
        Str(tag);
        const size_t at = b.size();
        U32(0);
        return at;
    }
    void Points(std::initializer_list<double> v) {
        for (double x : v) F64(x);
    }

    std::vector<uint8_t> b;
};

// A 4.0b file holding a root group and one text of it at (x, 2, 0), as another writer lays it out.
inline std::vector<uint8_t> TextFile40b(const std::string& text, double x = 2, double height = 2) {
    Tagged40b f;
    size_t s = f.Section("[GROUP]");
    size_t sub = f.Sub("[SIZE]");
    f.U32(1);
    for (uint32_t v : {1u, 0u, 0u, 0u, 1u, 0u}) f.U32(v);
    f.End(sub);
    sub = f.Sub("[END]");
    f.End(sub);
    f.End(s);
    s = f.Section("[TEXT]");
    f.U32(1);
    f.Str(text);
    f.Points({x, 2, 0});
    for (uint8_t v : {1, 0, 2}) f.U8(v);  // alignment, flip, plane
    f.Points({0, height, 1, 1, 1});       // angle, height, colour
    f.U32(0);
    f.Str("stdtext");
    f.End(s);
    return f.b;
}
