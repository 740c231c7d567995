// notes.cpp: the note codes 0xD7/0x00 and 0xD7/0x02.
#include "format/handlers/notes.h"

#include "engine/afteredit.h"
#include "engine/codeover.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/groupseams.h"
#include "engine/latenotices.h"
#include "engine/packetuseseams.h"
#include "engine/rangedelete.h"
#include "engine/stepping.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/pageareas.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kNoteCodeWord = 0x02D7;
constexpr BYTE kNoteGroup = 0xD7;
constexpr BYTE kNoteWebView = 0x01;
constexpr UINT kNoteWebSaved = 5;
constexpr BYTE kNoteMet = 0x04;
constexpr BYTE kNoteDisplayChanged = 0x80;
constexpr int kNoteStyleRefused = 2;

bool NoteWebView()
{
    return (g_fmt.bViewFlags & kNoteWebView) != 0;
}

} // namespace

namespace {

constexpr WORD kFootnoteCodeWord = 0x00D7;
constexpr BYTE kNumberKindFootnote = 7;
constexpr BYTE kNumberKindEndnote = 8;
constexpr BYTE kNumberSetGroup = 0xD8;
constexpr BYTE kNumberIncGroup = 0xDB;
constexpr BYTE kNumberDecGroup = 0xDC;

// The numbering kind whose codes number the notes of code word wNoteCode; 0 for none.
BYTE NoteNumberKind(WORD wNoteCode)
{
    if (wNoteCode == kFootnoteCodeWord)
        return kNumberKindFootnote;
    if (wNoteCode == kNoteCodeWord)
        return kNumberKindEndnote;
    return 0;
}

} // namespace

DWORD FmtRunningNoteNumber(WORD wNoteCode)
{
    const BYTE bKind = NoteNumberKind(wNoteCode);
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    // Notes and steps met walking back, and the number before the first of them: 0 at the
    // text's top, one below the value a set-value code gives (the value is the next note's).
    LONG lCount = 0;
    LONG lBase = 0;
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (wCode == wNoteCode) {
            ++lCount;
            continue;
        }
        if (bKind == 0 || HIBYTE(wCode) != bKind)
            continue;
        const BYTE bGroup = LOBYTE(wCode);
        if (bGroup != kNumberIncGroup && bGroup != kNumberDecGroup && bGroup != kNumberSetGroup)
            continue;
        // Only level 0 numbers the notes. A step's data is its level; a set-value code's is the
        // value count, the first level and the values.
        FMTHCODE c{};
        if (!FmtHandlerCode(&c) || c.cbData < 1)
            continue;
        if (bGroup == kNumberSetGroup) {
            if (c.cbData < 4 || c.pData[0] == 0 || c.pData[1] != 0)
                continue;
            lBase = LONG(FmtGetWord(c.pData + 2)) - 1;
            break;
        }
        if (c.pData[0] == 0)
            lCount += bGroup == kNumberIncGroup ? 1 : -1;
    }
    EngTextMoveRawTo(dwStart);
    g_eng.bAtEnd = bAtEnd;
    return DWORD(std::max<LONG>(0, lBase + lCount));
}

namespace {

constexpr BYTE kNoteAttrOn = 0xF2;
constexpr BYTE kNoteAttrOff = 0xF3;
constexpr WORD kNoteStyleOnA = 0x0ADD;
constexpr UINT kNoteStyleNumberByte = 2;
constexpr BYTE kFootnoteNumberInText = 16;
constexpr BYTE kEndnoteNumberInText = 17;
constexpr BYTE kFootnoteNumberInNote = 36;
constexpr BYTE kEndnoteNumberInNote = 37;

struct NOTENUMBER {
    const PFXAREA* pArea;   // the document's packets
    WORD wPacket;
    WORD wNumber;
};
std::vector<NOTENUMBER> g_fmtNoteNumbers;

// The number of the note whose code stands after the cursor: one past the notes before it.
WORD NumberOfNoteHere(WORD wNoteCode)
{
    return WORD(std::min<DWORD>(FmtRunningNoteNumber(wNoteCode) + 1, 0xFFFF));
}

} // namespace

void FmtRecordNoteNumber(WORD wPacket, WORD wNumber)
{
    if (wPacket == 0)
        return;
    const PFXAREA* pArea = g_eng.pfx.pArea;
    for (NOTENUMBER& n : g_fmtNoteNumbers) {
        if (n.pArea == pArea && n.wPacket == wPacket) {
            n.wNumber = wNumber;
            return;
        }
    }
    g_fmtNoteNumbers.push_back({pArea, wPacket, wNumber});
}

