// The table of GUID parameters, walked row by row: what a missing key reads
// as, the limits of the numbers, the round trip through the file, what a
// first start holds and what the Reset command touches.

#include "inidocument.h"
#include "settings.h"
#include "overloaded.h"

#include <QTest>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// A row's value as text, so that every kind compares alike.
QString ValueOf(const TSettings &s, const TGuidParam &param)
{
    // Turns the member a row points at into text, so one comparison fits every kind: a bool or an
    // enum becomes its int, so true reads "1" and a TCopyRange reads as its underlying number; a
    // QString is returned as it is. The overload set must cover every alternative of the member
    // variant, or std::visit does not compile.
    return std::visit(TOverloaded{
                          [&](bool TGuidParameters::*m) { return QString::number(int(s.*m)); },
                          [&](int TGuidParameters::*m) { return QString::number(s.*m); },
                          [&](TCopyRange TGuidParameters::*m) { return QString::number(int(s.*m)); },
                          [&](TGuidKind TGuidParameters::*m) { return QString::number(int(s.*m)); },
                          [&](QString TGuidParameters::*m) { return s.*m; },
                      },
                      param.Member);
}

// A value the row admits that is not its first-start value.
void SetOtherValue(TSettings &s, const TGuidParam &param)
{
    // Picks, for each kind, a value the reader accepts that differs from the row's Default. tests
    // such as roundTrip and missingKey need this, or they would compare two equal values.
    std::visit(TOverloaded{
                   [&](bool TGuidParameters::*m) { s.*m = param.Default == 0; },
                   [&](int TGuidParameters::*m) {
                       // Without choices the row goes to Max, or to Min when Max is the default: a
                       // row with Min 1, Max 100 and Default 100 gets 1. With choices it takes the
                       // second one when the first is the default, so such a row needs at least
                       // two choices.
                       if (param.Choices.empty())
                           s.*m = param.Default != param.Max ? param.Max : param.Min;
                       else
                           s.*m = param.Choices[param.Choices.front() == param.Default ? 1 : 0];
                   },
                   [&](TCopyRange TGuidParameters::*m) {
                       // CopyRange goes to All unless All is the default, in which case it goes to
                       // First.
                       s.*m = param.Default == int(TCopyRange::All) ? TCopyRange::First : TCopyRange::All;
                   },
                   [&](TGuidKind TGuidParameters::*m) {
                       // The kind flips between Random and TimeOrdered, whichever the default is
                       // not.
                       s.*m = param.Default == int(TGuidKind::Random) ? TGuidKind::TimeOrdered
                                                                      : TGuidKind::Random;
                   },
                   [&](QString TGuidParameters::*m) { s.*m = u"other ["_s + QLatin1String(param.Key) + u"]"_s; },
               },
               param.Member);
}

// Every GUID parameter away from its first-start value.
TSettings Changed()
{
    // Starts from a first start's values and moves each row in turn; everyRowChanges checks that
    // no row is left unchanged.
    TSettings s;
    for (const TGuidParam &param : GuidParams())
        SetOtherValue(s, param);
    return s;
}

// Reads over a copy of current, so a key the text lacks shows what ReadSettings leaves in place.
// The screen size is fixed, so the read does not depend on the machine.
TSettings ReadOver(const TSettings &current, const QString &text)
{
    TIniDocument ini;
    ini.SetText(text);
    TSettings s = current;
    ReadSettings(ini, s, QSize(1920, 1080));
    return s;
}

// Only int rows count as numbers; bools, enums and texts never reach numbersAreLimited.
bool IsNumber(const TGuidParam &param)
{
    return std::holds_alternative<int TGuidParameters::*>(param.Member);
}

// One data row per table entry, named by its key and holding its index, which each test uses to
// look the row up in GuidParams().
void AddRowPerParam()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < GuidParams().size(); ++i)
        QTest::addRow("%s", GuidParams()[i].Key) << int(i);
}

} // namespace

// Each slot with a _data twin runs once for each row that twin adds; QtTest pairs them by name.
class TestGuidParams : public QObject
{
    Q_OBJECT

private slots:
    void everyRowChanges();
    void firstStart_data() { AddRowPerParam(); }
    void firstStart();
    void missingKey_data() { AddRowPerParam(); }
    void missingKey();
    void numbersAreLimited_data();
    void numbersAreLimited();
    void roundTrip_data() { AddRowPerParam(); }
    void roundTrip();
    void reset_data() { AddRowPerParam(); }
    void reset();
    void choicesFallBackToDefault_data();
    void choicesFallBackToDefault();
};

void TestGuidParams::everyRowChanges()
{
    // Otherwise the walks below would prove nothing for that row.
    const TSettings first;
    const TSettings changed = Changed();
    // The key is the failure message, so a failure names the row.
    for (const TGuidParam &param : GuidParams())
        QVERIFY2(ValueOf(first, param) != ValueOf(changed, param), param.Key);
}

void TestGuidParams::firstStart()
{
    QFETCH(int, row);
    const TGuidParam &param = GuidParams()[row];
    const TSettings first;
    // Any text row other than PrefixStr is compared with the first item of SuffixList.
    if (std::holds_alternative<QString TGuidParameters::*>(param.Member)) {
        // A text starts as the first item of its list.
        const QStringList &list =
            param.Member == TGuidParamMember(&TSettings::PrefixStr) ? first.PrefixList : first.SuffixList;
        QCOMPARE(ValueOf(first, param), list.first());
    } else {
        // Other rows compare with Default as a number, so a bool whose default is 1 must read "1".
        QCOMPARE(ValueOf(first, param), QString::number(param.Default));
    }
}

