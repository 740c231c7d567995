// htmlelement_test.cpp: HTML elements: value forms and sizes as byte tables, the attribute-list
// packet, damaged packets read within their bounds, random trees through packets and tokens, and
// matching.
#include "files/htmlelement.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using HTMLBYTES = std::vector<BYTE>;

// Going through BYTE first stops sign extension where char is signed: the byte 0xE9 becomes
// 0x00E9, not 0xFFE9.
WEBWSTRING HtmlWide(const char* psz)
{
    WEBWSTRING w;
    for (; *psz != 0; ++psz)
        w.push_back(WCHAR16(BYTE(*psz)));
    return w;
}

// Serializes into a fresh vector, so the result is the value's own form with its type byte first.
HTMLBYTES HtmlForm(const CHTMLData& v)
{
    HTMLBYTES out;
    v.Write(out);
    return out;
}

// Two trees are equal when identifiers, end flags, attribute forms and children are.
void HtmlExpectSameTree(const CHTMLElement& a, const CHTMLElement& b, const std::string& where = "root")
{
    SCOPED_TRACE(where);
    EXPECT_EQ(a.m_dwId, b.m_dwId);
    EXPECT_EQ(a.m_fEnd, b.m_fEnd);
    // ASSERT leaves only this call, so a size mismatch ends the comparison of this element before
    // the loop can index past the shorter list, while the caller goes on with its other children.
    ASSERT_EQ(a.m_attrs.size(), b.m_attrs.size());
    for (size_t i = 0; i < a.m_attrs.size(); ++i) {
        // Fresh buffers for each attribute: comparing the written bytes covers identifier, length,
        // value types and contents at once, without a comparison operator on the value classes.
        HTMLBYTES fa, fb;
        a.m_attrs[i]->Write(fa);
        b.m_attrs[i]->Write(fb);
        EXPECT_EQ(fa, fb) << "attribute " << i;
    }
    ASSERT_EQ(a.m_children.size(), b.m_children.size());
    for (size_t i = 0; i < a.m_children.size(); ++i)
        HtmlExpectSameTree(*a.m_children[i], *b.m_children[i], where + "/" + std::to_string(i));
}

// Gives each test its own packet area and installs it in the global engine state, where the
// elements store and look up their attribute packets. Tests that touch no packets use plain TEST
// instead.
class HtmlElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        // The global pointer is cleared before the area is freed, so the engine state never points
        // at a freed area.
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
    }
    HTMLBYTES Packet(WORD wId) const
    {
        const LONG cb = getPrefixSize(m_pArea, wId);
        // A size of zero or less gives an empty vector; without the clamp a negative size would
        // turn into a huge size_t.
        HTMLBYTES b(size_t(cb > 0 ? cb : 0), 0);
        if (cb > 0) {
            EXPECT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), cb), cb);
        }
        return b;
    }

    PFXAREA* m_pArea = nullptr;
};

