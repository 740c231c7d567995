// fmtlists.cpp: the formatter's shared routines over the engine's blocks and the display lists.
#include "format/fonts/fmtlists.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/anchors.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/state/codestack.h"
#include "platform/maker/wds/wds.h"
#include "reference/genbits.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int kExcludeListEnded = 1;   // the exception code of a line list that ends early
}  // namespace

// The pointer is cleared together with the release, so that later code cannot reach or free the
// old block through the engine state.
void FmtFreeTempBlock()
{
    EngHeapFree(g_eng.pTempBlock);
    g_eng.pTempBlock = nullptr;
}

// Cuts two lines into at most three rectangles that do not overlap, and answers how many were
// written. With a at 0 to 100 across and 0 to 20 down, and b at 10 to 200 and 15 to 40, the parts
// run down 0 to 15, 15 to 20 (across 0 to 200) and 20 to 40. The first line must be the upper one:
// if b ends above a, nothing comes out.
int DspSplitLinePair(const DSPLINEEXTENT& a, const DSPLINEEXTENT& b, DSPLINEEXTENT aOut[3])
{
    int n = 0;
    const auto Add = [&](LONG left, LONG right, LONG top, LONG bottom) {
        // Empty parts are dropped, so lines that merely touch give two rectangles and not three.
        if (left < right && top < bottom)
            aOut[n++] = DSPLINEEXTENT{left, right, top, bottom};
    };
    // The first line down to where the second begins, the shared band across both, the second
    // from where the first ends.
    const LONG lShareTop = std::max(a.top, b.top);
    const LONG lShareBottom = std::min(a.bottom, b.bottom);
    // The smaller of the two edges keeps a gap between the lines out of the result: for 0 to 20
    // and 30 to 50 this part ends at 20, not at 30.
    Add(a.left, a.right, a.top, std::min(a.bottom, b.top));
    Add(std::min(a.left, b.left), std::max(a.right, b.right), lShareTop, lShareBottom);
    Add(b.left, b.right, std::max(b.top, a.bottom), b.bottom);
    return n;
}

void DspExcludeLineRange(DWORD iStart, DWORD cLines, DSPLISTS* pLists, LONG lXOffset)
{
    const VIEWSTATE* pView = EngCurrentView();
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr || cLines == 0)
        return;
    // A line record carries a position and height for each kind of view; top and height must come
    // from the same set.
    const bool fPageView = (pView->wViewMode & 3) == kVwViewPage;
    std::vector<DSPLINEEXTENT> lines;
    lines.reserve(cLines);
    for (DWORD i = 0; i < cLines; ++i) {
        DSPLINE line{};
        // All lines are read before the clipping begins, so a list that ends early throws without
        // leaving a clip half built.
        if (!DAMcopy(&pLists->list[kDspListLines], iStart + i, &line))
            throw CQuillmarkException(kExcludeListEnded);
        const LONG top = fPageView ? line.topPage : line.topNormal;
        const LONG height = fPageView ? line.heightPage : line.heightNormal;
        lines.push_back({line.left, LONG(line.left) + line.width, top, top + height});
    }
    const VIEWOPS& ops = *pView->ops;
    ops.BeginExcludeClip();
    const auto Exclude = [&](const DSPLINEEXTENT& r) {
        ops.ExcludeClipRect(r.left + lXOffset, r.top, r.right + lXOffset, r.bottom);
    };
    // A single line has no neighbour, and the pair loop below would skip it. Splitting it with
    // itself gives one part if it has an area and none if it is empty, so this only tests for
    // emptiness.
    if (lines.size() == 1) {
        DSPLINEEXTENT one[3];
        if (DspSplitLinePair(lines[0], lines[0], one) > 0)
            Exclude(lines[0]);
    }
    // Each inner line belongs to two pairs and is excluded twice, which changes nothing because
    // its area is already out of the clip.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        DSPLINEEXTENT parts[3];
        const int n = DspSplitLinePair(lines[i], lines[i + 1], parts);
        for (int k = 0; k < n; ++k)
            Exclude(parts[k]);
    }
    ops.ApplyClip();
}

// Clears the packet number in every matching entry but keeps the records, so the indexes of the
// other entries stay valid. An id of 0 is refused because it is the cleared value.
void FmtDropFontPacketEntry(WORD wPacketId, DAMLIST* pList)
{
    if (pList == nullptr || wPacketId == 0)
        return;
    for (DWORD i = 0; i < pList->cRecords; ++i) {
        auto* pEntry = static_cast<FONTENTRY*>(DAMlock(pList, i));
        if (pEntry == nullptr)
            return;
        if (pEntry->wPacketId == wPacketId)
            pEntry->wPacketId = 0;
    }
}

// Acts on the packet's present use count; the type decides which count matters, and other types
// need nothing.
void FmtPrefixCountChanged(DWORD dwId)
{
    constexpr int kTypeStyle = 8, kTypeStyle2 = 27, kTypeStyle3 = 91;
    constexpr int kTypeFont = 85;
    constexpr int kTypeDropAtTwo = 123;
    constexpr int kFlagDropAtTwo = 0x08;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return;
    const int nType = getPrefixType(pArea, dwId);
    const LONG lUses = getPrefixCount(pArea, dwId);
    switch (nType) {
    // Style packets are reported at any count; the second argument becomes true once no use is
    // left.
    case kTypeStyle:
    case kTypeStyle2:
    case kTypeStyle3:
        EngCallHook(g_engHooks.pfnStyPacketCountChanged, dwId, BOOL(lUses <= 0));
        return;
    case kRefPacketBookmark:
        if (lUses == 1)
            EngCallHook(g_engHooks.pfnBookmarkLastUse, dwId);
        return;
    case kTypeFont:
        if (lUses == 1)
            FmtDropFontPacketEntry(static_cast<WORD>(dwId), g_eng.pfx.fonts.apLists[0]);
        return;
    // Both conditions are needed: the count must be exactly 2 and the packet must carry flag 0x08.
    // The id must not be used after the deletion.
    case kTypeDropAtTwo:
        if (lUses == 2 && (getPrefixFlags(pArea, dwId) & kFlagDropAtTwo) != 0)
            deletePrefix(pArea, dwId);
        return;
    default:
        return;
    }
}

