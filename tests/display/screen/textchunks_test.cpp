// textchunks_test.cpp: the pieces the screen's text-with-widths output cuts a run into.
#include "display/screen/textchunks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The piece lengths of a whole run.
std::vector<UINT> Pieces(const std::vector<BYTE>& run, BYTE bCharSet)
{
    std::vector<UINT> v;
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
    for (UINT i : leads) {
        v[i] = bLead;
        v[i + 1] = 0xA2;
    }
    return v;
}

TEST(DspTextChunks, PiecesNeverCutADoubleByteCharacter)
{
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