TEST(HtmlValueTest, SerializedFormsAndSizes)
{
    const WEBWSTRING ab = HtmlWide("ab");
    // The zero ends the list, so there are two entries and the form takes 1 + 2 x (2 + 1) = 7
    // bytes.
    const WCHAR16 awList[] = {7, 0x0102, 0};
    struct Row {
        const char* pszName;
        std::unique_ptr<CHTMLData> pValue;
        HTMLBYTES form;
    };
    // The rows are pushed one by one because an initializer list copies its elements, and a
    // unique_ptr cannot be copied.
    std::vector<Row> rows;
    rows.push_back({"type 2 is a u16", std::make_unique<CHTMLDataValue>(BYTE(2), LONG(0x1234)), {2, 0x34, 0x12}});
    // Negative numbers are stored as two's complement, low byte first: -2 is 0xFFFFFFFE, written
    // FE FF FF FF.
    rows.push_back({"type 3 is a u32", std::make_unique<CHTMLDataValue>(BYTE(3), LONG(-2)), {3, 0xFE, 0xFF, 0xFF, 0xFF}});
    rows.push_back({"type 14 is a u32", std::make_unique<CHTMLDataValue>(BYTE(14), LONG(300)), {14, 0x2C, 1, 0, 0}});
    rows.push_back({"type 24 is a u32", std::make_unique<CHTMLDataValue>(BYTE(24), LONG(1)), {24, 1, 0, 0, 0}});
    rows.push_back({"type 5 is 8 bytes", std::make_unique<CHTMLDataValue>(BYTE(5), uint64_t(0x0102030405060708)),
                    {5, 8, 7, 6, 5, 4, 3, 2, 1}});
    // Three zero bytes stand between the type byte and the text, so "xyz" takes 4 + 3 + 1 = 8
    // bytes and the empty text of the next row takes 5.
    rows.push_back({"type 6 is 4 + text + 1", std::make_unique<CHTMLDataChar>(BYTE(6), "xyz"),
                    {6, 0, 0, 0, 'x', 'y', 'z', 0}});
    rows.push_back({"type 23 as type 6", std::make_unique<CHTMLDataChar>(BYTE(23), ""), {23, 0, 0, 0, 0}});
    rows.push_back({"type 7 is 1 + text + 2", std::make_unique<CHTMLDataChar>(BYTE(7), ab.c_str()),
                    {7, 'a', 0, 'b', 0, 0, 0}});
    rows.push_back({"type 8 is 1 + 2 x (entries + 1)", std::make_unique<CHTMLDataChar>(BYTE(8), awList),
                    {8, 7, 0, 2, 1, 0, 0}});
    // Only the low three bytes of the colour are stored, lowest first. An empty name writes
    // nothing, not even a terminator, so the form ends after 5 bytes; the next row shows a name
    // with its closing zero.
    rows.push_back({"type 9 without a name", std::make_unique<CHTMLDataColor>(BYTE(1), 0x00AABBCC, ""),
                    {9, 1, 0xCC, 0xBB, 0xAA}});
    rows.push_back({"type 9 with the name abc", std::make_unique<CHTMLDataColor>(BYTE(0), 0x112233, "abc"),
                    {9, 0, 0x33, 0x22, 0x11, 'a', 'b', 'c', 0}});
    // Both numbers are 32 bits wide, value before list: 514 is 0x0202, hence 02 02 00 00.
    rows.push_back({"type 22 is value and list", std::make_unique<CHTMLDataEnum>(4, 514),
                    {22, 4, 0, 0, 0, 0x02, 0x02, 0, 0}});
    rows.push_back({"other types are raw bytes", std::make_unique<CHTMLDataByte>(BYTE(30), HTMLBYTES{9, 8}),
                    {30, 9, 8}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        EXPECT_EQ(HtmlForm(*r.pValue), r.form);
        EXPECT_EQ(r.pValue->GetSize(), r.form.size());
        size_t cbUsed = 0;
        const std::unique_ptr<CHTMLData> pBack = CHTMLData::Read(r.form.data(), r.form.size(), &cbUsed);
        ASSERT_NE(pBack, nullptr);
        // Reading must use up the whole form; a smaller count would make the next value of an
        // attribute start in the middle of this one.
        EXPECT_EQ(cbUsed, r.form.size());
        EXPECT_EQ(HtmlForm(*pBack), r.form);
    }
}

TEST(HtmlValueTest, ColourAndRawBytesTakeTheRestOfTheirAttribute)
{
    // A colour followed by what would be a number: the number's bytes become its name.
    const HTMLBYTES attr = {40, 0, 15, 0, 0, 0, 0, 3, 1, 0, 0, 0, 9, 0, 6, 7, 8, 3, 1, 0, 0, 0};
    // The length 15 counts only the values after the 7-byte head: 5 for the number, then 10 for
    // the colour and what follows it.
    WEBREADER r{attr.data(), attr.size()};
    const std::unique_ptr<CHTMLAttribute> pAttr = CHTMLAttribute::Read(r);
    ASSERT_NE(pAttr, nullptr);
    ASSERT_EQ(pAttr->Values().size(), 2u);
    EXPECT_EQ(pAttr->Values()[0]->Type(), 3);
    EXPECT_EQ(pAttr->Values()[1]->Type(), 9);
    EXPECT_EQ(pAttr->Values()[1]->GetNumber(), 0x080706u);
    // The name stops at the first zero, so of the trailing bytes 3, 1, 0, 0, 0 only 3 and 1
    // remain. The cast relies on type 9 being read as a CHTMLDataColor.
    EXPECT_EQ(static_cast<const CHTMLDataColor&>(*pAttr->Values()[1]).Name(), "\x03\x01");
    EXPECT_EQ(r.cb, 0u) << "the reader stands after the attribute";

    // The bytes 3, 1, 0, 0 inside the raw value look like the start of a type 3 number but must
    // stay part of type 40, which takes all 6 bytes of the length.
    const HTMLBYTES raw = {1, 0, 6, 0, 0, 0, 0, 40, 1, 3, 1, 0, 0};
    WEBREADER r2{raw.data(), raw.size()};
    const std::unique_ptr<CHTMLAttribute> pRaw = CHTMLAttribute::Read(r2);
    ASSERT_NE(pRaw, nullptr);
    ASSERT_EQ(pRaw->Values().size(), 1u);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas within the braces.
    EXPECT_EQ(HtmlForm(*pRaw->Values()[0]), (HTMLBYTES{40, 1, 3, 1, 0, 0}));
}

TEST(HtmlValueTest, ClassesAndTexts)
{
    const WEBWSTRING hi = HtmlWide("hi");
    CHTMLDataChar wide(BYTE(7), hi.c_str());
    CHTMLDataChar ansi(BYTE(6), "ok");
    CHTMLDataValue number(BYTE(14), LONG(5));
    EXPECT_TRUE(wide.IsOfClass(kWebClassString));
    EXPECT_TRUE(number.IsOfClass(kWebClassNumber));
    EXPECT_FALSE(number.IsOfClass(kWebClassString));
    std::string s;
    WEBWSTRING w;
    // Texts convert both ways: the 16-bit type 7 gives a byte string and the byte type 6 a 16-bit
    // one. A number refuses with false.
    ASSERT_TRUE(wide.GetAnsiText(&s));
    EXPECT_EQ(s, "hi");
    ASSERT_TRUE(ansi.GetWideText(&w));
    EXPECT_EQ(w, HtmlWide("ok"));
    EXPECT_FALSE(number.GetWideText(&w));
}

TEST_F(HtmlElementTest, AttributePacketLayout)
{
    CHTMLElement e;
    e.Init(kWebElemInput, 0);
    e.AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(kWebInputCheckBox, kWebListInputType));
    e.AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(1)));
    // The element's identifier comes first, then the attributes in the order they were added, then
    // the closing word 0xFFFF. Each attribute is identifier, length of its values and three zero
    // bytes, then the values: the enum needs 1 + 4 + 4 = 9 bytes, the flags 1 + 4 = 5.
    const HTMLBYTES expected = {195, 0,                                                     // element
                                204, 0, 9, 0, 0, 0, 0, 22, 3, 0, 0, 0, 0x02, 0x02, 0, 0,   // 204
                                164, 0, 5, 0, 0, 0, 0, 21, 1, 0, 0, 0,                     // 164
                                0xFF, 0xFF};
    EXPECT_EQ(e.SerializeAttributes(), expected);
    EXPECT_EQ(expected.size(), 4 + (7 + 9) + (7 + 5)) << "4 plus 7 and the values per attribute";
    e.SaveAttributes();
    ASSERT_NE(e.m_wPacketB, 0);
    EXPECT_EQ(getPrefixType(m_pArea, e.m_wPacketB), kWebPacketAttributes);
    EXPECT_EQ(getPrefixFlags(m_pArea, e.m_wPacketB), kWebPacketFlags);
    EXPECT_EQ(Packet(e.m_wPacketB), expected);

    // Rebuilds the element from the stored packet alone; the fourth argument is the packet's
    // number.
    CHTMLElement back(kWebElemInput, 0, 0, e.m_wPacketB);
    HtmlExpectSameTree(back, e);
    EXPECT_EQ(back.InputType(), kWebInputCheckBox);
    EXPECT_EQ(back.GetFlags(kWebAttrFlags), kWebFlagChecked);
}

