// filetime.h: gives a test's file a last-write time in local time, for tests of what the
// program reads back from a file's date.
#pragma once

#include <ctime>
#include <string>
#include <utime.h>

// Sets the file's access and write time to the local moment given; FALSE when it cannot.
inline bool TestSetFileLocalTime(const std::string& strPath, int nYear, int nMonth, int nDay, int nHour, int nMinute,
                                 int nSecond)
{
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    const utimbuf times{t, t};
    return utime(strPath.c_str(), &times) == 0;
}
