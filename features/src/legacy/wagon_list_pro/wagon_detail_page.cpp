#include "legacy/wagon_list_pro/wagon_detail_page.h"

#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/living_ui.h"
#include "legacy/wagon_list_pro/pro_daten.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_validator_service.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/desktop_components.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kAmber(0xFF, 0xB3, 0x00);
const QColor kRot400(0xEF, 0x53, 0x50);
const QColor kGruen400(0x66, 0xBB, 0x6A);
const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kGruen(0x43, 0xA0, 0x47);

// The tile icon of a type code's first letter.
QString gattungIcon(const QString& gattung)
{
    const QChar erster = gattung.isEmpty() ? QChar() : gattung.at(0).toUpper();
    switch (erster.unicode()) {
    case u'S':
        return QStringLiteral("view_stream");
    case u'Z':
        return QStringLiteral("water_drop");
    case u'E':
    case u'F':
        return QStringLiteral("unarchive");
    case u'G':
    case u'H':
        return QStringLiteral("inventory_2");
    case u'L':
        return QStringLiteral("directions_car");
    case u'I':
        return QStringLiteral("ac_unit");
    case u'K':
        return QStringLiteral("grid_view");
    case u'R':
        return QStringLiteral("view_week");
    default:
        return QStringLiteral("train");
    }
}

QPushButton* barKnopf(const QString& name, const QString& iconName, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(VeylIcons::icon(iconName, QColor(0x60, 0x7D, 0x8B), 22));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setFlat(true);
    b->setFixedSize(44, 44);
    return b;
}

QCoro::Task<bool> einfuegenDialog(QPointer<QWidget> context, WagonData kopie)
{
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setWindowTitle(QStringLiteral("📋 Daten einfügen?"));
    auto* spalte = new QVBoxLayout(dialog);
    auto* titel = new QLabel(QStringLiteral("📋 Daten einfügen?"), dialog);
    titel->setStyleSheet(QStringLiteral("font-size:16pt;font-weight:bold;"));
    spalte->addWidget(titel);
    spalte->addWidget(new QLabel(QStringLiteral("Möchtest du die kopierten Stammdaten in diesen Wagen einfügen?"), dialog));
    auto* box = new QFrame(dialog);
    box->setObjectName(QStringLiteral("vorschau"));
    box->setStyleSheet(QStringLiteral("#vorschau{border:1px solid rgba(158,158,158,0.4);border-radius:8px;}"));
    auto* zeilen = new QVBoxLayout(box);
    for (const auto& [label, wert] : WagonDetailZustand::vorschau(kopie)) {
        auto* zeile = new QHBoxLayout;
        auto* l = new QLabel(label + u':', box);
        l->setStyleSheet(QStringLiteral("font-weight:bold;"));
        zeile->addWidget(l);
        zeile->addStretch(1);
        zeile->addWidget(new QLabel(wert, box));
        zeilen->addLayout(zeile);
    }
    spalte->addWidget(box);
    auto* knoepfe = new QDialogButtonBox(dialog);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QPushButton* ja = knoepfe->addButton(QStringLiteral("Einfügen"), QDialogButtonBox::AcceptRole);
    ja->setStyleSheet(QStringLiteral("background:%1;color:white;font-weight:bold;padding:6px 14px;").arg(kGruen.name()));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    spalte->addWidget(knoepfe);
    dialog->open();
    const int antwort = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return antwort == QDialog::Accepted;
}

