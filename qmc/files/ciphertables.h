// ciphertables.h: the fixed constants of the document password cipher (ciphertables.cpp),
// shared by the cipher's own files only.
#pragma once

#include "platform/win/wintypes.h"

// A subtractive generator's fill: each of the 55 table words is x = (x * dwMul + dwAdd),
// reduced modulo dwMod when it is not 0, starting from the seed XOR dwSeedMix.
struct FILGENCONSTS {
    DWORD dwSeedMix;
    DWORD dwMul;
    DWORD dwAdd;
    DWORD dwMod;
};

extern const BYTE kFilDigestInit[32];
extern const BYTE kFilDigestSubst[512];
extern const BYTE kFilCheckSubstA[256];
extern const BYTE kFilCheckSubstB[256];
extern const WORD kFilCheck512Table[256];
extern const DWORD kFilCheck512Const[8];
extern const BYTE kFilRecord512Order[6][30];
extern const BYTE kFilQuadOrder[22][4];
extern const DWORD kFilCipherMasks[8];
extern const FILGENCONSTS kFilGen512;
extern const FILGENCONSTS kFilGen768;
