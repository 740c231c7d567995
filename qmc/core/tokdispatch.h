// tokdispatch.h: the dispatcher that runs every command token, and the result codes that
// handlers and the dispatcher answer.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Results of handlers and of the dispatcher besides 0 (done) and positive error codes.
enum : int {
    kTokNotHandledHere = -93,   // the next stage tries
    kTokRefused = -94,
    kTokBadParam = -95,         // a parameter of the wrong type or value
    kTokFailed = -96,
    kTokFailedReported = -98,   // failed, and the failure is already reported
    kTokNotSendable = -99,
};

// Runs the command the token carries and answers its result (dispatch.cpp).
[[nodiscard]] int TokDispatch(CQMToken* pToken);
