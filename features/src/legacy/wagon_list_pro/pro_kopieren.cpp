#include "pro_kopieren.h"

#include "wagon_copy_dialog.h"
#include "wagon_data.h"
#include "wagon_format_utils.h"
#include "wagon_list_pro_page_state.h"

#include "number/veyl_number.h"
#include "value/veyl_value.h"

#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString pkText(const char* text)
{
    return QString::fromUtf8(text);
}

// A value as text; none when missing.
std::optional<QString> pkAlsText(const VeylMap& wagen, const char* key)
{
    const VeylValue* wert = wagen.find(QString::fromUtf8(key));
    if (!wert || wert->isNull())
        return std::nullopt;
    return wert->textForm();
}

QString pkTextOderLeer(const VeylMap& wagen, const char* key)
{
    return pkAlsText(wagen, key).value_or(QString());
}

bool pkGewaehlt(const WagonCopyResult& ergebnis, const char* key)
{
    return ergebnis.selection.value(QString::fromUtf8(key), false);
}

QString pkGanz(std::optional<double> wert)
{
    return VeylNumber::formatWhole(wert);
}

} // namespace

int ProKopieren::quelleWechseln(int offset, int anzahlWagen)
{
    if (anzahlWagen <= 0)
        return offset;
    return offset > anzahlWagen - 2 ? 0 : offset + 1;
}

QString ProKopieren::gruppiert(const QString& ziffern)
{
    const qsizetype n = ziffern.size();
    if (n != 4 && n != 6 && n != 7 && n != 8)
        return ziffern;
    QString text = ziffern.left(2) + u' ' + ziffern.mid(2, 2);
    if (n > 4)
        text += u' ' + ziffern.mid(4);
    return text;
}

bool ProKopieren::ziffernUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen, int quelle, int anzahl)
{
    if (wagen.isEmpty() || quelle < 0 || quelle >= wagen.size())
        return false;
    const QString roh = pkTextOderLeer(wagen[quelle], "Wagennummer_RAW_11_DIGIT");
    if (roh.size() < anzahl)
        return false;
    e.wagennummer = gruppiert(roh.left(anzahl));
    return true;
}

std::optional<KopierMeldung> ProKopieren::vorlageUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen, int quelle)
{
    if (wagen.isEmpty())
        return std::nullopt;
    const QString ziffern = ProNummer::nurZiffern(e.wagennummer);
    int index = std::clamp(quelle, 0, int(wagen.size()) - 1);
    std::optional<KopierMeldung> meldung;
    if (ziffern.size() >= 8) {
        const QString stamm = ziffern.left(8);
        int gefunden = -1;
        for (int i = int(wagen.size()) - 1; i >= 0 && gefunden < 0; --i)
            if (ProNummer::nurZiffern(pkTextOderLeer(wagen[i], "Wagennummer_RAW_11_DIGIT")).startsWith(stamm))
                gefunden = i;
        if (gefunden < 0)
            return KopierMeldung{pkText("Kein vorheriger Wagen mit diesen ersten 8 Ziffern in der Liste gefunden."),
                                 ProMeldungArt::warnung, 4000};
        index = gefunden;
        meldung = KopierMeldung{pkText("Daten von Wagen ") + QString::number(gefunden + 1)
                                    + pkText(" übernommen (Gleiche Bauart)."),
                                ProMeldungArt::ki, 800};
    } else {
        meldung = KopierMeldung{pkText("Daten vom letzten Wagen kopiert."), ProMeldungArt::info, 600};
    }

    const VeylMap& quellSatz = wagen[index];
    const WagonData d = WagonData::fromMap(quellSatz);
    e.gattung = WagonFormat::formatGattung(d.gattung);
    e.luep = WagonFormat::fmt(d.luep);
    e.leergewicht = WagonFormat::fmt(d.leergewicht);
    e.ladung = WagonFormat::fmt(d.gewichtLadung);
    e.achsen = d.achsen;
    e.bremssohle = d.bremssohle.value_or(QStringLiteral("K"));
    e.fstb = d.fstb.value_or(QStringLiteral("H"));
    e.feststellbremse = WagonFormat::fmt(WagonFormat::safeDouble(quellSatz.value(u"Feststellbremse kN")));
    e.hatAutomLastabbremsung = d.hatAutomLastabbremsung;
    e.isThreeStageMode = d.isThreeStageManual;
    e.currentHalter = pkTextOderLeer(quellSatz, "Halter");
    e.halter = *e.currentHalter;
    e.currentHalterEmail = pkAlsText(quellSatz, "Halter Email");
    e.currentMaxLadung = WagonFormat::parseFloatSafeDynamic(quellSatz.value(u"Max Ladung"));
    e.maxLadung = e.currentMaxLadung > 0 ? WagonFormat::fmt(e.currentMaxLadung) : QString();
    e.revision = pkTextOderLeer(quellSatz, "Datum Revision");
    e.currentDatumRevision = e.revision;
    e.datumRevision = revisionsDatum(e.revision);
    e.currentSteuerventile = pkAlsText(quellSatz, "Steuerventile");
    switch (ProEingabeRegeln::modus(e)) {
    case BremsModus::automatisch:
        e.maxBrakeAuto = pkGanz(d.bremsgewichtBeladen);
        break;
    case BremsModus::dreistufig:
        e.man3Leer = pkGanz(d.bremsgewichtLeer);
        e.man3Teil = pkGanz(d.bremsgewichtBeladen);
        e.man3Voll = pkGanz(d.bremsgewichtVoll);
        e.man3Umst1 = pkGanz(d.umstellgewicht1);
        e.man3Umst2 = pkGanz(d.umstellgewicht2);
        break;
    case BremsModus::zweistufig:
        e.man2Leer = pkGanz(d.bremsgewichtLeer);
        e.man2Bel = pkGanz(d.bremsgewichtBeladen);
        e.man2Umst = pkGanz(d.umstellgewicht1);
        break;
    }
    return meldung;
}

