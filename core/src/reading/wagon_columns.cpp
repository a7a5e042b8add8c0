#include "reading/wagon_columns.h"

#include <QRegularExpression>

#include <algorithm>

namespace veyl::reading {

namespace {

QStringList words(const char* spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}

WagonColumnSynonyms entry(std::optional<WagonColumn> column, const char* synonyms, const char* keyTerms)
{
    return {column, words(synonyms), words(keyTerms)};
}

// Replaces every part in round or square brackets by a blank, scanning once:
// a bracket without its closing partner, and every later bracket of its
// kind, stays as it is.
QString withoutBracketedParts(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool roundOpen = true, squareOpen = true;  // a closing partner may still follow
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool round = c == u'(' && roundOpen;
        const bool square = c == u'[' && squareOpen;
        if (round || square) {
            const qsizetype close = text.indexOf(round ? u')' : u']', i + 1);
            if (close >= 0) {
                out.append(u' ');
                i = close + 1;
                continue;
            }
            (round ? roundOpen : squareOpen) = false;
        }
        out.append(c);
        ++i;
    }
    return out;
}

const QRegularExpression& trailingUnit()
{
    static const QRegularExpression re(QStringLiteral("(?:^|\\s)(?:in\\s+)?(?:t|to|kg|m|mm|stk)\\.?\\s*$"));
    return re;
}

} // namespace

QString toString(WagonColumn column)
{
    switch (column) {
    case WagonColumn::wagonNumber: return QStringLiteral("wagonNumber");
    case WagonColumn::wagonType: return QStringLiteral("wagonType");
    case WagonColumn::tare: return QStringLiteral("tare");
    case WagonColumn::load: return QStringLiteral("load");
    case WagonColumn::gross: return QStringLiteral("gross");
    case WagonColumn::brakedWeight: return QStringLiteral("brakedWeight");
    case WagonColumn::lengthOverBuffers: return QStringLiteral("lengthOverBuffers");
    case WagonColumn::axles: return QStringLiteral("axles");
    case WagonColumn::destination: return QStringLiteral("destination");
    case WagonColumn::unNumber: return QStringLiteral("unNumber");
    case WagonColumn::hazardClass: return QStringLiteral("hazardClass");
    case WagonColumn::hazardNumber: return QStringLiteral("hazardNumber");
    case WagonColumn::dangerousGoods: return QStringLiteral("dangerousGoods");
    case WagonColumn::position: return QStringLiteral("position");
    }
    return {};
}

QString toString(HeaderUnit unit)
{
    switch (unit) {
    case HeaderUnit::none: return QStringLiteral("none");
    case HeaderUnit::tonnes: return QStringLiteral("tonnes");
    case HeaderUnit::kilograms: return QStringLiteral("kilograms");
    case HeaderUnit::metres: return QStringLiteral("metres");
    case HeaderUnit::millimetres: return QStringLiteral("millimetres");
    }
    return {};
}

QString WagonColumnSynonyms::normalize(QStringView text)
{
    QString s = text.toString().toLower().trimmed();
    s.replace(u'ä', QLatin1String("ae"));
    s.replace(u'ö', QLatin1String("oe"));
    s.replace(u'ü', QLatin1String("ue"));
    s.replace(u'ß', QLatin1String("ss"));
    s = withoutBracketedParts(s).trimmed();
    QString withoutUnit = s;
    withoutUnit.remove(trailingUnit());
    withoutUnit = withoutUnit.trimmed();
    if (!withoutUnit.isEmpty()) s = withoutUnit;
    QString out;
    out.reserve(s.size());
    for (QChar c : std::as_const(s)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) out.append(c);
    }
    return out;
}

double WagonColumnSynonyms::scoreOf(QStringView normalisedText) const
{
    if (normalisedText.isEmpty()) return 0;
    double best = 0;
    for (const QStringList* list : {&synonyms, &keyTerms}) {
        for (const QString& word : *list) {
            if (normalisedText == word) best = std::max(best, 3 + word.size() / 100.0);
        }
    }
    if (best > 0) return best;
    for (const QString& term : keyTerms) {
        if (term.size() >= 4 && normalisedText.contains(term)) best = std::max(best, 1 + term.size() / 100.0);
    }
    return best;
}