QCoro::Task<void> warnDialog(QPointer<QWidget> context, QString klasse)
{
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setWindowTitle(QStringLiteral("⚠️ Warnung: Hohe Streckenklasse"));
    auto* spalte = new QVBoxLayout(dialog);
    auto* titel = new QLabel(QStringLiteral("⚠️ Warnung: Hohe Streckenklasse"), dialog);
    titel->setStyleSheet(QStringLiteral("font-size:16pt;font-weight:bold;"));
    spalte->addWidget(titel);
    auto* text = new QLabel(QStringLiteral("Die Streckenklasse des Zuges hat D4 überschritten (jetzt: ") + klasse +
                                QStringLiteral("). Dieser Zug darf nur auf Strecken verkehren, die für diese hohe "
                                               "Last explizit zugelassen sind."),
                            dialog);
    text->setWordWrap(true);
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidget(text);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    spalte->addWidget(scroll);
    auto* verstanden = new QPushButton(QStringLiteral("Verstanden"), dialog);
    QObject::connect(verstanden, &QPushButton::clicked, dialog, &QDialog::accept);
    spalte->addWidget(verstanden, 0, Qt::AlignRight);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

void standardUmgebung(WagonDetailUmgebung& u)
{
    if (!u.verlauf)
        u.verlauf = &compat::SearchHistoryService::instance();
    if (!u.stammdatenSchreiben)
        u.stammdatenSchreiben = [](QString nummer, VeylMap felder) {
            return ProDaten().schreibeWagenStammdaten(std::move(nummer), std::move(felder));
        };
    if (!u.zusatzSchreiben)
        u.zusatzSchreiben = [](QString nummer, VeylMap felder) {
            return ProDaten().schreibeWagenZusatzangaben(std::move(nummer), std::move(felder));
        };
    if (!u.einfuegenFragen)
        u.einfuegenFragen = &einfuegenDialog;
    if (!u.klassenWarnung)
        u.klassenWarnung = &warnDialog;
    if (!u.pruefbericht)
        u.pruefbericht = [](QPointer<QWidget> context, QStringList befunde) {
            return WagenlisteDialoge::pruefbericht(std::move(context), std::move(befunde),
                                                   QStringLiteral("Zug-Prüfbericht"));
        };
}

} // namespace

