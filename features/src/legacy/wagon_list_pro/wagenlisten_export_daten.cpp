#include "wagenlisten_export_daten.h"

#include "wagon_format_utils.h"

#include "document/veyl_document.h"
#include "rail/wagon_number.h"
#include "train_lists/train_list_codec.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

const VeylValue wedKNull;

bool wedLeererText(const VeylValue& wert)
{
    return wert.isText() && wert.toText().trimmed().isEmpty();
}

// A weight that the list states: a number, or a text that reads as one.
std::optional<double> wedBekannteZahl(const VeylValue& wert)
{
    if (wert.isNumber())
        return wert.toDouble();
    if (wert.isText()) {
        bool ok = false;
        const double zahl = wert.toText().trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && std::isfinite(zahl))
            return zahl;
    }
    return std::nullopt;
}

} // namespace

const VeylValue& exportWert(const VeylMap& wagen, const char* schluessel, const char* sonst)
{
    const VeylValue* wert = wagen.find(QString::fromUtf8(schluessel));
    if (wert && !wert->isNull())
        return *wert;
    if (sonst) {
        wert = wagen.find(QString::fromUtf8(sonst));
        if (wert && !wert->isNull())
            return *wert;
    }
    return wedKNull;
}

QString exportText(const VeylMap& wagen, const char* schluessel, const char* sonst)
{
    return exportWert(wagen, schluessel, sonst).textForm().value_or(QString());
}

// --- WagenlistenExportDaten ---------------------------------------------

ProListe WagenlistenExportDaten::alsProListe(const QList<VeylMap>& wagenMaps,
                                             const std::optional<QString>& bemerkungFuerPapier,
                                             const std::optional<QString>& bestimmungLang) const
{
    ProListe liste;
    liste.wagen = wagenMaps;
    liste.zugnummer = zugnummer;
    liste.datum = datum;
    liste.zugfuehrer = zugfuehrer;
    liste.bemerkungFuerPapier = bemerkungFuerPapier.value_or(bemerkung);
    liste.von = von;
    liste.bestimmungLang = bestimmungLang.value_or(nach);
    liste.kurzVon = kurzVon;
    liste.kurzNach = kurzNach;
    liste.ersteller = ersteller;
    liste.bremsstellung = bremsstellung;
    liste.gefahrgut = gefahrgut;
    liste.wagenCache = wagenCache;
    return liste;
}

WagenlistenExportDaten WagenlistenExportDaten::mitBremsstellung(const QString& stellung) const
{
    WagenlistenExportDaten kopie = *this;
    kopie.bremsstellung = stellung;
    return kopie;
}

QString WagenlistenExportDaten::endbahnhofLang() const
{
    return endbahnhof && !endbahnhof->isEmpty() ? *endbahnhof : nach;
}

ExportSummen WagenlistenExportDaten::summen() const
{
    ExportSummen s;
    for (const VeylMap& w : wagen) {
        const double ladung = WagonFormat::parseFloatSafeDynamic(w.value(u"Gewicht Ladung"));
        s.gesamt += WagonFormat::parseFloatSafeDynamic(w.value(u"Leergewicht")) + ladung;
        s.ladung += ladung;
        s.laenge += WagonFormat::parseFloatSafeDynamic(w.value(u"LüP"));
    }
    return s;
}

QList<Schadwagen> WagenlistenExportDaten::schadwagen() const
{
    QList<Schadwagen> liste;
    for (const VeylMap& w : wagen) {
        const QStringList codes = ProWagonMapper::schadcodes(w);
        if (codes.isEmpty())
            continue;
        liste << Schadwagen{ProWagonMapper::rohNummer(w), ProWagonMapper::druckNummer(w), codes};
    }
    return liste;
}

// --- ProAbweichung -------------------------------------------------------

QString ProAbweichung::text() const
{
    return QStringLiteral("Wagen %1 (%2): PRO %3 t, Papier %4")
        .arg(zeile)
        .arg(wagennummer, QString::number(listeTonnen),
             dokumentTonnen ? QString::number(*dokumentTonnen) : QStringLiteral("leer"));
}

// --- ProWagonMapper ------------------------------------------------------

