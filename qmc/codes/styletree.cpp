// styletree.cpp: the style tree of the current document: name packets and their hash, unique
// names, the nodes kept in step with the codes the formatter passes, Tab between named regions,
// and the tree packet written with the document and read back.
#include "codes/styletree.h"

#include "cmdnumbers.h"

#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/styletree.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <cstdio>
#include <new>
#include <vector>

// Keeps a tree of nodes in step with the codes in the text, each node holding a packet id, a code,
// flags and, for names, a hash. The tree hangs from g_eng.pfx.pStyleTree, while g_styTree holds
// the shared walk state: the current node, the open substructure's id, a tree waiting to be
// merged, and the tracking flags. StyTreeSetCurrent and StyTreeEndCurrent move the current node as
// codes are passed, adding or moving nodes where text and tree differ. A tree known to be
// incomplete or to hold pending nodes is flagged, and StyTreeSync formats to the end before a name
// is looked up. Names themselves stay in packets, so whatever changes a name packet must also
// refresh the hash in its node.
STYTREESTATE g_styTree{};

namespace {

constexpr WORD kStNoticeNoMemory = 1;
constexpr LONG kStTreeHeaderSize = 7;               // flags byte, 32-bit counter, 16-bit record size
// The last field of a record, the hash, is two bytes at offset 24, which makes 26.
// StReadTreePacket accepts larger records and skips their extra bytes, but treats a smaller size
// as an unusable tree.
constexpr WORD kStTreeRecordSize = 26;
constexpr int kStSubKindStyleless = 10;         // a sub-document kind the tree stays still in
constexpr BYTE kStStyleEditOn = 0x02;           // g_styTree.bStyleEdit: styles are being edited
constexpr BYTE kStStyleEditOpen = 0x04;
constexpr int kStMaxSubstructures = 16;    // nesting a rebuild closes at most         // g_styTree.bStyleEdit: a style edit is open

// The current document's tree, null when it has none or updates are stopped.
STYLETREE* StTree()
{
    // A null here makes the tracking calls return without effect, so a document without a tree
    // costs them one test. Code that must work on a disabled tree, such as StyTreeRemoveNode,
    // reads g_eng.pfx.pStyleTree itself.
    STYLETREE* p = g_eng.pfx.pStyleTree;
    if (p == nullptr || p->dwDisabled != 0)
        return nullptr;
    return p;
}

// The area the tree's packets live in: the bound one, else the current document's.
PFXAREA* StTreeArea()
{
    PFXAREA* p = PfxBoundArea();
    return p != nullptr ? p : g_eng.pfx.pArea;
}

// Counts at most cchMax characters and does not read the one at that index, so a full buffer
// without a terminator is accepted. The default limit amounts to none.
size_t StWideLen(const WCHAR16* pwz, size_t cchMax = size_t(-1))
{
    size_t n = 0;
    while (n < cchMax && pwz[n] != 0)
        ++n;
    return n;
}

// Decides two things: whether removing a node takes its children along or lifts them into its
// place, and whether opening or closing the node does the same to everything below it.
bool StIsContainer(WORD wCode)
{
    switch (wCode) {
    case 0x00D6: case 0x01D6: case 0x02D6: case 0x03D6: case 0x04D6: case 0x05D6: case 0x06D6:
    case 0x00D7: case 0x02D7: case 0x00DF: case 0x01DF: case 0x02DF: case 0x1DD4:
        return true;
    default:
        return false;
    }
}

// The node of the innermost open substructure: its children are what follows it.
bool StIsOpenSubstructure(const STYLENODE* p)
{
    // The test for zero matters: without it a node would match when no substructure is open and
    // both ids are 0.
    return p != nullptr && g_styTree.wOpenId != 0 && p->wId == g_styTree.wOpenId;
}

// The node comes back unlinked and uncounted. A caller that passes kStyNodePending must raise
// dwPending itself once the node is in the tree, and null means the notice has already been
// queued.
STYLENODE* StNewNode(WORD wId, WORD wCode, DWORD dwFlags)
{
    auto* p = new (std::nothrow) STYLENODE{};
    if (p == nullptr) {
        (void)EngQueueNoticeCode(kStNoticeNoMemory);
        return nullptr;
    }
    p->wId = wId;
    p->wCode = wCode;
    p->dwFlags = dwFlags;
    return p;
}

// The next node in document order after p (its child first), or null; stays inside pStop's
// subtree when pStop is given.
STYLENODE* StNextInOrder(STYLENODE* p, const STYLENODE* pStop = nullptr, bool bEnter = true)
{
    // With bEnter false the children of p are skipped, which is how a caller passes over a subtree
    // that is about to be freed.
    if (bEnter && p->pChild != nullptr)
        return p->pChild;
    // The climb ends on reaching pStop, so the siblings that follow pStop are not visited. For A
    // with children B and C, then a sibling D, the order from A is B, C, D, but with pStop = A it
    // ends after C.
    while (p != nullptr && p != pStop) {
        if (p->pNext != nullptr)
            return p->pNext;
        // Up to the parent: from the first sibling of p's chain.
        while (p->pPrev != nullptr)
            p = p->pPrev;
        // Only the first sibling carries pParent, so the step up is right only after the walk back
        // along pPrev. At the top level the link is null and the loop ends.
        p = p->pParent;
    }
    return nullptr;
}

STYLENODE* StFirstSibling(STYLENODE* p)
{
    while (p->pPrev != nullptr)
        p = p->pPrev;
    return p;
}

STYLENODE* StLastSibling(STYLENODE* p)
{
    while (p->pNext != nullptr)
        p = p->pNext;
    return p;
}

// The parent of any node of a chain (only the first child carries the link).
STYLENODE* StParentOf(STYLENODE* p)
{
    return StFirstSibling(p)->pParent;
}

// A node counts as inside itself. StyTreeSetCurrent relies on that to keep the current node, or
// one that holds it, from being unlinked.
bool StIsInside(const STYLENODE* p, STYLENODE* pAncestor)
{
    for (STYLENODE* q = const_cast<STYLENODE*>(p); q != nullptr; q = StParentOf(q)) {
        if (q == pAncestor)
            return true;
    }
    return false;
}

// Frees a node's children and the node; pending ones leave the count.
void StFreeSubtree(STYLETREE* pTree, STYLENODE* p)
{
    // An explicit stack replaces recursion, so deep nesting costs heap and not call stack. The
    // children are pushed before their parent is deleted, and the siblings of p itself are left
    // alone.
    std::vector<STYLENODE*> stack{p};
    while (!stack.empty()) {
        STYLENODE* q = stack.back();
        stack.pop_back();
        for (STYLENODE* c = q->pChild; c != nullptr; c = c->pNext)
            stack.push_back(c);
        // The shared pointers into the tree are cleared as their nodes go, so they do not dangle.
        // A caller that wants the current node somewhere sensible has to move it before or after
        // the call.
        if (q == g_styTree.pCurrent)
            g_styTree.pCurrent = nullptr;
        if (q == g_styTree.pFirstCopied)
            g_styTree.pFirstCopied = nullptr;
        // pTree is null when the whole tree is being freed, since its count goes with it.
        if (pTree != nullptr && (q->dwFlags & kStyNodePending) != 0 && pTree->dwPending > 0)
            --pTree->dwPending;
        delete q;
    }
}

// Frees a chain of siblings with their children.
void StFreeChain(STYLETREE* pTree, STYLENODE* p)
{
    while (p != nullptr) {
        // The link is read first because StFreeSubtree deletes p.
        STYLENODE* pNext = p->pNext;
        StFreeSubtree(pTree, p);
        p = pNext;
    }
}

// Takes p (with its children) out of its place.
void StUnlink(STYLETREE* pTree, STYLENODE* p)
{
    // Three cases: a later sibling, a first child and the root of the tree. When a first child
    // goes, its next sibling becomes the first and must take over the parent link, since no other
    // node of the chain holds it.
    if (p->pPrev != nullptr) {
        p->pPrev->pNext = p->pNext;
    } else if (p->pParent != nullptr) {
        p->pParent->pChild = p->pNext;
        if (p->pNext != nullptr)
            p->pNext->pParent = p->pParent;
    } else if (pTree->pRoot == p) {
        pTree->pRoot = p->pNext;
    }
    if (p->pNext != nullptr)
        p->pNext->pPrev = p->pPrev;
    // The node's own links are cleared but pChild is kept, so the subtree moves with it when it is
    // inserted again.
    p->pPrev = p->pNext = p->pParent = nullptr;
}

// Puts the chain pFirst..pLast in at the current node: as the first children of the open
// substructure, after any other current node, before the root without one.
void StInsertAtCurrent(STYLETREE* pTree, STYLENODE* pFirst, STYLENODE* pLast)
{
    // pFirst to pLast must already be linked to each other and be out of any tree. The current
    // node is not moved and dwPending is not changed; both are left to the caller.
    STYLENODE* pCur = g_styTree.pCurrent;
    pFirst->pPrev = nullptr;
    pFirst->pParent = nullptr;
    if (pCur == nullptr) {
        pLast->pNext = pTree->pRoot;
        if (pTree->pRoot != nullptr)
            pTree->pRoot->pPrev = pLast;
        pTree->pRoot = pFirst;
        return;
    }
    if (StIsOpenSubstructure(pCur)) {
        STYLENODE* pOld = pCur->pChild;
        pLast->pNext = pOld;
        if (pOld != nullptr) {
            // The old first child is no longer first, so it gives up its parent link; StParentOf
            // would still climb correctly, but the rule that one node per chain carries the link
            // would be broken.
            pOld->pParent = nullptr;
            pOld->pPrev = pLast;
        }
        pCur->pChild = pFirst;
        pFirst->pParent = pCur;
        return;
    }
    pLast->pNext = pCur->pNext;
    if (pCur->pNext != nullptr)
        pCur->pNext->pPrev = pLast;
    pCur->pNext = pFirst;
    pFirst->pPrev = pCur;
}

// The node that follows the current one in the walk: its first child when it is the open
// substructure, else its next sibling; the root without a current node.
STYLENODE* StExpectedNext(STYLETREE* pTree)
{
    // There is no climb to the parent: at the last sibling the answer is null, even when the
    // document goes on after the parent.
    STYLENODE* pCur = g_styTree.pCurrent;
    if (pCur == nullptr)
        return pTree->pRoot;
    return StIsOpenSubstructure(pCur) ? pCur->pChild : pCur->pNext;
}

// Searches from pStart to the end of the document order, not just below pStart, so passing the
// root covers the whole tree.
STYLENODE* StFindFrom(STYLENODE* pStart, WORD wId)
{
    for (STYLENODE* p = pStart; p != nullptr; p = StNextInOrder(p)) {
        if (p->wId == wId)
            return p;
    }
    return nullptr;
}

// Passing p as the stop keeps the walk inside its subtree; p's own flag is not touched.
void StSetOpenBelow(STYLENODE* p, bool bOpen)
{
    for (STYLENODE* q = p->pChild; q != nullptr; q = StNextInOrder(q, p)) {
        if (bOpen)
            q->dwFlags |= kStyNodeOpen;
        else
            q->dwFlags &= ~kStyNodeOpen;
    }
}

// Clears the flag and the count together. dwPending decides whether StyTreeSync has to format, so
// the two must agree.
void StClearPending(STYLETREE* pTree, STYLENODE* p)
{
    if ((p->dwFlags & kStyNodePending) == 0)
        return;
    p->dwFlags &= ~kStyNodePending;
    if (pTree->dwPending > 0)
        --pTree->dwPending;
}

DWORD StCountPending(const STYLETREE* pTree)
{
    DWORD n = 0;
    for (STYLENODE* p = pTree->pRoot; p != nullptr; p = StNextInOrder(p))
        n += (p->dwFlags & kStyNodePending) != 0 ? 1 : 0;
    return n;
}

// Reads the hash of a name packet; 0 when it is not one.
WORD StReadHash(PFXAREA* pArea, WORD wId)
{
    // A name packet starts with a flags byte, and the hash is the two bytes after it.
    BYTE ab[2] = {};
    if (pArea == nullptr || getPrefixType(pArea, wId) != kStyNamePacketType ||
        readPrefixData(pArea, wId, 1, ab, 2) != 2)
        return 0;
    return WdsGetU16(ab);
}

// Drops everything after the current node.
void StTruncateAfterCurrent(STYLETREE* pTree)
{
    STYLENODE* pCur = g_styTree.pCurrent;
    if (pCur == nullptr) {
        StFreeChain(pTree, pTree->pRoot);
        pTree->pRoot = nullptr;
        // With no current node everything goes, so no pending node can be left to count.
        pTree->dwPending = 0;
        return;
    }
    // In an open substructure only its contents are dropped; the nodes after it stay.
    if (StIsOpenSubstructure(pCur)) {
        StFreeChain(pTree, pCur->pChild);
        pCur->pChild = nullptr;
        return;
    }
    // The nodes after the current one in document order are its later siblings and those of each
    // of its ancestors, so the loop cuts the chain at every level. The current node keeps its own
    // children.
    for (STYLENODE* p = pCur; p != nullptr; p = StParentOf(p)) {
        StFreeChain(pTree, p->pNext);
        p->pNext = nullptr;
    }
}

// ---- The tree packet ---------------------------------------------------------------------------

struct StREADRESULT {
    // Null when the header cannot be read or memory runs out. Otherwise the caller owns the tree,
    // which may hold just the nodes read before the packet turned out damaged, with bIncomplete
    // set.
    STYLETREE* pTree;
    bool bIncomplete;
};

StREADRESULT StReadTreePacket(PFXAREA* pArea, DWORD dwId)
{
    const LONG lSize = getPrefixSize(pArea, dwId);
    // Byte 0 holds the flags, bytes 1 to 4 the counter for unique names and bytes 5 and 6 the
    // record size. Of the flags only kStyTreeRebuild is used here.
    BYTE hdr[kStTreeHeaderSize] = {};
    if (lSize < kStTreeHeaderSize || readPrefixData(pArea, dwId, 0, hdr, kStTreeHeaderSize) != kStTreeHeaderSize)
        return {nullptr, true};
    auto* pTree = new (std::nothrow) STYLETREE{};
    if (pTree == nullptr) {
        (void)EngQueueNoticeCode(kStNoticeNoMemory);
        return {nullptr, true};
    }
    pTree->dwCounter = WdsGetU32(hdr + 1);
    bool bIncomplete = (hdr[0] & kStyTreeRebuild) != 0;
    const WORD wRecord = WdsGetU16(hdr + 5);
    if (wRecord < kStTreeRecordSize)
        return {pTree, true};

    // Records come in document order: a node, its children, then its next sibling. Each frame
    // is a chain being read: its parent, its last node, and whether another node follows.
    struct FRAME {
        STYLENODE* pParent;
        STYLENODE* pLast;
        bool bMore;
    };
    // A header alone is an empty tree.
    std::vector<FRAME> stack{{nullptr, nullptr, lSize > kStTreeHeaderSize}};
    LONG lPos = kStTreeHeaderSize;
    if (lSize == kStTreeHeaderSize)
        stack.clear();
    while (!stack.empty()) {
        BYTE rec[kStTreeRecordSize] = {};
        // A packet cut short keeps the nodes read so far and is marked incomplete, so a later
        // formatting pass can supply the rest.
        if (lPos > lSize - LONG(wRecord) || readPrefixData(pArea, dwId, lPos, rec, kStTreeRecordSize) != kStTreeRecordSize) {
            bIncomplete = true;
            break;
        }
        lPos += wRecord;
        // The open flag describes where the cursor stood when the packet was written, so it is
        // dropped on reading.
        STYLENODE* p = StNewNode(WdsGetU16(rec + 20), WdsGetU16(rec + 22), WdsGetU32(rec + 16) & ~kStyNodeOpen);
        if (p == nullptr) {
            bIncomplete = true;
            break;
        }
        p->wHash = WdsGetU16(rec + 24);
        if ((p->dwFlags & kStyNodeNamed) != 0 && p->wHash == 0)
            p->wHash = StReadHash(pArea, p->wId);
        if ((p->dwFlags & kStyNodePending) != 0)
            ++pTree->dwPending;
        // Example: A with child B, then sibling C. A's record says that both a child and a sibling
        // follow, so a frame for its children is pushed. B ends that frame, which is popped, and
        // the outer frame, still expecting a node, links C after A. C has no sibling, so the stack
        // empties and reading ends.
        FRAME& top = stack.back();
        if (top.pLast != nullptr) {
            top.pLast->pNext = p;
            p->pPrev = top.pLast;
        } else if (top.pParent != nullptr) {
            top.pParent->pChild = p;
            p->pParent = top.pParent;
        } else {
            pTree->pRoot = p;
        }
        top.pLast = p;
        top.bMore = WdsGetU32(rec + 4) != 0;
        if (WdsGetU32(rec + 8) != 0) {
            // The push can move the frames in memory, so top must not be used after it; the
            // continue sees to that.
            stack.push_back({p, nullptr, true});
            continue;
        }
        // A finished chain may also finish the chains around it, so every frame that expects no
        // more nodes is popped at once.
        while (!stack.empty() && !stack.back().bMore)
            stack.pop_back();
    }
    return {pTree, bIncomplete};
}

void StPutRecord(BYTE* rec, const STYLENODE* p)
{
    // Links are stored as present (1) or absent (0): readers need no more, and addresses of
    // this run have no meaning in a file.
    WdsPutU32(rec + 0, p->pPrev != nullptr ? 1 : 0);
    WdsPutU32(rec + 4, p->pNext != nullptr ? 1 : 0);
    WdsPutU32(rec + 8, p->pChild != nullptr ? 1 : 0);
    WdsPutU32(rec + 12, p->pParent != nullptr ? 1 : 0);
    WdsPutU32(rec + 16, p->dwFlags);
    WdsPutU16(rec + 20, p->wId);
    WdsPutU16(rec + 22, p->wCode);
    WdsPutU16(rec + 24, p->wHash);
}

// Whether wId's name packet holds exactly the name.
bool StNameMatches(PFXAREA* pArea, WORD wId, const WCHAR16* pwzName, size_t cch)
{
    WCHAR16 buf[kStyNameCharsMax + 1] = {};
    (void)pArea;
    const int n = StyReadNamePacket(wId, buf, kStyNameCharsMax);
    if (size_t(n) != cch)
        return false;
    for (size_t i = 0; i < cch; ++i) {
        if (buf[i] != pwzName[i])
            return false;
    }
    return true;
}

// The hash is compared first, so packets are read just for likely matches. Names are cut to
// kStyNameCharsMax as they are when stored, and an empty name matches nothing. pExcept lets a
// rename ignore the node being renamed.
STYLENODE* StFindName(STYLETREE* pTree, const WCHAR16* pwzName, const STYLENODE* pExcept = nullptr)
{
    const size_t cch = StWideLen(pwzName, kStyNameCharsMax);
    if (cch == 0)
        return nullptr;
    const WORD wHash = StyNameHash(pwzName, int(cch));
    PFXAREA* pArea = StTreeArea();
    for (STYLENODE* p = pTree->pRoot; p != nullptr; p = StNextInOrder(p)) {
        if (p == pExcept || (p->dwFlags & kStyNodeNamed) == 0 || p->wHash != wHash)
            continue;
        if (StNameMatches(pArea, p->wId, pwzName, cch))
            return p;
    }
    return nullptr;
}

bool StIsMarkedRegion(const STYLENODE* p)
{
    return p != nullptr && p->wCode == kStyCodeNamedRegion && (p->dwFlags & kStyNodeTabMark) != 0;
}

// Renumbers the nodes from pStart on in document order; with bRemoveMissing, a node whose id
// the table lacks goes (its children taking its place unless it is a container).
void StRenumberFrom(STYLETREE* pTree, STYLENODE* pStart, PFXIDMAP* pMap, bool bRemoveMissing)
{
    PFXAREA* pArea = StTreeArea();
    STYLENODE* p = pStart;
    while (p != nullptr) {
        WORD wTo = 0;
        if (PfxIdMapLookup(pMap, p->wId, &wTo) == 0) {
            if (!bRemoveMissing) {
                p = StNextInOrder(p);
                continue;
            }
            // The successor is chosen before the removal because p is freed by it. A container
            // takes its subtree along, so the walk skips it; the children of another node are
            // lifted into its place, so the walk goes on with the first of them.
            STYLENODE* pNext = StIsContainer(p->wCode) ? StNextInOrder(p, nullptr, false) : (p->pChild != nullptr ? p->pChild : StNextInOrder(p, nullptr, false));
            // StyTreeRemoveNode works on g_eng.pfx.pStyleTree and not on pTree, so the tree being
            // renumbered must be installed there during the call.
            StyTreeRemoveNode(p, 0);
            p = pNext;
            continue;
        }
        p->wId = wTo;
        // The packet under the new id may carry another name, so the hash is read again once the
        // id has changed.
        if ((p->dwFlags & kStyNodeNamed) != 0)
            p->wHash = StReadHash(pArea, wTo);
        p = StNextInOrder(p);
    }
    (void)pTree;
}

}   // namespace

