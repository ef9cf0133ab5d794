// The text of a file image as its readers take it: a byte-order mark chooses UTF-8, UTF-16 or
// UTF-32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ByteOrderText {
    kBytes,       // no UTF-16 or UTF-32 mark: text is the bytes, past a UTF-8 mark
    kConverted,   // UTF-16 or UTF-32 converted to UTF-8 in converted; text views it
    kUndecodable  // a UTF-16 or UTF-32 mark leads bytes that do not decode; text is empty
};

ByteOrderText DecodeByteOrderMark(const std::vector<uint8_t>& bytes, std::string& converted, std::string_view& text);
