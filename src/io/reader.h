// Keyword record reader shared by the configuration and record files, and
// small file helpers.
#pragma once

#include <cstdio>

enum ReaderStatusType { READ_INIT = 1, READ_PROCESS = 2, READ_FINAL = 3 };

// Record callback: 1 to go on, 0 to stop with failure.
typedef int (*VLreaderfunc)(char* buffer, ReaderStatusType status, void* data);

constexpr int VL_WORD_MAX = 80;         // longest word the driver reads
constexpr int VL_FORMAT_MAXWORDS = 11;  // keyword names in one format statement
constexpr int VL_FORMAT_WORDLEN = 12;   // longest format keyword name

extern FILE* VLDbfp;  // the reader's current file

int VLgenreader(FILE* file, VLreaderfunc reader_func, const char* dbident, void* data);
// Line (from 1) of the reader's current file on which the last word read by
// VLrdword, VLrdphrase or VLrdstringeol began, also once VLgenreader has
// returned; for messages about the file.
int VLrdline();
int VLrdword(char* string, int size);
int VLrdphrase(char* string, int size);
int VLrdstringeol(char* string, int size);
long VLrdinteger();
double VLrdreal();
int VLrdboolean();
int VLrdformat(int* numwords, char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1]);

FILE* VLopen(const char* filename, const char* mode);
long VLfilesize(FILE* file);
int VLstricmp(const char* s1, const char* s2);
