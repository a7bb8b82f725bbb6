#pragma once
// The text rules the program's parsers and readers share.
//
// Blanks: every character up to U+0020, control characters included.
// QString::trimmed() differs both ways: it keeps most control characters
// and removes Unicode blanks such as U+00A0, which stay here.
//
// Names (option names, INI keys and sections, property names, format keys)
// compare with the ASCII letters folded and nothing else: the result does
// not depend on the locale, and folding never changes a length.

#include <QLatin1String>
#include <QString>
#include <QStringView>

constexpr bool IsControlOrBlank(QChar c) noexcept
{
    return c.unicode() <= 0x20;
}

constexpr char16_t AsciiUpper(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

constexpr char16_t AsciiLower(char16_t c) noexcept
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

inline QStringView TrimControlLeftView(QStringView text) noexcept
{
    qsizetype begin = 0;
    while (begin < text.size() && IsControlOrBlank(text[begin]))
        ++begin;
    return text.sliced(begin);
}

inline QStringView TrimControlRightView(QStringView text) noexcept
{
    qsizetype end = text.size();
    while (end > 0 && IsControlOrBlank(text[end - 1]))
        --end;
    return text.first(end);
}

inline QStringView TrimControlView(QStringView text) noexcept
{
    return TrimControlRightView(TrimControlLeftView(text));
}

// The text without its leading and trailing blanks; the same (shared) string
// when there are none.
inline QString TrimControl(const QString &text)
{
    const QStringView trimmed = TrimControlView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

inline void TrimControlRightInPlace(QString &text)
{
    text.truncate(TrimControlRightView(text).size());
}

// In place: a long text is not copied into a second buffer.
inline void TrimControlInPlace(QString &text)
{
    TrimControlRightInPlace(text);
    const qsizetype begin = text.size() - TrimControlLeftView(text).size();
    if (begin > 0)
        text.remove(0, begin);
}

inline QString ToAsciiUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *data = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        data[i] = AsciiUpper(text[i].unicode());
    return out;
}

// Equal with the ASCII letters folded. No copies are made: a megabyte-long
// command-line parameter is compared in place.
inline bool SameAsciiName(QStringView a, QStringView b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode()))
            return false;
    }
    return true;
}

// The same for a Latin-1 name, such as a property name from Qt's meta-object
// system.
inline bool SameAsciiName(QLatin1String a, QStringView b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiUpper(char16_t(uchar(a[i].toLatin1()))) != AsciiUpper(b[i].unicode()))
            return false;
    }
    return true;
}
