// entry.cpp: the library's exported entry points.
#include "core/entry.h"

#include "core/qmexception.h"
#include "platform/win/present/present.h"

#include <cstdio>

namespace {
int s_argc = 0;
char** s_argv = nullptr;
}  // namespace

void InitStaticState(int argc, char** argv)
{
    s_argc = argc;
    s_argv = argv;
}

int AppArgCount() { return s_argc; }
char** AppArgVector() { return s_argv; }

int StartApp()
{
    try {
        // On a desktop the windows are shown there and the desktop's input feeds the message
        // loop of this thread; without one (or with QUILLMARK_HEADLESS=1) the program runs
        // headless.
        PresentStart();
        // SEAM: the application object, its start-up and the message loop run here once the
        // application core is built; until then the program starts and ends at once.
        PresentStop();
        return 0;
    } catch (const CQuillmarkException& e) {
        std::fprintf(stderr, "quillmark: engine failure %d\n", e.GetCode());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "quillmark: unexpected failure\n");
        return 1;
    }
}
