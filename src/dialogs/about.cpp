// The About box: picture, text and OK button, laid out once when it is made.
#include "dialogs/about.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "model/data_dir.h"

// Builds the About dialog in its constructor: a picture button next to the Text() string, above a
// right-aligned OK button, all sized by SetSizerAndFit. The picture is read from the data
// directory; if it fails to load, the button is made with an empty bitmap. OkButton has the
// standard wxID_OK identifier, so pressing it ends a modal run of the dialog with that result.
About::About(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog") {
    // The grey of the picture's background is see-through. A missing picture leaves the button
    // empty; the image loader has already said why.
    wxBitmap picture;
    wxImage image(DataDir::File("/images/marbo.png"), wxBITMAP_TYPE_PNG);
    if (image.IsOk()) {
        image.SetMaskColour(230, 230, 230);
        picture = wxBitmap(image, -1);
    }
    auto* pictureButton = new wxBitmapButton(this, wxID_ANY, picture, wxDefaultPosition, wxDefaultSize,
                                             wxBU_AUTODRAW, wxDefaultValidator, "button");
    // The line breaks in Text() give the static text its several lines, and its widest line sets
    // the width of the row.
    auto* text = new wxStaticText(this, wxID_ANY, Text(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    OkButton = new wxButton(this, wxID_OK, "OK");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(pictureButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    row->Add(text, 0, wxALIGN_CENTER | wxALL, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND | wxALL, 10);
    column->Add(OkButton, 0, wxALIGN_RIGHT | wxALL, 10);
    // The column sizer sets the dialog's size, so the dialog is just large enough for the picture,
    // text and button with their 10-pixel borders.
    SetSizerAndFit(column);
}

About::~About() = default;

wxString About::Text() {
    // The program name and version come first; the remaining lines describe the program and credit
    // the toolkit and image libraries.
    return wxString("Marbolt-CAD ") + "5.13" +
           "\n"
           "A 3D modelling and drafting program driven by a command line.\n"
           "Written by the Marbolt CAD developers.\n"
           "\n"
           "Windows and dialogs: the wxWidgets toolkit. Drawing: OpenGL.\n"
           "Pictures are read through the toolkit's image handlers:\n"
           "PNG with libpng and zlib, JPEG with libjpeg, TIFF with libtiff.\n"
           "This software is based in part on the work of the Independent JPEG Group.\n"
           "TIFF support: Copyright (c) 1988-1997 Sam Leffler,\n"
           "Copyright (c) 1991-1997 Silicon Graphics, Inc.";
}
