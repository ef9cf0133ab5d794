// The list page: group rows and selection-block rows, each keyed by its ID.
#include "panels/groupl.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "document/cmd_data.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {
// Report rows whose labels can be edited in place. SortById later reorders the rows by the ID held
// as item data.
constexpr long ListStyle = wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SORT_ASCENDING;
// The SelData kind that marks a pick of a whole group.
constexpr int ElementKindGroup = 4;
// Block ids run from 1 to 255. That range fits the uint8_t slots of blockIds, and the handlers
// ignore any row id outside it.
constexpr int LastBlockId = 255;

// Compares item data, which holds each row's ID, so SortItems puts the rows in ascending ID order.
int wxCALLBACK CompareItemData(wxIntPtr first, wxIntPtr second, wxIntPtr) {
    return first < second ? -1 : (first > second ? 1 : 0);
}

constexpr int ElementKindBlock = 5;
// The value the low four bits of an element's state take when it is selected.
constexpr uint8_t SelectedState = 2;

// An element carries up to four block ids. It carries the block when any one slot equals blockId.
bool Carries(const uint8_t ids[4], int blockId) {
    for (int slot = 0; slot < 4; ++slot)
        if (ids[slot] == blockId) return true;
    return false;
}

// Selects every element of one kind carrying the block that is not selected yet; true when any
// element carries it. A triangle keeps its drawn-edge bits above the state.
template <typename Attrs>
bool SelectCarriers(Attrs& attrs, int blockId, IndexArray& selected) {
    bool any = false;
    for (int pos = 0; pos < attrs.GetCount(); ++pos) {
        auto& attr = attrs[pos];
        if (!Carries(attr.blockIds, blockId)) continue;
        any = true;
        // An element already selected is not pushed again, so the selected arrays get no
        // duplicates.
        if ((attr.state & 0x0F) == SelectedState) continue;
        // Keeps the high four bits and sets only the state. For example, 0x31 becomes 0x32.
        attr.state = static_cast<uint8_t>((attr.state & 0xF0) | SelectedState);
        selected.push_back(pos);
    }
    return any;
}

bool SelectByBlock(Group& group, int blockId, IndexArray& lines, IndexArray& triangles, IndexArray& texts,
                   IndexArray& arcs) {
    // Every call stands to the left of `|| any`, so all four kinds are selected even after an
    // earlier kind has already found a carrier.
    bool any = SelectCarriers(group.lineAttrs, blockId, lines);
    any = SelectCarriers(group.triangleAttrs, blockId, triangles) || any;
    any = SelectCarriers(group.textAttrs, blockId, texts) || any;
    any = SelectCarriers(group.arcAttrs, blockId, arcs) || any;
    return any;
}
}  // namespace

wxBEGIN_EVENT_TABLE(GroupList, wxListCtrl)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, GroupList::OnItemActivated)
    EVT_LIST_END_LABEL_EDIT(wxID_ANY, GroupList::OnEndLabelEdit)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, GroupList::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, GroupList::OnItemDeselected)
    EVT_LIST_KEY_DOWN(wxID_ANY, GroupList::OnKeyDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(SelectionList, wxListCtrl)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, SelectionList::OnItemActivated)
    EVT_LIST_END_LABEL_EDIT(wxID_ANY, SelectionList::OnEndLabelEdit)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, SelectionList::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, SelectionList::OnItemDeselected)
    EVT_LIST_KEY_DOWN(wxID_ANY, SelectionList::OnKeyDown)
wxEND_EVENT_TABLE()

IdList::IdList(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, ListStyle) {
    // Column 0 holds the name, which is the label users edit. Column 1 shows the ID.
    InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 90);
    InsertColumn(1, " ID ", wxLIST_FORMAT_LEFT, 40);
}

// The ID is written both as the column-1 text and as the item data. FindRow, RowId and the sort
// read only the item data.
void IdList::AppendRow(const wxString& name, int id) {
    long row = InsertItem(GetItemCount(), name);
    SetItem(row, 1, wxString::Format("%d", id));
    SetItemData(row, id);
}

// Searches the item data from the first row and gives -1 when no row carries the id.
long IdList::FindRow(int id) { return FindItem(-1, static_cast<wxUIntPtr>(id)); }

void IdList::SortById() { SortItems(CompareItemData, 0); }

