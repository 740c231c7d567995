// styledoctest.h: a fixture for style tests that need a current document (a style is re-evaluated
// in a sub-document of its document): one document made, current, its prefix area bound, and
// packets added to it from the builders of pfxbuild.h.
#pragma once

#include "engine/doctest.h"
#include "engine/pfxbuild.h"

#include "engine/fmtsupport.h"
#include "engine/pfxcontext.h"
#include "format/fmtstate.h"

class StyleDocTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_EQ(EngSelectDocument(m_hDoc), &g_eng.doc);
        m_pArea = PfxBoundArea();
        ASSERT_NE(m_pArea, nullptr);
    }
    void TearDown() override
    {
        EngFreeWorkBuffer();
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    DWORD Add(BYTE bType, const pfxbuild::BYTES& data)
    {
        const DWORD id = newPrefix(m_pArea, bType, 0, 0);
        EXPECT_NE(id, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return id;
    }
    DOCSTATE* m_hDoc = nullptr;
    PFXAREA* m_pArea = nullptr;
};
