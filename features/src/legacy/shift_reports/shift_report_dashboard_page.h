#pragma once

#include "legacy/shift_reports/schicht_daten.h"

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace veyl {
class VeylSessionSource;
class VeylIconButton;
} // namespace veyl

namespace veyl::legacy::shift_reports {

// What the dashboard reaches outside itself; every unset part takes the
// program's own.
struct ShiftReportDashboardUmgebung {
    // Shows a pushed page (the editor); the navigator by default.
    std::function<void(QWidget* page)> zeigen;
    // The session source whose changes renew the list; the registered one by default.
    const VeylSessionSource* sessions = nullptr;
    std::function<DateTime()> jetzt;
};

// The entry page of the shift reports ("Shift Report Hub"): the reports as
// cards, newest day first (the whole tenant for admin, dispatcher and owner,
// else the own ones), a new report, and the roster import of the last 60
// days. Reports that cannot be read are left out and counted.
class ShiftReportDashboardPage : public QWidget {
    Q_OBJECT
public:
    using Umgebung = ShiftReportDashboardUmgebung;

    explicit ShiftReportDashboardPage(std::shared_ptr<SchichtDaten> daten = {}, Umgebung umgebung = {},
                                      QWidget* parent = nullptr);
    ~ShiftReportDashboardPage() override;

    // What the body shows.
    enum class Zustand { warten, fehler, leer, liste };
    Zustand zustand() const { return m_zustand; }
    const Berichtsliste& liste() const { return m_liste; }
    QList<QWidget*> karten() const { return m_karten; }
    VeylIconButton* syncButton() const { return m_sync; }
    VeylIconButton* addButton() const { return m_add; }
    QLabel* meldung() const { return m_meldung; }

    // The card's text lines: title, then the subtitle lines.
    static QStringList kartenZeilen(const ShiftReport& report);
    // Opens the editor with the report.
    void oeffnen(const ShiftReport& report);
    // Opens the editor with a new draft of the signed-in user, dated now.
    void neuerBericht();
    [[nodiscard]] QCoro::Task<void> synchronisieren();

signals:
    void gemeldet(const QString& text);

private:
    void abonnieren();
    void zeigeListe();
    void zeigeFehler(const QString& text);
    void melden(const QString& text);
    QWidget* karte(const ShiftReport& report);

    std::shared_ptr<SchichtDaten> m_daten;
    Umgebung m_umgebung;
    Zustand m_zustand = Zustand::warten;
    Berichtsliste m_liste;
    VeylSubscription m_abo;
    VeylSubscription m_sitzungsAbo;
    QString m_abonniertFuer;
    VeylIconButton* m_sync = nullptr;
    VeylIconButton* m_add = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_inhalt = nullptr;
    QLabel* m_meldung = nullptr;
    QList<QWidget*> m_karten;
};

} // namespace veyl::legacy::shift_reports
