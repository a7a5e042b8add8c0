#pragma once

#include "features/roster_day/shift_time_controls.h"

#include "day_document/shift_entries.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylIconButton;
class VeylInputFrame;
} // namespace veyl
namespace veyl::roster {
class DienstplanTagAktionen;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

class DaySelectionTarget;
class KlappKarte;
class WahlBox;

// The two lists of timed entries of a driver's shift that share one card:
// activities outside the train run and standing times during it.
enum class EintragsListe { ausserhalb, standzeit };

// What tells the two cards apart.
struct EintragsArt {
    EintragsListe liste = EintragsListe::ausserhalb;
    QString symbol;
    QColor farbe;
    QString titel;
    QString hinzufuegen;
    QString verwalten;
    // The tenant category and the manager dialog's title.
    QString kategorie;
    QString dialogTitel;
    QString beginn;
    QString ende;
    QString auswahl;
    QString eigenerWert;

    static EintragsArt ausserhalb();
    static EintragsArt standzeit();
};

// "Keine erfasst", or the count, " Eintrag(e) · gesamt " and the total of
// the entries with both times ("0h 00" below one minute or negative).
QString eintraegeUntertitel(const std::vector<day_document::WaitingEntry>& entries);
// The drop-down's value: the reason when it is in the list, "offenes Feld"
// for another non-empty text, none for an empty one.
std::optional<QString> auswahlWert(const QString& reason, const QStringList& liste);
// The own-value field shows for "offenes Feld" and for a text outside the list.
bool eigenerWertSichtbar(const QString& reason, const QStringList& liste);
// The field's text for the stored reason ("" for "offenes Feld").
QString eigenerWertText(const QString& reason);
// What a typed own value stores: the text, or "offenes Feld" when it is blank.
QString eigenerWertGespeichert(const QString& text);
// The note after an own value went into the tenant's list.
QString inDieAuswahlMeldung(const QString& text);

// One entry of the card: place with its delete icon, start and end, the
// choice and the own value.
class EintragsGruppe : public QWidget {
    Q_OBJECT
public:
    // What the group's controls do.
    struct Aktionen {
        std::function<void()> ortWaehlen;
        std::function<void()> entfernen;
        std::function<void()> beginnWaehlen;
        std::function<void()> endeWaehlen;
        std::function<void(const QString&)> gewaehlt;
        std::function<void(const QString&)> eigenerWert;
        std::function<void()> merken;
    };
    EintragsGruppe(const EintragsArt& art, Aktionen aktionen, QWidget* parent = nullptr);

    WahlBox* ort() const { return m_ort; }
    VeylIconButton* entfernen() const { return m_entfernen; }
    WahlBox* beginn() const { return m_beginn; }
    WahlBox* ende() const { return m_ende; }
    QComboBox* auswahl() const { return m_auswahl; }
    QWidget* eigenerWert() const { return m_eigenerRahmen; }
    QLineEdit* eigenerWertFeld() const { return m_eigener; }
    QWidget* merkenKnopf() const { return m_merken; }

private:
    friend class EintragsKarte;
    WahlBox* m_ort;
    VeylIconButton* m_entfernen;
    WahlBox* m_beginn;
    WahlBox* m_ende;
    QComboBox* m_auswahl;
    QWidget* m_eigenerRahmen;
    VeylInputFrame* m_eigenerFrame;
    QLineEdit* m_eigener;
    QWidget* m_merken;
    QStringList m_items;
};

// The card "Tätigkeiten außerhalb der Zugfahrt" or "Standzeiten (während der
// Zugfahrt)" of one shift (driver view): collapsed at first, the subtitle
// with count and total, one group per entry, "… hinzufügen" and the manager
// of the tenant's own entries. Every change goes to the view model; an own
// value is offered to the tenant's list when the field is left, submitted or
// its list button is pressed. Rebuilt in place whenever the view model
// notifies, so typing is never overwritten.
class EintragsKarte : public QWidget {
    Q_OBJECT
public:
    EintragsKarte(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen, int shift,
                  EintragsArt art, DaySelectionTarget* auswahl, DateTimePicker picker = {}, QWidget* parent = nullptr);

    void aktualisieren();
    KlappKarte* karte() const { return m_karte; }
    QList<EintragsGruppe*> gruppen() const { return m_gruppen; }
    QPushButton* hinzufuegen() const { return m_hinzufuegen; }
    QPushButton* verwalten() const { return m_verwalten; }
    // The current choice list of the card's kind.
    QStringList liste() const;

    // The actions of an entry, also for tests (they return when they are over).
    QCoro::Task<void> ortWaehlen(int position);
    QCoro::Task<void> zeitWaehlen(int position, bool beginn);
    // The remember step for the entry's own value.
    QCoro::Task<bool> merken(int position);

private:
    const std::vector<day_document::WaitingEntry>* eintraege() const;
    void aendern(int position, std::optional<DateTime> start, std::optional<DateTime> end,
                 std::optional<QString> location, std::optional<QString> reason);
    void gruppeFuellen(EintragsGruppe* gruppe, const day_document::WaitingEntry& entry, const QStringList& liste);
    EintragsGruppe* neueGruppe(int position);

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    int m_shift;
    EintragsArt m_art;
    DaySelectionTarget* m_auswahl;
    DateTimePicker m_picker;
    KlappKarte* m_karte;
    QVBoxLayout* m_gruppenSpalte;
    QList<EintragsGruppe*> m_gruppen;
    QPushButton* m_hinzufuegen;
    QPushButton* m_verwalten;
    // Own values on their way into the tenant's list (trimmed, lower case).
    QSet<QString> m_unterwegs;
};

} // namespace veyl::roster_day
