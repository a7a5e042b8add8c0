#include "wagon_list_pro_page.h"

#include "geladene_liste.h"
#include "unified_wagon_list.h"

#include "betriebsstelle_anlegen_dialog.h"
#include "betriebsstelle_vorschlag.h"
#include "brw_hilfe_dialog.h"
#include "living_effekte.h"
#include "living_painter.h"
#include "living_ui.h"
#include "listen_leisten.h"
#include "zugteile_zusammenfuegen.h"
#include "pro_anleitung_page.h"
#include "pro_ausgabe.h"
#include "pro_liste_oeffnen.h"

#include "features/scan/wagen_luecke_waechter.h"
#include "detailseite_uebernahme.h"
#include "wagen_bremsrechnung.h"
#include "wagen_sortierung.h"
#include "wagon_detail_page.h"
#include "wagon_format_utils.h"
#include "pro_cockpit_anbindung.h"
#include "pro_scans.h"
#include "pro_stammdaten_abgleich.h"
#include "pro_eingabe_dialoge.h"
#include "pro_hilfe.h"
#include "pro_listen_aktionen.h"
#include "pro_listen_flaeche.h"
#include "text_formatters.h"
#include "uic_band1_page.h"
#include "wagenliste_dialoge.h"
#include "wagon_list_item.h"
#include "wagon_summary_bar.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/desktop_components.h"
#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/global_search_helper.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "home/catalog/page_factories.h"
#include "home/drawer/veyl_close_wait.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigator.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_leave_guard.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "tokens/veyl_icons.h"
#include "errors/failure_text.h"
#include "theme/veyl_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <QCoroSignal>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wlText(const char* text)
{
    return QString::fromUtf8(text);
}

QColor wlFarbe(ProMeldungArt art)
{
    switch (art) {
    case ProMeldungArt::erfolg:
        return QColor(0x2E, 0x7D, 0x32);
    case ProMeldungArt::ki:
        return QColor(0x39, 0x49, 0xAB);
    case ProMeldungArt::warnung:
        return QColor(0xE6, 0x51, 0x00);
    case ProMeldungArt::fehler:
        return QColor(0xC6, 0x28, 0x28);
    case ProMeldungArt::info:
        break;
    }
    return QColor(0x45, 0x5A, 0x64);
}

// A small label above its control.
QWidget* wlGruppe(const QString& beschriftung, QWidget* feld, QWidget* parent, QWidget* darunter = nullptr)
{
    auto* gruppe = new QWidget(parent);
    auto* spalte = new QVBoxLayout(gruppe);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    auto* label = VeylStyle::label(beschriftung, "labelSmall", gruppe);
    VeylStyle::setTone(label, "muted");
    spalte->addWidget(label);
    feld->setParent(gruppe);
    spalte->addWidget(feld);
    if (darunter) {
        darunter->setParent(gruppe);
        spalte->addWidget(darunter, 0, Qt::AlignLeft);
    }
    spalte->addStretch(1);
    return gruppe;
}

QFrame* wlTrenner(QWidget* parent)
{
    auto* linie = new QFrame(parent);
    linie->setFrameShape(QFrame::VLine);
    linie->setFixedWidth(1);
    linie->setObjectName(QStringLiteral("kopfTrenner"));
    return linie;
}

// One toggle of the header ("JA", "NEIN", "Auto", "P", "G").
QPushButton* wlSchalter(const QString& text, QWidget* parent)
{
    auto* knopf = new QPushButton(text, parent);
    knopf->setCheckable(true);
    knopf->setFixedHeight(32);
    knopf->setMinimumWidth(text.size() > 2 ? 58 : 40);
    knopf->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 0 8px; min-height: 0; border: 1px solid #90A4AE; border-radius: 6px; }"
        "QPushButton:checked { background: #3949AB; color: white; border-color: #3949AB; }"));
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setObjectName(text);
    return knopf;
}

} // namespace

WagonListProPage::WagonListProPage(WagonListProEingaben eingaben, QWidget* parent)
    : QWidget(parent),
      m_verlauf(eingaben.suchverlauf),
      m_zustand(std::make_unique<WagonListProPageState>(std::move(eingaben))),
      m_selbst(this)
{
    setObjectName(QStringLiteral("WagonListProPage"));
    WagonListProPageState& z = *m_zustand;
    // Creation, in the page's order: the effects, the reference data, the
    // route section inputs; the content after the first frame.
    LivingUi::instance().init();
    connect(&LivingUi::instance(), &LivingUi::changed, this, [this] { aktualisieren(); });
    detach(z.loadBahnhofData(), this, QStringLiteral("Bahnhofsdaten"));
    z.loadAdditionalJsonData();
    detach(z.loadEvuData(), this, QStringLiteral("EVU-Daten"));

    // The skipped-wagon watcher: opened with the page, told whether the page
    // is visible, re-anchored by every change of the list's wagons.
    z.luecke().open();
    installEventFilter(this);
    m_ausgabe = new ProAusgabeAblauf(
        z, this, [this](int index) { return navigateToWagonDetailPage(index); }, &verlauf());
    aufbauen();

    connect(&z, &WagonListProPageState::neuAufbauen, this, &WagonListProPage::aktualisieren);
    connect(&z, &WagonListProPageState::texteGeaendert, this, &WagonListProPage::texteUebernehmen);
    connect(&z, &WagonListProPageState::meldung, this, &WagonListProPage::zeigeMeldung);
    connect(&z, &WagonListProPageState::umstellhinweisFaellig, this, [this](double gewicht, const QString& begruendung) {
        // After the current frame, and only while the page is still shown.
        QTimer::singleShot(0, this, [this, hinweis = Umstellhinweis{gewicht, begruendung}] {
            if (m_zustand->gezeigt())
                detach(ProEingabeDialoge::umstellhinweis(this, hinweis), this, QStringLiteral("Umstellhinweis"));
        });
    });
    connect(&z, &WagonListProPageState::wagennummerFokus, this, [this] {
        if (QLineEdit* feld = kopfFeld(ProText::Wagennummer))
            feld->setFocus();
    });
    // A back gesture while sorting ends sorting (the focused field lets go) and stays.
    veylSetLeaveGuard(this, [this] {
        if (!m_zustand->isSortingActive())
            return m_zustand->zurueck();
        m_flaeche->sortierenBeenden();
        return false;
    });

    QTimer::singleShot(0, this, [this] {
        std::optional<QString> nutzer;
        if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
            if (const std::optional<compat::AppUser> u = auth->appUser())
                nutzer = u->id;
        detach(verlauf().init(nutzer), this, QStringLiteral("Suchverlauf"));
        QTimer::singleShot(0, this, [this] { m_zustand->startHeaderHideTimer(); });
        detach(m_zustand->inhaltLaden(), this, QStringLiteral("Wagenliste laden"));
        detach(proHilfeHinweisZeigen(this), this, QStringLiteral("Hilfe-Hinweis"));
    });
}

WagonListProPage::~WagonListProPage()
{
    m_zustand->setGezeigt(false);
    m_zustand->stopHeaderTimer();
    if (m_scans)
        m_scans->spracheBeenden();
    // The cockpit's sections go while the state they show is still there.
    delete m_anbindung;
    m_anbindung = nullptr;
}

compat::SearchHistoryService& WagonListProPage::verlauf() const
{
    return m_verlauf ? *m_verlauf : compat::SearchHistoryService::instance();
}

bool WagonListProPage::dunkel() const
{
    return VeylContext::isDarkMode(this);
}

// --- Frame ------------------------------------------------------------------------

