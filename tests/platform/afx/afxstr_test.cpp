// afxstr_test.cpp: CString's operations at their edges and Format against printf.
#include "platform/afx/afxstr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Formats with both CString::Format and snprintf and expects the same text.
template <class... ARGS>
void ExpectFormatLikePrintf(const char* pszFormat, ARGS... args)
{
    // Every row runs through the same expectation lines, so the trace is what tells which format
    // string failed.
    SCOPED_TRACE(pszFormat);
    // With a null buffer and size 0, snprintf writes nothing and returns the length it would need,
    // without the terminator.
    const int n = std::snprintf(nullptr, 0, pszFormat, args...);
    // A negative count means printf refused the format. Leaving here keeps it from being cast to a
    // huge size_t below.
    ASSERT_GE(n, 0);
    std::string expected(size_t(n), '\0');
    // The size passed is n + 1 because snprintf also writes a terminator. It lands on the string's
    // own terminator at data()[n], so the string keeps exactly n characters.
    std::snprintf(expected.data(), size_t(n) + 1, pszFormat, args...);
    // Starting from old text shows a Format that appends, or that leaves the previous content in
    // place when the result is empty.
    CString s("old text");
    s.Format(pszFormat, args...);
    EXPECT_EQ(std::string(s), expected);
    // The length CString reports is checked apart from the characters, since it must agree with
    // printf's count too.
    EXPECT_EQ(s.GetLength(), n);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
TEST(CStringFormat, MatchesPrintf)
{
    // 5000 characters is far more than the other results need, so Format has to find room well
    // beyond the eight characters it starts with.
    const std::string strLong(5000, 'q');
    ExpectFormatLikePrintf("%d items", 42);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and
    // negating it would give a wider type than %d expects.
    ExpectFormatLikePrintf("%d", -2147483647 - 1);
    ExpectFormatLikePrintf("[%5d][%-5d][%05d]", 12, 34, -56);
    // The suffixes matter: variadic arguments are not converted to what the format says, so u goes
    // with %u and ul with %lX. 4000000000 is above the largest int and would come out negative if
    // read as signed.
    ExpectFormatLikePrintf("%u %x %X %08lX", 4000000000u, 255u, 0xABCDu, 0x1234ABCDul);
    // Both values need more than 32 bits, so this row relies on a 64-bit long.
    ExpectFormatLikePrintf("%ld/%lu", 123456789012L, 98765432109UL);
    ExpectFormatLikePrintf("%s and %s", "one", "two");
    ExpectFormatLikePrintf("[%10s][%-10s][%.3s]", "right", "left", "truncated");
    ExpectFormatLikePrintf("%c%c%c", 'a', 'b', 'c');
    ExpectFormatLikePrintf("100%% of %d", 7);
    ExpectFormatLikePrintf("%f %.2f %8.3f %e %g %g", 3.14159, 2.005, -1.5, 12345.678, 0.0001, 1e20);
    ExpectFormatLikePrintf("%s", strLong.c_str());
    // Each star takes its width from the arguments before the value: 6 and 9 give five spaces and
    // "9", 4 and "ab" give "ab" and two spaces.
    ExpectFormatLikePrintf("%*d|%-*s|", 6, 9, 4, "ab");
    ExpectFormatLikePrintf("no conversions at all");
    // The empty format gives n = 0, so this row checks that "old text" is cleared.
    ExpectFormatLikePrintf("");
}
#pragma GCC diagnostic pop

TEST(CStringFormat, MayFormatFromItsOwnText)
{
    CString s("abc");
    // Both arguments point into the buffer that Format is about to replace. The result grows from
    // 3 to 7 characters, so the old text must stay readable until formatting is done.
    s.Format("%s-%s", static_cast<LPCTSTR>(s), static_cast<LPCTSTR>(s));
    EXPECT_STREQ(s, "abc-abc");
}

TEST(CStringFormatMessage, NumberedInsertsAndEscapes)
{
    struct ROW { const char* name; CString got; const char* expected; };
    // Taking the inserts by value turns string literals into plain char pointers, which can be
    // passed on as variadic arguments. The stale text must be gone from every result.
    auto fm = [](const char* pszFormat, auto... args) {
        CString s("stale");
        s.FormatMessage(pszFormat, args...);
        return s;
    };
    // Inserts are picked by number, not by order, and a printf conversion may follow between
    // exclamation marks. In "%10%1" both digits belong to the number, so the tenth insert "j"
    // comes before the first, "a". An unknown conversion is copied as it stands, yet %2 after it
    // still finds "b". 1LL << 40 is 1099511627776, which a 32-bit read would lose.
    const ROW rows[] = {
        {"texts by number", fm("%2 of %1", "ten", "three"), "three of ten"},
        {"an insert used twice", fm("%1-%1", "ab"), "ab-ab"},
        {"conversions", fm("[%1!d!][%2!5s!][%3!x!]", -7, "ab", 255), "[-7][   ab][ff]"},
        {"long and 64-bit", fm("%1!lu! %2!I64d!", 4000000000u, 1LL << 40), "4000000000 1099511627776"},
        {"two-digit numbers", fm("%10%1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"), "ja"},
        {"escapes", fm("100%% %. %! %t|%nx"), "100% . ! \t|\r\nx"},
        {"ends at %0", fm("kept%0dropped"), "kept"},
        {"unknown conversion stays", fm("%1!q! %2", "unused", "b"), "%1!q! b"},
        {"no inserts", fm("plain"), "plain"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.got, r.expected);
    }
}

TEST(CString, ConstructionForms)
{
    // This array has no terminator, so it can be used only together with an explicit count.
    const char abWithZero[] = {'a', '\0', 'b'};
    // The last two units before the zero are a surrogate pair for a single character. In UTF-8 the
    // four characters take 1, 2, 3 and 4 bytes, so GetLength must answer 10, a count of bytes.
    const WCHAR wsz[] = {u'A', u'\u00e9', u'\u20ac', 0xD83D, 0xDE00, 0};
    // The expected text is a std::string because one row holds a zero character, which a plain
    // char pointer could not carry.
    struct ROW { const char* name; CString s; std::string expected; };
    const ROW rows[] = {
        {"default", CString(), ""},
        {"null text", CString(static_cast<LPCTSTR>(nullptr)), ""},
        {"text", CString("hello"), "hello"},
        {"repeated char", CString('x', 3), "xxx"},
        {"char repeated no times", CString('x', 0), ""},
        {"count with zero inside", CString(abWithZero, 3), std::string(abWithZero, 3)},
        {"16-bit text to UTF-8", CString(wsz), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.s.GetLength(), int(r.expected.size()));
        // Passing the length compares the characters after an embedded zero as well. A comparison
        // up to the terminator would stop after "a".
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(r.s), size_t(r.s.GetLength())), r.expected);
        EXPECT_EQ(r.s.IsEmpty(), r.expected.empty());
    }
}

