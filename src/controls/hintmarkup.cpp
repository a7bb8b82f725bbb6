/*
 * Turns hint markup into positioned text runs and a hint window's geometry. TokenizeHint splits
 * the text into plain text, recognised tags and line breaks. LayoutMarkup feeds those tokens to a
 * MarkupLayouter, which keeps the current font, colours and pen position, measures each run
 * through a TZupHintMeasurer, and records run rectangles, line tops and line widths. LayoutHint
 * wraps that layout in border, margins and an optional arrow strip to size the window, and
 * HintWindowPosition places the window beside the cursor. Colour values in tags go through
 * parseHintColor, which accepts the set's named colours, numbers in several notations and colour
 * constant names.
 */
#include "hintmarkup.h"

#include "palettecolors.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace {

// Pen positions and run widths are clamped to plus or minus MaxPen and summed in qint64, so adding
// a width and a pixel can never leave int range.
constexpr int MaxPen = 1 << 22; // keeps pen arithmetic far from overflow

struct NamedValue
{
    const char *name;
    ZupColor::TColor value;
};

using namespace ZupColor;

// IdentToColor looks these up after trimming, case-insensitively, in this order; parseHintColor
// adds the "cl" when a tag value lacks it.
constexpr NamedValue ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clLtGray", clLtGray},
    {"clDkGray", clDkGray},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
};

struct SystemRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> the palette entry that plays its part here.
std::optional<SystemRole> systemRole(int index)
{
    using P = QPalette;
    // An index with no case here, such as 25, has no role, and ToQColor then reports no colour.
    switch (index) {
    case 0:
        return SystemRole{P::Active, P::Button};
    case 1:
        return SystemRole{P::Active, P::Dark};
    case 2:
        return SystemRole{P::Active, P::Highlight};
    case 3:
        return SystemRole{P::Active, P::Mid};
    case 4:
        return SystemRole{P::Active, P::Window};
    case 5:
        return SystemRole{P::Active, P::Base};
    case 6:
        return SystemRole{P::Active, P::Shadow};
    case 7:
        return SystemRole{P::Active, P::WindowText};
    case 8:
        return SystemRole{P::Active, P::Text};
    case 9:
        return SystemRole{P::Active, P::HighlightedText};
    case 10:
        return SystemRole{P::Active, P::Window};
    case 11:
        return SystemRole{P::Inactive, P::Window};
    case 12:
        return SystemRole{P::Active, P::Mid};
    case 13:
        return SystemRole{P::Active, P::Highlight};
    case 14:
        return SystemRole{P::Active, P::HighlightedText};
    case 15:
        return SystemRole{P::Active, P::Button};
    case 16:
        return SystemRole{P::Active, P::Dark};
    case 17:
        return SystemRole{P::Disabled, P::Text};
    case 18:
        return SystemRole{P::Active, P::ButtonText};
    case 19:
        return SystemRole{P::Disabled, P::WindowText};
    case 20:
        return SystemRole{P::Active, P::Light};
    case 21:
        return SystemRole{P::Active, P::Shadow};
    case 22:
        return SystemRole{P::Active, P::Midlight};
    case 23:
        return SystemRole{P::Active, P::ToolTipText};
    case 24:
        return SystemRole{P::Active, P::ToolTipBase};
    case 26:
        return SystemRole{P::Active, P::Link};
    case 27:
        return SystemRole{P::Active, P::Highlight};
    case 28:
        return SystemRole{P::Inactive, P::Highlight};
    case 29:
        return SystemRole{P::Active, P::Highlight};
    case 30:
        return SystemRole{P::Active, P::Window};
    default:
        return std::nullopt;
    }
}

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsDecDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool AllOf(QStringView s, bool (*pred)(QChar))
{
    return std::all_of(s.begin(), s.end(), pred);
}

// Digits of `s` in `base` (no sign), at most 0xFFFFFFFF.
std::optional<quint64> parseUnsigned(QStringView s, int base)
{
    // An empty string is no number, and any character that is not a digit of the base fails the
    // whole string.
    if (s.isEmpty())
        return std::nullopt;
    quint64 v = 0;
    for (const QChar c : s) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * base + d;
        // The stop after each digit keeps v at or below 0xFFFFFFFF before the next multiply, so
        // the 64-bit product cannot overflow. A value reaching 0x100000000 fails, while leading
        // zeros are fine.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return v;
}

// Spaces and one "0x" removed, then a hexadecimal number with an optional sign.
std::optional<TColor> parseHexNumber(QStringView raw)
{
    // Every space goes, then the first "0x" or "0X" wherever it stands, so "0x-10", "-0x10" and "-
    // 10" all read as minus 0x10.
    QString s = raw.toString();
    s.remove(u' ');
    const qsizetype x = s.indexOf(QLatin1String("0x"), 0, Qt::CaseInsensitive);
    if (x >= 0)
        s.remove(x, 2);
    bool negative = false;
    QStringView digits(s);
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    const auto v = parseUnsigned(digits, 16);
    if (!v)
        return std::nullopt;
    // A minus gives the 32-bit two's complement: "-1" is 0xFFFFFFFF and "-10" is 0xFFFFFFF0.
    // Magnitudes above 0x80000000 fail.
    if (negative) {
        if (*v > 0x80000000ull)
            return std::nullopt;
        return static_cast<TColor>(0x100000000ull - *v);
    }
    return static_cast<TColor>(*v);
}

