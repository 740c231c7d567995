// curlcalls.cpp: the libcurl routines the program calls (the FTP transfers of published files),
// opened at the first transfer (outlib.h).
#include "platform/outlibs/outlib.h"

#include <cstdarg>
#include <curl/curl.h>

#define QM_FORWARD_CURL(RET, NAME, PARAMS, ARGS) QM_OUTLIB_FORWARD(QM_SONAME_CURL, RET, NAME, PARAMS, ARGS)

QM_FORWARD_CURL(CURL *, curl_easy_init, (void), ())
QM_FORWARD_CURL(CURLcode, curl_easy_perform, (CURL *a0), (a0))
QM_FORWARD_CURL(CURLcode, curl_global_init, (long int a0), (a0))
QM_FORWARD_CURL(char *, curl_easy_escape, (CURL *a0, const char *a1, int a2), (a0, a1, a2))
QM_FORWARD_CURL(struct curl_slist *, curl_slist_append, (struct curl_slist *a0, const char *a1), (a0, a1))
QM_FORWARD_CURL(void, curl_easy_cleanup, (CURL *a0), (a0))
QM_FORWARD_CURL(void, curl_easy_reset, (CURL *a0), (a0))
QM_FORWARD_CURL(void, curl_free, (void *a0), (a0))
QM_FORWARD_CURL(void, curl_slist_free_all, (struct curl_slist *a0), (a0))

// The option and information calls take one more argument, a long, a curl_off_t, a pointer or a
// callback: each travels in one 64-bit word, so it is passed on as one.
extern "C" CURLcode(curl_easy_setopt)(CURL* hCurl, CURLoption option, ...)
{
    static const auto pfn =
        reinterpret_cast<decltype(&curl_easy_setopt)>(OutLibSymbol(QM_SONAME_CURL, "curl_easy_setopt"));
    va_list args;
    va_start(args, option);
    void* pvValue = va_arg(args, void*);
    va_end(args);
    return pfn(hCurl, option, pvValue);
}

extern "C" CURLcode(curl_easy_getinfo)(CURL* hCurl, CURLINFO info, ...)
{
    static const auto pfn =
        reinterpret_cast<decltype(&curl_easy_getinfo)>(OutLibSymbol(QM_SONAME_CURL, "curl_easy_getinfo"));
    va_list args;
    va_start(args, info);
    void* pvResult = va_arg(args, void*);
    va_end(args);
    return pfn(hCurl, info, pvResult);
}
