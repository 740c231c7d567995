// eqncontent.cpp: the equation content record of a box: its stored forms, the equation commands,
// checks and queries, and opening, closing, laying out, measuring and drawing the equation
// through the equation engine.
#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/measureseams.h"

#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/fontpacket.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/qmg2/qmg2render.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "codes/stylelib.h"
#include "commands/subdocstate.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "commands/fontqueries.h"
#include "engine/doccreate.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/notices.h"
#include "engine/strpool.h"
#include "engine/subdocopen.h"
#include "engine/textpackets.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "graphics/eqnengine.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <vector>

EQNSTATE g_boxEqn{};

namespace {

constexpr BYTE kTextPacketFlags = 2;
constexpr BYTE kEmptyTextHeader[10] = {1, 0, 10, 0, 0, 0, 0, 0, 0, 0};
constexpr WORD kSizeFactor = 3;            // the stored size is three times the measure
constexpr WORD kDefaultSize = 600;         // 12 points in 1/3600 inch, the initial font's default
constexpr BYTE kFullShading = 100;
constexpr BYTE kMeasureMode = 1;           // the engine request's mode of a measure
// The character sets a font command may name beyond 0 to 14.
constexpr LONG kOtherCharSets[] = {36, 83, 130, 165};

PFXAREA* EqnArea()
{
    return g_eng.pfx.pArea;
}

bool EqnHeld(const EQNCONTENT& rec, BYTE bRef)
{
    return (rec.wSubMask & kEqnGroupReferences) != 0 && (rec.bRefChange & rec.bRefPresence & bRef) != 0;
}

// The ids of the references in the order the override form lists them.
WORD* RefSlot(EQNCONTENT* pRec, BYTE bRef)
{
    switch (bRef) {
    case kEqnRefText: return &pRec->wTextId;
    case kEqnRefFont: return &pRec->wFontId;
    case kEqnRefDisplay: return &pRec->wDisplayId;
    default: return &pRec->wFileNameId;
    }
}
constexpr BYTE kRefOrder[4] = {kEqnRefText, kEqnRefFont, kEqnRefDisplay, kEqnRefFileName};

void ReleaseHeld(EQNCONTENT* pRec, BYTE bRef)
{
    WORD* pw = RefSlot(pRec, bRef);
    if (EqnHeld(*pRec, bRef) && *pw != 0)
        (void)BoxCountPacketUse(*pw, FALSE);
}

void Hold(EQNCONTENT* pRec, BYTE bRef, WORD wId)
{
    *RefSlot(pRec, bRef) = wId;
    pRec->bRefChange |= bRef;
    pRec->bRefPresence |= bRef;
    pRec->wSubMask |= kEqnGroupReferences;
}

// The document's initial font: its packet and size (1/3600 inch).
ENGFONTREF DocumentFont()
{
    ENGFONTREF ref{0, 0, kDefaultSize};
    const DWORD dw = getPrefix(EqnArea(), kEngInitialFontPacket, 0);
    if (dw == 0 || EngFontRefRead(EqnArea(), dw, &ref) != 0)
        ref = ENGFONTREF{0, 0, kDefaultSize};
    if (ref.wSize == 0)
        ref.wSize = kDefaultSize;
    return ref;
}

WORD FontSizeOf(const EQNCONTENT& rec)
{
    return rec.wFontSize != 0 ? rec.wFontSize : DocumentFont().wSize;
}

WORD FontIdOf(const EQNCONTENT& rec)
{
    return (rec.bRefPresence & kEqnRefFont) != 0 && rec.wFontId != 0 ? rec.wFontId : DocumentFont().wPacketId;
}

// The equation font as the font lists know it: its entry and a stamp of its header values and
// size; false when it cannot be listed.
bool LookUpFont(const EQNCONTENT& rec, SHORT* pnIndex, DWORD* pdwStamp)
{
    *pnIndex = -1;
    *pdwStamp = 0;
    const WORD wFont = FontIdOf(rec);
    WORD iIndex = 0;
    if (wFont == 0 || EngFontPacketList(wFont, &iIndex, &g_eng.pfx.fonts, EqnArea()) != 0)
        return false;
    const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], iIndex));
    if (pEntry == nullptr)
        return false;
    DWORD h = 2166136261u;
    for (BYTE b : pEntry->abHeader)
        h = (h ^ b) * 16777619u;
    h = (h ^ FontSizeOf(rec)) * 16777619u;
    *pnIndex = SHORT(iIndex);
    *pdwStamp = h;
    return true;
}

// Lays the equation out in the font found (its entry and stamp). The record keeps the font's
// stamp only when the layout succeeded: a refused layout leaves the font unmeasured, so the next
// measure tries again rather than answering the old size for the new font.
int LayOutForFont(EQNCONTENT* pRec, SHORT nIndex, DWORD dwStamp, BYTE bMode)
{
    const SHORT nOldIndex = pRec->nFontIndex;
    const DWORD dwOldStamp = pRec->dwFontStamp;
    pRec->nFontIndex = nIndex;
    pRec->dwFontStamp = dwStamp;
    const int r = EqnContentLayOut(pRec, bMode);
    if (r != 0) {
        pRec->nFontIndex = nOldIndex;
        pRec->dwFontStamp = dwOldStamp;
    }
    return r;
}

