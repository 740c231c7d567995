// codeat.cpp: the code after the cursor, decoded in one call.
#include "engine/codeat.h"

#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"

bool EngCodeAtCursor(ENGCODEAT* pCode)
{
    *pCode = ENGCODEAT{};
    if (EngCodeDecode(&pCode->bLead, &pCode->bSubgroup, &pCode->cbSize, &pCode->pFlags, &pCode->pContent) != 0)
        return false;
    if (EngCodeClass(pCode->bLead) != kCodeClassVar)
        pCode->pFlags = nullptr;
    return true;
}

bool EngVarCodeAtCursor(VARCODEVIEW* pView)
{
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c) || c.pFlags == nullptr)
        return false;
    // The decoded code lies whole after the gap, starting kVarOffFlags bytes before its flags.
    return EngVarCodeParse(c.pFlags - kVarOffFlags, c.cbSize, pView) != FALSE;
}

WORD EngListedIdAfterCursor()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WORD(v.pIds[0] | (v.pIds[1] << 8));
}

WORD VwGetCurrentCodeSize()
{
    if (g_eng.fTextOnly != 0 || g_eng.pText == nullptr)
        return 0;
    if (EngTextEnsure(1) != 0)
        return 0;
    const BYTE b = *g_eng.pText->pGapEnd;
    if (b >= 0x01 && b <= 0x7F)
        return WORD(EngCharSize());
    // ufsize reads up to four bytes (a variable-length code's size word): make them present,
    // and measure a shorter tail through a padded copy so no read leaves the text.
    if (EngTextEnsure(4) == 0)
        return ufsize(g_eng.pText->pGapEnd);
    BYTE ab[4] = {};
    DWORD n = 0;
    while (n < 4 && EngTextEnsure(n + 1) == 0)
        ++n;
    for (DWORD i = 0; i < n; ++i)
        ab[i] = g_eng.pText->pGapEnd[i];
    return ufsize(ab);
}
