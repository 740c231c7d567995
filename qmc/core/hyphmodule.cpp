// hyphmodule.cpp: the writing tools' hyphenation module: libhyphen's patterns behind the
// request entry the hyphenation loader calls, and the installation of one module file per
// language whose patterns the system has.
#include "core/hyphmodule.h"

#include "core/folders.h"
#include "core/locale.h"
#include "core/regkey.h"
#include "format/state/cursor.h"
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

// A replacement text of the patterns ("ff=f") as the 16-bit texts before and after its '=';
// false when it has no '=' or a sequence its character set cannot read.
bool HyphenRepTexts(const HyphenDict& dict, const char* psz, std::u16string* pBefore, std::u16string* pAfter)
{
    std::u16string* pOut = pBefore;
    bool bBreak = false;
    for (const BYTE* p = reinterpret_cast<const BYTE*>(psz); *p != 0;) {
        if (*p == '=' && !bBreak) {
            bBreak = true;
            pOut = pAfter;
            ++p;
            continue;
        }
        if (dict.utf8 == 0 || *p < 0x80) {
            pOut->push_back(char16_t(*p++));
            continue;
        }
        // UTF-8 of two or three bytes: the characters the word itself may hold.
        if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            pOut->push_back(char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if ((*p & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            pOut->push_back(char16_t(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        } else {
            return false;
        }
    }
    return bBreak;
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
    std::vector<SYSHYPHENREP> reps(last.size());
    for (size_t i = 0; nFailed == 0 && i < last.size(); ++i) {
        const char c = hyphens[last[i]];
        if (c < '1' || c > '9' || ((c - '0') & 1) == 0)
            continue;
        // A break with a changed spelling: the change starts pos characters back from the
        // break's character and cuts cut of them; its text, in the patterns' character set,
        // holds '=' where the word breaks. Only a change that keeps the cut characters and adds
        // letters is offered: the page shows every character of the text, so one that takes
        // letters away ("ck" as "k-k") cannot be written.
        if (ppRep != nullptr && ppRep[last[i]] != nullptr) {
            const int nBack = pPos != nullptr ? pPos[last[i]] : 0;
            const int nCut = pCut != nullptr ? pCut[last[i]] : 0;
            std::u16string before;
            if (nBack < 1 || nCut < 0 || size_t(nBack) > i + 1 || i + 1 - size_t(nBack) + size_t(nCut) > last.size() ||
                !HyphenRepTexts(*pDict, ppRep[last[i]], &before, &reps[i].after))
                continue;
            const size_t iStart = i + 1 - size_t(nBack);
            const WCHAR16* pWord = static_cast<const WCHAR16*>(req.pInput);
            size_t k = 0;
            while (k < size_t(nCut) && k < before.size() && before[k] == pWord[iStart + k])
                ++k;
            if (k < size_t(nCut) || iStart + size_t(nCut) == 0) {
                reps[i] = SYSHYPHENREP{};
                continue;
            }
            reps[i].cKept = iStart + size_t(nCut);
            reps[i].before = before.substr(k);
        }
        priority[i] = BYTE(c - '0');
    }
    if (ppRep != nullptr) {
        for (size_t i = 0; i < strWord.size(); ++i)
            free(ppRep[i]);
        free(ppRep);
    }
    free(pPos);
    free(pCut);
    (void)SysHyphenWriteAnswer(priority.data(), priority.size(), pOut, cbOut, &reps);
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

size_t SysHyphenWriteAnswer(const BYTE* aPriority, size_t cChars, BYTE* pOut, size_t cbOut,
                            const std::vector<SYSHYPHENREP>* pReps)
{
    if (pOut == nullptr || cbOut == 0)
        return 0;
    size_t cb = 0;
    // A break after the last character is none; each entry needs its bytes and the zero.
    for (size_t i = 0; i + 1 < cChars; ++i) {
        if ((aPriority[i] & 1) == 0)
            continue;
        const SYSHYPHENREP* pRep = pReps != nullptr && i < pReps->size() && (*pReps)[i].cKept != 0 ? &(*pReps)[i] : nullptr;
        if (pRep == nullptr) {
            const size_t nPos = 2 * (i + 1);
            if (nPos >= kHyphenPositionEnd || cb + 3 > cbOut)
                break;
            pOut[cb++] = BYTE(nPos);
            pOut[cb++] = aPriority[i];
            continue;
        }
        if (pRep->cKept == 0 || pRep->cKept >= cChars)
            continue;
        const size_t nPos = 2 * pRep->cKept;
        const size_t cbBefore = 2 * pRep->before.size();
        const size_t cbAfter = 2 * pRep->after.size();
        if (nPos >= kHyphenPositionEnd || cbBefore > 0xFF || cbAfter > 0xFF || cb + 6 + cbBefore + cbAfter + 1 > cbOut)
            break;
        pOut[cb++] = BYTE(nPos);
        pOut[cb++] = aPriority[i];
        pOut[cb++] = 0xFD;
        pOut[cb++] = 0;
        pOut[cb++] = BYTE(cbBefore);
        for (const char16_t ch : pRep->before) {
            pOut[cb++] = BYTE(ch);
            pOut[cb++] = BYTE(ch >> 8);
        }
        pOut[cb++] = BYTE(cbAfter);
        for (const char16_t ch : pRep->after) {
            pOut[cb++] = BYTE(ch);
            pOut[cb++] = BYTE(ch >> 8);
        }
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
        PlatAddComponentEntries(strModule.substr(strModule.find_last_of('/') + 1).c_str(),
                              {{kSysHyphenEntry, reinterpret_cast<FARPROC>(
                                                     reinterpret_cast<void (*)()>(&SysHyphenModuleRequest))}});
        ++cInstalled;
    }
    return cInstalled;
}

int SysLoadHyphenZoneDefaults()
{
    char szCode[16] = {};
    (void)SysGetSuiteLanguage(szCode);
    int cTaken = 0;
    for (const auto& [nItem, pbZone] : {std::pair{kSysLocaleLeftHZone, &g_fmtHyphZoneDefaults.bLeft},
                                        std::pair{kSysLocaleRightHZone, &g_fmtHyphZoneDefaults.bRight}}) {
        char szValue[32] = {};
        if (SysGetLocaleText(szCode, nItem, szValue, sizeof szValue) != kSysLocaleTextOk)
            continue;
        char* pEnd = nullptr;
        const long lPercent = std::strtol(szValue, &pEnd, 10);
        if (pEnd == szValue || *pEnd != '\0' || lPercent < 0 || lPercent > 99)
            continue;
        // The zone codes' unit: 256ths, rounded as the zone commands round a percentage.
        *pbZone = BYTE((lPercent * 256 + 50) / 100);
        ++cTaken;
    }
    return cTaken;
}
