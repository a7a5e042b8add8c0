#include "legacy/wagon_list_pro/pro_eingabe.h"

#include "legacy/wagon_list_pro/brake_weight_calculator.h"
#include "legacy/wagon_list_pro/bremsgewicht_abzuege.h"
#include "legacy/wagon_list_pro/text_formatters.h"
#include "legacy/wagon_list_pro/wagen_bremsrechnung.h"
#include "legacy/wagon_list_pro/wagon_data_utils.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "due_date/due_date.h"
#include "number/veyl_number.h"
#include "rail/wagon_number.h"

#include <QRegularExpression>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QRegularExpression& peNichtZiffer()
{
    static const QRegularExpression pattern(QStringLiteral("[^0-9]"));
    return pattern;
}

const QString kPeDatumFormat = QStringLiteral("dd.MM.yyyy");

QString peGanz(double value)
{
    return VeylNumber::formatWhole(value);
}

double peZahlVon(const VeylMap& map, const char* key)
{
    return WagonFormat::safeDouble(map.value(QString::fromUtf8(key)));
}

double peZahlVon(const VeylMap* map, const char* key)
{
    return map ? peZahlVon(*map, key) : 0;
}

// A stored value as text: none for null or missing, a whole number without
// decimals, any other value in its text form.
std::optional<QString> peAlsText(const VeylValue& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isText())
        return value.toText();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == std::trunc(number))
            return QString::number(qint64(number));
    }
    return value.textForm();
}

// The text under the key, or the fallback when it is missing, null or empty.
QString peTextOder(const VeylMap& map, const char* key, const QString& fallback)
{
    const QString text = peAlsText(map.value(QString::fromUtf8(key))).value_or(QString());
    return text.isEmpty() ? fallback : text;
}

bool peIstJa(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key)).isTrue();
}

std::optional<QDate> peDatumAus(const QString& text)
{
    const QDate datum = QDate::fromString(text, kPeDatumFormat);
    return datum.isValid() ? std::optional<QDate>(datum) : std::nullopt;
}

void peBremsfelderFuellen(ProEingabe& e, const std::function<double(const char*)>& wert)
{
    switch (ProEingabeRegeln::modus(e)) {
    case BremsModus::automatisch:
        e.maxBrakeAuto = peGanz(wert("Bremsgewicht (beladen)"));
        break;
    case BremsModus::dreistufig:
        e.man3Leer = peGanz(wert("Bremsgewicht (leer)"));
        e.man3Teil = peGanz(wert("Bremsgewicht (beladen)"));
        e.man3Voll = peGanz(wert("Bremsgewicht (voll)"));
        e.man3Umst1 = peGanz(wert("Umstellgewicht1"));
        e.man3Umst2 = peGanz(wert("Umstellgewicht2"));
        break;
    case BremsModus::zweistufig:
        e.man2Leer = peGanz(wert("Bremsgewicht (leer)"));
        e.man2Bel = peGanz(wert("Bremsgewicht (beladen)"));
        e.man2Umst = peGanz(wert("Umstellgewicht1"));
        break;
    }
}

void peExtrasOeffnenFallsGefuellt(ProEingabe& e, bool sonstSchliessen)
{
    if (!e.halter.isEmpty() || e.currentMaxLadung > 0 || !e.revision.isEmpty())
        e.extrasOffen = true;
    else if (sonstSchliessen)
        e.extrasOffen = false;
}

} // namespace

// --- Heavy-train hint texts ---------------------------------------------------

QString Umstellhinweis::gewichtSatz() const
{
    return QStringLiteral("Der Wagenzug wiegt ") + QString::number(gewicht, 'f', 1)
           + QStringLiteral(" t und liegt damit über 1200 t.");
}

QString Umstellhinweis::regelSatz()
{
    return QStringLiteral(
        "Nach Ril 915 f) müssen das Triebfahrzeug und mindestens die ersten fünf Bremsen des Wagenzuges in "
        "Bremsstellung G laufen.");
}

QString Umstellhinweis::umzustellenSatz() const
{
    return QStringLiteral("Umzustellen: ") + begruendung;
}

QString Umstellhinweis::hinweisSatz()
{
    return QStringLiteral("Die App hat das nur in ihrer Liste umgestellt.\n\nDer G/P-Wechsel muss an jedem "
                          "betroffenen Wagen von Hand umgelegt werden – bitte nicht vergessen.");
}

// --- Numbers ----------------------------------------------------------------------

QString ProNummer::nurZiffern(const QString& text)
{
    QString digits = text;
    return digits.remove(peNichtZiffer());
}

QString ProNummer::elfZiffern(const QString& text)
{
    const QString digits = nurZiffern(text);
    return digits.size() > 10 ? digits.left(11) : QString();
}

QString ProNummer::formatUicAnzeige(const QString& text)
{
    if (text.size() != 12)
        return text;
    return text.mid(0, 2) + u' ' + text.mid(2, 2) + u' ' + text.mid(4, 4) + u' ' + text.mid(8, 3) + u'-'
           + text.mid(11, 1);
}

