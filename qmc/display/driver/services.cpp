// services.cpp: short services that the page display and the engine share.
#include "display/driver/services.h"

#include "core/charmap.h"
#include "display/lines/listwalk.h"
#include "display/viewstate.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/noticeseams.h"
#include "engine/codes.h"
#include "engine/predicates.h"
#include "engine/reclists.h"
#include "engine/resstring.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the format byte of a document file lies, and the bytes a file needs to have one.
inline constexpr LONG kFilFormatByteAt = 11;
// The code that keeps the cursor before it when the skip codes are stepped back over.
inline constexpr WORD kEngCodeKeepBefore = 0x88;
// FmtCodeRetreat's answer for a code that does not count.
inline constexpr WORD kEngCodeUncounted = 0xFFFF;
inline constexpr DWORD kNamedPerBlock = 16;

bool FilIsCurrentDocFile(const WFILE* pFile)
{
    if (g_eng.pText != nullptr && g_eng.pText->pFile == pFile)
        return true;
    return std::any_of(std::begin(g_eng.undo.aSlots), std::end(g_eng.undo.aSlots),
                       [pFile](const DELSLOT& s) { return s.pFile == pFile; });
}

}  // namespace

BYTE DspPeekByte()
{
    if (EngTextEnsure(1) != 0) {
        g_eng.bAtEnd = 1;
        return 0;
    }
    return *g_eng.pText->pGapEnd;
}

int FilCloseIfNotCurrent(WFILE* pFile, int fMark)
{
    if (pFile == nullptr || FilIsCurrentDocFile(pFile))
        return 0;
    if (fMark != 0)
        pFile->dwMode |= kFilCloseMarked;
    (void)wclose(pFile);
    return 1;
}

int FilReadFormatByte(WFILE* pFile, BYTE* pbFormat)
{
    if (pFile == nullptr)
        return 1;
    const LONG lWas = wtell(pFile);
    BYTE b = 0;
    const bool bRead = wseek(pFile, kFilFormatByteAt, 0) == kFilFormatByteAt && wread(pFile, &b, 1) == 1;
    (void)wseek(pFile, lWas, 0);
    if (!bRead)
        return 1;
    *pbFormat = b;
    return 0;
}

int DspAddDefaultListEntry()
{
    DAMLIST& list = g_dsp.namedEntries;
    if (list.cbRecord == 0)
        DAMinit(&list, sizeof(ENGBLOCKREC), sizeof(ENGBLOCKREC) * kNamedPerBlock);
    auto* pBuffer = static_cast<WCHAR16*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEngNamedDefaultBytes));
    if (pBuffer == nullptr)
        return 0;
    if (WCHAR16* pwz = EngLoadStringW(kEngNamedDefaultText)) {
        // At most kEngMaxResStringChars characters: the buffer always keeps its terminator.
        size_t cch = 0;
        while (pwz[cch] != 0 && (cch + 1) * sizeof(WCHAR16) < kEngNamedDefaultBytes)
            ++cch;
        std::memcpy(pBuffer, pwz, cch * sizeof(WCHAR16));
        EngFreeStringW(pwz);
    }
    const ENGBLOCKREC rec{kEngNamedDefaultKind, pBuffer};
    if (DAMadd(&list, &rec) == nullptr) {
        EngHeapFree(pBuffer);
        return 0;
    }
    return 1;
}

BYTE EngCharMapKind(const DOCSTATE* hDoc)
{
    // A sub-document writes with its top parent's map.
    for (int i = 0; hDoc != nullptr && hDoc->hParent != nullptr && i < 64; ++i)
        hDoc = hDoc->hParent;
    if (hDoc == nullptr)
        return 0;
    // The current document's live block is the engine's copy, not its home record.
    const DOCSTATE& d = hDoc == g_eng.hDocCurrent ? g_eng.doc : *hDoc;
    return d.pDocCharMap != nullptr ? d.pDocCharMap->bKind : 0;
}

void DspRectToExtent(const RECT* pRect, RECT* pExtent)
{
    *pExtent = RECT{pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top};
}

