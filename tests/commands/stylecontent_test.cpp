// stylecontent_test.cpp: a style's content read into the work buffer with its sizes checked
// against the buffer and the packet, and its sizes recomputed after an edit.
#include "engine/styledoctest.h"

#include "codes/stylerecord.h"
#include "commands/stylecontent.h"
#include "engine/namedpackets.h"
#include "engine/codes.h"
#include "engine/docslots.h"
#include "sgml/seams.h"
#include "engine/pfxcache.h"
#include "engine/textstore.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <vector>

namespace {

using pfxbuild::BYTES;

// The tests here build a style packet in the document's area, load its sizes with
// PfxReadEntryDescriptor and hand both to EdtReadStyleContent, which puts the content in
// g_eng.pWorkBuffer. That buffer has to be allocated first.
class StyleContent : public StyleDocTest {
protected:
    WORD NewStyle(std::array<BYTES, 4> sections)
    {
        return WORD(Add('0', pfxbuild::StylePacket(3, 0, u"S", sections)));
    }
    // The work buffer filled with a mark, so that what a read left alone shows.
    static void MarkWorkBuffer() { std::fill_n(g_eng.pWorkBuffer, kEngWorkBufferSize, BYTE(0xEE)); }
    // Copies the first n bytes out, so the result stays valid after the work buffer is marked
    // again or freed. The buffer must exist and n must not exceed kEngWorkBufferSize.
    static BYTES Work(size_t n) { return BYTES(g_eng.pWorkBuffer, g_eng.pWorkBuffer + n); }
};

TEST_F(StyleContent, TheFourSectionsAreReadOneAfterAnother)
{
    const WORD s = NewStyle({BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{'d', 'e'}});
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &rec), 0);
    // The read does not make a buffer for itself: with none allocated it returns 1, and the same
    // call succeeds once EngAllocWorkBuffer has run.
    EXPECT_EQ(EdtReadStyleContent(s, &rec), 1) << "no work buffer yet";
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    MarkWorkBuffer();
    ASSERT_EQ(EdtReadStyleContent(s, &rec), 0);
    // Section sizes 2, 1, 0 and 2 give five bytes end to end, and the empty third section leaves
    // no gap. The sixth byte still holds the mark, so the read stopped at the sum of the sizes.
    EXPECT_EQ(Work(6), (BYTES{'a', 'b', 'c', 'd', 'e', 0xEE}));
}

TEST_F(StyleContent, SizesFromTheFileThatDoNotFitAreRefusedBeforeAnythingIsRead)
{
    const WORD s = NewStyle({BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{'d', 'e'}});
    STYRECORD good{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &good), 0);
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    // The damage is done to the record in memory while the packet stays sound, so a refusal can
    // come only from checking the sizes. The wrapping row matters because 2 + 1 + 0xFFFFFFFF + 2
    // is 4 in 32 bits, which would pass for a small content. The third row asks for six bytes
    // where the packet has five.
    struct ROW {
        const char* name;
        void (*damage)(STYRECORD&);
    } rows[] = {
        {"larger than the work buffer", [](STYRECORD& r) { r.acbSection[1] = kEngWorkBufferSize; }},
        {"sections that wrap round 32 bits", [](STYRECORD& r) { r.acbSection[2] = 0xFFFFFFFF; }},
        {"running past the packet", [](STYRECORD& r) { r.acbSection[3] += 1; }},
        {"names running past the packet", [](STYRECORD& r) { r.cbName = 0x7FFFFFF0; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy of the good record for this row, so that one row's damage does not carry
        // into the next and hide which size was refused.
        STYRECORD rec = good;
        row.damage(rec);
        // Marked again for this row, so that bytes left by an earlier row cannot be mistaken for,
        // or cover up, a partial read.
        MarkWorkBuffer();
        EXPECT_EQ(EdtReadStyleContent(s, &rec), 1);
        EXPECT_EQ(Work(8), BYTES(8, 0xEE)) << "nothing read";
    }
}

// The fourth size is derived from the total: 20 less 4 + 2 + 1 leaves 13, whatever the field held
// before, here 99. A total of 6 is less than those 7, so the call returns false and leaves the
// fourth size and the flags as they were.
TEST(StyleContentSizes, TheFourthSectionIsWhatFollowsTheFirstThree)
{
    STYRECORD rec{};
    rec.acbSection[0] = 4;
    rec.acbSection[1] = 2;
    rec.acbSection[2] = 1;
    rec.acbSection[3] = 99;
    EXPECT_TRUE(EdtStyleContentSizes(&rec, 20));
    EXPECT_EQ(rec.acbSection[3], 13u);
    EXPECT_EQ(rec.bFlags, kEdtStyleContentRead);
    STYRECORD before = rec;
    // The flag set by the successful call is cleared first; otherwise the check after the failing
    // call could not tell a flag left over from one newly set.
    before.bFlags = 0;
    STYRECORD after = before;
    EXPECT_FALSE(EdtStyleContentSizes(&after, 6)) << "the content is shorter than its first three sections";
    EXPECT_EQ(after.acbSection[3], before.acbSection[3]);
    EXPECT_EQ(after.bFlags, 0);
}

} // namespace

