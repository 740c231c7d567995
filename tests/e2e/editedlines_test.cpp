// editedlines_test.cpp: a wrapped paragraph edited in the middle of a line is laid out again as a
// fresh layout of the edited text lays it out: text typed into a full line pushes its last word
// down instead of running past the right margin, text typed into a paragraph's last line wraps it
// onto a new line, and text deleted from a line lets the next line's first word come back up;
// lines deleted so that the page ends higher leave nothing of them, or of the lines above, drawn.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "engine/codeat.h"
#include "engine/markers.h"
#include "format/markgoto.h"

#include <functional>
#include <string>
#include <vector>

namespace editedlines {

constexpr const char* kTwoLines =
    "The quick brown fox jumps over the lazy dog and then the dog will chase the fox across the field "
    "until sunset, when the farmer comes home from the market with a cart full of apples and pears, "
    "and the whole farm sits down to supper.";
constexpr const char* kLongLast =
    "The quick brown fox jumps over the lazy dog and then the dog will chase the fox across the field "
    "until sunset, when the farmer comes home from the market with a cart full of apples and pears, "
    "and the whole farm sits down to supper.|A second paragraph.";

constexpr const char* kLongWordDown =
    "The quick brown fox jumps over the lazy dog and then the dog will chase the fox across the field "
    "until sunset, when the farmerscomes home from the market with a cart full of apples and pears.";

struct EditCase {
    const char* name;
    const char* text;     // typed first ('|' a hard return)
    int iLine;            // the line edited
    int cInto;            // where in that line (characters from its start)
    const char* insert;   // typed there
    int cDelete;          // or the characters deleted there (DeleteCharNext)
    bool fKeyByKey;       // the insert typed a key at a time, as a user types it
    int cBackspace = 0;   // the characters deleted before that place first (DeleteCharPrevious)
};

// A deletion bracket {0xF1, kind, serial, 0xF1}: kind 0 opens a run of deleted text kept for
// undo, kind 1 closes it.
constexpr BYTE kDeletionBracket = 0xF1;
constexpr BYTE kBracketOpen = 0, kBracketClose = 1;

// The characters of each laid-out line of the current document, codes left out and a soft space
// read as a space, deleted text kept for undo left out; the cursor goes back to where it was.
// The text offsets where the laid-out lines of the current document start, in their order.
std::vector<DWORD> LineStarts()
{
    std::vector<DWORD> starts;
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    for (DWORD i = 0; i < lines.cRecords; ++i) {
        const auto l = E2ERecord<DSPLINE>(kDspListLines, i);
        if (l.heightPage > 0 && l.width != 0 && (starts.empty() || l.textStart > starts.back()))
            starts.push_back(l.textStart);
    }
    return starts;
}

std::vector<std::string> LineTexts()
{
    const std::vector<DWORD> starts = LineStarts();
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::vector<std::string> v;
    size_t iNext = 0;
    int cKept = 0;   // depth of runs of deleted text kept for undo, which no line shows
    while (!EngTextCursorAtEnd()) {
        while (iNext < starts.size() && EngTextCursorOffset() >= starts[iNext]) {
            v.emplace_back();
            ++iNext;
        }
        const BYTE b = BYTE(EngCodePeek());
        if (b == kDeletionBracket) {
            const BYTE bKind = BYTE(EngCodePeek() >> 8);
            cKept += bKind == kBracketOpen ? 1 : bKind == kBracketClose && cKept > 0 ? -1 : 0;
        } else if (!v.empty() && cKept == 0 && b >= 0x20 && b < 0x7F) {
            v.back().push_back(char(b));
        } else if (!v.empty() && cKept == 0 && b == 0x80) {
            v.back().push_back(' ');
        }
        const WORD cb = VwGetCurrentCodeSize();
        if (cb == 0 || EngTextMoveForward(cb) != 0)
            break;
    }
    (void)EngTextMoveBack(EngTextCursorOffset());
    (void)EngTextMoveForward(dwHere);
    return v;
}

// The text offset after the first n characters from dwFrom (codes between them stepped over, a
// soft space counted as a character); the cursor goes back to where it was.
DWORD OffsetAfterChars(DWORD dwFrom, int n)
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    (void)EngTextMoveForward(dwFrom);
    for (int i = 0; i < n && !EngTextCursorAtEnd();) {
        const BYTE b = BYTE(EngCodePeek());
        i += (b >= 0x20 && b < 0x7F) || b == 0x80 ? 1 : 0;
        const WORD cb = VwGetCurrentCodeSize();
        if (cb == 0 || EngTextMoveForward(cb) != 0)
            break;
    }
    const DWORD dwAt = EngTextCursorOffset();
    (void)EngTextMoveBack(dwAt);
    (void)EngTextMoveForward(dwHere);
    return dwAt;
}

