// filname_test.cpp: the file-name holder: who frees what and in which order, copies and
// borrowed records, the conversions of every form, namespace names, the document-management
// test and the macro form.
#include "files/fakeitem.h"

#include "core/app.h"
#include "core/brokerref.h"
#include "core/filname.h"
#include "files/namesetter.h"
#include "files/odmapath.h"
#include "platform/com/comclass.h"
#include "platform/com/variant.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/win/heap.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A private-heap copy of an 8-bit text, for a holder to own.
char* FnHeapText(const char* psz)
{
    // The size counts the terminating zero, so the copy below ends properly. The block comes from
    // AppHeap(), the heap whose block count the tests compare before and after a release.
    auto* p = static_cast<char*>(HeapAlloc(AppHeap(), 0, std::strlen(psz) + 1));
    std::memcpy(p, psz, std::strlen(psz) + 1);
    return p;
}

// Reads up to the terminating zero, so the text must be non-null and ended. The result can be
// compared directly with u"" literals.
std::u16string FnWideText(const WCHAR16* pw)
{
    std::u16string s;
    while (*pw != 0)
        s += char16_t(*pw++);
    return s;
}

TEST(FilNameRelease, FreesTextThenRecordThenItemAndLeavesEveryFieldZero)
{
    // Taken before the holder gets its record. If the count is back at this number after the
    // destroy, the record and the text have both been freed.
    const size_t nBlocks = PlatHeapBlockCount(AppHeap());
    CFakeNameItem item(u"@DADedadar\\Docs\\a.qmd");
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    ASSERT_NE(h.pName, nullptr);
    ASSERT_TRUE(FilNameSet(&h, kQmfnAnsi, FnHeapText("/a/b.qmd")));
    // Marks the text as the holder's to free. The set call is given a plain pointer, and it is
    // this flag that says who releases it.
    h.fOwnsText = TRUE;
    h.pItem = SysBrokerRefWrap(&item, nullptr);
    ASSERT_NE(h.pItem, nullptr);
    // One reference is the test's own and the other was taken for the broker wrapper. The destroy
    // must drop the second and leave the first.
    ASSERT_EQ(item.Refs(), 2u);
    size_t nBlocksAtRelease = 0;
    // The hook runs while the item is being released and notes the heap count at that moment. It
    // can equal nBlocks only if text and record went first, so this one number checks the order as
    // well as the result.
    item.onRelease = [&] { nBlocksAtRelease = PlatHeapBlockCount(AppHeap()); };
    FilNameDestroy(&h);
    EXPECT_EQ(item.Refs(), 1u) << "the broker reference is gone";
    EXPECT_EQ(nBlocksAtRelease, nBlocks) << "text and record were freed before the broker reference";
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), nBlocks);
    const FILNAMEHOLDER zero{};
    // Comparing the whole structure catches any field the destroy leaves set, which a list of
    // single checks could miss when a field is added.
    EXPECT_EQ(std::memcmp(&h, &zero, sizeof h), 0);
    FilNameDestroy(&h);                        // a second release finds nothing to free
    EXPECT_EQ(item.Refs(), 1u);
}

