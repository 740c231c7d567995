// programdir.h: the folder of the running program, shared by the programs beside the library.
#pragma once

#include <string>
#include <unistd.h>

// The folder of this program, from /proc, so the library is found wherever we are installed.
inline std::string ProgramDir()
{
    char sz[4096];
    const ssize_t n = readlink("/proc/self/exe", sz, sizeof(sz) - 1);
    if (n <= 0)
        return ".";
    std::string s(sz, static_cast<size_t>(n));
    const size_t iSlash = s.rfind('/');
    return iSlash == std::string::npos ? std::string(".") : s.substr(0, iSlash);
}
