// linedraw.cpp: the line drawer's run: the start of a run, the reading loop and the handlers of
// the codes it draws. Every position comes from the display lists or the codes; nothing is
// measured for layout here.
#include "display/lines/linedraw.h"

#include "core/displaysettings.h"
#include "display/driver/drawctx.h"
#include "display/driver/linesetup.h"
#include "display/driver/services.h"
#include "display/driver/linebackground.h"
#include "display/lines/codescan.h"
#include "display/lines/codeplaceholder.h"
#include "display/lines/dspbox.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptextstate.h"
#include "display/lines/margins.h"
#include "display/lines/postnet.h"
#include "display/lines/printcodes.h"
#include "display/lines/textrun.h"
#include "display/lines/typingpage.h"
#include "display/screen/boxcache.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/numbering.h"
#include "engine/pfxcontext.h"
#include "engine/proofscan.h"
#include "engine/reclists.h"
#include "engine/resstring.h"
#include "display/lines/styleicon.h"
#include "format/fonts/fontcache.h"
#include "format/fmtstate.h"
#include "format/interp/styles.h"
#include "platform/maker/qstr/codesize.h"
#include "tools/proofflags.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kLdRunEndModeBits = 0x50;     // mode-flag bits cleared when a run ends
constexpr int kLdTextEnd = 0xFFFF;            // the end of the text reads as this code
constexpr BYTE kLdLineEndFirst = 0xAE;        // line-ending codes 0xAE to 0xD0
constexpr BYTE kLdLineEndLast = 0xD0;
constexpr BYTE kLdBreakRow = 0x20;              // break flags: the break ends a table row
constexpr BYTE kLdBreakTableEnd = 0x40;         // and the table
constexpr BYTE kLdHyphenFirst = 0x83;
constexpr BYTE kLdHyphenLast = 0x85;
constexpr BYTE kLdSymbolCharFirst = 0x91;     // characters of text 3306
constexpr BYTE kLdSymbolCharLast = 0x97;
constexpr UINT kLdSymbolCharsText = 3306;
constexpr BYTE kLdHighlightOn = 0xFB;
constexpr BYTE kLdHighlightOff = 0xFC;
constexpr BYTE kLdNoShade = 255;
constexpr BYTE kLdAttrCodeLimit = 0x80;       // attribute codes with a data byte below this act
constexpr int kLdAttrBits = 16;
constexpr BYTE kLdGroupNested = 0xE2;
constexpr BYTE kLdGroupMark = 0xD3;
constexpr BYTE kLdGroupNote = 0xD7;
constexpr BYTE kLdGroupNumber = 0xDA;
constexpr BYTE kLdGroupBox = 0xDF;
constexpr BYTE kLdGroupMerge = 0xDE;
constexpr BYTE kLdGroupStyle = 0xDD;
constexpr BYTE kLdStyleOff = 0x05;
constexpr BYTE kLdPlaceholdersHidden = 0x80;   // placeholder settings: no file placeholders
constexpr BYTE kLdSetRedrawsLine = 7;         // characters of this set ask for the line again
constexpr WORD kLdDecorateGaps = 0x0002;      // display flag: the gap of a pen move is decorated
constexpr BYTE kLdCharSetKorean = 0x81;
constexpr BYTE kLdProofKindOn = 5;
constexpr BYTE kLdProofKindOff = 4;
constexpr BYTE kLdUnderlineStyleMax = 6;
constexpr int kLdUnderlineStyleShift = 9;
constexpr BYTE kLdUnderlineNone = 255;        // fourth byte of an underline colour: the default
constexpr BYTE kLdUnderlineDefaultShade = 100;

bool LdReviewMode()
{
    return (g_eng.doc.bSelMode & kEngSelModeReview) != 0;
}

// Data peeks of the code whose lead byte the reader has just read.
LONG LdDataAt(const CODEREADER* r)
{
    return LONG(EngCodeDataOffset(r));
}
int LdDataByte(const CODEREADER* r, int k)
{
    return DspCodeDataByte(r, k);
}
UINT LdDataWord(const CODEREADER* r, int k)
{
    return DspCodeDataWord(r, k);
}

void LdSendColour(const DRAWCTX& c)
{
    DspDrawOps()->SetTextColor(c.textColor[0], c.textColor[1], c.textColor[2], c.textColor[3]);
}

void LdSendAttributeWords(const DRAWCTX& c)
{
    DspDrawOps()->SetAttributes(c.sentAttributes, c.displayFlags);
}

// The view's pen offset written into the code's data at data offset k (x, then y or the height
// above the field), so that the code can be found by position. A code whose data has no room
// for the four bytes is left as it is: writing would overwrite its tail and the codes after it.
void LdWritePenOffset(DRAWCTX& c, int k)
{
    constexpr UINT kPenBytes = 4;
    const LONG lData = LdDataAt(&c.reader);
    const UINT cbData = EngReaderPeekWordAt(&c.reader, lData - 2);
    if (lData == 0 || cbData == kReaderWordEnd || cbData < UINT(k) + kPenBytes)
        return;
    LONG x = 0;
    LONG y = 0;
    DspDrawOps()->GetPenOffset(&x, &y);
    const BYTE ab[kPenBytes] = {BYTE(x), BYTE(x >> 8), BYTE(y), BYTE(y >> 8)};
    CODEREADER w = c.reader;
    EngReaderBack(&w, -(lData + k));
    (void)EngReaderWrite(&w, sizeof ab, ab);
}

// A pen move along the baseline with the gap decorated like a tab; the plain words after it.
void LdDecoratedMove(DRAWCTX& c, bool bAbsolute, LONG v)
{
    const VIEWOPS* ops = DspDrawOps();
    ops->SetAttributes(c.sentAttributes, UINT(c.displayFlags | kLdDecorateGaps));
    if (bAbsolute)
        ops->PenToX(v);
    else
        ops->PenAdvance(v);
    LdSendAttributeWords(c);
}

