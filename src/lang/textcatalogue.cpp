/*
 * Holds the program's table of translatable texts and feeds it into the language manager. Each row
 * is either a free text under its own key or a control of the main window, found by object name.
 * InitLangStrings creates the manager if needed, adds the section named by CatalogueSectionName
 * and registers every row in table order. CatalogueTexts derives the language-file keys and
 * built-in English texts from the same table without needing the window, and CatalogueKeys and
 * CatalogueText read that list. Defaults are kept in the escaped file form, with each line break
 * written as the two characters "\n".
 */
#include "textcatalogue.h"

#include "langmgr.h"

#include <QAction>
#include <QWidget>

namespace {

using K = TCatalogueKind;

// Component rows name the controls of the main window. Captions of menus,
// menu items, the panel's controls and the editor's buttons carry the "&" of
// their access key, so a translation chooses its own letter.
constexpr TCatalogueRow Catalogue[] = {
    {"OK", K::Free, nullptr, "&OK", nullptr},
    {"Cancel", K::Free, nullptr, "&Cancel", nullptr},
    {"Prefixes", K::Free, nullptr, "Prefixes", nullptr},
    {"Suffixes", K::Free, nullptr, "Suffixes", nullptr},
    // The output forms editor and the placeholders its menu offers.
    {"OutputForms_Caption", K::Free, nullptr, "Output forms", nullptr},
    {"OutputForms_List", K::Free, nullptr, "&Forms:", nullptr},
    {"OutputForms_Add", K::Free, nullptr, "&Add", nullptr},
    {"OutputForms_Remove", K::Free, nullptr, "&Remove", nullptr},
    {"OutputForms_MoveUp", K::Free, nullptr, "Move &up", nullptr},
    {"OutputForms_MoveDown", K::Free, nullptr, "Move &down", nullptr},
    {"OutputForms_Restore", K::Free, nullptr, "Restore &starter set", nullptr},
    {"OutputForms_Name", K::Free, nullptr, "&Name:", nullptr},
    {"OutputForms_Template", K::Free, nullptr, "&Template:", nullptr},
    {"OutputForms_Insert", K::Free, nullptr, "&Insert placeholder", nullptr},
    {"OutputForms_Preview", K::Free, nullptr, "Preview:", nullptr},
    {"OutputForms_NewName", K::Free, nullptr, "New form", nullptr},
    {"OutputForms_NameEmpty", K::Free, nullptr, "A form needs a name.", nullptr},
    {"OutputForms_NameRefused", K::Free, nullptr, "This name cannot be used: %1", nullptr},
    {"OutputForms_NameTaken", K::Free, nullptr, "Another form already has this name.", nullptr},
    {"OutputForms_TemplateRefused", K::Free, nullptr, "Column %1: %2", nullptr},
    {"OutputForms_TemplateMark", K::Free, nullptr, "The template is refused", nullptr},
    {"OutputForms_Warning", K::Free, nullptr, "Warning", nullptr},
    {"OutputForms_UnknownPlaceholder", K::Free, nullptr, "Unknown placeholder %1", nullptr},
    {"OutputForms_LoneBrace", K::Free, nullptr, "Lone %1: write it twice for a brace of its own", nullptr},
    {"OutputForms_TooLong", K::Free, nullptr, "The template is longer than %1 characters", nullptr},
    {"OutputForms_NameBlankEnds", K::Free, nullptr, "it begins or ends with a blank", nullptr},
    {"OutputForms_NameTooLong", K::Free, nullptr, "it has more than %1 characters", nullptr},
    {"OutputForms_NameControl", K::Free, nullptr, "it holds a control character", nullptr},
    {"OutputForms_NameNumber", K::Free, nullptr, "-f would read a number as a format index", nullptr},
    {"OutputForms_NameFormatKey", K::Free, nullptr, "it is the key of a built-in format", nullptr},
    {"OutputForms_NameLoneSurrogate", K::Free, nullptr,
     "half a character (a lone UTF-16 surrogate) at column %1", nullptr},
    {"OutputForms_LoneSurrogate", K::Free, nullptr, "Half a character (a lone UTF-16 surrogate)", nullptr},
    {"OutputForms_PhGuid", K::Free, nullptr, "the GUID with hyphens", nullptr},
    {"OutputForms_PhHex", K::Free, nullptr, "32 hex digits", nullptr},
    {"OutputForms_PhD1", K::Free, nullptr, "first field, 8 digits", nullptr},
    {"OutputForms_PhD2", K::Free, nullptr, "second field, 4 digits", nullptr},
    {"OutputForms_PhD3", K::Free, nullptr, "third field, 4 digits", nullptr},
    {"OutputForms_PhD4", K::Free, nullptr, "last 8 bytes, 16 digits", nullptr},
    {"OutputForms_PhBytes", K::Free, nullptr, "single bytes", nullptr},
    {"OutputForms_PhInt128", K::Free, nullptr, "one unsigned decimal number", nullptr},
    {"OutputForms_PhBase64", K::Free, nullptr, "Base64 with padding", nullptr},
    {"OutputForms_PhBase64Url", K::Free, nullptr, "URL-safe Base64, no padding", nullptr},
    {"OutputForms_PhUlid", K::Free, nullptr, "ULID, 26 characters", nullptr},
    {"OutputForms_PhMicrosoft", K::Free, nullptr, "Microsoft byte order", nullptr},
    {"OutputForms_PhOpenBrace", K::Free, nullptr, "a literal {", nullptr},
    {"OutputForms_PhCloseBrace", K::Free, nullptr, "a literal }", nullptr},
    {"Status_Generating", K::Free, nullptr, "Generating GUIDs... Please wait...", nullptr},
    {"Status_Generated", K::Free, nullptr, "%x GUIDs was generated", nullptr},
    {"Status_Pasting", K::Free, nullptr, "Pasting GUIDs... Please wait...", nullptr},
    // The paste texts take their counts as whole phrases below; their keys
    // are new, so that a file written when they held the numbers alone
    // leaves the built-in texts in place rather than doubling the nouns.
    {"Status_PastedCounts", K::Free, nullptr, "%1, %2", nullptr},
    {"Status_PastedCountsSkipped", K::Free, nullptr, "%1, %2, the first: \"%3\"", nullptr},
    {"Status_PasteStoppedCounts", K::Free, nullptr, "Paste stopped: %1, %2", nullptr},
    {"Status_PasteRefusedCount", K::Free, nullptr,
     "Nothing was pasted: the clipboard holds %1, a paste takes at most %2", nullptr},
    // The counts of the paste texts, one row per plural form (pluralform.h).
    {"Paste_GuidsAdded_One", K::Free, nullptr, "%1 GUID added", nullptr},
    {"Paste_GuidsAdded_Few", K::Free, nullptr, "%1 GUIDs added", nullptr},
    {"Paste_GuidsAdded_Many", K::Free, nullptr, "%1 GUIDs added", nullptr},
    {"Paste_GuidsAdded_Other", K::Free, nullptr, "%1 GUIDs added", nullptr},
    {"Paste_LinesSkipped_One", K::Free, nullptr, "%1 line skipped", nullptr},
    {"Paste_LinesSkipped_Few", K::Free, nullptr, "%1 lines skipped", nullptr},
    {"Paste_LinesSkipped_Many", K::Free, nullptr, "%1 lines skipped", nullptr},
    {"Paste_LinesSkipped_Other", K::Free, nullptr, "%1 lines skipped", nullptr},
    {"Paste_Lines_One", K::Free, nullptr, "%1 line", nullptr},
    {"Paste_Lines_Few", K::Free, nullptr, "%1 lines", nullptr},
    {"Paste_Lines_Many", K::Free, nullptr, "%1 lines", nullptr},
    {"Paste_Lines_Other", K::Free, nullptr, "%1 lines", nullptr},
    {"Status_Saving", K::Free, nullptr, "Saving to \"%1\"...", nullptr},
    {"mnuLanguage", K::Property, "Caption", "&Language", nullptr},
    {"mnuFile", K::Property, "Caption", "&File", nullptr},
    {"actGenerate", K::Action, nullptr, "&Generate GUIDs", "Generate GUIDs"},
    {"actSaveList_Selected", K::Action, nullptr, "Save s&elected GUIDs...",
     "Save selected GUIDs to a text file..."},
    {"actSaveList_All", K::Action, nullptr, "Save &all GUIDs...", "Save all GUIDs to a text file..."},
    {"actStayOnTop", K::Action, nullptr, "Stay on &top", "Stay on top"},
    {"StayOnTop_Unavailable", K::Free, nullptr,
     "Stay on top is not available on Wayland: the compositor alone decides which windows stay above the "
     "others",
     nullptr},
    {"actExit", K::Action, nullptr, "E&xit", ""},
    {"mnuEdit", K::Property, "Caption", "&Edit", nullptr},
    {"actCopySelected", K::Action, nullptr, "&Copy selected GUIDs", "Copy selected GUIDs to the clipboard"},
    {"actCopyAll", K::Action, nullptr, "Cop&y all GUIDs", "Copy all GUIDs to the clipboard"},
    {"Error_ClipboardNotTaken", K::Free, nullptr,
     "The GUIDs were not copied: the clipboard did not take the text.", nullptr},
    {"Error_ClipboardNoReason", K::Free, nullptr, "The window system gave no reason.", nullptr},
    {"actPasteGuids", K::Action, nullptr, "Pas&te GUIDs",
     "Add the GUIDs on the clipboard to the list, one per line"},
    {"actSelectAll", K::Action, nullptr, "&Select all", ""},
    {"actUnselectAll", K::Action, nullptr, "&Unselect all", ""},
    {"actInvertSelection", K::Action, nullptr, "&Invert selection", ""},
    {"actRemoveSelected", K::Action, nullptr, "&Remove selected GUIDs", ""},
    {"actClearList", K::Action, nullptr, "Clear GUID &list", ""},
    {"actReset", K::Action, nullptr, "Reset all &parameters to default values", ""},
    {"actEditOutputForms", K::Action, nullptr, "Edit &output forms...",
     "Make your own output forms from templates"},
    {"mnuView", K::Property, "Caption", "&View", nullptr},
    {"actGridLines", K::Action, nullptr, "&Grid lines", ""},
    {"actGridRowIndicator", K::Action, nullptr, "&Selected row indicator", ""},
    {"actGridFooter", K::Action, nullptr, "Table &footer", ""},
    {"actGuidDetails", K::Action, nullptr, "GUID &details", "Show what the current GUID's bits say"},
    // The details pane: its name for screen readers and its lines.
    {"Details_Name", K::Free, nullptr, "GUID details", nullptr},
    {"Details_NoRow", K::Free, nullptr, "No GUID is chosen in the list.", nullptr},
    {"Details_Guid", K::Free, nullptr, "GUID: %1", nullptr},
    {"Details_Version", K::Free, nullptr, "Version: %1", nullptr},
    {"Details_Variant", K::Free, nullptr, "Variant: %1", nullptr},
    {"Details_TimeUtc", K::Free, nullptr, "Time (UTC): %1", nullptr},
    {"Details_TimeLocal", K::Free, nullptr, "Local time: %1", nullptr},
    {"Details_Ulid", K::Free, nullptr, "ULID: %1", nullptr},
    {"Details_UlidTimeUtc", K::Free, nullptr, "ULID time (UTC): %1", nullptr},
    {"Details_UlidTimeLocal", K::Free, nullptr, "ULID local time: %1", nullptr},
    {"SettingsPanel_Collapse", K::Free, nullptr, "&Collapse settings panel", nullptr},
    {"SettingsPanel_Expand", K::Free, nullptr, "&Expand settings panel", nullptr},
    {"mnuHelp", K::Property, "Caption", "&Help", nullptr},
    {"actHelp", K::Action, nullptr, "&Help...", ""},
    {"actHelpHomePage", K::Action, nullptr, "&Program home page", ""},
    {"actHelpGuidWikipedia", K::Action, nullptr, "GUID description (&Wikipedia)", ""},
    {"actHelpGuidMsdn", K::Action, nullptr, "GUID structure (&MSDN)", ""},
    {"actHelpGuidDelphi", K::Action, nullptr, "TGUID record (&Delphi)", ""},
    {"actHelpGuidFreePascal", K::Action, nullptr, "TGuid record (&Free Pascal)", ""},
    {"actHelpAbout", K::Action, nullptr, "&About...", ""},
    // Names screen readers give the tool bar and its button for the commands
    // that do not fit.
    {"Toolbar_Name", K::Free, nullptr, "Toolbar", nullptr},
    {"Toolbar_More", K::Free, nullptr, "More commands", nullptr},
    {"fpSettings", K::Property, "Caption", "GUID se&ttings", nullptr},
    {"colNo", K::Free, nullptr, "No", nullptr},
    // What screen readers call the list and read as its footer.
    {"GuidList_Name", K::Free, nullptr, "GUID list", nullptr},
    {"GuidList_Footer", K::Free, nullptr, "No: %1", nullptr},
    {"GuidList_FooterGuid", K::Free, nullptr, "No: %1, GUID: %2", nullptr},
    {"cbFormat", K::Property, "LabelCaption", "GUID f&ormat:", nullptr},
    {"btnEditOutputForms", K::Property, "Hint", "Edit output forms...", nullptr},
    {"lblCount", K::Label, nullptr, "&Count:", "Number of GUIDs to generate"},
    {"chLowerCase", K::CheckBox, nullptr, "Lo&wer case", "Display hexadecimal values in lowercase"},
    {"chSwapBytes", K::CheckBox, nullptr, "Swap &bytes",
     "Reverse byte order in multi-byte members of the GUID\n"
     "structure (<b>Data1</b>, <b>Data2</b>, <b>Data3</b>)"},
    {"chPrefix", K::CheckBox, nullptr, "&Prefix", ""},
    {"btnEditPrefixList", K::Property, "Hint", "Edit prefix list...", nullptr},
    {"chSuffix", K::CheckBox, nullptr, "&Suffix", ""},
    {"btnEditSuffixList", K::Property, "Hint", "Edit suffix list...", nullptr},
    {"chAutoCopy", K::CheckBox, nullptr, "&Automatically copy GUIDs after generating", ""},
    {"Copy_First", K::Free, nullptr, "First", nullptr},
    {"Copy_Last", K::Free, nullptr, "Last", nullptr},
    {"Copy_All", K::Free, nullptr, "All", nullptr},
    {"chAutoGen", K::CheckBox, nullptr, "&Generate GUIDs at program startup", ""},
    {"cbGuidKind", K::Property, "LabelCaption", "GUID &kind:", nullptr},
    {"cbGuidKind", K::Property, "Hint",
     "<b>Random</b>: GUIDs from the system's random source\\n<b>Time-ordered (version 7)</b>: the time in "
     "milliseconds first, so that sorting by GUID\\nkeeps the order they were made in, also over several "
     "runs\\n(<b>Swap bytes</b> breaks that order in the rendered text)",
     nullptr},
    {"GuidKind_Random", K::Free, nullptr, "Random", nullptr},
    {"GuidKind_TimeOrdered", K::Free, nullptr, "Time-ordered (version 7)", nullptr},
    {"WinCompat_TimeOrdered", K::Free, nullptr,
     "Time-ordered GUIDs always carry version 7: this option applies to random GUIDs only", nullptr},
    {"chWinCompat", K::Property, "Caption", "Create <b>CoCreateGuid</b> co&mpatible GUIDs", nullptr},
    {"chWinCompat", K::Property, "Hint",
     "The first hex digit in the <b>Data3</b> field = 4\\n<b><c:mclRed>CoCreateGuid</c></b> compatible.",
     nullptr},
    // The tray icon's menu, its notification and the global shortcut.
    {"Tray_CopyNew", K::Free, nullptr, "&Copy new GUID", nullptr},
    {"Tray_CopyForm", K::Free, nullptr, "Copy in &form", nullptr},
    {"Tray_GuidKind", K::Free, nullptr, "GUID &kind", nullptr},
    {"Tray_KindRandom", K::Free, nullptr, "&Random", nullptr},
    {"Tray_KindTimeOrdered", K::Free, nullptr, "&Time-ordered (version 7)", nullptr},
    {"Tray_Notify", K::Free, nullptr, "&Notifications", nullptr},
    {"Tray_Autostart", K::Free, nullptr, "&Start with the desktop", nullptr},
    {"Tray_ShowWindow", K::Free, nullptr, "Show &window", nullptr},
    {"Tray_Quit", K::Free, nullptr, "&Quit", nullptr},
    {"Tray_Copied", K::Free, nullptr, "Copied", nullptr},
    {"Shortcut_CopyNew", K::Free, nullptr, "Copy a new GUID", nullptr},
};

// The two property names that give the two keys of Action, Label and CheckBox rows in
// CatalogueTexts.
const QString CaptionName = QStringLiteral("Caption");
const QString HintName = QStringLiteral("Hint");

// A design hint written with a real line break is stored the way a language
// file writes it, so that the template and the built-in text agree.
QString AsFileText(const char *text)
{
    // Worked: the chSwapBytes hint holds a real line break, so it comes out with a backslash and
    // an "n" instead, the way the cbGuidKind hint is already written in the table.
    QString out = QString::fromUtf8(text);
    // CR LF is replaced before a lone LF; in the other order, the CR of a CR LF pair would stay in
    // the text in front of the escape.
    out.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    out.replace(u'\n', QLatin1String("\\n"));
    return out;
}

// Builds a component key from the object name, a dot and the property: "mnuFile" and "Caption"
// give "mnuFile.Caption".
QString KeyOf(const TCatalogueRow &row, const QString &property)
{
    return QString::fromUtf8(row.Name) + u'.' + property;
}

// The form itself counts when its own object name matches, so a row can name the window. Otherwise
// the search goes through all descendants, since findChild is recursive by default, and returns
// one object of that name. form must not be null.
QObject *FindComponent(QObject *form, const char *name)
{
    const QString objectName = QString::fromUtf8(name);
    // Names are compared exactly, case included.
    if (form->objectName() == objectName)
        return form;
    return form->findChild<QObject *>(objectName);
}

// Registers one row into the section. Free rows need no control. Every other kind looks up its
// control first, and the row is dropped quietly when no control is found or when the control is
// not of the class its kind expects.
void RegisterRow(TLangSection &section, const TCatalogueRow &row, QObject *form)
{
    if (row.Kind == K::Free) {
        // The counted paste texts are free rows too, one per plural form, so
        // PluralKey("Paste_Lines", Few) names the row "Paste_Lines_Few".
        section.AddString(QString::fromUtf8(row.Name), AsFileText(row.Text));
        return;
    }
    QObject *component = FindComponent(form, row.Name);
    if (!component) {
        // A row whose control the window does not have: its key stays out
        // of the section, so a language file's text for it is ignored.
        return;
    }
    switch (row.Kind) {
    case K::Property:
        // A control with two Property rows, such as cbGuidKind with LabelCaption and Hint, goes
        // through RegisterComponent once per row, and each row adds one property with its default
        // text.
        section.AddProperty(section.RegisterComponent(component), QString::fromUtf8(row.Property),
                            AsFileText(row.Text));
        break;
    case K::Action:
        // The row's Text and Hint are not passed to the section here; they reach the key list
        // through CatalogueTexts instead.
        if (auto *action = qobject_cast<QAction *>(component))
            section.RegisterAction(action, true, true);
        break;
    case K::Label:
        // A Label row accepts any QWidget, not only a QLabel; an object of that name that is not a
        // widget is skipped.
        if (auto *label = qobject_cast<QWidget *>(component))
            section.RegisterLabel(label, true, true);
        break;
    case K::CheckBox:
        // A CheckBox row, like a Label row, takes any QWidget.
        if (auto *box = qobject_cast<QWidget *>(component))
            section.RegisterCheckBox(box, true, true);
        break;
    // Free rows have already returned above; this case only completes the switch.
    case K::Free:
        break;
    }
}

} // namespace