// The engine's answer as the notices say it; kEqnDone queues nothing.
void ReportEngineAnswer(int nAnswer)
{
    switch (nAnswer) {
    case kEqnDone: return;
    case 1: (void)EngQueueNoticeCode(0x5031); return;
    case 2: (void)EngQueueNoticeCode(0x5032); return;
    case 3: (void)EngQueueNoticeCode(kEngNoticeNoMemory); return;
    case 6: (void)EngQueueNoticeCode(13); return;
    case 7: (void)EngQueueNoticeCode(12); return;
    default: (void)EngQueueNoticeCode(0x5033); return;
    }
}

// A measure cell in document units: an integer as such, a measure converted.
LONG MeasureParam(const CQMToken& tok, UINT i)
{
    return tok.IsParamIntType(i) ? tok.ParamValue(i) : LONG(tok.GetParamMeasure(i));
}

bool IsMeasureOrNumber(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && (tok.IsParamMeasure(i) || tok.IsParamNumeric(i) || tok.IsParamIntType(i));
}

void SetFontSize(EQNCONTENT* pRec, LONG lMeasure)
{
    pRec->wFontSize = WORD(std::clamp<LONG>(lMeasure * kSizeFactor, 0, 0xFFFF));
    pRec->wSubMask |= kEqnGroupFontSize;
    g_boxEqn.wFontSize = pRec->wFontSize;
    g_boxEqn.fChanged = 1;
}

bool ColourIsBlackFull(const EQNCONTENT& rec)
{
    return rec.bRed == 0 && rec.bGreen == 0 && rec.bBlue == 0 && rec.bShading == kFullShading;
}

void TakeColourAsCurrent(const EQNCONTENT& rec)
{
    g_boxEqn.abColour[0] = rec.bRed;
    g_boxEqn.abColour[1] = rec.bGreen;
    g_boxEqn.abColour[2] = rec.bBlue;
    g_boxEqn.abColour[3] = rec.bShading;
}

int ApplyFont(EQNCONTENT* pRec, const CQMToken& tok)
{
    ReleaseHeld(pRec, kEqnRefFont);
    pRec->wFontId = 0;
    pRec->bRefPresence = BYTE(pRec->bRefPresence & ~kEqnRefFont);
    if (tok.HasParam(1))
        SetFontSize(pRec, MeasureParam(tok, 1));
    // The font command's own shape: the face, then Family to CharacterSet (the size left out).
    CQMToken font(tok.m_wNumber);
    const UINT cRest = tok.m_cParams > 2 ? std::min<UINT>(tok.m_cParams - 2, 7) : 0;
    if (font.SetParamCount(1 + cRest) == 0)
        return 1;
    (void)font.CopyParams(0, tok, 0, 1, 0);
    if (cRest > 0)
        (void)font.CopyParams(1, tok, 2, cRest, 0);
    BOOL fOwn = FALSE;
    const WORD wFont = BoxFontPacketFromParams(&font, int(1 + cRest), FontSizeOf(*pRec), 0, 0, &fOwn);
    if (wFont != 0 && !fOwn)
        (void)BoxCountPacketUse(wFont, TRUE);   // the record holds a use of its own
    if (wFont != 0)
        Hold(pRec, kEqnRefFont, wFont);
    g_boxEqn.wFontId = wFont;
    g_boxEqn.fChanged = 1;
    pRec->nFontIndex = -1;
    return 0;
}

int ApplyFileName(EQNCONTENT* pRec, const CQMToken& tok)
{
    const QMFNAME* pName = tok.HasParam(0) && tok.ParamIsFileName(0) ? static_cast<const QMFNAME*>(tok.ParamPointer(0))
                                                                      : nullptr;
    if (pName == nullptr)
        return 0;
    const DWORD dw = FilStoreNamePacket(EqnArea(), kEqnFileNamePacketType, 0, 0, pName, kFilNameModeRecord);
    if (dw == 0)
        return 1;
    ReleaseHeld(pRec, kEqnRefFileName);
    Hold(pRec, kEqnRefFileName, WORD(dw));
    return 0;
}

int ApplyColour(EQNCONTENT* pRec, const CQMToken& tok)
{
    const auto byteParam = [&](UINT i, BYTE bKeep) { return tok.HasParam(i) ? tok.GetParamByte(i) : bKeep; };
    pRec->bRed = byteParam(1, pRec->bRed);
    pRec->bGreen = byteParam(2, pRec->bGreen);
    pRec->bBlue = byteParam(3, pRec->bBlue);
    pRec->bShading = byteParam(4, pRec->bShading);
    pRec->wSubMask |= kEqnGroupColour;
    g_boxEqn.fChanged = 1;
    const BYTE* c = g_boxEqn.abColour;
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0)
        TakeColourAsCurrent(*pRec);
    return 0;
}

// The marker saved in the editor's text at its opening goes with the editor.
void FreeEditorMark()
{
    EngMarkFree(g_boxEqn.hMark);
    g_boxEqn.hMark = kEngMarkNone;
}

