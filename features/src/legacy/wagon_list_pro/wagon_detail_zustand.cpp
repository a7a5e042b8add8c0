#include "legacy/wagon_list_pro/wagon_detail_zustand.h"

#include "legacy/wagon_list_pro/line_category_calculator.h"
#include "legacy/wagon_list_pro/text_formatters.h"
#include "legacy/wagon_list_pro/wagon_completeness.h"

#include "json/veyl_json.h"

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

bool istHoch(const QString& klasse)
{
    return klasse == QLatin1String("E4") || klasse == QLatin1String("E5");
}

// JSON takes nulls, flags, numbers, texts, lists and maps; anything else is
// written as its plain text form.
VeylValue jsonTauglich(const VeylValue& wert)
{
    if (wert.isMap()) {
        VeylMap karte;
        for (const auto& [key, v] : wert.toMap())
            karte.insert(key, jsonTauglich(v));
        return karte;
    }
    if (wert.isList()) {
        VeylList liste;
        for (const VeylValue& v : wert.toList())
            liste.push_back(jsonTauglich(v));
        return liste;
    }
    if (wert.isNull() || wert.isBool() || wert.isNumber() || wert.isText())
        return wert;
    return wert.textForm().value_or(QString());
}

QString zahlText(double wert)
{
    QString text = QString::number(wert, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

WagonDetailZustand::WagonDetailZustand(const QList<VeylMap>& wagonRecords, int firstIndex)
{
    for (const VeylMap& karte : wagonRecords) {
        m_wagen << WagonData::fromMap(karte);
        m_abdruecke << abdruck(m_wagen.last());
    }
    zeigen(firstIndex);
}

void WagonDetailZustand::zeigen(int index)
{
    m_gezeigt = m_wagen.isEmpty() ? 0 : std::clamp(index, 0, int(m_wagen.size()) - 1);
}

std::optional<QString> WagonDetailZustand::setzen(int index, const WagonData& record)
{
    if (index < 0 || index >= m_wagen.size())
        return std::nullopt;
    const QString vorher = zugKlasse();
    m_wagen[index] = record;
    const QString nachher = zugKlasse();
    if (istHoch(nachher) && !istHoch(vorher))
        return nachher;
    return std::nullopt;
}

double WagonDetailZustand::zuggewicht() const
{
    double summe = 0;
    for (const WagonData& w : m_wagen)
        summe += w.leergewicht + w.gewichtLadung;
    return summe;
}

QString WagonDetailZustand::zugKlasse() const
{
    return UicCalculator::berechneFuerZug(m_wagen).klasse;
}

QString WagonDetailZustand::wagenKlasse() const
{
    return m_wagen.isEmpty() ? QStringLiteral("-") : UicCalculator::berechneFuerWagen(gezeigterWagen()).klasse;
}

bool WagonDetailZustand::einfuegen()
{
    if (!m_kopie || m_wagen.isEmpty())
        return false;
    const WagonData& k = *m_kopie;
    WagonData::Changes c;
    c.gattung = k.gattung;
    c.achsen = k.achsen;
    c.luep = k.luep;
    c.leergewicht = k.leergewicht;
    c.maxLadung = k.maxLadung;
    c.bremssohle = k.bremssohle;
    c.fstb = k.fstb;
    c.feststellbremseKn = k.feststellbremseKn;
    c.steuerventile = k.steuerventile;
    c.hatAutomLastabbremsung = k.hatAutomLastabbremsung;
    c.isThreeStageManual = k.isThreeStageManual;
    c.bremsgewichtLeer = k.bremsgewichtLeer;
    c.bremsgewichtBeladen = k.bremsgewichtBeladen;
    c.bremsgewichtVoll = k.bremsgewichtVoll;
    c.umstellgewicht1 = k.umstellgewicht1;
    c.umstellgewicht2 = k.umstellgewicht2;
    // A keeper the copy shows as an empty field is no keeper: the form writes
    // an empty field as the empty text.
    const auto gefuellt = [](const std::optional<QString>& text) {
        return text && !text->trimmed().isEmpty() ? text : std::nullopt;
    };
    c.halter = gefuellt(k.halter);
    c.halterEmail = gefuellt(k.halterEmail);
    c.naechsteRevision = k.naechsteRevision;
    m_wagen[m_gezeigt] = m_wagen[m_gezeigt].copyWith(c);
    return true;
}

QString WagonDetailZustand::abdruck(const WagonData& wagen)
{
    return QString::fromUtf8(VeylJson::toUtf8(jsonTauglich(wagen.toMasterDbMap())));
}

bool WagonDetailZustand::geaendert(int index) const
{
    return abdruck(m_wagen[index]) != m_abdruecke[index];
}

QString WagonDetailZustand::maxProfil(const QList<WagonData>& wagen)
{
    qint64 beste = -1;
    QString text;
    for (const WagonData& w : wagen) {
        if (!w.sendungsprofil || w.sendungsprofil->isEmpty())
            continue;
        QString ziffern;
        for (const QChar c : *w.sendungsprofil)
            if (c >= u'0' && c <= u'9')
                ziffern += c;
        bool ok = false;
        qint64 zahl = ziffern.toLongLong(&ok);
        if (!ok)
            zahl = 0;
        if (zahl > beste) {
            beste = zahl;
            text = *w.sendungsprofil;
        }
    }
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString WagonDetailZustand::kopfNummer(const WagonData& wagen)
{
    return wagen.wagennummerRaw.size() == 11 ? formatWagonNumberUtils(wagen.wagennummerRaw) : wagen.wagennummer;
}

QList<std::pair<QString, QString>> WagonDetailZustand::vorschau(const WagonData& w)
{
    return {{QStringLiteral("Gattung"), w.gattung},
            {QStringLiteral("Achsen"), QString::number(w.achsen)},
            {QStringLiteral("LüP"), zahlText(w.luep) + QStringLiteral(" m")},
            {QStringLiteral("Leergewicht"), zahlText(w.leergewicht) + QStringLiteral(" t")},
            {QStringLiteral("Halter"),
             w.halter && !w.halter->trimmed().isEmpty() ? *w.halter : QStringLiteral("-")}};
}

QList<int> WagonDetailZustand::zuSchreiben() const
{
    QList<int> indizes;
    for (int i = 0; i < m_wagen.size(); ++i) {
        if (i != m_gezeigt && !geaendert(i))
            continue;
        if (m_wagen[i].wagennummerRaw.size() != 11)
            continue;
        indizes << i;
    }
    return indizes;
}

bool WagonDetailZustand::unvollstaendig(const WagonData& wagen)
{
    return !WagonVollstaendigkeit::fehlendeFelder(wagen.toMap()).isEmpty();
}

VeylMap WagonDetailZustand::stammdaten(const WagonData& wagen)
{
    VeylMap karte;
    for (const auto& [key, wert] : wagen.toMasterDbMap())
        if (!wert.isNull())
            karte.insert(key, wert);
    karte.insert(QStringLiteral("updatedBySource"), QStringLiteral("WagonDetailPage"));
    return karte;
}

VeylMap WagonDetailZustand::zusatzangaben(const WagonData& wagen)
{
    const VeylMap karte = wagen.toMap();
    VeylMap zusatz;
    for (const QString& key : {QStringLiteral("Halter"), QStringLiteral("Halter Email"), QStringLiteral("Datum Revision")}) {
        const QString text = karte.value(key).textForm().value_or(QString()).trimmed();
        if (!text.isEmpty())
            zusatz.insert(key, text);
    }
    if (wagen.maxLadung > 0)
        zusatz.insert(QStringLiteral("Max Ladung"), wagen.maxLadung);
    if (!zusatz.isEmpty())
        zusatz.insert(QStringLiteral("updatedBySource"), QStringLiteral("WagonDetailPage_Zusatzangaben"));
    return zusatz;
}

QString WagonDetailZustand::unvollstaendigText(const QStringList& nummern)
{
    if (nummern.isEmpty())
        return {};
    if (nummern.size() == 1)
        return QStringLiteral("Wagen ") + nummern.first() +
               QStringLiteral(" ist unvollständig - nicht in die Stammdaten übernommen.");
    return QString::number(nummern.size()) +
           QStringLiteral(" Wagen sind unvollständig - nicht in die Stammdaten übernommen.");
}

QString WagonDetailZustand::nichtGespeichertText(const QStringList& nummern)
{
    if (nummern.isEmpty())
        return {};
    return QStringLiteral("Stammdaten nicht gespeichert: ") + nummern.join(QStringLiteral(", "));
}

QList<VeylMap> WagonDetailZustand::ergebnis() const
{
    QList<VeylMap> karten;
    for (const WagonData& w : m_wagen)
        karten << w.toMap();
    return karten;
}

} // namespace veyl::legacy::wagon_list_pro
