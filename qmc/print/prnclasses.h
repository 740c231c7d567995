// prnclasses.h: the print engine's component classes and interfaces: the engine object the
// print client holds for its lifetime, the print-status object through which the status
// thread reaches the system's spooler, and the property source that chooses a redirection.
#pragma once

#include "platform/com/comobj.h"
#include "platform/com/variant.h"

// The print engine's class: one class object answers the engine and the print-status
// interfaces; the print-settings interface comes with the settings object.
inline constexpr CLSID CLSID_PrnEngine = {0x6B2F4E10, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x45, 0x4E, 0x01}};
// The print-status class (spooler access), made by its own class object.
inline constexpr CLSID CLSID_PrnStatus = {0x6B2F4E11, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x53, 0x54, 0x01}};
// The print-settings class: its objects answer IID_IPrintJobSettings (printsettings.h).
inline constexpr CLSID CLSID_PrnSettings = {0x6B2F4E12, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x53, 0x45, 0x01}};
inline constexpr IID IID_IPrnEngine = {0x6B2F4E20, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x45, 0x4E, 0x02}};
inline constexpr IID IID_IPrnStatus = {0x6B2F4E21, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x53, 0x54, 0x02}};
inline constexpr IID IID_IPrintJobSettings = {0x6B2F4E22, 0x71C3, 0x4A8D,
                                              {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x53, 0x45, 0x02}};
// What PrnCreateRedirectedObject asks of its property source, and the interface it creates.
inline constexpr DWORD kPrnRedirectPropId = 0x5052;
inline constexpr IID IID_IPrnRedirected = {0x6B2F4E23, 0x71C3, 0x4A8D, {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x52, 0x44, 0x02}};

// The engine object. It has no operations of its own that the client calls: holding it keeps
// the print engine loaded for the client's lifetime.
struct IPrnEngine : IUnknown {
};

// One job at the spooler, as the level-1 enumeration gives it: the record followed, in the
// same buffer, by the texts its pointers lead to.
struct JOB_INFO_1 {
    DWORD JobId;
    LPSTR pPrinterName;
    LPSTR pMachineName;
    LPSTR pUserName;
    LPSTR pDocument;
    LPSTR pDatatype;
    LPSTR pStatus;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
    SYSTEMTIME Submitted;
};

// The spooler access of the print-status object. Each operation answers S_OK and reports its
// own success through *pbOk.
struct IPrnStatus : IUnknown {
    // Opens the named printer into *phPrinter.
    virtual HRESULT OpenPrinter(LPCSTR pszPrinter, HANDLE* phPrinter, BOOL* pbOk) = 0;
    // Lists up to cJobs jobs from the job index dwFirstJob at the given level into the buffer
    // (cbBuf bytes): *pcbNeeded the bytes all of them need, *pcReturned how many were written;
    // *pbOk FALSE when the buffer is too small (nothing written then).
    virtual HRESULT EnumJobs(HANDLE hPrinter, DWORD dwFirstJob, DWORD cJobs, DWORD dwLevel, LPBYTE pJob, DWORD cbBuf,
                             LPDWORD pcbNeeded, LPDWORD pcReturned, BOOL* pbOk) = 0;
    virtual HRESULT ClosePrinter(HANDLE hPrinter, BOOL* pbOk) = 0;
};

// What PrnCreateRedirectedObject asks for the name of the registry value to follow: its fifth
// method (after IUnknown's three and GetPropCount) answers a property into a VARIANT.
struct IPrnPropertySource : IUnknown {
    virtual HRESULT GetPropCount(DWORD* pcProps) = 0;
    virtual HRESULT GetProp(DWORD dwPropId, VARIANT* pvar) = 0;
};

// Publishes the engine's and the print-status object's class objects in the class table
// (once per start of the component library on the publishing thread). S_OK, S_FALSE when
// published already, or the table's error.
HRESULT PrnPublishClasses();
