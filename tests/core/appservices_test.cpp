// appservices_test.cpp: the application's services: the VuvuvIvovevo record on the engine's
// correction flags, the input-method tracker and the edit-mode word, the default file format,
// the writing tools' language map and loader and the HTML converter against fake modules, the
// platform test and the text helpers.
#include "cmdnumbers.h"
#include "core/appservices.h"

#include "core/app.h"
#include "core/errreport.h"
#include "core/tokdispatch.h"
#include "core/optlibs.h"
#include "core/seamnames.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "objects/language.h"
#include "platform/maker/proofwell/loader.h"
#include "platform/maker/wutl/langnames.h"
#include "support/seamcalls.h"
#include "platform/win/heap.h"
#include "platform/win/registry.h"
#include "platform/win/version.h"
#include "tools/asyougo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Packs a two-letter code with the first letter in the low byte: "US" is 0x55 and 0x53, so it
// becomes 0x5355.
WORD Lang(const char* psz) { return WORD(BYTE(psz[0]) | (BYTE(psz[1]) << 8)); }

// The services write to globals, so the state is cleared on both sides of each test, and the flag
// test also clears it between its rows.
class AppServices : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        EngSeamCallsClear();
        g_eng.bAutoFlags1 = 0;
        g_eng.bAutoFlags2 = 0;
        g_eng.dwQuickSymbols = 0;
        g_eng.dwSentenceSpaces = 0;
        g_eng.dwModeFlags = 0;
        g_eng.awComposition[0] = g_eng.awComposition[1] = 0;
        g_eng.doc.wContextKind = 0;
        std::memset(g_eng.awSmartQuotes, 0, sizeof g_eng.awSmartQuotes);
        // The word buffer comes from the application's heap and the record holds its pointer. It
        // is freed before the record is blanked, since afterwards the pointer would be lost.
        if (g_prfAsYouGo.pWordBuffer != nullptr)
            HeapFree(AppHeap(), 0, g_prfAsYouGo.pWordBuffer);
        g_prfAsYouGo = PRFASYOUGO{};
        g_appImeTracker = APPIMETRACKER{};
        g_wAppDefaultFileFormat = 0;
    }
};

TEST_F(AppServices, EachVuvuvFlagSetsItsBitAndItsWordEndFeature)
{
    // Each row names one field, the bit it must set in the first or second flag byte, and the
    // word-end value that comes with it. The spacing, quote and tab rows have 0 there. Replacing a
    // word gives 9, which is the common 8 plus 1, and prompting gives 15, which is 8 + 4 + 2 + 1
    // with no flag bit at all.
    struct ROW {
        const char* name;
        DWORD VUVUVRECORD::*pField;
        BYTE bFirst, bSecond, bWordEnd;
    } rows[] = {
        {"VuvuvIvovevo", &VUVUVRECORD::fVuvuv, 0x40, 0, 8},
        {"Capitalize", &VUVUVRECORD::fCapitalize, 0x01, 0, 8},
        {"Two Initial Capitals", &VUVUVRECORD::fTwoCapitals, 0x02, 0, 8},
        {"Double to Single Space", &VUVUVRECORD::fSingleSpace, 0x20, 0, 0},
        {"Single SmartQuotes", &VUVUVRECORD::fSingleQuotes, 0x04, 0, 0},
        {"Double SmartQuotes", &VUVUVRECORD::fDoubleQuotes, 0x08, 0, 0},
        {"Regular Quotes with Numbers", &VUVUVRECORD::fQuotesNumbers, 0x10, 0, 0},
        {"Tabs to Indent", &VUVUVRECORD::fTabsIndent, 0x80, 0, 0},
        {"CapsFix", &VUVUVRECORD::fCapsFix, 0, 0x01, 8},
        {"QuickBullets", &VUVUVRECORD::fQuickBullets, 0, 0x02, 8},
        {"QuickLines", &VUVUVRECORD::fQuickLines, 0, 0x04, 8},
        {"QuickOrdinals", &VUVUVRECORD::fQuickOrdinals, 0, 0x08, 8},
        {"DavidOvezs", &VUVUVRECORD::fDavidOvezs, 0, 0x10, 8},
        {"ZovezUderi", &VUVUVRECORD::fZovezUderi, 0, 0x20, 8},
        {"Create Exception list", &VUVUVRECORD::fExceptionList, 0, 0x40, 8},
        {"Replace word if we can", &VUVUVRECORD::fReplaceWord, 0, 0x80, 9},
        {"PromptAsYouGo sets no bit", &VUVUVRECORD::fPromptAsYouGo, 0, 0, 15},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        VUVUVRECORD rec{};
        // Proofing stays on through the row, because a record with 0 here takes the path that
        // turns proofing off, which the next test covers.
        rec.bProofAsYouGo = 1;
        // The value is 7 and not 1 to show that a nonzero field counts as set: the flag byte still
        // gets just its own bit and not the number.
        rec.*row.pField = 7;
        AppApplyVuvuvIvovevo(rec);
        EXPECT_EQ(g_eng.bAutoFlags1, row.bFirst);
        EXPECT_EQ(g_eng.bAutoFlags2, row.bSecond);
        EXPECT_EQ(g_prfAsYouGo.bWordEnd, row.bWordEnd);
        // A row with word-end value 0 must leave the buffer pointer null; the others must have
        // made one.
        EXPECT_EQ(g_prfAsYouGo.pWordBuffer != nullptr, row.bWordEnd != 0) << "the buffer comes with a feature";
        // Clearing the flag again clears its bit but keeps the word-end feature.
        rec.*row.pField = 0;
        AppApplyVuvuvIvovevo(rec);
        EXPECT_EQ(g_eng.bAutoFlags1, 0);
        EXPECT_EQ(g_eng.bAutoFlags2, 0);
        EXPECT_EQ(g_prfAsYouGo.bWordEnd, row.bWordEnd);
    }
}

