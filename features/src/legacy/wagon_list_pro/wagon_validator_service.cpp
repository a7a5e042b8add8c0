#include "wagon_validator_service.h"

#include "bremsgewicht_abzuege.h"
#include "wagen_bremsrechnung.h"
#include "wagon_format_utils.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "document/veyl_document.h"
#include "due_date/due_date.h"
#include "number/veyl_number.h"
#include "rail/line_category.h"
#include "rail/train_calculator.h"
#include "rail/train_check.h"
#include "theme/veyl_colors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QString kWarnung = QStringLiteral("\u26A0\uFE0F");
const QString kStopp = QStringLiteral("\U0001F6D1");
const QString kKreuz = QStringLiteral("\u274C");
const QString kSchluessel = QStringLiteral("\U0001F527");
const QString kInfo = QStringLiteral("\u2139\uFE0F");

const QString kKeineBremse = QStringLiteral("hat keine funktionierende Bremse");
const QString kMehrfachVentile = QStringLiteral("Wagen mit Mehrfach-Ventilen");
const QString kUmstellgewichtFehlt = QStringLiteral("Umstellgewicht fehlt an Wagen");
const QString kAchsenGebremst = QStringLiteral("der Achsen sind gebremst");

// Symbol, blank, first line; each further line after a break and three blanks.
QString befund(const QString& symbol, const QStringList& zeilen)
{
    return symbol + QLatin1Char(' ') + zeilen.join(QStringLiteral("\n   "));
}

// One decimal with a decimal comma.
QString n(double wert)
{
    return VeylNumber::formatFixed(1, wert);
}

double zahl(const VeylMap& wagen, const char* key)
{
    return WagonFormat::safeDouble(wagen.value(QString::fromUtf8(key)));
}

QString text(const VeylMap& wagen, const char* key)
{
    return wagen.value(QString::fromUtf8(key)).textForm().value_or(QString());
}

// The revision date of a wagon: "dd.MM.yyyy" (one or two digits for day
// and month) or an ISO date; none for an empty or unreadable text.
std::optional<DateTime> revisionsdatum(const VeylMap& wagen)
{
    QString datum = text(wagen, "Datum Revision").trimmed();
    if (datum.isEmpty())
        datum = text(wagen, "Datum der nächsten Revision").trimmed();
    if (datum.isEmpty())
        return std::nullopt;
    if (datum.contains(QLatin1Char('.')))
        return VeylDocument::parseGermanDate(datum);
    if (datum.contains(QLatin1Char('-')))
        return DateTime::tryParse(datum);
    return std::nullopt;
}

QString revisionsDatumText(const VeylMap& wagen)
{
    const QString datum = text(wagen, "Datum Revision").trimmed();
    return datum.isEmpty() ? text(wagen, "Datum der nächsten Revision").trimmed() : datum;
}

// What the checks read of one wagon.
struct Wagen {
    QString label;
    QString ziffern;
    double gewicht = 0;
    double ladung = 0;
    double laenge = 0;
    int achsen = 4;
    int ventile = 1;
    double bremsgewicht = 0;
    bool aus = false;
    bool gebremst = false;
    QString stellung; // "G", "P", or whatever else was typed
};

Wagen lies(const VeylMap& w, int position, const QString& listenStellung)
{
    Wagen r;
    const QString nummer = text(w, "Wagennummer");
    r.label = nummer.trimmed().isEmpty() ? QStringLiteral("Pos. %1").arg(position) : nummer;
    r.ziffern = text(w, "Wagennummer_RAW_11_DIGIT");
    if (r.ziffern.isEmpty()) {
        for (QChar c : nummer)
            if (c.isDigit())
                r.ziffern.append(c);
        r.ziffern.truncate(11);
    }
    r.ladung = zahl(w, "Gewicht Ladung");
    r.gewicht = zahl(w, "Leergewicht") + r.ladung;
    r.laenge = zahl(w, "LüP");
    r.achsen = WagonFormat::wholeNumber(w.value(QStringLiteral("Achsen")), 0);
    if (r.achsen == 0)
        r.achsen = 4;
    r.ventile = WagonFormat::wholeNumber(w.value(QStringLiteral("Steuerventile")), 1);
    r.bremsgewicht = zahl(w, "Bremsgewicht (berechnet)");
    if (r.bremsgewicht == 0)
        r.bremsgewicht = zahl(w, "Bremsgewicht");
    r.aus = w.value(QStringLiteral("isBrakeCutOff")).isTrue();
    r.gebremst = r.bremsgewicht > 0 && !r.aus;
    const QString eigene = text(w, "individuelleBremsstellung").trimmed();
    r.stellung = (eigene.isEmpty() ? listenStellung : eigene).toUpper();
    return r;
}

