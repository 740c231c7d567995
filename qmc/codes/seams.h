// seams.h: stand-ins for the styles editor's state whose own work is not built yet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct STYSEAMS {
    BOOL fCodesSession;        // the styles editor edits the codes of a style
    HWND hStylesEditor;        // the modeless styles-editor window, or null
    WCHAR16 wzLastEdited[64];  // the name the last editor stand-in was asked to open
    int nNodeKind = 1;         // the kind StyTreeFindNode answers for every style
};
extern STYSEAMS g_stySeams;

[[nodiscard]] BOOL StyCodesSessionOpen();

// SEAM: open a style in the styles editor and wait until the editor closes; the style dialog
// routines will run the editor. Each records its call ("StyEditStyleByName", "StyEditSystemStyle"
// with the number, "StyVarEditByName") and keeps the name in g_stySeams.wzLastEdited.
void StyEditStyleByName(LPCWSTR16 pwzName);
void StyEditSystemStyle(UINT uNumber);
// SEAM: the same for a document variable in the variables editor.
void StyVarEditByName(LPCWSTR16 pwzName);
[[nodiscard]] HWND StyEditorWindow();

// The style tree's node of a style: its kind (the context kind the assistant reports), with the
// report text into pszText (cb bytes); -1 when the style is not in the tree.
[[nodiscard]] int StyTreeFindNode(WORD wStyleId, LPSTR pszText, int cb);
