#include "dienstplan_export.h"

#include "dienstplan_konstanten.h"
#include "dienstplan_page.h"
#include "dienstplan_view_model.h"
#include "roster_pager.h"

#include "bericht/wochenbericht_mappe.h"

#include "legacy/compat/protokoll_kopf.h"
#include "legacy/roster_admin/tagesbericht_fuer_tag.h"
#include "legacy/wagon_list_pro/sperr_fortschritt.h"

#include "day_document/shift_data.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "roster_day_rules/hour_figures.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_pickers.h"
#include "components/veyl_snack_bar.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"

#include <QDebug>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::legacy::roster {

namespace {

using day_document::DayData;

struct MenueEintrag {
    QString titel;
    QString untertitel;
};

// A bottom sheet with a title and its entries; gives the chosen entry's
// number from 1, 0 when the sheet was dismissed.
QCoro::Task<int> exportMenue(QWidget* context, QString titel, std::vector<MenueEintrag> eintraege)
{
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 8, 16, 16);
    auto* kopf = new QLabel(titel, inhalt);
    kopf->setObjectName(QStringLiteral("exportMenueTitel"));
    QFont schrift = kopf->font();
    schrift.setPixelSize(18);
    schrift.setBold(true);
    kopf->setFont(schrift);
    spalte->addWidget(kopf);
    std::vector<QPushButton*> knoepfe;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // Title and subtitle as two lines of one button, so the sheet sizes it.
        QString text = eintraege[i].titel;
        if (!eintraege[i].untertitel.isEmpty())
            text += QLatin1Char('\n') + eintraege[i].untertitel;
        auto* knopf = new QPushButton(text, inhalt);
        knopf->setObjectName(QStringLiteral("exportEintrag%1").arg(i + 1));
        knopf->setFlat(true);
        knopf->setAccessibleName(eintraege[i].titel);
        knopf->setCursor(Qt::PointingHandCursor);
        knopf->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; }"));
        spalte->addWidget(knopf);
        knoepfe.push_back(knopf);
    }
    // The sheet takes its height from the finished content.
    auto* sheet = new VeylBottomSheet(context, inhalt, 0.9);
    sheet->setObjectName(QStringLiteral("exportMenue"));
    for (std::size_t i = 0; i < knoepfe.size(); ++i)
        QObject::connect(knoepfe[i], &QPushButton::clicked, sheet, [sheet, i] { sheet->done(int(i) + 1); });
    auto ergebnis = std::make_shared<int>(0);
    QObject::connect(sheet, &VeylOverlay::finished, sheet, [ergebnis, sheet](int r) {
        *ergebnis = r;
        sheet->deleteLater();
    });
    sheet->show();
    co_await home::veylUntilClosed(sheet, &VeylOverlay::finished);
    co_return int(*ergebnis);
}

QString exportFehlerText(std::exception_ptr fehler)
{
    return QStringLiteral("Fehler beim Export: ") + veylFailureText(fehler);
}

double stundenAus(Duration dauer)
{
    return double(std::chrono::duration_cast<std::chrono::minutes>(dauer).count()) / 60.0;
}

// The figures of a day; none when they cannot be computed (a failure
// included: figures never fail an export).
QCoro::Task<std::optional<roster_admin::TagesberichtZahlen>> zahlenDesTages(
    std::shared_ptr<roster_admin::TagesberichtZahlenQuelle> quelle, QDate datum, bool angemeldet)
{
    if (!angemeldet || !quelle)
        co_return std::nullopt;
    std::optional<roster_admin::TagesberichtZahlen> zahlen;
    try {
        zahlen = co_await quelle->zahlen(datum);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Tageszahlen nicht lesbar:") << veylFailureText(std::current_exception());
    }
    co_return zahlen;
}

QString tagesberichtFortschrittText() { return QStringLiteral("Excel wird erstellt..."); }
QString wochenberichtFortschrittText() { return QStringLiteral("Wochenbericht wird erstellt..."); }
QString unbekannterName() { return QStringLiteral("Unbekannt"); }

QString protokollLabel(std::optional<int> schicht)
{
    return schicht ? QStringLiteral("Bericht Schicht %1").arg(*schicht) : QStringLiteral("Tagesbericht");
}

