#include "dienstplan_view_model.h"

#include "dienstplan_ansicht.h"
#include "dienstplan_auswahllisten.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "data/operating_points.h"

#include "prefs/preferences.h"
#include "roster/daily_entry_repository.h"

#include "async/veyl_completion.h"
#include "roster_day_rules/hour_figures.h"
#include "errors/failure_text.h"
#include "places/geo_position.h"

#include <QGuiApplication>

#include <algorithm>

namespace veyl::legacy::roster {

using veyl::roster::DailyEntryLocked;
using veyl::roster::DailyEntryRepository;
using veyl::roster::PlannedTrainRun;
using veyl::roster::RosterEditPolicy;
using veyl::roster::RosterReportChange;

namespace {

const QString kViewModePrefix = QStringLiteral("dienstplan_view_mode_");

DateTime nextMidnight(const DateTime& date) { return DateTime::local(date.year(), date.month(), date.day() + 1); }

QCoro::Task<void> awaitCompletion(std::shared_ptr<VeylCompletion> completion)
{
    co_await *completion;
    if (completion->failure())
        std::rethrow_exception(completion->failure());
}

QCoro::Task<void> logQuietly(QCoro::Task<void> task, QString prefix, QString suffix)
{
    try {
        co_await std::move(task);
    } catch (...) {
        compat::compatLog(prefix + veylFailureText(std::current_exception()) + suffix);
    }
}

QCoro::Task<void> ignoreFailure(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // Recorded where it matters (the save errors); nothing to add here.
    }
}

} // namespace

// --- Construction --------------------------------------------------------

DienstplanViewModel::DienstplanViewModel(compat::AuthProvider& auth, Umgebung umgebung, DienstplanRegeln regeln,
                                         QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_umgebung(std::move(umgebung))
    , m_regeln(std::move(regeln))
    , m_saveQueueTail(VeylCompletion::finished())
    , m_sperrHinweise(new RosterHinweisZaehler(this))
{
    if (!m_umgebung.timers)
        m_umgebung.timers = qtRosterTimer;
    isDriverView = DienstplanAnsicht::fuer(kontoRollen()).fahrerAnsicht;
    m_authConnection = connect(&m_auth, &compat::AuthProvider::changed, this, [this] { rolleGeaendert(); });
    m_saveData = daten.forCurrentSession();
    if (m_saveData.bereit())
        m_draftJournal.emplace(m_saveData.mandantId(), m_saveData.nutzerId(), m_umgebung.preferences);
    if (m_umgebung.anwendungsZustand && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_stateConnection = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                    [this](Qt::ApplicationState state) { onApplicationStateChanged(state); });
    m_auswahllisten = std::make_unique<DienstplanAuswahllisten>([this] { notifyListeners(); });
    // Quitting hands every captured edit to the store before the loop ends;
    // what does not make it stays in the journal for the next start.
    if (m_umgebung.anwendungsZustand && QCoreApplication::instance())
        m_quitConnection = connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                                   [this] { flushQuietly(); });
    if (m_regeln.abonniereOptionen)
        m_regeln.abonniereOptionen(*this);
}

DienstplanViewModel::~DienstplanViewModel()
{
    if (!m_disposed)
        dispose();
}

DateTime DienstplanViewModel::jetzt() const
{
    return m_umgebung.clock ? m_umgebung.clock() : DateTime::now().toLocal();
}

void DienstplanViewModel::notifyListeners()
{
    if (!m_disposed)
        Q_EMIT changed();
}

// --- Account and view -----------------------------------------------------

QSet<VeylRole> DienstplanViewModel::kontoRollen() const { return m_auth.kontoRollen(); }

std::optional<QString> DienstplanViewModel::anzeigename() const
{
    const std::optional<compat::AppUser> user = m_auth.appUser();
    if (!user)
        return std::nullopt;
    return user->displayName;
}

