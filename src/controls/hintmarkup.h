#pragma once
// The hint mark-up: colour values, tokens and layout. Nothing here paints;
// the hint window and the formatted check box paint what LayoutHint() and
// LayoutMarkup() compute, so the whole layout can be checked without pixels.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Classic colour constants: red in the lowest byte, then green, then blue.
// Values with the top byte 0xFF name a system colour (the low byte is its
// index); they follow the current palette.
namespace ZupColor {
using TColor = quint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// A constant by name ("clRed", any case); nothing for other names.
std::optional<TColor> IdentToColor(QStringView name);

// The colour a value stands for; system colours come from the palette.
// Nothing for a system index that has no colour.
std::optional<QColor> ToQColor(TColor value, const QPalette &palette);

// A colour given as red, green and blue (0xRRGGBB) as a constant value.
constexpr TColor FromRgb(quint32 rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// The numeric forms of a colour value ("$0000FF", "#F00", "255,0,0", ...).
std::optional<TColor> ParseNumber(QStringView value);
} // namespace ZupColor

// The twenty colours of one colour mode of the hint window.
enum class TZupHintColor
{
    Background,
    Text,
    Border,
    Arrow,
    ArrowBackground,
    ArrowRectBorder,
    mclDarkGray,
    mclLightGray,
    mclDarkBlue,
    mclLightBlue,
    mclDarkGreen,
    mclLightGreen,
    mclDarkRed,
    mclLightRed,
    mclDarkCyan,
    mclLightCyan,
    mclDarkMagenta,
    mclLightMagenta,
    mclDarkYellow,
    mclLightYellow,
};
inline constexpr int TZupHintColorCount = 20;

struct TZupHintColorSet
{
    std::array<QColor, TZupHintColorCount> colors;

    QColor operator[](TZupHintColor c) const { return colors[static_cast<int>(c)]; }
    QColor &operator[](TZupHintColor c) { return colors[static_cast<int>(c)]; }
    bool operator==(const TZupHintColorSet &) const = default;

    static TZupHintColorSet lightDefaults();
    static TZupHintColorSet darkDefaults();
    // The light colours the program's own hint uses: a white arrow on a blue
    // strip instead of the default black on yellow, and a red that reads as
    // text on the white background (4.5:1).
    static TZupHintColorSet programLight();
    // The dark colours the program's own hint uses: the default dark ones,
    // with a red that reads as text on their background.
    static TZupHintColorSet programDark();
    // A palette's own tool-tip colours, for palettes made for low vision:
    // its tool-tip background and text, its selection colours on the arrow
    // strip, and every named colour made to read on that background.
    static TZupHintColorSet fromPalette(const QPalette &palette);
};

// The named colour of a mode for an "mcl..." name (any case, blanks around
// ignored); nothing for names outside the table.
std::optional<TZupHintColor> hintNamedColor(QStringView name);

// A colour value of a "c:" (background false) or "bg:" tag; nothing when
// the value names no colour, so the tag changes nothing.
std::optional<QColor> parseHintColor(QStringView value, bool background, const TZupHintColorSet &colors,
                                     const QPalette &palette);

// Font of a run, with the size in points.
struct TZupHintFont
{
    QString family;
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const TZupHintFont &) const = default;
    QFont toFont() const;
    static TZupHintFont fromFont(const QFont &font);
};

// Measures text for the layout; the real one uses font metrics, tests use
// fixed widths.
class TZupHintMeasurer
{
public:
    virtual ~TZupHintMeasurer() = default;
    virtual int textWidth(const TZupHintFont &font, const QString &text) const = 0;
    virtual int lineHeight(const TZupHintFont &font) const = 0;
};

class TZupFontMetricsMeasurer : public TZupHintMeasurer
{
public:
    int textWidth(const TZupHintFont &font, const QString &text) const override;
    int lineHeight(const TZupHintFont &font) const override;
};

