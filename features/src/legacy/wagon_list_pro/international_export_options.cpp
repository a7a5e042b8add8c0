#include "international_export_options.h"

#include "number/veyl_number.h"
#include "value/veyl_value.h"

#include <QRegularExpression>

#include <array>

namespace veyl::legacy::wagon_list_pro {

namespace {

struct Benennung {
    const char16_t* name;
    const char16_t* label;
};

constexpr std::array<Benennung, 7> kSprachen{{
    {u"de", u"Deutsch"},
    {u"en", u"English"},
    {u"fr", u"Français"},
    {u"nl", u"Nederlands"},
    {u"pl", u"Polski"},
    {u"cs", u"Čeština"},
    {u"da", u"Dansk"},
}};

constexpr std::array<Benennung, 5> kBremsstellungen{{
    {u"g", u"G"},
    {u"p", u"P"},
    {u"gPlusP", u"G+P"},
    {u"llPlusP", u"LL+P"},
    {u"r", u"R"},
}};

constexpr std::array<Benennung, 2> kEinheiten{{
    {u"tonnes", u"t"},
    {u"kiloNewton", u"kN"},
}};

template <typename E, size_t N>
std::optional<E> benannt(const std::array<Benennung, N>& tabelle, const QString& name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QStringView(tabelle[i].name))
            return E(i);
    }
    return std::nullopt;
}

template <typename E, size_t N>
QList<E> alleWerte(const std::array<Benennung, N>&)
{
    QList<E> werte;
    for (size_t i = 0; i < N; ++i)
        werte.append(E(i));
    return werte;
}

// The first value among the keys whose text, trimmed, is not empty.
const VeylValue* erster(const VeylMap& record, const QStringList& keys)
{
    for (const QString& key : keys) {
        const VeylValue& value = record.value(key);
        const std::optional<QString> text = value.textForm();
        if (text && !text->trimmed().isEmpty())
            return &value;
    }
    return nullptr;
}

double zahl(const VeylMap& record, const QStringList& keys)
{
    const VeylValue* value = erster(record, keys);
    return value ? VeylNumber::tryParseDynamic(*value).value_or(0) : 0;
}

QString text(const VeylMap& record, const QStringList& keys)
{
    const VeylValue* value = erster(record, keys);
    return value ? value->textForm().value_or(QString()).trimmed() : QString();
}

std::optional<qint64> ganzzahl(const VeylMap& record, const QStringList& keys)
{
    const VeylValue* value = erster(record, keys);
    return value ? VeylNumber::tryParseInt(*value) : std::nullopt;
}

// A number with that many decimals and a decimal point, no grouping.
QString mitPunkt(int stellen, double wert)
{
    return VeylNumber::formatFixed(stellen, wert).replace(u',', u'.');
}

QStringList bremsgewichtSchluessel(const QString& bremsstellung)
{
    const QString s = bremsstellung.toUpper();
    if (s == QStringLiteral("G"))
        return {QStringLiteral("Bremsgewicht G"), QStringLiteral("bremsgewichtG"), QStringLiteral("Bremsgewicht in G [t]")};
    if (s == QStringLiteral("R"))
        return {QStringLiteral("Bremsgewicht R"), QStringLiteral("bremsgewichtR")};
    if (s == QStringLiteral("R+MG"))
        return {QStringLiteral("Bremsgewicht R+Mg"), QStringLiteral("bremsgewichtRmg")};
    if (s == QStringLiteral("R+E"))
        return {QStringLiteral("Bremsgewicht R+E"), QStringLiteral("bremsgewichtRE")};
    if (s == QStringLiteral("P+E"))
        return {QStringLiteral("Bremsgewicht P+E"), QStringLiteral("bremsgewichtPE")};
    // P and every position without its own weight (G+P, LL+P, none).
    return {QStringLiteral("Bremsgewicht P"), QStringLiteral("bremsgewichtP"), QStringLiteral("Bremsgewicht in P [t]")};
}

} // namespace

const QList<BrakeSheetLanguage>& brakeSheetLanguages()
{
    static const QList<BrakeSheetLanguage> werte = alleWerte<BrakeSheetLanguage>(kSprachen);
    return werte;
}

const QList<BrakeSheetBrakePosition>& brakeSheetBrakePositions()
{
    static const QList<BrakeSheetBrakePosition> werte = alleWerte<BrakeSheetBrakePosition>(kBremsstellungen);
    return werte;
}

const QList<ParkingBrakeUnit>& parkingBrakeUnits()
{
    static const QList<ParkingBrakeUnit> werte = alleWerte<ParkingBrakeUnit>(kEinheiten);
    return werte;
}

