// hyphenate_test.cpp: the hyphenation at the line end: the service's answer read within its
// bounds, the choice of a break in the zone, and paragraphs formatted from the top against a
// hyphenation module registered with the proofing bridge, whose answers the tests script byte by
// byte: the codes written, the service marked unavailable, the prompt, the nesting counter.
#include "format/breaks/linetest.h"

#include "cmdnumbers.h"
#include "commands/hyphenprompt.h"
#include "core/appseams.h"
#include "core/folders.h"
#include "core/exec.h"
#include "core/optlibs.h"
#include "core/token.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/runseams.h"
#include "engine/codetext.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "files/hyphenate.h"
#include "files/wrapline.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ---- The answer and the choice ----

struct HYPHROW_ENTRY {
    int iPos;
    BYTE bPriority;
    BYTE bMarker;
    int iShift;
    BYTES before;
    BYTES after;
};

// The entries read from an answer and what ended the reading (0 the end, -1 "not at all").
int HyphenateReadAll(const BYTES& answer, std::vector<HYPHROW_ENTRY>* pEntries)
{
    size_t iAt = 0;
    for (;;) {
        HYPHENTRY e{};
        const int r = HyphReadEntry(answer.data(), answer.size(), &iAt, &e);
        if (r <= 0)
            return r;
        pEntries->push_back({e.iPos, e.bPriority, e.bMarker, e.iShift, BYTES(e.pBefore, e.pBefore + e.cbBefore),
                             BYTES(e.pAfter, e.pAfter + e.cbAfter)});
    }
}

TEST(HyphenateAnswer, EntriesAreReadWithinTheAnswer)
{
    BYTES noZero(kHyphAnswerSize, 0);
    for (size_t i = 0; i + 1 < noZero.size(); i += 2) {
        noZero[i] = BYTE(2 + i);
        noZero[i + 1] = 1;
    }
    const struct {
        const char* name;
        BYTES answer;
        std::vector<HYPHROW_ENTRY> expected;
        int nEnd;
    } rows[] = {
        {"plain entries end at the zero", {4, 5, 12, 6, 0, 9, 9}, {{4, 5, 0, 0, {}, {}}, {12, 6, 0, 0, {}, {}}}, 0},
        {"an explicit priority and a marker of no further byte", {6, 0xFB, 0x81, 8, 2, 0},
         {{6, 0xFB, 0x81, 0, {}, {}}, {8, 2, 0, 0, {}, {}}}, 0},
        {"a marker 0xFC takes one byte more", {6, 3, 0xFC, 0x11, 8, 2, 0},
         {{6, 3, 0xFC, 0, {}, {}}, {8, 2, 0, 0, {}, {}}}, 0},
        {"a replacement: shift, text before, text after", {10, 4, 0xFD, 0xFE, 2, 'k', 0, 4, 'k', 0, 'e', 0, 0},
         {{10, 4, 0xFD, -2, {'k', 0}, {'k', 0, 'e', 0}}}, 0},
        {"lone markers where a position belongs are passed over", {0x90, 0xA0, 6, 3, 0}, {{6, 3, 0, 0, {}, {}}}, 0},
        {"0xFF where a position belongs: not hyphenated", {6, 3, 0x81, 0xFF, 8, 2, 0}, {{6, 3, 0x81, 0, {}, {}}}, -1},
        {"0xFF first", {0xFF, 6, 3, 0}, {}, -1},
        {"a replacement's text longer than what is left ends the answer", {6, 3, 8, 4, 0xFD, 0, 50, 'a', 'b'},
         {{6, 3, 0, 0, {}, {}}}, 0},
        {"a replacement's after-length cut off", {6, 3, 0xFD, 0, 0}, {}, 0},
        {"an entry whose priority is cut off", {6}, {}, 0},
        {"an answer without its zero ends at its size", noZero, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<HYPHROW_ENTRY> got;
        EXPECT_EQ(HyphenateReadAll(row.answer, &got), row.nEnd);
        if (row.answer.size() == kHyphAnswerSize && row.expected.empty()) {
            // Thirty entries fill the 60 bytes: every one is read and nothing beyond.
            ASSERT_EQ(got.size(), kHyphAnswerSize / 2);
            EXPECT_EQ(got.back().iPos, int(kHyphAnswerSize));
            continue;
        }
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].iPos, row.expected[i].iPos);
            EXPECT_EQ(got[i].bPriority, row.expected[i].bPriority);
            EXPECT_EQ(got[i].bMarker, row.expected[i].bMarker);
            EXPECT_EQ(got[i].iShift, row.expected[i].iShift);
            EXPECT_EQ(got[i].before, row.expected[i].before);
            EXPECT_EQ(got[i].after, row.expected[i].after);
        }
    }
}

