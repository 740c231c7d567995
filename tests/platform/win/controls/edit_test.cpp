// edit_test.cpp: the edit control: typing, selection, replacing, the text limit, line
// queries of multi-line fields, read-only and filtering styles, undo, and its drawn text.
#include "ctltest.h"

#include "platform/win/caret.h"
#include "platform/win/clipboard.h"
#include "platform/win/globalmem.h"
#include "platform/win/cursor.h"

#include <cstring>

namespace {

// Drives an edit control with simulated keys, mouse input and messages, then checks its text,
// selection, notifications to the parent, clipboard traffic and pixels. Typed input goes to the
// window with the focus and takes effect as messages are pumped, so checks follow a Pump or one of
// the key helpers. The notification log is shared state: Codes hands back what was logged and
// empties it, while Count only reads it. Several tests walk a table of rows and name the failing
// one through SCOPED_TRACE.
class EditTest : public CtlTest {
protected:
    // The order matters: focus comes first so that typed input reaches this field, Pump handles
    // what creation and focus left queued, and the log is cleared last so that EN_SETFOCUS does
    // not show up in a test's expected codes.
    HWND MakeEdit(DWORD dwStyle, const char* pszText = "", int cx = 200, int cy = 24)
    {
        HWND h = Make("EDIT", pszText, dwStyle, kId, 10, 10, cx, cy);
        SetFocus(h);
        Pump();
        CtlNotes().clear();
        return h;
    }
    // Reads both ends through the pointer parameters, which carry full 32-bit positions; the
    // message's return value packs them into 16 bits each. The result is the lower end first,
    // whichever way the selection was made.
    static std::pair<DWORD, DWORD> Sel(HWND h)
    {
        DWORD a = 0;
        DWORD b = 0;
        SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    static constexpr int kId = 101;
};

TEST_F(EditTest, TypedKeysBecomeTextWithUpdateThenChangeForEach)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL);
    ASSERT_EQ(GetFocus(), h);
    InputTypeText("Hi you");
    Pump();
    EXPECT_EQ(Text(h), "Hi you");
    // Six characters must give twelve codes, strictly alternating; one batched notification for
    // the whole string would fail.
    std::vector<UINT> want;
    for (int i = 0; i < 6; ++i) {
        want.push_back(EN_UPDATE);
        want.push_back(EN_CHANGE);
    }
    EXPECT_EQ(Codes(kId), want);
    EXPECT_TRUE(SendMessageA(h, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{6}, DWORD{6}));
    // Backspace takes the character before the caret; Delete the one after it.
    Key(VK_BACK);
    // After Backspace the text is "Hi yo". Home puts the caret before the H, so Delete takes that
    // and leaves "i yo".
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(h), "i yo");
    // The count is 2 and not 8 because Codes above already emptied the log of the six typed
    // changes.
    EXPECT_EQ(Count(kId, EN_CHANGE), 2);
}

TEST_F(EditTest, FocusChangesAreReportedToTheParent)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL);
    HWND hOther = Make("EDIT", "", ES_AUTOHSCROLL, 102, 10, 50, 100, 24);
    // MakeEdit left the focus on the first field, so moving it away and back yields exactly one
    // loss and one gain for that id. The second field has id 102, which keeps its own codes out of
    // the list.
    SetFocus(hOther);
    SetFocus(h);
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
}

TEST_F(EditTest, SetTextNotifiesOnlyForSingleLineFields)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        std::vector<UINT> want;
    };
    const ROW rows[] = {
        {"single line", ES_AUTOHSCROLL, {EN_UPDATE, EN_CHANGE}},
        {"multi-line", ES_MULTILINE | ES_AUTOVSCROLL, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeEdit(row.dwStyle, "", 200, 60);
        SetWindowTextA(h, "new text");
        EXPECT_EQ(Text(h), "new text");
        EXPECT_EQ(Codes(kId), row.want);
        // Setting the text puts the caret at the start, which is why other tests press End before
        // they type at the end of a given text.
        EXPECT_EQ(Sel(h), std::make_pair(DWORD{0}, DWORD{0}));
        DestroyWindow(h);
    }
}

// The parent destroys the field from inside the notification, while the control is still handling
// the character. The control must therefore check that it still exists after each notification
// before it touches its state again; the second typed letter then finds no field.
TEST_F(EditTest, ParentMayDestroyTheFieldWhileItNotifies)
{
    for (UINT uCode : {EN_UPDATE, EN_CHANGE}) {
        SCOPED_TRACE(uCode);
        HWND h = MakeEdit(ES_AUTOHSCROLL);
        CtlDestroyOn() = {kId, uCode};
        InputTypeText("ab");
        Pump();
        EXPECT_FALSE(IsWindow(h));
    }
}

