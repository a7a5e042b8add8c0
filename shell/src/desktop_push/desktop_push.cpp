#include "desktop_push/desktop_push.h"

#include "log/shell_log.h"

#include "collection/veyl_collections.h"
#include "device/notifications.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"

#include <QRandomGenerator>

namespace veyl {

namespace {

const QString kDeviceIdKey = QStringLiteral("desktop_push_kennung");
const QString kGreetedKey = QStringLiteral("desktop_push_begruesst");
const QString kDevicePrefix = QStringLiteral("desktop-");
constexpr qint64 kShownForHours = 48;

void logFailure(const QString& prefix, std::exception_ptr failure)
{
    qCDebug(veylShellLog).noquote() << prefix + veylFailureText(failure);
}

// A token is one document id of its own: no "/" and not empty.
std::optional<QString> usableToken(const QString& token)
{
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'/'))
        return std::nullopt;
    return trimmed;
}

// Deletes one inbox entry; a failure is only logged.
QCoro::Task<void> removeQuietly(DesktopInboxRepository inbox, QString id)
{
    try {
        co_await inbox.remove(std::move(id));
    } catch (...) {
        logFailure(QStringLiteral("Windows-Mitteilung nicht geloescht: "), std::current_exception());
    }
}

QString fnvHex(const QString& text, quint64 basisXor)
{
    quint64 hash = 0xcbf29ce484222325ULL ^ basisXor;
    for (QChar c : text) {
        hash ^= c.unicode();
        hash *= 0x100000001b3ULL;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

} // namespace

// --- Inbox and tokens ---------------------------------------------------

DesktopInboxItem DesktopInboxRepository::read(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    DesktopInboxItem item;
    item.id = document.id();
    item.title = data.value(u"title").isText() ? data.value(u"title").toText() : QString();
    item.body = data.value(u"body").isText() ? data.value(u"body").toText() : QString();
    const QString route = data.value(u"route").isText() ? data.value(u"route").toText().trimmed() : QString();
    const QString ziel = data.value(u"ziel").isText() ? data.value(u"ziel").toText().trimmed() : QString();
    if (!route.isEmpty())
        item.target = VeylPushTarget{route, ziel.isEmpty() ? std::nullopt : std::optional<QString>(ziel)};
    item.createdAt = data.value(u"createdAt").toTimestamp();
    return item;
}

VeylStream<QList<DesktopInboxItem>> DesktopInboxRepository::watchOwn() const
{
    const VeylSession session = m_sessions.requireSession();
    const VeylQuery query = VeylQuery::of(collections::desktopMitteilungen, session, {}, {VeylOrder{QStringLiteral("createdAt")}});
    return m_store.watch(query).map([](const QList<VeylDocument>& documents) {
        QList<DesktopInboxItem> items;
        items.reserve(documents.size());
        for (const VeylDocument& document : documents)
            items.append(read(document));
        return items;
    });
}

QCoro::Task<void> DesktopInboxRepository::remove(QString id) const
{
    const VeylSession session = m_sessions.requireSession();
    co_await m_store.remove(collections::desktopMitteilungen, std::move(id), session);
}

QCoro::Task<void> PushTokenRepository::save(QString token, QString platform) const
{
    const std::optional<QString> id = usableToken(token);
    if (!id)
        co_return;
    const VeylSession session = m_sessions.requireSession();
    VeylMap fields{{"token", *id}, {"platform", platform}, {"updatedAt", VeylServerTime{}}};
    co_await m_store.write(collections::pushTokens, *id, std::move(fields), session);
}

QCoro::Task<void> PushTokenRepository::remove(QString token) const
{
    const std::optional<QString> id = usableToken(token);
    if (!id)
        co_return;
    const VeylSession session = m_sessions.requireSession();
    co_await m_store.remove(collections::pushTokens, *id, session);
}

// --- Toaster ------------------------------------------------------------

SystemToaster::SystemToaster(device::Notifications& notifications, std::function<void()> bringWindowToFront)
    : m_notifications(notifications), m_bringWindowToFront(std::move(bringWindowToFront))
{
}

QString SystemToaster::identifierFor(const QString& applicationName)
{
    QString kept;
    for (QChar c : applicationName)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            kept.append(c);
    return QStringLiteral("Morvane.") + (kept.isEmpty() ? QStringLiteral("ZQKVeyl") : kept);
}

QString SystemToaster::guidFor(const QString& identifier)
{
    const QString d = fnvHex(identifier, 1) + fnvHex(identifier, 2);
    return d.mid(0, 8) + u'-' + d.mid(8, 4) + u'-' + d.mid(12, 4) + u'-' + d.mid(16, 4) + u'-' + d.mid(20, 12);
}

void SystemToaster::setup(const QString& applicationName)
{
    const QString identifier = identifierFor(applicationName);
    const bool accepted = m_notifications.initialise({applicationName, identifier, guidFor(identifier)},
                                                     [this](const QString& payload) { clicked(payload); });
    if (!accepted)
        throw StateError(QStringLiteral("Windows-Benachrichtigungen nicht eingerichtet (") + identifier + u')');
}

void SystemToaster::show(const QString& title, const QString& body, const QString& key, std::function<void()> onClick)
{
    if (onClick)
        m_actions.insert(key, std::move(onClick));
    m_notifications.show(m_nextNumber++, title, body, key);
}

void SystemToaster::clicked(const QString& payload)
{
    if (m_bringWindowToFront) {
        try {
            m_bringWindowToFront();
        } catch (...) {
            logFailure(QStringLiteral("Fenster nicht nach vorn: "), std::current_exception());
        }
    }
    const auto it = m_actions.constFind(payload);
    if (it != m_actions.constEnd() && *it)
        (*it)();
}

// --- Service ------------------------------------------------------------

DesktopPushService::DesktopPushService(VeylStore& store, const VeylSessionSource& sessions, SystemToaster& toaster,
                                       prefs::Preferences& preferences, Clock clock, RandomBytes random)
    : m_store(store),
      m_sessions(sessions),
      m_toaster(toaster),
      m_preferences(preferences),
      m_clock(clock ? std::move(clock) : Clock([] { return DateTime::now(); })),
      m_random(random ? std::move(random) : RandomBytes([](int n) {
          QByteArray bytes(n, '\0');
          QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                               reinterpret_cast<quint32*>(bytes.data()) + n / 4);
          return bytes;
      })),
      m_inbox(store, sessions),
      m_tokens(store, sessions),
      m_alive(std::make_shared<bool>(true))
{
}

