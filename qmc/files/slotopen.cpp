// slotopen.cpp: the open of a document slot: a template file opened (or a missing fixed one made
// from a new document) and held as a prefix data store in the engine's slot table.
#include "files/slotopen.h"

#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/fontstamp.h"
#include "engine/stylepackets.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/loadcmds.h"
#include "files/localecodes.h"
#include "files/templatestores.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wiodoc.h"

#include <cstring>
#include <memory>

namespace {

// The slot's file opened by the name as given, through the application's namespace open; null
// while that slot is empty.
WFILE* OpenSlotFile(const char* pszName, DWORD dwMode, WORD* pwKind)
{
    if (g_filAppHooks.pfnOpenNamespacePath == nullptr)
        return nullptr;
    return g_filAppHooks.pfnOpenNamespacePath(pszName, dwMode, pwKind);
}

// The file layer's current file is put aside for the time of a slot open and comes back on
// every exit, so that nothing the open calls takes the slot's file for the one being worked on.
class CurrentFileAside {
public:
    CurrentFileAside() : m_pSaved(FilCurrentFile()) { FilSetCurrentFile(nullptr); }
    ~CurrentFileAside() { FilSetCurrentFile(m_pSaved); }
    CurrentFileAside(const CurrentFileAside&) = delete;
    CurrentFileAside& operator=(const CurrentFileAside&) = delete;

private:
    WFILE* m_pSaved;
};

// Takes the slot back to free: its file, store, area and name go; the use count, the open mode
// and the flags are the file layer's bookkeeping across opens and stay.
void SlotClear(DOCSLOT& s)
{
    s.pFile = nullptr;
    s.wDataStore = 0;
    s.pArea = nullptr;
    std::memset(s.szName, 0, sizeof s.szName);
}

// Every failure after the file is open ends here: a file or area left behind would hold the
// template locked, or a later flush would write a half-built prefix back into it. A template
// this open made is removed as well (bMade): left half written it would open next time as a
// valid empty one, and even whole it would never get its first-use set-up.
int SlotFail(DOCSLOT& s, int nResult, bool bMade = false)
{
    QMFNAME* pName = bMade && s.pFile != nullptr ? wdupQMFNAME(wfilename(s.pFile)) : nullptr;
    if (s.pFile != nullptr)
        wclose(s.pFile);
    freePrefixArea(s.pArea);
    SlotClear(s);
    if (pName != nullptr)
        wdelete(pName);
    wfreeQMFNAME(pName);
    return nResult;
}

// Whether a failed open means the file is not there, so that a fixed template may be made in
// its place. Any other failure (memory, access, too many files) leaves an existing file alone:
// creating would empty it.
bool SlotFileMissing(int nError)
{
    return nError == kWioErrNotFound || nError == kWioErrNoPath;
}

// Makes the missing fixed template pszName from a new empty document and leaves it open in
// the slot, positioned after what the save wrote. 0, or the result that ends the open; the
// document is released and the one current before is current again either way.
int SlotCreateTemplate(DOCSLOT& s, int nSlot, const char* pszName)
{
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    // The new document is made, saved and released out of sight: whatever redraw its creation and
    // its save ask for (the writer clears its undo steps with a whole redraw) dies with it, and
    // the screen's request stays as it was.
    const DSPREDRAWFLAGS redrawBefore = g_eng.redraw.flags;
    DOCSTATE* hDoc = EngCreateDocument(0);
    if (hDoc == nullptr)
        return SlotFail(s, kEngSlotNotSaved);   // its notice is queued; no file was made
    if (nSlot == kEngSlotXmlTemplate) {
        g_eng.pfx.bEditContext |= kEngSlotEditFirst;
        g_eng.doc.pScreenView->wKind = kVwKindPlain;
        (void)EngStampDefaultFontPacket(hDoc);   // a template without it still opens
    }
    if (nSlot == kEngSlotSecondEditTemplate)
        g_eng.pfx.bEditContext |= kEngSlotEditSecond;
    // A new default template takes its initial codes from the regional settings: they are the
    // codes of its initial-codes style, which every document made from it starts its text with,
    // never codes of its text (which a new document would show ahead of what the user types).
    if (nSlot == kEngSlotDefault) {
        DWORD cbCodes = 0;
        const std::unique_ptr<BYTE, void (*)(void*)> codes(FilInitialCodesFromLocale(&cbCodes), wfree);
        if (codes != nullptr && cbCodes != 0)
            (void)PfxWriteInitialCodes(codes.get(), cbCodes);   // a template without them still opens
    }
    const BYTE bMinor = FilGetSaveFormatSetting() == kEngSlotOldMinorLanguage ? 1 : 2;
    s.pFile = WioDocCreate(pszName, kEngSlotNewProduct, kEngSlotNewKind, kEngSlotNewMajor, bMinor);
    bool bSaved = false;
    if (s.pFile != nullptr) {
        bSaved = FilSaveToOpenFile(hDoc, s.pFile) == 0;
        bSaved = bSaved && updateFileHeader(s.pFile, wfsize(s.pFile)) == 0;
    }
    EngReleaseDocument(hDoc);
    EngSelectDocument(hPrevious);
    g_eng.redraw.flags = redrawBefore;
    if (s.pFile == nullptr)
        return SlotFail(s, kEngSlotFailed);
    if (!bSaved)
        return SlotFail(s, kEngSlotNotSaved, /*bMade=*/true);
    return 0;
}

}  // namespace

