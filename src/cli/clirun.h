#pragma once

#include <QStringList>

#include <cstddef>

// Exit statuses of quorvale-cli.
inline constexpr int CliSuccess = 0;
inline constexpr int CliFailure = 1; // a file or stream failed, or an input line or operand is no GUID
inline constexpr int CliUsageError = 2;

// How much of its input --fill reads at a time.
inline constexpr std::size_t FillBlockBytes = 256 * 1024;

// Runs quorvale-cli with its arguments (the program's path first) and gives
// the exit status.
int RunCli(const QStringList &arguments);
