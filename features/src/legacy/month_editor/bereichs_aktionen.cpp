#include "legacy/month_editor/bereichs_aktionen.h"

#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/month_editor/tag_speichern.h"
#include "legacy/compat/flow_layout.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/roster_admin/admin_dienstplan_settings_page.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/tag_verschieben.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "errors/failure_text.h"
#include "home/frame/veyl_navigator.h"
#include "prefs/preferences.h"
#include "roster/daily_entry_repository.h"
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_schreiben.h"
#include "roster_admin/tagesstatus_bereich.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>

#include <utility>
#include <vector>

namespace veyl::legacy::month_editor {

using ::veyl::day_document::DayData;
using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::PlanungsStand;
using ::veyl::roster_admin::StatusTagPlan;
using ::veyl::roster_admin::TagSchreiben;
namespace PlanFelder = ::veyl::roster_admin::PlanFelder;
namespace TagesstatusBereich = ::veyl::roster_admin::TagesstatusBereich;

namespace {

// The mode buttons in their order.
constexpr DayStatus kBereichModi[] = {DayStatus::none,       DayStatus::urlaub, DayStatus::krank,
                                      DayStatus::frei,       DayStatus::wunschfrei, DayStatus::verfuegbar};

QString bereichModusText(DayStatus status)
{
    return status == DayStatus::none ? QStringLiteral("Löschen") : day_document::label(status);
}

QString bereichModusTooltip(DayStatus status)
{
    switch (status) {
    case DayStatus::none: return QStringLiteral("Dienst für ausgewählte Tage löschen");
    case DayStatus::urlaub: return QStringLiteral("Urlaub für ausgewählte Tage eintragen");
    case DayStatus::krank: return QStringLiteral("Krankheit für ausgewählte Tage eintragen");
    case DayStatus::frei: return QStringLiteral("Freizeit für ausgewählte Tage eintragen");
    case DayStatus::wunschfrei: return QStringLiteral("Wunschfrei für ausgewählte Tage eintragen");
    case DayStatus::verfuegbar:
        return QStringLiteral(
            "Verfügbar / nicht verplant für ausgewählte Tage eintragen - erzeugt keine Arbeitszeit");
    case DayStatus::storniert: break;
    }
    return QString();
}

DateTime bereichTagBeginn(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

QString bereichAnzahlTage(int anzahl)
{
    return QString::number(anzahl) + (anzahl == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
}

// A status write withdraws the confirmation and the acknowledgement and
// leaves the billing and the employee's confirmation data as stored.
VeylMap bereichStatusFelder(VeylMap felder)
{
    for (const char* schluessel : {"vmaDetails", "expenses", "attachments", "viewedByDriverAt", "confirmedByDriverAt",
                                   "confirmationTime", "isPauseViolationAcknowledged", "fruehstueckChecked",
                                   "abwesenheitChecked", "acknowledgedBy", "acknowledgedAt"})
        felder.remove(QString::fromLatin1(schluessel));
    return felder;
}

QString bereichKnopfStil(const QColor& hintergrund, const QColor& text, const QColor& rand)
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                          " padding: 6px 12px; }"
                          "QPushButton:disabled { color: %4; }")
        .arg(hintergrund.name(QColor::HexArgb), text.name(QColor::HexArgb), rand.name(QColor::HexArgb),
             QColor(text.red(), text.green(), text.blue(), 110).name(QColor::HexArgb));
}

} // namespace

// ---- the controller ------------------------------------------------------------

BereichsAktionen::BereichsAktionen(MonatsEditorSeite& seite, TagSpeicherung& speicherung, Umgebung umgebung,
                                   QObject* parent)
    : QObject(parent), m_seite(&seite), m_speicherung(&speicherung), m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.einstellungen)
        m_umgebung.einstellungen = compat::LegacyDi::find<prefs::Preferences>();
    if (!m_umgebung.seiteOeffnen) {
        MonatsEditorSeite* zeiger = m_seite;
        m_umgebung.seiteOeffnen = [zeiger](QWidget* neu, std::function<void()> geschlossen) {
            VeylNavigator* navigator = VeylNavigator::of(zeiger->seitenWidget());
            if (!navigator) {
                delete neu;
                return;
            }
            navigator->push(neu, std::move(geschlossen));
        };
    }
}

