// editfaults_test.cpp: editing seen from outside: a new document, every command sent through
// the dispatcher as a key or menu sends it, the document's codes compared before and after
// with the undo codes and the hidden text taken out.
#include "engine/doctest.h"

#include "seltest.h"

#include "core/catalogue.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class EditFaults : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        g_lngSeams.pfnBoundaryClass = WordClasses;
        g_lngSeams.fSpaceRule = TRUE;
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
    }
    void TearDown() override
    {
        g_lngSeams = LNGSEAMS{};
        WresReset();
        DocTest::TearDown();
    }
    static WORD Number(const char* pszName)
    {
        WORD w = 0;
        EXPECT_TRUE(TokNameToNumber(pszName, &w)) << pszName;
        return w;
    }
    static int Send(const char* pszName, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(Number(pszName));
        if (params.size() != 0)
            (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return tok.Send();
    }
    static int Type(const char* psz)
    {
        std::u16string s;
        for (const char* p = psz; *p != 0; ++p)
            s.push_back(*p == '|' ? char16_t(0xF90A) : char16_t(BYTE(*p)));   // '|' a hard return
        CQMToken tok(Number("KeyType"));
        (void)tok.SetParamCount(1);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
        return tok.Send();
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
            else if (b == 0x80)
                s.push_back(' ');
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
    static void Right(int n)
    {
        for (int i = 0; i < n; ++i)
            (void)Send("MoveRight");
    }
    DOCSTATE* m_hDoc = nullptr;
};

// Runs fn in a child process with a time and an address-space limit, so that a command that
// never returns or grows the text without bound fails this test and not the whole program.
void Bounded(const std::function<void()>& fn)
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
        alarm(10);
        const rlim_t cbLimit = rlim_t(1) << 31;
        rlimit lim{cbLimit, cbLimit};
        (void)setrlimit(RLIMIT_AS, &lim);
        fn();
        fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "the commands did not end (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << "): a hang or a text grown without bound";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the bounded run (its message is above)";
}

TEST_F(EditFaults, Probe)
{
    Type("hello world");
    EXPECT_EQ(Shown(), "hello world");
    Top();
    Right(6);
    Type("XYZ");
    EXPECT_EQ(Shown(), "hello XYZworld");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "hello world");
}

TEST_F(EditFaults, Probe2)
{
    Type("abcdef");
    Top();
    for (int i = 0; i < 3; ++i)
        Send("SelectCharNext");
    printf("sel=%x anchor=%ld ins=%ld cur=%u\n", g_eng.doc.wSelection, (long)EngMarkOffset(g_eng.doc.hSelAnchor), (long)EngMarkOffset(g_eng.doc.hSavedInsertMark), EngTextCursorOffset());
    Send("SelectDelete");
    EXPECT_EQ(Shown(), "def");
}

TEST_F(EditFaults, Probe3)
{
    Type("hello world");
    Send("ClearUndoLevels");
    g_eng.doc.bModified = 0;
    Top();
    Send("DeleteWord");
    EXPECT_EQ(Shown(), "world");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "hello world");
}

TEST_F(EditFaults, Probe5)
{
    Type("hello world");
    Top();
    Send("DeleteWord");
    Send("DeleteCharNext");
    int c = 0;
    TOKENPARAM* p = TokRunEnvQuery(0x41CC, nullptr, 0, &c);
    std::vector<LONG> v;
    for (int i = 0; i < c; ++i) v.push_back(p[i].GetValue());
    EngParamArrayFree(p);
    EXPECT_EQ(v, (std::vector<LONG>{3, 2, 0x48, 0x44}));
}

TEST_F(EditFaults, Probe6)
{
    Type("alpha beta gamma");
    Top();
    Right(6);
    for (int i = 0; i < 5; ++i)
        Send("SelectCharNext");
    Send("Copy");
    Send("SelectOff");
    Send("PosDocBottom");
    Send("Paste");
    Send("Paste");
    EXPECT_EQ(Shown(), "alpha beta gammabeta beta ");
}

TEST_F(EditFaults, Probe10)
{
    Type("Mixed CaSe words 42");
    Top();
    for (int i = 0; i < 19; ++i)
        Send("SelectCharNext");
    Send("ConvertCaseUppercase");
    EXPECT_EQ(Shown(), "MIXED CASE WORDS 42");
    Send("Undo", {1});
    EXPECT_EQ(Shown(), "Mixed CaSe words 42");
}

TEST_F(EditFaults, Probe12)
{
    Type("one two three");
    Top();
    Right(4);
    Send("Typeover", {1});
    Type("XYZW");
    EXPECT_EQ(Shown(), "one XYZWthree");
}

TEST_F(EditFaults, Probe13)
{
    Type("ab|cd ef|gh");
    Top();
    Right(4);
    Send("DeleteToEndOfLine");
    EXPECT_EQ(Shown(), "ab|c|gh");
}

TEST_F(EditFaults, Probe14)
{
    Bounded([this] {
        Type("one two three");
        Top();
        Send("SelectCharNext");
        Send("Cut");
        Right(5);
        CQMToken t(0x47);
        t.Send();
        EXPECT_EQ(Shown(), "ne o three");
    });
}

TEST_F(EditFaults, Probe15)
{
    Bounded([this] {
        Type("aa bb cc dd");
        Top();
        Right(3);
        for (int i = 0; i < 2; ++i) Send("SelectCharNext");
        Send("BoldKey");
        Send("SelectOff");
        EXPECT_EQ(Shown(), "aa <F2>bb<F3> cc dd");
        Top();
        Right(4);
        for (int i = 0; i < 4; ++i) Send("SelectCharNext");
        Send("AttributeAppearanceOn", {16});
        Send("SelectOff");
        fprintf(stderr, "A %s\n", Shown().c_str());
        Top();
        for (int i = 0; i < 9; ++i) Send("SelectCharNext");
        Send("AttributeAppearanceOff", {12});
        Send("SelectOff");
        fprintf(stderr, "B %s\n", Shown().c_str());
        Top();
        for (int i = 0; i < 9; ++i) Send("SelectCharNext");
        Send("AttributeNormal");
        fprintf(stderr, "C %s\n", Shown().c_str());
    });
}

}  // namespace