void TestGuidParams::missingKey()
{
    QFETCH(int, row);
    const TGuidParam &param = GuidParams()[row];
    // The section exists but holds only a key outside the table, so every row's key is missing.
    const QString emptySection = u"[GUID_PARAMS]\r\nOther=1\r\n"_s;
    // Over a first start's values a missing key reads as its default ...
    const TSettings first;
    // WhenMissing, when set, is what the row reads as, whatever came before.
    const QString firstValue =
        param.WhenMissing ? QString::number(*param.WhenMissing) : ValueOf(first, param);
    QCOMPARE(ValueOf(ReadOver(first, emptySection), param), firstValue);
    // ... and over others it keeps them, unless the row names its own value.
    const TSettings changed = Changed();
    const QString changedValue =
        param.WhenMissing ? QString::number(*param.WhenMissing) : ValueOf(changed, param);
    QCOMPARE(ValueOf(ReadOver(changed, emptySection), param), changedValue);
}

// Rows with choices read each choice back as itself; one past the largest choice reads as Default.
// Other number rows get five bounds cases: with Min 1 and Max 100, a stored 0 reads 1, 101 reads
// 100 and INT_MAX reads 100. The stored value is qint64, so Min - 1 and Max + 1 cannot overflow
// int.
void TestGuidParams::numbersAreLimited_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("read");
    for (std::size_t i = 0; i < GuidParams().size(); ++i) {
        const TGuidParam &p = GuidParams()[i];
        if (!IsNumber(p))
            continue;
        if (!p.Choices.empty()) {
            for (const int choice : p.Choices)
                QTest::addRow("%s %d", p.Key, choice) << int(i) << qint64(choice) << choice;
            const int beyond = *std::ranges::max_element(p.Choices) + 1;
            QTest::addRow("%s not a choice", p.Key) << int(i) << qint64(beyond) << p.Default;
            continue;
        }
        QTest::addRow("%s below", p.Key) << int(i) << qint64(p.Min) - 1 << p.Min;
        QTest::addRow("%s lowest", p.Key) << int(i) << qint64(p.Min) << p.Min;
        QTest::addRow("%s highest", p.Key) << int(i) << qint64(p.Max) << p.Max;
        QTest::addRow("%s above", p.Key) << int(i) << qint64(p.Max) + 1 << p.Max;
        QTest::addRow("%s far above", p.Key) << int(i) << qint64(INT_MAX) << p.Max;
    }
}

void TestGuidParams::numbersAreLimited()
{
    QFETCH(int, row);
    QFETCH(qint64, stored);
    QFETCH(int, read);
    const TGuidParam &param = GuidParams()[row];
    // Builds one line, "Key=stored", in the section the table's keys are read from.
    const QString text = u"[GUID_PARAMS]\r\n%1=%2\r\n"_s.arg(QLatin1String(param.Key)).arg(stored);
    QCOMPARE(ValueOf(ReadOver(TSettings(), text), param), QString::number(read));
}

// Because Changed() differs from a first start in every row, reading the text over fresh settings
// shows that the value came from the file.
void TestGuidParams::roundTrip()
{
    QFETCH(int, row);
    const TGuidParam &param = GuidParams()[row];
    const TSettings changed = Changed();
    TIniDocument ini;
    WriteSettings(ini, changed);
    // The key must be written, not only read back as the default.
    QVERIFY(ini.ValueExists(SectionGuidParams, QLatin1String(param.Key)));
    QCOMPARE(ValueOf(ReadOver(TSettings(), ini.GetText()), param), ValueOf(changed, param));
}

void TestGuidParams::reset()
{
    QFETCH(int, row);
    const TGuidParam &param = GuidParams()[row];
    TSettings changed = Changed();
    // A switch that Reset turns on starts off, so that the change shows.
    if (param.Reset == TResetRule::SwitchesOn)
        changed.*std::get<bool TGuidParameters::*>(param.Member) = false;
    // changed is kept aside, so the Keeps case can compare with it.
    TSettings s = changed;
    ResetSettings(s);
    switch (param.Reset) {
    case TResetRule::Keeps:
        // A kept value is the one Changed() set.
        QCOMPARE(ValueOf(s, param), ValueOf(changed, param));
        break;
    case TResetRule::ToDefault:
        QCOMPARE(ValueOf(s, param), QString::number(param.Default));
        break;
    case TResetRule::SwitchesOn:
        // A switch turned on reads "1".
        QCOMPARE(ValueOf(s, param), u"1"_s);
        break;
    }
}

// With the choices 0 and 7, a value that is one of them passes unchanged; any other value, whether
// between, below or above, comes back as 0.
void TestGuidParams::choicesFallBackToDefault_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fitted");
    QTest::addRow("first choice") << 0 << 0;
    QTest::addRow("second choice") << 7 << 7;
    QTest::addRow("between") << 4 << 0;
    QTest::addRow("below") << -1 << 0;
    QTest::addRow("above") << 8 << 0;
}

void TestGuidParams::choicesFallBackToDefault()
{
    static constexpr int Kinds[] = {0, 7};
    // The row is built here rather than taken from the table, so the test does not depend on the
    // table's rows; GuidCount only supplies the int alternative.
    const TGuidParam param{.Key = "Kind", .Member = &TSettings::GuidCount, .Choices = Kinds};
    QFETCH(int, value);
    QFETCH(int, fitted);
    QCOMPARE(FitGuidParam(param, value), fitted);
}

QTEST_GUILESS_MAIN(TestGuidParams)
#include "tst_guidparams.moc"
