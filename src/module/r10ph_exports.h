/* The four functions that libr10ph.so exports to its host, with C linkage and by name. */
#ifndef R10PH_EXPORTS_H
#define R10PH_EXPORTS_H

#include <stdint.h>

/*
 * Calling order: load the library (start-up runs), DBSyncXE once, SetEmpresa whenever the
 * company changes, Ex_F_RMapaRegistroPHV6 each time the user asks for the report, LibExit, unload.
 *
 * Errors: none of the functions returns a status. A failure leaves the function as a C++
 * exception derived from std::runtime_error, whose what() is the message (UTF-8). Its own class
 * is private to the library, so a host catches std::runtime_error or std::exception, whose type
 * information libstdc++ shares across libraries. A function called before DBSyncXE has connected
 * (where it needs the database), or any function called after LibExit, raises such an error too.
 */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define R10PH_EXPORT __attribute__((visibility("default")))
#else
#define R10PH_EXPORT
#endif

/*
 * Opens the database session. ignored1 and ignored2 are not read. connectionText is a
 * zero-terminated text in the local 8-bit encoding: lines "NAME=value" separated by CR LF, LF or
 * CR, with the names "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT COMPANY" (compared
 * without regard to case; the first line of a name counts). A null pointer reads as an empty text.
 */
R10PH_EXPORT void DBSyncXE(uint32_t ignored1, uint32_t ignored2, const char* connectionText);

/* Makes company the session's company. */
R10PH_EXPORT void SetEmpresa(double company);

/*
 * Opens the report window. ignored is not read. modalFlag carries a Boolean in its low byte:
 * (modalFlag & 0xFF) != 0 means modal; the three upper bytes are not read, as a host passing a
 * one-byte Boolean in a 32-bit slot may leave anything there.
 */
R10PH_EXPORT void Ex_F_RMapaRegistroPHV6(uint32_t ignored, uint32_t modalFlag);

/* Releases the windows and the database session; a second call does nothing. */
R10PH_EXPORT void LibExit(void);

/* Function pointer types for hosts that resolve the exports with dlsym. */
typedef void (*R10phDBSyncXE)(uint32_t, uint32_t, const char*);
typedef void (*R10phSetEmpresa)(double);
typedef void (*R10phExFRMapaRegistroPHV6)(uint32_t, uint32_t);
typedef void (*R10phLibExit)(void);

#ifdef __cplusplus
}
#endif

#endif