QString ProWagonMapper::rohNummer(const VeylMap& wagen)
{
    return rail::UicCheckDigit::digitsOnly(exportText(wagen, "Wagennummer_RAW_11_DIGIT", "Wagennummer"));
}

QString ProWagonMapper::elf(const VeylMap& wagen)
{
    return rohNummer(wagen).left(11);
}

QStringList ProWagonMapper::schadcodes(const VeylMap& wagen)
{
    static const QRegularExpression trenner(QStringLiteral("[;,\\s]+"));
    QStringList codes;
    for (const QString& teil : exportText(wagen, "Schadcodes", "schadcodes").split(trenner, Qt::SkipEmptyParts)) {
        const QString code = teil.trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

bool ProWagonMapper::lesbar(const VeylMap& wagen)
{
    const std::optional<rail::WagonNumber> nummer = rail::WagonNumber::tryParseUnchecked(elf(wagen));
    return nummer && rail::UicCheckDigit::isValid(nummer->digits());
}

QString ProWagonMapper::druckNummer(const VeylMap& wagen)
{
    const QString elfStellen = elf(wagen);
    const std::optional<rail::WagonNumber> nummer = rail::WagonNumber::tryParse(elfStellen);
    return nummer ? rail::WagonNumber::formatDigits(nummer->digits()) : elfStellen;
}

VeylMap ProWagonMapper::zeile(const VeylMap& wagen, const ProListe& liste)
{
    const QString elfStellen = elf(wagen);
    VeylMap row;
    const auto cache = liste.wagenCache.constFind(elfStellen);
    if (cache != liste.wagenCache.constEnd())
        for (const auto& [schluessel, wert] : *cache)
            row.insert(schluessel, wert);
    for (const auto& [schluessel, wert] : wagen) {
        if (wert.isNull())
            continue;
        if (wedLeererText(wert) && row.contains(schluessel) && !row.value(schluessel).isNull())
            continue;
        row.insert(schluessel, wert);
    }
    const std::array<std::pair<const char16_t*, const char16_t*>, 2> kurz = {{
        {u"Versandbahnhof", u"Versandbahnhof Kürzel"},
        {u"Bestimmungsbahnhof", u"Bestimmungsbahnhof Kürzel"},
    }};
    for (const auto& [lang, kuerzel] : kurz) {
        const QString name = row.value(QStringView(lang)).textForm().value_or(QString());
        const VeylValue& code = row.value(QStringView(kuerzel));
        if (!name.trimmed().isEmpty() && (code.isNull() || code.textForm().value_or(QString()).trimmed().isEmpty()))
            row.insert(QString::fromUtf16(kuerzel), name);
    }
    row.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), elfStellen);
    return row;
}

