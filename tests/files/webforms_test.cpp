// webforms_test.cpp: web form controls: legacy control data (packet 125) converted into
// attributes, with damaged packets read within their bounds.
#include "files/webforms.h"
#include "engine/instest.h"
#include "buildpaths.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "files/htmlelement.h"
#include "files/webcodes.h"
#include "platform/maker/wres/wres.h"

#include <memory>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using FORMBYTES = std::vector<BYTE>;

// Packet A bytes: u16 kind, the fixed fields, then items.
struct FormPacket {
    // The builder calls append here and return the same object, so a chain can end in .b within
    // one expression; a caller that keeps the bytes longer copies the vector.
    FORMBYTES b;
    explicit FormPacket(WORD wKind) { Word(wKind); }
    FormPacket& Byte(BYTE v) { b.push_back(v); return *this; }
    // The low byte goes first, so Word(300) appends 0x2C and then 0x01, the order in which
    // FormConvert puts the kind together again.
    FormPacket& Word(WORD v) { b.push_back(BYTE(v)); b.push_back(BYTE(v >> 8)); return *this; }
    // An item is its type byte, a length word, the text in 16-bit units and a zero word. The
    // length counts bytes and leaves out the closing zero: "n" gives a length of 2 and takes 7
    // bytes in all.
    FormPacket& Item(BYTE bType, const char* psz)
    {
        const std::string s = psz;
        Byte(bType).Word(WORD(2 * s.size()));
        // The step through BYTE keeps a character above 0x7F from being sign-extended into the
        // high byte of its word.
        for (char c : s)
            Word(WORD(BYTE(c)));
        return Word(0);
    }
    // 0xFF stands where the next item's type would be and closes the list; the damaged packets
    // leave it out on purpose.
    FormPacket& End() { return Byte(0xFF); }
};

std::string FormText(const CHTMLElement& e, DWORD dwAttr)
{
    std::string s;
    return e.GetAnsiText(dwAttr, &s) ? s : std::string("<none>");
}

// Reads the kind from the first two bytes to initialise the element, then lets the converter fill
// it from the whole packet. The packet must hold at least two bytes, because b[0] and b[1] are
// read without a check.
CHTMLElement FormConvert(const FORMBYTES& b)
{
    CHTMLElement e;
    e.Init(WORD(b[0] | (b[1] << 8)), 0);
    WebConvertLegacyControl(e, b.data(), b.size());
    return e;
}

TEST(WebLegacyTest, InputKindsGiveTheirInputTypes)
{
    struct Row {
        WORD wKind;
        DWORD dwType;
    };
    // Pairs of packet kind and expected input type: kind 5 must give type 8, kind 10 type 1. All
    // seven kinds must end up as the same element, so the type is what tells them apart.
    const Row rows[] = {{5, 8}, {8, 6}, {9, 5}, {7, 2}, {10, 1}, {3, 3}, {4, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wKind);
        FormPacket p(r.wKind);
        // Kinds 3 and 4 carry one byte before their items, and kinds 7 and 10 carry two words.
        // Without these fields the start of the name item would be taken for them; the other kinds
        // go straight to the items.
        if (r.wKind == 3 || r.wKind == 4)
            p.Byte(1);
        if (r.wKind == 7 || r.wKind == 10)
            p.Word(0).Word(12);
        const CHTMLElement e = FormConvert(p.Item(kWebItemName, "n").Item(kWebItemValue, "v").End().b);
        EXPECT_EQ(e.m_dwId, kWebElemInput);
        EXPECT_EQ(e.InputType(), r.dwType);
        EXPECT_EQ(FormText(e, kWebAttrName), "n");
        EXPECT_EQ(FormText(e, kWebAttrValue), "v");
    }
}

