// objstyles_test.cpp: the object style library on real prefix packets: all styles of a kind
// saved into a style file and retrieved into another document, a namesake taking the file's
// definition under its own id with its uses, what a style names matched by name or copied along,
// one style copied under a new name or into a library, and damaged packets refused.
#include "codes/stylepackettest.h"

#include "codes/objstyles.h"
#include "codes/levelstyles.h"
#include "codes/styledefs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "platform/userdirs.h"
#include "cmdnumbers.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using pfxbuild::BYTES;
using OCELL = std::variant<LONG, std::string>;

constexpr BYTE kObjTestFlags = 9;   // the flags every object style packet is made with

// An object style packet: its list of named packets, the two sizes, two bytes, the counted name
// and the style's own data.
BYTES ObjPacket(const std::vector<WORD>& list, const std::u16string& name, const BYTES& data)
{
    // The packet runs as the list count, the ids, two sizes, two bytes, the name's length in
    // bytes, the name, then the data. With an empty list the name's length therefore sits at
    // offset 8 and the name at offset 10, which the tests that damage packets by index rely on.
    BYTES b;
    // Words go in low byte first, the order in which the tests read them back with WdsGetU16.
    auto put = [&b](WORD w) {
        b.push_back(BYTE(w));
        b.push_back(BYTE(w >> 8));
    };
    put(WORD(list.size()));
    for (WORD w : list)
        put(w);
    // The first size counts all that follows it: 6 bytes for the second size, the two bytes and
    // the name's length, then the name and the data. The second size leaves itself out, so it is 2
    // less. For "Ok" with one data byte they are 11 and 9, in a packet of 15 bytes.
    const WORD cbRest = WORD(6 + 2 * name.size() + data.size());
    put(cbRest);
    put(WORD(cbRest - 2));
    b.push_back(0);
    b.push_back(kObjTestFlags);
    put(WORD(2 * name.size()));
    for (char16_t c : name)
        put(WORD(c));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Builds the key for a lookup by name. The length is in bytes, so "Thin" gives 8; a positive
// length marks a named style, while a predefined one is asked for with its number negated and no
// text.
STYOBJNAME ObjName(const std::string& s)
{
    STYOBJNAME n;
    n.text = std::u16string(s.begin(), s.end());
    n.nLength = SHORT(2 * n.text.size());
    return n;
}

// The tests build packets by hand in a prefix area, run a style command with Send, then read the
// areas back by name, id, bytes and use count. The helpers take the area as a parameter because a
// test often compares two of them, such as the document and a library.
class ObjStyles : public StyleFileTest {
protected:
    ObjStyles() : StyleFileTest("objstyles") {}
    // Sends the command through the dispatcher, as a macro does (which shows what it queued);
    // with bDirect the handler runs alone, so that its notices stay to be read.
    static std::vector<WORD> Send(WORD wCmd, const std::vector<OCELL>& cells, bool bDirect = false)
    {
        CQMToken tok(wCmd);
        EXPECT_NE(tok.SetParamCount(UINT(cells.size())), 0);
        std::vector<std::u16string> texts;
        // The token is given pointers into these strings. Without the reserve, a growing vector
        // would move them, and a short string keeps its characters inside itself, so earlier
        // pointers would go stale before the command runs.
        texts.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            if (const LONG* pl = std::get_if<LONG>(&cells[i])) {
                (void)tok.SetParamInteger(UINT(i), *pl);
            } else {
                const std::string& s = std::get<std::string>(cells[i]);
                texts.emplace_back(s.begin(), s.end());
                (void)tok.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(texts.back().c_str()));
            }
        }
        // The depth is compared before and after the command, so a path that leaves a context
        // pushed fails here, the refused commands included, and not in some later test.
        const BYTE cEntries = g_eng.pfxStack.cEntries;
        EXPECT_EQ(bDirect ? StyObjectStyleLibrary(&tok) : TokDispatch(&tok), 0) << "command " << wCmd;
        EXPECT_EQ(g_eng.pfxStack.cEntries, cEntries) << "the library context is popped";
        return Drain();
    }
    // Makes the packet empty, writes its bytes, then counts one use on each packet in its list.
    // The listed packets must exist already, so a test adds the line styles before the border that
    // names them.
    DWORD AddObj(PFXAREA* pArea, BYTE bType, const std::vector<WORD>& list, const std::string& name, const BYTES& data)
    {
        const BYTES b = ObjPacket(list, std::u16string(name.begin(), name.end()), data);
        const DWORD id = newPrefix(pArea, bType, kObjTestFlags, 0);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        for (WORD w : list)
            EXPECT_EQ(incrementPrefixCount(pArea, w), 0);
        return id;
    }
    // A size of zero or less gives an empty vector, so a caller that reads at a fixed offset has
    // to know or check the size first.
    static BYTES Bytes(PFXAREA* pArea, DWORD id)
    {
        const LONG cb = getPrefixSize(pArea, id);
        BYTES b(size_t(cb > 0 ? cb : 0), 0);
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(pArea, id, 0, b.data(), cb), cb);
        }
        return b;
    }
    static LONG CountOf(PFXAREA* pArea, BYTE bType)
    {
        LONG c = 0;
        // The search starts at the id given, so going on from id + 1 passes the packet just found;
        // asking from the same id again would never end.
        for (DWORD id = getPrefix(pArea, bType, 1); id != 0; id = getPrefix(pArea, bType, id + 1))
            ++c;
        return c;
    }
};