// The cursor back to where the editor's text was opened, formatted; the marker stays for the
// next return. 1 when the editor is not current or kept no marker.
int ReturnToEditorMark()
{
    if (EqnEditorIsCurrent() == 0 || g_boxEqn.hMark == kEngMarkNone)
        return 1;
    EngMarkReturn(EngMarkCopy(g_boxEqn.hMark));
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

// The cancel of an edit: the editor closed unsaved and the record as it was when the edit began.
int CancelEdit(EQNCONTENT* pRec, BOXINST* pBox)
{
    if (g_boxEqn.hEditor == nullptr)
        return 1;
    DOCSTATE* hEditor = g_boxEqn.hEditor;
    FreeEditorMark();
    g_boxEqn.hEditor = nullptr;
    g_boxEqn.wEditedText = 0;
    g_boxEqn.cNesting = 0;
    EngReleaseDocument(hEditor);
    if (pBox != nullptr && pBox->stored.content.pEqn != nullptr) {
        (void)EqnContentAdjustCounts(*pRec, FALSE, TRUE);
        *pRec = *pBox->stored.content.pEqn;
        (void)EqnContentAdjustCounts(*pRec, TRUE, TRUE);
    }
    return 0;
}

// The QMG2 records of a saved equation (class 4): a counted length as the records count it.
void PutCount(std::vector<BYTE>* p, DWORD v)
{
    if (v < 0xFF) {
        p->push_back(BYTE(v));
    } else if (v < 0x8000) {
        p->insert(p->end(), {0xFF, BYTE(v), BYTE(v >> 8)});
    } else {
        const WORD first = WORD(0x8000 | (v >> 16));
        p->insert(p->end(), {0xFF, BYTE(first), BYTE(first >> 8), BYTE(v), BYTE(v >> 8)});
    }
}

void PutRecord(std::vector<BYTE>* p, BYTE bType, const std::vector<BYTE>& body)
{
    p->push_back(4);
    p->push_back(bType);
    PutCount(p, 0);
    PutCount(p, DWORD(body.size()));
    p->insert(p->end(), body.begin(), body.end());
}

void PutWord(std::vector<BYTE>* p, WORD w)
{
    p->push_back(BYTE(w));
    p->push_back(BYTE(w >> 8));
}

int SaveAsGraphic(EQNCONTENT* pRec, const CQMToken& tok)
{
    const QMFNAME* pName = tok.HasParam(0) && tok.ParamIsFileName(0) ? static_cast<const QMFNAME*>(tok.ParamPointer(0))
                                                                      : nullptr;
    const LONG lFormat = tok.HasParam(1) ? tok.ParamValue(1) : 0;
    // The picture is written in the program's own vector format; other formats go through the
    // conversion service once the files layer's output creation is built.
    if (pName == nullptr || (lFormat != 0 && lFormat != 551))
        return 1;
    if ((pRec->wWidth == 0 || g_boxEqn.fChanged != 0) && EqnContentLayOut(pRec, 0) != 0)
        return 1;
    WFILE* pFile = wopen(pName, kWioWrite | kWioCreate | kWioTruncate);
    if (pFile == nullptr)
        return 1;
    std::vector<BYTE> out = {0xFF, 'Q', 'M', 'C', 16, 0, 0, 0, 1, 22, 2, 0, 0, 0, 0, 0};
    std::vector<BYTE> start;
    PutWord(&start, 1200);
    PutWord(&start, 1200);
    start.push_back(0);
    for (int i = 0; i < 2; ++i) {
        PutWord(&start, 0);
        PutWord(&start, 0);
        PutWord(&start, pRec->wWidth);
        PutWord(&start, pRec->wHeight);
    }
    start.push_back(0);
    start.push_back(0);
    PutRecord(&out, kQmg2Start, start);
    std::vector<BYTE> fontSettings;
    PutWord(&fontSettings, FontSizeOf(*pRec));
    PutWord(&fontSettings, FontSizeOf(*pRec));
    PutRecord(&out, 34, fontSettings);
    LONG lWritten = wwrite(pFile, out.data(), DWORD(out.size()));
    EQNREQUEST req;
    std::vector<BYTE> work(kEqnWorkBytes);
    req.bOperation = kEqnOpWrite;
    req.pOutput = pFile;
    req.wDisplayId = pRec->wDisplayId;
    req.pWork = work.data();
    req.cbWork = kEqnWorkBytes;
    req.wFontId = FontIdOf(*pRec);
    req.wFontSize = FontSizeOf(*pRec);
    req.pRecord = pRec;
    const int nAnswer = EqnEngineEntry(&req);
    std::vector<BYTE> end;
    PutRecord(&end, kQmg2End, {});
    const bool fEnd = wwrite(pFile, end.data(), DWORD(end.size())) == LONG(end.size());
    const bool fClosed = wclose(pFile) == 0;
    if (nAnswer != kEqnDone) {
        ReportEngineAnswer(nAnswer);
        return 1;
    }
    return lWritten == LONG(out.size()) && fEnd && fClosed ? 0 : 1;
}

}  // namespace

// ---- Family operations ----

void EqnContentReset(EQNCONTENT* pRec)
{
    *pRec = EQNCONTENT{};
}

void EqnContentResetFromStyle(EQNCONTENT* pRec)
{
    pRec->wSubMask &= kEqnGroupReferences;
    pRec->bFlagMask = 0;
    pRec->bFlags = 0;
    pRec->wFontSize = 0;
    pRec->bRed = pRec->bGreen = pRec->bBlue = 0;
    pRec->bShading = kFullShading;
    pRec->dwValue = 0;
}

