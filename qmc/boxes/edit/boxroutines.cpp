// boxroutines.cpp: edit begin by number, the box list commands, box style delete and change,
// and the dispatch of the cycle's commands.
#include "boxes/edit/boxroutines.h"
#include "boxes/model/boxlist.h"

#include "boxes/drawobj/drawobj.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/edit/editcycle.h"
#include "boxes/commands/executor.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/edit/lookup.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlistops.h"
#include "boxes/model/boxstate.h"
#include "codes/libseams.h"
#include "codes/objstyles.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxcache.h"
#include "engine/redrawflags.h"
#include "engine/rangedelete.h"
#include "format/fmtstate.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "sgml/lockseams.h"

#include <algorithm>

namespace {

// Command numbers the cycle handles.
enum : WORD {
    kBoxCycleStyleDelete = kCmdBoxStyleDelete,
    kBoxCycleCreate = 0x0119,
    kBoxCycleEditBegin = kBoxCmdEditNumber,
    kBoxCycleEditNext = kBoxCmdListNext,
    kBoxCycleEditPrevious = kBoxCmdListPrevious,
    kBoxCycleChangeStyle = kCmdBoxChangeStyle,
    kBoxCycleEnd = 0x0121,
};

WCHAR16 BoxNameFold(WCHAR16 c)
{
    return c >= u'a' && c <= u'z' ? WCHAR16(c - (u'a' - u'A')) : c;
}

// Opens the box of list number wNumber (from 0), refusing with 20523 for none.
void BoxEditListNumber(WORD wNumber)
{
    if (wNumber == kBoxNoNumber16)
        throw CQuillmarkException(kBoxErrNoBox);
    LONG n = LONG(wNumber) + 1;
    BoxEditBegin(&n);
}

}  // namespace

BOOL BoxStyleFromParam(const CQMToken& tok, UINT i, SHORT* pcbName, const WCHAR16** ppwzName)
{
    if (!tok.HasParam(i))
        return FALSE;
    if (tok.ParamIsString(i)) {
        const auto* pwz = static_cast<const WCHAR16*>(tok.ParamPointer(i));
        if (pwz == nullptr)
            return FALSE;
        *pcbName = SHORT(wstrlen(pwz) * 2);
        *ppwzName = pwz;
        return TRUE;
    }
    if (tok.IsParamIntType(i) || tok.IsParamEnum(i) || tok.IsParamTypeU(i)) {
        const LONG l = tok.ParamValue(i);
        if (l < 0 || l > 7)
            return FALSE;
        *pcbName = SHORT(-l);
        *ppwzName = nullptr;
        return TRUE;
    }
    return FALSE;
}

bool BoxStyleNameEquals(const BOXSTYLEREF& style, SHORT cbName, const WCHAR16* pwzName)
{
    if (cbName <= 0)
        return style.cbName <= 0 && style.cbName == cbName;
    if (style.cbName != cbName || style.pwzName == nullptr || pwzName == nullptr)
        return false;
    for (int i = 0; i < cbName / 2; ++i) {
        if (BoxNameFold(style.pwzName[i]) != BoxNameFold(pwzName[i]))
            return false;
    }
    return true;
}

BOOL BoxStylesChanged()
{
    return g_boxEdit.fStylesChanged != 0 ? TRUE : FALSE;
}

void BoxReleasePacketBusy(const BOXINST* pBox)
{
    if (pBox == nullptr || pBox->working.wPacketId == 0)
        return;
    if (PFXCACHEENTRY* pEntry = PfxCacheGet(pBox->working.wPacketId); pEntry != nullptr)
        pEntry->bWorkFlags = BYTE(pEntry->bWorkFlags & ~kPfxWorkBusy);
}

// ---- Edit begin ----

