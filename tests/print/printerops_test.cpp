// printerops_test.cpp: the print view's printer operations against the job records they leave:
// the slots as one table, shaded text, two-sided bits, rotation, forms, pictures, links and
// objects, read back from the job file.
#include "fakesettings.h"
#include "jobcapture.h"

#include "boxes/recordseams.h"
#include "display/printtext.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "files/webaddress.h"
#include "format/fontseams.h"
#include "objects/pictureseams.h"
#include "platform/maker/oft/oft.h"
#include "buildpaths.h"
#include "platform/maker/wres/wres.h"
#include "print/paper.h"
#include "print/drawseams.h"
#include "print/printerops.h"
#include "print/spooldevice.h"
#include "platform/maker/vgx/gidevice.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Payload bytes built field by field, little-endian.
struct LE {
    // The appenders return the builder itself, so a payload reads as one chain ended by .b.
    // Nothing adds padding or a length; a payload that carries a count must append it as a field
    // of its own.
    std::vector<BYTE> b;
    LE& u8(DWORD v)
    {
        b.push_back(BYTE(v));
        return *this;
    }
    // The low byte goes first and bits above the width are dropped: u16(0x12345) appends 0x45 and
    // then 0x23.
    LE& u16(DWORD v) { return u8(v).u8(v >> 8); }
    LE& u32(DWORD v) { return u16(v).u16(v >> 16); }
    // The float travels as its bit pattern, copied with memcpy so that no conversion to an integer
    // takes place: 1.5f is 0x3FC00000 and is stored as 00 00 C0 3F.
    LE& f32(float f)
    {
        DWORD dw;
        std::memcpy(&dw, &f, 4);
        return u32(dw);
    }
    // Copies exactly s.size() bytes. A terminator is written just when the string counts it, which
    // is why callers pass std::string("Go", 3) to get 'G', 'o', 0.
    LE& text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// The settings a printer operation asks: colour, forms of an index and of a size, the form of
// the print settings; the rest as the job's test double answers.
class CPrnOpsSettings : public CPrnFakeSettings {
public:
    // Nonzero means a colour printer. The grey replacement for shading is tested by setting this
    // to 0.
    LONG colour = 1;
    std::vector<PRNFORM> forms;          // by index
    std::vector<PRNFORM> sizedForms;     // what FindForm finds, by length and width
    PRNFORM current{};
    // While this is false GetCurrentForm fails, which stands for print settings that have no form
    // to offer.
    bool fCurrent = false;
    HRESULT GetColorCapable(LONG* pf) override
    {
        *pf = colour;
        return S_OK;
    }
    // An index outside the list is not an error: the call still returns S_OK and reports it
    // through *pfFound, leaving *pOut untouched. The sign is tested before the cast to size_t,
    // since a negative index would otherwise turn into a huge one.
    HRESULT GetFormByIndex(LONG nIndex, PRNFORM* pOut, LONG* pfFound) override
    {
        *pfFound = nIndex >= 0 && size_t(nIndex) < forms.size() ? 1 : 0;
        if (*pfFound != 0)
            *pOut = forms[size_t(nIndex)];
        return S_OK;
    }
    // Matches on length and width alone; name, orientation and source are ignored. The loop does
    // not stop at a hit, so of two forms with the same size the later one is returned.
    HRESULT FindForm(const PRNFORM* pForm, PRNFORM* pOut, LONG* pfFound) override
    {
        *pfFound = 0;
        for (const PRNFORM& f : sizedForms) {
            if (f.lLength == pForm->lLength && f.lWidth == pForm->lWidth) {
                *pOut = f;
                *pfFound = 1;
            }
        }
        return S_OK;
    }
    // Fills in the form and nothing else; the values and booklet outputs are left as the caller
    // had them.
    HRESULT GetCurrentForm(PRNPAGESETUP* pOut, LONG* /*plValues*/, LONG* /*pfBooklet*/) override
    {
        if (!fCurrent)
            return E_FAIL;
        pOut->form = current;
        return S_OK;
    }
};

// The length comes before the width, and the form is portrait standard paper. Letter is
// Form("Letter", 13200, 10200, 1): 11 by 8.5 inches at 1200 units to the inch.
PRNFORM Form(const char* pszName, LONG lLength, LONG lWidth, LONG lLocation)
{
    PRNFORM f{};
    PrnFormSetName(&f, pszName);
    f.lLength = lLength;
    f.lWidth = lWidth;
    f.lType = kPrnPaperStandard;
    f.lOrientation = kPrnPortrait;
    f.lLocation = lLocation;
    return f;
}

// The slots are plain function pointers that work on global state, so the fixture puts the
// settings, seams and drawing view into a known condition before a test and takes its own objects
// out again afterwards.
class PrinterOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrnSetCurrentSettings(&m_settings);
        PrnClearLinkState();
        g_eng.bPrintOption = 0;
        g_boxRecordSeams = BOXRECORDSEAMS{};
        g_boxPictureAlternative = FALSE;
        g_dspNoticeSeams = DSPNOTICESEAMS{};
        g_objPictureSeams = OBJPICTURESEAMS{};
        // The view in use is kept and replaced by the fixture's own; TearDown must put it back,
        // because m_view dies with the fixture.
        m_savedDrawView = g_vw.pDrawView;
        g_vw.pDrawView = &m_view;
        // Text reaches the slots as two bytes a character, the layout of abText in the slot table.
        m_view.bTextFlags = kVwTextTwoByte;
    }
    void TearDown() override
    {
        g_vw.pDrawView = m_savedDrawView;
        // Several tests point this at a document on their own stack, so it must not survive them.
        g_eng.fontSel.curFontDoc = nullptr;
        g_eng.bPrintOption = 0;
        // m_settings is a member of the fixture; leaving it registered would give the next user a
        // dangling pointer.
        PrnSetCurrentSettings(nullptr);
        // Drops the resource file that the form test opens, so later tests start without one.
        WresReset();
    }
    // The records the operations wrote since the last look, in order; a new job follows.
    std::vector<PRNREADRECORD> Records()
    {
        // The records must be copied out before Open starts the next job. Because of this a test
        // can throw away the records of its own preparation by calling Records() and ignoring the
        // result.
        std::vector<PRNREADRECORD> v = m_job.Records();
        m_job.Open();
        return v;
    }
    static std::vector<WORD> TypesOf(const std::vector<PRNREADRECORD>& v) { return PRNJOBCAPTURE::Types(v); }
    static const VIEWOPS& Ops() { return PrnCallbackTable(); }

    PRNJOBCAPTURE m_job;
    CPrnOpsSettings m_settings;
    // Zeroed, so a field that a test does not set, such as the page angle or the gfxBase pointer,
    // starts at 0.
    VIEWSTATE m_view{};
    VIEWSTATE* m_savedDrawView = nullptr;
};

// ---- The slots as one table: each call and the records it leaves ----

