// namedstyles_test.cpp: named style packets taken from the template libraries: the document's
// own first, a library's copied in, notices raised meanwhile dropped, predefined styles made by
// their family; and the search of an area by a counted name.
#include "engine/pfxbuild.h"

#include "boxes/edit/editcycle.h"
#include "boxes/namedstyleseams.h"
#include "codes/libseams.h"
#include "display/driver/errstack.h"
#include "engine/counters.h"
#include "engine/docslots.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "files/namedstyles.h"
#include "engine/notices.h"
#include "reference/namedsearch.h"
#include "support/seamcalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace pfxbuild;

// The data of a named packet: a child list of the ids, six filler bytes, the signed length and
// the name's 16-bit characters.
BYTES NsNamed(const std::u16string& name, std::vector<WORD> children = {}, SHORT nLength = 0)
{
    BYTES b;
    PutWord(b, 0, WORD(children.size()));
    for (size_t i = 0; i < children.size(); ++i)
        PutWord(b, 2 + 2 * i, children[i]);
    const size_t at = 2 * children.size() + 8;
    PutWord(b, at, WORD(nLength != 0 ? nLength : SHORT(2 * name.size())));
    PutName(b, at + 2, name, /*bTerminate=*/false);
    b.resize(std::max(b.size(), at + 2));
    return b;
}

LPCWSTR16 NsW(const char16_t* psz) { return reinterpret_cast<LPCWSTR16>(psz); }
SHORT NsLen(const char16_t* psz) { return SHORT(2 * std::u16string(psz).size()); }

// The current document's area bound, and the two template libraries open in slots 0 and 1.
class NamedStyles : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        m_pDefault = newPrefixArea();
        m_pAdditional = newPrefixArea();
        OpenSlot(kEngSlotDefault, m_pDefault);
        OpenSlot(kEngSlotAdditional, m_pAdditional);
        g_styLibSeams = {};
        g_boxNamedSeams = {};
        // The document's own area is the current one, as the packet makers write into it.
        g_eng.pfx.pArea = m_pArea;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngSeamSetRecorder(SeamRecorderAppend);
        g_eng.pfx.pArea = nullptr;
        for (int i : {kEngSlotDefault, kEngSlotAdditional}) {
            EngDocSlotTable()[i].pArea = nullptr;
            EngDocSlotTable()[i].wDataStore = 0;
        }
        freePrefixArea(m_pDefault);
        freePrefixArea(m_pAdditional);
        PfxAreaTest::TearDown();
    }
    static void OpenSlot(int i, PFXAREA* pArea)
    {
        DOCSLOT& slot = EngDocSlotTable()[i];
        slot.wDataStore = WORD(100 + i);
        slot.pArea = pArea;
    }
    // The name the document's packet holds.
    std::string NameOf(DWORD id)
    {
        WCHAR16 wz[kPfxNameBuffer] = {};
        if (PfxFontRecordGet(id, wz) != 1)
            return "<none>";
        return Utf8(wz);
    }

    PFXAREA* m_pDefault = nullptr;
    PFXAREA* m_pAdditional = nullptr;
};

TEST_F(NamedStyles, TheDocumentsOwnStyleAnswersBeforeEitherLibrary)
{
    const DWORD idDoc = Add('A', NsNamed(u"Frame"));
    Add('A', NsNamed(u"Frame"), m_pDefault);
    Add('A', NsNamed(u"Frame"), m_pAdditional);
    EXPECT_EQ(FilLookupNamedPacket(NsLen(u"frame"), NsW(u"frame"), 'A', kFilNamedFromDocument), idDoc)
        << "letter case does not count";
    EXPECT_TRUE(SeamCallNames().empty()) << "nothing copied, nothing noted";
    EXPECT_EQ(getPrefix(m_pArea, 'A', idDoc + 1), 0u) << "no second packet in the document";
}