void EqnContentWriteFull(const EQNCONTENT& rec, BOXWRITER& w)
{
    w.Word(kEqnFullBytes);
    w.Byte(rec.bRefPresence);
    w.Byte(rec.bFlags);
    w.Word(rec.wFontSize);
    w.Byte(rec.bRed);
    w.Byte(rec.bGreen);
    w.Byte(rec.bBlue);
    w.Byte(rec.bShading);
    w.Long(rec.dwValue);
    if ((rec.bRefPresence & kEqnRefFont) != 0)
        w.Id(rec.wFontId);
}

void EqnContentReadFull(EQNCONTENT* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    const WORD cb = r.Word();
    if (cb < kEqnFullBytes || r.Left() < cb)
        throw CQuillmarkException(kBoxErrDamaged);
    BOXREADER s = r.Sub(cb);
    pRec->bRefPresence = s.Byte();
    pRec->bFlags = s.Byte();
    pRec->wFontSize = s.Word();
    pRec->bRed = s.Byte();
    pRec->bGreen = s.Byte();
    pRec->bBlue = s.Byte();
    pRec->bShading = s.Byte();
    pRec->dwValue = s.Long();
    pRec->wFontId = 0;
    if ((pRec->bRefPresence & kEqnRefFont) != 0)
        (void)ids.Take(&pRec->wFontId);
    pRec->nFontIndex = -1;
    pRec->dwFontStamp = 0;
}

void EqnContentWriteOverride(const EQNCONTENT& rec, BOXWRITER& w)
{
    const WORD wSub = WORD(rec.wSubMask & (kEqnGroupReferences | kEqnGroupFlags | kEqnGroupFontSize | kEqnGroupColour
                                           | kEqnGroupValue));
    if (wSub == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wSub);
    if ((wSub & kEqnGroupReferences) != 0) {
        w.Byte(rec.bRefChange);
        w.Byte(rec.bRefPresence);
        EQNCONTENT copy = rec;
        for (BYTE bRef : kRefOrder)
            if ((rec.bRefChange & rec.bRefPresence & bRef) != 0)
                w.Id(*RefSlot(&copy, bRef));
    }
    if ((wSub & kEqnGroupFlags) != 0) {
        w.Byte(rec.bFlagMask);
        w.Byte(rec.bFlags);
    }
    if ((wSub & kEqnGroupFontSize) != 0)
        w.Word(rec.wFontSize);
    if ((wSub & kEqnGroupColour) != 0) {
        w.Byte(rec.bRed);
        w.Byte(rec.bGreen);
        w.Byte(rec.bBlue);
        w.Byte(rec.bShading);
    }
    if ((wSub & kEqnGroupValue) != 0)
        w.Long(rec.dwValue);
    w.PatchSize(iSlot);
}

void EqnContentReadOverride(EQNCONTENT* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    pRec->nFontIndex = -1;
    pRec->dwFontStamp = 0;
    const WORD cb = r.Word();
    if (cb == 0)
        return;
    BOXREADER s = r.Sub(cb);
    const WORD wSub = s.Word();
    pRec->wSubMask = wSub;
    if ((wSub & kEqnGroupReferences) != 0) {
        const BYTE bChange = s.Byte();
        pRec->bRefChange = bChange;
        pRec->bRefPresence = BoxMergeMasked(pRec->bRefPresence, bChange, s.Byte());
        bool fDisplayTaken = false;
        for (BYTE bRef : kRefOrder) {
            if ((bChange & bRef) == 0)
                continue;
            if (bRef == kEqnRefDisplay && fDisplayTaken)
                continue;
            WORD wId = 0;
            if ((pRec->bRefPresence & bRef) != 0)
                (void)ids.Take(&wId);
            // An older form lists the display packet where the font stands: the font follows.
            if (bRef == kEqnRefFont && wId != 0 && getPrefixType(EqnArea(), wId) == kEqnDisplayPacketType) {
                pRec->wDisplayId = wId;
                fDisplayTaken = true;
                wId = 0;
                (void)ids.Take(&wId);
            }
            *RefSlot(pRec, bRef) = wId;
        }
    }
    if ((wSub & kEqnGroupFlags) != 0) {
        pRec->bFlagMask = s.Byte();
        pRec->bFlags = BoxMergeMasked(pRec->bFlags, pRec->bFlagMask, s.Byte());
    }
    if ((wSub & kEqnGroupFontSize) != 0)
        pRec->wFontSize = s.Word();
    if ((wSub & kEqnGroupColour) != 0) {
        pRec->bRed = s.Byte();
        pRec->bGreen = s.Byte();
        pRec->bBlue = s.Byte();
        pRec->bShading = s.Byte();
    }
    if ((wSub & kEqnGroupValue) != 0)
        pRec->dwValue = s.Long();
}

