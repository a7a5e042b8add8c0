#include "features/roster_day/urlaubsantrag_karte.h"

#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/compat/compat_log.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "time_off/time_off_request_repository.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using legacy::roster::DienstplanViewModel;
using time_off::TimeOffKind;
using time_off::TimeOffRequest;
using time_off::TimeOffStatus;

namespace {

const QColor kGruen{0x43, 0xA0, 0x47};

QString datum(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

void melden(QWidget* host, const QString& text, std::chrono::milliseconds dauer, const QColor& farbe)
{
    if (!host)
        return;
    auto* bar = qobject_cast<VeylSnackBarHost*>(host);
    if (!bar)
        bar = VeylSnackBarHost::of(host);
    bar->dismiss();
    VeylSnackBarMessage message;
    message.text = text;
    message.duration = dauer;
    message.background = farbe;
    bar->show(std::move(message));
}

QPushButton* antragsKnopf(const AntragsZeichen& art, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(VeylIcons::icon(art.symbol, art.farbe, 18), text, parent);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 18px; "
                                         "padding: 0px 14px; min-height: 36px; background: transparent; }")
                              .arg(art.farbe.name()));
    return button;
}

} // namespace

AntragsZeichen antragsArt(TimeOffKind kind)
{
    switch (kind) {
    case TimeOffKind::vacation:
        return {QStringLiteral("Urlaub"), QStringLiteral("flight_takeoff"), farben::blau};
    case TimeOffKind::wishOff:
        return {QStringLiteral("Wunschfrei"), QStringLiteral("star"), kGruen};
    case TimeOffKind::sick:
        break;
    }
    return {QStringLiteral("Krankmeldung"), QStringLiteral("medical_services"), farben::rot};
}

AntragsZeichen antragsStand(const TimeOffRequest& request)
{
    switch (request.status) {
    case TimeOffStatus::approved:
        return {QStringLiteral("Genehmigt"), QStringLiteral("check_circle"), kGruen};
    case TimeOffStatus::rejected:
        if (request.revokedAt)
            return {QStringLiteral("WIDERRUFEN"), QStringLiteral("undo"), farben::blaugrau};
        return {QStringLiteral("Abgelehnt"), QStringLiteral("block"), farben::rot};
    case TimeOffStatus::pending:
        break;
    }
    return {QStringLiteral("In Bearbeitung"), QStringLiteral("hourglass_empty"), farben::orange};
}

AntragsZeichen antragsAbzeichen(const TimeOffRequest& request)
{
    AntragsZeichen zeichen = antragsStand(request);
    if (request.status == TimeOffStatus::pending)
        zeichen.text = QStringLiteral("Offen");
    return zeichen;
}

QString antragsZeitraum(const TimeOffRequest& request)
{
    return request.startDate.toLocal().date().toString(QStringLiteral("dd.MM.")) + QStringLiteral(" - ")
           + datum(request.endDate.toLocal().date());
}

QString antragsBegruendung(const TimeOffRequest& request)
{
    const QString comment = request.adminComment.value_or(QString()).trimmed();
    return comment.isEmpty() ? QString() : QStringLiteral("Begründung: ") + comment;
}

bool antragWischbar(const TimeOffRequest& request)
{
    return request.status == TimeOffStatus::pending;
}

std::pair<QDate, QDate> antragsBereich(const QDate& heute)
{
    return {heute, QDate(heute.year() + 2, 1, 1)};
}

// ---- range picker ----