TEST(FilNameRelease, EachRecordGoesToTheAllocatorThatMadeIt)
{
    CFakeNameItem item(u"@DADedadar\\x");
    const size_t nBlocks = PlatHeapBlockCount(AppHeap());
    // A file-layer record gives its item reference back through wfreeQMFNAME.
    FILNAMEHOLDER lib{};
    // The record takes its own reference on the item, hence the count of 2 below. The flag set
    // next sends the destroy through the file layer's release, which gives that reference back.
    lib.pName = WioQMFNameAlloc(kQmfnItem, &item);
    lib.fLibraryRecord = TRUE;
    EXPECT_EQ(item.Refs(), 2u);
    FilNameDestroy(&lib);
    EXPECT_EQ(item.Refs(), 1u);
    // A borrowed record, and its text, stay with their owner.
    char szText[] = "/kept";
    // Record and text both live on the stack. A holder that freed either would pass the heap a
    // pointer it never handed out.
    QMFNAME other{kQmfnAnsi, szText, nullptr};
    FILNAMEHOLDER borrowed;
    // Constructing allocates a record on the private heap. The attach that follows must free that
    // one before it points at the borrowed record, or the block count stays one too high.
    FilNameConstruct(&borrowed);
    FilNameAttach(&borrowed, &other);
    EXPECT_EQ(borrowed.pName, &other);
    EXPECT_TRUE(borrowed.fBorrowed);
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), nBlocks) << "attaching released the constructed record";
    QMFNAME second{kQmfnAnsi, szText, nullptr};
    FilNameAttach(&borrowed, &second);         // the first record is not freed by the replacement
    FilNameDestroy(&borrowed);
    // Read after the destroy to show that the borrowed records were not cleared either: the holder
    // drops its pointer and leaves their fields alone.
    EXPECT_EQ(other.pValue, szText);
    EXPECT_EQ(second.pValue, szText);
    EXPECT_STREQ(szText, "/kept");
    EXPECT_EQ(PlatHeapBlockCount(AppHeap()), nBlocks);
}

TEST(FilNameCopy, CopyOfItselfDoesNothingAndACopyIsTheLibrarys)
{
    FILNAMEHOLDER h;
    // The holder is neither constructed nor zeroed beforehand, so this call has to set it up from
    // nothing.
    FilNameInitForm(&h, kQmfnAnsi, "/same");
    QMFNAME* pBefore = h.pName;
    // A copy that released the target before reading the source would destroy its own source here.
    // The same record pointer and the same text afterwards show that nothing was released or
    // rebuilt.
    EXPECT_EQ(FilNameCopyFrom(&h, &h), &h);
    EXPECT_EQ(h.pName, pBefore);
    EXPECT_STREQ(static_cast<const char*>(h.pName->pValue), "/same");

    FILNAMEHOLDER copy;
    FilNameConstruct(&copy);
    FilNameCopyFrom(&copy, &h);
    FilNameDestroy(&h);                        // the copy holds its own text
    ASSERT_NE(copy.pName, nullptr);
    // The flags decide how the copy is freed later: its record is the file layer's and goes back
    // there, even though the source's record was made in another way.
    EXPECT_TRUE(copy.fLibraryRecord);
    EXPECT_FALSE(copy.fBorrowed);
    EXPECT_STREQ(static_cast<const char*>(copy.pName->pValue), "/same");
    FilNameDestroy(&copy);

    // A holder that borrows another's record can copy from it.
    QMFNAME rec{kQmfnWide, const_cast<char16_t*>(u"/w"), nullptr};
    FILNAMEHOLDER a{};
    FILNAMEHOLDER b{};
    FilNameAttach(&a, &rec);
    FilNameAttach(&b, &rec);
    // Both holders point at the same record, so source and target share storage although the
    // holders differ. The target must end with a record of its own, not with rec.
    FilNameCopyFrom(&b, &a);
    ASSERT_NE(b.pName, &rec);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(b.pName->pValue)), u"/w");
    FilNameDestroy(&a);
    FilNameDestroy(&b);
}