TEST_F(ObjStyles, ARetrievedStyleReplacesItsNamesakeInPlaceWithItsUses)
{
    const DWORD idGrey = AddObj(m_pArea, kStyObjFillType, {}, "Grey", {1, 2, 3});
    AddObj(m_pArea, kStyObjFillType, {}, "Blue", {4});
    AddObj(m_pArea, kStyObjLineType, {}, "Thin", {5});
    ASSERT_TRUE(Send(kCmdFillStyleSave, {m_path, LONG(0)}).empty());
    // The dispatcher shows the notices itself, so an empty list from Send proves little here. The
    // file on disk is the evidence that the save ran.
    ASSERT_EQ(access(m_path.c_str(), F_OK), 0) << "the style file was written";

    PFXAREA* pDoc = NewDocument();
    (void)newPrefix(pDoc, 'F', 0, 4);                       // ids differ from the first document's
    // The name differs from the file's only in letter case, and the data differs, so the test
    // shows both that the match ignores case and that the definition is really replaced.
    const DWORD idOld = AddObj(pDoc, kStyObjFillType, {}, "GREY", {9});
    // Counts of 4 and 2 are set so that a packet deleted and made anew, or counts taken from the
    // file, would show up below.
    ASSERT_EQ(setPrefixCount(pDoc, idOld, 4), 0);
    ASSERT_EQ(setHiddenPrefixCount(pDoc, idOld, 2), 0);
    ASSERT_TRUE(Send(kCmdFillStyleRetrieve, {m_path, LONG(0)}).empty());

    EXPECT_EQ(CountOf(pDoc, kStyObjFillType), 2) << "Blue is new, Grey took its namesake's place";
    EXPECT_EQ(CountOf(pDoc, kStyObjLineType), 0) << "only the fill styles travel";
    // The whole packets can be compared because the list is empty: no ids had to be changed for
    // the new document. The name is part of the bytes, so "GREY" has become "Grey" as well.
    EXPECT_EQ(Bytes(pDoc, idOld), Bytes(m_pArea, idGrey)) << "the namesake holds the file's definition";
    EXPECT_EQ(getPrefixCount(pDoc, idOld), 4);
    EXPECT_EQ(getHiddenPrefixCount(pDoc, idOld), 2);
    EXPECT_NE(StyObjFindByName(pDoc, kStyObjFillType, ObjName("Blue")), 0);
    EXPECT_NE(g_eng.doc.bPfxChange & kEngPfxChanged, 0);
}