TEST(WebLegacyTest, FixedFieldsOfTheControls)
{
    // A byte of 1 sets the checked flag. A byte of 0 must leave the flags attribute out
    // altogether, not store it with the value 0.
    const CHTMLElement check = FormConvert(FormPacket(3).Byte(1).End().b);
    EXPECT_EQ(check.GetFlags(kWebAttrFlags), kWebFlagChecked);
    const CHTMLElement clear = FormConvert(FormPacket(4).Byte(0).End().b);
    EXPECT_EQ(clear.FindAttribute(kWebAttrFlags), nullptr);

    // The first word of kind 10 goes to kWebAttrNumber and the second to kWebAttrSize, so 0 is
    // dropped and 30 is stored.
    const CHTMLElement line = FormConvert(FormPacket(10).Word(0).Word(30).End().b);
    EXPECT_EQ(line.FindAttribute(kWebAttrNumber), nullptr) << "a zero number adds nothing";
    EXPECT_EQ(line.GetNumber(kWebAttrSize), 30u);

    // A text area with rows 0 still gives attribute 188 = 0; its value becomes a text run.
    const CHTMLElement area =
        FormConvert(FormPacket(11).Word(0).Word(40).Word(2).Byte(0).Item(kWebItemValue, "body").End().b);
    EXPECT_EQ(area.m_dwId, kWebElemTextArea);
    // The pointer is checked first because a number of 0 does not by itself prove that the
    // attribute exists. The three words arrive as rows 0, columns 40 and number 2.
    ASSERT_NE(area.FindAttribute(kWebAttrRows), nullptr);
    EXPECT_EQ(area.GetNumber(kWebAttrRows), 0u);
    EXPECT_EQ(area.GetNumber(kWebAttrColumns), 40u);
    EXPECT_EQ(area.GetNumber(kWebAttrNumber), 2u);
    EXPECT_EQ(area.FindAttribute(kWebAttrValue), nullptr);
    ASSERT_EQ(area.m_children.size(), 1u);
    EXPECT_EQ(area.m_children[0]->m_dwId, kWebElemTextRun);
    EXPECT_EQ(FormText(*area.m_children[0], kWebAttrRunText), "body");

    // Kind 1 has one byte ahead of its items, and its two texts go to attributes of their own.
    const CHTMLElement form =
        FormConvert(FormPacket(1).Byte(1).Item(kWebItemFormText1, "get").Item(kWebItemFormText2, "/x").End().b);
    EXPECT_EQ(form.m_dwId, kWebElemForm);
    EXPECT_EQ(FormText(form, kWebAttrFormText1), "get");
    EXPECT_EQ(FormText(form, kWebAttrFormText2), "/x");
}

TEST(WebLegacyTest, KindsWithoutAttributesAddNothing)
{
    // Kinds 2 and 6 lie among the kinds that convert, while 0, 14 and 300 lie outside the range 1
    // to 13 that the other tests use; 300 also needs both bytes of the kind word.
    for (WORD wKind : {WORD(2), WORD(6), WORD(0), WORD(14), WORD(300)}) {
        SCOPED_TRACE(wKind);
        // The packet carries a well-formed name item, so an empty attribute list shows that the
        // kind stopped the conversion, not a lack of data.
        const CHTMLElement e = FormConvert(FormPacket(wKind).Byte(1).Item(kWebItemName, "n").End().b);
        EXPECT_TRUE(e.m_attrs.empty());
        EXPECT_TRUE(e.m_children.empty());
    }
}

