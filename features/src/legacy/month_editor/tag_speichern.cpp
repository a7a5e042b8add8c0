#include "legacy/month_editor/tag_speichern.h"

#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/roster/schichtpapiere_im_dienstplan.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_bearbeitung.h"

#include "features/shift_documents/shift_document_picker.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream_first.h"
#include "day_document/day_data.h"
#include "day_document/day_records.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "payroll/vma_calculator.h"
#include "roster/roster_day.h"
#include "roster_admin/antrag_dienstplan.h"
#include "roster_admin/tag_schreiben.h"
#include "shift_documents/shift_document.h"
#include "shift_documents/shift_document_repository.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDebug>
#include <QPointer>

#include <map>
#include <vector>

namespace veyl::legacy::month_editor {

using ::veyl::day_document::DayData;
using ::veyl::day_document::VmaDetails;
using ::veyl::day_document::VmaSource;
using ::veyl::roster_admin::PlanungsStand;
using ::veyl::roster_admin::TagSchreiben;

namespace {

const QString kSpeichernTagGewechselt = QStringLiteral("Tag gewechselt - bitte erneut speichern.");

// JSON cannot hold timestamps and the like: they count by their text form.
VeylValue speichernFassungWert(const VeylValue& wert)
{
    if (wert.isMap()) {
        VeylMap karte;
        for (const auto& [schluessel, inhalt] : wert.toMap())
            karte.insert(schluessel, speichernFassungWert(inhalt));
        return karte;
    }
    if (wert.isList()) {
        VeylList liste;
        for (const VeylValue& eintrag : wert.toList())
            liste.push_back(speichernFassungWert(eintrag));
        return liste;
    }
    if (VeylJson::firstUnwritable(wert))
        return wert.textForm().value_or(QString());
    return wert;
}

// The revision a dispositive write of the stored day leaves.
qint64 speichernNaechsteRevision(const std::optional<VeylMap>& gespeichert)
{
    qint64 revision = 0;
    if (gespeichert) {
        const VeylValue& wert = gespeichert->value(u"dispoRevision");
        if (wert.isInt() && wert.toInt() > 0)
            revision = wert.toInt();
    }
    return revision + 1;
}

qint64 speichernRevision(const std::optional<VeylMap>& gespeichert)
{
    return speichernNaechsteRevision(gespeichert) - 1;
}

DateTime speichernTagBeginn(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

} // namespace

std::optional<QString> tagVerweigertText(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const ::veyl::roster_admin::TagInzwischenGeaendert&) {
        return weekly_plan::WochenplanBearbeitung::fehlerText(fehler);
    } catch (const ::veyl::roster::RosterDayLocked&) {
        return weekly_plan::WochenplanBearbeitung::fehlerText(fehler);
    } catch (const ::veyl::roster::RosterDayNotRemovable&) {
        return weekly_plan::WochenplanBearbeitung::fehlerText(fehler);
    } catch (...) {
        return std::nullopt;
    }
}

TagSpeicherung::TagSpeicherung(MonatsEditorSeite& seite, EditorUmgebung umgebung, PapierQuelle papiere,
                               QObject* parent)
    : QObject(parent), m_seite(&seite), m_umgebung(std::move(umgebung)), m_papiere(std::move(papiere))
{
    if (!m_papiere)
        m_papiere = [] { return shift_documents::shiftDocumentRepositoryFromDi(); };
}

TagSpeicherung::~TagSpeicherung() = default;

QString TagSpeicherung::fassung(const DayData& tag)
{
    DayData kopie = tag;
    return VeylJson::toText(speichernFassungWert(VeylValue(kopie.toJson())), VeylJson::Unwritable::asNull);
}

bool TagSpeicherung::ungespeichert() const
{
    const MonatsEditorStand& stand = m_seite->stand();
    return stand.dayData && stand.savedVersion && fassung(*stand.dayData) != *stand.savedVersion;
}

QString TagSpeicherung::aktuellerSchluessel() const
{
    const MonatsEditorStand& stand = m_seite->stand();
    if (!stand.selectedDay || stand.selectedUser.id.isEmpty())
        return QString();
    return roster_admin::DienstplanVerwaltungDaten::standSchluessel(stand.selectedUser.id, *stand.selectedDay);
}

void TagSpeicherung::melden(const QString& text) const
{
    if (m_umgebung.melden)
        m_umgebung.melden(text);
}

QString TagSpeicherung::papiereNichtGeprueftText()
{
    return QStringLiteral("Unterlagen konnten nicht geprüft werden – bitte erneut versuchen.");
}

// Coroutines here keep to core/src/async/README.md: arguments by value, a
// guard after every await, named objects before co_await.
QCoro::Task<void> TagSpeicherung::vmaSchnappschuss(QDate tag, std::shared_ptr<DayData> form)
{
    QPointer<TagSpeicherung> self(this);
    if (!form)
        co_return;
    // A manual choice is never overwritten.
    if (form->vmaDetails && form->vmaDetails->source != VmaSource::automatic)
        co_return;
    MonatsEditorStand& stand = m_seite->stand();
    const QString uid = stand.selectedUser.id;
    if (uid.isEmpty())
        co_return;

    std::map<QDate, DayData> tage;
    for (auto it = stand.monthDays.cbegin(); it != stand.monthDays.cend(); ++it)
        if (const std::optional<QDate> datum = day_document::HotelDatum::lesen(it.key()))
            tage.emplace(*datum, it.value());
    const std::optional<QDate> geladenerMonat = stand.loadedMonth;
    const std::optional<personnel_file::HrEmployeeData> vertrag = stand.activeContract;
    const roster_admin::DienstplanVerwaltungDaten daten = m_seite->daten();

    for (const int schritt : {-1, 1}) {
        const QDate nachbar = tag.addDays(schritt);
        if (geladenerMonat && nachbar.year() == geladenerMonat->year() && nachbar.month() == geladenerMonat->month())
            continue;
        if (tage.count(nachbar))
            continue;
        std::optional<QString> fehler;
        try {
            QCoro::Task<std::optional<VeylMap>> lesen = daten.tag(uid, speichernTagBeginn(nachbar));
            const std::optional<VeylMap> gelesen = co_await std::move(lesen);
            if (gelesen)
                tage.emplace(nachbar, DayData::fromJson(*gelesen));
        } catch (const std::exception& ausnahme) {
            fehler = veylFailureText(ausnahme);
        }
        if (!self)
            co_return;
        if (fehler)
            qDebug().noquote() << QStringLiteral("VMA beim Speichern: Nachbartag ")
                                      + nachbar.toString(QStringLiteral("dd.MM.")) + QStringLiteral(" nicht lesbar: ")
                                      + *fehler;
    }

    // The form itself stands for the day: its unsaved edits count.
    QMap<QDate, const DayData*> zeiger;
    for (const auto& [datum, tagDaten] : tage)
        zeiger.insert(datum, &tagDaten);
    zeiger.insert(tag, form.get());
    std::vector<const DayData*> folge;
    for (auto it = zeiger.cbegin(); it != zeiger.cend(); ++it)
        folge.push_back(it.value());
    const bool berechtigt = vertrag ? vertrag->eligibleForPerDiem : true;
    const std::optional<payroll::VmaRate> saetze =
        vertrag ? std::optional<payroll::VmaRate>(payroll::VmaRate{vertrag->perDiemLarge, vertrag->perDiemSmall})
                : std::nullopt;
    const payroll::VmaResult ergebnis = payroll::vmaErgebnisFuerTag(
        speichernTagBeginn(tag), *form, zeiger, day_document::hotelAufenthalteAus(folge), berechtigt, saetze);

    if (form->vmaDetails && form->vmaDetails->amount == ergebnis.amount)
        co_return;
    VmaDetails neu;
    if (form->vmaDetails)
        neu.country = form->vmaDetails->country;
    neu.amount = ergebnis.amount;
    neu.source = VmaSource::automatic;
    form->vmaDetails = neu;
}

QCoro::Task<void> TagSpeicherung::speichern()
{
    QPointer<TagSpeicherung> self(this);
    MonatsEditorSeite* seite = m_seite;
    MonatsEditorStand& stand = seite->stand();
    if (!stand.selectedDay || !stand.dayData || !seite->angezeigt())
        co_return;

    const std::shared_ptr<DayData> form = stand.dayData;
    // Every office save withdraws the employee's confirmation and the
    // office's acknowledgement. The hotel's directory data is not copied
    // here: choosing a hotel copies it once, so corrections made in the form
    // afterwards stay.
    form->isConfirmed = false;
    form->isAcknowledged = false;
    stand.isLoading = true;
    emit stand.geaendert();

    const QString uid = stand.selectedUser.id;
    const QDate tag = stand.selectedDay->date();
    const QString tagSchluessel = MonatsEditorStand::tagSchluessel(tag);
    const QString version = aktuellerSchluessel();
    const auto beenden = [&stand](const QPointer<TagSpeicherung>& noch) {
        if (!noch)
            return;
        stand.isLoading = false;
        emit stand.geaendert();
    };

    std::exception_ptr fehler;
    try {
        QCoro::Task<void> vma = vmaSchnappschuss(tag, form);
        co_await std::move(vma);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self || !seite->angezeigt())
        co_return;
    if (fehler) {
        melden(QStringLiteral("Fehler beim Speichern: ") + veylFailureText(fehler));
        beenden(self);
        co_return;
    }
    const bool gleicherTag = stand.selectedDay && stand.selectedDay->date() == tag;
    if (stand.dayData != form || stand.selectedUser.id != uid || !gleicherTag || !m_geladen
        || m_geladen->schluessel != version) {
        melden(kSpeichernTagGewechselt);
        beenden(self);
        co_return;
    }

    form->date = tagSchluessel;
    const int warnungen = seite->warnungenAnzahl();
    VeylMap felder = form->toJson();
    const QString mandant = stand.selectedUser.tenantId.trimmed();
    if (!mandant.isEmpty())
        felder.insert(QStringLiteral("tenantId"), mandant);
    const QString name = stand.selectedUser.displayName.value_or(QString());

    try {
        QCoro::Task<void> schreibend = schreiben(uid, tag, version, felder, name);
        co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self || !seite->angezeigt())
        co_return;
    if (fehler) {
        // The form keeps its edits and its saved version: it still counts
        // as unsaved.
        melden(tagVerweigertText(fehler).value_or(QStringLiteral("Fehler beim Speichern: ") + veylFailureText(fehler)));
        beenden(self);
        co_return;
    }

    if (stand.selectedUser.id == uid) {
        try {
            const DayData geschrieben = DayData::fromJson(felder);
            stand.monthDays.insert(tagSchluessel, geschrieben);
            if (stand.weekLoadedKey && stand.weekLoadedKey->startsWith(uid + u'|'))
                stand.weekDays.insert(tagSchluessel, geschrieben);
        } catch (const std::exception& ausnahme) {
            qDebug().noquote() << QStringLiteral("Dienstplan: gespeicherter Tag nicht lesbar: ")
                                      + veylFailureText(ausnahme);
        }
        if (stand.dayData == form)
            stand.savedVersion = fassung(*form);
    }
    melden(warnungen == 0 ? QStringLiteral("Daten gespeichert.") : veylTexts().rosterWarnSavedWithHints(warnungen));
    beenden(self);
}

QCoro::Task<void> TagSpeicherung::schreiben(QString uid, QDate tag, QString schluessel, VeylMap felder, QString name)
{
    QPointer<TagSpeicherung> self(this);
    const roster_admin::DienstplanVerwaltungDaten daten = m_seite->daten();
    PlanungsStand bekannt;
    bekannt.insert(schluessel, m_geladen ? m_geladen->tag : std::nullopt);
    m_erwartet = std::make_pair(schluessel, speichernNaechsteRevision(bekannt.value(schluessel)));
    std::vector<TagSchreiben> schritte;
    schritte.push_back(
        TagSchreiben{.felder = std::move(felder), .tag = speichernTagBeginn(tag), .uid = uid, .ganzerTag = true});
    QMap<QString, QString> namen;
    if (!name.trimmed().isEmpty())
        namen.insert(uid, name.trimmed());

    std::exception_ptr fehler;
    try {
        QCoro::Task<void> ausfuehren = daten.schritteAusfuehren(std::move(schritte), std::move(bekannt), true,
                                                                std::move(namen));
        co_await std::move(ausfuehren);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        if (self)
            m_erwartet.reset();
        std::rethrow_exception(fehler);
    }
    if (!self)
        co_return;

    // The version just written becomes the one the form stands on, unless
    // someone else wrote after it (then the next save is refused) or the
    // day watch delivered it already.
    std::optional<VeylMap> gelesen;
    bool lesbar = true;
    try {
        QCoro::Task<std::optional<VeylMap>> lesen = daten.tag(uid, speichernTagBeginn(tag));
        gelesen = co_await std::move(lesen);
    } catch (const std::exception& ausnahme) {
        lesbar = false;
        qDebug().noquote() << QStringLiteral("Dienstplan: gespeicherter Tag nicht gelesen: ") + veylFailureText(ausnahme);
    }
    if (!self || !lesbar)
        co_return;
    if (m_erwartet && m_erwartet->first == schluessel && gelesen
        && speichernRevision(gelesen) == m_erwartet->second && m_geladen && m_geladen->schluessel == schluessel) {
        m_geladen->tag = gelesen;
        m_erwartet.reset();
    }
}

std::optional<std::optional<VeylMap>> TagSpeicherung::geladenerTag(const QString& schluessel) const
{
    if (!m_geladen || m_geladen->schluessel != schluessel)
        return std::nullopt;
    return m_geladen->tag;
}

TagEingang TagSpeicherung::tagEingang(const std::optional<VeylMap>& gespeichert)
{
    const QString schluessel = aktuellerSchluessel();
    const auto nehmen = [&] {
        m_geladen = Geladen{schluessel, gespeichert};
        return TagEingang::uebernehmen;
    };
    if (!m_geladen || m_geladen->schluessel != schluessel || !m_seite->stand().dayData) {
        m_erwartet.reset();
        m_zurueckgehalten.reset();
        return nehmen();
    }
    const bool offen = ungespeichert();
    using ::veyl::roster_admin::AntragDienstplan::versionsSchluessel;
    if (versionsSchluessel(gespeichert) == versionsSchluessel(m_geladen->tag))
        return offen ? TagEingang::behalten : nehmen();
    // The echo of this controller's own save.
    if (m_erwartet && m_erwartet->first == schluessel && gespeichert
        && speichernRevision(gespeichert) == m_erwartet->second) {
        m_erwartet.reset();
        if (offen) {
            m_geladen->tag = gespeichert;
            return TagEingang::behalten;
        }
        return nehmen();
    }
    if (!offen)
        return nehmen();
    // Someone else changed the day under unsaved edits: ask, never overwrite.
    m_zurueckgehalten = Geladen{schluessel, gespeichert};
    if (!m_frageOffen)
        detach(neuLadenFragen(), this, QStringLiteral("Monatseditor: Tag neu laden"));
    return TagEingang::behalten;
}

QCoro::Task<void> TagSpeicherung::neuLadenFragen()
{
    QPointer<TagSpeicherung> self(this);
    m_frageOffen = true;
    EditorFrage frage;
    frage.titel = QStringLiteral("Der Tag wurde inzwischen geändert – neu laden?");
    frage.text = QStringLiteral("Jemand anderes hat diesen Tag gespeichert, während hier Änderungen offen sind. Beim "
                                "Neuladen gehen die Änderungen hier verloren; behältst du sie, lässt sich der Tag erst "
                                "nach dem Neuladen speichern.");
    frage.antworten = {EditorAntwort{QStringLiteral("behalten"), QStringLiteral("Behalten")},
                       EditorAntwort{QStringLiteral("neuLaden"), QStringLiteral("Neu laden")}};
    std::function<QCoro::Task<std::optional<QString>>(EditorFrage)> fragen = m_umgebung.fragen;
    std::optional<QString> antwort;
    if (fragen) {
        QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
        antwort = co_await std::move(gefragt);
    }
    if (!self)
        co_return;
    m_frageOffen = false;
    std::optional<Geladen> neu = std::exchange(m_zurueckgehalten, std::nullopt);
    if (!neu || neu->schluessel != aktuellerSchluessel() || antwort != QStringLiteral("neuLaden")
        || !m_seite->angezeigt())
        co_return;
    m_geladen = neu;
    emit neuLaden(neu->tag);
}

QCoro::Task<bool> TagSpeicherung::vorWechsel()
{
    QPointer<TagSpeicherung> self(this);
    if (!ungespeichert())
        co_return true;
    EditorFrage frage;
    frage.titel = QStringLiteral("Änderungen speichern?");
    frage.text = QStringLiteral("Der Tag hat ungespeicherte Änderungen.");
    frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                       EditorAntwort{QStringLiteral("verwerfen"), QStringLiteral("Verwerfen"), true},
                       EditorAntwort{QStringLiteral("speichern"), QStringLiteral("Speichern")}};
    std::function<QCoro::Task<std::optional<QString>>(EditorFrage)> fragen = m_umgebung.fragen;
    if (!fragen)
        co_return false;
    QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
    const std::optional<QString> antwort = co_await std::move(gefragt);
    if (!self || !m_seite->angezeigt())
        co_return false;
    if (antwort == QStringLiteral("verwerfen"))
        co_return true;
    if (antwort != QStringLiteral("speichern"))
        co_return false;
    QCoro::Task<void> gespeichert = speichern();
    co_await std::move(gespeichert);
    if (!self)
        co_return false;
    co_return !ungespeichert();
}

