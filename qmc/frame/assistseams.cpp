// assistseams.cpp: stand-in of the assistant panel's automation interface (see assistseams.h).
#include "frame/assistseams.h"

IDispatch* g_pFrmSeamAssistantDispatch = nullptr;

IDispatch* FrmAssistantDispatch()
{
    return g_pFrmSeamAssistantDispatch;
}
