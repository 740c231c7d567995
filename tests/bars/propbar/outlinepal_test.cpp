// outlinepal_test.cpp: the outline and bullet palettes over a style list of named definitions
// (the library stand-in's list, their kinds answered by a fake outline-style query): the samples
// an opening builds, what a choice and the face apply, the more-button and the samples' end.
#include "palfixture.h"

#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palchoice.h"
#include "bars/propbar/palettes.h"
#include "cmdnumbers.h"
#include "codes/bulletsheet.h"
#include "codes/lastlist.h"
#include "codes/libraryseams.h"
#include "codes/outlinecmds.h"
#include "codes/outlinepickers.h"
#include "codes/outlinestyles.h"
#include "core/cmdstate.h"
#include "engine/outlineinfo.h"
#include "support/outlineinfofake.h"

#include <gtest/gtest.h>

#include <map>

namespace outline_palette_test {

// The kind of each definition the fake query knows.
std::map<std::u16string, BYTE> g_kinds;
// What the fake paragraph-level query answers: -1 fails, else the level.
LONG g_lLevel = 0;

// Looks the definition up by name in g_kinds and answers three cells: an empty string, the kind
// flags and the level formats. An argument that is not a string, or a name that Add never
// registered, gives null with a count of 0.
TOKENPARAM* FakeOutlineInfo(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (nArgs < 1 || !pArgs[0].IsString())
        return nullptr;
    LPWSTR16 pwz = nullptr;
    pArgs[0].StringOrChar(&pwz);
    std::u16string name;
    for (size_t i = 0; pwz != nullptr && pwz[i] != 0; ++i)
        name.push_back(char16_t(pwz[i]));
    const auto it = g_kinds.find(name);
    if (it == g_kinds.end())
        return nullptr;
    // Static because the third cell is set with kTpfBorrowed from this buffer and is read after
    // the function has returned. An answer therefore holds only until the next successful lookup
    // refills the buffer.
    static std::u16string s_formats;
    s_formats.clear();
    // The formats lie end to end, each with its own terminator: "1.", 0, "1.", 0 and so on for
    // kOfLevels levels. Appending the literal does not append its terminator, hence the push_back.
    for (int i = 0; i < kOfLevels; ++i) {
        s_formats += u"1.";
        s_formats.push_back(u'\0');
    }
    TOKENPARAM* p = EngParamArrayAlloc(3);
    (void)p[0].SetString(reinterpret_cast<LPCWSTR16>(u""), 0);
    (void)p[1].SetInteger(it->second, 0);
    (void)p[2].SetString(reinterpret_cast<LPCWSTR16>(s_formats.c_str()), kTpfBorrowed);
    *pnCount = 3;
    return p;
}

// A negative g_lLevel makes the query fail with null and a count of 0. Otherwise one integer cell
// carries the level, and the tests use 0 for a paragraph outside a list.
TOKENPARAM* FakeParagraphLevel(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_lLevel < 0)
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetInteger(g_lLevel, 0);
    *pnCount = 1;
    return p;
}

// Each test starts with ten definitions, level 0 and no last list of either kind. One fake query
// tells whether a named definition is an outline or a bullet, the other how deep the paragraph is,
// while g_outlineInfoFake holds the definition in effect.
class OutlinePaletteTest : public ::testing::Test {
protected:
    // The definition in effect is the test's, not the text's.
    OutlineInfoFaked m_outlineInfo;
    void SetUp() override
    {
        PalTestUseStrings();
        g_kinds.clear();
        g_lLevel = 0;
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        g_styLibrarySeams.fListSet = true;
        // Seven outlines (0x20) compete for six samples, so "Extra" must be left out. The three
        // bullets (0x60) stay below that limit.
        for (const char16_t* name : {u"Paragraph", u"Legal", u"Numbers", u"Headings", u"Roman", u"Letters", u"Extra"})
            Add(name, 0x20);
        for (const char16_t* name : {u"Dots", u"Squares", u"Diamonds"})
            Add(name, 0x60);
        g_styLastBulletList = LASTLISTSTYLE{};
        g_styLastNumberedList = LASTLISTSTYLE{};
        g_barBulletPosition = -1;
        g_outlineInfoFake = OUTLINEINFOFAKE{};
    }
    void TearDown() override
    {
        // Only the opening test sends kPalEvGone, so after the other tests that open a palette the
        // samples are still there and have to be freed here.
        BarFreeOutlineSamples();
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        g_styLastBulletList = LASTLISTSTYLE{};
        g_styLastNumberedList = LASTLISTSTYLE{};
        g_styLastListStyle = LASTLISTSTYLE{};
        g_outlineInfoFake = OUTLINEINFOFAKE{};
        g_barBulletPosition = -1;
        WresReset();
    }
    static void Add(const std::u16string& name, BYTE bFlags)
    {
        // The name goes into both stores: the list offers it to the palette, and g_kinds lets the
        // fake query tell its kind. A name in the list alone would get no answer from the query.
        g_kinds[name] = bFlags;
        g_styLibrarySeams.list.push_back({name, kPickerUserStyle});
    }
    static LRESULT Event(const CRecordingPalette& pal, WORD wCommand, UINT uCode, LONG lValue = 0)
    {
        // The notification is handed straight to the handler, without going through a parent
        // window. For a choice, lValue is the zero-based entry; openings, face presses and the
        // more-button leave it at 0.
        PALETTENOTIFY n;
        n.hdr = NMHDR{pal.Wnd(), wCommand, uCode};
        n.lValue = lValue;
        return BarPaletteEvent(&n);
    }
    // The CreateOrResume of the last OutlineApply sent, and the name applied with it.
    static LONG LastMode() { return CTokenRecorder::Sent().back().values.at(3); }

