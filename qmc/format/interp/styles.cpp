// styles.cpp: the style codes that open a style.
#include "format/interp/styles.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "codes/stylerecord.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/namedpackets.h"
#include "engine/reformat.h"
#include "engine/pfxcache.h"
#include "engine/stylecodes.h"
#include "engine/stylecodeseams.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/syncrun.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr UINT kStyLevelByte = 2;
constexpr int kStyCheckEnds = 2;
constexpr BYTE kStyProtectRepair = 0x20;
constexpr BYTE kStyProtectFailed = 0x40;
constexpr BYTE kStyListLevelFirst = 0x21;
constexpr BYTE kStyListLevelLast = 0x2C;
constexpr BYTE kStyLineFlagsCleared = 0x80;
constexpr BYTE kStyMarkerFlag40 = 0x20;
constexpr BYTE kStySgmlOpen = 0x02;
constexpr BYTE kStyHardReturn = 0xCC;
constexpr BYTE kStyFinishAll = 0x00;     // 0xDD/0x00: the packet is taken in use

enum class STYSTEP { Go, Stop };

// Steps 1 to 4 of a style that opens: the check, the saved area and outline level, the packet.
// *piAction holds the action when the step says Stop.
STYSTEP StyOpen(int replay, BYTE bSub, BYTE bLineBits, int* piAction)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c)) {
        *piAction = ActMove;
        return STYSTEP::Stop;
    }
    if (replay == 0) {
        const int iCheck = EngStyleCodeCheck();
        if (iCheck == kStyCheckEnds) {
            *piAction = iCheck;
            return STYSTEP::Stop;
        }
        if (iCheck != 0 && EngStyleCodeRepair() != 0) {
            BYTE& bMode = g_eng.doc.bProtectMode;
            if ((bMode & kStyProtectRepair) != 0)
                bMode |= kStyProtectFailed;
            *piAction = ActInterpretNext;
            return STYSTEP::Stop;
        }
        if (!FmtHandlerCode(&c)) {
            *piAction = ActMove;
            return STYSTEP::Stop;
        }
    }
    const BYTE bLevel = c.cbData > kStyLevelByte ? c.pData[kStyLevelByte] : kFmtNoOutlineLevel;
    const bool bOutline = bLevel < kFmtNoOutlineLevel;
    if (replay == 0 && !FmtHandlerSizeSaved(&c, bOutline ? kFmtOutlineSavedBytes : 0) && bOutline) {
        *piAction = ActMove;
        return STYSTEP::Stop;
    }
    s.bStyleLine |= bLineBits;
    if (bOutline) {
        s.fOutlineLevel = 1;
        s.bStyleLine |= kFmtStyleLineOutline;
        FmtAdvanceOutlineLevel(c.cbSaved >= kFmtOutlineSavedBytes ? c.pSaved : nullptr, bLevel);
    }
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (bSub == kStyFinishAll) {
        EngStylePacketUse(wPacket);
        s.bStyleLine |= kFmtStyleLinePacket;
    }
    if (bLevel >= kStyListLevelFirst && bLevel <= kStyListLevelLast) {
        s.bStyleLine |= kFmtStyleLineListLevel;
        g_fmt.bLineFlags &= BYTE(~kStyLineFlagsCleared);
    } else {
        const BYTE bKind = FmtStylePacketKind(wPacket);
        if (bKind == 'L')
            s.bStyleKind |= 0x01;
        else if (bKind == 'M')
            s.bStyleKind |= 0x02;
    }
    return STYSTEP::Go;
}

int StyOn(int replay, BYTE bSub)
{
    int iAction = ActMove;
    if (StyOpen(replay, bSub, 0, &iAction) == STYSTEP::Stop)
        return iAction;
    return EngStyleCodeFinish();
}

