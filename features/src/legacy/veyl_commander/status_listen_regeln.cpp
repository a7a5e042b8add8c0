#include "status_listen_regeln.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"

#include <algorithm>

namespace veyl::veyl_commander {

namespace {

constexpr int kStatusLizenzTage = 90;
constexpr int kStatusSerienTags = 5;
constexpr int kStatusPoolLoks = 20;

QString statusUhrzeit(const std::optional<DateTime>& t)
{
    return t ? t->toLocal().toQDateTime().toString(QStringLiteral("HH:mm")) : QString();
}

QString lokFeldText(const VeylMap& felder, const char16_t* key)
{
    const VeylValue& wert = felder.value(key);
    if (wert.isNull())
        return {};
    if (wert.isText())
        return wert.toText();
    return wert.textForm().value_or(QString());
}

} // namespace

FahrerStatus fahrerTagesStatus(const day_document::DayData* tag)
{
    using day_document::DayStatus;
    if (!tag)
        return {QStringLiteral("Kein Dienst"), StatusFarbe::grau};
    switch (tag->dayStatus) {
    case DayStatus::urlaub:
        return {QStringLiteral("Urlaub"), StatusFarbe::blau};
    case DayStatus::krank:
        return {QStringLiteral("Krank"), StatusFarbe::rot};
    case DayStatus::frei:
        return {QStringLiteral("Frei"), StatusFarbe::gruen};
    default:
        break;
    }
    const bool alleAusfall = !tag->shifts.empty()
        && std::all_of(tag->shifts.begin(), tag->shifts.end(),
                       [](const day_document::ShiftSpecificData& s) { return s.istAusfall(); });
    if (tag->dayStatus == DayStatus::storniert || alleAusfall) {
        QStringList zuege;
        for (const day_document::ShiftSpecificData& schicht : tag->shifts)
            for (const day_document::TrainRunEntry& fahrt : schicht.trainRuns) {
                const QString zug = fahrt.trainNumber.trimmed();
                if (!zug.isEmpty() && !zuege.contains(zug))
                    zuege.append(zug);
            }
        const QString text = zuege.isEmpty() ? QStringLiteral("Ausfall")
                                             : QStringLiteral("Ausfall (Zug ") + zuege.join(QStringLiteral(", ")) + u')';
        return {text, StatusFarbe::orange};
    }
    if (!tag->shifts.empty()) {
        const day_document::ShiftSpecificData& erste = tag->shifts.front();
        const QString start = statusUhrzeit(erste.startTime ? erste.startTime : erste.scheduleStartTime);
        const QString ende = statusUhrzeit(erste.endTime ? erste.endTime : erste.scheduleEndTime);
        const QString taetigkeit = erste.activity.text();
        QString text;
        if (start.isEmpty())
            text = taetigkeit.isEmpty() ? QStringLiteral("Keine Angabe") : QStringLiteral("Schicht: ") + taetigkeit;
        else if (ende.isEmpty())
            text = start + QStringLiteral(" (läuft) - ") + taetigkeit;
        else
            text = start + QStringLiteral(" - ") + ende + QStringLiteral(" (") + taetigkeit + u')';
        return {text, StatusFarbe::lila};
    }
    return {QStringLiteral("Kein Dienst"), StatusFarbe::grau};
}

bool lizenzLaeuftAb(const std::optional<DateTime>& gueltigBis, const DateTime& jetzt)
{
    return gueltigBis && gueltigBis->isBefore(jetzt.add(std::chrono::hours(24 * kStatusLizenzTage)));
}

SerienTags serienTags(const QStringList& serien)
{
    return {serien.mid(0, kStatusSerienTags), serien.size() > kStatusSerienTags};
}

QString LokEintrag::nummerText() const
{
    const QString nummer = lokFeldText(felder, u"Loknummer");
    return nummer.isEmpty() ? QStringLiteral("N/A") : nummer;
}

QString LokEintrag::zeile() const
{
    QString serie = lokFeldText(felder, u"Baureihennummer");
    if (serie.isEmpty())
        serie = QStringLiteral("N/A");
    QString gewicht = lokFeldText(felder, u"Eigengewicht [t]");
    if (gewicht.isEmpty())
        gewicht = QStringLiteral("?");
    return QStringLiteral("BR: ") + serie + QStringLiteral(" • ") + gewicht + QStringLiteral(" t");
}

std::vector<LokZeile> lokZeilen(const QList<VeylMap>& loks, const QString& mandant,
                                const std::vector<dispatch::TrainRun>& fahrten)
{
    const auto zugVon = [&fahrten](const LokEintrag& lok) -> std::optional<QString> {
        const QString nummer = lokFeldText(lok.felder, u"Loknummer");
        for (const dispatch::TrainRun& fahrt : fahrten)
            if (fahrt.locoId && *fahrt.locoId == nummer)
                return fahrt.trainNumber;
        return std::nullopt;
    };
    QList<LokEintrag> eigene;
    QList<LokEintrag> pool;
    for (const VeylMap& felder : loks) {
        LokEintrag lok{felder};
        const VeylValue& mandantWert = felder.value(u"tenantId");
        (mandantWert.isText() && mandantWert.toText() == mandant ? eigene : pool).append(lok);
    }
    std::vector<LokZeile> zeilen;
    if (!eigene.isEmpty()) {
        zeilen.push_back({LokZeile::Art::ueberschrift, QStringLiteral("Eigene Flotte"), {}, {}});
        for (const LokEintrag& lok : eigene)
            zeilen.push_back({LokZeile::Art::lok, {}, lok, zugVon(lok)});
        zeilen.push_back({LokZeile::Art::luecke, {}, {}, {}});
    }
    zeilen.push_back({LokZeile::Art::ueberschrift, QStringLiteral("Globaler Pool / Andere"), {}, {}});
    for (qsizetype i = 0; i < pool.size() && i < kStatusPoolLoks; ++i)
        zeilen.push_back({LokZeile::Art::lok, {}, pool[i], zugVon(pool[i])});
    if (pool.size() > kStatusPoolLoks)
        zeilen.push_back({LokZeile::Art::hinweis,
                          QStringLiteral("+ %1 weitere Loks im System").arg(pool.size() - kStatusPoolLoks), {}, {}});
    return zeilen;
}

RasterMass rasterMass(int breite, int maxSpalten)
{
    const int m = std::max(1, maxSpalten);
    const auto spaltenBreite = [breite](int n) { return (breite - (n - 1) * kRasterAbstand) / n; };
    QList<int> kandidaten{m};
    if (m >= 5)
        kandidaten.append(4);
    kandidaten.append(2);
    for (const int n : kandidaten)
        if (n <= m && spaltenBreite(n) >= kRasterMindestBreite)
            return {n, spaltenBreite(n)};
    // Nothing fits: two narrow columns, never more than the grid allows.
    const int n = std::min(2, m);
    return {n, std::max(0, spaltenBreite(n))};
}

int zellBreite(int spanne, const RasterMass& mass)
{
    const int s = spanne < 1 || spanne > mass.spalten ? mass.spalten : spanne;
    return s * (mass.spaltenBreite + kRasterAbstand) - kRasterAbstand;
}

} // namespace veyl::veyl_commander
