// mdiclient.h: CQMMDIClientWnd, the program's object on the main frame's MDI client: it marks
// the time in which a document frame is being created or destroyed, and switches documents with
// one repaint.
#pragma once

#include "platform/afx/wnd.h"

class CQMToken;

// The window commands: WindowTile tiles the document frames one above another, WindowTileVertical
// side by side, WindowCascade cascades them (WM_MDITILE and WM_MDICASCADE to the main frame's
// MDI client). Each answers 0.
int WindowTile(CQMToken* pToken);
int WindowTileVertical(CQMToken* pToken);
int WindowCascade(CQMToken* pToken);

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
    // Tiling and cascading: the default processing arranges the frames with the client's
    // redrawing off, then the client is drawn once with its frame and all its children.
    LRESULT OnMDIArrange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
