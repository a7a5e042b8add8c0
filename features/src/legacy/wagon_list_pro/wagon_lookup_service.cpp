#include "wagon_lookup_service.h"

#include "pro_daten.h"
#include "wagen_abgleich_service.h"

#include "legacy/compat/compat_log.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "store/veyl_store.h"
#include "wagons/wagon_codec.h"

#include "errors/failure_text.h"
#include "number/veyl_number.h"
#include "rail/wagon_number.h"

namespace veyl::legacy::wagon_list_pro {
namespace {

QString wlText(const char* text)
{
    return QString::fromUtf8(text);
}

QCoro::Task<std::optional<VeylDocument>> wlReadOne(VeylStore* store, VeylSession session, VeylCollection collection,
                                                   QString key, WagonLookup::Fehler onError)
{
    try {
        std::optional<VeylDocument> document = co_await store->read(collection, key, session);
        co_return document;
    } catch (...) {
        if (onError)
            onError(collection, std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VeylDocument>> wlLookUp(VeylStore* store, VeylSession session, QString key,
                                                  WagonLookup::Fehler onError)
{
    const std::optional<VeylDocument> master =
        co_await wlReadOne(store, session, collections::wagonsMasterList, key, onError);
    const std::optional<VeylDocument> shared = co_await wlReadOne(store, session, collections::wagons, key, onError);
    if (!master && !shared)
        co_return std::nullopt;
    VeylMap merged = master ? master->data() : VeylMap();
    if (shared)
        for (const auto& [field, value] : shared->data())
            merged.insert(field, value);
    co_return VeylDocument(collections::wagons.name(), key, KastelorFields::withoutTrainData(merged));
}

QCoro::Task<std::optional<VeylDocument>> wlNone()
{
    co_return std::nullopt;
}

// A number as it is; a text trimmed and read with a decimal comma; else 0.
double wlDecimal(const VeylValue& value)
{
    if (value.isNumber())
        return value.toDouble();
    if (value.isText())
        return VeylNumber::tryParseDouble(value.toText()).value_or(0);
    return 0;
}

bool wlPresent(const VeylMap& fields, const char* key)
{
    const VeylValue* value = fields.find(wlText(key));
    return value && !value->isNull();
}

QCoro::Task<std::optional<VeylMap>> wlService(QString number)
{
    QString digits = rail::UicCheckDigit::digitsOnly(number);
    if (digits.size() < 11)
        co_return std::nullopt;
    digits = digits.left(11);
    std::optional<VeylMap> found;
    try {
        found = WagenAbgleichService::instanz().wagen(digits);
    } catch (const std::exception& e) {
        compat::compatLog(wlText("WagonLookupService: Bestand nicht lesbar: ") + veylFailureText(e));
    }
    if (!found) {
        const ProDaten daten;
        VeylMap cloud = co_await daten.wagenStammdaten(digits);
        if (!cloud.isEmpty())
            found = std::move(cloud);
    }
    if (!found)
        co_return std::nullopt;
    co_return WagonLookupService::normalize(*found, digits);
}

} // namespace

WagonLookup::WagonLookup(VeylStore* store, const VeylSessionSource* sessions, Fehler onError)
    : m_store(store), m_sessions(sessions), m_onError(std::move(onError))
{
}

QCoro::Task<std::optional<VeylDocument>> WagonLookup::documentByNumber(QString number) const
{
    const std::optional<rail::WagonNumber> parsed = rail::WagonNumber::tryParse(number);
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!parsed || !m_store || !session)
        return wlNone();
    return wlLookUp(m_store, *session, parsed->withoutCheckDigit(), m_onError);
}

WagonLookupService& WagonLookupService::instance()
{
    static WagonLookupService service;
    return service;
}

QCoro::Task<std::optional<VeylMap>> WagonLookupService::lookupWagon(QString number) const
{
    return wlService(std::move(number));
}

VeylMap WagonLookupService::normalize(const VeylMap& fields, const QString& elevenDigits)
{
    VeylMap out = fields;
    out.insert(wlText("Wagennummer_RAW_11_DIGIT"), elevenDigits);
    out.insert(wlText("Wagennummer"), rail::WagonNumber::formatDigits(elevenDigits));
    if (!wlPresent(fields, "Max Ladung")) {
        const char* source = wlPresent(fields, "maxLadung") ? "maxLadung" : "Max. Ldg.(t)";
        out.insert(wlText("Max Ladung"), wlDecimal(fields.value(wlText(source))));
    }
    if (!wlPresent(fields, "Leergewicht"))
        out.insert(wlText("Leergewicht"), wlDecimal(fields.value(wlText("leergewicht"))));
    if (!wlPresent(fields, "LüP"))
        out.insert(wlText("LüP"), wlDecimal(fields.value(wlText("laengeUeberPuffer"))));
    if (!wlPresent(fields, "Gattung"))
        out.insert(wlText("Gattung"), fields.value(wlText("gattung")).textForm().value_or(QString()));
    if (!wlPresent(fields, "Achsen"))
        out.insert(wlText("Achsen"), VeylNumber::tryParseInt(fields.value(wlText("anzahlAchsen"))).value_or(4));
    return out;
}

} // namespace veyl::legacy::wagon_list_pro
