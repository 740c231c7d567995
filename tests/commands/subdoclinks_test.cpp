// subdoclinks_test.cpp: master documents: subdocuments included, condensed into their files
// (written as clip files into the test's folder) and expanded from them again, damaged codes and
// files refused with the text unchanged, the file layer's answers followed, MasterDocCondense's
// parameters, MasterDocExpand over real expansions, and the two queries.
#include "edittest.h"
#include "commands/celltest.h"

#include "commands/subdoclinks.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/reformat.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "files/apphooks.h"
#include "files/namesetter.h"
#include "files/subdocfile.h"
#include "support/testhome.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "tools/writetargetseams.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds texts out of letters and subdocument codes, runs the include, condense, expand and query
// routines on them, and checks what is left in the text, the packet use counts, the cursor and the
// disk. A file-name packet ties these together: a link holds one use of it, an expanded
// subdocument two, one for the start code and one for the end code. Tests therefore raise the
// count of a new packet before they lay out a bracketed subdocument. Questions to the user and the
// write-target check are answered from static data and global records, which are put back after
// the test.
class SubdocLinks : public ClipTest {
protected:
    // The base class is set up first, then the hooks record is copied before its question hook is
    // replaced, so that TearDown puts back the record as it was found. With IDNO as the starting
    // answer, a test that says nothing about a missing file gets a refusal to go on.
    void SetUp() override
    {
        ClipTest::SetUp();
        m_savedHooks = g_filAppHooks;
        // A missing subdocument file asks whether to go on without it.
        g_filAppHooks.pfnAskMessage = [](UINT, const char*, UINT) { return s_nGoOnAnswer; };
        s_nGoOnAnswer = IDNO;
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        g_eng.doc.bModified = 0;
    }
    // Undoes SetUp in reverse order and leaves the base class for last. Removing a file may fail
    // because a test deleted it or did not create it, and that result is dropped on purpose.
    void TearDown() override
    {
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        g_filAppHooks = m_savedHooks;
        for (const std::string& s : m_files)
            (void)std::remove(s.c_str());
        ClipTest::TearDown();
    }
    // A file of the test's folder, removed at the end.
    std::string Path(const char* pszName)
    {
        std::string s = TestHome() + "/" + pszName;
        // The path is noted whether or not a file is ever made there, so a test can register a
        // name just to have it cleaned up. The string is returned by value and stays valid when
        // the vector grows.
        m_files.push_back(s);
        return s;
    }
    // A new file-name packet (type 12) keeping the path, with one use.
    WORD NamePacket(const std::string& path)
    {
        // The holder is a temporary carrier: it is filled from the path, stored into the packet
        // area and destroyed before the id is returned. An id of 0 means that nothing was stored.
        // EXPECT is used because ASSERT cannot appear in a function that returns a value, so after
        // such a failure the caller goes on with packet 0.
        FILNAMEHOLDER h{};
        FilNameInitForm(&h, kQmfnAnsi, path.c_str());
        const DWORD dwId = FilNameStoreInPacket(&h, m_pArea, 0, kEdtPktSubdocName);
        FilNameDestroy(&h);
        EXPECT_NE(dwId, 0u);
        return WORD(dwId);
    }
    // The name a file-name packet keeps, as 8-bit text; "?" when it cannot be read.
    std::string NameOf(WORD wPacket) const
    {
        FILNAMEHOLDER h{};
        FilNameConstruct(&h);
        char sz[512] = {};
        // The conversion runs only when the load succeeded, and it must come before the destroy
        // call because it reads the name through the holder. An empty conversion result counts as
        // unreadable and gives "?".
        const bool fRead = FilNameLoadFromPacket(&h, m_pArea, wPacket) && WioQMFNameToAnsi(h.pName, sz, sizeof sz) > 0;
        FilNameDestroy(&h);
        return fRead ? sz : "?";
    }
    static BYTES Link(WORD wPacket) { return VI(kEdtCodeSubdocLink, {wPacket}, {0, 0}, 0x00); }
    // The level is the third data byte, at index 2, where Codes() looks for it. An end code
    // repeats the packet as the first of three ids and leaves the other two 0, while a link has
    // one id and no level byte. The damaged rows further down are these layouts with a piece cut
    // off.
    static BYTES Start(WORD wPacket, BYTE bLevel = 0) { return VI(kEdtCodeSubdocStart, {wPacket}, {0, 0, bLevel}, 0x01); }
    static BYTES End(WORD wPacket, BYTE bLevel = 0) { return VI(kEdtCodeSubdocEnd, {wPacket, 0, 0}, {0, 0, bLevel}, 0x01); }
    // The characters of the current text, codes left out.
    std::string Plain() const
    {
        std::string s;
        const BYTES text = Text();
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            // A byte from 0xD0 to 0xEF opens a code whose whole length stands low byte first in
            // its third and fourth bytes: 0C 00 there skips 12 bytes. The bound on i + 3 keeps
            // both length bytes inside the text. Skipping the code as a whole keeps letters in its
            // data out of the result.
            if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                i += size_t(text[i + 2] | (text[i + 3] << 8));
                continue;
            }
            // Only a to z are collected, so test texts and the expected strings have to use
            // lowercase letters. Capitals, digits and other single bytes are stepped over
            // silently.
            if (b >= 'a' && b <= 'z')
                s.push_back(char(b));
            ++i;
        }
        return s;
    }
    // The subdocument codes of the current text in order, as "L3" (link of packet 3), "S3:1"
    // (start, level 1) and "E3:1" (end).
    std::string Codes() const
    {
        std::string s;
        const BYTES text = Text();
        for (size_t i = 0; i + 3 < text.size();) {
            if (text[i] < 0xD0 || text[i] > 0xEF) {
                ++i;
                continue;
            }
            const size_t cb = size_t(text[i + 2] | (text[i + 3] << 8));
            VARCODEVIEW v{};
            // The code must parse within the bytes that remain and must carry at least one id,
            // since the first id is what gets printed. A link without ids is therefore left out of
            // the string rather than shown with a made-up number.
            if (cb != 0 && EngVarCodeParse(text.data() + i, text.size() - i, &v) && v.bGroup == 0xD4 && v.nIds > 0) {
                const WORD w = WORD(v.bGroup | (v.bSubgroup << 8));
                const char c = w == kEdtCodeSubdocLink ? 'L' : w == kEdtCodeSubdocStart ? 'S' : w == kEdtCodeSubdocEnd ? 'E' : 0;
                if (c != 0) {
                    s += (s.empty() ? "" : " ") + std::string(1, c) + std::to_string(WdsGetU16(v.pIds));
                    // A level is added only when the third data byte exists, and not for links. A
                    // subdocument of packet 5 expanded at level 4 reads "S5:4 E5:4", and condensed
                    // it reads "L5".
                    if (c != 'L' && v.cbData > 2)
                        s += ":" + std::to_string(v.pData[2]);
                }
            }
            // A length of 0 would keep the walk on the same byte for good, so it advances by one
            // instead.
            i += cb == 0 ? 1 : cb;
        }
        return s;
    }
    // Writes a subdocument file holding the letters: a text of the expanded subdocument is
    // condensed with saving.
    void WriteSubdoc(const std::string& path, const std::string& letters)
    {
        // The packet comes with one use and the increment adds the second, matching the two
        // bracket codes laid out next. The cursor is put before the start code, where the condense
        // expects it. The packet made here is not handed back, so a test that links the file makes
        // another one for the same path. An ASSERT failing here ends this helper but not the
        // calling test.
        const WORD w = NamePacket(path);
        (void)incrementPrefixCount(m_pArea, w);   // the start and the end code hold one use each
        Make({Start(w), Ch(letters), End(w)}, 0);
        ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), 0);
    }
    static int Condense(const std::vector<TCELL>& cells)
    {
        // The handler is called directly with a token filled from the cells, so the result is the
        // handler's own and does not pass through command dispatch.
        CQMToken tok(0x0107);
        FillTokenCells(tok, cells);
        return MasterDocCondense(&tok);
    }
    // Widens the string one char at a time, which is right for ASCII paths.
    static std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    // The write-target check's answers for the next saves, and the name a renaming answer gives.
    static void ScriptWriteTarget(const std::vector<int>& answers, int nReplaceAnswer, const char* pszNewName = "")
    {
        // The record is cleared first so that answers left from an earlier row cannot be used up
        // by the next save. cAnswers is both the count and the next free index: {2} leaves the
        // answer 2 at index 0 and a count of 1, while an empty list leaves the check unscripted.
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        for (int n : answers)
            g_fndWriteTargetSeams.anAnswers[g_fndWriteTargetSeams.cAnswers++] = n;
        g_fndWriteTargetSeams.nReplaceAnswer = nReplaceAnswer;
        std::snprintf(g_fndWriteTargetSeams.szNewName, sizeof g_fndWriteTargetSeams.szNewName, "%s", pszNewName);
    }
    static bool Exists(const std::string& strPath)
    {
        // Existence is judged by opening for reading, so a file that cannot be opened counts as
        // missing. The handle is closed at once, which leaves the file free to be removed or
        // rewritten.
        FILE* f = std::fopen(strPath.c_str(), "rb");
        if (f != nullptr)
            std::fclose(f);
        return f != nullptr;
    }
    // Static because the question hook is a lambda without captures, turned into a plain function
    // pointer, and so cannot reach the fixture object.
    static inline int s_nGoOnAnswer = IDNO;
    FILAPPHOOKS m_savedHooks{};
    std::vector<std::string> m_files;
};

