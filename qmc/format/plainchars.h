// plainchars.h: taking characters out of the plain-character table for the length of a search
// or feature that must see them as they are met, and putting them back.
#pragma once

#include "platform/win/wintypes.h"

// The entries one exclusion can save.
inline constexpr UINT kFmtPlainSaveEntries = 4;

// What an exclusion changed, for its restore.
struct FMTPLAINSAVE {
    BYTE cSaved;                              // entries cleared
    BYTE abByte[kFmtPlainSaveEntries];        // their bytes
    BYTE abOld[kFmtPlainSaveEntries];         // their entries before
    BYTE bSetFastPathOff;                     // 1 when the exclusion set the fast-path-off switch
};

// Clears the table entries of the bytes of pb (those of at most 0x80; the others are never
// plain) and keeps their old values in *pSave. When that would need a fifth entry the table is
// left alone and the fast-path-off switch is set instead (its earlier state is kept). Answers
// 1 when the switch was set, 0 when entries were cleared.
int FmtPlainExclude(const BYTE* pb, UINT cb, FMTPLAINSAVE* pSave);
// Puts back what the exclusion in *pSave changed, latest entry first.
void FmtPlainRestore(const FMTPLAINSAVE* pSave);
