// steptest.h: the fixture of tests that step over codes: a current text built from a list of
// codes, with the formatter's stand-in state, the stand-in call record, the context kind word
// and the proofing hold record fresh for every test.
#pragma once

#include "engine/codetext.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "support/seamcalls.h"
#include "engine/texttest.h"
#include "format/fmtstate.h"
#include "tools/proofhold.h"

#include <algorithm>
#include <string>
#include <vector>

class StepTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        EngSeamCallsClear();
        *PrfHoldRecord() = ENGHOLD{};
    }

    // A current text of the pieces with the cursor before piece iCursor.
    void Make(std::initializer_list<BYTES> parts, size_t iCursor)
    {
        MakeTextWith(Txt(parts), At(parts, iCursor));
    }
    DWORD Cursor() const { return EngTextCursorOffset(); }

    // The names of the stand-ins called since the last look, oldest first; clears the record.
    static std::vector<std::string> Calls() { return SeamCallNames(); }
    // How often a stand-in was called since the last look at Calls().
    static int CountCalls(const char* pszName)
    {
        return int(std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                                 [pszName](const SEAMCALL& c) { return std::string(c.pszName) == pszName; }));
    }
    // The value of the last call of a stand-in, or -1 when it was not called.
    static LONG LastValue(const char* pszName) { return EngSeamLastValue(pszName); }

    // A reader over the text, just after its first byte (the lead byte read into m_bLead).
    CODEREADER AfterLead(const BYTES& text)
    {
        MakeTextWith(text, 0);
        CODEREADER r{};
        EXPECT_GE(EngReaderOpenAt(&r, 0), 0);
        m_bLead = BYTE(EngReaderGetByte(&r));
        return r;
    }
    BYTE m_bLead = 0;
};
