#include "wagon_list_light_screen.h"

#include "geladene_liste.h"
#include "listen_leisten.h"
#include "living_effekte.h"
#include "living_painter.h"
#include "living_ui.h"
#include "wagen_bremsrechnung.h"
#include "wagen_sortierung.h"
#include "wagenliste_dialoge.h"
#include "text_formatters.h"
#include "wagon_detail_page.h"
#include "wagon_summary_bar.h"
#include "wagon_validator_service.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/desktop_components.h"
#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "home/catalog/page_factories.h"
#include "home/frame/veyl_menu_button.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_pickers.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"

#include <QAbstractButton>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wlsText(const char* text)
{
    return QString::fromUtf8(text);
}

// The container colour of a message role; none for a message without role.
std::optional<QColor> wlsHintergrund(const VeylColors& farben, LightRolle rolle)
{
    switch (rolle) {
    case LightRolle::erfolg:
        return farben.success.container;
    case LightRolle::warnung:
        return farben.warning.container;
    case LightRolle::fehler:
        return farben.danger.container;
    case LightRolle::ohne:
        break;
    }
    return std::nullopt;
}

QCoro::Task<bool> wlsFrage(QPointer<QWidget> kontext, QString titel, QString text, QString nein, QString ja, bool rot)
{
    const bool antwort = co_await veylConfirm(kontext, std::move(titel), std::move(text), std::move(ja),
                                              std::optional<QString>(std::move(nein)), rot);
    co_return antwort;
}

QCoro::Task<std::optional<QList<VeylMap>>> wlsDetailseite(QPointer<QWidget> kontext, WagonDetailEingaben eingaben)
{
    std::optional<QList<VeylMap>> zurueck = co_await oeffneWagonDetailPage(kontext, std::move(eingaben));
    co_return zurueck;
}

} // namespace

LightSeitenTeile& WagonListLightScreen::teile()
{
    static LightSeitenTeile gegeben;
    return gegeben;
}

WagonListLightScreen::WagonListLightScreen(WagonListLightEingaben eingaben, QWidget* parent)
    : QWidget(parent), m_zustand(std::make_unique<WagonListLightScreenState>(std::move(eingaben)))
{
    setObjectName(QStringLiteral("WagonListLightScreen"));
    umgebungFuellen();
    bauen();
    WagonListLightScreenState& z = *m_zustand;
    connect(&z, &WagonListLightScreenState::neuAufbauen, this, &WagonListLightScreen::aufbauen);
    connect(&z, &WagonListLightScreenState::texteGeaendert, this, &WagonListLightScreen::texteUebernehmen);
    connect(&z, &WagonListLightScreenState::meldung, this, &WagonListLightScreen::zeigeMeldung);
    connect(&z, &WagonListLightScreenState::undoAngebot, this, &WagonListLightScreen::undoZeigen);
    connect(&z, &WagonListLightScreenState::undoSchliessen, this, &WagonListLightScreen::undoSchliessen);
    connect(&z, &WagonListLightScreenState::fokusAbgeben, this, [this] {
        if (QWidget* fokus = focusWidget())
            fokus->clearFocus();
    });
    aufbauen();
}

