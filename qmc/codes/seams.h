// seams.h: stand-ins for the styles editor's state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct STYSEAMS {
    BOOL fCodesSession;        // the styles editor edits the codes of a style
    HWND hStylesEditor;        // the modeless styles-editor window, or null
};
extern STYSEAMS g_stySeams;

[[nodiscard]] BOOL StyCodesSessionOpen();
[[nodiscard]] HWND StyEditorWindow();

// The style tree's node of a style: its kind (the context kind the assistant reports), with the
// report text into pszText (cb bytes); -1 when the style is not in the tree.
[[nodiscard]] int StyTreeFindNode(WORD wStyleId, LPSTR pszText, int cb);