AntragsZeitraumDialog::AntragsZeitraumDialog(const QDate& von, const QDate& bis, const QColor& farbe, QWidget* parent)
    : QDialog(parent), m_farbe(farbe)
{
    setObjectName(QStringLiteral("antragsZeitraum"));
    setWindowTitle(QStringLiteral("Zeitraum wählen"));
    auto* column = new QVBoxLayout(this);
    m_auswahl = VeylStyle::label(QString(), "titleMedium", this);
    m_auswahl->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
    column->addWidget(m_auswahl);
    m_kalender = new QCalendarWidget(this);
    m_kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_kalender->setFirstDayOfWeek(Qt::Monday);
    m_kalender->setGridVisible(false);
    m_kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_kalender->setDateRange(von, bis);
    // The month bar in the kind's colour with white text, in both themes.
    m_kalender->setStyleSheet(QStringLiteral("QWidget#qt_calendar_navigationbar { background: %1; }"
                                             "QWidget#qt_calendar_navigationbar QToolButton { color: white; }")
                                  .arg(farbe.name()));
    m_kalender->setSelectedDate(von);
    column->addWidget(m_kalender);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    m_uebernehmen = VeylStyle::filledButton(QStringLiteral("Übernehmen"), this);
    m_uebernehmen->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                                "border-radius: 18px; padding: 0px 16px; min-height: 36px; }"
                                                "QPushButton:disabled { background: #bdbdbd; }")
                                     .arg(farbe.name()));
    buttons->addWidget(abbrechen);
    buttons->addWidget(m_uebernehmen);
    column->addLayout(buttons);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_uebernehmen, &QPushButton::clicked, this, [this] {
        if (m_erster && !m_letzter)
            m_letzter = m_erster;
        accept();
    });
    connect(m_kalender, &QCalendarWidget::clicked, this, &AntragsZeitraumDialog::tippe);
    zeigen();
}

void AntragsZeitraumDialog::tippe(const QDate& tag)
{
    if (tag < m_kalender->minimumDate() || tag > m_kalender->maximumDate())
        return;
    if (!m_erster || m_letzter || tag < *m_erster) {
        m_erster = tag;
        m_letzter.reset();
    } else {
        m_letzter = tag;
    }
    zeigen();
}

void AntragsZeitraumDialog::zeigen()
{
    m_kalender->setDateTextFormat(QDate(), QTextCharFormat());
    if (m_erster) {
        QTextCharFormat format;
        QColor hell = m_farbe;
        hell.setAlphaF(0.3);
        format.setBackground(hell);
        for (QDate d = *m_erster; d <= m_letzter.value_or(*m_erster); d = d.addDays(1))
            m_kalender->setDateTextFormat(d, format);
    }
    QString text = QStringLiteral("Ersten Tag wählen");
    if (m_erster)
        text = datum(*m_erster) + QStringLiteral(" – ") + (m_letzter ? datum(*m_letzter) : QStringLiteral("…"));
    m_auswahl->setText(text);
    m_uebernehmen->setEnabled(m_erster.has_value());
}

// ---- question ----

AntragSendenDialog::AntragSendenDialog(TimeOffKind kind, const QDate& von, const QDate& bis, QWidget* parent)
    : QDialog(parent)
{
    const AntragsZeichen art = antragsArt(kind);
    setObjectName(QStringLiteral("antragSenden"));
    setWindowTitle(art.text + QStringLiteral(" einreichen?"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(art.text + QStringLiteral(" einreichen?"), "titleLarge", this));
    m_text = VeylStyle::label(QStringLiteral("Vom ") + datum(von) + QStringLiteral(" bis ") + datum(bis), "bodyMedium",
                              this);
    column->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    m_senden = VeylStyle::filledButton(QStringLiteral("Senden"), this);
    m_senden->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                           "border-radius: 18px; padding: 0px 16px; min-height: 36px; }")
                                .arg(art.farbe.name()));
    buttons->addWidget(abbrechen);
    buttons->addWidget(m_senden);
    column->addLayout(buttons);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_senden, &QPushButton::clicked, this, &QDialog::accept);
}

QString AntragSendenDialog::text() const
{
    return m_text->text();
}

// ---- flows ----

