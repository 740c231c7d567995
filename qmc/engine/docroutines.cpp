// docroutines.cpp: small engine routines on documents and codes.
#include "engine/docroutines.h"

#include "engine/engstate.h"
#include "engine/rangedelete.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "platform/win/winuser.h"

int EngFindInGroups(const WORD* pValues, UINT cValues, WORD wKey)
{
    for (UINT i = 0; i < cValues; ++i) {
        if (pValues[i] == wKey)
            return int(i % kEngGroupWords);
    }
    return -1;
}

BYTE* EngWriteCharsetSwitch(BYTE* pOut, UINT /*uFlags*/)
{
    if (g_fmt.bCharSet == kEngCharSetPlain)
        return pOut;
    *pOut++ = kEngCharSetSwitch;
    *pOut++ = g_fmt.bCharSet;
    *pOut++ = kEngCharSetSwitch;
    return pOut;
}

void EngReleaseMouseCapture()
{
    if ((g_eng.bCaptureFlags & kEngCaptureMouse) == 0)
        return;
    ReleaseCapture();
    g_eng.bCaptureFlags &= BYTE(~kEngCaptureMouse);
}

int EngCodeBracketKind(WORD wCode)
{
    if (wCode != kEngCodeBracketWord)
        return 0;
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cbSize = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cbSize, &pData, &pContent) != 0 || pData == nullptr)
        return 0;
    if (WORD(bCode | (bSubgroup << 8)) != kEngCodeBracketWord)
        return 0;
    const BYTE bKind = BYTE(*pData & 0x07);
    return bKind == 0 || bKind == 3 ? 1 : 0;
}

int EngPrevIsHideCode(BYTE bKind)
{
    // The code word of a fixed-length code is its lead byte and its second byte, here the kind.
    return EngCodePeekBack() == WORD(kEngBracketLead | (bKind << 8)) ? 0 : 1;
}

int EngHeapFreeVar(void** ppBlock)
{
    if (*ppBlock == nullptr)
        return 0;
    EngHeapFree(*ppBlock);
    *ppBlock = nullptr;
    return 1;
}

ENGPOSPAIR* EngOffsetPair(ENGPOSPAIR* pRecord, LONG dx, LONG dy)
{
    pRecord->lX += dx;
    pRecord->lY += dy;
    return pRecord;
}

int EngDeleteAnchorToInsertion(CQMToken* /*pToken*/)
{
    EngDeleteToMark(g_eng.doc.hSelAnchor, g_eng.doc.hSavedInsertMark);
    return 0;
}
