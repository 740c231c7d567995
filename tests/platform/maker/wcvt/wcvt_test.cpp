// wcvt_test.cpp: the conversion service: formats told by their first bytes, whatever the name,
// their classes and converters, names and lists, and the error texts.
#include "platform/filetest.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The string carries its own length, so NUL bytes inside a sample reach the detector. Each call
// passes the same bare name "x", which leaves the bytes as the one thing that differs between
// samples.
int Detect(const std::string& bytes)
{
    return WcvtDetectBufferFormat(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()), "x");
}

// Builds the shortest bitmap start these tests need: "BM", zeros up to 30 bytes, and the size of
// the info header at offset 14, right after the 14-byte file header. Just the low byte of dwHeader
// is stored, so values up to 255 fit; 40 becomes 28 00 00 00 in little-endian order.
std::string Bitmap(DWORD dwHeader)
{
    std::string s("BM", 2);
    s.resize(30, '\0');
    s[14] = char(dwHeader);
    return s;
}

TEST(Wcvt, TheFirstBytesTellTheFormat)
{
    // Samples with a NUL among their bytes give an explicit length, because a std::string built
    // from a bare literal ends at the first NUL. Several rows are near misses: "BMW cars" shares
    // its first two letters with a bitmap, and "AVI " sits where a wave file has "WAVE".
    struct ROW {
        const char* name;
        std::string bytes;
        int nFormat;
        int nClass;
    } rows[] = {
        {"a document", std::string("\xFFQMC\x1C\0\0\0", 8), kWcvtNative, kWcvtClassNative},
        {"an HTML page", "<!DOCTYPE HTML>\n<html><body>x</body></html>", kWcvtHtml, kWcvtClassWeb},
        {"an HTML page after white space and a mark", "\xEF\xBB\xBF  \n<HTML lang=en>", kWcvtHtml, kWcvtClassWeb},
        {"an HTML page that begins with a comment", "<!-- made by hand -->\n<html>", kWcvtHtml, kWcvtClassWeb},
        {"GIF", "GIF87a\x10\x00", kWcvtGif, kWcvtClassGraphics},
        {"JPEG", std::string("\xFF\xD8\xFF\xE1\0\x10", 6), kWcvtJpeg, kWcvtClassGraphics},
        {"bitmap", Bitmap(40), kWcvtBmp, kWcvtClassGraphics},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0", 10), kWcvtPng, kWcvtClassGraphics},
        {"wave sound", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), kWcvtWave, kWcvtClassSound},
        {"MIDI", std::string("MThd\0\0\0\x06", 8), kWcvtMidi, kWcvtClassSound},
        {"rich text", "{\\rtf1\\ansi hello}", kWcvtRtf, kWcvtClassDocument},
        {"plain text", "Dear Ann,\r\n\tthank you.\r\n", kWcvtText, kWcvtClassText},
        {"text that begins BM", "BMW cars are fast.", kWcvtText, kWcvtClassText},
        {"text that begins with a tag that is not HTML", "<note>hi</note>", kWcvtText, kWcvtClassText},
        {"a RIFF file that is not a wave", std::string("RIFF\x10\0\0\0AVI ", 12), kWcvtUnknown, kWcvtClassNone},
        {"bytes with a NUL", std::string("abc\0def", 7), kWcvtUnknown, kWcvtClassNone},
        {"another signature", std::string("\xFFQMD\0\0", 6), kWcvtUnknown, kWcvtClassNone},
        {"nothing", "", kWcvtUnknown, kWcvtClassNone},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Detect(row.bytes), row.nFormat);
        EXPECT_EQ(WcvtClassifyFile(Detect(row.bytes)), row.nClass);
    }
    // Only the first 2,048 bytes count: a NUL after them leaves a text a text.
    std::string text(kWcvtDetectBytes, 'a');
    // The text fills the 2,048 examined bytes exactly, so the appended NUL at index 2,048 is the
    // first one outside them. Moving the NUL to index 2,047, the last examined byte, turns the
    // answer to unknown.
    EXPECT_EQ(Detect(text + std::string(1, '\0')), kWcvtText);
    text[kWcvtDetectBytes - 1] = '\0';
    EXPECT_EQ(Detect(text), kWcvtUnknown);
    EXPECT_EQ(WcvtDetectBufferFormat(nullptr, 10, "x"), kWcvtUnknown);
}

TEST(Wcvt, AFileIsToldByItsBytesWhateverItsName)
{
    const std::string strDir = TestFolder();
    // Names and contents disagree on purpose: a .txt holds a GIF, a .gif holds words, and an empty
    // .htm stays unknown although its extension names a format.
    struct ROW {
        const char* leaf;
        std::string bytes;
        int nFormat;
    } rows[] = {
        {"a.txt", "GIF89a\x01\x00", kWcvtGif},
        {"b.gif", "Only words.", kWcvtText},
        {"c", std::string("\xFFQMC", 4), kWcvtNative},
        {"d.htm", "", kWcvtUnknown},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.leaf);
        const std::string strPath = PathJoin(strDir, row.leaf);
        TestWriteFile(strPath, row.bytes);
        EXPECT_EQ(WcvtDetectFileFormat(strPath.c_str()), row.nFormat);
    }
    // A file that cannot be found and a null path give the same answer as unrecognised bytes, so a
    // caller cannot tell these cases apart by the result.
    EXPECT_EQ(WcvtDetectFileFormat(PathJoin(strDir, "missing.gif").c_str()), kWcvtUnknown);
    EXPECT_EQ(WcvtDetectFileFormat(nullptr), kWcvtUnknown);
}