// The text's subdocument codes and letters, as Codes() and Plain() give them.
#define EXPECT_SUBDOCS(codes, letters)                                                                       \
    do {                                                                                                    \
        EXPECT_EQ(Codes(), codes);                                                                          \
        EXPECT_EQ(Plain(), letters);                                                                        \
    } while (0)

// Takes one subdocument through a saving condense, an expansion and a condense without saving, and
// follows the use count of its packet through 2, 1, 2 and 1. The start code is laid out at level 2
// but comes back at level 4, because the level is taken from the argument of the expansion and not
// from the link.
TEST_F(SubdocLinks, ACondensedTextComesBackWhenItsLinkIsExpanded)
{
    const std::string path = Path("a.qmd");
    const WORD w = NamePacket(path);
    const std::string n = std::to_string(w);
    (void)incrementPrefixCount(m_pArea, w);
    // The last argument of Make counts pieces, not bytes: 1 puts the cursor behind "ab", at offset
    // 2, where the start code begins.
    Make({Ch("ab"), Start(w, 2), Ch("sub"), End(w, 2), Ch("cd")}, 1);
    EngSeamCallsClear();
    ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), 0);
    EXPECT_SUBDOCS("L" + n, "abcd");
    EXPECT_EQ(getPrefixCount(m_pArea, w), 1) << "the link holds the one use";
    EXPECT_TRUE(Exists(path)) << "the subdocument's file was written";
    // A code ends with its group byte, so 0xD4 just before the cursor shows that the cursor is
    // behind the link and not in front of it.
    EXPECT_EQ(Text()[Cursor() - 1], 0xD4) << "the cursor stands after the link";

    // The file is a document whose header records its size.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    BYTES file;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
        file.push_back(BYTE(c));
    std::fclose(f);
    // Must hold before the size field is read, because the next check reads the buffer at a fixed
    // header offset.
    ASSERT_GE(file.size(), size_t(kQmcHeaderSize));
    EXPECT_EQ(WdsGetU32(file.data() + kQmcOffSize), DWORD(file.size()));

    // The condense left the cursor behind the link, while the expansion works on the link that
    // follows the cursor, so the cursor goes back to offset 2 first.
    MoveTo(2);
    ASSERT_EQ(EdtExpandSubdoc(4), 0);
    EXPECT_SUBDOCS("S" + n + ":4 E" + n + ":4", "absubcd");
    EXPECT_EQ(getPrefixCount(m_pArea, w), 2) << "one use for each bracket code";
    EXPECT_EQ(Cursor(), 2u) << "before the start code";
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the inserted text is not left selected";

    // Condensing without saving leaves the file alone.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // The file was removed just before, so if this condense wrote anything the file would exist
    // again, which the last check of the test rules out.
    ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseOnly, 0), 0);
    EXPECT_SUBDOCS("L" + n, "abcd");
    EXPECT_EQ(getPrefixCount(m_pArea, w), 1);
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

