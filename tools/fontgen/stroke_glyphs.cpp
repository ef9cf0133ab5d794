// Reading the Hershey ".jhf" stroke data.
#include "stroke_glyphs.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastAsciiCode = 126;
constexpr int kDegreeCode = 176;
constexpr double kUnitsPerHeight = 21.0;  // capital top at -12, baseline at 9
constexpr double kBaseline = 9.0;

bool IsDigits(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    return std::all_of(s.begin() + static_cast<long>(first), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ParseLine(const std::string& line, StrokeGlyph& glyph) {
    // The first 8 columns hold the glyph number and pair count, and the next 2 hold the bounds
    // pair, so shorter lines cannot hold a glyph.
    if (line.size() < 10 || !IsDigits(line.substr(0, 5)) || !IsDigits(line.substr(5, 3))) return false;
    const int pairs = std::stoi(line.substr(5, 3));
    // The count includes the bounds pair, so a line must be exactly 8 + 2 × pairs long; for
    // example, 3 pairs need 14 characters.
    if (pairs < 1 || line.size() != 8 + 2 * static_cast<size_t>(pairs)) return false;
    for (size_t i = 8; i < line.size(); ++i)
        if (line[i] < ' ' || line[i] > '~') return false;
    // For example, bounds "FZ" give left -12 and right 8, so the advance is 20/21.
    const int left = line[8] - 'R';
    const int right = line[9] - 'R';
    if (right < left) return false;
    glyph.advance = (right - left) / kUnitsPerHeight;
    glyph.strokes.clear();
    Stroke current;
    for (size_t i = 10; i < line.size(); i += 2) {
        // A pen lift ends the current stroke. A stroke of fewer than two points is dropped.
        if (line[i] == ' ' && line[i + 1] == 'R') {
            if (current.size() > 1) glyph.strokes.push_back(current);
            current.clear();
            continue;
        }
        const int x = line[i] - 'R';
        const int y = line[i + 1] - 'R';
        // X is shifted so the left bound lands on 0, and y is flipped so up is positive. For
        // example, the capital top y -12 maps to (9 + 12) / 21 = 1.
        current.push_back({(x - left) / kUnitsPerHeight, (kBaseline - y) / kUnitsPerHeight});
    }
    if (current.size() > 1) glyph.strokes.push_back(current);
    return true;
}

}  // namespace

bool ReadJhfGlyphs(const std::string& path, std::vector<StrokeGlyph>& glyphs, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Stripping the carriage return lets files with CRLF line ends parse.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<StrokeGlyph> read(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (!ParseLine(lines[i], read[i])) {
            error = path + ": malformed line " + std::to_string(i + 1);
            return false;
        }
    // The output is replaced only when every line parses.
    glyphs = std::move(read);
    return true;
}

bool ReadJhfFont(const std::string& path, StrokeFont& font, std::string& error) {
    std::vector<StrokeGlyph> glyphs;
    if (!ReadJhfGlyphs(path, glyphs, error)) return false;
    // This is 95 ASCII lines plus one for the degree sign, so 96.
    const size_t expected = kLastAsciiCode - kFirstCode + 2;
    if (glyphs.size() != expected) {
        error = path + ": " + std::to_string(glyphs.size()) + " glyph lines, expected " + std::to_string(expected);
        return false;
    }
    StrokeFont read;
    for (size_t i = 0; i < glyphs.size(); ++i)
        read[i + 1 < glyphs.size() ? kFirstCode + static_cast<int>(i) : kDegreeCode] = std::move(glyphs[i]);
    font = std::move(read);
    return true;
}
