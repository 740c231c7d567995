// wincmdvalues_test.cpp: the commands that hand a value to a macro variable (GetData, Char,
// GetAcceleratorText, IsTokenValid) read as the results and values the macro layer receives,
// the tooltip's accelerator text, and Guidelines read back from the registry.
#include "cmdnumbers.h"
#include "commands/edittest.h"
#include "commands/settingtest.h"

#include "support/dlgsupport.h"

#include "frame/wincmdvalues.h"
#include "core/availability.h"
#include "core/brokerseams.h"
#include "core/cmdspace.h"
#include "core/cmdtables.h"
#include "tables/tblnames.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/formatdlgseams.h"
#include "dialogs/21/runseams.h"
#include "engine/packchar.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "files/summary.h"
#include "platform/maker/oft/oftenum.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/macseams.h"
#include "objects/macvalueseams.h"
#include "buildpaths.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "print/paper.h"
#include "print/printsettings.h"
#include "print/varseams.h"
#include "reference/bookmarkseams.h"
#include "tools/abbrevseams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A token of the command with integer parameters (a negative value leaves that one unset).
struct WINTOKEN {
    CQMToken tok;
    // The parameter count covers unset places too: {5, 4, 1, 0, -1} makes five parameters with the
    // last one unset, while {5, 4, 1} makes three. The rows use both forms, because a missing
    // parameter and an unset one are separate cases for a command. An empty list leaves the count
    // untouched.
    WINTOKEN(WORD wNumber, std::vector<LONG> params, DWORD dwOrigin = kTokOriginProgram) : tok(wNumber)
    {
        tok.m_dwOrigin = dwOrigin;
        if (!params.empty())
            (void)tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i) {
            if (params[i] >= 0)
                (void)tok.SetParamInteger(i, params[i]);
        }
    }
    // Kind 0 means that the command left no result block, which is what the failing rows expect.
    DWORD Kind() const
    {
        return tok.m_pResult != nullptr ? WdsGetU32(tok.m_pResult + kTokResultKindAt) : 0;
    }
    // Reads the value word without looking at the kind, so check Kind first. The answer -1 means
    // no result block, but a stored 0xFFFFFFFF would read the same.
    LONG Value() const { return tok.m_pResult != nullptr ? LONG(WdsGetU32(tok.m_pResult + kTokResultValueAt)) : -1; }
    // The length comes from the size of the block and not from a terminator, so the zero bytes
    // inside a wide text are kept. A block with nothing after its header gives an empty string.
    std::string Text() const
    {
        if (tok.m_pResult == nullptr || tok.m_cbResult < kTokResultBaseSize)
            return {};
        return std::string(reinterpret_cast<const char*>(tok.m_pResult + kTokResultDataAt),
                           tok.m_cbResult - kTokResultBaseSize);
    }
};

// A text as the little-endian 16-bit bytes of a wide result.
std::string WinWide(const char* psz)
{
    std::string s;
    // Puts a zero byte after each character, so "Fax" becomes the six bytes F 0 a 0 x 0. No
    // terminator is added, because the result blocks are expected to hold none. This widening is
    // right for ASCII only, which is all that the rows use.
    for (const char* p = psz; *p != 0; ++p)
        s.append({*p, '\0'});
    return s;
}

// One GetData case: its parameters (Variable, Group, Item, Template, ItemNum), answer and result.
struct WINDATAROW {
    const char* name;
    std::vector<LONG> params;
    int nAnswer;
    // With 0 here the row expects no result, and the two fields below are not compared.
    DWORD dwKind;
    LONG lValue;               // scalar kinds
    std::string strText;       // text kinds, as the result block holds them
};

template <size_t N>
void WinExpectData(const WINDATAROW (&rows)[N])
{
    // Calls the command function directly, without the dispatcher. A kind other than integer is
    // compared as text, so a row that expects kTokResultTypeA does not belong here; the Expect of
    // WinDataQueries handles that kind.
    for (const WINDATAROW& row : rows) {
        SCOPED_TRACE(row.name);
        WINTOKEN t(kCmdGetData, row.params);
        EXPECT_EQ(CmdGetData(&t.tok), row.nAnswer);
        EXPECT_EQ(t.Kind(), row.dwKind);
        if (row.dwKind == kTokResultInteger) {
            EXPECT_EQ(t.Value(), row.lValue);
        } else if (row.dwKind != 0) {
            EXPECT_EQ(t.Text(), row.strText);
        }
    }
}

// The program's default keyboard, current while it lives.
struct WinKeyboard {
    WinKeyboard()
    {
        // The resource file is put in use before the keyboard is loaded. These checks are EXPECT
        // and not ASSERT because a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        h = QmidKeyboardLoad(0, kQmidDefaultKeyboard, 0, 0);
        EXPECT_NE(h, nullptr);
    }
    ~WinKeyboard() { QmidKeyboardDestroy(h); }
    HQMIDKEYBOARD h = nullptr;
};

// Puts the shared state behind the value commands back to its defaults. It runs both before and
// after a test, so a test that stops early at an ASSERT leaves nothing for the next one. Dropping
// the current document window matters most: a test may have pointed it at a local record that no
// longer exists.
void WinResetValueSeams()
{
    g_objMacValueSeams = OBJMACVALUESEAMS{};
    g_objSeams.wMacState = 0;
    g_dlgRunSeams = DLGRUNSEAMS{};
    g_refBookmarkListSeams = REFBOOKMARKLISTSEAMS{};
    g_prnInfoSeams = PRNINFOSEAMS{};
    PrnReleaseProgramSettings();
    g_sysBrokerSeams = SYSBROKERSEAMS{};
    g_prfAbbrevSeams = PRFABBREVSEAMS{};
    FrmSetCurDocWndInfo(nullptr);
}

// Fixture for the commands that return a value in two places, in the token's result block and in
// the list of values handed to macro variables. Set-up resets the shared state after the base
// fixture is ready, and tear-down resets it before the base is taken down.
class WinMacValues : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        WinResetValueSeams();
        // Comes last, so that calls recorded during the set-up do not count as calls of the
        // command under test.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        WinResetValueSeams();
        EditTest::TearDown();
    }
    // A bookmark packet: two bytes, the flags, then its 16-bit name.
    void Bookmark(DWORD dwId, const char16_t* pszName)
    {
        // Starts with the two lead bytes and a zero flags byte. For "top" the packet has 3 + 6 + 2
        // = 11 bytes, the last two being the 16-bit terminator.
        BYTES b = {0, 0, 0};
        for (const char16_t* p = pszName; *p != 0; ++p) {
            b.push_back(BYTE(*p));
            b.push_back(BYTE(*p >> 8));
        }
        b.insert(b.end(), {0, 0});
        // The packet is made at its full size first and then filled from offset 0. A failed ASSERT
        // leaves only this helper, so the calling test would go on without the bookmark.
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, kRefPacketBookmark, 0, LONG(b.size())), dwId);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        // The list keeps the order of the calls, which is what ItemNum counts: after 20 and 21,
        // ItemNum 2 is "end".
        g_refBookmarkListSeams.ids.push_back(WORD(dwId));
    }
    static const std::vector<MACRETURNED>& Returned() { return g_objMacValueSeams.returned; }
};