// Saving a subdocument and expanding it again, over and over, gives back the same text: the
// clip's empty initial-codes group does not pile up in it.
TEST_F(SubdocLinks, RepeatedSaveAndExpandKeepsTheSubdocumentsText)
{
    const std::string path = Path("cycle.qmd");
    const WORD w = NamePacket(path);
    (void)incrementPrefixCount(m_pArea, w);
    Make({Ch("ab"), Start(w, 2), Ch("sub"), End(w, 2), Ch("cd")}, 1);
    // Counts the codes of group 0xDD by stepping over whole codes, so that a 0xDD byte inside the
    // data of some other code is not taken for one. A length of 0 advances by one byte to keep the
    // loop going.
    const auto groupCodes = [this]() {
        const BYTES text = Text();
        int c = 0;
        for (size_t i = 0; i + 3 < text.size();) {
            const size_t cb = text[i] >= 0xD0 && text[i] <= 0xEF ? size_t(text[i + 2] | (text[i + 3] << 8)) : 1;
            c += text[i] == 0xDD ? 1 : 0;
            i += cb == 0 ? 1 : cb;
        }
        return c;
    };
    // The count must be 0 after the first round already. Two more rounds show that text read back
    // from a saved file can be saved again without growing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), 0);
        MoveTo(2);
        ASSERT_EQ(EdtExpandSubdoc(4), 0);
        EXPECT_EQ(Plain(), "absubcd");
        EXPECT_EQ(groupCodes(), 0) << "no initial-codes group came in with the text";
        MoveTo(3);
    }
}

