#pragma once

#include "legacy/compat/app_user.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_stand.h"
#include "legacy/weekly_plan/zell_aktion.h"

#include "roster_admin/einsatz_maengel.h"
#include "roster_admin/wochenplan_tag.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::weekly_plan {

// The copied day of the weekly plan: a copy of the raw day document as the
// plan state held it, the day, "<name>, dd.MM." and the employee's id.
struct WochenplanAblage {
    VeylMap felder;
    DateTime tag;
    QString text;
    QString uid;
};

// A transient message of the weekly plan. `rueckgaengig`: the undo entry the
// message offers with its action "Rückgängig" (run it through
// `WochenplanBearbeitung::rueckgaengigAusfuehren`).
struct WochenplanMeldung {
    QString text;
    bool fehler = false;
    std::optional<int> rueckgaengig;
};

// The question before a write: a confirmation with title, text and the
// confirming button's label; the cancel button is the standard one.
struct WochenplanRueckfrage {
    QString titel;
    QString text;
    QString bestaetigen;
    bool destruktiv = false;
};

// What the move question shows before a dropped day entry is written.
struct WochenplanVerschiebeFrage {
    // "Eintrag verschieben auf …?" or "Eintrag vom … verschieben zu … am …?".
    QString frage;
    // The target day as the plan state holds it, only when the move replaces
    // its plan; the dialog names what stands on it.
    std::optional<::veyl::roster_admin::WochenplanTag> belegterZiel;
    // The deficiencies of the moved plan for another employee, without the
    // shift-despite-absence kind; empty within one employee.
    std::vector<::veyl::roster_admin::EinsatzMangel> maengel;
    QList<::veyl::roster_admin::Schutzart> bleibtAmQuelltag;
    std::optional<::veyl::day_document::DayStatus> quelleStatusBleibt;
    QString zielName;
    QList<::veyl::roster_admin::Schutzart> bleibtStehen;
    std::optional<::veyl::day_document::DayStatus> zielStatusBleibt;
};

// One entry of the undo stack as the page shows it.
struct WochenplanRueckEintrag {
    int id = 0;
    QString text;
    QList<WochenplanStand::Zelle> tage;
};

// The writes of one open weekly plan and their undo: every cell action from
// a fresh read of the day through the rule check, the question and the
// guarded write to the reload of the touched days, the move of a dropped
// day entry, acknowledging, the clipboard and the undo stack (at most 20
// entries, newest last). The page owns it beside its plan state and wires
// the questions and messages to its dialogs and message host; the controller
// shows nothing itself.
//
// One write or undo runs at a time: while one runs (`beschaeftigt`), every
// other write, acknowledgement, move and undo does nothing, so key repeats
// and double clicks never start a second write. Every write compares the
// days with their versions as just read, so a day changed by someone else
// meanwhile (also while the question is open) writes nothing.
class WochenplanBearbeitung : public QObject {
    Q_OBJECT

public:
    using DienstplanVerwaltungDaten = ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten;
    static constexpr int kRueckgaengigMax = 20;

    struct Umgebung {
        // The confirmation before a write; true when confirmed.
        std::function<QCoro::Task<bool>(WochenplanRueckfrage)> fragen;
        // The move question; true when confirmed.
        std::function<QCoro::Task<bool>(WochenplanVerschiebeFrage)> verschiebenFragen;
        std::function<void(WochenplanMeldung)> melden;
        // Opens the employee's month editor at the day.
        std::function<void(::veyl::compat::AppUser, DateTime)> dienstplanOeffnen;
        // The device preferences holding the standby customer; none while
        // they are not open.
        ::veyl::prefs::Preferences* einstellungen = nullptr;
    };

    // The plan state must outlive every running operation or be destroyed
    // with this controller.
    WochenplanBearbeitung(WochenplanStand& stand, DienstplanVerwaltungDaten daten, Umgebung umgebung,
                          QObject* parent = nullptr);

    // Runs one cell action on the employee's day.
    [[nodiscard]] QCoro::Task<void> aktion(ZellAktion aktion, ::veyl::compat::AppUser mitarbeiter, DateTime tag);
    // Moves the day entry of the source employee's day onto the target's day
    // after the move question. The page ends a running drag first.
    [[nodiscard]] QCoro::Task<void> verschieben(QString quellUid, QString quellName, DateTime quellTag,
                                                ::veyl::compat::AppUser ziel, DateTime zielTag);
    // Undoes the newest entry, if any.
    [[nodiscard]] QCoro::Task<void> rueckgaengigLetztes();
    // Undoes the entry while it is still on the stack.
    [[nodiscard]] QCoro::Task<void> rueckgaengigAusfuehren(int eintrag);

