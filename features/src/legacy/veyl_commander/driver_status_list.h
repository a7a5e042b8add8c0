#pragma once

#include "status_listen_regeln.h"

#include "legacy/tf_admin/train_driver_provider.h"

#include "async/veyl_stream.h"
#include "document/veyl_document.h"
#include "personnel_file/train_driver.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QScrollArea;

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::veyl_commander {

class FahrerKarten;

// The planner's staff tab: every train driver of the tenant with an app
// account, with the day status of the chosen day, a licence warning and the
// first vehicle series. The cards are painted in one surface, so a long
// staff list costs no widget per driver. Live: the driver list and each
// driver's roster day follow the store while shown. Tapping a driver reads
// the account and, when it exists and the list is still shown, asks for the
// employee's month editor at the chosen day (mitarbeiterOeffnen).
class DriverStatusList : public QWidget {
    Q_OBJECT
public:
    struct Quellen {
        // The tenant's train drivers, live (the driver-list provider's source).
        veyl::legacy::tf_admin::TrainDriverProvider::Source fahrer;
        // One user's roster day of a date, live.
        std::function<VeylStream<std::optional<VeylDocument>>(QString, DateTime)> tag;
        // The "users" document of an account.
        std::function<QCoro::Task<std::optional<VeylDocument>>(QString)> konto;
        std::function<DateTime()> uhr;
    };
    // The planner's store access through the legacy base.
    static Quellen quellen(const compat::Ruduvuza& basis);

    DriverStatusList(QString tenantId, QDate tag, Quellen quellen, QWidget* parent = nullptr);
    ~DriverStatusList() override;

    // A new tenant starts the live reads afresh; a new day re-reads the days.
    void setTenantId(QString tenantId);
    void setTag(QDate tag);

    // What is shown, for the page and for checks without pixels.
    struct Karte {
        personnel_file::TrainDriver fahrer;
        FahrerStatus status;
        bool lizenzWarnung = false;
        SerienTags serien;
    };
    const std::vector<Karte>& karten() const;
    // The progress, error or empty text shown instead of cards; "" with cards.
    QString hinweis() const;

Q_SIGNALS:
    void mitarbeiterOeffnen(const QString& userId, const veyl::VeylMap& konto, const QDate& tag);

private:
    friend class FahrerKarten;
    void fahrerLesen();
    void fahrerErhalten(const QList<personnel_file::TrainDriver>& fahrer);
    void tageLesen();
    void tagErhalten(const QString& userId, const std::optional<VeylDocument>& dokument);
    void zeigen();
    void karteGetippt(int index);
    QCoro::Task<void> kontoOeffnen(QString userId, QDate tag);

    QString m_tenantId;
    QDate m_tag;
    Quellen m_quellen;
    quint64 m_ladung = 0;
    bool m_erhalten = false;
    std::optional<QString> m_fehler;
    std::vector<Karte> m_karten;
    VeylSubscription m_fahrerAbo;
    std::map<QString, VeylSubscription> m_tagAbos;
    QLabel* m_hinweis;
    QProgressBar* m_fortschritt;
    QScrollArea* m_rollen;
    FahrerKarten* m_flaeche;
};

} // namespace veyl::veyl_commander
