// pfxcontext_test.cpp: the prefix context follows its document family through selections: the
// area the packet cache is bound to and the character map come back with their family, and a
// sub-document works on its parent's.
#include "engine/enginetest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docselect.h"
#include "engine/docslots.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/userdirs.h"

#include <cstdio>
#include <string>

#include <cstring>
#include <vector>

namespace {

// Fixture with two families and a sub-document. What makes a family is the DOCPFXSTATE a document
// points to: m_a and m_sub share m_pfxA, while m_b has m_pfxB. The areas are made but not bound,
// since binding is what the test is about.
class PfxContext : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        MakeDoc(m_a, m_pfxA, 0);
        MakeDoc(m_b, m_pfxB, 1);
        MakeDoc(m_sub, m_pfxA, 2);   // a sub-document of a: a's prefix block
        // Set after MakeDoc, which clears the whole DOCSTATE and would wipe both fields.
        m_sub.hParent = &m_a;
        m_sub.wTextId = 9;
        // The loop variable is a reference to the pointer, so each new area is stored in the
        // fixture and TearDown finds it.
        for (PFXAREA*& p : m_areas) {
            p = newPrefixArea();
            ASSERT_NE(p, nullptr);
        }
    }
    void TearDown() override
    {
        try {
            // Deselecting comes first, because it writes state back to the document and its
            // family, which must still be whole. An exception from it is swallowed so that the
            // frees below still run.
            EngSelectDocument(nullptr);
        } catch (const CQuillmarkException&) {
        }
        for (DOCSTATE* d : {&m_a, &m_b, &m_sub}) {
            for (DAMLIST& l : d->aLists)
                DAMreset(&l);
            EngTextBufFree(d->pTextBuf);
        }
        for (PFXAREA* p : m_areas)
            freePrefixArea(p);
        EngineTest::TearDown();
    }
    void MakeDoc(DOCSTATE& d, DOCPFXSTATE& pfx, int iMap)
    {
        // Starts from an empty state; all fields a selection needs are filled in below.
        d = DOCSTATE{};
        d.pTextBuf = EngAllocTextBlock(32768, 8192);
        ASSERT_NE(d.pTextBuf, nullptr);
        // Passing the same block for two documents puts them in one family.
        d.pPfxHome = &pfx;
        // The map is the document's own, unlike the prefix block, so a sub-document can share its
        // parent's area and still have another map.
        d.pDocCharMap = &m_maps[iMap];
        d.bDocFlags = kEngDocFlagCreated;
        m_fonts[iMap].Attach(d);
        ASSERT_EQ(EngInitDocLists(d.aLists, d.adwLockParams), 1);
        EngMarkTableInit(&pfx.marks);
    }
    // A style named for its area under the same id in each area.
    DWORD AddStyle(PFXAREA* pArea, char chName)
    {
        // A style packet made by hand: the letter at offset 32 is the low byte of the name's first
        // character, and the zero bytes behind it end the name.
        BYTE ab[36] = {};
        ab[26] = 2;
        ab[32] = BYTE(chName);
        const DWORD id = newPrefix(pArea, '0', 0, sizeof ab);
        EXPECT_EQ(writePrefixData(pArea, id, 0, ab, sizeof ab), LONG(sizeof ab));
        return id;
    }

    DOCSTATE m_a{}, m_b{}, m_sub{};
    DOCPFXSTATE m_pfxA{}, m_pfxB{};
    // One map for each of the three documents, though there are just two areas.
    CHARMAP m_maps[3]{};
    TESTDOCFONTS m_fonts[3];
    PFXAREA* m_areas[2]{};
};

