// clipinsert.cpp: inserting a clip file at the insertion point.
#include "commands/clipinsert.h"

#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/model/boxattrs.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/clipboard.h"
#include "commands/clipwrite.h"
#include "commands/cmdframe.h"
#include "format/codesearch.h"
#include "format/editnotes.h"
#include "commands/selection.h"
#include "commands/undo.h"
#include "docwnd/clipfile.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/afteredit.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/widechar.h"
#include "format/fmtstate.h"
#include "format/breaks/linerecord.h"
#include "format/markgoto.h"
#include "engine/notices.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "reference/pasteseams.h"
#include "sgml/seams.h"
#include "tables/tblnames.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/dspstate.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr DWORD kCiMaxStream = 64u * 1024u * 1024u;   // a clip's code stream larger than this is refused
constexpr BYTE kCiVarFirst = 0xD0;
constexpr BYTE kCiVarLast = 0xEF;
constexpr WORD kCiSelectionKind = 16;                  // the deletion kind of a replaced selection
constexpr BYTE kCiWordClasses = 0x0C;                  // the character classes cleanup looks at
constexpr BYTE kCiSpaceClass = 0x08;

// The code stream of the clip file: the bytes from the header's document-area offset to the end.
bool ReadStream(WFILE* pFile, std::vector<BYTE>* pOut)
{
    const LONG lSize = wfsize(pFile);
    if (lSize < kQmcHeaderSize || !WioHasQMCHeader(pFile))
        return false;
    BYTE abHeader[kQmcHeaderSize];
    if (wseek(pFile, 0, 0) != 0 || wread(pFile, abHeader, kQmcHeaderSize) != kQmcHeaderSize)
        return false;
    const DWORD dwStream = DWORD(abHeader[kQmcOffDocArea] | (abHeader[kQmcOffDocArea + 1] << 8) |
                                 (abHeader[kQmcOffDocArea + 2] << 16) | (DWORD(abHeader[kQmcOffDocArea + 3]) << 24));
    if (dwStream < DWORD(kQmcHeaderSize) || dwStream > DWORD(lSize) || DWORD(lSize) - dwStream > kCiMaxStream)
        return false;
    pOut->resize(DWORD(lSize) - dwStream);
    if (pOut->empty())
        return true;
    return wseek(pFile, LONG(dwStream), 0) == LONG(dwStream) &&
           wread(pFile, pOut->data(), DWORD(pOut->size())) == LONG(pOut->size());
}

// The size of the code at p inside the stream; 0 when it does not lie whole inside it.
DWORD StreamCodeSize(const BYTE* p, size_t cbAvail)
{
    if (p[0] < kCiVarFirst)
        return 1;
    if (p[0] <= kCiVarLast) {
        VARCODEVIEW v{};
        if (cbAvail < 4)
            return 0;
        const DWORD cb = DWORD(p[2] | (p[3] << 8));
        return cb <= cbAvail && EngVarCodeParse(p, cb, &v) ? cb : 0;
    }
    const DWORD cb = CrbctSize(p[0]);
    return cb != 0 && cb != 0xFF && cb <= cbAvail ? cb : 0;
}

constexpr int kClipChildDepth = 8;   // child lists followed at most this deep

