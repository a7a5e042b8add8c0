#include "train_edit_dialog.h"

#include "raster.h"
#include "train_edit_auswahl.h"
#include "tf_vorschlag.h"

#include "async/veyl_detach.h"
#include "collection/veyl_collections.h"
#include "data/operating_points.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "dispatch/qualification_basis.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "hotels/hotel_service.h"
#include "identity/identity.h"
#include "legacy/compat/app_user.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/keepers/evu_service.h"
#include "legacy/personal_kern/einsatz_qualifikation.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "veyl_mandant.h"

#include "features/roster_day/hotel_schnellanlage.h"
#include "features/shift_documents/shift_document_texts.h"
#include "features/shift_documents/shift_documents_upload_section.h"
#include "veyl_localizations.h"

#include "components/veyl_banner.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::veyl_commander {

Q_LOGGING_CATEGORY(veylTrainEditLog, "veyl.veyl_commander.train_edit")

using dispatch::TrainRun;
using dispatch::TrainRunStatus;
using personnel_file::TrainDriver;

namespace {

const QString kTrainEditNichtGeladen = QStringLiteral("Daten nicht geladen – erneut öffnen");
const QString kTrainEditUnlesbar = QStringLiteral("unlesbar");

QCoro::Task<std::optional<VeylMap>> trainEditGespeichert(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions());
    const std::optional<VeylDocument> document = co_await service.storedTrainRun(id);
    if (!document)
        co_return std::nullopt;
    co_return document->data();
}

QCoro::Task<QList<TrainDriver>> trainEditFahrer(compat::Ruduvuza basis)
{
    dispatch::PlannerData daten(basis.speicher(), basis.sessions());
    const dispatch::PlannerRecords<TrainDriver> gelesen = co_await daten.tf();
    QList<TrainDriver> mitKonto;
    for (const TrainDriver& f : gelesen.records) {
        if (!f.firebaseUserId.trimmed().isEmpty())
            mitKonto.append(f);
    }
    co_return mitKonto;
}

QCoro::Task<QList<EditorKonto>> trainEditKonten(compat::Ruduvuza basis)
{
    dispatch::PlannerData daten(basis.speicher(), basis.sessions());
    const QList<VeylDocument> dokumente = co_await daten.konten();
    QList<EditorKonto> konten;
    for (const VeylDocument& d : dokumente) {
        const compat::AppUser user = compat::AppUser::fromMap(d.id(), d.data());
        const QString name = user.displayName.value_or(QString()).trimmed();
        konten.append({user.id, name.isEmpty() ? user.email : name, user.email,
                       user.roles.isEmpty() ? QStringLiteral("user") : user.roles.first()});
    }
    co_return konten;
}

QCoro::Task<QList<directory::RailwayUndertakingContact>> trainEditPartner(compat::Ruduvuza basis)
{
    legacy::keepers::EvuService service(basis.speicher(), basis.sessions());
    QList<directory::RailwayUndertakingContact> alle = co_await service.loadAllEvuContactsCombined();
    std::stable_sort(alle.begin(), alle.end(), [](const auto& a, const auto& b) {
        return a.name().toLower() < b.name().toLower();
    });
    co_return alle;
}

QCoro::Task<QList<EditorLok>> trainEditLoks(compat::Ruduvuza basis, QString mandant)
{
    VeylStore* store = basis.speicher();
    const VeylSessionSource* sessions = basis.sessions();
    if (!store || !sessions)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const VeylQuery query = VeylQuery::of(collections::locomotives, sessions->requireSession());
    const QList<VeylDocument> dokumente = co_await store->fetch(query);
    QList<EditorLok> loks;
    for (const VeylDocument& d : dokumente) {
        const VeylMap& m = d.data();
        const std::optional<QString> tenant = m.value(u"tenantId").textForm();
        // Another tenant's locomotives are not offered; shared ones are.
        if (tenant && !tenant->isEmpty() && *tenant != mandant)
            continue;
        loks.append({d.id(), m.value(u"Loknummer").textForm().value_or(QString()),
                     m.value(u"Baureihennummer").textForm().value_or(QString()), tenant && *tenant == mandant});
    }
    co_return loks;
}

QCoro::Task<QList<hotel::HotelData>> trainEditHotels(compat::Ruduvuza basis)
{
    hotels::HotelService service(basis.speicher(), basis.sessions());
    co_return co_await service.getAllHotels();
}

QCoro::Task<staff::EinsatzQualiGrund> trainEditQualiGrund(compat::Ruduvuza basis, QList<TrainDriver> fahrer)
{
    std::optional<QMap<QString, DateTime>> keine;
    co_return co_await dispatch::EinsatzQualifikation::einsatzQualiGrundLaden(basis.speicher(), basis.sessions(),
                                                                              std::move(fahrer), std::move(keine));
}

QCoro::Task<dispatch::TrainRunSaveResult> trainEditSpeichern(compat::Ruduvuza basis, TrainRun run, VeylMap roh)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.saveTrainRunKeeping(std::move(run), std::move(roh));
}

QCoro::Task<void> trainEditLoeschen(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_await service.deleteTrainRun(std::move(id));
}

QCoro::Task<int> trainEditPapierAnzahl(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.papierAnzahl(std::move(id));
}

QCoro::Task<QList<hotel::HotelData>> trainEditHotelVorschlaege(compat::Ruduvuza basis, QString station)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.suggestHotelsForStation(std::move(station));
}

QCoro::Task<std::optional<QString>> trainEditPapierEmpfaenger(compat::Ruduvuza basis, std::optional<QString> fahrer)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.papierEmpfaenger(std::move(fahrer));
}

QCoro::Task<int> trainEditPapiereLoeschen(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.papiereLoeschen(std::move(id));
}

QCoro::Task<std::optional<std::pair<QString, QString>>> trainEditPapierZiel(compat::Ruduvuza basis, QString id)
{
    dispatch::PlannerService service(basis.speicher(), basis.sessions(), nullptr, basis.files());
    co_return co_await service.papierZiel(std::move(id));
}

