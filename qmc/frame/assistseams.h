// assistseams.h: the main frame's automation interface of the assistant panel, until the frame
// connects the panel.
#pragma once

#include "platform/win/wintypes.h"

struct IDispatch;

// What the stand-in answers; tests set it (no reference is held).
extern IDispatch* g_pFrmSeamAssistantDispatch;

// SEAM: the assistant panel's automation interface while the main frame has it connected, else
// null; the caller holds no reference. The frame will keep the interface of the connected panel.
[[nodiscard]] IDispatch* FrmAssistantDispatch();
