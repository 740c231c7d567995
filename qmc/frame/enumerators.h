// enumerators.h: walks over the document frames in the main frame's MDI client. The base classes
// walk and filter; each task is a subclass that overrides OnDocFrame.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/wintypes.h"

#include <vector>

class CDocFrame;

// Walks the child windows of a parent at every level, as EnumChildWindows does, and hands each to
// OnWindow; a 0 from OnWindow ends the walk. Lives on its caller's stack.
class CWindowEnumerator : public CObject {
    DECLARE_DYNAMIC(CWindowEnumerator)
public:
    // The walk over hParent's children; the answer of EnumChildWindows (FALSE for a null or
    // destroyed parent, or when OnWindow ended the walk).
    virtual BOOL Enumerate(HWND hParent);
    // Called for each child window; answers whether the walk goes on.
    virtual BOOL OnWindow(HWND hWnd) = 0;
};

// The callback of EnumChildWindows that Enumerate runs: hands each window to the enumerator
// object lParam (OnWindow), whose answer goes on or ends the walk. FALSE for a null object.
BOOL CALLBACK FrmEnumChildProc(HWND hWnd, LPARAM lParam);

// Picks the document frames out of the walk over the main frame's MDI client: the windows with
// WS_EX_MDICHILD that are CDocFrames. A frame of a document active in place counts only with
// m_fIncludeInPlace set. Each task is a subclass that overrides OnDocFrame and lives on its
// caller's stack for one walk.
class CDocFrameEnumerator : public CWindowEnumerator {
    DECLARE_DYNAMIC(CDocFrameEnumerator)
public:
    // Enumerate on the main frame's MDI client; FALSE when there is none.
    virtual BOOL EnumerateAll();
    BOOL OnWindow(HWND hWnd) override;
    // The task, for each document frame that counts; answers whether the walk goes on.
    virtual BOOL OnDocFrame(CDocFrame* pFrame) = 0;

    LONG m_fIncludeInPlace = 0;
};

// Asks each document frame whether it may close (WM_QUERYENDSESSION, which the frame answers
// with its save-changes question) and stops at the first refusal. m_nResult starts at 1 and takes
// each answer, so it is non-zero when every frame agreed (also when there is none).
class CQueryCloseAllEnumerator : public CDocFrameEnumerator {
    DECLARE_DYNAMIC(CQueryCloseAllEnumerator)
public:
    BOOL OnDocFrame(CDocFrame* pFrame) override;

    LONG m_nResult = 1;
};

// Asks every document window, frames active in place included, whether it may close: 1 when all
// agree (or none is open), 0 at the first that refuses, after which no further one is asked.
// Messages the object layer has posted for later are handled first.
[[nodiscard]] int FrmQueryCloseAll();

// Removes and dispatches every message of number uMsg waiting in this thread's queue, without
// yielding, until none is left; 0.
int FrmDispatchPendingMessages(UINT uMsg);

// The document frames of the MDI client in the walk's order (the active frame first), frames
// active in place included; empty without a main frame.
[[nodiscard]] std::vector<HWND> FrmDocFrameWindows();

// Whether the document of frame hFrame is an embedded object: its shared record's in-place
// container holds the part edited for the container document.
[[nodiscard]] BOOL FrmFrameIsEmbedded(HWND hFrame);
// The window to hide in place of frame hFrame: the document's first window when hFrame is a
// further window of its document (its record borrows the first one's binding), else hFrame.
[[nodiscard]] HWND FrmFrameToHide(HWND hFrame);