TEST_F(SubdocLinks, SubdocIncludeKeepsTheNameInAPacketOfItsOwn)
{
    Make({Ch("a"), Ch("b")}, 1);
    CQMToken tok(0x00B8);
    FillTokenCells(tok, {{'s', 0, u"/docs/part1.qmd"}});
    EXPECT_EQ(SubdocInclude(&tok), 0);
    // The search starts at id 0 and finds the first packet of the name type, which is the one the
    // include has just made. The later search from w + 1 can only find a different packet, and so
    // proves that the second include did not share the first one.
    const WORD w = WORD(getPrefix(m_pArea, kEdtPktSubdocName, 0));
    ASSERT_NE(w, 0);
    EXPECT_EQ(NameOf(w), "/docs/part1.qmd");
    EXPECT_SUBDOCS("L" + std::to_string(w), "ab");
    EXPECT_EQ(getPrefixCount(m_pArea, w), 1);
    EXPECT_EQ(Text()[Cursor() - 1], 0xD4) << "the insertion point ends after the link";
    VARCODEVIEW v{};
    const BYTES text = Text();
    // The letter "a" takes offset 0, so the link's code starts at offset 1.
    ASSERT_TRUE(EngVarCodeParse(text.data() + 1, text.size() - 1, &v));
    EXPECT_EQ(v.bFlags, 0x80);
    EXPECT_EQ(v.nIds, 1u);
    ASSERT_EQ(v.cbData, 2u);
    EXPECT_EQ(WdsGetU16(v.pData), 0);

    // A second include of the same file takes a packet of its own.
    EXPECT_EQ(SubdocInclude(&tok), 0);
    EXPECT_NE(getPrefix(m_pArea, kEdtPktSubdocName, w + 1u), 0u);
    EXPECT_TRUE(Notices().empty());

    struct ROW {
        const char* name;
        std::vector<TCELL> cells;
    } rows[] = {
        {"no parameter", {}},
        {"an empty name", {{'s', 0, u""}}},
        {"a number in place of the name", {{'i', 7}}},
    };
    // A refused include still returns 0, and the notice is the sole sign of the failure. The count
    // read for id 0 is compared before and after to show that no name packet is left behind
    // without a link to use it.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES before = Text();
        const LONG lBound = getPrefixCount(m_pArea, 0);
        CQMToken bad(0x00B8);
        FillTokenCells(bad, row.cells);
        EXPECT_EQ(SubdocInclude(&bad), 0);
        EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeSubdocPacket});
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(getPrefixCount(m_pArea, 0), lBound) << "no packet made";
    }
}

// Each row breaks one part of a code that the workers need: the level byte, the packet id, or the
// end code's list of ids. The refusal has to come before any side effect, so the text, cursor, use
// count, notices and disk are all checked. One packet with two uses serves the whole table because
// no row may consume a use.
TEST_F(SubdocLinks, DamagedCodesStopTheWorkersWithTheTextUnchanged)
{
    const WORD w = NamePacket(Path("d.qmd"));
    (void)incrementPrefixCount(m_pArea, w);
    struct ROW {
        const char* name;
        BYTES first;
        BYTES second;
        bool fExpand;
    } rows[] = {
        {"a start code without its level byte", VI(kEdtCodeSubdocStart, {w}, {0, 0}, 0x01), End(w), false},
        {"a start code without ids", W(kEdtCodeSubdocStart, 0x01, {0, 0, 2}), End(w), false},
        {"an end code with one id", Start(w), VI(kEdtCodeSubdocEnd, {w}, {0, 0, 2}, 0x01), false},
        {"an end code without its level byte", Start(w), VI(kEdtCodeSubdocEnd, {w, 0, 0}, {0, 0}, 0x01), false},
        {"a link without ids", W(kEdtCodeSubdocLink, 0, {0, 0}), Ch("x"), true},
        {"a link naming packet 0", VI(kEdtCodeSubdocLink, {0}, {0, 0}), Ch("x"), true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), row.first, Ch("in"), row.second, Ch("cd")}, 1);
        const BYTES before = Text();
        EngSeamCallsClear();
        for (int nSave : {kEdtCondenseOnly, kEdtCondenseSave}) {
            MoveTo(2);
            // Both routines answer 1 for a damaged code. The rows with a link go to the expansion,
            // where the save mode has no part, so for them the second pass is a plain repeat.
            EXPECT_EQ(row.fExpand ? EdtExpandSubdoc(0) : EdtCondenseSubdoc(nSave, 0), 1);
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(Cursor(), 2u);
        }
        EXPECT_FALSE(Exists(TestHome() + "/d.qmd")) << "no file is written";
        EXPECT_EQ(getPrefixCount(m_pArea, w), 2);
        EXPECT_TRUE(Notices().empty());
    }
}

TEST_F(SubdocLinks, AMissingEndCodeIsReportedAndTheTextStays)
{
    const WORD w = NamePacket(Path("e.qmd"));
    const WORD wOther = NamePacket(Path("f.qmd"));
    // An end code is present but names another packet, so it does not close the subdocument: start
    // and end are matched by packet and not merely by order.
    Make({Ch("ab"), Start(w), Ch("in"), End(wOther), Ch("cd")}, 1);
    const BYTES before = Text();
    for (int nSave : {kEdtCondenseOnly, kEdtCondenseSave}) {
        SCOPED_TRACE(nSave);
        MoveTo(2);
        EXPECT_EQ(EdtCondenseSubdoc(nSave, 0), 1);
        EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeSubdocNoEnd});
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(Cursor(), 2u);
        EXPECT_EQ(getPrefixCount(m_pArea, w), 1);
    }
    // A level given that the code does not have: stepped over, nothing else.
    MoveTo(2);
    // The start code has level 0, so asking for level 6 passes it by, and that counts as success.
    // The argument 0 used elsewhere also accepts codes of other levels, such as the level 2 in the
    // first test.
    EXPECT_EQ(EdtCondenseSubdoc(kEdtCondenseOnly, 6), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_GT(Cursor(), 2u);
}