QCoro::Task<void> antragStellen(QWidget* context, DienstplanViewModel& vm, TimeOffKind kind)
{
    QPointer<QWidget> page(context);
    QPointer<DienstplanViewModel> model(&vm);
    QWidget* window = context ? context->window() : nullptr;
    const std::pair<QDate, QDate> bereich = antragsBereich(vm.jetzt().toLocal().date());
    QPointer<AntragsZeitraumDialog> picker =
        new AntragsZeitraumDialog(bereich.first, bereich.second, antragsArt(kind).farbe, window);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    auto range = std::make_shared<std::optional<std::pair<QDate, QDate>>>();
    QObject::connect(picker.data(), &QDialog::finished, picker.data(), [range, picker](int result) {
        if (result == QDialog::Accepted && picker && picker->erster() && picker->letzter())
            *range = std::make_pair(*picker->erster(), *picker->letzter());
    });
    picker->open();
    co_await home::veylUntilClosed(picker.data(), &QDialog::finished);
    if (!*range || !page || !model)
        co_return;

    const QDate erster = (*range)->first;
    const QDate letzter = (*range)->second;
    QPointer<AntragSendenDialog> frage = new AntragSendenDialog(kind, erster, letzter, window);
    frage->setAttribute(Qt::WA_DeleteOnClose);
    auto senden = std::make_shared<bool>(false);
    QObject::connect(frage.data(), &QDialog::finished, frage.data(),
                     [senden](int result) { *senden = result == QDialog::Accepted; });
    frage->open();
    co_await home::veylUntilClosed(frage.data(), &QDialog::finished);
    if (!*senden || !page || !model)
        co_return;

    // The message host first: the card may be gone when the write ends.
    QPointer<QWidget> host(VeylSnackBarHost::of(page));
    const VeylColors colors = VeylContext::veylColors(page.data());
    std::optional<QString> fehler;
    try {
        QCoro::Task<void> submitting = model->submitTimeOffRequest(
            kind, DateTime::local(erster.year(), erster.month(), erster.day()),
            DateTime::local(letzter.year(), letzter.month(), letzter.day()));
        co_await std::move(submitting);
    } catch (...) {
        fehler = veylFailureText(std::current_exception());
    }
    if (fehler) {
        compat::compatLog(QStringLiteral("Antrag nicht gesendet: ") + *fehler);
        melden(host, QStringLiteral("Antrag nicht gesendet: ") + *fehler, std::chrono::seconds(4), colors.danger.base);
        co_return;
    }
    if (page)
        melden(host, QStringLiteral("Antrag erfolgreich gesendet!"), std::chrono::seconds(4), colors.success.base);
}

QCoro::Task<bool> antragZurueckziehen(QWidget* context, DienstplanViewModel& vm, QString requestId)
{
    QPointer<QWidget> host(context ? static_cast<QWidget*>(VeylSnackBarHost::of(context)) : nullptr);
    const VeylColors colors = context ? VeylContext::veylColors(context) : VeylColors();
    bool geloescht = false;
    bool entschieden = false;
    std::optional<QString> fehler;
    try {
        QCoro::Task<bool> withdrawing = vm.zieheAntragZurueck(requestId);
        geloescht = co_await std::move(withdrawing);
    } catch (const time_off::TimeOffAlreadyDecided&) {
        entschieden = true;
    } catch (...) {
        fehler = veylFailureText(std::current_exception());
    }
    if (entschieden) {
        melden(host, QStringLiteral("Der Antrag ist schon entschieden und bleibt stehen."), std::chrono::seconds(4),
               colors.orange.base);
    } else if (fehler) {
        compat::compatLog(QStringLiteral("Antrag nicht zurückgezogen: ") + *fehler);
        melden(host, QStringLiteral("Antrag nicht zurückgezogen: ") + *fehler, std::chrono::seconds(4),
               colors.danger.base);
    } else if (!geloescht) {
        melden(host, QStringLiteral("Antrag nicht zurückgezogen."), std::chrono::seconds(4), colors.danger.base);
    } else {
        melden(host, QStringLiteral("Antrag zurückgezogen."), std::chrono::seconds(1), colors.success.base);
    }
    co_return geloescht;
}

// ---- one request ----

