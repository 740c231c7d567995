// docvars_test.cpp: document variables on real style packets: made by their command, found by
// name among variables only, kept out of the style lists and in their own, described by their
// query, chosen alone by the library's retrieval filter, saved and retrieved alone, and deleted by name.
#include "codes/docvars.h"

#include "codes/stylepackettest.h"

#include "codes/levelstyles.h"
#include "codes/styledefs.h"
#include "codes/styledlg.h"
#include "codes/stylelib.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/winuser.h"
#include "support/currenttext.h"
#include "support/stylecodesintext.h"
#include "platform/userdirs.h"
#include "engine/pfxcontext.h"

#include "cmdnumbers.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace doc_vars_test {

// The result points into the string passed in, so it is valid only while that string lives.
// Written inside a call, as in W16(u"Body"), the temporary lasts until the whole expression ends;
// keeping the pointer past that statement would leave it dangling.
LPCWSTR16 W16(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// Adds readers for query results to the style packet fixture. Both copy the text out of the cells,
// so a test can go on comparing it after the array that held it is gone.
class DocVars : public StylePacketTest {
protected:
    // A cell that yields no string reads as empty text, so a comparison with u"" accepts both a
    // missing string and an empty one.
    static std::u16string Str(const TOKENPARAM& cell)
    {
        LPWSTR16 pwz = nullptr;
        cell.StringOrChar(&pwz);
        return pwz != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(pwz)) : std::u16string();
    }
    // The string cells of an array, which is freed.
    static std::vector<std::u16string> Strings(TOKENPARAM* pCells, int n)
    {
        // The texts are copied before the array is freed. The caller must not touch or free pCells
        // afterwards.
        std::vector<std::u16string> v;
        for (int i = 0; i < n; ++i)
            v.push_back(Str(pCells[i]));
        (void)EngParamArrayFree(pCells);
        return v;
    }
};

TEST_F(DocVars, ACreatedVariableIsAStylePacketOfItsOwnKindFoundOnlyAsAVariable)
{
    // The helper runs a command handler with a name, and Drain hands back the notices raised, so
    // an empty result means the command was not refused.
    Run(StyVarCreate, 0x0465, u"Greeting");
    ASSERT_TRUE(Drain().empty());
    WORD wVar = 0;
    ASSERT_EQ(StyVarLookup(W16(u"GREETING"), &wVar), 0) << "case is ignored";
    ASSERT_NE(wVar, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wVar), '0');
    EXPECT_EQ(getPrefixFlags(m_pArea, wVar), 11);
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(wVar, &rec), 0);
    EXPECT_EQ(rec.bKind, kStyVarKind);
    // The comparison is for equality, not a bit test, so any further flag set on a plain new
    // variable fails here.
    EXPECT_EQ(rec.bFlags, kStyVarFlag) << "the saved bit is clear";
    EXPECT_EQ(StyDefName(rec), u"Greeting");
    EXPECT_TRUE(StyDefDescription(rec).empty());

    // A style of another name is no variable.
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    ASSERT_TRUE(Drain().empty());
    // Starts from a non-zero id, so the check for 0 below proves that a failed lookup clears the
    // output instead of leaving it alone.
    WORD wId = 7;
    EXPECT_EQ(StyVarLookup(W16(u"Body"), &wId), kStyNoticeNoVariable);
    EXPECT_EQ(wId, 0);
    EXPECT_EQ(StyVarExists(W16(u"Body")), 0);
    EXPECT_EQ(StyVarExists(W16(u"greeting")), 1);
    EXPECT_EQ(StyVarExists(W16(u"")), 0);
}