QCoro::Task<std::optional<shift_documents::ShiftDocumentTarget>> trainEditPapierZielNach(
    std::function<QCoro::Task<std::optional<std::pair<QString, QString>>>(QString)> ziel, QString id)
{
    if (!ziel)
        co_return std::nullopt;
    const std::optional<std::pair<QString, QString>> wohin = co_await ziel(id);
    if (!wohin)
        co_return std::nullopt;
    co_return shift_documents::ShiftDocumentTarget{wohin->second, wohin->first};
}

bool trainEditFrage(QWidget* parent, QString titel, QString text, QString ja)
{
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    QPushButton* bestaetigt = box.addButton(ja, QMessageBox::DestructiveRole);
    bestaetigt->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
    box.exec();
    return box.clickedButton() == bestaetigt;
}

const QStringList& trainEditZugarten()
{
    static const QStringList arten{QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("E")};
    return arten;
}

const QStringList& trainEditBremsstellungen()
{
    static const QStringList stellungen{QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("R")};
    return stellungen;
}

const QList<TrainRunStatus>& trainEditStatus()
{
    static const QList<TrainRunStatus> status{TrainRunStatus::draft,    TrainRunStatus::requested,
                                              TrainRunStatus::approved, TrainRunStatus::running,
                                              TrainRunStatus::finished, TrainRunStatus::cancelled};
    return status;
}

VeylBannerLevel trainEditStufe(staff::AssignmentHintKind kind)
{
    switch (kind) {
    case staff::AssignmentHintKind::deadlineDueSoon:
        return VeylBannerLevel::info;
    case staff::AssignmentHintKind::vehicleSeriesMissing:
    case staff::AssignmentHintKind::locationKnowledgeMissing:
        return VeylBannerLevel::warning;
    default:
        return VeylBannerLevel::critical;
    }
}

QFrame* trainEditTrenner()
{
    auto* linie = new QFrame;
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    return linie;
}

QLabel* trainEditUeberschrift(const QString& text)
{
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QWidget* trainEditNebeneinander(QWidget* links, QWidget* rechts)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(links, 1);
    l->addWidget(rechts, 1);
    return zeile;
}

} // namespace

TrainEditQuellen trainEditQuellen(const compat::Ruduvuza& basis)
{
    TrainEditQuellen q;
    q.mandant = [basis] {
        const std::optional<VeylSession> s = basis.sitzung();
        return VeylMandant::aufloesen(s ? std::optional<QString>(s->tenant().value()) : std::nullopt, false)
            .value_or(QStringLiteral("default"));
    };
    q.gespeichert = [basis](QString id) { return trainEditGespeichert(basis, std::move(id)); };
    q.stationen = [] { return data_files::OperatingPoints::load(); };
    q.fahrer = [basis] { return trainEditFahrer(basis); };
    q.konten = [basis] { return trainEditKonten(basis); };
    q.partner = [basis] { return trainEditPartner(basis); };
    q.loks = [basis](QString mandant) { return trainEditLoks(basis, std::move(mandant)); };
    q.hotels = [basis] { return trainEditHotels(basis); };
    q.hotelVorschlaege = [basis](QString station) { return trainEditHotelVorschlaege(basis, std::move(station)); };
    q.hotelAnlegen = [](QWidget* context, QString name) {
        return roster_day::zeigeHotelSchnellanlage(context, std::move(name));
    };
    q.qualiGrund = [basis](QList<TrainDriver> fahrer) { return trainEditQualiGrund(basis, std::move(fahrer)); };
    q.speichern = [basis](TrainRun run, VeylMap roh) { return trainEditSpeichern(basis, std::move(run), std::move(roh)); };
    q.loeschen = [basis](QString id) { return trainEditLoeschen(basis, std::move(id)); };
    q.vorschlagen = [](QWidget* parent, QList<TrainDriver> fahrer, std::optional<QString> ohne, TrainRun run) {
        return showTfVorschlaege(parent, fahrer, ohne, run);
    };
    q.bestaetigen = &trainEditFrage;
    q.papiereSichtbar = [basis] {
        const std::optional<VeylSession> s = basis.sitzung();
        return basis.speicher() && basis.files() && s
               && s->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
    };
    q.papierAnzahl = [basis](QString id) { return trainEditPapierAnzahl(basis, std::move(id)); };
    q.papierEmpfaenger = [basis](std::optional<QString> fahrer) {
        return trainEditPapierEmpfaenger(basis, std::move(fahrer));
    };
    q.papiereLoeschen = [basis](QString id) { return trainEditPapiereLoeschen(basis, std::move(id)); };
    q.papierZiel = [basis](QString id) { return trainEditPapierZiel(basis, std::move(id)); };
    q.uhr = &DateTime::now;
    return q;
}