int EngRelockListSet(DAMLIST lists[kDspListCount], const DWORD adwSaved[kDspListCount])
{
    for (UINT i = 0; i < kDspListCount; ++i) {
        if (lists[i].cRecords == 0)
            continue;
        if (DAMlockx(&lists[i], adwSaved[i]) != nullptr)
            continue;
        // No list may stay half-relocked: the ones done so far give their records up, and so
        // does the one that failed, whose record is from before.
        for (UINT j = 0; j <= i; ++j)
            lists[j].pCurrent = nullptr;
        return 0;
    }
    if (const BYTE* pLine = lists[kDspListLines].pCurrent)
        std::memcpy(&g_fmt.lineRec, pLine, sizeof(DSPLINE));
    return 1;
}

void EngShiftMarkers(LONG lAmount, ENGMARKSHIFT pfnShift)
{
    ENGMARKTABLE& tab = g_eng.pfx.marks;
    const DWORD dwPos = EngTextCursorDistance();
    for (BYTE h = tab.bUsedHead; h != kEngMarkChainEnd; h = tab.abLink[h]) {
        ENGMARK& m = tab.aMarks[h];
        if ((m.bFlags & kEngMarkSuspended) == 0)
            pfnShift(lAmount, dwPos, &m);
    }
}

void EngShiftMarkerCallback(LONG lAmount, DWORD dwPos, ENGMARK* pMark)
{
    const BYTE bStay = (g_eng.pfx.marks.bMode & kEngMarkModeFrozen) != 0 ? kEngMarkFollowsFrozen : kEngMarkFollows;
    // Distances run to the end of the text: a marker before the position lies farther from it.
    if (pMark->dwDist > dwPos || (pMark->dwDist == dwPos && (pMark->bFlags & bStay) == 0))
        pMark->dwDist += static_cast<DWORD>(lAmount);
}

WORD EngCodeNotice(WORD wCode)
{
    if (wCode != kCodeBracket)
        return EngDeleteCodeSilentNested();
    g_eng.bNoticeFlags |= kEngNoticeBracket;
    EngNoticeStep();
    g_eng.bNoticeFlags &= BYTE(~kEngNoticeBracket);
    return 0;
}

LONG DspPageRelativeY(LONG yPos, const DSPPAGE* pPage)
{
    if (pPage == nullptr || DspCurrentViewMode() != kVwViewDraft)
        return yPos;
    // FIXME: a position above the page goes through the page drawer's conversion, which is not
    // built yet; until then it is measured from the page's top like any other.
    return yPos - static_cast<LONG>(pPage->absTopNormal);
}

DWORD DspFindPageAt(DSPLISTS* pLists, LONG yPos, LONG yTop, LONG yBottom, DWORD* piFirst, DWORD* piLast)
{
    *piFirst = kDspSlotEmpty;
    *piLast = kDspSlotEmpty;
    DWORD iFound = kDspSlotEmpty;
    DAMLIST* pPages = &pLists->list[kDspListPages];
    DSPLISTCURSOR cursor{};
    DWORD i = 0;
    for (BYTE* p = DspCursorSet(&cursor, pPages, 0); p != nullptr; p = DspCursorNext(&cursor, pPages), ++i) {
        const auto& page = *reinterpret_cast<const DSPPAGE*>(p);
        const LONG lTop = DspPageTop(page);
        if (lTop >= yBottom || lTop + DspPageHeight(page) <= yTop)
            continue;
        if (*piFirst == kDspSlotEmpty)
            *piFirst = i;
        *piLast = i;
        if (iFound == kDspSlotEmpty && yPos >= lTop + page.bodyOffset && yPos < lTop + page.bodyBottom)
            iFound = i;
    }
    return iFound;
}

void EngBackOverSkipCodes()
{
    if (g_eng.fTrailingCodes == 0)
        return;
    const BYTE h = EngMarkHere();
    for (;;) {
        const WORD wCode = FmtCodeRetreat();
        if (wCode == kEngCodeKeepBefore) {
            EngMarkFree(h);
            return;
        }
        if (wCode == 0 || (wCode != kEngCodeUncounted && EngIsSkipCode(wCode) == 0))
            break;
    }
    EngMarkReturn(h);
}
