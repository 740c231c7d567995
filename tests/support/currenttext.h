// currenttext.h: a current document text for the tests that ask about the current document
// (whether it is blank): empty or holding the given bytes, with a fresh marker table; freed,
// and no longer current, when the object goes.
#pragma once

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"

#include <initializer_list>

class CTestCurrentText {
public:
    explicit CTestCurrentText(std::initializer_list<BYTE> text = {})
    {
        EngMarkTableInit(&g_eng.pfx.marks);
        m_pText = EngAllocTextBlock(8192, 2048);
        EngTextBufSetCurrent(m_pText);
        for (BYTE b : text)
            EngTextPutByte(b);
    }
    ~CTestCurrentText() { EngTextBufFree(m_pText); }
    CTestCurrentText(const CTestCurrentText&) = delete;
    CTestCurrentText& operator=(const CTestCurrentText&) = delete;

private:
    TEXTBUF* m_pText = nullptr;
};