// First each family binds its own area while it is current; then the rows select without binding,
// so what is bound must come from the family's stored context.
TEST_F(PfxContext, TheBoundAreaAndTheCharacterMapFollowTheirFamily)
{
    const DWORD idA = AddStyle(m_areas[0], 'a');
    // Equal ids make the style's letter the proof of which area the cache reads.
    ASSERT_EQ(AddStyle(m_areas[1], 'b'), idA) << "fixture: the same id in both areas";

    ASSERT_NE(EngSelectDocument(&m_a), nullptr);
    PfxBindCacheReaders(m_areas[0]);
    ASSERT_NE(EngSelectDocument(&m_b), nullptr);
    EXPECT_EQ(m_pfxA.context.pArea, m_areas[0]) << "deselecting writes the binding home";
    EXPECT_EQ(m_pfxA.context.pCharMap, &m_maps[0]);
    EXPECT_EQ(PfxBoundArea(), nullptr) << "b has bound nothing yet";
    // With no area bound the cache answers null instead of looking in the area of the family left
    // before.
    EXPECT_EQ(PfxCacheGet(idA), nullptr);
    PfxBindCacheReaders(m_areas[1]);
    EXPECT_EQ(PfxCacheGet(idA)->szName[0], u'b');

    struct ROW { const char* name; DOCSTATE* hDoc; PFXAREA* pArea; const CHARMAP* pMap; char16_t chStyle; };
    // The sub-document follows directly after a: the area stays while the map changes from the
    // first to the third. After that b changes both.
    const ROW rows[] = {
        {"back to a", &m_a, m_areas[0], &m_maps[0], u'a'},
        {"a's sub-document shares a's area, with its own map", &m_sub, m_areas[0], &m_maps[2], u'a'},
        {"b again", &m_b, m_areas[1], &m_maps[1], u'b'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(EngSelectDocument(r.hDoc), nullptr);
        EXPECT_EQ(PfxBoundArea(), r.pArea);
        EXPECT_EQ(g_eng.pfx.context.pCharMap, r.pMap) << "the fifth field holds the current map";
        const PFXCACHEENTRY* e = PfxCacheGet(idA);
        ASSERT_NE(e, nullptr);
        // The letter shows that the cache reads the area, beyond the pointer being right.
        EXPECT_EQ(e->szName[0], r.chStyle);
    }
}

}  // namespace

namespace {

// The context stack over an engine whose current context is bound to the document's own area,
// with the default and additional templates' slots open on areas of their own.
class ContextStack : public EngineTest {
protected:
    // Gives every part of the state that a push saves a value of its own, so that a part that is
    // lost or mixed up shows after a pop.
    void SetUp() override
    {
        EngineTest::SetUp();
        for (PFXAREA*& p : m_areas) {
            p = newPrefixArea();
            ASSERT_NE(p, nullptr);
        }
        // The first area plays the document's own; the other two go to the template slots below.
        PfxBindCacheReaders(m_areas[0]);
        // Fills the fields behind the first five with 100, 101 and so on.
        for (size_t i = 0; i < kPfxContextFields - 5; ++i)
            g_eng.pfx.context.aMore[i] = 100 + i;
        g_eng.pfx.bEditContext = 0x03;
        g_eng.doc.bSelMode = 0x02;
        // The values run from 1 to 9, so element 0 is expected back as 1 and element 8 as 9.
        for (int i = 0; i < 9; ++i)
            g_fmt.awFontState[i] = WORD(i + 1);
        OpenSlot(kEngSlotDefault, m_areas[1]);
        OpenSlot(kEngSlotAdditional, m_areas[2]);
    }
    void TearDown() override
    {
        // g_fmt, the binding and the slots are global. They are put back here so that the next
        // test does not meet this one's values, and before the areas they point to are freed.
        g_fmt = FMTSTATE{};
        PfxBindCacheReaders(nullptr);
        for (int i : {kEngSlotDefault, kEngSlotAdditional})
            EngDocSlotTable()[i] = DOCSLOT{};
        for (PFXAREA* p : m_areas)
            freePrefixArea(p);
        EngineTest::TearDown();
    }
    static void OpenSlot(int i, PFXAREA* pArea)
    {
        DOCSLOT& s = EngDocSlotTable()[i];
        // A nonzero value marks the slot as open, and i + 1 is nonzero for slot 0 too. Tests close
        // a slot by setting this to 0.
        s.wDataStore = WORD(i + 1);
        s.pArea = pArea;
    }
    // Compares byte for byte, so the fields in aMore count as well as the named ones.
    static bool SameContext(const PFXCTXFIELDS& a, const PFXCTXFIELDS& b)
    {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    PFXAREA* m_areas[3] = {};
};

// Each push takes two entries: the even one keeps the state that was in force and the odd one
// describes the context installed. That is why one push gives a count of 2 and the key is found at
// index 1.
TEST_F(ContextStack, PushThenPopRestoresTheDocumentsAreaAndContextExactly)
{
    const PFXCTXFIELDS before = g_eng.pfx.context;
    EXPECT_EQ(EngCurrentContextKind(), 0);
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    EXPECT_EQ(g_eng.pfxStack.cEntries, 2);
    EXPECT_EQ(PfxBoundArea(), m_areas[1]);
    // A template starts with clear edit flags; the document's 0x03 waits in entry 0.
    EXPECT_EQ(g_eng.pfx.bEditContext, 0);
    EXPECT_EQ(EngCurrentContextKind(), kPfxKeyDefaultTemplate);
    EXPECT_EQ(EngFindContext(kPfxKeyDefaultTemplate), 1);
    const PFXCONTEXT& saved = g_eng.pfxStack.aEntries[0];
    EXPECT_EQ(saved.pArea, m_areas[0]);
    EXPECT_EQ(saved.bEditFlags, 0x03);
    EXPECT_EQ(saved.hDoc, g_eng.hDocCurrent);
    // The installed template belongs to no document, so its entry has a null hDoc.
    EXPECT_EQ(g_eng.pfxStack.aEntries[1].hDoc, nullptr);
    EXPECT_EQ(g_eng.pfxStack.aEntries[1].pArea, m_areas[1]);

    // The second template on top; the work done there changes the context in force.
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDocTemplate), 0);
    EXPECT_EQ(PfxBoundArea(), m_areas[2]);
    // The second push used entries 2 and 3.
    EXPECT_EQ(EngFindContext(kPfxKeyDocTemplate), 3);
    // These three changes are made in the upper template, and the pops must throw them away.
    g_eng.pfx.context.aMore[0] = 7;
    g_fmt.awFontState[8] = 77;
    g_eng.doc.bSelMode = 0;
    EngPopDocumentContext();
    // The first pop returns to the default template, not straight to the document.
    EXPECT_EQ(PfxBoundArea(), m_areas[1]);
    EngPopDocumentContext();
    EXPECT_EQ(g_eng.pfxStack.cEntries, 0);
    // Compares with the copy made before the first push, so it also covers aMore[0], which was set
    // to 7 in between.
    EXPECT_TRUE(SameContext(g_eng.pfx.context, before));
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x03);
    EXPECT_EQ(g_eng.doc.bSelMode, 0x02);
    EXPECT_EQ(g_fmt.awFontState[8], 9);
    EXPECT_TRUE(NoticeCodes().empty());

    // A pop on an empty stack changes nothing.
    EngPopDocumentContext();
    EXPECT_EQ(g_eng.pfxStack.cEntries, 0);
    EXPECT_TRUE(SameContext(g_eng.pfx.context, before));
}

