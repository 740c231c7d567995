// ofobitem.cpp: the broker item, a moniker over a virtual or plain path resolved through the
// namespace layer: its name (property 0x10402), its path as an item-ID list (0x22009), its
// display name (the virtual path), its storage (a read stream over the file), and what it tells
// of the file: its paths, typed name, existence and attributes (0x10400 to 0x10444).
#include "platform/maker/ofob/ofobint.h"

#include "platform/maker/ofob/ofobhooks.h"
#include "platform/win/codepage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A read stream over an open file; the descriptor is the stream's own.
class COfobStream final : public CComObjectOf<IStream, IID_ISequentialStream, IID_IStream> {
public:
    // Takes ownership of fd, which the destructor closes when the last reference goes.
    explicit COfobStream(int fd) : m_fd(fd) {}

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead != nullptr)
            *pcbRead = 0;
        if (pv == nullptr)
            return E_POINTER;
        ULONG cbDone = 0;
        // A single read may return fewer bytes than asked, so the loop goes on until cb bytes are
        // in or the file ends. For a 10-byte file and cb of 16, it reads 10, then 0, and answers
        // S_FALSE with a count of 10.
        while (cbDone < cb) {
            const ssize_t n = ::read(m_fd, static_cast<BYTE*>(pv) + cbDone, cb - cbDone);
            // A signal came before any data was read, so the same read is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return E_FAIL;
            if (n == 0)
                break;
            cbDone += ULONG(n);
        }
        if (pcbRead != nullptr)
            *pcbRead = cbDone;
        return cbDone == cb ? S_OK : S_FALSE;
    }
    HRESULT Write(const void*, ULONG, ULONG* pcbWritten) override
    {
        if (pcbWritten != nullptr)
            *pcbWritten = 0;
        return STG_E_INVALIDFUNCTION;        // the item's storage is read-only
    }
    HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) override
    {
        // An unknown origin falls through to SEEK_END here, but the check below rejects it before
        // the file position is touched.
        const int nWhence = dwOrigin == STREAM_SEEK_SET ? SEEK_SET : (dwOrigin == STREAM_SEEK_CUR ? SEEK_CUR : SEEK_END);
        if (dwOrigin > STREAM_SEEK_END)
            return STG_E_INVALIDFUNCTION;
        // The position belongs to the descriptor, so Read continues from wherever this leaves it.
        // A target before the start of the file makes lseek fail and the position stays.
        const off_t pos = ::lseek(m_fd, off_t(dlibMove), nWhence);
        if (pos < 0)
            return STG_E_INVALIDFUNCTION;
        if (plibNewPosition != nullptr)
            *plibNewPosition = ULONGLONG(pos);
        return S_OK;
    }

private:
    ~COfobStream() { ::close(m_fd); }
    int m_fd;
};

