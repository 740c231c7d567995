// comments.cpp: comment records, packets and code; opening a comment's text as a sub-document
// of kind 13 and leaving it with its geometry written back (the comment commands are in
// commands/commentcmds.cpp).
#include "engine/comments.h"

#include "display/viewstate.h"
#include "engine/adoption.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codestepping.h"
#include "engine/engdate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/docselect.h"
#include "engine/markers.h"
#include "engine/pfxtext.h"
#include "engine/rangedelete.h"
#include "engine/subdocopen.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "engine/docdefaults.h"
#include "print/printerrec.h"

#include <algorithm>
#include <vector>

namespace {

// The comment text packet's flags: a text.
constexpr BYTE kCommentTextFlags = 0x02;

void PutCommentWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

UINT WideLength(LPCWSTR16 pwz)
{
    UINT n = 0;
    while (pwz != nullptr && pwz[n] != 0)
        ++n;
    return n;
}

// Writes a zero-terminated 16-bit text of n characters at p; answers the bytes written.
UINT PutWideText(BYTE* p, LPCWSTR16 pwz, UINT n)
{
    for (UINT i = 0; i < n; ++i)
        PutCommentWord(p + 2 * i, pwz[i]);
    PutCommentWord(p + 2 * n, 0);
    return 2 * n + 2;
}

// A new packet holding cb bytes of pData; 0 (nothing left behind) when it cannot be made whole.
WORD NewPacketWith(PFXAREA* pArea, BYTE bType, BYTE bFlags, const BYTE* pData, UINT cb)
{
    const DWORD dwId = newPrefix(pArea, bType, bFlags, LONG(cb));
    if (dwId == 0 || dwId > 0xFFFF)
        return 0;
    if (writePrefixData(pArea, dwId, 0, pData, LONG(cb)) != LONG(cb)) {
        deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}

// The view's left offset; 0 without a view.
LONG ViewLeftOffset()
{
    const VIEWSTATE* pView = EngCurrentView();
    return pView != nullptr ? pView->lLeftPos : 0;
}

}  // namespace

WORD EngNewEmptyTextPacket(PFXAREA* pArea)
{
    BYTE abEmpty[kPfxTextHeader];
    PfxTextHeaderMake(abEmpty, 0);
    return NewPacketWith(pArea, kEngCommentTextType, kCommentTextFlags, abEmpty, kPfxTextHeader);
}

UINT EngCommentRecordBuild(BYTE* pOut, UINT cbOut, WORD wText, const BYTE* pColour, LPCWSTR16 pwzName, LPCWSTR16 pwzInitials)
{
    if (pwzInitials == nullptr) {
        if (cbOut < kEngCommentRecordShort)
            return 0;
        PutCommentWord(pOut, 1);
        PutCommentWord(pOut + 2, wText);
        pOut[4] = 0;
        return kEngCommentRecordShort;
    }
    const UINT nName = WideLength(pwzName);
    const UINT nInitials = WideLength(pwzInitials);
    const UINT cb = kEngCommentRecordFixed + 2 * nName + 2 * nInitials;
    if (cb > cbOut)
        return 0;
    std::fill(pOut, pOut + cb, BYTE(0));
    DATEREC date{};
    EngGetCurrentDate(&date);
    PutCommentWord(pOut, 1);
    PutCommentWord(pOut + 2, wText);
    pOut[4] = 1;
    PutCommentWord(pOut + 5, date.wYear);
    pOut[7] = BYTE(date.bMonth + 1);
    pOut[8] = date.bDay;
    // The time fields in the record's order: the second, third, fourth and first of the date
    // routine's four (weekday, hour, minute, second).
    pOut[9] = date.bHour;
    pOut[10] = date.bMinute;
    pOut[11] = date.bSecond;
    pOut[12] = date.bWeekday;
    if (pColour != nullptr)
        std::copy(pColour, pColour + 3, pOut + 15);
    UINT off = 18;
    off += PutWideText(pOut + off, pwzName, nName);
    off += PutWideText(pOut + off, pwzInitials, nInitials);
    pOut[off] = 0;     // the spare byte
    return cb;
}

WORD EngCreateComment(const BYTE* pColour, LPCWSTR16 pwzName, LPCWSTR16 pwzInitials, LPCWSTR16 pwzStyle)
{
    EngCallHook(g_engHooks.pfnNoteChange, 5);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr) {
        EngQueueNoticeCode(kEngNoticeCommentNotMade);
        return 0;
    }
    const WORD wText = EngNewEmptyTextPacket(pArea);
    if (wText == 0) {
        EngQueueNoticeCode(kEngNoticeCommentNotMade);
        return 0;
    }
    WORD wStyle = 0;
    WORD wRecord = 0;
    auto fail = [&]() -> WORD {
        if (wRecord != 0)
            deleteSinglePrefix(pArea, wRecord);
        if (wStyle != 0)
            deleteSinglePrefix(pArea, wStyle);
        deleteSinglePrefix(pArea, wText);
        return 0;
    };
    // The style is named by a name packet of the style tree; an empty name names none.
    if (pwzStyle != nullptr && pwzStyle[0] != 0) {
        wStyle = EngCallHook(g_engHooks.pfnCreateStylePacket, WORD(0), pwzStyle);
        if (wStyle == 0)
            return fail();
    }
    std::vector<BYTE> record(kEngCommentRecordFixed + 2 * WideLength(pwzName) + 2 * WideLength(pwzInitials));
    const UINT cbRecord = EngCommentRecordBuild(record.data(), UINT(record.size()), wText, pColour, pwzName, pwzInitials);
    wRecord = cbRecord == 0 ? 0 : NewPacketWith(pArea, kEngCommentRecordType, kPfxFlagChildList, record.data(), cbRecord);
    if (wRecord == 0)
        return fail();
    // The code: flags 0x80, the child count and the ids; the writer takes the total less 2.
    BYTE abCode[6] = {kVarFlagHasIds, BYTE(wStyle != 0 ? 2 : 1), 0, 0, 0, 0};
    PutCommentWord(abCode + 2, wRecord);
    PutCommentWord(abCode + 4, wStyle);
    const UINT cbCode = wStyle != 0 ? 6 : 4;
    if (EngInsertCode(kEngCommentGroup, kEngCommentSubgroup, UINT(7 + cbCode), abCode, nullptr, nullptr) != 0)
        return fail();
    // The code took its own use of each packet it lists: the creation's use goes.
    if (getPrefixCount(pArea, wRecord) > 1)
        deletePrefix(pArea, wRecord);
    if (wStyle != 0 && getPrefixCount(pArea, wStyle) > 1)
        deletePrefix(pArea, wStyle);
    return wText;
}

