// toolseams.h: find, proofing and outline services that the command frame calls, until that
// work lands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// 1 while find and replace captures the codes of commands instead of running them.
extern BOOL g_fFndCaptureMode;

int PrfRunToolCommand(WORD wNumber);
void FndCaptureCommand(CQMToken* pToken);
// Applies the style tree's new level; 0 on success.
int FndApplyTreeLevel(int nLevel);

// The answer of PrfBridgeFree; tests set it.
extern BOOL g_fPrfBridgeUsedTempFiles;
// Frees the proofing bridge object; TRUE when its flags say it left temporary files behind (an
// as-you-go flag or a service was set).
[[nodiscard]] BOOL PrfBridgeFree();

// SEAM: inverts the blocks a find or proofing tool has marked over the drawn band [lTop, lTop +
// lHeight) of the page display (fFirstOnly: a single-area caller); records its call with lTop.
// The find and proofing tools will invert each marked block while one of them is active.
void ToolInvertMarkedBlocks(LONG lTop, LONG lHeight, BOOL fFirstOnly);