void WagonListProPage::aufbauen()
{
    auto* spalte = new QVBoxLayout(this);
    m_seitenSpalte = spalte;
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    appBarBauen();
    spalte->addWidget(m_appBar);

    auto* inhalt = new QWidget;
    auto* koerper = new QVBoxLayout(inhalt);
    koerper->setContentsMargins(0, 0, 0, 0);
    koerper->setSpacing(0);
    m_kopfHuelle = kopfBauen();
    koerper->addWidget(m_kopfHuelle);
    koerper->addWidget(VeylStyle::divider(inhalt));
    m_lueckeLeiste = new scan::WagenLueckeLeiste(&m_zustand->luecke(), inhalt);
    koerper->addWidget(m_lueckeLeiste);
    m_cockpit = cockpitBauen();
    koerper->addWidget(m_cockpit);

    m_summen = new WagonSummaryBar({}, std::nullopt, false, [this] {
        m_zustand->summenOffen = !m_zustand->summenOffen;
        aktualisieren();
    });
    ProHilfe::anbringen(m_summen, pro_hilfe::summen);
    koerper->addWidget(m_summen);
    koerper->addWidget(VeylStyle::divider(inhalt));
    m_leisten = new QWidget(inhalt);
    m_leisten->setObjectName(QStringLiteral("listenLeisten"));
    m_leistenSpalte = new QVBoxLayout(m_leisten);
    m_leistenSpalte->setContentsMargins(0, 0, 0, 0);
    m_leistenSpalte->setSpacing(0);
    koerper->addWidget(m_leisten);

    ProListenFlaeche::Aktionen aktionen;
    aktionen.details = [this](int i) { detailsOeffnen(i); };
    aktionen.bearbeiten = [this](int i) { wagenAngetippt(i); };
    aktionen.kopieren = [this](int i) {
        if (m_anbindung)
            detach(m_anbindung->kopierDialog(i), this, QStringLiteral("Wagen kopieren"));
    };
    // The damage protocol opens behind its page factory.
    aktionen.schadprotokoll = [this](int i) { detach(navigateToDamageProtocol(i), this, QStringLiteral("Schadprotokoll")); };
    m_flaeche = new ProListenFlaeche(*m_zustand, &verlauf(), std::move(aktionen), inhalt);
    ProHilfe::anbringen(m_flaeche, pro_hilfe::wagen, false);
    koerper->addWidget(m_flaeche, 1);

    const bool dunkelJetzt = dunkel();
    const QList<QColor> verlauf = dunkelJetzt
                                      ? QList<QColor>{QColor(0x26, 0x32, 0x38), QColor(0x37, 0x47, 0x4F),
                                                      QColor(0x21, 0x21, 0x2B)}
                                      : QList<QColor>{QColor(0xE8, 0xEA, 0xF6), QColor(0xE3, 0xF2, 0xFD),
                                                      QColor(0xF3, 0xE5, 0xF5)};
    auto* hintergrund = new LivingBackground(inhalt, dunkelJetzt, verlauf, this);
    m_koerper = hintergrund;
    spalte->addWidget(hintergrund, 1);

    m_schleier = new QWidget(hintergrund);
    m_schleier->setObjectName(QStringLiteral("ladeSchleier"));
    m_schleier->setAttribute(Qt::WA_StyledBackground);
    m_schleier->setStyleSheet(QStringLiteral("#ladeSchleier { background: rgba(0, 0, 0, 140); }"));
    auto* schleierSpalte = new QVBoxLayout(m_schleier);
    schleierSpalte->addStretch(1);
    schleierSpalte->addWidget(new VeylCircularProgress(40, 4, m_schleier), 0, Qt::AlignHCenter);
    m_schleierText = new QLabel(m_schleier);
    m_schleierText->setStyleSheet(QStringLiteral("color: white;"));
    schleierSpalte->addWidget(m_schleierText, 0, Qt::AlignHCenter);
    schleierSpalte->addStretch(1);
    m_schleier->hide();

    texteUebernehmen();
    aktualisieren();
}

void WagonListProPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_schleier && m_koerper)
        m_schleier->setGeometry(m_koerper->rect());
}

void WagonListProPage::zeigeMeldung(const QString& text, ProMeldungArt art, int ms)
{
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.duration = std::chrono::milliseconds(ms);
    nachricht.background = wlFarbe(art);
    VeylSnackBarHost::of(this)->show(nachricht);
    emit gemeldet(text);
}

void WagonListProPage::seiteOeffnen(const QString& seitenKlasse, const QString& titel)
{
    seiteZeigen(VeylPageFactories::instance().build({seitenKlasse, {}, titel, {}}, nullptr), titel);
}

void WagonListProPage::platzhalterOeffnen(const QString& titel)
{
    seiteZeigen(veylPlaceholderFor({QString(), {}, titel, {}}, nullptr), titel);
}

void WagonListProPage::seiteZeigen(QWidget* seite, const QString& titel)
{
    proSeiteZeigen(this, seite, titel);
}

// --- App bar ---------------------------------------------------------------------------

QWidget* WagonListProPage::mitHilfe(const ProHilfeEintrag* hilfe, const QString& tooltip, QWidget* element)
{
    if (hilfe)
        return ProHilfe::anbringen(element, *hilfe);
    element->setToolTip(tooltip);
    return element;
}

void WagonListProPage::appBarBauen()
{
    m_appBar = new VeylAppBar(QString(), this);
    m_menuKnopf = new VeylMenuButton(m_appBar);
    m_appBar->setLeading(m_menuKnopf);
    // The back arrow ends ordering mode first and leaves the page only then.
    for (QAbstractButton* knopf : m_menuKnopf->findChildren<QAbstractButton*>())
        knopf->installEventFilter(this);

    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    reihe->addSpacing(6);
    m_spinner = new VeylCircularProgress(18, 2, zeile);
    m_spinner->setObjectName(QStringLiteral("appBarSpinner"));
    reihe->addWidget(m_spinner);

    auto werkzeug = [&](const ProHilfeEintrag& hilfe, const char* icon, std::function<void()> tippen,
                        std::optional<QColor> farbe = std::nullopt) {
        auto* knopf = new VeylIconButton(QString::fromLatin1(icon), hilfe.titel.toString(), zeile);
        knopf->setObjectName(hilfe.schluessel.toString());
        if (farbe)
            knopf->setColorPicker([f = *farbe](const VeylColors&) { return f; });
        connect(knopf, &QAbstractButton::clicked, this, std::move(tippen));
        ProHilfe::anbringen(knopf, hilfe);
        reihe->addWidget(knopf);
        m_werkzeuge << knopf;
        return knopf;
    };
    WagonListProPageState& z = *m_zustand;
    werkzeug(pro_hilfe::anleitung, "menu_book",
             [this] { oeffneProAnleitung(this); });
    werkzeug(pro_hilfe::alles_loeschen, "delete_forever",
             [this] { detach(confirmAndClearAll(), this, QStringLiteral("Alles löschen")); });
    m_ansichtKnopf = werkzeug(pro_hilfe::ansicht, "grid_view", [&z] { z.ansichtUmschalten(); });
    werkzeug(pro_hilfe::ladeliste, "document_scanner",
             [this] { detach(scans().scanAndImportLoadList(), this, QStringLiteral("Ladeliste")); });
    werkzeug(
        pro_hilfe::papierliste, "camera_roll",
        [this] { scans().scanAndImportPrintedList(); },
        QColor(0x1E, 0x88, 0xE5));
    werkzeug(
        pro_hilfe::serienscan, "burst_mode",
        [this] { detach(scans().serienScanStarten(), this, QStringLiteral("Serienscan")); },
        QColor(0x4F, 0xC3, 0xF7));
    reihe->addWidget(new scan::WagenLueckeSchalter(&z.luecke(), zeile));
    werkzeug(
        pro_hilfe::komplettscan, "playlist_add_check",
        [this] { scans().startCompleteWagonScan(); }, QColor(0x8E, 0x24, 0xAA));
    werkzeug(pro_hilfe::gespeichert, "folder_open",
             [this] { detach(navigateToSavedLists(), this, QStringLiteral("Gespeicherte Listen")); });
    werkzeug(pro_hilfe::speichern, "save",
             [this] { detach(m_zustand->saveWagenlisteToFirebase(), this, QStringLiteral("Liste speichern")); });
    m_erstellenKnopf = werkzeug(pro_hilfe::erstellen, "share", [this] {
        if (m_zustand->wagonList.isEmpty()) {
            zeigeMeldung(wlText("Noch keine Wagen in der Liste. Erst Wagen erfassen, dann die Wagenliste erstellen."),
                         ProMeldungArt::info, 4000);
            return;
        }
        detach(m_ausgabe->handleMasterExport(), this, QStringLiteral("Export"));
    });

    auto beschriftet = [&](const ProHilfeEintrag& hilfe, const QString& text, const QString& tooltip,
                           std::function<void()> tippen) {
        auto* knopf = new QPushButton(text, zeile);
        knopf->setObjectName(hilfe.schluessel.toString());
        knopf->setToolTip(tooltip);
        knopf->setFixedSize(56, 32);
        knopf->setStyleSheet(QStringLiteral("QPushButton { padding: 0; min-height: 0; }"));
        knopf->setCursor(Qt::PointingHandCursor);
        QFont schrift = knopf->font();
        schrift.setBold(true);
        knopf->setFont(schrift);
        connect(knopf, &QAbstractButton::clicked, this, std::move(tippen));
        ProHilfe::anbringen(knopf, hilfe);
        reihe->addSpacing(4);
        reihe->addWidget(knopf);
        reihe->addSpacing(4);
        m_werkzeuge << knopf;
    };
    beschriftet(pro_hilfe::uic, QStringLiteral("UIC"), wlText("UIC Verladerichtlinien Band 1 – Grundsätze"),
                [this] { oeffneUicBand1(this); });
    beschriftet(pro_hilfe::avv, QStringLiteral("AVV"), wlText("AVV Schadkatalog (digital)"),
                [this] { seiteOeffnen(QStringLiteral("AvvSchadkatalogNeuPage"), wlText("AVV Schadkatalog")); });
    m_pruefKnopf = werkzeug(pro_hilfe::pruefbericht, "fact_check",
                            [this] { pruefberichtZeigen(); });
    werkzeug(pro_hilfe::meldezettel, "feed",
             [this] { detach(m_ausgabe->meldezettelWeiter(), this, QStringLiteral("Zugvorbereitung")); });
    werkzeug(pro_hilfe::sortieren, "low_priority", [&z] { ProListenAktionen::sortierenUmschalten(z, true); });
    reihe->addSpacing(6);
    reihe->addStretch(1);

    auto* rolle = new compat::HorizontalWheelScrollView(zeile, {}, true, true, m_appBar);
    rolle->setObjectName(QStringLiteral("werkzeugLeiste"));
    rolle->setFixedHeight(zeile->sizeHint().height() + 4);
    rolle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tool row is the title.
    m_appBar->titleLabel()->hide();
    m_appBar->addAction(rolle);
    m_appBar->addAction(new compat::GlobalPopupMenu(m_appBar));
}

