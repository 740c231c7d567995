// families_test.cpp: the full and override forms of a box's attribute block written and read back
// for every predefined box type with and without each override family, the damage checks of the
// readers, the override-word rules, and the small families' defaults, commands and transfers.
#include "boxes/boxfixture.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"

#include "boxes/commands/executor.h"
#include "boxes/families/position.h"
#include "boxes/hyplinkseams.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "commands/counters.h"
#include "core/token.h"
#include "engine/pfxcache.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

namespace {

// Bits for the families that BoxFamilies::Override fills in; a row of the round-trip table joins
// them. They are the test's own and are turned into the kBoxOv bits of the override word there.
enum : WORD {
    kSetCounter = 0x01,
    kSetPosition = 0x02,
    kSetWrap = 0x04,
    kSetLink = 0x08,
    kSetCaption = 0x10,
    kSetRefs = 0x20,
    kSetContent = 0x40,   // an image's or an equation's own record
};

// One case of the round trip: the box type whose style is written as a packet, and the families in
// which a box of that style then gets values of its own.
struct ROUNDTRIP {
    const char* name;
    BYTE bType;          // kBoxTypeNone: the named style "Mine"
    WORD wSet;
};

// Adds to the box fixture the two steps the round-trip and restyle tests build on: picking a style
// block by type, and giving a box a known set of overrides together with the packet ids those
// overrides bring.
class BoxFamilies : public BoxTest {
protected:
    BOXATTRS& Style(BYTE bType)
    {
        return bType == kBoxTypeNone ? Named(u"Mine") : Block(bType);
    }
    // Gives the box its own values in the families the row names; answers the ids the override
    // block must list, in the order the families are written.
    std::vector<WORD> Override(BOXATTRS& b, WORD wSet)
    {
        // The order of the blocks below is part of the expected result, since the caller compares
        // this list with the ids in the code data one by one: counter, content, caption, link,
        // packet references. Position and wrap add no id. Moving a block that pushes an id would
        // make the comparison fail.
        std::vector<WORD> ids;
        if ((wSet & kSetCounter) != 0) {
            // A family counts as overridden only through several marks together: its bit in the
            // override word, the group bits in its sub-mask, and for flag bytes a change mask
            // naming the bits the box decides. Each block here sets all that its family uses.
            b.wOverride |= kBoxOvCounter;
            b.counter.wSubMask = kBoxCounterGroupRef;
            b.counter.bChange = b.counter.bPresence = kBoxCounterPresent;
            b.counter.wCounterId = Target();
            ids.push_back(b.counter.wCounterId);
        }
        if ((wSet & kSetPosition) != 0) {
            b.wOverride |= kBoxOvPosition;
            BOXPOSITIONATTR& p = b.position;
            // 0xFE00 sets the seven top bits, so every position group the test fills is written.
            // The flag values below lie inside their change masks, for example 0x10 within 0x17.
            p.wSubMask = 0xFE00;
            p.bLeadChange = 0x03;
            p.bLead = 0x02;
            p.bAnchorChange = 0x17;
            p.bAnchor = 0x10;                  // page, overlapping
            p.bHorzFlags = 0x0A;
            p.wHorzOffset = 1234;
            p.bLeftColumn = 2;
            p.bRightColumn = 3;
            p.bVertFlags = 0x09;
            p.wVertOffset = 0x4000;
            p.bWidthFlags = 0;
            p.wWidth = 2400;
            p.bHeightFlags = 0;
            p.wHeight = 1800;
            p.bPageFlagsChange = 0x09;
            p.bPageFlags = 0x09;
            p.wStackOrder = 3;
        }
        // The record exists only where the style's content made one, so kSetContent has no effect
        // on a box type without an image or an equation, and no id is listed for it.
        if ((wSet & kSetContent) != 0 && b.content.pImage != nullptr) {
            b.wOverride |= kBoxOvContent;
            b.content.wSubMask |= kBoxContentGroupRecord;
            IMAGECONTENT& i = *b.content.pImage;
            ImageContentSetPacket(&i, Target());
            i.wSubMask |= kImageGroupFlags | kImageGroupRotation | kImageGroupDither;
            i.bFlagChange = kImageFlipX;
            i.bFlags |= kImageFlipX;
            // The rotation holds its whole number in the upper 16 bits: 330 is stored as 330 *
            // 65536 = 21626880.
            i.lRotation = 330 << 16;
            i.bDitherChange = 0xFF;
            i.bDither = 0x23;
            ids.push_back(i.wImageId);
        }
        // Same rule as for the image: the text packet is set through its function, which gives the
        // id that goes on the list after it.
        if ((wSet & kSetContent) != 0 && b.content.pEqn != nullptr) {
            b.wOverride |= kBoxOvContent;
            b.content.wSubMask |= kBoxContentGroupRecord;
            EQNCONTENT& e = *b.content.pEqn;
            EqnContentSetTextPacket(&e, Target());
            e.wSubMask |= kEqnGroupFontSize | kEqnGroupColour;
            e.wFontSize = 900;
            e.bBlue = 80;
            e.bShading = 60;
            ids.push_back(e.wTextId);
        }
        if ((wSet & kSetCaption) != 0) {
            b.wOverride |= kBoxOvCaption;
            // The two groups are the text and the position; the number and initial styles stay the
            // style's, so the caption adds one id and not more.
            b.caption.wSubMask = kBoxCaptionGroupText | kBoxCaptionGroupPosition;
            b.caption.bChange = b.caption.bPresence = kBoxCaptionHasText;
            b.caption.wTextId = Target();
            b.caption.bPosition = 0x21;          // right, outside, centre
            b.caption.nOffset = 300;
            ids.push_back(b.caption.wTextId);
        }
        if ((wSet & kSetWrap) != 0) {
            b.wOverride |= kBoxOvWrap;
            b.wrap.wSubMask = kBoxWrapGroupA | kBoxWrapGroupWrap;
            b.wrap.bChangeA = 0xFF;
            b.wrap.bValuesA = 0x5A;
            b.wrap.bChangeB = 0xFF;
            // The low four bits, 3, are the side the text flows on, and 0x10 is the contour shape.
            // The change mask 0xFF lets both halves come from the box.
            b.wrap.bWrap = 0x13;
        }
        if ((wSet & kSetLink) != 0) {
            b.wOverride |= kBoxOvHyperlink;
            BOXHYPERLINKATTR& h = b.hyperlink;
            h.wSubMask = kBoxLinkGroupTargets | kBoxLinkGroupAction;
            // The style's own target stays present; one the box did not change reads back as 0.
            h.bChange = 0x05;
            // With the style's 0x02 present this gives 0x07, while the change mask stays 0x05.
            // Only targets 0 and 2 are the box's own, so two ids go on the list and not three.
            h.bPresence |= 0x05;
            h.awTargets[1] = 0;
            h.awTargets[0] = Target();
            h.awTargets[2] = Target();
            h.bAction = 7;
            ids.push_back(h.awTargets[0]);
            ids.push_back(h.awTargets[2]);
        }
        if ((wSet & kSetRefs) != 0) {
            // Three bits but two ids: kBoxOvDrawTouched has no packet behind it here.
            b.wOverride |= kBoxOvHtmlPacket | kBoxOvPacketRef2 | kBoxOvDrawTouched;
            b.wHtmlPacket = Target();
            b.wPacketRef2 = Target();
            ids.push_back(b.wHtmlPacket);
            ids.push_back(b.wPacketRef2);
        }
        return ids;
    }
};

// The rows first take the families one at a time, then in pairs, then nearly all at once. The rows
// named "everything" leave out kSetContent, which is covered by the two rows for an image and an
// equation.
const ROUNDTRIP kRoundTrips[] = {
    {"figure, nothing", kBoxTypeFigure, 0},
    {"figure, counter", kBoxTypeFigure, kSetCounter},
    {"table, position", kBoxTypeTable, kSetPosition},
    {"text, wrap", kBoxTypeText, kSetWrap},
    {"user, hyperlink", kBoxTypeUser, kSetLink},
    {"equation, caption", kBoxTypeEquation, kSetCaption},
    {"button, packet references", kBoxTypeButton, kSetRefs},
    {"watermark, counter and wrap", kBoxTypeWatermark, kSetCounter | kSetWrap},
    {"watermark, its image", kBoxTypeWatermark, kSetContent | kSetCaption},
    {"equation, its equation", kBoxTypeEquation, kSetContent | kSetPosition},
    {"inline equation, everything", kBoxTypeInlineEquation,
     kSetCounter | kSetPosition | kSetWrap | kSetLink | kSetCaption | kSetRefs},
    {"named style, everything", kBoxTypeNone, kSetCounter | kSetPosition | kSetWrap | kSetLink | kSetCaption | kSetRefs},
};

// Follows a box through both stored forms. The style goes into a packet and comes back as read;
// the box starts as a copy of read, gets its overrides and becomes code data; back starts from the
// same copy and takes the code data in. Comparing back with box then shows that nothing was lost,
// and the use counts are checked last.
TEST_F(BoxFamilies, EveryTypeRoundTripsInBothFormsWithIdsInOrderAndCountsBalanced)
{
    for (const ROUNDTRIP& row : kRoundTrips) {
        SCOPED_TRACE(row.name);
        BOXATTRS& style = Style(row.bType);
        // The style carries a link of its own, so its packet has ids beside any counter.
        style.hyperlink.bPresence = 0x02;
        // Presence bit 0x02 belongs to target 1, so the id has to go in that slot for the packet
        // to list it.
        style.hyperlink.awTargets[1] = Target();
        style.hyperlink.bAction = 3;

        // Packet id 0 means failure, and everything after this rests on the packet, so the test
        // stops here if it was not made.
        const WORD wPacket = BoxAttrsWritePacket(m_pArea, style);
        ASSERT_NE(wPacket, 0);
        EXPECT_EQ(getPrefixFlags(m_pArea, wPacket), kBoxAttrPacketFlagsIds);
        BOXATTRS& read = Empty();
        ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wPacket, &read), 0);
        EXPECT_EQ(BoxStoredText(read), BoxStoredText(style));
        EXPECT_EQ(read.wPacketId, wPacket);

