// codepage_test.cpp: UTF-8 <-> UTF-16 conversions with the Win32 size conventions, and the lstr
// string helpers.
#include "platform/win/codepage.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts are string objects rather than pointers, so the row with an embedded zero keeps its
// full length of 3.
struct TEXTROW {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The same text in both encodings. The UTF-8 side is written as byte escapes, so it does not
// depend on how the source file is encoded. The surrogate pair row, for example, is 6 bytes but 4
// units. Every row needs at least two units; the short-buffer check in the first test relies on
// it.
const TEXTROW kTexts[] = {
    {"ASCII", "Hello, world", u"Hello, world"},
    {"accented letters", "Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0 \xC5\x93uvre", u"Caf\u00E9 d\u00E9j\u00E0 \u0153uvre"},
    {"CJK", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", u"\u6F22\u5B57\u30C6\u30B9\u30C8"},
    {"surrogate pair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
    {"highest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

// Runs every text through both code pages with the same expectations, so CP_ACP has to behave as
// UTF-8. Each row goes through asking for the size, an exact fit, one unit too few, and then the
// same with a length of -1.
TEST(CodePage, Utf8ToUtf16SizesBuffersAndTerminators)
{
    for (UINT nCodePage : {UINT(CP_ACP), UINT(CP_UTF8)}) {
        for (const TEXTROW& row : kTexts) {
            SCOPED_TRACE(std::string(row.name) + (nCodePage == CP_UTF8 ? " / CP_UTF8" : " / CP_ACP"));
            const int cb = int(row.utf8.size());
            const int cch = int(row.utf16.size());
            EXPECT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.data(), cb, nullptr, 0), cch) << "size asked";

            // The four extra '#' units stand guard: the first one after the text must survive the
            // conversion.
            std::u16string out(cch + 4, u'#');
            ASSERT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.data(), cb, out.data(), cch), cch);
            EXPECT_EQ(out.substr(0, cch), row.utf16);
            EXPECT_EQ(out[cch], u'#') << "nothing written past the text when the length is given";

            SetLastError(0);
            // One unit too few must fail. For a text of a single unit this size would be 0, which
            // asks for the needed size instead of failing.
            EXPECT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.data(), cb, out.data(), cch - 1), 0);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

            // With -1 the text would end at the embedded zero: "a\0b" would give 2 units, 'a' and
            // the terminator, and not the 4 expected below.
            if (row.utf8.find('\0') != std::string::npos)
                continue;
            // -1: the text ends at its terminator, which is counted and written.
            EXPECT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.c_str(), -1, nullptr, 0), cch + 1);
            // Refilled, because the earlier calls wrote into the buffer and the terminator check
            // must not see old contents.
            out.assign(cch + 4, u'#');
            ASSERT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.c_str(), -1, out.data(), cch + 1), cch + 1);
            EXPECT_EQ(out.substr(0, cch), row.utf16);
            EXPECT_EQ(out[cch], u'\0');
            EXPECT_EQ(MultiByteToWideChar(nCodePage, 0, row.utf8.c_str(), -1, out.data(), cch), 0)
                << "no room for the terminator";
        }
    }
}

// The same sequence in the other direction, with sizes now in bytes.
TEST(CodePage, Utf16ToUtf8SizesBuffersAndTerminators)
{
    for (UINT nCodePage : {UINT(CP_ACP), UINT(CP_UTF8)}) {
        for (const TEXTROW& row : kTexts) {
            SCOPED_TRACE(std::string(row.name) + (nCodePage == CP_UTF8 ? " / CP_UTF8" : " / CP_ACP"));
            const int cb = int(row.utf8.size());
            const int cch = int(row.utf16.size());
            EXPECT_EQ(WideCharToMultiByte(nCodePage, 0, row.utf16.data(), cch, nullptr, 0, nullptr, nullptr), cb);

            std::string out(cb + 4, '#');
            ASSERT_EQ(WideCharToMultiByte(nCodePage, 0, row.utf16.data(), cch, out.data(), cb, nullptr, nullptr), cb);
            EXPECT_EQ(out.substr(0, cb), row.utf8);
            EXPECT_EQ(out[cb], '#');

            SetLastError(0);
            // In the "highest character" row this leaves 3 bytes for a character of 4, so a
            // character that does not fit whole must also make the call fail.
            EXPECT_EQ(WideCharToMultiByte(nCodePage, 0, row.utf16.data(), cch, out.data(), cb - 1, nullptr, nullptr), 0);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

            if (row.utf16.find(u'\0') != std::u16string::npos)
                continue;
            EXPECT_EQ(WideCharToMultiByte(nCodePage, 0, row.utf16.c_str(), -1, nullptr, 0, nullptr, nullptr), cb + 1);
            out.assign(cb + 4, '#');
            ASSERT_EQ(WideCharToMultiByte(nCodePage, 0, row.utf16.c_str(), -1, out.data(), cb + 1, nullptr, nullptr),
                      cb + 1);
            EXPECT_EQ(out.substr(0, cb), row.utf8);
            EXPECT_EQ(out[cb], '\0');
        }
    }
}