WagonDetailPage::WagonDetailPage(WagonDetailEingaben eingaben, WagonDetailUmgebung umgebung, QWidget* parent)
    : QDialog(parent),
      m_eingaben(std::move(eingaben)),
      m_umgebung(std::move(umgebung)),
      m_zustand(m_eingaben.wagonRecords, m_eingaben.firstIndex)
{
    standardUmgebung(m_umgebung);
    setObjectName(QStringLiteral("wagonDetailPage"));
    // The animated effects read their switch and look once per process.
    LivingUi::instance().init();
    const bool dunkel = VeylContext::isDarkMode(parent ? parent : this);
    auto* inhalt = new QWidget;
    auto* hintergrund = new LivingBackground(
        inhalt, dunkel,
        dunkel ? QList<QColor>{QColor(0x26, 0x32, 0x38), QColor(0, 0, 0)}
               : QList<QColor>{QColor(0xEC, 0xEF, 0xF1), QColor(0xE3, 0xF2, 0xFD)},
        this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(hintergrund);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    // Bar.
    auto* leiste = new QHBoxLayout;
    auto* schliessen = barKnopf(QStringLiteral("abbrechen"), QStringLiteral("close"), QStringLiteral("Abbrechen"), inhalt);
    connect(schliessen, &QPushButton::clicked, this, &WagonDetailPage::ohneSpeichern);
    leiste->addWidget(schliessen);
    auto* reiheInhalt = new QWidget;
    auto* reihe = new QHBoxLayout(reiheInhalt);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* kopieren = barKnopf(QStringLiteral("kopieren"), QStringLiteral("content_copy"), QStringLiteral("Daten kopieren"),
                              reiheInhalt);
    connect(kopieren, &QPushButton::clicked, this, &WagonDetailPage::kopieren);
    reihe->addWidget(kopieren);
    auto* einfuegenKnopf = barKnopf(QStringLiteral("einfuegen"), QStringLiteral("content_paste"),
                                    QStringLiteral("Daten einfügen"), reiheInhalt);
    connect(einfuegenKnopf, &QPushButton::clicked, this,
            [this] { detach(einfuegen(), this, QStringLiteral("Daten einfügen")); });
    reihe->addWidget(einfuegenKnopf);
    m_klasse = new QLabel(reiheInhalt);
    m_klasse->setObjectName(QStringLiteral("klassenChip"));
    reihe->addWidget(m_klasse);
    m_profil = new QLabel(reiheInhalt);
    m_profil->setObjectName(QStringLiteral("profilChip"));
    m_profil->setToolTip(QStringLiteral("Max. Sendungsprofil des Zuges"));
    reihe->addWidget(m_profil);
    auto* ueberladen = new QLabel(reiheInhalt);
    ueberladen->setPixmap(VeylIcons::icon(QStringLiteral("warning"), kOrange, 22).pixmap(22, 22));
    ueberladen->setToolTip(QStringLiteral("Achtung: Zug ist überladen!"));
    m_ueberladen = ueberladen;
    reihe->addWidget(ueberladen);
    auto* vorher = barKnopf(QStringLiteral("vorheriger"), QStringLiteral("arrow_back_ios"), QStringLiteral("Vorheriger Wagen"),
                            reiheInhalt);
    connect(vorher, &QPushButton::clicked, this, [this] { zeigeWagen(m_zustand.gezeigt() - 1); });
    reihe->addWidget(vorher);
    auto* naechster = barKnopf(QStringLiteral("naechster"), QStringLiteral("arrow_forward_ios"),
                               QStringLiteral("Nächster Wagen"), reiheInhalt);
    connect(naechster, &QPushButton::clicked, this, [this] { zeigeWagen(m_zustand.gezeigt() + 1); });
    reihe->addWidget(naechster);
    auto* bericht = barKnopf(QStringLiteral("pruefbericht"), QStringLiteral("fact_check"),
                             QStringLiteral("Prüfbericht (Gesamtzug)"), reiheInhalt);
    connect(bericht, &QPushButton::clicked, this, [this] { detach(pruefen(), this, QStringLiteral("Prüfbericht")); });
    reihe->addWidget(bericht);
    auto* speichern = barKnopf(QStringLiteral("speichern"), QStringLiteral("save"), QStringLiteral("Speichern & Zurück"),
                               reiheInhalt);
    connect(speichern, &QPushButton::clicked, this,
            [this] { detach(speichernUndZurueck(), this, QStringLiteral("Speichern")); });
    reihe->addWidget(speichern);
    reihe->addStretch(1);
    leiste->addWidget(new compat::HorizontalWheelScrollView(reiheInhalt, {}, true, true, inhalt), 1);
    spalte->addLayout(leiste);

    // Header.
    auto* kopfZeile = new QHBoxLayout;
    kopfZeile->addStretch(1);
    m_kopf = new QLabel(inhalt);
    m_kopf->setAlignment(Qt::AlignCenter);
    m_kopf->setStyleSheet(QStringLiteral("font-size:24pt;font-weight:900;color:%1;")
                              .arg(dunkel ? QStringLiteral("white") : QStringLiteral("#263238")));
    kopfZeile->addWidget(m_kopf);
    kopfZeile->addStretch(1);
    auto* autoHide = barKnopf(QStringLiteral("autoHide"), QStringLiteral("timer"), QStringLiteral("Auto-Ausblenden aktiv (5s)"),
                              inhalt);
    connect(autoHide, &QPushButton::clicked, this, &WagonDetailPage::autoHideUmschalten);
    kopfZeile->addWidget(autoHide);
    spalte->addLayout(kopfZeile);

    // Wagon tiles.
    m_rad = new QWidget(inhalt);
    m_rad->setFixedHeight(120);
    auto* rad = new QHBoxLayout(m_rad);
    rad->setContentsMargins(8, 0, 8, 0);
    auto* zurueck = new QPushButton(m_rad);
    zurueck->setObjectName(QStringLiteral("pfeilZurueck"));
    zurueck->setIcon(VeylIcons::icon(QStringLiteral("chevron_left"), QColor(0x60, 0x7D, 0x8B), 28));
    zurueck->setFixedSize(48, 70);
    zurueck->setGraphicsEffect(new QGraphicsOpacityEffect(zurueck));
    connect(zurueck, &QPushButton::clicked, this, [this] { zeigeWagen(m_zustand.gezeigt() - 1); });
    rad->addWidget(zurueck);
    auto* kachelInhalt = new QWidget;
    m_kachelReihe = new QHBoxLayout(kachelInhalt);
    m_kachelReihe->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_zustand.anzahl(); ++i) {
        auto* kachel = new QPushButton(kachelInhalt);
        kachel->setFixedSize(100, 100);
        kachel->setIconSize(QSize(28, 28));
        connect(kachel, &QPushButton::clicked, this, [this, i] { zeigeWagen(i); });
        m_kachelReihe->addWidget(kachel);
        m_kacheln << kachel;
    }
    m_kachelReihe->addStretch(1);
    rad->addWidget(new compat::HorizontalWheelScrollView(kachelInhalt, {}, true, true, m_rad), 1);
    auto* vor = new QPushButton(m_rad);
    vor->setObjectName(QStringLiteral("pfeilVor"));
    vor->setIcon(VeylIcons::icon(QStringLiteral("chevron_right"), QColor(0x60, 0x7D, 0x8B), 28));
    vor->setFixedSize(48, 70);
    vor->setGraphicsEffect(new QGraphicsOpacityEffect(vor));
    connect(vor, &QPushButton::clicked, this, [this] { zeigeWagen(m_zustand.gezeigt() + 1); });
    rad->addWidget(vor);
    spalte->addWidget(m_rad);

    // Body: the forms, or the progress while saving.
    m_koerper = new QStackedWidget(inhalt);
    m_seiten = new QStackedWidget(m_koerper);
    m_koerper->addWidget(m_seiten);
    auto* warten = new QWidget(m_koerper);
    auto* wl = new QVBoxLayout(warten);
    wl->addWidget(new VeylCircularProgress(48, 4, warten), 0, Qt::AlignCenter);
    m_koerper->addWidget(warten);
    spalte->addWidget(m_koerper, 1);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_zustand.autoHide && !breit())
            m_rad->hide();
    });

    const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>();
    const std::optional<compat::AppUser> nutzer = auth ? auth->appUser() : std::nullopt;
    std::optional<QString> id;
    if (nutzer)
        id = nutzer->id;
    detach(m_umgebung.verlauf->init(std::move(id)), this, QStringLiteral("Suchverlauf"));

    if (m_zustand.anzahl() > 0)
        zeigeWagen(m_zustand.gezeigt());
    timerStarten();
}

