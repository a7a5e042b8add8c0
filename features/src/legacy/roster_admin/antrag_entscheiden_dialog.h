#pragma once

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "roster/roster_day.h"
#include "roster_admin/antrag_dienstplan.h"
#include "time_off/time_off.h"

#include <QCoroTask>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylLocalizations;
}

namespace veyl::legacy::roster_admin {

// What a decision does with a request.
enum class AntragAktion { genehmigen, ablehnen, widerrufen };

// Up to 12 texts joined with ", "; from 13 on the first 12, then " … (+",
// the number of the others and ")".
QString hoechstensZwoelf(const QStringList& texte);
// The dates in the short day-and-month form of the catalogue's language,
// shortened as above.
QString antragTageText(const QList<QDate>& tage);
QString antragTageText(const std::vector<QDate>& tage);
// Each day as its date, " (", its status text, ")", shortened as above.
QString tageMitStatusText(const VeylLocalizations& texte, const std::vector<veyl::roster_admin::AntragTag>& tage);
// "Dienst", "Frei", "Urlaub", "Krank", "Wunschfrei", "Ausfall", "Verfügbar".
QString statusText(const VeylLocalizations& texte, veyl::roster::RosterDayStatus status);
// The user text of a failure of reading, planning or deciding.
QString antragFehlerText(const VeylLocalizations& texte, std::exception_ptr fehler);

// The decision dialog: the request, what the decision does to the
// employee's roster day by day, an optional reason. Approvals and
// revocations are planned when the dialog opens.
class AntragFenster : public QDialog {
    Q_OBJECT
public:
    struct Ergebnis {
        QString begruendung;
        veyl::roster_admin::GenehmigungWahl wahl;
        std::optional<veyl::roster_admin::AntragGenehmigung> genehmigung;
        std::optional<veyl::roster_admin::AntragWiderruf> widerruf;
    };

    AntragFenster(time_off::TimeOffRequest antrag, AntragAktion aktion, DienstplanVerwaltungDaten daten,
                  QWidget* parent = nullptr);
    ~AntragFenster() override;

    std::optional<Ergebnis> ergebnis() const { return m_ergebnis; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool hatPlan() const { return m_genehmigung.has_value() || m_widerruf.has_value(); }
    std::exception_ptr planFehler() const { return m_planFehler; }
    const veyl::roster_admin::GenehmigungWahl& wahl() const { return m_wahl; }
    void setWahl(const veyl::roster_admin::GenehmigungWahl& wahl);
    QPushButton* bestaetigen() const { return m_bestaetigen; }
    QPlainTextEdit* begruendung() const { return m_begruendung; }
    // Plans again (the "Neu laden" of a failed plan).
    void planen();

private:
    void planAnzeigen();
    void knoepfeAktualisieren();
    static QCoro::Task<void> planenLauf(QPointer<AntragFenster> self, DienstplanVerwaltungDaten daten,
                                        time_off::TimeOffRequest antrag, AntragAktion aktion);

    time_off::TimeOffRequest m_antrag;
    AntragAktion m_aktion;
    DienstplanVerwaltungDaten m_daten;
    veyl::roster_admin::GenehmigungWahl m_wahl;
    std::optional<veyl::roster_admin::AntragGenehmigung> m_genehmigung;
    std::optional<veyl::roster_admin::AntragWiderruf> m_widerruf;
    std::exception_ptr m_planFehler;
    bool m_beschaeftigt = false;
    std::optional<Ergebnis> m_ergebnis;

    QVBoxLayout* m_planBereich = nullptr;
    QPlainTextEdit* m_begruendung = nullptr;
    QLabel* m_zaehler = nullptr;
    QPushButton* m_bestaetigen = nullptr;
};

// Runs one decision from reading the request to the final message of the
// screen the context lies in; completes when done; never throws.
[[nodiscard]] QCoro::Task<void> antragEntscheiden(QPointer<QWidget> context, AntragAktion aktion, QString antragId,
                                                  DienstplanVerwaltungDaten daten);

} // namespace veyl::legacy::roster_admin