struct SLOTROW {
    const char* name;
    // Returns the slot's own result, which the loop expects to be 1.
    std::function<int(const VIEWOPS&)> call;
    // The complete list of records the call leaves, in order; an extra record fails the row just
    // as a lacking one does.
    std::vector<WORD> types;
    std::vector<BYTE> first;   // the first record's payload; empty: not compared
};

TEST_F(PrinterOps, EverySlotWritesItsRecord)
{
    // The zero ends the raw data and is not written: the expected payload of slot 48 is the byte
    // 1, then 0x1B and 'E'.
    static const BYTE abRaw[3] = {0x1B, 'E', 0};
    static const BYTE abText[6] = {'H', 0, 'i', 0, 0x3A, 0x04};   // "Hi" and U+043A
    // Argument order and record order can differ: slot 25 takes (1, 12, 3, 40, 5) and stores 1,
    // 40, 5, 12, 3. Widths differ too: slot 14 stores y 0x12345 as 0x2345 but x -5 as a full
    // 0xFFFFFFFB, and slot 70 cuts 0xFFFFFFFF to 0xFFFF. The text count of slot 29 is in
    // characters, so 3 stands for six bytes. The save and restore row pops only after a push that
    // returned 1.
    const std::vector<SLOTROW> rows = {
        {"0 transform", [](const VIEWOPS& o) { return o.PushTransform(10, 20, 300, 400, 1, 2, 77, 88); }, {65},
         LE().u32(10).u32(20).u32(300).u32(400).u8(1).u8(2).u32(77).u32(88).b},
        {"1 end block", [](const VIEWOPS& o) { return o.PopTransform(); }, {70}, {}},
        {"12, 13 save and restore", [](const VIEWOPS& o) { return o.PushDrawState() == 1 ? o.PopDrawState() : 0; },
         {149, 147}, {}},
        {"14 move origin, 16-bit", [](const VIEWOPS& o) { return o.MoveOrigin(-5, 0x12345); }, {153},
         LE().u32(DWORD(-5)).u32(0x2345).b},
        {"15 page origin", [](const VIEWOPS& o) { return o.SetPageOrigin(70000, 3); }, {148}, LE().u32(70000).u32(3).b},
        {"18 text colour", [](const VIEWOPS& o) { return o.SetTextColor(255, 128, 0, 50); }, {88},
         LE().u32(255).u32(128).u32(0).u32(50).b},
        {"19 pen position", [](const VIEWOPS& o) { return o.SetPenPosition(100, -200); }, {78},
         LE().u32(100).u32(DWORD(-200)).b},
        {"20 move pen", [](const VIEWOPS& o) { return o.MovePen(7, 8); }, {79}, LE().u32(7).u32(8).b},
        {"21 baseline shift", [](const VIEWOPS& o) { return o.SetBaselineShift(-40); }, {163}, LE().u32(DWORD(-40)).b},
        {"22 pen to x", [](const VIEWOPS& o) { return o.PenToX(900); }, {170}, LE().u32(900).b},
        {"23 pen to", [](const VIEWOPS& o) { return o.PenTo(1, 2); }, {173}, LE().u32(1).u32(2).b},
        {"24 pen advance", [](const VIEWOPS& o) { return o.PenAdvance(100000); }, {171}, LE().u32(100000).b},
        {"25 justification", [](const VIEWOPS& o) { return o.SetJustification(1, 12, 3, 40, 5); }, {139},
         LE().u8(1).u32(40).u32(5).u16(12).u16(3).b},
        {"26 line ended", [](const VIEWOPS& o) { return o.LineEnded(); }, {142}, {}},
        {"28 line spacing", [](const VIEWOPS& o) { return o.SetLineSpacing(200, 50, 0); }, {167},
         LE().u32(200).u32(50).u32(0).b},
        {"29 text", [](const VIEWOPS& o) { return o.TextOut(3, abText); }, {169},
         LE().u8(1).u16('H').u16('i').u16(0x043A).b},
        {"38 end of page", [](const VIEWOPS& o) { return o.DrawPageFrame(1, 2, 3, 4); }, {71, 140}, {}},
        {"47 printer code", [](const VIEWOPS& o) { return o.NotePrintCode(); }, {77}, {}},
        {"48 raw data", [](const VIEWOPS& o) { return o.RawOutput(1, 2, abRaw); }, {61}, LE().u8(1).u8(0x1B).u8('E').b},
        {"60 group", [](const VIEWOPS& o) { return o.BeginGroup(); }, {62}, {}},
        {"61 group end", [](const VIEWOPS& o) { return o.EndGroup(1, 2, 3, 4); }, {141},
         LE().u32(1).u32(2).u32(3).u32(4).u16(0).b},
        {"62 baseline position", [](const VIEWOPS& o) { return o.ShiftOrigin(9, -9); }, {154},
         LE().u32(9).u32(DWORD(-9)).b},
        {"70 background layer", [](const VIEWOPS& o) { return o.BeginBackgroundLayer(0xFFFFFFFF); }, {140},
         LE().u16(0xFFFF).b},
        {"71 layer end", [](const VIEWOPS& o) { return o.EndBackgroundLayer(); }, {143}, {}},
        {"73 leader", [](const VIEWOPS& o) { return o.DrawLeader(100, 900, '.', 2); }, {168},
         LE().u32(100).u32(900).u16('.').u8(2).b},
        {"74 comment", [](const VIEWOPS& o) { return o.BeginPrintedComment(); }, {63}, {}},
        {"75 comment end", [](const VIEWOPS& o) { return o.EndPrintedComment(); }, {68}, {}},
        {"76 second colour", [](const VIEWOPS& o) { return o.SetUnderlineColor(0, 0, 0, 100); }, {101},
         LE().u32(0).u32(0).u32(0).u32(100).b},
        {"77 first colour", [](const VIEWOPS& o) { return o.SetHighlightColor(1, 2, 3, 4); }, {97},
         LE().u32(1).u32(2).u32(3).u32(4).b},
    };
    // Records() opens a new job after each row, so a row sees its own records alone. Other printer
    // state is not reset between the rows.
    for (const SLOTROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(Ops()), 1);
        const std::vector<PRNREADRECORD> recs = Records();
        EXPECT_EQ(TypesOf(recs), row.types);
        // EXPECT_EQ on the types does not stop the test, so the list may be empty here; the second
        // condition keeps recs[0] from being read in that case.
        if (!row.first.empty() && !recs.empty()) {
            EXPECT_EQ(recs[0].payload, row.first);
        }
    }
}

TEST_F(PrinterOps, WithoutAClientNothingIsWritten)
{
    // With the client disconnected the operations report 0 instead of 1, and they must do so
    // without touching the job.
    PRNJOBCAPTURE::Connect(false, &m_job);
    EXPECT_EQ(Ops().PopTransform(), 0);
    EXPECT_EQ(Ops().SetAttributes(0x0400, 0), 0);
    EXPECT_EQ(PrnEndLink(), 0);
    // The connection is restored before the job is read, so that the empty list is that of the job
    // the calls could have written to.
    PRNJOBCAPTURE::Connect(true, &m_job);
    EXPECT_TRUE(Records().empty());
}