// The code before the cursor is a hard return, looked for behind the marks of the present
// text's undo steps (kinds 2 and 3): a style code written at the cursor stands inside such marks.
// A closing bracket of a kept run ends the look: what stands behind it is deleted text.
bool HardReturnBefore()
{
    const DWORD dwHere = EngTextCursorOffset();
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (EngTextCursorOffset() >= kEngBracketSize && EngBracketBefore(&bKind, &wSerial) &&
           (bKind & kEngBrMarkBit) != 0 && bKind != kEngBrDead)
        EngTextMoveRawTo(EngTextCursorOffset() - kEngBracketSize);
    const bool bReturn = BYTE(EngCodePeekBack()) == kStyHardReturn;
    EngTextMoveRawTo(dwHere);
    return bReturn;
}

bool StyParagraphStyleOpenHere();

} // namespace

BYTE FmtStylePacketKind(WORD wPacket)
{
    const PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr;
    if (pEntry == nullptr)
        return 0xFF;
    const BYTE b = pEntry->bKind;
    return (b >= 16 && b <= 126) || b == 236 || b == 237 ? b : BYTE(0xFF);
}

int FmtApplyStyleOn(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return StyOn(replay, 0x00);
}

int FmtApplyStyleOnA(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return StyOn(replay, 0x0A);
}

int FmtApplyStyleBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    // A paragraph style ends its paragraph before another begins (unless that return was put in
    // front of this code over and over: a loop of the layout, reported by the guard).
    // Once the return stands in front, the open style's paragraph has ended there and the new
    // style opens after it: a return put in again would end an empty paragraph each time.
    if (replay == 0 && f.wOpenStyle != 0 && (f.bSgmlState & kStySgmlOpen) == 0 &&
        !HardReturnBefore() && FmtBreakInFrontAllowed() && StyParagraphStyleOpenHere()) {
        EngInsertByte(kStyHardReturn);
        return ActInterpretNext;
    }
    int iAction = ActMove;
    if (StyOpen(replay, kStyFinishAll, kFmtStyleLineBegin | kFmtStyleLinePacket, &iAction) == STYSTEP::Stop)
        return iAction;
    FMTHCODE c{};
    if (FmtHandlerCode(&c) && c.nIds != 0) {
        f.wOpenStyle = FmtGetWord(c.pIds);
        if (PfxPacketHasFlag40(f.wOpenStyle) != 0)
            f.bMarkerByte |= kStyMarkerFlag40;
    }
    return EngStyleCodeFinish();
}

namespace {

constexpr BYTE kStyKindRefusable = 5;
constexpr BYTE kStyKindWithBegin = 2;
constexpr UINT kStyEndSaved = 8;           // the cached position, then the companion word
constexpr UINT kStyEndOpenAt = 8;          // then the open-style word the end closed
constexpr UINT kStyEndSavedOpen = 10;

// The two codes a style end of kind 2 writes in front of itself: a style-on code 0xDD/0x02
// naming the style, then a style-off code 0xDD/0x03. Both through the code writer, so that
// both size words of each hold its size.
std::vector<BYTE> StyBeginCodes(WORD wPacket)
{
    const BYTE onData[] = {0x00, 0x00, 0xFF};
    VARCODEDEF on{0xDD, 0x02, BYTE(kVarFlagHasIds | 0x03)};
    on.pIds = &wPacket;
    on.nIds = 1;
    on.pData = onData;
    on.cbData = sizeof onData;
    const BYTE offData[] = {0x00};
    VARCODEDEF off{0xDD, 0x03, 0x03};
    off.pData = offData;
    off.cbData = sizeof offData;
    std::vector<BYTE> codes = EngVarCodeMake(on);
    const std::vector<BYTE> second = EngVarCodeMake(off);
    codes.insert(codes.end(), second.begin(), second.end());
    return codes;
}

// Inside the reformat range: ActMove to go on to the common steps, else the action.
int StyEndChecks(FMTHCODE* pCode)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE& c = *pCode;
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    BYTE bKind = 0;
    if (f.wOpenStyle != 0) {
        if (wPacket != f.wOpenStyle && c.nIds != 0) {
            FmtReplaceCodePacket(f.wOpenStyle);
            if (!FmtHandlerCode(&c))
                return ActMove;
        }
        const int iCheck = EngCallHook(g_engHooks.pfnStylePacketCheck, 0, f.wOpenStyle, &bKind);
        if (iCheck == 0)
            return ActMove;
        if (iCheck == 1) {
            (void)EngStyleCodeUpdate();
            return FmtHandlerCode(&c) ? ActMove : ActDropped;
        }
        if (bKind == kStyKindRefusable)
            return ActDelete;
        (void)FmtFixCodeSizeWords();
        return ActDropped;
    }
    const int iCheck = EngCallHook(g_engHooks.pfnStylePacketCheck, 0, wPacket, &bKind);
    if (iCheck != 0 && iCheck != 1 && bKind == kStyKindRefusable)
        return ActDelete;
    (void)FmtFixCodeSizeWords();
    if (bKind == kStyKindWithBegin && wPacket != 0) {
        const std::vector<BYTE> codes = StyBeginCodes(wPacket);
        EngInsertBytes(codes.data(), DWORD(codes.size()), 0);
        (void)incrementPrefixCount(g_eng.pfx.pArea, wPacket);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    return ActDropped;
}

} // namespace

