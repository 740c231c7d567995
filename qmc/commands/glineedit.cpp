// glineedit.cpp: the graphics-line edit: opening it on a line code or a new line, the line
// commands and their state function, writing the edit back, saving or cancelling, and the
// graphics-line queries.
#include "commands/glineedit.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/colorparams.h"
#include "boxes/lines/linestyle.h"
#include "cmdnumbers.h"
#include "codes/copy.h"
#include "commands/cmdframe.h"
#include "commands/docroutines.h"
#include "commands/editshared.h"
#include "commands/linemoves.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/scrollby.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/pfxtext.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "display/dspstate.h"

#include <memory>
#include <new>

namespace {

enum : WORD {
    kGlCmdCreate = 0x0161,
    kGlCmdDelete = 0x0162,
    kGlCmdEdit = 0x0163,
    kGlCmdEditNext = 0x0164,
    kGlCmdEditPrevious = 0x0165,
    kGlCmdEnd = 0x0167,
    kGlCmdMove = 0x0171,
    kGlCmdCut = 0x0183,
    kGlCmdCopy = 0x0184,
};

enum : WORD {
    kGlQueryCount = 0x40DF,
};

constexpr WORD kGlLineCode = EngMakeCodeWord(kEdtLineGroup, kEdtLineSubgroup);
// The code writer's size argument is the buffer plus the frame of a variable-length code less
// its closing size word.
constexpr UINT kGlSizeFrame = 7;
constexpr LONG kGlThicknessFromStyle = 2;   // envGraphicsLineThickness without an explicit one
constexpr DWORD kGlNoOffset = 0xFFFFFFFF;
constexpr BYTE kGlHiddenText = 0x02;        // flag of a prefix packet that holds hidden text
constexpr int kGlStyleNumberLast = 9;
constexpr int kGlStyleNamedFirst = 126;
constexpr int kGlStyleNamedLast = 127;

GLINEEDIT* GlEdit()
{
    return g_eng.pGraphicsLine;
}

bool GlWebDocument()
{
    return (g_eng.doc.bDocMode & kEngDocModeWeb) != 0;
}

WORD GlNotice(WORD wNotice)
{
    (void)EngQueueNoticeCode(wNotice);
    return wNotice;
}

// ---- Walks over the line codes ----

// A raw walk over the text from the top that counts the line codes it passes: it stops in front
// of line code nNth (1-based; 0 walks on) with its offset in *pdwFound, at offset dwStop or at the
// end. Answers the line codes passed; the cursor and the formatter stay as they were.
LONG GlWalkLines(DWORD dwStop, LONG nNth, DWORD* pdwFound)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    LONG n = 0;
    while (EngTextCursorOffset() < dwStop && EngTextEnsure(1) == 0) {
        if (EngCodePeek() == kGlLineCode) {
            if (n + 1 == nNth) {
                *pdwFound = EngTextCursorOffset();
                break;
            }
            ++n;
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return n;
}

// The text offset of line code nLine (1-based) from the top, or kGlNoOffset.
DWORD GlNthLineOffset(LONG nLine)
{
    DWORD dwFound = kGlNoOffset;
    if (nLine >= 1)
        (void)GlWalkLines(kGlNoOffset, nLine, &dwFound);
    return dwFound;
}

// The offset of the first line code after the insertion point (fForward) or the last one before
// it; kGlNoOffset when there is none. A raw walk.
DWORD GlNearLineOffset(bool fForward)
{
    const DWORD dwHere = EngTextCursorOffset();
    DWORD dwFound = kGlNoOffset;
    if (fForward) {
        while (EngTextEnsure(1) == 0) {
            if (EngCodePeek() == kGlLineCode) {
                dwFound = EngTextCursorOffset();
                break;
            }
            if (EngTextSkipCode() == 0)
                break;
        }
    } else {
        while (EngTextStepBackRaw() != 0) {
            if (EngCodePeek() == kGlLineCode) {
                dwFound = EngTextCursorOffset();
                break;
            }
        }
    }
    EngTextMoveRawTo(dwHere);
    return dwFound;
}

// Moves the insertion point to a text offset with formatting.
void GlGotoOffset(DWORD dwOffset)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(dwOffset);
    const BYTE h = EngMarkSave();
    EngTextMoveRawTo(dwHere);
    EngMarkGoto(h);
    EngMarkFree(h);
}

// A graphics line's code among the codes of a packet's text.
bool GlIsLineCode(const BYTE* pCode, UINT cbCode)
{
    return cbCode > 1 && pCode[0] == kEdtLineGroup && pCode[1] == kEdtLineSubgroup;
}

// ---- Packets and style ----

PFXAREA* GlArea()
{
    return g_eng.pfx.pArea;
}

// The document's graphics-line packet: found (one use more) or created (type 69, two zero
// bytes, one use). Throws CQuillmarkException 1 when it cannot be created, 5 when it cannot be
// written (the packet deleted again).
WORD GlTakeLinePacket()
{
    PFXAREA* pArea = GlArea();
    if (pArea == nullptr)
        throw CQuillmarkException(1);
    const DWORD dwFound = getPrefix(pArea, kEdtLinePacketType, 0);
    if (dwFound != 0 && dwFound <= 0xFFFF) {
        (void)incrementPrefixCount(pArea, dwFound);
        return WORD(dwFound);
    }
    const DWORD dwNew = newPrefix(pArea, kEdtLinePacketType, 0, 0);
    if (dwNew == 0 || dwNew > 0xFFFF)
        throw CQuillmarkException(1);
    const BYTE abZero[2] = {};
    if (writePrefixData(pArea, dwNew, 0, abZero, 2) != 2) {
        (void)deleteSinglePrefix(pArea, dwNew);
        throw CQuillmarkException(5);
    }
    return WORD(dwNew);
}

// The line-style packet of a built-in number (nLength -n) or a name: PfxGetTypeBPacket, with the
// single line (number 0) made in a packet of its own when the document lacks it. *pfMade tells
// whether the packet was made here: its one use is then the caller's. 0 when none.
WORD GlStylePacket(SHORT nLength, LPCWSTR16 pwzName, bool* pfMade)
{
    *pfMade = EngLineStyleFind(nLength, pwzName) == 0;
    DWORD dwId = PfxGetTypeBPacket(nLength, pwzName, FALSE);
    if (dwId == 0 && nLength == 0)
        dwId = EngLineStyleBuiltIn(0);
    return dwId <= 0xFFFF ? WORD(dwId) : 0;
}

// The line edit lets go of the style packet it holds a use of.
void GlReleaseStyle(GLINEEDIT* e)
{
    if (e->wRefStyle != 0 && GlArea() != nullptr)
        (void)deletePrefix(GlArea(), e->wRefStyle);
    e->wRefStyle = 0;
}

// The line edit takes a use of style packet wId (fMade: the packet was just made, and its one use
// is the line edit's already), makes it the line's style and loads its record.
void GlHoldStyle(GLINEEDIT* e, WORD wId, bool fMade)
{
    GlReleaseStyle(e);
    if (wId != 0 && GlArea() != nullptr && (fMade || incrementPrefixCount(GlArea(), wId) == 0))
        e->wRefStyle = wId;
    e->line.wStyleId = wId;
    e->style = LINESTYLEREC{};
    if (wId != 0)
        (void)BoxLineStyleLoad(wId, &e->style);
}

// ---- Writing the line ----

// The insert hook: the writer leaves the cursor in front of the new code, where the line edit's
// current copy now stands; a new line's three markers start there.
void GlMarkInserted(void* pArg)
{
    auto* e = static_cast<GLINEEDIT*>(pArg);
    e->bState |= kGlEditWritten;
    if (e->hCurrent < kEngMarkNone) {
        EngMarkUpdate(e->hCurrent);
        return;
    }
    e->hEarlier = EngMarkSave();
    e->hCurrent = EngMarkSave();
    e->hEnd = EngMarkSave();
}

int GlInsertBuffer(GLINEEDIT* e, BYTE* pBuffer, UINT cbBuffer)
{
    return EngInsertCode(kEdtLineGroup, kEdtLineSubgroup, cbBuffer + kGlSizeFrame, pBuffer, GlMarkInserted, e);
}

// Writes the line edit's line as a code at the insertion point. The code writer gives the
// line-style packet its use; the graphics-line packet is counted by the line edit itself.
void GlInsertLine(GLINEEDIT* e)
{
    auto buf = EdtGraphicsLineBuffer(e->line);
    (void)GlInsertBuffer(e, buf.data(), UINT(buf.size()));
}

// Deletes the line code at the line edit's current copy, which releases the packets it names;
// false when no line code stands there.
bool GlDeleteCurrent(GLINEEDIT* e)
{
    if (e->hCurrent >= kEngMarkNone)
        return false;
    EngMarkGoto(e->hCurrent);
    if (EngCodePeek() != kGlLineCode)
        return false;
    return EdtDeleteCodeHere() == kGlLineCode;
}

// Puts a code of the buffer in place of the shown copy. The new code's style packet is held
// across the deletion of the old one, so that a style whose only use is the old code does not go
// on the way; the graphics-line packet gets the new code's use (the code writer counts only
// packets with flag 0x08).
void GlReplaceCurrent(GLINEEDIT* e, BYTE* pBuffer, UINT cbBuffer, WORD wStyle)
{
    PFXAREA* pArea = GlArea();
    const bool fHeld = wStyle != 0 && incrementPrefixCount(pArea, wStyle) == 0;
    (void)incrementPrefixCount(pArea, e->line.wLinePacketId);
    (void)GlDeleteCurrent(e);
    EngMarkGoto(e->hCurrent);
    (void)GlInsertBuffer(e, pBuffer, cbBuffer);
    if (fHeld)
        (void)deletePrefix(pArea, wStyle);
}

void GlRedrawWhole()
{
    g_eng.redraw.flags |= kRedrawWhole;
}

void GlPushHooks()
{
    BoxPushAttrHandlers(EdtGraphicsLineCommand, EdtGraphicsLineState, EdtGraphicsLineQuery);
}

// Frees the line edit and its markers (the style uses it and its earlier code hold released) and
// clears the engine's pointer. The hooks are popped and the document redrawn unless the engine
// is in pass-on mode.
void GlClose(GLINEEDIT* e)
{
    GlReleaseStyle(e);
    if (e->fEarlierHeld && GlArea() != nullptr)
        (void)deletePrefix(GlArea(), e->wEarlierStyle);
    EngMarkFree(e->hEarlier);
    EngMarkFree(e->hCurrent);
    EngMarkFree(e->hEnd);
    g_eng.pGraphicsLine = nullptr;
    delete e;
    if (g_eng.bPassOn != 0)
        return;
    BoxPopAttrHandlers(EdtGraphicsLineCommand, EdtGraphicsLineState, EdtGraphicsLineQuery);
    GlRedrawWhole();
}

// The formatter's current page record: the page of the insertion point. Null before a page is
// laid out.
const DSPPAGE* GlCurrentPage()
{
    return reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
}

// Scrolls the view so that the line's rectangle on the current page lies within the window: its
// place from the page's origin and margins, or from the positions a set placement gives.
void GlScrollIntoView(const GLINE& line)
{
    if (g_dsp.pView == nullptr)
        return;
    const DSPPAGE* pPage = GlCurrentPage();
    if (pPage == nullptr)
        return;
    const bool fVertical = (line.bGeomFlags & kEdtLineVertical) != 0;
    const LONG x = line.bHorzPlace == kEdtPlaceSet ? LONG(line.wHorzPos) : LONG(pPage->pageMarginLeft);
    const LONG y = EngPageTopInView(*pPage) +
                   (line.bVertPlace == kEdtPlaceSet ? LONG(line.wVertPos) : LONG(pPage->topAreaHeight));
    const LONG cxLine = fVertical ? LONG(line.wThickness) : LONG(line.wLength);
    const LONG cyLine = fVertical ? LONG(line.wLength) : LONG(line.wThickness);
    VwScrollRectIntoView(g_dsp.pView, x, y, cxLine, cyLine, kVwScrollAuto);
}

// ---- Commands ----

LONG GlParam(const CQMToken& tok, UINT i, LONG lDefault = 0)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : lDefault;
}