TEST_F(HtmlElementTest, AnElementWithoutAttributesWritesNoPacket)
{
    CHTMLElement e;
    e.Init(kWebElemForm, 0);
    e.SaveAttributes();
    // Packet number 0 stands for an element without attributes, so no empty packet has to be
    // stored.
    EXPECT_EQ(e.m_wPacketB, 0);
    EXPECT_EQ(getPrefix(m_pArea, 255, 1), 0u) << "the area stays empty";
}

TEST_F(HtmlElementTest, DamagedPacketsAreReadWithinTheirBounds)
{
    // One whole attribute, 184 with the number 9, and no closing word. The damaged packets below
    // append to it, so they also show that what was read before the damage is kept.
    const HTMLBYTES good = {194, 0, 184, 0, 5, 0, 0, 0, 0, 3, 9, 0, 0, 0};
    struct Row {
        const char* pszName;
        HTMLBYTES packet;
        size_t cAttrs;
    };
    HTMLBYTES longLength = good;
    // The length 0xFFF0 is 65520, far more than the bytes left in the packet.
    longLength.insert(longLength.end(), {181, 0, 0xF0, 0xFF, 0, 0, 0, 3, 1, 0, 0, 0, 0xFF, 0xFF});
    HTMLBYTES valuePastL = good;
    // The length 3 is too short for a type 3 number, which takes 5 bytes, although those bytes do
    // follow in the packet.
    valuePastL.insert(valuePastL.end(), {181, 0, 3, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0xFF, 0xFF});
    HTMLBYTES textNoZero = good;
    // The 4 bytes of the length hold only the type and its three zero bytes, leaving no room for
    // the text's terminator.
    textNoZero.insert(textNoZero.end(), {131, 0, 4, 0, 0, 0, 0, 6, 0, 0, 0});
    const Row rows[] = {
        {"no closing word: ends at its size", good, 1},
        {"a length past the packet ends the reading", longLength, 1},
        {"a value past its length ends the reading", valuePastL, 1},
        {"a text without its zero inside its length", textNoZero, 1},
        {"a packet cut inside the first attribute", HTMLBYTES(good.begin(), good.begin() + 8), 0},
        {"a packet of one byte", {194}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // A new element for each row, so that attributes read from one packet cannot count towards
        // the next.
        CHTMLElement e;
        e.Init(kWebElemForm, 0);
        e.ReadAttributePacket(r.packet.data(), r.packet.size());
        EXPECT_EQ(e.m_attrs.size(), r.cAttrs);
        if (r.cAttrs > 0) {
            EXPECT_EQ(e.GetNumber(kWebAttrName), 9u);
        }
    }
}

TEST(HtmlKindTest, KindsIdentifiersAndRoles)
{
    struct Row {
        DWORD dwKindOrId;
        DWORD dwId;
        LONG nKind;
        bool bContainer, bOpaque;
    };
    // Init takes either a small kind or an identifier. Several kinds share one identifier (1 and 2
    // give 194, 3 and 10 give 195), so m_nKind is what tells them apart; an identifier passed
    // directly is kept and leaves the kind at -1. In these rows an opaque element is also a
    // container, but not the reverse.
    const Row rows[] = {{1, 194, 1, true, false},   {2, 194, 2, true, false},    {3, 195, 3, false, false},
                        {10, 195, 10, false, false}, {11, 202, 11, true, true},   {12, 201, 12, true, true},
                        {13, 144, 13, true, true},   {14, 14, 14, true, false},   {200, 200, -1, true, true},
                        {145, 145, -1, false, false}, {4097, 4097, -1, false, false}, {250, 250, -1, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwKindOrId);
        CHTMLElement e;
        e.Init(r.dwKindOrId, 0);
        EXPECT_EQ(e.m_dwId, r.dwId);
        EXPECT_EQ(e.m_nKind, r.nKind);
        EXPECT_EQ(e.IsContainer(), r.bContainer);
        EXPECT_EQ(e.IsOpaque(), r.bOpaque);
    }
}

// ---- Random trees ----------------------------------------------------------------------------

std::unique_ptr<CHTMLData> HtmlRandomValue(std::mt19937& rng, bool bLast)
{
    // Kinds 6 and 7, colours and raw bytes, take the rest of their attribute when read back, so
    // they are drawn only for a last value; anywhere else they would swallow the values after
    // them.
    std::uniform_int_distribution<int> kind(0, bLast ? 7 : 5);
    std::uniform_int_distribution<int> byte(1, 255);
    switch (kind(rng)) {
    // At most 255 x 200 = 51000, which still fits the 16 bits that type 2 stores.
    case 0: return std::make_unique<CHTMLDataValue>(BYTE(2), LONG(byte(rng) * 200));
    // 12 + (0 to 9) gives types 12 to 21, which are written as 32-bit numbers.
    case 1: return std::make_unique<CHTMLDataValue>(BYTE(12 + byte(rng) % 10), LONG(rng()));
    case 2: return std::make_unique<CHTMLDataValue>(BYTE(5), uint64_t(rng()) << 32 | rng());
    case 3: return std::make_unique<CHTMLDataChar>(BYTE(byte(rng) % 2 ? 6 : 23), std::string(size_t(byte(rng) % 9), 'q').c_str());
    case 4: {
        // Each character lies between 0x4E01 and 0x4EFF and so is never zero, which would end the
        // text or list early. The length runs from 0 to 6, so empty ones are covered too.
        WEBWSTRING w(size_t(byte(rng) % 7), WCHAR16(0x4E00 + byte(rng)));
        return std::make_unique<CHTMLDataChar>(BYTE(byte(rng) % 2 ? 7 : 8), w.c_str());
    }
    case 5: return std::make_unique<CHTMLDataEnum>(DWORD(byte(rng)), DWORD(500 + byte(rng)));
    case 6: return std::make_unique<CHTMLDataColor>(BYTE(byte(rng)), DWORD(rng()), std::string(size_t(byte(rng) % 4), 'n'));
    // Types 25 to 224 stay clear of the types with a form of their own, which go up to 24.
    default: return std::make_unique<CHTMLDataByte>(BYTE(25 + byte(rng) % 200), HTMLBYTES(size_t(byte(rng) % 6), 7));
    }
}

std::unique_ptr<CHTMLElement> HtmlRandomTree(std::mt19937& rng, int nDepth)
{
    // Children are hung under whichever identifier is drawn, also under 195 and 145, for which
    // IsContainer is false.
    static const DWORD kIds[] = {194, 195, 201, 200, 202, 146, 145, 4097, 300, 97};
    auto e = std::make_unique<CHTMLElement>();
    e->Init(kIds[rng() % std::size(kIds)], 0);
    const int cAttrs = int(rng() % 4);
    for (int a = 0; a < cAttrs; ++a) {
        // Identifiers stay below 300, so none can be mistaken for the closing word 0xFFFF. The
        // first value is never a colour or raw bytes, even when no other value follows.
        auto attr = std::make_unique<CHTMLAttribute>(DWORD(rng() % 300), HtmlRandomValue(rng, false));
        const int cMore = int(rng() % 3);
        for (int v = 0; v < cMore; ++v)
            attr->AddValue(HtmlRandomValue(rng, v == cMore - 1));
        e->AddAttribute(std::move(attr));
    }
    // Depth 0 ends the recursion. With a depth of 3 and at most two children each, a tree has at
    // most 1 + 2 + 4 + 8 = 15 elements.
    const int cChildren = nDepth > 0 ? int(rng() % 3) : 0;
    for (int c = 0; c < cChildren; ++c)
        e->InsertChild(HtmlRandomTree(rng, nDepth - 1));
    return e;
}

void HtmlExpectPacketsRead(const CHTMLElement& e)
{
    // Only the identifier, the end flag and the packet number are handed over, so the attributes
    // compared can come from nowhere but the packet. Number 0 must give an element without
    // attributes.
    CHTMLElement back(e.m_dwId, e.m_fEnd, 0, e.m_wPacketB);
    EXPECT_EQ(back.SerializeAttributes(), e.SerializeAttributes());
    for (const auto& c : e.m_children)
        HtmlExpectPacketsRead(*c);
}

TEST_F(HtmlElementTest, RandomTreesTravelThroughPacketsAndTokens)
{
    // The fixed seed makes a failing tree repeatable on the same build. The standard leaves the
    // distributions' algorithm open, so another library may draw other trees.
    std::mt19937 rng(121);
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        const std::unique_ptr<CHTMLElement> pTree = HtmlRandomTree(rng, 3);
        CQMToken token(0x866D);
        pTree->ToToken(token);
        // The last counted cell exists and the one after it does not, so CountTokenParams must
        // agree exactly with what ToToken wrote.
        ASSERT_TRUE(token.HasParam(pTree->CountTokenParams() - 1));
        EXPECT_FALSE(token.HasParam(pTree->CountTokenParams()));
        // Goes in as the index of the first cell and comes back moved past the cells that were
        // read.
        UINT i = 0;
        const std::unique_ptr<CHTMLElement> pBack = CHTMLElement::FromToken(token, &i);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(i, pTree->CountTokenParams()) << "the index stands past the closing cell";
        HtmlExpectSameTree(*pBack, *pTree);
        // Every element built from the token has its own packet B, which reads back the same.
        HtmlExpectPacketsRead(*pBack);
    }
}