int PfxCacheTakeEntry(WORD wPacket, LONG* plValue, BYTE* pbFlags)
{
    *plValue = -1;
    *pbFlags = 0;
    PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr;
    if (pEntry == nullptr)
        return 1;
    *plValue = pEntry->lPosition;
    *pbFlags = pEntry->bFlags;
    pEntry->lPosition = -1;
    return *plValue != -1 ? 0 : 1;
}

bool FmtFixCodeSizeWords()
{
    if (EngTextEnsure(4) != 0)
        return false;
    const BYTE* p = EngCurText().pGapEnd;
    const UINT cb = UINT(p[2] | (p[3] << 8));
    if (p[0] < kCodeVarFirst || p[0] > kCodeVarLast || cb < kVarCodeMinSize || EngTextEnsure(cb) != 0)
        return false;
    BYTE* q = EngCurText().pGapEnd;
    q[cb - 3] = BYTE(cb);
    q[cb - 2] = BYTE(cb >> 8);
    q[cb - 1] = q[0];
    return true;
}

void FmtReplaceCodePacket(WORD wNew)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.nIds == 0)
        return;
    const WORD wOld = FmtGetWord(c.pIds);
    if (wOld == wNew)
        return;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea != nullptr) {
        (void)incrementPrefixCount(pArea, wNew);
        if (wOld != 0)
            (void)deletePrefix(pArea, wOld);
    }
    FmtPutWord(c.pIds, wNew);
    if (c.cbData >= 2)
        FmtPutWord(c.pData, 0);
}

namespace {
constexpr BYTE kStyCacheNoSync = 0x10;   // the cache entry asks for no sync of the closing copies
} // namespace

int FmtApplyStyleEnd(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if (replay == 0) {
        const int iAction = StyEndChecks(&c);
        if (iAction != ActMove)
            return iAction;
        if (!FmtHandlerSizeSaved(&c, kStyEndSavedOpen))
            return ActMove;
    }
    LONG lValue = -1;
    BYTE bCacheFlags = 0;
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (PfxCacheTakeEntry(wPacket, &lValue, &bCacheFlags) == 0) {
        // Within the range (or a forced full reformat) the closing copies after the end follow
        // the codes recorded after the style's opening code, unless the entry says they need not.
        if ((bCacheFlags & kStyCacheNoSync) == 0 && FmtReplayNow() == 0 && lValue >= 0) {
            const DWORD dwSecond = s.dwStyleRunStart != 0 ? s.dwStyleRunStart : kFmtSyncNoPlace;
            // Growing the copies after the code moves it in the buffer: read it again.
            if (FmtSyncRunFromRecord(DWORD(lValue), dwSecond, 0) != 0 && !FmtHandlerCode(&c))
                return ActMove;
        }
    }
    // The position taken, -1 when the entry kept none: the step back gives it back as it was.
    if (c.cbSaved >= 4)
        WdsPutU32(c.pSaved, DWORD(lValue));
    if (c.cbSaved >= kStyEndSaved)
        WdsPutU32(c.pSaved + 4, s.dwStyleCompanion);
    if (c.cbSaved >= kStyEndSavedOpen)
        FmtPutWord(c.pSaved + kStyEndOpenAt, f.wOpenStyle);
    f.wOpenStyle = 0;
    s.dwStyleCompanion = 0;
    s.dwStyleRunStart = 0;
    // The paragraph the style opened has ended: its line bits go with it.
    s.bStyleLine = 0;
    return EngStyleCodeFinish();
}

