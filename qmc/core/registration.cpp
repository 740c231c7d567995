// registration.cpp: the class registration of the Macrolex automation object: sixteen key
// templates under HKEY_CLASSES_ROOT with seven symbols filled in.
#include "core/registration.h"

#include "core/appids.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/olereg.h"
#include "platform/afx/winapp.h"
#include "platform/com/guid.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/filedirs.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"

#include <array>
#include <string>
#include <vector>

namespace {

bool s_bRegistered = false;

// A key and its default value; a null value writes an empty one.
struct REGTEMPLATE {
    const char* pszKey;
    const char* pszValue;
};
constexpr std::array<REGTEMPLATE, 16> kTemplates{{
    {"CLSID\\%1", "%6 %5"},
    {"CLSID\\%1\\InprocHandler32", "ole32.dll"},
    {"CLSID\\%1\\LocalServer32", "%7 /Automation"},
    {"CLSID\\%1\\NotInsertable", nullptr},
    {"CLSID\\%1\\Programmable", nullptr},
    {"CLSID\\%1\\ProgId", "%3"},
    {"CLSID\\%1\\TypeLib", "%2"},
    {"CLSID\\%1\\Version", "%5"},
    {"CLSID\\%1\\VersionIndependentProgID", "%4"},
    {"%3", "%6 %5"},
    {"%3\\NotInsertable", nullptr},
    {"%3\\CLSID", "%1"},
    {"%4", "%6"},
    {"%4\\NotInsertable", nullptr},
    {"%4\\CurVer", "%3"},
    {"%4\\CLSID", "%1"},
}};

constexpr WORD kTypeLibMajor = 10;
constexpr WORD kTypeLibMinor = 0;

// The program's own path, as a client starts it.
std::string RegProgramPath()
{
    char sz[MAX_PATH * 4] = {};
    const DWORD n = GetModuleFileNameA(nullptr, sz, sizeof sz);
    return n == 0 || n >= sizeof sz ? std::string() : std::string(sz, n);
}

// The text with %1 to %7 replaced by the symbols.
std::string RegFill(const char* pszTemplate, const std::array<std::string, 7>& symbols)
{
    std::string s;
    for (const char* p = pszTemplate; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '7') {
            s += symbols[static_cast<size_t>(p[1] - '1')];
            ++p;
            continue;
        }
        s += *p;
    }
    return s;
}

// Deletes a key with all its sub-keys, depth first; the names are listed before any is deleted
// so that the enumeration never runs over a changing key. Nothing when the key cannot be opened.
void RegDeleteTree(HKEY hParent, const std::string& strKey)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hParent, strKey.c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    std::vector<std::string> names;
    char szName[256];
    for (DWORD i = 0;; ++i) {
        DWORD cch = sizeof szName;
        if (RegEnumKeyExA(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(szName, cch);
    }
    for (const std::string& strName : names)
        RegDeleteTree(hKey, strName);
    RegCloseKey(hKey);
    RegDeleteKeyA(hParent, strKey.c_str());
}

// Writes the default value of a key below HKEY_CLASSES_ROOT, creating the key as needed.
void RegWriteDefault(const std::string& strKey, const std::string& strValue)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                   static_cast<DWORD>(strValue.size() + 1));
    RegCloseKey(hKey);
}

// The folder part of a path, its separator included.
std::string RegFolderOf(const std::string& strPath)
{
    const size_t iSlash = strPath.rfind('/');
    return iSlash == std::string::npos ? std::string() : strPath.substr(0, iSlash + 1);
}

} // namespace

void AppScanProgramFolder(CDocTemplate* pTemplate)
{
    AppScanFolderOf(pTemplate, RegProgramPath());
}

