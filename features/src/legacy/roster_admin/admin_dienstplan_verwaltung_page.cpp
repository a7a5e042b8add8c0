#include "legacy/roster_admin/admin_dienstplan_verwaltung_page.h"

#include "legacy/compat/global_popup_menu.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "components/veyl_navigation.h"
#include "components/veyl_overlays.h"
#include "components/veyl_pickers.h"
#include "components/veyl_progress.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_shell_scope.h"
#include "roster/day_keys.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

namespace {

QString tagSchluesselVon(const QDate& datum)
{
    return datum.toString(QStringLiteral("yyyyMMdd"));
}

QColor wortFarbe(WortFarbe farbe, const QWidget* context)
{
    switch (farbe) {
    case WortFarbe::grau:
        return QColor(0x9E, 0x9E, 0x9E);
    case WortFarbe::blau:
        return QColor(0x19, 0x76, 0xD2);
    case WortFarbe::rot:
        return QColor(0xD3, 0x2F, 0x2F);
    case WortFarbe::gruen:
        return QColor(0x38, 0x8E, 0x3C);
    case WortFarbe::lila:
        return QColor(0x7B, 0x1F, 0xA2);
    case WortFarbe::primaer:
        return VeylContext::colors(context).primary;
    case WortFarbe::dunkelgrau:
        return QColor(0x75, 0x75, 0x75);
    }
    return QColor();
}

// An icon button with a small round number badge at its upper right corner
// while the number is above 0.
class AbzeichenKnopf : public VeylIconButton {
public:
    AbzeichenKnopf(const QString& icon, const QString& tooltip, QColor farbe, QWidget* parent)
        : VeylIconButton(icon, tooltip, parent), m_farbe(farbe)
    {
    }
    void setZahl(int zahl)
    {
        m_zahl = zahl;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        VeylIconButton::paintEvent(event);
        if (m_zahl <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QString text = QString::number(m_zahl);
        QFont schrift = font();
        schrift.setPixelSize(10);
        schrift.setBold(true);
        p.setFont(schrift);
        const int breite = std::max(16, QFontMetrics(schrift).horizontalAdvance(text) + 8);
        const QRectF kreis(width() - breite - 2, 2, breite, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(m_farbe);
        p.drawRoundedRect(kreis, 8, 8);
        p.setPen(Qt::white);
        p.drawText(kreis, Qt::AlignCenter, text);
    }

private:
    QColor m_farbe;
    int m_zahl = 0;
};

QPushButton* sheetEintrag(const QString& icon, const QString& titel, const QString& untertitel, const QString& key,
                          QWidget* parent)
{
    auto* knopf = new QPushButton(parent);
    knopf->setObjectName(key);
    knopf->setFlat(true);
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setMinimumHeight(untertitel.isEmpty() ? 48 : 60);
    auto* zeile = new QHBoxLayout(knopf);
    zeile->setContentsMargins(12, 6, 12, 6);
    auto* symbol = new VeylIconView(icon, 24, knopf);
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    zeile->addWidget(symbol);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    auto* oben = new QLabel(titel, knopf);
    oben->setAttribute(Qt::WA_TransparentForMouseEvents);
    spalte->addWidget(oben);
    if (!untertitel.isEmpty()) {
        auto* unten = new QLabel(untertitel, knopf);
        unten->setAttribute(Qt::WA_TransparentForMouseEvents);
        unten->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
        spalte->addWidget(unten);
    }
    zeile->addLayout(spalte, 1);
    knopf->setAccessibleName(titel);
    return knopf;
}

} // namespace

// ------------------------------------------------------------ TagesStatusText

TagesStatusText::TagesStatusText(DienstplanVerwaltungDaten daten, QString uid, QString tagSchluessel,
                                 const QMap<QString, QString>* bahnhoefe, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_uid(std::move(uid)), m_schluessel(std::move(tagSchluessel)),
      m_bahnhoefe(bahnhoefe)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* progress = new VeylCircularProgress(12, 2, this);
    progress->setValue(std::nullopt);
    m_progress = progress;
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("tagesStatus"));
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    zeile->addWidget(m_progress);
    zeile->addWidget(m_label, 1);
    subscribe();
}

void TagesStatusText::setEingaben(const QString& uid, const QString& tagSchluessel)
{
    if (uid == m_uid && tagSchluessel == m_schluessel)
        return;
    m_uid = uid;
    m_schluessel = tagSchluessel;
    subscribe();
}

void TagesStatusText::subscribe()
{
    m_subscription.cancel();
    const std::optional<DateTime> datum = veyl::roster::day_keys::dayOf(m_schluessel);
    if (!datum)
        return;
    ++m_abonnements;
    QPointer<TagesStatusText> self(this);
    try {
        m_subscription = m_daten.tagLaufend(m_uid, *datum).listen(
            [self](const std::optional<VeylMap>& tag) {
                if (!self)
                    return;
                self->m_tag = tag;
                self->m_laedt = false;
                self->aktualisieren();
            },
            [self](std::exception_ptr fehler) {
                if (!self)
                    return;
                self->m_fehler = veylFailureText(fehler);
                self->m_laedt = false;
                self->aktualisieren();
            });
    } catch (...) {
        m_fehler = veylFailureText(std::current_exception());
        m_laedt = false;
    }
    aktualisieren();
}

void TagesStatusText::aktualisieren()
{
    m_progress->setVisible(m_laedt && !m_fehler);
    QFont schrift = font();
    schrift.setPixelSize(12);
    if (m_fehler) {
        m_label->setText(QStringLiteral("Fehler"));
        m_label->setStyleSheet(QStringLiteral("color: #D32F2F;"));
        m_label->setFont(schrift);
        return;
    }
    if (m_laedt) {
        m_label->clear();
        return;
    }
    const TagesStatusWort wort = tagesStatusWort(m_tag, *m_bahnhoefe);
    schrift.setBold(wort.fett);
    m_label->setFont(schrift);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(wortFarbe(wort.farbe, this).name()));
    m_label->setText(QFontMetrics(schrift).elidedText(wort.text, Qt::ElideRight, std::max(40, m_label->width())));
    m_label->setToolTip(wort.text);
}

