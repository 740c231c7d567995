// anchors_test.cpp: anchor entries of the key index: listing sub-documents on an anchor,
// looking anchors up by sequence, their values, and taking sub-documents out again down to the
// entry's deletion, with the cleared slot an emptied list keeps.
#include "keyindextest.h"

#include "engine/anchors.h"

namespace {

// Documents of number 5 (and one of number 6) as home records; the current one is `cur`.
class Anchors : public KeyIndexTest {
protected:
    // The number is set in cur before cur is copied to g_eng.doc, so the record that hDocCurrent
    // points to and the engine's working fields both say 5. With the order reversed, g_eng.doc
    // would keep number 0.
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        for (DOCSTATE& d : subs)
            d.bDocNumber = 5;
        other.bDocNumber = 6;
        cur.bDocNumber = 5;
        g_eng.hDocCurrent = &cur;
        g_eng.doc = cur;
    }

    // The references of the anchor entry with this key, or {} with a failure when absent.
    static std::vector<DOCSTATE*> Refs(const KEY& key)
    {
        // The caller gives the four key words, and the seek fills in block, offset and status. A
        // zero return alone is no hit: bStatus must also be kKeyFound before pBlock and offEntry
        // are used. A miss is reported with ADD_FAILURE, since a fatal assertion cannot stand in a
        // function that returns a value.
        KEYRESULT r{};
        std::copy(key.begin(), key.end(), r.awKey);
        if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound) {
            ADD_FAILURE() << "no entry under the key";
            return {};
        }
        const BYTE* p = r.pBlock + r.offEntry;
        std::vector<DOCSTATE*> v;
        for (UINT i = 0; i < EngAnchorRefCount(p); ++i)
            v.push_back(EngAnchorRef(p, i));
        return v;
    }
    static bool Has(const KEY& key)
    {
        KEYRESULT r{};
        std::copy(key.begin(), key.end(), r.awKey);
        return EngKeyIndexSeek(&r) == 0 && r.bStatus == kKeyFound;
    }
    // An anchor entry held outside the index, with the given references.
    static std::vector<BYTE> EntryWith(const std::vector<DOCSTATE*>& refs)
    {
        // kEngAnchorEntryMin already counts one reference slot, so three references add two
        // pointers to it. refs must hold at least one element, if only a null one: with none,
        // size() - 1 would wrap and &refs[0] would be invalid.
        const UINT cb = kEngAnchorEntryMin + UINT(refs.size() - 1) * sizeof(DOCSTATE*);
        std::vector<BYTE> e = MakeEntry({0x405, 7, 0, 0}, cb, 0, 0);
        // The first reference has an offset of its own and the later ones follow from
        // kEngAnchorMoreRefsAt on, so the two are written separately. memcpy puts no alignment
        // demand on the byte offsets.
        std::memcpy(e.data() + kEngAnchorFirstRefAt, &refs[0], sizeof(DOCSTATE*));
        for (size_t i = 1; i < refs.size(); ++i)
            std::memcpy(e.data() + kEngAnchorMoreRefsAt + (i - 1) * sizeof(DOCSTATE*), &refs[i], sizeof(DOCSTATE*));
        return e;
    }

    DOCSTATE cur{};
    DOCSTATE subs[4]{};
    DOCSTATE other{};
};

// An entry's key is the word 0x400 plus the document's number, then the anchor, then the sequence:
// anchor 7, sequence 2 of a number 5 document lies under {0x405, 7, 2, 0}. The lookup takes the
// number from the current document and gives the first entry at or after the sequence passed in.
TEST_F(Anchors, LookupFindsAnAnchorFromASequenceOn)
{
    ASSERT_EQ(EngAnchorAddDocument(7, 2, &subs[0], 1234, 0x0003), 0);
    ASSERT_EQ(EngAnchorAddDocument(7, 9, &subs[1], 5678, 0x0010), 0);
    ASSERT_EQ(EngAnchorAddDocument(8, 0, &subs[2], 99, 0), 0);
    // Sequence 0 is lower than the 2 and 9 of number 5. A lookup that ignored the number would
    // answer 0 in the first row instead of 2.
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &other, 42, 0), 0);   // number 6: not the current one's
    EXPECT_EQ(Refs({0x405, 7, 2, 0}), std::vector<DOCSTATE*>{&subs[0]});
    EXPECT_EQ(Refs({0x406, 7, 0, 0}), std::vector<DOCSTATE*>{&other});

    struct ROW { const char* name; WORD wAnchor; WORD wSeqIn; int nStatus; WORD wSeqOut; DOCSTATE* hDoc; DWORD dwValue; WORD wFlags; };
    const ROW rows[] = {
        {"from 0: the lowest sequence", 7, 0, kKeyNextFound, 2, &subs[0], 1234, 0x0003},
        {"at the sequence", 7, 2, kKeyNextFound, 2, &subs[0], 1234, 0x0003},
        {"past it: the next", 7, 3, kKeyNextFound, 9, &subs[1], 5678, 0x0010},
        {"another anchor", 8, 0, kKeyNextFound, 0, &subs[2], 99, 0},
        {"past the last sequence", 7, 10, kKeyNextOutside, 10, nullptr, 0, 0},
        {"an anchor with no entry", 6, 0, kKeyNextOutside, 0, nullptr, 0, 0},
        {"anchor 0 is the document's own record", 0, 0, kKeyNextNone, 0, nullptr, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The outputs start with values that no row expects, so a miss passes only if it clears
        // document, value and flags. The sequence is both input and output: a hit replaces it, as
        // 3 becomes 9, while a miss leaves it, as 10 stays 10.
        WORD wSeq = row.wSeqIn;
        DOCSTATE* hDoc = &cur;
        DWORD dwValue = 0xFFFF;
        WORD wFlags = 0xFFFF;
        const int nStatus = EngIndexLookupAnchor(row.wAnchor, &wSeq, &hDoc, &dwValue, &wFlags);
        EXPECT_EQ(nStatus, row.nStatus);
        EXPECT_EQ(wSeq, row.wSeqOut);
        EXPECT_EQ(hDoc, row.hDoc);
        EXPECT_EQ(dwValue, row.dwValue);
        EXPECT_EQ(wFlags, row.wFlags);
    }

    WORD wSeq = 0;
    DOCSTATE* hDoc = nullptr;
    DWORD dwValue = 0;
    WORD wFlags = 0;
    // The entries of anchor 7 are still there and g_eng.doc still says 5, yet without a current
    // document handle nothing may be found. The exact status is left open.
    g_eng.hDocCurrent = nullptr;
    EXPECT_NE(EngIndexLookupAnchor(7, &wSeq, &hDoc, &dwValue, &wFlags), kKeyNextFound);
}

