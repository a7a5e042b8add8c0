#include "export_master_menu.h"

#include "brw_hilfe_dialog.h"
#include "export_wizard_widgets.h"
#include "lok_auswahl.h"
#include "pro_daten.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_pickers.h"
#include "theme/veyl_color_scheme.h"
#include "components/veyl_snack_bar.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"
#include "tenant/tenant_feature_repository.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace ew = export_wizard;

namespace {

struct emmTypTexte {
    ExportListType typ;
    const char* icon;
    const char* titel;
    const char* untertitel;
};

const std::array<emmTypTexte, 4> emmKTypen = {{
    {ExportListType::nationalPdf, "picture_as_pdf", "Nationale PDF-Wagenliste",
     "Bisheriger Ablauf inkl. Meldezettel und Bremszettel."},
    {ExportListType::international, "public", "Internationale Wagenliste + Bremszettel",
     "TSI OPE Anhang I, Appendix A. Sprache, Zugangaben und Lokdaten werden im nächsten Schritt erfasst."},
    {ExportListType::excelTarvek, "table_chart", "Excel-Wagenliste (TARVEK)",
     "TARVEK-Layout. Formatierung im nächsten Schritt."},
    {ExportListType::excelNxb, "table_chart", "Excel-Wagenliste (NXB)", "NXB-Layout. Formatierung im nächsten Schritt."},
}};

struct emmAktionTexte {
    ExportAction aktion;
    const char* icon;
    const char* titel;
    const char* untertitel;
};

const std::array<emmAktionTexte, 3> emmKAktionen = {{
    {ExportAction::send, "send", "Senden", "An den E-Mail-Verteiler verschicken."},
    {ExportAction::share, "share", "Teilen", "Über die Teilen-Funktion des Geräts weitergeben."},
    {ExportAction::preview, "visibility", "Vorschau öffnen", "Dokument direkt ansehen, ohne es zu versenden."},
}};

QString emmTypName(ExportListType typ)
{
    return toString(typ).section(u'.', 1);
}

QCoro::Task<TenantOwnerFeatures> emmProgrammFreigaben()
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* quelle = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !quelle)
        co_return TenantOwnerFeatures();
    const std::optional<VeylSession> sitzung = quelle->sessionOrNull();
    if (!sitzung)
        co_return TenantOwnerFeatures();
    co_return co_await TenantOwnerFeatureRepository(*store).load(*sitzung);
}

} // namespace

// --- frame ---------------------------------------------------------------

