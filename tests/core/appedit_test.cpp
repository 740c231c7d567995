// appedit_test.cpp: the writing tools' word replacement and the close of an embedded part tree,
// by the order of the calls they make.
#include "core/appservices.h"

#include "core/notes.h"
#include "core/optlibs.h"
#include "engine/codetext.h"
#include "engine/editseams.h"
#include "support/seamcalls.h"
#include "engine/texttest.h"
#include "objects/partseams.h"
#include "tools/asyougo.h"

#include <string>
#include <vector>

namespace {

// Hands over the names recorded so far and empties the record, so two checks in one test each see
// only the calls made since the one before. A second call straight after the first answers an
// empty list.
std::vector<std::string> Calls()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.emplace_back(c.pszName);
    EngSeamCallsClear();
    return v;
}

// The edit seams are global, so they go back to zero both before and after each test; an error
// number left behind would make a later test's delete or insert fail.
class ReplaceWordTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        MakeTextWith(Ch("a word here"), 9);
        g_engEditSeams = ENGEDITSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_engEditSeams = ENGEDITSEAMS{};
        TextTest::TearDown();
    }
};

TEST_F(ReplaceWordTest, DeletesInsertsKeepsTheCountAndComesBack)
{
    // The replacement is a counted text: two count bytes, low byte first, then the characters, so
    // {3, 0, 'o', 'n', 'e'} is three characters. The word starts at 6 characters and ends at 6
    // minus nLength plus that count: 6 - 4 + 3 = 5 for "both", 6 - 0 + 2 = 8 for the insert alone.
    // The error rows follow the same sum, and an error in the delete does not keep the insert or
    // the two hooks from being called.
    struct ROW {
        const char* name;
        int nLength;
        std::vector<BYTE> replacement;
        int nDeleteError, nInsertError;
        int nAnswer;
        LONG cCharsAfter;
        std::vector<std::string> calls;
    } rows[] = {
        {"both", 4, {3, 0, 'o', 'n', 'e'}, 0, 0, 0, 5,
         {"FmtMoveToWord", "EngDeleteChars", "EngInsertCountedText",
          "DspAfterEditHook", "FmtAfterEditHook"}},
        {"only a delete", 4, {0, 0}, 0, 0, 0, 2,
         {"FmtMoveToWord", "EngDeleteChars", "DspAfterEditHook", "FmtAfterEditHook"}},
        {"only an insert", 0, {2, 0, 'x', 'y'}, 0, 0, 0, 8,
         {"FmtMoveToWord", "EngInsertCountedText", "DspAfterEditHook", "FmtAfterEditHook"}},
        {"the delete's error comes first", 4, {1, 0, 'z'}, 7, 9, 7, 3,
         {"FmtMoveToWord", "EngDeleteChars", "EngInsertCountedText",
          "DspAfterEditHook", "FmtAfterEditHook"}},
        {"the insert's error", 4, {1, 0, 'z'}, 0, 9, 9, 3,
         {"FmtMoveToWord", "EngDeleteChars", "EngInsertCountedText",
          "DspAfterEditHook", "FmtAfterEditHook"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives this row's errors to the two edit calls, the delete's first. With 7 and 9 both set
        // the answer must be 7; with 0 and 9 it is 9.
        g_engEditSeams = ENGEDITSEAMS{row.nDeleteError, row.nInsertError};
        PRFWORD word{2, 6};
        // Read again for each row, because the text is made once in SetUp and the rows run on it
        // one after another.
        const DWORD dwCursor = EngTextCursorOffset();
        EngSeamCallsClear();
        EXPECT_EQ(AppReplaceWordText(nullptr, &word, row.replacement.data(), row.nLength), row.nAnswer);
        EXPECT_EQ(word.cChars, row.cCharsAfter);
        EXPECT_EQ(Calls(), row.calls);
        EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "back at the remembered place";
    }
}

// A fake notes hook, so that a notes part's write-back can be seen.
std::vector<std::string> g_notesWrites;
int NotesInit() { return 1; }
void NotesTerm() {}
int NotesGet(void*, LPCSTR, DWORD*, DWORD*, HGLOBAL*) { return 1; }
// Notes the name in its own list and also in the engine's call record. The second entry is what
// lets a test place the write among the part calls.
int NotesSet(void*, LPCSTR pszName, LPCSTR, DWORD)
{
    g_notesWrites.emplace_back(pszName);
    EngSeamRecord("nfxSetValues");
    return 0;
}
LONG_PTR NotesUnused() { return 0; }
// Turns a function of whatever signature into the type the component table takes. The step through
// void (*)() is there because compilers that warn about casts between unlike function types accept
// that one as neutral.
template <typename PFN>
FARPROC Entry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// Gives each test an open notes document over the fake hook. The hook has to be registered before
// the document is opened, and the document is closed before the hook is taken away again.
class PartCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatRegisterComponent(kSysNotesHookLibrary,
                              {{"nfxGetValues", Entry(&NotesGet)}, {"nfxSetValues", Entry(&NotesSet)},
                               {"nfxReOpenNoteDB", Entry(&NotesUnused)}, {"nfxUpdateNoteDB", Entry(&NotesUnused)},
                               {"nfxCreateNoteDB", Entry(&NotesUnused)}, {"nfxNoteCopy", Entry(&NotesUnused)},
                               {"nfxNotesTerm", Entry(&NotesTerm)}, {"nfxNotesInit", Entry(&NotesInit)}});
        m_hRecord = GlobalAlloc(GMEM_MOVEABLE, 8);
        ASSERT_EQ(NotesOpenDocument(m_hRecord, nullptr), 1);
        // Both records are emptied only after the open, so whatever opening the document does
        // cannot be taken for the work of a close.
        g_notesWrites.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        NotesCloseDocument(m_hRecord);
        PlatUnregisterComponent(kSysNotesHookLibrary);
    }
    HGLOBAL m_hRecord = nullptr;
};

