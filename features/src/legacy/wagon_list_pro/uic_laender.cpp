#include "uic_laender.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace veyl::legacy::wagon_list_pro {

namespace {

struct Zeile {
    const char16_t* uic;
    const char16_t* iso;
    const char16_t* name;
};

// The UIC country numbers of vehicle numbers with their ISO codes.
constexpr std::array<Zeile, 65> kTabelle{{
    {u"10", u"FI", u"Finnland"},
    {u"20", u"RU", u"Russland"},
    {u"21", u"BY", u"Belarus"},
    {u"22", u"UA", u"Ukraine"},
    {u"23", u"MD", u"Moldau"},
    {u"24", u"LT", u"Litauen"},
    {u"25", u"LV", u"Lettland"},
    {u"26", u"EE", u"Estland"},
    {u"27", u"KZ", u"Kasachstan"},
    {u"28", u"GE", u"Georgien"},
    {u"29", u"UZ", u"Usbekistan"},
    {u"30", u"KP", u"Nordkorea"},
    {u"31", u"MN", u"Mongolei"},
    {u"32", u"VN", u"Vietnam"},
    {u"33", u"CN", u"China"},
    {u"40", u"CU", u"Kuba"},
    {u"41", u"AL", u"Albanien"},
    {u"42", u"JP", u"Japan"},
    {u"44", u"BA", u"Bosnien und Herzegowina"},
    {u"49", u"BA", u"Bosnien und Herzegowina"},
    {u"50", u"BA", u"Bosnien und Herzegowina"},
    {u"51", u"PL", u"Polen"},
    {u"52", u"BG", u"Bulgarien"},
    {u"53", u"RO", u"Rumänien"},
    {u"54", u"CZ", u"Tschechien"},
    {u"55", u"HU", u"Ungarn"},
    {u"56", u"SK", u"Slowakei"},
    {u"57", u"AZ", u"Aserbaidschan"},
    {u"58", u"AM", u"Armenien"},
    {u"59", u"KG", u"Kirgisistan"},
    {u"60", u"IE", u"Irland"},
    {u"61", u"KR", u"Südkorea"},
    {u"62", u"ME", u"Montenegro"},
    {u"65", u"MK", u"Nordmazedonien"},
    {u"66", u"TJ", u"Tadschikistan"},
    {u"67", u"TM", u"Turkmenistan"},
    {u"68", u"AF", u"Afghanistan"},
    {u"70", u"GB", u"Vereinigtes Königreich"},
    {u"71", u"ES", u"Spanien"},
    {u"72", u"RS", u"Serbien"},
    {u"73", u"GR", u"Griechenland"},
    {u"74", u"SE", u"Schweden"},
    {u"75", u"TR", u"Türkei"},
    {u"76", u"NO", u"Norwegen"},
    {u"78", u"HR", u"Kroatien"},
    {u"79", u"SI", u"Slowenien"},
    {u"80", u"DE", u"Deutschland"},
    {u"81", u"AT", u"Österreich"},
    {u"82", u"LU", u"Luxemburg"},
    {u"83", u"IT", u"Italien"},
    {u"84", u"NL", u"Niederlande"},
    {u"85", u"CH", u"Schweiz"},
    {u"86", u"DK", u"Dänemark"},
    {u"87", u"FR", u"Frankreich"},
    {u"88", u"BE", u"Belgien"},
    {u"90", u"EG", u"Ägypten"},
    {u"91", u"TN", u"Tunesien"},
    {u"92", u"DZ", u"Algerien"},
    {u"93", u"MA", u"Marokko"},
    {u"94", u"PT", u"Portugal"},
    {u"95", u"IL", u"Israel"},
    {u"96", u"IR", u"Iran"},
    {u"97", u"SY", u"Syrien"},
    {u"98", u"LB", u"Libanon"},
    {u"99", u"IQ", u"Irak"},
}};

// The countries a train from here mostly runs through, in the order offered.
constexpr std::array<const char16_t*, 15> kHaeufig{u"80", u"81", u"85", u"84", u"88", u"82", u"87", u"51",
                                                   u"54", u"86", u"83", u"55", u"56", u"79", u"74"};

// Names compared by their character codes, as the dialog lists them: capitals
// before small letters, umlauts after every plain letter.
bool nachName(const UicLand& a, const UicLand& b)
{
    return a.name < b.name;
}

} // namespace

QString UicLand::flagge() const
{
    return flaggeAusIso(iso);
}

const QList<UicLand>& uicLaender()
{
    static const QList<UicLand> laender = [] {
        QList<UicLand> liste;
        liste.reserve(qsizetype(kTabelle.size()));
        for (const Zeile& z : kTabelle)
            liste.append(UicLand{QString::fromUtf16(z.uic), QString::fromUtf16(z.iso), QString::fromUtf16(z.name)});
        return liste;
    }();
    return laender;
}

std::optional<UicLand> uicLandZuIso(const QString& code)
{
    const QString iso = code.trimmed().toUpper();
    if (iso.isEmpty())
        return std::nullopt;
    for (const UicLand& land : uicLaender()) {
        if (land.iso == iso)
            return land;
    }
    return std::nullopt;
}

QString flaggeAusIso(const QString& code)
{
    const QString iso = code.trimmed().toUpper();
    if (iso.size() != 2)
        return {};
    QString flagge;
    for (const QChar c : iso) {
        if (c < u'A' || c > u'Z')
            return {};
        const char32_t symbol = char32_t(c.unicode()) + 127397; // regional indicator A = U+1F1E6
        flagge.append(QString::fromUcs4(&symbol, 1));
    }
    return flagge;
}

const QList<UicLand>& uicLaenderHaeufig()
{
    static const QList<UicLand> haeufig = [] {
        QHash<QString, UicLand> nachUic;
        for (const UicLand& land : uicLaender())
            nachUic.insert(land.uic, land);
        QList<UicLand> liste;
        QList<UicLand> rest;
        for (const char16_t* uic : kHaeufig) {
            const auto it = nachUic.constFind(QString::fromUtf16(uic));
            if (it != nachUic.constEnd())
                liste.append(*it);
        }
        for (const UicLand& land : uicLaender()) {
            if (std::none_of(kHaeufig.begin(), kHaeufig.end(),
                             [&](const char16_t* uic) { return land.uic == QStringView(uic); }))
                rest.append(land);
        }
        std::stable_sort(rest.begin(), rest.end(), nachName);
        liste.append(rest);
        return liste;
    }();
    return haeufig;
}

QList<UicLand> uicLaenderSuche(const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return uicLaenderHaeufig();
    struct Treffer {
        int rang;
        UicLand land;
    };
    QList<Treffer> treffer;
    for (const UicLand& land : uicLaender()) {
        const QString name = land.name.toLower();
        const QString iso = land.iso.toLower();
        if (!name.contains(q) && !iso.contains(q) && !land.uic.contains(q))
            continue;
        const int rang = (iso == q || land.uic == q) ? 0 : name.startsWith(q) ? 1 : 2;
        treffer.append(Treffer{rang, land});
    }
    std::stable_sort(treffer.begin(), treffer.end(), [](const Treffer& a, const Treffer& b) {
        if (a.rang != b.rang)
            return a.rang < b.rang;
        return nachName(a.land, b.land);
    });
    QList<UicLand> ergebnis;
    ergebnis.reserve(treffer.size());
    for (const Treffer& t : treffer)
        ergebnis.append(t.land);
    return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
