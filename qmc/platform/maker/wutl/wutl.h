// wutl.h: the command-line scanner of the shared library's utility part. A task-parameter block
// keeps the arguments of one command line; the scanner hands each argument to the caller's
// callback with its switch name, its value and two ordering keys.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// One argument of a scanned command line. A switch ("-name" or "-name=value") has a name and,
// after the first '=', a value; a bare argument has only a value. The texts live as long as
// the block that holds them.
struct WUTLPARAM {
    bool fSwitch;              // began with '-'
    bool fHasValue;            // a switch with '=', or a bare argument
    std::string strName;       // the switch's name without its '-'
    std::string strValue;      // the value, quotes removed
    DWORD dwMajor;             // the argument's position from 1
    DWORD dwMinor;             // always 0: one argument is one record
};

// The task-parameter block: the arguments of the last line scanned into it.
struct WUTLTASKPARAM {
    std::vector<WUTLPARAM> params;
};

// Called once per argument, in the line's order: the switch name (null for a bare argument),
// the value (null for a switch without '='), the two ordering keys. Its answer is not read.
using WUTLPARAMCALLBACK = int (*)(LPCSTR pszSwitch, LPCSTR pszValue, DWORD dwMajor, DWORD dwMinor);

// A new, empty block; NULL with ERROR_NOT_ENOUGH_MEMORY when it cannot be made.
[[nodiscard]] WUTLTASKPARAM* WutlAllocTaskParam();
// Frees a block; NULL is allowed.
void WutlFreeTaskParam(WUTLTASKPARAM* pBlock);

// Splits pszCmdLine into arguments (see docs/command-line.md), keeps them in pBlock in place of
// what it held and calls pfnCallback for each. A null line counts as empty. Answers the number
// of arguments, or -1 (ERROR_INVALID_PARAMETER) for a null block or callback.
int WutlFindParams(LPCSTR pszCmdLine, WUTLTASKPARAM* pBlock, WUTLPARAMCALLBACK pfnCallback);

// Whether a character separates arguments outside quotes: blank, tab, line feed, carriage return.
[[nodiscard]] inline bool WutlIsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The splitting alone: the arguments of a line, in order.
[[nodiscard]] std::vector<WUTLPARAM> WutlSplitParams(LPCSTR pszCmdLine);

// The shared-components folder into pszOut (cbOut bytes with the terminator), without a
// trailing separator: the suite's shared components are installed beside the program, so it
// is the folder of the program's module file. 0 (an empty text when cbOut is not 0) when the
// program's path cannot be read or the folder does not fit; else its length.
int WutlGetSharedPath(LPSTR pszOut, int cbOut);