TEST(CodePage, IllFormedUtf8BecomesOneReplacementPerMaximalPart)
{
    const char16_t R = 0xFFFD;
    // A maximal part is the longest start of a valid sequence, and it becomes one U+FFFD. E2 82
    // could still have become a character, so the two bytes give one replacement. C0 can start
    // nothing, A0 may not follow ED and 90 may not follow F4, so in those rows each byte is
    // replaced by itself.
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } rows[] = {
        {"stray continuation byte", "a\x80z", {u'a', R, u'z'}},
        {"lead byte at the end", "a\xC3", {u'a', R}},
        {"three-byte form cut short", "\xE2\x82z", {R, u'z'}},
        {"four-byte form cut short", "\xF0\x9F\x98!", {R, u'!'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"byte 0xFF", "\xFF", {R}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char16_t out[16] = {};
        const int n = MultiByteToWideChar(CP_UTF8, 0, row.utf8.data(), int(row.utf8.size()), out, 16);
        // Guards against a failed or negative result, which would otherwise be taken as a huge
        // length; the comparison then fails on an empty string.
        EXPECT_EQ(std::u16string(out, n > 0 ? n : 0), row.utf16);
        SetLastError(0);
        // With this flag the same input is refused as a whole instead of being repaired.
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row.utf8.data(), int(row.utf8.size()), out, 16), 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    }
}

TEST(CodePage, LoneSurrogatesAndDefaultCharacters)
{
    // D800 is followed by 'b' and DC00 has nothing before it to pair with, so neither forms a
    // pair. Each becomes the 3 bytes of U+FFFD, which makes 1 + 3 + 1 + 3 = 8.
    const char16_t text[] = {u'a', 0xD800, u'b', 0xDC00};
    char out[16] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 4, out, 16, nullptr, nullptr), 8);
    // The literal is split because 'b' is a hex digit: written together, \xBD and b would be read
    // as one escape.
    EXPECT_EQ(std::string(out, 8), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");

    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, 4, out, 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));

    BOOL bUsed = FALSE;
    // The default character takes one byte for each surrogate, so four units give four bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 4, out, 16, "?", &bUsed), 4);
    EXPECT_EQ(std::string(out, 4), "a?b?");
    EXPECT_TRUE(bUsed);
    // bUsed is still TRUE from the call before, so the FALSE below proves that the function writes
    // it even when no default is needed.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ok", 2, out, 16, "?", &bUsed), 2);
    EXPECT_FALSE(bUsed) << "cleared when nothing needed the default";

    SetLastError(0);
    // The code page decides: CP_ACP accepts a default character just above, while CP_UTF8 rejects
    // the same argument.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ok", 2, out, 16, "?", nullptr), 0)
        << "UTF-8 takes no default character";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// The shared primitives hand lone surrogates back to the caller as they are, so each caller