TEST_F(EditTest, ShiftKeysSelectAndTypingReplacesTheSelection)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "Hello world");
    Key(VK_END);
    ShiftKey(VK_LEFT);
    ShiftKey(VK_LEFT);
    // The caret starts at 11 and two steps left extend the selection to 9, so typing X replaces
    // "ld" and leaves ten characters.
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{9}, DWORD{11}));
    InputTypeText("X");
    Pump();
    EXPECT_EQ(Text(h), "Hello worX");
    // Shift+Home selects back to the start; the selection then goes with Delete.
    ShiftKey(VK_HOME);
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{0}, DWORD{10}));
    // Left without Shift collapses the selection to its start.
    Key(VK_LEFT);
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(EditTest, SetSelAndReplaceSelFollowTheirParameters)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "Hello world");
    struct ROW {
        const char* name;
        WPARAM start;
        LPARAM end;
        DWORD selMin, selMax;
    };
    const ROW rows[] = {
        {"a range", 2, 5, 2, 5},
        {"backwards", 5, 2, 2, 5},
        {"end -1 runs to the end", 6, -1, 6, 11},
        {"0, -1 is everything", 0, -1, 0, 11},
        {"past the end clamps", 3, 50, 3, 11},
        {"start -1 drops the selection at the caret", static_cast<WPARAM>(-1), 0, 11, 11},
    };
    // The rows share one field and their order counts. The last row drops the selection at the
    // caret, and expects 11 because the row before it ran from 3 to the clamped end at 11.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SendMessageA(h, EM_SETSEL, row.start, row.end);
        EXPECT_EQ(Sel(h), std::make_pair(row.selMin, row.selMax));
    }
    SendMessageA(h, EM_SETSEL, 6, -1);
    // The range 6 to 11 covers "world". Clearing the log here makes the codes checked below belong
    // to the replacement alone.
    CtlNotes().clear();
    // TRUE asks for the replacement to be undoable, which the undo checks below depend on. The
    // caret ends up after the inserted text, at 6 + 5 = 11.
    SendMessageA(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("there"));
    EXPECT_EQ(Text(h), "Hello there");
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{11}, DWORD{11}));
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    // One level of undo, which a second undo reverses.
    ASSERT_TRUE(SendMessageA(h, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageA(h, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(h), "Hello world");
    EXPECT_TRUE(SendMessageA(h, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(h), "Hello there");
    // New text empties the undo buffer and clears the modified flag.
    SetWindowTextA(h, "fresh");
    EXPECT_FALSE(SendMessageA(h, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(h, EM_GETMODIFY, 0, 0));
}

// Characters typed in a row must merge into one undo step: a single EM_UNDO takes away "cde" as a
// whole, where a step per key would leave "abcd".
TEST_F(EditTest, TypingRunIsUndoneAsOne)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "ab");
    Key(VK_END);
    InputTypeText("cde");
    Pump();
    ASSERT_EQ(Text(h), "abcde");
    SendMessageA(h, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(h), "ab");
}

TEST_F(EditTest, TextLimitCutsInsertionsAndReportsMaxText)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL);
    SendMessageA(h, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageA(h, EM_GETLIMITTEXT, 0, 0), 5);
    // Seven keys against a limit of 5: a to e each give an EN_CHANGE, while f and g are refused
    // and each give an EN_MAXTEXT.
    InputTypeText("abcdefg");
    Pump();
    EXPECT_EQ(Text(h), "abcde");
    EXPECT_EQ(Count(kId, EN_MAXTEXT), 2);
    EXPECT_EQ(Count(kId, EN_CHANGE), 5);
    // A replacement is cut to the room left, never inside a character.
    SendMessageA(h, EM_SETSEL, 2, -1);
    // Replacing "cde" leaves 2 bytes, so the limit of 5 has room for 3. The new text is two
    // characters of 2 bytes each in UTF-8; a plain cut at 3 would split the second, so only one
    // goes in and the result is 4 bytes long.
    SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\xC3\xA9\xC3\xA9"));   // two e-acute
    EXPECT_EQ(Text(h), "ab\xC3\xA9");
    // Text set directly is not limited.
    SetWindowTextA(h, "0123456789");
    EXPECT_EQ(Text(h), "0123456789");
}

