/*
 * Qt Test cases for the language manager and its property helpers. They build widgets, actions and
 * small controls, bind them by object name into language sections, write language files into a
 * temporary folder, load them and check the texts that land on each object. The free helpers
 * SetStringProperty, GetStringProperty and GetObjectProperty are tested first, directly on
 * objects. Then TLangSection is tested for strings and registrations, and TLangMgr for loading,
 * folder scans and the active language. Loading tests follow one order: add sections, add built-in
 * strings and register components, then load, then read back.
 */
#include "fileio.h"
#include "langmgr.h"
#include "propertyaccess.h"
#include "zuinifile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "collapsiblepanel.h"
#include "flatcombobox.h"
#include "htmlcheckbox.h"
#include "picturebutton.h"
#include "shadowlabel.h"
#include "testfiles.h"

#include <memory>

// A control of our own kind: it publishes the names language files use.
class TOwnControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QString LabelCaption READ LabelCaption WRITE SetLabelCaption)
    Q_PROPERTY(QString ReadOnlyText READ ReadOnlyText)
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
    Q_PROPERTY(QObject *Inner READ Inner)
    Q_PROPERTY(QObject *Empty READ Empty)

public:
    explicit TOwnControl(QWidget *parent = nullptr) : QWidget(parent) {}

    QString Caption() const { return m_caption; }
    // Counts each call, so a test can tell how many times one property write reached this setter;
    // only this setter raises the count.
    void SetCaption(const QString &caption)
    {
        m_caption = caption;
        ++m_captionWrites;
    }
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint) { m_hint = hint; }
    QString LabelCaption() const { return m_labelCaption; }
    void SetLabelCaption(const QString &text) { m_labelCaption = text; }
    // Declared without WRITE, so no language file can change it and SetStringProperty is expected
    // to refuse the name.
    QString ReadOnlyText() const { return QStringLiteral("fixed"); }
    int Number() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    QObject *Inner() const { return m_inner; }
    // Always null, so a dotted path through Empty must stop here instead of reaching an object.
    QObject *Empty() const { return nullptr; }
    // Not reachable as a property write, because Inner is declared READ only; tests wire the
    // nested object through this call.
    void SetInner(QObject *inner) { m_inner = inner; }
    int CaptionWrites() const { return m_captionWrites; }

private:
    QString m_caption;
    QString m_hint;
    QString m_labelCaption;
    int m_number = 0;
    int m_captionWrites = 0;
    QObject *m_inner = nullptr;
};

// Redeclares Caption, so the class lists the property twice.
class TOwnControlEx : public TOwnControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
};

// A QLabel that publishes Caption of its own: that must win over QLabel's text.
class TCaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }

private:
    QString m_caption;
};

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// Builds a fresh object of the named kind and gives ownership to the caller. Every Qt control that
// takes a text in its constructor starts with "Old", so a later "New" proves a write happened. An
// unknown kind yields null, which setStringProperty catches through its QVERIFY on the target.
std::unique_ptr<QObject> MakeObject(const QString &kind)
{
    if (kind == u"action")
        return std::make_unique<QAction>(QStringLiteral("Old"));
    if (kind == u"menu")
        return std::make_unique<QMenu>(QStringLiteral("Old"));
    if (kind == u"groupbox")
        return std::make_unique<QGroupBox>(QStringLiteral("Old"));
    if (kind == u"label")
        return std::make_unique<QLabel>(QStringLiteral("Old"));
    if (kind == u"button")
        return std::make_unique<QPushButton>(QStringLiteral("Old"));
    if (kind == u"checkbox")
        return std::make_unique<QCheckBox>(QStringLiteral("Old"));
    if (kind == u"lineedit")
        return std::make_unique<QLineEdit>(QStringLiteral("Old"));
    if (kind == u"window")
        return std::make_unique<QWidget>();
    if (kind == u"own")
        return std::make_unique<TOwnControl>();
    if (kind == u"captionlabel")
        return std::make_unique<TCaptionLabel>();
    if (kind == u"panel")
        return std::make_unique<TZupCollapsiblePanel>();
    if (kind == u"flatcombo")
        return std::make_unique<TZupFlatComboBox>();
    if (kind == u"htmlcheck")
        return std::make_unique<TZupHtmlCheckBox>();
    if (kind == u"picturebutton")
        return std::make_unique<TZupPictureButton>();
    if (kind == u"shadowlabel")
        return std::make_unique<TZupShadowLabel>();
    if (kind == u"child") {
        // Owned by the returned parent; the test looks it up by name.
        auto parent = std::make_unique<QWidget>();
        (new QLineEdit(parent.get()))->setObjectName(QStringLiteral("child"));
        return parent;
    }
    return {};
}

// Picks the object a row works on. For "child" that is the line edit found by name under the
// returned parent, which stays owned by that parent; for every other kind it is the made object
// itself.
QObject *Target(QObject *made, const QString &kind)
{
    if (kind == u"child")
        return made->findChild<QObject *>(QStringLiteral("child"));
    return made;
}

// Builds a small language file: an [Info] section whose English and native names are both name,
// then a [MAIN] section holding mainSection as given. Lines end in CR LF, and mainSection is
// expected to bring its own line ends.
QByteArray LangFile(const QByteArray &name, const QByteArray &mainSection)
{
    return "\xEF\xBB\xBF[Info]\r\nLangName_InEnglish=" + name + "\r\nLangName_Native=" + name +
           "\r\n\r\n[MAIN]\r\n" + mainSection;
}

} // namespace

