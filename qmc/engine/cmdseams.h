// cmdseams.h: engine routines that the command frame calls and that later engine work builds:
// typing, view-update requests, the reveal-codes notices, sub-documents and open contexts,
// document selection, the pending edit, update batches and the refresh hold.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Tells the reveal-codes pane that a command ran.
void EngNoteCommandForCodes(WORD wNumber);
// Leaves every open sub-document of the current document.
void EngLeaveAllSubDocs();

// The open-context table: documents opened as contexts over the current one. Entry 0 is the
// document the user works in; a command runs in the last entry while contexts are open.
struct ENGOPENCONTEXTS {
    int cEntries;        // 0: no open contexts
    void* ahDoc[8];      // each entry's document
    int iCurrent;        // the entry whose state is current
};
extern ENGOPENCONTEXTS g_engOpenContexts;
// Makes entry i of the open-context table current.
void EngSwitchDocSlot(int i);
// Saves the current context's state words into the last entry of the open-context table.
void EngSaveContextState();
