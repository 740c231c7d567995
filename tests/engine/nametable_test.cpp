// nametable_test.cpp: the engine's name table of system numbers and its lookup by name.
#include "engine/nametable.h"

#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Every test starts with the table not yet loaded and a resource file of its own. The texts lie in
// pairs, short name then long name, from 2059 for slot 16 up to 2279 for slot 126; slots 236 and
// 237 follow directly at 2281 and 2283, so the gap in the slot numbers has no gap in the text
// numbers.
class NameTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngNameTableReset();
        const std::vector<RESMODULE> modules = {{0, {
            {2059, "Heading 1"}, {2060, "Heading of level 1"},                 // slot 16
            {2061, "abstract"}, {2062, std::string(70, 'd')},                   // slot 17
            {2063, "A name longer than twenty"}, {2064, "short"},               // slot 18
            {2065, "Caf\xC3\xA9 au lait noirs\xC3\xA9" "x"}, {2066, "cut inside a letter"},  // slot 19
            {2279, "Zebra"}, {2280, "last early slot"},                         // slot 126
            {2281, "Body"}, {2282, "slot 236"},
            {2283, "quote"}, {2284, "slot 237"},
        }}};
        const std::vector<uint8_t> image = ResWriteImage(modules);
        const std::string strPath = TestHome() + "/names.qrs";
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
    }
    void TearDown() override
    {
        EngNameTableReset();
        WresReset();
        // Lifts an armed allocation failure even when a test stops early, so that it cannot reach
        // the next one.
        PlatHeapFailReset();
    }
};

std::vector<WCHAR16> Wide(const char* psz)
{
    std::vector<WCHAR16> v;
    // The cast to BYTE keeps a character above 0x7F from being sign-extended into a 16-bit value
    // such as 0xFFC3.
    for (; *psz != '\0'; ++psz)
        v.push_back(static_cast<BYTE>(*psz));
    v.push_back(0);
    return v;
}

TEST_F(NameTable, SlotsHoldTheirShortNames)
{
    struct ROW { const char* name; UINT index; const char* text; };
    // Short names are cut to 20 bytes, not characters. In slot 19 bytes 20 and 21 form one letter,
    // so the cut moves back to 19 bytes instead of leaving half of it.
    const ROW rows[] = {
        {"first slot", 16, "Heading 1"},
        {"another", 17, "abstract"},
        {"cut to 20 bytes", 18, "A name longer than t"},
        {"never cut inside a character", 19, "Caf\xC3\xA9 au lait noirs"},
        {"last early slot", 126, "Zebra"},
        {"late slot 236", 236, "Body"},
        {"late slot 237", 237, "quote"},
        {"a slot whose texts are missing", 20, nullptr},
        {"slots 127 to 235 are empty", 127, nullptr},
        {"slot 235", 235, nullptr},
        {"below 16", 15, nullptr},
        {"past the table", 238, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const char* psz = EngGetCachedString(r.index);
        if (r.text == nullptr) {
            EXPECT_EQ(psz, nullptr);
        } else {
            EXPECT_STREQ(psz, r.text);
        }
    }
    ASSERT_NE(EngGetCachedString(0), nullptr);   // the default name
    EXPECT_STREQ(EngGetCachedLongString(16), "Heading of level 1");
    // Long names have a limit of their own: 55 of the 70 bytes remain.
    EXPECT_EQ(std::string(EngGetCachedLongString(17)), std::string(55, 'd'));
}

TEST_F(NameTable, NamedSystemNumbers)
{
    struct ROW { UINT value; UINT index; };
    // A named number answers itself and any other answers 0, which cannot be mistaken for a slot
    // because the named ones start at 16.
    const ROW rows[] = {{15, 0}, {16, 16}, {126, 126}, {127, 0}, {235, 0}, {236, 236}, {237, 237}, {238, 0}, {0, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(EngCharIndexIfNamed(r.value), r.index);
    }
}

TEST_F(NameTable, FindsNamesWhateverTheirCase)
{
    struct ROW { const char* key; BYTE index; };
    // The search compares whole short names as stored after the cut. The 20-byte form of slot 18
    // is therefore found while its full text is not, and neither a beginning such as "Heading" nor
    // a long name such as "slot 236" matches.
    const ROW rows[] = {
        {"Heading 1", 16}, {"HEADING 1", 16}, {"abstract", 17}, {"ABSTRACT", 17}, {"zebra", 126},
        {"body", 236}, {"Quote", 237}, {"A name longer than t", 18}, {"A name longer than twenty", kEngNoNamedEntry},
        {"Heading", kEngNoNamedEntry}, {"", kEngNoNamedEntry}, {"slot 236", kEngNoNamedEntry},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.key);
        const std::vector<WCHAR16> key = Wide(r.key);
        EXPECT_EQ(EngFindNamedEntry(key.data()), r.index);
    }
}

TEST_F(NameTable, ATableThatCannotBeAllocatedAnswersNothing)
{
    // SetUp leaves the table unloaded, so the load below has to make the allocation that fails.
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_FALSE(EngLoadNameTable());
    PlatHeapFailReset();
    // The heap works again here, yet the lookups still answer nothing: a failed load is remembered
    // and not tried again. Even slot 0, which otherwise has a default name, is null.
    EXPECT_EQ(EngGetCachedString(16), nullptr);
    EXPECT_EQ(EngGetCachedString(0), nullptr);
    const std::vector<WCHAR16> key = Wide("Heading 1");
    EXPECT_EQ(EngFindNamedEntry(key.data()), kEngNoNamedEntry);
}

}  // namespace
