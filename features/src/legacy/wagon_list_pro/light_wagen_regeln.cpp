#include "light_wagen_regeln.h"

#include "geladene_liste.h"
#include "text_formatters.h"
#include "wagenzug_regeln.h"
#include "wagenzug_summen.h"
#include "wagon_copy_dialog.h"
#include "wagon_format_utils.h"

#include "rail/wagon_number.h"
#include "value/veyl_value.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

QString lwrText(const char* text)
{
    return QString::fromUtf8(text);
}

QString lwrFeld(const VeylMap& karte, const char* schluessel)
{
    return karte.value(lwrText(schluessel)).textForm().value_or(QString());
}

// The first of the keys whose text is not empty; empty else.
QString lwrErstes(const VeylMap* karte, std::initializer_list<const char*> schluessel)
{
    if (!karte)
        return {};
    for (const char* s : schluessel) {
        const QString t = lwrFeld(*karte, s);
        if (!t.isEmpty())
            return t;
    }
    return {};
}

} // namespace

QStringList LightWagenRegeln::stellungen(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung)
{
    return WagenzugSummen::aus(wagen, bremsstellung).stellungenText();
}

namespace {

// One copy group: the record's keys it removes when not copied and the copy
// dialog's choices that make it up.
struct LwrGruppe {
    QStringList schluessel;
    QStringList wahl;
};

const LwrGruppe& lwrGruppe(KopierGruppe gruppe)
{
    static const LwrGruppe gruppen[] = {
        {{lwrText("Gattung"), lwrText("LüP"), lwrText("Leergewicht"), lwrText("Achsen"), lwrText("Feststellbremse kN")},
         {lwrText("gattung"), lwrText("achsen"), lwrText("luep"), lwrText("tara")}},
        {{lwrText("Max Ladung")}, {lwrText("ladung"), lwrText("max_ladung")}},
        {{lwrText("Bremsgewicht (leer)"), lwrText("Bremsgewicht (beladen)"), lwrText("Bremsgewicht (voll)"),
          lwrText("Umstellgewicht1"), lwrText("Umstellgewicht2")},
         {lwrText("bremse_main"), lwrText("fstb")}},
        {{lwrText("Halter"), lwrText("Halter Email"), lwrText("Datum Revision"), lwrText("Steuerventile")},
         {lwrText("halter"), lwrText("revision")}},
        {{lwrText("Sonstiges RID"), lwrText("Bemerkung"), lwrText("Schadcodes")}, {lwrText("rid"), lwrText("bemerkung")}},
    };
    return gruppen[int(gruppe)];
}

} // namespace

const QStringList& LightWagenRegeln::gruppenSchluessel(KopierGruppe gruppe)
{
    return lwrGruppe(gruppe).schluessel;
}

const QStringList& LightWagenRegeln::gruppenWahl(KopierGruppe gruppe)
{
    return lwrGruppe(gruppe).wahl;
}

bool LightWagenRegeln::gruppeGewaehlt(const WagonCopyResult& wahl, KopierGruppe gruppe)
{
    for (const QString& key : gruppenWahl(gruppe))
        if (!wahl.selection.value(key, false))
            return false;
    return true;
}

VeylMap LightWagenRegeln::kopie(const VeylMap& quelle, const WagonCopyResult& wahl)
{
    VeylMap neu = quelle;
    const auto weg = [&neu](KopierGruppe gruppe) {
        for (const QString& key : gruppenSchluessel(gruppe))
            neu.remove(key);
    };
    if (!gruppeGewaehlt(wahl, KopierGruppe::technik))
        weg(KopierGruppe::technik);
    if (!gruppeGewaehlt(wahl, KopierGruppe::ladung)) {
        weg(KopierGruppe::ladung);
        neu.insert(lwrText("Gewicht Ladung"), 0.0);
    }
    if (!gruppeGewaehlt(wahl, KopierGruppe::bremse)) {
        weg(KopierGruppe::bremse);
        neu.insert(lwrText("Bremssohle"), lwrText("K"));
        neu.insert(lwrText("Fstb."), lwrText("H"));
        neu.insert(lwrText("AutomLastabbremsung"), false);
        neu.insert(lwrText("Bremsgewicht (berechnet)"), 0.0);
    }
    if (!gruppeGewaehlt(wahl, KopierGruppe::extras))
        weg(KopierGruppe::extras);
    if (!gruppeGewaehlt(wahl, KopierGruppe::bemerkungen))
        weg(KopierGruppe::bemerkungen);

    QString ziffern = nummerVon(quelle);
    if (ziffern.isEmpty())
        ziffern = rail::UicCheckDigit::digitsOnly(lwrFeld(quelle, "Wagennummer"));
    const int n = wahl.prefixDigits;
    const QString nummer = n < 1 || ziffern.size() < n ? QString() : ziffern.left(n);
    neu.insert(lwrText("Wagennummer_RAW_11_DIGIT"), nummer);
    neu.insert(lwrText("Wagennummer"), formatWagonNumberUtils(nummer));
    return neu;
}

QString LightWagenRegeln::nummerVon(const VeylMap& wagen)
{
    return lwrFeld(wagen, "Wagennummer_RAW_11_DIGIT");
}

