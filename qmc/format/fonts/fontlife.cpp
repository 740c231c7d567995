// fontlife.cpp: opening the actual font of a font-list entry, font-list entries from library
// fonts, the channels' default fonts, and emptying or freeing a document's font cache.
#include "format/fonts/actualfont.h"

#include "engine/enghooks.h"
#include "engine/redrawflags.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/fontselect.h"
#include "engine/latenotices.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/scancontext.h"
#include "engine/strpool.h"
#include "engine/widthlocks.h"
#include "format/breaks/linereset.h"
#include "format/docsetup.h"
#include "format/fmtstate.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wsh/wshload.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kFntDefaultSize = 600;
// The page defaults' reset of a whole reformat (FmtResetPageDefaults), as at creation.
constexpr int kFntPageReset = 1;
constexpr int kFntPageResetWhat = 0;

}  // namespace

void FntJoinNames(const FONTENTRY& entry, WCHAR16* pwz, int cchMax)
{
    UINT n = 0;
    const BYTE* p = EngStringPoolData(entry.names, &n);
    std::u16string texts[2];
    UINT i = 0;
    for (std::u16string& t : texts) {
        while (p != nullptr && i + 1 < n) {
            const char16_t ch = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
            i += 2;
            if (ch == 0)
                break;
            t += ch;
        }
    }
    std::u16string joined = texts[0];
    if (!texts[1].empty())
        joined += u" " + texts[1];
    const size_t cch = std::min<size_t>(joined.size(), static_cast<size_t>(cchMax));
    std::copy_n(joined.begin(), cch, pwz);
    pwz[cch] = 0;
}

namespace {

// Deletes the library fonts a list's records hold (the font field at each record's head).
template <class REC>
void FntDeleteListFonts(DAMLIST* pList, COFTDocument* pDoc)
{
    for (DWORD i = 0; i < pList->cRecords && pDoc != nullptr; ++i) {
        REC rec{};
        if (DAMcopy(pList, i, &rec) && rec.font != nullptr)
            pDoc->DeleteActualFont(rec.font);
    }
}

bool FntFontDocShared()
{
    const FNTDOCREC* pRec = g_eng.fontSel.curFontRec;
    return pRec != nullptr && pRec->plFontDocRefs != nullptr && *pRec->plFontDocRefs > 1;
}

}  // namespace

int FntOpenActualFont(const FONTENTRY& entry, WORD wSize, WORD wValue, WORD wAngle, AFONTREC* pOut, int nExtra)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (pDoc == nullptr)
        return 0;
    OFTFontDescriptor d{};
    FntJoinNames(entry, d.szFace, kOftFaceChars);
    d.fSize = static_cast<float>(wSize == 0 ? kFntDefaultSize : wSize) / 3.0f;
    d.nSizeUnits = kOftSizeUnitsQMU;
    std::copy(std::begin(entry.abHeader), std::end(entry.abHeader), d.desc);
    d.bValue = static_cast<BYTE>(wValue);
    d.nAngle = wAngle;
    d.nExtra = nExtra;
    CActualFont* pFont = pDoc->GetActualFont(d, 0);
    if (pFont == nullptr)
        pFont = pDoc->GetBestFitFont(d);
    if (pFont == nullptr)
        return 0;
    pDoc->SetQMCtoNormal(pFont);
    *pOut = AFONTREC{};
    return FntFillActualFont(pOut, pFont, TRUE);
}

int FntDescFromActualFont(FONTENTRY* pEntry, CActualFont* pFont)
{
    *pEntry = FONTENTRY{};
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    OFTFontDescriptor d{};
    QMFM q{};
    if (pDoc == nullptr || !pDoc->GetFontDescriptor(pFont, &d) || !pDoc->GetFontMetrics(pFont, nullptr, &q, 0))
        return 0;
    std::copy(std::begin(d.desc), std::end(d.desc), pEntry->abHeader);
    // The face, the style and two empty texts, 16-bit, low byte first.
    std::vector<BYTE> names;
    auto add = [&](const WCHAR16* pwz) {
        for (; *pwz != 0; ++pwz) {
            names.push_back(static_cast<BYTE>(*pwz));
            names.push_back(static_cast<BYTE>(*pwz >> 8));
        }
        names.push_back(0);
        names.push_back(0);
    };
    WCHAR16 wzStyle[sizeof q.szStyle + 1] = {};
    Q6azTowzN(wzStyle, q.szStyle, sizeof q.szStyle);
    const WCHAR16 wzEmpty[1] = {0};
    add(d.szFace);
    add(std::strcmp(q.szStyle, "Regular") == 0 ? wzEmpty : wzStyle);
    add(wzEmpty);
    add(wzEmpty);
    return EngStringPoolIntern(nullptr, names.data(), static_cast<UINT>(names.size()), &pEntry->names, TRUE);
}