void EqnContentOverlay(EQNCONTENT* pDst, const EQNCONTENT& src)
{
    const WORD wSub = src.wSubMask;
    if ((wSub & kEqnGroupReferences) != 0) {
        pDst->bRefChange = src.bRefChange;
        pDst->bRefPresence = BoxMergeMasked(pDst->bRefPresence, src.bRefChange, src.bRefPresence);
        EQNCONTENT from = src;
        for (BYTE bRef : kRefOrder)
            if ((src.bRefChange & src.bRefPresence & bRef) != 0)
                *RefSlot(pDst, bRef) = *RefSlot(&from, bRef);
    }
    if ((wSub & kEqnGroupFlags) != 0) {
        pDst->bFlagMask = src.bFlagMask;
        pDst->bFlags = BoxMergeMasked(pDst->bFlags, src.bFlagMask, src.bFlags);
    }
    if ((wSub & kEqnGroupFontSize) != 0)
        pDst->wFontSize = src.wFontSize;
    if ((wSub & kEqnGroupColour) != 0) {
        pDst->bRed = src.bRed;
        pDst->bGreen = src.bGreen;
        pDst->bBlue = src.bBlue;
        pDst->bShading = src.bShading;
    }
    if ((wSub & kEqnGroupValue) != 0)
        pDst->dwValue = src.dwValue;
    pDst->wSubMask = wSub;
    pDst->nFontIndex = -1;
}

void EqnContentApplyStyle(EQNCONTENT* pDst, const EQNCONTENT& style)
{
    const WORD wSections = WORD(kEqnGroupFlags | kEqnGroupFontSize | kEqnGroupColour | kEqnGroupValue);
    pDst->wSubMask = WORD((pDst->wSubMask & kEqnGroupReferences) | (style.wSubMask & wSections));
    pDst->bFlagMask = style.bFlagMask;
    pDst->bFlags = style.bFlags;
    pDst->wFontSize = style.wFontSize;
    pDst->bRed = style.bRed;
    pDst->bGreen = style.bGreen;
    pDst->bBlue = style.bBlue;
    pDst->bShading = style.bShading;
    pDst->dwValue = style.dwValue;
    // The style's font, when it names one, replaces the box's; the box holds a use of it.
    if ((style.bRefPresence & kEqnRefFont) != 0 && style.wFontId != 0 && style.wFontId != pDst->wFontId) {
        ReleaseHeld(pDst, kEqnRefFont);
        (void)BoxCountPacketUse(style.wFontId, TRUE);
        Hold(pDst, kEqnRefFont, style.wFontId);
    }
    pDst->nFontIndex = -1;
    pDst->dwFontStamp = 0;
    g_boxEqn.wFontId = (pDst->bRefPresence & kEqnRefFont) != 0 ? pDst->wFontId : 0;
    g_boxEqn.wFontSize = pDst->wFontSize;
    g_boxEqn.fChanged = 1;
}

int EqnContentAdjustCounts(const EQNCONTENT& rec, BOOL fRaise, BOOL fHeldOnly)
{
    int cChanged = 0;
    EQNCONTENT copy = rec;
    for (BYTE bRef : kRefOrder) {
        const bool fTake = fHeldOnly ? EqnHeld(rec, bRef) : (rec.bRefPresence & bRef) != 0;
        if (fTake)
            cChanged += BoxCountPacketUse(*RefSlot(&copy, bRef), fRaise);
    }
    return cChanged;
}

void EqnContentSetTextPacket(EQNCONTENT* pRec, WORD wId)
{
    ReleaseHeld(pRec, kEqnRefText);
    Hold(pRec, kEqnRefText, wId);
}

int EqnContentReferencesPacket(const EQNCONTENT& rec, WORD wId)
{
    if (wId == 0)
        return 0;
    return wId == rec.wFileNameId || wId == rec.wTextId || wId == rec.wFontId || wId == rec.wDisplayId ? 1 : 0;
}

// ---- Commands, checks and queries ----

int EqnEditorIsCurrent()
{
    return g_eng.doc.wContextKind == kEqnEditContext && g_boxEqn.hEditor != nullptr
                   && g_eng.doc.hSelf == g_boxEqn.hEditor
               ? 1
               : 0;
}

int EqnContentApply(EQNCONTENT* pRec, BOXINST* pBox, CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    switch (tok.m_wNumber) {
    case kCmdBoxContentEdit:
        return EqnContentOpen(pRec, pBox);
    case kCmdSubstructureExit:
        return EqnContentClose(pRec);
    case kCmdBoxEquationFontSize:
        SetFontSize(pRec, MeasureParam(tok, 0));
        return 0;
    case kCmdBoxEquationDefaultFont: {
        const bool fDefault = tok.IsParamIntType(0) && tok.ParamValue(0) == 0;
        SetFontSize(pRec, fDefault ? LONG(DocumentFont().wSize / kSizeFactor) : MeasureParam(tok, 0));
        return 0;
    }
    case kCmdBoxEquationColor:
        return ApplyColour(pRec, tok);
    case kCmdBoxEquationFont:
        return ApplyFont(pRec, tok);
    case kCmdBoxEquationFilename:
        return ApplyFileName(pRec, tok);
    case kCmdBoxEquationRedisplay:
        // The editor's window is the document window here: the equation is laid out again and
        // the window redrawn at its own zoom.
        (void)EqnContentLayOut(pRec, 0);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return 0;
    case 0x015E:
        return CancelEdit(pRec, pBox);
    case 0x015F:
        return ReturnToEditorMark();
    case kCmdBoxEquationSaveAsGraphic:
        return SaveAsGraphic(pRec, tok);
    default:
        return 1;
    }
}