// The table covers a missing file, a file found under a name with the extension added, and a found
// file whose content is refused. In the last case the expansion fails and yet the new name stays:
// the link now uses the packet for k.qmd and the old packet has lost its use.
TEST_F(SubdocLinks, AnExpansionFollowsTheFileLayersAnswers)
{
    const std::string pathA = Path("g.qmd");
    const std::string pathB = Path("h.qmd");
    const std::string pathC = Path("k.qmd");
    (void)Path("h");
    (void)Path("k");
    WriteSubdoc(pathB, "new");
    WriteSubdoc(pathC, "bad");
    // k.qmd claims a text that lies past its end: the clip insert refuses it.
    FILE* fBad = std::fopen(pathC.c_str(), "r+b");
    ASSERT_NE(fBad, nullptr);
    ASSERT_EQ(std::fseek(fBad, kQmcOffDocArea, SEEK_SET), 0);
    const BYTE abBeyond[4] = {0xFF, 0xFF, 0, 0};
    ASSERT_EQ(std::fwrite(abBeyond, 1, 4, fBad), 4u);
    std::fclose(fBad);
    struct ROW {
        const char* name;
        const char* linked;     // the name the link gives
        int nGoOn;              // the answer to "go on without it?" for a missing file
        int nResult;
        const char* letters;
        const char* file;       // the file the link or the brackets name afterwards
    } rows[] = {
        {"missing, stopped: the link comes back", "g.qmd", IDNO, 1, "abcd", "g.qmd"},
        {"missing, gone on without it: the link comes back", "g.qmd", IDYES, 1, "abcd", "g.qmd"},
        {"found under a new name: the link names it and expands", "h", IDNO, 0, "abnewcd", "h.qmd"},
        {"a new name whose file is refused: the link names the new one", "k", IDNO, 1, "abcd", "k.qmd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD w = NamePacket(TestHome() + "/" + row.linked);   // its one use is the link's
        Make({Ch("ab"), Link(w), Ch("cd")}, 1);
        s_nGoOnAnswer = row.nGoOn;
        EXPECT_EQ(EdtExpandSubdoc(0), row.nResult);
        EXPECT_EQ(Plain(), row.letters);
        EXPECT_EQ(Cursor(), 2u);
        VARCODEVIEW v{};
        const BYTES text = Text();
        ASSERT_TRUE(EngVarCodeParse(text.data() + 2, text.size() - 2, &v));
        // The first id is the packet in a link and in a start code alike, so this works whether
        // the row ended condensed or expanded. The expected count follows from that: 2 after a
        // successful expansion, 1 for a link.
        const WORD wNamed = WdsGetU16(v.pIds);
        EXPECT_EQ(NameOf(wNamed), TestHome() + "/" + row.file);
        EXPECT_EQ(getPrefixCount(m_pArea, wNamed), row.nResult == 0 ? 2 : 1);
        if (wNamed != w) {
            EXPECT_EQ(getPrefixCount(m_pArea, w), 0) << "the old packet went with the link's use";
        }
    }
    // A damaged file is refused by the clip insert: the link stays.
    WriteSubdoc(pathA, "old");
    FILE* f = std::fopen(pathA.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, kQmcOffDocArea, SEEK_SET), 0);
    const BYTE abFar[4] = {0xFF, 0xFF, 0, 0};
    ASSERT_EQ(std::fwrite(abFar, 1, 4, f), 4u);
    std::fclose(f);
    const WORD w = NamePacket(pathA);
    Make({Ch("ab"), Link(w), Ch("cd")}, 1);
    const BYTES before = Text();
    EXPECT_EQ(EdtExpandSubdoc(0), 1);
    EXPECT_EQ(Text(), before);
    (void)Notices();
}