CActualFont* FntGetDefaultFont(FONTENTRY* pEntry, WORD* pwSize, int nKind)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    if (pDoc == nullptr)
        return nullptr;
    std::string strFace;
    float fPoints = 0;
    int nWeight = 0;
    if (!EngCallHook(g_engHooks.pfnPrinterDefaultFont, false, g_eng.fontSel.curPrinter, nKind, &strFace, &fPoints)) {
        char szLang[16] = {};
        (void)EngCallHook(g_engHooks.pfnSuiteLanguage, 0, szLang);
        // FIXME: the shell's compatibility flags join when the start-up reads them.
        strFace = FntDefaultFaceName(nKind, WshGetCountryID(), szLang, 0, &fPoints, &nWeight);
    }
    CActualFont* pFont = pDoc->GetDefaultFont(strFace.c_str(), 0, nullptr, nWeight, 0, fPoints, kOftSizeUnitsPoints);
    if (pFont == nullptr)
        return nullptr;
    OFTMETRICS m{};
    pDoc->GetFontMetrics(pFont, &m, nullptr, 0);
    *pwSize = static_cast<WORD>(m.nSize * 3);
    if (FntDescFromActualFont(pEntry, pFont) == 0) {
        pDoc->DeleteActualFont(pFont);
        return nullptr;
    }
    return pFont;
}

void FntFreeFontLists(FONTCACHE* pCache)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    FntDeleteListFonts<AFONTREC>(pCache->actualList, pDoc);
    if (pCache->screenList != pCache->actualList)
        FntDeleteListFonts<AFONTSCREEN>(pCache->screenList, pDoc);
    FntFreeWidthTables(pCache);
    DAMreset(pCache->actualList);
    if (pCache->screenList != pCache->actualList)
        DAMreset(pCache->screenList);
    FntResetMapCache(pCache);
}

void FntResetFontLists(FONTCACHE* pCache)
{
    if (FntFontDocShared()) {
        // The other document still measures with the shared font document's fonts.
        FntFreeFontLists(pCache);
        return;
    }
    FntFreeWidthTables(pCache);
    DAMreset(pCache->actualList);
    if (pCache->screenList != pCache->actualList)
        DAMreset(pCache->screenList);
    EngCallHook(g_engHooks.pfnDeleteDocumentFonts, g_eng.fontSel.curFontDoc);
    FntResetMapCache(pCache);
}

FONTCACHE FntCacheOfLists(FONTLISTS* pLists)
{
    return FONTCACHE{pLists->apLists[1], pLists->apLists[2], pLists->apLists[3], pLists->mapCache};
}

void FntListsBookkeepingInit(FONTLISTS* pLists)
{
    FONTCACHE cache = FntCacheOfLists(pLists);
    FntResetMapCache(&cache);
}

