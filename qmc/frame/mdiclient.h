// mdiclient.h: CQMMDIClientWnd, the program's object on the main frame's MDI client, which
// marks the time in which a document frame is being created.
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
    DECLARE_MESSAGE_MAP()
};
