#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"

#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "number/veyl_number.h"

#include <cmath>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

namespace {

double zahl(const VeylMap& werte, QStringView key)
{
    return WagonFormat::safeDouble(werte.value(key));
}

QString text(const VeylMap& werte, QStringView key)
{
    return werte.value(key).textForm().value_or(QString()).trimmed();
}

QString ganzeTonnen(double value)
{
    return VeylNumber::formatWhole(value);
}

QString datumText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The same day and month `years` later; a day the month lacks rolls over.
QDate jahreSpaeter(const QDate& date, int years)
{
    return QDate(date.year() + years, date.month(), 1).addDays(date.day() - 1);
}

} // namespace

std::optional<QDate> WagenScanUebernahme::letztesRevisionsdatum(const QString& value, const QDate& today)
{
    QDate date = QDate::fromString(value, QStringLiteral("dd.MM.yyyy"));
    int year = date.isValid() ? date.year() : -1;
    if (!date.isValid()) {
        date = QDate::fromString(value, QStringLiteral("dd.MM.yy"));
        if (!date.isValid())
            return std::nullopt;
        year = date.year() % 100;
    }
    if (year >= 0 && year < 100) {
        const int limit = today.year() % 100 + 1;
        year += year > limit ? 1900 : 2000;
        date = QDate(year, date.month(), date.day());
        if (!date.isValid())
            return std::nullopt;
    }
    return date;
}

double WagenScanUebernahme::leergewichtTonnen(const VeylMap& werte)
{
    return std::round(zahl(werte, u"leerKg") / 100.0) / 10.0;
}

bool WagenScanUebernahme::inWagenMap(Anschrift anschrift, const VeylMap& werte, VeylMap& wagen, const Heute& heute)
{
    switch (anschrift) {
    case Anschrift::wagennummer:
    case Anschrift::halter:
        return false;
    case Anschrift::leergewicht: {
        const double tonnen = leergewichtTonnen(werte);
        if (tonnen < 3 || tonnen > 130)
            return false;
        wagen.insert(QStringLiteral("Leergewicht"), WagonFormat::fmt(tonnen));
        const double kn = zahl(werte, u"kN");
        if (kn > 0)
            wagen.insert(QStringLiteral("Feststellbremse kN"), WagonFormat::fmt(kn));
        const QString art = text(werte, u"fstbArt");
        if (!art.isEmpty())
            wagen.insert(QStringLiteral("Fstb."), art);
        return true;
    }
    case Anschrift::maxLadung: {
        const double last = zahl(werte, u"maxLoad");
        if (last < 5 || last > 150)
            return false;
        wagen.insert(QStringLiteral("Max Ladung"), WagonFormat::fmt(last));
        return true;
    }
    case Anschrift::laenge: {
        const double laenge = zahl(werte, u"laengeUeberPuffer");
        if (laenge < 5 || laenge > 40)
            return false;
        wagen.insert(QStringLiteral("LüP"), WagonFormat::fmtLuep(laenge));
        return true;
    }
    case Anschrift::lastwechsel:
        return _bremstafel(werte, wagen);
    case Anschrift::bremssohle: {
        const QString sohle = text(werte, u"bremssohle");
        static const QStringList kSohlen = {QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("LL"),
                                            QStringLiteral("D"), QStringLiteral("GG")};
        if (!kSohlen.contains(sohle))
            return false;
        wagen.insert(QStringLiteral("Bremssohle"), sohle);
        return true;
    }
    case Anschrift::revision:
        return _revision(werte, wagen, heute);
    case Anschrift::gefahrgut: {
        const QString un = text(werte, u"unNummer");
        if (un.isEmpty())
            return false;
        wagen.insert(QStringLiteral("UN Nummer"), un);
        const QString kemler = text(werte, u"kemlerzahl");
        if (!kemler.isEmpty())
            wagen.insert(QStringLiteral("Gefahrzahl"), kemler);
        return true;
    }
    }
    return false;
}

