// macroproject.cpp: the macro project packet (type 61) between the document's prefix and the
// macro host, over a storage kept in global memory; the count of a document's linked objects.
#include "files/macroproject.h"

#include "bars/barseams.h"
#include "core/app.h"
#include "engine/engstate.h"
#include "frame/seams.h"
#include "frame/mainservices.h"
#include "objects/docobjseams.h"
#include "objects/vbaseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/vba/vbakit.h"

#include <map>
#include <memory>

namespace {

// In transacted mode, changes reach the underlying bytes only on Commit.
constexpr DWORD kStgModeCreate = STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kStgModeOpen = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;

// The storage each document keeps for its project after a load.
std::map<CDocument*, std::unique_ptr<CMemoryStorage>> s_projectStorages;

// The document's project with one reference for the caller, or null.
IVbaProject* MacroDocProject(CDocument* pDoc)
{
    // The query hands over a reference, so each caller that gets a project must release it on
    // every way out.
    void* pv = nullptr;
    if (pDoc == nullptr || FAILED(VbaDocQueryProject(pDoc, &kIidVbaProject, &pv)))
        return nullptr;
    return static_cast<IVbaProject*>(pv);
}

} // namespace

// ---- CMemoryStorage ---------------------------------------------------------------------------

CMemoryStorage::~CMemoryStorage() { Release(); }

// Builds an empty storage over new global memory. The object keeps one reference to the storage
// and gives the caller another; anything held before is freed first.
HRESULT CMemoryStorage::CreateNew(IStorage** ppStorage)
{
    if (ppStorage == nullptr)
        return E_POINTER;
    *ppStorage = nullptr;
    Release();
    // Without delete on release, the memory outlives the lock bytes. GetBytes depends on this, and
    // Release frees the handle itself.
    HRESULT hr = CreateILockBytesOnHGlobal(nullptr, /*fDeleteOnRelease=*/FALSE, &m_pLockBytes);
    if (SUCCEEDED(hr))
        hr = GetHGlobalFromILockBytes(m_pLockBytes, &m_hMem);
    if (SUCCEEDED(hr))
        hr = StgCreateDocfileOnILockBytes(m_pLockBytes, kStgModeCreate, 0, &m_pStorage);
    if (FAILED(hr)) {
        Release();
        return hr;
    }
    m_pStorage->AddRef();
    *ppStorage = m_pStorage;
    return S_OK;
}

// Gives a locked buffer for the caller to fill before OpenFromBuffer. The pointer holds only until
// that call unlocks the memory or Release frees it. Null for a size of zero or when memory runs
// out.
BYTE* CMemoryStorage::AllocBuffer(SIZE_T cb)
{
    Release();
    if (cb == 0)
        return nullptr;
    m_hMem = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (m_hMem == nullptr)
        return nullptr;
    m_pLocked = static_cast<BYTE*>(GlobalLock(m_hMem));
    if (m_pLocked == nullptr)
        Release();
    return m_pLocked;
}

// Opens the bytes put into AllocBuffer's memory as a storage; without such memory it answers
// E_UNEXPECTED. A failure keeps the memory, which goes with this object.
HRESULT CMemoryStorage::OpenFromBuffer(IStorage** ppStorage)
{
    if (ppStorage == nullptr)
        return E_POINTER;
    *ppStorage = nullptr;
    if (m_hMem == nullptr)
        return E_UNEXPECTED;
    // The caller's lock is given up first, since from here the lock bytes object works on the same
    // handle.
    if (m_pLocked != nullptr) {
        GlobalUnlock(m_hMem);
        m_pLocked = nullptr;
    }
    HRESULT hr = S_OK;
    if (m_pLockBytes == nullptr)
        hr = CreateILockBytesOnHGlobal(m_hMem, /*fDeleteOnRelease=*/FALSE, &m_pLockBytes);
    if (SUCCEEDED(hr))
        hr = StgOpenStorageOnILockBytes(m_pLockBytes, nullptr, kStgModeOpen, nullptr, 0, &m_pStorage);
    if (FAILED(hr))
        return hr;
    m_pStorage->AddRef();
    *ppStorage = m_pStorage;
    return S_OK;
}

// Gives the memory behind the storage, its size being that of the whole global block. The bytes
// still belong to this object and go with it, so they must be used before it is destroyed or
// reused.
HRESULT CMemoryStorage::GetBytes(SIZE_T* pcb, const BYTE** ppb)
{
    if (pcb == nullptr || ppb == nullptr)
        return E_POINTER;
    *pcb = 0;
    *ppb = nullptr;
    // The storage must let go before its bytes are read, so a caller commits and releases its own
    // reference first.
    ReleaseInterfaces();
    if (m_hMem == nullptr)
        return E_UNEXPECTED;
    if (m_pLocked == nullptr)
        m_pLocked = static_cast<BYTE*>(GlobalLock(m_hMem));
    *pcb = GlobalSize(m_hMem);
    *ppb = m_pLocked;
    return m_pLocked != nullptr || *pcb == 0 ? S_OK : E_UNEXPECTED;
}

void CMemoryStorage::ReleaseInterfaces()
{
    // The storage is built on the lock bytes, so it goes first.
    if (m_pStorage != nullptr) {
        m_pStorage->Release();
        m_pStorage = nullptr;
    }
    if (m_pLockBytes != nullptr) {
        m_pLockBytes->Release();
        m_pLockBytes = nullptr;
    }
}

void CMemoryStorage::Release()
{
    // The interfaces still refer to the memory, so they are released before it is unlocked and
    // freed.
    ReleaseInterfaces();
    if (m_hMem == nullptr)
        return;
    if (m_pLocked != nullptr)
        GlobalUnlock(m_hMem);
    m_pLocked = nullptr;
    GlobalFree(m_hMem);
    m_hMem = nullptr;
}

