#pragma once

#include "roster/report_confirmations.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylBottomSheet;
class VeylCircularProgress;
}

namespace veyl::day_document {
struct ShiftSpecificData;
}

namespace veyl::service_failures {
class ReportConfirmationException;
}

namespace veyl::legacy::roster {

// The proof of service of one shift for its customer; none when the
// customer, the start, the end or the employee's name is blank. Start and
// end are the actual times, else the planned ones, as "HH:mm".
std::optional<ReportConfirmationRequest> nachweisFuer(const DateTime& date, const day_document::ShiftSpecificData& shift,
                                                      const QString& employeeName);

// The shift's pause in whole minutes: the complete pause entries, each cut to
// whole minutes; when they give nothing, the older list of pause times read
// as (start, end) pairs.
qint64 pausenMinuten(const day_document::ShiftSpecificData& shift);

// One line of the state of a shift's confirmation links.
struct KundenbestaetigungZeile {
    enum class Zustand { bestaetigt, abgelaufen, offen };
    QString id;
    Zustand zustand = Zustand::offen;
    // "Vom Kunden bestätigt am …", "Link abgelaufen, nicht bestätigt",
    // "Noch nicht bestätigt …".
    QString text;
    // Customer, " · ", start, "–", end.
    QString detail;
};

// The lines of the day's links: only those of the customer (trimmed, any
// case) when the customer text is not blank; latest expiry first, a link
// without expiry last; judged against now.
QList<KundenbestaetigungZeile> kundenbestaetigungZeilen(const QList<ReportConfirmation>& links,
                                                         const QString& customer, const DateTime& now);

// The state line of a shift's confirmation links below its confirmation
// button: one line per link of the day (of the customer, when one is
// given), empty while nothing is known, after a failure and without a
// repository. The repository must outlive the widget.
class KundenbestaetigungStand : public QWidget {
    Q_OBJECT
public:
    using Uhr = std::function<DateTime()>;

    // userId: none means the signed-in user.
    KundenbestaetigungStand(const ReportConfirmationRepository* repository, const DateTime& date, QString customer,
                            std::optional<QString> userId = std::nullopt, Uhr uhr = {}, QWidget* parent = nullptr);
    ~KundenbestaetigungStand() override;

    // Opens the list anew only when the day or the user changes.
    void setDay(const DateTime& date, const QString& customer, const std::optional<QString>& userId = std::nullopt);

private:
    void listen();
    void rebuild();

    const ReportConfirmationRepository* m_repository;
    Uhr m_uhr;
    QString m_dayKey;
    QString m_customer;
    std::optional<QString> m_userId;
    QString m_streamKey;
    VeylSubscription m_subscription;
    QList<ReportConfirmation> m_links;
    QVBoxLayout* m_lines = nullptr;
};

// The QR code of the text as an image of the given size (black modules on
// white); a null image when the text cannot be encoded.
QImage qrCodeBild(const QString& text, int size);

// The sheet in which the employee creates the confirmation link of a
// shift: the summary, the note, and "Link und QR-Code erzeugen", which sends
// the request to the service and then shows the QR code and the link, or
// the failure's message in the error colour; the link replaces the button.
// Without a service the button is disabled and the sheet says "Auf diesem
// Gerät nicht möglich.".
class KundenbestaetigungBlatt : public QWidget {
    Q_OBJECT
public:
    // service: may be null; must outlive the sheet.
    KundenbestaetigungBlatt(ReportConfirmationRequest request, VeylReportConfirmations* service,
                            QWidget* parent = nullptr);

    QPushButton* erzeugenKnopf() const { return m_create; }
    // The link's url once created, else empty.
    QString url() const { return m_url; }
    // The failure message shown, empty when none.
    QString fehlertext() const;
    // The text "Link teilen" puts on the clipboard.
    QString teilenText() const;

Q_SIGNALS:
    // After a reply or a failure of the service.
    void beendet();

private:
    [[nodiscard]] QCoro::Task<void> erzeugen();
    void zeigeLink();

    ReportConfirmationRequest m_request;
    VeylReportConfirmations* m_service;
    QPushButton* m_create = nullptr;
    VeylCircularProgress* m_busy = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_result = nullptr;
    QString m_url;
    bool m_sending = false;
};

// The message of a failed link request.
QString kundenbestaetigungFehler(const service_failures::ReportConfirmationException& failure);

// Opens the sheet over the window of the anchor with the service that is
// registered (none: the sheet says it cannot create links here).
VeylBottomSheet* kundenbestaetigungZeigen(QWidget* anchor, const ReportConfirmationRequest& request);

// The button "Vom Kunden bestätigen lassen" of a shift card. It shows once
// the tenant has released customer confirmations (asked once per button);
// a press builds the request from the shift as it is then and opens the
// sheet, or says "Erst Kunde, Beginn und Ende eintragen." when the shift
// lacks customer, start or end.
class KundenbestaetigungKnopf : public QWidget {
    Q_OBJECT
public:
    using Schicht = std::function<const day_document::ShiftSpecificData*()>;
    using Name = std::function<QString()>;

    KundenbestaetigungKnopf(DateTime date, Schicht schicht, Name name, QWidget* parent = nullptr);

    QPushButton* knopf() const { return m_button; }
    // The release answer has arrived (either way).
    bool gefragt() const { return m_asked; }
    // What a press does: the request, or the snack bar when there is none.
    void druecken();

private:
    [[nodiscard]] QCoro::Task<void> frageFreigabe();

    DateTime m_date;
    Schicht m_schicht;
    Name m_name;
    QPushButton* m_button = nullptr;
    bool m_asked = false;
};

} // namespace veyl::legacy::roster