void BoxEditBegin(LONG* pnNumber)
{
    const LONG n = *pnNumber;
    if (n < 1 || n > 0xFFFF)
        throw CQuillmarkException(kBoxErrNoBox);
    const WORD wNumber = WORD(n - 1);
    BoxPushEdit();
    try {
        BOXINST* pBox = BoxAtNumber(wNumber);
        if (pBox == nullptr)
            throw CQuillmarkException(kBoxErrNoBox);
        if ((g_boxEdit.bEditMode & kBoxEditModeBlocked) != 0)
            throw CQuillmarkException(kBoxErrEditBlocked);
        if (SgmPacketLocked(pBox->working.wPacketId))
            throw CQuillmarkException(kBoxErrStyleLocked);
        if ((pBox->wFlags & kBoxInstFromCode) != 0)
            throw CQuillmarkException(kBoxErrOpenedFromText);
        *pnNumber = LONG(wNumber) + 1;
        // The code as it stands now is what Cancel puts back and Save hands to the undo history.
        BoxSaveCodeAtCursor(pBox);
        BoxCopyAttrs(&pBox->working, pBox->stored);
        // A drawing box taken up from the text gets its live shape back from its picture.
        if ((pBox->working.wOverride & kBoxOvDrawingMask) != 0 && pBox->working.drawObject.pShape == nullptr)
            (void)DrawObjReadShape(pBox);
        pBox->hStartMark = EngMarkSaveBefore();
        pBox->hCurrentMark = EngMarkCopy(pBox->hStartMark);
        pBox->hSpareMark = pBox->hCurrentMark;
        pBox->wUndoSerial = g_eng.doc.wSerial;
        pBox->wFlags = kBoxInstFromCode;
        BoxSetCurrent(pBox);
        BoxPushAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
    } catch (...) {
        // The box stays in its node for the display; only the edit is given up.
        BoxPopEdit(TRUE);
        throw;
    }
    BoxEditBegun();
}

namespace {

// Deletes the current box pBox, box wNumber (from 0), whose edit is open; the cursor is where
// the caller returns to.
void DeleteEditedBox(BOXINST* pBox, WORD wNumber)
{
    // The edit ends with Save, so that the box's last state is what the undo history keeps:
    // the recorded delete below keeps the code, so the Save hands no copy of the unchanged
    // code to the history (undoing the delete would show the copy beside the code, and a
    // copy filed under an earlier step would come back with that step's undo).
    BoxCommitCurrentEdit(1, FALSE);
    g_eng.fDocChanged = 1;
    if (BoxSeekCode(wNumber) == 0) {
        // The node goes before its code: the deletion frees the instance with the node, and
        // nothing may point at it afterwards.
        BoxUnselect(pBox);
        if (BoxLists().pContentBox == pBox)
            BoxLists().pContentBox = nullptr;
        BoxRemoveNumber(wNumber);
        // The recorded delete: the code's packet uses go with it and the undo history holds
        // the code.
        (void)EngDeleteForward();
    }
}

}  // namespace

namespace {

// Runs a deletion (fDelete) with the cursor brought back afterwards to where it was (the
// marker freed when the deletion throws) and the display refreshed there.
template <typename DELETE>
int DeleteAndReturn(DELETE fDelete)
{
    const BYTE hCursor = EngMarkHere();
    try {
        fDelete();
    } catch (...) {
        EngMarkFree(hCursor);
        throw;
    }
    EngMarkReturn(hCursor);
    (void)FmtRefreshAtCursor(0);
    return 0;
}

}  // namespace

int BoxEditAndDelete(const CQMToken& tok)
{
    return DeleteAndReturn([&] {
        LONG n = tok.HasParam(0) ? tok.ParamValue(0) : 0;
        BoxEditBegin(&n);
        DeleteEditedBox(BoxCurrent(), WORD(n - 1));
    });
}

int BoxDeleteCurrent()
{
    BOXINST* pBox = BoxCurrent();
    BOXPOS pos{};
    // Only a box of the text has a code to delete (a box style under edit has none).
    if (pBox == nullptr || (pBox->wFlags & kBoxInstFromCode) == 0 || BoxFindNodeByBox(pBox, &pos) == 0)
        throw CQuillmarkException(kBoxErrNoBox);
    return DeleteAndReturn([&] {
        // The box's number is the count of box codes before its code.
        EngMarkSeek(pBox->hCurrentMark);
        DeleteEditedBox(pBox, BoxCountAtCursor());
    });
}

// ---- Box list ----

WORD BoxNextNumberOfPacket(WORD wPacket, WORD wFrom)
{
    WORD wBest = kBoxNoNumber16;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wPacketId == wPacket && p->wNumber >= wFrom && p->wNumber < wBest)
            wBest = p->wNumber;
    }
    return wBest;
}