bool ProNummer::pruefzifferPasst(const QString& text)
{
    if (text.size() != 12)
        return true;
    return rail::UicCheckDigit::isValid(text);
}

QString ProNummer::pruefzifferMeldung(const QString& zwoelfZiffern)
{
    const std::optional<int> richtig = rail::UicCheckDigit::of(zwoelfZiffern.left(11));
    return QStringLiteral("Prüfziffer passt nicht (") + zwoelfZiffern.mid(11, 1) + QStringLiteral(" statt ")
           + (richtig ? QString::number(*richtig) : QStringLiteral("?")) + QStringLiteral(") - wird neu gescannt");
}

int ProNummer::position(std::optional<int> editingIndex, int anzahlWagen)
{
    return editingIndex ? *editingIndex + 1 : anzahlWagen + 1;
}

int ProNummer::kopierQuelle(int anzahlWagen, int offset)
{
    if (anzahlWagen <= 0)
        return -1;
    return std::max(0, anzahlWagen - 1 - std::max(0, offset));
}

std::optional<int> ProNummer::doppelterWagen(const QList<VeylMap>& wagen, const QString& nummer,
                                             std::optional<int> editingIndex)
{
    const QString elf = elfZiffern(nummer);
    if (elf.isEmpty())
        return std::nullopt;
    for (int i = 0; i < wagen.size(); ++i) {
        if (editingIndex == i)
            continue;
        if (wagen[i].value(u"Wagennummer_RAW_11_DIGIT").toText() == elf)
            return i;
    }
    return std::nullopt;
}

bool ProNummer::bauartVorlageVorhanden(const QList<VeylMap>& wagen, const QString& nummer,
                                       std::optional<int> editingIndex, const std::optional<QString>& bauartSchluessel)
{
    const QString digits = nurZiffern(nummer);
    if (digits.size() < 6)
        return false;
    const QString schluessel = digits.left(6);
    if (bauartSchluessel == schluessel)
        return true;
    for (int i = 0; i < wagen.size(); ++i) {
        if (editingIndex == i)
            continue;
        const QString andere = nurZiffern(wagen[i].value(u"Wagennummer_RAW_11_DIGIT").toText());
        if (andere.size() >= 6 && andere.left(6) == schluessel)
            return true;
    }
    return false;
}

QString ProNummer::ziffernKopieText(const QString& rohnummer, int anzahl)
{
    const QString digits = nurZiffern(rohnummer);
    if (digits.size() < anzahl)
        return QStringLiteral("-");
    if (anzahl <= 2)
        return digits.left(anzahl);
    if (anzahl <= 4)
        return digits.left(2) + u' ' + digits.mid(2, anzahl - 2);
    return digits.left(2) + u' ' + digits.mid(2, 2) + u' ' + digits.mid(4, anzahl - 4);
}

// --- Cockpit ------------------------------------------------------------------------

double ProEingabeRegeln::zahl(const QString& text)
{
    return WagonFormat::safeDouble(VeylValue(text));
}

bool ProEingabeRegeln::hatText(const QString& text)
{
    return !text.trimmed().isEmpty();
}

double ProEingabeRegeln::gesamtgewicht(const ProEingabe& e)
{
    return zahl(e.leergewicht) + zahl(e.ladung);
}

double ProEingabeRegeln::ladungsLimit(const ProEingabe& e)
{
    const double eingetragen = zahl(e.maxLadung);
    return eingetragen > 0 ? eingetragen : e.currentMaxLadung;
}

bool ProEingabeRegeln::istUeberladen(const ProEingabe& e)
{
    const double limit = ladungsLimit(e);
    return limit > 0 && zahl(e.ladung) > limit;
}

QString ProEingabeRegeln::ladungTooltip(const ProEingabe& e)
{
    if (!istUeberladen(e))
        return QStringLiteral("Gewicht der Ladung in Tonnen");
    return QStringLiteral("ÜBERLADUNG! Ladung überschreitet die Max. Ladung (") + WagonFormat::fmt(ladungsLimit(e))
           + QStringLiteral(" t) dieses Wagens.");
}

bool ProEingabeRegeln::extrasVollstaendig(const ProEingabe& e)
{
    return !e.halter.isEmpty() && !e.maxLadung.isEmpty() && zahl(e.maxLadung) > 0 && !e.revision.isEmpty();
}

bool ProEingabeRegeln::revisionAuffaellig(const QString& text)
{
    return !text.isEmpty() && text.size() != 10;
}

QDate ProEingabeRegeln::revisionStartdatum(const ProEingabe& e, const QDate& heute)
{
    QDate start = heute;
    bool jahrGelesen = false;
    if (e.revision.size() == 4) {
        const int jahr = e.revision.toInt(&jahrGelesen);
        if (jahrGelesen)
            start = QDate(jahr, 1, 1);
    }
    if (!jahrGelesen && e.datumRevision)
        start = *e.datumRevision;
    // The picker offers 1 January 2000 to 1 January 2100; a stored year
    // outside that range opens it at the nearer end.
    return std::clamp(start, QDate(2000, 1, 1), QDate(2100, 1, 1));
}

