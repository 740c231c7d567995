// editcycle.cpp: taking a box up, the edit stack, the insert callback that keeps the box list in
// step with inserted box codes, rewriting the current box's code and ending the edit.
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/commands/executor.h"
#include "boxes/content/contentcmds.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/edit/lookup.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxstate.h"
#include "boxes/seams.h"
#include "boxes/support/upkeep.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "files/namedstyles.h"
#include "engine/redrawflags.h"
#include "boxes/boxviewseams.h"
#include "docwnd/docchange.h"
#include "sgml/lockseams.h"
#include "engine/pfxcache.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The engine's view of the box being edited while a graphics box is current.
ENGEDITEDBOX s_boxEditedRecord{};

// The engine's edited-box record made the box's, and the engine's pointer to it.
void EditedRecordFor(const BOXINST& box)
{
    s_boxEditedRecord.bKind = 0;
    s_boxEditedRecord.bFlags = BYTE(box.working.position.bAnchor & kBoxAnchorBits);
    g_eng.pEditedBox = &s_boxEditedRecord;
}
// The edit stack: boxes whose edit an inner box edit interrupted, innermost first.
BOXEDITREC* s_pBoxEditStack = nullptr;

// An update batch for the length of a scope, ended on every way out.
struct BoxEditBatch {
    BoxEditBatch() { (void)EngBatchBegin(); }
    ~BoxEditBatch() { (void)EngBatchEnd(); }
    BoxEditBatch(const BoxEditBatch&) = delete;
    BoxEditBatch& operator=(const BoxEditBatch&) = delete;
};

// The copy of an old code that a Save hands to the undo history stands shown in the text for the
// length of one of these (g_boxEdit.fUndoCopy), whatever ends it.
class BoxUndoCopyShown {
public:
    BoxUndoCopyShown() { g_boxEdit.fUndoCopy = 1; }
    ~BoxUndoCopyShown() { g_boxEdit.fUndoCopy = 0; }
    BoxUndoCopyShown(const BoxUndoCopyShown&) = delete;
    BoxUndoCopyShown& operator=(const BoxUndoCopyShown&) = delete;
};

// The engine's change group for the length of one of these, with the open step kept when asked:
// what changes then joins the document's last step instead of opening one.
class BoxChangeGroupKept {
public:
    explicit BoxChangeGroupKept(bool fKeep) : m_wWas(g_eng.wChangeGroup)
    {
        if (fKeep)
            g_eng.wChangeGroup |= kEngChangeGroupKeep;
    }
    ~BoxChangeGroupKept() { g_eng.wChangeGroup = m_wWas; }
    BoxChangeGroupKept(const BoxChangeGroupKept&) = delete;
    BoxChangeGroupKept& operator=(const BoxChangeGroupKept&) = delete;

private:
    WORD m_wWas;
};

// Stack buffer of the packet reader: packets up to this size are read without the heap.
constexpr LONG kBoxEditStackRead = 256;

WORD BoxEditDocSerial()
{
    return g_eng.doc.wSerial;
}

void BoxEditGotoMark(BYTE h)
{
    if (h != kEngMarkNone)
        EngMarkGoto(h);
}

// Whether marker h is in use and lies in the current text (going to it switches no text).
bool BoxEditMarkInText(BYTE h)
{
    const ENGMARK* p = h != kEngMarkNone ? EngMarkSlot(h) : nullptr;
    return p != nullptr && p->wTextId == g_eng.doc.wTextId;
}

// Inserts box code data (flags, id list, data) at the cursor with the insert callback.
void BoxEditInsertCode(BYTE bSubgroup, std::vector<BYTE>& data, BOXINSERTINFO* pInfo)
{
    (void)EngInsertCode(kBoxCodeGroup, bSubgroup, UINT(data.size() + 7), data.data(), BoxCodeInserted, pInfo);
}

// Deletes the box code after the cursor, when one stands there, through the recorded delete so
// that the undo history keeps it (the nested delete records nothing).
// The number and position the box's node has now, where a reinsertion moves it from: the code
// may land elsewhere than the one it replaces (a paragraph-anchored code goes where the driver
// places it). Left as they are when no node holds the box.
void BoxEditNodeOf(const BOXINST* pBox, BOXINSERTINFO* pInfo)
{
    BOXPOS pos{};
    if (BoxFindNodeByBox(pBox, &pos) != 0) {
        pInfo->wNumber = BoxGetNumber(pBox);
        pInfo->pos = pos;
    }
}

void BoxEditRemoveNode(BOXINST* pBox)
{
    BOXPOS pos{};
    if (BoxFindNodeByBox(pBox, &pos) != 0)
        BoxRemoveNumber(BoxGetNumber(pBox));
}

// Takes the box code after the cursor out of the text without the undo history: the code that a
// rewrite replaces, or that a cancel puts back as it was.
void BoxEditDeleteCodeSilently()
{
    ENGCODEAT c{};
    if (EngCodeAtCursor(&c) && c.bLead == kBoxCodeGroup)
        (void)EngDeleteForwardSilent();
}