// The page's rectangle fill (slot 35: left, top, right, bottom) is a filled rectangle command
// set from the page origin as the text is, its corners in either order; an empty rectangle
// writes nothing.
TEST_F(PrinterOps, APageFillIsAFilledRectangleFromThePageOrigin)
{
    struct FILLROW {
        LONG left, top, right, bottom;
        std::vector<BYTE> payload;   // empty: no record
    };
    // The record holds left, top, width and height, not two corners. With the origin at (1000,
    // 2000) the corners (10, 20) and (310, 30) give 1010, 2020, 300, 10. The second row names the
    // same corners in reverse and must give the same record. The third crosses the origin: left
    // -50 becomes 950, with the width 50 - (-50) = 100. The last two have no width or no height.
    const FILLROW rows[] = {
        {10, 20, 310, 30, LE().u32(1010).u32(2020).u32(300).u32(10).u32(1).b},
        {310, 30, 10, 20, LE().u32(1010).u32(2020).u32(300).u32(10).u32(1).b},
        {-50, 0, 50, 5, LE().u32(950).u32(2000).u32(100).u32(5).u32(1).b},
        {10, 20, 10, 30, {}},
        {10, 20, 300, 20, {}},
    };
    ASSERT_EQ(Ops().SetPageOrigin(1000, 2000), kPrnJobOk);
    // The slot is a pointer that the loop calls directly, so a null one has to end the test here.
    ASSERT_NE(Ops().FillRect, nullptr) << "the printer fills the page's rectangles";
    (void)Records();
    for (const FILLROW& row : rows) {
        SCOPED_TRACE(testing::Message() << row.left << "," << row.top << "," << row.right << "," << row.bottom);
        (void)Ops().FillRect(row.left, row.top, row.right, row.bottom, 0);
        const std::vector<PRNREADRECORD> recs = Records();
        if (row.payload.empty()) {
            EXPECT_TRUE(recs.empty());
            continue;
        }
        ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{82}));
        EXPECT_EQ(recs[0].payload, row.payload);
    }
}

// The band fill's rectangle commands go into the open job as record 82 (left, top, width,
// height, kind); without a client the command is kept where the tests read it.
TEST_F(PrinterOps, RectangleCommandsGoIntoTheJob)
{
    // The queue outlives a test, so entries from earlier ones are removed before it is examined.
    PrnQueuedRectangles().clear();
    PrnQueueRectangle(100, -20, 300, 40, 1);
    PrnQueueRectangle(7, 8, 9, 10, 0);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{82, 82}));
    EXPECT_EQ(recs[0].payload, LE().u32(100).u32(DWORD(-20)).u32(300).u32(40).u32(1).b);
    EXPECT_EQ(recs[1].payload, LE().u32(7).u32(8).u32(9).u32(10).u32(0).b);
    EXPECT_TRUE(PrnQueuedRectangles().empty()) << "the job took them";

    // From here a command has no job to go into and must stay in the queue, with the job's own
    // record list remaining empty.
    PRNJOBCAPTURE::Connect(false, &m_job);
    PrnQueueRectangle(1, 2, 3, 4, 1);
    PRNJOBCAPTURE::Connect(true, &m_job);
    EXPECT_TRUE(Records().empty());
    ASSERT_EQ(PrnQueuedRectangles().size(), 1u);
    EXPECT_EQ(PrnQueuedRectangles()[0].width, 3);
    // Emptied again so that the kept command cannot turn up in a later test.
    PrnQueuedRectangles().clear();
}

// ---- Slot 16: drawing mode and shaded text ----

struct DRAWMODEROW {
    const char* name;
    LONG colour;
    BYTE bOption;
    // The two halves of one mode: value becomes the high word and flags the low word, so flags
    // 0x0001 with value 0x0002 is 0x00020001.
    UINT flags, value;
    std::vector<WORD> types;
    std::vector<DWORD> modes;     // the record 87 values in order
    // The mode the operation remembers, which can differ from what it sent. When shading is
    // refused the record loses bit 0x0400 but the saved mode keeps it.
    DWORD dwSaved;
};

TEST_F(PrinterOps, DrawModeAndShadedText)
{
    // Bit 0x0400 asks for shading. Without colour it becomes a grey set by record 97 and the mode
    // 0x00120001: the bit is gone and 0x00100000 is added. In the last row 0x3A05 masked to 0x3005
    // and then by the client gives 0x10050000; the second record turns flag 0x0800 into 0x4000,
    // and 0x3A054001 reaches the job as 0x1A054001.
    const std::vector<DRAWMODEROW> rows = {
        {"plain", 1, 0, 0x0001, 0x0002, {87}, {0x00020001}, 0x00020001},
        {"shaded on a colour printer", 1, 0, 0x0401, 0x0002, {87}, {0x00020401}, 0x00020401},
        {"shaded without colour is grey", 0, 0, 0x0401, 0x0002, {97, 87}, {0x00120001}, 0x00020401},
        {"the option byte forbids shading", 1, 0x10, 0x0401, 0x0002, {87}, {0x00020001}, 0x00020401},
        // The first record keeps the value's low byte and its high byte masked with 0xF1; the
        // client keeps only the bits 0x1E17FFFF of every value.
        {"bits 0x0E00 with flag 0x0800", 1, 0, 0x0801, 0x3A05, {87, 87},
         {0x10050000, 0x3A054001 & kPrnOp87Mask}, 0x3A054001},
    };
    for (const DRAWMODEROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_settings.colour = row.colour;
        g_eng.bPrintOption = row.bOption;
        EXPECT_EQ(Ops().SetAttributes(row.flags, row.value), 1);
        EXPECT_EQ(PrnVopState().dwSavedDrawMode, row.dwSaved);
        const std::vector<PRNREADRECORD> recs = Records();
        // The types must match before the loop below runs, because it takes one entry of modes for
        // each record that is not a 97.
        ASSERT_EQ(TypesOf(recs), row.types);
        // Counts mode records alone, so a colour record in between does not shift the comparison.
        size_t iMode = 0;
        for (const PRNREADRECORD& r : recs) {
            if (r.wType == 97) {
                // The grey is three equal components of 230 and a last value of 100, in the same
                // four-number layout as the colour slots.
                EXPECT_EQ(r.payload, LE().u32(230).u32(230).u32(230).u32(100).b);
            } else {
                EXPECT_EQ(r.payload, LE().u32(row.modes[iMode++]).b);
            }
        }
    }
}

// ---- Slot 49: two-sided bits ----