const rail::LineCategory& kategorieD4()
{
    static const rail::LineCategory d4 = [] {
        for (const rail::LineCategory& category : rail::LineCategoryCalculator::categories())
            if (category.name == QLatin1String("D4"))
                return category;
        return rail::LineCategory{};
    }();
    return d4;
}

void pruefeWagen(QStringList& befunde, const VeylMap& map, const Wagen& w, int position,
                 const QMap<QString, VeylMap>* cache, const DateTime& heute)
{
    // W1, W2
    if (w.aus) {
        befunde << befund(
            kSchluessel,
            {QStringLiteral("Bremse aus an Wagen: ") + w.label, QStringLiteral("Bitte ein Schadprotokoll erstellen!")});
    } else if (w.gewicht > 0 && w.bremsgewicht <= 0) {
        befunde << befund(kWarnung,
                          {QStringLiteral("Bremsgewicht fehlt an Wagen: ") + w.label,
                           QStringLiteral("Bitte den Wagen antippen und die Bremswerte eintragen.")});
    }

    // W3
    if (!w.aus) {
        const VeylMap* stamm = nullptr;
        if (cache) {
            const auto it = cache->constFind(w.ziffern);
            if (it != cache->constEnd())
                stamm = &*it;
        }
        if (WagenBremsrechnung::fuerWagen(map, stamm).umstellgewichtFehlt) {
            befunde << befund(kWarnung,
                              {kUmstellgewichtFehlt + QStringLiteral(": ") + w.label,
                               QStringLiteral("Gerechnet wird vorsichtig mit „leer“. Bitte den Wagen "
                                              "antippen und den Lastwechsel nachtragen.")});
        }
    }

    // W4 to W7: whole calendar days, so a summer-time change never shifts them.
    if (const std::optional<DateTime> datum = revisionsdatum(map)) {
        const int tage = veylDaysUntil(datum, heute).value_or(0);
        const QString bei = w.label + QStringLiteral(" (") + revisionsDatumText(map) + QLatin1Char(')');
        if (tage >= 0) {
            if (tage <= 15)
                befunde << befund(
                    kWarnung,
                    {QStringLiteral("Revisionsfrist läuft in %1 Tagen ab bei ").arg(tage) + bei + QLatin1Char('.'),
                     QStringLiteral("Maßnahme: Mit Zettel Muster 'K' bezetteln.")});
        } else {
            const int monate = int(std::floor(std::abs(tage) / 30.44));
            if (monate <= 5) {
                befunde << befund(kStopp,
                                  {QStringLiteral("Revisionsfrist abgelaufen (≤ 6M) bei ") + bei + QLatin1Char('!'),
                                   QStringLiteral("Maßnahme: Lauffähigkeitsuntersuchung (LU) nötig -> "
                                                  "Muster I + K.")});
            } else if (monate > 60) {
                befunde << befund(kStopp,
                                  {QStringLiteral("Revisionsfrist > 5 JAHRE abgelaufen bei ") + bei + QLatin1Char('!'),
                                   QStringLiteral("Maßnahme: WAGEN SOFORT AUSSETZEN (R1). Keine LU nach "
                                                  "Anhang 9 möglich.")});
            } else {
                befunde << befund(kStopp,
                                  {QStringLiteral("Revisionsfrist > 6 Monate abgelaufen bei ") + bei + QLatin1Char('!'),
                                   QStringLiteral("Maßnahme: AUSSETZEN -> Muster I + K + R1 + Checkliste Anhang 9")
                                       + (w.ladung > 0.1 ? QStringLiteral(" -> WAGEN ENTLADEN!") : QString())});
            }
        }
    }

    // W8
    double maxLadung = zahl(map, "Max Ladung");
    if (maxLadung == 0 && cache) {
        const auto it = cache->constFind(w.ziffern);
        if (it != cache->constEnd())
            maxLadung = zahl(*it, "Max Ladung");
    }
    if (maxLadung > 0 && w.ladung - maxLadung > 0.1) {
        const double zuviel = w.ladung - maxLadung;
        befunde << befund(kWarnung,
                          {QStringLiteral("Überladung bei ") + w.label + QStringLiteral(" (Pos. %1):").arg(position),
                           QStringLiteral("Ladung: ") + n(w.ladung) + QStringLiteral("t (Max: ") + n(maxLadung)
                               + QStringLiteral("t, Zu viel: ") + n(zuviel) + QStringLiteral("t / ")
                               + n(zuviel / maxLadung * 100) + QStringLiteral("%)")});
    }

    if (w.gewicht > 0) {
        // W9: the limits of line category D4.
        const rail::LineCategory& d4 = kategorieD4();
        const double achslast = w.gewicht / w.achsen;
        const bool mitLaenge = w.laenge > 0;
        const double meterlast = mitLaenge ? w.gewicht / w.laenge : 0;
        if (achslast > d4.maxAxleLoad || (mitLaenge && meterlast > d4.maxMetreLoad)) {
            befunde << befund(kWarnung,
                              {QStringLiteral("Streckenklasse D4 überschritten bei ") + w.label,
                               QStringLiteral("(Achslast: ") + n(achslast) + QStringLiteral("t")
                                   + (mitLaenge ? QStringLiteral(", Meterlast: ") + n(meterlast) + QStringLiteral("t/m")
                                                : QStringLiteral(", Meterlast: nicht berechenbar (Länge fehlt)"))
                                   + QStringLiteral(")")});
        }
        // W10
        if (w.laenge <= 0) {
            befunde << befund(kWarnung,
                              {QStringLiteral("Länge über Puffer fehlt bei ") + w.label,
                               QStringLiteral("Ohne Länge fehlen Meterlast und Zuglänge. Ist keine Länge "
                                              "angeschrieben, ist sie zu schätzen (BRW.4311A01 4 (2)).")});
        }
    }
}