// A view of the static table, valid for the whole run, with the rows in registration order.
std::span<const TCatalogueRow> TextCatalogue()
{
    return Catalogue;
}

// Walks the same table as InitLangStrings, but because no form is consulted it also lists rows
// whose control the window lacks.
std::vector<std::pair<QString, QString>> CatalogueTexts()
{
    std::vector<std::pair<QString, QString>> texts;
    for (const TCatalogueRow &row : Catalogue) {
        // Free rows keep their bare name, a Property row gives one key, and Action, Label and
        // CheckBox rows give two.
        if (row.Kind == K::Free)
            texts.emplace_back(QString::fromUtf8(row.Name), AsFileText(row.Text));
        else if (row.Kind == K::Property)
            texts.emplace_back(KeyOf(row, QString::fromUtf8(row.Property)), AsFileText(row.Text));
        else {
            // Example: actExit gives ("actExit.Caption", "E&xit") and then ("actExit.Hint", ""),
            // so a row with an empty hint still has its key.
            texts.emplace_back(KeyOf(row, CaptionName), AsFileText(row.Text));
            // Hint is read here for every non-Free, non-Property row, so a new row of those kinds
            // needs a Hint string, empty when it has none.
            texts.emplace_back(KeyOf(row, HintName), AsFileText(row.Hint));
        }
    }
    return texts;
}

