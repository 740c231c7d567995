// appargs.h: the host program's argument count and vector, kept for the runtime: the
// framework's application object reads the program's name and its command line from them. The
// library's entry (core/entry.h, InitStaticState) hands them over before anything else runs.
#pragma once

// Keeps argc and argv as the host hands them over.
void AppArgsKeep(int argc, char** argv);
// The arguments kept (argc 0 and null before they were handed over).
int AppArgCount();
char** AppArgVector();
