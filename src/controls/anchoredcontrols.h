#pragma once
// Controls kept beside a host control: up to one per side of the host, moved
// whenever the host moves or changes size. One-way: moving an anchored
// control never moves its host.
//
// The main window anchors the "..." list buttons at the right of the prefix
// and suffix boxes (Right, rcpRightCenter, Spacing 6); the About window
// stacks its lines under each other (Bottom, Spacing 8).

#include <QObject>
#include <QRect>
#include <QWidget>

class TZupAnchoredControls;

// The part common to the four sides.
class TZupAnchoredControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QWidget *Control READ control WRITE setControl NOTIFY changed)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing NOTIFY changed)
    Q_PROPERTY(int DeltaPosX READ deltaPosX WRITE setDeltaPosX NOTIFY changed)
    Q_PROPERTY(int DeltaPosY READ deltaPosY WRITE setDeltaPosY NOTIFY changed)
    Q_PROPERTY(TZupControlPositionMode ControlPositionMode READ controlPositionMode WRITE
                   setControlPositionMode NOTIFY changed)
    Q_PROPERTY(TZupControlPos CustomPosition READ customPosition WRITE setCustomPosition NOTIFY changed)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled NOTIFY changed)
public:
    enum TZupControlPositionMode : int
    {
        cpmDefault,
        cpmCustom
    };
    Q_ENUM(TZupControlPositionMode)

    enum TZupControlPos : int
    {
        cpTopLeftCorner,
        cpTopLeft,
        cpTopCenter,
        cpTopRight,
        cpTopRightCorner,
        cpBottomLeftCorner,
        cpBottomLeft,
        cpBottomCenter,
        cpBottomRight,
        cpBottomRightCorner,
        cpLeftTopCorner,
        cpLeftTop,
        cpLeftCenter,
        cpLeftBottom,
        cpLeftBottomCorner,
        cpRightTopCorner,
        cpRightTop,
        cpRightCenter,
        cpRightBottom,
        cpRightBottomCorner,
    };
    Q_ENUM(TZupControlPos)

    QWidget *host() const { return m_host; }
    QWidget *control() const { return m_control; }
    // The host itself is refused; a control with another parent than the
    // host's is moved into the host's parent.
    void setControl(QWidget *control);
    int spacing() const { return m_spacing; }
    void setSpacing(int value);
    int deltaPosX() const { return m_deltaPosX; }
    void setDeltaPosX(int value);
    int deltaPosY() const { return m_deltaPosY; }
    void setDeltaPosY(int value);
    TZupControlPositionMode controlPositionMode() const { return m_mode; }
    void setControlPositionMode(TZupControlPositionMode mode);
    TZupControlPos customPosition() const { return m_customPosition; }
    void setCustomPosition(TZupControlPos pos);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    // The side's own Position on the common scale of twenty places.
    virtual TZupControlPos sidePosition() const = 0;
    // The place in force: CustomPosition in custom mode, else sidePosition().
    TZupControlPos effectivePosition() const;

    // Where a control of `size` goes beside a host at `host`.
    static QPoint placeFor(TZupControlPos place, const QRect &host, QSize size, int spacing, int dx, int dy);

signals:
    void changed();

protected:
    explicit TZupAnchoredControl(QWidget *host, QObject *parent);
    // Stores and reports only real changes.
    template <typename T> void assign(T &member, T value)
    {
        if (member == value)
            return;
        member = value;
        emit changed();
    }

private:
    void controlDestroyed();

    QWidget *m_host;
    QWidget *m_control = nullptr;
    QMetaObject::Connection m_controlGone;
    int m_spacing = 3;
    int m_deltaPosX = 0;
    int m_deltaPosY = 0;
    TZupControlPositionMode m_mode = cpmDefault;
    TZupControlPos m_customPosition = cpTopLeft;
    bool m_enabled = true;
};

class TZupTopAnchoredControl : public TZupAnchoredControl
{
    Q_OBJECT
    Q_PROPERTY(TZupTopControlPos Position READ position WRITE setPosition NOTIFY changed)
public:
    enum TZupTopControlPos : int
    {
        tcpTopLeftCorner,
        tcpTopLeft,
        tcpTopCenter,
        tcpTopRight,
        tcpTopRightCorner
    };
    Q_ENUM(TZupTopControlPos)

