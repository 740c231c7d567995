// editfaults_test.cpp: editing seen from outside: a new document, every command sent through
// the dispatcher as a key or menu sends it, the document's codes compared before and after
// with the undo codes and the hidden text taken out.
#include "core/envsettings.h"
#include "engine/doctest.h"
#include "support/namedcommands.h"

#include "seltest.h"

#include "core/catalogue.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "engine/brackets.h"
#include "commands/seams.h"
#include "commands/undo.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr BYTE kSoftReturn = 0xCF;

class EditFaults : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        TestUseProofwell(true);   // the language module the program installs at start-up
        g_lngHooks.pfnBoundaryClass = WordClasses;
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
    }
    void TearDown() override
    {
        g_lngHooks = LNGHOOKS{};
        TestUseProofwell(false);
        WresReset();
        DocTest::TearDown();
    }
    static WORD Number(const char* pszName) { return TestCommandNumber(pszName); }
    static int Send(const char* pszName, std::initializer_list<LONG> params = {})
    {
        return TestSendCommand(pszName, params);
    }
    static int SendList(const char* pszName, const std::vector<LONG>& params)
    {
        CQMToken tok(Number(pszName));
        if (!params.empty())
            (void)tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i)
            (void)tok.SetParamInteger(i, params[i]);
        return tok.Send();
    }
    static int Type(const char* psz) { return TestTypeText(psz); }   // '|' a hard return
    // A new document holding "hello world" with no undo step, the insertion point at characters
    // from the top.
    void NewHelloWorldAt(int at)
    {
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("hello world");
        Send("ClearUndoLevels");
        Top();
        Right(at);
    }
    // The visible text as a string: characters as they are, a soft space as ' ', a hard return
    // as '|', any other code as '<xx>'.
    std::string Shown()
    {
        const std::vector<BYTE> v = Visible(m_hDoc);
        std::string s;
        for (size_t i = 0; i < v.size();) {
            const BYTE b = v[i];
            size_t cb = 1;
            if (b >= 0x20 && b < 0x7F)
                s.push_back(char(b));
            else if (b == 0x80 || b == kSoftReturn)
                s.push_back(' ');   // a soft space, or the soft return it becomes at a line end
            else if (b == 0xCC)
                s.push_back('|');
            else {
                char ach[8];
                snprintf(ach, sizeof ach, "<%02X>", b);
                s += ach;
                if (b >= 0xD0 && b <= 0xEF && i + 3 < v.size())
                    cb = std::max<size_t>(v[i + 2] | (v[i + 3] << 8), 1);
                else if (b >= 0xF0)
                    cb = b == 0xF0 ? 4 : (b == 0xF1 ? 5 : 3);
            }
            i += std::min(cb, v.size() - i);
        }
        return s;
    }
    static void Top() { (void)Send("PosDocTop"); }
    static void Select(int n)
    {
        for (int i = 0; i < n; ++i)
            (void)Send("SelectCharNext");
    }
    // Selects n characters from character position at (counted from the top by MoveRight).
    static void SelectAt(int at, int n)
    {
        Top();
        Right(at);
        Select(n);
    }
    static std::vector<LONG> UndoKinds()
    {
        int c = 0;
        TOKENPARAM* p = TokRunEnvQuery(0x41CC, nullptr, 0, &c);
        std::vector<LONG> v;
        for (int i = 0; i < c; ++i)
            v.push_back(p[i].GetValue());
        EngParamArrayFree(p);
        return v;
    }
    static std::vector<BYTE> Raw() { return AllText(); }
    // Whether the raw text holds the bytes of psz in a row.
    static bool RawHolds(const char* psz)
    {
        const std::vector<BYTE> v = Raw();
        const std::string s(v.begin(), v.end());
        return s.find(psz) != std::string::npos;
    }
    static void Right(int n)
    {
        for (int i = 0; i < n; ++i)
            (void)Send("MoveRight");
    }
    // The visible text with its attributes: before each character whose attributes differ from
    // the character before it, the attributes on there as "[n,m]" ("[]" for none). An attribute
    // code that changes nothing (an on code where the attribute is on already, or an off code
    // where it is off) shows as '!' where it stands.
    std::string Styled()
    {
        const std::vector<BYTE> v = Visible(m_hDoc);
        std::string s;
        unsigned mask = 0;
        unsigned shown = 0;
        for (size_t i = 0; i < v.size();) {
            const BYTE b = v[i];
            if ((b == 0xF2 || b == 0xF3) && i + 2 < v.size()) {
                const unsigned bit = 1u << (v[i + 1] & 0x3F);
                if (((mask & bit) != 0) == (b == 0xF2))
                    s.push_back('!');
                mask = b == 0xF2 ? mask | bit : mask & ~bit;
                i += 3;
                continue;
            }
            size_t cb = 1;
            char ch = 0;
            if (b >= 0x20 && b < 0x7F)
                ch = char(b);
            else if (b == 0x80 || b == kSoftReturn)
                ch = ' ';
            else if (b == 0xCC)
                ch = '|';
            else if (b >= 0xD0 && b <= 0xEF && i + 3 < v.size())
                cb = std::max<size_t>(v[i + 2] | (v[i + 3] << 8), 1);
            else if (b >= 0xF0)
                cb = b == 0xF0 ? 4 : (b == 0xF1 ? 5 : 3);
            i += std::min(cb, v.size() - i);
            if (ch == 0)
                continue;
            if (mask != shown) {
                s.push_back('[');
                for (unsigned n = 0, first = 1; n < 16; ++n) {
                    if ((mask & (1u << n)) == 0)
                        continue;
                    if (!first)
                        s.push_back(',');
                    s += std::to_string(n);
                    first = 0;
                }
                s.push_back(']');
                shown = mask;
            }
            s.push_back(ch);
        }
        return s;
    }
    DOCSTATE* m_hDoc = nullptr;
};

#if defined(__SANITIZE_ADDRESS__)
#define QM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_TEST_ASAN 1
#endif
#endif

