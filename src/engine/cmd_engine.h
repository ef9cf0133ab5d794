// The one command engine: every command input, typed, picked or clicked, arrives as one string,
// is looked up in the command-word table and runs a command as a step machine.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include <wx/hashmap.h>
#include <wx/string.h>

#include "document/cmd_data.h"
#include "model/plane_axes.h"
#include "model/records.h"
#include "model/triangle_data.h"

class wxColourData;
class wxEvtHandler;
class wxImage;
class wxWindow;
class Group;
class GroupStore;
class UndoSnapshot;
struct DocumentState;
struct Viewport;
struct RubberBandRecord;
struct ArcBandRecord;
struct CursorPointRecord;
struct GripBaseRecord;
struct GridSnapRecord;
struct ColourRecord;

// The one-letter command words are plural catalogue entries looked up with the count 0, so a
// catalogue can tell them apart from the same letter used elsewhere. Every place that turns such a
// letter into a command word uses this; option letters of some commands use other counts.
wxString OneLetterWord(const char* letter, int count = 0);

using WordTable = std::unordered_map<wxString, int32_t, wxStringHash, wxStringEqual>;

class CmdEngine {
public:
    // The number of keys the command-word table ends with ("end" and "array" enter twice).
    static constexpr int CommandWordCount = 105;
    static constexpr int UndoLevels = 10;
    // One slot more than the levels: the level a change takes with all ten in use is written
    // beside them, so that the oldest is still there when the gate gives the change back.
    static constexpr int UndoRingSize = UndoLevels + 1;

    CmdEngine(wxWindow* frame, DocumentState* document);
    ~CmdEngine();
    CmdEngine(const CmdEngine&) = delete;
    CmdEngine& operator=(const CmdEngine&) = delete;

    // Takes the document's current group and store; the first call also keeps the top-level
    // drawing. Returns the current group.
    Group* AttachDrawing();

    // Dispatch and the step protocol.
    void Execute(const wxString& text);
    void EndCommand();
    void ClearSelection();
    // Deletes the current group's selected elements (purging it) and the selected groups, empties
    // those lists and tells the frame (group rows when groups went, then the properties).
    void DeleteSelection();
    // Group edit mode. Entering makes the group current with an origin offset of its own and
    // keeps the model's; leaving (when the mode is on) hands an offset set inside it to the
    // group's coordinates, brings the model's offset back and makes the top-level drawing current.
    void EnterGroupEdit(Group* group);
    void LeaveGroupEdit();
    // The model's origin offset while group edit mode lasts (the mode works with its own).
    const double* GetSavedOriginOffset() const { return SavedOriginOffset; }

    // Input records.
    void SetCmdData(CmdData data, const wxString& text);
    void SetSelData(SelData data, const wxString& text);
    // Gives every selected element and group the colour 0xRRGGBB, as one undo level.
    void ApplyColourToSelection(int32_t rgb);

    // Undo ring. SaveUndo answers whether it took a level (only at the step it names).
    bool SaveUndo(int step);
    void CmdUndo();
    // The gate every change of the model ends at (model_gate.cpp). A change is made after a level
    // is taken (SaveUndo, or TakeChangeLevel for a page, a list or a dialog); then GateChange
    // checks the model: when a point or text left the range of numbers, the level is given back,
    // dropped, "Data reject" shown and any running command ended, and false returned. A level
    // under which nothing changed is forgotten once its command has ended. Execute and
    // ApplyColourToSelection call it after every input; the frame after every page edit.
    // TakeChangeLevel first ends a command left waiting, so an edit made beside a command is
    // never given back with it; whoever edits finds what it edits only after this call.
    void TakeChangeLevel();
    bool GateChange();
    // Ends a running command as the frame's Cancel does; what it changed keeps its level.
    void EndRunningCommand();
    // Whether every point and text of the model that can change is finite where it is seen.
    bool ModelIsFinite() const;
    // Writes the newest undo level back into the model and drops it, leaving group edit mode as
    // the level had it.
    void RestoreNewestLevel();
    // How many levels were taken since the last reset and neither given back nor restored. It
    // does not wrap with the ring.
    int GetUndoIndex() const { return ChangeDepth; }
    // Empties the ring (New, Open): no level is left to undo, and the copies are freed.
    void ResetUndoIndex();
    // Whether the model differs from what New, Open or the last Save left. A level taken marks
    // the model changed; forgetting or restoring a level brings back what was known when it was
    // taken; Save marks every level as older than the file.
    bool ModelChanged();
    // The model was written: it counts as unchanged from here, the levels stay to undo.
    void MarkSaved();