// The document's packet for the clip's packet wFrom: the one brought in already (one use more),
// else a new one with wFrom's type, flags and data, the packets its child list names brought in
// with it and renamed in the list (a picture kept in an image packet is then the new packet's
// own, not a packet of the same id in the document). 0 on a failure (what it brought in is on
// pAdopted).
WORD AdoptPacket(WFILE* pFile, WORD wFrom, std::map<WORD, WORD>* pIds, std::vector<WORD>* pAdopted, PFXAREA* pDoc,
                 int nDepth)
{
    if (const auto it = pIds->find(wFrom); it != pIds->end())
        return incrementPrefixCount(pDoc, it->second) == 0 ? it->second : WORD(0);
    const int nType = getFilePrefixType(pFile, wFrom);
    const LONG cbData = getFilePrefixSize(pFile, wFrom);
    const int nFlags = getFilePrefixFlags(pFile, wFrom);
    if (nType == 0 || cbData < 0 || pDoc == nullptr)
        return 0;
    std::vector<BYTE> data(static_cast<size_t>(cbData));
    if (cbData > 0 && readFilePrefixData(pFile, wFrom, 0, data.data(), cbData) != cbData)
        return 0;
    if ((nFlags & kPfxFlagChildList) != 0 && data.size() >= 2 && nDepth < kClipChildDepth) {
        const size_t cChildren = WdsGetU16(data.data());
        for (size_t i = 0; i < cChildren && 2 + 2 * i + 1 < data.size(); ++i) {
            BYTE* q = data.data() + 2 + 2 * i;
            const WORD wChild = WdsGetU16(q);
            if (wChild == 0 || wChild == wFrom || getFilePrefixType(pFile, wChild) == 0)
                continue;
            const WORD wNew = AdoptPacket(pFile, wChild, pIds, pAdopted, pDoc, nDepth + 1);
            if (wNew == 0)
                return 0;
            q[0] = BYTE(wNew);
            q[1] = BYTE(wNew >> 8);
        }
    }
    WORD wTo = WORD(newPrefix(pDoc, BYTE(nType), BYTE(nFlags), cbData));
    if (wTo == 0)
        return 0;
    pAdopted->push_back(wTo);
    if (cbData > 0 && writePrefixData(pDoc, wTo, 0, data.data(), cbData) != cbData)
        return 0;
    // A table's or floating cell's names whose own name the document's table of that name holds
    // take the next automatic name: a name stands for one table.
    if (nType == kTblNamesTable || nType == kTblNamesFloat) {
        wTo = TblAdoptNamePacket(pDoc, wTo);
        pAdopted->back() = wTo;
    }
    (*pIds)[wFrom] = wTo;
    return wTo;
}

// Brings the clip's packets that its codes list into the document under new ids, with the
// packets their child lists name, and renames them in the codes. false (every packet brought in
// taken out again) for a damaged stream or a packet the file's prefix does not hold.
bool AdoptPackets(WFILE* pFile, std::vector<BYTE>& stream, std::vector<WORD>* pAdopted, PFXAREA* pDoc)
{
    std::map<WORD, WORD> ids;
    const auto fail = [&]() {
        for (WORD w : *pAdopted)
            (void)deletePrefix(pDoc, w);
        pAdopted->clear();
        return false;
    };
    for (size_t i = 0; i < stream.size();) {
        BYTE* p = stream.data() + i;
        const DWORD cb = StreamCodeSize(p, stream.size() - i);
        if (cb == 0)
            return fail();
        i += cb;
        if (p[0] < kCiVarFirst || p[0] > kCiVarLast || (p[kVarOffFlags] & kVarFlagHasIds) == 0)
            continue;
        for (UINT k = 0; k < p[kVarOffIdCount]; ++k) {
            BYTE* q = p + kVarOffIds + 2 * k;
            const WORD wFrom = WORD(q[0] | (q[1] << 8));
            if (wFrom == 0)
                continue;
            const WORD wTo = AdoptPacket(pFile, wFrom, &ids, pAdopted, pDoc, 0);
            if (wTo == 0)
                return fail();
            q[0] = BYTE(wTo);
            q[1] = BYTE(wTo >> 8);
        }
    }
    return true;
}

// The empty initial-codes groups leading the stream carry nothing and are dropped, so a text
// written to a clip and inserted again (a subdocument condensed and expanded) does not gain one
// more empty group each time.
void DropEmptyInitialGroups(std::vector<BYTE>* pStream)
{
    size_t i = 0;
    while (const DWORD cb = EdtEmptyInitialGroupAt(pStream->data() + i, pStream->size() - i))
        i += cb;
    pStream->erase(pStream->begin(), pStream->begin() + static_cast<std::ptrdiff_t>(i));
}

// Inserts the whole stream after the cursor, the cursor staying before it; false, with the text
// as it was, when room runs out.
bool InsertStream(const std::vector<BYTE>& stream)
{
    try {
        EngInsertBytesLong(stream.data(), DWORD(stream.size()));
    } catch (const CQuillmarkException&) {
        return false;
    }
    return true;
}

