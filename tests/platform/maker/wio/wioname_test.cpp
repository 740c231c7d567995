// wioname_test.cpp: file-name records: kinds, copies, conversions, and opening by a 16-bit name.
#include "platform/filetest.h"
#include "platform/com/comobj.h"
#include "platform/maker/ofob/ofobint.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a record of kind kQmfnWide from UTF-16 text and opens it with wopen, while the file
// itself was made under the UTF-8 spelling of the same name. The read can only succeed if the
// layer turns the 16-bit text into exactly those bytes.
TEST(QMFName, AKindFourNameOpensTheFileItsTextNames)
{
    // "Résumé €.txt" with a letter outside the basic plane, as 16-bit text.
    const std::string strDir = TestFolder();
    // The last character is U+1D11E: four UTF-8 bytes here, but a pair of units (D834 DD1E) in the
    // 16-bit name, so the conversion has to join surrogates.
    const std::string strUtf8 = PathJoin(strDir, "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC\xF0\x9D\x84\x9E.txt");
    TestWriteFile(strUtf8, "hello");
    std::u16string ws;
    // Widening byte by byte is right only while the folder's path is ASCII. The step through
    // unsigned char keeps a byte of 0x80 or more from being sign-extended.
    for (char ch : strDir + "/R")
        ws += static_cast<char16_t>(static_cast<unsigned char>(ch));
    ws += u"\u00E9sum\u00E9 \u20AC\U0001D11E.txt";
    QMFNAME* pName = WioQMFNameAlloc(kQmfnWide, ws.c_str());
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->wForm, kQmfnWide);
    WFILE* pFile = wopen(pName, 1);
    ASSERT_NE(pFile, nullptr) << "commonerr " << commonerr;
    char buf[16] = {};
    // Sixteen bytes are asked for and five exist: a read that meets the end answers the count it
    // got, not an error.
    EXPECT_EQ(wread(pFile, buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(wclose(pFile), 0);
    // The name record still belongs to the test after wopen and wclose, so it is released
    // separately.
    wfreeQMFNAME(pName);
}

// Proves ownership by changing or freeing the source and then reading the record again: first the
// caller's buffer, then the original of a duplicate.
TEST(QMFName, AllocCopiesTheTextAndDupCopiesTheRecord)
{
    char szPath[] = "/tmp/one";
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, szPath);
    ASSERT_NE(pName, nullptr);
    szPath[5] = 'X';                         // the caller's buffer changes; the record does not
    EXPECT_STREQ(static_cast<const char*>(pName->pValue), "/tmp/one");
    QMFNAME* pCopy = wdupQMFNAME(pName);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy->pValue, pName->pValue);
    EXPECT_STREQ(static_cast<const char*>(pCopy->pValue), "/tmp/one");
    // Either release function takes a record from either maker: here an allocated one goes to
    // WioQMFNameFree and the duplicate to wfreeQMFNAME, and other tests pair them the other way
    // round.
    WioQMFNameFree(pName);
    EXPECT_STREQ(static_cast<const char*>(pCopy->pValue), "/tmp/one") << "the copy outlives the original";
    wfreeQMFNAME(pCopy);

    // A record the program made itself: text copied, the auxiliary pointer kept.
    int nObject = 0;
    // This record lives on the stack and points at a literal, so only its duplicate may be passed
    // to wfreeQMFNAME.
    QMFNAME program {kQmfnOleObject, const_cast<char16_t*>(u"obj"), &nObject};
    QMFNAME* pDup = wdupQMFNAME(&program);
    ASSERT_NE(pDup, nullptr);
    EXPECT_EQ(pDup->wForm, kQmfnOleObject);
    EXPECT_EQ(pDup->pAux, &nObject);
    EXPECT_NE(pDup->pValue, program.pValue);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(pDup->pValue)), u"obj");
    wfreeQMFNAME(pDup);

    // Cleared first, so that the code checked below comes from this refusal and not from an
    // earlier call.
    commonerr = 0;
    EXPECT_EQ(WioQMFNameAlloc(100, u"obj"), nullptr) << "only the program makes kinds 100 to 102";
    EXPECT_EQ(commonerr, kWioErrBadArg);
    EXPECT_EQ(WioQMFNameAlloc(kQmfnAnsi, nullptr), nullptr);
    EXPECT_EQ(wdupQMFNAME(nullptr), nullptr);
}