WORD FmtNoteNumberOfText(WORD wPacket)
{
    const PFXAREA* pArea = g_eng.pfx.pArea;
    for (const NOTENUMBER& n : g_fmtNoteNumbers) {
        if (n.pArea == pArea && n.wPacket == wPacket)
            return n.wNumber;
    }
    return 0;
}

WORD FmtNoteNumberForDisplay()
{
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE bAtEnd = g_eng.bAtEnd;
    BYTE bStyle = 0;
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (LOBYTE(wCode) == kNoteAttrOn || LOBYTE(wCode) == kNoteAttrOff)
            continue;
        FMTHCODE c{};
        if (wCode == kNoteStyleOnA && FmtHandlerCode(&c) && c.cbData > kNoteStyleNumberByte)
            bStyle = c.pData[kNoteStyleNumberByte];
        break;
    }
    WORD wNumber = 0;
    if (bStyle == kFootnoteNumberInText || bStyle == kEndnoteNumberInText) {
        // The walk back from the style's code counts the note code that holds it.
        wNumber = WORD(std::min<DWORD>(FmtRunningNoteNumber(bStyle == kFootnoteNumberInText ? kFootnoteCodeWord : kNoteCodeWord), 0xFFFF));
    } else if (bStyle == kFootnoteNumberInNote || bStyle == kEndnoteNumberInNote) {
        wNumber = FmtNoteNumberOfText(g_eng.doc.wTextId);
    }
    EngTextMoveRawTo(dwStart);
    g_eng.bAtEnd = bAtEnd;
    return wNumber;
}

namespace {

constexpr WORD kEndnoteCloseWord = 0x03D7;
constexpr BYTE kNoteCloseFlags = 3;
constexpr BYTE kNoteCloseKind = 0x11;
constexpr BYTE kNoteOpenFlags = 0x83;              // an id list, closing member kind 3
constexpr DWORD kNoteTextCopy = 0x10000000;        // the copy of the note's text packet
constexpr DWORD kNoticeNotesConverted = 0x5072;
constexpr BYTE kNoteRowHeader = 0x04;              // the row flags (the row start's item 0x80)
constexpr BYTE kNoteRowMaySpan = 0x08;
constexpr BYTE kNoteNumberStyleFoot = 0x24;        // the number display's style in a note's text
constexpr BYTE kNoteNumberStyleEnd = 0x25;

// Whether a footnote may not stand where the formatter meets it: in the web view, in parallel
// columns, and in a table row that is a header row or may span pages.
bool NoteNeedsConversion()
{
    const FMTSTATE& f = g_fmt;
    if (NoteWebView())
        return true;
    if (f.iColumn != 0 && (g_fmtPg.colType & kFmtColParallelBit) != 0)
        return true;
    if (f.lTablePos == kFmtTablePosUnset)
        return false;
    const FMTTABLESTATE& t = g_fmtTbl;
    return (t.headerByte & kFmtTblHeaderRow) != 0 || (t.rowState & (kNoteRowHeader | kNoteRowMaySpan)) != 0;
}

// The notice of converted notes, once for each document.
void NoteConversionNotice()
{
    // The bit lives in the family's prefix block, which its sub-documents share and which a new
    // document gets cleared: the notice comes once per document and again for the next one.
    BYTE& bOnce = g_eng.pfx.bOnceNotices;
    if ((bOnce & kEngPfxNoticeNotesConverted) != 0)
        return;
    (void)EngQueueLateNoticeCode(kNoticeNotesConverted);
    bOnce |= kEngPfxNoticeNotesConverted;
}

// The footnote's number display in the new endnote's text becomes an endnote number.
void NoteRenumberDisplay()
{
    BYTE bGroup = 0;
    if (EngCodeHandlerAllows(&bGroup) == 0 || bGroup != kNoteGroup)
        return;
    if (EngSkipForwardWhile() == kNoteStyleOnA) {
        BYTE bCode = 0, bSub = 0;
        DWORD cb = 0;
        BYTE* pFlags = nullptr;
        BYTE* pContent = nullptr;
        if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) == 0 && pContent != nullptr &&
            pContent[kNoteStyleNumberByte] == kNoteNumberStyleFoot) {
            pContent[kNoteStyleNumberByte] = kNoteNumberStyleEnd;
            FmtPutWord(pContent, 0);
        }
    }
    EngSubDocLeave();
}