// Item 0 asks for the count and item 1 for a name by a number that starts at 1. A refused request
// must leave neither a result block nor a returned value. With origin 3 a request that names a
// variable is refused, while variable 0 succeeds and the value stays in the result block.
TEST_F(WinMacValues, GetDataAnswersTheBookmarksAndRefusesWhatItCannotList)
{
    Bookmark(20, u"top");
    Bookmark(21, u"end");
    struct ROW {
        const char* name;
        std::vector<LONG> params;   // Variable, Group, Item, Template, ItemNum
        DWORD dwOrigin;
        int nAnswer;
        DWORD dwKind;
        LONG lValue;
        std::string strText;
        bool fReturned;
    };
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first letter.
    const std::string end("e\0n\0d\0", 6);
    const ROW rows[] = {
        {"the bookmark count", {5, 4, 0}, kTokOriginProgram, 0, kTokResultInteger, 2, "", true},
        {"the second bookmark's name", {5, 4, 1, 0, 2}, kTokOriginProgram, 0, kTokResultWideText, 2, end, true},
        {"ItemNum above the count", {5, 4, 1, 0, 3}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"ItemNum 0", {5, 4, 1, 0, 0}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"ItemNum not given: 0xFFFF", {5, 4, 1}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"ItemNum unset", {5, 4, 1, 0, -1}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"group 13", {5, 13, 0}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"no group", {5}, kTokOriginProgram, kTokFailed, 0, -1, "", false},
        {"origin 3 with a variable", {5, 4, 0}, kTokOriginLinkWindow, kTokFailed, 0, -1, "", false},
        {"origin 3 without a variable keeps the result", {0, 4, 0}, kTokOriginLinkWindow, 0, kTokResultInteger, 2,
         "", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so the size checked below counts this row's values alone.
        g_objMacValueSeams.returned.clear();
        WINTOKEN t(kCmdGetData, row.params, row.dwOrigin);
        EXPECT_EQ(CmdGetData(&t.tok), row.nAnswer);
        EXPECT_EQ(t.Kind(), row.dwKind);
        if (row.dwKind == kTokResultWideText) {
            EXPECT_EQ(t.Text(), row.strText);
        } else if (row.dwKind != 0) {
            EXPECT_EQ(t.Value(), row.lValue);
        }
        ASSERT_EQ(Returned().size(), row.fReturned ? 1u : 0u);
        if (row.fReturned) {
            // The fixed 5 works because each row that returns a value passes 5 as its Variable. A
            // new row with another variable would need its own field.
            EXPECT_EQ(Returned()[0].lVariable, 5);
            EXPECT_EQ(Returned()[0].dwKind, row.dwKind);
        }
    }
}

TEST_F(WinMacValues, GetDataAnswersThePrintersAndTheirPapers)
{
    // The two lists run side by side: for ItemNum 2, item 1 reads "Fax" from the first and item 7
    // reads "COM2:" from the second.
    g_prnInfoSeams.printerNames = {"Laser", "Fax"};
    g_prnInfoSeams.printerNames2 = {"LPT1:", "COM2:"};
    // The built-in printer's 18 forms: Letter first, "Envelope #10" the 13th.
    const WINDATAROW rows[] = {
        {"printer count", {1, 1, 0}, 0, kTokResultInteger, 2, ""},
        {"second printer's name", {1, 1, 1, 0, 2}, 0, kTokResultWideText, 0, WinWide("Fax")},
        {"its entry of the second list", {1, 1, 7, 0, 2}, 0, kTokResultWideText, 0, WinWide("COM2:")},
        {"a printer is there", {1, 1, 5, 0, 1}, 0, kTokResultInteger, 1, ""},
        {"a third printer", {1, 1, 1, 0, 3}, kTokFailed, 0, 0, ""},
        {"another printer item", {1, 1, 2, 0, 1}, kTokFailed, 0, 0, ""},
        {"paper count", {1, 3, 0}, 0, kTokResultInteger, 18, ""},
        {"the first paper's name", {1, 3, 1, 0, 1}, 0, kTokResultWideText, 0, WinWide("Letter")},
        {"the envelope's name", {1, 3, 1, 0, 13}, 0, kTokResultWideText, 0, WinWide("Envelope #10")},
        {"its width", {1, 3, 3, 0, 13}, 0, kTokResultInteger, 4950, ""},
        {"its height", {1, 3, 4, 0, 13}, 0, kTokResultInteger, 11400, ""},
        {"its type", {1, 3, 5, 0, 13}, 0, kTokResultInteger, 5, ""},
        {"past the last paper", {1, 3, 1, 0, 19}, kTokFailed, 0, 0, ""},
        {"a paper without ItemNum", {1, 3, 3}, kTokFailed, 0, 0, ""},
    };
    WinExpectData(rows);
}

TEST_F(WinMacValues, GetDataAnswersTheFacesAndTheDocumentManagementAttributes)
{
    // The installed faces: the test machine has the Liberation and DejaVu families.
    std::vector<std::string> faces;
    (void)COFTEnumFonts::EnumTypeFaces(
        nullptr,
        [](DWORD, const OFTFACEDATA* p, void* pv) {
            static_cast<std::vector<std::string>*>(pv)->push_back(p->strFace);
            return 1;
        },
        &faces, kOftFaceFilterAll);
    // The position of the face depends on the fonts installed, so it is looked up in the same
    // enumeration instead of being written down. ItemNum starts at 1, hence the added 1: index 7
    // would be asked for as 8.
    const auto itSerif = std::find(faces.begin(), faces.end(), "Liberation Serif");
    ASSERT_NE(itSerif, faces.end());
    const LONG nSerif = LONG(itSerif - faces.begin()) + 1;
    DOCWNDINFO info{};
    // The document's name is half of the key under which the attributes are found; the other half
    // is the attribute number. The desktop entry is stored under a name of its own, so item 12 is
    // answered without regard to this document.
    info.managementName = "::ODMA\\DMS\\4711";
    FrmSetCurDocWndInfo(&info);
    g_sysBrokerSeams.attributes[{"::ODMA\\DMS\\4711", 20481}] = "Budget";
    g_sysBrokerSeams.attributes[{"::ODMA\\DMS\\4711", 20482}] = "Ann";
    g_sysBrokerSeams.attributes[{R"(@DADedadar\\::ODMA\\::ODMA..)", 20486}] = "Desk";
    const WINDATAROW rows[] = {
        {"face count", {1, 0, 0}, 0, kTokResultInteger, LONG(faces.size()), ""},
        {"a face by its number", {1, 0, 1, 0, nSerif}, 0, kTokResultAnsiText, 0, "Liberation Serif"},
        {"past the last face", {1, 0, 1, 0, LONG(faces.size()) + 1}, kTokFailed, 0, 0, ""},
        {"attribute 20481", {1, 12, 1}, 0, kTokResultWideText, 0, WinWide("Budget")},
        {"attribute 20482 by item 5", {1, 12, 5}, 0, kTokResultWideText, 0, WinWide("Ann")},
        {"attribute 20482 by item 10", {1, 12, 10}, 0, kTokResultWideText, 0, WinWide("Ann")},
        {"an attribute the broker lacks", {1, 12, 8}, kTokFailed, 0, 0, ""},
        {"the desktop entry", {1, 12, 12}, 0, kTokResultWideText, 0, WinWide("Desk")},
        {"an item of no attribute", {1, 12, 2}, kTokFailed, 0, 0, ""},
    };
    WinExpectData(rows);
    // A window whose document is not a document-management one has no attributes.
    info.managementName = "letter";
    // The same request gave "Budget" above, so the changed document name alone accounts for the
    // failure.
    WINTOKEN plain(kCmdGetData, {1, 12, 1});
    EXPECT_EQ(CmdGetData(&plain.tok), kTokFailed);
    FrmSetCurDocWndInfo(nullptr);
}

// Group 5 finds a summary entry by its position and group 6 by its field number. The packet is
// deleted first, so the four fields set here are the whole summary, and they are listed in the
// order they were set.
TEST_F(WinMacValues, GetDataAnswersTheSummaryByPositionAndByField)
{
    (void)FilSumDeletePacket();
    // The token's own number is the field to set. A field of the user's takes three parameters,
    // value, type and description, while the others take the value alone. A failed ASSERT in here
    // ends this one call and not the test.
    const auto set = [](WORD wField, const char16_t* pwzValue, const char16_t* pwzDesc) {
        CQMToken tok(wField);
        ASSERT_NE(tok.SetParamCount(pwzDesc != nullptr ? 3 : 1), 0);
        ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwzValue)), 0);
        if (pwzDesc != nullptr) {
            ASSERT_NE(tok.SetParamInteger(1, kFilSumTypeText), 0);
            ASSERT_NE(tok.SetParamString(2, reinterpret_cast<LPCWSTR16>(pwzDesc)), 0);
        }
        ASSERT_EQ(FilSumSetField(&tok), 0);
    };
    set(17, u"Budget", nullptr);
    set(14, u"2026,12,15,9,30,0", nullptr);
    set(60, u"blue", u"Colour");
    set(61, u"x", u"");
    // Field 60 was set third, so {1, 5, 1, 0, 3} and {1, 6, 1, 0, 60} both give "Colour". The type
    // has a different item number in the two groups, 6 by position and 5 by field. Field 61 has an
    // empty description: it still counts as the fourth entry, but asking for its name fails.
    const WINDATAROW rows[] = {
        {"entry count", {1, 5, 0}, 0, kTokResultInteger, 4, ""},
        {"the first entry's name", {1, 5, 1, 0, 1}, 0, kTokResultWideText, 0, WinWide("DescriptiveName")},
        {"its text", {1, 5, 2, 0, 1}, 0, kTokResultWideText, 0, WinWide("Budget")},
        {"the date as its numbers", {1, 5, 2, 0, 2}, 0, kTokResultWideText, 0, WinWide("2026,12,15,9,30,0")},
        {"the second entry's field", {1, 5, 5, 0, 2}, 0, kTokResultInteger, 14, ""},
        {"and its type", {1, 5, 6, 0, 2}, 0, kTokResultInteger, kFilSumTypeDate, ""},
        {"a user field is named by its description", {1, 5, 1, 0, 3}, 0, kTokResultWideText, 0, WinWide("Colour")},
        {"a user field without one has no name", {1, 5, 1, 0, 4}, kTokFailed, 0, 0, ""},
        {"a fifth entry", {1, 5, 2, 0, 5}, kTokFailed, 0, 0, ""},
        {"field 60 by its number", {1, 6, 1, 0, 60}, 0, kTokResultWideText, 0, WinWide("Colour")},
        {"field 14 by its number", {1, 6, 1, 0, 14}, 0, kTokResultWideText, 0, WinWide("CreationDate")},
        {"field 60's text", {1, 6, 2, 0, 60}, 0, kTokResultWideText, 0, WinWide("blue")},
        {"field 17's type", {1, 6, 5, 0, 17}, 0, kTokResultInteger, kFilSumTypeText, ""},
        {"a field the summary lacks", {1, 6, 2, 0, 18}, kTokFailed, 0, 0, ""},
    };
    WinExpectData(rows);
}