        // The box: its style's values, then its own.
        BOXATTRS& box = Empty();
        // Code data hold only what the box overrides, so both the box and the block read back
        // later must begin from the style's values.
        BoxCopyAttrs(&box, read);
        const std::vector<WORD> overIds = Override(box, row.wSet);
        // The 5 is the box's number, which the header reader must give back below.
        const std::vector<BYTE> data = BoxBuildCodeData(box, 5);
        ASSERT_GE(data.size(), 2u);
        EXPECT_EQ(data[kBoxCodeOffFlags], kBoxCodeIdFlag);
        // The style's packet takes the first place in the list, hence the one added. The hyperlink
        // row has two ids of its own, so its count is 3.
        ASSERT_EQ(data[kBoxCodeOffIdCount], overIds.size() + 1);
        std::vector<WORD> written;
        // Ids are stored as 16-bit words, so entry i starts 2 * i bytes after the start of the
        // list.
        for (size_t i = 0; i < data[kBoxCodeOffIdCount]; ++i)
            written.push_back(WdsGetU16(data.data() + kBoxCodeOffIds + 2 * i));
        std::vector<WORD> expected{wPacket};
        expected.insert(expected.end(), overIds.begin(), overIds.end());
        EXPECT_EQ(written, expected);
        WORD wHeadPacket = 0;
        WORD wNumber = 0;
        ASSERT_EQ(BoxCodeDataHeader(data.data(), data.size(), &wHeadPacket, &wNumber), 0);
        EXPECT_EQ(wHeadPacket, wPacket);
        EXPECT_EQ(wNumber, 5);

        // Reading needs the style's values in place first, as at the start of the box; the flow
        // and link values the box did not change come from there.
        BOXATTRS& back = Empty();
        BoxCopyAttrs(&back, read);
        BoxReadCodeData(&back, data.data(), data.size());
        EXPECT_EQ(BoxStoredText(back), BoxStoredText(box));
        EXPECT_EQ(back.wOverride, box.wOverride);
        EXPECT_EQ(back.caption.wTextId, box.caption.wTextId);
        EXPECT_EQ(back.caption.bPresence, box.caption.bPresence);
        EXPECT_EQ(back.wHtmlPacket, box.wHtmlPacket);
        EXPECT_EQ(back.wPacketRef2, box.wPacketRef2);
        EXPECT_EQ(back.position.wStackOrder, box.position.wStackOrder);

        // Raising then releasing every reference leaves every use count as it was.
        std::vector<LONG> before;
        // Asked for packet 0, getPrefixCount gives the bound for the loops: ids from 1 up to but
        // not including it. Keeping it in a constant makes both passes cover the same packets.
        const LONG cBound = getPrefixCount(m_pArea, 0);
        for (LONG id = 1; id < cBound; ++id)
            before.push_back(Uses(WORD(id)));
        const int cRaised = BoxAdjustPacketCounts(back, TRUE, kBoxCountAll);
        EXPECT_GT(cRaised, 0);
        // The list begins with packet 1, so the count of packet n stands at index n - 1.
        EXPECT_EQ(Uses(wPacket), before[wPacket - 1] + 1);
        // Release must touch as many references as the raise did; a difference would leave a
        // packet alive too long or drop it while the box still names it.
        EXPECT_EQ(BoxAdjustPacketCounts(back, FALSE, kBoxCountAll), cRaised);
        std::vector<LONG> after;
        for (LONG id = 1; id < cBound; ++id)
            after.push_back(Uses(WORD(id)));
        EXPECT_EQ(after, before);
    }
}

TEST_F(BoxFamilies, PacketFlagsFollowTheIdList)
{
    // A button box has no counter; without link targets its packet holds no ids.
    BOXATTRS& plain = Block(kBoxTypeButton);
    // With no id to list, the packet carries the plain flags; the figure below has its counter,
    // which is enough to change them.
    const WORD wPlain = BoxAttrsWritePacket(m_pArea, plain);
    EXPECT_EQ(getPrefixFlags(m_pArea, wPlain), kBoxAttrPacketFlags);
    BOXATTRS& counted = Block(kBoxTypeFigure);
    const WORD wCounted = BoxAttrsWritePacket(m_pArea, counted);
    EXPECT_EQ(getPrefixFlags(m_pArea, wCounted), kBoxAttrPacketFlagsIds);
    // The packet opens with the number of ids as a word, then the ids themselves: 1 and the
    // counter's id for this figure.
    BYTE ab[4] = {};
    ASSERT_EQ(readPrefixData(m_pArea, wCounted, 0, ab, 4), 4);
    EXPECT_EQ(WdsGetU16(ab), 1);
    EXPECT_EQ(WdsGetU16(ab + 2), counted.counter.wCounterId);
}

