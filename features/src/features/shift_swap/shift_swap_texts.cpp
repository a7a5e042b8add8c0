#include "features/shift_swap/shift_swap_texts.h"

#include "features/shift_swap/shift_swap_problem_texts.h"
#include "legacy/compat/legacy_di.h"

#include "errors/failure_text.h"
#include "roster/roster_day.h"
#include "store/veyl_store.h"
#include "swap/shift_swap_repository.h"
#include "tenant/colleague_repository.h"

#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include <QLoggingCategory>

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/ustring.h>

namespace veyl::shift_swap {

namespace {

Q_LOGGING_CATEGORY(veylShiftSwapLog, "veyl.shiftSwap")

// Wall-clock fields formatted by an ICU date skeleton in the locale. The
// fields are handed to ICU as a UTC instant and formatted in UTC, so the
// text shows exactly these fields whatever the machine's zone.
QString swapSkeletonText(const QString& localeCode, const QString& skeleton, int year, int month, int day,
                               int hour = 0, int minute = 0)
{
    const QByteArray locale = localeCode.toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale.constData(), &status);
    if (U_FAILURE(status))
        return {};
    UChar pattern[128];
    const int32_t patternLength =
        udatpg_getBestPattern(generator, reinterpret_cast<const UChar*>(skeleton.utf16()), int32_t(skeleton.size()),
                              pattern, 128, &status);
    udatpg_close(generator);
    if (U_FAILURE(status))
        return {};
    static const UChar utc[] = {u'U', u'T', u'C', 0};
    UDateFormat* format =
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), utc, 3, pattern, patternLength, &status);
    if (U_FAILURE(status))
        return {};
    const QDateTime fields(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    UChar out[256];
    const int32_t length = udat_format(format, UDate(fields.toMSecsSinceEpoch()), out, 256, nullptr, &status);
    udat_close(format);
    if (U_FAILURE(status))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out), length);
}

void logOwnNameUnreadable(std::exception_ptr error)
{
    shiftSwapLog(QStringLiteral("eigener Name nicht lesbar: ") + veylFailureText(error));
}

QString swapClockText(int minuteOfDay)
{
    swap::ShiftSwapShift shift;
    shift.startMinuteOfDay = minuteOfDay;
    return shift.startClock();
}

} // namespace

void shiftSwapLog(const QString& line)
{
    qCDebug(veylShiftSwapLog).noquote() << QStringLiteral("Schichttausch: ") + line;
}

std::unique_ptr<swap::ShiftSwapRepository> shiftSwapRepositoryFromDi()
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !sessions)
        return nullptr;
    return std::make_unique<swap::ShiftSwapRepository>(*store, *sessions);
}

QCoro::Task<QString> shiftSwapOwnName(swap::ShiftSwapRepository* repository, QString displayName)
{
    const QString given = displayName.trimmed();
    if (!given.isEmpty())
        co_return given;
    if (!repository)
        co_return QString();
    QString name;
    try {
        const std::optional<VeylSession> session = repository->sessions().sessionOrNull();
        if (session) {
            ColleagueRepository colleagues(&repository->store(), &repository->sessions());
            QCoro::Task<std::optional<staff::Colleague>> reading = colleagues.byId(session->user().value());
            const std::optional<staff::Colleague> entry = co_await std::move(reading);
            if (entry)
                name = entry->displayName.trimmed();
        }
    } catch (...) {
        logOwnNameUnreadable(std::current_exception());
        name.clear();
    }
    co_return name;
}

namespace ShiftSwapTexts {

QString reason(const VeylLocalizations& texts, std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const swap::ShiftSwapRefused& refused) {
        return problem(texts, refused.problem());
    } catch (const roster::RosterDayLocked&) {
        return texts.shiftSwapProblemLocked();
    } catch (const roster::RosterDayNotRemovable&) {
        return texts.shiftSwapProblemShiftChanged();
    } catch (...) {
    }
    switch (VeylStoreFailure::of(error)) {
    case VeylStoreFailure::noPermission:
        return texts.calendarFailureNoPermission();
    case VeylStoreFailure::unavailable:
        return texts.calendarFailureUnavailable();
    case VeylStoreFailure::notSignedIn:
        return texts.calendarFailureSignedOut();
    case VeylStoreFailure::unknown:
        break;
    }
    return texts.calendarFailureUnknown();
}