// The document passed in supplies only its number: subs[2] is listed on no anchor but gets 1234,
// the value at sequence 4, the lowest under number 5. The 777 at sequence 8 is not reached.
TEST_F(Anchors, ValueIsTheAnchorsOfTheDocumentsNumberOrMinusOne)
{
    ASSERT_EQ(EngAnchorAddDocument(7, 4, &subs[0], 1234, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(7, 8, &subs[1], 777, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(9, 0, &other, 55, 0), 0);
    // The document's own record (kind 4, anchor 0) lies under the same first key word.
    ASSERT_EQ(Insert({0x405, 0, 0, 0}, 17 + sizeof(void*), 0, 0), 0);

    struct ROW { const char* name; DOCSTATE* hDoc; WORD wAnchor; LONG lValue; };
    const ROW rows[] = {
        {"lowest sequence", &subs[2], 7, 1234},
        {"the current document's own fields give its number", &cur, 7, 1234},
        {"another number", &other, 9, 55},
        {"no entry of that number", &other, 7, -1},
        {"no such anchor", &subs[0], 3, -1},
        {"anchor 0", &subs[0], 0, -1},
        {"no document", nullptr, 7, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngAnchorValue(row.hDoc, row.wAnchor), row.lValue);
    }
}

// The first add creates the entry and fixes its value and flags; later adds under the same key
// only append a reference. The removals then go first, last, only, so that shifting, shortening
// and deleting the entry are each passed through.
TEST_F(Anchors, SubDocumentsShareAnEntryUntilTheLastGoes)
{
    const KEY key{0x405, 7, 0, 0};
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &subs[0], 300, 0x0001), 0);
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &subs[1], 999, 0x0002), 0);   // value and flags stay
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &subs[2], 999, 0x0002), 0);
    // Adding a listed document again still answers 0, which means success here, but leaves the
    // list at three references.
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &subs[1], 999, 0x0002), 0);   // listed once only
    EXPECT_EQ(Refs(key), (std::vector<DOCSTATE*>{&subs[0], &subs[1], &subs[2]}));
    EXPECT_EQ(EngAnchorValue(&subs[0], 7), 300);

    // The first call names an existing anchor that does not list the document, the second an
    // anchor without an entry. Both answer FALSE and leave the three references alone.
    EXPECT_FALSE(EngAnchorRemoveDocument(7, &subs[3]));
    EXPECT_FALSE(EngAnchorRemoveDocument(8, &subs[0]));
    EXPECT_EQ(Refs(key).size(), 3u);

    ASSERT_TRUE(EngAnchorRemoveDocument(7, &subs[0]));
    EXPECT_EQ(Refs(key), (std::vector<DOCSTATE*>{&subs[1], &subs[2]}));
    EXPECT_EQ(EngAnchorValue(&subs[1], 7), 300);
    WORD wSeq = 0;
    DOCSTATE* hDoc = nullptr;
    DWORD dwValue = 0;
    WORD wFlags = 0;
    // The lookup hands out the entry's first reference. After subs[0] is gone that is subs[1],
    // while the flags are still the 0x0001 that came with subs[0].
    ASSERT_EQ(EngIndexLookupAnchor(7, &wSeq, &hDoc, &dwValue, &wFlags), kKeyNextFound);
    EXPECT_EQ(hDoc, &subs[1]);
    EXPECT_EQ(wFlags, 0x0001);

    ASSERT_TRUE(EngAnchorRemoveDocument(7, &subs[2]));
    EXPECT_EQ(Refs(key), std::vector<DOCSTATE*>{&subs[1]});
    ASSERT_TRUE(EngAnchorRemoveDocument(7, &subs[1]));
    EXPECT_FALSE(Has(key));
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);   // its block went with its only entry
}

