// Events the window tests raise on list controls as the controls themselves raise them.
#pragma once

#include <wx/listctrl.h>

// The end of a label edit in a row, with the text the user typed.
inline void EndLabelEdit(wxListCtrl* list, long row, const wxString& label) {
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_item.SetId(row);
    event.m_item.SetText(label);
    list->GetEventHandler()->ProcessEvent(event);
}
