// rvcruns_test.cpp: a reveal-codes line built from elements: runs cut by character set and
// measured in their font, code boxes with their gaps, pieces placed whole, and what happens at
// the right limit with wrapping on, off and with no-break.
#include "codes/rvcruns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The records of a line without pieces, as "run set@x:bytes" and "box flag@start-end".
std::vector<std::string> RvRecords(const RVCLINE& line)
{
    std::vector<std::string> out;
    const std::vector<BYTE>& r = line.records;
    size_t i = 0;
    // Record words are stored low byte first and read back unsigned, so bytes 0x2C 0x01 give 300.
    auto word = [&](size_t at) { return LONG(r[at] | (r[at + 1] << 8)); };
    while (i < r.size()) {
        // A record whose fixed part is cut short matches neither branch and ends the list with
        // "?", so the words at offsets 2 and 4 are read only when they are there.
        if (r[i] == kRvcRecRun && i + kRvcRunHead <= r.size()) {
            const LONG n = word(i + 4);
            std::string s = "run " + std::to_string(r[i + 1]) + "@" + std::to_string(word(i + 2)) + ":";
            // The second condition keeps a count larger than the stored bytes from reading past
            // the end; i then moves beyond the size and the outer loop stops.
            for (LONG k = 0; k < n && i + kRvcRunHead + size_t(k) < r.size(); ++k) {
                const BYTE c = r[i + kRvcRunHead + size_t(k)];
                // Bytes outside printable ASCII appear as their number, so the set 1 character
                // 0x41 0x00 reads "A<0>".
                s += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : "<" + std::to_string(c) + ">";
            }
            out.push_back(s);
            i += kRvcRunHead + size_t(n);
        } else if (r[i] == kRvcRecBox && i + kRvcBoxSize <= r.size()) {
            const LONG end = word(i + 4);
            out.push_back("box " + std::to_string(r[i + 1]) + "@" + std::to_string(word(i + 2)) + "-" +
                          (end == kRvcBoxGoesOn ? std::string("on") : std::to_string(end)));
            i += kRvcBoxSize;
        } else {
            out.push_back("?");
            break;
        }
    }
    return out;
}

LONG RvWidth(const char* psz)
{
    // Measures in set 0 and stops at the first zero byte, so it suits plain text only; other sets
    // go to RvcRunWidth with an explicit length.
    return RvcRunWidth(0, reinterpret_cast<const BYTE*>(psz), UINT(strlen(psz)));
}

std::string RvNum(LONG v)
{
    return std::to_string(v);
}

class RvcRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The gaps are global, so they are cleared before and after each test to keep one test's
        // gap out of the next one's positions.
        g_rvcGaps = RVCGAPS{};
        // Far enough right that nothing wraps unless a test lowers the limit.
        line.rightLimit = 100000;
        b.line = &line;
    }
    void TearDown() override
    {
        RvcLineFreeFollowing(&line);
        g_rvcGaps = RVCGAPS{};
    }
    void Append(UINT flags, const std::string& text, BOOL fContinue = FALSE, BOOL fNoBreak = FALSE)
    {
        RvcAppendText(b, flags, reinterpret_cast<const BYTE*>(text.data()), UINT(text.size()), fContinue, fNoBreak);
    }
    RVCLINE line;
    RVCBUILD b;
};

TEST_F(RvcRuns, TextIsCutIntoRunsOfOneCharacterSet)
{
    ASSERT_GT(RvWidth("ab"), 0) << "the run font measures text";
    // "ab", two characters of set 1, one of set 2, "cd", and a cut extended character.
    const std::string text = std::string("ab") + std::string("\x01\x41\x00\x01\x42\x00", 6) +
                             std::string("\x02\x10\x20", 3) + "cd" + std::string("\x01\x43", 2);
    // The last run stays pending after the append; RvcMeasureRun places it, and only then are its
    // record and b.x complete.
    Append(kRvcMergeRun, text);
    RvcMeasureRun(b);
    // The set byte that leads each character in the text is not part of the run: two set 1
    // characters leave 4 bytes, one set 2 character leaves 2.
    const BYTE set1[] = {0x41, 0x00, 0x42, 0x00};
    const BYTE set2[] = {0x10, 0x20};
    const LONG x1 = RvWidth("ab");
    const LONG x2 = x1 + RvcRunWidth(1, set1, 4);
    const LONG x3 = x2 + RvcRunWidth(2, set2, 2);
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:ab", "run 1@" + RvNum(x1) + ":A<0>B<0>",
                                                      "run 2@" + RvNum(x2) + ":<16> ", "run 0@" + RvNum(x3) + ":cd"}));
    EXPECT_EQ(b.x, x3 + RvWidth("cd")) << "the cut extended character at the end is dropped";
    EXPECT_EQ(b.openBox, -1) << "flag 0x10 opens no box";
}