// The answers of the stand-in queries behind GetData's style, table and replacement groups.
struct WINQUERYSTATE {
    std::vector<std::vector<LONG>> styleArgs;   // the integer arguments of each style-list query
    std::vector<std::u16string> tableArgs;      // the table names asked of the entry query
    // The addresses of these slots are handed out as list entries, so the vector must not grow or
    // shrink while an answer is in use.
    std::vector<const void*> styles;            // the style-list entries' first members
    TOKENPARAM current{};                       // the style in effect, when set
    std::u16string tableName;                   // the current table's name; empty: none
    std::vector<TBLNAMEREC> tables;             // name records of the document's tables
    std::vector<TBLNAMEREC> entries;            // name records of the current table
    std::vector<std::u16string> forms;          // the replacement forms
};
// Global because the query functions are plain functions with a fixed signature and have no object
// to reach it through.
WINQUERYSTATE g_winQuery;

// A name record: the name, the kind and two of its reference words.
void WinTableRecord(std::vector<TBLNAMEREC>* pRecords, const char16_t* pszName, BYTE bKind, WORD w0, WORD w1)
{
    // Zeroed first, so a name shorter than the array is terminated without further work. A name
    // beyond kTblNameMaxChars is cut.
    TBLNAMEREC r{};
    for (size_t i = 0; pszName[i] != 0 && i < kTblNameMaxChars; ++i)
        r.wzName[i] = WCHAR16(pszName[i]);
    r.bKind = bKind;
    r.awRef[0] = w0;
    r.awRef[1] = w1;
    pRecords->push_back(r);
}

// For no cells, or when the allocation fails, the answer is a null array with a count of 0.
// Callers that loop up to *pnCount then have nothing to fill.
TOKENPARAM* WinCells(size_t cCells, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = cCells != 0 ? EngParamArrayAlloc(cCells) : nullptr;
    if (pCells != nullptr)
        *pnCount = int(cCells);
    return pCells;
}

