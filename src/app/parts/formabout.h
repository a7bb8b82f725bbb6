#pragma once
// The About window: product name and build width, build date, author,
// licence and the home-page link on a shaded panel. Its texts are fixed
// and never translated.

#include <QDialog>

class QAction;
class QWidget;
class TZupLinkLabel;
class TZupShadowLabel;
class TZupSimplePanel;

// "Quorvale 1.1  [64-bit]", with the width of this very build.
QString ProductNameText();

// A compiler date ("Feb  8 2021", the form of __DATE__) as "2021.02.08";
// a text of any other form comes back unchanged.
QString CompilerDateToText(const QString &compilerDate);

// The date this program was built, as "YYYY.MM.DD".
QString BuildDateText();

class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *parent = nullptr);

    static constexpr int ClientWidth = 460;
    static constexpr int ClientHeight = 183;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();
    // The panel's, the band's and the texts' colours for the palette.
    void ApplyColors();

    TZupSimplePanel *m_pnMain = nullptr;
    TZupShadowLabel *m_lblProductName = nullptr;
    TZupShadowLabel *m_lblDate = nullptr;
    TZupShadowLabel *m_lblAuthor = nullptr;
    TZupShadowLabel *m_lblLicense = nullptr;
    TZupLinkLabel *m_lblWww = nullptr;
    QAction *m_actEsc = nullptr;
};