WagonListLightScreen::~WagonListLightScreen()
{
    m_zustand->schliessen();
    // The widgets bound to the state go before it.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void WagonListLightScreen::umgebungFuellen()
{
    QPointer<QWidget> kontext(this);
    m_zustand->umgebung.frage = [kontext](QString titel, QString text, QString nein, QString ja, bool rot) {
        return wlsFrage(kontext, std::move(titel), std::move(text), std::move(nein), std::move(ja), rot);
    };
    m_zustand->umgebung.detailseite = [this, kontext](int start, QList<VeylMap> wagen) {
        WagonDetailEingaben eingaben;
        eingaben.firstIndex = start;
        eingaben.wagonRecords = std::move(wagen);
        eingaben.stationList = m_zustand->bahnhoefe;
        eingaben.ridList = m_zustand->ridListe;
        eingaben.avvCodeList = m_zustand->schadcodes;
        eingaben.bremsstellung = m_zustand->bremsstellung.value_or(QStringLiteral("P"));
        return wlsDetailseite(kontext, std::move(eingaben));
    };
    m_zustand->umgebung.pruefbericht = [kontext](QStringList befunde) {
        return WagenlisteDialoge::pruefbericht(kontext, std::move(befunde));
    };
}

// --- Building ----------------------------------------------------------------------------------

void WagonListLightScreen::bauen()
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    m_kopfSlot = new QWidget(this);
    auto* kopfLayout = new QVBoxLayout(m_kopfSlot);
    kopfLayout->setContentsMargins(0, 0, 0, 0);
    kopfLayout->addWidget(kopfleisteBauen());
    spalte->addWidget(m_kopfSlot);

    auto* koerper = new QWidget(this);
    auto* koerperSpalte = new QVBoxLayout(koerper);
    koerperSpalte->setContentsMargins(0, 0, 0, 0);
    koerperSpalte->setSpacing(0);
    WagonListLightScreenState& z = *m_zustand;
    m_kritisch = new KritischBalken([this] { detach(m_zustand->showValidationDialog(), this, wlsText("Prüfbericht")); },
                                    koerper);
    koerperSpalte->addWidget(m_kritisch);
    m_luecke = new scan::WagenLueckeLeiste(&z.luecke(), koerper);
    koerperSpalte->addWidget(m_luecke);

    // The ordering mode: totals, the order bar and the list area.
    m_sortSeite = new QWidget(koerper);
    auto* sortSpalte = new QVBoxLayout(m_sortSeite);
    sortSpalte->setContentsMargins(0, 0, 0, 0);
    m_sortSummenSlot = new QVBoxLayout;
    sortSpalte->addLayout(m_sortSummenSlot);
    m_reihung = new ReihungsLeiste(
        [this] {
            if (teile().reihungUebernehmen) {
                teile().reihungUebernehmen(*this);
                return;
            }
            if (const std::optional<QString> meldung = m_zustand->sortierung().reihungUebernehmen())
                zeigeMeldung(*meldung, LightRolle::warnung, 3000);
            else
                m_zustand->aendern([] {});
        },
        m_sortSeite);
    sortSpalte->addWidget(m_reihung);
    if (teile().sortierListe)
        if (QWidget* sortierListe = teile().sortierListe(*this))
            sortSpalte->addWidget(sortierListe, 1);
    koerperSpalte->addWidget(m_sortSeite, 1);

    m_rolle = new QScrollArea(koerper);
    m_rolle->setObjectName(QStringLiteral("lightRollflaeche"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* inhalt = new QWidget;
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(8, 4, 8, 80);
    inhaltSpalte->setSpacing(8);
    inhaltSpalte->addWidget(kopfbereichBauen());
    m_eingabe = eingabeBauen();
    inhaltSpalte->addWidget(m_eingabe);
    m_lastwechselSlot = new QVBoxLayout;
    inhaltSpalte->addLayout(m_lastwechselSlot);
    m_summenSlot = new QVBoxLayout;
    inhaltSpalte->addLayout(m_summenSlot);
    if (teile().listenFlaeche)
        m_liste = teile().listenFlaeche(*this);
    if (m_liste) {
        m_liste->setParent(inhalt);
        inhaltSpalte->addWidget(m_liste);
    }
    inhaltSpalte->addStretch(1);
    m_rolle->setWidget(inhalt);
    koerperSpalte->addWidget(m_rolle, 1);
    spalte->addWidget(koerper, 1);

    m_schleier = new QWidget(koerper);
    m_schleier->setObjectName(QStringLiteral("lightSchleier"));
    m_schleier->setAttribute(Qt::WA_StyledBackground);
    const VeylColors farben = VeylContext::veylColors(this);
    QColor scrim = farben.scrim.isValid() ? farben.scrim : QColor(Qt::black);
    scrim.setAlphaF(0.4);
    m_schleier->setStyleSheet(QStringLiteral("#lightSchleier { background: %1; }").arg(scrim.name(QColor::HexArgb)));
    auto* schleierLayout = new QVBoxLayout(m_schleier);
    schleierLayout->addWidget(new VeylCircularProgress(40, 4, m_schleier), 0, Qt::AlignCenter);
    m_schleier->hide();
    koerper->installEventFilter(this);
}

QWidget* WagonListLightScreen::kopfleisteBauen()
{
    m_appBar = new VeylAppBar(QString(), this);
    auto* menu = new VeylMenuButton(m_appBar);
    m_appBar->setLeading(menu);
    for (QAbstractButton* knopf : menu->findChildren<QAbstractButton*>())
        knopf->installEventFilter(this);

    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    m_spinner = new VeylCircularProgress(18, 2, zeile);
    m_spinner->setObjectName(QStringLiteral("lightSpinner"));
    reihe->addWidget(m_spinner);
    auto werkzeug = [&](const char* icon, const char* tooltip, std::function<void()> tippen) {
        auto* knopf = new VeylIconButton(QString::fromLatin1(icon), wlsText(tooltip), zeile);
        if (tippen)
            connect(knopf, &QAbstractButton::clicked, this, std::move(tippen));
        else
            knopf->setEnabled(false);
        knopf->setProperty("hatAktion", bool(knopf->isEnabled()));
        reihe->addWidget(knopf);
        m_werkzeuge << knopf;
        return knopf;
    };
    const auto teil = [this](const std::function<void(WagonListLightScreen&)>& aktion) -> std::function<void()> {
        if (!aktion)
            return {};
        return [this, aktion] { aktion(*this); };
    };
    werkzeug("delete_forever", "Alles löschen (Reset)",
             [this] { detach(m_zustand->confirmAndClearAll(), this, wlsText("Alles löschen")); });
    m_ansichtKnopf = werkzeug("grid_view", "Tabellenansicht", [this] { m_zustand->ansichtUmschalten(); });
    werkzeug("document_scanner", "Ladeliste scannen & importieren", teil(teile().ladeliste));
    werkzeug("camera_roll", "Wagenliste (Papier) scannen & importieren", teil(teile().papierliste));
    werkzeug("feed", "Meldezettel", teil(teile().meldezettel));
    werkzeug("folder_open", "Laden", teil(teile().laden));
    werkzeug("share", "Export-Assistent (PDF, international, Excel)", teil(teile().exportieren));
    werkzeug("low_priority", "Liste sortieren", [this] { m_zustand->sortierenUmschalten(true); });
    m_pruefKnopf = werkzeug("checklist", "Prüfung",
                            [this] { detach(m_zustand->pruefungGedrueckt(), this, wlsText("Prüfung")); });
    m_pruefZahl = new QLabel(zeile);
    m_pruefZahl->setObjectName(QStringLiteral("pruefZahl"));
    reihe->addWidget(m_pruefZahl);
    reihe->addWidget(new scan::WagenLueckeSchalter(&m_zustand->luecke(), zeile));
    werkzeug("save", "Wagenliste als Datensatz speichern",
             [this] { detach(m_zustand->saveWagenlisteLightToFirebase(), this, wlsText("Liste speichern")); });
    reihe->addStretch(1);

    auto* rolle = new compat::HorizontalWheelScrollView(zeile, {}, true, true, m_appBar);
    rolle->setObjectName(QStringLiteral("werkzeugLeiste"));
    rolle->setFixedHeight(zeile->sizeHint().height() + 4);
    rolle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_appBar->titleLabel()->hide();
    m_appBar->addAction(rolle);
    m_appBar->addAction(new compat::GlobalPopupMenu(m_appBar));
    return m_appBar;
}

QLineEdit* WagonListLightScreen::feldBauen(LightText text, const QString& label, QWidget* parent)
{
    auto* feld = new QLineEdit(parent);
    feld->setPlaceholderText(label);
    feld->setAccessibleName(label);
    feld->setObjectName(label);
    feld->setText(m_zustand->text(text));
    m_felder[size_t(text)] = feld;
    connect(feld, &QLineEdit::textChanged, this, [this, text](const QString& neu) { m_zustand->setText(text, neu); });
    return feld;
}

QWidget* WagonListLightScreen::karte(const QString& icon, const QString& titel, QList<QWidget*> kinder, bool offen)
{
    auto* rahmen = new QFrame;
    rahmen->setObjectName(titel);
    rahmen->setFrameShape(QFrame::StyledPanel);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* kopfZeile = new QWidget(rahmen);
    auto* kopfReihe = new QHBoxLayout(kopfZeile);
    kopfReihe->setContentsMargins(4, 0, 4, 0);
    auto* sinnbild = new VeylIconButton(icon, titel, kopfZeile);
    sinnbild->setColorPicker([](const VeylColors& farben) { return farben.highlight.base; });
    kopfReihe->addWidget(sinnbild);
    auto* kopf = new QPushButton(titel, kopfZeile);
    kopf->setObjectName(QStringLiteral("kartenKopf"));
    kopf->setCheckable(true);
    kopf->setChecked(offen);
    kopf->setFlat(true);
    kopf->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; background: transparent; }"));
    kopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont schrift = kopf->font();
    schrift.setBold(true);
    kopf->setFont(schrift);
    kopfReihe->addWidget(kopf, 1);
    connect(sinnbild, &QAbstractButton::clicked, kopf, &QAbstractButton::toggle);
    spalte->addWidget(kopfZeile);
    auto* koerper = new QWidget(rahmen);
    auto* koerperSpalte = new QVBoxLayout(koerper);
    koerperSpalte->setContentsMargins(16, 0, 16, 12);
    const QColor gedaempft = VeylContext::veylColors(this).textMuted;
    for (QWidget* kind : kinder) {
        // A field's label stands above it, also while it holds text.
        auto* feld = qobject_cast<QLineEdit*>(kind);
        if (!feld)
            feld = kind->findChild<QLineEdit*>();
        if (feld && !feld->accessibleName().isEmpty()) {
            auto* beschriftung = new QLabel(feld->accessibleName(), koerper);
            QPalette palette = beschriftung->palette();
            palette.setColor(QPalette::WindowText, gedaempft);
            beschriftung->setPalette(palette);
            QFont klein = beschriftung->font();
            klein.setPointSizeF(klein.pointSizeF() * 0.85);
            beschriftung->setFont(klein);
            koerperSpalte->addWidget(beschriftung);
        }
        koerperSpalte->addWidget(kind);
    }
    koerper->setVisible(offen);
    spalte->addWidget(koerper);
    connect(kopf, &QAbstractButton::toggled, koerper, &QWidget::setVisible);
    return rahmen;
}

QWidget* WagonListLightScreen::kopfbereichBauen()
{
    auto* bereich = new QWidget;
    auto* spalte = new QVBoxLayout(bereich);
    spalte->setContentsMargins(0, 0, 0, 0);

    // "Allgemeine Daten"
    QLineEdit* zug = feldBauen(LightText::Zugnummer, wlsText("Zugnummer"), bereich);
    zug->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), zug));
    QLineEdit* fuehrer = feldBauen(LightText::Zugfuehrer, wlsText("Zugführer (optional)"), bereich);
    connect(fuehrer, &QLineEdit::textEdited, this, [fuehrer](const QString& text) {
        // Each word begins with a capital.
        QString gross = text;
        for (int i = 0; i < gross.size(); ++i)
            if (i == 0 || gross.at(i - 1).isSpace())
                gross[i] = gross.at(i).toUpper();
        if (gross != text) {
            const int pos = fuehrer->cursorPosition();
            fuehrer->setText(gross);
            fuehrer->setCursorPosition(pos);
        }
    });
    QLineEdit* datum = feldBauen(LightText::Datum, wlsText("Datum"), bereich);
    datum->setReadOnly(true);
    datum->installEventFilter(this);
    auto* kalender = new VeylIconButton(QStringLiteral("calendar_today"), wlsText("Datum"), bereich);
    connect(kalender, &QAbstractButton::clicked, this, [this] { detach(datumWaehlen(), this, wlsText("Datum")); });
    auto* datumZeile = new QWidget(bereich);
    auto* datumReihe = new QHBoxLayout(datumZeile);
    datumReihe->setContentsMargins(0, 0, 0, 0);
    datumReihe->addWidget(datum, 1);
    datumReihe->addWidget(kalender);
    QLineEdit* bemerkung = feldBauen(LightText::Bemerkung, wlsText("Bemerkung (optional)"), bereich);
    spalte->addWidget(karte(QStringLiteral("assignment"), wlsText("Allgemeine Daten"),
                            {zug, fuehrer, datumZeile, bemerkung}, true));

    // "Vorbelegung für alle Wagen"
    QLineEdit* ladung = feldBauen(LightText::LadungHeader, wlsText("Ladungsgewicht alle Wagen (t)"), bereich);
    ladung->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(\\d+[.,]?\\d{0,2})?")), ladung));
    const auto ladungUebernehmen = [this] {
        if (QWidget* fokus = focusWidget())
            fokus->clearFocus();
        detach(m_zustand->ladungUebernehmen(), this, wlsText("Ladung für alle"));
    };
    connect(ladung, &QLineEdit::returnPressed, this, ladungUebernehmen);
    auto* uebernehmen = new VeylIconButton(QStringLiteral("done_all"), wlsText("Übernehmen"), bereich);
    connect(uebernehmen, &QAbstractButton::clicked, this, ladungUebernehmen);
    auto zeileMit = [bereich](QWidget* feld, QList<QWidget*> knoepfe) {
        auto* zeile = new QWidget(bereich);
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->addWidget(feld, 1);
        for (QWidget* k : knoepfe)
            reihe->addWidget(k);
        return zeile;
    };
    QLineEdit* versand = feldBauen(LightText::Versand, wlsText("Versandbahnhof"), bereich);
    QLineEdit* bestimmung = feldBauen(LightText::Bestimmung, wlsText("Bestimmungsbahnhof"), bereich);
    QLineEdit* rid = feldBauen(LightText::RidHeader, wlsText("Gefahrgut / RID"), bereich);
    for (QLineEdit* nurLesen : {versand, bestimmung, rid}) {
        nurLesen->setReadOnly(true);
        nurLesen->installEventFilter(this);
    }
    auto* versandSuchen = new VeylIconButton(QStringLiteral("search"), wlsText("Suchen"), bereich);
    connect(versandSuchen, &QAbstractButton::clicked, this,
            [this] { detach(bahnhofWaehlen(false), this, wlsText("Versandbahnhof")); });
    auto* bestimmungSuchen = new VeylIconButton(QStringLiteral("search"), wlsText("Suchen"), bereich);
    connect(bestimmungSuchen, &QAbstractButton::clicked, this,
            [this] { detach(bahnhofWaehlen(true), this, wlsText("Bestimmungsbahnhof")); });
    m_ridLeeren = new VeylIconButton(QStringLiteral("clear"), wlsText("Leeren"), bereich);
    connect(m_ridLeeren, &QAbstractButton::clicked, this, [this] { m_zustand->ridVorbelegen(QString()); });
    auto* ridSuchen = new VeylIconButton(QStringLiteral("search"), wlsText("Suchen"), bereich);
    connect(ridSuchen, &QAbstractButton::clicked, this,
            [this] { detach(showRidSelectionDialogForHeader(), this, wlsText("RID")); });
    auto* ridZeile = new QWidget(bereich);
    auto* ridReihe = new QHBoxLayout(ridZeile);
    ridReihe->setContentsMargins(0, 0, 0, 0);
    ridReihe->addWidget(m_ridLeeren);
    ridReihe->addWidget(rid, 1);
    ridReihe->addWidget(ridSuchen);

    auto* bremsLabel = new QLabel(wlsText("Bremsstellung Fahrplan"), bereich);
    QPalette gedaempft = bremsLabel->palette();
    gedaempft.setColor(QPalette::WindowText, VeylContext::veylColors(this).textMuted);
    bremsLabel->setPalette(gedaempft);
    m_bremse = new VeylSegmentedChoice({QStringLiteral("Auto"), QStringLiteral("P"), QStringLiteral("G")}, 0, bereich);
    m_bremse->setObjectName(QStringLiteral("bremsstellungFahrplan"));
    connect(m_bremse, &VeylSegmentedChoice::selectionChanged, this, [this](int index) {
        const std::optional<QString> neu = index == 1   ? std::optional<QString>(QStringLiteral("P"))
                                           : index == 2 ? std::optional<QString>(QStringLiteral("G"))
                                                        : std::nullopt;
        if (neu != m_zustand->bremsstellung)
            m_zustand->setBremsstellung(neu);
    });
    spalte->addWidget(karte(QStringLiteral("checklist"), wlsText("Vorbelegung für alle Wagen"),
                            {zeileMit(ladung, {uebernehmen}), zeileMit(versand, {versandSuchen}),
                             zeileMit(bestimmung, {bestimmungSuchen}), ridZeile, bremsLabel, m_bremse},
                            false));
    return bereich;
}

