// The main window: owns the document state, builds every other window, lays them out in docked
// panes and relays the notifications between the engine, the view, the lists and the history.
#pragma once

#include <functional>
#include <memory>

#include <wx/aui/aui.h>
#include <wx/cursor.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "document/document_state.h"

class wxAuiNotebook;
class wxButton;
class wxColourData;
class wxMenuItem;
class wxPageSetupDialogData;
class wxPrintData;
class wxToolBar;
class ArcPanel;
class CadTextPanel;
class CameraPanel;
class CmdEngine;
class GrPanel;
class Groupl;
class HistoryPanel;
class LinePanel;
class SelPrintScale;
class TrianPanel;
class TuTFormArea;

class TuTForm : public wxFrame {
public:
    static constexpr int CursorCount = 9;
    static constexpr int SnapBits = 7;

    TuTForm(wxWindow* parent, wxWindowID id, const wxString& title, int argc, wxChar** argv,
            const wxPoint& pos, const wxSize& size, long style);
    ~TuTForm() override;

    // File menu operations; an empty event string makes Open show its file dialog.
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);

    // What the windows and the tests reach.
    DocumentState& GetDocument() { return Document; }
    CmdEngine* GetEngine() const { return Engine.get(); }
    TuTFormArea* GetView() const { return View; }
    HistoryPanel* GetHistoryPanel() const { return History; }
    wxAuiNotebook* GetNotebook() const { return Notebook; }
    wxAuiManager& GetDockingManager() { return Docking; }
    Groupl* GetGroupListPage() const { return GroupListPage; }
    ArcPanel* GetArcPage() const { return ArcPage; }
    CadTextPanel* GetTextPage() const { return TextPage; }
    LinePanel* GetLinePage() const { return LinePage; }
    TrianPanel* GetTrianglePage() const { return TrianglePage; }
    CameraPanel* GetCameraPage() const { return CameraPage; }
    GrPanel* GetGroupPage() const { return GroupPage; }
    wxToolBar* GetSnapToolBar() const { return SnapToolBar; }
    wxMenuItem* GetSnapMenuItem(int bit) const { return SnapMenuItems[bit]; }
    wxButton* GetColourButton() const { return ColourButton; }
    const wxCursor& GetModeCursor(int mode) const { return Cursors[mode]; }
    const wxFileName& GetStartFileName() const { return StartFileName; }
    const wxString& GetRecentPath(int slot) const { return RecentPaths[slot]; }

    // Printing (tutform_print_window.cpp, tutform_print_preview.cpp).
    // Shows the print page and grows a picked print window to the paper's aspect.
    void FitPrintWindow();
    wxPrintData* GetPrintData() const { return PrintData.get(); }
    wxPageSetupDialogData* GetPageSetupData() const { return PageSetupData.get(); }
    SelPrintScale* GetPrintScaleDialog() const { return PrintScaleDialog; }
    // The page setup goes through this call: it gets the frame's page-setup data and leaves the
    // chosen setup in it. By default it shows the toolkit's page-setup dialog over the frame;
    // tests answer it without a modal loop.
    std::function<int(wxPageSetupDialogData& data)> ChoosePageSetup = [this](wxPageSetupDialogData& data) {
        return ShowPageSetupDialog(data);
    };

    // The colour button's choice goes through this call: it gets the start colour, returns the
    // modal result and, on wxID_OK, leaves the chosen colour in the data. By default the
    // toolkit's colour dialog; tests put their own answer here.
    std::function<int(wxColourData& data)> ChooseColour = [this](wxColourData& data) {
        return ShowColourDialog(data);
    };