std::optional<TColor> parseHtmlColor(QStringView raw)
{
    QString s = raw.toString();
    s.remove(u' ');
    s.remove(u'#');
    // Every '#' and space is dropped, and three digits are each doubled, so "#F80" becomes
    // "FF8800" before FromRgb gets 0xFF8800.
    if (s.size() == 3)
        s = QString(s[0]) + s[0] + s[1] + s[1] + s[2] + s[2];
    if (s.size() != 6 || !AllOf(s, IsHexDigit))
        return std::nullopt;
    const auto rgb = parseUnsigned(s, 16);
    return rgb ? std::optional<TColor>(FromRgb(static_cast<quint32>(*rgb))) : std::nullopt;
}

std::optional<int> parseByte(QStringView s)
{
    // One to three decimal digits, up to 255: "007" is 7, while "256" and "1000" fail.
    if (s.isEmpty() || s.size() > 3 || !AllOf(s, IsDecDigit))
        return std::nullopt;
    const int v = s.toInt();
    return v <= 255 ? std::optional<int>(v) : std::nullopt;
}

// Red, green and blue, separated by commas (each may be followed by one
// space) or by single spaces.
std::optional<TColor> parseTriple(QStringView s)
{
    const bool commas = s.contains(u',');
    // There must be exactly three parts. After a comma one space is allowed, so "10, 20, 30" reads
    // but "10,  20,30" does not. With spaces alone, "10  20 30" splits into four parts and fails.
    QList<QStringView> parts = s.split(commas ? u',' : u' ');
    if (parts.size() != 3)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        QStringView p = parts[i];
        if (commas && i > 0 && p.startsWith(u' '))
            p = p.mid(1);
        const auto v = parseByte(p);
        if (!v)
            return std::nullopt;
        rgb[i] = *v;
    }
    // Red takes the low byte, so "10, 20, 30" becomes 0x1E140A.
    return static_cast<TColor>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
}

bool ContainsHexLetter(QStringView s)
{
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); });
}

bool IsSignedDecimal(QStringView s)
{
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-'))
        s = s.mid(1);
    return !s.isEmpty() && AllOf(s, IsDecDigit);
}

struct ModeName
{
    const char *name;
    TZupHintColor color;
};

// Compared with the trimmed, lowercased name, so they are spelled in lowercase here. Names without
// dark or light, and gray, silver, aqua and fuchsia, give the light shade.
constexpr ModeName ModeNames[] = {
    {"mcldarkgray", TZupHintColor::mclDarkGray},       {"mcldarkgrey", TZupHintColor::mclDarkGray},
    {"mcllightgray", TZupHintColor::mclLightGray},     {"mcllightgrey", TZupHintColor::mclLightGray},
    {"mclgray", TZupHintColor::mclLightGray},          {"mclgrey", TZupHintColor::mclLightGray},
    {"mclsilver", TZupHintColor::mclLightGray},        {"mcldarkblue", TZupHintColor::mclDarkBlue},
    {"mcllightblue", TZupHintColor::mclLightBlue},     {"mclblue", TZupHintColor::mclLightBlue},
    {"mcldarkgreen", TZupHintColor::mclDarkGreen},     {"mcllightgreen", TZupHintColor::mclLightGreen},
    {"mclgreen", TZupHintColor::mclLightGreen},        {"mcldarkred", TZupHintColor::mclDarkRed},
    {"mcllightred", TZupHintColor::mclLightRed},       {"mclred", TZupHintColor::mclLightRed},
    {"mcldarkcyan", TZupHintColor::mclDarkCyan},       {"mcllightcyan", TZupHintColor::mclLightCyan},
    {"mclcyan", TZupHintColor::mclLightCyan},          {"mclaqua", TZupHintColor::mclLightCyan},
    {"mcldarkmagenta", TZupHintColor::mclDarkMagenta}, {"mcllightmagenta", TZupHintColor::mclLightMagenta},
    {"mclmagenta", TZupHintColor::mclLightMagenta},    {"mclfuchsia", TZupHintColor::mclLightMagenta},
    {"mcldarkyellow", TZupHintColor::mclDarkYellow},   {"mcllightyellow", TZupHintColor::mclLightYellow},
    {"mclyellow", TZupHintColor::mclLightYellow},
};

// Fills the colours from index 0 in the list's order, so the lists below follow the TZupHintColor
// order.
TZupHintColorSet makeSet(std::initializer_list<quint32> rgb)
{
    TZupHintColorSet set;
    int i = 0;
    for (const quint32 v : rgb)
        set.colors[i++] = QColor::fromRgb(v);
    return set;
}

