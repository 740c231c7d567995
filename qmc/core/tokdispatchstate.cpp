// tokdispatchstate.cpp: the dispatcher's state.
#include "core/tokdispatchstate.h"

TOKDISPATCHSTATE g_tokDispatch{};
