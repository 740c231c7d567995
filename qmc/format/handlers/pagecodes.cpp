// pagecodes.cpp: the page-level codes of group 0xD1 that have handlers of their own: margins
// and header distances, the page definition check, the page-number position, the footnote
// separator and the page packet.
#include "format/handlers/pagecodes.h"

#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/breaks/lineend.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "display/lines/dsppage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kSubMarginTop = 0x00;
constexpr BYTE kSubMarginBottom = 0x01;
constexpr BYTE kSubHeaderDistance = 0x1A;
constexpr BYTE kSubFooterDistance = 0x1B;
constexpr BYTE kPageBreakBeforeDefinition = 0xB4;
constexpr UINT kFootnoteSepBytes = 11;
// Offsets of the page-number position record as codes carry it.
constexpr UINT kPnpFontId = 1;
constexpr UINT kPnpFontId2 = 3;
constexpr UINT kPnpKind = 5;
constexpr UINT kPnpFontSize = 6;
constexpr UINT kPnpFontRecord = 8;
constexpr UINT kPnpLineHeight = 18;
constexpr UINT kPnpWritten = 21;
// Bit of the record's first byte: the code gives the number's own font.
constexpr BYTE kPnpFontGiven = 0x01;
// A colour byte of 0 (no shade given) prints at full strength.
constexpr BYTE kPnpFullShade = 100;

bool CodeAtCursor(FMTCODEVIEW* pView)
{
    return FmtHandlerCode(pView);
}

bool Backward()
{
    return FmtSteppingBack();
}

// A record taken from a code's data or saved area: positions 9 and 10 are kept as kinds 4 and
// 8 with the value as written in the last byte. With fFromSaved a written value in the last byte
// stands for the kind (a zero there means the kind byte is taken).
void NormalisePageNumPos(BYTE* pRec, bool fFromSaved)
{
    BYTE bValue = pRec[kPnpKind];
    if (fFromSaved && pRec[kPnpWritten] != 0)
        bValue = pRec[kPnpWritten];
    pRec[kPnpWritten] = 0;
    pRec[kPnpKind] = bValue;
    if (bValue == 9) {
        pRec[kPnpKind] = 4;
        pRec[kPnpWritten] = 9;
    } else if (bValue == 10) {
        pRec[kPnpKind] = 8;
        pRec[kPnpWritten] = 10;
    }
}

void PageNumPosToBytes(const FMTPAGENUMPOS& r, BYTE* p)
{
    std::memset(p, 0, kFmtPageNumPosBytes);
    p[0] = r.position;
    WdsPutU16(p + 1, r.fontId);
    WdsPutU16(p + 3, r.fontId2);
    p[5] = r.kind;
    WdsPutU16(p + 6, r.fontSize);
    WdsPutU16(p + 8, r.fontRecord);
    WdsPutU16(p + 10, r.words[0]);
    WdsPutU16(p + 12, r.words[1]);
    p[14] = r.attrs[0];
    p[15] = r.attrs[1];
    p[16] = r.attrs[2];
    p[17] = r.color;
    WdsPutU16(p + 18, r.lineHeightSum);
    p[20] = BYTE(r.word3);
    p[21] = r.written;
}

FMTPAGENUMPOS PageNumPosFromBytes(const BYTE* p)
{
    FMTPAGENUMPOS r{};
    r.position = p[0];
    r.fontId = WdsGetU16(p + 1);
    r.fontId2 = WdsGetU16(p + 3);
    r.kind = p[5];
    r.fontSize = WdsGetU16(p + 6);
    r.fontRecord = WdsGetU16(p + 8);
    r.words[0] = WdsGetU16(p + 10);
    r.words[1] = WdsGetU16(p + 12);
    r.attrs[0] = p[14];
    r.attrs[1] = p[15];
    r.attrs[2] = p[16];
    r.color = p[17];
    r.lineHeightSum = WdsGetU16(p + 18);
    r.word3 = p[20];
    r.written = p[21];
    return r;
}

// The packet of font entry iEntry of the document's font lists; 0 when there is none.
WORD EntryPacket(WORD iEntry)
{
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    FONTENTRY e{};
    if (pList == nullptr || iEntry == 0xFFFF || iEntry >= pList->cRecords || !DAMcopy(pList, iEntry, &e))
        return 0;
    return e.wPacketId;
}

// The line height of actual font wFont (its ascent and descent); 0 when the cache has no record
// of it.
WORD ActualFontHeight(WORD wFont)
{
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    AFONTREC rec{};
    if (cache.actualList == nullptr || !DAMcopy(cache.actualList, wFont, &rec))
        return 0;
    return WORD(std::min<DWORD>(0xFFFF, DWORD(rec.ascent) + rec.descent));
}