QWidget* WagonListLightScreen::eingabeBauen()
{
    auto* karteRahmen = new QFrame;
    karteRahmen->setObjectName(QStringLiteral("lightEingabe"));
    karteRahmen->setFrameShape(QFrame::StyledPanel);
    auto* spalte = new QVBoxLayout(karteRahmen);
    spalte->setContentsMargins(12, 12, 12, 12);
    m_eingabeOben = new QHBoxLayout;
    m_eingabeUnten = new QHBoxLayout;
    spalte->addLayout(m_eingabeOben);
    spalte->addLayout(m_eingabeUnten);

    auto* nummer = new QWidget;
    auto* nummerReihe = new QHBoxLayout(nummer);
    nummerReihe->setContentsMargins(4, 4, 4, 4);
    QLineEdit* feld = feldBauen(LightText::Wagennummer, wlsText("Wagennummer eingeben"), nummer);
    feld->setMaxLength(16);
    QFont gross = feld->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.15);
    feld->setFont(gross);
    formatiereEingabe(feld, &VeylWagonNumberFormatter::formatEditUpdate);
    connect(feld, &QLineEdit::returnPressed, this,
            [this] { detach(m_zustand->addWagonToList(), this, wlsText("Wagen hinzufügen")); });
    auto* leeren = new VeylIconButton(QStringLiteral("clear"), wlsText("Leeren"), nummer);
    leeren->setObjectName(QStringLiteral("nummerLeeren"));
    connect(leeren, &QAbstractButton::clicked, this, [this] { m_zustand->eingabeLeeren(); });
    nummerReihe->addWidget(feld, 1);
    nummerReihe->addWidget(leeren);
    m_nummernRahmen = new LivingBorder(nummer, LivingMode::alertPulse, 8, true);
    m_nummernRahmen->setObjectName(QStringLiteral("nummernRahmen"));

    m_scans = new QWidget;
    auto* scanReihe = new QHBoxLayout(m_scans);
    scanReihe->setContentsMargins(0, 0, 0, 0);
    auto* scannen = new VeylIconButton(QStringLiteral("camera_alt"), wlsText("Wagennummer scannen"), m_scans);
    scannen->setGlyphSize(20);
    auto* komplett =
        new VeylIconButton(QStringLiteral("document_scanner"), wlsText("Wagen komplett scannen (geführt)"), m_scans);
    for (auto [knopf, aktion] : {std::pair{scannen, teile().nummerScannen}, std::pair{komplett, teile().komplettScannen}}) {
        if (aktion)
            connect(knopf, &QAbstractButton::clicked, this, [this, aktion] { aktion(*this); });
        knopf->setProperty("hatAktion", bool(aktion));
        scanReihe->addWidget(knopf);
        m_scanKnoepfe << knopf;
    }
    auto* plus = new VeylIconButton(QStringLiteral("add_circle"), wlsText("Wagen hinzufügen"));
    plus->setObjectName(QStringLiteral("plusKnopf"));
    plus->setGlyphSize(36);
    plus->setMinimumTapSize(56);
    plus->setColorPicker([](const VeylColors& farben) { return farben.highlight.base; });
    connect(plus, &QAbstractButton::clicked, this,
            [this] { detach(m_zustand->addWagonToList(), this, wlsText("Wagen hinzufügen")); });
    m_plus = plus;
    eingabeAnordnen();
    return karteRahmen;
}