QString enumName(BrakeSheetLanguage value) { return QString::fromUtf16(kSprachen[size_t(value)].name); }
QString enumName(BrakeSheetBrakePosition value) { return QString::fromUtf16(kBremsstellungen[size_t(value)].name); }
QString enumName(ParkingBrakeUnit value) { return QString::fromUtf16(kEinheiten[size_t(value)].name); }

QString enumLabel(BrakeSheetLanguage value) { return QString::fromUtf16(kSprachen[size_t(value)].label); }
QString enumLabel(BrakeSheetBrakePosition value) { return QString::fromUtf16(kBremsstellungen[size_t(value)].label); }
QString enumLabel(ParkingBrakeUnit value) { return QString::fromUtf16(kEinheiten[size_t(value)].label); }

QString enumTextForm(BrakeSheetLanguage value) { return QStringLiteral("BrakeSheetLanguage.") + enumName(value); }
QString enumTextForm(BrakeSheetBrakePosition value)
{
    return QStringLiteral("BrakeSheetBrakePosition.") + enumName(value);
}
QString enumTextForm(ParkingBrakeUnit value) { return QStringLiteral("ParkingBrakeUnit.") + enumName(value); }

std::optional<BrakeSheetLanguage> brakeSheetLanguageNamed(const QString& name)
{
    return benannt<BrakeSheetLanguage>(kSprachen, name);
}

std::optional<BrakeSheetBrakePosition> brakeSheetBrakePositionNamed(const QString& name)
{
    return benannt<BrakeSheetBrakePosition>(kBremsstellungen, name);
}

std::optional<ParkingBrakeUnit> parkingBrakeUnitNamed(const QString& name)
{
    return benannt<ParkingBrakeUnit>(kEinheiten, name);
}

BrakeSheetLocoRow InternationalBrakeSheetMapper::locoFromDatabase(const VeylMap& record, const QString& brakePosition,
                                                                  int position)
{
    const double bremsgewicht = zahl(record, bremsgewichtSchluessel(brakePosition));
    double gewicht = zahl(record, {QStringLiteral("Eigengewicht"), QStringLiteral("eigengewicht"), QStringLiteral("Eigengewicht [t]")});
    if (gewicht > 0 && gewicht < 1000)
        gewicht *= 1000; // tonnes in the record, kilograms on the sheet
    const double laenge = zahl(record, {QStringLiteral("Länge"), QStringLiteral("Laenge"), QStringLiteral("laenge"), QStringLiteral("Länge über Puffer [m,dm]")});
    const std::optional<qint64> achsen = ganzzahl(record, {QStringLiteral("Anzahl der Achsen"), QStringLiteral("anzahlAchsen")});

    BrakeSheetLocoRow row;
    row.position = QString::number(position);
    row.number = text(record, {QStringLiteral("Loknummer"), QStringLiteral("loknummer")});
    row.series = text(record, {QStringLiteral("Baureihennummer"), QStringLiteral("baureihennummer"), QStringLiteral("Baureihe")});
    row.axleCount = achsen ? QString::number(*achsen) : QString();
    row.lengthOverBuffers = laenge > 0 ? mitPunkt(2, laenge) : QString();
    row.totalWeightKg = gewicht > 0 ? mitPunkt(0, gewicht) : QString();
    row.brakeWeightT = bremsgewicht > 0 ? mitPunkt(0, bremsgewicht) : QString();
    row.brakePosition = brakePosition;
    return row;
}

std::optional<QString> brwGanzzahlFehler(const QString& text, int maximum, int minimum, const QString& einheit)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<qint64> wert = VeylNumber::tryParseInt(t);
    if (!wert)
        return QStringLiteral("Nur ganze Zahlen");
    if (*wert < minimum || *wert > maximum) {
        QString meldung = QStringLiteral("Zwischen %1 und %2").arg(minimum).arg(maximum);
        if (!einheit.isEmpty())
            meldung += u' ' + einheit;
        return meldung;
    }
    return std::nullopt;
}

std::optional<QString> brwKommazahlFehler(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<double> wert = VeylNumber::tryParseDouble(QString(t).replace(u',', u'.'));
    if (!wert)
        return QStringLiteral("Keine gültige Zahl");
    if (*wert < 1.0 || *wert > 100.0)
        return QStringLiteral("Zwischen 1.0 und 100.0 m");
    return std::nullopt;
}

std::optional<QString> brwLoknummerFehler(const QString& text)
{
    int ziffern = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            ++ziffern;
    }
    if (ziffern >= 1 && ziffern <= 11)
        return QStringLiteral("Zwölf Ziffern erwartet");
    return std::nullopt;
}

std::optional<QString> brwStreckenklasseFehler(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression muster(QStringLiteral("^[A-E][0-9]?$"));
    if (!muster.match(t).hasMatch())
        return QStringLiteral("z. B. B oder D2");
    if (t.size() == 2 && t.at(0) <= u'C')
        return QStringLiteral("A bis C ohne Nummer");
    return std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