void LdVerticalAdvance(DRAWCTX& c, LONG lAmount)
{
    const VIEWOPS* ops = DspDrawOps();
    if (DspPrinting() && (g_dsp.bPrintOrigin & 0x01) != 0 && c.lineRec != nullptr) {
        ops->MoveOrigin(0, -LONG(g_dsp.wPrintOriginOffset));
        ops->MoveOrigin(0, c.lineRec->baselinePrint);
        g_dsp.wPrintOriginOffset = c.lineRec->baselinePrint;
    }
    c.baselineY = WORD(c.baselineY + lAmount);
    ops->MovePen(0, lAmount);
}

void LdHighlight(DRAWCTX& c, bool bOn, const CODEREADER* r)
{
    if (EngCallHook(g_engHooks.pfnHighlightHidden, 0) != 0)
        return;
    if (bOn) {
        c.displayFlags |= kDcDispHighlight;
        for (int i = 0; i < 4; ++i)
            c.highlightColor[i] = BYTE(EngReaderPeekByteAt(r, i));
    } else {
        c.displayFlags &= WORD(~kDcDispHighlight);
        c.highlightColor[0] = c.highlightColor[1] = c.highlightColor[2] = 0;
        c.highlightColor[3] = kLdNoShade;
    }
    DspRunFlush(&c, 0);
    LdSendAttributeWords(c);
    c.sentDisplayFlags = c.displayFlags;
    DspDrawOps()->SetHighlightColor(c.highlightColor[0], c.highlightColor[1], c.highlightColor[2], c.highlightColor[3]);
}

void LdSetDisplayFlag(DRAWCTX& c, WORD wBit, bool bOn)
{
    if (bOn)
        c.displayFlags |= wBit;
    else
        c.displayFlags &= WORD(~wBit);
}

// The saved state of the DSPTEXTSTATE record named by the 32-bit word at data offset k of the
// code at the reader, or null when there is no such record.
const DSPSAVEDSTATE* LdSavedState(DRAWCTX& c, int k, bool bSecond)
{
    const DWORD iRecord = EngReaderPeekLongAt(&c.reader, LdDataAt(&c.reader) + k);
    if (c.lists == nullptr || iRecord >= c.lists->list[kDspListTextStates].cRecords)
        return nullptr;
    const auto* pRec = static_cast<const DSPTEXTSTATE*>(DAMlock(&c.lists->list[kDspListTextStates], iRecord));
    if (pRec == nullptr)
        return nullptr;
    return bSecond ? &pRec->secondState : &pRec->firstState;
}

// Enters a saved text state of the nested-text code at the reader: its colour, attributes and
// fonts applied, the pen moved by its offsets. A missing record does nothing.
void LdEnterSavedState(DRAWCTX& c, bool bSecond)
{
    const DSPSAVEDSTATE* pState = LdSavedState(c, 0, bSecond);
    if (pState == nullptr)
        return;
    const DSPSAVEDSTATE& s = *pState;
    for (int i = 0; i < 4; ++i)
        c.textColor[i] = s.color[i];
    (void)DspReadSavedState(&c, 0, bSecond);
    DspApplyTextState(&c);
    if (!LdReviewMode())
        LdSendColour(c);
    const VIEWOPS* ops = DspDrawOps();
    ops->SetAttributes(0, 0);
    ops->PenAdvance(s.xOffset);
    LdSendAttributeWords(c);
    LdVerticalAdvance(c, s.yOffset);
}

void LdProofMarks(DRAWCTX& c)
{
    const int nKind = LdDataByte(&c.reader, 0) & 0x0F;
    if (nKind == kLdProofKindOff) {
        c.displayFlags &= WORD(~(kDcDispSpellMark | kDcDispGrammarMark));
        return;
    }
    if (nKind != kLdProofKindOn)
        return;
    const int b5 = LdDataByte(&c.reader, 5);
    if (b5 < 0 || DspPrinting())
        return;
    const UINT uAuto = EngCallHook(g_engHooks.pfnPrfQueryAutoProofFlags, 0u);
    if ((b5 & 0x02) == 0 && (b5 & 0x01) != 0 && (uAuto & kPrfAutoSpelling) != 0)
        c.displayFlags |= kDcDispSpellMark;
    else if ((b5 & 0x02) != 0 && (uAuto & kPrfAutoGrammar) != 0)
        c.displayFlags |= kDcDispGrammarMark;
}

// The 16-bit characters of a 0xD4/38 or 39 code, from its data start to its tail word.
void LdDrawCodeChars(DRAWCTX& c)
{
    const LONG lData = LdDataAt(&c.reader);
    const LONG lTail = LONG(DspCodeTailOffset(&c.reader));
    for (LONG i = lData; i + 1 < lTail; i += 2) {
        const UINT w = EngReaderPeekWordAt(&c.reader, i);
        if (w == 0 || w == kReaderWordEnd)
            break;
        DspRunPutChar(&c, WCHAR16(w));
    }
}

// After 0xD4/38: the codes up to the next plain character, 0xF0 character or the end.
void LdSkipToNextChar(DRAWCTX& c)
{
    for (;;) {
        const int b = EngReaderPeekByteAt(&c.reader, 0);
        if (b < 0 || (b >= kCodeCharFirst && b <= kCodeCharLast) || b == kCodeExtChar)
            return;
        (void)EngReaderGetByte(&c.reader);
        DspSkipCodeGroup(&c.reader, BYTE(b));
    }
}

