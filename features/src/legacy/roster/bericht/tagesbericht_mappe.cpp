#include "tagesbericht_mappe.h"

#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"

#include "time/date_time.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::roster::bericht {

namespace {

using docs::XlsxEdge;
using docs::XlsxFormat;
using docs::XlsxHAlign;
using docs::XlsxLine;
using docs::XlsxVAlign;

QString name(Rahmen rahmen)
{
    switch (rahmen) {
    case Rahmen::keiner: return QStringLiteral("keiner");
    case Rahmen::alle: return QStringLiteral("alle");
    case Rahmen::unten: return QStringLiteral("unten");
    case Rahmen::oben: return QStringLiteral("oben");
    case Rahmen::obenUnten: return QStringLiteral("obenUnten");
    case Rahmen::links: return QStringLiteral("links");
    }
    return {};
}

XlsxFormat formatAus(const StilAttribute& a)
{
    XlsxFormat f;
    f.fontName = QStringLiteral("Arial");
    f.fontSize = a.groesse;
    f.bold = a.fett;
    f.italic = a.kursiv;
    f.fontColor = a.farbe;
    f.fillColor = a.fuellung;
    switch (a.h) {
    case HAusrichtung::links: f.horizontal = XlsxHAlign::left; break;
    case HAusrichtung::mitte: f.horizontal = XlsxHAlign::center; break;
    case HAusrichtung::rechts: f.horizontal = XlsxHAlign::right; break;
    }
    switch (a.v) {
    case VAusrichtung::oben: f.vertical = XlsxVAlign::top; break;
    case VAusrichtung::mitte: f.vertical = XlsxVAlign::center; break;
    case VAusrichtung::unten: f.vertical = XlsxVAlign::bottom; break;
    }
    f.wrap = a.umbruch;
    f.numberFormat = a.format;
    const XlsxEdge linie{XlsxLine::thin, a.rahmenFarbe};
    const bool alle = a.rahmen == Rahmen::alle;
    if (alle || a.rahmen == Rahmen::links)
        f.left = linie;
    if (alle)
        f.right = linie;
    if (alle || a.rahmen == Rahmen::oben || a.rahmen == Rahmen::obenUnten)
        f.top = linie;
    if (alle || a.rahmen == Rahmen::unten || a.rahmen == Rahmen::obenUnten)
        f.bottom = linie;
    return f;
}

QString zelle(int zeile, int spalte)
{
    return mappe::spaltenName(spalte) + QString::number(zeile);
}

StilAttribute mit(auto aendern)
{
    StilAttribute a;
    aendern(a);
    return a;
}

constexpr auto kBlau = u"#0D47A1";
constexpr auto kGrau = u"#616161";
constexpr auto kBandFuellung = u"#E8EEF7";

} // namespace

QString StilAttribute::schluessel() const
{
    return QStringList{QString::number(groesse, 'g', 12),
                       fett ? QStringLiteral("1") : QStringLiteral("0"),
                       kursiv ? QStringLiteral("1") : QStringLiteral("0"),
                       farbe,
                       fuellung,
                       QString::number(int(h)),
                       QString::number(int(v)),
                       format,
                       name(rahmen),
                       rahmenFarbe,
                       umbruch ? QStringLiteral("1") : QStringLiteral("0")}
        .join(u'|');
}

// --- Stile ------------------------------------------------------------------

Stile::Stile(docs::XlsxWorkbook& mappe) : m_mappe(mappe) {}

const Stil& Stile::s(const StilAttribute& attribute)
{
    const QString key = attribute.schluessel();
    if (const auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    const QString name = QStringLiteral("Bericht %1").arg(m_cache.size() + 1);
    m_mappe.addNamedStyle(name) = formatAus(attribute);
    return m_cache.emplace(key, Stil{name, attribute}).first->second;
}

const Stil& Stile::titel()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 16;
        a.fett = true;
        a.farbe = QString::fromUtf16(kBlau);
        a.h = HAusrichtung::mitte;
    }));
}

const Stil& Stile::unterTitel()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 11;
        a.fett = true;
        a.h = HAusrichtung::mitte;
    }));
}

const Stil& Stile::band()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 11;
        a.fett = true;
        a.farbe = QString::fromUtf16(kBlau);
        a.fuellung = QString::fromUtf16(kBandFuellung);
        a.rahmen = Rahmen::obenUnten;
        a.rahmenFarbe = QString::fromUtf16(kBlau);
    }));
}

const Stil& Stile::blaueLinie()
{
    return s(mit([](StilAttribute& a) {
        a.rahmen = Rahmen::unten;
        a.rahmenFarbe = QString::fromUtf16(kBlau);
    }));
}