// Covers the special rules for key 0, for a key that is on the stack already, and for the search.
TEST_F(ContextStack, KeyZeroAndRepeatedKeysAndLookupsInOddEntriesOnly)
{
    // Key 0 on an empty stack keeps the current area; its pop changes nothing.
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyOwn), 0);
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x03);   // key 0 keeps the edit flags
    // Changed between push and pop to show that a pop of key 0 on the lowest level restores
    // nothing: 0x40 stays, where a template's pop would bring back the saved flags.
    g_eng.pfx.bEditContext = 0x40;
    EngPopDocumentContext();
    EXPECT_EQ(g_eng.pfxStack.cEntries, 0);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x40);

    // A key pushed again takes the context its earlier push installed; key 0 on a non-empty
    // stack goes back to the document's own area.
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    // A mark written into the entry itself. If the later push made a fresh context instead of
    // taking this one, the 4242 would be missing.
    g_eng.pfxStack.aEntries[1].context.aMore[3] = 4242;
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDocTemplate), 0);
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    EXPECT_EQ(g_eng.pfx.context.aMore[3], 4242u);
    EXPECT_EQ(PfxBoundArea(), m_areas[1]);
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyOwn), 0);
    // Key 0 is not simply the area in force, which was the default template's at this point.
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
    EXPECT_EQ(EngCurrentContextKind(), kPfxKeyOwn);
    // Even entries are saved contexts: a key saved only there is not found.
    g_eng.pfxStack.aEntries[2].bKey = 9;
    // 0 can mean "not found" because index 0 is even and is no possible hit.
    EXPECT_EQ(EngFindContext(9), 0);
    EXPECT_EQ(EngFindContext(kPfxKeyDocTemplate), 3);
}