// Reads the full form section by section. Each section is a size word and that many bytes, in the
// order style, counter, position, content, caption, border, fill, text flow, hyperlink.
// FullWithSection counts its section index in this same order.
TEST_F(BoxFamilies, FullFormSectionsComeInOrderWithTheirSizes)
{
    BOXATTRS& a = Block(kBoxTypeFigure);
    BOXWRITER w;
    BoxAttrsWriteFull(a, w);
    size_t cIds = 0;
    // The size is worked out by a separate function from the one that writes, so the two must be
    // changed together; both the bytes and the number of ids are compared.
    EXPECT_EQ(BoxAttrsFullSize(a, &cIds), w.bytes.size());
    EXPECT_EQ(cIds, w.ids.size());
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    EXPECT_EQ(r.Word(), w.bytes.size() - 2) << "the total counts the bytes after it";
    // Style reference of a predefined type: 4 bytes and no name.
    EXPECT_EQ(r.Word(), 4);
    EXPECT_EQ(r.Byte(), 0);
    EXPECT_EQ(r.Byte(), 1);
    EXPECT_EQ(r.Word(), 0);
    // The counter section is a single byte of presence flags. The counter's id is not in it but in
    // the id list beside the bytes.
    EXPECT_EQ(r.Word(), 1) << "counter";
    EXPECT_EQ(r.Byte(), kBoxCounterPresent);
    EXPECT_EQ(r.Word(), 18) << "position";
    r.Skip(18);
    // The sizes of these four are not fixed by this test; each is stepped over by its own size
    // word, which is enough to show that the sections after them are where they should be.
    for (const char* pszName : {"content", "caption", "border", "fill"}) {
        SCOPED_TRACE(pszName);
        r.Skip(r.Word());
    }
    EXPECT_EQ(r.Word(), 2) << "text flow";
    r.Skip(2);
    EXPECT_EQ(r.Word(), 2) << "hyperlink";
    r.Skip(2);
    // Nothing may follow the hyperlink section, otherwise the total checked at the start would
    // cover bytes no section owns.
    EXPECT_EQ(r.Left(), 0u);

    // A named style writes its name's bytes after the four.
    BOXATTRS& named = Named(u"Ab");
    BOXWRITER wn;
    BoxAttrsWriteFull(named, wn);
    // The style section now takes 8 bytes: the four fixed ones and 4 for two UTF-16 characters.
    // The length at offset 6 counts bytes, not characters, and leaves no room for a terminating
    // zero. The name starts at offset 8, so its second character is at 10.
    EXPECT_EQ(WdsGetU16(wn.bytes.data() + 2), 8);
    EXPECT_EQ(WdsGetU16(wn.bytes.data() + 6), 4);
    EXPECT_EQ(wn.bytes[8], 'A');
    EXPECT_EQ(wn.bytes[10], 'b');
}

// Full-form bytes of a figure box with one section's size word changed.
std::vector<BYTE> FullWithSection(const BOXATTRS& a, size_t iSection, int nDelta, size_t cbExtra = 0)
{
    BOXWRITER w;
    BoxAttrsWriteFull(a, w);
    std::vector<BYTE> b = w.bytes;
    // Starts behind the total and steps over whole sections, two bytes of size plus the data.
    // Index 0 is the style reference, 2 the position and 7 the text flow.
    size_t off = 2;
    for (size_t i = 0; i < iSection; ++i)
        off += 2 + WdsGetU16(b.data() + off);
    const WORD cbOld = WdsGetU16(b.data() + off);
    // Only the size word changes here. With nDelta -6 the position section says 12 but still has
    // 18 bytes, so a reader that trusted the size would take the last six for the next section.
    WdsPutU16(b.data() + off, WORD(cbOld + nDelta));
    // The filler goes behind the section's old data. When cbExtra equals nDelta the size is true
    // again and the section is merely longer than its known fields.
    b.insert(b.begin() + long(off + 2 + cbOld), cbExtra, 0xEE);
    // The total grows by the bytes really inserted and not by nDelta, so a changed size word alone
    // does not also damage the total.
    WdsPutU16(b.data(), WORD(WdsGetU16(b.data()) + cbExtra));
    return b;
}

