// shelltest.h: what the tests of requests from outside the program share: a recorder of the
// commands they send (through the dispatcher's test hook), each written as one line of text.
#pragma once

#include "core/dispatch.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "platform/maker/wio/wio.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A cell as text: 8-bit texts and names as they stand, wide texts narrowed, numbers with their
// type letter ("I32"), an empty cell as "-".
inline std::string ShellCellText(const TOKENPARAM& cell)
{
    switch (cell.dwType) {
    case kTpEmpty:
        return "-";
    case kTpAnsiString:
        return cell.GetPointer() != nullptr ? static_cast<const char*>(cell.GetPointer()) : "(null)";
    case kTpString: {
        std::string str = "Q";
        for (auto p = static_cast<const WCHAR16*>(cell.GetPointer()); p != nullptr && *p != 0; ++p)
            str += static_cast<char>(*p);
        return str;
    }
    case kTpFileName: {
        if ((cell.wFlags & kTpfHeapPath) != 0)
            return std::string("V") + static_cast<const char*>(cell.GetPointer());
        const auto* pName = static_cast<const QMFNAME*>(cell.GetPointer());
        char sz[300] = {};
        WioQMFNameToAnsi(pName, sz, sizeof sz);
        return std::string("V") + sz;
    }
    default:
        return std::string(1, static_cast<char>(cell.dwType)) + std::to_string(cell.GetValue());
    }
}

// Records every command of the numbers given, as "number origin: cell, cell"; each command
// answers what the test set for its number (0 unless set).
class CShellCommandLog {
public:
    explicit CShellCommandLog(std::initializer_list<WORD> numbers)
    {
        s_pLog = this;
        for (WORD w : numbers)
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, Record));
    }
    ~CShellCommandLog() { s_pLog = nullptr; }
    // What the command of that number answers from now on.
    void Answer(WORD wNumber, LONG lResult) { m_answers.push_back({wNumber, lResult}); }
    // Runs for every command recorded, before it answers (as the command's own work would).
    void OnCommand(std::function<void(CQMToken*)> fn) { m_onCommand = std::move(fn); }
    // The commands since the last call, and the log cleared.
    std::vector<std::string> Take()
    {
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    static int Record(CQMToken* pToken)
    {
        char szHead[32];
        std::snprintf(szHead, sizeof szHead, "%04X o%u:", pToken->m_wNumber, static_cast<unsigned>(pToken->m_dwOrigin));
        std::string str = szHead;
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            str += (i == 0 ? " " : ", ") + ShellCellText(pToken->Param(i));
        s_pLog->m_lines.push_back(str);
        if (s_pLog->m_onCommand)
            s_pLog->m_onCommand(pToken);
        LONG lResult = 0;
        for (const auto& a : s_pLog->m_answers) {
            if (a.first == pToken->m_wNumber)
                lResult = a.second;
        }
        return static_cast<int>(lResult);
    }

    static inline CShellCommandLog* s_pLog = nullptr;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
    std::vector<std::pair<WORD, LONG>> m_answers;
    std::vector<std::string> m_lines;
    std::function<void(CQMToken*)> m_onCommand;
};
