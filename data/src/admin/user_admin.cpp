#include "admin/user_admin.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace veyl {

namespace user_admin_detail {

const QString kUsers = QStringLiteral("users");
const QString kTenants = QStringLiteral("tenants");

[[noreturn]] void refuse(const QString& text) { throw UserAdminException(text); }

void refuseIf(const std::optional<QString>& error)
{
    if (error)
        refuse(*error);
}

QString ownerConsoleOnly()
{
    return QStringLiteral("Besitzerkonten werden nur mit veyl-admin verwaltet.");
}

QString noServer() { return QStringLiteral("Ohne Serververbindung nicht möglich."); }

std::optional<DateTime> timeOf(const VeylValue& value)
{
    return value.isTimestamp() ? value.toTimestamp() : std::nullopt;
}

QString textOf(const VeylValue& value) { return value.isText() ? value.toText() : QString(); }

VeylList listOf(const QStringList& texts)
{
    VeylList list;
    for (const QString& text : texts)
        list.push_back(text);
    return list;
}

bool lessIgnoringCase(const QString& a, const QString& b) { return a.toLower() < b.toLower(); }

} // namespace user_admin_detail


// --- UserAccount -------------------------------------------------------

bool UserAccount::expiredAt(const DateTime& time) const
{
    return accessValidUntil && !accessValidUntil->isAfter(time);
}

UserAccount UserAccount::fromDocument(const VeylDocument& document)
{
    const VeylMap& data = document.data();
    UserAccount account;
    account.uid = document.id();
    account.email = user_admin_detail::textOf(data.value(u"email"));
    account.displayName = user_admin_detail::textOf(data.value(u"displayName"));
    account.tenantId = data.contains(u"tenantId") ? user_admin_detail::textOf(data.value(u"tenantId")) : user_admin_detail::textOf(data.value(u"customerId"));
    if (data.value(u"roles").isList())
        account.roles = VeylRoles::parseAll(data.value(u"roles").toList());
    if (const auto older = VeylRoles::tryParse(data.value(u"role").textForm()))
        account.roles.insert(*older);
    if (data.value(u"isAdmin").isTrue())
        account.roles.insert(VeylRole::admin);
    if (data.value(u"isKastelor").isTrue())
        account.roles.insert(VeylRole::kastelor);
    if (data.value(u"isDriver").isTrue())
        account.roles.insert(VeylRole::driver);
    account.isAccessLocked = data.value(u"isAccessLocked").isTrue();
    account.accessValidUntil = user_admin_detail::timeOf(data.value(u"accessValidUntil"));
    account.createdAt = user_admin_detail::timeOf(data.value(u"createdAt"));
    account.accountDeletedAt = user_admin_detail::timeOf(data.value(u"accountDeletedAt"));
    account.signInReportObjection = data.value(u"signInReportObjection").isTrue();
    account.hasTerminationLock = data.value(u"terminationLock").isMap();
    return account;
}

bool UserAccountChange::isNameOnly() const
{
    return !tenantId && !roles && !isAccessLocked && !accessValidUntil && !clearAccessValidUntil;
}

// --- Rules -------------------------------------------------------------

namespace UserAdminRules {

std::optional<QString> nameError(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Bitte einen Namen.");
    if (trimmed.size() > 80)
        return QStringLiteral("Höchstens 80 Zeichen.");
    return std::nullopt;
}

std::optional<QString> emailError(const QString& email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!pattern.match(email.trimmed()).hasMatch())
        return QStringLiteral("Bitte eine gültige E-Mail-Adresse.");
    return std::nullopt;
}

std::optional<QString> passwordError(const QString& password)
{
    if (password.size() < 12)
        return QStringLiteral("Mindestens 12 Zeichen.");
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!letter.match(password).hasMatch() || !digit.match(password).hasMatch())
        return QStringLiteral("Buchstaben und Ziffern verwenden.");
    return std::nullopt;
}

std::optional<QString> tenantIdError(const QString& tenantId)
{
    static const QRegularExpression pattern(QString::fromLatin1(tenantIdPattern));
    if (!pattern.match(tenantId.trimmed()).hasMatch())
        return QStringLiteral("Kennung: 2-40 Zeichen, Buchstaben, Ziffern, \"-\" und \"_\".");
    return std::nullopt;
}

QString suggestTenantId(const QString& name)
{
    QString text = name.trimmed().toLower();
    text.replace(u'ä', QStringLiteral("ae")).replace(u'ö', QStringLiteral("oe")).replace(u'ü', QStringLiteral("ue"));
    text.replace(u'ß', QStringLiteral("ss"));
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    text.replace(others, QStringLiteral("-"));
    while (text.startsWith(u'-'))
        text.remove(0, 1);
    while (text.endsWith(u'-'))
        text.chop(1);
    return text.left(40);
}