// The insertion writes a box code counting only the listed packets that carry the shared flag
// (the style packets); every other packet a code lists (a link target, a group, a caption text)
// is given its use by the command that puts it into the box. Replacing a code by one built from
// it, or putting a saved code back, must therefore give those packets the use the deletion of
// the old code takes, and the undo history's copy of a code the use its deletion hides.
constexpr int kBoxSharedPacketFlag = 0x08;

std::vector<WORD> BoxEditOwnIds(const BYTE* pIds, size_t nIds)
{
    std::vector<WORD> v;
    PFXAREA* pArea = g_eng.pfx.pArea;
    for (size_t i = 0; pArea != nullptr && i < nIds; ++i) {
        const WORD w = WORD(pIds[2 * i] | (pIds[2 * i + 1] << 8));
        if (w != 0 && (getPrefixFlags(pArea, w) & kBoxSharedPacketFlag) == 0)
            v.push_back(w);
    }
    return v;
}

// The packets of the box code after the cursor that its insertion did not count.
std::vector<WORD> BoxEditOwnIdsAtCursor()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.bGroup != kBoxCodeGroup || v.pIds == nullptr)
        return {};
    return BoxEditOwnIds(v.pIds, v.nIds);
}

// The same for code data as the code writer takes it (flags, id count, ids, ...).
std::vector<WORD> BoxEditOwnIdsOf(const std::vector<BYTE>& data)
{
    if (data.size() < 2 || (data[0] & kVarFlagHasIds) == 0)
        return {};
    const size_t nIds = std::min<size_t>(data[1], (data.size() - 2) / 2);
    return BoxEditOwnIds(data.data() + 2, nIds);
}

void BoxEditRaiseUses(const std::vector<WORD>& ids)
{
    for (WORD w : ids)
        (void)incrementPrefixCount(g_eng.pfx.pArea, w);
}

// A rewrite's old code listed ids that its new code no longer lists: the use the old code had of
// one the box dropped is left standing for the saved code alone (the box's left ids), to go at
// the end of the edit; without that it would outlive the code kept for undo.
void BoxEditNoteLeft(BOXINST* pBox, const std::vector<WORD>& oldIds, std::vector<WORD> newIds)
{
    for (WORD w : oldIds) {
        if (const auto it = std::find(newIds.begin(), newIds.end(), w); it != newIds.end()) {
            newIds.erase(it);
            continue;
        }
        if (const auto it = std::find(pBox->keptIds.begin(), pBox->keptIds.end(), w); it != pBox->keptIds.end()) {
            pBox->keptIds.erase(it);
            pBox->leftIds.push_back(w);
        }
    }
}

// The end of an edit gives back the uses left standing for the saved code: the code kept for
// undo and the one a cancel puts back took their own by then.
void BoxEditReleaseLeft(BOXINST* pBox)
{
    for (WORD w : pBox->leftIds)
        (void)deletePrefix(g_eng.pfx.pArea, w);
    pBox->leftIds.clear();
    pBox->keptIds.clear();
}

void BoxEditDeleteCodeForward()
{
    ENGCODEAT c{};
    if (EngCodeAtCursor(&c) && c.bLead == kBoxCodeGroup)
        (void)EngDeleteForward();
}

}  // namespace

// ---- Current box, box under edit, edit stack ----

BOXINST* BoxCurrent()
{
    return BoxLists().pCurrent;
}

BOXINST* BoxUnderEdit()
{
    return BoxLists().pUnderEdit;
}

void BoxSetCurrent(BOXINST* pBox)
{
    BoxLists().pCurrent = pBox;
    BoxLists().pUnderEdit = pBox;
    if (pBox != nullptr) {
        EditedRecordFor(*pBox);
        BOXPOS pos{};
        BoxLists().wCurrentBox = BoxFindNodeByBox(pBox, &pos) != 0 ? WORD(BoxGetNumber(pBox) + 1) : 0;
    } else {
        if (g_eng.pEditedBox == &s_boxEditedRecord)
            g_eng.pEditedBox = nullptr;
        BoxLists().wCurrentBox = 0;
    }
}

void BoxFollowCurrentDocument()
{
    // The top document of the current one: going into or out of its sub-documents (a box's
    // text) stays with the same document, going to another one does not. Only compared.
    static const DOCSTATE* s_hTopWas = nullptr;
    const DOCSTATE* hTop = g_eng.hDocCurrent;
    for (const DOCSTATE* h = g_eng.doc.hParent; h != nullptr; h = h->hParent)
        hTop = h;
    const bool fOtherDocument = hTop != s_hTopWas;
    s_hTopWas = hTop;
    if (const BOXINST* pBox = BoxCurrentInstance(); pBox != nullptr) {
        EditedRecordFor(*pBox);
        return;
    }
    if (g_eng.pEditedBox == &s_boxEditedRecord)
        g_eng.pEditedBox = nullptr;
    // The arrow keys nudge a box only in the document whose box is selected.
    if (fOtherDocument && BoxLists().wCurrentBox == 0)
        g_eng.bBoxSelection = 0;
}

