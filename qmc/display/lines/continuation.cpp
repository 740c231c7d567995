// continuation.cpp: the messages above and below notes that continue across pages, and the
// beginning of a note read for its number.
#include "display/lines/pagetexts.h"

#include "display/driver/drawctx.h"
#include "display/lines/codescan.h"
#include "display/lines/dspline.h"
#include "display/lines/linedraw.h"
#include "display/lines/margins.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/msgstateseams.h"
#include "engine/pfxcontext.h"

#include <cstring>

namespace {

// Draws the messages that mark a note as continued across pages, and reads a note's opening codes
// for its number. The message drawer loads the engine's continuation text state and runs the
// number reader once without drawing, so that formatting codes inside the number settle the font
// before the baseline is taken. Above a note it then reloads the state and draws number and
// message; below a note it draws the message alone, right-aligned. The line record is put back
// afterwards, but the text state stays changed.
constexpr BYTE kCnGroupStyle = 0xDD;
constexpr BYTE kCnSubNoteNumber = 0x0A;    // the note-number style code
constexpr BYTE kCnSubCodeEnd = 0x09;       // 0xD4/0x09 of kind 11 ends the number
constexpr int kCnEndKind = 11;
constexpr BYTE kCnLineEndFirst = 0xAE;
constexpr BYTE kCnLineEndLast = 0xD0;
constexpr BYTE kCnHyphenFirst = 0x83;
constexpr BYTE kCnHyphenLast = 0x85;
constexpr BYTE kCnHighlightOn = 0xFB;
constexpr BYTE kCnHighlightOff = 0xFC;
constexpr WORD kCnTabLineWidth = 1200;     // the temporary line tab codes are drawn against

// The 0xD4 subgroups that act in a note's number: colours, shade, fonts, spacing, font pairs.
bool CnActingFormatCode(BYTE bSub)
{
    // Subgroups outside this list do not act on the number; the walk steps over them as whole
    // groups.
    switch (bSub) {
    case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x23: case 0x4E: case 0x4F:
        return true;
    default:
        return false;
    }
}

// Clears lineRec even when the engine has no continuation state, so a caller must keep the pointer
// first. In that case the fonts, colours and attributes stay as they were.
void CnLoadMessageState(DRAWCTX& c)
{
    if (const ENGMSGSTATE* s = EngContinuationState()) {
        c.attributes = s->attributes;
        c.displayFlags = s->displayFlags;
        c.fontId = s->fontId;
        c.fontId2 = s->fontId2;
        std::memcpy(c.textColor, s->textColor, sizeof c.textColor);
        std::memcpy(c.underlineColor, s->underlineColor, sizeof c.underlineColor);
        std::memcpy(c.highlightColor, s->highlightColor, sizeof c.highlightColor);
        c.charSet = s->charSet;
    }
    c.forcedAttributes = 0;
    c.lineRec = nullptr;
}

}  // namespace

