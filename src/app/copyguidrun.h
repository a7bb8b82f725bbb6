#pragma once
// quorvale --copy-guid[=FORM]: one new GUID on the clipboard. Through the
// resident program when one holds the bus name (its parameters and forms);
// otherwise this process renders it with the settings file's parameters and
// keeps the clipboard until another program takes it, as xclip does on X11.

#include <optional>

struct TRunTimeOptions;

// The quick path, before any window system is reached: asks the resident
// program, from a core application object of its own. The exit status, or
// nothing when no resident program runs (RunCopyGuid then does the work).
std::optional<int> CopyThroughResident(int &argc, char **argv, const TRunTimeOptions &options);

// Runs the copy inside an application object that exists already; gives
// the exit status: 0 when the clipboard took the text, 1 otherwise (the
// reason on stderr).
int RunCopyGuid(const TRunTimeOptions &options);