// The address-space limit of a bounded run: 2 GB. Under AddressSanitizer the process has
// already reserved terabytes for its shadow memory and allocator before the test starts, so
// there the limit is the space taken now plus the same 2 GB of growth.
rlim_t AddressSpaceLimit()
{
    const rlim_t cbGrowth = rlim_t(1) << 31;
#ifdef QM_TEST_ASAN
    FILE* pStatus = std::fopen("/proc/self/status", "r");
    unsigned long long kbNow = 0;
    if (pStatus != nullptr) {
        char szLine[256];
        while (std::fgets(szLine, sizeof szLine, pStatus) != nullptr) {
            if (std::sscanf(szLine, "VmSize: %llu kB", &kbNow) == 1)
                break;
        }
        std::fclose(pStatus);
    }
    // Without the figure no limit can be set that leaves the sanitizer room: the time limit
    // still catches a command that never returns.
    return kbNow == 0 ? RLIM_INFINITY : rlim_t(kbNow) * 1024 + cbGrowth;
#else
    return cbGrowth;
#endif
}

// Runs fn in a child process with a time and an address-space limit, so that a command that
// never returns or grows the text without bound fails this test and not the whole program.
void Bounded(const std::function<void()>& fn, unsigned nSeconds = 20)
{
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // On the alarm the child says where it was, for the report.
        signal(SIGALRM, [](int) {
            void* apFrames[64];
            const int n = backtrace(apFrames, 64);
            backtrace_symbols_fd(apFrames, n, 2);
            _exit(3);
        });
        alarm(nSeconds);
        const rlim_t cbLimit = AddressSpaceLimit();
        rlimit lim{cbLimit, cbLimit};
        (void)setrlimit(RLIMIT_AS, &lim);
        fn();
        fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3)
        << "the commands did not end (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ", signal "
        << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "): a hang or a text grown without bound";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the bounded run (its message is above)";
}

// Every edit is undone by one Undo and done again by one Redo.
TEST_F(EditFaults, EveryEditIsUndoneAndRedone)
{
    struct ROW {
        const char* name;
        int at;                              // the insertion point, in characters from the top
        std::function<void()> edit;
        const char* after;
    } rows[] = {
        {"typing", 6, [] { Type("XYZ"); }, "hello XYZworld"},
        {"DeleteWord", 6, [] { Send("DeleteWord"); }, "hello "},
        {"Delete", 6, [] { Send("DeleteCharNext"); }, "hello orld"},
        {"Backspace", 6, [] { Send("DeleteCharPrevious"); }, "helloworld"},
        {"rest of the word", 7, [] { Send("DeleteToEndOfWord"); }, "hello w"},
        {"start of the word", 8, [] { Send("DeleteToBeginningOfWord"); }, "hello rld"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        NewHelloWorldAt(row.at);
        if (HasFatalFailure())
            return;
        row.edit();
        EXPECT_EQ(Shown(), row.after);
        EXPECT_EQ(Send("Undo", {1}), 0);
        EXPECT_EQ(Shown(), "hello world");
        EXPECT_EQ(Send("Redo", {1}), 0);
        EXPECT_EQ(Shown(), row.after);
    }
}

// Undo of a Backspace puts the insertion point back where the Backspace found it, after the
// character given back, so that what is typed next follows it; moved away from there first, it
// goes to the character given back, in front of it.
TEST_F(EditFaults, UndoOfABackspaceGivesTheInsertionPointItsPlaceBack)
{
    struct ROW {
        const char* name;
        int cMoved;          // moves right after the Backspace
        const char* typed;   // the text once "X" is typed after Undo
    } rows[] = {
        {"where the Backspace left it", 0, "hello Xworld"},
        {"moved away", 2, "helloX world"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        NewHelloWorldAt(6);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Send("DeleteCharPrevious"), 0);
        Right(row.cMoved);
        EXPECT_EQ(Send("Undo", {1}), 0);
        EXPECT_EQ(Shown(), "hello world");
        Type("X");
        EXPECT_EQ(Shown(), row.typed);
    }
}

// Backspace right after typing takes the typed characters back one by one, passing over what
// the earlier ones left hidden for undo; at the top of the text it changes nothing.
TEST_F(EditFaults, BackspaceTakesTheCharacterBeforeTheInsertionPoint)
{
    Type("abc");
    EXPECT_EQ(Send("DeleteCharPrevious"), 0);
    EXPECT_EQ(Shown(), "ab");
    EXPECT_EQ(Send("DeleteCharPrevious"), 0);
    EXPECT_EQ(Shown(), "a");
    Type("Z");
    EXPECT_EQ(Shown(), "aZ") << "typing goes on where the deleted text was";
    Top();
    EXPECT_EQ(Send("DeleteCharPrevious"), 0);
    EXPECT_EQ(Shown(), "aZ");
}

TEST_F(EditFaults, ADeletionInAnUnchangedDocumentCanBeUndone)
{
    Type("hello world");
    Send("ClearUndoLevels");
    g_eng.doc.bModified = 0;   // as after a save
    Top();
    Send("DeleteWord");
    EXPECT_EQ(Shown(), "world");
    EXPECT_NE(g_eng.doc.bModified, 0) << "the deletion changed the document";
    EXPECT_EQ(Send("Undo", {1}), 0);
    EXPECT_EQ(Shown(), "hello world");
}

TEST_F(EditFaults, EachStepRecordsTheCommandThatMadeIt)
{
    Type("hello world");
    Top();
    Send("DeleteWord");
    Send("DeleteCharNext");
    EXPECT_EQ(UndoKinds(), (std::vector<LONG>{3, Number("KeyType"), Number("DeleteWord"), 0x44}));
}

TEST_F(EditFaults, ASelectionMadeByKeysIsActedOn)
{
    struct ROW {
        const char* name;
        const char* command;
        const char* after;
    } rows[] = {
        {"SelectDelete", "SelectDelete", "def"},
        {"Cut", "Cut", "def"},
        {"Copy, then Paste at the end", "Copy", "abcdefabc"},
        {"bold", "BoldKey", "<F2>abc<F3>def"},
        {"upper case", "ConvertCaseUppercase", "ABCdef"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("abcdef");
        SelectAt(0, 3);
        Send(row.command);
        Send("SelectOff");
        if (std::string(row.command) == "Copy") {
            Send("PosDocBottom");
            Send("Paste");
        }
        EXPECT_EQ(Shown(), row.after);
        Send("Undo", {1});
        EXPECT_EQ(Shown(), "abcdef");
    }
}

TEST_F(EditFaults, ClearingTheUndoLevelsTakesTheUndoCodesAndHiddenTextOut)
{
    Type("hello world");
    Top();
    Right(6);
    Send("DeleteWord");
    Type("there");
    EXPECT_EQ(Shown(), "hello there");
    EXPECT_TRUE(RawHolds("w")) << "kept for undo";
    Send("ClearUndoLevels");
    EXPECT_FALSE(RawHolds("w"));
    const std::vector<BYTE> raw = Raw();
    EXPECT_EQ(std::count(raw.begin(), raw.end(), BYTE(0xF1)), 0) << "no undo code is left";
    EXPECT_EQ(Shown(), "hello there");
    // A new step numbered afresh does not take over the forgotten ones' codes.
    Top();
    Send("DeleteWord");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "hello there");
}

TEST_F(EditFaults, ADroppedStepLeavesTheText)
{
    Send("SetUndoLevels", {2});
    Type("one two three");
    Top();
    Send("DeleteWord");                        // step 2: "one " hidden
    Send("DeleteWord");                        // step 3: drops step 1 (the typing)
    Send("DeleteWord");                        // step 4: drops step 2, and with it the hidden "one "
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(RawHolds("n")) << "the dropped step's hidden word left the text";
    Send("Undo", {2});
    EXPECT_EQ(Shown(), "two three");
    Send("SetUndoLevels", {10});
}

TEST_F(EditFaults, PasteWorksAsOftenAsItIsAsked)
{
    Type("alpha beta gamma");
    SelectAt(6, 5);
    Send("Copy");
    Send("SelectOff");
    Send("PosDocBottom");
    for (int i = 0; i < 3; ++i)
        Send("Paste");
    EXPECT_EQ(Shown(), "alpha beta gammabeta beta beta ");
}

TEST_F(EditFaults, PasteSpecialTextOnlyKeepsTheSpaces)
{
    Type("bold tail ");
    SelectAt(0, 10);
    Send("Copy");
    Send("SelectOff");
    Send("PosDocBottom");
    Send("PasteSpecial", {1});
    EXPECT_EQ(Shown(), "bold tail bold tail ");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "bold tail ");
}