const Stil& Stile::abschnitt()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 10;
        a.fett = true;
        a.farbe = QString::fromUtf16(kBlau);
        a.v = VAusrichtung::unten;
    }));
}

const Stil& Stile::hinweis()
{
    return s(mit([](StilAttribute& a) {
        a.kursiv = true;
        a.farbe = QString::fromUtf16(kGrau);
    }));
}

const Stil& Stile::beschriftung()
{
    return s(mit([](StilAttribute& a) { a.farbe = QString::fromUtf16(kGrau); }));
}

const Stil& Stile::wert()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 10;
        a.rahmen = Rahmen::unten;
    }));
}

const Stil& Stile::kopfBeschriftung()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 8;
        a.farbe = QString::fromUtf16(kGrau);
        a.h = HAusrichtung::rechts;
    }));
}

const Stil& Stile::kopfDatum()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 11;
        a.fett = true;
        a.h = HAusrichtung::rechts;
        a.format = QString::fromUtf16(zahlenformat::datum);
    }));
}

const Stil& Stile::firma()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 12;
        a.fett = true;
        a.umbruch = true;
    }));
}

const Stil& Stile::erstellt()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 8;
        a.farbe = QString::fromUtf16(kGrau);
    }));
}

const Stil& Stile::unterschrift()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 8;
        a.fett = true;
        a.h = HAusrichtung::mitte;
        a.rahmen = Rahmen::oben;
        a.rahmenFarbe = QStringLiteral("#000000");
    }));
}

const Stil& Stile::bemerkung()
{
    return s(mit([](StilAttribute& a) {
        a.kursiv = true;
        a.umbruch = true;
        a.v = VAusrichtung::oben;
        a.rahmen = Rahmen::alle;
    }));
}

const Stil& Stile::zelle(const ZellenArt& art)
{
    return s(mit([&](StilAttribute& a) {
        a.farbe = art.farbe;
        a.fett = art.fett;
        a.fuellung = art.fuellung;
        a.h = art.h;
        a.kursiv = art.kursiv;
        a.rahmen = Rahmen::alle;
        a.umbruch = true;
    }));
}

const Stil& Stile::zeit(const QString& fuellung, bool mitDatum)
{
    return s(mit([&](StilAttribute& a) {
        a.fuellung = fuellung;
        a.h = HAusrichtung::mitte;
        a.format = QString::fromUtf16(mitDatum ? zahlenformat::datumUhrzeit : zahlenformat::uhrzeit);
        a.rahmen = Rahmen::alle;
    }));
}

const Stil& Stile::datum(const QString& fuellung)
{
    return s(mit([&](StilAttribute& a) {
        a.fuellung = fuellung;
        a.format = QString::fromUtf16(zahlenformat::wochentagDatum);
        a.rahmen = Rahmen::alle;
    }));
}

namespace {
StilAttribute summe(HAusrichtung h, const char16_t* format)
{
    StilAttribute a;
    a.fett = true;
    a.h = h;
    if (format)
        a.format = QString::fromUtf16(format);
    a.rahmen = Rahmen::alle;
    return a;
}

StilAttribute stat(const char16_t* format, const QString& farbe = QStringLiteral("#000000"))
{
    StilAttribute a = summe(HAusrichtung::mitte, format);
    a.groesse = 10;
    a.farbe = farbe;
    return a;
}
} // namespace

const Stil& Stile::summeText() { return s(summe(HAusrichtung::rechts, nullptr)); }
const Stil& Stile::summeEuro() { return s(summe(HAusrichtung::rechts, zahlenformat::euro)); }
const Stil& Stile::summeDauer() { return s(summe(HAusrichtung::mitte, zahlenformat::dauer)); }
const Stil& Stile::summeKm() { return s(summe(HAusrichtung::rechts, zahlenformat::ganzeZahl)); }
const Stil& Stile::statDauer(const QString& farbe) { return s(stat(zahlenformat::dauer, farbe)); }
const Stil& Stile::statStunden() { return s(stat(zahlenformat::dezimalStunden)); }
const Stil& Stile::statEuro() { return s(stat(zahlenformat::euro)); }
const Stil& Stile::statZeit() { return s(stat(zahlenformat::uhrzeit)); }
const Stil& Stile::statDatumZeit() { return s(stat(zahlenformat::datumUhrzeit)); }
const Stil& Stile::statText() { return s(stat(nullptr)); }
const Stil& Stile::statZahl() { return s(stat(zahlenformat::ganzeZahl)); }

