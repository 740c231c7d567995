// predicates.h: one-code questions: the break predicates over the break tables, the character a
// code stands for, whether a code belongs to a word, whether it is a neutral formatting code,
// the skip codes, and the small code tests that bracket scans and after-edit steps ask.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Arguments of EngCodeToChar and EngCodeIsWordChar.
enum : int {
    kEngBeforeCursor = 0,   // EngCodeToChar: the code lies before the cursor
    kEngAfterCursor = 1,    // EngCodeToChar: the code lies after the cursor
};
enum : int {
    kEngWordCodeOnly = 0,   // EngCodeIsWordChar: judge the code alone, read nothing
    kEngWordBefore = 1,     // the code lies before the cursor
    kEngWordAfter = 2,      // the code lies after the cursor
};

// ---- Break predicates: 0 for the breaks they single out, 1 for every other code ------------

int EngIsNotColumnBreak(WORD wCode);     // break flags 0x03
int EngIsNotPageBreak(WORD wCode);       // break flags 0x0C
int EngIsNotHardPage(WORD wCode);        // break flags 0x08
int EngIsNotTableBreak(WORD wCode);      // break flags 0x70
// 0 for a table break and for the words 0x2AD4, 0x2BD4 and 0x2CD4.
int EngIsNotTableOrCellEnd(WORD wCode);
// 0 for a break code whose break kind has bit 0x08 (the skip breaks, indexes 29 to 34), or for
// EngIsNotKeepBreak bit 0x02 (kinds 2, 3, 10, 11); 1 for every other code.
int EngIsSkipBreak(BYTE bCode, BYTE bSubgroup);
int EngIsNotKeepBreak(BYTE bCode, BYTE bSubgroup);

// Stores the break kind and flags of a break code (0 and 0 for any other code) and answers
// the flags.
BYTE EngBreakKindInfo(BYTE bCode, BYTE bSubgroup, BYTE* pKind, BYTE* pFlags);
// Decodes the code after the cursor (outputs 0 and null at the end), stores its break kind and
// its flags fitted to the columns in force: with no columns (column number 0) bits 0x03 go;
// else with column mode bit 0x02 bit 0x01 goes; else flags with 0x08 gain 0x02. Answers
// EngCodeClass of the lead byte.
int EngBreakInfoAtCursor(BYTE* pKind, BYTE* pFlags, BYTE* pGroup, BYTE* pSubgroup, DWORD* pcbSize,
                         BYTE** ppFlags, BYTE** ppData);
// A break's table flags as they hold in the column state in force: without columns the column
// ends are dropped, in parallel columns (column mode bit 0x02) the first column-end bit, and in
// newspaper columns a hard page end also ends the column. A break is read forward and stepped
// back over with the same flags.
[[nodiscard]] BYTE EngBreakFlagsInForce(BYTE bFlags);

// ---- Characters and words ---------------------------------------------------------------------

// The character a code stands for, 0 when it stands for none. iWhere says on which side of the
// cursor the code lies; only 0xF0 and the 0xD0 codes 0x14D0-0x16D0 read the text (0xF0's
// stored character, loaded first when before the cursor; the sub-code 0x8D, stepping back over
// a code before the cursor for the test and forward again). A character goes through the
// current character map.
WCHAR16 EngCodeToChar(int iWhere, WORD wCode);
// 1 when the code belongs to a word, 0 when it separates words. Breaks, 0x80, 0x81 and group
// 0xE0 separate; other function codes and 0x00 belong; a character, and 0xF0's stored one,
// belongs unless it is an ideographic space (0x2400, 0x5300, 0x8200, 0xA500), judged only when
// iPos is not kEngWordCodeOnly. For 0xF0 before the cursor with under 3 bytes before the gap a
// block is restored first; when none can be, the answer is 1.
int EngCodeIsWordChar(WORD wCode, int iPos);

// ---- Neutral codes ------------------------------------------------------------------------------

// The kind word of the current prefix context (EngCurrentContextKind): 0 the document's own.
[[nodiscard]] WORD EngContextKindWord();

// 1 when text-level scans may pass the code as a neutral formatting code, 0 when it is text or
// a separator; the rule for the given context kind word (see predicates.cpp for its order).
int EngCodeAllowedRule(BYTE bCode, BYTE bSubgroup, WORD wKind);
// The rule for the current context's kind word.
int EngCodeAllowedHere(BYTE bCode, BYTE bSubgroup);
// 0 for group 0xDF, else the rule with kind word 2.
int EngCodeAllowedAnyKind(BYTE bCode, BYTE bSubgroup);
// 1 for a neutral code; else 0 for a code of a word; else 1 while reveal codes are shown,
// otherwise EngIsNotHardBreak.
int EngCodeIsTransparent(WORD wCode);

// ---- Skip codes and small code tests -----------------------------------------------------------

// 1 for the skip codes: 0x00, 0x88, group 0xE2, 0xF1, 0x5FD4, 0x54D4, 0x55D4, the skip breaks.
int EngIsSkipCodeBase(WORD wCode);
// EngIsSkipCodeBase, and 1 for 0x8C as well.
int EngIsSkipCode(WORD wCode);
// 0 when wCode is 0x00DD or 0x0ADD and the first data byte of the code after the cursor lies
// in 33 to 44 (a mark code); else 1.
int EngIsNotDDMark(WORD wCode);
// 0 for a 0xDD code with an odd subgroup (a closing member), else 1.
int EngIsNotClosingDD(WORD wCode);

// The permission class of a code: 1 for codes that stand for text (characters, 0x80-0x82,
// 0x84, 0xF0, group 0xE0), 2 for every other code.
[[nodiscard]] BYTE EngCodePermissionClass(WORD wCode);
// How a bracket scan treats a code: 1 keep, 0 stop, 2 go on (see predicates.cpp for the order).
int EngBracketKeepRule(WORD wCode, BYTE bMask, int fFlag, int fFlag2);
