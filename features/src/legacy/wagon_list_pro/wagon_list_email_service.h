#pragma once

#include "email_selection_dialog.h"
#include "pro_daten.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace veyl::compat {
class ProtokollKopf;
struct AppUser;
} // namespace veyl::compat

namespace veyl::legacy::wagon_list_pro {

// The train data of a wagon-list e-mail's subject and text.
struct TrainInfoForEmail {
    QString trainNumber;
    QString trainDriver;
    QString departureStation;
    QString departureStationCode;
    QString destinationStation;
    QString destinationStationCode;
    double load = 0;          // t
    double totalWeight = 0;   // t
    double length = 0;        // m
    QString brakePosition;
    bool dangerousGoods = false;
    QString senderName;
};

// Turns the documents of a finished wagon list into an e-mail draft: the user
// picks recipients and attachments in the recipient dialog, the draft is
// written by the shared .eml writer into the private temporary folder and
// opened in the desktop's mail program. Nothing is sent from here.
class WagonListEmailService {
public:
    // The outside world of the flow; every unset function takes the
    // program's own (the signed-in user, the directory, the dialog, the
    // tenant's header, the temporary folder, the default program, the clock).
    struct Umgebung {
        std::function<std::optional<compat::AppUser>()> nutzer;
        std::function<QCoro::Task<QList<EvuContact>>()> verzeichnis;
        std::function<QCoro::Task<std::optional<EmailSelectionResult>>(QWidget*, QStringList, QList<EvuContact>,
                                                                       std::optional<EvuContact>)>
            empfaengerWahl;
        std::function<QCoro::Task<compat::ProtokollKopf>()> kopf;
        std::function<QString()> ablage;
        std::function<bool(const QString&)> oeffnen;
        std::function<qint64()> jetztMs;
    };

    static inline const QString kKeinMandant = QStringLiteral("Kein Mandant gefunden.");

    explicit WagonListEmailService(ProDaten daten = ProDaten(), Umgebung umgebung = {});

    // The whole flow; never fails (errors are logged and shown on the page).
    QCoro::Task<void> selectRecipientsAndSend(QWidget* page, QString mainDocumentPath, TrainInfoForEmail info,
                                              QString initialEvuName = {}, QString secondPdfPath = {},
                                              QStringList weitereAnhaenge = {});

    static QString mailText(const TrainInfoForEmail& info, const compat::ProtokollKopf& kopf, const QString& senderName);
    static QString buildSubject(const TrainInfoForEmail& info);
    // The companies offered: those with a distribution list or a contact
    // person with an address; all when none qualifies.
    static QList<EvuContact> angeboteneFirmen(const QList<EvuContact>& alle);

    QCoro::Task<void> sendEmailWithAttachment(QStringList attachmentPaths, QPointer<QWidget> page,
                                              QStringList recipients, TrainInfoForEmail info);
    // Writes and opens the draft; its path, none when it could not be written.
    QCoro::Task<std::optional<QString>> generateAndOpenEmlFile(QStringList attachmentPaths, QString text,
                                                               QPointer<QWidget> page, QStringList recipients,
                                                               QString subject);
    static void showErrorSnack(QWidget* page, const QString& text);

private:
    ProDaten m_daten;
    Umgebung m_umgebung;
};

} // namespace veyl::legacy::wagon_list_pro
