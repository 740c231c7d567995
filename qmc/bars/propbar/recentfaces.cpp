// recentfaces.cpp: loading and saving the property bar's recent faces of a printer.
#include "bars/propbar/recentfaces.h"

#include "core/regkey.h"
#include "platform/maker/oft/oftenum.h"
#include "platform/win/registry.h"

#include <cstring>
#include <string>

namespace {

constexpr char kRecentRoot[] = "HKEY_CURRENT_USER\\";
constexpr char kRecentKey[] = "Software\\Tavix\\Quillmark\\10\\Power Bar\\Power Bar Last Selected - ";
// A whole key path of this many characters or more is not written.
constexpr size_t kBarChoicesMaxPath = 260;

std::string RecentKeyOf(const char* pszPrinter)
{
    return std::string(kRecentKey) + (pszPrinter != nullptr ? pszPrinter : "");
}

}  // namespace

int BarLoadRecentFaces(FNTRECENTFACE* pFaces, const char* pszPrinter, BARFACEKNOWN pfnKnown, void* pContext)
{
    std::memset(pFaces, 0, sizeof(FNTRECENTFACE) * kFntRecentFaces);
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RecentKeyOf(pszPrinter).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    int nLoaded = 0;
    for (DWORD i = 0; i < kFntRecentFaces; ++i) {
        char szName[kFntRecentFaceChars + 2];
        DWORD cch = sizeof(szName);
        if (RegEnumValueA(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const int iSlot = szName[0] - '0';
        if (iSlot < 0 || iSlot >= kFntRecentFaces || szName[1] == 0 || pFaces[iSlot].face != 0)
            continue;
        if (pfnKnown != nullptr && !pfnKnown(szName + 1, pContext))
            continue;
        // The face's handle in the library's enumeration; a face it no longer has stays empty.
        const DWORD hFace = COFTEnumFonts::FindFace(szName + 1);
        if (hFace == 0)
            continue;
        std::strncpy(pFaces[iSlot].name, szName + 1, kFntRecentFaceChars);
        pFaces[iSlot].face = static_cast<UINT_PTR>(hFace);
        ++nLoaded;
    }
    RegCloseKey(hKey);
    return nLoaded;
}

BOOL BarSavePrinterChoices(const FNTRECENTFACE* pFaces, BYTE* pfChanged, const char* pszPrinter)
{
    const std::string strPath = std::string(kRecentRoot) + RecentKeyOf(pszPrinter);
    if (strPath.size() >= kBarChoicesMaxPath)
        return FALSE;
    // The parent key holds the printers' lists; this printer's list is made anew under it.
    const size_t cchParent = strPath.rfind('\\');
    const std::string strParent = strPath.substr(0, cchParent);
    const std::string strSubKey = strPath.substr(cchParent + 1);
    CSysRegKey parent(strParent.c_str(), kSysRegDefaultAccess);
    if (!parent.IsOpen())
        return FALSE;
    parent.DeleteSubKey(strSubKey.c_str());
    CSysRegKey list(parent.GetHandle(), strSubKey.c_str());
    if (!list.IsOpen())
        return FALSE;
    static constexpr BYTE kInUse[1] = {'0'};
    for (int i = 0; i < kFntRecentFaces; ++i) {
        if (pFaces[i].face == 0)
            continue;
        const std::string strValue = std::to_string(i) + pFaces[i].name;
        (void)list.SetValue(strValue.c_str(), kSysRegTypeText, kInUse, sizeof kInUse, FALSE, FALSE);
    }
    if (pfChanged != nullptr)
        *pfChanged = 0;
    return TRUE;
}