TOKENPARAM* WinStyleList(WORD, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    std::vector<LONG> args;
    // An argument of another type is recorded as -1, so it shows up as a mismatch when the test
    // compares the lists. The WORD cast keeps large 16-bit values from turning negative.
    for (int i = 0; i < nArgs; ++i)
        args.push_back(pArgs[i].IsTypeU() ? LONG(WORD(pArgs[i].GetShort())) : -1);
    g_winQuery.styleArgs.push_back(args);
    TOKENPARAM* pCells = WinCells(g_winQuery.styles.size(), pnCount);
    // The cell gets the address of the slot and not the name itself. A list entry is read through
    // its first member, and the slot plays the part of an entry that has just that member.
    for (int i = 0; i < *pnCount; ++i)
        (void)pCells[i].SetPointer(const_cast<void**>(&g_winQuery.styles[size_t(i)]), 0);
    return pCells;
}

TOKENPARAM* WinCurrentStyle(WORD, TOKENPARAM*, int nArgs, int* pnCount)
{
    // Answers only a query without arguments. With no style set it gives no cells, which is how
    // the test gets "no style in effect".
    if (nArgs != 0 || !g_winQuery.current.IsSet())
        return WinCells(0, pnCount);
    TOKENPARAM* pCells = WinCells(1, pnCount);
    (void)pCells[0].Copy(g_winQuery.current);
    return pCells;
}

// The table answers: cell 0 the record count, cell 1 the records.
TOKENPARAM* WinRecordCells(std::vector<TBLNAMEREC>& records, int* pnCount)
{
    // An empty set gives no cells at all, not a count cell of 0, so GetData has to take the
    // missing answer as zero. In the other case cell 1 points into the vector, which keeps
    // ownership of the records.
    if (records.empty())
        return WinCells(0, pnCount);
    TOKENPARAM* pCells = WinCells(2, pnCount);
    (void)pCells[0].SetTypeU(LONG(records.size()), 0);
    (void)pCells[1].SetPointer(records.data(), 0);
    return pCells;
}

TOKENPARAM* WinTableNames(WORD, TOKENPARAM*, int, int* pnCount)
{
    return WinRecordCells(g_winQuery.tables, pnCount);
}

TOKENPARAM* WinTableName(WORD, TOKENPARAM*, int, int* pnCount)
{
    // An empty name stands for having no current table and gives no cells.
    if (g_winQuery.tableName.empty())
        return WinCells(0, pnCount);
    TOKENPARAM* pCells = WinCells(1, pnCount);
    (void)pCells[0].SetString(reinterpret_cast<LPCWSTR16>(g_winQuery.tableName.c_str()), 0);
    return pCells;
}

TOKENPARAM* WinTableEntries(WORD, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    // Records the table name it is asked for but returns the same entries whatever the name is.
    // The test therefore checks the recorded name to see that the right table was asked for. A
    // call without exactly one string argument leaves no trace here.
    if (nArgs == 1 && pArgs[0].IsString())
        g_winQuery.tableArgs.emplace_back(static_cast<const char16_t*>(pArgs[0].GetPointer()));
    return WinRecordCells(g_winQuery.entries, pnCount);
}

TOKENPARAM* WinReplaceForms(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* pCells = WinCells(g_winQuery.forms.size(), pnCount);
    for (int i = 0; i < *pnCount; ++i)
        (void)pCells[i].SetString(reinterpret_cast<LPCWSTR16>(g_winQuery.forms[size_t(i)].c_str()), 0);
    return pCells;
}

// Adds query handlers that answer from g_winQuery, so a test sets the data there and sends
// GetData. The state is cleared before and after each test, inside the base fixture's set-up and
// tear-down.
class WinDataQueries : public WinMacValues {
protected:
    void SetUp() override
    {
        WinMacValues::SetUp();
        g_winQuery = WINQUERYSTATE{};
    }
    void TearDown() override
    {
        // Lets go of what the style parameter holds before the assignment below overwrites the
        // whole state.
        g_winQuery.current.Release();
        g_winQuery = WINQUERYSTATE{};
        WinMacValues::TearDown();
    }
    // Sends GetData through the dispatcher, as a macro does, and checks its answer and result.
    template <size_t N>
    static void Expect(const WINDATAROW (&rows)[N])
    {
        for (const WINDATAROW& row : rows) {
            SCOPED_TRACE(row.name);
            WINTOKEN t(kCmdGetData, row.params);
            EXPECT_EQ(t.tok.Send(), row.nAnswer);
            EXPECT_EQ(t.Kind(), row.dwKind);
            // Both of these kinds keep a number in the value word; the remaining kinds are
            // compared as text, and kind 0 is not compared further.
            if (row.dwKind == kTokResultInteger || row.dwKind == kTokResultTypeA) {
                EXPECT_EQ(t.Value(), row.lValue);
            } else if (row.dwKind != 0) {
                EXPECT_EQ(t.Text(), row.strText);
            }
        }
    }
    // Each member ties a query number to the function that answers it. As members they are built
    // before SetUp and destroyed after TearDown, so the handlers are in place for the whole test.
    CTokTestHandler m_styleList{0x409A, ENVENTRY{WinStyleList, 0, 0}};
    CTokTestHandler m_current{0x4162, ENVENTRY{WinCurrentStyle, 0, 0}};
    CTokTestHandler m_tables{0x4186, ENVENTRY{WinTableNames, 0, 0}};
    CTokTestHandler m_entries{0x4187, ENVENTRY{WinTableEntries, 0, 0}};
    CTokTestHandler m_tableName{0x4188, ENVENTRY{WinTableName, 0, 0}};
    CTokTestHandler m_forms{0x41C9, ENVENTRY{WinReplaceForms, 0, 0}};
};

