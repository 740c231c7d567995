// macroproject.h: a document's macro project kept in its prefix as one packet of type 61, the
// compound-file image of the project; the holder of a storage in global memory that carries the
// image between the packet and the macro host; and the count of a document's linked objects.
#pragma once

#include "platform/com/storage.h"
#include "platform/win/wintypes.h"

class CDocument;
struct PFXAREA;

inline constexpr BYTE kObjProjectPacketType = 61;
inline constexpr BYTE kObjProjectPacketFlags = 8;   // given when the packet is first written

// A storage kept in moveable global memory: the memory, its locked address while the bytes are
// handed out, the byte array over the memory and the storage on it. The holder owns the memory
// from AllocBuffer or CreateNew until Release; the byte array never frees it.
class CMemoryStorage {
public:
    CMemoryStorage() = default;
    ~CMemoryStorage();
    CMemoryStorage(const CMemoryStorage&) = delete;
    CMemoryStorage& operator=(const CMemoryStorage&) = delete;

    // A transacted compound file on a new byte array over new memory (create, deny-write,
    // read-write): S_OK with one reference for the caller in *ppStorage; else the failure, the
    // holder empty again.
    HRESULT CreateNew(IStorage** ppStorage);
    // cb bytes of moveable global memory, locked: their address, or null (the holder empty)
    // when cb is not above 0 or the memory cannot be had. What the holder held goes first.
    BYTE* AllocBuffer(SIZE_T cb);
    // Unlocks the buffer, puts a byte array over it and opens the storage in it (transacted,
    // deny-write, read-write): S_OK with one reference in *ppStorage; else the failure, the
    // buffer's memory still held.
    HRESULT OpenFromBuffer(IStorage** ppStorage);
    // Lets the storage and the byte array go, keeping their memory, and gives the bytes: their
    // count and locked address (valid until Release). E_UNEXPECTED without memory.
    HRESULT GetBytes(SIZE_T* pcb, const BYTE** ppb);
    // Lets the storage and the byte array go and frees the memory.
    void Release();

    [[nodiscard]] bool HasStorage() const { return m_pStorage != nullptr; }

private:
    // Lets the storage and the byte array go; the memory stays.
    void ReleaseInterfaces();

    HGLOBAL m_hMem = nullptr;
    BYTE* m_pLocked = nullptr;
    ILockBytes* m_pLockBytes = nullptr;
    IStorage* m_pStorage = nullptr;
};

// Loads the active document's macro project from packet dwId of the current document's prefix
// area: only with the macro host started and ready to open projects. 1 when there was nothing
// to load (no host, no active document, an empty packet); else 0, also when the load failed
// (the project then stays as it was and the document keeps no storage). The document open runs
// it for a packet of type 61; its answer never ends the open.
int ObjLoadProjectPacket(DWORD dwId);
// Saves the active document's macro project into packet 61 of pArea, resizing the packet or
// making it (flags 8). 0 when written and when there was nothing to write (no project, nothing
// to save, no host, a storage that did not take the commit); 1 when the storage could not be
// made, the project did not save into it or the packet could not be written. The packet is
// untouched unless the project's bytes were had whole.
int ObjSaveProjectPacket(PFXAREA* pArea);
// The number of the active document window's objects whose data packet is in use (a use count
// above 0 in the current document's area); 0 without a window or objects.
[[nodiscard]] int ObjCountLinkedObjects();
// Lets go of the storage the document keeps for its project (the document or its project is
// going).
void ObjReleaseProjectStorage(CDocument* pDoc);