int BoxEditDepth()
{
    int n = 0;
    for (BOXEDITREC* p = s_pBoxEditStack; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

bool BoxOnEditStack(const BOXINST* pBox)
{
    for (const BOXEDITREC* p = s_pBoxEditStack; p != nullptr; p = p->pNext)
        if (p->pBox == pBox)
            return true;
    return false;
}

int BoxEditNesting()
{
    return g_boxEdit.nEditNesting;
}

void BoxEditBegun()
{
    ++g_boxEdit.nEditNesting;
}

void BoxPushEdit()
{
    BOXINST* pBox = BoxUnderEdit();
    if (pBox == nullptr)
        return;
    auto* pRec = new (std::nothrow) BOXEDITREC{pBox, 0, s_pBoxEditStack};
    if (pRec == nullptr)
        throw CQuillmarkException(1);
    s_pBoxEditStack = pRec;
}

int BoxDropInstance(BOXINST* pBox)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pBox == pBox && pBox != nullptr) {
            p->pBox = nullptr;
            BoxInstFree(pBox);
            return 0;
        }
    }
    return 1;
}

void BoxPopEdit(BOOL fKeep)
{
    BOXINST* pBox = BoxUnderEdit();
    if (!fKeep && pBox != nullptr) {
        BoxLists().pCurrent = nullptr;
        BoxLists().pUnderEdit = nullptr;
        if (BoxDropInstance(pBox) != 0)
            BoxInstFree(pBox);
    }
    BOXEDITREC* pTop = s_pBoxEditStack;
    if (pTop == nullptr) {
        BoxSetCurrent(nullptr);
        return;
    }
    s_pBoxEditStack = pTop->pNext;
    BOXINST* pOuter = pTop->pBox;
    delete pTop;
    if (pOuter == nullptr) {
        BoxSetCurrent(nullptr);
        throw CQuillmarkException(1);
    }
    BoxSetCurrent(pOuter);
}

void BoxEditStackFree()
{
    while (s_pBoxEditStack != nullptr) {
        BOXEDITREC* p = s_pBoxEditStack;
        s_pBoxEditStack = p->pNext;
        delete p;
    }
}

void BoxEditStackForget(const BOXINST* pBox)
{
    if (pBox == nullptr)
        return;
    for (BOXEDITREC** pp = &s_pBoxEditStack; *pp != nullptr;) {
        if ((*pp)->pBox == pBox) {
            BOXEDITREC* pGone = *pp;
            *pp = pGone->pNext;
            delete pGone;
        } else {
            pp = &(*pp)->pNext;
        }
    }
}

void BoxEditDropOpenEdits(const BOXINST* pBox, bool fCurrent)
{
    if (pBox == nullptr)
        return;
    // Only a box opened for editing has an edit open (a box merely made current has none).
    int cEdits = 0;
    if ((pBox->wFlags & kBoxInstFromCode) != 0) {
        cEdits = fCurrent ? 1 : 0;
        for (const BOXEDITREC* p = s_pBoxEditStack; p != nullptr; p = p->pNext)
            cEdits += p->pBox == pBox ? 1 : 0;
    }
    BoxEditStackForget(pBox);
    for (; cEdits > 0; --cEdits) {
        if (BoxAttrHandlersTop() != nullptr)
            BoxPopAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
        if (g_boxEdit.nEditNesting > 0)
            --g_boxEdit.nEditNesting;
    }
}

// ---- Taking a box up ----

BOXINST* BoxLoadInstance(WORD wPacket)
{
    if (wPacket == 0)
        return nullptr;
    BOXINST* pBox = BoxInstNew();
    PFXAREA* pArea = g_eng.pfx.pArea;
    int nError = 0;
    const LONG cb = pArea != nullptr ? getPrefixSize(pArea, wPacket) : -1;
    if (cb < 1 || getPrefixType(pArea, wPacket) != kBoxAttrPacketType) {
        nError = kBoxErrDamaged;
    } else {
        std::array<BYTE, kBoxEditStackRead> abStack{};
        BYTE* pBuffer = cb <= kBoxEditStackRead ? abStack.data() : static_cast<BYTE*>(wmalloc(size_t(cb)));
        if (pBuffer == nullptr) {
            nError = 1;
        } else {
            if (readPrefixData(pArea, wPacket, 0, pBuffer, cb) != cb) {
                nError = kBoxErrDamaged;
            } else {
                const BOOL fIds = (getPrefixFlags(pArea, wPacket) & kPfxFlagChildList) != 0;
                try {
                    BoxAttrsReadPacketBytes(&pBox->stored, wPacket, pBuffer, size_t(cb), fIds);
                } catch (const CQuillmarkException& e) {
                    nError = e.GetCode();
                }
            }
            if (pBuffer != abStack.data())
                wfree(pBuffer);
        }
    }
    if (nError != 0) {
        BoxInstFree(pBox);
        (void)EngQueueNoticeCode(WORD(nError));
        return nullptr;
    }
    return pBox;
}

BOXINST* BoxLoadWithWorkingCopy(WORD wPacket)
{
    BOXINST* pBox = BoxLoadInstance(wPacket);
    if (pBox != nullptr)
        BoxCopyAttrs(&pBox->working, pBox->stored);
    return pBox;
}

