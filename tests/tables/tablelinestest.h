// tablelinestest.h: the table text fixture of the tests of table lines and fills (the table
// commands, the property bar's table palettes and colour buttons): line style packets in a
// bound prefix area, no document, no selection, nothing staged for the table's lines.
#pragma once

#include "tabletest.h"

#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "support/linestylepackets.h"
#include "tables/tbllayout.h"
#include "tables/tbllines.h"

#include <optional>

class TableLinesTest : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_packets.emplace();
        g_eng.pfx.pArea = PfxBoundArea();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_tblLineStage = TBLLINESTAGE{};
        g_tblLayout.bSettings = g_tblLayout.bChange = 0;
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_eng.pfx.pArea = nullptr;
        m_packets.reset();
        TableTextTest::TearDown();
    }

    std::optional<LineStylePackets> m_packets;
};
