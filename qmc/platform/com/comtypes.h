// comtypes.h: the basic types of the component layer: GUIDs, HRESULT values, IUnknown, and the
// class-context and registration flags.
#pragma once

#include "platform/win/wintypes.h"

#include <cstring>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define QM_HR(v) static_cast<HRESULT>(static_cast<DWORD>(v))
#define S_OK QM_HR(0x00000000)
#define S_FALSE QM_HR(0x00000001)
#define E_NOTIMPL QM_HR(0x80004001)
#define E_NOINTERFACE QM_HR(0x80004002)
#define E_POINTER QM_HR(0x80004003)
#define E_FAIL QM_HR(0x80004005)
#define E_UNEXPECTED QM_HR(0x8000FFFF)
#define E_OUTOFMEMORY QM_HR(0x8007000E)
#define E_INVALIDARG QM_HR(0x80070057)
#define CO_E_NOTINITIALIZED QM_HR(0x800401F0)
#define CO_E_OBJNOTREG QM_HR(0x800401FB)
#define CO_E_OBJISREG QM_HR(0x800401FC)
#define REGDB_E_CLASSNOTREG QM_HR(0x80040154)
#define TYPE_E_LIBNOTREGISTERED QM_HR(0x8002801D)
#define RPC_E_CHANGED_MODE QM_HR(0x80010106)
#define OLE_E_WRONGCOMPOBJ QM_HR(0x8004000E)

// Where a class object may run, and how often it may be handed out.
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)
#define REGCLS_SINGLEUSE 0
#define REGCLS_MULTIPLEUSE 1
#define REGCLS_MULTI_SEPARATE 2
#define REGCLS_SUSPENDED 4

// The root of every component interface: a reference-counted object that answers for the
// interfaces it has.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Kinds of system a type library is registered for.
enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };
