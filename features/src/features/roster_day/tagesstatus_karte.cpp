#include "features/roster_day/tagesstatus_karte.h"

#include "features/roster_day/status_farben.h"

#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_role_label.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "legacy/compat/flow_layout.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;
using legacy::roster::DienstplanViewModel;

namespace {

StatusTheme themeOf(const QColor& hintergrund, const QString& symbol, const QString& titel,
                    const QString& art = QStringLiteral("-"))
{
    return StatusTheme{hintergrund, farben::weiss, symbol, titel, art};
}

void zeige(QWidget* context, const QString& text, std::chrono::milliseconds dauer, const QColor& farbe)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    host->dismiss();
    VeylSnackBarMessage message;
    message.text = text;
    message.duration = dauer;
    message.background = farbe;
    host->show(std::move(message));
}

} // namespace

QString aggregierteArt(const QStringList& labels, bool driverView)
{
    QSet<QString> lower;
    for (const QString& label : labels)
        lower.insert(label.trimmed().toLower());
    const auto has = [&](const char* text) { return lower.contains(QString::fromUtf8(text)); };
    if (has("baureihenschulung"))
        return QStringLiteral("BR-Schulung");
    if (has("schulung"))
        return QStringLiteral("Schulung");
    if (has("simulator"))
        return QStringLiteral("Simulator");
    if (has("warten auf zug"))
        return QStringLiteral("Warten auf Zug");
    if (has("büro"))
        return QStringLiteral("Büro");
    const bool wu = has("wu") || has("wu + rb");
    const bool rb = has("rb") || has("wu + rb");
    if (wu && rb)
        return QStringLiteral("WU + RB");
    if (wu)
        return QStringLiteral("WU");
    if (rb)
        return QStringLiteral("RB");
    if (has("bereitschaft"))
        return QStringLiteral("Bereitschaft");
    const QString plain = driverView ? QStringLiteral("planzug") : QStringLiteral("kastelor dienst");
    QStringList distinct;
    for (const QString& label : labels) {
        if (label.trimmed().toLower() == plain || distinct.contains(label))
            continue;
        distinct.append(label);
    }
    return distinct.isEmpty() ? QStringLiteral("-") : distinct.join(QStringLiteral(" + "));
}

QStringList schichtLabels(const DayData& day, bool driverView)
{
    QStringList labels;
    for (const ShiftSpecificData& shift : day.shifts)
        if (!shift.isEmpty())
            labels.append(day_document::ShiftRoleLabel::forShift(
            shift, driverView, shift.remarks.text() + u' ' + shift.employeeRemarks.text()));
    return labels;
}

StatusTheme statusTheme(const DayData& day, bool driverView)
{
    switch (day.dayStatus) {
    case DayStatus::none:
        break;
    case DayStatus::frei:
        return themeOf(farben::hellgruen, QStringLiteral("weekend"), QStringLiteral("FREI"));
    case DayStatus::urlaub:
        return themeOf(farben::blau, QStringLiteral("beach_access"), QStringLiteral("URLAUB"));
    case DayStatus::krank:
        return themeOf(farben::orange, QStringLiteral("medical_services"), QStringLiteral("KRANK"));
    case DayStatus::wunschfrei:
        return themeOf(farben::hellgruen, QStringLiteral("weekend"), QStringLiteral("WUNSCHFREI"));
    case DayStatus::storniert:
        return themeOf(farben::hellorange, QStringLiteral("event_busy"), QStringLiteral("AUSFALL"));
    case DayStatus::verfuegbar:
        return themeOf(farben::lila, QStringLiteral("event_available"), QStringLiteral("VERFÜGBAR"));
    }
    // A day always holds a first shift; one without any content is none.
    const QStringList labels = schichtLabels(day, driverView);
    if (labels.isEmpty())
        return themeOf(farben::gruen, QStringLiteral("home"), QStringLiteral("FREI"));
    const QString art = aggregierteArt(labels, driverView);
    const bool alleBereitschaft = std::all_of(labels.begin(), labels.end(), [](const QString& label) {
        return label.trimmed().toLower() == QStringLiteral("bereitschaft");
    });
    if (alleBereitschaft)
        return themeOf(farben::helllila, QStringLiteral("phone_in_talk"), QStringLiteral("BEREITSCHAFT"), art);
    if (driverView)
        return themeOf(farben::dunkelgrau, QStringLiteral("train"), QStringLiteral("DIENST"), art);
    return themeOf(farben::dunkelgrau, QStringLiteral("engineering"), QStringLiteral("KASTELOR"), art);
}