// The proofing number is turned into mode bits: 2 gives 0x03, 1 gives 0x01 and 0 gives 0.
TEST_F(AppServices, VuvuvCopiesTheCountQuotesAndQuickSymbolsAndSetsTheProofingMode)
{
    VUVUVRECORD rec{};
    rec.dwSentenceSpaces = 2;
    rec.dwSingleOpen = 0xABCD2018;   // only the low 16 bits are a character
    rec.dwSingleClose = 0x2019;
    rec.dwDoubleOpen = 0x201C;
    rec.dwDoubleClose = 0x201D;
    rec.fQuickSymbols = 1;
    rec.bProofAsYouGo = 2;
    rec.fVuvuv = 1;
    rec.fCapitalize = 1;
    AppApplyVuvuvIvovevo(rec);
    EXPECT_EQ(g_eng.dwSentenceSpaces, 2u);
    EXPECT_EQ(g_eng.awSmartQuotes[0], 0x2018);
    EXPECT_EQ(g_eng.awSmartQuotes[1], 0x2019);
    EXPECT_EQ(g_eng.awSmartQuotes[2], 0x201C);
    EXPECT_EQ(g_eng.awSmartQuotes[3], 0x201D);
    EXPECT_EQ(g_eng.dwQuickSymbols, 1u);
    EXPECT_EQ(g_prfAsYouGo.bMode, 0x03) << "grammar includes spelling";
    BYTE* pBuffer = g_prfAsYouGo.pWordBuffer;
    ASSERT_NE(pBuffer, nullptr);
    AppApplyVuvuvIvovevo(rec);
    EXPECT_EQ(g_prfAsYouGo.pWordBuffer, pBuffer) << "made once";
    // With proofing on, applying the record makes no recorded call; the call that turns proofing
    // off appears only once the record says 0.
    EXPECT_EQ(SeamNames(), std::vector<std::string>{});

    rec.bProofAsYouGo = 0;
    rec.fQuickSymbols = 0;
    AppApplyVuvuvIvovevo(rec);
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"PrfAsYouGoOffAll"});
    EXPECT_EQ(g_prfAsYouGo.bMode, 0);
    EXPECT_EQ(g_eng.dwQuickSymbols, 0u);
    // Setting the mode directly works after it was turned off: the answer is 1 and only the first
    // bit comes on.
    EXPECT_EQ(AppProofSetMode(1), 1);
    EXPECT_EQ(g_prfAsYouGo.bMode, 0x01);
}

// The command has two refusals with the same answer: its own token without a parameter, and a
// token of another number even if its parameter is good. Neither may change the stored format, so
// it is still 7 after the 9 was offered.
TEST_F(AppServices, SetDefaultFileFormatTakesParameterZeroOfItsOwnToken)
{
    CQMToken tok(kCmdSetDefaultFileFormat);
    EXPECT_EQ(SetDefaultFileFormat(&tok), kTokBadParam) << "no parameter";
    ASSERT_EQ(tok.SetParamCount(1), 1);
    tok.SetParamInteger(0, 7);
    EXPECT_EQ(SetDefaultFileFormat(&tok), 0);
    EXPECT_EQ(g_wAppDefaultFileFormat, 7);
    EXPECT_EQ(SetDefaultFileFormat(&tok), 0) << "the same value is still done";
    CQMToken other(0x82AA);
    other.SetParamCount(1);
    other.SetParamInteger(0, 9);
    EXPECT_EQ(SetDefaultFileFormat(&other), kTokBadParam);
    EXPECT_EQ(g_wAppDefaultFileFormat, 7);
}