// Styles and variables share one set of names, compared without regard to case: "body" collides
// with the style "Body", and "NAME" with the variable "Name". Each row must raise exactly its own
// notice and leave the number of packets unchanged.
TEST_F(DocVars, CreationIsRefusedForATakenNameAndWhileAnEditIsOpen)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"Name");
    ASSERT_TRUE(Drain().empty());
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wCmd;
        std::u16string text;
        BYTE bStyleEdit;
        std::vector<WORD> notices;
    } rows[] = {
        {"a variable named as a style", StyVarCreate, 0x0465, u"body", 0, {kStyNoticeNameTaken}},
        {"a variable named as a variable", StyVarCreate, 0x0465, u"NAME", 0, {kStyNoticeNameTaken}},
        {"a style named as a variable", StyleCreate, kCmdStyleCreate, u"Name", 0, {kStyNoticeNameTaken}},
        {"while styles are edited", StyVarCreate, 0x0465, u"Other", 0x02, {kStyNoticeEditOpen}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        UINT nBefore = 0;
        // Walks the packets of type '0': each search resumes at the id after the last one found,
        // and 0 ends the walk. The same walk after the command gives the number to compare.
        for (DWORD id = getPrefix(m_pArea, '0', 1); id != 0; id = getPrefix(m_pArea, '0', id + 1))
            ++nBefore;
        g_styTree.bStyleEdit = r.bStyleEdit;
        Run(r.pfn, r.wCmd, r.text);
        // Cleared straight after the command, so the open-edit state of one row does not reach the
        // next row or a later test.
        g_styTree.bStyleEdit = 0;
        EXPECT_EQ(Drain(), r.notices);
        UINT nAfter = 0;
        for (DWORD id = getPrefix(m_pArea, '0', 1); id != 0; id = getPrefix(m_pArea, '0', id + 1))
            ++nAfter;
        EXPECT_EQ(nAfter, nBefore) << "nothing was made";
    }
}

TEST_F(DocVars, CodesFromTheCurrentFormattingMakeAnAutomaticVariable)
{
    // Mask 0x0002 is bit 1 alone, so the variable should hold the single attribute code F2 01 F2.
    // Those three bytes are the section length of 3 and the code bytes checked below.
    g_fmt.wAttrMask = 0x0002;
    Run(StyVarCreate, 0x0465, u"Bold", {1});
    ASSERT_TRUE(Drain().empty());
    const WORD wVar = StyVarFindByName(W16(u"Bold"));
    ASSERT_NE(wVar, 0);
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(wVar, &rec), 0);
    EXPECT_EQ(rec.bFlags, kStyVarFlag | kStyFlagAutomatic);
    EXPECT_EQ(rec.acbSection[0], 3u) << "one attribute code";
    std::vector<BYTE> codes;
    ASSERT_TRUE(StyReadStyleCodes(wVar, rec, &codes));
    EXPECT_EQ(codes, (std::vector<BYTE>{0xF2, 1, 0xF2}));

    // Its description: no text, type 6 (automatic), its flags, no link, no off codes.
    TOKENPARAM arg{};
    // Looks the variable up as "bold" although it was made as "Bold", so the query's name match is
    // shown to ignore case too.
    ASSERT_NE(arg.SetString(W16(u"bold"), 0), 0);
    int n = 0;
    TOKENPARAM* pCells = StyVarInfoQuery(0x4256, &arg, 1, &n);
    ASSERT_NE(pCells, nullptr);
    // An assertion rather than an expectation, because the cells are indexed up to 4 below.
    ASSERT_EQ(n, kStyVarInfoCells);
    EXPECT_EQ(pCells[1].GetValue(), 6);
    EXPECT_EQ(pCells[2].GetValue(), kStyVarFlag | kStyFlagAutomatic);
    EXPECT_EQ(pCells[4].GetValue(), 0);
    EXPECT_EQ(Str(pCells[0]), u"") << "no description";
    EXPECT_EQ(Str(pCells[3]), u"") << "no link";
    (void)EngParamArrayFree(pCells);
    arg.Clear();
}