ProZug ProWagonMapper::zug(const ProListe& liste)
{
    VeylList zeilen;
    zeilen.reserve(liste.wagen.size());
    for (const VeylMap& w : liste.wagen)
        zeilen.push_back(zeile(w, liste));

    VeylMap kopf;
    const auto text = [&kopf](const char* schluessel, const QString& wert) {
        kopf.insert(QLatin1String(schluessel), wert.trimmed());
    };
    text("zugnummer", liste.zugnummer);
    text("datum", liste.datum);
    text("von", liste.von);
    text("nach", liste.bestimmungLang);
    text("kurzAbgangsbetriebsstelle", liste.kurzVon);
    text("kurzBestimmungsbahnhof", liste.kurzNach);
    text("zugfuehrer", liste.zugfuehrer);
    text("erstellung", liste.ersteller);
    text("bemerkung", liste.bemerkungFuerPapier);
    if (liste.gefahrgut)
        kopf.insert(QStringLiteral("gefahrgut"), QStringLiteral("ja"));
    kopf.insert(QStringLiteral("bremsstellung"), liste.bremsstellung);

    VeylMap karte;
    karte.insert(QStringLiteral("type"), QStringLiteral("pro"));
    karte.insert(QStringLiteral("header"), std::move(kopf));
    karte.insert(QStringLiteral("wagons"), std::move(zeilen));
    const rail::TrainList gelesen =
        trainListCodec().read(VeylDocument(QStringLiteral("unified_wagon_lists"), QString(), std::move(karte)));

    ProZug ergebnis;
    ergebnis.positionen = gelesen.positions;
    ergebnis.kopf = gelesen.header;
    ergebnis.bremsstellung = gelesen.brakePosition;

    QList<int> lesbareZeilen;  // indexes into the list
    for (int j = 0; j < liste.wagen.size(); ++j) {
        if (ProWagonMapper::lesbar(liste.wagen[j]))
            lesbareZeilen << j;
        else
            ergebnis.unlesbareZeilen << j + 1;
    }

    ergebnis.berechnung = rail::TrainCalculator::ofPositions(ergebnis.positionen, ergebnis.bremsstellung);

    // Only when every readable wagon became a position do the two lists
    // stand side by side.
    if (lesbareZeilen.size() != qsizetype(ergebnis.positionen.size()))
        return ergebnis;
    for (int i = 0; i < lesbareZeilen.size(); ++i) {
        const VeylMap& w = liste.wagen[lesbareZeilen[i]];
        if (w.value(u"isBrakeCutOff").isTrue())
            continue;
        const VeylValue& listenWert = w.value(u"Bremsgewicht (berechnet)");
        const double liste_t = wedBekannteZahl(listenWert).value_or(0);
        const rail::TrainPosition& position = ergebnis.positionen[size_t(i)];
        const std::optional<double> dokument = position.rawBrakedWeightTonnes();
        if (liste_t <= 0 && (!dokument || *dokument <= 0))
            continue;
        // A hair of tolerance: 24.45 − 24.4 is 0.0500000000000007 in binary.
        if (dokument && std::abs(*dokument - liste_t) <= kToleranzTonnen + 1e-9)
            continue;
        ergebnis.abweichungen << ProAbweichung{lesbareZeilen[i] + 1, rail::WagonNumber::formatDigits(position.wagon.number.digits()),
                                               liste_t, dokument};
    }
    return ergebnis;
}

// --- WagonExportPrep -----------------------------------------------------

std::optional<double> WagonExportPrep::gekappteKraft(const VeylMap& wagen)
{
    const double kraft = WagonFormat::parseFloatSafeDynamic(wagen.value(u"Feststellbremse kN"));
    if (!(kraft > 0))
        return std::nullopt;
    const std::optional<double> leer = wedBekannteZahl(wagen.value(u"Leergewicht"));
    const std::optional<double> ladung = wedBekannteZahl(wagen.value(u"Gewicht Ladung"));
    if (!leer || *leer <= 0 || !ladung || *ladung < 0)
        return kraft;
    return std::min(kraft, (*leer + *ladung) * kKnJeTonne);
}

QList<VeylMap> WagonExportPrep::capFstbKn(const QList<VeylMap>& wagen)
{
    QList<VeylMap> kopien;
    kopien.reserve(wagen.size());
    for (const VeylMap& w : wagen) {
        VeylMap kopie = w;
        if (const std::optional<double> kraft = gekappteKraft(w))
            kopie.insert(QStringLiteral("Feststellbremse kN"), WagonFormat::fmt(*kraft));
        kopien << kopie;
    }
    return kopien;
}

QList<VeylMap> WagonExportPrep::applyFstbKnToRemarks(const QList<VeylMap>& wagen)
{
    QList<VeylMap> kopien;
    kopien.reserve(wagen.size());
    for (const VeylMap& w : wagen) {
        VeylMap kopie = w;
        if (const std::optional<double> kraft = gekappteKraft(w)) {
            const QString notiz = QStringLiteral("Fstb: ") + WagonFormat::fmt(*kraft) + QStringLiteral(" kN");
            const QString bisher = w.value(u"Sonstiges RID").textForm().value_or(QString());
            if (bisher.isEmpty())
                kopie.insert(QStringLiteral("Sonstiges RID"), notiz);
            else if (!bisher.contains(QLatin1String("Fstb:")))
                kopie.insert(QStringLiteral("Sonstiges RID"), bisher + QStringLiteral("; ") + notiz);
        }
        kopien << kopie;
    }
    return kopien;
}

} // namespace veyl::legacy::wagon_list_pro
