// syncrun.h: bringing the closing copies that follow an end code in step with the opening codes
// that follow its opening code in the text.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

inline constexpr BYTE kFmtSyncSgml = 0x02;   // SGML syncing: only kind-0 codes, SGML marks end

// The recorded codes of one place: the text from dwStart (the opening code's first byte) up to
// dwEnd (exclusive). A place whose dwStart is kFmtSyncNoPlace is not searched.
inline constexpr DWORD kFmtSyncNoPlace = 0xFFFFFFFF;

// One nesting step of the recorded-code walk for the code after the cursor: +1 for 0x8D and a
// deletion bracket 0xF1 of value 0, -1 for 0x8E and 0xF1 of value 1, else 0.
[[nodiscard]] int FmtCodeNestingStep();
// Moves the cursor to the next candidate after it (a whole variable-length code, of pairing
// kind 0 while SGML syncing), stepping over everything else; false (cursor anywhere) at the end
// of the candidates: the third 0x8C met (counted in *pcRuns), a style code 0xDD, fewer than 4
// bytes left (5 while SGML syncing), and while SGML syncing an SGML mark code 0xE1/0x21 or 0x23.
[[nodiscard]] bool FmtSyncScanNext(BYTE bFlags, int* pcRuns);
// Searches the recorded codes from dwStart to dwEnd for the first code at nesting level 0 with
// the code byte bCode (and for groups 0xD0-0xEF the subgroup bSubgroup); a style code 0xDD, an
// SGML mark code while SGML syncing, or dwEnd ends the search without a match. The match's bytes
// go into *pCode; false without one. The cursor is left anywhere.
[[nodiscard]] bool FmtSyncFindRecorded(BYTE bCode, BYTE bSubgroup, DWORD dwStart, DWORD dwEnd, BYTE bFlags,
                                       std::vector<BYTE>* pCode);
// With the cursor before an end code: walks the candidates after it and copies into each the
// matching recorded code following the opening code at dwOpen (before the end code), else the
// one following dwSecond (kFmtSyncNoPlace: none), through FmtSyncPairedCode. The cursor comes
// back to the end code. Answers the number of candidates brought in step.
int FmtSyncRunFromRecord(DWORD dwOpen, DWORD dwSecond, BYTE bFlags);
