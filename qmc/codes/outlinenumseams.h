// outlinenumseams.h: the outline engine's paragraph numbers as the outline commands use them:
// a paragraph-number code inserted for a level, whether paragraph numbering runs, the outline
// style of a level and its application, and the flags of the paragraph's style.
#pragma once

#include "platform/win/wintypes.h"

// The paragraph-number code: group 0xD4, subgroup 0x32. Its data: a 16-bit word, the level
// index (0-based) and 1 for a fixed number, 0 for an automatic one.
inline constexpr WORD kStyParaNumberCode = 0x32D4;
inline constexpr UINT kStyParaNumberLevelAt = 2;
inline constexpr UINT kStyParaNumberFixedAt = 3;
inline constexpr UINT kStyParaNumberData = 4;
// The flags of a paragraph-number insertion.
inline constexpr BYTE kStyParaNumberAuto = 2;
inline constexpr BYTE kStyParaNumberFixed = 3;
// Paragraph style flags: the style allows paragraph numbers unless it also has kStyNoNumbering.
inline constexpr DWORD kStyAllowsNumbering = 0x2000;
inline constexpr DWORD kStyNoNumbering = 0x10;

// What the stand-ins answer; tests set it.
struct STYOUTLINENUMSEAMS {
    int nInsertAnswer = 0;         // StyOutlineInsertNumber's answer
    BOOL fNumberingActive = FALSE; // paragraph numbering runs, or a flagged paragraph precedes
    WORD wLevelStyle = 0;          // the outline style of every level; 0 none
    DWORD dwParaStyleFlags = 0;    // the flags of the paragraph's style
};
extern STYOUTLINENUMSEAMS g_styOutlineNumSeams;

// SEAM: inserts a paragraph-number code for level index iLevel (0 to 8) with the flags
// (kStyParaNumberAuto or kStyParaNumberFixed) at the insertion point; the outline engine will
// number it from the definition in force. Records the level and flags (level x 16 + flags) and
// answers g_styOutlineNumSeams.nInsertAnswer.
int StyOutlineInsertNumber(UINT iLevel, BYTE bFlags);
// SEAM: whether the outline engine numbers paragraphs here (its state says paragraph numbering
// is active, or a flagged paragraph entry precedes). Answers g_styOutlineNumSeams.
[[nodiscard]] BOOL StyOutlineNumberingActive();
// SEAM: the outline style of level index iLevel in the definition in force; 0 when none.
// Records the level and answers g_styOutlineNumSeams.wLevelStyle.
[[nodiscard]] WORD StyOutlineLevelStyle(UINT iLevel);
// SEAM: applies an outline style to the paragraph at the insertion point. Records the style.
void StyOutlineApplyStyle(WORD wStyle);
// SEAM: the flags of the paragraph style in force at the insertion point (kStyAllowsNumbering,
// kStyNoNumbering). Answers g_styOutlineNumSeams.dwParaStyleFlags.
[[nodiscard]] DWORD StyParagraphStyleFlags();
