// fontcmds.cpp: the font commands Font, FontSize and the second-font switch.
#include "format/fonts/fontcmds.h"

#include "core/token.h"
#include "engine/attreditseams.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/insertion.h"
#include "engine/redrawflags.h"
#include "engine/windowglue.h"
#include "format/breaks/linerecord.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"

FNTCMDSTATE g_fntCmd{};

namespace {

constexpr BYTE kGroupFontChange = 0xD4;
// The flags byte of an inserted font change and its one listed packet.
constexpr BYTE kFontCodeFlags = 0x80;
constexpr BYTE kFontCodeIds = 1;

// The size argument of EngInsertCode for a buffer of cb bytes (flags, list and data).
constexpr UINT SizeArg(UINT cb) { return cb + 7; }

const ENGCURFONT& Channel(bool fSecond) { return fSecond ? g_eng.curFont2 : g_eng.curFont; }

// Inserts a font change inside the selection bracket, which is closed again whatever the
// insertion answers.
int InsertBracketed(BYTE bSubgroup, BYTE* pData, UINT cb)
{
    (void)EngSelectStart(0, /*nDirection=*/0);
    // Without a selection the change goes in at the cursor and the text typed next follows it:
    // the cursor is put after the code (the driver leaves it in front, where typing would put
    // the text before the change).
    const bool fAtCursor = g_eng.doc.wSelection == 0;
    const int nResult = fAtCursor ? EngInsertCodeAndStep(kGroupFontChange, bSubgroup, SizeArg(cb), pData)
                                  : EngInsertCode(kGroupFontChange, bSubgroup, SizeArg(cb), pData, nullptr, nullptr);
    // The change's line is laid out next, not replayed from the records of its layout before the
    // change went in: the layout keeps in the change the font it replaces (FmtFontChangeCode).
    if (fAtCursor)
        FmtForgetLaidOutLine();
    if (g_eng.doc.wSelection != 0) {
        // The selected text changed width: the window is drawn again, the highlight from where
        // its ends now stand.
        EngCallHook(g_engHooks.pfnRetakeSelectionPlaces);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
    EngCallHook(g_engHooks.pfnEndModalState);
    return nResult;
}

}  // namespace

WORD FntChannelPacket(bool fSecond)
{
    const ENGCURFONT& cur = Channel(fSecond);
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    FONTENTRY e{};
    if (pList == nullptr || cur.iEntry == 0xFFFF || !DAMcopy(pList, cur.iEntry, &e))
        return 0;
    return e.wPacketId;
}

void FntFaceCodeData(WORD wPacket, BYTE* pOut)
{
    pOut[0] = kFontCodeFlags;
    pOut[1] = kFontCodeIds;
    WdsPutU16(pOut + 2, wPacket);
    WdsPutU16(pOut + 4, 0);
    WdsPutU16(pOut + 6, 0);
    WdsPutU16(pOut + 8, 0xFFFF);
    WdsPutU16(pOut + 10, 0);
}

void FntSizeCodeData(WORD wSize, BYTE* pOut)
{
    pOut[0] = kFontCodeFlags;
    pOut[1] = kFontCodeIds;   // one listed id, 0: the face in force stays
    WdsPutU16(pOut + 2, 0);
    WdsPutU16(pOut + 4, wSize);
    WdsPutU16(pOut + 6, 0);
    WdsPutU16(pOut + 8, 0xFFFF);
    WdsPutU16(pOut + 10, 0);
}

WORD FntSizeFromMeasure(LONG lMeasure)
{
    const LONG l = (lMeasure + 1) * 3 / 5 * 5;
    return WORD(l < 0 ? 0 : l > 0xFFFF ? 0xFFFF : l);
}

int FntFont(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_cParams == 0)
        return 0;
    const bool fSecond = g_fntCmd.secondFontMode != 0;
    const ENGCURFONT& cur = Channel(fSecond);
    // A packet that cannot be made leaves the font in force (no use of the command's own).
    BOOL fOwnUse = FALSE;
    const WORD wPacket = EngCallHook(g_engHooks.pfnFontPacketFromParams, WORD(0), pToken, int(pToken->m_cParams),
                                     cur.wSize, BYTE(0), int(cur.wAngle), &fOwnUse);
    ENGATTREDIT* pEdit = EngAttrEditContext();
    if (pEdit != nullptr) {
        // The record holds a use of its packet, also of the font in force taken instead.
        if (!fOwnUse && wPacket != 0)
            (void)incrementPrefixCount(g_eng.pfx.pArea, wPacket);
        // The record's use of its old packet goes; the same packet keeps the new use.
        const WORD wOld = pEdit->wFontPacket;
        pEdit->wFontPacket = wPacket;
        if (wOld != 0)
            (void)deletePrefix(g_eng.pfx.pArea, wOld);
        return 0;
    }
    BYTE abFace[kFntFaceCodeBytes];
    FntFaceCodeData(wPacket, abFace);
    const int nResult = InsertBracketed(fSecond ? kFntSubFace2 : kFntSubFace, abFace, sizeof abFace);
    // The code holds its own use of the packet now; the command's is dropped.
    if (fOwnUse)
        (void)deletePrefix(g_eng.pfx.pArea, wPacket);
    return nResult;
}

int FontSize(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_cParams == 0 || EngAttrEditContext() != nullptr)
        return 0;
    const bool fSecond = g_fntCmd.secondFontMode != 0;
    const WORD wSize = FntSizeFromMeasure(pToken->GetParamMeasure(0));
    BYTE abSize[kFntSizeCodeBytes];
    FntSizeCodeData(wSize, abSize);
    return InsertBracketed(fSecond ? kFntSubSize2 : kFntSubSize, abSize, sizeof abSize);
}

int FntSetSecondFontMode(CQMToken* pToken)
{
    const bool fOn = pToken != nullptr && pToken->m_cParams > 0 && pToken->ParamValue(0) == 1;
    g_fntCmd.secondFontMode = fOn ? 1 : 0;
    return g_fntCmd.secondFontMode;
}
