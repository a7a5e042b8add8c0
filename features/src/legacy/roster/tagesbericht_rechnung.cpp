#include "tagesbericht_rechnung.h"

#include "day_document/day_data.h"
#include "errors/failure_text.h"
#include "legacy/compat/compat_log.h"
#include "roster_day_rules/hour_figures.h"

#include <QTimer>

#include <coroutine>
#include <vector>

namespace veyl::roster {

struct TagesberichtRechnung::Load {
    bool done = false;
    std::optional<NachweisMonat> result;
    std::vector<std::coroutine_handle<>> waiters;

    void finish(std::optional<NachweisMonat> value)
    {
        if (done)
            return;
        done = true;
        result = std::move(value);
        for (std::coroutine_handle<> waiter : std::exchange(waiters, {}))
            waiter.resume();
    }
};

namespace {

// Holds a plain pointer: the awaiting coroutine keeps the load alive, and an
// awaiter without a destructor of its own is safe with every compiler.
struct LoadWait {
    TagesberichtRechnung::Load* load;
    bool await_ready() const noexcept { return load->done; }
    void await_suspend(std::coroutine_handle<> h) { load->waiters.push_back(h); }
    void await_resume() const noexcept {}
};

// Runs by itself; the load keeps what it needs alive.
QCoro::Task<void> starte(std::shared_ptr<MonatsrechnungQuelle> quelle, std::shared_ptr<TagesberichtRechnung::Load> load,
                         QDate month)
{
    std::optional<NachweisMonat> result;
    try {
        result = co_await quelle->laden(month);
    } catch (const std::exception& e) {
        if (!load->done)
            compat::compatLog(QStringLiteral("Monatsrechnung fuer den Tagesbericht nicht ladbar: ") + veylFailureText(e));
        load->finish(std::nullopt);
        co_return;
    }
    if (result) {
        for (const QString& warning : result->warnungen) {
            if (warning.startsWith(QStringLiteral("Tagesdaten und Vormonate"))) {
                if (!load->done)
                    compat::compatLog(QStringLiteral("Tagesbericht ohne Kennzahlen: ")
                                      + result->warnungen.join(QStringLiteral(", ")));
                result.reset();
                break;
            }
        }
    }
    load->finish(std::move(result));
}

// Starts the load of the month; the time limit ends the wait with none.
// Kept out of the coroutine of `monat`, so that its frame holds one load only.
void starteMitLimit(const std::shared_ptr<MonatsrechnungQuelle>& quelle,
                    const std::shared_ptr<TagesberichtRechnung::Load>& load, QDate month,
                    std::chrono::milliseconds limit)
{
    if (!quelle) {
        load->finish(std::nullopt);
        return;
    }
    QTimer::singleShot(limit, [load, limit] {
        if (load->done)
            return;
        compat::compatLog(QStringLiteral("Monatsrechnung fuer den Tagesbericht nicht ladbar: Zeitlimit von ")
                          + QString::number(limit.count() / 1000.0) + QStringLiteral(" s überschritten"));
        load->finish(std::nullopt);
    });
    [[maybe_unused]] QCoro::Task<void> running = starte(quelle, load, month);
}

} // namespace

TagesberichtRechnung::TagesberichtRechnung(std::shared_ptr<MonatsrechnungQuelle> quelle,
                                           std::chrono::milliseconds timeLimit)
    : m_quelle(std::move(quelle)), m_timeLimit(timeLimit)
{
}

QCoro::Task<std::optional<NachweisMonat>> TagesberichtRechnung::monat(QDate date)
{
    const QDate key(date.year(), date.month(), 1);
    std::shared_ptr<Load> load = m_months[key];
    if (!load) {
        load = std::make_shared<Load>();
        m_months[key] = load;
        starteMitLimit(m_quelle, load, key, m_timeLimit);
    }
    co_await LoadWait{load.get()};
    // A copy: the task's promise moves from any other lvalue handed to co_return,
    // which would empty the month kept for the next caller.
    co_return std::optional<NachweisMonat>(load->result);
}

::veyl::legacy::roster_admin::TagesberichtZahlen TagesberichtRechnung::aus(const NachweisMonat& monat,
                                                          const day_document::DayData& berichtsTag, QDate datum,
                                                          bool pausenBezahlt, const day_document::DayData& ganzerTag)
{
    Q_UNUSED(ganzerTag);
    using Stunden = std::chrono::duration<double, std::ratio<3600>>;
    ::veyl::legacy::roster_admin::TagesberichtZahlen z;
    // Planned spans only: the policy does not change them.
    z.planStunden = Stunden(calculateStatsForDay(berichtsTag, datum, WorkTimePolicy()).plannedTime).count();
    z.istStundenMonat = monat.arbeitsStunden;
    for (const NachweisMonat::Zeile& zeile : monat.rows) {
        if (zeile.date != datum)
            continue;
        z.istStunden += zeile.istStunden;
        z.aufstockungsStunden += zeile.aufschlagStd;
        z.nachtStunden += zeile.nacht + zeile.bereitschaftNacht;
        z.sonntagsStunden += zeile.sonntag + zeile.bereitschaftSonntag;
        z.feiertagsStunden += zeile.feiertag + zeile.bereitschaftFeiertag;
        z.verpflegung += zeile.vma;
    }
    z.pausenBezahlt = pausenBezahlt;
    return z;
}

QCoro::Task<std::optional<::veyl::legacy::roster_admin::TagesberichtZahlen>>
TagesberichtRechnung::kennzahlen(QDate date, day_document::DayData day, bool payBreakTime,
                                 std::optional<day_document::DayData> bericht)
{
    const std::optional<NachweisMonat> m = co_await monat(date);
    if (!m)
        co_return std::nullopt;
    std::optional<::veyl::legacy::roster_admin::TagesberichtZahlen> zahlen;
    try {
        zahlen = aus(*m, bericht ? *bericht : day, date, payBreakTime, day);
    } catch (...) {
        compat::compatLog(QStringLiteral("Kennzahlen des Tagesberichts nicht berechenbar: ") +
                          veylFailureText(std::current_exception()));
    }
    co_return zahlen;
}

} // namespace veyl::roster
