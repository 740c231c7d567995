// wtime.cpp: the shared library's time text over the locale's time picture.
#include "platform/maker/wtim/wtime.h"

#include "platform/win/winlocale.h"

#include <cstdio>
#include <string>

namespace {

// The run of the same picture letter starting at i (1 or more).
size_t RunLength(const std::string& pic, size_t i)
{
    size_t n = 1;
    while (i + n < pic.size() && pic[i + n] == pic[i])
        ++n;
    return n;
}

std::string Number(int n, bool fTwoDigits)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, fTwoDigits ? "%02d" : "%d", n);
    return sz;
}

std::string LocaleText(LCTYPE type, const char* pszDefault)
{
    char sz[80] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, int(sizeof sz)) == 0)
        return pszDefault;
    return sz;
}

} // namespace

int WtimeWptimeToStr(const WPTIME* pTime, char* pszOut, size_t cbOut)
{
    if (pTime == nullptr || pszOut == nullptr || cbOut == 0)
        return 0;
    const std::string pic = LocaleText(LOCALE_STIMEFORMAT, "HH:mm:ss");
    const int nHour = pTime->bHour % 24;
    std::string out;
    for (size_t i = 0; i < pic.size();) {
        const char c = pic[i];
        if (c == '\'') {
            // Quoted text up to the next quote; two quotes stand for one.
            size_t j = i + 1;
            while (j < pic.size() && pic[j] != '\'')
                out += pic[j++];
            i = j + 1;
            continue;
        }
        const size_t n = RunLength(pic, i);
        switch (c) {
        case 'h': out += Number(nHour % 12 == 0 ? 12 : nHour % 12, n > 1); break;
        case 'H': out += Number(nHour, n > 1); break;
        case 'm': out += Number(pTime->bMinute, n > 1); break;
        case 's': out += Number(pTime->bSecond, n > 1); break;
        case 't': {
            const std::string marker = LocaleText(nHour < 12 ? LOCALE_S1159 : LOCALE_S2359, nHour < 12 ? "AM" : "PM");
            out += n > 1 ? marker : marker.substr(0, 1);
            break;
        }
        default: out.append(n, c); break;
        }
        i += n;
    }
    const size_t cb = out.size() < cbOut ? out.size() : cbOut - 1;
    out.copy(pszOut, cb);
    pszOut[cb] = '\0';
    return int(cb);
}