int FntBuildSizeFont(FONTLISTS* pLists, WORD iFont, WORD wSize, WORD wAttrs, WORD wAngle, WORD wFlags,
                     VIEWSTATE* pView, FONTSIZEENTRY* pOut)
{
    FONTENTRY entry{};
    FONTCACHE cache = FntCacheOfLists(pLists);
    if (pLists->apLists[0] == nullptr || cache.actualList == nullptr || iFont >= pLists->apLists[0]->cRecords
        || !DAMcopy(pLists->apLists[0], iFont, &entry))
        return 1;
    AFONTREC rec{};
    if (FntOpenActualFont(entry, wSize, wAttrs, wAngle, &rec, wFlags) == 0)
        return 1;
    // The signature starts from the packet id, the header bytes and the names as the pool holds them.
    UINT cbNames = 0;
    const BYTE* pNames = EngStringPoolData(entry.names, &cbNames);
    std::u16string names;
    for (UINT i = 0; pNames != nullptr && i + 1 < cbNames; i += 2)
        names += static_cast<char16_t>(pNames[i] | (pNames[i + 1] << 8));
    rec.signature = FntDescSignature(entry.wPacketId, entry.abHeader, names, pView != nullptr ? pView->wDevice : 0);
    WORD wNumber = 0;
    if (FntAddNewActualFont(&rec, &wNumber, &cache) != 0)
        return 1;
    AFONTSCREEN screen{};
    if (cache.screenList != cache.actualList && DAMcopy(cache.screenList, wNumber, &screen)) {
        pOut->awMetrics[0] = screen.ascent;
        pOut->awMetrics[1] = screen.descent;
        pOut->awMetrics[2] = screen.wZoomPercent;
    }
    pOut->wFontId = wNumber;
    return 0;
}

DWORD FntWriteInitialFontPacket(PFXAREA* pArea, BYTE bType, const ENGFONTREF& ref, BOOL fExisted)
{
    if (pArea == nullptr)
        return 0;
    // The new reference's use is taken first: the old packet may be the font packet's only
    // other user, and deleting it must not remove the font.
    if (fExisted && incrementPrefixCount(pArea, ref.wPacketId) != 0)
        return 0;
    // Every old record goes whatever its uses (a damaged file may give one many, or hold
    // several): nothing refers to a record but its type, and one left behind would be read
    // again at the next open while each open added a new one. Its list held one use of its
    // font packet, dropped once.
    for (DWORD dwOld = getPrefix(pArea, bType, 0); dwOld != 0; dwOld = getPrefix(pArea, bType, dwOld + 1)) {
        (void)deleteChildren(pArea, dwOld);
        (void)setPrefixCount(pArea, dwOld, 1);
        (void)setHiddenPrefixCount(pArea, dwOld, 0);
        (void)deletePrefix(pArea, dwOld);
    }
    const BYTE ab[kEngInitialFontBytes] = {BYTE(ref.wFirst),    BYTE(ref.wFirst >> 8), BYTE(ref.wPacketId),
                                           BYTE(ref.wPacketId >> 8), BYTE(ref.wSize),     BYTE(ref.wSize >> 8)};
    const DWORD dwNew = newPrefix(pArea, bType, kFntInitialFontFlags, kEngInitialFontBytes);
    if (dwNew == 0 || writePrefixData(pArea, dwNew, 0, ab, kEngInitialFontBytes) != kEngInitialFontBytes) {
        if (dwNew != 0)
            (void)deletePrefix(pArea, dwNew);   // still zeros: it names no child
        if (fExisted)
            (void)deletePrefix(pArea, ref.wPacketId);
        return 0;
    }
    return dwNew;
}

namespace {

constexpr DWORD kFntLateNoticeFont = 3;

// The default font of a channel (kind 0 main, 1 second) listed with its font packet and named
// by the channel's initial-font packet (bType, 37 or 53): *piDesc its entry, *pwSize its size
// (600 when the library gives none). 1, or 0 when there is no default font or a step fails.
int FntListDefaultFont(FONTLISTS* pLists, int nKind, BYTE bType, WORD* piDesc, WORD* pwSize)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    FONTENTRY entry{};
    WORD wSize = 0;
    CActualFont* pDefault = FntGetDefaultFont(&entry, &wSize, nKind);
    if (pDefault == nullptr)
        return 0;
    // The descriptor is what the document keeps: its actual font is opened from it.
    pDoc->DeleteActualFont(pDefault);
    if (wSize == 0)
        wSize = kFntDefaultSize;
    // The second font of a loaded document that named none takes the main font's size.
    if (nKind == 1 && g_eng.doc.fSecondSizeFromMain != 0 && g_eng.curFont.wSize != 0)
        wSize = g_eng.curFont.wSize;
    DAMLIST* pEntries = pLists->apLists[0];
    const DWORD cBefore = pEntries->cRecords;
    const int nPacket = EngFontPacketGetOrAdd(&entry, piDesc, pEntries, pLists->pArea);
    if (nPacket == 2)
        return 0;
    if (FntWriteInitialFontPacket(pLists->pArea, bType, ENGFONTREF{1, entry.wPacketId, wSize}, nPacket == 0) == 0) {
        // A font packet written for this font names nothing now: it goes, and its entry is
        // unlisted again (or left without a packet when it was listed before).
        if (nPacket == 1) {
            (void)deletePrefix(pLists->pArea, entry.wPacketId);
            auto* pListed = static_cast<FONTENTRY*>(DAMlock(pEntries, *piDesc));
            if (pEntries->cRecords > cBefore)
                (void)DAMtrunc(pEntries, cBefore);
            else if (pListed != nullptr)
                pListed->wPacketId = 0;
        }
        return 0;
    }
    *pwSize = wSize;
    return 1;
}