WagonDetailPage::~WagonDetailPage() = default;

bool WagonDetailPage::breit() const
{
    return width() > 900;
}

WagonForm* WagonDetailPage::form() const
{
    return m_forms.value(m_zustand.gezeigt());
}

QPushButton* WagonDetailPage::knopf(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

WagonForm* WagonDetailPage::formFuer(int index)
{
    if (!m_forms.value(index))
        neueForm(index);
    return m_forms.value(index);
}

void WagonDetailPage::neueForm(int index)
{
    if (QPointer<WagonForm> alt = m_forms.value(index)) {
        m_seiten->removeWidget(alt);
        alt->deleteLater();
    }
    WagonFormEingaben e;
    e.wagon = m_zustand.wagen()[index];
    e.stationList = m_eingaben.stationList;
    e.ridList = m_eingaben.ridList;
    e.avvCodeList = m_eingaben.avvCodeList;
    e.searchHistoryService = m_umgebung.verlauf;
    e.onChanged = [this, index](const WagonData& record) { aendern(index, record); };
    e.wagonList = m_zustand.wagen();
    e.trainWeight = m_zustand.zuggewicht();
    e.wagonIndex = index;
    auto* f = new WagonForm(std::move(e), m_umgebung.form, m_seiten);
    m_seiten->addWidget(f);
    m_forms.insert(index, f);
    // A form scrolled to its end shows the wagon tiles again.
    if (auto* scroll = f->findChild<QScrollArea*>()) {
        QScrollBar* leiste = scroll->verticalScrollBar();
        connect(leiste, &QScrollBar::valueChanged, this, [this, leiste](int wert) {
            if (!breit() && m_zustand.autoHide && wert >= leiste->maximum() - 10)
                radZeigen();
        });
    }
}

void WagonDetailPage::zeigeWagen(int index)
{
    if (m_zustand.anzahl() == 0 || index < 0 || index >= m_zustand.anzahl())
        return;
    const bool wechsel = index != m_zustand.gezeigt();
    m_zustand.zeigen(index);
    m_seiten->setCurrentWidget(formFuer(index));
    if (wechsel)
        radZeigen();
    anzeigen();
}

void WagonDetailPage::aendern(int index, const WagonData& record)
{
    const std::optional<QString> warnung = m_zustand.setzen(index, record);
    for (auto it = m_forms.cbegin(); it != m_forms.cend(); ++it)
        if (it.value())
            it.value()->setZug(m_zustand.wagen(), m_zustand.zuggewicht(), it.key());
    anzeigen();
    if (warnung)
        QTimer::singleShot(0, this, [this, klasse = *warnung] { detach(warnen(klasse), this, QStringLiteral("Warnung")); });
}

QCoro::Task<void> WagonDetailPage::warnen(QString klasse)
{
    QPointer<QWidget> context(this);
    co_await m_umgebung.klassenWarnung(context, klasse);
}

void WagonDetailPage::anzeigen()
{
    if (m_zustand.anzahl() == 0)
        return;
    const int i = m_zustand.gezeigt();
    const VeylColors farben = VeylContext::veylColors(this);
    m_kopf->setText(WagonDetailZustand::kopfNummer(m_zustand.gezeigterWagen()));
    const QString klasse = m_zustand.wagenKlasse();
    m_klasse->setText(klasse);
    const QColor kf = klasse == QLatin1String("> E5") ? kRot400 : kGruen400;
    m_klasse->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;border:1px solid %1;border-radius:10px;"
                                           "padding:4px 10px;")
                                .arg(kf.name()));
    m_profil->setText(WagonDetailZustand::maxProfil(m_zustand.wagen()));
    m_profil->setStyleSheet(QStringLiteral("border:1px solid rgba(158,158,158,0.5);border-radius:10px;padding:4px 10px;"));
    m_ueberladen->setVisible(m_zustand.zugKlasse() == QLatin1String("> E5"));

    QPushButton* einfuegenKnopf = knopf(QStringLiteral("einfuegen"));
    einfuegenKnopf->setEnabled(m_zustand.kopie().has_value());
    einfuegenKnopf->setIcon(VeylIcons::icon(QStringLiteral("content_paste"),
                                            m_zustand.kopie() ? kAmber : QColor(158, 158, 158, 90), 22));
    const bool weit = breit();
    for (const char* name : {"vorheriger", "naechster"})
        knopf(QString::fromLatin1(name))->setVisible(weit);
    knopf(QStringLiteral("vorheriger"))->setEnabled(i > 0);
    knopf(QStringLiteral("naechster"))->setEnabled(i < m_zustand.anzahl() - 1);
    for (const auto& [name, an] : {std::pair{"pfeilZurueck", i > 0}, std::pair{"pfeilVor", i < m_zustand.anzahl() - 1}}) {
        QPushButton* pfeil = knopf(QString::fromLatin1(name));
        pfeil->setVisible(weit);
        pfeil->setEnabled(an);
        static_cast<QGraphicsOpacityEffect*>(pfeil->graphicsEffect())->setOpacity(an ? 1.0 : 0.3);
    }
    QPushButton* autoHide = knopf(QStringLiteral("autoHide"));
    autoHide->setVisible(!weit);
    autoHide->setIcon(VeylIcons::icon(m_zustand.autoHide ? QStringLiteral("timer") : QStringLiteral("timer_off"),
                                      QColor(0x60, 0x7D, 0x8B), 22));
    autoHide->setToolTip(m_zustand.autoHide ? QStringLiteral("Auto-Ausblenden aktiv (5s)")
                                            : QStringLiteral("Auto-Ausblenden deaktiviert"));
    if (weit)
        m_rad->show();

    const QColor primaer = farben.highlight.base;
    const QColor sekundaer = farben.info.base;
    for (int k = 0; k < m_kacheln.size(); ++k) {
        QPushButton* kachel = m_kacheln[k];
        const WagonData& w = m_zustand.wagen()[k];
        const bool gewaehlt = k == i;
        QString text = QString::number(k + 1);
        if (gewaehlt && !w.gattung.isEmpty())
            text += u'\n' + w.gattung;
        kachel->setText(text);
        kachel->setIcon(VeylIcons::icon(gattungIcon(w.gattung), gewaehlt ? Qt::white : QColor(0x60, 0x7D, 0x8B), 28));
        kachel->setFixedSize(gewaehlt ? QSize(100, 100) : QSize(80, 80));
        kachel->setStyleSheet(
            gewaehlt ? QStringLiteral("QPushButton{color:white;font-weight:bold;border-radius:16px;background:"
                                      "qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);}")
                           .arg(primaer.name(), sekundaer.name())
                     : QStringLiteral("QPushButton{border:1px solid rgba(158,158,158,0.4);border-radius:14px;}"));
    }
}