TEST(CString, PiecesClampToTheText)
{
    const CString s("abcdef");
    struct ROW { const char* name; CString got; const char* expected; };
    // A count that runs past the end is cut, so Mid(4, 10) gives "ef". A negative start is moved
    // to 0 with the count left whole: Mid(-2, 3) gives "abc", not "a".
    const ROW rows[] = {
        {"Mid from 2", s.Mid(2), "cdef"},
        {"Mid 2,3", s.Mid(2, 3), "cde"},
        {"Mid at end", s.Mid(6), ""},
        {"Mid past end", s.Mid(9, 2), ""},
        {"Mid count past end", s.Mid(4, 10), "ef"},
        {"Mid negative start", s.Mid(-2, 3), "abc"},
        {"Left 0", s.Left(0), ""},
        {"Left 3", s.Left(3), "abc"},
        {"Left past end", s.Left(10), "abcdef"},
        {"Right 2", s.Right(2), "ef"},
        {"Right past end", s.Right(10), "abcdef"},
        {"Right negative", s.Right(-1), ""},
        {"SpanIncluding", CString("aabbxab").SpanIncluding("ab"), "aabb"},
        {"SpanIncluding none", CString("xab").SpanIncluding("ab"), ""},
        {"SpanExcluding", CString("key=value").SpanExcluding("=:"), "key"},
        {"SpanExcluding all", CString("plain").SpanExcluding("=:"), "plain"},
        {"empty Mid", CString().Mid(0, 1), ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.got, r.expected);
    }
}