int WagonListLightScreen::feldBraucht() const
{
    QFont schrift = font();
    schrift.setPointSizeF(schrift.pointSizeF() * 1.15);
    return QFontMetrics(schrift).horizontalAdvance(QStringLiteral("33 80 6652 007-7")) + 48 + 32;
}

void WagonListLightScreen::eingabeAnordnen()
{
    const int breite = m_eingabe ? m_eingabe->width() : width();
    const bool zweizeilig = breite - 152 < feldBraucht();
    if (m_eingabeOben->count() > 0 && zweizeilig == m_zweizeilig)
        return;
    m_zweizeilig = zweizeilig;
    for (QWidget* w : {m_nummernRahmen, m_scans, static_cast<QWidget*>(m_plus)}) {
        m_eingabeOben->removeWidget(w);
        m_eingabeUnten->removeWidget(w);
    }
    while (m_eingabeUnten->count() > 0)
        delete m_eingabeUnten->takeAt(0);
    m_eingabeOben->addWidget(m_nummernRahmen, 1);
    if (zweizeilig) {
        m_eingabeOben->addWidget(m_plus);
        m_eingabeUnten->addStretch(1);
        m_eingabeUnten->addWidget(m_scans);
    } else {
        m_eingabeOben->addWidget(m_scans);
        m_eingabeOben->addWidget(m_plus);
    }
}

