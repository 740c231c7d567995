// linereset.cpp: line attributes, re-opening a line and the reset at the top of a text.
#include "format/breaks/linereset.h"

#include "display/lines/dsplists.h"
#include "display/lines/lineattr.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/borders.h"

#include <cstring>

namespace {

constexpr WORD kLineChangedKind = 0x01;   // DSPLINE::kindFlags bit a re-opened line reads as a change

// The current record of list iList, record 0 when none is current; null for a list that has no
// records (a document whose lists were never made), which the reset then leaves alone.
void* FmtResetRecord(UINT iList)
{
    DAMLIST* pList = &g_eng.doc.aLists[iList];
    if (pList->pCurrent != nullptr)
        return pList->pCurrent;
    if (pList->cRecords == 0)
        return nullptr;
    return EngListSeek(pList, 0);
}

bool FmtHasSecondWidths()
{
    return g_fmt.widthRec2 != nullptr && g_fmt.widthRec2 != g_fmt.widthRec;
}

}  // namespace

void FmtBuildLineAttr(LINEATTRREC* pOut)
{
    const FMTSTATE& f = g_fmt;
    *pOut = LINEATTRREC{};
    // The actual fonts in effect, as the font codes write them for the drawing: a drawing that
    // begins at this line takes them from here.
    pOut->font = g_eng.curFont.wFontId;
    pOut->secondary = g_eng.curFont2.wFontId;
    pOut->attributes = f.wFontAttrWord;
    pOut->cellAttributes = FmtCellTextAttrs();
    pOut->textAttributes = g_eng.doc.attrOnMask;
    std::memcpy(pOut->colourGroup, f.settings.abTextColor, sizeof f.settings.abTextColor);
    pOut->colourGroup[3] = f.settings.bTextShade;
    // The group is in force when the colour is not the full black a line starts with.
    BYTE abBlack[4] = {};
    DspLineAttrColour(LINEATTRREC{}, abBlack);
    if (std::memcmp(pOut->colourGroup, abBlack, sizeof abBlack) != 0)
        pOut->attributes |= kLaColourGroup;
    // A highlight open at the line's start: its colour is the second group, so that a drawing
    // that begins at this line (a line redrawn alone, the line a cell goes on with) draws the
    // line's text highlighted as one that came down to it through the highlight's code.
    if (g_eng.doc.highlightOn != 0) {
        std::memcpy(pOut->colourGroup2, g_eng.doc.highlightOpenColor, sizeof pOut->colourGroup2);
        pOut->attributes |= kLaColourGroup2;
    }
    // FIXME: the colour word and the character settings come with the character-attribute
    // handlers that keep them.
}

int FmtReopenLine(BYTE bKind, WORD wFlags, BYTE fRebuild)
{
    FMTSTATE& f = g_fmt;
    BYTE fChanged = 0;
    if (fRebuild != 0) {
        LINEATTRREC attr{};
        FmtBuildLineAttr(&attr);
        const auto* pCurrent = static_cast<const LINEATTRREC*>(FmtResetRecord(kDspListLineAttrs));
        if (pCurrent == nullptr || !DspLineAttrEqual(attr, *pCurrent, FmtHasSecondWidths())) {
            *static_cast<LINEATTRREC*>(FmtListAdvance(kDspListLineAttrs)) = attr;
            fChanged = 1;
        }
    } else {
        fChanged = (f.lineRec.kindFlags & kLineChangedKind) != 0 ? 1 : 0;
    }
    if ((wFlags & kFmtBreakPage) != 0)
        FmtSetLineLimits();
    FmtOpenLineRecord(wFlags, fChanged, f.lineRec.extraFlags & kDxSharesBand);
    // The line that starts with new attributes counts their record: the drawing reaches it by
    // the count of such lines before (the page's start state) plus its own.
    if (fRebuild != 0 && fChanged != 0)
        f.lineRec.kindFlags |= kDlCountsLineAttr;
    if (void* pLine = FmtResetRecord(kDspListLines); pLine != nullptr)
        std::memcpy(pLine, &f.lineRec, sizeof(DSPLINE));
    if ((bKind & kFmtKindHard) != 0) {
        if (auto* pPara = static_cast<FMTPARAREC*>(FmtResetRecord(kDspListParagraphs)); pPara != nullptr)
            *pPara = FMTPARAREC{};
    }
    if ((f.paraBorderState & kFmtBorderPara) != 0 && ((bKind & kFmtKindHard) != 0 || wFlags != 0)) {
        // The next paragraph's border record starts afresh: it names the border reference the
        // border code took (the drawer finds the style and fill through it), never the
        // paragraph's index.
        if (auto* pBorder = static_cast<DSPLINEOBJ*>(FmtResetRecord(kDspListLineObjs)); pBorder != nullptr) {
            WORD wLeft = 0, wRight = 0;
            FmtParagraphBorderEdges(&wLeft, &wRight);
            *pBorder = DSPLINEOBJ{f.paragraphBorderId, wLeft, wRight, 0, 0, 0};
        }
    }
    return bKind & kFmtKindHard;
}

void FmtResetPageDefaults(int /*iUnused*/, int iFlags)
{
    FMTSTATE& f = g_fmt;
    g_eng.doc.lLaidOutWidth = 0;   // measured again as the lines are laid out anew
    if (auto* pSep = static_cast<NOTESEPLINE*>(FmtResetRecord(kDspListNoteSeps)); pSep != nullptr)
        *pSep = kNoteSepDefault;
    f.lineRec = DSPLINE{};
    if (auto* pAttr = static_cast<LINEATTRREC*>(FmtResetRecord(kDspListLineAttrs)); pAttr != nullptr)
        FmtBuildLineAttr(pAttr);
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
        pPage->absTopNormal = 0;
    // FIXME: the text area of the page (the running page format) is recomputed here too once
    // the pages-and-columns work keeps it.
    if ((iFlags & kFmtBreakPage) != 0)
        FmtSetLineLimits();
    FmtOpenLineRecord(WORD(iFlags), 0, 0);
}
