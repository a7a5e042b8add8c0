#include "tagesbericht_fuer_tag.h"

#include "legacy/compat/compat_log.h"
#include "legacy/roster/dienstplan_daten.h"

#include "errors/failure_text.h"
#include "personnel/personnel_repositories.h"

#include <QSet>

namespace veyl::legacy::roster_admin {

using day_document::DayData;
using day_document::ShiftSpecificData;

namespace {

constexpr double kStandardMindestStunden = 8;
constexpr int kStandardUrlaubstage = 30;

// The customer a shift is billed to: its EVU, else its client, else the
// first EVU named on its runs.
QString kundeZumVergleich(const ShiftSpecificData& s)
{
    QString kunde = s.evuCustomer.value_or(QString()).trimmed();
    if (kunde.isEmpty())
        kunde = s.clientName.text().trimmed();
    for (const day_document::TrainRunEntry& run : s.trainRuns) {
        if (!kunde.isEmpty())
            break;
        kunde = run.evuCustomer.value_or(QString()).trimmed();
    }
    return kunde.toLower();
}

std::optional<double> mindestOderNichts(std::optional<double> wert)
{
    return wert && *wert >= 0 ? wert : std::nullopt;
}

} // namespace

QCoro::Task<std::optional<TagesberichtZahlen>> KeineTagesberichtZahlen::zahlen(QDate)
{
    co_return std::nullopt;
}

TagesberichtEingaben tagesberichtEingaben(QDate datum, DayData tag, compat::AppUser nutzer,
                                          std::optional<personnel_file::HrEmployeeData> vertrag,
                                          const veyl::roster::WorkTimePolicy& vorgaben, int urlaubstage,
                                          const std::optional<TagesberichtZahlen>& zahlen)
{
    TagesberichtEingaben e;
    e.datum = datum;
    e.tag = std::move(tag);
    e.nutzer = std::move(nutzer);

    std::optional<bool> pausen = zahlen ? zahlen->pausenBezahlt : std::nullopt;
    std::optional<double> mindest = zahlen ? mindestOderNichts(zahlen->mindestStunden) : std::nullopt;
    if (!pausen && vertrag)
        pausen = vertrag->payBreakTime;
    if (!mindest && vertrag)
        mindest = mindestOderNichts(vertrag->minimumShiftHours);
    e.pausenBezahlt = pausen.value_or(vorgaben.payBreakTime.value_or(true));
    e.mindestStunden = mindest.value_or(mindestOderNichts(vorgaben.minimumShiftHours).value_or(kStandardMindestStunden));

    e.resturlaub = (vertrag ? vertrag->vacationDaysPerYear : kStandardUrlaubstage) - urlaubstage;
    e.vertrag = std::move(vertrag);

    e.zahlenVerfuegbar = zahlen.has_value();
    if (zahlen) {
        e.feiertagsStunden = zahlen->feiertagsStunden;
        e.nachtStunden = zahlen->nachtStunden;
        e.sonntagsStunden = zahlen->sonntagsStunden;
        e.istStundenMonat = zahlen->istStundenMonat;
    }
    e.verpflegung.insert(QStringLiteral("total"), zahlen ? zahlen->verpflegung : 0.0);
    return e;
}

DayData tagFuerSchicht(const DayData& tag, int schicht)
{
    DayData kopie = tag;
    if (schicht < 0 || schicht >= int(tag.shifts.size()))
        return kopie;
    // Shifts without a customer do not make a second customer.
    QSet<QString> kunden;
    for (const ShiftSpecificData& s : tag.shifts) {
        const QString kunde = kundeZumVergleich(s);
        if (!kunde.isEmpty())
            kunden.insert(kunde);
    }
    if (kunden.size() < 2)
        return kopie;
    const QString gewaehlt = kundeZumVergleich(tag.shifts[std::size_t(schicht)]);
    std::vector<ShiftSpecificData> behalten;
    for (const ShiftSpecificData& s : tag.shifts)
        if (kundeZumVergleich(s) == gewaehlt)
            behalten.push_back(s);
    kopie.shifts = std::move(behalten);
    return kopie;
}

DienstplanTagesberichtDaten::DienstplanTagesberichtDaten(roster::DienstplanDaten daten)
    : m_daten(std::make_unique<roster::DienstplanDaten>(std::move(daten)))
{
}

DienstplanTagesberichtDaten::~DienstplanTagesberichtDaten() = default;

QCoro::Task<std::optional<personnel_file::HrEmployeeData>> DienstplanTagesberichtDaten::vertrag()
{
    std::optional<personnel_file::HrEmployeeData> result;
    VeylStore* store = m_daten->speicher();
    const VeylSessionSource* sessions = m_daten->sitzungen();
    const QString nutzer = m_daten->nutzerId();
    if (!store || !sessions || nutzer.isEmpty())
        co_return result;
    personnel::OwnHrRecordRepository repository(*store, *sessions);
    try {
        const std::optional<VeylRecord> record = co_await repository.contract();
        if (record)
            result = personnel_file::HrEmployeeData::fromMap(nutzer, record->data);
    } catch (...) {
        // The report prints without address and personnel number then.
        compat::compatLog(QStringLiteral("Vertragsdaten für den Tagesbericht nicht lesbar: ")
                          + veylFailureText(std::current_exception()));
    }
    co_return result;
}

QCoro::Task<veyl::roster::TenantRosterSettings> DienstplanTagesberichtDaten::vorgaben()
{
    veyl::roster::TenantRosterSettings settings = co_await m_daten->vorgaben();
    co_return settings;
}

QCoro::Task<int> DienstplanTagesberichtDaten::urlaubstage(int jahr)
{
    const DateTime von = DateTime::local(jahr, 1, 1);
    const DateTime bis = DateTime::local(jahr + 1, 1, 1);
    const std::map<DateTime, DayData> tage = co_await m_daten->ladeZeitraum(von, bis);
    int anzahl = 0;
    for (const auto& [datum, tag] : tage)
        anzahl += tag.dayStatus == day_document::DayStatus::urlaub ? 1 : 0;
    co_return anzahl;
}

QCoro::Task<QString> tagesberichtPdfSchreiben(QDate datum, DayData tag, compat::AppUser nutzer,
                                              TagesberichtDaten& daten, TagesberichtZahlenQuelle& zahlenQuelle,
                                              DailyReportPdfService::Umgebung umgebung)
{
    const std::optional<personnel_file::HrEmployeeData> vertrag = co_await daten.vertrag();
    const veyl::roster::TenantRosterSettings einstellungen = co_await daten.vorgaben();
    const veyl::roster::WorkTimePolicy vorgaben = einstellungen.workTimePolicy;
    const int urlaub = co_await daten.urlaubstage(datum.year());
    const std::optional<TagesberichtZahlen> zahlen = co_await zahlenQuelle.zahlen(datum);
    TagesberichtEingaben eingaben =
        tagesberichtEingaben(datum, std::move(tag), std::move(nutzer), vertrag, vorgaben, urlaub, zahlen);
    DailyReportPdfService service(std::move(umgebung));
    QString pfad = co_await service.generateDailyReportPdf(std::move(eingaben));
    co_return pfad;
}

} // namespace veyl::legacy::roster_admin
