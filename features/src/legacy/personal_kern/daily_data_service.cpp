#include "daily_data_service.h"

#include "personalakte_zugang.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/ruduvuza.h"

#include "errors/failure_text.h"
#include "day_document/legacy_store_values.h"

#include "document/veyl_record.h"
#include "personnel/personnel_repositories.h"
#include "roster/roster_admin_repository.h"
#include "store/veyl_store.h"

#include <algorithm>

namespace veyl::personal_kern {

namespace {

using day_document::DayData;

roster::RosterAdminRepository verwaltung()
{
    const compat::Ruduvuza facade;
    VeylStore* store = facade.speicher();
    if (!store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const VeylSessionSource* sessions = facade.sessions();
    if (!sessions)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    return roster::RosterAdminRepository(*store, *sessions);
}

// The day of a document id "yyyyMMdd…"; none when the first eight characters are no date.
std::optional<DateTime> dateOfId(const QString& id)
{
    if (id.size() < 8)
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = id.left(4).toInt(&okYear);
    const int month = id.mid(4, 2).toInt(&okMonth);
    const int day = id.mid(6, 2).toInt(&okDay);
    if (!okYear || !okMonth || !okDay)
        return std::nullopt;
    return DateTime::local(year, month, day);
}

bool hasAttachments(const DayData& day)
{
    return !day.attachments.empty()
           || std::any_of(day.shifts.begin(), day.shifts.end(), [](const auto& shift) { return !shift.attachments.empty(); });
}

} // namespace

QCoro::Task<DailyDataService::Month> DailyDataService::loadMonthDataForSpecificUser(QString userId, int year, int month,
                                                                                    Warnen warnen) const
{
    Month out;
    if (userId.isEmpty())
        co_return out;
    personnel::OwnHrRecordRepository file = PersonalakteZugang::akteFuer(userId);
    QList<VeylRecord> records;
    try {
        records = co_await file.rosterMonth(year, month);
    } catch (...) {
        if (warnen)
            throw;
        veylLogFailure(compat::veylCompatLog(),
                       QStringLiteral("Personalakte: Monat %1-%2 nicht lesbar").arg(year).arg(month),
                       std::current_exception());
        co_return out;
    }
    for (const VeylRecord& record : std::as_const(records)) {
        try {
            const std::optional<DateTime> date = dateOfId(record.id);
            if (!date)
                throw ArgumentError(QStringLiteral("kein Tagesschluessel"), QStringLiteral("id"), record.id);
            DayData day = DayData::fromJson(record.data);
            const auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == *date; });
            if (same != out.end()) {
                same->second.disposeControllers();
                same->second = std::move(day);
            } else {
                out.emplace_back(*date, std::move(day));
            }
        } catch (const std::exception&) {
            if (warnen)
                warnen(QStringLiteral("Tagesdaten ") + record.id + QStringLiteral(" konnten nicht gelesen werden."));
            veylLogFailure(compat::veylCompatLog(), QStringLiteral("Personalakte: Tag ") + record.id + QStringLiteral(" nicht lesbar"),
                           std::current_exception());
        }
    }
    co_return out;
}

QCoro::Task<std::optional<DayData>> DailyDataService::loadDayDataForSpecificUser(QString userId, DateTime date) const
{
    roster::RosterAdminRepository repository = verwaltung();
    const std::optional<VeylDocument> document = co_await repository.day(std::move(userId), date);
    if (!document)
        co_return std::nullopt;
    co_return DayData::fromJson(document->data());
}

QCoro::Task<void> DailyDataService::saveDayDataForSpecificUser(QString userId, DateTime date, DayData day,
                                                               std::optional<QString> userName) const
{
    roster::RosterAdminRepository repository = verwaltung();
    VeylMap map = day_document::fuerSpeicher(day.toJson());
    co_await repository.saveDay(std::move(userId), date, std::move(map), true, std::move(userName));
}

QCoro::Task<DailyDataService::Month> DailyDataService::gatherUserAttachments(QString userId, int year, int month) const
{
    Month days = co_await loadMonthDataForSpecificUser(std::move(userId), year, month);
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first.isBefore(b.first); });
    Month out;
    for (auto& entry : days) {
        if (hasAttachments(entry.second))
            out.push_back(std::move(entry));
        else
            entry.second.disposeControllers();
    }
    co_return out;
}

} // namespace veyl::personal_kern