TEST_F(PrinterOps, TwoSidedBitsOnlyWithTheDocumentsCodes)
{
    struct ROW {
        LONG mode;
        UINT bits;
        int sent;   // the byte of record 67, or -1 for none
    };
    // Among the modes tried, 1 is the one that sends anything. There bit 1 decides whether the
    // page is two-sided and bit 2 chooses between the two kinds: 3 sends 2, 1 sends 4, while 0 and
    // 2 both send 1, since bit 2 means nothing on its own. In the other modes the slot still
    // returns 1 but writes no record.
    const ROW rows[] = {{1, 3, 2}, {1, 1, 4}, {1, 0, 1}, {1, 2, 1}, {0, 3, -1}, {4, 1, -1}, {2, 1, -1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " bits " << row.bits);
        m_settings.values.twoSided = row.mode;
        EXPECT_EQ(Ops().SetDuplex(row.bits), 1);
        const std::vector<PRNREADRECORD> recs = Records();
        if (row.sent < 0) {
            EXPECT_TRUE(recs.empty());
            continue;
        }
        ASSERT_EQ(TypesOf(recs), std::vector<WORD>{67});
        EXPECT_EQ(recs[0].payload, LE().u8(DWORD(row.sent)).b);
    }
}

// ---- Slot 0: an object starts from the device's default attributes ----

TEST_F(PrinterOps, ObjectSetUpResetsTheDeviceAttributesWithoutRecordingThem)
{
    CGIBASE* pBase = giBaseCreate();
    ASSERT_NE(pBase, nullptr);
    ASSERT_NE(PrnSetupSpoolDevice(pBase, &m_job.Client(), 8 * 1200, 600, 600), nullptr);
    // The slot finds the graphics base through the drawing view, so the view has to point at it
    // before PushTransform is called.
    m_view.gfxBase = pBase;
    ASSERT_EQ(pBase->ColorSetRgbt(200, 10, 20, 0, 1, kGiSlotShapeFill, 0), 0);
    // Saves the coloured attributes and leaves them current, as the next line confirms. The reset
    // can then be seen to change the current set while the saved one stays on the stack.
    pBase->AttrsPush();
    EXPECT_EQ(pBase->Attrs().aSet[kGiSlotShapeFill].crColor, RGB(200, 10, 20));
    (void)Records();

    EXPECT_EQ(Ops().PushTransform(10, 20, 300, 400, 1, 2, 3, 4), 1);
    EXPECT_EQ(pBase->Attrs().aSet[kGiSlotShapeFill].crColor, COLORREF(0));
    EXPECT_EQ(pBase->AttrsDepth(), 1u) << "saved attributes stay saved";
    // The flag must not remain set after the slot returns; if it did, the base would still be in
    // its self-call state for the drawing that follows.
    EXPECT_EQ(pBase->FlagsQuery() & kGiFlagSelfCall, 0u);
    EXPECT_EQ(TypesOf(Records()), (std::vector<WORD>{kPrnRecOp65})) << "the reset itself is not a record";
    // The view's pointer is cleared before the base is deleted, so the fixture never holds a
    // pointer to a freed object.
    m_view.gfxBase = nullptr;
    giBaseDelete(pBase);
}

// ---- Slot 66: rotation ----

TEST_F(PrinterOps, RotationsAccumulateBelowAWholeTurn)
{
    // Angles are degrees in 16.16 fixed point, so 270 degrees is 270 << 16.
    constexpr LONG k270 = 270 << 16;
    m_view.draw.pageAngle = 0;
    EXPECT_EQ(Ops().Rotate(k270), 1);
    EXPECT_EQ(m_view.draw.pageAngle, k270);
    // 270 and 270 make 540, and taking off a whole turn leaves 180. A further 180 reaches 360 and
    // gives 0.
    EXPECT_EQ(Ops().Rotate(k270), 1);
    EXPECT_EQ(m_view.draw.pageAngle, 180 << 16);
    EXPECT_EQ(Ops().Rotate(180 << 16), 1);
    EXPECT_EQ(m_view.draw.pageAngle, 0) << "a whole turn is no turn";
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{81, 81, 81}));
    EXPECT_EQ(recs[0].payload, LE().f32(270.0f).b);
    // The record carries the turn that was asked for and not the accumulated angle: the second is
    // 270 again, although the view now stands at 180.
    EXPECT_EQ(recs[1].payload, LE().f32(270.0f).b);
    EXPECT_EQ(recs[2].payload, LE().f32(180.0f).b);
}

// ---- Slot 45: forms ----

PRNFORM FormOf(const PRNREADRECORD& r)
{
    // A payload of another size leaves the form zeroed, so the caller's comparisons fail on its
    // values and nothing is read beyond the data.
    PRNFORM f{};
    if (r.payload.size() == kPrnFormBytes)
        PrnFormRead(r.payload.data(), &f);
    return f;
}

