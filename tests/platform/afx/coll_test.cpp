// coll_test.cpp: arrays, lists and maps: growth, insertion and removal at the ends and in the
// middle, positions, and map iteration.
#include "platform/afx/colltyped.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<DWORD> Contents(const CDWordArray& a)
{
    // The element data is one contiguous block, so two pointers describe it. An empty array gives
    // an empty range.
    return std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(CArrays, OperationsInTurn)
{
    using V = std::vector<DWORD>;
    struct ROW { const char* name; void (*pfn)(CDWordArray&); V expected; };
    // Every row starts from 1, 2, 3. Setting or inserting at 5 grows the array to six elements,
    // with zeros at 3 and 4. "Grow zeroes" shrinks first, so that 2 and 3 must not reappear from
    // storage that was kept. Appending the array to itself has to read three elements while it
    // grows, and answers 3, the index where the new ones start.
    const ROW rows[] = {
        {"add", [](CDWordArray& a) { EXPECT_EQ(a.Add(7), 3); }, V{1, 2, 3, 7}},
        {"set at grow far", [](CDWordArray& a) { a.SetAtGrow(5, 9); }, V{1, 2, 3, 0, 0, 9}},
        {"insert at head", [](CDWordArray& a) { a.InsertAt(0, 8); }, V{8, 1, 2, 3}},
        {"insert in middle twice", [](CDWordArray& a) { a.InsertAt(1, 5, 2); }, V{1, 5, 5, 2, 3}},
        {"insert at end", [](CDWordArray& a) { a.InsertAt(3, 4); }, V{1, 2, 3, 4}},
        {"insert past end", [](CDWordArray& a) { a.InsertAt(5, 6); }, V{1, 2, 3, 0, 0, 6}},
        {"remove head", [](CDWordArray& a) { a.RemoveAt(0); }, V{2, 3}},
        {"remove middle two", [](CDWordArray& a) { a.Add(4); a.RemoveAt(1, 2); }, V{1, 4}},
        {"remove tail", [](CDWordArray& a) { a.RemoveAt(a.GetUpperBound()); }, V{1, 2}},
        {"shrink", [](CDWordArray& a) { a.SetSize(1); }, V{1}},
        {"grow zeroes", [](CDWordArray& a) { a.SetSize(1); a.SetSize(4); }, V{1, 0, 0, 0}},
        {"element at", [](CDWordArray& a) { a.ElementAt(1) = 20; a[2] += 10; }, V{1, 20, 13}},
        {"append self", [](CDWordArray& a) { EXPECT_EQ(a.Append(a), 3); }, V{1, 2, 3, 1, 2, 3}},
        {"remove all", [](CDWordArray& a) { a.RemoveAll(); }, V{}},
        {"free extra keeps", [](CDWordArray& a) { a.SetSize(100); a.SetSize(2); a.FreeExtra(); }, V{1, 2}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CDWordArray a;
        a.Add(1);
        a.Add(2);
        a.Add(3);
        r.pfn(a);
        EXPECT_EQ(Contents(a), r.expected);
        // For the empty array the upper bound is -1, so it can serve as a loop limit without a
        // special case.
        EXPECT_EQ(a.GetUpperBound(), int(r.expected.size()) - 1);
    }
}

// Watches how often an array moves its elements to new storage.
TEST(CArrays, GrowByDecidesHowOftenStorageMoves)
{
    struct ROW { const char* name; int nGrowBy; int nAdds; int nExpectedMoves; };
    // With steps of 4, ten elements need room for 4, 8 and then 12, so three moves. By default the
    // step stays at 4 until the size reaches 40, where an eighth is 5, and then grows with the
    // array. That takes 25 moves for 200 elements, where a fixed step of 4 would take 50.
    const ROW rows[] = {
        {"grow by 1", 1, 10, 10},
        {"grow by 4", 4, 10, 3},
        {"grow by 100", 100, 100, 1},
        {"default: an eighth of the size, at least 4", 0, 200, 25},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CPtrArray a;
        // Sets the step and adds no elements. It must come before the first Add, as later growth
        // goes by it.
        a.SetSize(0, r.nGrowBy);
        int nMoves = 0;
        // Starts as null, so the first allocation counts as a move too.
        void* const* pLast = nullptr;
        for (int i = 0; i < r.nAdds; ++i) {
            // The index plus one gives each slot a distinct value that is not null, so the check
            // of the last slot cannot pass on a cleared one.
            a.Add(reinterpret_cast<void*>(INT_PTR(i + 1)));
            if (a.GetData() != pLast)
                ++nMoves;
            pLast = a.GetData();
        }
        EXPECT_EQ(nMoves, r.nExpectedMoves);
        EXPECT_EQ(a.GetSize(), r.nAdds);
        EXPECT_EQ(a[r.nAdds - 1], reinterpret_cast<void*>(INT_PTR(r.nAdds)));
    }
}

TEST(CArrays, StringArrayCopiesAndOwnsItsTexts)
{
    CStringArray a;
    a.Add("alpha");
    a.Add(CString("beta"));
    a.InsertAt(1, "between");
    a.Add(a[0]);                                // the argument lives in the array that grows
    CStringArray b;
    // The copy is made before the next line changes the source, so b[0] staying "alpha" shows that
    // the two arrays are independent.
    b.Copy(a);
    a.SetAt(0, "changed");
    ASSERT_EQ(b.GetSize(), 4);
    EXPECT_STREQ(b[0], "alpha");
    EXPECT_STREQ(b[1], "between");
    EXPECT_STREQ(b[2], "beta");
    EXPECT_STREQ(b[3], "alpha");
    // Leaves "beta" and "alpha" in b and touches nothing in a.
    b.RemoveAt(0, 2);
    EXPECT_STREQ(b.GetAt(0), "beta");
    EXPECT_STREQ(a.GetAt(0), "changed");
    // Inserts all four texts of a between the two that are left, so b's own "alpha" moves from
    // index 1 to index 5.
    b.InsertAt(1, &a);
    ASSERT_EQ(b.GetSize(), 6);
    EXPECT_STREQ(b[1], "changed");
    EXPECT_STREQ(b[5], "alpha");
}

class CItem : public CObject {
public:
    // The number only tells one item from another in the typed collection tests.
    explicit CItem(int n) : m_n(n) {}
    int m_n;
};

TEST(CArrays, TypedPointerArrayHandsBackItsType)
{
    // The array holds pointers and does not delete what they point to, so the items can live on
    // the stack. They are declared first and so outlive it.
    CItem one(1), two(2);
    CTypedPtrArray<CObArray, CItem*> a;
    a.Add(&one);
    a.InsertAt(0, &two);
    // No cast is needed: the template turns the stored CObject pointer back into its own type.
    CItem* p = a[0];
    EXPECT_EQ(p->m_n, 2);
    EXPECT_EQ(a.GetAt(1)->m_n, 1);
    // ElementAt gives a reference to the slot, so this replaces the pointer stored in the array
    // and not the item it points to.
    a.ElementAt(1) = &two;
    EXPECT_EQ(a[1], &two);
}

std::vector<std::string> Contents(const CStringList& list)
{
    std::vector<std::string> v;
    POSITION pos = list.GetHeadPosition();
    // GetNext answers the element at pos and then moves pos on, to null after the tail. The guard
    // stops after 100 steps in case damaged links form a ring.
    for (int nGuard = 0; pos != nullptr && nGuard < 100; ++nGuard)
        v.push_back(static_cast<LPCTSTR>(list.GetNext(pos)));
    return v;
}

TEST(CLists, OperationsInTurn)
{
    using V = std::vector<std::string>;
    struct ROW { const char* name; void (*pfn)(CStringList&); V expected; };
    // Every row starts from "a", "b", "c". Inserting before the head or after the tail must also
    // move the list's own ends, which the checks of GetHead and GetTail confirm. The row that
    // removes both ends asks for the tail only after the head is gone. A list added at the head
    // keeps its order: "x", "y", not "y", "x".
    const ROW rows[] = {
        {"add head", [](CStringList& l) { l.AddHead("z"); }, V{"z", "a", "b", "c"}},
        {"add tail", [](CStringList& l) { l.AddTail("z"); }, V{"a", "b", "c", "z"}},
        {"remove head", [](CStringList& l) { EXPECT_STREQ(l.RemoveHead(), "a"); }, V{"b", "c"}},
        {"remove tail", [](CStringList& l) { EXPECT_STREQ(l.RemoveTail(), "c"); }, V{"a", "b"}},
        {"insert before middle", [](CStringList& l) { l.InsertBefore(l.Find("b"), "x"); }, V{"a", "x", "b", "c"}},
        {"insert after middle", [](CStringList& l) { l.InsertAfter(l.Find("b"), "x"); }, V{"a", "b", "x", "c"}},
        {"insert before head", [](CStringList& l) { l.InsertBefore(l.GetHeadPosition(), "x"); }, V{"x", "a", "b", "c"}},
        {"insert after tail", [](CStringList& l) { l.InsertAfter(l.GetTailPosition(), "x"); }, V{"a", "b", "c", "x"}},
        {"remove at middle", [](CStringList& l) { l.RemoveAt(l.FindIndex(1)); }, V{"a", "c"}},
        {"remove at head and tail", [](CStringList& l) { l.RemoveAt(l.GetHeadPosition()); l.RemoveAt(l.GetTailPosition()); }, V{"b"}},
        {"set at", [](CStringList& l) { l.SetAt(l.FindIndex(2), "C"); }, V{"a", "b", "C"}},
        {"add list at tail", [](CStringList& l) { CStringList o; o.AddTail("x"); o.AddTail("y"); l.AddTail(&o); }, V{"a", "b", "c", "x", "y"}},
        {"add list at head", [](CStringList& l) { CStringList o; o.AddTail("x"); o.AddTail("y"); l.AddHead(&o); }, V{"x", "y", "a", "b", "c"}},
        {"remove all", [](CStringList& l) { l.RemoveAll(); }, V{}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CStringList list;
        list.AddTail("a");
        list.AddTail("b");
        list.AddTail("c");
        r.pfn(list);
        EXPECT_EQ(Contents(list), r.expected);
        EXPECT_EQ(list.GetCount(), int(r.expected.size()));
        // GetHead and GetTail need at least one element, so the emptied list stops here.
        if (r.expected.empty())
            continue;
        EXPECT_STREQ(list.GetHead(), r.expected.front().c_str());
        EXPECT_STREQ(list.GetTail(), r.expected.back().c_str());
    }
}

TEST(CLists, FindAndWalkBothWays)
{
    CPtrList list;
    // Only the addresses of these variables matter. The same address is added twice below to give
    // Find two matches.
    int a = 0, b = 0, c = 0;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    POSITION first = list.Find(&a);
    // The search starts behind the given position, so it finds the second match instead of
    // answering the first again.
    POSITION second = list.Find(&a, first);
    EXPECT_EQ(first, list.GetHeadPosition());
    EXPECT_EQ(second, list.GetTailPosition());
    EXPECT_EQ(list.Find(&a, second), nullptr);
    EXPECT_EQ(list.Find(&c), nullptr);
    // Three elements have the indexes 0 to 2. An index outside that range, also a negative one,
    // gives a null position.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.FindIndex(1), list.Find(&b));

    POSITION pos = list.GetTailPosition();
    std::vector<void*> backwards;
    for (int nGuard = 0; pos != nullptr && nGuard < 10; ++nGuard)
        backwards.push_back(list.GetPrev(pos));
    // Walking back gives the same sequence as walking forward, since the list reads the same from
    // both ends.
    EXPECT_EQ(backwards, (std::vector<void*>{&a, &b, &a}));

    // A position stays good while other elements come and go.
    POSITION posB = list.Find(&b);
    // The list goes from a, b, a to b, a, then c, b, a, and ends as c, b. The node of b is not
    // touched by any step, so its position must still lead to it.
    list.RemoveHead();
    list.AddHead(&c);
    list.RemoveTail();
    EXPECT_EQ(list.GetAt(posB), &b);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(CLists, TypedPointerList)
{
    CItem one(1), two(2);
    CTypedPtrList<CPtrList, CItem*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    POSITION pos = list.GetHeadPosition();
    CItem* p = list.GetNext(pos);
    EXPECT_EQ(p->m_n, 2);
    EXPECT_EQ(list.GetNext(pos)->m_n, 1);
    EXPECT_EQ(pos, nullptr);
    // "two" was added at the head, so "one" is the tail. It comes back typed and is not deleted.
    EXPECT_EQ(list.RemoveTail(), &one);
}

TEST(CMaps, StringToPtrLookupSetRemove)
{
    CMapStringToPtr map;
    int a = 0, b = 0;
    void* pv = nullptr;
    // Looking up in a map that has not stored anything must answer false, and its start position
    // is null.
    EXPECT_FALSE(map.Lookup("a", pv));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt("a", &a);
    // operator[] adds the key with a null value and answers a reference, through which the pointer
    // is then stored.
    map["b"] = &b;
    map.SetAt("a", &b);                          // replaces, does not add
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup("a", pv));
    EXPECT_EQ(pv, &b);
    EXPECT_FALSE(map.Lookup("A", pv));           // keys keep their case
    // Merely reading through operator[] adds the key, so the count below rises to 3. Lookup is the
    // way to ask without changing the map.
    EXPECT_EQ(map["new"], nullptr);              // operator[] adds a null value
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey("a"));
    // The second removal finds nothing and says so without failing.
    EXPECT_FALSE(map.RemoveKey("a"));
    EXPECT_FALSE(map.Lookup("a", pv));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup("b", pv));
}

TEST(CMaps, IterationVisitsEveryKeyOnce)
{
    // A hash size of 0 keeps the default table, and 0 for nRemoveEvery removes nothing.
    struct ROW { const char* name; UINT nHashSize; int nKeys; int nRemoveEvery; };
    // With one bucket all 20 keys share a chain, and 500 keys in 7 buckets put at least 72 in one
    // of them, so iteration must follow chains as well as the table. The last row removes keys 0,
    // 3, 6 and so on up to 198, 67 in all, and leaves 133.
    const ROW rows[] = {
        {"default table, few keys", 0, 5, 0},
        {"one bucket", 1, 20, 0},
        {"small table, many keys", 7, 500, 0},
        {"after removals", 17, 200, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CMapStringToString map;
        // The table size has to be chosen before the first key goes in.
        if (r.nHashSize != 0)
            map.InitHashTable(r.nHashSize);
        std::map<std::string, std::string> expected;
        for (int i = 0; i < r.nKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            map.SetAt(key.c_str(), ("value" + std::to_string(i)).c_str());
            expected[key] = "value" + std::to_string(i);
        }
        // The test for 0 also keeps the loop from stepping by nothing, which would not end.
        for (int i = 0; r.nRemoveEvery != 0 && i < r.nKeys; i += r.nRemoveEvery) {
            const std::string key = "key" + std::to_string(i);
            EXPECT_TRUE(map.RemoveKey(key.c_str()));
            expected.erase(key);
        }
        std::map<std::string, std::string> seen;
        POSITION pos = map.GetStartPosition();
        // The guard allows one step more than there are keys. If iteration repeats itself, the
        // loop still ends and pos is not null below.
        for (int nGuard = 0; pos != nullptr && nGuard <= r.nKeys; ++nGuard) {
            CString key, value;
            map.GetNextAssoc(pos, key, value);
            // emplace answers false for a key already seen, so a repeated key is reported by name
            // where the final map comparison would hide it.
            EXPECT_TRUE(seen.emplace(static_cast<LPCTSTR>(key), static_cast<LPCTSTR>(value)).second) << "twice: " << key;
        }
        EXPECT_EQ(pos, nullptr);
        // Comparing whole maps finds missing keys, keys that should have been removed and values
        // tied to the wrong key.
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(map.GetCount(), int(expected.size()));
    }
}

TEST(CMaps, PointerAndWordKeys)
{
    int a = 0, b = 0;
    CMapPtrToPtr ptrs;
    ptrs[&a] = &b;
    ptrs[&b] = &a;
    void* pv = nullptr;
    ASSERT_TRUE(ptrs.Lookup(&a, pv));
    EXPECT_EQ(pv, &b);

    CMapWordToPtr words;
    // The value is the key plus one, so key 0 does not store a null pointer, and key 299 must give
    // 300.
    for (WORD w = 0; w < 300; ++w)
        words.SetAt(w, reinterpret_cast<void*>(UINT_PTR(w) + 1));
    EXPECT_EQ(words.GetCount(), 300);
    ASSERT_TRUE(words.Lookup(299, pv));
    EXPECT_EQ(pv, reinterpret_cast<void*>(UINT_PTR(300)));

    CMapPtrToWord back;
    back.SetAt(&a, 7);
    WORD w = 0;
    ASSERT_TRUE(back.Lookup(&a, w));
    EXPECT_EQ(w, 7);
    // The address of b was a key in the first map only, so finding it here would mean a false
    // match.
    EXPECT_FALSE(back.Lookup(&b, w));
}

TEST(CMaps, TypedPointerMap)
{
    CItem one(1);
    // The first argument is the untyped map that does the work, the others are the key and value
    // types seen by the caller.
    CTypedPtrMap<CMapStringToOb, CString, CItem*> map;
    map.SetAt("one", &one);
    CItem* p = nullptr;
    ASSERT_TRUE(map.Lookup("one", p));
    EXPECT_EQ(p->m_n, 1);
    POSITION pos = map.GetStartPosition();
    CString key;
    // The value comes out through a CItem pointer directly. With a single entry, pos is null after
    // one step.
    map.GetNextAssoc(pos, key, p);
    EXPECT_STREQ(key, "one");
    EXPECT_EQ(p, &one);
    EXPECT_EQ(pos, nullptr);
}

TEST(CMaps, TemplateWithCStringKeys)
{
    // The second and fourth arguments are the types in which keys and values are passed; taking
    // the key by reference avoids a copy per call.
    CMap<CString, const CString&, int, int> map;
    map[CString("x")] = 1;
    map[CString("y")] = 2;
    int n = 0;
    // This is a new CString, not the object used to store the entry, so hashing and comparison
    // must go by the text.
    EXPECT_TRUE(map.Lookup(CString("y"), n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(map.RemoveKey(CString("x")));
    EXPECT_EQ(map.GetCount(), 1);
}

} // namespace