// ---- Names ---------------------------------------------------------------------------------------

WORD StyNameHash(const WCHAR16* pwz, int cch)
{
    // Each step adds both bytes of the character, doubles the sum and adds the old top bit back
    // in, kept to 16 bits. For "AB": (0 + 65) * 2 = 130, then (130 + 66) * 2 = 392. A negative cch
    // reads up to the terminator. Stored packets hold the result, so a change here would stop
    // saved names from being found.
    unsigned h = 0;
    for (int i = 0; (cch < 0 || i < cch) && pwz[i] != 0; ++i) {
        const unsigned lo = pwz[i] & 0xFFu;
        const unsigned hi = pwz[i] >> 8;
        h = (((h + lo + hi) * 2) + (h >> 15)) & 0xFFFFu;
    }
    return WORD(h);
}

// Returns 0 for a null or empty name, without an area, or when the packet cannot be made or
// written. A longer name is cut to kStyNameCharsMax. The flags byte at 0 starts as zero.
DWORD StyCreateNamePacket(const WCHAR16* pwzName)
{
    const size_t cch = pwzName != nullptr ? StWideLen(pwzName, kStyNameCharsMax) : 0;
    PFXAREA* pArea = StTreeArea();
    if (cch == 0 || pArea == nullptr)
        return 0;
    const DWORD dwId = newPrefix(pArea, kStyNamePacketType, 0, 0);
    if (dwId == 0)
        return 0;
    std::vector<BYTE> data(kStyNameOffset + (cch + 1) * 2, 0);
    WdsPutU16(data.data() + 1, StyNameHash(pwzName, int(cch)));
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(data.data() + kStyNameOffset + i * 2, pwzName[i]);
    if (writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) != LONG(data.size())) {
        // A packet without its name would be of no use, so it is removed before the failure is
        // reported.
        deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

WORD StyCreateStylePacket(const WCHAR16* pwzName)
{
    const DWORD dwId = StyCreateNamePacket(pwzName);
    // The codes list 16-bit ids: a packet past them could never be named.
    if (dwId > 0xFFFF) {
        deleteSinglePrefix(StTreeArea(), dwId);
        return 0;
    }
    return WORD(dwId);
}

// Writing starts at byte 1, which leaves the flags byte, with the tab mark in it, as it was. The
// return value is the new hash for the caller to put in the node; 0 normally means failure, but a
// name can also hash to 0.
WORD StyRenameNamePacket(DWORD dwId, const WCHAR16* pwzName)
{
    PFXAREA* pArea = StTreeArea();
    if (pArea == nullptr || getPrefixType(pArea, dwId) != kStyNamePacketType)
        return 0;
    const size_t cch = StWideLen(pwzName, kStyNameCharsMax);
    const WORD wHash = StyNameHash(pwzName, int(cch));
    std::vector<BYTE> data(2 + (cch + 1) * 2, 0);
    WdsPutU16(data.data(), wHash);
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(data.data() + 2 + i * 2, pwzName[i]);
    // The size is set after the write so that a shorter name leaves no old characters behind. A
    // name of 4 characters needs 2 + 10 bytes, plus the flags byte, so 13.
    if (writePrefixData(pArea, dwId, 1, data.data(), LONG(data.size())) != LONG(data.size()))
        return 0;
    (void)setPrefixSize(pArea, dwId, LONG(1 + data.size()));
    return wHash;
}

int StyReadNamePacket(DWORD dwId, WCHAR16* pwzOut, int cchMax)
{
    if (cchMax <= 0)
        return 0;
    // The buffer needs room for cchMax + 1 characters. It is emptied before the packet is looked
    // at, so a failed read leaves an empty string.
    pwzOut[0] = 0;
    PFXAREA* pArea = StTreeArea();
    if (pArea == nullptr || getPrefixType(pArea, dwId) != kStyNamePacketType)
        return 0;
    BYTE ab[kStyNameReadMax] = {};
    const LONG lRead = readPrefixData(pArea, dwId, kStyNameOffset, ab, kStyNameReadMax);
    if (lRead <= 0)
        return 0;
    // A name ends at its terminator, at the end of the packet or after the bytes a reader takes.
    int n = 0;
    // The test on lRead ignores an odd last byte, so half a character is never taken.
    while (n < cchMax && (n + 1) * 2 <= lRead) {
        const WCHAR16 ch = WdsGetU16(ab + n * 2);
        if (ch == 0)
            break;
        pwzOut[n++] = ch;
    }
    pwzOut[n] = 0;
    return n;
}

void StyMakeUniqueName(STYLETREE* pTree, WCHAR16* pwzName, int cchMax)
{
    // cchMax does not include the terminator, so the buffer must hold cchMax + 1 characters. With
    // the counter at 7, "Box{3}" loses its suffix and becomes "Box{7}", and the counter goes to 8.
    size_t cch = StWideLen(pwzName, size_t(cchMax));
    // Only a trailing "{digits}" is a suffix; braces elsewhere belong to the name.
    if (cch >= 3 && pwzName[cch - 1] == u'}') {
        size_t i = cch - 1;
        while (i > 0 && pwzName[i - 1] >= u'0' && pwzName[i - 1] <= u'9')
            --i;
        // At least one digit is required: "Box{}" keeps its braces and becomes "Box{}{7}".
        if (i < cch - 1 && i > 0 && pwzName[i - 1] == u'{')
            cch = i - 1;
    }
    char digits[16] = {};
    const int nDigits = std::snprintf(digits, sizeof digits, "{%u}", unsigned(pTree->dwCounter));
    if (size_t(cchMax) < size_t(nDigits))
        return;
    // A long name gives up characters at its end so that the suffix is whole; the suffix is what
    // makes it differ.
    if (cch + size_t(nDigits) > size_t(cchMax))
        cch = size_t(cchMax) - size_t(nDigits);
    for (int i = 0; i < nDigits; ++i)
        pwzName[cch + size_t(i)] = WCHAR16(digits[i]);
    pwzName[cch + size_t(nDigits)] = 0;
    // The new name is not checked against the tree; its uniqueness rests on the counter moving on
    // with each use. That is why the counter is saved with the tree and raised to an inserted
    // file's value when that is higher.
    ++pTree->dwCounter;
}

// ---- Tracking ------------------------------------------------------------------------------------

BOOL StyTreeInUse()
{
    return (g_styTree.bFlags & kStyTreeTracking) != 0 ? TRUE : FALSE;
}

BYTE StyTreeState()
{
    return g_styTree.bFlags;
}

// 0 lets the tree follow the packet, and the tracking calls treat any other value as a reason to
// do nothing. 2 is for a name packet met while styles are edited or bit 0x01 of bPassFlags is set;
// 1 is for the sub-document kind that is not tracked and for a style edit, whatever the packet.
int StyTreeTrackState(DWORD dwId)
{
    PFXAREA* pArea = StTreeArea();
    const bool bName = pArea != nullptr && getPrefixType(pArea, dwId) == kStyNamePacketType;
    if (bName && ((g_styTree.bStyleEdit & kStStyleEditOn) != 0 || (g_styTree.bPassFlags & 0x01) != 0))
        return 2;
    if (g_eng.doc.wContextKind == kStSubKindStyleless || (g_styTree.bStyleEdit & (kStStyleEditOn | kStStyleEditOpen)) != 0)
        return 1;
    return 0;
}

// ---- The tree object ---------------------------------------------------------------------------

STYLETREE* StyTreeCreate()
{
    auto* p = new (std::nothrow) STYLETREE{};
    if (p == nullptr)
        (void)EngQueueNoticeCode(kStNoticeNoMemory);
    return p;
}

STYLETREE* StyTreeRead(DWORD dwId)
{
    PFXAREA* pArea = StTreeArea();
    if (pArea == nullptr)
        return nullptr;
    const StREADRESULT r = StReadTreePacket(pArea, dwId);
    if (r.pTree == nullptr)
        return nullptr;
    // The old current node belongs to another tree. It is cleared only after a successful read, so
    // a failed one leaves the walk state as it was.
    g_styTree.pCurrent = nullptr;
    StyTreeSetIncomplete(r.bIncomplete ? TRUE : FALSE);
    return r.pTree;
}

int StyTreeWrite(STYLETREE* pTree, PFXAREA* pArea, DWORD dwId)
{
    std::vector<BYTE> data(kStTreeHeaderSize, 0);
    BYTE bFlags = g_styTree.bFlags;
    // Pending nodes have not been reached in the text yet, so the packet is marked for rebuilding.
    // Only the written byte changes; the running flags do not.
    if (pTree->dwPending != 0)
        bFlags |= kStyTreeRebuild;
    data[0] = bFlags;
    WdsPutU32(data.data() + 1, pTree->dwCounter);
    WdsPutU16(data.data() + 5, kStTreeRecordSize);
    // The order, a node, its children, then its next sibling, is what the frames of
    // StReadTreePacket depend on.
    for (STYLENODE* p = pTree->pRoot; p != nullptr; p = StNextInOrder(p)) {
        BYTE rec[kStTreeRecordSize] = {};
        StPutRecord(rec, p);
        data.insert(data.end(), rec, rec + kStTreeRecordSize);
    }
    if (writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) != LONG(data.size()))
        return 1;
    return 0;
}