namespace {

constexpr BYTE kStyStateRunBack = 0x04;
constexpr BYTE kStyStateClearWord = 0x20;
constexpr BYTE kStyStateKept = 0x04 | 0x20 | 0x40;
constexpr BYTE kStyStateReopened = 0x80;

// The style state as a step back over the open style run leaves it.
void StyStateBack(FMTHCODE* pCode)
{
    BYTE& b = g_fmt.bStyleState;
    b |= kStyStateRunBack;
    g_fmtStruct.dwStyleRunStart = 0;
    if ((b & kStyStateClearWord) != 0 && pCode != nullptr && pCode->cbData >= 2)
        FmtPutWord(pCode->pData, 0);
    b &= kStyStateKept;
}

} // namespace

void FmtStyleBack()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return;
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    const BYTE bKind = FmtStylePacketKind(wPacket);
    if (bKind == 'L')
        g_fmtStruct.bStyleKind |= 0x01;
    else if (bKind == 'M')
        g_fmtStruct.bStyleKind |= 0x02;
    (void)EngCallHook(g_engHooks.pfnStyleTreeStepBack, WORD(0), wPacket);
    StyStateBack(nullptr);
}

namespace {
// A style code that advanced an outline level gives the numbers it saved back.
void StyOutlineBack()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData <= kStyLevelByte || c.pData[kStyLevelByte] >= kFmtNoOutlineLevel)
        return;
    if (c.cbSaved >= kFmtOutlineSavedBytes)
        FmtRetreatOutlineLevel(c.pSaved);
}
}  // namespace

void FmtRestoreMarkerDef()
{
    StyOutlineBack();
}

void FmtRestoreMarkerDefReset()
{
    StyOutlineBack();
    // The paragraph style the begin opened closes again; the packet's flag-0x40 mark and the
    // paragraph's line bits go with it (left set, they would tell the outline commands that a
    // paragraph whose style was taken out, by a step back or an Undo, still belongs to a list).
    g_fmt.wOpenStyle = 0;
    g_fmt.bMarkerByte &= BYTE(~kStyMarkerFlag40);
    g_fmtStruct.bStyleLine = 0;
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
}

void FmtRestoreMarkerValue()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return;
    // The open-style word the end closed (0 when it closed none); an end saved before that word
    // was kept leaves the word as it is.
    if (c.cbSaved >= kStyEndSavedOpen) {
        g_fmt.wOpenStyle = FmtGetWord(c.pSaved + kStyEndOpenAt);
        // Back inside the paragraph the style opened: its begin's line bits hold again.
        if (g_fmt.wOpenStyle != 0)
            g_fmtStruct.bStyleLine |= kFmtStyleLineBegin | kFmtStyleLinePacket;
    }
    const WORD wPacket = c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0);
    if (c.cbSaved >= 4) {
        if (PFXCACHEENTRY* pEntry = wPacket != 0 ? PfxCacheGet(wPacket) : nullptr; pEntry != nullptr)
            pEntry->lPosition = LONG(WdsGetU32(c.pSaved));
    }
    if (c.cbSaved >= kStyEndSaved)
        g_fmtStruct.dwStyleCompanion = WdsGetU32(c.pSaved + 4);
}

void FmtStyleEndBack()
{
    FMTHCODE c{};
    StyStateBack(FmtHandlerCode(&c) ? &c : nullptr);
}

