// storage.h: structured storage as the program reaches it: byte arrays over global memory
// (ILockBytes) and the storages opened on them. The byte arrays are real; compound files are
// not kept here, so creating or opening a storage on a byte array answers
// STG_E_UNIMPLEMENTEDFUNCTION and callers go on without one.
#pragma once

#include "platform/com/comobj.h"
#include "platform/win/globalmem.h"

#define STG_E_UNIMPLEMENTEDFUNCTION QM_HR(0x800300FE)

// Storage modes.
#define STGM_READWRITE 0x00000002L
#define STGM_SHARE_DENY_WRITE 0x00000020L
#define STGM_CREATE 0x00001000L
#define STGM_TRANSACTED 0x00010000L
// Commit flags.
#define STGC_DEFAULT 0

// A byte array that a storage lives on.
struct ILockBytes : IUnknown {
    // The array's size in bytes.
    virtual HRESULT GetSize(ULONGLONG* pcb) = 0;
protected:
    ~ILockBytes() = default;
};

// A storage: a tree of streams and storages inside one byte array.
struct IStorage : IUnknown {
    // Makes the changes of a transacted storage part of its byte array.
    virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
protected:
    ~IStorage() = default;
};

inline constexpr IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A byte array over the global memory block hGlobal (null: a new empty moveable block); with
// fDeleteOnRelease the array frees the block at its last release. S_OK with one reference in
// *pplkbyt; E_OUTOFMEMORY when no block could be made; E_POINTER without pplkbyt.
HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, ILockBytes** pplkbyt);
// The memory block under a byte array made by CreateILockBytesOnHGlobal; E_INVALIDARG for any
// other array.
HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal);
// A new compound file in the byte array. Compound files are not kept: answers
// STG_E_UNIMPLEMENTEDFUNCTION with *ppstgOpen null (E_POINTER without plkbyt or ppstgOpen).
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen);
// Opens the compound file in the byte array: as StgCreateDocfileOnILockBytes.
HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, IStorage* pstgPriority, DWORD grfMode, void* snbExclude,
                                   DWORD reserved, IStorage** ppstgOpen);
