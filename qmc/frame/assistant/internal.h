// internal.h: what the assistant panel's files share among themselves.
#pragma once

#include "frame/assistant/vantelmgr.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// ---- appframe.cpp: the frame the application interface's operations share ----

// The manager whose component can take texts, or null.
[[nodiscard]] CVantelManager* VantelReadyManager();
// A copy of the text in a block the component allocates (cbBlock bytes at least, the text cut
// to fit); E_FAIL (and null) when the component gives no memory.
HRESULT VantelGiveText(const std::string& str, size_t cbBlock, LPSTR* ppszOut);
// An 8-bit text as 16-bit text and back.
[[nodiscard]] std::u16string VantelWiden(LPCSTR psz);
[[nodiscard]] std::string VantelNarrow(const WCHAR16* pwz);
// Raises the display hold when the manager's refresh is set.
void VantelHoldDisplay(const CVantelManager& m);
// Releases it and updates the display when refresh is set.
void VantelReleaseDisplay(const CVantelManager& m);
// The keyboard focus to the current document view.
void VantelFocusView();
// Back to the saved mark, then a marker saved before the cursor with flags 0x40 and 0x08;
// answers the marker (64: none free).
[[nodiscard]] BYTE VantelSaveMarker();
// Ends an active selection (SelectOff through the command end).
void VantelEndSelection();
// Ends box editing when a box is edited.
void VantelEndBoxEditing();
// A system variable of the box being edited as an integer in *plValue (a measure in 1/1200
// inch); false when it answers nothing.
[[nodiscard]] bool VantelBoxVariable(WORD wNumber, LONG* plValue);
// The cursor's state after an operation moved it outside a command: the cursor-state record is
// taken at the insertion point and the bars' refreshes are asked for, as at a command's end, so
// the position box, the ruler and the property bar show where the cursor now stands.
void VantelApplyCursorState();

// ---- appelements.cpp ----

// Finds the named element and enters it for editing (the variant of EditElement that
// SelectElement mode 1, RemoveElement and SetValue use); 0 when the chosen action succeeded.
HRESULT FrmVantelEditNamedElement(LPCSTR pszName);

// ---- notices.cpp ----

// The result block of a system-variable query as text the component owns: 129 "TRUE" or
// "FALSE", 133 and 140 the integer, 137 to 139 the text, 130 to 136 the number with three
// decimals; E_FAIL for 135 and other kinds.
HRESULT VantelFormatValue(const BYTE* pResult, LPSTR* ppszOut);
