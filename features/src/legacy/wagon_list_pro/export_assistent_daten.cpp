#include "export_assistent_daten.h"

#include "bezettelung_planer_service.h"
#include "lok_auswahl.h"

#include "legacy/compat/compat_log.h"

#include "prefs/preferences.h"
#include "value/veyl_value.h"

#include <QDateTime>

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

using Ead = ExportAssistentDaten;

// One stored value of the record: a text or a yes/no value with its default.
struct eadEintrag {
    const char* name;
    bool istText;
    const char* vorgabeText;
    bool vorgabeHaken;
};

constexpr eadEintrag eadText(const char* name, const char* vorgabe = "") { return {name, true, vorgabe, false}; }
constexpr eadEintrag eadHaken(const char* name, bool vorgabe = false) { return {name, false, "", vorgabe}; }

// The record in the order it is stored.
const QList<eadEintrag>& eadEintraege()
{
    static const QList<eadEintrag> liste = [] {
        QList<eadEintrag> e = {
            eadText(Ead::kEinsatzVon), eadText(Ead::kEinsatzBis), eadText(Ead::kEvu), eadText(Ead::kBefoerderungsAnordnung),
            eadText(Ead::kZusatzarbeiten), eadText(Ead::kBremsprobeZeit),
            eadHaken(Ead::kKuppelzustand), eadHaken(Ead::kSchlusssignal), eadHaken(Ead::kBefAnordnungNummer),
            eadHaken(Ead::kTriebfahrzeug), eadHaken(Ead::kBefPapier), eadHaken(Ead::kWagentechnisch),
            eadHaken(Ead::kBeEntladevorrichtung), eadHaken(Ead::kGefahrgutpruefung), eadHaken(Ead::kRidKennzeichnung),
            eadHaken(Ead::kBpDurchgefuehrt),
            eadText(Ead::kTaetigkeitStufe),
            eadHaken(Ead::kBremsprobe), eadHaken(Ead::kVereinfachteBremsprobe), eadHaken(Ead::kWagenliste, true),
            eadText(Ead::kGleis),
            eadHaken(Ead::kOhneBefPapier), eadHaken(Ead::kBefAnordnung), eadHaken(Ead::kOhneBefAnordnung), eadHaken(Ead::kSicherung),
            eadText(Ead::kSelectedStufe, "1"),
        };
        for (const Ead::Taetigkeit& t : Ead::taetigkeiten())
            e << eadText(t.zeit);
        for (const char* lok : {Ead::kMbrhFpl, Ead::kAnzAchsenLok, Ead::kEigengewichtLok, Ead::kLuepLok, Ead::kBremsgewGlok,
                                Ead::kBremsgewPlok})
            e << eadText(lok);
        return e;
    }();
    return liste;
}

// The texts that are times of the train's own day.
bool eadIstUhrzeitOhneDatum(const QString& name)
{
    return name == QLatin1String(Ead::kEinsatzVon) || name == QLatin1String(Ead::kEinsatzBis)
        || name == QLatin1String(Ead::kBremsprobeZeit);
}

std::optional<QDate> eadDatumEinerZeit(const QString& zeit)
{
    const QDateTime gelesen = QDateTime::fromString(zeit.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm"));
    if (!gelesen.isValid())
        return std::nullopt;
    return gelesen.date();
}

QString eadOption(const char* name)
{
    return QLatin1String(Ead::kOptionPraefix) + QLatin1String(name);
}

QString eadVoll(const char* name)
{
    return QLatin1String(Ead::kPraefix) + QLatin1String(name);
}

} // namespace

