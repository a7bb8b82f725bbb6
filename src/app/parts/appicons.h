#pragma once
// The program's own icons, drawn as SVG and kept in the resources under
// ":/icons/<name>.svg". Names are those of the actions' images ("save",
// "clipboard_copy", "On top", ...); the application icon is "quorvale".

#include <QIcon>
#include <QString>
#include <QStringList>

// Registers the icon resources of this library. A static library's resources
// are only linked in when something refers to them; QuorvaleIcon calls this
// itself, so only code that reads ":/icons" directly needs to.
void InitAppPartsResources();

// The icon of that name, or a null icon when there is none.
QIcon QuorvaleIcon(const QString &name);

// The icon as it is, with a check mark in its corner for the "on" state:
// a menu entry that has an image shows its check state through the image.
QIcon WithCheckMarkWhenOn(const QIcon &icon);

// Every icon name the resources hold.
QStringList QuorvaleIconNames();

inline constexpr QStringView AppIconName = u"quorvale";
