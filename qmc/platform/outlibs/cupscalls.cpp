// cupscalls.cpp: the CUPS routines the print system calls (qmc/print/cups.cpp), opened at the
// first question to the print system (outlib.h).
#ifdef QM_HAVE_CUPS
#include "platform/outlibs/outlib.h"

#include <cups/cups.h>
#include <cups/ipp.h>

// Gives the program its own definitions of the CUPS and IPP functions, so callers use the ordinary
// header declarations without a start-up dependency on the library. Each one expands to a C
// function that asks OutLibSymbol for the real address on its first run, keeps it in a local
// static and calls through it from then on. A library or routine that cannot be found aborts the
// process instead of returning an error to the caller.
#define QM_FORWARD_CUPS(RET, NAME, PARAMS, ARGS) QM_OUTLIB_FORWARD(QM_SONAME_CUPS, RET, NAME, PARAMS, ARGS)

// PARAMS and ARGS bring their own parentheses, which keep their commas inside one macro argument.
// A parameter list that differs from the header's declaration fails to compile, because C
// functions cannot be overloaded.
QM_FORWARD_CUPS(const char *, cupsLastErrorString, (void), ())
QM_FORWARD_CUPS(const char *, ippGetString, (ipp_attribute_t *a0, int a1, const char **a2), (a0, a1, a2))
QM_FORWARD_CUPS(cups_dest_t *, cupsGetNamedDest, (http_t *a0, const char *a1, const char *a2), (a0, a1, a2))
QM_FORWARD_CUPS(cups_dinfo_t *, cupsCopyDestInfo, (http_t *a0, cups_dest_t *a1), (a0, a1))
QM_FORWARD_CUPS(int, cupsAddOption, (const char *a0, const char *a1, int a2, cups_option_t **a3), (a0, a1, a2, a3))
QM_FORWARD_CUPS(int, cupsGetDestMediaByIndex, (http_t *a0, cups_dest_t *a1, cups_dinfo_t *a2, int a3, unsigned int a4, cups_size_t *a5), (a0, a1, a2, a3, a4, a5))
QM_FORWARD_CUPS(int, cupsGetDestMediaCount, (http_t *a0, cups_dest_t *a1, cups_dinfo_t *a2, unsigned int a3), (a0, a1, a2, a3))
QM_FORWARD_CUPS(int, cupsGetDests2, (http_t *a0, cups_dest_t **a1), (a0, a1))
QM_FORWARD_CUPS(int, cupsGetJobs2, (http_t *a0, cups_job_t **a1, const char *a2, int a3, int a4), (a0, a1, a2, a3, a4))
QM_FORWARD_CUPS(int, cupsPrintFile2, (http_t *a0, const char *a1, const char *a2, const char *a3, int a4, cups_option_t *a5), (a0, a1, a2, a3, a4, a5))
QM_FORWARD_CUPS(int, ippGetCount, (ipp_attribute_t *a0), (a0))
QM_FORWARD_CUPS(int, ippGetResolution, (ipp_attribute_t *a0, int a1, int *a2, ipp_res_t *a3), (a0, a1, a2, a3))
QM_FORWARD_CUPS(ipp_attribute_t *, cupsFindDestSupported, (http_t *a0, cups_dest_t *a1, cups_dinfo_t *a2, const char *a3), (a0, a1, a2, a3))
QM_FORWARD_CUPS(void, cupsFreeDestInfo, (cups_dinfo_t *a0), (a0))
QM_FORWARD_CUPS(void, cupsFreeDests, (int a0, cups_dest_t *a1), (a0, a1))
QM_FORWARD_CUPS(void, cupsFreeJobs, (int a0, cups_job_t *a1), (a0, a1))
QM_FORWARD_CUPS(void, cupsFreeOptions, (int a0, cups_option_t *a1), (a0, a1))
#endif
