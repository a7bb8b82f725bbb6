#pragma once
// User output forms: a name and a template, text with placeholders in braces
// that renders one GUID. Plain computation: no widgets.
//
// Placeholders (for {6B29FC40-CA47-1067-B31D-00DD010662DA}):
//   {guid}       6B29FC40-CA47-1067-B31D-00DD010662DA
//   {hex}        6B29FC40CA471067B31D00DD010662DA
//   {d1}..{d3}   6B29FC40, CA47, 1067
//   {d4}         B31D00DD010662DA
//   {b0}..{b15}  the 16 bytes in the order of {hex}, two digits each
//   {int128}     those 16 bytes as one unsigned decimal number
//   {base64}     those 16 bytes in standard Base64 with padding
//   {base64url}  the same in the URL-safe alphabet, without padding
//   {ulid}       those 16 bytes as a ULID (Crockford's base 32, 26 characters)
// ":ms" after {hex}, {b0}..{b15}, {base64} or {base64url} reverses the first
// three fields of what the placeholder gives without it: Microsoft's memory
// order (.NET's Guid.ToByteArray, Active Directory's objectGUID), so
// {hex:ms} is 40FC296B47CA6710B31D00DD010662DA.
// "{{" and "}}" write one brace each.
//
// Lower case applies to the hex placeholders ({guid} {hex} {d1}..{d4}
// {b0}..{b15}) and {ulid}: the template's own text and Base64 keep their case. Swap
// bytes moves what it moves in the built-in forms: the bytes of D1, D2 and
// D3, so {guid} {hex} {d1} {d2} {d3} {b0}..{b7} {int128} {base64} and
// {base64url} change, and {d4} {b8}..{b15} do not.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <variant>

struct TGuid;

// The longest template accepted, in UTF-16 code units.
inline constexpr int MaxGuidTemplateLength = 1024;

// Why a template is refused, for texts of their own (translations).
enum class TGuidTemplateFault
{
    UnknownPlaceholder, // Subject: the placeholder with its braces
    LoneBrace,          // Subject: the brace
    TooLong,            // Subject: empty
    // Half of a character: UTF-8, which the settings file is written in,
    // cannot hold it, so the form would come back changed. Subject: empty.
    LoneSurrogate,
};

// Where a template is refused: the message names the placeholder/brace and Column is 1-based.
struct TGuidTemplateError
{
    QString Message; // in English
    int Column = 0;  // 1-based, in characters (code points) of the template's text
    TGuidTemplateFault Fault = TGuidTemplateFault::UnknownPlaceholder;
    QString Subject;
};

// A parsed template; copyable; renders one GUID.
class TGuidTemplate
{
public:
    // The text the template was parsed from.
    const QString &Text() const { return m_text; }
    // The longest text Render/Append write for any GUID, in UTF-16 code units.
    qsizetype LengthBound() const { return m_lengthBound; }
    // The same bound in bytes of RenderBytes' UTF-8 output.
    qsizetype ByteLengthBound() const { return m_byteLengthBound; }
    // Whether the rendering is pure ASCII (the template's own text is).
    bool IsAscii() const { return m_ascii; }

    // Writes the rendering as UTF-8 to out, which has room for
    // ByteLengthBound() bytes; returns the end. No allocation.
    char *RenderBytes(char *out, const TGuid &guid, bool lowerCase, bool swapBytes) const;
    void Append(QString &out, const TGuid &guid, bool lowerCase, bool swapBytes) const;
    QString Render(const TGuid &guid, bool lowerCase, bool swapBytes) const;

private:
    friend std::variant<TGuidTemplate, TGuidTemplateError> ParseGuidTemplate(QStringView text);

    // A run of the rendering whose length is fixed: a range of m_image
    // whose holes are filled per GUID, then the one placeholder whose
    // length varies ({int128}), if any.
    struct TChunk
    {
        int Offset = 0; // in m_image
        int Length = 0;
        int FirstHole = 0; // in m_holes
        int HoleCount = 0;
        bool NumberAfter = false;
    };
    // Where a placeholder's text goes in its chunk, and what it is.
    struct THole
    {
        quint16 Offset;
        quint8 Kind;  // see guidtemplate.cpp
        quint8 Byte;  // the first byte of a run of hex pairs; 1 for a Base64 hole in Microsoft's order
        quint8 Count; // the bytes of a run of hex pairs
    };

    // Adds a placeholder (a kind of guidtemplate.cpp) at the end.
    void AddPlaceholder(int kind);

    QString m_text;
    QByteArray m_image; // UTF-8: the literal text, with room for the placeholders
    QList<TChunk> m_chunks;
    QList<THole> m_holes;
    qsizetype m_lengthBound = 0;
    qsizetype m_byteLengthBound = 0;
    bool m_ascii = true;
    bool m_microsoftOrder = false; // a placeholder has ":ms"
};

// The parsed template, or why it is refused (over 1 024 characters, a lone
// UTF-16 surrogate, unknown placeholder, lone brace; in that order).
std::variant<TGuidTemplate, TGuidTemplateError> ParseGuidTemplate(QStringView text);

// Every placeholder with its braces, in the order of the list above, then
// those that take ":ms" with it; for menus that insert them.
QStringList GuidTemplatePlaceholders();

// The template's text with every brace doubled: a template that renders
// exactly this text.
QString EscapeGuidTemplateText(QStringView text);

struct TOutputForm
{
    QString Name;
    QString Template;

    friend bool operator==(const TOutputForm &, const TOutputForm &) = default;
};

// The starter set: the forms a new settings file starts with, which
// quorvale-cli --form renders by name too.
const QList<TOutputForm> &StarterOutputForms();

// The longest name a user form may have.
inline constexpr int MaxOutputFormNameLength = 64;

// Why a name is refused, for texts of their own (translations).
enum class TOutputFormNameFault
{
    Empty,
    BlankAtEnds,
    TooLong, // over MaxOutputFormNameLength
    ControlCharacter,
    LoneSurrogate, // Column: where
    Number,        // -f would read it as a format index
    FormatKey,     // the key of a built-in format (FormatKeyToIndex)
};

struct TOutputFormNameError
{
    QString Message; // in English
    TOutputFormNameFault Fault = TOutputFormNameFault::Empty;
    int Column = 0; // 1-based, in characters (code points); LoneSurrogate only
};

// Whether a name may be given to a user form; why not otherwise.
std::optional<TOutputFormNameError> RefuseOutputFormName(const QString &name);

// The 1-based column of the UTF-16 position index, counted in characters as
// a terminal shows them: a pair of surrogates is one.
int CodePointColumn(QStringView text, qsizetype index);

// The index of the first UTF-16 surrogate that is not half of a pair, or -1.
qsizetype FindLoneSurrogate(QStringView text);

// The position of the form called name in forms, or -1. Names compare as
// format keys do: ASCII letters folded, surrounding blanks ignored.
qsizetype FindOutputForm(const QList<TOutputForm> &forms, QStringView name);
