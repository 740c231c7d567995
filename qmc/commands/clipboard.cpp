// clipboard.cpp: the clip kind of the program's clipboard.
#include "commands/clipboard.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

EDTCLIPSTATE g_edtClip;

BYTE EdtClipKindFor(WORD wSelection)
{
    if (wSelection & 0x089F)
        return kClipKindText;
    if (wSelection & 0x0700)
        return kClipKindCells;
    if (wSelection & 0x0020)
        return kClipKindRectangle;
    if (wSelection & 0x0040)
        return kClipKindTabular;
    return 0;
}

#include "cmdnumbers.h"
#include "codes/cellindex.h"
#include "codes/copy.h"
#include "commands/clipinsert.h"
#include "commands/selection.h"
#include "commands/cmdframe.h"
#include "format/editnotes.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/clipfile.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/breaks.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "objects/clipseams.h"
#include "engine/tokenparam.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "engine/notices.h"
#include "commands/clipwrite.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblclip.h"
#include "tools/moveseams.h"

namespace {

constexpr WORD kCbSelectionMask = 0x88FF;
constexpr WORD kCbCutKind = 48;
constexpr BYTE kCbTableNoChange = 0x02;        // DOCSTATE::bTableState: the cut marks nothing changed
constexpr DWORD kCbLoadTabular = 0x0004;
constexpr DWORD kCbLoadRectangle = 0x0800;
constexpr DWORD kCbLoadSpecial = 0x4000;

bool NeedsSelection(WORD w)
{
    switch (w) {
    case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0F: case 0x10: case 0x12:
    case 0x15: case 0x1D: case 0x1E: case 0x21: case 0x22: case 0x2E: case 0x2F:
        return true;
    default:
        return false;
    }
}

DWORD LoadFlagsFor(BYTE bKind)
{
    if (bKind & kClipKindTabular)
        return kCbLoadTabular;
    if (bKind & kClipKindRectangle)
        return kCbLoadRectangle;
    return 0;
}

// The clip a paste inserts, or null (nothing to paste: no clip, or an empty one given back).
WFILE* PasteClip()
{
    WFILE* pClip = ObjGetPasteClipFile();
    if (pClip == nullptr)
        return nullptr;
    if (wfsize(pClip) <= 0) {
        VwClipForget(pClip);
        return nullptr;
    }
    return pClip;
}

}  // namespace

int EdtClipboardCommandState(CQMToken* pToken)
{
    const WORD w = pToken != nullptr ? pToken->m_wNumber : 0;
    if (NeedsSelection(w))
        return (g_eng.doc.wSelection & kCbSelectionMask) != 0 ? 0 : 1;
    switch (w) {
    case 0x0E: case 0x13: case 0x1F: case 0x185:
        return g_edtClip.bKind != 0 ? 0 : 1;
    case 0x16:
        return g_edtClip.hDragSource != nullptr ? 0 : 1;
    case 0x19: case 0x1A: case 0x1E9:
        return 0;
    default:
        return 1;
    }
}

namespace {

// The insert of a paste: a table-cell clip goes to the table clip routine; no clip or an empty
// one changes nothing.
void PasteWith(DWORD dwKind, int nFilter, DWORD dwLoadFlags)
{
    if (g_edtClip.bKind == kClipKindCells) {
        (void)TblClipPaste(ObjGetPasteClipFile());
        return;
    }
    WFILE* pClip = PasteClip();
    if (pClip == nullptr)
        return;
    (void)EdtNoteChangedRange();
    // The inserter forgets the clip file it read when that is the current one (a clip converted
    // from the system clipboard serves one paste); the program's own current clip file is the
    // clipboard itself and serves every later paste, so it stays current.
    WFILE* const pCurrent = g_vwClip.pCurrentClip;
    const int nInserted = EdtInsertFile(pClip, dwKind, nFilter, dwLoadFlags);
    if (pClip == pCurrent && g_vwClip.pCurrentClip == nullptr)
        g_vwClip.pCurrentClip = pClip;
    // Tables and floating cells the paste brought in (under table packets of their own) get
    // their key index entries and their cells' records, made from their codes.
    if (nInserted == 0 && g_eng.pText != nullptr)
        TblRekeyDocument(g_eng.doc.bDocNumber, kCixAllValues);
    PrfInvalidateProofing();
}

}  // namespace

