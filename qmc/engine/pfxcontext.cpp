// pfxcontext.cpp: binding the packet-cache readers to an area through the current prefix
// context.
#include "engine/pfxcontext.h"

#include "core/charmap.h"
#include "core/token.h"
#include "engine/docslots.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/posnotifyseams.h"
#include "engine/fmtstaterec.h"
#include "engine/notices.h"

#include <algorithm>
#include <iterator>

// Keeps a stack of prefix contexts so that packet reads can be turned to another document's area
// and back again. A key names the area, directly for the own document or through the document slot
// table for templates. A push writes two entries, the state in force before it and the state it
// installs, so even indexes hold saved states and odd ones installed states. The pop drops the
// pair and restores from its saved half. The readers follow the area in the current context, which
// push, pop and switch all replace.
void PfxBindCacheReaders(PFXAREA* pArea)
{
    g_eng.pfx.context.pArea = pArea;
}

PFXAREA* PfxBoundArea()
{
    return g_eng.pfx.context.pArea;
}

namespace {

// The area a key names, with the record its opener gives (none for the slots' areas, which
// the slot table keeps open).
PFXAREA* AreaOfKey(BYTE bKey, void** ppRecord)
{
    *ppRecord = nullptr;
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    // The bottom entry was saved by the first push, so its area is the one bound before any
    // context was pushed.
    if (bKey == kPfxKeyOwn)
        return st.cEntries == 0 ? PfxBoundArea() : st.aEntries[0].pArea;
    const int iSlot = EngSlotOfKey(bKey);
    if (iSlot < 0)
        return nullptr;
    const DOCSLOT& slot = EngDocSlotTable()[iSlot];
    // A slot without a data store gives null, which makes the push fail with a notice.
    return slot.wDataStore != 0 ? slot.pArea : nullptr;
}

// This copies as many words as awFontState has while the restore copies nine, so the two sizes
// must stay equal.
void SaveFontState(WORD awFont[9])
{
    std::copy(std::begin(g_fmt.awFontState), std::end(g_fmt.awFontState), awFont);
}

void RestoreFontState(const WORD awFont[9])
{
    std::copy(awFont, awFont + 9, std::begin(g_fmt.awFontState));
}

}   // namespace

int EngSlotOfKey(BYTE bKey)
{
    BOOL fTemplateDoc = FALSE;
    WORD wTemplateStore = 0;
    const bool bWindow = EngCallHook(g_engHooks.pfnWindowTemplate, FALSE, &fTemplateDoc, &wTemplateStore) != FALSE;
    if (bKey == kPfxKeyDefaultTemplate)
        return bWindow && fTemplateDoc ? kEngSlotXmlTemplate : kEngSlotDefault;
    if (bKey != kPfxKeyDocTemplate)
        return -1;
    // Store number 0 or one past the slot table falls through to the additional slot.
    if (bWindow && wTemplateStore != 0 && wTemplateStore < kEngDocSlots)
        return wTemplateStore;
    return kEngSlotAdditional;
}

int EngPushDocumentContext(BYTE bKey)
{
    PFXCONTEXTSTACK& st = g_eng.pfxStack;
    void* pRecord = nullptr;
    // Both entries must fit before the key is looked up; a failed push leaves the stack and the
    // current context untouched.
    PFXAREA* pNew = st.cEntries + 2 <= kPfxStackEntries ? AreaOfKey(bKey, &pRecord) : nullptr;
    if (pNew == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoContext);
        return 1;
    }
    PFXCONTEXT& saved = st.aEntries[st.cEntries];
    saved = PFXCONTEXT{};
    saved.bKey = bKey;
    saved.bEditFlags = g_eng.pfx.bEditContext;
    saved.pOpenerRecord = pRecord;
    saved.pArea = PfxBoundArea();
    saved.bSelFlags = g_eng.doc.bSelMode;
    saved.hDoc = g_eng.hDocCurrent;
    saved.context = g_eng.pfx.context;
    SaveFontState(saved.awFontState);
    saved.fonts = g_eng.pfx.fonts;

    int iEarlier = 0;
    if (bKey != kPfxKeyOwn) {
        // The count has not grown yet, so the search sees just the earlier pushes. A hit reuses
        // that push's context and font lists instead of making new ones.
        iEarlier = EngFindContext(bKey);
        if (iEarlier != 0) {
            g_eng.pfx.context = st.aEntries[iEarlier].context;
            g_eng.pfx.fonts = st.aEntries[iEarlier].fonts;
        }
        g_eng.pfx.bEditContext = 0;
    }
    // The readers follow the new area; a context taken back from an earlier push names it too.
    if (pNew != saved.pArea || g_eng.pfx.context.pArea != pNew)
        PfxBindCacheReaders(pNew);
    // A new area gets font lists of its own with its initial font; the saved entry keeps the
    // lists in force until the pop gives them back.
    if (pNew != saved.pArea && iEarlier == 0)
        (void)EngFontListsReset(&saved.fonts);
    PFXCONTEXT& installed = st.aEntries[st.cEntries + 1];
    installed = PFXCONTEXT{};
    installed.bKey = bKey;
    installed.bEditFlags = g_eng.pfx.bEditContext;
    installed.pOpenerRecord = pRecord;
    installed.bSelFlags = g_eng.doc.bSelMode;
    installed.context = g_eng.pfx.context;
    installed.pArea = pNew;
    installed.fonts = g_eng.pfx.fonts;
    SaveFontState(installed.awFontState);
    // The count moves last: with 2 entries in use, the saved state goes to index 2, the installed
    // one to 3, and the count becomes 4.
    st.cEntries = BYTE(st.cEntries + 2);
    return 0;
}

