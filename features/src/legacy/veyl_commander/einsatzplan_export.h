#pragma once

#include "monthly_deployment_pdf_service.h"
#include "rc_monats_panel.h"

#include "personnel_file/train_driver.h"
#include "value/veyl_value.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace veyl {
class VeylDocument;
}

namespace veyl::compat {
class FileExportService;
}

namespace veyl::dispatch {
class PlannerData;
}

namespace veyl::veyl_commander {

// Where the month figures of a deployment plan come from: the payroll
// engine's monthly proof of the employee. A build without the engine has
// none, and the plan prints its note instead.
class EinsatzplanZahlenQuelle {
public:
    struct Monat {
        // The engine's warnings; one that begins with "Tagesdaten und
        // Vormonate" means the figures are incomplete.
        QStringList warnungen;
        // The figures of the dates asked for.
        EinsatzplanStatistik statistik;
    };

    virtual ~EinsatzplanZahlenQuelle() = default;
    // The figures of the dates from `von` to `bis` (both in `monat`'s month)
    // without the excluded day keys; `heute` is set when the period reaches
    // past the present. None when there are no month figures in this build;
    // read failures are thrown.
    [[nodiscard]] virtual QCoro::Task<std::optional<Monat>> laden(QDate monat, QString userId, QString tenantId,
                                                                   QDate von, QDate bis, QSet<QString> ausgeblendet,
                                                                   std::optional<QDate> heute) = 0;
};

// The source of a build without the payroll engine: never any figures.
class KeineEinsatzplanZahlen final : public EinsatzplanZahlenQuelle {
public:
    [[nodiscard]] QCoro::Task<std::optional<Monat>> laden(QDate monat, QString userId, QString tenantId, QDate von,
                                                          QDate bis, QSet<QString> ausgeblendet,
                                                          std::optional<QDate> heute) override;
};

// The dialogs and notices of the export; the desktop's are the default,
// tests give their own.
class EinsatzplanExportUi {
public:
    virtual ~EinsatzplanExportUi() = default;
    // The period; none when cancelled.
    [[nodiscard]] virtual QCoro::Task<std::optional<std::pair<QDate, QDate>>> zeitraumWaehlen(QPointer<QWidget> parent,
                                                                                             QDate von, QDate bis) = 0;
    // The day keys to leave out; none when cancelled.
    [[nodiscard]] virtual QCoro::Task<std::optional<QSet<QString>>> tageWaehlen(QPointer<QWidget> parent, QDate start,
                                                                               QDate ende,
                                                                               QMap<QString, VeylValue> tage) = 0;
    // The modal progress indicator over the application; a tap beside it
    // does not close it.
    virtual void fortschrittZeigen(QPointer<QWidget> parent) = 0;
    virtual void fortschrittSchliessen() = 0;
    // A snack bar.
    virtual void meldung(QPointer<QWidget> parent, QString text) = 0;
};

class DesktopEinsatzplanExportUi final : public EinsatzplanExportUi {
public:
    DesktopEinsatzplanExportUi();
    ~DesktopEinsatzplanExportUi() override;
    [[nodiscard]] QCoro::Task<std::optional<std::pair<QDate, QDate>>> zeitraumWaehlen(QPointer<QWidget> parent,
                                                                                     QDate von, QDate bis) override;
    [[nodiscard]] QCoro::Task<std::optional<QSet<QString>>> tageWaehlen(QPointer<QWidget> parent, QDate start,
                                                                       QDate ende,
                                                                       QMap<QString, VeylValue> tage) override;
    void fortschrittZeigen(QPointer<QWidget> parent) override;
    void fortschrittSchliessen() override;
    void meldung(QPointer<QWidget> parent, QString text) override;

private:
    QPointer<QWidget> m_fortschritt;
};

// What one export is asked for: the employee the month plan shows, its
// chosen day, the day documents the month sidebar holds and which of the
// three variants.
struct EinsatzplanAuftrag {
    std::optional<personnel_file::TrainDriver> fahrer;
    QDate selectedDate;
    QMap<QString, VeylValue> tagDokumente;
    bool ganzerMonat = true;
    bool mitTagesauswahl = false;
};

// The deployment-plan export of the timeline's month plan: the period
// (whole month or a chosen one), optionally the days to leave out, the
// employee's account, the month figures, the PDF, and its delivery through
// save-as. It reports everything itself (snack bars, debug lines). A chosen
// period loads its own day documents (with the day before), because the
// month plan holds only the month shown; its figures are asked for month by
// month and print only when every month has them.
class EinsatzplanExport {
public:
    struct Quellen {
        // The "users" document of the account; none when there is none.
        std::function<QCoro::Task<std::optional<VeylDocument>>(QString userId)> konto;
        // The employee's day documents from the first to the last date.
        std::function<QCoro::Task<QMap<QString, VeylValue>>(QString userId, QDate von, QDate bis)> tage;
        std::shared_ptr<EinsatzplanZahlenQuelle> zahlen;
        std::shared_ptr<EinsatzplanExportUi> ui;
        // The standard export when null.
        compat::FileExportService* dateien = nullptr;
        MonthlyDeploymentPdfService::Umgebung pdf;
        std::function<DateTime()> uhr;
        std::chrono::milliseconds kontoZeitlimit{15000};
    };

    EinsatzplanExport(QPointer<QWidget> ansicht, Quellen quellen);

    // The reads of the planner's store.
    static Quellen quellenAus(dispatch::PlannerData daten);

    // Completes when the export is over; never throws.
    [[nodiscard]] QCoro::Task<void> exportDeploymentPdf(EinsatzplanAuftrag auftrag) const;

    // The three buttons of the month panel, each starting its variant with
    // what `auftrag` gives at the moment of the tap.
    RcMonatsPanel::Aktionen aktionen(std::function<EinsatzplanAuftrag()> auftrag) const;

    // "Einsatzplan_" + start yyyy-MM + "_" + the cleaned name + ".pdf".
    static QString einsatzplanDateiname(const QString& name, const QDate& start);
    // Every \ / : * ? " < > | becomes "_", trimmed, "Mitarbeiter" when empty.
    static QString dateinameSauber(const QString& name);

    static const QString kOhneKonto;

private:
    QPointer<QWidget> m_ansicht;
    Quellen m_quellen;
};

} // namespace veyl::veyl_commander
