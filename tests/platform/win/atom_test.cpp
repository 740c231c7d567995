// atom_test.cpp: the global and local atom tables: use counts, case, integer atoms, names.
#include "platform/win/atom.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LPCWSTR IntAtomW(WORD w)
{
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(w));
}

std::string NameOf(ATOM a)
{
    char sz[300] = "unchanged";
    const UINT cb = GlobalGetAtomNameA(a, sz, sizeof sz);
    return cb == 0 ? std::string() : std::string(sz, cb);
}

TEST(AtomTable, UsesAreCountedAndTheLastDeleteFreesTheName)
{
    const ATOM a = GlobalAddAtomA("Atom.Count.Test");
    ASSERT_GE(a, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtomA("atom.count.TEST"), a);   // a second use, any case
    EXPECT_EQ(GlobalFindAtomA("ATOM.COUNT.TEST"), a);   // finding adds no use

    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtomA("Atom.Count.Test"), a);   // one use left
    EXPECT_EQ(NameOf(a), "Atom.Count.Test");            // the case of the first add

    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    SetLastError(0);
    EXPECT_EQ(GlobalFindAtomA("Atom.Count.Test"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // One delete too many is refused, and the name is gone for GlobalGetAtomName too.
    SetLastError(0);
    EXPECT_EQ(GlobalDeleteAtom(a), a);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(NameOf(a), "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(AtomTable, DistinctNamesGetDistinctNumbersAndWideNamesMeetNarrowOnes)
{
    const ATOM a = GlobalAddAtomA("Atom.Wide.Test");
    const ATOM b = GlobalAddAtomA("Atom.Wide.Test2");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(GlobalFindAtomW(u"atom.wide.test"), a);
    EXPECT_EQ(GlobalAddAtomW(u"ATOM.WIDE.TEST2"), b);
    // Letters beyond ASCII fold too.
    const ATOM c = GlobalAddAtomW(u"Atom.\u00C9t\u00C9");
    ASSERT_NE(c, 0);
    EXPECT_EQ(GlobalFindAtomA("atom.\xC3\xA9t\xC3\xA9"), c);
    EXPECT_EQ(NameOf(c), "Atom.\xC3\x89t\xC3\x89");
    for (ATOM x : {a, b, b, c})
        EXPECT_EQ(GlobalDeleteAtom(x), 0);
    EXPECT_EQ(GlobalFindAtomA("Atom.Wide.Test2"), 0);
}

TEST(AtomTable, IntegerAtomsStandForThemselves)
{
    struct ROW {
        const char* name;
        ATOM (*fn)();
        ATOM expected;
        DWORD error;   // checked when expected is 0
    };
    const ROW rows[] = {
        {"MAKEINTATOM 1", [] { return GlobalAddAtomA(MAKEINTATOM(1)); }, 1, 0},
        {"MAKEINTATOM 0xBFFF", [] { return GlobalAddAtomA(MAKEINTATOM(0xBFFF)); }, 0xBFFF, 0},
        {"MAKEINTATOM 0xC000", [] { return GlobalAddAtomA(MAKEINTATOM(0xC000)); }, 0, ERROR_INVALID_PARAMETER},
        {"MAKEINTATOM 0 (null)", [] { return GlobalAddAtomA(nullptr); }, 0, ERROR_INVALID_PARAMETER},
        {"#1234", [] { return GlobalAddAtomA("#1234"); }, 1234, 0},
        {"#00049151", [] { return GlobalAddAtomA("#00049151"); }, 0xBFFF, 0},
        {"#49152", [] { return GlobalAddAtomA("#49152"); }, 0, ERROR_INVALID_PARAMETER},
        {"#0", [] { return GlobalAddAtomA("#0"); }, 0, ERROR_INVALID_PARAMETER},
        {"#99999999999", [] { return GlobalAddAtomA("#99999999999"); }, 0, ERROR_INVALID_PARAMETER},
        {"find #77 never added", [] { return GlobalFindAtomA("#77"); }, 77, 0},
        {"find wide MAKEINTATOM", [] { return GlobalFindAtomW(IntAtomW(300)); }, 300, 0},
        {"wide #12", [] { return GlobalAddAtomW(u"#12"); }, 12, 0},
        {"local MAKEINTATOM 5", [] { return AddAtomA(MAKEINTATOM(5)); }, 5, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(row.fn(), row.expected);
        if (row.expected == 0) {
            EXPECT_EQ(GetLastError(), row.error);
        }
    }
    // Deleting an integer atom does nothing and succeeds; its name is "#" and the value.
    EXPECT_EQ(GlobalDeleteAtom(1234), 0);
    EXPECT_EQ(GlobalFindAtomA("#1234"), 1234);
    EXPECT_EQ(NameOf(1234), "#1234");
    // "#" followed by anything but digits is an ordinary name.
    const ATOM a = GlobalAddAtomA("#12a");
    EXPECT_GE(a, MAXINTATOM);
    EXPECT_EQ(NameOf(a), "#12a");
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
}

TEST(AtomTable, BadNamesAndBuffersAreRefused)
{
    const std::string str255(255, 'n');
    const std::string str256(256, 'n');
    const std::u16string wstr256(256, u'w');
    SetLastError(0);
    EXPECT_EQ(GlobalAddAtomA(str256.c_str()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GlobalAddAtomW(wstr256.c_str()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GlobalAddAtomA(""), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));

    const ATOM a = GlobalAddAtomA(str255.c_str());
    ASSERT_NE(a, 0);
    EXPECT_EQ(NameOf(a), str255);

    // A short buffer gets the start of the name, terminated.
    char sz[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GlobalGetAtomNameA(a, sz, sizeof sz), 3u);
    EXPECT_STREQ(sz, "nnn");
    SetLastError(0);
    EXPECT_EQ(GlobalGetAtomNameA(a, sz, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GlobalGetAtomNameA(0, sz, sizeof sz), 0u);
    EXPECT_EQ(GlobalGetAtomNameA(a, nullptr, 10), 0u);
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
}

TEST(AtomTable, TheLocalTableIsSeparateFromTheGlobalOne)
{
    const ATOM aLocal = AddAtomA("Atom.Local.Test");
    ASSERT_GE(aLocal, MAXINTATOM);
    EXPECT_EQ(FindAtomA("ATOM.LOCAL.TEST"), aLocal);
    EXPECT_EQ(GlobalFindAtomA("Atom.Local.Test"), 0);

    char sz[32];
    ASSERT_EQ(GetAtomNameA(aLocal, sz, sizeof sz), 15u);
    EXPECT_STREQ(sz, "Atom.Local.Test");

    EXPECT_EQ(DeleteAtom(aLocal), 0);
    EXPECT_EQ(FindAtomA("Atom.Local.Test"), 0);
    EXPECT_EQ(DeleteAtom(aLocal), aLocal);
}

TEST(AtomTable, AFreedNumberIsReusedAndAFullTableRefusesNewNames)
{
    // Fill every free number; each name is new, so each add takes one.
    std::vector<ATOM> added;
    for (int i = 0; i < 0x4000 + 1; ++i) {
        const ATOM a = AddAtomA(("fill" + std::to_string(i)).c_str());
        if (a == 0)
            break;
        added.push_back(a);
    }
    ASSERT_FALSE(added.empty());
    ASSERT_LE(added.size(), size_t{0x4000});
    SetLastError(0);
    EXPECT_EQ(AddAtomA("one.too.many"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // A name already present still gains a use in a full table.
    EXPECT_EQ(AddAtomA("FILL0"), added[0]);
    EXPECT_EQ(DeleteAtom(added[0]), 0);

    // Freeing one number makes room for exactly one new name, under that number.
    const ATOM aFreed = added[added.size() / 2];
    EXPECT_EQ(DeleteAtom(aFreed), 0);
    EXPECT_EQ(AddAtomA("takes.the.freed.number"), aFreed);
    EXPECT_EQ(DeleteAtom(aFreed), 0);
    for (ATOM a : added) {
        if (a != aFreed) {
            EXPECT_EQ(DeleteAtom(a), 0);
        }
    }
    EXPECT_EQ(FindAtomA("fill0"), 0);
}

}  // namespace