// The second font named by packet 53 (more than 5 bytes): its size (0 rewritten as 600), its
// font packet listed and its actual font found or opened. 1 with the entry, size and font, or
// 0 when anything cannot be read.
int FntSecondFontFromPacket(FONTLISTS* pLists, ENGCURFONT* pOut)
{
    PFXAREA* pArea = pLists->pArea;
    const DWORD dwRef = getPrefix(pArea, kFntSecondFontPacket, 0);
    ENGFONTREF ref{};
    if (dwRef == 0 || EngFontRefRead(pArea, dwRef, &ref) != 0)
        return 0;
    WORD iDesc = 0;
    WORD wFont = 0;
    if (EngFontPacketList(ref.wPacketId, &iDesc, pLists, pArea) != 0
        || EngFontSizeEntry(iDesc, ref.wSize, 0, g_eng.curFont2.wAngle, &wFont, 0, pLists, EngCurrentView()) != 0)
        return 0;
    pOut->iEntry = iDesc;
    pOut->wSize = ref.wSize;
    pOut->wFontId = wFont;
    return 1;
}

}  // namespace

void FntListsBookkeepingFree(FONTLISTS* pLists)
{
    if (pLists->apLists[2] == nullptr)
        return;
    FONTCACHE cache = FntCacheOfLists(pLists);
    FntFreeWidthTables(&cache);
}

int FntSetupInitialFont(FONTLISTS* pLists)
{
    if (g_eng.fontSel.curFontDoc == nullptr || g_eng.pfx.context.pCharMap == nullptr)
        return 0;
    WORD iDesc = 0;
    WORD wSize = 0;
    if (FntListDefaultFont(pLists, 0, kEngInitialFontPacket, &iDesc, &wSize) == 0)
        return 0;
    if (EngFontMakeCurrent(pLists, iDesc, wSize) != 0)
        return 0;
    FONTCACHE cache = FntCacheOfLists(pLists);
    if (EngBuildWidthRecords(g_eng.curFont.wFontId, FALSE, &cache, kFntNotAsked) != 0)
        return 0;
    EngSelectCurrentFont(pLists);
    return 1;
}

int FntSetupInitialFont2(FONTLISTS* pLists, BOOL fFromPacket)
{
    if (g_eng.fontSel.curFontDoc == nullptr)
        return 0;
    ENGCURFONT second = g_eng.curFont2;
    bool bHave = false;
    if (fFromPacket && getPrefix(pLists->pArea, kFntSecondFontPacket, 0) != 0) {
        bHave = FntSecondFontFromPacket(pLists, &second) != 0;
        if (!bHave)
            (void)EngQueueLateNoticeCode(kFntLateNoticeFont);
    }
    if (!bHave) {
        WORD iDesc = 0;
        WORD wSize = 0;
        WORD wFont = 0;
        if (FntListDefaultFont(pLists, 1, kFntSecondFontPacket, &iDesc, &wSize) == 0
            || EngFontSizeEntry(iDesc, wSize, 0, second.wAngle, &wFont, 0, pLists, EngCurrentView()) != 0)
            return 0;
        second.iEntry = iDesc;
        second.wSize = wSize;
        second.wFontId = wFont;
    }
    FONTCACHE cache = FntCacheOfLists(pLists);
    if (EngBuildWidthRecords(second.wFontId, FALSE, &cache, kFntNotAsked) != 0)
        return 0;
    const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(pLists->apLists[0], second.iEntry));
    second.bFlags = pEntry != nullptr ? pEntry->abHeader[kEngFontFlagsAt] : 0;
    g_eng.curFont2 = second;
    return 1;
}

