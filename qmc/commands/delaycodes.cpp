// delaycodes.cpp: beginning and leaving the text of a delay-codes code.
#include "commands/delaycodes.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/subdocstate.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/pagetext.h"
#include "engine/pfxtext.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// The text packet of a delay code: a plain text packet, its header {1, 10, length}.
constexpr BYTE kDcTextPacketType = 8;
constexpr BYTE kDcTextPacketFlags = 0x02;
constexpr LONG kDcDefaultPages = 1;
// Codes that never stay in a delay-codes text besides those the permission test refuses.
constexpr BYTE kDcGroupDD = 0xDD;
constexpr BYTE kDcAttrOn = 0xF2;
constexpr BYTE kDcAttrOff = 0xF3;
// The data of the code: the checksum, then the pages.
constexpr UINT kDcDataBytes = 4;

// A new empty text packet; 0 when none can be made.
WORD DcNewTextPacket(PFXAREA* pArea)
{
    BYTE abHeader[kPfxTextHeader];
    PfxTextHeaderMake(abHeader, 0);
    const DWORD dwId = newPrefix(pArea, kDcTextPacketType, kDcTextPacketFlags, LONG(kPfxTextHeader));
    if (dwId == 0 || dwId > 0xFFFF) {
        if (dwId != 0)
            (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    if (writePrefixData(pArea, dwId, 0, abHeader, LONG(kPfxTextHeader)) != LONG(kPfxTextHeader)) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}

// Whether the code the peek gave may not stay in a delay-codes text. Characters are no codes:
// the permission test judges only codes, so typed text stays.
bool DcCodeRefused(WORD wPeek)
{
    const BYTE bLead = BYTE(wPeek);
    if (bLead <= kCodeCharLast)
        return false;
    if (bLead == kDcGroupDD || bLead == kDcAttrOn || bLead == kDcAttrOff)
        return true;
    return EngCodeAllowedHere(bLead, BYTE(wPeek >> 8)) == 0;
}

// Deletes from the top of the current text every code that may not stay in it.
void DcCleanText()
{
    (void)EngGotoTop();
    while (EngTextCursorDistance() != 0) {
        if (!DcCodeRefused(EngCodePeek())) {
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        // A code the deletion leaves in place is passed, so that the walk ends.
        if (EngDeleteCodeSilentNested() == 0 && EngTextSkipCode() == 0)
            break;
    }
}

// The bytes of text packet wId behind its header; empty when it has none or cannot be read.
std::vector<BYTE> DcPacketText(PFXAREA* pArea, WORD wId)
{
    const LONG cb = getPrefixSize(pArea, wId) - LONG(kPfxTextHeader);
    if (cb <= 0)
        return {};
    std::vector<BYTE> text(size_t(cb), 0);
    if (readPrefixData(pArea, wId, LONG(kPfxTextHeader), text.data(), cb) != cb)
        return {};
    return text;
}

// The delay code the parent's cursor stands at (after it, or just before it), read whole; null
// when there is none there or it does not hold its id and data.
bool DcCodeAtCursor(VARCODEVIEW* pView)
{
    const auto isDelay = [](const VARCODEVIEW& v) {
        return WORD(v.bGroup | (v.bSubgroup << 8)) == kEdtCodeDelay && v.nIds >= 1 && v.cbData >= kDcDataBytes;
    };
    if (EngVarCodeAtCursor(pView) && isDelay(*pView))
        return true;
    if (EngCodePeekBack() != kEdtCodeDelay || FmtCodeRetreat() == 0)
        return false;
    return EngVarCodeAtCursor(pView) && isDelay(*pView);
}

}  // namespace

int EdtDelayCodesBegin(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return 0;
    if (EngCurrentParent() != nullptr) {
        (void)EngQueueNoticeCode(kEdtNoticeDelayInSubdoc);
        return 0;
    }
    if (g_eng.doc.wSelection != 0) {
        CQMToken off(kCmdSelectOff);
        CmdEndCommand(&off);
    }
    const CQMToken& t = *pToken;
    const WORD wPages = WORD(t.m_cParams > 0 && t.HasParam(0) ? t.ParamValue(0) : kDcDefaultPages);
    const WORD wText = DcNewTextPacket(pArea);
    if (wText == 0) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 0;
    }
    // The code names no packet until its text holds something; the writer leaves the cursor
    // before it, where the text is anchored.
    const BYTE abCode[] = {kEdtDelayFlags, 1, 0, 0, 0, 0, BYTE(wPages), BYTE(wPages >> 8)};
    constexpr UINT kVarFrame = 7;   // group, subgroup, size, data size and the trailer
    if (EngWriteCodeImageAll(BYTE(kEdtCodeDelay), BYTE(kEdtCodeDelay >> 8), UINT(sizeof abCode) + kVarFrame, abCode) != 0 ||
        EngSubDocOpenWithText(wText, kEngKindEditA) == nullptr) {
        (void)deleteSinglePrefix(pArea, wText);
        return 0;
    }
    g_eng.bSubDocEdit |= kEngSubDocEditTools;
    CmdSyncSubdocState();
    (void)FmtRefreshAtCursor(0);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

void EdtDelayCodesLeave()
{
    DOCSTATE* hParent = EngCurrentParent();
    if (hParent == nullptr)
        return;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const WORD wText = g_eng.doc.wTextId;
    DcCleanText();
    if (EngSaveTextToPacket() == 0)
        return;
    const std::vector<BYTE> text = DcPacketText(pArea, wText);
    const WORD wSum = EngTextChecksum(text.data(), UINT(text.size()));
    DOCSTATE* hSub = g_eng.hDocCurrent;
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return;
    VARCODEVIEW v{};
    const bool fCode = DcCodeAtCursor(&v);
    if (fCode) {
        // The code lies whole after the gap: its words are changed where they stand.
        auto* pIds = const_cast<BYTE*>(v.pIds);
        auto* pData = const_cast<BYTE*>(v.pData);
        WdsPutU16(pData, wSum);
        WdsPutU16(pIds, text.empty() ? 0 : wText);
        (void)EngMarkDirtyHere();
    }
    // The packet's one use is the code's while the code names it; otherwise it goes.
    if (text.empty() || !fCode)
        (void)deletePrefix(pArea, wText);
    if (g_eng.hNoteDoc == hSub)
        g_eng.hNoteDoc = nullptr;
    EngReleaseDocument(hSub);
}