TEST_F(AppServices, TheModeWordChangesByCode)
{
    // Bit 0x01 in the word before stops each change, and 0x02 stops code 16 but not code 0. Code
    // 16 traced: 0xFFFFFFFC & 0x51E01 is 0x51E00, and with 0x8100 added the word is 0x59F00. That
    // is also the answer when 16 takes effect; in the other rows the answer is the code that was
    // passed. Codes 0, 32 and 48 clear the composition words, while 16 leaves them.
    struct ROW {
        const char* name;
        DWORD dwBefore;
        DWORD dwCode;
        DWORD dwAfter;
        DWORD dwAnswer;
        bool bCompositionCleared;
    } rows[] = {
        {"0 clears everything", 0xFFFFFFFE, 0, 0, 0, true},
        {"16 keeps 0x51E01 and sets 0x8100", 0xFFFFFFFC, 16, 0x51E00 | 0x8100, 0x51E00 | 0x8100, false},
        {"32 keeps 0x51F01 and sets 0x100", 0xFFFFFFFC, 32, 0x51F00, 32, true},
        {"48 as 32", 0x00000004, 48, 0x100, 48, true},
        {"locked: nothing", 0x00000001 | 0x40, 0, 0x41, 0, false},
        {"busy: 16 does nothing", 0x00000002 | 0x40, 16, 0x42, 16, false},
        {"busy: 0 still clears", 0x00000002 | 0x40, 0, 0, 0, true},
        {"another code: nothing", 0x40, 7, 0x40, 7, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.dwModeFlags = row.dwBefore;
        // Both composition words start nonzero, so a row that must not clear them can be told from
        // one that must.
        g_eng.awComposition[0] = 5;
        g_eng.awComposition[1] = 6;
        EXPECT_EQ(AppUpdateModeFlags(row.dwCode), row.dwAnswer);
        EXPECT_EQ(g_eng.dwModeFlags, row.dwAfter);
        EXPECT_EQ(g_eng.awComposition[0] == 0 && g_eng.awComposition[1] == 0, row.bCompositionCleared);
    }
}

TEST_F(AppServices, TheInputMethodTrackerFollowsEachCommand)
{
    // Going on and ending are a pair. From 0x40, command 99 leaves the word at 0x02 with the end
    // pending and does not become the last command. Command 1 then clears the word and the mark
    // and is noted. In a sub-document the command is noted as well, but the word and the mark
    // stay. Command 85 goes either way: with 0x100 in the word, as in 0x140, it ends the state
    // without a pending mark, and with 0x40 alone it goes on.
    struct ROW {
        const char* name;
        DWORD dwBefore;
        BOOL fPendingBefore;
        WORD wContextKind;
        WORD wNumber;
        DWORD dwAfter;
        BOOL fPendingAfter;
        WORD wLast;      // the last command afterwards (0x7777: unchanged)
    } rows[] = {
        {"locked: nothing", 0x01 | 0x40, TRUE, 0, 99, 0x41, TRUE, 0x7777},
        {"busy without a pending end: nothing", 0x02 | 0x40, FALSE, 0, 99, 0x42, FALSE, 0x7777},
        {"typing goes on", 0x40, FALSE, 0, 2, 0x40, FALSE, 2},
        {"composing goes on", 0x40, FALSE, 0, 0x811B, 0x40, FALSE, 0x811B},
        {"another command ends the state", 0x40, FALSE, 0, 99, 0x02, TRUE, 0x7777},
        {"85 while typing is kept ends without a pending end", 0x140, FALSE, 0, 85, 0x02, FALSE, 0x7777},
        {"0x8199 while typing is kept", 0x8040, FALSE, 0, 0x8199, 0x02, FALSE, 0x7777},
        {"85 otherwise goes on", 0x40, FALSE, 0, 85, 0x40, FALSE, 85},
        {"going on after an end clears the word and the mark", 0x02, TRUE, 0, 1, 0, FALSE, 1},
        {"but not in a sub-document", 0x02, TRUE, 3, 1, 0x02, TRUE, 1},
        {"an end on a busy word with a pending end does not reset it", 0x02 | 0x40, TRUE, 0, 99, 0x42, TRUE, 0x7777},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.dwModeFlags = row.dwBefore;
        g_eng.doc.wContextKind = row.wContextKind;
        // The last command starts at 0x7777, a number that no row sends, so an untouched field can
        // be recognised.
        g_appImeTracker = APPIMETRACKER{row.fPendingBefore, 0x7777};
        EXPECT_EQ(AppImeNoteCommand(row.wNumber), 0);
        EXPECT_EQ(g_eng.dwModeFlags, row.dwAfter);
        EXPECT_EQ(g_appImeTracker.fEndPending, row.fPendingAfter);
        EXPECT_EQ(g_appImeTracker.wLastCommand, row.wLast);
    }
}

// Dialects fold into one code, which decides the module that is loaded: the five English codes
// give EN, and BR gives PO. The main codes, such as FR and IT, map to themselves.
TEST(AppProofwellLanguage, TheDialectsMapToTheirLanguage)
{
    struct ROW {
        const char* pszCode;
        const char* pszLanguage;
    } rows[] = {
        {"US", "EN"}, {"UK", "EN"}, {"CE", "EN"}, {"EJ", "EN"}, {"OZ", "EN"}, {"FR", "FR"}, {"CF", "FR"},
        {"DE", "DE"}, {"SD", "DE"}, {"BR", "PO"}, {"PO", "PO"}, {"ES", "ES"}, {"EA", "ES"}, {"IT", "IT"},
        {"NL", "NL"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszCode);
        EXPECT_EQ(AppProofwellLanguage(Lang(row.pszCode)), Lang(row.pszLanguage));
    }
}

// ---- The writing tools against fake modules ----

template <typename PFN>
FARPROC Entry(PFN pfn)
{
    // The cast goes through void (*)() so that a function of any signature can be put into a
    // component's table.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// The requests the fake module received, in order. The three numbers after it set what the module
// will answer; the fixture puts them back to success and a work size of 64.
std::vector<WORD> g_pwRequests;
WORD g_wPwSizeResult = 0;
WORD g_wPwWorkSize = 64;
WORD g_wPwOpenResult = 0;

// Stands in for a language module's request entry. The request's code field is used both ways, as
// the request on the way in and as the result on the way out, so the code is noted before it is
// overwritten.
void PwHandler(HYREQUEST* pReq)
{
    g_pwRequests.push_back(pReq->wCode);
    if (pReq->wCode == kHyRequestWorkSize) {
        // The size is returned as a number in the pointer field. The caller reads it from there
        // and supplies a block in the same field for the open request.
        pReq->pWork = reinterpret_cast<void*>(uintptr_t(g_wPwWorkSize));
        pReq->wCode = g_wPwSizeResult;
        return;
    }
    // The open request: empty texts and no language.
    EXPECT_STREQ(static_cast<const HYTEXTREC*>(pReq->pInput)->psz, "");
    EXPECT_STREQ(pReq->pszFolder, "");
    EXPECT_EQ(pReq->wLanguage, 0);
    // The work block must be missing exactly when the module asked for zero bytes.
    EXPECT_EQ(pReq->pWork == nullptr, g_wPwWorkSize == 0);
    pReq->wCode = g_wPwOpenResult;
}
// Used where only the presence of an entry matters to a check and not what it does.
LONG_PTR Unrelated() { return 0; }

// Each test begins with nothing loaded, an empty failure list and a US document, so the first
// module looked for is the English one.
class ProofwellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppProofwellReset();
        g_pwRequests.clear();
        g_wPwSizeResult = 0;
        g_wPwWorkSize = 64;
        g_wPwOpenResult = 0;
        EngSeamCallsClear();
        AppErrorClearFatal();
        g_eng.wDocLanguage = Lang("US");
    }
    void TearDown() override
    {
        // The reset comes before the modules are unregistered, so a module still in use is let go
        // while it is registered.
        AppProofwellReset();
        for (const char* psz : {"PW10LDEN.dll", "PW10LDDE.dll", "PW10LDXX.DLL", "PW10LDFR.dll"})
            PlatUnregisterComponent(psz);
        g_eng.wDocLanguage = 0;
    }
};

