// resstring_test.cpp: EngLoadStringW, the engine's resource texts as engine text.
#include "buildpaths.h"
#include "core/app.h"
#include "engine/resstring.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a unique_ptr give a loaded text back through EngFreeStringW, so a text is released even
// when an assertion leaves the test early.
struct FreeW {
    void operator()(WCHAR16* p) const { EngFreeStringW(p); }
};
using ENGTEXT = std::unique_ptr<WCHAR16, FreeW>;

class EngResString : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Number 200 is in module 0xFFFB alone, so asking for it shows that the loader reads only
        // module 0. The lengths 255 and 300 lie on and past the cut, and 104 is a text that exists
        // but is empty.
        const std::vector<RESMODULE> modules = {
            {0, {{100, "Ab"}, {101, "Größe 日本"}, {102, std::string(300, 'x')}, {103, std::string(255, 'y')}, {104, ""}}},
            {0xFFFB, {{200, "shared only"}}},
        };
        const std::vector<uint8_t> image = ResWriteImage(modules);
        const std::string strPath = TestHome() + "/engine.qrs";
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before WresUseFile opens it.
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
    }
    void TearDown() override { WresReset(); }
};

TEST_F(EngResString, KnownNumbersGiveTheirTextAsEngineCharacters)
{
    struct ROW { const char* name; UINT number; std::vector<WCHAR16> expected; };
    // Characters outside ASCII are expected as the engine's own codes, not as Unicode: the third
    // letter of text 101 is U+00F6 in Unicode but 0x0135 here. Its eight characters give eight
    // engine characters.
    const ROW rows[] = {
        {"ASCII", 100, {'A', 'b'}},
        {"letters outside ASCII", 101, {'G', 'r', 0x0135, 0x011E, 'e', ' ', 0x43FC, 0x4545}},
        {"255 characters stay whole", 103, std::vector<WCHAR16>(255, 'y')},
        {"longer texts are cut at 255 characters", 102, std::vector<WCHAR16>(255, 'x')},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ENGTEXT p(EngLoadStringW(r.number));
        ASSERT_NE(p, nullptr);
        // The length is taken up to the terminator, so the 255-character rows also prove that a
        // zero follows the last character kept.
        const std::vector<WCHAR16> got(p.get(), p.get() + wstrlen(p.get()));
        EXPECT_EQ(got, r.expected);
    }
}

TEST_F(EngResString, UnknownNumbersGiveAnEmptyText)
{
    struct ROW { const char* name; UINT number; };
    const ROW rows[] = {
        {"no such number", 999},
        {"a number of the shared module only", 200},
        {"an empty text", 104},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ENGTEXT p(EngLoadStringW(r.number));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p.get()[0], 0);
        EXPECT_EQ(p.get()[1], 0);   // the block is 4 bytes of zeros
    }
}

TEST_F(EngResString, AFullHeapAnswersNullAndEveryTextIsGivenBack)
{
    // The count before any load is the baseline; it must be reached again once each text is freed.
    const size_t cBlocks = PlatHeapBlockCount(AppHeap());
    PlatHeapFailAt(AppHeap(), 1);
    // Cleared first, so that the error read below can only come from the failed load.
    SetLastError(0);
    EXPECT_EQ(EngLoadStringW(100), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    PlatHeapFailReset();
    // Number 999 is included because an unknown number still gets a block of its own, which has to
    // be freed like a real text.
    for (UINT n : {100u, 101u, 999u})
        EngFreeStringW(EngLoadStringW(n));
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), cBlocks);
}

TEST(EngResStringBuilt, TheProgramsTitleComesFromTheBuiltFile)
{
    // This test has no fixture, so it chooses the resource file itself and calls WresReset at its
    // end.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    ENGTEXT p(EngLoadStringW(5477));
    ASSERT_NE(p, nullptr);
    const std::vector<WCHAR16> expected = {'Q', 'u', 'i', 'l', 'l', 'm', 'a', 'r', 'k'};
    EXPECT_EQ(std::vector<WCHAR16>(p.get(), p.get() + wstrlen(p.get())), expected);
    WresReset();
}

}  // namespace