int EqnContentValidate(const EQNCONTENT& /*rec*/, const CQMToken& tok)
{
    const WORD n = tok.m_wNumber;
    if (n == kCmdSubstructureExit || (n >= kCmdBoxEquationRedisplay && n <= kCmdBoxEquationSaveAsGraphic))
        return EqnEditorIsCurrent() != 0 ? 0 : 1;
    switch (n) {
    case kCmdBoxEquationFontSize:
        return tok.m_cParams == 1 && IsMeasureOrNumber(tok, 0) ? 0 : 1;
    case kCmdBoxEquationDefaultFont:
        return tok.m_cParams == 1 && IsMeasureOrNumber(tok, 0) ? 0 : 1;
    case kCmdBoxEquationColor:
        for (UINT i = 1; i < 5; ++i) {
            if (!tok.HasParam(i))
                continue;
            const LONG l = tok.ParamValue(i);
            if (l < 0 || l > (i == 4 ? 100 : 255))
                return 1;
        }
        return 0;
    case kCmdBoxEquationFont: {
        if (!tok.ParamIsString(0))
            return 1;
        const auto above = [&](UINT i, LONG lMax) { return tok.HasParam(i) && (tok.ParamValue(i) < 0 || tok.ParamValue(i) > lMax); };
        if (tok.HasParam(1) && (!IsMeasureOrNumber(tok, 1) || MeasureParam(tok, 1) < 0 || MeasureParam(tok, 1) > 65535))
            return 2;
        if (above(2, 65535))
            return 3;
        if (above(3, 15))
            return 4;
        if (above(4, 254))
            return 5;
        if (above(5, 254))
            return 6;
        if (tok.HasParam(8)) {
            const LONG l = tok.ParamValue(8);
            const bool fKnown = (l >= 0 && l <= 14) || std::find(std::begin(kOtherCharSets), std::end(kOtherCharSets), l)
                                                          != std::end(kOtherCharSets);
            if (!fKnown)
                return 9;
        }
        return 0;
    }
    default:
        return 0;
    }
}

TOKENPARAM* EqnContentQuery(const EQNCONTENT& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    switch (wNumber) {
    case kCmdEnvBoxContentInternal:
    case kCmdEnvBoxContentFilename: {
        if ((rec.bRefPresence & kEqnRefFileName) == 0 || rec.wFileNameId == 0)
            return nullptr;
        if (wNumber == kCmdEnvBoxContentInternal)
            return BoxAnswerInteger(EngPacketFlagsTest(EqnArea(), rec.wFileNameId), pnCount);
        return BoxAnswerPacketName(rec.wFileNameId, pnCount);
    }
    case kCmdEnvBoxEquationFontSize: {
        TOKENPARAM* pCells = EngParamCells(1, pnCount);
        if (pCells != nullptr)
            (void)pCells[0].SetTypeW(FontSizeOf(rec) / kSizeFactor, 0);
        return pCells;
    }
    case kCmdEnvBoxEquationColorShading: return BoxAnswerInteger(rec.bShading, pnCount);
    case kCmdEnvBoxEquationColorRed: return BoxAnswerInteger(rec.bRed, pnCount);
    case kCmdEnvBoxEquationColorGreen: return BoxAnswerInteger(rec.bGreen, pnCount);
    case kCmdEnvBoxEquationColorBlue: return BoxAnswerInteger(rec.bBlue, pnCount);
    case kCmdEnvBoxEquationFont: {
        const WORD wFont = FontIdOf(rec);
        WORD iIndex = 0;
        if (wFont == 0 || EngFontPacketList(wFont, &iIndex, &g_eng.pfx.fonts, EqnArea()) != 0)
            return nullptr;
        const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], iIndex));
        if (pEntry == nullptr)
            return nullptr;
        // The face and the (empty) style back to back, as the font queries give them.
        std::vector<WCHAR16> face;
        UINT cb = 0;
        const BYTE* p = EngStringPoolData(pEntry->names, &cb);
        for (UINT i = 0; p != nullptr && i + 1 < cb; i += 2) {
            const WCHAR16 ch = WdsGetU16(p + i);
            if (ch == 0)
                break;
            face.push_back(ch);
        }
        face.push_back(0);
        face.push_back(0);
        // The font's handle: the actual font of the entry at the equation's size, looked up by
        // making it the font in effect for the moment; the font in effect is put back.
        const ENGCURFONT saved = g_eng.curFont;
        const bool fLooked = EngFontMakeCurrent(&g_eng.pfx.fonts, iIndex, FontSizeOf(rec)) == 0;
        const WORD wHandle = g_eng.curFont.wFontId;
        if (fLooked && saved.iEntry != 0xFFFF)
            (void)EngFontMakeCurrent(&g_eng.pfx.fonts, saved.iEntry, saved.wSize);
        g_eng.curFont = saved;
        TOKENPARAM* pCells = EngParamCells(fLooked ? 2 : 1, pnCount);
        if (pCells != nullptr && EngParamSetFontNames(&pCells[0], face) == 0) {
            EngParamArrayFree(pCells);
            pCells = nullptr;
            *pnCount = 0;
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        }
        if (pCells != nullptr && fLooked)
            (void)pCells[1].SetInteger(wHandle, 0);
        return pCells;
    }
    default:
        return nullptr;
    }
}

// ---- Opening, closing, measuring, drawing ----