TEST(CString, FindAnswersMinusOneWhenAbsentOrPastTheEnd)
{
    const CString s("one two one");
    struct ROW { const char* name; int got; int expected; };
    // The text has 11 characters, so 11 is still a valid start, where only the empty text is
    // found, and 12 is past the end. A negative start answers -1 here, unlike Mid, which clamps
    // it. FindOneOf("wt") gives 4, the place of "t", because the earliest match in the text counts
    // and not the order within the set.
    const ROW rows[] = {
        {"char", s.Find('o'), 0},
        {"char from 1", s.Find('o', 1), 6},
        {"char from last", s.Find('e', 10), 10},
        {"char from end", s.Find('e', 11), -1},
        {"char absent", s.Find('z'), -1},
        {"text", s.Find("one"), 0},
        {"text from 1", s.Find("one", 1), 8},
        {"text absent", s.Find("three"), -1},
        {"empty text at end", s.Find("", 11), 11},
        {"text past end", s.Find("one", 12), -1},
        {"negative start", s.Find('o', -1), -1},
        {"reverse", s.ReverseFind('o'), 8},
        {"reverse absent", s.ReverseFind('z'), -1},
        {"one of", s.FindOneOf("wt"), 4},
        {"one of none", s.FindOneOf("xyz"), -1},
        {"in empty", CString().Find('a'), -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.got, r.expected);
    }
}

TEST(CString, EditingOperations)
{
    struct ROW {
        const char* name;
        const char* start;
        // The lambdas capture nothing, so they convert to this plain function pointer. Rows whose
        // operation returns nothing answer 0.
        int (*pfnEdit)(CString&);             // answers what the operation answered
        const char* expected;
        int nExpectedResult;
    };
    // Replace and Remove answer how many matches they changed, Insert and Delete the new length.
    // Replaced text is not searched again: "X" to "XYZ" ends after 2 matches although the new text
    // contains "X", and "aaaa" holds "aa" twice, not three times. Insert clamps its position at
    // both ends. MakeUpper changes only the ASCII letters and leaves the two UTF-8 bytes alone.
    const ROW rows[] = {
        {"replace char", "a-b-c", [](CString& s) { return s.Replace('-', '+'); }, "a+b+c", 2},
        {"replace text longer", "aXbXc", [](CString& s) { return s.Replace("X", "XYZ"); }, "aXYZbXYZc", 2},
        {"replace text to empty", "a, b, c", [](CString& s) { return s.Replace(", ", ""); }, "abc", 2},
        {"replace empty old", "abc", [](CString& s) { return s.Replace("", "x"); }, "abc", 0},
        {"replace absent", "abc", [](CString& s) { return s.Replace("zz", "x"); }, "abc", 0},
        {"replace no overlap", "aaaa", [](CString& s) { return s.Replace("aa", "b"); }, "bb", 2},
        {"remove", "a b  c", [](CString& s) { return s.Remove(' '); }, "abc", 3},
        {"insert char middle", "ac", [](CString& s) { return s.Insert(1, 'b'); }, "abc", 3},
        {"insert text past end", "ab", [](CString& s) { return s.Insert(10, "cd"); }, "abcd", 4},
        {"insert text at start", "cd", [](CString& s) { return s.Insert(-3, "ab"); }, "abcd", 4},
        {"delete middle", "abcdef", [](CString& s) { return s.Delete(1, 2); }, "adef", 4},
        {"delete past end", "abcdef", [](CString& s) { return s.Delete(4, 10); }, "abcd", 4},
        {"delete at end", "abc", [](CString& s) { return s.Delete(3); }, "abc", 3},
        {"trim left spaces", " \t\r\nab ", [](CString& s) { s.TrimLeft(); return 0; }, "ab ", 0},
        {"trim right spaces", " ab \t\n", [](CString& s) { s.TrimRight(); return 0; }, " ab", 0},
        {"trim all spaces", "   ", [](CString& s) { s.TrimRight(); return 0; }, "", 0},
        {"trim left char", "xxaxb", [](CString& s) { s.TrimLeft('x'); return 0; }, "axb", 0},
        {"trim right set", "ab.,;", [](CString& s) { s.TrimRight(".;,"); return 0; }, "ab", 0},
        {"trim left set none", "ab", [](CString& s) { s.TrimLeft("xy"); return 0; }, "ab", 0},
        {"upper leaves UTF-8", "ab\xC3\xA9z", [](CString& s) { s.MakeUpper(); return 0; }, "AB\xC3\xA9Z", 0},
        {"lower", "AbC1", [](CString& s) { s.MakeLower(); return 0; }, "abc1", 0},
        {"reverse", "abc", [](CString& s) { s.MakeReverse(); return 0; }, "cba", 0},
        {"set at", "abc", [](CString& s) { s.SetAt(2, 'z'); return int(s[0]); }, "abz", 'a'},
        {"append", "ab", [](CString& s) { s += 'c'; s += "de"; s += CString("f"); return s.GetLength(); }, "abcdef", 6},
        {"empty", "abc", [](CString& s) { s.Empty(); return s.GetLength(); }, "", 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CString s(r.start);
        EXPECT_EQ(r.pfnEdit(s), r.nExpectedResult);
        EXPECT_STREQ(s, r.expected);
        // An edit that changes the characters but not the stored length would pass the text
        // comparison and fail here.
        EXPECT_EQ(s.GetLength(), int(std::string(r.expected).size()));
    }
}

TEST(CString, Comparisons)
{
    struct ROW { const char* a; const char* b; int nCompare; int nNoCase; };
    // Compare goes by character code: "a" is 97 and "A" is 65, so "abc" is above "ABC", and "Zeta"
    // is below "alpha" because "Z" is 90. Ignoring case turns these into equal and above.
    const ROW rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"abc", "abd", -1, -1},
        {"", "a", -1, -1},
        {"ab", "a", 1, 1},
        {"Zeta", "alpha", -1, 1},
    };
    // Only the sign of a comparison is tested, so results are reduced to -1, 0 or 1 and any
    // magnitude is accepted.
    auto sign = [](int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        const CString a(r.a);
        EXPECT_EQ(sign(a.Compare(r.b)), r.nCompare);
        EXPECT_EQ(sign(a.CompareNoCase(r.b)), r.nNoCase);
        EXPECT_EQ(a == r.b, r.nCompare == 0);
        EXPECT_EQ(r.b != a, r.nCompare != 0);
        EXPECT_EQ(a < CString(r.b), r.nCompare < 0);
        // With the plain text on the left the sense turns round: r.b < a holds when a is the
        // greater one.
        EXPECT_EQ(r.b < a, r.nCompare > 0);
        EXPECT_EQ(a >= r.b, r.nCompare >= 0);
    }
}

