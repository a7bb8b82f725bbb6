/*
 * Talks to three services on the session bus. The desktop namespace functions make blocking calls,
 * capped at CallTimeoutMs, to a resident program found by the AppId bus name, and send
 * notifications without waiting. TResidentService is the answering side: Claim exports its
 * scriptable slots at ResidentPath and then takes the AppId name without queueing, and the
 * destructor gives both back only after a successful Claim. TGlobalShortcut runs the portal's
 * two-step request chain. Start subscribes to Activated and to the Response of a CreateSession
 * request; CreateSessionResponse keeps the session handle and sends BindShortcuts; BindResponse,
 * or an error reply, emits bound.
 */
#include "desktopbus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QRandomGenerator>

namespace {

// A call the resident program answers at once; a hung one must not hang
// the caller for D-Bus's default 25 s.
constexpr int CallTimeoutMs = 5000;

const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Turns the ASCII constants from desktopbus.h into QStrings through Latin-1.
QString Text(const char *ascii)
{
    return QString::fromLatin1(ascii);
}

// False as well when the bus cannot be reached or the query fails, so callers take any error as
// the service being absent.
bool ServiceRegistered(const QString &name)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

// The method name must match a Q_SCRIPTABLE slot that TResidentService exports under
// ResidentInterface.
QDBusMessage ResidentCall(const char *method)
{
    return QDBusMessage::createMethodCall(Text(desktop::AppId), Text(desktop::ResidentPath),
                                          Text(desktop::ResidentInterface), Text(method));
}

// One shortcut as the portal's BindShortcuts takes it: (sa{sv}).
struct TPortalShortcut
{
    QString Id;
    QVariantMap Properties;
};

// Writes one (sa{sv}) structure, so a QList<TPortalShortcut> goes out as a(sa{sv}); the
// TGlobalShortcut constructor registers both types with D-Bus.
QDBusArgument &operator<<(QDBusArgument &argument, const TPortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TPortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

// A stem followed by a random 32-bit number, such as "x" and 123 giving "x123"; the request path
// is built from the token, so each request needs its own.
QString Token(const char *stem)
{
    return Text(stem) + QString::number(QRandomGenerator::global()->generate());
}

} // namespace

// Needed for QVariant::fromValue and qDBusRegisterMetaType with this type.
Q_DECLARE_METATYPE(TPortalShortcut)

namespace desktop {

bool SessionBusConnected()
{
    return QDBusConnection::sessionBus().isConnected();
}

bool ResidentRunning()
{
    return ServiceRegistered(Text(AppId));
}

bool CallResidentCopy(const QString &form, QString &textOrReason)
{
    // Checking the name first gives a plain reason instead of a bus error.
    if (!ResidentRunning()) {
        textOrReason = QStringLiteral("no resident program on the session bus");
        return false;
    }
    QDBusMessage call = ResidentCall("Copy");
    call << form;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, CallTimeoutMs);
    // A reply that is an error or has no arguments is a failure; a reason that the resident
    // program sent through sendErrorReply arrives here as errorMessage.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        textOrReason = reply.errorMessage().isEmpty() ? QStringLiteral("the resident program did not answer")
                                                      : reply.errorMessage();
        return false;
    }
    // The first argument is the return value of the resident program's Copy slot.
    textOrReason = reply.arguments().constFirst().toString();
    return true;
}

bool CallResidentShow(const QString &activationToken)
{
    QDBusMessage call = ResidentCall("Show");
    call << activationToken;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, CallTimeoutMs);
    // Any error or timeout gives false; it is not first checked whether a resident program is
    // running.
    return reply.type() == QDBusMessage::ReplyMessage;
}

void Notify(const QString &summary, const QString &body)
{
    // The id of the last notification, so that a new one replaces it
    // rather than piling up.
    static uint lastId = 0;
    // Returns quietly, with no message, when no notification server holds the name.
    if (!ServiceRegistered(NotificationService))
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(NotificationService, QStringLiteral("/org/freedesktop/Notifications"),
                                       NotificationService, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), Text(AppId));
    // The Notify arguments in order: application name, id to replace (0 on the first call, asking
    // for a new one), icon, summary, body, no actions, hints, and timeout -1 for the server's
    // default.
    call << QCoreApplication::applicationName() << lastId << QStringLiteral("quorvale") << summary << body
         << QStringList() << hints << qint32(-1);
    // Asynchronous so that Notify never waits; the watcher is parented to the application object
    // and deletes itself once finished.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call),
                                                QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher *finished) {
        const QDBusMessage reply = finished->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            lastId = reply.arguments().constFirst().toUInt();
        finished->deleteLater();
    });
}

} // namespace desktop

// --- The resident program's service ---------------------------------------

TResidentService::TResidentService(TCopy copy, TShow show, QObject *parent)
    : QObject(parent), m_copy(std::move(copy)), m_show(std::move(show))
{}

TResidentService::~TResidentService()
{
    // Only a successful Claim registered anything to give back.
    if (!m_claimed)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(Text(desktop::ResidentPath));
    bus.unregisterService(Text(desktop::AppId));
}