QAbstractButton* WagonListProPage::werkzeug(const QString& hilfeSchluessel) const
{
    for (QAbstractButton* knopf : m_werkzeuge)
        if (knopf->objectName() == hilfeSchluessel)
            return knopf;
    return nullptr;
}

QWidget* WagonListProPage::werkzeugKnopf(const QColor& farbe, bool dunkelThema, const QString& beschriftung,
                                         std::function<void()> beiTippen, const QString& icon,
                                         const QString& tooltip, bool aktiv, const ProHilfeEintrag* hilfe)
{
    auto* spalte = new QWidget;
    auto* layout = new QVBoxLayout(spalte);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(beschriftung, spalte);
    QFont schrift = label->font();
    schrift.setPointSize(9);
    schrift.setBold(true);
    label->setFont(schrift);
    label->setStyleSheet(dunkelThema ? QStringLiteral("color: #E0E0E0;") : QStringLiteral("color: #263238;"));
    layout->addWidget(label, 0, Qt::AlignHCenter);
    auto* knopf = new QToolButton(spalte);
    knopf->setObjectName(beschriftung);
    knopf->setFixedSize(50, 30);
    knopf->setIconSize(QSize(18, 18));
    knopf->setCursor(Qt::PointingHandCursor);
    const QColor grund = aktiv ? farbe : (dunkelThema ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white));
    knopf->setIcon(VeylIcons::icon(icon, aktiv ? QColor(Qt::white) : farbe, 18));
    knopf->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 6px; }")
                             .arg(grund.name(QColor::HexArgb), farbe.name(QColor::HexArgb)));
    if (aktiv) {
        auto* schein = new QGraphicsDropShadowEffect(knopf);
        QColor glanz = farbe;
        glanz.setAlpha(155);
        schein->setColor(glanz);
        schein->setBlurRadius(4);
        schein->setOffset(0, 0);
        knopf->setGraphicsEffect(schein);
    }
    connect(knopf, &QToolButton::clicked, knopf, [beiTippen = std::move(beiTippen)] {
        if (beiTippen)
            beiTippen();
    });
    layout->addWidget(mitHilfe(hilfe, tooltip, knopf), 0, Qt::AlignHCenter);
    return spalte;
}

QCoro::Task<void> WagonListProPage::confirmAndClearAll()
{
    QPointer<WagonListProPage> self(this);
    QString titel = wlText("Alles löschen?");
    QString frage = wlText("Möchten Sie wirklich die gesamte Liste und alle Formulardaten unwiderruflich löschen?");
    QString ja_ = wlText("Alles Löschen");
    std::optional<QString> abbrechen = wlText("Abbrechen");
    const bool ja = co_await veylConfirm(this, std::move(titel), std::move(frage), std::move(ja_), std::move(abbrechen),
                                         true);
    if (!ja || !self)
        co_return;
    m_zustand->allesLeeren();
}

QCoro::Task<void> WagonListProPage::navigateToSavedLists()
{
    QPointer<WagonListProPage> self(this);
    VeylPageRequest anfrage{QStringLiteral("SavedWagonListsPage"), {}, wlText("Gespeicherte Wagenlisten"), {}};
    QPointer<QWidget> seite = VeylPageFactories::instance().build(anfrage, nullptr);
    VeylNavigator* navigator = VeylNavigator::of(this);
    if (!navigator) {
        seiteZeigen(seite, anfrage.title);
        co_return;
    }
    // The page hands back the chosen stored list or the merged list as its
    // "ergebnis" when it closes; closing without a choice leaves it empty.
    QCoro::Task<QVariant> warten = seiteMitErgebnis(QPointer<QWidget>(this), seite, anfrage.title);
    const QVariant ergebnis = co_await std::move(warten);
    if (!self)
        co_return;
    if (ergebnis.metaType() == QMetaType::fromType<UnifiedWagonList>())
        m_zustand->listeUebernehmen(GeladeneListe::aus(ergebnis.value<UnifiedWagonList>()));
    else if (ergebnis.canConvert<VeylMap>())
        m_zustand->applyUnifiedResult(VeylValue(ergebnis.value<VeylMap>()));
}

void WagonListProPage::pruefberichtZeigen()
{
    // The button follows the findings it shows: without any the short OK;
    // with some, the report of the list as it is now.
    if (m_zustand->validationWarnings.isEmpty()) {
        zeigeMeldung(wlText("✅ Zugprüfung OK"), ProMeldungArt::erfolg, 1000);
        return;
    }
    if (!m_zustand->gezeigt())
        return;
    QPointer<WagonListProPage> self(this);
    detach(ProEingabeDialoge::pruefbericht(this, m_zustand->befunde(),
                                           [self](const VeylSnackBarMessage& m) {
                                               if (!self)
                                                   return;
                                               VeylSnackBarHost::of(self)->show(m);
                                               emit self->gemeldet(m.text);
                                           }),
           this, QStringLiteral("Prüfbericht"));
}

// --- Train header ------------------------------------------------------------------------

QLineEdit* WagonListProPage::kopfFeld(ProText feld) const
{
    return m_felder[size_t(feld)];
}

void WagonListProPage::feldAnmelden(ProText art, QLineEdit* feld)
{
    m_felder[size_t(art)] = feld;
    feld->setText(m_zustand->text(art));
    connect(feld, &QLineEdit::textEdited, this, [this, art](const QString& text) { m_zustand->setText(art, text); });
}

QLineEdit* WagonListProPage::abschnittFeld(ProAbschnitt feld, int slot) const
{
    if (slot < 0 || slot >= kProAbschnitte)
        return nullptr;
    return m_abschnittFelder[size_t(feld)][size_t(slot)];
}

