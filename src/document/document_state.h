// The one shared record of the open document and of the interaction state around it. The frame
// embeds it; the engine, the view, the pages and the lists keep its address and field pointers,
// so it never moves.
#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include "document/cmd_data.h"
#include "model/records.h"

class Group;
class GroupStore;
struct Viewport;

// The members that need construction: the texture list, the start directory and the selections.
struct DocumentLists {
    wxArrayString TextureFiles;
    wxString StartDirectory;
    IndexArray SelectedTexts;
    IndexArray SelectedArcs;
    IndexArray SelectedLines;
    IndexArray SelectedTriangles;
    IndexArray SelectedGroups;
};

struct RubberBandRecord {
    double x = 0, y = 0, z = 0;
    int32_t Shown = 0;
    double x2 = 0, y2 = 0, z2 = 0;
    int32_t SecondShown = 0;
};

struct ArcBandRecord {
    double x = 0, y = 0, z = 0;
    int32_t ArcBandKind = 0;
};

struct CursorPointRecord {
    double x = 0, y = 0, z = 0;
    int32_t flag = 0;
};

struct GripBaseRecord {
    double x = 0, y = 0, z = 0;
    int32_t GripBaseSet = 0;
};

struct GridSnapRecord {
    double x = 0, y = 0, z = 0;
    int32_t GridSnapApplied = 0;
};

struct ColourRecord {
    float r = 0, g = 0, b = 0;
};

struct PrintWindowRecord {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DocumentState : DocumentLists {
    wxEvtHandler* EventTarget = nullptr;
    GroupStore* Store = nullptr;
    Group* CurrentGroup = nullptr;
    ::CmdData CmdData;
    ::SelData SelData;
    Viewport* FirstViewport = nullptr;
    Viewport** ActiveViewportRef = nullptr;
    Viewport** HoverViewportRef = nullptr;
    RubberBandRecord RubberBand;
    ArcBandRecord ArcBand;
    CursorPointRecord CursorPoint;
    GripBaseRecord GripBasePoint;
    GridSnapRecord GridSnapPoint;
    double PreviewValues[3] = {0, 0, 0};
    double OriginOffset[3] = {0, 0, 0};
    ColourRecord CurrentColour;
    ColourRecord BandBaseColour;
    ColourRecord BandSecondColour;
    ColourRecord BackgroundColour;
    float ZoomFactor = 0;
    int32_t PreviewKind = 0;
    int32_t RubberBandKind = 0;
    int32_t InputMode = 0;
    int32_t SnapFlags = 0;
    int32_t HideGrips = 0;
    int32_t VisibilityMask = 0;
    int32_t PreviewParam = 0;
    int32_t LastMouseX = 0, LastMouseY = 0;
    int32_t GroupEditFlag = 0;
    float CameraScale = 0;
    uint8_t OrthoOn = 0;
    uint8_t OrthoFromGripBase = 0;
    PrintWindowRecord PrintWindow;
    double PaperUnits = 0;
    double DrawingUnits = 0;
    double ScaleFactor = 0;
    int32_t PageCount = 0;
    int32_t PrintWindowPick = 0;
    int32_t PrintPageShown = 0;

    DocumentState() = default;
    DocumentState(const DocumentState&) = delete;
    DocumentState& operator=(const DocumentState&) = delete;
};
