// linestylecmds.cpp: the line-style edit and the commands and queries that drive it.
#include "boxes/lines/linestylecmds.h"

#include "boxes/attrs/colorparams.h"
#include "boxes/lines/linestyle.h"
#include "codes/libseams.h"
#include "codes/stylelib.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <new>

namespace {

// Stores the word low byte first whatever the machine's own order: 0x1234 becomes 0x34, 0x12. The
// user dash query builds its whole block with it, and writing single bytes puts no alignment
// demand on p.
void PutDashWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// A counted name from a token's cell: a text (its bytes, cut at 20 characters) or a number
// (0 or less). The text is held here, so the caller needs no release.
struct COUNTEDNAME {
    SHORT nLength = 0;
    WCHAR16 wz[kLineStyleNameChars + 1] = {};
};

// The sign of nLength tells the two kinds apart for the rest of the edit. The text "Thin" gives 8,
// as it counts bytes and not characters; the numbers 3 and -3 both give -3. An empty or null text
// gives 0, the same as the number 0.
COUNTEDNAME NameParam(CQMToken* pToken, UINT i)
{
    COUNTEDNAME n;
    if (pToken->ParamIsString(i)) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        size_t c = 0;
        // The array has one element more than the limit and starts zeroed, so the copy stays
        // terminated even when the text is cut at the limit.
        for (; pwz != nullptr && pwz[c] != 0 && c < kLineStyleNameChars; ++c)
            n.wz[c] = pwz[c];
        n.nLength = SHORT(2 * c);
        return n;
    }
    const LONG l = pToken->ParamValue(i);
    n.nLength = SHORT(l > 0 ? -l : l);
    return n;
}

// The open edits; null when none is open.
LINESTYLEEDIT* StyleEdit() { return g_eng.pLineStyleEdit; }
// A segment edit counts only while a style edit is open. The segment commands rely on this when
// they use pLineStyleEdit without testing it again.
LINESEGEDIT* SegEdit() { return g_eng.pLineStyleEdit != nullptr ? g_eng.pLineSegEdit : nullptr; }

// An integer cell i, given.
bool IntParam(CQMToken* pToken, UINT i)
{
    return pToken->HasParam(i) && pToken->IsParamIntType(i);
}

// The Library parameter, when given, must be an integer.
bool LibraryParamOk(CQMToken* pToken)
{
    return !pToken->HasParam(1) || pToken->IsParamIntType(1);
}

// A Library cell that is left out or 0 means the current document.
bool LibraryWanted(CQMToken* pToken)
{
    return pToken->HasParam(1) && pToken->IsParamIntType(1) && pToken->ParamValue(1) != 0;
}

// Makes the style library current for a command when it asks for it: true when the command may
// go on (*pfLibrary set when the library was made current).
bool EnterLibrary(CQMToken* pToken, BOOL* pfLibrary)
{
    *pfLibrary = FALSE;
    if (!LibraryWanted(pToken))
        return true;
    // When the library cannot be selected, *pfLibrary is still FALSE. The callers then return
    // kTokFailed at once, without a LeaveLibrary call.
    if (CmdSelectStyleLibrary(0, pToken) != 0)
        return false;
    *pfLibrary = TRUE;
    return true;
}

// Callers must read hDocCurrent before EnterLibrary, because entering changes it and hPrevious is
// the only way back. Nothing happens when the library was not entered, when no document was
// current before, or when that document is already current again.
void LeaveLibrary(BOOL fLibrary, DOCSTATE* hPrevious)
{
    if (fLibrary && hPrevious != nullptr && g_eng.hDocCurrent != hPrevious)
        EngSelectDocument(hPrevious);
}

// The total thickness follows a changed width, and a changed spacing unless the segment is the
// last (the last one's spacing lies between no segments).
void SetSegmentWidth(LINESTYLEREC* pRec, size_t i, WORD w)
{
    // The record must still hold the old width here, since only the difference goes into the
    // total. With a total of 35, changing a width from 20 to 10 gives 35 + 10 - 20 = 25.
    pRec->wTotal = WORD(pRec->wTotal + w - pRec->segments[i].wWidth);
    pRec->segments[i].wWidth = w;
}

