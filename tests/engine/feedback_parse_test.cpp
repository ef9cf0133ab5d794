// The feedback-buffer walk of the pick, on hand-built buffers sized exactly to their contents so
// that the address sanitizer catches any read past the end.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "view/feedback_pick.h"

namespace {

// Groups 0..2, lines 3..7, texts 8..8 (none), arcs 8..9, print page 10; triangles from 3.
PickIdRanges Ranges() {
    PickIdRanges r;
    r.m = 3;
    r.t = 8;
    r.u = 8;
    r.v = 10;
    r.groupCount = 3;
    r.lineCount = 5;
    r.triangleCount = 6;
    r.textCount = 0;
    r.arcCount = 2;
    return r;
}

class Buffer {
public:
    Buffer& Token(float t) {
        values.push_back(t);
        return *this;
    }
    Buffer& Vertex(unsigned id, float depth) {
        float rgb[3];
        PickIdColour(id, rgb);
        for (float v : {1.0f, 2.0f, depth, rgb[0], rgb[1], rgb[2], 1.0f}) values.push_back(v);
        return *this;
    }
    Buffer& Line(unsigned id, float depth, float token = GL_LINE_TOKEN) {
        return Token(token).Vertex(id, depth).Vertex(id, depth);
    }
    Buffer& Polygon(unsigned id, const std::vector<float>& depths) {
        Token(GL_POLYGON_TOKEN).Token(static_cast<float>(depths.size()));
        for (float d : depths) Vertex(id, d);
        return *this;
    }
    // A heap copy of exactly the values, so an over-read leaves the allocation.
    FeedbackResult Parse(int n = -2) const {
        const size_t size = values.size();
        auto exact = std::make_unique<float[]>(size == 0 ? 1 : size);
        std::copy(values.begin(), values.end(), exact.get());
        return ParseFeedbackBuffer(exact.get(), n == -2 ? static_cast<int>(size) : n, Ranges());
    }
    std::vector<float> values;
};

TEST(FeedbackParse, DecodesTheNearestPrimitive) {
    struct Case {
        const char* name;
        Buffer buffer;
        PickHit expected;
    };
    const Case cases[] = {
        {"line-reset token", Buffer().Line(3 + 2, 0.5f, GL_LINE_RESET_TOKEN), {PickLine, 2}},
        {"same depth, later polygon wins", Buffer().Line(5, 0.5f).Polygon(5, {0.5f, 0.5f, 0.5f}),
         {PickTriangle, 2}},
        {"polygon vertex 4 nearer than the line",
         Buffer().Line(4, 0.4f).Polygon(7, {0.9f, 0.9f, 0.9f, 0.3f, 0.9f}), {PickTriangle, 4}},
        {"line id at the page id", Buffer().Line(10, 0.5f), {PickPrintPage, 10}},
        {"line id above the page id", Buffer().Line(12, 0.5f), {PickPrintPage, 12}},
        {"polygon below m is a group", Buffer().Polygon(1, {0.2f, 0.2f, 0.2f}), {PickGroup, 1}},
        {"line below m is a group", Buffer().Line(2, 0.2f), {PickGroup, 2}},
        {"arc range", Buffer().Line(9, 0.2f), {PickArc, 1}},
        {"farther line loses", Buffer().Line(4, 0.2f).Line(5, 0.6f), {PickLine, 1}},
        {"first arc", Buffer().Line(8, 0.2f), {PickArc, 0}},
        {"empty buffer", Buffer(), {PickNothing, 0}},
    };
    for (const Case& c : cases) {
        const FeedbackResult r = c.buffer.Parse();
        EXPECT_EQ(r.hit.kind, c.expected.kind) << c.name;
        EXPECT_EQ(r.hit.index, c.expected.index) << c.name;
        EXPECT_FALSE(r.overflow) << c.name;
    }
}

TEST(FeedbackParse, LineIndexBeyondTheLineTableGivesNothing) {
    // Ids 3..7 are lines 0..4; a table that shrank to 2 lines makes line 4 invalid.
    PickIdRanges r = Ranges();
    r.lineCount = 2;
    Buffer b;
    b.Line(7, 0.3f);
    const FeedbackResult res = ParseFeedbackBuffer(b.values.data(), static_cast<int>(b.values.size()), r);
    EXPECT_EQ(res.hit, (PickHit{PickNothing, 0}));
}

TEST(FeedbackParse, NegativeCountIsOverflow) {
    for (int n : {-1, -5}) {
        const FeedbackResult r = Buffer().Line(4, 0.1f).Parse(n);
        EXPECT_TRUE(r.overflow) << n;
        EXPECT_EQ(r.hit, (PickHit{PickNothing, 0})) << n;
    }
}

TEST(FeedbackParse, DamagedBufferStopsInsideN) {
    // A polygon announcing three vertices with room for two, after a good line.
    Buffer truncated;
    truncated.Line(4, 0.5f).Token(GL_POLYGON_TOKEN).Token(3).Vertex(6, 0.1f).Vertex(6, 0.1f);
    EXPECT_EQ(truncated.Parse().hit, (PickHit{PickLine, 1}));

    // An unknown token ends the walk: the nearer line after it is never read.
    Buffer unknown;
    unknown.Line(4, 0.5f).Token(GL_POINT_TOKEN).Vertex(4, 0.1f).Line(5, 0.1f);
    EXPECT_EQ(unknown.Parse().hit, (PickHit{PickLine, 1}));

    // A count below 1, a fractional count and a line cut short.
    Buffer zeroCount;
    zeroCount.Line(4, 0.5f).Token(GL_POLYGON_TOKEN).Token(0).Line(5, 0.1f);
    EXPECT_EQ(zeroCount.Parse().hit, (PickHit{PickLine, 1}));
    Buffer shortLine;
    shortLine.Line(4, 0.5f).Token(GL_LINE_TOKEN).Vertex(5, 0.1f);
    EXPECT_EQ(shortLine.Parse().hit, (PickHit{PickLine, 1}));

    // n shorter than the buffer: values past n are not looked at.
    Buffer past;
    past.Line(4, 0.5f).Line(5, 0.1f);
    EXPECT_EQ(past.Parse(15).hit, (PickHit{PickLine, 1}));
}

TEST(FeedbackParse, ColourRoundTripsEveryByte) {
    for (unsigned id : {0u, 1u, 255u, 256u, 65535u, 0x123456u, 0xFFFFFFu}) {
        float rgb[3];
        PickIdColour(id, rgb);
        EXPECT_EQ(PickIdFromColour(rgb[0], rgb[1], rgb[2]), static_cast<int>(id));
    }
    EXPECT_EQ(PickIdFromColour(2.0f, 0, 0), -1);
}

}  // namespace