// Unlike a pop, a switch moves between the entries without removing them, so each entry has to
// keep its own state for the way back.
TEST_F(ContextStack, SwitchingBetweenEntriesKeepsTheStateSavedInEach)
{
    const PFXCTXFIELDS own = g_eng.pfx.context;
    // An empty stack: neither the switch nor the save touches anything.
    EngSwitchDocSlot(0);
    EngSaveContextState();
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x03);

    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    // A command's work in the top entry, saved into it on the way out.
    g_eng.pfx.bEditContext = 0x20;
    // Selection and font state are changed along with the edit flags, since all three are saved in
    // an entry.
    g_eng.doc.bSelMode = 0x08;
    g_fmt.awFontState[0] = 500;
    // The switch is not relied on to store this work; the explicit save puts it into the entry in
    // force.
    EngSaveContextState();
    const PFXCONTEXT& top = g_eng.pfxStack.aEntries[1];
    EXPECT_EQ(top.bEditFlags, 0x20);
    EXPECT_EQ(top.bSelFlags, 0x08);
    EXPECT_EQ(top.awFontState[0], 500);
    EXPECT_EQ(top.pArea, m_areas[1]);

    EngSwitchDocSlot(0);
    // Both entries are still on the stack, although the document's state is in force again.
    EXPECT_EQ(g_eng.pfxStack.cEntries, 2);
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x03);
    EXPECT_EQ(g_eng.doc.bSelMode, 0x02);
    EXPECT_EQ(g_fmt.awFontState[0], 1);
    EXPECT_TRUE(SameContext(g_eng.pfx.context, own));

    EngSwitchDocSlot(1);
    EXPECT_EQ(PfxBoundArea(), m_areas[1]);
    // The values saved before the switch come back, not the clear flags that the push installed.
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x20);
    EXPECT_EQ(g_eng.doc.bSelMode, 0x08);
    EXPECT_EQ(g_fmt.awFontState[0], 500);

    // Indexes outside the entries in use change nothing.
    for (int i : {-1, 2, int(kPfxStackEntries)}) {
        SCOPED_TRACE(i);
        EngSwitchDocSlot(i);
        EXPECT_EQ(PfxBoundArea(), m_areas[1]);
        EXPECT_EQ(g_eng.pfx.bEditContext, 0x20);
    }
    // After switching back and forth, a pop still finds the document's area in the saved entry.
    EngPopDocumentContext();
    EXPECT_EQ(PfxBoundArea(), m_areas[0]);
}

// A refused push answers 1 and leaves one notice; stack and context must be the same bytes as
// before.
TEST_F(ContextStack, APushWithoutAreaOrRoomChangesNothing)
{
    struct ROW {
        const char* name;
        BYTE bKey;
        int cPushesBefore;
        bool bCloseSlot;
    } rows[] = {
        {"default template not open", kPfxKeyDefaultTemplate, 0, true},
        {"a file key", 7, 0, false},
        {"sixth nested push", kPfxKeyDocTemplate, 5, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left, its pushes and its notice included; binding and slots
        // must then be set up again.
        EngStateShutdown();
        PfxBindCacheReaders(m_areas[0]);
        OpenSlot(kEngSlotDefault, m_areas[1]);
        OpenSlot(kEngSlotAdditional, m_areas[2]);
        // Just the open mark is cleared and the area pointer stays, so the push must go by the
        // mark.
        if (row.bCloseSlot)
            EngDocSlotTable()[kEngSlotDefault].wDataStore = 0;
        for (int i = 0; i < row.cPushesBefore; ++i)
            ASSERT_EQ(EngPushDocumentContext(kPfxKeyDocTemplate), 0);
        // Copied after the preparing pushes, so the comparison covers the refused push alone.
        const PFXCONTEXTSTACK stack = g_eng.pfxStack;
        const PFXCTXFIELDS context = g_eng.pfx.context;
        EXPECT_EQ(EngPushDocumentContext(row.bKey), 1);
        EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNoContext}));
        EXPECT_EQ(std::memcmp(&g_eng.pfxStack, &stack, sizeof stack), 0);
        EXPECT_TRUE(SameContext(g_eng.pfx.context, context));
    }
}