TEST_F(BoxFamilies, DamagedFullFormThrowsAndLongerSectionsAreSkipped)
{
    BOXATTRS& a = Block(kBoxTypeTable);
    // The link gives the id list an entry beyond the counter's, so the check of ids.iNext below
    // covers both an early and a late section.
    a.hyperlink.bPresence = 0x01;
    a.hyperlink.awTargets[0] = Target();
    BOXWRITER w;
    BoxAttrsWriteFull(a, w);
    struct ROW {
        const char* name;
        std::vector<BYTE> bytes;
        bool fDamaged;
    };
    // The total is 3 too small while the bytes are all there: the last section then ends beyond
    // what the total allows.
    std::vector<BYTE> shortTotal = w.bytes;
    WdsPutU16(shortTotal.data(), WORD(WdsGetU16(shortTotal.data()) - 3));
    // The opposite case: the total is right but the last byte is gone, so it points past the data.
    std::vector<BYTE> pastEnd = w.bytes;
    pastEnd.resize(pastEnd.size() - 1);
    const ROW rows[] = {
        {"style section shorter than its fields", FullWithSection(a, 0, -1), true},
        {"position section of 12 bytes", FullWithSection(a, 2, -6), true},
        {"position section of 17 bytes", FullWithSection(a, 2, -1), true},
        {"sections past the total", shortTotal, true},
        {"total past the data", pastEnd, true},
        {"style section 3 bytes longer", FullWithSection(a, 0, 3, 3), false},
        {"text flow section 5 bytes longer", FullWithSection(a, 7, 5, 5), false},
        {"counter section 2 bytes longer", FullWithSection(a, 1, 2, 2), false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRS& back = Empty();
        BOXREADER r{row.bytes.data(), row.bytes.data() + row.bytes.size()};
        // The list carries its own place, iNext, which reading moves on. A new list for each row
        // starts again at the first id.
        BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
        if (row.fDamaged) {
            // Written out as try and catch, since the exception's code has to be 3 and a plain
            // check for a throw would not look at it.
            try {
                BoxAttrsReadFull(&back, r, ids);
                ADD_FAILURE() << "no exception";
            } catch (const CQuillmarkException& e) {
                EXPECT_EQ(e.GetCode(), 3);
            }
            continue;
        }
        BoxAttrsReadFull(&back, r, ids);
        EXPECT_EQ(BoxStoredText(back), BoxStoredText(a));
        // Skipping the extra bytes must not cost an id or leave one over: the reader has used
        // exactly the ids the writer listed.
        EXPECT_EQ(ids.iNext, w.ids.size());
    }
}

TEST_F(BoxFamilies, OlderPositionSectionClearsTheSetMasks)
{
    BOXATTRS& a = Block(kBoxTypeFigure);
    BOXWRITER w;
    BoxPositionWriteFull(a.position, w);
    // Takes off the leading size word and the last two bytes, leaving 16 of the 18. The reader
    // gets no size word here, so the end of its range alone tells it that the section is the older
    // length.
    std::vector<BYTE> b(w.bytes.begin() + 2, w.bytes.end() - 2);
    ASSERT_EQ(b.size(), 16u);
    BOXPOSITIONATTR p{};
    // Set beforehand to values other than 0, because a block that started empty could not show
    // that reading cleared them.
    p.wSubMask = 0x4000;
    p.bLeadChange = 1;
    p.bAnchorChange = 7;
    p.bPageFlagsChange = 5;
    BOXREADER r{b.data(), b.data() + b.size()};
    BoxPositionReadFull(&p, r);
    EXPECT_EQ(p.wSubMask, 0);
    EXPECT_EQ(p.bLeadChange, 0);
    EXPECT_EQ(p.bAnchorChange, 0);
    // The shorter section still brings its sizes: p began with 0, so 3900 can only have come from
    // the bytes.
    EXPECT_EQ(p.wWidth, 3900);
    EXPECT_EQ(p.wHeight, 3900);
}

// An override block of the given word and section bytes, framed as BoxAttrsReadOverrides reads.
std::vector<BYTE> OverrideBlock(WORD wOv, const std::vector<BYTE>& sections)
{
    // The length word counts the override word and the sections but not itself. A wrap section of
    // 6 bytes, its size word included, gives 2 + 6 = 8 in a block of 10 bytes.
    std::vector<BYTE> b(4);
    WdsPutU16(b.data(), WORD(2 + sections.size()));
    WdsPutU16(b.data() + 2, wOv);
    b.insert(b.end(), sections.begin(), sections.end());
    return b;
}

// Each row gives an override word, its section bytes and an id list, and names the word that must
// be left. A bit whose data or id cannot be found is cleared without an exception, so the box
// falls back to its style for that part.
TEST_F(BoxFamilies, OverrideWordRulesOnReading)
{
    struct ROW {
        const char* name;
        WORD wOv;
        std::vector<BYTE> sections;
        std::vector<WORD> ids;
        WORD wExpect;
    };
    // The two packet reference rows also show the order in which ids are taken. With 0x0090, bit
    // 0x0080 takes the 0 and is cleared, then 0x0010 takes the 9 and stays. With 0x0088, bit
    // 0x0080 takes the 9 and nothing is left for 0x0008.
    const ROW rows[] = {
        {"bit 0x0001 never survives, 0x0004 always does", 0x0005, {}, {}, 0x0004},
        {"a packet reference read as 0 clears its bit", 0x0090, {}, {0, 9}, 0x0010},
        {"a packet reference without an id clears its bit", 0x0088, {}, {9}, 0x0080},
        {"group list without a further id is cleared", 0x0040, {4, 0, 1, 2, 3, 4}, {}, 0},
        {"group list without data is cleared", 0x0040, {}, {9}, 0},
        {"ActiveX without a further id is cleared", 0x0002, {2, 0, 1, 2}, {}, 0},
        {"drawing object without data is cleared", 0x0020, {}, {}, 0},
        {"drawing object with data stays", 0x0020, {3, 0, 0, 0x80, 155}, {}, 0x0020},
        {"counter whose id is missing is dropped", 0x8000, {4, 0, 0, 0x80, 1, 1}, {}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRS& a = Block(kBoxTypeFigure);
        const std::vector<BYTE> b = OverrideBlock(row.wOv, row.sections);
        BOXREADER r{b.data(), b.data() + b.size()};
        BOXIDLIST ids{row.ids.data(), row.ids.size(), 0};
        BoxAttrsReadOverrides(&a, r, ids);
        EXPECT_EQ(a.wOverride, row.wExpect);
        // The bytes of a section are used up even when its bit is cleared; otherwise whatever came
        // next would be read from the wrong place.
        EXPECT_EQ(r.Left(), 0u);
    }
}

// A part shorter than the two bytes of an override word, and a section shorter than the two bytes
// of a sub-mask, change nothing and throw nothing. This differs from a section that names a group
// and has too little room for it, which is damage.
TEST_F(BoxFamilies, EmptyPartsAndSectionsKeepTheStylesValues)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> bytes;
    };
    const ROW rows[] = {
        {"attribute part of length 0", {0, 0}},
        {"attribute part of length 1", {1, 0, 0xAA}},
        {"position section of size 0", OverrideBlock(kBoxOvPosition, {0, 0})},
        {"position section of size 1", OverrideBlock(kBoxOvPosition, {1, 0, 0x55})},
        {"wrap section of size 0", OverrideBlock(kBoxOvWrap, {0, 0})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRS& style = Block(kBoxTypeTable);
        BOXATTRS& a = Empty();
        BoxCopyAttrs(&a, style);
        BOXREADER r{row.bytes.data(), row.bytes.data() + row.bytes.size()};
        BOXIDLIST ids{nullptr, 0, 0};
        BoxAttrsReadOverrides(&a, r, ids);
        EXPECT_EQ(BoxStoredText(a), BoxStoredText(style));
        // The stray byte of the rows with length or size 1 is passed over, so the reader still
        // ends exactly at the end.
        EXPECT_EQ(r.Left(), 0u);
    }
}

TEST_F(BoxFamilies, OverrunningOverridesThrowAndLongerSectionsAreSkipped)
{
    // Position section naming the horizontal group (5 bytes) with room for 3.
    const std::vector<BYTE> overrun = OverrideBlock(kBoxOvPosition, {5, 0, 0x00, 0x20, 1, 2, 3});
    // A section whose size is past the attribute part's length.
    const std::vector<BYTE> pastPart = OverrideBlock(kBoxOvWrap, {9, 0, 0x00, 0x40, 0xFF, 3});
    // Both kinds of overrun must give the same exception code, 3.
    for (const auto* pBytes : {&overrun, &pastPart}) {
        BOXATTRS& a = Block(kBoxTypeFigure);
        BOXREADER r{pBytes->data(), pBytes->data() + pBytes->size()};
        BOXIDLIST ids{nullptr, 0, 0};
        try {
            BoxAttrsReadOverrides(&a, r, ids);
            ADD_FAILURE() << "no exception";
        } catch (const CQuillmarkException& e) {
            EXPECT_EQ(e.GetCode(), 3);
        }
    }
    // Wrap section of 7 bytes whose groups need 4, then a hyperlink section: both read.
    const std::vector<BYTE> longer =
        OverrideBlock(kBoxOvWrap | kBoxOvHyperlink, {7, 0, 0x00, 0x40, 0x0F, 0x03, 9, 9, 9, 3, 0, 0x00, 0x40, 6});
    BOXATTRS& a = Block(kBoxTypeFigure);
    BOXREADER r{longer.data(), longer.data() + longer.size()};
    BOXIDLIST ids{nullptr, 0, 0};
    BoxAttrsReadOverrides(&a, r, ids);
    // The change mask in the section is 0x0F, so it speaks only for the low four bits, and only
    // those are compared.
    EXPECT_EQ(a.wrap.bWrap & 0x0F, 3);
    // The action is found only if the reader goes on from the section's stated size. Going on
    // after the four bytes it understood would take the filler 9, 9 for the next size.
    EXPECT_EQ(a.hyperlink.bAction, 6);
    EXPECT_EQ(a.wOverride, kBoxOvWrap | kBoxOvHyperlink);
}

TEST_F(BoxFamilies, OverridePacketSkipsOneChunkAndEmptiesTheLayoutCache)
{
    BOXATTRS& a = Block(kBoxTypeFigure);
    // The cache is filled by hand so that its flag, its size and its pointer each have something
    // to lose when an override packet is read.
    a.layout.wFlags = kBoxLayoutValid | 0x0100;
    a.layout.cb = 3;
    a.layout.pBuffer = new BYTE[3]{1, 2, 3};
    // The bytes nest: an outer length, the attribute part, then a further chunk with a size of its
    // own. The part takes 10 bytes and the chunk 4, so the outer word is 14.
    std::vector<BYTE> inner = OverrideBlock(kBoxOvWrap, {4, 0, 0x00, 0x40, 0x0F, 0x02});
    std::vector<BYTE> b(2);
    inner.insert(inner.end(), {2, 0, 0xAB, 0xCD});   // one further chunk of two bytes
    WdsPutU16(b.data(), WORD(inner.size()));
    b.insert(b.end(), inner.begin(), inner.end());
    b.push_back(0x77);   // what follows the packet is not read
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST ids{nullptr, 0, 0};
    BoxAttrsReadOverridePacket(&a, r, ids);
    // The one byte left is the 0x77, which shows that the reader stopped at the outer length and
    // had stepped over the chunk.
    EXPECT_EQ(r.Left(), 1u);
    EXPECT_EQ(a.wrap.bWrap, 2);
    EXPECT_EQ(a.layout.wFlags & kBoxLayoutValid, 0);
    EXPECT_EQ(a.layout.cb, 0);
    EXPECT_EQ(a.layout.pBuffer, nullptr);

    // A chunk that claims more than the packet holds is damage.
    std::vector<BYTE> bad = b;
    // The chunk's size word stands at 2 + 14 - 4 = 12. Its low byte goes from 2 to 9, while only
    // two bytes of the packet remain after it.
    bad[2 + inner.size() - 4] = 9;
    BOXATTRS& c = Block(kBoxTypeFigure);
    BOXREADER rb{bad.data(), bad.data() + bad.size()};
    EXPECT_THROW(BoxAttrsReadOverridePacket(&c, rb, ids), CQuillmarkException);
}

TEST_F(BoxFamilies, PositionPageGroupReading)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> section;
        WORD wSubMask;
        BYTE bFlags;
        BYTE bChange;
        WORD wStack;
    };
    // Each section starts with its size and sub-mask: 0x0800 names the width group, whose 0xB0,
    // 0x04 is 1200, and 0x0200 the page group. In the last row the mask 0x01 cuts the flags 0x09
    // down to 0x01; without that fourth byte they stay 0x09.
    const ROW rows[] = {
        {"section ends before the page group", {5, 0, 0x00, 0x08, 0, 0xB0, 0x04}, 0x0800, 0, 0, 0},
        {"three bytes: the flags are their own mask", {8, 0, 0x00, 0x0A, 0, 0xB0, 0x04, 0x09, 7, 0}, 0x0A00, 0x09, 0x09, 7},
        {"four bytes: the fourth is the mask", {9, 0, 0x00, 0x0A, 0, 0xB0, 0x04, 0x09, 7, 0, 0x01}, 0x0A00, 0x01, 0x01, 7},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRS& a = Block(kBoxTypeFigure);
        BOXREADER r{row.section.data(), row.section.data() + row.section.size()};
        // This reader takes the size word itself, unlike BoxPositionReadFull, which was handed the
        // bare data.
        BoxPositionReadOverride(&a.position, r);
        EXPECT_EQ(a.position.wSubMask, row.wSubMask);
        EXPECT_EQ(a.position.wWidth, 0x04B0);
        EXPECT_EQ(a.position.bPageFlags, row.bFlags);
        EXPECT_EQ(a.position.bPageFlagsChange, row.bChange);
        EXPECT_EQ(a.position.wStackOrder, row.wStack);
    }
}

