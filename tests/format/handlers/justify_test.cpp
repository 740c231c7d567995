// justify_test.cpp: justification and hyphenation codes both ways, and the open-style stack.
#include "format/handlers/handlertest.h"

#include "format/handlers/justify.h"
#include "format/codestep.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the handlers of justification, hyphenation, the open-style stack and outline
// definitions. MakeAt lays down a short text with the cursor on the code under test, the handler
// is called directly, and the test then reads g_fmt and the bytes of the code itself. A forward
// call puts the value it replaces into the code. After Back() the same call reads that value and
// undoes the step, and Back(false) returns to forward stepping.
class Justify : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        // With these two values the effect of the overhang on the line limit is plain: 9000
        // without it, 9000 + 100 = 9100 with it.
        g_fmt.wLimitRight = 9000;
        g_fmt.hyphOverhang = 100;
    }
};

TEST_F(Justify, ForwardTakesTheKindAndBackRestoresIt)
{
    struct ROW { const char* name; BYTE bCode; BYTE bWebView; BYTE bKind; BYTE bAlign; };
    const ROW rows[] = {
        {"center", kFmtJustCenter, 0, kFmtJustCenter, 0x40},
        {"right", kFmtJustRight, 0, kFmtJustRight, 0x80},
        {"full", kFmtJustFull, 0, kFmtJustFull, 0},
        {"full in the web view is left", kFmtJustFull, 1, kFmtJustLeft, 0},
        {"full-all in the web view is left", kFmtJustFullAll, 1, kFmtJustLeft, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The code carries two value bytes, the kind and a 0 that the forward step overwrites with
        // the kind it replaces.
        MakeAt({W(0x05D3, 0, {r.bCode, 0}), Ch("a")});
        g_fmt.bViewFlags = r.bWebView;
        // No row ends in this kind or in align state 0xC0, so both the change and the later
        // restore are visible in each row.
        g_fmt.justifyKind = kFmtJustDecAlign;
        g_fmt.alignState = 0xC0;
        // With counting on, the forward step adds one to the count of the new kind and the step
        // back takes it off again.
        g_fmt.fJustifyCounting = 1;
        g_fmt.justifyCounts.fill(0);
        EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_fmt.justifyKind, r.bKind);
        EXPECT_EQ(g_fmt.alignState, r.bAlign);
        // The count belongs to the kind that takes effect, not to the one written in the code:
        // full-all in the web view counts as left.
        EXPECT_EQ(g_fmt.justifyCounts[r.bKind], 1);
        EXPECT_EQ(Data()[1], kFmtJustDecAlign) << "the old kind goes into the second byte";
        Back();
        EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
        Back(false);
        EXPECT_EQ(g_fmt.justifyKind, kFmtJustDecAlign);
        EXPECT_EQ(g_fmt.alignState, 0xC0);
        EXPECT_EQ(g_fmt.justifyCounts[r.bKind], 0);
    }
}

TEST_F(Justify, AValueWrittenAloneKeepsTheReplacedKindInItsSavedArea)
{
    // The editing commands write the value byte alone; the first forward pass gives the code a
    // one-byte saved area for the kind it replaced, which the step back reads.
    MakeAt({W(0x05D3, 0, {kFmtJustCenter}), Ch("a")});
    g_fmt.justifyKind = kFmtJustLeft;
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustCenter);
    EXPECT_EQ(g_fmt.alignState, 0x40);
    // The value bytes stay one byte long; the old kind goes to the saved area because there is no
    // second value byte to hold it.
    EXPECT_EQ(Data(), BYTES{kFmtJustCenter});
    EXPECT_EQ(Saved(), BYTES{kFmtJustLeft});
    Back();
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    Back(false);
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustLeft);

    // Stepped back over before any forward pass: nothing to restore, the kind stays.
    MakeAt({W(0x05D3, 0, {kFmtJustRight}), Ch("a")});
    g_fmt.justifyKind = kFmtJustFull;
    Back();
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    Back(false);
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustFull);

    // Hyphenation on, written alone, the same way.
    MakeAt({W(0x06D3, 0, {1}), Ch("a")});
    // The replaced value is 0 here, and it must still be saved as a byte of its own: a saved 0 is
    // something to restore, an absent saved area is not.
    g_fmt.hyphenation = 0;
    EXPECT_EQ(FmtHyphenationCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.hyphenation, 1);
    EXPECT_EQ(Saved(), BYTES{0});
}

TEST_F(Justify, FullJustificationLetsTheLineLimitTakeTheOverhang)
{
    MakeAt({W(0x05D3, 0, {kFmtJustFull, 0}), Ch("a")});
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    // The limit is wLimitRight plus hyphOverhang while full justification is in force. The step
    // back leaves that kind, so the overhang must go with it.
    EXPECT_EQ(g_fmt.lineLimit, 9100);
    Back();
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.lineLimit, 9000);
}

TEST_F(Justify, RedundantAndRefusedCodesAreDeleted)
{
    // The handler first rewrites this value to the kind in force, right. The code then changes
    // nothing and is answered with deletion, and the rewritten byte stays readable in Data()[0].
    MakeAt({W(0x05D3, 0, {kFmtJustDecAlign, 0}), Ch("a")});
    g_fmt.justifyKind = kFmtJustRight;
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActDelete) << "a 5 becomes the kind in force";
    EXPECT_EQ(Data()[0], kFmtJustRight);
    g_eng.doc.bProtectMode = 0x04;   // keeps redundant codes
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActMove);
    // The code still repeats the kind in force. Without the 0x04 that kept it a moment ago, both
    // of these modes answer deletion.
    for (BYTE bMode : {BYTE(0x01), BYTE(0x02)}) {
        SCOPED_TRACE(bMode);
        g_eng.doc.bProtectMode = bMode;
        EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActDelete);
    }
}