// US maps to EN and loads the module with two requests, one for the size and one to open. UK maps
// to EN as well, so the request count stays at 2. SD maps to DE, which differs from the language
// loaded, so the first module is unloaded and the German one takes its place.
TEST_F(ProofwellTest, TheLanguagesModuleLoadsOnceAndAnotherLanguageUnloadsIt)
{
    PlatRegisterComponent("PW10LDEN.dll", {{kAppProofwellEntry, Entry(&PwHandler)}});
    PlatRegisterComponent("PW10LDDE.dll", {{kAppProofwellEntry, Entry(&PwHandler)}});
    EXPECT_EQ(AppLoadProofwell(), 0);
    EXPECT_EQ(g_pwRequests, (std::vector<WORD>{kHyRequestWorkSize, kHyRequestOpen}));
    ASSERT_NE(g_appProofwell.hModule, nullptr);
    EXPECT_EQ(g_appProofwell.nLanguage, int(Lang("EN")));
    // A dialect of the same language is served by the loaded module.
    g_eng.wDocLanguage = Lang("UK");
    EXPECT_EQ(AppLoadProofwell(), 0);
    EXPECT_EQ(g_pwRequests.size(), 2u);
    // Another language lets the first module go.
    g_eng.wDocLanguage = Lang("SD");
    EXPECT_EQ(AppLoadProofwell(), 0);
    EXPECT_EQ(PlatLibraryFind("PW10LDEN.dll"), nullptr) << "the English module is gone";
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"ObjUnloadProofwell"});
    EXPECT_EQ(g_appProofwell.nLanguage, int(Lang("DE")));
}

