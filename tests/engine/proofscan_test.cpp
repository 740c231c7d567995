// proofscan_test.cpp: the code reader skips of the proofing scans, damaged codes included.
#include "engine/steptest.h"

#include "engine/engstate.h"
#include "engine/proofscan.h"
#include "tools/proofrun.h"
#include "engine/readers.h"
#include "engine/textstore.h"

namespace {

using ProofScan = StepTest;

// A variable-length code whose stored size word is wSize (damaged when below 10 or too long).
BYTES Damaged(WORD wSize)
{
    // The size word is stored twice, low byte first, at offsets 2 and 8, so Damaged(0x200) has 00
    // 02 in both places. The two copies agree and the lead byte closes the code at the end; the
    // size itself is the only thing wrong. The piece is 11 bytes long whatever size it claims.
    return BYTES{0xD4, 0x3C, BYTE(wSize), BYTE(wSize >> 8), 0, 0, 0, 0, BYTE(wSize), BYTE(wSize >> 8), 0xD4};
}

// Checks the size for each form of code first, then the skip that is built on it. The reader
// starts one byte into the text, behind the lead byte, which is handed over separately.
TEST_F(ProofScan, CodeSizeByLeadByte)
{
    struct ROW {
        const char* name;
        BYTES text;
        // Size of the whole code, with the lead byte the reader has already passed: 10 bytes of
        // frame and 6 of data give 16. 0 marks a damaged code, which no intact one can have.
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
    // With a size of 0 for the damaged code, the rest after the lead would come to 0 - 1 bytes.
    // The skip has to report failure instead of moving by that amount.
    CODEREADER r = AfterLead(Txt({Damaged(2), Ch("a")}));
    EXPECT_EQ(EngReaderSkipCodeRest(&r, m_bLead), -1) << "no backwards skip over a damaged code";
    // The intact counterpart: the code is 10 bytes long, the lead is already read, so 9 more are
    // skipped and the reader stands at 10, on the "a".
    r = AfterLead(Txt({W(0x3CD4), Ch("a")}));
    EXPECT_EQ(EngReaderSkipCodeRest(&r, m_bLead), 0);
    EXPECT_EQ(EngReaderOffset(&r), 10u);
}

// The skip answers with a byte count and also moves the reader, and the two differ on purpose, so
// each row checks both.
TEST_F(ProofScan, SkipToPartner)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        BYTE bGroup;
        // 0xFF asks for no particular subgroup; the group's lead byte alone then decides.
        BYTE bSub;
        // Bytes passed before the partner, without the partner itself and without bracket runs. In
        // the first row "ab" and a 10-byte code give 12; in the bracket row only the "a" counts,
        // though 12 bytes lie before the 0xCC.
        DWORD cbWant;
        // The reader ends behind what was matched: one byte past the start of the partner when the
        // lead decides, two when the subgroup is compared as well (11 gives 13). At the end of the
        // stream nothing is matched, so it equals the count.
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
        // ASSERT rather than EXPECT, since the checks below mean nothing without an open reader.
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        EXPECT_EQ(EngReaderSkipToPartner(&r, row.bGroup, row.bSub), row.cbWant);
        EXPECT_EQ(EngReaderOffset(&r), row.dwOffset);
    }
}

// The reader starts behind the lead of the first bracket. Kind 0 opens a level and kind 1 closes
// one; in the nested row the first kind 1 only returns to level 1, kind 3 leaves the run open, and
// the last kind 1 ends it.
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
        // For the damaged row this is 5 + 2 = 7: the bracket code, then the lead and subgroup
        // bytes of the damaged code.
        EXPECT_EQ(EngReaderOffset(&r), At(row.parts, row.iEnd) + row.cbMore);
    }
}

