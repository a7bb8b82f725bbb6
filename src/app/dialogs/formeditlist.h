#pragma once
// The list editor: one text box that holds a prefix or suffix list one item
// per line, with Cancel and OK below it. Created once and reused for both
// lists.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TFormEditList : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEditList(QWidget *parent = nullptr);

    static constexpr int kClientWidth = 305;
    static constexpr int kClientHeight = 336;
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 250;
    static constexpr int kBarHeight = 41;

    // The text box's font: the monospace font, or the system's fixed-pitch
    // face when none was found.
    void SetMonospaceFont(const QString &family);
    // The buttons take the look (font) of the main window's buttons.
    void CopyButtonLook(const QWidget *templateButton);

    // Caption and button texts from the catalogue, the items one per line
    // (each followed by a line break), focus in the text box, caret at the end.
    void Prepare(const QString &caption, const QStringList &items);
    // The text box's lines as they stand.
    QStringList Lines() const;

    QPlainTextEdit *Memo() const { return m_me; }
    QPushButton *OkButton() const { return m_btnOK; }
    QPushButton *CancelButton() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_me = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnOK = nullptr;
};

// The items of a combo box, in order.
QStringList ComboItems(const QComboBox *box);
// Replaces the items of an editable combo box; the text it shows stays. A
// box with up to LongComboList items sizes itself to its widest item; a
// longer list sizes it by the character count of its longest text instead,
// since measuring every item would hold up the start by seconds.
inline constexpr int LongComboList = 1000;
void SetComboItems(QComboBox *box, const QStringList &items);
