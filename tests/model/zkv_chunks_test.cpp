// The bounded reader under every model-file reader: reads never pass the bound, a failed read
// leaves the position alone, chunk frames must fit, names are ISO-8859-1.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/zkv_chunks.h"
#include "zkv_fixture.h"

namespace {

// The five values take 4 + 4 + 4 + 8 + 1 = 21 bytes, so reading them back in order leaves none,
// and the float occupies bytes 8 to 11.
TEST(ZkvReaderTest, LittleEndianValues) {
    ZkvBytes b;
    b.U32(0x12345678);
    b.I32(-2);
    b.F32(5.0f);
    b.F64(-0.1);
    b.U8(0xab);
    ZkvReader in(b.data);
    uint32_t u;
    int32_t i;
    float f;
    double d;
    uint8_t c;
    ASSERT_TRUE(in.ReadU32(u) && in.ReadI32(i) && in.ReadF32(f) && in.ReadF64(d) && in.ReadU8(c));
    EXPECT_EQ(0x12345678u, u);
    EXPECT_EQ(-2, i);
    EXPECT_EQ(5.0f, f);
    EXPECT_EQ(-0.1, d);
    EXPECT_EQ(0xab, c);
    EXPECT_EQ(0u, in.Left());
    EXPECT_EQ(0x00, b.data[8]);  // 5.0f is 00 00 A0 40
    EXPECT_EQ(0x40, b.data[11]);
}

// After the first U32, 3 of the 7 bytes remain, so a U32, an F64 and a Skip(4) each fail and Pos
// stays at 4. SeekTo accepts targets from the current position up to the size itself.
TEST(ZkvReaderTest, FailedReadsLeaveThePosition) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7};
    ZkvReader in(bytes);
    uint32_t u;
    double d;
    ASSERT_TRUE(in.ReadU32(u));
    EXPECT_FALSE(in.ReadU32(u));
    EXPECT_FALSE(in.ReadF64(d));
    EXPECT_FALSE(in.Skip(4));
    EXPECT_EQ(4u, in.Pos());
    EXPECT_FALSE(in.SeekTo(2));  // never backwards
    EXPECT_FALSE(in.SeekTo(8));  // never past the end
    EXPECT_TRUE(in.SeekTo(7));
    EXPECT_EQ(0u, in.Left());
}

// Each frame is an id and a length, 8 bytes. ReadChunk accepts lengths from 8 to the 24-byte
// buffer and, on failure, leaves Pos at 0. ReadCutChunk also takes lengths past the buffer,
// clamping end to 24, but still rejects anything under 8.
TEST(ZkvReaderTest, ChunkFrames) {
    struct Case {
        uint32_t length;
        bool ok;
        bool cutOk;  // as the model chunk of a file cut short
    };
    // A frame at 0 in a buffer of 24 bytes.
    const Case cases[] = {
        {8, true, true}, {24, true, true}, {25, false, true}, {0xffffffff, false, true},
        {7, false, false}, {0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        ZkvBytes b;
        b.U32(0x12000);
        b.U32(k.length);
        b.Zeros(16);
        ZkvReader in(b.data);
        ZkvChunk c;
        EXPECT_EQ(k.ok, in.ReadChunk(c));
        EXPECT_EQ(k.ok ? 8u : 0u, in.Pos());
        if (k.ok) {
            EXPECT_EQ(0x12000u, c.id);
            EXPECT_EQ(k.length, c.end);
        }
        ZkvReader again(b.data);
        EXPECT_EQ(k.cutOk, again.ReadCutChunk(c));
        if (k.cutOk) {
            EXPECT_EQ(std::min<size_t>(k.length, 24), c.end);
        }
    }
}

// Body gives a reader bounded by the chunk it is handed, so nested bodies see only their own
// bytes.
TEST(ZkvReaderTest, BodyIsBoundedByItsChunk) {
    ZkvBytes b;
    const size_t outer = b.Begin(1);
    const size_t inner = b.Begin(2);
    b.U32(7);
    b.End(inner);
    b.U32(9);
    b.End(outer);
    ZkvReader in(b.data);
    ZkvChunk o, i;
    ASSERT_TRUE(in.ReadChunk(o));
    ZkvReader body = in.Body(o);
    ASSERT_TRUE(body.ReadChunk(i));
    ZkvReader innerBody = body.Body(i);
    uint32_t v;
    ASSERT_TRUE(innerBody.ReadU32(v));
    EXPECT_EQ(7u, v);
    EXPECT_FALSE(innerBody.ReadU32(v));  // the 9 lies outside the inner chunk
    EXPECT_EQ(0u, in.Slice(30, 40).Left());  // a slice outside the reader is empty
}

// 2 × 24 = 48 fits the 48 bytes and 3 × 24 = 72 does not. A count of 0xffffffff would wrap if
// multiplied in 32 bits, yet it is rejected, while a zero count fits.
TEST(ZkvReaderTest, CountsAreCheckedAgainstTheBytesLeft) {
    const std::vector<uint8_t> bytes(48);
    ZkvReader in(bytes);
    EXPECT_TRUE(in.Fits(2, 24));
    EXPECT_FALSE(in.Fits(3, 24));
    EXPECT_FALSE(in.Fits(0xffffffff, 52));  // no overflow in count × size
    EXPECT_TRUE(in.Fits(0, 52));
}

// Each name takes a 64-byte field: after three names only the trailing 4 bytes are left, too few
// for a fourth. A zero ends the text, but the rest of its field is still consumed.
TEST(ZkvReaderTest, NamesAreLatin1UpToTheFirstZeroOrAllSixtyFourBytes) {
    ZkvBytes b;
    b.Name("Caf\xe9\xb0");
    b.Name(std::string(64, 'z'));
    b.Name(std::string("ab\0cd", 5));
    b.U32(0);
    ZkvReader in(b.data);
    wxString a, full, cut;
    ASSERT_TRUE(in.ReadName(a) && in.ReadName(full) && in.ReadName(cut));
    EXPECT_EQ(wxString::FromUTF8("Caf\xc3\xa9\xc2\xb0"), a);
    EXPECT_EQ(wxString(64, 'z'), full);
    EXPECT_EQ("ab", cut);
    EXPECT_FALSE(in.ReadName(a));  // 4 bytes left
    EXPECT_EQ(4u, in.Left());
}

// Setting the version field at byte 4 to 4.0, cutting the buffer to six bytes, or changing its
// first byte each make the check fail.
TEST(ZkvReaderTest, VersionCheck) {
    ZkvFixture f;
    std::vector<uint8_t> good = f.Finish();
    EXPECT_TRUE(ZkvIsVersion5(good));
    std::vector<uint8_t> v4 = good;
    PatchU32(v4, 4, 0x40800000);  // 4.0
    EXPECT_FALSE(ZkvIsVersion5(v4));
    EXPECT_FALSE(ZkvIsVersion5(std::vector<uint8_t>(good.begin(), good.begin() + 6)));
    std::vector<uint8_t> text = good;
    text[0] = 'z';
    EXPECT_FALSE(ZkvIsVersion5(text));
}

}  // namespace
