// oledrop.h: COleDropTarget, the framework's drop target of a window, as far as the program's
// drop targets are made today: the object and its registration flag. The OLE drag-and-drop
// traffic joins it with the work that uses it.
#pragma once

#include "platform/afx/cmdtarget.h"

class CWnd;

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget() = default;
    ~COleDropTarget() override = default;

    // FIXME: the window is only remembered; drops reach it once OLE drag and drop is built.
    BOOL Register(CWnd* pWnd)
    {
        m_pWnd = pWnd;
        return pWnd != nullptr;
    }
    void Revoke() { m_pWnd = nullptr; }

    CWnd* m_pWnd = nullptr;   // the window it serves, once registered
};
