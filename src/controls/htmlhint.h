#pragma once
// The formatted hint (tooltip) of the whole application: its colours, its
// appearance, the window that paints laid-out mark-up, and the component
// that puts that window in place of the plain tooltip.
//
// The main window keeps one TZupHtmlHint (`AppHint`) for its lifetime:
//   auto *appHint = new TZupHtmlHint(this);
//   appHint->setObjectName(QStringLiteral("AppHint"));
//   appHint->appearance()->lightModeColors()->setColorSet(TZupHintColorSet::programLight());
//   appHint->setFont(font());
//   appHint->setHintHidePause(30000);
// From then on every widget's toolTip() is shown formatted.

#include "hintmarkup.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

class QPainter;

// Twenty colours of one colour mode; a fresh object holds the light or the
// dark defaults.
class TZupHtmlHintModeColors : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor Background READ background WRITE setBackground NOTIFY changed)
    Q_PROPERTY(QColor Text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QColor Border READ border WRITE setBorder NOTIFY changed)
    Q_PROPERTY(QColor Arrow READ arrow WRITE setArrow NOTIFY changed)
    Q_PROPERTY(QColor ArrowBackground READ arrowBackground WRITE setArrowBackground NOTIFY changed)
    Q_PROPERTY(QColor ArrowRectBorder READ arrowRectBorder WRITE setArrowRectBorder NOTIFY changed)
    Q_PROPERTY(QColor mclDarkGray READ mclDarkGray WRITE setMclDarkGray NOTIFY changed)
    Q_PROPERTY(QColor mclLightGray READ mclLightGray WRITE setMclLightGray NOTIFY changed)
    Q_PROPERTY(QColor mclDarkBlue READ mclDarkBlue WRITE setMclDarkBlue NOTIFY changed)
    Q_PROPERTY(QColor mclLightBlue READ mclLightBlue WRITE setMclLightBlue NOTIFY changed)
    Q_PROPERTY(QColor mclDarkGreen READ mclDarkGreen WRITE setMclDarkGreen NOTIFY changed)
    Q_PROPERTY(QColor mclLightGreen READ mclLightGreen WRITE setMclLightGreen NOTIFY changed)
    Q_PROPERTY(QColor mclDarkRed READ mclDarkRed WRITE setMclDarkRed NOTIFY changed)
    Q_PROPERTY(QColor mclLightRed READ mclLightRed WRITE setMclLightRed NOTIFY changed)
    Q_PROPERTY(QColor mclDarkCyan READ mclDarkCyan WRITE setMclDarkCyan NOTIFY changed)
    Q_PROPERTY(QColor mclLightCyan READ mclLightCyan WRITE setMclLightCyan NOTIFY changed)
    Q_PROPERTY(QColor mclDarkMagenta READ mclDarkMagenta WRITE setMclDarkMagenta NOTIFY changed)
    Q_PROPERTY(QColor mclLightMagenta READ mclLightMagenta WRITE setMclLightMagenta NOTIFY changed)
    Q_PROPERTY(QColor mclDarkYellow READ mclDarkYellow WRITE setMclDarkYellow NOTIFY changed)
    Q_PROPERTY(QColor mclLightYellow READ mclLightYellow WRITE setMclLightYellow NOTIFY changed)
