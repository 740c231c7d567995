// codeplaceholder.cpp: code icons at the end of a line and inline placeholder boxes with their
// captions, and comments printed in place.
#include "display/lines/codeplaceholder.h"

#include "display/driver/drawctx.h"
#include "display/driver/areas.h"
#include "display/driver/drawsetup.h"
#include "display/driver/services.h"
#include "display/dspstate.h"
#include "display/lines/codescan.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/listwalk.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "platform/maker/wio/wio.h"
#include "engine/enghooks.h"
#include "engine/codes.h"
#include "engine/comments.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/resstring.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

constexpr WORD kCpIconSeveral = 0xFFFF;
constexpr LONG kCpCommentExtra = 8;            // a comment code's box is this much taller
constexpr WORD kCpCaptionAttributes = 0x1000;
constexpr UINT kCpEmptyComment = 3315;         // the caption of a comment without text
constexpr UINT kCpComment = 3314;              // and of one with text, which follows it
constexpr BYTE kCpLineEndFirst = 0xAE;         // line-ending codes end a first text
constexpr BYTE kCpLineEndLast = 0xD0;

// The packet the code under the reader names: the first of its packet list (the reader stands on
// the code's subgroup byte, so the list's offsets are one less from there); 0 without a list.
WORD CpCodePacket(const CODEREADER* r)
{
    const int nFlags = EngReaderPeekByteAt(r, kVarOffFlags - 1);
    if (nFlags < 0 || (nFlags & kVarFlagHasIds) == 0 || EngReaderPeekByteAt(r, kVarOffIdCount - 1) <= 0)
        return 0;
    const UINT wId = EngReaderPeekWordAt(r, kVarOffIds - 1);
    return wId == kReaderWordEnd ? 0 : WORD(wId);
}

// The first text of text packet wPacket: its characters up to the first line end, codes passed
// over, at most kDspPlaceTextChars. Empty when the packet cannot be read as a text.
std::vector<WCHAR16> CpFirstText(WORD wPacket)
{
    std::vector<WCHAR16> text;
    CODEREADER r{};
    if (wPacket == 0 || EngReaderOpenPacket(&r, 0, wPacket, PfxBoundArea()) < 0)
        return text;
    while (text.size() < kDspPlaceTextChars) {
        const int b = EngReaderGetByte(&r);
        if (b < 0 || (b >= kCpLineEndFirst && b <= kCpLineEndLast))
            break;
        if (b >= kCodeCharFirst && b <= kCodeCharLast) {
            text.push_back(DspDocumentChar(BYTE(b)));
            continue;
        }
        if (b == kCodeExtChar) {
            const UINT w = EngReaderPeekWordAt(&r, 0);
            if (w != kReaderWordEnd)
                text.push_back(WCHAR16(w));
        }
        const DWORD dwBefore = EngReaderOffset(&r);
        DspSkipCodeGroup(&r, BYTE(b));
        if (b >= kCodeVarFirst && b <= kCodeVarLast && EngReaderOffset(&r) == dwBefore)
            break;
    }
    return text;
}

// The file name that packet wPacket keeps, empty when it cannot be read.
std::vector<WCHAR16> CpFileName(WORD wPacket)
{
    std::vector<WCHAR16> text;
    QMFNAME* pName = wPacket != 0 ? EngCallHook(g_engHooks.pfnFilPacketName, static_cast<QMFNAME*>(nullptr),
                                                PfxBoundArea(), wPacket)
                                  : nullptr;
    if (pName != nullptr && pName->wForm == kQmfnWide && pName->pValue != nullptr) {
        for (const auto* p = static_cast<const WCHAR*>(pName->pValue); *p != 0; ++p)
            text.push_back(WCHAR16(*p));
    }
    if (pName != nullptr)
        wfreeQMFNAME(pName);
    return text;
}

// The code icon bookkeeping of the line: the first code keeps its word and packet, the second
// makes it several (0xFFFF) and counts them.
void CpNoteIcon(DRAWCTX& c, WORD wCode, WORD wPacket)
{
    if (c.iconCode == 0) {
        c.iconCode = wCode;
        c.iconParam = wPacket;
        return;
    }
    c.iconParam = c.iconCode == kCpIconSeveral ? c.iconParam + 1 : 2;
    c.iconCode = kCpIconSeveral;
}

void CpMoveDown(DRAWCTX& c, LONG lAmount)
{
    DspDrawOps()->MovePen(0, lAmount);
    c.baselineY = WORD(c.baselineY + lAmount);
}

// On a normal-view line that starts a text area above its column set's top, the icon's code
// takes room below the line.
void CpRoomBelowLine(DRAWCTX& c, LONG lCodeHeight, LONG lMargin)
{
    const DSPLINE* pLine = c.lineRec;
    if ((pLine->kindFlags & kDlTextAreaStart) == 0 || c.lists == nullptr)
        return;
    const auto* pSet = static_cast<const DSPCOLSET*>(
        DspSlotRecord(&c.slots[kSlotColSet], &c.lists->list[kDspListColSets], c.state.word[kLsColSet]));
    if (pSet == nullptr || LONG(c.baselineY) >= pSet->topNormal)
        return;
    DspRunFlush(&c, 0);
    CpMoveDown(c, lCodeHeight + pLine->lineHeight + 2 * lMargin);
}

}  // namespace

