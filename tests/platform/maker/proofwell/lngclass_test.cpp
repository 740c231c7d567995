// lngclass_test.cpp: the language module's character kinds, its boundary and character-pair
// classes over real texts, and its request entry and installation.
#include "platform/maker/proofwell/lngclass.h"
#include "platform/maker/proofwell/loader.h"
#include "platform/maker/qstr/charset.h"
#include "platform/maker/wutl/langnames.h"
#include "platform/win/library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An engine text of a Unicode text; the program's own characters pass as they are.
std::vector<WCHAR16> Engine(const std::u16string& s)
{
    std::vector<WCHAR16> v;
    for (const char16_t c : s) {
        const WCHAR16 ch = (c >> 8) == 0xF9 ? WCHAR16(c) : CsFromUnicode(c);
        EXPECT_NE(ch, 0) << "U+" << std::hex << unsigned(c) << " has no place in the sets";
        v.push_back(ch);
    }
    return v;
}

// The window whose fifth character is text[i] (0 outside the text).
void WindowAt(const std::vector<WCHAR16>& text, int i, WCHAR16 ach[7])
{
    for (int k = 0; k < 7; ++k) {
        // k = 4 gives j = i. For i = 0 the first four places are 0 and text[0] to text[2] follow.
        // With i equal to the length the fifth place is 0, which is how the boundary after the
        // last character is asked. The index is signed because j may be negative.
        const int j = i - 4 + k;
        ach[k] = j >= 0 && j < int(text.size()) ? text[size_t(j)] : 0;
    }
}

// One case of a window class: the class of the window whose fifth character is text[i].
struct CLASSROW {
    std::u16string text;
    int i;
    DWORD dwWant;
    const char* what;
};
// N comes from the table itself, and the class function is passed as a pointer: PwlBoundaryClass
// and PwlCharPairClass take the same window and can share this loop.
template <size_t N>
void ExpectClasses(const CLASSROW (&rows)[N], DWORD (*pfnClass)(const WCHAR16*))
{
    for (const CLASSROW& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<WCHAR16> text = Engine(row.text);
        WCHAR16 ach[7];
        WindowAt(text, row.i, ach);
        EXPECT_EQ(pfnClass(ach), row.dwWant);
    }
}

