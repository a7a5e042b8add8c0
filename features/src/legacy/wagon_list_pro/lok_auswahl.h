#pragma once

#include "legacy/wagon_list_pro/pro_daten.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace veyl::legacy::wagon_list_pro {

// The locomotive figures of a chosen locomotive, ready for text inputs
// (numbers with a decimal comma).
struct LokDaten {
    QString baureihennummer;
    QString eigengewicht;
    QString laengeUeberPuffer;
    QString bremsgewichtG;
    QString bremsgewichtP;
    QString anzahlDerAchsen;

    // Never fails: a missing value gives an empty text; the weight falls
    // back to "Eigengew. [t]".
    static LokDaten fromRecord(const VeylMap& record);
    // The axle count the train-preparation page takes over: only exactly
    // "2", "4", "6" or "8"; any other value leaves its field as it is.
    std::optional<QString> achsenFuerZugvorbereitung() const;

    bool operator==(const LokDaten&) const = default;
};

// Where the pickers read the locomotive database and the dialog adds to it;
// by default the storage facade.
struct LokDatenbank {
    std::function<QCoro::Task<QList<VeylMap>>()> loks;
    std::function<QCoro::Task<LokNeuanlage>(VeylMap)> speichereLok;

    static LokDatenbank aus(ProDaten daten = ProDaten());
};

// One record per series (trimmed; the first as loaded), without records of
// no series, sorted by the series text.
QList<VeylMap> lokProBaureihe(const QList<VeylMap>& records);
// The series picker's search: the series in lower case contains the search
// text in lower case (not trimmed).
QList<VeylMap> lokBaureihenTreffer(const QList<VeylMap>& records, const QString& suche);
// The full picker's search: trimmed and in lower case, in the number or the
// series; an empty search keeps all.
QList<VeylMap> lokTreffer(const QList<VeylMap>& records, const QString& suche);
// The series in a locomotive number: digits 6 to 8 of its digits when more
// than ten digits are there, else empty.
QString baureiheAusLoknummerUtils(const QString& nummer);
// The comparison key of a locomotive number: without white space and hyphens.
QString lokNummerSchluessel(const QString& nummer);

// The series picker: one locomotive per series; the chosen one's figures,
// or none when the database is empty or unreadable (a snack bar says so) or
// the user cancels.
QCoro::Task<std::optional<LokDaten>> showLokAuswahl(QPointer<QWidget> context,
                                                    LokDatenbank datenbank = LokDatenbank::aus());
// Every locomotive with a search over number and series; the chosen record
// unchanged, or none.
QCoro::Task<std::optional<VeylMap>> showLocoPicker(QPointer<QWidget> context,
                                                   LokDatenbank datenbank = LokDatenbank::aus());
// Enters a locomotive that the database does not hold; its figures for the
// current sheet, or none when the user cancels.
QCoro::Task<std::optional<LokDaten>> showNeueLokAnlegen(QPointer<QWidget> context,
                                                        LokDatenbank datenbank = LokDatenbank::aus());

class LokBaureiheSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit LokBaureiheSelectionDialog(QList<VeylMap> records, QWidget* parent = nullptr);

    QLineEdit* suchfeld() const { return m_suche; }
    QListWidget* liste() const { return m_liste; }
    QLabel* keineTreffer() const { return m_keineTreffer; }
    const QList<VeylMap>& angeboten() const { return m_angeboten; }
    std::optional<VeylMap> gewaehlt() const { return m_gewaehlt; }
    void waehle(int zeile);

private:
    void aktualisieren();

    QList<VeylMap> m_records;
    QList<VeylMap> m_angeboten;
    std::optional<VeylMap> m_gewaehlt;
    QLineEdit* m_suche;
    QStackedWidget* m_stapel;
    QListWidget* m_liste;
    QLabel* m_keineTreffer;
};

class LocoPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit LocoPickerDialog(LokDatenbank datenbank, QWidget* parent = nullptr);

    QLineEdit* suchfeld() const { return m_suche; }
    QListWidget* liste() const { return m_liste; }
    bool laedt() const { return m_laedt; }
    const QList<VeylMap>& angezeigt() const { return m_angezeigt; }
    std::optional<VeylMap> gewaehlt() const { return m_gewaehlt; }
    void waehle(int zeile);

private:
    static QCoro::Task<void> laden(QPointer<LocoPickerDialog> self, LokDatenbank datenbank);
    void aktualisieren();

    QList<VeylMap> m_records;
    QList<VeylMap> m_angezeigt;
    std::optional<VeylMap> m_gewaehlt;
    bool m_laedt = true;
    QLineEdit* m_suche;
    QStackedWidget* m_stapel;
    QListWidget* m_liste;
    QLabel* m_leer;
};

class NewLocomotiveDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewLocomotiveDialog(LokDatenbank datenbank, QWidget* parent = nullptr);

    QLineEdit* nummer() const { return m_nummer; }
    QLineEdit* baureihe() const { return m_baureihe; }
    QLineEdit* gewicht() const { return m_gewicht; }
    QLineEdit* luep() const { return m_luep; }
    QLineEdit* bremsG() const { return m_bremsG; }
    QLineEdit* bremsP() const { return m_bremsP; }
    QButtonGroup* achsen() const { return m_achsen; }
    QLabel* baureiheHinweis() const { return m_baureiheHinweis; }
    QLabel* fehler() const { return m_fehler; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    QPushButton* anlegen() const { return m_anlegen; }
    bool speichert() const { return m_speichert; }
    std::optional<VeylMap> ergebnis() const { return m_ergebnis; }

    // The record the inputs give (keys of absent values left out).
    VeylMap datensatz() const;
    // Reads a number input: blank or unreadable gives none.
    static std::optional<double> parse(const QString& text);

    void speichern();

private:
    static QCoro::Task<void> speichereJetzt(QPointer<NewLocomotiveDialog> self, LokDatenbank datenbank);
    void uebernehmeBaureihe();
    bool pruefen();
    void setzeSpeichert(bool speichert);
    void zeigeFehler(const QString& text);

    LokDatenbank m_datenbank;
    QLineEdit* m_nummer;
    QLabel* m_nummerFehler;
    QLineEdit* m_baureihe;
    QLabel* m_baureiheFehler;
    QLabel* m_baureiheHinweis;
    QLineEdit* m_gewicht;
    QLineEdit* m_luep;
    QLineEdit* m_bremsG;
    QLineEdit* m_bremsP;
    QButtonGroup* m_achsen;
    QLabel* m_fehler;
    QPushButton* m_abbrechen;
    QPushButton* m_anlegen;
    QWidget* m_fortschritt;
    QString m_letzteBaureihe;
    bool m_speichert = false;
    std::optional<VeylMap> m_ergebnis;
};

} // namespace veyl::legacy::wagon_list_pro