TrainEditDialog::TrainEditDialog(std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage,
                                 TrainEditQuellen quellen, QWidget* parent, bool laden)
    : QDialog(parent), m_bearbeitet(std::move(bearbeitet)), m_vorlage(std::move(vorlage)),
      m_start(vorbelegung(m_bearbeitet, m_vorlage)), m_quellen(std::move(quellen)), m_selbst(this)
{
    setObjectName(QStringLiteral("TrainEditDialog"));
    setModal(true);
    setWindowTitle(titel());
    m_form = formularAus(m_start, m_quellen.uhr());
    m_layout = new QVBoxLayout(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_verfuegbar = screen->availableSize();
    else
        m_verfuegbar = QSize(1280, 800);
    aufbauen();
    if (laden)
        detach(this->laden(), this, QStringLiteral("Zugfahrt laden"));
}

TrainEditDialog::~TrainEditDialog() = default;

QString TrainEditDialog::titel() const
{
    return m_bearbeitet ? QStringLiteral("Zugfahrt bearbeiten") : QStringLiteral("Neue Zugfahrt planen");
}

QCoro::Task<void> TrainEditDialog::laden()
{
    QPointer<TrainEditDialog> selbst(this);
    TrainEditQuellen q = m_quellen;
    const std::optional<TrainRun> bearbeitet = m_bearbeitet;
    QString mandant;
    std::optional<VeylMap> gespeichert;
    QList<data_files::OperatingPoint> stationen;
    QList<TrainDriver> fahrer;
    QList<EditorKonto> konten;
    QList<directory::RailwayUndertakingContact> partner;
    QList<EditorLok> loks;
    QList<hotel::HotelData> hotels;
    bool fehlgeschlagen = false;
    try {
        mandant = q.mandant();
        if (bearbeitet && !bearbeitet->id.isEmpty()) {
            QString id = bearbeitet->id;
            gespeichert = co_await q.gespeichert(id);
        }
        stationen = q.stationen();
        fahrer = co_await q.fahrer();
        std::exception_ptr kontenFehler;
        try {
            konten = co_await q.konten();
        } catch (...) {
            kontenFehler = std::current_exception();
        }
        if (kontenFehler)
            qCWarning(veylTrainEditLog).noquote() << QStringLiteral("Zugfahrt: Kontenliste nicht lesbar (")
                                                         + veylFailureText(kontenFehler) + QStringLiteral(") - weiter ohne.");
        partner = co_await q.partner();
        loks = co_await q.loks(mandant);
        hotels = co_await q.hotels();
        lokSortieren(loks);
    } catch (...) {
        qCWarning(veylTrainEditLog).noquote() << QStringLiteral("Fehler beim Laden der Daten: ")
                                                     + veylFailureText(std::current_exception());
        fehlgeschlagen = true;
    }
    if (!selbst)
        co_return;
    m_laedt = false;
    if (fehlgeschlagen) {
        // Saving now would drop the stored assignments the lists could not
        // show: the editor only shows what it has.
        m_ladenFehlgeschlagen = true;
        m_meldung = kTrainEditNichtGeladen;
        aufbauen();
        Q_EMIT geladen();
        co_return;
    }
    m_mandant = mandant;
    m_stationen = stationen;
    m_fahrer = fahrer;
    m_konten = konten;
    m_partner = partner;
    m_loks = loks;
    m_hotels = hotels;
    if (gespeichert) {
        const UnlesbareFelder unlesbar = unlesbareFelder(*gespeichert);
        m_form.abfahrtUnlesbar = unlesbar.abfahrt;
        m_form.ankunftUnlesbar = unlesbar.ankunft;
        m_form.statusUnlesbar = unlesbar.status;
        m_form.zugartUnlesbar = unlesbar.zugart;
    }
    m_quali.setzeGrund(staff::EinsatzQualiGrund::aus(m_fahrer));
    if (m_start)
        vorauswahl();
    if (m_start)
        qualiPruefen();
    aufbauen();
    if (m_start)
        detach(hotelVorschlaegeAktualisieren(), this, QStringLiteral("Hotelvorschläge"));
    Q_EMIT geladen();

    std::exception_ptr grundFehler;
    staff::EinsatzQualiGrund grund;
    try {
        grund = co_await q.qualiGrund(fahrer);
    } catch (...) {
        grundFehler = std::current_exception();
    }
    if (!selbst)
        co_return;
    if (grundFehler) {
        qCWarning(veylTrainEditLog).noquote() << QStringLiteral("Fehler beim Laden der Daten: ") + veylFailureText(grundFehler);
        co_return;
    }
    m_quali.setzeGrund(std::move(grund));
    qualiPruefen();
}

std::optional<TrainDriver> TrainEditDialog::personAus(const std::optional<QString>& id,
                                                      const std::optional<QString>& name) const
{
    if (!id)
        return std::nullopt;
    for (const TrainDriver& f : m_fahrer) {
        if (f.id == *id)
            return f;
    }
    for (const EditorKonto& k : m_konten) {
        if (k.id == *id)
            return platzhalterFahrer(k.id, k.name, k.email);
    }
    return ausVorbelegung(id, name);
}

void TrainEditDialog::vorauswahl()
{
    const TrainRun& run = *m_start;
    m_form.fahrer = personAus(run.driverId, run.driverName);
    m_form.kastelor = personAus(run.kastelorId, run.kastelorName);
    m_form.partner = partnerAus(m_partner, run.partnerId);
    if (run.locoId) {
        const auto treffer = std::find_if(m_loks.cbegin(), m_loks.cend(),
                                          [&](const EditorLok& l) { return l.nummer == *run.locoId; });
        if (treffer != m_loks.cend()) {
            m_form.lok = *treffer;
        } else if (!run.locoId->trimmed().isEmpty()) {
            // A stored locomotive that is not (or no longer) in the list
            // stays the run's locomotive.
            m_form.lok = EditorLok{QString(), *run.locoId, run.locoSeries.value_or(QString()), false};
        }
    }
    if (run.hotelDetails) {
        // The linked record first: a second house of the same name must
        // not take its place.
        m_gewaehltesHotel = hotelVorwahl(m_hotels, run.lodgingId, m_form.hotelName);
        m_form.hotelId = hotelVerknuepfung(m_gewaehltesHotel, m_form.hotelName);
    } else if (run.lodgingId) {
        m_form.hotelId = run.lodgingId;
    }
}

void TrainEditDialog::qualiPruefen()
{
    EditorQualiEingabe e;
    if (m_form.fahrer)
        e.fahrerId = m_form.fahrer->id;
    if (m_form.kastelor)
        e.kastelorId = m_form.kastelor->id;
    e.startStation = m_form.start;
    e.endStation = m_form.ziel;
    e.abfahrt = m_form.abfahrt;
    e.ankunft = m_form.ankunft;
    if (m_form.lok && !m_form.lok->baureihe.trimmed().isEmpty())
        e.baureihe = m_form.lok->baureihe.trimmed();
    e.vorbelegung = m_start;
    m_quali.pruefen(e, m_stationen, m_quellen.uhr());
    if (!m_hinweisPlatz)
        return;
    auto* platz = m_hinweisPlatz->layout();
    while (QLayoutItem* item = platz->takeAt(0)) {
        // The section may be running the slot that checks again.
        if (QWidget* alt = item->widget()) {
            alt->hide();
            alt->setParent(nullptr);
            alt->deleteLater();
        }
        delete item;
    }
    platz->addWidget(qualiHinweis());
}

void TrainEditDialog::setzeVerfuegbar(QSize groesse)
{
    m_verfuegbar = groesse;
    aufbauen();
}

void TrainEditDialog::setzeAbfahrt(const DateTime& wert)
{
    m_form.abfahrt = wert;
    m_form.abfahrtUnlesbar = false;
    qualiPruefen();
    aufbauen();
}

void TrainEditDialog::setzeAnkunft(const DateTime& wert)
{
    m_form.ankunft = wert;
    m_form.ankunftUnlesbar = false;
    qualiPruefen();
    aufbauen();
}

void TrainEditDialog::formularGeaendert()
{
    qualiPruefen();
    aufbauen();
}

void TrainEditDialog::fahrerVorschlagen()
{
    if (!m_quellen.vorschlagen || m_laedt || m_beschaeftigt)
        return;
    // The suggestions check the run's times: they must be readable first.
    m_fehler.clear();
    for (const FeldFehler& f : formularFehler(m_form))
        m_fehler.insert(f.feld, f.text);
    if (!m_fehler.isEmpty()) {
        aufbauen();
        return;
    }
    const TrainRun run = entwurf(m_form, m_bearbeitet);
    std::optional<QString> ohne;
    if (m_form.fahrer)
        ohne = m_form.fahrer->id;
    QPointer<TrainEditDialog> selbst(this);
    const std::optional<TrainDriver> gewaehlt = m_quellen.vorschlagen(this, m_fahrer, ohne, run);
    if (!selbst || !gewaehlt)
        return;
    m_form.fahrer = gewaehlt;
    formularGeaendert();
}

// Coroutine rules: core/src/async/README.md.
QCoro::Task<void> TrainEditDialog::hotelVorschlaegeAktualisieren()
{
    if (!m_quellen.hotelVorschlaege || m_form.ziel.isEmpty())
        co_return;
    QPointer<TrainEditDialog> self(this);
    QString station = m_form.ziel;
    QCoro::Task<QList<hotel::HotelData>> frage = m_quellen.hotelVorschlaege(station);
    QList<hotel::HotelData> antwort = co_await std::move(frage);
    if (!self)
        co_return;
    const bool warLeer = m_vorschlaege.isEmpty();
    m_vorschlaege = std::move(antwort);
    // The wide layout gives the row a grid cell only while it has chips.
    if (m_breit && !m_laedt && warLeer != m_vorschlaege.isEmpty())
        aufbauen();
    else
        vorschlaegeZeigen();
}

// One chip per suggested hotel, in the answer's order; none hides the row.
void TrainEditDialog::vorschlaegeZeigen()
{
    if (!m_vorschlagPlatz)
        return;
    auto* rollen = static_cast<QScrollArea*>(m_vorschlagPlatz.data());
    auto* l = static_cast<QHBoxLayout*>(rollen->widget()->layout());
    while (QLayoutItem* item = l->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    int hoehe = 0;
    for (qsizetype i = 0; i < m_vorschlaege.size(); ++i) {
        auto* chip = VeylStyle::outlinedButton(m_vorschlaege.at(i).name);
        chip->setObjectName(QStringLiteral("hotelVorschlag"));
        QFont klein = chip->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        chip->setFont(klein);
        connect(chip, &QPushButton::clicked, this, [this, hotel = m_vorschlaege.at(i)] { hotelWaehlen(hotel); });
        l->addWidget(chip);
        hoehe = std::max(hoehe, chip->sizeHint().height());
    }
    l->addStretch(1);
    if (hoehe > 0)
        m_vorschlagPlatz->setFixedHeight(hoehe + 2);
    m_vorschlagPlatz->setVisible(!m_vorschlaege.isEmpty());
}

void TrainEditDialog::hotelWaehlen(const hotel::HotelData& hotel)
{
    m_gewaehltesHotel = hotel;
    hotelUebernehmen(m_form, hotel);
    formularGeaendert();
}


QList<Raster*> TrainEditDialog::raster() const
{
    // The grid has no meta object of its own: findChildren<Raster*> would
    // match every widget.
    QList<Raster*> gefunden;
    if (!m_inhalt)
        return gefunden;
    for (QWidget* w : m_inhalt->findChildren<QWidget*>()) {
        if (auto* r = dynamic_cast<Raster*>(w))
            gefunden.append(r);
    }
    return gefunden;
}

void TrainEditDialog::aufbauen()
{
    if (m_inhalt) {
        // The old form may be running the slot that rebuilds: it goes once
        // control is back in the event loop, out of the dialog at once.
        m_layout->removeWidget(m_inhalt);
        m_inhalt->hide();
        m_inhalt->setParent(nullptr);
        m_inhalt->deleteLater();
        m_inhalt = nullptr;
    }
    m_layout->setContentsMargins(16, 16, 16, 16);
    if (m_laedt) {
        auto* warten = new QWidget;
        auto* l = new QVBoxLayout(warten);
        auto* balken = new QProgressBar;
        balken->setRange(0, 0);
        l->addWidget(balken);
        m_inhalt = warten;
        m_layout->addWidget(warten);
        setFixedSize(240, 100);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_breit = istBreitesFenster(m_verfuegbar.width());
    auto* rahmen = new QWidget;
    auto* l = new QVBoxLayout(rahmen);
    l->setContentsMargins(0, 0, 0, 0);
    auto* titelZeile = trainEditUeberschrift(titel());
    QFont tf = titelZeile->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    titelZeile->setFont(tf);
    l->addWidget(titelZeile);
    if (!m_meldung.isEmpty()) {
        auto* banner = new VeylBanner(VeylBannerLevel::critical, m_meldung);
        banner->setObjectName(QStringLiteral("trainEditMeldung"));
        l->addWidget(banner);
    }
    if (m_breit)
        l->addWidget(trainEditTrenner());
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_breit ? breiterInhalt() : schmalesFenster());
    l->addWidget(scroll, 1);
    if (m_breit)
        l->addWidget(trainEditTrenner());
    l->addWidget(knopfLeiste());
    m_inhalt = rahmen;
    m_layout->addWidget(rahmen);
    // The chosen fields stand as tall as the typed ones beside them.
    if (auto* muster = rahmen->findChild<QLineEdit*>(QStringLiteral("zugnummer"))) {
        muster->ensurePolished();
        const int hoehe = muster->sizeHint().height();
        for (AuswahlFeld* f : rahmen->findChildren<AuswahlFeld*>()) {
            if (f->objectName() != u"wegpunkt")
                f->setMinimumHeight(hoehe);
        }
    }
    if (m_breit) {
        m_layout->setContentsMargins(24, 24, 24, 24);
        resize(std::min(1080, m_verfuegbar.width() - 48), int(m_verfuegbar.height() * 0.9));
    } else {
        resize(m_verfuegbar.width() - 32, m_verfuegbar.height() - 48);
    }
}

QWidget* TrainEditDialog::beschriftet(const QString& label, QWidget* feld, const QString& fehlerKey)
{
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* titel = new QLabel(label);
    titel->setObjectName(QStringLiteral("feldTitel"));
    l->addWidget(titel);
    l->addWidget(feld);
    if (!fehlerKey.isEmpty() && m_fehler.contains(fehlerKey)) {
        auto* fehler = new QLabel(m_fehler.value(fehlerKey));
        fehler->setObjectName(QStringLiteral("fehler_") + fehlerKey);
        fehler->setStyleSheet(QStringLiteral("color: #C62828;"));
        fehler->setWordWrap(true);
        l->addWidget(fehler);
    }
    return box;
}

QWidget* TrainEditDialog::feld(const QString& key)
{
    const auto text = [this, &key](const QString& label, QString EditorFormular::*wert, const QString& suffix,
                                   const QString& fehlerKey) {
        auto* edit = new QLineEdit(m_form.*wert);
        edit->setObjectName(key);
        connect(edit, &QLineEdit::textEdited, this, [this, wert](const QString& t) { m_form.*wert = t; });
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        if (suffix.isEmpty())
            return beschriftet(label, edit, fehlerKey);
        auto* zeile = new QWidget;
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->addWidget(edit, 1);
        zl->addWidget(new QLabel(suffix));
        return beschriftet(label, zeile, fehlerKey);
    };
    if (QWidget* gewaehlt = auswahlFeld(key))
        return gewaehlt;
    if (key == u"zugnummer")
        return text(QStringLiteral("Zugnummer"), &EditorFormular::zugnummer, {}, key);
    if (key == u"trassennummer")
        return text(QStringLiteral("Trassennummer"), &EditorFormular::trassennummer, {}, {});
    if (key == u"brutto")
        return text(QStringLiteral("Brutto (t)"), &EditorFormular::brutto, QStringLiteral("t"), key);
    if (key == u"bremsgewicht")
        return text(QStringLiteral("Brems (t)"), &EditorFormular::bremsgewicht, QStringLiteral("t"), key);
    if (key == u"laenge")
        return text(QStringLiteral("Länge (m)"), &EditorFormular::laenge, QStringLiteral("m"), key);
    if (key == u"achsen")
        return text(QStringLiteral("Anzahl Achsen"), &EditorFormular::achsen, {}, key);
    if (key == u"zugart" || key == u"bremsstellung") {
        const bool zugart = key == u"zugart";
        auto* box = new QComboBox;
        box->setObjectName(key);
        box->addItems(zugart ? trainEditZugarten() : trainEditBremsstellungen());
        const QString wert = zugart ? m_form.zugart : m_form.bremsstellung.value_or(QString());
        box->setCurrentIndex(int((zugart ? trainEditZugarten() : trainEditBremsstellungen()).indexOf(wert)));
        if (zugart && m_form.zugartUnlesbar)
            box->setPlaceholderText(kTrainEditUnlesbar);
        connect(box, &QComboBox::activated, this, [this, box, zugart](int) {
            if (zugart) {
                m_form.zugart = box->currentText();
                m_form.zugartUnlesbar = false;
            } else {
                m_form.bremsstellung = box->currentText();
            }
        });
        return beschriftet(zugart ? QStringLiteral("Zugart") : QStringLiteral("Bremsstellung"), box);
    }
    if (key == u"status") {
        auto* box = new QComboBox;
        box->setObjectName(key);
        for (TrainRunStatus s : trainEditStatus())
            box->addItem(dispatch::label(s).toUpper());
        box->setCurrentIndex(m_form.statusUnlesbar ? -1 : int(trainEditStatus().indexOf(m_form.status)));
        if (m_form.statusUnlesbar)
            box->setPlaceholderText(kTrainEditUnlesbar);
        connect(box, &QComboBox::activated, this, [this](int i) {
            m_form.status = trainEditStatus().value(i);
            m_form.statusUnlesbar = false;
        });
        return beschriftet(QStringLiteral("Status"), box);
    }
    if (key == u"bemerkung") {
        auto* edit = new QPlainTextEdit(m_form.bemerkung);
        edit->setObjectName(key);
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + 16);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { m_form.bemerkung = edit->toPlainText(); });
        return beschriftet(QStringLiteral("Zusätzliche Bemerkungen"), edit);
    }
    return new QWidget;
}