TEST(HyphenateChoice, TheZoneTheLineEndAndThePriorities)
{
    // A word of 20 characters whose zone starts at offset 10 and whose line end is offset 16.
    const struct {
        const char* name;
        BYTES answer;
        int nResult;
        int iChosenPos;          // the chosen entry's position
        BYTE fBreakFound;
    } rows[] = {
        {"the higher priority in the zone", {12, 5, 14, 7, 0}, 0, 14, 0},
        {"the same priority further on", {12, 5, 14, 5, 0}, 0, 14, 0},
        {"a lower priority further on is not taken", {14, 7, 12, 5, 0}, 0, 14, 0},
        {"a zone candidate beats any before the zone", {4, 9, 12, 1, 0}, 0, 12, 0},
        {"before the zone only while no zone candidate", {12, 1, 6, 9, 0}, 0, 12, 0},
        {"only before the zone: the best of them, breakFound set", {4, 3, 6, 3, 2, 5, 0}, 0, 2, 1},
        {"before the zone, a later one of the same priority", {4, 3, 6, 3, 0}, 0, 6, 1},
        {"past the line end a plain entry is not acceptable", {18, 9, 0}, -1, -1, 0},
        {"past the line end a replacement is", {18, 9, 0xFD, 0xFC, 0, 0, 0}, 0, 18, 0},
        {"at the line end a plain entry is", {16, 2, 0}, 0, 16, 0},
        {"at the line end a replacement with text before is not", {16, 2, 0xFD, 0, 2, 'x', 0, 0, 0}, -1, -1, 0},
        {"at the line end a replacement without text before is", {16, 2, 0xFD, 0, 0, 2, 'x', 0, 0}, 0, 16, 0},
        {"an explicit break does not raise the priority to beat", {12, 0xFB, 14, 1, 0}, 0, 14, 0},
        {"an explicit break is taken over a lower priority", {14, 1, 12, 0xFB, 0}, 0, 12, 0},
        {"no entry", {0}, -1, -1, 0},
        {"positions outside the word or odd are passed over", {0x7E, 9, 13, 9, 12, 1, 0}, 0, 12, 0},
        {"0xFF: the word is not hyphenated", {0xFF, 0}, 1, -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_hyph = HYPHSTATE{};
        g_hyph.cChars = 20;
        g_hyph.iZoneStart = 10;
        g_hyph.iLineEnd = 16;
        g_hyph.iInnerEnd = 16;
        std::copy(row.answer.begin(), row.answer.end(), g_hyph.answer.begin());
        size_t iCursor = 0;
        ASSERT_EQ(HyphChooseBreak(&iCursor), row.nResult);
        EXPECT_EQ(g_hyph.fBreakFound, row.fBreakFound);
        if (row.nResult != 0)
            continue;
        ASSERT_LT(iCursor, kHyphAnswerSize);
        EXPECT_EQ(int(g_hyph.answer[iCursor]), row.iChosenPos);
    }
    g_hyph = HYPHSTATE{};
}

// ---- Paragraphs formatted against a scripted module ----

// What the module was asked, and what it answers.
struct HYPHMODULE {
    std::vector<std::u16string> words;    // the words of request 9
    std::vector<std::pair<WORD, WORD>> limits;   // their inner and outer limits
    BYTES answer;                          // copied into the answer, at most 60 bytes
    WORD wWordResult = 0;
    WORD wOpenResult = 0;
};
HYPHMODULE g_hyphModule;

void HyphenateModule(HYREQUEST* pReq)
{
    switch (pReq->wCode) {
    case kHyRequestWorkSize:
        pReq->pWork = reinterpret_cast<void*>(uintptr_t(32));
        pReq->wCode = 0;
        return;
    case kHyRequestOpen:
        pReq->wCode = g_hyphModule.wOpenResult;
        return;
    case kHyRequestHyphenate: {
        std::u16string word;
        for (const WCHAR16* p = static_cast<const WCHAR16*>(pReq->pInput); *p != 0; ++p)
            word.push_back(char16_t(*p));
        g_hyphModule.words.push_back(word);
        g_hyphModule.limits.emplace_back(pReq->wValue1, pReq->wValue2);
        const size_t cb = std::min<size_t>(g_hyphModule.answer.size(), pReq->wLanguage);
        std::memcpy(pReq->pOutput, g_hyphModule.answer.data(), cb);
        pReq->wCode = g_hyphModule.wWordResult;
        return;
    }
    default:
        pReq->wCode = 0;
        return;
    }
}

constexpr WORD kHyphenateUS = WORD('U' | ('S' << 8));
constexpr char kHyphenateProofKey[] = "Software\\Tavix\\Proofwell\\10";

class Hyphenate : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        Page()->bodyBottom = 14000;
        g_fmt.vPos = 1200;
        g_hyphModule = HYPHMODULE{};
        HyphReset();
        g_appSeams.dwInputState = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
        g_eng.wDocLanguage = kHyphenateUS;
        g_eng.bHyphenFlags = 0;
        g_edtHyphen = EDTHYPHENSTATE{};
        m_strFolder = TestHome() + "/hyphenate-proof/";
        ASSERT_TRUE(SysMakeFolderTree(m_strFolder));
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHyphenateProofKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(h, kSysProofLocationValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_strFolder.c_str()),
                                 DWORD(m_strFolder.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(h);
        std::ofstream(m_strFolder + "PW10LDUS.dll") << "module\n";
        PlatRegisterComponent("PW10LDUS.dll", {{kSysHyphenEntry, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&HyphenateModule))}});
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        HyphReset();
        EngUnloadHyphenation();
        PlatUnregisterComponent("PW10LDUS.dll");
        g_eng.wDocLanguage = 0;
        g_eng.bHyphenFlags = 0;
        g_eng.wHyphenInner = g_eng.wHyphenOuter = 0;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_dlgFormatSeams = DLGFORMATSEAMS{};
        PlatMsgBoxReset();
        LineTest::TearDown();
    }
    // Formats from the top to the end of the text within a step budget: formatting ends.
    void FormatToEnd()
    {
        g_eng.doc.dwDirtyStart = 0;
        g_eng.doc.dwDirtyExtent = EngTextLength();
        int nSteps = 0;
        while (!EngTextCursorAtEnd() && nSteps < 2000) {
            FmtCodeAdvance();
            ++nSteps;
        }
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out at offset " << Cursor();
    }
    // The width of the first k characters of s.
    static LONG Width(const std::string& s, size_t k)
    {
        LONG l = 0;
        for (size_t i = 0; i < k; ++i)
            l += FmtCharWidth(BYTE(s[i]));
        return l;
    }
    static LONG Hyphen() { return FmtWideWidth(0x2D); }
    // The line holds "aa", a space and nFit characters of word with a hyphen after them; the
    // hyphenation zone starts after nZone characters and their hyphen.
    static void Line(const std::string& word, size_t nFit, size_t nZone)
    {
        FMTSTATE& f = g_fmt;
        const LONG lStart = Width("aa", 2) + FmtWideWidth(0x20);
        f.lineLimit = WORD(lStart + Width(word, nFit) + Hyphen());
        f.wLimitRight = f.lineLimit;
        f.lineReserve = WORD(lStart + Width(word, nZone) + Hyphen());
        f.hyphenation = 1;
        f.bLanguageFlags = 0;
    }
    BYTES Text() const { return TextOf(m_pText); }
    std::string m_strFolder;
};

