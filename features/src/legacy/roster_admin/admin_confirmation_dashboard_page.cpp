#include "legacy/roster_admin/admin_confirmation_dashboard_page.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "roster/day_keys.h"
#include "roster_admin/wochenplan_datum.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

using veyl::roster_admin::WochenplanDatum::montag;
using veyl::roster_admin::WochenplanDatum::tag;

namespace {


constexpr int kRand = 12;
constexpr int kAbstand = 24;
constexpr int kKopfHoehe = 44;
constexpr int kZeilenHoehe = 52;
constexpr int kNamenBreite = 180;
constexpr int kTagBreite = 56;
constexpr int kKnopfBreite = 40;

QString tagSchluessel(const DateTime& datum) { return datum.toLocal().date().toString(QStringLiteral("yyyyMMdd")); }

// The progress shown while all employees' acknowledgements are collected;
// it cannot be dismissed.
class WarteDialog : public QDialog {
public:
    explicit WarteDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("dashboardWarten"));
        setModal(true);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* spalte = new QVBoxLayout(this);
        auto* progress = new VeylCircularProgress(40, 4, this);
        progress->setValue(std::nullopt);
        spalte->addWidget(progress, 0, Qt::AlignCenter);
    }
    void reject() override {}
};

QLabel* statistikPunkt(QWidget* parent, const QString& icon, const QColor& farbe, const QString& titel,
                       const QString& name)
{
    auto* feld = new QWidget(parent);
    auto* spalte = new QVBoxLayout(feld);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* oben = new QHBoxLayout;
    auto* symbol = new VeylIconView(icon, 22, feld);
    symbol->setColor(farbe);
    auto* zahl = new QLabel(QStringLiteral("0"), feld);
    zahl->setObjectName(name);
    zahl->setStyleSheet(QStringLiteral("color: %1; font-size: 22px; font-weight: bold;").arg(farbe.name()));
    oben->addWidget(symbol);
    oben->addWidget(zahl);
    spalte->addLayout(oben);
    auto* label = new QLabel(titel, feld);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
    spalte->addWidget(label, 0, Qt::AlignHCenter);
    parent->layout()->addWidget(feld);
    return zahl;
}

} // namespace

// ---------------------------------------------------------------- QuotenLeiste

QuotenLeiste::QuotenLeiste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardQuote"));
    setFixedHeight(6);
    setMinimumWidth(120);
}

void QuotenLeiste::setQuote(double quote)
{
    m_quote = quote;
    update();
}

QColor QuotenLeiste::farbe() const
{
    switch (quotenFarbe(m_quote)) {
    case QuotenFarbe::gruen:
        return verwaltungsFarben::gruen;
    case QuotenFarbe::orange:
        return verwaltungsFarben::orange;
    case QuotenFarbe::rot:
        return verwaltungsFarben::rot;
    }
    return verwaltungsFarben::rot;
}

void QuotenLeiste::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    p.drawRoundedRect(rect(), 3, 3);
    p.setBrush(farbe());
    p.drawRoundedRect(QRectF(0, 0, width() * std::clamp(m_quote, 0.0, 1.0), height()), 3, 3);
}

// -------------------------------------------------------- BestaetigungsTabelle

BestaetigungsTabelle::BestaetigungsTabelle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardTabelle"));
    setMouseTracking(true);
}

void BestaetigungsTabelle::setDaten(DateTime montag, QList<Zeile> zeilen)
{
    m_montag = montag;
    m_zeilen = std::move(zeilen);
    updateGeometry();
    adjustSize();
    update();
}

int BestaetigungsTabelle::spaltenBreite(int spalte) const
{
    if (spalte == 0)
        return kNamenBreite;
    return spalte <= 7 ? kTagBreite : kKnopfBreite;
}

int BestaetigungsTabelle::spaltenLinks(int spalte) const
{
    int x = kRand;
    for (int i = 0; i < spalte; ++i)
        x += spaltenBreite(i) + kAbstand;
    return x;
}

int BestaetigungsTabelle::zeilenOben(int zeile) const { return kRand + kKopfHoehe + zeile * kZeilenHoehe; }

