// ddeseams.cpp: the object layer's DDE waiting state.
#include "objects/ddeseams.h"

OBJDDESTATE g_objDde{};

BOOL ObjDdeRequestWaiting()
{
    return g_objDde.fRequestWaiting != FALSE ? TRUE : FALSE;
}