const BYTES kHyphenateSpace = B(0x80);

TEST_F(Hyphenate, TheChosenBreakIsWrittenAsCodesAndTheLineBreaksThere)
{
    const std::string word = "abcdefghijkl";
    const struct {
        const char* name;
        BYTES wordText;          // the word as written
        BYTES answer;
        BYTE bBefore;            // what stands between "aa" and the word after formatting
        BYTES expected;          // the word after formatting
        size_t cAsked;           // requests of the module
    } rows[] = {
        {"the best break in the zone gets 0x85 before the line break", Ch(word), {4, 5, 12, 6, 14, 5, 0}, 0x80,
         Txt({Ch("abcdef"), B(0x85), B(0xBC), Ch("ghijkl")}), 1},
        {"an answer that begins with 0xFF moves the word", Ch(word), {0xFF, 12, 6, 0}, 0xCF,
         Txt({Ch(word)}), 1},
        {"a replacement puts its text after the break in a code behind it", Ch(word),
         {12, 6, 0xFD, 0, 0, 2, 'x', 0, 0}, 0x80,
         Txt({Ch("abcdef"), B(0x85), B(0xBC), V(0xD4, 0x39, 0, {'x', 0}), Ch("ghijkl")}), 1},
        {"a word marked with 0x90 is not offered", Txt({B(0x90), Ch(word)}), {12, 6, 0}, 0xCF,
         Txt({B(0x90), Ch(word)}), 0},
        {"a soft hyphen inside the zone is the break: the plain wrap shows it",
         Txt({Ch("abcdef"), B(0x82), Ch("ghijkl")}), {12, 6, 0}, 0x80, Txt({Ch("abcdef"), B(0x83), B(0xCF), Ch("ghijkl")}),
         0},
        {"the soft hyphen at the chosen break gives way to the hyphen", Txt({Ch("abcd"), B(0x82), Ch("efghijkl")}),
         {8, 6, 0}, 0x80, Txt({Ch("abcd"), B(0x85), B(0xBC), Ch("efghijkl")}), 1},
        {"the marks typing leaves between characters belong to the word",
         Txt({Ch("abc"), F(0xF1, {0x02, 0x01, 0x00}), Ch("def"), F(0xF1, {0x02, 0x01, 0x00}), Ch("ghijkl")}),
         {12, 6, 0}, 0x80,
         Txt({Ch("abc"), F(0xF1, {0x02, 0x01, 0x00}), Ch("def"), F(0xF1, {0x02, 0x01, 0x00}), B(0x85), B(0xBC),
              Ch("ghijkl")}),
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = row.answer;
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, row.wordText, B(0xCC)}, 0);
        Line(word, 8, 4);
        const BYTE bDepth = g_fmt.interpDepth;
        FormatToEnd();
        EXPECT_EQ(Text(), Txt({Ch("aa"), B(row.bBefore), row.expected, B(0xCC)}));
        EXPECT_EQ(g_hyphModule.words.size(), row.cAsked);
        EXPECT_EQ(g_fmt.interpDepth, bDepth) << "the nesting counter is back";
        const BYTES t = Text();
        EXPECT_EQ(std::count(t.begin(), t.end(), 0), std::count(row.expected.begin(), row.expected.end(), 0))
            << "no zero byte is left in the text beside the codes' own";
        if (row.cAsked == 0)
            continue;
        EXPECT_EQ(g_hyphModule.words[0], u"abcdefghijkl");
        EXPECT_EQ(g_hyphModule.limits[0], std::make_pair(WORD(16), WORD(16))) << "inner and outer limits";
    }
}

