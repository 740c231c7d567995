// notes.cpp: the notes-database exchange: opening a session imports the record's fields into
// the document summary, saving exports the summary, the at-sign bookmarks and the statistics,
// closing ends the session and lets the hook library go.
#include "core/notes.h"

#include "core/charmap.h"
#include "core/optlibs.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/sumfields.h"
#include "files/summary.h"
#include "files/statistics.h"
#include "format/codestep.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wds/wds.h"
#include "reference/bookmarkseams.h"
#include "tables/calc/datetext.h"

#include <cstdio>
#include <cstring>
#include <vector>

NOTESSTATE g_notes{};

namespace {

constexpr char kNotesClassField[] = "DocumentClass";
constexpr char kNotesClassValue[] = "Quillmark Document";
constexpr char kNotesDateFormat[] = "%d,%d,%d,%d,%d,%d";

// The entries, looked up in the library each session holds.
template <typename PFN>
PFN NotesEntry(const char* pszName)
{
    if (g_notes.hModule == nullptr)
        return nullptr;
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(GetProcAddress(g_notes.hModule, pszName)));
}

std::u16string NotesToWide(const char* psz)
{
    std::vector<WCHAR16> wide(std::strlen(psz) + 1, 0);
    Q6azTowz(wide.data(), psz);
    return std::u16string(reinterpret_cast<const char16_t*>(wide.data()));
}

// The date of a value text by the language's default format and then each further one; FALSE
// when none parses it.
BOOL NotesParseDate(const std::u16string& strText, TBLDATE* pDate)
{
    if (TblParseDate(strText.c_str(), TblDefaultDateFormat(), pDate))
        return TRUE;
    const std::vector<std::u16string>& formats = TblDateFormats();
    for (size_t i = 0; i < formats.size() && i < size_t(kTblFurtherDateFormats); ++i) {
        if (TblParseDate(strText.c_str(), formats[i].c_str(), pDate))
            return TRUE;
    }
    return FALSE;
}

// One field of the record into the summary; nothing when it has no definition or no value, or
// when it is a date that no format parses.
void NotesImportField(void* pRecord, WORD wField, NFXGETPROC pfnGet)
{
    CQMToken tok(wField);
    if (tok.SetParamCount(2) != 1)
        return;
    const FILSUMFIELDENTRY* pDef = FilSumFieldEntry(FilSumFindField(wField));
    if (pDef == nullptr)
        return;
    const std::string strName = NotesFieldText(reinterpret_cast<const char16_t*>(pDef->pwzName), TRUE);
    DWORD dw1 = 0;
    DWORD dw2 = 0;
    HGLOBAL hValue = nullptr;
    if (pfnGet(pRecord, strName.c_str(), &dw1, &dw2, &hValue) != 0 || hValue == nullptr)
        return;
    const auto* pszValue = static_cast<const char*>(GlobalLock(hValue));
    if (pszValue == nullptr) {
        GlobalFree(hValue);
        return;
    }
    const SIZE_T cbBlock = GlobalSize(hValue);
    const std::string strValue(pszValue, strnlen(pszValue, cbBlock));
    GlobalUnlock(hValue);
    GlobalFree(hValue);

    std::u16string strText = NotesToWide(strValue.c_str());
    const WORD wType = WORD(pDef->dwType);
    if (wType == kFilSumTypeDate) {
        TBLDATE date{};
        if (!NotesParseDate(strText, &date))
            return;
        char sz[96];
        std::snprintf(sz, sizeof sz, kNotesDateFormat, date.an[0], date.an[1], date.an[2], date.an[3], date.an[4],
                      date.an[5]);
        strText = NotesToWide(sz);
    }
    tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(strText.c_str()));
    tok.SetParamInteger(1, wType);
    (void)FilSumSetField(&tok);
}

void NotesSet(void* pRecord, NFXSETPROC pfnSet, const std::string& strName, const std::string& strValue)
{
    pfnSet(pRecord, strName.c_str(), strValue.c_str(), DWORD(strValue.size()));
}