BereichsAktionen::~BereichsAktionen() = default;

TagesAblage& BereichsAktionen::ablage()
{
    static TagesAblage tagesAblage;
    return tagesAblage;
}

void BereichsAktionen::melden(const QString& text) const
{
    if (m_umgebung.editor.melden)
        m_umgebung.editor.melden(text);
}

QCoro::Task<std::optional<QString>> BereichsAktionen::fragen(EditorFrage frage) const
{
    std::function<QCoro::Task<std::optional<QString>>(EditorFrage)> fragend = m_umgebung.editor.fragen;
    if (!fragend)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> gefragt = fragend(std::move(frage));
    co_return co_await std::move(gefragt);
}

QString BereichsAktionen::datumsListe(const QList<QDate>& tage)
{
    constexpr int kBereichListeMax = 12;
    QStringList teile;
    for (int i = 0; i < tage.size() && i < kBereichListeMax; ++i)
        teile.append(tage[i].toString(QStringLiteral("dd.MM.")));
    QString text = teile.join(QStringLiteral(", "));
    if (tage.size() > kBereichListeMax)
        text += QStringLiteral(" … (") + QString::number(tage.size()) + QStringLiteral(" Tage)");
    return text;
}

QString BereichsAktionen::bestaetigungText() const
{
    const std::optional<DayStatus>& modus = m_seite->stand().rangeStatus;
    return modus == DayStatus::none ? QStringLiteral("Auswahl löschen") : QStringLiteral("Bereich speichern");
}

void BereichsAktionen::modusUmschalten(DayStatus status)
{
    MonatsEditorStand& stand = m_seite->stand();
    if (stand.rangeStatus == status)
        stand.rangeStatus.reset();
    else
        stand.rangeStatus = status;
    stand.rangeStart.reset();
    stand.rangeEnd.reset();
    emit stand.geaendert();
}

void BereichsAktionen::bereichBeenden()
{
    if (!m_seite->angezeigt())
        return;
    MonatsEditorStand& stand = m_seite->stand();
    stand.rangeStatus.reset();
    stand.rangeStart.reset();
    stand.rangeEnd.reset();
}

