// The saving of DienstplanViewModel: capture, debounce, the serial save
// queue, the draft journal and its restoring at start.
#include "dienstplan_view_model.h"

#include "legacy/compat/compat_log.h"

#include "roster/daily_entry_repository.h"

#include "async/veyl_completion.h"
#include "errors/failure_text.h"

namespace veyl::legacy::roster {

using veyl::roster::DailyEntryLocked;
using veyl::roster::DailyEntryRepository;
using veyl::roster::RosterEditPolicy;

namespace {

QString dayKeyOfPage(int index) { return DailyEntryRepository::dayKeyOf(getDateForPage(index)); }

QCoro::Task<void> awaitSaved(std::shared_ptr<VeylCompletion> completion)
{
    co_await *completion;
    if (completion->failure())
        std::rethrow_exception(completion->failure());
}

QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> saves)
{
    std::exception_ptr first;
    for (QCoro::Task<void>& save : saves) {
        try {
            co_await std::move(save);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

QCoro::Task<void> logRemaining(QCoro::Task<void> flush)
{
    try {
        co_await std::move(flush);
    } catch (...) {
        compat::compatLog(QStringLiteral("Dienstplan: Speichern bleibt vorgemerkt (")
                          + veylFailureText(std::current_exception()) + u')');
    }
}

} // namespace

// The parts of one save that outlive the view model: a page that closed
// still writes what it captured, and only the view model's own state is
// left alone once it is gone.
struct DienstplanSpeicherlauf {
    QPointer<DienstplanViewModel> self;
    DienstplanDaten saveData;
    std::optional<RosterDraftJournal> journal;
    RosterEditPolicy bearbeitung;
    int index = 0;
    DateTime date;
    VeylMap snapshot;
    std::optional<QString> anzeigename;

    // Tells whether the store took the day.
    static QCoro::Task<bool> writeDay(DienstplanSpeicherlauf run, DayData day)
    {
        const RosterEditPolicy policy = run.self ? run.self->bearbeitung() : run.bearbeitung;
        bool locked = false;
        try {
            QCoro::Task<void> writing = run.saveData.speichereTag(run.date, day, run.anzeigename, policy);
            co_await std::move(writing);
        } catch (const DailyEntryLocked&) {
            locked = true;
        }
        if (locked) {
            // Dispatch acknowledged the day or locked its month: the draft
            // can never be written, so it leaves the journal, once told.
            if (run.journal) {
                try {
                    run.journal->removeIfUnchanged(DailyEntryRepository::dayKeyOf(run.date), run.snapshot);
                } catch (...) {
                    // Tried again at the next start; refused again then.
                }
            }
            if (run.self) {
                run.self->tagGesperrt = true;
                if (DayData* cached = run.self->dayAt(run.index))
                    cached->isAcknowledged = true;
                run.self->notifyListeners();
                if (!run.self->isDisposed())
                    Q_EMIT run.self->hinweis(QStringLiteral("Der Tag ist gesperrt. Die Änderung wurde verworfen."));
            }
            co_return false;
        }
        if (run.self) {
            run.self->tagGesperrt = false;
            if (DayData* cached = run.self->dayAt(run.index))
                cached->lastSavedAt = day.lastSavedAt;
        }
        if (day.dayStatus == day_document::DayStatus::none && !day.shifts.empty())
            co_await run.saveData.schichtberichtAbgleichen(run.date);
        if (run.self && !run.self->isDisposed())
            co_await run.self->calculateAndCacheMonthlySummary(true);
        co_return true;
    }

    static QCoro::Task<void> persist(DienstplanSpeicherlauf run)
    {
        std::exception_ptr failure;
        DayData fresh;
        try {
            fresh = DayData::fromJson(run.snapshot);
            fresh.lastSavedAt = run.self ? run.self->jetzt() : DateTime::now().toLocal();
            QCoro::Task<bool> writing = writeDay(run, fresh);
            const bool written = co_await std::move(writing);
            if (written && run.journal)
                run.journal->removeIfUnchanged(DailyEntryRepository::dayKeyOf(run.date), run.snapshot);
        } catch (...) {
            failure = std::current_exception();
        }
        fresh.disposeControllers();
        if (failure) {
            if (run.self)
                run.self->recordSaveError(run.index, failure);
            std::rethrow_exception(failure);
        }
        if (run.self)
            run.self->clearSaveError(run.index);
    }

    static QCoro::Task<void> queued(DienstplanSpeicherlauf run, std::shared_ptr<VeylCompletion> previous,
                                    std::shared_ptr<VeylCompletion> mine)
    {
        co_await *previous;
        std::exception_ptr failure;
        try {
            if (run.journal) {
                std::function<QCoro::Task<void>()> write = [run] { return persist(run); };
                QCoro::Task<void> writing = run.journal->serializeSave(std::move(write));
                co_await std::move(writing);
            } else {
                QCoro::Task<void> writing = persist(run);
                co_await std::move(writing);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (run.self) {
            --run.self->m_pendingSaveCount;
            run.self->isSaving = run.self->m_pendingSaveCount > 0;
            run.self->notifyListeners();
        }
        mine->finish(failure);
    }

    // A failed save puts its snapshot back unless the page was captured
    // again since it was queued.
    static QCoro::Task<void> putBackOnFailure(QPointer<DienstplanViewModel> self, int index, int generation,
                                              VeylMap snapshot, QCoro::Task<void> save)
    {
        std::exception_ptr failure;
        try {
            co_await std::move(save);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            co_return;
        if (self && self->m_captureGeneration[index] == generation && !self->m_pendingSnapshots.count(index)) {
            self->m_pendingSnapshots[index] = snapshot;
            self->m_pendingOrder.push_back(index);
        }
        std::rethrow_exception(failure);
    }

    static QCoro::Task<void> afterQueue(QPointer<DienstplanViewModel> self, std::shared_ptr<VeylCompletion> tail)
    {
        co_await *tail;
        if (self) {
            const std::exception_ptr recorded = self->saveError();
            if (recorded)
                std::rethrow_exception(recorded);
        }
    }
};

void DienstplanViewModel::recordSaveError(int index, std::exception_ptr error)
{
    // A page that fails again keeps its place: the first failure still
    // recorded is the one reported.
    const auto recorded = m_saveErrors.find(index);
    if (recorded != m_saveErrors.end())
        recorded->second.error = std::move(error);
    else
        m_saveErrors[index] = SaveError{std::move(error), ++m_errorOrder};
}

void DienstplanViewModel::clearSaveError(int index)
{
    if (m_saveErrors.erase(index))
        notifyListeners();
}

std::exception_ptr DienstplanViewModel::saveError() const
{
    const SaveError* earliest = nullptr;
    for (const auto& [index, error] : m_saveErrors)
        if (!earliest || error.order < earliest->order)
            earliest = &error;
    return earliest ? earliest->error : std::exception_ptr();
}

void DienstplanViewModel::capturePending(int index, DayData& day)
{
    ++m_captureGeneration[index];
    const VeylMap snapshot = day.toJson();
    if (!m_pendingSnapshots.count(index))
        m_pendingOrder.push_back(index);
    m_pendingSnapshots[index] = snapshot;
    if (!m_draftJournal)
        return;
    try {
        m_draftJournal->put(dayKeyOfPage(index), snapshot);
    } catch (...) {
        // The store write still runs; its success clears the error again.
        recordSaveError(index, std::current_exception());
        notifyListeners();
    }
}

void DienstplanViewModel::scheduleSave()
{
    DayData* day = currentData();
    if (!day)
        return;
    validateDayData();
    capturePending(currentPageIndex, *day);
    if (!m_saveTimer)
        m_saveTimer = m_umgebung.timers();
    m_saveTimer->start(kSaveDelay, [this] { flushQuietly(); });
}

void DienstplanViewModel::speichernAnstossen()
{
    scheduleSave();
    notifyListeners();
}

QCoro::Task<void> DienstplanViewModel::saveCurrentPage()
{
    DayData* day = currentData();
    if (!day)
        return awaitSaved(VeylCompletion::finished());
    validateDayData();
    capturePending(currentPageIndex, *day);
    return flushPendingSaves();
}

QCoro::Task<void> DienstplanViewModel::saveDayData(DateTime date, DayData& day)
{
    capturePending(getPageIndexForDate(date), day);
    return flushPendingSaves();
}

QCoro::Task<void> DienstplanViewModel::enqueueSave(int index, DateTime date, VeylMap snapshot)
{
    DienstplanSpeicherlauf run{
        .self = QPointer<DienstplanViewModel>(this),
        .saveData = m_saveData,
        .journal = m_draftJournal,
        .bearbeitung = bearbeitung(),
        .index = index,
        .date = date,
        .snapshot = std::move(snapshot),
        .anzeigename = anzeigename(),
    };
    ++m_pendingSaveCount;
    isSaving = true;
    notifyListeners();
    std::shared_ptr<VeylCompletion> previous = m_saveQueueTail;
    auto mine = std::make_shared<VeylCompletion>();
    m_saveQueueTail = mine;
    [[maybe_unused]] QCoro::Task<void> running = DienstplanSpeicherlauf::queued(std::move(run), previous, mine);
    return awaitSaved(mine);
}

QCoro::Task<void> DienstplanViewModel::flushPendingSaves()
{
    if (m_saveTimer)
        m_saveTimer->stop();
    const std::vector<int> order = std::exchange(m_pendingOrder, {});
    std::map<int, VeylMap> snapshots = std::exchange(m_pendingSnapshots, {});
    if (order.empty())
        return DienstplanSpeicherlauf::afterQueue(QPointer<DienstplanViewModel>(this), m_saveQueueTail);
    std::vector<QCoro::Task<void>> saves;
    for (int index : order) {
        const int generation = m_captureGeneration[index];
        VeylMap snapshot = snapshots[index];
        QCoro::Task<void> save = enqueueSave(index, getDateForPage(index), snapshot);
        saves.push_back(DienstplanSpeicherlauf::putBackOnFailure(QPointer<DienstplanViewModel>(this), index,
                                                                 generation, std::move(snapshot), std::move(save)));
    }
    return awaitAll(std::move(saves));
}

void DienstplanViewModel::flushQuietly()
{
    startQuietly(flushPendingSaves());
}

void DienstplanViewModel::startQuietly(QCoro::Task<void> flush)
{
    [[maybe_unused]] QCoro::Task<void> running = logRemaining(std::move(flush));
}

QCoro::Task<void> DienstplanViewModel::restorePendingDrafts()
{
    QPointer<DienstplanViewModel> self(this);
    m_draftsRestored = true;
    if (!m_draftJournal)
        co_return;
    RosterDrafts drafts = m_draftJournal->read();
    if (!drafts.beiseitegelegt.isEmpty())
        Q_EMIT hinweis(QStringLiteral("Ein beschädigter Dienstplanentwurf wurde beiseitegelegt."));
    QStringList months;
    for (const auto& [dayKey, snapshot] : drafts.entwuerfe)
        if (DailyEntryRepository::dayOf(dayKey) && !months.contains(dayKey.left(6)))
            months.append(dayKey.left(6));
    DienstplanDaten access = m_saveData;
    QCoro::Task<QSet<QString>> reading = access.gesperrteMonate(months);
    const QSet<QString> locked = co_await std::move(reading);
    if (!self || m_disposed)
        co_return;
    bool dropped = false;
    bool restored = false;
    for (const auto& [dayKey, snapshot] : drafts.entwuerfe) {
        const std::optional<DateTime> date = DailyEntryRepository::dayOf(dayKey);
        if (!date)
            continue;
        if (snapshot.value(u"isAcknowledged").isTrue() || locked.contains(dayKey.left(6))) {
            // Dispatch has the last word on such a day: the draft would be
            // refused at every start.
            try {
                m_draftJournal->removeIfUnchanged(dayKey, snapshot);
            } catch (...) {
                // Left for the next start.
            }
            dropped = true;
            continue;
        }
        auto day = std::make_unique<DayData>();
        try {
            *day = DayData::fromJson(snapshot);
        } catch (...) {
            m_draftJournal->beiseitelegen(dayKey);
            Q_EMIT hinweis(QStringLiteral("Ein beschädigter Dienstplanentwurf wurde beiseitegelegt."));
            continue;
        }
        day->isLoaded = true;
        const int index = getPageIndexForDate(*date);
        cacheDay(index, std::move(day));
        if (!m_pendingSnapshots.count(index))
            m_pendingOrder.push_back(index);
        m_pendingSnapshots[index] = snapshot;
        m_captureGeneration[index] = 1;
        restored = true;
    }
    if (dropped)
        Q_EMIT hinweis(QStringLiteral("Entwürfe gesperrter Tage wurden verworfen."));
    if (restored)
        flushQuietly();
}

} // namespace veyl::legacy::roster