// Pins down the position each box type starts with. The last row stands for a named style, which
// gets the same values as a figure.
TEST_F(BoxFamilies, PositionDefaultsByBoxType)
{
    struct ROW {
        BYTE bType;
        BYTE bAnchor, bHorz, bVert, bWidthFlags;
        WORD wWidth;
        BYTE bHeightFlags;
        WORD wHeight;
    };
    const ROW rows[] = {
        {kBoxTypeFigure, 1, 5, 1, 0, 3900, 1, 3900},
        {kBoxTypeTable, 0, 5, 1, 0, 3900, 1, 3900},
        {kBoxTypeText, 1, 5, 1, 0, 3900, 1, 3900},
        {kBoxTypeUser, 1, 5, 1, 0, 3900, 1, 3900},
        {kBoxTypeEquation, 1, 13, 1, 0, 3900, 1, 3900},
        {kBoxTypeButton, 2, 5, 13, 0, 1200, 1, 600},
        {kBoxTypeWatermark, 0, 13, 13, 0, 3900, 1, 3900},
        {kBoxTypeInlineEquation, 2, 9, 13, 1, 1200, 1, 300},
        {kBoxTypeNone, 1, 5, 1, 0, 3900, 1, 3900},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(int(row.bType));
        const BOXATTRS& a = row.bType == kBoxTypeNone ? Named(u"x") : Block(row.bType);
        const BOXPOSITIONATTR& p = a.position;
        EXPECT_EQ(p.bAnchor, row.bAnchor);
        EXPECT_EQ(p.bHorzFlags, row.bHorz);
        EXPECT_EQ(p.bLeftColumn, 1);
        EXPECT_EQ(p.bRightColumn, 2);
        EXPECT_EQ(p.bVertFlags, row.bVert);
        EXPECT_EQ(p.bWidthFlags, row.bWidthFlags);
        EXPECT_EQ(p.wWidth, row.wWidth);
        EXPECT_EQ(p.bHeightFlags, row.bHeightFlags);
        EXPECT_EQ(p.wHeight, row.wHeight);
        // Joined with OR, the three are 0 only if each of them is: a new block has no group marked
        // as set, no page flags and no stack order.
        EXPECT_EQ(p.wSubMask | p.bPageFlags | p.wStackOrder, 0);
    }
}

TEST_F(BoxFamilies, TextFlowSidesAndTheLayerCommand)
{
    struct ROW {
        LONG lWrap;
        BYTE bSide;
        bool fLayer;
        int nValid;
    };
    // Wraps 0 to 3 keep their number as the side, 8 and 9 become 5 and 4, and 4 and 7 are refused
    // by the validity check, where 1 means not valid. Applying does not repeat that check: it
    // still answers 0 for them and stores side 6.
    const ROW rows[] = {
        {0, 0, false, 0}, {1, 1, false, 0}, {2, 2, false, 0}, {3, 3, false, 0}, {8, 5, false, 0},
        {9, 4, false, 0}, {4, 6, false, 1}, {7, 6, false, 1}, {14, 6, true, 0}, {15, 6, true, 0},
    };
    // Wraps 14 and 15 put the current box in the upper or lower layer through the layer command.
    BOXINST* pCurrent = BoxInstNew();
    // The layer command finds its box through this shared pointer and not through an argument, so
    // the wrap changes in the block a while the layer bits change in pCurrent.
    BoxLists().pCurrent = pCurrent;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lWrap);
        pCurrent->working.position.bPageFlagsChange = 0;
        // The upper-layer bit starts opposite to what the row should produce: set before wrap 15,
        // which has to clear it, and clear before wrap 14, which has to set it.
        pCurrent->working.position.bPageFlags = row.lWrap == 15 ? kBoxPageUpperLayer : 0;
        BOXATTRS& a = Block(kBoxTypeFigure);
        a.wrap.bWrap = 0x10;   // contour shape stays
        CQMToken tok(0x0142);
        ASSERT_EQ(tok.SetParamCount(1), 1);
        ASSERT_EQ(tok.SetParamInteger(0, row.lWrap), 1);
        EXPECT_EQ(BoxWrapValid(tok), row.nValid);
        (void)Calls();
        EXPECT_EQ(BoxWrapApply(&a.wrap, tok), 0);
        EXPECT_EQ(a.wrap.bWrap, 0x10 | row.bSide);
        EXPECT_EQ(a.wrap.wSubMask, kBoxWrapGroupWrap);
        // Only the low half of the mask is required, since this command decides the side and not
        // the shape in the upper half.
        EXPECT_EQ(a.wrap.bChangeB & 0x0F, 0x0F);
        const BOXPOSITIONATTR& layer = pCurrent->working.position;
        // For the rows without a layer the change bit must stay 0, so an ordinary wrap does not
        // touch the box's layer.
        EXPECT_EQ(layer.bPageFlagsChange & kBoxPageUpperLayer, row.fLayer ? kBoxPageUpperLayer : 0);
        if (row.fLayer) {
            EXPECT_EQ(layer.bPageFlags & kBoxPageUpperLayer, row.lWrap == 14 ? kBoxPageUpperLayer : 0);
        }
    }
    // The shared pointer is taken back before the box is freed; left in place, it would lead later
    // commands to freed memory.
    BoxLists().pCurrent = nullptr;
    BoxInstFree(pCurrent);
    BOXATTRS& a = Block(kBoxTypeTable);
    EXPECT_EQ(a.wrap.bWrap, kBoxWrapBoth);
    EXPECT_EQ(Block(kBoxTypeWatermark).wrap.bWrap, kBoxWrapNone);
    CQMToken contour(0x0144);
    (void)BoxWrapApply(&a.wrap, contour);
    // 0x15 is the contour shape 0x10 with side 5 still below it: the shape command leaves the side
    // alone.
    EXPECT_EQ(a.wrap.bWrap, 0x15);
}

