// tblmergeseams.cpp: the stand-in writer of merge codes for the table layer (see tblmergeseams.h).
#include "merge/tblmergeseams.h"

#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"

namespace {
constexpr BYTE kTmMergeGroup = 0xDE;
constexpr UINT kTmEmptyCodeSize = 10;   // a variable-length code without data
}  // namespace

// SEAM: see tblmergeseams.h.
void MrgPutMergeCode(BYTE bCode)
{
    EngSeamRecord("MrgPutMergeCode", bCode);
    if (EngPutVarCodePlain(WORD(kTmMergeGroup | (bCode << 8)), 0, nullptr) != nullptr)
        EngTextMoveForward(kTmEmptyCodeSize);
}

void MrgFieldNameDelimiters(WCHAR16* pwQuote, WCHAR16* pwDelimiter)
{
    *pwQuote = 0;
    *pwDelimiter = ';';
}
