#include "tagesbericht_mappe_fuer_tag.h"

#include "legacy/compat/protokoll_kopf.h"
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"

#include "roster/tenant_roster_settings.h"

namespace veyl::legacy::roster::bericht {

namespace {

constexpr double kMappeStandardMindest = 8;

std::optional<double> mappeMindest(std::optional<double> wert)
{
    return wert && *wert >= 0 ? wert : std::nullopt;
}

} // namespace

TagesberichtMappeEingaben tagesberichtMappeEingaben(QDate datum, day_document::DayData tag,
                                                    const compat::AppUser& nutzer,
                                                    const std::optional<QString>& personalnummer,
                                                    const veyl::roster::TenantRosterSettings& einstellungen,
                                                    const std::optional<roster_admin::TagesberichtZahlen>& zahlen,
                                                    const TagesberichtRosterZahlen& roster,
                                                    const compat::ProtokollKopf& kopf)
{
    TagesberichtMappeEingaben e;
    e.dayData = std::move(tag);
    e.pageDate = datum;
    const QString name = nutzer.displayName.value_or(QString());
    e.displayName = name.trimmed().isEmpty() ? QStringLiteral("Unbekannt") : name;
    e.isDriverView = roster.fahrerAnsicht;
    e.personnelNumber = personalnummer.value_or(QString());
    e.companyName = kopf.firma.name;
    e.companyAddress = kopf.firma.anschrift;
    e.companyFooter = kopf.firma.fussZeile;
    e.logoBytes = kopf.logo;
    e.accountingContactName = einstellungen.accountingContactName;
    e.accountingContactPhone = einstellungen.accountingContactPhone;
    e.accountingEmail = einstellungen.accountingEmail;

    if (zahlen) {
        e.planHours = zahlen->planStunden;
        e.actualHours = zahlen->istStunden;
        e.topUpHours = zahlen->aufstockungsStunden;
        e.nightHours = zahlen->nachtStunden;
        e.sundayHours = zahlen->sonntagsStunden;
        e.holidayHours = zahlen->feiertagsStunden;
        e.vma = zahlen->verpflegung;
        e.monthActualHours = zahlen->istStundenMonat;
    } else {
        e.planHours = roster.planStunden;
        e.actualHours = roster.istStunden;
        e.monthActualHours = roster.monatsStunden;
    }
    std::optional<double> mindest = zahlen ? mappeMindest(zahlen->mindestStunden) : std::nullopt;
    if (!mindest)
        mindest = mappeMindest(einstellungen.workTimePolicy.minimumShiftHours);
    e.minimumHours = mindest.value_or(kMappeStandardMindest);
    std::optional<bool> pausen = zahlen ? zahlen->pausenBezahlt : std::nullopt;
    e.payBreakTime = pausen.value_or(einstellungen.paysBreakTime());
    return e;
}

QCoro::Task<QByteArray> tagesberichtMappeBytes(QDate datum, day_document::DayData tag, compat::AppUser nutzer,
                                               roster_admin::TagesberichtDaten& daten,
                                               roster_admin::TagesberichtZahlenQuelle& zahlenQuelle,
                                               TagesberichtRosterZahlen roster, TagesberichtMappeUmgebung umgebung)
{
    const std::optional<personnel_file::HrEmployeeData> vertrag = co_await daten.vertrag();
    const veyl::roster::TenantRosterSettings einstellungen = co_await daten.vorgaben();
    const std::optional<roster_admin::TagesberichtZahlen> zahlen = co_await zahlenQuelle.zahlen(datum);
    compat::ProtokollKopf kopf;
    if (umgebung.kopf)
        kopf = co_await umgebung.kopf();
    else
        kopf = co_await compat::ProtokollKopf::laden();
    std::optional<QString> personalnummer;
    if (vertrag)
        personalnummer = vertrag->personnelNumber;
    DienstplanExcelGenerator generator(
        tagesberichtMappeEingaben(datum, std::move(tag), nutzer, personalnummer, einstellungen, zahlen, roster, kopf),
        std::move(umgebung.uhr));
    QByteArray bytes = generator.tagesberichtBytes();
    co_return bytes;
}

} // namespace veyl::legacy::roster::bericht