// Overstrike (0xD4/29): the characters of the code drawn one over the other, each centred on
// half the overstrike width, then the pen advanced by the whole width. Attribute words in the
// string switch an attribute on (0xFC66 to 0xFC75) or off (0xFC76 up) for the characters after
// them only.
void LdOverstrike(DRAWCTX& c)
{
    constexpr int kMaxWords = 64;
    constexpr UINT kAttrOnFirst = 0xFC66;
    constexpr UINT kAttrOffFirst = 0xFC76;
    DspRunFlush(&c, 0);
    const VIEWOPS* ops = DspDrawOps();
    const CODEREADER* r = &c.reader;
    const LONG lData = LdDataAt(r);
    std::vector<WCHAR16> words;
    LONG lEnd = lData;
    for (int i = 0; i < kMaxWords; ++i, lEnd += 2) {
        const UINT w = EngReaderPeekWordAt(r, lEnd);
        if (w == 0 || w == kReaderWordEnd)
            break;
        words.push_back(WCHAR16(w));
    }
    const LONG lWidth = SHORT(EngReaderPeekWordAt(r, lEnd + (DspPrinting() ? 2 : 4)));
    const LONG lCentre = lWidth / 2;
    WORD wAttr = c.sentAttributes;
    for (WCHAR16 w : words) {
        if (w >= kAttrOnFirst && w < kAttrOffFirst) {
            wAttr |= WORD(1u << (w - kAttrOnFirst));
            ops->SetAttributes(wAttr, c.displayFlags);
            continue;
        }
        if (w >= kAttrOffFirst) {
            if (w - kAttrOffFirst < kLdAttrBits)
                wAttr &= WORD(~(1u << (w - kAttrOffFirst)));
            ops->SetAttributes(wAttr, c.displayFlags);
            continue;
        }
        const WCHAR16 sz[2] = {w, 0};
        const LONG lChar = DspMeasureString(c.fontSlot, sz);
        const LONG lBack = lCentre - lChar / 2;
        ops->MovePen(lBack, 0);
        DspRunPutChar(&c, w);
        DspRunFlush(&c, 0);
        ops->MovePen(-lBack - lChar, 0);
    }
    c.sentAttributes = kDcSendAgain;
    DspApplyTextState(&c);
    ops->MovePen(lWidth, 0);
}

// Number display (0xDA): in a single-area drawing of a line holding generated numbers, the
// page's current number in its style replaces the text stored after the code, up to the closing
// 0xDA code. True when the code and its stored text were read here.
bool LdNumberCode(DRAWCTX& c, BYTE bSub)
{
    constexpr BYTE kFirstNumber = 4;
    constexpr BYTE kLastNumber = 10;
    constexpr UINT kNumberChars = 40;
    if (bSub < kFirstNumber || bSub > kLastNumber || (bSub & 1) != 0 || c.pageRec == nullptr)
        return false;
    // FIXME: subgroup 20, the document-wide number pair, is drawn from its stored text.
    if ((c.mode & kDrawSingleArea) == 0 || c.lineRec == nullptr || (c.lineRec->extraFlags & kDxPageNumbers) == 0)
        return false;
    const int i = (bSub - kFirstNumber) / 2;
    WCHAR16 buf[kNumberChars];
    (void)EngFormatNumberStyle(c.pageRec->numbers[i], c.pageRec->numberStyles[i], nullptr, buf, kNumberChars);
    DspDrawString(&c, buf);
    (void)EngReaderSkipCodeRest(&c.reader, kLdGroupNumber);
    for (;;) {
        const int b = EngReaderGetByte(&c.reader);
        if (b < 0)
            break;
        if (b == kLdGroupNumber) {
            (void)EngReaderSkipCodeRest(&c.reader, kLdGroupNumber);
            break;
        }
        DspSkipCodeGroup(&c.reader, BYTE(b));
    }
    g_dsp.fNumberDrawn = 1;
    return true;
}

// A graphics box code (0xDF): a character box drawn in its place on the line. The line's rectangle is
// collected for the overlap pass outside printing (narrowed by the inset when the box asks);
// the drawn extent goes back into the box's record, and the line's font is selected again.
void DspDrawBoxCode(DRAWCTX& c)
{
    DspRunFlush(&c, 0);
    DWORD n = 0;
    if (!EngCallHook(g_engHooks.pfnBoxCodeNumber, FALSE, &c.reader, &n) || c.lists == nullptr || n >= c.lists->list[kDspListBoxes].cRecords)
        return;
    // A single-area drawing limited to a range of box numbers leaves the boxes outside it alone.
    if ((c.mode & kDrawSingleArea) != 0 && (c.mode & kDrawBoxRange) != 0 && (n < c.boxRange[0] || n > c.boxRange[1]))
        return;
    auto* pBox = static_cast<DSPBOX*>(DAMlock(&c.lists->list[kDspListBoxes], n));
    if (pBox == nullptr)
        return;
    // Only a box that stands in its line (a character box) is the line's to draw: the page's box
    // drawer draws every other kind, and skips this one.
    if (pBox->kind != kDbSkipKind)
        return;
    const VIEWOPS* ops = DspDrawOps();
    const bool bOwnState = (pBox->drawFlags & kDbDrawnInOwnState) != 0;
    if (bOwnState) {
        ops->PushDrawState();
        ops->SetPenPosition(pBox->x, pBox->y);
    }
    const bool bPrinting = DspPrinting();
    if (!bPrinting) {
        const WORD wInset = (pBox->insetFlags & kDbInsetNarrows) != 0 ? pBox->inset : 0;
        if (EngRectListAdd(&c.rects, WORD(c.boxLeft + wInset), c.boxTop, WORD(c.boxLeft + c.boxWidth - wInset),
                           WORD(c.boxTop + c.boxHeight)) != 0)
            c.flags |= kDcRectsCollected;
    }
    LONG lLeft = 0;
    LONG lRight = 0;
    DspBoxDrawCached(&c, pBox, &lLeft, &lRight);
    pBox->drawnLeft = lLeft;
    pBox->drawnRight = lRight;
    if (bOwnState)
        ops->PopDrawState();
    // The line's text goes on past a box the formatter gave room on the line.
    if ((pBox->drawFlags & kDbTakesLineRoom) != 0)
        ops->MovePen(pBox->width, 0);
    if (!bPrinting) {
        if (const AFONTSCREEN* pFont = DspFontSlotRecord(c.fontSlot))
            ops->SetFont(pFont->font);
    }
}

// A merge code (0xDE) where the display settings show them: its name, or ")" closing it, or
// with markers only the marker character; drawn with the shaded-text attribute bit.
void LdMergeCode(DRAWCTX& c, BYTE bSub)
{
    constexpr WORD kShowMerge = 0x02;
    constexpr WORD kMarkersOnly = 0x04;
    constexpr BYTE kClosingFirst = 0x30;
    constexpr WCHAR16 kMarkerChar = 0x05A9;
    const WORD wShow = g_appDisplaySettings.wMergeCodes;
    if ((wShow & kShowMerge) == 0)
        return;
    const bool bOpening = bSub < kClosingFirst || (bSub & 1) == 0;
    std::u16string text;
    if ((wShow & kMarkersOnly) != 0) {
        if (!bOpening)
            return;
        text = std::u16string(1, char16_t(kMarkerChar));
    } else {
        if (!bOpening) {
            text = u")";
        } else if (const WCHAR16* pwzName = EngCallHook(g_engHooks.pfnMergeCodeName, LPCWSTR16(nullptr), bSub); pwzName != nullptr) {
            for (; *pwzName != 0; ++pwzName)
                text += char16_t(*pwzName);
        }
    }
    DspRunFlush(&c, 0);
    const VIEWOPS* ops = DspDrawOps();
    ops->SetAttributes(UINT(c.sentAttributes | kDspAttrShaded), c.displayFlags);
    for (char16_t ch : text)
        DspRunPutChar(&c, WCHAR16(ch));
    DspRunFlush(&c, 0);
    LdSendAttributeWords(c);
}

