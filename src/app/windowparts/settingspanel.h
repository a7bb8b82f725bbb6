#pragma once
// The settings panel above the GUID list: the GUID parameters' widgets, their
// arrangement, and their binding to the session's parameters.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFont;
class QFrame;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TFormEditList;
class TGuidSession;
class TGuidTemplate;
class TZupCollapsiblePanel;
class TZupFlatComboBox;
class TZupHtmlCheckBox;

class TSettingsPanel : public QObject
{
    Q_OBJECT

public:
    // The template the format box's chosen row renders with: a user form's,
    // or none.
    using TTemplateSource = std::function<std::shared_ptr<const TGuidTemplate>()>;

    // Builds and arranges the panel's widgets, the panel itself a child of
    // window; the binding waits for Bind.
    TSettingsPanel(TGuidSession *session, QWidget *window);

    // The separator line above the panel, the panel and the line below it,
    // added to the window's column; and the line that closes the column.
    void AddWithLines(QVBoxLayout *layout, QWidget *central);
    void AddBottomLine(QVBoxLayout *layout, QWidget *central);

    // A widget's change goes to the session's parameters, a change of the
    // parameters to the widgets (ShowParameters, called by the window).
    void Bind(TTemplateSource chosenTemplate);
    void ShowParameters();
    // The prefix, suffix and copy-range boxes are available while ticked.
    void ShowParameterStates();

    // The list editor the "..." buttons beside the prefix and suffix boxes
    // open, over a window that leaves the topmost band for it while
    // stayOnTop is checked.
    void BindListEditor(TFormEditList *editor, const QAction *stayOnTop);
    // Edits the prefix list for the prefix list button, the suffix list for
    // the suffix list button; any other sender does nothing.
    void EditAffixList(QObject *sender);

    // The window's font for the list buttons, the lines' height and the
    // default prefix and suffix lists.
    void PrepareControls(const QFont &font);
    // The texts that are derived from others or are not bound component
    // properties, and the names screen readers give the controls.
    void SetLang();
    void NameControls();

    TZupCollapsiblePanel *Frame() const { return m_fpSettings; }
    TZupFlatComboBox *FormatBox() const { return m_cbFormat; }
    TZupFlatComboBox *PrefixBox() const { return m_cbPrefix; }
    TZupFlatComboBox *SuffixBox() const { return m_cbSuffix; }
    QToolButton *PrefixListButton() const { return m_btnEditPrefixList; }
    QToolButton *SuffixListButton() const { return m_btnEditSuffixList; }
    QToolButton *OutputFormsButton() const { return m_btnEditOutputForms; }
    QList<QFrame *> Lines() const { return {m_shLine, m_shTop, m_shBottom}; }

signals:
    // The user changed a widget whose state decides the window's commands.
    void controlChanged();

private:
    void CreateWidgets(QWidget *window);
    void Arrange(QWidget *body);
    void FillFormatChooser();
    void CreateOutputFormsButton(QWidget *body);
    // Keeps the room before the format box as wide as its label.
    void FitFormatLabel();
    // The GUID kind box.
    void CreateGuidKindBox(QWidget *body);
    // The compatibility box follows the kind: unavailable, with the reason as
    // its hint, while time-ordered GUIDs are chosen.
    void ShowGuidKindState();
    // The kind box's items and hints in the current language.
    void SetGuidKindTexts();
    void SetCopyRangeTexts();

    TGuidSession *m_session = nullptr;
    TTemplateSource m_chosenTemplate;
    TFormEditList *m_listEditor = nullptr;
    const QAction *m_stayOnTop = nullptr;

    TZupCollapsiblePanel *m_fpSettings = nullptr;
    QSpinBox *m_spinCount = nullptr;
    TZupFlatComboBox *m_cbFormat = nullptr;
    QToolButton *m_btnEditOutputForms = nullptr;
    QCheckBox *m_chLowerCase = nullptr;
    QCheckBox *m_chSwapBytes = nullptr;
    TZupHtmlCheckBox *m_chWinCompat = nullptr;
    TZupFlatComboBox *m_cbGuidKind = nullptr;
    // The compatibility box's own hint, while it shows why it is unavailable.
    QString m_winCompatHint;
    QCheckBox *m_chPrefix = nullptr;
    TZupFlatComboBox *m_cbPrefix = nullptr;
    QToolButton *m_btnEditPrefixList = nullptr;
    QCheckBox *m_chSuffix = nullptr;
    TZupFlatComboBox *m_cbSuffix = nullptr;
    QToolButton *m_btnEditSuffixList = nullptr;
    QCheckBox *m_chAutoCopy = nullptr;
    TZupFlatComboBox *m_cbCopyRange = nullptr;
    QCheckBox *m_chAutoGen = nullptr;
    QFrame *m_shLine = nullptr;
    QFrame *m_shTop = nullptr;
    QFrame *m_shBottom = nullptr;
};