// Each private slot is one test. The slots ending in _data feed rows to the slot of the same name
// without the suffix.
class TestLangMgr : public QObject
{
    Q_OBJECT

private slots:
    void setStringProperty_data();
    void setStringProperty();
    void redeclaredPropertyGetsEveryWrite();
    void labelsTakePlainText();
    void getObjectProperty_data();
    void getObjectProperty();
    void getStringProperty();

    void getString();
    void registration();
    void registrationRefusesNamelessAndTakenNames();
    void registeredDefaults();
    void actionHintDefault_data();
    void actionHintDefault();
    void loadingAppliesTexts();
    void loadingIsCumulative();
    void loadingFindsWhatTheReaderFinds_data();
    void loadingFindsWhatTheReaderFinds();
    void keyMatching();
    void nestedProperties();
    void sectionMissingStillApplies();
    void activeLanguage();
    void missingFileAtLoad();
    void fileIsNeverWritten();
    void destroyedComponentIsSkipped();
    void badFilesDoNotCrash();
    void unreadableFileRaises();

private:
    // Builds a path inside the shared temporary folder. Tests reuse it for their own file names,
    // so files from earlier tests may still lie beside them.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Created with the test object and removed when it is destroyed, so every file written through
    // Path lives only for the run.
    QTemporaryDir m_dir;
};

void TestLangMgr::setStringProperty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // Whether SetStringProperty must report success for this name on this object.
    QTest::addColumn<bool>("set");
    // An empty readBack means the row checks only the return value, because nothing may have been
    // written.
    QTest::addColumn<QString>("readBack"); // the property that must hold "New"

    // Language files use Delphi-style names such as Caption and Hint. The rows map them onto the
    // Qt property each kind really has: text, title, toolTip or windowTitle.
    QTest::addRow("action caption") << "action"
                                    << "Caption" << true << "text";
    QTest::addRow("action caption folded") << "action"
                                           << "CAPTION" << true << "text";
    QTest::addRow("action hint") << "action"
                                 << "Hint" << true << "toolTip";
    // Qt's own property name must work as well as the language-file name, and its letter case is
    // folded too.
    QTest::addRow("action qt name") << "action"
                                    << "Text" << true << "text";
    QTest::addRow("menu caption") << "menu"
                                  << "Caption" << true << "title";
    QTest::addRow("menu hint") << "menu"
                               << "Hint" << true << "toolTip";
    QTest::addRow("group box caption") << "groupbox"
                                       << "Caption" << true << "title";
    QTest::addRow("label caption") << "label"
                                   << "Caption" << true << "text";
    QTest::addRow("label hint") << "label"
                                << "hint" << true << "toolTip";
    QTest::addRow("button caption") << "button"
                                    << "Caption" << true << "text";
    QTest::addRow("check box caption") << "checkbox"
                                       << "Caption" << true << "text";
    QTest::addRow("check box hint") << "checkbox"
                                    << "Hint" << true << "toolTip";
    QTest::addRow("line edit text") << "lineedit"
                                    << "TEXT" << true << "text";
    QTest::addRow("window caption") << "window"
                                    << "Caption" << true << "windowTitle";
    // A line edit has no caption mapping, but the same child still takes Hint as its toolTip.
    QTest::addRow("child line edit has no caption") << "child"
                                                    << "Caption" << false << "";
    QTest::addRow("child line edit hint") << "child"
                                          << "Hint" << true << "toolTip";
    QTest::addRow("own caption") << "own"
                                 << "Caption" << true << "Caption";
    QTest::addRow("own hint") << "own"
                              << "Hint" << true << "Hint";
    QTest::addRow("own label caption") << "own"
                                       << "labelcaption" << true << "LabelCaption";
    // ReadOnlyText has no setter, Number is not text, Inner holds an object, and Nothing does not
    // exist; each of these must be refused.
    QTest::addRow("own read-only") << "own"
                                   << "ReadOnlyText" << false << "";
    QTest::addRow("own not text") << "own"
                                  << "Number" << false << "";
    QTest::addRow("own object") << "own"
                                << "Inner" << false << "";
    QTest::addRow("unknown") << "own"
                             << "Nothing" << false << "";
    // TCaptionLabel publishes its own Caption, so the write must go there and leave QLabel's text
    // empty; the test checks this after the read-back.
    QTest::addRow("own caption beats mapping") << "captionlabel"
                                               << "Caption" << true << "Caption";
    // A dotted name is a path, not a property, and this helper does not walk paths.
    QTest::addRow("dotted name") << "action"
                                 << "Caption.x" << false << "";
    // The control pack publishes the names language files use.
    QTest::addRow("panel caption") << "panel"
                                   << "Caption" << true << "Caption";
    QTest::addRow("panel hint") << "panel"
                                << "Hint" << true << "toolTip";
    QTest::addRow("flat combo label caption") << "flatcombo"
                                              << "LabelCaption" << true << "LabelCaption";
    QTest::addRow("flat combo hint") << "flatcombo"
                                     << "HINT" << true << "toolTip";
    QTest::addRow("formatted check box caption") << "htmlcheck"
                                                 << "Caption" << true << "Caption";
    QTest::addRow("formatted check box hint") << "htmlcheck"
                                              << "Hint" << true << "toolTip";
    // The picture button is expected to map Caption onto text.
    QTest::addRow("picture button caption") << "picturebutton"
                                            << "caption" << true << "text";
    QTest::addRow("picture button hint") << "picturebutton"
                                         << "Hint" << true << "toolTip";
    QTest::addRow("shadow label caption") << "shadowlabel"
                                          << "Caption" << true << "Caption";
}