TEST_F(NamedStyles, AStyleOnlyTheAdditionalTemplateHoldsIsCopiedIn)
{
    Add('D', NsNamed(u"Other"));                           // the document's own, of another name
    Add('D', NsNamed(u"Plain"), m_pDefault);               // the default template lacks the style
    const DWORD idChild = Add('0', BYTES{1, 2, 3}, m_pAdditional);
    Add('D', NsNamed(u"Thick", {WORD(idChild)}), m_pAdditional);

    const WORD w = FilLookupNamedPacket(NsLen(u"Thick"), NsW(u"Thick"), 'D', kFilNamedFromDocument);
    ASSERT_NE(w, 0);
    EXPECT_EQ(getPrefixType(m_pArea, w), 'D');
    EXPECT_EQ(NameOf(w), "Thick") << "the document's new packet, not the library's";
    EXPECT_EQ(EngSeamLastValue("CmdNotePacket"), LONG(w)) << "the document's packet is noted";
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"CmdNotePacket"}));
    EXPECT_EQ(FilLookupNamedPacket(NsLen(u"Thick"), NsW(u"Thick"), 'D', kFilNamedFromDocument), w)
        << "found in the document the second time";
}

TEST_F(NamedStyles, NoticesRaisedWhileCopyingAreDroppedAndEarlierOnesKept)
{
    // The library's packet lists more children than it holds: its copy fails with a notice.
    BYTES damaged = NsNamed(u"Fill");
    PutWord(damaged, 0, 30);
    const DWORD id = Add('C', damaged, m_pDefault);
    ASSERT_EQ(setPrefixFlags(m_pDefault, id, 0x01), 0);
    EngQueueNoticeCode(7);
    DspPushError(14, nullptr);
    EXPECT_EQ(FilLookupNamedPacket(NsLen(u"Fill"), NsW(u"Fill"), 'C', kFilNamedFromDocument), 0);
    EXPECT_EQ(getPrefix(m_pArea, 'C', 1), 0u) << "nothing of the failed copy stays";
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{7});
    EXPECT_EQ(DspErrorCount(), 1);
    EXPECT_EQ(DspPopError(nullptr, 0), 14);
}

TEST_F(NamedStyles, PredefinedStylesAreMadeByTheirFamilyWhenTheDefaultTemplateLacksThem)
{
    struct ROW {
        const char* name;
        BYTE bType;
        SHORT nNumber;
        std::vector<std::string> calls;
    };
    const std::vector<ROW> rows = {
        // The box style's defaults take their counter and named parts as they are made: only
        // the first call is the style's own.
        {"box style: made from its predefined defaults", 'A', -2, {"CmdSelectStyleLibrary"}},
        {"box attribute family", 'C', -3, {"CmdSelectStyleLibrary", "BoxGetNamedAttrFamily"}},
        {"border style: made from its numbered style", 'D', -5, {"CmdSelectStyleLibrary"}},
        {"table style: made with its predefined content", 'i', -7, {"CmdSelectStyleLibrary"}},
    };
    g_boxNamedSeams.wAttrFamily = 41;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        g_eng.doc.bPfxChange = 0;
        const WORD w = FilLookupNamedPacket(row.nNumber, nullptr, row.bType, kFilNamedFromDocument);
        const std::vector<std::string> calls = SeamCallNames();
        if (row.bType == 'A')
            EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + std::min<size_t>(1, calls.size())), row.calls);
        else
            EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(g_eng.doc.bPfxChange & kEngPfxChanged, kEngPfxChanged);
        if (row.bType == 'C') {
            EXPECT_EQ(w, 41);
        }
        if (row.bType == 'i') {
            EXPECT_NE(w, 0);
            EXPECT_EQ(w, RefFindNamedPacket(PfxBoundArea(), -7, nullptr, 'i')) << "the document holds the made style";
        }
        if (row.bType == 'A') {
            EXPECT_NE(w, 0);
            EXPECT_EQ(w, RefFindNamedPacket(PfxBoundArea(), -2, nullptr, 'A')) << "the document holds the made style";
            EXPECT_EQ(BoxUnderEdit(), nullptr) << "the instance made for it is gone";
            EXPECT_EQ(BoxCurrent(), nullptr);
        }
        if (row.bType == 'D') {
            EXPECT_EQ(w, RefFindNamedPacket(PfxBoundArea(), -5, nullptr, 'D')) << "the document holds the made style";
        }
        if (row.bType == 'A') {
            // The box style's counter was made for it with the run-time entry a counter has; the
            // document's counter table holds it (here the test lets it go).
            EXPECT_GT(g_eng.counters.cRecords, 0u);
            EngCounterValuesFree(&g_eng.counters);
        }
    }
}

