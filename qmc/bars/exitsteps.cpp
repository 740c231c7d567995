// exitsteps.cpp: the bars' steps of the main window's teardown.
#include "bars/exitsteps.h"

#include "bars/bartable.h"
#include "bars/toolbarcmds.h"
#include "engine/docslots.h"
#include "engine/seamlog.h"
#include "files/templatestores.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

namespace {

// The range test comes before the table is indexed, so -1 or kEngDocSlots itself gives null, which
// both callers treat as nothing to do.
DOCSLOT* BarExitSlot(int iStore)
{
    if (iStore < 0 || iStore >= kEngDocSlots)
        return nullptr;
    return &EngDocSlotTable()[iStore];
}

}  // namespace

// Has to run before BarCloseDocumentSlot for the same slot: that call clears pFile, after which
// the guard here returns and changes stay unwritten.
void BarSaveTemplateSlot(int iStore)
{
    EngSeamRecord("BarSaveTemplateSlot", iStore);
    const DOCSLOT* ps = BarExitSlot(iStore);
    if (ps == nullptr || ps->pFile == nullptr || ps->wDataStore == 0)
        return;
    if ((ps->dwOpenMode & kFilStoreWriteBack) == 0)
        return;
    if (!FilTemplateStoreChanged(iStore))
        return;
    (void)FilFlushTemplateStore(iStore, TRUE);
}

void BarCloseDocumentSlot(int iStore)
{
    EngSeamRecord("BarCloseDocumentSlot", iStore);
    DOCSLOT* ps = BarExitSlot(iStore);
    if (ps == nullptr || ps->pFile == nullptr)
        return;
    // The toolbars of another slot's template go with it; slot 0's are the program's own until
    // the frame closes every bar.
    if (iStore != 0 && ps->wDataStore != 0)
        BarCloseTemplateBars(ps->wDataStore);
    // Closed only after the toolbars above, which are looked up by this same handle.
    if (ps->wDataStore != 0)
        (void)WdsDataStoreClose(ps->wDataStore);
    ps->wDataStore = 0;
    // The file lets go of the prefix area before the memory is freed, and while the file is still
    // open to take the call.
    if (ps->pArea != nullptr) {
        (void)wSetFilePrefixArea(ps->pFile, nullptr);
        freePrefixArea(ps->pArea);
    }
    ps->pArea = nullptr;
    (void)wclose(ps->pFile);
    // A second call for this slot now stops at the pFile test, so nothing is closed twice.
    ps->pFile = nullptr;
}

void BarFreeHeapRecordList()
{
    EngSeamRecord("BarFreeHeapRecordList");
}

void BarDetachAllToolbars()
{
    // Taken by reference, so BarDetachToolbar works on the table's own record and not on a copy.
    for (BARINFO& bar : BarTable().aBars) {
        if (bar.hWnd != nullptr)
            (void)BarDetachToolbar(&bar);
    }
}
