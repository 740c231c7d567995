// recordingviewops_test.cpp: the recording view table logs every slot in the form the drawing
// tests compare against, and answers as configured.
#include "support/recordingviewops.h"

#include <functional>
#include <set>

namespace {

using RecordingTable = RecordingViewOpsTest;

// Dummy pointers that serve only as identities. The log prints them as the words view, ctx, font
// and fill instead of addresses, which is what lets the expected lines below be fixed text.
VIEWSTATE* const kView = RecVopDummy<VIEWSTATE>();
DRAWCTX* const kCtx = RecVopDummy<DRAWCTX>();
CActualFont* const kFont = RecVopDummy<CActualFont>();
const FILLREC* const kFill = RecVopDummy<FILLREC>();

// One call and the exact line it must log. The callable receives the table, so each row picks its
// own member and argument list; the int it returns is the slot's answer, which the test using
// these rows discards.
struct SLOTROW {
    // Index into kViewOpNames and the key of the duplicate check, so it must be below
    // kViewOpCount.
    UINT slot;
    std::function<int(const VIEWOPS&)> call;
    const char* line;
};

// Makes one call per row and checks three things: that exactly one line was added, that its text
// matches, and that it begins with the name belonging to the row's slot number. The last check
// catches a row whose number and call disagree.
TEST_F(RecordingTable, EverySlotLogsOneLineWithItsArguments)
{
    // Has no terminating zero, so the count alone must bound the read: TextOut with 2 logs "ab"
    // out of these three bytes, TextOutWidths with 3 logs "abc".
    static const BYTE kAbc[] = {'a', 'b', 'c'};
    static const WORD kWidths[] = {10, 20, 30};
    static const BYTE kRaw[] = {'x', 0x1B, '"'};
    // Eight different numbers, so exchanged corners or an exchanged x and y would change the
    // logged line.
    static const POINT kCorners[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    // Targets for GetPenOffset. The log shows such pointers only as "out", so the values written
    // here are not looked at in this test.
    LONG x = 0;
    LONG y = 0;
    // The rows also fix how numbers are printed. Colours, codes and the caret placement appear as
    // 0x with eight digits, so a colour of 0 is 0x00000000, while other numbers are decimal even
    // where the call is written in hex: 0x1000 logs as 4096, and 90 << 16 as 5898240.
    const SLOTROW rows[] = {
        {0, [](auto& t) { return t.PushTransform(1, 2, 3, 4, 5, 6, 0xFFFF0000, 0x12345678); },
         "PushTransform(1, 2, 3, 4, 5, 6, 0xFFFF0000, 0x12345678)"},
        {1, [](auto& t) { return t.PopTransform(); }, "PopTransform()"},
        {2, [](auto& t) { return t.UpdateScrollBars(kView); }, "UpdateScrollBars(view)"},
        {3, [](auto& t) { return t.ScrollView(kView, -120, 240); }, "ScrollView(view, -120, 240)"},
        {4, [](auto& t) { return t.RedrawArea(kView, 10, 20, 300, 400); }, "RedrawArea(view, 10, 20, 300, 400)"},
        {5, [](auto& t) { return t.PlaceCaret(kView, 100, 200, 0x1000000F); }, "PlaceCaret(view, 100, 200, 0x1000000F)"},
        {6, [](auto& t) { return t.DrawDropBar(kView, 5, 6, 7, 0); }, "DrawDropBar(view, 5, 6, 7, 0)"},
        {7, [](auto& t) { return t.ShowCaret(kView); }, "ShowCaret(view)"},
        {8, [](auto& t) { return t.HideCaret(nullptr); }, "HideCaret(null)"},
        {9, [](auto& t) { return t.BeginDraw(kView); }, "BeginDraw(view)"},
        {10, [](auto& t) { return t.EndDraw(); }, "EndDraw()"},
        {11, [](auto& t) { return t.PrepareDC(); }, "PrepareDC()"},
        {12, [](auto& t) { return t.PushDrawState(); }, "PushDrawState()"},
        {13, [](auto& t) { return t.PopDrawState(); }, "PopDrawState()"},
        {14, [](auto& t) { return t.MoveOrigin(10, 0); }, "MoveOrigin(10, 0)"},
        {15, [](auto& t) { return t.SetPageOrigin(1200, 2400); }, "SetPageOrigin(1200, 2400)"},
        {16, [](auto& t) { return t.SetAttributes(0x1000, 0x0010); }, "SetAttributes(4096, 16)"},
        {17, [](auto& t) { return t.SetFont(kFont); }, "SetFont(font)"},
        {18, [](auto& t) { return t.SetTextColor(255, 128, 0, 50); }, "SetTextColor(255, 128, 0, 50)"},
        {19, [](auto& t) { return t.SetPenPosition(30, 40); }, "SetPenPosition(30, 40)"},
        {20, [](auto& t) { return t.MovePen(-5, 6); }, "MovePen(-5, 6)"},
        {21, [](auto& t) { return t.SetBaselineShift(-80); }, "SetBaselineShift(-80)"},
        {22, [](auto& t) { return t.PenToX(720); }, "PenToX(720)"},
        {23, [](auto& t) { return t.PenTo(11, 12); }, "PenTo(11, 12)"},
        {24, [](auto& t) { return t.PenAdvance(13); }, "PenAdvance(13)"},
        {25, [](auto& t) { return t.SetJustification(1, 100, 0xFFFF, 20, 3); }, "SetJustification(1, 100, 65535, 20, 3)"},
        {26, [](auto& t) { return t.LineEnded(); }, "LineEnded()"},
        {27, [](auto& t) { return t.SegmentMove(14, 15, 2, 1); }, "SegmentMove(14, 15, 2, 1)"},
        {28, [](auto& t) { return t.SetLineSpacing(200, 60, 7); }, "SetLineSpacing(200, 60, 7)"},
        {29, [](auto& t) { return t.TextOut(2, kAbc); }, "TextOut(2, \"ab\")"},
        {30, [](auto& t) { return t.TextOutWidths(3, kAbc, kWidths, 1); }, "TextOutWidths(3, \"abc\", [10, 20, 30], 1)"},
        {31, [](auto& t) { return t.FillBackground(nullptr, 0, 0, 10, 10); }, "FillBackground(null, 0, 0, 10, 10)"},
        {32, [](auto& t) { return t.InvertRect(1, 2, 3, 4, 5, 6); }, "InvertRect(1, 2, 3, 4, 5, 6)"},
        {33, [](auto& t) { return t.InvertQuad(kCorners); }, "InvertQuad([(1, 2), (3, 4), (5, 6), (7, 8)])"},
        {34, [](auto& t) { return t.CornerMark(1, 21, 22, 23, 24); }, "CornerMark(1, 21, 22, 23, 24)"},
        {35, [](auto& t) { return t.FillRect(1, 2, 3, 4, 0x02112233); }, "FillRect(1, 2, 3, 4, 0x02112233)"},
        {36, [](auto& t) { return t.DrawGuideLine(15, 1, 2, 3, 4, 0); }, "DrawGuideLine(15, 1, 2, 3, 4, 0x00000000)"},
        {37, [](auto& t) { return t.DrawRectSides(3, 1, 2, 3, 4, 0x00FF0000, 5, -5, 0); },
         "DrawRectSides(3, 1, 2, 3, 4, 0x00FF0000, 5, -5, 0)"},
        {38, [](auto& t) { return t.DrawPageFrame(10200, 13200, 100, 2); }, "DrawPageFrame(10200, 13200, 100, 2)"},
        {39, [](auto& t) { return t.MarkPartialDraw(); }, "MarkPartialDraw()"},
        {40, [](auto& t) { return t.ClearPartialDraw(); }, "ClearPartialDraw()"},
        {41, [](auto& t) { return t.BeginDisplayLine(kCtx, 0, 100, 2400, 240, 0, 0); },
         "BeginDisplayLine(ctx, 0, 100, 2400, 240, 0, 0)"},
        {42, [](auto& t) { return t.EndDisplayLine(kCtx); }, "EndDisplayLine(ctx)"},
        {43, [](auto& t) { return t.SetZoom(kView, 150); }, "SetZoom(view, 150)"},
        {44, [](auto& t) { return t.SetViewMode(kView, 2); }, "SetViewMode(view, 2)"},
        {45, [](auto& t) { return t.SelectForm(255, 13200, 10200, 1); }, "SelectForm(255, 13200, 10200, 1)"},
        {46, [](auto& t) { return t.ActivateFrame(kView); }, "ActivateFrame(view)"},
        {47, [](auto& t) { return t.NotePrintCode(); }, "NotePrintCode()"},
        {48, [](auto& t) { return t.RawOutput(1, 3, kRaw); }, "RawOutput(1, 3, \"x\\u001B\\u0022\")"},
        {49, [](auto& t) { return t.SetDuplex(6); }, "SetDuplex(6)"},
        {50, [](auto& t) { return t.SetClipRect(1, 2, 3, 4); }, "SetClipRect(1, 2, 3, 4)"},
        {51, [](auto& t) { return t.ExcludeClipRect(5, 6, 7, 8); }, "ExcludeClipRect(5, 6, 7, 8)"},
        {52, [](auto& t) { return t.PushClip(); }, "PushClip()"},
        {53, [](auto& t) { return t.PopClip(); }, "PopClip()"},
        {54, [](auto& t) { return t.BeginExcludeClip(); }, "BeginExcludeClip()"},
        {55, [](auto& t) { return t.ApplyClip(); }, "ApplyClip()"},
        {56, [](auto& t) { return t.DrawSymbol(0xD4, 40); }, "DrawSymbol(0x000000D4, 40)"},
        {57, [](auto& t) { return t.ShowsCodeAsSymbol(0xF2, 3); }, "ShowsCodeAsSymbol(0x000000F2, 3)"},
        {58, [](auto& t) { return t.BeginGraphic(); }, "BeginGraphic()"},
        {59, [](auto& t) { return t.EndGraphic(1, 2, 3, 4, 152); }, "EndGraphic(1, 2, 3, 4, 152)"},
        {60, [](auto& t) { return t.BeginGroup(); }, "BeginGroup()"},
        {61, [](auto& t) { return t.EndGroup(9, 8, 7, 6); }, "EndGroup(9, 8, 7, 6)"},
        {62, [](auto& t) { return t.ShiftOrigin(0, 152); }, "ShiftOrigin(0, 152)"},
        {63, [](auto& t) { return t.DrawCodeIcon(10, 20, 240, 120, 0x000204DD); }, "DrawCodeIcon(10, 20, 240, 120, 0x000204DD)"},
        {64, [](auto& t) { return t.Unused64(); }, "Unused64()"},
        {65, [](auto& t) { return t.Unused65(); }, "Unused65()"},
        {66, [](auto& t) { return t.Rotate(90 << 16); }, "Rotate(5898240)"},
        {67, [](auto& t) { return t.SetTextRotation(900); }, "SetTextRotation(900)"},
        {68, [](auto& t) { return t.DrawButtonFrame(1, 2, 3, 4, kFill); }, "DrawButtonFrame(1, 2, 3, 4, fill)"},
        {69, [](auto& t) { return t.FillSolid(1, 2, 3, 4, 255, 0, 128); }, "FillSolid(1, 2, 3, 4, 255, 0, 128)"},
        {70, [](auto& t) { return t.BeginBackgroundLayer(0xFFFFFFFF); }, "BeginBackgroundLayer(0xFFFFFFFF)"},
        {71, [](auto& t) { return t.EndBackgroundLayer(); }, "EndBackgroundLayer()"},
        {72, [&](auto& t) { return t.GetPenOffset(&x, &y); }, "GetPenOffset(out, out)"},
        {73, [](auto& t) { return t.DrawLeader(1200, 9600, 46, 1); }, "DrawLeader(1200, 9600, 46, 1)"},
        {74, [](auto& t) { return t.BeginPrintedComment(); }, "BeginPrintedComment()"},
        {75, [](auto& t) { return t.EndPrintedComment(); }, "EndPrintedComment()"},
        {76, [](auto& t) { return t.SetUnderlineColor(1, 2, 3, 0); }, "SetUnderlineColor(1, 2, 3, 0)"},
        {77, [](auto& t) { return t.SetHighlightColor(250, 250, 0, 100); }, "SetHighlightColor(250, 250, 0, 100)"},
    };
    // Slots met so far; insert() answers false in its second member when the number was already
    // there.
    std::set<UINT> seen;
    for (const SLOTROW& row : rows) {
        SCOPED_TRACE(kViewOpNames[row.slot]);
        EXPECT_TRUE(seen.insert(row.slot).second) << "slot listed twice";
        // The log keeps growing from row to row, so the check is on the difference: one call must
        // add one line, neither none nor two.
        const size_t cBefore = RecVopLog().size();
        // The form with the leader slot filled is needed here, because in the other form
        // DrawLeader is null and the row for slot 73 would call through a null pointer.
        row.call(*RecVopTableWithLeader());
        // An ASSERT, because back() on an empty log would be undefined; the test ends here if the
        // call logged nothing.
        ASSERT_EQ(RecVopLog().size(), cBefore + 1);
        EXPECT_EQ(RecVopLog().back(), row.line);
        // The line starts with the slot's own name: the call reached the slot it was made through.
        EXPECT_EQ(RecVopLog().back().rfind(std::string(kViewOpNames[row.slot]) + "(", 0), 0u);
    }
    // Closes the gap the loop leaves: a slot without a row fails nothing above, but makes this set
    // smaller than the slot count.
    EXPECT_EQ(seen.size(), size_t(kViewOpCount));
}

// Goes through the slots with the QM_VIEWOPS list itself, so a slot added to that list is checked
// here without a change to this test.
TEST_F(RecordingTable, OnlyTheLeaderSlotIsNullAndOnlyInTheScreenForm)
{
    // Both pointers are in use at the same time and must differ in one slot, so the two forms have
    // to be separate tables, not one table refilled by each call.
    const VIEWOPS* pScreen = RecVopTable();
    const VIEWOPS* pPrint = RecVopTableWithLeader();
// Expands to two checks for each list entry. The first compares two truths, "is null" and "is the
// leader slot", so it fails both for a filled leader slot and for any other slot left null. The
// second wants the slot filled in the print form. The Params argument is not needed.
#define QM_CHECK_FILLED(slot, Name, Params)                                                        \
    EXPECT_EQ(pScreen->Name == nullptr, slot == kVopDrawLeader) << #Name;                          \
    EXPECT_NE(pPrint->Name, nullptr) << #Name;
    QM_VIEWOPS(QM_CHECK_FILLED)
#undef QM_CHECK_FILLED
    EXPECT_EQ(pPrint->DrawLeader(1200, 9600, 46, 1), 0);
    // Compares the whole log, not just its last line: looking at the slots must log nothing, and
    // the log must have been empty when the test began.
    EXPECT_EQ(RecVopLog(), std::vector<std::string>{"DrawLeader(1200, 9600, 46, 1)"});
}

// Checks the answers first with the default configuration and then with changed ones. The table is
// fetched once, before the changes, so the slots must look at the configuration when they are
// called and not when the table is made.
TEST_F(RecordingTable, SlotsAnswerAsConfigured)
{
    const VIEWOPS& t = *RecVopTable();
    // Defaults: the placement given back, the rest 0.
    EXPECT_EQ(DWORD(t.PlaceCaret(kView, 100, 200, 0x1000000F)), 0x1000000Fu);
    // An area of zeros is fine, as the answer comes from the configuration and not from the
    // arguments.
    EXPECT_EQ(t.RedrawArea(kView, 0, 0, 0, 0), 0);
    EXPECT_EQ(t.EndDraw(), 0);
    EXPECT_EQ(t.ShowsCodeAsSymbol(0xD4, 0x28), 0);
    EXPECT_EQ(t.Unused65(), 0);

    // A reference to the shared configuration, not a copy: the assignments below take effect for
    // the next call through t.
    RECVOPCONFIG& cfg = RecVopConfig();
    // Chosen to differ from the 0x1000000F passed in below, so a configured answer cannot be
    // mistaken for the placement handed back.
    cfg.caretAnswer = 0x00000020;
    cfg.redrawAnswer = 7;
    cfg.endDrawAnswer = -3;
    cfg.showsCodeAnswer = 1;
    cfg.penOffsetX = -240;
    cfg.penOffsetY = 1200;
    EXPECT_EQ(DWORD(t.PlaceCaret(kView, 100, 200, 0x1000000F)), 0x00000020u);
    EXPECT_EQ(t.RedrawArea(kView, 0, 0, 0, 0), 7);
    EXPECT_EQ(t.EndDraw(), -3);
    EXPECT_EQ(t.ShowsCodeAsSymbol(0xD4, 0x28), 1);
    // Has no setting of its own, so it must still answer 0 after the others have been changed.
    EXPECT_EQ(t.Unused65(), 0);
    // Both start at 5, a value that is neither of the configured offsets, so a slot that wrote
    // nothing would be noticed.
    LONG x = 5;
    LONG y = 5;
    // The offsets travel through the pointers alone; the return value stays 0.
    EXPECT_EQ(t.GetPenOffset(&x, &y), 0);
    EXPECT_EQ(x, -240);
    EXPECT_EQ(y, 1200);
    // An out argument may be null; the other is still written.
    x = 5;
    EXPECT_EQ(t.GetPenOffset(&x, nullptr), 0);
    EXPECT_EQ(x, -240);
    // The log tells the two cases apart: a pointer that was given prints as out, a missing one as
    // null.
    EXPECT_EQ(RecVopLog().back(), "GetPenOffset(out, null)");
}

// Shows that the count of the text slots is in characters, whose width in bytes comes from
// twoByteText at the moment of the call, while RawOutput counts bytes in either setting.
TEST_F(RecordingTable, TextIsReadInTheRunsCharacterWidth)
{
    const VIEWOPS& t = *RecVopTable();
    // Characters stored low byte first: 0x2D 0x4E is U+4E2D, 0x87 0x65 is U+6587, and 'A' 0x00 is
    // a plain A.
    static const BYTE kTwoByte[] = {0x2D, 0x4E, 0x87, 0x65, 'A', 0x00};
    static const BYTE kBackslash[] = {'\\', 0xE9};
    RecVopConfig().twoByteText = true;
    t.TextOut(2, kTwoByte);
    // An offset of 4 bytes skips two characters of two bytes each and lands on the 'A'. The null
    // width array must be logged as null and not read.
    t.TextOutWidths(1, kTwoByte + 4, nullptr, 0);
    RecVopConfig().twoByteText = false;
    t.TextOut(2, kBackslash);
    // A count of 0 with no text must log null, not an empty quoted string.
    t.TextOut(0, nullptr);
    // Raw printer data is bytes whatever the run's width.
    RecVopConfig().twoByteText = true;
    t.RawOutput(0, 2, kTwoByte);
    const std::vector<std::string> want = {
        "TextOut(2, \"\\u4E2D\\u6587\")",
        "TextOutWidths(1, \"A\", null, 0)",
        "TextOut(2, \"\\u005C\\u00E9\")",
        "TextOut(0, null)",
        "RawOutput(0, 2, \"-N\")",
    };
    EXPECT_EQ(RecVopLog(), want);
}

// Tells two views apart in one log by tagging the second, then checks that a reset drops the log
// lines, the configured answers and the tag together.
TEST_F(RecordingTable, TaggedPointersKeepTheirTagAndResetForgetsEverything)
{
    const VIEWOPS& t = *RecVopTable();
    // The argument 1 asks for a second dummy of the type. It has to be a different address from
    // kView, as the untagged view must still log as "view" afterwards.
    VIEWSTATE* pOther = RecVopDummy<VIEWSTATE>(1);
    RecVopTag(pOther, "view2");
    t.BeginDraw(pOther);
    t.SetFont(kFont);
    t.BeginDraw(kView);
    t.EndDraw();
    const std::vector<std::string> want = {"BeginDraw(view2)", "SetFont(font)", "BeginDraw(view)", "EndDraw()"};
    EXPECT_EQ(RecVopLog(), want);

    // Gives the reset a non-default answer to undo; otherwise the check on PlaceCaret below would
    // prove nothing.
    RecVopConfig().caretAnswer = 1;
    RecVopReset();
    EXPECT_TRUE(RecVopLog().empty());
    // Getting 0x42 back, and not 1, shows that the default of returning the placement is in force
    // again.
    EXPECT_EQ(DWORD(t.PlaceCaret(pOther, 0, 0, 0x42)), 0x42u);
    // The same pointer that logged as view2 before is now named by its type only, so the tag went
    // with the reset.
    EXPECT_EQ(RecVopLog().back(), "PlaceCaret(view, 0, 0, 0x00000042)");
}

}  // namespace