const std::array<Ead::Taetigkeit, 10>& ExportAssistentDaten::taetigkeiten()
{
    static const std::array<Taetigkeit, 10> liste = {{
        {kKuppelzustand, "kuppelzustandTimeDate"},
        {kWagentechnisch, "wagentechnischTimeDate"},
        {kGefahrgutpruefung, "gefahrgutpruefungTimeDate"},
        {kBremsprobe, "bremsprobeTimeDate"},
        {kSchlusssignal, "schlusssignalTimeDate"},
        {kBefAnordnungNummer, "befAnordnungNummerTimeDate"},
        {kTriebfahrzeug, "triebfahrzeugTimeDate"},
        {kSicherung, "sicherungTimeDate"},
        {kVereinfachteBremsprobe, "vereinfachteBremsprobeTimeDate"},
        {kWagenliste, "wagenlisteTimeDate"},
    }};
    return liste;
}

ExportAssistentDaten::ExportAssistentDaten()
{
    for (const eadEintrag& e : eadEintraege()) {
        if (e.istText)
            m_texte.insert(QLatin1String(e.name), QString::fromUtf8(e.vorgabeText));
        else
            m_haken.insert(QLatin1String(e.name), e.vorgabeHaken);
    }
}

QStringList ExportAssistentDaten::schluessel()
{
    QStringList namen;
    for (const eadEintrag& e : eadEintraege())
        namen << QLatin1String(e.name);
    return namen;
}

const QString& ExportAssistentDaten::text(const char* schluessel) const
{
    static const QString leer;
    const auto it = m_texte.constFind(QLatin1String(schluessel));
    Q_ASSERT(it != m_texte.constEnd());
    return it == m_texte.constEnd() ? leer : *it;
}

bool ExportAssistentDaten::haken(const char* schluessel) const
{
    Q_ASSERT(m_haken.contains(QLatin1String(schluessel)));
    return m_haken.value(QLatin1String(schluessel));
}

void ExportAssistentDaten::setzeText(const char* schluessel, const QString& wert)
{
    Q_ASSERT(m_texte.contains(QLatin1String(schluessel)));
    m_texte.insert(QLatin1String(schluessel), wert);
    m_beruehrt.insert(QLatin1String(schluessel));
}

void ExportAssistentDaten::setzeHaken(const char* schluessel, bool wert)
{
    Q_ASSERT(m_haken.contains(QLatin1String(schluessel)));
    m_haken.insert(QLatin1String(schluessel), wert);
    m_beruehrt.insert(QLatin1String(schluessel));
}

void ExportAssistentDaten::laden(const prefs::Preferences& preferences, QDate heute)
{
    try {
        // Ticks and times of the day's train only belong to today's paper:
        // the record counts as today's when the wizard stored it today or one
        // of its activity times is of today.
        bool vonHeute = preferences.getText(QLatin1String(kGespeichertAm)) == heute.toString(Qt::ISODate);
        for (const Taetigkeit& t : taetigkeiten())
            if (const std::optional<QString> zeit = preferences.getText(eadVoll(t.zeit)))
                vonHeute = vonHeute || eadDatumEinerZeit(*zeit) == heute;

        for (const eadEintrag& e : eadEintraege()) {
            const QString name = QLatin1String(e.name);
            if (m_beruehrt.contains(name))
                continue;
            if (e.istText) {
                QString wert = preferences.getText(eadVoll(e.name)).value_or(QString::fromUtf8(e.vorgabeText));
                const bool istZeit = name.endsWith(QLatin1String("TimeDate"));
                if (istZeit && !wert.trimmed().isEmpty() && eadDatumEinerZeit(wert) != heute)
                    wert.clear();
                if (eadIstUhrzeitOhneDatum(name) && !vonHeute)
                    wert.clear();
                m_texte.insert(name, wert);
            } else {
                const bool wert = preferences.getBool(eadVoll(e.name)).value_or(e.vorgabeHaken);
                m_haken.insert(name, vonHeute ? wert : e.vorgabeHaken);
            }
        }
        m_bremszettelErstellt = haken(kWagenliste);

        Optionen& o = m_optionen;
        const auto lies = [&preferences](const char* name, bool vorgabe) {
            return preferences.getBool(eadOption(name)).value_or(vorgabe);
        };
        o.isLandscape = lies("isLandscape", o.isLandscape);
        o.shortGattung = lies("shortGattung", o.shortGattung);
        o.calcFstbKn = lies("calcFstbKn", o.calcFstbKn);
        o.rundung.ladung = lies("rundungLadung", o.rundung.ladung);
        o.rundung.gesamt = lies("rundungGesamt", o.rundung.gesamt);
        o.includeMeldezettel = lies("includeMeldezettel", o.includeMeldezettel);
        o.includeBremszettel = lies("includeBremszettel", o.includeBremszettel);
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: gespeicherte Angaben nicht lesbar: ")
                          + QString::fromUtf8(fehler.what()));
    }
}

