// quickstyles.h: the style services QuickFormat uses on the current document's styles: names
// and ids, the paragraph and character styles at the cursor, and the QuickFormat link (the
// automatic flag of a style).
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// Whether a style of the current document (the bound area) has that name, case ignored.
[[nodiscard]] BOOL StyIsDocumentStyle(const std::u16string& name);
// The id of the style of that name (case ignored), 0 none.
[[nodiscard]] WORD StyIdOfName(const std::u16string& name);
// The name of style wId; for a system style (a packed number for a name) *plBuiltin is its
// number and the name its packed form, else *plBuiltin is -1. FALSE when wId is no style packet
// that can be read.
[[nodiscard]] BOOL StyNameOfId(WORD wId, std::u16string* pName, LONG* plBuiltin);
// The style in force for the cursor's paragraph (StyStyleInEffect), 0 none; *pfUsable TRUE when
// it is a paragraph style (an open style is picked up as it is but no paragraph style is linked).
[[nodiscard]] WORD StyCurrentParagraphStyle(BOOL* pfUsable);
// The innermost character style on at the cursor (StyCharacterStyleAtCursor), 0 none; *pfUsable
// TRUE when there is one.
[[nodiscard]] WORD StyCurrentCharacterStyle(BOOL* pfUsable);
// Sets (fOn) or clears the automatic flag (0x40 of the flags byte) of style wId, writes the
// definition back (its codes and uses as they are) and asks for the document to be formatted
// again. 0, else the engine's write error (nothing changed); 0 for a packet that is no style.
int StySetQuickFormatFlag(WORD wId, BOOL fOn);
// Links style wId to QuickFormat (its automatic flag set) or ends the link (cleared).
void StyQuickFormatLink(WORD wId, BOOL fOn);
