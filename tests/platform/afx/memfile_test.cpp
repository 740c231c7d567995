// memfile_test.cpp: a memory file grows by its grow-by as it is written, and a fixed block
// refuses to grow.
#include "platform/afx/memfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Records every size the block is given.
class CWatchedMemFile : public CMemFile {
public:
    explicit CWatchedMemFile(UINT nGrowBytes) : CMemFile(nGrowBytes) {}
    // Holds one entry per Alloc or Realloc call, in call order, so the vector is the block's whole
    // growth history.
    std::vector<DWORD> m_sizes;
protected:
    BYTE* Alloc(DWORD nBytes) override
    {
        m_sizes.push_back(nBytes);
        return CMemFile::Alloc(nBytes);
    }
    BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override
    {
        m_sizes.push_back(nBytes);
        return CMemFile::Realloc(lpMem, nBytes);
    }
};

// Rewinds first and leaves the position at the end of the file. A caller that reads straight
// afterwards gets 0 bytes, and one that writes appends.
std::string ReadAll(CFile& file)
{
    file.SeekToBegin();
    std::string s(file.GetLength(), '\0');
    EXPECT_EQ(file.Read(s.data(), UINT(s.size())), UINT(s.size()));
    return s;
}

TEST(CMemFile, GrowsInStepsOfItsGrowBy)
{
    struct ROW { const char* name; UINT nGrowBy; std::vector<UINT> writes; std::vector<DWORD> expectedSizes; };
    // With a grow-by of 16, the writes 10, 10 and 30 need 10, 20 and 50 bytes in total, which
    // round up to 16, 32 and 64. A total that is already a multiple, such as 16, gets exactly that
    // size. A write of 250 at 100 goes to 300 in a single step.
    const ROW rows[] = {
        {"steps of 16", 16, {10, 10, 30}, {16, 32, 64}},
        {"exact fit does not grow", 16, {16, 16}, {16, 32}},
        {"one big write", 100, {250}, {300}},
        {"default grow-by", 1024, {1, 1500}, {1024, 2048}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CWatchedMemFile file(r.nGrowBy);
        std::string written;
        // Each write uses the next letter, so a piece that lands in the wrong place or is lost in
        // a reallocation shows up in the final comparison.
        char ch = 'a';
        for (UINT n : r.writes) {
            const std::string piece(n, ch++);
            file.Write(piece.data(), n);
            written += piece;
        }
        EXPECT_EQ(file.m_sizes, r.expectedSizes);
        EXPECT_EQ(file.GetLength(), DWORD(written.size()));
        EXPECT_EQ(file.GetPosition(), DWORD(written.size()));
        EXPECT_EQ(ReadAll(file), written);
    }
}

TEST(CMemFile, SeekPastEndThenWriteFillsWithZeros)
{
    CMemFile file(8);
    file.Write("ab", 2);
    // The position is 2 after the write, so 3 further is 5, past the length of 2. The gap at
    // offsets 2 to 4 is filled by the write that follows.
    EXPECT_EQ(file.Seek(3, CFile::current), 5);
    file.Write("z", 1);
    // The length 6 is passed because the text has zeros inside; without it the string would stop
    // after "ab".
    EXPECT_EQ(ReadAll(file), std::string("ab\0\0\0z", 6));
    char buf[4];
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);                   // at the end
    // Two back from the length of 6 is 4, so the 4-byte read below finds only 2 bytes left.
    EXPECT_EQ(file.Seek(-2, CFile::end), 4);
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);
    try {
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "a seek before the start was allowed";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
    // The refused seek must leave the position where the last read put it, at the end.
    EXPECT_EQ(file.GetPosition(), 6u);
}

TEST(CMemFile, SetLengthCutsAndExtends)
{
    CMemFile file(4);
    file.Write("abcdef", 6);
    file.SetLength(3);
    EXPECT_EQ(file.GetPosition(), 3u);                          // moved back inside the file
    EXPECT_EQ(ReadAll(file), "abc");
    file.SetLength(5);
    EXPECT_EQ(ReadAll(file), std::string("abc\0\0", 5));
}

TEST(CMemFile, FixedBlockRefusesToGrow)
{
    BYTE block[8] = {'0', '1', '2', '3', '4', '5', '6', '7'};
    CMemFile file(block, sizeof block);
    EXPECT_EQ(file.GetLength(), 8u);                            // the block's bytes are the file
    EXPECT_EQ(ReadAll(file), "01234567");
    file.Seek(6, CFile::begin);
    // This write ends exactly at byte 8, so it fits without growing, and the comparison below
    // shows that it went straight into the caller's array.
    file.Write("xy", 2);
    EXPECT_EQ(std::memcmp(block, "012345xy", 8), 0);
    bool bThrown = false;
    try {
        // The position is now 8, the size of the block, so a single further byte would need
        // growth.
        file.Write("!", 1);
    } catch (CMemoryException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.Detach(), block);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFile, AttachedGrowingBlockStartsEmptyAndIsHandedBack)
{
    // The block comes from malloc because a growing file may reallocate it, and the block handed
    // back is released with free.
    BYTE* pBlock = static_cast<BYTE*>(std::malloc(4));
    ASSERT_NE(pBlock, nullptr);
    CMemFile file;
    file.Attach(pBlock, 4, /*nGrowBytes=*/16);
    EXPECT_EQ(file.GetLength(), 0u);
    // Ten bytes don't fit in the 4 attached, so the block has to grow and pBlock may no longer be
    // valid. From here on only the pointer that Detach returns may be used or freed.
    file.Write("0123456789", 10);
    BYTE* pBack = file.Detach();
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(std::memcmp(pBack, "0123456789", 10), 0);
    std::free(pBack);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("again", 5);                                     // a detached file starts over
    EXPECT_EQ(ReadAll(file), "again");
}

} // namespace
