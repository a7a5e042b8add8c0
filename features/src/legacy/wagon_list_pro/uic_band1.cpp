#include "uic_band1.h"

#include "data/shipped_data.h"
#include "json/veyl_json.h"
#include "value/veyl_value.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QString kAssetOrdner = QStringLiteral("packages/veyl_features/assets/uic/");
const QString kIndexDatei = QStringLiteral("band1_index.json");

struct UicAblage {
    QString folder;
    std::shared_ptr<const UicBand1> band;
};

UicAblage& uicAblage()
{
    static UicAblage ablage;
    return ablage;
}

[[noreturn]] void formFehler(const QString& was)
{
    throw VeylJsonError(QStringLiteral("Index der Verladerichtlinien: ") + was);
}

QString textFeld(const VeylMap& map, const char* key, const QString& wo)
{
    const VeylValue* value = map.find(QString::fromLatin1(key));
    if (!value || !value->isText())
        formFehler(QStringLiteral("\"%1\" von %2 ist kein Text").arg(QString::fromLatin1(key), wo));
    return value->toText();
}

int zahlFeld(const VeylMap& map, const char* key, const QString& wo)
{
    const VeylValue* value = map.find(QString::fromLatin1(key));
    if (!value || !value->isInt() || value->toInt() < std::numeric_limits<int>::min() ||
        value->toInt() > std::numeric_limits<int>::max())
        formFehler(QStringLiteral("\"%1\" von %2 ist keine ganze Zahl").arg(QString::fromLatin1(key), wo));
    return int(value->toInt());
}

const VeylList& listeFeld(const VeylMap& map, const char* key)
{
    const VeylValue* value = map.find(QString::fromLatin1(key));
    if (!value || !value->isList())
        formFehler(QStringLiteral("\"%1\" fehlt oder ist keine Liste").arg(QString::fromLatin1(key)));
    return value->toList();
}

QString metaText(const VeylMap& meta, const char* key, const QString& standard)
{
    const VeylValue* value = meta.find(QString::fromLatin1(key));
    if (!value || value->isNull())
        return standard;
    if (!value->isText())
        formFehler(QStringLiteral("\"meta.%1\" ist kein Text").arg(QString::fromLatin1(key)));
    return value->toText();
}

// Occurrences of a word in a text, without overlap, from position 0.
template <typename Fund>
int vorkommen(const QString& text, const QString& wort, Fund&& fund)
{
    int zahl = 0;
    qsizetype von = 0;
    while (von <= text.size()) {
        const qsizetype pos = text.indexOf(wort, von);
        if (pos < 0)
            break;
        fund(pos);
        ++zahl;
        von = pos + wort.size();
    }
    return zahl;
}

bool istTrenner(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n');
}

} // namespace

int UicKapitel::ebene() const
{
    return int(nummer.count(QLatin1Char('.'))) + 1;
}

QString UicSeite::bild() const
{
    return kAssetOrdner + QStringLiteral("band1/s") + QString::number(nr).rightJustified(3, QLatin1Char('0')) +
           QStringLiteral(".webp");
}

QString UicSeite::bildDatei() const
{
    const QString folder = UicBand1::ordner();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(bild().mid(kAssetOrdner.size()));
}

std::pair<qsizetype, qsizetype> UicNormalform::imOriginal(qsizetype anfang, qsizetype ende,
                                                          qsizetype originalLaenge) const
{
    const qsizetype n = positionen.size();
    if (anfang >= n)
        return {originalLaenge, originalLaenge};
    const qsizetype von = positionen[anfang];
    if (ende <= anfang)
        return {von, von};
    if (ende > n)
        ende = n;
    // The range ends after the whole character its last unit came from.
    const qsizetype letzte = positionen[ende - 1];
    qsizetype k = ende;
    while (k < n && positionen[k] == letzte)
        ++k;
    const qsizetype bis = k < n ? positionen[k] : originalLaenge;
    return {std::min(von, originalLaenge), std::min(bis, originalLaenge)};
}

UicNormalform UicBand1::normalisiere(const QString& text)
{
    UicNormalform form;
    form.text.reserve(text.size());
    form.positionen.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // One code point at a time, so every written unit knows its source.
        const qsizetype laenge =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QString klein = text.mid(i, laenge).toLower();
        for (const QChar c : klein) {
            switch (c.unicode()) {
            case 0x00DF: // ß
                form.text += QStringLiteral("ss");
                form.positionen << i << i;
                continue;
            case 0x00E4: // ä
                form.text += QLatin1Char('a');
                break;
            case 0x00F6: // ö
                form.text += QLatin1Char('o');
                break;
            case 0x00FC: // ü
                form.text += QLatin1Char('u');
                break;
            default:
                form.text += c;
            }
            form.positionen << i;
        }
        i += laenge;
    }
    return form;
}

QString UicBand1::normalText(const QString& text)
{
    return normalisiere(text).text;
}

QStringList UicBand1::woerter(const QString& text)
{
    static const QRegularExpression weiss(QStringLiteral("\\s+"));
    return normalText(text).split(weiss, Qt::SkipEmptyParts);
}