const std::vector<WagonColumnSynonyms>& WagonColumnSynonyms::all()
{
    static const std::vector<WagonColumnSynonyms> table = {
        entry(WagonColumn::wagonNumber,
              "wagen waggon wagon wg wgnr wagnr wagennr wagenno waggonnr wagonnr wagonno wagennummer "
              "waggonnummer fahrzeugnummer fahrzeugnr fznr fzgnr equipment equipmentnr equipmentnumber "
              "wagonnumber uicnummer uicnr evn nrdeswagens wagennummeruic",
              "wagennummer waggonnummer waggonnr wagennr fahrzeugnummer wagonnumber uicnummer equipment"),
        entry(WagonColumn::wagonType,
              "gattung gatt gattungszeichen wagengattung wagentyp typ type wagontype bauart gattungsbuchstaben",
              "gattung wagentyp"),
        entry(WagonColumn::tare,
              "tara tare taragewicht eigengewicht eigengew eggew egew leergewicht leergew tareweight wagengewicht",
              "tara eigengewicht eigengew leergewicht"),
        entry(WagonColumn::load,
              "ladung ladegewicht ladegew nettogew ladungsgewicht gewichtladung netto nettogewicht nettolast last "
              "gewicht beladung load payload netweight net cgross cgrossint containergross containerbrutto "
              "gewichtdesgutes gutgewicht",
              "ladegewicht ladungsgewicht gewichtladung ladung netto cgross containerbrutto"),
        entry(WagonColumn::gross,
              "brutto bruttogewicht bruttogew gesamtgewicht gesamt gross grossweight totalweight gewichtgesamt "
              "wagenzuggewicht",
              "brutto gesamtgewicht grossweight"),
        entry(WagonColumn::brakedWeight,
              "bremsgewicht bremsgew brgew brgw bgew brgewicht brakedweight brakeweight",
              "bremsgewicht bremsgew brgew brakedweight"),
        entry(WagonColumn::lengthOverBuffers,
              "luep lup lue lp laenge lange laengeueberpuffer laengeuep lueberpuffer length lengthoverbuffers loa "
              "wagenlaenge",
              "laengeueberpuffer ueberpuffer laenge luep"),
        entry(WagonColumn::axles, "achsen achszahl achsanzahl anzahlachsen achs ach axles axle",
              "achsen achszahl achsanzahl"),
        entry(WagonColumn::destination,
              "bestimmung bestimmungsbahnhof bestimmungsort bestbf ziel zielbahnhof zielbf empfangsbahnhof nach "
              "destination bestimmungsland",
              "bestimmung zielbahnhof empfangsbahnhof destination"),
        entry(WagonColumn::unNumber, "un unnr unno unnummer ggunnr ggun stoffnummer stoffnr unnumber",
              "unnummer stoffnummer ggunnr"),
        entry(WagonColumn::hazardClass,
              "klasse kl ggklasse ggkl gefahrklasse gefahrgutklasse ridklasse class hazardclass",
              "gefahrklasse gefahrgutklasse ggklasse"),
        entry(WagonColumn::hazardNumber, "kemler kemlerzahl gefahrnummer gefahrnr nrzurkennzeichnungdergefahr",
              "kemler gefahrnummer"),
        entry(WagonColumn::dangerousGoods, "rid gefahrgut gg adr ridangaben sonstigesrid dangerousgoods",
              "gefahrgut dangerousgoods"),
        entry(WagonColumn::position, "pos position posnr lfd lfdnr nr no reihung reihe lfdnummer", ""),
    };
    return table;
}

const WagonColumnSynonyms& WagonColumnSynonyms::personalData()
{
    // "tfz fuehrer" is written with its blank removed, as headers are compared.
    static const WagonColumnSynonyms personal = entry(
        std::nullopt,
        "tf tfname tfzfuehrer kast zf name vorname nachname tel telnr fon handy mobil phone email mail "
        "unterschrift signatur signature kuerzel bearbeiter ersteller erstelltvon verantwortlich kontakt "
        "ansprechpartner disponent rangierer fahrdienstleiter fdl pruefer",
        "kastelor zugfuehrer zugfuhrer triebfahrzeugfuehrer lokfuehrer lokfuhrer tfname unterschrift telefon "
        "handy mobil phone email name bearbeiter ersteller ansprechpartner disponent rangierer fahrdienstleiter "
        "pruefer signatur");
    return personal;
}

} // namespace veyl::reading