QString generatePassword()
{
    static const QString lower = QStringLiteral("abcdefghijkmnpqrstuvwxyz");
    static const QString upper = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");
    static const QString digits = QStringLiteral("23456789");
    static const QString all = lower + upper + digits;
    // The system generator draws from the operating system's secure source.
    QRandomGenerator& random = *QRandomGenerator::system();
    const auto pick = [&random](const QString& alphabet) { return alphabet.at(random.bounded(int(alphabet.size()))); };
    QString password;
    password.append(pick(lower)).append(pick(upper)).append(pick(digits));
    while (password.size() < 16)
        password.append(pick(all));
    for (int i = int(password.size()) - 1; i > 0; --i)
        std::swap(password[i], password[random.bounded(i + 1)]);
    return password;
}

const QList<VeylRole>& grantableRoles()
{
    static const QList<VeylRole> roles{VeylRole::kastelor,   VeylRole::driver, VeylRole::teamLead,
                                       VeylRole::dispatcher, VeylRole::accounting, VeylRole::admin,
                                       VeylRole::powerUser};
    return roles;
}

} // namespace UserAdminRules

// --- Repository --------------------------------------------------------

UserAdminRepository::UserAdminRepository(VeylStore& store, const VeylSessionSource& sessions,
                                         VeylAccountCreator* creator, VeylOwnerOperations* operations,
                                         VeylPasswordResetSender* resetSender, Clock clock)
    : m_store(store), m_sessions(sessions), m_creator(creator), m_operations(operations), m_resetSender(resetSender),
      m_clock(std::move(clock))
{
}

QStringList UserAdminRepository::roleCodes(const QSet<VeylRole>& roles)
{
    QStringList refused;
    for (VeylRole role : VeylRoles::all())
        if (roles.contains(role) && !UserAdminRules::grantableRoles().contains(role))
            refused.append(VeylRoles::code(role));
    if (!refused.isEmpty())
        user_admin_detail::refuse(QStringLiteral("Diese Rolle vergibt die Benutzerverwaltung nicht: ") + refused.join(QStringLiteral(", "))
               + u'.');
    QStringList codes;
    for (VeylRole role : UserAdminRules::grantableRoles())
        if (roles.contains(role))
            codes.append(VeylRoles::code(role));
    return codes;
}

VeylSession UserAdminRepository::requireOwner() const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session || !session->hasRole(VeylRole::owner))
        user_admin_detail::refuse(QStringLiteral("Die Benutzerverwaltung darf nur der Besitzer benutzen."));
    return *session;
}

QCoro::Task<UserAccount> UserAdminRepository::liveAccount(QString uid, VeylSession session) const
{
    const std::optional<VeylDocument> document = co_await m_store.rawRead(user_admin_detail::kUsers, uid, session);
    if (!document)
        user_admin_detail::refuse(QStringLiteral("Das Konto gibt es nicht."));
    UserAccount account = UserAccount::fromDocument(*document);
    if (account.accountDeletedAt)
        user_admin_detail::refuse(QStringLiteral("Das Konto ist gelöscht - für den Zugang bitte ein neues anlegen."));
    co_return account;
}

QCoro::Task<void> UserAdminRepository::requireTenant(QString tenantId, VeylSession session) const
{
    const std::optional<VeylDocument> tenant = co_await m_store.rawRead(user_admin_detail::kTenants, tenantId, session);
    if (!tenant)
        user_admin_detail::refuse(QStringLiteral("Den Mandanten \"") + tenantId + QStringLiteral("\" gibt es nicht."));
}

QCoro::Task<QList<UserAccount>> UserAdminRepository::accounts() const
{
    const VeylSession session = requireOwner();
    const QList<VeylDocument> documents
        = co_await m_store.fetch(VeylQuery::acrossAllTenants(collections::users, session));
    QList<UserAccount> result;
    result.reserve(documents.size());
    for (const VeylDocument& document : documents)
        result.append(UserAccount::fromDocument(document));
    std::stable_sort(result.begin(), result.end(), [](const UserAccount& a, const UserAccount& b) {
        if (a.tenantId != b.tenantId)
            return a.tenantId < b.tenantId;
        return user_admin_detail::lessIgnoringCase(a.displayName, b.displayName);
    });
    co_return result;
}

QCoro::Task<QList<TenantSummary>> UserAdminRepository::tenants() const
{
    const VeylSession session = requireOwner();
    const QList<VeylDocument> documents = co_await m_store.fetch(VeylQuery::of(collections::tenants, session));
    QList<TenantSummary> result;
    for (const VeylDocument& document : documents) {
        QString name = document.id();
        for (QStringView key : {u"companyName", u"name"}) {
            const VeylValue& value = document.data().value(key);
            if (value.isText() && !value.toText().trimmed().isEmpty()) {
                name = value.toText().trimmed();
                break;
            }
        }
        result.append({document.id(), name});
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const TenantSummary& a, const TenantSummary& b) { return user_admin_detail::lessIgnoringCase(a.name, b.name); });
    co_return result;
}