const Stil& Stile::tagBalken()
{
    return s(mit([](StilAttribute& a) {
        a.groesse = 8;
        a.farbe = QString::fromUtf16(kBlau);
        a.fuellung = QString::fromUtf16(kBandFuellung);
        a.rahmen = Rahmen::alle;
    }));
}

const Stil& Stile::tagDatum()
{
    return s(mit([](StilAttribute& a) {
        a.fett = true;
        a.farbe = QString::fromUtf16(kBlau);
        a.fuellung = QString::fromUtf16(kBandFuellung);
        a.format = QString::fromUtf16(zahlenformat::wochentagDatum);
        a.rahmen = Rahmen::alle;
    }));
}

// --- Schreiber --------------------------------------------------------------

Schreiber::Schreiber(docs::XlsxSheet& blatt, Stile& stile, std::vector<double> spaltenBreiten)
    : m_blatt(blatt), m_stile(stile), m_breiten(std::move(spaltenBreiten))
{
}

void Schreiber::spaltenSetzen()
{
    for (std::size_t i = 0; i < m_breiten.size(); ++i)
        m_blatt.setColumnWidth(int(i) + 1, m_breiten[i]);
}

QString Schreiber::bereich(int zeile1, int spalte1, int zeile2, int spalte2, const Stil& stil)
{
    const QString oben = zelle(zeile1, spalte1);
    if (zeile1 == zeile2 && spalte1 == spalte2) {
        m_blatt.applyStyle(oben, stil.name);
        return oben;
    }
    const QString block = oben + u':' + zelle(zeile2, spalte2);
    m_blatt.applyStyle(block, stil.name);
    m_blatt.merge(block);
    return oben;
}

QString Schreiber::feld(int zeile, int spalte1, int spalte2, const Stil& stil)
{
    return bereich(zeile, spalte1, zeile, spalte2, stil);
}

void Schreiber::text(int zeile, int spalte1, int spalte2, const QString& text, const Stil& stil)
{
    const QString an = feld(zeile, spalte1, spalte2, stil);
    if (!text.isEmpty())
        m_blatt.writeText(an, text);
}

void Schreiber::zahl(int zeile, int spalte1, int spalte2, std::optional<double> wert, const Stil& stil)
{
    const QString an = feld(zeile, spalte1, spalte2, stil);
    if (wert)
        m_blatt.writeNumber(an, *wert);
}

void Schreiber::formel(int zeile, int spalte1, int spalte2, const QString& formel, std::optional<double> ergebnis,
                       const Stil& stil)
{
    const QString an = feld(zeile, spalte1, spalte2, stil);
    m_blatt.writeFormula(an, formel);
    if (ergebnis)
        m_blatt.setCachedResult(an, *ergebnis);
    else
        m_blatt.setCachedResult(an, QString());
}

void Schreiber::hoehe(int zeile, double punkte)
{
    m_blatt.setRowHeight(zeile, punkte);
    m_hoehen[zeile] = punkte;
}

double Schreiber::hoeheVon(int n) const
{
    double summe = 0;
    for (int zeile = 1; zeile <= n; ++zeile) {
        const auto it = m_hoehen.find(zeile);
        summe += it == m_hoehen.end() ? 15.0 : it->second;
    }
    return summe;
}

int Schreiber::zeilenBedarf(const QString& text, int spalte1, int spalte2, const Stil& stil) const
{
    if (text.isEmpty() || !stil.attribute.umbruch)
        return 1;
    double breite = 0;
    for (int spalte = spalte1; spalte <= spalte2; ++spalte) {
        if (spalte >= 1 && spalte <= int(m_breiten.size()))
            breite += m_breiten[std::size_t(spalte - 1)];
    }
    double proZeile = breite * 1.2 * 9 / stil.attribute.groesse;
    if (stil.attribute.fett)
        proZeile *= 0.9;
    const int zeichen = std::max(4, int(std::floor(proZeile)));
    int zeilen = 0;
    for (const QString& teil : text.split(u'\n'))
        zeilen += std::max(1, int((teil.size() + zeichen - 1) / zeichen));
    return zeilen;
}

// --- Zeile ------------------------------------------------------------------

Zeile::Zeile(Schreiber& schreiber, int zeile) : m_schreiber(schreiber), m_zeile(zeile) {}

std::pair<int, int> Zeile::spanne(int n)
{
    const int erste = m_spalte;
    m_spalte += n;
    return {erste, erste + n - 1};
}

void Zeile::text(int n, const QString& text, const Stil& stil)
{
    const auto [a, b] = spanne(n);
    m_schreiber.text(m_zeile, a, b, text, stil);
    m_zeilen = std::max(m_zeilen, m_schreiber.zeilenBedarf(text, a, b, stil));
}

