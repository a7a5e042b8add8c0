#include "legacy/roster_admin/admin_requests_page.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

namespace {


// A card with a tint and an outline, painted.
class AntragKarte : public QWidget {
public:
    AntragKarte(QColor tint, QColor rand, QWidget* parent) : QWidget(parent), m_tint(tint), m_rand(rand) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF form = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(m_tint.isValid() ? m_tint : VeylContext::colors(this).surfaceContainerLow);
        p.setPen(QPen(m_rand.isValid() ? m_rand : VeylContext::colors(this).outlineVariant, m_rand.isValid() ? 1.5 : 1));
        p.drawRoundedRect(form, 12, 12);
    }

private:
    QColor m_tint;
    QColor m_rand;
};

} // namespace

QList<TimeOffRequest> gezeigteAntraege(const QList<TimeOffRequest>& antraege)
{
    QList<TimeOffRequest> gezeigt;
    int entschieden = 0;
    for (const TimeOffRequest& antrag : antraege) {
        if (antrag.status == RequestStatus::pending) {
            gezeigt << antrag;
        } else if (entschieden < 100) {
            ++entschieden;
            gezeigt << antrag;
        }
    }
    return gezeigt;
}

AdminRequestsPage::AdminRequestsPage(QString tenantId, DienstplanVerwaltungDaten daten, QWidget* parent)
    : QWidget(parent), m_tenantId(std::move(tenantId)), m_daten(std::move(daten))
{
    setObjectName(QStringLiteral("AdminRequestsPage"));
    m_entscheidet = m_daten.entscheidetAntraege();
    aufbauen();
    QPointer<AdminRequestsPage> self(this);
    try {
        m_abo = m_daten.antraegeLaufend().listen(
            [self](const QList<TimeOffRequest>& antraege) {
                if (!self)
                    return;
                self->m_antraege = gezeigteAntraege(antraege);
                self->m_laedt = false;
                self->m_fehler.reset();
                self->anzeigen();
            },
            [self](std::exception_ptr fehler) {
                if (!self)
                    return;
                self->m_fehler = veylFailureText(fehler);
                self->m_laedt = false;
                self->anzeigen();
            });
    } catch (...) {
        m_fehler = veylFailureText(std::current_exception());
        m_laedt = false;
    }
    anzeigen();
}

AdminRequestsPage::~AdminRequestsPage() = default;

void AdminRequestsPage::aufbauen()
{
    const VeylLocalizations& t = veylTexts();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* abwesenheiten = new VeylIconButton(QStringLiteral("event_busy"), t.absenceOverviewOpen(), this);
    abwesenheiten->setObjectName(QStringLiteral("adminRequests.absences"));
    connect(abwesenheiten, &QAbstractButton::clicked, this, [this] {
        seiteOeffnen(this, seiteAus(QStringLiteral("AbsenceOverviewPage"), {{QStringLiteral("ownTitleBar"), true}},
                                    veylTexts().absenceOverviewOpen()));
    });
    spalte->addWidget(verwaltungsLeiste(this, QStringLiteral("Offene Anträge"), {abwesenheiten}));

    if (!m_entscheidet) {
        auto* banner = new VeylBanner(VeylBannerLevel::info, t.timeOffRequestsReadOnly(), this);
        banner->setObjectName(QStringLiteral("adminRequests.readOnly"));
        auto* rand = new QWidget(this);
        auto* zeile = new QHBoxLayout(rand);
        zeile->setContentsMargins(12, 8, 12, 0);
        zeile->addWidget(banner);
        spalte->addWidget(rand);
    }

    m_stapel = new QStackedWidget(this);
    auto* warten = VeylCircularProgress::waitingPane(m_stapel);
    m_hinweis = new QLabel(m_stapel);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    m_leer = new QWidget(m_stapel);
    auto* leerSpalte = new QVBoxLayout(m_leer);
    leerSpalte->addStretch(1);
    leerSpalte->addWidget(new VeylIconView(QStringLiteral("inbox"), 64, m_leer), 0, Qt::AlignCenter);
    leerSpalte->addWidget(new QLabel(QStringLiteral("Keine Anträge vorhanden."), m_leer), 0, Qt::AlignCenter);
    leerSpalte->addStretch(1);
    m_liste = new QScrollArea(m_stapel);
    m_liste->setObjectName(QStringLiteral("adminRequests.liste"));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setWidgetResizable(true);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stapel->addWidget(warten);
    m_stapel->addWidget(m_hinweis);
    m_stapel->addWidget(m_leer);
    m_stapel->addWidget(m_liste);
    spalte->addWidget(m_stapel, 1);
}