WORD BoxPrevNumberOfPacket(WORD wPacket, WORD wFrom)
{
    WORD wBest = kBoxNoNumber16;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wPacketId == wPacket && p->wNumber < wFrom && (wBest == kBoxNoNumber16 || p->wNumber > wBest))
            wBest = p->wNumber;
    }
    return wBest;
}

namespace {

// Where a box list walk starts: the box of the text under edit when there is one (its number,
// *pfOpen TRUE), else the count of box codes before the cursor. The cursor stands before the
// open box's code, so the count alone would find that box again.
WORD BoxListWalkFrom(BOOL* pfOpen)
{
    const BOXINST* pBox = BoxCurrent();
    BOXPOS pos{};
    *pfOpen = pBox != nullptr && (pBox->wFlags & kBoxInstFromCode) != 0 && BoxFindNodeByBox(pBox, &pos) != 0;
    return *pfOpen ? WORD(BoxGetNumber(pBox)) : BoxCountAtCursor();
}

// The box codes of the text, once the list is up to date (every code has its node).
WORD BoxListCount()
{
    BoxListAllBoxes();
    WORD n = 0;
    for (const BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
        n = std::max<WORD>(n, WORD(p->wNumber + 1));
    return n;
}

// Opens the box a walk found (list number, kBoxNoNumber16 none: 20523, the open box staying
// open). The box of the text open before ends first, so that the walk moves from box to box
// instead of nesting one edit in the other.
void BoxListOpenFound(WORD wNumber)
{
    if (wNumber == kBoxNoNumber16)
        throw CQuillmarkException(kBoxErrNoBox);
    BoxEndEditing();
    BoxEditListNumber(wNumber);
}

}  // namespace

int BoxListEditNext(const CQMToken& tok)
{
    BOOL fOpen = FALSE;
    const WORD wAt = BoxListWalkFrom(&fOpen);
    // Not before the cursor: the open box is the one the walk stands on, so it starts after it.
    const WORD wFrom = fOpen ? WORD(wAt + 1) : wAt;
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    if (tok.HasParam(0) && BoxStyleFromParam(tok, 0, &cbName, &pwzName)) {
        BoxListAllBoxes();
        const WORD wPacket = BoxFindStylePacket(cbName, pwzName);
        BoxListOpenFound(wPacket == 0 ? kBoxNoNumber16 : BoxNextNumberOfPacket(wPacket, wFrom));
    } else {
        const WORD wCount = BoxListCount();
        BoxListOpenFound(wFrom < wCount ? wFrom : kBoxNoNumber16);
    }
    return 0;
}

int BoxListEditPrevious(const CQMToken& tok)
{
    BOOL fOpen = FALSE;
    const WORD wFrom = BoxListWalkFrom(&fOpen);
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    if (tok.HasParam(0) && BoxStyleFromParam(tok, 0, &cbName, &pwzName)) {
        BoxListAllBoxes();
        const WORD wPacket = BoxFindStylePacket(cbName, pwzName);
        BoxListOpenFound(wPacket == 0 ? kBoxNoNumber16 : BoxPrevNumberOfPacket(wPacket, wFrom));
    } else {
        BoxListOpenFound(wFrom == 0 ? kBoxNoNumber16 : WORD(wFrom - 1));
    }
    return 0;
}

// ---- The go-to walk's box services ----

WORD BoxCurrentNumber()
{
    return BoxLists().wCurrentBox;
}

void BoxEndEditing()
{
    // Saved as they stand: an edit that left the code as it was hands no copy of it to the undo
    // history, so stepping through boxes changes neither the document nor its undo steps.
    for (BOXINST* pBox = BoxCurrent(); pBox != nullptr && (pBox->wFlags & kBoxInstFromCode) != 0; pBox = BoxCurrent()) {
        BoxCommitCurrentEdit(1, FALSE);
        if (BoxCurrent() == pBox)
            break;
    }
}

void BoxEditNumber(WORD n)
{
    if (n != 0 && BoxCurrentNumber() == n && BoxCurrent() != nullptr)
        return;
    BoxEndEditing();
    CQMToken tok(kBoxCycleEditBegin);
    if (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, LONG(n)) == 0)
        return;
    try {
        (void)tok.Send();
    } catch (const CQuillmarkException& e) {
        // The box refuses (or is gone): nothing is open, and the refusal is told as a notice.
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
    }
}

// ---- Box styles ----

