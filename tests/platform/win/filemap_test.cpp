// filemap_test.cpp: named file mappings: creation, opening by name, views, mappings on a
// file, the refusals, and a named auto-reset event's signalled word beside them.
#include "platform/win/filehandle.h"
#include "platform/win/filemap.h"
#include "platform/win/handles.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Three handles and two views refer to one mapping, and each of them alone keeps the name alive.
// The test closes all the handles first, so that the views are the only holders left, and then
// opens the name once more.
TEST(FileMapping, ANameIsSharedUntilItsLastHandleAndViewAreGone)
{
    const HANDLE h1 = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 5000, "qm-test-map");
    ASSERT_NE(h1, nullptr);
    // The last error is the only sign that tells a new mapping from an existing one, since both
    // calls return a valid handle.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // The size is the one asked for, not rounded up to whole pages.
    EXPECT_EQ(PlatFileMappingSize(h1), 5000u);
    // A length of 0 maps everything from the offset to the end of the mapping.
    auto* p1 = static_cast<BYTE*>(MapViewOfFile(h1, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1[4999], 0) << "a new mapping is zeroed";
    // Seven bytes are the six letters and the terminator. They lie near the end, at 4990 to 4996,
    // well past the 100 bytes that the second creation asks for.
    std::memcpy(p1 + 4990, "shared", 7);

    const HANDLE h2 = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, "qm-test-map");
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(PlatFileMappingSize(h2), 5000u) << "the existing mapping keeps its size";
    const HANDLE h3 = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "qm-test-map");
    ASSERT_NE(h3, nullptr);
    // This view comes from another handle, so finding the text there shows that both views share
    // the same memory.
    auto* p3 = static_cast<BYTE*>(MapViewOfFile(h3, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(p3, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(p3 + 4990), "shared");

    CloseHandle(h1);
    CloseHandle(h2);
    CloseHandle(h3);
    const HANDLE h4 = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "qm-test-map");
    EXPECT_NE(h4, nullptr) << "the views keep it";
    CloseHandle(h4);
    EXPECT_TRUE(UnmapViewOfFile(p1));
    EXPECT_TRUE(UnmapViewOfFile(p3));
    // The address was released on the line before, and a second release must be refused, not
    // ignored.
    EXPECT_FALSE(UnmapViewOfFile(p3));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
}

TEST(FileMapping, AfterTheLastHolderTheNameIsFreeAndANewMappingStartsEmpty)
{
    {
        const HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, "qm-test-map-2");
        ASSERT_NE(h, nullptr);
        auto* p = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        ASSERT_NE(p, nullptr);
        // Leaves a mark in the first byte, which the second mapping of the same name must not
        // show.
        p[0] = 0x5A;
        UnmapViewOfFile(p);
        CloseHandle(h);
    }
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "qm-test-map-2"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    const HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, "qm-test-map-2");
    ASSERT_NE(h, nullptr);
    // ERROR_ALREADY_EXISTS here would mean that something still held the old mapping.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    auto* p = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0) << "nothing of the old mapping is left";
    UnmapViewOfFile(p);
    CloseHandle(h);
}

TEST(FileMapping, AMappingOnAFileGrowsItAndWritesThrough)
{
    const std::string strPath = TestHome() + "/mapped.bin";
    // The stream is a temporary, destroyed at the end of this statement, so the ten bytes are in
    // the file before CreateFileA opens it.
    std::ofstream(strPath, std::ios::binary) << "0123456789";
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // The mapping is larger than the file, so creating it extends the file from 10 to 100 bytes.
    // Without that, byte 99 would have no place in the file.
    const HANDLE hMap = CreateFileMappingA(hFile, nullptr, PAGE_READWRITE, 0, 100, "qm-test-filemap");
    ASSERT_NE(hMap, nullptr);
    auto* p = static_cast<BYTE*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[3], '3') << "the file's bytes";
    p[99] = 'Z';
    // Another holder reaches the same file by the mapping's name.
    const HANDLE hOther = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "qm-test-filemap");
    ASSERT_NE(hOther, nullptr);
    // The view and all handles are released before the file is read back, so the check sees what
    // remains once the mapping is gone.
    UnmapViewOfFile(p);
    CloseHandle(hOther);
    CloseHandle(hMap);
    CloseHandle(hFile);
    std::ifstream f(strPath, std::ios::binary);
    // Reads the file to its end; the empty braces are the end iterator.
    const std::string strBytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_EQ(strBytes.size(), 100u);
    EXPECT_EQ(strBytes.substr(0, 10), "0123456789");
    EXPECT_EQ(strBytes[99], 'Z');
}