TEST_F(PrinterOps, SelectFormTakesTheIndexOrAFormOfThePagesSize)
{
    // The name given to a form of unknown size comes from the resource file, so the file must be
    // open before SelectForm runs.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const std::string strUnknown = WresLoadText(kWresModuleLanguage, kPrnStrUnknownForm);
    ASSERT_FALSE(strUnknown.empty());
    m_settings.forms = {Form("Letter", 13200, 10200, 1), Form("Legal", 16800, 10200, 2)};
    m_settings.sizedForms = {Form("A4", 14031, 9921, 3)};
    COFTDocument doc(nullptr, nullptr);
    g_eng.fontSel.curFontDoc = &doc;
    struct ROW {
        const char* name;
        UINT index;
        LONG length, width;
        UINT orientation;
        bool fCurrent;
        const char* current;   // the print settings' form
        const char* formName;
        LONG length2, width2, orientation2, type2, location2;
        int docOrientation;
    };
    // An index in the list wins and keeps the form's sizes even in landscape. Indexes 9 and 255
    // lie beyond the two forms, so the page size is looked up: 14031 by 9921 finds A4, while 5000
    // by 3000 finds nothing and gets the unknown name and source. In landscape those page sizes
    // are swapped to 3000 by 5000. The source 15 is taken from the settings when their form has
    // the same name, with "LEGAL" matching "Legal"; the other fields stay.
    const ROW rows[] = {
        {"an index the printer has", 1, 0, 0, 0, false, "", "Legal", 16800, 10200, kPrnPortrait, 1, 2, 0},
        {"landscape by index", 0, 0, 0, 1, false, "", "Letter", 13200, 10200, kPrnLandscape, 1, 1, 1},
        {"an index it lacks finds by size", 9, 14031, 9921, 0, false, "", "A4", 14031, 9921, kPrnPortrait, 1, 3, 0},
        {"none and no form of the size", 255, 5000, 3000, 0, false, "", strUnknown.c_str(), 5000, 3000, kPrnPortrait,
         1, kPrnLocationUnknown, 0},
        {"landscape sizes swap", 255, 5000, 3000, 1, false, "", strUnknown.c_str(), 3000, 5000, kPrnLandscape, 1,
         kPrnLocationUnknown, 1},
        {"the settings' form of the name gives the source", 1, 0, 0, 0, true, "LEGAL", "Legal", 16800, 10200,
         kPrnPortrait, 1, 15, 0},
        {"another name keeps the source", 1, 0, 0, 0, true, "Letter", "Legal", 16800, 10200, kPrnPortrait, 1, 2, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_settings.fCurrent = row.fCurrent;
        // The size 1 by 1 and the source 15 occur in no other form here, so the output shows which
        // fields were taken from the settings.
        m_settings.current = Form(row.current, 1, 1, 15);
        // The document starts with the opposite orientation, so the check after the call passes
        // only if the slot has set it.
        doc.SetOrientation(row.docOrientation != 0 ? 0 : 1);
        EXPECT_EQ(Ops().SelectForm(row.index, row.length, row.width, row.orientation), 1);
        EXPECT_EQ(doc.Orientation(), row.docOrientation);
        const std::vector<PRNREADRECORD> recs = Records();
        ASSERT_EQ(TypesOf(recs), std::vector<WORD>{102});
        const PRNFORM f = FormOf(recs[0]);
        EXPECT_EQ(PrnFormName(f), row.formName);
        EXPECT_EQ(f.lLength, row.length2);
        EXPECT_EQ(f.lWidth, row.width2);
        EXPECT_EQ(f.lOrientation, row.orientation2);
        EXPECT_EQ(f.lType, row.type2);
        EXPECT_EQ(f.lLocation, row.location2);
    }
}

TEST_F(PrinterOps, ThePdfPrinterGivesTheFormOfThePagesSize)
{
    // With no settings registered the program's own take over, and these have to know the Letter
    // size by themselves.
    PrnSetCurrentSettings(nullptr);
    PrnReleaseProgramSettings();
    // The page is 10200 long and 13200 wide. Swapped for landscape this is 13200 by 10200, the
    // upright Letter, which is how the form is found by size.
    EXPECT_EQ(Ops().SelectForm(255, 10200, 13200, 1), 1);   // a Letter page lying landscape
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(TypesOf(recs), std::vector<WORD>{102});
    const PRNFORM f = FormOf(recs[0]);
    EXPECT_EQ(PrnFormName(f), "Letter");
    EXPECT_EQ(f.lType, kPrnPaperStandard);
    EXPECT_EQ(f.lOrientation, kPrnLandscape);
    EXPECT_NE(f.lLocation, kPrnLocationUnknown);
    PrnReleaseProgramSettings();
}

// ---- Slot 17 and the text path's font: defined once, selected when not current ----

TEST_F(PrinterOps, FontsAreDefinedOnceAndSelectedWhenNotCurrent)
{
    COFTDocument doc(nullptr, nullptr);
    g_eng.fontSel.curFontDoc = &doc;
    CActualFont* pSerif = doc.GetDefaultFont("", 0, nullptr, 400, 0, 12, kOftSizeUnitsPoints);
    CActualFont* pMono = doc.GetDefaultFont("DejaVu Sans Mono", 0, nullptr, 400, 0, 10, kOftSizeUnitsPoints);
    ASSERT_NE(pSerif, nullptr);
    ASSERT_NE(pMono, nullptr);
    EXPECT_EQ(Ops().SetFont(pSerif), 1);
    EXPECT_EQ(Ops().SetFont(pSerif), 1);   // current: nothing
    EXPECT_EQ(Ops().SetFont(pMono), 1);
    EXPECT_EQ(Ops().SetFont(pSerif), 1);   // defined: selected only
    // The flag applies to both sizes: 1000 and 2000 are to come out as 2000 and 4000.
    const DSPTEXTFONT rec{pMono, 1000, 2000, kDspSizeDouble};
    EXPECT_EQ(PrnHookSelectFont(&rec), 1);
    // A request without a font is accepted with 1 and adds nothing to the job.
    const DSPTEXTFONT none{nullptr, 1000, 2000, 0};
    EXPECT_EQ(PrnHookSelectFont(&none), 1);
    const std::vector<PRNREADRECORD> recs = Records();
    // Record 144 defines a font and 146 selects it. The first two pairs come from the first use of
    // each font, the lone 146 from the return to the serif font, and 56 from the text path. The
    // repeated serif call and the empty request leave no trace.
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{144, 146, 144, 146, 146, 56}));
    PRNPAYLOAD serif(recs[1].payload);
    PRNPAYLOAD mono(recs[3].payload);
    PRNPAYLOAD again(recs[4].payload);
    // A selection record starts with the number its font was defined under; comparing the numbers
    // shows that the return to the serif font reused the first definition.
    const DWORD dwSerif = serif.U32();
    const DWORD dwMono = mono.U32();
    EXPECT_NE(dwMono, dwSerif);
    EXPECT_EQ(again.U32(), dwSerif);
    // The text path selects a defined font with its sizes scaled: the second size first.
    EXPECT_EQ(recs[5].payload, LE().u32(dwMono).u16(4000).u16(2000).b);
    // The fonts were made through the document and are given back to it before it goes out of
    // scope.
    doc.DeleteActualFont(pSerif);
    doc.DeleteActualFont(pMono);
}

// The page is drawn with the screen's fonts; the job must carry each at the printer's resolution.
TEST_F(PrinterOps, AScreenFontIsDefinedAtThePrintersResolution)
{
    COFTDocument doc(nullptr, nullptr);
    g_eng.fontSel.curFontDoc = &doc;
    CActualFont* pSerif = doc.GetDefaultFont("", 0, nullptr, 400, 0, 12, kOftSizeUnitsPoints);
    ASSERT_NE(pSerif, nullptr);
    // A zoom of 50 must not halve the size in the job: both screen fonts stand for the same
    // 12-point font.
    for (const int nZoom : {100, 50}) {
        CActualFont* pScreen = doc.GetZoomedFont(pSerif, nZoom, 0);
        ASSERT_NE(pScreen, nullptr);
        ASSERT_TRUE(pScreen->IsDisplay());
        EXPECT_EQ(Ops().SetFont(pScreen), 1);
    }
    const std::vector<PRNREADRECORD> recs = Records();
    int cDefinitions = 0;
    for (const PRNREADRECORD& rec : recs) {
        if (rec.wType != 144)
            continue;
        // The test asks for at least one definition, not for two, so it also holds when both zooms
        // share one.
        ++cDefinitions;
        // The record's one block is the logical font, its height first: 12 points at 1200 dpi.
        ASSERT_GE(rec.payload.size(), kPrnLogFontSize);
        // The logical font is taken from the end of the payload, which makes the check independent
        // of the fields before it. The size assertion above keeps the subtraction inside the
        // buffer.
        const std::vector<BYTE> logFont(rec.payload.end() - kPrnLogFontSize, rec.payload.end());
        PRNPAYLOAD block(logFont);
        // 12 points are 12/72 inch, which is 200 units at 1200 to the inch. The minus sign is the
        // logical font's way of giving the character height instead of the cell height.
        EXPECT_EQ(LONG(block.U32()), -200);
    }
    EXPECT_GE(cDefinitions, 1);
    g_eng.fontSel.curFontDoc = nullptr;
}

