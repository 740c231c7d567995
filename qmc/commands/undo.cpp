// undo.cpp: undo and redo over the undo step table.
#include "commands/undo.h"

#include "cmdnumbers.h"

#include "boxes/edit/editcycle.h"
#include "codes/cellindex.h"
#include "codes/styledefs.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/moves.h"
#include "format/editnotes.h"
#include "commands/settingrows.h"
#include "core/catalogue.h"
#include "core/regkey.h"
#include "core/token.h"
#include "display/driver/drivers.h"
#include "engine/redrawflags.h"
#include "docwnd/docchange.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "engine/linestate.h"
#include "engine/reformat.h"
#include "engine/proofcodes.h"
#include "engine/codewriter.h"
#include "engine/stepnumbers.h"
#include "platform/maker/wds/wds.h"
#include "tables/tbljoin.h"
#include "tables/tblnav.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "graphics/boxend.h"
#include "engine/notices.h"
#include "engine/textdelete.h"
#include "tools/moveseams.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

EDTUNDOSTATE g_edtUndo;

namespace {

constexpr WORD kUndoKindDeletePrevious = 0x0045;   // Backspace: the character before the cursor deleted

constexpr BYTE kUndoLineBreakFirst = 0xAE;   // single-byte codes from here on are breaks
constexpr BYTE kUndoVarFirst = 0xD0;
constexpr BYTE kUndoGroupPageSettings = 0xD1;  // page centring, widows, the notes' page rules
constexpr BYTE kUndoGroupPageBreaks = 0xD2;   // also the margins and columns
constexpr BYTE kUndoGroupLineSettings = 0xD3;
constexpr BYTE kUndoGroupHiddenA = 0xD6;
constexpr BYTE kUndoGroupHiddenB = 0xD7;
constexpr BYTE kUndoGroupBox = 0xDF;
constexpr BYTE kUndoGroupStyle = 0xDD;         // the style codes
constexpr BYTE kUndoGroupFormat = 0xD4;        // fonts, sizes and the other format settings
constexpr BYTE kUndoGroupTab = 0xE0;           // tabs, indents, centring and flush right
constexpr WORD kUndoFormatToTextEnd = 0xFFFE;   // EngFormatToPage: on to the text's end
constexpr BYTE kUndoViewHidesHidden = 0x02;   // DOCSTATE::bViewFlags
constexpr BYTE kUndoAttrIgnored = 0x80;       // the ignored bit of an attribute code's second byte
constexpr BYTE kUndoSoftReturn = 0xCF;        // the line end a soft space turns into where text wraps
constexpr DWORD kUndoAttrCodeSize = 3;

void WholeRedraw()
{
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

bool AsksWholeFirst(WORD wCode, BYTE bLead)
{
    switch (wCode) {
    case 0x05D4: case 0x11D1: case 0x12D1: case 0x14D1:
        return true;
    default:
        break;
    }
    if (bLead == 0xFB || bLead == 0xFC)
        return true;
    if (bLead == kUndoGroupPageBreaks)
        return (g_fmt.bLineState & kFmtLinePageStart) != 0;
    return false;
}

}  // namespace

void EdtRedrawForCode(WORD wCode)
{
    DSPREDRAWFLAGS& flags = g_eng.redraw.flags;
    if ((flags & kRedrawWhole) != 0)
        return;
    const BYTE bLead = BYTE(wCode & 0xFF);
    const BYTE bSub = BYTE(wCode >> 8);
    if (AsksWholeFirst(wCode, bLead)) {
        WholeRedraw();
        return;
    }
    // The hidden-text groups matter only while the view hides hidden text.
    if (bLead == kUndoGroupHiddenA || bLead == kUndoGroupHiddenB) {
        if ((g_eng.doc.bViewFlags & kUndoViewHidesHidden) != 0)
            WholeRedraw();
        return;
    }
    // A range open without line tracking takes every code in.
    if ((flags & (kRedrawRangeOpen | kRedrawChangedOnly)) == kRedrawRangeOpen || bLead == 0xF2 || bLead == 0xF3) {
        (void)EdtNoteChangedRange();
        return;
    }
    if (bLead < kUndoLineBreakFirst || bLead > 0xF0 || bLead == kGroupTab) {
        EdtRequestLineRedraw();
        return;
    }
    if (bLead == kUndoGroupBox || wCode == 0x00D3 || wCode == 0x01D3 || wCode == 0x07D3 || wCode == 0x0FD3) {
        WholeRedraw();
        return;
    }
    if (bLead > kUndoVarFirst) {
        (void)EdtNoteChangedRange();
        return;
    }
    BYTE bKind = 0;
    BYTE bFlags = 0;
    (void)EngBreakKindInfo(bLead, bSub, &bKind, &bFlags);
    if ((bFlags & 0x03) == 0x03 || (bKind & 0x1F) != 0)
        (void)EdtNoteChangedRange();
    else
        EdtRequestLineRedraw();
}

// ---- The step table --------------------------------------------------------------------------

namespace {

constexpr WORD kUndoKindNameMap = 0x013C;     // shown as command 0x8338
constexpr WORD kUndoKindNameMapped = 0x8338;
constexpr WORD kUndoCodeWordPageText = 0x15D1;    // the replay leaves the cursor at the insertion point
constexpr WORD kUndoCodeWordReformatA = 0x2AD4;
constexpr WORD kUndoCodeWordReformatB = 0x44D4;
constexpr WORD kUndoCodeWordTableDef = 0x2AD4;
constexpr WORD kUndoCodeWordTableColumn = 0x2CD4;
constexpr WORD kUndoCodeWordTableColumnsEnd = 0x2BD4;
constexpr WORD kUndoCodeWordKeepLines = 0x1FD4;    // a conditional end of page
constexpr WORD kUndoCodeWordBlockBegin = 0x26D4;   // a protected block's begin
constexpr BYTE kUndoBreakCell = 0x10;   // break flag of a cell or row start
constexpr BYTE kUndoGroupSgmlTag = 0xDE;
constexpr BYTE kUndoSgmlTagSubFirst = 0x30;

WORD DoneCount()
{
    const DOCSTATE& d = g_eng.doc;
    return d.cRedoSteps <= d.cUndoSteps ? WORD(d.cUndoSteps - d.cRedoSteps) : 0;
}

// The size of the code after the cursor, 0 at the end of the text.
DWORD CodeSizeAfter()
{
    return EngTextCursorAtEnd() ? 0 : VwGetCurrentCodeSize();
}

void GoTop()
{
    EngTextMoveRawTo(0);
}

// The undo code after the cursor: its flags and step; false for any other code.
bool UndoCodeAfter(BYTE* pbFlags, WORD* pwStep)
{
    if (EngTextEnsure(kEngBracketSize) != 0)
        return false;
    const BYTE* p = g_eng.pText->pGapEnd;
    if (p[0] != kCodeBracket || p[kEngBracketSize - 1] != kCodeBracket)
        return false;
    *pbFlags = p[1];
    *pwStep = WORD(p[2] | (p[3] << 8));
    return true;
}

// Steps with formatting from the opening code (flags 0) of a hidden run of step wStep after the
// cursor to just after its closing code (flags 1), runs of the same step inside counted. False
// when the text ends first.
bool PassHiddenRun(WORD wStep)
{
    int iDepth = 0;
    do {
        BYTE bFlags = 0;
        WORD wHere = 0;
        if (UndoCodeAfter(&bFlags, &wHere) && wHere == wStep && (bFlags & kEngBrMarkBit) == 0)
            iDepth += (bFlags & kEngBrCloseBit) != 0 ? -1 : 1;
        if (FmtCodeAdvance() == 0)
            return false;
    } while (iDepth > 0);
    return true;
}

// Walks the whole text from the top, calling fn at every code with its size; the cursor ends at
// the end of the text unless fn answers false.
template <class FN>
void WalkText(FN fn)
{
    GoTop();
    for (;;) {
        const DWORD cb = CodeSizeAfter();
        if (cb == 0)
            return;
        if (!fn(cb))
            return;
        if (EngTextMoveForward(cb) != 0)
            return;
    }
}

// Counts for every entry the opening undo codes of its step that lie before the cursor.
void RecountBefore()
{
    DOCSTATE& d = g_eng.doc;
    for (WORD i = 0; i < d.cUndoSteps; ++i)
        d.aUndoSteps[i].cBefore = 0;
    const DWORD dwHere = EngTextCursorOffset();
    WalkText([&](DWORD cb) {
        if (EngTextCursorOffset() >= dwHere)
            return false;
        BYTE bFlags = 0;
        WORD wStep = 0;
        if (UndoCodeAfter(&bFlags, &wStep) && (bFlags & kEngBrCloseBit) == 0) {
            if (UNDOSTEP* p = EngUndoStepOf(wStep))
                ++p->cBefore;
        }
        (void)cb;
        return true;
    });
    GoTop();
    (void)EngTextMoveForwardLong(LONG(dwHere));
}

// Gives every undo code the index of its step's entry, the entries the numbers 1 .. U + R.
void RenumberSteps()
{
    DOCSTATE& d = g_eng.doc;
    const DWORD dwHere = EngTextCursorOffset();
    WalkText([&](DWORD) {
        BYTE bFlags = 0;
        WORD wStep = 0;
        if (UndoCodeAfter(&bFlags, &wStep)) {
            const WORD i = EngUndoFindLevel(wStep);
            BYTE* p = g_eng.pText->pGapEnd;
            p[2] = BYTE(i);
            p[3] = BYTE(i >> 8);
        }
        return true;
    });
    GoTop();
    (void)EngTextMoveForwardLong(LONG(dwHere));
    for (WORD i = 0; i < d.cUndoSteps; ++i)
        d.aUndoSteps[i].wStep = WORD(i + 1);
    d.iUndoStepLast = 0;
    d.wStepCounter = d.cUndoSteps;
    d.wSerial = DoneCount() != 0 ? d.aUndoSteps[DoneCount() - 1].wStep : 0;
}

// The definition-change code (0x54D4, cb bytes) after the cursor exchanges the first two packets
// it lists; nothing for a code without two ids.
void SwapDefinitionsAfter(DWORD cb)
{
    if (cb <= kVarOffIds + 4 || EngTextEnsure(cb) != 0)
        return;
    const BYTE* q = g_eng.pText->pGapEnd;
    if ((q[kVarOffFlags] & kVarFlagHasIds) == 0 || q[kVarOffIdCount] < 2)
        return;
    const BYTE* pIds = q + kVarOffIds;
    StySwapDefinitionPackets(g_eng.pfx.pArea, WORD(pIds[0] | (pIds[1] << 8)), WORD(pIds[2] | (pIds[3] << 8)));
}

// The writing-tools state codes at the offsets (with their sizes, in text order) are deleted, and
// an examined stretch (a kind 2 and a kind 3 code) is placed where the first of them stood, so
// the tools look at that place again. Answers the change of the text's length.
LONG ReplaceToolsCodes(const std::vector<std::pair<DWORD, DWORD>>& tools)
{
    LONG lShift = 0;
    for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
        GoTop();
        if (EngTextMoveForwardLong(LONG(it->first)) != 0 || CodeSizeAfter() != it->second)
            continue;
        EngDeleteBytes(it->second);
        lShift -= LONG(it->second);
    }
    GoTop();
    const DWORD dwLength = EngTextLength();
    if (EngTextMoveForwardLong(LONG(tools.front().first)) == 0) {
        (void)EngPutCode5FD4(kToolsKindOpen, g_eng.bToolsActive);
        (void)EngTextMoveForward(CodeSizeAfter());
        (void)EngPutCode5FD4(kToolsKindClose, g_eng.bToolsActive);
    }
    return lShift + LONG(EngTextLength()) - LONG(dwLength);
}

// The lead bytes of multi-byte codes (0xD0 and above) among eight text bytes, as bit 7 of each
// of their bytes in the answer (the bytes below 0xD0 are characters and single-byte codes, one
// byte each): a byte's low seven bits reach 0x50 (0xD0 less its top bit) when 0x30 added to them
// sets bit 7, and no byte carries into the next, since 0x7F + 0x30 stays below 0x100.
static_assert(std::endian::native == std::endian::little, "the purge reads text bytes as little-endian words");
std::uint64_t CodeLeadBits(std::uint64_t w)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t low = w & kLow7;
    return ((low + 0x3030303030303030ULL) | low) & w & kHigh;
}

