// docroutines.cpp: small engine routines on documents and codes.
#include "engine/docroutines.h"

#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/rangedelete.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/winuser.h"

#include <vector>

int EngFindInGroups(const WORD* pValues, UINT cValues, WORD wKey)
{
    for (UINT i = 0; i < cValues; ++i) {
        // The index is reduced to a place within its group, so a match at index 10 answers 2.
        // Which group held it is not told.
        if (pValues[i] == wKey)
            return int(i % kEngGroupWords);
    }
    return -1;
}

BYTE* EngWriteCharsetSwitch(BYTE* pOut, UINT /*uFlags*/)
{
    // Otherwise three bytes are written with no bounds check, so the caller must leave room for
    // them at pOut.
    if (g_fmt.bCharSet == kEngCharSetPlain)
        return pOut;
    *pOut++ = kEngCharSetSwitch;
    *pOut++ = g_fmt.bCharSet;
    *pOut++ = kEngCharSetSwitch;
    return pOut;
}

void EngBumpCounter()
{
    ++g_eng.cUpdateDefer;
}

int EngCodeBracketKind(WORD wCode)
{
    if (wCode != kEngCodeBracketWord)
        return 0;
    ENGCODEAT code;
    if (!EngCodeAtCursor(&code) || code.pFlags == nullptr)
        return 0;
    // The word is rebuilt with the lead in the low byte and the subgroup in the high byte, so
    // 0x20E1 means lead 0xE1, subgroup 0x20. The caller's word alone does not prove that this code
    // stands at the cursor.
    if (WORD(code.bLead | (code.bSubgroup << 8)) != kEngCodeBracketWord)
        return 0;
    const BYTE bKind = BYTE(*code.pFlags & 0x07);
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
    // Clearing the variable after the free makes a second call answer 0 instead of freeing the
    // block twice.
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

namespace {

constexpr BYTE kBracketKindPair = 0x02;    // kinds with this bit are single marks
constexpr BYTE kBracketKindClose = 1;
constexpr BYTE kGroupDD = 0xDD;

// The kind of the bracket a code word names, or -1 when it is no run bracket (0xF1 of a kind
// without bit 0x02).
int RunBracketKind(WORD wCode)
{
    if ((wCode & 0xFF) != kEngBracketLead)
        return -1;
    // The kind is the high byte: 0x00F1 gives 0 and 0x01F1 gives 1, while 0x02F1 has bit 0x02 and
    // gives -1.
    const BYTE bKind = BYTE(wCode >> 8);
    return (bKind & kBracketKindPair) != 0 ? -1 : int(bKind);
}

}  // namespace

void EngSkipCodeOrRun16(WORD* pwLength)
{
    // The word is read before the skip, which moves the cursor past it.
    const WORD wFirst = EngCodePeek();
    const DWORD cbFirst = EngTextSkipCode();
    if (cbFirst == 0)
        return;
    *pwLength = WORD(*pwLength + cbFirst);
    const int nFirstKind = RunBracketKind(wFirst);
    if (nFirstKind < 0)
        return;
    // Starting on an opening bracket, the codes open, text, open, close, close count 1, 1, 2, 1,
    // 0. Starting on a closing one, the count begins at -1 and an unmatched opening bracket
    // further on brings it to 0.
    int nOpen = nFirstKind == kBracketKindClose ? -1 : 1;
    while (nOpen != 0) {
        const int nKind = RunBracketKind(EngCodePeek());
        const DWORD cb = EngTextSkipCode();
        // An unbalanced run ends here at the end of the text, with the length of what was passed
        // already added.
        if (cb == 0)
            return;
        *pwLength = WORD(*pwLength + cb);
        if (nKind == kBracketKindClose)
            --nOpen;
        else if (nKind >= 0)
            ++nOpen;
    }
}

int EngIsAfterClosingDDMark()
{
    // The place is marked before any movement, and both outcomes below reach the return to it.
    const BYTE hHere = EngMarkHere();
    int nAnswer = 0;
    (void)EngSkipBackWhile();
    const WORD wBefore = EngCodePeekBack();
    // The predicate is negative: 0 means that the code is a closing one.
    if ((wBefore & 0xFF) == kGroupDD && EngIsNotClosingDD(wBefore) == 0) {
        (void)EngCodeRetreat();
        (void)EngDirtySet();
        const WORD wReached = EngSkipForwardWhile();
        nAnswer = wReached != 0 && EngIsNotDDMark(wReached) == 0 ? 1 : 0;
    }
    EngMarkReturn(hHere);
    return nAnswer;
}

namespace {

// Packets up to this size are read into a buffer on the stack, larger ones on the heap.
constexpr LONG kPairStackBytes = 100;
constexpr LONG kPairBytes = 6;

}  // namespace

int PfxReadPair(PFXAREA* pArea, BYTE bType, WORD* pwFirst, WORD* pwSecond)
{
    *pwFirst = 0;
    *pwSecond = 0;
    const DWORD dwId = getPrefix(pArea, bType, 0);
    if (dwId == 0)
        return 1;
    const LONG cb = getPrefixSize(pArea, dwId);
    // The words at offsets 2 and 4 end at byte 6, so a shorter packet is refused before anything
    // is read.
    if (cb < kPairBytes)
        return 1;
    BYTE abStack[kPairStackBytes];
    std::vector<BYTE> heap;
    BYTE* pData = abStack;
    // A packet of exactly 100 bytes still fits the stack buffer; one of 101 goes to the heap.
    if (cb > kPairStackBytes) {
        heap.resize(static_cast<size_t>(cb));
        pData = heap.data();
    }
    if (readPrefixData(pArea, dwId, 0, pData, cb) != cb)
        return 1;
    *pwFirst = WdsGetU16(pData + 2);
    *pwSecond = WdsGetU16(pData + 4);
    return 0;
}

int EngReadFileTail(WFILE* pFile, DWORD cb)
{
    EngReformatLine();
    TEXTBUF* t = g_eng.pText;
    const LONG lSize = pFile != nullptr ? wfsize(pFile) : -1;
    // A missing file has size -1 and fails here, before the unsigned comparison could take it for
    // a huge size.
    if (t == nullptr || lSize < 0 || DWORD(lSize) < cb)
        return 1;
    // With blocks of 4096 bytes, a tail of 10000 gives a piece of 1808 and two whole blocks.
    const DWORD cbPiece = cb % t->cbBlock;
    if (cbPiece > DWORD(t->pGapEnd - t->pGapStart))
        return 1;
    if (cbPiece != 0) {
        // The piece is read against the end of the gap, so it adjoins the text behind the cursor.
        // The gap end moves only after a full read; a short one leaves the bytes inside the gap,
        // outside the text.
        if (wseek(pFile, lSize - LONG(cb), 0) < 0 || wread(pFile, t->pGapEnd - cbPiece, cbPiece) != LONG(cbPiece))
            return 1;
        t->pGapEnd -= cbPiece;
    }
    const DWORD cBlocks = cb / t->cbBlock;
    if (cBlocks == 0)
        return 0;
    EngTextAttachFile(pFile, cBlocks);
    for (;;) {
        const int nLoad = EngLoadNextTextBlock();
        // Either of these results ends the load successfully; 0 asks for another round, and
        // anything else is a failure.
        if (nLoad == kEngLoadConsumed || nLoad == kEngLoadNoFile)
            return 0;
        if (nLoad != 0)
            return 1;
    }
}