    // Snap keywords, ortho and the transparent hook.
    int HandleSnapKeyword();
    int ToggleSnapFlag(int bit);
    int OrthoDirection() const;
    int HandleTransparent();
    // The words that cancel a command, heard only while no transparent command runs; each
    // command names the set it hears.
    enum CancelWords { CancelWord = 1, CancelEnter = 2, CancelRightButton = 4, CancelAll = 7 };
    bool IsCancelInput(int words = CancelAll) const;
    // At a point step: true when the input is an absolute or relative point. Any other word is
    // echoed and answered "**Secondary Command not found**", any other record "Data reject".
    bool IsPointInput();

    // Notifications to the frame.
    void PrintHistory(const wxString& text);
    void SetPrompt(const wxString& text);
    void SetStatusField(const wxString& text, int field);
    void SetInputMode(int mode);
    int SendFrameEvent(int id, int value);
    void NotifySelBlockAdded(int blockId);
    void ZoomByFactor(float factor);
    void ZoomAll();
    void ZoomWindowApply();

    // Read access for the frame and the tests.
    Group* CurrentDrawing() const { return DMV; }
    Group* TopDrawing() const { return MainDrawing; }
    bool IsRunning() const { return Running != 0; }
    int GetStep() const { return Step; }
    int GetTransparentMode() const { return TransparentMode; }
    int GetUndoCount() const { return std::min(UndoCount, UndoLevels); }
    int GetUndoPosition() const { return UndoPosition; }
    const wxString& GetCommandName() const { return CommandName; }
    const wxString& GetPromptText() const { return PromptText; }
    const WordTable& GetCommandWords() const { return CommandWords; }
    // The code of a word, 0 when the table does not hold it.
    int CommandCode(const wxString& word) const;
    // Whether the code's command is built and can run.
    bool IsCommandBuilt(int code) const;

    // Drawing commands.
    void CmdLine();
    void CmdTriangle();
    void CmdCircle();
    void CmdArc();
    void CmdPolygon();
    void CmdRectangle();

    // Editing commands (src/commands/edit).
    void CmdTrim();
    void CmdExtend();
    void CmdFillet();
    void CmdOffset();
    void CmdPerpendicular();
    void CmdTangL();
    void CmdSlice();
    void CmdExplode();
    void CmdExplodeNoSnapLines();
    void CmdErase();
    void CmdFlip();
    void CmdFlipQuad();
    void CmdSwitch();
    void CmdSnapL();

    // Grip edits, per-vertex attributes, texture maps, normals and round (src/commands/edit).
    void CmdGripMove();
    void CmdGripRotate();
    void CmdGripMirror();
    void CmdGripScale();
    void CmdGripStretch();
    void CmdPointColor();
    void CmdPointNormal();
    void CmdPointTexture();
    void CmdTex();
    void CmdTexSp();
    void CmdTexYZ();
    void CmdWrapTex();
    void CmdTriNormals();
    void CmdMeanNormals();
    void CmdRound();
    // The colour dialog of point colour, preset from data; wxID_OK when a colour was chosen.
    // Tests put their own answer here.
    std::function<int(wxColourData& data)> ChooseColour = [this](wxColourData& data) {
        return ShowColourDialog(data);
    };
    // The texture-coordinate picker of point texture over an image; 1 when a point was picked
    // into (u, v). Empty while no picker is available.
    std::function<int(const wxString& title, const wxImage& image, double& u, double& v)> PickTexCoord;

    // Commands defined in other files:
    // (declare each command method here and enter it in the action table in command_actions.cpp)
    // Print-window pick (print_scale_pick.cpp).
    void CmdPrintScalePick();
    // Arrays, surfaces, groups, blocks, the origin, measures and dimensions (src/commands/create).
    void CmdArray();
    void CmdExtrude();
    void CmdRevolve();
    void CmdRegion();
    void CmdGroup();
    void CmdGroupEdit();
    void CmdLink();
    void CmdUnlink();
    void CmdBlock();
    void CmdJBlock();
    void CmdRmBlock();
    void CmdRemoveSelBlock();
    void CmdOriginOffset();
    void CmdArea();
    void CmdDistance();
    void CmdDimAngle();
    void CmdDimLength();
    // View commands (view_commands.cpp).
    void CmdZoom();
    void CmdPan();
    void CmdRotateView();
    void CmdStr();
    void CmdSln();
    void TransparentZoom();
    // Zooms by the typed factor in EngineCmdData, or answers "Data reject" and keeps the step.
    void ZoomByTypedFactor();
    void TransparentPan();
    void TransparentRotateView();
    void RunTransparentView();
    bool StartViewCommand(bool zoom, const wxString& prompt, int mode);
    void EndTransparent();
    void ShowTransparent(int mode);
    bool StartTransparent(int mode);
    bool IsViewEndWord(bool zoom) const;
    bool ViewToggle();
    void NotAnOption();
    void SwitchViewCommand(const wxString& word);
    wxString ZoomPromptText() const;
    // Box, sphere, text and camera (src/commands/create).
    void CmdBox();
    void CmdSphere();
    void CmdText();
    void CmdCamera();