WORD GlMeasure(const CQMToken& tok, UINT i, WORD wDefault)
{
    return tok.HasParam(i) ? WORD(tok.GetParamMeasure(i)) : wDefault;
}

// GraphicsLineStyle: a style number (built-in) or a name.
void GlSetStyle(GLINEEDIT* e, CQMToken* pToken)
{
    WORD wId = 0;
    bool fMade = false;
    if (pToken->ParamIsString(0)) {
        WCHAR16 wz[kLineStyleNameChars + 1] = {};
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
        size_t c = 0;
        for (; pwz != nullptr && pwz[c] != 0 && c < kLineStyleNameChars; ++c)
            wz[c] = pwz[c];
        if (c == 0)
            return;
        wId = GlStylePacket(SHORT(2 * c), wz, &fMade);
    } else {
        wId = GlStylePacket(SHORT(-pToken->ParamValue(0)), nullptr, &fMade);
    }
    if (wId != 0)
        GlHoldStyle(e, wId, fMade);
}

// Sends PositionMove with the point of the current page that the two page positions give, in
// the view's document units: x from the page's left edge, y from the top of the page stack. A
// point the view cannot reach leaves the insertion point where it is.
void GlMoveToPagePoint(const DSPPAGE& page, LONG xPage, LONG yPage)
{
    CQMToken move(kCmdPositionMove);
    if (!move.SetParamCount(2))
        return;
    (void)move.SetParamInteger(0, xPage);
    (void)move.SetParamInteger(1, EngPageTopInView(page) + yPage);
    (void)move.Send();
}