// Where the purge below has to stop and look at the cursor: the offset of the first undo code of
// a step without an entry at or after dwFrom (where a code starts), or of a code whose size
// cannot be read (a damaged one, which the cursor then steps over as it sees it); the text's
// length when there is none. The bytes are read where the text store holds them, through a code
// reader, characters and single-byte codes eight at a time, so the cursor does not move: carrying
// the text store's window through a long document at every dropped step cost as much as the rest
// of the keystroke that dropped it.
DWORD NextStaleUndoCode(DWORD dwFrom)
{
    const DWORD dwLength = EngTextLength();
    if (dwFrom >= dwLength)
        return dwLength;
    CODEREADER r;
    EngReaderClear(&r);
    if (EngReaderOpenText(&r, LONG(dwFrom)) < 0)
        return dwFrom;
    for (;;) {
        const BYTE* p = r.pCur;
        const BYTE* const pEnd = r.pEnd;
        while (p < pEnd) {
            // Eight bytes at a time up to the next lead byte (the text's bytes in memory order
            // are the word's bytes from its lowest on).
            for (std::uint64_t w = 0; pEnd - p >= 8; p += 8) {
                std::memcpy(&w, p, 8);
                if (const std::uint64_t lead = CodeLeadBits(w); lead != 0) {
                    p += std::countr_zero(lead) / 8;
                    break;
                }
            }
            while (p < pEnd && *p < kCodeVarFirst)
                ++p;
            if (p == pEnd)
                break;
            const size_t cbAvail = size_t(pEnd - p);
            if (cbAvail < kEngBracketSize)
                break;
            if (*p == kCodeBracket && p[kEngBracketSize - 1] == kCodeBracket &&
                EngUndoStepOf(WORD(p[2] | (p[3] << 8))) == nullptr)
                return r.dwChunkOffset + DWORD(p - r.pBase);
            const UINT cb = EngRawCodeSize(p, cbAvail);
            if (cb == 0)
                break;
            p += cb;
        }
        const DWORD dwHere = r.dwChunkOffset + DWORD(p - r.pBase);
        if (dwHere >= dwLength)
            return dwLength;
        if (p < pEnd) {
            // A code across the chunk's end (or a damaged one): its head read byte by byte.
            BYTE head[kEngBracketSize] = {};
            r.pCur = const_cast<BYTE*>(p);
            const DWORD cbRest = dwLength - dwHere;
            for (UINT i = 0; i < kEngBracketSize && i < cbRest; ++i)
                head[i] = BYTE(EngReaderPeekByteAt(&r, LONG(i)));
            if (cbRest >= kEngBracketSize && head[0] == kCodeBracket && head[kEngBracketSize - 1] == kCodeBracket &&
                EngUndoStepOf(WORD(head[2] | (head[3] << 8))) == nullptr)
                return dwHere;
            const UINT cb = EngRawCodeSize(head, cbRest);
            if (cb == 0)
                return dwHere;
            if (dwHere + cb >= dwLength)
                return dwLength;
            if (EngReaderReopen(&r, LONG(dwHere + cb)) < 0)
                return dwHere + cb;
            continue;
        }
        if (EngReaderReopen(&r, LONG(dwHere)) < 0)
            return dwHere;
    }
}

