// main.cpp: the host program. It loads the application library that lies beside it, hands it
// the command line and runs it; the library does everything else.
#include "programdir.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace {

// The arguments after the program's name as one command line: joined by single blanks, an
// argument holding a blank, tab or line end put in double quotes.
std::string CommandLine(int argc, char** argv)
{
    std::string strLine;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        if (!strLine.empty())
            strLine += ' ';
        if (strArg.find_first_of(" \t\n\r") != std::string::npos)
            strLine += '"' + strArg + '"';
        else
            strLine += strArg;
    }
    return strLine;
}

// What the library's InitStaticState takes.
struct STATICSTATEARGS {
    int argc;
    char** argv;
};

constexpr int kShowNormal = 1;

}  // namespace

int main(int argc, char** argv)
{
    const std::string strLib = ProgramDir() + "/libquillmark.so";
    void* hLib = dlopen(strLib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (hLib == nullptr) {
        std::fprintf(stderr, "quillmark: cannot load %s: %s\n", strLib.c_str(), dlerror());
        return 1;
    }
    using INITFN = void (*)(const STATICSTATEARGS*);
    using STARTFN = int (*)(void*, unsigned, void*, char*, int);
    auto pfnInit = reinterpret_cast<INITFN>(dlsym(hLib, "InitStaticState"));
    auto pfnStart = reinterpret_cast<STARTFN>(dlsym(hLib, "StartApp"));
    if (pfnInit == nullptr || pfnStart == nullptr) {
        std::fprintf(stderr, "quillmark: %s lacks its entry points\n", strLib.c_str());
        return 1;
    }
    const STATICSTATEARGS args{argc, argv};
    pfnInit(&args);
    std::string strCmdLine = CommandLine(argc, argv);
    return pfnStart(/*hInstance=*/nullptr, /*reserved=*/0, /*hPrevInstance=*/nullptr, strCmdLine.data(), kShowNormal);
}