    // How the text command asks for its string: the modal result (1 OK) and, on OK, the text.
    // Unset, the text dialog is shown over the frame; headless tests answer it here.
    std::function<int(wxString& text)> AskText;

private:
    using CommandMethod = void (CmdEngine::*)();
    struct Action {
        CommandMethod method = nullptr;
        bool takesLevel = false;
    };

    void EnterCommandWords();
    void ExecuteInput(const wxString& text);
    void RunAction(int code);
    int ShowColourDialog(wxColourData& data);
    // The steps the grip commands share (grip_steps.cpp).
    bool IsOption(const char* lower, const char* upper) const;
    void MarkGripSelection();
    void UpdateArcAngles();
    void ShowBandAtGripBase();
    bool TakeNewBasePoint();
    void IgnoreOrNotFound();
    bool ReferenceAngle(double degrees, double out[3]);
    bool GripReferenceOption();
    void GripReferenceStep();
    static const Action& ActionOf(int code);
    Viewport* MouseViewport() const;
    // The plane (normal axis 0, 1 or 2) of the viewport under the mouse; X-Y without one.
    int MousePlane() const;
    // With ortho on: the point `distance` from base along OrthoDirection, base's other in-plane
    // coordinate kept and the cursor's normal coordinate taken. False, out untouched, with it off.
    bool OrthoPoint(const double base[3], double distance, double out[3]) const;
    // The point a point step takes from the waiting record: absolute as given, relative from base
    // (as given when base is null), a number along the ortho direction from base when
    // orthoNumbers is set. Any other word is echoed and answered "**Secondary Command not
    // found**"; any other record, or a point that overflows, "Data reject"; both return false.
    bool TakePoint(const double* base, bool orthoNumbers, double out[3]);
    Viewport* ActiveViewport() const;
    // The plane value of a viewport's working plane: 0 Y-Z, 1 Z-X, 2 X-Y (also for none).
    static int PlaneValueOf(const Viewport* view);
    // Deletes the group or camera a cancelled command made and had not finished.
    void DiscardPendingGroup();
    // Selection entries outside their table or the store are dropped before a command uses them.
    void DropStaleSelection();
    bool HasElementSelection() const;
    // The opening steps of a command on the element selection: true once there is one to use,
    // taken at the start or picked after "Select objects:" (selection_checks.cpp).
    bool ElementSelectionStep(const wxString& title);
    // A pick step that waits for a group: true when the input selected one.
    bool GroupPickTaken();
    // Adds the selection to block id n, reporting each kind whose element had no free slot.
    void AddSelectionToBlock(int blockId);
    // A block id typed or picked in the block list: 1 to 255, or 0 when the input gave none.
    int ReadBlockId();
    // The steps of a command that asks for a block id: the id once given, else 0.
    int BlockIdStep(const wxString& title);
    void PolarArrayCopies();
    void RevolveSweep();
    void RegionFill();
    void MeasureArea(int groupPos);
    // The steps dang and dlen share, and the texts they write (dimension_steps.cpp).
    void DimensionCommand(bool angle);
    wxString DimensionPrompt(bool angle) const;
    wxString DimensionText(bool angle) const;
    // The in-plane axes (first, second) of a working plane.
    static void PlaneAxisPair(int plane, int& first, int& second);
    // The editing commands' helpers (src/commands/edit/edit_steps.cpp): the axes of the plane of
    // the viewport under the mouse (none counts as Z), undoing the toggle a pick made, and the
    // two passes of explode.
    PlaneAxes ViewPlaneAxes() const;
    void RestorePick();
    // The start of a command on the triangles selected beforehand: false when it cannot go on,
    // else the title is printed and listed holds the selected triangles that exist.
    bool TakeSelectedTriangles(const wxString& title, IndexArray& listed);
    void ExplodeSelection(bool withSnapLines);
    void FilletPair(int second, double t2);
    void TrimLine(int index);
    void TrimArc(int index);
    void ExtendLine(int index);
    void OffsetItem();
    void PerpendicularTo();
    void TangentFromPoint();
    void TangentToTwoCircles();
    void SliceSelection();