// ---- one entry of the status dialogs ----

StatusEintragZeile::StatusEintragZeile(const QString& symbol, const QColor& farbe, const QString& titel,
                                       const QString& untertitel, QWidget* parent)
    : QWidget(parent), m_farbe(farbe)
{
    setObjectName(QStringLiteral("statusEintrag"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(titel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);
    m_icon = new VeylIconView(symbol, 24, this);
    m_icon->setColor(farbe);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_titel = new QLabel(titel, this);
    m_titel->setTextFormat(Qt::PlainText);
    texts->addWidget(m_titel);
    m_untertitel = VeylStyle::label(untertitel, "bodySmall", this);
    m_untertitel->setTextFormat(Qt::PlainText);
    m_untertitel->setWordWrap(true);
    VeylStyle::setTone(m_untertitel, "muted");
    m_untertitel->setVisible(!untertitel.isEmpty());
    texts->addWidget(m_untertitel);
    row->addLayout(texts, 1);
    veylOnThemeChange(this, [this] { faerben(); });
}

void StatusEintragZeile::faerben()
{
    const VeylColors colors = VeylContext::veylColors(this);
    VeylStyle::applyTextStyle(m_titel, VeylStyle::textStyle(VeylContext::textStyles(this), "bodyLarge")
                                           .withColor(m_titelInFarbe ? m_farbe : colors.text));
}

QString StatusEintragZeile::titel() const
{
    return m_titel->text();
}

QString StatusEintragZeile::untertitel() const
{
    return m_untertitel->text();
}

QString StatusEintragZeile::symbol() const
{
    return m_icon->iconName();
}

void StatusEintragZeile::setTitelInFarbe(bool value)
{
    m_titelInFarbe = value;
    faerben();
}

void StatusEintragZeile::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void StatusEintragZeile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StatusEintragZeile::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void StatusEintragZeile::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void StatusEintragZeile::paintEvent(QPaintEvent*)
{
    if (!m_hover && !hasFocus())
        return;
    QPainter painter(this);
    QColor fill = VeylContext::colors(this).onSurface;
    fill.setAlphaF(hasFocus() ? 0.12 : 0.08);
    painter.fillRect(rect(), fill);
}

// ---- the status dialog ----

const QList<TagesstatusDialog::Eintrag>& TagesstatusDialog::eintraege()
{
    static const QList<Eintrag> list{
        {QStringLiteral("Arbeit"), QString(), QStringLiteral("work"), farben::blaugrau, DayStatus::none},
        {QStringLiteral("Urlaub"), QString(), QStringLiteral("beach_access"), farben::blau, DayStatus::urlaub},
        {QStringLiteral("Krank"), QString(), QStringLiteral("medical_services"), farben::orange, DayStatus::krank},
        {QStringLiteral("Frei"), QString(), QStringLiteral("weekend"), farben::gruen, DayStatus::frei},
        {QStringLiteral("Wunschfrei"), QString(), QStringLiteral("star_outline"), farben::petrol, DayStatus::wunschfrei},
        {QStringLiteral("Verfügbar / Nicht verplant"),
         QStringLiteral("Einsatzbereit, aber an diesem Tag nicht eingeteilt. Erzeugt keine Arbeitszeit."),
         QStringLiteral("event_available"), farben::lila, DayStatus::verfuegbar},
    };
    return list;
}

TagesstatusDialog::TagesstatusDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tagesstatusDialog"));
    setWindowTitle(QStringLiteral("Tagesstatus wählen"));
    setMinimumWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 16);
    column->setSpacing(4);
    QLabel* title = VeylStyle::label(QStringLiteral("Tagesstatus wählen"), "headlineSmall", this);
    title->setContentsMargins(24, 0, 24, 8);
    column->addWidget(title);
    for (const Eintrag& eintrag : eintraege()) {
        auto* zeile = new StatusEintragZeile(eintrag.symbol, eintrag.farbe, eintrag.titel, eintrag.untertitel, this);
        const DayStatus status = eintrag.status;
        connect(zeile, &StatusEintragZeile::clicked, this, [this, status] {
            m_gewaehlt = status;
            accept();
        });
        m_zeilen.append(zeile);
        column->addWidget(zeile);
    }
}

