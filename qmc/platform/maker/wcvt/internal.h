// internal.h: what the files of the conversion service share among themselves.
#pragma once

#include "platform/maker/wcvt/pictures.h"

#include <cstdint>

// ---- pictures.cpp ----
// Whether a picture of cx x cy pixels is inside the service's limits (both sides at least 1).
[[nodiscard]] bool WcvtPictureSizeOk(int64_t cx, int64_t cy);
// Makes room for the picture's pixels, every one set to crFill.
void WcvtPictureAlloc(WCVTPICTURE* pPicture, int cx, int cy, DWORD crFill);

// ---- bmpfile.cpp ----
[[nodiscard]] int WcvtReadBmp(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture);
[[nodiscard]] int WcvtWriteBmp(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut);

// ---- giffile.cpp ----
[[nodiscard]] int WcvtReadGif(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture);
[[nodiscard]] int WcvtWriteGif(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut);

// ---- jpegfile.cpp ----
[[nodiscard]] int WcvtReadJpeg(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture);
[[nodiscard]] int WcvtWriteJpeg(const WCVTPICTURE& picture, const WCVTWRITEOPTIONS& options, std::vector<BYTE>* pOut);
[[nodiscard]] int WcvtReadPng(const BYTE* pData, size_t cb, WCVTPICTURE* pPicture);

// ---- expopts.cpp ----
// The write options for a conversion to nTo: the graphic options last set
// (WshxCVTSetGraphicOptions) and, over them, the export options in the information block
// pInfo (a CVTINFO, or null).
void WcvtWriteOptionsFor(int nTo, const void* pInfo, WCVTWRITEOPTIONS* pOptions);
