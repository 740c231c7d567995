// webgraphics_test.cpp: the pictures of a published page: the export options a box's HTML items
// or the publishing options choose, the graphic options record, the conversion of a packet's
// graphic with its log lines, error report and clean-up, the colour management entry put back,
// and the format a background bitmap publishes in.
#include "engine/doctest.h"
#include "buildpaths.h"

#include "boxes/imagesourceseams.h"
#include "core/regkey.h"
#include "files/createdfiles.h"
#include "files/apphooks.h"
#include "files/webgraphics.h"
#include "buildpaths.h"
#include "files/weblog.h"
#include "files/webpublish.h"
#include "engine/notices.h"
#include "graphics/htmlpropseams.h"
#include "platform/filetest.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The same key in two forms: with the root's name for CSysRegKey, and without it for
// SysRegDeleteTree, which takes the root separately. Both must change together, or the clean-up
// would miss what a test has written.
constexpr char kWgColorKey[] = "HKEY_LOCAL_MACHINE\\Software\\Tavix\\Quillmark Suite\\10";
constexpr char kWgColorSubKey[] = "Software\\Tavix\\Quillmark Suite\\10";

// Error code and text of each reported error. It stands outside the fixture because the hook is a
// plain function pointer, so its lambda cannot capture anything.
std::vector<std::pair<int, std::string>> s_wgReported;

class WebGraphicsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));   // the program's own texts
        ASSERT_NE(Create(), nullptr);
        m_strDir = TestFolder();
        // Saved before the error hook is replaced, so that TearDown can put back the whole set.
        m_savedHooks = g_filAppHooks;
        s_wgReported.clear();
        // The style goes in front of the text in decimal, so flag 0x40 reads as "64 ". A null text
        // is recorded as an empty one.
        g_filAppHooks.pfnReportError = [](int, int nCode, DWORD dwStyle, const char* psz) {
            s_wgReported.emplace_back(nCode, std::to_string(dwStyle) + " " + (psz != nullptr ? psz : ""));
        };
        g_webPublishSettings = WebDefaultPublishSettings();
        g_webColorConfig = WEBCOLORCONFIG{};
        // The key is deleted before a test as well as after it, so a value left by a run that
        // broke off cannot steer the conversions.
        SysRegDeleteTree(HKEY_LOCAL_MACHINE, kWgColorSubKey);
    }
    void TearDown() override
    {
        // Closes the log and undoes the global changes before the base class takes the document
        // down. The box image source seam is not cleared here; tests that fill it do that
        // themselves.
        WebLogClose();
        g_gfxHtmlPropsSeam.clear();
        g_webColorConfig = WEBCOLORCONFIG{};
        SysRegDeleteTree(HKEY_LOCAL_MACHINE, kWgColorSubKey);
        g_filAppHooks = m_savedHooks;
        WresReset();
        DocTest::TearDown();
    }
    // Reads the log from the temporary files folder as it stands now. It grows during a test, so a
    // check on new lines has to remember the earlier length.
    static std::string LogText()
    {
        char szFolder[300] = {};
        (void)WioGetTempFilesPath(szFolder, sizeof szFolder);
        return TestReadFile(PathJoin(szFolder, kWebLogFileName));
    }
    // Counts the entries of the temporary folder without the log, so that opening or writing the
    // log does not disturb a before-and-after comparison.
    static size_t TempFiles()
    {
        char szFolder[300] = {};
        (void)WioGetTempFilesPath(szFolder, sizeof szFolder);
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(szFolder))
            n += entry.path().filename() != kWebLogFileName ? 1 : 0;
        return n;
    }
    // A packet of the type holding the bytes.
    static WORD Packet(BYTE bType, const std::string& bytes)
    {
        const DWORD dwId = newPrefix(g_eng.pfx.pArea, bType, 0, LONG(bytes.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, dwId, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return WORD(dwId);
    }

    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
};

// ---- Options ----

TEST_F(WebGraphicsTest, TheGraphicOptionsRecordIsLaidOutByteByByte)
{
    // The second word combines parts: 0x122 is in every row, a value other than -1 adds 0x1000,
    // fFlag adds 0x2000, and 0x200 is carried over from the flags. So value 0 with the flag gives
    // 0x3122.
    struct ROW {
        const char* name;
        DWORD dwFlags;
        int nValue;
        BOOL fFlag;
        DWORD dwWord;
        BYTE bValue;
    } rows[] = {
        {"no value", 0, -1, FALSE, 0x122, 0},
        {"a value", 0, 8, FALSE, 0x1122, 8},
        {"keep depth with the flag", 0x200, -1, TRUE, 0x2322, 0},
        {"value 0 counts", 0, 0, TRUE, 0x3122, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTE ab[kWebGraphicOptionsBytes];
        // Filled with 0xEE first, so that a byte the function leaves untouched shows up as
        // non-zero in the count below.
        std::memset(ab, 0xEE, sizeof ab);
        WebBuildGraphicOptions(ab, row.dwFlags, row.nValue, row.fFlag);
        EXPECT_EQ(WdsGetU16(ab), 33);
        EXPECT_EQ(WdsGetU32(ab + 2), row.dwWord);
        EXPECT_EQ(ab[26], 100);
        EXPECT_EQ(ab[29], row.bValue);
        int cOther = 0;
        // Starts after the leading word and double word, and skips bytes 26 and 29, which have
        // been checked on their own.
        for (int i = 6; i < kWebGraphicOptionsBytes; ++i)
            cOther += (i != 26 && i != 29 && ab[i] != 0) ? 1 : 0;
        EXPECT_EQ(cOther, 0) << "every other byte is cleared";
    }
}

TEST_F(WebGraphicsTest, TheBoxItemsOrTheOptionsChooseFormatAndExportOptions)
{
    // These options must show up just in the rows without items. Quality 70 turns into compression
    // 30, that is 100 - 70, and colour 0x00336699 into 0x00996633 with red and blue exchanged.
    g_webPublishSettings.jpegQuality = 70;
    g_webPublishSettings.gifInterlaced = 1;
    g_webPublishSettings.gifTransparency = 1;
    g_webPublishSettings.gifTransparencyColor = 0x00336699;
    // The format comes from item 10 or 11 when the box has one, otherwise from the file name. With
    // item 11 the quality comes from item 14: "35" gives compression 65, and without it the result
    // is 80, not the options' 30.
    struct ROW {
        const char* name;
        std::map<int, std::u16string> items;
        const char* pszName;
        int nFormat;
        int nCompression;
        BOOL fInterlaced;
        BOOL fTransparent;
        DWORD dwColor;
    } rows[] = {
        {"JPEG named by item 11 without a quality", {{11, u""}}, "a.gif", kWebFormatJpeg, 80, FALSE, FALSE, 0},
        {"JPEG with item 14", {{11, u""}, {14, u"35"}}, "a.gif", kWebFormatJpeg, 65, FALSE, FALSE, 0},
        {"GIF wins over JPEG", {{10, u""}, {11, u""}}, "a.jpg", kWebFormatGif, 0, FALSE, FALSE, 0},
        {"GIF item transparency is red and blue exchanged", {{10, u""}, {13, u"0x0000FF"}}, "a", kWebFormatGif, 0,
         FALSE, TRUE, 0xFF0000},
        {"GIF item transparency without a number", {{10, u""}, {12, u""}, {13, u"red"}}, "a", kWebFormatGif, 0, TRUE,
         TRUE, 0xFFFFFF},
        {"GIF item 13 without text is opaque", {{10, u""}, {13, u""}}, "a", kWebFormatGif, 0, FALSE, FALSE, 0},
        {"no item: a .jpg name and the options' quality", {}, "photo.JPG", kWebFormatJpeg, 30, FALSE, FALSE, 0},
        {"no item: GIF with the options", {}, "drawing", kWebFormatGif, 0, TRUE, TRUE, 0x00996633},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GFXHTMLPROPS props{row.items};
        const WEBEXPORTCHOICE c = WebChooseExportOptions(&props, row.pszName, 40, 30);
        EXPECT_EQ(c.nFormat, row.nFormat);
        EXPECT_EQ(c.width, 40);
        EXPECT_EQ(c.height, 30);
        EXPECT_EQ(c.nDpi, 96);
        // Compression is compared for JPEG alone; the 0 in the GIF rows is a filler.
        if (row.nFormat == kWebFormatJpeg) {
            EXPECT_EQ(c.nCompression, row.nCompression);
        }
        EXPECT_EQ(c.fInterlaced, row.fInterlaced);
        EXPECT_EQ(c.fTransparent, row.fTransparent);
        // Without transparency the colour has no expected value, so it is left unchecked.
        if (row.fTransparent) {
            EXPECT_EQ(c.dwTransparentColor, row.dwColor);
        }
    }
    // Numbers follow the C prefixes: "255" is decimal, "010" octal and "0x0000FF" hexadecimal. A
    // text without a number gives white.
    EXPECT_EQ(WebColorFromItem("255"), 255u);
    EXPECT_EQ(WebColorFromItem("010"), 8u) << "octal";
    EXPECT_EQ(WebColorFromItem(""), 0xFFFFFFu);
}

// ---- Conversions ----

TEST_F(WebGraphicsTest, APacketGraphicIsLoggedConvertedOrRefusedAndItsTemporaryFileGoes)
{
    WebLogOpen();
    // Taken before the first conversion, and compared after each packet conversion to show that
    // the temporary copy of the packet is gone.
    const size_t cTemp = TempFiles();
    const std::string strDest = PathJoin(m_strDir, "pic.gif");

    // A packet of type 'p' holds no graphic.
    EXPECT_EQ(WebConvertGraphic(strDest.c_str(), "pic.qmg", Packet('p', "data"), kWebFormatGif, nullptr), 0);
    std::string strLog = LogText();
    // The entry starts with an empty line and its heading, and names the source before the
    // outcome.
    EXPECT_NE(strLog.find("\r\nGraphic Conversion\r\n  Source: "), std::string::npos);
    EXPECT_NE(strLog.find("  FAILED: Invalid graphic format.\r\n"), std::string::npos);
    EXPECT_EQ(TempFiles(), cTemp) << "the temporary source file is deleted";
    EXPECT_TRUE(s_wgReported.empty());

    // The program's own graphics cannot be drawn here: the service's error is reported once and
    // logged, and the converter goes on.
    const WORD cNotices = g_eng.cNotices;
    // Type 0x21 gets past the format check that refused 'p', so the log now names a destination
    // before it fails. The result is 0 in both cases.
    EXPECT_EQ(WebConvertGraphic(strDest.c_str(), "pic.qmg", Packet(0x21, "vector"), kWebFormatGif, nullptr), 0);
    strLog = LogText();
    EXPECT_NE(strLog.find("  Destination: " + strDest + ".\r\n  FAILED: Error converting file.\r\n"),
              std::string::npos);
    ASSERT_EQ(s_wgReported.size(), 1u);
    EXPECT_EQ(s_wgReported[0].first, kWebErrConversion);
    // rfind with position 0 tests the beginning of the text. "64 " is three characters long, so a
    // size above 3 means that a message follows.
    EXPECT_EQ(s_wgReported[0].second.rfind("64 ", 0), 0u) << "flag 0x40";
    EXPECT_GT(s_wgReported[0].second.size(), 3u) << "with the service's text";
    EXPECT_EQ(g_eng.cNotices, cNotices + 1) << "notice 3";
    EXPECT_EQ(TempFiles(), cTemp);

    // A missing source file.
    EXPECT_EQ(WebConvertGraphic(strDest.c_str(), PathJoin(m_strDir, "none.gif").c_str(), 0, kWebFormatGif, nullptr), 0);
    EXPECT_NE(LogText().find("  FAILED: Could not open source file.\r\n"), std::string::npos);
}

TEST_F(WebGraphicsTest, TheColourCorrectionEntryIsPutBackAndNothingIsWrittenWithoutTheFile)
{
    const std::string strDest = PathJoin(m_strDir, "pic.gif");
    const std::string strIni = PathJoin(m_strDir, "Color.ini");
    {
        // The inner block ends the key object's life before the conversion looks up the folder.
        // The size passed includes the closing zero that a REG_SZ value carries.
        CSysRegKey key(kWgColorKey);
        ASSERT_EQ(key.SetValue("ConfigDir", REG_SZ, reinterpret_cast<const BYTE*>(m_strDir.c_str()),
                               DWORD(m_strDir.size() + 1), FALSE, FALSE),
                  ERROR_SUCCESS);
    }
    // No file: none is made.
    (void)WebConvertGraphic(strDest.c_str(), "pic.qmg", Packet(0x21, "vector"), kWebFormatGif, nullptr);
    EXPECT_FALSE(std::filesystem::exists(strIni));

    // The entry starts at 5, and a second one stands beside it. Both must read the same after the
    // conversion, even though this graphic cannot be drawn and the conversion fails.
    TestWriteFile(strIni, "[CMStyleDefault settings]\nColorCorrectionMode=5\nOther=1\n");
    (void)WebConvertGraphic(strDest.c_str(), "pic.qmg", Packet(0x21, "vector"), kWebFormatGif, nullptr);
    char sz[16] = {};
    // The default is an empty text, so an entry that was removed would not pass for one that was
    // put back.
    GetPrivateProfileStringA("CMStyleDefault settings", "ColorCorrectionMode", "", sz, sizeof sz, strIni.c_str());
    EXPECT_STREQ(sz, "5") << "the old value is back";
    GetPrivateProfileStringA("CMStyleDefault settings", "Other", "", sz, sizeof sz, strIni.c_str());
    EXPECT_STREQ(sz, "1");
}

TEST_F(WebGraphicsTest, ABackgroundBitmapPublishesByItsDepth)
{
    // A whole bitmap two pixels wide and one high: file header, info header, colour table, row.
    const auto bitmap = [&](const char* pszName, WORD wBits, DWORD cColors) {
        // Up to 8 bits, a colour count of 0 means a full table: 256 entries for 8 bits, 2 for 1
        // bit. A count such as 16 shortens the table; above 8 bits it is taken as it is.
        const DWORD cTable = wBits <= 8 ? (cColors != 0 ? cColors : (1u << wBits)) : cColors;
        // Rows are padded to four bytes. Two pixels of 24 bits are 48 bits, (48 + 31) / 32 is 2,
        // so the row takes 8 bytes; at 1 bit it takes 4.
        const DWORD cbRow = ((2 * wBits + 31) / 32) * 4;
        // The pixels start after the 14-byte file header, the 40-byte info header and four bytes
        // for each table entry: at 62 for 1 bit, at 1078 for 8 bits.
        const DWORD cbOff = 14 + 40 + 4 * cTable;
        std::string bytes(cbOff + cbRow, '\0');
        auto* p = reinterpret_cast<BYTE*>(bytes.data());
        p[0] = 'B';
        p[1] = 'M';
        WdsPutU32(p + 2, DWORD(bytes.size()));
        WdsPutU32(p + 10, cbOff);
        // The info header begins at offset 14 with its own size. Width, height, planes, bits,
        // image size and colour count follow at their fixed places, and the fields not written
        // stay 0.
        WdsPutU32(p + 14, 40);
        WdsPutU32(p + 18, 2);
        WdsPutU32(p + 22, 1);
        WdsPutU16(p + 26, 1);
        WdsPutU16(p + 28, wBits);
        WdsPutU32(p + 34, cbRow);
        WdsPutU32(p + 46, cColors);
        const std::string strPath = PathJoin(m_strDir, pszName);
        TestWriteFile(strPath, bytes);
        return strPath;
    };
    // More than 8 bits publish as JPEG, 8 or fewer as GIF. The row with 16 named colours shows
    // that a shorter colour table does not change that.
    struct ROW {
        const char* name;
        WORD wBits;
        DWORD cColors;
        int nFormat;
    } rows[] = {
        {"24 bits", 24, 0, kWebFormatJpeg},
        {"32 bits", 32, 0, kWebFormatJpeg},
        {"8 bits", 8, 0, kWebFormatGif},
        {"8 bits naming 16 colours", 8, 16, kWebFormatGif},
        {"4 bits", 4, 0, kWebFormatGif},
        {"1 bit", 1, 0, kWebFormatGif},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row writes b.bmp anew, so the file on disk has this row's depth when the function
        // reads it.
        EXPECT_EQ(WebChooseBitmapFormat(bitmap("b.bmp", row.wBits, row.cColors).c_str(), kWebFormatDib), row.nFormat);
    }
    const WORD cNotices = g_eng.cNotices;
    // Two bytes, neither the BM mark nor a header: the result is 0 and one notice is raised.
    TestWriteFile(PathJoin(m_strDir, "bad.bmp"), "XX");
    EXPECT_EQ(WebChooseBitmapFormat(PathJoin(m_strDir, "bad.bmp").c_str(), kWebFormatDib), 0);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1) << "notice 3";
}

TEST_F(WebGraphicsTest, ABoxsItemsAndImageFileDecideItsImageInfo)
{
    const std::string strGif = PathJoin(m_strDir, "logo.gif");
    // The file is just a GIF signature and 20 zero bytes, with no picture in it; this test asks
    // for information and converts nothing.
    TestWriteFile(strGif, std::string("GIF89a") + std::string(20, '\0'));
    // The name structure points into strGif and does not own the characters, so strGif has to stay
    // alive and unchanged while it is in use.
    const QMFNAME gifName{kQmfnAnsi, const_cast<char*>(strGif.c_str()), nullptr};
    const WORD wImage = WORD(QmxCreatePrefixFilename(g_eng.pfx.pArea, &gifName, 0x21));
    // The choice follows from the source: 2 when an unchanged external file already has the wanted
    // format, 0 when that file must become another format, and 1 when the box's own data is used,
    // as for a cropped picture.
    struct ROW {
        const char* name;
        std::map<int, std::u16string> items;
        WORD wImage;
        BOOL fUnchanged;
        int nFormat;
        BOOL fExplicit;
        BOOL fTransparent;
        COLORREF colour;
        BOOL fExternal;
        int nChoice;
    } rows[] = {
        {"GIF by item 10, transparent near-white", {{10, u""}, {12, u""}}, 0, TRUE, kWebFileGif, TRUE, TRUE, 0xFEFEFE,
         FALSE, 1},
        {"JPEG by item 11 is never transparent", {{11, u""}}, 0, TRUE, kWebFileJpeg, TRUE, FALSE, 0, FALSE, 1},
        {"item 13 gives the colour", {{10, u""}, {13, u"0x0000FF"}}, 0, TRUE, kWebFileGif, TRUE, TRUE, 0x0000FF, FALSE, 1},
        {"item 13 without text is opaque", {{10, u""}, {13, u""}}, 0, TRUE, kWebFileGif, TRUE, FALSE, 0xFEFEFE, FALSE, 1},
        {"an unchanged GIF file is used as it is", {}, wImage, TRUE, kWebFileGif, FALSE, TRUE, 0xFEFEFE, TRUE, 2},
        {"an unchanged GIF to be a JPEG converts its file", {{11, u""}}, wImage, TRUE, kWebFileJpeg, TRUE, FALSE, 0,
         TRUE, 0},
        {"a cropped GIF comes from the box's data", {}, wImage, FALSE, kWebFileGif, FALSE, TRUE, 0xFEFEFE, TRUE, 1},
    };
    int nBox = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The box is just a key into the seam map, so the address of the row serves as one that
        // differs from row to row.
        const void* pBox = &rows[nBox++];
        g_gfxHtmlPropsSeam[40] = GFXHTMLPROPS{row.items};
        // 40 links the image source to the HTML items stored under the same number above. The
        // second field is 3 for a row with an image file and 1 for one without.
        g_boxImageSourceSeam[pBox] = BOXIMAGESOURCE{40, WORD(row.wImage != 0 ? 3 : 1), row.wImage, row.fUnchanged};
        WEBBOXIMAGEINFO info;
        ASSERT_TRUE(WebBoxImageInfo(pBox, 1, &info));
        EXPECT_EQ(info.box, pBox);
        EXPECT_EQ(info.format, row.nFormat);
        EXPECT_EQ(info.explicitFormat, row.fExplicit);
        EXPECT_EQ(info.transparent, row.fTransparent);
        if (row.fTransparent) {
            EXPECT_EQ(info.colour, row.colour);
        }
        EXPECT_EQ(info.external, row.fExternal);
        EXPECT_EQ(info.choice, row.nChoice);
        // The source format stays GIF even in the row that publishes as JPEG: it describes the
        // file, not the result.
        if (row.fExternal) {
            EXPECT_EQ(info.sourceName, strGif);
            EXPECT_EQ(info.sourceFormat, kWebFormatGif);
        }
    }
    // The keys are addresses of local rows, which must not stay in the map after the test has
    // ended.
    g_boxImageSourceSeam.clear();
    WEBBOXIMAGEINFO info;
    // The address of info was not entered in the map, so it stands for a box that has no record.
    EXPECT_FALSE(WebBoxImageInfo(&info, 1, &info)) << "a record without settings";
}