TEST_F(DocVars, TheListsKeepVariablesAndStylesApart)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"First");
    Run(StyVarCreate, 0x0465, u"Second");
    ASSERT_TRUE(Drain().empty());
    int n = 0;
    TOKENPARAM* pVars = StyVarListQuery(0x4252, nullptr, 0, &n);
    ASSERT_NE(pVars, nullptr);
    // Strings frees the array that the query returned, so pVars is dead after this line. The order
    // expected is the order of creation.
    EXPECT_EQ(Strings(pVars, n), (std::vector<std::u16string>{u"First", u"Second"}));
    TOKENPARAM* pStyles = StyStyleListQuery(kStyQueryStyleList, nullptr, 0, &n);
    ASSERT_NE(pStyles, nullptr);
    EXPECT_EQ(Strings(pStyles, n), std::vector<std::u16string>{u"Body"});

    // An unknown variable is reported and described by nothing; a style is no variable.
    for (const char16_t* psz : {u"Nobody", u"Body"}) {
        TOKENPARAM arg{};
        ASSERT_NE(arg.SetString(W16(psz), 0), 0);
        EXPECT_EQ(StyVarInfoQuery(0x4256, &arg, 1, &n), nullptr);
        // The style list above left n at 1, so finding 0 shows that the refused query writes the
        // count itself.
        EXPECT_EQ(n, 0);
        EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNoVariable});
        arg.Clear();
    }
}

TEST_F(DocVars, AnEmptyDocumentListsNoVariables)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    // A non-zero start shows that the query sets the count to 0 even when it returns no array. The
    // style made above must not count as a variable.
    int n = 5;
    EXPECT_EQ(StyVarListQuery(0x4252, nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
}

// The selection is a set of bits: 1 takes user styles, 3 adds the system styles, and 128 takes
// variables. Since 3 does not contain 128, the last row must turn the variable down even though
// its packet is named.
TEST_F(DocVars, TheRetrievalFilterTakesVariablesOnlyWhenAskedAndThenOnly)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"Var");
    ASSERT_TRUE(Drain().empty());
    const WORD wStyle = StyFindStyleByName(W16(u"Body"));
    const WORD wVar = StyVarFindByName(W16(u"Var"));
    ASSERT_NE(wStyle, 0);
    ASSERT_NE(wVar, 0);
    struct ROW {
        const char* name;
        WORD wId;
        LONG lStyles;
        bool bTaken;
    } rows[] = {
        {"the variable with the variables' selection", wVar, 128, true},
        {"the style with the variables' selection", wStyle, 128, false},
        {"the style with the user styles", wStyle, 1, true},
        {"the variable with the user and system styles", wVar, 3, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(StyRetrieveFilter(m_pArea, r.wId, kStySelectNamed, r.lStyles), r.bTaken);
    }
}

TEST_F(DocVars, EditBeginOpensTheStyleEditOnAVariableOnly)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"Var");
    ASSERT_TRUE(Drain().empty());
    // The refusal must come before any edit is opened, hence the check that g_pStyEdit is still
    // null. The next call then succeeds from that clean state.
    Run(StyVarEditBegin, 0x0469, u"Body");
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNoVariable});
    EXPECT_EQ(g_pStyEdit, nullptr);
    Run(StyVarEditBegin, 0x0469, u"var");
    EXPECT_TRUE(Drain().empty());
    ASSERT_NE(g_pStyEdit, nullptr);
    EXPECT_EQ(g_pStyEdit->wId, StyVarFindByName(W16(u"Var")));
    EXPECT_EQ(g_pStyEdit->bLibrary, 0);
    // The edit opened by the previous call is still open here, so naming the very same variable is
    // refused as well.
    Run(StyVarEditBegin, 0x0469, u"Var");
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeEditOpen}) << "one edit at a time";
}

TEST_F(DocVars, AVariableIsSwitchedOnByItsLookupWhenTheThirdParameterIsOne)
{
    Run(StyVarCreate, 0x0465, u"Var");
    ASSERT_TRUE(Drain().empty());
    const WORD wVar = StyVarFindByName(W16(u"Var"));
    // Gives the command a one-character text to put its code in. It has to stay alive until the
    // codes are read back below.
    const CTestCurrentText text({'a'});
    // The name is the first parameter, kSkip passes over the second, and the 1 lands in the third,
    // which allows the lookup to find a variable.
    Run(StyleSystemOn, kCmdStyleSystemOn, u"Var", {kSkip, 1});
    EXPECT_TRUE(Drain().empty());
    // The expected value carries the packet id above a zero low byte: an id of 5 would give
    // 0x0500.
    EXPECT_EQ(TestStyleCodesInText(), std::vector<LONG>{LONG(wVar) << 8});
}

