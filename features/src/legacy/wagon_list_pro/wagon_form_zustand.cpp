#include "legacy/wagon_list_pro/wagon_form_zustand.h"

#include "legacy/compat/generic_search_dialog.h"
#include "legacy/wagon_list_pro/brake_weight_calculator.h"
#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_format_utils.h"

#include "number/veyl_number.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kTrenner = QStringLiteral("; ");
const QString kPunkt = QStringLiteral("  •  ");

// The number fields, whose text update() reads as a number.
constexpr std::array kZahlFelder = {WfFeld::luep,     WfFeld::leergewicht, WfFeld::maxLadung, WfFeld::feststellbremseKn,
                                    WfFeld::maxBremsgewichtAuto, WfFeld::man2Leer, WfFeld::man2Bel, WfFeld::man2Umst,
                                    WfFeld::man3Leer, WfFeld::man3Teil,    WfFeld::man3Voll,  WfFeld::man3Umst1,
                                    WfFeld::man3Umst2, WfFeld::ladung};

QString punktZahl(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

// The codes of a damage-code text, split at ";".
QStringList codesVon(const QString& text)
{
    QStringList codes;
    for (const QString& teil : text.split(u';')) {
        const QString code = teil.trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

// The damage codes with the missing labels added at the end.
QString mitLabels(const QString& text, const QStringList& labels)
{
    QStringList codes = codesVon(text);
    for (const QString& label : labels)
        if (!codes.contains(label))
            codes << label;
    return codes.join(kTrenner);
}

QString textVon(const VeylMap& werte, QStringView key)
{
    return werte.value(key).textForm().value_or(QString());
}

double zahlVon(const VeylMap& werte, QStringView key)
{
    return WagonFormat::parseFloatSafeDynamic(werte.value(key));
}

} // namespace

std::optional<EvuHalter> EvuHalter::fromJson(const VeylMap& object)
{
    EvuHalter halter;
    for (const char16_t* key : {u"name", u"Name", u"NAME"}) {
        if (object.contains(key)) {
            if (!object.value(key).isText())
                return std::nullopt;
            halter.name = object.value(key).toText();
            break;
        }
    }
    for (const char16_t* key : {u"email", u"Email", u"EMAIL"}) {
        if (object.contains(key)) {
            if (!object.value(key).isText())
                return std::nullopt;
            halter.email = object.value(key).toText();
            break;
        }
    }
    return halter;
}

WagonFormZustand::WagonFormZustand(WagonData wagon) : m_wagon(std::move(wagon))
{
    initControllers();
}

QString WagonFormZustand::fmt(std::optional<double> value)
{
    return value ? WagonFormat::fmt(*value) : QString();
}

std::optional<double> WagonFormZustand::parse(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return VeylNumber::tryParseDouble(text);
}

bool WagonFormZustand::unlesbar(WfFeld feld) const
{
    return std::find(kZahlFelder.begin(), kZahlFelder.end(), feld) != kZahlFelder.end() && !zahl(feld);
}

void WagonFormZustand::initControllers()
{
    const WagonData& w = m_wagon;
    setText(WfFeld::gattung, w.gattung);
    setText(WfFeld::luep, fmt(w.luep));
    setText(WfFeld::leergewicht, fmt(w.leergewicht));
    setText(WfFeld::maxLadung, fmt(w.maxLadung));
    setText(WfFeld::ladung, fmt(w.gewichtLadung));
    setText(WfFeld::rid, w.sonstigesRid.value_or(QString()));
    setText(WfFeld::schad, w.schadcodes.value_or(QString()));
    setText(WfFeld::bemerkung, w.bemerkung.value_or(QString()));
    setText(WfFeld::halter, w.halter.value_or(QString()));
    setText(WfFeld::halterEmail, w.halterEmail.value_or(QString()));
    setText(WfFeld::bestimmungBhf, w.bestimmungsbahnhofLang.value_or(QString()));

    const QString profil = w.sendungsprofil.value_or(QString());
    if (profil.isEmpty() || !(profil.startsWith(u'P') || profil.startsWith(u'C'))) {
        profilArt = QStringLiteral("P");
        setText(WfFeld::sendungsprofil, profil);
    } else {
        profilArt = profil.left(1).toUpper();
        setText(WfFeld::sendungsprofil, profil.mid(1));
    }

    naechsteRevision = w.naechsteRevision;
    setText(WfFeld::revision, w.naechsteRevision ? w.naechsteRevision->toString(QStringLiteral("dd.MM.yyyy")) : QString());
    setText(WfFeld::feststellbremseKn, fmt(w.feststellbremseKn));

    achsen = w.achsen >= 1 ? std::optional(w.achsen) : std::nullopt;
    bremssohle = w.bremssohle;
    fstbArt = w.fstb;
    steuerventile = w.steuerventile;
    autoLastabbremsung = w.hatAutomLastabbremsung;
    dreistufig = w.isThreeStageManual;

    setText(WfFeld::maxBremsgewichtAuto, autoLastabbremsung ? fmt(w.bremsgewichtBeladen) : QString());
    const bool drei = dreistufig;
    setText(WfFeld::man3Leer, drei ? fmt(w.bremsgewichtLeer) : QString());
    setText(WfFeld::man3Teil, drei ? fmt(w.bremsgewichtBeladen) : QString());
    setText(WfFeld::man3Voll, drei ? fmt(w.bremsgewichtVoll) : QString());
    setText(WfFeld::man3Umst1, drei ? fmt(w.umstellgewicht1) : QString());
    setText(WfFeld::man3Umst2, drei ? fmt(w.umstellgewicht2) : QString());
    setText(WfFeld::man2Leer, drei ? QString() : fmt(w.bremsgewichtLeer));
    setText(WfFeld::man2Bel, drei ? QString() : fmt(w.bremsgewichtBeladen));
    setText(WfFeld::man2Umst, drei ? QString() : fmt(w.umstellgewicht1));
}

WagonData WagonFormZustand::update()
{
    WagonData::Changes c;
    c.gattung = text(WfFeld::gattung);
    c.achsen = achsen.value_or(4);
    // An unreadable number is given as none, so the record keeps its value.
    c.luep = zahl(WfFeld::luep);
    c.leergewicht = zahl(WfFeld::leergewicht);
    c.maxLadung = zahl(WfFeld::maxLadung);
    c.gewichtLadung = zahl(WfFeld::ladung);
    c.feststellbremseKn = zahl(WfFeld::feststellbremseKn);
    c.sonstigesRid = text(WfFeld::rid);
    c.schadcodes = text(WfFeld::schad);
    c.bemerkung = text(WfFeld::bemerkung);
    c.halter = text(WfFeld::halter);
    c.halterEmail = text(WfFeld::halterEmail);
    c.naechsteRevision = naechsteRevision;
    c.bremssohle = bremssohle;
    c.fstb = fstbArt;
    c.steuerventile = steuerventile;
    c.hatAutomLastabbremsung = autoLastabbremsung;
    c.isThreeStageManual = dreistufig;
    if (autoLastabbremsung) {
        c.bremsgewichtBeladen = zahl(WfFeld::maxBremsgewichtAuto);
    } else if (dreistufig) {
        c.bremsgewichtLeer = zahl(WfFeld::man3Leer);
        c.bremsgewichtBeladen = zahl(WfFeld::man3Teil);
        c.bremsgewichtVoll = zahl(WfFeld::man3Voll);
        c.umstellgewicht1 = zahl(WfFeld::man3Umst1);
        c.umstellgewicht2 = zahl(WfFeld::man3Umst2);
    } else {
        c.bremsgewichtLeer = zahl(WfFeld::man2Leer);
        c.bremsgewichtBeladen = zahl(WfFeld::man2Bel);
        c.umstellgewicht1 = zahl(WfFeld::man2Umst);
    }
    const QString profil = text(WfFeld::sendungsprofil).trimmed();
    if (!profil.isEmpty())
        c.sendungsprofil = profilArt + profil;

    WagonData neu = m_wagon.copyWith(c);
    // A cleared profile field clears the stored profile.
    if (profil.isEmpty())
        neu.sendungsprofil.reset();
    // A revision whose interval could not be read has no next date.
    if (revisionIntervallUnbekannt && !naechsteRevision)
        neu.naechsteRevision.reset();
    m_wagon = neu;
    return neu;
}

const QList<int>& WagonFormZustand::achsenOptionen()
{
    static const QList<int> optionen = {2, 4, 6, 8, 10, 12};
    return optionen;
}

const QStringList& WagonFormZustand::bremssohlenOptionen()
{
    static const QStringList optionen = {QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("LL"),
                                         QStringLiteral("D"), QStringLiteral("GG")};
    return optionen;
}

const QList<int>& WagonFormZustand::ventilOptionen()
{
    static const QList<int> optionen = {1, 2, 3, 4, 5, 6};
    return optionen;
}

const QStringList& WagonFormZustand::fstbOptionen()
{
    static const QStringList optionen = {QStringLiteral("H"), QStringLiteral("(H)"), QStringLiteral("keine")};
    return optionen;
}

int WagonFormZustand::achsenAnzeige() const
{
    return achsen && achsenOptionen().contains(*achsen) ? *achsen : 4;
}

int WagonFormZustand::ventileAnzeige() const
{
    return steuerventile && ventilOptionen().contains(*steuerventile) ? *steuerventile : 1;
}

std::optional<QString> WagonFormZustand::bremssohleAnzeige() const
{
    return bremssohle && bremssohlenOptionen().contains(*bremssohle) ? bremssohle : std::nullopt;
}

std::optional<QString> WagonFormZustand::fstbAnzeige() const
{
    return fstbArt && fstbOptionen().contains(*fstbArt) ? fstbArt : std::nullopt;
}

Auslastung WagonFormZustand::auslastung(double ladung, double maxLadung)
{
    Auslastung a;
    const double ratio = maxLadung > 0 ? ladung / maxLadung : 0;
    a.text = maxLadung > 0 ? punktZahl(ratio * 100, 0) + u'%' : QStringLiteral("? %");
    a.fuellung = std::clamp(ratio, 0.0, 1.0);
    a.ueberladen = ratio > 1;
    return a;
}

BremsVorschau WagonFormZustand::bremsVorschau() const
{
    const WagonData& w = m_wagon;
    const double gesamt = w.leergewicht + w.gewichtLadung;
    const double leer = w.bremsgewichtLeer.value_or(0);
    const double beladen = w.bremsgewichtBeladen.value_or(0);
    const double voll = w.bremsgewichtVoll.value_or(0);
    const double u1 = w.umstellgewicht1.value_or(0);
    const double u2 = w.umstellgewicht2.value_or(0);

    BremsEingabe e;
    e.automatischeLastabbremsung = autoLastabbremsung;
    e.dreistufig = dreistufig;
    e.beladen = beladen;
    e.leer = leer;
    e.dreiLeer = leer;
    e.dreiTeil = beladen;
    e.dreiVoll = voll;
    e.gesamtgewicht = gesamt;
    e.maxBremsgewicht = beladen;
    e.dreiUmstell1 = u1;
    e.dreiUmstell2 = u2;
    e.umstellgewicht = u1;
    const Bremsergebnis r = BrakeWeightCalculator::berechne(e);

    BremsVorschau v;
    v.bremsgewicht = r.bremsgewicht;
    if (r.umstellgewichtFehlt) {
        v.zustand = kUmstellFehlt;
        v.warnung = true;
    } else if (autoLastabbremsung && !(beladen > 0)) {
        // Without a highest braked weight the wagon brakes with nothing:
        // missing data, never a full braked weight.
        v.zustand = kMaxBremsFehlt;
        v.warnung = true;
        v.bremsgewicht = 0;
    } else if (autoLastabbremsung) {
        v.zustand = QStringLiteral("Automatisch");
    } else if (dreistufig) {
        if (u2 > 0 && gesamt >= u2)
            v.zustand = QStringLiteral("Voll (Manuell)");
        else if (u1 > 0 && gesamt >= u1)
            v.zustand = QStringLiteral("Teil (Manuell)");
        else
            v.zustand = QStringLiteral("Leer (Manuell)");
    } else {
        v.zustand = u1 > 0 && gesamt >= u1 ? QStringLiteral("Beladen (Manuell)") : QStringLiteral("Leer (Manuell)");
    }
    return v;
}

QString WagonFormZustand::autoBremsstellung(double zuggewicht, const QList<WagonData>& zug, int index)
{
    if (zuggewicht <= 1200)
        return QStringLiteral("P");
    int summe = 0;
    for (int i = 0; i < zug.size(); ++i) {
        summe += zug[i].steuerventile.value_or(1);
        if (summe >= 5)
            return index <= i ? QStringLiteral("G") : QStringLiteral("P");
    }
    return QStringLiteral("G");
}

bool WagonFormZustand::ueberladen() const
{
    const double max = zahl(WfFeld::maxLadung).value_or(0);
    return max > 0 && zahl(WfFeld::ladung).value_or(0) > max;
}

double WagonFormZustand::ueberladungProzent() const
{
    const double max = zahl(WfFeld::maxLadung).value_or(0);
    return max > 0 ? (zahl(WfFeld::ladung).value_or(0) / max - 1) * 100 : 0;
}

bool WagonFormZustand::luStartenImSchadcode() const
{
    const QString& codes = text(WfFeld::schad);
    return codes.contains(QLatin1String("8.1.1")) || codes.contains(QLatin1String("8.1.2"));
}

WagonData WagonFormZustand::bremsstellungTippen(const QString& stellung) const
{
    WagonData neu = m_wagon;
    if (m_wagon.individuelleBremsstellung == stellung)
        neu.individuelleBremsstellung.reset();
    else
        neu.individuelleBremsstellung = stellung;
    return neu;
}

bool WagonFormZustand::containerHinzufuegen()
{
    if (container.size() >= kMaxContainer)
        return false;
    container.append(ContainerZeile{});
    return true;
}

void WagonFormZustand::containerEntfernen(int index)
{
    if (index < 0 || index >= container.size())
        return;
    container.removeAt(index);
    containerBerechnen();
}

void WagonFormZustand::containerInitial(double ladung)
{
    // The shortest decimal form with at least one decimal, comma as separator.
    QString gewicht = QString::number(ladung, 'g', 15);
    if (!gewicht.contains(u'.'))
        gewicht += QStringLiteral(".0");
    container.append(ContainerZeile{QString(), gewicht.replace(u'.', u',')});
    // The list this row gives counts as already written when the remarks hold it.
    const QString teil = containerText();
    if (!teil.isEmpty() && text(WfFeld::bemerkung).contains(teil))
        m_containerTeil = teil;
}

bool WagonFormZustand::containerUnplausibel(const ContainerZeile& zeile)
{
    return parse(zeile.gewicht).value_or(0) > kContainerMax;
}

QString WagonFormZustand::containerText() const
{
    QStringList eintraege;
    for (const ContainerZeile& zeile : container) {
        const double gewicht = std::max(0.0, parse(zeile.gewicht).value_or(0));
        const QString code = zeile.id.toUpper().trimmed();
        if (code.isEmpty() && !(gewicht > 0))
            continue;
        QString eintrag = code.isEmpty() ? QStringLiteral("Container") : code;
        if (gewicht > 0)
            eintrag += QStringLiteral(" [") + punktZahl(gewicht, 1) + QStringLiteral("t]");
        eintraege << eintrag;
    }
    return eintraege.join(QStringLiteral(", "));
}

void WagonFormZustand::containerBerechnen()
{
    double summe = 0;
    for (const ContainerZeile& zeile : container)
        summe += std::max(0.0, parse(zeile.gewicht).value_or(0));
    setText(WfFeld::ladung, summe > 0 ? VeylNumber::formatFixed(1, summe) : QString());

    // The container list is its own part of the remarks: the part written
    // last is replaced, what the user typed around it stays.
    const QString neu = containerText();
    QString bemerkung = text(WfFeld::bemerkung);
    const qsizetype stelle = m_containerTeil.isEmpty() ? -1 : bemerkung.lastIndexOf(m_containerTeil);
    if (stelle >= 0 && !neu.isEmpty()) {
        bemerkung.replace(stelle, m_containerTeil.size(), neu);
    } else if (stelle >= 0) {
        // No list left: the separator that joined it goes too.
        qsizetype von = stelle;
        qsizetype bis = stelle + m_containerTeil.size();
        if (von >= kTrenner.size() && QStringView(bemerkung).mid(von - kTrenner.size(), kTrenner.size()) == kTrenner)
            von -= kTrenner.size();
        else if (QStringView(bemerkung).mid(bis, kTrenner.size()) == kTrenner)
            bis += kTrenner.size();
        bemerkung.remove(von, bis - von);
    } else if (!neu.isEmpty()) {
        bemerkung = bemerkung.trimmed().isEmpty() ? neu : bemerkung + kTrenner + neu;
    }
    m_containerTeil = neu;
    setText(WfFeld::bemerkung, bemerkung);
}

void WagonFormZustand::notizAnhaengen(const QString& notiz)
{
    const QString& rid = text(WfFeld::rid);
    setText(WfFeld::rid, rid.isEmpty() ? notiz : rid + kTrenner + notiz);
}

bool WagonFormZustand::luErgebnis(const QString& ergebnis)
{
    if (ergebnis.trimmed().isEmpty())
        return false;
    setText(WfFeld::schad, ergebnis);
    notizAnhaengen(ergebnis.contains(u'I') ? QStringLiteral("LU durchgeführt: lauffähig (leer, Bremse aus)")
                                           : QStringLiteral("LU durchgeführt: NICHT lauffähig"));
    return true;
}

bool WagonFormZustand::ueberladungErgebnis(const QString& ergebnis)
{
    if (ergebnis.isEmpty())
        return false;
    const QString& codes = text(WfFeld::schad);
    if (!codes.contains(ergebnis))
        setText(WfFeld::schad, codes.isEmpty() ? ergebnis : codes + kTrenner + ergebnis);
    const QString notiz = QStringLiteral("Prüfung Überladung durchgeführt: ") + ergebnis;
    if (!text(WfFeld::rid).contains(notiz))
        notizAnhaengen(notiz);
    return true;
}

RevisionsStatus WagonFormZustand::revisionsStatus(const QDateTime& jetzt) const
{
    RevisionsStatus status = revisionsStatus(naechsteRevision, jetzt);
    if (!naechsteRevision && revisionIntervallUnbekannt)
        status.text = kIntervallNichtErkannt;
    return status;
}

RevisionsStatus WagonFormZustand::revisionsStatus(const std::optional<QDate>& datum, const QDateTime& jetzt)
{
    RevisionsStatus s;
    if (!datum || !datum->isValid())
        return s;
    // Whole days from now to the date's midnight, truncated toward zero,
    // counted in calendar days so that summer time moves nothing.
    qint64 tage = jetzt.date().daysTo(*datum);
    if (tage > 0 && jetzt.time() > QTime(0, 0))
        --tage;
    s.tage = int(tage);
    if (tage < 0) {
        s.monate = int(std::floor(std::abs(double(tage)) / 30.44));
        s.stufe = RevisionsStatus::Stufe::abgelaufen;
        s.text = s.monate >= 6 ? QStringLiteral("Revision > 6M abgelaufen! AUSSETZEN -> Muster I + K + R1.")
                               : QStringLiteral("Revision abgelaufen (≤ 6M)! LU nötig -> Muster I + K.");
    } else if (tage <= 15) {
        s.stufe = RevisionsStatus::Stufe::bald;
        s.text = QStringLiteral("Fristablauf in %1 Tagen! Wagen mit Muster K bezetteln.").arg(tage);
    } else {
        s.stufe = RevisionsStatus::Stufe::gruen;
    }
    return s;
}

void WagonFormZustand::revisionGewaehlt(const QDate& datum, const QDateTime& jetzt)
{
    naechsteRevision = datum;
    revisionIntervallUnbekannt = false;
    setText(WfFeld::revision, datum.toString(QStringLiteral("dd.MM.yyyy")));
    const RevisionsStatus s = revisionsStatus(datum, jetzt);
    const double ladung = parse(text(WfFeld::ladung)).value_or(0);
    const auto einmal = [this](const QString& notiz) {
        if (!text(WfFeld::rid).contains(notiz))
            notizAnhaengen(notiz);
    };
    // Missing labels join the codes already there; a note is written once.
    if (s.stufe == RevisionsStatus::Stufe::abgelaufen && s.monate >= 6) {
        setText(WfFeld::schad, mitLabels(text(WfFeld::schad), {QStringLiteral("I"), QStringLiteral("K"),
                                                               QStringLiteral("R1")}));
        QString notiz = QStringLiteral("Schad I+K+R1 (Rev. > 6M)");
        if (ladung > 0.1)
            notiz += QStringLiteral(" - ENTLADEN!");
        einmal(notiz);
    } else if (s.stufe == RevisionsStatus::Stufe::abgelaufen) {
        setText(WfFeld::schad, mitLabels(text(WfFeld::schad), {QStringLiteral("I"), QStringLiteral("K")}));
        einmal(QStringLiteral("Schad I+K (Rev. abgelaufen ≤ 6M) - LU erforderlich"));
    } else if (s.stufe == RevisionsStatus::Stufe::bald) {
        setText(WfFeld::schad, mitLabels(text(WfFeld::schad), {QStringLiteral("K")}));
        if (!text(WfFeld::rid).contains(QLatin1String("Schad K")))
            notizAnhaengen(QStringLiteral("Schad K (Fristablauf < 15T)"));
    }
}

QDate WagonFormZustand::naechsteRevisionAus(const QDate& letzte, int jahre, int monate)
{
    const int gesamt = letzte.month() - 1 + monate;
    const int jahr = letzte.year() + jahre + gesamt / 12;
    // A day the month lacks carries into the next month.
    return QDate(jahr, gesamt % 12 + 1, 1).addDays(letzte.day() - 1);
}

QString WagonFormZustand::quelle(bool viaAi)
{
    return viaAi ? QStringLiteral("🤖 KI-Rückfall") : QStringLiteral("⚡ Lokal (ohne KI)");
}

ScanMeldung WagonFormZustand::placard(const VeylMap& werte, bool viaAi, const QList<RidData>& rid)
{
    const QString un = textVon(werte, u"unNummer").trimmed();
    if (un.isEmpty() || !VeylNumber::tryParseInt(un))
        return {false, QStringLiteral("Keine UN-Nummer erkannt."), ScanMeldung::Art::hinweis};
    const QString nummer = un.rightJustified(4, u'0');
    const auto treffer =
        std::find_if(rid.begin(), rid.end(), [&](const RidData& e) { return e.unNummer == nummer; });
    if (treffer == rid.end()) {
        setText(WfFeld::rid, QStringLiteral("UN ") + nummer);
        return {true, quelle(viaAi) + kPunkt + QStringLiteral("UN ") + nummer +
                          QStringLiteral(" erkannt, aber nicht in der RID-Liste - bitte pruefen"),
                ScanMeldung::Art::hinweis};
    }
    setText(WfFeld::rid, treffer->verketteteAusgabe());
    return {true, quelle(viaAi) + kPunkt + QStringLiteral("UN ") + nummer, ScanMeldung::Art::erfolg};
}

ScanMeldung WagonFormZustand::revision(const VeylMap& werte, bool viaAi, const QDate& heute)
{
    const QString gelesen = textVon(werte, u"letztesDatum");
    if (gelesen.trimmed().isEmpty())
        return {false, QStringLiteral("Kein Revisionsdatum erkannt."), ScanMeldung::Art::hinweis};
    const std::optional<QDate> letzte = WagenScanUebernahme::letztesRevisionsdatum(gelesen, heute);
    if (!letzte)
        return {false, QStringLiteral("Datum unlesbar: ") + gelesen, ScanMeldung::Art::hinweis};

    const std::optional<qint64> jahre = VeylNumber::tryParseInt(textVon(werte, u"intervallJahre"));
    if (!jahre || *jahre < 1 || *jahre > 12) {
        // An interval that cannot be read is never guessed: the next
        // revision stays empty and is marked.
        naechsteRevision.reset();
        revisionIntervallUnbekannt = true;
        setText(WfFeld::revision, QString());
        return {true, quelle(viaAi) + kPunkt + kIntervallNichtErkannt + QStringLiteral(" (letzte Revision ") +
                          letzte->toString(QStringLiteral("dd.MM.yyyy")) + u')',
                ScanMeldung::Art::hinweis};
    }
    const int monate = int(std::max<qint64>(0, VeylNumber::tryParseInt(textVon(werte, u"monatsZuschlag")).value_or(0)));
    const QDate naechste = naechsteRevisionAus(*letzte, int(*jahre), monate);
    naechsteRevision = naechste;
    revisionIntervallUnbekannt = false;
    setText(WfFeld::revision, naechste.toString(QStringLiteral("dd.MM.yyyy")));
    return {true, quelle(viaAi) + kPunkt + QStringLiteral("Nächste Revision: ") +
                      naechste.toString(QStringLiteral("dd.MM.yyyy")),
            ScanMeldung::Art::erfolg};
}

ScanMeldung WagonFormZustand::bremsen(const VeylMap& werte, bool viaAi)
{
    const QString art = werte.contains(u"type") && !werte.value(u"type").isNull()
                            ? textVon(werte, u"type").toLower()
                            : QStringLiteral("2-stage");
    const auto setze = [&](WfFeld feld, QStringView key) { setText(feld, fmt(zahlVon(werte, key))); };
    if (art.contains(QLatin1String("auto"))) {
        autoLastabbremsung = true;
        dreistufig = false;
        setze(WfFeld::maxBremsgewichtAuto, u"max");
    } else if (art.contains(u'3')) {
        autoLastabbremsung = false;
        dreistufig = true;
        setze(WfFeld::man3Leer, u"leer");
        setze(WfFeld::man3Teil, u"teil");
        setze(WfFeld::man3Voll, u"voll");
        setze(WfFeld::man3Umst1, u"umstell1");
        setze(WfFeld::man3Umst2, u"umstell2");
    } else {
        autoLastabbremsung = false;
        dreistufig = false;
        setze(WfFeld::man2Leer, u"leer");
        setze(WfFeld::man2Bel, u"beladen");
        setze(WfFeld::man2Umst, u"umstell1");
    }
    return {true, quelle(viaAi) + kPunkt + QStringLiteral("Bremswerte erkannt"), ScanMeldung::Art::erfolg};
}

ScanMeldung WagonFormZustand::maxLadungScan(const VeylMap& werte, bool viaAi)
{
    const double wert = zahlVon(werte, u"maxLoad");
    if (wert < 5 || wert > 150)
        return {false, QStringLiteral("Keine plausible Max. Ladung erkannt."), ScanMeldung::Art::hinweis};
    setText(WfFeld::maxLadung, fmt(wert));
    return {true, quelle(viaAi) + kPunkt + QStringLiteral("Max. Ladung ") + fmt(wert) + QStringLiteral(" t"),
            ScanMeldung::Art::erfolg};
}

ScanMeldung WagonFormZustand::leergewichtScan(const VeylMap& werte, bool viaAi)
{
    const double kg = zahlVon(werte, u"leerKg");
    if (kg < 3000 || kg > 130000)
        return {false, QStringLiteral("Kein plausibles Leergewicht erkannt."), ScanMeldung::Art::hinweis};
    const double tonnen = WagenScanUebernahme::leergewichtTonnen(werte);

    std::optional<double> kn;
    const VeylValue& knWert = werte.value(u"kN");
    const QString knText = knWert.textForm().value_or(QString()).trimmed();
    if (!knWert.isNull() && !knText.isEmpty() && knText.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
        const double n = WagonFormat::parseFloatSafeDynamic(knWert);
        if (n > 0)
            kn = n;
    }
    const QString art = textVon(werte, u"fstbArt");
    setText(WfFeld::leergewicht, fmt(tonnen));
    if (kn)
        setText(WfFeld::feststellbremseKn, fmt(*kn));
    if (fstbOptionen().contains(art))
        fstbArt = art;
    QString meldung = quelle(viaAi) + kPunkt + QStringLiteral("Leergewicht ") + fmt(tonnen) + QStringLiteral(" t");
    if (kn)
        meldung += QStringLiteral(", ") + fmt(*kn) + QStringLiteral(" kN");
    return {true, meldung, ScanMeldung::Art::erfolg};
}

void WagonFormZustand::ridGewaehlt(const RidData& eintrag)
{
    setText(WfFeld::rid, eintrag.verketteteAusgabe());
}

void WagonFormZustand::avvGewaehlt(const VeylMap& eintrag)
{
    const auto erster = [&](QStringView a, QStringView b) {
        const VeylValue& wert = eintrag.contains(a) && !eintrag.value(a).isNull() ? eintrag.value(a) : eintrag.value(b);
        return wert.textForm().value_or(QString());
    };
    const QString code = erster(u"Schadcode", u"schadcode");
    const QString label = erster(u"Bezettelung", u"bezettelung").remove(QStringLiteral("Muster ")).trimmed();
    setText(WfFeld::schad, code);
    const QString notiz = (QStringLiteral("Schad ") + code + u' ' + label).trimmed();
    const QString& rid = text(WfFeld::rid);
    if (rid.isEmpty())
        setText(WfFeld::rid, notiz);
    else if (!rid.contains(code))
        setText(WfFeld::rid, rid + kTrenner + notiz);
}

WagonData WagonFormZustand::bahnhofGewaehlt(const QString& lang, const std::optional<QString>& kurz)
{
    setText(WfFeld::bestimmungBhf, lang);
    WagonData::Changes c;
    c.bestimmungsbahnhofLang = lang;
    if (kurz)
        c.bestimmungsbahnhofKurzel = *kurz;
    m_wagon = m_wagon.copyWith(c);
    return m_wagon;
}

std::optional<QList<EvuHalter>> WagonFormZustand::halterAusDatei(const VeylValue& datei)
{
    if (!datei.isList())
        return std::nullopt;
    QList<EvuHalter> liste;
    QSet<QString> gesehen;
    for (const VeylValue& element : datei.toList()) {
        if (!element.isMap())
            return std::nullopt;
        const std::optional<EvuHalter> halter = EvuHalter::fromJson(element.toMap());
        if (!halter)
            return std::nullopt;
        const QString schluessel = halter->name.toLower();
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        liste.append(*halter);
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const EvuHalter& a, const EvuHalter& b) { return a.name < b.name; });
    return liste;
}

bool WagonFormZustand::halterPasst(const EvuHalter& halter, const QString& suche)
{
    return compat::genericSearchNormalize(halter.name).contains(compat::genericSearchNormalize(suche));
}

void WagonFormZustand::halterGewaehlt(const EvuHalter& halter)
{
    setText(WfFeld::halter, halter.name);
    setText(WfFeld::halterEmail, halter.email.value_or(QString()));
}

void WagonFormZustand::halterNeu(const QString& name)
{
    evuHalter.append(EvuHalter{name, QString()});
    setText(WfFeld::halter, name);
    setText(WfFeld::halterEmail, QString());
}

std::optional<EvuHalter> WagonFormZustand::halterPerEmail(const QString& email)
{
    const QString nadel = email.toLower().trimmed();
    std::optional<EvuHalter> gefunden;
    for (const EvuHalter& halter : evuHalter) {
        if (halter.email.value_or(QString()).toLower().trimmed() == nadel) {
            gefunden = halter;
            break;
        }
    }
    setText(WfFeld::halterEmail, email);
    if (gefunden)
        setText(WfFeld::halter, gefunden->name);
    return gefunden;
}

} // namespace veyl::legacy::wagon_list_pro