TEST_F(ObjStyles, WhatAStyleNamesIsMatchedByNameOrCopiedAlong)
{
    const WORD idThin = WORD(AddObj(m_pArea, kStyObjLineType, {}, "Thin", {5}));
    const WORD idThick = WORD(AddObj(m_pArea, kStyObjLineType, {}, "Thick", {6}));
    AddObj(m_pArea, kStyObjBorderType, {idThin, idThick}, "Frame", {7});
    ASSERT_TRUE(Send(kCmdBorderStyleSave, {m_path, LONG(0)}).empty());

    PFXAREA* pDoc = NewDocument();
    (void)newPrefix(pDoc, 'F', 0, 4);
    // This one differs from the file's "Thin" in case and in data, 8 against 5, so the checks can
    // tell whether the document's packet was kept or overwritten.
    const WORD idMine = WORD(AddObj(pDoc, kStyObjLineType, {}, "thin", {8}));
    ASSERT_TRUE(Send(kCmdBorderStyleRetrieve, {m_path, LONG(0)}).empty());

    const WORD idFrame = StyObjFindByName(pDoc, kStyObjBorderType, ObjName("Frame"));
    ASSERT_NE(idFrame, 0);
    const WORD idNewThick = StyObjFindByName(pDoc, kStyObjLineType, ObjName("Thick"));
    ASSERT_NE(idNewThick, 0) << "a line style the document lacks comes along";
    EXPECT_EQ(CountOf(pDoc, kStyObjLineType), 2) << "the document's own Thin stands for the file's";
    const BYTES b = Bytes(pDoc, idFrame);
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(WdsGetU16(b.data()), 2);
    // The ids start at offset 2, after the count, and keep the file's order: Thin first, then
    // Thick. Ids copied over unchanged would point at whatever packets hold those numbers in this
    // document.
    EXPECT_EQ(WdsGetU16(b.data() + 2), idMine) << "the list names the document's packets";
    EXPECT_EQ(WdsGetU16(b.data() + 4), idNewThick);
    EXPECT_EQ(Bytes(pDoc, idMine), ObjPacket({}, u"thin", {8})) << "a matched packet is not rewritten";
    EXPECT_EQ(getPrefixCount(pDoc, idMine), 2) << "its own use and the border's";
}

TEST_F(ObjStyles, ACopyUnderANewNameNeedsOneOfItsOwn)
{
    const WORD idThin = WORD(AddObj(m_pArea, kStyObjLineType, {}, "Thin", {5}));
    const DWORD idFrame = AddObj(m_pArea, kStyObjBorderType, {idThin}, "Frame", {7, 7});
    AddObj(m_pArea, kStyObjBorderType, {}, "Box", {1});
    // An empty notice list goes with a copy that is made. The rows run on one document, so the
    // copy from the first row is still there for the later ones.
    struct ROW {
        const char* what;
        std::string source;
        std::string dest;
        std::vector<WORD> notices;
        bool made;
    } rows[] = {
        {"a free name", "Frame", "Frame Copy", {}, true},
        {"a name taken, letter case aside", "Frame", "BOX", {kStyNoticeNameTaken}, false},
        {"no such style", "Nothing", "Other", {kStyNoticeNoStyle}, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.what);
        // Both counts are taken afresh for each row, since a successful row adds a border style
        // and a use of Thin.
        const LONG cBefore = CountOf(m_pArea, kStyObjBorderType);
        const LONG cThin = getPrefixCount(m_pArea, idThin);
        // The handler runs directly, so the notices are still queued and can be compared. The
        // third cell is the destination, 0 for the document, and the fourth is the new name.
        EXPECT_EQ(Send(kCmdBorderStyleCopy, {r.source, LONG(0), LONG(0), r.dest}, true), r.notices);
        EXPECT_EQ(CountOf(m_pArea, kStyObjBorderType), cBefore + (r.made ? 1 : 0));
        if (!r.made)
            continue;
        const WORD idCopy = StyObjFindByName(m_pArea, kStyObjBorderType, ObjName(r.dest));
        ASSERT_NE(idCopy, 0);
        EXPECT_EQ(getPrefixFlags(m_pArea, idCopy), kObjTestFlags);
        const std::u16string dest(r.dest.begin(), r.dest.end());
        // The sizes grow by the longer name: the copy is the packet as built under that name.
        EXPECT_EQ(Bytes(m_pArea, idCopy), ObjPacket({idThin}, dest, {7, 7}));
        // "Frame Copy" is five characters longer than "Frame", so the copy's sizes are 28 and 26
        // where the source keeps 18 and 16. Sizes changed in the source by mistake would be caught
        // here.
        EXPECT_EQ(Bytes(m_pArea, idFrame), ObjPacket({idThin}, u"Frame", {7, 7})) << "the source is unchanged";
        EXPECT_EQ(getPrefixCount(m_pArea, idThin), cThin + 1) << "the copy holds a use of what it names";
    }
}

