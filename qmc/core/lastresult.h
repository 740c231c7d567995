// lastresult.h: the result of the most recent command sent through a token.
#pragma once

#include "platform/win/wintypes.h"

// The result of the most recent CQMToken::Send (0 before any); -96 (kTokFailed) when the last
// command failed.
extern LONG g_lTokLastResult;