TEST_F(BoxFamilies, TextFlowQueriesGiveBackTheWrapTheCommandSet)
{
    // Every Wrap the command takes is what envBoxWrapping answers of the box afterwards; the
    // shape commands are what envBoxWrappingType answers.
    BOXINST* pCurrent = BoxInstNew();
    // A predefined style is passed as its type negated.
    BoxAttrsInit(&pCurrent->working, 0, -SHORT(kBoxTypeFigure), nullptr);
    BoxLists().pCurrent = pCurrent;
    const struct {
        WORD wShape;
        LONG lType;
    } shapes[] = {{0x0143, 4}, {0x0144, 5}};
    // The shape is set once and has to last through all the ordinary wraps. 14 and 15 stand at the
    // end of the list because they bring their own shape, after which this one could no longer be
    // checked.
    for (const auto& shape : shapes) {
        CQMToken set(shape.wShape);
        (void)BoxWrapApply(&pCurrent->working.wrap, set);
        for (LONG lWrap : {0L, 1L, 2L, 3L, 8L, 9L, 14L, 15L}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape.wShape << ", wrap " << lWrap);
            CQMToken tok(0x0142);
            ASSERT_EQ(tok.SetParamCount(1), 1);
            ASSERT_EQ(tok.SetParamInteger(0, lWrap), 1);
            (void)BoxWrapApply(&pCurrent->working.wrap, tok);
            int n = 0;
            // The query names no box and so answers for the current one, which is why the commands
            // above work on pCurrent's own block. The array belongs to the caller, who frees it.
            TOKENPARAM* p = BoxQueryValue(kCmdEnvBoxWrapping, nullptr, 0, &n);
            ASSERT_EQ(n, 1);
            EXPECT_EQ(p[0].GetValue(), lWrap);
            EngParamArrayFree(p);
            if (lWrap >= 14)
                continue;   // the layer command's no-wrap form carries its own shape nibble
            p = BoxQueryValue(kCmdEnvBoxWrappingType, nullptr, 0, &n);
            ASSERT_EQ(n, 1);
            EXPECT_EQ(p[0].GetValue(), shape.lType);
            EngParamArrayFree(p);
        }
    }
    BoxLists().pCurrent = nullptr;
    BoxInstFree(pCurrent);
    // No box to ask of the layer: no wrapping reads as in front of the text.
    BOXWRAPATTR none{};
    none.bWrap = kBoxWrapNone;
    int n = 0;
    TOKENPARAM* p = BoxWrapQuery(none, kCmdEnvBoxWrapping, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(p[0].GetValue(), 15);
    EngParamArrayFree(p);
    // A command of another family is answered with no array and a count of 0; n still held 1 from
    // the query before, so the 0 was written by this call.
    EXPECT_EQ(BoxWrapQuery(none, kCmdEnvBoxCounter, &n), nullptr);
    EXPECT_EQ(n, 0);
}

std::u16string Program(int n)
{
    // A predefined counter's name is a single character, the program character moved up by the
    // counter's number.
    return std::u16string(1, char16_t(kEdtCounterProgramChar + n));
}

// Making a block is what finds or creates the counter, so the lookup by name comes after it and
// must give the same id. Rows with counter 0 are types that get none, and there both the id and
// the presence must be 0.
TEST_F(BoxFamilies, CounterResetFindsOrCreatesThePredefinedCounter)
{
    const struct {
        BYTE bType;
        int nCounter;
    } rows[] = {{kBoxTypeFigure, 1}, {kBoxTypeTable, 2}, {kBoxTypeText, 3}, {kBoxTypeUser, 4},
                {kBoxTypeEquation, 5}, {kBoxTypeInlineEquation, 5}, {kBoxTypeButton, 0},
                {kBoxTypeWatermark, 0}, {kBoxTypeNone, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.bType));
        const BOXATTRS& a = row.bType == kBoxTypeNone ? Named(u"Own") : Block(row.bType);
        if (row.nCounter == 0) {
            EXPECT_EQ(a.counter.wCounterId, 0);
            EXPECT_EQ(a.counter.bPresence, 0);
            continue;
        }
        COUNTERDEF def{};
        const std::u16string name = Program(row.nCounter);
        const WORD wId = EdtFindCounterByName(&def, reinterpret_cast<LPCWSTR16>(name.c_str()));
        EXPECT_EQ(a.counter.wCounterId, wId);
        EXPECT_NE(wId, 0);
        EXPECT_EQ(a.counter.bPresence, kBoxCounterPresent);
        EXPECT_EQ(a.counter.bChange, kBoxCounterPresent);
    }
    // Both equation kinds share counter 5: created once, a use for each block and its own.
    COUNTERDEF def{};
    const std::u16string five = Program(5);
    const WORD wFive = EdtFindCounterByName(&def, reinterpret_cast<LPCWSTR16>(five.c_str()));
    // Three uses are the counter's own and one for each of the two equation blocks made in the
    // loop, so this check has to come after it.
    EXPECT_EQ(Uses(wFive), 3);
}