std::string LastWord(const std::string& strLine)
{
    const size_t end = strLine.find_last_not_of(' ');
    if (end == std::string::npos)
        return "";
    const size_t space = strLine.find_last_of(' ', end);
    const size_t begin = space == std::string::npos ? 0 : space + 1;
    return strLine.substr(begin, end + 1 - begin);
}

// The lines, one a row, for a failure's message.
std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& line : v)
        s += "[" + line + "]\n";
    return s;
}

// The text as typed, with the edit made in it: the edited line found by its characters.
std::string EditedText(const EditCase& c, const std::vector<std::string>& before)
{
    std::string s = c.text;
    size_t at = s.find(before[size_t(c.iLine)]) + size_t(c.cInto);
    if (c.cBackspace > 0) {
        at -= size_t(c.cBackspace);
        s.erase(at, size_t(c.cBackspace));
    }
    if (c.cDelete > 0)
        s.erase(at, size_t(c.cDelete));
    s.insert(at, c.insert);
    return s;
}

class EditedLines : public EndToEnd, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditedLines, LaidOutAsAFreshLayoutOfTheEditedText)
{
    const EditCase& c = GetParam();
    ASSERT_EQ(Typed(c.text), 0);
    FormatDocument();
    const std::vector<std::string> before = LineTexts();
    ASSERT_GT(before.size(), size_t(c.iLine)) << Joined(before);
    const std::vector<DWORD> starts = LineStarts();
    ASSERT_EQ(starts.size(), before.size());

    // The insertion point goes into the line as a user's move does, the formatter stepping
    // with it, and the edit is made there through the program's commands.
    const DWORD dwEnd = EngTextCursorOffset();
    CursorTo(OffsetAfterChars(starts[size_t(c.iLine)], c.cInto));
    const BYTE hTarget = EngMarkSave();
    CursorTo(dwEnd);
    EngMarkGoto(hTarget);
    EngMarkFree(hTarget);
    for (int i = 0; i < c.cBackspace; ++i) {
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    }
    for (int i = 0; i < c.cDelete; ++i) {
        ASSERT_EQ(Command("DeleteCharNext"), 0);
    }
    if (c.fKeyByKey) {
        for (const char* p = c.insert; *p != '\0'; ++p) {
            const char key[2] = {*p, '\0'};
            ASSERT_EQ(Typed(key), 0);
        }
    } else if (*c.insert != '\0') {
        ASSERT_EQ(Typed(c.insert), 0);
    }
    FormatDocument();
    const std::vector<std::string> edited = LineTexts();

