// errstack_test.cpp: the engine's pending-error stack: order, the texts copied out with a
// terminator whatever the room, and the texts' store emptied by the last pop.
#include "display/driver/errstack.h"

#include "engine/enginetest.h"
#include "display/dspstate.h"

namespace {

using DspErrorStackTest = EngineTest;

TEST_F(DspErrorStackTest, PopsNewestFirstAndCopiesWholeCharactersWithATerminator)
{
    WCHAR16 awz[40];
    // The filler is neither zero nor a letter used here, so a written terminator and an untouched
    // unit can be told apart.
    std::fill(std::begin(awz), std::end(awz), WCHAR16(0x7777));
    EXPECT_EQ(DspPopError(awz, sizeof awz), 0);
    EXPECT_EQ(awz[0], 0) << "an empty stack still leaves an empty text";
    EXPECT_EQ(DspErrorCount(), 0);

    // Counted before the first push, so the equal count at the end shows that the pops gave back
    // what the pushes took from the heap.
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    const WCHAR16 awzAbc[] = {'a', 'b', 'c', 0};
    WCHAR16 awzLong[21];
    for (int i = 0; i < 20; ++i)
        awzLong[i] = WCHAR16('A' + i);
    awzLong[20] = 0;
    DspPushError(5, awzAbc);
    DspPushError(7, awzLong);
    DspPushError(9, nullptr);
    EXPECT_EQ(DspErrorCount(), 3);

    EXPECT_EQ(DspPopError(nullptr, 0), 9) << "no destination: only the code";
    EXPECT_EQ(DspErrorCount(), 2);

    std::fill(std::begin(awz), std::end(awz), WCHAR16(0x7777));
    // 16 bytes are 8 units, so the terminator lands in awz[7] and awz[8] has to keep the filler.
    EXPECT_EQ(DspPopError(awz, 16), 7);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(awz)), u"ABCDEFG")
        << "room for 16 bytes: seven characters and the terminator";
    EXPECT_EQ(awz[8], 0x7777) << "nothing written past the room";

    // 7 bytes round down to 3 units of 2 bytes: two letters and the terminator.
    EXPECT_EQ(DspPopError(awz, 7), 5) << "an odd room holds whole characters only";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(awz)), u"ab");
    EXPECT_EQ(DspErrorCount(), 0);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks) << "the texts' store holds nothing";
    EXPECT_EQ(g_dsp.errorList.cRecords, 0u);
    EXPECT_EQ(DspPopError(awz, sizeof awz), 0);
}

TEST_F(DspErrorStackTest, ATextThatCannotBeStoredLeavesTheCode)
{
    const WCHAR16 awzAbc[] = {'a', 'b', 'c', 0};
    (void)EngHeap();
    PlatHeapFailAt(EngHeap(), 1);
    // Only the push meets the failing heap; the reset precedes the pop.
    DspPushError(12, awzAbc);
    PlatHeapFailReset();
    // The initializer zeroes the other units, so awz[0] reads 0 later only if the pop wrote it.
    WCHAR16 awz[8] = {0x7777};
    EXPECT_EQ(DspErrorCount(), 1);
    EXPECT_EQ(DspPopError(awz, sizeof awz), 12);
    EXPECT_EQ(awz[0], 0);
}

}  // namespace
