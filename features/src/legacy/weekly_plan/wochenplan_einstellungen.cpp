#include "legacy/weekly_plan/wochenplan_einstellungen.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "prefs/preferences.h"

#include <QHashFunctions>
#include <QMetaType>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

namespace {

using roster_admin::MitarbeiterRollen;
static_assert(MitarbeiterRollen{} == MitarbeiterRollen::einsatzpersonal,
              "the view settings start with operational staff");
namespace Speicher = WochenplanEinstellungenSpeicher;

// Any stored number as a real number; none for anything else.
std::optional<double> einstellungsZahl(const prefs::Preferences& store, const QString& key)
{
    if (const std::optional<double> zahl = store.getDouble(key))
        return zahl;
    if (const std::optional<qint64> ganz = store.getInt(key))
        return double(*ganz);
    return std::nullopt;
}

bool einstellungsSchalter(const prefs::Preferences& store, const QString& key, bool vorgabe)
{
    return store.getBool(key).value_or(vorgabe);
}

// A yes/no that is written as yes and as no.
void schalterSchreiben(prefs::Preferences& store, const compat::Ruduvuza& konto, const QString& basis, bool wert)
{
    Speicher::setzen(store, konto, basis, QVariant(wert));
}

// A yes/no whose default is no key at all.
void schalterOderLoeschen(prefs::Preferences& store, const compat::Ruduvuza& konto, const QString& basis,
                          bool schreiben, const QVariant& wert)
{
    Speicher::setzen(store, konto, basis, schreiben ? wert : QVariant());
}

QVariant optionaleZahl(std::optional<double> zahl)
{
    return zahl ? QVariant(*zahl) : QVariant();
}

// The old defaults that a migration drops, so the scoped setting stays automatic.
bool alteVorgabe(const prefs::Preferences& store, const QString& basis)
{
    if (basis == Speicher::kHoehe)
        return einstellungsZahl(store, basis) == 140.0;
    if (basis == Speicher::kSpaltenBreite)
        return einstellungsZahl(store, basis) == 170.0;
    if (basis == Speicher::kKompakt)
        return store.getBool(basis) == false;
    return false;
}

// The plain value of a key as it is stored, whatever its kind.
QVariant gespeicherterWert(const prefs::Preferences& store, const QString& key)
{
    if (const std::optional<bool> schalter = store.getBool(key))
        return QVariant(*schalter);
    if (const std::optional<double> zahl = store.getDouble(key))
        return QVariant(*zahl);
    if (const std::optional<qint64> ganz = store.getInt(key))
        return QVariant(ganz.value());
    if (const std::optional<QString> text = store.getText(key))
        return QVariant(*text);
    if (const std::optional<QStringList> liste = store.getTextList(key))
        return QVariant(*liste);
    return QVariant();
}

} // namespace

QString name(Zellenform form)
{
    switch (form) {
    case Zellenform::kompakt:
        return QStringLiteral("kompakt");
    case Zellenform::mittel:
        return QStringLiteral("mittel");
    case Zellenform::ausfuehrlich:
        return QStringLiteral("ausfuehrlich");
    }
    return {};
}

std::optional<Zellenform> zellenformAus(const QString& text)
{
    for (Zellenform form : {Zellenform::kompakt, Zellenform::mittel, Zellenform::ausfuehrlich})
        if (text == name(form))
            return form;
    return std::nullopt;
}

int WochenplanEinstellungen::felderAnzahl() const
{
    const int anzahl = int(m_zeigeOrt) + int(m_zeigeTaetigkeit) + int(m_zeigeKunde) + int(m_zeigeZeit);
    return std::max(anzahl, 1);
}

WochenplanEinstellungen WochenplanEinstellungen::_mit(const Aenderung& a, Erzeuger<double> zeilenHoeheMax,
                                                      Erzeuger<double> spaltenBreite,
                                                      Erzeuger<Zellenform> zellenform) const
{
    WochenplanEinstellungen kopie = *this;
    if (zeilenHoeheMax)
        kopie.m_zeilenHoeheMax = zeilenHoeheMax();
    if (spaltenBreite)
        kopie.m_spaltenBreite = spaltenBreite();
    if (zellenform)
        kopie.m_zellenform = zellenform();
    kopie.m_zeigeOrt = a.zeigeOrt.value_or(m_zeigeOrt);
    kopie.m_zeigeTaetigkeit = a.zeigeTaetigkeit.value_or(m_zeigeTaetigkeit);
    kopie.m_zeigeKunde = a.zeigeKunde.value_or(m_zeigeKunde);
    kopie.m_zeigeZeit = a.zeigeZeit.value_or(m_zeigeZeit);
    kopie.m_zeigeHotel = a.zeigeHotel.value_or(m_zeigeHotel);
    kopie.m_querformat = a.querformat.value_or(m_querformat);
    if (a.ausgeblendet)
        kopie.m_ausgeblendet = *a.ausgeblendet;
    kopie.m_inaktiveZeigen = a.inaktiveZeigen.value_or(m_inaktiveZeigen);
    kopie.m_rollen = a.rollen.value_or(m_rollen);
    kopie.m_uhrSekunden = a.uhrSekunden.value_or(m_uhrSekunden);
    return kopie;
}

