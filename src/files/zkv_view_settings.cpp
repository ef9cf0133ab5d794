// Moving the view settings of a model file between the file's record and the document.
#include <cmath>
#include <cstring>

#include "document/document_state.h"
#include "files/zkv_content.h"

namespace {

// Every stored field of a viewport; the camera it looks through and its index stay.
void CopyViewportFields(const Viewport& from, Viewport& to) {
    // The assignment below also overwrites the destination's camera pointer and index, so both are
    // saved first and put back afterwards. A document viewport therefore keeps its own camera and
    // slot whatever the record holds.
    Camera* camera = to.ViewCamera;
    const int32_t index = to.ViewportIndex;
    to = from;
    to.ViewCamera = camera;
    to.ViewportIndex = index;
}

}  // namespace

// The scalar settings are always refreshed. The viewports and the active index are refreshed only
// when the document has a viewport array; otherwise the record keeps the values it had.
void ZkvViewSettings::TakeFromDocument(const DocumentState& doc) {
    background[0] = doc.BackgroundColour.r;
    background[1] = doc.BackgroundColour.g;
    background[2] = doc.BackgroundColour.b;
    visibility = static_cast<uint32_t>(doc.VisibilityMask);
    cameraScale = doc.CameraScale;
    std::memcpy(originOffset, doc.OriginOffset, sizeof originOffset);
    printWindow[0] = doc.PrintWindow.x0;
    printWindow[1] = doc.PrintWindow.y0;
    printWindow[2] = doc.PrintWindow.x1;
    printWindow[3] = doc.PrintWindow.y1;
    printScale[0] = doc.PaperUnits;
    printScale[1] = doc.DrawingUnits;
    printScale[2] = doc.ScaleFactor;
    printPage = static_cast<uint32_t>(doc.PrintPageShown);
    pageCount = static_cast<uint32_t>(doc.PageCount);
    if (doc.FirstViewport == nullptr) return;
    for (int i = 0; i < kViewportCount; ++i) {
        viewports[static_cast<size_t>(i)] = doc.FirstViewport[i];
        // The stored index is the slot number, whatever index the document's viewport carried.
        viewports[static_cast<size_t>(i)].ViewportIndex = i;
    }
    // Slot 0 stays unless the active pointer lies inside the array. The slot is found by pointer
    // difference: a pointer to FirstViewport + 2 gives 2, and a pointer outside the array keeps 0.
    activeViewport = 0;
    if (doc.ActiveViewportRef != nullptr && *doc.ActiveViewportRef != nullptr) {
        const auto at = *doc.ActiveViewportRef - doc.FirstViewport;
        if (at >= 0 && at < kViewportCount) activeViewport = static_cast<uint8_t>(at);
    }
}

// A stored scale that is NaN, infinite, zero or negative gives way to the current one. So such a
// value never reaches the document's camera scale.
float ZkvViewSettings::CameraScaleOver(float current) const {
    return std::isfinite(cameraScale) && cameraScale > 0 ? cameraScale : current;
}

void ZkvViewSettings::ApplyToDocument(DocumentState& doc) const {
    doc.BackgroundColour.r = background[0];
    doc.BackgroundColour.g = background[1];
    doc.BackgroundColour.b = background[2];
    doc.VisibilityMask = static_cast<int32_t>(visibility);
    doc.CameraScale = CameraScaleOver(doc.CameraScale);
    std::memcpy(doc.OriginOffset, originOffset, sizeof originOffset);
    doc.PrintWindow.x0 = printWindow[0];
    doc.PrintWindow.y0 = printWindow[1];
    doc.PrintWindow.x1 = printWindow[2];
    doc.PrintWindow.y1 = printWindow[3];
    doc.PaperUnits = printScale[0];
    doc.DrawingUnits = printScale[1];
    doc.ScaleFactor = printScale[2];
    doc.PrintPageShown = static_cast<int32_t>(printPage);
    doc.PageCount = static_cast<int32_t>(pageCount);
    // Without a viewport array, only the scalar settings above are applied.
    if (doc.FirstViewport == nullptr) return;
    for (int i = 0; i < kViewportCount; ++i)
        CopyViewportFields(viewports[static_cast<size_t>(i)], doc.FirstViewport[i]);
    // A stored index of kViewportCount or more falls back to the first viewport. The active and
    // the hover references then both point at the same viewport.
    Viewport* active = doc.FirstViewport + (activeViewport < kViewportCount ? activeViewport : 0);
    if (doc.ActiveViewportRef != nullptr) *doc.ActiveViewportRef = active;
    if (doc.HoverViewportRef != nullptr) *doc.HoverViewportRef = active;
}