AntragKachel::AntragKachel(const TimeOffRequest& request, QWidget* parent) : QFrame(parent), m_antrag(request)
{
    setObjectName(QStringLiteral("antragKachel"));
    setFocusPolicy(wischbar() ? Qt::StrongFocus : Qt::NoFocus);
    const AntragsZeichen art = antragsArt(request.type);
    const AntragsZeichen stand = antragsStand(request);
    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("antragInhalt"));
    m_inhalt->setStyleSheet(QStringLiteral("QWidget#antragInhalt { border: 1px solid %1; border-radius: 10px; "
                                           "background: rgba(%2, %3, %4, 26); }")
                                .arg(stand.farbe.name())
                                .arg(stand.farbe.red())
                                .arg(stand.farbe.green())
                                .arg(stand.farbe.blue()));
    auto* row = new QHBoxLayout(m_inhalt);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    auto* icon = new VeylIconView(art.symbol, 24, m_inhalt);
    icon->setColor(stand.farbe);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto* name = new QLabel(art.text, m_inhalt);
    name->setObjectName(QStringLiteral("antragArt"));
    VeylStyle::applyTextStyle(name, VeylStyle::textStyle(VeylContext::textStyles(this), "bodyMedium")
                                        .withWeight(700)
                                        .withColor(VeylContext::veylColors(this).text));
    texte->addWidget(name);
    QLabel* zeitraum = VeylStyle::label(antragsZeitraum(request), "bodySmall", m_inhalt);
    zeitraum->setObjectName(QStringLiteral("antragZeitraum"));
    texte->addWidget(zeitraum);
    const QString begruendung = antragsBegruendung(request);
    if (!begruendung.isEmpty()) {
        QLabel* comment = VeylStyle::label(begruendung, "bodySmall", m_inhalt);
        comment->setObjectName(QStringLiteral("antragBegruendung"));
        comment->setTextFormat(Qt::PlainText);
        comment->setWordWrap(true);
        QFont italic = comment->font();
        italic.setItalic(true);
        comment->setFont(italic);
        texte->addWidget(comment);
    }
    row->addLayout(texte, 1);
    auto* standSpalte = new QVBoxLayout;
    standSpalte->setSpacing(2);
    auto* standIcon = new VeylIconView(stand.symbol, 20, m_inhalt);
    standIcon->setColor(stand.farbe);
    standSpalte->addWidget(standIcon, 0, Qt::AlignHCenter);
    QLabel* standText = new QLabel(stand.text, m_inhalt);
    standText->setObjectName(QStringLiteral("antragStand"));
    VeylStyle::applyTextStyle(standText, VeylStyle::textStyle(VeylContext::textStyles(this), "labelSmall")
                                             .withWeight(700)
                                             .withColor(stand.farbe));
    standSpalte->addWidget(standText, 0, Qt::AlignHCenter);
    row->addLayout(standSpalte);
    setMinimumHeight(m_inhalt->sizeHint().height());
}

QSize AntragKachel::sizeHint() const
{
    return m_inhalt->sizeHint();
}

void AntragKachel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_inhalt->setGeometry(m_versatz, 0, width(), height());
}

void AntragKachel::verschieben(int versatz)
{
    m_versatz = versatz;
    m_inhalt->setGeometry(m_versatz, 0, width(), height());
    update();
}

void AntragKachel::mousePressEvent(QMouseEvent* event)
{
    if (wischbar() && event->button() == Qt::LeftButton)
        m_start = qRound(event->position().x());
    QFrame::mousePressEvent(event);
}

void AntragKachel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_start)
        verschieben(std::min(0, qRound(event->position().x()) - *m_start));
    QFrame::mouseMoveEvent(event);
}

void AntragKachel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_start) {
        m_start.reset();
        // Far enough towards the start: the request goes; else it springs back.
        const bool weg = -m_versatz >= width() * 2 / 5;
        verschieben(weg ? -width() : 0);
        if (weg)
            Q_EMIT gewischt(m_antrag.id);
    }
    QFrame::mouseReleaseEvent(event);
}

void AntragKachel::keyPressEvent(QKeyEvent* event)
{
    if (wischbar() && event->key() == Qt::Key_Delete) {
        verschieben(-width());
        Q_EMIT gewischt(m_antrag.id);
        return;
    }
    QFrame::keyPressEvent(event);
}

void AntragKachel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_versatz >= 0)
        return;
    // The uncovered background: red with a white delete icon at the end.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, farben::rot);
    VeylIcons::paint(painter, QRectF(width() - 48, 0, 40, height()), QStringLiteral("delete"), farben::weiss, 24);
}