private:
    // Settings, texture files and the colour button (tutform_settings.cpp).
    void OnSettings(wxCommandEvent& event);
    void OnTextureFiles(wxCommandEvent& event);
    // The view loads the textures of the list an undo gave back.
    void OnTexturesRestored(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    int ShowColourDialog(wxColourData& data);

    void CreateMenuBar();
    void CreateStatusAndAccelerators();
    void CreateCursors();
    void CreateToolBars();
    void ApplyStartValues();
    void RefreshView();

    // Asks whether to save a changed drawing; false when the user cancelled, or chose to save
    // and nothing was saved.
    bool AskToSave();
    bool SaveAsChosenFile();
    bool SaveToStartFile();
    // Empties the model, its selections, textures and block rows, leaving group edit first.
    void EmptyModel();
    // After a file was read whole and found good: start directory, recent files (for a file
    // chosen in the dialog), undo position and title follow the file.
    void TakeOpenedFile(const wxFileName& file, bool fromDialog);
    // Every Open ends here: empties the model, runs build, and keeps what it read only when the
    // whole model stays in range, seen with offset (the file's own origin offset; null: the
    // document's); else the model, texture list and block rows are as they were, the history
    // and a box say why, and the answer is false.
    bool BuildReadModel(const wxFileName& file, const std::function<void()>& build,
                        const double* offset = nullptr);
    // Replaces the model with a file of another format that has been read and checked whole:
    // leaves group edit and empties the model (EmptyModel), runs build (which puts the read
    // content into the document's emptied store, main drawing and texture list and cannot fail),
    // reloads the group rows and the textures, zooms to the extents when asked, then takes the
    // file as TakeOpenedFile does. The file does not become the one Save writes to. False when
    // BuildReadModel refused what it read.
    bool ReplaceModel(const wxFileName& file, bool fromDialog, const std::function<void()>& build,
                      bool zoomExtents);
    // File > Open of a file without the "ZKV1" magic (tutform_open_other.cpp): by extension,
    // DXF or the older native versions. Nothing changes unless the file reads whole.
    void OpenOtherFile(const wxFileName& file, bool fromDialog);
    // The origin offset the model has once group edit is left, which a reader subtracts from
    // what it reads before ReplaceModel leaves the mode.
    const double* OffsetOutsideGroupEdit() const;
    void OpenDxfFile(const wxFileName& file, bool fromDialog);
    void OpenOlderZkvFile(const wxFileName& file, bool fromDialog);

    // File > Insert and File > Export (tutform_insert_export.cpp).
    void OnInsert(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    // Reads the file at path into the model by its extension; a refused file changes nothing
    // and says why in the history.
    void InsertFile(const wxString& path);
    void ExportFile(const wxString& path, int unitIndex, int paperId);

    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnTogglePrintPage(wxCommandEvent& event);
    // Printing: the page setup, the print scale and the preview, and the print relation they
    // share: the window keeps its corner and follows the paper's width and aspect, unless the
    // values give no window with finite positive sides (then it stays as it is, and false).
    void OnPageSetup(wxCommandEvent& event);
    void OnPrintScale(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    int ShowPageSetupDialog(wxPageSetupDialogData& data);
    bool ApplyPrintRelation(double paperUnits, double drawingUnits, int unitIndex);
    void OnSelectionChanged(wxCommandEvent& event);
    void OnPageUndoLevel(wxCommandEvent& event);
    // Gives the element pages their selection-block dialogs.
    void ConnectPages();
    void OnCommand(wxCommandEvent& event);
    // Opens another quick-reference help window.
    void OnHelp();
    void OnGroupCommand(wxCommandEvent& event);
    void OnPredefinedView(wxCommandEvent& event);
    void OnCmdLineText(wxCommandEvent& event);
    void OnCmdLineWheel(wxCommandEvent& event);
    void OnHistoryMessage(wxCommandEvent& event);
    void OnPromptText(wxCommandEvent& event);
    void OnViewZoomAll(wxCommandEvent& event);
    void OnViewZoomWindow(wxCommandEvent& event);
    void OnViewZoom(wxCommandEvent& event);
    void OnStatusText(wxCommandEvent& event);
    void OnSelectionData(wxCommandEvent& event);
    void OnFocusCmdLine(wxCommandEvent& event);
    void OnViewRefresh(wxCommandEvent& event);
    void OnSnapRefresh(wxCommandEvent& event);
    void OnSnapToggle(wxCommandEvent& event);

    void SetSnapControls(int bit);
    // Every snap tool and menu check from SnapFlags, for when the flags change all at once.
    void SetAllSnapControls();
    void ReplayLastMouse();

    TuTFormArea* View = nullptr;
    DocumentState Document;
    // The frame owns what it creates, the engine included, and frees it when it goes.
    std::unique_ptr<wxPrintData> PrintData;
    std::unique_ptr<wxPageSetupDialogData> PageSetupData;
    SelPrintScale* PrintScaleDialog = nullptr;
    wxString ScaleTexts[3];
    wxMenuItem* SnapMenuItems[SnapBits] = {};
    wxToolBar* SnapToolBar = nullptr;
    wxAuiManager Docking;
    wxButton* ColourButton = nullptr;
    wxCursor Cursors[CursorCount];
    wxFileName StartFileName;
    wxMenuBar* MenuBar = nullptr;
    std::unique_ptr<CmdEngine> Engine;
    wxAuiNotebook* Notebook = nullptr;
    HistoryPanel* History = nullptr;
    Groupl* GroupListPage = nullptr;
    GrPanel* GroupPage = nullptr;
    LinePanel* LinePage = nullptr;
    TrianPanel* TrianglePage = nullptr;
    CameraPanel* CameraPage = nullptr;
    CadTextPanel* TextPage = nullptr;
    ArcPanel* ArcPage = nullptr;
    wxString RecentPaths[3];  // the recent-file paths as the menu shows them

    wxDECLARE_EVENT_TABLE();
};