// Coroutines here keep to core/src/async/README.md: arguments by value, a
// guard after every await, named objects before co_await.
QCoro::Task<void> BereichsAktionen::bereichSpeichern()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    MonatsEditorStand& stand = seite->stand();
    if (!stand.rangeStart || !stand.rangeStatus || !seite->angezeigt() || stand.selectedUser.id.isEmpty())
        co_return;
    const QDate von = *stand.rangeStart;
    const QDate bis = stand.rangeEnd.value_or(von);
    const DayStatus modus = *stand.rangeStatus;
    const bool loeschen = modus == DayStatus::none;
    const QString label = day_document::label(modus);
    const QString uid = stand.selectedUser.id;
    const QString name = stand.selectedUser.displayName.value_or(QString()).trimmed();
    const QString mandant = stand.selectedUser.tenantId.trimmed();
    const std::vector<QDate> tage = TagesstatusBereich::tage(von, bis);
    if (tage.empty())
        co_return;

    const auto fehlschlag = [&stand, this](std::exception_ptr fehler) {
        qDebug().noquote() << QStringLiteral("Fehler beim Speichern der Bereichsauswahl: ") + veylFailureText(fehler);
        melden(tagVerweigertText(fehler).value_or(QStringLiteral("Fehler beim Speichern.")));
        stand.isLoading = false;
        emit stand.geaendert();
    };

    stand.isLoading = true;
    emit stand.geaendert();
    const roster_admin::DienstplanVerwaltungDaten daten = seite->daten();
    roster_admin::DienstplanVerwaltungDaten::Stand gelesen;
    std::exception_ptr fehler;
    try {
        QCoro::Task<roster_admin::DienstplanVerwaltungDaten::Stand> lesen =
            daten.standFuer(uid, bereichTagBeginn(tage.front()), bereichTagBeginn(tage.back()));
        gelesen = co_await std::move(lesen);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self || !seite->angezeigt())
        co_return;
    if (fehler) {
        fehlschlag(fehler);
        co_return;
    }
    stand.isLoading = false;
    emit stand.geaendert();

    const auto gespeichert = [&gelesen](const QDate& tag) -> std::optional<VeylMap> {
        const auto it = gelesen.tage.find(MonatsEditorStand::tagSchluessel(tag));
        return it == gelesen.tage.end() ? std::nullopt : std::optional<VeylMap>(it->second);
    };
    // What the roster refuses to change: kept out of the transaction and
    // named in the message instead.
    const auto geschuetzt = [&gelesen](const QDate& tag, const std::optional<VeylMap>& tagDaten, bool entfernen) {
        if (gelesen.gesperrt.contains(tag.toString(QStringLiteral("yyyyMM"))))
            return true;
        if (tagDaten && tagDaten->value(u"isAcknowledged").isTrue())
            return true;
        return entfernen && tagDaten && ::veyl::roster::DailyEntryFields::carriesBillingOrConfirmation(*tagDaten);
    };

    std::vector<TagSchreiben> schritte;
    PlanungsStand bekannt;
    QList<QDate> verweigert;
    const auto aufnehmen = [&](const QDate& tag, std::optional<VeylMap> felder) {
        const std::optional<VeylMap> tagDaten = gespeichert(tag);
        if (geschuetzt(tag, tagDaten, !felder)) {
            verweigert.append(tag);
            return;
        }
        bekannt.insert(roster_admin::DienstplanVerwaltungDaten::standSchluessel(uid, bereichTagBeginn(tag)), tagDaten);
        schritte.push_back(TagSchreiben{.felder = std::move(felder), .tag = bereichTagBeginn(tag), .uid = uid,
                                        .ganzerTag = true});
    };

    if (loeschen) {
        QList<QDate> vorhanden;
        for (const QDate& tag : tage)
            if (gespeichert(tag))
                vorhanden.append(tag);
        if (vorhanden.isEmpty()) {
            melden(QStringLiteral("Im gewählten Zeitraum gibt es keine Einträge."));
            bereichBeenden();
            emit stand.geaendert();
            co_return;
        }
        EditorFrage frage;
        frage.titel = QString::number(vorhanden.size()) + QStringLiteral(" Tag(e) löschen?");
        frage.text = (name.isEmpty() ? QStringLiteral("Mitarbeiter") : name) + QStringLiteral(": ")
                     + datumsListe(vorhanden)
                     + QStringLiteral("\n\nGelöscht werden alle Angaben dieser Tage - Schichten, Reisen, Hotel, "
                                      "Auslagen und Anhänge. Das lässt sich nicht rückgängig machen.");
        frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                           EditorAntwort{QStringLiteral("loeschen"), QStringLiteral("Löschen"), true}};
        QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
        const std::optional<QString> antwort = co_await std::move(gefragt);
        if (!self || !seite->angezeigt() || antwort != QStringLiteral("loeschen"))
            co_return;
        for (const QDate& tag : vorhanden)
            aufnehmen(tag, std::nullopt);
    } else {
        QList<StatusTagPlan> aendernd;
        for (const QDate& tag : tage) {
            try {
                StatusTagPlan plan = TagesstatusBereich::planen(
                    tag, modus, mandant.isEmpty() ? std::nullopt : std::optional<QString>(mandant), gespeichert(tag));
                if (plan.geaendert)
                    aendernd.append(std::move(plan));
            } catch (const std::exception& ausnahme) {
                // A stored day that does not read is never overwritten.
                qDebug().noquote() << QStringLiteral("Bereich: Tag ") + tag.toString(QStringLiteral("dd.MM."))
                                          + QStringLiteral(" nicht lesbar: ") + veylFailureText(ausnahme);
                verweigert.append(tag);
            }
        }
        if (aendernd.isEmpty() && verweigert.isEmpty()) {
            melden(QStringLiteral("Alle Tage haben schon den Status „") + label + QStringLiteral("“."));
            bereichBeenden();
            emit stand.geaendert();
            co_return;
        }
        QList<QDate> mitSchichten;
        QList<StatusTagPlan> ohneSchichten;
        for (const StatusTagPlan& plan : aendernd) {
            if (plan.hatSchichten)
                mitSchichten.append(plan.tag);
            else
                ohneSchichten.append(plan);
        }
        QList<StatusTagPlan> schreiben = aendernd;
        if (!mitSchichten.isEmpty()) {
            EditorFrage frage;
            frage.titel = QStringLiteral("An ") + QString::number(mitSchichten.size())
                          + QStringLiteral(" Tag(en) stehen schon Schichten");
            frage.text = datumsListe(mitSchichten) + QStringLiteral("\n\nGesetzt wird nur der Status „") + label
                         + QStringLiteral("“. Schichten, Reisen, Hotel, Auslagen und Anhänge bleiben erhalten; solange "
                                          "der Status gilt, zählen die Schichten nicht als Arbeitszeit.");
            frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")}};
            if (!ohneSchichten.isEmpty()) {
                frage.antworten.append(EditorAntwort{QStringLiteral("ohne"), QStringLiteral("Nur Tage ohne Schichten")});
                frage.antworten.append(EditorAntwort{QStringLiteral("alle"), QStringLiteral("Alle Tage")});
            } else {
                frage.antworten.append(EditorAntwort{QStringLiteral("alle"), QStringLiteral("Status setzen")});
            }
            QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
            const std::optional<QString> antwort = co_await std::move(gefragt);
            if (!self || !seite->angezeigt())
                co_return;
            if (antwort == QStringLiteral("ohne"))
                schreiben = ohneSchichten;
            else if (antwort != QStringLiteral("alle"))
                co_return;
        }
        for (const StatusTagPlan& plan : schreiben)
            aufnehmen(plan.tag, bereichStatusFelder(plan.daten));
    }

    const int anzahl = int(schritte.size());
    if (!schritte.empty()) {
        stand.isLoading = true;
        emit stand.geaendert();
        QMap<QString, QString> namen;
        if (!name.isEmpty())
            namen.insert(uid, name);
        try {
            QCoro::Task<void> schreibend = daten.schritteAusfuehren(std::move(schritte), std::move(bekannt), true,
                                                                    std::move(namen));
            co_await std::move(schreibend);
        } catch (...) {
            fehler = std::current_exception();
        }
        if (!self || !seite->angezeigt())
            co_return;
        if (fehler) {
            fehlschlag(fehler);
            co_return;
        }
    }

    QString meldung;
    if (verweigert.isEmpty())
        meldung = loeschen ? QString::number(anzahl) + QStringLiteral(" Tag(e) gelöscht.")
                           : QStringLiteral("Status „") + label + QStringLiteral("“ für ") + QString::number(anzahl)
                                 + QStringLiteral(" Tag(e) gesetzt.");
    else
        meldung = (loeschen ? bereichAnzahlTage(anzahl) + QStringLiteral(" gelöscht, ")
                            : QStringLiteral("Status „") + label + QStringLiteral("“ für ") + bereichAnzahlTage(anzahl)
                                  + QStringLiteral(" gesetzt, "))
                  + QString::number(verweigert.size()) + QStringLiteral(" nicht: ") + datumsListe(verweigert);
    melden(meldung);
    bereichBeenden();
    stand.weekLoadedKey.reset();
    stand.isLoading = false;
    emit stand.geaendert();
    seite->monatLaden(stand.focusedDay);
}