// Completes the record in a code's data before it is taken. A record that gives its font has its
// font entry found again when its number no longer names the font's packet (listed from the
// prefix when new); one that gives none takes the document's page-number defaults: the main
// font in force, at its size. Either way the line-height sum is the font's.
void PageNumberFontResolve(BYTE* pRec)
{
    const ENGCURFONT& cur = g_eng.curFont;
    WORD iEntry = WdsGetU16(pRec + kPnpFontRecord);
    WORD wSize = WdsGetU16(pRec + kPnpFontSize);
    if ((pRec[0] & kPnpFontGiven) != 0) {
        const WORD wPacket = WdsGetU16(pRec + kPnpFontId);
        if (wPacket == 0 || EntryPacket(iEntry) != wPacket) {
            WORD iFound = 0;
            if (wPacket == 0 || g_eng.pfx.pArea == nullptr ||
                EngFontPacketList(wPacket, &iFound, &g_eng.pfx.fonts, g_eng.pfx.pArea) != 0)
                return;   // no font to be had: the record stays as written
            iEntry = iFound;
        }
    } else {
        iEntry = cur.iEntry;
        wSize = cur.wSize;
        WdsPutU16(pRec + kPnpFontId, EntryPacket(iEntry));
        WdsPutU16(pRec + kPnpFontSize, wSize);
    }
    WdsPutU16(pRec + kPnpFontRecord, iEntry);
    WORD wFont = 0;
    if (FmtPageNumberFont(PageNumPosFromBytes(pRec), &wFont) == 0)
        WdsPutU16(pRec + kPnpLineHeight, ActualFontHeight(wFont));
}

}  // namespace

WORD* FmtPageMarginField(BYTE bSubgroup)
{
    FMTSETTINGS& s = g_fmt.settings;
    switch (bSubgroup) {
    case kSubMarginTop: return &s.wMarginTop;
    case kSubMarginBottom: return &s.wMarginBottom;
    case kSubHeaderDistance: return &s.wHeaderDistance;
    case kSubFooterDistance: return &s.wFooterDistance;
    default: return nullptr;
    }
}

void FmtPageSettingChanged()
{
    FMTSTATE& f = g_fmt;
    if (Backward()) {
        if (f.fmtChangeCount > 0)
            --f.fmtChangeCount;
        return;
    }
    ++f.fmtChangeCount;
    f.fmtMode |= kFmtModePageA;
}

int FmtPageMarginCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!CodeAtCursor(&v) || v.cbData < 2)
        return ActIgnore;
    WORD* pField = FmtPageMarginField(v.bSubgroup);
    if (pField == nullptr)
        return ActIgnore;
    BYTE abCurrent[2];
    WdsPutU16(abCurrent, *pField);
    const int iAction = FmtApplySetting(replay, true, abCurrent, v.pData, 2, v.pData + v.cbData, v.cbSaved);
    if (iAction != ActMove)
        return iAction;
    *pField = WdsGetU16(abCurrent);
    FmtPageSettingChanged();
    return ActMove;
}

int FmtCheckPageDefinition()
{
    if (g_eng.doc.wContextKind != 0)
        return FmtBreakBeforeSetting() != 0 ? ActInterpretNext : ActMove;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (FmtViewPageMode() && pPage != nullptr
        && (pPage->pageFlags & (kDpEdgeTop | kDpEdgeLeft)) == (kDpEdgeTop | kDpEdgeLeft)) {
        // The page begins a sheet: no page break is needed when no break went in either.
        if (FmtBreakBeforeSetting() == 0)
            return ActMove;
        EngDeleteByte();
    }
    if (g_fmt.lTablePos != kFmtTablePosUnset)
        return ActIgnore;
    if (!FmtBreakInFrontAllowed())
        return ActMove;
    EngInsertByteKeepMark(kPageBreakBeforeDefinition);
    return ActInterpretNext;
}

int FmtPageNumberPosCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!CodeAtCursor(&v) || v.cbData < kFmtPageNumPosBytes)
        return ActIgnore;
    FMTPAGESTATE& s = g_fmtPg;
    BYTE abNew[kFmtPageNumPosBytes];
    if (Backward()) {
        if (v.cbSaved < kFmtPageNumPosBytes)
            return ActMove;
        std::memcpy(abNew, v.pData + v.cbData, kFmtPageNumPosBytes);
        NormalisePageNumPos(abNew, true);
        s.pageNumberPos = PageNumPosFromBytes(abNew);
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
        FmtPageSettingChanged();
        return ActMove;
    }
    if (replay == 0) {
        if (FmtBreakBeforeSetting() != 0)
            return ActInterpretNext;
        if (!FmtHandlerCode(&v, kFmtPageNumPosBytes, replay))
            return ActIgnore;
        if ((v.pFlags[0] & kVarFlagHasIds) != 0 && v.pFlags[1] >= 1)
            std::memcpy(v.pData + kPnpFontId2, v.pFlags + 2, 2);
        PageNumberFontResolve(v.pData);
    }
    std::memcpy(abNew, v.pData, kFmtPageNumPosBytes);
    NormalisePageNumPos(abNew, false);
    BYTE abCurrent[kFmtPageNumPosBytes];
    PageNumPosToBytes(s.pageNumberPos, abCurrent);
    if (FmtKeepRedundantCodes() == 0 && std::memcmp(abNew, abCurrent, kFmtPageNumPosBytes) == 0)
        return ActDelete;
    if (replay == 0 && v.cbSaved >= kFmtPageNumPosBytes)
        std::memcpy(v.pData + v.cbData, abCurrent, kFmtPageNumPosBytes);
    s.pageNumberPos = PageNumPosFromBytes(abNew);
    FmtPageSettingChanged();
    return ActMove;
}

void FmtFootnoteSeparatorApply(BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!CodeAtCursor(&v) || v.cbData < kFootnoteSepBytes)
        return;
    NOTESEPLINE& sep = g_fmt.noteSep;
    const BYTE* p = v.pData;
    sep.spaceAbove = WdsGetU16(p);
    sep.spaceBelow = WdsGetU16(p + 2);
    sep.placement = p[4];
    sep.length = WdsGetU16(p + 5);
    sep.position = WdsGetU16(p + 7);
    sep.lineStyle = WdsGetU16(p + 9);
    sep.styleSlot = kNoteSepNoSlot;
    if (sep.lineStyle == 0)
        return;
    sep.styleSlot = EngCallHook(g_engHooks.pfnLineStyleSlot, kNoteSepNoSlot, sep.lineStyle, kNoteSepNoSlot);
}

int FmtPagePacketCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTCODEVIEW v{};
    if (!CodeAtCursor(&v))
        return ActIgnore;
    const int iIds = FmtCodeHasPacketIds(1, v.pFlags, v.cbSize);
    if (iIds != 0)
        return iIds;
    FMTPAGESTATE& s = g_fmtPg;
    BYTE* pSaved = v.pData + v.cbData;
    if (Backward()) {
        if (v.cbSaved >= 2)
            s.pagePacket = WdsGetU16(pSaved);
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
        FmtPageSettingChanged();
        return ActMove;
    }
    const WORD wPacket = WdsGetU16(v.pFlags + 2);
    if (FmtKeepRedundantCodes() == 0 && wPacket == s.pagePacket && v.cbSaved == 2)
        return ActDelete;
    if (replay == 0) {
        if (!FmtHandlerCode(&v, 2, replay))
            return ActIgnore;
        WdsPutU16(v.pData + v.cbData, s.pagePacket);
    }
    s.pagePacket = wPacket;
    FmtPageSettingChanged();
    return ActMove;
}

int FmtPageNumberFont(const FMTPAGENUMPOS& r, WORD* pwFont)
{
    *pwFont = 0;
    if (EntryPacket(r.fontRecord) == 0 || EntryPacket(r.fontRecord) != r.fontId)
        return 1;
    return EngFontSizeEntry(r.fontRecord, r.fontSize, 0, 0, pwFont, 0, &g_eng.pfx.fonts, EngCurrentView()) != 0 ? 1 : 0;
}

void FmtPageNumberFill(DSPPAGE* pPage)
{
    const FMTPAGENUMPOS& r = g_fmtPg.pageNumberPos;
    WORD wFont = 0;
    if (r.kind == 0 || FmtPageNumberFont(r, &wFont) != 0) {
        pPage->numberFont = 0;
        pPage->numberLineHeight = 0;
    } else {
        pPage->numberFont = wFont;
        pPage->numberLineHeight = r.lineHeightSum != 0 ? r.lineHeightSum : ActualFontHeight(wFont);
    }
    pPage->numberAttributes = WORD(r.attrs[0] | (r.attrs[1] << 8));
    pPage->numberColor[0] = pPage->numberColor[1] = pPage->numberColor[2] = 0;
    pPage->numberColor[3] = r.color != 0 ? r.color : kPnpFullShade;
}