TEST(Wcvt, ConvertersNamesAndLists)
{
    // nAvail repeats the format's own number where a converter exists and is kWcvtNoConverter
    // otherwise. Having a name is a separate matter: rich text has a name and extension but no
    // converter, while 836 has neither.
    struct ROW {
        int nFormat;
        int nAvail;
        const char* pszNameAndExt;
    } rows[] = {
        {kWcvtNative, kWcvtNative, "Quillmark 6/7/8/9/10 (*.qmd)"},
        {kWcvtText, kWcvtText, "Plain Text (*.txt)"},
        {kWcvtHtml, kWcvtHtml, "HTML (*.htm)"},
        {kWcvtGif, kWcvtGif, "GIF Picture (*.gif)"},
        {kWcvtJpeg, kWcvtJpeg, "JPEG Picture (*.jpg)"},
        {kWcvtBmp, kWcvtBmp, "Windows Bitmap (*.bmp)"},
        {kWcvtPng, kWcvtPng, "PNG Picture (*.png)"},
        {kWcvtRtf, kWcvtNoConverter, "Rich Text Format (*.rtf)"},
        {836, kWcvtNoConverter, ""},
        {kWcvtUnknown, kWcvtNoConverter, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nFormat);
        EXPECT_EQ(WcvtImportDrvrIsAvail(row.nFormat), row.nAvail);
        // The buffer starts with text in it, so a format without a name passes only if the call
        // writes an empty string over "junk" as well as answering 0.
        char sz[64] = "junk";
        EXPECT_EQ(WcvtQueryTypeNameAndExt(row.nFormat, sz, sizeof sz), int(std::strlen(row.pszNameAndExt)));
        EXPECT_STREQ(sz, row.pszNameAndExt);
    }
    char szName[32];
    EXPECT_EQ(WcvtQueryTypeName(kWcvtHtml, szName, sizeof szName), 4);
    EXPECT_STREQ(szName, "HTML");
    // Four bytes leave room for three characters, too few for the text format's name. The call
    // must answer 0 and also clear the old "abc", so that no part of a name is taken for a whole
    // one.
    char szTiny[4] = "abc";
    EXPECT_EQ(WcvtQueryTypeName(kWcvtText, szTiny, sizeof szTiny), 0) << "a cut name is never answered";
    EXPECT_STREQ(szTiny, "");

    WORD awTo[8] = {};
    EXPECT_EQ(WcvtQueryToTypes(awTo, 8), 3);
    // Comparing the first three entries as a vector checks their order as well as their presence.
    EXPECT_EQ(std::vector<WORD>(awTo, awTo + 3), (std::vector<WORD>{kWcvtNative, kWcvtText, kWcvtTextLines}));
    // The first call, with no buffer, just asks how many formats there are; the second fills a
    // vector of that size and must answer the same count.
    const int cFrom = WcvtQueryFromTypes(nullptr, 0);
    std::vector<WORD> from(size_t(cFrom), 0);
    EXPECT_EQ(WcvtQueryFromTypes(from.data(), cFrom), cFrom);
    for (WORD w : from)
        EXPECT_EQ(WcvtImportDrvrIsAvail(w), w) << "every listed format has its converter";
    // Rich text is recognised and named, yet it is missing from the list of sources, in agreement
    // with its kWcvtNoConverter answer above.
    EXPECT_EQ(std::count(from.begin(), from.end(), WORD(kWcvtRtf)), 0);
}

TEST(Wcvt, EveryConversionErrorHasAText)
{
    const int errors[] = {kWcvtErrCancelled, kWcvtErrWrite, kWcvtErrCannotConvert, kWcvtErrDamaged, kWcvtErrRead,
                          kWcvtNoConverter, 12345};
    // A set drops duplicates, so it reaches the size of the array only if all seven codes, the
    // arbitrary 12345 among them, get different texts.
    std::set<std::string> texts;
    for (int nError : errors) {
        char sz[80];
        EXPECT_GT(WcvtQueryErrorString(nError, sz, sizeof sz), 0) << nError;
        texts.insert(sz);
    }
    EXPECT_EQ(texts.size(), std::size(errors)) << "each tells its own failure";
    char szShort[10];
    // Unlike a format name, an error text is cut to fit: a buffer of 10 gives 9 characters and the
    // terminator.
    EXPECT_EQ(WcvtQueryErrorString(kWcvtErrCannotConvert, szShort, sizeof szShort), 9);

    // A native document becomes plain text and a picture a BMP, GIF or JPEG; nothing else.
    WFILE* pFrom = wtopen(kWioRead | kWioWrite);
    WFILE* pTo = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(pFrom, nullptr);
    ASSERT_NE(pTo, nullptr);
    EXPECT_EQ(WcvtConvertWFP(pFrom, kWcvtText, pTo, kWcvtNative, 0, nullptr), kWcvtErrCannotConvert);
    EXPECT_EQ(WcvtConvertWFP(pFrom, kWcvtGif, pTo, kWcvtPng, 0, nullptr), kWcvtErrCannotConvert);
    EXPECT_EQ(WcvtConvertWFP(pFrom, kWcvtHtml, pTo, kWcvtGif, 0, nullptr), kWcvtErrCannotConvert);
    // This pair is supported, so the call gets past the check of formats and fails on the empty
    // source instead. That is why the error is "damaged" here and "cannot convert" in the three
    // calls before it.
    EXPECT_EQ(WcvtConvertWFP(pFrom, kWcvtGif, pTo, kWcvtBmp, 0, nullptr), kWcvtErrDamaged);   // no bytes
    // Neither a refused pair nor a failed conversion may leave bytes in the target.
    EXPECT_EQ(wfsize(pTo), 0);
    wclose(pFrom);
    wclose(pTo);
    EXPECT_EQ(wIsDocFile(nullptr), 0);
    EXPECT_EQ(wPassword5(nullptr), 0);
}

}  // namespace