void BoxSaveCodeAtCursor(BOXINST* pBox)
{
    VARCODEVIEW view{};
    if (!EngVarCodeAtCursor(&view) || view.bGroup != kBoxCodeGroup)
        return;
    std::vector<BYTE> code;
    code.push_back(view.bFlags);
    if ((view.bFlags & kBoxCodeIdFlag) != 0) {
        code.push_back(BYTE(view.nIds));
        code.insert(code.end(), view.pIds, view.pIds + 2 * view.nIds);
    }
    code.insert(code.end(), view.pData, view.pData + view.cbData);
    delete[] pBox->pSavedCode;
    pBox->pSavedCode = new BYTE[code.size()];
    std::memcpy(pBox->pSavedCode, code.data(), code.size());
    pBox->cbSavedCode = DWORD(code.size());
    pBox->bSavedSubgroup = view.bSubgroup;
    pBox->codeIds = BoxEditOwnIdsOf(code);
}

BOXINST* BoxReadFromCode(const BOXPOS& pos)
{
    if (pos.bSide != 0)
        return nullptr;
    VARCODEVIEW view{};
    if (!EngVarCodeAtCursor(&view) || view.bGroup != kBoxCodeGroup || (view.bFlags & kBoxCodeIdFlag) == 0
        || view.nIds == 0)
        return nullptr;
    std::vector<WORD> ids(view.nIds);
    for (UINT i = 0; i < view.nIds; ++i)
        ids[i] = WdsGetU16(view.pIds + 2 * i);
    // Copied: loading the packet may move the text's blocks.
    const std::vector<BYTE> data(view.pData, view.pData + view.cbData);
    BOXINST* pBox = BoxLoadInstance(ids[0]);
    if (pBox == nullptr)
        return nullptr;
    pBox->wUndoSerial = WORD(BoxEditDocSerial() - 1);
    try {
        BoxReadCodeParts(&pBox->stored, ids.data(), ids.size(), data.data(), data.size());
        BoxCopyAttrs(&pBox->working, pBox->stored);
        BoxSaveCodeAtCursor(pBox);
    } catch (const CQuillmarkException& e) {
        BoxInstFree(pBox);
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
        return nullptr;
    }
    return pBox;
}

// ---- Box styles ----

WORD BoxFindStylePacket(SHORT cbName, const WCHAR16* pwzName)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefix(pArea, kBoxAttrPacketType, 1); id != 0 && id <= 0xFFFF;
         id = getPrefix(pArea, kBoxAttrPacketType, id + 1)) {
        BOXATTRS attrs{};
        bool fMatch = false;
        try {
            if (BoxAttrsReadPacket(pArea, WORD(id), &attrs) == 0)
                fMatch = BoxStyleNameEquals(attrs.style, cbName, pwzName);
        } catch (const CQuillmarkException&) {
            fMatch = false;
        }
        BoxFreeAttrs(&attrs);
        if (fMatch)
            return WORD(id);
    }
    return 0;
}

LONG BoxStyleContentType(SHORT cbName, const WCHAR16* pwzName)
{
    WORD wPacket = BoxFindStylePacket(cbName, pwzName);
    if (wPacket == 0)
        wPacket = FilLookupNamedPacket(cbName, pwzName, kBoxAttrPacketType, kFilNamedFromDefault);
    BOXATTRS attrs{};
    LONG lType = 0;
    try {
        if (wPacket == 0 || BoxAttrsReadPacket(g_eng.pfx.pArea, wPacket, &attrs) != 0)
            BoxAttrsInit(&attrs, 0, cbName, pwzName);
        lType = BoxContentTypeNumber(attrs.content.bType);
    } catch (const CQuillmarkException&) {
        lType = 0;
    }
    BoxFreeAttrs(&attrs);
    return lType;
}

BOXINST* BoxNewFromStyle(SHORT cbName, const WCHAR16* pwzName, BOOL fMustBeNew, BOOL fSearchLibraries)
{
    WORD wPacket = BoxFindStylePacket(cbName, pwzName);
    if (wPacket == 0 && fSearchLibraries)
        wPacket = FilLookupNamedPacket(cbName, pwzName, kBoxAttrPacketType, kFilNamedFromDefault);
    if (wPacket != 0) {
        if (fMustBeNew)
            throw CQuillmarkException(kBoxErrStyleExists);
        BOXINST* pBox = BoxLoadWithWorkingCopy(wPacket);
        if (pBox == nullptr)
            throw CQuillmarkException(kBoxErrDamaged);
        return pBox;
    }
    BoxPushEdit();
    BOXINST* pBox = nullptr;
    try {
        pBox = BoxInstNew();
        BoxSetCurrent(pBox);
        BoxAttrsInit(&pBox->stored, 0, cbName, pwzName);
        const WORD wNew = BoxAttrsWritePacket(g_eng.pfx.pArea, pBox->stored);
        if (wNew == 0)
            throw CQuillmarkException(1);
        pBox->stored.wPacketId = wNew;
        BoxCopyAttrs(&pBox->working, pBox->stored);
        pBox->wUndoSerial = WORD(BoxEditDocSerial() - 1);
        BoxPopEdit(TRUE);
    } catch (...) {
        if (pBox != nullptr && BoxUnderEdit() == pBox) {
            BoxPopEdit(FALSE);
        } else {
            // Not made current yet: the box under edit is still the outer one, which stays.
            BoxInstFree(pBox);
            BoxPopEdit(TRUE);
        }
        throw;
    }
    return pBox;
}

