#pragma once
// The desktop's services on the D-Bus session bus: the resident program's
// own name and interface (one instance per session), the freedesktop
// notification server, and the XDG desktop portal's global shortcuts. Every
// call is checked against a service that is missing or answers with an
// error: a desktop without one of them goes on without it.

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "desktopid.h"

#include <functional>

namespace desktop {

// The bus name of the resident program is the desktop id.
inline constexpr const char *AppId = DesktopAppId;
inline constexpr char ResidentPath[] = "/org/quorvale/Quorvale";
inline constexpr char ResidentInterface[] = "org.quorvale.Quorvale1";

// Whether a session bus can be reached at all.
bool SessionBusConnected();

// Whether a resident program holds the bus name.
bool ResidentRunning();

// Asks the resident program to copy a new GUID in form (empty: its chosen
// one). True with the text it copied; false with the reason (no resident
// program, an unknown form, a clipboard that refused the text).
bool CallResidentCopy(const QString &form, QString &textOrReason);

// Asks the resident program to show its window; token is the XDG
// activation token a Wayland compositor needs to raise it (may be empty).
bool CallResidentShow(const QString &activationToken);

// Shows a notification with the program's name and icon, replacing the
// one it showed last. Nothing happens without a notification server.
void Notify(const QString &summary, const QString &body);

} // namespace desktop

// The resident program's service: its bus name and the methods other
// starts of the program call (Copy, Show). The work is the window's,
// handed in as functions.
class TResidentService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorvale.Quorvale1")

public:
    // Copies a new GUID in a form; true with the text copied, false with
    // the reason.
    using TCopy = std::function<bool(const QString &form, QString &textOrReason)>;
    using TShow = std::function<void(const QString &activationToken)>;

    TResidentService(TCopy copy, TShow show, QObject *parent = nullptr);
    ~TResidentService() override;

    // Takes the bus name and offers the methods. False when there is no
    // session bus or another program holds the name (a resident program is
    // running already); reason says which.
    bool Claim(QString &reason);

public slots:
    Q_SCRIPTABLE QString Copy(const QString &form);
    Q_SCRIPTABLE void Show(const QString &activationToken);

private:
    TCopy m_copy;
    TShow m_show;
    bool m_claimed = false;
};

// One global shortcut through the portal's GlobalShortcuts interface: a
// session is created, the shortcut bound with its preferred trigger (the
// desktop lets the user choose another), and each activation reported.
class TGlobalShortcut : public QObject
{
    Q_OBJECT

public:
    TGlobalShortcut(QString id, QString description, QString preferredTrigger, QObject *parent = nullptr);

    // Checks that the portal offers the interface (version 1 or later) and
    // starts binding; false, with the reason, when it does not.
    bool Start(QString &reason);
    // The portal's version of the interface; 0 when it offers none.
    static uint PortalVersion();

signals:
    // The portal bound the shortcut (or refused, bound false).
    void bound(bool bound);
    void activated();

private slots:
    void CreateSessionResponse(uint response, const QVariantMap &results);
    void BindResponse(uint response, const QVariantMap &results);
    void Activated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                   const QVariantMap &options);

private:
    // The path the portal will give the request of this token, watched
    // before the call so that no answer is missed.
    QString RequestPath(const QString &token) const;
    bool WatchResponse(const QString &token, const char *slot);
    void CallPortal(const QDBusMessage &call);

    QString m_id;
    QString m_description;
    QString m_preferredTrigger;
    QString m_session;
};
