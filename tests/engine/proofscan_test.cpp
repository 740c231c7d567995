// proofscan_test.cpp: the code reader skips of the proofing scans, damaged codes included.
#include "engine/steptest.h"

#include "engine/proofscan.h"
#include "engine/readers.h"
#include "engine/textstore.h"

namespace {

class ProofScan : public StepTest {
protected:
    // A reader over the text, just after its first byte (the lead byte read).
    CODEREADER AfterLead(const BYTES& text)
    {
        MakeTextWith(text, 0);
        CODEREADER r{};
        EXPECT_GE(EngReaderOpenAt(&r, 0), 0);
        m_bLead = BYTE(EngReaderGetByte(&r));
        return r;
    }
    BYTE m_bLead = 0;
};

// A variable-length code whose stored size word is wSize (damaged when below 10 or too long).
BYTES Damaged(WORD wSize)
{
    return BYTES{0xD4, 0x3C, BYTE(wSize), BYTE(wSize >> 8), 0, 0, 0, 0, BYTE(wSize), BYTE(wSize >> 8), 0xD4};
}

TEST_F(ProofScan, CodeSizeByLeadByte)
{
    struct ROW {
        const char* name;
        BYTES text;
        UINT cbWant;
    } rows[] = {
        {"a character", Ch("a"), UINT(EngCharSize())},
        {"the empty code", B(0x00), 1},
        {"a single-byte code", B(0xCC), 1},
        {"a fixed-length code", Br(0), 5},
        {"a variable-length code", W(0x5FD4, 0, {2, 0, 0, 0, 0, 1}), 16},
        {"a stored size below 10 is damaged", Damaged(4), 0},
        {"a size past the end is damaged", Damaged(0x200), 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEREADER r = AfterLead(row.text);
        EXPECT_EQ(EngReaderCodeSize(&r, m_bLead), row.cbWant);
    }
    CODEREADER r = AfterLead(Txt({Damaged(2), Ch("a")}));
    EXPECT_EQ(EngReaderSkipCodeRest(&r, m_bLead), -1) << "no backwards skip over a damaged code";
    r = AfterLead(Txt({W(0x3CD4), Ch("a")}));
    EXPECT_EQ(EngReaderSkipCodeRest(&r, m_bLead), 0);
    EXPECT_EQ(EngReaderOffset(&r), 10u);
}

TEST_F(ProofScan, SkipToPartner)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        BYTE bGroup;
        BYTE bSub;
        DWORD cbWant;
        DWORD dwOffset;
    } rows[] = {
        {"a one-byte code ends the scan at once", {Ch("ab"), W(0x3CD4), B(0xCC), Ch("c")}, 0xCC, 0xFF, 12, 13},
        {"a variable-length code by its subgroup", {Ch("a"), W(0x3CD4), W(0x3DD4), Ch("b")}, 0xD4, 0x3D, 11, 13},
        {"by its group alone", {Ch("a"), W(0x3CD4), Ch("b")}, 0xD4, 0xFF, 1, 2},
        {"bracket runs are not counted", {Ch("a"), Br(0), Ch("x"), Br(1), B(0xCC)}, 0xCC, 0xFF, 1, 13},
        {"a damaged code ends the scan", {Ch("a"), Damaged(3), B(0xCC)}, 0xCC, 0xFF, 1, 2},
        {"the end of the stream", {Ch("ab")}, 0xCC, 0xFF, 2, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(Txt(row.parts), 0);
        CODEREADER r{};
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        EXPECT_EQ(EngReaderSkipToPartner(&r, row.bGroup, row.bSub), row.cbWant);
        EXPECT_EQ(EngReaderOffset(&r), row.dwOffset);
    }
}

TEST_F(ProofScan, SkipBracketRun)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iEnd;   // the piece the reader ends before
        DWORD cbMore;  // and bytes into it
    } rows[] = {
        {"kind 2 at level 0", {Br(2), Ch("z")}, 1, 0},
        {"kind 1 at level 0", {Br(1), Ch("z")}, 1, 0},
        {"nested levels", {Br(0), Ch("x"), Br(0), W(0x3CD4), Br(1), Ch("q"), Br(3), Br(1), Ch("z")}, 8, 0},
        {"a lead byte 0xFF between brackets", {Br(0), Ch("x"), B(0xFF), Ch("z")}, 3, 0},
        {"a damaged code ends it at its size word", {Br(0), Damaged(1), Ch("z")}, 1, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CODEREADER r = AfterLead(Txt(row.parts));
        EngReaderSkipBracketRun(&r);
        EXPECT_EQ(EngReaderOffset(&r), At(row.parts, row.iEnd) + row.cbMore);
    }
}

}  // namespace