void ProEingabeRegeln::revisionGewaehlt(ProEingabe& e, const QDate& datum)
{
    e.datumRevision = datum;
    e.revision = datum.toString(kPeDatumFormat);
}

void ProEingabeRegeln::zuruecksetzen(ProEingabe& e, const QString& globalLadung, const QString& globalRid)
{
    e.wagennummer.clear();
    e.gattung.clear();
    e.luep.clear();
    e.leergewicht.clear();
    e.maxBrakeAuto.clear();
    e.feststellbremse.clear();
    e.currentMaxLadung = 0;
    e.currentHalter.reset();
    e.currentHalterEmail.reset();
    e.tempIndividuelleBremsstellung.reset();
    e.currentDatumRevision.reset();
    e.currentSteuerventile.reset();
    e.ladung = globalLadung.isEmpty() ? QString() : globalLadung;
    e.rid = globalRid.isEmpty() ? QString() : globalRid;
    e.isBrakeCutOff = false;
    for (QString* feld : {&e.man2Leer, &e.man2Bel, &e.man2Umst, &e.man3Leer, &e.man3Teil, &e.man3Voll, &e.man3Umst1,
                          &e.man3Umst2})
        feld->clear();
    e.achsen = 4;
    e.bremssohle = QStringLiteral("K");
    e.hatAutomLastabbremsung = false;
    e.halter.clear();
    e.maxLadung.clear();
    e.revision.clear();
    e.datumRevision.reset();
}

std::optional<VeylMap> ProEingabeRegeln::vorschlagsQuelle(const ProEingabe& e, bool automatisch,
                                                          const QList<VeylMap>& wagen,
                                                          const QMap<QString, VeylMap>& cache,
                                                          const QList<VeylMap>& offlineWagendaten,
                                                          const std::optional<VeylMap>& bauartVorlage)
{
    const std::optional<VeylMap> letzter = wagen.isEmpty() ? std::nullopt : std::optional<VeylMap>(wagen.last());
    if (!automatisch)
        return letzter;
    const QString digits = ProNummer::nurZiffern(e.wagennummer);
    if (digits.size() >= 8) {
        const QString stamm = digits.left(8);
        for (auto it = wagen.crbegin(); it != wagen.crend(); ++it) {
            if (it->value(u"Wagennummer_RAW_11_DIGIT").toText().startsWith(stamm))
                return *it;
        }
        for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
            if (it.key().startsWith(stamm))
                return it.value();
        }
        for (const VeylMap& eintrag : offlineWagendaten) {
            if (ProNummer::nurZiffern(eintrag.value(u"wagennummer").textForm().value_or(QString())).startsWith(stamm))
                return WagonDataUtils::normalizeWagonData(eintrag);
        }
    }
    if (bauartVorlage)
        return bauartVorlage;
    return letzter;
}

// --- Brake section -------------------------------------------------------------------

BremsModus ProEingabeRegeln::modus(const ProEingabe& e)
{
    if (e.hatAutomLastabbremsung)
        return BremsModus::automatisch;
    return e.isThreeStageMode ? BremsModus::dreistufig : BremsModus::zweistufig;
}

std::optional<FehlendesBremsfeld> ProEingabeRegeln::fehlendesBremsfeld(const ProEingabe& e)
{
    const auto leer = [](const QString& text) { return !hatText(text); };
    const auto ohneUmstellgewicht = [](const QString& text) { return zahl(text) <= 0; };
    switch (modus(e)) {
    case BremsModus::automatisch:
        if (leer(e.maxBrakeAuto))
            return FehlendesBremsfeld{EingabeFeld::maxBrakeAuto,
                                      QStringLiteral("Bitte das max. Bremsgewicht (automatische Lastabbremsung) eintragen.")};
        return std::nullopt;
    case BremsModus::dreistufig:
        if (leer(e.man3Leer))
            return FehlendesBremsfeld{EingabeFeld::bremsLeer, QStringLiteral("Bitte das Bremsgewicht (leer) eintragen.")};
        if (leer(e.man3Teil))
            return FehlendesBremsfeld{EingabeFeld::bremsBeladen,
                                      QStringLiteral("Bitte das Bremsgewicht (teilbeladen) eintragen.")};
        if (leer(e.man3Voll))
            return FehlendesBremsfeld{EingabeFeld::bremsVoll,
                                      QStringLiteral("Bitte das Bremsgewicht (vollbeladen) eintragen.")};
        if (ohneUmstellgewicht(e.man3Umst1))
            return FehlendesBremsfeld{
                EingabeFeld::umstell1,
                QStringLiteral("Bitte das Umstellgewicht 1 (teilbeladen) eintragen - 0 gilt als fehlend.")};
        if (ohneUmstellgewicht(e.man3Umst2))
            return FehlendesBremsfeld{
                EingabeFeld::umstell2,
                QStringLiteral("Bitte das Umstellgewicht 2 (vollbeladen) eintragen - 0 gilt als fehlend.")};
        return std::nullopt;
    case BremsModus::zweistufig:
        if (leer(e.man2Leer))
            return FehlendesBremsfeld{EingabeFeld::bremsLeer, QStringLiteral("Bitte das Bremsgewicht (leer) eintragen.")};
        if (leer(e.man2Bel))
            return FehlendesBremsfeld{EingabeFeld::bremsBeladen,
                                      QStringLiteral("Bitte das Bremsgewicht (beladen) eintragen.")};
        if (ohneUmstellgewicht(e.man2Umst))
            return FehlendesBremsfeld{EingabeFeld::umstell1,
                                      QStringLiteral("Bitte das Umstellgewicht eintragen - 0 gilt als fehlend.")};
        return std::nullopt;
    }
    return std::nullopt;
}

