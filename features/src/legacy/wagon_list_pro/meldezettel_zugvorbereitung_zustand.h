#pragma once

#include "legacy/wagon_list_pro/meldezettel_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

struct LokDaten;
struct MeldezettelPdfData;

// What the train-preparation page is opened with; everything may be absent.
// The catalogue passes nothing, the wagon-list screens the train data and
// totals of their list, a shift report only a stored record.
struct ZugvorbereitungEingaben {
    std::optional<QString> zugnummer;
    std::optional<QString> datum;
    std::optional<QString> abBetriebsstelle;
    std::optional<QString> ersteWagennummer;
    std::optional<QString> bestimmungsbahnhofKuerzel;
    std::optional<QString> zugfuehrer;
    std::optional<QString> letzteWagennummer;
    std::optional<int> anzahlBremsenComposid;
    std::optional<int> anzahlBremsenD;
    std::optional<QList<VeylMap>> wagonList;
    std::optional<double> wagenzugGewicht;
    std::optional<double> wagenzugBremsgewicht;
    std::optional<int> wagenzugAchsen;
    std::optional<double> wagenzugLaenge;
    std::optional<int> anzahlWagen;
    std::optional<QString> bremsstellung;
    std::optional<int> gebremsteAchsen;
    std::optional<int> wirkendeBremsen;
    std::optional<QMap<QString, VeylMap>> cache;
    std::optional<MeldezettelModel> meldezettel;
    // A stored record of the user to read and show, when the opener has its
    // id only; like `meldezettel` it opens the page without the draft.
    std::optional<QString> meldezettelId;
};

// The text fields of the page besides the ten activity times.
enum class ZvText {
    Zugnummer,
    Datum,
    Betriebsstelle,
    ErstelltDurch,
    Zugfuehrer,
    Gleis,
    ErsteWagennummer,
    LetzteWagennummer,
    Bemerkungen,
    EinsatzVon,
    EinsatzBis,
    Evu,
    BaNummern,
    Zusatzarbeiten,
    MbrhFpl,
    AnzAchsenLok,
    EigengewichtLok,
    LuepLok,
    BremsgewGlok,
    BremsgewPlok,
};
inline constexpr int kZvTextAnzahl = 20;
inline constexpr int kZvTaetigkeiten = 10;
inline constexpr int kZvPapiere = 4;

// One of the ten preparation activities: its check box, its order line for
// the train driver and its label in the e-mail summary.
struct ZvTaetigkeitText {
    QString beschriftung; // the check box (row 2 is built around the stage)
    QString auftrag;      // the order line; row 2 holds "%1" for the stage
    QString zusammenfassung;
};
const ZvTaetigkeitText& zvTaetigkeitText(int index);
// The labels of the four papers and orders check boxes.
QString zvPapierText(int index);

// The activities as the e-mail's summary lists them: done (with a time),
// open (neither marked nor timed) and marked as orders to the train driver.
struct ZvZusammenfassung {
    QStringList erledigt;
    QStringList offen;
    QStringList markiert;
};

// The whole state of the train-preparation page without its widgets: the
// thirty texts, the marks, the stage, the draft in the device preferences
// and the order in which the page fills itself when it opens.
class ZugvorbereitungZustand {
public:
    static constexpr const char* kEntwurfPraefix = "standalone_meldezettel_v4_";
    static constexpr const char* kPlatzhalterName = "Placeholder User";
    static constexpr const char* kTrenner = "\n\nWeitere Arbeiten:\n";
    static constexpr const char* kAuftragKopf = "Auftrag an Tf:";

    ZugvorbereitungZustand() = default;
    // Draft mode: the page was opened without a stored record.
    explicit ZugvorbereitungZustand(ZugvorbereitungEingaben eingaben);

    const ZugvorbereitungEingaben& eingaben() const { return m_eingaben; }
    bool mitEntwurf() const { return m_mitEntwurf; }