// The variables' drop list: the no-style entry first and selected, then the variables alone.
TEST_F(DocVars, TheDropListHoldsNoStyleThenTheVariablesOnly)
{
    const HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    (void)StyListBoxAdd(hList, u"left over", 7);
    // An entry was added beforehand, so a count of 1 also proves that filling empties the list
    // first.
    EXPECT_EQ(StyVarFillDropList(hList), 1) << "no variables: the no-style entry alone";
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 0, 0), 0);
    Run(StyVarCreate, 0x0465, u"Greeting");
    // Made between the two variables, so a style let through by mistake would show up at index 2
    // and raise the count to 4.
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    Run(StyVarCreate, 0x0465, u"Address");
    ASSERT_TRUE(Drain().empty());
    ASSERT_EQ(StyVarFillDropList(hList), 3);
    EXPECT_EQ(SendMessageA(hList, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(StyListBoxText(hList, 1), u"Greeting") << "in the order they were made";
    EXPECT_EQ(StyListBoxText(hList, 2), u"Address");
    // Variable entries carry 0xFF as item data, which tells them from the no-style entry with its
    // 0.
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMDATA, 1, 0), 0xFF);
    DestroyWindow(hList);
}

}  // namespace doc_vars_test

namespace doc_vars_test {

// Variables saved into a file of their own and retrieved into another document; RunFile sends a
// handler the file path and library 0.
class DocVarFiles : public StyleFileTest {
protected:
    DocVarFiles() : StyleFileTest("docvars") {}
    // Returns the notices raised by the handler. The handler itself must return 0, so a refusal
    // shows only in the returned list.
    std::vector<WORD> RunFile(int (*pfn)(CQMToken*), WORD wCmd)
    {
        CQMToken tok(wCmd);
        EXPECT_NE(tok.SetParamCount(2), 0);
        // Widens the path one byte to one 16-bit unit, which holds for ASCII paths. The string is
        // a named local because the token is given a pointer into it.
        const std::u16string path(m_path.begin(), m_path.end());
        (void)tok.SetParamString(0, W16(path));
        (void)tok.SetParamInteger(1, 0);
        EXPECT_EQ(pfn(&tok), 0);
        return Drain();
    }
};

TEST_F(DocVarFiles, SavedVariablesComeBackAloneAndDeletionTakesOnlyAVariable)
{
    Run(StyVarCreate, 0x0465, u"Greeting");
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    ASSERT_TRUE(Drain().empty());
    ASSERT_TRUE(RunFile(StyVarSave, 0x046C).empty());
    ASSERT_EQ(access(m_path.c_str(), F_OK), 0) << "the variables file was written";

    // Starts from a document without the variable, so finding "Greeting" afterwards can only come
    // from the file.
    NewDocument();
    ASSERT_TRUE(RunFile(StyVarRetrieve, 0x046B).empty());
    const WORD wGreeting = StyVarFindByName(W16(u"Greeting"));
    ASSERT_NE(wGreeting, 0) << "the variable came back";
    EXPECT_TRUE(StyVarIsVariable(wGreeting));
    EXPECT_EQ(StyFindStyleByName(W16(u"Body")), 0) << "the style stayed behind";

    // Deleting by a style's name is refused: the style stays.
    PfxBindCacheReaders(m_pArea);
    Run(StyVarDelete, 0x0466, u"Body", {kStyDeleteLeavingCodes});
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNoVariable});
    EXPECT_NE(StyFindStyleByName(W16(u"Body")), 0);
    // The lower-case name must still reach "Greeting". The notice of the refused deletion was
    // drained above, so the next check sees only this command's result.
    Run(StyVarDelete, 0x0466, u"greeting", {kStyDeleteLeavingCodes});
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(StyVarFindByName(W16(u"Greeting")), 0) << "the variable is gone";
}

}   // namespace doc_vars_test