// --- Rebuilding ----------------------------------------------------------------------------------

void WagonListLightScreen::texteUebernehmen()
{
    for (int i = 0; i < kLightTextAnzahl; ++i)
        if (QLineEdit* feld = m_felder[size_t(i)]; feld && feld->text() != m_zustand->text(LightText(i)))
            feld->setText(m_zustand->text(LightText(i)));
    aufbauen();
}

void WagonListLightScreen::aufbauen()
{
    WagonListLightScreenState& z = *m_zustand;
    const bool sortiert = z.isSortingActive();
    const bool hatWagen = !z.wagonList.isEmpty();

    // The top bar: tool row, or the ordering head bar.
    m_appBar->setVisible(!sortiert);
    if (sortiert && m_sortKopf && teile().sortierKopf) {
        m_sortKopf->hide();
        m_sortKopf->deleteLater();
        m_sortKopf = nullptr;
    }
    if (sortiert && !m_sortKopf && teile().sortierKopf) {
        m_sortKopf = teile().sortierKopf(*this, m_kopfSlot);
        m_kopfSlot->layout()->addWidget(m_sortKopf);
    } else if (sortiert && !m_sortKopf) {
        m_sortKopf = sortierKopfleiste(
            this, [this] { m_zustand->sortierenUmschalten(false); },
            [this] {
                if (m_zustand->sortierung().rueckgaengig())
                    m_zustand->aendern([] {});
            },
            [this] {
                if (m_zustand->sortierung().umkehren())
                    m_zustand->aendern([] {});
            });
        m_kopfSlot->layout()->addWidget(m_sortKopf);
    } else if (!sortiert && m_sortKopf) {
        m_sortKopf->deleteLater();
        m_sortKopf = nullptr;
    }
    m_spinner->setVisible(z.isBusy);
    for (QAbstractButton* knopf : m_werkzeuge) {
        const QString tip = knopf->toolTip();
        bool an = knopf->property("hatAktion").toBool();
        if (tip == wlsText("Ladeliste scannen & importieren") || tip == wlsText("Laden")
            || tip.startsWith(wlsText("Wagenliste (Papier)")) || tip == wlsText("Wagenliste als Datensatz speichern"))
            an = an && !z.isBusy;
        else if (tip.startsWith(wlsText("Export-Assistent")))
            an = an && !z.isBusy && hatWagen;
        else if (tip == wlsText("Liste sortieren"))
            an = an && hatWagen;
        knopf->setEnabled(an);
    }
    if (auto* ansicht = qobject_cast<VeylIconButton*>(m_ansichtKnopf)) {
        ansicht->setIconName(z.tabellenAnsicht ? QStringLiteral("view_agenda") : QStringLiteral("grid_view"));
        ansicht->setToolTip(z.tabellenAnsicht ? wlsText("Kartenansicht") : wlsText("Tabellenansicht"));
    }
    const int befunde = int(z.validationWarnings.size());
    if (auto* pruef = qobject_cast<VeylIconButton*>(m_pruefKnopf)) {
        pruef->setIconName(befunde > 0 ? QStringLiteral("warning") : QStringLiteral("checklist"));
        pruef->setColorPicker(befunde > 0 ? std::function<QColor(const VeylColors&)>(
                                                [](const VeylColors& f) { return f.warning.base; })
                                          : std::function<QColor(const VeylColors&)>());
    }
    m_pruefZahl->setText(befunde > 0 ? QString::number(befunde) : QString());
    m_pruefZahl->setVisible(befunde > 0);

    // The bars and the body.
    bool kritisch = false;
    for (const QString& befund : z.validationWarnings)
        kritisch = kritisch || WagonValidatorService::istKritisch(befund);
    m_kritisch->setVisible(kritisch);
    m_luecke->setVisible(!sortiert);
    m_sortSeite->setVisible(sortiert);
    m_rolle->setVisible(!sortiert);
    m_reihung->setVisible(sortiert);

    // Totals strip: in the body, or above the order bar while ordering.
    const QList<VeylMap> liste = z.wagen();
    for (int i = 0; i < 2; ++i) {
        QVBoxLayout* slot = i == 0 ? m_summenSlot : m_sortSummenSlot;
        auto*& summe = m_summen[size_t(i)];
        if (!summe) {
            summe = new WagonSummaryBar(liste, z.bremsstellung, z.summenOffen, [this] {
                m_zustand->summenOffen = !m_zustand->summenOffen;
                QTimer::singleShot(0, this, &WagonListLightScreen::aufbauen);
            });
            summe->setObjectName(QStringLiteral("lightSummenleiste"));
            slot->addWidget(summe);
            slot->addSpacing(4);
        } else {
            summe->setzen(liste, z.bremsstellung, z.summenOffen);
        }
        summe->setVisible(hatWagen && (i == 1) == sortiert);
    }

    // Wagons without change-over weight.
    while (QLayoutItem* eintrag = m_lastwechselSlot->takeAt(0)) {
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }
    const QList<int> ohne = WagenBremsrechnung::ohneUmstellgewicht(z.wagen(), z.cache);
    if (!ohne.isEmpty()) {
        const int erster = ohne.first();
        m_lastwechselSlot->addWidget(new LastwechselHinweis(int(ohne.size()), [this, erster] {
            QTimer::singleShot(0, this, [this, erster] {
                detach(m_zustand->navigateToWagonDetailPage(erster), this, wlsText("Detailseite"));
            });
        }));
    }

    // The entry card.
    if (auto* rahmen = qobject_cast<LivingBorder*>(m_nummernRahmen))
        rahmen->setMode(z.text(LightText::Wagennummer).trimmed().isEmpty() ? LivingMode::alertPulse
                                                                            : LivingMode::beam);
    if (QWidget* leeren = m_nummernRahmen->findChild<QWidget*>(QStringLiteral("nummerLeeren")))
        leeren->setVisible(!z.text(LightText::Wagennummer).isEmpty());
    for (QAbstractButton* knopf : m_scanKnoepfe)
        knopf->setEnabled(knopf->property("hatAktion").toBool() && !z.isBusy);
    m_plus->setEnabled(!z.isBusy);
    m_ridLeeren->setVisible(!z.text(LightText::RidHeader).isEmpty());
    const int bremsIndex = !z.bremsstellung ? 0 : (*z.bremsstellung == QStringLiteral("G") ? 2 : 1);
    if (m_bremse->selectedIndex() != bremsIndex) {
        const QSignalBlocker stumm(m_bremse);
        m_bremse->setSelectedIndex(bremsIndex);
    }

    // The busy veil over the whole body.
    m_schleier->setVisible(z.isBusy);
    if (z.isBusy) {
        m_schleier->setGeometry(m_schleier->parentWidget()->rect());
        m_schleier->raise();
    }
}

void WagonListLightScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, [this] { eingabeAnordnen(); });
}

bool WagonListLightScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_schleier && watched == m_schleier->parentWidget())
        m_schleier->setGeometry(m_schleier->parentWidget()->rect());
    // The back arrow ends the ordering mode first and leaves the page only then.
    const auto* menu = qobject_cast<VeylMenuButton*>(watched->parent());
    if (event->type() == QEvent::MouseButtonRelease && m_zustand->isSortingActive() && menu
        && menu->mode() == VeylMenuButton::Mode::back) {
        if (auto* knopf = qobject_cast<QAbstractButton*>(watched))
            knopf->setDown(false);
        m_zustand->sortierenUmschalten(false);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == feld(LightText::Datum))
            detach(datumWaehlen(), this, wlsText("Datum"));
        else if (watched == feld(LightText::Versand))
            detach(bahnhofWaehlen(false), this, wlsText("Versandbahnhof"));
        else if (watched == feld(LightText::Bestimmung))
            detach(bahnhofWaehlen(true), this, wlsText("Bestimmungsbahnhof"));
        else if (watched == feld(LightText::RidHeader))
            detach(showRidSelectionDialogForHeader(), this, wlsText("RID"));
    }
    return QWidget::eventFilter(watched, event);
}

QAbstractButton* WagonListLightScreen::werkzeug(const QString& tooltip) const
{
    for (QAbstractButton* knopf : m_werkzeuge)
        if (knopf->toolTip() == tooltip)
            return knopf;
    return nullptr;
}

