// overstrikefield.h: the text field of the overstrike dialog as plain routines: attribute
// switches shown as special characters, the attribute menu that wraps the selection in them,
// and the text that goes to OverstrikeCreate or OverstrikeEdit on OK.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

inline constexpr int kOvsAttributes = 16;
inline constexpr WCHAR16 kOvsFieldFirst = 0xFE00;     // attribute i on 0xFE00 + 2i, off + 1
inline constexpr WCHAR16 kOvsCodeOnFirst = 0xFC66;    // in the document: on 0xFC66 + i
inline constexpr WCHAR16 kOvsCodeOffFirst = 0xFC76;   // off 0xFC76 + i
inline constexpr UINT kOvsStrOnFirst = 5140;          // the names drawn for on, 5140 + i
inline constexpr UINT kOvsStrOffFirst = 5156;         // and for off, 5156 + i
inline constexpr UINT kOvsMenuFirst = 400;            // the attribute menu: 400 to 431
inline constexpr UINT kOvsMenuLast = 431;
inline constexpr size_t kOvsPickLimit = 84;           // more characters: a menu pick only beeps
inline constexpr size_t kOvsTextMax = 95;             // characters sent on OK

// The field character of attribute i (0 to 15), switched on or off.
[[nodiscard]] WCHAR16 EdtOverstrikeFieldChar(int iAttr, BOOL fOn);
// The attribute and state of a field character; false for any other character.
bool EdtOverstrikeFieldAttr(WCHAR16 ch, int* piAttr, BOOL* pfOn);
// The resource string of the name drawn for a field character; 0 for an ordinary character.
[[nodiscard]] UINT EdtOverstrikeNameString(WCHAR16 ch);
// The attribute of a menu identifier (400 to 415 and 416 to 431 alike); -1 outside the menu.
[[nodiscard]] int EdtOverstrikeMenuAttr(UINT uId);

// The field's text and selection [uSelStart, uSelEnd).
struct OVSFIELD {
    std::vector<WCHAR16> text;
    UINT uSelStart = 0;
    UINT uSelEnd = 0;
    BOOL fModified = FALSE;
};
// A pick of the attribute menu: the selection is wrapped in the attribute's on and off
// characters and the text between them selected. False (the caller beeps, nothing changes) with
// more than 84 characters in the field or for an identifier outside the menu.
bool EdtOverstrikeMenuPick(OVSFIELD* pField, UINT uId);
// The field's text as the document holds it: at most 95 characters, attribute characters as the
// codes 0xFC66 + i (on) and 0xFC76 + i (off), everything else unchanged.
[[nodiscard]] std::vector<WCHAR16> EdtOverstrikeDocumentText(const std::vector<WCHAR16>& field);
// The reverse for an overstrike being edited: the document's attribute codes as field characters.
[[nodiscard]] std::vector<WCHAR16> EdtOverstrikeFieldText(const std::vector<WCHAR16>& document);
// OK: when the field was modified its text goes as OverstrikeCreate (0x00CD) or, for an existing
// overstrike (fEdit), OverstrikeEdit (0x00CE) with the document text as a wide-string parameter.
// Answers the send's result; 0 with nothing sent for an unmodified field.
int EdtOverstrikeSend(const OVSFIELD& field, BOOL fEdit);