    bool beschaeftigt() const { return m_beschaeftigt; }
    const std::optional<WochenplanAblage>& ablage() const { return m_ablage; }
    // Oldest first.
    QList<WochenplanRueckEintrag> rueckStapel() const;
    // The newest entry's text, none with an empty stack.
    std::optional<QString> rueckText() const;
    // "Rückgängig: " and the newest entry's text (the undo button's tooltip
    // and the page menu's entry); empty with an empty stack.
    QString rueckTitel() const;

    // The customer entered with standby: the device's stored standby
    // customer, trimmed, when not empty; else the signed-in tenant's id;
    // else the empty text.
    QString auftraggeber() const;

    // Texts.
    static QString verweigertText(const WochenplanVerweigert& verweigert);
    static QString fehlerText(std::exception_ptr fehler);
    // The text of a result that changes nothing.
    static QString unveraendertText(WochenplanAktion aktion);
    // The question before writing the change; none when the action asks
    // nothing. `name`: the employee's name.
    static std::optional<WochenplanRueckfrage> rueckfrage(const WochenplanAenderung& aenderung, const QString& name,
                                                          const DateTime& tag);

signals:
    // The clipboard, the undo stack or the busy flag changed.
    void geaendert();

private:
    using Pruefung = std::function<WochenplanErgebnis(const std::optional<VeylMap>& tag, bool gesperrt)>;
    struct Eintrag {
        int id = 0;
        QString text;
        std::function<QCoro::Task<void>()> ausfuehren;
        QList<WochenplanStand::Zelle> tage;
    };
    class Belegt;

    [[nodiscard]] QCoro::Task<void> planAusfuehren(::veyl::compat::AppUser mitarbeiter, DateTime tag, Pruefung pruefung,
                                                   QString label);
    // Writes the change, pushes its undo entry, reloads the touched days and
    // says the label; a failure reloads the touched days and passes on.
    [[nodiscard]] QCoro::Task<void> schreiben(WochenplanAenderung aenderung,
                                              ::veyl::roster_admin::PlanungsStand bekannt,
                                              QMap<QString, QString> namen, QString label);
    [[nodiscard]] QCoro::Task<void> quittieren(::veyl::compat::AppUser mitarbeiter, DateTime tag, bool wert);
    [[nodiscard]] QCoro::Task<void> neuLaden(QList<WochenplanStand::Zelle> zellen);
    // The rule check and the label of an action that runs through
    // `planAusfuehren`; none for the other actions.
    std::optional<std::pair<Pruefung, QString>> planFuer(ZellAktion aktion, const ::veyl::compat::AppUser& mitarbeiter,
                                                         const DateTime& tag) const;
    void kopieren(const ::veyl::compat::AppUser& mitarbeiter, const DateTime& tag);
    [[nodiscard]] QCoro::Task<void> einfuegen(::veyl::compat::AppUser mitarbeiter, DateTime tag);
    static QString einfuegenLabel(const DateTime& tag);
    WochenplanVerschiebeFrage verschiebeFrage(const WochenplanAenderung& aenderung, const QString& quellUid,
                                              const QString& quellName, const DateTime& quellTag,
                                              const std::optional<VeylMap>& quelle, const QString& zielUid,
                                              const QString& zielName, const DateTime& zielTag) const;
    void entfernen(int eintragId);
    QString rueckFehlerText(std::exception_ptr fehler, const QList<WochenplanStand::Zelle>& tage) const;
    int rueckAblegen(QString text, std::function<QCoro::Task<void>()> ausfuehren, QList<WochenplanStand::Zelle> tage);
    void melden(QString text, bool fehler = false, std::optional<int> rueckgaengig = std::nullopt) const;
    // The failure's text naming the day it concerns: the failure's own day
    // where it carries one, else the given day.
    QString schreibFehlerText(std::exception_ptr fehler, const QString& uid, const DateTime& tag,
                              const QMap<QString, QString>& namen) const;
    std::optional<QString> mandant() const;
    std::optional<QString> vorgabeEvu() const;

    QPointer<WochenplanStand> m_stand;
    DienstplanVerwaltungDaten m_daten;
    Umgebung m_umgebung;
    std::optional<WochenplanAblage> m_ablage;
    QList<Eintrag> m_rueckStapel;
    int m_naechsteId = 1;
    bool m_beschaeftigt = false;
};

} // namespace veyl::legacy::weekly_plan