int FntReloadFontPackets(FONTLISTS* pLists)
{
    DAMLIST* pEntries = pLists->apLists[0];
    if (pEntries == nullptr || pLists->pArea == nullptr)
        return 1;
    // The packets of the fonts in effect, to find them again after the reload.
    WORD awPackets[2] = {};
    ENGCURFONT* apCur[2] = {&g_eng.curFont, &g_eng.curFont2};
    for (int i = 0; i < 2; ++i) {
        FONTENTRY entry{};
        if (apCur[i]->iEntry != 0xFFFF && DAMcopy(pEntries, apCur[i]->iEntry, &entry))
            awPackets[i] = entry.wPacketId;
        apCur[i]->iEntry = 0xFFFF;
    }
    for (DWORD i = 0; i < pEntries->cRecords; ++i) {
        auto* pEntry = static_cast<FONTENTRY*>(DAMlock(pEntries, i));
        if (pEntry != nullptr)
            EngHeapFree(pEntry->pSizes);
    }
    DAMreset(pEntries);
    int nFailed = 0;
    for (DWORD dwId = getPrefix(pLists->pArea, kEngFontPacketType, 1); dwId != 0 && dwId <= 0xFFFF;
         dwId = getPrefix(pLists->pArea, kEngFontPacketType, dwId + 1)) {
        WORD iIndex = 0;
        if (EngFontPacketList(WORD(dwId), &iIndex, pLists, pLists->pArea) != 0)
            nFailed = 1;
    }
    // The main font is made current again; the second is found again at its size.
    WORD iIndex = 0;
    if (awPackets[0] != 0 && EngFontPacketList(awPackets[0], &iIndex, pLists, pLists->pArea) == 0) {
        if (EngFontMakeCurrent(pLists, iIndex, g_eng.curFont.wSize) == 0)
            EngSelectCurrentFont(pLists);
        else
            nFailed = 1;
    }
    WORD wFont = 0;
    if (awPackets[1] != 0 && EngFontPacketList(awPackets[1], &iIndex, pLists, pLists->pArea) == 0) {
        if (EngFontSizeEntry(iIndex, g_eng.curFont2.wSize, 0, g_eng.curFont2.wAngle, &wFont, 0, pLists, EngCurrentView()) == 0) {
            g_eng.curFont2.iEntry = iIndex;
            g_eng.curFont2.wFontId = wFont;
        } else {
            nFailed = 1;
        }
    }
    return nFailed;
}

int FntResetAllFonts()
{
    DOCSTATE& d = g_eng.doc;
    FONTLISTS* pLists = &g_eng.pfx.fonts;
    if (pLists->apLists[0] == nullptr)
        return 1;
    (void)EngGotoTop();
    (void)EngMarkDirtyHere();
    FmtResetPageDefaults(kFntPageReset, kFntPageResetWhat);
    // FIXME: the format views' chain records are freed here once the views keep them.
    FONTCACHE cache = FntCacheOfLists(pLists);
    FntResetFontLists(&cache);
    int nFailed = FntReloadFontPackets(pLists);
    if (WshGetCountryID() != 0 && FntSetupInitialFont2(pLists, TRUE) == 0)
        nFailed = 1;
    if (d.pScreenView != nullptr && d.pPrinterView != nullptr) {
        EngFreeScanContext(&d.pScreenView->pScan);
        EngFreeScanContext(&d.pPrinterView->pScan);
        if (EngOpenViewScanContexts(d.pScreenView, d.pPrinterView) != 0)
            nFailed = 1;
    }
    FmtResetPageDefaults(kFntPageReset, kFntPageResetWhat);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return nFailed;
}

void FmtReformatForPrinter()
{
    if (g_eng.pfx.fonts.apLists[0] == nullptr)
        return;
    // The reset goes to the top of the text; a marker keeps the cursor's place.
    const BYTE hMark = EngMarkSave();
    (void)FntResetAllFonts();
    EngFinishEdit();
    EngMarkReturn(hMark);
    (void)FmtRefreshAtCursor(0);
}