void AppScanFolderOf(CDocTemplate* pTemplate, const std::string& strHost)
{
    if (pTemplate == nullptr)
        return;
    LPSTR pszOpen = WresLoadString(kWresModuleLanguage, kStrOpenVerb);
    LPSTR pszPrint = WresLoadString(kWresModuleLanguage, kStrPrintVerb);
    const std::string strOpen = pszOpen != nullptr ? pszOpen : "";
    const std::string strPrint = pszPrint != nullptr ? pszPrint : "";
    const bool bTexts = pszOpen != nullptr && pszPrint != nullptr;
    WresFreeString(pszOpen);
    WresFreeString(pszPrint);
    if (!bTexts)
        return;
    const std::string strIcons = RegFolderOf(strHost) + kIconLibraryName;
    if (strHost.empty() || _access(strHost.c_str(), 0) != 0 || _access(strIcons.c_str(), 0) != 0)
        return;
    CString strTypeId;
    CString strTypeName;
    if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty() ||
        !pTemplate->GetDocString(strTypeName, CDocTemplate::regFileTypeName) || strTypeName.IsEmpty())
        return;

    HKEY hDde = nullptr;
    const bool bDde = RegOpenKeyExA(HKEY_CLASSES_ROOT, "QM10Doc\\shell\\open\\ddeexec", 0, KEY_READ, &hDde) == ERROR_SUCCESS;
    if (hDde != nullptr)
        RegCloseKey(hDde);

    const std::string k = static_cast<const char*>(strTypeId);
    RegDeleteTree(HKEY_CLASSES_ROOT, k);
    const std::string strDdeCommand = "\"" + strHost + "\" /ddeex /smin :";
    RegWriteDefault(k, static_cast<const char*>(strTypeName));
    RegWriteDefault(k + "\\CLSID", ComGuidToString(kClsidQmDocument));
    RegWriteDefault(k + "\\DefaultIcon", strIcons + ",-5121");
    RegWriteDefault(k + "\\CurVer", "QM10Doc");
    RegWriteDefault(k + "\\shell", "open");
    RegWriteDefault(k + "\\shell\\open", strOpen);
    if (bDde) {
        RegWriteDefault(k + "\\shell\\open\\command", strDdeCommand);
        RegWriteDefault(k + "\\shell\\open\\ddeexec", "FileOpen(\"%1\") Display(1) QMActivate");
        RegWriteDefault(k + "\\shell\\open\\ddeexec\\application", "QMWin10_Macros");
        RegWriteDefault(k + "\\shell\\open\\ddeexec\\topic", "Commands");
    } else {
        RegWriteDefault(k + "\\shell\\open\\command", "\"" + strHost + "\" \"%1\"");
    }
    RegWriteDefault(k + "\\shell\\print", strPrint);
    RegWriteDefault(k + "\\shell\\print\\command", strDdeCommand);
    RegWriteDefault(k + "\\shell\\print\\ddeexec", "FileOpen(\"%1\") PrintFullDoc() CloseNoSave(1)");
    RegWriteDefault(k + "\\shell\\print\\ddeexec\\application", "QMWin10_Macros");
    RegWriteDefault(k + "\\shell\\print\\ddeexec\\topic", "Commands");
    // The printto key itself gets no default value: only its sub-keys are written.
    RegWriteDefault(k + "\\shell\\printto\\command", strDdeCommand);
    RegWriteDefault(k + "\\shell\\printto\\ddeexec", "PrintTo(\"%1\";\"%2\";\"%3\";\"%4\")");
    RegWriteDefault(k + "\\shell\\printto\\ddeexec\\application", "QMWin10_Macros");
    RegWriteDefault(k + "\\shell\\printto\\ddeexec\\topic", "Commands");
}

namespace {

// One class's registration: the sixteen key templates filled with its seven symbols and its type
// library from strTypeLib, at most once per run (fRegistered remembers it); or their removal.
int RegWriteClass(int nRegister, const std::array<std::string, 7>& symbols, const GUID& libid,
                  const std::string& strTypeLib, bool& fRegistered)
{
    if (nRegister == 1 && fRegistered)
        return 1;
    if (nRegister == 1) {
        for (const REGTEMPLATE& t : kTemplates) {
            const std::string strValue = t.pszValue != nullptr ? RegFill(t.pszValue, symbols) : std::string();
            RegSetValueA(HKEY_CLASSES_ROOT, RegFill(t.pszKey, symbols).c_str(), REG_SZ, strValue.c_str(),
                         static_cast<DWORD>(strValue.size() + 1));
        }
        AfxOleRegisterTypeLib(AfxGetInstanceHandle(), libid, strTypeLib.c_str());
        fRegistered = true;
        return 1;
    }
    AfxOleUnregisterTypeLib(libid, kTypeLibMajor, kTypeLibMinor, 0);
    // Deepest keys first, so that each parent is empty when its turn comes.
    for (auto it = kTemplates.rbegin(); it != kTemplates.rend(); ++it)
        RegDeleteKeyA(HKEY_CLASSES_ROOT, RegFill(it->pszKey, symbols).c_str());
    fRegistered = false;
    return 1;
}

bool s_bScriptRegistered = false;

}   // namespace

int AppRegisterOleClasses(int nRegister)
{
    const std::string strProgram = RegProgramPath();
    const std::array<std::string, 7> symbols{
        ComGuidToString(kClsidMacrolex), ComGuidToString(kLibidMacrolex), "Quillmark.Macrolex.10",
        "Quillmark.Macrolex", "a.0", "Quillmark.Macrolex Interface Object", strProgram,
    };
    // The type library lies beside the program under its base name.
    std::string strTlb = strProgram;
    const size_t iSlash = strTlb.rfind('/');
    const size_t iDot = strTlb.rfind('.');
    if (iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash))
        strTlb.resize(iDot);
    strTlb += ".TLB";
    return RegWriteClass(nRegister, symbols, kLibidMacrolex, strTlb, s_bRegistered);
}

int AppRegisterScriptClass(int nRegister)
{
    const std::string strProgram = RegProgramPath();
    const std::array<std::string, 7> symbols{
        ComGuidToString(kClsidQmScript), ComGuidToString(kLibidQmScript), kScriptProgId,
        kScriptIndependentProgId, "a.0", "Quillmark.Script interface object", strProgram,
    };
    // The script object's type library is among the program's own resources.
    return RegWriteClass(nRegister, symbols, kLibidQmScript, strProgram, s_bScriptRegistered);
}
