#pragma once
// Which plural form a language gives a counted text. The catalogue keeps one
// text per form under the counted text's key and a suffix ("_One", "_Few",
// "_Many", "_Other"); the language's rule picks the one a count takes.

#include <QLocale>
#include <QString>
#include <QStringView>

enum class TPluralForm
{
    One,
    Few,
    Many,
    Other,
};

// Every form, in the catalogue's order.
inline constexpr TPluralForm PluralForms[] = {TPluralForm::One, TPluralForm::Few, TPluralForm::Many,
                                              TPluralForm::Other};

// The form a count takes in a language. French and Portuguese treat 0 and 1
// alike; Polish has a form for counts ending in 2 to 4 (but not 12 to 14)
// and one for the rest; every other language, English among them and the
// "C" locale of the built-in texts, tells 1 from the rest. A negative count
// takes the form of its size.
TPluralForm PluralFormOf(QLocale::Language language, qint64 count);

// The key of a counted text in one form: "Paste_Lines" and Few give
// "Paste_Lines_Few".
QString PluralKey(QStringView key, TPluralForm form);