QCoro::Task<SchichtPapiere> TagSpeicherung::papiereAbSchicht(int index)
{
    QPointer<TagSpeicherung> self(this);
    const MonatsEditorStand& stand = m_seite->stand();
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> ablage = m_papiere();
    if (!ablage || !ablage->mayManage() || stand.selectedUser.id.isEmpty() || !stand.selectedDay || !stand.dayData)
        co_return SchichtPapiere::keine;
    const QList<std::optional<QString>> labels = legacy::roster::schichtpapierLabels(*stand.dayData);
    const QString uid = stand.selectedUser.id;
    const QString tagSchluessel = MonatsEditorStand::tagSchluessel(stand.selectedDay->date());

    QList<shift_documents::ShiftDocument> papiere;
    std::optional<QString> fehler;
    try {
        VeylStream<QList<shift_documents::ShiftDocument>> strom = ablage->watchDay(uid, tagSchluessel, true);
        auto erste = veylFirstValue(std::move(strom));
        papiere = co_await std::move(erste);
    } catch (const std::exception& ausnahme) {
        fehler = veylFailureText(ausnahme);
    }
    if (fehler) {
        qDebug().noquote() << QStringLiteral("Dienstplan: Schichtpapiere nicht geprueft (") + *fehler + u')';
        co_return SchichtPapiere::nichtGeprueft;
    }
    for (int schicht = std::max(index, 0); schicht < labels.size(); ++schicht)
        for (const shift_documents::ShiftDocument& papier : papiere)
            if (papier.shiftIndex == schicht && (!papier.shiftLabel || papier.shiftLabel == labels[schicht]))
                co_return SchichtPapiere::vorhanden;
    co_return SchichtPapiere::keine;
}

} // namespace veyl::legacy::month_editor