// Each row starts with neither file on disk and with a new packet of two uses, so a file found
// afterwards was written by that row. With answer 2 the text goes to t.qmd and the link must name
// t.qmd. A link still naming s.qmd would point to a file that was not written.
TEST_F(SubdocLinks, ASavingCondenseFollowsTheFileLayersAnswers)
{
    const std::string pathA = Path("s.qmd");
    const std::string pathB = Path("t.qmd");
    // The write-target check's answers: -1 cancelled, 0 refused (then the replace question's
    // answer, 0 refused too), 2 renamed to t.qmd.
    struct ROW {
        const char* name;
        std::vector<int> answers;
        int nResult;
        const char* file;       // the file written, and the one the link names; "" none
    } rows[] = {
        {"cancelled: nothing changes", {-1}, 1, ""},
        {"refused: nothing changes", {0}, 1, ""},
        {"saved under a new name: the link names it", {2}, 0, "t.qmd"},
        {"opened", {}, 0, "s.qmd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        (void)std::remove(pathA.c_str());
        (void)std::remove(pathB.c_str());
        const WORD w = NamePacket(pathA);
        (void)incrementPrefixCount(m_pArea, w);
        Make({Ch("ab"), Start(w), Ch("sub"), End(w), Ch("cd")}, 1);
        const BYTES before = Text();
        ScriptWriteTarget(row.answers, /*nReplaceAnswer=*/0, pathB.c_str());
        EXPECT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), row.nResult);
        // A refused save must leave the subdocument expanded. Were it condensed without a file,
        // its text would be lost, so the unchanged bytes, cursor and both uses are checked.
        if (row.nResult != 0) {
            EXPECT_FALSE(Exists(pathA));
            EXPECT_FALSE(Exists(pathB));
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(Cursor(), 2u);
            EXPECT_EQ(getPrefixCount(m_pArea, w), 2);
            continue;
        }
        EXPECT_EQ(Plain(), "abcd");
        VARCODEVIEW v{};
        const BYTES text = Text();
        ASSERT_TRUE(EngVarCodeParse(text.data() + 2, text.size() - 2, &v));
        const WORD wNamed = WdsGetU16(v.pIds);
        EXPECT_EQ(NameOf(wNamed), TestHome() + "/" + row.file);
        EXPECT_EQ(getPrefixCount(m_pArea, wNamed), 1);
        if (wNamed != w) {
            EXPECT_EQ(getPrefixCount(m_pArea, w), 0) << "the old name's packet went";
        }
        // The text comes back from the file the link names.
        MoveTo(2);
        ASSERT_EQ(EdtExpandSubdoc(0), 0);
        EXPECT_EQ(Plain(), "absubcd");
    }
}

// Start and end code stand side by side with nothing between them. The save must still write a
// file that can be read, since the expansion afterwards would otherwise treat the link as damaged
// or missing.
TEST_F(SubdocLinks, AnEmptySubdocumentIsSavedAndExpandsEmpty)
{
    const std::string path = Path("empty.qmd");
    const WORD w = NamePacket(path);
    (void)incrementPrefixCount(m_pArea, w);
    Make({Ch("ab"), Start(w), End(w), Ch("cd")}, 1);
    ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), 0);
    EXPECT_EQ(Codes(), "L" + std::to_string(w));
    MoveTo(2);
    ASSERT_EQ(EdtExpandSubdoc(0), 0) << "the file holds an empty document";
    EXPECT_EQ(Codes(), "S" + std::to_string(w) + ":0 E" + std::to_string(w) + ":0");
    EXPECT_EQ(Plain(), "abcd");
}

TEST_F(SubdocLinks, NestedSubdocumentsStayCondensed)
{
    // The inner file, then an outer one holding the inner subdocument expanded.
    const std::string inner = Path("inner.qmd");
    const std::string outer = Path("outer.qmd");
    WriteSubdoc(inner, "deep");
    const WORD wIn = NamePacket(inner);
    const WORD wOut = NamePacket(outer);
    (void)incrementPrefixCount(m_pArea, wIn);
    (void)incrementPrefixCount(m_pArea, wOut);
    // No letters stand outside the outer brackets, so an empty Plain() after the condense shows
    // that the nested text went away with the outer one.
    Make({Start(wOut), Ch("x"), Start(wIn), Ch("deep"), End(wIn), Ch("y"), End(wOut)}, 0);
    ASSERT_EQ(EdtCondenseSubdoc(kEdtCondenseSave, 0), 0);
    ASSERT_EQ(Plain(), "");
    MoveTo(0);
    ASSERT_EQ(EdtExpandSubdoc(0), 0);
    EXPECT_EQ(Plain(), "xy") << "the inner text stays in its file";
    const std::string codes = Codes();
    // The conditional keeps an empty string from being indexed. The leading space in the two
    // searches skips the outer start code at the front: in "S7:0 L8 E7:0" the search for " L"
    // finds the inner link, and " S" would be found only if the inner subdocument had come back
    // expanded.
    ASSERT_EQ(codes.size() > 0 ? codes[0] : ' ', 'S');
    EXPECT_NE(codes.find(" L"), std::string::npos) << codes;
    EXPECT_EQ(codes.find(" S"), std::string::npos) << "no nested start code: " << codes;
}