TEST_F(HtmlElementTest, TokenFormOfAnElement)
{
    CHTMLElement e;
    e.Init(kWebElemSelect, 0);
    e.AddValue(kWebAttrSize, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(3)));
    auto pOption = std::make_unique<CHTMLElement>();
    pOption->Init(kWebElemOption, 0);
    e.InsertChild(std::move(pOption));
    CQMToken token(0x866D);
    e.ToToken(token);
    // The list takes identifier, end flag and attribute cell, then 1 closing cell after its
    // children. The option has no attributes and therefore no attribute cell: identifier, end flag
    // and closing cell make 3, at indexes 3 to 5.
    ASSERT_EQ(e.CountTokenParams(), 3u + 1u + 3u);
    EXPECT_TRUE(token.IsParamIntType(0));
    EXPECT_EQ(token.ParamValue(0), 201);
    EXPECT_TRUE(token.IsParamTypeF(1));
    EXPECT_EQ(token.ParamValue(1), 0);
    ASSERT_TRUE(token.IsParamTypeN(2));
    const auto* pb = static_cast<const BYTE*>(token.Param(2).GetPointer());
    // Unlike packet B, this cell starts with the attribute itself, without the element's
    // identifier: 194 is the size attribute here, while the element is 201. The head of 7 bytes
    // and the number of 5 make 12.
    EXPECT_EQ(HTMLBYTES(pb, pb + 12), (HTMLBYTES{194, 0, 5, 0, 0, 0, 0, 3, 3, 0, 0, 0}));
    EXPECT_EQ(token.ParamValue(3), 200);
    EXPECT_EQ(token.ParamValue(5), -1) << "the option closes";
    EXPECT_TRUE(token.IsParamTypeF(6));
    EXPECT_EQ(token.ParamValue(6), -1) << "the list closes";
}