QWidget* TrainEditDialog::zeitKnopf(bool abfahrt)
{
    const bool unlesbar = abfahrt ? m_form.abfahrtUnlesbar : m_form.ankunftUnlesbar;
    const DateTime& wert = abfahrt ? m_form.abfahrt : m_form.ankunft;
    const QString text = unlesbar ? kTrainEditUnlesbar
                                  : QStringLiteral("%1.%2. %3:%4")
                                        .arg(wert.day(), 2, 10, QLatin1Char('0'))
                                        .arg(wert.month(), 2, 10, QLatin1Char('0'))
                                        .arg(wert.hour(), 2, 10, QLatin1Char('0'))
                                        .arg(wert.minute(), 2, 10, QLatin1Char('0'));
    auto* knopf = new QPushButton((m_breit ? QStringLiteral("🕒 ") : QString()) + text + QStringLiteral("  📅"));
    knopf->setObjectName(abfahrt ? QStringLiteral("abfahrt") : QStringLiteral("ankunft"));
    QFont f = knopf->font();
    f.setBold(true);
    knopf->setFont(f);
    connect(knopf, &QPushButton::clicked, this, [this, abfahrt] { zeitWaehlen(abfahrt); });
    return beschriftet(abfahrt ? QStringLiteral("Abfahrt") : QStringLiteral("Ankunft"), knopf);
}