int EqnContentOpen(EQNCONTENT* pRec, BOXINST* pBox)
{
    if (g_boxEqn.hEditor != nullptr) {
        ++g_boxEqn.cNesting;
        return 0;
    }
    if (!EqnContentHasEquation(*pRec)) {
        const DWORD dwText = newPrefix(EqnArea(), kEqnTextPacketType, kTextPacketFlags, sizeof kEmptyTextHeader);
        if (dwText == 0) {
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
            return 1;
        }
        (void)writePrefixData(EqnArea(), dwText, 0, kEmptyTextHeader, sizeof kEmptyTextHeader);
        const DWORD dwDisplay = newPrefix(EqnArea(), kEqnDisplayPacketType, 0, 0);
        if (dwDisplay == 0) {
            (void)deletePrefix(EqnArea(), dwText);
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
            return 1;
        }
        ReleaseHeld(pRec, kEqnRefDisplay);
        Hold(pRec, kEqnRefText, WORD(dwText));
        Hold(pRec, kEqnRefDisplay, WORD(dwDisplay));
        // FIXME: an XML document tracking its element tree records a notice for the new packet
        // once the element tree's notices take packets.
    } else if (g_eng.hDocCurrent != nullptr && g_eng.doc.wTextId == pRec->wTextId) {
        // The equation's text is the text shown now (opened already, as the box's text): the
        // editor works on copies of its text and display form, which the box holds from now on,
        // so that the text already open is not edited twice.
        PFXAREA* pArea = EqnArea();
        WORD wText = 0;
        if (StyRetrieveFromFile(pArea, nullptr, pRec->wTextId, pArea, kStyCopyWithin, FALSE, nullptr, &wText) != 0
            || wText == 0)
            throw CQuillmarkException(1);
        WORD wDisplay = 0;
        if ((pRec->bRefPresence & kEqnRefDisplay) != 0 && pRec->wDisplayId != 0
            && (StyRetrieveFromFile(pArea, nullptr, pRec->wDisplayId, pArea, kStyCopyWithin, FALSE, nullptr, &wDisplay) != 0
                || wDisplay == 0)) {
            (void)deletePrefix(pArea, wText);
            throw CQuillmarkException(1);
        }
        ReleaseHeld(pRec, kEqnRefText);
        Hold(pRec, kEqnRefText, wText);
        if (wDisplay != 0) {
            ReleaseHeld(pRec, kEqnRefDisplay);
            Hold(pRec, kEqnRefDisplay, wDisplay);
        }
    }
    if (pBox != nullptr && BoxCurrent() == pBox)
        BoxRewriteCurrentCode();
    // The engine's current equation takes the record's font, size and colour.
    g_boxEqn.fChanged = 0;
    g_boxEqn.wFontId = (pRec->bRefPresence & kEqnRefFont) != 0 ? pRec->wFontId : 0;
    g_boxEqn.wFontSize = pRec->wFontSize;
    if (!ColourIsBlackFull(*pRec))
        TakeColourAsCurrent(*pRec);
    DOCSTATE* hEditor = EngSubDocOpenWithText(pRec->wTextId, kEqnEditContext);
    if (hEditor == nullptr)
        return 1;
    g_boxEqn.hEditor = hEditor;
    g_boxEqn.wEditedText = pRec->wTextId;
    g_boxEqn.hMark = EngMarkSave();
    if (pBox != nullptr)
        pBox->wEquationId = pRec->wTextId;
    // The equation is a substructure being edited: leaving it (SubstructureExit) is possible,
    // and the window records it, so that closing the window closes the equation first.
    EdtFollowEquationEdit();
    return 0;
}

int EqnContentClose(EQNCONTENT* pRec)
{
    if (g_boxEqn.hEditor == nullptr || pRec->wTextId != g_boxEqn.wEditedText)
        return 1;
    if (g_boxEqn.cNesting > 0) {
        --g_boxEqn.cNesting;
        return 0;
    }
    FreeEditorMark();
    SHORT nIndex = -1;
    DWORD dwStamp = 0;
    (void)LookUpFont(*pRec, &nIndex, &dwStamp);
    // The text goes into its packet first: the layout reads the source from it.
    DOCSTATE* hEditor = g_boxEqn.hEditor;
    const bool fCurrent = g_eng.doc.hSelf == hEditor;
    if (fCurrent)
        (void)EngSaveTextToPacket();
    const WORD wWasWidth = pRec->wWidth;
    const WORD wWasHeight = pRec->wHeight;
    bool fChanged = g_boxEqn.fChanged != 0;
    (void)LayOutForFont(pRec, nIndex, dwStamp, 0);
    // What was typed changed the equation's size: the box's code is written again, so that the
    // page lays the box out at its new size.
    if (pRec->wWidth != wWasWidth || pRec->wHeight != wWasHeight)
        fChanged = true;
    g_boxEqn.hEditor = nullptr;
    g_boxEqn.wEditedText = 0;
    // Only the editor itself is left; an editor that is not current is released where it is.
    if (fCurrent)
        EngSubDocLeave();
    else
        EngReleaseDocument(hEditor);
    EdtFollowEquationEdit();
    if (fChanged && BoxCurrent() != nullptr)
        BoxRewriteCurrentCode();
    return 0;
}

