#pragma once
// A GUID's 16 bytes as one unsigned decimal number, shared by the built-in
// number form and the templates' {int128}.

#include <QtGlobal>

// The memory image (least significant byte first) in decimal, without
// leading zeros; at most 39 digits. Returns the end of what was written.
char *PutDecimal128(char *out, const quint8 (&littleEndian)[16]);