// A value that cannot be used does not make the call fail: the key in force is pushed again, which
// is key 0 on an empty stack. Rows with bStackFirst show this with key 1 on top.
TEST_F(ContextStack, APushFromAParameterTakesOnlyKeysItMay)
{
    struct ROW {
        const char* name;
        UINT i, cParams;
        LONG lValue;         // -1: the parameter is not set
        bool bStackFirst;    // key 1 is pushed before
        int nWant;
        BYTE bKeyPushed;
    } rows[] = {
        {"key 2 from the parameter", 0, 1, 2, false, 0, kPfxKeyDocTemplate},
        {"index not below the count", 1, 1, 2, false, 0, kPfxKeyOwn},
        {"parameter not set", 0, 1, -1, true, 0, kPfxKeyDefaultTemplate},
        {"value above 2", 0, 1, 3, true, 0, kPfxKeyDefaultTemplate},
        {"value 0 on an empty stack", 0, 1, 0, false, 0, kPfxKeyOwn},
        {"value 0 over a pushed key", 0, 1, 0, true, 0, kPfxKeyOwn},
        {"the top key again", 0, 1, 1, true, 0, kPfxKeyDefaultTemplate},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied by its count, without pops. The area bound by the previous row may remain, which
        // is no matter here, as only results, counts and keys are compared.
        g_eng.pfxStack.cEntries = 0;
        if (row.bStackFirst) {
            ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
        }
        const BYTE cBefore = g_eng.pfxStack.cEntries;
        CQMToken token(0);
        // Room for two parameters in each row, so that index 1 exists even where the count passed
        // leaves it out.
        ASSERT_EQ(token.SetParamCount(2), 1);
        if (row.lValue >= 0) {
            ASSERT_NE(token.SetParamInteger(row.i < 2 ? row.i : 0, row.lValue), 0);
        }
        // Only the low 16 bits of the answer are compared.
        EXPECT_EQ(EngPushContextFromParam(row.i, &token, row.cParams) & 0xFFFF, row.nWant);
        // Each row pushes, whether its value was taken or not, and a push adds two entries.
        EXPECT_EQ(g_eng.pfxStack.cEntries, cBefore + 2);
        EXPECT_EQ(EngCurrentContextKind(), row.bKeyPushed);
    }
    // A key taken from the parameter answers the push's own result: the slot is closed.
    g_eng.pfxStack.cEntries = 0;
    EngDocSlotTable()[kEngSlotAdditional].wDataStore = 0;
    CQMToken token(0);
    ASSERT_EQ(token.SetParamCount(1), 1);
    ASSERT_NE(token.SetParamInteger(0, 2), 0);
    // The 1 is the refusal of the push itself, and the count below shows that nothing was added.
    EXPECT_EQ(EngPushContextFromParam(0, &token, 1), 1);
    EXPECT_EQ(g_eng.pfxStack.cEntries, 0);
}

}   // namespace