// The name is held as m_pidl and m_pszTail, both set by SetName and both turned back into text by
// PathOf under m_lock. Until a name is set m_pidl is null, and whatever needs a path fails or
// answers empty. Properties the item does not work out itself go to m_props.
class COfobItem final : public IMoniker, public IOfobProps {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        // Both bases bring an IUnknown, so IUnknown is answered through IMoniker every time. COM
        // compares that pointer to tell whether two interfaces belong to one object.
        if (riid == IID_IUnknown || riid == IID_IMoniker)
            *ppv = static_cast<IMoniker*>(this);
        else if (riid == IID_IOfobProps)
            *ppv = static_cast<IOfobProps*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        // The count is kept in a local because the members are gone after the delete.
        const ULONG c = --m_cRef;
        if (c == 0)
            delete this;
        return c;
    }

    // Opens the named file for reading. It needs a plain path, so an item with no name, or one
    // inside a namespace without plain paths, answers MK_E_NOSTORAGE.
    HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID riid, void** ppvObj) override
    {
        if (ppvObj == nullptr)
            return E_POINTER;
        *ppvObj = nullptr;
        if (!(riid == IID_IStream || riid == IID_ISequentialStream || riid == IID_IUnknown))
            return E_NOINTERFACE;
        std::u16string ws;
        if (FAILED(PathOf(TRUE, ws)))
            return MK_E_NOSTORAGE;
        const std::string strPath = PlatUtf16ToUtf8(ws.c_str(), ws.size());
        const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return STG_E_FILENOTFOUND;
        auto* pStream = new (std::nothrow) COfobStream(fd);
        // The stream closes the descriptor only once it exists, so a failed allocation must close
        // it here.
        if (pStream == nullptr) {
            ::close(fd);
            return E_OUTOFMEMORY;
        }
        // If the query fails, the Release below destroys the stream and closes the file with it.
        const HRESULT hr = pStream->QueryInterface(riid, ppvObj);
        pStream->Release();
        return hr;
    }

    // The text is a task-allocated copy that the caller frees with CoTaskMemFree.
    HRESULT GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* ppszDisplayName) override
    {
        if (ppszDisplayName == nullptr)
            return E_POINTER;
        *ppszDisplayName = nullptr;
        std::u16string ws;
        const HRESULT hr = PathOf(FALSE, ws);
        if (FAILED(hr))
            return hr;
        *ppszDisplayName = ComTaskStrDup(ws.c_str());
        return *ppszDisplayName != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // Writing the name resolves it through SetName, while other writes are simply stored. Reads
    // try the name, the list and the file properties before the store, so a stored value under one
    // of those file property numbers is not what a read returns.
    HRESULT Access(DWORD dwOp, DWORD, DWORD, DWORD dwPropId, VARIANT* pvar) override
    {
        if (pvar == nullptr)
            return E_POINTER;
        if (dwOp == kOfobWrite)
            return dwPropId == kOfobPropName ? SetName(pvar) : m_props.Put(dwPropId, pvar);
        if (dwOp != kOfobRead)
            return E_INVALIDARG;
        // The variant is initialised, not cleared, so a reader must not pass one that still owns
        // something.
        VariantInit(pvar);
        if (dwPropId == kOfobPropName) {
            std::u16string ws;
            const HRESULT hr = PathOf(FALSE, ws);
            if (FAILED(hr))
                return hr;
            return SafeText(pvar, ws);
        }
        if (dwPropId == kOfobPropPath) {
            // The lock is held until the bytes are copied, because SetName on another thread frees
            // the old list.
            std::lock_guard<std::mutex> guard(m_lock);
            // Without a name this read succeeds with VT_EMPTY, unlike the name property, which
            // fails with MK_E_NOSTORAGE.
            if (m_pidl == nullptr)
                return S_OK;
            SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, ILGetSize(m_pidl));
            if (psa == nullptr)
                return E_OUTOFMEMORY;
            // Only the existing part of the name is in the list; the missing rest in m_pszTail is
            // not passed on here.
            std::memcpy(psa->pvData, m_pidl, ILGetSize(m_pidl));
            pvar->vt = VT_ARRAY | VT_UI1;
            pvar->parray = psa;
            return S_OK;
        }
        if (IsFileProperty(dwPropId))
            return FileProperty(dwPropId, pvar);
        return m_props.Get(dwPropId, pvar);
    }
    // Answers the type a read would give without making the value. The name and the list count as
    // VT_EMPTY until a name is set.
    HRESULT PropertyType(DWORD dwPropId, VARTYPE* pvt) override
    {
        if (pvt != nullptr && IsFileProperty(dwPropId)) {
            *pvt = dwPropId == kOfobPropExists || dwPropId == kOfobPropAttributes ? VARTYPE(VT_I4) : VARTYPE(VT_ARRAY | VT_I2);
            return S_OK;
        }
        if (pvt != nullptr && (dwPropId == kOfobPropName || dwPropId == kOfobPropPath)) {
            std::lock_guard<std::mutex> guard(m_lock);
            *pvt = m_pidl == nullptr ? VARTYPE(VT_EMPTY) : VARTYPE(VT_ARRAY | (dwPropId == kOfobPropName ? VT_I2 : VT_UI1));
            return S_OK;
        }
        return m_props.Type(dwPropId, pvt);
    }
    HRESULT Connect(ULONG_PTR, DWORD, IUnknown* pPeer) override
    {
        m_props.Connect(pPeer);
        return S_OK;
    }
    HRESULT Disconnect(ULONG_PTR, DWORD) override
    {
        m_props.Disconnect();
        return S_OK;
    }