void FmtStyleOffBack()
{
    FMTHCODE c{};
    g_fmt.bStyleState |= kStyStateReopened;
    // Back inside the style a style's off code ended: its attributes are on again.
    if (EngCodePeek() == kEngStyleOffCode)
        FmtStyleOffAttrsEnd(false);
    if (FmtHandlerCode(&c) && c.nIds != 0)
        EngCallHook(g_engHooks.pfnReopenStyle, FmtGetWord(c.pIds));
}

namespace {

constexpr BYTE kStyAttrNumber = 0x3F;   // an attribute code's attribute number
constexpr BYTE kStyAttrCount = 64;

using STYOPENCODE = FMTSTYLEOPEN;

// The count of a walk back over the cursor's paragraph, fed one code at a time, the nearest
// first. An opening bracket of a kept run that no closing one after it matches ends the walk
// when bStopInsideKept (the cursor stands in the run, and no style counts as open), else it
// counts for nothing; the codes of runs kept for undo count for nothing; a hard break ends the
// walk. A style's on code counts as
// open unless its off code stands between it and the cursor; each style once, the nearest.
class StyBehindWalk {
public:
    explicit StyBehindWalk(bool bStopInsideKept) : m_bStopInsideKept(bStopInsideKept) {}
    // A bracket of kind bKind; false when the walk ends at it.
    bool Bracket(BYTE bKind)
    {
        if (bKind == kEngBrClose) {
            ++m_nKept;
        } else if (bKind == kEngBrOpen) {
            if (m_nKept > 0) {
                --m_nKept;
            } else if (m_bStopInsideKept) {
                m_found.bInsideKept = true;
                m_found.open.clear();
                return false;
            }
        }
        return true;
    }
    // Whether the next code counts: false inside a run kept for undo.
    [[nodiscard]] bool Counts() const { return m_nKept == 0; }
    // Any other code that counts, of code word w at dwAt; readId gives the id it lists (read only
    // for a style's on or off code). false when the walk ends at it.
    template <class ReadId>
    bool Code(DWORD dwAt, WORD w, ReadId readId)
    {
        if (EngIsNotHardBreak(w) == 0)
            return false;
        if (w != kEngStyleOnCode && w != kEngStyleOffCode)
            return true;
        const WORD wId = readId();
        if (wId == 0)
            return true;
        if (w == kEngStyleOffCode) {
            m_closed.push_back(wId);
        } else if (const auto it = std::find(m_closed.begin(), m_closed.end(), wId); it != m_closed.end()) {
            m_closed.erase(it);
        } else if (std::none_of(m_found.open.begin(), m_found.open.end(),
                                [wId](const STYOPENCODE& o) { return o.wStyle == wId; })) {
            m_found.open.push_back({dwAt, wId});
        }
        return true;
    }
    [[nodiscard]] const FMTSTYLESBEHIND& Found() const { return m_found; }

private:
    bool m_bStopInsideKept;
    int m_nKept = 0;
    std::vector<WORD> m_closed;
    FMTSTYLESBEHIND m_found;
};

// The walk from the cursor stepping it back over each code; the cursor stays where the walk ends.
void StyWalkBackStepping(StyBehindWalk& walk)
{
    while (EngTextStepBackRaw() != 0) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial)) {
            if (!walk.Bracket(bKind))
                return;
            continue;
        }
        if (walk.Counts() && !walk.Code(EngTextCursorOffset(), EngCodePeek(), [] { return EngListedIdAfterCursor(); }))
            return;
    }
}

// Whether each of the eight bytes of w is a character 0x01 to 0x7F: no byte has bit 7 set, and
// none is 0 (a byte of 0 is the only one that borrows from bit 7 when 1 is taken from it).
bool StyAllCharacters(std::uint64_t w)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    return (w & kHigh) == 0 && ((w - kOnes) & ~w & kHigh) == 0;
}

