// wmactoken.cpp: token encoding for the macro system.
#include "platform/maker/wmac/wmactoken.h"

namespace {

WMACENCODECALL s_lastEncode;

}  // namespace

// SEAM: the macro system is not built yet, so nothing is encoded and the answer is 0 (no
// data). The macro layer's issue writes the token's number, cells and merge word in the
// encoded form its recorder and macro files read.
ULONG_PTR WmacTokenEncode(const CQMToken* pToken, ULONG_PTR output, DWORD dwReserved1, DWORD dwReserved2,
                          WORD wNumber, const TOKENPARAM* pCells, DWORD cCells, DWORD dwRecorderWord,
                          ULONG_PTR a, ULONG_PTR b)
{
    const UINT cCalls = s_lastEncode.cCalls + 1;
    s_lastEncode = WMACENCODECALL{cCalls, pToken, output, dwReserved1, dwReserved2, wNumber,
                                  pCells, cCells, dwRecorderWord, a, b};
    return 0;
}

const WMACENCODECALL& WmacSeamLastEncode()
{
    return s_lastEncode;
}

void WmacSeamReset()
{
    s_lastEncode = WMACENCODECALL{};
}
