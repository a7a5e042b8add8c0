#include "tagesformular_steuerung.h"

#include "betriebsstellen_datei.h"
#include "monats_editor_stand.h"

#include "features/roster_activities/roster_activity_picker.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/keepers/evu_service.h"
#include "legacy/roster/schichtpapiere_im_dienstplan.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/taxi_hotel/hotel_data.h"
#include "legacy/wagon_list_pro/pro_daten.h"

#include "components/veyl_pickers.h"
#include "components/veyl_widgets.h"
#include "hotels/hotel_service.h"
#include "identity/identity.h"
#include "roster/report_confirmations.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::month_editor {

using compat::ContactPersonItem;
using compat::EvuContact;
using hotel::HotelData;

namespace {

// ---- the program's dialogs ------------------------------------------------------------

QCoro::Task<std::optional<QTime>> tfsZeitWaehlen(QWidget* kontext, QTime anfang)
{
    co_return co_await showVeylTimePicker(kontext, anfang);
}

// The German calendar with the help text as its title.
QCoro::Task<std::optional<QDate>> tfsDatumWaehlen(QWidget* kontext, QDate anfang, QDate erstes, QDate letztes,
                                                  QString hilfe)
{
    QPointer<VeylDatePickerDialog> dialog = new VeylDatePickerDialog(anfang, erstes, letztes, kontext);
    dialog->calendar()->setLocale(QLocale(QLocale::German, QLocale::Germany));
    dialog->setWindowTitle(hilfe);
    dialog->open();
    const int ergebnis = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QDate> gewaehlt;
    if (dialog && ergebnis == QDialog::Accepted)
        gewaehlt = dialog->selectedDate();
    if (dialog)
        dialog->deleteLater();
    co_return gewaehlt;
}

QCoro::Task<std::optional<QString>> tfsTaetigkeitWaehlen(QWidget* kontext, QString aktuell, QSet<VeylRole> rollen,
                                                         QStringList auswahl,
                                                         std::function<QCoro::Task<bool>(QString)> anlegen)
{
    co_return co_await roster_activities::showRosterActivityPicker(kontext, std::move(aktuell), std::move(rollen),
                                                                   std::move(auswahl), std::move(anlegen));
}

QCoro::Task<std::optional<QString>> tfsOrtSuchen(QWidget* kontext, QStringList orte, compat::SearchHistoryService* verlauf,
                                                 std::function<QStringList(QString)> hinzufuegen)
{
    compat::GenericSearchConfig<QString> c;
    c.title = QStringLiteral("Ort");
    c.hintText = QStringLiteral("Suchen...");
    c.items = std::move(orte);
    c.historyKey = QStringLiteral("history_admin_location");
    c.searchHistoryService = verlauf;
    // An empty query key matches nothing.
    c.filter = [](const QString& ort, const QString& anfrage) {
        const QString schluessel = compat::genericSearchKey(anfrage);
        return !schluessel.isEmpty() && compat::genericSearchKey(ort).contains(schluessel);
    };
    c.itemLabel = [](const QString& ort) { return ort; };
    c.itemBuilder = [](QWidget* parent, const QString& ort) {
        return static_cast<QWidget*>(VeylStyle::label(ort, "bodyLarge", parent));
    };
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    auto* dialog = new compat::GenericSearchDialog<QString>(std::move(c));
    QPointer<compat::GenericSearchDialog<QString>> wache(dialog);
    dialog->setOnAddNew([wache, hinzufuegen = std::move(hinzufuegen)](const QString& text) {
        if (!wache || !hinzufuegen)
            return;
        wache->setItems(hinzufuegen(text));
    });
    co_return co_await compat::showGenericSearchDialog<QString>(kontext, dialog);
}

template <typename T>
QCoro::Task<std::optional<T>> tfsKeineWahl()
{
    co_return std::nullopt;
}

// The directory's creation through the tenant's hotel service.
class TfsHotelAnlage : public legacy::taxi_hotel::HotelCreator {
public:
    explicit TfsHotelAnlage(hotels::HotelService dienst) : m_dienst(std::move(dienst)) {}
    QCoro::Task<HotelData> anlegen(std::optional<QString> notes, std::optional<QString> email, QString name,
                                   std::optional<QString> location, std::optional<QString> phoneNumber) override
    {
        return m_dienst.anlegen(std::move(name), std::move(phoneNumber), std::move(location), std::move(notes),
                                std::move(email));
    }

private:
    hotels::HotelService m_dienst;
};

// The customer creation of the search through the wagon lists' data facade.
class TfsEvuSpeicher : public compat::EvuContactSaver {
public:
    QCoro::Task<bool> speichereEvuKontakt(EvuContact kunde) override
    {
        return m_daten.speichereEvuKontakt(std::move(kunde));
    }

private:
    wagon_list_pro::ProDaten m_daten;
};

QCoro::Task<QList<HotelData>> tfsHotelsLaden(compat::Ruduvuza basis)
{
    hotels::HotelService dienst(basis.speicher(), basis.sessions());
    co_return co_await dienst.getAllHotels();
}

QCoro::Task<QList<EvuContact>> tfsKundenLaden(compat::Ruduvuza basis)
{
    keepers::EvuService dienst(basis.speicher(), basis.sessions());
    co_return co_await dienst.loadAllEvuContactsCombined();
}

template <typename T>
void tfsNachNamenSortieren(QList<T>& liste)
{
    std::stable_sort(liste.begin(), liste.end(),
                     [](const T& a, const T& b) { return a.name().toLower() < b.name().toLower(); });
}

} // namespace