TEST_F(WinDataQueries, TheStyleGroupsNameTheListedStylesAndTheStyleInEffect)
{
    static const char16_t kHeading[] = u"Heading";
    static const char16_t kEmpty[] = u"";
    BYTE abNamed[4] = {};
    BYTE abUnnamed[4] = {};
    (void)EngPackCharCode(45, abNamed);
    (void)EngPackCharCode(130, abUnnamed);
    // Two entries are 16-bit texts and two are packed character codes, which is how a user style
    // differs from a system one. Code 45 has a name, "Paragraph"; code 130 has none, so its number
    // comes back as the text "130".
    g_winQuery.styles = {kHeading, abNamed, abUnnamed, kEmpty};
    const WINDATAROW rows[] = {
        {"style count", {1, 7, 0}, 0, kTokResultInteger, 4, ""},
        {"a user style's name", {1, 7, 1, 0, 1}, 0, kTokResultAnsiText, 0, "Heading"},
        {"a system style by its cached name", {1, 8, 1, 2, 2}, 0, kTokResultAnsiText, 0, "Paragraph"},
        {"a system number without a name", {1, 7, 1, 1, 3}, 0, kTokResultAnsiText, 0, "130"},
        {"an empty name", {1, 7, 1, 0, 4}, 0, kTokResultAnsiText, 0, ""},
        {"a fifth style", {1, 7, 1, 0, 5}, kTokFailed, 0, 0, ""},
        {"another item", {1, 7, 2, 0, 1}, kTokFailed, 0, 0, ""},
        {"a template choice of 3", {1, 7, 0, 3}, kTokFailed, 0, 0, ""},
        {"ItemNum 0 with no style in effect", {1, 7, 1, 0, 0}, kTokFailed, 0, 0, ""},
    };
    Expect(rows);
    // The list is asked with the group's flags and the template choice.
    EXPECT_EQ(g_winQuery.styleArgs[0], (std::vector<LONG>{23, 0}));
    // The index is that of the row, as each of the first four rows asks the list once. Row three
    // has group 8 and template choice 2, giving {27, 2}; row four has group 7 and choice 1, giving
    // {23, 1}.
    EXPECT_EQ(g_winQuery.styleArgs[2], (std::vector<LONG>{27, 2}));
    EXPECT_EQ(g_winQuery.styleArgs[3], (std::vector<LONG>{23, 1}));

    (void)g_winQuery.current.SetString(reinterpret_cast<LPCWSTR16>(u"Body"), 0);
    // ItemNum 0 bypasses the list and asks for the style in effect, the same request that failed
    // above while none was set. A string is answered as it stands, and the system number 45 set
    // afterwards is answered by its name.
    const WINDATAROW current[] = {
        {"ItemNum 0: the style in effect", {1, 8, 1, 0, 0}, 0, kTokResultAnsiText, 0, "Body"},
    };
    Expect(current);
    (void)g_winQuery.current.SetTypeE(45, 0);
    const WINDATAROW system[] = {
        {"a system style in effect", {1, 7, 1, 0, 0}, 0, kTokResultAnsiText, 0, "Paragraph"},
    };
    Expect(system);
}

// Group 9 lists the document's tables and group 10 the names inside the current table. The kind
// byte decides item 5 of group 9: kind 5 answers 1 for a table, and kind 6 answers 0 for a
// floating cell.
TEST_F(WinDataQueries, TheTableGroupsReadTheNameRecords)
{
    WinTableRecord(&g_winQuery.tables, u"BUDGET", 5, 3, 0);
    WinTableRecord(&g_winQuery.tables, u"TOTAL", 6, 9, 0);
    // The two reference words come back separately, 2 through item 2 and 7 through item 5 of group
    // 10.
    WinTableRecord(&g_winQuery.entries, u"SUMS", 4, 2, 7);
    const WINDATAROW rows[] = {
        {"table count", {1, 9, 0}, 0, kTokResultInteger, 2, ""},
        {"the first name", {1, 9, 1, 0, 1}, 0, kTokResultWideText, 0, WinWide("BUDGET")},
        {"a table", {1, 9, 5, 0, 1}, 0, kTokResultTypeA, 1, ""},
        {"a floating cell", {1, 9, 5, 0, 2}, 0, kTokResultTypeA, 0, ""},
        {"a third table", {1, 9, 1, 0, 3}, kTokFailed, 0, 0, ""},
        {"no current table", {1, 10, 1, 0, 1}, kTokFailed, 0, 0, ""},
    };
    Expect(rows);
    EXPECT_TRUE(g_winQuery.tableArgs.empty()) << "without a current table its names are not asked";

    // With a current table the request {1, 10, 1, 0, 1}, which failed a moment ago, finds the
    // entry. Group 10 still has no item 0, so the number of entries cannot be asked for.
    g_winQuery.tableName = u"BUDGET";
    const WINDATAROW entries[] = {
        {"the table's name entry", {1, 10, 1, 0, 1}, 0, kTokResultWideText, 0, WinWide("SUMS")},
        {"its first value", {1, 10, 2, 0, 1}, 0, kTokResultInteger, 2, ""},
        {"its second value", {1, 10, 5, 0, 1}, 0, kTokResultInteger, 7, ""},
        {"no count item", {1, 10, 0}, kTokFailed, 0, 0, ""},
        {"a second entry", {1, 10, 1, 0, 2}, kTokFailed, 0, 0, ""},
    };
    Expect(entries);
    ASSERT_FALSE(g_winQuery.tableArgs.empty());
    EXPECT_EQ(g_winQuery.tableArgs[0], u"BUDGET") << "the entries asked by the current table's name";

    // A name of 40 characters comes back whole, so that a dialog sends back a name that resolves.
    g_winQuery.tables.clear();
    // 26 letters, 10 digits and "ABCD" make the 40 characters, so the wide result must have 80
    // bytes.
    WinTableRecord(&g_winQuery.tables, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", 5, 4, 0);
    const WINDATAROW longName[] = {
        {"a 40-character name", {1, 9, 1, 0, 1}, 0, kTokResultWideText, 0, WinWide("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD")},
    };
    Expect(longName);

    // Without tables the count still succeeds with 0, while asking for a name fails. A macro can
    // thus loop up to the count without a special case.
    g_winQuery.tables.clear();
    const WINDATAROW none[] = {
        {"no tables", {1, 9, 0}, 0, kTokResultInteger, 0, ""},
        {"no first table", {1, 9, 1, 0, 1}, kTokFailed, 0, 0, ""},
    };
    Expect(none);
}

// Here the text is item 2, and item 1, the name item of other groups, is refused. When the query
// gives no cells the count is 0 and not an error.
TEST_F(WinDataQueries, TheReplacementGroupGivesEachForm)
{
    g_winQuery.forms = {u"walked", u"walking"};
    const WINDATAROW rows[] = {
        {"form count", {1, 11, 0}, 0, kTokResultInteger, 2, ""},
        {"the second form", {1, 11, 2, 0, 2}, 0, kTokResultWideText, 0, WinWide("walking")},
        {"a third form", {1, 11, 2, 0, 3}, kTokFailed, 0, 0, ""},
        {"the name item", {1, 11, 1, 0, 1}, kTokFailed, 0, 0, ""},
    };
    Expect(rows);
    g_winQuery.forms.clear();
    const WINDATAROW none[] = {
        {"word forms off: none", {1, 11, 0}, 0, kTokResultInteger, 0, ""},
    };
    Expect(none);
}

// The fourth parameter picks the set: 0, or nothing given, reads the document's entries and 1
// reads the template's. The sets differ in size, so reading the wrong one would show in the count,
// 2 against 1.
TEST_F(WinDataQueries, TheAbbreviationGroupListsTheDocumentsOrItsTemplatesEntries)
{
    g_prfAbbrevSeams.sets[kPrfStoreSetCurrent] = {{u"qm", u"Quillmark"}, {u"sig", u"Yours truly"}};
    g_prfAbbrevSeams.sets[kPrfStoreSetTemplate] = {{u"addr", u"1 Main St"}};
    const WINDATAROW rows[] = {
        {"the document's count", {1, 2, 0}, 0, kTokResultInteger, 2, ""},
        {"the second entry's name", {1, 2, 1, 0, 2}, 0, kTokResultWideText, 0, WinWide("sig")},
        {"its text", {1, 2, 2, 0, 2}, 0, kTokResultWideText, 0, WinWide("Yours truly")},
        {"a third entry", {1, 2, 1, 0, 3}, kTokFailed, 0, 0, ""},
        {"another item", {1, 2, 5, 0, 1}, kTokFailed, 0, 0, ""},
        {"the template's count", {1, 2, 0, 1}, 0, kTokResultInteger, 1, ""},
        {"the template's entry", {1, 2, 1, 1, 1}, 0, kTokResultWideText, 0, WinWide("addr")},
        {"no second template entry", {1, 2, 2, 1, 2}, kTokFailed, 0, 0, ""},
    };
    Expect(rows);
    // Removes both sets, not just their entries. The count must still succeed with 0.
    g_prfAbbrevSeams.sets.clear();
    const WINDATAROW none[] = {
        {"no entries", {1, 2, 0}, 0, kTokResultInteger, 0, ""},
        {"no first entry", {1, 2, 1, 0, 1}, kTokFailed, 0, 0, ""},
    };
    Expect(none);
}

// The state is checked before the prompt: playing must be set and paused must not, and a refused
// command shows no dialog. Cancelling the prompt answers -97, returns no value and changes the
// token's origin from program to user.
TEST_F(WinMacValues, CharRunsOnlyInAPlayingUnpausedMacro)
{
    struct ROW {
        const char* name;
        WORD wMacState;
        int nDialog;
        int nAnswer;
        DWORD dwOriginAfter;
        bool fPrompted;
    };
    const ROW rows[] = {
        {"playing", kMacPlaying, IDOK, 0, kTokOriginProgram, true},
        {"playing and running", WORD(kMacPlaying) | WORD(kMacRunning), IDOK, 0, kTokOriginProgram, true},
        {"cancelled", kMacPlaying, IDCANCEL, -97, kTokOriginUser, true},
        {"paused", WORD(kMacPlaying) | WORD(kMacPaused), IDOK, kTokRefused, kTokOriginProgram, false},
        {"recording", kMacRecording, IDOK, kTokRefused, kTokOriginProgram, false},
        {"no macro", 0, IDOK, kTokRefused, kTokOriginProgram, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objMacValueSeams.returned.clear();
        EngSeamCallsClear();
        g_objSeams.wMacState = row.wMacState;
        g_dlgRunSeams.nResult = row.nDialog;
        // A key value above 0xFF, so cutting it to one byte would give 0x51 and fail the checks
        // below.
        g_dlgRunSeams.wCharKey = 0x0151;
        WINTOKEN t(kCmdChar, {9});
        // The constructor made room for the variable alone; the count is raised to 2 so that the
        // prompt text can follow as the second parameter.
        ASSERT_NE(t.tok.SetParamCount(2), 0);
        (void)t.tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"Key?"));
        EXPECT_EQ(CmdChar(&t.tok), row.nAnswer);
        EXPECT_EQ(t.tok.m_dwOrigin, row.dwOriginAfter);
        const std::vector<std::string> want =
            row.fPrompted ? std::vector<std::string>{"CMacroCharacterInputDlg"} : std::vector<std::string>{};
        const std::vector<std::string> names = SeamCallNames();
        // Compares at most the first recorded call, so later calls do not matter. The min keeps
        // the range valid when nothing was recorded, and the empty list then matches a refused
        // row.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + long(std::min(names.size(), size_t(1)))), want);
        if (row.fPrompted) {
            // The recorded value is the length of the prompt, four characters for "Key?".
            EXPECT_EQ(EngSeamCalls()[0].lValue, 4) << "the prompt text reaches the dialog";
        }
        const bool fValue = row.nAnswer == 0;
        ASSERT_EQ(Returned().size(), fValue ? 1u : 0u);
        if (fValue) {
            EXPECT_EQ(t.Kind(), kTokResultInteger);
            EXPECT_EQ(t.Value(), 0x0151);
            EXPECT_EQ(Returned()[0].lValue, 0x0151);
        }
    }
}