// Ignores everything until a note-number style code whose first data byte is '$' or '!', then acts
// on codes up to the number's end code, a line end or the end of the data. With fDraw false no
// characters are put, yet formatting codes still change the context, so the caller learns the
// state the number ends in. Reader and line record are restored; text state and segment fields are
// not.
void DspDrawNoteNumber(DRAWCTX* pCtx, WORD wNote, BOOL fDraw, LONG x)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr)
        return;
    const CODEREADER keepReader = c.reader;
    DSPLINE* const pKeepLine = c.lineRec;
    DSPLINE tabLine{};
    tabLine.width = kCnTabLineWidth;
    (void)EngReaderOpen(&c.reader, 0, wNote, PfxBoundArea());
    DspApplyTextState(pCtx);
    ops->SetTextColor(c.textColor[0], c.textColor[1], c.textColor[2], c.textColor[3]);
    c.segmentBreaks = 0;
    c.segmentIndex = 0;
    c.segmentX = WORD(x);

    bool bNumber = false;
    for (;;) {
        const int b = EngReaderGetByte(&c.reader);
        if (b < 0 || (b >= kCnLineEndFirst && b <= kCnLineEndLast))
            break;
        const BYTE bCode = BYTE(b);
        // Codes outside the variable range have no subgroup; the 0 used for them matches none of
        // the subgroups tested below.
        const int nSub = bCode >= kCodeVarFirst && bCode <= kCodeVarLast ? EngReaderPeekByteAt(&c.reader, 0) : 0;
        if (!bNumber) {
            if (bCode == kCnGroupStyle && nSub == kCnSubNoteNumber) {
                const int ch = DspCodeDataByte(&c.reader, 0);
                bNumber = ch == '$' || ch == '!';
            }
        } else if (bCode == kGroupFormat && nSub == kCnSubCodeEnd && DspCodeDataByte(&c.reader, 0) == kCnEndKind) {
            break;
        } else if (bCode >= kCodeCharFirst && bCode <= kCodeCharLast) {
            if (fDraw)
                DspRunPutChar(pCtx, DspDocumentChar(bCode));
            continue;
        } else if (bCode == kCodeSoftSpace || bCode == kCodeHardSpace) {
            if (fDraw)
                DspRunPutChar(pCtx, kDspSpace);
            continue;
        } else if (bCode >= kCnHyphenFirst && bCode <= kCnHyphenLast) {
            if (fDraw)
                DspRunPutChar(pCtx, WCHAR16('-'));
            continue;
        } else if (bCode == kCodeExtChar) {
            // The character is only peeked at, so this branch goes on to the group skip, unlike
            // the one-byte codes above.
            const UINT w = EngReaderPeekWordAt(&c.reader, 0);
            if (fDraw && w != kReaderWordEnd)
                DspRunPutChar(pCtx, WCHAR16(w));
        } else if (bCode == kCodeAttrOn || bCode == kCodeAttrOff) {
            DspLineAttributeCode(pCtx, bCode);
        } else if (bCode == kCnHighlightOn || bCode == kCnHighlightOff) {
            DspLineHighlightCode(pCtx, bCode == kCnHighlightOn);
        } else if (bCode == kGroupFormat && CnActingFormatCode(BYTE(nSub))) {
            if (DspLineFormatCode(pCtx, BYTE(nSub)))
                continue;
        } else if (bCode == kGroupTab) {
            // The tab line lives on this function's stack, so the context may point to it only
            // during this call.
            c.lineRec = &tabLine;
            DspDrawTabCode(pCtx, BYTE(nSub));
            c.lineRec = nullptr;
            continue;
        } else if (bCode == kCodeSkip88 || bCode == kCodeEndCenter) {
            DspRunFlush(pCtx, 0);
            ++c.segmentBreaks;
        }
        const DWORD dwBefore = EngReaderOffset(&c.reader);
        DspSkipCodeGroup(&c.reader, bCode);
        // A damaged code does not move the reader: nothing further can be read.
        if (bCode >= kCodeVarFirst && bCode <= kCodeVarLast && EngReaderOffset(&c.reader) == dwBefore)
            break;
    }
    DspRunFlush(pCtx, 0);
    c.reader = keepReader;
    c.lineRec = pKeepLine;
}

void DspDrawContinuation(DRAWCTX* pCtx, WORD wNote, LONG x, LONG y, LONG width, BOOL fTop)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr)
        return;
    DSPLINE* const pKeepLine = c.lineRec;
    CnLoadMessageState(c);
    DspDrawNoteNumber(pCtx, wNote, FALSE, x);
    // Must follow the pass without drawing, because the offset depends on the font that pass left
    // in the context.
    const LONG lBaseline = y + DspLineOffsetY(pCtx);
    c.baselineY = WORD(lBaseline);
    LPWSTR16 pwzText = EngCallHook(g_engHooks.pfnSysGetIntlString, LPWSTR16(nullptr), fTop ? kDspContinuedFrom : kDspContinuedOn, nullptr);
    if (pwzText == nullptr) {
        c.lineRec = pKeepLine;
        return;
    }
    if (fTop) {
        DspPlainSegmentAt(x, lBaseline);
        // The first pass left the state of the number's end; drawing has to begin again from the
        // message state.
        CnLoadMessageState(c);
        DspDrawNoteNumber(pCtx, wNote, TRUE, x);
    } else {
        const LONG lWidth = DspMeasureString(c.fontSlot, pwzText);
        // Ends the message at the right edge: with x 1000, width 6000 and a text 1500 wide it
        // starts at 5500 and ends at 7000.
        DspPlainSegmentAt(x + width - lWidth, lBaseline);
    }
    DspDrawString(pCtx, pwzText);
    DspRunFlush(pCtx, 0);
    // The string from the hook is owned here and freed once the run is flushed.
    EngHeapFree(pwzText);
    if (DspPrinting())
        ops->LineEnded();
    c.lineRec = pKeepLine;
}
