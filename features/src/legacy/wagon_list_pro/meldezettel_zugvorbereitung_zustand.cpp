#include "meldezettel_zugvorbereitung_zustand.h"

#include "lok_auswahl.h"
#include "meldezettel_pdf_data.h"

#include "prefs/preferences.h"
#include "rail/wagon_number.h"

#include <QLocale>

namespace veyl::legacy::wagon_list_pro {

namespace {

// The activities under their stored names, in page order.
constexpr std::array<const char*, kZvTaetigkeiten> kTaetigkeitNamen = {
    "Kuppelzustand",  "Wagentechnisch",     "Gefahrgutpruefung", "Bremsprobe", "Schlusssignal",
    "BefAnordnungNummer", "Triebfahrzeug", "Sicherung",         "VereinfachteBremsprobe", "Wagenliste",
};

template <typename Record>
struct Felder {
    std::array<bool Record::*, kZvTaetigkeiten> marken;
    std::array<QString Record::*, kZvTaetigkeiten> zeiten;
    std::array<bool Record::*, kZvPapiere> papiere;
};

template <typename R>
constexpr Felder<R> felderVon()
{
    return Felder<R>{
        {&R::isCheckedKuppelzustand, &R::isCheckedWagentechnisch, &R::isCheckedGefahrgutpruefung,
         &R::isCheckedBremsprobe, &R::isCheckedSchlusssignal, &R::isCheckedBefAnordnungNummer,
         &R::isCheckedTriebfahrzeug, &R::isCheckedSicherung, &R::isCheckedVereinfachteBremsprobe,
         &R::isCheckedWagenliste},
        {&R::kuppelzustandTimeDate, &R::wagentechnischTimeDate, &R::gefahrgutpruefungTimeDate,
         &R::bremsprobeTimeDate, &R::schlusssignalTimeDate, &R::befAnordnungNummerTimeDate,
         &R::triebfahrzeugTimeDate, &R::sicherungTimeDate, &R::vereinfachteBremsprobeTimeDate,
         &R::wagenlisteTimeDate},
        {&R::isCheckedBefPapier, &R::isCheckedOhneBefPapier, &R::isCheckedBefAnordnung,
         &R::isCheckedOhneBefAnordnung},
    };
}

// The stored record's texts that the page shows in its own fields.
struct TextFeld {
    ZvText feld;
    QString MeldezettelModel::*model;
};
const std::array<TextFeld, 15> kModelTexte = {{
    {ZvText::Zugnummer, &MeldezettelModel::zugnummer},
    {ZvText::Datum, &MeldezettelModel::datum},
    {ZvText::Betriebsstelle, &MeldezettelModel::betriebsstelle},
    {ZvText::ErstelltDurch, &MeldezettelModel::erstellerName},
    {ZvText::Zugfuehrer, &MeldezettelModel::zugfuehrer},
    {ZvText::Gleis, &MeldezettelModel::gleis},
    {ZvText::ErsteWagennummer, &MeldezettelModel::ersteWagennummer},
    {ZvText::LetzteWagennummer, &MeldezettelModel::letzteWagennummer},
    {ZvText::Bemerkungen, &MeldezettelModel::bemerkungen},
    {ZvText::Zusatzarbeiten, &MeldezettelModel::zusatzarbeiten},
    {ZvText::MbrhFpl, &MeldezettelModel::mbrhFpl},
    {ZvText::AnzAchsenLok, &MeldezettelModel::anzAchsenLok},
    {ZvText::EigengewichtLok, &MeldezettelModel::eigengewichtLok},
    {ZvText::LuepLok, &MeldezettelModel::luepLok},
    {ZvText::BremsgewGlok, &MeldezettelModel::bremsgewGlok},
}};

constexpr std::array<ZvText, 6> kLokFelder = {ZvText::MbrhFpl,         ZvText::AnzAchsenLok, ZvText::EigengewichtLok,
                                              ZvText::LuepLok,         ZvText::BremsgewGlok, ZvText::BremsgewPlok};

// One entry of the draft: a text or a flag of the page.
template <typename Text, typename Flag>
struct EntwurfEintrag {
    QString schluessel;
    Text* text = nullptr;
    Flag* flag = nullptr;
    QString vorgabe;
};

QString kleinAnfang(const char* name)
{
    QString text = QString::fromLatin1(name);
    text[0] = text[0].toLower();
    return text;
}

QString wagennummerAnzeige(const QString& eingabe)
{
    return eingabe.isEmpty() ? eingabe : rail::WagonNumber::formatDigits(eingabe);
}

} // namespace

const ZvTaetigkeitText& zvTaetigkeitText(int index)
{
    static const std::array<ZvTaetigkeitText, kZvTaetigkeiten> texte = {{
        {QStringLiteral("1.Ordnungsgemäßer Kuppelzustand geprüft"),
         QStringLiteral("1. Ordnungsgemäßer Kuppelzustand prüfen."), QStringLiteral("Kuppelzustand geprüft")},
        {QStringLiteral("2. Wagentechnische Behandlung Stufe "),
         QStringLiteral("2. Wagentechnische Behandlung Stufe %1 durchführen."),
         QStringLiteral("Wagentechnische Beh. Stufe ")},
        {QStringLiteral("3. Gefahrgutprüfung nach RID durchgeführt"),
         QStringLiteral("3. Gefahrgutprüfung nach RID durchführen."), QStringLiteral("Gefahrgutprüfung (RID)")},
        {QStringLiteral("4. Volle Bremsprobe durchgeführt"), QStringLiteral("4. Volle Bremsprobe durchführen."),
         QStringLiteral("Volle Bremsprobe")},
        {QStringLiteral("5. Schlusssignal angebracht"), QStringLiteral("5. Schlusssignal anbringen."),
         QStringLiteral("Schlusssignal angebracht")},
        {QStringLiteral("6. Nummer der Beförderungsanordnung(en) Fdl mitgeteilt"),
         QStringLiteral("6. Nummer der Beförderungsanordnung(en) Fdl mitteilen."),
         QStringLiteral("Bef.-Anordnung an Fdl")},
        {QStringLiteral("7. Triebfahrzeug(e) gekuppelt"), QStringLiteral("7. Triebfahrzeug(e) kuppeln."),
         QStringLiteral("Tfz gekuppelt")},
        {QStringLiteral("8. Sicherung aufgehoben"), QStringLiteral("8. Sicherung aufheben."),
         QStringLiteral("Sicherung aufgehoben")},
        {QStringLiteral("9. Vereinfachte Bremsprobe durchgeführt"),
         QStringLiteral("9. Vereinfachte Bremsprobe durchführen."), QStringLiteral("Vereinfachte Bremsprobe")},
        {QStringLiteral("10. Wagenliste erstellt"), QStringLiteral("10. Wagenliste erstellen/übergeben."),
         QStringLiteral("Wagenliste erstellt")},
    }};
    return texte.at(index);
}

QString zvPapierText(int index)
{
    static const std::array<QString, kZvPapiere> texte = {
        QStringLiteral("Beförderungs-/Begleitpapiere vollzählig"),
        QStringLiteral("Zug verkehrt ohne Beförderungs-/Begleitpapiere"),
        QStringLiteral("Beförderungsanordnung(en) vollzählig"),
        QStringLiteral("Zug verkehrt mit Dauer-Beförderungsanordnung..."),
    };
    return texte.at(index);
}

ZugvorbereitungZustand::ZugvorbereitungZustand(ZugvorbereitungEingaben eingaben)
    : m_eingaben(std::move(eingaben)),
      m_mitEntwurf(!m_eingaben.meldezettel.has_value() && !m_eingaben.meldezettelId.has_value())
{
}

std::optional<QString> ZugvorbereitungZustand::achsenAuswahl() const
{
    const QString& achsen = text(ZvText::AnzAchsenLok);
    if (achsen == u"2" || achsen == u"4" || achsen == u"6" || achsen == u"8")
        return achsen;
    return std::nullopt;
}

void ZugvorbereitungZustand::setzeTaetigkeit(int taetigkeit, bool wert)
{
    m_taetigkeiten.at(taetigkeit) = wert;
    zusatzarbeitenNeu();
}

void ZugvorbereitungZustand::setzePapier(int index, bool wert)
{
    m_papiere.at(index) = wert;
    zusatzarbeitenNeu();
}

void ZugvorbereitungZustand::waehleStufe(const QString& stufe)
{
    m_stufeGewaehlt = true;
    m_stufe = stufe.isEmpty() ? QStringLiteral("1") : stufe;
    if (m_taetigkeiten[1])
        zusatzarbeitenNeu();
}

void ZugvorbereitungZustand::zusatzarbeitenBearbeitet(const QString& text)
{
    setzeText(ZvText::Zusatzarbeiten, text);
    m_eigenerText = eigenerTextAus(text, m_eigenerText);
}

QString ZugvorbereitungZustand::auftragsTeil() const
{
    QStringList zeilen;
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        if (!m_taetigkeiten[i])
            continue;
        const QString& auftrag = zvTaetigkeitText(i).auftrag;
        zeilen << (i == 1 ? auftrag.arg(m_stufe) : auftrag);
    }
    if (zeilen.isEmpty())
        return {};
    return QLatin1String(kAuftragKopf) + u'\n' + zeilen.join(u'\n');
}