ExportMasterMenu::ExportMasterMenu(ExportMasterMenuEingaben eingaben, Umgebung umgebung, QWidget* parent)
    : QDialog(parent), m_eingaben(std::move(eingaben)), m_umgebung(std::move(umgebung))
{
    Umgebung& u = m_umgebung;
    if (!u.preferences)
        u.preferences = [] { return compat::LegacyDi::find<prefs::Preferences>(); };
    if (!u.besitzerFreigaben)
        u.besitzerFreigaben = emmProgrammFreigaben;
    if (!u.schadcodeKatalog)
        u.schadcodeKatalog = [] { return ladeAvvSchadcodes(); };
    if (!u.jetzt)
        u.jetzt = [] { return QDateTime::currentDateTime(); };
    if (!u.zeitWaehlen)
        u.zeitWaehlen = [](QPointer<QWidget> w, QTime start) { return showVeylTimePicker(w, start); };
    if (!u.datumWaehlen)
        u.datumWaehlen = [](QPointer<QWidget> w, QDate start, QDate erstes, QDate letztes) {
            return showVeylDatePicker(w, start, erstes, letztes);
        };
    if (!u.lokWaehlen)
        u.lokWaehlen = [](QPointer<QWidget> w) { return showLokAuswahl(w); };
    if (!u.lokAnlegen)
        u.lokAnlegen = [](QPointer<QWidget> w) { return showNeueLokAnlegen(w); };
    if (!u.feldHilfe)
        u.feldHilfe = [](QPointer<QWidget> w, QString schluessel) {
            detach(showBrwFeldHilfe(w, std::move(schluessel)), w, QStringLiteral("Feldhilfe"));
        };
    if (!u.regelwerkBremszettel)
        u.regelwerkBremszettel = [](QPointer<QWidget> w) {
            detach(showBrwBremszettelRegelwerk(w), w, QStringLiteral("Regelwerk Bremszettel"));
        };
    if (!u.regelwerkMeldezettel)
        u.regelwerkMeldezettel = [](QPointer<QWidget> w) {
            detach(showBrwRegelwerk(w), w, QStringLiteral("Regelwerk Meldezettel"));
        };

    setWindowTitle(QStringLiteral("Export"));
    setModal(true);
    setMaximumSize(460, 620);
    resize(460, 620);

    m_bremsstellung = startBremsstellung(m_eingaben.bremsstellung);
    m_bemerkung = m_eingaben.bemerkung;

    // The stored record and options; the device preferences answer at once.
    if (prefs::Preferences* p = u.preferences())
        m_daten.laden(*p, u.jetzt().date());

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(16, 12, 8, 8);
    kopf->addWidget(ew::symbol(QStringLiteral("ios_share"), palette().color(QPalette::WindowText), 24));
    auto* titelSpalte = new QVBoxLayout;
    titelSpalte->setSpacing(0);
    m_titel = ew::fett(QString());
    m_titel->setObjectName(QStringLiteral("kopfTitel"));
    m_schrittText = ew::klein(QString(), this);
    m_schrittText->setObjectName(QStringLiteral("kopfSchritt"));
    titelSpalte->addWidget(m_titel);
    titelSpalte->addWidget(m_schrittText);
    kopf->addLayout(titelSpalte, 1);
    m_titelHilfe = new QWidget;
    auto* hilfeZeile = new QHBoxLayout(m_titelHilfe);
    hilfeZeile->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(m_titelHilfe);
    auto* schliessen = new QToolButton;
    schliessen->setObjectName(QStringLiteral("schliessen"));
    schliessen->setIcon(VeylIcons::icon(QStringLiteral("close"), palette().color(QPalette::WindowText), 20));
    schliessen->setAutoRaise(true);
    connect(schliessen, &QToolButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen, 0, Qt::AlignTop);
    aussen->addLayout(kopf);
    aussen->addWidget(ew::trennlinie());

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(m_scroll, 1);
    aussen->addWidget(ew::trennlinie());

    auto* fuss = new QHBoxLayout;
    fuss->setContentsMargins(12, 8, 12, 10);
    m_zurueck = new QPushButton(QStringLiteral("Zurück"));
    m_zurueck->setObjectName(QStringLiteral("zurueck"));
    m_zurueck->setProperty("veylVariant", QStringLiteral("text"));
    m_zurueck->setIcon(VeylIcons::icon(QStringLiteral("arrow_back"), palette().color(QPalette::ButtonText), 18));
    connect(m_zurueck, &QPushButton::clicked, this, &ExportMasterMenu::zurueck);
    m_weiter = new QPushButton(QStringLiteral("Weiter"));
    m_weiter->setObjectName(QStringLiteral("weiter"));
    m_weiter->setLayoutDirection(Qt::RightToLeft);
    m_weiter->setIcon(VeylIcons::icon(QStringLiteral("arrow_forward"), VeylContext::colors(this).onPrimary, 18));
    m_weiter->setProperty("veylVariant", QStringLiteral("filled"));
    connect(m_weiter, &QPushButton::clicked, this, &ExportMasterMenu::weiter);
    fuss->addWidget(m_zurueck);
    fuss->addStretch(1);
    fuss->addWidget(m_weiter);
    aussen->addLayout(fuss);

    aufbauen();

    detach(ladeBesitzerFreigaben(QPointer(this)), this, QStringLiteral("Export-Assistent: Freigaben"));
    if (!m_eingaben.schadwagen.isEmpty())
        detach(ladeBezettelungen(QPointer(this)), this, QStringLiteral("Export-Assistent: Bezettelung"));
}

ExportMasterMenu::~ExportMasterMenu() = default;

QCoro::Task<void> ExportMasterMenu::ladeBesitzerFreigaben(QPointer<ExportMasterMenu> self)
{
    TenantOwnerFeatures freigaben;
    try {
        freigaben = co_await self->m_umgebung.besitzerFreigaben();
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Freigaben nicht lesbar: ") + QString::fromUtf8(fehler.what()));
        co_return;
    }
    if (!self)
        co_return;
    self->m_freigaben = freigaben;
    self->spaeterAufbauen();
}