TEST(PrintTextFont, SizesScaleByTheirFirstFlag)
{
    struct ROW {
        BYTE flags;
        WORD first, second;
    };
    // When several flags are set the lowest one of the scaling flags decides: 0x03 doubles as 0x01
    // does and ignores the 1.5 of 0x02, and 0x0C gives 1.2, not 0.8. Flag 0x80 alone leaves the
    // sizes as they are.
    const ROW rows[] = {
        {0x00, 1000, 500}, {0x80, 1000, 500}, {0x01, 2000, 1000}, {0x03, 2000, 1000}, {0x02, 1500, 750},
        {0x04, 1200, 600}, {0x0C, 1200, 600}, {0x08, 800, 400},   {0x10, 600, 300},   {0x40, 600, 300},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(int(row.flags));
        // The font may be null because the scaling reads nothing but the sizes and the flags.
        const DSPTEXTFONT rec{nullptr, 1000, 500, row.flags};
        EXPECT_EQ(DspScaleFirstSize(rec), row.first);
        EXPECT_EQ(DspScaleSecondSize(rec), row.second);
    }
}

// ---- Pictures: which representation prints, and how ----

// A record of a kind: the header-length word, a header, then the data.
struct PICTURE {
    GFXRECORDREADER reader;
    std::vector<VWGFXALT> alts;
    void Add(BYTE bKind, BYTE bFlags, const std::vector<BYTE>& header, DWORD cbData)
    {
        // The offset is the length of the buffer so far, so it must be taken before the record's
        // bytes are added. The size counts the two bytes of the length word as well as header and
        // data.
        VWGFXALT a{bKind, bFlags, DWORD(reader.bytes.size()), DWORD(2 + header.size() + cbData)};
        LE head;
        head.u16(DWORD(header.size()));
        reader.bytes.insert(reader.bytes.end(), head.b.begin(), head.b.end());
        reader.bytes.insert(reader.bytes.end(), header.begin(), header.end());
        // The data depends on position and kind, so shifted bytes or those of a record of another
        // kind show up: kind 31 begins 31, 38, 45.
        for (DWORD i = 0; i < cbData; ++i)
            reader.bytes.push_back(BYTE(i * 7 + bKind));
        alts.push_back(a);
    }
};

TEST_F(PrinterOps, TheChooserFollowsThePrinter)
{
    struct ROW {
        const char* name;
        BOOL fPassthrough;
        std::vector<BYTE> kinds;
        std::vector<BYTE> flags;
        int engine;
        BOOL fAlternative;
        int chosen;
        int notices;
    };
    // Kind 10 is the passthrough data. A passthrough printer takes the last such record not marked
    // as left out, ahead of a metafile; with none usable the engine's choice or the last metafile
    // serves. An engine value of -1 means it chose nothing, and a result of -1 means nothing can
    // print, which is when the notice is drawn. The alternative flag overrides even a valid engine
    // choice.
    const std::vector<ROW> rows = {
        {"passthrough printer takes passthrough data", TRUE, {31, 10}, {0, 0}, -1, FALSE, 1, 0},
        {"any other printer the metafile", FALSE, {31, 10}, {0, 0}, -1, FALSE, 0, 0},
        {"only passthrough data elsewhere: the notice", FALSE, {10}, {0}, -1, FALSE, -1, 1},
        {"the last of several passthrough records", TRUE, {10, 31, 10}, {0, 0, 0}, -1, FALSE, 2, 0},
        {"passthrough left out of printing", TRUE, {10, 31}, {kVwGfxNotPrinted, 0}, -1, FALSE, 1, 0},
        {"the engine's choice stands", FALSE, {18, 31}, {0, 0}, 0, FALSE, 0, 0},
        {"the alternative flag takes the picture", FALSE, {18, 31}, {0, 0}, 0, TRUE, 1, 0},
        {"an object when the engine chose nothing", FALSE, {18}, {0}, -1, FALSE, 0, 0},
        {"passthrough: the last metafile", TRUE, {31, 33}, {0, 0}, -1, FALSE, 1, 0},
        {"passthrough: the engine's choice stands", TRUE, {34, 31}, {0, 0}, 0, FALSE, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PICTURE pic;
        for (size_t i = 0; i < row.kinds.size(); ++i)
            pic.Add(row.kinds[i], row.flags[i], {}, 4);
        g_boxRecordSeams.nEngineChoice = row.engine;
        g_boxPictureAlternative = row.fAlternative;
        // The notice count is cumulative, so it is cleared for each row; otherwise a notice drawn
        // earlier would be counted again.
        g_dspNoticeSeams = DSPNOTICESEAMS{};
        m_settings.values.passthrough = row.fPassthrough;
        FntInstallPrintImageOps(&m_view);
        // Checked before the hooks are called through the pointer in the following lines.
        ASSERT_NE(m_view.recordHooks, nullptr);
        EXPECT_EQ(m_view.recordHooks->pfnPlay, &PrnPlayRecord);
        EXPECT_EQ(m_view.recordHooks->pfnChoose(&pic.reader, pic.alts.data(), int(pic.alts.size())), row.chosen);
        EXPECT_EQ(g_dspNoticeSeams.nDrawn, row.notices);
        if (row.notices != 0) {
            EXPECT_EQ(g_dspNoticeSeams.uFirst, kPrnStrNoPassthrough1);
            EXPECT_EQ(g_dspNoticeSeams.uSecond, kPrnStrNoPassthrough2);
        }
    }
}

TEST_F(PrinterOps, PassthroughDataGoesInPiecesInsideItsBounds)
{
    // The bounds (1.5, 2) to (100, 200.5) in 16.16, then two bytes more of header.
    const std::vector<BYTE> header =
        LE().u32(0x18000).u32(0x20000).u32(100 << 16).u32(0x00C88000).u16(0xABCD).b;
    PICTURE pic;
    pic.Add(kPrnPicturePassthrough, 0, header, 25000);
    EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[0], kPrnPicturePassthrough), 1);
    EXPECT_EQ(g_boxRecordSeams.nMapped, 1);
    // A half goes up to the next whole number: 1.5 gives 2 and 200.5 gives 201, while 2 and 100
    // stay.
    EXPECT_EQ(g_boxRecordSeams.rcMapped.left, 2);
    EXPECT_EQ(g_boxRecordSeams.rcMapped.top, 2);
    EXPECT_EQ(g_boxRecordSeams.rcMapped.right, 100);
    EXPECT_EQ(g_boxRecordSeams.rcMapped.bottom, 201);
    const std::vector<PRNREADRECORD> recs = Records();
    // Record 72 announces the total size, the 73s carry the pieces and 74 closes the sequence.
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{72, 73, 73, 73, 74}));
    EXPECT_EQ(recs[0].payload, LE().u32(25000).b);
    // The printer data starts behind the two-byte length word and the whole 18-byte header, so the
    // two bytes that follow the bounds must not be sent.
    const BYTE* pData = pic.reader.bytes.data() + 2 + header.size();
    DWORD dwDone = 0;
    for (size_t i = 1; i <= 3; ++i) {
        PRNPAYLOAD p(recs[i].payload);
        // Each piece starts with its own byte count. Two full pieces of 10240 leave 25000 - 20480
        // = 4520 for the last.
        const DWORD cb = p.U32();
        EXPECT_EQ(cb, i < 3 ? 10240u : 4520u);
        EXPECT_EQ(p.Bytes(cb), std::vector<BYTE>(pData + dwDone, pData + dwDone + cb));
        dwDone += cb;
    }
}