// ---- the card ----

UrlaubsantragKarte::UrlaubsantragKarte(DienstplanViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(vm)
{
    setObjectName(QStringLiteral("urlaubsantragKarte"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_karte = new KlappKarte(QStringLiteral("beach_access"), this);
    m_karte->setTitel(QStringLiteral("Urlaub, Krank & Wunschfrei"));
    m_abzeichen = new QLabel(m_karte);
    m_abzeichen->setObjectName(QStringLiteral("antragAbzeichen"));
    m_abzeichen->hide();
    m_karte->kopfSpalte()->addWidget(m_abzeichen, 0, Qt::AlignLeft);
    outer->addWidget(m_karte);

    QVBoxLayout* body = m_karte->inhalt();
    QLabel* info = VeylStyle::label(
        QStringLiteral("Hier können Sie Abwesenheiten beantragen. Entschieden wird in der Verwaltung."), "bodySmall",
        m_karte);
    info->setWordWrap(true);
    body->addWidget(info);
    auto* paar = new QHBoxLayout;
    m_urlaub = antragsKnopf(antragsArt(TimeOffKind::vacation), QStringLiteral("Urlaub"), m_karte);
    m_wunschfrei = antragsKnopf(antragsArt(TimeOffKind::wishOff), QStringLiteral("Wunschfrei"), m_karte);
    paar->addWidget(m_urlaub, 1);
    paar->addWidget(m_wunschfrei, 1);
    body->addLayout(paar);
    m_krank = antragsKnopf(antragsArt(TimeOffKind::sick), QStringLiteral("Krankmeldung einreichen"), m_karte);
    body->addWidget(m_krank);
    for (auto [button, kind] : {std::pair{m_urlaub, TimeOffKind::vacation}, std::pair{m_wunschfrei, TimeOffKind::wishOff},
                                std::pair{m_krank, TimeOffKind::sick}}) {
        const TimeOffKind k = kind;
        connect(button, &QPushButton::clicked, this,
                [this, k] { detach(antragStellen(this, m_vm, k), this, QStringLiteral("Antrag stellen")); });
    }
    body->addWidget(VeylStyle::divider(m_karte));
    auto* kopf = new QHBoxLayout;
    QLabel* meine = VeylStyle::label(QStringLiteral("Meine Anträge"), "titleSmall", m_karte);
    kopf->addWidget(meine, 1);
    QLabel* hint = VeylStyle::label(QStringLiteral("(Offene: wischen zum Zurückziehen)"), "bodySmall", m_karte);
    VeylStyle::setTone(hint, "muted");
    kopf->addWidget(hint);
    body->addLayout(kopf);
    m_liste = new QVBoxLayout;
    m_liste->setSpacing(6);
    body->addLayout(m_liste);

    connect(&m_vm, &DienstplanViewModel::changed, this, &UrlaubsantragKarte::updateTimeOffSubscriptions);
    if (const VeylSessionSource* sessions = m_vm.daten.sitzungen()) {
        QPointer<UrlaubsantragKarte> self(this);
        m_sitzungsAbo = sessions->onChanged([self] {
            if (self)
                self->updateTimeOffSubscriptions();
        });
    }
    veylOnThemeChange(this, [this] { listeZeigen(); });
    updateTimeOffSubscriptions();
}

void UrlaubsantragKarte::updateTimeOffSubscriptions()
{
    const QString id = m_vm.daten.nutzerId();
    const std::optional<QString> nutzer = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (m_gebunden && nutzer == m_nutzer)
        return;
    m_gebunden = true;
    m_abo.cancel();
    m_nutzer = nutzer;
    m_antraege.reset();
    m_entfernt.clear();
    if (nutzer) {
        QPointer<UrlaubsantragKarte> self(this);
        m_abo = m_vm.meineAntraege().listen(
            [self](const QList<TimeOffRequest>& list) {
                if (!self)
                    return;
                self->m_antraege = list;
                self->m_entfernt.clear();
                self->listeZeigen();
            },
            [](std::exception_ptr error) {
                compat::compatLog(QStringLiteral("Antraege nicht lesbar: ") + veylFailureText(error));
            });
    }
    listeZeigen();
}

void UrlaubsantragKarte::listeZeigen()
{
    if (m_listenInhalt) {
        m_listenInhalt->hide();
        m_listenInhalt->deleteLater();
        m_listenInhalt = nullptr;
    }
    // Badge of the newest request.
    if (m_nutzer && m_antraege && !m_antraege->isEmpty()) {
        const AntragsZeichen badge = antragsAbzeichen(m_antraege->first());
        m_abzeichen->setText(badge.text);
        m_abzeichen->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %1; border-radius: 6px; "
                                                  "padding: 1px 6px; font-size: 10px; font-weight: 700; }")
                                       .arg(badge.farbe.name()));
        m_abzeichen->show();
    } else {
        m_abzeichen->clear();
        m_abzeichen->hide();
    }
    if (!m_nutzer)
        return;
    m_listenInhalt = new QWidget(m_karte);
    m_listenInhalt->setObjectName(QStringLiteral("antragsListe"));
    auto* column = new QVBoxLayout(m_listenInhalt);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!m_antraege) {
        auto* busy = new QProgressBar(m_listenInhalt);
        busy->setObjectName(QStringLiteral("antraegeLaden"));
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setMaximumSize(120, 4);
        column->addWidget(busy, 0, Qt::AlignHCenter);
    } else if (m_antraege->isEmpty()) {
        QLabel* leer = VeylStyle::label(QStringLiteral("Keine offenen Anträge."), "bodySmall", m_listenInhalt);
        leer->setObjectName(QStringLiteral("antraegeLeer"));
        VeylStyle::setTone(leer, "muted");
        QFont italic = leer->font();
        italic.setItalic(true);
        leer->setFont(italic);
        column->addWidget(leer);
    } else {
        for (const TimeOffRequest& request : *m_antraege) {
            if (request.id == m_entfernt)
                continue;
            auto* kachel = new AntragKachel(request, m_listenInhalt);
            connect(kachel, &AntragKachel::gewischt, this, &UrlaubsantragKarte::wischen, Qt::QueuedConnection);
            column->addWidget(kachel);
        }
    }
    m_liste->addWidget(m_listenInhalt);
}