QCoro::Task<void> ExportMasterMenu::ladeBezettelungen(QPointer<ExportMasterMenu> self)
{
    self->m_bezettelungLaedt = true;
    QHash<QString, QString> tabelle;
    try {
        tabelle = bezettelungenAus(co_await self->m_umgebung.schadcodeKatalog());
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Schadcode-Katalog nicht lesbar: ")
                          + QString::fromUtf8(fehler.what()));
    }
    if (!self)
        co_return;
    self->m_bezettelungen = tabelle;
    self->m_bezettelungLaedt = false;
    self->spaeterAufbauen();
}

QCoro::Task<void> ExportMasterMenu::ladeAusstellerBeiBedarf(QPointer<ExportMasterMenu> self)
{
    if (self->m_aussteller || self->m_ausstellerLaedt)
        co_return;
    self->m_ausstellerLaedt = true;
    QString aussteller;
    try {
        if (self->m_eingaben.ausstellerLader)
            aussteller = co_await self->m_eingaben.ausstellerLader();
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Aussteller-EVU nicht lesbar: ")
                          + QString::fromUtf8(fehler.what()));
        aussteller.clear();
    }
    if (!self)
        co_return;
    self->m_aussteller = aussteller;
    self->m_ausstellerLaedt = false;
    self->spaeterAufbauen();
}

QList<ExportListType> ExportMasterMenu::angeboteneTypen() const
{
    QList<ExportListType> typen = {ExportListType::nationalPdf, ExportListType::international};
    if (m_freigaben.isEnabled(TenantOwnerFeatures::kExcelTarvek))
        typen << ExportListType::excelTarvek;
    if (m_freigaben.isEnabled(TenantOwnerFeatures::kExcelNxb))
        typen << ExportListType::excelNxb;
    return typen;
}

bool ExportMasterMenu::hatDetailSchritt() const
{
    if (!m_typ)
        return false;
    switch (*m_typ) {
    case ExportListType::excelTarvek:
    case ExportListType::international:
        return true;
    case ExportListType::nationalPdf:
        return m_daten.optionen().includeMeldezettel;
    case ExportListType::excelNxb:
        return false;
    }
    return false;
}

QList<int> ExportMasterMenu::sichtbareSchritte() const
{
    if (!m_typ)
        return {kTypSchritt, kFormatSchritt, kDetailSchritt, kAktionSchritt};
    QList<int> schritte = {kTypSchritt, kFormatSchritt};
    if (hatDetailSchritt())
        schritte << kDetailSchritt;
    schritte << kAktionSchritt;
    return schritte;
}

int ExportMasterMenu::schrittNummer() const
{
    const int index = int(sichtbareSchritte().indexOf(m_schritt));
    return index >= 0 ? index + 1 : m_schritt + 1;
}

QString ExportMasterMenu::titel() const
{
    switch (m_schritt) {
    case kTypSchritt:
        return QStringLiteral("Was möchten Sie erstellen?");
    case kFormatSchritt:
        return QStringLiteral("Formatierung festlegen");
    case kDetailSchritt:
        if (m_typ == ExportListType::international)
            return QStringLiteral("Internationaler Bremszettel");
        if (m_typ == ExportListType::nationalPdf && m_daten.optionen().includeMeldezettel)
            return QStringLiteral("Meldezettel & Bremszettel");
        return QStringLiteral("WU-Protokoll Daten");
    default:
        return QStringLiteral("Wie ausgeben?");
    }
}

void ExportMasterMenu::waehleTyp(ExportListType typ)
{
    m_typ = typ;
    m_schritt = kFormatSchritt;
    spaeterAufbauen();
}

void ExportMasterMenu::weiter()
{
    if (m_schritt == kFormatSchritt && !hatDetailSchritt())
        m_schritt = kAktionSchritt;
    else if (m_schritt < kAktionSchritt)
        ++m_schritt;
    spaeterAufbauen();
}

void ExportMasterMenu::zurueck()
{
    if (m_schritt == kAktionSchritt)
        m_schritt = hatDetailSchritt() ? kDetailSchritt : kFormatSchritt;
    else if (m_schritt > kTypSchritt)
        --m_schritt;
    spaeterAufbauen();
}

