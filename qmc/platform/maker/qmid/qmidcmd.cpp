// qmidcmd.cpp: command lookup by number in the menu library.
#include "platform/maker/qmid/qmid.h"

#include <map>
#include <new>

struct QMIDCOMMAND {
    WORD wNumber;
    int cParams;
    DWORD dwParamFlags;
};

HQMIDLIB g_hQmidAppLibrary = nullptr;

namespace {

QMIDSEAMLOG s_log;
struct KNOWNCOMMAND {
    int cParams;
    DWORD dwParamFlags;
};
std::map<WORD, KNOWNCOMMAND> s_knownCommands;   // filled only by tests

}  // namespace

// SEAM: the menu library's command list is not built yet, so no command is known (apart from
// those a test names) and callers keep their own parameter counts. The full lookup will search
// the library's command definitions by product atom and number.
HQMIDCMD QmidCommandFindByID(HQMIDLIB hLibrary, ATOM atomProduct, WORD wNumber)
{
    ++s_log.cFindByID;
    s_log.hLastLibrary = hLibrary;
    s_log.atomLastProduct = atomProduct;
    s_log.wLastNumber = wNumber;
    const auto it = s_knownCommands.find(wNumber);
    if (it == s_knownCommands.end())
        return nullptr;
    return new (std::nothrow) QMIDCOMMAND{wNumber, it->second.cParams, it->second.dwParamFlags};
}

// SEAM: answers the count of a command found above; the full library reads the command's
// parameter definitions.
int QmidCommandGetParamCount(HQMIDCMD hCommand)
{
    ++s_log.cGetParamCount;
    return hCommand != nullptr ? hCommand->cParams : 0;
}

// SEAM: the parameters of a command found above, numbered from 1; every one carries the flags
// the test gave its command. The full library reads them from the command's definitions.
UINT_PTR QmidParamFindByOrdinal(HQMIDCMD hCommand, int iOrdinal)
{
    if (hCommand == nullptr || iOrdinal < 0 || iOrdinal >= hCommand->cParams)
        return 0;
    return static_cast<UINT_PTR>(iOrdinal) + 1;
}

// SEAM: see QmidParamFindByOrdinal.
DWORD QmidParamGetFlags(HQMIDCMD hCommand, UINT_PTR hParam)
{
    return hCommand != nullptr && hParam != 0 ? hCommand->dwParamFlags : 0;
}

// SEAM: frees the record made above.
void QmidCommandRelease(HQMIDCMD hCommand)
{
    ++s_log.cRelease;
    delete hCommand;
}

const QMIDSEAMLOG& QmidSeamLog()
{
    return s_log;
}

void QmidSeamKnowCommand(WORD wNumber, int cParams, DWORD dwParamFlags)
{
    s_knownCommands[wNumber] = KNOWNCOMMAND{cParams, dwParamFlags};
}

void QmidSeamReset()
{
    s_knownCommands.clear();
    s_log = QMIDSEAMLOG{};
}