int EqnContentLayOut(EQNCONTENT* pRec, BYTE bMode)
{
    if (!EqnContentHasEquation(*pRec))
        return 0;
    auto* pWork = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kEqnWorkBytes));
    if (pWork == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 3;
    }
    EQNCONTENT trial = *pRec;
    EQNREQUEST req;
    req.bMode = bMode;
    req.bOperation = kEqnOpLayOut;
    req.wDisplayId = pRec->wDisplayId;
    req.pWork = pWork;
    req.cbWork = kEqnWorkBytes;
    req.nFontIndex = pRec->nFontIndex;
    req.wFontId = FontIdOf(*pRec);
    req.wFontSize = FontSizeOf(*pRec);
    req.pRecord = &trial;
    const int nAnswer = EqnEngineEntry(&req);
    if (nAnswer == kEqnDone) {
        // The display form goes into the display packet; the record keeps the old one when it
        // cannot be written.
        const DWORD cb = std::min(req.cbFill, kEqnWorkBytes);
        WORD wDisplay = pRec->wDisplayId;
        if (wDisplay == 0 || getPrefixType(EqnArea(), wDisplay) != kEqnDisplayPacketType) {
            wDisplay = WORD(newPrefix(EqnArea(), kEqnDisplayPacketType, 0, 0));
            if (wDisplay != 0)
                Hold(&trial, kEqnRefDisplay, wDisplay);
        }
        if (wDisplay != 0 && setPrefixSize(EqnArea(), wDisplay, LONG(cb)) == 0
            && writePrefixData(EqnArea(), wDisplay, 0, pWork, LONG(cb)) == LONG(cb)) {
            *pRec = trial;
            // A measure (the box layout's, of any equation box) is not the current equation's
            // layout: the edited equation keeps its size and its call for the code's rewrite.
            if (bMode != kMeasureMode) {
                g_boxEqn.wHeight = pRec->wHeight;
                g_boxEqn.wWidth = pRec->wWidth;
                g_boxEqn.fChanged = 0;
            }
        }
    }
    HeapFree(EngHeap(), 0, pWork);
    ReportEngineAnswer(nAnswer);
    return nAnswer == kEqnDone ? 0 : nAnswer;
}

void EqnContentNaturalSize(EQNCONTENT* pRec, WORD* pwWidth, WORD* pwHeight, WORD* pwBaseline)
{
    SHORT nIndex = -1;
    DWORD dwStamp = 0;
    const bool fKnown = LookUpFont(*pRec, &nIndex, &dwStamp);
    const bool fCurrent = pRec->nFontIndex != -1 && fKnown && dwStamp == pRec->dwFontStamp && pRec->wWidth != 0;
    if (EqnContentHasEquation(*pRec) && !fCurrent)
        (void)LayOutForFont(pRec, nIndex, dwStamp, kMeasureMode);
    *pwWidth = pRec->wWidth;
    *pwHeight = pRec->wHeight;
    *pwBaseline = WORD(pRec->wHeight > pRec->wDepth ? pRec->wHeight - pRec->wDepth : 0);
}

void BoxEquationContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph)
{
    // No source text yet (a box made but never opened): nothing to measure, the room stays.
    if (content.pEqn == nullptr || !EqnContentHasEquation(*content.pEqn))
        return;
    WORD cx = 0;
    WORD cy = 0;
    WORD wBaseline = 0;
    EqnContentNaturalSize(content.pEqn, &cx, &cy, &wBaseline);
    // An equation the engine could not lay out has no size of its own: the room stays.
    if (cx == 0 || cy == 0)
        return;
    *pw = cx;
    *ph = cy;
}

void EqnContentDraw(const EQNCONTENT& rec, CGIBASE* pGi, const RECT& rcBox)
{
    if (!EqnContentHasEquation(rec) || pGi == nullptr)
        return;
    (void)pGi->TfmPush();
    (void)pGi->ViewPortSet(0, 1, &rcBox);
    (void)pGi->TfmTranslate(double(rcBox.left), double(rcBox.top));
    (void)pGi->TfmScale(1.0, -1.0);
    (void)pGi->TfmTranslate(0.0, -double(rec.wHeight));
    const bool fBlack = rec.bRed == 0 && rec.bGreen == 0 && rec.bBlue == 0;
    const COLORREF cr = fBlack ? RGB(0, 0, 0) : RGB(rec.bRed, rec.bGreen, rec.bBlue);
    (void)pGi->ColorSetRgbt(GetRValue(cr), GetGValue(cr), GetBValue(cr), 0, 1, 1, 0);
    (void)pGi->ColorSetRgbt(GetRValue(cr), GetGValue(cr), GetBValue(cr), 0, 1, 3, 0);
    const bool fShaded = rec.bShading != kFullShading;
    if (fShaded) {
        BYTE abTable[256];
        BoxQmg2BrightnessTable(LONG((100 - LONG(rec.bShading)) * 0x10000 / 100), abTable);
        (void)pGi->ColorSetDIX(1, 0, abTable);
    }
    EQNREQUEST req;
    req.bOperation = kEqnOpDraw;
    req.wDisplayId = rec.wDisplayId;
    req.nFontIndex = rec.nFontIndex;
    req.wFontId = FontIdOf(rec);
    req.wFontSize = FontSizeOf(rec);
    EQNCONTENT copy = rec;
    req.pRecord = &copy;
    req.pGi = pGi;
    (void)EqnEngineEntry(&req);
    if (fShaded)
        (void)pGi->ColorSetDIX(0, 0, nullptr);
    (void)pGi->TfmPop();
}