WochenplanEinstellungen WochenplanEinstellungen::copyWith(const Aenderung& aenderung) const
{
    return _mit(aenderung, {}, {}, {});
}

WochenplanEinstellungen WochenplanEinstellungen::mitSpaltenBreite(std::optional<double> breite) const
{
    return _mit({}, {}, [breite] { return breite; }, {});
}

WochenplanEinstellungen WochenplanEinstellungen::mitZeilenHoehe(std::optional<double> hoehe) const
{
    return _mit({}, [hoehe] { return hoehe; }, {}, {});
}

WochenplanEinstellungen WochenplanEinstellungen::mitZellenform(std::optional<Zellenform> form) const
{
    return _mit({}, {}, {}, [form] { return form; });
}

WochenplanEinstellungen WochenplanEinstellungen::aufStandard() const
{
    const auto keins = [] { return std::optional<double>(); };
    Aenderung alleAn;
    alleAn.zeigeOrt = true;
    alleAn.zeigeTaetigkeit = true;
    alleAn.zeigeKunde = true;
    alleAn.zeigeZeit = true;
    alleAn.zeigeHotel = true;
    alleAn.uhrSekunden = true;
    return _mit(alleAn, keins, keins, [] { return std::optional<Zellenform>(); });
}

size_t qHash(const WochenplanEinstellungen& e, size_t seed)
{
    // A sum of the element hashes, so the order of the set does not count.
    size_t ausgeblendet = 0;
    for (const QString& id : e.ausgeblendet())
        ausgeblendet += ::qHash(id);
    return qHashMulti(seed, e.zeilenHoeheMax().has_value(), e.zeilenHoeheMax().value_or(0.0),
                      e.spaltenBreite().has_value(), e.spaltenBreite().value_or(0.0), e.zellenform().has_value(),
                      int(e.zellenform().value_or(Zellenform::kompakt)), e.zeigeOrt(), e.zeigeTaetigkeit(),
                      e.zeigeKunde(), e.zeigeZeit(), e.zeigeHotel(), e.querformat(), ausgeblendet, e.inaktiveZeigen(),
                      int(e.rollen()), e.uhrSekunden());
}

QString Speicher::schluessel(const compat::Ruduvuza& konto, const QString& basis)
{
    return konto.geraeteSchluessel(basis);
}

void Speicher::_schreiben(prefs::Preferences& store, const QString& key, const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull()) {
        store.remove(key);
        return;
    }
    switch (wert.typeId()) {
    case QMetaType::Bool:
        store.setBool(key, wert.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        store.setDouble(key, wert.toDouble());
        return;
    case QMetaType::QString:
        store.setText(key, wert.toString());
        return;
    case QMetaType::QStringList:
        store.setTextList(key, wert.toStringList());
        return;
    case QMetaType::QVariantList: {
        QStringList texte;
        for (const QVariant& element : wert.toList())
            texte.append(element.toString());
        store.setTextList(key, texte);
        return;
    }
    default:
        store.setText(key, wert.toString());
        return;
    }
}

void Speicher::setzen(prefs::Preferences& store, const compat::Ruduvuza& konto, const QString& basis,
                      const QVariant& wert)
{
    _schreiben(store, schluessel(konto, basis), wert);
}

