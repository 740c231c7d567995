// appargs.cpp: the host program's argument count and vector.
#include "platform/afx/appargs.h"

namespace {
int s_argc = 0;
char** s_argv = nullptr;
}  // namespace

void AppArgsKeep(int argc, char** argv)
{
    s_argc = argc;
    s_argv = argv;
}

int AppArgCount() { return s_argc; }
char** AppArgVector() { return s_argv; }