TEST_F(SubdocLinks, MasterDocCondenseReadsItsParametersFromTheLast)
{
    const std::string pathA = Path("ma.qmd");
    const std::string pathB = Path("mb.qmd");
    const WORD wA = NamePacket(pathA);
    const WORD wB = NamePacket(pathB);
    (void)incrementPrefixCount(m_pArea, wA);
    (void)incrementPrefixCount(m_pArea, wB);
    const auto exists = [](const std::string& p) {
        FILE* f = std::fopen(p.c_str(), "rb");
        if (f != nullptr)
            std::fclose(f);
        return f != nullptr;
    };
    // A name followed by an integer sets the action for that file, an integer without a name sets
    // it for all, and a name alone condenses without saving. In these rows 2 writes the file and 0
    // does not. A subdocument that is not named while others are stays expanded.
    struct ROW {
        const char* name;
        std::vector<TCELL> cells;
        bool fSavedA, fSavedB, fCondensedA, fCondensedB;
    } rows[] = {
        {"(a, 2, b, 0): b condensed only, a saved", {{'s', 0, U(pathA)}, {'i', 2}, {'s', 0, U(pathB)}, {'i', 0}}, true, false, true, true},
        {"one integer: the action for all", {{'i', 2}}, true, true, true, true},
        {"parameter 0 absent, parameter 1 the action", {{'-'}, {'i', 2}}, true, true, true, true},
        {"no parameter: condensed only", {}, false, false, true, true},
        {"one name: only that one, without saving", {{'s', 0, U(pathB)}}, false, false, false, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        (void)std::remove(pathA.c_str());
        (void)std::remove(pathB.c_str());
        Make({Ch("p"), Start(wA), Ch("aa"), End(wA), Ch("q"), Start(wB), Ch("bb"), End(wB), Ch("r")}, 1);
        MoveTo(1);
        // The modified flag, the redraw flags and the update request are cleared so that the
        // checks below see what this call set and not what laying out the text left behind.
        g_eng.doc.bModified = 0;
        g_eng.redraw.flags = 0;
        g_eng.bUpdateRequest = 0;
        EXPECT_EQ(Condense(row.cells), 0);
        EXPECT_EQ(exists(pathA), row.fSavedA);
        EXPECT_EQ(exists(pathB), row.fSavedB);
        std::string want = std::string("p") + (row.fCondensedA ? "" : "aa") + "q" + (row.fCondensedB ? "" : "bb") + "r";
        EXPECT_EQ(Plain(), want);
        EXPECT_EQ(Cursor(), 1u) << "the insertion point is back";
        EXPECT_EQ(g_eng.doc.bModified, 1);
        EXPECT_NE(g_eng.redraw.flags & 0x0004, 0) << "a whole redraw";
        EXPECT_NE(g_eng.bUpdateRequest & kEngUpdatePending, 0) << "the change flush ran";
        // Each subdocument keeps its uses: two expanded, one condensed.
        EXPECT_EQ(getPrefixCount(m_pArea, wA), row.fCondensedA ? 1 : 2);
        EXPECT_EQ(getPrefixCount(m_pArea, wB), row.fCondensedB ? 1 : 2);
        // Back to two expanded subdocuments for the next row.
        for (WORD w : {wA, wB}) {
            if (getPrefixCount(m_pArea, w) == 1)
                (void)incrementPrefixCount(m_pArea, w);
        }
    }
    // A failing condense ends the run: the first subdocument has no end code.
    Make({Ch("p"), Start(wA), Ch("aa"), Ch("q"), Start(wB), Ch("bb"), End(wB)}, 1);
    const BYTES before = Text();
    g_eng.doc.bModified = 0;
    g_eng.bUpdateRequest = 0;
    // The result is that of the failing condense. The changes are not flushed and the document is
    // not marked modified, since the run stopped before anything was altered.
    EXPECT_EQ(Condense({}), 1);
    EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeSubdocNoEnd});
    EXPECT_EQ(Text(), before) << "the second one is not reached";
    EXPECT_EQ(g_eng.doc.bModified, 0);
    EXPECT_EQ(g_eng.bUpdateRequest & kEngUpdatePending, 0);
}

