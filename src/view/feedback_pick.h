// Which element lies under the cursor: the candidates are drawn again in feedback mode, each in a
// colour that carries its pick id, and the nearest primitive that survives the pick box decides.
#pragma once

#include <functional>

#include "model/viewport.h"

class Group;
class GroupStore;
class CadText;
class Arc;

// Kind codes of a pick; the same codes travel in SelData.
enum ElementKind { PickNothing = 0, PickLine = 1, PickTriangle = 2, PickGroup = 4, PickText = 6,
                   PickArc = 7, PickPrintPage = 8 };

struct PickHit {
    int kind = PickNothing;
    int index = 0;
    bool operator==(const PickHit& o) const { return kind == o.kind && index == o.index; }
};

// The id ranges of one pick pass and the table sizes each decoded index is checked against.
// Groups 0..m-1, lines m..t-1, texts t..u-1, arcs u..v-1, print pages v; triangles from m.
struct PickIdRanges {
    int m = 0, t = 0, u = 0, v = 0;
    int groupCount = 0, lineCount = 0, triangleCount = 0, textCount = 0, arcCount = 0;
};

struct FeedbackResult {
    PickHit hit;
    bool overflow = false;  // the buffer was too small; the caller reports it
};

// Floats in the feedback buffer of one pick.
constexpr int kFeedbackBufferSize = 8192;

// Walks the first n values of a 3-D colour feedback buffer. n < 0 means overflow. A damaged
// buffer (an unknown token, a count below 1, a primitive running past n) ends the walk; an
// index outside its table gives nothing.
FeedbackResult ParseFeedbackBuffer(const float* buffer, int n, const PickIdRanges& ranges);

// Pick id <-> colour: eight bits per channel, red the high byte. -1 for a colour outside 0..1.
void PickIdColour(unsigned id, float rgb[3]);
int PickIdFromColour(float r, float g, float b);

// The CPU pre-tests that keep the feedback stream short. The cursor (cx, cy) is in pixels from
// the viewport's left and bottom edges; a is the test matrix.
bool LinePassesPickTest(const double a[16], const Viewport& vp, const double p1[3], const double p2[3],
                        double cx, double cy, int boxWidth, int boxHeight);
bool TextPassesBoxTest(const double a[16], const Viewport& vp, const CadText& text, double cx, double cy);
bool ArcPassesRadiusTest(const double a[16], const Viewport& vp, const Arc& arc, double cx, double cy);
// Calls sink(p, q) with the model points of each stroke of a text whose screen box meets the pick
// box grown by a pixel: the only strokes that can leave anything in the feedback buffer. The box
// is boxWidth by boxHeight pixels about the cursor.
using StrokeSink = std::function<void(const double* p, const double* q)>;
void ForEachTextStrokeNearCursor(const double a[16], const Viewport& vp, const CadText& text, double cx, double cy,
                                 int boxWidth, int boxHeight, const StrokeSink& sink);

// What one pick pass draws.
struct PickScene {
    Group* current = nullptr;
    GroupStore* store = nullptr;  // stored groups; skipped in group-edit mode
    int groupEdit = 0;
    int visibilityMask = 15;
    // Emits the print-page outlines as GL lines; empty when no page is shown.
    std::function<void()> drawPrintPages;
};

// Picks in a viewport with the GL context current. x and y are the cursor from the viewport's
// left and top edges, the box sizes pixels; cullOff lets back faces be picked. Leaves the pick
// projection set: the caller repaints.
FeedbackResult PickInViewport(const PickScene& scene, int x, int y, int boxWidth, int boxHeight,
                              const Viewport& vp, bool cullOff);
