// styledlg.h: routines the style dialogs share: the system style named by a text, and the wait
// for the modeless styles editor to close.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The answer of StySystemStyleNumber for a name no system style has.
inline constexpr BYTE kStyNoSystemStyle = 255;

// The system style number among 98 to 126, 236 and 237 whose name (PfxSystemNameText) is
// pwzName, case ignored, the lowest first; kStyNoSystemStyle for any other name, an empty name
// and null.
[[nodiscard]] BYTE StySystemStyleNumber(LPCWSTR16 pwzName);

// Runs the message loop of the calling thread, nested, until window hWnd (the modeless editor)
// is destroyed: TRUE then, at once for a handle that is no window. FALSE when the loop is asked
// to end first (WM_QUIT, which is posted again so that the outer loop ends too).
BOOL StyWaitForEditorClose(HWND hWnd);

// A 16-bit engine text of at most cchMax characters (up to its terminator); empty for null.
[[nodiscard]] std::u16string StyText(const WCHAR16* pwz, size_t cchMax);

// The style lists' list boxes hold their texts in UTF-8: adds a text (its data dwData) and
// answers its index (LB_ERR when it could not be added); reads item i's text (empty for none).
int StyListBoxAdd(HWND hList, const std::u16string& text, DWORD dwData);
[[nodiscard]] std::u16string StyListBoxText(HWND hList, int i);

// The ids of the bound area's style packets (styles, system styles and variables) in id order;
// empty when no area is bound.
[[nodiscard]] std::vector<WORD> StyDocumentStyleIds();

// The names of the document's own named styles (style packets that are neither system styles nor
// document variables), in name order, case ignored.
[[nodiscard]] std::vector<std::u16string> StyDocumentStyleNames();

// The text a style list shows for system style uNumber: its name in the system style table, else
// its number in decimal.
[[nodiscard]] std::u16string StySystemStyleListText(UINT uNumber);

// The name of the style in force at the cursor as the style lists show it (a system style by
// StySystemStyleListText, a named style by its name); empty when none is in force or no document
// is bound.
[[nodiscard]] std::u16string StyStyleInEffectName();

// The item data of a named style added to a combo box by StySelectCurrentStyle.
inline constexpr DWORD kStyComboNamedItem = 0xFFFFFFFF;

// Selects in combo box hCombo (UTF-8 texts) the style in force at the cursor: the item whose data
// is its system number, or whose text is its name; a missing style is added at the end (a system
// style with its number as data, a named style with kStyComboNamedItem). Without a style in force,
// the item whose data is 51 (bit 0 of the engine's library mode flags set) or 45, else item 6.
// The index selected, CB_ERR when none.
int StySelectCurrentStyle(HWND hCombo);