void ZugvorbereitungZustand::zusatzarbeitenNeu()
{
    const QString auftrag = auftragsTeil();
    QString text;
    if (m_eigenerText.isEmpty())
        text = auftrag;
    else if (auftrag.isEmpty())
        text = m_eigenerText;
    else
        text = auftrag + QLatin1String(kTrenner) + m_eigenerText;
    setzeText(ZvText::Zusatzarbeiten, text);
}

QString ZugvorbereitungZustand::eigenerTextAus(const QString& text, const QString& bisher)
{
    const QLatin1String trenner(kTrenner);
    const qsizetype stelle = text.lastIndexOf(trenner);
    if (stelle >= 0)
        return text.mid(stelle + trenner.size());
    if (!text.startsWith(QLatin1String(kAuftragKopf)))
        return text;
    return bisher;
}

QString ZugvorbereitungZustand::dezimalFilter(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && (text[i] == u',' || text[i] == u'.')) {
        ++i;
        int nachkomma = 0;
        while (i < text.size() && nachkomma < 2 && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++nachkomma;
        }
    }
    return text.left(i);
}

QString ZugvorbereitungZustand::zeitText(const QDateTime& zeit)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(zeit, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ZugvorbereitungZustand::bahnhofKuerzel(const QList<VeylMap>& betriebsstellen, const QString& name)
{
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty())
        return {};
    for (const VeylMap& stelle : betriebsstellen) {
        if (stelle.value(QStringLiteral("A")).textForm().value_or(QString()) == gesucht)
            return stelle.value(QStringLiteral("B")).textForm().value_or(QString());
    }
    return {};
}