QString labels(const std::vector<Wagen>& wagen, const std::vector<int>& indizes)
{
    QStringList namen;
    for (int i : indizes)
        namen << wagen[size_t(i)].label;
    return namen.join(QStringLiteral(", "));
}

template <typename Finding> const Finding* finde(const std::vector<rail::TrainFinding>& findings)
{
    for (const rail::TrainFinding& finding : findings)
        if (const auto* found = std::get_if<Finding>(&finding))
            return found;
    return nullptr;
}

} // namespace

QStringList WagonValidatorService::validate(const std::optional<QString>& bremsstellung, const QList<VeylMap>& wagen,
                                            const QMap<QString, VeylMap>* cache)
{
    return validate(bremsstellung, wagen, cache, DateTime::now());
}

QStringList WagonValidatorService::validate(const std::optional<QString>& bremsstellung, const QList<VeylMap>& liste,
                                            const QMap<QString, VeylMap>* cache, const DateTime& heute)
{
    if (liste.isEmpty())
        return {QStringLiteral("Die Liste ist leer.")};

    const QString listenStellung = bremsstellung ? bremsstellung->trimmed() : QStringLiteral("P");
    const FahrplanBremsstellung fahrplan = BremsgewichtAbzuege::fahrplanAus(bremsstellung);
    QStringList befunde;
    std::vector<Wagen> wagen;
    wagen.reserve(size_t(liste.size()));
    double zugGewicht = 0;
    bool mehrfachVentile = false;
    QList<QString> nummern; // digits in order of first appearance
    QMap<QString, QList<int>> positionen;

    for (int i = 0; i < liste.size(); ++i) {
        const Wagen w = lies(liste[i], i + 1, listenStellung);
        pruefeWagen(befunde, liste[i], w, i + 1, cache, heute);
        zugGewicht += w.gewicht;
        mehrfachVentile = mehrfachVentile || w.ventile > 1;
        if (w.ziffern.size() == 11) {
            if (!positionen.contains(w.ziffern))
                nummern.append(w.ziffern);
            positionen[w.ziffern].append(i + 1);
        }
        wagen.push_back(w);
    }

    // Core's train check over the same figures: a wagon that is not braked
    // counts as unbraked, and in a G train only braked wagons not in "G"
    // count as running in P.
    std::vector<rail::TrainVehicle> fahrzeuge;
    fahrzeuge.reserve(wagen.size());
    for (const Wagen& w : wagen) {
        const auto stellung = !w.gebremst || w.stellung == QLatin1String("G") ? rail::VehicleBrakePosition::g
                                                                              : rail::VehicleBrakePosition::p;
        fahrzeuge.push_back(
            {w.gewicht, w.laenge, w.achsen, w.ventile, w.gebremst ? w.bremsgewicht : 0.0, w.aus, stellung, w.label});
    }
    const rail::TrainCalculation rechnung = rail::TrainCalculator::of(fahrplan, fahrzeuge);
    const std::vector<rail::TrainFinding> pruefung = rail::TrainCheck::run(rechnung, std::nullopt, fahrplan, fahrzeuge);

    // T1
    for (const QString& nummer : nummern) {
        const QList<int>& zeilen = positionen[nummer];
        if (zeilen.size() < 2)
            continue;
        QStringList texte;
        for (int zeile : zeilen)
            texte << QString::number(zeile);
        befunde << befund(kKreuz,
                          {QStringLiteral("Doppelte Wagennummer: ") + wagen[size_t(zeilen.first() - 1)].label,
                           QStringLiteral("Zeilen: ") + texte.join(QStringLiteral(", "))});
    }

    // T2: the leading wagons that hold five brakes, cut off or not.
    if (zugGewicht > 1200) {
        QList<int> bremsen;
        for (const Wagen& w : wagen)
            bremsen << std::max(1, w.ventile);
        const BremsenInG erste = BremsgewichtAbzuege::ersteBremsenInG(bremsen);
        std::vector<int> nichtInG;
        for (int i = 0; i < erste.anzahlWagen; ++i)
            if (wagen[size_t(i)].stellung != QLatin1String("G"))
                nichtInG.push_back(i);
        if (!nichtInG.empty()) {
            befunde << befund(
                kWarnung,
                {QStringLiteral("Ril 915 f): Wagenzug über 1200 t (") + n(zugGewicht) + QStringLiteral(" t)."),
                 QStringLiteral("Tfz und mindestens die ersten fünf Bremsen des Wagenzuges müssen in "
                                "Bremsstellung G laufen."),
                 QStringLiteral("Betrifft ") + erste.begruendung(),
                 QStringLiteral("Nicht in G: ") + labels(wagen, nichtInG)});
        }
    }

    // T3: the locomotive of a P train runs in G above 800 t.
    if (fahrplan == FahrplanBremsstellung::p && finde<rail::LocomotiveInGRequired>(pruefung)) {
        befunde << befund(kInfo,
                          {QStringLiteral("Ril 915 e): Wagenzug über 800 t (") + n(zugGewicht) + QStringLiteral(" t)."),
                           QStringLiteral("Am arbeitenden Tfz an der Spitze muss Bremsstellung G eingestellt sein."),
                           QStringLiteral("Die Stellung des Tfz liegt der Liste nicht vor – bitte selbst prüfen.")});
    }

    // T4
    if (const auto* leicht = finde<rail::MinimumVehicleWeightNotMet>(pruefung)) {
        QStringList darunter;
        for (int i : leicht->vehicles)
            darunter << wagen[size_t(i)].label + QStringLiteral(" (") + n(wagen[size_t(i)].gewicht)
                    + QStringLiteral(" t)");
        befunde << befund(kWarnung,
                          {QStringLiteral("Ril 915: Wagenzug über %1 t (").arg(leicht->trainWeightThreshold)
                               + n(zugGewicht) + QStringLiteral(" t) – Mindestgewicht je Wagen ")
                               + n(leicht->minimumTonnes) + QStringLiteral(" t."),
                           QStringLiteral("Darunter: ") + darunter.join(QStringLiteral(", ")),
                           QStringLiteral("Ausgenommen sind Wagen mit UIC-AK; das kann die Liste nicht erkennen.")});
    }

    // T5
    if (const auto* inP = finde<rail::TooManyAxlesInPWithinGTrain>(pruefung)) {
        befunde << befund(
            kWarnung,
            {QStringLiteral("Ril 915: %1 Achsen laufen in „P“, obwohl der Zug in „G“ verkehrt.").arg(inP->axles),
             inP->limit > 0 ? QStringLiteral("Bis 700 m Wagenzuglänge dürfen höchstens 12 Achsen in P laufen.")
                            : QStringLiteral("Über 700 m Wagenzuglänge (") + n(rechnung.totalLength)
                     + QStringLiteral(" m) darf keine Achse in P laufen."),
             QStringLiteral("Betroffen: ") + labels(wagen, inP->vehicles),
             QStringLiteral("In P zulässig sind nur Fahrzeuge, an denen G nicht einstellbar ist.")});
    }

    // T6: every brake in G above 1600 t with multi-valve wagons.
    if (zugGewicht > 1600 && mehrfachVentile) {
        std::vector<int> nichtInG;
        for (size_t i = 0; i < wagen.size(); ++i)
            if (!wagen[i].aus && wagen[i].stellung != QLatin1String("G"))
                nichtInG.push_back(int(i));
        if (!nichtInG.empty()) {
            befunde << befund(kStopp,
                              {QStringLiteral("Wagenzug über 1600 t (") + n(zugGewicht)
                                   + QStringLiteral(" t) mit Gelenkwagen oder nicht trennbarer Einheit (")
                                   + kMehrfachVentile + QStringLiteral(")."),
                               QStringLiteral("Alle Bremsen des Zuges müssen in Bremsstellung G laufen."),
                               QStringLiteral("Nicht in G: ") + labels(wagen, nichtInG)});
        }
    }

    // T7: not asked of a list whose position is exactly "G".
    if (bremsstellung.value_or(QString()) != QLatin1String("G")) {
        if (const auto* anteil = finde<rail::BrakedAxleShareTooLow>(pruefung)) {
            befunde << befund(
                kWarnung,
                {QStringLiteral("Nur ") + n(100.0 * anteil->brakedAxles / anteil->totalAxles) + QStringLiteral(" % ")
                     + kAchsenGebremst
                     + QStringLiteral(" (%1 von %2).").arg(anteil->brakedAxles).arg(anteil->totalAxles),
                 QStringLiteral("Gefordert sind mindestens 90 % der Achsen des Wagenzuges (BRW.4311, "
                                "Abschnitt 2 (2))."),
                 QStringLiteral("Ungebremst: %1 von %2 Wagen.").arg(anteil->vehicles.size()).arg(wagen.size())});
        }
    }

    // T8
    if (const auto* tabelle = finde<rail::BeyondTable>(pruefung); tabelle && tabelle->lengthBeyond) {
        befunde << befund(kWarnung,
                          {QStringLiteral("Wagenzug über 815 m (") + n(tabelle->length)
                               + QStringLiteral(" m): Die Abzugstabelle der Ril 915 endet hier."),
                           QStringLiteral("Gerechnet wird mit der letzten Stufe – der Abzug ist nicht "
                                          "belegt, bitte prüfen.")});
    }

    // T9: first, then last.
    if (const auto* enden = finde<rail::EndVehicleWithoutBrake>(pruefung)) {
        for (int i : enden->vehicles) {
            const QString wer = wagen.size() == 1 ? QStringLiteral("Der einzige Wagen im Wagenzug")
                : i == 0                          ? QStringLiteral("Das erste Fahrzeug des Wagenzuges")
                                                  : QStringLiteral("Der letzte Wagen");
            befunde << befund(kStopp,
                              {wer + QLatin1Char(' ') + kKeineBremse + QLatin1Char('!'),
                               QStringLiteral("Wagen: ") + wagen[size_t(i)].label});
        }
    }
    return befunde;
}

