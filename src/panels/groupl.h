// Page 0 of the side notebook: the list of groups and cameras and the list of the selection
// blocks used in the current group.
#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>

class Group;
struct DocumentState;
struct SelData;

// A report list whose rows carry an ID as item data and stand in ascending ID order.
class IdList : public wxListCtrl {
public:
    IdList(wxWindow* parent, wxWindowID id);

    void AppendRow(const wxString& name, int id);
    long FindRow(int id);
    void SortById();
    void DeselectAll();

    // Notifications go to the parent, which passes them up to the frame, processed at once.
    void PostFocusCommand();
    void PostRefresh();

protected:
    void SendCommand(int id);
    void SendSelectionData();
    // The row's ID, -1 when the event names no row.
    int RowId(const wxListEvent& event) const;
};

class GroupList : public IdList {
public:
    GroupList(wxWindow* parent, DocumentState* document);

    // Mirrors a group picked or unpicked in the view into its row's selected state.
    void SyncPick(const SelData& pick);

private:
    void OnItemActivated(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnKeyDown(wxListEvent& event);

    DocumentState* Document;

    wxDECLARE_EVENT_TABLE();
};

class SelectionList : public IdList {
public:
    SelectionList(wxWindow* parent, DocumentState* document);

    void RemoveBlock(int blockId);
    void SetGroup(Group* group) { ShownGroup = group; }
    Group* GetGroup() const { return ShownGroup; }
    // Clears the rows' selection, then tells the frame the selection changed.
    void DeselectAll();

private:
    // The group the rows were loaded for while it still exists; otherwise (undo or a reload of
    // the model freed it) the rows are dropped, the list follows the current group and the
    // answer is null.
    Group* LiveGroup();

    void OnItemActivated(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnKeyDown(wxListEvent& event);

    DocumentState* Document;
    Group* ShownGroup;
    // The top-level drawing, current when the list is made; it lives as long as the frame.
    Group* TopGroup;

    wxDECLARE_EVENT_TABLE();
};

class Groupl : public wxPanel {
public:
    Groupl(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
           const wxSize& size, long style);

    void LoadGroups();
    void LoadSelectionBlocks();
    void ClearSelectionBlocks();
    void AddSelectionBlock(int blockId);
    void RemoveSelectionBlock(int blockId);
    void DeselectGroups();
    // Clears the block rows' selection, then tells the frame the selection changed.
    void DeselectSelectionBlocks();
    void EnableLists(bool enable);
    void SyncGroupPick(const SelData* pick);

    GroupList* GetGroupList() const { return Groups; }
    SelectionList* GetSelectionList() const { return Blocks; }

private:
    GroupList* Groups;
    SelectionList* Blocks;
    DocumentState* Document;
};
