#include "shift_report_dashboard_page.h"

#include "shift_report_editor_page.h"

#include "legacy/compat/ruduvuza.h"

#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigator.h"
#include "tokens/veyl_icons.h"

#include "identity/identity.h"

#include "async/veyl_detach.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::legacy::shift_reports {

namespace {

QString kartenZeit(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("--:--");
    const DateTime t = time->toLocal();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// A card that runs its action when it is clicked.
class Karte final : public QFrame {
public:
    Karte(std::function<void()> action, QWidget* parent) : QFrame(parent), m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
            m_action();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

ShiftReportDashboardPage::ShiftReportDashboardPage(std::shared_ptr<SchichtDaten> daten, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_umgebung(std::move(umgebung))
{
    setObjectName(QStringLiteral("ShiftReportDashboardPage"));
    if (!m_daten)
        m_daten = std::make_shared<SchichtDaten>();
    if (!m_umgebung.sessions)
        m_umgebung.sessions = compat::Ruduvuza().sessions();
    if (!m_umgebung.jetzt)
        m_umgebung.jetzt = [] { return DateTime::now().toLocal(); };
    if (!m_umgebung.zeigen)
        m_umgebung.zeigen = [this](QWidget* page) {
            if (VeylNavigator* navigator = VeylNavigator::of(this)) {
                navigator->push(page);
            } else {
                page->setParent(window(), Qt::Window);
                page->setAttribute(Qt::WA_DeleteOnClose);
                page->resize(900, 800);
                page->show();
            }
        };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new VeylAppBar(QStringLiteral("Shift Report Hub"), this);
    bar->setLeading(new VeylMenuButton(bar));
    m_sync = new VeylIconButton(QStringLiteral("sync"), QStringLiteral("Letzte 60 Tage synchronisieren"), bar);
    m_sync->setObjectName(QStringLiteral("synchronisieren"));
    connect(m_sync, &QAbstractButton::clicked, this, [this] { detach(synchronisieren(), this, QStringLiteral("Synchronisieren")); });
    m_add = new VeylIconButton(QStringLiteral("add"), QStringLiteral("Neuer Schichtbericht"), bar);
    m_add->setObjectName(QStringLiteral("neuerBericht"));
    connect(m_add, &QAbstractButton::clicked, this, &ShiftReportDashboardPage::neuerBericht);
    bar->addAction(m_sync);
    bar->addAction(m_add);
    column->addWidget(bar);

    m_meldung = VeylStyle::label(QString(), "bodySmall", this);
    m_meldung->setObjectName(QStringLiteral("unlesbar"));
    VeylStyle::setTone(m_meldung, "warning");
    m_meldung->setContentsMargins(16, 8, 16, 0);
    m_meldung->hide();
    column->addWidget(m_meldung);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_inhalt = new QWidget;
    m_body = new QVBoxLayout(m_inhalt);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(8);
    scroll->setWidget(m_inhalt);
    column->addWidget(scroll, 1);

    if (m_umgebung.sessions)
        m_sitzungsAbo = m_umgebung.sessions->onChanged([this] { abonnieren(); });
    abonnieren();
}

ShiftReportDashboardPage::~ShiftReportDashboardPage() = default;

void ShiftReportDashboardPage::abonnieren()
{
    const QString fuer = m_daten->mandantId() + u'|' + m_daten->nutzerId() + u'|' + (m_daten->darfOeffnen() ? u'1' : u'0');
    if (fuer == m_abonniertFuer && m_zustand != Zustand::warten)
        return;
    m_abonniertFuer = fuer;
    m_abo = VeylSubscription();
    m_zustand = Zustand::warten;
    m_liste = {};
    zeigeListe();
    if (m_daten->nutzerId().isEmpty())
        return;
    QPointer<ShiftReportDashboardPage> self(this);
    m_abo = m_daten->berichte(m_daten->darfOeffnen())
                .listen(
                    [self](const Berichtsliste& liste) {
                        if (!self)
                            return;
                        self->m_liste = liste;
                        self->m_zustand = liste.berichte.isEmpty() ? Zustand::leer : Zustand::liste;
                        self->zeigeListe();
                    },
                    [self](std::exception_ptr error) {
                        if (!self)
                            return;
                        QString text;
                        try {
                            std::rethrow_exception(error);
                        } catch (const std::exception& e) {
                            text = QString::fromUtf8(e.what());
                        } catch (...) {
                        }
                        self->zeigeFehler(text);
                    });
}

void ShiftReportDashboardPage::zeigeFehler(const QString& text)
{
    m_zustand = Zustand::fehler;
    m_liste = {};
    zeigeListe();
    auto* label = new QLabel(QStringLiteral("Fehler: ") + text, m_inhalt);
    label->setObjectName(QStringLiteral("fehler"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    m_body->insertWidget(0, label);
}

void ShiftReportDashboardPage::zeigeListe()
{
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_karten.clear();
    const int unlesbar = m_liste.unlesbar;
    m_meldung->setVisible(unlesbar > 0);
    m_meldung->setText(unlesbar == 1 ? QStringLiteral("1 Schichtbericht konnte nicht gelesen werden und fehlt in der Liste.")
                                     : QStringLiteral("%1 Schichtberichte konnten nicht gelesen werden und fehlen in der Liste.")
                                           .arg(unlesbar));
    switch (m_zustand) {
    case Zustand::warten: {
        auto* ring = new VeylCircularProgress(40, 4, m_inhalt);
        m_body->addStretch(1);
        m_body->addWidget(ring, 0, Qt::AlignCenter);
        m_body->addStretch(1);
        break;
    }
    case Zustand::fehler:
        m_body->addStretch(1);
        break;
    case Zustand::leer: {
        m_body->addStretch(1);
        auto* text = new QLabel(QStringLiteral("Noch keine Schichtberichte vorhanden."), m_inhalt);
        text->setAlignment(Qt::AlignCenter);
        m_body->addWidget(text);
        auto* first = VeylStyle::filledButton(QStringLiteral("Ersten Bericht erstellen"), m_inhalt);
        first->setObjectName(QStringLiteral("ersterBericht"));
        connect(first, &QPushButton::clicked, this, &ShiftReportDashboardPage::neuerBericht);
        m_body->addWidget(first, 0, Qt::AlignCenter);
        m_body->addStretch(1);
        break;
    }
    case Zustand::liste:
        for (const ShiftReport& report : m_liste.berichte) {
            QWidget* card = karte(report);
            m_karten.append(card);
            m_body->addWidget(card);
        }
        m_body->addStretch(1);
        break;
    }
}

QStringList ShiftReportDashboardPage::kartenZeilen(const ShiftReport& report)
{
    const DateTime date = report.date.toLocal();
    QStringList lines;
    lines << QStringLiteral("%1.%2.%3 - ")
                     .arg(date.day(), 2, 10, QLatin1Char('0'))
                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                     .arg(date.year(), 4, 10, QLatin1Char('0'))
                 + report.activityType;
    const QString station = report.location ? report.location->station.value_or(QString()) : QString();
    const QString ds100 = report.location ? report.location->ds100.value_or(QString()) : QString();
    if (!station.isEmpty() || !ds100.isEmpty())
        lines << QStringLiteral("Ort: ") + station + u' ' + (ds100.isEmpty() ? QString() : u'(' + ds100 + u')');
    lines << QStringLiteral("Zeit: ") + kartenZeit(report.actualStart) + QStringLiteral(" - ") + kartenZeit(report.actualEnd);
    const qsizetype documents = report.wagonListIds.size() + report.meldezettelIds.size()
                                + report.damageProtocolIds.size() + report.brakeSlipIds.size();
    lines << QStringLiteral("Dokumente: ") + QString::number(documents);
    return lines;
}

QWidget* ShiftReportDashboardPage::karte(const ShiftReport& report)
{
    auto* card = new Karte([this, report] { oeffnen(report); }, m_inhalt);
    card->setObjectName(QStringLiteral("karte_") + report.id);
    card->setFrameShape(QFrame::StyledPanel);
    card->setStyleSheet(QStringLiteral("#karte_%1 { border: 1px solid palette(mid); border-radius: 8px; }").arg(report.id));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QStringList lines = kartenZeilen(report);
    const bool hasPlace = lines.size() == 4;
    for (int i = 0; i < lines.size(); ++i) {
        QLabel* label = VeylStyle::label(lines[i], i == 0 ? "titleSmall" : "bodyMedium", card);
        if (i == 0) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        if (i == 1 && hasPlace) {
            QFont font = label->font();
            font.setWeight(QFont::Medium);
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("color: #1E88E5;"));
        }
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    auto* icon = new QLabel(card);
    icon->setObjectName(report.isClosed ? QStringLiteral("gesperrt") : QStringLiteral("bearbeiten"));
    icon->setPixmap(VeylIcons::pixmap(report.isClosed ? QStringLiteral("lock") : QStringLiteral("edit"),
                                      report.isClosed ? QColor(Qt::gray) : QColor(QStringLiteral("#1E88E5")), 24));
    row->addWidget(icon);
    return card;
}

void ShiftReportDashboardPage::oeffnen(const ShiftReport& report)
{
    m_umgebung.zeigen(new ShiftReportEditorPage(report, m_daten));
}

void ShiftReportDashboardPage::neuerBericht()
{
    oeffnen(ShiftReport::newDraft(QString(), m_daten->nutzerId(), m_daten->mandantId(), m_umgebung.jetzt()));
}

void ShiftReportDashboardPage::melden(const QString& text)
{
    VeylSnackBarHost::of(this)->show(VeylSnackBarMessage{text, {}, {}, std::chrono::milliseconds(4000)});
    Q_EMIT gemeldet(text);
}

QCoro::Task<void> ShiftReportDashboardPage::synchronisieren()
{
    QPointer<ShiftReportDashboardPage> self(this);
    QPointer<QDialog> dialog = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new VeylCircularProgress(40, 4, dialog), 0, Qt::AlignCenter);
    dialog->show();
    std::shared_ptr<SchichtDaten> daten = m_daten;
    QString text;
    try {
        const VeylMap result = co_await daten->gleicheRueckwirkendAb();
        text = result.value(u"status").toText() == QStringLiteral("success")
                   ? QStringLiteral("Synchronisierung abgeschlossen!")
                   : QStringLiteral("Fehler: ") + result.value(u"message").toText();
    } catch (const std::exception& e) {
        text = QStringLiteral("Fehler: ") + QString::fromUtf8(e.what());
    }
    if (dialog)
        dialog->close();
    if (self)
        melden(text);
}

} // namespace veyl::legacy::shift_reports