void BoxCreateFromParam(const CQMToken& tok, BOOL fMustBeNew, BOOL fNewBox)
{
    SHORT cbName = 0;
    const WCHAR16* pwzName = nullptr;
    if (!BoxStyleFromParam(tok, 0, &cbName, &pwzName))
        throw CQuillmarkException(kBoxErrNoBox);
    BOXINST* pBox = BoxNewFromStyle(cbName, pwzName, fMustBeNew, TRUE);
    pBox->wFlags = fNewBox ? kBoxInstNew : 0;
    BoxSetCurrent(pBox);
}

// ---- The insert callback ----

void BoxCodeInserted(void* pArg)
{
    auto* pInfo = static_cast<BOXINSERTINFO*>(pArg);
    BOXINST* pBox = BoxUnderEdit();
    const BOXPOS pos = BoxPosAtCursor();
    const WORD wCount = BoxCountAtCursor();
    const WORD wMode = WORD(pInfo->wMode & ~kBoxInsPassedOn);
    if (wMode == kBoxInsNew) {
        if (pBox != nullptr) {
            pBox->hCurrentMark = EngMarkSaveBefore();
            pBox->hStartMark = EngMarkCopy(pBox->hCurrentMark);
            pBox->hSpareMark = pBox->hCurrentMark;
        }
        (void)BoxInsertNode(pBox != nullptr ? pBox->working.wPacketId : 0, wCount, pos, pBox);
    } else if ((wMode & (kBoxInsReinsert | kBoxInsRewrite)) != 0) {
        if ((wMode & kBoxInsRewrite) != 0 && pBox != nullptr) {
            EngMarkFree(pBox->hCurrentMark);
            pBox->hCurrentMark = EngMarkSaveBefore();
            pBox->hSpareMark = pBox->hCurrentMark;
        }
        BoxMoveNumber(pInfo->wNumber, wCount);
        (void)BoxSetNodePosition(pInfo->pos, pos);
    } else if (wMode == kBoxInsUndo) {
        if (pBox != nullptr) {
            EngMarkFree(pBox->hStartMark);
            pBox->hStartMark = EngMarkSaveBefore();
        }
        if (BOXINST** ppAt = BoxFindNodeByPosition(pos); ppAt != nullptr && *ppAt != nullptr)
            (*ppAt)->wFlags = kBoxInsUndo;
    }
    pInfo->wMode = WORD(pInfo->wMode & ~kBoxInsPassedOn);
}

// ---- Rewriting the current box's code ----