void EngCommentSetWidth(LONG lStart, LONG lEnd)
{
    PRNRECORD* pPrn = EngCurrentPrinter();
    pPrn->abFmtRes[0] = 120;
    pPrn->abFmtRes[1] = 120;
    EngSubDocSetWidth(std::max(lEnd - lStart, kEngCommentMinWidth));
}

void EngSubDocSetWidth(LONG lWidth)
{
    g_fmt.lAvailWidth = lWidth;
    g_fmt.lRightLimit = lWidth;
    g_fmt.cLines = 0;
    g_fmt.lineWidth = 0;
    g_fmt.lineWidth2 = 0;
    g_fmt.xLineLeft = 0;
    g_fmt.lineTextChars = 0;
    g_fmt.lineChars = 0;
    EngCallHook(g_engHooks.pfnResetPageDefaults, 0, 0);
}

DOCSTATE* EngCommentOpen()
{
    // 1. A new outermost request starts the nesting's widest width afresh.
    if (g_eng.cCommentNest++ == 0)
        g_eng.lCommentWidthMax = 0;
    auto refuse = [&]() -> DOCSTATE* {
        --g_eng.cCommentNest;
        return nullptr;
    };
    // 2.
    PFXAREA* pArea = g_eng.pfx.pArea;
    VARCODEVIEW v{};
    if (pArea == nullptr || !EngVarCodeAtCursor(&v) || v.bGroup != kEngCommentGroup ||
        v.bSubgroup != kEngCommentSubgroup || v.nIds == 0 || WdsGetU16(v.pIds) == 0 ||
        EngCallHook(g_engHooks.pfnTextLayerAvailable, 0) == 0)
        return refuse();
    // 3. An older comment names its text directly: it is wrapped in a short record, which takes
    // over the code's use of the text, and the code names the record.
    WORD wRecord = WdsGetU16(v.pIds);
    WORD wText = 0;
    if (getPrefixType(pArea, wRecord) != kEngCommentRecordType) {
        BYTE abShort[kEngCommentRecordShort];
        (void)EngCommentRecordBuild(abShort, sizeof abShort, wRecord, nullptr, nullptr, nullptr);
        const WORD wNew = NewPacketWith(pArea, kEngCommentRecordType, kPfxFlagChildList, abShort, sizeof abShort);
        if (wNew == 0)
            return refuse();
        wText = wRecord;
        PutCommentWord(const_cast<BYTE*>(v.pIds), wNew);
        wRecord = wNew;
    } else {
        BYTE abHead[4] = {};
        if (getPrefixSize(pArea, wRecord) < 4 || readPrefixData(pArea, wRecord, 0, abHead, 4) != 4)
            return refuse();
        wText = WdsGetU16(abHead + 2);
        if (wText == 0)
            return refuse();
    }
    // 4. The width.
    LONG lStart = 0;
    LONG lEnd = g_eng.lCommentSavedWidth;
    if (!EngCallHook(g_engHooks.pfnFormattingModeOn, 0) && g_fmt.lAvailWidth >= kEngCommentMinWidth) {
        const LONG lOffset = ViewLeftOffset();
        lStart = g_fmt.column.xLeft + lOffset;
        lEnd = lStart + g_fmt.column.lRoom - lOffset;
    }
    // 5. In outline mode a comment with a style (its code's second child) writes in that style.
    const WORD wStyle = EngCallHook(g_engHooks.pfnOutlineMode, FALSE) && v.nIds >= 2 ? WdsGetU16(v.pIds + 2) : 0;
    // 6. and 7.
    DOCSTATE* hSub = EngSubDocOpenWithText(wText, kEngKindComment);
    if (hSub == nullptr)
        return refuse();
    // The comment lays its text out at its own width: the text's own comes back when it is left.
    if (g_eng.cCommentNest <= std::size(g_eng.alCommentParentWidth)) {
        LONG* pSaved = g_eng.alCommentParentWidth[g_eng.cCommentNest - 1];
        pSaved[0] = g_fmt.lAvailWidth;
        pSaved[1] = g_fmt.lRightLimit;
    }
    if (wStyle != 0)
        g_eng.wOpenStyle = wStyle;
    EngCallHook(g_engHooks.pfnStateRefresh);
    EngCommentSetWidth(lStart, lEnd);
    return hSub;
}

