// uaseams.h: the assistant manager that the context change reports to, until the frame work and
// the assistant's server land. The server is absent, so no manager exists in the product; tests
// make one.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the assistant manager: what the context change reads of it and tells it.
class CUAManager {
public:
    // Sends the manager a notice (5: the document's context changed).
    void Notice(int nNotice);
    // The document class or the context kind changed.
    void SetContextKind(int nKind);
    // The style or kind at the cursor, with the report text.
    void NotifyContext(int nMode, int nKind, int nDetail, const char* pszText);
    // Holds a pending change of the given kind in the slot (slot 3: the automatic changes made
    // while typing, which undo takes back as one step). Reached with or without a manager.
    static void SetPendingPosition(int nSlot, int nKind);
    // Stores the assistant's state for the document in it before a save (packet 93).
    void SaveState();
    // Releases the item the panel keeps for a document window (its DOCWNDINFO::assistantDoc).
    void ReleaseItem(DWORD dwItem);

    DWORD dwContextNumber = 0;     // the context number it was last told about
    int nKind = -1;                // the kind it was last told
    BOOL fReportsHeld = FALSE;     // context reports are held
    BOOL fPositionNotice = FALSE;  // a position notice is pending
};
// The manager, or null when the assistant is absent.
[[nodiscard]] CUAManager* FrmAssistantManager();
// Makes pManager the manager (tests).
void FrmSetAssistantManager(CUAManager* pManager);