namespace {

// The insertion put the code where it takes effect, which need not be the cursor where the
// running step's bracket pair was written (dwPair): a paragraph box's code goes back to its
// paragraph's start, past any text kept for undo there (the box's code as an earlier edit left
// it, a caption's edit among them), and so lands outside that pair. Undoing the step would then
// bring the old code back and leave the new one standing beside it. Such a code is taken out
// again and put back in the same place inside a bracket pair of the step written there. A code
// that joins the document's last step (the change group kept) is left where it went.
void BoxEditBracketWhereItWent(BOXINST* pBox, BYTE bSubgroup, std::vector<BYTE>& data, DWORD dwPair)
{
    const DOCSTATE& d = g_eng.doc;
    if ((g_eng.wChangeGroup & kEngChangeGroupKeep) != 0 || d.wSerial == 0 || d.wSerial <= d.wOpenSerial
        || !BoxEditMarkInText(pBox->hCurrentMark))
        return;
    EngMarkGoto(pBox->hCurrentMark);
    ENGCODEAT c{};
    if (EngTextCursorOffset() == dwPair || !EngCodeAtCursor(&c) || c.bLead != kBoxCodeGroup)
        return;
    // The packets the code lists beside its style keep the use its deletion takes.
    BoxEditRaiseUses(BoxEditOwnIdsAtCursor());
    BoxEditDeleteCodeSilently();
    BOXINSERTINFO info{kBoxInsRewrite, BoxCountAtCursor(), BoxPosAtCursor()};
    BoxEditNodeOf(pBox, &info);
    EngBracketEditHere();
    BoxEditInsertCode(bSubgroup, data, &info);
}

// Rewrites box pBox's code from its working attributes: the old code goes from the current
// marker, and the new one goes in at marker hAt, or in the old one's place when hAt is
// kEngMarkNone.
void BoxEditRewriteAt(BOXINST* pBox, BYTE hAt)
{
    const BoxEditBatch batch;
    BoxEditGotoMark(pBox->hCurrentMark);
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c) || c.bLead != kBoxCodeGroup)
        throw CQuillmarkException(kBoxErrDamaged);
    const BYTE bSubgroup = BoxCodeSubgroup(pBox->working);
    BOXINSERTINFO info{kBoxInsRewrite, BoxCountAtCursor(), BoxPosAtCursor()};
    BoxEditNodeOf(pBox, &info);
    if ((pBox->wFlags & kBoxInstStyleChanged) != 0) {
        // The rendering made for the old style is let go, not only forgotten.
        BoxDropAttrsRendering(&pBox->working);
        pBox->working.layout.wFlags = WORD(pBox->working.layout.wFlags & ~kBoxLayoutValid);
    }
    // The old code goes first so that the new one takes its place; the callback gives the node
    // the new code's position. The packets it lists beside its style keep their uses: they are
    // raised before the deletion takes them, so that none falls to nothing in between.
    const std::vector<WORD> oldIds = BoxEditOwnIdsAtCursor();
    BoxEditRaiseUses(oldIds);
    BoxEditDeleteCodeSilently();
    BoxEditGotoMark(hAt);
    // The code counts the box codes before its new place (the old code no longer among them).
    std::vector<BYTE> data = BoxBuildCodeData(pBox->working, BoxCountAtCursor());
    const std::vector<WORD> newIds = BoxEditOwnIdsOf(data);
    (void)EngMarkClearBefore(pBox->hStartMark);
    // The new code goes in as a recorded insertion (the edit runs in a batch, whose closing
    // update stands elsewhere). A box that stood in the text has it in the running step: undoing
    // the step takes it out again while the old code the Save hands to the history comes back.
    // A new box's code stays the creation's own insertion while the creation is the document's
    // last step, wherever it goes (a paragraph box's code goes to its paragraph's start, inside
    // the typing before it): one Undo takes the new box away, and no step of its own is left.
    {
        const bool fCreationStep = (pBox->wFlags & kBoxInstNew) != 0 && BoxEditDocSerial() != 0
                                   && pBox->wUndoSerial == BoxEditDocSerial();
        const BoxChangeGroupKept kept(fCreationStep);
        EngBracketEditHere();
        const DWORD dwPair = EngTextCursorOffset();
        BoxEditInsertCode(bSubgroup, data, &info);
        BoxEditBracketWhereItWent(pBox, bSubgroup, data, dwPair);
    }
    BoxEditNoteLeft(pBox, oldIds, newIds);
    pBox->codeIds = newIds;
    (void)EngMarkSetGravity(pBox->hStartMark);
    pBox->wUndoSerial = BoxEditDocSerial();
    pBox->wFlags = WORD((pBox->wFlags | kBoxInstRewritten) & ~kBoxInstStyleChanged);
    BoxEditGotoMark(pBox->hCurrentMark);
    // A code that moved is laid out in full where it came in (its lines would only be replayed),
    // so that the page it came to places the box.
    if (hAt != kEngMarkNone)
        (void)EngMarkDirtyHere();
    g_eng.redraw.flags |= kRedrawWhole;
}

}  // namespace

bool BoxEditKeepDroppedId(BOXINST* pBox, WORD wId)
{
    if ((pBox->wFlags & kBoxInstFromCode) == 0 || wId == 0)
        return false;
    const auto cListed = std::count(pBox->codeIds.begin(), pBox->codeIds.end(), wId);
    const auto cKept = std::count(pBox->keptIds.begin(), pBox->keptIds.end(), wId);
    if (cListed <= cKept)
        return false;
    pBox->keptIds.push_back(wId);
    return true;
}

void BoxEditKeepDroppedIds(BOXINST* pBox, const BOXATTRS& next)
{
    if ((pBox->wFlags & kBoxInstFromCode) == 0)
        return;
    std::vector<WORD> nextIds = BoxEditOwnIdsOf(BoxBuildCodeData(next, 0));
    for (WORD w : BoxEditOwnIdsOf(BoxBuildCodeData(pBox->working, 0))) {
        if (const auto it = std::find(nextIds.begin(), nextIds.end(), w); it != nextIds.end())
            nextIds.erase(it);
        else
            (void)BoxEditKeepDroppedId(pBox, w);
    }
}

void BoxRewriteCurrentCode()
{
    if (BOXINST* pBox = BoxCurrent(); pBox != nullptr)
        BoxEditRewriteAt(pBox, kEngMarkNone);
}

void BoxMoveCurrentCode()
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    const BYTE hAt = EngMarkSave();
    try {
        BoxEditRewriteAt(pBox, hAt);
    } catch (...) {
        EngMarkFree(hAt);
        throw;
    }
    EngMarkFree(hAt);
    // The code moved past the box codes between its places: the shown number follows its node.
    BOXPOS pos{};
    if (BoxUnderEdit() == pBox && BoxFindNodeByBox(pBox, &pos) != 0)
        BoxLists().wCurrentBox = WORD(BoxGetNumber(pBox) + 1);
}

void BoxReturnToUser()
{
    const BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || (pBox->hBoxDoc != nullptr && pBox->hBoxDoc != g_eng.hDocCurrent))
        return;
    if (BoxEditMarkInText(pBox->hUserMark))
        EngMarkGoto(pBox->hUserMark);
}