// The conversion either writes the whole path and answers its length without the terminator, or
// writes an empty string and answers 0. No row accepts a shortened path.
TEST(QMFName, ToAnsiConvertsOrRefusesWhole)
{
    int nItem = 0;
    // An item that tells no path, and a broker item made for a file that exists.
    struct NOPROPS : IUnknown {
        // Every interface is refused, so a conversion that asks the item for a path gets nothing
        // to ask through.
        HRESULT QueryInterface(REFIID, void** ppv) override { *ppv = nullptr; return E_NOINTERFACE; }
        // The counts are constants because the object is a local: it must never delete itself,
        // whatever the callers release.
        ULONG AddRef() override { return 2; }
        ULONG Release() override { return 1; }
    } noProps;
    const std::string strFile = PathJoin(TestFolder(), "named.qmd");
    TestWriteFile(strFile, "x");
    std::u16string wsFile(strFile.begin(), strFile.end());
    IMoniker* pBroker = nullptr;
    // The reference received here is the test's own and is given back after the loop, once the
    // last row has used the record.
    ASSERT_TRUE(SUCCEEDED(OfobItemCreate(wsFile.c_str(), IID_IMoniker, reinterpret_cast<void**>(&pBroker))));
    QMFNAME brokerItem {kQmfnItem, pBroker, nullptr};
    // 0xDC00 is a low surrogate with no high one before it, which has no UTF-8 form. It is spelled
    // as a number because a string literal cannot hold it.
    const char16_t wszBad[] = {u'a', 0xDC00, u'b', 0};
    QMFNAME ansi {kQmfnAnsi, const_cast<char*>("/a/b.qmt"), nullptr};
    QMFNAME oem {kQmfnOem, const_cast<char*>("/oem"), nullptr};
    QMFNAME wide {kQmfnWide, const_cast<char16_t*>(u"/d\u00FCr/\U0001F600"), nullptr};
    QMFNAME lone {kQmfnWide, const_cast<char16_t*>(wszBad), nullptr};
    QMFNAME item {kQmfnItem, &noProps, nullptr};
    QMFNAME embedded {kQmfnEmbedded, nullptr, &nItem};
    // cbBuffer counts bytes with the terminator. "/a/b.qmt" has 8 characters, so 9 fits and 8 is
    // refused; the 16-bit path becomes 10 UTF-8 bytes, so a buffer of 10 is one short.
    struct ROW { const char* name; const QMFNAME* pName; int cbBuffer; const char* expected; };
    const ROW rows[] = {
        {"8-bit path", &ansi, 64, "/a/b.qmt"},
        {"exactly fits", &ansi, 9, "/a/b.qmt"},
        {"one byte short", &ansi, 8, ""},
        {"OEM path", &oem, 64, "/oem"},
        {"16-bit path", &wide, 64, "/d\xC3\xBCr/\xF0\x9F\x98\x80"},
        {"16-bit path too long", &wide, 10, ""},
        {"lone surrogate", &lone, 64, ""},
        {"item without a path", &item, 64, ""},
        {"broker item", &brokerItem, 300, strFile.c_str()},
        {"embedded file", &embedded, 64, ""},
        {"no record", nullptr, 64, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[300];
        // With no zero byte in the buffer beforehand, a refused row can pass only if the call
        // itself writes the terminator.
        std::memset(sz, '#', sizeof sz);
        const int n = WioQMFNameToAnsi(r.pName, sz, r.cbBuffer);
        EXPECT_EQ(n, static_cast<int>(std::strlen(r.expected)));
        EXPECT_STREQ(sz, r.expected);
    }
    pBroker->Release();
}

// The size goes in as bytes but the answer comes back as 16-bit units without the terminator: five
// units need (5 + 1) * 2 = 12 bytes.
TEST(QMFName, ToWStrCountsItsBufferInBytes)
{
    QMFNAME ansi {kQmfnAnsi, const_cast<char*>("/gr\xC3\xBC\xC3\x9F"), nullptr};
    QMFNAME badUtf8 {kQmfnAnsi, const_cast<char*>("/\xC0\xAF"), nullptr};   // an overlong '/'
    char16_t wsz[16];
    EXPECT_EQ(WioQMFNameToWStr(&ansi, wsz, sizeof wsz), 5);
    EXPECT_EQ(std::u16string(wsz), u"/gr\u00FC\u00DF");
    EXPECT_EQ(WioQMFNameToWStr(&ansi, wsz, 12), 5) << "five units and a terminator fit in twelve bytes";
    EXPECT_EQ(WioQMFNameToWStr(&ansi, wsz, 11), 0) << "five units and a terminator need twelve";
    // The calls before left '/' in this place, so the zero shows that a refusal empties the
    // buffer.
    EXPECT_EQ(wsz[0], 0);
    // Malformed UTF-8 refuses the whole name; no replacement character is put in.
    EXPECT_EQ(WioQMFNameToWStr(&badUtf8, wsz, sizeof wsz), 0);
}

// The layout is the form in two bytes, low byte first, then the path as UTF-8 and a zero. For
// "/a/b" that makes 2 + 4 + 1 = 7 bytes.
TEST(QMFName, AsBytesItIsItsFormAndItsPathWithATerminator)
{
    int nItem = 0;
    QMFNAME ansi {kQmfnAnsi, const_cast<char*>("/a/b"), nullptr};
    QMFNAME wide {kQmfnWide, const_cast<char16_t*>(u"/\u00FC"), nullptr};
    // pValue points at a plain int here, so this row relies on the kind being turned down before
    // anything is called through the pointer.
    QMFNAME item {kQmfnItem, &nItem, nullptr};
    struct ROW { const char* name; const QMFNAME* pName; DWORD cbOut; std::vector<BYTE> bytes; };
    const ROW rows[] = {
        {"8-bit path", &ansi, 16, {0, 0, '/', 'a', '/', 'b', 0}},
        {"exactly fits", &ansi, 7, {0, 0, '/', 'a', '/', 'b', 0}},
        {"one byte short", &ansi, 6, {}},
        {"16-bit path as UTF-8", &wide, 16, {kQmfnWide, 0, '/', 0xC3, 0xBC, 0}},
        {"a kind without a path", &item, 16, {}},
        {"no record", nullptr, 16, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The buffer has 16 bytes whatever cbOut says. That leaves room to see a write past the
        // stated size, and keeps out[cb] in range for the longest expected result, 7.
        std::vector<BYTE> out(16, 0xEE);
        const DWORD cb = QMFNAMEToByte(r.pName, out.data(), r.cbOut);
        EXPECT_EQ(cb, r.bytes.size());
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + cb), r.bytes);
        // For a refused row cb is 0, so this looks at the first byte and shows that it was left
        // untouched.
        EXPECT_EQ(out[cb], 0xEE) << "nothing written past the bytes";
        // SizeofQMFNAME knows no buffer limit. In the "one byte short" row it has no reason to
        // answer 0 as the conversion does, so rows with a small cbOut are left out.
        if (r.cbOut >= 16) {
            EXPECT_EQ(SizeofQMFNAME(r.pName), r.bytes.size());
        }
    }
}