enum class TZupHintTag
{
    Bold,
    BoldOff,
    Italic,
    ItalicOff,
    Underline,
    UnderlineOff,
    StrikeOut,
    StrikeOutOff,
    Color,
    ColorOff,
    Background,
    BackgroundOff,
    FontName,
    FontNameOff,
    FontSize,
    FontSizeOff,
    Indent,
    AbsIndent,
};

struct TZupHintToken
{
    enum Kind
    {
        Text,
        LineBreak,
        Tag
    };
    Kind kind = Text;
    TZupHintTag tag = TZupHintTag::Bold;
    QString text; // the raw text of a Text token, the value of a Tag token

    bool operator==(const TZupHintToken &) const = default;
};

// Splits mark-up into text, line breaks and recognised tags. Anything that
// is not a recognised tag stays text; entities are left in place.
QList<TZupHintToken> TokenizeHint(QStringView text);

// Replaces the named character entities, one name after the other.
QString ReplaceHintEntities(QString text);

// The text a reader sees: tags dropped, entities replaced, breaks as "\n".
QString HintPlainText(QStringView markup);

// A formatted caption with an access key: "&" before a character of its
// text marks the key, "&&" is a literal "&" (entities such as "&amp;" stay
// entities). The mark-up comes back without the marks and with the key's
// character underlined, ready for LayoutMarkup(); key is upper case, null
// when the caption has none.
struct TZupHintAccessKey
{
    QString markup;
    QChar key;
};
TZupHintAccessKey SplitHintAccessKey(QStringView markup);

// Plain text (a file name, say) as mark-up that shows exactly that text:
// "&", "<" and ">" become entities.
QString EscapeHintText(const QString &text);

// A "fs:" value applied to the current size; nothing when the value is not
// an integer. The result stays within 2..100 points.
std::optional<int> applyHintFontSize(QStringView value, int current);

// A strict integer with an optional sign; nothing for anything else or for
// values outside the int range.
std::optional<int> parseHintInt(QStringView value);

struct TZupHintRun
{
    QString text; // entities already replaced
    TZupHintFont font;
    QColor color;
    QColor background;
    QRect rect; // where the run is drawn, its height the font's line height
    int line = 0;
};

struct TZupHintMarkupStyle
{
    TZupHintFont font;
    TZupHintColorSet colors;
    QPalette palette;
};

struct TZupHintMarkupLayout
{
    QList<TZupHintRun> runs; // non-empty runs only
    QList<int> lineWidths;   // pen travel of each line plus 2
    QList<int> lineTops;     // top of each line
    int bottom = 0;          // below the last line
    int maxWidth() const;
};

// Lays out mark-up with the pen starting at `pen`; `aind:` counts from x 0.
TZupHintMarkupLayout LayoutMarkup(QStringView text, QPoint pen, const TZupHintMarkupStyle &style,
                                  const TZupHintMeasurer &measurer);

struct TZupHintLayoutOptions
{
    TZupHintMarkupStyle style;
    int marginX = 4;
    int marginY = 4;
    int extraBottomMargin = 0;
    bool showArrow = true;
    bool arrowOnLeft = true;
};

inline constexpr int TZupHintArrowWidth = 15;
inline constexpr int TZupHintMaxExtent = 16384;

struct TZupHintLayout
{
    TZupHintMarkupLayout markup;
    QSize windowSize;
    QRect textArea;  // where the text may be drawn
    QRect arrowRect; // the arrow strip, empty without an arrow
    int lineCount = 0;
    int lineHeight = 0; // the hint font's line height
};

// The hint window's whole layout in window coordinates.
TZupHintLayout LayoutHint(QStringView text, const TZupHintLayoutOptions &options,
                          const TZupHintMeasurer &measurer);

// Whether the arrow strip goes on the left for a pointer at `cursor`.
bool HintArrowOnLeft(QPoint cursor, const QRect &screen);

// Top-left corner of a hint window of `size` for a pointer at `cursor`:
// diagonally off the pointer towards the middle of the screen, kept on it.
QPoint HintWindowPosition(QPoint cursor, QSize size, const QRect &screen);