VeylMap LightWagenRegeln::schadprotokoll(const VeylMap& wagen, const VeylMap* stammdaten, const LightSchadKopf& kopf,
                                         int index)
{
    const QString datum = kopf.datum.trimmed();
    const QString von = kopf.versand.trimmed();
    QString halter = lwrErstes(stammdaten, {"Halter"});
    if (halter.isEmpty())
        halter = lwrFeld(wagen, "Halter");
    QString halterEmail = lwrErstes(stammdaten, {"Halter Email"});
    if (halterEmail.isEmpty())
        halterEmail = lwrFeld(wagen, "Halter Email");
    QString kuerzel;
    if (!von.isEmpty()) {
        kuerzel = kopf.versandKuerzel.trimmed();
        if (kuerzel.isEmpty())
            kuerzel = WagenzugRegeln::kuerzel(kopf.bahnhoefe, von);
    }
    VeylMap m;
    m.insert(lwrText("wagennummer"), nummerVon(wagen));
    m.insert(lwrText("zugNr_aus_wagenliste"), kopf.zugnummer.trimmed());
    m.insert(lwrText("versanddatum_aus_wagenliste"), datum);
    m.insert(lwrText("schadenFestgestelltAm_aus_wagenliste"), datum);
    m.insert(lwrText("ladezustand"),
             WagonFormat::parseFloatSafeDynamic(wagen.value(u"Gewicht Ladung")) > 0.1 ? lwrText("Beladen")
                                                                                       : lwrText("Leer"));
    m.insert(lwrText("halter_aus_wagenliste"), halter);
    m.insert(lwrText("halter_email_aus_wagenliste"), halterEmail);
    m.insert(lwrText("verwendendesEvu_aus_wagenliste"), lwrErstes(stammdaten, {"Verwendendes EVU", "verwendendesEvu"}));
    m.insert(lwrText("versandbahnhof_aus_wagenliste"), von);
    m.insert(lwrText("empfangsbahnhof_aus_wagenliste"), kopf.bestimmung.trimmed());
    m.insert(lwrText("ortSchadensfeststellung_aus_wagenliste"), von);
    m.insert(lwrText("schadcode_aus_wagenliste"), lwrFeld(wagen, "Schadcodes"));
    m.insert(lwrText("versandbahnhof_kuerzel_aus_wagenliste"), kuerzel);
    m.insert(lwrText("laufende_nummer_aus_wagenliste"), QString::number(index + 1));
    return m;
}

LightScanNummer LightWagenRegeln::scanNummer(const QString& text)
{
    LightScanNummer s;
    if (text.isEmpty() || text.contains(u"Error") || text.contains(u"API_KEY"))
        return s;
    const QString ziffern = rail::UicCheckDigit::digitsOnly(text);
    s.nummer = ziffern.size() >= 12 ? ziffern.left(11) : ziffern;
    if (ziffern.size() >= 12 && !rail::UicCheckDigit::isValid(QStringView(ziffern).left(12))) {
        const std::optional<int> richtig = rail::UicCheckDigit::of(QStringView(ziffern).left(11));
        s.art = LightScanNummer::Art::pruefzifferFalsch;
        s.meldung = lwrText("Prüfziffer passt nicht (") + ziffern.mid(11, 1) + lwrText(" statt ")
                    + (richtig ? QString::number(*richtig) : lwrText("?"))
                    + lwrText(") - Nummer bitte mit der Anschrift vergleichen und mit \"+\" übernehmen.");
        return s;
    }
    s.art = LightScanNummer::Art::hinzufuegen;
    return s;
}

QString LightWagenRegeln::importMeldung(int importiert, int uebersprungen)
{
    QString text = QString::number(importiert) + lwrText(" Wagen importiert.");
    if (uebersprungen > 0)
        text += u' ' + QString::number(uebersprungen) + lwrText(" übersprungen (ohne Nummer oder doppelt).");
    return text;
}

std::optional<int> LightWagenRegeln::letzterMitNummer(const QList<VeylMap>& wagen, const QString& nummer)
{
    if (nummer.isEmpty())
        return std::nullopt;
    for (int i = int(wagen.size()) - 1; i >= 0; --i)
        if (nummerVon(wagen.at(i)) == nummer)
            return i;
    return std::nullopt;
}

bool LightWagenRegeln::fehlt(const VeylValue& wert)
{
    if (wert.isNull())
        return true;
    if (wert.isNumber())
        return wert.toDouble() == 0;
    if (wert.isText()) {
        const QString t = wert.toText().trimmed();
        return t.isEmpty() || t == u"0";
    }
    return false;
}

void LightWagenRegeln::fehlendesErgaenzen(VeylMap& wagen, const VeylMap* stammdaten, const QStringList& schluessel)
{
    if (!stammdaten)
        return;
    for (const QString& key : schluessel) {
        const VeylValue& stamm = stammdaten->value(key);
        if (!stamm.isNull() && fehlt(wagen.value(key)))
            wagen.insert(key, stamm);
    }
    if (!wagen.contains(u"Wagennummer") || wagen.value(u"Wagennummer").isNull())
        wagen.insert(lwrText("Wagennummer"), formatWagonNumberUtils(nummerVon(wagen)));
}

std::optional<QString> LightWagenRegeln::kopieGrund(const GeladeneListe& liste, bool darfAktualisieren)
{
    if (liste.zusammengefuehrt)
        return lwrText("die zusammengeführten Listen bleiben unverändert");
    if (liste.isReceived)
        return lwrText("die empfangene Liste bleibt unverändert");
    if (!liste.id || darfAktualisieren)
        return std::nullopt;
    if (liste.type == u"light")
        return lwrText("die Liste des Kollegen bleibt unverändert");
    return lwrText("die Liste der PRO bleibt unverändert");
}

} // namespace veyl::legacy::wagon_list_pro
