// The GUID kind box of the main window: time-ordered runs that keep rising
// from run to run, the compatibility box that does not apply to them, and
// the kind kept in the settings file and put back by Reset.

#include "findchild.h"
#include "flatcombobox.h"
#include "formmain.h"
#include "htmlcheckbox.h"
#include "inidocument.h"
#include "isolatedsettings.h"
#include "settings.h"
#include "testfiles.h"
#include "v7timefield.h"
#include "windowsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTest>

#include <memory>

using testwidgets::Find;
using namespace Qt::StringLiterals;

namespace {

// A fixed moment for the time-ordered clock, so every GUID made under it carries the same
// milliseconds.
constexpr quint64 StillMilliseconds = 1'700'000'000'000;

quint64 StillClock()
{
    return StillMilliseconds;
}

} // namespace

// Each test builds its form over fresh isolated settings, and the form is torn down before those
// settings.
class TestGuidKind : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeOrderedRowsRise_data();
    void timeOrderedRowsRise();
    void compatibilityBoxOnlyForRandom();
    void kindIsSavedAndReset();

private:
    void NewForm();
    void Generate(int count);

    std::unique_ptr<TIsolatedSettings> m_settings;
    std::unique_ptr<TFormMain> m_form;
};

void TestGuidKind::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    NewForm();
}

void TestGuidKind::cleanup()
{
    m_form.reset();
    m_settings.reset();
}

void TestGuidKind::NewForm()
{
    // The old form is destroyed before the new one is built, so two forms never share the settings
    // file at once.
    m_form.reset();
    m_form = std::make_unique<TFormMain>(QStringList{});
}

void TestGuidKind::Generate(int count)
{
    Find<QSpinBox>(m_form.get(), "spinCount")->setValue(count);
    Find<QAction>(m_form.get(), "actGenerate")->trigger();
}

void TestGuidKind::timeOrderedRowsRise_data()
{
    QTest::addColumn<bool>("clockStandsStill");
    QTest::addRow("two runs in one millisecond") << true;
    QTest::addRow("the system's clock") << false;
}

void TestGuidKind::timeOrderedRowsRise()
{
    QFETCH(bool, clockStandsStill);
    // With the clock held still, all 1503 GUIDs of both runs share one millisecond, so their
    // rising order must come from the bits after the time.
    if (clockStandsStill)
        m_form->Session()->SetTimeOrderedClock(&StillClock);
    // Index 1 of the kind box is the time-ordered kind, as the next check confirms.
    Find<QComboBox>(m_form.get(), "cbGuidKind")->setCurrentIndex(1);
    QCOMPARE(m_form->Session()->Parameters().GuidKind, TGuidKind::TimeOrdered);
    // before and after bracket both runs, so on the real clock every time field must fall between
    // them.
    const auto before = quint64(QDateTime::currentMSecsSinceEpoch());
    // More than one block of the generator in the first run.
    Generate(1500);
    Generate(3);
    const auto after = quint64(QDateTime::currentMSecsSinceEpoch());

    TGuidListModel *list = m_form->Session()->List();
    QCOMPARE(list->rowCount(), 1503);
    // Each row is compared with the one before it, including row 1500, where the second run's
    // first GUID must still rank above the first run's last.
    for (int row = 0; row < list->rowCount(); ++row) {
        const TGuid guid = list->Guid(row);
        QCOMPARE(GuidVersion(guid), 7);
        QVERIFY(HasRfcVariant(guid));
        if (clockStandsStill)
            QCOMPARE(TimeField(guid), StillMilliseconds);
        else
            QVERIFY(TimeField(guid) >= before && TimeField(guid) <= after);
        // Registry text order is the order of the 16 bytes.
        if (row > 0)
            QVERIFY2(list->RegistryText(row - 1) < list->RegistryText(row), qPrintable(QString::number(row)));
    }
}

void TestGuidKind::compatibilityBoxOnlyForRandom()
{
    auto *kind = Find<QComboBox>(m_form.get(), "cbGuidKind");
    auto *compatible = Find<TZupHtmlCheckBox>(m_form.get(), "chWinCompat");
    // Only two kinds; index 1's caption names version 7, and the box's tool tip warns that byte
    // swapping breaks that order.
    QCOMPARE(kind->count(), 2);
    QCOMPARE(kind->itemText(1), u"Time-ordered (version 7)"_s);
    QVERIFY(kind->toolTip().contains(u"<b>Swap bytes</b> breaks that order"_s));
    // Kept so the return to random runs below can check that the box's own hint replaces the
    // reason again.
    const QString ownHint = compatible->toolTip();
    QVERIFY(compatible->isEnabled());

    kind->setCurrentIndex(1);
    QVERIFY(!compatible->isEnabled());
    const QString reason = compatible->toolTip();
    QVERIFY(reason.contains(u"version 7"_s));
    // A change of language keeps the reason, in the language's words.
    m_form->SetLang();
    QVERIFY(!compatible->isEnabled());
    QCOMPARE(compatible->toolTip(), reason);

    // The box keeps its tick for random runs.
    compatible->setChecked(true);
    kind->setCurrentIndex(0);
    QVERIFY(compatible->isEnabled());
    QVERIFY(compatible->isChecked());
    QCOMPARE(compatible->toolTip(), ownHint);
    Generate(20);
    for (int row = 0; row < 20; ++row)
        QCOMPARE(GuidVersion(m_form->Session()->List()->Guid(row)), 4);
}

void TestGuidKind::kindIsSavedAndReset()
{
    // The form is destroyed first so the settings file written below is what the next form reads
    // when it is built.
    m_form.reset();
    // mkpath makes the settings file's folder so the file can be written into it.
    QVERIFY(QDir().mkpath(QFileInfo(m_settings->SettingsFile()).path()));
    testfiles::WriteFile(m_settings->SettingsFile(), testfiles::Utf8Bom + "[GUID_PARAMS]\r\nGuidKind=7\r\n");
    NewForm();
    // A stored 7 selects index 1, the time-ordered kind, which disables the compatibility box.
    QCOMPARE(Find<QComboBox>(m_form.get(), "cbGuidKind")->currentIndex(), 1);
    QVERIFY(!Find<QCheckBox>(m_form.get(), "chWinCompat")->isEnabled());
    // close() must succeed; the form object stays in m_form and is used again after it.
    QVERIFY(m_form->close());
    TIniDocument saved;
    saved.LoadFromFile(m_settings->SettingsFile());
    QCOMPARE(saved.ReadString(SectionGuidParams, u"GuidKind"_s, {}), u"7"_s);

    // Reset returns the kind to random and enables the box again; the next close stores 0, the
    // random kind's value.
    Find<QAction>(m_form.get(), "actReset")->trigger();
    QCOMPARE(m_form->Session()->Parameters().GuidKind, TGuidKind::Random);
    QVERIFY(Find<QCheckBox>(m_form.get(), "chWinCompat")->isEnabled());
    QVERIFY(m_form->close());
    saved.LoadFromFile(m_settings->SettingsFile());
    QCOMPARE(saved.ReadString(SectionGuidParams, u"GuidKind"_s, {}), u"0"_s);
}

QTEST_MAIN(TestGuidKind)
#include "tst_guidkind.moc"
