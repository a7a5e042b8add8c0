#include "legacy/roster/kundenbestaetigung.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "components/veyl_overlays.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "day_document/shift_data.h"
#include "identity/identity.h"
#include "roster/day_keys.h"
#include "service_failures/service_exceptions.h"
#include "store/veyl_store.h"
#include "tenant/customer_confirmation_release.h"
#include "tokens/veyl_icons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qrencode.h>

#include <algorithm>
#include <chrono>

namespace veyl::legacy::roster {

using day_document::ShiftSpecificData;

namespace kundenbestaetigung_intern {

QString uhrzeit(const std::optional<DateTime>& time)
{
    if (!time)
        return {};
    const DateTime local = time->toLocal();
    return QString::asprintf("%02d:%02d", local.hour(), local.minute());
}

qint64 ganzeMinuten(const DateTime& start, const DateTime& end)
{
    return std::chrono::duration_cast<std::chrono::minutes>(end - start).count();
}

QString datum(const DateTime& time)
{
    const DateTime local = time.toLocal();
    return QString::asprintf("%02d.%02d.%04d", local.day(), local.month(), local.year());
}

} // namespace kundenbestaetigung_intern

using namespace kundenbestaetigung_intern;

std::optional<ReportConfirmationRequest> nachweisFuer(const DateTime& date, const ShiftSpecificData& shift,
                                                      const QString& employeeName)
{
    ReportConfirmationRequest request;
    request.customer = shift.clientName.text().trimmed();
    request.start = uhrzeit(shift.startTime ? shift.startTime : shift.scheduleStartTime);
    request.end = uhrzeit(shift.endTime ? shift.endTime : shift.scheduleEndTime);
    request.employee = employeeName.trimmed();
    if (request.customer.isEmpty() || request.start.isEmpty() || request.end.isEmpty() || request.employee.isEmpty())
        return std::nullopt;
    request.dayKey = veyl::roster::day_keys::dayKeyOf(date);
    request.place = shift.locationName.text().trimmed();
    request.activity = shift.activity.text().trimmed();
    request.breakMinutes = pausenMinuten(shift);
    for (const day_document::TrainRunEntry& run : shift.trainRuns) {
        const QString train = run.trainNumber.trimmed();
        const QString from = run.departureLocation.trimmed();
        if (train.isEmpty() && from.isEmpty())
            continue;
        request.trainRuns.append(ReportTrainRun{train, from, run.arrivalLocation.trimmed()});
    }
    return request;
}

qint64 pausenMinuten(const ShiftSpecificData& shift)
{
    qint64 minutes = 0;
    for (const day_document::PauseEntry& entry : shift.pauseEntries)
        if (entry.startTime && entry.endTime && entry.endTime->isAfter(*entry.startTime))
            minutes += ganzeMinuten(*entry.startTime, *entry.endTime);
    if (minutes != 0)
        return minutes;
    for (std::size_t i = 0; i + 1 < shift.pauseTimes.size(); i += 2)
        if (!shift.pauseTimes[i + 1].isBefore(shift.pauseTimes[i]))
            minutes += ganzeMinuten(shift.pauseTimes[i], shift.pauseTimes[i + 1]);
    return minutes;
}

QList<KundenbestaetigungZeile> kundenbestaetigungZeilen(const QList<ReportConfirmation>& links,
                                                         const QString& customer, const DateTime& now)
{
    const QString wanted = customer.trimmed().toLower();
    QList<ReportConfirmation> shown;
    for (const ReportConfirmation& link : links)
        if (wanted.isEmpty() || link.customer.trimmed().toLower() == wanted)
            shown.append(link);
    std::stable_sort(shown.begin(), shown.end(), [](const ReportConfirmation& a, const ReportConfirmation& b) {
        if (!a.expiresAt || !b.expiresAt)
            return a.expiresAt.has_value() && !b.expiresAt.has_value();
        return a.expiresAt->isAfter(*b.expiresAt);
    });

    QList<KundenbestaetigungZeile> lines;
    for (const ReportConfirmation& link : shown) {
        KundenbestaetigungZeile line;
        line.id = link.id;
        line.detail = link.customer + QStringLiteral(" · ") + link.start + QStringLiteral("–") + link.end;
        if (link.confirmedAt) {
            const DateTime at = link.confirmedAt->toLocal();
            line.zustand = KundenbestaetigungZeile::Zustand::bestaetigt;
            line.text = QStringLiteral("Vom Kunden bestätigt am ") + datum(at) + QStringLiteral(", ") +
                        QString::asprintf("%02d:%02d", at.hour(), at.minute());
            const QString by = link.confirmedByName.value_or(QString()).trimmed();
            if (!by.isEmpty())
                line.text += QStringLiteral(" – ") + by;
        } else if (link.expiresAt && !link.expiresAt->isAfter(now)) {
            line.zustand = KundenbestaetigungZeile::Zustand::abgelaufen;
            line.text = QStringLiteral("Link abgelaufen, nicht bestätigt");
        } else {
            line.zustand = KundenbestaetigungZeile::Zustand::offen;
            line.text = QStringLiteral("Noch nicht bestätigt");
            if (link.expiresAt)
                line.text += QStringLiteral(" – Link gültig bis ") + datum(*link.expiresAt);
        }
        lines.append(line);
    }
    return lines;
}

KundenbestaetigungStand::KundenbestaetigungStand(const ReportConfirmationRepository* repository,
                                                 const DateTime& date, QString customer,
                                                 std::optional<QString> userId, Uhr uhr, QWidget* parent)
    : QWidget(parent), m_repository(repository), m_uhr(uhr ? std::move(uhr) : Uhr(&DateTime::now))
{
    m_lines = new QVBoxLayout(this);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(4);
    setDay(date, customer, userId);
}

KundenbestaetigungStand::~KundenbestaetigungStand()
{
    m_subscription.cancel();
}

void KundenbestaetigungStand::setDay(const DateTime& date, const QString& customer,
                                     const std::optional<QString>& userId)
{
    m_dayKey = veyl::roster::day_keys::dayKeyOf(date);
    m_customer = customer;
    m_userId = userId;
    const QString key = m_dayKey + u'|' + userId.value_or(QString());
    if (key != m_streamKey) {
        m_streamKey = key;
        listen();
    }
    rebuild();
}

void KundenbestaetigungStand::listen()
{
    m_subscription.cancel();
    m_links.clear();
    if (!m_repository)
        return;
    try {
        m_subscription = m_repository->watchDay(m_dayKey, m_userId)
                             .listen(
                                 [this](const QList<ReportConfirmation>& links) {
                                     m_links = links;
                                     rebuild();
                                 },
                                 [this](std::exception_ptr) {
                                     m_links.clear();
                                     rebuild();
                                 });
    } catch (...) {
        // Nobody signed in: no links to show.
        m_links.clear();
    }
}

void KundenbestaetigungStand::rebuild()
{
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<KundenbestaetigungZeile> lines = kundenbestaetigungZeilen(m_links, m_customer, m_uhr());
    setVisible(!lines.isEmpty());
    for (const KundenbestaetigungZeile& line : lines) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("kunde-stand-") + line.id);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QString icon;
        QColor color;
        switch (line.zustand) {
        case KundenbestaetigungZeile::Zustand::bestaetigt:
            icon = QStringLiteral("verified");
            color = QColor(0x38, 0x8E, 0x3C);
            break;
        case KundenbestaetigungZeile::Zustand::abgelaufen:
            icon = QStringLiteral("link_off");
            color = QColor(0x9E, 0x9E, 0x9E);
            break;
        case KundenbestaetigungZeile::Zustand::offen:
            icon = QStringLiteral("hourglass_empty");
            color = QColor(0xEF, 0x6C, 0x00);
            break;
        }
        auto* iconView = new VeylIconView(icon, 18, row);
        iconView->setColor(color);
        layout->addWidget(iconView, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* text = new QLabel(line.text, row);
        text->setObjectName(QStringLiteral("text"));
        text->setWordWrap(true);
        auto* detail = new QLabel(line.detail, row);
        detail->setObjectName(QStringLiteral("detail"));
        QFont small = detail->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        detail->setFont(small);
        texts->addWidget(text);
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        m_lines->addWidget(row);
    }
}