RosterEditPolicy DienstplanViewModel::bearbeitung() const
{
    const QSet<VeylRole> roles = kontoRollen();
    return rosterSettings.editPolicyFor(roles.contains(VeylRole::driver), roles.contains(VeylRole::kastelor));
}

bool DienstplanViewModel::kannAnsichtWechseln() const { return DienstplanAnsicht::fuer(kontoRollen()).wechselbar; }

void DienstplanViewModel::toggleViewMode()
{
    if (!kannAnsichtWechseln())
        return;
    isDriverView = !isDriverView;
    notifyListeners();
    const std::optional<compat::AppUser> user = m_auth.appUser();
    prefs::Preferences* device = m_umgebung.preferences ? m_umgebung.preferences
                                                        : compat::LegacyDi::find<prefs::Preferences>();
    if (!user || !device)
        return;
    try {
        device->setBool(kViewModePrefix + user->id, isDriverView);
    } catch (...) {
        // The choice only lasts for this page then.
    }
}

void DienstplanViewModel::restoreViewMode(const QString& userId)
{
    const DienstplanAnsicht view = DienstplanAnsicht::fuer(kontoRollen());
    prefs::Preferences* device = m_umgebung.preferences ? m_umgebung.preferences
                                                        : compat::LegacyDi::find<prefs::Preferences>();
    try {
        if (!device) {
            isDriverView = view.fahrerAnsicht;
        } else if (!view.wechselbar) {
            device->remove(kViewModePrefix + userId);
            isDriverView = view.fahrerAnsicht;
        } else {
            isDriverView = device->getBool(kViewModePrefix + userId).value_or(view.fahrerAnsicht);
        }
    } catch (...) {
        isDriverView = view.fahrerAnsicht;
    }
}

void DienstplanViewModel::rolleGeaendert()
{
    const DienstplanAnsicht view = DienstplanAnsicht::fuer(kontoRollen());
    if (view.wechselbar || isDriverView == view.fahrerAnsicht)
        return;
    isDriverView = view.fahrerAnsicht;
    notifyListeners();
}

void DienstplanViewModel::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationInactive || state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        flushQuietly();
}

void DienstplanViewModel::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_auswahllisten->dispose();
    freigabeBeenden(true);
    disconnect(m_authConnection);
    disconnect(m_stateConnection);
    disconnect(m_quitConnection);
    flushQuietly();
    for (auto& [index, day] : dayCache)
        day->disposeControllers();
    dayCache.clear();
}

// --- Paging and loading ---------------------------------------------------

DayData* DienstplanViewModel::dayAt(int index) const
{
    const auto found = dayCache.find(index);
    return found == dayCache.end() ? nullptr : found->second.get();
}

DayData* DienstplanViewModel::currentData() const { return dayAt(currentPageIndex); }

veyl::roster::DailyHourStats DienstplanViewModel::currentDailyStats() const
{
    const DayData* day = currentData();
    if (!day || !day->isLoaded)
        return veyl::roster::DailyHourStats::empty();
    return veyl::roster::calculateStatsForDay(*day, getDateForPage(currentPageIndex).date(),
                                              rosterSettings.workTimePolicy);
}

QCoro::Task<void> DienstplanViewModel::initialize(int pageIndex)
{
    QPointer<DienstplanViewModel> self(this);
    currentPageIndex = pageIndex;
    try {
        co_await restorePendingDrafts();
    } catch (...) {
        if (!self)
            co_return;
        recordSaveError(-1, std::current_exception());
        notifyListeners();
    }
    if (!self)
        co_return;
    co_await ladeRechengrundlagen();
    if (!self)
        co_return;
    co_await loadPageWithPreload(pageIndex);
    if (!self)
        co_return;
    validateDayData();
    loadLocationData();
    startInBackground(ladeEvuTelefone(), QStringLiteral("EVU-Telefone"));
    co_await calculateAndCacheMonthlySummary(true);
    if (!self)
        co_return;
    startInBackground(loadMonthData(getDateForPage(pageIndex)), QStringLiteral("Monatsdaten"));
}

