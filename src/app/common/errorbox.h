#pragma once
// The application's standard error box. Handlers catch what their work
// raised, finish their closing steps, then show the error here.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// The message an error carries: Message() of the program's own errors (the
// system's text for an operating-system error, the conversion text for a bad
// GUID, the file and reason for a file error), what() otherwise.
QString ErrorMessage(const std::exception_ptr &error);

// Without a display (the offscreen or minimal platform) nobody could close a
// box, so the message goes to stderr instead and nothing waits.
void ShowErrorBox(QWidget *parent, const QString &message);
void ShowErrorBox(QWidget *parent, const std::exception_ptr &error);

// False on the platforms that draw nowhere a user can see (offscreen,
// minimal): unattended runs on a server.
bool HasDisplay();

// Tests take the message here instead of a modal box; nullptr restores the box.
using TErrorBoxHook = std::function<void(const QString &message)>;
void SetErrorBoxHook(TErrorBoxHook hook);