// Runs one row: it creates the object, writes "New" under the row's name and compares the result
// with set. Where a read-back name is given, it checks that property holds "New". Every row also
// checks that a null object is refused.
void TestLangMgr::setStringProperty()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, set);
    QFETCH(QString, readBack);

    const std::unique_ptr<QObject> made = MakeObject(kind);
    QObject *object = Target(made.get(), kind);
    QVERIFY(object);
    QCOMPARE(SetStringProperty(object, name, QStringLiteral("New")), set);
    // The property name is converted to Latin-1 because QObject::property takes a const char *
    // name.
    if (!readBack.isEmpty())
        QCOMPARE(object->property(readBack.toLatin1().constData()).toString(), QStringLiteral("New"));
    // Proves the own Caption won: QLabel's text must stay untouched, and it starts empty because
    // TCaptionLabel is built without text.
    if (kind == u"captionlabel")
        QCOMPARE(static_cast<QLabel *>(object)->text(), QString());
    QVERIFY(!SetStringProperty(nullptr, name, QStringLiteral("New")));
}

// TOwnControlEx lists Caption twice, once inherited and once redeclared. The test expects the
// write to reach the setter for each declaration, so the count is 2 while the final value stays
// "x".
void TestLangMgr::redeclaredPropertyGetsEveryWrite()
{
    TOwnControlEx control;
    QVERIFY(SetStringProperty(&control, QStringLiteral("caption"), QStringLiteral("x")));
    QCOMPARE(control.CaptionWrites(), 2);
    QCOMPARE(control.Caption(), QStringLiteral("x"));
}

// A plain QLabel has automatic text format. Writing mark-up through the helper must leave it in
// PlainText, so the string shows as typed. A label the program already set to RichText keeps that
// format.
void TestLangMgr::labelsTakePlainText()
{
    QLabel label;
    QVERIFY(
        SetStringProperty(&label, QStringLiteral("Caption"), QStringLiteral("<img src=\"/etc/passwd\">")));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QLabel rich;
    rich.setTextFormat(Qt::RichText);
    QVERIFY(SetStringProperty(&rich, QStringLiteral("Caption"), QStringLiteral("<b>x</b>")));
    QCOMPARE(rich.textFormat(), Qt::RichText);
}

void TestLangMgr::getObjectProperty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::addRow("object") << "Inner" << true;
    QTest::addRow("folded") << "INNER" << true;
    QTest::addRow("holds null") << "Empty" << false;
    QTest::addRow("not an object") << "Number" << false;
    QTest::addRow("text") << "Caption" << false;
    QTest::addRow("missing") << "Nothing" << false;
}

// Runs one getObjectProperty row. Only Inner holds a non-null object; Empty holds null, Number is
// an int, Caption is text, and Nothing is absent.
void TestLangMgr::getObjectProperty()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    TOwnControl control;
    QLabel inner;
    control.SetInner(&inner);
    // Preset to a non-null value so the check below proves a failed lookup clears result to null
    // instead of leaving it as it was.
    QObject *result = &control;
    QCOMPARE(GetObjectProperty(&control, name, result), found);
    QCOMPARE(result, found ? &inner : nullptr);
    // A null source object must fail and also set result to null.
    QVERIFY(!GetObjectProperty(nullptr, name, result));
    QVERIFY(!result);
}

// Reading uses the same name mapping as writing: "caption" on an action yields its text. A
// non-text property or a null object is refused.
void TestLangMgr::getStringProperty()
{
    QAction action(QStringLiteral("Go"));
    QString text;
    QVERIFY(GetStringProperty(&action, QStringLiteral("caption"), text));
    QCOMPARE(text, QStringLiteral("Go"));
    TOwnControl control;
    QVERIFY(!GetStringProperty(&control, QStringLiteral("Number"), text));
    QVERIFY(!GetStringProperty(nullptr, QStringLiteral("Caption"), text));
}

// AddSection hands back the section it creates, and Section(i) returns null past the last index.
// GetString unescapes when it returns a value, but Strings() keeps the stored text raw. A program
// key found nowhere returns its default, unescaped the same way.
void TestLangMgr::getString()
{
    TLangMgr mgr;
    TLangSection *section = mgr.AddSection(QStringLiteral("MAIN"));
    QCOMPARE(mgr.Section(0), section);
    QVERIFY(!mgr.Section(1));
    section->AddString(QStringLiteral("Status_Generated"), QStringLiteral("%s GUIDs was generated"));
    section->AddString(QStringLiteral("Two"), QStringLiteral("one\\ntwo"));
    // The stored escape backslash-n comes back as CR LF, and the default "ignored" is not used
    // because the key exists.
    QCOMPARE(section->GetString(QStringLiteral("Two"), QStringLiteral("ignored")),
             QStringLiteral("one\r\ntwo"));
    QCOMPARE(section->Strings().value(QStringLiteral("Two")), QStringLiteral("one\\ntwo"));
    // The third argument fills the %s in the stored text: "%s GUIDs was generated" with "10" gives
    // "10 GUIDs was generated".
    QCOMPARE(section->GetString(QStringLiteral("Status_Generated"), QString(), QStringLiteral("10")),
             QStringLiteral("10 GUIDs was generated"));
    QCOMPARE(section->GetString(QStringLiteral("Unknown"), QStringLiteral("a\\tb")), QStringLiteral("a\tb"));
    // The program's own keys are exact.
    QCOMPARE(section->GetString(QStringLiteral("two"), QStringLiteral("d")), QStringLiteral("d"));
    // Adding an existing key replaces its text instead of keeping the first.
    section->AddString(QStringLiteral("Two"), QStringLiteral("replaced"));
    QCOMPARE(section->GetString(QStringLiteral("Two"), QString()), QStringLiteral("replaced"));
}

