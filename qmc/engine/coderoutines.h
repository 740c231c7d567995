// coderoutines.h: codes the engine writes on its own: the outline numbering code of a
// paragraph and a character carried with its code.
#pragma once

#include "platform/win/wintypes.h"

// The kind record of an outline code: the kind asked for, the subgroup written.
struct ENGOUTLINEKIND {
    BYTE bKind;
    BYTE bSubgroup;
};
inline constexpr UINT kEngOutlineCodeSize = 16;

// Writes after the cursor the 16-byte 0xDD code that numbers a paragraph: subgroup 2 (word 733)
// for kind 2, else by the running numbering state (g_eng.bNumberingState) subgroup 4 (1245) for
// 3, 0 (221) for 2, 10 (2781) otherwise; flags 0x82 (0x83 for subgroup 10) with a list of the one
// packet id, which gains a use; data the current outline level (16 bits) and bByte. The cursor
// steps over the code and the subgroup is stored in the kind record. Answers 16.
UINT EngInsertOutlineCode(WORD wId, ENGOUTLINEKIND* pKind, BYTE bByte);

// Writes at the cursor the code 0x0FE1 with data {0x81, 1, value} (EngWriteCodeImageAll: the
// listed id gains a use), then the character; the cursor ends after both. Answers the image
// writer's answer.
int EngInsertCharWithCode(WORD wChar, WORD wValue);

// The search-and-delete of a code: finds the code forward from the cursor (EngFindCodeForward on
// the word, until the find engine takes it) and deletes the text between the cursor and the code
// (EngDeleteToMark), the code itself kept (EngDeleteToCode, word 0x01E1) or taken too
// (EngDeleteThroughCode). 1 with nothing deleted and the cursor back where it was when the code
// is not found (or no marker can be had), else 0.
int EngDeleteToCode();
int EngDeleteThroughCode(WORD wCode);
