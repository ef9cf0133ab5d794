// The lines of an OBJ or MTL file as their readers see them: decoded by the byte-order mark,
// else as UTF-8, else as ISO-8859-1; every line trimmed, a line ending in a backslash joined to
// the next, and split into words at runs of blanks and tabs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

class ObjTextLines {
public:
    explicit ObjTextLines(const std::vector<uint8_t>& bytes);

    // False when a UTF-16 or UTF-32 byte-order mark leads bytes that do not decode.
    bool Decoded() const { return decoded_; }
    // The next line, trimmed, continuation lines joined; false at the end of the text.
    bool Next(std::string_view& line);
    // The file line on which the last line returned starts, from 1.
    size_t LineNumber() const { return lineNumber_; }
    // How far the reading has got, in percent.
    int Percent() const;
    // A name taken from the text, decoded as the file is.
    wxString Decode(std::string_view text) const;

private:
    bool NextFileLine(std::string_view& line);

    std::string converted_;  // the UTF-8 text of a file in UTF-16 or UTF-32
    const char* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    size_t fileLine_ = 0;
    size_t lineNumber_ = 0;
    bool utf8_ = true;
    bool decoded_ = true;
    std::string joined_;
};

// The words of a line, split at runs of blanks and tabs.
void ObjSplitWords(std::string_view line, std::vector<std::string_view>& words);
// The first word of a line (its keyword) and the rest, trimmed.
void ObjSplitKeyword(std::string_view line, std::string_view& keyword, std::string_view& rest);