QString AdminRequestsPage::hinweis() const
{
    if (m_stapel->currentWidget() == m_hinweis)
        return m_hinweis->text();
    if (m_stapel->currentWidget() == m_leer)
        return QStringLiteral("Keine Anträge vorhanden.");
    return QString();
}

void AdminRequestsPage::anzeigen()
{
    if (m_fehler) {
        m_hinweis->setText(QStringLiteral("Datenbank Fehler: ") + *m_fehler);
        m_stapel->setCurrentWidget(m_hinweis);
        Q_EMIT aktualisiert();
        return;
    }
    if (m_laedt) {
        m_stapel->setCurrentIndex(0);
        return;
    }
    if (m_antraege.isEmpty()) {
        m_stapel->setCurrentWidget(m_leer);
        Q_EMIT aktualisiert();
        return;
    }
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(10);
    for (const TimeOffRequest& antrag : std::as_const(m_antraege))
        spalte->addWidget(karte(antrag, inhalt));
    spalte->addStretch(1);
    const int position = m_liste->verticalScrollBar() ? m_liste->verticalScrollBar()->value() : 0;
    if (QWidget* alt = m_liste->takeWidget())
        alt->deleteLater();
    m_liste->setWidget(inhalt);
    m_liste->verticalScrollBar()->setValue(position);
    m_stapel->setCurrentWidget(m_liste);
    Q_EMIT aktualisiert();
}