void TrainEditDialog::zeitWaehlen(bool abfahrt)
{
    const DateTime jetzt = m_quellen.uhr();
    const DateTime wert = abfahrt ? m_form.abfahrt : m_form.ankunft;
    const QDate heute(jetzt.year(), jetzt.month(), jetzt.day());
    QDialog wahl(this);
    wahl.setWindowTitle(abfahrt ? QStringLiteral("Abfahrt") : QStringLiteral("Ankunft"));
    auto* l = new QVBoxLayout(&wahl);
    auto* kalender = new QCalendarWidget;
    kalender->setDateRange(heute.addDays(-30), heute.addDays(365));
    kalender->setSelectedDate(QDate(wert.year(), wert.month(), wert.day()));
    auto* uhrzeit = new QTimeEdit(QTime(wert.hour(), wert.minute()));
    uhrzeit->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    l->addWidget(kalender);
    l->addWidget(uhrzeit);
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, &wahl, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &wahl, &QDialog::reject);
    QPointer<TrainEditDialog> selbst(this);
    if (wahl.exec() != QDialog::Accepted || !selbst)
        return;
    const QDate d = kalender->selectedDate();
    const QTime t = uhrzeit->time();
    const DateTime neu = DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute());
    if (abfahrt)
        setzeAbfahrt(neu);
    else
        setzeAnkunft(neu);
}