// The move of a dragged line: the insertion point moves by the signed line offset of parameter 0
// (MoveDown or MoveUp once a line), then to the dropped position on the current page, where the
// end of the work range is marked; the line is placed at that position with the move rule.
void GlMove(GLINEEDIT* e, CQMToken* pToken)
{
    if (GlCurrentPage() == nullptr)
        return;
    const SHORT nLines = pToken->HasParam(0) ? pToken->GetParamShort(0) : SHORT(0);
    for (int i = 0; i < (nLines < 0 ? -nLines : nLines); ++i) {
        CQMToken move(nLines < 0 ? kCmdMoveUp : kCmdMoveDown);
        (void)(nLines < 0 ? MoveUp(&move) : MoveDown(&move));
    }
    // The page the line moves have reached.
    const DSPPAGE* pPage = GlCurrentPage();
    if (pPage == nullptr)
        return;
    const LONG xDrop = LONG(GlMeasure(*pToken, 1, e->line.wHorzPos));
    const LONG yDrop = LONG(GlMeasure(*pToken, 2, e->line.wVertPos));
    GlMoveToPagePoint(*pPage, xDrop, yDrop);
    EngMarkUpdate(e->hEnd);
    // The move to the point may have formatted: the page record is read again.
    pPage = GlCurrentPage();
    if (pPage == nullptr)
        return;
    const GLINEPAGE page{pPage->pageWidth, pPage->paperHeight, pPage->pageMarginLeft, pPage->pageMarginRight,
                         pPage->topAreaHeight, pPage->bottomAreaHeight};
    EdtGraphicsLineMove(&e->line, xDrop, yDrop, page);
}