QWidget* AdminRequestsPage::karte(const TimeOffRequest& antrag, QWidget* parent)
{
    const VeylLocalizations& t = veylTexts();
    const bool offen = antrag.status == RequestStatus::pending;
    QColor statusFarbe = verwaltungsFarben::orange;
    QString symbol = QStringLiteral("hourglass_empty");
    QString badge = QStringLiteral("OFFEN");
    if (antrag.status == RequestStatus::approved) {
        statusFarbe = verwaltungsFarben::gruen;
        symbol = QStringLiteral("check");
        badge = QStringLiteral("GENEHMIGT");
    } else if (antrag.status == RequestStatus::rejected) {
        statusFarbe = verwaltungsFarben::rot;
        symbol = QStringLiteral("close");
        badge = QStringLiteral("ABGELEHNT");
    }
    if (antrag.revokedAt) {
        badge = t.timeOffBadgeRevoked();
        statusFarbe = verwaltungsFarben::rot;
    }
    QColor tint;
    if (offen) {
        tint = verwaltungsFarben::orange;
        tint.setAlphaF(0.06f);
    }
    auto* karte = new AntragKarte(tint, offen ? statusFarbe : QColor(), parent);
    karte->setObjectName(QStringLiteral("adminRequests.card.") + antrag.id);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(14, 12, 14, 12);
    spalte->setSpacing(6);

    auto* kopf = new QHBoxLayout;
    auto* avatar = new QLabel(antrag.userName.isEmpty() ? QStringLiteral("?") : antrag.userName.left(1).toUpper(), karte);
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    const VeylColorScheme scheme = VeylContext::colors(this);
    avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 18px; font-weight: bold;")
                              .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
    kopf->addWidget(avatar);
    auto* namensSpalte = new QVBoxLayout;
    namensSpalte->setSpacing(0);
    auto* name = new QLabel(antrag.userName, karte);
    name->setObjectName(QStringLiteral("adminRequests.name.") + antrag.id);
    QFont fett = name->font();
    fett.setBold(true);
    name->setFont(fett);
    auto* erstellt = new QLabel(antrag.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy • HH:mm")),
                                karte);
    erstellt->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    namensSpalte->addWidget(name);
    namensSpalte->addWidget(erstellt);
    kopf->addLayout(namensSpalte, 1);
    auto* status = new QWidget(karte);
    auto* statusZeile = new QHBoxLayout(status);
    statusZeile->setContentsMargins(8, 2, 8, 2);
    statusZeile->setSpacing(4);
    auto* statusSymbol = new VeylIconView(symbol, 16, status);
    statusSymbol->setColor(statusFarbe);
    auto* statusText = new QLabel(badge, status);
    statusText->setObjectName(QStringLiteral("adminRequests.badge.") + antrag.id);
    statusText->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 11px;").arg(statusFarbe.name()));
    statusZeile->addWidget(statusSymbol);
    statusZeile->addWidget(statusText);
    status->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(rgbaText(statusFarbe, 0.12)));
    kopf->addWidget(status, 0, Qt::AlignTop);
    spalte->addLayout(kopf);

    QString artText = QStringLiteral("URLAUBSANTRAG");
    QString artSymbol = QStringLiteral("beach_access");
    QColor artFarbe = verwaltungsFarben::blau;
    if (antrag.type == RequestType::krank) {
        artText = QStringLiteral("KRANKMELDUNG");
        artSymbol = QStringLiteral("medical_services");
        artFarbe = verwaltungsFarben::rot;
    } else if (antrag.type == RequestType::wunschfrei) {
        artText = QStringLiteral("WUNSCHFREI");
        artSymbol = QStringLiteral("star");
        artFarbe = verwaltungsFarben::lila;
    }
    auto* artZeile = new QHBoxLayout;
    auto* artIcon = new VeylIconView(artSymbol, 18, karte);
    artIcon->setColor(artFarbe);
    auto* art = new QLabel(artText, karte);
    art->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(artFarbe.name()));
    auto* zeitraum = new QLabel(antrag.startDate.toLocal().date().toString(QStringLiteral("dd.MM."))
                                    + QStringLiteral("  —  ")
                                    + antrag.endDate.toLocal().date().toString(QStringLiteral("dd.MM.yyyy")),
                                karte);
    zeitraum->setObjectName(QStringLiteral("adminRequests.period.") + antrag.id);
    artZeile->addWidget(artIcon);
    artZeile->addWidget(art);
    artZeile->addSpacing(12);
    artZeile->addWidget(zeitraum, 1);
    spalte->addLayout(artZeile);

    const QString grund = antrag.adminComment.value_or(QString()).trimmed();
    if (!grund.isEmpty()) {
        auto* kommentar = new QLabel(t.timeOffCommentShown(grund), karte);
        kommentar->setObjectName(QStringLiteral("adminRequests.comment.") + antrag.id);
        kommentar->setWordWrap(true);
        kommentar->setStyleSheet(QStringLiteral("font-style: italic;"));
        spalte->addWidget(kommentar);
    }

    if (m_entscheidet) {
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        const QString id = antrag.id;
        if (offen) {
            auto* ablehnen = new QPushButton(t.timeOffReject(), karte);
            ablehnen->setObjectName(QStringLiteral("adminRequests.reject.") + id);
            ablehnen->setStyleSheet(QStringLiteral("QPushButton { color: #D32F2F; border: 1px solid #D32F2F; "
                                                   "border-radius: 16px; padding: 6px 14px; }"));
            auto* genehmigen = new QPushButton(VeylIcons::icon(QStringLiteral("check"), Qt::white, 18),
                                               t.timeOffApprove(), karte);
            genehmigen->setObjectName(QStringLiteral("adminRequests.approve.") + id);
            genehmigen->setStyleSheet(QStringLiteral("QPushButton { background: #388E3C; color: white; "
                                                     "border-radius: 16px; padding: 6px 14px; } "
                                                     "QPushButton:disabled { background: #A5C8A7; }"));
            ablehnen->setEnabled(!m_beschaeftigt);
            genehmigen->setEnabled(!m_beschaeftigt);
            connect(ablehnen, &QPushButton::clicked, this, [this, id] { entscheiden(AntragAktion::ablehnen, id); });
            connect(genehmigen, &QPushButton::clicked, this,
                    [this, id] { entscheiden(AntragAktion::genehmigen, id); });
            knoepfe->addWidget(ablehnen);
            knoepfe->addWidget(genehmigen);
        } else if (antrag.status == RequestStatus::approved && !antrag.revokedAt) {
            auto* widerrufen = new QPushButton(VeylIcons::icon(QStringLiteral("undo"), verwaltungsFarben::rot, 18), t.timeOffRevoke(),
                                               karte);
            widerrufen->setObjectName(QStringLiteral("adminRequests.revoke.") + id);
            widerrufen->setFlat(true);
            widerrufen->setEnabled(!m_beschaeftigt);
            connect(widerrufen, &QPushButton::clicked, this,
                    [this, id] { entscheiden(AntragAktion::widerrufen, id); });
            knoepfe->addWidget(widerrufen);
        }
        if (knoepfe->count() > 1)
            spalte->addLayout(knoepfe);
        else
            delete knoepfe;
    }
    return karte;
}

void AdminRequestsPage::entscheiden(AntragAktion aktion, const QString& antragId)
{
    if (!m_entscheidet || m_beschaeftigt)
        return;
    m_beschaeftigt = true;
    anzeigen();
    detach(entscheidenLauf(QPointer<AdminRequestsPage>(this), aktion, antragId, m_daten), this,
           QStringLiteral("Antrag entscheiden"));
}

QCoro::Task<void> AdminRequestsPage::entscheidenLauf(QPointer<AdminRequestsPage> self, AntragAktion aktion, QString id,
                                                    DienstplanVerwaltungDaten daten)
{
    QPointer<QWidget> context(self.data());
    co_await antragEntscheiden(context, aktion, id, daten);
    if (!self)
        co_return;
    self->m_beschaeftigt = false;
    self->anzeigen();
    Q_EMIT self->entschieden();
}

} // namespace veyl::legacy::roster_admin