// Inserts bytes after the cursor and passes them.
bool InsertPassed(const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return true;
    try {
        EngInsertBytes(bytes.data(), DWORD(bytes.size()), 0);
    } catch (const CQuillmarkException&) {
        return false;
    }
    (void)EngTextMoveForward(DWORD(bytes.size()));
    return true;
}

// The class bits 0x0C of the characters beside the insertion point: the one before hBefore
// (the cursor when none) and the one after the cursor. The cursor ends where it was.
void NoteNeighbours(BYTE hBefore, EDTPASTECLEANUP* pNotes)
{
    const auto classOf = [](int iDirection) {
        const WCHAR16 ch = EdtGetAdjacentChar(iDirection, 0);
        return ch == 0 ? BYTE(0) : BYTE(EngWideCharTest(ch) & kCiWordClasses);
    };
    --g_edt.cAdjust;
    pNotes->bClassAfter = classOf(1);
    if (hBefore != kEngMarkNone) {
        const DWORD dwHere = EngTextCursorOffset();
        EngMarkSeek(hBefore);
        pNotes->bClassBefore = classOf(0);
        EngTextMoveRawTo(dwHere);
    } else {
        pNotes->bClassBefore = classOf(0);
    }
    ++g_edt.cAdjust;
}

// The font packets the state codes name gain the use their codes in the text hold.
void CountStateUses(const EDTFORMATSTATE& st)
{
    PFXAREA* pDoc = g_eng.pfx.pArea;
    if (st.bHas & kFmtSetFont)
        (void)incrementPrefixCount(pDoc, st.wFont);
    if (st.bHas & kFmtSetFont2)
        (void)incrementPrefixCount(pDoc, st.wFont2);
}

}  // namespace

namespace {

constexpr BYTE kClipCodeStateRunning = 0x80;    // FMTSTATE::bCodeState
constexpr BYTE kClipCodeState2Batch = 0x04;     // FMTSTATE::bCodeState2
constexpr BYTE kClipSgmlFormats = 0x80;         // ENGSTATE::bSgmlMode: format codes may come in

constexpr BYTE kClipBoxGroup = 0xDF;           // box codes: subgroup 0 to 2, the box's anchor
constexpr BYTE kClipBoxLastSubgroup = 0x02;    // 0x03DF is a graphics line, no box
constexpr WORD kClipBoxEdit = 0x011B;          // takes box n (1-based) into box editing
constexpr WORD kClipBoxPlace = 0x013C;         // places the box being edited at a page point

// A box code just before the cursor, inside the inserted text (which began at dwStart), is a
// pasted box: it is taken into box editing as the box after the lBefore box codes that stood
// before the insertion point, may overlap, and is placed at the view position ptView when the box
// opened is that one (its number is lBefore + 1: no box came in before it meanwhile).
void PlacePastedBox(DWORD dwStart, LONG lBefore, POINT ptView)
{
    if (EngTextCursorOffset() <= dwStart)
        return;
    // The text keeps a box's anchor kind in its code's subgroup (page 0, paragraph 1, character
    // 2), so every anchor kind is a pasted box here; which one is placed is decided below.
    const WORD wBefore = EngCodePeekBack();
    if (LOBYTE(wBefore) != kClipBoxGroup || HIBYTE(wBefore) > kClipBoxLastSubgroup)
        return;
    (void)TokSendIntegers(kClipBoxEdit, {lBefore + 1});
    // The box came in with the paste: ending its edit stays in the paste's step.
    if (BoxQueryValue(kCmdEnvBoxNumber) == lBefore + 1)
        BoxCurrentCodeCameWithStep();
    (void)TokSendIntegers(kCmdBoxOverlap, {1});
    // FIXME: a box the box editor flags to move itself is moved by the box editor instead; the
    // box editor keeps no such flag yet.
    if (BoxQueryValue(kCmdEnvBoxNumber) != lBefore + 1)
        return;
    // Only a box that stands on its page goes to the view's kept origin: a box anchored in the
    // text already stands where it was pasted, and the point would move its code to the text at
    // the window's top.
    const BOXINST* pOpened = BoxCurrent();
    if (pOpened == nullptr || (pOpened->working.position.bAnchor & kBoxAnchorBits) != kBoxAnchorPage)
        return;
    CQMToken place(kClipBoxPlace);
    if (place.SetParamCount(3) == 0)
        return;
    (void)place.SetParamInteger(0, 0);
    (void)place.SetParamMeasure(1, ptView.x);
    (void)place.SetParamMeasure(2, ptView.y);
    (void)place.Send();
}

bool ClipFormatterRunning()
{
    return (g_fmt.bCodeState & kClipCodeStateRunning) != 0 && (g_fmt.bCodeState2 & kClipCodeState2Batch) == 0;
}

}  // namespace