// ---- day form actions ----------------------------------------------------------

QCoro::Task<void> BereichsAktionen::alleStornieren()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    if (!seite->stand().dayData)
        co_return;
    EditorFrage frage;
    frage.titel = QStringLiteral("Alle Schichten stornieren?");
    frage.text = QStringLiteral("Möchten Sie wirklich alle Schichten für diesen Tag als storniert markieren?");
    frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                       EditorAntwort{QStringLiteral("stornieren"), QStringLiteral("Stornieren"), true}};
    QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
    const std::optional<QString> antwort = co_await std::move(gefragt);
    if (!self || !seite->angezeigt() || antwort != QStringLiteral("stornieren"))
        co_return;
    MonatsEditorStand& stand = seite->stand();
    if (!stand.dayData)
        co_return;
    for (day_document::ShiftSpecificData& schicht : stand.dayData->shifts)
        schicht = schicht.copyWith(true);
    stand.dayData->updateLegacyFieldsFromShifts();
    emit stand.geaendert();
    melden(QStringLiteral("Alle Schichten storniert."));
}

void BereichsAktionen::standbyEvuLaden()
{
    if (!m_seite->angezeigt())
        return;
    m_standbyEvu.reset();
    if (!m_umgebung.einstellungen || !m_seite->daten().ruduvuza().sitzung())
        return;
    m_standbyEvu = m_umgebung.einstellungen->getText(
        m_seite->daten().ruduvuza().geraeteSchluessel(roster_admin::AdminDienstplanSettingsPage::kBereitschaftsEvu));
}

