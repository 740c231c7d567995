// enghooks.h: the routines of higher floors that the engine runs in the middle of an edit,
// reached through one record those floors fill at start-up (FmtConnectEngine in
// format/enginelink.h, EdtConnectEngine in commands/enginelink.h), so that the engine includes
// none of them. An empty slot is skipped.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

struct ENGHOOKS {
    // Filled by the formatter.
    void (*pfnPageBreakCheck)();    // re-runs the pending page check for the text typed into
    void (*pfnRemeasureLine)();     // rebuilds the formatter's state for the current line
    // Filled by the editing commands: the typing step, which prepares each text of the token's
    // string cells and inserts it at the cursor cRepeat times.
    void (*pfnTypeTexts)(const CQMToken& tok, WORD cRepeat);
};

inline ENGHOOKS g_engHooks{};