QWidget* WagonListProPage::kopfBauen()
{
    WagonListProPageState& z = *m_zustand;
    auto* huelle = new QWidget;
    huelle->setObjectName(QStringLiteral("zugkopf"));
    auto* huellenSpalte = new QVBoxLayout(huelle);
    huellenSpalte->setContentsMargins(8, 4, 8, 4);
    huellenSpalte->setSpacing(4);
    ProHilfe::anbringen(huelle, pro_hilfe::zugdaten, false);
    huelle->installEventFilter(this);

    // Collapsed: one line.
    m_kopfZeile = new QWidget(huelle);
    m_kopfZeile->setObjectName(QStringLiteral("kopfEingeklappt"));
    m_kopfZeile->installEventFilter(this);
    auto* zeile = new QHBoxLayout(m_kopfZeile);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* auf = new VeylIconButton(QStringLiteral("expand_more"), wlText("Zugdaten anzeigen"), m_kopfZeile);
    auf->setObjectName(QStringLiteral("kopfAuf"));
    connect(auf, &QAbstractButton::clicked, &z, &WagonListProPageState::kopfAusklappen);
    zeile->addWidget(auf);
    auto paar = [&](const QString& titel, QLabel*& wert) {
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(0);
        auto* t = VeylStyle::label(titel, "labelSmall", m_kopfZeile);
        VeylStyle::setTone(t, "muted");
        spalte->addWidget(t);
        wert = VeylStyle::label(QString(), "titleSmall", m_kopfZeile);
        spalte->addWidget(wert);
        zeile->addLayout(spalte);
    };
    paar(wlText("Zug:"), m_kopfZug);
    zeile->addSpacing(12);
    paar(wlText("Laufweg:"), m_kopfLaufweg);
    m_kopfLaufweg->setMinimumWidth(40);
    m_kopfLaufweg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    zeile->setStretchFactor(zeile->itemAt(zeile->count() - 1)->layout(), 1);
    zeile->addSpacing(12);
    paar(wlText("Bremsst.:"), m_kopfBremse);
    m_kopfBremse->setObjectName(QStringLiteral("bremsChip"));
    m_kopfBremse->setStyleSheet(
        QStringLiteral("#bremsChip { background: #3949AB; color: white; border-radius: 8px; padding: 1px 8px; }"));
    huellenSpalte->addWidget(m_kopfZeile);

    // Expanded: title line and one scrolling row.
    m_kopfForm = new QWidget(huelle);
    m_kopfForm->setObjectName(QStringLiteral("kopfAusgeklappt"));
    auto* form = new QVBoxLayout(m_kopfForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(2);
    auto* titelZeile = new QHBoxLayout;
    auto* zu = new VeylIconButton(QStringLiteral("expand_less"), wlText("Zugdaten einklappen"), m_kopfForm);
    zu->setObjectName(QStringLiteral("kopfZu"));
    connect(zu, &QAbstractButton::clicked, &z, &WagonListProPageState::kopfEinklappen);
    titelZeile->addWidget(zu);
    titelZeile->addWidget(VeylStyle::label(wlText("Zugdaten & Vorbelegung"), "titleSmall", m_kopfForm));
    titelZeile->addWidget(new BrwHilfeButton(QStringLiteral("wlKopf"), std::nullopt, 14, std::nullopt, m_kopfForm));
    auto* regelwerk = new VeylIconButton(QStringLiteral("gavel"), wlText("Regelwerk zum Führen der Wagenliste"),
                                         m_kopfForm);
    regelwerk->setGlyphSize(18);
    connect(regelwerk, &QAbstractButton::clicked, this,
            [this] { detach(showBrwWagenlisteRegelwerk(this), this, QStringLiteral("Regelwerk")); });
    titelZeile->addWidget(regelwerk);
    titelZeile->addStretch(1);
    form->addLayout(titelZeile);

    auto* reihe = new QWidget;
    auto* felder = new QHBoxLayout(reihe);
    felder->setContentsMargins(0, 0, 0, 4);
    felder->setSpacing(8);

    auto textFeld = [&](ProText art, int breite, bool nurLesen) {
        auto* feld = new QLineEdit;
        feld->setObjectName(QStringLiteral("kopf_%1").arg(int(art)));
        feld->setFixedWidth(breite);
        feld->setReadOnly(nurLesen);
        if (!nurLesen)
            connect(feld, &QLineEdit::textEdited, this,
                    [this, art](const QString& text) { m_zustand->setText(art, text); });
        m_felder[size_t(art)] = feld;
        return feld;
    };
    auto suchFeld = [&](QLineEdit* feld, const char* icon, std::function<void()> oeffnen) {
        QAction* suche = feld->addAction(VeylIcons::icon(QString::fromLatin1(icon), QColor(0x60, 0x7D, 0x8B), 18),
                                         QLineEdit::TrailingPosition);
        connect(suche, &QAction::triggered, this, oeffnen);
        feld->setProperty("oeffnen", QVariant::fromValue(static_cast<void*>(nullptr)));
        feld->installEventFilter(this);
        feld->setCursor(Qt::PointingHandCursor);
        connect(this, &QObject::destroyed, suche, [] {});
        feld->setProperty("suchAktion", QVariant::fromValue(suche));
        return feld;
    };

    QLineEdit* zugnummer = textFeld(ProText::Zugnummer, 92, false);
    zugnummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), zugnummer));
    zugnummer->installEventFilter(this);
    felder->addWidget(wlGruppe(wlText("Zugnummer"), zugnummer, reihe));
    felder->addWidget(wlGruppe(wlText("Von"), suchFeld(textFeld(ProText::Versand, 150, true), "search", [this] {
                                   detach(openStationSearch(false, std::nullopt), this, QStringLiteral("Versand"));
                               }),
                               reihe));
    felder->addWidget(wlGruppe(wlText("Nach"), suchFeld(textFeld(ProText::Bestimmung, 150, true), "search", [this] {
                                   detach(openStationSearch(true, std::nullopt), this, QStringLiteral("Bestimmung"));
                               }),
                               reihe));
    felder->addWidget(wlGruppe(wlText("Zugführer"),
                               suchFeld(textFeld(ProText::Zugfuehrer, 130, true), "person_search",
                                        [this] {
                                            detach(openZugfuehrerSearch(std::nullopt), this,
                                                   QStringLiteral("Zugführer"));
                                        }),
                               reihe));
    felder->addWidget(wlGruppe(wlText("Datum"), textFeld(ProText::Datum, 124, false), reihe));
    felder->addWidget(wlGruppe(wlText("EVU"), suchFeld(textFeld(ProText::Evu, 190, true), "search", [this] {
                                   detach(openEvuSearch(), this, QStringLiteral("EVU"));
                               }),
                               reihe));
    auto* plus = new VeylIconButton(QStringLiteral("add"), wlText("Weiterer Laufweg-Abschnitt (bis zu drei)"));
    plus->setObjectName(QStringLiteral("abschnittPlus"));
    connect(plus, &QAbstractButton::clicked, &z, [&z] { z.abschnittHinzufuegen(); });
    ProHilfe::anbringen(plus, pro_hilfe::abschnitt);
    m_abschnittPlus = plus;
    felder->addWidget(wlGruppe(wlText("Abschnitt"), plus, reihe));
    felder->addWidget(wlTrenner(reihe));

    QLineEdit* ladung = textFeld(ProText::GlobalLadung, 92, false);
    formatiereEingabe(ladung, &ThreeDigitOneDecimalFormatter::formatEditUpdate);
    // "Setzen" and Enter: an empty field does nothing, differing loads are
    // confirmed first.
    auto ladungSetzen = [this, ladung] {
        ladung->clearFocus();
        detach(ladungFuerAlleSetzen(this, m_zustand.get(), ladung->text()), this, QStringLiteral("Ladung für alle"));
    };
    connect(ladung, &QLineEdit::returnPressed, this, ladungSetzen);
    auto* setzen = VeylStyle::textButton(wlText("Setzen"));
    setzen->setObjectName(QStringLiteral("ladungSetzen"));
    connect(setzen, &QAbstractButton::clicked, this, ladungSetzen);
    felder->addWidget(wlGruppe(wlText("Alle Ladung (t)"), ladung, reihe, setzen));

    QLineEdit* rid = suchFeld(textFeld(ProText::GlobalRid, 150, true), "search",
                              [this] { detach(m_ausgabe->showGlobalRidDialog(), this, QStringLiteral("RID")); });
    auto* ridWeg = VeylStyle::textButton(wlText("Löschen"));
    ridWeg->setObjectName(QStringLiteral("ridLoeschen"));
    ridWeg->setStyleSheet(QStringLiteral("color: #C62828;"));
    connect(ridWeg, &QAbstractButton::clicked, this, [this] { ProAusgabe::ridVorbelegen(*m_zustand, QString()); });
    m_ridLoeschen = ridWeg;
    felder->addWidget(wlGruppe(wlText("Alle RID"), rid, reihe, ridWeg));

    auto* scan = new VeylIconButton(QStringLiteral("photo_camera"), QString());
    scan->setObjectName(QStringLiteral("gefahrgutScan"));
    scan->setToolTip(
        wlText("Gefahrgut-Tafel scannen\n\nWo das Gerät eine Kamera mit Texterkennung hat, wird die UN-Nummer der "
               "orangen Gefahrgut-Tafel gelesen und in der RID-Liste nachgeschlagen; ein Treffer gilt für ALLE Wagen "
               "der Liste (wie bei manueller Auswahl über die RID-Suche).\n\n"
               "Auf diesem Gerät gibt es den Bildscan nicht: der Knopf zeigt einen Hinweis, der Stoff wird über die "
               "RID-Suche gewählt."));
    connect(scan, &QAbstractButton::clicked, this,
            [this] { detach(scans().scanGefahrgutTafel(), this, QStringLiteral("Gefahrgut-Tafel-Scan")); });
    felder->addWidget(wlGruppe(wlText("Scan"), scan, reihe));

    auto* gefahrgut = new QWidget;
    auto* gefahrgutReihe = new QHBoxLayout(gefahrgut);
    gefahrgutReihe->setContentsMargins(0, 0, 0, 0);
    gefahrgutReihe->setSpacing(2);
    for (bool ja : {true, false}) {
        QPushButton* knopf = wlSchalter(ja ? wlText("JA") : wlText("NEIN"), gefahrgut);
        connect(knopf, &QAbstractButton::clicked, &z, [&z, ja] { z.setContainsGefahrgut(ja); });
        gefahrgutReihe->addWidget(knopf);
        m_gefahrgutKnoepfe << knopf;
    }
    ProHilfe::anbringen(gefahrgut, pro_hilfe::gefahrgut, false);
    felder->addWidget(wlGruppe(wlText("Gefahrgut?"), gefahrgut, reihe));

    auto* bremse = new QWidget;
    auto* bremsReihe = new QHBoxLayout(bremse);
    bremsReihe->setContentsMargins(0, 0, 0, 0);
    bremsReihe->setSpacing(2);
    for (const char* stellung : {"Auto", "P", "G"}) {
        QPushButton* knopf = wlSchalter(QString::fromLatin1(stellung), bremse);
        const std::optional<QString> wert = QByteArray(stellung) == "Auto"
                                                ? std::nullopt
                                                : std::optional<QString>(QString::fromLatin1(stellung));
        connect(knopf, &QAbstractButton::clicked, &z, [&z, wert] { z.setGlobalBrake(wert); });
        bremsReihe->addWidget(knopf);
        m_bremsKnoepfe << knopf;
    }
    ProHilfe::anbringen(bremse, pro_hilfe::alle_bremse, false);
    felder->addWidget(wlGruppe(wlText("Alle Bremsst."), bremse, reihe));

    m_wagenZahl = VeylStyle::label(QStringLiteral("0"), "titleMedium");
    m_wagenZahl->setObjectName(QStringLiteral("wagenZahl"));
    m_wagenZahl->setAlignment(Qt::AlignCenter);
    m_wagenZahl->setMinimumWidth(40);
    m_wagenZahl->setStyleSheet(QStringLiteral("background: #3949AB; color: white; border-radius: 10px; padding: 2px 8px;"));
    felder->addWidget(wlGruppe(wlText("Wagen"), m_wagenZahl, reihe));
    felder->addStretch(1);

    auto* rolle = new compat::HorizontalWheelScrollView(reihe, {}, true, true, m_kopfForm);
    rolle->setObjectName(QStringLiteral("kopfReihe"));
    rolle->setFixedHeight(reihe->sizeHint().height() + 12);
    form->addWidget(rolle);

    // The further route sections, scrolling sideways as one block.
    auto* abschnittBlock = new QWidget;
    auto* abschnittSpalte = new QVBoxLayout(abschnittBlock);
    abschnittSpalte->setContentsMargins(0, 0, 0, 0);
    abschnittSpalte->setSpacing(2);
    for (int i = 0; i < kProAbschnitte; ++i) {
        auto* abschnitt = new QWidget(abschnittBlock);
        abschnitt->setObjectName(QStringLiteral("abschnitt%1").arg(i));
        auto* a = new QHBoxLayout(abschnitt);
        a->setContentsMargins(0, 0, 0, 0);
        a->setSpacing(8);
        auto abschnittFeld = [&](ProAbschnitt art, int breite, bool nurLesen) {
            auto* feld = new QLineEdit;
            feld->setFixedWidth(breite);
            feld->setReadOnly(nurLesen);
            feld->setObjectName(QStringLiteral("abschnitt%1_%2").arg(i).arg(int(art)));
            if (!nurLesen)
                connect(feld, &QLineEdit::textEdited, this,
                        [this, art, i](const QString& text) { m_zustand->setAbschnitt(art, i, text); });
            m_abschnittFelder[size_t(art)][size_t(i)] = feld;
            return feld;
        };
        QLineEdit* nr = abschnittFeld(ProAbschnitt::ZugNr, 92, false);
        nr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), nr));
        a->addWidget(wlGruppe(QStringLiteral("Zug %1 Nr.").arg(i + 2), nr, abschnitt));
        a->addWidget(wlGruppe(wlText("Von"), suchFeld(abschnittFeld(ProAbschnitt::Von, 150, true), "search", [this, i] {
                                  detach(openStationSearch(false, i), this, QStringLiteral("Abschnitt Von"));
                              }),
                              abschnitt));
        a->addWidget(wlGruppe(wlText("Nach"), suchFeld(abschnittFeld(ProAbschnitt::Nach, 150, true), "search", [this, i] {
                                  detach(openStationSearch(true, i), this, QStringLiteral("Abschnitt Nach"));
                              }),
                              abschnitt));
        a->addWidget(wlGruppe(wlText("Zugführer"),
                              suchFeld(abschnittFeld(ProAbschnitt::Zugfuehrer, 130, true), "person_search",
                                       [this, i] {
                                           detach(openZugfuehrerSearch(i), this, QStringLiteral("Abschnitt Zugführer"));
                                       }),
                              abschnitt));
        auto* weg = new VeylIconButton(QStringLiteral("remove_circle_outline"), wlText("Abschnitt entfernen"), abschnitt);
        weg->setObjectName(QStringLiteral("abschnittEntfernen%1").arg(i));
        connect(weg, &QAbstractButton::clicked, &z, &WagonListProPageState::abschnittEntfernen);
        a->addWidget(weg);
        a->addStretch(1);
        m_abschnittZeilen << abschnitt;
        m_abschnittEntfernen << weg;
        abschnittSpalte->addWidget(abschnitt);
    }
    m_abschnittRolle = new compat::HorizontalWheelScrollView(abschnittBlock, {}, true, true, m_kopfForm);
    m_abschnittRolle->setObjectName(QStringLiteral("abschnittRolle"));
    form->addWidget(m_abschnittRolle);
    huellenSpalte->addWidget(m_kopfForm);

    m_kopfAnimation = new QVariantAnimation(this);
    m_kopfAnimation->setDuration(800);
    m_kopfAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_kopfAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& wert) {
        m_kopfAnteil = wert.toDouble();
        const int voll = m_kopfHuelle->layout()->sizeHint().height();
        m_kopfHuelle->setMaximumHeight(int(voll * m_kopfAnteil));
        if (auto* deckung = qobject_cast<QGraphicsOpacityEffect*>(m_kopfHuelle->graphicsEffect()))
            deckung->setOpacity(m_kopfAnteil);
    });
    connect(m_kopfAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_kopfAnteil >= 1.0)
            m_kopfHuelle->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    auto* deckung = new QGraphicsOpacityEffect(huelle);
    deckung->setOpacity(1.0);
    huelle->setGraphicsEffect(deckung);
    return huelle;
}