// The program's own language modules, as start-up installs them, serve every language of its
// table: the connection opens and the language queries read the module's classes through it,
// until the connection ends.
TEST_F(ProofwellTest, TheProgramsModulesServeItsLanguagesThroughTheConnection)
{
    ASSERT_GT(PwlInstallLoaders(), 0);
    // The space is at index 3 with a letter on each side of it. Six characters and the closing
    // zero make the 7 that is passed to the pair query.
    const WCHAR16 achWordStart[7] = {u'x', u'a', u'b', u' ', u'c', u'd', 0};
    for (const char* pszCode : {"US", "FR", "JP", "PO"}) {
        SCOPED_TRACE(pszCode);
        g_eng.wDocLanguage = Lang(pszCode);
        EXPECT_EQ(AppLoadProofwell(), 0);
        ASSERT_NE(g_lngConnection.pfnRequest, nullptr);
        EXPECT_EQ(LngBoundaryClass(achWordStart), 0x10u) << "a word starts after the space";
        EXPECT_EQ(EngLanguageCharPairQuery(achWordStart, 7), 0x01u) << "a letter";
        EXPECT_EQ(LngSpaceRule(), TRUE);
    }
    AppProofwellReset();
    EXPECT_EQ(g_lngConnection.pfnRequest, nullptr) << "the connection ended";
    // The walk ends at the first null code. The fixture's TearDown knows only four module names,
    // so the modules installed here are removed by the same name pattern, prefix, code and ".dll",
    // or they would still be found by later tests.
    for (int i = 0; LPCSTR psz = WutlLanguageCode(i); ++i)
        PlatUnregisterComponent((std::string(kPwlModulePrefix) + psz + ".dll").c_str());
}

// No English module is registered, so the XX module is taken. The answer 2 is given only by the
// call that loads it; the next call finds it in place and answers 0.
TEST_F(ProofwellTest, TheFallbackModuleAnswersTwo)
{
    PlatRegisterComponent("PW10LDXX.DLL", {{kAppProofwellEntry, Entry(&PwHandler)}});
    EXPECT_EQ(AppLoadProofwell(), 2);
    EXPECT_NE(g_appProofwell.hModule, nullptr);
    EXPECT_EQ(AppLoadProofwell(), 0) << "loaded now";
}