std::vector<MenueEintrag> schichtAuswahl(int anzahl)
{
    std::vector<MenueEintrag> eintraege{
        {QStringLiteral("Ganzer Tag"), QStringLiteral("Alle %1 Schichten zusammen").arg(anzahl)}};
    for (int k = 1; k <= anzahl; ++k)
        eintraege.push_back({QStringLiteral("Nur Schicht %1").arg(k), QString()});
    return eintraege;
}

QString formatTitel(std::optional<int> schicht)
{
    return schicht ? QStringLiteral("Schicht %1 exportieren").arg(*schicht) : QStringLiteral("Tagesbericht exportieren");
}

} // namespace

DienstplanExport::DienstplanExport(DienstplanView& view, DienstplanViewModel& vm, Umgebung umgebung)
    : QObject(&view), m_view(view), m_vm(vm), m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.uhr)
        m_umgebung.uhr = [model = &vm] { return model->jetzt(); };
    if (!m_umgebung.kopf)
        m_umgebung.kopf = [] { return compat::ProtokollKopf::laden(); };
    if (!m_umgebung.zahlen)
        m_umgebung.zahlen = std::make_shared<roster_admin::KeineTagesberichtZahlen>();
    if (!m_umgebung.tagesMappe)
        m_umgebung.tagesMappe = [uhr = m_umgebung.uhr](const bericht::TagesberichtMappeEingaben& eingaben) {
            return bericht::DienstplanExcelGenerator(eingaben, uhr).tagesberichtBytes();
        };
}

DienstplanExport::~DienstplanExport() = default;

QDate DienstplanExport::wochenbeginn(const QDate& datum)
{
    return datum.addDays(1 - datum.dayOfWeek());
}

std::optional<DayData> DienstplanExport::tagMitSchicht(const DayData& tag, int nummer)
{
    if (nummer < 1 || nummer > int(tag.shifts.size()))
        return std::nullopt;
    DayData kopie = tag;
    DayData nur = DayData::fromJson(kopie.toJson());
    std::vector<day_document::ShiftSpecificData> eine{nur.shifts[std::size_t(nummer - 1)]};
    nur.shifts = std::move(eine);
    nur.updateLegacyFieldsFromShifts();
    nur.isLoaded = tag.isLoaded;
    return nur;
}

void DienstplanExport::showErrorSnackBar(const QString& text)
{
    QWidget* bildschirm = &m_view;
    VeylSnackBarHost* host = VeylSnackBarHost::of(bildschirm);
    host->dismiss();
    VeylSnackBarMessage meldung;
    meldung.text = text;
    meldung.background = VeylContext::veylColors(bildschirm).danger.base;
    host->show(std::move(meldung));
}

QCoro::Task<void> DienstplanExport::showDailyReportExportMenu()
{
    QPointer<DienstplanExport> self(this);
    QPointer<QWidget> view(&m_view);
    const DayData* tag = m_vm.currentData();
    if (!tag || !tag->isLoaded)
        co_return;
    const int anzahl = int(tag->shifts.size());
    std::optional<int> schicht;
    if (anzahl >= 2) {
        QString frage = QStringLiteral("Was soll exportiert werden?");
        std::vector<MenueEintrag> auswahl = schichtAuswahl(anzahl);
        const int wahl = co_await exportMenue(view, std::move(frage), std::move(auswahl));
        if (!self || !view || wahl < 1)
            co_return;
        if (wahl > 1)
            schicht = wahl - 1;
    }
    std::vector<MenueEintrag> formate{
        {QStringLiteral("Excel-Tabelle"), QStringLiteral("Tagesbericht-Formular für die Abrechnung")}};
    QString titel = formatTitel(schicht);
    const int format = co_await exportMenue(view, std::move(titel), std::move(formate));
    if (!self || !view || format != 1)
        co_return;
    co_await exportExcelReport(schicht);
}