void StyTreeFree(STYLETREE* pTree)
{
    if (pTree == nullptr)
        return;
    // The current node may belong to a different tree, as when an inserted tree is freed, so it is
    // cleared only if its topmost ancestor lies in this tree's root chain.
    if (g_styTree.pCurrent != nullptr && pTree->pRoot != nullptr) {
        STYLENODE* pTop = g_styTree.pCurrent;
        while (StParentOf(pTop) != nullptr)
            pTop = StParentOf(pTop);
        if (StFirstSibling(pTop) == pTree->pRoot)
            g_styTree.pCurrent = nullptr;
    }
    StFreeChain(nullptr, pTree->pRoot);
    // Clears the pointer to a waiting tree, but not g_eng.pfx.pStyleTree; whoever frees the
    // document's tree resets that one.
    if (g_styTree.pInserted == pTree)
        g_styTree.pInserted = nullptr;
    delete pTree;
}

void StyTreeSetIncomplete(BOOL fIncomplete)
{
    if (fIncomplete)
        g_styTree.bFlags |= kStyTreeRebuild;
    else
        g_styTree.bFlags &= BYTE(~kStyTreeRebuild);
}

// ---- Finding -------------------------------------------------------------------------------------

STYLENODE* StyTreeFindNode(STYLETREE* pTree, WORD wId)
{
    // Id 0 stands for no packet. The current node's next sibling and first child are tried before
    // the full walk, since a forward pass usually wants one of them.
    if (pTree == nullptr || wId == 0)
        return nullptr;
    if (STYLENODE* pCur = g_styTree.pCurrent; pCur != nullptr) {
        if (pCur->pNext != nullptr && pCur->pNext->wId == wId)
            return pCur->pNext;
        if (pCur->pChild != nullptr && pCur->pChild->wId == wId)
            return pCur->pChild;
    }
    return StFindFrom(pTree->pRoot, wId);
}