QCoro::Task<void> showStatusSelectionDialog(QWidget* context, veyl::roster::DienstplanTagAktionen& aktionen)
{
    veyl::roster::DienstplanTagAktionen* edits = &aktionen;
    QPointer<QWidget> page(context);
    QPointer<TagesstatusDialog> dialog = new TagesstatusDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto gewaehlt = std::make_shared<std::optional<DayStatus>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                     [gewaehlt, dialog](int) { *gewaehlt = dialog ? dialog->gewaehlt() : std::nullopt; });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    // The edits live as long as the page's view model.
    if (*gewaehlt && page)
        edits->setDayStatusWithAutoTime(**gewaehlt);
}

QCoro::Task<void> tagesstatusEntfernen(QWidget* context, DienstplanViewModel& vm,
                                       veyl::roster::DienstplanTagAktionen& aktionen)
{
    // The message host first: the card may be gone when the save ends.
    QPointer<QWidget> host(context ? static_cast<QWidget*>(VeylSnackBarHost::of(context)) : nullptr);
    QPointer<DienstplanViewModel> model(&vm);
    veyl::roster::DienstplanTagAktionen* edits = &aktionen;
    const VeylColors colors = context ? VeylContext::veylColors(context) : VeylColors();
    bool ok = true;
    try {
        QCoro::Task<void> removing = edits->tagesstatusEntfernen();
        co_await std::move(removing);
    } catch (...) {
        ok = false;
    }
    if (!model || !host)
        co_return;
    // A day or month locked meanwhile is not written, and the view model
    // keeps no error for it: that is a refusal as well.
    if (!ok || model->tagGesperrt) {
        zeige(host, model->tagGesperrt ? QStringLiteral("Der Tag ist gesperrt.")
                                       : QStringLiteral("Speichern fehlgeschlagen - bitte erneut versuchen."),
              std::chrono::seconds(4), colors.danger.base);
        co_return;
    }
    if (edits->hatIstZeiten()) {
        zeige(host,
              QStringLiteral("Status entfernt. Achtung: Es sind Ist-Zeiten eingetragen - sie zählen als gearbeitet. "
                             "Bitte prüfen."),
              std::chrono::seconds(6), colors.orange.base);
        co_return;
    }
    zeige(host, QStringLiteral("Status entfernt - du kannst jetzt Schichten, Zeiten und Zugfahrten eintragen."),
          std::chrono::seconds(4), colors.success.base);
}

// ---- the card ----