void FmtShiftKeyIndex(DWORD cb)
{
    EngShiftAnchorPositions(cb, /*fFromZero=*/true);
}

// Takes the block's length from the cursor, which must therefore still stand at the block's old
// end. With a start of 100 and the cursor at 130, offsets drop by 30: 500 becomes 470 and 20
// becomes 0.
void FmtShiftAfterDelete(DWORD dwBlockStart)
{
    const DWORD dwCursor = EngTextCursorOffset();
    // Nothing lies between start and cursor; going on would wrap the unsigned difference.
    if (dwBlockStart >= dwCursor)
        return;
    const DWORD cb = dwCursor - dwBlockStart;
    const auto Lower = [cb](DWORD& dw) { dw = dw > cb ? dw - cb : 0; };

    // The current line and the lines before it on its page.
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    const DWORD iCurrent = FmtLineIndex();
    DSPLINE current{};
    // Stays 1 when the line or its page cannot be read, so at least the current line is tried.
    DWORD cPageLines = 1;
    if (DAMcopy(pLines, iCurrent, &current)) {
        DSPPAGE page{};
        if (DAMcopy(&g_eng.doc.aLists[kDspListPages], current.page, &page) && page.lineCount > 0)
            cPageLines = page.lineCount;
    }
    // Walks backwards from the current line. The test against iCurrent stops at record 0, before
    // the unsigned index would wrap.
    for (DWORD k = 0; k < cPageLines && k <= iCurrent; ++k) {
        auto* pLine = static_cast<DSPLINE*>(DAMlock(pLines, iCurrent - k));
        if (pLine == nullptr)
            break;
        Lower(pLine->textStart);
    }

    FmtShiftKeyIndex(cb);
    FMTCODESTACK& stack = g_fmt.codeStack;
    for (UINT i = 0; i < stack.cEntries && i < kFmtCodeStackMax; ++i)
        Lower(stack.aEntries[i].dwOffset);

    // The current record again, as the formatter keeps it.
    if (const void* p = DAMlock(pLines, iCurrent))
        std::memcpy(&g_fmt.lineRec, p, sizeof(DSPLINE));
}

namespace {
// Ends the walk in FmtDispatchCodeList and is not listed itself.
constexpr BYTE kCodeListStop = 0x99;
constexpr BYTE kPairedKindOpen = 2;
constexpr BYTE kPairedKindClose = 3;

// The word of an attribute-on code's 0xF3 partner.
WORD CodeListOffPartner(WORD wOn)
{
    // Keeps the high byte, which names the attribute, and swaps the group: a high byte of 0x05
    // gives 0x05F3.
    return static_cast<WORD>((wOn & 0xFF00) | kCodeAttrOff);
}
}  // namespace

// Calls pfn once for each different code word, in order of first appearance, and answers the
// number of calls.
int FmtForEachDistinctCode(const BYTE* pb, UINT cb, FMTCODEPROC pfn, void* pContext)
{
    std::vector<WORD> seen;
    const auto Seen = [&](WORD w) { return std::find(seen.begin(), seen.end(), w) != seen.end(); };
    int cCalls = 0;
    for (UINT off = 0; off < cb;) {
        const UINT cbCode = EngRawCodeSize(pb + off, cb - off);
        // A size of 0 means that no whole code can be taken here; without the break the offset
        // would never advance.
        if (cbCode == 0)
            break;
        const WORD wCode = EngCodeWordAt(pb + off, cb - off);
        off += cbCode;
        if (Seen(wCode))
            continue;
        seen.push_back(wCode);
        // Marking the partner as seen keeps a later off code from being reported. The order
        // matters: on then off makes one call, off then on makes two.
        if ((wCode & 0xFF) == kCodeAttrOn)
            seen.push_back(CodeListOffPartner(wCode));
        pfn(wCode, pContext);
        ++cCalls;
    }
    return cCalls;
}

// Appends to pOut without clearing it and keeps duplicates; the answer counts only the words added
// by this call.
int FmtDispatchCodeList(UINT cb, const BYTE* pb, std::vector<WORD>* pOut)
{
    int cAdded = 0;
    for (UINT off = 0; off < cb;) {
        const BYTE* p = pb + off;
        const UINT cbCode = EngRawCodeSize(p, cb - off);
        if (cbCode == 0)
            break;
        off += cbCode;
        const int nClass = EngCodeClass(p[0]);
        WORD wCode = EngCodeWordAt(p, cbCode);
        if (nClass == kCodeClassSingle && p[0] == kCodeListStop)
            break;
        // An attribute-on code is listed as its off partner, so on and off codes of one attribute
        // give the same word.
        if (nClass == kCodeClassFixed && p[0] == kCodeAttrOn)
            wCode = CodeListOffPartner(wCode);
        if (nClass == kCodeClassVar) {
            // Variable codes of kind 2 or 3 are left out of the list, although the offset has
            // already moved past them.
            const BYTE bKind = p[kVarOffFlags] & kVarFlagKindMask;
            if (bKind == kPairedKindOpen || bKind == kPairedKindClose)
                continue;
        }
        pOut->push_back(wCode);
        ++cAdded;
    }
    return cAdded;
}
