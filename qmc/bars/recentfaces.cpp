// recentfaces.cpp: loading and saving the property bar's recent faces of a printer.
#include "bars/recentfaces.h"

#include "engine/seamlog.h"
#include "platform/win/registry.h"

#include <cstring>
#include <string>

namespace {

// Stores a printer's recent faces as value names under one registry key per printer, each name
// being the slot digit followed by the face name. Loading takes both from the name and never reads
// the value's data; saving rebuilds the key from the entries whose face is non-zero.
constexpr char kRecentKey[] = "Software\\Tavix\\Quillmark\\10\\Power Bar\\Power Bar Last Selected - ";

std::string RecentKeyOf(const char* pszPrinter)
{
    return std::string(kRecentKey) + (pszPrinter != nullptr ? pszPrinter : "");
}

}  // namespace

// SEAM: the property bar will also give each face its handle in the device's face
// enumeration; until that exists a loaded face's handle is its slot number plus one.
int BarLoadRecentFaces(FNTRECENTFACE* pFaces, const char* pszPrinter, BARFACEKNOWN pfnKnown, void* pContext)
{
    EngSeamRecord("BarLoadRecentFaces");
    // Cleared before the key is opened, so a printer with no key yields empty entries, and a zero
    // face can mark a free slot below.
    std::memset(pFaces, 0, sizeof(FNTRECENTFACE) * kFntRecentFaces);
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RecentKeyOf(pszPrinter).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    int nLoaded = 0;
    for (DWORD i = 0; i < kFntRecentFaces; ++i) {
        // Two extra characters: the slot digit in front and the terminating NUL.
        char szName[kFntRecentFaceChars + 2];
        DWORD cch = sizeof(szName);
        if (RegEnumValueA(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The slot comes from the name, not from the enumeration index: "3Arial" fills entry 3
        // even when enumerated first. If a digit repeats, the first one accepted wins.
        const int iSlot = szName[0] - '0';
        if (iSlot < 0 || iSlot >= kFntRecentFaces || szName[1] == 0 || pFaces[iSlot].face != 0)
            continue;
        if (pfnKnown != nullptr && !pfnKnown(szName + 1, pContext))
            continue;
        std::strncpy(pFaces[iSlot].name, szName + 1, kFntRecentFaceChars);
        // Adding one keeps slot 0 from looking empty.
        pFaces[iSlot].face = static_cast<UINT_PTR>(iSlot + 1);
        ++nLoaded;
    }
    RegCloseKey(hKey);
    return nLoaded;
}

BOOL BarSaveRecentFaces(const FNTRECENTFACE* pFaces, const char* pszPrinter)
{
    EngSeamRecord("BarSaveRecentFaces");
    const std::string strKey = RecentKeyOf(pszPrinter);
    // The face is part of the value name, so without this a changed slot 0 would leave its old
    // value beside the new one.
    RegDeleteKeyA(HKEY_CURRENT_USER, strKey.c_str());
    HKEY hKey = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, strKey.c_str(), &hKey) != ERROR_SUCCESS)
        return FALSE;
    for (int i = 0; i < kFntRecentFaces; ++i) {
        if (pFaces[i].face == 0)
            continue;
        const std::string strValue = std::to_string(i) + pFaces[i].name;
        RegSetValueExA(hKey, strValue.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    }
    RegCloseKey(hKey);
    return TRUE;
}
