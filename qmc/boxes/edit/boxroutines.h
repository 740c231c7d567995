// boxroutines.h: the box routines the command executor hands over: opening a box for editing by
// its number, the box list commands, deleting and changing a box style, the style parameter
// test and the availability of the box commands.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The style a parameter names: a string (its byte length and text) or an integer 0 to 7 (minus
// the predefined type, no text). FALSE for anything else.
[[nodiscard]] BOOL BoxStyleFromParam(const CQMToken& tok, UINT i, SHORT* pcbName, const WCHAR16** ppwzName);
// Whether the style reference names the counted name (predefined: the same type number; named:
// the same characters, ASCII letter case ignored).
[[nodiscard]] bool BoxStyleNameEquals(const BOXSTYLEREF& style, SHORT cbName, const WCHAR16* pwzName);

// Opens box *pnNumber (shown number, from 1) for editing: the box becomes the current box and
// the box under edit with the handler triple pushed. Throws 20523 when there is no such box,
// 20629 while box editing is blocked, 20525 for a style locked by the document model, 20526 for
// a box opened from the text. The cell gets the box's number + 1.
void BoxEditBegin(LONG* pnNumber);
// Command 0x011a: deletes box parameter 0 (shown number, from 1). The box is opened and saved as
// it stands, its code goes through the recorded delete (its packet uses with it, the undo
// history keeping the code), its node and number go (the following boxes' numbers go down by
// one, a selection entry of it with them) and the cursor returns to where it was. Throws as
// BoxEditBegin when the box cannot be opened; nothing is deleted then.
int BoxEditAndDelete(const CQMToken& tok);
// DeleteObject on the current box alone: the box is saved as it stands and deleted as
// BoxEditAndDelete deletes it, the cursor back where it was. Throws 20523 when there is no
// current box of the text (none, or a box style under edit).
int BoxDeleteCurrent();
// The box list commands: 0x011c forwards, 0x011d backwards (by style, or by the count before
// the cursor without a parameter). While a box of the text is open the walk starts from it
// (forwards after it) and the box found replaces it as the one being edited. Throw 20523 when
// nothing is found, the open box staying open.
int BoxListEditNext(const CQMToken& tok);
int BoxListEditPrevious(const CQMToken& tok);
// The go-to walk's services. The shown number (from 1) of the box of the text being edited, 0
// when none.
[[nodiscard]] WORD BoxCurrentNumber();
// Ends the edit of the box of the text that is current (and of any around it in the same way),
// saved as it stands: an edit that left its code as it was gives the undo history nothing.
void BoxEndEditing();
// Opens shown box n for editing (the command 0x011b), the box of the text open before ending
// first; nothing when box n is open already. A box that refuses leaves none open, its refusal
// queued as a notice.
void BoxEditNumber(WORD n);

// The first box of style packet wPacket numbered wFrom or later, the last numbered below wFrom;
// 0xFFFF when none.
[[nodiscard]] WORD BoxNextNumberOfPacket(WORD wPacket, WORD wFrom);
[[nodiscard]] WORD BoxPrevNumberOfPacket(WORD wPacket, WORD wFrom);

// Deletes the box style named by parameter 0 from the document; 20525 when the document model
// locks it. A name no document holds changes nothing.
int BoxStyleDelete(const CQMToken& tok);
// Gives the current box the style named by parameter 0 (both attribute blocks from the style).
int BoxChangeStyle(const CQMToken& tok);

// Command 0x03df: the current box's look becomes box style parameter 0 (the document's style of
// that name, or a new one; with a library in parameter 1 it is copied there too), and the box
// takes that style, keeping only its own content and caption. 20523 without a current box,
// 20525 for a style the document model locks; the box's code is rewritten when its edit ends.
int BoxSaveLookAsStyle(const CQMToken& tok);

// The style-change flag: set when a box style was deleted or made.
[[nodiscard]] BOOL BoxStylesChanged();

// Clears the busy bit the box commands set on the current box's packet entry.
void BoxReleasePacketBusy(const BOXINST* pBox);

// The box commands of the edit cycle, the box list and the box styles; every other box command
// goes on to the executor's command handling.
[[nodiscard]] bool BoxIsCycleCommand(WORD wNumber);
int BoxRunCycleCommand(CQMToken* pToken);