TEST(LngClass, KindsOfEveryScriptAndTheProgramsOwnCharacters)
{
    // Kinds follow a character's part in a word rather than its script: a Hebrew point is a letter
    // so that it does not split its word, and a full-width A is an ideograph because it stands as
    // a word alone.
    const struct {
        char16_t u;
        PWLKIND kind;
        const char* what;
    } rows[] = {
        {u'a', kPwlLetter, "ASCII letter"},
        {u'Z', kPwlLetter, "ASCII capital"},
        {u'7', kPwlDigit, "digit"},
        {u'\'', kPwlApostrophe, "apostrophe"},
        {u'.', kPwlSentenceEnd, "full stop"},
        {u'?', kPwlSentenceEnd, "question mark"},
        {u',', kPwlPunct, "comma"},
        {u'-', kPwlPunct, "hyphen"},
        {u' ', kPwlSpace, "space"},
        {0x00E9, kPwlLetter, "e acute (set 1)"},
        {0x0259, kPwlLetter, "schwa (set 2)"},
        {0x00B2, kPwlDigit, "superscript two"},
        {0x2019, kPwlApostrophe, "typographic apostrophe"},
        {0x2014, kPwlPunct, "em dash"},
        {0x2002, kPwlSpace, "en space"},
        {0x2192, kPwlPunct, "arrow"},
        {0x2211, kPwlPunct, "n-ary sum"},
        {0x03B1, kPwlLetter, "Greek alpha"},
        {0x037E, kPwlSentenceEnd, "Greek question mark"},
        {0x05D0, kPwlLetter, "Hebrew alef"},
        {0x05B4, kPwlLetter, "Hebrew point (part of its letter)"},
        {0x05F3, kPwlApostrophe, "Hebrew geresh"},
        {0x05BE, kPwlPunct, "Hebrew maqaf"},
        {0x0434, kPwlLetter, "Cyrillic de"},
        {0x0482, kPwlPunct, "Cyrillic thousands sign"},
        {0x0628, kPwlLetter, "Arabic beh"},
        {0x0663, kPwlDigit, "Arabic-Indic three"},
        {0x061F, kPwlSentenceEnd, "Arabic question mark"},
        {0x060C, kPwlPunct, "Arabic comma"},
        {0xFE91, kPwlLetter, "Arabic presentation form"},
        {0x4E00, kPwlIdeograph, "CJK ideograph"},
        {0x3042, kPwlIdeograph, "hiragana"},
        {0xAC00, kPwlIdeograph, "Hangul syllable"},
        {0xFF21, kPwlIdeograph, "full-width A: a word of one character"},
        {0x3000, kPwlSpace, "ideographic space"},
        {0x3002, kPwlSentenceEnd, "ideographic full stop"},
        {0x3001, kPwlPunct, "ideographic comma"},
        {0x300C, kPwlPunct, "corner bracket"},
        {0xFF01, kPwlSentenceEnd, "full-width exclamation mark"},
        {0xFF71, kPwlIdeograph, "half-width katakana (set 11)"},
        {0xFF61, kPwlSentenceEnd, "half-width full stop (set 11)"},
        {0xF041, kPwlPunct, "a symbol font's byte (set 12)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const WCHAR16 ch = CsFromUnicode(row.u);
        // A character missing from the sets would otherwise show up as a wrong kind, since 0 is
        // classed as kPwlNone.
        ASSERT_NE(ch, 0);
        EXPECT_EQ(PwlCharKind(ch), row.kind);
    }
    // These are engine codes already and go to PwlCharKind without conversion.
    const struct {
        WCHAR16 ch;
        PWLKIND kind;
        const char* what;
    } own[] = {
        {0, kPwlNone, "no character"},
        {0xF909, kPwlSpace, "tab"},
        {0xF920, kPwlSpace, "no-break space"},
        {0xF90A, kPwlLineEnd, "soft line end"},
        {0xF90C, kPwlLineEnd, "hard page"},
        {0xF90D, kPwlParagraphEnd, "paragraph end"},
        {0xF961, kPwlPunct, "object"},
        {0xF930, kPwlPunct, "private-use character"},
    };
    for (const auto& row : own) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PwlCharKind(row.ch), row.kind);
    }
}

// The boundary before text[i]: 0x10 a word or a run of punctuation starts, 0x40 one ends.
TEST(LngClass, BoundariesOfWordsPunctuationAndSpaces)
{
    // 0x50 is 0x10 and 0x40 together, one run ending where the next starts. In "fox, jumps" the
    // place before the comma is 0x50 and the one after it 0x40, since a space starts nothing. An
    // apostrophe holds a word together when letters stand on both sides; in "'tis" nothing stands
    // before it, so the word starts after it.
    const CLASSROW rows[] = {
        {u"The quick", 0, 0x10, "the text's first word starts"},
        {u"The quick", 2, 0, "inside a word"},
        {u"The quick", 3, 0x40, "a word ends at a space"},
        {u"The quick", 4, 0x10, "a word starts after a space"},
        {u"The quick", 9, 0x40, "the text's last word ends"},
        {u"a  b", 2, 0, "between two spaces"},
        {u"don't", 3, 0, "an apostrophe between letters is part of the word"},
        {u"don't", 4, 0, "so is the letter after it"},
        {u"don\u2019t", 4, 0, "the typographic apostrophe too"},
        {u"'tis", 1, 0x50, "a leading apostrophe is punctuation of its own"},
        {u"fox, jumps", 3, 0x50, "a word ends where punctuation starts"},
        {u"fox, jumps", 4, 0x40, "punctuation ends at a space"},
        {u"wait...", 5, 0, "a run of punctuation holds together"},
        {u"(word", 1, 0x50, "a word starts after an opening bracket"},
        {u"3.5", 1, 0x50, "a full stop between digits stands apart"},
        {u"ab\uF909cd", 2, 0x40, "a tab ends a word"},
        {u"ab\uF909cd", 3, 0x10, "and a word starts after it"},
        {u"ab\uF90Dcd", 3, 0x10, "a word starts after a paragraph end"},
        {u"a\u00A0b", 1, 0x40, "the no-break space separates"},
        {u"\u65E5\u672C", 1, 0x50, "each ideograph is a word"},
        {u"a \u65E5", 2, 0x10, "an ideograph starts after a space"},
        {u"\u65E5 ", 1, 0x40, "and ends before one"},
        {u"\u0434\u043E\u043C \u0438", 3, 0x40, "a Cyrillic word ends"},
        {u"\u05E9\u05DC\u05D5\u05DD", 2, 0, "inside a Hebrew word"},
        {u"\u0628\u0627\u0628", 1, 0, "inside an Arabic word"},
        {u"x\uFFFCy", 1, 0x50, "an object stands apart"},
    };
    ExpectClasses(rows, PwlBoundaryClass);
}