void SetSegmentSpacing(LINESTYLEREC* pRec, size_t i, WORD w)
{
    // Take widths 10 and 20 with a spacing of 5 after the first, a total of 35. Raising that
    // spacing to 8 makes the total 38, while a new spacing on the second segment is stored but
    // leaves the total alone.
    if (i + 1 < pRec->segments.size())
        pRec->wTotal = WORD(pRec->wTotal + w - pRec->segments[i].wSpacing);
    pRec->segments[i].wSpacing = w;
}

// A counted array of one cell, or null (and no count) when it cannot be had.
TOKENPARAM* OneCell(int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (pnCount != nullptr)
        *pnCount = p != nullptr ? 1 : 0;
    return p;
}

TOKENPARAM* NoCell(int* pnCount)
{
    if (pnCount != nullptr)
        *pnCount = 0;
    return nullptr;
}

// The queries' common shape: no cell without an open segment, else one cell filled by fill.
template <typename FILL>
TOKENPARAM* SegmentQuery(int* pnCount, FILL fill)
{
    // A null result with count 0 stands both for no open segment and for a cell that could not be
    // allocated. The values come from the segment edit's own copy, so a caller sees changes that
    // have not yet been put into the style.
    const LINESEGEDIT* e = SegEdit();
    if (e == nullptr)
        return NoCell(pnCount);
    TOKENPARAM* p = OneCell(pnCount);
    if (p != nullptr)
        fill(e->seg, p[0]);
    return p;
}

// A measure field of the open segment as a 16-bit measure cell, a byte field as an integer.
TOKENPARAM* MeasureQuery(int* pnCount, WORD LINESEGMENT::*pField)
{
    return SegmentQuery(pnCount, [pField](const LINESEGMENT& s, TOKENPARAM& c) { c.SetTypeX(s.*pField, 0); });
}

TOKENPARAM* ByteQuery(int* pnCount, BYTE LINESEGMENT::*pField)
{
    return SegmentQuery(pnCount, [pField](const LINESEGMENT& s, TOKENPARAM& c) { c.SetInteger(s.*pField, 0); });
}

}   // namespace

// ---- The edit ----

int EngLineStyleBegin(SHORT nLength, LPCWSTR16 pwzName, BOOL bReplace)
{
    if (nLength == kLineStyleNoLine)
        return kLineBeginNoLine;
    // The number or name is looked up before anything is allocated, so an existing style without
    // bReplace is answered with no edit or packet made.
    const DWORD dwFound = EngLineStyleFind(nLength, pwzName);
    if (dwFound != 0 && !bReplace)
        return kLineBeginExists;
    PFXAREA* pArea = PfxBoundArea();
    auto* e = new (std::nothrow) LINESTYLEEDIT{};
    // Either one can be missing, and delete accepts null, so one branch serves both cases.
    if (e == nullptr || pArea == nullptr) {
        delete e;
        return kLineBeginNoMemory;
    }
    if (dwFound != 0) {
        e->dwId = dwFound;
        // A packet that cannot be read gives the same answer as a lack of memory. The packet
        // itself is left as it is, and only the new edit is dropped.
        if (BoxLineStyleLoad(dwFound, &e->rec) != 0) {
            delete e;
            return kLineBeginNoMemory;
        }
    } else {
        e->dwId = newPrefix(pArea, kPfxTypeLineStyle, kLineStyleFlags, 0);
        if (nLength > 0) {
            // nLength counts bytes and the loop counts 16-bit characters: 12 bytes give 6
            // characters. The loop also stops at an early zero in pwzName.
            const size_t c = std::min<size_t>(size_t(nLength) / 2, kLineStyleNameChars);
            for (size_t i = 0; i < c && pwzName[i] != 0; ++i)
                e->rec.szName[i] = pwzName[i];
            e->rec.nNameLength = SHORT(wwstrlen(e->rec.szName));
        } else {
            EngLineStylePreset(nLength, &e->rec);
        }
        // The new packet is written at once, so it holds a full record before the first segment
        // command. If that write fails the packet is deleted again, which keeps a half-made style
        // out of the prefix area.
        if (e->dwId == 0 || EngLineStyleWrite(e->dwId, &e->rec) != 0) {
            if (e->dwId != 0)
                deleteSinglePrefix(pArea, e->dwId);
            delete e;
            return kLineBeginNoMemory;
        }
    }
    // The old edit is freed only after the new one is complete, so a failure above leaves it open
    // and untouched. Freeing must also come before the assignment, or it would delete the edit
    // just made.
    EngLineStyleEditFree();
    g_eng.pLineStyleEdit = e;
    return kLineBeginReady;
}

