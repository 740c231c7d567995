// pvarseams.h: the macro layer's persistent variables, its play flags and the setter of the
// macro state word, as the assistant panel uses them, until the macro layer's own work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <map>
#include <string>

// What the stand-ins keep; tests fill and read it.
struct MACPVARSEAMS {
    std::map<std::u16string, std::u16string> vars;   // the persistent variables by name
    BOOL fPlayBusy;            // the macro play command runs
    BOOL fPlayOrigin;          // a play started by the assistant panel
    BOOL fMenuList = TRUE;     // a played macro joins the macro menu's list
};
extern MACPVARSEAMS g_macPVarSeams;

// Sets the macro state word (MacState reads it).
void MacSetState(WORD wState);
// SEAM: whether the macro play command runs; the stand-in answers fPlayBusy.
[[nodiscard]] BOOL MacPlayBusyFlag();
// SEAM: the play-origin and menu-list flags, read and set. The macro layer will keep them with
// its play command.
[[nodiscard]] BOOL MacPlayOriginFlag();
void MacSetPlayOriginFlag(BOOL f);
[[nodiscard]] BOOL MacMenuListFlag();
void MacSetMenuListFlag(BOOL f);
// SEAM: the persistent variable's text into pwzOut (at most cchMax characters and a
// terminator); its length, or -1 when it does not exist. The macro layer keeps them in its store.
int MacPVarGet(const WCHAR16* pwzName, WCHAR16* pwzOut, int cchMax);
// SEAM: sets the variable to the text; TRUE when stored (a zero length stores nothing).
BOOL MacPVarSet(const WCHAR16* pwzName, const WCHAR16* pwzValue, int cchValue);