TEST_F(ObjStyles, ACopyIntoALibraryBringsWhatItNames)
{
    // Slot 0 holds the library for as long as this object lives, and key 1, used as the
    // destination cell below, must lead to that slot.
    pfxbuild::TemplateSlot personal(0);
    ASSERT_EQ(EngSlotOfKey(1), 0);
    const WORD idThin = WORD(AddObj(m_pArea, kStyObjLineType, {}, "Thin", {5}));
    AddObj(m_pArea, kStyObjBorderType, {idThin}, "Frame", {7});
    // There is no fourth cell, so the copy keeps the name Frame in the library.
    ASSERT_TRUE(Send(kCmdBorderStyleCopy, {std::string("Frame"), LONG(0), LONG(1)}).empty());
    PFXAREA* pLib = personal.Area();
    const WORD idLibFrame = StyObjFindByName(pLib, kStyObjBorderType, ObjName("Frame"));
    const WORD idLibThin = StyObjFindByName(pLib, kStyObjLineType, ObjName("Thin"));
    ASSERT_NE(idLibFrame, 0);
    ASSERT_NE(idLibThin, 0);
    // The library's border must name the library's own Thin, not the id that Thin has in the
    // document.
    EXPECT_EQ(WdsGetU16(Bytes(pLib, idLibFrame).data() + 2), idLibThin);
    EXPECT_EQ(EngDocSlotTable()[0].fChanged, 1u) << "the library's store writes it back";
    EXPECT_EQ(CountOf(m_pArea, kStyObjBorderType), 1) << "the document keeps its own";

}

TEST_F(ObjStyles, APredefinedStyleNeverUsedIsMadeThenCopied)
{
    struct ROW {
        const char* what;
        WORD wCmd;
        BYTE bType;
        LONG lNumber;
    } rows[] = {
        {"line style 3", kCmdLineStyleCopy, kStyObjLineType, 3},
        {"fill style 2", kCmdFillStyleCopy, kStyObjFillType, 2},
        {"border style 5", kCmdBorderStyleCopy, kStyObjBorderType, 5},
    };
    // The name "Mine" can serve for all three rows because names are looked up within one kind of
    // style, and each row uses a different kind.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.what);
        STYOBJNAME builtIn;
        // A predefined style has no text in its name; the negated number stands in the length, so
        // line style 3 is looked up with -3.
        builtIn.nLength = SHORT(-r.lNumber);
        // The lookup has to fail first, or the row would only copy a packet already present and
        // not show that the command makes it.
        ASSERT_EQ(StyObjFindByName(m_pArea, r.bType, builtIn), 0) << "the document never used it";
        ASSERT_TRUE(Send(r.wCmd, {r.lNumber, LONG(0), LONG(0), std::string("Mine")}, true).empty());
        const WORD idBuiltIn = StyObjFindByName(m_pArea, r.bType, builtIn);
        const WORD idMine = StyObjFindByName(m_pArea, r.bType, ObjName("Mine"));
        ASSERT_NE(idBuiltIn, 0);
        ASSERT_NE(idMine, 0);
        // The copy is the predefined style's packet under the name: four characters longer, the
        // same bytes after the name.
        const BYTES b0 = Bytes(m_pArea, idBuiltIn);
        const BYTES b1 = Bytes(m_pArea, idMine);
        ASSERT_EQ(b1.size(), b0.size() + 8);
        STYOBJNAME got;
        ASSERT_EQ(StyObjReadName(m_pArea, idMine, &got), 0);
        EXPECT_EQ(got.text, u"Mine");
        // The predefined packet has no name characters, so its own data starts after 10 fixed
        // bytes and 2 for each listed id: at offset 10 with an empty list, at 14 with two ids.
        // Comparing from the end avoids the longer name in the copy.
        const size_t cTail = b0.size() - (WdsGetU16(b0.data()) * 2 + 10);
        EXPECT_TRUE(std::equal(b0.end() - LONG(cTail), b0.end(), b1.end() - LONG(cTail)));
    }
}