// A command without a key is not an error: the answer is still 0, with an empty text in the result
// and in the variable, so the variable does not keep an older value.
TEST_F(WinMacValues, AcceleratorTextIsCutAndEmptyWithoutAKey)
{
    WinKeyboard keyboard;
    struct ROW {
        const char* name;
        LONG lCommand;
        std::string strText;
    };
    const ROW rows[] = {
        {"a key", kCmdEditPaste, "Ctrl+V"},
        {"a key with two shift keys", kCmdSelectWordNext, "Ctrl+Shift+Right"},
        {"no key", 0x0050, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objMacValueSeams.returned.clear();
        WINTOKEN t(kCmdGetAcceleratorText, {3, row.lCommand});
        EXPECT_EQ(CmdGetAcceleratorText(&t.tok), 0);
        EXPECT_EQ(t.Kind(), kTokResultAnsiText);
        EXPECT_EQ(t.Text(), row.strText);
        ASSERT_EQ(Returned().size(), 1u);
        EXPECT_EQ(Returned()[0].strText, row.strText);
    }
    // Origin 3 with a variable is accepted here, unlike in GetData, which refuses the same
    // combination. The text stays in the result block and nothing goes to the variable.
    WINTOKEN link(kCmdGetAcceleratorText, {3, kCmdEditPaste}, kTokOriginLinkWindow);
    g_objMacValueSeams.returned.clear();
    EXPECT_EQ(CmdGetAcceleratorText(&link.tok), 0);
    EXPECT_EQ(link.Text(), "Ctrl+V");
    EXPECT_TRUE(Returned().empty()) << "origin 3 keeps the value in the result";
}

// The answer tells whether the tooltip is complete, not whether something was added: a command
// without a key answers 1 and leaves the text alone. When the accelerator does not fit, the answer
// is 0 and the text stays whole instead of being cut.
TEST_F(WinMacValues, TooltipTakesTheAcceleratorOnlyWhenItFits)
{
    WinKeyboard keyboard;
    struct ROW {
        const char* name;
        WORD wCommand;
        size_t cbSize;
        int nAnswer;
        const char* pszAfter;
    };
    // "Paste" (5) + "Ctrl+V" (6) + 2 = 13: the new line and the terminator.
    const ROW rows[] = {
        {"room to spare", kCmdEditPaste, 40, 1, "Paste\nCtrl+V"},
        {"exactly room", kCmdEditPaste, 13, 1, "Paste\nCtrl+V"},
        {"one byte short", kCmdEditPaste, 12, 0, "Paste"},
        {"no accelerator", 0x0050, 6, 1, "Paste"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Larger than the sizes in the rows, which are only the limit told to the function. The
        // text is built again for each row because the function appends in place.
        char sz[64] = "Paste";
        EXPECT_EQ(EdtAppendAcceleratorText(row.wCommand, sz, row.cbSize), row.nAnswer);
        EXPECT_STREQ(sz, row.pszAfter);
    }
}

// The command number is the second parameter, and leaving it out or unset is a bad parameter, with
// nothing returned.
TEST_F(WinMacValues, IsTokenValidAsksTheCommandsAvailability)
{
    WINTOKEN one(kCmdIsTokenValid, {3});
    EXPECT_EQ(CmdIsTokenValid(&one.tok), kTokBadParam);
    EXPECT_TRUE(Returned().empty());
    WINTOKEN unset(kCmdIsTokenValid, {3, -1});
    EXPECT_EQ(CmdIsTokenValid(&unset.tok), kTokBadParam);

    // Whatever the availability rules say of the command comes back as the flag.
    for (WORD w : {WORD(0x0013), WORD(0x8173), WORD(0x0003)}) {
        SCOPED_TRACE(w);
        g_objMacValueSeams.returned.clear();
        CQMToken probe(w);
        // The expected flag comes from the availability check itself, so the test holds whatever
        // state the commands are in. An answer other than 0 counts as 1, the value the command
        // must return.
        const LONG lWant = TokCheckAvailable(&probe) != 0 ? 1 : 0;
        WINTOKEN t(kCmdIsTokenValid, {3, w});
        EXPECT_EQ(CmdIsTokenValid(&t.tok), 0);
        EXPECT_EQ(t.Kind(), kTokResultTypeA);
        EXPECT_EQ(t.Value(), lWant);
        ASSERT_EQ(Returned().size(), 1u);
        EXPECT_EQ(Returned()[0].lVariable, 3);
    }
}

// ---- Guidelines ------------------------------------------------------------------------------------

class WinGuidelines : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Two guides start switched on and the others off, so the tests can show a bit being set,
        // cleared and left alone.
        g_appDisplaySettings.dwGuidelineFlags = kAppGuideTable | kAppGuideDrag;
        PlatMsgBoxReset();
        g_eng.redraw.flags = 0;
    }
    void TearDown() override
    {
        g_eng.redraw.flags = 0;
        PlatMsgBoxReset();
        SettingsTest::TearDown();
    }
    // Keeps the token alive after the call so that the caller can read its result through ppKeep.
    // That pointer is good only until the next Send, which deletes the token.
    static int Send(std::vector<LONG> params, WINTOKEN** ppKeep = nullptr)
    {
        static WINTOKEN* s_pLast = nullptr;
        delete s_pLast;
        s_pLast = new WINTOKEN(kCmdGuidelines, std::move(params));
        if (ppKeep != nullptr)
            *ppKeep = s_pLast;
        return CmdGuidelines(&s_pLast->tok);
    }
};