QImage qrCodeBild(const QString& text, int size)
{
    const QByteArray bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    // Four modules of quiet zone on every side.
    const int modules = code->width + 8;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double module = double(size) / modules;
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.drawRect(QRectF((x + 4) * module, (y + 4) * module, module, module));
    painter.end();
    QRcode_free(code);
    return image;
}

QString kundenbestaetigungFehler(const service_failures::ReportConfirmationException& failure)
{
    using service_failures::ReportConfirmationFailure;
    switch (failure.failure()) {
    case ReportConfirmationFailure::notReleased:
        return QStringLiteral("Ihr Unternehmen hat die Kundenbestätigung nicht freigegeben.");
    case ReportConfirmationFailure::invalid:
        return failure.serverMessage().trimmed().isEmpty() ? QStringLiteral("Angaben unvollständig.")
                                                           : failure.serverMessage();
    case ReportConfirmationFailure::quota:
        return QStringLiteral("Heute wurden schon genug Links erzeugt.");
    case ReportConfirmationFailure::unavailable:
        break;
    }
    return QStringLiteral("Der Dienst ist gerade nicht erreichbar.");
}

KundenbestaetigungBlatt::KundenbestaetigungBlatt(ReportConfirmationRequest request, VeylReportConfirmations* service,
                                                 QWidget* parent)
    : QWidget(parent), m_request(std::move(request)), m_service(service)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(VeylStyle::label(QStringLiteral("Leistungsnachweis für den Kunden"), "titleMedium", this));

    QString summary = m_request.customer + QStringLiteral(" · ") + m_request.start + QStringLiteral("–") +
                      m_request.end + QStringLiteral(" · Pause ") + QString::number(m_request.breakMinutes) +
                      QStringLiteral(" Min.");
    if (!m_request.activity.isEmpty())
        summary += QStringLiteral(" · ") + m_request.activity;
    QLabel* summaryLabel = VeylStyle::label(summary, "bodyLarge", this);
    summaryLabel->setObjectName(QStringLiteral("kundenbestaetigung-zusammenfassung"));
    summaryLabel->setWordWrap(true);
    layout->addWidget(summaryLabel);
    QLabel* note = VeylStyle::label(QStringLiteral("Der Kunde sieht nur diese Angaben, deinen Namen und die "
                                                   "Zugfahrten – keine Bemerkungen. Der Link gilt 14 Tage."),
                                    "bodySmall", this);
    note->setWordWrap(true);
    VeylStyle::setTone(note, "muted");
    layout->addWidget(note);

    m_create = VeylStyle::filledButton(QStringLiteral("Link und QR-Code erzeugen"), this);
    m_create->setObjectName(QStringLiteral("kunde-link-erzeugen"));
    m_create->setIcon(VeylIcons::icon(QStringLiteral("qr_code"), QColor(Qt::white), 18));
    layout->addWidget(m_create);
    // While the link is made: a small progress circle where the icon was.
    m_busy = new VeylCircularProgress(18, 2, m_create);
    m_busy->setObjectName(QStringLiteral("kunde-link-laeuft"));
    m_busy->hide();
    if (!m_service) {
        m_create->setEnabled(false);
        QLabel* unavailable = VeylStyle::label(QStringLiteral("Auf diesem Gerät nicht möglich."), "bodyMedium", this);
        unavailable->setObjectName(QStringLiteral("kundenbestaetigung-nicht-moeglich"));
        VeylStyle::setTone(unavailable, "muted");
        layout->addWidget(unavailable);
    }
    m_error = VeylStyle::label(QString(), "bodyMedium", this);
    m_error->setObjectName(QStringLiteral("kundenbestaetigung-fehler"));
    m_error->setWordWrap(true);
    VeylStyle::setTone(m_error, "danger");
    m_error->hide();
    layout->addWidget(m_error);
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (!m_sending)
            detach(erzeugen(), this, QStringLiteral("Kundenbestätigung"));
    });
}