bool ProEingabeRegeln::bremsdatenVollstaendig(const ProEingabe& e)
{
    return !fehlendesBremsfeld(e);
}

bool ProEingabeRegeln::eingabeVollstaendig(const ProEingabe& e)
{
    return hatText(e.wagennummer) && hatText(e.gattung) && hatText(e.luep) && hatText(e.leergewicht)
           && hatText(e.ladung) && bremsdatenVollstaendig(e);
}

void ProEingabeRegeln::bremsdatenKopieren(ProEingabe& e, const VeylMap& letzterWagen)
{
    e.hatAutomLastabbremsung = peIstJa(letzterWagen, "AutomLastabbremsung");
    e.isThreeStageMode = peIstJa(letzterWagen, "isThreeStageManual");
    peBremsfelderFuellen(e, [&](const char* key) { return peZahlVon(letzterWagen, key); });
}

void ProEingabeRegeln::bremsdatenLeeren(ProEingabe& e)
{
    for (QString* feld : {&e.maxBrakeAuto, &e.man2Leer, &e.man2Bel, &e.man2Umst, &e.man3Leer, &e.man3Teil,
                          &e.man3Voll, &e.man3Umst1, &e.man3Umst2})
        feld->clear();
}

void ProEingabeRegeln::bremsScanUebernehmen(ProEingabe& e, const VeylMap& ergebnis)
{
    const VeylValue& typWert = ergebnis.value(u"type");
    const QString typ = (typWert.isNull() ? QStringLiteral("2-stage") : typWert.textForm().value_or(QString())).toLower();
    const auto wert = [&](const char* key) { return peGanz(peZahlVon(ergebnis, key)); };
    if (typ.contains(u"auto")) {
        e.hatAutomLastabbremsung = true;
        e.maxBrakeAuto = wert("max");
        const std::optional<QString> ventile = peAlsText(ergebnis.value(u"ventile"));
        if (ventile && !ventile->trimmed().isEmpty())
            e.currentSteuerventile = ventile->trimmed();
    } else if (typ.contains(u'3')) {
        e.hatAutomLastabbremsung = false;
        e.isThreeStageMode = true;
        e.man3Leer = wert("leer");
        e.man3Teil = wert("teil");
        e.man3Voll = wert("voll");
        e.man3Umst1 = wert("umstell1");
        e.man3Umst2 = wert("umstell2");
    } else {
        e.hatAutomLastabbremsung = false;
        e.isThreeStageMode = false;
        e.man2Leer = wert("leer");
        e.man2Bel = wert("beladen");
        e.man2Umst = wert("umstell1");
    }
}

void ProEingabeRegeln::bremseAusUmschalten(ProEingabe& e)
{
    e.isBrakeCutOff = !e.isBrakeCutOff;
    e.rid = WagonDataUtils::toggleBrakeRemark(e.rid, e.isBrakeCutOff);
}