TEST(HtmlMatchTest, SpecsAndEndModes)
{
    auto Input = [](DWORD dwType, int fEnd) {
        auto e = std::make_unique<CHTMLElement>();
        e->Init(kWebElemInput, fEnd);
        e->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
        return e;
    };
    // The element is destroyed at the end of this statement while the spec is used further down,
    // so a spec must not point into its element.
    const WEBFINDSPEC submit = WEBFINDSPEC::FromElement(*Input(kWebInputSubmit, 0));
    EXPECT_EQ(submit.lEndMode, 2);
    EXPECT_TRUE(Input(kWebInputSubmit, 0)->Matches(submit));
    // Submit and reset buttons count as the same thing in a search, in both directions, while a
    // text field does not match them.
    EXPECT_TRUE(Input(kWebInputReset, 0)->Matches(submit));
    EXPECT_FALSE(Input(kWebInputText, 0)->Matches(submit));
    EXPECT_TRUE(Input(kWebInputSubmit, 0)->Matches(WEBFINDSPEC::FromElement(*Input(kWebInputReset, 0))));

    struct Row {
        LONG lEndMode;
        bool bStart, bEnd;
    };
    // End mode 0 finds only start elements, 1 only end elements and 2 both; FromElement chose 2
    // above although its element was a start.
    const Row rows[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lEndMode);
        const WEBFINDSPEC spec{LONG(kWebElemForm), r.lEndMode, 0, 0};
        CHTMLElement start, end, other;
        start.Init(kWebElemForm, 0);
        end.Init(kWebElemForm, 1);
        other.Init(kWebElemSelect, 0);
        EXPECT_EQ(start.Matches(spec), r.bStart);
        EXPECT_EQ(end.Matches(spec), r.bEnd);
        // The identifier has to match in every mode, so even mode 2 refuses another element.
        EXPECT_FALSE(other.Matches(spec));
    }
}

} // namespace
