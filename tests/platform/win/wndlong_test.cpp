// wndlong_test.cpp: window words and subclassing, styles, properties and text.
#include "wndseq.h"

#include <cstring>

namespace {

using WndLongTest = SeqTest;

// SubclassProc forwards to this procedure. It is filled from the return value of
// SetWindowLongPtrA, so it is still null at the moment of the swap; no message may reach the
// window between the swap and the assignment.
WNDPROC s_pfnOld = nullptr;
// Shared by two callbacks: SubclassProc counts messages here and CountProps counts properties. The
// value carries over from one use to the next, so a test sets it to 0 just before the step it
// measures.
int s_nSubclassCalls = 0;

// Answers WM_GETTEXTLENGTH itself and passes everything else to the procedure it replaced.
LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ++s_nSubclassCalls;
    if (uMsg == WM_GETTEXTLENGTH)
        return 1000;
    // The old procedure is reached through CallWindowProcA with the arguments unchanged, so it
    // sees the message as if it had never been replaced.
    return CallWindowProcA(s_pfnOld, hWnd, uMsg, wParam, lParam);
}

TEST_F(WndLongTest, SubclassingAndPuttingBackRestoresTheOriginal)
{
    HWND h = MakeTop(WS_POPUP);
    SetWindowTextA(h, "abc");
    ASSERT_EQ(GetWindowTextLengthA(h), 3);
    s_pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    ASSERT_EQ(s_pfnOld, SeqParentProc);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(SubclassProc));
    s_nSubclassCalls = 0;
    SeqClear();
    // The subclass answers this one itself, so SeqParentProc never logs it and the expected
    // sequence below holds WM_USER alone.
    EXPECT_EQ(GetWindowTextLengthA(h), 1000);
    PostMessageA(h, WM_USER, 0, 0);
    SeqPump();
    // One call for WM_GETTEXTLENGTH, answered on the spot, and one for the posted WM_USER, passed
    // on.
    EXPECT_EQ(s_nSubclassCalls, 2);
    // The original still sees what the subclass passes on.
    EXPECT_TRUE(SeqIs({{WM_USER, kQueued | kParent}, {WM_USER, kProc | kParent}}));

    const LONG_PTR lPrev = SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnOld));
    EXPECT_EQ(lPrev, reinterpret_cast<LONG_PTR>(SubclassProc));
    s_nSubclassCalls = 0;
    // The length is 3 again because the text "abc" was never touched; 1000 was only the subclass's
    // answer.
    EXPECT_EQ(GetWindowTextLengthA(h), 3);
    EXPECT_EQ(s_nSubclassCalls, 0);
    // The class keeps its own procedure throughout.
    EXPECT_EQ(GetClassLongPtrA(h, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(SeqParentProc));
    // A procedure does not fit in the 32-bit call.
    EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WndLongTest, WordsReadBackAndStylesTellTheWindow)
{
    HWND hTop = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND h = MakeChild(hTop, 42, WS_CHILD);
    EXPECT_EQ(GetWindowLongA(h, GWL_ID), 42);
    EXPECT_EQ(GetDlgCtrlID(h), 42);
    // The return value is the previous word, 0 for a window that never set one. The new value
    // needs more than 32 bits, so a path that cut it to a LONG would fail the read below.
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 0x1234567890LL), 0);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0x1234567890LL);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(hTop));
    SeqClear();
    const LONG lOld = SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_BORDER));
    // The call returns the old style, so the border bit just added must be missing from it.
    EXPECT_EQ(static_cast<DWORD>(lOld), static_cast<DWORD>(WS_CHILD));
    // Both messages carry the index of the changed word in wParam. GWL_STYLE is negative, hence
    // the cast to the unsigned WPARAM.
    EXPECT_TRUE(SeqIs({{WM_STYLECHANGING, kProc | kWParam, static_cast<WPARAM>(GWL_STYLE)},
                       {WM_STYLECHANGED, kProc | kWParam, static_cast<WPARAM>(GWL_STYLE)}}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_BORDER));
    // No word has the index -99. Since 0 is also a legal value of a word, the last error is what
    // tells the failure apart.
    EXPECT_EQ(GetWindowLongA(h, -99), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

BOOL CALLBACK CountProps(HWND, LPCSTR, HANDLE)
{
    ++s_nSubclassCalls;
    // Returning FALSE would end the enumeration after the first property, and the count would stop
    // at 1.
    return TRUE;
}

TEST_F(WndLongTest, PropertiesByNameAndAtom)
{
    HWND h = MakeTop(WS_POPUP);
    int nA = 1;
    int nB = 2;
    EXPECT_TRUE(SetPropA(h, "First", &nA));
    // MAKEINTATOM packs a small integer into the pointer argument, so this property is found by
    // number and there is no string to read behind it.
    EXPECT_TRUE(SetPropA(h, MAKEINTATOM(0x55), &nB));
    EXPECT_EQ(GetPropA(h, "FIRST"), &nA) << "property names ignore case";
    EXPECT_EQ(GetPropA(h, MAKEINTATOM(0x55)), &nB);
    EXPECT_TRUE(SetPropA(h, "first", &nB));
    EXPECT_EQ(GetPropA(h, "First"), &nB) << "setting again replaces";
    s_nSubclassCalls = 0;
    EnumPropsA(h, CountProps);
    // Two entries: "First" and "first" are one property, and the atom is the other.
    EXPECT_EQ(s_nSubclassCalls, 2);
    EXPECT_EQ(RemovePropA(h, "First"), &nB);
    EXPECT_EQ(GetPropA(h, "First"), nullptr);
    EXPECT_EQ(RemovePropA(h, "First"), nullptr);
}

TEST_F(WndLongTest, TextGoesThroughMessagesAndTruncates)
{
    HWND h = MakeTop(WS_POPUP);
    SeqClear();
    EXPECT_TRUE(SetWindowTextA(h, "Quillmark"));
    char sz[5] = {};
    // Five bytes hold four characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(GetWindowTextA(h, sz, sizeof sz), 4);
    EXPECT_STREQ(sz, "Quil");
    EXPECT_EQ(GetWindowTextLengthA(h), 9);
    // The 5 in wParam is the buffer size with room for the terminator, not the 4 characters
    // copied.
    EXPECT_TRUE(SeqIs({{WM_SETTEXT, kProc | kParent}, {WM_GETTEXT, kProc | kParent | kWParam, 5},
                       {WM_GETTEXTLENGTH, kProc | kParent}}));
    EXPECT_EQ(FindWindowA(kSeqParentClass, "Quillmark"), h);
    // A null class name matches windows of any class, so the title alone decides.
    EXPECT_EQ(FindWindowA(nullptr, "Quillmark"), h);
    EXPECT_EQ(FindWindowA(kSeqParentClass, "Other"), nullptr);
}

}  // namespace