QCoro::Task<void> DienstplanExport::exportExcelReport(std::optional<int> schicht)
{
    QPointer<DienstplanExport> self(this);
    QPointer<QWidget> view(&m_view);
    DienstplanViewModel& vm = m_vm;
    const Umgebung umgebung = m_umgebung;
    const DayData* gezeigt = vm.currentData();
    if (!gezeigt || !gezeigt->isLoaded)
        co_return;
    std::optional<DayData> berichtsTag = schicht ? tagMitSchicht(*gezeigt, *schicht) : std::optional<DayData>(*gezeigt);
    if (!berichtsTag)
        co_return;
    const QDate datum = vm.getDateForPage(vm.currentPageIndex).date();
    const std::optional<QString> name = vm.anzeigename();
    const bool angemeldet = name.has_value();

    wagon_list_pro::SperrFortschritt fortschritt(view, tagesberichtFortschrittText(),
                                                 QStringLiteral("exportFortschritt"));
    std::optional<QString> fehler;
    try {
        const compat::ProtokollKopf kopf = co_await umgebung.kopf();
        if (!self || !view)
            co_return;
        const std::optional<roster_admin::TagesberichtZahlen> zahlen =
            co_await zahlenDesTages(umgebung.zahlen, datum, angemeldet);
        if (!self || !view)
            co_return;
        const veyl::roster::DailyHourStats stunden =
            veyl::roster::calculateStatsForDay(*berichtsTag, datum, vm.rosterSettings.workTimePolicy);

        bericht::TagesberichtMappeEingaben e;
        e.dayData = *berichtsTag;
        e.pageDate = datum;
        e.displayName = name && !name->isEmpty() ? *name : unbekannterName();
        e.isDriverView = vm.isDriverView;
        e.payBreakTime = zahlen && zahlen->pausenBezahlt ? *zahlen->pausenBezahlt : vm.payBreakTime();
        e.companyName = kopf.firma.name;
        e.companyAddress = kopf.firma.anschrift;
        e.companyFooter = kopf.firma.fussZeile;
        e.logoBytes = kopf.logo;
        e.planHours = stundenAus(stunden.plannedTime);
        e.actualHours = stundenAus(stunden.workTime);
        if (zahlen) {
            e.nightHours = zahlen->nachtStunden;
            e.sundayHours = zahlen->sonntagsStunden;
            e.holidayHours = zahlen->feiertagsStunden;
            e.vma = zahlen->verpflegung;
            e.monthActualHours = zahlen->istStundenMonat;
        } else {
            e.monthActualHours = vm.istStunden;
        }
        if (zahlen && zahlen->mindestStunden)
            e.minimumHours = *zahlen->mindestStunden;
        else
            e.minimumHours = vm.rosterSettings.workTimePolicy.minimumShiftHours.value_or(8.0);
        e.accountingContactName = vm.rosterSettings.accountingContactName;
        e.accountingContactPhone = vm.rosterSettings.accountingContactPhone;
        e.accountingEmail = vm.rosterSettings.accountingEmail;

        const QByteArray bytes = umgebung.tagesMappe(e);
        const QString dateiname = bericht::dateinameTag(datum, &*berichtsTag, umgebung.uhr());
        if (!self || !view)
            co_return;
        fortschritt.schliessen();
        qDebug().noquote() << protokollLabel(schicht) + QStringLiteral(": ") + dateiname;
        bericht::berichtAusgeben(view, bytes, dateiname, umgebung.ausgabe);
    } catch (...) {
        fehler = exportFehlerText(std::current_exception());
    }
    fortschritt.schliessen();
    if (fehler && self && view)
        showErrorSnackBar(*fehler);
}

QCoro::Task<void> DienstplanExport::showWeeklyReportExportMenu()
{
    QPointer<DienstplanExport> self(this);
    QPointer<QWidget> view(&m_view);
    std::vector<MenueEintrag> formate{
        {QStringLiteral("Excel-Tabelle"), QStringLiteral("Wochenformular für die Abrechnung")}};
    QString titel = QStringLiteral("Wochenbericht exportieren");
    const int format = co_await exportMenue(view, std::move(titel), std::move(formate));
    if (!self || !view || format != 1)
        co_return;
    co_await exportWeeklyExcelReport();
}