QString failure(const QString& title, const VeylLocalizations& texts, std::exception_ptr error)
{
    shiftSwapLog(title + QStringLiteral(" (") + veylFailureText(error) + u')');
    return title + u' ' + reason(texts, error);
}

QString problem(const VeylLocalizations& texts, swap::ShiftSwapProblem value)
{
    return problemText(texts, value);
}

QString slot(const VeylLocalizations& texts, const QString& dayKey, int startMinute, int endMinute)
{
    return texts.shiftSwapSlot(day(texts, dayKey), swapClockText(startMinute), swapClockText(endMinute));
}

QString shiftSlot(const VeylLocalizations& texts, const swap::ShiftSwapShift& shift)
{
    return slot(texts, shift.dayKey, shift.startMinuteOfDay, shift.endMinuteOfDay);
}

QString offerSlot(const VeylLocalizations& texts, const swap::ShiftSwapOffer& offer)
{
    return slot(texts, offer.dayKey, offer.startMinuteOfDay, offer.endMinuteOfDay);
}

QString day(const VeylLocalizations& texts, const QString& dayKey)
{
    const std::optional<DateTime> date = swap::shiftSwapDayOf(dayKey);
    if (!date)
        return dayKey;
    const QString text =
        swapSkeletonText(texts.localeCode(), QStringLiteral("yMMMEd"), date->year(), date->month(), date->day());
    return text.isEmpty() ? dayKey : text;
}

QString dateTime(const VeylLocalizations& texts, const DateTime& time)
{
    const DateTime local = time.toLocal();
    return swapSkeletonText(texts.localeCode(), QStringLiteral("yMdHm"), local.year(), local.month(),
                                  local.day(), local.hour(), local.minute());
}

QString numericDate(const VeylLocalizations& texts, const DateTime& date)
{
    const DateTime local = date.toLocal();
    return swapSkeletonText(texts.localeCode(), QStringLiteral("yMd"), local.year(), local.month(), local.day());
}

QString group(const VeylLocalizations& texts, swap::ShiftSwapGroup value)
{
    switch (value) {
    case swap::ShiftSwapGroup::trainDriver:
        return texts.shiftSwapGroupTrainDriver();
    case swap::ShiftSwapGroup::kastelor:
        return texts.shiftSwapGroupKastelor();
    }
    return {};
}

std::optional<VeylColorRole> tone(const VeylColors& colors, swap::ShiftSwapPhase value)
{
    switch (value) {
    case swap::ShiftSwapPhase::open:
        return colors.info;
    case swap::ShiftSwapPhase::taken:
        return colors.warning;
    case swap::ShiftSwapPhase::approved:
        return colors.success;
    case swap::ShiftSwapPhase::rejected:
        return colors.danger;
    case swap::ShiftSwapPhase::withdrawn:
    case swap::ShiftSwapPhase::expired:
        break;
    }
    return std::nullopt;
}

QString phase(const VeylLocalizations& texts, swap::ShiftSwapPhase value)
{
    switch (value) {
    case swap::ShiftSwapPhase::open:
        return texts.shiftSwapPhaseOpen();
    case swap::ShiftSwapPhase::taken:
        return texts.shiftSwapPhaseTaken();
    case swap::ShiftSwapPhase::approved:
        return texts.shiftSwapPhaseApproved();
    case swap::ShiftSwapPhase::rejected:
        return texts.shiftSwapPhaseRejected();
    case swap::ShiftSwapPhase::withdrawn:
        return texts.shiftSwapPhaseWithdrawn();
    case swap::ShiftSwapPhase::expired:
        return texts.shiftSwapPhaseExpired();
    }
    return {};
}

} // namespace ShiftSwapTexts

} // namespace veyl::shift_swap