QString ProEingabeRegeln::ventileAnzeige(const std::optional<QString>& steuerventile)
{
    static const QStringList werte{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")};
    return steuerventile && werte.contains(*steuerventile) ? *steuerventile : QStringLiteral("1");
}

void ProEingabeRegeln::globaleBremsstellung(QList<VeylMap>& wagen)
{
    for (VeylMap& w : wagen)
        w.insert(QStringLiteral("individuelleBremsstellung"), VeylValue());
}

void ProEingabeRegeln::bremseAmWagen(VeylMap& wagen, const QString& modus, const QMap<QString, VeylMap>& cache)
{
    const auto it = cache.constFind(wagen.value(u"Wagennummer_RAW_11_DIGIT").toText());
    WagenBremsrechnung::bremseUmstellen(wagen, modus, it == cache.cend() ? nullptr : &it.value());
}

Bremsergebnis ProEingabeRegeln::bremseRechnen(VeylMap& wagen, const QMap<QString, VeylMap>& cache)
{
    const auto it = cache.constFind(wagen.value(u"Wagennummer_RAW_11_DIGIT").toText());
    return WagenBremsrechnung::eintragen(wagen, it == cache.cend() ? nullptr : &it.value());
}

// --- Save -------------------------------------------------------------------------------

QList<Eingabefehler> ProEingabeRegeln::pruefeEingabe(const ProEingabe& e)
{
    QList<Eingabefehler> fehler;
    const QString digits = ProNummer::nurZiffern(e.wagennummer);
    if (digits.isEmpty())
        fehler.append({QStringLiteral("Wagennummer"), QStringLiteral("Die Wagennummer fehlt."), std::nullopt,
                       EingabeFeld::wagennummer, true});
    else if (digits.size() <= 10)
        fehler.append({QStringLiteral("Wagennummer"),
                       QStringLiteral("Die Wagennummer ist unvollständig – ") + QString::number(digits.size())
                           + QStringLiteral(" von 11 Ziffern."),
                       std::nullopt, EingabeFeld::wagennummer, true});

    const QString gattung = e.gattung.trimmed();
    static const QRegularExpression mitKennbuchstaben(QStringLiteral("^[A-Z]+[a-z]"));
    if (gattung.isEmpty()) {
        fehler.append({QStringLiteral("Gattung"), QStringLiteral("Die Gattung fehlt."), std::nullopt,
                       EingabeFeld::gattung, true});
    } else if (!mitKennbuchstaben.match(gattung).hasMatch()) {
        const QString q = QStringLiteral("\"");
        fehler.append(
            {QStringLiteral("Gattung"),
             QStringLiteral("Hinter dem großen Gattungsbuchstaben fehlen die Kennbuchstaben – aus „") + gattung + q
                 + QStringLiteral(" wird z. B. „") + gattung + QStringLiteral("gt") + q + QStringLiteral("."),
             QStringLiteral("Bitte alle Kennbuchstaben mit eintragen. Einige Kunden wünschen die vollständige Gattung "
                            "ausdrücklich.\n\nVerloren geht dadurch nichts: Beim Erstellen der Wagenliste lassen sie "
                            "sich mit dem Schalter „Gattungsbuchstaben kurz")
                 + q + QStringLiteral(" jederzeit wieder auf das Kürzel verkürzen."),
             EingabeFeld::gattung, false});
    }

    if (zahl(e.luep) <= 0)
        fehler.append({QStringLiteral("LüP (m)"), QStringLiteral("Die Länge über Puffer fehlt."),
                       QStringLiteral("Ohne sie lassen sich weder Meterlast noch Zuglänge bilden – und die Zuglänge "
                                      "steuert die Abzüge vom Bremsgewicht. Ist am Wagen nichts angeschrieben, ist sie "
                                      "zu schätzen (BRW.4311A01, Abschnitt 4)."),
                       EingabeFeld::luep, true});
    if (zahl(e.leergewicht) <= 0)
        fehler.append({QStringLiteral("Leer (t)"), QStringLiteral("Das Eigengewicht fehlt."), std::nullopt,
                       EingabeFeld::leergewicht, true});
    if (const auto bremse = fehlendesBremsfeld(e))
        fehler.append({QStringLiteral("Bremse"), bremse->meldung, std::nullopt, bremse->fokus, true});

    if (e.fstb == u"keine") {
        if (hatText(e.feststellbremse))
            fehler.append({QStringLiteral("Fstb. (kN)"),
                           QStringLiteral("Ohne Feststellbremse darf keine Festhaltekraft dastehen."),
                           QStringLiteral("Die Art steht auf \"keine\". Entweder die Kraft loeschen oder die Art auf H "
                                          "bzw. (H) stellen."),
                           EingabeFeld::feststellbremse, true});
    } else if ((e.fstb == u"H" || e.fstb == u"(H)") && !hatText(e.feststellbremse)) {
        fehler.append({QStringLiteral("Fstb. (kN)"),
                       QStringLiteral("Zur Feststellbremse \"") + e.fstb + QStringLiteral("\" fehlt die Festhaltekraft."),
                       QStringLiteral("Sie steht am Wagen neben dem Feststellbremsrad angeschrieben."),
                       EingabeFeld::feststellbremse, true});
    }
    return fehler;
}

double ProEingabeRegeln::bremsgewicht(const ProEingabe& e)
{
    BremsEingabe eingabe;
    eingabe.automatischeLastabbremsung = e.hatAutomLastabbremsung;
    eingabe.bremseAus = e.isBrakeCutOff;
    eingabe.dreistufig = e.isThreeStageMode;
    eingabe.beladen = zahl(e.man2Bel);
    eingabe.leer = zahl(e.man2Leer);
    eingabe.dreiLeer = zahl(e.man3Leer);
    eingabe.dreiTeil = zahl(e.man3Teil);
    eingabe.dreiVoll = zahl(e.man3Voll);
    eingabe.gesamtgewicht = gesamtgewicht(e);
    eingabe.maxBremsgewicht = zahl(e.maxBrakeAuto);
    eingabe.dreiUmstell1 = zahl(e.man3Umst1);
    eingabe.dreiUmstell2 = zahl(e.man3Umst2);
    eingabe.umstellgewicht = zahl(e.man2Umst);
    return BrakeWeightCalculator::calculate(eingabe);
}

void ProEingabeRegeln::extrasUebernehmen(ProEingabe& e)
{
    if (zahl(e.maxLadung) > 0)
        e.currentMaxLadung = zahl(e.maxLadung);
    if (!e.halter.isEmpty())
        e.currentHalter = e.halter;
    if (!e.revision.isEmpty())
        e.currentDatumRevision = e.revision;
}

VeylMap ProEingabeRegeln::wagenSatz(const ProEingabe& e, double bremsgewicht)
{
    const auto optText = [](const std::optional<QString>& text) { return text ? VeylValue(*text) : VeylValue(); };
    const QString roh = ProNummer::nurZiffern(e.wagennummer).left(11);
    const BremsModus m = modus(e);
    const bool drei = e.isThreeStageMode;
    VeylMap satz;
    satz.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), roh);
    satz.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(roh));
    satz.insert(QStringLiteral("Gattung"), WagonFormat::formatGattung(e.gattung));
    satz.insert(QStringLiteral("Achsen"), e.achsen);
    satz.insert(QStringLiteral("LüP"), zahl(e.luep));
    satz.insert(QStringLiteral("Leergewicht"), zahl(e.leergewicht));
    satz.insert(QStringLiteral("Gewicht Ladung"), zahl(e.ladung));
    satz.insert(QStringLiteral("Max Ladung"), e.currentMaxLadung);
    satz.insert(QStringLiteral("Halter"), optText(e.currentHalter));
    satz.insert(QStringLiteral("Datum Revision"), optText(e.currentDatumRevision));
    satz.insert(QStringLiteral("maxLadung"), e.currentMaxLadung);
    satz.insert(QStringLiteral("halter"), optText(e.currentHalter));
    satz.insert(QStringLiteral("datumNaechsterRevision"), optText(e.currentDatumRevision));
    satz.insert(QStringLiteral("Bremsgewicht (berechnet)"), bremsgewicht);
    satz.insert(QStringLiteral("AutomLastabbremsung"), e.hatAutomLastabbremsung);
    satz.insert(QStringLiteral("isThreeStageManual"), e.isThreeStageMode);
    satz.insert(QStringLiteral("isBrakeCutOff"), e.isBrakeCutOff);
    satz.insert(QStringLiteral("Bremssohle"), e.bremssohle);
    satz.insert(QStringLiteral("Fstb."), e.fstb);
    satz.insert(QStringLiteral("Feststellbremse kN"), zahl(e.feststellbremse));
    satz.insert(QStringLiteral("Bremsgewicht (leer)"),
                m == BremsModus::automatisch ? 0.0 : zahl(drei ? e.man3Leer : e.man2Leer));
    satz.insert(QStringLiteral("Bremsgewicht (beladen)"),
                m == BremsModus::automatisch ? zahl(e.maxBrakeAuto) : zahl(drei ? e.man3Teil : e.man2Bel));
    satz.insert(QStringLiteral("Bremsgewicht (voll)"), m == BremsModus::dreistufig ? zahl(e.man3Voll) : 0.0);
    satz.insert(QStringLiteral("Umstellgewicht1"), zahl(m == BremsModus::dreistufig ? e.man3Umst1 : e.man2Umst));
    satz.insert(QStringLiteral("Umstellgewicht2"), m == BremsModus::dreistufig ? zahl(e.man3Umst2) : 0.0);
    satz.insert(QStringLiteral("Sonstiges RID"), e.rid);
    satz.insert(QStringLiteral("Halter Email"), optText(e.currentHalterEmail));
    satz.insert(QStringLiteral("Steuerventile"), optText(e.currentSteuerventile));
    return satz;
}