TEST_F(EditTest, MultiLineQueriesCountLinesBetweenLineBreaks)
{
    // Each line break counts as two characters: "one" starts at 0, "two2" at 5, the empty line at
    // 11 and "four" at 13, and the text ends at 17.
    HWND h = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, "one\r\ntwo2\r\n\r\nfour", 200, 100);
    EXPECT_EQ(SendMessageA(h, EM_GETLINECOUNT, 0, 0), 4);
    struct ROW {
        const char* name;
        UINT uMsg;
        WPARAM wParam;
        LRESULT want;
    };
    const ROW rows[] = {
        {"index of line 0", EM_LINEINDEX, 0, 0},
        {"index of line 1", EM_LINEINDEX, 1, 5},
        {"index of the empty line", EM_LINEINDEX, 2, 11},
        {"index of line 3", EM_LINEINDEX, 3, 13},
        {"index past the last line", EM_LINEINDEX, 4, -1},
        {"length of the line holding 6", EM_LINELENGTH, 6, 4},
        {"length of the empty line", EM_LINELENGTH, 11, 0},
        {"length of the last line", EM_LINELENGTH, 15, 4},
        {"line holding character 12", EM_LINEFROMCHAR, 12, 2},
        {"line holding the end", EM_LINEFROMCHAR, 17, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SendMessageA(h, row.uMsg, row.wParam, 0), row.want);
    }
    char buf[16] = {};
    *reinterpret_cast<WORD*>(buf) = sizeof buf;
    // EM_GETLINE reads the buffer's size from its first WORD and then overwrites that with text,
    // so the size must be stored again before each call. It does not promise a terminating zero,
    // so the comparison takes its length from the expected count.
    EXPECT_EQ(SendMessageA(h, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_EQ(std::string(buf, 4), "four");
    // A buffer smaller than the line gets what fits.
    *reinterpret_cast<WORD*>(buf) = 2;
    EXPECT_EQ(SendMessageA(h, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 2);
    EXPECT_EQ(std::string(buf, 2), "tw");
}

TEST_F(EditTest, EnterAndArrowsInAMultiLineField)
{
    HWND h = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN, "", 200, 100);
    InputTypeText("abc");
    Key(VK_RETURN);
    InputTypeText("de");
    Pump();
    EXPECT_EQ(Text(h), "abc\r\nde");
    EXPECT_EQ(SendMessageA(h, EM_GETLINECOUNT, 0, 0), 2);
    // Up keeps the column as near as the line allows; End goes to the line's end.
    Key(VK_UP);
    EXPECT_EQ(SendMessageA(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
    Key(VK_END);
    Key(VK_RIGHT);
    // End stands at 3, before the two break characters, and Right moves to 5 at the start of "de".
    // Backspace from there must remove both characters together, or a stray half of the break
    // would stay in the text.
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{5}, DWORD{5}));   // over the line break as one step
    Key(VK_BACK);
    EXPECT_EQ(Text(h), "abcde");
}

TEST_F(EditTest, NarrowFieldWrapsAtSpacesAndEveryLineFits)
{
    // A multi-line field without ES_AUTOHSCROLL wraps to its width. These wraps add no characters
    // to the text, so the lines joined in order must give back exactly the original string.
    HWND h = MakeEdit(ES_MULTILINE, "alpha beta gamma delta epsilon", 70, 200);
    const LRESULT nLines = SendMessageA(h, EM_GETLINECOUNT, 0, 0);
    ASSERT_GT(nLines, 2);
    std::string joined;
    for (LRESULT n = 0; n < nLines; ++n) {
        const LRESULT i = SendMessageA(h, EM_LINEINDEX, static_cast<WPARAM>(n), 0);
        // The line's first position has to be looked up before this call, as the length is asked
        // for by character position. The count includes the space at which the line wraps.
        const LRESULT cch = SendMessageA(h, EM_LINELENGTH, static_cast<WPARAM>(i), 0);
        char buf[64] = {};
        *reinterpret_cast<WORD*>(buf) = sizeof buf;
        SendMessageA(h, EM_GETLINE, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buf));
        const std::string line(buf, static_cast<size_t>(cch));
        SCOPED_TRACE(line);
        // Lines break after a space, never inside a word.
        if (n + 1 < nLines) {
            EXPECT_EQ(line.back(), ' ');
        }
        joined += line;
    }
    EXPECT_EQ(joined, "alpha beta gamma delta epsilon");
}