QCoro::Task<QString> UserAdminRepository::createAccount(NewUserAccount input) const
{
    const VeylSession session = requireOwner();
    if (!m_creator)
        user_admin_detail::refuse(QStringLiteral("Kontoanlage hier nicht verfügbar."));
    const QString email = input.email.trimmed().toLower();
    user_admin_detail::refuseIf(UserAdminRules::emailError(email));
    user_admin_detail::refuseIf(UserAdminRules::passwordError(input.password));
    user_admin_detail::refuseIf(UserAdminRules::nameError(input.displayName));
    const QStringList codes = roleCodes(input.roles);
    if (input.accessValidUntil && !input.accessValidUntil->isAfter(m_clock()))
        user_admin_detail::refuse(QStringLiteral("Das Ende der Gültigkeit muss in der Zukunft liegen."));
    co_await requireTenant(input.tenantId, session);

    VeylMap user{{QStringLiteral("email"), email},
                 {QStringLiteral("displayName"), input.displayName.trimmed()},
                 {QStringLiteral("tenantId"), input.tenantId},
                 {QStringLiteral("roles"), user_admin_detail::listOf(codes)},
                 {QStringLiteral("isAccessLocked"), false}};
    if (input.accessValidUntil)
        user.insert(QStringLiteral("accessValidUntil"), *input.accessValidUntil);
    user.insert(QStringLiteral("createdBy"), session.user().value());
    user.insert(QStringLiteral("createdAt"), VeylServerTime{});
    VeylStore* store = &m_store;
    VeylAccountCreator::DocumentStep step = [store, user, session](QString uid) -> QCoro::Task<void> {
        co_await store->rawWrite(user_admin_detail::kUsers, uid, user, session);
    };
    co_return co_await m_creator->createAccount(input.displayName.trimmed(), email, input.password, std::move(step));
}

QCoro::Task<void> UserAdminRepository::updateAccount(QString uid, UserAccountChange change) const
{
    const VeylSession session = requireOwner();
    const UserAccount account = co_await liveAccount(uid, session);
    co_await applyChange(account, std::move(change), session);
}

QCoro::Task<void> UserAdminRepository::applyChange(UserAccount account, UserAccountChange change,
                                                   VeylSession session) const
{
    if (account.uid == session.user().value() && !change.isNameOnly())
        user_admin_detail::refuse(QStringLiteral("Das eigene Konto lässt sich hier nur im Namen ändern - sonst sperrst du dich womöglich "
                              "selbst aus."));
    if (account.isOwner() && !change.isNameOnly())
        user_admin_detail::refuse(user_admin_detail::ownerConsoleOnly());

    VeylMap fields;
    if (change.displayName) {
        user_admin_detail::refuseIf(UserAdminRules::nameError(*change.displayName));
        fields.insert(QStringLiteral("displayName"), change.displayName->trimmed());
    }
    if (change.tenantId && *change.tenantId != account.tenantId) {
        co_await requireTenant(*change.tenantId, session);
        fields.insert(QStringLiteral("tenantId"), *change.tenantId);
    }
    if (change.roles) {
        fields.insert(QStringLiteral("roles"), user_admin_detail::listOf(roleCodes(*change.roles)));
        for (const char* older : {"role", "isAdmin", "isKastelor", "isDriver"})
            fields.insert(QString::fromLatin1(older), VeylDelete{});
    }
    if (change.isAccessLocked)
        fields.insert(QStringLiteral("isAccessLocked"), *change.isAccessLocked);
    if (change.signInReportObjection && *change.signInReportObjection != account.signInReportObjection)
        fields.insert(QStringLiteral("signInReportObjection"), *change.signInReportObjection);
    if (change.clearAccessValidUntil) {
        fields.insert(QStringLiteral("accessValidUntil"), VeylDelete{});
    } else if (change.accessValidUntil) {
        if (!change.accessValidUntil->isAfter(m_clock()))
            user_admin_detail::refuse(QStringLiteral("Das Ende der Gültigkeit muss in der Zukunft liegen."));
        fields.insert(QStringLiteral("accessValidUntil"), *change.accessValidUntil);
    }
    if (fields.isEmpty())
        co_return;
    fields.insert(QStringLiteral("updatedBy"), session.user().value());
    fields.insert(QStringLiteral("updatedAt"), VeylServerTime{});
    co_await m_store.rawWrite(user_admin_detail::kUsers, account.uid, std::move(fields), session);
}