void ExportAssistentDaten::speichern(prefs::Preferences& preferences, QDate heute) const
{
    try {
        for (const eadEintrag& e : eadEintraege()) {
            const QString name = QLatin1String(e.name);
            if (e.istText)
                preferences.setText(eadVoll(e.name), m_texte.value(name));
            else
                preferences.setBool(eadVoll(e.name), m_haken.value(name));
        }
        const Optionen& o = m_optionen;
        preferences.setBool(eadOption("isLandscape"), o.isLandscape);
        preferences.setBool(eadOption("shortGattung"), o.shortGattung);
        preferences.setBool(eadOption("calcFstbKn"), o.calcFstbKn);
        preferences.setBool(eadOption("rundungLadung"), o.rundung.ladung);
        preferences.setBool(eadOption("rundungGesamt"), o.rundung.gesamt);
        preferences.setBool(eadOption("includeMeldezettel"), o.includeMeldezettel);
        preferences.setBool(eadOption("includeBremszettel"), o.includeBremszettel);
        preferences.setText(QLatin1String(kGespeichertAm), heute.toString(Qt::ISODate));
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Angaben nicht gespeichert: ")
                          + QString::fromUtf8(fehler.what()));
    }
}

Pruefpunkte ExportAssistentDaten::pruefpunkte() const
{
    return {
        {QStringLiteral("kuppelzustand"), haken(kKuppelzustand)},
        {QStringLiteral("schlusssignal"), haken(kSchlusssignal)},
        {QStringLiteral("fdlMitgeteilt"), haken(kBefAnordnungNummer)},
        {QStringLiteral("tfzGekuppelt"), haken(kTriebfahrzeug)},
        {QStringLiteral("papiereVollzaehlig"), haken(kBefPapier)},
        {QStringLiteral("vorrichtungKontrolliert"), haken(kBeEntladevorrichtung)},
        {QStringLiteral("gefahrgutpruefung"), haken(kGefahrgutpruefung)},
        {QStringLiteral("ridKennzeichnung"), haken(kRidKennzeichnung)},
        {QStringLiteral("volleBremsprobe"), haken(kBremsprobe)},
        {QStringLiteral("vereinfachteBremsprobe"), haken(kVereinfachteBremsprobe)},
        {QStringLiteral("volleBremsprobeDurchgefuehrt"), haken(kBpDurchgefuehrt)},
        {QStringLiteral("wagenlisteErstellt"), haken(kWagenliste)},
        {QStringLiteral("bremszettelErstellt"), m_bremszettelErstellt},
    };
}