TEST_F(RvcRuns, ExtendedRunsHoldAtMost510Bytes)
{
    std::string text;
    // 300 characters of two bytes each make 600 bytes, which split into runs of 510 and 90.
    for (int i = 0; i < 300; ++i)
        text += std::string("\x01\x61\x00", 3);
    Append(kRvcMergeRun, text);
    RvcMeasureRun(b);
    ASSERT_EQ(RvRecords(line).size(), 2u);
    const std::vector<BYTE>& r = line.records;
    EXPECT_EQ(r[4] | (r[5] << 8), 510);
    // The second run's head starts at kRvcRunHead + 510, and the checks below read up to its byte
    // 5, so the size must be known first.
    ASSERT_GT(r.size(), kRvcRunHead + 510 + 6);
    EXPECT_EQ(r[kRvcRunHead + 510 + 1], 1) << "the second run in the same set";
    EXPECT_EQ(r[kRvcRunHead + 510 + 4] | (r[kRvcRunHead + 510 + 5] << 8), 90);
}

TEST_F(RvcRuns, ACodeBoxFramesTheElementWithItsGaps)
{
    struct Row {
        const char* name;
        UINT flags;
        LONG open, close;   // the advances before and after the text
    };
    const Row rows[] = {
        {"plain", 0, 2, 3},
        {"open gap", kRvcOpenGap, 12, 3},
        {"close gap", kRvcCloseGap, 2, 13},
        {"both, with the end registered", kRvcOpenGap | kRvcCloseGap | kRvcRegisterEnd, 12, 13},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // SetUp runs once for the whole test, so each row needs its own fresh line and build
        // state.
        line = RVCLINE{};
        line.rightLimit = 100000;
        b = RVCBUILD{};
        b.line = &line;
        b.x = 40;
        g_rvcGaps.codeGap = 10;
        Append(r.flags, "Tab");
        const LONG end = 40 + r.open + RvWidth("Tab") + r.close;
        // An empty run is placed at 40 before the box. The box record precedes its text, yet its
        // end covers the text's width: with no flags the text starts at 42 and the box ends 3 past
        // it. A code gap of 10 turns those advances into 12 and 13.
        EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@40:", "box " + RvNum(BYTE(r.flags)) + "@40-" + RvNum(end),
                                                          "run 0@" + RvNum(40 + r.open) + ":Tab"}));
        EXPECT_EQ(b.x, end + 1);
        EXPECT_EQ(line.elementEnds, (r.flags & kRvcRegisterEnd) ? std::vector<LONG>{end + 1} : std::vector<LONG>{});
    }
}

TEST_F(RvcRuns, AnEmptyElementPlacesOnlyThePendingRun)
{
    Append(kRvcMergeRun, "ab");
    Append(0, "");
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:ab"}));
    EXPECT_EQ(b.x, RvWidth("ab")) << "no advance and no box for an empty text";
}

TEST_F(RvcRuns, AContinuedRunOfTheSameSetJoinsThePendingOne)
{
    Append(kRvcMergeRun, "ab");
    // Continuing in the same set extends the pending run, so "abcd" is one record; "ef" is in set
    // 0 too, but without fContinue it starts a record of its own.
    Append(kRvcMergeRun, "cd", TRUE);
    Append(kRvcMergeRun, "ef", FALSE);
    RvcMeasureRun(b);
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:abcd", "run 0@" + RvNum(RvWidth("abcd")) + ":ef"}));
}

TEST_F(RvcRuns, APieceIsPlacedWholeAfterItsGap)
{
    g_rvcGaps.pieceGap1 = 7;
    g_rvcGaps.pieceGap2 = 20;
    Append(kRvcMergeRun, "ab");
    Append(kRvcPieceFirst, "\x05\x06");
    // The piece's position is the end of "ab" plus the gap of 7 plus 1.
    const LONG x = RvWidth("ab") + 8;
    // Compared as raw bytes because RvRecords cannot read pieces: a run head of six bytes, its two
    // characters, the piece's own bytes, then the position, low byte first.
    const std::vector<BYTE> expect = {kRvcRecRun, 0, 0, 0, 2, 0, 'a', 'b', 5, 6, BYTE(x), BYTE(x >> 8)};
    EXPECT_EQ(line.records, expect);
    EXPECT_TRUE(line.holdsPiece);
    Append(kRvcPieceSecond, "\x07");
    // One piece byte and a two-byte position; the second gap of 20 puts it 21 past the first.
    EXPECT_EQ(line.records.size(), expect.size() + 3);
    EXPECT_EQ(line.records.back() << 8 | line.records[line.records.size() - 2], x + 21);
}