// Takes out of the text the undo codes of steps that have no entry, and the hidden text between
// the codes of such a step's hidden bracket (its packets' hidden uses dropped with it); the
// cursor keeps its place among the codes that stay. Answers the bytes taken out.
DWORD PurgeStaleUndoCodes()
{
    if (g_eng.pText == nullptr)
        return 0;
    DWORD dwHere = EngTextCursorOffset();
    DWORD cbTaken = 0;
    std::vector<FMTCUT> cuts;
    for (DWORD dwFrom = 0;;) {
        const DWORD dwAt = NextStaleUndoCode(dwFrom);
        if (dwAt >= EngTextLength())
            break;
        EngTextMoveRawTo(dwAt);
        BYTE bFlags = 0;
        WORD wStep = 0;
        if (!UndoCodeAfter(&bFlags, &wStep) || EngUndoStepOf(wStep) != nullptr) {
            const DWORD cb = CodeSizeAfter();
            if (cb == 0 || EngTextMoveForward(cb) != 0)
                break;
            dwFrom = EngTextCursorOffset();
            continue;
        }
        const DWORD dwStart = EngTextCursorOffset();
        (void)EngTextMoveForward(kEngBracketSize);
        if (bFlags == kEngBrOpen) {
            // A hidden run: everything up to its closing code goes, nested runs of the step too.
            int nDepth = 1;
            while (nDepth > 0) {
                BYTE bInner = 0;
                WORD wInner = 0;
                if (UndoCodeAfter(&bInner, &wInner) && wInner == wStep)
                    nDepth += (bInner & kEngBrCloseBit) == 0 ? 1 : -1;
                else if (BYTE b = *g_eng.pText->pGapEnd; b >= 0xD0 && b <= 0xEF)
                    (void)PfxApplyToCodePackets(kPfxOpDeleteHidden);
                const DWORD cb = CodeSizeAfter();
                if (cb == 0 || EngTextMoveForward(cb) != 0)
                    break;
            }
        }
        const DWORD cb = EngTextCursorOffset() - dwStart;
        (void)EngRemoveBytesBefore(cb);
        cuts.push_back({dwStart, cb});
        cbTaken += cb;
        if (dwHere >= dwStart + cb)
            dwHere -= cb;
        else if (dwHere > dwStart)
            dwHere = dwStart;
        dwFrom = dwStart;
    }
    // The laid-out lines stay as they were; their records follow the text.
    FmtShiftLineStarts(cuts.data(), cuts.size());
    EngTextMoveRawTo(dwHere);
    // The cursor came back by a move that did not run out of text, found nothing or not.
    if (EngTextLength() != 0)
        g_eng.bAtEnd = 0;
    return cbTaken;
}

// Whether nothing but undo brackets stands from offset dwFrom to offset dwTo (dwFrom <= dwTo;
// none when they are one). The cursor moves without formatting and comes back.
bool OnlyBracketsBetween(DWORD dwFrom, DWORD dwTo)
{
    const DWORD dwHere = EngTextCursorOffset();
    GoTop();
    (void)EngTextMoveForwardLong(LONG(dwFrom));
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (EngTextCursorOffset() < dwTo && EngBracketAfter(&bKind, &wSerial))
        if (EngTextMoveForward(kEngBracketSize) != 0)
            break;
    const bool bOnly = EngTextCursorOffset() == dwTo;
    GoTop();
    (void)EngTextMoveForwardLong(LONG(dwHere));
    return bOnly;
}

