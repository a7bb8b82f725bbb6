#pragma once
// What the settings file remembers, as plain values: the window's place and
// view options, the GUID parameters and the prefix and suffix lists. The
// main window maps these to and from its controls; the rules for reading
// (defaults, limits, order) and writing (key order, quoting) live here, those
// of the GUID parameters in one table (GuidParams).

#include "affixlists.h"
#include "guidtemplate.h"
#include "inidocument.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

class TIniDocument;

inline const QString SectionMain = QStringLiteral("MAIN");
inline const QString SectionGuidParams = QStringLiteral("GUID_PARAMS");

// The copy range of the automatic copy, in the order of the copy-range
// box's items.
enum class TCopyRange : quint8
{
    First,
    Last,
    All,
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

// "first", "last" or "all".
QString CopyRangeToWord(TCopyRange range);
// Lower-cased and trimmed; anything but "last" and "all" is First.
TCopyRange CopyRangeFromWord(const QString &word);
// Whether the automatic copy takes GUID number `index` (from 1) of a run
// of `count`.
bool CopyRangeTakes(TCopyRange range, int index, int count);

// The window's bounds while it is not maximized.
struct TWindowBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TWindowBounds &, const TWindowBounds &) = default;
};

inline constexpr int DefaultFormatListHeight = 514;
// A stored height of 0 or less (never resized) reads as this one.
inline constexpr int UnsetFormatListHeight = 516;
inline constexpr int MinFormatListHeight = 190;
inline constexpr int MaxFormatListHeight = 600;

// The GUID parameters: section GUID_PARAMS, one member per row of
// GuidParams(). The constructor gives each member a first start's value from
// that table, the one place those are written.
struct TGuidParameters
{
    TGuidParameters();

    bool WinCompat = false;
    int GuidFormat;
    int GuidCount;
    bool LowerCase = false;
    bool SwapBytes = false;
    bool Prefix = false;
    QString PrefixStr = DefaultPrefixList().first();
    bool Suffix = false;
    QString SuffixStr = DefaultSuffixList().first();
    bool AutoCopy = false;
    TCopyRange CopyRange = TCopyRange::First;
    bool AutoGen = false;
    TGuidKind GuidKind = TGuidKind::Random;

    friend bool operator==(const TGuidParameters &, const TGuidParameters &) = default;
};

// Defaults are the window's initial state: what a first start without a
// settings file shows. The GUID parameters are read, written, reset and
// overridden through the one table, as part of the whole.
struct TSettings : TGuidParameters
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
    bool GuidDetails = false; // the details pane below the list
    int FormatListHeight = DefaultFormatListHeight;
    bool EscExit = false;
    // The resident program's notification after a copy from the tray.
    bool TrayNotify = true;
    bool TrayNotifyInFile = false; // the key was read, so it is written back

    // Sections PREFIXES and SUFFIXES: the items of the two boxes.
    QStringList PrefixList = DefaultPrefixList();
    QStringList SuffixList = DefaultSuffixList();

    // Section OUTPUT_FORMS (outputformsection.h): the user's output forms.
    QList<TOutputForm> OutputForms = StarterOutputForms();
    // Key OutputForm of GUID_PARAMS: the name of the chosen one of them;
    // empty when GuidFormat, a built-in form, is chosen.
    QString OutputForm;

    friend bool operator==(const TSettings &, const TSettings &) = default;
};

// What the Reset command does to a GUID parameter.
enum class TResetRule : quint8
{
    Keeps,
    ToDefault,
    SwitchesOn,
};

// The member a key of GUID_PARAMS is read into and written from.
using TGuidParamMember =
    std::variant<bool TGuidParameters::*, int TGuidParameters::*, TCopyRange TGuidParameters::*,
                 TGuidKind TGuidParameters::*, QString TGuidParameters::*>;

// One key of section GUID_PARAMS, and every rule about it. Switches and
// numbers carry their values as int; texts are bracket-quoted in the file
// and start as the first item of their list.
struct TGuidParam
{
    const char *Key = "";
    TGuidParamMember Member;
    // A first start's value (no settings file).
    int Default = 0;
    // Numbers: a value read or given is limited to Min ... Max, or, when
    // Choices is not empty, any value not in it becomes Default.
    int Min = 0;
    int Max = 0;
    std::span<const int> Choices = {};
    // The value of a key missing from the file; empty: the current value stays.
    std::optional<int> WhenMissing = std::nullopt;
    TResetRule Reset = TResetRule::Keeps;
};

// The keys of GUID_PARAMS in the order they are written.
std::span<const TGuidParam> GuidParams();
// The row of `member`; every member of section GUID_PARAMS has one.
const TGuidParam &GuidParamOf(const TGuidParamMember &member);
// A number as its row admits it: limited to its range, or one of its choices.
int FitGuidParam(const TGuidParam &param, int value);

// Below lo gives lo, above hi gives hi (lo wins when the range is empty).
int LimitToRange(int value, int lo, int hi);

// Reads an opened settings file over `settings`, which holds the window's
// current values: a missing key keeps the current value or takes the key's
// own default, numbers are limited to their ranges. `desktop` is the size
// of the virtual desktop (all monitors), which bounds the window's place.
// A damaged part read past is told on stderr, or added to `notes` if given.
void ReadSettings(const TIniDocument &ini, TSettings &settings, QSize desktop, QStringList *notes = nullptr);
// The program's own sections: those ReadSettings reads (no other part of the
// file changes what it reads), which a save replaces. Every other section,
// the copy of a damaged forms section included, is the user's.
QStringList SettingsSections();

// Writes every key the program owns into `ini`, which holds what the file
// held before, so unknown keys and sections survive (a damaged forms section
// is kept, KeepDamagedOutputForms). A maximized window
// leaves the bounds of the previous save in place, an unknown position
// leaves Left and Top in place.
void WriteSettings(TIniDocument &ini, const TSettings &settings);
// The two parts of WriteSettings: every key outside the list sections, and
// the list sections (written last, TIniDocument::MergeIntoFile).
void WriteSettingKeys(TIniDocument &ini, const TSettings &settings);
QList<TIniListSection> SettingsLists(const TSettings &settings);

// The Reset command: default GUID parameters and view settings. The texts
// and lists of prefix and suffix, the language, the font, the Esc command
// and the window's position stay as they are.
void ResetSettings(TSettings &settings);
// The Reset command's part for the GUID parameters alone.
void ResetGuidParameters(TGuidParameters &parameters);
