// ddeseams.h: the object layer's DDE conversation state as the painting windows read it, until
// the conversation service is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the conversation service's waiting state: set while a DDE request of the object layer
// waits for its partner's answer. Nothing makes a request yet, so it stays clear in the program;
// tests set it. The conversation service will set it around its wait and keep its buffers and
// instance beside it.
struct OBJDDESTATE {
    BOOL fRequestWaiting;
};
extern OBJDDESTATE g_objDde;

// Whether a DDE request of the object layer is waiting for its answer.
[[nodiscard]] BOOL ObjDdeRequestWaiting();