    TZupTopAnchoredControl(QWidget *host, QObject *parent) : TZupAnchoredControl(host, parent) {}
    TZupTopControlPos position() const { return m_position; }
    void setPosition(TZupTopControlPos pos) { assign(m_position, pos); }
    TZupControlPos sidePosition() const override;

private:
    TZupTopControlPos m_position = tcpTopLeft;
};

class TZupBottomAnchoredControl : public TZupAnchoredControl
{
    Q_OBJECT
    Q_PROPERTY(TZupBottomControlPos Position READ position WRITE setPosition NOTIFY changed)
public:
    enum TZupBottomControlPos : int
    {
        bcpBottomLeftCorner,
        bcpBottomLeft,
        bcpBottomCenter,
        bcpBottomRight,
        bcpBottomRightCorner
    };
    Q_ENUM(TZupBottomControlPos)

    TZupBottomAnchoredControl(QWidget *host, QObject *parent) : TZupAnchoredControl(host, parent) {}
    TZupBottomControlPos position() const { return m_position; }
    void setPosition(TZupBottomControlPos pos) { assign(m_position, pos); }
    TZupControlPos sidePosition() const override;

private:
    TZupBottomControlPos m_position = bcpBottomLeft;
};

class TZupLeftAnchoredControl : public TZupAnchoredControl
{
    Q_OBJECT
    Q_PROPERTY(TZupLeftControlPos Position READ position WRITE setPosition NOTIFY changed)
public:
    enum TZupLeftControlPos : int
    {
        lcpLeftTopCorner,
        lcpLeftTop,
        lcpLeftCenter,
        lcpLeftBottom,
        lcpLeftBottomCorner
    };
    Q_ENUM(TZupLeftControlPos)

    TZupLeftAnchoredControl(QWidget *host, QObject *parent) : TZupAnchoredControl(host, parent) {}
    TZupLeftControlPos position() const { return m_position; }
    void setPosition(TZupLeftControlPos pos) { assign(m_position, pos); }
    TZupControlPos sidePosition() const override;

private:
    TZupLeftControlPos m_position = lcpLeftTop;
};

class TZupRightAnchoredControl : public TZupAnchoredControl
{
    Q_OBJECT
    Q_PROPERTY(TZupRightControlPos Position READ position WRITE setPosition NOTIFY changed)
public:
    enum TZupRightControlPos : int
    {
        rcpRightTopCorner,
        rcpRightTop,
        rcpRightCenter,
        rcpRightBottom,
        rcpRightBottomCorner
    };
    Q_ENUM(TZupRightControlPos)

    TZupRightAnchoredControl(QWidget *host, QObject *parent) : TZupAnchoredControl(host, parent) {}
    TZupRightControlPos position() const { return m_position; }
    void setPosition(TZupRightControlPos pos) { assign(m_position, pos); }
    TZupControlPos sidePosition() const override;

private:
    TZupRightControlPos m_position = rcpRightTop;
};

// The four sides of one host. Created by the host as its child; with
// `followHost` it watches the host's moves and resizes itself, otherwise the
// host calls placeAll() when its bounds have changed.
class TZupAnchoredControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TZupTopAnchoredControl *Top READ top CONSTANT)
    Q_PROPERTY(TZupBottomAnchoredControl *Bottom READ bottom CONSTANT)
    Q_PROPERTY(TZupLeftAnchoredControl *Left READ left CONSTANT)
    Q_PROPERTY(TZupRightAnchoredControl *Right READ right CONSTANT)
public:
    explicit TZupAnchoredControls(QWidget *host, bool followHost = true);

    QWidget *host() const { return m_host; }
    TZupTopAnchoredControl *top() const { return m_top; }
    TZupBottomAnchoredControl *bottom() const { return m_bottom; }
    TZupLeftAnchoredControl *left() const { return m_left; }
    TZupRightAnchoredControl *right() const { return m_right; }

    void placeSide(TZupAnchoredControl *side);
    // Top, Bottom, Left, Right, in this order.
    void placeAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    TZupTopAnchoredControl *m_top;
    TZupBottomAnchoredControl *m_bottom;
    TZupLeftAnchoredControl *m_left;
    TZupRightAnchoredControl *m_right;
};