// Registering the same object twice, through different calls, must give the same item.
// RegisterAction with the first flag set records a Caption, and AddProperty adds Hint, so the item
// holds two properties and the section one component.
void TestLangMgr::registration()
{
    TLangSection section(QStringLiteral("MAIN"));
    QAction action(QStringLiteral("Generate GUIDs"));
    action.setObjectName(QStringLiteral("actGenerate"));
    TLangComponentItem *first = section.RegisterAction(&action, true, false);
    TLangComponentItem *second = section.RegisterComponent(&action);
    QCOMPARE(first, second);
    section.AddProperty(second, QStringLiteral("Hint"), QStringLiteral("h"));
    QCOMPARE(first->Properties.size(), 2);
    QCOMPARE(section.Components().size(), std::size_t(1));
    // A null object is refused, and AddProperty on a null item must be a harmless no-op.
    QVERIFY(!section.RegisterComponent(nullptr));
    section.AddProperty(nullptr, QStringLiteral("Caption"), QString());
    QCOMPARE(section.PropSeparator(), QStringLiteral("."));
    // Many more registrations must not move the first item.
    for (int i = 0; i < 200; ++i) {
        // Parented to the action, so all 200 objects are freed with it at the end of the test.
        auto *object = new QObject(&action);
        object->setObjectName(QString::number(i));
        section.RegisterComponent(object);
    }
    QCOMPARE(section.RegisterComponent(&action), first);
}

// Components are bound by object name. A nameless object is refused with a warning. A second
// object under a name still held by a live object is also refused with a warning. A binding whose
// object has been destroyed is handed to the next object registering that name.
void TestLangMgr::registrationRefusesNamelessAndTakenNames()
{
    TLangSection section(QStringLiteral("MAIN"));
    TOwnControl nameless;
    // The expected warning must be declared before the call, otherwise QTest treats the message as
    // unexpected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a name")));
    QVERIFY(!section.RegisterComponent(&nameless));
    QVERIFY(section.Components().empty());

    TOwnControl first;
    first.setObjectName(QStringLiteral("chPrefix"));
    first.SetCaption(QStringLiteral("Prefix"));
    TOwnControl second;
    second.setObjectName(QStringLiteral("chPrefix"));
    second.SetCaption(QStringLiteral("Suffix"));
    // RegisterCheckBox with Caption requested records the control's current caption, "Prefix", as
    // the default that ApplyTexts writes back later.
    TLangComponentItem *item = section.RegisterCheckBox(&first, true, false);
    QVERIFY(item);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("\"chPrefix\" is bound to another")));
    QVERIFY(!section.RegisterCheckBox(&second, true, false));
    // The first keeps its binding and its default; the second's text went nowhere.
    QCOMPARE(item->Component.data(), &first);
    QCOMPARE(item->Properties.value(QStringLiteral("Caption")), QStringLiteral("Prefix"));
    // Applying texts writes the recorded defaults. Only the first control is bound, so the second
    // keeps "Suffix".
    section.ApplyTexts();
    QCOMPARE(first.Caption(), QStringLiteral("Prefix"));
    QCOMPARE(second.Caption(), QStringLiteral("Suffix"));

    // A binding whose object is gone passes to the next object of that name.
    auto gone = std::make_unique<TOwnControl>();
    gone->setObjectName(QStringLiteral("lblGone"));
    QVERIFY(section.RegisterComponent(gone.get()));
    // Destroys the object; the item keeps its name, but its pointer to the component no longer
    // points to a live object.
    gone.reset();
    TOwnControl successor;
    successor.setObjectName(QStringLiteral("lblGone"));
    // The freed name is taken over by the successor instead of being refused as taken.
    TLangComponentItem *passed = section.RegisterComponent(&successor);
    QVERIFY(passed);
    QCOMPARE(passed->Component.data(), &successor);
}

// The two flags after the object choose which defaults are recorded: first Caption, then Hint.
// Each default is read from the object as it stands, mark-up and ampersands included. A check box
// and an own control both map Hint onto the tooltip they carry.
void TestLangMgr::registeredDefaults()
{
    TLangSection section(QStringLiteral("MAIN"));
    QAction plain(QStringLiteral("&Save all GUIDs..."));
    plain.setObjectName(QStringLiteral("actSave"));
    QAction withHint(QStringLiteral("Copy"));
    withHint.setObjectName(QStringLiteral("actCopy"));
    withHint.setToolTip(QStringLiteral("Copy to the clipboard"));
    QCheckBox check(QStringLiteral("Lower case"));
    check.setObjectName(QStringLiteral("chLowerCase"));
    check.setToolTip(QStringLiteral("lower"));
    TOwnControl own;
    own.setObjectName(QStringLiteral("chWinCompat"));
    own.SetCaption(QStringLiteral("<b>x</b>"));
    own.SetHint(QStringLiteral("design hint"));

    // No tooltip was set on this action, so the recorded Hint is empty rather than the text Qt
    // derives from the caption.
    QCOMPARE(section.RegisterAction(&plain, true, true)->Properties,
             (QHash<QString, QString>{{"Caption", "&Save all GUIDs..."}, {"Hint", ""}}));
    // With Caption not requested, only Hint is recorded, taken from the explicit tooltip.
    QCOMPARE(section.RegisterAction(&withHint, false, true)->Properties,
             (QHash<QString, QString>{{"Hint", "Copy to the clipboard"}}));
    QCOMPARE(section.RegisterCheckBox(&check, true, true)->Properties,
             (QHash<QString, QString>{{"Caption", "Lower case"}, {"Hint", "lower"}}));
    QCOMPARE(section.RegisterLabel(&own, true, true)->Properties,
             (QHash<QString, QString>{{"Caption", "<b>x</b>"}, {"Hint", "design hint"}}));
}