// The handlers of the 0xD4 subgroups; true when the handler read past the code itself.
bool LdFormatCode(DRAWCTX& c, BYTE bSub)
{
    CODEREADER* r = &c.reader;
    const VIEWOPS* ops = DspDrawOps();
    const bool bPrinting = DspPrinting();
    switch (bSub) {
    case 0x02:
    case 0x03:
        LdSetDisplayFlag(c, bSub == 0x02 ? kDcDispUnderlineSpaces : kDcDispUnderlineTabs, (LdDataByte(r, 0) & 1) != 0);
        DspApplyTextState(&c);
        return false;
    case 0x04: {
        DspRunFlush(&c, 0);
        if ((LdDataByte(r, 0) & 1) != 0) {
            const WORD x = WORD(LdDataWord(r, 1));
            LdDecoratedMove(c, /*bAbsolute=*/true, x);
            c.segmentX = x;
            ++c.segmentBreaks;
            DspSegmentStart(&c);
        } else {
            LdDecoratedMove(c, /*bAbsolute=*/false, SHORT(LdDataWord(r, bPrinting ? 4 : 6)));
        }
        return false;
    }
    case 0x05:
        DspRunFlush(&c, 0);
        LdVerticalAdvance(c, SHORT(WORD(LdDataWord(r, 0) - LdDataWord(r, 4))));
        return false;
    case 0x09: DspDrawCodePlaceholder(&c, 3308, kDspPlaceFile, 0x09D4); return false;
    case 0x0E: DspDrawCodePlaceholder(&c, 3309, kDspPlaceFile, 0x0ED4); return false;
    case 0x0F: DspDrawCodePlaceholder(&c, 3310, kDspPlaceFile, 0x0FD4); return false;
    case 0x1D: DspDrawCodePlaceholder(&c, 0, 0, 0x1DD4); return false;
    case 0x31: DspDrawCodePlaceholder(&c, 3314, kDspPlaceNote, 0x31D4); return false;
    case 0x16:
        LdSetDisplayFlag(c, kDcDispKerning, (LdDataByte(r, 0) & 1) != 0);
        return false;
    case 0x18:
        DspRunFlush(&c, 0);
        if (!LdReviewMode()) {
            for (int i = 0; i < 3; ++i)
                c.textColor[i] = BYTE(LdDataByte(r, i));
        }
        LdSendColour(c);
        return false;
    case 0x19:
        DspRunFlush(&c, 0);
        c.textColor[3] = BYTE(LdDataByte(r, 0));
        LdSendColour(c);
        return false;
    case 0x1A:
    case 0x1B:
        c.fontId = WORD(LdDataWord(r, 4));
        DspApplyTextState(&c);
        return false;
    case 0x23:
        DspRunFlush(&c, 0);
        c.wordSpacing = WORD(LdDataWord(r, 0));
        c.letterSpacing = WORD(LdDataWord(r, 2));
        // Without font substitution the font stays: only its spacing goes to the view again.
        if (g_dsp.fFontSubstOff != 0) {
            DspSelectFontSlot(&c, c.fontSlot);
            if (const AFONTSCREEN* pFont = DspFontSlotRecord(c.fontSlot))
                ops->SetLineSpacing(pFont->ascent, pFont->descent, 0);
        } else {
            DspApplyTextState(&c);
        }
        return false;
    case 0x28:
        ops->NotePrintCode();
        return false;
    case 0x29:
        LdOverstrike(c);
        return false;
    case 0x2D:
        LdSetDisplayFlag(c, kDcDispProofingOff, (LdDataByte(r, 0) & 1) != 0);
        return false;
    case 0x15:
        if (bPrinting)
            DspSendPrinterCommand(&c);
        return false;
    case 0x25:
        if (bPrinting)
            DspEmitBookmark(&c);
        return false;
    case 0x30:
        DspDrawPostnet(&c);
        return false;
    case 0x34:
        g_dsp.fLinkColour = 1;
        if (bPrinting)
            DspEmitHyperlink(&c);
        else
            LdWritePenOffset(c, 0);
        return false;
    case 0x37:
        if (!bPrinting)
            LdWritePenOffset(c, 0);
        else
            DspEmitLinkEnd(&c);
        g_dsp.fLinkColour = 0;
        return false;
    case 0x38:
    case 0x39:
        LdDrawCodeChars(c);
        if (bSub != 0x38)
            return false;
        (void)EngReaderSkipCodeRest(r, kGroupFormat);
        LdSkipToNextChar(c);
        return true;
    case 0x3A:
    case 0x3B:
        if ((g_dsp.bPlaceholderSettings & kLdPlaceholdersHidden) != 0)
            return false;
        DspDrawCodePlaceholder(&c, bSub == 0x3A ? 3311 : 3312, kDspPlaceFile, WORD(kGroupFormat | (bSub << 8)));
        return false;
    case 0x4E:
    case 0x4F:
        c.fontId2 = WORD(LdDataWord(r, 4));
        DspApplyTextState(&c);
        return false;
    case 0x56:
    case 0x57:
        if (!LdReviewMode())
            return false;
        DspRunFlush(&c, 0);
        if (bSub == 0x56)
            EngCallHook(g_engHooks.pfnCmpReviewerColor, WORD(LdDataWord(r, 6)), c.textColor);
        else
            std::memcpy(c.textColor, g_dsp.reviewColour, sizeof c.textColor);
        LdSendColour(c);
        return false;
    case 0x58:
    case 0x59: {
        if (!LdReviewMode())
            return false;
        DspRunFlush(&c, 0);
        LdSetDisplayFlag(c, kDcDispReviewerColour, bSub == 0x58);
        DspApplyTextState(&c);
        // 0x58 names its reviewer as 0x56 does; 0x59 in its tail word, 0xFFFF the default colour.
        const UINT wReviewer = bSub == 0x58 ? LdDataWord(r, 6) : EngReaderPeekWordAt(r, LONG(DspCodeTailOffset(r)));
        if (wReviewer == kReaderWordEnd)
            std::memcpy(c.textColor, g_dsp.reviewColour, sizeof c.textColor);
        else
            EngCallHook(g_engHooks.pfnCmpReviewerColor, WORD(wReviewer), c.textColor);
        LdSendColour(c);
        return false;
    }
    case 0x5C:
    case 0x5D:
    case 0x5E:
    case 0x64:
    case 0x65:
        // A web code's data are its element's identity and size (a form's width and height, a
        // control's kind, width and height), which the registration and the formatter read: the
        // pen offset is not written into them; the element is drawn at the view's pen.
        EngCallHook(g_engHooks.pfnFilRegisterFormField, r);
        return false;
    case 0x5F:
        LdProofMarks(c);
        return false;
    case 0x62: {
        const int v = LdDataByte(r, 0);
        c.displayFlags &= WORD(~kDcDispUnderlineStyle);
        if (v >= 1 && v <= kLdUnderlineStyleMax)
            c.displayFlags |= WORD(v << kLdUnderlineStyleShift);
        return false;
    }
    case 0x60:
    case 0x61:
        DspNoteRegionPosition(&c, bSub);
        return false;
    case 0x63:
        if (LdReviewMode())
            return false;
        for (int i = 0; i < 4; ++i)
            c.underlineColor[i] = BYTE(LdDataByte(r, i));
        LdSetDisplayFlag(c, kDcDispOwnUnderlineColour, c.underlineColor[3] != kLdUnderlineNone);
        DspRunFlush(&c, 0);
        LdSendAttributeWords(c);
        c.sentDisplayFlags = c.displayFlags;
        if ((c.displayFlags & kDcDispOwnUnderlineColour) != 0)
            ops->SetUnderlineColor(c.underlineColor[0], c.underlineColor[1], c.underlineColor[2], c.underlineColor[3]);
        else
            ops->SetUnderlineColor(0, 0, 0, kLdUnderlineDefaultShade);
        return false;
    default:
        return false;
    }
}