int BoxStyleDelete(const CQMToken& tok)
{
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    if (!BoxStyleFromParam(tok, 0, &cbName, &pwzName))
        return 0;
    // With a library (parameter 1) the style goes from the library's document, which is made
    // current for the delete; the document the user was in is current again afterwards.
    DOCSTATE* hDocument = g_eng.hDocCurrent;
    if (tok.HasParam(1) && tok.IsParamIntType(1) && tok.ParamValue(1) != 0) {
        CQMToken library(kCmdBoxStyleDelete);
        if (library.SetParamCount(1) == 0 || library.SetParamInteger(0, tok.ParamValue(1)) == 0)
            throw CQuillmarkException(1);
        if (const int nSelect = CmdSelectStyleLibrary(0, &library); nSelect != 0)
            return nSelect;
    }
    struct BackToDocument {
        DOCSTATE* hDoc;
        ~BackToDocument()
        {
            if (hDoc != nullptr && g_eng.hDocCurrent != hDoc)
                (void)EngSelectDocument(hDoc);
        }
    } const back{hDocument};
    const WORD wPacket = BoxFindStylePacket(cbName, pwzName);
    if (wPacket == 0)
        return 0;
    if (SgmPacketLocked(wPacket))
        throw CQuillmarkException(kBoxErrStyleLocked);
    PFXAREA* pArea = g_eng.pfx.pArea;
    (void)setPrefixFlags(pArea, wPacket, getPrefixFlags(pArea, wPacket) & ~kBoxAttrPacketFlags);
    (void)deletePrefix(pArea, wPacket);
    g_boxEdit.fStylesChanged = 1;
    return 0;
}

namespace {

// What the style commands of the current box begin with: the current box (20523 without one)
// in *ppBox, the style parameter 0 names (1 when it names none) in *pcbName and *ppwzName, and
// an instance of that style, found or made (in the libraries too with fSearchLibraries); 20525,
// the instance freed, for a style the document model locks.
BOXINST* BoxStyleForCurrent(const CQMToken& tok, BOOL fSearchLibraries, BOXINST** ppBox, SHORT* pcbName,
                            const WCHAR16** ppwzName)
{
    *ppBox = BoxCurrent();
    if (*ppBox == nullptr)
        throw CQuillmarkException(kBoxErrNoBox);
    if (!BoxStyleFromParam(tok, 0, pcbName, ppwzName))
        throw CQuillmarkException(1);
    BOXINST* pStyle = BoxNewFromStyle(*pcbName, *ppwzName, FALSE, fSearchLibraries);
    if (pStyle == nullptr)
        throw CQuillmarkException(1);
    if (SgmPacketLocked(pStyle->stored.wPacketId)) {
        BoxInstFree(pStyle);
        throw CQuillmarkException(kBoxErrStyleLocked);
    }
    return pStyle;
}

}  // namespace

int BoxChangeStyle(const CQMToken& tok)
{
    BOXINST* pBox = nullptr;
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    BOXINST* pStyle = BoxStyleForCurrent(tok, TRUE, &pBox, &cbName, &pwzName);
    const WORD wNew = pStyle->stored.wPacketId;
    // What the box's code names of its own (a link target) is the old code's until the edit ends.
    BoxEditKeepDroppedIds(pBox, pStyle->stored);
    BoxCopyAttrs(&pBox->stored, pStyle->stored);
    BoxCopyAttrs(&pBox->working, pStyle->stored);
    // The content follows the style's rule for a box that changes style: no image is taken over.
    BoxContentCopyForRestyle(&pBox->working.content, pStyle->stored.content, &pStyle->stored.style);
    pBox->stored.content = pBox->working.content;
    pBox->stored.wPacketId = wNew;
    pBox->working.wPacketId = wNew;
    pBox->wFlags |= kBoxInstChanged | kBoxInstStyleChanged;
    BoxInstFree(pStyle);
    return 0;
}

namespace {

// Sends a reset of one family of the current box through the box commands: the box takes that
// family from its style.
void BoxSendReset(WORD wCommand)
{
    CQMToken tok(wCommand);
    (void)BoxExecuteCommand(&tok);
}

// The command that copies a style of the document (parameter 1: 0) into a library (parameter
// 2), through the object style library.
void BoxCopyStyleToLibrary(SHORT cbName, const WCHAR16* pwzName, LONG lLibrary)
{
    CQMToken tok(kCmdBoxStyleCopy);
    if (tok.SetParamCount(3) == 0)
        throw CQuillmarkException(1);
    if (cbName > 0)
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwzName));
    else
        (void)tok.SetParamInteger(0, -cbName);
    (void)tok.SetParamInteger(1, 0);
    (void)tok.SetParamInteger(2, lLibrary);
    (void)StyObjectStyleLibrary(&tok);
}

}  // namespace