// The scan of a proofing run over the text from its top: the answer, where the reader ends,
// the text and the run afterwards.
TEST_F(ProofScan, ScanCodesForARun)
{
    const BYTES kOpenPair = W(0x40D4, kVarKindPairOpen);
    const BYTES kClosePair = W(0x41D4, kVarKindPairClose);
    // The data byte decides: with 0 the scan stops behind this code with kProofScanBreak, with 1
    // it goes on. Placed last in a row, it shows that the scan got past the codes before it.
    const BYTES kBreakOn = W(0x03E2, 0, {0});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        BYTE bTools, bState, fBusy, fNoWrite, fSubDoc;
        // When 1, a kind 2 code sharing tools with the run toggles them in its state (1 becomes 0)
        // and the scan goes on; when 0, the same code ends the scan.
        WORD wValueIn;
        int iWant;
        // A damaged code leaves the reader on its lead byte, offset 1 in that row, whereas the
        // partner skip ends one byte further.
        size_t iReaderAt;   // the piece the reader ends before
        BYTES after;        // the text afterwards; empty: unchanged
        // Only tools the run owns enter its state: a kind 3 mask of 0x06 against tools 3 shares
        // 0x02, so state 1 becomes 3.
        BYTE bStateAfter;
    } rows[] = {
        {"the end of the stream", {Ch("ab")}, 1, 1, 0, 0, 0, 0, kProofScanEnd, 1, {}, 1},
        {"the end in a sub-document step", {Ch("ab")}, 1, 1, 0, 0, 1, 0, kProofScanEndSub, 1, {}, 1},
        {"0x03E2 with data 1", {Ch("a"), W(0x03E2, 0, {1}), Ch("b")}, 1, 1, 0, 0, 0, 0, kProofScanEnd, 2, {}, 1},
        {"another 0x03E2", {Ch("a"), kBreakOn, Ch("b")}, 1, 1, 0, 0, 0, 0, kProofScanBreak, 2, {}, 1},
        {"a disabled code is passed", {W(0x03E2, kVarFlagDisabled, {0}), Ch("b")}, 1, 1, 0, 0, 0, 0, kProofScanEnd, 2,
         {}, 1},
        {"a paired code is passed with what it holds", {kOpenPair, kBreakOn, kClosePair, Ch("b")}, 1, 1, 0, 0, 0, 0,
         kProofScanEnd, 4, {}, 1},
        {"a paired code without its partner ends the scan", {kOpenPair, kBreakOn, Ch("b")}, 1, 1, 0, 0, 0, 0,
         kProofScanEnd, 3, {}, 1},
        {"a bracket run is passed whole", {Br(0), kBreakOn, Br(1), Ch("b")}, 1, 1, 0, 0, 0, 0, kProofScanEnd, 4, {}, 1},
        {"a damaged code ends the scan as the end does", {Ch("a"), Damaged(4), kBreakOn}, 1, 1, 0, 0, 0, 0,
         kProofScanEnd, 1, {}, 1},
        {"0x2DD4 with bit 0x01 is passed", {W(0x2DD4, 0, {1}), kBreakOn}, 3, 1, 0, 0, 0, 0, kProofScanBreak, 2, {}, 1},
        {"0x2DD4 while the run has all its tools and may write", {W(0x2DD4, 0, {0}), kBreakOn}, 3, 3, 0, 0, 0, 0,
         kProofScanBreak, 2, {}, 3},
        {"0x2DD4 otherwise stops and writes the run's state", {Ch("a"), W(0x2DD4, 0, {0}), Ch("b")}, 3, 1, 0, 0, 0,
         0, kProofScanStopped, 2, Txt({Ch("a"), W(0x2DD4, 0, {0}), ToolsCode(2, 0x01, 7, 7), Ch("b")}), 1},
        {"0x2DD4 for a run that may not write stops without writing", {Ch("a"), W(0x2DD4, 0, {0}), Ch("b")}, 3, 3, 0,
         1, 0, 0, kProofScanStopped, 2, {}, 3},
        {"a state code of other tools is passed", {ToolsCode(5, 0x04, 1, 1), kBreakOn}, 3, 1, 0, 0, 0, 0,
         kProofScanBreak, 2, {}, 1},
        {"kind 4 is passed", {ToolsCode(4, 0x01, 1, 1), kBreakOn}, 3, 1, 0, 0, 0, 0, kProofScanBreak, 2, {}, 1},
        {"kind 3 adds its tools to the run's state", {ToolsCode(3, 0x06, 1, 1), kBreakOn}, 3, 1, 0, 0, 0, 0,
         kProofScanBreak, 2, {}, 3},
        {"kind 2 closes the stretch and ends the scan with a code of the shared tools",
         {Ch("a"), ToolsCode(2, 0x03, 1, 1), Ch("b")}, 1, 1, 0, 0, 0, 0, kProofScanStopped, 2,
         Txt({Ch("a"), ToolsCode(2, 0x02, 9, 9), ToolsCode(2, 0x01, 9, 9), Ch("b")}), 1},
        {"kind 2 toggles the run's state when the value asks", {Ch("a"), ToolsCode(2, 0x03, 1, 1), kBreakOn}, 1, 1, 0,
         0, 0, 1, kProofScanBreak, 3, Txt({Ch("a"), ToolsCode(2, 0x02, 9, 9), kBreakOn}), 0},
        {"kind 5 goes whole and ends the scan with a kind 2 code", {Ch("a"), ToolsCode(5, 0x03, 1, 1), Ch("b")}, 1, 1,
         0, 0, 0, 0, kProofScanStopped, 2, Txt({Ch("a"), ToolsCode(2, 0x01, 9, 9), Ch("b")}), 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES text = Txt(row.parts);
        MakeTextWith(text, 0);
        // Differs from the run's own serials, 9, so the expected text shows the source of each
        // written code: 7 after a 0x2DD4 stop, 9 when a kind 2 or 5 code is split or replaced.
        g_eng.wToolsSerial = 7;
        PRFRUN run{};
        run.bTools = row.bTools;
        run.bState = row.bState;
        run.fBusy = row.fBusy;
        run.fNoWrite = row.fNoWrite;
        run.fSubDocStep = row.fSubDoc;
        run.awSerial[0] = run.awSerial[1] = 9;
        CODEREADER r{};
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        WORD wValue = row.wValueIn;
        EXPECT_EQ(EngProofScanCodes(&run, &r, &wValue), row.iWant);
        const BYTES after = row.after.empty() ? text : row.after;
        EXPECT_EQ(Text(), after);
        // The reader ends before piece iReaderAt of the text afterwards (a code written there
        // counts as a piece before it).
        const DWORD dwShift = DWORD(after.size() - text.size());
        EXPECT_EQ(EngReaderOffset(&r), At(row.parts, row.iReaderAt) + dwShift);
        EXPECT_EQ(run.bState, row.bStateAfter);
    }
    // g_eng is shared state, so the serial set in the loop is taken back.
    g_eng.wToolsSerial = 0;
    g_eng.bToolsActive = 0;
}

