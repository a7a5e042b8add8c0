#pragma once

#include "train_list_export_dialogs.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace veyl {
class VeylLocalizations;
namespace docs {
struct VeylDocIssuer;
}
namespace compat {
class VeylPaperPresenter;
}
} // namespace veyl

namespace veyl::train_list {

class TrainListViewModel;

// The train list's paper button: the list on screen as the national wagon
// list PDF, the international brake sheet or one of the two customer
// workbooks, built from a snapshot of the view model and handed to the print
// preview (national PDF only) or the share function. Nothing is stored and
// the list is not changed.
class TrainListPaperOutput {
public:
    // The outside world; every unset function takes the program's own.
    struct Environment {
        std::function<QCoro::Task<std::optional<TrainListExportChoice>>(QPointer<QWidget>, QStringList wagons)>
            exportDialog;
        std::function<QCoro::Task<std::optional<TrainListNxbDetails>>(QPointer<QWidget>, QString preparedBy,
                                                                      int wagonCount, QStringList wagons)>
            nxbDialog;
        std::function<QCoro::Task<std::optional<TrainListInternationalChoice>>(QPointer<QWidget>, QString createdBy,
                                                                               QString departure,
                                                                               QString destination)>
            internationalDialog;
        // The issuer block of the tenant's document header.
        std::function<QCoro::Task<docs::VeylDocIssuer>()> issuer;
        // The registered paper presenter; none: the platform's print preview
        // and save-as.
        std::function<compat::VeylPaperPresenter*()> presenter;
        std::function<void(QWidget*, const QString&, std::chrono::milliseconds)> message;
        std::function<QDateTime()> now;
    };

    explicit TrainListPaperOutput(const VeylLocalizations& catalogue, Environment environment = {});

    // The whole paper action; failures end in `sheetFailed`, never leave it.
    QCoro::Task<void> paper(QPointer<QWidget> context, const TrainListViewModel& model);

    // Hands the bytes out: the print preview for a national PDF to preview,
    // the share function (name with extension) for everything else.
    QCoro::Task<void> handOut(QByteArray bytes, QString name, TrainListExportChoice choice, QString extension);

private:
    void say(QWidget* context, const QString& text, std::chrono::milliseconds duration) const;

    const VeylLocalizations& m_catalogue;
    Environment m_env;
};

} // namespace veyl::train_list