// The conversions of every form into buffers that fit and that do not.
TEST(FilNameConvert, FormsZeroTwoAndFourCopyAtMostNMinusOneAndEndTheText)
{
    CFakeNameItem item(u"@DADedadar\\Docs\\r.qmd");
    item.props[kOfobPropFileName] = u"/home/u/r.qmd";
    QMFNAME itemName{kQmfnItem, &item, nullptr};
    // One row drives both conversions. n is the buffer size given to each, in bytes for the 8-bit
    // call and in 16-bit units for the wide one.
    struct ROW {
        const char* name;
        WORD wForm;
        const void* pValue;
        int n;
        BOOL fAnsi;
        const char* pszAnsi;
        BOOL fWide;
        std::u16string wide;
    };
    // n includes the terminator. With n = 5, "/tmp/a.qmd" becomes "/tmp", four characters and a
    // zero, and with n = 3 "/w/abc" becomes "/w". Both still return TRUE, so a cut is not reported
    // to the caller. The bytes C3 BC are the UTF-8 form of U+00FC, which is one unit in the wide
    // text.
    const ROW rows[] = {
        {"8-bit path", kQmfnAnsi, "/tmp/a.qmd", 64, TRUE, "/tmp/a.qmd", TRUE, u"/tmp/a.qmd"},
        {"8-bit path cut", kQmfnAnsi, "/tmp/a.qmd", 5, TRUE, "/tmp", TRUE, u"/tmp"},
        {"OEM path", kQmfnOem, "/oem/\xC3\xBC", 64, TRUE, "/oem/\xC3\xBC", TRUE, u"/oem/\u00FC"},
        {"16-bit path", kQmfnWide, u"/w/\u00FC.qmd", 64, TRUE, "/w/\xC3\xBC.qmd", TRUE, u"/w/\u00FC.qmd"},
        {"16-bit path cut", kQmfnWide, u"/w/abc", 3, TRUE, "/w", TRUE, u"/w"},
        {"namespace item", kQmfnItem, &item, 64, TRUE, "/home/u/r.qmd", TRUE, u"/home/u/r.qmd"},
        {"a form outside 0, 1, 2 and 4", 3, "/x", 64, FALSE, "", FALSE, u""},
        {"an OLE object name", kQmfnOleObject, u"obj", 64, FALSE, "", FALSE, u""},
        {"no text", kQmfnAnsi, nullptr, 64, FALSE, "", FALSE, u""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        QMFNAME rec{r.wForm, const_cast<void*>(r.pValue), nullptr};
        FILNAMEHOLDER h{};
        FilNameAttach(&h, r.wForm == kQmfnItem ? &itemName : &rec);
        // Four elements more than the call is told about, all filled with a marker, so that a
        // write past n shows up at index n instead of damaging memory.
        std::vector<char> ansi(size_t(r.n) + 4, '#');
        std::vector<WCHAR16> wide(size_t(r.n) + 4, 0x2323);
        EXPECT_EQ(FilNameToAnsi(&h, ansi.data(), r.n), r.fAnsi);
        EXPECT_EQ(FilNameToWide(&h, wide.data(), r.n), r.fWide);
        // The text is compared only on success. After FALSE the test makes no demand on what the
        // buffer holds below n.
        if (r.fAnsi) {
            EXPECT_STREQ(ansi.data(), r.pszAnsi);
        }
        if (r.fWide) {
            EXPECT_EQ(FnWideText(wide.data()), r.wide);
        }
        EXPECT_EQ(ansi[size_t(r.n)], '#') << "nothing written past n bytes";
        EXPECT_EQ(wide[size_t(r.n)], 0x2323) << "nothing written past n units";
        // Display names: a path's are its conversions.
        if (r.wForm != kQmfnItem) {
            std::vector<char> disp(size_t(r.n) + 4, '#');
            EXPECT_EQ(FilNameToAnsiDisplayName(&h, disp.data(), r.n), r.fAnsi);
            if (r.fAnsi) {
                EXPECT_STREQ(disp.data(), r.pszAnsi);
            }
        }
        FilNameDestroy(&h);
    }
}

// Shared and alternate names look at what the buffer holds before they fill it.
TEST(FilNameConvert, SharedAndAlternateNamesFollowWhatTheBufferHolds)
{
    // The three properties hold three different words, so the text that comes back tells which
    // property was read.
    CFakeNameItem item(u"@DADedadar\\:Internet\\site\\p.htm");
    item.props[kOfobPropAltName] = u"alt";
    item.props[kOfobPropFileName] = u"file";
    item.props[kOfobPropSharedName] = u"shared";
    QMFNAME itemName{kQmfnItem, &item, nullptr};
    QMFNAME path{kQmfnAnsi, const_cast<char*>("/p/q.qmd"), nullptr};
    struct ROW {
        const char* name;
        QMFNAME* pName;
        bool fAlternate;
        const char* pszBefore;
        BOOL fResult;
        const char* pszAfter;
    };
    // The item rows all use the same item, and only the earlier buffer text and the function
    // called change the answer. Shared gives "shared" for an internet place and otherwise "file".
    // Alternate gives "shared" for a document-management or desktop text and otherwise "alt". A
    // path record ignores the buffer and returns itself.
    const ROW rows[] = {
        {"shared: an internet item", &itemName, false, "@DADedadar\\:Internet\\site", TRUE, "shared"},
        {"shared: another item gives the path its file has", &itemName, false, "@DADedadar\\Docs", TRUE, "file"},
        {"shared: a path", &path, false, ":Internet", TRUE, "/p/q.qmd"},
        {"alternate: a document-management item", &itemName, true, "x::ODMA\\dm\\1", TRUE, "shared"},
        {"alternate: a desktop item", &itemName, true, "@DADedadar\\Docs", TRUE, "shared"},
        {"alternate: any other item", &itemName, true, "ftp://site", TRUE, "alt"},
        {"alternate: a path", &path, true, "::ODMA", TRUE, "/p/q.qmd"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FILNAMEHOLDER h{};
        FilNameAttach(&h, r.pName);
        char sz[64] = {};
        // The buffer is input as well as output, so it has to hold an ended text before the call.
        std::strcpy(sz, r.pszBefore);
        const BOOL f = r.fAlternate ? FilNameToAnsiAlternate(&h, sz, sizeof sz) : FilNameToAnsiShared(&h, sz, sizeof sz);
        EXPECT_EQ(f, r.fResult);
        if (r.fResult) {
            EXPECT_STREQ(sz, r.pszAfter);
        }
        FilNameDestroy(&h);
    }
    // The item's display name, through a bind context.
    FILNAMEHOLDER h{};
    FilNameAttach(&h, &itemName);
    WCHAR16 aw[64];
    char sz[64];
    ASSERT_TRUE(FilNameToWideDisplayName(&h, aw, 64));
    EXPECT_EQ(FnWideText(aw), u"@DADedadar\\:Internet\\site\\p.htm");
    // Room for 11 bytes holds the ten characters of "@DADedadar" and the zero, so the display name
    // is cut exactly there.
    ASSERT_TRUE(FilNameToAnsiDisplayName(&h, sz, 11));
    EXPECT_STREQ(sz, "@DADedadar");
    FilNameDestroy(&h);
    EXPECT_EQ(item.Refs(), 1u) << "the conversions hold no reference of their own afterwards";
}

TEST(FilNameOdma, TheMarkerAnywhereNamesADocumentManagementPath)
{
    struct ROW { const char* name; const char* psz; BOOL f; };
    // The marker needs both colons and capital letters and may stand anywhere in the text. Null is
    // accepted and answers FALSE, like the empty text.
    const ROW rows[] = {
        {"at the start", "::ODMA\\DM\\1234", TRUE},
        {"inside a desktop path", "@DADedadar\\::ODMA\\DM\\7", TRUE},
        {"at the end", "/x/::ODMA", TRUE},
        {"letters without the colons", "/home/odma/ODMA.qmd", FALSE},
        {"one colon", "@DADedadar\\:ODMA", FALSE},
        {"lower case", "::odma\\x", FALSE},
        {"empty", "", FALSE},
        {"null", nullptr, FALSE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtIsOdmaPath(r.psz), r.f);
    }
}

TEST(FilNameNamespace, APathBecomesAnItemTheHolderKeepsAndReads)
{
    CoInitialize(nullptr);
    OfobRevoke();                              // ours, as start-up publishes it
    ASSERT_EQ(OfobPublish(), S_OK);
    const std::string strFile = TestHome() + "/ns-note.qmd";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the holder looks it up.
    std::ofstream(strFile) << "x";
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    // For this form the argument is a path to be turned into an item, not a text to keep. That is
    // why the record ends up as the library's and the owns-text flag stays off.
    ASSERT_TRUE(FilNameSet(&h, kQmfnItem, strFile.c_str()));
    ASSERT_NE(h.pName, nullptr);
    EXPECT_EQ(h.pName->wForm, kQmfnItem);
    EXPECT_TRUE(h.fLibraryRecord);
    EXPECT_FALSE(h.fOwnsText);
    char sz[512];
    ASSERT_TRUE(FilNameToAnsi(&h, sz, sizeof sz));
    EXPECT_EQ(std::string(sz), strFile) << "the item's path property";
    ASSERT_TRUE(FilNameToAnsiDisplayName(&h, sz, sizeof sz));
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(std::string(sz).rfind("@DADedadar\\", 0), 0u) << sz;
    // A copy keeps the item alive after the first holder is gone.
    FILNAMEHOLDER copy{};
    FilNameCopyFrom(&copy, &h);
    FilNameDestroy(&h);
    ASSERT_TRUE(FilNameToAnsi(&copy, sz, sizeof sz));
    EXPECT_EQ(std::string(sz), strFile);
    // A path with nothing existing makes no item: the record keeps form 1 without one.
    EXPECT_FALSE(FilNameSet(&copy, kQmfnItem, "@DADedadar\\Nowhere\\x"));
    ASSERT_NE(copy.pName, nullptr);
    EXPECT_EQ(copy.pName->pValue, nullptr);
    EXPECT_FALSE(FilNameToAnsi(&copy, sz, sizeof sz));
    // SetNamespacePath on its own leaves the record as it was.
    FILNAMEHOLDER path;
    FilNameInitForm(&path, kQmfnAnsi, "/kept/as/is");
    QMFNAME* pBefore = path.pName;
    EXPECT_FALSE(FilNameSetNamespacePath(&path, "@DADedadar\\Nowhere\\x"));
    EXPECT_EQ(path.pName, pBefore);
    EXPECT_STREQ(static_cast<const char*>(path.pName->pValue), "/kept/as/is");
    FilNameDestroy(&path);
    FilNameDestroy(&copy);
    // Revoked while COM is still initialised; the uninitialise call comes last.
    OfobRevoke();
    CoUninitialize();
}

TEST(FilNameMacro, AMacroNameIsTheLibrarysRecordAndComesBackAsText)
{
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    const WCHAR16 awName[] = {'/', 'm', '/', 0xFC, '.', 'q', 'm', 'd', 0};
    // The returned pointer is the holder's own record, so the caller must not free it. It goes
    // with the holder.
    QMFNAME* pName = FilNameSetMacroName(&h, awName);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(h.pName, pName);
    EXPECT_TRUE(h.fLibraryRecord);
    EXPECT_EQ(pName->wForm, kQmfnWide);
    std::vector<WCHAR16> text;
    ASSERT_TRUE(FilNameMacroForm(&h, &text));
    // The vector includes the terminating zero: awName has nine elements and the end iterator lies
    // after the zero.
    EXPECT_EQ(text, std::vector<WCHAR16>(std::begin(awName), std::end(awName)));
    FilNameDestroy(&h);
    // An 8-bit path's macro form is its 16-bit text; a name without text has none.
    FilNameInitForm(&h, kQmfnAnsi, "/a/\xC3\xBC");
    ASSERT_TRUE(FilNameMacroForm(&h, &text));
    EXPECT_EQ(text, (std::vector<WCHAR16>{'/', 'a', '/', 0xFC, 0}));
    // The vector still holds the text of the previous call, so finding it empty below proves that
    // a failing call clears it.
    FilNameSet(&h, kQmfnAnsi, nullptr);
    EXPECT_FALSE(FilNameMacroForm(&h, &text));
    EXPECT_TRUE(text.empty());
    FilNameDestroy(&h);
}

}  // namespace