// The summary's entries with a value, under their database names.
void NotesExportSummary(void* pRecord, NFXSETPROC pfnSet)
{
    NotesSet(pRecord, pfnSet, kNotesClassField, kNotesClassValue);
    int cCells = 0;
    TOKENPARAM* pCells = FilSumGetAll(&cCells);
    for (int i = 0; i + 3 < cCells; i += 4) {
        const WORD wField = WORD(pCells[i].GetValue());
        const auto* pwzValue = static_cast<const char16_t*>(pCells[i + 1].GetPointer());
        const LONG lType = pCells[i + 2].GetValue();
        const FILSUMFIELDENTRY* pDef = FilSumFieldEntry(FilSumFindField(wField));
        if (pDef == nullptr || pwzValue == nullptr || pwzValue[0] == 0)
            continue;
        const std::string strName = NotesFieldText(reinterpret_cast<const char16_t*>(pDef->pwzName), TRUE);
        if (lType == kFilSumTypeDate) {
            BYTE abDate[kFilSumDateBytes] = {};
            (void)FilSumTextToDate(pwzValue, abDate);
            const QMDATE date = WdateQmdateLoad(abDate);
            char sz[128];
            WdateQmdateToStr(&date, sz, sizeof sz);
            NotesSet(pRecord, pfnSet, strName, NotesFieldText(NotesToWide(sz).c_str(), FALSE));
            continue;
        }
        NotesSet(pRecord, pfnSet, strName, NotesFieldText(pwzValue, FALSE));
    }
    EngParamArrayFree(pCells);
}

// The bookmark's text from the cursor: at most 512 characters, up to the document's end or the
// bookmark's own end code.
std::u16string NotesBookmarkText(DWORD dwBookmark)
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    CHARMAP* pDefault = nullptr;
    if (pMap == nullptr)
        pMap = pDefault = SysCharMapNewDefault();
    std::u16string strText;
    bool bSkipping = false;
    while (strText.size() < kNotesBookmarkTextMax) {
        BYTE bCode = 0;
        BYTE bSub = 0;
        DWORD cb = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0)
            break;
        // What the code carries is read before the step moves it.
        DWORD dwPacket = 0;
        if (bCode == 0xD4 && bSub == 0x25 && cb >= kVarCodeMinSize && (pData[0] & kVarFlagHasIds) != 0 &&
            pData[1] > 0)
            dwPacket = DWORD(pData[2] | (pData[3] << 8));
        const WCHAR16 wExtended = bCode == 0xF0 ? WCHAR16(pData[0] | (pData[1] << 8)) : 0;
        const WORD wCharCode = bCode < 0x80 && cb == 2 ? WORD(pData[0] | (pData[1] << 8)) : bCode;
        FmtCodeAdvance();
        if (bSkipping) {
            bSkipping = bCode != 142;
            continue;
        }
        if (EngMakeCodeWord(bCode, bSub) == kNotesBookmarkEndCode) {
            if (dwPacket == dwBookmark)
                break;
            continue;
        }
        if (bCode == 128 || bCode == 129 || bCode == 135 || (bCode >= 199 && bCode <= 204) || bCode == 207) {
            strText.push_back(u' ');
        } else if (bCode == 132) {
            strText.push_back(u'-');
        } else if (bCode == 141) {
            // The formatter's step passes a whole bracketed run at once; skip only what it left.
            bSkipping = EngTextPeekByteBack() != 142;
        } else if (bCode == 0xF0) {
            strText.push_back(char16_t(wExtended));
        } else if (bCode < 0xD0 && pMap != nullptr) {
            if (const WCHAR16 ch = SysCharMapToCharChecked(pMap, wCharCode); ch != 0)
                strText.push_back(char16_t(ch));
        }
    }
    SysCharMapFree(pDefault);
    return strText;
}

// Every named bookmark whose name begins with the at sign, under the rest of its name.
void NotesExportBookmarks(void* pRecord, NFXSETPROC pfnSet)
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pArea == nullptr || g_eng.pText == nullptr)
        return;
    const BYTE hMark = EngMarkHere();
    for (DWORD dwId = getPrefix(pArea, kRefPacketBookmark, 1); dwId != 0;
         dwId = getPrefix(pArea, kRefPacketBookmark, dwId + 1)) {
        BYTE abHead[3];
        std::u16string strName;
        if (readPrefixData(pArea, dwId, 0, abHead, 3) != 3 || (abHead[2] & kRefBookmarkHidden) != 0 ||
            getPrefixCount(pArea, dwId) == 0 || !RefBookmarkName(pArea, dwId, &strName) || strName.empty() ||
            strName[0] != u'@')
            continue;
        const std::string strField = NotesFieldText(strName.c_str() + 1, TRUE);
        std::u16string strText;
        if (RefGotoBookmark(dwId))
            strText = NotesBookmarkText(dwId);
        NotesSet(pRecord, pfnSet, strField, NotesFieldText(strText.c_str(), FALSE));
    }
    EngMarkReturn(hMark);
}

