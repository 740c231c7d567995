// boxtextleave_test.cpp: leaving a text box's text (SubstructureExit) brings the user back to the
// main text where the box was made, with the box still under edit; the first key typed there ends
// the box's edit and then types as in any text, so that a QuickBullets marker and Tab start a
// list. Tab straight after leaving is the edited box's Tab: it goes among the boxes.
#include "typedlistfixture.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/drops.h"
#include "core/token.h"
#include "objects/shellseams.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "engine/engstate.h"
#include "format/fonts/editcontext.h"
#include "graphics/boxend.h"
#include "graphics/gfxseams.h"
#include "support/seamcalls.h"

#include <functional>
#include <string>

namespace boxtextleave_e2e {

// The editing context of a box edited from the text it lies in.
constexpr WORD kBoxContext = 3;

// "Before|" typed with QuickBullets on, a text box made there with the Insert menu's command,
// "Inside" typed into its text and the text left.
class BoxTextLeave : public TypedListTest {
protected:
    void SetUp() override
    {
        TypedListTest::SetUp();
        m_hMainDoc = g_eng.hDocCurrent;
        ASSERT_EQ(Typed("Before|"), 0);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMainDoc) << "the box's text is open";
        ASSERT_EQ(Typed("Inside"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
    }
    void TearDown() override
    {
        (void)GfxEndBoxEditing();
        TypedListTest::TearDown();
    }
    static WORD LeaveContext()
    {
        WORD wCode = 0;
        return FmtGetEditContext(&wCode);
    }
    static bool BoxListed()
    {
        BOXINST* const* ppBox = BoxFindByNumber(0);
        return ppBox != nullptr && *ppBox != nullptr;
    }
    // The page's text as drawn.
    std::string PageText()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        return E2EPagePicture::Text();
    }
    const DOCSTATE* m_hMainDoc = nullptr;
};

TEST_F(BoxTextLeave, TheUserIsBackInTheMainTextWithTheBoxStillUnderEdit)
{
    EXPECT_EQ(g_eng.hDocCurrent, m_hMainDoc) << "back in the main text";
    EXPECT_EQ(g_eng.doc.wContextKind, 0) << "no sub-document is edited";
    EXPECT_NE(BoxCurrentInstance(), nullptr) << "the box stays the current box";
    EXPECT_NE(g_eng.pEditedBox, nullptr) << "and the box under edit";
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditBox) << "the box is the graphic being edited";
    EXPECT_EQ(LeaveContext(), kBoxContext) << "the box's editing context, for its property bar";
    EXPECT_TRUE(BoxListed());
}

// The box's text entered again: the keys typed go into it (the box's edit is not ended by them),
// and leaving it again makes the box the graphic being edited again.
TEST_F(BoxTextLeave, TheTextEnteredAgainTakesTheKeys)
{
    ASSERT_EQ(Command("BoxTextEdit"), 0);
    ASSERT_NE(g_eng.hDocCurrent, m_hMainDoc) << "in the box's text";
    EXPECT_EQ(AppGraphicEditMode(), 0) << "typing in the box's text, not at the box";
    ASSERT_EQ(Typed(" more"), 0);
    EXPECT_NE(g_eng.hDocCurrent, m_hMainDoc) << "the keys went into the box's text";
    EXPECT_NE(BoxCurrentInstance(), nullptr);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMainDoc);
    EXPECT_EQ(AppGraphicEditMode(), kGfxEditBox);
    ASSERT_EQ(GfxEndBoxEditing(), 0);
    EXPECT_EQ(AppGraphicEditMode(), 0);
    const std::string page = PageText();
    for (const char* word : {"Before", "Inside", "more"})
        EXPECT_NE(page.find(word), std::string::npos) << word << " on the page: " << page;
}

// What each way of going on in the main text leaves: the box's edit ended or not, a list made or
// not, and the words on the page.
struct LeaveCase {
    const char* name;
    std::function<void()> keys;
    bool fBoxStillEdited;
    bool fList;
};

