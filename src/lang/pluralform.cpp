/*
 * Picks the plural form a count takes in a language, and joins a base key and a form into the
 * catalogue key of the counted text.
 */
#include "pluralform.h"

namespace {

TPluralForm OneOrOther(bool one)
{
    return one ? TPluralForm::One : TPluralForm::Other;
}

TPluralForm PolishForm(quint64 n)
{
    if (n == 1)
        return TPluralForm::One;
    const quint64 lastDigit = n % 10;
    const quint64 lastTwo = n % 100;
    // Worked: 22 ends in 2 and is outside 12 to 14, so Few; 12 and 112 give Many, and so do 21 and
    // 25.
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
        return TPluralForm::Few;
    return TPluralForm::Many;
}

} // namespace

TPluralForm PluralFormOf(QLocale::Language language, qint64 count)
{
    // The size of the smallest qint64 does not fit in a qint64.
    const quint64 n = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    // For -3, quint64(-3) is 2^64-3, and 0 minus that wraps back to 3.
    switch (language) {
    case QLocale::French:
    case QLocale::Portuguese:
        return OneOrOther(n <= 1);
    case QLocale::Polish:
        return PolishForm(n);
    default:
        return OneOrOther(n == 1);
    }
}

QString PluralKey(QStringView key, TPluralForm form)
{
    switch (form) {
    case TPluralForm::One:
        return key.toString() + QLatin1String("_One");
    case TPluralForm::Few:
        return key.toString() + QLatin1String("_Few");
    case TPluralForm::Many:
        return key.toString() + QLatin1String("_Many");
    case TPluralForm::Other:
        break;
    }
    return key.toString() + QLatin1String("_Other");
}
