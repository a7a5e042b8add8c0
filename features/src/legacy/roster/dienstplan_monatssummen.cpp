#include "dienstplan_monatssummen.h"

#include "errors/failure_text.h"
#include "legacy/compat/compat_log.h"
#include "legacy/personal_kern/holiday_helper.h"
#include "roster_day_rules/hour_figures.h"

namespace veyl::roster {

namespace {

QString hoursText(double hours)
{
    return formatHours(hoursToDuration(hours));
}

bool usable(const std::optional<NachweisMonat>& month)
{
    if (!month || !month->hasPersonnelRecord)
        return false;
    for (const QString& warning : month->warnungen) {
        if (!warning.startsWith(QStringLiteral("Für diesen Monat wurden keine Dienstplan-Daten")))
            return false;
    }
    return true;
}

} // namespace

QCoro::Task<std::optional<NachweisMonat>> KeineMonatsrechnung::laden(QDate)
{
    co_return std::nullopt;
}

DienstplanMonatssummen::DienstplanMonatssummen(DienstplanMonatKontext& kontext) : m_kontext(kontext) {}

DienstplanMonatssummen::~DienstplanMonatssummen()
{
    *m_alive = false;
}

QCoro::Task<void> DienstplanMonatssummen::calculateAndCacheMonthlySummary(bool notify)
{
    const QDate shown = m_kontext.shownDate();
    const QString key = monthKey(shown.year(), shown.month());
    if (!notify && key == m_summaryMonthKey)
        co_return;
    isCalculatingMonth = true;
    if (notify)
        m_kontext.notifyListeners();
    try {
        rosterCount();
    } catch (...) {
        isCalculatingMonth = false;
        m_kontext.notifyListeners();
        throw;
    }
    m_summaryMonthKey = key;
    isCalculatingMonth = false;
    m_kontext.notifyListeners();
    co_await zentraleMonatsrechnung(QDate(shown.year(), shown.month(), 1));
}

void DienstplanMonatssummen::rosterCount()
{
    const QDate shown = m_kontext.shownDate();
    const RosterMonthCount count = countRosterMonth(
        shown.year(), shown.month(), m_kontext.loadedDays(), m_kontext.workTimePolicy(),
        [](const QDate& d) { return personal_kern::HolidayHelper::isPublicHoliday(d, std::nullopt); },
        m_kontext.zeitkontoBuchungen());
    bereitschaftstage = count.bereitschaftstage;
    freieTage = count.freieTage;
    diensttage = count.diensttage;
    soBereitschaftPassiv = count.soBereitschaftPassiv;
    soBereitschaftAktiv = count.soBereitschaftAktiv;
    urlaubstage = count.urlaubstage;
    kranktage = count.kranktage;
    sonntagsdienste = count.sonntagsdienste;
    feiertagsdienste = count.feiertagsdienste;
    sonderstunden = durationToHours(count.special);
    sonderstundenText = formatHours(count.special);
    istStundenText = formatHours(count.normal);
    istStunden = durationToHours(count.normal + count.special);
    reisezeitStunden = durationToHours(count.travel);
    zeitkontoStand = count.zeitkontoStand;
}

QCoro::Task<void> DienstplanMonatssummen::zentraleMonatsrechnung(QDate firstOfMonth)
{
    const std::shared_ptr<bool> alive = m_alive;
    const int lauf = ++m_monatsrechnungLauf;
    std::optional<NachweisMonat> month;
    if (MonatsrechnungQuelle* quelle = m_kontext.monatsrechnung()) {
        try {
            month = co_await quelle->laden(firstOfMonth);
        } catch (const std::exception& e) {
            compat::compatLog(QStringLiteral("Monatsrechnung im Dienstplan nicht ladbar: ") + veylFailureText(e));
            month.reset();
        }
    }
    if (!*alive || lauf != m_monatsrechnungLauf)
        co_return;
    const QDate shown = m_kontext.shownDate();
    if (shown.year() != firstOfMonth.year() || shown.month() != firstOfMonth.month())
        co_return;
    if (usable(month)) {
        monatsNachweis = month;
        applyPayroll(*month);
        m_kontext.notifyListeners();
    } else if (monatsNachweis) {
        monatsNachweis.reset();
        m_kontext.notifyListeners();
    }
}

void DienstplanMonatssummen::applyPayroll(const NachweisMonat& month)
{
    sollStundenText = hoursText(month.monatsSoll);
    istStundenText = hoursText(month.arbeitsStunden);
    istStunden = month.arbeitsStunden;
    double special = 0;
    for (const NachweisMonat::Zeile& row : month.rows) {
        if (row.sonderstunden)
            special += row.istStunden;
    }
    sonderstunden = special;
    sonderstundenText = hoursText(special);
    monatsSaldoText = signedHoursText(month.saldo);
    zeitkontoStandText = signedHoursText(month.standEnde - month.automatischAusgezahlt);
    aufstockungText = hoursText(month.aufschlagStd);
    nachtstundenText = hoursText(month.nacht + month.bereitschaftNacht);
    sonnFeiertagsstundenText =
        hoursText(month.sonntag + month.feiertag + month.bereitschaftSonntag + month.bereitschaftFeiertag);
}

QString DienstplanMonatssummen::sonntagDienstLabel() const
{
    return sundayDutyLabel(sonntagsdienste);
}

QString DienstplanMonatssummen::feiertagDienstLabel() const
{
    return holidayDutyLabel(feiertagsdienste, [](const QDate& d) {
        return personal_kern::HolidayHelper::getHolidayName(d);
    });
}

} // namespace veyl::roster