QString BereichsAktionen::bereitschaftsKunde() const
{
    const QString evu = m_standbyEvu.value_or(QString()).trimmed();
    if (!evu.isEmpty())
        return evu;
    if (const std::optional<VeylSession> sitzung = m_seite->daten().ruduvuza().sitzung())
        return sitzung->tenant().value();
    return QString();
}

void BereichsAktionen::formErsetzen(const VeylMap& tag)
{
    MonatsEditorStand& stand = m_seite->stand();
    DayData neu = DayData::fromJson(tag);
    if (stand.dayData)
        stand.dayData->disposeControllers();
    stand.dayData = std::make_shared<DayData>(std::move(neu));
    emit tagErsetzt();
    emit stand.geaendert();
}

QCoro::Task<void> BereichsAktionen::bereitschaftSetzen()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    MonatsEditorStand& stand = seite->stand();
    if (!stand.dayData || !stand.selectedDay)
        co_return;
    standbyEvuLaden();
    const DateTime datum = bereichTagBeginn(stand.selectedDay->date());
    const VeylMap vorher = DayData(*stand.dayData).toJson();
    // Only the plan changes; what the employee recorded stays, and he is
    // asked about first.
    bool mitIst = false;
    for (const VeylMap& schicht : PlanFelder::wirksameSchichten(vorher))
        mitIst = mitIst || PlanFelder::schichtHatIst(schicht, datum);
    if (mitIst) {
        const std::shared_ptr<DayData> form = stand.dayData;
        EditorFrage frage;
        frage.titel = QStringLiteral("Bereitschaft eintragen?");
        frage.text = QStringLiteral("Am Tag stehen schon Ist-Zeiten oder Einträge des Mitarbeiters. Eingetragen wird "
                                    "nur der Plan der Bereitschaft – was der Mitarbeiter erfasst hat, bleibt stehen.");
        frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                           EditorAntwort{QStringLiteral("setzen"), QStringLiteral("Bereitschaft eintragen")}};
        QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
        const std::optional<QString> antwort = co_await std::move(gefragt);
        if (!self || !seite->angezeigt() || antwort != QStringLiteral("setzen") || stand.dayData != form)
            co_return;
    }
    const VeylMap plan = PlanFelder::bereitschaft(datum, bereitschaftsKunde(), vorher);
    VeylMap neu = vorher;
    for (const auto& [schluessel, wert] : PlanFelder::zusammenfuehren(vorher, plan, datum))
        neu.insert(schluessel, wert);
    stand.selectedHotel.reset();
    formErsetzen(neu);
    melden(QStringLiteral("Bereitschaft gesetzt."));
}

void BereichsAktionen::tagKopieren()
{
    MonatsEditorStand& stand = m_seite->stand();
    if (!stand.dayData)
        return;
    TagesAblage& kopie = ablage();
    kopie.tag = DayData(*stand.dayData).toJson();
    kopie.datum = stand.selectedDay ? std::optional<QDate>(stand.selectedDay->date()) : std::nullopt;
    emit stand.geaendert();
    melden(QStringLiteral("Tagesdaten kopiert."));
}

void BereichsAktionen::tagEinfuegen()
{
    MonatsEditorStand& stand = m_seite->stand();
    const TagesAblage& kopie = ablage();
    if (!kopie.tag || !stand.dayData || !stand.selectedDay)
        return;
    // Only the plan goes over, moved to the chosen day: what the employee
    // recorded, the billing and the files of the copied day stay there.
    const DateTime ziel = bereichTagBeginn(stand.selectedDay->date());
    const QString zielSchluessel = MonatsEditorStand::tagSchluessel(ziel.date());
    VeylMap plan = PlanFelder::planAus(*kopie.tag);
    if (kopie.datum)
        plan = weekly_plan::TagVerschieben::aufDatum(plan, bereichTagBeginn(*kopie.datum), ziel, zielSchluessel);
    const VeylMap vorher = DayData(*stand.dayData).toJson();
    VeylMap neu = vorher;
    for (const auto& [schluessel, wert] : PlanFelder::zusammenfuehren(vorher, plan, ziel))
        neu.insert(schluessel, wert);
    neu.insert(QStringLiteral("date"), zielSchluessel);
    try {
        formErsetzen(neu);
    } catch (const std::exception& ausnahme) {
        melden(QStringLiteral("Fehler: ") + veylFailureText(ausnahme));
        return;
    }
    melden(QStringLiteral("Tagesdaten eingefügt."));
}

