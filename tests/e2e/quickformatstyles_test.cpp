// quickformatstyles_test.cpp: QuickFormat's style modes in the started program's document
// window: the paragraph style picked up at the cursor goes to the paragraph clicked next, and a
// paragraph without a style gets a new style of a name no style has yet, linked to QuickFormat.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"

#include "codes/quickstyles.h"
#include "codes/styledefs.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/styleonoff.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/win/caret.h"
#include "support/namedcommands.h"
#include "support/stylecodesintext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr LONG kQfsHeading1 = 68;

// The packet ids the style on codes of the current document's text name, in text order.
std::vector<WORD> QfsStylesOn()
{
    return TestStylesOnInVisibleText(StartedAppRawText());
}

class QuickFormatStyles : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_hView = pInfo->view->hWnd;
    }
    void TearDown() override
    {
        (void)TestSendCommand("QuickFormat", {0});
        DocFrameFixture::TearDown();
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // A click a little right of the point and below the line's top, as the user clicks a word.
    void Click(POINT pt)
    {
        const LPARAM at = MAKELPARAM(pt.x + 6, pt.y + 6);
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(m_hView, WM_LBUTTONUP, 0, at);
        Drain();
    }
    // Where the caret stands at the start of the last paragraph, then at the top again.
    POINT LastParagraph()
    {
        EXPECT_EQ(TestSendCommand("PosDocBottom"), 0);
        EXPECT_EQ(TestSendCommand("PosLineBeg"), 0);
        const POINT pt = Caret();
        EXPECT_EQ(TestSendCommand("PosDocTop"), 0);
        EXPECT_GT(pt.y, Caret().y) << "the last paragraph stands below the first";
        return pt;
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
};

// The heading of the first paragraph, picked up with QuickFormat's style mode, goes to the
// paragraph clicked: both paragraphs are headings (before, QuickFormat picked up no style and the
// click turned the paragraph's style off).
TEST_F(QuickFormatStyles, TheParagraphStylePickedUpGoesToTheParagraphClicked)
{
    ASSERT_EQ(TestTypeText("Body text|Title"), 0);
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    const POINT ptBody = Caret();
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    ASSERT_GT(Caret().y, ptBody.y);
    ASSERT_EQ(TestSendCommandNumber(kCmdStyleSystemOn, {kQfsHeading1}), 0);
    const WORD wHeading = EngSystemStyleId(BYTE(kQfsHeading1));
    ASSERT_NE(wHeading, 0);
    ASSERT_EQ(QfsStylesOn(), std::vector<WORD>{wHeading});
    ASSERT_EQ(TestSendCommand("QuickFormat", {2}), 0);
    Click(ptBody);
    EXPECT_EQ(QfsStylesOn(), (std::vector<WORD>{wHeading, wHeading})) << "the clicked paragraph is a heading too";
    EXPECT_NE(StartedAppLetters().find("Bodytext"), std::string::npos) << "the text stays";
}

// A plain paragraph picked up with styles and attributes gets a new style made from it, linked to
// QuickFormat, and the paragraph clicked takes it; picked up again from another plain paragraph,
// the next new style takes the next free name (before, the name was always the first, and the
// second style could not be made).
TEST_F(QuickFormatStyles, APlainParagraphGetsANewLinkedStyleUnderAFreeName)
{
    ASSERT_EQ(TestTypeText("One|Two"), 0);
    const POINT ptTwo = LastParagraph();
    ASSERT_EQ(TestSendCommand("QuickFormat", {3}), 0);
    const std::vector<WORD> made = QfsStylesOn();
    ASSERT_EQ(made.size(), 1u) << "the new style is on in the paragraph picked up";
    std::u16string name;
    LONG lBuiltin = 0;
    ASSERT_TRUE(StyNameOfId(made[0], &name, &lBuiltin));
    EXPECT_EQ(lBuiltin, -1);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.back(), u'1');
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(made[0], &rec), 0);
    EXPECT_EQ(rec.bKind, kStyKindParagraph);
    EXPECT_NE(rec.bFlags & kStyFlagAutomatic, 0) << "linked to QuickFormat";
    Click(ptTwo);
    EXPECT_EQ(QfsStylesOn(), (std::vector<WORD>{made[0], made[0]}));
    ASSERT_EQ(TestSendCommand("QuickFormat", {0}), 0);

    // Another plain paragraph: the next name.
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    ASSERT_EQ(TestTypeText("|Three"), 0);
    ASSERT_EQ(TestSendCommand("QuickFormat", {3}), 0);
    const std::vector<WORD> after = QfsStylesOn();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[2], made[0]);
    std::u16string second;
    ASSERT_TRUE(StyNameOfId(after[2], &second, &lBuiltin));
    EXPECT_EQ(second, name.substr(0, name.size() - 1) + u"2");
}

}  // namespace