void WagonDetailPage::radZeigen()
{
    if (m_rad->isHidden())
        m_rad->show();
    timerStarten();
}

void WagonDetailPage::timerStarten()
{
    m_timer->stop();
    if (!m_zustand.autoHide)
        return;
    if (!breit())
        m_timer->start();
}

void WagonDetailPage::autoHideUmschalten()
{
    m_zustand.autoHide = !m_zustand.autoHide;
    if (m_zustand.autoHide)
        timerStarten();
    else
        radZeigen();
    anzeigen();
}

void WagonDetailPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (breit())
        m_timer->stop();
    anzeigen();
}

void WagonDetailPage::kopieren()
{
    if (m_zustand.anzahl() == 0)
        return;
    m_zustand.kopieren();
    VeylSnackBarHost::of(this)->show(
        VeylSnackBarMessage{QStringLiteral("Wagendaten kopiert!"), {}, {}, std::chrono::seconds(1)});
    anzeigen();
}

QCoro::Task<void> WagonDetailPage::einfuegen()
{
    if (!m_zustand.kopie())
        co_return;
    QPointer<WagonDetailPage> self(this);
    const WagonData kopie = *m_zustand.kopie();
    const QPointer<QWidget> context(this);
    const bool ja = co_await m_umgebung.einfuegenFragen(context, kopie);
    if (!self || !ja)
        co_return;
    m_zustand.einfuegen();
    // The form of the shown wagon is filled anew from the pasted record.
    neueForm(m_zustand.gezeigt());
    m_seiten->setCurrentWidget(formFuer(m_zustand.gezeigt()));
    aendern(m_zustand.gezeigt(), m_zustand.gezeigterWagen());
    VeylSnackBarHost::of(this)->show(
        VeylSnackBarMessage{QStringLiteral("Daten erfolgreich eingefügt!"), {}, {}, std::chrono::seconds(1)});
}