namespace {

// Adds the means to look at a style after an edit. Its content is read back from the packet
// through a work buffer made and freed on the spot, so the editing call under test starts without
// one.
class PutCodeInStyle : public StyleContent {
protected:
    // The content of the style as its packet now holds it, and the record's sizes.
    BYTES Content(WORD wId, STYRECORD* pRec)
    {
        // The descriptor is loaded again on each call, so the sizes come from the packet as now
        // stored and not from a record filled before the edit. EXPECT is used because gtest's
        // ASSERT macros cannot stand in a function that returns a value.
        EXPECT_EQ(PfxReadEntryDescriptor(wId, pRec), 0);
        EXPECT_EQ(EngAllocWorkBuffer(), 0);
        EXPECT_EQ(EdtReadStyleContent(wId, pRec), 0);
        size_t cb = 0;
        for (DWORD c : pRec->acbSection)
            cb += c;
        // The bytes are copied before the buffer is freed on the next line. Freeing it also lets a
        // later check for a null pWorkBuffer speak about the edit alone.
        BYTES v = Work(cb);
        EngFreeWorkBuffer();
        return v;
    }
    static BYTES Cat(std::initializer_list<BYTES> parts)
    {
        BYTES v;
        for (const BYTES& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    }
};

// A plain variable-length code without data, as the style holds it.
BYTES Plain(WORD wCode)
{
    // The code is split low byte first: 0x41D4 becomes 0xD4, 0x41, the same pair and order that
    // the tests pass to EdtPutCodeInStyle.
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), 0};
    return EngVarCodeMake(def);
}

// With the first section holding a, mark, b, the inserted code lands between a and the mark. That
// section alone grows, to 2 + code + mark bytes, while the second and fourth keep their size of 1.
TEST_F(PutCodeInStyle, TheCodeGoesBeforeTheFirstParagraphFlagsCodeAndOutAgain)
{
    const BYTES mark = Plain(kEdtStyleInsertBefore);
    const BYTES code = Plain(0x41D4);
    const WORD s = NewStyle({Cat({BYTES{'a'}, mark, BYTES{'b'}}), BYTES{'c'}, BYTES{}, BYTES{'d'}});
    const DWORD cbTextBefore = EngTextLength();
    BYTE abData[1] = {0};
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc) << "the document is current again";
    EXPECT_EQ(EngTextLength(), cbTextBefore) << "the document's own text is untouched";
    EXPECT_EQ(g_eng.pWorkBuffer, nullptr) << "the work buffer made for it is freed";
    STYRECORD rec{};
    EXPECT_EQ(Content(s, &rec), Cat({BYTES{'a'}, code, mark, BYTES{'b'}, BYTES{'c'}, BYTES{'d'}}));
    EXPECT_EQ(rec.acbSection[0], 2 + code.size() + mark.size());
    EXPECT_EQ(rec.acbSection[1], 1u);
    EXPECT_EQ(rec.acbSection[3], 1u);
    EXPECT_EQ(rec.bFlags & kEdtStyleContentRead, kEdtStyleContentRead);

    // Removal needs just the two bytes of the code, with no data and a null pointer for it. The
    // mark has a different code and stays where it was.
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeRemove, s, 0xD4, 0x41, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Content(s, &rec), Cat({BYTES{'a'}, mark, BYTES{'b'}, BYTES{'c'}, BYTES{'d'}}));
    EXPECT_EQ(rec.acbSection[0], 2 + mark.size());
}