private:
    // Private, so the object can only end through Release and cannot be put on the stack.
    ~COfobItem()
    {
        ILFree(m_pidl);
        CoTaskMemFree(m_pszTail);
    }

    // Text goes out as an array of 16-bit units with its closing zero, the form SetName takes in.
    // The text "ab" becomes three elements.
    static HRESULT SafeText(VARIANT* pvar, const std::u16string& ws)
    {
        SAFEARRAY* psa = SafeArrayCreateVector(VT_I2, 0, ULONG(ws.size() + 1));
        if (psa == nullptr)
            return E_OUTOFMEMORY;
        std::memcpy(psa->pvData, ws.c_str(), (ws.size() + 1) * sizeof(WCHAR));
        pvar->vt = VT_ARRAY | VT_I2;
        pvar->parray = psa;
        return S_OK;
    }

    // These numbers are worked out on each read by FileProperty. A number added here also needs
    // its type in PropertyType and its case there.
    static bool IsFileProperty(DWORD dwPropId)
    {
        return dwPropId == kOfobPropExists || dwPropId == kOfobPropAttributes || dwPropId == kOfobPropAltName ||
               dwPropId == kOfobPropFileName || dwPropId == kOfobPropSharedName || dwPropId == kOfobItemTyped ||
               dwPropId == kOfobItemFullPath;
    }

    // What the item tells of the file or folder it names. An item inside a registered namespace
    // has no plain path: its path properties give the virtual path instead.
    HRESULT FileProperty(DWORD dwPropId, VARIANT* pvar)
    {
        std::u16string wsPlain;
        // A failure is not an error here: it marks an item with no plain path, or with no name at
        // all.
        const bool fPlain = SUCCEEDED(PathOf(TRUE, wsPlain));
        if (dwPropId == kOfobPropExists || dwPropId == kOfobPropAttributes) {
            // A plain path exists when the file system finds it; an item with none exists
            // when its whole name resolved.
            const LONG lAttributes = fPlain ? Attributes(PlatUtf16ToUtf8(wsPlain.c_str(), wsPlain.size())) : 0;
            // This relies on Attributes giving 0 only when the file system does not find the path.
            bool fWhole = lAttributes != 0;
            if (!fPlain) {
                std::lock_guard<std::mutex> guard(m_lock);
                // A tail left over means the last part or parts of the name were not found, so the
                // item counts as missing.
                fWhole = m_pidl != nullptr && m_pszTail == nullptr;
            }
            const LONG lValue = dwPropId == kOfobPropAttributes ? lAttributes : (fWhole ? 1 : 0);
            pvar->vt = VT_I4;
            pvar->lVal = lValue;
            return S_OK;
        }
        std::u16string ws;
        if (dwPropId == kOfobItemTyped) {
            // The guard ends with this block, because PathOf below locks the same mutex, which is
            // not recursive.
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_wsTyped.empty())
                return SafeText(pvar, m_wsTyped);
        }
        // kOfobPropSharedName is left out of this test, so it gives the virtual path even when a
        // plain one exists.
        if ((dwPropId == kOfobPropAltName || dwPropId == kOfobPropFileName || dwPropId == kOfobItemFullPath) && fPlain) {
            ws = wsPlain;
        } else {
            const HRESULT hr = PathOf(FALSE, ws);
            if (FAILED(hr))
                return hr;
        }
        if (dwPropId == kOfobItemTyped) {
            const size_t iSep = ws.find_last_of(u"/\\");
            // Keeps what follows the last separator: "/docs/a.txt" gives "a.txt". A path that ends
            // in a separator has no last part and stays whole.
            if (iSep != std::u16string::npos && iSep + 1 < ws.size())
                ws = ws.substr(iSep + 1);
        }
        return SafeText(pvar, ws);
    }

    static LONG Attributes(const std::string& strPath)
    {
        struct stat st {};
        // stat follows symbolic links, so a link is described by its target and a dangling link
        // gives 0, like a missing file.
        if (::stat(strPath.c_str(), &st) != 0)
            return 0;
        LONG l = S_ISDIR(st.st_mode) ? kOfobAttrFolder : kOfobAttrNormal;
        // Read-only as the file layer reads it: no owner write bit, whoever runs the program.
        if ((st.st_mode & S_IWUSR) == 0)
            l |= kOfobAttrReadOnly;
        return l;
    }

    // A name: its deepest existing part as a list and the missing rest, which a new file's
    // name may have.
    HRESULT SetName(const VARIANT* pvar)
    {
        // An empty array is refused here, so cch - 1 below cannot wrap round.
        if (pvar->vt != (VT_ARRAY | VT_I2) || pvar->parray == nullptr || pvar->parray->rgsabound[0].cElements == 0)
            return TYPE_E_TYPEMISMATCH;
        const auto* pwsz = static_cast<const WCHAR*>(pvar->parray->pvData);
        const ULONG cch = pvar->parray->rgsabound[0].cElements;
        if (pwsz[cch - 1] != 0)
            return E_INVALIDARG;             // the text must end inside the array
        LPITEMIDLIST pidl = nullptr;
        LPWSTR pszTail = nullptr;
        // The name is resolved before the lock is taken and before the old one is freed, so a name
        // that fails to resolve leaves the item as it was.
        const HRESULT hr = g_ofobHooks.pfnIdListFromPath != nullptr
                               ? g_ofobHooks.pfnIdListFromPath(pwsz, &pidl, &pszTail)
                               : E_NOTIMPL;
        if (FAILED(hr))
            return hr;
        std::lock_guard<std::mutex> guard(m_lock);
        // The item now owns the new list and tail. Both are swapped under one lock, so PathOf
        // cannot join the list of one name to the tail of another.
        ILFree(m_pidl);
        CoTaskMemFree(m_pszTail);
        m_pidl = pidl;
        m_pszTail = pszTail;
        return S_OK;
    }

    // Joins the list and the missing tail into one path, plain or virtual by bPlain. The caller
    // must not hold m_lock.
    HRESULT PathOf(BOOL bPlain, std::u16string& ws)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_pidl == nullptr)
            return MK_E_NOSTORAGE;
        LPWSTR psz = nullptr;
        // The hook runs with the lock held so that the list and tail stay alive during the call.
        // It must not call back into this item's name or path.
        const HRESULT hr = g_ofobHooks.pfnPathFromIdList != nullptr
                               ? g_ofobHooks.pfnPathFromIdList(m_pidl, m_pszTail, &psz, bPlain)
                               : E_NOTIMPL;
        if (SUCCEEDED(hr))
            ws = psz;
        CoTaskMemFree(psz);
        return hr;
    }

    // Starts at one, the creator's reference, which OfobItemCreate drops after its query.
    std::atomic<ULONG> m_cRef{1};
    std::mutex m_lock;
    LPITEMIDLIST m_pidl = nullptr;           // the existing part of the name
    LPWSTR m_pszTail = nullptr;              // the missing rest, or null
    std::u16string m_wsTyped;                // the name the user typed for it, or empty
    COfobPropStore m_props;

    friend HRESULT(::OfobItemSetTyped)(IMoniker* pItem, LPCWSTR pszTyped);
};

}  // namespace