// Both pointers are cleared after the delete, so a second call does no harm. Unsaved values are
// lost, and making the previous document current again is left to the caller.
void EngLineStyleEditFree()
{
    delete g_eng.pLineSegEdit;
    g_eng.pLineSegEdit = nullptr;
    delete g_eng.pLineStyleEdit;
    g_eng.pLineStyleEdit = nullptr;
}

// ---- State tests ----

int EngLineStyleCreateState(CQMToken* pToken)
{
    const bool bOk = pToken->HasParam(0) && StyleEdit() == nullptr && LibraryParamOk(pToken);
    return bOk ? 0 : 1;
}

int EngLineStyleDeleteState(CQMToken* pToken)
{
    if (!pToken->HasParam(0) || !LibraryParamOk(pToken))
        return 1;
    const COUNTEDNAME n = NameParam(pToken, 0);
    // Only a named style can be deleted: a built-in number arrives as 0 or less and is refused, as
    // is an empty text.
    return n.nLength > 0 && EngLineStyleFind(n.nLength, n.wz) != 0 ? 0 : 1;
}

int EngLineStyleEndState(CQMToken* pToken)
{
    if (StyleEdit() == nullptr || !IntParam(pToken, 0))
        return 1;
    const LONG l = pToken->ParamValue(0);
    return l == 0 || l == 1 ? 0 : 1;
}

int EngLineStyleNameState(CQMToken* pToken)
{
    if (StyleEdit() == nullptr || !pToken->ParamIsString(0))
        return 1;
    const COUNTEDNAME n = NameParam(pToken, 0);
    // The new name must be a non-empty text that no style found by EngLineStyleFind already has.
    // Numbers are refused by the string test above.
    return n.nLength > 0 && EngLineStyleFind(n.nLength, n.wz) == 0 ? 0 : 1;
}

int EngLineSegmentCreateState(CQMToken* pToken)
{
    const LINESTYLEEDIT* e = StyleEdit();
    if (e == nullptr || pToken->m_cParams != 1 || !IntParam(pToken, 0))
        return 1;
    const LONG l = pToken->ParamValue(0);
    // A number equal to the segment count is allowed and means one past the last. With 3 segments,
    // 0 to 3 pass and 4 is refused. Exactly one parameter must be given.
    return l >= 0 && size_t(l) <= e->rec.segments.size() ? 0 : 1;
}

int EngLineSegmentDeleteState(CQMToken* pToken)
{
    const LINESTYLEEDIT* e = StyleEdit();
    if (e == nullptr || !IntParam(pToken, 0))
        return 1;
    const LONG l = pToken->ParamValue(0);
    return l >= 0 && size_t(l) <= e->rec.segments.size() + 1 ? 0 : 1;
}

int EngLineSegmentEditState(CQMToken* pToken)
{
    return EngLineSegmentCreateState(pToken);
}

// As with the style's end command, 0 drops the edit and 1 keeps it; other values are refused so
// that a bad cell cannot end the edit.
int EngLineSegmentEndState(CQMToken* pToken)
{
    if (SegEdit() == nullptr || !IntParam(pToken, 0))
        return 1;
    const LONG l = pToken->ParamValue(0);
    return l == 0 || l == 1 ? 0 : 1;
}

int EngLineSegmentOpenState(CQMToken* /*pToken*/)
{
    return SegEdit() != nullptr ? 0 : 1;
}

