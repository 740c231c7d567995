// online.cpp: the online service program and the online topics on the product's web site.
#include "core/online.h"

#include "core/cmdline.h"
#include "core/locale.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/engsupport.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tvxutl/tvxutl.h"
#include "platform/win/codepage.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <string>

namespace {

enum : WORD {
    kCmdOnlineFirst = 0x86A1,
    kCmdOnlineLast = 0x86A8,
};
// The topics of the online commands, in command order.
const char* const kOnlineTopics[] = {"bacommunity", "printing", "fonts", "macros",
                                     "techsupport", "tips", "learning", "sb"};
inline constexpr char kProductCode[] = "QM";
// The box name is read into a buffer of this many characters.
inline constexpr int kBoxNameChars = 256;

// A text cell as UTF-8: an engine text or an 8-bit text; empty for anything else.
std::string ParamText(const CQMToken& tok, UINT i)
{
    if (tok.ParamIsString(i) && tok.ParamPointer(i) != nullptr) {
        const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(pwz), wstrlen(pwz));
    }
    if (tok.IsParamTypeN(i) && tok.ParamPointer(i) != nullptr)
        return static_cast<const char*>(tok.ParamPointer(i));
    return {};
}

// The first two letters of the language in force at the cursor, else of the suite language.
std::string PositionLanguage()
{
    const WORD w = g_eng.wDocLanguage;
    if (w != 0)
        return std::string{char(w & 0xFF), char(w >> 8)};
    char sz[16] = {};
    (void)SysGetSuiteLanguage(sz);
    return std::string(sz, std::min<size_t>(2, std::char_traits<char>::length(sz)));
}

}  // namespace

int LaunchOnlineService(CQMToken* pToken)
{
    const std::string strProgram = ParamText(*pToken, 0);
    const std::string strArgs = ParamText(*pToken, 1);
    // The request as one line would be: the program, a blank, the arguments.
    if (strProgram.empty() || strProgram.size() + 1 + strArgs.size() > kAppLaunchMaxChars)
        return ERROR_INVALID_PARAMETER;
    if (!PlatCreateProcessArgv(strProgram.c_str(), AppSplitCommandLine(strArgs.c_str()), nullptr))
        return int(GetLastError());
    return 0;
}

int CmdOnlineTopic(CQMToken* pToken)
{
    const WORD wNumber = pToken->m_wNumber;
    if (wNumber < kCmdOnlineFirst || wNumber > kCmdOnlineLast) {
        CQMToken browse(0);
        if (browse.SetParamCount(1) != 0 && browse.SetParamAnsiString(0, kAppHomePageUrl) != 0)
            (void)WebLaunchWebBrowser(&browse);
        return 0;
    }
    char szBox[kBoxNameChars + 1] = {};
    (void)BOXIDGetBoxName(szBox, kBoxNameChars);
    const char* pszPlace = pToken->m_dwOrigin == kTokOriginProgram ? "toolbar" : "menu";
    (void)WEBSendProductURL(0, PositionLanguage().c_str(), 0, szBox, kProductCode,
                            kOnlineTopics[wNumber - kCmdOnlineFirst], 0, pszPlace, 0, 0);
    return 0;
}