TEST(WebLegacyTest, SelectionListOptions)
{
    // Kind 12 has a size word and a multiple-choice byte, then items. An option item is followed
    // by one more byte, its selected state, which its length does not cover. The value item after
    // "one" belongs to that option, so "1" must not land on the list or on "two".
    const CHTMLElement list = FormConvert(FormPacket(12)
                                              .Word(3)
                                              .Byte(1)
                                              .Item(kWebItemName, "pick")
                                              .Item(kWebItemOption, "one")
                                              .Byte(1)
                                              .Item(kWebItemValue, "1")
                                              .Item(kWebItemOption, "two")
                                              .Byte(0)
                                              .End()
                                              .b);
    EXPECT_EQ(list.m_dwId, kWebElemSelect);
    EXPECT_EQ(list.GetNumber(kWebAttrSize), 3u);
    EXPECT_EQ(list.GetFlags(kWebAttrFlags), kWebFlagMultiple);
    EXPECT_EQ(FormText(list, kWebAttrName), "pick");
    ASSERT_EQ(list.m_children.size(), 2u);
    const CHTMLElement& one = *list.m_children[0];
    EXPECT_EQ(one.m_dwId, kWebElemOption);
    EXPECT_EQ(one.GetFlags(kWebAttrFlags), kWebFlagSelected);
    EXPECT_EQ(FormText(one, kWebAttrValue), "1");
    // The option's visible text becomes a text run below it, while its value stays an attribute of
    // the option itself.
    ASSERT_EQ(one.m_children.size(), 1u);
    EXPECT_EQ(FormText(*one.m_children[0], kWebAttrRunText), "one");
    const CHTMLElement& two = *list.m_children[1];
    EXPECT_EQ(two.FindAttribute(kWebAttrFlags), nullptr);
    EXPECT_EQ(two.FindAttribute(kWebAttrValue), nullptr);

    // A list without a name keeps its first option.
    const CHTMLElement unnamed = FormConvert(FormPacket(12).Word(0).Byte(0).Item(kWebItemOption, "a").Byte(0).End().b);
    EXPECT_EQ(unnamed.m_children.size(), 1u);
    // A size of 0 is left out here, whereas a text area keeps its rows of 0 and the insert command
    // turns a list size of 0 into 5.
    EXPECT_EQ(unnamed.FindAttribute(kWebAttrSize), nullptr);
}

TEST(WebLegacyTest, AppletAlignmentAndParameters)
{
    struct Row {
        BYTE bCode;
        DWORD dwValue;
    };
    // Codes 1 to 8 have values of their own; 0, 9 and 255 lie outside that range and all fall back
    // to 6.
    const Row rows[] = {{1, 8}, {2, 11}, {3, 14}, {4, 15}, {5, 3}, {6, 7}, {7, 9}, {8, 12}, {0, 6}, {9, 6}, {255, 6}};
    for (const Row& r : rows)
        EXPECT_EQ(WebAppletAlignValue(r.bCode), r.dwValue) << int(r.bCode);

    // Kind 13 starts with four words and an alignment byte. The first word, 200, comes back as the
    // width, and the missing height shows that a zero is not stored. Alignment code 2 must give
    // 11, as in the table above.
    const CHTMLElement applet = FormConvert(FormPacket(13)
                                                .Word(200)
                                                .Word(0)
                                                .Word(5)
                                                .Word(0)
                                                .Byte(2)
                                                .Item(kWebItemValue, "Clock.class")
                                                .Item(kWebItemName, "clock")
                                                .Item(kWebItemFormText1, "http://x/")
                                                .Item(kWebItemValue, "dropped")
                                                .Item(kWebItemParamName, "speed")
                                                .Item(kWebItemValue, "3")
                                                .End()
                                                .b);
    EXPECT_EQ(applet.m_dwId, kWebElemApplet);
    EXPECT_EQ(applet.GetEnum(kWebAttrAlign), 11u);
    ASSERT_NE(applet.FindAttribute(kWebAttrAppletWidth), nullptr);
    // The width is held as a value of the length type, so it is fetched by that type before its
    // number is read.
    EXPECT_EQ(applet.FindAttribute(kWebAttrAppletWidth)->FindValueOfType(kWebTypeLength)->GetNumber(), 200u);
    EXPECT_EQ(applet.FindAttribute(kWebAttrAppletHeight), nullptr);
    ASSERT_NE(applet.FindAttribute(kWebAttrAppletLength1), nullptr);
    EXPECT_EQ(FormText(applet, kWebAttrClass), "Clock.class") << "the first item is the class, whatever its type";
    EXPECT_EQ(FormText(applet, kWebAttrName), "clock");
    EXPECT_EQ(FormText(applet, kWebAttrCodeBase), "http://x/");
    EXPECT_EQ(applet.FindAttribute(kWebAttrValue), nullptr) << "a value without a parameter is ignored";
    // The three value items go three ways: the first is the class, "dropped" comes before any
    // parameter and goes nowhere, and "3" follows the parameter "speed" and becomes that child's
    // value.
    ASSERT_EQ(applet.m_children.size(), 1u);
    const CHTMLElement& param = *applet.m_children[0];
    EXPECT_EQ(param.m_dwId, kWebElemAppletParam);
    EXPECT_EQ(FormText(param, kWebAttrName), "speed");
    EXPECT_EQ(FormText(param, kWebAttrValue), "3");
    EXPECT_EQ(param.GetEnum(kWebAttrValueType), 1u);
}