// ---- The packet ------------------------------------------------------------------------------

void ObjReleaseProjectStorage(CDocument* pDoc)
{
    // Erasing the entry destroys the CMemoryStorage and frees its memory; a document without an
    // entry is left as it is.
    s_projectStorages.erase(pDoc);
}

// Answers 1 when the project is not taken up: no ready host, no document, or a packet that is
// missing or empty. Once loading has begun it answers 0, even if a later step fails.
int ObjLoadProjectPacket(DWORD dwId)
{
    // 1. Only a started host that can open projects takes a project.
    CQMApp* pApp = AppGetApp();
    if (pApp == nullptr || !pApp->InitVbaHost() || !pApp->OpenVbaProjects())
        return 1;
    // 2.
    CDocument* pDoc = FrmActiveDocument();
    PFXAREA* pArea = g_eng.pfx.pArea;
    // Without a prefix area the size becomes -1, so the one test below covers both a missing area
    // and an empty packet.
    const LONG lSize = pArea != nullptr ? getPrefixSize(pArea, dwId) : -1;
    if (pDoc == nullptr || lSize <= 0)
        return 1;
    ObjReleaseProjectStorage(pDoc);
    auto pMem = std::make_unique<CMemoryStorage>();
    BYTE* pb = pMem->AllocBuffer(SIZE_T(lSize));
    // A packet that reads short is damaged: the project is not handed a part of it.
    if (pb == nullptr || readPrefixData(pArea, dwId, 0, pb, lSize) != lSize)
        return 0;
    if (!VbaDocCreateProject(pDoc))
        return 0;
    IVbaProject* pProject = MacroDocProject(pDoc);
    if (pProject == nullptr)
        return 0;
    IStorage* pStorage = nullptr;
    HRESULT hr = pMem->OpenFromBuffer(&pStorage);
    if (SUCCEEDED(hr)) {
        hr = pProject->LoadFromStorage(pStorage);
        // This drops only the caller's reference; pMem holds its own, along with the memory
        // underneath.
        pStorage->Release();
    }
    pProject->Release();
    // 3. The document keeps the storage only when the project was loaded from it.
    if (SUCCEEDED(hr))
        s_projectStorages[pDoc] = std::move(pMem);
    return 0;
}

// Answers 0 when the packet is written or there is nothing to save, and 1 when building the
// storage or writing the packet fails.
int ObjSaveProjectPacket(PFXAREA* pArea)
{
    // 1.
    CDocument* pDoc = FrmActiveDocument();
    IVbaProject* pProject = MacroDocProject(pDoc);
    if (pProject == nullptr)
        return 0;
    CQMApp* pApp = AppGetApp();
    // The tests run from left to right, so the COM server is probed only for a changed project,
    // and m_bVbaActive is read after that probe.
    if (pProject->IsDirty() != S_OK || pApp == nullptr || !pApp->ProbeComServer() || !pApp->m_bVbaActive ||
        pArea == nullptr) {
        pProject->Release();
        return 0;
    }
    // 2.
    CMemoryStorage mem;
    IStorage* pStorage = nullptr;
    if (FAILED(mem.CreateNew(&pStorage))) {
        pProject->Release();
        return 1;
    }
    if (FAILED(pProject->SaveToStorage(pStorage))) {
        pStorage->Release();
        pProject->Release();
        return 1;
    }
    // Without the commit, the memory read by GetBytes would lack what the project has just
    // written.
    const HRESULT hrCommit = pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();
    if (FAILED(hrCommit)) {
        pProject->SaveCompleted();
        pProject->Release();
        return 0;
    }
    pProject->Release();
    // 3.
    SIZE_T cb = 0;
    const BYTE* pb = nullptr;
    // Packet sizes are passed as LONG, so a block over 0x7FFFFFFF bytes is refused before the
    // casts below could turn it negative.
    if (FAILED(mem.GetBytes(&cb, &pb)) || cb > SIZE_T(0x7FFFFFFF))
        return 1;
    // A packet of this type already in the prefix is resized and written over, so saving again
    // adds no second one.
    DWORD dwId = getPrefix(pArea, kObjProjectPacketType, 1);
    if (dwId != 0) {
        if (setPrefixSize(pArea, dwId, LONG(cb)) != 0)
            return 1;
    } else {
        dwId = newPrefix(pArea, kObjProjectPacketType, kObjProjectPacketFlags, 0);
        if (dwId == 0)
            return 1;
    }
    // pb points into mem, which lives until this function returns, so the bytes are still there
    // for the write.
    if (cb != 0 && writePrefixData(pArea, dwId, 0, pb, LONG(cb)) != LONG(cb))
        return 1;
    return 0;
}

// ---- Linked objects --------------------------------------------------------------------------

int ObjCountLinkedObjects()
{
    // The packet ids come from the current window's table but are looked up in the engine's
    // current prefix area, so both must belong to the same document.
    const HWND hWnd = FrmCurDocWnd();
    const OBJWNDDOCOBJECT* pTable = hWnd != nullptr ? ObjGetWindowDocObject(hWnd) : nullptr;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pTable == nullptr || pArea == nullptr)
        return 0;
    int c = 0;
    for (DWORD dwPacket : pTable->adwDataPackets) {
        // An id of 0 is an empty place, and a packet with a count of 0 is not counted. Ids 0, 12
        // and 15 with counts of 2 for 12 and 0 for 15 give 1: packets are counted, not their uses.
        if (dwPacket != 0 && getPrefixCount(pArea, dwPacket) > 0)
            ++c;
    }
    return c;
}