TEST_F(Hyphenate, WordsTheServiceIsNotAskedForMoveWhole)
{
    const struct {
        const char* name;
        std::string word;
        size_t nFit, nZone;
        BYTES answer;
        BYTE bPromptBits;
        bool fAsked;             // the module was asked for the whole word
        bool fPieceHyphenated;   // a later line's piece of it was hyphenated
    } rows[] = {
        {"a word of 58 characters is offered", std::string(58, 'c'), 10, 4, {0}, 0, true, false},
        {"a word of 59 characters is not", std::string(59, 'c'), 10, 4, {0}, 0, false, false},
        {"a word that starts inside the zone is not", "abcdefghijkl", 8, 0, {12, 6, 0}, 0, false, false},
        {"a word of 5 characters with no break moves", "bcdef", 3, 1, {0}, kEngHyphenPromptB, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = row.answer;
        g_eng.bHyphenFlags = row.bPromptBits;
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, Ch(row.word), B(0xCC)}, 0);
        Line(row.word, row.nFit, row.nZone);
        if (row.nZone == 0)
            g_fmt.lineReserve = WORD(Width("aa", 2));   // the zone starts before the word
        FormatToEnd();
        // The first line's request is the whole word's; the lines after it may ask for what is left.
        EXPECT_EQ(!g_hyphModule.words.empty() && g_hyphModule.words[0].size() == row.word.size(), row.fAsked);
        for (const std::u16string& w : g_hyphModule.words)
            EXPECT_LT(w.size(), kHyphWordMax) << "no word of 59 characters or more is offered";
        const BYTES t = Text();
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x85) != 0, row.fPieceHyphenated);
        ASSERT_GT(t.size(), 3u);
        EXPECT_EQ(t[2], 0xCF) << "the word went to the next line";
        EXPECT_EQ(g_edtHyphen.cPrompts, 0u) << "no prompt";
    }
}

