// Multi-line texts from DXF: formatting codes cleaned, escapes turned into letters, paragraph
// breaks into line breaks, and the text wrapped to its box with the font's advances.
#include <gtest/gtest.h>

#include "model/cad_text.h"
#include "test_font.h"

namespace {

// Every glyph one unit wide.
void InstallUnitFont() { GlobalFont().Install("stdtext", GlyphTable()); }

wxString Imported(const wxString& text, double h, double width, const wxString& style = "stdtext") {
    CadText t;
    t.text = text;
    t.style = style;
    t.ImportMText(h, width);
    return t.text;
}

TEST(ImportMText, CleansCodesAndEscapes) {
    FontTestScope scope;
    InstallUnitFont();
    struct Case {
        const char* in;
        wxString out;
    };
    const Case cases[] = {
        {"{\\C2;red}\\C4;x", "redx"},
        {"a\\U+00B2 b\\U+00B3", wxString::FromUTF8("a\xc2\xb2 b\xc2\xb3")},
        {"\\U+00C1\\U+00C9\\U+00CD\\U+00D3\\U+00DA\\U+00D1", wxString::FromUTF8("\xc3\x81\xc3\x89\xc3\x8d\xc3\x93\xc3\x9a\xc3\x91")},
        {"\\U+00E1\\U+00E9\\U+00ED\\U+00F3\\U+00FA\\U+00F1", wxString::FromUTF8("\xc3\xa1\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba\xc3\xb1")},
        {"one\\Ptwo", "one\\ntwo"},
        {"\\U+00e9 \\C1;", wxString::FromUTF8("\xc3\xa9 ")},
        // What plans carry: each code goes, and what it formats stays.
        {"\\A1;\\pxqc;\\H2.5x;\\W0.8;\\Q15;\\T1.1;\\C1;\\c16711680;\\fArial|b1;\\FRomans;Planta", "Planta"},
        {"\\Lunder\\l \\Oover\\o \\Kstrike\\k", "under over strike"},
        {"{\\H0.7x;\\S1/2;} {\\S3^4;} \\S5#8;", "1/2 3/4 5/8"},
        {"a\\~b^Jc^Id\\Ne", "a b\\nc d\\ne"},
        {"%%uPLANTA%%u 45%%d %%p0,5 %%c12 100%%% %%177", wxString::FromUTF8("PLANTA 45\xc2\xb0 \xc2\xb1" "0,5 \xc3\x98" "12 100% \xc2\xb1")},
        // Escaped, a backslash, brace or caret is one character; a backslash or caret before no
        // code stays.
        {"\\\\P \\{x\\} \\j ^ ^k ^K", "\\P {x} \\j ^^k  "},
        // A code cut off by the end of the text takes the rest with it.
        {"ab\\H2.5", "ab"},
        {"\\Sx/y", "x/y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Imported(c.in, 1, 0), c.out) << c.in;    // no width: cleaned only
        EXPECT_EQ(Imported(c.in, 2, 2), c.out) << c.in;    // width not above the height
    }
    EXPECT_TRUE(scope.messages.empty());
}

TEST(ImportMText, WrapsBeforeTheCharacterThatOverflows) {
    FontTestScope scope;
    InstallUnitFont();
    EXPECT_EQ(Imported("abc def", 1, 3), "abc\\ndef");    // the overflowing blank becomes the break
    EXPECT_EQ(Imported("abcd ef", 1, 3), "abc\\nd ef");   // d starts the new line uncounted
    EXPECT_EQ(Imported("ab cd", 0.5, 1.5), "ab \\ncd");
    EXPECT_EQ(Imported("{\\fArial|b0;Text}", 1, 10), "Text");
    EXPECT_EQ(Imported("\\\\fab cd", 1, 3), "\\fa\\nb cd");  // an escaped backslash is a character
    EXPECT_EQ(Imported("ab\\ncd", 1, 10), "ab\\ncd");
    EXPECT_EQ(Imported("abc\\Pdef gh", 1, 3), "abc\\ndef\\ngh");  // one break; the width counts from it
    EXPECT_EQ(Imported("a\\b", 1, 10), "a\\b");
    // U+015C (its low byte a backslash) and 'n' are two characters, no line break.
    EXPECT_EQ(Imported(wxString::FromUTF8("ab\xc5\x9cncd"), 1, 3), wxString::FromUTF8("ab\xc5\x9c\\nncd"));
    EXPECT_TRUE(scope.messages.empty());
}

TEST(ImportMText, MissingFontCleansOnlyAndSaysSo) {
    FontTestScope scope;
    EXPECT_EQ(Imported("{abc def}\\Pg", 1, 3, "nofont"), "abc def\\ng");
    // The loader's "Open failed", then this.
    ASSERT_EQ(scope.messages.size(), 2u);
    EXPECT_EQ(scope.messages[1].first, "Font not Found");
    EXPECT_EQ(scope.messages[1].second, "Fatal error");
    // Asked again, the failed style is not reported twice.
    EXPECT_EQ(Imported("abc def", 1, 3, "nofont"), "abc def");
    EXPECT_EQ(scope.messages.size(), 2u);
}

}  // namespace