void WagonListProPage::kopfAnimieren()
{
    const double ziel = m_zustand->kopfGezeigt() ? 1.0 : 0.0;
    if (qFuzzyCompare(ziel + 1.0, m_kopfAnteil + 1.0) && m_kopfAnimation->state() != QAbstractAnimation::Running)
        return;
    if (m_kopfAnimation->state() == QAbstractAnimation::Running
        && qFuzzyCompare(m_kopfAnimation->endValue().toDouble() + 1.0, ziel + 1.0))
        return;
    m_kopfAnimation->stop();
    m_kopfAnimation->setStartValue(m_kopfAnteil);
    m_kopfAnimation->setEndValue(ziel);
    m_kopfAnimation->start();
}

void WagonListProPage::checkClipboardForZugnummer()
{
    const QClipboard* ablage = QGuiApplication::clipboard();
    if (!ablage) {
        compat::compatLog(wlText("Clipboard error: keine Zwischenablage"));
        return;
    }
    if (m_zustand->zugnummerAusZwischenablage(ablage->text()))
        VeylSnackBarHost::of(this)->dismiss();
}

namespace {

// A station typed by hand in the station search; notes that one was made.
QCoro::Task<std::optional<VeylMap>> wlVonHand(QPointer<WagonListProPage> seite, std::shared_ptr<bool> angelegt,
                                              QString start)
{
    if (!seite)
        co_return std::nullopt;
    std::optional<VeylMap> station = co_await seite->showManualStationAddDialog(std::move(start));
    if (station)
        *angelegt = true;
    co_return station;
}

} // namespace

