#include "wagon_list_email_service.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/eml_entwurf.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/protokoll_kopf.h"
#include "legacy/compat/veyl_file_opener.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "components/veyl_snack_bar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kFehlerRot(0xB7, 0x1C, 0x1C);
const QColor kHinweisOrange(0xE6, 0x7E, 0x22);

QString zahl(double value)
{
    return QString::number(value, 'f', 1);
}

QString station(const QString& name, const QString& code)
{
    return name + QLatin1Char(' ') + (code.isEmpty() ? QString() : QStringLiteral("(") + code + QLatin1Char(')'));
}

QString fehlerText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void zeige(QWidget* page, VeylSnackBarMessage message)
{
    if (page)
        VeylSnackBarHost::of(page)->show(std::move(message));
}

} // namespace

WagonListEmailService::WagonListEmailService(ProDaten daten, Umgebung umgebung)
    : m_daten(std::move(daten)), m_umgebung(std::move(umgebung))
{
    if (!m_umgebung.nutzer)
        m_umgebung.nutzer = [] {
            const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>();
            return auth ? auth->appUser() : std::nullopt;
        };
    if (!m_umgebung.verzeichnis)
        m_umgebung.verzeichnis = [daten = m_daten]() { return daten.evuKontakte(); };
    if (!m_umgebung.empfaengerWahl)
        m_umgebung.empfaengerWahl = [](QWidget* page, QStringList paths, QList<EvuContact> offered,
                                       std::optional<EvuContact> initial) {
            EmailSelectionDialog::Optionen optionen;
            optionen.initialSelectedEvu = std::move(initial);
            return EmailSelectionDialog::show(page, std::move(paths), std::move(offered), std::move(optionen));
        };
    if (!m_umgebung.kopf)
        m_umgebung.kopf = [] { return compat::ProtokollKopf::laden(); };
    if (!m_umgebung.ablage)
        m_umgebung.ablage = [] { return compat::getVeylTemporaryDirectory(); };
    if (!m_umgebung.oeffnen)
        m_umgebung.oeffnen = [](const QString& path) { return compat::VeylFileOpening::openWithDefaultProgram(path); };
    if (!m_umgebung.jetztMs)
        m_umgebung.jetztMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

QString WagonListEmailService::buildSubject(const TrainInfoForEmail& info)
{
    const QString von = !info.departureStationCode.isEmpty() ? info.departureStationCode
        : !info.departureStation.isEmpty()                   ? info.departureStation
                                                             : QStringLiteral("Start");
    const QString nach = !info.destinationStationCode.isEmpty() ? info.destinationStationCode
        : !info.destinationStation.isEmpty()                    ? info.destinationStation
                                                                : QStringLiteral("Ziel");
    return QStringLiteral("Wagenliste Zug %1 (%2 -> %3)").arg(info.trainNumber, von, nach);
}

QString WagonListEmailService::mailText(const TrainInfoForEmail& info, const compat::ProtokollKopf& kopf,
                                        const QString& senderName)
{
    QStringList zeilen;
    zeilen << QStringLiteral("Guten Tag,") << QString()
           << QStringLiteral("anbei erhalten Sie die wagentechnischen Dokumente für Zug ") + info.trainNumber
                  + QLatin1Char('.')
           << QString() << QStringLiteral("Zusammenfassung:") << QString(50, QLatin1Char('-'))
           << QStringLiteral("Zugnummer:      ") + info.trainNumber
           << QStringLiteral("Zugführer:      ")
                  + (info.trainDriver.isEmpty() ? QStringLiteral("Keine Angabe") : info.trainDriver)
           << QStringLiteral("Versandbahnhof: ") + station(info.departureStation, info.departureStationCode)
           << QStringLiteral("Bestimmungsbhf: ") + station(info.destinationStation, info.destinationStationCode)
           << QString() << QStringLiteral("Wagenzugdaten:")
           << QStringLiteral("\u2022 Ladung:       ") + zahl(info.load) + QStringLiteral(" t")
           << QStringLiteral("\u2022 Gesamt:       ") + zahl(info.totalWeight) + QStringLiteral(" t")
           << QStringLiteral("\u2022 Länge:        ") + zahl(info.length) + QStringLiteral(" m")
           << QStringLiteral("\u2022 Bremsstellung:") + info.brakePosition
           << QStringLiteral("\u2022 Gefahrgut:    ")
                  + (info.dangerousGoods ? QStringLiteral("JA \u26A0\uFE0F") : QStringLiteral("Nein"))
           << QString() << QStringLiteral("Mit freundlichen Grüßen") << kopf.mailAbsender(senderName);
    return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QList<EvuContact> WagonListEmailService::angeboteneFirmen(const QList<EvuContact>& alle)
{
    QList<EvuContact> out;
    for (const EvuContact& company : alle) {
        const bool mitPerson = std::any_of(company.contactPersons().cbegin(), company.contactPersons().cend(),
                                           [](const directory::ContactPerson& p) { return !p.email().isEmpty(); });
        if (!company.mailingLists().isEmpty() || mitPerson)
            out.append(company);
    }
    return out.isEmpty() ? alle : out;
}

void WagonListEmailService::showErrorSnack(QWidget* page, const QString& text)
{
    zeige(page, VeylSnackBarMessage{text, {}, {}, std::chrono::milliseconds(4000), kFehlerRot});
}

QCoro::Task<void> WagonListEmailService::selectRecipientsAndSend(QWidget* pageArg, QString mainDocumentPath,
                                                                 TrainInfoForEmail info, QString initialEvuName,
                                                                 QString secondPdfPath, QStringList weitereAnhaenge)
{
    QPointer<QWidget> page(pageArg);
    if (!m_umgebung.nutzer()) {
        showErrorSnack(page, kKeinMandant);
        co_return;
    }
    try {
        const QList<EvuContact> alle = co_await m_umgebung.verzeichnis();
        if (!page)
            co_return;
        const QList<EvuContact> angeboten = angeboteneFirmen(alle);
        std::optional<EvuContact> vorwahl;
        if (!initialEvuName.isEmpty()) {
            for (const EvuContact& company : angeboten) {
                if (company.name().toLower() == initialEvuName.toLower()) {
                    vorwahl = company;
                    break;
                }
            }
        }
        QStringList anhaenge{mainDocumentPath};
        if (!secondPdfPath.isEmpty())
            anhaenge.append(secondPdfPath);
        for (const QString& weiterer : weitereAnhaenge)
            if (!weiterer.trimmed().isEmpty())
                anhaenge.append(weiterer);

        const std::optional<EmailSelectionResult> wahl
            = co_await m_umgebung.empfaengerWahl(page, anhaenge, angeboten, vorwahl);
        if (!page || !wahl || !wahl->hasRecipients())
            co_return;
        co_await sendEmailWithAttachment(wahl->attachmentPaths, page, wahl->allRecipients(), info);
    } catch (const std::exception& error) {
        compat::compatLog(QStringLiteral("Fehler im EmailService: ") + fehlerText(error));
        showErrorSnack(page, QStringLiteral("Fehler: ") + fehlerText(error));
    }
}

QCoro::Task<void> WagonListEmailService::sendEmailWithAttachment(QStringList attachmentPaths, QPointer<QWidget> page,
                                                                 QStringList recipients, TrainInfoForEmail info)
{
    QString sender = info.senderName.trimmed().isEmpty() ? QString() : info.senderName;
    if (sender.isEmpty()) {
        if (const std::optional<compat::AppUser> user = m_umgebung.nutzer())
            sender = user->displayName.value_or(QString());
    }
    const QString subject = buildSubject(info);
    const compat::ProtokollKopf kopf = co_await m_umgebung.kopf();
    if (!page)
        co_return;
    co_await generateAndOpenEmlFile(attachmentPaths, mailText(info, kopf, sender), page, recipients, subject);
}

QCoro::Task<std::optional<QString>> WagonListEmailService::generateAndOpenEmlFile(QStringList attachmentPaths,
                                                                                  QString text,
                                                                                  QPointer<QWidget> page,
                                                                                  QStringList recipients,
                                                                                  QString subject)
{
    zeige(page, VeylSnackBarMessage{QStringLiteral("Öffne Entwurf im Mail-Programm..."), {}, {},
                                    std::chrono::milliseconds(2000), std::nullopt});
    compat::EmlGeschrieben geschrieben;
    try {
        geschrieben = compat::schreibeEmlEntwurfIn(m_umgebung.ablage(), recipients, subject, text, attachmentPaths,
                                                   m_umgebung.jetztMs());
    } catch (const std::exception& error) {
        compat::compatLog(QStringLiteral("Fehler beim EML-Export: ") + fehlerText(error));
        showErrorSnack(page, QStringLiteral("Entwurf konnte nicht erstellt werden: ") + fehlerText(error));
        co_return std::nullopt;
    }
    if (!geschrieben.fehlendeAnhaenge.isEmpty()) {
        compat::compatLog(QStringLiteral("E-Mail-Entwurf, Anhänge fehlen: ")
                          + geschrieben.fehlendeAnhaenge.join(QStringLiteral(", ")));
        zeige(page, VeylSnackBarMessage{QStringLiteral("Anhang nicht gefunden und nicht angehängt: ")
                                            + geschrieben.fehlendeAnhaenge.join(QStringLiteral(", ")),
                                        {}, {}, std::chrono::milliseconds(8000), kHinweisOrange});
    }
    if (!m_umgebung.oeffnen(geschrieben.pfad) && page)
        zeige(page, VeylSnackBarMessage{QStringLiteral("Konnte Datei nicht öffnen: ") + geschrieben.pfad, {}, {},
                                        std::chrono::milliseconds(6000), std::nullopt});
    co_return geschrieben.pfad;
}

} // namespace veyl::legacy::wagon_list_pro
