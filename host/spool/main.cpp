// main.cpp: the spool program, Spoolhost100.EXE. It loads the application library that lies
// beside it and runs the spool server there with its arguments.
#include "../programdir.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace {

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
