// bracketrun.cpp: the raw walk of a stretch of text up to its matching closing code, its chunk
// actions (moving, deleting, filtering inserted codes, packet use counts), the interpreter's
// bracketed runs and the insertion of a packet's text.
#include "format/interp/bracketrun.h"

#include "core/qmexception.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "engine/textdelete.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kRunUndoNone = 0xFF;       // an undo-group marker outside any group
constexpr BYTE kRunUndoNeutral = 0x02;
constexpr BYTE kRunUndoClose = 0x01;
constexpr BYTE kRunGroupStyle = 0xDD;
constexpr BYTE kRunStyleParaBegin = 0x04;
constexpr DWORD kRunPacketPiece = 4096;       // bytes of a packet's text inserted at once

// The code after the cursor: its lead byte, subgroup and size; false at the end or for a
// damaged code.
bool RunCodeAfter(BYTE* pbCode, BYTE* pbSub, DWORD* pcb)
{
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    return EngCodeDecode(pbCode, pbSub, pcb, &pData, &pContent) == 0 && *pcb != 0;
}

// A page-level code that inserted text loses while the page bit of the filter is set.
bool RunFilterDropsPageCode(BYTE bCode, BYTE bSub, BYTE bFilter)
{
    if (bCode == 0xD2 && bSub == 0x02)
        return true;                          // columns
    if (bCode == kGroupFormat && bSub == 0x1D)
        return true;
    if (FmtCodeRefusedHere(bCode, bSub) != 0)
        return true;
    // FIXME: the engine's two insertion checks of a code also refuse codes here once they exist.
    if ((bFilter & kFmtFilterMargins) == 0)
        return false;
    return (bCode == 0xD2 && (bSub == 0x00 || bSub == 0x01)) || (bCode == 0xD1 && bSub == 0x12);
}

void RunChunkMove(DWORD n)
{
    (void)EngTextMoveForward(n);
}

// The insertion filter on the code after the cursor.
void RunChunkFilter(DWORD n, int iUndoChange)
{
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    if (!RunCodeAfter(&bCode, &bSub, &cb)) {
        RunChunkMove(n);
        return;
    }
    if (bCode < kCodeVarFirst) {
        EngCallHook(g_engHooks.pfnConvertInserted);
        (void)RunCodeAfter(&bCode, &bSub, &cb);
        RunChunkMove(cb != 0 ? cb : n);
        return;
    }
    if (bCode >= kCodeFixedFirst) {
        RunChunkMove(cb);
        return;
    }
    BYTE& bFilter = g_eng.bInsFilter;
    if (bCode == kRunGroupStyle && (bFilter & kFmtFilterStyles) != 0) {
        bFilter &= BYTE(~kFmtFilterPage);
        if ((bSub & 0x01) == 0 && bSub == kRunStyleParaBegin)
            bFilter |= kFmtFilterPage;   // its paragraph's page-level codes go with it
        (void)EngDeleteCodeSilent();
        return;
    }
    if ((bFilter & kFmtFilterPage) != 0 && RunFilterDropsPageCode(bCode, bSub, bFilter)) {
        (void)EngDeleteCodeSilent();
        return;
    }
    (void)PfxApplyToCodePackets(iUndoChange != 0 ? kPfxOpAddHidden : kPfxOpIncrement);
    RunChunkMove(cb);
}

} // namespace

int FmtUndoKindStep(BYTE bKind)
{
    if ((bKind & kRunUndoNeutral) != 0)
        return 0;
    if ((bKind & kRunUndoClose) != 0)
        return -1;
    return 1;
}

void FmtBracketChunk(int iMode, DWORD n, int iUndoChange)
{
    if (n == 0)
        return;
    switch (iMode) {
    case kFmtChunkMoveCount:
        if (BYTE b = BYTE(EngCodePeek()); b >= kCodeVarFirst && b <= kCodeVarLast)
            (void)PfxApplyToCodePackets(iUndoChange != 0 ? kPfxOpAddHidden : kPfxOpIncrement);
        RunChunkMove(n);
        return;
    case kFmtChunkMove:
        RunChunkMove(n);
        return;
    case kFmtChunkDelete:
        if (BYTE b = BYTE(EngCodePeek()); b >= kCodeVarFirst && b <= kCodeVarLast) {
            (void)EngDeleteCodeSilent();
            return;
        }
        EngDeleteBytes(n);
        return;
    case kFmtChunkFilter:
        RunChunkFilter(n, iUndoChange);
        return;
    case kFmtChunkDeleteBack: {
        const BYTE b = BYTE(EngCodePeekBack());
        if (b >= kCodeVarFirst && b <= kCodeVarLast) {
            (void)EngTextMoveBack(n);
            (void)EngDeleteCodeSilent();
            return;
        }
        (void)EngRemoveBytesBefore(n);
        return;
    }
    case kFmtChunkMoveBack:
        (void)EngTextMoveBack(n);
        return;
    case kFmtChunkMoveNoteUndo:
        if (BYTE(EngCodePeek()) != kCodeBracket)
            g_eng.fChangedOutsideGroup = 1;
        RunChunkMove(n);
        return;
    default:
        return;
    }
}