// The class of text[i] among its neighbours, as the character-pair query answers it.
TEST(LngClass, CharacterPairClasses)
{
    // The values are sums of bits. A full stop after a word gives 0x34 and one between digits
    // 0x14, so 0x20 marks the sentence end. 0x10 marks the end of a word: the first space after
    // cat has it (0x18), the second does not (0x08). 0x80 joins a letter's 0x01 where a capital is
    // due. The East Asian rows carry 0x100000 as well.
    const CLASSROW rows[] = {
        {u"cat", 1, 0x01, "a letter"},
        {u"cat. The", 5, 0x81, "a letter after a sentence end is a capital"},
        {u"cat. \"The", 6, 0x81, "also behind an opening quote"},
        {u"cat, the", 5, 0x01, "not after a comma"},
        {u"cat. The", 3, 0x34, "a full stop after a word ends word and sentence"},
        {u"3.5", 1, 0x14, "a full stop between digits ends no sentence"},
        {u"a9", 1, 0x02, "a digit"},
        {u"cat dog", 3, 0x18, "a space after a word ends it"},
        {u"cat  dog", 4, 0x08, "a second space ends nothing"},
        {u"don't", 3, 0x01, "an in-word apostrophe is a letter"},
        {u"cat\uF90D", 3, 0x2010, "a paragraph end after a word"},
        {u"cat\uF909", 3, 0x18, "a tab ends a word"},
        {u"\u65E5\u672C", 1, 0x100051, "an ideograph: a word by itself"},
        {u"\u65E5\u3002", 1, 0x100034, "the ideographic full stop after one"},
        {u"\u3000", 0, 0x100008, "the ideographic space"},
        {u"", 0, 0, "no character"},
    };
    // The window reaches back four characters. For the T behind the opening quote it holds t, full
    // stop, space and quote, just enough to find the sentence end.
    ExpectClasses(rows, PwlCharPairClass);
    // The same full stop had 0x100034 behind an ideograph; without a neighbour the 0x10 for the
    // ended word is gone.
    EXPECT_EQ(PwlCharClass(CsFromUnicode(0x3002)), 0x100024u) << "alone, it ends no word";
}

// Sends one query and returns its answer. PwlLoaderRequest reports through the request itself:
// wCode is 0 afterwards when it was served. Most queries below leave pWork null, so they must not
// depend on a work area.
DWORD Ask(WORD wCode, const void* pInput, void* pWork = nullptr)
{
    // No test expects this value, so a request that reports success without writing an answer is
    // not mistaken for an answer of 0.
    DWORD dw = 0xDEAD;
    HYREQUEST req{};
    req.wCode = wCode;
    req.pWork = pWork;
    req.pInput = pInput;
    req.pOutput = &dw;
    PwlLoaderRequest(&req);
    EXPECT_EQ(req.wCode, 0) << "request " << wCode;
    return dw;
}

