// recentfaces_test.cpp: a printer's recent faces saved to the registry and loaded back.
#include "bars/propbar/recentfaces.h"

#include "core/regkey.h"
#include "platform/maker/oft/oftenum.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool KnowsAllButCourier(const char* pszFace, void* /*pContext*/)
{
    return std::strcmp(pszFace, "Courier New") != 0;
}

TEST(RecentFaces, SavedFacesComeBackInTheirSlotsAndUnknownFacesAreSkipped)
{
    FNTRECENTFACE faces[kFntRecentFaces] = {};
    const char* names[] = {"Liberation Sans", "Liberation Serif", "", "Courier New", "DejaVu Sans", "No Such Face"};
    for (int i = 0; i < kFntRecentFaces; ++i) {
        std::strcpy(faces[i].name, names[i]);
        faces[i].face = names[i][0] != 0 ? 100u + static_cast<UINT_PTR>(i) : 0;
    }
    BYTE fChanged = 1;
    ASSERT_TRUE(BarSavePrinterChoices(faces, &fChanged, "Quillmark PDF"));
    EXPECT_EQ(fChanged, 0) << "the changed flag is cleared";
    FNTRECENTFACE loaded[kFntRecentFaces];
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Quillmark PDF", &KnowsAllButCourier, nullptr), 3);
    for (int i = 0; i < kFntRecentFaces; ++i) {
        SCOPED_TRACE(i);
        // A face the device does not know, or that is no longer installed, stays empty; the
        // others carry the font library's handle of their face.
        const bool fKept = names[i][0] != 0 && std::string(names[i]) != "Courier New" && std::string(names[i]) != "No Such Face";
        EXPECT_EQ(loaded[i].face, fKept ? COFTEnumFonts::FindFace(names[i]) : 0u);
        EXPECT_EQ(loaded[i].face != 0, fKept);
        EXPECT_STREQ(loaded[i].name, fKept ? names[i] : "");
    }
    // Another printer has its own list; saving again replaces the old values.
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Other", nullptr, nullptr), 0);
    FNTRECENTFACE one[kFntRecentFaces] = {};
    std::strcpy(one[0].name, "Liberation Sans");
    one[0].face = 1;
    ASSERT_TRUE(BarSavePrinterChoices(one, nullptr, "Quillmark PDF"));
    EXPECT_EQ(BarLoadRecentFaces(loaded, "Quillmark PDF", nullptr, nullptr), 1);
}

// Each face in use is one value named by its slot and face, holding the byte "0" as the program's
// text type.
TEST(RecentFaces, EachFaceIsAValueOfTheProgramsTextType)
{
    FNTRECENTFACE faces[kFntRecentFaces] = {};
    std::strcpy(faces[2].name, "Arial");
    faces[2].face = 7;
    ASSERT_TRUE(BarSavePrinterChoices(faces, nullptr, "Typed"));
    CSysRegKey key("HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Power Bar\\Power Bar Last Selected - Typed");
    ASSERT_TRUE(key.IsOpen());
    char szName[64];
    DWORD cchName = sizeof szName;
    DWORD dwType = 0;
    BOOL bProtected = FALSE;
    BYTE abData[8] = {};
    DWORD cbData = sizeof abData;
    ASSERT_EQ(key.EnumValue(0, szName, &cchName, &dwType, &bProtected, abData, &cbData), ERROR_SUCCESS);
    EXPECT_STREQ(szName, "2Arial");
    EXPECT_EQ(dwType, kSysRegTypeText);
    ASSERT_EQ(cbData, 1u);
    EXPECT_EQ(abData[0], '0');
    cchName = sizeof szName;
    EXPECT_NE(key.EnumValue(1, szName, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS) << "one value";
}

// A key path of 260 characters or more is not written, and the changed flag stays.
TEST(RecentFaces, ATooLongKeyWritesNothing)
{
    const std::string strPrefix =
        "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Power Bar\\Power Bar Last Selected - ";
    FNTRECENTFACE faces[kFntRecentFaces] = {};
    std::strcpy(faces[0].name, "Liberation Sans");
    faces[0].face = 1;
    const std::string strLong(260 - strPrefix.size(), 'p');
    BYTE fChanged = 1;
    EXPECT_FALSE(BarSavePrinterChoices(faces, &fChanged, strLong.c_str()));
    EXPECT_EQ(fChanged, 1);
    FNTRECENTFACE loaded[kFntRecentFaces];
    EXPECT_EQ(BarLoadRecentFaces(loaded, strLong.c_str(), nullptr, nullptr), 0);
    const std::string strFits(120, 'p');
    EXPECT_TRUE(BarSavePrinterChoices(faces, &fChanged, strFits.c_str())) << "a long name that fits";
    EXPECT_EQ(fChanged, 0);
    EXPECT_EQ(BarLoadRecentFaces(loaded, strFits.c_str(), nullptr, nullptr), 1);
}

}  // namespace