struct EntityName
{
    const char *name;
    // One UTF-16 unit, so each entity stands for a single character of the Basic Multilingual
    // Plane.
    char16_t ch;
};

// Replacement order matters: "&amp;lt;" must end as the text "&lt;".
constexpr EntityName Entities[] = {
    {"&lt;", u'<'},          {"&gt;", u'>'},
    {"&euro;", u'\u20AC'},   {"&cent;", u'\u00A2'},
    {"&pound;", u'\u00A3'},  {"&yen;", u'\u00A5'},
    {"&amp;", u'&'},         {"&copy;", u'\u00A9'},
    {"&reg;", u'\u00AE'},    {"&sect;", u'\u00A7'},
    {"&deg;", u'\u00B0'},    {"&sup2;", u'\u00B2'},
    {"&sup3;", u'\u00B3'},   {"&Integral;", u'\u222B'},
    {"&micro;", u'\u00B5'},  {"&para;", u'\u00B6'},
    {"&middot;", u'\u00B7'}, {"&plusmn;", u'\u00B1'},
    {"&times;", u'\u00D7'},  {"&divide;", u'\u00F7'},
    {"&Omega;", u'\u03A9'},  {"&alpha;", u'\u03B1'},
    {"&beta;", u'\u03B2'},   {"&gamma;", u'\u03B3'},
    {"&Gamma;", u'\u0393'},  {"&delta;", u'\u03B4'},
    {"&Delta;", u'\u0394'},  {"&pi;", u'\u03C0'},
    {"&Pi;", u'\u03A0'},     {"&Sigma;", u'\u03A3'},
    {"&bull;", u'\u2022'},   {"&ndash;", u'\u2013'},
    {"&trade;", u'\u2122'},  {"&SmallCircle;", u'\u2218'},
};

struct TagName
{
    const char *name; // with its ":" when the tag has a value, else with its ">"
    TZupHintTag tag;
    bool hasValue;
};

// Matched case-insensitively, in this order, against the text after "<". Because a name ends in
// ">" or ":", "<b >" and "<br>" are no tags and stay text.
constexpr TagName Tags[] = {
    {"b>", TZupHintTag::Bold, false},       {"/b>", TZupHintTag::BoldOff, false},
    {"i>", TZupHintTag::Italic, false},     {"/i>", TZupHintTag::ItalicOff, false},
    {"u>", TZupHintTag::Underline, false},  {"/u>", TZupHintTag::UnderlineOff, false},
    {"s>", TZupHintTag::StrikeOut, false},  {"/s>", TZupHintTag::StrikeOutOff, false},
    {"c:", TZupHintTag::Color, true},       {"/c>", TZupHintTag::ColorOff, false},
    {"bg:", TZupHintTag::Background, true}, {"/bg>", TZupHintTag::BackgroundOff, false},
    {"fn:", TZupHintTag::FontName, true},   {"/fn>", TZupHintTag::FontNameOff, false},
    {"fs:", TZupHintTag::FontSize, true},   {"/fs>", TZupHintTag::FontSizeOff, false},
    {"ind:", TZupHintTag::Indent, true},    {"aind:", TZupHintTag::AbsIndent, true},
};

// The tag starting at the "<" at `at`, and where the text goes on after it.
std::optional<std::pair<TZupHintToken, qsizetype>> matchTag(QStringView text, qsizetype at)
{
    const QStringView rest = text.mid(at + 1);
    for (const TagName &t : Tags) {
        const QLatin1String name(t.name);
        if (!rest.startsWith(name, Qt::CaseInsensitive))
            continue;
        TZupHintToken token{TZupHintToken::Tag, t.tag, {}};
        const qsizetype afterName = at + 1 + name.size();
        if (!t.hasValue)
            return std::pair{token, afterName};
        // A value runs to the next ">" anywhere after the name, line breaks included, or to the
        // end when none follows. In "<c:clRed>x" the value is "clRed" and the text goes on at the
        // "x"; an unclosed "<fs:12" takes "12" and ends the text.
        qsizetype close = text.indexOf(u'>', afterName);
        if (close < 0)
            close = text.size();
        token.text = text.mid(afterName, close - afterName).toString();
        return std::pair{token, std::min(close + 1, text.size())};
    }
    // A "<" that starts no known tag is left to the caller, which keeps it as text.
    return std::nullopt;
}

QString Unquoted(QString s)
{
    // Trims, then drops one pair of surrounding double quotes without trimming inside, so a space
    // just inside the quotes stays part of the name.
    s = s.trimmed();
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"')
        s = s.mid(1, s.size() - 2);
    return s;
}

