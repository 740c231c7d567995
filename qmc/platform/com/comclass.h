// comclass.h: the component library's per-thread start and end, and the process's table of
// published class objects. Nothing is published outside the process: another program cannot
// reach a class object registered here.
#pragma once

#include "platform/com/comtypes.h"

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

// Counts one start of the library on this thread: S_OK for the first, S_FALSE for each later
// one (each still needs its CoUninitialize); RPC_E_CHANGED_MODE (nothing counted) when the thread
// was started in the other threading mode.
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
HRESULT CoInitialize(LPVOID pvReserved);
// Ends one start; the last one of the thread revokes the class objects the thread registered.
void CoUninitialize();
// The starts counted on this thread.
UINT ComInitCount();

// OLE's start and end: the component library's start in the single-threaded mode, counted
// separately so that OleUninitialize without OleInitialize does nothing.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();
UINT ComOleInitCount();

// Publishes a class object (one reference taken) and gives back its registration cookie.
// CO_E_NOTINITIALIZED when this thread has not started the library, E_INVALIDARG for a null
// object or cookie pointer.
HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister);
// Withdraws one registration and drops its reference; CO_E_OBJNOTREG for an unknown cookie.
HRESULT CoRevokeClassObject(DWORD dwRegister);
// The interface riid of the class object published for rclsid in one of the contexts asked
// for; REGDB_E_CLASSNOTREG when there is none. A single-use registration answers once.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
// How many class objects are published now.
UINT ComClassObjectCount();
