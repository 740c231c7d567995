// cursorstate.cpp: the cursor-state slots.
#include "format/fonts/cursorstate.h"

#include "cmdnumbers.h"
#include "engine/codestepping.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/fonts/fontcmds.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"

#include <cstring>

// Snapshots the font, colour and attribute state held in the engine and formatter globals, and
// turns actual-font numbers into library fonts, metrics and names. A save may step the cursor to
// neighbouring text, reads the running state there, copies it into the requested slots and returns
// the cursor. The font queries go back to the saved mark first, refresh the selection-start slot
// when text is selected, then look the numbers up in the current document's actual-font list.
// Metrics and names build on that lookup and also need a current font document.
FMTCURSORSTATE g_fmtCursorState{};

namespace {

constexpr BYTE kModeInPlace = 0xFF;
constexpr BYTE kStateBit0 = 0x01;
constexpr BYTE kStateBit1 = 0x02;

FMTCURSORSLOT CurrentState()
{
    const FMTSTATE& f = g_fmt;
    FMTCURSORSLOT s{};
    for (size_t i = 0; i < 3; ++i) {
        s.abColor[i] = f.settings.abTextColor[i];
        s.abColor2[i] = g_eng.doc.highlightOpenColor[i];
    }
    s.justifyKind = f.justifyKind;
    s.wAttrWord = g_eng.doc.attrOnMask;
    s.baseFont = g_eng.curFont.wFontId;
    s.wSize = g_eng.curFont.wSize;
    s.fontDesc = FntChannelPacket(false);
    s.fontSize = g_eng.curFont.wSize;
    s.baseFont2 = g_eng.curFont2.wFontId;
    s.wSize2 = g_eng.curFont2.wSize;
    s.fontDesc2 = FntChannelPacket(true);
    s.fontSize2 = g_eng.curFont2.wSize;
    return s;
}

// Copies the state into a slot and renews its two valid bits (bValid, bValid << 1).
void CopySlot(FMTCURSORSLOT* pSlot, BYTE bValid, const FMTCURSORSLOT& s)
{
    // The state bits are read from the same byte that receives the valid bits, so only the slot's
    // own pair is cleared. With bValid 0x10 and flags 0x31, clearing 0x30 leaves 0x01, and state
    // bit 0 then sets 0x10 again, giving 0x11.
    BYTE& b = g_fmtCursorState.bFlags;
    *pSlot = s;
    b &= BYTE(~(bValid | (bValid << 1)));
    if ((b & kStateBit0) != 0)
        b |= bValid;
    if ((b & kStateBit1) != 0)
        b |= BYTE(bValid << 1);
}

}  // namespace

void FmtSaveCursorState(BYTE bMask, BYTE bMode)
{
    // Without text there is nothing to move through, so the state is then taken where it stands,
    // as for mode 0xFF.
    const bool fMove = bMode != kModeInPlace && g_eng.pText != nullptr;
    BYTE hMark = kEngMarkNone;
    if (fMove) {
        hMark = EngMarkHere();
        if (bMode != 0)
            (void)FmtSkipToText();
        else
            (void)FmtSkipToTextBack();
    }
    // Taken once, after the move and before the return, so all slots of one call hold the same
    // state, that of the text reached.
    const FMTCURSORSLOT s = CurrentState();
    if ((bMask & kFmtSlotSelStart) != 0)
        CopySlot(&g_fmtCursorState.selStart, 0x04, s);
    if ((bMask & kFmtSlotTwo) != 0)
        CopySlot(&g_fmtCursorState.slot2, 0x10, s);
    if ((bMask & kFmtSlotThree) != 0)
        CopySlot(&g_fmtCursorState.slot3, 0x40, s);
    if (fMove)
        EngMarkReturn(hMark);
}

const FMTCURSORSLOT& FmtSelectionStartState()
{
    // The save below returns to where it started, so the cursor stays at the saved mark
    // afterwards. The reference answered is to the shared slot, which the next save with
    // kFmtSlotSelStart overwrites.
    FmtGotoSavedMark();
    FmtSaveCursorState(kFmtSlotSelStart, 0);
    return g_fmtCursorState.selStart;
}

void FmtGetFontState(FMTFONTSTATE* pState)
{
    // FIXME: while drop-capital measuring runs (fmtMode 0x80) and the drop capital is not yet
    // measured, the first nine values come from the drop-capital record, which the formatter
    // does not keep yet.
    const FMTSETTINGS& s = g_fmt.settings;
    const DOCSTATE& d = g_eng.doc;
    pState->wMainPacket = FntChannelPacket(false);
    pState->wMainSize = g_eng.curFont.wSize;
    pState->wSecondPacket = FntChannelPacket(true);
    pState->wSecondSize = g_eng.curFont2.wSize;
    pState->wAttrWord = d.attrOnMask;
    for (size_t i = 0; i < 3; ++i) {
        pState->abColor[i] = s.abTextColor[i];
        pState->abHighlight[i] = d.highlightOpenColor[i];
    }
    pState->bShade = s.bTextShade;
    // The three colour bytes above are copied even when no highlight is open.
    pState->bHighlight = d.highlightOn != 0 ? d.highlightOpenColor[3] : 0xFF;
}

