// inplaceframe.h: CInPlaceFrame, the frame of a document that a client shows in place in its
// own window.
#pragma once

#include "platform/afx/frame.h"

struct DOCWNDINFO;

// Made by the document template for a client's in-place activation (dynamic creation);
// deletes itself when its window is gone.
class CInPlaceFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    CInPlaceFrame() = default;

    // The record of the window while its document is active in place; the frame does not own
    // it (the document frame's record is lent here), null when none.
    DOCWNDINFO* m_pWndInfo = nullptr;
};