// The walk over the text the text store holds before the cursor, read where it lies (no gap is
// moved, no code copied); true when it ended there. Each code is sized from its end as a step
// back sizes it and read as the code after a cursor before it is read (the bytes after it cross
// the gap). It stops, false, with *pdwAt at the code it could not read: where the held text
// before the cursor ends, where the bytes a code is read by are not all held, or at a style code
// whose two size words differ (a damaged code, which the step reads its own way).
bool StyWalkBackInPlace(StyBehindWalk& walk, DWORD* pdwAt)
{
    const TEXTBUF& t = EngCurText();
    const BYTE* p = t.pGapStart;
    DWORD dwAt = *pdwAt;
    // The i-th byte after q in the text, into *pb; false when it is not held.
    const auto byteAt = [&t](const BYTE* q, DWORD i, BYTE* pb) {
        const BYTE* r = q + i;
        if (r >= t.pGapStart) {
            r = t.pGapEnd + (r - t.pGapStart);
            if (r >= t.pBufEnd)
                return false;
        }
        *pb = *r;
        return true;
    };
    // Past the window's end the text ends when no block follows it: there a step's reading of
    // the code after the cursor finds no more bytes either.
    const bool bTextEndsWithWindow = t.cBlocksAfter == 0;
    // Characters one byte long end no walk and change none of its counts: a run of them is
    // passed eight bytes at a time where it can be.
    const bool bByteChars = EngCharSize() == 1;
    bool bEnded = false;
    while (!bEnded) {
        if (bByteChars) {
            for (std::uint64_t w = 0; dwAt >= 8 && p - t.pBufStart >= 8; p -= 8, dwAt -= 8) {
                std::memcpy(&w, p - 8, 8);
                if (!StyAllCharacters(w))
                    break;
            }
            while (dwAt > 0 && p > t.pBufStart && p[-1] >= kCodeCharFirst && p[-1] <= kCodeCharLast) {
                --p;
                --dwAt;
            }
        }
        *pdwAt = dwAt;
        if (dwAt == 0)
            return true;
        const DWORD cbHeld = DWORD(p - t.pBufStart);
        if (cbHeld < kVarTrailerSize)
            return false;
        const DWORD cb = EngCodeSizeBefore(p, cbHeld, dwAt);
        if (cb > cbHeld)
            return false;
        const BYTE* q = p - cb;
        // The code's first bytes, as many as a bracket has; those the text does not have are 0,
        // so that a lead byte the text ends right after is read alone, as a step reads it.
        BYTE ab[kEngBracketSize] = {};
        DWORD n = 0;
        while (n < kEngBracketSize && byteAt(q, n, &ab[n]))
            ++n;
        if (n < kEngBracketSize && !bTextEndsWithWindow)
            return false;
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (n == kEngBracketSize && EngBracketAt(ab, &bKind, &wSerial)) {
            bEnded = !walk.Bracket(bKind);
        } else if (walk.Counts()) {
            const WORD w = EngCodeWordAt(ab);
            if ((w == kEngStyleOnCode || w == kEngStyleOffCode)
                && (n < kVarOffSize + 2 || DWORD(ab[kVarOffSize] | (ab[kVarOffSize + 1] << 8)) != cb))
                return false;
            bEnded = !walk.Code(dwAt - cb, w, [q, cb] {
                VARCODEVIEW v{};
                return EngVarCodeParse(q, cb, &v) && v.nIds != 0 ? WORD(v.pIds[0] | (v.pIds[1] << 8)) : WORD(0);
            });
        }
        p = q;
        dwAt -= cb;
    }
    return true;
}

// The walk back over the cursor's paragraph; the cursor comes back.
FMTSTYLESBEHIND StyStylesBehind(bool bStopInsideKept, bool bInPlace)
{
    StyBehindWalk walk(bStopInsideKept);
    const DWORD dwHere = EngTextCursorOffset();
    DWORD dwAt = dwHere;
    if (bInPlace && dwHere != 0 && StyWalkBackInPlace(walk, &dwAt)) {
        // As after the stepping walk's last move forward to the cursor.
        g_eng.bAtEnd = 0;
        return walk.Found();
    }
    EngTextMoveRawTo(dwAt);
    StyWalkBackStepping(walk);
    EngTextMoveRawTo(dwHere);
    return walk.Found();
}