    const QString& text(ZvText feld) const { return m_texte[static_cast<int>(feld)]; }
    void setzeText(ZvText feld, const QString& wert) { m_texte[static_cast<int>(feld)] = wert; }
    const QString& zeit(int taetigkeit) const { return m_zeiten[taetigkeit]; }
    void setzeZeit(int taetigkeit, const QString& wert) { m_zeiten[taetigkeit] = wert; }
    bool erledigt(int taetigkeit) const { return m_taetigkeiten[taetigkeit]; }
    bool papier(int index) const { return m_papiere[index]; }
    const QString& stufe() const { return m_stufe; }
    bool stufeGewaehlt() const { return m_stufeGewaehlt; }
    // The stage choice asks for attention until a stage was chosen or a
    // stored record was loaded.
    bool stufeHervorheben() const { return !m_stufeGewaehlt; }
    bool schaedenUebermittelt() const { return m_schaedenUebermittelt; }
    void setzeSchaedenUebermittelt(bool wert) { m_schaedenUebermittelt = wert; }
    const QString& eigenerText() const { return m_eigenerText; }
    const std::optional<QString>& recordId() const { return m_recordId; }
    void setzeRecordId(std::optional<QString> id) { m_recordId = std::move(id); }
    // "BA Nummer(n)" is shown while activity 6 is checked.
    bool baNummernSichtbar() const { return m_taetigkeiten[5]; }
    // The axle choice shows the field's text when it is 2, 4, 6 or 8.
    std::optional<QString> achsenAuswahl() const;

    // Check boxes and the stage; each recomposes the additional works.
    void setzeTaetigkeit(int taetigkeit, bool wert);
    void setzePapier(int index, bool wert);
    // An empty choice counts as "1".
    void waehleStufe(const QString& stufe);
    // An edit of the additional-works field: the text stays as typed, the
    // user's own part is taken from it.
    void zusatzarbeitenBearbeitet(const QString& text);
    // Rewrites the additional works from the checked activities and the
    // user's own text.
    void zusatzarbeitenNeu();
    QString auftragsTeil() const;

    // Opening: the inputs, then the draft (in draft mode, from preferences;
    // none or null reads every default), then the signed-in user's name
    // (display name, else e-mail; none when signed out), today's date and
    // the stored record.
    void oeffnen(const prefs::Preferences* preferences, const std::optional<QString>& nutzerName, QDate heute);
    // Puts a stored record into the page; the draft-only fields stay.
    void ladeModel(const MeldezettelModel& record);
    // The reset: every record field emptied, marks off, stage "1", own text
    // empty, today's date and the user's name; record id, draft-only
    // fields and the stage marker stay.
    void zuruecksetzen(const std::optional<QString>& nutzerName, QDate heute);
    // All ten activity times to the given moment; marks and date stay.
    void alleZeitenAuf(const QDateTime& jetzt);
    // Takes a locomotive's figures; the axles only when 2, 4, 6 or 8, the
    // timetable's brake percentage never.
    void lokUebernehmen(const LokDaten& lok);

    // The 46 draft entries in their fixed order; nothing outside draft
    // mode or without preferences.
    void entwurfSpeichern(prefs::Preferences* preferences) const;
    void entwurfLesen(const prefs::Preferences& preferences);

    ZvZusammenfassung zusammenfassung() const;

    // The record a save stores: texts as typed, the user as owner.
    MeldezettelModel alsModel(const QString& userId, const QString& tenantId, const DateTime& erstelltAm) const;
    // The print record of the checklist and brake sheet.
    MeldezettelPdfData buildMeldezettelPdfData() const;

    // The user's own part of an additional-works text: after the last
    // separator; else the whole text unless it starts with the generated
    // order part; else the part kept so far.
    static QString eigenerTextAus(const QString& text, const QString& bisher);
    // The leading digits, at most one comma or point and two digits.
    static QString dezimalFilter(const QString& text);
    static QString zeitText(const QDateTime& zeit);
    // The short code ("B") of the first operating point whose name ("A")
    // equals the trimmed name exactly; empty when none.
    static QString bahnhofKuerzel(const QList<VeylMap>& betriebsstellen, const QString& name);
    // The destination name of the first wagon that names one: of each
    // wagon only the first present key of the destination keys counts.
    static std::optional<QString> zielName(const QList<VeylMap>& wagen);

private:
    ZugvorbereitungEingaben m_eingaben;
    bool m_mitEntwurf = true;
    std::array<QString, kZvTextAnzahl> m_texte;
    std::array<QString, kZvTaetigkeiten> m_zeiten;
    std::array<bool, kZvTaetigkeiten> m_taetigkeiten{};
    std::array<bool, kZvPapiere> m_papiere{};
    QString m_stufe = QStringLiteral("1");
    bool m_stufeGewaehlt = false;
    bool m_schaedenUebermittelt = false;
    QString m_eigenerText;
    std::optional<QString> m_recordId;
};

} // namespace veyl::legacy::wagon_list_pro