void LdNestedCode(DRAWCTX& c, BYTE bSub)
{
    switch (bSub) {
    case 0x04:
        ++c.nestedDepth;
        LdEnterSavedState(c, /*bSecond=*/false);
        return;
    case 0x05:
        LdEnterSavedState(c, /*bSecond=*/true);
        return;
    case 0x08:
        if (c.nestedDepth > 0)
            --c.nestedDepth;
        return;
    case 0x0C:
        c.charSet = BYTE(LdDataByte(&c.reader, 0));
        if (c.charSet == kLdCharSetKorean) {
            LdSendAttributeWords(c);
            LdSendColour(c);
        }
        return;
    default:
        return;
    }
}

// A character of resource text 3306 (the symbols of codes 0x91 to 0x97); an index past the
// text's end draws nothing.
void LdSymbolChar(DRAWCTX& c, BYTE bCode)
{
    WCHAR16* pText = EngLoadStringW(kLdSymbolCharsText);
    if (pText == nullptr)
        return;
    const int iChar = bCode - kLdSymbolCharFirst;
    int n = 0;
    while (pText[n] != 0)
        ++n;
    if (iChar < n)
        DspRunPutChar(&c, pText[iChar]);
    EngFreeStringW(pText);
}

void LdExtChar(DRAWCTX& c)
{
    const WCHAR16 ch = WCHAR16(EngReaderPeekWordAt(&c.reader, 0));
    DspRunPutChar(&c, ch);
    if ((ch >> 8) == kLdSetRedrawsLine) {
        if (EngRectListAdd(&c.rects, c.boxLeft, c.boxTop, WORD(c.boxLeft + c.boxWidth), WORD(c.boxTop + c.boxHeight)) != 0)
            c.flags |= kDcRectsCollected;
        c.overlapRedraw = 1;
    }
}

void LdAttributeCode(DRAWCTX& c, BYTE bCode)
{
    const int n = EngReaderPeekByteAt(&c.reader, 0);
    if (n < 0 || n >= kLdAttrCodeLimit || n >= kLdAttrBits)
        return;
    if (bCode == kCodeAttrOn)
        c.attributes |= WORD(1u << n);
    else
        c.attributes &= WORD(~(1u << n));
    // Redline text makes a change bar due for its line (the line end drops it once the
    // attribute is off); the bar takes the fonts of the redline text, so that it stands as tall
    // as the text it marks.
    if ((c.attributes & kDspAttrShaded) != 0) {
        c.marginFlags |= kDcChangeBarDue;
        g_dsp.awChangeBarFonts[0] = c.fontId;
        g_dsp.awChangeBarFonts[1] = c.fontId2;
    }
    DspApplyTextState(&c);
}