QCoro::Task<void> WagonDetailPage::pruefen()
{
    const QList<VeylMap> karten = m_zustand.ergebnis();
    const std::optional<QString> stellung = m_eingaben.bremsstellung;
    QStringList befunde = WagonValidatorService::validate(stellung, karten);
    if (befunde.isEmpty()) {
        VeylSnackBarHost::of(this)->show(VeylSnackBarMessage{
            QStringLiteral("✅ Keine Probleme gefunden. Der Zug ist fahrbereit."), {}, {}, std::chrono::seconds(4)});
        co_return;
    }
    const QPointer<QWidget> context(this);
    co_await m_umgebung.pruefbericht(context, std::move(befunde));
}

QCoro::Task<void> WagonDetailPage::speichernUndZurueck()
{
    if (m_zustand.speichertGerade)
        co_return;
    m_zustand.speichertGerade = true;
    m_koerper->setCurrentIndex(1);
    VeylSnackBarHost::of(this)->show(
        VeylSnackBarMessage{QStringLiteral("Speichere Stammdaten..."), {}, {}, std::chrono::milliseconds(800)});
    QPointer<WagonDetailPage> self(this);
    const auto schreibeStamm = m_umgebung.stammdatenSchreiben;
    const auto schreibeZusatz = m_umgebung.zusatzSchreiben;
    QStringList unvollstaendig;
    QStringList nichtGespeichert;
    const QList<int> indizes = m_zustand.zuSchreiben();
    const QList<WagonData> wagen = m_zustand.wagen();
    for (int i : indizes) {
        const WagonData& w = wagen[i];
        // A failed write is logged and named; the other wagons are still written.
        try {
            if (WagonDetailZustand::unvollstaendig(w)) {
                unvollstaendig << w.wagennummer;
                VeylMap zusatz = WagonDetailZustand::zusatzangaben(w);
                if (!zusatz.isEmpty()) {
                    QString nummer = w.wagennummerRaw;
                    co_await schreibeZusatz(std::move(nummer), std::move(zusatz));
                }
            } else {
                VeylMap felder = WagonDetailZustand::stammdaten(w);
                QString nummer = w.wagennummerRaw;
                const bool geschrieben = co_await schreibeStamm(std::move(nummer), std::move(felder));
                if (!geschrieben)
                    nichtGespeichert << w.wagennummer;
            }
        } catch (...) {
            compat::compatLog(QStringLiteral("Fehler beim Speichern in Firestore: ") +
                              veylFailureText(std::current_exception()));
            nichtGespeichert << w.wagennummer;
        }
    }
    if (!self)
        co_return;
    QStringList meldungen;
    for (const QString& text : {WagonDetailZustand::unvollstaendigText(unvollstaendig),
                                WagonDetailZustand::nichtGespeichertText(nichtGespeichert)})
        if (!text.isEmpty())
            meldungen << text;
    if (!meldungen.isEmpty()) {
        VeylSnackBarHost* host = VeylSnackBarHost::of(this);
        host->dismiss();
        host->show(VeylSnackBarMessage{meldungen.join(u'\n'), {}, {}, std::chrono::seconds(4)});
    }
    m_ergebnis = m_zustand.ergebnis();
    accept();
}

void WagonDetailPage::ohneSpeichern()
{
    m_ergebnis.reset();
    QDialog::reject();
}

void WagonDetailPage::reject()
{
    ohneSpeichern();
}

QCoro::Task<std::optional<QList<VeylMap>>> oeffneWagonDetailPage(QPointer<QWidget> context, WagonDetailEingaben eingaben,
                                                                 WagonDetailUmgebung umgebung)
{
    QWidget* fenster = VeylContext::appWindow(context);
    QPointer<WagonDetailPage> seite = new WagonDetailPage(std::move(eingaben), std::move(umgebung), fenster);
    if (fenster)
        seite->resize(fenster->size());
    seite->open();
    co_await qCoro(seite.data(), &QDialog::finished);
    if (!seite)
        co_return std::nullopt;
    std::optional<QList<VeylMap>> ergebnis = seite->ergebnis();
    seite->deleteLater();
    co_return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