namespace {

// The actual-font record of number wFont; false when the number names none.
bool ActualFontRecord(WORD wFont, AFONTREC* pRec)
{
    // Font numbers are indexes into the current document's list, so one kept from another document
    // would name a different record. The bound is tested before the copy, and the list's absence
    // before both.
    const FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    return cache.actualList != nullptr && wFont < cache.actualList->cRecords && DAMcopy(cache.actualList, wFont, pRec);
}

CActualFont* ActualFontObject(WORD wFont)
{
    AFONTREC rec{};
    return ActualFontRecord(wFont, &rec) ? rec.font : nullptr;
}

// A zero-terminated 8-bit text of at most cb bytes as UTF-16.
std::u16string WideOf(const char* psz, size_t cb)
{
    std::u16string s;
    // The cast to BYTE stops sign extension where char is signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    // The bound ends the loop for a field filled without a terminating zero.
    for (size_t i = 0; i < cb && psz[i] != 0; ++i)
        s.push_back(char16_t(BYTE(psz[i])));
    return s;
}

// The library's description block of a font; false without a font document or metrics.
bool LibraryMetrics(CActualFont* pFont, QMFM* pQmfm, LOGFONTA* plf)
{
    COFTDocument* pDoc = g_eng.fontSel.curFontDoc;
    // The description block is asked for first, so a failure on the platform font below can leave
    // *pQmfm already filled; FntFontMetrics clears it again for that case.
    if (pFont == nullptr || pDoc == nullptr || !pDoc->GetFontMetrics(pFont, nullptr, pQmfm, 0))
        return false;
    TEXTMETRICA tm{};
    return plf == nullptr || pDoc->GetWindowsFontMetrics(pFont, plf, &tm);
}

void CursorFonts(bool fSecond, CActualFont** ppStart, CActualFont** ppCurrent, CActualFont** ppDefault)
{
    FmtGotoSavedMark();
    WORD wStart = fSecond ? g_eng.curFont2.wFontId : g_eng.curFont.wFontId;
    // With a selection, the start font comes from the slot saved at nearby text rather than from
    // the channel directly.
    if (g_eng.doc.wSelection != 0) {
        FmtSaveCursorState(kFmtSlotSelStart, 0);
        wStart = fSecond ? g_fmtCursorState.selStart.baseFont2 : g_fmtCursorState.selStart.baseFont;
    }
    // The second channel has no separate current font here: its base font number serves, so
    // without a selection its start and current fonts are the same.
    const WORD wCurrent = fSecond ? g_eng.curFont2.wFontId : g_fmt.currentFont;
    *ppStart = ActualFontObject(wStart);
    *ppCurrent = ActualFontObject(wCurrent);
    *ppDefault = ActualFontObject(0);
}

}  // namespace

void FntGetCursorFonts(CActualFont** ppStart, CActualFont** ppCurrent, CActualFont** ppDefault)
{
    CursorFonts(false, ppStart, ppCurrent, ppDefault);
}

void FntGetCursorFonts2(CActualFont** ppStart, CActualFont** ppCurrent, CActualFont** ppDefault)
{
    CursorFonts(true, ppStart, ppCurrent, ppDefault);
}

CActualFont* FntGetSelectedActualFont(int nKind)
{
    if (nKind == kFntEquationBoxFont) {
        // The box's equation font: the actual font its answer names in the second cell.
        int n = 0;
        TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnBoxEnvQuery, nullptr, kCmdEnvBoxEquationFont, nullptr, 0, &n, 0);
        // The second cell is read only when at least two were answered. The font is looked up
        // before the cells are freed, and the pointer belongs to the font record, not to them.
        CActualFont* pFont = pCells != nullptr && n > 1 ? ActualFontObject(WORD(pCells[1].GetValue())) : nullptr;
        EngParamArrayFree(pCells);
        return pFont;
    }
    // FIXME: kind 6 (the equation editor's font) waits for the equation editor.
    return FntChannelCursorFont(g_fntCmd.secondFontMode != 0, nKind);
}

CActualFont* FntChannelCursorFont(bool fSecond, int nKind)
{
    // Kinds 1, 2 and 3 become indexes 0, 1 and 2 below. Other kinds leave before CursorFonts, so
    // they do not move the cursor.
    if (nKind < kFntStartFont || nKind > kFntDefaultFont)
        return nullptr;
    CActualFont* apFonts[3] = {};
    CursorFonts(fSecond, &apFonts[0], &apFonts[1], &apFonts[2]);
    return apFonts[nKind - 1];
}

BOOL FntSelectedFontMetrics(int nKind, QMFM* pQmfm, LOGFONTA* plf)
{
    return FntFontMetrics(FntGetSelectedActualFont(nKind), pQmfm, plf);
}

BOOL FntFontMetrics(CActualFont* pFont, QMFM* pQmfm, LOGFONTA* plf)
{
    *pQmfm = QMFM{};
    if (plf != nullptr)
        *plf = LOGFONTA{};
    if (LibraryMetrics(pFont, pQmfm, plf))
        return TRUE;
    *pQmfm = QMFM{};
    if (plf != nullptr)
        *plf = LOGFONTA{};
    return FALSE;
}

std::u16string FntQmfmFace(const QMFM& q)
{
    return WideOf(q.szFace, sizeof q.szFace);
}

DWORD DspGetFontFaceNames(WORD wFont, std::u16string* pFace, std::u16string* pStyle)
{
    pFace->clear();
    pStyle->clear();
    AFONTREC rec{};
    QMFM q{};
    if (!ActualFontRecord(wFont, &rec) || !LibraryMetrics(rec.font, &q, nullptr))
        return 0;
    *pFace = FntQmfmFace(q);
    // The compare stops at the field's size, so an unterminated style is not read past its end. A
    // "Regular" style leaves *pStyle empty, as cleared above.
    if (std::strncmp(q.szStyle, "Regular", sizeof q.szStyle) != 0)
        *pStyle = WideOf(q.szStyle, sizeof q.szStyle);
    return rec.size;
}