QCoro::Task<RoleGrantResult> UserAdminRepository::grantRole(QString uid, VeylRole role) const
{
    const VeylSession session = requireOwner();
    if (!UserAdminRules::grantableRoles().contains(role))
        user_admin_detail::refuse(QStringLiteral("Diese Rolle vergibt die Benutzerverwaltung nicht: ") + VeylRoles::code(role) + u'.');
    const UserAccount account = co_await liveAccount(uid, session);
    if (account.isOwner())
        co_return RoleGrantResult::ownerAccount;
    if (account.roles.contains(role))
        co_return RoleGrantResult::alreadyPresent;
    QSet<VeylRole> roles{role};
    for (VeylRole held : account.roles)
        if (UserAdminRules::grantableRoles().contains(held))
            roles.insert(held);
    UserAccountChange change;
    change.roles = roles;
    co_await applyChange(account, change, session);
    co_return RoleGrantResult::granted;
}

QCoro::Task<void> UserAdminRepository::deleteAccount(QString uid) const
{
    const VeylSession session = requireOwner();
    if (uid == session.user().value())
        user_admin_detail::refuse(QStringLiteral("Das eigene Konto lässt sich nicht löschen."));
    const std::optional<VeylDocument> document = co_await m_store.rawRead(user_admin_detail::kUsers, uid, session);
    if (!document)
        user_admin_detail::refuse(QStringLiteral("Das Konto gibt es nicht."));
    if (UserAccount::fromDocument(*document).isOwner())
        user_admin_detail::refuse(user_admin_detail::ownerConsoleOnly());
    if (!m_operations)
        user_admin_detail::refuse(user_admin_detail::noServer());
    co_await m_operations->deleteAccount(uid);
}

QCoro::Task<QString> UserAdminRepository::sendPasswordReset(QString uid) const
{
    const VeylSession session = requireOwner();
    // This installation sends no mail; saying so is better than a reset
    // that never arrives.
    if (!m_resetSender)
        user_admin_detail::refuse(QStringLiteral("Diese Installation verschickt keine E-Mails. Ein neues Passwort setzt der Betreiber mit "
                              "veyl-admin set-password."));
    const UserAccount account = co_await liveAccount(uid, session);
    const QString email = account.email.trimmed().toLower();
    user_admin_detail::refuseIf(UserAdminRules::emailError(email));
    co_await m_resetSender->sendPasswordReset(email);
    co_return email;
}

QCoro::Task<void> UserAdminRepository::createTenant(QString tenantId, QString name) const
{
    const VeylSession session = requireOwner();
    const QString id = tenantId.trimmed();
    user_admin_detail::refuseIf(UserAdminRules::tenantIdError(id));
    user_admin_detail::refuseIf(UserAdminRules::nameError(name));
    const std::optional<VeylDocument> existing = co_await m_store.rawRead(user_admin_detail::kTenants, id, session);
    if (existing)
        user_admin_detail::refuse(QStringLiteral("Den Mandanten \"") + id + QStringLiteral("\" gibt es schon."));
    VeylMap tenant;
    tenant.insert(QStringLiteral("name"), name.trimmed());
    tenant.insert(QStringLiteral("companyName"), name.trimmed());
    tenant.insert(QStringLiteral("createdBy"), session.user().value());
    tenant.insert(QStringLiteral("createdAt"), VeylServerTime{});
    co_await m_store.rawWrite(user_admin_detail::kTenants, id, std::move(tenant), session);
}

QCoro::Task<DirectoryRebuildReport> UserAdminRepository::rebuildDirectories() const
{
    requireOwner();
    if (!m_operations)
        user_admin_detail::refuse(user_admin_detail::noServer());
    co_return co_await m_operations->rebuildDirectories();
}

// --- DirectoryRebuildReport -------------------------------------------

DirectoryRebuildReport DirectoryRebuildReport::fromResponse(const VeylMap& answer)
{
    DirectoryRebuildReport report;
    const VeylValue& tenants = answer.value(u"mandanten");
    if (!tenants.isList())
        return report;
    const auto whole = [](const VeylValue& value) -> qint64 {
        if (value.isInt())
            return value.toInt();
        return value.isDouble() && std::isfinite(value.toDouble()) ? qint64(value.toDouble()) : 0;
    };
    for (const VeylValue& tenant : tenants.toList()) {
        if (!tenant.isMap())
            continue;
        ++report.tenants;
        for (QStringView key : {u"kollegen", u"partner"}) {
            const VeylValue& part = tenant.toMap().value(key);
            if (part.isNumber()) {
                report.entries += whole(part);
            } else if (part.isMap()) {
                report.entries += whole(part.toMap().value(u"geschrieben"));
                report.removed += whole(part.toMap().value(u"geloescht"));
            }
        }
    }
    return report;
}

} // namespace veyl