QString KundenbestaetigungBlatt::fehlertext() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

QString KundenbestaetigungBlatt::teilenText() const
{
    return QStringLiteral("Bitte bestätigen Sie den Leistungsnachweis: ") + m_url;
}

QCoro::Task<void> KundenbestaetigungBlatt::erzeugen()
{
    if (!m_service)
        co_return;
    QPointer<KundenbestaetigungBlatt> self(this);
    m_sending = true;
    m_create->setEnabled(false);
    m_create->setIcon(QIcon());
    m_busy->move(16, (m_create->height() - 18) / 2);
    m_busy->show();
    m_error->hide();
    const auto restore = [self] {
        self->m_sending = false;
        self->m_busy->hide();
        self->m_create->setEnabled(true);
        self->m_create->setIcon(VeylIcons::icon(QStringLiteral("qr_code"), QColor(Qt::white), 18));
    };
    std::pair<QString, QString> link;
    std::optional<QString> failed;
    try {
        link = co_await m_service->create(m_request);
    } catch (const service_failures::ReportConfirmationException& failure) {
        failed = kundenbestaetigungFehler(failure);
    } catch (...) {
        // Never a silent end: any other failure reads as the service being
        // out of reach, and is logged.
        veylLogFailure(compat::veylCompatLog(), QStringLiteral("Kundenbestaetigung nicht erzeugt"),
                       std::current_exception());
        failed = QStringLiteral("Der Dienst ist gerade nicht erreichbar.");
    }
    if (!self)
        co_return;
    restore();
    if (failed) {
        m_error->setText(*failed);
        m_error->show();
    } else {
        m_url = link.second;
        zeigeLink();
    }
    Q_EMIT beendet();
}