TEST_F(WebGraphicsTest, AnXmlImageNameComesFromItsNameOrTheDocumentAndTheBoxsFormat)
{
    char sz[kWebNameChars];
    // The buffer's address doubles as the box key, and the same buffer receives the name.
    g_boxImageSourceSeam[&sz] = BOXIMAGESOURCE{41, 1, 0, TRUE};
    g_gfxHtmlPropsSeam[41] = GFXHTMLPROPS{{{10, u""}}};
    WebXmlImageName(&sz, "/pics/Chart One.BMP", "img", 2, sz);
    // The folder is dropped, the name is put in lower case and .BMP gives way to .gif, because
    // item 10 makes the box a GIF. Neither "img" nor 2 appears, as the picture has a name of its
    // own.
    EXPECT_STREQ(sz, "chart one.gif");
    const std::string strDoc = std::to_string(g_eng.doc.bDocNumber);
    // Without a name the document's number and the marker in braces are used. An empty name and a
    // null one are treated alike, and a number of -1 leaves just the prefix, as in {bg}.
    WebXmlImageName(nullptr, "", "img", 3, sz);
    EXPECT_EQ(std::string(sz), "untitled" + strDoc + "{img3}.jpg") << "no settings: JPEG";
    WebXmlImageName(nullptr, nullptr, "bg", -1, sz);
    EXPECT_EQ(std::string(sz), "untitled" + strDoc + "{bg}.jpg");
    g_boxImageSourceSeam.clear();
}

