#pragma once

#include <QDate>
#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMenu;

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The revision mark of a wagon card: the days from today to "Datum Revision"
// counted in calendar days (a change to or from summer time never moves it).
struct WagenRevision {
    enum class Zustand { abgelaufen, baldFaellig, gueltig };
    Zustand zustand = Zustand::gueltig;
    int tage = 0;
    QString datum; // as stored, "dd.MM.yyyy"
    QString tooltip;
    // The warning line, empty while valid.
    QString warnung() const;
    bool operator==(const WagenRevision&) const = default;
};

// Everything a wagon card shows, derived from the wagon record alone (the
// master data gives only a missing "Max Ladung"). Numbers unreadable count 0.
struct WagenKarte {
    QString nummer;   // "12 34 5678 901-2", or as stored below eleven digits
    QString gattung;  // "-" when absent
    double leer = 0;
    double ladung = 0;
    double laenge = 0;
    double bremsgewicht = 0;
    double maxLadung = 0;
    int achsen = 4;
    bool abgeschaltet = false;
    QString bremseWert;       // "OFF", the own position or the train's
    QString gezeigteStellung; // the own position or the train's
    QString schadcodes;       // empty when none
    QString gefahrgut;        // "Sonstiges RID" as stored
    QString zielKuerzel;
    std::optional<WagenRevision> revision;
    QStringList warnungen; // overload, revision, line class
    // The load gauge: percent text ("?" without a maximum), its fill 0 … 1,
    // and whether the load is above the maximum.
    double auslastung = 0;
    QString auslastungText;
    bool ueberladen = false;

    static WagenKarte aus(const VeylMap& wagen, const VeylMap* stammdaten, const QString& zugStellung, QDate heute);

    double gesamt() const { return leer + ladung; }
    bool schaden() const { return !schadcodes.isEmpty(); }
    bool hatGefahrgut() const { return !gefahrgut.trimmed().isEmpty(); }
    // "→ ABC | L: 15,0m | BELADEN (80,0t) | Br: 58,0t".
    QString zeile2() const;
    // The wrench's tooltip: cut-off, damage codes, then the warnings.
    QString notizen() const;

    // The wagon number shown on a card.
    static QString nummerAnzeige(const VeylMap& wagen);
    // One decimal with a decimal comma; exactly 0 gives the empty text.
    static QString fmt(double value);
};

// The card of one wagon in the card view of both wagon-list editors. It holds
// nothing: it shows what the record says and hands every action back.
class WagonListItem : public QFrame {
    Q_OBJECT
public:
    struct Aktionen {
        std::function<void()> tippen;
        std::function<void()> langDruecken;
        std::function<void()> bearbeiten;
        std::function<void()> loeschen;
        std::function<void()> bemerkung;
        std::function<void()> details;
        std::function<void()> schadprotokoll;
        std::function<void()> schadhistorie; // optional: the entry is offered only with it
        std::function<void(const QString&)> bremse; // "P", "G", "OFF" or "TOGGLE"
        std::function<void()> bestimmungsort; // optional
    };

    WagonListItem(const VeylMap& wagen, int index, bool bearbeitet, bool bremsSchalter, const VeylMap* stammdaten,
                  QString zugStellung, Aktionen aktionen, QWidget* parent = nullptr);
    ~WagonListItem() override;

    const WagenKarte& karte() const { return m_karte; }
    // The card's menu, as its button opens it.
    QMenu* menue(QWidget* parent);
    // Tests: the day the revision is counted from (default: today).
    static void setHeute(std::function<QDate()> heute);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void aufbauen();
    QWidget* linkeSpalte();
    QWidget* mitte();
    QWidget* rechteSpalte();
    QWidget* bremsSchalter();

    WagenKarte m_karte;
    int m_index;
    bool m_bearbeitet;
    bool m_bremsSchalter;
    Aktionen m_aktionen;
};

} // namespace veyl::legacy::wagon_list_pro