ExportChoice ExportMasterMenu::baueChoice(ExportAction aktion) const
{
    const ExportAssistentDaten& d = m_daten;
    const ExportListType typ = m_typ.value_or(ExportListType::nationalPdf);
    ExportChoice c;
    c.listType = typ;
    c.action = aktion;
    c.shortGattung = d.optionen().shortGattung;
    c.calcFstbKn = d.optionen().calcFstbKn;
    c.bemerkung = m_bemerkung.trimmed();
    c.isLandscape = d.optionen().isLandscape;
    c.einsatzVon = d.text(ExportAssistentDaten::kEinsatzVon);
    c.einsatzBis = d.text(ExportAssistentDaten::kEinsatzBis);
    c.evu = d.text(ExportAssistentDaten::kEvu);
    c.befoerderungsAnordnung = d.text(ExportAssistentDaten::kBefoerderungsAnordnung);
    c.zusatzarbeiten = d.text(ExportAssistentDaten::kZusatzarbeiten);
    c.bremsprobeZeit = d.text(ExportAssistentDaten::kBremsprobeZeit);
    c.taetigkeitStufe = d.text(ExportAssistentDaten::kTaetigkeitStufe);
    c.pruefpunkte = d.pruefpunkte();
    if (typ == ExportListType::nationalPdf && d.optionen().includeMeldezettel)
        c.meldezettel = d.buildMeldezettelData();
    c.includeBremszettel = d.optionen().includeBremszettel;
    c.rundung = d.optionen().rundung;
    c.bremsstellung = typ == ExportListType::international ? QString() : m_bremsstellung;
    c.altschaeden = QSet<QString>(m_altschaeden);
    c.internationalDetails = m_international;
    c.lokDaten = d.buildLokDaten();
    return c;
}

void ExportMasterMenu::waehleAktion(ExportAction aktion)
{
    // The record as shown now; the device preferences answer at once.
    try {
        if (prefs::Preferences* p = m_umgebung.preferences())
            m_daten.speichern(*p, m_umgebung.jetzt().date());
    } catch (const std::exception& fehler) {
        compat::compatLog(QStringLiteral("Export-Assistent: Angaben nicht gespeichert: ")
                          + QString::fromUtf8(fehler.what()));
    }
    m_ergebnis = baueChoice(aktion);
    accept();
}

void ExportMasterMenu::setzeBremsstellung(const QString& stellung)
{
    m_bremsstellung = stellung;
    spaeterAufbauen();
}

void ExportMasterMenu::setzeQuerformat(bool quer)
{
    m_daten.optionen().isLandscape = quer;
    spaeterAufbauen();
}

void ExportMasterMenu::setzeOption(bool ExportAssistentDaten::Optionen::*option, bool wert)
{
    m_daten.optionen().*option = wert;
    spaeterAufbauen();
}

void ExportMasterMenu::setzeRundung(std::optional<bool> ladung, std::optional<bool> gesamt)
{
    m_daten.optionen().rundung = m_daten.optionen().rundung.copyWith(ladung, gesamt);
    spaeterAufbauen();
}

void ExportMasterMenu::setzeBemerkung(const QString& text)
{
    m_bemerkung = text;
}

void ExportMasterMenu::setzeAltschaden(const QString& rohNummer, bool alt)
{
    if (alt)
        m_altschaeden.insert(rohNummer);
    else
        m_altschaeden.remove(rohNummer);
    spaeterAufbauen();
}

void ExportMasterMenu::setzeInternationaleAngaben(std::shared_ptr<const InternationalExportOptions> angaben)
{
    m_international = std::move(angaben);
}

void ExportMasterMenu::melden(const QString& text)
{
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(parentWidget() ? parentWidget() : this))
        host->show(text);
    Q_EMIT gemeldet(text);
}

void ExportMasterMenu::spaeterAufbauen()
{
    if (m_aufbauGeplant)
        return;
    m_aufbauGeplant = true;
    // The widget that reported the change is still on the stack.
    QTimer::singleShot(0, this, [this] { aufbauen(); });
}