TEST(WebLegacyTest, DamagedPacketsConvertWithinTheirBounds)
{
    // The last item claims 40 bytes of text, but only the two bytes of 'x' follow. The name before
    // it must survive.
    FORMBYTES itemPastEnd = FormPacket(9).Item(kWebItemName, "ok").Byte(kWebItemValue).Word(40).Word('x').b;
    // Kind 11 needs three words and a byte before its items; this packet stops after the second
    // word.
    FORMBYTES cutFixed = FormPacket(11).Word(2).Word(3).b;
    // A complete value item follows the one of length 0. Its absence from the result shows that
    // reading stops there and does not skip ahead.
    FORMBYTES zeroLength = FormPacket(9).Item(kWebItemName, "ok").Byte(kWebItemValue).Word(0).Item(kWebItemValue, "v").b;
    FORMBYTES noEnd = FormPacket(9).Item(kWebItemName, "ok").b;
    const CHTMLElement past = FormConvert(itemPastEnd);
    EXPECT_EQ(FormText(past, kWebAttrName), "ok");
    EXPECT_EQ(past.FindAttribute(kWebAttrValue), nullptr) << "an item past the end ends the list";
    const CHTMLElement cut = FormConvert(cutFixed);
    EXPECT_TRUE(cut.m_attrs.empty()) << "fixed fields past the end convert nothing";
    const CHTMLElement zero = FormConvert(zeroLength);
    EXPECT_EQ(zero.FindAttribute(kWebAttrValue), nullptr) << "an item of length 0 ends the list";
    EXPECT_EQ(FormText(FormConvert(noEnd), kWebAttrName), "ok") << "a list without 0xFF ends at the packet's end";
    // One byte is less than the kind word itself. FormConvert would read b[1], so the converter is
    // called directly with the true size.
    const FORMBYTES one = {9};
    CHTMLElement e;
    WebConvertLegacyControl(e, one.data(), one.size());
    EXPECT_TRUE(e.m_attrs.empty());
}

// ---- Web insert commands -----------------------------------------------------------------------

// The trees the insert commands send as command 0x866D, in order.
std::vector<std::unique_ptr<CHTMLElement>>& FormSentTrees()
{
    // The recorder is a plain function with no access to the fixture, so both share this static
    // list. SetUp and TearDown empty it to keep one test's trees out of the next.
    static std::vector<std::unique_ptr<CHTMLElement>> s_trees;
    return s_trees;
}

// Rebuilds the tree from the token and keeps it in the list, so that the tests can examine it
// after the command has returned.
int FormRecordTree(CQMToken* pToken)
{
    FormSentTrees().push_back(CHTMLElement::FromToken(*pToken, nullptr));
    return 0;
}

// Widens the text byte by byte and adds the closing zero. Callers keep the vector in a named
// variable, because the token parameters are given a pointer into it.
std::vector<WCHAR16> FormWide(const char* psz)
{
    std::vector<WCHAR16> w;
    for (; *psz != 0; ++psz)
        w.push_back(WCHAR16(BYTE(*psz)));
    w.push_back(0);
    return w;
}

