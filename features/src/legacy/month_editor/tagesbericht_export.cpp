#include "tagesbericht_export.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/veyl_file_opener.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "errors/failure_text.h"
#include "identity/identity.h"
#include "personnel/personnel_repositories.h"
#include "roster/roster_settings_repository.h"

#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <vector>

namespace veyl::legacy::month_editor {

using roster_admin::TagesberichtZahlen;
using roster_admin::TagesberichtZahlenQuelle;

namespace {

const QString kTbKeineMonatsrechnung = QStringLiteral("Monatsrechnung fuer den Tagesbericht nicht ladbar: ");

// One wait for the figures: finished by the source or by the time limit,
// whichever comes first; the later one changes nothing.
struct TbZahlenWarten {
    bool fertig = false;
    std::optional<TagesberichtZahlen> ergebnis;
    std::vector<std::coroutine_handle<>> wartende;

    void beenden(std::optional<TagesberichtZahlen> wert)
    {
        if (fertig)
            return;
        fertig = true;
        ergebnis = std::move(wert);
        for (std::coroutine_handle<> h : std::exchange(wartende, {}))
            h.resume();
    }
};

// Holds a plain pointer: the awaiting coroutine keeps the wait alive.
struct TbWarteAuf {
    TbZahlenWarten* warten;
    bool await_ready() const noexcept { return warten->fertig; }
    void await_suspend(std::coroutine_handle<> h) { warten->wartende.push_back(h); }
    void await_resume() const noexcept {}
};

QCoro::Task<void> tbZahlenHolen(std::shared_ptr<TagesberichtZahlenQuelle> quelle,
                                std::shared_ptr<TbZahlenWarten> warten, QDate tag)
{
    std::optional<TagesberichtZahlen> zahlen;
    try {
        zahlen = co_await quelle->zahlen(tag);
    } catch (...) {
        if (!warten->fertig)
            compat::compatLog(kTbKeineMonatsrechnung + veylFailureText(std::current_exception()));
        warten->beenden(std::nullopt);
        co_return;
    }
    warten->beenden(std::move(zahlen));
}

void tbFehlerProtokoll(const QString& fehler)
{
    compat::compatLog(QStringLiteral("========== TAGESBERICHT-AUFRUF FEHLER (Personalakte/Admin) =========="));
    compat::compatLog(QStringLiteral("Admin PDF Export Fehler: ") + fehler);
    compat::compatLog(QString(69, QLatin1Char('=')));
}

} // namespace

QCoro::Task<std::optional<TagesberichtZahlen>> tagesberichtKennzahlen(std::shared_ptr<TagesberichtZahlenQuelle> quelle,
                                                                      QDate tag, std::chrono::milliseconds limit)
{
    if (!quelle)
        co_return std::nullopt;
    auto warten = std::make_shared<TbZahlenWarten>();
    QTimer::singleShot(limit, [warten, limit] {
        if (warten->fertig)
            return;
        compat::compatLog(kTbKeineMonatsrechnung + QStringLiteral("Zeitlimit von ")
                          + QString::number(limit.count() / 1000.0) + QStringLiteral(" s überschritten"));
        warten->beenden(std::nullopt);
    });
    [[maybe_unused]] QCoro::Task<void> laeuft = tbZahlenHolen(quelle, warten, tag);
    co_await TbWarteAuf{warten.get()};
    co_return std::optional<TagesberichtZahlen>(warten->ergebnis);
}

namespace {

// The figure source as the report writer asks it, with the time limit.
class TbZahlenMitLimit final : public TagesberichtZahlenQuelle {
public:
    TbZahlenMitLimit(std::shared_ptr<TagesberichtZahlenQuelle> quelle, std::chrono::milliseconds limit)
        : m_quelle(std::move(quelle)), m_limit(limit)
    {
    }
    QCoro::Task<std::optional<TagesberichtZahlen>> zahlen(QDate datum) override
    {
        return tagesberichtKennzahlen(m_quelle, datum, m_limit);
    }

private:
    std::shared_ptr<TagesberichtZahlenQuelle> m_quelle;
    std::chrono::milliseconds m_limit;
};

} // namespace

// ---- VerwaltungTagesberichtDaten ---------------------------------------------------

VerwaltungTagesberichtDaten::VerwaltungTagesberichtDaten(const compat::Ruduvuza& basis, QString mitarbeiterId,
                                                         DateTime jetzt)
    : m_basis(std::make_unique<compat::Ruduvuza>(basis)), m_mitarbeiterId(std::move(mitarbeiterId)), m_jetzt(jetzt)
{
}

VerwaltungTagesberichtDaten::~VerwaltungTagesberichtDaten() = default;

QCoro::Task<std::optional<personnel_file::HrEmployeeData>> VerwaltungTagesberichtDaten::vertrag()
{
    std::optional<personnel_file::HrEmployeeData> ergebnis;
    VeylStore* store = m_basis->speicher();
    const std::optional<VeylSession> sitzung = m_basis->sitzung();
    if (!store || !sitzung || m_mitarbeiterId.isEmpty())
        co_return ergebnis;
    try {
        const FixedSession akte(sitzung->forEmployee(UserId(m_mitarbeiterId)));
        personnel::OwnHrRecordRepository repository(*store, akte);
        const std::optional<VeylRecord> record = co_await repository.contract();
        if (record)
            ergebnis = personnel_file::HrEmployeeData::fromDocument(record->id, m_mitarbeiterId, record->data, m_jetzt);
    } catch (...) {
        // The report prints without address and personnel number then.
        compat::compatLog(QStringLiteral("Vertragsdaten für den Tagesbericht nicht lesbar: ")
                          + veylFailureText(std::current_exception()));
        ergebnis.reset();
    }
    co_return ergebnis;
}

QCoro::Task<::veyl::roster::TenantRosterSettings> VerwaltungTagesberichtDaten::vorgaben()
{
    ::veyl::roster::TenantRosterSettings einstellungen;
    VeylStore* store = m_basis->speicher();
    const VeylSessionSource* sitzungen = m_basis->sessions();
    if (!store || !sitzungen)
        co_return einstellungen;
    try {
        ::veyl::roster::TenantRosterSettingsRepository repository(*store, *sitzungen);
        einstellungen = co_await repository.own();
    } catch (...) {
        compat::compatLog(QStringLiteral("Mandantenvorgaben für den Tagesbericht nicht lesbar: ")
                          + veylFailureText(std::current_exception()));
        einstellungen = ::veyl::roster::TenantRosterSettings();
    }
    co_return einstellungen;
}

QCoro::Task<int> VerwaltungTagesberichtDaten::urlaubstage(int jahr)
{
    const roster_admin::DienstplanVerwaltungDaten daten(*m_basis);
    const DateTime von = DateTime::local(jahr, 1, 1);
    const DateTime bis = DateTime::local(jahr, 12, 31);
    const roster_admin::TageKarte tage = co_await daten.tage(m_mitarbeiterId, von, bis);
    int anzahl = 0;
    for (const auto& [schluessel, tag] : tage) {
        const VeylValue status = tag.value(u"dayStatus");
        if (status.isText() && status.toText() == u"urlaub")
            ++anzahl;
    }
    co_return anzahl;
}

// ---- Sources -----------------------------------------------------------------------

TagesberichtExportQuellen tagesberichtExportQuellen(const compat::Ruduvuza& basis)
{
    TagesberichtExportQuellen q;
    q.daten = [basis](compat::AppUser nutzer, DateTime jetzt) -> std::unique_ptr<roster_admin::TagesberichtDaten> {
        return std::make_unique<VerwaltungTagesberichtDaten>(basis, nutzer.id, jetzt);
    };
    q.zahlen = [](compat::AppUser) -> std::shared_ptr<TagesberichtZahlenQuelle> {
        return std::make_shared<roster_admin::KeineTagesberichtZahlen>();
    };
    q.oeffnen = [](QString pfad) { return compat::VeylFileOpening::openWithDefaultProgram(pfad); };
    return q;
}

// ---- TagesberichtExport ------------------------------------------------------------

TagesberichtExport::TagesberichtExport(MonatsEditorSeite& seite, TagesberichtExportQuellen quellen, QObject* parent)
    : QObject(parent), m_seite(seite), m_quellen(std::move(quellen))
{
}

QString TagesberichtExport::fehlerText(const QString& fehler)
{
    return QStringLiteral("Fehler beim PDF-Export: ") + fehler;
}

QCoro::Task<void> TagesberichtExport::exportieren(std::optional<int> schicht)
{
    QPointer<TagesberichtExport> self(this);
    MonatsEditorStand& stand = m_seite.stand();
    if (!stand.dayData || !stand.selectedDay || stand.selectedUser.id.isEmpty())
        co_return;
    stand.isLoading = true;
    Q_EMIT stand.geaendert();

    const compat::AppUser nutzer = stand.selectedUser;
    const QDate datum = stand.selectedDay->toLocal().date();
    // The narrowed day is a copy; the form stays as it is.
    day_document::DayData berichtsTag =
        schicht ? roster_admin::tagFuerSchicht(*stand.dayData, *schicht) : day_document::DayData(*stand.dayData);
    const DateTime jetzt = m_seite.jetzt();
    m_letzterPfad.clear();

    QString pfad;
    std::optional<QString> fehler;
    try {
        std::unique_ptr<roster_admin::TagesberichtDaten> daten = m_quellen.daten(nutzer, jetzt);
        std::shared_ptr<TagesberichtZahlenQuelle> quelle = m_quellen.zahlen ? m_quellen.zahlen(nutzer) : nullptr;
        TbZahlenMitLimit zahlen(quelle, m_quellen.zahlenLimit);
        roster_admin::DailyReportPdfService::Umgebung umgebung = m_quellen.umgebung;
        pfad = co_await roster_admin::tagesberichtPdfSchreiben(datum, std::move(berichtsTag), nutzer, *daten, zahlen,
                                                               std::move(umgebung));
    } catch (...) {
        fehler = veylFailureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (fehler) {
        tbFehlerProtokoll(*fehler);
        if (m_seite.angezeigt())
            roster_admin::meldung(m_seite.seitenWidget(), fehlerText(*fehler));
    } else if (!pfad.isEmpty()) {
        m_letzterPfad = pfad;
        // The path goes to the opener as it is; the platform builds its own
        // form of it.
        const bool geoeffnet = m_quellen.oeffnen && m_quellen.oeffnen(pfad);
        if (!geoeffnet && m_seite.angezeigt())
            roster_admin::meldung(m_seite.seitenWidget(),
                                  QStringLiteral("Datei erstellt, konnte aber nicht geöffnet werden: ") + pfad);
    }
    m_seite.stand().isLoading = false;
    Q_EMIT m_seite.stand().geaendert();
}

} // namespace veyl::legacy::month_editor