bool TResidentService::Claim(QString &reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        reason = QStringLiteral("no D-Bus session bus: %1").arg(bus.lastError().message());
        return false;
    }
    // The object is exported before the name is taken, so that calls arriving as soon as the name
    // appears find the methods.
    if (!bus.registerObject(Text(desktop::ResidentPath), this, QDBusConnection::ExportScriptableSlots)) {
        reason = QStringLiteral("the object %1 is taken").arg(Text(desktop::ResidentPath));
        return false;
    }
    // The bus decides between two starts at the same moment: one gets the
    // name, the other is told it is taken.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(Text(desktop::AppId), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    // The export is undone on failure, so that a later Claim can try again; any valid answer other
    // than ServiceRegistered is reported as the name being held.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(Text(desktop::ResidentPath));
        reason = reply.isValid()
                     ? QStringLiteral("%1 is held by a resident program").arg(Text(desktop::AppId))
                     : reply.error().message();
        return false;
    }
    m_claimed = true;
    return true;
}

QString TResidentService::Copy(const QString &form)
{
    QString textOrReason;
    if (!m_copy(form, textOrReason)) {
        // QDBusContext sends a Failed error carrying the reason, which the caller reads as
        // errorMessage; the empty return value is not sent.
        sendErrorReply(QDBusError::Failed, textOrReason);
        return {};
    }
    return textOrReason;
}

void TResidentService::Show(const QString &activationToken)
{
    m_show(activationToken);
}

// --- The portal's global shortcut -------------------------------------------

TGlobalShortcut::TGlobalShortcut(QString id, QString description, QString preferredTrigger, QObject *parent)
    : QObject(parent), m_id(std::move(id)), m_description(std::move(description)),
      m_preferredTrigger(std::move(preferredTrigger))
{
    // Needed before CreateSessionResponse can marshal the shortcut list.
    qDBusRegisterMetaType<TPortalShortcut>();
    qDBusRegisterMetaType<QList<TPortalShortcut>>();
}

uint TGlobalShortcut::PortalVersion()
{
    if (!ServiceRegistered(PortalService))
        return 0;
    // Reads the version property through org.freedesktop.DBus.Properties.Get; the value arrives
    // wrapped in a QDBusVariant.
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << ShortcutsInterface << QStringLiteral("version");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
}

bool TGlobalShortcut::Start(QString &reason)
{
    if (PortalVersion() < 1) {
        reason = QStringLiteral("the desktop portal offers no global shortcuts");
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Subscribed before any session exists; Activated keeps only signals for this session and id.
    bus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                SLOT(Activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    const QString token = Token("quorvale_session");
    // If the Response signal cannot be watched, no call is made, since its answer would never be
    // seen.
    if (!WatchResponse(token, SLOT(CreateSessionResponse(uint, QVariantMap)))) {
        reason = QStringLiteral("cannot watch the portal's answer");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface,
                                                       QStringLiteral("CreateSession"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("session_handle_token"), Token("quorvale"));
    call << options;
    // True means only that the request was sent; the outcome arrives later through bound.
    CallPortal(call);
    return true;
}

QString TGlobalShortcut::RequestPath(const QString &token) const
{
    // The portal names a request after the caller's unique bus name
    // (":1.42" becomes "1_42") and the token.
    QString sender = QDBusConnection::sessionBus().baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

bool TGlobalShortcut::WatchResponse(const QString &token, const char *slot)
{
    return QDBusConnection::sessionBus().connect(PortalService, RequestPath(token), RequestInterface,
                                                 QStringLiteral("Response"), this, slot);
}

void TGlobalShortcut::CreateSessionResponse(uint response, const QVariantMap &results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle is accepted either as an object path or as a string.
    m_session = handle.canConvert<QDBusObjectPath>() && handle.userType() == qMetaTypeId<QDBusObjectPath>()
                    ? handle.value<QDBusObjectPath>().path()
                    : handle.toString();
    // Response codes other than 0 are a cancel or failure, and an empty handle cannot be bound, so
    // either way bound(false) ends the chain.
    if (response != 0 || m_session.isEmpty()) {
        emit bound(false);
        return;
    }
    const QString token = Token("quorvale_bind");
    WatchResponse(token, SLOT(BindResponse(uint, QVariantMap)));
    QVariantMap properties;
    properties.insert(QStringLiteral("description"), m_description);
    properties.insert(QStringLiteral("preferred_trigger"), m_preferredTrigger);
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface,
                                                       QStringLiteral("BindShortcuts"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    // The session goes as an object path; the empty string is the parent window.
    call << QVariant::fromValue(QDBusObjectPath(m_session))
         << QVariant::fromValue(QList<TPortalShortcut>{{m_id, properties}}) << QString() << options;
    CallPortal(call);
}

void TGlobalShortcut::CallPortal(const QDBusMessage &call)
{
    // The answer comes as the request's Response signal; a refused call
    // comes back as an error reply instead.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        // A successful reply carries only the request path and is ignored; an error means no
        // Response signal will come, so bound(false) is emitted here.
        if (finished->isError()) {
            qWarning("The desktop portal refused the global shortcut: %s",
                     qUtf8Printable(finished->error().message()));
            emit bound(false);
        }
        finished->deleteLater();
    });
}

void TGlobalShortcut::BindResponse(uint response, const QVariantMap &)
{
    // Only response 0 counts as bound; the results are not used.
    emit bound(response == 0);
}

void TGlobalShortcut::Activated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                const QVariantMap &)
{
    // The portal signals every session of this connection, so activations of other sessions or ids
    // are dropped.
    if (session.path() == m_session && id == m_id)
        emit activated();
}