bool EdtClipAdopt(WFILE* pFile, PFXAREA* pTarget, std::vector<BYTE>* pStream, std::vector<WORD>* pAdopted)
{
    return pTarget != nullptr && ReadStream(pFile, pStream) && AdoptPackets(pFile, *pStream, pAdopted, pTarget);
}

int EdtInsertFile(WFILE* pFile, DWORD dwKind, int nFilter, DWORD dwLoadFlags)
{
    DOCSTATE& d = g_eng.doc;
    if (pFile == nullptr || g_eng.pText == nullptr)
        return 1;
    // While the formatter runs outside a batch style evaluation no format codes come in and
    // spaces are left as they are; an SGML document takes no format codes unless its markup
    // state allows them.
    // The document-variables editor takes text only.
    if (CmdAppVarsEditorOpen())
        nFilter = kClipFilterTextOnly;
    bool bFormatterRunning = false;
    if (ClipFormatterRunning()) {
        bFormatterRunning = true;
        nFilter = kClipFilterNoFormat;
    } else if (SgcIsSgmlDocument() && (g_eng.bSgmlMode & kClipSgmlFormats) == 0) {
        nFilter = kClipFilterNoFormat;
    }
    g_edtClip.dwLoadFlags = dwLoadFlags | kClipLoadAlways | (nFilter != kClipFilterTextOnly ? kClipLoadFormats : 0) |
                            ((dwKind & kClipKindSystem) ? kClipLoadSystem : 0);
    std::vector<BYTE> stream;
    std::vector<WORD> adopted;
    if (!EdtClipAdopt(pFile, g_eng.pfx.pArea, &stream, &adopted)) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    DropEmptyInitialGroups(&stream);
    // The clip goes in after the selection, whose range (between its markers) does not take it
    // in; the selection is deleted only once the clip is there.
    const bool bSelection = d.wSelection != 0;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (bSelection && EdtOrderSelectionMarks(&hFirst, &hLast) == 0)
        EngMarkSeek(hLast);
    const BYTE bClip = BYTE(dwKind & 0xFF);
    const bool bTextClip = (bClip & (kClipKindRectangle | kClipKindTabular | kClipKindCells)) == 0;
    // Cleanup of spaces: the classes of the characters that will stand beside the pasted text.
    const bool bCleanup = !bFormatterRunning && EdtClipCleansSpaces() && (bClip & (kClipKindRectangle | kClipKindTabular)) == 0;
    EDTPASTECLEANUP notes{0, 0, bClip, FALSE};
    if (bCleanup)
        NoteNeighbours(bSelection ? hFirst : kEngMarkNone, &notes);
    // The end of the range a replaced selection covers; the undo brackets of this paste go in
    // after it, so its deletion leaves them.
    const BYTE hSelEnd = EngMarkSave();
    // Where a pasted box goes: the view's scroll position, and the box codes before the insertion
    // point (the pasted box's number follows them; the document's count would also hold the boxes
    // after it, and grows by the pasted one).
    const POINT ptView = g_dsp.pView != nullptr ? POINT{g_dsp.pView->lLeftPos, g_dsp.pView->lTopPos} : POINT{0, 0};
    const LONG lBoxes = LONG(BoxCountAtCursor());
    // The pasted text lies inside the current undo step's brackets.
    EngAfterEditUpdate();
    const BYTE hStart = EngMarkSave();          // stays before the inserted text
    const BYTE hEnd = EngMarkSaveBefore();      // ends after it
    const auto freeMarks = [&]() {
        EngMarkFree(hSelEnd);
        EngMarkFree(hStart);
        EngMarkFree(hEnd);
    };
    // A failed load takes back the empty undo pair, the marks and the adopted packets.
    const auto refuse = [&]() {
        EdtDropEmptyUndoPair();
        freeMarks();
        for (WORD w : adopted)
            (void)deletePrefix(g_eng.pfx.pArea, w);
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    };
    if (hSelEnd == kEngMarkNone || hStart == kEngMarkNone || hEnd == kEngMarkNone)
        return refuse();
    const DWORD dwAt = EngTextCursorOffset();
    EDTFORMATSTATE around{};
    EdtFormatStateAt(dwAt, &around);
    if (!InsertStream(stream)) {
        EngMarkSeek(hStart);
        return refuse();
    }
    d.bModified = 1;
    if (bSelection) {
        // The selection's range ends where the clip begins (hStart stays before it).
        (void)EngDeleteBetweenMarks(kCiSelectionKind, hFirst, hSelEnd);
        CmdEndCommand(nullptr);
    }
    EngMarkFree(hSelEnd);
    VwClipForget(pFile);
    EngMarkSeek(hStart);
    // The formatting around the insertion point is closed before the inserted text and opened
    // after it, so the text keeps the formatting its clip brought.
    std::vector<BYTE> opening;
    if (bTextClip && (nFilter & kFmtSetAttrs) != 0) {
        std::vector<BYTE> closing;
        (void)EdtWriteStateCodes(around, FALSE, 0xFF, &closing, TRUE);
        (void)EdtWriteStateCodes(around, TRUE, 0xFF, &opening, TRUE);
        if (InsertPassed(closing))
            CountStateUses(around);
    }
    // The clip's own brackets (a line marker leading the text) are taken out by the post-pass too.
    if (nFilter != kClipFilterAll || bCleanup || EngCodePeek() == kClipLineMarkerCode)
        EdtPastePostPass(nFilter, hEnd, bCleanup ? &notes : nullptr);
    EngMarkSeek(hStart);
    const DWORD dwStart = EngTextCursorOffset();
    EngMarkSeek(hEnd);
    PlacePastedBox(dwStart, lBoxes, ptView);
    // A space the post-pass took out of a doubled pair comes back after the text when no space
    // followed the insertion point, so the pasted word keeps one space on each side.
    if (bCleanup && (notes.bClassAfter & kCiSpaceClass) == 0 && notes.fSpaceRemoved)
        (void)InsertPassed({kCodeSoftSpace});
    if (InsertPassed(opening) && !opening.empty())
        CountStateUses(around);
    // The lines from the one the paste began in hold new text, and the settings a clip brings
    // act on the text after them: they are laid out now, their ends decided anew, so that the
    // screen shows the text wrapped between the margins at once. A text without line records
    // (measured, never laid out) has no lines to lay out, and a paste made while the formatter
    // runs is laid out by the formatter's own pass: there the cursor moves raw and the text is
    // marked for reformatting.
    const bool bRelay = d.aLists[kDspListLines].cPerBlock != 0 && !bFormatterRunning;
    EngMarkSeek(hStart);
    if (bRelay) {
        d.bFmtFlags |= kEngFmtMovedRaw;
        EngReformatLine();
        FmtForgetLaidOutLinesFromHere();
        d.bFmtFlags |= kEngFmtReformat;
        EngRelayFollowingLines();
    }
    // With the lines laid out, the cursor goes on to the end with formatting, so the formatter's
    // running state is that of the place it stops at.
    const auto toEnd = [&] {
        if (bRelay)
            EngMarkGoto(hEnd);
        else
            EngMarkSeek(hEnd);
    };
    if ((dwKind & kClipInsertSelect) != 0) {
        (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
        toEnd();
        EdtRefreshCursor();
    } else {
        toEnd();
    }
    if (!bRelay)
        d.bFmtFlags |= kEngFmtReformat;
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    EngMarkUpdate(d.hSavedInsertMark);
    return 0;
}