// Deletes the line being edited and closes the line edit.
void GlDeleteEdited(GLINEEDIT* e)
{
    if (g_eng.bPassOn == 0)
        (void)GlDeleteCurrent(e);
    GlClose(e);
}

// The text offset of the line edit's current copy.
DWORD GlCurrentOffset(const GLINEEDIT* e)
{
    const BYTE hBack = EngMarkSave();
    EngMarkSeek(e->hCurrent);
    const DWORD dwAt = EngTextCursorOffset();
    EngMarkSeekFree(hBack);
    return dwAt;
}

// The delete command: a line edit opened on line nLine, the line's code deleted and that line
// edit closed, the insertion point back where it was; nothing more when opening queued a notice.
// A line edit that is open already stays open: deleting its own line deletes the line being
// edited, any other line is opened in a line edit of its own while the open one is set aside.
void GlDeleteLine(GLINEEDIT* pOpen, LONG nLine)
{
    const BYTE hBack = EngMarkSave();
    if (pOpen != nullptr && pOpen->hCurrent < kEngMarkNone && GlNthLineOffset(nLine) == GlCurrentOffset(pOpen)) {
        GlDeleteEdited(pOpen);
    } else {
        g_eng.pGraphicsLine = nullptr;
        if (EdtGraphicsLineOpen(nLine) == 0)
            GlDeleteEdited(GlEdit());
        g_eng.pGraphicsLine = pOpen;
    }
    EngMarkGoto(hBack);
    EngMarkFree(hBack);
}

// 0x183 and 0x184: the line's code selected and copied to the clipboard, the selection ended;
// 0x183 then deletes the line.
void GlClip(GLINEEDIT* e, bool fCut)
{
    EngMarkGoto(e->hCurrent);
    DOCSTATE& d = g_eng.doc;
    if (d.hSelAnchor != kEngMarkNone)
        EngMarkFree(d.hSelAnchor);
    d.hSelAnchor = EngMarkSave();
    (void)FmtCodeAdvance();
    d.wSelection = kEdtSelKindNormal;
    CQMToken copy(kCmdCopy);
    (void)Copy(&copy);
    CQMToken end(0);
    CmdEndCommand(&end);
    if (fCut)
        GlDeleteEdited(e);
}