QString TagesStatusText::text() const
{
    if (m_fehler)
        return QStringLiteral("Fehler");
    if (m_laedt)
        return QString();
    return tagesStatusWort(m_tag, *m_bahnhoefe).text;
}

QColor TagesStatusText::textFarbe() const
{
    if (m_fehler)
        return QColor(0xD3, 0x2F, 0x2F);
    return wortFarbe(tagesStatusWort(m_tag, *m_bahnhoefe).farbe, this);
}

// ------------------------------------------------------------- HubNutzerKarte

HubNutzerKarte::HubNutzerKarte(const DienstplanVerwaltungDaten& daten, const compat::AppUser& user,
                               const QString& tagSchluessel, const QMap<QString, QString>* bahnhoefe, QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 10, 12, 10);
    zeile->setSpacing(14);
    m_avatar = new QLabel(this);
    m_avatar->setFixedSize(40, 40);
    m_avatar->setAlignment(Qt::AlignCenter);
    zeile->addWidget(m_avatar);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_name = new QLabel(this);
    QFont fett = font();
    fett.setBold(true);
    m_name->setFont(fett);
    m_email = new QLabel(this);
    m_email->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    auto* unten = new QHBoxLayout;
    unten->setSpacing(8);
    m_rolle = new QLabel(this);
    m_status = new TagesStatusText(daten, user.id, tagSchluessel, bahnhoefe, this);
    unten->addWidget(m_rolle);
    unten->addWidget(m_status, 1);
    spalte->addWidget(m_name);
    spalte->addWidget(m_email);
    spalte->addLayout(unten);
    zeile->addLayout(spalte, 1);
    zeile->addWidget(new VeylIconView(QStringLiteral("chevron_right"), 24, this));
    setNutzer(user);
}

QString HubNutzerKarte::name() const
{
    const QString name = m_user.displayName.value_or(QString());
    return m_user.displayName ? name : QStringLiteral("Unbekannt");
}

void HubNutzerKarte::setNutzer(const compat::AppUser& user)
{
    m_user = user;
    setObjectName(QStringLiteral("nutzer_") + user.id);
    const VeylColorScheme scheme = VeylContext::colors(this);
    const QString name = user.displayName.value_or(QString());
    m_avatar->setText(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    m_avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 20px; font-weight: bold;")
                                .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
    m_name->setText(this->name());
    m_email->setText(user.email);
    m_email->setVisible(!user.email.isEmpty());
    const RollenAbzeichen badge = rollenAbzeichen(user.role());
    m_rolle->setText(badge.text);
    m_rolle->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 4px; "
                                          "padding: 1px 6px; font-size: 10px; font-weight: bold;")
                               .arg(badge.farbe.name(), rgbaText(badge.farbe, 0.1), rgbaText(badge.farbe, 0.3)));
}

void HubNutzerKarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme scheme = VeylContext::colors(this);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(8, 4, -8, -4), 12, 12);
    p.fillPath(form, scheme.surfaceContainerLow);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.drawPath(form);
}

void HubNutzerKarte::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT angetippt();
}

// ------------------------------------------------ AdminDienstplanVerwaltungPage

AdminDienstplanVerwaltungPage::AdminDienstplanVerwaltungPage(DienstplanVerwaltungDaten daten, QWidget* parent)
    : AdminDienstplanVerwaltungPage(std::move(daten), Optionen{}, parent)
{
}

AdminDienstplanVerwaltungPage::AdminDienstplanVerwaltungPage(DienstplanVerwaltungDaten daten, Optionen optionen,
                                                             QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_optionen(std::move(optionen))
{
    setObjectName(QStringLiteral("AdminDienstplanVerwaltungPage"));
    m_datum = m_optionen.datum.value_or(QDate::currentDate());
    m_konto = angemeldetesKonto(m_daten.ruduvuza());
    m_zugelassen = m_konto && hubZugelassen(*m_konto);
    m_aktionen = m_zugelassen ? hubAktionen(*m_konto) : QList<HubAktion>();
    aufbauen();
    QTimer::singleShot(0, this, [this] { bahnhoefeLaden(); });
    if (m_zugelassen) {
        abonnieren();
        return;
    }
    // Not admitted: the frame with the progress, a note for a signed-in
    // user, then the page closes itself.
    QTimer::singleShot(0, this, [this] {
        if (m_konto)
            meldung(this, QStringLiteral("Die Dienstplanverwaltung ist nur für Administration, Disposition und "
                                         "Buchhaltung freigegeben."));
        seiteSchliessen(this);
    });
}

AdminDienstplanVerwaltungPage::~AdminDienstplanVerwaltungPage()
{
    if (m_sheet)
        m_sheet->done(0);
}

void AdminDienstplanVerwaltungPage::aufbauen()
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    m_appBar = new VeylAppBar(QString(), this);
    m_appBar->setLeading(new VeylMenuButton(m_appBar));
    // "Personal Status" in bold over the selected date in small letters.
    m_datumLabel = m_appBar->titleLabel();
    m_datumLabel->setObjectName(QStringLiteral("hubDatum"));
    m_datumLabel->setTextFormat(Qt::RichText);

    auto* aktionsZeile = new QWidget(m_appBar);
    auto* zeile = new QHBoxLayout(aktionsZeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    for (HubAktion aktion : m_aktionen) {
        VeylIconButton* knopf = nullptr;
        switch (aktion) {
        case HubAktion::datum:
            knopf = new VeylIconButton(QStringLiteral("calendar_today"), QStringLiteral("Datum für Status wählen"));
            break;
        case HubAktion::antraege:
            knopf = new AbzeichenKnopf(QStringLiteral("inbox"), QStringLiteral("Offene Anträge"),
                                       QColor(0xD3, 0x2F, 0x2F), nullptr);
            break;
        case HubAktion::dashboard:
            knopf = new AbzeichenKnopf(QStringLiteral("fact_check"), QStringLiteral("Bestätigungs-Dashboard"),
                                       QColor(0x38, 0x8E, 0x3C), nullptr);
            break;
        case HubAktion::commander:
            knopf = new VeylIconButton(QStringLiteral("train"), QStringLiteral("Veyl-Commander Pro"));
            break;
        case HubAktion::statistik:
            knopf = new VeylIconButton(QStringLiteral("bar_chart"), QStringLiteral("Statistik & Auswertung"));
            break;
        case HubAktion::partner:
            knopf = new VeylIconButton(QStringLiteral("business"), QStringLiteral("Partnerverwaltung (Hotels/EVUs)"));
            break;
        }
        knopf->setParent(aktionsZeile);
        knopf->setAccessibleName(knopf->toolTip());
        connect(knopf, &QAbstractButton::clicked, this, [this, aktion] { aktionAusloesen(aktion); });
        zeile->addWidget(knopf);
        m_knoepfe.insert(int(aktion), knopf);
    }
    auto* aktionsFlaeche = new QScrollArea(m_appBar);
    aktionsFlaeche->setObjectName(QStringLiteral("hubAktionen"));
    aktionsFlaeche->setWidget(aktionsZeile);
    aktionsFlaeche->setFrameShape(QFrame::NoFrame);
    aktionsFlaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aktionsFlaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aktionsFlaeche->setWidgetResizable(true);
    aktionsFlaeche->setMaximumWidth(500);
    aktionsFlaeche->setMinimumWidth(std::min(500, aktionsZeile->sizeHint().width()));
    aktionsFlaeche->setFixedHeight(aktionsZeile->sizeHint().height());
    m_appBar->addAction(aktionsFlaeche);
    m_appBar->addAction(new compat::GlobalPopupMenu(m_appBar));
    spalte->addWidget(m_appBar);

    VeylSearchField::Options suchOptionen;
    suchOptionen.hint = QStringLiteral("Benutzer suchen...");
    suchOptionen.debounce = std::chrono::milliseconds(0);
    m_suche = new VeylSearchField(
        [this](const QString& text) {
            m_suchtext = text.toLower();
            listeZeigen();
        },
        suchOptionen, this);
    m_suche->setObjectName(QStringLiteral("hubSuche"));
    auto* suchRand = new QWidget(this);
    auto* suchZeile = new QHBoxLayout(suchRand);
    suchZeile->setContentsMargins(12, 8, 12, 8);
    suchZeile->addWidget(m_suche);
    spalte->addWidget(suchRand);

    m_koerper = new QStackedWidget(this);
    auto* warten = VeylCircularProgress::waitingPane(m_koerper);
    m_hinweis = new QLabel(m_koerper);
    m_hinweis->setObjectName(QStringLiteral("hubHinweis"));
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setWordWrap(true);
    m_liste = new QScrollArea(m_koerper);
    m_liste->setObjectName(QStringLiteral("hubListe"));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setWidgetResizable(true);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(m_liste);
    m_listenSpalte = new QVBoxLayout(inhalt);
    m_listenSpalte->setContentsMargins(0, 8, 0, 100);
    m_listenSpalte->setSpacing(0);
    m_listenSpalte->addStretch(1);
    m_liste->setWidget(inhalt);
    m_koerper->addWidget(warten);
    m_koerper->addWidget(m_hinweis);
    m_koerper->addWidget(m_liste);
    spalte->addWidget(m_koerper, 1);

    m_wochenplan = new QPushButton(VeylIcons::icon(QStringLiteral("view_week"), Qt::white, 20),
                                   QStringLiteral("Wochenplan"), this);
    m_wochenplan->setObjectName(QStringLiteral("hubWochenplan"));
    m_wochenplan->setCursor(Qt::PointingHandCursor);
    m_wochenplan->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 16px; "
                                               "padding: 12px 18px; font-weight: bold; }")
                                    .arg(VeylContext::colors(this).primary.name()));
    connect(m_wochenplan, &QPushButton::clicked, this, [this] {
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminShiftOverviewPage"),
                                    {{QStringLiteral("initialDate"), m_datum}}, QStringLiteral("Wochenplan")));
    });
    m_wochenplan->setVisible(m_zugelassen);
    m_wochenplan->raise();
    kopfAktualisieren();
    listeZeigen();
}