TEST_F(PrinterOps, RecordsThatCannotBePlayedAreSkipped)
{
    struct ROW {
        const char* name;
        BYTE kind, flags;
        DWORD cbRecord;   // 0: as built
        BOOL fFailRead;
    };
    // One byte cannot hold the header-length word. In the metafile case the word says 3, so the
    // header would end at byte 5 of a record declared to be 3 long. In the last row the record is
    // well formed and the reader itself fails.
    const ROW rows[] = {
        {"passthrough shorter than 2 bytes", kPrnPicturePassthrough, 0, 1, FALSE},
        {"passthrough left out of printing", kPrnPicturePassthrough, kVwGfxNotPrinted, 0, FALSE},
        {"metafile left out of printing", kPrnPictureMetafile, kVwGfxNotPrinted, 0, FALSE},
        {"metafile header past its end", kPrnPictureMetafile, 0, 3, FALSE},
        {"metafile that cannot be read", kPrnPictureMetafile, 0, 0, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PICTURE pic;
        pic.Add(row.kind, row.flags, {1, 2, 3}, 40);
        if (row.cbRecord != 0)
            pic.alts[0].cbData = row.cbRecord;
        pic.reader.fFailRead = row.fFailRead;
        // The refusal has to come before the first record is written, since a picture that was
        // begun and then dropped would leave an unfinished sequence in the job.
        EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[0], row.kind), 0);
        EXPECT_TRUE(Records().empty());
    }
}

TEST_F(PrinterOps, PicturesAndObjectsPrintAsPictureDataInTheViewport)
{
    // The rectangle of this transform is the viewport that the picture records below repeat: 100,
    // 200, 3000, 4000.
    EXPECT_EQ(Ops().PushTransform(100, 200, 3000, 4000, 0, 0, 0, 0), 1);
    PICTURE pic;
    pic.Add(kPrnPictureMetafile, 0, {9, 9}, 30);
    pic.Add(kPrnPictureObject, 0, {}, 12);
    pic.Add(kPrnPictureObject2, 0, {}, 12);
    pic.Add(77, 0, {}, 5);
    EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[0], kPrnPictureMetafile), 1);
    EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[1], kPrnPictureObject), 1);
    // Changes the outcome of the object drawing for the next call, which then returns 0 although
    // the object code was entered; the call count of 2 below includes it.
    g_objPictureSeams.nResult = kObjPictureBitmap;
    EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[2], kPrnPictureObject2), 0);
    // A kind the printer does not handle itself is passed to the ordinary record player, which
    // answers for it and leaves no printer record.
    EXPECT_EQ(PrnPlayRecord(&pic.reader, &pic.alts[3], 77), 1);
    EXPECT_EQ(g_boxRecordSeams.nPlayed, 1);
    EXPECT_EQ(g_boxRecordSeams.nLastPlayedKind, 77);
    EXPECT_EQ(g_objPictureSeams.nCalls, 2);
    const std::vector<PRNREADRECORD> recs = Records();
    // Record 89 opens a picture with its kind, viewport and size, 90 carries the data and 91 ends
    // it. The two object calls together add just one such group.
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{65, 89, 90, 91, 89, 90, 91}));
    EXPECT_EQ(recs[1].payload, LE().u8(kPrnPictureMetafile).u32(100).u32(200).u32(3000).u32(4000).u32(30).b);
    // Skips the length word and the two header bytes, 4 in all, to reach the metafile data.
    const BYTE* pData = pic.reader.bytes.data() + pic.alts[0].dwOffset + 4;
    std::vector<BYTE> metafile = LE().u32(30).b;
    metafile.insert(metafile.end(), pData, pData + 30);
    EXPECT_EQ(recs[2].payload, metafile);
    PRNPAYLOAD obj(recs[4].payload);
    // An object goes into the job under the metafile kind, not under its own.
    EXPECT_EQ(obj.U8(), kPrnPictureMetafile);
    // Steps over the viewport, four values of 4 bytes, to reach the data size.
    obj.Bytes(16);
    EXPECT_EQ(obj.U32(), 12u);
}

// ---- Links and objects ----

struct SPLITROW {
    const char* name;
    const char* target;
    const char* server;
    const char* share;
    const char* folder;
    const char* file;
    const char* kind;
};

// Reads up to the first zero byte, so it relies on the splitter having ended the field at this
// offset.
std::string Field(const BYTE* ab, size_t off)
{
    return std::string(reinterpret_cast<const char*>(ab + off));
}

TEST(PrnSplitLinkTarget, SplitsByKind)
{
    // Folders are joined with colons and a leading slash is dropped, so /home/ann/docs/a.qmd gives
    // home:ann:docs. A web address is not split: it goes whole into the file field, and page.htm
    // counts as one by its extension alone. A local path leaves the kind empty.
    const SPLITROW rows[] = {
        {"UNC", "\\\\srv\\pub\\dir\\sub\\a.qmd", "srv", "pub", "dir:sub", "a.qmd", "UNC"},
        {"UNC without a folder", "\\\\srv\\pub\\a.qmd", "srv", "pub", "", "a.qmd", "UNC"},
        {"UNC server only", "\\\\srv", "srv", "", "", "", "UNC"},
        {"address", "http://example.com/x.html", "", "", "", "http://example.com/x.html", "URL"},
        {"address by extension", "page.htm", "", "", "", "page.htm", "URL"},
        {"local", "/home/ann/docs/a.qmd", "", "", "home:ann:docs", "a.qmd", ""},
        {"local bare name", "a.qmd", "", "", "", "a.qmd", ""},
        {"empty", "", "", "", "", "", ""},
    };
    for (const SPLITROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTE ab[kPrnSplitSize];
        // The buffer is filled with 0xEE first, so a field that the splitter failed to set would
        // not pass for an empty string.
        std::memset(ab, 0xEE, sizeof ab);
        PrnSplitLinkTarget(row.target, ab);
        EXPECT_EQ(Field(ab, kPrnSplitServer), row.server);
        EXPECT_EQ(Field(ab, kPrnSplitShare), row.share);
        EXPECT_EQ(Field(ab, kPrnSplitFolder), row.folder);
        EXPECT_EQ(Field(ab, kPrnSplitFolder2), "");
        EXPECT_EQ(Field(ab, kPrnSplitFile), row.file);
        EXPECT_EQ(Field(ab, kPrnSplitKind), row.kind);
    }
    BYTE ab[kPrnSplitSize];
    // A server of 100 characters and a file name of 300 exceed their fields; they are to be cut to
    // 63 and 255 and still end with a zero.
    const std::string strLong = "\\\\" + std::string(100, 's') + "\\p\\" + std::string(300, 'f');
    PrnSplitLinkTarget(strLong.c_str(), ab);
    EXPECT_EQ(Field(ab, kPrnSplitServer), std::string(63, 's')) << "cut to its field";
    EXPECT_EQ(Field(ab, kPrnSplitFile), std::string(255, 'f'));
}

