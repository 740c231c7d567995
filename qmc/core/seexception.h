// seexception.h: CSeException, the framework exception that a structured exception (a fault
// the processor or the system raised) is turned into, and the translator that throws it.
#pragma once

#include "platform/afx/except.h"
#include "platform/win/excpt.h"

// Thrown as a pointer by AppSeTranslate and deleted by its catcher like every framework
// exception. It carries no text: GetErrorMessage and ReportError say nothing, so a handler
// that reports framework exceptions stays silent about a fault.
class CSeException : public CException {
    DECLARE_DYNCREATE(CSeException)
public:
    // Dynamic creation's constructor: no code, no pointers.
    CSeException() = default;
    CSeException(UINT nSeCode, EXCEPTION_POINTERS* pExPointers) : m_nSeCode(nSeCode), m_pExPointers(pExPointers) {}

    // FALSE; the buffer and the help context are not written.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
    // Shows nothing; 0.
    int ReportError(UINT nType = 0, UINT nMessageID = 0) override;

    UINT GetSeCode() const { return m_nSeCode; }
    // Valid only while the exception is being handled.
    EXCEPTION_POINTERS* GetSePointers() const { return m_pExPointers; }

    UINT m_nSeCode = 0;                          // the first word of the exception record
    EXCEPTION_POINTERS* m_pExPointers = nullptr;
};

// The translator: a breakpoint returns to the system's own handling; any other code is thrown
// as a new CSeException holding the code and the pointers. When the exception cannot be
// allocated nothing is thrown and the system's handling goes on.
void AppSeTranslate(UINT nSeCode, EXCEPTION_POINTERS* pExPointers);