void AdminDienstplanVerwaltungPage::abonnieren()
{
    QPointer<AdminDienstplanVerwaltungPage> self(this);
    try {
        m_nutzerAbo = m_daten.mitarbeiterLaufend().listen(
            [self](const QList<compat::AppUser>& nutzer) {
                if (!self)
                    return;
                self->m_nutzer = nutzer;
                self->m_laedt = false;
                self->listeZeigen();
            },
            [self](std::exception_ptr fehler) {
                if (!self)
                    return;
                self->m_fehler = veylFailureText(fehler);
                self->m_laedt = false;
                self->listeZeigen();
            });
    } catch (...) {
        m_fehler = veylFailureText(std::current_exception());
        m_laedt = false;
    }
    // A failing count keeps the previous number; the failure goes to the
    // application's handling of failures nobody waits for.
    try {
        m_antraegeAbo = m_daten.offeneAntraegeLaufend().listen(
            [self](const QList<TimeOffRequest>& offen) {
                if (!self)
                    return;
                self->m_offeneAntraege = int(offen.size());
                self->kopfAktualisieren();
            },
            [](std::exception_ptr fehler) {
                qWarning().noquote() << "Offene Anträge nicht gezählt:" << veylFailureText(fehler);
            });
    } catch (...) {
        qWarning().noquote() << "Offene Anträge nicht gezählt:" << veylFailureText(std::current_exception());
    }
    detach(quittungenZaehlen(self, m_daten), this, QStringLiteral("Offene Quittungen zählen"));
    listeZeigen();
}