int Paste(CQMToken* /*pToken*/)
{
    PasteWith(g_edtClip.bKind, kClipFilterAll, LoadFlagsFor(g_edtClip.bKind));
    return 0;
}

int PasteSpecial(CQMToken* pToken)
{
    const LONG lType = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    const int nFilter = lType == 1 ? kClipFilterTextOnly : lType == 2 ? kClipFilterFunctions : kClipFilterNoFormat;
    const DWORD dwFlags = LoadFlagsFor(g_edtClip.bKind);
    PasteWith(g_edtClip.bKind | kClipInsertSpecial, nFilter,
              (dwFlags != 0 ? dwFlags | kCbLoadSpecial : 0) | kClipInsertSpecial);
    return 0;
}

namespace {

constexpr WORD kCbRectDeleteKind = 129;

// Steps past the next break code; false at the end of the text.
bool CbPassLineEnd()
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            return false;
        const bool bBreak = EngBreakIndex(wCode) != kEngNoBreak;
        if (FmtCodeAdvance() == 0)
            return false;
        if (bBreak)
            return true;
    }
}

// The horizontal position of a place, measured from its line's start.
LONG CbColumnAt(DWORD dwOffset)
{
    EngTextMoveRawTo(dwOffset);
    (void)EngBackToLineStart();
    while (EngTextCursorOffset() < dwOffset)
        if (FmtCodeAdvance() == 0)
            break;
    return FmtCursorX();
}

}  // namespace

std::vector<std::pair<DWORD, DWORD>> EdtRectangleLines()
{
    std::vector<std::pair<DWORD, DWORD>> lines;
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0 || g_eng.pText == nullptr)
        return lines;
    const DWORD dwHere = EngTextCursorOffset();
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &hLast) != 0) {
        EngTextMoveRawTo(dwHere);
        return lines;
    }
    EngMarkSeek(hLast);
    const DWORD dwLast = EngTextCursorOffset();
    EngMarkSeek(hFirst);
    const DWORD dwFirst = EngTextCursorOffset();
    // The columns are those of the two ends, measured afresh; a tabular selection's are the
    // column limits its rows share.
    const LONG xA = CbColumnAt(dwFirst);
    const LONG xB = CbColumnAt(dwLast);
    const bool bTabular = (d.wSelection & kEngSelTabular) != 0 && d.xTabularRight > d.xTabularLeft;
    const LONG xLeft = bTabular ? d.xTabularLeft : std::min(xA, xB);
    const LONG xRight = bTabular ? d.xTabularRight : std::max(xA, xB);
    EngTextMoveRawTo(dwFirst);
    for (;;) {
        FmtGotoXInLine(xLeft);
        const DWORD dwStart = EngTextCursorOffset();
        FmtGotoXInLine(xRight);
        lines.emplace_back(dwStart, std::max(dwStart, EngTextCursorOffset()));
        if (!CbPassLineEnd() || EngTextCursorOffset() > dwLast)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return lines;
}

void EdtDeleteRectangle()
{
    // Marks at every line's range first: each deletion leaves the others' places where they are.
    std::vector<std::pair<BYTE, BYTE>> marks;
    for (const auto& [dwStart, dwEnd] : EdtRectangleLines()) {
        if (dwEnd == dwStart)
            continue;
        EngTextMoveRawTo(dwStart);
        const BYTE hStart = EngMarkSave();
        EngTextMoveRawTo(dwEnd);
        const BYTE hEnd = EngMarkSave();
        marks.emplace_back(hStart, hEnd);
        if (hStart == kEngMarkNone || hEnd == kEngMarkNone) {
            // Without a mark for every line nothing is deleted.
            for (const auto& [h1, h2] : marks) {
                EngMarkFree(h1);
                EngMarkFree(h2);
            }
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
            return;
        }
    }
    for (const auto& [hStart, hEnd] : marks) {
        (void)EngDeleteBetweenMarks(kCbRectDeleteKind, hStart, hEnd);
        EngMarkFree(hStart);
        EngMarkFree(hEnd);
    }
}