TEST_F(NamedStyles, APredefinedLineStyleIsMadeInTheCurrentArea)
{
    const WORD w = FilLookupNamedPacket(-4, nullptr, 'B', kFilNamedFromDocument);
    ASSERT_NE(w, 0);
    EXPECT_EQ(EngLineStyleQueryNumber(w), 4) << "the built-in style -4";
    EXPECT_EQ(FilLookupNamedPacket(-4, nullptr, 'B', kFilNamedFromDocument), w) << "made once";
}

TEST_F(NamedStyles, NothingIsMadeWithoutADefaultTemplateOrWhenItsSelectionFails)
{
    g_styLibSeams.nSelectLibrary = 1;
    EngQueueNoticeCode(5);
    EXPECT_EQ(FilLookupNamedPacket(-4, nullptr, 'B', kFilNamedFromDocument), 0);
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"CmdSelectStyleLibrary"});
    EXPECT_EQ(getPrefix(m_pArea, 'B', 1), 0u);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{5});

    // The default template closed: a predefined name is not made, a name found nowhere is 0.
    EngDocSlotTable()[kEngSlotDefault].wDataStore = 0;
    g_styLibSeams.nSelectLibrary = 0;
    EngSeamCallsClear();
    EXPECT_EQ(FilLookupNamedPacket(-4, nullptr, 'B', kFilNamedFromDocument), 0);
    EXPECT_EQ(FilLookupNamedPacket(NsLen(u"Gone"), NsW(u"Gone"), 'B', kFilNamedFromDocument), 0);
    EXPECT_TRUE(SeamCallNames().empty());
}

TEST_F(NamedStyles, AStartLibraryPassesOverTheDocument)
{
    const DWORD idDoc = Add('A', NsNamed(u"Frame"));
    Add('A', NsNamed(u"Frame", {}, 0), m_pAdditional);
    const WORD w = FilLookupNamedPacket(NsLen(u"Frame"), NsW(u"Frame"), 'A', kFilNamedFromAdditional);
    // A style asked for from a library refreshes the view (forced) before it is looked up again.
    EXPECT_EQ(EngSeamLastValue("EngRefreshView"), 1);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"EngRefreshView", "CmdNotePacket"}));
    EXPECT_EQ(w, idDoc) << "after the copy the document's first packet of the name answers";
}

TEST_F(NamedStyles, AreaSearchByCountedName)
{
    Add('D', NsNamed(u"Ab", {}, 3));                       // damaged: an odd length
    Add('D', NsNamed(u"Ab", {}, 42));                      // damaged: past 40 bytes
    BYTES past = NsNamed(u"Abc");
    past.resize(past.size() - 2);                        // the name runs past the end
    Add('D', past);
    const DWORD idAb = Add('D', NsNamed(u"Ab", {5, 6}));
    const DWORD idNumber = Add('D', NsNamed(u"", {}, -6));
    Add('B', NsNamed(u"Xy"));
    const DWORD idXy = Add('D', NsNamed(u"Xy"));
    Add('D', NsNamed(u"AB"));                              // a second packet of the name

    struct ROW { const char* name; SHORT nLength; const char16_t* text; WORD want; };
    const ROW rows[] = {
        {"a name after a child list, lowest id first", 4, u"aB", WORD(idAb)},
        {"only the packet's type", 4, u"Xy", WORD(idXy)},
        {"a name the area lacks", 6, u"Abc", 0},
        {"the counted length cuts the text", 2, u"Ab", 0},
        {"a predefined number", -6, nullptr, WORD(idNumber)},
        {"a number the area lacks", -7, nullptr, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RefFindNamedPacket(m_pArea, r.nLength, NsW(r.text), 'D'), r.want);
    }
    EXPECT_EQ(RefFindNamedPacket(nullptr, 4, NsW(u"Ab"), 'D'), 0);
}

}  // namespace
