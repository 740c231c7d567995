// subdoctexts.cpp: the texts of headers, footers, notes and other sub-documents as a whole.
#include "engine/subdoctexts.h"

#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/notices.h"
#include "format/subdocseams.h"

int EngCheckTextLimit()
{
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngGotoTop();
    if (g_eng.fTrimTopCodes) {
        for (;;) {
            const WORD wCode = EngCodePeek();
            const BYTE bLead = BYTE(wCode);
            if (wCode == 0 || (bLead >= kCodeCharFirst && bLead <= kCodeCharLast))
                break;
            if (EngDeleteCode() == 0)
                break;
        }
    }
    FmtRunToEnd();
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngQueueNoticeCode(kEngNoticeTextTooLong);
    return 1;
}

LONG EngMeasureHeaderHeight(int fLimited, LONG* plOverflow)
{
    *plOverflow = 0;
    FmtRunToEnd();
    const FMTPAGEDEF* pDef = FmtLockPageDefinition();
    if (pDef == nullptr)
        return 0;
    const LONG b = pDef->lBottom;
    LONG v = b - (FmtTextHeightMeasure() - b);
    if (fLimited && v > pDef->lMinHeight)
        *plOverflow = v;
    v = FmtAdjustHeaderSpacing(v);
    if (v > pDef->lSpacingAllowance && v - pDef->lSpacingAllowance > pDef->lMinHeight)
        return v - pDef->lSpacingAllowance;
    return pDef->lMinHeight;
}