QRect BestaetigungsTabelle::nameRect(int zeile) const
{
    return QRect(spaltenLinks(0), zeilenOben(zeile), spaltenBreite(0), kZeilenHoehe);
}

QRect BestaetigungsTabelle::tagRect(int zeile, int spalte) const
{
    return QRect(spaltenLinks(1 + spalte), zeilenOben(zeile), kTagBreite, kZeilenHoehe);
}

QRect BestaetigungsTabelle::knopfRect(int zeile) const
{
    return QRect(spaltenLinks(8), zeilenOben(zeile), kKnopfBreite, kZeilenHoehe);
}

QSize BestaetigungsTabelle::sizeHint() const
{
    return QSize(spaltenLinks(8) + kKnopfBreite + kRand, zeilenOben(int(m_zeilen.size())) + kRand);
}

void BestaetigungsTabelle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColorScheme scheme = VeylContext::colors(this);
    QFont fett = font();
    fett.setBold(true);
    QFont klein = font();
    klein.setPixelSize(11);
    const QLocale deutsch(QLocale::German, QLocale::Germany);

    p.setFont(fett);
    p.setPen(scheme.onSurface);
    const QRect kopfName(spaltenLinks(0), kRand, kNamenBreite, kKopfHoehe);
    p.drawText(kopfName, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Mitarbeiter"));
    p.setFont(klein);
    for (int t = 0; t < 7; ++t) {
        const QDate datum = tag(m_montag, t).toLocal().date();
        const QRect feld(spaltenLinks(1 + t), kRand, kTagBreite, kKopfHoehe);
        p.drawText(feld, Qt::AlignCenter,
                   deutsch.toString(datum, QStringLiteral("ddd")) + u'\n' + datum.toString(QStringLiteral("dd.MM.")));
    }
    VeylIcons::paint(p, QRectF(spaltenLinks(8), kRand, kKnopfBreite, kKopfHoehe), QStringLiteral("done_all"), verwaltungsFarben::grau,
                     20);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.drawLine(kRand, kRand + kKopfHoehe, width() - kRand, kRand + kKopfHoehe);

    for (int z = 0; z < m_zeilen.size(); ++z) {
        const Zeile& zeile = m_zeilen.at(z);
        p.setFont(font());
        p.setPen(verwaltungsFarben::blau);
        p.drawText(nameRect(z), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font()).elidedText(zeile.name, Qt::ElideRight, kNamenBreite));
        for (int t = 0; t < zeile.zellen.size() && t < 7; ++t) {
            const StatusAnzeige& anzeige = zeile.zellen.at(t);
            const QRectF feld = tagRect(z, t);
            switch (anzeige.art) {
            case StatusAnzeige::Art::leer:
                break;
            case StatusAnzeige::Art::antrag: {
                QString icon = QStringLiteral("help");
                QColor farbe = verwaltungsFarben::grau;
                if (anzeige.antragTyp == RequestType::urlaub) {
                    icon = QStringLiteral("beach_access");
                    farbe = verwaltungsFarben::blau;
                } else if (anzeige.antragTyp == RequestType::krank) {
                    icon = QStringLiteral("medical_services");
                    farbe = verwaltungsFarben::orange;
                } else if (anzeige.antragTyp == RequestType::wunschfrei) {
                    icon = QStringLiteral("star");
                    farbe = verwaltungsFarben::gruen;
                }
                VeylIcons::paint(p, feld, icon, farbe, 22);
                break;
            }
            case StatusAnzeige::Art::bestaetigt:
                VeylIcons::paint(p, feld, QStringLiteral("check_circle"), anzeige.quittiert ? verwaltungsFarben::grau : verwaltungsFarben::gruen, 22);
                if (!anzeige.quittiert) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(verwaltungsFarben::rot);
                    p.drawEllipse(QPointF(feld.center().x() + 9, feld.center().y() - 9), 4, 4);
                }
                break;
            case StatusAnzeige::Art::unbestaetigt:
                VeylIcons::paint(p, feld, QStringLiteral("error"), verwaltungsFarben::rot, 22);
                break;
            case StatusAnzeige::Art::status: {
                const QColor farbe = anzeige.statusName == u"krank"    ? verwaltungsFarben::orange
                                     : anzeige.statusName == u"urlaub" ? verwaltungsFarben::blau
                                                                       : verwaltungsFarben::grau;
                const QRectF badge(feld.center().x() - 11, feld.center().y() - 10, 22, 20);
                QColor tint = farbe;
                tint.setAlphaF(0.12f);
                p.setBrush(tint);
                p.setPen(QPen(farbe, 1));
                p.drawRoundedRect(badge, 4, 4);
                p.setFont(fett);
                p.setPen(farbe);
                p.drawText(badge, Qt::AlignCenter, anzeige.buchstabe);
                break;
            }
            }
        }
        VeylIcons::paint(p, knopfRect(z), QStringLiteral("done_all"), verwaltungsFarben::gruen, 22);
        p.setPen(QPen(scheme.outlineVariant, 1));
        const int unten = zeilenOben(z) + kZeilenHoehe;
        p.drawLine(kRand, unten, width() - kRand, unten);
    }
}