QCoro::Task<void> WagonListProPage::openStationSearch(bool istZiel, std::optional<int> abschnittIndex)
{
    QPointer<WagonListProPage> self(this);
    detach(m_zustand->loadBahnhofData(), this, QStringLiteral("Bahnhofsdaten"));
    if (m_zustand->bahnhoefe.isEmpty()) {
        zeigeMeldung(wlText("Bahnhofsdaten sind noch nicht geladen."), ProMeldungArt::info, 4000);
        co_return;
    }
    auto angelegt = std::make_shared<bool>(false);
    QPointer<QWidget> kontext(this);
    QList<VeylMap> stationen = m_zustand->bahnhoefe;
    QString titel = istZiel ? wlText("Bestimmungsbahnhof") : wlText("Versandbahnhof");
    WagenlisteDialoge::EigenerBahnhof vonHand = [self, angelegt](QString start) {
        return wlVonHand(self, angelegt, std::move(start));
    };
    const std::optional<VeylMap> ergebnis =
        co_await WagenlisteDialoge::bahnhof(kontext, std::move(stationen), istZiel, std::move(titel),
                                            &verlauf(), std::move(vonHand));
    if (!self || !ergebnis)
        co_return;
    const QString name = ergebnis->value(u"A").isNull() ? QString() : ergebnis->value(u"A").toText();
    if (*angelegt)
        detach(m_zustand->loadBahnhofData(), this, QStringLiteral("Bahnhofsdaten"));
    m_zustand->stationGewaehlt(name, istZiel, abschnittIndex);
}

QCoro::Task<std::optional<VeylMap>> WagonListProPage::showManualStationAddDialog(QString startName)
{
    QPointer<WagonListProPage> self(this);
    std::optional<compat::AppUser> nutzer;
    if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        nutzer = auth->appUser();
    const bool besitzer = nutzer && nutzer->isOwner();
    QPointer<QWidget> kontext(this);
    QString start = startName;
    const std::optional<BetriebsstelleVorschlag> werte =
        co_await BetriebsstelleAnlegenDialog::zeigen(kontext, besitzer, std::move(start));
    if (!werte || !self)
        co_return std::nullopt;
    if (nutzer && !nutzer->tenantId.trimmed().isEmpty()) {
        BetriebsstelleVorschlag vorschlag = *werte;
        vorschlag.id = BetriebsstelleVorschlag::kennung(nutzer->tenantId, werte->kuerzel);
        vorschlag.tenantId = nutzer->tenantId;
        vorschlag.erstelltVon = nutzer->id;
        vorschlag.erstellerName = nutzer->displayName.value_or(nutzer->email);
        vorschlag.status = VorschlagStatus::offen;
        try {
            if (besitzer) {
                co_await BetriebsstellenVorschlagService::freigeben();
            } else {
                const ProDaten daten = m_zustand->daten();
                BetriebsstelleVorschlag abzulegen = vorschlag;
                co_await daten.bahnhofVorschlagen(std::move(abzulegen));
                if (self)
                    zeigeMeldung(vorschlag.kuerzel.trimmed().toUpper()
                                     + wlText(" angelegt. Für alle Nutzer gilt der Bahnhof, sobald er freigegeben ist."),
                                 ProMeldungArt::erfolg, 4000);
            }
        } catch (...) {
            const QString grund = veylFailureText(std::current_exception());
            compat::compatLog(wlText("Betriebsstelle konnte nicht abgelegt werden: ") + grund);
            if (self)
                zeigeMeldung(wlText("Speichern fehlgeschlagen: ") + grund, ProMeldungArt::fehler, 4000);
        }
    } else if (self) {
        zeigeMeldung(wlText("Nur für diese Liste übernommen - ohne Anmeldung lässt sich der Bahnhof nicht speichern."),
                     ProMeldungArt::warnung, 4000);
    }
    co_return VeylMap{{QStringLiteral("A"), werte->name},
                      {QStringLiteral("B"), werte->kuerzel},
                      {QStringLiteral("lat"), werte->lat},
                      {QStringLiteral("lon"), werte->lon},
                      {QStringLiteral("mapLink"), werte->mapLink}};
}

namespace {

// The directory through the editor's facade.
class WlEvuSpeicher : public compat::EvuContactSaver {
public:
    explicit WlEvuSpeicher(ProDaten daten) : m_daten(std::move(daten)) {}
    QCoro::Task<bool> speichereEvuKontakt(EvuContact kontakt) override
    {
        return m_daten.speichereEvuKontakt(std::move(kontakt));
    }

private:
    ProDaten m_daten;
};

} // namespace

QCoro::Task<void> WagonListProPage::openEvuSearch()
{
    QPointer<WagonListProPage> self(this);
    if (m_zustand->evuKontakte.isEmpty()) {
        co_await m_zustand->loadEvuData();
        if (!self)
            co_return;
    }
    WlEvuSpeicher speicher(m_zustand->daten());
    QList<EvuContact> kontakte = m_zustand->evuKontakte;
    std::function<void()> neuLaden = [self] {
        if (self)
            detach(self->m_zustand->loadEvuData(), self, QStringLiteral("EVU-Daten"));
    };
    const std::optional<EvuContact> gewaehlt = co_await compat::GlobalSearchHelper::searchEvu(
        this, speicher, std::move(kontakte), &verlauf(), std::move(neuLaden));
    if (!self || !gewaehlt)
        co_return;
    m_zustand->evuGewaehlt(gewaehlt->name());
}

QCoro::Task<void> WagonListProPage::openZugfuehrerSearch(std::optional<int> abschnittIndex)
{
    QPointer<WagonListProPage> self(this);
    if (!abschnittIndex && m_zustand->evuKontakte.isEmpty()) {
        co_await m_zustand->loadEvuData();
        if (!self)
            co_return;
    }
    const ProDaten daten = m_zustand->daten();
    QList<staff::Colleague> fahrer = co_await daten.zugfuehrerKollegen();
    if (!self)
        co_return;
    QList<EvuContact> kontakte = m_zustand->evuKontakte;
    const std::optional<QString> name = co_await compat::GlobalSearchHelper::searchZugfuehrer(
        this, std::move(kontakte), &verlauf(), std::move(fahrer));
    if (!self || !name)
        co_return;
    m_zustand->zugfuehrerGewaehlt(*name, abschnittIndex);
}

// --- Cockpit and list -------------------------------------------------------------------------

ProScans& WagonListProPage::scans()
{
    if (!m_scans) {
        ProScanUmgebung u;
        u.seite = this;
        QPointer<WagonListProPage> self(this);
        u.nachschlagen = [self](QString nummer) -> QCoro::Task<void> {
            QPointer<ProCockpitAnbindung> anbindung = self ? self->m_anbindung : nullptr;
            return ProCockpitAnbindung::nummerNachschlagen(anbindung, std::move(nummer));
        };
        u.mitCockpitStelle = [self](std::function<QCoro::Task<void>()> lauf) -> QCoro::Task<void> {
            if (!self)
                return lauf();
            return self->mitCockpitStelle(std::move(lauf));
        };
        u.suchverlauf = &verlauf();
        m_scans = new ProScans(*m_zustand, std::move(u), this);
    }
    return *m_scans;
}

QWidget* WagonListProPage::baueCockpitTeil(CockpitTeil teil, QWidget* parent)
{
    if (!m_anbindung) {
        m_anbindung = new ProCockpitAnbindung(*m_zustand, this);
        // The search button of the number field: the wagon database by final digits.
        m_anbindung->umgebung().wagenSuchen = [this] {
            QPointer<ProCockpitAnbindung> anbindung(m_anbindung);
            detach(m_flaeche->showWagonSearchDialog([anbindung](QString nummer) -> QCoro::Task<void> {
                       return ProCockpitAnbindung::nummerNachschlagen(anbindung, std::move(nummer));
                   }),
                   this, QStringLiteral("Wagen suchen"));
        };
        // The cockpit's scans, speech and keeper hooks.
        ProCockpitUmgebung& u = m_anbindung->umgebung();
        ProScans* s = &scans();
        const auto starte = [this](QCoro::Task<void> lauf, const char* wo) {
            detach(std::move(lauf), this, QString::fromUtf8(wo));
        };
        u.nummerScannen = [s, starte] { starte(s->pickImageAndRecognize(), "Nummern-Scan"); };
        u.gewichtScannen = [s, starte] { starte(s->scanLoadLimit(), "Leergewicht-Scan"); };
        u.laengeScannen = [s, starte] { starte(s->scanWagenLaenge(), "LüP-Scan"); };
        u.maxLadungScannen = [s, starte] { starte(s->scanMaxLoad(), "Max-Ladung-Scan"); };
        u.revisionScannen = [s, starte] { starte(s->scanRevisionGrid(), "Revisions-Scan"); };
        u.halterScannen = [s, starte] { starte(s->showHalterScanChooser(), "Halter scannen"); };
        u.halterSuchen = [s, starte] { starte(s->openHalterSearchForPopup(), "Halter suchen"); };
        u.sprachZiel = [s](QLineEdit* ziel) { s->setSprachZiel(ziel); };
        u.spracheUmschalten = [this, s, starte](QLineEdit* ziel) {
            // The number box's microphone: the field tapped last, else the number input.
            QLineEdit* feld = ziel ? ziel : s->sprachZiel();
            if (!feld)
                feld = findChild<QLineEdit*>(QStringLiteral("eingabe_%1").arg(int(EingabeFeld::wagennummer)));
            starte(s->toggleSpeechToText(feld), "Spracheingabe");
        };
    }
    return m_anbindung->teil(ProCockpitAnbindung::Teil(int(teil)), parent);
}

