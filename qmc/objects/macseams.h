// macseams.h: the macro layer's state and services that the dispatcher calls, until the macro
// and object work lands.
#pragma once

#include "objects/seams.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Bits of the macro state word (g_objSeams.wMacState) beside objects/seams.h's.
enum : WORD {
    kMacPaused = kMacStateBusy,   // a playing or recording macro is paused
    kMacRunning = 0x20,
};
extern BOOL g_fMacFilePlay;          // a macro file plays
extern BOOL g_fMacSeamHolding;       // test control: MacRecorderIsHolding's answer
// Test control: when set, MacRecordToken's stand-in shows it every token it is given.
extern void (*g_pfnMacRecordWatch)(const CQMToken* pToken);
extern DWORD g_dwObjContainerState;  // the active container's state word
inline constexpr DWORD kObjContainerSubExit = 0x40;

// Keeps a copy of a user token for after the macro.
void MacQueueUserToken(const CQMToken* pToken);
// Records the token into the macro being recorded.
void MacRecordToken(const CQMToken* pToken);
// 1 while the recorder holds tokens for a recording dialog.
[[nodiscard]] BOOL MacRecorderIsHolding();
int ObjRunOleVerb(CQMToken* pToken);
void ObjDispatchPendingMessages(int nKind);
// ObjFindBoxObject, the embedded object of the box being edited, is in objects/seams.h.
void ObjNoteBoxSizeCommand(void* pObject, WORD wNumber);
// SEAM: the recent-macros submenu of the menu bar hBar; records the call. The macro layer will
// fill it with the macros played last.
void MacRecentMacrosMenu(HMENU hBar);