void EdtCutSelection(WORD wKind)
{
    DOCSTATE& d = g_eng.doc;
    if ((d.wSelection & kSelGroupBlock) != 0) {
        EdtDeleteRectangle();
        return;
    }
    if ((d.bTableState & kCbTableNoChange) == 0)
        g_eng.fDocChanged = 1;
    (void)EngDeleteSelection(wKind);
}

int Cut(CQMToken* pToken)
{
    const WORD wSelection = g_eng.doc.wSelection;
    if (wSelection == 0)
        return 0;
    // The text goes only once its clip was written: a clip that could not be written keeps it.
    const BYTE bOldKind = g_edtClip.bKind;
    g_edtClip.bKind = 0;
    CQMToken copy(0x000C);
    (void)Copy(&copy);
    if (g_edtClip.bKind == 0) {
        g_edtClip.bKind = bOldKind;
        return 0;
    }
    EdtCutSelection(kCbCutKind);
    CQMToken end(0);
    CmdEndCommand(&end);
    (void)pToken;
    return 0;
}

namespace {

constexpr WORD kCbTableKinds = 0x0700;
constexpr BYTE kCbDocProduct = 1;
constexpr BYTE kCbDocKind = 10;
constexpr BYTE kCbDocMajor = 2;
constexpr BYTE kCbDocMinor = 1;
constexpr size_t kCbPathMax = 4096;
constexpr BYTE kCbHardReturn = 0xCC;
constexpr char kCbTempSuffix[] = ".append~";

// The file name of parameter 0 when it is one with a path; null otherwise.
const QMFNAME* FileNameParam(const CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->ParamIsFileName(0))
        return nullptr;
    const auto* pName = static_cast<const QMFNAME*>(pToken->ParamPointer(0));
    std::vector<char> path(kCbPathMax);
    return pName != nullptr && WioQMFNameToAnsi(pName, path.data(), int(path.size())) > 0 ? pName : nullptr;
}

void QueueFileError()
{
    (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kEngNoticeNoMemory));
}

}  // namespace

int SelectSave(CQMToken* pToken)
{
    const WORD wSelection = g_eng.doc.wSelection;
    const QMFNAME* pName = FileNameParam(pToken);
    if (pName == nullptr) {
        if ((wSelection & kCbTableKinds) == 0) {
            CQMToken copy(0x000C);
            (void)Copy(&copy);
        }
        return 0;
    }
    if (wSelection & kCbTableKinds) {
        (void)TblClipSaveSelection(pName);
        return 0;
    }
    WFILE* pFile = createQMCFile(pName, kCbDocProduct, kCbDocKind, kCbDocMajor, kCbDocMinor);
    if (pFile == nullptr) {
        QueueFileError();
        return 0;
    }
    if (EdtWriteSelectionToFile(pFile, nullptr, kClipOptCleanup) == 0 && updateFileHeader(pFile, wfsize(pFile)) != 0)
        QueueFileError();
    wclose(pFile);
    return 0;
}