TEST(LngLoader, RequestsOfTheConnectionAndTheQueries)
{
    HYREQUEST req{};
    req.wCode = kHyRequestWorkSize;
    PwlLoaderRequest(&req);
    EXPECT_EQ(req.wCode, 0);
    // The size comes back in the low 16 bits of the pWork pointer and not through pOutput. The
    // caller allocates that many bytes and passes them to the open and close requests.
    const size_t cbWork = reinterpret_cast<uintptr_t>(req.pWork) & 0xFFFF;
    ASSERT_GT(cbWork, 0u);
    std::vector<BYTE> work(cbWork, 0);
    for (WORD wCode : {WORD(kHyRequestOpen), WORD(kHyRequestClose)}) {
        // The call overwrites wCode with its result, so the request is built anew each time.
        req = HYREQUEST{};
        req.wCode = wCode;
        req.pWork = work.data();
        PwlLoaderRequest(&req);
        EXPECT_EQ(req.wCode, 0);
    }

    const std::vector<WCHAR16> text = Engine(u"ab cd");
    WCHAR16 ach[7];
    // Place 3 of "ab cd" is the c after the space: a word starts there, 0x10, and the c itself is
    // a letter, 0x01.
    WindowAt(text, 3, ach);
    EXPECT_EQ(Ask(kLngRequestBoundary, ach, work.data()), 0x10u);
    EXPECT_EQ(Ask(kLngRequestCharPair, ach), 0x01u);
    EXPECT_EQ(Ask(kLngRequestSpaceRule, nullptr), 1u);
    EXPECT_EQ(Ask(kLngRequestTypingCheck, ach), 0u);
    const WCHAR16 chIdeograph = CsFromUnicode(0x4E00);
    // The input is a single character here and not a window of seven; the ideograph gives the same
    // class as in the pair rows.
    EXPECT_EQ(Ask(kLngRequestCharClass, &chIdeograph), 0x100051u);

    // An unknown request, and a query without its answer or its characters, are refused.
    DWORD dw = 0;
    // Codes 9 and 77 are unknown; the last two rows use known codes with a null output or a null
    // input, which has to be noticed before the pointer is followed. The refusal is kPwlBadRequest
    // in wCode.
    const struct {
        WORD wCode;
        const void* pInput;
        void* pOutput;
    } bad[] = {{9, ach, &dw}, {77, ach, &dw}, {kLngRequestBoundary, ach, nullptr}, {kLngRequestCharPair, nullptr, &dw}};
    for (const auto& row : bad) {
        req = HYREQUEST{};
        req.wCode = row.wCode;
        req.pInput = row.pInput;
        req.pOutput = row.pOutput;
        PwlLoaderRequest(&req);
        EXPECT_EQ(req.wCode, kPwlBadRequest) << "request " << row.wCode;
    }
}

// Needed for its address alone; the test compares it and never calls it.
void OtherEntry(HYREQUEST*) {}

TEST(LngLoader, InstallsEveryLanguageBesideTheHyphenationEntry)
{
    const FARPROC pfnOther = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&OtherEntry));
    // Registered first, so that the installation meets a French module that already exists and has
    // to add its entry to it instead of replacing it.
    ASSERT_TRUE(PlatRegisterComponent("PW10LDFR.dll", {{"HY_RQHandler", pfnOther}}));
    EXPECT_GT(PwlInstallLoaders(), 40);
    // A folder in front of the name or an extension in capitals must not keep a module from being
    // found.
    for (const char* pszName : {"/opt/tools/PW10LDEN.dll", "PW10LDFR.dll", "PW10LDJP.dll", "PW10LDXX.DLL"}) {
        SCOPED_TRACE(pszName);
        HMODULE h = LoadLibraryA(pszName);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetProcAddress(h, kPwlRequestEntry),
                  reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&PwlLoaderRequest)));
        FreeLibrary(h);
    }
    HMODULE h = LoadLibraryA("PW10LDFR.dll");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetProcAddress(h, "HY_RQHandler"), pfnOther) << "the hyphenation entry stays";
    FreeLibrary(h);
    EXPECT_EQ(LoadLibraryA("PW10LDQQ.dll"), nullptr) << "no module for a code the table lacks";
    // Registrations outlast the test, so they are taken back language by language until the table
    // answers null. The fallback module has a name of its own and is removed separately.
    for (int i = 0; LPCSTR psz = WutlLanguageCode(i); ++i)
        PlatUnregisterComponent((std::string(kPwlModulePrefix) + psz + ".dll").c_str());
    PlatUnregisterComponent(kPwlModuleFallback);
}

}  // namespace