TEST_F(EditFaults, CaseConversionIsUndoneWithEveryCharacter)
{
    for (const char* command : {"ConvertCaseUppercase", "ConvertCaseLowercase", "ConvertCaseInitialCaps"}) {
        SCOPED_TRACE(command);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("Mixed CaSe words 42");
        SelectAt(0, 19);
        Send(command);
        Send("SelectOff");
        EXPECT_NE(Shown(), "Mixed CaSe words 42");
        Send("Undo", {1});
        EXPECT_EQ(Shown(), "Mixed CaSe words 42");
        Send("Redo", {1});
        Send("Undo", {1});
        EXPECT_EQ(Shown(), "Mixed CaSe words 42");
    }
}

TEST_F(EditFaults, CaseConversionAtTheInsertionPointLeavesNoSelection)
{
    g_appEnvSettings.fSelectWords = 1;   // automatic word selection applies
    Type("one two");
    Top();
    Right(5);
    Send("ConvertCaseUppercase");
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the temporary word selection is ended";
    Type("x");
    EXPECT_NE(Shown().find("x"), std::string::npos) << "typing does not replace a word";
    g_appEnvSettings.fSelectWords = 0;
}

// With "Automatically Select Words" on, a case conversion at an insertion point inside a word
// converts the word and leaves the insertion point where it was in it: the next letter typed
// goes in there, and none of the word's letters is lost or doubled.
TEST_F(EditFaults, CaseConversionInsideAWordKeepsTheInsertionPointInItsPlace)
{
    // The product commands the convert-case keys send: upper, lower case, initial capitals.
    constexpr WORD kUpper = 0x0019, kLower = 0x001A, kInitialCaps = 0x01E9;
    struct ROW {
        WORD wCommand;
        const char* pszText;
        int nRight;             // characters from the top: inside the second word
        const char* pszAfter;   // the text once "x" is typed after the conversion
    } rows[] = {
        {kUpper, "one tWo three", 5, "one TxWO three"},
        {kUpper, "one tWo three", 6, "one TWxO three"},
        {kLower, "one tWo three", 5, "one txwo three"},
        {kLower, "one tWo three", 6, "one twxo three"},
        {kInitialCaps, "one two three", 5, "one Txwo three"},
        {kInitialCaps, "one two three", 6, "one Twxo three"},
        {kInitialCaps, "one tWO three", 6, "one Twxo three"},
    };
    const DWORD fKept = g_appEnvSettings.fSelectWords;
    g_appEnvSettings.fSelectWords = 1;
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.wCommand) + " at " + std::to_string(row.nRight));
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type(row.pszText);
        Top();
        Right(row.nRight);
        const DWORD dwBefore = EngTextCursorOffset();
        (void)TestSendCommandNumber(row.wCommand);
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the temporary word selection is ended";
        EXPECT_LE(EngTextCursorOffset(), EngTextLength());
        EXPECT_GE(EngTextCursorOffset(), dwBefore) << "the insertion point did not go back";
        Type("x");
        EXPECT_EQ(Shown(), row.pszAfter);
    }
    g_appEnvSettings.fSelectWords = fKept;
}

// Character replacements that reach the end of the text, with a selection's mark (the insertion
// mark, which text inserted at it lands before, or the anchor) at the replaced characters' end:
// the insertion point stays within the text: at the far end of a selection made forwards, back at
// the first end of one made backwards, where a letter typed after goes in.
TEST_F(EditFaults, AReplacementAtTheTextsEndKeepsTheInsertionPointInTheText)
{
    struct ROW {
        const char* name;
        std::function<void()> edit;
        const char* pszAfter;   // the text once "x" is typed after the edit
    } rows[] = {
        {"upper case of a selection to the end", [] { SelectAt(4, 3); (void)TestSendCommandNumber(0x0019); },
         "one TWOx"},
        {"initial capitals of a selection to the end",
         [] { SelectAt(4, 3); (void)TestSendCommandNumber(0x01E9); }, "one Twox"},
        {"upper case of the last letter", [] { SelectAt(6, 1); (void)TestSendCommandNumber(0x0019); },
         "one twOx"},
        {"upper case of a selection made back from the end",
         [] { Top(); Right(7); for (int i = 0; i < 3; ++i) (void)Send("SelectCharPrevious"); (void)TestSendCommandNumber(0x0019); },
         "one xTWO"},
        {"upper case of the last letter selected back from the end",
         [] { Top(); Right(7); (void)Send("SelectCharPrevious"); (void)TestSendCommandNumber(0x0019); },
         "one twxO"},
        {"typeover of the last letters", [] { Top(); Right(5); Send("Typeover", {1}); Type("WO"); Send("Typeover", {0}); },
         "one tWOx"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("one two");
        row.edit();
        (void)Send("SelectOff");
        EXPECT_LE(EngTextCursorOffset(), EngTextLength()) << "the insertion point lies in the text";
        Type("x");
        EXPECT_EQ(Shown(), row.pszAfter);
    }
}

TEST_F(EditFaults, TypeoverTypesVisibleTextThatUndoTakesBack)
{
    Type("one two three");
    Top();
    Right(4);
    Send("Typeover", {1});
    Type("XYZW");
    Send("Typeover", {0});
    EXPECT_EQ(Shown(), "one XYZWthree");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "one two three");
}