QCoro::Task<void> BereichsAktionen::tagLoeschenFragen()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    const MonatsEditorStand& stand = seite->stand();
    if (!stand.selectedDay || stand.selectedUser.id.isEmpty())
        co_return;
    EditorFrage frage;
    frage.titel = QStringLiteral("Löschen?");
    frage.text = QStringLiteral("Eintrag für ") + stand.selectedUser.displayName.value_or(QString())
                 + QStringLiteral(" am ") + stand.selectedDay->date().toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral(" löschen?");
    frage.antworten = {EditorAntwort{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen")},
                       EditorAntwort{QStringLiteral("loeschen"), QStringLiteral("Löschen"), true}};
    QCoro::Task<std::optional<QString>> gefragt = fragen(std::move(frage));
    const std::optional<QString> antwort = co_await std::move(gefragt);
    if (!self || !seite->angezeigt() || antwort != QStringLiteral("loeschen"))
        co_return;
    QCoro::Task<void> loeschend = tagLoeschen();
    co_await std::move(loeschend);
}

QCoro::Task<void> BereichsAktionen::tagLoeschen()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    MonatsEditorStand& stand = seite->stand();
    if (!stand.selectedDay || stand.selectedUser.id.isEmpty())
        co_return;
    const QString uid = stand.selectedUser.id;
    const DateTime tag = bereichTagBeginn(stand.selectedDay->date());
    const std::shared_ptr<DayData> form = stand.dayData;
    const QString tagSchluessel = MonatsEditorStand::tagSchluessel(tag.date());
    const QString version = roster_admin::DienstplanVerwaltungDaten::standSchluessel(uid, tag);
    stand.isLoading = true;
    emit stand.geaendert();

    // Guarded by the version the form was loaded from: a day someone else
    // changed since is not deleted unseen.
    PlanungsStand bekannt;
    if (const std::optional<std::optional<VeylMap>> geladen = m_speicherung->geladenerTag(version))
        bekannt.insert(version, *geladen);
    std::vector<TagSchreiben> schritte{TagSchreiben{.felder = std::nullopt, .tag = tag, .uid = uid}};
    const roster_admin::DienstplanVerwaltungDaten daten = seite->daten();
    std::exception_ptr fehler;
    try {
        QCoro::Task<void> loeschend = daten.schritteAusfuehren(std::move(schritte), std::move(bekannt), true);
        co_await std::move(loeschend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self || !seite->angezeigt())
        co_return;
    if (fehler) {
        melden(tagVerweigertText(fehler).value_or(QStringLiteral("Fehler: ") + veylFailureText(fehler)));
        stand.isLoading = false;
        emit stand.geaendert();
        co_return;
    }
    if (stand.selectedUser.id == uid) {
        stand.monthDays.remove(tagSchluessel);
        if (stand.weekLoadedKey && stand.weekLoadedKey->startsWith(uid + u'|'))
            stand.weekDays.remove(tagSchluessel);
        if (stand.dayData == form && form && stand.selectedDay && stand.selectedDay->date() == tag.date()) {
            form->disposeControllers();
            stand.dayData = std::make_shared<DayData>();
            // The empty day is the stored state now.
            stand.savedVersion = TagSpeicherung::fassung(*stand.dayData);
            emit tagErsetzt();
        }
    }
    melden(QStringLiteral("Gelöscht."));
    stand.isLoading = false;
    emit stand.geaendert();
}

void BereichsAktionen::einstellungenOeffnen()
{
    QList<directory::RailwayUndertakingContact> kontakte;
    if (m_umgebung.evuKontakte)
        kontakte = m_umgebung.evuKontakte();
    auto* seite = new roster_admin::AdminDienstplanSettingsPage(std::move(kontakte), m_standbyEvu,
                                                                 m_seite->daten().ruduvuza(), m_umgebung.einstellungen);
    QPointer<BereichsAktionen> self(this);
    m_umgebung.seiteOeffnen(seite, [self] {
        if (self)
            detach(self->nachEinstellungen(), self, QStringLiteral("Monatseditor: Einstellungen"));
    });
}