QWidget* WagonListProPage::cockpitBauen()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("cockpit"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->installEventFilter(this);
    auto* spalte = new QVBoxLayout(band);
    spalte->setContentsMargins(0, 4, 0, 4);
    auto* reihe = new QWidget;
    reihe->setAttribute(Qt::WA_TranslucentBackground);
    auto* abschnitte = new QHBoxLayout(reihe);
    abschnitte->setContentsMargins(8, 0, 8, 0);
    abschnitte->setSpacing(8);
    const std::array<std::pair<CockpitTeil, const ProHilfeEintrag*>, 5> teile = {{
        {CockpitTeil::nummer, &pro_hilfe::nummer},
        {CockpitTeil::technik, &pro_hilfe::technik},
        {CockpitTeil::sonstiges, &pro_hilfe::sonstiges},
        {CockpitTeil::bremse, &pro_hilfe::bremse},
        {CockpitTeil::extras, &pro_hilfe::extras},
    }};
    for (const auto& [teil, hilfe] : teile) {
        QWidget* inhalt = baueCockpitTeil(teil, reihe);
        if (!inhalt)
            continue;
        ProHilfe::anbringen(inhalt, *hilfe, false);
        abschnitte->addWidget(new LivingBorder(inhalt, LivingMode::beam, 12, true, reihe));
    }
    abschnitte->addStretch(1);
    m_cockpitScroll = new compat::HorizontalWheelScrollView(reihe, {}, true, true, band);
    m_cockpitScroll->setObjectName(QStringLiteral("cockpitScroll"));
    const double faktor = std::clamp(QFontInfo(font()).pointSizeF() / 10.0, 1.0, 1.6);
    m_cockpitScroll->setFixedHeight(int(196 * faktor));
    m_cockpitScroll->viewport()->installEventFilter(this);
    connect(m_cockpitScroll->horizontalScrollBar(), &QScrollBar::sliderPressed, this,
            [this] { m_cockpitZielOffset.reset(); });
    spalte->addWidget(m_cockpitScroll);
    return band;
}