TEST_F(PartCloseTest, ChildrenCloseFirstAndAnObjectClosesInTwoPhases)
{
    // Only p carries the notes record; c and d have a null there, so nfxSetValues can appear once
    // at most, and only for p.
    OBJPART child1{"c", FALSE, FALSE, FALSE, FALSE, TRUE, nullptr, TRUE, nullptr, 1, TRUE, {}};
    OBJPART child2{"d", FALSE, FALSE, FALSE, FALSE, FALSE, nullptr, FALSE, nullptr, 1, FALSE, {}};
    OBJPART part{"p", FALSE, FALSE, FALSE, FALSE, TRUE, m_hRecord, TRUE, nullptr, 1, TRUE, {&child1, &child2}};
    ObjClosePartTree(&part);
    // The parent's site is held before the children are visited and let go after its own close, so
    // its first and last calls enclose the rest. Its notes fields are written after the children
    // are done but before its own first phase. Each hold has its release, which is why the count
    // ends at 1 again.
    const std::vector<std::string> expected = {
        "ObjPartSiteAddRef",                                            // p
        "ObjPartSiteAddRef",    "ObjPartClose1",        "ObjPartClose2",
        "ObjPartReleaseClient", "ObjPartReleaseExtra",  "ObjPartSiteRelease",   // c
        "ObjPartSiteAddRef",    "ObjPartSiteRelease",                   // d: nothing unsaved
        "nfxSetValues",         "ObjPartClose1",        "ObjPartClose2",
        "ObjPartReleaseClient", "ObjPartReleaseExtra",  "ObjPartSiteRelease",   // p
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(g_notesWrites.front(), "DocumentClass") << "the notes part wrote its fields back";
    EXPECT_FALSE(part.fUnsaved);
    EXPECT_FALSE(part.fExtraRef);
    EXPECT_EQ(part.cSiteRefs, 1) << "the site is held only for the call";
    // A second close does nothing but hold the site.
    ObjClosePartTree(&part);
    // The names c and d no longer add holds of their own: a part that is already closed does not
    // go down to its children.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ObjPartSiteAddRef", "ObjPartSiteRelease"}));
}

TEST_F(PartCloseTest, AnActivePartIsDeactivatedAndALinksChildrenAreNotClosed)
{
    // This child would close if it were reached, since it has the same values as the one closed in
    // the test before. Its missing calls therefore show that deactivating the parent ends the walk
    // there.
    OBJPART child{"c", FALSE, FALSE, FALSE, FALSE, TRUE, nullptr, TRUE, nullptr, 1, TRUE, {}};
    OBJPART active{"a", TRUE, TRUE, FALSE, FALSE, TRUE, nullptr, TRUE, nullptr, 1, TRUE, {&child}};
    ObjClosePartTree(&active);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ObjPartSiteAddRef", "ObjPartDeactivate", "ObjPartSiteRelease"}));
    EXPECT_FALSE(active.fViewOpen);
    EXPECT_FALSE(active.fClosed) << "the close itself comes later";

    // The link takes the same child, which the active part left open, so the last check on fClosed
    // covers both calls.
    OBJPART link{"l", FALSE, FALSE, FALSE, TRUE, FALSE, nullptr, FALSE, nullptr, 1, FALSE, {&child}};
    ObjClosePartTree(&link);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ObjPartSiteAddRef", "ObjPartSiteRelease"}));
    EXPECT_FALSE(child.fClosed);
}

} // namespace