public:
    enum class Defaults
    {
        Light,
        Dark
    };

    explicit TZupHtmlHintModeColors(QObject *parent = nullptr);
    TZupHtmlHintModeColors(Defaults defaults, QObject *parent);

    QColor color(TZupHintColor which) const { return m_colors[which]; }
    void setColor(TZupHintColor which, const QColor &value);
    const TZupHintColorSet &colorSet() const { return m_colors; }
    void setColorSet(const TZupHintColorSet &colors);

    QColor background() const { return color(TZupHintColor::Background); }
    void setBackground(const QColor &c) { setColor(TZupHintColor::Background, c); }
    QColor text() const { return color(TZupHintColor::Text); }
    void setText(const QColor &c) { setColor(TZupHintColor::Text, c); }
    QColor border() const { return color(TZupHintColor::Border); }
    void setBorder(const QColor &c) { setColor(TZupHintColor::Border, c); }
    QColor arrow() const { return color(TZupHintColor::Arrow); }
    void setArrow(const QColor &c) { setColor(TZupHintColor::Arrow, c); }
    QColor arrowBackground() const { return color(TZupHintColor::ArrowBackground); }
    void setArrowBackground(const QColor &c) { setColor(TZupHintColor::ArrowBackground, c); }
    QColor arrowRectBorder() const { return color(TZupHintColor::ArrowRectBorder); }
    void setArrowRectBorder(const QColor &c) { setColor(TZupHintColor::ArrowRectBorder, c); }
    QColor mclDarkGray() const { return color(TZupHintColor::mclDarkGray); }
    void setMclDarkGray(const QColor &c) { setColor(TZupHintColor::mclDarkGray, c); }
    QColor mclLightGray() const { return color(TZupHintColor::mclLightGray); }
    void setMclLightGray(const QColor &c) { setColor(TZupHintColor::mclLightGray, c); }
    QColor mclDarkBlue() const { return color(TZupHintColor::mclDarkBlue); }
    void setMclDarkBlue(const QColor &c) { setColor(TZupHintColor::mclDarkBlue, c); }
    QColor mclLightBlue() const { return color(TZupHintColor::mclLightBlue); }
    void setMclLightBlue(const QColor &c) { setColor(TZupHintColor::mclLightBlue, c); }
    QColor mclDarkGreen() const { return color(TZupHintColor::mclDarkGreen); }
    void setMclDarkGreen(const QColor &c) { setColor(TZupHintColor::mclDarkGreen, c); }
    QColor mclLightGreen() const { return color(TZupHintColor::mclLightGreen); }
    void setMclLightGreen(const QColor &c) { setColor(TZupHintColor::mclLightGreen, c); }
    QColor mclDarkRed() const { return color(TZupHintColor::mclDarkRed); }
    void setMclDarkRed(const QColor &c) { setColor(TZupHintColor::mclDarkRed, c); }
    QColor mclLightRed() const { return color(TZupHintColor::mclLightRed); }
    void setMclLightRed(const QColor &c) { setColor(TZupHintColor::mclLightRed, c); }
    QColor mclDarkCyan() const { return color(TZupHintColor::mclDarkCyan); }
    void setMclDarkCyan(const QColor &c) { setColor(TZupHintColor::mclDarkCyan, c); }
    QColor mclLightCyan() const { return color(TZupHintColor::mclLightCyan); }
    void setMclLightCyan(const QColor &c) { setColor(TZupHintColor::mclLightCyan, c); }
    QColor mclDarkMagenta() const { return color(TZupHintColor::mclDarkMagenta); }
    void setMclDarkMagenta(const QColor &c) { setColor(TZupHintColor::mclDarkMagenta, c); }
    QColor mclLightMagenta() const { return color(TZupHintColor::mclLightMagenta); }
    void setMclLightMagenta(const QColor &c) { setColor(TZupHintColor::mclLightMagenta, c); }
    QColor mclDarkYellow() const { return color(TZupHintColor::mclDarkYellow); }
    void setMclDarkYellow(const QColor &c) { setColor(TZupHintColor::mclDarkYellow, c); }
    QColor mclLightYellow() const { return color(TZupHintColor::mclLightYellow); }
    void setMclLightYellow(const QColor &c) { setColor(TZupHintColor::mclLightYellow, c); }

signals:
    void changed();

private:
    TZupHintColorSet m_colors;
};

class TZupHtmlHintAppearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TZupHtmlHintColorMode ColorMode READ colorMode WRITE setColorMode NOTIFY changed)
    Q_PROPERTY(TZupHtmlHintModeColors *LightModeColors READ lightModeColors CONSTANT)
    Q_PROPERTY(TZupHtmlHintModeColors *DarkModeColors READ darkModeColors CONSTANT)
    Q_PROPERTY(bool ShowArrow READ showArrow WRITE setShowArrow NOTIFY changed)
    Q_PROPERTY(int MarginX READ marginX WRITE setMarginX NOTIFY changed)
    Q_PROPERTY(int MarginY READ marginY WRITE setMarginY NOTIFY changed)
    Q_PROPERTY(int ExtraBottomMargin READ extraBottomMargin WRITE setExtraBottomMargin NOTIFY changed)
public:
    enum TZupHtmlHintColorMode : int
    {
        hhcmLight,
        hhcmDark
    };
    Q_ENUM(TZupHtmlHintColorMode)

    explicit TZupHtmlHintAppearance(QObject *parent = nullptr);

    TZupHtmlHintColorMode colorMode() const { return m_colorMode; }
    void setColorMode(TZupHtmlHintColorMode mode);
    TZupHtmlHintModeColors *lightModeColors() const { return m_light; }
    TZupHtmlHintModeColors *darkModeColors() const { return m_dark; }
    // The colours of the mode in force.
    TZupHtmlHintModeColors *currentColors() const { return m_colorMode == hhcmDark ? m_dark : m_light; }

    bool showArrow() const { return m_showArrow; }
    void setShowArrow(bool on);
    int marginX() const { return m_marginX; }
    void setMarginX(int value);
    int marginY() const { return m_marginY; }
    void setMarginY(int value);
    int extraBottomMargin() const { return m_extraBottomMargin; }
    void setExtraBottomMargin(int value);

signals:
    void changed();