QCoro::Task<void> WagonListProPage::mitCockpitStelle(std::function<QCoro::Task<void>()> aktion)
{
    QPointer<WagonListProPage> self(this);
    std::optional<int> offset;
    if (m_cockpitScroll && m_cockpitScroll->isVisible())
        offset = m_cockpitScroll->horizontalScrollBar()->value();
    QPointer<QWidget> fokus = QApplication::focusWidget();
    if (fokus && (fokus->focusPolicy() == Qt::NoFocus || !isAncestorOf(fokus)))
        fokus = nullptr;
    std::exception_ptr fehler;
    // A camera scan counts as an open scanner for the skipped-wagon watcher,
    // also when it fails.
    m_zustand->luecke().setScannerOpen(true);
    try {
        co_await aktion();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (self)
        m_zustand->luecke().setScannerOpen(false);
    if (self) {
        if (fokus && fokus->isVisible() && fokus->isEnabled())
            fokus->setFocus();
        if (offset) {
            m_cockpitZielOffset = offset;
            m_cockpitNachfassZaehler = 0;
            cockpitNachfassen();
        }
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

void WagonListProPage::cockpitNachfassen()
{
    // One step per frame (about 16 ms) while the cockpit's content settles.
    QTimer::singleShot(16, this, [this] {
        if (!m_cockpitZielOffset)
            return;
        QScrollBar* leiste = m_cockpitScroll->horizontalScrollBar();
        const int ziel = *m_cockpitZielOffset;
        if (m_cockpitScroll->isVisible() && leiste->maximum() >= ziel && std::abs(leiste->value() - ziel) > 0)
            leiste->setValue(ziel);
        if (++m_cockpitNachfassZaehler < 45)
            cockpitNachfassen();
        else
            m_cockpitZielOffset.reset();
    });
}

void WagonListProPage::wagenAngetippt(int index)
{
    if (m_anbindung)
        m_anbindung->zumBearbeiten(index);
}

QWidget* WagonListProPage::wagenliste() const
{
    return m_flaeche->kartenAnsicht()->widget();
}

void WagonListProPage::listeAufbauen()
{
    m_flaeche->aufbauen();
    // While sorting, the sorting head bar stands in place of the app bar.
    const bool sortiert = m_zustand->isSortingActive();
    m_appBar->setVisible(!sortiert);
    if (sortiert && !m_sortierKopf) {
        m_sortierKopf = m_flaeche->sortierKopfleiste(this);
        m_seitenSpalte->insertWidget(1, m_sortierKopf);
    } else if (!sortiert && m_sortierKopf) {
        m_sortierKopf->hide();
        m_sortierKopf->deleteLater();
        m_sortierKopf = nullptr;
    }
}

void WagonListProPage::leistenAufbauen()
{
    while (QLayoutItem* eintrag = m_leistenSpalte->takeAt(0)) {
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }
    const WagonListProPageState& z = *m_zustand;
    if (z.zeigtReihungsLeiste())
        m_leistenSpalte->addWidget(new ReihungsLeiste([this] { reihungUebernehmen(); }, m_leisten));
    if (z.kritischerBefund())
        m_leistenSpalte->addWidget(new KritischBalken([this] { pruefberichtZeigen(); }, m_leisten));
    if (z.tabellenAnsicht) {
        const QList<int> ohneGewicht = z.ohneUmstellgewicht();
        if (!ohneGewicht.isEmpty()) {
            const int erster = *std::min_element(ohneGewicht.cbegin(), ohneGewicht.cend());
            m_leistenSpalte->addWidget(new LastwechselHinweis(int(ohneGewicht.size()),
                                                              [this, erster] { detailsOeffnen(erster); }, m_leisten));
        }
    }
    m_leisten->setVisible(m_leistenSpalte->count() > 0);
}

void WagonListProPage::detailsOeffnen(int index)
{
    detach(navigateToWagonDetailPage(index), this, QStringLiteral("Wagendetails"));
}

QCoro::Task<void> WagonListProPage::navigateToDamageProtocol(int index)
{
    return m_ausgabe->navigateToDamageProtocol(index);
}

QCoro::Task<void> WagonListProPage::navigateToWagonDetailPage(int index)
{
    QPointer<WagonListProPage> self(this);
    if (index < 0 || index >= m_zustand->wagonList.size() || !m_zustand->wagonList[index])
        co_return;
    // The master data of the opened wagon only, and only for a complete number.
    const QString roh =
        m_zustand->wagonList[index]->value(u"Wagennummer_RAW_11_DIGIT").textForm().value_or(QString());
    std::optional<VeylMap> stamm;
    if (roh.size() == 11 && m_anbindung) {
        try {
            QCoro::Task<std::optional<VeylMap>> laden = m_anbindung->stammdaten().wagenStammdaten(roh);
            stamm = co_await std::move(laden);
        } catch (const std::exception& fehler) {
            compat::compatLog(QStringLiteral("Stammdaten für Details: ") + QString::fromUtf8(fehler.what()));
        }
        // The list may have changed meanwhile.
        if (!self || !m_zustand->gezeigt() || index >= m_zustand->wagonList.size())
            co_return;
    }
    WagonListProPageState& z = *m_zustand;
    if (!stamm)
        if (const auto imCache = z.cache.constFind(roh); imCache != z.cache.constEnd())
            stamm = *imCache;
    QList<VeylMap> uebergabe = z.wagen();
    uebergabe[index] = DetailseiteUebernahme::anreichern(uebergabe[index], stamm ? &*stamm : nullptr);
    for (VeylMap& wagen : uebergabe)
        for (const char16_t* feld : {u"Gewicht Ladung", u"Leergewicht", u"LüP", u"Max Ladung"})
            wagen.insert(QString::fromUtf16(feld), VeylValue(WagonFormat::safeDouble(wagen.value(QString::fromUtf16(feld)))));
    WagonDetailEingaben eingaben;
    eingaben.firstIndex = index;
    eingaben.wagonRecords = std::move(uebergabe);
    eingaben.stationList = z.bahnhoefe;
    eingaben.ridList = z.ridListe;
    eingaben.avvCodeList = z.schadcodes;
    eingaben.bremsstellung = z.globalBrake.value_or(QStringLiteral("P"));
    const std::optional<QList<VeylMap>> zurueck = co_await oeffneWagonDetailPage(this, std::move(eingaben));
    if (!self || !zurueck || zurueck->isEmpty())
        co_return;
    ProListenAktionen::detailsUebernehmen(*m_zustand, *zurueck);
}

void WagonListProPage::reihungUebernehmen()
{
    const std::optional<QString> meldung = ProListenAktionen::reihungUebernehmen(*m_zustand);
    if (meldung) {
        zeigeMeldung(*meldung, ProMeldungArt::warnung, 3000);
        return;
    }
    if (QWidget* fokus = QApplication::focusWidget(); fokus && isAncestorOf(fokus))
        fokus->clearFocus();
    zeigeMeldung(QString::fromUtf8("Neue Reihenfolge übernommen."), ProMeldungArt::info, 1000);
}

// --- Rebuilding ---------------------------------------------------------------------------------

void WagonListProPage::texteUebernehmen()
{
    for (int i = 0; i < kProTextAnzahl; ++i) {
        QLineEdit* feld = m_felder[size_t(i)];
        if (feld && feld->text() != m_zustand->text(ProText(i)))
            feld->setText(m_zustand->text(ProText(i)));
    }
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < kProAbschnitte; ++s) {
            QLineEdit* feld = m_abschnittFelder[size_t(f)][size_t(s)];
            const QString& wert = m_zustand->abschnitt(ProAbschnitt(f), s);
            if (feld && feld->text() != wert)
                feld->setText(wert);
        }
}

void WagonListProPage::aktualisieren()
{
    const WagonListProPageState& z = *m_zustand;
    texteUebernehmen();
    m_lueckeLeiste->setVisible(!z.isSortingActive());
    m_spinner->setVisible(z.isBusy);
    m_ansichtKnopf->setIconName(z.tabellenAnsicht ? QStringLiteral("view_agenda") : QStringLiteral("grid_view"));
    const bool leer = z.wagonList.isEmpty();
    m_erstellenKnopf->setColorPicker([leer](const VeylColors& farben) {
        return leer ? farben.outline : farben.textMuted;
    });
    m_erstellenKnopf->setProperty("deaktiviertDargestellt", leer);
    const bool befunde = !z.validationWarnings.isEmpty();
    m_pruefKnopf->setIconName(befunde ? QStringLiteral("warning_amber") : QStringLiteral("fact_check"));
    m_pruefKnopf->setColorPicker([befunde](const VeylColors& farben) {
        return befunde ? QColor(0xEF, 0x6C, 0x00) : farben.textMuted;
    });
    m_erstellenKnopf->update();
    m_pruefKnopf->update();

    // Header.
    m_kopfHuelle->setVisible(!z.isSortingActive());
    m_kopfZeile->setVisible(!z.headerExpanded);
    m_kopfForm->setVisible(z.headerExpanded);
    m_kopfZug->setText(z.text(ProText::Zugnummer).isEmpty() ? QStringLiteral("-") : z.text(ProText::Zugnummer));
    const QString von = z.text(ProText::Versand).isEmpty() ? QStringLiteral("?") : z.text(ProText::Versand);
    const QString nach = z.text(ProText::Bestimmung).isEmpty() ? QStringLiteral("?") : z.text(ProText::Bestimmung);
    const QString laufweg = von + wlText(" ➝ ") + nach;
    m_kopfLaufweg->setText(m_kopfLaufweg->fontMetrics().elidedText(laufweg, Qt::ElideRight,
                                                                   std::max(60, m_kopfLaufweg->width())));
    m_kopfLaufweg->setToolTip(laufweg);
    m_kopfBremse->setText(z.globalBrake == u"G" ? QStringLiteral("G")
                                                : (z.globalBrake == u"P" ? QStringLiteral("P") : QStringLiteral("Auto")));
    m_wagenZahl->setText(QString::number(z.wagonList.size()));
    m_abschnittPlus->setProperty("grau", z.extraSectionsCount >= kProAbschnitte);
    static_cast<VeylIconButton*>(m_abschnittPlus)->setColorPicker([grau = z.extraSectionsCount >= kProAbschnitte](
                                                                       const VeylColors& farben) {
        return grau ? QColor(0x9E, 0x9E, 0x9E) : farben.highlight.base;
    });
    m_ridLoeschen->setVisible(!z.text(ProText::GlobalRid).isEmpty());
    m_gefahrgutKnoepfe[0]->setChecked(z.containsGefahrgut);
    m_gefahrgutKnoepfe[1]->setChecked(!z.containsGefahrgut);
    m_bremsKnoepfe[0]->setChecked(!z.globalBrake);
    m_bremsKnoepfe[1]->setChecked(z.globalBrake == u"P");
    m_bremsKnoepfe[2]->setChecked(z.globalBrake == u"G");
    for (int i = 0; i < kProAbschnitte; ++i) {
        m_abschnittZeilen[i]->setVisible(i < z.extraSectionsCount);
        m_abschnittEntfernen[i]->setVisible(i == z.extraSectionsCount - 1);
    }
    m_abschnittRolle->setVisible(z.extraSectionsCount > 0);
    if (z.extraSectionsCount > 0) {
        m_abschnittRolle->widget()->adjustSize();
        m_abschnittRolle->setFixedHeight(m_abschnittRolle->widget()->sizeHint().height() + 12);
    }
    kopfAnimieren();

    m_cockpit->setVisible(!z.isSortingActive());
    const bool hell = !dunkel();
    m_cockpit->setStyleSheet(hell ? QStringLiteral("#cockpit { background: rgba(255, 255, 255, 102); }")
                                  : QStringLiteral("#cockpit { background: rgba(0, 0, 0, 102); }"));
    m_summen->setVisible(!leer);
    if (!leer)
        m_summen->setzen(z.wagen(), z.globalBrake, z.summenOffen);
    leistenAufbauen();
    listeAufbauen();

    m_schleierText->setText(z.busyText);
    m_schleier->setGeometry(m_koerper->rect());
    m_schleier->setVisible(z.isBusy);
    if (z.isBusy)
        m_schleier->raise();
}

bool WagonListProPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_zustand->luecke().setPageVisible(event->type() == QEvent::Show);
    if (event->type() == QEvent::MouseButtonRelease && m_menuKnopf && watched->parent() == m_menuKnopf
        && m_menuKnopf->mode() == VeylMenuButton::Mode::back && m_zustand->isSortingActive()) {
        if (auto* knopf = qobject_cast<QAbstractButton*>(watched))
            knopf->setDown(false);
        m_flaeche->sortierenBeenden();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_kopfHuelle || watched == m_kopfZeile) {
            if (watched == m_kopfZeile && !m_zustand->headerExpanded)
                m_zustand->kopfAntippen();
            m_zustand->showHeaderAndResetTimer();
        } else if (watched == kopfFeld(ProText::Zugnummer)) {
            m_zustand->showHeaderAndResetTimer();
            checkClipboardForZugnummer();
        } else if (watched == m_cockpit || (m_cockpitScroll && watched == m_cockpitScroll->viewport())) {
            m_cockpitDruck = static_cast<QMouseEvent*>(event)->position().toPoint();
            m_cockpitZielOffset.reset(); // the user's own scroll wins
        } else if (auto* feld = qobject_cast<QLineEdit*>(watched); feld && feld->isReadOnly()) {
            m_zustand->showHeaderAndResetTimer();
            if (auto* aktion = feld->property("suchAktion").value<QAction*>())
                aktion->trigger();
            return true;
        }
    } else if (event->type() == QEvent::MouseMove
               && (watched == m_cockpit || (m_cockpitScroll && watched == m_cockpitScroll->viewport()))) {
        auto* maus = static_cast<QMouseEvent*>(event);
        if (maus->buttons() & Qt::LeftButton) {
            const QPoint jetzt = maus->position().toPoint();
            if (jetzt.y() - m_cockpitDruck.y() > 1.5)
                m_zustand->showHeaderAndResetTimer();
            m_cockpitDruck = jetzt;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veyl::legacy::wagon_list_pro
