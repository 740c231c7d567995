// stylepackettest.h: the fixture of the tests on real style packets: a prefix area bound to the
// caches, the style tree and the formatter's attribute mask cleared, the engine's notices
// drained before and after, and a handler sent a token of a name and integers.
#pragma once

#include "engine/pfxbuild.h"

#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/fmtsupport.h"
#include "engine/notices.h"
#include "format/fmtstate.h"

#include "engine/pfxcontext.h"
#include "platform/userdirs.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

class StylePacketTest : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        g_fmt.wAttrMask = 0;
        Drain();
    }
    void TearDown() override
    {
        StyEditFree();
        EngFreeWorkBuffer();
        Drain();
        g_styTree = STYTREESTATE{};
        g_fmt.wAttrMask = 0;
        PfxAreaTest::TearDown();
    }
    // The notices queued, oldest first; the queue is left empty.
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    static constexpr LONG kSkip = -99999;
    // A handler sent a token of a name and integers (kSkip leaves a cell empty).
    static void Run(int (*pfn)(CQMToken*), WORD wCmd, const std::u16string& name, std::vector<LONG> ints = {})
    {
        CQMToken tok(wCmd);
        ASSERT_NE(tok.SetParamCount(UINT(1 + ints.size())), 0);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        for (size_t i = 0; i < ints.size(); ++i) {
            if (ints[i] != kSkip)
                (void)tok.SetParamInteger(UINT(1 + i), ints[i]);
        }
        EXPECT_EQ(pfn(&tok), 0);
    }
};

// The same with a style file of its own (m_path, removed before and after) and a second
// document (NewDocument: an empty area bound in place of the first, freed at the end).
class StyleFileTest : public StylePacketTest {
protected:
    explicit StyleFileTest(const char* pszStem) : m_path(PlatTempDir() + "/" + pszStem + "-" + std::to_string(getpid()) + ".qmc") {}
    void SetUp() override
    {
        StylePacketTest::SetUp();
        std::remove(m_path.c_str());
    }
    void TearDown() override
    {
        if (m_pOther != nullptr) {
            PfxBindCacheReaders(m_pArea);
            freePrefixArea(m_pOther);
        }
        std::remove(m_path.c_str());
        StylePacketTest::TearDown();
    }
    PFXAREA* NewDocument()
    {
        m_pOther = newPrefixArea();
        EXPECT_NE(m_pOther, nullptr);
        PfxBindCacheReaders(m_pOther);
        return m_pOther;
    }

    std::string m_path;
    PFXAREA* m_pOther = nullptr;
};
