// prnpacket.h: the command packet the print client hands the spool process through the
// mailbox: 1,606 bytes, little-endian, every byte not named below zero.
#pragma once

#include "platform/win/wintypes.h"

#include <array>

inline constexpr size_t kPrnPacketSize = 1606;
inline constexpr size_t kPrnPacketVerb = 0;          // ASCII command word, zero-padded
inline constexpr size_t kPrnPacketVerbSize = 10;
inline constexpr size_t kPrnPacketClient = 10;       // client identifier ("QM9" and a zero byte)
inline constexpr size_t kPrnPacketAppName = 14;      // application name, zero-terminated (PRINT)
inline constexpr size_t kPrnPacketAppNameSize = 20;
inline constexpr size_t kPrnPacketJob = 34;          // a fresh job number, or the printed job's
inline constexpr size_t kPrnPacketFlags = 38;        // PRINT: kPrnFlagNoStatus
inline constexpr size_t kPrnPacketJobFile = 46;      // job file path (PRINT)
inline constexpr size_t kPrnPacketPrinter = 306;     // printer name (PRINT)
inline constexpr size_t kPrnPacketPort = 566;        // port name (PRINT)
inline constexpr size_t kPrnPacketTitle = 826;       // UTF-16 title, at most 129 characters (PRINT)
inline constexpr size_t kPrnPacketLanguage = 1086;   // language code (PRINT)
inline constexpr size_t kPrnPacketSummary = 1346;    // the job summary's first 16 bytes, 8 zeros (PRINT)
inline constexpr size_t kPrnPacketTextSize = 260;    // each text field above
inline constexpr size_t kPrnPacketTitleChars = 129;
inline constexpr size_t kPrnPacketSummaryCopied = 16;
inline constexpr size_t kPrnJobSummarySize = 24;
inline constexpr DWORD kPrnFlagNoStatus = 0x1;       // status tracking is disabled

inline constexpr char kPrnCmdConnect[] = "CONNECT";
inline constexpr char kPrnCmdRegister[] = "REGCLNT";
inline constexpr char kPrnCmdUnregister[] = "UREGCLNT";
inline constexpr char kPrnCmdPrint[] = "PRINT";

using PRNPACKET = std::array<BYTE, kPrnPacketSize>;