// can keep its own rule; valid code points encode at every length boundary.
TEST(CodePage, PrimitivesPassLoneSurrogatesThroughAndEncodeEveryLength)
{
    // cch is the number of units the decoder should consume. The valid rows sit on both sides of
    // each change in UTF-8 length: 7F and 80, 7FF and 800, FFFF and 10000. DC00 followed by D800
    // is in the wrong order for a pair, so only one unit is consumed.
    const struct {
        const char* name;
        std::u16string utf16;
        char32_t cp;
        size_t cch;
        std::string utf8;
    } rows[] = {
        {"U+007F", u"\u007F", 0x7F, 1, "\x7F"},
        {"U+0080", u"\u0080", 0x80, 1, "\xC2\x80"},
        {"U+07FF", u"\u07FF", 0x7FF, 1, "\xDF\xBF"},
        {"U+0800", u"\u0800", 0x800, 1, "\xE0\xA0\x80"},
        {"U+FFFF", u"\uFFFF", 0xFFFF, 1, "\xEF\xBF\xBF"},
        {"U+10000", u"\U00010000", 0x10000, 2, "\xF0\x90\x80\x80"},
        {"lone high surrogate", {char16_t(0xDBFF), u'x'}, 0xDBFF, 1, "\xED\xAF\xBF"},
        {"lone low surrogate first", {char16_t(0xDC00), char16_t(0xD800)}, 0xDC00, 1, "\xED\xB0\x80"},
        {"high surrogate at the end", {char16_t(0xD800)}, 0xD800, 1, "\xED\xA0\x80"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PLATUTF16CHAR d = PlatDecodeUtf16(row.utf16.data(), row.utf16.size());
        EXPECT_EQ(d.cp, row.cp);
        EXPECT_EQ(d.cch, row.cch);
        // Starts non-empty, so that overwriting the string instead of appending to it would be
        // noticed.
        std::string s = "<";
        PlatAppendUtf8(s, d.cp);
        EXPECT_EQ(s, "<" + row.utf8) << "appended, not replaced";
        // The primitive writes a lone surrogate as three bytes, such as ED A0 80 for D800. The
        // decoder does not accept those as a character, so the way back is checked only for valid
        // code points.
        if (PlatIsSurrogate(row.cp)) {
            EXPECT_EQ(PlatUtf16ToUtf8(row.utf16.data(), 1), "\xEF\xBF\xBD") << "the whole-text form replaces it";
            continue;
        }
        const PLATUTF8CHAR u = PlatDecodeUtf8(row.utf8.data(), row.utf8.size());
        EXPECT_TRUE(u.bOk);
        EXPECT_EQ(u.cp, row.cp);
        EXPECT_EQ(u.cb, row.utf8.size());
        WCHAR units[2] = {};
        // The result is the number of units written, 1 below U+10000 and 2 from there on.
        ASSERT_EQ(PlatEncodeUtf16(row.cp, units), row.cch);
        EXPECT_EQ(std::u16string(units, row.cch), row.utf16.substr(0, row.cch));
    }
}

TEST(CodePage, ArgumentsAreChecked)
{
    char16_t wbuf[8];
    char buf[8];
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. That is why the
        // two buffers are passed in as parameters, and each row uses only the one it needs.
        int (*call)(char16_t*, char*);
        DWORD dwError;
    } rows[] = {
        {"code page 1252", [](char16_t* w, char*) { return MultiByteToWideChar(1252, 0, "a", 1, w, 8); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 with MB_PRECOMPOSED", [](char16_t* w, char*) { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, w, 8); },
         ERROR_INVALID_FLAGS},
        {"precomposed and composite", [](char16_t* w, char*) {
             return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED | MB_COMPOSITE, "a", 1, w, 8);
         },
         ERROR_INVALID_FLAGS},
        {"source size 0", [](char16_t* w, char*) { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, w, 8); },
         ERROR_INVALID_PARAMETER},
        {"source size -2", [](char16_t* w, char*) { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, w, 8); },
         ERROR_INVALID_PARAMETER},
        {"null source", [](char16_t* w, char*) { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, w, 8); },
         ERROR_INVALID_PARAMETER},
        {"null buffer with a size", [](char16_t*, char*) { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 8); },
         ERROR_INVALID_PARAMETER},
        {"wide source size 0", [](char16_t*, char* b) { return WideCharToMultiByte(CP_UTF8, 0, u"a", 0, b, 8, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 with WC_COMPOSITECHECK", [](char16_t*, char* b) {
             return WideCharToMultiByte(CP_UTF8, WC_COMPOSITECHECK, u"a", 1, b, 8, nullptr, nullptr);
         },
         ERROR_INVALID_FLAGS},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Neighbouring rows expect the same error, so without the reset a value left by the
        // previous row could pass for this one.
        SetLastError(0);
        EXPECT_EQ(row.call(wbuf, buf), 0);
        EXPECT_EQ(GetLastError(), row.dwError);
    }
    // The flags a program passes with CP_ACP are accepted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "ab", 2, wbuf, 8), 2);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, u"ab", 2, buf, 8, nullptr, nullptr), 2);
}