VeylMap ProEingabeRegeln::ueberlagert(const VeylMap& gelistet, const VeylMap& satz)
{
    VeylMap ergebnis = gelistet;
    for (const auto& [key, value] : satz)
        ergebnis.insert(key, value);
    return ergebnis;
}

QStringList ProEingabeRegeln::einzelwagenWarnungen(const VeylMap& satz, const QDate& heute)
{
    const QString text = satz.value(u"Datum Revision").toText();
    QDate datum = QDate::fromString(text, kPeDatumFormat);
    if (!datum.isValid()) {
        // A two-digit year is one of this century.
        datum = QDate::fromString(text, QStringLiteral("dd.MM.yy"));
        if (datum.isValid())
            datum = datum.addYears(100);
    }
    if (!datum.isValid())
        return {};
    const int tage = veylDaysUntil(DateTime::local(datum.year(), datum.month(), datum.day()),
                                   DateTime::local(heute.year(), heute.month(), heute.day()))
                         .value_or(0);
    if (tage < 0)
        return {QStringLiteral("🛑 Revision abgelaufen (seit ") + QString::number(-tage)
                + QStringLiteral(" Tagen) – LU erforderlich!")};
    if (tage <= 15)
        return {QStringLiteral("⚠️ Revision läuft in ") + QString::number(tage) + QStringLiteral(" Tagen ab.")};
    return {};
}

QString ProEingabeRegeln::doppeltFrage(const QString& elfZiffern, int position)
{
    return QStringLiteral("Die Nummer ") + formatWagonNumberUtils(elfZiffern) + QStringLiteral(" steht bereits als Wagen ")
           + QString::number(position) + QStringLiteral(" in der Liste.\n\nTrotzdem erneut hinzufügen?");
}

