// boxgroupcmds.cpp: grouping, ungrouping and deleting the boxes selected together.
#include "graphics/boxgroupcmds.h"

#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "core/tokdispatch.h"
#include "display/driver/drivers.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "graphics/boxselect.h"
#include "graphics/mouseseams.h"

namespace {

constexpr WORD kGroupCmdsFormatToEnd = 0xFFFE;   // EngFormatToPage: on to the text's end

// The window's selection names the boxes of the engine's lists.
bool MultipleSelection()
{
    GfxSyncSelectionList();
    return GfxSelectedBoxCount() > 1 && BoxCountSelected() > 1;
}

// The members' codes were rewritten: the text is laid out again and the window redrawn.
void ShowChange()
{
    if (g_eng.pText == nullptr)
        return;
    (void)EngFormatToPage(kGroupCmdsFormatToEnd);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    DspUpdateDisplay();
}

}  // namespace

int GfxBoxGroupCommand(CQMToken* /*pToken*/)
{
    if (!MultipleSelection() || !BoxGroupCanGroup())
        return kTokFailed;
    (void)EngBatchBegin();
    const int n = BoxGroupCreate(0);
    (void)EngBatchEnd();
    ShowChange();
    return n != 0 ? 0 : kTokFailed;
}

int GfxBoxSeparateCommand(CQMToken* /*pToken*/)
{
    if (!MultipleSelection() || !BoxGroupCanUngroup())
        return kTokFailed;
    (void)EngBatchBegin();
    const int n = BoxGroupDissolve();
    (void)EngBatchEnd();
    ShowChange();
    return n != 0 ? 0 : kTokFailed;
}

BOOL GfxDeleteSelectedBoxes()
{
    if (!MultipleSelection())
        return FALSE;
    BoxGroupListFromSelection();
    (void)EngBatchBegin();
    const int n = BoxSelectionDelete();
    (void)EngBatchEnd();
    // The boxes are gone: so is their selection.
    GfxEndImageEditMode();
    ShowChange();
    return n != 0 ? TRUE : FALSE;
}