// The walk through the tokens, shared by drawing and measuring.
class MarkupLayouter
{
public:
    // Every line starts at the first pen's x, and the colours start as the style's text and
    // background colours.
    MarkupLayouter(QPoint pen, const TZupHintMarkupStyle &style, const TZupHintMeasurer &measurer)
        : m_style(style), m_measurer(measurer), m_font(style.font), m_pen(pen), m_lineStart(pen.x())
    {
        m_color = style.colors[TZupHintColor::Text];
        m_background = style.colors[TZupHintColor::Background];
        startLine();
    }

    // Kept until the next tag, break or finish flushes it, so it is drawn with the font and
    // colours in force before that tag.
    void text(const QString &raw) { m_pending = raw; }

    void tag(const TZupHintToken &token)
    {
        // Flushing first also moves the pen one pixel, so each tag widens the line by a pixel even
        // with no text pending.
        flush();
        apply(token);
    }

    void lineBreak()
    {
        flush();
        endLine();
        // The next line starts back at the first line's x, lower by this line's advance.
        m_pen = QPoint(m_lineStart, clampPen(m_pen.y() + m_lineAdvance));
        ++m_line;
        startLine();
    }

    TZupHintMarkupLayout finish()
    {
        flush();
        endLine();
        // The bottom of the last line is its top plus its advance.
        m_result.bottom = m_pen.y() + m_lineAdvance;
        return std::move(m_result);
    }

private:
    static int clampPen(qint64 v) { return static_cast<int>(std::clamp<qint64>(v, -MaxPen, MaxPen)); }

    void startLine()
    {
        m_lineMaxX = m_pen.x();
        m_lineAdvance = 0;
        // Each line gets one top here and one width in endLine, so lineTops and lineWidths stay
        // the same length.
        m_result.lineTops.append(m_pen.y());
    }

    void endLine()
    {
        // A break moves down by the font in force there, or further when
        // larger text was drawn on the line, so mixed sizes never overlap
        // the next line. A font the line starts with but draws nothing in
        // does not count.
        m_lineAdvance = std::max(m_lineAdvance, m_measurer.lineHeight(m_font));
        // Two pixels beyond the furthest pen position. A line with one 40-pixel run starting at x
        // 10 flushes the pen to 51 and is 43 wide. A line with nothing on it is 3 wide, since its
        // last flush still moves the pen by one.
        m_result.lineWidths.append(std::max(0, m_lineMaxX - m_lineStart + 2));
    }

    // Every run moves the pen one pixel beyond its text, empty runs too.
    void flush()
    {
        int width = 0;
        if (!m_pending.isEmpty()) {
            // Entities are replaced only here, after tokenizing, so an escaped "&lt;" can never
            // open a tag.
            QString shown = m_pending.contains(u'&') ? ReplaceHintEntities(m_pending) : m_pending;
            // Font metrics and the painter disagree about tab stops; blanks
            // measure and draw alike.
            shown.replace(u'\t', QLatin1String("    "));
            width = std::clamp(m_measurer.textWidth(m_font, shown), 0, MaxPen);
            const int height = m_measurer.lineHeight(m_font);
            m_lineAdvance = std::max(m_lineAdvance, height);
            // The rectangle is the measured width and the font's line height at the pen, stored
            // with the index of its line.
            m_result.runs.append(TZupHintRun{std::move(shown), m_font, m_color, m_background,
                                             QRect(m_pen.x(), m_pen.y(), width, height), m_line});
            m_pending.clear();
        }
        movePenTo(qint64(m_pen.x()) + width + 1);
    }

    // A line is as wide as the furthest the pen got on it: an indent that
    // moves the pen back left must not shrink the window below the text
    // already laid out.
    void movePenTo(qint64 x)
    {
        m_pen.setX(clampPen(x));
        m_lineMaxX = std::max(m_lineMaxX, m_pen.x());
    }

    // Tags change state with no stack. A closing tag restores the style's value, not the one
    // before the matching opening tag, and a colour, size or indent that fails to parse leaves the
    // current value.
    void apply(const TZupHintToken &token)
    {
        const TZupHintFont &base = m_style.font;
        switch (token.tag) {
        case TZupHintTag::Bold:
            m_font.bold = true;
            break;
        case TZupHintTag::BoldOff:
            m_font.bold = false;
            break;
        case TZupHintTag::Italic:
            m_font.italic = true;
            break;
        case TZupHintTag::ItalicOff:
            m_font.italic = false;
            break;
        case TZupHintTag::Underline:
            m_font.underline = true;
            break;
        case TZupHintTag::UnderlineOff:
            m_font.underline = false;
            break;
        case TZupHintTag::StrikeOut:
            m_font.strikeOut = true;
            break;
        case TZupHintTag::StrikeOutOff:
            m_font.strikeOut = false;
            break;
        case TZupHintTag::Color:
            if (const auto c = parseHintColor(token.text, false, m_style.colors, m_style.palette))
                m_color = *c;
            break;
        case TZupHintTag::ColorOff:
            m_color = m_style.colors[TZupHintColor::Text];
            break;
        case TZupHintTag::Background:
            if (const auto c = parseHintColor(token.text, true, m_style.colors, m_style.palette))
                m_background = *c;
            break;
        case TZupHintTag::BackgroundOff:
            m_background = m_style.colors[TZupHintColor::Background];
            break;
        case TZupHintTag::FontName: {
            const QString name = Unquoted(token.text);
            // An empty or "DEFAULT" name returns to the style's family.
            const bool useBase =
                name.isEmpty() || name.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0;
            m_font.family = useBase ? base.family : name;
            break;
        }
        case TZupHintTag::FontNameOff:
            m_font.family = base.family;
            break;
        case TZupHintTag::FontSize:
            if (const auto size = applyHintFontSize(token.text, m_font.pointSize))
                m_font.pointSize = *size;
            break;
        case TZupHintTag::FontSizeOff:
            m_font.pointSize = base.pointSize;
            break;
        // ind moves the pen from where it is, left when negative; aind sets an x in the same
        // coordinates as the first pen, not relative to the line start.
        case TZupHintTag::Indent:
            if (const auto v = parseHintInt(QStringView(token.text).trimmed()))
                movePenTo(qint64(m_pen.x()) + *v);
            break;
        case TZupHintTag::AbsIndent:
            if (const auto v = parseHintInt(QStringView(token.text).trimmed()))
                movePenTo(*v);
            break;
        }
    }