std::optional<QString> ZugvorbereitungZustand::zielName(const QList<VeylMap>& wagen)
{
    static const QStringList schluessel = {QStringLiteral("Bestimmungsbahnhof"), QStringLiteral("bestimmungsbahnhof"),
                                           QStringLiteral("Empfangsbahnhof"), QStringLiteral("Zielbahnhof"),
                                           QStringLiteral("Bestimmung")};
    for (const VeylMap& w : wagen) {
        for (const QString& key : schluessel) {
            if (!w.contains(key))
                continue;
            const QString text = w.value(key).textForm().value_or(QString());
            if (!text.trimmed().isEmpty())
                return text;
            break;
        }
    }
    return std::nullopt;
}

void ZugvorbereitungZustand::oeffnen(const prefs::Preferences* preferences, const std::optional<QString>& nutzerName,
                                     QDate heute)
{
    const ZugvorbereitungEingaben& e = m_eingaben;
    // 1. From the inputs.
    setzeText(ZvText::Zugnummer, e.zugnummer.value_or(QString()));
    setzeText(ZvText::Datum, e.datum.value_or(QString()));
    setzeText(ZvText::Betriebsstelle, e.abBetriebsstelle.value_or(QString()));
    setzeText(ZvText::Zugfuehrer, e.zugfuehrer.value_or(QString()));
    setzeText(ZvText::ErsteWagennummer, wagennummerAnzeige(e.ersteWagennummer.value_or(QString())));
    setzeText(ZvText::LetzteWagennummer, wagennummerAnzeige(e.letzteWagennummer.value_or(QString())));

    // 2. The draft replaces them.
    if (m_mitEntwurf) {
        if (preferences)
            entwurfLesen(*preferences);
        else
            entwurfLesen(prefs::MemoryPreferences());
    }

    // 3.1 Opened from a wagon list: the activity part starts anew.
    if (e.zugnummer) {
        for (ZvText feld : {ZvText::Gleis, ZvText::Bemerkungen})
            setzeText(feld, {});
        for (ZvText feld : kLokFelder)
            setzeText(feld, {});
        m_zeiten.fill(QString());
        m_taetigkeiten.fill(false);
        m_papiere.fill(false);
        m_stufe = QStringLiteral("1");
        m_stufeGewaehlt = false;
        m_eigenerText.clear();
    }
    // 3.2 The inputs over the draft.
    if (e.zugnummer)
        setzeText(ZvText::Zugnummer, *e.zugnummer);
    if (e.datum)
        setzeText(ZvText::Datum, *e.datum);
    if (e.abBetriebsstelle)
        setzeText(ZvText::Betriebsstelle, *e.abBetriebsstelle);
    if (e.ersteWagennummer)
        setzeText(ZvText::ErsteWagennummer, wagennummerAnzeige(*e.ersteWagennummer));
    if (e.letzteWagennummer)
        setzeText(ZvText::LetzteWagennummer, wagennummerAnzeige(*e.letzteWagennummer));
    if (e.zugfuehrer && !e.zugfuehrer->isEmpty())
        setzeText(ZvText::Zugfuehrer, *e.zugfuehrer);
    // 3.3 The signed-in user's name.
    const QString& ersteller = text(ZvText::ErstelltDurch);
    if (nutzerName && (ersteller.isEmpty() || ersteller == QLatin1String(kPlatzhalterName)))
        setzeText(ZvText::ErstelltDurch, *nutzerName);
    // 3.4 Today.
    if (text(ZvText::Datum).isEmpty())
        setzeText(ZvText::Datum, heute.toString(QStringLiteral("dd.MM.yyyy")));
    // 3.5 The additional works from the marks and the own text.
    zusatzarbeitenNeu();
    // 3.7 A stored record wins.
    if (e.meldezettel)
        ladeModel(*e.meldezettel);
}