bool WagenScanUebernahme::_revision(const VeylMap& werte, VeylMap& wagen, const Heute& heute)
{
    const QString gelesen = text(werte, u"letztesDatum");
    if (gelesen.isEmpty())
        return false;
    const std::optional<QDate> letzte = letztesRevisionsdatum(gelesen, heute ? heute() : QDate::currentDate());
    if (!letzte)
        return false;

    bool ganz = false;
    const int intervall = text(werte, u"intervallJahre").toInt(&ganz);
    if (!ganz || intervall < 1 || intervall > 12) {
        // An interval that cannot be read is not guessed: a guessed next
        // revision would pass the rule checks as if it had been read.
        wagen.insert(QStringLiteral("Datum Revision"), QString());
        wagen.insert(QStringLiteral("Datum der nächsten Revision"), QString());
        wagen.insert(kLetzteRevision, datumText(*letzte));
        wagen.insert(kRevisionHinweis, kIntervallNichtErkannt);
        return true;
    }
    // "Datum Revision" holds the next revision wherever a wagon map is read.
    const QString naechste = datumText(jahreSpaeter(*letzte, intervall));
    wagen.insert(QStringLiteral("Datum Revision"), naechste);
    wagen.insert(QStringLiteral("Datum der nächsten Revision"), naechste);
    wagen.remove(kLetzteRevision);
    wagen.remove(kRevisionHinweis);
    return true;
}

bool WagenScanUebernahme::_bremstafel(const VeylMap& werte, VeylMap& wagen)
{
    // A missing kind reads as two stages.
    const QString art = text(werte, u"type").toLower();

    if (art.contains(QLatin1String("auto"))) {
        const double max = zahl(werte, u"max");
        if (!(max > 0))
            return false;
        wagen.insert(QStringLiteral("AutomLastabbremsung"), true);
        wagen.insert(QStringLiteral("isThreeStageManual"), false);
        wagen.insert(QStringLiteral("Bremsgewicht (beladen)"), ganzeTonnen(max));
        wagen.insert(QStringLiteral("Bremsgewicht (leer)"), QString());
        wagen.insert(QStringLiteral("Bremsgewicht (voll)"), QString());
        wagen.insert(QStringLiteral("Umstellgewicht1"), QString());
        wagen.insert(QStringLiteral("Umstellgewicht2"), QString());
        const QString ventile = text(werte, u"ventile");
        if (!ventile.isEmpty())
            wagen.insert(QStringLiteral("Steuerventile"), ventile);
        return true;
    }

    const double leer = zahl(werte, u"leer");
    if (art.contains(QLatin1Char('3'))) {
        const double teil = zahl(werte, u"teil");
        const double voll = zahl(werte, u"voll");
        if (leer <= 0 && teil <= 0 && voll <= 0)
            return false;
        wagen.insert(QStringLiteral("AutomLastabbremsung"), false);
        wagen.insert(QStringLiteral("isThreeStageManual"), true);
        wagen.insert(QStringLiteral("Bremsgewicht (leer)"), ganzeTonnen(leer));
        wagen.insert(QStringLiteral("Bremsgewicht (beladen)"), ganzeTonnen(teil));
        wagen.insert(QStringLiteral("Bremsgewicht (voll)"), ganzeTonnen(voll));
        wagen.insert(QStringLiteral("Umstellgewicht1"), ganzeTonnen(zahl(werte, u"umstell1")));
        wagen.insert(QStringLiteral("Umstellgewicht2"), ganzeTonnen(zahl(werte, u"umstell2")));
        return true;
    }

    const double beladen = zahl(werte, u"beladen");
    if (leer <= 0 && beladen <= 0)
        return false;
    wagen.insert(QStringLiteral("AutomLastabbremsung"), false);
    wagen.insert(QStringLiteral("isThreeStageManual"), false);
    wagen.insert(QStringLiteral("Bremsgewicht (leer)"), ganzeTonnen(leer));
    wagen.insert(QStringLiteral("Bremsgewicht (beladen)"), ganzeTonnen(beladen));
    wagen.insert(QStringLiteral("Bremsgewicht (voll)"), QString());
    wagen.insert(QStringLiteral("Umstellgewicht1"), ganzeTonnen(zahl(werte, u"umstell1")));
    wagen.insert(QStringLiteral("Umstellgewicht2"), QString());
    return true;
}

} // namespace veyl::legacy::wagon_list_pro