// A macro names a file by its 16-bit path: a record of kind 4 made from it, and the text of any
// record with a path back.
TEST(QMFName, MacroNamesAreSixteenBitPaths)
{
    QMFNAME* pName = MacroNameToQMFNAME(u"/m/\u00FC.qmd");
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->wForm, kQmfnWide);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(pName->pValue)), u"/m/\u00FC.qmd");
    EXPECT_EQ(MacroNameToQMFNAME(nullptr), nullptr);
    int nItem = 0;
    QMFNAME ansi {kQmfnAnsi, const_cast<char*>("/a/\xC3\xBC"), nullptr};
    // An object record has its 16-bit name in pValue, so text comes back although it is no path.
    // The embedded record has a null pValue and gives no answer.
    QMFNAME ole {kQmfnOleObject, const_cast<char16_t*>(u"Chart 1"), &nItem};
    QMFNAME embedded {kQmfnEmbedded, nullptr, &nItem};
    QMFNAME badUtf8 {kQmfnAnsi, const_cast<char*>("/\xC0\xAF"), nullptr};
    struct ROW { const char* name; const QMFNAME* pName; const char16_t* expected; };
    // The first row borrows pName, which therefore has to live until the loop is over.
    const ROW rows[] = {
        {"16-bit path", pName, u"/m/\u00FC.qmd"},
        {"8-bit path", &ansi, u"/a/\u00FC"},
        {"object name", &ole, u"Chart 1"},
        {"embedded file", &embedded, nullptr},
        {"not UTF-8", &badUtf8, nullptr},
        {"no record", nullptr, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The string is a new one that the caller owns and gives back with wfree; a null answer
        // leaves nothing to free.
        LPWSTR pwsz = QMFNAMEToMacroName(r.pName);
        if (r.expected == nullptr) {
            EXPECT_EQ(pwsz, nullptr);
            continue;
        }
        ASSERT_NE(pwsz, nullptr);
        EXPECT_EQ(std::u16string(pwsz), r.expected);
        wfree(pwsz);
    }
    wfreeQMFNAME(pName);
}

// A namespace item record holds a reference of its own, from its making or copying to its end.
TEST(QMFName, AnItemRecordHoldsItsOwnReference)
{
    // The count starts at 1 for the test's own hold, and Release only counts down, since the
    // object is a local and must not be deleted.
    struct COUNTED : IUnknown {
        ULONG cRef = 1;
        HRESULT QueryInterface(REFIID, void** ppv) override { *ppv = nullptr; return E_NOINTERFACE; }
        ULONG AddRef() override { return ++cRef; }
        ULONG Release() override { return --cRef; }
    } item;
    // The count runs 1, 2 on allocation, 3 on the copy, 2 after the first release and 1 after the
    // second: each record takes one reference and returns that one.
    QMFNAME* pName = WioQMFNameAlloc(kQmfnItem, &item);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(item.cRef, 2u);
    QMFNAME* pCopy = wdupQMFNAME(pName);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(item.cRef, 3u);
    wfreeQMFNAME(pName);
    EXPECT_EQ(item.cRef, 2u);
    WioQMFNameFree(pCopy);
    EXPECT_EQ(item.cRef, 1u);
}

}  // namespace