// Covers the lstr helpers: lengths in storage units, copies that respect a limit, and comparisons
// with and without case.
TEST(LstrFunctions, LengthsCopiesAndComparisons)
{
    // Three letters and the two bytes of the accented one make 5. The wide text below counts 3, as
    // its second character takes a surrogate pair. A null string has length 0.
    EXPECT_EQ(lstrlenA("caf\xC3\xA9"), 5) << "bytes, not characters";
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenW(u"a\U0001F600"), 3) << "16-bit units";
    EXPECT_EQ(lstrlenW(nullptr), 0);

    char buf[8] = "xxxxxxx";
    EXPECT_EQ(lstrcpyA(buf, "abc"), buf);
    EXPECT_STREQ(buf, "abc");
    // The limit includes the terminator: 4 leaves room for "hel", 1 only for the terminator, and 0
    // writes nothing at all, so the old text stays.
    const struct {
        int iMax;
        const char* pszExpected;
    } cuts[] = {{8, "hello"}, {4, "hel"}, {1, ""}, {0, "unchanged"}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.iMax);
        char out[16] = "unchanged";
        EXPECT_EQ(lstrcpynA(out, "hello", cut.iMax), out);
        EXPECT_STREQ(out, cut.pszExpected);
    }

    // The results are exactly -1, 0 or 1. Case matters only between otherwise equal texts, where
    // lower case comes first: "abc" is below "ABC", yet "apple" is below "Banana" although 'B' has
    // the smaller code. Null sorts below the empty string and equals another null. Some literals
    // are split because the 'c' of "cole" would otherwise join the hex escape.
    const struct {
        const char* a;
        const char* b;
        int nCmp;
        int nCmpi;
    } pairs[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", -1, 0},
        {"ABC", "abc", 1, 0},
        {"apple", "Banana", -1, -1},
        {"b", "A", 1, 1},
        {"abc", "ab", 1, 1},
        {"", "a", -1, -1},
        {nullptr, "", -1, -1},
        {nullptr, nullptr, 0, 0},
        {"\xC3\x89" "cole", "\xC3\xA9" "cole", 1, 0},                          // Ecole with acute
        {"\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3", 1, 0},        // Greek ABG
        {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB6\xD1\x83\xD0\xBA", 1, 0},        // Cyrillic zhuk
        {"z", "\xC3\xA9", -1, -1},                                              // by character
    };
    for (const auto& p : pairs) {
        // The null rows need a substitute text here, since a std::string cannot be built from a
        // null pointer.
        SCOPED_TRACE(std::string(p.a ? p.a : "(null)") + " vs " + (p.b ? p.b : "(null)"));
        EXPECT_EQ(lstrcmpA(p.a, p.b), p.nCmp);
        EXPECT_EQ(lstrcmpiA(p.a, p.b), p.nCmpi);
        // Swapping the arguments catches a comparison that handles only one side properly, for
        // instance when just one of them is null.
        EXPECT_EQ(lstrcmpiA(p.b, p.a), -p.nCmpi) << "the order turns with the arguments";
    }
}

TEST(CodePage, DbcsLeadBytesFollowEachCodePagesRanges)
{
    // The rows test the edges of each range and the bytes just outside. Code page 932 has two
    // ranges, 81 to 9F and E0 to FC, with single-byte katakana between them, so A0 and DF must not
    // count as lead bytes. In 949 the same byte A0 is one.
    const struct {
        const char* name;
        UINT cp;
        BYTE b;
        BOOL fLead;
    } rows[] = {
        {"932 below the first range", 932, 0x80, FALSE},
        {"932 first range start", 932, 0x81, TRUE},
        {"932 first range end", 932, 0x9F, TRUE},
        {"932 half-width katakana", 932, 0xA0, FALSE},
        {"932 katakana end", 932, 0xDF, FALSE},
        {"932 second range start", 932, 0xE0, TRUE},
        {"932 second range end", 932, 0xFC, TRUE},
        {"932 past the ranges", 932, 0xFD, FALSE},
        {"936 low", 936, 0x80, FALSE},
        {"936 start", 936, 0x81, TRUE},
        {"936 end", 936, 0xFE, TRUE},
        {"936 0xFF", 936, 0xFF, FALSE},
        {"949 0xA0", 949, 0xA0, TRUE},
        {"950 0xFE", 950, 0xFE, TRUE},
        {"950 ASCII", 950, 'A', FALSE},
        {"UTF-8 has none", CP_UTF8, 0x81, FALSE},
        {"the 8-bit page has none", CP_ACP, 0xE3, FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Compared with EXPECT_EQ, so the function must return exactly TRUE and not just some
        // non-zero value.
        EXPECT_EQ(IsDBCSLeadByteEx(r.cp, r.b), r.fLead);
    }
}

}  // namespace