HRESULT OfobItemSetTyped(IMoniker* pItem, LPCWSTR pszTyped)
{
    if (pItem == nullptr || pszTyped == nullptr)
        return E_POINTER;
    // Only items of this file reach here (the file dialog makes them with OfobItemCreate).
    auto* pOurs = static_cast<COfobItem*>(pItem);
    // An empty text here is the same as no typed name, and a read then falls back to the last part
    // of the path.
    std::lock_guard<std::mutex> guard(pOurs->m_lock);
    pOurs->m_wsTyped = pszTyped;
    return S_OK;
}

// A null name gives an item without one, to be named later through Access. A name that cannot be
// resolved makes the whole creation fail, and no item is returned.
HRESULT OfobItemCreate(LPCWSTR pszName, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    auto* pItem = new (std::nothrow) COfobItem;
    if (pItem == nullptr)
        return E_OUTOFMEMORY;
    HRESULT hr = S_OK;
    if (pszName != nullptr) {
        VARIANT var;
        VariantInit(&var);
        // One more element than the text's length holds the closing zero, which SetName insists
        // on.
        SAFEARRAY* psa = SafeArrayCreateVector(VT_I2, 0, ULONG(ComWideLen(pszName) + 1));
        if (psa == nullptr) {
            hr = E_OUTOFMEMORY;
        } else {
            std::memcpy(psa->pvData, pszName, (ComWideLen(pszName) + 1) * sizeof(WCHAR));
            var.vt = VT_ARRAY | VT_I2;
            var.parray = psa;
            hr = static_cast<IOfobProps*>(pItem)->Access(kOfobWrite, 0, 0, kOfobPropName, &var);
            // The array is still owned here after the write, since SetName keeps only the list and
            // tail made from it.
            VariantClear(&var);
        }
    }
    if (SUCCEEDED(hr))
        hr = static_cast<IMoniker*>(pItem)->QueryInterface(riid, ppv);
    // After a successful query the caller's reference remains; otherwise this one was the last and
    // the item is deleted.
    static_cast<IMoniker*>(pItem)->Release();
    return hr;
}