int EngLineSegmentSetQMG2State(CQMToken* pToken)
{
    if (SegEdit() == nullptr || !IntParam(pToken, 0) || !IntParam(pToken, 1))
        return 1;
    // The first cell goes into bPatternCount, so a segment set by this command has the count 0.
    // The second must lie from 0 to kLineSegPatternLast.
    return pToken->ParamValue(0) == 0 && pToken->ParamValue(1) >= 0 && pToken->ParamValue(1) <= kLineSegPatternLast ? 0 : 1;
}

int EngLineSegmentSetUserDataState(CQMToken* pToken)
{
    const LINESEGEDIT* s = SegEdit();
    if (s == nullptr || !IntParam(pToken, 0) || (s->seg.bFlags & kLineSegUserDashes) == 0)
        return 1;
    // This keeps LineSegmentSetUserData inside the dash array, which has cDashes entries. After
    // LineSegmentSetUser with 3, three lengths are taken and a fourth is refused.
    return s->cFilled < s->cDashes ? 0 : 1;
}

// ---- Line-style commands ----

int LineStyleCreate(CQMToken* pToken)
{
    if (EngLineStyleCreateState(pToken) != 0)
        return kTokBadParam;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    BOOL fLibrary = FALSE;
    if (!EnterLibrary(pToken, &fLibrary))
        return kTokFailed;
    const COUNTEDNAME n = NameParam(pToken, 0);
    const int nBegin = EngLineStyleBegin(n.nLength, n.wz, FALSE);
    if (nBegin != kLineBeginReady) {
        // Answers other than kLineBeginNoMemory, the one for kLineStyleNoLine among them, queue
        // the "exists" notice. The command still returns 0, because the notice carries the
        // failure.
        EngQueueNoticeCode(nBegin == kLineBeginNoMemory ? kLineNoticeNoMemory : kLineNoticeExists);
        LeaveLibrary(fLibrary, hPrevious);
        return 0;
    }
    // On success the library stays current for the whole edit. Both values are kept in the edit so
    // that LineStyleEnd can go back to the document that was current before the command.
    g_eng.pLineStyleEdit->fLibrary = fLibrary;
    g_eng.pLineStyleEdit->hPrevious = hPrevious;
    return 0;
}

int LineStyleEdit(CQMToken* pToken)
{
    // No style edit may be open, which is why the new edit can be stored below without freeing an
    // old one.
    if (!pToken->HasParam(0) || StyleEdit() != nullptr || !LibraryParamOk(pToken))
        return kTokBadParam;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    BOOL fLibrary = FALSE;
    if (!EnterLibrary(pToken, &fLibrary))
        return kTokFailed;
    const COUNTEDNAME n = NameParam(pToken, 0);
    // The templates are asked only when the Library parameter was not given.
    const DWORD dwId = PfxGetTypeBPacket(n.nLength, n.wz, pToken->m_cParams == 1);
    if (dwId == 0) {
        EngQueueNoticeCode(kLineNoticeMissing);
        LeaveLibrary(fLibrary, hPrevious);
        return 0;
    }
    auto* e = new (std::nothrow) LINESTYLEEDIT{};
    // The style is loaded while its own document is current, before any LeaveLibrary call. Failure
    // to allocate and failure to read end in the same notice, and the previous document is made
    // current again.
    if (e == nullptr || BoxLineStyleLoad(dwId, &e->rec) != 0) {
        delete e;
        EngQueueNoticeCode(kLineNoticeNoMemory);
        LeaveLibrary(fLibrary, hPrevious);
        return 0;
    }
    e->dwId = dwId;
    e->fLibrary = fLibrary;
    e->hPrevious = hPrevious;
    g_eng.pLineStyleEdit = e;
    return 0;
}