void DienstplanViewModel::startInBackground(QCoro::Task<void> task, const QString& where)
{
    [[maybe_unused]] QCoro::Task<void> running =
        logQuietly(std::move(task), QStringLiteral("Dienstplan: ") + where + QStringLiteral(" nicht geladen ("),
                   QStringLiteral(")"));
}

QCoro::Task<void> DienstplanViewModel::onPageChanged(int pageIndex)
{
    QPointer<DienstplanViewModel> self(this);
    flushQuietly();
    const DateTime before = getDateForPage(currentPageIndex);
    currentPageIndex = pageIndex;
    co_await loadPageWithPreload(pageIndex);
    if (!self)
        co_return;
    validateDayData();
    const DateTime now = getDateForPage(pageIndex);
    if (now.year() == before.year() && now.month() == before.month()) {
        co_await calculateAndCacheMonthlySummary(false);
        if (!self)
            co_return;
        notifyListeners();
        co_return;
    }
    co_await calculateAndCacheMonthlySummary(true);
    if (!self)
        co_return;
    startInBackground(loadMonthData(now), QStringLiteral("Monatsdaten"));
    notifyListeners();
}

QCoro::Task<void> DienstplanViewModel::erneutLaden()
{
    QPointer<DienstplanViewModel> self(this);
    co_await loadPageWithPreload(currentPageIndex);
    if (!self)
        co_return;
    validateDayData();
    notifyListeners();
}

QCoro::Task<void> DienstplanViewModel::loadPageWithPreload(int index)
{
    QPointer<DienstplanViewModel> self(this);
    isLoadingPage = true;
    ladeFehler.reset();
    notifyListeners();
    try {
        co_await fetchAndCachePage(index, true);
    } catch (...) {
        if (self) {
            // The spinner stops; the page offers to load again.
            isLoadingPage = false;
            ladeFehler = QStringLiteral("Tag konnte nicht geladen werden");
            notifyListeners();
        }
        throw;
    }
    if (!self)
        co_return;
    isLoadingPage = false;
    if (index == currentPageIndex)
        stampSeen(index);
    notifyListeners();
    if (index > 0)
        startInBackground(fetchAndCachePage(index - 1, false), QStringLiteral("Vortag"));
    if (index < kLastRosterPage)
        startInBackground(fetchAndCachePage(index + 1, false), QStringLiteral("Folgetag"));
}

QCoro::Task<void> DienstplanViewModel::fetchAndCachePage(int index, bool notify)
{
    QPointer<DienstplanViewModel> self(this);
    while (true) {
        const DayData* cached = dayAt(index);
        if (cached && cached->isLoaded)
            co_return;
        const auto running = m_pageLoads.find(index);
        if (running == m_pageLoads.end())
            break;
        // Join the load in flight; a failed range load leaves the page to
        // be fetched on its own.
        const std::shared_ptr<VeylCompletion> joined = running->second;
        co_await *joined;
        if (!self || m_disposed)
            co_return;
        if (joined->failure())
            std::rethrow_exception(joined->failure());
    }
    auto mine = std::make_shared<VeylCompletion>();
    m_pageLoads[index] = mine;
    std::exception_ptr failure;
    try {
        co_await ladeSeiteIntern(index, notify);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        const auto entry = m_pageLoads.find(index);
        if (entry != m_pageLoads.end() && entry->second == mine)
            m_pageLoads.erase(entry);
    }
    mine->finish(failure);
    if (failure)
        std::rethrow_exception(failure);
}

void DienstplanViewModel::completeDay(DayData& day, const DateTime& date, const QList<PlannedTrainRun>& runs)
{
    if (m_regeln.uebernehmeFahrten)
        m_regeln.uebernehmeFahrten(*this, day, date, runs);
    day.isLoaded = true;
    if (m_regeln.bereitschaftszeiten)
        m_regeln.bereitschaftszeiten(*this, day, date);
    clearSummaryFor(date);
}