namespace {

constexpr WORD kLdStyleOnWord = 0x04DD;
constexpr WORD kLdStyleOffWord = 0x05DD;
constexpr BYTE kLdAttrIgnored = 0x80;     // an attribute code the layout found changing nothing
constexpr DWORD kLdStyleLinesBack = 256;  // lines searched back for a style's on code

// The code at a reader standing on its lead byte, as the style walks need it: its size, its code
// word, its style id (a style code's first listed id, else 0), whether the layout marked it
// ignored, and an attribute code's attribute. Size 0 at the end or at a damaged code.
struct LDCODE {
    UINT cb = 0;
    WORD wWord = 0;
    WORD wStyle = 0;
    bool fIgnored = false;
    BYTE bAttr = 0;
};

LDCODE LdCodeAt(const CODEREADER& r)
{
    LDCODE k;
    BYTE ab[16] = {};
    size_t n = 0;
    for (; n < sizeof ab; ++n) {
        const int b = EngReaderPeekByteAt(&r, LONG(n));
        if (b < 0)
            break;
        ab[n] = BYTE(b);
    }
    if (n == 0)
        return k;
    if (EngCodeClass(ab[0]) == kCodeClassVar) {
        if (n < kVarOffFlags + 1)
            return k;
        k.cb = UINT(ab[2] | (ab[3] << 8));
        k.wWord = EngMakeCodeWord(ab[0], ab[1]);
        k.fIgnored = (ab[kVarOffFlags] & kVarFlagDisabled) != 0;
        if ((ab[kVarOffFlags] & kVarFlagHasIds) != 0 && n >= kVarOffIds + 2 && ab[kVarOffIdCount] != 0)
            k.wStyle = WORD(ab[kVarOffIds] | (ab[kVarOffIds + 1] << 8));
        return k;
    }
    k.cb = EngRawCodeSize(ab, n);
    k.wWord = EngCodeWordAt(ab, n);
    if ((ab[0] == kCodeAttrOn || ab[0] == kCodeAttrOff) && n >= 2) {
        k.fIgnored = (ab[1] & kLdAttrIgnored) != 0;
        k.bAttr = BYTE(ab[1] & ~kLdAttrIgnored);
    }
    return k;
}

// The text offset of the on code (0x04DD) of wStyle that the off code at dwOff ends: the last one
// in the off code's paragraph before it that no off code of the style follows, found from the
// starts of the lines laid out, back from the line drawn to the line the paragraph starts on.
// -1 when there is none, or the lines do not reach back to it.
LONG LdStyleOnBehind(const DRAWCTX& c, WORD wStyle, DWORD dwOff)
{
    if (c.lists == nullptr)
        return -1;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    const DWORD iLast = c.runFirst;
    for (DWORD i = 0; i <= std::min(iLast, kLdStyleLinesBack); ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLast - i));
        if (pLine == nullptr || pLine->textStart > dwOff)
            return -1;
        CODEREADER r = c.reader;
        if (EngReaderReopen(&r, LONG(pLine->textStart)) < 0)
            return -1;
        LONG lOn = -1;
        bool bBreak = false;
        while (EngReaderOffset(&r) < dwOff) {
            const LDCODE k = LdCodeAt(r);
            if (k.cb == 0)
                return -1;
            if (EngIsNotHardBreak(k.wWord) == 0) {
                bBreak = true;
                lOn = -1;
            } else if (!k.fIgnored && k.wStyle == wStyle && k.wWord == kLdStyleOnWord) {
                lOn = LONG(EngReaderOffset(&r));
            } else if (!k.fIgnored && k.wStyle == wStyle && k.wWord == kLdStyleOffWord) {
                lOn = -1;
            }
            if (EngReaderReopen(&r, LONG(EngReaderOffset(&r) + k.cb)) < 0 && EngReaderOffset(&r) < dwOff)
                return -1;
        }
        if (lOn >= 0 || bBreak)
            return lOn;
    }
    return -1;
}

}  // namespace

// A style's off code: the attributes the style's codes switched on end with it, as the formatter
// ends them there (TokApplyStyleOff), so the rest of the line is drawn without them; it takes
// back only the use the style added. The text from the style's on code to the off code tells it,
// as the formatter counts it: an attribute it leaves on (counted from none) ends unless it was on
// already where the style began (the layout marked the first code switching it on there ignored:
// it changed nothing) or the text switched it on once more inside the style. An off code kept
// for undo (marked ignored) ends nothing. The reader stands after the lead byte: subgroup, size
// word, flags, then the id list's count and first id.
void LdStyleOffCode(DRAWCTX& c)
{
    const DWORD dwOff = EngReaderOffset(&c.reader) - 1;
    CODEREADER rOff = c.reader;
    if (EngReaderReopen(&rOff, LONG(dwOff)) < 0)
        return;
    const LDCODE off = LdCodeAt(rOff);
    if (off.fIgnored || off.wStyle == 0)
        return;
    const LONG lOn = LdStyleOnBehind(c, off.wStyle, dwOff);
    if (lOn < 0)
        return;
    const std::vector<BYTE> attrs = FmtStyleOnAttrs(off.wStyle);
    int aCount[kLdAttrBits] = {};
    bool aOnBefore[kLdAttrBits] = {};
    bool aSeen[kLdAttrBits] = {};
    CODEREADER r = c.reader;
    if (EngReaderReopen(&r, lOn) < 0)
        return;
    while (EngReaderOffset(&r) < dwOff) {
        const LDCODE k = LdCodeAt(r);
        if (k.cb == 0)
            break;
        if ((BYTE(k.wWord) == kCodeAttrOn || BYTE(k.wWord) == kCodeAttrOff) && k.bAttr < kLdAttrBits) {
            int& n = aCount[k.bAttr];
            if (BYTE(k.wWord) == kCodeAttrOn) {
                if (!aSeen[k.bAttr])
                    aOnBefore[k.bAttr] = k.fIgnored;
                aSeen[k.bAttr] = true;
                ++n;
            } else {
                n = std::max(n - 1, 0);
            }
        }
        if (EngReaderReopen(&r, LONG(EngReaderOffset(&r) + k.cb)) < 0)
            break;
    }
    const WORD wBefore = c.attributes;
    for (const BYTE a : attrs)
        if (a < kLdAttrCodeLimit && a < kLdAttrBits && aCount[a] == 1 && !aOnBefore[a])
            c.attributes &= WORD(~(1u << a));
    if (c.attributes != wBefore)
        DspApplyTextState(&c);
}