void BoxGotoCurrentCode()
{
    const BOXINST* pBox = BoxCurrent();
    if (pBox != nullptr && BoxEditMarkInText(pBox->hCurrentMark))
        EngMarkGoto(pBox->hCurrentMark);
}

void BoxCurrentCodeCameWithStep()
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    pBox->wFlags |= kBoxInstCodeOfStep;
    pBox->wUndoSerial = BoxEditDocSerial();
}

// ---- Ending the edit ----

void BoxCommitCurrentEdit(LONG lState, BOOL fUndoCopy)
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    const WORD wFlags = pBox->wFlags;
    // Taken before the box may be freed: the user goes back there once the code is final.
    const BYTE hUser = pBox->hUserMark;
    pBox->hUserMark = kEngMarkNone;
    const BoxEditBatch batch;
    if (lState == 0) {
        bool fTextMoved = false;
        if ((wFlags & (kBoxInstNew | kBoxInstRewritten)) != 0) {
            fTextMoved = true;
            BoxEditGotoMark(pBox->hCurrentMark);
            // The box's code goes: a new box has none to put back, a rewritten one gets its
            // saved code again below, with a use of each packet it lists beside its style
            // (raised first, so that a packet both codes list is not freed in between).
            if ((wFlags & kBoxInstNew) == 0 && (wFlags & kBoxInstRewritten) != 0 && pBox->pSavedCode != nullptr)
                BoxEditRaiseUses(BoxEditOwnIdsOf(std::vector<BYTE>(pBox->pSavedCode, pBox->pSavedCode + pBox->cbSavedCode)));
            BoxEditDeleteCodeSilently();
            g_eng.redraw.flags |= kRedrawWhole;
        }
        if (pBox->hSpareMark != pBox->hCurrentMark)
            EngMarkFree(pBox->hSpareMark);
        if (pBox->hCurrentMark != pBox->hStartMark)
            EngMarkFree(pBox->hCurrentMark);
        const BYTE hStart = pBox->hStartMark;
        pBox->hStartMark = pBox->hCurrentMark = pBox->hSpareMark = kEngMarkNone;
        BoxEditGotoMark(hStart);
        if ((wFlags & kBoxInstNew) != 0) {
            EngMarkFree(hStart);
            BoxEditRemoveNode(pBox);
            BoxEditReleaseLeft(pBox);
            BoxPopEdit(FALSE);
        } else {
            if ((wFlags & kBoxInstRewritten) != 0 && pBox->pSavedCode != nullptr) {
                std::vector<BYTE> saved(pBox->pSavedCode, pBox->pSavedCode + pBox->cbSavedCode);
                BOXINSERTINFO info{kBoxInsReinsert, BoxCountAtCursor(), BoxPosAtCursor()};
                BoxEditNodeOf(pBox, &info);
                BoxEditInsertCode(pBox->bSavedSubgroup, saved, &info);
            }
            EngMarkFree(hStart);
            BoxEditReleaseLeft(pBox);
            BoxCopyAttrs(&pBox->working, pBox->stored);
            pBox->wFlags = 0;
            BoxPopEdit(TRUE);
            if (fTextMoved)
                (void)EngMarkDirtyHere();
        }
    } else {
        // A box whose code came in with the document's last step (a pasted box), no other step
        // written since, ends in that step: what the end writes joins it, and the old code needs
        // no copy in the history, the step's undo taking the code out. One Undo then takes the
        // paste back whole, placement and all.
        const bool fCodesStep = (wFlags & kBoxInstCodeOfStep) != 0 && BoxEditDocSerial() != 0
                                && pBox->wUndoSerial == BoxEditDocSerial();
        const BoxChangeGroupKept kept(fCodesStep);
        if ((wFlags & kBoxInstChanged) != 0 || BoxEditDocSerial() != pBox->wUndoSerial) {
            BoxRewriteCurrentCode();
            g_eng.redraw.flags |= kRedrawWhole;
        }
        // The code now holds the working attributes: they are what the box stores, so the next
        // edit of the box starts from them.
        BoxCopyAttrs(&pBox->stored, pBox->working);
        // A code never rewritten is the saved one: without the copy, its own later deletion is
        // what the undo history keeps of it.
        const bool fCopy = !fCodesStep && (fUndoCopy != FALSE || (pBox->wFlags & kBoxInstRewritten) != 0);
        if (fCopy && (pBox->wFlags & kBoxInstNew) == 0 && (pBox->wFlags & kBoxInstContentPacket) == 0
            && pBox->pSavedCode != nullptr) {
            // The old code is inserted at the start mark and deleted again, so that the undo
            // history holds it.
            BoxEditGotoMark(pBox->hStartMark);
            std::vector<BYTE> saved(pBox->pSavedCode, pBox->pSavedCode + pBox->cbSavedCode);
            // The copy holds a use of each packet it lists, which its deletion hides.
            BOXINSERTINFO info{kBoxInsUndo, BoxCountAtCursor(), BOXPOS{kBoxPosDetached, 0}};
            BoxEditRaiseUses(BoxEditOwnIdsOf(saved));
            const BoxUndoCopyShown shown;
            BoxEditInsertCode(pBox->bSavedSubgroup, saved, &info);
            BoxEditGotoMark(pBox->hStartMark);
            // A code rewritten under the step open now was inserted by this edit: the old code
            // is handed to that same step, so that one undo takes the new code out and brings
            // the old one back (a step of its own would leave the new code standing beside it).
            const bool fSameStep = (pBox->wFlags & kBoxInstRewritten) != 0 && pBox->wUndoSerial == BoxEditDocSerial()
                                   && BoxEditDocSerial() != 0;
            const WORD wGroup = g_eng.wChangeGroup;
            if (fSameStep) {
                g_eng.fDocChanged = 0;
                g_eng.wChangeGroup |= kEngChangeGroupKeep;
            }
            BoxEditDeleteCodeForward();
            if (fSameStep) {
                g_eng.wChangeGroup = wGroup;
                g_eng.fDocChanged = 0;
            }
            // The old code stands before the box's code now (a delete that keeps the text leaves
            // it there hidden): the node moves on to the code it numbers, or the formatter passing
            // that code would list the box a second time under the same number.
            BOXPOS was{};
            if (pBox->hCurrentMark != kEngMarkNone && BoxFindNodeByBox(pBox, &was) != 0) {
                BoxEditGotoMark(pBox->hCurrentMark);
                (void)BoxSetNodePosition(was, BoxPosAtCursor());
            }
        }
        if (pBox->hStartMark != pBox->hCurrentMark)
            EngMarkFree(pBox->hStartMark);
        if (pBox->hSpareMark != pBox->hCurrentMark && pBox->hSpareMark != pBox->hStartMark)
            EngMarkFree(pBox->hSpareMark);
        const BYTE hCurrent = pBox->hCurrentMark;
        pBox->hStartMark = pBox->hCurrentMark = pBox->hSpareMark = kEngMarkNone;
        if (hCurrent != kEngMarkNone)
            EngMarkReturn(hCurrent);
        BoxEditReleaseLeft(pBox);
        pBox->wFlags = 0;
        BoxReleasePacketBusy(pBox);
        BoxPopEdit(TRUE);
    }
    // A box made where the user was: the edit ends with the insertion point there, not at the
    // box's code (which a paragraph box has at its paragraph's start).
    if (BoxEditMarkInText(hUser))
        EngMarkReturn(hUser);
    else
        EngMarkFree(hUser);
    (void)FmtRefreshAtCursor(0);
    BoxPopAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
    if (g_boxEdit.nEditNesting > 0)
        --g_boxEdit.nEditNesting;
}