QWidget* TrainEditDialog::qualiHinweis()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("qualiHinweis"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    const QList<QualiHinweis>& hinweise = m_quali.hinweise();
    const bool keinLeserecht = m_quali.grund().kenntnisse() == staff::KenntnisPruefung::keinLeserecht && m_form.fahrer;
    if (hinweise.isEmpty() && !keinLeserecht && !m_form.qualiIgnoriert) {
        box->hide();
        return box;
    }
    l->addWidget(trainEditUeberschrift(QStringLiteral("Hinweise zur Qualifikation")));
    for (const QualiHinweis& h : hinweise)
        l->addWidget(new VeylBanner(trainEditStufe(h.hint.kind),
                                    personal_kern::qualiRollenText(h.hint, h.rolle, m_form.abfahrt, veylTexts())));
    const auto klein = [&](const QString& text) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        label->setFont(f);
        l->addWidget(label);
        return label;
    };
    if (keinLeserecht)
        klein(QStringLiteral("Orts- und Streckenkenntnisse nicht geprüft – lesen dürfen sie nach den Regeln nur der "
                             "Mitarbeiter selbst und der Besitzer."));
    if (!hinweise.isEmpty())
        klein(QStringLiteral("Hinweis, keine Sperre – speichern geht trotzdem."));
    if (!hinweise.isEmpty() || m_form.qualiIgnoriert) {
        auto* haken = new QCheckBox(QStringLiteral("Warnung ignorieren (Intern)"));
        haken->setObjectName(QStringLiteral("qualiIgnorieren"));
        haken->setStyleSheet(QStringLiteral("color: #EF6C00; font-size: small;"));
        haken->setChecked(m_form.qualiIgnoriert);
        connect(haken, &QCheckBox::toggled, this, [this](bool an) {
            m_form.qualiIgnoriert = an;
            if (!an && m_quali.hinweise().isEmpty())
                qualiPruefen();
        });
        l->addWidget(haken);
    }
    return box;
}

QWidget* TrainEditDialog::knopfLeiste()
{
    auto* leiste = new QWidget;
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(0, 8, 0, 0);
    if (m_bearbeitet) {
        auto* loeschenKnopf = new QPushButton(QStringLiteral("LÖSCHEN"));
        loeschenKnopf->setObjectName(QStringLiteral("loeschen"));
        QPalette rot = loeschenKnopf->palette();
        rot.setColor(QPalette::ButtonText, QColor(0xC62828));
        loeschenKnopf->setPalette(rot);
        QFont fett = loeschenKnopf->font();
        fett.setBold(true);
        loeschenKnopf->setFont(fett);
        loeschenKnopf->setEnabled(!m_beschaeftigt);
        connect(loeschenKnopf, &QPushButton::clicked, this,
                [this] { detach(loeschen(), this, QStringLiteral("Zugfahrt loeschen")); });
        l->addWidget(loeschenKnopf);
    }
    l->addStretch(1);
    auto* abbrechen = new QPushButton(QStringLiteral("ABBRECHEN"));
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* speichernKnopf = new QPushButton(QStringLiteral("SPEICHERN"));
    speichernKnopf->setObjectName(QStringLiteral("speichern"));
    speichernKnopf->setEnabled(speichernMoeglich());
    if (m_ladenFehlgeschlagen)
        speichernKnopf->setToolTip(kTrainEditNichtGeladen);
    connect(speichernKnopf, &QPushButton::clicked, this,
            [this] { detach(speichern(), this, QStringLiteral("Zugfahrt speichern")); });
    l->addWidget(abbrechen);
    l->addWidget(speichernKnopf);
    return leiste;
}