// The ordinary step of the footnote code.
int FootnoteStep(int replay, BYTE* pFlags, BYTE* pData)
{
    FMTHCODE c{};
    if (FmtHandlerCode(&c) && c.nIds >= 1) {
        const WORD wPacket = FmtGetWord(c.pIds);
        // A note deleted (its code kept for undo) leaves its page.
        if (EngKeptDepth() != 0) {
            FmtDropFootnote(wPacket);
            return EngApplyNoteCode(replay, pFlags, pData);
        }
        FmtRecordNoteNumber(wPacket, NumberOfNoteHere(kFootnoteCodeWord));
        FmtPlaceFootnote(wPacket);
    }
    return EngApplyNoteCode(replay, pFlags, pData);
}

} // namespace

int FmtConvertNoteCode(int replay, BYTE* pFlags, BYTE* pData)
{
    // Beyond the reformat range the text stays as it is.
    if (replay != 0)
        return FootnoteStep(replay, pFlags, pData);
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0 || FmtGetWord(c.pIds) == 0)
        return ActDeleteNested;
    if (!NoteNeedsConversion())
        return FootnoteStep(replay, pFlags, pData);
    NoteConversionNotice();
    // The endnote gets a copy of the footnote's text.
    PFXAREA* pArea = g_eng.pfx.pArea;
    WORD wCopy = 0;
    if (pArea == nullptr || EngCallHook(g_engHooks.pfnStyleRetrieve, 1, pArea, nullptr, FmtGetWord(c.pIds), pArea,
                                                DWORD(kNoteTextCopy), FALSE, nullptr, &wCopy) != 0 || wCopy == 0)
        return FootnoteStep(replay, pFlags, pData);
    (void)EngDeleteForwardNested();
    EngAfterEditUpdate();
    // Each writer leaves the cursor in front of its code: the opening code ends up first.
    (void)EngPutVarCode(kEndnoteCloseWord, kNoteCloseFlags, nullptr, 0);
    (void)EngCodeDecodeSetKind(kNoteCloseKind, nullptr, nullptr);
    const BYTE abIds[3] = {1, LOBYTE(wCopy), HIBYTE(wCopy)};
    (void)EngPutVarCode(kNoteCodeWord, kNoteOpenFlags, abIds, sizeof abIds);
    NoteRenumberDisplay();
    return ActInterpretNext;
}

int FmtFootnoteCode(int replay, BYTE* pFlags, BYTE* pData)
{
    return FmtConvertNoteCode(replay, pFlags, pData);
}

int FmtNoteCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if (replay == 0) {
        if (FmtCodeHasPacketIds(1, c.pFlags, c.cbTotal) != 0)
            return ActDelete;
        if (c.nIds >= 2 && FmtGetWord(c.pIds + 2) != 0) {
            const WORD wSecond = FmtGetWord(c.pIds + 2);
            if ((f.bStyleTrack & kFmtStyleTracking) == 0 ||
                EngCallHook(g_engHooks.pfnStyleTreeQueryPacket, 0, wSecond) == kNoteStyleRefused) {
                if (g_eng.pfx.pArea != nullptr)
                    (void)deletePrefix(g_eng.pfx.pArea, wSecond);
                FmtPutWord(c.pIds + 2, 0);
            }
        }
        const BYTE bStyle = c.cbData != 0 ? c.pData[0] : BYTE(0);
        if (NoteWebView() && FmtHandlerSizeSaved(&c, kNoteWebSaved))
            c.pSaved[kNoteWebSaved - 1] = bStyle;
        if (!FmtHandlerCode(&c))
            return ActMove;
        FMTNOTEREC& r = s.noteRec;
        r.wPacket = FmtGetWord(c.pIds);
        r.wPacket2 = c.nIds >= 2 ? FmtGetWord(c.pIds + 2) : WORD(0);
        r.bFlags = c.cbData != 0 ? c.pData[0] : BYTE(0);
        std::fill(std::begin(r.abState), std::end(r.abState), BYTE(0));
        if (c.cbData > 1)
            std::copy_n(c.pData + 1, std::min<UINT>(c.cbData - 1, kFmtNoteStateBytes), r.abState);
    }
    if (c.nIds == 0)
        return ActMove;
    FmtRecordNoteNumber(FmtGetWord(c.pIds), NumberOfNoteHere(kNoteCodeWord));
    ++s.noteNumber;
    s.noteRec.wNumber = s.noteNumber;
    const WORD wPacket = FmtGetWord(c.pIds);
    EngRegisterPacketUse(wPacket, EngTextCursorOffset());
    s.bNoteFlags |= kNoteMet;
    if (NoteWebView())
        f.bDisplayChange |= kNoteDisplayChanged;
    if ((f.bStyleTrack & kFmtStyleTracking) != 0)
        EngCallHook(g_engHooks.pfnStyleTreePassCode, wPacket, kNoteCodeWord);
    return ActMove;
}