TEST_F(EditTest, StylesFilterWhatIsTyped)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        const char* typed;
        const char* want;
        bool bBeeps;
    };
    // The case styles apply to the initial text as well as to typed keys, hence "STARTAB" from
    // "start" and "aB". With ES_NUMBER the letters of "a1b2" are refused with a beep while the
    // digits still go in.
    const ROW rows[] = {
        {"read-only refuses typing", ES_READONLY, "ab", "start", true},
        {"numbers only", ES_NUMBER, "a1b2", "start12", true},
        {"upper case", ES_UPPERCASE, "aB", "STARTAB", false},
        {"lower case", ES_LOWERCASE, "aB", "startab", false},
        {"password keeps the text", ES_PASSWORD, "xy", "startxy", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeEdit(ES_AUTOHSCROLL | row.dwStyle, "start");
        Key(VK_END);
        // Beeps pile up across rows, so the check is whether the number grew during this row's
        // typing, not whether there are any.
        const size_t nBeeps = PlatBeeps().size();
        InputTypeText(row.typed);
        Pump();
        EXPECT_EQ(Text(h), row.want);
        EXPECT_EQ(PlatBeeps().size() > nBeeps, row.bBeeps);
        DestroyWindow(h);
    }
}

TEST_F(EditTest, ReadOnlyCanBeLiftedAndSetAgain)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL | ES_READONLY, "x");
    InputTypeText("a");
    Pump();
    EXPECT_EQ(Text(h), "x");
    EXPECT_EQ(Count(kId, EN_CHANGE), 0);
    EXPECT_TRUE(SendMessageA(h, EM_SETREADONLY, FALSE, 0));
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & ES_READONLY, 0);
    // Without End the caret would be at the start and the letter would give "ax". The change count
    // of 1 also shows that the refused key earlier left nothing in the log.
    Key(VK_END);
    InputTypeText("a");
    Pump();
    EXPECT_EQ(Text(h), "xa");
    EXPECT_EQ(Count(kId, EN_CHANGE), 1);
}

TEST_F(EditTest, FieldWithoutSideScrollingRefusesTextPastItsWidth)
{
    HWND h = MakeEdit(0, "", 40, 24);
    InputTypeText("WWWWWWWWWWWWWWWW");
    Pump();
    const std::string s = Text(h);
    // How many W's fit in 40 pixels depends on the font, so the test only asks that some were
    // accepted, some refused, and the refusal reported.
    EXPECT_LT(s.size(), 16u);
    EXPECT_GT(s.size(), 0u);
    EXPECT_GT(Count(kId, EN_MAXTEXT), 0);
}