void GlAttribute(GLINEEDIT* e, CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    GLINE& line = e->line;
    switch (tok.m_wNumber) {
    case kCmdGraphicsLineType: EdtGraphicsLineSetType(&line, int(GlParam(tok, 0))); break;
    case kCmdGraphicsLineVerticalPosition:
        EdtGraphicsLineSetVertical(&line, int(GlParam(tok, 0)), GlMeasure(tok, 1, line.wVertPos));
        break;
    case kCmdGraphicsLineHorizontalPosition:
        EdtGraphicsLineSetHorizontal(&line, int(GlParam(tok, 0)), GlMeasure(tok, 1, line.wHorzPos),
                                     tok.HasParam(2) ? tok.GetParamByte(2) : line.bLeftColumn);
        break;
    case kCmdGraphicsLineSpacing:
        line.wSpaceAbove = GlMeasure(tok, 0, line.wSpaceAbove);
        if (tok.m_cParams >= 2)
            line.wSpaceBelow = GlMeasure(tok, 1, line.wSpaceBelow);
        break;
    case kCmdGraphicsLineThickness:
        if (tok.HasParam(0) && tok.IsParamMeasure(0)) {
            line.wThickness = WORD(tok.GetParamMeasure(0));
            line.bGeomFlags |= kEdtLineThicknessGiven;
        } else {
            line.bGeomFlags &= BYTE(~kEdtLineThicknessGiven);
        }
        break;
    case kCmdGraphicsLineLength: line.wLength = GlMeasure(tok, 0, line.wLength); break;
    case kCmdGraphicsLineColor: {
        BYTE abColour[4] = {line.bRed, line.bGreen, line.bBlue, line.bShade};
        (void)BoxReadColorParams(tok, 0, abColour);
        line.bRed = abColour[0];
        line.bGreen = abColour[1];
        line.bBlue = abColour[2];
        line.bShade = abColour[3];
        break;
    }
    case kCmdGraphicsLineUseColor:
        if (GlParam(tok, 0) == 1)
            line.bColorFlags &= BYTE(~kEdtLineStyleColor);
        else if (GlParam(tok, 0) == 0)
            line.bColorFlags |= kEdtLineStyleColor;
        break;
    case kCmdGraphicsLineStyle: GlSetStyle(e, pToken); break;
    case kGlCmdMove: GlMove(e, pToken); break;
    default: break;
    }
}

bool GlNeedsEdit(WORD w)
{
    return (w >= kCmdGraphicsLineType && w <= kGlCmdMove) || (w >= kCmdDeleteObject && w <= kGlCmdCopy);
}

// ---- State function ----

int GlStyleValueOk(const CQMToken& tok)
{
    if (!tok.HasParam(0))
        return 1;
    if (tok.ParamIsString(0))
        return 0;
    const LONG l = tok.ParamValue(0);
    return (l >= 0 && l <= kGlStyleNumberLast) || l == kGlStyleNamedFirst || l == kGlStyleNamedLast ? 0 : 1;
}

// Exactly nWant parameters: 0, else 2 for fewer and 3 for more.
int GlParamCount(const CQMToken& tok, UINT nWant)
{
    return tok.m_cParams == nWant ? 0 : tok.m_cParams < nWant ? 2 : 3;
}

int GlAttributeState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    switch (tok.m_wNumber) {
    case kCmdGraphicsLineType: return GlParam(tok, 0, -1) == 0 || GlParam(tok, 0, -1) == 1 ? 0 : 1;
    case kCmdGraphicsLineVerticalPosition: return GlParamCount(tok, GlParam(tok, 0) == 8 ? 2 : 1);
    case kCmdGraphicsLineHorizontalPosition: {
        const LONG l = GlParam(tok, 0);
        return GlParamCount(tok, l == 8 ? 2 : l == 9 ? 3 : 1);
    }
    case kCmdGraphicsLineThickness:
        return tok.HasParam(0) && (tok.IsParamMeasure(0) || tok.IsParamIntType(0)) ? 0 : 1;
    case kCmdGraphicsLineColor: return BoxValidColorParams(tok, 0);
    case kCmdGraphicsLineUseColor: return GlParam(tok, 0, -1) == 0 || GlParam(tok, 0, -1) == 1 ? 0 : 1;
    case kCmdGraphicsLineStyle: return GlStyleValueOk(tok);
    default: return 0;   // spacing, length and the move always pass
    }
}

// ---- Queries ----

// The query value of a placement code: vertical 1 top, 2 centre, 4 bottom, 6 baseline, 7 full,
// 8 set; horizontal 0 left, 2 centre, 3 right, 7 full, 8 set, 9 between columns.
LONG GlAlignValue(BYTE bPlace, bool fVertical)
{
    switch (bPlace) {
    case kEdtPlaceSet: return 8;
    case kEdtPlaceFirst: return fVertical ? 1 : 0;
    case kEdtPlaceSpecial: return fVertical ? 6 : 9;
    case kEdtPlaceSecond: return fVertical ? 4 : 3;
    case kEdtPlaceCentre: return 2;
    case kEdtPlaceFull: return 7;
    default: return fVertical ? 1 : 0;
    }
}

