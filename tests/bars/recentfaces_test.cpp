// recentfaces_test.cpp: a printer's recent faces saved to the registry and loaded back.
#include "bars/recentfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The test saves a printer's list with BarSaveRecentFaces and loads it with BarLoadRecentFaces,
// whose result is the number of slots filled. KnowsAllButCourier is handed to the load as its
// filter, and a false answer leaves that slot empty. The later steps build on the values saved by
// the earlier ones.
bool KnowsAllButCourier(const char* pszFace, void* /*pContext*/)
{
    return std::strcmp(pszFace, "Courier New") != 0;
}

TEST(RecentFaces, SavedFacesComeBackInTheirSlotsAndUnknownFacesAreSkipped)
{
    FNTRECENTFACE faces[kFntRecentFaces] = {};
    const char* names[] = {"Arial", "Times New Roman", "", "Courier New", "DejaVu Sans", ""};
    for (int i = 0; i < kFntRecentFaces; ++i) {
        std::strcpy(faces[i].name, names[i]);
        // A face value of 0 marks an empty slot, so Arial gets 100 and DejaVu Sans, at index 4,
        // gets 104.
        faces[i].face = names[i][0] != 0 ? 100u + static_cast<UINT_PTR>(i) : 0;
    }
    ASSERT_TRUE(BarSaveRecentFaces(faces, "Quillmark PDF"));
    FNTRECENTFACE loaded[kFntRecentFaces];
    // Four names were saved and the filter refuses one, hence 3.
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Quillmark PDF", &KnowsAllButCourier, nullptr), 3);
    for (int i = 0; i < kFntRecentFaces; ++i) {
        SCOPED_TRACE(i);
        const bool fKept = names[i][0] != 0 && std::string(names[i]) != "Courier New";
        EXPECT_EQ(loaded[i].face != 0, fKept);
        EXPECT_STREQ(loaded[i].name, fKept ? names[i] : "");
    }
    // Another printer has its own list; saving again replaces the old values.
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Other", nullptr, nullptr), 0);
    FNTRECENTFACE one[kFntRecentFaces] = {};
    std::strcpy(one[0].name, "Arial");
    one[0].face = 1;
    ASSERT_TRUE(BarSaveRecentFaces(one, "Quillmark PDF"));
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Quillmark PDF", nullptr, nullptr), 1);
}

}  // namespace