void NotesExportStatistics(void* pRecord, NFXSETPROC pfnSet)
{
    // Characters, words, lines, sentences, paragraphs, pages, the two averages, the longest
    // sentence; lines and pages count from 1.
    DWORD adw[9] = {0, 0, 1, 0, 0, 1, 0, 0, 0};
    if (FilCountDocumentStatistics(&adw[0], &adw[1], &adw[2], &adw[3], &adw[4], &adw[5], &adw[6], &adw[7], &adw[8])
            != kFilStatsDone
        || adw[0] == 0)
        return;
    static const char* const s_apszNames[9] = {
        "SizeInCharacters", "SizeInWords",   "LineCount",           "SentenceCount",       "ParagraphCount",
        "SizeInPages",      "AvgWordLength", "AvgWordsPerSentence", "MaxWordsPerSentence",
    };
    for (int i = 0; i < 9; ++i) {
        char sz[24];
        std::snprintf(sz, sizeof sz, "%lu", static_cast<unsigned long>(adw[i]));
        NotesSet(pRecord, pfnSet, s_apszNames[i], sz);
    }
}

} // namespace

std::string NotesFieldText(const char16_t* pwzText, BOOL fSqueeze)
{
    std::u16string strWide(pwzText != nullptr ? pwzText : u"");
    std::vector<char> out(strWide.size() * 3 + 1, 0);
    Q6wzToaz(out.data(), reinterpret_cast<LPCWSTR16>(strWide.c_str()));
    std::string str(out.data());
    if (fSqueeze)
        std::erase(str, ' ');
    return str;
}

int NotesOpenDocument(HGLOBAL hRecord, void* /*pPart*/)
{
    const HMODULE hModule = EngLoadNotesHook();
    if (hModule == nullptr)
        return 0;
    const HMODULE hHeld = g_notes.hModule;
    g_notes.hModule = hModule;
    auto pfnInit = NotesEntry<NFXINITPROC>("nfxNotesInit");
    void* pRecord = hRecord != nullptr ? GlobalLock(hRecord) : nullptr;
    if (pfnInit == nullptr || pfnInit() == 0) {
        // A refused session keeps neither the record's lock nor the library.
        if (pRecord != nullptr)
            GlobalUnlock(hRecord);
        g_notes.hModule = hHeld;
        FreeLibrary(hModule);
        return 0;
    }
    if (auto pfnGet = NotesEntry<NFXGETPROC>("nfxGetValues"); pfnGet != nullptr) {
        for (WORD wField = kNotesFirstField; wField <= kNotesLastField; ++wField) {
            if (wField != kNotesSkippedField)
                NotesImportField(pRecord, wField, pfnGet);
        }
    }
    ++g_notes.cSessions;
    ++g_notes.cLoads;
    return 1;
}

int NotesSaveDocument(HGLOBAL hRecord)
{
    auto pfnSet = NotesEntry<NFXSETPROC>("nfxSetValues");
    if (pfnSet == nullptr)
        return 1;
    void* pRecord = hRecord != nullptr ? GlobalLock(hRecord) : nullptr;
    NotesExportSummary(pRecord, pfnSet);
    NotesExportBookmarks(pRecord, pfnSet);
    NotesExportStatistics(pRecord, pfnSet);
    if (pRecord != nullptr)
        GlobalUnlock(hRecord);
    return 1;
}

void NotesCloseDocument(HGLOBAL hRecord)
{
    // Only a session that opened ends one; the last of them terminates the hook.
    if (g_notes.cSessions > 0 && --g_notes.cSessions == 0) {
        if (auto pfnTerm = NotesEntry<NFXTERMPROC>("nfxNotesTerm"); pfnTerm != nullptr)
            pfnTerm();
    }
    if (hRecord != nullptr) {
        // The lock the session took, then the block.
        GlobalUnlock(hRecord);
        GlobalFree(hRecord);
    }
    if (g_notes.cLoads > 0) {
        const HMODULE hModule = g_notes.hModule;
        if (--g_notes.cLoads == 0)
            g_notes.hModule = nullptr;
        FreeLibrary(hModule);
    }
}