// Setting needs exactly five parameters. Lists of none, four and six are all taken as a question,
// even when they hold usable values, and must leave the setting, the registry and the redraw flags
// as they were.
TEST_F(WinGuidelines, WithoutFiveParametersOnlyAnswersTheBits)
{
    for (std::vector<LONG> params : {std::vector<LONG>{}, std::vector<LONG>{1, 1, 1, 1}, std::vector<LONG>{0, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(params.size());
        WINTOKEN* pTok = nullptr;
        EXPECT_EQ(Send(params, &pTok), 0);
        EXPECT_EQ(pTok->Kind(), kTokResultInteger);
        EXPECT_EQ(pTok->Value(), LONG(kAppGuideTable | kAppGuideDrag));
        EXPECT_EQ(g_appDisplaySettings.dwGuidelineFlags, kAppGuideTable | kAppGuideDrag);
        EXPECT_FALSE(Stored(Sub("Display"), "Show Table Guidelines"));
        EXPECT_EQ(g_eng.redraw.flags, 0) << "nothing is redrawn";
    }
}

TEST_F(WinGuidelines, FiveIntegersSetTheBitsAndTheRegistry)
{
    // Starts with two bits so that the end value shows both effects: 0x80 is kept, while 0x10
    // gives way to 0x04.
    g_eng.redraw.flags = 0x80 | 0x10;
    WINTOKEN* pTok = nullptr;
    // The order is table, margin, column, header and footer, drag. Starting from table and drag,
    // the zeros clear those two, the ones set margin and column, and -1 leaves the fourth
    // parameter unset, so that its bit and registry value stay untouched.
    EXPECT_EQ(Send({0, 1, 1, -1, 0}, &pTok), 0);
    EXPECT_EQ(pTok->Value(), LONG(kAppGuideTable | kAppGuideDrag)) << "the bits before the change";
    EXPECT_EQ(g_appDisplaySettings.dwGuidelineFlags, kAppGuideMargin | kAppGuideColumn)
        << "table and drag off, margin and column on, header and footer unset: unchanged";
    // The registry values are compared as raw bytes, each a 32-bit number stored low byte first.
    // Just the four parameters that were given are written.
    ExpectStored({{Sub("Display"), "Show Table Guidelines", kSysRegTypeNumber, Le(0, 4)},
                  {Sub("Display"), "Show Margin Guidelines", kSysRegTypeNumber, Le(1, 4)},
                  {Sub("Display"), "Show Column Guidelines", kSysRegTypeNumber, Le(1, 4)},
                  {Sub("Display"), "Enable Guidelines Drag", kSysRegTypeNumber, Le(0, 4)}});
    EXPECT_FALSE(Stored(Sub("Display"), "Show Header/Footer Guidelines")) << "an unset parameter writes nothing";
    EXPECT_EQ(g_eng.redraw.flags, 0x80 | 0x04) << "the whole window, keeping the reposition";
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no preview, no question";
}

// The wrong type is in the last place, after four good integers. Since nothing may be written, the
// types have to be checked before the first setting is stored.
TEST_F(WinGuidelines, AnotherTypeIsABadParameter)
{
    WINTOKEN t(kCmdGuidelines, {1, 1, 1, 1, -1});
    (void)t.tok.SetParamString(4, reinterpret_cast<LPCWSTR16>(u"on"));
    EXPECT_EQ(CmdGuidelines(&t.tok), kTokBadParam);
    EXPECT_EQ(g_appDisplaySettings.dwGuidelineFlags, kAppGuideTable | kAppGuideDrag);
    EXPECT_FALSE(Stored(Sub("Display"), "Show Table Guidelines")) << "nothing is written";
}

TEST_F(WinGuidelines, AGuideSwitchedOnInPrintPreviewOffersToLeaveIt)
{
    ASSERT_TRUE(DlgTestUseResources("")) << "message 4075";
    std::vector<WORD> previews;
    // The handler is a lambda without captures and cannot reach the local vector. It can use a
    // static, so the vector's address goes through this pointer.
    static std::vector<WORD>* s_pPreviews = nullptr;
    s_pPreviews = &previews;
    CTokTestHandler preview(kCmdPrintPreview, [](CQMToken* p) {
        s_pPreviews->push_back(p->m_wNumber);
        return 0;
    });
    g_appPreview.fOn = TRUE;
    struct ROW {
        const char* name;
        std::vector<LONG> params;
        std::vector<int> answers;
        size_t cPreviews;
    };
    // The question comes once for each guide that goes from off to on. In the first row margin and
    // column are new, so No and Yes answer two boxes and the Yes sends one preview command. In the
    // second row table and drag were on already, so nothing is asked.
    const ROW rows[] = {
        {"two guides newly on, No then Yes", {1, 1, 1, 0, 1}, {IDNO, IDYES}, 1},
        {"guides already on ask nothing", {1, 0, 0, 0, 1}, {}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appDisplaySettings.dwGuidelineFlags = kAppGuideTable | kAppGuideDrag;
        previews.clear();
        // Drops the boxes counted for the row before; the answers are queued after it, in the
        // order the boxes take them.
        PlatMsgBoxReset();
        for (int n : row.answers)
            PlatMsgBoxQueueAnswer(n);
        EXPECT_EQ(Send(row.params), 0);
        EXPECT_EQ(PlatMsgBoxCount(), row.answers.size());
        EXPECT_EQ(previews.size(), row.cPreviews);
        for (const MSGBOXRECORD& box : PlatMsgBoxRecords(row.answers.size())) {
            EXPECT_NE(box.strText.find("print preview"), std::string::npos);
            EXPECT_EQ(box.strCaption, "Quillmark");
        }
    }
    // Cleared because the vector it points to ends with this test.
    s_pPreviews = nullptr;
    WresReset();
}

}  // namespace

namespace {

// Checks the launch table from both sides, by calling the launcher found in it and by sending the
// command. A direct call hands back the dialog's IDOK or IDCANCEL unchanged, while the sent
// command answers 0 after IDOK.
TEST(WinLaunchers, TheTableRunsEachDialogOfItsKind)
{
    struct ROW {
        WORD wNumber;
        WORD wKind;
        DLGLAUNCHER pfnLauncher;
        const char* pszClass;
    };
    const ROW rows[] = {
        {0x8061, 334, CmdLaunchQuickStylesDlg, "CQuickStylesDlg"},
        {0x80AC, 368, CmdLaunchQuickStylesUnlinkDlg, "CQuickStylesUnlinkDlg"},
        {0x80A6, 389, CmdLaunchGuidelinesDlg, "CGuidelinesDlg"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszClass);
        const DLGLAUNCH* pLaunch = TokDialogLaunch(row.wNumber);
        ASSERT_NE(pLaunch, nullptr);
        EXPECT_EQ(pLaunch->wKind, row.wKind);
        EXPECT_EQ(pLaunch->pfnLauncher, row.pfnLauncher);
        for (int nResult : {IDOK, IDCANCEL}) {
            g_dlgRunSeams.nResult = nResult;
            EngSeamCallsClear();
            EXPECT_EQ(pLaunch->pfnLauncher(nullptr, 0, row.wNumber, 0), nResult) << "the dialog's answer";
            ASSERT_EQ(SeamCallNames(), (std::vector<std::string>{row.pszClass}));
            // The help context is the base plus the dialog's kind, so kind 334 must give
            // kDlgHelpContextBase + 334. A wrong kind in the table would also open the wrong help.
            EXPECT_EQ(EngSeamCalls()[0].lValue, LONG(kDlgHelpContextBase + row.wKind)) << "its help context";
        }
        // The dialog command reaches its launcher through the dispatcher.
        g_dlgRunSeams.nResult = IDOK;
        EngSeamCallsClear();
        CQMToken tok(row.wNumber);
        EXPECT_EQ(tok.Send(), 0);
        const std::vector<std::string> names = SeamCallNames();
        // Looks for the class among the recorded calls instead of comparing the whole list, as
        // other calls may be recorded on the way through the dispatcher.
        EXPECT_NE(std::find(names.begin(), names.end(), row.pszClass), names.end());
    }
    // There is no fixture here to reset the dialog answer, so the test does it itself.
    g_dlgRunSeams = DLGRUNSEAMS{};
}

}  // namespace

namespace {

// The dialog commands without a dialog: the retired numbers run the retired-command stub, and
// every launcher row of kind 0 holds the empty launcher, which shows nothing and answers 0.
TEST(WinLaunchers, RetiredDialogCommandsDoNothingAndSucceed)
{
    const XCMDTABLE* pDialogs = TokExtTableOfType(0);
    ASSERT_NE(pDialogs, nullptr);
    int cRetired = 0;
    int cEmpty = 0;
    for (int i = 0; i < kDlgLaunchCount; ++i) {
        // The table's rows follow the command numbers without gaps, so row i belongs to
        // kTokDialogFirst + i.
        const WORD wNumber = WORD(kTokDialogFirst + i);
        SCOPED_TRACE(testing::Message() << std::hex << wNumber);
        const DLGLAUNCH* pLaunch = TokDialogLaunch(wNumber);
        ASSERT_NE(pLaunch, nullptr);
        const XCMDENTRY* pEntry = TokExtEntryOfType(wNumber, 0);
        ASSERT_NE(pEntry, nullptr);
        // Two separate tests and not an else, because a retired command has to be counted in both:
        // its handler is the retired stub, and its launcher must be the empty one.
        if (pEntry->pfnHandler == TokRetiredCommandStub) {
            ++cRetired;
            EXPECT_EQ(pLaunch->wKind, 0) << "a retired command has no dialog";
            EXPECT_EQ(pLaunch->pfnLauncher, CmdLaunchRetiredDlg);
        }
        if (pLaunch->pfnLauncher == CmdLaunchRetiredDlg) {
            ++cEmpty;
            EXPECT_EQ(pLaunch->wKind, 0) << "only rows without a dialog hold the empty launcher";
            EngSeamCallsClear();
            EXPECT_EQ(pLaunch->pfnLauncher(nullptr, 0, wNumber, 0), 0);
            EXPECT_TRUE(SeamCallNames().empty()) << "no dialog runs";
        }
    }
    // The totals guard against rows that change unnoticed. Every retired row also holds the empty
    // launcher, so 59 - 39 = 20 rows have no dialog although their commands still have a handler
    // of another kind. Retiring or adding a dialog command means adjusting these numbers.
    EXPECT_EQ(cRetired, 39);
    EXPECT_EQ(cEmpty, 59);

    // Sent through the dispatcher, a retired number that nothing replaces succeeds and runs nothing.
    for (WORD wNumber : {0x8039, 0x803E, 0x804A, 0x8098, 0x80B8, 0x80BF}) {
        SCOPED_TRACE(testing::Message() << std::hex << wNumber);
        EngSeamCallsClear();
        CQMToken tok(wNumber);
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_TRUE(SeamCallNames().empty());
    }
}

}  // namespace
