// tokdispatch.cpp: the command dispatcher.
#include "core/tokdispatch.h"

namespace {

TOKDISPATCHLOG s_log;

}  // namespace

// SEAM: no command runs yet; every token fails with -96. The dispatcher will guard modal
// states, test availability, run the pre-dispatch switch, call the handler of the token's
// dispatch type, report a non-zero result and hand the token to the macro recorder.
int TokDispatch(CQMToken* pToken)
{
    ++s_log.cCalls;
    s_log.pLastToken = pToken;
    return kTokFailed;
}

const TOKDISPATCHLOG& TokDispatchSeamLog()
{
    return s_log;
}

void TokDispatchSeamReset()
{
    s_log = TOKDISPATCHLOG{};
}