void ZugvorbereitungZustand::ladeModel(const MeldezettelModel& record)
{
    static const Felder<MeldezettelModel> felder = felderVon<MeldezettelModel>();
    m_recordId = record.id;
    for (const TextFeld& t : kModelTexte)
        setzeText(t.feld, record.*(t.model));
    setzeText(ZvText::BremsgewPlok, record.bremsgewPlok);
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        m_taetigkeiten[i] = record.*(felder.marken[i]);
        m_zeiten[i] = record.*(felder.zeiten[i]);
    }
    for (int i = 0; i < kZvPapiere; ++i)
        m_papiere[i] = record.*(felder.papiere[i]);
    m_stufe = record.selectedStufe;
    m_eigenerText = eigenerTextAus(record.zusatzarbeiten, m_eigenerText);
    m_stufeGewaehlt = true;
}

void ZugvorbereitungZustand::zuruecksetzen(const std::optional<QString>& nutzerName, QDate heute)
{
    for (const TextFeld& t : kModelTexte)
        setzeText(t.feld, {});
    setzeText(ZvText::BremsgewPlok, {});
    m_zeiten.fill(QString());
    m_taetigkeiten.fill(false);
    m_papiere.fill(false);
    m_stufe = QStringLiteral("1");
    m_eigenerText.clear();
    setzeText(ZvText::Datum, heute.toString(QStringLiteral("dd.MM.yyyy")));
    setzeText(ZvText::ErstelltDurch, nutzerName.value_or(QString()));
    zusatzarbeitenNeu();
}

void ZugvorbereitungZustand::alleZeitenAuf(const QDateTime& jetzt)
{
    m_zeiten.fill(zeitText(jetzt));
}

void ZugvorbereitungZustand::lokUebernehmen(const LokDaten& lok)
{
    setzeText(ZvText::EigengewichtLok, lok.eigengewicht);
    setzeText(ZvText::LuepLok, lok.laengeUeberPuffer);
    setzeText(ZvText::BremsgewGlok, lok.bremsgewichtG);
    setzeText(ZvText::BremsgewPlok, lok.bremsgewichtP);
    if (const std::optional<QString> achsen = lok.achsenFuerZugvorbereitung())
        setzeText(ZvText::AnzAchsenLok, *achsen);
}