int BoxSaveLookAsStyle(const CQMToken& tok)
{
    const LONG lLibrary = tok.HasParam(1) ? tok.ParamValue(1) : 0;
    // The style of the name in the document, or a new one there (the box's code names it).
    BOXINST* pBox = nullptr;
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    BOXINST* pStyle = BoxStyleForCurrent(tok, FALSE, &pBox, &cbName, &pwzName);
    const WORD wStyle = pStyle->stored.wPacketId;
    // The style takes the box's look under its own name; the packets the look names are the
    // style's too now, and those of its old look go with it.
    BOXATTRS look{};
    BoxCopyAttrs(&look, pBox->working);
    look.wPacketId = wStyle;
    BoxStyleSetName(&look.style, cbName, pwzName);
    (void)BoxAdjustPacketCounts(look, TRUE, kBoxCountAll);
    const int nWrite = BoxAttrsRewritePacket(g_eng.pfx.pArea, wStyle, look);
    if (nWrite != 0) {
        (void)BoxAdjustPacketCounts(look, FALSE, kBoxCountAll);
        BoxFreeAttrs(&look);
        BoxInstFree(pStyle);
        throw CQuillmarkException(1);
    }
    (void)BoxAdjustPacketCounts(pStyle->stored, FALSE, kBoxCountAll);
    BoxFreeAttrs(&look);
    BoxInstFree(pStyle);
    g_boxEdit.fStylesChanged = 1;
    if (lLibrary != 0)
        BoxCopyStyleToLibrary(cbName, pwzName, lLibrary);
    // The box is of the new style (its code is rewritten when the edit ends) and takes its
    // families from it, keeping only its own content and caption.
    pBox->working.wPacketId = wStyle;
    BoxStyleSetName(&pBox->working.style, cbName, pwzName);
    BoxSendReset(kCmdBoxResetCounter);
    BoxSendReset(kCmdBoxResetFill);
    BoxSendReset(kCmdBoxResetBorder);
    BoxSendReset(kCmdBoxResetTextFlow);
    pBox->working.wOverride = WORD(pBox->working.wOverride & (kBoxOvContent | kBoxOvCaption));
    pBox->wFlags |= kBoxInstChanged | kBoxInstStyleChanged;
    // The other boxes of the style show its new look.
    BoxStylePropagate(wStyle);
    g_eng.redraw.flags |= kRedrawWhole;
    return 0;
}

// ---- Dispatch ----

bool BoxIsCycleCommand(WORD wNumber)
{
    switch (wNumber) {
    case kBoxCycleStyleDelete:
    case kBoxCycleCreate:
    case kBoxCmdEditAndEnd:
    case kBoxCycleEditBegin:
    case kBoxCycleEditNext:
    case kBoxCycleEditPrevious:
    case kBoxCycleChangeStyle:
    case kCmdBoxSaveLookAsStyle:
    case kBoxCycleEnd:
        return true;
    default:
        return false;
    }
}

int BoxRunCycleCommand(CQMToken* pToken)
{
    switch (pToken->m_wNumber) {
    case kBoxCycleStyleDelete:
        return BoxStyleDelete(*pToken);
    case kBoxCycleCreate:
        return BoxCreate(*pToken);
    case kBoxCmdEditAndEnd:
        return BoxEditAndDelete(*pToken);
    case kBoxCycleEditBegin: {
        LONG n = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
        BoxEditBegin(&n);
        return 0;
    }
    case kBoxCycleEditNext:
        return BoxListEditNext(*pToken);
    case kBoxCycleEditPrevious:
        return BoxListEditPrevious(*pToken);
    case kBoxCycleChangeStyle:
        return BoxChangeStyle(*pToken);
    case kCmdBoxSaveLookAsStyle:
        return BoxSaveLookAsStyle(*pToken);
    case kBoxCycleEnd:
        BoxCommitCurrentEdit(pToken->HasParam(0) ? pToken->ParamValue(0) : 0);
        return 0;
    default:
        return 0;
    }
}