// Cell 1 writes the record to its packet and 0 drops it. A segment edit still open is dropped in
// both cases, so LineSegmentEnd must run first for its values to be saved.
int LineStyleEnd(CQMToken* pToken)
{
    if (EngLineStyleEndState(pToken) != 0)
        return kTokBadParam;
    LINESTYLEEDIT* e = StyleEdit();
    const bool bSave = pToken->ParamValue(0) == 1;
    const DWORD dwId = e->dwId;
    int nResult = 0;
    if (bSave) {
        g_eng.doc.bPfxChange |= kEngPfxChanged;
        // A style is not saved without segments: an empty one gets a segment at position 0 before
        // the write.
        if (e->rec.segments.empty())
            EngLineStyleSegmentInsert(&e->rec, 0);
        if (EngLineStyleWrite(dwId, &e->rec) != 0)
            nResult = kTokFailed;
        else
            (void)PfxTouchPacket254(dwId);
    }
    // Both values are copied out because EngLineStyleEditFree deletes the edit they live in.
    // Leaving the library comes after the write, which needs the style's own document to be
    // current.
    const BOOL fLibrary = e->fLibrary;
    DOCSTATE* hPrevious = e->hPrevious;
    EngLineStyleEditFree();
    LeaveLibrary(fLibrary, hPrevious);
    // A cancelled or failed save changes nothing on the page, so the notification, layout and
    // redraw below are skipped.
    if (!bSave || nResult != 0)
        return nResult;
    // Taken-up boxes whose borders draw with the style are read again with its new look; a
    // library's style belongs to no box of this document.
    if (!fLibrary && g_engHooks.pfnLineStyleSaved != nullptr)
        g_engHooks.pfnLineStyleSaved(WORD(dwId));
    // The lines drawn in this style are laid out again.
    g_eng.bEditFlags |= kEngEditFlagReformat;
    if (g_eng.hDocCurrent != nullptr && ((g_eng.redraw.flags & kRedrawWhole) != 0 || BoxLineStyleInUse(dwId))) {
        const BYTE hMark = EngMarkSave();
        (void)EngGotoTop();
        EngMarkReturn(hMark);
    }
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int LineStyleDelete(CQMToken* pToken)
{
    if (EngLineStyleDeleteState(pToken) != 0)
        return kTokBadParam;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    BOOL fLibrary = FALSE;
    if (!EnterLibrary(pToken, &fLibrary))
        return kTokFailed;
    StyDeleteNamed(pToken, kPfxTypeLineStyle);
    g_eng.doc.bPfxChange |= kEngPfxChanged;
    LeaveLibrary(fLibrary, hPrevious);
    return 0;
}

int LineStyleName(CQMToken* pToken)
{
    if (EngLineStyleNameState(pToken) != 0)
        return kTokBadParam;
    const COUNTEDNAME n = NameParam(pToken, 0);
    LINESTYLEREC& r = g_eng.pLineStyleEdit->rec;
    // The whole array is copied, not just the used part, so the zeros after a short name wipe the
    // tail of a longer old one. Only the record changes here; the packet gets the name when the
    // edit is saved.
    std::copy(std::begin(n.wz), std::end(n.wz), std::begin(r.szName));
    r.nNameLength = n.nLength;   // a built-in style loses its number
    return 0;
}

// ---- Segment commands ----

namespace {

// Opens the segment edit of number uNumber: a copy of the segment when the style has it, else
// a new segment.
int OpenSegment(size_t uNumber, bool bExisting)
{
    // The new edit is allocated before the old one is deleted, so running out of memory leaves the
    // open segment edit as it was.
    auto* s = new (std::nothrow) LINESEGEDIT{};
    if (s == nullptr) {
        EngQueueNoticeCode(kLineNoticeNoMemory);
        return 0;
    }
    const LINESTYLEREC& r = g_eng.pLineStyleEdit->rec;
    s->uNumber = uNumber;
    // An edit request for the number just past the last segment falls back to a new segment, and
    // LineSegmentEnd then inserts it instead of replacing one.
    s->fExisting = bExisting && uNumber < r.segments.size();
    if (s->fExisting) {
        s->seg = r.segments[uNumber];
        s->cDashes = s->seg.dashes.size();
        // The copied dash array counts as full, so single lengths are refused until
        // LineSegmentSetUser makes new room.
        s->cFilled = s->cDashes;
    }
    delete g_eng.pLineSegEdit;
    g_eng.pLineSegEdit = s;
    return 0;
}

}   // namespace

int LineSegmentCreate(CQMToken* pToken)
{
    if (EngLineSegmentCreateState(pToken) != 0)
        return kTokBadParam;
    return OpenSegment(size_t(pToken->ParamValue(0)), false);
}

int LineSegmentEdit(CQMToken* pToken)
{
    if (EngLineSegmentEditState(pToken) != 0)
        return kTokBadParam;
    return OpenSegment(size_t(pToken->ParamValue(0)), true);
}

int LineSegmentDelete(CQMToken* pToken)
{
    if (EngLineSegmentDeleteState(pToken) != 0)
        return kTokBadParam;
    // The removal acts on the style's record at once and does not touch an open segment edit,
    // whose number may then lie past the end. LineSegmentEnd allows for that.
    EngLineStyleSegmentRemove(&g_eng.pLineStyleEdit->rec, size_t(pToken->ParamValue(0)));
    return 0;
}

int LineSegmentEnd(CQMToken* pToken)
{
    if (EngLineSegmentEndState(pToken) != 0)
        return kTokBadParam;
    LINESEGEDIT* s = g_eng.pLineSegEdit;
    LINESTYLEREC& r = g_eng.pLineStyleEdit->rec;
    if (pToken->ParamValue(0) == 1) {
        size_t i = s->uNumber;
        // Segments may have been deleted since this edit was opened. If it was opened on segment 2
        // and only two are left, 2 >= 2 holds, so the values go in as a new segment at position 2
        // rather than past the end of the array.
        if (!s->fExisting || i >= r.segments.size()) {
            i = std::min(i, r.segments.size());
            EngLineStyleSegmentInsert(&r, i);
        }
        // Width and spacing go through the setters before the whole segment is copied over. They
        // need the old values to correct wTotal; after the plain copy the difference would be 0
        // and the total would be wrong.
        SetSegmentWidth(&r, i, s->seg.wWidth);
        SetSegmentSpacing(&r, i, s->seg.wSpacing);
        const WORD wWidth = r.segments[i].wWidth;
        const WORD wSpacing = r.segments[i].wSpacing;
        r.segments[i] = s->seg;
        r.segments[i].wWidth = wWidth;
        r.segments[i].wSpacing = wSpacing;
    }
    delete g_eng.pLineSegEdit;
    g_eng.pLineSegEdit = nullptr;
    return 0;
}

int LineSegmentWidth(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0 || !pToken->HasParam(0))
        return kTokBadParam;
    // Only the edit's copy changes. The style's total thickness follows when LineSegmentEnd puts
    // the segment into the record.
    g_eng.pLineSegEdit->seg.wWidth = WORD(pToken->GetParamMeasure(0));
    return 0;
}

int LineSegmentSpacing(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0 || !pToken->HasParam(0))
        return kTokBadParam;
    g_eng.pLineSegEdit->seg.wSpacing = WORD(pToken->GetParamMeasure(0));
    return 0;
}

int LineSegmentColor(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0)
        return kTokBadParam;
    // The cells are checked before any are read, so a bad colour leaves the segment as it was.
    if (BoxValidColorParams(*pToken, 0) != 0)
        return kTokBadParam;
    LINESEGMENT& seg = g_eng.pLineSegEdit->seg;
    // The array starts with the present colour and shading, so a part the reader does not set
    // keeps its value.
    BYTE abColour[4] = {seg.bRed, seg.bGreen, seg.bBlue, seg.bShading};
    (void)BoxReadColorParams(*pToken, 0, abColour);
    seg.bRed = abColour[0];
    seg.bGreen = abColour[1];
    seg.bBlue = abColour[2];
    seg.bShading = abColour[3];
    return 0;
}

int LineSegmentSetQMG2(CQMToken* pToken)
{
    if (EngLineSegmentSetQMG2State(pToken) != 0)
        return kTokBadParam;
    LINESEGEDIT* s = g_eng.pLineSegEdit;
    // A built-in pattern and a user dash array exclude each other. Clearing the array, both counts
    // and the flag together makes LineSegmentSetUserData refuse further lengths and lets the
    // pattern query answer again.
    s->seg.dashes.clear();
    s->cDashes = s->cFilled = 0;
    s->seg.bFlags = BYTE(s->seg.bFlags & ~kLineSegUserDashes);
    s->seg.bPatternCount = BYTE(pToken->ParamValue(0));
    s->seg.bPattern = BYTE(pToken->ParamValue(1));
    return 0;
}

