// main.cpp: the spool program, Spoolhost100.EXE. It loads the application library that lies
// beside it and runs the spool server there with its arguments.
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// The folder of this program, from /proc, so the library is found wherever we are installed.
std::string ProgramDir()
{
    char sz[4096];
    const ssize_t n = readlink("/proc/self/exe", sz, sizeof(sz) - 1);
    if (n <= 0)
        return ".";
    std::string s(sz, static_cast<size_t>(n));
    const size_t iSlash = s.rfind('/');
    return iSlash == std::string::npos ? std::string(".") : s.substr(0, iSlash);
}

constexpr int kCannotLoad = 2;

}  // namespace

int main(int argc, char** argv)
{
    const std::string strLib = ProgramDir() + "/libquillmark.so";
    void* hLib = dlopen(strLib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (hLib == nullptr) {
        std::fprintf(stderr, "Spoolhost100: cannot load %s: %s\n", strLib.c_str(), dlerror());
        return kCannotLoad;
    }
    using MAINFN = int (*)(int, char**);
    auto pfnMain = reinterpret_cast<MAINFN>(dlsym(hLib, "SpoolServerMain"));
    if (pfnMain == nullptr) {
        std::fprintf(stderr, "Spoolhost100: %s lacks SpoolServerMain\n", strLib.c_str());
        return kCannotLoad;
    }
    return pfnMain(argc, argv);
}
