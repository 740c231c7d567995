// executor.h: the box command executor. Every product command that changes a graphics box or a
// box style reaches BoxExecuteCommand; it finds the box to work on, replays the per-box commands
// over a multiple selection, hands each command to the attribute family that owns it and answers
// the availability and validity of every box command.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Box flags the executor sets before it applies a command.
inline constexpr WORD kBoxApplyChanged = kBoxInstChanged;
inline constexpr WORD kBoxApplyRestyle = kBoxInstChanged | kBoxInstStyleChanged;

// Command numbers without a published name that the executor dispatches.
enum : WORD {
    kBoxCmdEditAndEnd = 0x011A,
    kBoxCmdEditNumber = 0x011B,       // opens box n (shown number) for editing
    kBoxCmdListNext = 0x011C,         // the box list walk forwards
    kBoxCmdListPrevious = 0x011D,     // and backwards
    kBoxCmdContentOpen = 0x0141,
    kBoxCmdRestyle = 0x0423,
};

// Executes one box command; answers 0 (the handlers of the edit cycle, the box list and the box
// styles answer their own results). A command that needs a box when there is none throws
// CQuillmarkException 20523. With more than one box selected, a per-box command is replayed on
// every selected box; an exception inside the replay puts the selection back, clears the pass
// flag and ends the batch and the redisplay hold before it passes on.
int BoxExecuteCommand(CQMToken* pToken);
// Applies one command to one attribute block: the family that owns the command changes pWorking
// and the block's override word records that the box now sets that family itself. pStyle is the
// style's block for the resets (null: reset from the defaults of the style the block names);
// pRef is the box the command works on.
void BoxApplyCommandToAttrs(BOXATTRS* pStyle, BOXATTRS* pWorking, BOXREF* pRef, CQMToken* pToken);
// 1 for the commands replayed box by box over a multiple selection, else 0.
[[nodiscard]] int BoxIsPerBoxCommand(WORD wNumber);
// 0 when the box command is available, 1 when not (2: the library of BoxStyleDelete cannot be
// opened). Checks nothing the command rows' validators check already.
int BoxCommandState(CQMToken* pToken);
// 0 when the command fits the block, 1 when it does not; 2 for BoxContentPosition's second
// parameter and the position family's refused parameter values.
[[nodiscard]] int BoxCommandValid(const BOXATTRS& working, const CQMToken& tok);

// The smallest rectangle holding the laid-out rectangles of the selected boxes (x, y, width,
// height in 1/1200 inch); all 0 without a selection.
void BoxSelectionBounds(LONG alRect[4]);