int LineSegmentSetUser(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0 || !IntParam(pToken, 0))
        return kTokBadParam;
    const LONG n = pToken->ParamValue(0);
    if (n < 0 || n > 255)
        return kTokBadParam;
    // A count of 0 is accepted but does nothing: an existing dash array and its flag stay.
    if (n == 0)
        return 0;
    // Zero-filled, so that lengths never given are never garbage.
    LINESEGEDIT* s = g_eng.pLineSegEdit;
    // The array size and cDashes must stay equal, since the test for the next length compares
    // against cDashes alone. Setting cFilled to 0 makes the new lengths start at the first entry.
    s->seg.dashes.assign(size_t(n), 0);
    s->cDashes = size_t(n);
    s->cFilled = 0;
    s->seg.bFlags |= kLineSegUserDashes;
    return 0;
}

int LineSegmentSetUserData(CQMToken* pToken)
{
    if (EngLineSegmentSetUserDataState(pToken) != 0)
        return kTokBadParam;
    LINESEGEDIT* s = g_eng.pLineSegEdit;
    // Each call stores one length and moves on, so the order of the calls is the order of the
    // dashes.
    s->seg.dashes[s->cFilled++] = WORD(pToken->ParamValue(0));
    return 0;
}

int LineSegmentSetUserEnd(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0)
        return kTokBadParam;
    // The count stored is the number of lengths actually given.
    LINESEGEDIT* s = g_eng.pLineSegEdit;
    if ((s->seg.bFlags & kLineSegUserDashes) != 0)
        s->seg.dashes.resize(s->cFilled);
    s->cDashes = s->cFilled;
    s->cFilled = 0;
    return 0;
}

int LineSegmentWavy(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0 || !IntParam(pToken, 0))
        return kTokBadParam;
    LINESEGMENT& seg = g_eng.pLineSegEdit->seg;
    // The old kind is cleared first, so a first cell of 0 turns the wave off. The width bits stay
    // and apply again if a wave is turned back on.
    seg.bFlags = BYTE(seg.bFlags & ~kLineSegWaveKind);
    if (pToken->ParamValue(0) == 0)
        return 0;
    const BYTE abKind[3] = {0x80, 0x40, 0xC0};
    for (UINT i = 0; i < 3; ++i) {
        // The first non-zero cell of 1 to 3 wins. Cells 1, 0, 1, 1 give 0x40, and the last cell is
        // not looked at. If all three are 0 or missing, the segment stays without a wave.
        if (IntParam(pToken, i + 1) && pToken->ParamValue(i + 1) != 0) {
            seg.bFlags |= abKind[i];
            break;
        }
    }
    return 0;
}

int LineSegmentWavyWidth(CQMToken* pToken)
{
    if (EngLineSegmentOpenState(pToken) != 0 || !IntParam(pToken, 0))
        return kTokBadParam;
    LINESEGMENT& seg = g_eng.pLineSegEdit->seg;
    // Only the low four bits of the value are kept: 5 becomes 0x14 in the flags, and 20 is stored
    // as 4, giving 0x10. The mask keeps a large value from spilling into the wave kind bits.
    seg.bFlags = BYTE((seg.bFlags & ~kLineSegWaveWidth) | ((pToken->ParamValue(0) & 0x0F) << 2));
    return 0;
}

// ---- Queries ----

TOKENPARAM* envLineSegmentWidth(WORD, TOKENPARAM*, int, int* pnCount)
{
    return MeasureQuery(pnCount, &LINESEGMENT::wWidth);
}

