#pragma once
// The program's one id on the desktop: the name of its desktop entry
// (<id>.desktop), the D-Bus name of the resident program, the application
// id that the window system and the portal see, and the name of the
// autostart entry.

inline constexpr char DesktopAppId[] = "org.quorvale.Quorvale";