class WebInsertTest : public InsTest {
protected:
    // The text resources are opened because default names are built from them. The document mode
    // is saved before it is changed, since g_eng is shared by all tests.
    void SetUp() override
    {
        InsTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        FormSentTrees().clear();
        m_dwSavedMode = g_eng.doc.bDocMode;
        // With the form flag set, a control is sent alone. Without it a form is sent first, and
        // the tree counts in the tests would change.
        g_eng.doc.bDocMode = kEngDocModeWeb | kEngDocModeWebForm;
        Make({Ch("a")}, 1);
    }
    void TearDown() override
    {
        FormSentTrees().clear();
        g_eng.doc.bDocMode = m_dwSavedMode;
        WresReset();
        InsTest::TearDown();
    }
    // The name given to the control of the last tree sent.
    static std::string LastName() { return FormText(*FormSentTrees().back(), kWebAttrName); }

    // Passes the insert command to FormRecordTree; as a member it exists for the whole of a test.
    CTokTestHandler m_recorder{kCmdWebInsertElement, &FormRecordTree};
    DWORD m_dwSavedMode = 0;
};

TEST_F(WebInsertTest, DefaultNamesCountPerControlKind)
{
    const std::string radio = WresLoadText(kWresModuleLanguage, 3125);
    const std::string check = WresLoadText(kWresModuleLanguage, 3126);
    // An empty text would make the prefix comparisons below succeed for any name, so a failed load
    // has to stop the test here.
    ASSERT_FALSE(radio.empty());
    // The counter's value goes into the name and is then raised: 1 gives the text plus one digit,
    // hence size() + 1, and leaves 2 behind.
    UINT uCounter = 1;
    const auto name = WebMakeDefaultName(3126, &uCounter);
    EXPECT_EQ(uCounter, 2u);
    EXPECT_EQ(name.size(), check.size() + 1);
    // The commands' counters are their own, one per kind.
    CQMToken a(0), b(0), c(0);
    (void)WebInsertCheckBox(&a);
    const std::string first = LastName();
    (void)WebInsertCheckBox(&b);
    const std::string second = LastName();
    (void)WebInsertTextLine(&c);
    const std::string line = LastName();
    EXPECT_EQ(first.substr(0, check.size()), check);
    // The two numbers are compared with each other and not with fixed values, so the test does not
    // depend on where the command's counter stands.
    EXPECT_EQ(std::stoi(second.substr(check.size())), std::stoi(first.substr(check.size())) + 1);
    // Dropping the last character leaves the bare text, which holds as long as the text line
    // counter has a single digit.
    EXPECT_EQ(line.substr(0, line.size() - 1), WresLoadText(kWresModuleLanguage, 3129));
    EXPECT_EQ(FormSentTrees().size(), 3u) << "inside a form no form is added";
}

TEST_F(WebInsertTest, ARadioButtonAfterARadioButtonTakesItsName)
{
    auto Input = [](DWORD dwType, const char* pszName) {
        auto e = std::make_unique<CHTMLElement>();
        e->Init(kWebElemInput, 0);
        e->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
        e->AddValue(kWebAttrName, std::make_unique<CHTMLDataChar>(kWebTypeAnsi, pszName));
        e->SaveAttributes();
        return e;
    };
    // The radio button's codes are written just before the cursor, where the insert command looks
    // for a name to take over.
    WebWriteCodes(*Input(kWebInputRadio, "group"));
    CQMToken t(0);
    (void)WebInsertRadioButton(&t);
    EXPECT_EQ(LastName(), "group");
    const DWORD dwAfter = Cursor();
    EXPECT_EQ(dwAfter, DWORD(Text().size())) << "the cursor is where it was";

    // The check box now stands between the cursor and the earlier radio button, so "group" must
    // not be reused either.
    WebWriteCodes(*Input(kWebInputCheckBox, "box"));
    CQMToken u(0);
    (void)WebInsertRadioButton(&u);
    EXPECT_NE(LastName(), "box");
    // Five characters are enough for the comparison, as the end of a default name is a number that
    // varies.
    EXPECT_EQ(LastName().substr(0, 5), WresLoadText(kWresModuleLanguage, 3125).substr(0, 5)) << "a default name";
}