// The style on codes open behind the cursor in its paragraph, the nearest first (kept runs
// count for nothing, an opening bracket without its closing one too).
std::vector<STYOPENCODE> StylesOpenBehind()
{
    return StyStylesBehind(false, true).open;
}

constexpr BYTE kStyCharacterKind = 2;   // a style record's kind: a character style

bool StyIsCharacterStyle(WORD wStyle)
{
    STYRECORD rec{};
    return wStyle != 0 && PfxReadEntryDescriptor(wStyle, &rec) == 0 && rec.bKind == kStyCharacterKind;
}

// Whether the style code after the cursor begins a paragraph style where the open style is a
// paragraph style opened in this same paragraph, so that a return must end that paragraph
// first. A character style (its code or the open one) ends no paragraph, and the open-style word
// may stand from a paragraph before (a raw jump to a line start, a heading's paragraph ended by
// its return, brings no step back over the code that set it): the text decides. Before, a layout
// put a hard return in front of a character style's code, which changed the document.
bool StyParagraphStyleOpenHere()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.nIds == 0 || StyIsCharacterStyle(FmtGetWord(c.pIds)))
        return false;
    const WORD wOpen = g_fmt.wOpenStyle;
    if (StyIsCharacterStyle(wOpen))
        return false;
    const std::vector<STYOPENCODE> open = StylesOpenBehind();
    return std::any_of(open.begin(), open.end(), [wOpen](const STYOPENCODE& o) { return o.wStyle == wOpen; });
}

// Whether the codes from dwFrom to the cursor leave each attribute of attrs on, counted as the
// formatter counts them from none on (an off code with the attribute not on counts for nothing);
// the answers in attrs' order. Codes kept for undo count for nothing. The cursor comes back.
std::vector<bool> StyAttrsLeftOn(DWORD dwFrom, const std::vector<BYTE>& attrs)
{
    int aCount[kStyAttrCount] = {};
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(dwFrom);
    int nKept = 0;
    while (EngTextCursorOffset() < dwHere) {
        const bool bKept = EngTrackKeptRunAfter(&nKept) || nKept != 0;
        const WORD w = EngCodePeek();
        if (!bKept && (BYTE(w) == kCodeAttrOn || BYTE(w) == kCodeAttrOff)) {
            int& n = aCount[(w >> 8) & kStyAttrNumber];
            n = BYTE(w) == kCodeAttrOn ? n + 1 : std::max(n - 1, 0);
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    std::vector<bool> on;
    for (const BYTE a : attrs)
        on.push_back(aCount[a] > 0);
    return on;
}

}  // namespace

std::vector<BYTE> FmtStyleOnAttrs(WORD wStyle)
{
    std::vector<BYTE> attrs;
    const std::vector<BYTE> codes = EngStyleOnCodes(wStyle);
    for (size_t at = 0; at < codes.size();) {
        const UINT cb = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cb == 0)
            break;
        if (codes[at] == kCodeAttrOn && cb >= 2) {
            const BYTE a = codes[at + 1] & kStyAttrNumber;
            if (std::find(attrs.begin(), attrs.end(), a) == attrs.end())
                attrs.push_back(a);
        }
        at += cb;
    }
    return attrs;
}