QStringList CatalogueKeys()
{
    QStringList keys;
    // The keys come in the same order as CatalogueTexts. The repeated object names cbGuidKind and
    // chWinCompat still give distinct keys, because their properties differ.
    for (const auto &[key, text] : CatalogueTexts())
        keys.append(key);
    return keys;
}

QString CatalogueText(QStringView key)
{
    // A linear search over a freshly built list; the first key that matches wins.
    for (const auto &[fileKey, text] : CatalogueTexts()) {
        // The escape becomes a single LF, not CR LF. The cbGuidKind hint comes back with real line
        // breaks, and the chSwapBytes hint comes back with the line break it was written with.
        if (fileKey == key)
            return QString(text).replace(QLatin1String("\\n"), QLatin1String("\n"));
    }
    // The result is empty both for an unknown key and for a key whose text is empty, such as
    // "actExit.Hint"; the two cannot be told apart here.
    return QString();
}

void InitLangMgr(std::unique_ptr<TLangMgr> &langMgr, const QString &langDir)
{
    // An existing manager is kept, and its folder is scanned again.
    if (!langMgr)
        langMgr = std::make_unique<TLangMgr>();
    langMgr->ScanLangFolder(langDir, QStringLiteral("ini"));
}

TLangSection *InitLangStrings(std::unique_ptr<TLangMgr> &langMgr, const QString &langDir, QObject *form)
{
    // An existing manager is used as it is, without a new scan, so langDir matters only when the
    // manager has to be created.
    if (!langMgr)
        InitLangMgr(langMgr, langDir);
    // The returned pointer comes from AddSection; this function keeps no copy of it.
    TLangSection *section = langMgr->AddSection(QLatin1String(CatalogueSectionName));
    // Rows are registered in table order, so a control listed twice has its rows applied in the
    // order they appear.
    for (const TCatalogueRow &row : Catalogue)
        RegisterRow(*section, row, form);
    return section;
}
