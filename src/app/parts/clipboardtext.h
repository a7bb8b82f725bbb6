#pragma once
// Text put on the clipboard, and whether the clipboard took it. A window
// system can refuse the text without QClipboard saying so (a Wayland
// compositor with no seat, an X server where the selection cannot be
// owned): Qt only logs a warning. So the text is read back, and what the
// platform logged meanwhile is kept as the reason.

#include <QString>

// The clipboard the program's copies go through: the system's, or a test's
// stand-in.
class TClipboardAccess
{
public:
    virtual ~TClipboardAccess() = default;
    virtual void SetText(const QString &text) = 0;
    virtual QString Text() const = 0;
};

struct TClipboardResult
{
    bool Taken = false;
    // When not taken: the warnings the platform gave while refusing, one a
    // line; empty when it gave none.
    QString Reason;
};

// Puts text on the clipboard, replacing its content, and reads it back.
TClipboardResult PutTextOnClipboard(const QString &text);

// Lets tests stand in for the clipboard: while set, PutTextOnClipboard goes
// through access; nullptr restores the system clipboard.
void SetClipboardAccess(TClipboardAccess *access);