namespace {

// Copies the selection to the clipboard, after the old clip when there is one (kind 0x81).
// true when the selection reached the clipboard.
bool AppendToClipboard()
{
    // The old clip is read whole before the copy makes a new current clip.
    WFILE* pOld = ObjGetPasteClipFile();
    const BYTE bOldKind = g_edtClip.bKind;
    PFXAREA* pArea = newPrefixArea();
    std::vector<BYTE> oldStream;
    std::vector<WORD> adopted;
    const bool bOld = pOld != nullptr && wfsize(pOld) > 0 && pArea != nullptr &&
                      EdtClipAdopt(pOld, pArea, &oldStream, &adopted);
    g_edtClip.bKind = 0;
    CQMToken copy(0x000C);
    (void)Copy(&copy);
    const bool bCopied = g_edtClip.bKind != 0;
    WFILE* pNew = bCopied ? g_vwClip.pCurrentClip : nullptr;
    if (bOld && pNew != nullptr && pNew != pOld) {
        std::vector<BYTE> newStream;
        if (EdtClipAdopt(pNew, pArea, &newStream, &adopted)) {
            if (bOldKind & (kClipKindRectangle | kClipKindTabular))
                oldStream.push_back(kCbHardReturn);
            wclose(pOld);
            wclose(pNew);
            g_vwClip.pCurrentClip = nullptr;
            if (VwClipWritePrefix(nullptr, pArea, 0) == 0 && VwClipWrite(oldStream.data(), DWORD(oldStream.size())) == 0 &&
                VwClipWrite(newStream.data(), DWORD(newStream.size())) == 0)
                (void)VwClipFinish();
        }
    } else if (pOld != nullptr && pOld != g_vwClip.pCurrentClip) {
        wclose(pOld);   // the copy made a new current clip in its place
    }
    freePrefixArea(pArea);
    g_edtClip.bKind = bCopied ? BYTE(kClipKindAppended | kClipKindText) : bOldKind;
    return bCopied;
}

// Appends the selection to the named document file. The file is rewritten into a temporary file
// beside it, which replaces it only once it is written whole, so a failure leaves the user's file
// as it was. true when the file holds the selection.
bool AppendToNamedFile(const QMFNAME* pName)
{
    std::vector<char> path(kCbPathMax);
    if (WioQMFNameToAnsi(pName, path.data(), int(path.size())) <= 0)
        return false;
    WFILE* pIn = wopen(pName, kWioRead);
    if (pIn == nullptr) {
        QueueFileError();
        return false;
    }
    CQMToken copy(0x000C);
    (void)Copy(&copy);
    PFXAREA* pArea = newPrefixArea();
    std::vector<BYTE> fileStream;
    std::vector<BYTE> newStream;
    std::vector<WORD> adopted;
    const bool bRead = pArea != nullptr && EdtClipAdopt(pIn, pArea, &fileStream, &adopted) &&
                       g_vwClip.pCurrentClip != nullptr && EdtClipAdopt(g_vwClip.pCurrentClip, pArea, &newStream, &adopted);
    wclose(pIn);
    if (!bRead) {
        freePrefixArea(pArea);
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return false;
    }
    if (g_edtClip.bKind & (kClipKindRectangle | kClipKindTabular))
        fileStream.push_back(kCbHardReturn);
    const std::string strTemp = std::string(path.data()) + kCbTempSuffix;
    QMFNAME* pTemp = WioQMFNameAlloc(0, strTemp.c_str());
    WFILE* pOut = pTemp != nullptr ? createQMCFile(pTemp, kCbDocProduct, kCbDocKind, kCbDocMajor, kCbDocMinor) : nullptr;
    bool bWritten = pOut != nullptr && VwClipWritePrefix(pOut, pArea, 0) == 0 &&
                    VwFileWrite(pOut, fileStream.data(), DWORD(fileStream.size())) == 0 &&
                    VwFileWrite(pOut, newStream.data(), DWORD(newStream.size())) == 0 &&
                    updateFileHeader(pOut, wfsize(pOut)) == 0;
    if (pOut != nullptr)
        wclose(pOut);
    freePrefixArea(pArea);
    WioQMFNameFree(pTemp);
    if (bWritten && std::rename(strTemp.c_str(), path.data()) != 0)
        bWritten = false;
    if (!bWritten) {
        (void)std::remove(strTemp.c_str());
        QueueFileError();
    }
    return bWritten;
}

// Selects the whole document when nothing is selected; false when that leaves no selection.
bool SelectionOrDocument(bool* pbMade)
{
    *pbMade = false;
    if (g_eng.doc.wSelection != 0)
        return true;
    (void)EdtSelectOn(/*nCommand=*/3, kSelDocument, /*lExtent=*/0, 0);
    *pbMade = true;
    return g_eng.doc.wSelection != 0;
}

void EndMadeSelection(bool bMade)
{
    if (!bMade)
        return;
    CQMToken end(0x0005);
    CmdEndCommand(&end);
}

}  // namespace

int ClipboardAppendTo(CQMToken* /*pToken*/)
{
    bool bMade = false;
    if (!SelectionOrDocument(&bMade))
        return 0;
    (void)AppendToClipboard();
    EndMadeSelection(bMade);
    return 0;
}