QWidget* TrainEditDialog::schmalesFenster()
{
    auto* form = new QWidget;
    auto* l = new QVBoxLayout(form);
    l->setSpacing(10);
    l->addWidget(trainEditNebeneinander(feld(QStringLiteral("zugnummer")), feld(QStringLiteral("trassennummer"))));
    l->addWidget(trainEditNebeneinander(feld(QStringLiteral("zugart")), feld(QStringLiteral("status"))));
    l->addWidget(feld(QStringLiteral("partner")));
    l->addWidget(feld(QStringLiteral("start")));
    l->addWidget(feld(QStringLiteral("ziel")));
    l->addWidget(trainEditTrenner());
    l->addWidget(feld(QStringLiteral("wegpunkte")));
    l->addWidget(trainEditTrenner());
    l->addWidget(zeitKnopf(true));
    l->addWidget(zeitKnopf(false));
    l->addWidget(trainEditTrenner());
    l->addWidget(trainEditUeberschrift(QStringLiteral("Technische Daten")));
    l->addWidget(trainEditNebeneinander(feld(QStringLiteral("brutto")), feld(QStringLiteral("bremsgewicht"))));
    l->addWidget(trainEditNebeneinander(feld(QStringLiteral("bremsstellung")), feld(QStringLiteral("laenge"))));
    l->addWidget(feld(QStringLiteral("achsen")));
    l->addWidget(trainEditTrenner());
    l->addWidget(feld(QStringLiteral("lok")));
    l->addWidget(feld(QStringLiteral("fahrer")));
    l->addWidget(feld(QStringLiteral("vorschlag")));
    l->addWidget(feld(QStringLiteral("kastelor")));
    auto* platz = new QWidget;
    auto* pl = new QVBoxLayout(platz);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(qualiHinweis());
    m_hinweisPlatz = platz;
    l->addWidget(platz);
    l->addWidget(trainEditTrenner());
    l->addWidget(trainEditUeberschrift(QStringLiteral("Hotel & Übernachtung")));
    l->addWidget(feld(QStringLiteral("hotelWahl")));
    l->addWidget(feld(QStringLiteral("hotelVorschlaege")));
    l->addWidget(feld(QStringLiteral("hotelAdresse")));
    l->addWidget(feld(QStringLiteral("anreise")));
    l->addWidget(feld(QStringLiteral("abreise")));
    l->addWidget(feld(QStringLiteral("bemerkung")));
    if (QWidget* papiere = papiereAbschnitt(false)) {
        l->addWidget(trainEditTrenner());
        l->addWidget(papiere);
    }
    l->addStretch(1);
    return form;
}

QWidget* TrainEditDialog::breiterInhalt()
{
    auto* form = new QWidget;
    auto* l = new QVBoxLayout(form);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    const auto abschnitt = [&](const QString& titel, int spalten, const QList<Raster::Zelle>& zellen) {
        auto* kopf = trainEditUeberschrift(titel);
        kopf->setStyleSheet(QStringLiteral("color: palette(highlight);"));
        l->addSpacing(12);
        l->addWidget(kopf);
        l->addWidget(trainEditTrenner());
        auto* raster = new Raster(spalten);
        raster->setObjectName(titel);
        raster->setZellen(zellen);
        l->addWidget(raster);
    };
    abschnitt(QStringLiteral("Zug"), 4,
              {{feld(QStringLiteral("zugnummer")), 1},
               {feld(QStringLiteral("trassennummer")), 1},
               {feld(QStringLiteral("zugart")), 1},
               {feld(QStringLiteral("status")), 1},
               {feld(QStringLiteral("partner")), 2}});
    abschnitt(QStringLiteral("Strecke und Zeiten"), 4,
              {{feld(QStringLiteral("start")), 1},
               {feld(QStringLiteral("ziel")), 1},
               {zeitKnopf(true), 1},
               {zeitKnopf(false), 1},
               {feld(QStringLiteral("wegpunkte")), 0}});
    auto* platz = new QWidget;
    auto* pl = new QVBoxLayout(platz);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(qualiHinweis());
    m_hinweisPlatz = platz;
    abschnitt(QStringLiteral("Lok und Personal"), 4,
              {{feld(QStringLiteral("lok")), 1},
               {feld(QStringLiteral("fahrer")), 1},
               {feld(QStringLiteral("vorschlag")), 1},
               {feld(QStringLiteral("kastelor")), 1},
               {platz, 0}});
    abschnitt(QStringLiteral("Technische Daten"), 5,
              {{feld(QStringLiteral("brutto")), 1},
               {feld(QStringLiteral("bremsgewicht")), 1},
               {feld(QStringLiteral("bremsstellung")), 1},
               {feld(QStringLiteral("laenge")), 1},
               {feld(QStringLiteral("achsen")), 1}});
    QList<Raster::Zelle> hotelZellen{{feld(QStringLiteral("hotelWahl")), 2}, {feld(QStringLiteral("hotelAdresse")), 2}};
    // The suggestion row is built always (it is refreshed in place) and
    // takes a cell only while it has chips.
    QWidget* chips = feld(QStringLiteral("hotelVorschlaege"));
    if (!m_vorschlaege.isEmpty())
        hotelZellen.append({chips, 0});
    hotelZellen.append({feld(QStringLiteral("anreise")), 1});
    hotelZellen.append({feld(QStringLiteral("abreise")), 1});
    abschnitt(QStringLiteral("Hotel & Übernachtung"), 4, hotelZellen);
    if (m_vorschlaege.isEmpty())
        chips->setParent(form);
    l->addSpacing(12);
    auto* kopf = trainEditUeberschrift(QStringLiteral("Bemerkung"));
    kopf->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    l->addWidget(kopf);
    l->addWidget(trainEditTrenner());
    if (QWidget* papiere = papiereAbschnitt(true)) {
        auto* zeile = new QWidget;
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->setSpacing(24);
        zl->addWidget(feld(QStringLiteral("bemerkung")), 3, Qt::AlignTop);
        zl->addWidget(papiere, 2);
        l->addWidget(zeile);
    } else {
        l->addWidget(feld(QStringLiteral("bemerkung")));
    }
    l->addStretch(1);
    return form;
}