    CTokTestHandler m_info{kStyQueryOutlineInfo, ENVENTRY{FakeOutlineInfo, 0, 0}};
    CTokTestHandler m_level{kCmdEnvCurrentParagraphLevel, ENVENTRY{FakeParagraphLevel, 0, 0}};
};

TEST_F(OutlinePaletteTest, OpeningShowsSixSamplesOfItsKindWithTheirNamesAndMore)
{
    struct ROW {
        const char* name;
        WORD wCommand;
        std::vector<std::string> texts;
    };
    const ROW rows[] = {
        {"outlines", kCmdPowerOutlineMru, {"Paragraph", "Legal", "Numbers", "Headings", "Roman", "Letters"}},
        {"bullets", kCmdPowerBulletMru, {"Dots", "Squares", "Diamonds"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CRecordingPalette pal(r.wCommand);
        EXPECT_EQ(Event(pal, r.wCommand, kPalEvOpening), 0);
        std::vector<std::string> texts;
        for (const PALMSG& m : pal.msgs) {
            // The opening sends other messages as well, such as the more-button's text and the
            // transparency, so only the inserts are collected, in the order they were sent.
            if (m.uMsg != kPalMsgInsert)
                continue;
            texts.push_back(m.text);
            EXPECT_TRUE(m.fPicture) << m.text;
        }
        EXPECT_EQ(texts, r.texts) << "at most six samples, only of the palette's kind";
        ASSERT_NE(pal.Last(kPalMsgMoreText), nullptr);
        EXPECT_EQ(pal.Last(kPalMsgMoreText)->text, "More...");
        EXPECT_EQ(pal.GridRows(), 2);
        // The pictures go in over white and the palette is back to grey after them.
        ASSERT_NE(pal.Last(kPalMsgTransparent), nullptr);
        EXPECT_EQ(pal.Last(kPalMsgTransparent)->wParam, WPARAM(kBarPaletteTransparent));
        for (int i = 0; i < int(r.texts.size()); ++i) {
            // An entry's data is the address of the sample itself, not of a copy, so the pointers
            // must be identical. After kPalEvGone that address may no longer be used.
            const auto* p = reinterpret_cast<const LASTLISTSTYLE*>(pal.Data(i));
            ASSERT_EQ(p, BarOutlineSample(i));
            EXPECT_EQ(p->dwBullets, r.wCommand == kCmdPowerBulletMru ? 1u : 0u);
        }
        (void)Event(pal, r.wCommand, kPalEvGone);
        EXPECT_EQ(BarOutlineSample(0), nullptr) << "the samples go with the palette";
    }
}

TEST_F(OutlinePaletteTest, AChoiceAppliesItsDefinitionAsTheLastListOfItsKind)
{
    // One recorder spans both palettes and is not cleared between them, so the bullet choice is
    // the second command sent and the count stays at 2 when entry 5, past the three bullets, is
    // chosen.
    CTokenRecorder rec({kCmdOutlineApply});
    {
        CRecordingPalette pal(kCmdPowerOutlineMru);
        (void)Event(pal, kCmdPowerOutlineMru, kPalEvOpening);
        (void)Event(pal, kCmdPowerOutlineMru, kPalEvChoose, 2);
        ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineApply});
        EXPECT_EQ(LastMode(), kStyApplyCreate) << "no list in effect: a new one";
        EXPECT_EQ(g_styLastNumberedList.name, u"Numbers");
        EXPECT_TRUE(g_styLastBulletList.name.empty());
    }
    {
        CRecordingPalette pal(kCmdPowerBulletMru);
        (void)Event(pal, kCmdPowerBulletMru, kPalEvOpening);
        (void)Event(pal, kCmdPowerBulletMru, kPalEvChoose, 1);
        ASSERT_EQ(CTokenRecorder::Sent().size(), 2u);
        EXPECT_EQ(LastMode(), kStyApplyPropertyBar);
        EXPECT_EQ(g_styLastBulletList.name, u"Squares");
        EXPECT_EQ(g_barBulletPosition, 1);
        // An entry that is not there does nothing.
        (void)Event(pal, kCmdPowerBulletMru, kPalEvChoose, 5);
        EXPECT_EQ(CTokenRecorder::Sent().size(), 2u);
    }
}