QCoro::Task<void> AdminDienstplanVerwaltungPage::quittungenZaehlen(QPointer<AdminDienstplanVerwaltungPage> self,
                                                                 DienstplanVerwaltungDaten daten)
{
    const QList<compat::AppUser> nutzer = co_await daten.mitarbeiter();
    if (!self)
        co_return;
    QStringList ids;
    for (const compat::AppUser& user : nutzer)
        ids << user.id;
    const QDate heute = QDate::currentDate();
    const QDate vorigerMonat = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    const QDate letzterNaechster = QDate(heute.year(), heute.month(), 1).addMonths(2).addDays(-1);
    const DateTime von = DateTime::local(vorigerMonat.year(), vorigerMonat.month(), vorigerMonat.day());
    const DateTime bis = DateTime::local(letzterNaechster.year(), letzterNaechster.month(), letzterNaechster.day());
    const int offen = co_await daten.offeneQuittungen(ids, von, bis);
    if (!self)
        co_return;
    self->m_offeneQuittungen = offen;
    self->kopfAktualisieren();
}

void AdminDienstplanVerwaltungPage::bahnhoefeLaden()
{
    try {
        m_bahnhoefe = bahnhofsKuerzel(m_optionen.bahnhofsOrdner);
    } catch (...) {
        qDebug().noquote() << "Fehler beim Laden der Bahnhofsnamen: " + veylFailureText(std::current_exception());
        m_bahnhoefe.clear();
    }
    for (HubNutzerKarte* karte : std::as_const(m_karten))
        karte->status()->aktualisieren();
    Q_EMIT aktualisiert();
}

void AdminDienstplanVerwaltungPage::kopfAktualisieren()
{
    const QString datum =
        QLocale(QLocale::German, QLocale::Germany).toString(m_datum, QStringLiteral("dddd, dd. MMMM yyyy"));
    m_datumLabel->setText(QStringLiteral("<b>Personal Status</b><br><span style=\"font-size: 12px; font-weight: "
                                         "normal;\">%1</span>")
                              .arg(datum.toHtmlEscaped()));
    if (auto* knopf = static_cast<AbzeichenKnopf*>(m_knoepfe.value(int(HubAktion::antraege))))
        knopf->setZahl(m_offeneAntraege);
    if (auto* knopf = static_cast<AbzeichenKnopf*>(m_knoepfe.value(int(HubAktion::dashboard))))
        knopf->setZahl(m_offeneQuittungen);
    Q_EMIT aktualisiert();
}

void AdminDienstplanVerwaltungPage::setDatum(const QDate& datum)
{
    if (!datum.isValid() || datum == m_datum)
        return;
    m_datum = datum;
    const QString schluessel = tagSchluesselVon(m_datum);
    for (HubNutzerKarte* karte : std::as_const(m_karten))
        karte->status()->setEingaben(karte->nutzer().id, schluessel);
    kopfAktualisieren();
}

QString AdminDienstplanVerwaltungPage::hinweis() const
{
    return m_koerper->currentWidget() == m_hinweis ? m_hinweis->text() : QString();
}

void AdminDienstplanVerwaltungPage::listeZeigen()
{
    if (!m_zugelassen || (m_laedt && !m_fehler)) {
        m_koerper->setCurrentIndex(0);
        return;
    }
    if (m_fehler) {
        m_hinweis->setText(QStringLiteral("Fehler: ") + *m_fehler);
        m_koerper->setCurrentWidget(m_hinweis);
        return;
    }
    if (!m_nutzer || m_nutzer->isEmpty()) {
        m_hinweis->setText(QStringLiteral("Keine Benutzer."));
        m_koerper->setCurrentWidget(m_hinweis);
        return;
    }
    const QList<compat::AppUser> sichtbar = gesuchteMitarbeiter(*m_nutzer, m_suchtext);
    QMap<QString, HubNutzerKarte*> alt = m_karten;
    m_karten.clear();
    // The layout holds the cards in order, then the stretch.
    while (m_listenSpalte->count() > 0)
        delete m_listenSpalte->takeAt(0);
    const QString schluessel = tagSchluesselVon(m_datum);
    for (const compat::AppUser& user : sichtbar) {
        HubNutzerKarte* karte = alt.take(user.id);
        if (!karte) {
            karte = new HubNutzerKarte(m_daten, user, schluessel, &m_bahnhoefe, m_liste->widget());
            karte->status()->setEingaben(user.id, schluessel);
            const QString uid = user.id;
            connect(karte, &HubNutzerKarte::angetippt, this, [this, uid] { nutzerAktionen(uid); });
        } else {
            karte->setNutzer(user);
            karte->status()->setEingaben(user.id, schluessel);
        }
        m_karten.insert(user.id, karte);
        m_listenSpalte->addWidget(karte);
        karte->show();
    }
    m_listenSpalte->addStretch(1);
    // Entries that left the list end their live reads with them.
    qDeleteAll(alt);
    m_koerper->setCurrentWidget(m_liste);
    Q_EMIT aktualisiert();
}