void MarkReplayed()
{
    DOCSTATE& d = g_eng.doc;
    d.bModified = 1;
    d.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

}  // namespace

WORD EdtUndoDoneCount()
{
    return DoneCount();
}

WORD EdtRedoStepCount()
{
    return g_eng.doc.cRedoSteps;
}

void EdtDropUndoStep(WORD iIndex)
{
    DOCSTATE& d = g_eng.doc;
    if (iIndex < 1 || iIndex > d.cUndoSteps)
        return;
    const bool bRedo = iIndex > DoneCount();
    const bool bHadCodes = d.aUndoSteps[iIndex - 1].cBrackets != 0;
    std::move(d.aUndoSteps + iIndex, d.aUndoSteps + d.cUndoSteps, d.aUndoSteps + iIndex - 1);
    --d.cUndoSteps;
    if (bRedo)
        --d.cRedoSteps;
    d.iUndoStepLast = 0;
    // The dropped step's codes and hidden text can never come back: they leave the text now, so
    // that nothing reads or saves them and no later step can take over their number.
    if (bHadCodes)
        g_edtUndo.fPurgePending = 1;
}

void EdtDropUndoLevel(WORD wSerial)
{
    EdtDropUndoStep(EngUndoFindLevel(wSerial));
}

WORD EdtUndoCommandBegin(WORD wNumber)
{
    const WORD wOuter = g_edtUndo.wRunningCommand;
    if (wOuter == 0 && g_eng.hDocCurrent != nullptr)
        g_eng.fDocChanged = 1;
    g_edtUndo.wRunningCommand = wNumber;
    return wOuter;
}

namespace {

constexpr WORD kUndoKindCharacter = 0x0001;   // the Character command: one typed character

// Whether the insertion point stands beside the closing bracket (kind 3) of step wStep: typing
// leaves it just before that bracket, a move over the typed text just after it.
bool BesideClosingBracket(WORD wStep)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrMarkClose && wSerial == wStep)
        return true;
    return EngBracketBefore(&bKind, &wSerial) && bKind == kEngBrMarkClose && wSerial == wStep;
}

bool TypingContinuesTopStep()
{
    const DOCSTATE& d = g_eng.doc;
    if (g_edtUndo.wRunningCommand != 0 || g_eng.hDocCurrent == nullptr || g_eng.pText == nullptr)
        return false;
    if (g_eng.fDocChanged != 0 || d.cRedoSteps != 0 || d.cUndoSteps == 0)
        return false;
    if (g_edtUndo.wLastCommand != kCmdKeyType && g_edtUndo.wLastCommand != kUndoKindCharacter)
        return false;
    const UNDOSTEP& top = d.aUndoSteps[d.cUndoSteps - 1];
    if (top.wStep != d.wSerial || (top.wKind != kCmdKeyType && top.wKind != kUndoKindCharacter))
        return false;
    return BesideClosingBracket(top.wStep);
}

}  // namespace

WORD EdtUndoTypingBegin(WORD wNumber)
{
    if (!TypingContinuesTopStep())
        return EdtUndoCommandBegin(wNumber);
    g_edtUndo.wRunningCommand = wNumber;
    return 0;
}