    const TZupHintMarkupStyle &m_style;
    const TZupHintMeasurer &m_measurer;
    TZupHintFont m_font;
    QColor m_color;
    QColor m_background;
    QPoint m_pen;
    int m_lineStart;
    // The furthest x the pen reached on the current line; it only grows until the next startLine.
    int m_lineMaxX = 0;
    // The tallest run on the current line so far; endLine raises it at least to the current font's
    // line height.
    int m_lineAdvance = 0;
    // Index of the current line, stored in each run.
    int m_line = 0;
    QString m_pending;
    TZupHintMarkupLayout m_result;
};

} // namespace

namespace ZupColor {

std::optional<TColor> IdentToColor(QStringView name)
{
    const QStringView n = name.trimmed();
    for (const NamedValue &entry : ColorNames) {
        if (n.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return std::nullopt;
}

std::optional<QColor> ToQColor(TColor value, const QPalette &palette)
{
    // A top byte equal to clSystemColor marks a system colour, whose low byte picks a palette
    // role. Otherwise red is the low byte, so 0x0000FF gives pure red and 0xFF0000 pure blue.
    if ((value & 0xFF000000u) == clSystemColor) {
        const auto role = systemRole(static_cast<int>(value & 0xFF));
        if (!role)
            return std::nullopt;
        return palette.color(role->group, role->role);
    }
    // Other flag bytes (palette-relative values) keep their plain colour.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::optional<TColor> ParseNumber(QStringView raw)
{
    const QStringView v = raw.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    // The order of these checks decides the notation. "$1A" and "#F80" go by their first
    // character, then anything with a letter a-f is hex, then a value with a comma or space is a
    // triple, then signed digits are hex, so "-1" is 0xFFFFFFFF.
    if (v.front() == u'$')
        return parseHexNumber(v.mid(1));
    if (v.front() == u'#')
        return parseHtmlColor(v);
    if (ContainsHexLetter(v))
        return parseHexNumber(v);
    if (v.contains(u',') || v.contains(u' '))
        return parseTriple(v);
    // Digits alone are hexadecimal too: "12" is 0x000012, not twelve.
    if (IsSignedDecimal(v))
        return parseHexNumber(v);
    return std::nullopt;
}

} // namespace ZupColor

namespace {

// The red of "<c:mclRed>" at the contrast text needs on the set's own
// background, in the same hue.
TZupHintColorSet withReadableRed(TZupHintColorSet set)
{
    set[TZupHintColor::mclLightRed] =
        SameHueReadableOn(set[TZupHintColor::Background], set[TZupHintColor::mclLightRed]);
    return set;
}

} // namespace

TZupHintColorSet TZupHintColorSet::lightDefaults()
{
    return makeSet({0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xFFD253, 0xFFCB2D, 0x666666,
                    0xBBBBBB, 0x0054A8, 0x0482FF, 0x379D58, 0x31C14A, 0x930000, 0xFF2222,
                    0x0ABBC9, 0x32E7F5, 0x8B008B, 0xFF15FF, 0xF2B600, 0xFFED71});
}

TZupHintColorSet TZupHintColorSet::programLight()
{
    TZupHintColorSet set = lightDefaults();
    // Only the three arrow colours differ from the light defaults before the red is adjusted.
    set[TZupHintColor::Arrow] = QColor::fromRgb(0xFFFFFF);
    set[TZupHintColor::ArrowBackground] = QColor::fromRgb(0x167DEF);
    set[TZupHintColor::ArrowRectBorder] = QColor::fromRgb(0x0E68CB);
    return withReadableRed(set);
}

TZupHintColorSet TZupHintColorSet::programDark()
{
    return withReadableRed(darkDefaults());
}

TZupHintColorSet TZupHintColorSet::fromPalette(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Active, QPalette::ToolTipBase);
    const QColor text = palette.color(QPalette::Active, QPalette::ToolTipText);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // A background under 0.18 relative luminance starts from the dark set. Each colour from
    // mclDarkGray to the end is then passed with that background through SameHueReadableOn.
    TZupHintColorSet set = RelativeLuminance(background) < 0.18 ? darkDefaults() : lightDefaults();
    for (int i = static_cast<int>(TZupHintColor::mclDarkGray); i < TZupHintColorCount; ++i)
        set.colors[i] = SameHueReadableOn(background, set.colors[i]);
    set[TZupHintColor::Background] = background;
    // Text comes from the palette through ReadableOn, and the border is derived from that final
    // text colour, so it must be set after it. The arrow is held against the highlight at a ratio
    // of 3.0.
    set[TZupHintColor::Text] = ReadableOn(background, text);
    set[TZupHintColor::Border] = EdgeColorOn(background, set[TZupHintColor::Text]);
    set[TZupHintColor::ArrowBackground] = highlight;
    set[TZupHintColor::Arrow] =
        ReadableOn(highlight, palette.color(QPalette::Active, QPalette::HighlightedText), 3.0);
    set[TZupHintColor::ArrowRectBorder] = highlight;
    return set;
}

TZupHintColorSet TZupHintColorSet::darkDefaults()
{
    return makeSet({0x3B3B3B, 0xD3D3D3, 0x313131, 0xEEEEEE, 0x191919, 0x000000, 0x707070,
                    0xB9B9B9, 0x0079F2, 0x5EAEFF, 0x33AC39, 0x5BEE57, 0xFF2424, 0xFF6F6F,
                    0x00CECE, 0x51FFFF, 0xFF1CFF, 0xFF84FF, 0xD9BE00, 0xFFED6F});
}

std::optional<TZupHintColor> hintNamedColor(QStringView name)
{
    // Trimmed and lowercased, then compared exactly with each ModeNames entry.
    const QString n = name.trimmed().toString().toLower();
    for (const ModeName &entry : ModeNames) {
        if (n == QLatin1String(entry.name))
            return entry.color;
    }
    return std::nullopt;
}

std::optional<QColor> parseHintColor(QStringView raw, bool background, const TZupHintColorSet &colors,
                                     const QPalette &palette)
{
    // Tried in this order. "DEFAULT" gives the set's text or background colour. An "mcl" name is
    // looked up in the set only and fails if unknown. Then comes a number, then a constant name
    // with "cl" put in front when missing, so "Red" and "clRed" both give the same colour.
    const QStringView v = raw.trimmed();
    if (v.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0)
        return colors[background ? TZupHintColor::Background : TZupHintColor::Text];
    if (v.startsWith(QLatin1String("mcl"), Qt::CaseInsensitive)) {
        const auto named = hintNamedColor(v);
        return named ? std::optional<QColor>(colors[*named]) : std::nullopt;
    }
    if (const auto number = ZupColor::ParseNumber(v)) {
        if (const auto c = ZupColor::ToQColor(*number, palette))
            return c;
    }
    const QString name = v.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)
                             ? v.toString()
                             : QLatin1String("cl") + v.toString();
    if (const auto constant = ZupColor::IdentToColor(name))
        return ZupColor::ToQColor(*constant, palette);
    return std::nullopt;
}

QFont TZupHintFont::toFont() const
{
    QFont f(family);
    // The point size is clamped to 1..100 before the font is built.
    f.setPointSize(std::clamp(pointSize, 1, 100));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

TZupHintFont TZupHintFont::fromFont(const QFont &font)
{
    TZupHintFont result;
    result.family = font.family();
    // Pixel sizes convert at 72/96, rounded to the nearest point: 16 px gives 12 pt and 13 px
    // gives 10 pt. With neither size set, the default point size stays.
    if (font.pointSize() > 0)
        result.pointSize = font.pointSize();
    else if (font.pixelSize() > 0)
        result.pointSize = std::max(1, (font.pixelSize() * 72 + 48) / 96);
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    return result;
}

int TZupFontMetricsMeasurer::textWidth(const TZupHintFont &font, const QString &text) const
{
    return QFontMetrics(font.toFont()).horizontalAdvance(text);
}

int TZupFontMetricsMeasurer::lineHeight(const TZupHintFont &font) const
{
    return QFontMetrics(font.toFont()).height();
}

QList<TZupHintToken> TokenizeHint(QStringView text)
{
    QList<TZupHintToken> tokens;
    qsizetype textStart = 0;
    // Only non-empty stretches become text tokens, so two tags in a row leave nothing between
    // them.
    const auto flush = [&](qsizetype end) {
        if (end > textStart)
            tokens.append(
                TZupHintToken{TZupHintToken::Text, {}, text.mid(textStart, end - textStart).toString()});
    };
    // For example, "a<b>c\r\nd" gives text "a", Bold, text "c", one break and text "d". "\n\r"
    // gives two breaks.
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'<') {
            if (auto match = matchTag(text, i)) {
                flush(i);
                tokens.append(std::move(match->first));
                i = textStart = match->second;
                continue;
            }
        } else if (c == u'\r' || c == u'\n') {
            flush(i);
            tokens.append(TZupHintToken{TZupHintToken::LineBreak, {}, {}});
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            textStart = i;
            continue;
        }
        ++i;
    }
    flush(text.size());
    return tokens;
}