// In a header, footer or similar area (area kinds 3 and 4) a line holding nested text takes
// the height of the nested text that stands within it, and the page's text extent grows to it;
// in the overlap pass its guidelines are drawn from the ink top.
void LdNestedTextArea(DRAWCTX& c)
{
    constexpr BYTE kAreaNestedFirst = 3;
    constexpr BYTE kAreaNestedLast = 4;
    constexpr BYTE kPassOverlap = 0x02;
    DSPLINE* pLine = c.lineRec;
    if (c.areaKind < kAreaNestedFirst || c.areaKind > kAreaNestedLast || (pLine->extraFlags2 & kDx2NestedText) == 0)
        return;
    DSPPAGE* pPage = c.pageRec;
    if (pLine->overhang == 0 && pPage != nullptr && c.lists != nullptr) {
        DAMLIST* pStates = &c.lists->list[kDspListTextStates];
        const LONG lTop = c.boxTop;
        const LONG lBottom = LONG(c.boxTop) + c.boxHeight;
        for (DWORD i = 0; i < pPage->textStateCount; ++i) {
            const DWORD iRec = pPage->firstTextState + i;
            if (iRec >= pStates->cRecords)
                break;
            const auto* pRec = static_cast<const DSPTEXTSTATE*>(DAMlock(pStates, iRec));
            if (pRec == nullptr || pRec->rectTop > lTop || pRec->rectBottom > lBottom)
                continue;
            const LONG lHeight = LONG(pRec->rectBottom) - pRec->rectTop;
            if (lHeight > pPage->extentHeight)
                pPage->extentHeight = WORD(lHeight);
            c.boxHeight = pPage->extentHeight;
            break;
        }
    }
    if ((c.pass & kPassOverlap) != 0) {
        const WORD wTop = c.boxTop;
        if ((pLine->kindFlags & kDlCellFirst) == 0 && (pLine->extraFlags2 & kDx2TopToRow) == 0)
            c.boxTop = c.inkTop;
        DspDrawGuidelines(&c, pLine, c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight, 0, 0);
        c.boxTop = wTop;
    }
}

// Prepares the line the context stands on for its codes.
void LdBeginLineContent(DRAWCTX& c)
{
    const VIEWOPS* ops = DspDrawOps();
    DSPLINE* pLine = c.lineRec;
    DspUpdateOutlineMarker(&c, pLine->extraFlags, pLine->extraFlags2);
    DspEraseLineArea(&c);
    (void)DspRepaintLineDecor(&c);
    DspNoteOutlineMarker(&c);
    EngDrawStyleIcon(&c);
    DspApplyTextState(&c);
    if ((c.displayFlags & kDcDispHighlight) != 0) {
        if (EngCallHook(g_engHooks.pfnHighlightHidden, 0) != 0) {
            c.displayFlags &= WORD(~kDcDispHighlight);
            c.highlightColor[0] = c.highlightColor[1] = c.highlightColor[2] = 0;
            c.highlightColor[3] = kLdNoShade;
            LdSendAttributeWords(c);
            c.sentDisplayFlags = c.displayFlags;
        }
        ops->SetHighlightColor(c.highlightColor[0], c.highlightColor[1], c.highlightColor[2], c.highlightColor[3]);
    }
    if ((c.displayFlags & kDcDispOwnUnderlineColour) != 0)
        ops->SetUnderlineColor(c.underlineColor[0], c.underlineColor[1], c.underlineColor[2], c.underlineColor[3]);
    LdSendColour(c);
    ops->SetPenPosition(c.segmentX, c.baselineY);
    DspSegmentStart(&c);
}

// Whether the next run may read on from where a run stopped: its last line, a table row's last,
// ended with the code (nCode, nSub) that ends the row or the table, and the next line's record is
// the first line of the next row or the line after the table. Where the codes and the records
// disagree (a record missing from the row) the next line is read from its own record.
bool LdRunEndResumes(const DSPLINE& ended, const DSPLINE* pNext, int nCode, int nSub)
{
    if (pNext == nullptr || (ended.kindFlags & (kDlTableLine | kDlRowLast)) != (kDlTableLine | kDlRowLast))
        return false;
    const UINT iBreak = EngBreakIndex(EngMakeCodeWord(BYTE(nCode), BYTE(nSub)));
    if (iBreak == kEngNoBreak)
        return false;
    const BYTE bEnds = EngBreakFlags(iBreak) & kEngBreakTable;
    if ((pNext->kindFlags & kDlTableLine) == 0)
        return (bEnds & kLdBreakTableEnd) != 0;
    return (bEnds & kLdBreakRow) != 0 && (bEnds & kLdBreakTableEnd) == 0 && (pNext->kindFlags & kDlRowFirst) != 0;
}

}  // namespace

WORD DspReadSavedState(DRAWCTX* pCtx, int nDataOffset, bool bSecond)
{
    DRAWCTX& c = *pCtx;
    const DSPSAVEDSTATE* pState = LdSavedState(c, nDataOffset, bSecond);
    if (pState == nullptr)
        return c.fontId2;
    c.attributes = pState->attributes;
    c.fontId = pState->fontId;
    c.fontId2 = pState->fontId2;
    return c.fontId2;
}

bool DspLineInText(const DRAWCTX* pCtx, DWORD iLine)
{
    const DRAWCTX& c = *pCtx;
    if (c.subDoc != 0)
        return true;
    const DWORD cFormatted = std::max<DWORD>(g_fmt.cLines, EngListLaidOut(&c.lists->list[kDspListLines]));
    if (iLine < cFormatted)
        return true;
    const DSPPAGE* pPage = c.pageRec;
    return pPage != nullptr && pPage->extentHeight != 0 && iLine >= pPage->firstLine &&
           iLine < pPage->firstLine + pPage->lineCount;
}

