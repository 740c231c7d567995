// resources_test.cpp: texts from the language resource library through CString, and the
// framework's message boxes and error reports.
#include "buildpaths.h"
#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstr.h"
#include "platform/afx/except.h"
#include "platform/maker/wres/wres.h"

#include <gtest/gtest.h>

namespace {

// Every test reads the resource file the build made and starts with no boxes recorded.
class CAfxResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        WresReset();
    }
};

constexpr UINT kTextOne = 2286;                  // "one", a number in words
constexpr UINT kTextLanguageFiles = 3929;        // a text with one %s
constexpr UINT kTextMissing = 9;

TEST_F(CAfxResourceTest, LoadStringOfAKnownAndAMissingNumber)
{
    CString s("stale");
    EXPECT_TRUE(s.LoadString(kTextOne));
    EXPECT_STREQ(s, "one");
    EXPECT_FALSE(s.LoadString(kTextMissing));
    EXPECT_STREQ(s, "");
}

TEST_F(CAfxResourceTest, StringNumberInPlaceOfAText)
{
    const CString s(reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(kTextOne)));
    EXPECT_STREQ(s, "one");
}

TEST_F(CAfxResourceTest, FormatFromAResourceText)
{
    CString s;
    s.Format(kTextLanguageFiles, "Deutsch");
    EXPECT_STREQ(s, "The language files for Deutsch are not installed; the program runs in English.");
}

TEST_F(CAfxResourceTest, MessageBoxCarriesTheTextAndTheApplicationsName)
{
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(kTextOne), IDOK);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].strText, "Save changes?");
    EXPECT_EQ(boxes[0].strCaption, AfxGetAppName());
    EXPECT_EQ(boxes[0].uType & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_EQ(boxes[1].strText, "one");
}

TEST_F(CAfxResourceTest, ReportErrorShowsTheDescriptionOrAFallback)
{
    CFileException file(CFileException::fileNotFound, 2, "/x/letter.qmd");
    EXPECT_EQ(file.ReportError(), IDOK);

    class CSilent : public CException {} silent;
    silent.ReportError(MB_OK, kTextOne);                 // no description: the given text
    silent.ReportError();                                // neither: the general text

    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(3);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].strText.find("/x/letter.qmd"), std::string::npos) << boxes[0].strText;
    EXPECT_EQ(boxes[1].strText, "one");
    EXPECT_EQ(boxes[2].strText, "No error message is available.");
}

} // namespace