    // 1-2: the document and the frame's handler.
    DocumentState* Document;
    wxEvtHandler* EventTarget;
    // 3: fields of the document.
    int32_t* PreviewKind;
    int32_t* InputMode;
    int32_t* SnapFlags;
    CursorPointRecord* CursorPoint;
    RubberBandRecord* RubberBand;
    ArcBandRecord* ArcBand;
    ColourRecord* CurrentColour;
    int32_t* VisibilityMask;
    ColourRecord* BandBaseColour;
    ColourRecord* BandSecondColour;
    // 4: the current group and the top-level drawing.
    Group* DMV = nullptr;
    Group* MainDrawing = nullptr;
    // 5: the selection lists.
    IndexArray* SelectedTexts;
    IndexArray* SelectedArcs;
    IndexArray* SelectedLines;
    IndexArray* SelectedTriangles;
    IndexArray* SelectedGroups;
    // 6-8.
    GridSnapRecord* SnapResult;
    GripBaseRecord* GripBasePoint;
    GroupStore* AGrn = nullptr;
    double* PreviewValues;
    int32_t* GroupEditFlag;
    double* OriginOffset;
    // 9-10: the undo ring.
    std::array<std::unique_ptr<UndoSnapshot>, UndoRingSize> UndoRing;
    int32_t UndoPosition = 0;
    int32_t UndoCount = 0;
    int32_t ChangeDepth = 0;
    // Whether the model differs from the one last new, opened or saved, and, for each slot of the
    // ring, whether the model its level holds did.
    bool Changed = false;
    std::array<bool, UndoRingSize> LevelChanged{};
    double SavedOriginOffset[3] = {0, 0, 0};
    // The newest level was taken for the change in progress, which the gate has yet to pass.
    bool GateArmed = false;
    // Forgets the eleventh level once the change it guards has stood.
    void KeepTenLevels();
    // Drops the newest level, which holds the model as it is: the model stands as it did then.
    void ForgetNewestLevel();
    bool NewestLevelChanged() const;
    // Whether the newest level holds the model as it is now: nothing changed since it was taken.
    bool NewestLevelHoldsModel();

private:
    // 11: command scratch.
    float LastColour[3] = {0, 0, 0};
    double LastPoint[3] = {0, 0, 0};
    double ScratchValue = 0;
    int32_t SubMode = 0;
    int32_t FilletScratch = 0;
    int32_t SphereScratch = 0;
    // The sphere or camera being made, until its command finishes.
    Group* PendingGroup = nullptr;
    // 12: the step machine.
    int32_t Running = 0;
    int32_t Step = 0;
    int32_t TransparentMode = 0;
    int32_t SavedPreviewKind = 0;
    int32_t SavedInputMode = 0;
    int32_t TransparentStep = 0;
    // 13.
    wxString InputText;
    wxString CommandName;
    wxString PromptText;

private:
    // 14.
    WordTable CommandWords;

private:
    // 15-17.
    CmdData EngineCmdData;
    SelData EngineSelData;
    TriangleData TriangleScratch;
    int32_t CommandScratch = 0;

public:
    // 18: options remembered for the whole run.
    double FilletRadius = 0.0;
    double BoxLength = 1.0, BoxWidth = 1.0, BoxHeight = 1.0;
    float TexScaleU = 1.0f, TexScaleV = 1.0f;
    double OffsetDistance = 1.0;
    int32_t DimAngleDegrees = 1;
    int32_t DimAngleFormat = 1;
    double TextHeight = 1.0;
    int32_t SphereDetail = 3;
    int32_t ArrayPolar = 1;
    double ArrayAngle = 360.0;
    double ArraySegments = 8.0;
    int32_t ArrayItems = 4;
    wxString CameraGlyphPath;
    wxWindow* FrameWindow;
    int32_t PolygonSegments = 5;
    double WrapTexScale = 1.0;
    double WrapTexRotation = 0.0;
    double RevolveAngle = 360.0;
    double RevolveSegments = 8.0;
    double TexSpScale = 1.0;
    int32_t TexYZAxes[2] = {0, 0};
    int32_t RoundDecimals = 6;
    int32_t DimLengthFormat = 0;
    int32_t DimLengthDecimals = 2;
    int32_t ExtrudeBase = 0;
};