void EdtUndoCommandEnd(WORD wOuter)
{
    if (wOuter == 0)
        g_edtUndo.wLastCommand = g_edtUndo.wRunningCommand;
    g_edtUndo.wRunningCommand = wOuter;
    // A step is dropped while an edit opens the next one, in the middle of that edit: its codes
    // are taken out here, once no edit is under way.
    if (wOuter == 0 && g_edtUndo.fPurgePending != 0) {
        g_edtUndo.fPurgePending = 0;
        if (PurgeStaleUndoCodes() != 0)
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
}

CEdtOwnUndoStep::CEdtOwnUndoStep(WORD wNumber)
    : m_wOuter(EdtUndoCommandBegin(wNumber)), m_wGroup(WORD(g_eng.wChangeGroup & kEngChangeGroupOwnBrackets))
{
    g_eng.wChangeGroup |= kEngChangeGroupOwnBrackets;
}

CEdtOwnUndoStep::~CEdtOwnUndoStep()
{
    g_eng.wChangeGroup = WORD((g_eng.wChangeGroup & ~kEngChangeGroupOwnBrackets) | m_wGroup);
    EdtUndoCommandEnd(m_wOuter);
}

void EdtOpenUndoStep()
{
    DOCSTATE& d = g_eng.doc;
    const WORD wLevels = std::clamp<WORD>(g_eng.cUndoLevels, 1, kEdtUndoStepsMax);
    if (d.cRedoSteps == 0 && DoneCount() >= wLevels)
        EdtDropUndoStep(1);
    if (d.wStepCounter > kEdtUndoCounterLimit && g_eng.pText != nullptr)
        RenumberSteps();
    // A new change makes the undone steps unreachable: their codes (the hidden text they had
    // inserted) leave the text at the end of the command.
    if (d.cRedoSteps != 0)
        g_edtUndo.fPurgePending = 1;
    d.cUndoSteps = WORD(d.cUndoSteps - d.cRedoSteps);
    d.cRedoSteps = 0;
    if (d.cUndoSteps >= kEngUndoSteps)
        EdtDropUndoStep(1);
    UNDOSTEP& e = d.aUndoSteps[d.cUndoSteps];
    e = UNDOSTEP{WORD(d.wStepCounter + 1), 0, 0, 0,
                 g_edtUndo.wKindOverride != 0 ? g_edtUndo.wKindOverride : g_edtUndo.wRunningCommand};
    ++d.wStepCounter;
    ++d.cUndoSteps;
    d.wSerial = e.wStep;
    g_edtUndo.wKindOverride = 0;
}

DWORD EdtReplayUndoSteps(WORD iFirst, WORD iLast, BOOL fRedo)
{
    DOCSTATE& d = g_eng.doc;
    if (g_eng.pText == nullptr || iFirst < 1 || iLast > d.cUndoSteps || iFirst > iLast)
        return 0;
    std::vector<WORD> steps;
    for (WORD i = iFirst; i <= iLast; ++i)
        steps.push_back(d.aUndoSteps[i - 1].wStep);
    const auto inRange = [&](WORD w) { return std::find(steps.begin(), steps.end(), w) != steps.end(); };
    // The brackets being toggled, innermost last: their step and whether their text was present.
    struct OPEN {
        WORD wStep;
        bool bWasPresent;
    };
    std::vector<OPEN> open;
    // A pending region of the writing tools is closed first (its pair becomes a stretch to be
    // examined); the state codes the replay meets inside its brackets go (offsets and sizes).
    (void)EngRemoveCode5FD4Pair(1);
    // The formatter must stand at or before the first undo code of the range, over text the
    // replay leaves as it is, so that the lines from there are laid out again: when that code
    // lies before the insertion point, the insertion point goes back to it with formatting.
    // The replay's own walks move without formatting and come back to that place.
    const BYTE hHere = EngMarkSave();
    const FMTMARKHOLD holdHere(hHere);
    const DWORD dwStart = EngTextCursorOffset();
    bool bFound = false;
    WalkText([&](DWORD) {
        BYTE bFlags = 0;
        WORD wStep = 0;
        bFound = UndoCodeAfter(&bFlags, &wStep) && inRange(wStep);
        return !bFound && EngTextCursorOffset() < dwStart;
    });
    const BYTE hFirst = bFound ? EngMarkSave() : kEngMarkNone;
    const FMTMARKHOLD holdFirst(hFirst);
    GoTop();
    (void)EngTextMoveForwardLong(LONG(dwStart));
    if (hFirst != kEngMarkNone)
        EngMarkGoto(hFirst);
    const BYTE hFormatted = hFirst != kEngMarkNone ? hFirst : hHere;
    std::vector<std::pair<DWORD, DWORD>> tools;
    DWORD dwFirst = 0;
    DWORD dwLastEnd = 0;
    DWORD cToggled = 0;
    bool bStayAtCursor = false;
    bool bBoxToggled = false;
    bool bPageToggled = false;
    bool bSettingToggled = false;
    bool bTableToggled = false;
    bool bContentToggled = false;
    bool bObjectToggled = false;   // a table's definition or a floating cell's begin code
    bool bKeepShown = false;       // a code that keeps lines on one page came back
    WalkText([&](DWORD cb) {
        BYTE bFlags = 0;
        WORD wStep = 0;
        if (UndoCodeAfter(&bFlags, &wStep) && inRange(wStep)) {
            g_eng.pText->pGapEnd[1] = BYTE(bFlags ^ kEngBrMarkBit);
            if (cToggled++ == 0)
                dwFirst = EngTextCursorOffset();
            dwLastEnd = EngTextCursorOffset() + cb;
            if ((bFlags & kEngBrCloseBit) == 0) {
                open.push_back({wStep, (bFlags & kEngBrMarkBit) != 0});
            } else {
                const auto it = std::find_if(open.rbegin(), open.rend(), [&](const OPEN& o) { return o.wStep == wStep; });
                if (it != open.rend())
                    open.erase(std::next(it).base());
            }
            return true;
        }
        if (open.empty())
            return true;
        // A code inside a toggled bracket appears or goes.
        bContentToggled = true;
        const BYTE* p = g_eng.pText->pGapEnd;
        const BYTE bLead = p[0];
        const WORD wCode = bLead >= 0xD0 && bLead <= 0xEF && cb > 1 ? EngMakeCodeWord(bLead, p[1]) : bLead;
        const bool bAppears = !open.back().bWasPresent;
        if (bLead >= 0xD0 && bLead <= 0xEF)
            (void)PfxApplyToCodePackets(bAppears ? kPfxOpUnhide : kPfxOpHide);
        // A soft return the formatter wrote while the text was present goes back to the space
        // it stands for as the text goes: kept for undo it would still end a line (a cleared
        // cell, redone, kept its wrapped lines), while a hidden space takes no room. Shown again,
        // the text wraps anew.
        if (!bAppears && bLead == kUndoSoftReturn && cb == 1)
            g_eng.pText->pGapEnd[0] = kCodeSoftSpace;
        EdtRedrawForCode(wCode);
        if (bLead == kUndoGroupBox)
            bBoxToggled = true;
        if (bLead == kUndoGroupPageSettings)
            bPageToggled = true;
        // A style code brings its paragraph's codes (a heading's tab and number) with it: its
        // lines are laid out anew as after a setting, not replayed from their earlier layout.
        // So do a table's definition and column codes: the table's rows are laid out anew; and a
        // cell or row start, whose items (lines, fills, attributes, height) its row takes. So does
        // a page setting that decides how the pages after it are laid out.
        const UINT iBreak = EngBreakIndex(wCode);
        const bool bCellBreak = iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & kUndoBreakCell) != 0;
        if (EngRunsThroughFollowingLines(wCode) || bLead == kUndoGroupStyle ||
            wCode == kUndoCodeWordTableDef || wCode == kUndoCodeWordTableColumn || bCellBreak)
            bSettingToggled = true;
        if (wCode == kUndoCodeWordTableDef || wCode == kUndoCodeWordTableColumn || bCellBreak)
            bTableToggled = true;
        if (wCode == kUndoCodeWordReformatA || wCode == kUndoCodeWordReformatB) {
            d.bFmtFlags |= kEngFmtReformat;
            bObjectToggled = true;
        }
        if (wCode == kUndoCodeWordPageText)
            bStayAtCursor = true;
        if (bAppears && (wCode == kUndoCodeWordKeepLines || wCode == kUndoCodeWordBlockBegin))
            bKeepShown = true;
        // A definition change: its two packets trade places, so the other definition is in force.
        if (wCode == kCodeWordSkip54)
            SwapDefinitionsAfter(cb);
        if (wCode == kWordToolsState)
            tools.emplace_back(EngTextCursorOffset(), cb);
        if (bAppears && bLead == kUndoGroupSgmlTag && cb > kVarOffFlags + 3 && EngTextEnsure(cb) == 0) {
            BYTE* q = g_eng.pText->pGapEnd;
            if (q[1] >= kUndoSgmlTagSubFirst) {
                const UINT off = EngVarDataOffset(q[kVarOffFlags], q[kVarOffFlags] & kVarFlagHasIds ? q[kVarOffIdCount] : 0);
                if (off < cb)
                    q[off] = BYTE((q[off] & 0x07) | 0x01);
            }
        }
        // An attribute code stands marked ignored while it is deleted (the deletion and the
        // formatter mark it): back in the text it switches its attribute again, in every pass
        // (the next layout marks it anew when it is redundant); deleted again by a redo it
        // switches nothing, though no layout has passed it yet.
        if ((bLead == kCodeAttrOn || bLead == kCodeAttrOff) && cb == kUndoAttrCodeSize && EngTextEnsure(cb) == 0) {
            if (bAppears)
                g_eng.pText->pGapEnd[1] &= BYTE(~kUndoAttrIgnored);
            else
                g_eng.pText->pGapEnd[1] |= kUndoAttrIgnored;
        }
        // So a style code, which the formatter passed marked ignored while it stood deleted, and
        // a table's definition, column or column-block end code, which a change had replaced or
        // which stood in a table kept whole. So a page, margin, line or format setting (a font, a
        // size) and a tab or centring code, which the formatter marks ignored inside a run kept
        // for undo: left marked, the lines given back and replayed from their records passed it
        // by, so that the font before it stayed in force after it, and the next layout there
        // deleted a following change to that font as repeating it (a heading's size went).
        const bool bSettingCode = bLead >= kUndoGroupPageSettings && bLead <= kUndoGroupFormat;
        const bool bMarkable = bLead == kUndoGroupStyle || bSettingCode || bLead == kUndoGroupTab ||
                               wCode == kUndoCodeWordTableDef || wCode == kUndoCodeWordTableColumn ||
                               wCode == kUndoCodeWordTableColumnsEnd;
        if (bAppears && bMarkable && cb > kVarOffFlags && EngTextEnsure(cb) == 0)
            g_eng.pText->pGapEnd[kVarOffFlags] &= BYTE(~kVarFlagDisabled);
        return true;
    });
    // Undo of a Backspace with the insertion point where the Backspace left it: the point stays
    // there, after the text given back, as it stood before the Backspace (a list item's number
    // given back stands before it, and what is typed next goes into the item's text).
    if (!fRedo && cToggled != 0 && d.aUndoSteps[iLast - 1].wKind == kUndoKindDeletePrevious
        && OnlyBracketsBetween(std::min(dwStart, dwLastEnd), std::max(dwStart, dwLastEnd)))
        bStayAtCursor = true;
    if (!tools.empty()) {
        const LONG lShift = ReplaceToolsCodes(tools);
        const DWORD dwAt = tools.front().first;
        const auto shifted = [&](DWORD dw) { return dw > dwAt ? DWORD(LONG(dw) + lShift) : dw; };
        dwLastEnd = shifted(dwLastEnd);
    }
    // Back where the formatter stands, the text is dirty from there; the cursor then goes to
    // where the replay leaves it, and the formatter lays out the lines from the dirty start.
    GoTop();
    (void)EngTextMoveForwardLong(LONG(fRedo ? dwLastEnd : dwFirst));
    const BYTE hEnd = cToggled != 0 && !bStayAtCursor ? EngMarkSave() : kEngMarkNone;
    const FMTMARKHOLD holdEnd(hEnd);
    EngMarkSeek(hFormatted);
    if (cToggled != 0)
        (void)EngMarkDirtyHere();
    // The formatter came back raw, holding the extents of the line as it stood before the replay
    // (the walk back to its start keeps them): outside a table (whose lines take their measures
    // from their cells' records) they are measured anew from the line's start, so that a larger
    // size taken back takes its height with it (kept, the line stayed as tall as that size).
    if (cToggled != 0 && !bTableToggled && !TblInTable()) {
        (void)EngBackToLineStart();
        EngLineStartReset();
    }
    // A margin or a line or paragraph setting that came back or went changes every line after
    // it, to the next code of its word and past: their ends are decided anew, not replayed. The
    // layout starts again a line earlier: the line the formatter stands in took its start from
    // its record, which holds where the setting at its start had put it.
    if (bSettingToggled) {
        (void)EdtLineStepBack();
        FmtForgetLaidOutLinesFromHere();
    } else if (bKeepShown) {
        // A conditional end of page or a protected block's begin that came back acts only where
        // its line is laid out: replayed from the records of its absence, it would leave its
        // lines across the page's end. Gone again, it needs nothing here: its line end takes the
        // page end back where the lines fit (FmtPullBackAtPageStart).
        FmtForgetLaidOutLinesFromHere();
    }
    if (cToggled == 0 || bStayAtCursor) {
        EngMarkGoto(hHere);
    } else if (fRedo) {
        EngMarkGoto(hEnd);
    } else {
        EngMarkGoto(hEnd);
        BYTE bFlags = 0;
        WORD wStep = 0;
        while (UndoCodeAfter(&bFlags, &wStep)) {
            // Hidden text is no place for the insertion point: what is typed there next would
            // be hidden with it, and taken out with the undone step's codes once a new change
            // drops the redo list. A run the undo hid is passed whole.
            if (bFlags == kEngBrOpen ? !PassHiddenRun(wStep) : FmtCodeAdvance() == 0)
                break;
        }
    }
    // The lines after the cursor are laid out now, so that the screen shows them in the
    // setting's effect at once (the display lays out only to the cursor's line).
    if (bSettingToggled)
        EngRelayFollowingLines();
    // Those lines end at the cell's end in a table: a definition or column code that came back
    // or went gives every row of its table new cell edges, and a cell or row start its row's
    // lines, fills and height (a line is shared with the neighbouring cell), so the table is laid
    // out anew to its end (and the text it moves after it), as the table commands lay it out,
    // and the whole window is drawn. The page view's update lays out only lines it draws, and showed the first
    // row alone. So does text that came back or went in a cell (a cleared cell's text given back):
    // the cell gains or loses lines, and the lines after it, replayed from their records, kept
    // its row at its old height and the rows below where they stood.
    if ((bTableToggled || bContentToggled) && TblInTable()) {
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        // An insertion point left in the table's head (the column codes came back or went
        // there) stands in no cell, where the table commands find none: it goes into the first.
        if (TblCurrentColumn() == kTblNoCell)
            (void)TblGotoCell(0, 0);
    }
    RecountBefore();
    if (cToggled != 0)
        MarkReplayed();
    // A box code that appeared or went changes its page's boxes, which are placed when the
    // formatter passes the page: the text is formatted on, so that the page shows the box where
    // the replay left it (and not a box whose code is hidden now).
    // So does a page setting (centring, widows, the notes' page rules): it is in force from its
    // page's top, and the settings the insertion point reads are those the formatter carries to it.
    if (bBoxToggled || bPageToggled)
        (void)EngFormatToPage(kUndoFormatToTextEnd);
    // A table or floating cell that came back or went has its key index entries brought into
    // step: one hidden now loses its cells' records, one shown again has them made from its codes.
    if (bObjectToggled)
        TblRekeyDocument(d.bDocNumber);
    return cToggled;
}