TEST_F(ProofwellTest, EveryFailureAnswersOneAndAFailedLanguageIsNotTriedAgain)
{
    // Which step failed decides whether the language is listed. A module that is absent or lacks
    // its entry puts the language on the list; one that refuses a request does not. The requests
    // column shows how far each attempt got: a refused size request means that the open request is
    // never sent.
    struct ROW {
        const char* name;
        bool bModule;
        bool bEntry;
        WORD wSizeResult;
        WORD wOpenResult;
        bool bListed;
        std::vector<WORD> requests;
    } rows[] = {
        {"no module", false, false, 0, 0, true, {}},
        {"no request entry", true, false, 0, 0, true, {}},
        {"the size request refuses", true, true, 3, 0, false, {kHyRequestWorkSize}},
        {"the open request refuses", true, true, 0, 5, false, {kHyRequestWorkSize, kHyRequestOpen}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset also empties the failure list. Without that, EN would still be listed from the
        // first two rows and the third would never reach its size request.
        AppProofwellReset();
        g_pwRequests.clear();
        // The row before registered a working module at its end, so that one has to go before this
        // row sets up its own.
        PlatUnregisterComponent("PW10LDEN.dll");
        if (row.bModule)
            PlatRegisterComponent("PW10LDEN.dll", {{row.bEntry ? kAppProofwellEntry : "Other", row.bEntry
                                                                                              ? Entry(&PwHandler)
                                                                                              : Entry(&Unrelated)}});
        g_wPwSizeResult = row.wSizeResult;
        g_wPwOpenResult = row.wOpenResult;
        EXPECT_EQ(AppLoadProofwell(), 1);
        EXPECT_EQ(g_pwRequests, row.requests);
        EXPECT_EQ(g_appProofwell.hModule, nullptr) << "nothing stays loaded";
        EXPECT_EQ(g_appProofwell.pRequest, nullptr);
        EXPECT_EQ(g_appProofwell.pWork, nullptr);
        // A listed language answers 1 at once, even once its module is there.
        PlatRegisterComponent("PW10LDEN.dll", {{kAppProofwellEntry, Entry(&PwHandler)}});
        g_wPwSizeResult = 0;
        g_wPwOpenResult = 0;
        // The module now works and both results are back at success, so the answer depends on the
        // list alone: 1 for a listed language and 0 for one that may be tried again.
        EXPECT_EQ(AppLoadProofwell(), row.bListed ? 1 : 0);
    }
}

TEST_F(ProofwellTest, TheFailureListKeepsTenLanguagesAndTheEleventhTakesTheFirstSlot)
{
    // Eleven codes, one more than the list holds. No module is registered, not even the fallback,
    // so each of them fails and is listed.
    const char* apsz[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK"};
    for (const char* psz : apsz) {
        g_eng.wDocLanguage = Lang(psz);
        EXPECT_EQ(AppLoadProofwell(), 1);
    }
    // KK takes the slot of AA and BB stays in the second. The slot at index kAppProofwellFailures
    // lies past the ten entries and must remain 0, as it ends the list.
    EXPECT_EQ(g_appProofwell.awFailed[0], Lang("KK"));
    EXPECT_EQ(g_appProofwell.awFailed[1], Lang("BB"));
    EXPECT_EQ(g_appProofwell.awFailed[kAppProofwellFailures], 0) << "the list stays zero-ended";
    // "AA" left the list, so its module is looked for again.
    PlatRegisterComponent("PW10LDXX.DLL", {{kAppProofwellEntry, Entry(&PwHandler)}});
    g_eng.wDocLanguage = Lang("AA");
    EXPECT_EQ(AppLoadProofwell(), 2);
    g_eng.wDocLanguage = Lang("BB");
    AppProofwellReset();
    // The reset has emptied the list, so BB is put back by hand. The fallback module is registered
    // and would load, which means that the answer 1 can come only from the list.
    g_appProofwell.awFailed[0] = Lang("BB");
    EXPECT_EQ(AppLoadProofwell(), 1) << "listed";
}

// ---- The HTML converter and the reporting loader ----

class HtmlConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The converter's record outlives a test, and it is what makes the load happen once per
        // run. A module still held is freed before the record is blanked, and the blank record
        // lets the next test load as if for the first time.
        if (g_appHtmlCvt.hModule != nullptr)
            FreeLibrary(g_appHtmlCvt.hModule);
        g_appHtmlCvt = APPHTMLCVT{};
        m_report = ERRORREPORT{};
        m_pReport = &m_report;
        g_pAppErrorReport = m_pReport;
        AppErrorClearFatal();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        if (g_appHtmlCvt.hModule != nullptr)
            FreeLibrary(g_appHtmlCvt.hModule);
        g_appHtmlCvt = APPHTMLCVT{};
        PlatUnregisterComponent(kAppHtmlLibrary);
        // The report is a member of the fixture, so the global must not go on pointing at it once
        // the test is over.
        g_pAppErrorReport = nullptr;
    }
    ERRORREPORT m_report{};
    ERRORREPORT* m_pReport = nullptr;
};