// Without the mark in any section the code is appended after the last byte, z, so it counts in the
// fourth section, whose size goes from 1 to 1 plus the code's length.
TEST_F(PutCodeInStyle, WithoutAParagraphFlagsCodeTheCodeGoesAtTheEnd)
{
    const BYTES code = Plain(0x41D4);
    const WORD s = NewStyle({BYTES{'a'}, BYTES{}, BYTES{}, BYTES{'z'}});
    BYTE abData[1] = {0};
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    STYRECORD rec{};
    EXPECT_EQ(Content(s, &rec), Cat({BYTES{'a'}, BYTES{'z'}, code}));
    EXPECT_EQ(rec.acbSection[3], 1 + code.size());
    // The second byte is 0x42 where the style holds 0x41, so nothing matches. That counts as
    // success, returning 0, and the content is left alone.
    EXPECT_EQ(EdtPutCodeInStyle(kEdtStyleCodeRemove, s, 0xD4, 0x42, 0, nullptr, nullptr, nullptr), 0)
        << "nothing of that code to take out";
    EXPECT_EQ(Content(s, &rec), Cat({BYTES{'a'}, BYTES{'z'}, code}));
}

// Two ways for the read to fail: an id with no style behind it, and a packet whose stored sizes
// are too large. After the second, the whole packet is compared byte for byte, so a partial write
// would show.
TEST_F(PutCodeInStyle, AStyleThatCannotBeReadChangesNothing)
{
    const WORD s = NewStyle({BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    BYTE abData[1] = {0};
    EXPECT_NE(EdtPutCodeInStyle(kEdtStyleCodeInsert, WORD(s + 50), 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    // Damaged sizes: the fourth section runs past the packet.
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &rec), 0);
    BYTES raw(size_t(getPrefixSize(m_pArea, s)));
    ASSERT_EQ(readPrefixData(m_pArea, s, 0, raw.data(), LONG(raw.size())), LONG(raw.size()));
    // The fourth section is empty, so this turns its size from 0 into 64, far beyond the single
    // content byte that the packet holds.
    raw[22] = 0x40;   // section 4's size, low byte
    ASSERT_EQ(writePrefixData(m_pArea, s, 0, raw.data(), LONG(raw.size())), LONG(raw.size()));
    // The packet was changed directly in the area, so the cache is refreshed for this id before
    // the edit looks at the damaged sizes.
    PfxCacheRefresh(s);
    EXPECT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    BYTES after(raw.size());
    ASSERT_EQ(readPrefixData(m_pArea, s, 0, after.data(), LONG(after.size())), LONG(after.size()));
    EXPECT_EQ(after, raw);
}

} // namespace

namespace {

// The style is flagged as held in a template, but no template is open here. The edit still
// succeeds on the document's own style, with no packet copied in and no link code placed before
// the insertion point.
TEST_F(PutCodeInStyle, WithoutAnOpenTemplateAHeldStyleIsEditedUnlinked)
{
    const WORD s = NewStyle({BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    BYTE bFlags = 0;
    ASSERT_EQ(readPrefixData(m_pArea, s, 27, &bFlags, 1), 1);
    // The bit is added to the byte as read, so the other flags in the packet keep their values.
    bFlags |= kEdtStyleInTemplate;
    ASSERT_EQ(writePrefixData(m_pArea, s, 27, &bFlags, 1), 1);
    PfxCacheRefresh(s);
    EdtRetrieveStyleReset();
    BYTE abData[1] = {0};
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    EXPECT_EQ(getPrefixType(m_pArea, s), '0') << "its own type after";
    EXPECT_NE(EngCodePeekBack(), 0x54D4) << "no template style, no link";
    EXPECT_EQ(getPrefix(m_pArea, '0', s + 1), 0u) << "nothing was copied in";
    EdtRetrieveStyleReset();
}

} // namespace

namespace {

// A structured-markup document whose default and additional templates are open in their slots,
// each on an area of its own.
class PutCodeInTemplateStyle : public PutCodeInStyle {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since it sets up the document that these templates are
        // attached to; TearDown undoes things in the opposite order.
        PutCodeInStyle::SetUp();
        for (int i : {kEngSlotDefault, kEngSlotAdditional}) {
            m_aTemplates[i] = newPrefixArea();
            ASSERT_NE(m_aTemplates[i], nullptr);
            DOCSLOT& s = EngDocSlotTable()[i];
            // A nonzero wDataStore makes the slot count as open, and the slot number plus one
            // keeps it nonzero for slot 0. A later test sets it to 0 to close a template.
            s.wDataStore = WORD(i + 1);
            s.pArea = m_aTemplates[i];
        }
        g_sgcSeams = SGCSEAMS{};
        g_sgcSeams.fSgmlDocument = TRUE;
        EdtRetrieveStyleReset();
    }
    void TearDown() override
    {
        g_sgcSeams = SGCSEAMS{};
        EdtRetrieveStyleReset();
        // The readers go back to the document's area before the template areas are freed, so that
        // they are not left bound to a freed one.
        PfxBindCacheReaders(m_pArea);
        for (int i : {kEngSlotDefault, kEngSlotAdditional}) {
            EngDocSlotTable()[i] = DOCSLOT{};
            freePrefixArea(m_aTemplates[i]);
        }
        PutCodeInStyle::TearDown();
    }
    // A style of the document marked as held in a template.
    WORD HeldStyle(const char16_t* pszName, std::array<BYTES, 4> sections)
    {
        const WORD s = WORD(Add('0', pfxbuild::StylePacket(3, 0, pszName, sections)));
        BYTE bFlags = 0;
        EXPECT_EQ(readPrefixData(m_pArea, s, 27, &bFlags, 1), 1);
        bFlags |= kEdtStyleInTemplate;
        EXPECT_EQ(writePrefixData(m_pArea, s, 27, &bFlags, 1), 1);
        PfxCacheRefresh(s);
        return s;
    }
    WORD TemplateStyle(int iSlot, const char16_t* pszName, std::array<BYTES, 4> sections)
    {
        // The packet is written straight into the template's own area, outside the document, so
        // the id returned has meaning only together with iSlot.
        const BYTES data = pfxbuild::StylePacket(3, 0, pszName, sections);
        const DWORD id = newPrefix(m_aTemplates[iSlot], '0', 0, 0);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_aTemplates[iSlot], id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(id);
    }
    // The content of a style of template iSlot (its area bound for the read only).
    BYTES TemplateContent(int iSlot, WORD wId, STYRECORD* pRec)
    {
        // Content reads through whichever area is bound, so the template's is bound just for the
        // call. The document's area must be bound again afterwards, or later reads and edits by
        // document id would look in the template.
        PfxBindCacheReaders(m_aTemplates[iSlot]);
        BYTES v = Content(wId, pRec);
        PfxBindCacheReaders(m_pArea);
        return v;
    }
    // The document's context in force again: the stack empty, its own area bound, no link code.
    void ExpectDocumentContextBack()
    {
        EXPECT_EQ(g_eng.pfxStack.cEntries, 0);
        EXPECT_EQ(PfxBoundArea(), m_pArea);
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
        EXPECT_EQ(g_eng.pWorkBuffer, nullptr);
        EXPECT_NE(EngCodePeekBack(), 0x54D4) << "nor linked";
    }

    // Indexed by slot number, so kEngSlotDefault and kEngSlotAdditional must stay 0 and 1; the
    // other slot is also found as 1 - iEdited.
    PFXAREA* m_aTemplates[2] = {};
};

// In a structured document the edit goes to the template's style and leaves the document's alone.
// The style is found by name without regard to case: the document says Head, the templates HEAD
// and head. When both have it the default template wins.
TEST_F(PutCodeInTemplateStyle, TheCodeGoesIntoTheStyleOfTheFirstTemplateThatHasItsName)
{
    const BYTES mark = Plain(kEdtStyleInsertBefore);
    const BYTES code = Plain(0x41D4);
    struct ROW {
        const char* name;
        bool fInDefault;       // the default template has the style
        bool fInAdditional;    // the additional template has it
        int iEdited;           // the slot whose style takes the code
    } rows[] = {
        {"only the default template", true, false, kEngSlotDefault},
        {"both: the default one first", true, true, kEngSlotDefault},
        {"only the additional template", false, true, kEngSlotAdditional},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD s = HeldStyle(u"Head", {BYTES{'d'}, BYTES{}, BYTES{}, BYTES{}});
        const BYTES docBefore = [&] { STYRECORD r{}; return Content(s, &r); }();
        // Padding first, so that the template's id differs from the document's.
        (void)TemplateStyle(kEngSlotAdditional, u"Pad", {BYTES{'p'}, BYTES{}, BYTES{}, BYTES{}});
        // An id of 0 stands for a style that this row did not create, and is tested below before
        // the other template's content is read.
        WORD aIds[2] = {};
        if (row.fInDefault)
            aIds[0] = TemplateStyle(kEngSlotDefault, u"HEAD", {Cat({BYTES{'a'}, mark}), BYTES{'b'}, BYTES{}, BYTES{}});
        if (row.fInAdditional)
            aIds[1] = TemplateStyle(kEngSlotAdditional, u"head", {Cat({BYTES{'a'}, mark}), BYTES{'b'}, BYTES{}, BYTES{}});
        const DWORD cbText = EngTextLength();
        BYTE abData[1] = {0};
        ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
        ExpectDocumentContextBack();
        EXPECT_EQ(EngTextLength(), cbText) << "the document's text is untouched";
        STYRECORD rec{};
        EXPECT_EQ(Content(s, &rec), docBefore) << "the document's own style is untouched";
        const int iOther = 1 - row.iEdited;
        EXPECT_EQ(TemplateContent(row.iEdited, aIds[row.iEdited], &rec), Cat({BYTES{'a'}, code, mark, BYTES{'b'}}));
        EXPECT_EQ(rec.acbSection[0], 1 + code.size() + mark.size());
        // The edited template is marked as changed and the other is not, which shows that the
        // search alone leaves no trace on a slot.
        EXPECT_EQ(EngDocSlotTable()[row.iEdited].fChanged, 1u);
        EXPECT_EQ(EngDocSlotTable()[iOther].fChanged, 0u);
        if (aIds[iOther] != 0) {
            EXPECT_EQ(TemplateContent(iOther, aIds[iOther], &rec), Cat({BYTES{'a'}, mark, BYTES{'b'}}));
        }
        // And out again, from the same template's style.
        ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeRemove, s, 0xD4, 0x41, 0, nullptr, nullptr, nullptr), 0);
        ExpectDocumentContextBack();
        EXPECT_EQ(TemplateContent(row.iEdited, aIds[row.iEdited], &rec), Cat({BYTES{'a'}, mark, BYTES{'b'}}));
        for (int i : {kEngSlotDefault, kEngSlotAdditional}) {
            // Both templates are emptied and their changed marks cleared for the next row.
            // Otherwise the HEAD style of the second row would still be in the default template
            // and win in the third, which expects the additional one.
            EngDocSlotTable()[i].fChanged = 0;
            for (DWORD id = 1; id < 0x100; ++id)
                (void)deletePrefix(m_aTemplates[i], id);
        }
    }
}

TEST_F(PutCodeInTemplateStyle, WithoutTheTemplateStyleOrWhenItFailsTheDocumentContextComesBack)
{
    const WORD s = HeldStyle(u"Head", {BYTES{'d'}, BYTES{}, BYTES{}, BYTES{}});
    (void)TemplateStyle(kEngSlotDefault, u"Other", {BYTES{'o'}, BYTES{}, BYTES{}, BYTES{}});
    BYTE abData[1] = {0};
    // The notice count is taken beforehand because these failures must be quiet: the call returns
    // 1 and the count stays the same.
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 1)
        << "neither template has the name";
    ExpectDocumentContextBack();
    EXPECT_EQ(g_eng.cNotices, cNotices);

    // The additional template not open at all: its push fails quietly.
    EngDocSlotTable()[kEngSlotAdditional].wDataStore = 0;
    EXPECT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 1);
    ExpectDocumentContextBack();
    EXPECT_EQ(g_eng.cNotices, cNotices);
    // Opens the slot again with the value SetUp gave it, slot 1 plus one.
    EngDocSlotTable()[kEngSlotAdditional].wDataStore = 2;

    // The template's style has sizes that run past its packet: refused, and nothing written.
    const WORD t = TemplateStyle(kEngSlotDefault, u"Head", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    PFXAREA* pT = m_aTemplates[kEngSlotDefault];
    BYTES raw(size_t(getPrefixSize(pT, t)));
    ASSERT_EQ(readPrefixData(pT, t, 0, raw.data(), LONG(raw.size())), LONG(raw.size()));
    raw[22] = 0x40;   // section 4's size, low byte
    ASSERT_EQ(writePrefixData(pT, t, 0, raw.data(), LONG(raw.size())), LONG(raw.size()));
    EXPECT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 1);
    ExpectDocumentContextBack();
    BYTES after(raw.size());
    ASSERT_EQ(readPrefixData(pT, t, 0, after.data(), LONG(after.size())), LONG(after.size()));
    EXPECT_EQ(after, raw);
    EXPECT_EQ(EngDocSlotTable()[kEngSlotDefault].fChanged, 0u);
}

