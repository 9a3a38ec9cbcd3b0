// The two log files and the program's one fatal-error path.
#pragma once

#include <cstdio>

extern FILE* Err_log;  // "error.log", or null before it is opened
extern FILE* Out_log;  // "output.log", or null

// Opens "output.log" with mode; 1 on success, 0 on failure.
int VLinitlog(const char* mode_string);
// Writes to "output.log"; fatal when it is not open.
void VLolog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens "error.log" unless it is open already; 1 when it is open afterwards.
int init_error_log(const char* mode_string);
// Writes to "error.log". done == 0: warning, returns. done != 0: closes the
// display and the logs, echoes the message, waits 2 s and exits with status done.
void VLelog(int done, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Puts both logs in folder (with its trailing "/") instead of the working
// folder; for an installed program, before anything is logged.
void VLlog_set_folder(const char* folder);

// The display side of the fatal path: close_display shuts the display down
// before the message is echoed, wait(ms) pauses after it so that it can be
// read. The platform installs its own when it starts (and the program's
// start-up before anything else); without them neither happens.
typedef void (*VLfatalclose)();
typedef void (*VLfatalwait)(int ms);
void VLlog_set_display_hooks(VLfatalclose close_display, VLfatalwait wait);

// The message of a fatal error shown on the display before it closes (an
// alert the user dismisses, or a few seconds); installed by the program's
// start-up where there is a window to show it in. Null: nothing is shown.
typedef void (*VLfatalshow)(const char* message);
void VLlog_set_fatal_alert(VLfatalshow show);

// While a file is being read, context() says where (file, line, text) as
// whole lines; the fatal path adds it after the message in the log, the
// alert and the echo. Null: nothing is added.
typedef const char* (*VLfatalcontext)();
void VLlog_set_fatal_context(VLfatalcontext context);

// Test-only: shortens the 2-second wait of the fatal path. The program never calls it.
void VLlog_set_fatal_wait_ms(int ms);
// Test-only (fuzz harness): when set, the fatal path calls handler(status) in
// place of exit, once the display and the logs are closed; the harness unwinds
// from it. Null restores exit. The program never calls it.
typedef void (*VLfatalhandler)(int status);
void VLlog_set_fatal_handler(VLfatalhandler handler);