void EdtDropEmptyUndoPair()
{
    BYTE bOpen = 0;
    BYTE bClose = 0;
    WORD wBefore = 0;
    WORD wAfter = 0;
    if (!EngBracketBefore(&bOpen, &wBefore) || !EngBracketAfter(&bClose, &wAfter) || wBefore != wAfter)
        return;
    if (!((bOpen == kEngBrOpen && bClose == kEngBrClose) || (bOpen == kEngBrMarkOpen && bClose == kEngBrMarkClose)))
        return;
    EngDeleteBytes(kEngBracketSize);
    (void)EngRemoveBytesBefore(kEngBracketSize);
    if (UNDOSTEP* p = EngUndoStepOf(wBefore); p != nullptr && p->cBefore != 0)
        --p->cBefore;   // the opening code stood before the cursor
    EngUndoStepLowerCount(wBefore);
}

void EdtUndoTopStep()
{
    const WORD u = DoneCount();
    if (u == 0)
        return;
    (void)EdtReplayUndoSteps(u, u, FALSE);
    ++g_eng.doc.cRedoSteps;
    g_eng.doc.wSerial = u > 1 ? g_eng.doc.aUndoSteps[u - 2].wStep : 0;
}

LONG EdtUndoTopStepNumber()
{
    const WORD u = DoneCount();
    return u == 0 ? 0 : g_eng.doc.aUndoSteps[u - 1].wStep;
}