bool WagonValidatorService::istKritisch(const QString& befund)
{
    return befund.contains(kKeineBremse) || befund.contains(kMehrfachVentile) || befund.contains(kUmstellgewichtFehlt)
        || befund.contains(kAchsenGebremst);
}

bool WagonValidatorService::istHinweis(const QString& befund)
{
    qsizetype i = 0;
    while (i < befund.size() && befund[i].isSpace())
        ++i;
    return QStringView(befund).mid(i).startsWith(kInfo);
}

QStringList WagonValidatorService::nurBefunde(const QStringList& befunde)
{
    QStringList out;
    for (const QString& b : befunde)
        if (!istHinweis(b))
            out << b;
    return out;
}

PruefBefund::PruefBefund(const QString& befund, QWidget* parent)
    : QFrame(parent), m_rolle(rolleVon(befund)), m_text(new QLabel(befund))
{
    setObjectName(QStringLiteral("pruefBefund"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    // The label is the box (8 points inside); 12 points of space below it.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(m_text);
    veylOnThemeChange(this, [this] { faerben(); });
}

PruefBefund::Rolle PruefBefund::rolleVon(const QString& befund)
{
    if (WagonValidatorService::istKritisch(befund) || befund.contains(kStopp) || befund.contains(kKreuz))
        return Rolle::fehler;
    if (WagonValidatorService::istHinweis(befund))
        return Rolle::hinweis;
    return Rolle::warnung;
}

QString PruefBefund::text() const
{
    return m_text->text();
}

void PruefBefund::faerben()
{
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylColorRole& rolle = m_rolle == Rolle::fehler ? farben.danger
        : m_rolle == Rolle::hinweis                       ? farben.info
                                                          : farben.warning;
    setStyleSheet(QStringLiteral("QFrame#pruefBefund { background: transparent; border: none; }"));
    m_text->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 4px; "
                                         "color: %3; font-size: 13px; padding: 8px; }")
                              .arg(rolle.container.name(), rolle.base.name(), rolle.onContainer.name()));
}

} // namespace veyl::legacy::wagon_list_pro
