// Entering and leaving group edit mode, shared by the "gedit" toggle and the frame's file
// operations, so that the model's origin offset survives either way.
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::EnterGroupEdit(Group* group) {
    if (!group) return;
    for (int axis = 0; axis < 3; ++axis) {
        SavedOriginOffset[axis] = OriginOffset[axis];
        OriginOffset[axis] = 0;
    }
    SendFrameEvent(ID_CLEAR_BLOCK_ROWS, 0);
    *GroupEditFlag = 1;
    if (Document->PrintPageShown) Document->PrintPageShown = 1;
    ClearSelection();
    Document->CurrentGroup = group;
    SendFrameEvent(ID_GROUP_EDIT_ON, 0);
    AttachDrawing();
    SendFrameEvent(ID_RELOAD_BLOCK_ROWS, 0);
    group->state = 1;
    group->drawFlags = 15;
}

void CmdEngine::LeaveGroupEdit() {
    if (!*GroupEditFlag) return;
    // An offset set inside the mode is handed to the group's own coordinates.
    if (DMV) DMV->MoveCopy(OriginOffset, nullptr, nullptr, nullptr, nullptr, 0, 0);
    for (int axis = 0; axis < 3; ++axis) OriginOffset[axis] = SavedOriginOffset[axis];
    *GroupEditFlag = 0;
    ClearSelection();
    SendFrameEvent(ID_GROUP_EDIT_OFF, 0);
    AttachDrawing();
    SendFrameEvent(ID_CLEAR_BLOCK_ROWS, 0);
    SendFrameEvent(ID_RELOAD_BLOCK_ROWS, 0);
}
