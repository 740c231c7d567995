// namedcommands.h: the program's commands sent by their names in the command table (the test
// uses the resource file that holds the table, WresUseFile), and text typed as the keyboard
// types it.
#pragma once

#include "core/catalogue.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/tokenparam.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// The number of the command of that name (a failed check when there is none).
inline WORD TestCommandNumber(const char* pszName)
{
    WORD w = 0;
    EXPECT_TRUE(TokNameToNumber(pszName, &w)) << pszName;
    return w;
}

// Sends the command of that number with integer parameters (a command the table leaves
// unnamed); its result.
inline int TestSendCommandNumber(WORD wNumber, std::initializer_list<LONG> params = {})
{
    CQMToken tok(wNumber);
    if (params.size() != 0)
        (void)tok.SetParamCount(UINT(params.size()));
    UINT i = 0;
    for (LONG l : params)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}

// Sends the command of that name with integer parameters; its result.
inline int TestSendCommand(const char* pszName, std::initializer_list<LONG> params = {})
{
    return TestSendCommandNumber(TestCommandNumber(pszName), params);
}

// Types the text with the typing command, as the keyboard does; '|' is a hard return.
inline int TestTypeText(const char* psz)
{
    std::u16string s;
    for (const char* p = psz; *p != 0; ++p)
        s.push_back(*p == '|' ? char16_t(0xF90A) : char16_t(BYTE(*p)));
    CQMToken tok(TestCommandNumber("KeyType"));
    (void)tok.SetParamCount(1);
    tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
    return tok.Send();
}

// The first cell of the query of that name (an env query: a setting where the cursor stands);
// -1 when it answers nothing.
inline LONG TestEnvSetting(const char* pszQuery)
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(TestCommandNumber(pszQuery), nullptr, 0, &cCells);
    const LONG l = pCells != nullptr && cCells >= 1 ? LONG(pCells[0].GetValue()) : -1;
    (void)EngParamArrayFree(pCells);
    return l;
}
