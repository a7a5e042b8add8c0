#include "wagenliste_ablage.h"

#include "pro_daten.h"
#include "unified_wagon_list.h"
#include "wagenzug_regeln.h"
#include "wagon_completeness.h"

#include "legacy/compat/compat_log.h"

#include "legacy/shift_reports/schicht_daten.h"

#include "identity/identity.h"

#include "errors/failure_text.h"

namespace veyl::legacy::wagon_list_pro {
namespace {

QString waText(const char* text)
{
    return QString::fromUtf8(text);
}

QString waShortCode(const std::optional<VeylMap>& row)
{
    return row ? row->value(waText("B")).textForm().value_or(QString()).trimmed() : QString();
}

QString waWagonNumber(const VeylMap& wagon)
{
    for (const char* key : {"Wagennummer_RAW_11_DIGIT", "wagennummer", "Wagennummer"}) {
        const std::optional<QString> text = wagon.value(waText(key)).textForm();
        if (text)
            return *text;
    }
    return {};
}

QString waDamageCodes(const VeylMap& wagon)
{
    const std::optional<QString> display = wagon.value(waText("Schadcodes")).textForm();
    if (display && !display->trimmed().isEmpty())
        return display->trimmed();
    return wagon.value(waText("schadcodes")).textForm().value_or(QString()).trimmed();
}

QCoro::Task<void> waLinkShift(ProDaten daten, VeylMap header, QString listId, qsizetype wagonCount,
                              DateTime createdAt)
{
    try {
        VeylStore* store = ProDaten::speicher();
        const VeylSessionSource* sessions = ProDaten::sitzungsquelle();
        if (!daten.eigeneSitzung())
            throw StateError(ProDaten::niemandAngemeldet());
        VeylMap snapshot{
            {waText("zugnummer"), header.value(waText("zugnummer")).textForm().value_or(QString())},
            {waText("von"), header.value(waText("von")).textForm().value_or(QString())},
            {waText("nach"), header.value(waText("nach")).textForm().value_or(QString())},
            {waText("anzahlWagen"), qint64(wagonCount)},
            {waText("createdAt"), createdAt},
        };
        // The link, then the roster day: a report made by the link gets the
        // roster's place and times at once.
        legacy::shift_reports::SchichtDaten reports(store, sessions);
        [[maybe_unused]] const QString reportId =
            co_await reports.verknuepfeMitTag(daten.jetzt(), listId.trimmed(), std::nullopt, std::nullopt, snapshot);
    } catch (...) {
        compat::compatLog(waText("Schichtbericht-Verknüpfung übersprungen: ") + veylFailureText(std::current_exception()));
    }
}

QCoro::Task<void> waRecordDamages(ProDaten daten, QString displayName, QList<VeylMap> wagons)
{
    try {
        const DamageHistorySettings settings = co_await daten.schadhistorieEinstellungen();
        if (!settings.sharesHistory && !settings.namesRecorders)
            co_return;
        for (const VeylMap& wagon : wagons) {
            const QString codes = waDamageCodes(wagon);
            if (codes.isEmpty())
                continue;
            const QString number = waWagonNumber(wagon);
            co_await daten.schadenErfassen(displayName, codes, number);
        }
    } catch (...) {
        compat::compatLog(waText("Schadhistorie-Erfassung übersprungen: ") + veylFailureText(std::current_exception()));
    }
}

QCoro::Task<void> waAfterSave(ProDaten daten, QString displayName, DateTime createdAt, VeylMap header, QString listId,
                              QList<VeylMap> wagons)
{
    co_await waLinkShift(daten, header, listId, wagons.size(), createdAt);
    co_await waRecordDamages(daten, displayName, wagons);
}

} // namespace

QString WagenlisteAblage::bremsstellungText(const std::optional<QString>& text)
{
    const QString position = text.value_or(QString()).trimmed().toUpper();
    if (position.isEmpty() || position == QLatin1String("AUTO"))
        return QStringLiteral("Auto");
    if (position.startsWith(u'G'))
        return QStringLiteral("G");
    return QStringLiteral("P");
}

VeylMap WagenlisteAblage::kopf(const QString& bemerkung, const std::optional<VeylMap>& bestimmungZeile,
                               const QString& bremsstellung, const QString& datum, const QString& ladung,
                               const QString& nachName, const QString& ridHeader,
                               const std::optional<VeylMap>& abgangZeile, const QString& vonName,
                               const QList<VeylMap>& wagen, const QString& zugfuehrer, const QString& zugnummer,
                               const QString& appVersion)
{
    return VeylMap{
        {waText("zugnummer"), zugnummer},
        {waText("zugNr"), zugnummer},
        {waText("datum"), datum},
        {waText("bemerkung"), bemerkung},
        {waText("von"), vonName},
        {waText("versandBhfHeader"), vonName},
        {waText("nach"), nachName},
        {waText("bestimmungBhfHeader"), nachName},
        {waText("kurzAbgangsbetriebsstelle"), waShortCode(abgangZeile)},
        {waText("kurzBestimmungsbahnhof"), waShortCode(bestimmungZeile)},
        {waText("zugfuehrer"), zugfuehrer},
        {waText("bremsstellung"), bremsstellungText(bremsstellung)},
        {waText("gefahrgut"), WagenzugRegeln::fuehrtGefahrgut(wagen) ? waText("Ja") : QString()},
        {waText("ladungHeader"), ladung},
        {waText("ridHeader"), ridHeader},
        {waText("appVersion"), appVersion},
    };
}

VeylMap WagenlisteAblage::extra(const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache,
                                const DateTime& jetzt)
{
    VeylMap cached;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it)
        cached.insert(it.key(), it.value());
    bool imported = false;
    qint64 incomplete = 0;
    for (const VeylMap& wagon : wagen) {
        const VeylValue* origin = wagon.find(waText("importHerkunft"));
        if (origin && !origin->isNull())
            imported = true;
        if (!WagonVollstaendigkeit::istVollstaendig(wagon))
            ++incomplete;
    }
    const DateTime local = jetzt.toLocal();
    return VeylMap{
        {waText("cachedWagonDataForBraking"), cached},
        {waText("savedAtString"), local.toQDateTime().toString(waText("dd.MM.yyyy HH:mm"))},
        {waText("enthaeltImportWagen"), imported},
        {waText("unvollstaendigeWagen"), incomplete},
    };
}

QCoro::Task<QString> WagenlisteAblage::speichern(ProDaten daten, bool received, std::optional<DateTime> ersteErstellung,
                                                 VeylMap extra, DateTime speicherzeit, VeylMap header,
                                                 std::optional<QString> listenId, QList<VeylMap> wagen, QString typ)
{
    const bool updates = !received && listenId && !listenId->isEmpty();
    UnifiedWagonList list;
    list.id = updates ? *listenId : QString();
    list.type = typ;
    list.createdAt = updates && ersteErstellung ? *ersteErstellung : speicherzeit;
    list.isReceived = false;
    for (const auto& [key, value] : header)
        list.header.insert(key, value.textForm().value_or(QString()));
    list.wagons = wagen;
    list.extra = extra;
    return daten.speichereListe(std::move(list));
}

QCoro::Task<void> WagenlisteAblage::nachDemSpeichern(ProDaten daten, QString anzeigename, DateTime erstelltAm,
                                                     VeylMap header, QString listenId, QList<VeylMap> wagen)
{
    return waAfterSave(std::move(daten), std::move(anzeigename), erstelltAm, std::move(header), std::move(listenId),
                       std::move(wagen));
}

} // namespace veyl::legacy::wagon_list_pro