TEST_F(BoxFamilies, CounterCommandAndQuery)
{
    BOXATTRS& a = Block(kBoxTypeButton);
    int n = 0;
    TOKENPARAM* p = BoxCounterQuery(a.counter, &n);
    ASSERT_EQ(n, 1);
    // A box without a counter still gets an answer, the number 0, and not an empty result.
    EXPECT_EQ(p[0].GetValue(), 0);
    EngParamArrayFree(p);

    CQMToken unknown(0x012C);
    ASSERT_EQ(unknown.SetParamCount(1), 1);
    ASSERT_EQ(unknown.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Nobody")), 1);
    // A name no counter has is not an error. The id becomes 0, but presence and sub-mask are set,
    // so the box now overrides its style with having no counter.
    EXPECT_EQ(BoxCounterApply(&a.counter, unknown, FALSE), 0);
    EXPECT_EQ(a.counter.wCounterId, 0);
    EXPECT_EQ(a.counter.bPresence, kBoxCounterPresent);
    EXPECT_EQ(a.counter.wSubMask, kBoxCounterGroupRef);

    CQMToken table(0x012C);
    ASSERT_EQ(table.SetParamCount(1), 1);
    // Given as a number, 2 means the predefined table counter. No table box was made here, so the
    // command itself has to bring the counter into being.
    ASSERT_EQ(table.SetParamInteger(0, 2), 1);
    EXPECT_EQ(BoxCounterApply(&a.counter, table, FALSE), 0);
    ASSERT_NE(a.counter.wCounterId, 0);
    EXPECT_EQ(Uses(a.counter.wCounterId), 2) << "the counter's own use and the box's";
    p = BoxCounterQuery(a.counter, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(p[0].GetValue(), 2) << "a predefined counter answers its number";
    EngParamArrayFree(p);
}

// A box not yet in the text that set its counter and resets it gives the counter it set back
// its use and takes its style's counter again: every use count ends where it began.
TEST_F(BoxFamilies, ResettingTheCounterOfANewBoxGivesBackTheUseItsCommandTook)
{
    BOXATTRS& a = Block(kBoxTypeFigure);
    const WORD wFigure = a.counter.wCounterId;
    ASSERT_NE(wFigure, 0);
    // The counts are taken as starting points and compared by difference, so the test does not
    // depend on who else uses the counters.
    const LONG cFigure = Uses(wFigure);
    CQMToken table(kCmdBoxCounter);
    ASSERT_EQ(table.SetParamCount(1), 1);
    ASSERT_EQ(table.SetParamInteger(0, 2), 1);
    ASSERT_EQ(BoxCounterApply(&a.counter, table, FALSE), 0);
    const WORD wTable = a.counter.wCounterId;
    ASSERT_NE(wTable, 0);
    const LONG cTable = Uses(wTable);
    // Setting another counter gives back the use of the old one at once; the reset below then has
    // to do the same for the table counter.
    EXPECT_EQ(Uses(wFigure), cFigure - 1);

    CQMToken reset(kCmdBoxResetCounter);
    // The reset goes through the general command path with only the attribute block given, as for
    // a box that has no code in the text yet.
    BoxApplyCommandToAttrs(nullptr, &a, nullptr, &reset);
    EXPECT_EQ(a.counter.wCounterId, wFigure);
    EXPECT_EQ(Uses(wTable), cTable - 1) << "the table counter's use taken by the command is given back";
    EXPECT_EQ(Uses(wFigure), cFigure);
    // A second reset gives back the use the first one took and takes one again.
    BoxApplyCommandToAttrs(nullptr, &a, nullptr, &reset);
    EXPECT_EQ(Uses(wTable), cTable - 1);
    EXPECT_EQ(Uses(wFigure), cFigure) << "the first reset's use went back";
    EXPECT_EQ(BoxCounterAdjustCounts(a.counter, FALSE, TRUE), 1) << "the reset's use is the box's own";
    // Over the whole test the figure counter goes from c to c - 1 when the table counter is set,
    // back to c with each reset, and to c - 1 once the box's use is released.
    EXPECT_EQ(Uses(wFigure), cFigure - 1);
}

TEST_F(BoxFamilies, StyleReferenceQueryAndPredefinedLengthZero)
{
    BOXATTRS& figure = Block(kBoxTypeFigure);
    EXPECT_EQ(figure.style.cbName, 0);
    EXPECT_EQ(figure.style.bPredefined, 1);
    EXPECT_EQ(figure.style.pwzName, nullptr);
    EXPECT_EQ(BoxStyleType(figure.style), kBoxTypeFigure);
    int n = 0;
    TOKENPARAM* p = BoxStyleRefQuery(figure.style, &n);
    // A predefined style answers with a number and a named one with its name as a string, so a
    // caller has to ask IsString first.
    EXPECT_EQ(p[0].GetValue(), 0);
    EngParamArrayFree(p);
    BOXATTRS& named = Named(u"Frame");
    EXPECT_EQ(named.style.bPredefined, 0);
    EXPECT_EQ(BoxStyleType(named.style), kBoxTypeNone);
    p = BoxStyleRefQuery(named.style, &n);
    ASSERT_EQ(n, 1);
    ASSERT_TRUE(p[0].IsString());
    // The text is compared, through a copy, before the array that holds it is freed.
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"Frame");
    EngParamArrayFree(p);
}

TEST_F(BoxFamilies, HyperlinkSetReleasesReplacedTargetsAndGetAnswersTheThird)
{
    BOXATTRS& a = Block(kBoxTypeButton);
    const WORD t1 = Target(), t2 = Target(), t3 = Target(), t4 = Target();
    (void)incrementPrefixCount(m_pArea, t2);   // the box's use of its first second target
    a.hyperlink.awTargets[1] = t2;
    a.hyperlink.bPresence = a.hyperlink.bChange = 0x02;
    // Targets 0 and 2 are given and 1 is left at 0, hence the presence 0x01 + 0x04 = 0x05 below.
    // The last value is the action.
    BOXHYPLINK link{1, 1, t1, 0, t3, 4};
    BoxHyperlinkSet(&a.hyperlink, link);
    EXPECT_EQ(Uses(t2), 1) << "the removed target's use is released";
    EXPECT_EQ(a.hyperlink.bPresence, 0x05);
    EXPECT_EQ(a.hyperlink.bChange, 0x05);
    EXPECT_EQ(a.hyperlink.wSubMask, 0xC000);
    EXPECT_EQ(a.hyperlink.bAction, 4);
    EXPECT_TRUE(BoxHyperlinkHasTarget(a.hyperlink));
    BOXHYPLINK got{};
    // The third target is the return value; the other two and the action come back through the
    // structure.
    EXPECT_EQ(BoxHyperlinkGet(a.hyperlink, &got), t3);
    EXPECT_EQ(got.wFile, t1);
    EXPECT_EQ(got.wBookmark, 0);
    EXPECT_EQ(got.bAction, 4);
    // The same id again is not released.
    BoxHyperlinkSet(&a.hyperlink, BOXHYPLINK{1, 1, t1, 0, t4, 4});
    // Setting takes over the ids without raising them. t1 still has its one use after being set
    // twice, while t3, which had only the use from Target, falls to 0 when t4 replaces it.
    EXPECT_EQ(Uses(t1), 1);
    EXPECT_EQ(Uses(t3), 0) << "the replaced third target's only use went";
    BoxHyperlinkSet(&a.hyperlink, BOXHYPLINK{1, 1, t1, 0, t4, 0});
    EXPECT_FALSE(BoxHyperlinkHasTarget(a.hyperlink)) << "no action, no link";
    BoxHyperlinkSet(&a.hyperlink, BOXHYPLINK{1, 1, 0, 0, 0, 4});
    EXPECT_FALSE(BoxHyperlinkHasTarget(a.hyperlink)) << "no target, no link";
    EXPECT_EQ(a.hyperlink.bPresence, 0);
}

// The three modes differ in which references they touch: all of them, all but the block's own
// packet and counter, or those the block is marked as holding. Raise and release must be called
// with the same mode and the same marks, or counts drift.
TEST_F(BoxFamilies, PacketCountModes)
{
    BOXATTRS& a = Block(kBoxTypeFigure, Target());
    const WORD wCounter = a.counter.wCounterId;
    a.hyperlink.bPresence = 0x01;
    a.hyperlink.awTargets[0] = Target();
    const WORD wOwn = a.wPacketId;
    const LONG cOwn = Uses(wOwn), cCounter = Uses(wCounter), cLink = Uses(a.hyperlink.awTargets[0]);
    // Mode 2 leaves the block's packet and the counter alone.
    EXPECT_EQ(BoxAdjustPacketCounts(a, TRUE, kBoxCountNotOwn), 1);
    EXPECT_EQ(Uses(wOwn), cOwn);
    EXPECT_EQ(Uses(wCounter), cCounter);
    EXPECT_EQ(Uses(a.hyperlink.awTargets[0]), cLink + 1);
    EXPECT_EQ(BoxAdjustPacketCounts(a, FALSE, kBoxCountNotOwn), 1);
    // Mode 0: the link is not held (no sub-mask bit), the counter is not either.
    EXPECT_EQ(BoxAdjustPacketCounts(a, TRUE, kBoxCountHeld), 1);
    EXPECT_EQ(Uses(wOwn), cOwn + 1);
    EXPECT_EQ(Uses(wCounter), cCounter);
    // With the mark in the sub-masks, and for the link also its change bit, the same call now
    // reaches the packet, the counter and the link.
    a.counter.wSubMask = kBoxStateHeld;
    a.hyperlink.wSubMask = kBoxStateHeld;
    a.hyperlink.bChange = 0x01;
    EXPECT_EQ(BoxAdjustPacketCounts(a, TRUE, kBoxCountHeld), 3);
    EXPECT_EQ(Uses(wCounter), cCounter + 1);
    EXPECT_EQ(Uses(a.hyperlink.awTargets[0]), cLink + 1);
    // Mode 1: everything.
    EXPECT_EQ(BoxAdjustPacketCounts(a, TRUE, kBoxCountAll), 3);
    EXPECT_EQ(BoxAdjustPacketCounts(a, FALSE, kBoxCountAll), 3);
    EXPECT_EQ(BoxAdjustPacketCounts(a, FALSE, kBoxCountHeld), 3);
    // For this packet the raises and releases from the first held pass on are +1, +1, +1, -1, -1,
    // which leaves 1.
    EXPECT_EQ(Uses(wOwn), cOwn + 1) << "the one raise of the unheld pass is left";
    EXPECT_EQ(Uses(wCounter), cCounter);
    EXPECT_EQ(Uses(a.hyperlink.awTargets[0]), cLink);
}


// A box that changes its style: what it takes from the style, what it keeps and what starts
// afresh, field by field; and the uses of the packets: those the box held for itself go with the
// values it gives up, unless its code shares them (a box taken up from its code), while the
// caption styles the box set itself always go; every other count stays as it was.
TEST_F(BoxFamilies, ABoxChangingStyleTakesTheStylesValuesAndGivesBackTheUsesItHeld)
{
    // Says where a field's value comes from after the change of style: the new style, the box as
    // it was, or a fixed starting value.
    enum FROM { kStyle, kBox, kFresh };
    struct FIELD {
        const char* name;
        long (*get)(const BOXATTRS&);
        FROM from;
        long lFresh;   // the value of a field that starts afresh
    };
    // The getters capture nothing, so each converts to a plain function pointer, and all answer
    // long so that fields of different widths fit one table. Packet lists such as the border are
    // compared by size only.
    const FIELD fields[] = {
        {"packet id", [](const BOXATTRS& a) { return long(a.wPacketId); }, kBox, 0},
        {"style name", [](const BOXATTRS& a) { return long(a.style.cbName); }, kBox, 0},
        {"laid-out rectangle", [](const BOXATTRS& a) { return long(a.alLaidOut[2]); }, kBox, 0},
        {"override word", [](const BOXATTRS& a) { return long(a.wOverride); }, kStyle, 0},
        {"counter", [](const BOXATTRS& a) { return long(a.counter.wCounterId); }, kStyle, 0},
        {"horizontal offset", [](const BOXATTRS& a) { return long(a.position.wHorzOffset); }, kStyle, 0},
        {"width", [](const BOXATTRS& a) { return long(a.position.wWidth); }, kStyle, 0},
        {"content type", [](const BOXATTRS& a) { return long(a.content.bType); }, kStyle, 0},
        {"content flags", [](const BOXATTRS& a) { return long(a.content.bFlagsA); }, kStyle, 0},
        {"caption text", [](const BOXATTRS& a) { return long(a.caption.wTextId); }, kFresh, 0},
        {"caption position", [](const BOXATTRS& a) { return long(a.caption.bPosition); }, kFresh, 0x43},
        {"caption number style", [](const BOXATTRS& a) { return long(a.caption.wNumberStyle); }, kStyle, 0},
        {"fill style", [](const BOXATTRS& a) { return long(a.fill.wStyleId); }, kStyle, 0},
        {"border section", [](const BOXATTRS& a) { return long(a.border.full.size()); }, kStyle, 0},
        {"wrap", [](const BOXATTRS& a) { return long(a.wrap.bWrap); }, kStyle, 0},
        {"link target", [](const BOXATTRS& a) { return long(a.hyperlink.awTargets[0]); }, kStyle, 0},
        {"link action", [](const BOXATTRS& a) { return long(a.hyperlink.bAction); }, kStyle, 0},
        {"HTML packet", [](const BOXATTRS& a) { return long(a.wHtmlPacket); }, kStyle, 0},
        {"cached layout", [](const BOXATTRS& a) { return long(a.layout.cb); }, kFresh, 0},
        {"group entries", [](const BOXATTRS& a) { return long(a.groupList.entries.size()); }, kFresh, 0},
    };
    // The document's initial caption style (predefined 35), which the caption's reset names
    // and takes a use of.
    BindArea();
    const DWORD dwInitial = newPrefix(m_pArea, kPfxTypeStyle, 0, 10);
    ASSERT_NE(dwInitial, 0u);
    const BYTE abInitial[10] = {0, 0, 0, 0, 0, 0, 0, 0, BYTE(-35), 0xFF};
    ASSERT_EQ(writePrefixData(m_pArea, dwInitial, 0, abInitial, 10), 10);
    // Both passes build the style and the box anew, because the call changes the box and the
    // counts.
    for (BOOL fRelease : {TRUE, FALSE}) {
        SCOPED_TRACE(fRelease ? "a box of its own" : "a box taken up from its code");
        // The style: a named one, so that its caption gives no number style of its own, with
        // values of its own in every family it passes on.
        BOXATTRS& style = Named(u"Sidebar", Target());
        style.counter.wCounterId = Target();
        style.counter.bPresence = kBoxCounterPresent;
        style.position.wHorzOffset = 600;
        style.position.wWidth = 3000;
        style.content.bFlagsA = 0x04;
        style.caption.wNumberStyle = Target();
        style.caption.bPresence |= kBoxCaptionHasNumber;
        style.fill.wStyleId = Target();
        style.fill.bPresence = kBoxFillHasStyle;
        style.border.fHasFull = 1;
        style.border.full = {0x00, 0x00, 0x00};
        style.wrap.bWrap = 0x15;
        style.hyperlink.bPresence = 0x01;
        style.hyperlink.awTargets[0] = Target();
        style.hyperlink.bAction = 2;

        // The box: a figure with its own counter, position, caption text, link and packet
        // references (each of its own packets with the use the box holds beside its owner's), an
        // initial caption style it set itself, a laid-out place, a cached layout and a group.
        BOXATTRS& box = Block(kBoxTypeFigure, Target());
        // Six ids come back: one counter, one caption text, two link targets and two packet
        // references. The content is left out and is set by hand further down.
        const std::vector<WORD> own = Override(box, kSetCounter | kSetPosition | kSetCaption | kSetLink | kSetRefs);
        for (WORD w : own)
            ASSERT_EQ(incrementPrefixCount(m_pArea, w), 0);
        // Kept apart from the list above, since this packet loses its use in both passes and the
        // others only in one.
        const WORD wOwnInitial = Target();
        ASSERT_EQ(incrementPrefixCount(m_pArea, wOwnInitial), 0);
        box.caption.wInitialStyle = wOwnInitial;
        box.caption.bChange |= kBoxCaptionHasInitial;
        box.caption.bPresence |= kBoxCaptionHasInitial;
        box.content.bType = kBoxCtImage;
        box.alLaidOut[2] = 4800;
        box.layout.wFlags = kBoxLayoutValid;
        box.layout.cb = 4;
        box.layout.pBuffer = new BYTE[4]{1, 2, 3, 4};
        box.groupList.entries.push_back(BOXGROUPENTRY{});
        // The copy is taken when the box is complete and before it is restyled; the fields the box
        // keeps are compared with it afterwards.
        BOXATTRS& before = Empty();
        BoxCopyAttrs(&before, box);

        std::vector<LONG> uses;
        const LONG cBound = getPrefixCount(m_pArea, 0);
        // Slot 0 is filled with 0 so that a packet's id is its index here, which lets the expected
        // changes below be written as uses[w].
        for (LONG id = 0; id < cBound; ++id)
            uses.push_back(id == 0 ? 0 : Uses(WORD(id)));
        BoxAttrsCopyForRestyle(&box, style, fRelease);

        for (const FIELD& f : fields) {
            SCOPED_TRACE(f.name);
            // lFresh is looked at only for the fields that start afresh; the 0 in the other rows
            // has no meaning.
            const long lWant = f.from == kStyle ? f.get(style) : f.from == kBox ? f.get(before) : f.lFresh;
            if (f.from != kFresh) {
                EXPECT_NE(f.get(style), f.get(before)) << "the two blocks differ here, so the row shows which it took";
            }
            EXPECT_EQ(f.get(box), lWant);
        }
        EXPECT_EQ(box.layout.pBuffer, nullptr);
        EXPECT_EQ(box.layout.wFlags & kBoxLayoutValid, 0);
        EXPECT_EQ(box.caption.bPresence & kBoxCaptionHasNumber, kBoxCaptionHasNumber);
        EXPECT_EQ(box.caption.wInitialStyle, WORD(dwInitial)) << "the reset's initial style";

        // The uses: the box's own packets lose the one it held when it held them alone; the
        // caption style it set loses its use either way; nothing else moves, the style's packets
        // least of all (the box took their values, not uses of them).
        for (WORD w : own)
            uses[w] -= fRelease ? 1 : 0;
        // With a release, the six packets go from 2 uses to 1; without it they stay at 2. This one
        // goes from 2 to 1 either way.
        uses[wOwnInitial] -= 1;
        std::vector<LONG> after;
        for (LONG id = 0; id < cBound; ++id)
            after.push_back(id == 0 ? 0 : Uses(WORD(id)));
        // The whole list is compared and not just the packets named above, so an unexpected raise
        // or release of any packet in the area, the style's included, makes the test fail.
        EXPECT_EQ(after, uses);
        EXPECT_EQ(getPrefixCount(m_pArea, 0), cBound) << "the reset made no packet that stays";
    }
}

}  // namespace