void StyTreeSync()
{
    STYLETREE* pTree = StTree();
    // With the syncing flag set the call returns at once, so a name lookup made by the formatter
    // sees the tree as far as it has been built.
    if (pTree == nullptr || g_eng.pText == nullptr || (g_styTree.bFlags & kStyTreeSyncing) != 0)
        return;
    if ((g_styTree.bFlags & kStyTreeRebuild) == 0 && pTree->dwPending == 0)
        return;
    // Formatting to the end passes every tracked code after the cursor: pending nodes are
    // reached and an incomplete tree gets what it lacked. The formatter may ask for names on the
    // way; this flag keeps that from starting a second pass.
    g_styTree.bFlags |= kStyTreeSyncing;
    // Noted before the pass, because StyTreeSetCurrent may raise the flag on the way. If the tree
    // began complete, a flag raised during the pass is left standing and the next sync formats
    // again.
    const bool bWasIncomplete = (g_styTree.bFlags & kStyTreeRebuild) != 0;
    // The mark keeps the user's place while the formatter runs to the end of the text.
    const BYTE hMark = EngMarkSave();
    FmtRunToEnd();
    EngMarkReturn(hMark);
    if (bWasIncomplete)
        StyTreeSetIncomplete(FALSE);
    g_styTree.bFlags &= BYTE(~kStyTreeSyncing);
}