int FmtScanBracket(int iMode, WORD wUndoId, BYTE bOpen, BYTE bClose, int iDepth, int fCountUndo)
{
    int iUndoChange = 0;
    for (;;) {
        BYTE bCode = 0;
        BYTE bSub = 0;
        DWORD cb = 0;
        if (!RunCodeAfter(&bCode, &bSub, &cb)) {
            EngTextMoveRawTo(EngTextLength());
            return 1;
        }
        // An undo-group marker matches by its kind byte, and only one of the group asked for.
        bool bMatches = true;
        BYTE bMatch = bCode;
        BYTE bKind = 0;
        WORD wId = 0;
        if (bCode == kCodeBracket && EngBracketAfter(&bKind, &wId) != FALSE) {
            if (bKind == kRunUndoNone)
                wId = 0;
            else if (fCountUndo != 0 && (bKind & kRunUndoClose) == 0)
                if (UNDOSTEP* pStep = EngUndoStepOf(wId); pStep != nullptr)
                    ++pStep->cBrackets;
            iUndoChange += FmtUndoKindStep(bKind);
            bMatch = bKind;
            bMatches = wId == wUndoId;
        }
        if (bMatches && bMatch == bClose && --iDepth <= 0)
            return 0;
        if (bMatches && bMatch == bOpen && bOpen != bClose)
            ++iDepth;
        const DWORD dwBefore = EngTextCursorOffset();
        const DWORD cbBefore = EngTextLength();
        FmtBracketChunk(iMode, cb, iUndoChange);
        // A chunk action that neither moved nor changed the text would hold the walk in place.
        if (EngTextCursorOffset() == dwBefore && EngTextLength() == cbBefore && EngTextMoveForward(cb) != 0)
            return 1;
    }
}

int FmtScanToEnd()
{
    return FmtScanBracket(kFmtChunkMoveCount, 0, kFmtScanEndCode, kFmtScanEndCode, 1, 1);
}

int FmtFilterToEnd()
{
    g_eng.bInsFilter &= kFmtFilterStyles | kFmtFilterMargins;
    return FmtScanBracket(kFmtChunkFilter, 0, kFmtScanEndCode, kFmtScanEndCode, 1, 1);
}

int FmtInsertPacketText(DWORD cb, DWORD dwOffset, WORD wPacket)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || getPrefixSize(pArea, wPacket) < LONG(dwOffset + cb))
        return 1;
    const DWORD dwStart = EngTextCursorOffset();
    std::vector<BYTE> piece;
    DWORD cbDone = 0;
    bool bMarked = false;
    try {
        while (cbDone < cb) {
            const DWORD n = std::min(cb - cbDone, kRunPacketPiece);
            piece.resize(n);
            if (readPrefixData(pArea, wPacket, LONG(dwOffset + cbDone), piece.data(), LONG(n)) != LONG(n))
                break;
            EngInsertBytes(piece.data(), n, 0);
            (void)EngTextMoveForward(n);
            cbDone += n;
        }
        if (cbDone == cb) {
            EngBracketEndMark();
            bMarked = true;
        }
    } catch (const CQuillmarkException&) {
        bMarked = false;   // out of room: what went in is taken out again below
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
    if (!bMarked) {
        EngDeleteBytesChunked(cbDone);
        return 1;
    }
    (void)FmtFilterToEnd();
    EngDeleteBytesChunked(kEngBracketSize);
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
    return 0;
}

WORD EngTakeWordAhead()
{
    if (EngTextEnsure(2) != 0)
        return 0;
    const WORD w = EngCodePeekWord();
    EngDeleteBytes(2);
    return w;
}

int FmtInterpretRunOpen(int replay)
{
    FMTSTATE& f = g_fmt;
    if (f.fBracketPass != 0) {
        // Inside the pass runs are joined: a run that closes right before this one opens goes
        // on through it.
        if (EngTextPeekByteBack() == kFmtRunClose) {
            (void)EngTextMoveBack(1);
            EngDeleteBytes(2);
        } else {
            EngDeleteBytes(1);
        }
        return ActDropped;
    }
    if (replay == 0 && f.settings.bBlockNesting == 0)
        return ActDelete;
    int iDepth = 0;
    for (;;) {
        if (FmtScanBracket(kFmtChunkMove, 0, kFmtRunOpen, kFmtRunClose, iDepth, 1) != 0)
            return ActStay;
        // A closing code followed at once by an opening one: the two runs become one.
        if (EngTextEnsure(2) != 0 || WORD(EngCodePeekWord()) != WORD(kFmtRunClose | (kFmtRunOpen << 8)))
            return ActMove;
        (void)EngTakeWordAhead();
        iDepth = 1;
    }
}