void Zeile::zahl(int n, std::optional<double> wert, const Stil& stil)
{
    const auto [a, b] = spanne(n);
    m_schreiber.zahl(m_zeile, a, b, wert, stil);
}

void Zeile::formel(int n, const QString& formel, std::optional<double> ergebnis, const Stil& stil)
{
    const auto [a, b] = spanne(n);
    m_schreiber.formel(m_zeile, a, b, formel, ergebnis, stil);
}

void Zeile::zeit(int n, const std::optional<DateTime>& zeit, const Stil* stil)
{
    std::optional<double> wert;
    if (zeit)
        wert = mappe::uhrzeitWert(*zeit);
    zahl(n, wert, stil ? *stil : m_schreiber.stile().zeit());
}

void Zeile::zeitWert(int n, std::optional<double> wert, const QString& fuellung, bool mitDatum)
{
    zahl(n, wert, m_schreiber.stile().zeit(fuellung, mitDatum));
}

void Zeile::datum(const QDate& datum, const QString& fuellung, const Stil* stil)
{
    zahl(1, mappe::datumWert(datum), stil ? *stil : m_schreiber.stile().datum(fuellung));
}

void Zeile::leer(int n, const Stil& stil)
{
    const auto [a, b] = spanne(n);
    for (int spalte = a; spalte <= b; ++spalte)
        m_schreiber.feld(m_zeile, spalte, spalte, stil);
}

void Zeile::fertig(double grundhoehe)
{
    m_schreiber.hoehe(m_zeile, m_zeilen > 1 ? m_zeilen * 11.5 + 4 : grundhoehe);
}

// --- building blocks --------------------------------------------------------

namespace mappe {

int abschnitt(Schreiber& schreiber, int zeile, const QString& titel, double abstand)
{
    schreiber.hoehe(zeile, abstand);
    schreiber.text(zeile + 1, 1, schreiber.spalten(), titel, schreiber.stile().abschnitt());
    schreiber.hoehe(zeile + 1, 16);
    return zeile + 2;
}

int tabellenKopf(Schreiber& schreiber, int zeile, const std::vector<std::pair<QString, int>>& koepfe)
{
    StilAttribute a;
    a.groesse = 8;
    a.fett = true;
    a.fuellung = QStringLiteral("#EEEEEE");
    a.h = HAusrichtung::mitte;
    a.rahmen = Rahmen::alle;
    a.umbruch = true;
    const Stil& stil = schreiber.stile().s(a);
    Zeile z(schreiber, zeile);
    for (const auto& [titel, spanne] : koepfe)
        z.text(spanne, titel, stil);
    z.fertig(15);
    return zeile + 1;
}

void druckEinrichten(docs::XlsxSheet& blatt, int spalten, int letzteZeile, bool quer)
{
    docs::XlsxPageSetup seite;
    seite.landscape = quer;
    seite.paperSize = 9;
    seite.marginLeft = 0.4;
    seite.marginRight = 0.4;
    seite.marginTop = 0.5;
    seite.marginBottom = 0.5;
    seite.marginHeader = 0.3;
    seite.marginFooter = 0.3;
    seite.centerHorizontally = true;
    seite.fitWidth = 1;
    seite.fitHeight = 50;
    blatt.setPageSetup(seite);
    blatt.setPrintArea(QStringLiteral("A1:") + spaltenName(spalten) + QString::number(std::max(1, letzteZeile)));
}

QByteArray bytes(std::unique_ptr<docs::XlsxWorkbook> mappe)
{
    // The workbook goes with the parameter, whether saving succeeds or not.
    return docs::XlsxWriter::toBytes(*mappe);
}

double datumWert(const QDate& datum)
{
    return double(QDate(1899, 12, 30).daysTo(datum));
}

double datumWert(const DateTime& zeit)
{
    return datumWert(QDate(zeit.year(), zeit.month(), zeit.day()));
}

double uhrzeitWert(const DateTime& zeit)
{
    return (zeit.hour() * 60 + zeit.minute()) / 1440.0;
}

QString dauerFormel(const QString& start, const QString& ende, const QString& pause)
{
    const QString d = QStringLiteral("IF(%2<%1,%2+1-%1,%2-%1)").arg(start, ende);
    const QString kopf = QStringLiteral("=IF(COUNT(%1,%2)<2,\"\",").arg(start, ende);
    if (pause.isEmpty())
        return kopf + d + u')';
    return kopf + QStringLiteral("MAX(0,%1-%2))").arg(d, pause);
}

QString spaltenName(int n)
{
    return n >= 1 ? docs::xlsxColumnLetters(n - 1) : QString();
}

} // namespace mappe

} // namespace veyl::legacy::roster::bericht
