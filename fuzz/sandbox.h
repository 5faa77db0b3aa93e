// A write sandbox for running the tool in-process on inputs from elsewhere (a fuzzer's): while
// it is entered, every call of the tool that creates, changes or removes a file fails with
// EACCES unless the path lies below the sandbox directory.
//
// It works at link time: the program is linked with the options of sandbox.cmake
// (-Wl,--wrap=open and so on), so that the tool's calls of those C library functions reach the
// checks in sandbox.cc first. Every function through which a file can be opened for writing,
// created, renamed, linked, removed or have its mode or size changed is wrapped, not only
// those the tool calls today.
#ifndef ARGWRIGHT_FUZZ_SANDBOX_H
#define ARGWRIGHT_FUZZ_SANDBOX_H

#include <string>

namespace sandbox {

// From now on writes are allowed only below dir (an absolute path without "..").
void enter(const std::string &dir);
void leave();

// Whether path is an absolute path below the sandbox directory, with no ".." in it.
bool inside(const char *path);

// How many writes were refused since the sandbox was last entered.
unsigned refused();

}  // namespace sandbox

#endif
