// footnotenumber_test.cpp: the numbers of footnotes made with the footnote command: each note's
// reference in the body shows its number raised above the line, and the note at the page's foot
// starts with the same number; a second note counts on.
#include "e2etest.h"

#include <string>
#include <vector>

namespace {

class FootnoteNumber : public EndToEnd {
protected:
    // Words with a footnote after "one" and after "two", each note typed and closed, then the
    // last words; with fToBottom the insertion point is put at the text's end after each note
    // (else the words are typed where closing the note left it). Formatted and drawn.
    void TwoNotes(bool fToBottom = true)
    {
        const char* const words[] = {"Words one", " and two"};
        const char* const notes[] = {"First note.", "Second note."};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(Typed(words[i]), 0);
            ASSERT_EQ(Command("FootnoteCreate"), 0);
            ASSERT_EQ(Typed(notes[i]), 0);
            ASSERT_EQ(Command("SubstructureExit"), 0);
            if (fToBottom) {
                ASSERT_EQ(Command("PosDocBottom"), 0);
            }
        }
        ASSERT_EQ(Typed(" end."), 0);
        FormatDocument();
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        m_pic->Save("footnotenumber");
    }
    // The first run drawn whose text starts with s; null when none.
    static const E2ERUN* RunStarting(const std::string& s)
    {
        for (const E2ERUN& r : E2EPagePicture::Runs())
            if (r.text.compare(0, s.size(), s) == 0)
                return &r;
        return nullptr;
    }
    // The run drawn right after the first run that ends with s; null when none.
    static const E2ERUN* RunAfter(const std::string& s)
    {
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            const std::string& t = runs[i].text;
            if (t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0)
                return &runs[i + 1];
        }
        return nullptr;
    }
    static std::string AllRuns()
    {
        std::string s;
        for (const E2ERUN& r : E2EPagePicture::Runs())
            s += "[" + r.text + "@" + std::to_string(r.y) + "]";
        return s;
    }
};

TEST_F(FootnoteNumber, EachReferenceAndEachNoteShowTheNotesNumber)
{
    TwoNotes();
    const std::string& text = E2EPagePicture::Text();
    SCOPED_TRACE(AllRuns());
    // The references: "1" right after "one", "2" after "two", each raised above the baseline.
    const E2ERUN* pWords = RunStarting("Words one");
    ASSERT_NE(pWords, nullptr) << text;
    EXPECT_EQ(pWords->raise, 0);
    struct Ref {
        const char* before;
        const char* number;
    } refs[] = {{"Words one", "1"}, {" and two", "2"}};
    for (const Ref& r : refs) {
        SCOPED_TRACE(r.number);
        const E2ERUN* pRef = RunAfter(r.before);
        ASSERT_NE(pRef, nullptr) << text;
        EXPECT_EQ(pRef->text, r.number) << "the reference's number right after its word";
        EXPECT_EQ(pRef->y, pWords->y) << "on the body's line";
        EXPECT_GT(pRef->raise, 0) << "raised above the line";
    }
    // The notes at the foot: each starts with its number, raised, then a space and its text.
    struct Note {
        const char* number;
        const char* text;
    } notes[] = {{"1", " First note."}, {"2", " Second note."}};
    for (const Note& n : notes) {
        SCOPED_TRACE(n.text);
        const E2ERUN* pText = RunStarting(n.text);
        ASSERT_NE(pText, nullptr) << text;
        EXPECT_GT(pText->y, pWords->y) << "the note below the body";
        EXPECT_EQ(pText->raise, 0);
        ASSERT_NE(pText, E2EPagePicture::Runs().data()) << "a run in front of the note's text";
        const E2ERUN* pNumber = pText - 1;
        EXPECT_EQ(pNumber->text, n.number) << "the note's number in front of its text";
        EXPECT_EQ(pNumber->y, pText->y);
        EXPECT_GT(pNumber->raise, 0) << "raised above the note's line";
    }
}

