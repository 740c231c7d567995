// wresdata_test.cpp: binary resources by type and number.
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "wrestest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that binary resources, stored as hexadecimal text in the module whose number is their
// type, come back as decoded bytes. The fixture writes one file with a text module and a type
// 0x101 module, and a single table drives WresLoadData over good, empty, missing and malformed
// entries.
class WresData : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<RESMODULE> modules = {
            {0, {{5, "a text"}}},
            {0x101, {{5, "00 01 fe FF"}, {6, ""}, {7, "0"}, {8, "zz"}, {9, "0a0B"}}},
        };
        ASSERT_TRUE(WresUseFile(WresTestWriteFile("data.qrs", ResWriteImage(modules)).c_str()));
    }
    void TearDown() override { WresReset(); }
};

TEST_F(WresData, BlocksAreReadFromTheirTypesModule)
{
    struct ROW { const char* name; UINT type; UINT number; bool found; std::vector<BYTE> bytes; DWORD error; };
    // Type 0 with number 5 does exist in the file, but as a text, so it is refused with an error
    // of its own.
    const ROW rows[] = {
        {"byte pairs with blanks", 0x101, 5, true, {0x00, 0x01, 0xFE, 0xFF}, 0},
        {"byte pairs without blanks", 0x101, 9, true, {0x0A, 0x0B}, 0},
        {"an empty block", 0x101, 6, true, {}, 0},
        {"a missing number", 0x101, 4, false, {}, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a missing type", 0x102, 5, false, {}, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"texts are no binary type", 0, 5, false, {}, 1813},
        {"half a pair is damaged", 0x101, 7, false, {}, ERROR_INVALID_DATA},
        {"no hexadecimal digits", 0x101, 8, false, {}, ERROR_INVALID_DATA},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetLastError(0);
        // Starts at a wrong size, so the empty block passes only if the call itself stores 0
        // beside its non-null pointer.
        DWORD cb = 99;
        auto* pb = static_cast<BYTE*>(WresLoadData(r.type, r.number, &cb));
        EXPECT_EQ(pb != nullptr, r.found);
        if (pb != nullptr) {
            EXPECT_EQ(std::vector<BYTE>(pb, pb + cb), r.bytes);
        } else {
            EXPECT_EQ(GetLastError(), r.error);
        }
        WresFreeData(pb);
    }
}

}  // namespace