void EdtSetCommandMark(WORD wCommand)
{
    g_edtUndo.wKindOverride = wCommand;
}

void EdtClearUndoSteps()
{
    DOCSTATE& d = g_eng.doc;
    d.cUndoSteps = 0;
    d.cRedoSteps = 0;
    d.iUndoStepLast = 0;
    d.wSerial = 0;
    d.wStepCounter = 0;
    // Every undo code and every hidden run goes, and the text is formatted again from the top.
    (void)PurgeStaleUndoCodes();
    d.dwDirtyStart = EngTextCursorDistance() + EngTextCursorOffset();
    d.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

int EdtSaveUndoTable()
{
    DOCSTATE& d = g_eng.doc;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 1;
    if ((g_eng.bUndoOptions & kEngUndoNotInDocument) != 0 || (d.bDocFlags & kEngDocFlagCreated) == 0)
        EdtClearUndoSteps();
    std::vector<BYTE> data;
    const auto put = [&](WORD w) {
        data.push_back(BYTE(w));
        data.push_back(BYTE(w >> 8));
    };
    put(DoneCount());
    put(d.cRedoSteps);
    for (WORD i = 0; i < d.cUndoSteps; ++i) {
        put(d.aUndoSteps[i].wStep);
        put(d.aUndoSteps[i].cBrackets);
        put(d.aUndoSteps[i].wKind);
    }
    DWORD dwId = 0;
    const LONG lBound = getPrefixCount(pArea, 0);
    for (LONG id = 1; id < lBound && dwId == 0; ++id) {
        if (getPrefixType(pArea, DWORD(id)) == kPfxTypeStepTable)
            dwId = DWORD(id);
    }
    if (dwId == 0)
        dwId = newPrefix(pArea, kPfxTypeStepTable, 0, 0);
    if (dwId == 0 || setPrefixSize(pArea, dwId, LONG(data.size())) != 0 ||
        writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) != LONG(data.size()))
        return 1;
    return 0;
}

WORD EdtUndoKindName(WORD wKind)
{
    static const struct {
        WORD wKind;
        const char* pszName;
    } kNames[] = {
        {0x0001, "KeyType"}, {0x0019, "ConvertCaseUppercase"}, {0x001A, "ConvertCaseLowercase"},
        {0x0044, "DeleteCharNext"}, {0x0045, "DeleteCharPrevious"}, {0x0046, "DeleteToEndOfWord"},
        {0x0047, "DeleteToBeginningOfWord"}, {0x0056, "HardPageBreak"}, {0x0098, "DelayCodes"},
        {0x00A6, "BackTab"}, {0x00AE, "ThousandsSeparator"}, {0x00CF, "HeaderA"}, {0x00D0, "HeaderB"},
        {0x00D1, "FooterA"}, {0x00D2, "FooterB"}, {0x00D3, "WatermarkA"}, {0x00D4, "WatermarkB"},
        {0x00D5, "FootnoteCreate"}, {0x00D6, "EndnoteCreate"}, {0x00EE, "FileInsert"},
        {0x0104, "FootnoteEdit"}, {0x0105, "EndnoteEdit"}, {0x0119, "BoxCreate"}, {0x011B, "BoxEdit"},
        {0x011C, "BoxEditNext"}, {0x0121, "BoxEnd"}, {0x0161, "GraphicsLineCreate"},
        {0x0167, "GraphicsLineEnd"}, {0x017E, "HypertextEdit"}, {0x01E9, "ConvertCaseInitialCaps"},
        {0x01EA, "CommentCreate"}, {0x01EB, "CommentCreate"}, {0x01EC, "CommentEdit"},
        {0x022B, "SearchNext"}, {0x022C, "SearchPrevious"}, {0x0271, "SwitchDoc"},
        {0x0272, "FootnoteNewNumber"}, {0x0273, "EndnoteNewNumber"}, {0x029E, "TableJoin"},
        {0x029F, "TableSplit"}, {0x02A3, "TableDeleteRow"}, {0x02A6, "TableQuickSum"},
        {0x02F4, "TableCalculate"}, {0x02F5, "TableCalculateAll"}, {0x0335, "InsertFilename"},
        {0x0336, "InsertFilenameWithPath"}, {0x03BF, "FancyPageBorder"}, {0x858C, "Omniguide"},
    };
    if (wKind == kUndoKindNameMap)
        return kUndoKindNameMapped;
    for (const auto& n : kNames) {
        WORD w = 0;
        if (n.wKind == wKind && TokNameToNumber(n.pszName, &w))
            return w;
    }
    return wKind;
}

