// splitter.h: CSplitterWnd, the framework's splitter object. A document frame constructs one with
// itself and destroys it with itself; the program's panes are split by its own group view, so the
// object makes no window of its own.
#pragma once

#include "platform/afx/wnd.h"

class CSplitterWnd : public CWnd {
public:
    CSplitterWnd() = default;
};
