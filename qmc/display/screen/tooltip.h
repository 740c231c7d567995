// tooltip.h: the tool tip the page display shows for a window (the margin icons' texts).
#pragma once

#include "platform/win/wintypes.h"

#include <memory>
#include <string>

// Makes one tool-tip window ("tooltips_class32", TTS_ALWAYSTIP, no size; InitCommonControls
// first) owned by hWnd, adds one tool to it (TTF_IDISHWND | TTF_SUBCLASS, hWnd, the id, hWnd's
// instance, the text: with TTF_IDISHWND the id is the window the tip watches) and activates it:
// the tool tip's window. When the tool cannot be added (the id names no window) the tip window is
// destroyed and null answered. The text object is released in every case.
HWND DspCreateToolTip(UINT_PTR uId, HWND hWnd, std::unique_ptr<std::string> pText);
// A tip showing pszText near the pointer over the document window hDocWnd: a tool tip whose one
// tool is the whole window (DspCreateToolTip), so that the text comes up below the pointer once
// it rests over the window and goes when it leaves. The frame (hFrame) is not needed: the tip
// belongs to the document window and goes with it. Null for an empty text or without a window.
HWND DspTipWindow(HWND hDocWnd, HWND hFrame, LPCSTR pszText);