QString UicBand1::ausschnitt(const QString& text, const UicNormalform& normal, const QString& wort)
{
    const qsizetype fund = wort.isEmpty() ? -1 : normal.text.indexOf(wort);
    if (fund < 0)
        return text.size() <= 160 ? text : text.left(160) + QStringLiteral("…");
    const qsizetype p = normal.positionen.value(fund, text.size());
    const qsizetype laenge = text.size();
    qsizetype anfang = std::clamp<qsizetype>(p - 90, 0, laenge);
    qsizetype ende = std::clamp<qsizetype>(p + wort.size() + 90, 0, laenge);
    while (anfang > 0 && !istTrenner(text[anfang]))
        --anfang;
    while (ende < laenge && !istTrenner(text[ende]))
        ++ende;
    QString mitte = text.mid(anfang, ende - anfang);
    mitte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    mitte = mitte.trimmed();
    if (anfang > 0)
        mitte.prepend(QStringLiteral("… "));
    if (ende < laenge)
        mitte.append(QStringLiteral(" …"));
    return mitte;
}

UicBand1 UicBand1::ausJson(const QByteArray& json)
{
    const VeylValue wurzel = VeylJson::parse(json);
    if (!wurzel.isMap())
        formFehler(QStringLiteral("kein JSON-Objekt"));
    const VeylMap& objekt = wurzel.toMap();

    VeylMap leer;
    const VeylMap* meta = &leer;
    if (const VeylValue* m = objekt.find(QStringLiteral("meta")); m && !m->isNull()) {
        if (!m->isMap())
            formFehler(QStringLiteral("\"meta\" ist weder Objekt noch null"));
        meta = &m->toMap();
    }

    UicBand1 band;
    const VeylList& kapitel = listeFeld(objekt, "kapitel");
    const VeylList& seiten = listeFeld(objekt, "seiten");
    for (std::size_t i = 0; i < kapitel.size(); ++i) {
        const QString wo = QStringLiteral("Kapitel %1").arg(i + 1);
        if (!kapitel[i].isMap())
            formFehler(wo + QStringLiteral(" ist kein Objekt"));
        const VeylMap& k = kapitel[i].toMap();
        band.kapitel.append(UicKapitel{textFeld(k, "nummer", wo), textFeld(k, "titel", wo), zahlFeld(k, "seite", wo)});
    }
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        const QString wo = QStringLiteral("Seite %1").arg(i + 1);
        if (!seiten[i].isMap())
            formFehler(wo + QStringLiteral(" ist kein Objekt"));
        const VeylMap& s = seiten[i].toMap();
        band.seiten.append(UicSeite{zahlFeld(s, "nr", wo), textFeld(s, "text", wo)});
    }
    band.titel = metaText(*meta, "titel", QStringLiteral("UIC Verladerichtlinien Band 1"));
    band.untertitel = metaText(*meta, "untertitel", {});
    band.version = metaText(*meta, "version", {});
    band.herausgeber = metaText(*meta, "herausgeber", {});
    band.hinweis = metaText(*meta, "hinweis", {});
    return band;
}

QString UicBand1::ordner()
{
    const UicAblage& ablage = uicAblage();
    if (!ablage.folder.isEmpty())
        return ablage.folder;
    const QString daten = data_files::shippedDataFolder();
    if (daten.isEmpty())
        return {};
    return QDir::cleanPath(QDir(daten).filePath(QStringLiteral("../uic")));
}

void UicBand1::setOrdner(const QString& folder)
{
    uicAblage().folder = folder;
    uicAblage().band.reset();
}

QCoro::Task<std::shared_ptr<const UicBand1>> UicBand1::laden()
{
    if (uicAblage().band)
        co_return uicAblage().band;
    const QString folder = ordner();
    if (folder.isEmpty())
        throw StateError(QStringLiteral("Mitgelieferte Datei %1 nicht lesbar").arg(kIndexDatei));
    auto band = std::make_shared<const UicBand1>(ausJson(data_files::readShippedFile(kIndexDatei, folder)));
    uicAblage().band = band;
    co_return band;
}

std::optional<UicKapitel> UicBand1::kapitelZuSeite(int seite) const
{
    std::optional<UicKapitel> letztes;
    for (const UicKapitel& k : kapitel) {
        if (k.seite > seite)
            break;
        letztes = k;
    }
    return letztes;
}

QList<UicTreffer> UicBand1::suche(const QString& anfrage) const
{
    const QStringList w = woerter(anfrage);
    if (w.isEmpty())
        return {};
    QList<UicTreffer> treffer;
    for (const UicSeite& seite : seiten) {
        const UicNormalform normal = normalisiere(seite.text);
        int summe = 0;
        bool alle = true;
        for (const QString& wort : w) {
            const int zahl = vorkommen(normal.text, wort, [](qsizetype) {});
            if (zahl == 0) {
                alle = false;
                break;
            }
            summe += zahl;
        }
        if (alle)
            treffer.append(UicTreffer{seite.nr, kapitelZuSeite(seite.nr), ausschnitt(seite.text, normal, w.first()), summe});
    }
    std::stable_sort(treffer.begin(), treffer.end(), [](const UicTreffer& a, const UicTreffer& b) {
        return a.anzahl != b.anzahl ? a.anzahl > b.anzahl : a.seite < b.seite;
    });
    return treffer;
}

QList<UicTextLauf> uicHervorgehoben(const QString& ausschnitt, const QStringList& woerter)
{
    if (woerter.isEmpty())
        return {UicTextLauf{ausschnitt, false}};
    const UicNormalform normal = UicBand1::normalisiere(ausschnitt);
    QList<TextBereich> bereiche;
    for (const QString& wort : woerter) {
        if (wort.isEmpty())
            continue;
        vorkommen(normal.text, wort, [&](qsizetype d) {
            const auto [von, bis] = normal.imOriginal(d, d + wort.size(), ausschnitt.size());
            if (von < bis)
                bereiche.append({von, bis});
        });
    }
    return textLaeufe(ausschnitt, std::move(bereiche));
}

} // namespace veyl::legacy::wagon_list_pro