void IdList::DeselectAll() {
    for (long row = 0; row < GetItemCount(); ++row) SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// Sent through the parent's handler, which passes it on to the frame.
void IdList::SendCommand(int id) { SendMenuCommand(GetParent()->GetEventHandler(), id, 0); }

void IdList::SendSelectionData() { SendFrameEvent(GetParent()->GetEventHandler(), EVT_SELECTION_DATA, "setSelData"); }

void IdList::PostFocusCommand() { SendCommand(ID_FOCUS_COMMAND_LINE); }

void IdList::PostRefresh() { SendFrameEvent(GetParent()->GetEventHandler(), EVT_VIEW_REFRESH); }

// Guards against events that name no row, so GetItemData is never asked about a missing index.
int IdList::RowId(const wxListEvent& event) const {
    const long row = event.GetIndex();
    if (row < 0 || row >= GetItemCount()) return -1;
    return static_cast<int>(GetItemData(row));
}

GroupList::GroupList(wxWindow* parent, DocumentState* document)
    : IdList(parent, ID_GROUP_LIST), Document(document) {}

// Only group picks whose index lies within the store are mirrored. The row's state is changed only
// when it differs from the pick.
void GroupList::SyncPick(const SelData& pick) {
    if (pick.kind != ElementKindGroup || !Document->Store) return;
    if (pick.index < 0 || pick.index >= Document->Store->GetCount()) return;
    long row = FindRow(Document->Store->Item(pick.index)->GetId());
    if (row < 0) return;
    bool rowSelected = GetItemState(row, wxLIST_STATE_SELECTED) != 0;
    if (pick.selected && !rowSelected)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    else if (!pick.selected && rowSelected)
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void GroupList::OnItemActivated(wxListEvent& event) { EditLabel(event.GetIndex()); }

void GroupList::OnEndLabelEdit(wxListEvent& event) {
    const int id = RowId(event);
    if (id < 0) return;
    // The row's id goes with the new label, so the rename finds its group by id rather than by
    // row.
    SendMenuCommand(GetParent()->GetEventHandler(), ID_RENAME_GROUP, id, event.GetLabel());
    // The rename ended a waiting command, which may have taken a group and its row away.
    if (FindRow(id) != event.GetIndex()) event.Veto();
}

void GroupList::OnItemSelected(wxListEvent& event) {
    const int id = RowId(event);
    GroupStore* store = Document->Store;
    // The row's id is mapped to the group's current index in the store. Rows whose group is gone
    // stop here.
    const int index = store && id >= 0 ? store->IndexOfId(id) : -1;
    if (index < 0) return;
    IndexArray& selected = Document->SelectedGroups;
    // An index already in the selection is neither added twice nor announced again.
    if (std::find(selected.begin(), selected.end(), index) != selected.end()) return;
    selected.push_back(index);
    // State 2 marks the group as selected, and the deselect handler sets it back to 1.
    store->Item(index)->state = 2;
    SelData& pick = Document->SelData;
    pick.x = pick.y = pick.z = 0;
    pick.kind = ElementKindGroup;
    pick.index = index;
    pick.selected = 1;
    // The selection data goes out first. Then the properties page and the command line are
    // updated, and the view is refreshed last.
    SendSelectionData();
    SendCommand(ID_SHOW_PROPERTIES);
    SendCommand(ID_FOCUS_COMMAND_LINE);
    PostRefresh();
}

void GroupList::OnItemDeselected(wxListEvent& event) {
    const int id = RowId(event);
    GroupStore* store = Document->Store;
    const int index = store && id >= 0 ? store->IndexOfId(id) : -1;
    if (index < 0) return;
    IndexArray& selected = Document->SelectedGroups;
    auto at = std::find(selected.begin(), selected.end(), index);
    if (at != selected.end()) {
        selected.erase(at);
        // The group's state goes back to 1 and the view is refreshed only when the group was in
        // the selection. Focus returns to the command line in either case.
        store->Item(index)->state = 1;
        PostRefresh();
    }
    SendCommand(ID_FOCUS_COMMAND_LINE);
}

void GroupList::OnKeyDown(wxListEvent&) { PostFocusCommand(); }

// The list starts out showing the current group and keeps that same group as its top-level group.
SelectionList::SelectionList(wxWindow* parent, DocumentState* document)
    : IdList(parent, ID_SELECTION_LIST),
      Document(document),
      ShownGroup(document->CurrentGroup),
      TopGroup(document->CurrentGroup) {}

Group* SelectionList::LiveGroup() {
    Group* group = ShownGroup;
    // The top-level group and the current group count as live without a search. Any other group
    // must still be found in the store.
    bool live = group != nullptr && (group == TopGroup || group == Document->CurrentGroup);
    // Pointers only: the group may be gone, so nothing of it is read before it is found.
    for (int i = 0; !live && Document->Store && i < Document->Store->GetCount(); ++i)
        live = Document->Store->Item(i) == group;
    if (live) return group;
    // The rows belonged to a group that no longer exists. They are dropped, and the list takes the
    // current group, so a later call finds it live.
    DeleteAllItems();
    ShownGroup = Document->CurrentGroup;
    return nullptr;
}

void SelectionList::DeselectAll() {
    IdList::DeselectAll();
    SendCommand(ID_SHOW_PROPERTIES);
}

void SelectionList::OnItemActivated(wxListEvent& event) { EditLabel(event.GetIndex()); }

void SelectionList::OnEndLabelEdit(wxListEvent& event) {
    const int id = RowId(event);
    // Only rows with a block id from 1 to 255 can be renamed.
    if (id <= 0 || id > LastBlockId) return;
    // A block's name is the model's: the rename takes a level and passes the gate, as a page edit.
    // The level comes first: the command it ends may change what the list shows.
    wxEvtHandler* frame = GetParent()->GetEventHandler();
    SendMenuCommand(frame, ID_PAGE_UNDO_LEVEL, kEditTakesLevel);
    // If the shown group is gone, LiveGroup drops the rows and nothing is renamed, but the gate
    // below is still sent so the level taken above is closed.
    if (Group* group = LiveGroup()) group->SetBlockName(id, event.GetLabel());
    SendMenuCommand(frame, ID_PAGE_UNDO_LEVEL, kEditPassesGate);
}

void SelectionList::OnItemSelected(wxListEvent& event) {
    const int id = RowId(event);
    Group* group = LiveGroup();
    // A missing group or an out-of-range id selects nothing, and nothing is refreshed.
    if (!group || id <= 0 || id > LastBlockId) return;
    DocumentState& d = *Document;
    // The block's elements are added to the document's selection arrays, and the pick is announced
    // as a block with its id as index.
    if (SelectByBlock(*group, id, d.SelectedLines, d.SelectedTriangles, d.SelectedTexts, d.SelectedArcs)) {
        d.SelData.kind = ElementKindBlock;
        d.SelData.index = id;
        d.SelData.selected = 1;
        SendSelectionData();
        SendCommand(ID_SHOW_PROPERTIES);
    } else {
        // No element carries the block any more, so its row is dropped from the list.
        RemoveBlock(id);
    }
    PostRefresh();
}

// Deselecting a block row leaves its elements selected and only updates the properties page.
void SelectionList::OnItemDeselected(wxListEvent&) { SendCommand(ID_SHOW_PROPERTIES); }

void SelectionList::OnKeyDown(wxListEvent&) { PostFocusCommand(); }

void SelectionList::RemoveBlock(int blockId) {
    long row = FindRow(blockId);
    if (row >= 0) DeleteItem(row);
}

Groupl::Groupl(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), Document(document) {
    auto* groupLabel = new wxStaticText(this, wxID_ANY, _("Group"));
    Groups = new GroupList(this, document);
    auto* blockLabel = new wxStaticText(this, wxID_ANY, _("Selection Block"));
    Blocks = new SelectionList(this, document);
    // Each list gets proportion 1, so the two lists share the page's height equally.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(groupLabel, 0, wxALL, 5);
    sizer->Add(Groups, 1, wxEXPAND | wxALL, 5);
    sizer->Add(blockLabel, 0, wxALL, 5);
    sizer->Add(Blocks, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
}

void Groupl::LoadGroups() {
    // The rows are emptied even when there is no store, so the list never shows groups from
    // before.
    Groups->DeleteAllItems();
    GroupStore* store = Document->Store;
    if (!store) return;
    for (int i = 0; i < store->GetCount(); ++i) {
        const Group* group = store->Item(i);
        Groups->AppendRow(group->GetName(), group->GetId());
    }
    // Rows are appended in store order and put into ID order afterwards.
    Groups->SortById();
}

// Block ids in use come in runs: the next free id at or above a candidate ends the run. Rows
// left from before go first, so a reload shows only what the group holds.
void Groupl::LoadSelectionBlocks() {
    Blocks->DeleteAllItems();
    Group* group = Document->CurrentGroup;
    Blocks->SetGroup(group);
    if (!group) return;
    // Example: with blocks 1, 2, 3 and 5 in use, candidate 1 finds free id 4 and adds rows 1..3.
    // Candidate 5 finds 6 and adds row 5. From then on each candidate is its own free id, up to
    // 255.
    int candidate = 1;
    while (candidate <= LastBlockId) {
        int free = group->NextFreeBlockId(candidate);
        // A free id of 0 means no free id is left, so every id from the candidate to 255 gets a
        // row and the loop stops.
        int end = free == 0 ? LastBlockId + 1 : free;
        for (int blockId = candidate; blockId < end; ++blockId)
            Blocks->AppendRow(group->BlockName(blockId), blockId);
        if (free == 0) break;
        candidate = free + 1;
    }
    Blocks->SortById();
}

// The rows are gone, so the list follows the current group from now on.
void Groupl::ClearSelectionBlocks() {
    Blocks->DeleteAllItems();
    Blocks->SetGroup(Document->CurrentGroup);
}

void Groupl::AddSelectionBlock(int blockId) {
    // A new block's row starts with an empty name and is moved to its place in ID order.
    Blocks->AppendRow(wxString(), blockId);
    Blocks->SortById();
}

void Groupl::RemoveSelectionBlock(int blockId) { Blocks->RemoveBlock(blockId); }

void Groupl::DeselectGroups() { Groups->DeselectAll(); }

void Groupl::DeselectSelectionBlocks() { Blocks->DeselectAll(); }

void Groupl::EnableLists(bool enable) {
    Blocks->Enable(enable);
    // While GroupEditFlag is set, the group list stays disabled even when the lists are enabled.
    Groups->Enable(enable && !Document->GroupEditFlag);
}

void Groupl::SyncGroupPick(const SelData* pick) {
    // A null pick is ignored.
    if (pick) Groups->SyncPick(*pick);
}