void StyTreeRebuild()
{
    // Does nothing once tracking is on, so it starts a tree for a document that has none in use; a
    // tracked tree is mended through StyTreeSync.
    if ((g_styTree.bFlags & (kStyTreeTracking | kStyTreeRebuilding)) != 0 || g_eng.pText == nullptr)
        return;
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = nullptr;
    g_styTree.pCurrent = nullptr;
    g_styTree.bFlags |= kStyTreeRebuilding;
    const BYTE hMark = EngMarkSave();
    // The tree covers the whole document: every open substructure is closed first, innermost
    // out, and the walk gives up on one that will not close.
    const WORD wKind = g_eng.doc.wContextKind;
    for (int i = 0; i < kStMaxSubstructures && g_eng.doc.wContextKind != 0; ++i) {
        const WORD wBefore = g_eng.doc.wContextKind;
        CQMToken exitSub(kCmdSubstructureExit);
        (void)exitSub.Send();
        if (g_eng.doc.wContextKind == wBefore && g_eng.doc.wContextKind != 0)
            break;
    }
    // No tree is installed during this pass, so it adds no nodes. Tracking is switched on at the
    // top of the document, with the tree marked incomplete so that the codes from there on fill
    // it.
    FmtRunToEnd();
    (void)EngGotoTop();
    if (STYLETREE* pTree = StyTreeCreate(); pTree != nullptr) {
        g_eng.pfx.pStyleTree = pTree;
        g_styTree.bFlags |= kStyTreeTracking;
        StyTreeSetIncomplete(TRUE);
        g_fmt.bStyleTrack |= kFmtStyleTracking;
        (void)EngMarkDirtyHere();
    }
    // When the cursor began inside a substructure, the main text is walked with tracking on before
    // the mark leads back into it.
    if (wKind != 0)
        FmtRunToEnd();
    EngMarkReturn(hMark);
    g_styTree.bFlags &= BYTE(~kStyTreeRebuilding);
}