namespace {

// The 46 entries in the order they are written, bound to a state's members.
template <typename Text, typename Flag, typename Texte, typename Zeiten, typename Marken, typename Papiere>
QList<EntwurfEintrag<Text, Flag>> entwurfsEintraege(Texte& texte, Zeiten& zeiten, Marken& marken, Papiere& papiere,
                                                    Text& stufe, Flag& schaeden)
{
    using Eintrag = EntwurfEintrag<Text, Flag>;
    const QString p = QLatin1String(ZugvorbereitungZustand::kEntwurfPraefix);
    auto t = [&](const char* name, ZvText feld, QString vorgabe = {}) {
        return Eintrag{p + QLatin1String(name), &texte[static_cast<int>(feld)], nullptr, std::move(vorgabe)};
    };
    QList<Eintrag> e = {
        t("zugnummerController", ZvText::Zugnummer),
        t("datumController", ZvText::Datum),
        t("nutzerNachnameController", ZvText::ErstelltDurch, QLatin1String(ZugvorbereitungZustand::kPlatzhalterName)),
        t("bemerkungenController", ZvText::Bemerkungen),
        t("zugFuehrerController", ZvText::Zugfuehrer),
        t("veylNumberController", ZvText::Gleis),
        t("abgangsbetriebsstelleController", ZvText::Betriebsstelle),
        t("ersteWagennummerController", ZvText::ErsteWagennummer),
        t("letzteWagennummerController", ZvText::LetzteWagennummer),
    };
    const std::array<const char*, kZvPapiere> papierNamen = {"isCheckedBefPapier", "isCheckedOhneBefPapier",
                                                             "isCheckedBefAnordnung", "isCheckedOhneBefAnordnung"};
    for (int i = 0; i < kZvPapiere; ++i)
        e << Eintrag{p + QLatin1String(papierNamen[i]), nullptr, &papiere[i], {}};
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        e << Eintrag{p + QLatin1String("isChecked") + QLatin1String(kTaetigkeitNamen[i]), nullptr, &marken[i],
                            {}};
        e << Eintrag{p + kleinAnfang(kTaetigkeitNamen[i]) + QLatin1String("TimeDate"), &zeiten[i], nullptr, {}};
        if (i == 1)
            e << Eintrag{p + QLatin1String("selectedStufe"), &stufe, nullptr, QStringLiteral("1")};
    }
    e << t("einsatzVonController", ZvText::EinsatzVon) << t("einsatzBisController", ZvText::EinsatzBis)
      << t("evuController", ZvText::Evu) << t("befoerderungsAnordnungController", ZvText::BaNummern);
    e << Eintrag{p + QLatin1String("isCheckedSchaedenUebermittelt"), nullptr, &schaeden, {}};
    e << t("zusatzarbeitenController", ZvText::Zusatzarbeiten) << t("mbrhFplController", ZvText::MbrhFpl)
      << t("anzAchsenLokController", ZvText::AnzAchsenLok) << t("eigengewichtLokController", ZvText::EigengewichtLok)
      << t("luepLokController", ZvText::LuepLok) << t("bremsgewGlokController", ZvText::BremsgewGlok)
      << t("bremsgewPlokController", ZvText::BremsgewPlok);
    return e;
}

} // namespace

void ZugvorbereitungZustand::entwurfSpeichern(prefs::Preferences* preferences) const
{
    if (!m_mitEntwurf || !preferences)
        return;
    const auto eintraege = entwurfsEintraege<const QString, const bool>(m_texte, m_zeiten, m_taetigkeiten, m_papiere,
                                                                        m_stufe, m_schaedenUebermittelt);
    for (const auto& eintrag : eintraege) {
        if (eintrag.text)
            preferences->setText(eintrag.schluessel, *eintrag.text);
        else
            preferences->setBool(eintrag.schluessel, *eintrag.flag);
    }
}

void ZugvorbereitungZustand::entwurfLesen(const prefs::Preferences& preferences)
{
    const auto eintraege = entwurfsEintraege<QString, bool>(m_texte, m_zeiten, m_taetigkeiten, m_papiere, m_stufe,
                                                            m_schaedenUebermittelt);
    for (const auto& eintrag : eintraege) {
        if (eintrag.text)
            *eintrag.text = preferences.getText(eintrag.schluessel).value_or(eintrag.vorgabe);
        else
            *eintrag.flag = preferences.getBool(eintrag.schluessel).value_or(false);
    }
    m_eigenerText = eigenerTextAus(text(ZvText::Zusatzarbeiten), m_eigenerText);
}

