// A headless engine: the document's event target is a recorder that logs every notification and,
// like the frame's router, stores the input mode it is sent. The document holds a drawing, a
// store and four viewports, as the view gives them.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <vector>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/input_parser.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/viewport.h"

// Stands in for the frame. Each event sent to it is logged in arrival order, and the input-mode
// request is applied the way the frame's router does.
class Recorder : public wxEvtHandler {
public:
    struct Entry {
        wxEventType type;
        int id;
        wxString text;
        int value;
    };

    explicit Recorder(DocumentState& document) : Document(document) {}

    bool ProcessEvent(wxEvent& event) override {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        // Non-command events are logged with empty text and value 0.
        Entry entry{event.GetEventType(), event.GetId(), command ? command->GetString() : wxString(),
                    command ? command->GetInt() : 0};
        Log.push_back(entry);
        // Only this menu event writes back to the document, so tests read InputMode as the engine
        // last asked for it.
        if (entry.type == wxEVT_MENU && entry.id == ID_SET_INPUT_MODE) Document.InputMode = entry.value;
        // Returning true marks every event handled, so nothing goes further.
        return true;
    }

    // Keeps arrival order. History and Prompt filter on it, and Prompt and LastHistory give the
    // last entry or an empty string.
    std::vector<wxString> Texts(wxEventType type) const {
        std::vector<wxString> out;
        for (const Entry& e : Log)
            if (e.type == type) out.push_back(e.text);
        return out;
    }
    std::vector<wxString> History() const { return Texts(EVT_HISTORY_MESSAGE); }
    wxString LastHistory() const {
        const auto h = History();
        return h.empty() ? wxString() : h.back();
    }
    wxString Prompt() const {
        const auto p = Texts(EVT_PROMPT_TEXT);
        return p.empty() ? wxString() : p.back();
    }
    int CountMenu(int id) const {
        int n = 0;
        // Counts only menu events with this id, whatever their value.
        for (const Entry& e : Log) n += e.type == wxEVT_MENU && e.id == id;
        return n;
    }

    std::vector<Entry> Log;

private:
    // Refers to the fixture's document, which is declared before the recorder and so is built
    // first.
    DocumentState& Document;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : Events(Document) {
        // Every pointer is wired before the engine is made, since the engine is given the document
        // at construction.
        Document.EventTarget = &Events;
        Document.Store = &Store;
        Document.CurrentGroup = &Drawing;
        Document.FirstViewport = Views;
        Document.ActiveViewportRef = &Active;
        Document.HoverViewportRef = &Hover;
        // The starting values the tests compare against: idle input mode 5 and snap flags 22.
        Document.InputMode = 5;
        Document.SnapFlags = 22;
        Document.CurrentColour = {0.5f, 0.5f, 1.0f};
        Document.VisibilityMask = 15;
        Document.CameraScale = 1.0f;
        for (int i = 0; i < kViewportCount; ++i) Views[i].ViewportIndex = i;
        Engine = std::make_unique<CmdEngine>(nullptr, &Document);
        Engine->AttachDrawing();
    }

    // What the frame does with a typed line.
    void Type(const wxString& text) {
        // The working plane comes from the active view, or 2 without one. Data is echoed here
        // before SetCmdData, words go to Execute, which echoes them itself, and errors only log
        // the text with " Error".
        const ParsedInput parsed = ParseTypedInput(text, Active ? Active->WorkingPlane : 2);
        switch (parsed.outcome) {
            case ParsedInput::Outcome::Data:
                SendHistory(text);
                Engine->SetCmdData(parsed.data, "setCmdData");
                break;
            case ParsedInput::Outcome::Word:
                Engine->Execute(text);
                break;
            case ParsedInput::Outcome::Error:
                SendHistory(text + " Error");
                break;
        }
    }
    void TypeAll(std::initializer_list<const char*> texts) {
        for (const char* t : texts) Type(t);
    }
    void SendHistory(const wxString& text) { SendFrameEvent(&Events, EVT_HISTORY_MESSAGE, text); }

    // The ends of line i of the drawing.
    void ExpectLine(int i, double x1, double y1, double z1, double x2, double y2, double z2) {
        ASSERT_LT(i, Drawing.lines.GetCount());
        const Line& l = Drawing.lines.Item(i);
        EXPECT_DOUBLE_EQ(l.v1->x, x1);
        EXPECT_DOUBLE_EQ(l.v1->y, y1);
        EXPECT_DOUBLE_EQ(l.v1->z, z1);
        EXPECT_DOUBLE_EQ(l.v2->x, x2);
        EXPECT_DOUBLE_EQ(l.v2->y, y2);
        EXPECT_DOUBLE_EQ(l.v2->z, z2);
    }

    DocumentState Document;
    Recorder Events;
    Group Drawing;
    GroupStore Store;
    Viewport Views[kViewportCount];
    // Both point at view 0, so a plane set through Hover is also the active view's plane.
    Viewport* Active = &Views[0];
    Viewport* Hover = &Views[0];
    std::unique_ptr<CmdEngine> Engine;
};