QCoro::Task<void> DienstplanExport::exportWeeklyExcelReport()
{
    QPointer<DienstplanExport> self(this);
    QPointer<QWidget> view(&m_view);
    DienstplanViewModel& vm = m_vm;
    const Umgebung umgebung = m_umgebung;
    const QDate montag = wochenbeginn(vm.getDateForPage(vm.currentPageIndex).date());

    wagon_list_pro::SperrFortschritt fortschritt(view, wochenberichtFortschrittText(),
                                                 QStringLiteral("exportFortschritt"));
    std::optional<QString> fehler;
    try {
        const DateTime wochenStart = DateTime::local(montag.year(), montag.month(), montag.day());
        co_await vm.loadWeekData(wochenStart);
        if (!self || !view)
            co_return;
        std::vector<bericht::WeeklyReportDay> tage;
        for (int i = 0; i < 7; ++i) {
            const QDate datum = montag.addDays(i);
            bericht::WeeklyReportDay tag;
            tag.date = datum;
            if (const DayData* geladen =
                    vm.dayAt(vm.getPageIndexForDate(DateTime::local(datum.year(), datum.month(), datum.day()))))
                tag.dayData = *geladen;
            tage.push_back(std::move(tag));
        }
        const compat::ProtokollKopf kopf = co_await umgebung.kopf();
        if (!self || !view)
            co_return;
        const std::optional<QString> name = vm.anzeigename();
        for (bericht::WeeklyReportDay& tag : tage) {
            const std::optional<roster_admin::TagesberichtZahlen> zahlen =
                co_await zahlenDesTages(umgebung.zahlen, tag.date, name.has_value());
            if (!self || !view)
                co_return;
            const veyl::roster::DailyHourStats stunden =
                veyl::roster::calculateStatsForDay(tag.dayData, tag.date, vm.rosterSettings.workTimePolicy);
            tag.planHours = stundenAus(stunden.plannedTime);
            tag.actualHours = stundenAus(stunden.workTime);
            if (zahlen) {
                tag.nightHours = zahlen->nachtStunden;
                tag.sundayHours = zahlen->sonntagsStunden;
                tag.holidayHours = zahlen->feiertagsStunden;
                tag.vma = zahlen->verpflegung;
            }
        }
        bericht::WochenberichtEingaben e;
        e.displayName = name && !name->isEmpty() ? *name : unbekannterName();
        e.isDriverView = vm.isDriverView;
        e.payBreakTime = vm.payBreakTime();
        e.companyName = kopf.firma.name;
        e.companyAddress = kopf.firma.anschrift;
        e.companyFooter = kopf.firma.fussZeile;
        e.logoBytes = kopf.logo;
        e.accountingContactName = vm.rosterSettings.accountingContactName;
        e.accountingContactPhone = vm.rosterSettings.accountingContactPhone;
        e.accountingEmail = vm.rosterSettings.accountingEmail;
        e.ersterTag = montag;
        const bericht::Wochenbericht bericht(e, umgebung.uhr());
        const QByteArray bytes = bericht.wochenberichtBytes(tage);
        fortschritt.schliessen();
        qDebug().noquote() << QStringLiteral("Wochenbericht: ") + bericht.dateiname();
        bericht::berichtAusgeben(view, bytes, bericht.dateiname(), umgebung.ausgabe);
    } catch (...) {
        fehler = exportFehlerText(std::current_exception());
    }
    fortschritt.schliessen();
    if (fehler && self && view)
        showErrorSnackBar(*fehler);
}

QCoro::Task<void> DienstplanExport::showCalendarDialog()
{
    QPointer<DienstplanExport> self(this);
    QPointer<DienstplanView> view(&m_view);
    const QDate gezeigt = getDateForPage(m_view.pager()->page()).date();
    const QDate erster = getDateForPage(0).date();
    const QDate letzter = getDateForPage(kRosterPageCount - 1).date();
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QWidget* eltern = view.data();
    const std::optional<QDate> gewaehlt = co_await showVeylDatePicker(eltern, gezeigt, erster, letzter, deutsch);
    if (!self || !view || !gewaehlt)
        co_return;
    view->springeZuTag(*gewaehlt);
}

} // namespace veyl::legacy::roster