TEST(CString, ConcatenationInEveryOrder)
{
    const CString s("mid");
    EXPECT_STREQ(s + "end", "midend");
    EXPECT_STREQ("start" + s, "startmid");
    EXPECT_STREQ(s + '!', "mid!");
    EXPECT_STREQ('<' + s, "<mid");
    EXPECT_STREQ(s + s, "midmid");
    CString self("ab");
    // The text to append is the very buffer that has to grow, so it must be copied before that
    // buffer is let go.
    self += self;
    EXPECT_STREQ(self, "abab");
    // The source points two characters into the string's own buffer, at the second "ab" of "abab".
    // Assignment must cope with text that overlaps its target.
    self = static_cast<LPCTSTR>(self) + 2;
    EXPECT_STREQ(self, "ab");
}

TEST(CString, BufferAccess)
{
    CString s("abc");
    LPTSTR p = s.GetBuffer(10);
    // The write below needs this room, so the test stops here if it was not granted.
    ASSERT_GE(s.GetAllocLength(), 10);
    // The limit of 11 is the 10 characters asked for plus the terminator.
    std::snprintf(p, 11, "%s", "0123456789");
    // Writing through p does not tell the string its new length. Without an argument,
    // ReleaseBuffer takes it from the terminator, here 10.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "0123456789");
    EXPECT_EQ(s.GetLength(), 10);

    p = s.GetBuffer(0);                         // a smaller request keeps the text
    EXPECT_STREQ(p, "0123456789");
    // An explicit length cuts the text, so only the first four characters stay.
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "0123");

    // Unlike GetBuffer, this sets the length at once: "0123" becomes "01" before anything is
    // written, and after the write "x1" is left.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[0] = 'x';
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "x1");

    LPTSTR pLocked = s.LockBuffer();
    // The copy is made while the buffer is locked, so it must take storage of its own. Otherwise
    // the write through pLocked would change it as well.
    CString copy(s);
    pLocked[1] = 'y';
    s.UnlockBuffer();
    EXPECT_STREQ(s, "xy");
    EXPECT_STREQ(copy, "x1");                   // a copy never shares the locked text
}

} // namespace
