// The command words that menu items, tools and keys stand for.
#include "app/menu_words.h"

#include <wx/intl.h>

// The command word of an id, untranslated; null when the id is no command word.
const char* MenuCommandWord(int id) {
    // A plain switch over the numeric ids. wxTRANSLATE only marks each literal for catalogue
    // extraction and returns it unchanged, so the caller gets the untranslated word and translates
    // it when showing it. The ids are not contiguous: 125 to 127, 136, 137, 143, 145, 146, 164 and
    // 180 to 189 fall to the default and give null. So does every id above 194, though the frame
    // sends 124 to 211 to OnCommand.
    switch (id) {
        case 124: return wxTRANSLATE("cam");
        case 128: return wxTRANSLATE("line");
        case 129: return wxTRANSLATE("triangle");
        case 130: return wxTRANSLATE("text");
        case 131: return wxTRANSLATE("polygon");
        case 132: return wxTRANSLATE("rectangle");
        case 133: return wxTRANSLATE("box");
        case 134: return wxTRANSLATE("sphere");
        case 135: return wxTRANSLATE("circle");
        case 138: return wxTRANSLATE("arc");
        case 139: return wxTRANSLATE("array");
        case 140: return wxTRANSLATE("region");
        case 141: return wxTRANSLATE("revolve");
        case 142: return wxTRANSLATE("extrude");
        case 144: return wxTRANSLATE("undo");
        case 147: return wxTRANSLATE("x");
        case 148: return wxTRANSLATE("trim");
        case 149: return wxTRANSLATE("fillet");
        case 150: return wxTRANSLATE("offset");
        case 151: return wxTRANSLATE("extend");
        case 152: return wxTRANSLATE("slice");
        case 153: return wxTRANSLATE("switch");
        case 154: return wxTRANSLATE("flip");
        case 155: return wxTRANSLATE("flipq");
        case 156: return wxTRANSLATE("snapl");
        case 157: return wxTRANSLATE("round");
        case 158: return wxTRANSLATE("trinormals");
        case 159: return wxTRANSLATE("mnormals");
        case 160: return wxTRANSLATE("tex");
        case 161: return wxTRANSLATE("texsp");
        case 162: return wxTRANSLATE("texyz");
        case 163: return wxTRANSLATE("wraptex");
        case 165: return wxTRANSLATE("oriset");
        case 166: return wxTRANSLATE("dang");
        case 167: return wxTRANSLATE("dlen");
        case 168: return wxTRANSLATE("perpendicular");
        case 169: return wxTRANSLATE("tangl");
        case 170: return wxTRANSLATE("group");
        case 171: return wxTRANSLATE("gedit");
        case 172: return wxTRANSLATE("block");
        case 173: return wxTRANSLATE("jblock");
        case 174: return wxTRANSLATE("rmblock");
        case 175: return wxTRANSLATE("rmselbl");
        case 176: return wxTRANSLATE("link");
        case 177: return wxTRANSLATE("unlink");
        case 178: return wxTRANSLATE("dist");
        case 179: return wxTRANSLATE("area");
        // These five words keep the leading apostrophe as part of the returned text, so a
        // comparison against the bare word does not match them.
        case 190: return wxTRANSLATE("'zoom");
        case 191: return wxTRANSLATE("'pan");
        case 192: return wxTRANSLATE("'rotateview");
        case 193: return wxTRANSLATE("'str");
        case 194: return wxTRANSLATE("'sln");
        // Null for any id not listed, those below 124 and above 194 included; any word returned is
        // a static literal that the caller does not own or free.
        default: return nullptr;
    }
}
