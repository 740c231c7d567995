// coderoutines.cpp: the outline numbering code and a character carried with its code.
#include "engine/coderoutines.h"

#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr BYTE kGroupStyle = 0xDD;
constexpr BYTE kGroupChar = 0xE1;
constexpr BYTE kSubCharCode = 15;

}  // namespace

UINT EngInsertOutlineCode(WORD wId, ENGOUTLINEKIND* pKind, BYTE bByte)
{
    BYTE bSub = 10;
    if (pKind->bKind == 2)
        bSub = 2;
    else if (g_eng.bNumberingState == 3)
        bSub = 4;
    else if (g_eng.bNumberingState == 2)
        bSub = 0;
    const BYTE bFlags = bSub == 10 ? 0x83 : 0x82;
    const BYTE source[6] = {1, BYTE(wId & 0xFF), BYTE(wId >> 8), BYTE(g_eng.wOutlineLevel & 0xFF),
                            BYTE(g_eng.wOutlineLevel >> 8), bByte};
    (void)EngPutVarCode(WORD(kGroupStyle | (bSub << 8)), bFlags, source, kEngOutlineCodeSize - 10);
    if (wId != 0)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
    (void)EngTextSkipCode();
    pKind->bSubgroup = bSub;
    return kEngOutlineCodeSize;
}

int EngInsertCharWithCode(WORD wChar, WORD wValue)
{
    // Both writers leave the cursor before what they wrote: the character goes first so that the
    // code ends up in front of it.
    EngInsertCharCode(wChar);
    BYTE data[4] = {0x81, 1, BYTE(wValue & 0xFF), BYTE(wValue >> 8)};
    // Written as it stands: the code is of kind 1 with an odd subgroup, which the insertion
    // handlers take for the closing member of a pair and would not write.
    const int nResult = EngWriteCodeImageAll(kGroupChar, kSubCharCode, 8 + 3, data);
    (void)EngTextSkipCode();
    (void)EngTextSkipCode();
    return nResult;
}

namespace {

constexpr WORD kWordDeleteStop = 0x01E1;
constexpr BYTE kNoMarker = 64;

int DeleteUpTo(WORD wCode, bool bThrough)
{
    const BYTE hStart = EngMarkSave();
    if (hStart >= kNoMarker)
        return 1;
    if (EngCallHook(g_engHooks.pfnFindCodeForward, 1, wCode) != 0) {
        EngMarkSeekFree(hStart);
        return 1;
    }
    // The search leaves the cursor after the code found.
    if (!bThrough)
        (void)EngCodeRetreat();
    const BYTE hEnd = EngMarkSave();
    if (hEnd >= kNoMarker) {
        EngMarkSeekFree(hStart);
        return 1;
    }
    EngDeleteToMark(hStart, hEnd);
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    return 0;
}

}  // namespace

int EngDeleteToCode()
{
    return DeleteUpTo(kWordDeleteStop, false);
}

int EngDeleteThroughCode(WORD wCode)
{
    return DeleteUpTo(wCode, true);
}