QString ProEingabeRegeln::ueberladungFrage(const ProEingabe& e)
{
    return QStringLiteral("Die Ladung (") + WagonFormat::fmt(zahl(e.ladung))
           + QStringLiteral(" t) überschreitet die Max. Ladung dieses Wagens (") + WagonFormat::fmt(ladungsLimit(e))
           + QStringLiteral(" t).\n\nTrotzdem speichern?");
}

QString ProEingabeRegeln::fehlerTitel(int anzahl)
{
    return anzahl == 1 ? QStringLiteral("Eine Angabe fehlt") : QString::number(anzahl) + QStringLiteral(" Angaben prüfen");
}

// --- Master data --------------------------------------------------------------------------

void ProEingabeRegeln::ausStammdaten(ProEingabe& e, const VeylMap& m)
{
    e.gattung = WagonFormat::formatGattung(m.value(u"Gattung").toText());
    e.achsen = WagonFormat::wholeNumber(m.value(u"Achsen"), 4);
    e.luep = WagonFormat::fmt(peZahlVon(m, "LüP"));
    e.leergewicht = WagonFormat::fmt(peZahlVon(m, "Leergewicht"));
    e.feststellbremse = WagonFormat::fmt(peZahlVon(m, "Feststellbremse kN"));
    e.halter = peAlsText(m.value(u"Halter")).value_or(QString());
    e.currentHalter = e.halter;
    e.currentHalterEmail = peAlsText(m.value(u"Halter Email"));
    e.currentMaxLadung = peZahlVon(m, "Max Ladung");
    e.maxLadung = e.currentMaxLadung > 0 ? WagonFormat::fmt(e.currentMaxLadung) : QString();
    e.revision = peAlsText(m.value(u"Datum Revision")).value_or(QString());
    e.currentDatumRevision = e.revision;
    e.datumRevision = peDatumAus(e.revision);
    e.currentSteuerventile = peAlsText(m.value(u"Steuerventile"));
    peExtrasOeffnenFallsGefuellt(e, false);
    e.bremssohle = peTextOder(m, "Bremssohle", QStringLiteral("K"));
    e.fstb = peTextOder(m, "Fstb.", QStringLiteral("H"));
    e.hatAutomLastabbremsung = peIstJa(m, "AutomLastabbremsung");
    e.isThreeStageMode = peIstJa(m, "isThreeStageManual");
    peBremsfelderFuellen(e, [&](const char* key) { return peZahlVon(m, key); });
}

void ProEingabeRegeln::zumBearbeiten(ProEingabe& e, const VeylMap& r, const VeylMap* m)
{
    QString nummer = ProNummer::nurZiffern(r.value(u"Wagennummer_RAW_11_DIGIT").toText());
    if (nummer.isEmpty())
        nummer = ProNummer::nurZiffern(r.value(u"Wagennummer").toText());
    nummer = nummer.left(11);
    e.wagennummer = nummer.size() == 11 ? _formatDigitsWithSpacesOnlyInternal(nummer) : nummer;

    e.tempIndividuelleBremsstellung = peAlsText(r.value(u"individuelleBremsstellung"));
    e.currentSteuerventile = peAlsText(r.value(u"Steuerventile"));
    e.gattung = WagonFormat::formatGattung(r.value(u"Gattung").toText());
    const VeylValue& achsen = r.value(u"Achsen");
    if (achsen.isInt())
        e.achsen = int(achsen.toInt());
    else if (achsen.isText())
        e.achsen = int(VeylNumber::tryParseInt(achsen.toText().trimmed()).value_or(4));
    else
        e.achsen = 4;

    e.luep = WagonFormat::fmt(peZahlVon(r, "LüP"));
    e.leergewicht = WagonFormat::fmt(peZahlVon(r, "Leergewicht"));
    e.feststellbremse = WagonFormat::fmt(peZahlVon(r, "Feststellbremse kN"));
    const double ladung = peZahlVon(r, "Gewicht Ladung");
    e.ladung = ladung == 0 ? QStringLiteral("0") : WagonFormat::fmt(ladung);
    e.rid = r.value(u"Sonstiges RID").toText();

    const auto ausWagenOderStamm = [&](const char* key) -> std::optional<QString> {
        const std::optional<QString> eigen = peAlsText(r.value(QString::fromUtf8(key)));
        if (eigen && !eigen->isEmpty())
            return eigen;
        if (m) {
            const std::optional<QString> stamm = peAlsText(m->value(QString::fromUtf8(key)));
            if (stamm && !stamm->isEmpty())
                return stamm;
        }
        return std::nullopt;
    };
    e.halter = ausWagenOderStamm("Halter").value_or(QString());
    e.currentHalter = e.halter;
    e.currentHalterEmail = ausWagenOderStamm("Halter Email");
    e.currentMaxLadung = peZahlVon(r, "Max Ladung");
    if (e.currentMaxLadung == 0 && m)
        e.currentMaxLadung = peZahlVon(*m, "Max Ladung");
    e.maxLadung = e.currentMaxLadung > 0 ? WagonFormat::fmt(e.currentMaxLadung) : QString();
    e.revision = ausWagenOderStamm("Datum Revision").value_or(QString());
    e.currentDatumRevision = e.revision;
    e.datumRevision = peDatumAus(e.revision);
    peExtrasOeffnenFallsGefuellt(e, true);

    const auto wert = [&](const char* key) {
        const double eigen = peZahlVon(r, key);
        return eigen == 0 && m ? peZahlVon(m, key) : eigen;
    };
    const double u1 = peZahlVon(r, "Umstellgewicht1");
    const double u2 = wert("Umstellgewicht2");
    const double voll = wert("Bremsgewicht (voll)");
    bool automatisch = peIstJa(r, "AutomLastabbremsung");
    bool drei = peIstJa(r, "isThreeStageManual");
    if (u2 > 0 || voll > 0) {
        drei = true;
        automatisch = false;
    } else if (u1 > 0 && automatisch) {
        automatisch = false;
    } else if (m) {
        if (m->contains(u"AutomLastabbremsung"))
            automatisch = peIstJa(*m, "AutomLastabbremsung");
        if (m->contains(u"isThreeStageManual"))
            drei = peIstJa(*m, "isThreeStageManual");
    }
    e.hatAutomLastabbremsung = automatisch;
    e.isThreeStageMode = drei;

    e.bremssohle = peTextOder(r, "Bremssohle", QStringLiteral("K"));
    e.fstb = peTextOder(r, "Fstb.", QStringLiteral("H"));
    e.isBrakeCutOff = peIstJa(r, "isBrakeCutOff");
    peBremsfelderFuellen(e, wert);
}