TOKENPARAM* GlCell(WORD wType, LONG lValue, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr)
        return nullptr;
    switch (wType) {
    case kTpTypeF: (void)pCells[0].SetTypeF(lValue, 0); break;
    case kTpTypeX: (void)pCells[0].SetTypeX(lValue, 0); break;
    default: (void)pCells[0].SetInteger(lValue, 0); break;
    }
    return pCells;
}

}  // namespace

// ---- Opening and closing ----

WORD EdtGraphicsLineOpenHere()
{
    VARCODEVIEW view{};
    GLINE line;
    if (!EngVarCodeAtCursor(&view) || !EdtGraphicsLineRead(view, &line))
        return GlNotice(kGlNoticeNoLine);
    if ((g_eng.bEditMode & kEngEditModeReview) != 0)
        return GlNotice(kGlNoticeReviewMode);
    if ((g_eng.bEditMode & kEngEditModeRevisions) != 0)
        return GlNotice(kGlNoticeRevisions);
    std::unique_ptr<GLINEEDIT> e(new (std::nothrow) GLINEEDIT);
    if (e == nullptr)
        return GlNotice(kGlNoticeNoMemory);
    try {
        e->earlier.reserve(2 + 2 * view.nIds + view.cbData);
    } catch (const std::bad_alloc&) {
        return GlNotice(kGlNoticeNoMemory);
    }
    e->earlier.push_back(view.bFlags);
    e->earlier.push_back(BYTE(view.nIds));
    e->earlier.insert(e->earlier.end(), view.pIds, view.pIds + 2 * view.nIds);
    e->earlier.insert(e->earlier.end(), view.pData, view.pData + view.cbData);
    e->wEarlierStyle = line.wStyleId;
    // The earlier code keeps its style for Cancel while the text holds a changed copy.
    e->fEarlierHeld = line.wStyleId != 0 && incrementPrefixCount(GlArea(), line.wStyleId) == 0;
    e->line = line;
    GlHoldStyle(e.get(), line.wStyleId, false);
    if (GlWebDocument()) {
        // A web document's line takes its colour from its style.
        e->line.bColorFlags = 0;
        if (!e->style.segments.empty()) {
            const LINESEGMENT& s = e->style.segments.front();
            e->line.bRed = s.bRed;
            e->line.bGreen = s.bGreen;
            e->line.bBlue = s.bBlue;
            e->line.bShade = s.bShading;
        }
    }
    e->hEarlier = EngMarkSave();
    e->hCurrent = EngMarkSave();
    e->hEnd = EngMarkSave();
    g_eng.pGraphicsLine = e.release();
    GlPushHooks();
    GlScrollIntoView(g_eng.pGraphicsLine->line);
    return 0;
}

WORD EdtGraphicsLineOpen(LONG nLine)
{
    const DWORD dwAt = GlNthLineOffset(nLine);
    if (dwAt == kGlNoOffset)
        return GlNotice(kGlNoticeNoLine);
    GlGotoOffset(dwAt);
    return EdtGraphicsLineOpenHere();
}

int EdtGraphicsLineCreate(int nType)
{
    if (GlEdit() != nullptr)
        return 1;
    std::unique_ptr<GLINEEDIT> e(new (std::nothrow) GLINEEDIT);
    if (e == nullptr) {
        (void)GlNotice(kGlNoticeNoMemory);
        return 1;
    }
    const WORD wLinePacket = GlTakeLinePacket();
    e->line = EdtGraphicsLineDefaults(GlWebDocument(), 0, wLinePacket);
    bool fMade = false;
    const WORD wStyle = GlStylePacket(0, nullptr, &fMade);
    GlHoldStyle(e.get(), wStyle, fMade);
    if (nType == 1) {
        e->line.bGeomFlags |= kEdtLineVertical;
        e->line.bVertPlace = kEdtPlaceFull;
        e->line.bHorzPlace = kEdtPlaceFirst;
    }
    e->bState = kGlEditNew;
    GLINEEDIT* p = e.release();
    g_eng.pGraphicsLine = p;
    GlInsertLine(p);
    if (g_eng.bPassOn == 0 && p->hCurrent >= kEngMarkNone) {
        // The insertion was refused (no line came: its packet use goes again), or every marker
        // is in use (the line stands, but cannot be edited): the line edit closes again.
        if ((p->bState & kGlEditWritten) == 0)
            (void)deletePrefix(GlArea(), wLinePacket);
        else
            (void)GlNotice(kGlNoticeNoMemory);
        GlReleaseStyle(p);
        g_eng.pGraphicsLine = nullptr;
        delete p;
        return 1;
    }
    if (g_eng.bPassOn == 0)
        GlRedrawWhole();
    // The code now holds the style's use.
    GlReleaseStyle(p);
    if (g_eng.bPassOn == 0)
        GlPushHooks();
    return 0;
}