// Closing a note puts the insertion point after its reference: what is typed next follows the
// reference's number (it once went in front of the note's code, so the number moved on behind
// the new words), and a second note made there numbers after the first.
TEST_F(FootnoteNumber, TypingAfterClosingANoteGoesOnAfterItsReference)
{
    TwoNotes(/*fToBottom=*/false);
    const std::string& text = E2EPagePicture::Text();
    EXPECT_NE(text.find("Words one1 and two2 end."), std::string::npos) << text;
    EXPECT_NE(text.find("1 First note."), std::string::npos) << text;
    EXPECT_NE(text.find("2 Second note."), std::string::npos) << text;
}

// A note made in front of another takes the first number, and the other's reference counts on:
// each reference shows the number of the notes up to it.
TEST_F(FootnoteNumber, ANoteMadeInFrontRenumbersTheReferencesAfterIt)
{
    TwoNotes();
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed("Zero"), 0);
    ASSERT_EQ(Command("FootnoteCreate"), 0);
    ASSERT_EQ(Typed("Front note."), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    FormatDocument();
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::string& text = E2EPagePicture::Text();
    EXPECT_NE(text.find("Zero1Words one2 and two3 end."), std::string::npos) << text;
    EXPECT_NE(text.find("1 Front note."), std::string::npos) << text;
}

// Both notes opened again by their numbers and edited: the first grows by a line, the second
// loses its last characters. Each reference and each note keeps its number, and the first note's
// new line stands between its first line and the second note.
TEST_F(FootnoteNumber, EditedNotesKeepTheirNumbers)
{
    constexpr WORD kCmdFootnoteOpen = 0x0104;
    TwoNotes();
    const E2ERUN* pFirstBefore = RunStarting(" First note.");
    ASSERT_NE(pFirstBefore, nullptr) << AllRuns();
    const LONG yFirstBefore = pFirstBefore->y;
    const struct {
        WORD wNumber;
        const char* typed;
        int cDeleted;
    } edits[] = {{1, "|More of it.", 0}, {2, "", 3}};
    for (const auto& e : edits) {
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdFootnoteOpen, {e.wNumber}), 0);
        ASSERT_NE(g_eng.doc.hParent, nullptr) << "note " << e.wNumber << " is open";
        ASSERT_EQ(Command("PosDocBottom"), 0);
        for (int i = 0; i < e.cDeleted; ++i)
            ASSERT_EQ(Command("DeleteCharPrevious"), 0);
        ASSERT_EQ(Typed(e.typed), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
    }
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    SCOPED_TRACE(AllRuns());
    const E2ERUN* pWords = RunStarting("Words one");
    ASSERT_NE(pWords, nullptr);
    const E2ERUN* pRef1 = RunAfter("Words one");
    const E2ERUN* pRef2 = RunAfter(" and two");
    ASSERT_NE(pRef1, nullptr);
    ASSERT_NE(pRef2, nullptr);
    EXPECT_EQ(pRef1->text, "1");
    EXPECT_EQ(pRef2->text, "2");
    const E2ERUN* pFirst = RunStarting(" First note.");
    const E2ERUN* pMore = RunStarting("More of it.");
    const E2ERUN* pSecond = RunStarting(" Second no");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pMore, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_GT(pMore->y, pFirst->y) << "the first note's new line below its first";
    EXPECT_GT(pSecond->y, pMore->y) << "the second note below the first's new line";
    EXPECT_LT(pFirst->y, yFirstBefore) << "the notes' zone grew up from the page's foot by the new line";
    EXPECT_EQ(pSecond->text.find("Second note."), std::string::npos) << "its last characters are gone";
    // Each note's number is drawn on its note's first line.
    bool bNumberOnFirst = false, bNumberOnSecond = false;
    for (const E2ERUN& r : E2EPagePicture::Runs()) {
        bNumberOnFirst |= r.text == "1" && r.y == pFirst->y;
        bNumberOnSecond |= r.text == "2" && r.y == pSecond->y;
    }
    EXPECT_TRUE(bNumberOnFirst);
    EXPECT_TRUE(bNumberOnSecond);
}

}  // namespace