STYLENODE* StyTreeLookupName(const WCHAR16* pwzName, int* pfNotOpen)
{
    // The tree is fetched after the sync, so the search sees what the pass has added. pfNotOpen is
    // written only when the name is found.
    StyTreeSync();
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || pwzName == nullptr)
        return nullptr;
    STYLENODE* p = StFindName(pTree, pwzName);
    if (p != nullptr && pfNotOpen != nullptr)
        *pfNotOpen = (p->dwFlags & kStyNodeOpen) == 0 ? 1 : 0;
    return p;
}

// Returns 1 when the name can be used: it was free, there is no tree to clash with, or fMakeUnique
// allowed it to be changed in place. The buffer must therefore be writable and hold cchMax + 1
// characters.
int StyTreeIsNameFree(WCHAR16* pwzName, int cchMax, BOOL fMakeUnique)
{
    StyTreeSync();
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || StFindName(pTree, pwzName) == nullptr)
        return 1;
    if (!fMakeUnique)
        return 0;
    StyMakeUniqueName(pTree, pwzName, cchMax);
    return 1;
}

int StyTreeRenameObject(const WCHAR16* pwzOld, const WCHAR16* pwzNew)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr)
        return 0;
    STYLENODE* p = StFindName(pTree, pwzOld);
    // Refuses an unknown old name, an empty new one and one that another node holds. Leaving out p
    // itself allows a rename to the same name.
    if (p == nullptr || StWideLen(pwzNew, kStyNameCharsMax) == 0 || StFindName(pTree, pwzNew, p) != nullptr)
        return 0;
    const WORD wHash = StyRenameNamePacket(p->wId, pwzNew);
    // A zero hash means the packet was not rewritten, unless the new name really hashes to zero.
    if (wHash == 0 && StyNameHash(pwzNew) != 0)
        return 0;
    // Without this StFindName would go on filtering by the old hash and miss the node.
    p->wHash = wHash;
    return 1;
}

int StyTreeReadNodeName(const STYLENODE* pNode, WCHAR16* pwzOut, int cchMax)
{
    if (pNode == nullptr || (pNode->dwFlags & kStyNodeNamed) == 0)
        return 0;
    return StyReadNamePacket(pNode->wId, pwzOut, cchMax) > 0 ? 1 : 0;
}

// ---- Following the text ----------------------------------------------------------------------------

void StyTreeSetCurrent(WORD wId, WORD wCode, DWORD dwNamed, BOOL fEntering)
{
    // Makes wId's node the current one, in one of four ways: it is the expected next node, it
    // already holds the current one, it is found elsewhere and moved here, or it is new and
    // inserted here.
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || wId == 0 || StyTreeTrackState(wId) != 0)
        return;
    STYLENODE* pExpected = StExpectedNext(pTree);
    STYLENODE* pNode = nullptr;
    if (pExpected != nullptr && pExpected->wId == wId) {
        pNode = pExpected;   // the common case: the walk meets the nodes in order
    } else {
        pNode = StyTreeFindNode(pTree, wId);
        // A node met again that holds the current one stays where it is.
        if (pNode != nullptr && g_styTree.pCurrent != nullptr && StIsInside(g_styTree.pCurrent, pNode)) {
            // Moving such a node would insert it after something inside itself and cut it off from
            // the tree, so the walk simply steps out to it.
            g_styTree.pCurrent = pNode;
            pNode->dwFlags |= kStyNodeOpen;
            return;
        }
        if (pNode != nullptr) {
            // The node is taken from its old place with its children and put in at the current
            // one. With A, B, C and A current, meeting C gives A, C, B.
            StUnlink(pTree, pNode);
        } else {
            // While nodes are pending the following ones are kept, since they may stand for codes
            // the cursor has not reached yet.
            if (pExpected != nullptr && pTree->dwPending == 0) {
                // What follows no longer matches the text: it is built again by the next pass.
                StTruncateAfterCurrent(pTree);
                StyTreeSetIncomplete(TRUE);
            }
            // Done before the node exists, so that the hash read below is that of the name the
            // packet finally has.
            if ((dwNamed & kStyNodeNamed) != 0)
                StyTreeResolveNameConflict(wId);
            pNode = StNewNode(wId, wCode, dwNamed);
            if (pNode == nullptr)
                return;
            if ((dwNamed & kStyNodeNamed) != 0) {
                pNode->wHash = StReadHash(StTreeArea(), wId);
                BYTE b = 0;
                // Byte 0 of the packet uses the node's flag bits, so a tab mark stored by
                // StyTreeSetTabMark comes back when the node is made anew.
                if (readPrefixData(StTreeArea(), wId, 0, &b, 1) == 1)
                    pNode->dwFlags |= b;
            }
        }
        StInsertAtCurrent(pTree, pNode, pNode);
    }
    g_styTree.pCurrent = pNode;
    pNode->dwFlags |= kStyNodeOpen;
    // A node reached is no longer ahead of the cursor.
    StClearPending(pTree, pNode);
    // A container passed as a whole has everything inside it behind the cursor, so its nodes count
    // as open too; when the cursor is just entering, they are still ahead.
    if (StIsContainer(pNode->wCode) && !fEntering)
        StSetOpenBelow(pNode, true);
}

void StyTreeSetCurrent(WORD wId, WORD wCode)
{
    PFXAREA* pArea = StTreeArea();
    const bool bNamed = pArea != nullptr && getPrefixType(pArea, wId) == kStyNamePacketType;
    StyTreeSetCurrent(wId, wCode, bNamed ? kStyNodeNamed : 0, FALSE);
}

WORD StyTreeStepBack(WORD wId)
{
    StyTreeEndCurrent(wId);
    // Gives the id of the node that is current after the step, or 0 at the start of the tree.
    return g_styTree.pCurrent != nullptr ? g_styTree.pCurrent->wId : WORD(0);
}

int StyTreeQueryPacket(WORD wId)
{
    return StyTreeTrackState(wId);
}

void StyTreeEndCurrent(WORD wId)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || StyTreeTrackState(wId) != 0)
        return;
    // The current node is tried first, since the code being left is usually the one last entered.
    STYLENODE* p = g_styTree.pCurrent;
    if (p == nullptr || p->wId != wId)
        p = StyTreeFindNode(pTree, wId);
    if (p == nullptr)
        return;
    p->dwFlags &= ~kStyNodeOpen;
    if (StIsContainer(p->wCode))
        StSetOpenBelow(p, false);
    // The node before p becomes current. For a first child that is its parent, and for the first
    // node of the tree it is none, which StInsertAtCurrent takes as the start.
    g_styTree.pCurrent = p->pPrev != nullptr ? p->pPrev : p->pParent;
}

void StyTreeBackTo(WORD wId)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || wId == 0 || StyTreeTrackState(wId) != 0)
        return;
    STYLENODE* p = g_styTree.pCurrent;
    // Steps through earlier siblings and ancestors, but not into the children of those siblings,
    // which is why a full search follows. If the id is unknown the current node stays put.
    while (p != nullptr && p->wId != wId)
        p = p->pPrev != nullptr ? p->pPrev : p->pParent;
    if (p == nullptr)
        p = StFindFrom(pTree->pRoot, wId);
    if (p == nullptr)
        return;
    g_styTree.pCurrent = p;
    StClearPending(pTree, p);
}

