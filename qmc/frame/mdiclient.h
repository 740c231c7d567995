// mdiclient.h: CQMMDIClientWnd, the program's object on the main frame's MDI client: it marks
// the time in which a document frame is being created or destroyed, and switches documents with
// one repaint.
#pragma once

#include "platform/afx/wnd.h"

// The main frame's member: it subclasses the client when the frame makes it and lets go when
// the client window is gone.
class CQMMDIClientWnd : public CWnd {
public:
    CQMMDIClientWnd() = default;

protected:
    // g_fAppMDIChildCreating is set while the default processing creates the child.
    LRESULT OnMDICreate(WPARAM wParam, LPARAM lParam);
    // The default processing alone when the child is already active or none is; otherwise with
    // the client's redrawing off around it and one repaint of the client and its children after,
    // so that a switch between maximised documents shows no intermediate step.
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    // The frame wParam is the one being destroyed (FrmDestroyingDocWnd) while the default
    // processing runs.
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