TagesstatusKarte::TagesstatusKarte(DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                                   QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen)
{
    setObjectName(QStringLiteral("tagesstatusKarte"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(14);
    m_icon = new VeylIconView(QString(), 32, this);
    kopf->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* titel = new QVBoxLayout;
    titel->setSpacing(2);
    m_kopf = new QLabel(QStringLiteral("TAGESSTATUS"), this);
    titel->addWidget(m_kopf);
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("tagesstatusTitel"));
    titel->addWidget(m_titel);
    kopf->addLayout(titel, 1);
    column->addLayout(kopf);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("tagesstatusText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    column->addWidget(m_text);

    m_knoepfe = new QWidget(this);
    auto* flow = new compat::FlowLayout(m_knoepfe, 8, 8);
    m_dienst = new QPushButton(QStringLiteral("Dienst eintragen"), m_knoepfe);
    m_dienst->setObjectName(QStringLiteral("tagesstatusDienst"));
    m_aendern = new QPushButton(QStringLiteral("Status ändern"), m_knoepfe);
    m_aendern->setObjectName(QStringLiteral("tagesstatusAendern"));
    flow->addWidget(m_dienst);
    flow->addWidget(m_aendern);
    column->addWidget(m_knoepfe);

    connect(m_dienst, &QPushButton::clicked, this, [this] {
        if (m_busy)
            return;
        m_busy = true;
        m_dienst->setEnabled(false);
        QPointer<TagesstatusKarte> self(this);
        detach(
            [](QPointer<TagesstatusKarte> card, QCoro::Task<void> running) -> QCoro::Task<void> {
                co_await std::move(running);
                if (card) {
                    card->m_busy = false;
                    card->rebuild();
                }
            }(self, tagesstatusEntfernen(this, m_vm, m_aktionen)),
            this, QStringLiteral("Tagesstatus entfernen"));
    });
    connect(m_aendern, &QPushButton::clicked, this, [this] {
        detach(showStatusSelectionDialog(this, m_aktionen), this, QStringLiteral("Tagesstatus wählen"));
    });
    connect(&m_vm, &DienstplanViewModel::changed, this, &TagesstatusKarte::rebuild);
    veylOnThemeChange(this, [this] { rebuild(); });
    rebuild();
}

void TagesstatusKarte::rebuild()
{
    const DayData* day = m_vm.currentData();
    const bool quittiert = day && day->isAcknowledged;
    m_theme = day ? statusTheme(*day, m_vm.isDriverView) : statusTheme(DayData(), m_vm.isDriverView);
    m_icon->setIconName(m_theme.symbol);
    m_icon->setColor(m_theme.vordergrund);
    m_titel->setText(m_theme.titel);
    m_text->setText(quittiert ? QStringLiteral("Der Tag ist geprüft und gesperrt.")
                              : QStringLiteral("An diesem Tag ist kein Dienst eingetragen. Für Zeiten, Schichten oder "
                                               "Zugfahrten den Status auf Dienst zurücksetzen."));
    m_knoepfe->setVisible(!quittiert);
    m_dienst->setEnabled(!m_busy);
    const QString fg = m_theme.vordergrund.name();
    const VeylTextTheme styles = VeylContext::textStyles(this);
    QColor soft = m_theme.vordergrund;
    soft.setAlphaF(0.85);
    VeylStyle::applyTextStyle(
        m_kopf, VeylStyle::textStyle(styles, "labelSmall").withWeight(700).withColor(soft));
    m_kopf->setFont([&] {
        QFont font = m_kopf->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        return font;
    }());
    VeylStyle::applyTextStyle(
        m_titel, VeylStyle::textStyle(styles, "titleLarge").withSize(20).withWeight(700).withColor(m_theme.vordergrund));
    VeylStyle::applyTextStyle(m_text, VeylStyle::textStyle(styles, "bodyMedium").withColor(m_theme.vordergrund));
    const QColor dark(0x21, 0x21, 0x21);
    m_dienst->setStyleSheet(QStringLiteral("QPushButton { background: #ffffff; color: %1; border: none; "
                                           "border-radius: 18px; padding: 0px 16px; min-height: 36px; }"
                                           "QPushButton:disabled { color: #9e9e9e; }")
                                .arg(dark.name()));
    m_dienst->setIcon(VeylIcons::icon(QStringLiteral("work"), dark, 18));
    m_aendern->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                            "border-radius: 18px; padding: 0px 16px; min-height: 34px; }")
                                 .arg(fg));
    m_aendern->setIcon(VeylIcons::icon(QStringLiteral("tune"), m_theme.vordergrund, 18));
    update();
}

void TagesstatusKarte::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(path, m_theme.hintergrund);
}

} // namespace veyl::roster_day