bool EdtGraphicsLineTakeColor(const BYTE abRgb[3])
{
    GLINEEDIT* e = GlEdit();
    if (e == nullptr)
        return false;
    e->line.bRed = abRgb[0];
    e->line.bGreen = abRgb[1];
    e->line.bBlue = abRgb[2];
    e->line.bColorFlags &= BYTE(~kEdtLineStyleColor);
    return true;
}

void EdtGraphicsLineUpdateDisplay()
{
    GLINEEDIT* e = GlEdit();
    if (e == nullptr)
        return;
    auto buf = EdtGraphicsLineBuffer(e->line);
    GlReplaceCurrent(e, buf.data(), UINT(buf.size()), e->line.wStyleId);
    GlRedrawWhole();
    e->bState |= kGlEditUpdated;
}

DWORD EdtGraphicsLineOffset(LONG nLine)
{
    return g_eng.pText != nullptr ? GlNthLineOffset(nLine) : kGlNoOffset;
}

void EdtGraphicsLineEnd(BOOL fSave)
{
    GLINEEDIT* e = GlEdit();
    if (e == nullptr)
        return;
    if (g_eng.bPassOn != 0) {
        GlClose(e);
        return;
    }
    if (fSave) {
        EdtGraphicsLineUpdateDisplay();
        e->earlier.clear();
        if (GlWebDocument())
            EngMarkGotoReformat(e->hCurrent);
        else
            EngMarkGoto(e->hCurrent);
        (void)FmtCodeAdvance();
    } else if ((e->bState & kGlEditNew) != 0) {
        (void)GlDeleteCurrent(e);
    } else if ((e->bState & kGlEditUpdated) != 0) {
        GlReplaceCurrent(e, e->earlier.data(), UINT(e->earlier.size()), e->wEarlierStyle);
        EngMarkGoto(e->hCurrent);
    } else {
        EngMarkGoto(e->hCurrent);
    }
    GlClose(e);
}

// ---- Counting ----

LONG EdtGraphicsLineNumberHere()
{
    return GlWalkLines(EngTextCursorOffset(), 0, nullptr);
}

LONG EdtGraphicsLineCount()
{
    // Without a text (no document open) there is no line to count; the availability tests ask
    // at any time.
    if (g_eng.pText == nullptr)
        return 0;
    if (g_eng.doc.wContextKind != 0)
        return GlWalkLines(kGlNoOffset, 0, nullptr);
    PFXAREA* pArea = GlArea();
    if (pArea == nullptr)
        return 0;
    const DWORD dwPacket = getPrefix(pArea, kEdtLinePacketType, 0);
    if (dwPacket == 0)
        return 0;
    LONG n = getPrefixCount(pArea, dwPacket);
    const DWORD dwBound = DWORD(getPrefixCount(pArea, 0));
    for (DWORD id = 1; id < dwBound; ++id) {
        if ((getPrefixFlags(pArea, id) & kGlHiddenText) != 0)
            n -= PfxCountTextCodes(pArea, id, GlIsLineCode);
    }
    return n > 0 ? n : 0;
}

// ---- Handler, state function, queries ----

int EdtGraphicsLineCommand(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    GLINEEDIT* e = GlEdit();
    if (GlNeedsEdit(w) && e == nullptr) {
        (void)GlNotice(kGlNoticeNoLineEdit);
        return 0;
    }
    switch (w) {
    case kGlCmdCreate:
        (void)EdtGraphicsLineCreate(int(GlParam(*pToken, 0)));
        break;
    case kGlCmdDelete: GlDeleteLine(e, GlParam(*pToken, 0)); break;
    case kGlCmdEdit:
        if (e == nullptr)
            (void)EdtGraphicsLineOpen(GlParam(*pToken, 0));
        break;
    case kGlCmdEditNext:
    case kGlCmdEditPrevious: {
        if (e != nullptr)
            break;
        const DWORD dwAt = GlNearLineOffset(w == kGlCmdEditNext);
        if (dwAt == kGlNoOffset) {
            (void)GlNotice(kGlNoticeNoLine);
            break;
        }
        GlGotoOffset(dwAt);
        (void)EdtGraphicsLineOpenHere();
        break;
    }
    case kCmdGraphicsLineUpdateDisplay: EdtGraphicsLineUpdateDisplay(); break;
    case kGlCmdEnd: EdtGraphicsLineEnd(GlParam(*pToken, 0) == 1 ? TRUE : FALSE); break;
    case kCmdDeleteObject: GlDeleteEdited(e); break;
    case kGlCmdCut:
    case kGlCmdCopy: GlClip(e, w == kGlCmdCut); break;
    default:
        if (e != nullptr)
            GlAttribute(e, pToken);
        break;
    }
    return 0;
}