void KundenbestaetigungBlatt::zeigeLink()
{
    delete m_result;
    m_result = new QWidget(this);
    m_result->setObjectName(QStringLiteral("kundenbestaetigung-link"));
    auto* layout = new QVBoxLayout(m_result);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* code = new QLabel(m_result);
    code->setObjectName(QStringLiteral("kunde-qr"));
    code->setPixmap(QPixmap::fromImage(qrCodeBild(m_url, 220)));
    code->setFixedSize(220, 220);
    layout->addWidget(code, 0, Qt::AlignHCenter);
    QLabel* hint = VeylStyle::label(
        QStringLiteral("Den Code vom Ansprechpartner des Kunden scannen lassen – oder den Link schicken."), "bodyMedium",
        m_result);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    // The desktop has no share sheet: the text goes to the clipboard, and
    // the page says so.
    QPushButton* share = VeylStyle::outlinedButton(QStringLiteral("Link teilen"), m_result);
    share->setObjectName(QStringLiteral("kunde-link-teilen"));
    share->setIcon(VeylIcons::icon(QStringLiteral("share"), palette().color(QPalette::ButtonText), 18));
    connect(share, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(teilenText());
        VeylSnackBarHost::of(this)->show(QStringLiteral("Link in die Zwischenablage kopiert."));
    });
    layout->addWidget(share, 0, Qt::AlignHCenter);
    // The link replaces the create button; the error line stays last.
    m_create->hide();
    auto* sheetLayout = static_cast<QVBoxLayout*>(this->layout());
    sheetLayout->insertWidget(sheetLayout->indexOf(m_error), m_result);
}

VeylBottomSheet* kundenbestaetigungZeigen(QWidget* anchor, const ReportConfirmationRequest& request)
{
    // The stand-in that start-up registers where the server function does
    // not exist counts as no service: the sheet says so before any press.
    VeylReportConfirmations* service = compat::LegacyDi::find<VeylReportConfirmations>();
    if (dynamic_cast<UnavailableReportConfirmations*>(service))
        service = nullptr;
    auto* sheet = new KundenbestaetigungBlatt(request, service);
    sheet->setObjectName(QStringLiteral("kundenbestaetigung-blatt"));
    auto* overlay = new VeylBottomSheet(anchor, sheet, 0.9);
    QObject::connect(overlay, &VeylOverlay::finished, overlay, &QObject::deleteLater);
    overlay->show();
    return overlay;
}

KundenbestaetigungKnopf::KundenbestaetigungKnopf(DateTime date, Schicht schicht, Name name, QWidget* parent)
    : QWidget(parent), m_date(date), m_schicht(std::move(schicht)), m_name(std::move(name))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = VeylStyle::textButton(QStringLiteral("Vom Kunden bestätigen lassen"), this);
    m_button->setObjectName(QStringLiteral("kunde-bestaetigen"));
    m_button->setIcon(VeylIcons::icon(QStringLiteral("verified"), palette().color(QPalette::ButtonText), 18));
    m_button->hide();
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    connect(m_button, &QPushButton::clicked, this, &KundenbestaetigungKnopf::druecken);
    detach(frageFreigabe(), this, QStringLiteral("Kundenbestätigung freigegeben?"));
}

QCoro::Task<void> KundenbestaetigungKnopf::frageFreigabe()
{
    QPointer<KundenbestaetigungKnopf> self(this);
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    const std::optional<VeylSession> session = sessions ? sessions->sessionOrNull() : std::nullopt;
    bool released = false;
    if (store && session)
        released = co_await KundenbestaetigungFreigabe::fuer(*store, *session);
    if (!self)
        co_return;
    m_asked = true;
    m_button->setVisible(released);
}

void KundenbestaetigungKnopf::druecken()
{
    const day_document::ShiftSpecificData* shift = m_schicht ? m_schicht() : nullptr;
    const std::optional<ReportConfirmationRequest> request =
        shift ? nachweisFuer(m_date, *shift, m_name ? m_name() : QString()) : std::nullopt;
    if (!request) {
        VeylSnackBarHost::of(this)->show(VeylSnackBarMessage{QStringLiteral("Erst Kunde, Beginn und Ende eintragen."),
                                                             {}, {}, std::chrono::milliseconds(4000)});
        return;
    }
    kundenbestaetigungZeigen(window(), *request);
}

} // namespace veyl::legacy::roster
