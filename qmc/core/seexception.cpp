// seexception.cpp: CSeException and the translator that throws it.
#include "core/seexception.h"

#include <new>

IMPLEMENT_DYNCREATE(CSeException, CException)

BOOL CSeException::GetErrorMessage(LPTSTR /*lpszError*/, UINT /*nMaxError*/, UINT* /*pnHelpContext*/)
{
    return FALSE;
}

int CSeException::ReportError(UINT /*nType*/, UINT /*nMessageID*/)
{
    return 0;
}

void AppSeTranslate(UINT nSeCode, EXCEPTION_POINTERS* pExPointers)
{
    // A debugger's breakpoint belongs to the debugger.
    if (nSeCode == EXCEPTION_BREAKPOINT)
        return;
    // Running out of memory while a fault is handled must not raise a second exception of
    // another kind: without an object the fault simply goes on to the system.
    auto* pException = new (std::nothrow) CSeException(nSeCode, pExPointers);
    if (pException == nullptr)
        return;
    throw pException;
}
