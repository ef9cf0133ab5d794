// The shipped stroke font "stdtext" as the loader reads it: every Latin-1 letter and sign has
// strokes, and the accented letters are their base letter with one mark above or below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "model/font_file.h"
#include "model/vector_font.h"

namespace {

using Segment = std::array<double, 4>;  // x1, y1, x2, y2

std::vector<Segment> SegmentsOf(const Glyph& g) {
    std::vector<Segment> out;
    for (size_t i = 0; i < g.linePairs.size(); i += 2) {
        const double* a = &g.points[static_cast<size_t>(g.linePairs[i]) * 3];
        const double* b = &g.points[static_cast<size_t>(g.linePairs[i + 1]) * 3];
        out.push_back({a[0], a[1], b[0], b[1]});
    }
    return out;
}

double Top(const std::vector<Segment>& s) {
    double y = -1e9;
    for (const Segment& v : s) y = std::max({y, v[1], v[3]});
    return y;
}

double Bottom(const std::vector<Segment>& s) {
    double y = 1e9;
    for (const Segment& v : s) y = std::min({y, v[1], v[3]});
    return y;
}

// The segments moved so that their box starts at the origin: one mark's shape wherever it sits.
std::vector<Segment> Shape(std::vector<Segment> s) {
    double x0 = 1e9, y0 = Bottom(s);
    for (const Segment& v : s) x0 = std::min({x0, v[0], v[2]});
    for (Segment& v : s) v = {v[0] - x0, v[1] - y0, v[2] - x0, v[3] - y0};
    return s;
}

bool SameShape(const std::vector<Segment>& a, const std::vector<Segment>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            if (std::fabs(a[i][k] - b[i][k]) > 1e-12) return false;
    return true;
}

class ShippedFont : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadFontFile("stdtext", table)); }
    GlyphTable table;
};

TEST_F(ShippedFont, EveryLatin1CharacterHasStrokesWithinTheLine) {
    for (int code = 0xA0; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const Glyph& g = table[static_cast<size_t>(code)];
        EXPECT_GT(g.advance, 0.0);
        // The no-break space is a blank as wide as the space; the soft hyphen may draw nothing.
        if (code == 0xA0) {
            EXPECT_EQ(g.LineCount(), 0);
            EXPECT_EQ(g.advance, table[' '].advance);
            continue;
        }
        if (code != 0xAD) {
            EXPECT_GT(g.LineCount(), 0);
        }
        // Marks over capitals stay below 1.4, descenders above -0.4: nothing placed astray.
        for (size_t i = 1; i < g.points.size(); i += 3) {
            EXPECT_GE(g.points[i], -0.4);
            EXPECT_LE(g.points[i], 1.4);
        }
    }
}

// Each accented letter is its base letter's strokes (a small i without its dot) and a mark: above
// the letter, or hanging from the baseline for the cedilla. A mark has one shape on every letter,
// and no two marks share a shape.
TEST_F(ShippedFont, AccentedLettersAreTheirLetterAndOneMark) {
    struct Letter {
        int code;
        char base;
        const char* mark;
    };
    const Letter letters[] = {
        {0xC0, 'A', "grave"},      {0xC1, 'A', "acute"},     {0xC2, 'A', "circumflex"}, {0xC3, 'A', "tilde"},
        {0xC4, 'A', "diaeresis"},  {0xC5, 'A', "ring"},      {0xC7, 'C', "cedilla"},    {0xC8, 'E', "grave"},
        {0xC9, 'E', "acute"},      {0xCA, 'E', "circumflex"}, {0xCB, 'E', "diaeresis"},  {0xCC, 'I', "grave"},
        {0xCD, 'I', "acute"},      {0xCE, 'I', "circumflex"}, {0xCF, 'I', "diaeresis"},  {0xD1, 'N', "tilde"},
        {0xD2, 'O', "grave"},      {0xD3, 'O', "acute"},     {0xD4, 'O', "circumflex"}, {0xD5, 'O', "tilde"},
        {0xD6, 'O', "diaeresis"},  {0xD9, 'U', "grave"},     {0xDA, 'U', "acute"},      {0xDB, 'U', "circumflex"},
        {0xDC, 'U', "diaeresis"},  {0xDD, 'Y', "acute"},     {0xE0, 'a', "grave"},      {0xE1, 'a', "acute"},
        {0xE2, 'a', "circumflex"}, {0xE3, 'a', "tilde"},     {0xE4, 'a', "diaeresis"},  {0xE5, 'a', "ring"},
        {0xE7, 'c', "cedilla"},    {0xE8, 'e', "grave"},     {0xE9, 'e', "acute"},      {0xEA, 'e', "circumflex"},
        {0xEB, 'e', "diaeresis"},  {0xEC, 'i', "grave"},     {0xED, 'i', "acute"},      {0xEE, 'i', "circumflex"},
        {0xEF, 'i', "diaeresis"},  {0xF1, 'n', "tilde"},     {0xF2, 'o', "grave"},      {0xF3, 'o', "acute"},
        {0xF4, 'o', "circumflex"}, {0xF5, 'o', "tilde"},     {0xF6, 'o', "diaeresis"},  {0xF9, 'u', "grave"},
        {0xFA, 'u', "acute"},      {0xFB, 'u', "circumflex"}, {0xFC, 'u', "diaeresis"},  {0xFD, 'y', "acute"},
        {0xFF, 'y', "diaeresis"},
    };
    const double xHeight = 14.0 / 21.0;
    std::map<std::string, std::vector<Segment>> shapes;
    for (const Letter& l : letters) {
        SCOPED_TRACE(l.code);
        const Glyph& g = table[static_cast<size_t>(l.code)];
        const Glyph& base = table[static_cast<size_t>(static_cast<unsigned char>(l.base))];
        EXPECT_EQ(g.advance, base.advance);
        const bool small = l.base >= 'a';
        // The base's strokes are all there, but for the dot over a small i; what is left is the
        // mark.
        std::vector<Segment> mark = SegmentsOf(g);
        for (const Segment& s : SegmentsOf(base)) {
            const auto at = std::find(mark.begin(), mark.end(), s);
            if (at != mark.end())
                mark.erase(at);
            else
                EXPECT_TRUE(l.base == 'i' && std::min(s[1], s[3]) > xHeight);
        }
        ASSERT_FALSE(mark.empty());
        if (std::string(l.mark) == "cedilla") {
            EXPECT_EQ(Top(mark), 0.0);
        } else {
            EXPECT_GT(Bottom(mark), small ? xHeight : 1.0);
        }
        const auto [known, added] = shapes.emplace(l.mark, Shape(mark));
        if (!added) {
            EXPECT_TRUE(SameShape(known->second, Shape(mark))) << l.mark;
        }
    }
    ASSERT_EQ(shapes.size(), 7u);
    for (auto a = shapes.begin(); a != shapes.end(); ++a)
        for (auto b = std::next(a); b != shapes.end(); ++b)
            EXPECT_FALSE(SameShape(a->second, b->second)) << a->first << " " << b->first;
}

}  // namespace
