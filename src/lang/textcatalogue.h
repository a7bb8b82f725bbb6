#pragma once
// The program's catalogue of translatable texts: one table, registered in
// its order into the one language section "MAIN". Language files use its
// keys; the window and its dialogs fetch the free texts by key.

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <utility>
#include <vector>

class QObject;
class TLangMgr;
class TLangSection;

enum class TCatalogueKind
{
    Free,     // a text under a plain key
    Property, // one text property of a component, with the table's default
    Action,   // Caption and Hint of an action, the design texts as defaults
    Label,    // Caption and Hint of a label, likewise
    CheckBox, // Caption and Hint of a check box, likewise
};

struct TCatalogueRow
{
    // The free key, or the component's object name.
    const char *Name;
    TCatalogueKind Kind;
    // The property of a Property row ("Caption", "Hint", "LabelCaption").
    const char *Property;
    // The default text; for Action, Label and CheckBox rows the caption the
    // window is built with.
    const char *Text;
    // Action, Label and CheckBox rows: the hint the window is built with.
    const char *Hint;
};

// The name of the language section.
inline constexpr const char *CatalogueSectionName = "MAIN";

// The rows in registration order.
std::span<const TCatalogueRow> TextCatalogue();

// Every file key with its built-in English text, in registration order
// (an Action, Label or CheckBox row gives "name.Caption" then "name.Hint").
std::vector<std::pair<QString, QString>> CatalogueTexts();
QStringList CatalogueKeys();

// The built-in English text under a file key ("actExit.Caption",
// "Copy_First") as the window is built with it, a line break as "\n";
// empty for a key the catalogue does not hold.
QString CatalogueText(QStringView key);

// Creates the manager unless it exists, and lists the language files of the
// folder.
void InitLangMgr(std::unique_ptr<TLangMgr> &langMgr, const QString &langDir);

// Creates the manager first when there is none, adds the section "MAIN" and
// registers the catalogue; components are found by object name among the
// descendants of form. Returns the section.
TLangSection *InitLangStrings(std::unique_ptr<TLangMgr> &langMgr, const QString &langDir, QObject *form);
