// registration.cpp: the class registration of the Macrolex automation object: sixteen key
// templates under HKEY_CLASSES_ROOT with seven symbols filled in.
#include "core/registration.h"

#include "core/appids.h"
#include "platform/afx/olereg.h"
#include "platform/afx/winapp.h"
#include "platform/com/guid.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"

#include <array>
#include <string>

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

} // namespace

int AppRegisterOleClasses(int nRegister)
{
    if (nRegister == 1 && s_bRegistered)
        return 1;
    const std::string strProgram = RegProgramPath();
    const std::array<std::string, 7> symbols{
        ComGuidToString(kClsidMacrolex), ComGuidToString(kLibidMacrolex), "Quillmark.Macrolex.10",
        "Quillmark.Macrolex", "a.0", "Quillmark.Macrolex Interface Object", strProgram,
    };
    if (nRegister == 1) {
        for (const REGTEMPLATE& t : kTemplates) {
            const std::string strValue = t.pszValue != nullptr ? RegFill(t.pszValue, symbols) : std::string();
            RegSetValueA(HKEY_CLASSES_ROOT, RegFill(t.pszKey, symbols).c_str(), REG_SZ, strValue.c_str(),
                         static_cast<DWORD>(strValue.size() + 1));
        }
        // The type library lies beside the program under its base name.
        std::string strTlb = strProgram;
        const size_t iSlash = strTlb.rfind('/');
        const size_t iDot = strTlb.rfind('.');
        if (iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash))
            strTlb.resize(iDot);
        strTlb += ".TLB";
        AfxOleRegisterTypeLib(AfxGetInstanceHandle(), kLibidMacrolex, strTlb.c_str());
        s_bRegistered = true;
        return 1;
    }
    AfxOleUnregisterTypeLib(kLibidMacrolex, kTypeLibMajor, kTypeLibMinor, 0);
    // Deepest keys first, so that each parent is empty when its turn comes.
    for (auto it = kTemplates.rbegin(); it != kTemplates.rend(); ++it)
        RegDeleteKeyA(HKEY_CLASSES_ROOT, RegFill(it->pszKey, symbols).c_str());
    s_bRegistered = false;
    return 1;
}