MeldezettelPdfData ExportAssistentDaten::buildMeldezettelData() const
{
    MeldezettelPdfData d;
    d.gleis = text(kGleis);
    d.isCheckedBefPapier = haken(kBefPapier);
    d.isCheckedOhneBefPapier = haken(kOhneBefPapier);
    d.isCheckedBefAnordnung = haken(kBefAnordnung);
    d.isCheckedOhneBefAnordnung = haken(kOhneBefAnordnung);
    const std::array<std::pair<bool MeldezettelPdfData::*, QString MeldezettelPdfData::*>, 10> felder = {{
        {&MeldezettelPdfData::isCheckedKuppelzustand, &MeldezettelPdfData::kuppelzustandTimeDate},
        {&MeldezettelPdfData::isCheckedWagentechnisch, &MeldezettelPdfData::wagentechnischTimeDate},
        {&MeldezettelPdfData::isCheckedGefahrgutpruefung, &MeldezettelPdfData::gefahrgutpruefungTimeDate},
        {&MeldezettelPdfData::isCheckedBremsprobe, &MeldezettelPdfData::bremsprobeTimeDate},
        {&MeldezettelPdfData::isCheckedSchlusssignal, &MeldezettelPdfData::schlusssignalTimeDate},
        {&MeldezettelPdfData::isCheckedBefAnordnungNummer, &MeldezettelPdfData::befAnordnungNummerTimeDate},
        {&MeldezettelPdfData::isCheckedTriebfahrzeug, &MeldezettelPdfData::triebfahrzeugTimeDate},
        {&MeldezettelPdfData::isCheckedSicherung, &MeldezettelPdfData::sicherungTimeDate},
        {&MeldezettelPdfData::isCheckedVereinfachteBremsprobe, &MeldezettelPdfData::vereinfachteBremsprobeTimeDate},
        {&MeldezettelPdfData::isCheckedWagenliste, &MeldezettelPdfData::wagenlisteTimeDate},
    }};
    for (size_t i = 0; i < felder.size(); ++i) {
        d.*(felder[i].first) = haken(taetigkeiten()[i].haken);
        d.*(felder[i].second) = text(taetigkeiten()[i].zeit);
    }
    d.selectedStufe = text(kSelectedStufe);
    d.zusatzarbeiten = text(kZusatzarbeiten);
    d.mbrhFpl = text(kMbrhFpl);
    d.anzAchsenLok = text(kAnzAchsenLok);
    d.eigengewichtLok = text(kEigengewichtLok);
    d.luepLok = text(kLuepLok);
    d.bremsgewGlok = text(kBremsgewGlok);
    d.bremsgewPlok = text(kBremsgewPlok);
    d.bremsstellung = QStringLiteral("P");
    // The counts of the brakes come from the list later.
    d.gebremsteAchsen = 0;
    d.wirkendeBremsen = 0;
    return d;
}

BremszettelLokDaten ExportAssistentDaten::buildLokDaten() const
{
    return {text(kMbrhFpl).trimmed(),      text(kAnzAchsenLok).trimmed(), text(kEigengewichtLok).trimmed(),
            text(kLuepLok).trimmed(),      text(kBremsgewGlok).trimmed(), text(kBremsgewPlok).trimmed()};
}

void ExportAssistentDaten::applyLok(const LokDaten& lok)
{
    setzeText(kEigengewichtLok, lok.eigengewicht);
    setzeText(kLuepLok, lok.laengeUeberPuffer);
    setzeText(kBremsgewGlok, lok.bremsgewichtG);
    setzeText(kBremsgewPlok, lok.bremsgewichtP);
    if (!lok.anzahlDerAchsen.isEmpty())
        setzeText(kAnzAchsenLok, lok.anzahlDerAchsen);
}

QHash<QString, QString> bezettelungenAus(const QList<VeylMap>& katalog)
{
    QHash<QString, QString> tabelle;
    for (const VeylMap& eintrag : katalog) {
        const QString code = eintrag.value(u"Schadcode").textForm().value_or(QString()).trimmed();
        if (code.isEmpty())
            continue;
        tabelle.insert(code, eintrag.value(u"Bezettelung").textForm().value_or(QString()).trimmed());
    }
    return tabelle;
}

QString zettelText(const QStringList& schadcodes, const QHash<QString, QString>& bezettelungen, bool laedt)
{
    if (laedt)
        return QStringLiteral("Bezettelung wird geladen …");
    if (bezettelungen.isEmpty())
        return {};
    const Bezettelungsplan plan = BezettelungPlanerService::planen(schadcodes, bezettelungen);
    QStringList namen;
    for (const ZettelPlan& blatt : plan.blaetter)
        namen << blatt.name();
    if (plan.r1Noetig)
        namen << QStringLiteral("Muster R1");
    return namen.isEmpty() ? QStringLiteral("keine Bezettelung hinterlegt") : namen.join(QStringLiteral(" + "));
}

} // namespace veyl::legacy::wagon_list_pro
