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