// The steps build on each other and show that level and kind decide, not whether the face goes in
// or out: level 0 applies a list, a level inside a list of the palette's own kind toggles to body
// text, and one inside the other kind applies the palette's kind.
TEST_F(OutlinePaletteTest, TheFaceStartsTheLastListOrTurnsItsOwnKindBackToBodyText)
{
    CTokenRecorder rec({kCmdOutlineApply, kCmdOutlineBodyTextToggle});
    CRecordingPalette pal(kCmdPowerOutlineMru);
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvOpening);

    // Outside a list, nothing applied yet: the palette's first definition, as a new list.
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvFaceIn);
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineApply});
    EXPECT_EQ(g_styLastNumberedList.name, u"Paragraph");
    EXPECT_EQ(LastMode(), kStyApplyCreate);

    // Outside a list with an outline in effect before it: the last one goes on.
    g_styLastNumberedList.name = u"Legal";
    // The level is still 0, so only the definition now present separates this step from the one
    // before, and the mode changes from create to resume.
    g_outlineInfoFake.fPresent = TRUE;
    g_outlineInfoFake.info.bFlags = 0x20;
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvFaceIn);
    EXPECT_EQ(g_styLastListStyle.name, u"Legal");
    EXPECT_EQ(LastMode(), kStyApplyResume);

    // In an outline paragraph the face turns it back to body text ...
    g_lLevel = 2;
    // Numbers() returns everything recorded so far, so the two earlier applies must go before the
    // toggle can be checked as the only command.
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvFaceOut);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineBodyTextToggle});

    // ... and in a bulleted one it makes it an outline.
    g_outlineInfoFake.info.bFlags = 0x60;
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvFaceIn);
    ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineApply});
    EXPECT_EQ(LastMode(), kStyApplyPropertyBar);

    // A level that cannot be had: body text.
    g_lLevel = -1;
    // The flags are still 0x60 from the step before, which applied an outline. Only the level
    // differs, so a failed level query outweighs the kind.
    CTokenRecorder::Sent().clear();
    (void)Event(pal, kCmdPowerOutlineMru, kPalEvFaceIn);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdOutlineBodyTextToggle});
}

TEST_F(OutlinePaletteTest, TheMoreButtonOpensTheSheetOnThePalettesPage)
{
    CTokenRecorder rec({kCmdBulletDlg});
    // No opening is sent first, so the button has to work without samples. Both palettes open the
    // same sheet, and only the page tells them apart: 0 for outlines, 1 for bullets.
    for (WORD wCommand : {kCmdPowerOutlineMru, kCmdPowerBulletMru}) {
        SCOPED_TRACE(wCommand);
        CTokenRecorder::Sent().clear();
        CRecordingPalette pal(wCommand);
        (void)Event(pal, wCommand, kPalEvMore);
        EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdBulletDlg});
        EXPECT_EQ(StyTakeCurrentBulletPage(), wCommand == kCmdPowerBulletMru ? 1 : 0);
    }
}

TEST_F(OutlinePaletteTest, TheButtonsAreAvailableBeforeTheirPaletteFirstOpens)
{
    // The state is asked with no palette window and no samples built, so it must not depend on an
    // earlier opening.
    for (WORD wCommand : {kCmdPowerOutlineMru, kCmdPowerBulletMru}) {
        CQMToken tok(wCommand);
        EXPECT_EQ(TokCommandState(&tok), 1) << wCommand << ": a button that is off can never be opened";
    }
}

TEST_F(OutlinePaletteTest, AnOutlineLevelShowsBodyTextAsTheBodySwitchSays)
{
    CRecordingPalette pal(kCmdPropOutlShowLevel);
    // BarFillPalette reaches the palette window through the control in the notification, so both
    // structures are filled in before the call.
    BARCONTROL control;
    control.wCommand = kCmdPropOutlShowLevel;
    control.hWnd = pal.Wnd();
    BARNOTIFY n;
    n.wCommand = kCmdPropOutlShowLevel;
    n.pControl = &control;
    (void)BarFillPalette(&n, nullptr);
    CTokenRecorder rec({kCmdOutlineShow, kCmdOutlineHideShowingBodyText});
    // The switch is a global that TearDown does not reset, so its value is kept here and put back
    // at the end.
    const BYTE bWas = g_bBodyShown;
    g_bBodyShown = 0;
    (void)Event(pal, kCmdPropOutlShowLevel, kPalEvChoose, 1);
    ASSERT_EQ(CTokenRecorder::Sent().size(), 1u);
    EXPECT_EQ(CTokenRecorder::Sent()[0].values.at(1), 0) << "body text hidden: the switch is off";
    (void)Event(pal, kCmdPropOutlShowLevel, kPalEvChoose, 9);
    EXPECT_EQ(g_bBodyShown, 1) << "the body text entry turns the switch on";
    (void)Event(pal, kCmdPropOutlShowLevel, kPalEvChoose, 1);
    EXPECT_EQ(CTokenRecorder::Sent().back().values.at(1), 1);
    g_bBodyShown = bWas;
}

}  // namespace outline_palette_test
