// boxgroupcmds.cpp: grouping, ungrouping and deleting the boxes selected together.
#include "graphics/boxgroupcmds.h"

#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "graphics/boxdrag.h"
#include "graphics/boxselect.h"
#include "graphics/mouseseams.h"

namespace {

// The window's selection names the boxes of the engine's lists, filled again before the command.
bool MultipleSelection()
{
    GfxSyncSelectionList(TRUE);
    return GfxSelectedBoxCount() > 1 && BoxCountSelected() > 1;
}

}  // namespace

int GfxBoxGroupCommand(CQMToken* /*pToken*/)
{
    if (!MultipleSelection() || !BoxGroupCanGroup())
        return kTokFailed;
    (void)EngBatchBegin();
    const int n = BoxGroupCreate(0);
    (void)EngBatchEnd();
    GfxShowBoxChanges();
    return n != 0 ? 0 : kTokFailed;
}

int GfxBoxSeparateCommand(CQMToken* /*pToken*/)
{
    if (!MultipleSelection() || !BoxGroupCanUngroup())
        return kTokFailed;
    (void)EngBatchBegin();
    const int n = BoxGroupDissolve();
    (void)EngBatchEnd();
    GfxShowBoxChanges();
    return n != 0 ? 0 : kTokFailed;
}

BOOL GfxDeleteSelectedBoxes()
{
    // The group list holds the selected boxes with their whole groups.
    if (!MultipleSelection())
        return FALSE;
    (void)EngBatchBegin();
    const int n = BoxSelectionDelete();
    (void)EngBatchEnd();
    // The boxes are gone: so is their selection.
    GfxEndImageEditMode();
    GfxShowBoxChanges();
    return n != 0 ? TRUE : FALSE;
}