QCoro::Task<void> BereichsAktionen::nachEinstellungen()
{
    QPointer<BereichsAktionen> self(this);
    MonatsEditorSeite* seite = m_seite;
    standbyEvuLaden();
    const roster_admin::DienstplanVerwaltungDaten daten = seite->daten();
    QCoro::Task<working_time::WorkingTimeLimits> laden = daten.arbeitszeitGrenzen();
    const working_time::WorkingTimeLimits grenzen = co_await std::move(laden);
    if (!self || !seite->angezeigt())
        co_return;
    MonatsEditorStand& stand = seite->stand();
    if (grenzen == stand.workingTimeLimits)
        co_return;
    stand.workingTimeLimits = grenzen;
    emit stand.geaendert();
}

bool BereichsAktionen::tagLoeschenMoeglich() const
{
    const MonatsEditorStand& stand = m_seite->stand();
    return stand.dayData && !stand.isLoading && stand.selectedDay;
}

bool BereichsAktionen::tagKopierenMoeglich() const
{
    const MonatsEditorStand& stand = m_seite->stand();
    return stand.dayData && !stand.isLoading;
}

bool BereichsAktionen::tagEinfuegenMoeglich() const
{
    return !m_seite->stand().isLoading && ablage().tag.has_value();
}

// ---- widgets ----------------------------------------------------------------------

BereichsLeiste::BereichsLeiste(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent)
    : QWidget(parent), m_seite(&seite), m_aktionen(&aktionen)
{
    setObjectName(QStringLiteral("BereichsLeiste"));
    auto* fluss = new compat::FlowLayout(this, 8, 8);
    fluss->setContentsMargins(8, 4, 8, 4);
    for (const DayStatus status : kBereichModi) {
        auto* knopf = new QPushButton(bereichModusText(status), this);
        knopf->setObjectName(QStringLiteral("bereichModus_") + day_document::name(status));
        knopf->setToolTip(bereichModusTooltip(status));
        knopf->setCursor(Qt::PointingHandCursor);
        connect(knopf, &QPushButton::clicked, this, [this, status] { m_aktionen->modusUmschalten(status); });
        fluss->addWidget(knopf);
        m_modi.insert(int(status), knopf);
    }
    m_bereitschaft = new QPushButton(QStringLiteral("Bereitschaft"), this);
    m_bereitschaft->setObjectName(QStringLiteral("bereichBereitschaft"));
    m_bereitschaft->setToolTip(QStringLiteral("Standard Bereitschaftszeiten eintragen (08:00 - 16:30)"));
    connect(m_bereitschaft, &QPushButton::clicked, this,
            [this] { detach(m_aktionen->bereitschaftSetzen(), this, QStringLiteral("Monatseditor: Bereitschaft")); });
    fluss->addWidget(m_bereitschaft);
    m_storno = new QPushButton(QStringLiteral("Alle Storno"), this);
    m_storno->setObjectName(QStringLiteral("bereichAlleStorno"));
    m_storno->setToolTip(QStringLiteral("Alle Schichten des Tages stornieren"));
    connect(m_storno, &QPushButton::clicked, this,
            [this] { detach(m_aktionen->alleStornieren(), this, QStringLiteral("Monatseditor: Storno")); });
    fluss->addWidget(m_storno);
    connect(&seite.stand(), &MonatsEditorStand::geaendert, this, &BereichsLeiste::aktualisieren);
    aktualisieren();
}

QPushButton* BereichsLeiste::modusKnopf(DayStatus status) const
{
    return m_modi.value(int(status), nullptr);
}

