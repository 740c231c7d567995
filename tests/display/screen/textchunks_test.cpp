// textchunks_test.cpp: the pieces the screen's text-with-widths output cuts a run into.
#include "display/screen/textchunks.h"

#include "display/screen/screenctx.h"
#include "display/screen/screenops.h"
#include "display/viewstate.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The piece lengths of a whole run.
std::vector<UINT> Pieces(const std::vector<BYTE>& run, BYTE bCharSet)
{
    std::vector<UINT> v;
    // Each call is offered the whole rest of the run, and its answer is where the next piece
    // starts: 250 bytes may give 199, then 51. An answer of 0 would keep this loop going forever.
    for (UINT i = 0; i < run.size();) {
        const UINT cb = DspTextChunkLength(run.data() + i, UINT(run.size()) - i, bCharSet);
        v.push_back(cb);
        i += cb;
    }
    return v;
}

// cb bytes: single-byte 'a's, with a two-byte character (lead, trail) starting at each index of
// leads.
std::vector<BYTE> ChunkRun(UINT cb, BYTE bLead, std::initializer_list<UINT> leads)
{
    std::vector<BYTE> v(cb, 'a');
    // Each index needs a byte after it for the trail, so it must be below cb - 1. Index 199 fills
    // bytes 199 and 200.
    for (UINT i : leads) {
        v[i] = bLead;
        v[i + 1] = 0xA2;
    }
    return v;
}

TEST(DspTextChunks, PiecesNeverCutADoubleByteCharacter)
{
    // A full piece is 200 bytes, so index 199 is its last. A lead byte there would be parted from
    // its trail, and the piece stops at 199; a pair at 198 and 199 still fits. The trail 0xA2 is
    // itself a possible Korean lead byte, so byte 199 can't be judged without the bytes before it.
    struct ROW {
        const char* name;
        std::vector<BYTE> run;
        BYTE charSet;
        std::vector<UINT> want;
    } rows[] = {
        {"Korean: a character starting at 199 moves to the next piece", ChunkRun(250, 0xB0, {199}), 129, {199, 51}},
        {"Korean: 199 is a trail byte", ChunkRun(250, 0xB0, {198}), 129, {200, 50}},
        {"single bytes", ChunkRun(450, 'a', {}), 0, {200, 200, 50}},
        {"a lead byte at 199 of a single-byte set is a character", ChunkRun(250, 0xB0, {199}), 0, {200, 50}},
        {"Shift-JIS lead bytes from 0xE0 count too", ChunkRun(250, 0xE0, {199}), 128, {199, 51}},
        {"Shift-JIS lead bytes from 0x81", ChunkRun(250, 0x81, {199}), 128, {199, 51}},
        {"Chinese (set 134)", ChunkRun(250, 0xB0, {199}), 134, {199, 51}},
        {"Big5 (set 136)", ChunkRun(250, 0xB0, {199}), 136, {199, 51}},
        {"200 bytes or fewer are one piece", ChunkRun(200, 0xB0, {198}), 129, {200}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Pieces(row.run, row.charSet), row.want);
    }
}

}  // namespace

namespace {

// A view bound to a small DIB section at one document unit a pixel, its pen at (10, 30).
class DspTextOutWidthsTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, around the screen state that this
        // class resets.
        RecordingViewOpsTest::SetUp();
        DspResetScreenSettings();
        DspScreenReset();
        m_view.scaleH = {1, 1, 1};
        m_view.scaleV = {1, 1, 1};
        m_view.wZoom = 100;
        m_view.ops = RecVopTable();
        m_view.draw.penX = 10;
        m_view.draw.penY = 30;
        m_view.draw.hiliteKind = kVwNoHilite;
        m_dc.Fill(0xFFFFFF);
        DspScreenBind(&m_view, m_dc.hdc);
    }
    void TearDown() override
    {
        DspScreenReset();
        DspResetScreenSettings();
        RecordingViewOpsTest::TearDown();
    }
    VIEWSTATE m_view{};
    DibDc m_dc{64, 48};
};

TEST_F(DspTextOutWidthsTest, TheGivenWidthsAndTheSpacingMoveThePenAcrossEveryPiece)
{
    // Both rows carry the same 3 and 1 as their last two values, but the plain one must ignore
    // them and end at 910. The justified one ends at 10 + 900 + 270 + 360 = 1540. That is far
    // beyond the 64-pixel bitmap, so the pen is checked and not the pixels.
    struct ROW {
        const char* name;
        VWJUSTIFY justify;
        LONG penEnd;
    } rows[] = {
        // 450 bytes in three pieces, every fifth a space, 2 units each.
        {"a plain segment", {0, 0, 0xFFFF, 3, 1}, 10 + 900},
        {"a justified one adds 3 to each of the 90 spaces and 1 to every other byte",
         {1, 0, 5, 3, 1}, 10 + 900 + 90 * 3 + 360 * 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> text(450, 'a');
        // Spaces fall at 0, 5 and so on up to 445: 90 of them, leaving 360 other bytes. The cuts
        // at 200 and 400 each put a space first in the new piece, where it must still get its
        // extra.
        for (size_t i = 0; i < text.size(); i += 5)
            text[i] = ' ';
        const std::vector<WORD> widths(text.size(), 2);
        // The output moves the pen, so it goes back to 10 for each row; otherwise the second would
        // start where the first ended.
        m_view.draw.penX = 10;
        m_view.draw.justify = row.justify;
        EXPECT_EQ(DspScreenTextOutWidths(UINT(text.size()), text.data(), widths.data(), 1), 0);
        EXPECT_EQ(m_view.draw.penX, row.penEnd);
    }
}

}  // namespace
