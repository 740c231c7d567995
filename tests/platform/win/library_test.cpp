// library_test.cpp: components registered in-process, loaded by file name, looked up by entry
// name and counted until the last FreeLibrary.
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

namespace {

// The two entries return different numbers so that a call through a looked-up pointer shows which
// function it reached. The replacement test relies on this when it puts EntryTwo under the name
// "One".
LONG_PTR EntryOne() { return 1; }
LONG_PTR EntryTwo() { return 2; }

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlatRegisterComponent("testcomp.dll", {{"One", &EntryOne}, {"Two", &EntryTwo}}));
    }
    // Each pass gives back one reference. The limit of 16 ends the loop even if a broken
    // FreeLibrary leaves the module in the list.
    void TearDown() override
    {
        // Unload whatever a failed test left loaded, so later tests start from an empty list.
        for (int i = 0; i < 16 && PlatLibraryFind("testcomp.dll") != nullptr; ++i)
            FreeLibrary(PlatLibraryFind("testcomp.dll"));
        // Comes after the unloading because withdrawing a component does not unload a module
        // already in use. The result is ignored, since a test may have withdrawn the component
        // itself.
        PlatUnregisterComponent("testcomp.dll");
    }
};

TEST_F(LibraryTest, NamesFindTheComponentWhateverTheFolderCaseOrMissingExtension)
{
    // The rows fix how a name is reduced before the lookup: the folder goes, whichever slash ends
    // it, letters are folded, and ".dll" is added when there is no dot. "testcomp" therefore
    // matches, while "testcomp." counts as having an extension already and does not.
    const struct {
        const char* name;
        const char* pszLoad;
        bool bFound;
    } rows[] = {
        {"exact name", "testcomp.dll", true},
        {"folder ignored", "/opt/somewhere/testcomp.dll", true},
        {"backslash folder ignored", "C:\\x\\testcomp.dll", true},
        {"letters folded", "TestComp.DLL", true},
        {"no extension means .dll", "testcomp", true},
        {"trailing dot means no extension", "testcomp.", false},
        {"another extension", "testcomp.exe", false},
        {"unknown name", "other.dll", false},
        {"empty name", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared first, so that the code checked below must come from this load and not from an
        // earlier row.
        SetLastError(0);
        const HMODULE h = LoadLibraryA(row.pszLoad);
        if (!row.bFound) {
            EXPECT_EQ(h, nullptr);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
            continue;
        }
        ASSERT_NE(h, nullptr);
        // A count of 1 also shows that the previous row's module was really unloaded; a leftover
        // reference would make it 2.
        EXPECT_EQ(PlatLibraryRefCount(h), 1u);
        EXPECT_TRUE(FreeLibrary(h));
        EXPECT_EQ(PlatLibraryFind("testcomp.dll"), nullptr);
    }
    // A null name is a bad argument, whereas the empty name in the table is merely a module that
    // isn't found.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(LibraryTest, EntriesByNameOnly)
{
    const HMODULE h = LoadLibraryA("testcomp.dll");
    ASSERT_NE(h, nullptr);
    const FARPROC pfnOne = GetProcAddress(h, "One");
    const FARPROC pfnTwo = GetProcAddress(h, "Two");
    ASSERT_NE(pfnOne, nullptr);
    ASSERT_NE(pfnTwo, nullptr);
    EXPECT_EQ(pfnOne(), 1);
    EXPECT_EQ(pfnTwo(), 2);

    // Unlike component names, entry names keep their case, so "one" misses "One". The last row
    // passes the number 1 as a pointer, the Windows form of an ordinal, which must be refused
    // without being read as a string.
    const struct {
        const char* name;
        LPCSTR pszProc;
    } missing[] = {
        {"unknown entry", "Three"},
        {"names compare exactly", "one"},
        {"ordinal", reinterpret_cast<LPCSTR>(uintptr_t(1))},
    };
    for (const auto& row : missing) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(h, row.pszProc), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    }
    EXPECT_TRUE(FreeLibrary(h));
}

TEST_F(LibraryTest, ReferenceCountsKeepOneModuleUntilTheLastFree)
{
    const HMODULE h1 = LoadLibraryA("testcomp.dll");
    // A different spelling, without extension and through the Ex call, must still reach the module
    // already loaded and raise its count to 2.
    const HMODULE h2 = LoadLibraryExA("TESTCOMP", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(PlatLibraryRefCount(h1), 2u);
    // GetModuleHandleA finds it without counting a reference.
    EXPECT_EQ(GetModuleHandleA("testcomp.dll"), h1);
    EXPECT_EQ(PlatLibraryRefCount(h1), 2u);

    EXPECT_TRUE(FreeLibrary(h1));
    EXPECT_EQ(PlatLibraryRefCount(h1), 1u);
    EXPECT_NE(GetProcAddress(h1, "One"), nullptr);       // still loaded
    EXPECT_TRUE(FreeLibrary(h1));
    EXPECT_EQ(PlatLibraryRefCount(h1), 0u);

    // Unloaded: the handle means nothing any more.
    SetLastError(0);
    // The handle is now used as a bare value: each call has to notice that it is no longer in the
    // list and fail with an error.
    EXPECT_EQ(GetProcAddress(h1, "One"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(h1));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetModuleHandleA("testcomp.dll"), nullptr);
}

TEST_F(LibraryTest, RegistrationChangesOnlyLaterLoads)
{
    const HMODULE h = LoadLibraryA("testcomp.dll");
    ASSERT_NE(h, nullptr);
    // A component replaced or withdrawn while loaded: the loaded module keeps its entries.
    ASSERT_TRUE(PlatRegisterComponent("testcomp.dll", {{"One", &EntryTwo}}));
    // "One" is now registered as EntryTwo, which would answer 2. Getting 1 shows that the module
    // took its entries at load time; "Two", absent from the new registration, is still found for
    // the same reason.
    EXPECT_EQ(GetProcAddress(h, "One")(), 1);
    EXPECT_NE(GetProcAddress(h, "Two"), nullptr);
    EXPECT_TRUE(PlatUnregisterComponent("testcomp.dll"));
    // This raises the count to 2, hence the two FreeLibrary calls below. After them the name has
    // neither a module nor a registration, and the next load fails.
    EXPECT_EQ(LoadLibraryA("testcomp.dll"), h);          // loaded still: counted, not refused
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_TRUE(FreeLibrary(h));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("testcomp.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));

    // Refused registrations.
    SetLastError(0);
    EXPECT_FALSE(PlatRegisterComponent("", {{"One", &EntryOne}}));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(PlatRegisterComponent("x.dll", {{"One", nullptr}}));
    EXPECT_FALSE(PlatRegisterComponent("x.dll", {{nullptr, &EntryOne}}));
    // A refused registration must leave nothing behind under its name.
    EXPECT_EQ(LoadLibraryA("x.dll"), nullptr);
}

}  // namespace

namespace {

TEST_F(LibraryTest, AFailureSetForANameFailsItsLoadsUntilCleared)
{
    // The failure is filed under the reduced name, so one set with a folder and capitals applies
    // to plain "testcomp.dll" and to "testcomp".
    PlatSetLoadFailureForTest("/any/folder/TESTCOMP.dll", ERROR_NOT_ENOUGH_MEMORY);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("testcomp.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // The failure is not used up by the first load; it holds until it is cleared, here by setting
    // the code 0.
    EXPECT_EQ(LoadLibraryExA("testcomp", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), nullptr);

    PlatSetLoadFailureForTest("testcomp.dll", 0);
    const HMODULE h = LoadLibraryA("testcomp.dll");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(FreeLibrary(h));

    // A null name clears every failure at once.
    PlatSetLoadFailureForTest("testcomp.dll", ERROR_MOD_NOT_FOUND);
    PlatSetLoadFailureForTest(nullptr, 0);
    const HMODULE h2 = LoadLibraryA("testcomp.dll");
    ASSERT_NE(h2, nullptr);
    EXPECT_TRUE(FreeLibrary(h2));
}

TEST(LibraryErrorMode, SetErrorModeAnswersThePreviousMode)
{
    // Each call returns the mode set by the one before, so the last call both checks the second
    // mode and puts the starting mode back for later tests.
    const UINT uStart = SetErrorMode(SEM_FAILCRITICALERRORS);
    EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), UINT(SEM_FAILCRITICALERRORS));
    EXPECT_EQ(SetErrorMode(uStart), UINT(SEM_NOOPENFILEERRORBOX));
}

} // namespace