// ---- Commands ----------------------------------------------------------------------------------

namespace {

// The step count a command asks for: its first parameter, 1 without one, 0 counted as 1.
WORD AskedSteps(const CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->Param(0).IsSet())
        return 1;
    const LONG l = pToken->ParamValue(0);
    return l <= 0 ? 1 : WORD(std::min<LONG>(l, kEngUndoSteps));
}

void EndSelectionIfOn()
{
    if (g_eng.doc.wSelection != 0)
        CmdEndCommand(nullptr);
}

// A box of this document still taken up for editing (a paste and the Insert menu leave the box
// they made taken up) is put down before the replay, as a click beside it puts it down: the
// steps then hold the whole edit, and no box stays current whose code the replay takes out. A
// new or pasted box's end joins the step that made it (the box engine sees to that), so one Undo
// takes it back whole; a box taken up under an earlier step ends in a step of its own, the
// change made while it was taken up, which the replay then takes back.
void EndBoxEditBeforeReplay()
{
    if (BoxCurrent() == nullptr)
        return;
    (void)GfxEndBoxEditing();
}

}  // namespace

int Undo(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    EndBoxEditBeforeReplay();
    const WORD u = DoneCount();
    if (u == 0)
        return 0;
    const WORD n = std::min(AskedSteps(pToken), u);
    // The replay is no new change: nothing it does may open a step (which would drop the redo
    // list it is making).
    g_eng.fDocChanged = 0;
    PrfInvalidateProofing();
    EndSelectionIfOn();
    for (WORD k = 0; k < n; ++k)
        (void)EdtReplayUndoSteps(WORD(u - k), WORD(u - k), FALSE);
    d.cRedoSteps = WORD(d.cRedoSteps + n);
    const WORD uNow = DoneCount();
    d.wSerial = uNow != 0 ? d.aUndoSteps[uNow - 1].wStep : 0;
    MarkReplayed();
    return 0;
}

int Redo(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    EndBoxEditBeforeReplay();
    if (d.cRedoSteps == 0)
        return 0;
    const WORD u = DoneCount();
    const WORD n = std::min(AskedSteps(pToken), d.cRedoSteps);
    g_eng.fDocChanged = 0;
    EndSelectionIfOn();
    for (WORD k = 1; k <= n; ++k)
        (void)EdtReplayUndoSteps(WORD(u + k), WORD(u + k), TRUE);
    d.cRedoSteps = WORD(d.cRedoSteps - n);
    d.wSerial = d.aUndoSteps[DoneCount() - 1].wStep;
    MarkReplayed();
    return 0;
}

int ClearUndoLevels(CQMToken* /*pToken*/)
{
    EdtClearUndoSteps();
    return 0;
}

int EdtSetUndoLevelsCommand(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const LONG l = pToken->ParamValue(0);
    if (l > LONG(kEdtUndoStepsMax) || l < 0)
        return 0;
    g_eng.cUndoLevels = l == 0 ? 1 : WORD(l);
    if (g_eng.pText == nullptr)
        return 0;
    DOCSTATE& d = g_eng.doc;
    bool bDropped = false;
    while (d.cUndoSteps > g_eng.cUndoLevels) {
        EdtDropUndoStep(1);
        bDropped = true;
    }
    if (bDropped) {
        d.dwDirtyStart = EngTextCursorDistance() + EngTextCursorOffset();
        d.bFmtFlags |= kEngFmtReformat;
    }
    return 0;
}

int EdtSetUndoSavingCommand(CQMToken* pToken)
{
    const bool bSave = pToken != nullptr && pToken->HasParam(0) && pToken->ParamValue(0) == 1;
    if (bSave)
        g_eng.bUndoOptions &= BYTE(~kEngUndoNotInDocument);
    else
        g_eng.bUndoOptions |= kEngUndoNotInDocument;
    return 0;
}

namespace {

constexpr char kUndoKey[] = "Undo/Redo";

int SendWithValue(WORD wNumber, LONG lValue)
{
    CQMToken tok(wNumber);
    if (!tok.SetParamCount(1) || !tok.SetParamInteger(0, lValue))
        return -96;
    (void)tok.Send();
    return 0;
}

}  // namespace

int SetUndoLevels(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->IsParamIntType(0))
        return -95;
    const LONG l = std::clamp<LONG>(pToken->ParamValue(0), 1, kEdtUndoStepsMax);
    if (SendWithValue(kCmdUndoLevels, l) != 0)
        return -96;
    CSysRegKey key(CmdSettingsKeyPath(kUndoKey).c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen() || !CmdWriteSettingNumber(key, "Number of Undo/Redo Levels", kSysRegTypeShort, DWORD(l), 2))
        return -96;
    return 0;
}

int SaveUndoInformation(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->IsParamIntType(0))
        return -95;
    const LONG l = pToken->ParamValue(0);
    if (SendWithValue(kCmdUndoSaving, l) != 0)
        return -96;
    CSysRegKey key(CmdSettingsKeyPath(kUndoKey).c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen() ||
        !CmdWriteSettingNumber(key, "Save Undo/Redo Levels to Document", kSysRegTypeFlag, l == 1 ? 1 : 0, 4))
        return -96;
    return 0;
}

TOKENPARAM* EdtUndoKindsQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const DOCSTATE& d = g_eng.doc;
    const bool bUndo = wNumber == 0x41CC;
    const WORD iFirst = bUndo ? 0 : DoneCount();
    const WORD n = bUndo ? DoneCount() : d.cRedoSteps;
    if (n == 0)
        return nullptr;
    TOKENPARAM* p = EngParamCells(size_t(n) + 1, pnCount);
    if (p == nullptr)
        return nullptr;
    (void)p[0].SetInteger(n, 0);
    for (WORD i = 0; i < n; ++i)
        (void)p[i + 1].SetInteger(d.aUndoSteps[iFirst + i].wKind, 0);
    return p;
}

int EdtUndoRedoDlg(CQMToken* /*pToken*/)
{
    (void)CmdAppUndoHistoryDialog();
    return 1;
}

int EdtListVariablesDlg(CQMToken* /*pToken*/)
{
    (void)CmdAppListVariablesDialog();
    return 0;
}
