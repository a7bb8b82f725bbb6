#pragma once
// The user's output forms in the settings file: section OUTPUT_FORMS, and
// the chosen form's key in GUID_PARAMS.
//
//   [OUTPUT_FORMS]
//   Count=2
//   Name1=[C#]
//   Template1=[new Guid("{guid}")]
//   Name2=[Tab]
//   Template2=[{guid}%09{d1}]
//
// Values are in square brackets, so that blanks at either end survive, and
// "%", control characters and DEL are written as "%" and two hex digits, so
// that tabs and line breaks survive a reader that trims lines. Everything
// else, "=", ";", quotes, brackets and non-ASCII text, is written as it is.

#include "guidtemplate.h"

#include <QList>
#include <QString>

#include <optional>

class TIniDocument;
struct TIniSectionCopy;

inline const QString SectionOutputForms = QStringLiteral("OUTPUT_FORMS");
// Beside GuidFormat: the chosen user form by name, empty for a built-in one.
inline const QString KeyOutputForm = QStringLiteral("OutputForm");
// Where a save keeps a section it could not read, line for line, so that no
// text of the user's is lost. It is the user's from then on: a later damaged
// section is added to it under a header of its own, never over it.
inline const QString SectionDamagedOutputForms = QStringLiteral("OUTPUT_FORMS.DAMAGED");

// The most forms a section may list.
inline constexpr int MaxOutputForms = 1000;

QString EncodeOutputFormText(const QString &text);
// The text EncodeOutputFormText wrote; a "%" without two hex digits after
// it stays as it is.
QString DecodeOutputFormText(const QString &stored);

// The forms of the section, or nothing when it is missing. A damaged section
// (a count that does not match its keys, a name or template that is refused,
// a name twice) reads as the starter set, and `note` says why.
QList<TOutputForm> ReadOutputForms(const TIniDocument &ini, QString *note = nullptr);
// Replaces the section by `forms`. Keep a damaged section first (below).
void WriteOutputForms(TIniDocument &ini, const QList<TOutputForm> &forms);
// True when the document holds the section and it does not read cleanly.
bool OutputFormsDamaged(const TIniDocument &ini);
// What a save of the file keeps of a damaged section: every line of it, as
// it stands, under SectionDamagedOutputForms (TIniDocument::MergeIntoFile);
// nothing when the section reads cleanly.
QList<TIniSectionCopy> DamagedOutputFormsCopies(const TIniDocument &ini);
// The same within a whole document: the section's lines (comments are not
// kept in a document) added to SectionDamagedOutputForms.
void KeepDamagedOutputForms(TIniDocument &ini);
