// boxstyleseams.h: the state routine of the box-style commands (dispatch type 7), until the
// graphics work keeps the box styles.
#pragma once

#include "platform/win/wintypes.h"

#include <set>

class CQMToken;

// The box-style commands the stand-in knows to exist; tests fill it.
extern std::set<WORD> g_gfxBoxStyleSeams;

// SEAM: non-zero when the box style that the token's command names exists; the stand-in answers
// from g_gfxBoxStyleSeams. The graphics work will look the style up in the document's styles.
[[nodiscard]] int GfxBoxStyleCommandState(const CQMToken* pToken);