private:
    template <typename T> void assign(T &member, T value);

    TZupHtmlHintColorMode m_colorMode = hhcmLight;
    TZupHtmlHintModeColors *m_light;
    TZupHtmlHintModeColors *m_dark;
    bool m_showArrow = true;
    int m_marginX = 4;
    int m_marginY = 4;
    int m_extraBottomMargin = 0;
};

// Paints laid-out runs: an opaque background where the run's background is
// not transparent, then the text.
void DrawHintRuns(QPainter &painter, const QList<TZupHintRun> &runs);

// The hint window: a frameless, non-activating top-level window that shows
// one laid-out hint.
class TZupHtmlHintWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TZupHtmlHintWindow(QWidget *parent = nullptr);

    void setAppearance(const TZupHtmlHintAppearance *appearance);
    void setHintFont(const QFont &font);
    QFont hintFont() const { return m_font; }

    // Layout of `text` for a pointer on the given side of the screen.
    TZupHintLayout calcHintLayout(const QString &text, bool arrowOnLeft) const;
    // Lays out `text`, places the window beside the pointer and shows it.
    void activateHint(const QString &text, QPoint cursorGlobal);
    const TZupHtmlHintAppearance *appearance() const { return m_appearance; }
    const TZupHintLayout &currentLayout() const { return m_layout; }
    QString hintText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TZupHintLayoutOptions layoutOptions(bool arrowOnLeft) const;
    void paintArrow(QPainter &painter, const TZupHintColorSet &colors) const;

    TZupHtmlHintAppearance m_ownAppearance;
    const TZupHtmlHintAppearance *m_appearance = &m_ownAppearance;
    QMetaObject::Connection m_appearanceGone;
    QFont m_font;
    QString m_text;
    TZupHintLayout m_layout;
    bool m_arrowOnLeft = true;
};

// Replaces the application's tooltips by the hint window while Enabled.
// Disabled, the plain tooltip shows the hint text as typed. Either way a
// widget's hint reaches screen readers as its description in plain text,
// the mark-up taken out, from the moment the hint object exists.
class TZupHtmlHint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(TZupHtmlHintAppearance *Appearance READ appearance CONSTANT)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int HintPause READ hintPause WRITE setHintPause)
    Q_PROPERTY(int HintShortPause READ hintShortPause WRITE setHintShortPause)
    Q_PROPERTY(int HintHidePause READ hintHidePause WRITE setHintHidePause)
public:
    // May change the text or forbid the hint (canShow false).
    using ShowHintHandler = std::function<void(QString &hintText, bool &canShow, QWidget *control)>;

    explicit TZupHtmlHint(QObject *parent = nullptr);
    ~TZupHtmlHint() override;

    QFont font() const;
    void setFont(const QFont &font);
    TZupHtmlHintAppearance *appearance() const { return m_appearance; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    int hintPause() const { return m_hintPause; }
    void setHintPause(int ms) { m_hintPause = std::max(0, ms); }
    int hintShortPause() const { return m_hintShortPause; }
    void setHintShortPause(int ms) { m_hintShortPause = std::max(0, ms); }
    int hintHidePause() const { return m_hintHidePause; }
    void setHintHidePause(int ms) { m_hintHidePause = std::max(0, ms); }

    void setOnShowHint(ShowHintHandler handler) { m_onShowHint = std::move(handler); }

    TZupHtmlHintWindow *hintWindow() const { return m_window.get(); }
    // The widget whose hint shows when the pointer is over `widget`: the
    // widget itself or the nearest parent that has a hint.
    static QWidget *hintOwner(QWidget *widget);
    // Shows the hint of `control` at once, as the pause would have done.
    bool showHintFor(QWidget *control, QPoint cursorGlobal);
    void hideHint();
    // The widget whose hint is pending or shown, and the pause chosen when
    // the pointer came to it.
    QWidget *hintControl() const { return m_control; }
    bool isHintPending() const { return m_showTimer.isActive(); }
    int lastPause() const { return m_lastPause; }

    // The text the plain tooltip gets while disabled: the mark-up as typed.
    static QString plainTooltipText(const QString &hint);
    // Gives the widget its hint's plain text as its accessible description.
    static void describeByHint(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void track(QPoint cursorGlobal);
    void showPendingHint();
    void cancel(bool forgetControl);

    TZupHtmlHintAppearance *m_appearance;
    std::unique_ptr<TZupHtmlHintWindow> m_window;
    bool m_enabled = true;
    int m_hintPause = 500;
    int m_hintShortPause = 25;
    int m_hintHidePause = 5000;
    int m_lastPause = 0;
    ShowHintHandler m_onShowHint;
    QPointer<QWidget> m_control;
    QPoint m_cursor;
    QTimer m_showTimer;
    QTimer m_hideTimer;
};
