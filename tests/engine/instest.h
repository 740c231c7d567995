// instest.h: the fixture of code insertion tests: the deletion fixture's text, packets and
// markers, the insertion stand-ins' answers fresh, and a check that states the whole text after
// an insertion as a list of codes together with the use counts of the packets it names.
#pragma once

#include "engine/rangetest.h"

#include "commands/seams.h"
#include "engine/codeinsert.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"

#include <utility>
#include <vector>

// One packet's expected use count.
using USES = std::vector<std::pair<DWORD, LONG>>;

class InsTest : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        g_edtSeams = EDTSEAMS{};
    }

    // A packet with one use and the given flags byte (0x08: counted by flagged-only writes).
    void FlaggedPacket(DWORD dwId, BYTE bFlags)
    {
        Packet(dwId);
        ASSERT_EQ(setPrefixFlags(m_pArea, dwId, bFlags), 0);
    }
    // The whole text is exactly the pieces, and each packet has its use count.
    void ExpectText(std::initializer_list<BYTES> parts, const USES& uses = {})
    {
        EXPECT_EQ(Text(), Txt(parts));
        for (const auto& [dwId, lCount] : uses)
            EXPECT_EQ(getPrefixCount(m_pArea, dwId), lCount) << "uses of packet " << dwId;
    }
};

// The bytes a command writes at the insertion point, as it writes them: a command's code has the
// cursor carried over it with the formatter's step (EdtPassInsertedCodes), which lays the code out
// (a code's saved area filled) in this text, which is no formatted document. Inside a nested edit
// the command leaves the cursor where the engine put it; the end-to-end tests pass codes in
// formatted documents.
class InsBytesTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        ++g_eng.cNestCounter;
    }
    void TearDown() override
    {
        --g_eng.cNestCounter;
        InsTest::TearDown();
    }
};
