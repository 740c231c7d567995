// convert_test.cpp: UTF-8 to engine text and back, with characters that have no place and
// bytes that are no UTF-8.
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Fills cells before a call, so a cell that still holds it afterwards was not written.
constexpr WCHAR16 kGuard = 0xBEEF;

std::vector<WCHAR16> ToEngine(const std::string& s)
{
    // One cell for each input byte plus the zero is enough: no byte yields more than one
    // character, and even malformed input gives at most one replacement a byte.
    std::vector<WCHAR16> v(s.size() + 1, kGuard);
    const UINT n = Q6azTowz(v.data(), s.c_str());
    // The returned count leaves out the terminator, so v[n] is the terminator itself.
    EXPECT_EQ(v[n], 0);
    v.resize(n);
    return v;
}

std::string ToUtf8(const std::vector<WCHAR16>& v)
{
    std::vector<WCHAR16> z(v);
    z.push_back(0);
    // An engine character converts to at most U+FFFF, which takes three bytes in UTF-8. The filler
    // is not zero, so the check of s[cb] proves that the terminator was really written.
    std::string s(3 * v.size() + 1, '\xAA');
    const UINT cb = Q6wzToaz(s.data(), z.data());
    EXPECT_EQ(s[cb], '\0');
    s.resize(cb);
    return s;
}

TEST(Convert, LettersOutsideAsciiGetTheirSetAndIndex)
{
    // Each row runs both ways. Tab and line end become 0xF909 and 0xF90A, not 0x0009 and 0x000A.
    struct ROW { const char* text; std::vector<WCHAR16> expected; };
    const ROW rows[] = {
        {"Grüße", {0x0047, 0x0072, 0x013A, 0x011E, 0x0065}},
        {"Ελλάδα", {0x081D, 0x0842, 0x0842, 0x0833, 0x083B, 0x0838}},
        {"Жук", {0x0A16, 0x0A43, 0x0A3A}},
        {"日本語", {0x43FC, 0x4545, 0x98DA}},
        {"한국어", {0x7E85, 0x566E, 0x6ECD}},
        {"ｱ", {0x0B10}},
        {"€‘x’", {0x0429, 0x041D, 0x0078, 0x041E}},
        {"a\tb\n", {0x0061, 0xF909, 0x0062, 0xF90A}},
        {"", {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(ToEngine(r.text), r.expected);
        EXPECT_EQ(ToUtf8(r.expected), r.text);
    }
}

TEST(Convert, WhatHasNoPlaceBecomesTheReplacement)
{
    const WCHAR16 R = kQChReplacement;
    // A well-formed sequence without a place gives one replacement however long it is, but
    // malformed input gives one for each byte. In "\xE6\x97z" the two bytes of the broken sequence
    // give two, and the z after them survives.
    struct ROW { const char* name; std::string text; std::vector<WCHAR16> expected; };
    const ROW rows[] = {
        {"Thai letter", "a\xE0\xB8\x81z", {'a', R, 'z'}},
        {"beyond the basic plane: one replacement", "\xF0\x9F\x98\x80!", {R, '!'}},
        {"stray continuation byte", "a\x80z", {'a', R, 'z'}},
        {"cut-short sequence", "a\xC3", {'a', R}},
        {"cut short before an ASCII byte", "\xE6\x97z", {R, R, 'z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte slash", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four-byte A", "\xF0\x80\x81\x81", {R, R, R, R}},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ToEngine(r.text), r.expected);
    }
    EXPECT_EQ(ToUtf8({R}), "\xEF\xBF\xBD");
}

TEST(Convert, EngineCharactersWithoutUnicodeBecomeU_FFFD)
{
    // 0x01F2 lies just past the end of set 1. The expected string is split before "b" because b is
    // a hex digit and would be read as part of the \xBD escape.
    EXPECT_EQ(ToUtf8({'a', 0x0F00, 0x01F2, 0xFD00, 'b'}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(Convert, BoundedFormsStopAtTheirLimit)
{
    std::vector<WCHAR16> w(5, kGuard);
    // The limit counts characters without the terminator, so the buffer needs one cell more: three
    // letters, the zero in the fourth cell, the guard untouched in the fifth.
    EXPECT_EQ(Q6azTowzN(w.data(), "abcdef", 3), 3u);
    EXPECT_EQ(w, (std::vector<WCHAR16>{'a', 'b', 'c', 0, kGuard}));

    const std::vector<WCHAR16> src = ToEngine("aé日");
    std::vector<WCHAR16> z(src);
    z.push_back(0);
    struct ROW { UINT nMax; const char* expected; };
    // The limit here counts bytes, again without the terminator. The characters take 1, 2 and 3
    // bytes: a limit of 2 has no room for é after the a, and 5 stops before 日, which ends at byte
    // 6.
    const ROW rows[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "aé"}, {5, "aé"}, {6, "aé日"}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nMax);
        std::string buf(8, '\xAA');
        const UINT cb = Q6wzToazN(buf.data(), z.data(), r.nMax);
        EXPECT_EQ(cb, std::strlen(r.expected));
        EXPECT_STREQ(buf.c_str(), r.expected);   // only whole characters, then the terminator
        // With a limit of n the terminator can stand at index n at the latest, so index n + 1 must
        // keep its filler. The eight bytes leave room for this at the largest limit, 6.
        EXPECT_EQ(buf[r.nMax + 1], '\xAA');
    }
}

TEST(Convert, FixMovesControlCharactersBetweenPlainAndEngineForms)
{
    // The engine form of a control character is 0xF900 plus its value, so 0x09 pairs with 0xF909.
    // Mode 2 leaves 0xF920 alone, as it is no control character, and 0xF900 too, which would
    // become 0 and end the text early.
    struct ROW {
        const char* name;
        std::vector<WCHAR16> text;
        int nMode;
        std::vector<WCHAR16> expected;
        UINT cChanged;
    };
    const ROW rows[] = {
        {"mode 1: plain controls become engine codes", {'a', 0x09, 0x0A, 0x1F, 0x20}, 1,
         {'a', 0xF909, 0xF90A, 0xF91F, 0x20}, 3},
        {"mode 2: engine codes become plain controls", {0xF909, 'b', 0xF90D, 0xF920, 0xF900}, 2,
         {0x09, 'b', 0x0D, 0xF920, 0xF900}, 2},
        {"mode 1 leaves engine codes alone", {0xF909, 'c'}, 1, {0xF909, 'c'}, 0},
        {"another mode changes nothing", {0x09, 0xF90A}, 3, {0x09, 0xF90A}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<WCHAR16> w(row.text);
        w.push_back(0);
        // Works in place on zero-terminated text and returns how many characters it changed; the
        // terminator must still be there, so it is removed only afterwards.
        EXPECT_EQ(Q6wzFix(w.data(), row.nMode), row.cChanged);
        w.pop_back();
        EXPECT_EQ(w, row.expected);
    }
    // Through mode 2 and then mode 1 a text ends as engine text, which converts to UTF-8.
    std::vector<WCHAR16> mixed = {0x0A, 0xF909, 'x', 0};
    (void)Q6wzFix(mixed.data(), 2);
    (void)Q6wzFix(mixed.data(), 1);
    // Mode 2 has made the text 0x0A, 0x09, x and mode 1 then 0xF90A, 0xF909, x, so both starting
    // forms end alike.
    std::string out(16, '\0');
    out.resize(Q6wzToaz(out.data(), mixed.data()));
    EXPECT_EQ(out, "\n\tx");
}

}  // namespace
