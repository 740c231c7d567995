// hyphmodule.cpp: the writing tools' hyphenation module: libhyphen's patterns behind the
// request entry the hyphenation loader calls, and the installation of one module file per
// language whose patterns the system has.
#include "core/hyphmodule.h"

#include "core/folders.h"
#include "core/regkey.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/userdirs.h"
#include "platform/win/library.h"
#include "platform/win/registry.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#ifdef QM_HAVE_HYPHEN
#include <hyphen.h>
#endif

namespace {

// Characters of a word the module reads at most; the loader offers fewer.
constexpr size_t kHyphenWordRead = 64;
// The answer byte that says the word is not to be hyphenated.
constexpr BYTE kHyphenNotAtAll = 0xFF;
// Positions are single bytes below the markers.
constexpr size_t kHyphenPositionEnd = 0x80;

// The language codes the program uses and the pattern files that serve them, first found wins.
struct HYPHENLANG {
    char szCode[3];
    const char* apszFiles[3];
};
constexpr HYPHENLANG kHyphenLanguages[] = {
    {"US", {"hyph_en_US.dic", "hyph_en.dic", nullptr}},
    {"EN", {"hyph_en_US.dic", "hyph_en.dic", nullptr}},
    {"UK", {"hyph_en_GB.dic", "hyph_en_US.dic", "hyph_en.dic"}},
    {"CE", {"hyph_en_GB.dic", "hyph_en_US.dic", "hyph_en.dic"}},
    {"OZ", {"hyph_en_GB.dic", "hyph_en_US.dic", "hyph_en.dic"}},
    {"EJ", {"hyph_en_GB.dic", "hyph_en_US.dic", "hyph_en.dic"}},
    {"FR", {"hyph_fr.dic", "hyph_fr_FR.dic", nullptr}},
    {"CF", {"hyph_fr.dic", "hyph_fr_FR.dic", nullptr}},
    {"DE", {"hyph_de_DE.dic", nullptr, nullptr}},
    {"SD", {"hyph_de_CH.dic", "hyph_de_DE.dic", nullptr}},
    {"ES", {"hyph_es.dic", "hyph_es_ES.dic", nullptr}},
    {"EA", {"hyph_es.dic", "hyph_es_ES.dic", nullptr}},
    {"PO", {"hyph_pt_PT.dic", nullptr, nullptr}},
    {"BR", {"hyph_pt_BR.dic", nullptr, nullptr}},
    {"IT", {"hyph_it_IT.dic", nullptr, nullptr}},
    {"NL", {"hyph_nl_NL.dic", nullptr, nullptr}},
};

std::string HyphenModuleName(const std::string& strFolder, const char* pszCode)
{
    std::string s = strFolder;
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s + kSysHyphenPrefix + pszCode + ".dll";
}

// The pattern file a module file names: its first line; a relative name is in its folder.
std::string HyphenPatternOf(const std::string& strModule)
{
    std::ifstream in(strModule);
    std::string strLine;
    if (!in || !std::getline(in, strLine))
        return {};
    while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == ' '))
        strLine.pop_back();
    if (strLine.empty() || strLine.front() == '/')
        return strLine;
    return strModule.substr(0, strModule.find_last_of('/') + 1) + strLine;
}

void HyphenCopyName(const std::string& strName, void* pOutput)
{
    if (pOutput == nullptr)
        return;
    const HYTEXTREC* pRec = static_cast<const HYTEXTREC*>(pOutput);
    if (pRec->psz == nullptr)
        return;
    const size_t cch = std::min<size_t>(strName.size(), MAX_PATH);
    std::memcpy(pRec->psz, strName.data(), cch);
    pRec->psz[cch] = '\0';
}

#ifdef QM_HAVE_HYPHEN

HyphenDict* HyphenDictOf(const HYREQUEST& req)
{
    if (req.pWork == nullptr)
        return nullptr;
    HyphenDict* pDict = nullptr;
    std::memcpy(&pDict, req.pWork, sizeof pDict);
    return pDict;
}

void HyphenSetDict(HYREQUEST& req, HyphenDict* pDict)
{
    std::memcpy(req.pWork, &pDict, sizeof pDict);
}

