// The codes of DXF text values: caret codes in TEXT and MTEXT, MTEXT codes that end at their
// number, stacks, and typed text written so that it reads back as typed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/dxf_text_codes.h"

namespace {

wxString Utf8(const char* s) { return wxString::FromUTF8(s); }

// TEXT and MTEXT alike: ^J a line break, "^ " a caret, every other control letter a blank; a
// caret before anything else stays.
TEST(DxfTextCodes, CaretCodesInEveryText) {
    struct Case {
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {"a^Jb", "a\\nb"},
        {"x^ 2", "x^2"},
        {"^I^@^M^[^\\^_|", "      |"},
        {"x^2 ^a ^? ^", "x^2 ^a ^? ^"},
        {"^ ^ J", "^^J"},
        {"^^ ", "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DxfTextFromValue(c.value).utf8_string(), c.text) << c.value;
        EXPECT_EQ(DxfMTextFromValue(c.value).utf8_string(), c.text) << c.value;
    }
}

// A code with a number ends at its number when the writer left out the ';'; \p, \F and \f run
// to the next ';'.
TEST(DxfTextCodes, MTextCodesEndAtTheirNumber) {
    struct Case {
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {"\\C1Red; and more", "Red; and more"},
        {"\\c16711680Blue", "Blue"},
        {"\\H2.5xBig\\H1;small", "Bigsmall"},
        {"\\H-1.5e+2xA\\W.8B\\T2C\\Q-15.0D", "ABCD"},
        {"\\H2.5eX", "eX"},  // no exponent without its digits
        {"\\Hx\\Wy\\Q;z", "xyz"},
        {"\\A1Top\\A2;Mid\\A;Low", "TopMidLow"},
        {"\\pxqc;\\pi1,l2", ""},
        {"\\C", ""},
        {"a\\Xb\\Pc\\Nd", "a\\nb\\nc\\nd"},
    };
    for (const Case& c : cases) EXPECT_EQ(DxfMTextFromValue(c.value).utf8_string(), c.text) << c.value;
}

// A stack keeps its parts as a/b whichever divider it has, and only its first divider divides;
// inside it escapes, \U+XXXX and caret codes are read too, and an escaped divider or ';' is a
// character.
TEST(DxfTextCodes, StacksReadAsFractions) {
    struct Case {
        const char* value;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {"\\S1/2;", "1/2"},
        {"\\S3#4;x", "3/4x"},
        {"\\SA^ B;", "A/B"},
        {"\\S+0.1^-0.2;", "+0.1/-0.2"},
        {"\\S\\U+00B1\\U+00BD/x;", "\xc2\xb1\xc2\xbd/x"},
        {"\\Sa\\/b\\#c\\^d\\;e\\\\/f;g", "a/b#c^d;e\\/fg"},
        {"\\S1^I2;", "1 2"},
        {"\\S1/2", "1/2"},
        {"\\Sa/b#c;", "a/b#c"},
        {"\\S1#2/3^ 4^5;", "1/2/3^4^5"},
        {"\\S1^ 2^ 3#4;", "1/2^3#4"},
    };
    for (const Case& c : cases) EXPECT_EQ(DxfMTextFromValue(c.value).utf8_string(), c.text) << c.value;
}

// What is typed goes out so that it reads back as typed, not as the code it looks like.
TEST(DxfTextCodes, TypedCodesWriteAsTyped) {
    struct Case {
        const char* text;  // UTF-8
        const char* value;
    };
    const Case cases[] = {
        {"\\U+0041", "\\U+005CU+0041"},
        {"\xc3\xa9\\U+00e9", "\\U+00E9\\U+005CU+00e9"},
        {"\\U+D83D\\U+DE00", "\\U+005CU+D83D\\U+005CU+DE00"},
        {"C:\\Temp\\U\\u+0041\\", "C:\\Temp\\U\\u+0041\\"},  // no code follows these backslashes
        {"\\\\U+", "\\\\U+005CU+"},
        {"x^2 ^J ^", "x^ 2 ^ J ^ "},
        {"%^ %%", "%^  %%%%%%"},
    };
    for (const Case& c : cases) {
        const wxString text = Utf8(c.text);
        EXPECT_EQ(DxfValueFromText(text), c.value) << c.text;
        EXPECT_EQ(DxfTextFromValue(wxString(DxfValueFromText(text))).utf8_string(), c.text) << c.text;
    }
    // No character at all goes out as '?'.
    const wchar_t lone[] = {'a', 0xD800, 'b', 0xDFFF, 0x110000, 0};
    EXPECT_EQ(DxfValueFromText(lone), "a?b??");
}

// Any line written as a value reads back as the same line; a unit that is no character reads
// back as '?'.
TEST(DxfTextCodes, EveryLineReadsBackAsWritten) {
    const std::vector<std::wstring> pieces = {
        L"\\", L"U", L"+", L"%", L"^", L"{", L"}", L";", L"/", L"#", L" ", L"J", L"I", L"n", L"0", L"e", L"\t",
        L"\\U+0041", L"\\U+00e9", L"\\U+D83D\\U+DE00", L"%%d", L"%%%", L"%%177", L"^J", L"^ ", L"\\P",
        L"\\S1/2;", L"\\\\",
    };
    const std::vector<wchar_t> letters = {'a', 'Z', '~', 0xA0, 0xB0, 0xD8, 0xE9, 0xFF, 0x15C, 0x3B1,
                                          0x20AC, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF, 0xD800, 0xDC00, 0x110000};
    std::mt19937 random(34);
    for (int run = 0; run < 20000; ++run) {
        std::wstring line, expected;
        const int count = static_cast<int>(random() % 24);
        for (int k = 0; k < count; ++k) {
            if (random() % 2) {
                const std::wstring& p = pieces[random() % pieces.size()];
                line += p;
                expected += p;
            } else {
                const wchar_t c = random() % 3 ? letters[random() % letters.size()]
                                               : static_cast<wchar_t>(0x20 + random() % 0xE0);
                line += c;
                const bool noCharacter = (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
                expected += noCharacter ? L'?' : c;
            }
        }
        const std::string value = DxfValueFromText(line);
        ASSERT_EQ(DxfTextFromValue(wxString(value)), wxString(expected)) << value;
        for (const char b : value) ASSERT_LT(static_cast<unsigned char>(b), 0x80) << value;
    }
}

}  // namespace