// Text typed over a selection keeps the selection hidden for undo, which takes no room on the
// line: the caret after the typed text stands where it stands after the same text typed fresh,
// the lines wrap where the fresh text's lines wrap, and Backspace and Undo still take the typed
// text back.
TEST_F(EditFaults, TextKeptForUndoTakesNoRoomOnTheLine)
{
    std::string sLong;
    for (int i = 0; i < 30; ++i)
        sLong += "abcdef ";
    struct ROW {
        const char* name;
        std::string text;
        int at, n;
        const char* typed;
    } rows[] = {
        {"a word over a word", "The quick brown fox jumps", 4, 5, "slow"},
        {"a letter over most of a line", sLong, 7, 63, "x"},
        {"a letter over text on two lines", sLong, 70, 42, "yz"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type(row.text.c_str());
        SelectAt(row.at, row.n);
        Type(row.typed);
        const std::string sFront = row.text.substr(0, size_t(row.at)) + row.typed;
        const std::string sBack = row.text.substr(size_t(row.at + row.n));
        ASSERT_EQ(Shown(), sFront + sBack);
        const std::vector<BYTE> raw = Raw();
        bool bKept = false;
        for (size_t k = 0; k + kEngBracketSize <= raw.size(); ++k)
            bKept = bKept || (raw[k] == 0xF1 && raw[k + 1] == kEngBrOpen);
        ASSERT_TRUE(bKept) << "the selection is kept in the text for undo";
        LONG x = 0, y = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, &y, &dwPlacement);
        Top();
        Send("PosDocBottom");
        const std::vector<BYTE> shown = Visible(m_hDoc);

        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type(sFront.c_str());
        LONG xFresh = 0, yFresh = 0;
        FmtCaretPosition(&xFresh, &yFresh, &dwPlacement);
        Type(sBack.c_str());
        Top();
        Send("PosDocBottom");
        EXPECT_EQ(x, xFresh) << "the caret after the typed text";
        EXPECT_EQ(y, yFresh);
        EXPECT_EQ(Visible(m_hDoc), shown) << "the lines wrap where the fresh text's lines wrap";


        // Backspace right after the typing takes the last typed character, and undo brings the
        // selection back.
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type(row.text.c_str());
        Send("ClearUndoLevels");
        SelectAt(row.at, row.n);
        Type(row.typed);
        EXPECT_EQ(Send("DeleteCharPrevious"), 0);
        std::string sLess = sFront;
        sLess.pop_back();
        EXPECT_EQ(Shown(), sLess + sBack);
        Send("Undo", {EdtUndoDoneCount()});
        EXPECT_EQ(Shown(), row.text);
    }
}