// The word spelled in the patterns' character set, with the index of each character's last
// byte; false when a character has no spelling there.
bool HyphenSpell(const HyphenDict& dict, const WCHAR16* pWord, std::string* pstr, std::vector<size_t>* pLast)
{
    for (size_t i = 0; i < kHyphenWordRead && pWord[i] != 0; ++i) {
        const WCHAR16 ch = pWord[i];
        if (dict.utf8 == 0) {
            if (ch > 0xFF)
                return false;
            pstr->push_back(char(ch));
        } else if (ch < 0x80) {
            pstr->push_back(char(ch));
        } else if (ch < 0x800) {
            pstr->push_back(char(0xC0 | (ch >> 6)));
            pstr->push_back(char(0x80 | (ch & 0x3F)));
        } else if (ch >= 0xD800 && ch < 0xE000) {
            return false;                      // a surrogate half: no character of the patterns
        } else {
            pstr->push_back(char(0xE0 | (ch >> 12)));
            pstr->push_back(char(0x80 | ((ch >> 6) & 0x3F)));
            pstr->push_back(char(0x80 | (ch & 0x3F)));
        }
        pLast->push_back(pstr->size() - 1);
    }
    return true;
}

WORD HyphenWord(const HYREQUEST& req)
{
    HyphenDict* pDict = HyphenDictOf(req);
    if (pDict == nullptr)
        return kSysHyphenNotOpen;
    BYTE* pOut = static_cast<BYTE*>(req.pOutput);
    const size_t cbOut = req.wLanguage;
    if (pOut == nullptr || cbOut == 0 || req.pInput == nullptr)
        return kSysHyphenBadRequest;
    pOut[0] = 0;
    std::string strWord;
    std::vector<size_t> last;
    if (!HyphenSpell(*pDict, static_cast<const WCHAR16*>(req.pInput), &strWord, &last)) {
        if (cbOut >= 2) {
            pOut[0] = kHyphenNotAtAll;
            pOut[1] = 0;
        }
        return 0;
    }
    if (strWord.empty())
        return 0;
    std::vector<char> hyphens(strWord.size() + 5, 0);
    char** ppRep = nullptr;
    int* pPos = nullptr;
    int* pCut = nullptr;
    const int nFailed = hnj_hyphen_hyphenate3(pDict, strWord.data(), int(strWord.size()), hyphens.data(), nullptr,
                                              &ppRep, &pPos, &pCut, 2, 2, 2, 2);
    std::vector<BYTE> priority(last.size(), 0);
    for (size_t i = 0; nFailed == 0 && i < last.size(); ++i) {
        const char c = hyphens[last[i]];
        // A break with a replacement (a spelling that changes at the break) is not offered: the
        // patterns' replacement texts are in their own character set, not the answer's.
        if (ppRep != nullptr && ppRep[last[i]] != nullptr)
            continue;
        if (c >= '1' && c <= '9' && ((c - '0') & 1) != 0)
            priority[i] = BYTE(c - '0');
    }
    if (ppRep != nullptr) {
        for (size_t i = 0; i < strWord.size(); ++i)
            free(ppRep[i]);
        free(ppRep);
    }
    free(pPos);
    free(pCut);
    (void)SysHyphenWriteAnswer(priority.data(), priority.size(), pOut, cbOut);
    return 0;
}

WORD HyphenOpen(HYREQUEST& req)
{
    if (req.pWork == nullptr || req.pszFolder == nullptr)
        return kSysHyphenBadRequest;
    HyphenSetDict(req, nullptr);
    const char szCode[3] = {char(req.wLanguage & 0xFF), char(req.wLanguage >> 8), 0};
    const std::string strModule = HyphenModuleName(req.pszFolder, szCode);
    const std::string strPatterns = HyphenPatternOf(strModule);
    HyphenDict* pDict = strPatterns.empty() ? nullptr : hnj_hyphen_load(strPatterns.c_str());
    if (pDict == nullptr) {
        HyphenCopyName(strModule, req.pOutput);
        return kSysHyphenBadRequest;
    }
    HyphenSetDict(req, pDict);
    return 0;
}