TEST_F(Hyphenate, AFailedServiceIsNotAskedAgainUntilTheLanguageChanges)
{
    const std::string word = "abcdefghijkl";
    for (const WORD wFailure : {2, 7, 8, 9, 11, 24, 25, 30}) {
        SCOPED_TRACE(wFailure);
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = {12, 6, 0};
        g_hyphModule.wWordResult = wFailure;
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, Ch(word), B(0xCC)}, 0);
        Line(word, 8, 4);
        FormatToEnd();
        EXPECT_EQ(Text(), Txt({Ch("aa"), B(0xCF), Ch(word), B(0xCC)}));
        EXPECT_EQ(g_hyph.bService & kHyphUnavailable, kHyphUnavailable);
        // The same paragraph again: the module hears nothing more.
        Make({Ch("aa"), kHyphenateSpace, Ch(word), B(0xCC)}, 0);
        Line(word, 8, 4);
        FormatToEnd();
        EXPECT_EQ(g_hyphModule.words.size(), 1u);
        EXPECT_FALSE(HyphServiceOpen());
        g_eng.wDocLanguage = WORD('G' | ('B' << 8));
        EXPECT_TRUE(HyphServiceOpen()) << "another language is asked again";
        g_eng.wDocLanguage = kHyphenateUS;
    }
}

TEST_F(Hyphenate, AModuleThatCannotBeLoadedMarksTheServiceUnavailable)
{
    const std::string word = "abcdefghijkl";
    g_hyphModule.answer = {12, 6, 0};
    g_eng.wDocLanguage = WORD('Q' | ('Z' << 8));   // no module file for this language
    Make({Ch("aa"), kHyphenateSpace, Ch(word), B(0xCC)}, 0);
    Line(word, 8, 4);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), B(0xCF), Ch(word), B(0xCC)}));
    EXPECT_TRUE(g_hyphModule.words.empty());
    EXPECT_EQ(g_hyph.bService & kHyphUnavailable, kHyphUnavailable);
    EXPECT_EQ(g_hyph.wLanguage, 0) << "the language is forgotten";
}

TEST_F(Hyphenate, ThePromptChoosesSkipsOrCancels)
{
    const std::string word = "abcdefghijkl";
    const struct {
        const char* name;
        int nDialog;             // what the dialog answers
        int iChoice;             // the break it chooses
        BYTE bCode;              // the code it gives
        BYTES expected;          // the text after formatting
        BYTE bService;
    } rows[] = {
        {"a chosen break gets the dialog's code", 0, 0, 0x85,
         Txt({Ch("aa"), kHyphenateSpace, Ch("abcdef"), B(0x85), B(0xBC), Ch("ghijkl"), B(0xCC)}), 0},
        {"a skip wraps the word and marks it", 1, -1, 0,
         Txt({Ch("aa"), B(0xCF), B(0x90), Ch(word), B(0xCC)}), 0},
        {"cancel wraps the word and stops hyphenation", -1, -1, 0,
         Txt({Ch("aa"), B(0xCF), Ch(word), B(0xCC)}), kHyphCancelled},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = {12, 6, 14, 5, 0};
        g_eng.bHyphenFlags = kEngHyphenPromptA | kEngHyphenPromptB;   // always ask
        g_dlgRunSeams.nResult = row.nDialog;
        g_dlgFormatSeams.iHyphenChoice = row.iChoice;
        g_dlgFormatSeams.bHyphenResult = row.bCode;
        EngSeamCallsClear();
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, Ch(word), B(0xCC)}, 0);
        Line(word, 8, 4);
        const BYTE bDepth = g_fmt.interpDepth;
        FormatToEnd();
        EXPECT_EQ(Text(), row.expected);
        EXPECT_EQ(EngSeamLastValue("CHyphenDlg"), 97) << "the prompt ran";
        EXPECT_EQ(g_hyph.bService, row.bService);
        EXPECT_EQ(g_eng.bHyphenFlags & 0x03, kEngHyphenPromptA | kEngHyphenPromptB) << "the setting is kept";
        EXPECT_EQ(g_fmt.interpDepth, bDepth);
    }
}