QStringList AdminDienstplanVerwaltungPage::angezeigteIds() const
{
    QStringList ids;
    if (m_koerper->currentWidget() != m_liste)
        return ids;
    for (int i = 0; i < m_listenSpalte->count(); ++i) {
        if (auto* karte = qobject_cast<HubNutzerKarte*>(m_listenSpalte->itemAt(i)->widget()))
            ids << karte->nutzer().id;
    }
    return ids;
}

HubNutzerKarte* AdminDienstplanVerwaltungPage::karte(const QString& uid) const { return m_karten.value(uid); }

void AdminDienstplanVerwaltungPage::aktionAusloesen(HubAktion aktion)
{
    if (!m_aktionen.contains(aktion))
        return;
    switch (aktion) {
    case HubAktion::datum:
        datumWaehlen();
        return;
    case HubAktion::antraege:
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminRequestsPage"),
                                    {{QStringLiteral("tenantId"), m_konto ? m_konto->tenantId : QString()}},
                                    QStringLiteral("Offene Anträge")));
        return;
    case HubAktion::dashboard:
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminConfirmationDashboardPage"), {},
                                    QStringLiteral("Bestätigungs-Dashboard")));
        return;
    case HubAktion::commander:
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminTrainDispoPage"),
                                    {{QStringLiteral("initialDate"), m_datum}, {QStringLiteral("initialTab"), 0}},
                                    QStringLiteral("Veyl-Commander Pro")));
        return;
    case HubAktion::statistik:
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminStatisticsPage"), {},
                                    QStringLiteral("Statistik & Auswertung")));
        return;
    case HubAktion::partner:
        partnerVerzeichnisse();
        return;
    }
}

void AdminDienstplanVerwaltungPage::datumWaehlen()
{
    struct Waehlen {
        static QCoro::Task<void> run(QPointer<AdminDienstplanVerwaltungPage> self, QDate start)
        {
            const QDate erster(2020, 1, 1);
            const QDate letzter(2100, 1, 1);
            const std::optional<QDate> gewaehlt = co_await showVeylDatePicker(self, start, erster, letzter);
            if (!self || !gewaehlt)
                co_return;
            self->setDatum(*gewaehlt);
        }
    };
    detach(Waehlen::run(QPointer<AdminDienstplanVerwaltungPage>(this), m_datum), this,
           QStringLiteral("Datum für Status wählen"));
}

