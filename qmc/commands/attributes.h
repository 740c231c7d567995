// attributes.h: the attribute commands (appearance, relative size, position, normal, the
// keyboard toggles, hidden text) and the small attribute-code routines that the engine's typed
// attribute path shares with them. An attribute lives in the text as an on code 0xF2 and an off
// code 0xF3, each carrying the attribute number in the low six bits of its second byte.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Attribute numbers the commands treat apart.
enum : BYTE {
    kAttrLastSize = 4,          // 0 to 4: the relative sizes
    kAttrSuperscript = 5,
    kAttrSubscript = 6,
    kAttrFirstAppearance = 7,
    kAttrRedline = 10,
    kAttrStrikeout = 13,
    kAttrLastAppearance = 15,
    kAttrEvery = 16,            // an appearance command's "every attribute 7 to 15"
};

// What a command asks of one attribute in a format-collection record.
enum : int { kAttrChangeOn, kAttrChangeOff, kAttrChangeToggle };

// Steps forward from the cursor over skip codes and over bCode codes (0xF2 or 0xF3) of other
// attributes; when the next code is bCode for bAttr it is deleted when fDelete is set and the
// answer is 0; any other code or the end answers 1. The cursor comes back.
[[nodiscard]] int EdtFindAttrCodeAhead(BYTE bCode, BYTE bAttr, BOOL fDelete);
// Steps back from the cursor over skip codes and over the codes opposite to bCode (0xF3 for
// 0xF2, 0xF2 for 0xF3) of other attributes; when it meets the opposite code of bAttr it deletes
// it when fDelete is set and answers 0; at any other code or the top it answers 1. The cursor
// comes back (a deleted code's bytes are gone from before it).
[[nodiscard]] int EdtCancelAttrCode(BYTE bCode, BYTE bAttr, BOOL fDelete);
// 1 when the two-byte code pCode (lead byte, attribute) already matches the state of its
// attribute at the cursor (0xF2 with the attribute on, 0xF3 with it off), else 0.
[[nodiscard]] int EdtAttrCodeIsRedundant(const BYTE* pCode);
// In the format-collection record (codes/collectseams.h): On with the attribute's on bit set or
// Off with it clear changes nothing; otherwise the changed bit is set and the on bit flipped.
// Attributes above 15 use the record's second pair of words. Nothing without a record.
void EdtRecordAttrChange(int nChange, BYTE bAttr);

// The attributes 0 to 15 on over the whole selection (bit n attribute n): on at both its ends and
// without a code of their own between them; an attribute that changes inside is mixed and left
// out. With no selection, the attributes at the insertion point.
[[nodiscard]] WORD EdtSelectionCommonAttrs();

// AttributeAppearanceOn, AttributeAppearanceOff and AttributeAppearanceToggle (0x0059-0x005B):
// the attribute numbers of the cells (7 to 15, 16 for all of them) walked from the last cell,
// each range in increasing order. A value outside 7 to 16 ends the command at once. 0.
int CmdAttributeAppearance(CQMToken* pToken);
// AttributeRelativeSize and its toggle (0x005C, 0x005D; size 0 to 4, 5 normal) and
// AttributePosition and its toggle (0x005E, 0x005F; 5 superscript, 6 subscript, 7 normal): the
// sizes (positions) that are on are switched off, then the asked one on, which the toggle leaves
// off when it was on. 0.
int CmdAttributeSizeOrPosition(CQMToken* pToken);
// AttributeNormal (0x0060): switches off every attribute on at the insertion point (with a
// selection: on at its start or with codes inside it). 0.
int CmdAttributeNormal(CQMToken* pToken);
// The keyboard toggles 0x821F-0x822B and 0x8232-0x8234: one attribute command for the key's
// attribute (the cell table commands on a table selection), then TableFormat. -96 for another
// number, else 0.
int CmdAttributeKey(CQMToken* pToken);
// FontHiddenToggle (0x8102, optional State): HiddenText with the state, or the inverse of the
// shown-hidden-text bit. -96 without a current document, else 0.
int CmdFontHiddenToggle(CQMToken* pToken);