double ProKopieren::getD(const VeylValue& wert)
{
    if (wert.isNumber())
        return wert.toDouble();
    if (wert.isText()) {
        bool ok = false;
        const double zahl = wert.toText().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? zahl : 0;
    }
    return 0;
}

void ProKopieren::dialogUebernehmen(ProEingabe& e, const VeylMap& quelle, const WagonCopyResult& ergebnis)
{
    const auto d = [&quelle](const char* key) { return getD(quelle.value(QString::fromUtf8(key))); };

    e.gattung = pkGewaehlt(ergebnis, "gattung") ? WagonFormat::formatGattung(pkTextOderLeer(quelle, "Gattung"))
                                                : QString();
    e.luep = pkGewaehlt(ergebnis, "luep") ? WagonFormat::fmt(d("LüP")) : QString();
    e.leergewicht = pkGewaehlt(ergebnis, "tara") ? WagonFormat::fmt(d("Leergewicht")) : QString();
    if (pkGewaehlt(ergebnis, "achsen")) {
        const VeylValue& achsen = quelle.value(u"Achsen");
        if (achsen.isInt()) {
            e.achsen = int(achsen.toInt());
        } else if (achsen.isText()) {
            bool ok = false;
            const int zahl = achsen.toText().trimmed().toInt(&ok);
            e.achsen = ok ? zahl : 4;
        }
    } else {
        e.achsen = 4;
    }
    e.ladung = pkGewaehlt(ergebnis, "ladung") ? WagonFormat::fmt(d("Gewicht Ladung")) : QString();
    if (pkGewaehlt(ergebnis, "max_ladung")) {
        e.currentMaxLadung = d("Max Ladung");
        e.maxLadung = e.currentMaxLadung > 0 ? WagonFormat::fmt(e.currentMaxLadung) : QString();
    } else {
        e.currentMaxLadung = 0;
        e.maxLadung.clear();
    }
    if (pkGewaehlt(ergebnis, "bremse_main")) {
        e.bremssohle = pkAlsText(quelle, "Bremssohle").value_or(QStringLiteral("K"));
        e.hatAutomLastabbremsung = quelle.value(u"AutomLastabbremsung").isTrue();
        e.isThreeStageMode = quelle.value(u"isThreeStageManual").isTrue();
        ProEingabeRegeln::bremsdatenKopieren(e, quelle);
    } else {
        e.bremssohle = QStringLiteral("K");
        e.hatAutomLastabbremsung = false;
        e.isThreeStageMode = false;
        ProEingabeRegeln::bremsdatenLeeren(e);
    }
    if (pkGewaehlt(ergebnis, "fstb")) {
        e.feststellbremse = WagonFormat::fmt(d("Feststellbremse kN"));
        e.fstb = pkAlsText(quelle, "Fstb.").value_or(QStringLiteral("H"));
    } else {
        e.feststellbremse.clear();
        e.fstb = QStringLiteral("H");
    }
    e.rid = pkGewaehlt(ergebnis, "rid") ? pkTextOderLeer(quelle, "Sonstiges RID") : QString();
    if (pkGewaehlt(ergebnis, "halter")) {
        e.currentHalter = pkAlsText(quelle, "Halter");
        e.currentHalterEmail = pkAlsText(quelle, "Halter Email");
        e.halter = e.currentHalter.value_or(QString());
    } else {
        e.currentHalter.reset();
        e.currentHalterEmail.reset();
        e.halter.clear();
    }
    e.currentSteuerventile = pkGewaehlt(ergebnis, "revision") ? pkAlsText(quelle, "Steuerventile") : std::nullopt;
    // The revision date is never copied: it belongs to the one wagon.
    e.currentDatumRevision.reset();
    e.revision.clear();
    e.datumRevision.reset();

    if (ergebnis.dataOnly)
        return;
    const int n = ergebnis.prefixDigits;
    if (n < 1) {
        e.wagennummer.clear();
        return;
    }
    const QString ziffern = WagonCopyDialog::sourceNumber(quelle);
    if (ziffern.size() < n)
        return;
    e.wagennummer = gruppiert(ziffern.left(n));
}