TEST_F(PutCodeInTemplateStyle, OutsideAStructuredDocumentTheTemplateStyleIsRetrievedOncePerCommandAndLinked)
{
    // This flag picks the other route: the template's style is copied into the document and the
    // code goes into the document's own style, followed by a link code in the text.
    g_sgcSeams.fSgmlDocument = FALSE;
    const WORD s = HeldStyle(u"Head", {BYTES{'d'}, BYTES{}, BYTES{}, BYTES{}});
    const WORD t = TemplateStyle(kEngSlotDefault, u"Head", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    // Taken before the edit, so that the one use added by the link code can be told from those
    // already there.
    const LONG cUses = getPrefixCount(m_pArea, s);
    BYTE abData[1] = {0};
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    // The template's style came in as a packet of its own, named like it and holding its codes.
    const DWORD idCopy = getPrefix(m_pArea, '0', s + 1);
    ASSERT_NE(idCopy, 0u);
    EXPECT_EQ(getPrefix(m_pArea, '0', idCopy + 1), 0u) << "one copy";
    STYRECORD rec{};
    EXPECT_EQ(Content(WORD(idCopy), &rec), BYTES{'a'});
    EXPECT_EQ(getPrefixType(m_pArea, s), '0') << "the document's style has its own type again";
    EXPECT_EQ(Content(s, &rec), Cat({BYTES{'d'}, Plain(0x41D4)})) << "the code went into the document's own style";
    EXPECT_EQ(getPrefixCount(m_pArea, s), cUses + 1) << "the link code's use";
    EXPECT_EQ(EngCodePeekBack(), 0x54D4) << "the link code just before the insertion point";
    EXPECT_EQ(TemplateContent(kEngSlotDefault, t, &rec), BYTES{'a'}) << "the template is untouched";
    EXPECT_EQ(EngDocSlotTable()[kEngSlotDefault].fChanged, 0u);
    // Within the same command the style is not retrieved again; a new command retrieves again.
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeRemove, s, 0xD4, 0x41, 0, nullptr, nullptr, nullptr), 0);
    // Two edits without EdtRetrieveStyleReset between them count as one command, so the second
    // makes no further copy. After the reset below, the next edit brings in another packet beyond
    // idCopy.
    EXPECT_EQ(getPrefix(m_pArea, '0', idCopy + 1), 0u) << "once per command";
    EdtRetrieveStyleReset();
    ASSERT_EQ(EdtPutCodeInStyle(kEdtStyleCodeInsert, s, 0xD4, 0x41, 8, abData, nullptr, nullptr), 0);
    EXPECT_NE(getPrefix(m_pArea, '0', idCopy + 1), 0u) << "a new command retrieves again";
}

} // namespace