TEST_F(Hyphenate, AnExistingSoftHyphenIsShownWhenTheAnswerHasNoBreak)
{
    const std::string word = "abcdefghijkl";
    g_hyphModule.answer = {0};
    g_eng.bHyphenFlags = kEngHyphenPromptB;   // hyphenate, ask when required
    Make({Ch("aa"), kHyphenateSpace, Ch("ab"), B(0x82), Ch("cdefghijkl"), B(0xCC)}, 0);
    Line(word, 8, 4);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), kHyphenateSpace, Ch("ab"), B(0x83), B(0xBC), Ch("cdefghijkl"), B(0xCC)}));
    EXPECT_EQ(g_edtHyphen.cPrompts, 0u) << "no prompt";
}

// A replacement's text before the break goes in as a code at the entry's place, ahead of the
// hyphen. (The formatter reads that code in raw steps from there on; the test ends with it.)
TEST_F(Hyphenate, AReplacementPutsItsTextBeforeTheBreakAtTheEntrysPlace)
{
    const std::string word = "abcdefghijkl";
    g_hyphModule.answer = {12, 6, 0xFD, 0, 2, 'y', 0, 0, 0};
    Make({Ch("aa"), kHyphenateSpace, Ch(word), B(0xCC)}, 0);
    Line(word, 8, 4);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), kHyphenateSpace, Ch("abcdef"), V(0xD4, 0x38, 0, {'y', 0}), B(0x85), B(0xBC),
                           Ch("ghijkl"), B(0xCC)}));
    EXPECT_EQ(g_hyph.fReplacement, 1);
    g_fmt.fmtMode = 0;
}

// Breaks with a changed spelling: one that adds a letter after the break, as the module gives
// "schiffahrt" (schiff-/fahrt), and one with text before the hyphen too. Each is written as
// codes around the break, and the lines after it break again: the unmeasured stepping the text
// before the hyphen starts ends with its line.
TEST_F(Hyphenate, AChangedSpellingIsWrittenAndTheLinesAfterItStillBreak)
{
    const std::string word = "schiffahrt";
    const struct {
        const char* name;
        BYTES answer;
        BYTES expected;   // the text up to the next line's rest of the word
    } rows[] = {
        {"a letter added after the break", {12, 1, 0xFD, 0, 0, 2, 'f', 0, 0},
         Txt({Ch("aa"), kHyphenateSpace, Ch("schiff"), B(0x85), B(0xBC), V(0xD4, 0x39, 0, {'f', 0}), Ch("ahrt")})},
        {"text before the hyphen as well", {12, 1, 0xFD, 0, 2, 'f', 0, 2, 'f', 0, 0},
         Txt({Ch("aa"), kHyphenateSpace, Ch("schiff"), V(0xD4, 0x38, 0, {'f', 0}), B(0x85), B(0xBC),
              V(0xD4, 0x39, 0, {'f', 0}), Ch("ahrt")})},
    };
    BYTES after;
    for (int i = 0; i < 8; ++i)
        after = Txt({after, Ch("aa"), kHyphenateSpace, Ch("bb"), kHyphenateSpace});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = row.answer;
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, Ch(word), kHyphenateSpace, after, B(0xCC)}, 0);
        Line(word, 7, 3);
        FormatToEnd();
        const BYTES t = Text();
        ASSERT_GE(t.size(), row.expected.size());
        EXPECT_EQ(BYTES(t.begin(), t.begin() + long(row.expected.size())), row.expected);
        EXPECT_GE(std::count(t.begin() + long(row.expected.size()), t.end(), 0xCF), 3)
            << "the lines after the break wrap at their spaces";
        EXPECT_EQ(g_fmt.fmtMode & kFmtModeRaw, 0) << "unmeasured stepping ended with the break's line";
    }
}

