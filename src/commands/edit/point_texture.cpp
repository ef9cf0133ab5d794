// Point texture: the corners of the selected triangles at the grip take a texture coordinate
// picked on the image of their texture.
#include <cmath>

#include <wx/image.h>
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "document/image_file.h"

// All the work happens at Step 0, so later input only reaches IgnoreOrNotFound.
void CmdEngine::CmdPointTexture() {
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText.empty())) {
        PrintHistory(InputText);
        EndCommand();
        return;
    }
    if (Step != 0) {
        IgnoreOrNotFound();
        return;
    }
    auto fail = [this](const wxString& message) {
        PrintHistory(message);
        EndCommand();
    };
    // Lines alone pass this test but are refused below, since only triangles take texture
    // coordinates.
    if (SelectedLines->empty() && SelectedTriangles->empty()) {
        PrintHistory(CommandName);
        fail(_("Select Items before enter this command"));
        return;
    }
    PrintHistory(_("--Point-Texture--"));
    PromptText = _("Point Texture:");
    SetPrompt(PromptText);
    if (SelectedTriangles->empty()) {
        fail(_("**Error** no triangles selected"));
        return;
    }
    int texture = 0;
    // The first in-range selected triangle with a texture of at least 1 chooses the image. Other
    // triangles' textures are not compared, and every gripped corner still receives the picked
    // coordinate.
    for (int pos : *SelectedTriangles) {
        if (pos < 0 || pos >= DMV->triangles.GetCount() || DMV->triangles[pos].texture < 1) continue;
        texture = DMV->triangles[pos].texture;
        break;
    }
    if (texture == 0) {
        fail(_("**Error** triangles without texture"));
        return;
    }
    const double grip[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    DMV->MarkVerticesAt(1, grip, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs);
    // A texture number read from a file may name no entry of the list.
    wxImage image;
    if (texture > static_cast<int>(Document->TextureFiles.GetCount()) ||
        !LoadImageFile(Document->TextureFiles[static_cast<size_t>(texture - 1)], image)) {
        fail(_("**Error** texture file not loaded"));
        return;
    }
    if (!PickTexCoord) {
        fail(_("**Error** texture picker not available"));
        return;
    }
    double u = 0, v = 0;
    // Any result other than 1 counts as a cancelled pick and ends the command with nothing
    // changed.
    if (PickTexCoord(_("Pick Tex"), image, u, v) != 1) {
        EndCommand();
        return;
    }
    const float uv[2] = {static_cast<float>(u), static_cast<float>(v)};
    // Checked after the cast to float, so a finite double beyond the float range, which becomes
    // infinite, is also refused.
    if (!std::isfinite(uv[0]) || !std::isfinite(uv[1])) {
        fail(_("**Error** texture coordinates out of range"));
        return;
    }
    // One coordinate entry is shared by every gripped corner before PurgeTexCoords runs.
    TexCoord* coordinate = DMV->AddTexCoord(uv);
    GripBasePoint->GripBaseSet = 0;
    for (int pos : *SelectedTriangles) {
        if (pos < 0 || pos >= DMV->triangles.GetCount()) continue;
        Triangle& t = DMV->triangles[pos];
        for (int k = 0; k < 3; ++k)
            if (t.v[k]->grip) t.t[k] = coordinate;
    }
    DMV->PurgeTexCoords();
    EndCommand();
}