void WagonListLightScreen::zeigeMeldung(const QString& text, LightRolle rolle, int ms)
{
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.duration = std::chrono::milliseconds(ms);
    nachricht.background = wlsHintergrund(VeylContext::veylColors(this), rolle);
    VeylSnackBarHost::of(this)->show(nachricht);
    emit gemeldet(text);
}

void WagonListLightScreen::undoZeigen(const QString& text, int token)
{
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    if (!m_undoVerbunden) {
        m_undoVerbunden = true;
        connect(host, &VeylSnackBarHost::messageDismissed, this, [this](const QString& weg) {
            if (weg == m_undoText)
                m_zustand->undoGeschlossen(m_undoToken);
        });
    }
    // Every message shown goes; a former undo offer closing says so first.
    host->dismiss();
    m_undoToken = token;
    m_undoText = text;
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.actionLabel = wlsText("RÜCKGÄNGIG");
    QPointer<WagonListLightScreen> self(this);
    nachricht.action = [self] {
        if (self)
            self->m_zustand->rueckgaengig();
    };
    nachricht.duration = std::chrono::seconds(86400);
    host->show(nachricht);
    emit gemeldet(text);
}

void WagonListLightScreen::undoSchliessen(int token)
{
    if (token == m_undoToken)
        VeylSnackBarHost::of(this)->dismiss();
}

