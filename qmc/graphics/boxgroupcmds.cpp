// boxgroupcmds.cpp: grouping, ungrouping and deleting the boxes selected together.
#include "graphics/boxgroupcmds.h"

#include "boxes/edit/editcycle.h"
#include "boxes/families/position.h"
#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "cmdnumbers.h"
#include "core/token.h"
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

int GfxBoxOrderCommand(CQMToken* pToken)
{
    WORD wCommand = kBoxCmdStackOrder;
    LONG lValue = 0;
    switch (pToken->m_wNumber) {
    case kCmdBoxToBack: lValue = kBoxStackBack; break;
    case kCmdBoxBackwardOne: lValue = kBoxStackBackward; break;
    case kCmdBoxToFront: lValue = kBoxStackFront; break;
    case kCmdBoxForwardOne: lValue = kBoxStackForward; break;
    // The layer command's 1 puts the box behind the text, any other value in front of it.
    case kCmdBoxAboveText: wCommand = kBoxCmdLayer; lValue = 0; break;
    case kCmdBoxBelowText: wCommand = kBoxCmdLayer; lValue = 1; break;
    default: return kTokFailed;
    }
    if (BoxCurrent() == nullptr)
        return kTokFailed;
    const int n = TokSendIntegers(wCommand, {lValue});
    (void)TokSendIntegers(kCmdBoxUpdateDisplay, {});
    GfxShowBoxChanges();
    return n;
}