QString ReplaceHintEntities(QString text)
{
    if (!text.contains(u'&'))
        return text;
    // Each name is replaced across the whole text before the next name is tried, in table order,
    // and matching is case-sensitive.
    for (const EntityName &e : Entities)
        text.replace(QLatin1String(e.name), QChar(e.ch));
    return text;
}

QString EscapeHintText(const QString &text)
{
    // Escapes the three characters that could open a tag or an entity, so TokenizeHint finds no
    // tag in the result.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            escaped += QLatin1String("&amp;");
        else if (c == u'<')
            escaped += QLatin1String("&lt;");
        else if (c == u'>')
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

QString HintPlainText(QStringView markup)
{
    QString plain;
    // Tags are dropped, entities replaced, and each break becomes one '\n', so a CRLF comes out as
    // a single '\n'.
    for (const TZupHintToken &t : TokenizeHint(markup)) {
        if (t.kind == TZupHintToken::Text)
            plain += ReplaceHintEntities(t.text);
        else if (t.kind == TZupHintToken::LineBreak)
            plain += u'\n';
    }
    return plain;
}

namespace {

bool EntityAt(QStringView text, qsizetype at)
{
    // Whether an entity name, matched case-sensitively, starts at `at`.
    const QStringView rest = text.mid(at);
    for (const EntityName &e : Entities) {
        if (rest.startsWith(QLatin1String(e.name)))
            return true;
    }
    return false;
}

} // namespace

TZupHintAccessKey SplitHintAccessKey(QStringView markup)
{
    TZupHintAccessKey result;
    QString &out = result.markup;
    out.reserve(markup.size() + 8);
    // For example, "&save" gives the key 'S' with markup "<u>s</u>ave", "a&&b" gives "a&amp;b",
    // and "&lt;" passes through as an entity. A trailing '&' with nothing after it is kept.
    qsizetype i = 0;
    while (i < markup.size()) {
        const QChar c = markup[i];
        if (c == u'<') {
            // Recognised tags are copied whole, so an '&' inside a tag value is never taken as a
            // mark.
            if (const auto match = matchTag(markup, i)) {
                out += markup.mid(i, match->second - i);
                i = match->second;
                continue;
            }
        } else if (c == u'&' && i + 1 < markup.size() && !EntityAt(markup, i)) {
            const QChar next = markup[i + 1];
            if (next == u'&') {
                out += QLatin1String("&amp;");
                i += 2;
                continue;
            }
            // The first mark before a printable character of the text names
            // the key; a later mark, like one before a tag or a break, is
            // dropped as Qt drops it.
            if (result.key.isNull() && next.isPrint() && next != u'<') {
                result.key = next.toUpper();
                out += QLatin1String("<u>");
                out += next;
                out += QLatin1String("</u>");
                i += 2;
                continue;
            }
            // A mark that names no key is dropped, and the character after it is then handled on
            // its own.
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    return result;
}

std::optional<int> parseHintInt(QStringView value)
{
    bool negative = false;
    if (!value.isEmpty() && (value.front() == u'+' || value.front() == u'-')) {
        negative = value.front() == u'-';
        value = value.mid(1);
    }
    // No trimming is done here, and both callers trim first. At most ten digits are read, so
    // toLongLong cannot overflow, and the result must fit an int: "-2147483648" passes, while
    // "2147483648" fails.
    if (value.isEmpty() || value.size() > 10 || !AllOf(value, IsDecDigit))
        return std::nullopt;
    const qint64 v = (negative ? -1 : 1) * value.toLongLong();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> applyHintFontSize(QStringView value, int current)
{
    value = value.trimmed();
    int sign = 0;
    if (!value.isEmpty() && (value.front() == u'+' || value.front() == u'-')) {
        sign = value.front() == u'+' ? 1 : -1;
        value = value.mid(1);
    }
    // Only digits may follow the sign: "+-3" is no size.
    if (value.isEmpty() || !AllOf(value, IsDecDigit))
        return std::nullopt;
    const auto n = parseHintInt(value);
    if (!n)
        return std::nullopt;
    // The number is clamped before use and the result after. At size 10, "+4" gives 14, "-20"
    // gives 2, "+500" gives 100 and "0" gives 2.
    const int number = std::clamp(*n, 2, 100);
    const int size = sign == 0 ? number : current + sign * number;
    return std::clamp(size, 2, 100);
}

int TZupHintMarkupLayout::maxWidth() const
{
    // 0 with no lines, though a finished layout always has at least one.
    return lineWidths.isEmpty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
}

// Measuring and drawing share this one pass, so tag effects left open at a
// line break carry on into the next line in both, and the window always fits
// what is drawn.
TZupHintMarkupLayout LayoutMarkup(QStringView text, QPoint pen, const TZupHintMarkupStyle &style,
                                  const TZupHintMeasurer &measurer)
{
    MarkupLayouter layouter(pen, style, measurer);
    for (const TZupHintToken &token : TokenizeHint(text)) {
        switch (token.kind) {
        case TZupHintToken::Text:
            layouter.text(token.text);
            break;
        case TZupHintToken::LineBreak:
            layouter.lineBreak();
            break;
        case TZupHintToken::Tag:
            layouter.tag(token);
            break;
        }
    }
    // finish flushes whatever text is still pending after the last token.
    return layouter.finish();
}

TZupHintLayout LayoutHint(QStringView text, const TZupHintLayoutOptions &options,
                          const TZupHintMeasurer &measurer)
{
    // Margins are clamped to 0..1000 so the sums below stay small. The text area starts inside the
    // one-pixel border, past a left arrow and half the horizontal margin, and the pen starts 3
    // pixels right of it and 1 down.
    const int marginX = std::clamp(options.marginX, 0, 1000);
    const int marginY = std::clamp(options.marginY, 0, 1000);
    const int extra = std::clamp(options.extraBottomMargin, 0, 1000);
    const int arrow = options.showArrow ? TZupHintArrowWidth : 0;
    const int textLeft = 1 + (options.arrowOnLeft ? arrow : 0) + marginX / 2;
    const int textTop = 1 + marginY / 2;

    TZupHintLayout layout;
    layout.markup = LayoutMarkup(text, QPoint(textLeft + 3, textTop + 1), options.style, measurer);
    layout.lineCount = static_cast<int>(layout.markup.lineWidths.size());
    layout.lineHeight = measurer.lineHeight(options.style.font);

    // With lines at most 100 wide, marginX 8 and the arrow shown, the width is 115 plus
    // TZupHintArrowWidth.
    const qint64 width = qint64(layout.markup.maxWidth()) + marginX + 7 + arrow;
    qint64 height = qint64(layout.lineHeight) * layout.lineCount + marginY + extra + 4;
    // Larger fonts on a line make it taller than the hint font's line; keep
    // the same space below the text as plain text gets.
    const int bottomPad = marginY - marginY / 2 + extra + 2;
    // With marginY 5, no extra, 16-pixel lines and two plain lines, the height is 32 + 5 + 4 = 41.
    // The pen starts at y 4, so bottom is 36, and 36 + 5 agrees. A 20-pixel run on the first line
    // pushes bottom to 40 and the window to 45.
    height = std::max<qint64>(height, qint64(layout.markup.bottom) + bottomPad);
    layout.windowSize = QSize(static_cast<int>(std::clamp<qint64>(width, 1, TZupHintMaxExtent)),
                              static_cast<int>(std::clamp<qint64>(height, 1, TZupHintMaxExtent)));

    const int w = layout.windowSize.width();
    const int h = layout.windowSize.height();
    // Excludes the right border and a right-hand arrow; both the text area and the arrow strip end
    // one pixel short of the top and bottom edges, inside the border.
    const int textRight = w - 1 - (options.arrowOnLeft ? 0 : arrow); // exclusive
    layout.textArea = QRect(QPoint(textLeft, textTop), QPoint(textRight - 1, h - 2));
    if (options.showArrow)
        layout.arrowRect = QRect(options.arrowOnLeft ? 1 : w - 1 - arrow, 1, arrow, h - 2);
    return layout;
}

bool HintArrowOnLeft(QPoint cursor, const QRect &screen)
{
    // Left half of the screen: on a screen starting at x 0 and 1920 wide, x 959 puts the arrow on
    // the left and x 960 does not.
    return cursor.x() - screen.left() < screen.width() / 2;
}

QPoint HintWindowPosition(QPoint cursor, QSize size, const QRect &screen)
{
    const bool left = HintArrowOnLeft(cursor, screen);
    const bool top = cursor.y() - screen.top() < screen.height() / 2;
    // The window goes to the side of the cursor with more room, 12 pixels off in the top-left
    // quadrant and 5 elsewhere. On a 1920x1080 screen at the origin, a 200x50 window for a cursor
    // at (100,100) lands at (112,112), and for (1900,1000) at (1695,945).
    const int gap = (left && top) ? 12 : 5;
    int x = left ? cursor.x() + gap : cursor.x() - gap - size.width();
    int y = top ? cursor.y() + gap : cursor.y() - gap - size.height();
    // The window is then pulled inside the screen. One larger than the screen is pinned to the
    // screen's left or top edge, since the max is taken last.
    x = std::max(screen.left(), std::min(x, screen.left() + screen.width() - size.width()));
    y = std::max(screen.top(), std::min(y, screen.top() + screen.height() - size.height()));
    return {x, y};
}
