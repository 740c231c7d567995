// viewroutines.h: small view and command routines of the application core (scrolling a
// rectangle into view is the display's, display/scrollby.h): the in-place object's rectangles, the case-conversion commands, the
// bookmark dialogs' launchers and a dialog control's context-help record.
#pragma once

#include "display/scrollby.h"
#include "platform/win/wintypes.h"

struct DLGHELPREC;
struct VIEWSTATE;
class CQMToken;

// Case conversion: the product commands that change the selected text's case, the query of
// the selected text, and the extended commands.
enum : WORD {
    kCmdCaseUpper = 25,
    kCmdCaseLower = 26,
    kCmdCaseInitialCaps = 489,
};

// ConvertCaseInitialCaps, ConvertCaseLowercase and ConvertCaseUppercase send their product
// command under the wait cursor and answer 0. CaseToggle makes lower case upper, upper case
// lower and a capitalised word upper, by the selected text's first two cased letters; with no
// selected text it selects the word at the cursor for the time of the command (-96 when there
// is none, or when no text can be had at all). Other numbers answer -93.
int CmdConvertCase(CQMToken* pToken);

// Gives the document's object active in place its position and clip rectangles again
// (COleClientItem::SetItemRects), with kObjInPlaceSettingRects set in its record for the time
// of the call so that the object's own notices do not move it back. Nothing without such an
// object, or while the engine's one-flag state (EngStateTest with 1) locks the view.
void VwUpdateInPlaceRects(HWND hWnd);

// Run the bookmark dialog (template 68) or the bookmark-create dialog modally; answer 1
// whatever the dialog answers.
int DlgLaunchBookmark();
int DlgLaunchBookmarkCreate();

// The context-help record of a visible dialog control: control 200 has the fixed record;
// any other is looked up by its identifier in the help table's list of its dialog's template.
// Null for a null or hidden window, a dialog whose template is not known or has no list, and
// a control the list does not name.
[[nodiscard]] const DLGHELPREC* DlgControlHelpRecord(HWND hControl);