void BestaetigungsTabelle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint punkt = event->position().toPoint();
    for (int z = 0; z < m_zeilen.size(); ++z) {
        const QString uid = m_zeilen.at(z).uid;
        if (nameRect(z).contains(punkt)) {
            Q_EMIT nameAngetippt(uid);
            return;
        }
        if (knopfRect(z).contains(punkt)) {
            Q_EMIT quittierenAngetippt(uid);
            return;
        }
        for (int t = 0; t < 7; ++t) {
            if (tagRect(z, t).contains(punkt)) {
                // An empty cell does nothing.
                if (m_zeilen.at(z).zellen.value(t).art != StatusAnzeige::Art::leer)
                    Q_EMIT tagAngetippt(uid, t);
                return;
            }
        }
    }
}

bool BestaetigungsTabelle::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(event);
        for (int z = 0; z < m_zeilen.size(); ++z) {
            if (knopfRect(z).contains(hilfe->pos())) {
                QToolTip::showText(hilfe->globalPos(),
                                   QStringLiteral("Alle Bestätigungen dieser Woche für diesen Mitarbeiter quittieren"),
                                   this);
                return true;
            }
            for (int t = 0; t < 7; ++t) {
                const StatusAnzeige anzeige = m_zeilen.at(z).zellen.value(t);
                if (tagRect(z, t).contains(hilfe->pos()) && anzeige.art == StatusAnzeige::Art::antrag) {
                    QToolTip::showText(hilfe->globalPos(),
                                       QStringLiteral("Offener Antrag: ") + typName(anzeige.antragTyp), this);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// ------------------------------------------------ AdminConfirmationDashboardPage

AdminConfirmationDashboardPage::AdminConfirmationDashboardPage(DienstplanVerwaltungDaten daten,
                                                               std::optional<DateTime> jetzt, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_wochenStart(montag(jetzt.value_or(DateTime::now())))
{
    setObjectName(QStringLiteral("AdminConfirmationDashboardPage"));
    aufbauen();
    anzeigen();
    detach(nutzerLesen(QPointer<AdminConfirmationDashboardPage>(this), m_daten), this,
           QStringLiteral("Bestätigungs-Dashboard laden"));
}

AdminConfirmationDashboardPage::~AdminConfirmationDashboardPage() = default;

void AdminConfirmationDashboardPage::aufbauen()
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* alle = new VeylIconButton(QStringLiteral("done_all"),
                                    QStringLiteral("Alle Bestätigungen dieser Woche für ALLE Mitarbeiter quittieren"),
                                    this);
    alle->setObjectName(QStringLiteral("dashboardAlleQuittieren"));
    connect(alle, &QAbstractButton::clicked, this, [this] { quittiereAlle(); });
    auto* woche = new VeylIconButton(QStringLiteral("view_week"), QStringLiteral("Zur Wochenübersicht"), this);
    woche->setObjectName(QStringLiteral("dashboardWochenplan"));
    connect(woche, &QAbstractButton::clicked, this, [this] { wochenplanOeffnen(); });
    spalte->addWidget(verwaltungsLeiste(this, QStringLiteral("Bestätigungs-Dashboard"), {alle, woche}));

    m_stapel = new QStackedWidget(this);
    auto* warten = VeylCircularProgress::waitingPane(m_stapel);
    m_stapel->addWidget(warten);

    auto* seitwaerts = new QScrollArea(m_stapel);
    seitwaerts->setObjectName(QStringLiteral("dashboardSeitwaerts"));
    seitwaerts->setFrameShape(QFrame::NoFrame);
    seitwaerts->setWidgetResizable(true);
    seitwaerts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seitwaerts->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inhalt = new QWidget(seitwaerts);
    inhalt->setMinimumWidth(800);
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(0, 8, 0, 0);

    auto* wochenLeiste = new QHBoxLayout;
    auto* vor = new VeylIconButton(QStringLiteral("chevron_left"), QStringLiteral("Vorige Woche"), inhalt);
    vor->setObjectName(QStringLiteral("dashboardVorigeWoche"));
    auto* nach = new VeylIconButton(QStringLiteral("chevron_right"), QStringLiteral("Nächste Woche"), inhalt);
    nach->setObjectName(QStringLiteral("dashboardNaechsteWoche"));
    connect(vor, &QAbstractButton::clicked, this, [this] { wocheWechseln(-1); });
    connect(nach, &QAbstractButton::clicked, this, [this] { wocheWechseln(1); });
    auto* wochenText = new QVBoxLayout;
    wochenText->setSpacing(0);
    m_titel = new QLabel(inhalt);
    m_titel->setObjectName(QStringLiteral("dashboardKw"));
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    m_zeitraum = new QLabel(inhalt);
    m_zeitraum->setObjectName(QStringLiteral("dashboardZeitraum"));
    m_zeitraum->setAlignment(Qt::AlignCenter);
    m_zeitraum->setStyleSheet(QStringLiteral("font-size: 12px;"));
    wochenText->addWidget(m_titel);
    wochenText->addWidget(m_zeitraum);
    wochenLeiste->addStretch(1);
    wochenLeiste->addWidget(vor);
    wochenLeiste->addLayout(wochenText);
    wochenLeiste->addWidget(nach);
    wochenLeiste->addStretch(1);
    inhaltSpalte->addLayout(wochenLeiste);

    auto* statistik = new QWidget(inhalt);
    auto* statistikZeile = new QHBoxLayout(statistik);
    statistikZeile->setContentsMargins(16, 8, 16, 8);
    statistikZeile->setSpacing(32);
    statistikZeile->addStretch(1);
    m_gesamtZahl = statistikPunkt(statistik, QStringLiteral("event_note"), QColor(0x60, 0x7D, 0x8B),
                                  QStringLiteral("Gesamt Dienste"), QStringLiteral("dashboardGesamt"));
    m_bestaetigtZahl = statistikPunkt(statistik, QStringLiteral("check_circle"), verwaltungsFarben::gruen, QStringLiteral("Bestätigt"),
                                      QStringLiteral("dashboardBestaetigt"));
    auto* quote = new QWidget(statistik);
    auto* quoteSpalte = new QVBoxLayout(quote);
    quoteSpalte->setContentsMargins(0, 0, 0, 0);
    m_quoteText = new QLabel(quote);
    m_quoteText->setObjectName(QStringLiteral("dashboardQuoteText"));
    m_leiste = new QuotenLeiste(quote);
    quoteSpalte->addWidget(m_quoteText);
    quoteSpalte->addWidget(m_leiste);
    statistikZeile->addWidget(quote);
    statistikZeile->addStretch(1);
    inhaltSpalte->addWidget(statistik);
    auto* linie = new QFrame(inhalt);
    linie->setFrameShape(QFrame::HLine);
    inhaltSpalte->addWidget(linie);

    m_tabellenStapel = new QStackedWidget(inhalt);
    m_hinweis = new QLabel(QStringLiteral("Keine Benutzer gefunden."), m_tabellenStapel);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_tabellenFlaeche = new QScrollArea(m_tabellenStapel);
    m_tabellenFlaeche->setFrameShape(QFrame::NoFrame);
    m_tabellenFlaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabellenFlaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabelle = new BestaetigungsTabelle;
    m_tabellenFlaeche->setWidget(m_tabelle);
    m_tabellenStapel->addWidget(m_hinweis);
    m_tabellenStapel->addWidget(m_tabellenFlaeche);
    inhaltSpalte->addWidget(m_tabellenStapel, 1);
    seitwaerts->setWidget(inhalt);
    m_stapel->addWidget(seitwaerts);
    spalte->addWidget(m_stapel, 1);

    connect(m_tabelle, &BestaetigungsTabelle::nameAngetippt, this,
            [this](const QString& uid) { tagOeffnen(uid, std::nullopt); });
    connect(m_tabelle, &BestaetigungsTabelle::tagAngetippt, this, [this](const QString& uid, int t) {
        tagOeffnen(uid, tag(m_wochenStart, t).toLocal().date());
    });
    connect(m_tabelle, &BestaetigungsTabelle::quittierenAngetippt, this,
            [this](const QString& uid) { quittiereMitarbeiter(uid); });
}

QStringList AdminConfirmationDashboardPage::ids() const
{
    QStringList ids;
    if (m_nutzer) {
        for (const compat::AppUser& user : *m_nutzer)
            ids << user.id;
    }
    return ids;
}

QCoro::Task<void> AdminConfirmationDashboardPage::nutzerLesen(QPointer<AdminConfirmationDashboardPage> self,
                                                            DienstplanVerwaltungDaten daten)
{
    std::optional<QList<compat::AppUser>> nutzer;
    try {
        QList<compat::AppUser> gelesen = co_await daten.mitarbeiter();
        nutzer = std::move(gelesen);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Fehler beim Laden der Benutzer: ")
                                  + veylFailureText(std::current_exception());
    }
    if (!self)
        co_return;
    self->m_nutzer = nutzer;
    self->m_nutzerLaden = false;
    // The open requests, live.
    self->m_antraegeAbo.cancel();
    try {
        self->m_antraegeAbo = daten.offeneAntraegeLaufend().listen(
            [self](const QList<TimeOffRequest>& offen) {
                if (!self)
                    return;
                self->m_offeneAntraege = offen;
                self->anzeigen();
            },
            [](std::exception_ptr fehler) {
                qDebug().noquote() << QStringLiteral("[AdminConfirmationDashboard] Anträge: ")
                                          + veylFailureText(fehler);
            });
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[AdminConfirmationDashboard] Anträge: ")
                                  + veylFailureText(std::current_exception());
    }
    self->wocheLaden();
}

void AdminConfirmationDashboardPage::wocheLaden()
{
    const int nummer = ++m_ladeNummer;
    m_wocheLaedt = true;
    anzeigen();
    detach(wocheLesen(QPointer<AdminConfirmationDashboardPage>(this), m_daten, ids(), m_wochenStart, nummer), this,
           QStringLiteral("Woche laden"));
}

QCoro::Task<void> AdminConfirmationDashboardPage::wocheLesen(QPointer<AdminConfirmationDashboardPage> self,
                                                           DienstplanVerwaltungDaten daten, QStringList uids,
                                                           DateTime montag, int nummer)
{
    const DateTime sonntag = tag(montag, 6);
    try {
        Woche woche;
        woche.tage = co_await daten.tageAller(uids, montag, sonntag);
        if (!self)
            co_return;
        for (const QString& uid : std::as_const(uids)) {
            if (woche.tage.value(uid).empty())
                continue;
            BestaetigteFassungen fassungen = co_await daten.bestaetigteFassungen(uid);
            if (!self)
                co_return;
            woche.fassungen.insert(uid, fassungen);
        }
        // Only the newest load replaces what is shown: a load answered
        // late for a week left meanwhile is dropped.
        if (nummer != self->m_ladeNummer)
            co_return;
        self->m_woche = std::move(woche);
        self->m_wocheLaedt = false;
        self->anzeigen();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[AdminConfirmationDashboard] Woche: ")
                                  + veylFailureText(std::current_exception());
        if (self && nummer == self->m_ladeNummer) {
            self->m_wocheLaedt = false;
            self->anzeigen();
        }
    }
}

void AdminConfirmationDashboardPage::wocheWechseln(int wochen)
{
    m_wochenStart = tag(m_wochenStart, 7 * wochen);
    anzeigen();
    wocheLaden();
}

QString AdminConfirmationDashboardPage::wochenTitelText() const { return wochenTitel(m_wochenStart); }

QString AdminConfirmationDashboardPage::wochenZeitraumText() const { return wochenZeitraum(m_wochenStart); }

void AdminConfirmationDashboardPage::anzeigen()
{
    if (m_nutzerLaden || (!m_woche && m_wocheLaedt)) {
        m_stapel->setCurrentIndex(0);
        return;
    }
    const QStringList uids = ids();
    m_kopien.clear();
    m_gesamt = 0;
    m_bestaetigt = 0;
    if (m_woche) {
        for (const QString& uid : uids) {
            const auto tage = m_woche->tage.constFind(uid);
            if (tage == m_woche->tage.constEnd())
                continue;
            const BestaetigteFassungen fassungen = m_woche->fassungen.value(uid);
            for (const auto& [schluessel, tagDaten] : *tage) {
                VeylMap kopie = tagDaten;
                const bool bestaetigt = DienstplanVerwaltungDaten::bestaetigt(tagDaten, schluessel, fassungen);
                kopie.insert(QStringLiteral("isConfirmed"), bestaetigt);
                const VeylValue& schichten = tagDaten.value(u"shifts");
                if (schichten.isList() && !schichten.toList().empty()) {
                    ++m_gesamt;
                    m_bestaetigt += bestaetigt ? 1 : 0;
                }
                m_kopien[uid].insert(schluessel, kopie);
            }
        }
    }
    m_antraegeNachTag = antraegeNachTag(m_offeneAntraege, uids, m_wochenStart);

    m_titel->setText(wochenTitelText());
    m_zeitraum->setText(wochenZeitraumText());
    m_gesamtZahl->setText(QString::number(m_gesamt));
    m_bestaetigtZahl->setText(QString::number(m_bestaetigt));
    m_quoteText->setText(QStringLiteral("Quote: ") + QString::number(qRound(quote() * 100)) + QStringLiteral("%"));
    m_leiste->setQuote(quote());

    if (uids.isEmpty()) {
        m_tabellenStapel->setCurrentWidget(m_hinweis);
    } else {
        QList<BestaetigungsTabelle::Zeile> zeilen;
        for (const compat::AppUser& user : *m_nutzer) {
            BestaetigungsTabelle::Zeile zeile{user.id, anzeigename(user), {}};
            for (int t = 0; t < 7; ++t)
                zeile.zellen << zelle(user.id, tagSchluessel(tag(m_wochenStart, t)));
            zeilen << zeile;
        }
        m_tabelle->setDaten(m_wochenStart, zeilen);
        m_tabellenStapel->setCurrentWidget(m_tabellenFlaeche);
    }
    m_stapel->setCurrentIndex(1);
    Q_EMIT aktualisiert();
}

QStringList AdminConfirmationDashboardPage::zeilen() const
{
    QStringList ids;
    if (m_stapel->currentIndex() != 1 || m_tabellenStapel->currentWidget() != m_tabellenFlaeche)
        return ids;
    for (const BestaetigungsTabelle::Zeile& zeile : m_tabelle->zeilenDaten())
        ids << zeile.uid;
    return ids;
}

StatusAnzeige AdminConfirmationDashboardPage::zelle(const QString& uid, const QString& schluessel) const
{
    const auto tage = m_kopien.constFind(uid);
    std::optional<VeylMap> kopie;
    if (tage != m_kopien.constEnd() && tage->contains(schluessel))
        kopie = tage->value(schluessel);
    return statusAnzeige(kopie, m_antraegeNachTag.value(uid).value(schluessel));
}

QString AdminConfirmationDashboardPage::hinweis() const
{
    return m_stapel->currentIndex() == 1 && m_tabellenStapel->currentWidget() == m_hinweis ? m_hinweis->text()
                                                                                          : QString();
}

void AdminConfirmationDashboardPage::tagOeffnen(const QString& uid, std::optional<QDate> datum)
{
    QString name;
    if (m_nutzer) {
        for (const compat::AppUser& user : *m_nutzer) {
            if (user.id == uid)
                name = anzeigename(user);
        }
    }
    QVariantMap argumente{{QStringLiteral("userId"), uid},
                          {QStringLiteral("userName"), name},
                          {QStringLiteral("fromWeeklyPlan"), false}};
    if (datum)
        argumente.insert(QStringLiteral("initialDate"), *datum);
    seiteOeffnen(this, seiteAus(QStringLiteral("AdminUserDienstplanPage"), argumente, QStringLiteral("Dienstplan")));
}

void AdminConfirmationDashboardPage::wochenplanOeffnen()
{
    seiteOeffnen(this, seiteAus(QStringLiteral("AdminShiftOverviewPage"),
                                {{QStringLiteral("initialDate"), m_wochenStart.toLocal().date()}},
                                QStringLiteral("Wochenplan")));
}

void AdminConfirmationDashboardPage::quittiereMitarbeiter(const QString& uid)
{
    if (!m_nutzer)
        return;
    for (const compat::AppUser& user : *m_nutzer) {
        if (user.id == uid) {
            detach(einenQuittieren(QPointer<AdminConfirmationDashboardPage>(this), m_daten, user, m_wochenStart),
                   this, QStringLiteral("Quittieren"));
            return;
        }
    }
}

QCoro::Task<void> AdminConfirmationDashboardPage::wocheNeuLesen(QPointer<AdminConfirmationDashboardPage> self,
                                                              DienstplanVerwaltungDaten daten)
{
    if (!self)
        co_return;
    const int nummer = ++self->m_ladeNummer;
    self->m_wocheLaedt = true;
    const QStringList uids = self->ids();
    const DateTime montag = self->m_wochenStart;
    co_await wocheLesen(self, daten, uids, montag, nummer);
}

namespace {

// The employee's days that are confirmed and not yet acknowledged.
QList<QuittierTag> dashboardOffeneQuittungen(const QString& uid, const TageKarte& tage, const BestaetigteFassungen& fassungen)
{
    QList<QuittierTag> offen;
    for (const auto& [schluessel, tagDaten] : tage) {
        if (veyl::roster::day_keys::dayOf(schluessel) && DienstplanVerwaltungDaten::bestaetigt(tagDaten, schluessel, fassungen)
            && !DienstplanVerwaltungDaten::quittiert(tagDaten))
            offen << QuittierTag{uid, schluessel};
    }
    return offen;
}

void dashboardQuittierFehler(const QPointer<AdminConfirmationDashboardPage>& self, const std::exception_ptr& fehler)
{
    const QString text = veylFailureText(fehler);
    qDebug().noquote() << QStringLiteral("Fehler beim Massen-Quittieren: ") + text;
    if (self)
        meldung(self, QStringLiteral("Fehler: ") + text, QColor(0xD3, 0x2F, 0x2F));
}

} // namespace

QCoro::Task<void> AdminConfirmationDashboardPage::quittierenUndMelden(QPointer<AdminConfirmationDashboardPage> self,
                                                                    DienstplanVerwaltungDaten daten,
                                                                    QList<QuittierTag> tage, QString keineText,
                                                                    QString erfolgText)
{
    if (!self)
        co_return;
    if (tage.isEmpty()) {
        meldung(self, keineText);
        ++self->m_laeufe;
        co_return;
    }
    const MassenQuittung quittung = co_await daten.alleQuittieren(tage);
    if (!self)
        co_return;
    co_await wocheNeuLesen(self, daten);
    if (!self)
        co_return;
    if (quittung.fehler) {
        qDebug().noquote() << QStringLiteral("Fehler beim Massen-Quittieren: ") + veylFailureText(quittung.fehler);
        meldung(self, quittung.fehlerText(), QColor(0xD3, 0x2F, 0x2F));
    } else {
        meldung(self, QString::number(quittung.quittiert) + erfolgText);
    }
    ++self->m_laeufe;
}

QCoro::Task<void> AdminConfirmationDashboardPage::einenQuittieren(QPointer<AdminConfirmationDashboardPage> self,
                                                                DienstplanVerwaltungDaten daten, compat::AppUser user,
                                                                DateTime montag)
{
    const DateTime sonntag = tag(montag, 6);
    try {
        const TageKarte tage = co_await daten.tage(user.id, montag, sonntag);
        if (!self)
            co_return;
        const BestaetigteFassungen fassungen = co_await daten.bestaetigteFassungen(user.id);
        if (!self)
            co_return;
        const QList<QuittierTag> offen = dashboardOffeneQuittungen(user.id, tage, fassungen);
        const QString keine = QStringLiteral("Keine ausstehenden Bestätigungen für diesen Zeitraum.");
        const QString erfolg = QStringLiteral(" Dienste für ") + anzeigename(user) + QStringLiteral(" quittiert.");
        co_await quittierenUndMelden(self, daten, offen, keine, erfolg);
    } catch (...) {
        dashboardQuittierFehler(self, std::current_exception());
        if (self)
            ++self->m_laeufe;
    }
}

void AdminConfirmationDashboardPage::quittiereAlle()
{
    detach(alleQuittierenLauf(QPointer<AdminConfirmationDashboardPage>(this), m_daten, ids(), m_wochenStart), this,
           QStringLiteral("Alle quittieren"));
}

QCoro::Task<void> AdminConfirmationDashboardPage::alleQuittierenLauf(QPointer<AdminConfirmationDashboardPage> self,
                                                                   DienstplanVerwaltungDaten daten, QStringList uids,
                                                                   DateTime montag)
{
    QCoro::Task<bool> frage = veylConfirm(
        self, QStringLiteral("Alle quittieren?"),
        QStringLiteral("Möchten Sie wirklich ALLE bestätigten Dienste dieser Woche für ALLE Mitarbeiter quittieren?"),
        QStringLiteral("Ja, alle quittieren"), QStringLiteral("Abbrechen"));
    // The question just opened is the newest of the page's dialogs.
    const QList<VeylConfirmDialog*> fragen = self->findChildren<VeylConfirmDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (VeylConfirmDialog* dialog = fragen.isEmpty() ? nullptr : fragen.constLast()) {
        dialog->setObjectName(QStringLiteral("dashboardAlleFrage"));
        dialog->confirmButton()->setStyleSheet(
            QStringLiteral("QPushButton { background: #388E3C; color: white; border-radius: 18px; padding: 8px 16px; }"));
    }
    const bool ja = co_await std::move(frage);
    if (!ja || !self)
        co_return;
    QPointer<QDialog> warten = new WarteDialog(self);
    warten->open();
    const DateTime sonntag = tag(montag, 6);
    try {
        const QMap<QString, TageKarte> alle = co_await daten.tageAller(uids, montag, sonntag);
        if (!self)
            co_return;
        QList<QuittierTag> paare;
        for (const QString& uid : std::as_const(uids)) {
            const TageKarte tage = alle.value(uid);
            if (tage.empty())
                continue;
            const BestaetigteFassungen fassungen = co_await daten.bestaetigteFassungen(uid);
            if (!self)
                co_return;
            paare << dashboardOffeneQuittungen(uid, tage, fassungen);
        }
        if (warten)
            warten->deleteLater();
        const QString keine = QStringLiteral("Keine ausstehenden Bestätigungen gefunden.");
        const QString erfolg = QStringLiteral(" Dienste für die gesamte Woche quittiert.");
        co_await quittierenUndMelden(self, daten, paare, keine, erfolg);
    } catch (...) {
        if (warten)
            warten->deleteLater();
        dashboardQuittierFehler(self, std::current_exception());
        if (self)
            ++self->m_laeufe;
    }
}

} // namespace veyl::legacy::roster_admin