void ExportMasterMenu::aufbauen()
{
    m_aufbauGeplant = false;
    const int vorher = m_inhalt ? m_inhalt->property("schritt").toInt() : -1;
    const int scrollWert = m_scroll->verticalScrollBar()->value();

    m_titel->setText(titel());
    m_schrittText->setText(QStringLiteral("Schritt %1 von %2").arg(schrittNummer()).arg(sichtbareSchritte().size()));

    // The rulebook buttons beside the title of the detail step.
    QLayout* hilfe = m_titelHilfe->layout();
    while (QLayoutItem* item = hilfe->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor hinweis = ew::hinweisFarbe(this);
    if (m_schritt == kDetailSchritt && m_typ == ExportListType::nationalPdf && m_daten.optionen().includeMeldezettel) {
        hilfe->addWidget(ew::buchKnopf(QStringLiteral("Regelwerk zum Meldezettel öffnen"), hinweis,
                                   [this] { m_umgebung.regelwerkMeldezettel(this); }));
        hilfe->addWidget(ew::buchKnopf(QStringLiteral("Regelwerk zum Bremszettel öffnen"), hinweis,
                                   [this] { m_umgebung.regelwerkBremszettel(this); }));
    } else if (m_schritt == kDetailSchritt && m_typ == ExportListType::international) {
        hilfe->addWidget(ew::buchKnopf(QStringLiteral("Erläuterung aller Felder öffnen"), hinweis,
                                   [this] { m_umgebung.regelwerkBremszettel(this); }));
    }

    m_zurueck->setVisible(m_schritt >= kFormatSchritt);
    m_weiter->setVisible(m_schritt == kFormatSchritt || m_schritt == kDetailSchritt);

    QWidget* neu = nullptr;
    switch (m_schritt) {
    case kTypSchritt:
        neu = stepType();
        break;
    case kFormatSchritt:
        neu = stepFormatting();
        break;
    case kDetailSchritt:
        neu = stepDetail();
        break;
    default:
        neu = stepAction();
        break;
    }
    neu->setProperty("schritt", m_schritt);
    if (QWidget* alt = m_scroll->takeWidget())
        alt->deleteLater();
    m_inhalt = neu;
    m_scroll->setWidget(neu);
    if (vorher == m_schritt)
        m_scroll->verticalScrollBar()->setValue(scrollWert);
    Q_EMIT aufgebaut();
}

QWidget* ExportMasterMenu::stepDetail()
{
    if (m_typ == ExportListType::international)
        return stepInternational();
    if (m_typ == ExportListType::nationalPdf && m_daten.optionen().includeMeldezettel)
        return stepMeldezettel();
    return stepWuData();
}

// --- step 0: type --------------------------------------------------------

QWidget* ExportMasterMenu::stepType()
{
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(16, 12, 16, 12);
    spalte->setSpacing(8);
    const QList<ExportListType> angeboten = angeboteneTypen();
    for (const emmTypTexte& t : emmKTypen) {
        if (!angeboten.contains(t.typ))
            continue;
        auto* kachel = new ew::Kachel(QLatin1String(t.icon), QString::fromUtf8(t.titel), QString::fromUtf8(t.untertitel),
                                  m_typ == t.typ);
        kachel->setObjectName(QStringLiteral("typ_") + emmTypName(t.typ));
        const ExportListType typ = t.typ;
        connect(kachel, &QPushButton::clicked, this, [this, typ] { waehleTyp(typ); });
        spalte->addWidget(kachel);
    }
    spalte->addStretch(1);
    return seite;
}

// --- step 3: action ------------------------------------------------------

QWidget* ExportMasterMenu::stepAction()
{
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(16, 12, 16, 12);
    spalte->setSpacing(8);
    for (const emmAktionTexte& a : emmKAktionen) {
        auto* kachel = new ew::Kachel(QLatin1String(a.icon), QString::fromUtf8(a.titel), QString::fromUtf8(a.untertitel),
                                  false);
        kachel->setObjectName(QStringLiteral("aktion_") + toString(a.aktion).section(u'.', 1));
        const ExportAction aktion = a.aktion;
        connect(kachel, &QPushButton::clicked, this, [this, aktion] { waehleAktion(aktion); });
        spalte->addWidget(kachel);
    }
    spalte->addStretch(1);
    return seite;
}

// --- opening -------------------------------------------------------------

QCoro::Task<std::optional<ExportChoice>> showExportMasterMenu(QPointer<QWidget> context, QString ersteller,
                                                              bool gefahrgut, QString bremsstellung,
                                                              QString bemerkung,
                                                              std::function<QCoro::Task<QString>()> ausstellerLader,
                                                              QList<Schadwagen> schadwagen,
                                                              bool hatAussergewoehnlicheSendung)
{
    ExportMasterMenuEingaben eingaben{std::move(ersteller), gefahrgut,  std::move(bremsstellung),
                                      std::move(bemerkung), std::move(ausstellerLader), std::move(schadwagen),
                                      hatAussergewoehnlicheSendung};
    QPointer<ExportMasterMenu> dialog = new ExportMasterMenu(std::move(eingaben), {}, context);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (!dialog)
        co_return std::nullopt;
    const std::optional<ExportChoice> wahl = dialog->ergebnis();
    dialog->deleteLater();
    co_return wahl;
}

} // namespace veyl::legacy::wagon_list_pro
