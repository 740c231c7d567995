// watchedfiles.cpp: the files the engine watches for changes made outside it.
#include "engine/watchedfiles.h"

#include "platform/maker/wio/wiofind.h"

ENGWATCHEDFILE g_engWatched[kEngWatchedFiles]{};

int FilWatchedTimesChanged(FILETIME* pftStored1, FILETIME* pftStored2)
{
    FILETIME* apftStored[kEngWatchedFiles] = {pftStored1, pftStored2};
    int nChanged = 0;
    for (int i = 0; i < kEngWatchedFiles; ++i) {
        const ENGWATCHEDFILE& w = g_engWatched[i];
        if (w.pName == nullptr)
            continue;
        if (w.fChanged)
            nChanged = 1;
        FILETIME ft{};
        if (WioFindFirst(w.pName, &ft) != 0)
            continue;
        FILETIME& stored = *apftStored[i];
        if (ft.dwLowDateTime != stored.dwLowDateTime || ft.dwHighDateTime != stored.dwHighDateTime) {
            stored = ft;
            nChanged = 1;
        }
    }
    return nChanged;
}