TEST_F(WebGraphicsTest, ABoxGraphicNotMadeFromItsFileComesFromTheBoxsImagePacket)
{
    // The box's image packet lists its graphic as its first child; choices 1 and 2 convert that
    // child's data (the program's own graphic, which cannot be drawn here yet: reported once and
    // logged), a child of type 'p' is refused, and a box without an image packet makes nothing.
    WebLogOpen();
    const size_t cTemp = TempFiles();
    // Builds an image packet whose data is the word 1 followed by the child's id, low byte first.
    // The first part is given a length of 2 because its second byte is zero and would otherwise
    // end the text.
    const auto imagePacket = [&](WORD wChild) {
        const std::string strList = std::string("\x01\x00", 2) + std::string{char(wChild & 0xFF), char(wChild >> 8)};
        const DWORD dwImage = newPrefix(g_eng.pfx.pArea, 0x40, kPfxFlagChildList, LONG(strList.size()));
        EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, dwImage, 0, strList.data(), LONG(strList.size())),
                  LONG(strList.size()));
        return WORD(dwImage);
    };
    const WORD wImage = imagePacket(Packet(0x21, "vector"));
    const void* pBox = &wImage;
    g_gfxHtmlPropsSeam[42] = GFXHTMLPROPS{};
    // The box is keyed by the address of wImage, and 42 leads to settings without items. Type 1
    // marks the picture as held in the document.
    g_boxImageSourceSeam[pBox] = BOXIMAGESOURCE{42, 1, wImage, TRUE};
    WEBBOXIMAGEINFO info;
    ASSERT_TRUE(WebBoxImageInfo(pBox, 1, &info));
    ASSERT_EQ(info.choice, 1) << "not an external file";
    EXPECT_EQ(info.dataPacket, wImage);
    // WebBoxImageInfo gave choice 1; 2 is set by hand to show that it ends at the same child data
    // when there is no external file.
    for (int nChoice : {1, 2}) {
        SCOPED_TRACE(nChoice);
        // Emptied on every pass, so that the expected count of 1 belongs to this choice alone.
        s_wgReported.clear();
        info.choice = nChoice;
        const std::string strDest = PathJoin(m_strDir, "box" + std::to_string(nChoice) + ".gif");
        CreatedBoxFile box(nullptr, strDest.c_str(), &info);
        // Just the text added after this point is searched; otherwise the entry of the first pass
        // could satisfy the check of the second.
        const size_t cchLog = LogText().size();
        EXPECT_EQ(box.Create(), 0);
        EXPECT_FALSE(box.created);
        const std::string strLog = LogText().substr(cchLog);
        EXPECT_NE(strLog.find("\r\nGraphic Conversion\r\n  Source: "), std::string::npos) << strLog;
        EXPECT_NE(strLog.find("  Destination: " + strDest + ".\r\n  FAILED: Error converting file.\r\n"),
                  std::string::npos)
            << strLog;
        EXPECT_EQ(s_wgReported.size(), 1u);
        EXPECT_EQ(TempFiles(), cTemp) << "the packet's temporary copy goes";
    }
    // The image packet is sound, but its child has type 'p', so the refusal shows that the child's
    // type is examined.
    info.dataPacket = imagePacket(Packet('p', "data"));
    CreatedBoxFile refused(nullptr, PathJoin(m_strDir, "p.gif").c_str(), &info);
    EXPECT_EQ(refused.Create(), 0);
    EXPECT_NE(LogText().find("  FAILED: Invalid graphic format.\r\n"), std::string::npos);

    // With no image packet there is no source to convert. Create returns 0 before anything is
    // logged, so the whole log is compared and not searched for a message.
    info.dataPacket = 0;
    CreatedBoxFile none(nullptr, PathJoin(m_strDir, "none.gif").c_str(), &info);
    const std::string strBefore = LogText();
    EXPECT_EQ(none.Create(), 0);
    EXPECT_EQ(LogText(), strBefore) << "nothing is tried";
    g_boxImageSourceSeam.clear();
}

} // namespace