TEST_F(RvcRuns, ARunPassingTheLimitWrapsAndTheOpenBoxGoesOn)
{
    line.rightLimit = 2 + RvWidth("abc") + 1;
    ASSERT_GT(2 + RvWidth("abca"), line.rightLimit);
    // No-break does not stop the text from wrapping here. It matters at the close: on the second
    // line the box ends at the width of "abc" plus 3, exactly the limit, where a closing box would
    // otherwise start another line.
    Append(0, "abcabc", FALSE, TRUE);
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:", "box 0@0-on", "run 0@2:abc"}));
    ASSERT_NE(line.next, nullptr);
    EXPECT_EQ(RvRecords(*line.next), (std::vector<std::string>{"box 0@0-" + RvNum(RvWidth("abc") + 3), "run 0@0:abc"}))
        << "the box opens again at the new line's start";
    EXPECT_EQ(b.line, line.next);
    EXPECT_EQ(b.x, RvWidth("abc") + 4);
}

TEST_F(RvcRuns, ACharacterWiderThanTheLineStandsAloneOnANewOne)
{
    line.rightLimit = 1;
    Append(kRvcMergeRun, "WW");
    RvcMeasureRun(b);
    // The first line holds nothing that fits; each new line takes one character.
    ASSERT_NE(line.next, nullptr);
    EXPECT_EQ(RvRecords(*line.next), (std::vector<std::string>{"run 0@0:W"}));
    ASSERT_NE(line.next->next, nullptr);
    EXPECT_EQ(RvRecords(*line.next->next), (std::vector<std::string>{"run 0@0:W"}));
}

TEST_F(RvcRuns, WithoutWrappingTheLineFillsAndTheRestIsDropped)
{
    line.wrap = false;
    // Text that ends exactly on the limit still fits, so "abc" stays and "d" is the first
    // character dropped.
    line.rightLimit = RvWidth("abc");
    Append(kRvcMergeRun, "abcdef");
    RvcMeasureRun(b);
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:abc"}));
    EXPECT_TRUE(line.full);
    EXPECT_EQ(line.next, nullptr);
    // The full line refuses the whole element, including the end that kRvcRegisterEnd would
    // otherwise record.
    Append(kRvcMergeRun | kRvcRegisterEnd, "x");
    RvcMeasureRun(b);
    EXPECT_EQ(line.records.size(), size_t(kRvcRunHead + 3)) << "a full line takes nothing more";
    EXPECT_TRUE(line.elementEnds.empty());
}

TEST_F(RvcRuns, NoBreakLetsTheRunPassTheLimitWithoutWrapping)
{
    // Wrapping is off as in the previous test, so no-break alone makes the difference: all six
    // characters stay in one run and the line is not marked full.
    line.wrap = false;
    line.rightLimit = RvWidth("ab");
    Append(kRvcMergeRun, "abcdef", FALSE, TRUE);
    RvcMeasureRun(b);
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:abcdef"}));
    EXPECT_FALSE(line.full);
}

TEST_F(RvcRuns, ABoxClosingAtTheLimitStartsTheNextLineWithItsContinuation)
{
    // The limit equals the box's end: 2 before the text, its width, and 3 after.
    line.rightLimit = 2 + RvWidth("ab") + 3;
    Append(0, "ab");
    const LONG end = 2 + RvWidth("ab") + 3;
    EXPECT_EQ(RvRecords(line), (std::vector<std::string>{"run 0@0:", "box 0@0-" + RvNum(end), "run 0@2:ab"}));
    ASSERT_NE(line.next, nullptr);
    EXPECT_EQ(RvRecords(*line.next), (std::vector<std::string>{"box 0@0-on"}));
    EXPECT_EQ(b.x, 1);

    // With no-break the line goes on past the limit.
    RvcLineFreeFollowing(&line);
    // The following lines are freed before this assignment, which overwrites the pointer that
    // leads to them.
    line = RVCLINE{};
    line.rightLimit = end;
    b = RVCBUILD{};
    b.line = &line;
    Append(0, "ab", FALSE, TRUE);
    EXPECT_EQ(line.next, nullptr);
    EXPECT_EQ(b.x, end + 1);
}

}  // namespace
