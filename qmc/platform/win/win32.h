// win32.h: every declaration of the Win32 subset that the program uses. Code that reads like a
// Win32 program includes this one header; the platform layer itself includes only what it uses.
#pragma once


