#include "legacy/wagon_list_pro/anschrift_katalog.h"

#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "json/veyl_json.h"
#include "number/veyl_number.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

double zahl(const VeylMap& werte, QStringView key)
{
    return WagonFormat::safeDouble(werte.value(key));
}

QString ganz(const VeylMap& werte, QStringView key)
{
    return VeylNumber::formatWhole(zahl(werte, key));
}

// The value as it was read, "?" when there is none.
QString wieGelesen(const VeylMap& werte, QStringView key)
{
    return werte.value(key).textForm().value_or(QStringLiteral("?"));
}

// A text value that is not empty; none for other kinds of value.
std::optional<QString> nichtLeererText(const VeylMap& werte, QStringView key)
{
    const VeylValue& value = werte.value(key);
    if (value.kind() != VeylValue::Kind::Text)
        return std::nullopt;
    const QString text = value.toText();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

AnschriftEintrag AnschriftKatalog::eintrag(Anschrift anschrift)
{
    switch (anschrift) {
    case Anschrift::wagennummer:
        return {QStringLiteral("Wagennummer"), QStringLiteral("Seitenwand, mit Gattungszeichen darunter"), std::nullopt,
                {}, {}};
    case Anschrift::halter:
        return {QStringLiteral("Halter-Anschrift"), QStringLiteral("Seitenwand, Kürzel oder E-Mail"), std::nullopt, {},
                {}};
    case Anschrift::leergewicht:
        return {QStringLiteral("Leergewicht & Feststellbremse"), QStringLiteral("Seitenwand, eine Anschrift"),
                ScanType::loadLimit, QStringLiteral("loadLimitData"), QStringLiteral("Konnte Anschrift nicht erkennen")};
    case Anschrift::maxLadung:
        return {QStringLiteral("Max. Ladung"), QStringLiteral("Lastgrenzraster an der Seitenwand"), ScanType::maxLoad,
                QStringLiteral("maxLoadData"), QStringLiteral("Konnte Lastgrenzraster nicht erkennen")};
    case Anschrift::laenge:
        return {QStringLiteral("Länge über Puffer"), QStringLiteral("Langträger, zwischen den Pfeilspitzen"),
                ScanType::wagonLength, QStringLiteral("wagonLengthData"),
                QStringLiteral("Konnte Längenanschrift nicht erkennen")};
    case Anschrift::lastwechsel:
        return {QStringLiteral("Lastwechsel (Bremstafel)"), QStringLiteral("unter dem Wagen, am Handhebel"),
                ScanType::brakeSwitch, QStringLiteral("brakeData"), QStringLiteral("Konnte Schalter nicht erkennen")};
    case Anschrift::bremssohle:
        return {QStringLiteral("Bremssohle"), QStringLiteral("eingekreistes Zeichen am Drehgestell"),
                ScanType::brakeBlock, QStringLiteral("brakeBlockData"),
                QStringLiteral("Konnte Bremssohle nicht erkennen")};
    case Anschrift::revision:
        return {QStringLiteral("Revisionsraster"), QStringLiteral("Langträger, ganz zum Schluss"), ScanType::revision,
                QStringLiteral("revisionData"), QStringLiteral("Konnte Revision nicht erkennen")};
    case Anschrift::gefahrgut:
        return {QStringLiteral("Gefahrgut-Tafel"), QStringLiteral("orange Tafel an der Seitenwand"),
                ScanType::dangerousGoodsPlacard, QStringLiteral("placardData"),
                QStringLiteral("Konnte Gefahrgut-Tafel nicht erkennen")};
    }
    return {};
}

ScanSchritt AnschriftKatalog::schritt(Anschrift anschrift)
{
    const AnschriftEintrag e = eintrag(anschrift);
    const auto mit = [&e](const char* symbol, AnschriftBild bild) {
        return ScanSchritt{e.titel, e.fundort, QString::fromLatin1(symbol), bild};
    };
    switch (anschrift) {
    case Anschrift::wagennummer: return mit("tag", AnschriftBild::wagennummer);
    case Anschrift::halter: return mit("business", AnschriftBild::halter);
    case Anschrift::leergewicht: return mit("scale", AnschriftBild::leergewicht);
    case Anschrift::maxLadung: return mit("grid_on", AnschriftBild::maxLadung);
    case Anschrift::laenge: return mit("straighten", AnschriftBild::laenge);
    case Anschrift::lastwechsel: return mit("tune", AnschriftBild::lastwechsel);
    case Anschrift::bremssohle: return mit("album", AnschriftBild::bremssohle);
    case Anschrift::revision: return mit("calendar_today", AnschriftBild::revision);
    case Anschrift::gefahrgut: return mit("warning", AnschriftBild::gefahrgut);
    }
    return {};
}

QString AnschriftKatalog::text(Anschrift anschrift)
{
    const char* name = "";
    switch (anschrift) {
    case Anschrift::wagennummer: name = "wagennummer"; break;
    case Anschrift::halter: name = "halter"; break;
    case Anschrift::leergewicht: name = "leergewicht"; break;
    case Anschrift::maxLadung: name = "maxLadung"; break;
    case Anschrift::laenge: name = "laenge"; break;
    case Anschrift::lastwechsel: name = "lastwechsel"; break;
    case Anschrift::bremssohle: name = "bremssohle"; break;
    case Anschrift::revision: name = "revision"; break;
    case Anschrift::gefahrgut: name = "gefahrgut"; break;
    }
    return QStringLiteral("Anschrift.") + QLatin1String(name);
}

QString AnschriftKatalog::beschreibe(Anschrift anschrift, const VeylMap& werte)
{
    const QString sep = QStringLiteral(",  ");
    switch (anschrift) {
    case Anschrift::leergewicht: {
        QString out = WagonFormat::fmt(WagenScanUebernahme::leergewichtTonnen(werte)) + QStringLiteral(" t");
        const double kn = zahl(werte, u"kN");
        if (kn > 0)
            out += sep + WagonFormat::fmt(kn) + QStringLiteral(" kN");
        if (const std::optional<QString> art = nichtLeererText(werte, u"fstbArt"))
            out += sep + QStringLiteral("Fstb. ") + *art;
        return out;
    }
    case Anschrift::maxLadung:
        return WagonFormat::fmt(zahl(werte, u"maxLoad")) + QStringLiteral(" t");
    case Anschrift::laenge:
        return WagonFormat::fmtLuep(zahl(werte, u"laengeUeberPuffer")) + QStringLiteral(" m");
    case Anschrift::lastwechsel: {
        const QString art = werte.value(u"type").textForm().value_or(QString()).toLower();
        if (art.contains(QLatin1String("auto")))
            return QStringLiteral("Automatisch,  Max ") + ganz(werte, u"max") + QStringLiteral(" t");
        if (art.contains(QLatin1Char('3')))
            return QStringLiteral("3-stufig:  ") + ganz(werte, u"leer") + QStringLiteral(" / ") + ganz(werte, u"teil") +
                   QStringLiteral(" / ") + ganz(werte, u"voll") + QStringLiteral(" t\nUmstell: ") +
                   ganz(werte, u"umstell1") + QStringLiteral(" / ") + ganz(werte, u"umstell2") + QStringLiteral(" t");
        return QStringLiteral("2-stufig:  ") + ganz(werte, u"leer") + QStringLiteral(" / ") + ganz(werte, u"beladen") +
               QStringLiteral(" t\nUmstell: ") + ganz(werte, u"umstell1") + QStringLiteral(" t");
    }
    case Anschrift::bremssohle:
        return QStringLiteral("Sohle ") + wieGelesen(werte, u"bremssohle");
    case Anschrift::revision:
        return QStringLiteral("letzte Revision ") + wieGelesen(werte, u"letztesDatum") + sep +
               QStringLiteral("Intervall ") + wieGelesen(werte, u"intervallJahre") + QStringLiteral(" Jahre");
    case Anschrift::gefahrgut: {
        QString out = QStringLiteral("UN ") + wieGelesen(werte, u"unNummer");
        if (const std::optional<QString> kemler = nichtLeererText(werte, u"kemlerzahl"))
            out += sep + QStringLiteral("Gefahrzahl ") + *kemler;
        return out;
    }
    case Anschrift::wagennummer:
    case Anschrift::halter:
        break;
    }
    return VeylJson::toText(werte, VeylJson::Unwritable::asNull);
}

} // namespace veyl::legacy::wagon_list_pro