// A language that forbids hyphenation wraps at soft spaces only, never behind a hyphen, and the
// service hears nothing.
TEST_F(Hyphenate, ALanguageWithoutHyphenationBreaksOnlyAtSoftSpaces)
{
    const std::string word = "abcdefghijkl";
    g_hyphModule.answer = {12, 6, 0};
    for (const BYTE bFlags : {0x02, 0x00}) {
        SCOPED_TRACE(int(bFlags));
        g_hyphModule.words.clear();
        HyphReset();
        Make({Ch("aa"), kHyphenateSpace, Ch("abcd"), B(0x84), Ch("efghijkl"), B(0xCC)}, 0);
        Line(word, 8, 4);
        g_fmt.hyphenation = 0;
        g_fmt.bLanguageFlags = bFlags;
        FormatToEnd();
        const BYTES t = Text();
        if (bFlags != 0) {
            // The word goes whole to the next line; no soft return ever follows its hyphen.
            ASSERT_GT(t.size(), 8u);
            EXPECT_EQ(t[2], 0xCF);
            EXPECT_EQ(Txt({BYTES(t.begin() + 3, t.begin() + 8)}), Txt({Ch("abcd"), B(0x84)}));
            EXPECT_NE(t[8], 0xCF);
        } else {
            EXPECT_EQ(t, Txt({Ch("aa"), kHyphenateSpace, Ch("abcd"), B(0x84), B(0xCF), Ch("efghijkl"), B(0xCC)}));
        }
        EXPECT_TRUE(g_hyphModule.words.empty());
    }
    g_fmt.bLanguageFlags = 0;
}

// A paragraph wider than its line breaks, and formatting ends, with hyphenation on and off.
TEST_F(Hyphenate, AParagraphWiderThanItsLineAlwaysBreaks)
{
    const std::string word = "abcdefghijkl";
    for (const BYTE fOn : {0, 1}) {
        SCOPED_TRACE(int(fOn));
        g_hyphModule = HYPHMODULE{};
        g_hyphModule.answer = {4, 5, 6, 5, 8, 5, 10, 5, 12, 5, 14, 5, 16, 5, 18, 5, 20, 5, 0};
        HyphReset();
        BYTES text;
        for (int i = 0; i < 6; ++i)
            text = Txt({text, Ch("aa"), kHyphenateSpace, Ch(word), kHyphenateSpace});
        Make({text, B(0xCC)}, 0);
        Line(word, 8, 4);
        g_fmt.hyphenation = fOn;
        FormatToEnd();
        const BYTES t = Text();
        EXPECT_GT(std::count(t.begin(), t.end(), 0xCF) + std::count(t.begin(), t.end(), 0xBC), 4);
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x85) != 0, fOn != 0);
    }
}

// A long word typed at the line end through the typing command: the hyphen code lands in the
// text and the line breaks behind it.
TEST_F(Hyphenate, ALongWordTypedAtTheLineEndIsHyphenated)
{
    const std::string word = "abcdefghijkl";
    g_hyphModule.answer = {4, 5, 12, 6, 14, 5, 0};
    g_eng.pfxStack = PFXCONTEXTSTACK{};
    g_eng.pDocCur = &g_eng.doc;
    Make({Ch("aa"), kHyphenateSpace, B(0xCC)}, 3);
    Line(word, 8, 4);
    CQMToken tok(kCmdKeyType);
    ASSERT_EQ(tok.SetParamCount(1), 1);
    ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"abcdefghijkl")), 0);
    const BYTE bDepth = g_fmt.interpDepth;
    EXPECT_EQ(TokExecProductCommand(&tok), 0);
    g_eng.pDocCur = nullptr;
    // The display's update formats the changed paragraph again from its start.
    EngTextCommitAll();
    Line(word, 8, 4);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), kHyphenateSpace, Ch("abcdef"), B(0x85), B(0xBC), Ch("ghijkl"), B(0xCC)}));
    EXPECT_FALSE(g_hyphModule.words.empty());
    EXPECT_EQ(g_fmt.interpDepth, bDepth);
}

} // namespace