WORD HyphenClose(HYREQUEST& req)
{
    if (HyphenDict* pDict = HyphenDictOf(req); pDict != nullptr) {
        hnj_hyphen_free(pDict);
        HyphenSetDict(req, nullptr);
    }
    return 0;
}

#endif // QM_HAVE_HYPHEN

} // namespace

bool SysHyphenModuleBuilt()
{
#ifdef QM_HAVE_HYPHEN
    return true;
#else
    return false;
#endif
}

size_t SysHyphenWriteAnswer(const BYTE* aPriority, size_t cChars, BYTE* pOut, size_t cbOut)
{
    if (pOut == nullptr || cbOut == 0)
        return 0;
    size_t cb = 0;
    // A break after the last character is none; each entry needs its two bytes and the zero.
    for (size_t i = 0; i + 1 < cChars; ++i) {
        if ((aPriority[i] & 1) == 0)
            continue;
        const size_t nPos = 2 * (i + 1);
        if (nPos >= kHyphenPositionEnd || cb + 3 > cbOut)
            break;
        pOut[cb++] = BYTE(nPos);
        pOut[cb++] = aPriority[i];
    }
    pOut[cb] = 0;
    return cb;
}

void SysHyphenModuleRequest(HYREQUEST* pRequest)
{
    if (pRequest == nullptr)
        return;
    HYREQUEST& req = *pRequest;
    switch (req.wCode) {
    case kHyRequestWorkSize:
        req.pWork = reinterpret_cast<void*>(uintptr_t(sizeof(void*)));
        req.wCode = 0;
        return;
#ifdef QM_HAVE_HYPHEN
    case kHyRequestOpen:
        req.wCode = HyphenOpen(req);
        return;
    case kHyRequestClose:
        req.wCode = HyphenClose(req);
        return;
    case kHyRequestHyphenate:
        req.wCode = HyphenWord(req);
        return;
#endif
    default:
        req.wCode = kSysHyphenBadRequest;
        return;
    }
}

int SysInstallHyphenModules(const std::string& strPatternFolder)
{
    if (!SysHyphenModuleBuilt())
        return 0;
    // The writing tools' folder: the one the registry names, else the program's own.
    std::string strFolder;
    if (!SysRegReadTextAt(kSysProofKey, kSysProofLocationValue, MAX_PATH, /*bFollowLinks=*/TRUE, &strFolder) ||
        strFolder.empty()) {
        strFolder = PlatUserDataDir() + "/" + kSysHyphenToolsFolder;
        HKEY hKey = nullptr;
        const char* pszSub = std::strchr(kSysProofKey, '\\') + 1;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, pszSub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
            ERROR_SUCCESS)
            return 0;
        const LONG lResult = RegSetValueExA(hKey, kSysProofLocationValue, 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>(strFolder.c_str()), DWORD(strFolder.size() + 1));
        RegCloseKey(hKey);
        if (lResult != ERROR_SUCCESS)
            return 0;
    }
    if (!SysMakeFolderTree(strFolder))
        return 0;
    std::string strPatterns = strPatternFolder;
    if (!strPatterns.empty() && strPatterns.back() != '/')
        strPatterns += '/';
    int cInstalled = 0;
    for (const HYPHENLANG& lang : kHyphenLanguages) {
        std::string strFile;
        for (const char* pszFile : lang.apszFiles) {
            if (pszFile != nullptr && SysFileExists(strPatterns + pszFile)) {
                strFile = strPatterns + pszFile;
                break;
            }
        }
        if (strFile.empty())
            continue;
        // A module file the user or an earlier run put there is kept as it stands.
        const std::string strModule = HyphenModuleName(strFolder, lang.szCode);
        if (!SysFileExists(strModule)) {
            std::ofstream out(strModule);
            out << strFile << '\n';
            if (!out)
                continue;
        }
        PlatRegisterComponent(strModule.substr(strModule.find_last_of('/') + 1).c_str(),
                              {{kSysHyphenEntry, reinterpret_cast<FARPROC>(
                                                     reinterpret_cast<void (*)()>(&SysHyphenModuleRequest))}});
        ++cInstalled;
    }
    return cInstalled;
}