VeylMap ProEingabeRegeln::stammdatenSatz(const VeylMap& satz)
{
    VeylMap stamm;
    stamm.insert(QStringLiteral("Wagennummer"), satz.value(u"Wagennummer_RAW_11_DIGIT"));
    for (const char* key : {"Gattung", "Achsen", "LüP", "Leergewicht", "Max Ladung", "Datum Revision",
                            "Bremsgewicht (leer)", "Bremsgewicht (beladen)", "Bremsgewicht (voll)", "Umstellgewicht1",
                            "Umstellgewicht2", "AutomLastabbremsung", "isThreeStageManual", "Bremssohle", "Fstb.",
                            "Feststellbremse kN", "Steuerventile", "Halter", "Halter Email"}) {
        const QString name = QString::fromUtf8(key);
        stamm.insert(name, satz.value(name));
    }
    stamm.insert(QStringLiteral("updatedBySource"), QStringLiteral("WagonListPro_AutoSave"));
    return stamm;
}

VeylMap ProEingabeRegeln::zusatzangaben(const VeylMap& satz)
{
    // Only what the wagon carries: blank texts and a maximum load of 0 are
    // not written over the master data.
    VeylMap zusatz;
    for (const char* key : {"Halter", "Halter Email", "Datum Revision"}) {
        const QString name = QString::fromUtf8(key);
        const VeylValue& wert = satz.value(name);
        const QString text = wert.isNull() ? QString() : wert.textForm().value_or(QString()).trimmed();
        if (!text.isEmpty())
            zusatz.insert(name, text);
    }
    const double maxLadung = WagonFormat::safeDouble(satz.value(u"Max Ladung"));
    if (maxLadung > 0)
        zusatz.insert(QStringLiteral("Max Ladung"), maxLadung);
    if (!zusatz.isEmpty())
        zusatz.insert(QStringLiteral("updatedBySource"), QStringLiteral("WagonListPro_Zusatzangaben"));
    return zusatz;
}

// --- Heavy-train hint ---------------------------------------------------------------------------

std::optional<Umstellhinweis> ProEingabeRegeln::pruefeUmstellhinweis(const QList<VeylMap>& wagen,
                                                                    const std::optional<QString>& globalBrake,
                                                                    bool& gezeigt)
{
    double gewicht = 0;
    for (const VeylMap& w : wagen)
        gewicht += WagonFormat::parseFloatSafeDynamic(w.value(u"Leergewicht"))
                   + WagonFormat::parseFloatSafeDynamic(w.value(u"Gewicht Ladung"));
    // The weights carry one decimal; the sum is compared as such, so that the
    // rounding of many additions never lifts 1200.0 t above the limit.
    gewicht = VeylNumber::round(6, gewicht);
    if (gewicht <= 1200 || globalBrake == QStringLiteral("G")) {
        gezeigt = false;
        return std::nullopt;
    }
    if (gezeigt || wagen.isEmpty())
        return std::nullopt;
    gezeigt = true;
    QList<int> bremsen;
    for (const VeylMap& w : wagen)
        bremsen.append(std::max(1, WagonFormat::wholeNumber(w.value(u"Steuerventile"), 1)));
    return Umstellhinweis{gewicht, BremsgewichtAbzuege::ersteBremsenInG(bremsen).begruendung()};
}

} // namespace veyl::legacy::wagon_list_pro