TEST_F(ObjStyles, ALibraryOrFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    AddObj(m_pArea, kStyObjFillType, {}, "Grey", {1});
    struct ROW {
        const char* what;
        WORD wCmd;
        std::vector<OCELL> cells;
        WORD wNotice;
    } rows[] = {
        {"a save from a library not open", kCmdFillStyleSave, {m_path, LONG(1)}, 13},
        {"a copy into a library not open", kCmdFillStyleCopy, {std::string("Grey"), LONG(0), LONG(2)}, 13},
        {"a retrieval from a missing file", kCmdFillStyleRetrieve, {m_path, LONG(0)}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<WORD> notices = Send(r.wCmd, r.cells, true);
        ASSERT_EQ(notices.size(), 1u);
        // A row with 0 accepts whatever single notice comes, and only the count of one is checked.
        if (r.wNotice != 0) {
            EXPECT_EQ(notices[0], r.wNotice);
        }
        EXPECT_EQ(CountOf(m_pArea, kStyObjFillType), 1);
        // This also keeps the last row valid: its file is missing only because the refused save
        // before it wrote nothing to the same path.
        EXPECT_NE(access(m_path.c_str(), F_OK), 0) << "no file was made";
    }
}

TEST_F(ObjStyles, DamagedCountedNamesAreRefusedAndNothingIsReadPastThePacket)
{
    BYTES good = ObjPacket({}, u"Ok", {1});
    BYTES listPast = ObjPacket({}, u"Ok", {1});
    // Forty ids would need 82 bytes with the count, and the packet has 15.
    listPast[0] = 40;                                    // 40 ids: past the packet
    BYTES lengthPast = ObjPacket({}, u"Ok", {});
    // The name starts at offset 10, so a length of 10 would end at 20 in a packet of 14 bytes.
    lengthPast[8] = 10;                                  // the name's length past the packet
    BYTES odd = ObjPacket({}, u"Ok", {1, 2});
    // Three bytes from offset 10 end at 13, inside the 16-byte packet, so the odd length alone is
    // the reason for the refusal.
    odd[8] = 3;
    // The zero count is a valid empty list, but the name's length would lie at offset 8, beyond
    // these 5 bytes.
    BYTES shortPacket(5, 0);
    struct ROW {
        const char* what;
        BYTES bytes;
        int nWant;
    } rows[] = {
        {"a sound packet", good, 0},
        {"a list past the packet", listPast, 3},
        {"a name past the packet", lengthPast, 3},
        {"an odd name length", odd, 3},
        {"no room for the name's length", shortPacket, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.what);
        const DWORD id = newPrefix(m_pArea, kStyObjFillType, kObjTestFlags, 0);
        ASSERT_EQ(writePrefixData(m_pArea, id, 0, r.bytes.data(), LONG(r.bytes.size())), LONG(r.bytes.size()));
        STYOBJNAME n;
        EXPECT_EQ(StyObjReadName(m_pArea, WORD(id), &n), r.nWant);
        if (r.nWant == 0) {
            EXPECT_EQ(n.text, u"Ok");
        }
        PFXAREA* pTarget = newPrefixArea();
        ASSERT_NE(pTarget, nullptr);
        // Copying a whole kind has to pass on the refusal of a single damaged packet. Each row
        // deletes its packet at the end, so this copy meets only the row's own and an earlier one
        // cannot decide the answer.
        EXPECT_EQ(StyCopyAllOfType(m_pArea, pTarget, kStyObjFillType), r.nWant == 0 ? 0 : 3);
        freePrefixArea(pTarget);
        (void)deletePrefix(m_pArea, id);
    }
}

}   // namespace