int AppendToFile(CQMToken* pToken)
{
    bool bMade = false;
    if (!SelectionOrDocument(&bMade))
        return 0;
    const QMFNAME* pName = FileNameParam(pToken);
    if (pName == nullptr)
        (void)AppendToClipboard();
    else
        (void)AppendToNamedFile(pName);
    EndMadeSelection(bMade);
    return 0;
}

int DeleteAppend(CQMToken* pToken)
{
    if (g_eng.doc.wSelection == 0)
        return 0;
    const QMFNAME* pName = FileNameParam(pToken);
    // The selection goes only once it was appended.
    if (!(pName != nullptr ? AppendToNamedFile(pName) : AppendToClipboard()))
        return 0;
    EdtCutSelection(kCbCutKind);
    CQMToken end(0);
    CmdEndCommand(&end);
    return 0;
}

int DragAndDrop(CQMToken* pToken)
{
    g_edtClip.wDragCommand = pToken != nullptr ? pToken->m_wNumber : WORD(0x0015);
    g_edtClip.hDragSource = g_eng.hDocCurrent;
    g_edtClip.wDragEditState = g_eng.bSubstructEdit;
    g_edtClip.wDragSubdoc = g_eng.doc.hParent != nullptr ? g_eng.doc.wTextId : 0;
    return 0;
}

namespace {

constexpr WORD kCbDragClipOptions = kClipOptHeader | kClipOptCleanup;
constexpr WORD kCbDragRawOptions = kClipOptHeader | kClipOptRaw | kClipOptCleanup;
constexpr DWORD kCbDragLoadRectangle = 0x2800;
constexpr DWORD kCbDragLoadTabular = 0x2004;
constexpr WORD kCbEditBoxCaption = 10;   // the editing states of a box caption and box text
constexpr WORD kCbEditBoxText = 11;

void ClearDrag()
{
    g_edtClip.hDragSource = nullptr;
    g_edtClip.wDragCommand = 0;
    g_edtClip.wDragEditState = 0;
    g_edtClip.wDragSubdoc = 0;
}

// Runs PositionMove with the drop position: the token's cells from the second on.
void MoveToDrop(const CQMToken& tok)
{
    CQMToken move(kCmdPositionMove);
    const UINT n = tok.m_cParams > 1 ? tok.m_cParams - 1 : 0;
    if (n != 0 && move.SetParamCount(n))
        (void)move.CopyParams(0, tok, 1, n, 0);
    (void)move.Send();
}

// The drag began in a box's caption or text state.
bool DragFromBoxText()
{
    return g_edtClip.wDragEditState == kCbEditBoxCaption || g_edtClip.wDragEditState == kCbEditBoxText;
}

// Actions 3 to 5 in the current document: the selection written to the clipboard's clip (not for
// 5), then deleted for 4 (only once written) and 5.
void DragOut(BYTE bAction, bool bRaw)
{
    const WORD wSelection = g_eng.doc.wSelection;
    // Selected cells go out as a table clip, their source deleted as the table layer moves cells.
    if ((wSelection & kCbTableKinds) != 0) {
        if (TblDragOut(bAction != kDragTaken, bAction != kDragCopiedOut) == 0)
            g_edtClip.bDragKind = EdtClipKindFor(wSelection);
        CQMToken end(0);
        CmdEndCommand(&end);
        return;
    }
    bool bWritten = bAction == kDragTaken;
    if (bAction != kDragTaken && wSelection != 0 &&
        EdtWriteSelectionToFile(nullptr, nullptr, bRaw ? kCbDragRawOptions : kCbDragClipOptions) == 0) {
        g_edtClip.bDragKind = EdtClipKindFor(wSelection);
        bWritten = true;
    }
    if (bAction != kDragCopiedOut && bWritten && wSelection != 0) {
        EdtCutSelection(kCbCutKind);
        CQMToken end(0);
        CmdEndCommand(&end);
    }
}

// Copy (0) or move (1) of the source's selection to the drop position. With the source another
// document, the cursor of the drop document goes to the drop first, the source is made current
// for the write (and, for a move, the deletion) and the drop document again for the insert,
// after a whole-window redraw was asked; in one document the cursor goes to the drop after the
// write. The text moves only once its clip is written; the inserted text is left selected.
// false when a document could not be made current.
bool DropBetween(const CQMToken& tok, DOCSTATE* hSource, DOCSTATE* hDrop, BYTE bAction, int nFilter)
{
    const bool bOther = hDrop != hSource;
    if (bOther) {
        MoveToDrop(tok);
        if (EngSelectDocument(hSource) == nullptr)
            return false;
    }
    const auto backToDrop = [&] { return !bOther || EngSelectDocument(hDrop) != nullptr; };
    const WORD wSelection = g_eng.doc.wSelection;
    WFILE* pClip = nullptr;
    if (wSelection == 0 || EdtOpenClipFile(&pClip) != 0)
        return backToDrop();
    // Selected cells go through the table clip: written, and for a move their source deleted,
    // as the table layer moves cells.
    const bool bCells = (wSelection & kCbTableKinds) != 0;
    bool bWritten = false;
    if (bCells) {
        bWritten = TblDragCopyOrMove(pClip, bAction == kDragMove) == 0;
    } else {
        bWritten = EdtWriteSelectionToFile(pClip, nullptr, kCbDragClipOptions) == 0;
        if (bWritten && bAction == kDragMove)
            EdtCutSelection(kCbCutKind);
    }
    g_edtClip.bDragKind = EdtClipKindFor(wSelection);
    CQMToken end(0);
    CmdEndCommand(&end);
    if (!backToDrop()) {
        wclose(pClip);
        return false;
    }
    if (bOther)
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    else
        MoveToDrop(tok);
    const DWORD dwFlags = (g_edtClip.bDragKind & kClipKindRectangle) ? kCbDragLoadRectangle
                          : (g_edtClip.bDragKind & kClipKindTabular) ? kCbDragLoadTabular
                                                                      : 0;
    if (bWritten && bCells)
        (void)TblDragPaste(pClip);
    else if (bWritten)
        (void)EdtInsertFile(pClip, g_edtClip.bDragKind | kClipInsertSelect, nFilter, dwFlags);
    wclose(pClip);
    return true;
}

}  // namespace

