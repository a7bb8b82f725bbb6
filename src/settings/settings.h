#pragma once
// What the settings file remembers, as plain values: the window's place and
// view options, the GUID parameters and the prefix and suffix lists. The
// main window maps these to and from its controls; the rules for reading
// (defaults, limits, order) and writing (key order, quoting) live here.

#include "affixlists.h"

#include <QSize>
#include <QString>
#include <QStringList>

class TIniDocument;

inline const QString SectionMain = QStringLiteral("MAIN");
inline const QString SectionGuidParams = QStringLiteral("GUID_PARAMS");

// The copy range of the automatic copy: item index of the copy-range box.
enum TCopyRange : int
{
    crNone = -1,
    crFirst = 0,
    crLast = 1,
    crAll = 2,
};

// The kind of GUID a generation run makes; the values are those the file
// keeps (the GUID version of a time-ordered one).
enum class TGuidKind : int
{
    Random = 0,
    TimeOrdered = 7,
};

// 7 is TimeOrdered; any other number reads as Random.
TGuidKind GuidKindFromNumber(int number);

// "first", "last" or "all"; empty for crNone.
QString CopyRangeToWord(int range);
// Lower-cased and trimmed; anything but "last" and "all" is crFirst.
int CopyRangeFromWord(const QString &word);

// The window's bounds while it is not maximized.
struct TWindowBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TWindowBounds &, const TWindowBounds &) = default;
};

inline constexpr int MinGuidCount = 1;
inline constexpr int MaxGuidCount = 250000;
inline constexpr int DefaultFormatListHeight = 514;
// A stored height of 0 or less (never resized) reads as this one.
inline constexpr int UnsetFormatListHeight = 516;
inline constexpr int MinFormatListHeight = 190;
inline constexpr int MaxFormatListHeight = 600;

// Defaults are the window's initial state: what a first start without a
// settings file shows.
struct TSettings
{
    // Section MAIN.
    TWindowBounds Bounds;
    // Whether Bounds.Left and Bounds.Top are a real place. A window system
    // that never tells a window where it is (Wayland) leaves them out of the
    // file, so that the place an earlier session saved stays.
    bool PositionKnown = true;
    bool Maximized = false;
    QString LanguageIni; // file name of the current language file, no folder
    QString MonospaceFont;
    bool PanelExpanded = true;
    bool GridLines = true;
    bool GridIndicator = true;
    bool GridFooter = true;
    int FormatListHeight = DefaultFormatListHeight;
    bool EscExit = false;

    // Section GUID_PARAMS.
    bool WinCompat = false;
    int GuidFormat = 3;
    int GuidCount = 10;
    bool LowerCase = false;
    bool SwapBytes = false;
    bool Prefix = false;
    QString PrefixStr = DefaultPrefixList().first();
    bool Suffix = false;
    QString SuffixStr = DefaultSuffixList().first();
    bool AutoCopy = false;
    int CopyRange = crFirst;
    bool AutoGen = false;
    TGuidKind GuidKind = TGuidKind::Random;

    // Sections PREFIXES and SUFFIXES: the items of the two boxes.
    QStringList PrefixList = DefaultPrefixList();
    QStringList SuffixList = DefaultSuffixList();

    friend bool operator==(const TSettings &, const TSettings &) = default;
};

// Below lo gives lo, above hi gives hi (lo wins when the range is empty).
int LimitToRange(int value, int lo, int hi);

// Reads an opened settings file over `settings`, which holds the window's
// current values: a missing key keeps the current value or takes the key's
// own default, numbers are limited to their ranges. `desktop` is the size
// of the virtual desktop (all monitors), which bounds the window's place.
void ReadSettings(const TIniDocument &ini, TSettings &settings, QSize desktop);

// Writes every key the program owns into `ini`, which holds what the file
// held before, so unknown keys and sections survive. A maximized window
// leaves the bounds of the previous save in place, an unknown position
// leaves Left and Top in place.
void WriteSettings(TIniDocument &ini, const TSettings &settings);

// The Reset command: default GUID parameters and view settings. The texts
// and lists of prefix and suffix, the language, the font, the Esc command
// and the window's position stay as they are.
void ResetSettings(TSettings &settings);