TEST(WebIsAddress, TakesSchemesSlashesColonsDotsAndPageExtensions)
{
    struct ROW {
        const char* text;
        int result;
    };
    // A colon counts unless it follows a single letter, so ab:c is an address and c:\a.qmd is a
    // drive path. Two slashes outrank the ODMA mark. One dot is not enough but two are. A page
    // extension counts in either case, but it must end the text and have a name before it:
    // dir.htm/file and .htm are refused.
    const ROW rows[] = {
        {"HTTP://x", 1},       {"mailto:ann", 1},     {"news:group", 1},     {"a//b", 1},
        {"x://y::ODMA", 1},    {"::ODMA\\doc", 0},    {"c:\\a.qmd", 0},      {"ab:c", 1},
        {"a.b.c", 1},          {"a.qmd", 0},          {"A.HTML", 1},         {"pic.GIF", 1},
        {"backup.bk!", 1},     {"dir.htm/file", 0},   {".htm", 0},           {"", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(WebIsAddress(row.text), row.result);
    }
    EXPECT_EQ(WebIsAddress(nullptr), 0);
}

TEST_F(PrinterOps, LinksWriteTheirRecordsAndTheirObjectsDrawPlain)
{
    const WCHAR16 text[] = {'G', 'o', 0};
    // Sets the mode 0x00020001 before the link opens; it is the one that must come back when the
    // last nested object ends.
    EXPECT_EQ(Ops().SetAttributes(0x0001, 0x0002), 1);
    EXPECT_EQ(PrnBeginLink("\\\\srv\\pub\\a.qmd", text, TRUE, FALSE, 1, 2, 3), 1);
    EXPECT_EQ(PrnVopState().adwLink[0], 1u);
    EXPECT_EQ(PrnVopState().adwLink[1], 1u);
    EXPECT_EQ(Ops().BeginGraphic(), 1);   // first nested object: plain mode
    // A second object inside the first must not write the plain mode again, and the first
    // EndGraphic must not yet restore the saved one.
    EXPECT_EQ(Ops().BeginGraphic(), 1);
    EXPECT_EQ(Ops().EndGraphic(1, 2, 3, 4, 5), 1);
    EXPECT_EQ(Ops().EndGraphic(1, 2, 3, 4, 5), 1);   // last: the saved mode again
    EXPECT_EQ(PrnEndLink(), 1);
    // The link state is cleared at the end, so objects drawn afterwards are not treated as part of
    // a link.
    EXPECT_EQ(PrnVopState().adwLink[0], 0u);
    EXPECT_EQ(PrnBeginLink(nullptr, text, FALSE, TRUE, 0, 0, 0), 1);
    EXPECT_EQ(Ops().BeginGraphic(), 1);   // an inactive link keeps the mode
    EXPECT_EQ(Ops().EndGraphic(0, 0, 0, 0, 0), 1);
    EXPECT_EQ(PrnEndLink(), 1);
    const std::vector<PRNREADRECORD> recs = Records();
    // The active link is 93 to 94 with the mode records 87 around its two nested groups: plain
    // before the first 62 and the saved mode after the last 141. The second link has a group too
    // but no 87.
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{87, 93, 87, 62, 62, 141, 141, 87, 94, 93, 62, 141, 94}));
    EXPECT_EQ(recs[2].payload, LE().u32(0).b);
    EXPECT_EQ(recs[7].payload, LE().u32(0x00020001).b);
    EXPECT_EQ(recs[5].payload, LE().u32(1).u32(2).u32(3).u32(4).u16(5).b);
    LE link;
    // The text length counts characters and terminator in single bytes: "Go" was passed as 16-bit
    // characters and is stored as 3 bytes.
    link.u8(0x80 | 0x01).u8(0).u8(1).u8(2).u8(3).u16(3).text(std::string("Go", 3));
    // The split target follows in the order server, share, two folder fields, file and kind. An
    // empty part is still stored as length 1 and a zero byte.
    for (const char* psz : {"srv", "pub", "", "", "a.qmd", "UNC"})
        link.u16(DWORD(std::strlen(psz) + 1)).text(std::string(psz, std::strlen(psz) + 1));
    EXPECT_EQ(recs[1].payload, link.b);
    LE bare;
    bare.u8(0x02).u8(0).u8(0).u8(0).u8(0).u16(3).text(std::string("Go", 3));
    // Without a target the six parts are bare zero lengths with no bytes behind them, unlike the
    // empty strings of a split target.
    for (int i = 0; i < 6; ++i)
        bare.u16(0);
    EXPECT_EQ(recs[9].payload, bare.b);
}

TEST_F(PrinterOps, FileObjectsTargetsAndMarks)
{
    const WCHAR16 text[] = {'T', 0};
    EXPECT_EQ(PrnBeginFileObject("http://x.org", text, 4, 5, 6, 77), 1);
    EXPECT_EQ(PrnLinkTargetPath(text), 1);
    EXPECT_EQ(PrnLinkTargetName(text), 1);
    // Uses the same record 82 as the rectangle fills, with the last argument as its kind.
    EXPECT_EQ(PrnMarkRectangle(10, 20, 30, 40, 3), 1);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(TypesOf(recs), (std::vector<WORD>{62, 95, 96, 82}));
    PRNPAYLOAD obj(recs[0].payload);
    EXPECT_EQ(obj.U8(), 0x80 | 2);
    EXPECT_EQ(obj.Bytes(3), (std::vector<BYTE>{4, 5, 6}));
    EXPECT_EQ(obj.U32(), 77u);
    // The length 2 is the one character and its terminator, written as single bytes.
    EXPECT_EQ(recs[1].payload, LE().u8(1).u8(1).u32(0).u16(2).text(std::string("T", 2)).b);
    EXPECT_EQ(recs[2].payload, LE().u16(2).text(std::string("T", 2)).b);
    EXPECT_EQ(recs[3].payload, LE().u32(10).u32(20).u32(30).u32(40).u32(3).b);
}

TEST_F(PrinterOps, TheTextPathWritesPlacedRuns)
{
    // The run has no terminator; the count of 2 passed to the hook bounds both the characters and
    // the positions.
    const WCHAR16 text[] = {'a', 'b'};
    const WORD positions[] = {0, 600};
    const PRNTEXTTRANSFORM tfm{{11, 12, 13}, 1.5f};
    const PRNTEXTHOOKS& hooks = PrnTextPathHooks();
    EXPECT_EQ(hooks.pfnQuery(), 878);
    EXPECT_EQ(hooks.pReserved, nullptr);
    EXPECT_EQ(hooks.pfnTextRun(300, 400, &tfm, text, 2, positions), 1);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(TypesOf(recs), std::vector<WORD>{57});
    // The count takes one byte and the pen position two 16-bit words, followed by the transform;
    // then come all the characters and after them all the positions, not in pairs.
    EXPECT_EQ(recs[0].payload,
              LE().u8(2).u16(300).u16(400).u32(11).u32(12).u32(13).f32(1.5f).u16('a').u16('b').u16(0).u16(600).b);
}

}  // namespace