// QAction::toolTip returns a text built from the caption when no tooltip was set. The rows expect
// that derived value to be recorded as an empty hint. An explicit tooltip is kept even when it
// equals the caption or the caption with & and trailing dots removed.
void TestLangMgr::actionHintDefault_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip"); // null: never set
    QTest::addColumn<QString>("hint");

    QTest::addRow("none set") << "Exit" << QString() << "";
    QTest::addRow("none set, mark-up in caption") << "&Save all GUIDs..." << QString() << "";
    QTest::addRow("own hint") << "Copy"
                              << "Copy to the clipboard"
                              << "Copy to the clipboard";
    QTest::addRow("hint same as caption") << "Generate GUIDs"
                                          << "Generate GUIDs"
                                          << "Generate GUIDs";
    // The tooltip equals what Qt would derive, but it was set explicitly, so it must be kept.
    QTest::addRow("hint same as stripped caption") << "&Stay on top..."
                                                   << "Stay on top"
                                                   << "Stay on top";
    QTest::addRow("no caption") << ""
                                << "Hint only"
                                << "Hint only";
    QTest::addRow("nothing at all") << "" << QString() << "";
}

// Runs one hint row. A null toolTip column means setToolTip is never called, so the action keeps
// Qt's derived tooltip.
void TestLangMgr::actionHintDefault()
{
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QString, hint);

    QAction action(caption);
    action.setObjectName(QStringLiteral("act"));
    if (!toolTip.isNull())
        action.setToolTip(toolTip);
    int changes = 0;
    // Counts QAction::changed signals, to prove registration reads the action without setting
    // anything on it.
    connect(&action, &QAction::changed, this, [&changes] { ++changes; });

    TLangSection section(QStringLiteral("MAIN"));
    QCOMPARE(section.RegisterAction(&action, true, true)->Properties,
             (QHash<QString, QString>{{"Caption", caption}, {"Hint", hint}}));
    // Registering only reads the action.
    QCOMPARE(action.text(), caption);
    QCOMPARE(changes, 0);
}

// One file carries both a plain string and dotted component texts. After loading, each text must
// land on its object through the mapping SetStringProperty uses: text, toolTip, title,
// LabelCaption.
void TestLangMgr::loadingAppliesTexts()
{
    const QString path = Path(QStringLiteral("apply.ini"));
    // The Hint value carries a backslash-n escape, which must reach the tooltip as CR LF.
    WriteFile(path, LangFile("Polish", "OK=Dobrze\r\nactGenerate.Caption=Generuj\r\nactGenerate.Hint=Generuj "
                                       "identyfikatory\\nteraz\r\nmnuFile.Caption=&Plik\r\n"
                                       "cbFormat.LabelCaption=Format:\r\nlblCount.Caption=Liczba:\r\n"));
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->AddString(QStringLiteral("OK"), QStringLiteral("OK"));
    QAction action(QStringLiteral("Generate GUIDs"));
    action.setObjectName(QStringLiteral("actGenerate"));
    main->RegisterAction(&action, true, true);
    QMenu menu(QStringLiteral("File"));
    menu.setObjectName(QStringLiteral("mnuFile"));
    // A menu has no special registration call, so its Caption is added by hand with the design
    // text as default.
    main->AddProperty(main->RegisterComponent(&menu), QStringLiteral("Caption"), QStringLiteral("File"));
    TOwnControl combo;
    combo.setObjectName(QStringLiteral("cbFormat"));
    main->AddProperty(main->RegisterComponent(&combo), QStringLiteral("LabelCaption"),
                      QStringLiteral("GUID format:"));
    QLabel label(QStringLiteral("Count:"));
    label.setObjectName(QStringLiteral("lblCount"));
    main->RegisterLabel(&label, true, false);

    mgr.LoadLanguageFile(path);
    QCOMPARE(main->GetString(QStringLiteral("OK"), QString()), QStringLiteral("Dobrze"));
    QCOMPARE(action.text(), QStringLiteral("Generuj"));
    QCOMPARE(action.toolTip(), QStringLiteral("Generuj identyfikatory\r\nteraz"));
    QCOMPARE(menu.title(), QStringLiteral("&Plik"));
    QCOMPARE(combo.LabelCaption(), QStringLiteral("Format:"));
    QCOMPARE(label.text(), QStringLiteral("Liczba:"));
    // The stored text keeps its escape.
    QCOMPARE(main->Components().at(QStringLiteral("actGenerate")).Properties.value(QStringLiteral("Hint")),
             QStringLiteral("Generuj identyfikatory\\nteraz"));
}

// Each load merges into what earlier loads left. A key missing from the later file keeps the
// earlier file's text, not the built-in one. Reloading reapplies every stored text, even over a
// change the program made in between.
void TestLangMgr::loadingIsCumulative()
{
    const QString a = Path(QStringLiteral("a.ini"));
    const QString b = Path(QStringLiteral("b.ini"));
    WriteFile(a, LangFile("A", "K=from A\r\nL=from A\r\nlbl.Caption=label A\r\n"));
    WriteFile(b, LangFile("B", "L=from B\r\n"));
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->AddString(QStringLiteral("K"), QStringLiteral("built-in K"));
    main->AddString(QStringLiteral("L"), QStringLiteral("built-in L"));
    QLabel label(QStringLiteral("design"));
    label.setObjectName(QStringLiteral("lbl"));
    main->RegisterLabel(&label, true, false);

    mgr.LoadLanguageFile(a);
    mgr.LoadLanguageFile(b);
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("from A"));
    QCOMPARE(main->GetString(QStringLiteral("L"), QString()), QStringLiteral("from B"));
    label.setText(QStringLiteral("changed by the program"));
    // File b has no label key, yet the label gets "label A" again because the stored text from a
    // is applied on every load.
    mgr.LoadLanguageFile(b);
    QCOMPARE(label.text(), QStringLiteral("label A"));
}

