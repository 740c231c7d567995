// dataobj.cpp: the CF_HDROP file list written and read within its block, and the medium release.
#include "platform/com/dataobj.h"

#include "platform/win/clipboard.h"
#include "platform/win/globalmem.h"

#include <cstring>

namespace {

// Packs file names into a CF_HDROP memory block and unpacks them again. The header is moved byte
// by byte, so its layout depends neither on struct padding nor on the host's byte order.
// ComDataObjectFiles asks a data object for such a block, lets ComReadDropFiles check and split
// it, and gives the medium back through ReleaseStgMedium. The reader clears the caller's list
// first and again when the block proves malformed, so a bad block leaves no partial names behind.
void DataPutDword(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(dw >> (8 * i));
}

DWORD DataGetDword(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

}  // namespace

void ReleaseStgMedium(STGMEDIUM* pMedium)
{
    if (pMedium == nullptr)
        return;
    // A medium with an owner is let go through that owner; freeing hGlobal here as well would
    // release the block twice.
    if (pMedium->pUnkForRelease != nullptr)
        pMedium->pUnkForRelease->Release();
    else if (pMedium->tymed == TYMED_HGLOBAL && pMedium->hGlobal != nullptr)
        GlobalFree(pMedium->hGlobal);
    *pMedium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
}

HGLOBAL ComMakeDropFiles(const std::vector<std::string>& files)
{
    // The extra byte is the empty name that ends the list: "a" and "bc" need 20 + 1 + 2 + 3 = 26
    // bytes. GMEM_ZEROINIT has already set that last byte to 0.
    size_t cb = kDropFilesHeaderSize + 1;
    for (const std::string& str : files)
        cb += str.size() + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    if (h == nullptr)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    DataPutDword(p, kDropFilesHeaderSize);   // pFiles; the point, fNC and fWide stay 0
    size_t off = kDropFilesHeaderSize;
    for (const std::string& str : files) {
        std::memcpy(p + off, str.c_str(), str.size() + 1);
        off += str.size() + 1;
    }
    GlobalUnlock(h);
    return h;
}

bool ComReadDropFiles(HGLOBAL hGlobal, std::vector<std::string>& files)
{
    files.clear();
    const SIZE_T cb = hGlobal != nullptr ? GlobalSize(hGlobal) : 0;
    if (cb < kDropFilesHeaderSize)
        return false;
    const auto* p = static_cast<const BYTE*>(GlobalLock(hGlobal));
    if (p == nullptr)
        return false;
    const DWORD off = DataGetDword(p);
    // Offset 16 holds fWide; only 8-bit names are split here, so a wide block is refused.
    const bool fWide = DataGetDword(p + 16) != 0;
    bool fWhole = off >= kDropFilesHeaderSize && off < cb && !fWide;
    // Each name must end inside the block; the empty name ends the list.
    for (size_t i = off; fWhole;) {
        const auto* psz = reinterpret_cast<const char*>(p + i);
        // The scan is capped at the bytes left, so a result equal to that cap means no terminator
        // was found.
        const size_t cch = strnlen(psz, cb - i);
        if (cch == cb - i) {
            fWhole = false;
            break;
        }
        if (cch == 0)
            break;
        files.emplace_back(psz, cch);
        i += cch + 1;
    }
    GlobalUnlock(hGlobal);
    if (!fWhole)
        files.clear();
    return fWhole;
}

bool ComDataObjectFiles(IDataObject* pDataObj, std::vector<std::string>& files)
{
    files.clear();
    if (pDataObj == nullptr)
        return false;
    FORMATETC fmt{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{TYMED_NULL, nullptr, nullptr};
    if (FAILED(pDataObj->GetData(&fmt, &medium)))
        return false;
    // The names are copied into files before the release, because the block may be gone after it.
    const bool fRead = medium.tymed == TYMED_HGLOBAL && ComReadDropFiles(medium.hGlobal, files);
    ReleaseStgMedium(&medium);
    return fRead && !files.empty();
}