TEST_F(Justify, ACodeAfterTextPutsABreakInFront)
{
    MakeAt({W(0x05D3, 0, {kFmtJustCenter, 0}), Ch("a")});
    // One character already on the line is enough. The handler inserts the break and returns
    // before it takes the kind, which is why the kind is still left below.
    g_fmt.lineTextChars = 1;
    EXPECT_EQ(FmtJustificationCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustLeft);
    EXPECT_EQ(Text()[0], 0xB9) << "the break goes in front";
}

TEST_F(Justify, HyphenationTakesTheValueUnlessTheLanguageForbidsIt)
{
    MakeAt({W(0x06D3, 0, {1, 0}), Ch("a")});
    // The same code is tried twice. While this flag is set the handler passes over it, and once
    // the flag is cleared it takes the value, so the first call must not have used the code up.
    g_fmt.bLanguageFlags = 0x02;
    EXPECT_EQ(FmtHyphenationCode(0, nullptr, nullptr), ActIgnore);
    g_fmt.bLanguageFlags = 0;
    EXPECT_EQ(FmtHyphenationCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.hyphenation, 1);
    EXPECT_EQ(FmtHyphenationCode(0, nullptr, nullptr), ActDelete) << "an unchanged value";
    // The first accepted call saved the old value 0 in the code. The call answered with ActDelete
    // must not have replaced it with the 1 then in force, or this step back would restore 1.
    Back();
    EXPECT_EQ(FmtHyphenationCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.hyphenation, 0);
}

TEST_F(Justify, StylePopAnswersTheNewTop)
{
    FMTSTATE& f = g_fmt;
    // The flag starts set so that the pop of an empty stack can be seen to clear it.
    f.bStyleTrack = 0x01;
    EXPECT_EQ(FmtStylePop(), 0) << "an empty stack";
    EXPECT_EQ(f.bStyleTrack, 0);
    // Each entry is an id and its track flag. The first pop drops 22 and answers 11, the id now on
    // top, copying its flag 0x01; the second drops 11 and answers 0.
    f.openStyles = {{11, 0x01}, {22, 0x00}};
    EXPECT_EQ(FmtStylePop(), 11);
    EXPECT_EQ(f.bStyleTrack, 0x01) << "the new top's flag";
    EXPECT_EQ(FmtStylePop(), 0) << "the stack became empty";
    EXPECT_TRUE(f.openStyles.empty());
}

TEST_F(Justify, AnOutlineDefinitionIsTheSameOnlyWhenItsIdsAndDataAre)
{
    BYTES ids(20, 7);
    BYTES data(31, 0);
    for (UINT i = 2; i < 22; ++i)
        data[i] = BYTE(i);
    data[22] = 1;   // a level byte
    // The saved definition takes 58 bytes: 20 copied from data bytes 2 to 21 at the start, and the
    // 20 id bytes from offset 38 to the end. What lies between, the levels included, starts as 0.
    BYTES saved(58, 0);
    std::copy(data.begin() + 2, data.begin() + 22, saved.begin());
    std::copy(ids.begin(), ids.end(), saved.begin() + 38);
    const auto Same = [&] {
        return FmtOutlineDefSame(ids.data(), UINT(ids.size()), data.data(), UINT(data.size()), saved.data(),
                                 UINT(saved.size()));
    };
    EXPECT_EQ(Same(), 0) << "no outline definition in force";
    // Until a definition is counted here, even equal bytes do not make the definitions the same.
    g_fmt.cOutlineDefs = 1;
    EXPECT_EQ(Same(), 1);
    ids[19] = 8;
    EXPECT_EQ(Same(), 0) << "another packet";
    ids[19] = 7;
    // The levels are not compared byte for byte. A level set only in the new data passed as the
    // same above, but a level set only in the saved area does not.
    data[22] = 0;
    saved[25] = 1;
    EXPECT_EQ(Same(), 0) << "levels cleared where the saved ones had some";
    saved[25] = 0;
    EXPECT_EQ(Same(), 1);
    // All bytes match again, so the id length of 19 instead of 20 is what makes this differ.
    EXPECT_EQ(FmtOutlineDefSame(ids.data(), 19, data.data(), UINT(data.size()), saved.data(), UINT(saved.size())), 0);
}

TEST_F(Justify, TheInterpretersRowAndTheRestoreTakeTheKindBothWays)
{
    // The parts are kept in a variable because At() works out from them the offset where the
    // second part begins.
    const std::initializer_list<BYTES> parts = {W(0x05D3, 0, {kFmtJustRight, 0}), Ch("a")};
    MakeAt(parts);
    // Here the code is stepped by the interpreter, not by a direct handler call, so the cursor
    // moves too: forward to the letter after the code, then back to offset 0 with the old kind
    // restored.
    FmtCodeAdvance();
    EXPECT_EQ(Cursor(), At(parts, 1));
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustRight);
    EXPECT_EQ(g_fmt.alignState, 0x80);
    FmtCodeRetreat();
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_fmt.justifyKind, kFmtJustLeft);
    EXPECT_EQ(g_fmt.alignState, 0);
}

} // namespace
