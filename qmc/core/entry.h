// entry.h: the two functions the library exports to its host program.
#pragma once

#define QM_EXPORT extern "C" __attribute__((visibility("default")))

// Hands the program's argument count and vector to the runtime before anything else runs.
QM_EXPORT void InitStaticState(int argc, char** argv);
// Runs the whole application and answers its exit code. No exception leaves it.
QM_EXPORT int StartApp();

// The arguments kept by InitStaticState (argc 0 and null before it ran).
int AppArgCount();
char** AppArgVector();