QWidget* AdminDienstplanVerwaltungPage::nutzerAktionen(const QString& uid)
{
    if (!m_konto || !m_karten.contains(uid))
        return nullptr;
    const compat::AppUser user = m_karten.value(uid)->nutzer();
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("nutzerAktionen"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(8, 4, 8, 16);
    auto* kopf = new QWidget(inhalt);
    auto* kopfZeile = new QHBoxLayout(kopf);
    kopfZeile->addWidget(new VeylIconView(QStringLiteral("person"), 24, kopf));
    auto* kopfText = new QLabel(QStringLiteral("Verwalten: ") + anzeigename(user), kopf);
    kopfText->setObjectName(QStringLiteral("nutzerAktionen.kopf"));
    QFont fett = kopfText->font();
    fett.setBold(true);
    kopfText->setFont(fett);
    kopfZeile->addWidget(kopfText, 1);
    spalte->addWidget(kopf);

    auto* sheet = new VeylBottomSheet(this, inhalt, 0.9);
    m_sheet = sheet;
    QPointer<VeylBottomSheet> sheetZeiger(sheet);
    const QDate datum = m_datum;
    auto* dienstplan = sheetEintrag(QStringLiteral("calendar_month"), QStringLiteral("Dienstplan ansehen/bearbeiten"),
                                    QString(), QStringLiteral("nutzerAktionen.dienstplan"), inhalt);
    connect(dienstplan, &QPushButton::clicked, this, [this, sheetZeiger, user, datum] {
        if (sheetZeiger)
            sheetZeiger->done(1);
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminUserDienstplanPage"),
                                    {{QStringLiteral("userId"), user.id},
                                     {QStringLiteral("userName"), anzeigename(user)},
                                     {QStringLiteral("initialDate"), datum},
                                     {QStringLiteral("fromWeeklyPlan"), false}},
                                    QStringLiteral("Dienstplan")));
    });
    spalte->addWidget(dienstplan);
    auto* commander = sheetEintrag(QStringLiteral("train"), QStringLiteral("Im Veyl-Commander suchen"),
                                   QStringLiteral("Zugehörige Zugfahrten anzeigen"),
                                   QStringLiteral("nutzerAktionen.commander"), inhalt);
    connect(commander, &QPushButton::clicked, this, [this, sheetZeiger, user, datum] {
        if (sheetZeiger)
            sheetZeiger->done(1);
        seiteOeffnen(this, seiteAus(QStringLiteral("AdminTrainDispoPage"),
                                    {{QStringLiteral("initialDate"), datum},
                                     {QStringLiteral("initialSearch"), anzeigename(user)},
                                     {QStringLiteral("initialTab"), 0}},
                                    QStringLiteral("Veyl-Commander Pro")));
    });
    spalte->addWidget(commander);
    if (m_konto->roles.contains(QStringLiteral("owner")) && user.id != m_konto->id) {
        auto* rechte = sheetEintrag(QStringLiteral("admin_panel_settings"), QStringLiteral("Nutzerrechte & Zugang"),
                                    QStringLiteral("Rolle ändern, Zugang sperren..."),
                                    QStringLiteral("nutzerAktionen.rechte"), inhalt);
        connect(rechte, &QPushButton::clicked, this, [this, sheetZeiger] {
            if (sheetZeiger)
                sheetZeiger->done(1);
            if (VeylShellScope* scope = VeylShellScope::maybeOf(this))
                scope->select(QStringLiteral("ownerUsers"));
        });
        spalte->addWidget(rechte);
    }
    return inhalt;
}

QWidget* AdminDienstplanVerwaltungPage::partnerVerzeichnisse()
{
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("partnerVerzeichnisse"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(8, 4, 8, 16);
    auto* sheet = new VeylBottomSheet(this, inhalt, 0.9);
    m_sheet = sheet;
    QPointer<VeylBottomSheet> sheetZeiger(sheet);
    const VeylLocalizations& t = veylTexts();
    auto* hotels = sheetEintrag(QStringLiteral("hotel"), t.navHotelDirectory(), QString(),
                                QStringLiteral("partnerVerzeichnisHotels"), inhalt);
    connect(hotels, &QPushButton::clicked, this, [this, sheetZeiger] {
        if (sheetZeiger)
            sheetZeiger->done(1);
        seiteOeffnen(this, seiteAus(QStringLiteral("HotelDirectoryPage"), {}, veylTexts().navHotelDirectory()));
    });
    auto* evu = sheetEintrag(QStringLiteral("train"), t.navEvuDirectory(), QString(),
                             QStringLiteral("partnerVerzeichnisEvu"), inhalt);
    connect(evu, &QPushButton::clicked, this, [this, sheetZeiger] {
        if (sheetZeiger)
            sheetZeiger->done(1);
        seiteOeffnen(this, seiteAus(QStringLiteral("EvuDirectoryPage"), {}, veylTexts().navEvuDirectory()));
    });
    spalte->addWidget(hotels);
    spalte->addWidget(evu);
    return inhalt;
}

void AdminDienstplanVerwaltungPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platziereWochenplan();
}

void AdminDienstplanVerwaltungPage::platziereWochenplan()
{
    const QSize groesse = m_wochenplan->sizeHint();
    m_wochenplan->setGeometry(width() - groesse.width() - 16, height() - groesse.height() - 16, groesse.width(),
                              groesse.height());
    m_wochenplan->raise();
}

} // namespace veyl::legacy::roster_admin