void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_F(BoxTextLeave, WhatFollowsInTheMainText)
{
    // After the first case the box's edit is ended and a new box made on a new line, its text
    // typed and left as the fixture does; the list comes last, the line after it being its next
    // item.
    const LeaveCase cases[] = {
        {"Tab straight away is the edited box's: it goes among the boxes, no tab or list",
         [] { ASSERT_EQ(Command("TabKey"), 0); }, true, false},
        {"the box ended by BoxEnd, as a press outside ends it: the graphic mode goes with it",
         [] {
             CQMToken end(kCmdBoxEnd);
             ASSERT_NE(end.SetParamCount(1), 0);
             ASSERT_NE(end.SetParamInteger(0, 1), 0);
             ASSERT_EQ(end.Send(), 0);
         },
         false, false},
        {"typing ends the box's edit, then the marker and Tab start a list",
         [] {
             ASSERT_EQ(Typed("1."), 0);
             ASSERT_EQ(Command("TabKey"), 0);
             ASSERT_EQ(Typed("Item"), 0);
         },
         false, true},
    };
    bool fFirst = true;
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!fFirst) {
            (void)GfxEndBoxEditing();
            ASSERT_EQ(Command("HardReturn"), 0);
            g_edtAuto = EDTAUTOSTATE{};
            g_edtAuto.nLastBulletKind = -1;
            ASSERT_EQ(Command("TextBoxCreate"), 0);
            ASSERT_EQ(Typed("Inside"), 0);
            ASSERT_EQ(Command("SubstructureExit"), 0);
        }
        fFirst = false;
        ASSERT_EQ(g_eng.hDocCurrent, m_hMainDoc);
        ASSERT_NE(g_eng.pEditedBox, nullptr);
        const WORD wOutlineBefore = g_eng.wCurOutline;
        c.keys();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(g_eng.hDocCurrent, m_hMainDoc);
        EXPECT_EQ(g_eng.pEditedBox != nullptr, c.fBoxStillEdited);
        EXPECT_EQ(BoxCurrentInstance() != nullptr, c.fBoxStillEdited);
        EXPECT_EQ(AppGraphicEditMode(), c.fBoxStillEdited ? kGfxEditBox : 0);
        EXPECT_TRUE(BoxListed()) << "the box stays in the document";
        if (c.fList)
            EXPECT_NE(g_eng.wCurOutline, 0) << "the marker and Tab started an outline";
        else
            EXPECT_EQ(g_eng.wCurOutline, wOutlineBefore);
        if (!c.fBoxStillEdited)
            EXPECT_EQ(LeaveContext(), c.fList ? 8 : 0) << "the main text's editing context";
        else
            EXPECT_EQ(LeaveContext(), kBoxContext) << "the edited box's context";
        const std::string page = PageText();
        EXPECT_NE(page.find("Inside"), std::string::npos) << page;
        EXPECT_NE(page.find("Before"), std::string::npos) << page;
        if (c.fList) {
            EXPECT_NE(page.find("Item"), std::string::npos) << page;
        }
    }
}

// A picture file dropped on the document window while the box is still under edit: the box's
// edit ends first (the drop goes into the text, not into the box), the box stays in the text with
// its words, and the file is handed on to be inserted.
TEST_F(BoxTextLeave, AFileDroppedOnTheTextEndsTheBoxEditFirst)
{
    static constexpr char kClass[] = "BoxTextLeaveDropWindow";
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    const auto make = [](HWND hParent, DWORD dwStyle) {
        return CreateWindowExA(0, kClass, "", dwStyle, 0, 0, 100, 100, hParent, nullptr, nullptr, nullptr);
    };
    const HWND hFrame = make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND hView = make(hFrame, WS_CHILD | WS_VISIBLE);
    const HWND hClient = make(hView, WS_CHILD | WS_VISIBLE);
    DragAcceptFiles(hClient, TRUE);
    const OBJSHELLSEAMS shellWas = g_objShellSeams;
    g_objShellSeams.fInsertSucceeds = TRUE;
    ASSERT_EQ(AppGraphicEditMode(), kGfxEditBox);
    EngSeamCallsClear();

    const HDROP hDrop = PlatDropFiles(hClient, {"/tmp/h50-gfxmode-picture.png"}, POINT{10, 10});
    ASSERT_NE(hDrop, nullptr);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, hClient, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
    (void)AppDropFiles(hClient, hDrop);

    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "the box's edit ended";
    EXPECT_EQ(g_eng.pEditedBox, nullptr);
    EXPECT_EQ(AppGraphicEditMode(), 0);
    EXPECT_EQ(LeaveContext(), 0) << "the main text's editing context";
    int cInserts = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        cInserts += std::string(c.pszName) == "ObjInsertDroppedFile" ? 1 : 0;
    EXPECT_EQ(cInserts, 1) << "the file is handed on";
    EXPECT_TRUE(BoxListed()) << "the box stays in the document";
    const std::string page = PageText();
    for (const char* word : {"Before", "Inside"})
        EXPECT_NE(page.find(word), std::string::npos) << word << " on the page: " << page;
    g_objShellSeams = shellWas;
    DestroyWindow(hFrame);
}

}  // namespace boxtextleave_e2e