namespace {

// Puts back at a style's end, before the cursor, the attributes in force where the styles in
// opened began: each attribute a style's codes switch on, and the text from its on code to here
// leaves on, loses the use the style gave it (bForward), or gets it again as the layout steps
// back over the end. Read from the text alone, the step back undoes exactly what the step forward
// did: an attribute left on from none is on with a use at least where the style ends.
void StyPutBackAttrs(const std::vector<STYOPENCODE>& opened, bool bForward)
{
    DOCSTATE& d = g_eng.doc;
    std::vector<BYTE> done;
    bool bChanged = false;
    for (const STYOPENCODE& o : opened) {
        std::vector<BYTE> attrs = FmtStyleOnAttrs(o.wStyle);
        attrs.erase(std::remove_if(attrs.begin(), attrs.end(),
                                   [&done](BYTE a) { return std::find(done.begin(), done.end(), a) != done.end(); }),
                    attrs.end());
        const std::vector<bool> on = StyAttrsLeftOn(o.dwAt, attrs);
        for (size_t i = 0; i < attrs.size(); ++i) {
            const BYTE a = attrs[i];
            done.push_back(a);
            if (!on[i])
                continue;
            const WORD wBit = a < 16 ? WORD(1u << a) : WORD(0);
            bChanged = true;
            if (bForward) {
                if (d.attrOnCount[a] != 0 && --d.attrOnCount[a] == 0)
                    d.attrOnMask &= WORD(~wBit);
            } else if (++d.attrOnCount[a] == 1) {
                d.attrOnMask |= wBit;
            }
        }
    }
    // A changed attribute word counts as a character, as an attribute code's change does.
    if (bChanged && FmtSyncAttrWord() != 0) {
        if (bForward)
            ++g_fmt.docCharCount;
        else
            --g_fmt.docCharCount;
    }
}

}  // namespace

FMTSTYLESBEHIND FmtStylesBehind(bool bInPlace)
{
    return StyStylesBehind(true, bInPlace);
}

void FmtParagraphStyleAttrsEnd(bool bForward)
{
    // One walk back over the paragraph tells both whether the break is kept for undo and which
    // styles stand open at it.
    const FMTSTYLESBEHIND behind = FmtStylesBehind(true);
    if (behind.bInsideKept)
        return;
    const std::vector<STYOPENCODE>& opened = behind.open;
    if (!opened.empty())
        StyPutBackAttrs(opened, bForward);
    // The open-style word ends with the paragraph too: no style is open at the next paragraph's
    // start, and its line bits go with it. Stepping back over the break, the nearest style still
    // open in the paragraph ended there is the open one again (the text tells, as for the
    // attributes). Left set, the style commands read a heading in the paragraphs after it.
    if (bForward) {
        g_fmt.wOpenStyle = 0;
        g_fmtStruct.bStyleLine = 0;
    } else {
        g_fmt.wOpenStyle = opened.empty() ? WORD(0) : opened.front().wStyle;
        if (g_fmt.wOpenStyle != 0)
            g_fmtStruct.bStyleLine |= kFmtStyleLineBegin | kFmtStyleLinePacket;
    }
}

void FmtStyleOffAttrsEnd(bool bForward)
{
    // The off code after the cursor ends the style it names, opened by that style's on code
    // behind it in the paragraph; an off code kept for undo ends nothing.
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.nIds == 0)
        return;
    // The id is read before the walk: a walk that moves the cursor may move the text's window,
    // and the code's bytes with it.
    const WORD wStyle = FmtGetWord(c.pIds);
    const FMTSTYLESBEHIND behind = FmtStylesBehind(true);
    if (behind.bInsideKept)
        return;
    // The styles open behind the code count each style on its own: the style's own codes alone
    // tell whether it is open.
    const std::vector<STYOPENCODE>& all = behind.open;
    std::vector<STYOPENCODE> opened;
    std::copy_if(all.begin(), all.end(), std::back_inserter(opened), [wStyle](const STYOPENCODE& o) { return o.wStyle == wStyle; });
    if (opened.empty())
        return;
    StyPutBackAttrs(opened, bForward);
    // The open-style word the style's on code set goes with it: to the style still open behind
    // it in the paragraph (a heading a character style stood in), else to none; stepping back
    // over the off code, the style is the open one again where it is the nearest one open.
    // Left set, it outlived the style, and a paragraph style's code after it took it for an
    // open paragraph style.
    if (bForward && g_fmt.wOpenStyle == wStyle) {
        const auto it = std::find_if(all.begin(), all.end(), [wStyle](const STYOPENCODE& o) { return o.wStyle != wStyle; });
        g_fmt.wOpenStyle = it != all.end() ? it->wStyle : WORD(0);
    } else if (!bForward && !all.empty() && all.front().wStyle == wStyle) {
        g_fmt.wOpenStyle = wStyle;
    }
}