DWORD DspDrawLineRun(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    g_dsp.fLinkColour = 0;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr || c.lineRec == nullptr)
        return DspClearDisplayFlags(kLdRunEndModeBits);

    const bool bInText = DspLineInText(pCtx, c.runFirst);
    // A run that goes on from the row where the last one stopped reads on from where that one's
    // reader stopped, as the lines within a run do: a line's record keeps the start the layout
    // gave it, which an edit before it leaves behind until the formatter reaches the line again.
    // (Each row of a table and the line after it are runs of their own.)
    const bool bResume = bInText && c.resumeLine != 0 && c.runFirst == c.resumeLine && c.subDoc == c.resumeSubDoc &&
                         (c.flags & kDcCellPosition) == 0;
    c.resumeLine = 0;
    if (bResume)
        (void)EngReaderOpen(&c.reader, LONG(c.resumeOffset), c.subDoc, PfxBoundArea());
    else if (bInText && (c.runOffset != 0 || c.runFirst == 0 || (c.flags & kDcCellPosition) != 0))
        (void)EngReaderOpen(&c.reader, LONG(c.runOffset), c.subDoc, PfxBoundArea());
    else
        EngReaderClear(&c.reader);
    c.nestedDepth = 0;
    if ((c.mode & kDrawSingleArea) != 0 && (c.lineRec->extraFlags & kDxPageNumbers) != 0)
        DspAdjustGeneratedWidths(pCtx);
    LdNestedTextArea(c);
    LdBeginLineContent(c);

    for (;;) {
        const int b = EngReaderGetByte(&c.reader);
        int nCode = b < 0 ? kLdTextEnd : b;
        int nSub = 0;
        if (nCode == kCodeEmpty)
            continue;
        if (nCode >= kCodeCharFirst && nCode <= kCodeCharLast) {
            DspRunPutChar(&c, DspDocumentChar(BYTE(nCode)));
            continue;
        }
        const bool bVar = nCode >= kCodeVarFirst && nCode <= kCodeVarLast;
        if (bVar) {
            nSub = EngReaderPeekByteAt(&c.reader, 0);
            const int nFlags = EngReaderPeekByteAt(&c.reader, kVarOffFlags - 1);
            if (nFlags >= 0 && (nFlags & kVarFlagDisabled) != 0) {
                (void)EngReaderSkipCodeRest(&c.reader, BYTE(nCode));
                continue;
            }
        }
        // A view that shows codes draws the code's symbol first; the code still acts (a hard
        // return shown as a symbol still ends its line).
        if (nCode != kLdTextEnd && ops->ShowsCodeAsSymbol(DWORD(EngMakeCodeWord(BYTE(nCode), BYTE(nSub))), UINT(nSub)) == 1) {
            DspRunFlush(&c, 0);
            ops->DrawSymbol(DWORD(EngMakeCodeWord(BYTE(nCode), BYTE(nSub))), UINT(nSub));
        }
        if (nCode == kLdTextEnd || (nCode >= kLdLineEndFirst && nCode <= kLdLineEndLast)) {
            if (nCode != kLdTextEnd)
                (void)EngReaderSkipCodeRest(&c.reader, BYTE(nCode));
            if (DspEndOfLine(pCtx, nCode, nSub) == kDspLineEndStop) {
                // The run stopped at the end of a row: its reader stands at the next line's text.
                const auto* pNext = c.lists != nullptr ? static_cast<const DSPLINE*>(
                                                             DAMlock(&c.lists->list[kDspListLines], c.runFirst + 1))
                                                       : nullptr;
                if (nCode != kLdTextEnd && c.reader.pBase != nullptr && DspLineInText(pCtx, c.runFirst) &&
                    LdRunEndResumes(*c.lineRec, pNext, nCode, nSub)) {
                    c.resumeLine = c.runFirst + 1;
                    c.resumeOffset = EngReaderOffset(&c.reader);
                    c.resumeSubDoc = c.subDoc;
                }
                break;
            }
            continue;
        }
        const BYTE bCode = BYTE(nCode);
        const BYTE bSub = BYTE(nSub);
        switch (bCode) {
        case kCodeSoftSpace:
            if (c.nestedDepth == 0)
                DspRunPutChar(pCtx, kDspSpace);
            break;
        case kCodeHardSpace:
            DspRunPutChar(pCtx, kDspSpace);
            break;
        case kCodeSkip88:
        case kCodeEndCenter:
            DspRunFlush(pCtx, 0);
            ++c.segmentBreaks;
            DspSegmentStart(pCtx);
            break;
        case kDspGroupOpen:
        case kCodeBracket:
            DspSkipCodeGroup(&c.reader, bCode);
            continue;
        case kGroupTab:
            DspDrawTabCode(pCtx, bSub);
            continue;
        case kGroupFormat:
            if (LdFormatCode(c, bSub))
                continue;
            break;
        case kLdGroupNested:
            LdNestedCode(c, bSub);
            break;
        case kLdGroupNumber:
            if (LdNumberCode(c, bSub))
                continue;
            break;
        case kLdGroupMark:
            if (bSub == 0x14 && DspCurrentViewMode() == kVwViewDraft)
                DspDrawCodePlaceholder(pCtx, 3313, kDspPlaceComment, kDspCodeComment);
            else if (bSub == 0x04 && DspCurrentViewMode() == kVwViewPage && c.lineRec->innerLeft >= 300 &&
                     ((c.lineRec->kindFlags & kDlTableLine) == 0 || c.boxLeft == 0))
                DspDrawCodePlaceholder(pCtx, 0, 0, 0x04D3);
            break;
        case kLdGroupNote:
            if ((bSub == 0x02 || bSub == 0x03) && DspCurrentViewMode() == kVwViewWeb)
                LdWritePenOffset(c, 0);
            break;
        case kLdGroupBox:
            DspDrawBoxCode(c);
            break;
        case kLdGroupStyle:
            if (bSub == kLdStyleOff)
                LdStyleOffCode(c);
            break;
        case kLdGroupMerge:
            LdMergeCode(c, bSub);
            break;
        case kCodeExtChar:
            LdExtChar(c);
            break;
        case kCodeAttrOn:
        case kCodeAttrOff:
            LdAttributeCode(c, bCode);
            break;
        case kLdHighlightOn:
        case kLdHighlightOff:
            LdHighlight(c, bCode == kLdHighlightOn, &c.reader);
            break;
        default:
            if (bCode >= kLdHyphenFirst && bCode <= kLdHyphenLast)
                DspRunPutChar(pCtx, WCHAR16('-'));
            else if (bCode >= kLdSymbolCharFirst && bCode <= kLdSymbolCharLast && !DspPrinting())
                LdSymbolChar(c, bCode);
            break;
        }
        (void)EngReaderSkipCodeRest(&c.reader, bCode);
    }
    EngReaderClear(&c.reader);
    return DspClearDisplayFlags(kLdRunEndModeBits);
}

bool DspLineFormatCode(DRAWCTX* pCtx, BYTE bSub)
{
    return LdFormatCode(*pCtx, bSub);
}

void DspLineAttributeCode(DRAWCTX* pCtx, BYTE bCode)
{
    LdAttributeCode(*pCtx, bCode);
}

void DspLineHighlightCode(DRAWCTX* pCtx, bool bOn)
{
    LdHighlight(*pCtx, bOn, &pCtx->reader);
}