// The removal is given no sequence, so it has to search the anchor's entries. subs[2] is the
// second reference of the second entry: stopping at sequence 1, or looking only at first
// references, would miss it.
TEST_F(Anchors, RemoveFindsTheEntryThatListsTheDocumentAmongSequences)
{
    ASSERT_EQ(EngAnchorAddDocument(7, 1, &subs[0], 10, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(7, 2, &subs[1], 20, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(7, 2, &subs[2], 20, 0), 0);
    ASSERT_TRUE(EngAnchorRemoveDocument(7, &subs[2]));
    EXPECT_EQ(Refs({0x405, 7, 1, 0}), std::vector<DOCSTATE*>{&subs[0]});
    EXPECT_EQ(Refs({0x405, 7, 2, 0}), std::vector<DOCSTATE*>{&subs[1]});
}

// Taking one of several references shortens the entry by one pointer: {a, b, c} without b goes
// from the minimum plus two pointers to the minimum plus one. The last reference cannot shorten it
// below the minimum, so its slot is set to null and the length stays.
TEST_F(Anchors, ListRemoveMovesLaterReferencesDownAndKeepsOneClearedSlot)
{
    DOCSTATE* a = &subs[0];
    DOCSTATE* b = &subs[1];
    DOCSTATE* c = &subs[2];
    struct ROW { const char* name; std::vector<DOCSTATE*> before; DOCSTATE* hRemove; BOOL fRemoved; std::vector<DOCSTATE*> after; };
    const ROW rows[] = {
        {"the only one: its slot is cleared", {a}, a, TRUE, {nullptr}},
        {"the first of three", {a, b, c}, a, TRUE, {b, c}},
        {"the middle", {a, b, c}, b, TRUE, {a, c}},
        {"the last", {a, b, c}, c, TRUE, {a, b}},
        {"not listed", {a, b}, c, FALSE, {a, b}},
        {"a cleared slot lists nothing", {nullptr}, a, FALSE, {nullptr}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> e = EntryWith(row.before);
        // The buffer grows to a whole block while the entry keeps its length, because the entry
        // functions get only a pointer and read the length from the entry itself.
        e.resize(kKeyBlockSize);
        EXPECT_EQ(EngAnchorListRemove(e.data(), row.hRemove), row.fRemoved);
        EXPECT_EQ(KeyEntryLength(e.data()), kEngAnchorEntryMin + (row.after.size() - 1) * sizeof(DOCSTATE*));
        std::vector<DOCSTATE*> got;
        // A cleared slot still counts as one reference and reads as null, which is why an emptied
        // list is expected as {nullptr} and not as an empty vector.
        for (UINT i = 0; i < EngAnchorRefCount(e.data()); ++i)
            got.push_back(EngAnchorRef(e.data(), i));
        EXPECT_EQ(got, row.after);
    }

    // A length that is no anchor entry's is refused.
    std::vector<BYTE> odd = MakeEntry({0x405, 7, 0, 0}, kEngAnchorEntryMin + 1, 0, 0);
    EXPECT_EQ(EngAnchorRefCount(odd.data()), 0u);
    EXPECT_FALSE(EngAnchorListRemove(odd.data(), nullptr));
}

TEST_F(Anchors, ADocumentFillsTheClearedSlotOfAnEmptiedEntry)
{
    std::vector<BYTE> e = EntryWith({nullptr});
    // The value is stored as two words, the low one first, so 321 and 0 read back as 321.
    KeyPutWord(e.data() + kEngAnchorValueAt, 321);
    KeyPutWord(e.data() + kEngAnchorValueAt + 2, 0);
    ASSERT_EQ(EngKeyIndexInsert(e.data()), 0);
    // The document takes the null slot instead of being appended behind it, so Refs shows one
    // element. The value 0 passed here does not replace the stored 321.
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &subs[3], 0, 0), 0);
    EXPECT_EQ(Refs({0x405, 7, 0, 0}), std::vector<DOCSTATE*>{&subs[3]});
    EXPECT_EQ(EngAnchorValue(&subs[3], 7), 321);

    EXPECT_EQ(EngAnchorAddDocument(0, 0, &subs[0], 0, 0), 1);        // anchor 0 is no anchor
    EXPECT_EQ(EngAnchorAddDocument(7, 0, nullptr, 0, 0), 1);
}

TEST_F(Anchors, AFailedBlockLeavesTheIndexEmpty)
{
    // The index is empty, so the first add has to allocate a block, and that allocation is the one
    // made to fail. The add answers 1, the list head stays null and exactly one notice is posted.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAnchorAddDocument(7, 0, &subs[0], 1, 0), 1);
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
}

}  // namespace