TEST_F(ProofScan, ScanCodesValuesSerialsAndPositions)
{
    g_eng.wToolsSerial = 7;
    // The kind 0 code carries the serials; its first, 0x33, is the one expected everywhere below,
    // and 0x44 appears in no result. The closing 0x03E2 gives every row the same answer, so the
    // rows differ only in what the flags change.
    const std::initializer_list<BYTES> parts = {W(0x1CD4, 0, {0x09, 0x04}), Ch("a"), ToolsCode(0, 0, 0x33, 0x44),
                                                ToolsCode(3, 0x01, 1, 1), W(0x03E2, 0, {0})};
    struct ROW {
        const char* name;
        BYTE fBusy, fNoWrite;
        WORD wSecond;     // the run's second stored serial afterwards
        LONG lTaken;      // the serial the proofing layer took, -1 none
        LONG lPosition;   // the offset it took, -1 none
    } rows[] = {
        {"a run that writes nothing takes both serials", 0, 0, 0x33, -1, -1},
        {"a busy run hands the second serial and the kind 3 offset on", 1, 0, 9, 0x33, LONG(At(parts, 3))},
        {"a run that may not write keeps both serials", 1, 1, 0x33, -1, LONG(At(parts, 3))},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(Txt(parts), 0);
        // The third row expects -1 for PrfTakeSerial right after the second recorded 0x33, so no
        // recorded call may carry over between rows.
        Calls();
        PRFRUN run{};
        run.bTools = 0x01;
        run.fBusy = row.fBusy;
        run.fNoWrite = row.fNoWrite;
        run.awSerial[0] = run.awSerial[1] = 9;
        CODEREADER r{};
        ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
        WORD wValue = 0;
        EXPECT_EQ(EngProofScanCodes(&run, &r, &wValue), kProofScanBreak);
        // The data bytes 0x09, 0x04 are read low byte first.
        EXPECT_EQ(wValue, 0x0409) << "the 0x1CD4 code's word";
        EXPECT_EQ(run.awSerial[0], 0x33);
        EXPECT_EQ(run.awSerial[1], row.wSecond);
        EXPECT_EQ(LastValue("PrfTakeSerial"), row.lTaken);
        EXPECT_EQ(LastValue("PrfTakePosition"), row.lPosition);
        // The state started at 0; the kind 3 code added the run's tool, in the run that may not
        // write as well.
        EXPECT_EQ(run.bState, 0x01);
    }
    g_eng.wToolsSerial = 0;
}

}  // namespace