TagesformularDialoge TagesformularDialoge::standard(compat::SearchHistoryService* verlauf,
                                                    compat::EvuContactSaver* evuSpeicher,
                                                    legacy::taxi_hotel::HotelCreator* hotelAnlage)
{
    TagesformularDialoge d;
    d.zeit = [](QWidget* kontext, QTime anfang) { return tfsZeitWaehlen(kontext, anfang); };
    d.datum = [](QWidget* kontext, QDate anfang, QDate erstes, QDate letztes, QString hilfe) {
        return tfsDatumWaehlen(kontext, anfang, erstes, letztes, std::move(hilfe));
    };
    d.taetigkeit = [](QWidget* kontext, QString aktuell, QSet<VeylRole> rollen, QStringList auswahl,
                      std::function<QCoro::Task<bool>(QString)> anlegen) {
        return tfsTaetigkeitWaehlen(kontext, std::move(aktuell), std::move(rollen), std::move(auswahl),
                                    std::move(anlegen));
    };
    d.ort = [verlauf](QWidget* kontext, QStringList orte, std::function<QStringList(QString)> hinzufuegen) {
        return tfsOrtSuchen(kontext, std::move(orte), verlauf, std::move(hinzufuegen));
    };
    d.evu = [verlauf, evuSpeicher](QWidget* kontext, QList<EvuContact> kunden, std::function<void()> neuLaden) {
        if (!evuSpeicher)
            return tfsKeineWahl<EvuContact>();
        return compat::GlobalSearchHelper::searchEvu(kontext, *evuSpeicher, std::move(kunden), verlauf,
                                                     std::move(neuLaden));
    };
    d.ansprechpartner = [verlauf](QWidget* kontext, QList<ContactPersonItem> personen) {
        return compat::GlobalSearchHelper::searchContactPerson(std::move(personen), kontext, verlauf);
    };
    d.hotel = [verlauf, hotelAnlage](QWidget* kontext, QList<HotelData> hotels) {
        if (!hotelAnlage)
            return tfsKeineWahl<HotelData>();
        return compat::GlobalSearchHelper::searchHotel(std::move(hotels), kontext, verlauf, *hotelAnlage);
    };
    d.hotelVorschlag = [verlauf](QWidget* kontext, QList<HotelData> vorschlaege, QString station) {
        compat::GenericSearchConfig<HotelData> c;
        c.title = QStringLiteral("Hotels bei ") + station;
        c.hintText = QStringLiteral("Hotelname suchen...");
        c.items = std::move(vorschlaege);
        c.historyKey = QString::fromLatin1(compat::GlobalSearchHelper::kHotelHistory);
        c.searchHistoryService = verlauf;
        c.filter = &compat::GlobalSearchHelper::hotelMatches;
        c.itemLabel = [](const HotelData& h) { return h.name; };
        c.itemBuilder = [](QWidget* parent, const HotelData& h) {
            auto* zeile = new QWidget(parent);
            auto* spalte = new QVBoxLayout(zeile);
            spalte->setContentsMargins(0, 0, 0, 0);
            spalte->addWidget(VeylStyle::label(h.name, "titleSmall", zeile));
            spalte->addWidget(VeylStyle::label(h.location.value_or(QStringLiteral("Kein Standort")), "bodySmall", zeile));
            return zeile;
        };
        c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
        c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
        return compat::showGenericSearch(kontext, std::move(c));
    };
    return d;
}

// ---- TagesformularSteuerung -------------------------------------------------------------------

struct TagesformularSteuerung::Eigenes {
    std::unique_ptr<TfsEvuSpeicher> evuSpeicher;
    std::unique_ptr<TfsHotelAnlage> hotelAnlage;
    std::unique_ptr<ReportConfirmationRepository> bestaetigungen;
};

