// typing.h: typed text at the cursor: each typed 16-bit character becomes document codes (the
// private characters of the formatting keys insert function codes or send attribute commands),
// formatted as it goes in.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The private characters of superscript on and off, which the ordinal correction writes.
inline constexpr WCHAR16 kTypedSuperscriptOn = 0xFC6B;
inline constexpr WCHAR16 kTypedSuperscriptOff = 0xFC7B;

// Inserts the typed text (ended by 0) at the cursor: a space as the soft space 0x80, '-' as
// 0x84, the private characters of the formatting keys as their codes or commands (Tab and the
// four attribute commands, with one integer parameter), every other character through the
// document's character map (0xF0, the character, 0xF0 when the map has no byte for it). Each
// inserted code is formatted over at once: in range mode (FmtInvalidateStep) where a typed
// character cannot move what follows its line, else with a full invalidation. Words ended by a
// space, a hard space, a return or a page key go to the proofing tools; afterwards the pending
// automatic correction runs and an SGML document's tree is marked changed.
void FmtInsertTypedText(LPCWSTR16 pwzText);

// Whether FmtInsertTypedText would type nothing of pwzText: it is empty, or each of its
// characters is a control key with no character of the text (Esc, an unbound Ctrl+letter), which
// the editing layer's validity test refuses. Such a text must not replace a selection.
[[nodiscard]] bool FmtTextTypesNothing(LPCWSTR16 pwzText);

struct PRFCONVERTER;
// Converts cch characters of a replacement text through the proofing component's word
// converter, piece by piece until all is used (a piece's buffer holds twice cch plus 2 bytes
// for a 16-bit converter, else cch plus 2), and types the result with FmtInsertTypedText while
// the document's automatic correction (kEngAuto1Capitalize) is off. Nothing when the converter
// stops without using anything.
void FmtInsertConverted(const PRFCONVERTER* pConverter, LPCWSTR16 pwzSource, int cch);