QCoro::Task<bool> TrainEditDialog::speichern()
{
    QPointer<TrainEditDialog> selbst(this);
    if (!speichernMoeglich())
        co_return false;
    m_fehler.clear();
    m_meldung.clear();
    for (const FeldFehler& f : formularFehler(m_form))
        m_fehler.insert(f.feld, f.text);
    if (!m_fehler.isEmpty()) {
        aufbauen();
        co_return false;
    }
    if (m_papiereLaden) {
        m_meldung = veylTexts().shiftDocumentsWaitForUpload();
        aufbauen();
        co_return false;
    }
    const bool weiter = co_await papiereVorDemSpeichern();
    if (!selbst || !weiter)
        co_return false;
    m_beschaeftigt = true;
    aufbauen();
    TrainEditQuellen q = m_quellen;
    const EditorFormular form = m_form;
    const std::optional<TrainRun> bearbeitet = m_bearbeitet;
    const std::optional<TrainRun> vorlage = m_vorlage;
    const QString mandant = m_mandant.isEmpty() ? q.mandant() : m_mandant;
    std::exception_ptr fehler;
    try {
        // The stored run as it is now: only the form's fields change.
        std::optional<TrainRun> gespeichert;
        VeylMap roh;
        if (bearbeitet && !bearbeitet->id.isEmpty()) {
            QString id = bearbeitet->id;
            const std::optional<VeylMap> stand = co_await q.gespeichert(id);
            gespeichert = stand ? TrainRun::fromMap(id, *stand) : *bearbeitet;
            if (stand)
                roh = unveraendertZurueck(form, *stand);
        }
        TrainRun run = zuSpeichern(form, gespeichert, vorlage, mandant, q.uhr());
        const dispatch::TrainRunSaveResult ergebnis = co_await q.speichern(run, roh);
        if (selbst && ergebnis.papierFehler) {
            VeylSnackBarHost::of(parentWidget() ? parentWidget() : this)
                ->show(shift_documents::ShiftDocumentTexts::failure(veylTexts().shiftDocumentsMoveFailed(), veylTexts(),
                                                   ergebnis.papierFehler));
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!selbst)
        co_return !fehler;
    m_beschaeftigt = false;
    if (fehler) {
        m_meldung = QStringLiteral("Fehler beim Speichern: ") + veylFailureText(fehler);
        aufbauen();
        auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Fehler beim Speichern"), veylFailureText(fehler),
                                      QMessageBox::Ok, this);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->open();
        co_return false;
    }
    QWidget* ziel = parentWidget();
    accept();
    if (ziel)
        VeylSnackBarHost::of(ziel)->show(VeylSnackBarMessage{QStringLiteral("Zugfahrt erfolgreich gespeichert."), {}, {},
                                                             std::chrono::milliseconds(4000), QColor(0x2E7D32)});
    co_return true;
}

QCoro::Task<bool> TrainEditDialog::papiereVorDemSpeichern()
{
    QPointer<TrainEditDialog> selbst(this);
    if (!m_bearbeitet || m_bearbeitet->id.isEmpty() || !m_quellen.papierAnzahl)
        co_return true;
    TrainEditQuellen q = m_quellen;
    QString id = m_bearbeitet->id;
    int anzahl = 0;
    std::exception_ptr zaehlFehler;
    try {
        anzahl = co_await q.papierAnzahl(id);
    } catch (...) {
        zaehlFehler = std::current_exception();
    }
    if (zaehlFehler) {
        qCWarning(veylTrainEditLog).noquote() << QStringLiteral("Zugfahrt: Schichtpapiere nicht gezaehlt (")
                                                     + veylFailureText(zaehlFehler) + u')';
        co_return true;
    }
    if (anzahl == 0 || !selbst)
        co_return !selbst.isNull();
    std::optional<QString> fahrerId;
    if (m_form.fahrer)
        fahrerId = m_form.fahrer->id;
    const std::optional<QString> empfaenger = co_await q.papierEmpfaenger(fahrerId);
    if (empfaenger)
        co_return true;
    if (!selbst)
        co_return false;
    const bool loeschenOk = q.bestaetigen(this, veylTexts().shiftDocumentsDropTitle(),
                                          veylTexts().shiftDocumentsDropText(anzahl), veylTexts().shiftDocumentsDelete());
    if (!loeschenOk || !selbst)
        co_return false;
    std::exception_ptr loeschFehler;
    try {
        co_await q.papiereLoeschen(id);
    } catch (...) {
        loeschFehler = std::current_exception();
    }
    if (loeschFehler) {
        if (selbst) {
            m_meldung = shift_documents::ShiftDocumentTexts::failure(veylTexts().shiftDocumentsDeleteFailed(), veylTexts(), loeschFehler);
            aufbauen();
        }
        co_return false;
    }
    co_return true;
}

QWidget* TrainEditDialog::papiereAbschnitt(bool kompakt)
{
    if (!m_quellen.papiereSichtbar || !m_quellen.papiereSichtbar())
        return nullptr;
    if (!m_bearbeitet || m_bearbeitet->id.isEmpty()) {
        auto* hinweis = new QLabel(QStringLiteral("📎 ") + veylTexts().shiftDocumentsSaveFirst());
        hinweis->setObjectName(QStringLiteral("papiereErstSpeichern"));
        hinweis->setWordWrap(true);
        return hinweis;
    }
    using shift_documents::ShiftDocumentsUploadSection;
    ShiftDocumentsUploadSection::Options o;
    o.form = ShiftDocumentsUploadSection::Form::trainRun;
    o.trainRunId = m_bearbeitet->id;
    o.title = veylTexts().shiftDocumentsForDriverTitle();
    o.extraHint = veylTexts().shiftDocumentsSavedDriverHint();
    o.compact = kompakt;
    o.resolveTarget = [ziel = m_quellen.papierZiel, id = m_bearbeitet->id] {
        return trainEditPapierZielNach(ziel, id);
    };
    QPointer<TrainEditDialog> selbst(this);
    o.onBusy = [selbst](bool laeuft) {
        if (selbst)
            selbst->setzePapiereLaden(laeuft);
    };
    return new ShiftDocumentsUploadSection(std::move(o));
}

QCoro::Task<bool> TrainEditDialog::loeschen()
{
    QPointer<TrainEditDialog> selbst(this);
    if (!m_bearbeitet || m_beschaeftigt)
        co_return false;
    const bool ja = m_quellen.bestaetigen(this, QStringLiteral("Fahrt löschen?"),
                                          QStringLiteral("Möchten Sie die Zugfahrt ") + m_bearbeitet->trainNumber
                                              + QStringLiteral(" wirklich unwiderruflich löschen?"),
                                          QStringLiteral("Löschen"));
    if (!ja || !selbst)
        co_return false;
    m_beschaeftigt = true;
    aufbauen();
    TrainEditQuellen q = m_quellen;
    QString id = m_bearbeitet->id;
    std::exception_ptr fehler;
    try {
        co_await q.loeschen(id);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!selbst)
        co_return !fehler;
    m_beschaeftigt = false;
    if (fehler) {
        // A failed deletion is said, not swallowed; the editor stays open.
        m_meldung = QStringLiteral("Fehler beim Löschen: ") + veylFailureText(fehler);
        aufbauen();
        co_return false;
    }
    accept();
    co_return true;
}

} // namespace veyl::veyl_commander
