// reglink_test.cpp: link values: syntax characters, tokens, expansion, reference paths, target
// mode and the limits of one expansion.
#include "core/reglink.h"

#include "coretest.h"

namespace {

// Seeds links that use the default characters: quotes around literal text, * to join, < and >
// around a reference, | between alternatives. References in them count from
// HKEY_CURRENT_USER\Software, so <T\Num> is the value Num in Software\T.
class RegLinkTest : public CoreRegTest {
protected:
    // A small seeded branch below HKEY_CURRENT_USER\Software\T.
    void Seed()
    {
        SetDword(HKEY_CURRENT_USER, "Software\\T", "Num", 0x12345678);
        SetText(HKEY_CURRENT_USER, "Software\\T", "Str", "hello");
        const BYTE abBin[] = {1, 2, 3};
        SetRaw(HKEY_CURRENT_USER, "Software\\T", "Bin", REG_BINARY, abBin, sizeof(abBin));
        // XY and OneTwo hold two alternatives each, which is the smallest case where joining them
        // differs from writing one after the other.
        SetLink(HKEY_CURRENT_USER, "Software\\T", "XY", u"x|y");
        SetLink(HKEY_CURRENT_USER, "Software\\T", "OneTwo", u"1|2");
        // LoopA and LoopB refer to each other, so an expansion that did not notice the circle
        // would not end.
        SetLink(HKEY_CURRENT_USER, "Software\\T", "LoopA", u"<T\\LoopB>");
        SetLink(HKEY_CURRENT_USER, "Software\\T", "LoopB", u"<T\\LoopA>");
        SetLink(HKEY_CURRENT_USER, "Software\\T", "Outer", u"<T\\XY>!");
        SetLink(HKEY_CURRENT_USER, "Software\\T", "ToStr", u"<T\\Str>");
        SetText(HKEY_LOCAL_MACHINE, "Soft", "M", "machine");
        SetText(HKEY_CURRENT_USER, "", "AtRoot", "root");
        // Stored without a terminator: read up to its size.
        const std::u16string strBare = u"<T\\Num>";
        // Seven characters, 14 bytes: the size passed leaves out the terminator of the string
        // object.
        SetRaw(HKEY_CURRENT_USER, "Software\\T", "Bare", kSysRegTypeLink, strBare.data(),
               DWORD(strBare.size() * sizeof(char16_t)));
    }
    // The bytes of 0x12345678 as stored, lowest first.
    static std::vector<BYTE> Num() { return {0x78, 0x56, 0x34, 0x12}; }
};

TEST_F(RegLinkTest, SyntaxCharactersComeFromTheRegistry)
{
    // A stored text counts when it is REG_SZ and has 5 to 15 characters; its first five are then
    // used. Otherwise the defaults apply and are written to the registry. Length is counted in
    // characters, not bytes: the last row has 15 characters in 17 bytes.
    struct ROW {
        const char* name;
        DWORD dwType;           // 0: no value
        std::string strStored;
        std::u16string strSyntax;
        bool bWrittenBack;
    } rows[] = {
        {"missing", 0, "", u"\"*<>|", true},
        {"other type", kSysRegTypeText, "'+[]/", u"\"*<>|", true},
        {"sixteen characters", REG_SZ, "'+[]/abcdefghijk", u"\"*<>|", true},
        {"four characters", REG_SZ, "'+[]", u"\"*<>|", true},
        {"fifteen characters", REG_SZ, "'+[]/abcdefghij", u"'+[]/", false},
        {"five characters", REG_SZ, "'+[]/", u"'+[]/", false},
        {"fifteen characters beyond ASCII", REG_SZ, "\xC2\xAB+[\xC2\xBB/abcdefghij", u"\u00AB+[\u00BB/", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.dwType != 0)
            SetText(HKEY_CURRENT_USER, "", kSysLinkSyntaxValue, row.strStored, row.dwType);
        CSysRegLinkResolver resolver;
        ASSERT_TRUE(resolver.Init());
        EXPECT_EQ(resolver.GetSyntax(), row.strSyntax);
        const STORED st = Get(HKEY_CURRENT_USER, "", kSysLinkSyntaxValue);
        if (row.bWrittenBack) {
            EXPECT_EQ(st.dwType, DWORD(REG_SZ));
            // Five characters and the terminator, hence 6.
            EXPECT_EQ(st.Text(), std::string("\"*<>|", 6));
        } else {
            // A usable text is left as it was stored, including the characters after the fifth.
            EXPECT_EQ(st.Text(), row.strStored + '\0');
        }
    }
    // Configured characters drive the expansion.
    SetText(HKEY_CURRENT_USER, "", kSysLinkSyntaxValue, "'+[]/");
    // The links seeded here are written with the default characters, but with the text above in
    // force their | is plain text.
    Seed();
    CSysRegLinkResolver resolver;
    ASSERT_TRUE(resolver.Init());
    DWORD dwType = kSysRegTypeLink;
    std::vector<BYTE> out;
    // The position in the text gives a character its role: ' quotes, + joins, [ and ] enclose a
    // reference, / separates. Both references therefore have one alternative, and joining them
    // gives x|y followed by 1|2.
    ASSERT_TRUE(resolver.Expand(u"[T\\XY]+[T\\OneTwo]", &dwType, false, &out));
    EXPECT_EQ(out, Wide(u"x|y1|2"));   // '|' is no separator now: one alternative each
    // The default brackets have lost their meaning and pass through as text.
    ASSERT_TRUE(resolver.Expand(u"a<b>c", &dwType, false, &out));
    EXPECT_EQ(out, Wide(u"a<b>c"));
}

TEST_F(RegLinkTest, Expansion)
{
    Seed();
    // One resolver serves all the rows, so anything a failed expansion left behind would show in
    // the row after it.
    CSysRegLinkResolver resolver;
    ASSERT_TRUE(resolver.Init());
    // A reference that reaches a plain value ends the expansion with that value's type and data,
    // and the text around it is dropped. A missing value or key counts as empty text and is no
    // error. A join needs references on both sides: x|y and 1|2 give x1|x2|y1|y2, but * between
    // plain letters is just a character.
    struct ROW {
        const char* name;
        std::u16string strLink;
        DWORD dwError;          // 0: succeeds
        DWORD dwType;
        std::vector<BYTE> expect;
    } rows[] = {
        {"reference to a number", u"<T\\Num>", 0, kSysRegTypeNumber, Num()},
        {"reference to a text value", u"<T\\Str>", 0, REG_SZ, Wide(u"hello")},
        {"reference to binary data", u"<T\\Bin>", 0, REG_BINARY, {1, 2, 3}},
        {"literal text before a plain value is dropped", u"abc<T\\Num>def", 0, kSysRegTypeNumber, Num()},
        {"missing value", u"<T\\Missing>", 0, kSysRegTypeLink, Wide(u"")},
        {"key that does not open", u"<T\\NoKey\\V>", 0, kSysRegTypeLink, Wide(u"")},
        {"links that refer to each other", u"<T\\LoopA>", kSysLinkErrSyntax, 0, {}},
        {"after a failure the next one starts clean", u"<T\\XY>", 0, kSysRegTypeLink, Wide(u"x|y")},
        {"the same link twice", u"<T\\XY><T\\XY>", 0, kSysRegTypeLink, Wide(u"x|yx|y")},
        {"join of alternatives", u"<T\\XY>*<T\\OneTwo>", 0, kSysRegTypeLink, Wide(u"x1|x2|y1|y2")},
        {"join of a plain value ends with its data", u"<T\\XY>*<T\\Num>", 0, kSysRegTypeNumber, Num()},
        {"join followed by text", u"<T\\XY>*abc", kSysLinkErrSyntax, 0, {}},
        {"join character in plain text", u"a*b", 0, kSysRegTypeLink, Wide(u"a*b")},
        {"adjacent quoted parts merge", u"\"a\"\"b\"", 0, kSysRegTypeLink, Wide(u"\"ab\"")},
        {"quoted syntax characters are text", u"\"<x>|\"", 0, kSysRegTypeLink, Wide(u"\"<x>|\"")},
        {"text around an expanded link", u"pre<T\\XY>post", 0, kSysRegTypeLink, Wide(u"prex|ypost")},
        {"nested link", u"<T\\Outer>", 0, kSysRegTypeLink, Wide(u"x|y!")},
        {"link to a plain value", u"<T\\ToStr>", 0, REG_SZ, Wide(u"hello")},
        {"link text without a terminator", u"<T\\Bare>", 0, kSysRegTypeNumber, Num()},
        {"empty link", u"", 0, kSysRegTypeLink, Wide(u"")},
        {"rooted reference", u"<\\HKEY_LOCAL_MACHINE\\Soft\\M>", 0, REG_SZ, Wide(u"machine")},
        {"value in the root", u"<\\AtRoot>", 0, REG_SZ, Wide(u"root")},
        {"quote not closed", u"\"abc", kSysLinkErrQuote, 0, {}},
        {"reference not closed", u"<T\\Num", kSysLinkErrReference, 0, {}},
        {"closing character in text", u"ab>c", kSysLinkErrSyntax, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD dwType = kSysRegTypeLink;
        // Starts with a byte in it, so the check below shows that a failure empties the result.
        std::vector<BYTE> out = {0xEE};
        const bool bOk = resolver.Expand(row.strLink, &dwType, false, &out);
        EXPECT_EQ(bOk, row.dwError == 0);
        if (!bOk) {
            EXPECT_EQ(resolver.GetLastError(), row.dwError);
            EXPECT_TRUE(out.empty());
            // The type is input and output; a failure must leave it as the caller set it.
            EXPECT_EQ(dwType, kSysRegTypeLink);
            continue;
        }
        EXPECT_EQ(dwType, row.dwType);
        EXPECT_EQ(out, row.expect);
    }
}

TEST_F(RegLinkTest, JoinLengthFollowsTheAlternatives)
{
    // Three alternatives, not four: the | inside the quotes belongs to the text. The ten
    // characters count the quotes and both separators.
    SetLink(HKEY_CURRENT_USER, "Software\\T", "A", u"ab|c|\"d|e\"");
    SetLink(HKEY_CURRENT_USER, "Software\\T", "B", u"12|3");
    CSysRegLinkResolver resolver;
    ASSERT_TRUE(resolver.Init());
    DWORD dwType = kSysRegTypeLink;
    std::vector<BYTE> out;
    ASSERT_TRUE(resolver.Expand(u"<T\\A>*<T\\B>", &dwType, false, &out));
    const std::u16string strExpect = u"ab12|ab3|c12|c3|\"d|e\"12|\"d|e\"3";
    EXPECT_EQ(out, Wide(strExpect));
    // Three alternatives in A (length 10), two in B (length 4).
    const size_t nA = 3, cchA = 10, nB = 2, cchB = 4;
    // Each B alternative appears nA times, and B without its separator has 3 characters: 3 * 3 =
    // 9. Each A alternative appears nB times, and cchA + 1 counts A with one separator for each of
    // its alternatives: 2 * 11 = 22. The last alternative has no separator after it, so one is
    // taken off: 9 + 22 - 1 = 30.
    EXPECT_EQ(strExpect.size(), nA * (cchB - nB + 1) + nB * (cchA + 1) - 1);
}

TEST_F(RegLinkTest, ReferencePaths)
{
    // The part after the last backslash is the value and everything before it the key. A root name
    // counts when it stands whole between a leading and a second backslash; otherwise it is an
    // ordinary key or value name below HKEY_CURRENT_USER.
    struct ROW {
        const char* name;
        const char* pszRef;
        HKEY hRoot;
        const char* pszKey;
        const char* pszValue;
    } rows[] = {
        {"relative", "App\\Sub\\V", HKEY_CURRENT_USER, "Software\\App\\Sub", "V"},
        {"relative bare name", "V", HKEY_CURRENT_USER, "Software", "V"},
        {"rooted", "\\HKEY_LOCAL_MACHINE\\K\\V", HKEY_LOCAL_MACHINE, "K", "V"},
        {"rooted any case", "\\hkey_classes_root\\K\\V", HKEY_CLASSES_ROOT, "K", "V"},
        {"rooted value in the root", "\\HKEY_USERS\\V", HKEY_USERS, "", "V"},
        {"every root name", "\\HKEY_DYN_DATA\\V", HKEY_DYN_DATA, "", "V"},
        {"other first name", "\\Other\\K\\V", HKEY_CURRENT_USER, "Other\\K", "V"},
        {"root name without a second backslash", "\\HKEY_LOCAL_MACHINE", HKEY_CURRENT_USER, "",
         "HKEY_LOCAL_MACHINE"},
        {"leading backslash, bare name", "\\V", HKEY_CURRENT_USER, "", "V"},
        {"root name must be whole", "\\HKEY_LOCAL_MACHINEX\\V", HKEY_CURRENT_USER, "HKEY_LOCAL_MACHINEX", "V"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing works on the text alone, so none of these keys has to exist.
        const SYSREGREF ref = SysRegParseReference(row.pszRef);
        EXPECT_EQ(ref.hRoot, row.hRoot);
        EXPECT_EQ(ref.strKey, row.pszKey);
        EXPECT_EQ(ref.strValue, row.pszValue);
    }
}

TEST_F(RegLinkTest, TargetModeNamesTheValueReached)
{
    Seed();
    // A link to a value that does not exist: target mode must still name the place where it would
    // be, so that a write can create it there.
    SetLink(HKEY_CURRENT_USER, "Software\\T", "ToMissing", u"<T\\Gone>");
    CSysRegLinkResolver resolver;
    ASSERT_TRUE(resolver.Init());
    // The target comes back as the last reference followed, without its brackets and still
    // relative to Software. Text outside the reference, such as abc, is dropped.
    struct ROW {
        const char* name;
        std::u16string strLink;
        std::u16string strTarget;
    } rows[] = {
        {"plain value", u"abc<T\\Str>", u"T\\Str"},
        {"missing value", u"<T\\Missing>", u"T\\Missing"},
        {"key that does not open", u"<T\\NoKey\\V>", u"T\\NoKey\\V"},
        {"through a link", u"<T\\ToStr>", u"T\\Str"},
        {"through a link to a missing value", u"<T\\ToMissing>", u"T\\Gone"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD dwType = kSysRegTypeLink;
        std::vector<BYTE> out;
        // The third argument selects target mode: the result is the name of the value reached, not
        // its data.
        ASSERT_TRUE(resolver.Expand(row.strLink, &dwType, true, &out));
        std::u16string strOut(out.size() / 2, u'\0');
        // The result is a byte vector, so it is copied into 16-bit characters first; the name ends
        // at the first zero.
        std::memcpy(strOut.data(), out.data(), strOut.size() * 2);
        EXPECT_EQ(strOut.substr(0, strOut.find(u'\0')), row.strTarget);
    }
}

TEST_F(RegLinkTest, ResultsAreLimitedToOneMegabyte)
{
    // One byte over the limit, the smallest size that must be refused.
    const std::vector<BYTE> big(kSysLinkMaxOutput + 1, 0x41);
    SetRaw(HKEY_CURRENT_USER, "Software\\T", "Big", REG_BINARY, big.data(), DWORD(big.size()));
    // Each text is 0x90000 bytes: one fits, two together pass the limit.
    SetLink(HKEY_CURRENT_USER, "Software\\T", "Half", std::u16string(0x48000, u'h'));
    CSysRegLinkResolver resolver;
    ASSERT_TRUE(resolver.Init());
    // Two halves make 0x120000 bytes, more than the 0x100000 of a megabyte. The single text comes
    // last, so it also shows that the resolver still works after two failures.
    struct ROW {
        const char* name;
        std::u16string strLink;
        DWORD dwError;
    } rows[] = {
        {"plain value over the limit", u"<T\\Big>", ERROR_OUTOFMEMORY},
        {"two texts over the limit", u"<T\\Half><T\\Half>", ERROR_OUTOFMEMORY},
        {"one text", u"<T\\Half>", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DWORD dwType = kSysRegTypeLink;
        std::vector<BYTE> out;
        EXPECT_EQ(resolver.Expand(row.strLink, &dwType, false, &out), row.dwError == 0);
        if (row.dwError != 0) {
            EXPECT_EQ(resolver.GetLastError(), row.dwError);
        }
    }
}

TEST_F(RegLinkTest, KeyWhoseResolverFailedNeverExpands)
{
    // The link lies outside Software because that key must not exist yet when the resolver is
    // first asked for.
    SetLink(HKEY_CURRENT_USER, "Other", "L", u"<T\\Num>");
    CSysRegKey key("HKEY_CURRENT_USER\\Other");
    BYTE buf[32] = {};
    DWORD cb = sizeof(buf);
    DWORD dwType = 0;
    {
        // HKEY_CURRENT_USER\Software does not exist and cannot be made.
        BlockUserRegistryWrites block;
        // The first request fails, and the key object remembers this together with the error.
        EXPECT_FALSE(key.GetLinkResolver());
        EXPECT_EQ(key.GetLinkError(), DWORD(ERROR_CANTOPEN));
    }
    SetDword(HKEY_CURRENT_USER, "Software\\T", "Num", 7);
    // Software exists by now and writes are allowed again, yet the same object does not retry.
    EXPECT_FALSE(key.GetLinkResolver());
    // Reading still succeeds but returns the link itself, as with any link that cannot be
    // expanded.
    EXPECT_EQ(key.QueryValue("L", &dwType, nullptr, buf, &cb, TRUE), 0);
    EXPECT_EQ(dwType, kSysRegTypeLink);
    const BYTE abData[] = {9};
    // Writing through the link returns the remembered error, and the target keeps its 7.
    EXPECT_EQ(key.SetValue("L", REG_BINARY, abData, 1, TRUE, FALSE), LONG(ERROR_CANTOPEN));
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\T", "Num").data, std::vector<BYTE>({7, 0, 0, 0}));
    // A fresh key object tries again and expands.
    CSysRegKey fresh("HKEY_CURRENT_USER\\Other");
    // The capacity is set again because the earlier read also used this variable for its result.
    cb = sizeof(buf);
    EXPECT_EQ(fresh.QueryValue("L", &dwType, nullptr, buf, &cb, TRUE), 0);
    EXPECT_EQ(dwType, kSysRegTypeNumber);
    EXPECT_EQ(cb, 4u);
}

} // namespace
