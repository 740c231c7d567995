// savedarea.h: the saved area behind a setting code's data, sized by the formatter's code table
// with room for paired codes.
#pragma once

#include "platform/win/wintypes.h"

struct FMTPAIRSTAGE;

// The saved-area length of a whole code of cbTotal bytes: total - 10 - (2n + 1 with n packet
// ids) - data size; 0 when the sizes do not add up.
[[nodiscard]] UINT FmtSavedAreaLength(UINT cbTotal, BYTE bFlags, UINT nIds, UINT cbData);
// Gives the code after the cursor a saved area of cbLength bytes (kept bytes stay, new ones are
// 0), correcting both size words; *ppFlags and *ppData point into the code again afterwards.
// Answers the length the code now carries.
UINT FmtSetSavedAreaLength(UINT cbLength, BYTE** ppFlags, BYTE** ppData);
// The length wanted after pairing: 4 more for paired kinds 1 and 2 whose subgroup has the
// kind's bit (not the SGML end codes) and for kinds 6 and 7 found on the open-code stack; a
// kind-6 or kind-7 code not found, or met while line-state bit 0x01 or 0x40 is set, loses its
// kind bits. An SGML end code (0xE1/0x22, 0x2B, 0x2D) whose start (0xE1/0x20, 0x2A, 0x2C) is
// not on the open-code stack sets SGML state bit 0x80 and keeps cbSize; one whose start is open
// takes the ignored bit of the start's record (EdtCodeStackRecord) and the size of its copy of
// the start (FmtPairSavedSize), never less than cbSize: the copy is made when the end's area
// already holds it, else staged in *pStage (may be null) for the caller to place once the area
// has grown.
UINT FmtPairedSavedSize(BYTE* pFlags, BYTE bGroup, BYTE bSubgroup, UINT cbSize, FMTPAIRSTAGE* pStage);
// FmtPairedSavedSize, then FmtSetSavedAreaLength, then the staged copy of an SGML end code's
// start placed in the grown area; *pcbSize ends as the length given.
void FmtResizeSavedArea(UINT* pcbSize, BYTE** ppFlags, BYTE** ppData);
