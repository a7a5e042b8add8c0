#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::legacy::month_editor {

// The month editor's own list of operating points: a copy of the shipped
// operating-point file ("betriebsstellen_mit_koordinaten.json") kept per
// tenant in the program's data folder, to which the office adds the place
// names it types into the location search. Only this list is written; the
// shipped file stays as it is.
//
// Content: a JSON object whose list "bahnhof" holds objects with the long
// name "A" and the short code "B" (other keys of an entry and other
// top-level keys are carried along unchanged). The file is written in two
// cases only: its first creation (a copy of the shipped text) and a new
// place name; both go through a temporary file that replaces the old one at
// once, so a failed write leaves the old file. A file that cannot be read or
// is no JSON object is never overwritten.
class BetriebsstellenDatei {
public:
    static constexpr const char* kDateiName = "betriebsstellen_mit_koordinaten.json";

    // `pfad`: the list file; `geliefert`: the folder of the shipped data
    // files (empty: the program's own).
    explicit BetriebsstellenDatei(QString pfad, QString geliefert = {});

    // The list file of a tenant: the program's data folder, the tenant id as
    // one folder (a tenant id that is no safe path segment gets "_"), then
    // the file name.
    static QString pfadFuer(const QString& mandant);

    const QString& pfad() const { return m_pfad; }
    bool vorhanden() const;

    // Creates the file from the shipped text when it does not exist yet.
    // Failures are logged "Fehler beim Kopieren der Einsatzort-JSON: " and
    // leave no file.
    void sicherstellen() const;

    // The long names of the list, empty ones left out, sorted by the
    // lower-cased text; duplicates stay. Creates the file first when it is
    // missing. None (logged "Fehler beim Laden der Einsatzorte: ") when the
    // file is unreadable or no JSON object, and none without a list
    // "bahnhof"; an empty file gives none too.
    std::optional<QStringList> namen() const;

    // Adds the name as typed ("A" = name, "B" = "") unless an entry's long
    // name equals it ignoring case, or the name is blank. True when written.
    // Refuses (StateError) a file that cannot be read, is no JSON object or
    // whose "bahnhof" is there but no list, and passes on write failures; the
    // file stays as it was then.
    bool hinzufuegen(const QString& name) const;

    // The names of a list text, as `namen` gives them (StateError or
    // VeylJsonError for an unreadable text; none without a list).
    static std::optional<QStringList> namenAus(const QByteArray& json);

private:
    void schreiben(const QByteArray& inhalt) const;

    QString m_pfad;
    QString m_geliefert;
};

} // namespace veyl::legacy::month_editor
