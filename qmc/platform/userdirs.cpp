// userdirs.cpp: the per-user folders.
#include "platform/userdirs.h"

#include "platform/path.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// Works out the current user's configuration, data, runtime and temporary folders from environment
// variables. Each Plat function builds its XDG or temporary path first and passes it to UserDir,
// which prefers a folder below QUILLMARK_HOME and asks for the chosen one to exist. A variable set
// to an empty text counts as unset, because EnvOrEmpty answers the same for both.
std::string EnvOrEmpty(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz != nullptr ? std::string(psz) : std::string();
}

std::string HomeDir()
{
    std::string s = EnvOrEmpty("HOME");
    if (!s.empty())
        return s;
    // Without HOME the account database decides; the path is copied at once because a later
    // getpwuid call may overwrite the record.
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? std::string(pw->pw_dir) : std::string("/");
}

std::string SystemTempDir()
{
    std::string s = EnvOrEmpty("TMPDIR");
    return s.empty() ? std::string("/tmp") : s;
}

// The folder below QUILLMARK_HOME when it is set, else the XDG choice.
std::string UserDir(const char* pszHomeSub, const std::string& strXdg)
{
    const std::string strHome = EnvOrEmpty("QUILLMARK_HOME");
    const std::string strDir = strHome.empty() ? strXdg : PathJoin(strHome, pszHomeSub);
    PathEnsureDir(strDir);
    return strDir;
}

std::string XdgOr(const char* pszVar, const char* pszFallbackBelowHome)
{
    const std::string strBase = EnvOrEmpty(pszVar);
    if (!strBase.empty())
        return PathJoin(strBase, "quillmark");
    return PathJoin(PathJoin(HomeDir(), pszFallbackBelowHome), "quillmark");
}

}  // namespace

std::string PlatUserConfigDir()
{
    return UserDir("config", XdgOr("XDG_CONFIG_HOME", ".config"));
}

std::string PlatUserDataDir()
{
    return UserDir("data", XdgOr("XDG_DATA_HOME", ".local/share"));
}

std::string PlatRuntimeDir()
{
    const std::string strXdg = EnvOrEmpty("XDG_RUNTIME_DIR");
    // The uid keeps users apart in a shared folder: uid 1000 without TMPDIR gets
    // /tmp/quillmark-run-1000.
    const std::string strFallback = strXdg.empty()
        ? PathJoin(SystemTempDir(), "quillmark-run-" + std::to_string(getuid()))
        : PathJoin(strXdg, "quillmark");
    return UserDir("run", strFallback);
}

std::string PlatTempDir()
{
    return UserDir("tmp", PathJoin(SystemTempDir(), "quillmark-" + std::to_string(getuid())));
}