// Each row is a file whose contents test one rule of the reader: repeated sections and keys,
// blanks, comments, NUL bytes, text before any section, and encodings. The rows spell out no
// expected values; the test only requires the streamed and whole-file readings to agree.
void TestLangMgr::loadingFindsWhatTheReaderFinds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    constexpr qsizetype piece = 1 << 20; // the reading's piece size
    // Returns piece − before filler bytes, so the text placed after it starts near the end of the
    // first piece.
    const auto filler = [](qsizetype before) { return QByteArray(piece - before, 'x'); };
    QTest::addRow("repeated section: the first counts")
        << QByteArray("[MAIN]\nK=1\n[Other]\nK=o\n[main]\nK=2\nL=late\n");
    QTest::addRow("repeated key: the first counts") << QByteArray("[MAIN]\nk=first\nK=second\n");
    QTest::addRow("blanks") << QByteArray("[ MAIN ]\n K =x\nL= y \n\tlbl.CAPTION=z\t\n");
    QTest::addRow("comments and text lines") << QByteArray("[MAIN]\n;K=c\nK\nL=v\n[]\nK=none\n");
    // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
    // constructor would drop.
    QTest::addRow("NUL ends the text") << QByteArray("[MAIN]\nK=a\0b\nL=x\n", 18);
    QTest::addRow("lines before any section") << QByteArray("K=pre\n[MAIN]\nL=1\n");
    QTest::addRow("CR LF across pieces")
        << QByteArray("[MAIN]\r\nX=") + filler(11 + 1) + "\r\nK=after\r\n[Other]\r\nL=o\r\n";
    // "[MAIN]\nK=" is 9 bytes and filler(10) adds 1,048,566, so 1,048,575 bytes come before the
    // first multi-byte character. Its first byte is the last byte of the first piece, and its
    // remaining byte opens the second.
    QTest::addRow("UTF-8 across pieces")
        << QByteArray("[MAIN]\nK=") + filler(9 + 1) + "\xC5\xBC\xF0\x9F\x98\x80\nL=\xC3\xA9\n";
    QTest::addRow("mixed UTF-8 and Latin-1")
        << QByteArray("[MAIN]\nK=caf\xE9 \xC3\xA9t\xC3\xA9\nL=\xE2\x82\n");
    QTest::addRow("mark and a stray byte") << testfiles::Utf8Bom + "[MAIN]\nK=a\xFF\nL=\xEF\xBB\xBF"
                                                                   "b\n";
    // The explicit length of 22 keeps the zero bytes between characters, which would otherwise end
    // the literal after its first character.
    QTest::addRow("UTF-16 file") << QByteArray("\xFF\xFE[\0M\0A\0I\0N\0]\0\n\0K\0=\0v\0", 22);
}

// The manager reads a language file line by line; the texts it takes are
// those the reader of whole files finds, every rule of that reader included.
void TestLangMgr::loadingFindsWhatTheReaderFinds()
{
    QFETCH(QByteArray, bytes);
    const QString path = Path(QStringLiteral("same.ini"));
    WriteFile(path, bytes);
    // Gives a manager the same two sections, each with built-in K and L, and binds the label in
    // MAIN. Both managers then start equal, and only the way they read the file differs.
    const auto addTexts = [](TLangMgr &mgr, QLabel &label) {
        for (const char *name : {"MAIN", "Other"}) {
            TLangSection *section = mgr.AddSection(QLatin1String(name));
            for (const char *key : {"K", "L"})
                section->AddString(QLatin1String(key), QStringLiteral("built-in"));
        }
        mgr.Section(0)->RegisterLabel(&label, true, false);
    };
    QLabel streamedLabel(QStringLiteral("design"));
    streamedLabel.setObjectName(QStringLiteral("lbl"));
    TLangMgr streamed;
    addTexts(streamed, streamedLabel);
    streamed.LoadLanguageFile(path);

    QLabel wholeLabel(QStringLiteral("design"));
    wholeLabel.setObjectName(QStringLiteral("lbl"));
    TLangMgr whole;
    addTexts(whole, wholeLabel);
    // Reads the whole file as UTF-8 into one ini object. Each section then loads from it and
    // applies, which is the path the streamed load is compared with.
    TZuIniFile file(path, QStringConverter::Utf8);
    // Keeps the ini object from writing back to the file when it is destroyed, so the file the
    // streamed load read stays unchanged.
    file.SetUpdateOnFree(false);
    for (int i = 0; i < whole.SectionCount(); ++i) {
        whole.Section(i)->LoadFromIni(file);
        whole.Section(i)->ApplyTexts();
    }

    // Compares both keys in every section and the label text; any difference means streaming found
    // another text than the whole-file reader.
    for (int i = 0; i < whole.SectionCount(); ++i) {
        for (const char *key : {"K", "L"})
            QCOMPARE(streamed.Section(i)->GetString(QLatin1String(key), QString()),
                     whole.Section(i)->GetString(QLatin1String(key), QString()));
    }
    QCOMPARE(streamedLabel.text(), wholeLabel.text());
}