void UrlaubsantragKarte::wischen(const QString& requestId)
{
    // The tile goes at once; the next list brings it back if it stays.
    m_entfernt = requestId;
    listeZeigen();
    QPointer<UrlaubsantragKarte> self(this);
    detach(
        [](QPointer<UrlaubsantragKarte> card, QCoro::Task<bool> running) -> QCoro::Task<void> {
            const bool geloescht = co_await std::move(running);
            if (card && !geloescht) {
                card->m_entfernt.clear();
                card->listeZeigen();
            }
        }(self, antragZurueckziehen(this, m_vm, requestId)),
        this, QStringLiteral("Antrag zurückziehen"));
}

QString UrlaubsantragKarte::abzeichen() const
{
    return m_abzeichen->isVisibleTo(m_karte) ? m_abzeichen->text() : QString();
}

QList<AntragKachel*> UrlaubsantragKarte::kacheln() const
{
    return m_listenInhalt ? m_listenInhalt->findChildren<AntragKachel*>() : QList<AntragKachel*>();
}

bool UrlaubsantragKarte::zeigtLaden() const
{
    return m_listenInhalt && m_listenInhalt->findChild<QProgressBar*>(QStringLiteral("antraegeLaden"));
}

bool UrlaubsantragKarte::zeigtLeer() const
{
    return m_listenInhalt && m_listenInhalt->findChild<QLabel*>(QStringLiteral("antraegeLeer"));
}

bool UrlaubsantragKarte::zeigtListe() const
{
    return m_listenInhalt != nullptr;
}

QPushButton* UrlaubsantragKarte::knopf(TimeOffKind kind) const
{
    switch (kind) {
    case TimeOffKind::vacation:
        return m_urlaub;
    case TimeOffKind::wishOff:
        return m_wunschfrei;
    case TimeOffKind::sick:
        break;
    }
    return m_krank;
}

} // namespace veyl::roster_day