    // The same text typed into a new document and laid out from its top.
    const std::string strFresh = EditedText(c, before);
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Typed(strFresh.c_str()), 0);
    FormatDocument();
    const std::vector<std::string> fresh = LineTexts();
    ASSERT_FALSE(fresh.empty());
    // The edit moves a line end: a line ends with another word than before it, or a line is added
    // (taken away, when lines are deleted).
    bool bMoved = fresh.size() != before.size();
    for (size_t i = 0; i + 1 < before.size() && i < fresh.size() && !bMoved; ++i)
        bMoved = LastWord(fresh[i]) != LastWord(before[i]);
    ASSERT_TRUE(bMoved) << "before:\n" << Joined(before) << "fresh:\n" << Joined(fresh);

    EXPECT_EQ(edited, fresh) << "edited:\n" << Joined(edited) << "fresh:\n" << Joined(fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedLines,
    ::testing::Values(EditCase{"TypingIntoAFullLine", kTwoLines, 0, 30, "XYZ", 0},
                      EditCase{"TypingWordsIntoAFullLine", kTwoLines, 0, 30, " XYZ QRS", 0},
                      EditCase{"TypingWordsThatPushTheNextLineOnToANewOne", kTwoLines, 0, 30,
                               " and a great many more words, enough of them", 0},
                      EditCase{"TypingIntoTheLastLineOfAParagraph", kLongLast, 1, 11, "and the dog and the cat ", 0},
                      EditCase{"DeletingFromAFullLine", kTwoLines, 0, 4, "", 12},
                      EditCase{"TypingASpaceThatSplitsAWordTheLineBeforeHasRoomFor", kLongWordDown, 1, 6, " ", 0},
                      EditCase{"TypingKeyByKeyIntoAFullLine", kTwoLines, 0, 30, " XYZ QRS", 0, true},
                      EditCase{"TypingKeyByKeyIntoTheLastLineOfAParagraph", kLongLast, 1, 11,
                               "the hen and the cow and the pig and the goat and the sheep and the horse ", 0, true},
                      // Two hard returns taken out with Backspace: the second one deleted stood
                      // in deleted text kept for undo when the line before was replayed, and ended
                      // a line there (an empty line stayed where the deleted lines were).
                      EditCase{"BackspacingOverTwoLinesAtTheEnd", "One|Two|Three", 2, 5, "", 0, false, 10},
                      EditCase{"BackspacingOverTwoLinesInTheMiddle", "One|Two|Three|Four", 2, 5, "", 0, false, 10}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

}  // namespace editedlines

namespace {

using ShortenedPage = EndToEnd;

// Lines deleted from a page of five plain paragraphs ("one" to "five"), its last ones or lines
// before others, by a selection or key by key with Delete: the screen each command's update
// leaves is the one a repaint draws, and the one the document formatted to its end draws. The
// update's walk ends with the page's new last line: the record after it, another page's, was
// drawn at its own top over the page's first line, which stayed erased.
TEST_F(ShortenedPage, DeletedLinesLeaveNothingBehind)
{
    const auto selectAndDelete = [](int cDown, int cLines) {
        ASSERT_EQ(Command("PosDocTop"), 0);
        for (int i = 0; i < cDown; ++i)
            ASSERT_EQ(Command("PosLineDown"), 0);
        for (int i = 0; i < cLines; ++i)
            ASSERT_EQ(Command("SelectLineDown"), 0);
        if (cDown + cLines >= 5) {
            ASSERT_EQ(Command("SelectLineEnd"), 0);
        }
        ASSERT_EQ(Command("SelectDelete"), 0);
    };
    const struct {
        const char* what;
        std::function<void()> remove;
        const char* pszLeft;   // the page's letters after it
    } cases[] = {
        {"the last two lines, selected", [&] { selectAndDelete(3, 2); }, "onetwothree"},
        {"two lines before two others, selected", [&] { selectAndDelete(1, 2); }, "onefourfive"},
        {"the second line, key by key with Delete", [this] {
             ASSERT_EQ(Command("PosDocTop"), 0);
             ASSERT_EQ(Command("PosLineDown"), 0);
             for (int i = 0; i < 4; ++i) {
                 SCOPED_TRACE(testing::Message() << "Delete " << i + 1);
                 ASSERT_EQ(Command("DeleteCharNext"), 0);
                 EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u);
             }
         }, "onethreefourfive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Typed("one|two|three|four|five"), 0);
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        ASSERT_NO_FATAL_FAILURE(c.remove());
        EXPECT_EQ(m_pic->PixelsUnlikeARepaint(kVwViewPage), 0u) << "after the lines were deleted";
        EXPECT_EQ(m_pic->PixelsUnlikeALayoutAnew(kVwViewPage), 0u) << "against the document formatted to its end";
        EXPECT_EQ(VisibleLetters(), c.pszLeft);
        TearDown();
        SetUp();
    }
}

}  // namespace