TOKENPARAM* envLineSegmentSpacing(WORD, TOKENPARAM*, int, int* pnCount)
{
    return MeasureQuery(pnCount, &LINESEGMENT::wSpacing);
}

TOKENPARAM* envLineSegmentRed(WORD, TOKENPARAM*, int, int* pnCount)
{
    return ByteQuery(pnCount, &LINESEGMENT::bRed);
}

TOKENPARAM* envLineSegmentGreen(WORD, TOKENPARAM*, int, int* pnCount)
{
    return ByteQuery(pnCount, &LINESEGMENT::bGreen);
}

TOKENPARAM* envLineSegmentBlue(WORD, TOKENPARAM*, int, int* pnCount)
{
    return ByteQuery(pnCount, &LINESEGMENT::bBlue);
}

TOKENPARAM* envLineSegmentShading(WORD, TOKENPARAM*, int, int* pnCount)
{
    return ByteQuery(pnCount, &LINESEGMENT::bShading);
}

TOKENPARAM* envLineSegmentQMG2Pattern(WORD, TOKENPARAM*, int, int* pnCount)
{
    const LINESEGEDIT* e = SegEdit();
    // The dash flag is tested before SegmentQuery, which would already have allocated a cell and
    // counted it.
    if (e == nullptr || (e->seg.bFlags & kLineSegUserDashes) != 0)
        return NoCell(pnCount);
    return SegmentQuery(pnCount, [](const LINESEGMENT& s, TOKENPARAM& c) { c.SetInteger(s.bPattern, 0); });
}

TOKENPARAM* envLineSegmentSetUserData(WORD, TOKENPARAM*, int, int* pnCount)
{
    return SegmentQuery(pnCount, [](const LINESEGMENT& s, TOKENPARAM& c) {
        // Returning here leaves the cell as allocated, and the query still reports one cell. A
        // failed block allocation below ends the same way.
        if ((s.bFlags & kLineSegUserDashes) == 0)
            return;
        // The count covers the dash count and the lengths but not its own four bytes. Three dashes
        // give 2 + 2 * 3 = 8 in a block of 12 bytes, with the lengths starting at byte 6.
        const DWORD cb = DWORD(2 + 2 * s.dashes.size());
        auto* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, 4 + cb));
        if (p == nullptr)
            return;
        PutDashWord(p, WORD(cb));
        PutDashWord(p + 2, WORD(cb >> 16));
        PutDashWord(p + 4, WORD(s.dashes.size()));
        for (size_t i = 0; i < s.dashes.size(); ++i)
            PutDashWord(p + 6 + 2 * i, s.dashes[i]);
        // The block is handed to the cell with kTpfOwnBlock, so it must not be freed here.
        c.SetPointer(p, kTpfOwnBlock);
    });
}

TOKENPARAM* envLineSegmentCount(WORD, TOKENPARAM*, int, int* pnCount)
{
    const LINESTYLEEDIT* e = StyleEdit();
    if (e == nullptr)
        return NoCell(pnCount);
    TOKENPARAM* p = OneCell(pnCount);
    if (p != nullptr)
        p[0].SetInteger(LONG(e->rec.segments.size()), 0);
    return p;
}

TOKENPARAM* envLineSegmentWavy(WORD, TOKENPARAM*, int, int* pnCount)
{
    return SegmentQuery(pnCount, [](const LINESEGMENT& s, TOKENPARAM& c) {
        const BYTE k = BYTE(s.bFlags & kLineSegWaveKind);
        // This reverses the choice LineSegmentWavy makes: the answer is the number of the cell
        // that picked the kind, so 0x40 gives 2.
        c.SetInteger(k == 0x80 ? 1 : k == 0x40 ? 2 : k == 0xC0 ? 3 : 0, 0);
    });
}

TOKENPARAM* envLineSegmentWavyWidth(WORD, TOKENPARAM*, int, int* pnCount)
{
    return SegmentQuery(pnCount, [](const LINESEGMENT& s, TOKENPARAM& c) { c.SetInteger((s.bFlags >> 2) & 0x0F, 0); });
}