// Only one of the two conversions is exported. The load still answers 1, and the entry that was
// not found stays null, so a caller has to check the one it needs.
TEST_F(HtmlConverterTest, ItLoadsOnceAndAMissingEntryLeavesItLoaded)
{
    PlatRegisterComponent(kAppHtmlLibrary, {{"CvtQMtoHTML", Entry(&Unrelated)}});
    EXPECT_EQ(AppLoadHtmlConverter(TRUE), 1);
    EXPECT_NE(g_appHtmlCvt.pfnToHtml, nullptr);
    EXPECT_EQ(g_appHtmlCvt.pfnFromHtml, nullptr);
    const HMODULE h = g_appHtmlCvt.hModule;
    EXPECT_EQ(AppLoadHtmlConverter(TRUE), 1);
    // One reference after two calls shows that the second answered from the record and did not
    // load the library again.
    EXPECT_EQ(PlatLibraryRefCount(h), 1u) << "loaded once per run";
}

TEST_F(HtmlConverterTest, AMissingLibraryIsTriedTwiceReportedAndNotTriedAgain)
{
    ASSERT_NE(m_pReport, nullptr);
    EXPECT_EQ(AppLoadHtmlConverter(TRUE), 0);
    // The recorded call is the second attempt, made after the plain load found nothing.
    EXPECT_EQ(SeamNames(), std::vector<std::string>{"WshLoadLibrary"});
    EXPECT_EQ(m_pReport->dwClass, DWORD(kErrClassStartup));
    EXPECT_EQ(m_pReport->dwCode, DWORD(kIdsErrLibraryLoad));
    EXPECT_EQ(m_pReport->dwStyle, kErrStyleLibrary);
    EXPECT_EQ(AppErrorLastFatal(), -1) << "not a lack of memory";
    PlatRegisterComponent(kAppHtmlLibrary, {{"CvtQMtoHTML", Entry(&Unrelated)}});
    // The library is there now, but the failed attempt is remembered, so the answer remains 0.
    EXPECT_EQ(AppLoadHtmlConverter(TRUE), 0) << "once per run";

    // Without the report flag nothing is recorded.
    AppErrorReport(m_pReport, FALSE);
    // The earlier failure's report was dealt with on the line above, so a pending report after
    // this load could only be a new one.
    EXPECT_EQ(AppLoadLibraryReporting("nowhere.dll", FALSE), nullptr);
    EXPECT_FALSE(AppErrorIsPending(m_pReport));
}

// The report flag is FALSE here, yet the fatal code is set: the flag governs the error report and
// not the fatal state.
TEST_F(HtmlConverterTest, ALackOfMemoryIsFatalWhetherReportedOrNot)
{
    PlatSetLoadFailureForTest("memhungry.dll", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(AppLoadLibraryReporting("memhungry.dll", FALSE), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), kFatalLibraryNoMemory);
    // The forced failure is global to the platform layer and is taken off again, as is the fatal
    // code, so that later loads are not affected.
    PlatSetLoadFailureForTest(nullptr, 0);
    AppErrorClearFatal();
}

