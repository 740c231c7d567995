// styledlg.h: routines the style dialogs share: the system style named by a text, and the wait
// for the modeless styles editor to close.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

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