int EngOpenDocumentSlot(const char* pszName, int nSlot)
{
    DOCSLOT* pSlots = EngDocSlotTable();
    // A name the slot cannot hold whole could never be found again by the file layer's lookup.
    if (pszName == nullptr || std::strlen(pszName) >= sizeof pSlots->szName)
        return kEngSlotFailed;
    if (nSlot == -1)
        nSlot = EngFindFreeGeneralSlot();
    if (nSlot < 0 || nSlot >= kEngDocSlots)
        return kEngSlotFailed;                 // no free general slot, or no such slot
    DOCSLOT& s = pSlots[nSlot];
    if (s.wDataStore != 0 || s.pFile != nullptr)
        return kEngSlotFailed;                 // open already: its file and area stay its own

    EngNoteSlotOpening();
    const CurrentFileAside aside;
    WORD wKind = 0;
    s.pFile = OpenSlotFile(pszName, kEngSlotOpenWrite, &wKind);
    if (s.pFile == nullptr)
        s.pFile = OpenSlotFile(pszName, kEngSlotOpenRead, &wKind);
    if (s.pFile != nullptr && wKind != kWioKindDocument)
        return SlotFail(s, kEngSlotFailed);
    const bool bCreated = s.pFile == nullptr;
    if (bCreated) {
        if (nSlot > kEngSlotLastFixed)
            return SlotFail(s, kEngSlotFailed);   // a general template is never made here
        if (!SlotFileMissing(commonerr))
            return SlotFail(s, kEngSlotFailed);   // error 11 (a folder, a bad name) among them
        int nResult = 0;
        try {
            nResult = SlotCreateTemplate(s, nSlot, pszName);
        } catch (...) {
            // The engine could not go back to its previous document; the slot lets go before
            // the failure goes on to the main loop.
            SlotFail(s, kEngSlotNotSaved, /*bMade=*/true);
            throw;
        }
        if (nResult != 0)
            return nResult;
    }

    s.pArea = EngSlotCopyFilePrefix(s.pFile);
    if (s.pArea == nullptr)
        return SlotFail(s, kEngSlotNoPrefix, bCreated);
    wSetFilePrefixArea(s.pFile, s.pArea);
    std::memset(s.szName, 0, sizeof s.szName);
    std::memcpy(s.szName, pszName, std::strlen(pszName));
    s.wDataStore = WdsDataStoreOpenPFA(s.pArea, s.pFile, 1);
    if (s.wDataStore == 0)
        return SlotFail(s, kEngSlotNoDataStore, bCreated);
    s.dwOpenMode = WioFileOpenFlags(s.pFile) & kEngSlotModeMask;
    // The loader reads a store's file as a template (its compatibility mode, its packets).
    FilSetTemplateFile(s.pFile, TRUE);
    if (bCreated)
        FilSlotFirstUse(nSlot, kEngSlotFirstUseText[nSlot]);
    ++s.cUses;
    EngCallHook(g_engHooks.pfnClearContextWord);
    return nSlot;
}