DesktopPushService::~DesktopPushService()
{
    *m_alive = false;
}

QString DesktopPushService::deviceId()
{
    const std::optional<QString> stored = m_preferences.getText(kDeviceIdKey);
    if (stored && stored->startsWith(kDevicePrefix))
        return *stored;
    const QString fresh = kDevicePrefix + QString::fromLatin1(m_random(16).toHex());
    m_preferences.setText(kDeviceIdKey, fresh);
    return fresh;
}

QCoro::Task<void> DesktopPushService::start()
{
    if (m_started || !m_enabled || !m_sessions.sessionOrNull())
        co_return;
    m_started = true;
    std::shared_ptr<bool> alive = m_alive;
    try {
        QString id = deviceId();
        m_deviceId = id;
        // The server tells desktop devices by this platform name.
        QString platform = QStringLiteral("windows");
        co_await m_tokens.save(std::move(id), std::move(platform));
        if (!*alive)
            co_return;
        if (!m_toasterReady) {
            m_toaster.setup(m_applicationName);
            m_toasterReady = true;
            greetOnce();
        }
        m_subscription = m_inbox.watchOwn().listen([this](const QList<DesktopInboxItem>& items) { handleInbox(items); },
                                                   [](std::exception_ptr failure) {
                                                       logFailure(QStringLiteral("Windows-Mitteilungen nicht lesbar: "), failure);
                                                   });
    } catch (...) {
        if (*alive) {
            m_started = false;
            logFailure(QStringLiteral("Windows-Mitteilungen nicht eingerichtet: "), std::current_exception());
        }
    }
}

void DesktopPushService::greetOnce()
{
    if (m_preferences.getBool(kGreetedKey).value_or(false))
        return;
    try {
        m_toaster.show(QStringLiteral("Benachrichtigungen sind eingerichtet"),
                       QStringLiteral("Neue Meldungen, Chats und Dienstplanänderungen erscheinen hier, solange ") +
                           m_applicationName + QStringLiteral(" läuft (auch minimiert)."),
                       QStringLiteral("desktop-begruessung"));
        m_preferences.setBool(kGreetedKey, true);
    } catch (...) {
        logFailure(QStringLiteral("Begruessung nicht gezeigt: "), std::current_exception());
    }
}

void DesktopPushService::handleInbox(const QList<DesktopInboxItem>& items)
{
    const DateTime cutOff = m_clock().add(-std::chrono::hours(kShownForHours));
    for (const DesktopInboxItem& item : items) {
        // Marked before anything else: a list that arrives again (the
        // deletion failed, or a second list came meanwhile) never toasts twice.
        if (m_handled.contains(item.id))
            continue;
        m_handled.insert(item.id);
        if (!item.createdAt || *item.createdAt >= cutOff) {
            try {
                std::function<void()> onClick;
                if (item.target) {
                    const VeylPushTarget target = *item.target;
                    VeylStreamController<VeylPushTarget> taps = m_taps;
                    onClick = [taps, target]() mutable { taps.add(target); };
                }
                m_toaster.show(item.title, item.body, item.id, std::move(onClick));
            } catch (...) {
                logFailure(QStringLiteral("Windows-Benachrichtigung nicht gezeigt: "), std::current_exception());
            }
        }
        // Deleted whether or not it was shown; a failure only logs.
        detach(removeQuietly(m_inbox, item.id), nullptr, QStringLiteral("Windows-Mitteilung loeschen"));
    }
}

QCoro::Task<void> DesktopPushService::stop()
{
    m_subscription.cancel();
    const std::optional<QString> id = std::exchange(m_deviceId, std::nullopt);
    m_handled.clear();
    m_started = false;
    if (id && m_sessions.sessionOrNull()) {
        try {
            QString token = *id;
            co_await m_tokens.remove(std::move(token));
        } catch (...) {
            logFailure(QStringLiteral("Windows-Kennung nicht geloescht: "), std::current_exception());
        }
    }
}

} // namespace veyl