// ---- Box creation ----

namespace {

// Readies the cursor for the new box's code as the creation's own edit, in a step of its own:
// the change notice opens the command's step, the cursor passes the closing brackets of earlier
// steps that stand after it (typing leaves it just before its step's closing bracket), and the
// code gets a bracket pair of the command's step. Inside the creation's batch no after-edit
// update brackets the code: unbracketed, or bracketed inside the typing's pair, the box would
// belong to the typing, Undo would take the two at once, and undoing the typing would hide the
// box's packet uses a second time.
void BoxCreationOwnStep()
{
    (void)VwFlushDocumentChanged();
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrMarkClose && wSerial != g_eng.doc.wSerial) {
        const DWORD dwBefore = EngTextCursorOffset();
        EngPassBracket();
        if (EngTextCursorOffset() == dwBefore)
            break;
    }
    EngBracketEditHere();
}

}  // namespace

int BoxCreate(const CQMToken& tok)
{
    BoxPushEdit();
    try {
        BoxCreateFromParam(tok, FALSE, FALSE);
    } catch (...) {
        BoxPopEdit(TRUE);
        throw;
    }
    BOXINST* pBox = BoxCurrent();
    if (SgmPacketLocked(pBox->working.wPacketId)) {
        BoxPopEdit(FALSE);
        throw CQuillmarkException(kBoxErrStyleLocked);
    }
    pBox->wFlags = kBoxInstFromCode | kBoxInstNew | kBoxInstChanged;
    const BYTE bSubgroup = BoxCodeSubgroup(pBox->working);
    const WORD wCount = BoxCountAtCursor();
    std::vector<BYTE> data = BoxBuildCodeData(pBox->working, wCount);
    {
        const BoxEditBatch batch;
        BOXINSERTINFO info{kBoxInsNew, wCount, BoxPosAtCursor()};
        BoxCreationOwnStep();
        BoxEditInsertCode(bSubgroup, data, &info);
        // The insertion brought the cursor back where the user was, wherever the code went in.
        pBox->hUserMark = EngMarkSaveBefore();
        pBox->wUndoSerial = BoxEditDocSerial();
        BoxSetCurrent(pBox);   // its node is listed now: the shown number follows
        (void)FmtRefreshAtCursor(0);
    }
    BoxPushAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
    BoxShowInView(1);
    ++g_boxEdit.nEditNesting;
    return 0;
}