void StyTreeEnterLastChild(WORD wId)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr)
        return;
    STYLENODE* p = StyTreeFindNode(pTree, wId);
    if (p == nullptr)
        return;
    // A node without children becomes current itself.
    g_styTree.pCurrent = p->pChild != nullptr ? StLastSibling(p->pChild) : p;
}

// The current node does not move, so two calls in a row leave the second node ahead of the first.
// Flags common to new nodes come from g_styTree.dwNewNodeFlags.
void StyTreeAddNode(WORD wId, WORD wCode, DWORD dwNamed)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || wId == 0 || StyTreeTrackState(wId) != 0)
        return;
    if (wCode == kStyCodeHeaderText && (dwNamed & kStyNodeNamed) != 0)
        StyTreeResolveNameConflict(wId);
    STYLENODE* p = StNewNode(wId, wCode, g_styTree.dwNewNodeFlags | dwNamed);
    if (p == nullptr)
        return;
    if ((dwNamed & kStyNodeNamed) != 0)
        p->wHash = StReadHash(StTreeArea(), wId);
    StInsertAtCurrent(pTree, p, p);
    if ((p->dwFlags & kStyNodePending) != 0)
        ++pTree->dwPending;
}

// Adds the node at the end of the top-level chain, whatever the current node, and marks it as not
// yet reached. StyTreeSetCurrent later moves it to its real place when the text gets there.
void StyTreeAppendPending(WORD wId, WORD wCode, DWORD dwNamed)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || wId == 0 || StyTreeTrackState(wId) != 0)
        return;
    STYLENODE* p = StNewNode(wId, wCode, kStyNodePending | dwNamed);
    if (p == nullptr)
        return;
    if ((dwNamed & kStyNodeNamed) != 0)
        p->wHash = StReadHash(StTreeArea(), wId);
    if (pTree->pRoot == nullptr) {
        pTree->pRoot = p;
    } else {
        STYLENODE* pLast = StLastSibling(pTree->pRoot);
        pLast->pNext = p;
        p->pPrev = pLast;
    }
    ++pTree->dwPending;
}

void StyTreeRemoveNode(STYLENODE* pNode, WORD wCode)
{
    STYLETREE* pTree = g_eng.pfx.pStyleTree;
    // The open substructure's node is the point where new nodes go in, so it cannot be removed
    // while open.
    if (pTree == nullptr || pNode == nullptr || StIsOpenSubstructure(pNode))
        return;
    // Taken now, together with the neighbours, because the node and its links are gone by the time
    // the new current node is chosen.
    const bool bWasCurrent = g_styTree.pCurrent == pNode;
    STYLENODE* pPrev = pNode->pPrev;
    STYLENODE* pParent = StParentOf(pNode);
    STYLENODE* pLastLifted = nullptr;
    if (StIsContainer(pNode->wCode) || pNode->pChild == nullptr) {
        // A container takes what lies inside it with it.
        if (g_styTree.pCurrent != nullptr && StIsInside(g_styTree.pCurrent, pNode))
            g_styTree.pCurrent = pPrev != nullptr ? pPrev : pParent;
        StUnlink(pTree, pNode);
        StFreeSubtree(pTree, pNode);
    } else {
        // The children take the node's place in its chain.
        STYLENODE* pFirst = pNode->pChild;
        pLastLifted = StLastSibling(pFirst);
        // Detaching the children first means StFreeSubtree deletes this one node and not the ones
        // being lifted.
        pNode->pChild = nullptr;
        pFirst->pParent = nullptr;
        pFirst->pPrev = pPrev;
        pLastLifted->pNext = pNode->pNext;
        if (pNode->pNext != nullptr)
            pNode->pNext->pPrev = pLastLifted;
        if (pPrev != nullptr) {
            pPrev->pNext = pFirst;
        } else if (pNode->pParent != nullptr) {
            pNode->pParent->pChild = pFirst;
            pFirst->pParent = pNode->pParent;
        } else if (pTree->pRoot == pNode) {
            pTree->pRoot = pFirst;
        }
        pNode->pPrev = pNode->pNext = pNode->pParent = nullptr;
        if (g_styTree.pCurrent == pNode)
            g_styTree.pCurrent = nullptr;
        StFreeSubtree(pTree, pNode);
    }
    if (!bWasCurrent)
        return;
    // With X, N and Y in a chain, N current and holding c1 and c2, the chain becomes X, c1, c2, Y.
    // Code 0 or one of the three listed makes X current, so the lifted nodes lie ahead; any other
    // code makes c2 current, so they count as passed.
    const bool bStepBack = pLastLifted == nullptr || wCode == kStyCodeIndexName || wCode == kStyCodeNamedItem ||
                           wCode == kStyCodeNamedRegion || wCode == 0;
    g_styTree.pCurrent = bStepBack ? (pPrev != nullptr ? pPrev : pParent) : pLastLifted;
}

void StyTreeTruncate()
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr)
        return;
    StTruncateAfterCurrent(pTree);
    // Counted afresh from the nodes that are left, and the incomplete flag then makes the next
    // name lookup format the text and add the dropped ones.
    pTree->dwPending = StCountPending(pTree);
    StyTreeSetIncomplete(TRUE);
}

void StyTreeReset()
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr)
        return;
    // The tree is accepted as complete here. Only if nodes are still pending is everything after
    // the current node dropped as well.
    StyTreeSetIncomplete(FALSE);
    if (pTree->dwPending == 0)
        return;
    StTruncateAfterCurrent(pTree);
    pTree->dwPending = 0;
}

void StyTreeResolveNameConflict(WORD wId)
{
    STYLETREE* pTree = StTree();
    PFXAREA* pArea = StTreeArea();
    if (pTree == nullptr || pArea == nullptr || getPrefixType(pArea, wId) != kStyNamePacketType)
        return;
    WCHAR16 name[kStyNameCharsMax + 1] = {};
    if (StyReadNamePacket(wId, name, kStyNameCharsMax) == 0)
        return;
    STYLENODE* pOther = StFindName(pTree, name);
    // The other holder of the name keeps it and the packet wId is renamed. Nothing happens when
    // the first match in document order is wId's own node.
    if (pOther == nullptr || pOther->wId == wId)
        return;
    StyMakeUniqueName(pTree, name, kStyNameCharsMax);
    (void)StyRenameNamePacket(wId, name);
    // The node may not be in the tree yet, as when StyTreeSetCurrent calls before making it; if it
    // is, its hash must follow the new name.
    if (STYLENODE* pSelf = StFindFrom(pTree->pRoot, wId); pSelf != nullptr)
        pSelf->wHash = StyNameHash(name);
}

// ---- Named regions ---------------------------------------------------------------------------------