TEST_F(EditTest, DialogCodesDependOnTheKindOfField)
{
    HWND hSingle = MakeEdit(ES_AUTOHSCROLL);
    HWND hMulti = MakeEdit(ES_MULTILINE);
    HWND hWantReturn = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // The dialog code depends on the key being asked about: a multi-line field claims all keys in
    // general, but gives up Enter unless it has ES_WANTRETURN, so that a dialog can use Enter for
    // its default button.
    MSG enter{hMulti, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_EQ(SendMessageA(hSingle, WM_GETDLGCODE, 0, 0), base);
    EXPECT_EQ(SendMessageA(hMulti, WM_GETDLGCODE, 0, 0), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessageA(hMulti, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base);
    EXPECT_EQ(SendMessageA(hWantReturn, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
              base | DLGC_WANTALLKEYS);
}

TEST_F(EditTest, CaretFollowsTheTextAndScrollsIntoView)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "", 60, 24);
    InputTypeText("ab");
    Pump();
    POINT pt{};
    ASSERT_TRUE(GetCaretPos(&pt));
    // The x position is the low word and must be read as signed, since characters scrolled off to
    // the left have negative positions. Index 2 is one past the last character, which is where the
    // caret stands.
    EXPECT_EQ(pt.x, static_cast<SHORT>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 2, 0))));
    // Text past the right edge scrolls the field so that the caret stays inside it.
    InputTypeText("WWWWWWWWWWWWWWWWWWWW");
    Pump();
    RECT rc{};
    GetClientRect(h, &rc);
    ASSERT_TRUE(GetCaretPos(&pt));
    EXPECT_GE(pt.x, 0);
    EXPECT_LT(pt.x, rc.right);
    EXPECT_LT(static_cast<SHORT>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 0, 0))), 0);   // the start is off to the left
    Key(VK_HOME);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageA(h, EM_POSFROMCHAR, 0, 0))), 1);

    // A multi-line field scrolls by lines as the caret goes down.
    HWND hMulti = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN, "", 100, 40);
    for (int i = 0; i < 6; ++i) {
        InputTypeText("line");
        Key(VK_RETURN);
    }
    // Six times "line" plus Enter makes six breaks and so seven lines, the last one empty with the
    // caret on it. MakeEdit moved the focus here, so GetCaretPos below speaks of this field.
    EXPECT_EQ(SendMessageA(hMulti, EM_GETLINECOUNT, 0, 0), 7);
    const LRESULT nFirst = SendMessageA(hMulti, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(nFirst, 0);
    ASSERT_TRUE(GetCaretPos(&pt));
    GetClientRect(hMulti, &rc);
    EXPECT_GE(pt.y, 0);
    EXPECT_LT(pt.y, rc.bottom);
    // Control has to be held down around Home: it then goes to the start of the whole text, not of
    // the current line, and the first visible line returns to 0.
    InputKeyDown(VK_CONTROL);
    Key(VK_HOME);
    InputKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(SendMessageA(hMulti, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, MouseDragSelectsText)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "abcdefgh");
    // Client points of the characters' edges come from EM_POSFROMCHAR.
    const LRESULT p2 = SendMessageA(h, EM_POSFROMCHAR, 2, 0);
    const LRESULT p6 = SendMessageA(h, EM_POSFROMCHAR, 6, 0);
    // One pixel to the right of the edge keeps the point in the near half of the character, so it
    // resolves to the edges 2 and 6. Mouse input takes screen coordinates, hence the conversion
    // below.
    POINT a{static_cast<SHORT>(LOWORD(p2)) + 1, 5};
    POINT b{static_cast<SHORT>(LOWORD(p6)) + 1, 5};
    ClientToScreen(h, &a);
    ClientToScreen(h, &b);
    InputMouseMove(a.x, a.y);
    InputMouseButton(VK_LBUTTON, true);
    InputMouseMove(b.x, b.y);
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_EQ(Sel(h), std::make_pair(DWORD{2}, DWORD{6}));
    // The field holds the mouse capture during a drag and must let go of it when the button comes
    // up.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, ReadOnlyFieldAsksForStaticColours)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        UINT uWant;
    };
    const ROW rows[] = {
        {"editable", ES_AUTOHSCROLL, WM_CTLCOLOREDIT},
        {"read-only", ES_AUTOHSCROLL | ES_READONLY, WM_CTLCOLORSTATIC},
        {"disabled", ES_AUTOHSCROLL | WS_DISABLED, WM_CTLCOLORSTATIC},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = Make("EDIT", "x", row.dwStyle, kId, 10, 10, 100, 24);
        // Counting pixels makes the field paint, and painting makes it ask the parent for colours.
        // Clearing the list first leaves only the requests from that paint.
        CtlColorAsked().clear();
        CountPixels(h, CtlIsDark);
        ASSERT_FALSE(CtlColorAsked().empty());
        EXPECT_EQ(CtlColorAsked().back(), row.uWant);
        DestroyWindow(h);
    }
}

TEST_F(EditTest, DrawnTextShowsInTheWindowImage)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "WWWW");
    SetFocus(m_hParent);   // no caret over the text
    const long nWithText = CountPixels(h, CtlIsDark);
    EXPECT_GT(nWithText, 20);
    SetWindowTextA(h, "");
    EXPECT_EQ(CountPixels(h, CtlIsDark), 0);
    // An empty field shows the window colour.
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    RECT rc{};
    GetClientRect(h, &rc);
    // Every pixel of the client area must match, so any leftover of the erased text would make the
    // count fall short of width times height.
    EXPECT_EQ(CountPixels(h, [&](COLORREF cr) { return cr == crWindow; }), rc.right * rc.bottom);
}