namespace {

// The area opener: keys by their slots, file names by their prefixes.
class AreaOpener : public ContextStack {
protected:
    // Frees the names and removes the files the test made before the base class takes down the
    // areas.
    void TearDown() override
    {
        for (QMFNAME* p : m_names)
            WioQMFNameFree(p);
        for (const std::string& s : m_paths)
            std::remove(s.c_str());
        ContextStack::TearDown();
    }
    // Gives a name in the temporary directory and removes any file left there by an earlier run,
    // so a test can count on the file being missing. The fixture keeps the name; callers must not
    // free it.
    const QMFNAME* Name(const char* pszFile)
    {
        m_paths.push_back(PlatTempDir() + "/" + pszFile);
        std::remove(m_paths.back().c_str());
        m_names.push_back(WioQMFNameAlloc(0, m_paths.back().c_str()));
        return m_names.back();
    }
    std::vector<std::string> m_paths;
    std::vector<QMFNAME*> m_names;
};

// Shows who owns what: areas of the current context and of the slots stay with their owners, while
// an area read from a file, and any map other than the document's, go to the caller.
TEST_F(AreaOpener, KeysGiveTheirSlotsAreaAndFileNamesTheFilesPrefix)
{
    CHARMAP* pMap = nullptr;
    CQMToken t(0);
    ASSERT_TRUE(t.SetParamCount(1));
    // Key 0 and no parameter: the current area and the document's map.
    EXPECT_EQ(EngSavePrefixAreaFile(&t, 0, &pMap, 0), m_areas[0]);
    // This map is the context's own, so it is not freed here.
    EXPECT_EQ(pMap, g_eng.pfx.context.pCharMap);
    // Keys 1 and 2: their slots' areas, each with a map of its own.
    for (BYTE bKey : {kPfxKeyDefaultTemplate, kPfxKeyDocTemplate}) {
        SCOPED_TRACE(int(bKey));
        t.SetParamByte(0, bKey);
        // The slots' areas stand in m_areas at the index of their key, 1 and 2.
        EXPECT_EQ(EngSavePrefixAreaFile(&t, 0, &pMap, 0), m_areas[bKey]);
        ASSERT_NE(pMap, nullptr);
        EXPECT_NE(pMap, g_eng.pfx.context.pCharMap);
        SysCharMapFree(pMap);
    }
    t.SetParamByte(0, 7);
    EXPECT_EQ(EngSavePrefixAreaFile(&t, 0, &pMap, 0), nullptr);
    // The map pointer is set to null on failure, so the pointer to the map freed above does not
    // linger in it.
    EXPECT_EQ(pMap, nullptr);

    // A document file's prefix comes whole into a new area.
    const QMFNAME* pName = Name("areaopen-doc.qmf");
    {
        PFXAREA* pSource = newPrefixArea();
        ASSERT_NE(pSource, nullptr);
        const DWORD dwId = newPrefix(pSource, 8, 0, 3);
        ASSERT_EQ(writePrefixData(pSource, dwId, 0, "abc", 3), 3);
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, 1);
        ASSERT_NE(pFile, nullptr);
        // The prefix is written first and the header is brought up to date afterwards with the
        // final file size. The file is then closed, because the opener is to find it by its name.
        ASSERT_EQ(savePrefix(pSource, pFile), 0);
        ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        wclose(pFile);
        freePrefixArea(pSource);
        t.SetParamFileName(0, pName);
        PFXAREA* pArea = EngSavePrefixAreaFile(&t, 0, &pMap, 0);
        ASSERT_NE(pArea, nullptr);
        ASSERT_NE(pMap, nullptr);
        char ab[3] = {};
        // The packet is found under the id it had in the source area, whose memory is gone by now.
        EXPECT_EQ(readPrefixData(pArea, dwId, 0, ab, 3), 3);
        EXPECT_EQ(std::string(ab, 3), "abc");
        freePrefixArea(pArea);
        SysCharMapFree(pMap);
    }
    // Covers key 7 too: it gave no area, but no notice either.
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(AreaOpener, AFileThatIsNoDocumentOrMissingGivesNoArea)
{
    CHARMAP* pMap = nullptr;
    // A plain file is closed with notice 3.
    const QMFNAME* pPlain = Name("areaopen-plain.txt");
    {
        WFILE* pFile = wopen(pPlain, kWioRead | kWioWrite | kWioCreate);
        ASSERT_NE(pFile, nullptr);
        // 21 is the length of the text without its final zero.
        ASSERT_EQ(wwrite(pFile, "plain text, no header", 21), 21);
        wclose(pFile);
    }
    // The last argument allows a missing file to be made; for a file that exists it must not turn
    // plain text into a document.
    EXPECT_EQ(EngOpenPrefixAreaFile(pPlain, &pMap, 1), nullptr);
    EXPECT_EQ(pMap, nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNotDocumentFile});

    // A missing file is not made unless asked: the file layer's error.
    const QMFNAME* pMissing = Name("areaopen-new.qmf");
    // Empties the list, so that the comparison below sees the notices of the next call alone.
    DAMreset(&g_eng.noticeList);
    EXPECT_EQ(EngOpenPrefixAreaFile(pMissing, &pMap, 0), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{WORD(kWioErrNotFound)});
    EXPECT_EQ(wopen(pMissing, kWioRead), nullptr) << "nothing was made";

    // Asked, it is made a document file with an empty prefix.
    DAMreset(&g_eng.noticeList);
    PFXAREA* pArea = EngOpenPrefixAreaFile(pMissing, &pMap, 1);
    ASSERT_NE(pArea, nullptr);
    EXPECT_NE(pMap, nullptr);
    EXPECT_TRUE(NoticeCodes().empty());
    freePrefixArea(pArea);
    SysCharMapFree(pMap);
    // Opened again by name to see that the file on disk really is of the document kind.
    WFILE* pFile = wopen(pMissing, kWioRead | kWioDocKind);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->wKind, kWioKindDocument);
    wclose(pFile);
}

}  // namespace
