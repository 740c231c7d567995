// wmactoken.h: the macro library's encoding of a command token for the macro system.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Encodes a token (its number, cells and the recorder's merge word) for the macro system into
// the output the caller names (a conversation's data, a macro file); a and b are passed on
// for the output's item and format. Answers the encoded data's handle, or 0 when nothing was
// encoded. The two reserved words are 0.
ULONG_PTR WmacTokenEncode(const CQMToken* pToken, ULONG_PTR output, DWORD dwReserved1, DWORD dwReserved2,
                          WORD wNumber, const TOKENPARAM* pCells, DWORD cCells, DWORD dwRecorderWord,
                          ULONG_PTR a, ULONG_PTR b);

// ---- Test hooks of the stand-in ----

// The last call the stand-in received, and the number of calls since WmacSeamReset.
struct WMACENCODECALL {
    UINT cCalls = 0;
    const CQMToken* pToken = nullptr;
    ULONG_PTR output = 0;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
    WORD wNumber = 0;
    const TOKENPARAM* pCells = nullptr;
    DWORD cCells = 0;
    DWORD dwRecorderWord = 0;
    ULONG_PTR a = 0;
    ULONG_PTR b = 0;
};
const WMACENCODECALL& WmacSeamLastEncode();
void WmacSeamReset();