QString ProKopieren::dialogName(const VeylMap& quelle)
{
    const std::optional<QString> nummer = pkAlsText(quelle, "Wagennummer");
    return nummer ? *nummer : QStringLiteral("Unbekannt");
}

std::optional<QString> ProKopieren::letzterWert(const QString& key, const ProEingabe& e, bool automatisch,
                                                const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache,
                                                const QList<VeylMap>& offlineWagendaten,
                                                const std::optional<VeylMap>& bauartVorlage)
{
    if (key == u"Bemerkung") {
        if (wagen.isEmpty())
            return std::nullopt;
        const QString rid = pkTextOderLeer(wagen.last(), "Sonstiges RID");
        return rid.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(rid);
    }
    const std::optional<VeylMap> quelle =
        ProEingabeRegeln::vorschlagsQuelle(e, automatisch, wagen, cache, offlineWagendaten, bauartVorlage);
    if (!quelle)
        return std::nullopt;
    const VeylMap& q = *quelle;
    const auto zahl = [&q](const QString& k) { return WagonFormat::safeDouble(q.value(k)); };
    if (key == u"Gewicht Ladung")
        return QString::number(zahl(key), 'f', 1).replace(u'.', u',');
    if (key == u"Gattung")
        return WagonFormat::formatGattung(pkTextOderLeer(q, "Gattung"));
    if (key == u"Achsen" || key == u"Halter" || key == u"Bremssohle")
        return pkAlsText(q, key.toUtf8().constData());
    if (key == u"LüP" || key == u"Leergewicht" || key == u"Feststellbremse kN" || key == u"Max Ladung")
        return WagonFormat::fmt(zahl(key));
    if (key == u"Datum Revision")
        return pkTextOderLeer(q, "Datum Revision");
    if (key == u"Fstb. Art")
        return pkAlsText(q, "Fstb.");
    if (key == u"Bremsgewicht (leer)" || key == u"Bremsgewicht (beladen)" || key == u"Bremsgewicht (voll)"
        || key == u"Umstellgewicht1" || key == u"Umstellgewicht2")
        return QString::number(std::round(zahl(key)), 'f', 0);
    return std::nullopt;
}

std::optional<KopierMeldung> ProKopieren::wertUebernehmen(ProEingabe& e, const QString& key,
                                                          const std::optional<QString>& wert)
{
    if (!wert)
        return KopierMeldung{pkText("Kein passender Vorschlag vorhanden!"), ProMeldungArt::info, 500};
    if (key == u"Datum Revision" && !wert->isEmpty()) {
        e.currentDatumRevision = *wert;
        e.datumRevision = revisionsDatum(*wert);
    }
    static const QMap<QString, QString ProEingabe::*> felder{
        {QStringLiteral("Gattung"), &ProEingabe::gattung},
        {QStringLiteral("LüP"), &ProEingabe::luep},
        {QStringLiteral("Leergewicht"), &ProEingabe::leergewicht},
        {QStringLiteral("Gewicht Ladung"), &ProEingabe::ladung},
        {QStringLiteral("Feststellbremse kN"), &ProEingabe::feststellbremse},
        {QStringLiteral("Bemerkung"), &ProEingabe::rid},
        {QStringLiteral("Halter"), &ProEingabe::halter},
        {QStringLiteral("Max Ladung"), &ProEingabe::maxLadung},
        {QStringLiteral("Datum Revision"), &ProEingabe::revision},
    };
    if (const auto feld = felder.constFind(key); feld != felder.cend())
        e.**feld = *wert;
    return std::nullopt;
}

KopierMeldung ProKopieren::extrasUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen)
{
    if (wagen.isEmpty())
        return {pkText("Kein vorheriger Wagen vorhanden!"), ProMeldungArt::info, 500};
    const VeylMap& letzter = wagen.last();
    e.halter = pkTextOderLeer(letzter, "Halter");
    e.currentHalter = e.halter;
    e.currentHalterEmail = pkAlsText(letzter, "Halter Email");
    e.currentMaxLadung = WagonFormat::parseFloatSafeDynamic(letzter.value(u"Max Ladung"));
    e.maxLadung = e.currentMaxLadung > 0 ? WagonFormat::fmt(e.currentMaxLadung) : QString();
    e.revision = pkTextOderLeer(letzter, "Datum Revision");
    e.currentDatumRevision = e.revision;
    e.datumRevision = revisionsDatum(e.revision);
    return {pkText("Alle Zusatzdaten übernommen."), ProMeldungArt::info, 600};
}

std::optional<QDate> ProKopieren::revisionsDatum(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return datum.isValid() ? std::optional<QDate>(datum) : std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