int EdtGraphicsLineState(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    const bool fOpen = GlEdit() != nullptr;
    switch (w) {
    case kGlCmdCreate:
    case kGlCmdEdit:
    case kGlCmdEditNext:
    case kGlCmdEditPrevious: return fOpen ? 1 : 0;
    case kGlCmdDelete: return 0;
    case kGlCmdEnd:
        return fOpen && (GlParam(*pToken, 0, -1) == 0 || GlParam(*pToken, 0, -1) == 1) ? 0 : 1;
    default: break;
    }
    if (!fOpen)
        return 1;
    return w >= kCmdGraphicsLineType && w <= kGlCmdMove ? GlAttributeState(pToken) : 0;
}

TOKENPARAM* EdtGraphicsLineQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    GLINEEDIT* e = GlEdit();
    if (wNumber == kGlQueryCount)
        return GlCell(kTpTypeF, EdtGraphicsLineCount(), pnCount);
    if (wNumber == kCmdEnvGraphicsLineNum) {
        LONG n = 0;
        if (e != nullptr) {
            n = GlWalkLines(GlCurrentOffset(e), 0, nullptr);
        } else {
            FmtGotoSavedMark();
            n = EdtGraphicsLineNumberHere();
        }
        return GlCell(kTpTypeF, n + 1, pnCount);
    }
    if (e == nullptr)
        return nullptr;
    const GLINE& l = e->line;
    switch (wNumber) {
    case kCmdEnvGraphicsLineType: return GlCell(kTpInteger, (l.bGeomFlags & kEdtLineVertical) != 0 ? 1 : 0, pnCount);
    case kCmdEnvGraphicsLineVerticalAlign: return GlCell(kTpInteger, GlAlignValue(l.bVertPlace, true), pnCount);
    case kCmdEnvGraphicsLineVerticalPosition: return GlCell(kTpTypeX, l.wVertPos, pnCount);
    case kCmdEnvGraphicsLineHorizontalAlign: return GlCell(kTpInteger, GlAlignValue(l.bHorzPlace, false), pnCount);
    case kCmdEnvGraphicsLineHorizontalPosition: return GlCell(kTpTypeX, l.wHorzPos, pnCount);
    case kCmdEnvGraphicsLineHorizontalColumn: return GlCell(kTpTypeF, l.bLeftColumn, pnCount);
    case kCmdEnvGraphicsLineTopSpacing: return GlCell(kTpTypeX, l.wSpaceAbove, pnCount);
    case kCmdEnvGraphicsLineBottomSpacing: return GlCell(kTpTypeX, l.wSpaceBelow, pnCount);
    case kCmdEnvGraphicsLineThickness:
        return (l.bGeomFlags & kEdtLineThicknessGiven) != 0 ? GlCell(kTpTypeX, l.wThickness, pnCount)
                                                            : GlCell(kTpInteger, kGlThicknessFromStyle, pnCount);
    case kCmdEnvGraphicsLineLength: return GlCell(kTpTypeX, l.wLength, pnCount);
    case kCmdEnvGraphicsLineColorRed: return GlCell(kTpInteger, l.bRed, pnCount);
    case kCmdEnvGraphicsLineColorGreen: return GlCell(kTpInteger, l.bGreen, pnCount);
    case kCmdEnvGraphicsLineColorBlue: return GlCell(kTpInteger, l.bBlue, pnCount);
    case kCmdEnvGraphicsLineColorShading: return GlCell(kTpInteger, l.bShade, pnCount);
    case kCmdEnvGraphicsLineUseColor: return GlCell(kTpInteger, (l.bColorFlags & kEdtLineStyleColor) != 0 ? 0 : 1, pnCount);
    case kCmdEnvGraphicsLineStyle: {
        WCHAR16 wz[kLineStyleNameChars + 1] = {};
        if (e->style.nNameLength > 0)
            for (size_t i = 0; i < kLineStyleNameChars && 2 * i < size_t(e->style.nNameLength); ++i)
                wz[i] = e->style.szName[i];
        return EngParamCellString(wz, pnCount);
    }
    default: return nullptr;
    }
}