void BereichsLeiste::aktualisieren()
{
    const MonatsEditorStand& stand = m_seite->stand();
    setVisible(stand.showCalendar);
    const KalenderFarben farben = KalenderFarben::aus(this);
    for (const DayStatus status : kBereichModi) {
        QPushButton* knopf = m_modi.value(int(status));
        const QColor farbe = kalenderStatusFarbe(status).value_or(farben.primary);
        const bool aktiv = stand.rangeStatus == status;
        QColor blass = farbe;
        blass.setAlpha(25);
        knopf->setStyleSheet(aktiv ? bereichKnopfStil(farbe, Qt::white, farbe) : bereichKnopfStil(blass, farbe, farbe));
        knopf->setEnabled(!stand.isLoading);
    }
    const VeylColorScheme& schema = VeylContext::theme(this)->colorScheme;
    const auto oder = [](const QColor& farbe, const QColor& ersatz) { return farbe.isValid() ? farbe : ersatz; };
    const QColor sekundaer = oder(schema.secondaryContainer, schema.secondary);
    const QColor aufSekundaer = oder(schema.onSecondaryContainer, schema.onSecondary);
    m_bereitschaft->setStyleSheet(bereichKnopfStil(sekundaer, aufSekundaer, sekundaer));
    const QColor fehler = oder(schema.errorContainer, schema.error);
    const QColor aufFehler = oder(schema.onErrorContainer, schema.onError);
    m_storno->setStyleSheet(bereichKnopfStil(fehler, aufFehler, fehler));
    // Nothing starts while a load or a write runs.
    m_bereitschaft->setEnabled(!stand.isLoading);
    m_storno->setEnabled(stand.dayData && !stand.isLoading);
}

BereichsBestaetigung::BereichsBestaetigung(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent)
    : QPushButton(parent), m_seite(&seite), m_aktionen(&aktionen)
{
    setObjectName(QStringLiteral("BereichsBestaetigung"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this,
            [this] { detach(m_aktionen->bereichSpeichern(), this, QStringLiteral("Monatseditor: Bereich")); });
    connect(&seite.stand(), &MonatsEditorStand::geaendert, this, &BereichsBestaetigung::aktualisieren);
    aktualisieren();
}

void BereichsBestaetigung::aktualisieren()
{
    const MonatsEditorStand& stand = m_seite->stand();
    setVisible(stand.rangeStart.has_value());
    setText(m_aktionen->bestaetigungText());
    const VeylColorScheme& schema = VeylContext::theme(this)->colorScheme;
    setIcon(VeylIcons::icon(QStringLiteral("save"), schema.onPrimary, 20));
    setStyleSheet(bereichKnopfStil(schema.primary, schema.onPrimary, schema.primary));
    setEnabled(!stand.isLoading);
}

TagAktionenLeiste::TagAktionenLeiste(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent)
    : QWidget(parent), m_seite(&seite), m_aktionen(&aktionen)
{
    setObjectName(QStringLiteral("TagAktionenLeiste"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    m_loeschen = new VeylIconButton(QStringLiteral("delete"), QStringLiteral("Tag löschen"), this);
    m_kopieren = new VeylIconButton(QStringLiteral("content_copy"), QStringLiteral("Tag kopieren"), this);
    m_einfuegen = new VeylIconButton(QStringLiteral("content_paste"), QStringLiteral("Tag einfügen"), this);
    m_einstellungen = new VeylIconButton(QStringLiteral("settings"), QStringLiteral("Einstellungen"), this);
    for (VeylIconButton* knopf : {m_loeschen, m_kopieren, m_einfuegen, m_einstellungen})
        zeile->addWidget(knopf);
    connect(m_loeschen, &QAbstractButton::clicked, this,
            [this] { detach(m_aktionen->tagLoeschenFragen(), this, QStringLiteral("Monatseditor: Tag löschen")); });
    connect(m_kopieren, &QAbstractButton::clicked, this, [this] { m_aktionen->tagKopieren(); });
    connect(m_einfuegen, &QAbstractButton::clicked, this, [this] { m_aktionen->tagEinfuegen(); });
    connect(m_einstellungen, &QAbstractButton::clicked, this, [this] { m_aktionen->einstellungenOeffnen(); });
    connect(&seite.stand(), &MonatsEditorStand::geaendert, this, &TagAktionenLeiste::aktualisieren);
    aktualisieren();
}

void TagAktionenLeiste::aktualisieren()
{
    m_loeschen->setEnabled(m_aktionen->tagLoeschenMoeglich());
    m_kopieren->setEnabled(m_aktionen->tagKopierenMoeglich());
    m_einfuegen->setEnabled(m_aktionen->tagEinfuegenMoeglich());
}

} // namespace veyl::legacy::month_editor