// --- Opening -------------------------------------------------------------------------------------

void WagonListLightScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_zustand->seiteSichtbar(true);
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    oeffnen();
}

void WagonListLightScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_zustand->seiteSichtbar(false);
}

void WagonListLightScreen::oeffnen()
{
    LivingUi::instance().init();
    m_zustand->luecke().open();
    if (teile().referenzLaden)
        teile().referenzLaden(*this);
    QTimer::singleShot(0, this, [this] { detach(oeffnenNachDemErstenBild(), this, wlsText("Öffnen")); });
}

QCoro::Task<void> WagonListLightScreen::oeffnenNachDemErstenBild()
{
    QPointer<WagonListLightScreen> self(this);
    std::optional<QString> nutzer;
    if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        if (const std::optional<compat::AppUser> user = auth->appUser())
            nutzer = user->id;
    detach(m_zustand->suchverlauf().init(nutzer), this, wlsText("Suchverlauf"));
    const std::optional<QString> id = m_zustand->gegebeneListId();
    if (id && !id->isEmpty()) {
        QString gesucht = *id;
        co_await m_zustand->ladeListe(std::move(gesucht));
        co_return;
    }
    m_zustand->restoreLocalDraft();
    if (self)
        aufbauen();
}

// --- Header pickers ------------------------------------------------------------------------------

QCoro::Task<void> WagonListLightScreen::datumWaehlen()
{
    QPointer<WagonListLightScreen> self(this);
    QDate start = QDate::fromString(m_zustand->text(LightText::Datum), QStringLiteral("dd.MM.yyyy"));
    if (!start.isValid())
        start = QDate::fromString(m_zustand->heute(), QStringLiteral("dd.MM.yyyy"));
    const std::optional<QDate> gewaehlt = co_await showVeylDatePicker(this, start, QDate(2000, 1, 1), QDate(2100, 1, 1),
                                                                      QLocale(QLocale::German, QLocale::Germany));
    if (!self || !gewaehlt || !m_zustand->gezeigt())
        co_return;
    m_zustand->datumSetzen(*gewaehlt);
}

QCoro::Task<void> WagonListLightScreen::bahnhofWaehlen(bool bestimmung)
{
    if (m_zustand->bahnhoefe.isEmpty()) {
        zeigeMeldung(wlsText("Bahnhofsdaten sind nicht geladen."), LightRolle::ohne, 4000);
        co_return;
    }
    QPointer<WagonListLightScreen> self(this);
    auto manuell = std::make_shared<bool>(false);
    QPointer<QWidget> kontext(this);
    WagenlisteDialoge::EigenerBahnhof vonHand = [kontext, manuell](QString text) {
        *manuell = true;
        return WagenlisteDialoge::bahnhofVonHand(kontext, std::move(text));
    };
    QList<VeylMap> liste = m_zustand->bahnhoefe;
    QString titel = bestimmung ? wlsText("Bestimmungsbahnhof auswählen") : wlsText("Versandbahnhof auswählen");
    const std::optional<VeylMap> station = co_await WagenlisteDialoge::bahnhof(
        kontext, std::move(liste), bestimmung, std::move(titel), &m_zustand->suchverlauf(),
        std::move(vonHand));
    if (!self || !station || !m_zustand->gezeigt())
        co_return;
    m_zustand->bahnhofSetzen(*station, bestimmung);
    if (*manuell)
        zeigeMeldung(wlsText("Manuell: ") + station->value(u"A").textForm().value_or(QString())
                         + wlsText(" übernommen."),
                     LightRolle::ohne, 2000);
}

QCoro::Task<void> WagonListLightScreen::showRidSelectionDialogForHeader()
{
    if (m_zustand->ridListe.isEmpty()) {
        zeigeMeldung(wlsText("RID-Daten sind nicht geladen."), LightRolle::ohne, 4000);
        co_return;
    }
    QPointer<WagonListLightScreen> self(this);
    QList<VeylMap> liste = m_zustand->ridListe;
    const std::optional<QString> text =
        co_await WagenlisteDialoge::rid(this, std::move(liste), &m_zustand->suchverlauf());
    if (!self || !text || !m_zustand->gezeigt())
        co_return;
    m_zustand->ridVorbelegen(*text);
}

// --- Factory -------------------------------------------------------------------------------------

QWidget* buildWagonListLightScreen(const VeylPageRequest& request, QWidget* parent)
{
    WagonListLightEingaben eingaben;
    for (const char* schluessel : {"listId", "id"}) {
        const QString id = request.arguments.value(QString::fromLatin1(schluessel)).toString();
        if (!id.isEmpty()) {
            eingaben.listId = id;
            break;
        }
    }
    return new WagonListLightScreen(std::move(eingaben), parent);
}

} // namespace veyl::legacy::wagon_list_pro
