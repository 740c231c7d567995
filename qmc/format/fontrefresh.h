// fontrefresh.h: whether a command may defer the refresh of the current-font display.
#pragma once

class CQMToken;

// 0 while the engine state flags hold font refreshes (EngStateTest with 0x2); 0 for the
// appearance commands 0x0059, 0x005A and 0x005B when any of their parameters has a value
// outside 7 to 15; 1 otherwise.
[[nodiscard]] int FmtFontRefreshMayWait(const CQMToken* pToken);