// The file's section and its dotted component names match whatever their letter case. Unknown keys
// are dropped rather than added, and commented lines are ignored.
void TestLangMgr::keyMatching()
{
    const QString path = Path(QStringLiteral("keys.ini"));
    // "Cancel " has a blank before the equals sign and "Prefixes= Spaced" a blank after it; the
    // checks below show what each keeps.
    WriteFile(path, "[main]\r\nok=Okay\r\nCancel =Nope\r\nPrefixes= Spaced\r\nSuffixes=\r\n"
                    "ACTGO.caption=Go!\r\nUnknown=x\r\n;Colnone=y\r\n");
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    for (const char *key : {"OK", "Cancel", "Prefixes", "Suffixes"})
        main->AddString(QString::fromLatin1(key), QString::fromLatin1(key));
    QAction action(QStringLiteral("Go"));
    action.setObjectName(QStringLiteral("actGo"));
    main->RegisterAction(&action, true, false);
    mgr.LoadLanguageFile(path);

    QCOMPARE(main->GetString(QStringLiteral("OK"), QString()), QStringLiteral("Okay"));
    // The key written with a trailing blank does not match Cancel, so the built-in text stays.
    QCOMPARE(main->GetString(QStringLiteral("Cancel"), QString()), QStringLiteral("Cancel"));
    // The blank at the start of the value is kept.
    QCOMPARE(main->GetString(QStringLiteral("Prefixes"), QString()), QStringLiteral(" Spaced"));
    // An empty value is stored as an empty text, so the default "d" is not returned.
    QCOMPARE(main->GetString(QStringLiteral("Suffixes"), QStringLiteral("d")), QString());
    QCOMPARE(action.text(), QStringLiteral("Go!"));
    QVERIFY(!main->Strings().contains(QStringLiteral("Unknown")));
}

// Dotted names walk object properties. Inner.Caption reaches the inner label. Empty.Caption stops
// because Empty holds null. Inner.Sub.Caption stops because the label has no Sub. None of these
// may fall back to the own control's Caption.
void TestLangMgr::nestedProperties()
{
    const QString path = Path(QStringLiteral("nested.ini"));
    WriteFile(path, LangFile("N", "own.Inner.Caption=inner text\r\nown.Empty.Caption=x\r\n"
                                  "own.Inner.Sub.Caption=y\r\n"));
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    TOwnControl own;
    own.setObjectName(QStringLiteral("own"));
    QLabel inner(QStringLiteral("before"));
    own.SetInner(&inner);
    TLangComponentItem *item = main->RegisterComponent(&own);
    main->AddProperty(item, QStringLiteral("Inner.Caption"), QStringLiteral("default"));
    main->AddProperty(item, QStringLiteral("Empty.Caption"), QStringLiteral("default"));
    main->AddProperty(item, QStringLiteral("Inner.Sub.Caption"), QStringLiteral("default"));
    mgr.LoadLanguageFile(path);
    QCOMPARE(inner.text(), QStringLiteral("inner text"));
    QCOMPARE(own.Caption(), QString());
}

// The file has no MAIN section, yet loading still applies MAIN's registered defaults, so the label
// changes from "design" to "registered". Adding a section name a second time makes a new section
// instead of returning the first.
void TestLangMgr::sectionMissingStillApplies()
{
    const QString path = Path(QStringLiteral("nosection.ini"));
    WriteFile(path, "[Info]\r\nLangName_InEnglish=X\r\nLangName_Native=X\r\n[OTHER]\r\nlbl.Caption=no\r\n");
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    TLangSection *duplicate = mgr.AddSection(QStringLiteral("MAIN"));
    QVERIFY(main != duplicate);
    QLabel label(QStringLiteral("design"));
    label.setObjectName(QStringLiteral("lbl"));
    main->AddProperty(main->RegisterComponent(&label), QStringLiteral("Caption"),
                      QStringLiteral("registered"));
    mgr.LoadLanguageFile(path);
    QCOMPARE(label.text(), QStringLiteral("registered"));
}

// ScanLangFolder lists the files with the given suffix, and GetLanguageNames gives one entry per
// file. With equal English and native names, the expected entries contain no separator. An
// out-of-range index leaves no language active and loads nothing. Choosing by file name matches
// the full path regardless of letter case.
void TestLangMgr::activeLanguage()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("English.ini")), LangFile("English", "K=English\r\n"));
    WriteFile(dir.filePath(QStringLiteral("Polish.ini")), LangFile("Polish", "K=Polski\r\n"));
    TLangMgr mgr;
    QCOMPARE(mgr.ActiveLanguageIndex(), -1);
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->AddString(QStringLiteral("K"), QStringLiteral("built-in"));
    mgr.ScanLangFolder(dir.path(), QStringLiteral("ini"));
    QCOMPARE(mgr.LangIniList().Count(), 2);
    QStringList names;
    mgr.GetLanguageNames(names, QStringLiteral(" - "));
    QCOMPARE(names, (QStringList{"English", "Polish"}));

    // Index 2 is past the last of the two listed files, and 100 is far beyond it; neither may
    // select a language or yield a file name.
    for (const int invalid : {-1, 2, 100}) {
        mgr.SetActiveLanguage(invalid);
        QCOMPARE(mgr.ActiveLanguageIndex(), -1);
        QCOMPARE(mgr.GetLangFileName(invalid), QString());
    }
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("built-in"));

    const QString polish = mgr.GetLangFileName(1);
    QCOMPARE(QFileInfo(polish).fileName(), QStringLiteral("Polish.ini"));
    // The upper-cased full path must still find the Polish file at index 1 and load it.
    mgr.SetActiveLanguageByFile(polish.toUpper());
    QCOMPARE(mgr.ActiveLanguageIndex(), 1);
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("Polski"));
    QCOMPARE(mgr.IndexOfLangFile(mgr.GetLangFileName(0)), 0);
    // IndexOfLangFile needs the full path; a bare file name is not found.
    QCOMPARE(mgr.IndexOfLangFile(QStringLiteral("English.ini")), -1);
    // An empty name clears the active index but does not reload built-in texts, so K stays
    // "Polski".
    mgr.SetActiveLanguageByFile(QString());
    QCOMPARE(mgr.ActiveLanguageIndex(), -1);
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("Polski"));
}

