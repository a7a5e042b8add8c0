#include "einsatz_maengel.h"

#include "roster_admin/tag_inhalt.h"

#include "day_document/day_data.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>

namespace veyl::roster_admin {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

namespace {

const QSet<QString>& rechtsformen()
{
    static const QSet<QString> woerter{
        "gmbh", "mbh",  "ag",  "kg",   "kgaa", "ohg",  "gbr", "ug",  "haftungsbeschränkt",
        "se",   "ek",   "ev",  "eg",   "co",   "cokg", "&",   "und", "cie",
        "ltd",  "limited", "inc", "llc", "plc", "corp", "bv", "nv",  "sa",
        "sas",  "sarl", "srl", "spa",  "sro",  "as",   "aps", "ab",  "oy",
        "kft",  "zrt",  "doo", "sp",   "z",    "oo",
    };
    return woerter;
}

QString artName(EinsatzMangelArt art)
{
    switch (art) {
    case EinsatzMangelArt::keineFreigabe:
        return QStringLiteral("keineFreigabe");
    case EinsatzMangelArt::gesperrt:
        return QStringLiteral("gesperrt");
    case EinsatzMangelArt::schichtTrotzAbwesenheit:
        return QStringLiteral("schichtTrotzAbwesenheit");
    case EinsatzMangelArt::freigabenUnbekannt:
        return QStringLiteral("freigabenUnbekannt");
    case EinsatzMangelArt::freigabenLaden:
        return QStringLiteral("freigabenLaden");
    }
    return {};
}

bool istAbwesenheit(DayStatus status)
{
    return status == DayStatus::urlaub || status == DayStatus::krank || status == DayStatus::frei
           || status == DayStatus::wunschfrei;
}

QSet<QString> normalisiertAlle(const QSet<QString>& namen)
{
    QSet<QString> result;
    for (const QString& name : namen) {
        const QString n = EinsatzMaengel::normalisiert(name);
        if (!n.isEmpty())
            result.insert(n);
    }
    return result;
}

// Adds a deficiency unless its key was already added that day: a conflict
// counts once per kind and customer, a hint once per kind.
class Sammlung {
public:
    void add(EinsatzMangelArt art, int schicht, const QString& text)
    {
        const QString key = istKonflikt(art) ? artName(art) + u'|' + EinsatzMaengel::normalisiert(text) : artName(art);
        if (m_keys.contains(key))
            return;
        m_keys.insert(key);
        m_maengel.push_back(EinsatzMangel{.art = art, .schicht = schicht, .text = text});
    }
    std::vector<EinsatzMangel> take() { return std::move(m_maengel); }

private:
    QSet<QString> m_keys;
    std::vector<EinsatzMangel> m_maengel;
};

} // namespace

bool istKonflikt(EinsatzMangelArt art)
{
    return art == EinsatzMangelArt::keineFreigabe || art == EinsatzMangelArt::gesperrt
           || art == EinsatzMangelArt::schichtTrotzAbwesenheit;
}

QString beschreibung(EinsatzMangelArt art, const QString& text)
{
    switch (art) {
    case EinsatzMangelArt::keineFreigabe:
        return QStringLiteral("keine EVU-Freigabe für ") + text;
    case EinsatzMangelArt::gesperrt:
        return QStringLiteral("für ") + text + QStringLiteral(" gesperrt");
    case EinsatzMangelArt::schichtTrotzAbwesenheit:
        return QStringLiteral("geplante Schicht trotz ") + text;
    case EinsatzMangelArt::freigabenUnbekannt:
        return QStringLiteral("EVU-Freigaben nicht gepflegt");
    case EinsatzMangelArt::freigabenLaden:
        return QStringLiteral("EVU-Freigaben werden geladen");
    }
    return {};
}

QString toString(EinsatzMangelArt art)
{
    return QStringLiteral("EinsatzMangelArt.") + artName(art);
}

QString EinsatzMangel::toString() const
{
    return QStringLiteral("EinsatzMangel(%1, %2, %3)").arg(roster_admin::toString(art)).arg(schicht).arg(text);
}

std::size_t qHash(const EinsatzMangel& mangel, std::size_t seed)
{
    return qHashMulti(seed, int(mangel.art), mangel.schicht, mangel.text);
}

QString toString(FreigabenLage lage)
{
    switch (lage) {
    case FreigabenLage::laedt:
        return QStringLiteral("FreigabenLage.laedt");
    case FreigabenLage::unbekannt:
        return QStringLiteral("FreigabenLage.unbekannt");
    case FreigabenLage::bekannt:
        return QStringLiteral("FreigabenLage.bekannt");
    }
    return {};
}

const EvuFreigabenStand& EvuFreigabenStand::laden()
{
    static const EvuFreigabenStand stand(FreigabenLage::laedt, {}, {});
    return stand;
}

const EvuFreigabenStand& EvuFreigabenStand::unbekannt()
{
    static const EvuFreigabenStand stand(FreigabenLage::unbekannt, {}, {});
    return stand;
}

EvuFreigabenStand EvuFreigabenStand::bekannt(const QSet<QString>& freigaben, const QSet<QString>& sperren)
{
    return EvuFreigabenStand(FreigabenLage::bekannt, normalisiertAlle(freigaben), normalisiertAlle(sperren));
}

EvuFreigabenStand EvuFreigabenStand::aus(const std::optional<EvuFreigaben>& eintrag, bool mandantPflegt)
{
    if (!eintrag || (eintrag->freigaben.isEmpty() && eintrag->sperren.isEmpty() && !mandantPflegt))
        return unbekannt();
    return bekannt(eintrag->freigaben, eintrag->sperren);
}

bool EvuFreigabenStand::gepflegt(const std::vector<EvuFreigaben>& eintraege)
{
    return std::any_of(eintraege.begin(), eintraege.end(),
                       [](const EvuFreigaben& e) { return !e.freigaben.isEmpty() || !e.sperren.isEmpty(); });
}

namespace EinsatzMaengel {

QString normalisiert(const QString& name)
{
    static const QRegularExpression trenner(QStringLiteral(R"([,;:()/\\"'\-])"));
    static const QRegularExpression leer(QStringLiteral(R"(\s+)"));
    QString text = name.toLower();
    text.remove(u'.');
    text.replace(trenner, QStringLiteral(" "));
    text.replace(QStringLiteral("&"), QStringLiteral(" & "));
    QStringList woerter = text.split(leer, Qt::SkipEmptyParts);
    while (woerter.size() > 1 && rechtsformen().contains(woerter.last()))
        woerter.removeLast();
    return woerter.join(u' ');
}

std::vector<EinsatzMangel> pruefen(const DayData& tag, const QStringList& eigeneFirma,
                                   const EvuFreigabenStand& freigaben)
{
    if (tag.dayStatus == DayStatus::storniert)
        return {};
    const bool abwesend = istAbwesenheit(tag.dayStatus);
    QSet<QString> eigene;
    for (const QString& name : eigeneFirma) {
        const QString n = normalisiert(name);
        if (!n.isEmpty())
            eigene.insert(n);
    }
    Sammlung sammlung;
    for (std::size_t i = 0; i < tag.shifts.size(); ++i) {
        const ShiftSpecificData& schicht = tag.shifts[i];
        const int index = int(i);
        if (schicht.istAusfall())
            continue;
        if (abwesend && TagInhalt::hatPlanInhalt(schicht))
            sammlung.add(EinsatzMangelArt::schichtTrotzAbwesenheit, index, day_document::label(tag.dayStatus));
        if (schicht.activity.text().toLower().contains(u"bereitschaft"))
            continue;
        const QString kunde = schicht.clientName.text().trimmed();
        if (kunde.isEmpty())
            continue;
        const QString normal = normalisiert(kunde);
        if (normal.split(u' ').contains(QStringLiteral("intern")) || eigene.contains(normal))
            continue;
        switch (freigaben.lage()) {
        case FreigabenLage::laedt:
            sammlung.add(EinsatzMangelArt::freigabenLaden, index, kunde);
            break;
        case FreigabenLage::unbekannt:
            sammlung.add(EinsatzMangelArt::freigabenUnbekannt, index, kunde);
            break;
        case FreigabenLage::bekannt:
            if (freigaben.sperren().contains(normal))
                sammlung.add(EinsatzMangelArt::gesperrt, index, kunde);
            else if (!freigaben.freigaben().contains(normal))
                sammlung.add(EinsatzMangelArt::keineFreigabe, index, kunde);
            break;
        }
    }
    return sammlung.take();
}

std::vector<EinsatzMangel> pruefenRoh(const std::optional<VeylMap>& tag, const QStringList& eigeneFirma,
                                      const EvuFreigabenStand& freigaben)
{
    if (!tag)
        return {};
    std::optional<DayData> day;
    try {
        day.emplace(DayData::fromJson(*tag));
    } catch (const VeylError&) {
        return {};
    }
    std::vector<EinsatzMangel> maengel;
    try {
        maengel = pruefen(*day, eigeneFirma, freigaben);
    } catch (...) {
        day->disposeControllers();
        throw;
    }
    day->disposeControllers();
    return maengel;
}

bool hatKonflikt(const std::vector<EinsatzMangel>& maengel)
{
    return std::any_of(maengel.begin(), maengel.end(), [](const EinsatzMangel& m) { return m.istKonflikt(); });
}

QStringList eigeneFirma(const std::optional<QString>& mandantId, const std::optional<QString>& firmenName)
{
    if (!mandantId || mandantId->trimmed().isEmpty())
        return {};
    if (firmenName && !firmenName->trimmed().isEmpty())
        return {firmenName->trimmed()};
    return {mandantId->trimmed()};
}

} // namespace EinsatzMaengel

} // namespace veyl::roster_admin