TEST(FileMapping, RefusalsSayWhy)
{
    // The event occupies its name for one of the rows below, so it has to stay open until the loop
    // is done.
    const HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, "qm-test-map-taken");
    const HANDLE hMap = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10, "qm-test-map-3");
    ASSERT_NE(hMap, nullptr);
    // The limits are tight: a high word of 1 with a low word of 0 is exactly 2^32 bytes, offset 1
    // is the smallest that misses a page boundary, and 11 is one byte more than the mapping has.
    const struct {
        const char* name;
        // The rows for views capture hMap and hEvent by reference and run in the loop, so both
        // handles are closed only after it.
        std::function<bool()> fnCall;      // true when the call failed
        DWORD dwError;
    } rows[] = {
        {"no size on no file",
         [] { return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, "x") == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a size past 4 GB",
         [] { return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 1, 0, "x") == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a name held by an event",
         [] {
             // Events and mappings share one set of names. A name held by another kind of object
             // gives ERROR_INVALID_HANDLE, not ERROR_ALREADY_EXISTS, as there is no mapping to
             // hand out.
             return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 10, "qm-test-map-taken") ==
                    nullptr;
         },
         ERROR_INVALID_HANDLE},
        {"a view at an offset not on a page", [&] { return MapViewOfFile(hMap, FILE_MAP_READ, 0, 1, 0) == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a view longer than the mapping", [&] { return MapViewOfFile(hMap, FILE_MAP_READ, 0, 0, 11) == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a view of an event", [&] { return MapViewOfFile(hEvent, FILE_MAP_READ, 0, 0, 0) == nullptr; },
         ERROR_INVALID_HANDLE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_TRUE(row.fnCall());
        EXPECT_EQ(GetLastError(), row.dwError);
    }
    CloseHandle(hMap);
    CloseHandle(hEvent);
}

// The second argument FALSE makes the event auto-reset and the third, TRUE, creates it signalled.
// A timeout of 0 only polls, so each wait either takes the signal at once or reports WAIT_TIMEOUT.
TEST(FileMapping, ANamedAutoResetEventKeepsItsSignalInAWordOtherProcessesShare)
{
    const HANDLE hEvent = CreateEventA(nullptr, FALSE, TRUE, "qm-test-shared-event");
    ASSERT_NE(hEvent, nullptr);
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_OBJECT_0)) << "created signalled";
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_TIMEOUT)) << "and reset by the wait";
    const HANDLE hOpened = OpenEventA(EVENT_ALL_ACCESS, FALSE, "qm-test-shared-event");
    ASSERT_NE(hOpened, nullptr);
    // Signalled through the opened handle, while the first wait below uses the original one, so
    // the signal has to belong to the event and not to a handle.
    SetEvent(hOpened);
    // Two waits race for one signal: exactly one gets it.
    const DWORD dw1 = WaitForSingleObject(hEvent, 0);
    const DWORD dw2 = WaitForSingleObject(hOpened, 0);
    // Each comparison counts as 0 or 1. A sum of 2 would mean the signal was handed out twice, and
    // 0 that it was lost.
    EXPECT_EQ((dw1 == WAIT_OBJECT_0) + (dw2 == WAIT_OBJECT_0), 1);
    CloseHandle(hOpened);
    CloseHandle(hEvent);
}

}  // namespace
