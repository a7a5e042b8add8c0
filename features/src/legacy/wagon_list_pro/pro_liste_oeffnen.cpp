#include "legacy/wagon_list_pro/pro_liste_oeffnen.h"

#include "legacy/wagon_list_pro/wagon_format_utils.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "components/veyl_confirm.h"

#include <QWidget>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

// The first of the keys that the record holds with a value.
VeylValue loErster(const VeylMap& wagen, std::initializer_list<const char16_t*> schluessel)
{
    for (const char16_t* s : schluessel) {
        const VeylValue& wert = wagen.value(QString::fromUtf16(s));
        if (!wert.isNull())
            return wert;
    }
    return VeylValue();
}

int loAchsen(const VeylValue& wert)
{
    if (wert.isInt())
        return int(wert.toInt());
    if (wert.isDouble() && std::isfinite(wert.toDouble()))
        return int(wert.toDouble());
    if (wert.isText()) {
        bool ok = false;
        const int zahl = wert.toText().trimmed().toInt(&ok);
        if (ok)
            return zahl;
    }
    return 4;
}

} // namespace

VeylMap ProListeOeffnen::normalisieren(const VeylMap& wagen, const QMap<QString, VeylMap>& stammdaten)
{
    VeylMap w = wagen;
    w.insert(QStringLiteral("Gewicht Ladung"), WagonFormat::safeDouble(loErster(wagen, {u"Gewicht Ladung", u"Ladung"})));
    w.insert(QStringLiteral("Leergewicht"), WagonFormat::safeDouble(loErster(wagen, {u"Leergewicht", u"Gewicht Wagen"})));
    w.insert(QStringLiteral("LüP"), WagonFormat::safeDouble(loErster(wagen, {u"LüP", u"Laenge"})));
    w.insert(QStringLiteral("Feststellbremse kN"),
             WagonFormat::safeDouble(loErster(wagen, {u"Feststellbremse kN", u"kN"})));
    double maxLadung = WagonFormat::safeDouble(wagen.value(QStringLiteral("Max Ladung")));
    const VeylValue& nummer = wagen.value(QStringLiteral("Wagennummer_RAW_11_DIGIT"));
    const QString elf = nummer.isNull() ? QString() : nummer.textForm().value_or(QString());
    if (maxLadung == 0 && !elf.isEmpty())
        maxLadung = WagonFormat::safeDouble(stammdaten.value(elf).value(QStringLiteral("Max Ladung")));
    w.insert(QStringLiteral("Max Ladung"), maxLadung);
    w.insert(QStringLiteral("Achsen"), loAchsen(wagen.value(QStringLiteral("Achsen"))));
    const VeylValue& gattung = wagen.value(QStringLiteral("Gattung"));
    w.insert(QStringLiteral("Gattung"), gattung.isNull() ? QString() : gattung.textForm().value_or(QString()));
    return w;
}

bool ProListeOeffnen::ladungenUnterschiedlich(const WagonListProPageState& z)
{
    std::optional<double> erste;
    for (const WagenSatz& satz : z.wagonList) {
        if (!satz)
            continue;
        const double ladung = WagonFormat::safeDouble(satz->value(QStringLiteral("Gewicht Ladung")));
        if (!erste)
            erste = ladung;
        else if (std::abs(*erste - ladung) > 1e-9)
            return true;
    }
    return false;
}

QString ProListeOeffnen::ladungFrage(int anzahl, double ladung)
{
    return QStringLiteral("Die Wagen haben unterschiedliche Ladungen. Alle %1 Wagen auf %2 t setzen?")
        .arg(anzahl)
        .arg(ladung == 0 ? QStringLiteral("0") : WagonFormat::fmt(ladung));
}

QCoro::Task<void> ladungFuerAlleSetzen(QPointer<QWidget> kontext, WagonListProPageState* z, QString text,
                                       LadungBestaetigen bestaetigen)
{
    // An empty field is no preset: it never sets every load to 0.
    if (!z || text.trimmed().isEmpty())
        co_return;
    QPointer<WagonListProPageState> zustand(z);
    if (ProListeOeffnen::ladungenUnterschiedlich(*z)) {
        if (!bestaetigen)
            bestaetigen = [](QWidget* parent, QString titel, QString frage, QString ja) {
                return veylConfirm(parent, std::move(titel), std::move(frage), std::move(ja),
                                   QStringLiteral("Abbrechen"));
            };
        const double ladung = WagonFormat::safeDouble(VeylValue(text.trimmed()));
        QCoro::Task<bool> frage = bestaetigen(kontext, QStringLiteral("Ladung für alle Wagen?"),
                                              ProListeOeffnen::ladungFrage(int(z->wagonList.size()), ladung),
                                              QStringLiteral("Alle setzen"));
        const bool ja = co_await std::move(frage);
        if (!ja || !zustand || !zustand->gezeigt())
            co_return;
    }
    zustand->applyGlobalLoad(text);
}

} // namespace veyl::legacy::wagon_list_pro