int StyTreeSetTabMark(const WCHAR16* pwzName, BOOL fOn)
{
    // The mark is set both on the node and in byte 0 of its name packet, so it survives the node
    // being dropped and built again. Returns 0 when the name is unknown or belongs to something
    // other than a named region.
    STYLENODE* p = StyTreeLookupName(pwzName, nullptr);
    if (p == nullptr || p->wCode != kStyCodeNamedRegion)
        return 0;
    if (fOn)
        p->dwFlags |= kStyNodeTabMark;
    else
        p->dwFlags &= ~kStyNodeTabMark;
    if (PFXAREA* pArea = StTreeArea(); pArea != nullptr) {
        BYTE b = 0;
        if (readPrefixData(pArea, p->wId, 0, &b, 1) == 1) {
            b = fOn ? BYTE(b | kStyNodeTabMark) : BYTE(b & ~kStyNodeTabMark);
            (void)writePrefixData(pArea, p->wId, 0, &b, 1);
        }
    }
    return 1;
}

WORD StyTreeNextTabRegion(int* pnDirection)
{
    // Looks only along the current region's own chain, first after it and then from the start.
    // With R1, R2, R3 all marked and R3 current, the answer is R1 with direction 2, meaning
    // backwards; from R1 it is R2 with direction 1. A lone marked region finds itself with
    // direction 2.
    STYLENODE* pCur = g_styTree.pCurrent;
    if (StTree() == nullptr || !StIsMarkedRegion(pCur))
        return 0;
    for (STYLENODE* p = pCur->pNext; p != nullptr; p = p->pNext) {
        if (StIsMarkedRegion(p)) {
            *pnDirection = 1;
            return p->wId;
        }
    }
    for (STYLENODE* p = StFirstSibling(pCur); p != nullptr; p = p->pNext) {
        if (StIsMarkedRegion(p)) {
            *pnDirection = 2;
            return p->wId;
        }
    }
    return 0;
}

WORD StyTreePrevTabRegion(int* pnDirection)
{
    // The mirror of StyTreeNextTabRegion: earlier siblings give direction 2, and wrapping round to
    // a later one gives 1. On a return of 0 the direction is not written.
    STYLENODE* pCur = g_styTree.pCurrent;
    if (StTree() == nullptr || !StIsMarkedRegion(pCur))
        return 0;
    for (STYLENODE* p = pCur->pPrev; p != nullptr; p = p->pPrev) {
        if (StIsMarkedRegion(p)) {
            *pnDirection = 2;
            return p->wId;
        }
    }
    for (STYLENODE* p = StLastSibling(pCur); p != nullptr; p = p->pPrev) {
        // Reaching the current region itself means it is the only marked one; its start lies
        // behind the cursor or at it, hence 2.
        if (StIsMarkedRegion(p)) {
            *pnDirection = p == pCur ? 2 : 1;
            return p->wId;
        }
    }
    return 0;
}

// ---- Inserted files and copied packets -------------------------------------------------------

void StyTreeLoadInserted(DWORD dwId)
{
    STYLETREE* pTree = StTree();
    PFXAREA* pArea = StTreeArea();
    if (pTree == nullptr || pArea == nullptr)
        return;
    const StREADRESULT r = StReadTreePacket(pArea, dwId);
    if (r.pTree == nullptr)
        return;
    // Taking the higher counter keeps suffixes made from now on clear of those the inserted file
    // has already used.
    if (r.pTree->dwCounter > pTree->dwCounter)
        pTree->dwCounter = r.pTree->dwCounter;
    // A partial tree is not merged. The document's own tree is cut after the current node and
    // marked incomplete, so formatting the inserted text supplies the nodes.
    if (r.bIncomplete) {
        StyTreeFree(r.pTree);
        StyTreeTruncate();
        return;
    }
    StyTreeFree(g_styTree.pInserted);
    g_styTree.pInserted = r.pTree;
}

void StyTreeMergeInserted()
{
    STYLETREE* pTree = StTree();
    STYLETREE* pIns = g_styTree.pInserted;
    if (pTree == nullptr || pIns == nullptr)
        return;
    if (pIns->pRoot != nullptr) {
        // The whole top-level chain goes in at the current node, which does not move, and its
        // pending count moves with it.
        StInsertAtCurrent(pTree, pIns->pRoot, StLastSibling(pIns->pRoot));
        pTree->dwPending += pIns->dwPending;
        // The nodes now belong to the document's tree; without this StyTreeFree would delete them
        // along with the empty tree.
        pIns->pRoot = nullptr;
    }
    StyTreeFree(pIns);
}

void StyTreeRenumber(PFXIDMAP* pMap)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || pMap == nullptr)
        return;
    // With freshly copied nodes, renumbering starts at the first of them and leaves ids that the
    // map lacks. Without any, the whole tree is renumbered and nodes that the map lacks go.
    if (g_styTree.pFirstCopied != nullptr)
        StRenumberFrom(pTree, g_styTree.pFirstCopied, pMap, false);
    else
        StRenumberFrom(pTree, pTree->pRoot, pMap, true);
    // Valid for one renumbering only; left set, it would limit the next one to part of the tree.
    g_styTree.pFirstCopied = nullptr;
}

void StyTreeNoteNode(STYLETREE* pTree, DWORD dwId)
{
    // An imported name must not clash with a name the document has.
    if (pTree != StTree())
        return;
    StyTreeResolveNameConflict(WORD(dwId));
}

void StyMergeStyleTree(DWORD dwId)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr || !StyTreeInUse())
        return;
    StyTreeLoadInserted(dwId);
    STYLETREE* pIns = g_styTree.pInserted;
    if (pIns == nullptr)
        return;
    // The retrieved records hold the file's ids: they take the document's through the import's
    // table, and nodes of packets that were not copied go.
    if (g_eng.pImportMap != nullptr) {
        STYLETREE* pSaved = g_eng.pfx.pStyleTree;
        // StyTreeRemoveNode works on the installed tree and moves the current node, so the
        // inserted tree takes the document's place during the renumbering. Both pointers must be
        // back before the merge, which inserts at the document's current node.
        g_eng.pfx.pStyleTree = pIns;
        STYLENODE* pSavedCur = g_styTree.pCurrent;
        g_styTree.pCurrent = nullptr;
        StRenumberFrom(pIns, pIns->pRoot, g_eng.pImportMap, true);
        g_eng.pfx.pStyleTree = pSaved;
        g_styTree.pCurrent = pSavedCur;
    }
    StyTreeMergeInserted();
}

void StyTreePacketCountChanged(DWORD dwId, BOOL fRemove)
{
    STYLETREE* pTree = StTree();
    if (pTree == nullptr)
        return;
    STYLENODE* p = StFindFrom(pTree->pRoot, WORD(dwId));
    if (p == nullptr)
        return;
    if (fRemove) {
        // Code 0 makes the current node, if it is the one removed, step back to what came before
        // it.
        StyTreeRemoveNode(p, 0);
        return;
    }
    if ((p->dwFlags & kStyNodeNamed) != 0)
        p->wHash = StReadHash(StTreeArea(), WORD(dwId));
}

void StyWriteStylePackets(PFXAREA* pArea)
{
    if (pArea == nullptr)
        return;
    // The tree code looks packets up in the bound area first, so pArea is bound while the tree is
    // saved and the caller's binding is put back afterwards.
    PFXAREA* pBound = PfxBoundArea();
    if (pBound != pArea)
        PfxBindCacheReaders(pArea);
    (void)EngSaveStyleTree();
    if (pBound != pArea)
        PfxBindCacheReaders(pBound);
}
