// cipherseams.h: the document password cipher's calls, until the files work builds the cipher.
// The stand-ins protect nothing: they keep a check value of the password (never the password)
// so that the engine's password steps and their answers can be exercised.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr DWORD kFilCipherModeCase = 512;     // the password matches in any letter case
inline constexpr DWORD kFilCipherModeExact = 768;    // only as typed
inline constexpr DWORD kFilCipherBadMode = 0x2090006;
inline constexpr DWORD kFilCipherMismatch = 0x2090003;
inline constexpr UINT kFilCipherCheckBytes = 128;

// SEAM: a context for the mode on the process heap, or null for another mode or when the heap
// refuses. Records the mode.
void* FilCipherAlloc(DWORD dwMode);
// SEAM: writes the check block for the password (its check value, the flags and the unit
// length); answers 0, or kFilCipherBadMode. Records the mode.
DWORD FilCipherSetKey(DWORD dwMode, UINT cbPassword, DWORD cbUnit, WORD wFlags, DWORD dwExtra, const BYTE* pPassword,
                      BYTE* pCheck, void* pContext);
// SEAM: 0 when the password's check value equals the block's, with the unit length and flags
// the block keeps and status 1; else kFilCipherMismatch (kFilCipherBadMode for another mode).
// Records the mode.
DWORD FilCipherCheckKey(DWORD dwMode, UINT cbPassword, DWORD* pcbUnit, WORD* pwFlags, const BYTE* pPassword,
                        const BYTE* pCheck, void* pContext, WORD* pwStatus);
// SEAM: adds cb bytes to the context's running check. Records the length.
void FilCipherHashUpdate(DWORD dwMode, UINT cb, const BYTE* pData, void* pContext);
// SEAM: 0 when the running check equals the one the check block keeps, else kFilCipherMismatch.
DWORD FilCipherHashCheck(DWORD dwMode, const BYTE* pCheck, void* pContext);
// The check block's fields the stand-ins use; tests build blocks with them.
inline constexpr UINT kFilCheckValueAt = 0;    // u32 check value of the password
inline constexpr UINT kFilCheckFlagsAt = 4;    // u16 flags
inline constexpr UINT kFilCheckUnitAt = 6;     // u16 unit length
inline constexpr UINT kFilCheckRunAt = 8;      // u32 running check of the protected area
// The check value of a password (FNV-1a over its bytes), and of the bytes fed to a running check.
DWORD FilCipherCheckValue(const BYTE* p, UINT cb, DWORD dwSeed = 2166136261u);