// The listed file is replaced by a folder of the same name, so it can no longer be opened as a
// file. Selecting it still sets index 0 but leaves the built-in text. Loading a path that was
// never written changes nothing and raises nothing.
void TestLangMgr::missingFileAtLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gone.ini"));
    WriteFile(path, LangFile("Gone", "K=gone\r\n"));
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->AddString(QStringLiteral("K"), QStringLiteral("built-in"));
    mgr.ScanLangFolder(dir.path(), QStringLiteral("ini"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Gone.ini")));
    mgr.SetActiveLanguage(0);
    QCOMPARE(mgr.ActiveLanguageIndex(), 0);
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("built-in"));
    mgr.LoadLanguageFile(dir.filePath(QStringLiteral("never.ini")));
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("built-in"));
}

// The manager lives in an inner scope, so any write on destruction would happen before the checks.
// The file must keep its exact bytes, blanks and comment included, and its modification time.
void TestLangMgr::fileIsNeverWritten()
{
    const QString path = Path(QStringLiteral("untouched.ini"));
    const QByteArray original("  [MAIN]  \n\n  K=v  \n; comment\n");
    WriteFile(path, original);
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        TLangMgr mgr;
        mgr.AddSection(QStringLiteral("MAIN"))->AddString(QStringLiteral("K"), QString());
        mgr.LoadLanguageFile(path);
        QCOMPARE(mgr.Section(0)->GetString(QStringLiteral("K"), QString()), QStringLiteral("v"));
    }
    QCOMPARE(ReadFile(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

// The label is destroyed after registration. Loading must skip the dead binding without crashing
// and leave the item's component pointer null.
void TestLangMgr::destroyedComponentIsSkipped()
{
    const QString path = Path(QStringLiteral("destroyed.ini"));
    WriteFile(path, LangFile("D", "lbl.Caption=x\r\n"));
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    auto label = std::make_unique<QLabel>(QStringLiteral("a"));
    label->setObjectName(QStringLiteral("lbl"));
    main->RegisterLabel(label.get(), true, true);
    label.reset();
    mgr.LoadLanguageFile(path);
    QVERIFY(!main->Components().at(QStringLiteral("lbl")).Component);
}

// Several bad files are loaded in turn into one manager: pseudo-random bytes, broken UTF-8, a NUL
// inside a line, and one 10 MiB caption. Since loads merge, the checks at the end see what the
// whole sequence left.
void TestLangMgr::badFilesDoNotCrash()
{
    const QString path = Path(QStringLiteral("bad.ini"));
    // 64 × 1024 = 65,536 bytes, filled below with a fixed-seed generator so every run feeds the
    // same bytes.
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    quint32 state = 7;
    for (char &b : garbage) {
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->AddString(QStringLiteral("K"), QStringLiteral("built-in"));
    QLabel label(QStringLiteral("a"));
    label.setObjectName(QStringLiteral("lbl"));
    main->RegisterLabel(&label, true, true);
    for (const QByteArray &bytes : {garbage, QByteArray("[MAIN]\nK=a\xC3\x28\xFF\n"),
                                    QByteArray("[MAIN]\nK=before", 15) + QByteArray(1, '\0') + "\nK=after\n",
                                    "[MAIN]\nlbl.Caption=" + QByteArray(10 * 1024 * 1024, 'x') + "\n"}) {
        WriteFile(path, bytes);
        mgr.LoadLanguageFile(path);
    }
    // The last file sets the caption to 10 × 1024 × 1024 = 10,485,760 characters, and the label
    // must get all of them.
    QCOMPARE(label.text().size(), 10 * 1024 * 1024);
    // The third file left K as "before", since its NUL stops the reading before "K=after", and the
    // fourth file has no K line.
    QCOMPARE(main->GetString(QStringLiteral("K"), QString()), QStringLiteral("before"));
}

// Only on Linux can the test name a file that exists but fails to read. The error must reach the
// caller as TFileError, both from a direct load and from SetActiveLanguage, and the index chosen
// before the read stays set.
void TestLangMgr::unreadableFileRaises()
{
#ifdef Q_OS_LINUX
    TLangMgr mgr;
    mgr.AddSection(QStringLiteral("MAIN"));
    QVERIFY_THROWS_EXCEPTION(TFileError, mgr.LoadLanguageFile(QStringLiteral("/proc/self/mem")));

    // A listed file that turns unreadable: the error reaches the caller and
    // the index chosen before the read stays.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Broken.ini"));
    WriteFile(path, LangFile("Broken", "K=x\r\n"));
    mgr.ScanLangFolder(dir.path(), QStringLiteral("ini"));
    QCOMPARE(mgr.LangIniList().Count(), 1);
    QVERIFY(QFile::remove(path));
    // The listed path now links to a file whose read fails, while the scan list still holds it at
    // index 0.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    QVERIFY_THROWS_EXCEPTION(TFileError, mgr.SetActiveLanguage(0));
    QCOMPARE(mgr.ActiveLanguageIndex(), 0);
#else
    QSKIP("needs a file that cannot be read");
#endif
}

// Creates the application object that the widget tests need and runs every private slot of
// TestLangMgr.
QTEST_MAIN(TestLangMgr)
#include "tst_langmgr.moc"
