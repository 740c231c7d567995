// boxseams.h: stand-ins for the property bar's box item records and its refresh, and the
// editing layer's current style name, which the bar's boxes show.
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <string>

// What the stand-ins keep and answer; tests read and set it.
struct BARBOXSEAMS {
    std::map<WORD, std::string> itemText;   // the text each box's item record holds
    std::string strStyleName;               // the current style name; empty: none
    int cBarNotices;                        // the bar was told of a changed box
};
extern BARBOXSEAMS g_barBoxSeams;

// SEAM: stores the text in the box's item record and tells the bar; records the text in
// g_barBoxSeams. The property bar will redraw the box with it.
void BarSetBoxItemText(WORD wBox, const std::string& text);
// SEAM: the current style name (g_barBoxSeams.strStyleName); the editing layer will give the
// style in force at the cursor.
[[nodiscard]] std::string EdtCurrentStyleName();
// SEAM: runs the font preview of the item a box kept when the mouse rested on it (face or size
// box); records the call. The property bar will format the selection in that face or size.
void BarRunFontPreview(bool fFaceBox);