TEST_F(WebInsertTest, AControlOutsideAFormGetsAFormFirst)
{
    // Web mode without the form flag: the cursor counts as outside a form.
    g_eng.doc.bDocMode = kEngDocModeWeb;
    const std::vector<WCHAR16> name = FormWide("q");
    CQMToken t(0);
    ASSERT_EQ(t.SetParamCount(2), 1);
    (void)t.SetParamString(0, name.data());
    (void)WebInsertSubmitButton(&t);
    // One command sends two trees, and the order matters: first the form without attributes, then
    // the button that belongs in it.
    ASSERT_EQ(FormSentTrees().size(), 2u);
    EXPECT_EQ(FormSentTrees()[0]->m_dwId, kWebElemForm);
    EXPECT_TRUE(FormSentTrees()[0]->m_attrs.empty());
    EXPECT_EQ(FormSentTrees()[1]->InputType(), kWebInputSubmit);
    EXPECT_EQ(LastName(), "q");
}

TEST_F(WebInsertTest, SelectionListsAndTheirOptions)
{
    const std::vector<WCHAR16> one = FormWide("one"), v1 = FormWide("1"), two = FormWide("two");
    // Parameter 0 is the size and 1 the multiple flag; 2 is left unset. From 3 on, options come in
    // threes of text, selected and value. With seven parameters, 3 to 5 describe "one" and 6
    // starts "two", which therefore has no flag or value.
    CQMToken t(0);
    ASSERT_EQ(t.SetParamCount(7), 1);
    (void)t.SetParamU16(0, 0);
    (void)t.SetParamByte(1, 1);
    (void)t.SetParamString(3, one.data());
    (void)t.SetParamByte(4, 1);
    (void)t.SetParamString(5, v1.data());
    (void)t.SetParamString(6, two.data());
    (void)WebInsertSelectList(&t);
    const CHTMLElement& list = *FormSentTrees().back();
    EXPECT_EQ(list.m_dwId, kWebElemSelect);
    EXPECT_EQ(list.GetNumber(kWebAttrSize), 5u) << "a size of 0 becomes 5";
    EXPECT_EQ(list.GetFlags(kWebAttrFlags), kWebFlagMultiple);
    ASSERT_EQ(list.m_children.size(), 2u);
    // The insert command puts the option's text in its name attribute, unlike the packet
    // conversion, which makes a text run of it.
    EXPECT_EQ(FormText(*list.m_children[0], kWebAttrName), "one");
    EXPECT_EQ(list.m_children[0]->GetFlags(kWebAttrFlags), kWebFlagSelected);
    EXPECT_EQ(FormText(*list.m_children[0], kWebAttrValue), "1");
    EXPECT_EQ(FormText(*list.m_children[1], kWebAttrName), "two");
    EXPECT_EQ(list.m_children[1]->FindAttribute(kWebAttrFlags), nullptr) << "the parameters end after its text";
    EXPECT_EQ(list.m_children[1]->FindAttribute(kWebAttrValue), nullptr);

    CQMToken combo(0);
    // A size of 7 is passed to show that the command overrides it.
    ASSERT_EQ(combo.SetParamCount(1), 1);
    (void)combo.SetParamU16(0, 7);
    (void)WebInsertComboList(&combo);
    EXPECT_EQ(FormSentTrees().back()->GetNumber(kWebAttrSize), 1u) << "a drop-down list is always 1";
}

} // namespace