void DienstplanViewModel::clearSummaryFor(const DateTime& date)
{
    if (m_summaryMonthKey && *m_summaryMonthKey == rosterMonthKey(date))
        m_summaryMonthKey.reset();
}

QCoro::Task<void> DienstplanViewModel::ladeSeiteIntern(int index, bool notify)
{
    QPointer<DienstplanViewModel> self(this);
    const DayData* cached = dayAt(index);
    if (cached && cached->isLoaded)
        co_return;
    auto day = std::make_unique<DayData>();
    bool existed = false;
    if (!m_auth.appUser()) {
        day->isLoaded = true;
    } else {
        const DateTime date = getDateForPage(index);
        DienstplanDaten access = daten;
        QCoro::Task<std::optional<DayData>> reading = access.ladeTag(date);
        std::optional<DayData> stored = co_await std::move(reading);
        if (!self)
            co_return;
        if (stored) {
            existed = true;
            *day = std::move(*stored);
        }
        // One calendar day of runs: up to the next local midnight, which is
        // 23 or 25 hours away on the days the clocks change.
        const DateTime dayEnd = nextMidnight(date);
        QCoro::Task<std::map<QString, QList<PlannedTrainRun>>> planned = access.geplanteFahrten(date, dayEnd);
        std::map<QString, QList<PlannedTrainRun>> runs = co_await std::move(planned);
        if (!self)
            co_return;
        completeDay(*day, date, runs[DailyEntryRepository::dayKeyOf(date)]);
    }
    if (m_disposed) {
        day->disposeControllers();
        co_return;
    }
    cacheDay(index, std::move(day));
    if (existed)
        m_ausSpeicher.insert(index);
    else
        m_ausSpeicher.erase(index);
    if (notify)
        notifyListeners();
}

void DienstplanViewModel::cacheDay(int index, std::unique_ptr<DayData> day)
{
    std::unique_ptr<DayData>& slot = dayCache[index];
    if (slot && slot.get() != day.get())
        slot->disposeControllers();
    slot = std::move(day);
}

void DienstplanViewModel::stampSeen(int index)
{
    // Only the day the employee actually looks at counts as seen, never the
    // neighbours loaded ahead.
    DayData* day = dayAt(index);
    if (!day || !m_ausSpeicher.count(index) || day->isAcknowledged || day->viewedByDriverAt)
        return;
    day->viewedByDriverAt = jetzt();
    [[maybe_unused]] QCoro::Task<void> running = ignoreFailure(saveDayData(getDateForPage(index), *day));
}

