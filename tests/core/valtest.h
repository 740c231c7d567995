// valtest.h: building command tokens from a short list of cells, for the validator and
// availability tests, and resetting every stand-in those tests read.
#pragma once

#include "core/catalogue.h"
#include "core/token.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

// One cell of a test token: a type letter with a number, a floating value or a text; 0 leaves
// the cell unfilled.
struct TESTCELL {
    char cType = 0;
    LONG lValue = 0;
    double dValue = 0;
    const WCHAR16* pwzText = nullptr;
};

inline TESTCELL CI(LONG l) { return {'I', l}; }
inline TESTCELL CE(LONG l) { return {'E', l}; }
inline TESTCELL CC(LONG l) { return {'C', l}; }
inline TESTCELL CU(LONG l) { return {'U', l}; }
inline TESTCELL CH(LONG l) { return {'H', l}; }           // a measure, 1/1200 inch
inline TESTCELL CD(double d) { return {'D', 0, d}; }        // centimetres, floating
inline TESTCELL CJ(double d) { return {'J', 0, d}; }        // a real, floating
inline TESTCELL CQ(const WCHAR16* pwz) { return {'Q', 0, 0, pwz}; }
inline TESTCELL CP() { return {'^', 0}; }                   // a borrowed pointer
inline TESTCELL CNone() { return {}; }                      // an unfilled cell

inline const WCHAR16 kTestTextA[] = {'a', 0};
inline const WCHAR16 kTestTextEmpty[] = {0};
inline const WCHAR16 kTestTextFive[] = {'5', 0};

// Fills a token's cells from the list (or a table row's vector of cells).
template <typename CELLS>
inline void FillTokenFrom(CQMToken& tok, const CELLS& cells)
{
    ASSERT_EQ(tok.SetParamCount(static_cast<UINT>(cells.size())), 1);
    UINT i = 0;
    static int s_pointee = 0;
    for (const TESTCELL& c : cells) {
        switch (c.cType) {
        case 0: break;
        case 'I': tok.SetParamInteger(i, c.lValue); break;
        case 'E': tok.SetParamTypeE(i, c.lValue); break;
        case 'C': tok.SetParamEnum(i, c.lValue); break;
        case 'U': tok.SetParamU16(i, c.lValue); break;
        case 'H': {
            TOKENPARAM cell;
            cell.Init();
            cell.SetTypeH(c.lValue, 0);
            tok.SetParamFromCell(i, cell);
            break;
        }
        case 'Q': tok.SetParamString(i, c.pwzText); break;
        case '^': tok.SetParamPointer(i, &s_pointee); break;
        case 'D':
        case 'J': {
            TOKENPARAM cell;
            cell.dwType = static_cast<DWORD>(c.cType);
            cell.wFlags = 0;
            std::memcpy(cell.abValue, &c.dValue, sizeof c.dValue);
            tok.SetParamFromCell(i, cell);
            break;
        }
        default: ADD_FAILURE() << "unknown test cell type " << c.cType;
        }
        ++i;
    }
}
inline void FillToken(CQMToken& tok, std::initializer_list<TESTCELL> cells)
{
    FillTokenFrom(tok, cells);
}
inline void FillToken(CQMToken& tok, const std::vector<TESTCELL>& cells)
{
    FillTokenFrom(tok, cells);
}

// The number of a command by its automation name; fails the test when there is none.
inline WORD CmdNumber(const char* pszName)
{
    WORD w = 0;
    EXPECT_TRUE(TokNameToNumber(pszName, &w)) << pszName;
    return w;
}