void DspDrawPrintedComment(DRAWCTX* pCtx, WORD wPacket, LONG left, LONG top, LONG width, LONG height)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    DRAWREQ req = c.areaRequest != nullptr ? *c.areaRequest : DRAWREQ{};
    req.mode = WORD(req.mode | kDrawSingleArea);
    req.left = 0;
    req.top = 0;
    req.width = width;
    req.height = height;
    req.subDoc = wPacket;
    req.areaKind = kDrawAreaComment;
    ops->SetPageOrigin(left, top);
    (void)DspDrawSubDocArea(&req);
    ops->MoveOrigin(-left, 0);
}

bool DspLineTakesCodeIcons(const DSPLINE& line)
{
    if (DspPrinting())
        return false;
    const WORD wMode = DspCurrentViewMode();
    const bool bNarrow = LONG(line.innerRight) - LONG(line.innerLeft) < kDspPlaceNarrow ||
                         (line.kindFlags & (kDlTableLine | kDlColumnSegmentLast)) != 0;
    return wMode == kVwViewPage || wMode == kVwViewWeb || (wMode == kVwViewDraft && bNarrow);
}

LONG DspCodeIconWidth(LONG lHeight)
{
    const VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr || v->wMarkerWidth == 0 || v->wMarkerHeight == 0)
        return 0;
    if (lHeight >= LONG(v->wMarkerHeight))
        return LONG(v->wMarkerWidth);
    return lHeight * LONG(v->wMarkerWidth) / LONG(v->wMarkerHeight);
}

bool DspPlaceholdersShown()
{
    return EngCallHook(g_engHooks.pfnMarginIconsShown, FALSE) != FALSE;
}

void DspDrawCodePlaceholder(DRAWCTX* pCtx, UINT uCaption, BYTE bKind, WORD wCode)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    const DSPLINE* pLine = c.lineRec;
    if (ops == nullptr || pLine == nullptr || !DspPlaceholdersShown() || g_dsp.paintSuppressCount != 0)
        return;
    const bool bPrinting = DspPrinting();
    if (bPrinting && (EngCallHook(g_engHooks.pfnPrnPrintComments, FALSE) == 0 || (bKind & (kDspPlaceFile | kDspPlaceNote)) != 0))
        return;
    const WORD wPacket = CpCodePacket(&c.reader);
    const UINT wHeight = EngReaderPeekWordAt(&c.reader, LONG(DspCodeTailOffset(&c.reader)));
    const LONG lCodeHeight = wHeight == kReaderWordEnd ? 0 : LONG(wHeight);
    const VIEWSTATE* v = g_dsp.pView;
    const LONG lMargin = v != nullptr ? v->wIconMargin : 0;

    if (DspLineTakesCodeIcons(*pLine)) {
        CpNoteIcon(c, wCode, wPacket);
        if (DspCurrentViewMode() == kVwViewDraft)
            CpRoomBelowLine(c, lCodeHeight, lMargin);
        return;
    }

    // An inline box across the line.
    DspRunFlush(pCtx, 0);
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    const LONG x = pLine->innerLeft / wDiv;
    const LONG lWidth = pLine->innerRight / wDiv - x;
    // A comment keeps its line open: the formatter leaves the comment's room below the line,
    // before the next one, and the line's text on both sides of the code stays in the line's
    // band. Its box stands in that room, between the lines, and the pen stays on the line.
    const bool bBelowLine = !bPrinting && wCode == kEngCommentCode;
    const LONG y = bBelowLine ? LONG(c.boxTop) + c.boxHeight : LONG(c.boxTop);
    const LONG lHeight = lCodeHeight + 2 * lMargin + (wCode == kDspCodeComment ? kCpCommentExtra : 0);
    std::vector<WCHAR16> follow;
    if ((bKind & kDspPlaceNote) != 0) {
        follow = CpFirstText(wPacket);
        uCaption = follow.empty() ? kCpEmptyComment : kCpComment;
    } else if ((bKind & kDspPlaceFile) != 0) {
        follow = CpFileName(wPacket);
    }
    ops->PushDrawState();
    if ((bKind & kDspPlaceComment) != 0 || bPrinting) {
        // A comment whose packet cannot be read draws nothing in its place.
        if (getPrefixSize(PfxBoundArea(), wPacket) > 0) {
            if (bPrinting)
                ops->BeginPrintedComment();
            else
                ops->DrawButtonFrame(x, y, lWidth, lHeight, nullptr);
            DspDrawPrintedComment(pCtx, wPacket, x, y, lWidth, lHeight);
            if (bPrinting)
                ops->EndPrintedComment();
        }
    } else {
        ops->DrawButtonFrame(x, y, lWidth, lHeight, nullptr);
        ops->SetPenPosition(x + lMargin, y + lMargin + lCodeHeight);
        ops->SetAttributes(kCpCaptionAttributes, 0);
        if (uCaption != 0) {
            if (WCHAR16* pCaption = EngLoadStringW(uCaption)) {
                DspDrawString(pCtx, pCaption);
                EngFreeStringW(pCaption);
            }
        }
        if (!follow.empty()) {
            const WCHAR16 sep[] = {':', ' ', 0};
            DspDrawString(pCtx, sep);
            follow.push_back(0);
            DspDrawString(pCtx, follow.data());
        }
        DspRunFlush(pCtx, 0);
    }
    ops->PopDrawState();
    if (!bPrinting && !bBelowLine)
        CpMoveDown(c, lHeight);
}
