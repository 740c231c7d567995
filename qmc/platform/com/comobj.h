// comobj.h: the object interfaces beyond IUnknown that the program and its components call:
// IClassFactory with CoCreateInstance, IDispatch's shape, bind contexts (CreateBindCtx),
// monikers and their enumerators, and the read side of streams.
#pragma once

#include "platform/com/variant.h"

#include <atomic>

#define REGDB_E_KEYMISSING QM_HR(0x80040152)
#define REGDB_E_INVALIDVALUE QM_HR(0x80040153)
#define MK_E_SYNTAX QM_HR(0x800401E4)
#define MK_E_NOSTORAGE QM_HR(0x800401ED)
#define TYPE_E_TYPEMISMATCH QM_HR(0x80028CA0)
#define TYPE_E_BUFFERTOOSMALL QM_HR(0x80028016)
#define CLASS_E_NOAGGREGATION QM_HR(0x80040110)
#define STG_E_FILENOTFOUND QM_HR(0x80030002)
#define STG_E_INVALIDFUNCTION QM_HR(0x80030001)
#define DISP_E_UNKNOWNNAME QM_HR(0x80020006)
#define DISP_E_MEMBERNOTFOUND QM_HR(0x80020003)

// Creates objects of one class.
struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
protected:
    ~IClassFactory() = default;
};

using DISPID = LONG;
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};
struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    PVOID pvReserved;
    PVOID pfnDeferredFillIn;
    SCODE scode;
};
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4

// Late-bound calls by member number. Type information is not kept here: GetTypeInfo answers
// E_NOTIMPL in the program's own objects.
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, void** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
protected:
    ~IDispatch() = default;
};

// Bind options: how an object named by a moniker is opened.
struct BIND_OPTS {
    DWORD cbStruct;                          // sizeof(BIND_OPTS); a smaller size is refused
    DWORD grfFlags;
    DWORD grfMode;
    DWORD dwTickCountDeadline;
};

// The context of one or more binds. Only the options are kept here.
struct IBindCtx : IUnknown {
    virtual HRESULT SetBindOptions(BIND_OPTS* pbindopts) = 0;
    virtual HRESULT GetBindOptions(BIND_OPTS* pbindopts) = 0;
protected:
    ~IBindCtx() = default;
};

// A readable byte stream.
struct ISequentialStream : IUnknown {
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
protected:
    ~ISequentialStream() = default;
};
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2
struct IStream : ISequentialStream {
    virtual HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) = 0;
protected:
    ~IStream() = default;
};

// A name of an object that can be bound: its display name and its storage.
struct IMoniker : IUnknown {
    virtual HRESULT BindToStorage(IBindCtx* pbc, IMoniker* pmkToLeft, REFIID riid, void** ppvObj) = 0;
    virtual HRESULT GetDisplayName(IBindCtx* pbc, IMoniker* pmkToLeft, LPOLESTR* ppszDisplayName) = 0;
protected:
    ~IMoniker() = default;
};

// Hands out monikers one batch at a time.
struct IEnumMoniker : IUnknown {
    virtual HRESULT Next(ULONG celt, IMoniker** rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumMoniker** ppenum) = 0;
protected:
    ~IEnumMoniker() = default;
};

inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IBindCtx = {0x0000000E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IMoniker = {0x0000000F, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumMoniker = {0x00000102, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0, 0xAA, 0, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The IUnknown part of an object of our own that offers one interface I: QueryInterface answers I
// for IID_IUnknown and each id in Iids, and the object deletes itself at its last Release. The
// count starts at 1, the reference its maker hands out.
template <class I, const IID&... Iids>
class CComObjectOf : public I {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || ((riid == Iids) || ...)) {
            *ppv = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }

protected:
    CComObjectOf() = default;
    virtual ~CComObjectOf() = default;

private:
    std::atomic<ULONG> m_cRef{1};
};

// A class object that lives as long as the process (its references are counted but never free
// it) and makes its objects with a maker function, which answers the interface riid of a new
// object or an error; aggregation is refused.
using COMOBJECTMAKER = HRESULT (*)(REFIID riid, void** ppv);
class CComMakerFactory final : public IClassFactory {
public:
    explicit constexpr CComMakerFactory(COMOBJECTMAKER pfnMake) : m_pfnMake(pfnMake) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (pUnkOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        return m_pfnMake(riid, ppv);
    }
    HRESULT LockServer(BOOL /*fLock*/) override { return S_OK; }

private:
    COMOBJECTMAKER m_pfnMake;
};

// Makes an object of the class through its published class object (CoGetClassObject, then the
// factory's CreateInstance). Only in-process classes exist: REGDB_E_CLASSNOTREG when no class
// object is published for the class in the contexts asked for, E_POINTER for a null out pointer,
// else the factory's result.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// A new bind context with default options (cbStruct set, every other field 0), one reference
// held by the caller. E_OUTOFMEMORY when it cannot be made.
HRESULT CreateBindCtx(DWORD reserved, IBindCtx** ppbc);

// The signature of a component's "DllRegisterServer" entry, which publishes its classes.
using LPFNDLLREGISTERSERVER = HRESULT (*)();