TEST_F(ProofwellTest, AModuleThatCannotLoadForLackOfMemoryIsFatalAndListed)
{
    PlatRegisterComponent("PW10LDEN.dll", {{kAppProofwellEntry, Entry(&PwHandler)}});
    PlatSetLoadFailureForTest("PW10LDEN.dll", ERROR_NOT_ENOUGH_MEMORY);
    // The fallback must fail too, or it would be loaded in place of the English module and the
    // answer would be 2.
    PlatSetLoadFailureForTest("PW10LDXX.DLL", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(AppLoadProofwell(), 1);
    EXPECT_EQ(AppErrorLastFatal(), kFatalLibraryNoMemory);
    // The list holds the mapped language and not the document's own code: the document is US and
    // the entry is EN, so one failure counts for all the English dialects.
    EXPECT_EQ(g_appProofwell.awFailed[0], Lang("EN"));
    PlatSetLoadFailureForTest(nullptr, 0);
    AppErrorClearFatal();
}

// ---- The platform and the text helpers ----

TEST(SysGetPlatform, AnswersByFamilyAndVersion)
{
    // On the NT family the major version decides: 3 gives 3, while 4 and 5 give 2. The other two
    // families are told by their platform number, 1 for 9x and 0 for Win32s.
    struct ROW {
        const char* name;
        DWORD dwMajor, dwPlatform;
        int nAnswer;
    } rows[] = {
        {"NT 3.51", 3, VER_PLATFORM_WIN32_NT, 3},
        {"NT 4", 4, VER_PLATFORM_WIN32_NT, 2},
        {"Windows 2000", 5, VER_PLATFORM_WIN32_NT, 2},
        {"the 9x family", 4, VER_PLATFORM_WIN32_WINDOWS, 1},
        {"Win32s", 3, VER_PLATFORM_WIN32s, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatSetVersionForTest(row.dwMajor, 0, row.dwPlatform);
        EXPECT_EQ(SysGetPlatform(), row.nAnswer);
    }
    // The pretended version is removed before the last check, which asks about the platform the
    // test really runs on.
    PlatResetVersionForTest();
    EXPECT_EQ(SysGetPlatform(), 2) << "this platform";
}

TEST(AppCutTextTail, CutsAtWholeCharacters)
{
    // The room is the limit less the reserve, in bytes: 10 - 4 = 6. In "abcde" followed by a
    // two-byte character, that character would end at byte 7, so the cut falls before it and five
    // bytes stay; after "abcd" it ends at byte 6 and is kept. Room of zero or less, such as 2 - 4,
    // gives an empty text. The three-byte row is written as two literals because the c and d would
    // otherwise be read as part of the hex escape.
    struct ROW {
        const char* name;
        const char* pszText;
        int nLimit, nReserve;
        const char* pszAfter;
    } rows[] = {
        {"fits", "abcdef", 10, 4, "abcdef"},
        {"exactly fits", "abcdef", 10, 4, "abcdef"},
        {"cut", "abcdefgh", 10, 4, "abcdef"},
        {"a two-byte character is not split", "abcde\xC3\xA9xyz", 10, 4, "abcde"},
        {"a two-byte character that fits stays", "abcd\xC3\xA9xyz", 10, 4, "abcd\xC3\xA9"},
        {"a three-byte character", "ab\xE2\x82\xAC" "cd", 8, 4, "ab"},
        {"no room at all", "abc", 4, 4, ""},
        {"less than none", "abc", 2, 4, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The cut is made in place, so each row works on a copy in a writable buffer.
        char sz[32];
        std::strcpy(sz, row.pszText);
        AppCutTextTail(sz, row.nLimit, row.nReserve);
        EXPECT_STREQ(sz, row.pszAfter);
    }
}

TEST(AppCountedToText, EndsWithTwoZerosAndACountOfZeroOrLessIsEmpty)
{
    // The count is a signed 16-bit number, low byte first: {0xFF, 0xFF} is -1 and {0x00, 0x80} is
    // -32768. Both are treated like 0, so the 'x' after them is never copied and only the two
    // closing zeros are written.
    struct ROW {
        const char* name;
        std::vector<BYTE> counted;
        std::vector<BYTE> text;
    } rows[] = {
        {"three bytes", {3, 0, 'a', 'b', 'c'}, {'a', 'b', 'c', 0, 0}},
        {"zero", {0, 0, 'x'}, {0, 0}},
        {"negative", {0xFF, 0xFF, 'x'}, {0, 0}},
        {"the most negative", {0x00, 0x80, 'x'}, {0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The buffer is four bytes longer than the expected text and filled with 0xEE, so a byte
        // written too far would change the one just after the zeros.
        std::vector<BYTE> out(row.text.size() + 4, 0xEE);
        AppCountedToText(row.counted.data(), out.data());
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + ptrdiff_t(row.text.size())), row.text);
        EXPECT_EQ(out[row.text.size()], 0xEE) << "nothing written past the two zeros";
    }
}

TEST(DlgEnableItem, EnablesAnExistingControlAndAnswersZeroOtherwise)
{
    const HWND hDlg = CreateWindowExA(0, "STATIC", "dlg", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_NE(hDlg, nullptr);
    // For a child window the menu argument carries the control's number, so 42 is the number by
    // which the button is found below.
    const HWND hItem = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, hDlg,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(42)), nullptr, nullptr);
    ASSERT_NE(hItem, nullptr);
    DlgEnableItem(hDlg, 42, FALSE);
    EXPECT_FALSE(IsWindowEnabled(hItem));
    DlgEnableItem(hDlg, 42, TRUE);
    EXPECT_TRUE(IsWindowEnabled(hItem));
    // No control has the number 43, so there is nothing to enable and the answer is FALSE.
    EXPECT_EQ(DlgEnableItem(hDlg, 43, TRUE), FALSE);
    // Destroying the parent destroys the button with it, so the child needs no call of its own.
    DestroyWindow(hDlg);
}

} // namespace