WochenplanEinstellungen Speicher::lesen(const prefs::Preferences& store, const compat::Ruduvuza& konto)
{
    const auto key = [&](const QString& basis) { return schluessel(konto, basis); };
    std::optional<Zellenform> form;
    if (const std::optional<QString> text = store.getText(key(kZellenform)))
        form = zellenformAus(*text);
    if (!form && store.getBool(key(kKompakt)) == true)
        form = Zellenform::kompakt;
    WochenplanEinstellungen::Aenderung a;
    a.zeigeOrt = einstellungsSchalter(store, key(kOrt), true);
    a.zeigeTaetigkeit = einstellungsSchalter(store, key(kTaetigkeit), true);
    a.zeigeKunde = einstellungsSchalter(store, key(kKunde), true);
    a.zeigeZeit = einstellungsSchalter(store, key(kZeit), true);
    a.zeigeHotel = einstellungsSchalter(store, key(kHotel), true);
    a.querformat = einstellungsSchalter(store, key(kQuerformat), false);
    const QStringList versteckt = store.getTextList(key(kAusgeblendet)).value_or(QStringList());
    a.ausgeblendet = QSet<QString>(versteckt.cbegin(), versteckt.cend());
    a.inaktiveZeigen = einstellungsSchalter(store, key(kInaktive), false);
    a.rollen = store.getText(key(kRollen)) == QStringLiteral("alle") ? MitarbeiterRollen::alle
                                                                    : MitarbeiterRollen::einsatzpersonal;
    a.uhrSekunden = einstellungsSchalter(store, key(kUhrSekunden), true);
    return WochenplanEinstellungen()
        .copyWith(a)
        .mitZeilenHoehe(einstellungsZahl(store, key(kHoehe)))
        .mitSpaltenBreite(einstellungsZahl(store, key(kSpaltenBreite)))
        .mitZellenform(form);
}

WochenplanEinstellungen Speicher::laden(prefs::Preferences& store, const compat::Ruduvuza& konto)
{
    const QString gruppePunkt = kAlteGruppe + QLatin1Char('.');
    const QStringList alleSchluessel = store.keys();
    for (const QString& key : alleSchluessel)
        if (key == kAlteGruppe || key.startsWith(gruppePunkt))
            store.remove(key);

    for (const QString& basis : {kHoehe, kSpaltenBreite, kKompakt, kZellenform, kOrt, kTaetigkeit, kKunde, kZeit,
                                 kHotel, kUhrSekunden, kAusgeblendet, kQuerformat, kInaktive, kRollen}) {
        const QString scoped = schluessel(konto, basis);
        if (scoped == basis || store.contains(scoped) || !store.contains(basis))
            continue;
        if (!alteVorgabe(store, basis))
            _schreiben(store, scoped, gespeicherterWert(store, basis));
        store.remove(basis);
    }
    return lesen(store, konto);
}

void Speicher::speichern(prefs::Preferences& store, const compat::Ruduvuza& konto, const WochenplanEinstellungen& alt,
                         const WochenplanEinstellungen& neu)
{
    if (alt.zeilenHoeheMax() != neu.zeilenHoeheMax())
        setzen(store, konto, kHoehe, optionaleZahl(neu.zeilenHoeheMax()));
    if (alt.spaltenBreite() != neu.spaltenBreite())
        setzen(store, konto, kSpaltenBreite, optionaleZahl(neu.spaltenBreite()));
    if (alt.zellenform() != neu.zellenform()) {
        setzen(store, konto, kZellenform, neu.zellenform() ? QVariant(name(*neu.zellenform())) : QVariant());
        setzen(store, konto, kKompakt, QVariant());
    }
    if (alt.zeigeOrt() != neu.zeigeOrt())
        schalterSchreiben(store, konto, kOrt, neu.zeigeOrt());
    if (alt.zeigeTaetigkeit() != neu.zeigeTaetigkeit())
        schalterSchreiben(store, konto, kTaetigkeit, neu.zeigeTaetigkeit());
    if (alt.zeigeKunde() != neu.zeigeKunde())
        schalterSchreiben(store, konto, kKunde, neu.zeigeKunde());
    if (alt.zeigeZeit() != neu.zeigeZeit())
        schalterSchreiben(store, konto, kZeit, neu.zeigeZeit());
    if (alt.zeigeHotel() != neu.zeigeHotel())
        schalterSchreiben(store, konto, kHotel, neu.zeigeHotel());
    if (alt.querformat() != neu.querformat())
        schalterOderLoeschen(store, konto, kQuerformat, neu.querformat(), QVariant(true));
    if (alt.ausgeblendet() != neu.ausgeblendet()) {
        QStringList ids(neu.ausgeblendet().cbegin(), neu.ausgeblendet().cend());
        std::sort(ids.begin(), ids.end());
        schalterOderLoeschen(store, konto, kAusgeblendet, !ids.isEmpty(), QVariant(ids));
    }
    if (alt.inaktiveZeigen() != neu.inaktiveZeigen())
        schalterOderLoeschen(store, konto, kInaktive, neu.inaktiveZeigen(), QVariant(true));
    if (alt.rollen() != neu.rollen())
        schalterOderLoeschen(store, konto, kRollen, neu.rollen() == MitarbeiterRollen::alle,
                             QVariant(QStringLiteral("alle")));
    if (alt.uhrSekunden() != neu.uhrSekunden())
        schalterOderLoeschen(store, konto, kUhrSekunden, !neu.uhrSekunden(), QVariant(false));
}

} // namespace veyl::legacy::weekly_plan