TagesformularSteuerung::TagesformularSteuerung(MonatsEditorSeite& seite, Quellen quellen,
                                               std::unique_ptr<BetriebsstellenDatei> datei,
                                               TagesformularDialoge dialoge, QObject* parent)
    : QObject(parent), m_seite(seite), m_quellen(std::move(quellen)), m_datei(std::move(datei)),
      m_dialoge(std::move(dialoge))
{
}

TagesformularSteuerung::~TagesformularSteuerung() = default;

std::unique_ptr<TagesformularSteuerung> TagesformularSteuerung::fuerSeite(MonatsEditorSeite& seite, QObject* parent)
{
    const compat::Ruduvuza basis;
    Quellen quellen;
    quellen.hotels = [basis] { return tfsHotelsLaden(basis); };
    quellen.evuKontakte = [basis] { return tfsKundenLaden(basis); };
    const std::optional<VeylSession> sitzung = basis.sitzung();
    const QString mandant = sitzung ? sitzung->tenant().value() : QString();
    auto datei = std::make_unique<BetriebsstellenDatei>(BetriebsstellenDatei::pfadFuer(mandant));

    auto eigenes = std::make_unique<Eigenes>();
    eigenes->evuSpeicher = std::make_unique<TfsEvuSpeicher>();
    eigenes->hotelAnlage = std::make_unique<TfsHotelAnlage>(hotels::HotelService(basis.speicher(), basis.sessions()));
    if (basis.speicher() && basis.sessions())
        eigenes->bestaetigungen = std::make_unique<ReportConfirmationRepository>(*basis.speicher(), *basis.sessions());
    TagesformularDialoge dialoge = TagesformularDialoge::standard(
        &compat::SearchHistoryService::instance(), eigenes->evuSpeicher.get(), eigenes->hotelAnlage.get());
    auto steuerung = std::make_unique<TagesformularSteuerung>(seite, std::move(quellen), std::move(datei),
                                                              std::move(dialoge), parent);
    steuerung->m_bestaetigungen = eigenes->bestaetigungen.get();
    steuerung->m_eigenes = std::move(eigenes);
    return steuerung;
}

QCoro::Task<void> TagesformularSteuerung::vorschlagslistenLaden()
{
    QPointer<TagesformularSteuerung> selbst(this);
    QCoro::Task<QList<HotelData>> hotelFrage = m_quellen.hotels();
    QList<HotelData> hotels = co_await std::move(hotelFrage);
    if (!selbst)
        co_return;
    QCoro::Task<QList<EvuContact>> kundenFrage = m_quellen.evuKontakte();
    QList<EvuContact> kunden = co_await std::move(kundenFrage);
    if (!selbst || !m_seite.angezeigt())
        co_return;
    std::stable_sort(hotels.begin(), hotels.end(),
                     [](const HotelData& a, const HotelData& b) { return a.name.toLower() < b.name.toLower(); });
    tfsNachNamenSortieren(kunden);
    m_evuKontakte = std::move(kunden);
    m_seite.stand().hotels = std::move(hotels);
    emit geaendert();
    emit m_seite.stand().geaendert();
}

void TagesformularSteuerung::ortsvorschlaegeLaden()
{
    const std::optional<QStringList> namen = m_datei->namen();
    if (!namen || !m_seite.angezeigt())
        return;
    m_ortsvorschlaege = *namen;
    emit geaendert();
}

void TagesformularSteuerung::ortHinzufuegen(const QString& name)
{
    if (m_datei->hinzufuegen(name))
        ortsvorschlaegeLaden();
}

QCoro::Task<bool> TagesformularSteuerung::taetigkeitAnlegen(QString name)
{
    QPointer<TagesformularSteuerung> selbst(this);
    const QStringList angeboten = m_seite.stand().activities;
    QCoro::Task<bool> anlage = m_seite.daten().taetigkeitAnlegen(name, angeboten);
    const bool angelegt = co_await std::move(anlage);
    if (!selbst || !m_seite.angezeigt())
        co_return angelegt;
    QStringList& auswahl = m_seite.stand().activities;
    if (!auswahl.contains(name)) {
        auswahl.append(name);
        std::sort(auswahl.begin(), auswahl.end());
        emit m_seite.stand().geaendert();
    }
    co_return angelegt;
}

QList<std::optional<QString>> TagesformularSteuerung::schichtTexte() const
{
    const std::shared_ptr<day_document::DayData> tag = m_seite.stand().dayData;
    if (!tag)
        return {};
    return roster::schichtpapierLabels(*tag);
}

} // namespace veyl::legacy::month_editor