void EngPopDocumentContext()
{
    PFXCONTEXTSTACK& st = g_eng.pfxStack;
    if (st.cEntries < 2)
        return;
    st.cEntries = BYTE(st.cEntries - 2);
    PFXCONTEXT& saved = st.aEntries[st.cEntries];
    if (saved.bKey == kPfxKeyOwn)
        return;
    // Lists the push made for a new area go (unless an entry below took them over from an
    // earlier push of the key); the ones in force before come back.
    const PFXCONTEXT& installed = st.aEntries[st.cEntries + 1];
    // The first list pointer identifies a set of font lists. If key A is pushed, then B, then A
    // again, the third push reuses the lists in entry 1, so popping it must not release them.
    bool fHeldBelow = false;
    for (int i = 0; i < st.cEntries; ++i)
        fHeldBelow = fHeldBelow || st.aEntries[i].fonts.apLists[0] == installed.fonts.apLists[0];
    const bool fRelease = installed.fonts.apLists[0] != saved.fonts.apLists[0] && !fHeldBelow;
    // The lists to be released must be the current ones when the restore below runs.
    if (fRelease)
        g_eng.pfx.fonts = installed.fonts;
    (void)EngRestoreTextStore(st.cEntries, fRelease ? 1 : 0);
    SysCharMapFree(static_cast<CHARMAP*>(saved.pOpenerRecord));
    g_eng.pfx.bEditContext = saved.bEditFlags;
    g_eng.doc.bSelMode = saved.bSelFlags;
    RestoreFontState(saved.awFontState);
}

int EngRestoreTextStore(WORD iEntry, BYTE fReleaseFonts)
{
    // The bound is the array's size, not the count, because the pop passes the index just above
    // the entries still in use.
    if (iEntry >= kPfxStackEntries)
        return 0;
    PFXCONTEXT& e = g_eng.pfxStack.aEntries[iEntry];
    const PFXCTXFIELDS copy = e.context;
    // The areas are compared before the context is overwritten; afterwards they would be equal.
    if (fReleaseFonts != 0 && copy.pArea != g_eng.pfx.context.pArea)
        EngFontListsRestore(&e.fonts);
    const BYTE bFlags = g_eng.pfx.bEditContext;
    // The restoring flag is in force just for the position notice, then the caller's edit flags
    // return.
    g_eng.pfx.bEditContext = kPfxEditRestoring;
    g_eng.pfx.context = copy;
    EngPositionNotify();
    g_eng.pfx.bEditContext = bFlags;
    return 0;
}

BYTE EngCurrentContextKind()
{
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    return st.cEntries == 0 ? BYTE(kPfxKeyOwn) : st.aEntries[st.cEntries - 1].bKey;
}

int EngFindContext(BYTE bKey)
{
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    // Installed entries sit at odd indexes, so 0 can mean not found. The oldest push of the key
    // wins.
    for (int i = 1; i < st.cEntries; i += 2) {
        if (st.aEntries[i].bKey == bKey)
            return i;
    }
    return 0;
}

void EngSwitchDocSlot(int i)
{
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    if (i < 0 || i >= st.cEntries)
        return;
    const PFXCONTEXT& e = st.aEntries[i];
    // These flags survive the restore below, which puts back the edit flags it finds.
    g_eng.pfx.bEditContext = e.bEditFlags;
    g_eng.doc.bSelMode = e.bSelFlags;
    RestoreFontState(e.awFontState);
    (void)EngRestoreTextStore(WORD(i), 0);
    if (e.fonts.apLists[0] != nullptr)
        g_eng.pfx.fonts = e.fonts;
    // The saved context may name another area than the entry's; the entry's area is in force.
    PfxBindCacheReaders(e.pArea);
}

void EngSaveContextState()
{
    PFXCONTEXTSTACK& st = g_eng.pfxStack;
    if (st.cEntries == 0)
        return;
    // Only the area, flags and font state are refreshed; the entry's context and font lists stay
    // as the push stored them.
    PFXCONTEXT& top = st.aEntries[st.cEntries - 1];
    top.pArea = PfxBoundArea();
    top.bEditFlags = g_eng.pfx.bEditContext;
    top.bSelFlags = g_eng.doc.bSelMode;
    SaveFontState(top.awFontState);
}

int EngPushContextFromParam(UINT i, const CQMToken* pToken, UINT cParams)
{
    const BYTE bTop = EngCurrentContextKind();
    BYTE bKey = bTop;
    bool bFromParam = false;
    if (i < cParams && pToken != nullptr && pToken->HasParam(i)) {
        const DWORD dwValue = DWORD(pToken->ParamValue(i));
        // The own key is accepted only above an existing push; a rejected value leaves the top's
        // key to be pushed again.
        if (dwValue <= kPfxKeyDocTemplate && (dwValue != kPfxKeyOwn || g_eng.pfxStack.cEntries != 0)) {
            bKey = BYTE(dwValue);
            bFromParam = true;
        }
    }
    const int nPushed = EngPushDocumentContext(bKey);
    // Masking turns a failure's 1 into 0, so a failed push is reported only when the parameter
    // chose a key other than the top's.
    return bKey == bTop || !bFromParam ? (nPushed & ~0xFFFF) : nPushed;
}