ZvZusammenfassung ZugvorbereitungZustand::zusammenfassung() const
{
    ZvZusammenfassung z;
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        QString label = zvTaetigkeitText(i).zusammenfassung;
        if (i == 1)
            label += m_stufe;
        if (!m_zeiten[i].isEmpty())
            z.erledigt << label + QStringLiteral("\n(") + m_zeiten[i] + u')';
        if (!m_taetigkeiten[i] && m_zeiten[i].isEmpty())
            z.offen << label;
        if (m_taetigkeiten[i])
            z.markiert << label;
    }
    return z;
}

MeldezettelModel ZugvorbereitungZustand::alsModel(const QString& userId, const QString& tenantId,
                                                  const DateTime& erstelltAm) const
{
    static const Felder<MeldezettelModel> felder = felderVon<MeldezettelModel>();
    MeldezettelModel record;
    record.id = m_recordId;
    record.userId = userId;
    record.tenantId = tenantId;
    for (const TextFeld& t : kModelTexte)
        record.*(t.model) = text(t.feld);
    record.bremsgewPlok = text(ZvText::BremsgewPlok);
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        record.*(felder.marken[i]) = m_taetigkeiten[i];
        record.*(felder.zeiten[i]) = m_zeiten[i];
    }
    for (int i = 0; i < kZvPapiere; ++i)
        record.*(felder.papiere[i]) = m_papiere[i];
    record.selectedStufe = m_stufe;
    record.erstelltAm = erstelltAm;
    return record;
}

MeldezettelPdfData ZugvorbereitungZustand::buildMeldezettelPdfData() const
{
    static const Felder<MeldezettelPdfData> felder = felderVon<MeldezettelPdfData>();
    MeldezettelPdfData d;
    d.zugnummer = text(ZvText::Zugnummer);
    d.datum = text(ZvText::Datum);
    d.abBetriebsstelle = text(ZvText::Betriebsstelle);
    d.gleis = text(ZvText::Gleis);
    d.erstellerName = text(ZvText::ErstelltDurch);
    d.ersteWagennummer = text(ZvText::ErsteWagennummer);
    d.letzteWagennummer = text(ZvText::LetzteWagennummer);
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        d.*(felder.marken[i]) = m_taetigkeiten[i];
        d.*(felder.zeiten[i]) = m_zeiten[i];
    }
    for (int i = 0; i < kZvPapiere; ++i)
        d.*(felder.papiere[i]) = m_papiere[i];
    d.selectedStufe = m_stufe;
    d.zusatzarbeiten = text(ZvText::Zusatzarbeiten);
    d.mbrhFpl = text(ZvText::MbrhFpl);
    d.anzAchsenLok = text(ZvText::AnzAchsenLok);
    d.eigengewichtLok = text(ZvText::EigengewichtLok);
    d.luepLok = text(ZvText::LuepLok);
    d.bremsgewGlok = text(ZvText::BremsgewGlok);
    d.bremsgewPlok = text(ZvText::BremsgewPlok);
    const ZugvorbereitungEingaben& e = m_eingaben;
    d.wagenzugGewicht = e.wagenzugGewicht.value_or(0.0);
    d.wagenzugBremsgewicht = e.wagenzugBremsgewicht.value_or(0.0);
    d.wagenzugAchsen = e.wagenzugAchsen.value_or(0);
    d.wagenzugLaenge = e.wagenzugLaenge.value_or(0.0);
    d.anzahlWagen = e.anzahlWagen.value_or(0);
    d.bremsstellung = e.bremsstellung.value_or(QStringLiteral("P"));
    d.anzahlBremsenD = e.anzahlBremsenD.value_or(0);
    d.anzahlBremsenComposid = e.anzahlBremsenComposid.value_or(0);
    d.gebremsteAchsen = e.gebremsteAchsen;
    d.wirkendeBremsen = e.wirkendeBremsen;
    return d;
}

} // namespace veyl::legacy::wagon_list_pro