int DragTextEnd(CQMToken* pToken)
{
    DOCSTATE* const hSource = g_edtClip.hDragSource;
    if (hSource == nullptr)
        return 1;
    if (pToken == nullptr || pToken->m_cParams == 0)
        return 0;
    const BYTE bParam = pToken->GetParamByte(0);
    BYTE bAction = BYTE(bParam & 0x7F);
    const bool bRaw = bAction == kDragRawClip;
    if (bRaw)
        bAction = kDragCopiedOut;
    const int nFilter = (bParam & kDragPlain) != 0 ? kClipFilterNoFormat : kClipFilterAll;
    // The drop lands in the document current now; a drag from another document (or from a
    // sub-document of this one) writes and deletes its text in the source.
    DOCSTATE* const hDrop = g_eng.hDocCurrent;
    const bool bOther = hDrop != hSource;
    if (bAction == kDragCancel || bAction > kDragPasteClip) {
        // A cancel returns to the source, except from a box's caption or text state, which the
        // box editor returns from itself.
        if (bAction == kDragCancel && bOther && !DragFromBoxText())
            (void)EngSelectDocument(hSource);
        ClearDrag();
        return 0;
    }
    ++g_eng.cRefreshHold;
    bool bDone = true;
    if (bAction == kDragPasteClip) {
        MoveToDrop(*pToken);
        PasteWith(g_edtClip.bKind | kClipInsertSelect, nFilter, LoadFlagsFor(g_edtClip.bKind));
    } else if (bAction >= kDragCopiedOut) {
        // Out to another program: the clipboard's clip, then the deletion the action asks, in
        // the source, which stays current.
        bDone = !bOther || EngSelectDocument(hSource) != nullptr;
        if (bDone)
            DragOut(bAction, bRaw);
    } else {
        bDone = DropBetween(*pToken, hSource, hDrop, bAction, nFilter);
    }
    if (g_eng.cRefreshHold != 0)
        --g_eng.cRefreshHold;
    if (bDone) {
        g_eng.doc.bModified = 1;
        g_eng.doc.bSelFlags |= kEngSelFlagRecount;
    }
    ClearDrag();
    return 0;
}