// A word typed with its space at the start of another word stands apart from it wherever that
// word stands: inside a line, at the start of a wrapped line, at the start of the text.
TEST_F(EditFaults, AWordTypedAtTheStartOfAnotherStaysApart)
{
    std::string sText;
    for (int i = 0; i < 24; ++i)
        sText += std::string(i % 3 == 0 ? "alpha" : i % 3 == 1 ? "be" : "gamma") + ' ';
    sText.pop_back();
    for (size_t at = 0; at < sText.size(); ++at) {
        if (at != 0 && sText[at - 1] != ' ')
            continue;
        SCOPED_TRACE(at);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type(sText.c_str());
        Top();
        Right(int(at));
        Type("new ");
        EXPECT_EQ(Shown(), sText.substr(0, at) + "new " + sText.substr(at));
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST_F(EditFaults, DeleteToEndOfLineKeepsTheHardReturn)
{
    Type("ab|cd ef|gh");
    Top();
    Right(4);
    Send("DeleteToEndOfLine");
    EXPECT_EQ(Shown(), "ab|c|gh");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "ab|cd ef|gh");
}

TEST_F(EditFaults, BackwardWordDeletionEndsWithAStepOpen)
{
    Bounded([this] {
        Type("one two three");
        SelectAt(0, 1);
        Send("Cut");
        Right(5);
        CQMToken t(0x47);
        EXPECT_EQ(t.Send(), 0);
        EXPECT_EQ(Shown(), "ne o three");
        Send("Undo", {1});
        EXPECT_EQ(Shown(), "ne two three");
    });
}

TEST_F(EditFaults, AttributeCommandsOverAttributeCodesEnd)
{
    Bounded([this] {
        Type("aa bb cc dd");
        SelectAt(3, 2);
        Send("BoldKey");
        Send("SelectOff");
        EXPECT_EQ(Styled(), "aa [12]bb[] cc dd");
        SelectAt(4, 4);                                   // crosses the bold pair
        Send("AttributeAppearanceOn", {16});
        Send("SelectOff");
        EXPECT_EQ(Styled(), "aa [12]b[7,8,9,10,11,12,13,14,15]b cc[] dd");
        SelectAt(0, 9);                                   // holds it
        Send("AttributeAppearanceOff", {12});
        Send("SelectOff");
        EXPECT_EQ(Styled(), "aa b[7,8,9,10,11,13,14,15]b cc[] dd");
        SelectAt(0, 9);
        Send("AttributeNormal");
        Send("SelectOff");
        EXPECT_EQ(Styled(), "aa bb cc dd");
        EXPECT_EQ(EdtUndoDoneCount(), 5) << "typing and four attribute commands, one step each";
        Send("Undo", {1});
        EXPECT_EQ(Styled(), "aa b[7,8,9,10,11,13,14,15]b cc[] dd");
        Send("Undo", {2});
        EXPECT_EQ(Styled(), "aa [12]bb[] cc dd");
        Send("Redo", {3});
        EXPECT_EQ(Styled(), "aa bb cc dd");
    });
}

TEST_F(EditFaults, ASelectionTakesTheAttributesAtItsAnchor)
{
    Type("x abcd");
    SelectAt(0, 6);
    Send("BoldKey");
    Send("SelectOff");
    SelectAt(3, 2);
    EXPECT_NE(g_eng.doc.dwSelAnchorAttrs & (1u << 12), 0u) << "the anchor lies in bold text";
    Send("SelectOff");
    Top();
    Right(1);
    Send("SelectOn", {});
    EXPECT_NE(g_eng.doc.dwSelAnchorAttrs & (1u << 12), 0u) << "kept when the selection is switched on";
}

// An attribute command at the insertion point changes the attributes of what is typed there and
// leaves the text on both sides as it was.
TEST_F(EditFaults, AttributeCommandsAtTheInsertionPointChangeOnlyWhatIsTypedThere)
{
    struct ROW {
        const char* name;
        std::vector<std::pair<const char*, std::vector<LONG>>> setup;   // over "abcd"
        const char* command;        // null: the upper-case editing command
        std::vector<LONG> params;
        const char* before;
        const char* typed;                                                   // after typing "X" between "a" and "b"
    } rows[] = {
        {"bold off in bold", {{"BoldKey", {}}}, "BoldKey", {}, "x [12]abcd", "x [12]a[]X[12]bcd"},
        {"bold on in plain text", {}, "BoldKey", {}, "x abcd", "x a[12]X[]bcd"},
        {"italic on in bold", {{"BoldKey", {}}}, "FontItalicToggle", {}, "x [12]abcd", "x [12]a[8,12]X[12]bcd"},
        {"appearance off in bold italic", {{"AttributeAppearanceOn", {12, 8}}}, "AttributeAppearanceOff", {8},
         "x [8,12]abcd", "x [8,12]a[12]X[8,12]bcd"},
        {"large on in plain text", {}, "FontLargeToggle", {}, "x abcd", "x a[2]X[]bcd"},
        {"large in very large", {{"AttributeRelativeSize", {1}}}, "AttributeRelativeSize", {2}, "x [1]abcd",
         "x [1]a[2]X[1]bcd"},
        {"superscript off", {{"FontSuperscriptToggle", {}}}, "FontSuperscriptToggle", {0}, "x [5]abcd", "x [5]a[]X[5]bcd"},
        {"normal in bold italic", {{"AttributeAppearanceOn", {12, 8}}}, "AttributeNormal", {}, "x [8,12]abcd",
         "x [8,12]a[]X[8,12]bcd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("x abcd");
        for (const auto& [command, params] : row.setup) {
            SelectAt(2, 4);
            SendList(command, params);
            Send("SelectOff");
        }
        ASSERT_EQ(Styled(), row.before);
        const WORD cSteps = EdtUndoDoneCount();
        Top();
        Right(3);
        SendList(row.command, row.params);
        EXPECT_EQ(Styled().find('!'), std::string::npos) << Styled();
        Type("X");
        EXPECT_EQ(Styled(), row.typed);
        Type("Y");
        EXPECT_NE(Styled().find("XY"), std::string::npos) << "typing goes on in the same attributes: " << Styled();
        Send("Undo", {WORD(EdtUndoDoneCount() - cSteps)});
        EXPECT_EQ(Styled(), row.before) << "undone";
    }
}

// A toggle at the insertion point made twice, with nothing typed between, leaves the text as
// it was: the second takes out what the first put in.
TEST_F(EditFaults, AToggleAtTheInsertionPointMadeTwiceLeavesTheText)
{
    for (bool bBold : {true, false}) {
        SCOPED_TRACE(bBold ? "in bold" : "in plain text");
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("x abcd");
        if (bBold) {
            SelectAt(2, 4);
            Send("BoldKey");
            Send("SelectOff");
        }
        const std::vector<BYTE> before = Visible(m_hDoc);
        Top();
        Right(3);
        Send("BoldKey");
        Send("BoldKey");
        EXPECT_EQ(Visible(m_hDoc), before) << Styled();
        Type("X");
        EXPECT_EQ(Styled(), bBold ? "x [12]aXbcd" : "x aXbcd");
    }
}

// The attributes at the cursor belong to the current document: a new document, or one made
// current again, does not take over those at the last document's cursor (there, in bold text).
TEST_F(EditFaults, TheAttributesAtTheCursorFollowTheCurrentDocument)
{
    for (bool bSwitch : {false, true}) {
        SCOPED_TRACE(bSwitch ? "made current again" : "new");
        DOCSTATE* hPlain = nullptr;
        if (bSwitch) {
            hPlain = m_hDoc = Create();
            ASSERT_NE(hPlain, nullptr);
            Type("abcd");
        }
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("x abcd");
        SelectAt(2, 4);
        Send("BoldKey");
        Send("SelectOff");
        Top();
        Right(3);                                   // inside the bold word
        if (bSwitch) {
            ASSERT_NE(EngSelectDocument(hPlain), nullptr);
            m_hDoc = hPlain;
        } else {
            m_hDoc = Create();
            ASSERT_NE(m_hDoc, nullptr);
            Type("abcd");
        }
        SelectAt(0, 2);
        Send("BoldKey");
        Send("SelectOff");
        EXPECT_EQ(Styled(), "[12]ab[]cd") << "plain text made bold";
    }
}

// Going to the top of the text from inside bold text leaves no attribute on there.
TEST_F(EditFaults, TheTopOfTheTextHasNoAttributesOn)
{
    Type("x abcd");
    SelectAt(2, 4);
    Send("BoldKey");
    Send("SelectOff");
    Top();
    Right(4);                                       // inside the bold word
    Top();
    Select(1);
    Send("BoldKey");
    Send("SelectOff");
    EXPECT_EQ(Styled(), "[12]x[] [12]abcd") << "the plain first word made bold";
    Top();
    Send("FontItalicToggle");
    Type("I");
    EXPECT_EQ(Styled(), "[8]I[12]x[] [12]abcd");
}

// Attribute commands over a selection inside attributed text: the selection's attributes are
// those at its ends, not plain.
TEST_F(EditFaults, AttributeCommandsOverASelectionInsideAttributedText)
{
    struct ROW {
        const char* name;
        std::vector<std::pair<const char*, std::vector<LONG>>> setup;   // over "abcd"
        const char* command;        // null: the upper-case editing command
        std::vector<LONG> params;
        const char* before;
        const char* after;                                                  // the command over "bc"
    } rows[] = {
        {"bold toggle in bold", {{"BoldKey", {}}}, "BoldKey", {}, "x [12]abcd", "x [12]a[]bc[12]d"},
        {"appearance toggle in bold", {{"BoldKey", {}}}, "AttributeAppearanceToggle", {12}, "x [12]abcd",
         "x [12]a[]bc[12]d"},
        {"appearance off in bold", {{"BoldKey", {}}}, "AttributeAppearanceOff", {12}, "x [12]abcd", "x [12]a[]bc[12]d"},
        {"italic on in bold", {{"BoldKey", {}}}, "AttributeAppearanceOn", {8}, "x [12]abcd", "x [12]a[8,12]bc[12]d"},
        {"normal in bold italic", {{"AttributeAppearanceOn", {12, 8}}}, "AttributeNormal", {}, "x [8,12]abcd",
         "x [8,12]a[]bc[8,12]d"},
        {"size toggle in large", {{"FontLargeToggle", {}}}, "AttributeRelativeSizeToggle", {2}, "x [2]abcd",
         "x [2]a[]bc[2]d"},
        {"normal size in large", {{"FontLargeToggle", {}}}, "AttributeRelativeSize", {5}, "x [2]abcd", "x [2]a[]bc[2]d"},
        {"large in very large", {{"AttributeRelativeSize", {1}}}, "AttributeRelativeSize", {2}, "x [1]abcd",
         "x [1]a[2]bc[1]d"},
        {"superscript off", {{"FontSuperscriptToggle", {}}}, "FontSuperscriptToggle", {0}, "x [5]abcd", "x [5]a[]bc[5]d"},
        {"subscript in superscript", {{"FontSuperscriptToggle", {}}}, "AttributePosition", {6}, "x [5]abcd",
         "x [5]a[6]bc[5]d"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("x abcd");
        for (const auto& [command, params] : row.setup) {
            SelectAt(2, 4);
            SendList(command, params);
            Send("SelectOff");
        }
        ASSERT_EQ(Styled(), row.before);
        SelectAt(3, 2);
        SendList(row.command, row.params);
        Send("SelectOff");
        EXPECT_EQ(Styled(), row.after);
        Send("Undo", {1});
        EXPECT_EQ(Styled(), row.before) << "undone";
        Send("Redo", {1});
        EXPECT_EQ(Styled(), row.after) << "redone";
    }
}

// Random edits of every kind through the dispatcher: after each one, undoing every step gives
// back the first document and redoing them gives back the edited one, and the text holds no
// undo code of a forgotten step and no hidden run outside its brackets.
TEST_F(EditFaults, RandomEditsAreAlwaysUndoneToTheFirstDocument)
{
    Bounded([this] {
        std::mt19937 rng(20261215);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const char* const kWords[] = {"a", "to", "the ", "Bold", "quick brown ", "x|y", "42 "};
        Send("SetUndoLevels", {300});
        int cEdits = 0;
        for (int round = 0; round < 50 && !::testing::Test::HasFailure(); ++round) {
            m_hDoc = Create();
            ASSERT_NE(m_hDoc, nullptr);
            Type("The quick brown fox|jumps over the lazy dog.");
            Send("ClearUndoLevels");
            const std::string first = Shown();
            std::string log;
            for (int i = 0; i < 40 && !::testing::Test::HasFailure(); ++i, ++cEdits) {
                const int op = pick(17);
                log += std::to_string(op) + " ";
                switch (op) {
                case 0: Type(kWords[pick(7)]); break;
                case 1: Send("Typeover", {1}); Type(kWords[pick(7)]); Send("Typeover", {0}); break;
                case 2: Send("DeleteCharNext"); break;
                case 3: Send("DeleteToEndOfLine"); break;
                case 4: Send("DeleteWord"); break;
                case 5: { CQMToken t(pick(2) ? 0x46 : 0x47); (void)t.Send(); } break;
                case 6: Send("DeleteToEndOfLine"); break;
                case 7: Select(1 + pick(6)); Send(pick(2) ? "SelectDelete" : "Cut"); Send("SelectOff"); break;
                case 8: Select(1 + pick(6)); Send("Copy"); Send("SelectOff"); break;
                case 9: Send("Paste"); break;
                case 10: Select(1 + pick(6));
                         Send(pick(3) == 0 ? "ConvertCaseUppercase" : pick(2) ? "ConvertCaseLowercase" : "ConvertCaseInitialCaps");
                         Send("SelectOff"); break;
                case 11: {
                    // Over a selection made by keys, or at the insertion point.
                    const char* const kAttrs[] = {"BoldKey", "FontItalicToggle", "AttributeNormal", "FontLargeToggle",
                                                  "FontSuperscriptToggle"};
                    const bool bSelect = pick(3) != 0;
                    if (bSelect)
                        Select(1 + pick(6));
                    const char* psz = kAttrs[pick(5)];
                    log += std::string("(") + psz + (bSelect ? " sel) " : ") ");
                    Send(psz);
                    if (bSelect)
                        Send("SelectOff");
                } break;
                case 12: Send("Undo", {1}); break;
                case 13: Send("Redo", {1}); break;
                case 14: Send("Undelete"); break;
                case 15: Right(pick(8)); break;
                default: { for (int k = pick(8); k > 0; --k) Send("MoveLeft"); } break;
                }
                // No undo code of a step without an entry, and every hidden run closed.
                const std::vector<BYTE> raw = Raw();
                int nHidden = 0;
                for (size_t k = 0; k + 5 <= raw.size(); ++k) {
                    if (raw[k] != 0xF1 || raw[k + 4] != 0xF1)
                        continue;
                    const WORD wStep = WORD(raw[k + 2] | (raw[k + 3] << 8));
                    EXPECT_NE(EngUndoStepOf(wStep), nullptr) << "a code of forgotten step " << wStep << "; ops " << log;
                    nHidden += raw[k + 1] == 0 ? 1 : raw[k + 1] == 1 ? -1 : 0;
                    EXPECT_GE(nHidden, 0) << "ops " << log;
                    k += 4;
                }
                EXPECT_EQ(nHidden, 0) << "ops " << log;
                // The formatter takes out an attribute-off code with no attribute on wherever
                // it passes one, and undo and redo bring the insertion point to the replayed
                // text with formatting: the document is passed through once, the insertion
                // point coming back, so that the comparison is between formatted documents.
                {
                    const BYTE hBack = EngMarkSave();
                    Top();
                    Send("PosDocBottom");
                    EngMarkGoto(hBack);
                    EngMarkFree(hBack);
                }
                const std::string now = Shown();
                const WORD u = EdtUndoDoneCount();
                if (u == 0) {
                    EXPECT_EQ(now, first) << "ops " << log;
                    continue;
                }
                Send("Undo", {u});
                EXPECT_EQ(Shown(), first) << "undo of all " << u << " steps; ops " << log;
                Send("Redo", {u});
                EXPECT_EQ(Shown(), now) << "redo of all " << u << " steps; ops " << log;
            }
        }
        EXPECT_GE(cEdits, 2000);
    }, 120);
}

// Right passes text kept for undo whole, as Left does: after letters deleted one press at a
// time, each press kept in its own run, Right from before the runs stops after the next letter
// shown, and a Backspace there deletes that letter. Before, Right stopped after each hidden
// letter in turn (the caret, drawn where it was, seemed stuck) and the Backspace deleted the
// hidden letter again, changing nothing the user saw.
TEST_F(EditFaults, RightPassesDeletedTextWholeAndABackspaceThereDeletesTheLetterShown)
{
    struct ROW {
        const char* name;
        std::function<void()> remove;   // with the insertion point after "ab"
        int cRight;                     // Right presses from the top
        const char* after;              // after the Backspace there
    } rows[] = {
        {"Delete twice", [] { Send("DeleteCharNext"); Send("DeleteCharNext"); }, 3, "abf"},
        {"Backspace twice", [] { Send("DeleteCharPrevious"); Send("DeleteCharPrevious"); }, 1, "def"},
        {"a deleted selection", [] { Select(2); Send("SelectDelete"); Send("SelectOff"); }, 3, "abf"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("abcdef");
        Send("ClearUndoLevels");
        Top();
        Right(2);
        r.remove();
        ASSERT_EQ(Shown().size(), 4u);
        Top();
        Right(r.cRight);
        Send("DeleteCharPrevious");
        EXPECT_EQ(Shown(), r.after);
        Send("Undo", {EdtUndoDoneCount()});
        EXPECT_EQ(Shown(), "abcdef") << "every step undone";
    }
}

// The attribute codes of deleted text kept for undo stand marked ignored from the deletion on,
// and again after a Redo, before any layout has passed them: a step back over the kept text
// takes nothing from them. Undo brings them back unmarked, switching their attribute.
TEST_F(EditFaults, KeptAttributeCodesStandMarkedIgnoredUntilUndoBringsThemBack)
{
    // The attribute codes' bit bytes, each with whether it lies inside text kept for undo.
    const auto attrCodes = [] {
        std::vector<std::pair<BYTE, bool>> v;
        const std::vector<BYTE> raw = Raw();
        int nKept = 0;
        for (size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == 0xF1 && k + 4 < raw.size() && raw[k + 4] == 0xF1) {
                nKept += raw[k + 1] == 0 ? 1 : raw[k + 1] == 1 ? -1 : 0;
                k += 4;
            } else if ((raw[k] == 0xF2 || raw[k] == 0xF3) && k + 2 < raw.size() && raw[k + 2] == raw[k]) {
                v.emplace_back(raw[k + 1], nKept > 0);
                k += 2;
            }
        }
        return v;
    };
    Type("xx ");
    Send("BoldKey");
    Type("ab");
    Send("BoldKey");
    Type(" yy");
    Send("ClearUndoLevels");
    ASSERT_EQ(Styled(), "xx [12]ab[] yy");
    const std::vector<std::pair<BYTE, bool>> live = {{12, false}, {12, false}};
    ASSERT_EQ(attrCodes(), live);
    const std::vector<std::pair<BYTE, bool>> kept = {{0x80 | 12, true}, {0x80 | 12, true}};
    SelectAt(2, 4);
    Send("SelectDelete");
    Send("SelectOff");
    EXPECT_EQ(Styled(), "xxyy");
    EXPECT_EQ(attrCodes(), kept) << "deleted";
    Send("Undo", {1});
    EXPECT_EQ(Styled(), "xx [12]ab[] yy");
    EXPECT_EQ(attrCodes(), live) << "undone";
    Send("Redo", {1});
    EXPECT_EQ(Styled(), "xxyy");
    EXPECT_EQ(attrCodes(), kept) << "redone";
    Send("Undo", {1});
    EXPECT_EQ(Styled(), "xx [12]ab[] yy");
    EXPECT_EQ(attrCodes(), live) << "undone again";
}

// Deleting a selection keeps its text for undo between one pair of undo codes: the stored
// text grows by that pair and nothing else, however long the run is and whatever codes it
// holds (typing over the selection adds the typed text between a pair of its own step). Undo
// brings the text back byte for byte and Redo deletes it again.
TEST_F(EditFaults, ADeletedSelectionIsKeptBetweenOnePairOfUndoCodes)
{
    std::string sLong;
    for (int i = 0; i < 1000; ++i)
        sLong.push_back(i % 10 == 9 ? ' ' : char('a' + i % 26));
    struct ROW {
        const char* name;
        std::function<void()> write;   // the document
        int at;                        // the selection: from this character, this many
        int count;
        std::function<void()> edit;
        UINT cbTyped;                  // bytes the edit types
    } rows[] = {
        {"Cut of plain text", [] { Type("abcdefghijklmnopqrst"); }, 5, 10, [] { Send("Cut"); }, 0},
        {"Cut of 500 of 1,000 characters", [&] { Type(sLong.c_str()); }, 250, 500, [] { Send("Cut"); }, 0},
        {"Cut of a run holding a bold pair",
         [] { Type("abc"); Send("BoldKey"); Type("def"); Send("BoldKey"); Type("ghi"); }, 1, 7,
         [] { Send("Cut"); }, 0},
        {"Cut over a paragraph break", [] { Type("abcdef|ghijkl"); }, 3, 7, [] { Send("Cut"); }, 0},
        {"Delete over a selection", [] { Type("abcdefghijklmnopqrst"); }, 2, 12,
         [] { Send("DeleteCharNext"); }, 0},
        {"Backspace over a selection", [] { Type("abcdefghijklmnopqrst"); }, 2, 12,
         [] { Send("DeleteCharPrevious"); }, 0},
        {"typing over a selection", [] { Type("abcdefghijklmnopqrst"); }, 4, 9, [] { Type("XY"); }, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        row.write();
        Send("ClearUndoLevels");
        const std::string before = Shown();
        const std::vector<BYTE> visibleBefore = Visible(m_hDoc);
        const size_t cbBefore = Raw().size();
        SelectAt(row.at, row.count);
        row.edit();
        Send("SelectOff");
        const std::string after = Shown();
        EXPECT_NE(after, before) << "the selection went";
        // The undo codes the edit wrote: one pair around the kept run (and, for typing, a pair
        // around the typed text).
        const std::vector<BYTE> raw = Raw();
        int cCodes = 0;
        for (size_t k = 0; k + 5 <= raw.size(); ++k) {
            if (raw[k] == 0xF1 && raw[k + 4] == 0xF1) {
                ++cCodes;
                k += 4;
            }
        }
        const int cPairs = row.cbTyped != 0 ? 2 : 1;
        EXPECT_EQ(cCodes, 2 * cPairs);
        EXPECT_EQ(raw.size(), cbBefore + row.cbTyped + cPairs * 2 * kEngBracketSize);
        const WORD cSteps = EdtUndoDoneCount();   // typing over a selection: its deletion, then the typing
        ASSERT_EQ(cSteps, row.cbTyped != 0 ? 2 : 1);
        EXPECT_EQ(Send("Undo", {cSteps}), 0);
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Visible(m_hDoc), visibleBefore) << "Undo brings the text back exactly";
        EXPECT_EQ(Send("Redo", {cSteps}), 0);
        EXPECT_EQ(Shown(), after);
    }
}

// With "Automatically Select Words" on, an attribute, colour or case command given where the
// insertion point stands inside a word acts on that whole word and leaves the insertion point
// where it was (the "X" typed next lands there); at a word's start or end, between spaces, or
// with the setting off, it acts at the insertion point only.
TEST_F(EditFaults, AutomaticWordSelectionActsOnTheWordTheInsertionPointIsInside)
{
    constexpr WORD kCaseUpperNumber = 0x0019;
    // The letters of the text with '{' where a colour code stands (a colour given at the
    // insertion point, with nothing typed in it, leaves none).
    const auto coloured = [this] {
        const std::vector<BYTE> v = Visible(m_hDoc);
        std::string s;
        for (size_t i = 0; i < v.size();) {
            const BYTE b = v[i];
            size_t cb = 1;
            if (b >= 0x20 && b < 0x7F)
                s.push_back(char(b));
            else if (b == 0x80)
                s.push_back(' ');
            else if (b >= 0xD0 && b <= 0xEF && i + 3 < v.size()) {
                if (b == 0xD4 && v[i + 1] == 0x18)
                    s.push_back('{');
                cb = std::max<size_t>(v[i + 2] | (v[i + 3] << 8), 1);
            } else if (b >= 0xF0)
                cb = b == 0xF0 ? 4 : (b == 0xF1 ? 5 : 3);
            i += std::min(cb, v.size() - i);
        }
        return s;
    };
    struct ROW {
        const char* name;
        DWORD fSetting;
        int nRight;                 // the insertion point's place in "x abcd  ef"
        const char* command;        // null: the upper-case editing command
        std::vector<LONG> params;
        bool bColour;               // compare the colour codes rather than the attributes
        const char* after;          // after the command and typing "X" (nothing typed after a
                                    // case conversion)
    } rows[] = {
        {"bold inside a word", 1, 4, "BoldKey", {}, false, "x [12]abXcd[]  ef"},
        {"italic inside a word", 1, 3, "FontItalicToggle", {}, false, "x [8]aXbcd[]  ef"},
        {"appearance on inside a word", 1, 5, "AttributeAppearanceOn", {14}, false, "x [14]abcXd[]  ef"},
        {"bold at a word's start", 1, 2, "BoldKey", {}, false, "x [12]X[]abcd  ef"},
        {"bold at a word's end", 1, 6, "BoldKey", {}, false, "x abcd[12]X[]  ef"},
        {"bold between spaces", 1, 7, "BoldKey", {}, false, "x abcd [12]X[] ef"},
        {"bold inside a word, setting off", 0, 4, "BoldKey", {}, false, "x ab[12]X[]cd  ef"},
        {"colour inside a word", 1, 4, "TextColor", {200, 0, 0}, true, "x {abXcd  ef"},
        {"colour at a word's end", 1, 6, "TextColor", {200, 0, 0}, true, "x abcdX  ef"},
        {"colour inside a word, setting off", 0, 4, "TextColor", {200, 0, 0}, true, "x abXcd  ef"},
        {"upper case inside a word", 1, 4, nullptr, {}, false, "x ABCD  ef"},
        {"upper case at a word's start", 1, 2, nullptr, {}, false, "x abcd  ef"},
        {"upper case between spaces", 1, 7, nullptr, {}, false, "x abcd  ef"},
        {"upper case inside a word, setting off", 0, 4, nullptr, {}, false, "x abcd  ef"},
    };
    const DWORD fKept = g_appEnvSettings.fSelectWords;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        Type("x abcd  ef");
        g_appEnvSettings.fSelectWords = row.fSetting;
        Top();
        Right(row.nRight);
        if (row.command != nullptr)
            SendList(row.command, row.params);
        else
            (void)TestSendCommandNumber(kCaseUpperNumber);
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "no selection is left behind";
        if (row.command != nullptr)
            Type("X");
        EXPECT_EQ(row.bColour ? coloured() : Styled(), row.after);
        g_appEnvSettings.fSelectWords = fKept;
    }
}

}  // namespace