TEST_F(EditTest, PasswordFieldShowsOnlyItsMaskCharacter)
{
    // Different texts of the same length look the same; the text itself is still there.
    HWND hNarrow = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "iiii");
    HWND hWide = Make("EDIT", "WWWW", ES_AUTOHSCROLL | ES_PASSWORD, kId + 1, 10, 50, 200, 24);
    SetFocus(m_hParent);
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    // Counts everything that is not background, so the shape and colour of the mask character do
    // not matter. Equal counts for "iiii" and "WWWW" mean that the drawing gives away only the
    // length.
    const auto inked = [&](COLORREF cr) { return cr != crWindow; };
    const long nNarrow = CountPixels(hNarrow, inked);
    EXPECT_GT(nNarrow, 10);
    EXPECT_EQ(CountPixels(hWide, inked), nNarrow);
    EXPECT_EQ(Text(hWide), "WWWW");
    EXPECT_EQ(SendMessageA(hWide, EM_GETPASSWORDCHAR, 0, 0), '*');
    // Without a mask character the text shows, and W is wider than i.
    SendMessageA(hWide, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(GetWindowLongA(hWide, GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_GT(CountPixels(hWide, inked), 2 * nNarrow);
}

}  // namespace

namespace {

// The clipboard's CF_TEXT, or "(none)".
std::string ClipText()
{
    // The text is copied into a string while the memory is locked and the clipboard open. The
    // handle stays the clipboard's property, so it is unlocked but never freed here.
    if (!OpenClipboard(nullptr))
        return "(closed)";
    std::string s = "(none)";
    if (HANDLE h = GetClipboardData(CF_TEXT); h != nullptr) {
        s = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

// The copy includes the terminating zero, which CF_TEXT needs to mark its end. Once
// SetClipboardData succeeds the system owns the memory, so it must not be freed here. A failed
// assertion leaves only this helper, not the calling test.
void SetClipText(const char* psz)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t cb = std::strlen(psz) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cb);
    std::memcpy(GlobalLock(h), psz, cb);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

TEST_F(EditTest, CutCopyAndPasteExchangeTheSelectionWithTheClipboard)
{
    HWND h = MakeEdit(ES_AUTOHSCROLL, "Hello world");
    SetClipText("before");
    // An empty selection leaves the clipboard alone.
    SendMessageA(h, WM_COPY, 0, 0);
    EXPECT_EQ(ClipText(), "before");
    SendMessageA(h, EM_SETSEL, 0, 5);
    SendMessageA(h, WM_COPY, 0, 0);
    EXPECT_EQ(ClipText(), "Hello");
    EXPECT_EQ(Text(h), "Hello world");
    SendMessageA(h, EM_SETSEL, 5, 11);
    SendMessageA(h, WM_CUT, 0, 0);
    EXPECT_EQ(ClipText(), " world");
    EXPECT_EQ(Text(h), "Hello");
    // Pasting replaces the selection and can be undone.
    SendMessageA(h, EM_SETSEL, 0, 1);
    SendMessageA(h, WM_PASTE, 0, 0);
    // The clipboard still holds " world" from the cut. It replaces only the H of "Hello", which
    // leaves "ello" behind it.
    EXPECT_EQ(Text(h), " worldello");
    EXPECT_TRUE(SendMessageA(h, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(h), "Hello");
}

TEST_F(EditTest, ClipboardKeysAndTheLimitsOfEachKindOfField)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        const char* pszClip;
        const char* pszAfterPaste;   // text after selecting all and pressing Ctrl+V
        const char* pszCopied;       // the clipboard after Ctrl+C with all selected
    };
    const ROW rows[] = {
        {"single line keeps the first line", ES_AUTOHSCROLL, "one\r\ntwo", "one", "one"},
        {"multi-line takes every line", ES_MULTILINE | ES_AUTOHSCROLL, "one\r\ntwo", "one\r\ntwo", "one\r\ntwo"},
        {"read-only takes nothing", ES_AUTOHSCROLL | ES_READONLY, "new", "old", "old"},
        {"password gives nothing away", ES_AUTOHSCROLL | ES_PASSWORD, "secret", "secret", "sentinel"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeEdit(row.dwStyle, "old");
        SetClipText(row.pszClip);
        SendMessageA(h, EM_SETSEL, 0, -1);
        InputKeyDown(VK_CONTROL);
        Key('V');
        InputKeyUp(VK_CONTROL);
        Pump();
        EXPECT_EQ(Text(h), row.pszAfterPaste);
        // A known text is put on the clipboard between the two halves, so a refused copy can be
        // told from a successful one: the password row still finds "sentinel". Everything is
        // selected again because pasting moved the selection.
        SetClipText("sentinel");
        SendMessageA(h, EM_SETSEL, 0, -1);
        InputKeyDown(VK_CONTROL);
        Key('C');
        InputKeyUp(VK_CONTROL);
        Pump();
        EXPECT_EQ(ClipText(), row.pszCopied);
        DestroyWindow(h);
    }
}

}  // namespace