void EngCommentLeave()
{
    if (EngCurrentParent() == nullptr)
        return;
    // 1. A text that cannot be saved stays in its open sub-document (notice 26 queued).
    if (EngSaveTextToPacket() == 0)
        return;
    // 2. and 3.
    LONG lHeight = 0;
    LONG lTop = 0;
    const DWORD cLines = EngCallHook(g_engHooks.pfnFirstLineRecord, 0, &lHeight, &lTop);
    const VIEWSTATE* pView = EngCurrentView();
    LONG lWidth = cLines != 0 ? EngCallHook(g_engHooks.pfnWidestLine, 0) : (pView != nullptr ? pView->lVisibleWidth : 0);
    lWidth = std::max(lWidth, kEngCommentMinWidth);
    // 4. and 5.
    g_eng.lCommentWidthMax = std::max(g_eng.lCommentWidthMax, lWidth + ViewLeftOffset());
    const LONG lFinal = g_eng.lCommentWidthMax;
    const WORD cNest = g_eng.cCommentNest;
    if (g_eng.cCommentNest != 0)
        --g_eng.cCommentNest;
    // 6.
    if (!EngCallHook(g_engHooks.pfnFormattingModeOn, 0))
        EngCallHook(g_engHooks.pfnLinePass);
    // 7. The parent current, the sub-document released (its text is in the packet already).
    if (EngSubDocLeaveToParent(/*bSave=*/false) == 0)
        return;
    g_eng.lCommentSavedWidth = lWidth;
    if (cNest != 0 && cNest <= std::size(g_eng.alCommentParentWidth)) {
        const LONG* pSaved = g_eng.alCommentParentWidth[cNest - 1];
        g_fmt.lAvailWidth = pSaved[0];
        g_fmt.lRightLimit = pSaved[1];
    }
    // 8. The code again, its extra area brought to the listed length and to the four words.
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.bGroup != kEngCommentGroup || v.bSubgroup != kEngCommentSubgroup)
        return;
    UINT cbWanted = EngCallHook(g_engHooks.pfnCodeExtraLength, 0, kEngCommentCode);
    if (cbWanted == 0)
        cbWanted = v.cbExtra;
    cbWanted = std::max(cbWanted, kEngCommentGeometryBytes);
    if (v.cbExtra != cbWanted) {
        std::vector<BYTE> extra(cbWanted, 0);
        std::copy(v.pExtra, v.pExtra + std::min(v.cbExtra, cbWanted), extra.begin());
        BYTE* pPos = const_cast<BYTE*>(v.pExtra);
        (void)EngReplaceCodeData(extra.data(), &pPos, cbWanted, v.cbExtra);
        if (!EngVarCodeAtCursor(&v))
            return;
    }
    // A code whose area could not be brought to the four words is left as it is: writing them
    // would overwrite its trailing size and group.
    if (v.cbExtra >= kEngCommentGeometryBytes) {
        BYTE* p = const_cast<BYTE*>(v.pExtra);
        PutCommentWord(p, WORD(lHeight + 2));
        PutCommentWord(p + 2, WORD(lTop));
        PutCommentWord(p + 4, WORD(lWidth));
        PutCommentWord(p + 6, WORD(lFinal));
    }
    // 9.
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}
