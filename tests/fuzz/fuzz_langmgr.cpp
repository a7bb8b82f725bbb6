// The language manager applying a language file to a small window of real
// widgets and actions, on the offscreen platform.
#include "fuzzfonts.h"
#include "fuzzinput.h"
#include "langmgr.h"
#include "langtext.h"
#include "zuinifile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace {

// One widget or action of each kind the section registers, all with window as parent, so deleting
// window deletes them too. The constructor gives each one its object name before any registration
// takes place.
struct TFuzzWindow
{
    QWidget window;
    QMenu *menu = new QMenu(&window);
    QAction *action = new QAction(QStringLiteral("Generate"), &window);
    QLabel *label = new QLabel(QStringLiteral("Count:"), &window);
    QCheckBox *check = new QCheckBox(QStringLiteral("Lower case"), &window);
    QPushButton *button = new QPushButton(QStringLiteral("..."), &window);
    QGroupBox *group = new QGroupBox(QStringLiteral("Settings"), &window);
    QLineEdit *edit = new QLineEdit(&window);

    TFuzzWindow()
    {
        window.setObjectName(QStringLiteral("FormMain"));
        menu->setObjectName(QStringLiteral("mnFile"));
        action->setObjectName(QStringLiteral("actGenerate"));
        label->setObjectName(QStringLiteral("lblCount"));
        check->setObjectName(QStringLiteral("chLowerCase"));
        button->setObjectName(QStringLiteral("btnEditPrefixList"));
        group->setObjectName(QStringLiteral("gbSettings"));
        edit->setObjectName(QStringLiteral("edPrefix"));
    }
};

// Created once in LLVMFuzzerInitialize and never deleted, so every input works on the same
// widgets, and texts applied by one input stay until the next input replaces them.
TFuzzWindow *Window = nullptr;

// Registers two strings and every widget with default property values. The Status default carries
// two %s placeholders, and the two texts given to GetString below are used with it.
void RegisterWindow(TLangSection &section)
{
    TFuzzWindow &w = *Window;
    section.AddString(QStringLiteral("Status"), QStringLiteral("%s GUIDs in %s ms"));
    section.AddString(QStringLiteral("Plain"), QStringLiteral("text"));
    section.AddProperty(section.RegisterComponent(&w.window), QStringLiteral("Caption"), QStringLiteral("Q"));
    section.AddProperty(section.RegisterComponent(w.menu), QStringLiteral("Caption"), QStringLiteral("File"));
    section.RegisterAction(w.action, true, true);
    section.RegisterLabel(w.label, true, true);
    section.RegisterCheckBox(w.check, true, true);
    // The button gets three properties, one of which is the font name.
    TLangComponentItem *button = section.RegisterComponent(w.button);
    section.AddProperty(button, QStringLiteral("Caption"), QStringLiteral("..."));
    section.AddProperty(button, QStringLiteral("Hint"), QStringLiteral("Edit"));
    section.AddProperty(button, QStringLiteral("Font.Name"), QStringLiteral("x"));
    section.AddProperty(section.RegisterComponent(w.group), QStringLiteral("Caption"), QStringLiteral("S"));
    // The edit's properties are all registered with empty defaults.
    TLangComponentItem *edit = section.RegisterComponent(w.edit);
    section.AddProperty(edit, QStringLiteral("Text"), QString());
    section.AddProperty(edit, QStringLiteral("PlaceholderText"), QString());
    section.AddProperty(edit, QStringLiteral("Nothing"), QString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzQuietQt();
    static QApplication app(*argc, *argv);
    FuzzLoadFonts(QApplication::font().family());
    // The window is made only after the QApplication exists, because widgets need one.
    Window = new TFuzzWindow;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    // Two short texts of up to 16 bytes are read first, so the language file is everything left
    // after them.
    const QString first = in.Text(16);
    const QString second = in.Text(16);
    const QString text = in.RestAsText();

    TZuIniFile file(QString(), QStringConverter::Utf8);
    file.SetUpdateOnFree(false);
    file.ParseText(text);

    // A fresh section for each input: it registers the window, loads the file, then applies the
    // texts, in that order.
    TLangSection section(QStringLiteral("MAIN"));
    RegisterWindow(section);
    section.LoadFromIni(file);
    section.ApplyTexts();
    (void)section.GetString(QStringLiteral("Status"), QString(), first, second);
    (void)section.GetString(QStringLiteral("Plain"), QString(), first, second);
    (void)ProcessLangText(text.left(256), first, second);
    return 0;
}