TEST_F(SubdocLinks, MasterDocExpandExpandsTheNamedLinks)
{
    const std::string pathA = Path("xa.qmd");
    const std::string pathB = Path("xb.qmd");
    WriteSubdoc(pathA, "alpha");
    WriteSubdoc(pathB, "beta");
    // New packets for the links, separate from those WriteSubdoc used when it wrote the files.
    // Each begins with the single use that its link holds.
    const WORD wA = NamePacket(pathA);
    const WORD wB = NamePacket(pathB);
    struct ROW {
        const char* name;
        std::vector<TCELL> cells;
        const char* letters;
    } rows[] = {
        {"every link", {}, "xalphaywbetaz"},
        {"only the named one", {{'s', 0, u"/nowhere.qmd"}, {'s', 0, U(pathB)}}, "xywbetaz"},
        {"a name no link has", {{'s', 0, u"/nowhere.qmd"}}, "xywz"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor goes between "y" and "w". Expanding the first link moves that place to a
        // higher offset, so the check looks at the letter before the cursor and not at a number.
        Make({Ch("x"), Link(wA), Ch("y"), Ch("w"), Link(wB), Ch("z")}, 3);
        CQMToken tok(0x0106);
        FillTokenCells(tok, row.cells);
        EXPECT_EQ(MasterDocExpand(&tok), 0);
        EXPECT_EQ(Plain(), row.letters);
        EXPECT_EQ(Text()[Cursor() - 1], 'y') << "the cursor is back where it was";
        // Back to one link each.
        for (WORD w : {wA, wB}) {
            // An expanded link holds two uses, and one is dropped so that the link of the next row
            // again matches the count.
            if (getPrefixCount(m_pArea, w) == 2)
                (void)deletePrefix(m_pArea, w);
        }
    }
    // A cancelled expansion ends the run with its answer: the first file is missing and the
    // user does not go on without it.
    ASSERT_EQ(std::remove(pathA.c_str()), 0);
    s_nGoOnAnswer = IDNO;
    Make({Ch("x"), Link(wA), Ch("y"), Link(wB), Ch("z")}, 0);
    CQMToken tok(0x0106);
    // The second link has a file that exists, yet "beta" does not appear: the run stops at the
    // first failure and does not skip to the next link.
    EXPECT_EQ(MasterDocExpand(&tok), 1);
    EXPECT_EQ(Plain(), "xyz");
}

TEST(SubdocLinkRecords, TheCommandTablesNameTheHandlers)
{
    for (const auto& [wNumber, pfn] : {std::pair<WORD, TOKHANDLER>{0x00B8, SubdocInclude}, {0x0107, MasterDocCondense}}) {
        // The entry is looked up by command number and must exist before its handler is read.
        // These checks need no document, so the test runs without the fixture.
        const CMDENTRY* p = TokProductEntry(wNumber);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pfnHandler, pfn) << std::hex << wNumber;
    }
    for (const auto& [wNumber, pfn] : {std::pair<WORD, TOKENVFUNC>{0x409C, EdtSubdocNamesQuery}, {0x419C, EdtSubdocSharedQuery}}) {
        const ENVENTRY* p = TokEnvEntry(wNumber);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pfnValue, pfn) << std::hex << wNumber;
    }
}

TEST_F(SubdocLinks, QueriesNameTheFilesAndTellSharedOnes)
{
    const WORD wA = NamePacket("/docs/a.qmd");
    const WORD wB = NamePacket("/docs/b.qmd");
    const WORD wA2 = NamePacket("/docs/a.qmd");
    int cCells = 0;
    TOKENPARAM* p = EdtSubdocNamesQuery(0x409C, nullptr, 0, &cCells);
    ASSERT_EQ(cCells, 3);
    std::vector<std::string> names;
    for (int i = 0; i < cCells; ++i) {
        std::string s;
        // Copies up to the terminating zero and narrows each character, which suits the ASCII
        // paths here. A null pointer gives an empty name. The strings are copied because the
        // parameter array is freed before they are compared.
        for (auto pw = static_cast<const WCHAR16*>(p[i].GetPointer()); pw != nullptr && *pw != 0; ++pw)
            s.push_back(char(*pw));
        names.push_back(s);
    }
    EngParamArrayFree(p);
    EXPECT_EQ(names, (std::vector<std::string>{"/docs/a.qmd", "/docs/b.qmd", "/docs/a.qmd"}))
        << "the first packet in the last cell";

    // Sharing is decided by file name and not by packet id: wA and wA2 are different packets of
    // one path and count as shared. The start and end code of one subdocument name the same packet
    // but count as a single occurrence.
    struct ROW {
        const char* name;
        std::vector<BYTES> parts;
        LONG lShared;
    } rows[] = {
        {"two links to different files", {Link(wA), Ch("x"), Link(wB)}, 0},
        {"two links sharing a packet", {Link(wA), Ch("x"), Link(wA)}, 1},
        {"two packets of the same file", {Link(wA), Ch("x"), Link(wA2)}, 1},
        {"a link and an expanded subdocument of the same file", {Link(wA), Start(wA2), Ch("x"), End(wA2)}, 1},
        {"one expanded subdocument", {Start(wA), Ch("x"), End(wA)}, 0},
        {"no subdocument", {Ch("x")}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // MakeTextWith takes the finished bytes and a byte offset, so the pieces are joined first.
        // The cursor starts at 0 and must still be there after the query has searched the text.
        MakeTextWith([&] {
            BYTES t;
            for (const BYTES& b : row.parts)
                t.insert(t.end(), b.begin(), b.end());
            return t;
        }(), 0);
        TOKENPARAM* q = EdtSubdocSharedQuery(0x419C, nullptr, 0, &cCells);
        ASSERT_EQ(cCells, 1);
        EXPECT_EQ(q[0].GetValue(), row.lShared);
        EngParamArrayFree(q);
        EXPECT_EQ(Cursor(), 0u);
    }
}

}  // namespace
