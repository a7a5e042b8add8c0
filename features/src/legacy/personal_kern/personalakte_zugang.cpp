#include "personalakte_zugang.h"

#include "legacy/compat/ruduvuza.h"

#include "own_records/own_record_kinds.h"
#include "personnel/personnel_repositories.h"

namespace veyl::personal_kern {

namespace {

const compat::Ruduvuza& facade()
{
    static const compat::Ruduvuza f;
    return f;
}

} // namespace

NurEigeneAkte::NurEigeneAkte()
    : VeylError(QStringLiteral("Diese App zeigt nur die eigene Personalakte."))
{
}

const VeylSessionSource& PersonalakteZugang::quelleFuer(const QString& userId)
{
    const std::optional<VeylSession> session = facade().sitzung();
    const VeylSessionSource* source = facade().sessions();
    if (!session || userId.isEmpty() || userId != session->user().value() || !source)
        throw NurEigeneAkte();
    return *source;
}

void PersonalakteZugang::nurEigenerMandant(const QString& tenantId)
{
    const std::optional<VeylSession> session = facade().sitzung();
    if (!session)
        throw NurEigeneAkte();
    if (!tenantId.isEmpty() && tenantId != session->tenant().value())
        throw NurEigeneAkte();
}

personnel::OwnHrRecordRepository PersonalakteZugang::akte()
{
    return facade().zumSchreiben([](VeylStore& store, const VeylSessionSource& sessions) {
        return personnel::OwnHrRecordRepository(store, sessions);
    });
}

personnel::OwnHrRecordRepository PersonalakteZugang::akteFuer(const QString& userId)
{
    VeylStore* store = facade().speicher();
    if (!store)
        throw NurEigeneAkte();
    return personnel::OwnHrRecordRepository(*store, quelleFuer(userId));
}

QCoro::Task<std::optional<QString>> PersonalakteZugang::bundeslandDesMitarbeiters(QString userId)
{
    VeylStore* store = facade().speicher();
    if (!store)
        throw NurEigeneAkte();
    OwnProfileRepository profiles(*store, quelleFuer(userId));
    const std::optional<VeylMap> profile = co_await profiles.read();
    if (!profile)
        co_return std::nullopt;
    const VeylValue& state = profile->value(u"federalState");
    if (!state.isText())
        co_return std::nullopt;
    co_return state.toText();
}

QCoro::Task<std::optional<VeylMap>> PersonalakteZugang::beleg()
{
    co_return std::nullopt;
}

QCoro::Task<personnel_file::LohnPostenMonat> PersonalakteZugang::lohnPosten()
{
    co_return personnel_file::LohnPostenMonat();
}

} // namespace veyl::personal_kern