QCoro::Task<bool> DienstplanViewModel::ladeZeitraum(DateTime start, int count, bool mitFortschritt)
{
    QPointer<DienstplanViewModel> self(this);
    std::vector<int> missing;
    for (int i = 0; i < count; ++i) {
        const int index = getPageIndexForDate(DateTime::local(start.year(), start.month(), start.day() + i));
        if (!isRosterPage(index))
            continue;
        if (!dayCache.count(index) && !m_pageLoads.count(index))
            missing.push_back(index);
    }
    if (missing.empty())
        co_return false;
    std::map<int, std::shared_ptr<VeylCompletion>> signals_;
    for (int index : missing) {
        auto signal = std::make_shared<VeylCompletion>();
        signals_[index] = signal;
        m_pageLoads[index] = signal;
    }
    if (mitFortschritt) {
        monatLadeGesamt = int(missing.size());
        monatLadeFertig = 0;
        notifyListeners();
    }
    auto release = [&signals_](DienstplanViewModel* vm) {
        for (auto& [index, signal] : signals_) {
            if (vm) {
                const auto entry = vm->m_pageLoads.find(index);
                if (entry != vm->m_pageLoads.end() && entry->second == signal)
                    vm->m_pageLoads.erase(entry);
            }
            signal->finish();
        }
    };
    const DateTime from = DateTime::local(start.year(), start.month(), start.day());
    const DateTime end = DateTime::local(start.year(), start.month(), start.day() + count);
    std::map<DateTime, DayData> days;
    std::map<QString, QList<PlannedTrainRun>> runs;
    try {
        DienstplanDaten access = daten;
        if (m_auth.appUser()) {
            QCoro::Task<std::map<DateTime, DayData>> reading = access.ladeZeitraum(from, end);
            days = co_await std::move(reading);
            if (self && !m_disposed)
                runs = co_await access.geplanteFahrten(from, end);
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        release(self.data());
        if (self && mitFortschritt) {
            monatLadeGesamt = 0;
            notifyListeners();
        }
        std::rethrow_exception(failure);
    }
    if (!self || m_disposed) {
        for (auto& [date, day] : days)
            day.disposeControllers();
        release(self.data());
        if (self && mitFortschritt) {
            monatLadeGesamt = 0;
            notifyListeners();
        }
        co_return false;
    }
    for (int index : missing) {
        if (!dayCache.count(index)) {
            const DateTime date = getDateForPage(index);
            auto day = std::make_unique<DayData>();
            const auto read = days.find(date);
            if (read != days.end()) {
                *day = std::move(read->second);
                days.erase(read);
                m_ausSpeicher.insert(index);
            }
            completeDay(*day, date, runs[DailyEntryRepository::dayKeyOf(date)]);
            dayCache[index] = std::move(day);
        }
        if (mitFortschritt)
            ++monatLadeFertig;
    }
    for (auto& [date, day] : days)
        day.disposeControllers();
    release(this);
    if (mitFortschritt) {
        monatLadeGesamt = 0;
        notifyListeners();
    }
    co_return true;
}

QCoro::Task<void> DienstplanViewModel::loadWeekData(DateTime date)
{
    QPointer<DienstplanViewModel> self(this);
    const DateTime monday = DateTime::local(date.year(), date.month(), date.day() - (date.weekday() - 1));
    co_await ladeZeitraum(monday, 7, false);
    if (self)
        notifyListeners();
}

QCoro::Task<void> DienstplanViewModel::loadMonthData(DateTime date)
{
    const QString key = rosterMonthKey(date);
    auto running = m_monthLoads.find(key);
    if (running == m_monthLoads.end()) {
        auto mine = std::make_shared<VeylCompletion>();
        m_monthLoads[key] = mine;
        QPointer<DienstplanViewModel> self(this);
        auto run = [](QPointer<DienstplanViewModel> self, DateTime date, QString key,
                      std::shared_ptr<VeylCompletion> mine) -> QCoro::Task<void> {
            std::exception_ptr failure;
            try {
                if (self)
                    co_await self->ladeMonatIntern(date);
            } catch (...) {
                failure = std::current_exception();
            }
            if (self) {
                const auto entry = self->m_monthLoads.find(key);
                if (entry != self->m_monthLoads.end() && entry->second == mine)
                    self->m_monthLoads.erase(entry);
            }
            mine->finish(failure);
        };
        [[maybe_unused]] QCoro::Task<void> started = run(self, date, key, mine);
        running = m_monthLoads.find(key);
        if (running == m_monthLoads.end())
            return awaitCompletion(mine);
    }
    return awaitCompletion(running->second);
}

QCoro::Task<void> DienstplanViewModel::ladeMonatIntern(DateTime date)
{
    QPointer<DienstplanViewModel> self(this);
    const DateTime first = DateTime::local(date.year(), date.month(), 1);
    const DateTime start = DateTime::local(first.year(), first.month(), 1 - (first.weekday() - 1));
    const bool loaded = co_await ladeZeitraum(start, 42, true);
    if (!self || !loaded)
        co_return;
    m_summaryMonthKey.reset();
    co_await calculateAndCacheMonthlySummary(false);
    if (self)
        notifyListeners();
}

QString DienstplanViewModel::monatLadetext() const
{
    return QString::number(monatLadeFertig) + QStringLiteral(" von ") + QString::number(monatLadeGesamt)
           + QStringLiteral(" Tagen");
}

double DienstplanViewModel::monatLadefortschritt() const
{
    if (monatLadeGesamt < 1)
        return 0;
    return std::clamp(double(monatLadeFertig) / double(monatLadeGesamt), 0.0, 1.0);
}

QCoro::Task<void> DienstplanViewModel::ladeRechengrundlagen()
{
    QPointer<DienstplanViewModel> self(this);
    const std::optional<compat::AppUser> user = m_auth.appUser();
    if (user)
        restoreViewMode(user->id);
    DienstplanDaten access = daten;
    veyl::roster::TenantRosterSettings settings = co_await access.vorgaben();
    if (!self)
        co_return;
    rosterSettings = settings;
    QList<time_off::TimeAccountEntry> entries = co_await access.zeitkonto();
    if (!self)
        co_return;
    m_zeitkontoBuchungen = entries;
}

// --- Look-up data -----------------------------------------------------------

void DienstplanViewModel::loadLocationData()
{
    // The shipped list answers at once; a missing or broken list leaves the
    // look-ups empty.
    QList<data_files::OperatingPoint> points;
    try {
        points = data_files::OperatingPoints::load(m_umgebung.datenOrdner);
    } catch (...) {
        return;
    }
    for (const data_files::OperatingPoint& point : points) {
        if (!point.longName)
            continue;
        const QString name = point.longName->trimmed();
        const QString code = point.shortName.trimmed();
        if (code.isEmpty())
            continue;
        m_stationShortNames.insert(name, code);
        m_stationOrder.append({name, code});
        if (point.latitude && point.longitude) {
            const std::optional<places::GeoPosition> position =
                places::GeoPosition::tryParse(VeylValue(*point.latitude), VeylValue(*point.longitude));
            if (position)
                m_stationCoordinates.insert(name, {position->latitude, position->longitude});
        }
    }
    notifyListeners();
}

QCoro::Task<void> DienstplanViewModel::ladeEvuTelefone()
{
    QPointer<DienstplanViewModel> self(this);
    DienstplanDaten access = daten;
    const QList<EvuContact> contacts = co_await access.evuKontakte();
    if (!self)
        co_return;
    QHash<QString, QString> phones;
    for (const EvuContact& contact : contacts) {
        if (contact.phones().isEmpty())
            continue;
        const QString phone = contact.phones().first().number.trimmed();
        const QString name = contact.name().trimmed().toLower();
        if (!phone.isEmpty() && !name.isEmpty())
            phones.insert(name, phone);
    }
    m_evuTelefone = phones;
    notifyListeners();
}

std::optional<QString> DienstplanViewModel::getShortNameForLocation(const QString& name) const
{
    const auto found = m_stationShortNames.constFind(name.trimmed());
    if (found == m_stationShortNames.cend())
        return std::nullopt;
    return *found;
}

std::optional<std::pair<double, double>> DienstplanViewModel::getCoordinatesForLocation(const QString& name) const
{
    const auto found = m_stationCoordinates.constFind(name.trimmed());
    if (found == m_stationCoordinates.cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> DienstplanViewModel::evuTelefonFuer(const QString& name) const
{
    const auto found = m_evuTelefone.constFind(name.trimmed().toLower());
    if (found == m_evuTelefone.cend())
        return std::nullopt;
    return *found;
}

// --- Rules of other units ---------------------------------------------------

void DienstplanViewModel::validateDayData()
{
    if (m_regeln.validiere)
        m_regeln.validiere(*this);
}

QCoro::Task<void> DienstplanViewModel::calculateAndCacheMonthlySummary(bool notify)
{
    QPointer<DienstplanViewModel> self(this);
    const QString month = rosterMonthKey(getDateForPage(currentPageIndex));
    if (!notify && m_summaryMonthKey == month)
        co_return;
    if (m_regeln.monatsrechnung) {
        co_await m_regeln.monatsrechnung(*this);
        if (!self)
            co_return;
    }
    m_summaryMonthKey = month;
    if (notify)
        notifyListeners();
}

} // namespace veyl::legacy::roster
