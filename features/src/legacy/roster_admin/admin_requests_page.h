#pragma once

#include "legacy/roster_admin/antrag_entscheiden_dialog.h"
#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "async/veyl_stream.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QScrollArea;

namespace veyl::legacy::roster_admin {

// The requests of a list that the page shows: every pending request, and of
// the decided ones the 100 newest; in the list's order (newest first).
QList<TimeOffRequest> gezeigteAntraege(const QList<TimeOffRequest>& antraege);

// The tenant's time-off requests for the roster administration: status,
// employee, kind, period and reason of each, and for deciding users the
// buttons that approve, reject or revoke through the decision dialog.
class AdminRequestsPage : public QWidget {
    Q_OBJECT
public:
    explicit AdminRequestsPage(QString tenantId, DienstplanVerwaltungDaten daten = {}, QWidget* parent = nullptr);
    ~AdminRequestsPage() override;

    const QList<TimeOffRequest>& antraege() const { return m_antraege; }
    bool laedt() const { return m_laedt; }
    bool entscheidet() const { return m_entscheidet; }
    // While a decision started here runs, the card buttons are disabled.
    bool beschaeftigt() const { return m_beschaeftigt; }
    // The text shown instead of the cards; empty while cards or the progress show.
    QString hinweis() const;
    // Starts a decision as the card's button does.
    void entscheiden(AntragAktion aktion, const QString& antragId);
    QString tenantId() const { return m_tenantId; }

Q_SIGNALS:
    void aktualisiert();
    // A decision started here has ended.
    void entschieden();

private:
    void aufbauen();
    void anzeigen();
    QWidget* karte(const TimeOffRequest& antrag, QWidget* parent);
    static QCoro::Task<void> entscheidenLauf(QPointer<AdminRequestsPage> self, AntragAktion aktion, QString id,
                                             DienstplanVerwaltungDaten daten);

    QString m_tenantId;
    DienstplanVerwaltungDaten m_daten;
    VeylSubscription m_abo;
    QList<TimeOffRequest> m_antraege;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    bool m_entscheidet = false;
    bool m_beschaeftigt = false;

    QStackedWidget* m_stapel = nullptr;
    QLabel* m_hinweis = nullptr;
    QWidget* m_leer = nullptr;
    QScrollArea* m_liste = nullptr;
    QVBoxLayout* m_karten = nullptr;
};

} // namespace veyl::legacy::roster_admin
