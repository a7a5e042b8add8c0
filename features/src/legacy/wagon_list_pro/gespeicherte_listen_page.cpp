#include "gespeicherte_listen_page.h"

#include "gespeicherte_liste_karte.h"
#include "pro_daten.h"
#include "zugteile_zusammenfuegen.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/catalog/page_factories.h"
#include "home/drawer/veyl_close_wait.h"
#include "identity/identity.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString slText(const char* text)
{
    return QString::fromUtf8(text);
}

const QColor kGruen(0x2E, 0x7D, 0x32);
const QColor kRot(0xC6, 0x28, 0x28);
const QColor kOrange(0xE6, 0x51, 0x00);

QString slFehlerText(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return slText("Unbekannter Fehler");
    }
}

// A glyph on a transparent ground, for the places that take an icon.
QIcon slSymbol(const QString& name, const QColor& farbe)
{
    return VeylIcons::icon(name, farbe, 20);
}

QCoro::Task<bool> slBestaetigen(QWidget* kontext, QString titel, QString text)
{
    QString ja = slText("Löschen");
    std::optional<QString> nein = slText("Abbrechen");
    co_return co_await veylConfirm(kontext, std::move(titel), std::move(text), std::move(ja), std::move(nein), true);
}

QCoro::Task<QVariant> slZusammenfuegen(QPointer<QWidget> kontext, QList<VeylMap> karten)
{
    QPointer<QWidget> seite(new MergeWagonListsPage(std::move(karten)));
    co_return co_await seiteMitErgebnis(kontext, seite, slText("Zugteile zusammenfügen"));
}

QCoro::Task<SavedWagonListsPage::KollegeWahl> slKollegeWaehlen(
    QPointer<QWidget> kontext, QString nutzerId, std::function<VeylStream<QList<staff::Colleague>>()> quelle)
{
    auto wahl = std::make_shared<SavedWagonListsPage::KollegeWahl>();
    auto merken = [wahl](QString id, QString name) { *wahl = std::make_pair(std::move(id), std::move(name)); };
    auto* dialog = new ShareListDialog(std::move(nutzerId), std::move(merken), std::move(quelle),
                                       kontext ? kontext->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_await home::veylUntilClosed(dialog, &QDialog::finished);
    co_return SavedWagonListsPage::KollegeWahl(*wahl);
}

} // namespace

// --- The sources --------------------------------------------------------------------------

GespeicherteListenQuelle GespeicherteListenQuelle::standard()
{
    GespeicherteListenQuelle q;
    q.nutzer = []() -> std::optional<Nutzer> {
        if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>()) {
            const std::optional<compat::AppUser> nutzer = auth->appUser();
            if (!nutzer || nutzer->id.isEmpty())
                return std::nullopt;
            return Nutzer{nutzer->id, nutzer->tenantId, nutzer->displayName.value_or(QString())};
        }
        const std::optional<VeylSession> sitzung = ProDaten().eigeneSitzung();
        if (!sitzung)
            return std::nullopt;
        return Nutzer{sitzung->user().value(), sitzung->tenant().value(), QString()};
    };
    q.listen = [](bool received, std::optional<int> limit) { return ProDaten().gespeicherteListen(received, limit); };
    q.loeschen = [](QString id) { return ProDaten().loescheListe(std::move(id)); };
    q.teilen = [](UnifiedWagonList liste, QString sender, QString empfaenger) {
        return ProDaten().teileListe(std::move(liste), std::move(sender), std::move(empfaenger));
    };
    q.kollegen = [] { return ProDaten().kollegen(); };
    q.beiNutzerwechsel = [](QObject* empfaenger, std::function<void()> tun) {
        if (compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
            return QObject::connect(auth, &compat::AuthProvider::changed, empfaenger, std::move(tun));
        return QMetaObject::Connection();
    };
    return q;
}

// --- Rules ------------------------------------------------------------------------------------

bool gespeicherteListePasst(const UnifiedWagonList& liste, const QString& suche)
{
    if (suche.isEmpty())
        return true;
    const QString q = suche.toLower();
    QString q2 = q;
    q2.remove(QLatin1Char(' '));
    for (const char* schluessel : {"zugnummer", "von", "nach"})
        if (liste.header.value(QString::fromUtf8(schluessel)).toText().toLower().contains(q))
            return true;
    for (const VeylMap& wagen : liste.wagons) {
        const QString nummer = wagen.value(u"Wagennummer").textForm().value_or(QString()).toLower();
        if (nummer.isEmpty())
            continue;
        if (nummer.contains(q))
            return true;
        QString ohne = nummer;
        ohne.remove(QLatin1Char(' '));
        if (ohne.contains(q2))
            return true;
    }
    return false;
}

bool gespeicherteListenIndexFehler(const QString& fehler)
{
    return fehler.contains(QStringLiteral("failed-precondition"));
}

QString gespeicherteListenFehlertext(const QString& fehler)
{
    if (fehler.contains(QStringLiteral("permission-denied")))
        return slText("Keine Berechtigung für die gespeicherten Listen. Bitte neu anmelden oder den Administrator "
                      "fragen.");
    if (fehler.contains(QStringLiteral("unavailable")))
        return slText("Keine Verbindung zum Server. Die Listen konnten nicht geladen werden.");
    return slText("Die Listen konnten nicht geladen werden.");
}

VeylMap gespeicherteListeFuerZusammenfuegen(const UnifiedWagonList& liste)
{
    VeylMap karte;
    karte.insert(QStringLiteral("id"), VeylValue(liste.id));
    const VeylValue& nummer = liste.header.value(u"zugnummer");
    karte.insert(QStringLiteral("zugnummer"), nummer.isNull() ? VeylValue(slText("Unbekannt")) : nummer);
    karte.insert(QStringLiteral("headerData"), VeylValue(liste.header));
    VeylList wagen;
    for (const VeylMap& w : liste.wagons)
        wagen.push_back(VeylValue(w));
    karte.insert(QStringLiteral("lightWagonList"), VeylValue(wagen));
    karte.insert(QStringLiteral("anzahlWagen"), VeylValue(qint64(liste.wagons.size())));
    karte.insert(QStringLiteral("createdAt"), VeylValue(liste.createdAt));
    return karte;
}

// --- Share dialog ------------------------------------------------------------------------------

ShareListDialog::ShareListDialog(QString currentUserId, std::function<void(QString, QString)> onUserSelected,
                                 std::function<VeylStream<QList<staff::Colleague>>()> kollegen, QWidget* parent)
    : QDialog(parent),
      m_currentUserId(std::move(currentUserId)),
      m_onUserSelected(std::move(onUserSelected)),
      m_quelle(std::move(kollegen))
{
    setObjectName(QStringLiteral("listeTeilen"));
    setWindowTitle(slText("Wagenliste teilen"));
    auto* lage = new QVBoxLayout(this);
    auto* titel = new QLabel(slText("Wagenliste teilen"), this);
    titel->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 17px;"));
    lage->addWidget(titel);
    lage->addWidget(new QLabel(slText("Wählen Sie einen Empfänger aus:"), this));
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setFixedHeight(300);
    rollen->setMinimumWidth(320);
    m_bereich = new QWidget(rollen);
    m_bereichLage = new QVBoxLayout(m_bereich);
    rollen->setWidget(m_bereich);
    lage->addWidget(rollen);
    auto* abbrechen = new QPushButton(slText("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    lage->addWidget(abbrechen, 0, Qt::AlignRight);
    aufbauen();
    subscribeUsers();
}

ShareListDialog::~ShareListDialog()
{
    m_abo.cancel();
}

QString ShareListDialog::nameVon(const staff::Colleague& kollege)
{
    return kollege.displayName.isEmpty() ? slText("Unbekannt") : kollege.displayName;
}

void ShareListDialog::subscribeUsers()
{
    m_abo.cancel();
    if (!m_quelle) {
        m_laedt = false;
        aufbauen();
        return;
    }
    QPointer<ShareListDialog> self(this);
    m_abo = m_quelle().listen(
        [self](const QList<staff::Colleague>& kollegen) {
            if (!self)
                return;
            self->m_kollegen.clear();
            for (const staff::Colleague& k : kollegen)
                if (k.id != self->m_currentUserId)
                    self->m_kollegen.append(k);
            self->m_laedt = false;
            self->aufbauen();
        },
        [self](std::exception_ptr) {
            if (!self)
                return;
            self->m_laedt = false;
            self->aufbauen();
        });
}

void ShareListDialog::aufbauen()
{
    while (QLayoutItem* alt = m_bereichLage->takeAt(0)) {
        if (QWidget* w = alt->widget())
            w->deleteLater();
        delete alt;
    }
    if (m_laedt) {
        auto* laedt = new VeylCircularProgress(40, 4, m_bereich);
        laedt->setObjectName(QStringLiteral("laedt"));
        m_bereichLage->addWidget(laedt, 0, Qt::AlignCenter);
        return;
    }
    if (m_kollegen.isEmpty()) {
        auto* text = new QLabel(slText("Keine Kollegen verfügbar. Das Kollegenverzeichnis ist noch nicht eingerichtet "
                                       "– die Verwaltung muss es anlegen."),
                                m_bereich);
        text->setObjectName(QStringLiteral("leer"));
        text->setWordWrap(true);
        m_bereichLage->addWidget(text);
        m_bereichLage->addStretch(1);
        return;
    }
    for (int i = 0; i < m_kollegen.size(); ++i) {
        if (i > 0) {
            auto* linie = new QFrame(m_bereich);
            linie->setFrameShape(QFrame::HLine);
            linie->setStyleSheet(QStringLiteral("color: rgba(128,128,128,60);"));
            m_bereichLage->addWidget(linie);
        }
        const QString name = nameVon(m_kollegen[i]);
        auto* zeile = new QPushButton(m_bereich);
        zeile->setObjectName(QStringLiteral("kollege"));
        zeile->setFlat(true);
        auto* zeilenLage = new QHBoxLayout(zeile);
        auto* avatar = new QLabel(name.left(1).toUpper(), zeile);
        avatar->setObjectName(QStringLiteral("avatar"));
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setFixedSize(32, 32);
        avatar->setStyleSheet(QStringLiteral("background: #1E88E5; color: white; border-radius: 16px;"));
        zeilenLage->addWidget(avatar);
        auto* label = new QLabel(name, zeile);
        label->setObjectName(QStringLiteral("name"));
        zeilenLage->addWidget(label, 1);
        zeile->setMinimumHeight(44);
        connect(zeile, &QPushButton::clicked, this, [this, i] { waehle(i); });
        m_bereichLage->addWidget(zeile);
    }
    m_bereichLage->addStretch(1);
}

void ShareListDialog::waehle(int index)
{
    if (index < 0 || index >= m_kollegen.size())
        return;
    const QString id = m_kollegen[index].id;
    const QString name = nameVon(m_kollegen[index]);
    auto rueckruf = m_onUserSelected;
    accept();
    if (rueckruf)
        rueckruf(id, name);
}

// --- The page ------------------------------------------------------------------------------------

SavedWagonListsPage::SavedWagonListsPage(QWidget* parent, GespeicherteListenQuelle quelle)
    : QWidget(parent), m_quelle(std::move(quelle))
{
    setObjectName(QStringLiteral("SavedWagonListsPage"));
    m_bestaetigen = slBestaetigen;
    m_zusammenfuegen = slZusammenfuegen;
    m_kollegeWaehlen = [this](QPointer<QWidget> kontext, QString nutzerId) -> QCoro::Task<KollegeWahl> {
        auto quelle = m_quelle.kollegen;
        return slKollegeWaehlen(kontext, std::move(nutzerId), std::move(quelle));
    };
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#gespeicherteListen, #gespeicherteListen QScrollArea, #tabInhalt"
                                 " { background: black; }"
                                 " #gespeicherteListen QLabel#tabText { color: white; }"));

    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->setSpacing(0);
    auto* leiste = new QFrame(this);
    leiste->setObjectName(QStringLiteral("appBar"));
    leiste->setStyleSheet(QStringLiteral("#appBar { background: #455A64; } #appBar QLabel { color: white; }"));
    auto* leistenLage = new QHBoxLayout(leiste);
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), slText("Zurück"), leiste);
    zurueck->setObjectName(QStringLiteral("zurueck"));
    zurueck->setColorPicker([](const VeylColors&) { return QColor(Qt::white); });
    connect(zurueck, &QAbstractButton::clicked, this, [this] { seiteBeenden(this, QVariant()); });
    leistenLage->addWidget(zurueck);
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("titel"));
    m_titel->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    leistenLage->addWidget(m_titel, 1);
    auto* leeren = new VeylIconButton(QStringLiteral("clear_all"), slText("Auswahl aufheben"), leiste);
    leeren->setObjectName(QStringLiteral("auswahlLeeren"));
    leeren->setColorPicker([](const VeylColors&) { return QColor(Qt::white); });
    connect(leeren, &QAbstractButton::clicked, this, [this] {
        m_auswahl.clear();
        neuAufbauen();
    });
    m_auswahlLeeren = leeren;
    leistenLage->addWidget(leeren);
    lage->addWidget(leiste);

    m_anmelden = new QLabel(slText("Bitte anmelden."), this);
    m_anmelden->setObjectName(QStringLiteral("anmelden"));
    m_anmelden->setAlignment(Qt::AlignCenter);
    m_anmelden->setStyleSheet(QStringLiteral("color: white;"));
    lage->addWidget(m_anmelden, 1);

    m_koerper = new QWidget(this);
    auto* koerperLage = new QVBoxLayout(m_koerper);
    m_suchFeld = new QLineEdit(m_koerper);
    m_suchFeld->setObjectName(QStringLiteral("suche"));
    m_suchFeld->setPlaceholderText(slText("Suche (Zug, Wagen, Bahnhof)"));
    m_suchFeld->setClearButtonEnabled(true);
    m_suchFeld->setStyleSheet(QStringLiteral("QLineEdit { background: #263238; color: white; border-radius: 8px;"
                                             " padding: 6px; }"));
    m_suchFeld->addAction(slSymbol(QStringLiteral("search"), Qt::white), QLineEdit::LeadingPosition);
    connect(m_suchFeld, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_suche = text;
        neuAufbauen();
    });
    koerperLage->addWidget(m_suchFeld);
    m_tabs = new QTabWidget(m_koerper);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    for (int i = 0; i < 2; ++i) {
        m_rollen[i] = new QScrollArea(m_tabs);
        m_rollen[i]->setObjectName(i == 0 ? QStringLiteral("own") : QStringLiteral("received"));
        m_rollen[i]->setWidgetResizable(true);
        m_rollen[i]->setFrameShape(QFrame::NoFrame);
    }
    const QColor tabSymbol = VeylContext::veylColors(this).textMuted;
    m_tabs->addTab(m_rollen[0], slSymbol(QStringLiteral("list"), tabSymbol), slText("Meine Listen"));
    m_tabs->addTab(m_rollen[1], slSymbol(QStringLiteral("inbox"), tabSymbol), slText("Empfangen"));
    koerperLage->addWidget(m_tabs, 1);
    lage->addWidget(m_koerper, 1);

    m_zusammenfuegenKnopf = new QPushButton(slText("Zusammenfügen"), this);
    m_zusammenfuegenKnopf->setObjectName(QStringLiteral("zusammenfuegen"));
    m_zusammenfuegenKnopf->setStyleSheet(QStringLiteral("QPushButton { background: #1E88E5; color: white;"
                                                        " border-radius: 20px; padding: 10px 18px; }"));
    connect(m_zusammenfuegenKnopf, &QPushButton::clicked, this,
            [this] { detach(navigateToMergePage(), this, QStringLiteral("Zusammenfügen")); });

    if (m_quelle.beiNutzerwechsel)
        m_quelle.beiNutzerwechsel(this, [this] {
            setupSubscriptions();
            neuAufbauen();
        });
    neuAufbauen();
}

SavedWagonListsPage::~SavedWagonListsPage()
{
    m_aboEigene.cancel();
    m_aboEmpfangen.cancel();
}

void SavedWagonListsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    knopfSetzen();
}

void SavedWagonListsPage::knopfSetzen()
{
    m_zusammenfuegenKnopf->setVisible(!m_auswahl.isEmpty());
    if (m_auswahl.isEmpty())
        return;
    m_zusammenfuegenKnopf->adjustSize();
    m_zusammenfuegenKnopf->move(width() - m_zusammenfuegenKnopf->width() - 16,
                                height() - m_zusammenfuegenKnopf->height() - 16);
    m_zusammenfuegenKnopf->raise();
}

void SavedWagonListsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_gestartet)
        return;
    m_gestartet = true;
    // After the first frame, as the page is drawn.
    QPointer<SavedWagonListsPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->setupSubscriptions();
            self->neuAufbauen();
        }
    });
}

bool SavedWagonListsPage::abonniert(bool empfangen) const
{
    return empfangen ? m_aboEmpfangen.isActive() : m_aboEigene.isActive();
}

void SavedWagonListsPage::setupSubscriptions()
{
    const std::optional<GespeicherteListenQuelle::Nutzer> nutzer =
        m_quelle.nutzer ? m_quelle.nutzer() : std::nullopt;
    if (!nutzer || nutzer->id.isEmpty() || nutzer->tenantId.isEmpty()) {
        m_laedtEigene = false;
        m_laedtEmpfangen = false;
        return;
    }
    if (m_userId == nutzer->id && m_tenantId == nutzer->tenantId)
        return;
    m_userId = nutzer->id;
    m_tenantId = nutzer->tenantId;
    abonniere(false);
    abonniere(true);
}

void SavedWagonListsPage::abonniere(bool empfangen)
{
    VeylSubscription& abo = empfangen ? m_aboEmpfangen : m_aboEigene;
    abo.cancel();
    if (!m_quelle.listen)
        return;
    const std::optional<int> grenze = m_unbegrenzt ? std::nullopt : std::optional<int>(kGrenze);
    QPointer<SavedWagonListsPage> self(this);
    abo = m_quelle.listen(empfangen, grenze)
              .listen(
                  [self, empfangen](const QList<UnifiedWagonList>& listen) {
                      if (!self)
                          return;
                      QList<UnifiedWagonList> sortiert = listen;
                      std::stable_sort(sortiert.begin(), sortiert.end(),
                                       [](const UnifiedWagonList& a, const UnifiedWagonList& b) {
                                           return b.createdAt < a.createdAt;
                                       });
                      (empfangen ? self->m_empfangene : self->m_eigene) = sortiert;
                      (empfangen ? self->m_laedtEmpfangen : self->m_laedtEigene) = false;
                      (empfangen ? self->m_fehlerEmpfangen : self->m_fehlerEigene).reset();
                      self->neuAufbauen();
                  },
                  [self, empfangen, begrenzt = grenze.has_value()](std::exception_ptr fehler) {
                      if (!self)
                          return;
                      const QString text = slFehlerText(fehler);
                      // Each tab's limited read falls back on its own: both
                      // tabs ask the same missing index.
                      if (begrenzt && gespeicherteListenIndexFehler(text)) {
                          qWarning().noquote()
                              << QStringLiteral("Gespeicherte Listen: Index fehlt, lade unbegrenzt. ") + text;
                          self->m_unbegrenzt = true;
                          // Not from inside the failing stream's own delivery.
                          QTimer::singleShot(0, self, [self, empfangen] {
                              if (self)
                                  self->abonniere(empfangen);
                          });
                          return;
                      }
                      qWarning().noquote()
                          << QStringLiteral("Gespeicherte Listen konnten nicht geladen werden: ") + text;
                      (empfangen ? self->m_laedtEmpfangen : self->m_laedtEigene) = false;
                      (empfangen ? self->m_fehlerEmpfangen : self->m_fehlerEigene) =
                          gespeicherteListenFehlertext(text);
                      self->neuAufbauen();
                  });
}

QList<UnifiedWagonList> SavedWagonListsPage::sichtbar(bool empfangen) const
{
    QList<UnifiedWagonList> ergebnis;
    for (const UnifiedWagonList& liste : listen(empfangen))
        if (gespeicherteListePasst(liste, m_suche))
            ergebnis.append(liste);
    return ergebnis;
}

QString SavedWagonListsPage::tabText(bool empfangen) const
{
    const std::optional<GespeicherteListenQuelle::Nutzer> nutzer =
        m_quelle.nutzer ? m_quelle.nutzer() : std::nullopt;
    if (!nutzer)
        return slText("Bitte anmelden.");
    if (nutzer->tenantId.isEmpty())
        return slText("Kein Mandant zugewiesen.");
    if (laedt(empfangen))
        return {};
    if (const std::optional<QString> f = fehler(empfangen))
        return *f;
    if (!sichtbar(empfangen).isEmpty())
        return {};
    if (!m_suche.isEmpty())
        return slText("Kein Treffer für „") + m_suche + slText("“.");
    return empfangen ? slText("Keine empfangenen Listen.") : slText("Keine eigenen Listen gespeichert.");
}

bool SavedWagonListsPage::zeigtGrenzHinweis(bool empfangen) const
{
    return !m_unbegrenzt && listen(empfangen).size() >= kGrenze && !sichtbar(empfangen).isEmpty()
           && !fehler(empfangen) && !laedt(empfangen);
}

QString SavedWagonListsPage::titel() const
{
    if (m_auswahl.isEmpty())
        return slText("Gespeicherte Listen");
    return QStringLiteral("%1 / %2 ausgewählt").arg(m_auswahl.size()).arg(kMaxAuswahl);
}

void SavedWagonListsPage::melde(const QString& text, const QColor& farbe)
{
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.background = farbe;
    VeylSnackBarHost::of(this)->show(nachricht);
    emit gemeldet(text);
}

void SavedWagonListsPage::onListSelected(bool an, const UnifiedWagonList& liste)
{
    if (an) {
        if (m_auswahl.size() >= kMaxAuswahl)
            melde(slText("Maximal ") + QString::number(kMaxAuswahl) + slText(" Listen können ausgewählt werden."),
                  kOrange);
        else
            m_auswahl.insert(liste.id);
    } else {
        m_auswahl.remove(liste.id);
    }
    // Not from inside the card's own signal: the card is rebuilt.
    QPointer<SavedWagonListsPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->neuAufbauen();
    });
}

void SavedWagonListsPage::erneutVersuchen(bool empfangen)
{
    (empfangen ? m_fehlerEmpfangen : m_fehlerEigene).reset();
    (empfangen ? m_laedtEmpfangen : m_laedtEigene) = true;
    m_userId.reset();
    m_tenantId.reset();
    setupSubscriptions();
    neuAufbauen();
}

void SavedWagonListsPage::laden(const UnifiedWagonList& liste)
{
    seiteBeenden(this, QVariant::fromValue(liste));
}

QCoro::Task<void> SavedWagonListsPage::deleteList(QString id, QString zugnummer)
{
    QPointer<SavedWagonListsPage> self(this);
    QString titel = slText("Liste löschen?");
    QString text = slText("Möchten Sie die Wagenliste für Zug \"") + zugnummer + slText("\" wirklich löschen?");
    QCoro::Task<bool> frage = m_bestaetigen(this, std::move(titel), std::move(text));
    const bool ja = co_await std::move(frage);
    if (!ja || !self)
        co_return;
    std::optional<QString> fehler;
    try {
        QCoro::Task<bool> loeschen = self->m_quelle.loeschen(id);
        if (!co_await std::move(loeschen))
            fehler = slText("Die Liste gibt es nicht (mehr).");
    } catch (...) {
        fehler = slFehlerText(std::current_exception());
    }
    if (!self)
        co_return;
    if (fehler) {
        melde(slText("Fehler beim Löschen: ") + *fehler, kRot);
        co_return;
    }
    m_auswahl.remove(id);
    melde(slText("Liste für Zug ") + zugnummer + slText(" gelöscht."), kGruen);
    neuAufbauen();
}

QCoro::Task<void> SavedWagonListsPage::shareListDialog(UnifiedWagonList liste)
{
    QPointer<SavedWagonListsPage> self(this);
    const std::optional<GespeicherteListenQuelle::Nutzer> nutzer =
        m_quelle.nutzer ? m_quelle.nutzer() : std::nullopt;
    if (!nutzer)
        co_return;
    const QString absender = nutzer->anzeigename.isEmpty() ? slText("Unbekannt") : nutzer->anzeigename;
    QCoro::Task<KollegeWahl> frage = m_kollegeWaehlen(QPointer<QWidget>(this), nutzer->id);
    const KollegeWahl wahl = co_await std::move(frage);
    if (!wahl || !self)
        co_return;
    std::optional<QString> fehler;
    try {
        QCoro::Task<QString> senden = self->m_quelle.teilen(liste, absender, wahl->first);
        co_await std::move(senden);
    } catch (...) {
        fehler = slFehlerText(std::current_exception());
    }
    if (!self)
        co_return;
    if (fehler)
        melde(slText("Fehler beim Senden: ") + *fehler, kRot);
    else
        melde(slText("Liste erfolgreich an ") + wahl->second + slText(" gesendet!"), kGruen);
}

QCoro::Task<void> SavedWagonListsPage::navigateToMergePage()
{
    QPointer<SavedWagonListsPage> self(this);
    if (m_auswahl.size() < 2) {
        melde(slText("Bitte mindestens 2 Listen zum Zusammenfügen auswählen."), kRot);
        co_return;
    }
    QList<VeylMap> karten;
    for (const QList<UnifiedWagonList>* quelle : {&m_eigene, &m_empfangene})
        for (const UnifiedWagonList& liste : *quelle)
            if (m_auswahl.contains(liste.id))
                karten.append(gespeicherteListeFuerZusammenfuegen(liste));
    if (karten.size() < 2) {
        melde(slText("Eine der ausgewählten Listen ist nicht mehr vorhanden. Bitte die Auswahl prüfen."), kRot);
        co_return;
    }
    QCoro::Task<QVariant> weg = m_zusammenfuegen(QPointer<QWidget>(this), std::move(karten));
    const QVariant ergebnis = co_await std::move(weg);
    if (!self || !ergebnis.canConvert<VeylMap>())
        co_return;
    seiteBeenden(this, ergebnis);
}

void SavedWagonListsPage::neuAufbauen()
{
    m_titel->setText(titel());
    m_auswahlLeeren->setVisible(!m_auswahl.isEmpty());
    const bool angemeldet = m_quelle.nutzer && m_quelle.nutzer();
    m_anmelden->setVisible(!angemeldet);
    m_koerper->setVisible(angemeldet);
    knopfSetzen();
    if (!angemeldet)
        return;
    tabAufbauen(false);
    tabAufbauen(true);
}

void SavedWagonListsPage::tabAufbauen(bool empfangen)
{
    QScrollArea* rollen = m_rollen[empfangen ? 1 : 0];
    const int stand = rollen->verticalScrollBar()->value();
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("tabInhalt"));
    auto* lage = new QVBoxLayout(inhalt);
    const QString text = tabText(empfangen);
    const bool mitFehler = fehler(empfangen).has_value() && !text.isEmpty() && text == *fehler(empfangen);
    if (laedt(empfangen) && text.isEmpty()) {
        auto* laedt = new VeylCircularProgress(40, 4, inhalt);
        laedt->setObjectName(QStringLiteral("laedt"));
        lage->addWidget(laedt, 0, Qt::AlignCenter);
    } else if (mitFehler) {
        auto* symbol = new VeylIconView(QStringLiteral("cloud_off"), 40, inhalt);
        symbol->setColor(QColor(0xFB, 0x8C, 0x00));
        lage->addWidget(symbol, 0, Qt::AlignHCenter);
        auto* fehlerText = new QLabel(text, inhalt);
        fehlerText->setObjectName(QStringLiteral("tabText"));
        fehlerText->setWordWrap(true);
        fehlerText->setAlignment(Qt::AlignCenter);
        lage->addWidget(fehlerText);
        auto* hinweis = new QLabel(
            slText("Gespeicherte Listen können vorhanden sein – sie konnten nur nicht abgerufen werden."), inhalt);
        hinweis->setObjectName(QStringLiteral("tabText"));
        hinweis->setWordWrap(true);
        hinweis->setAlignment(Qt::AlignCenter);
        lage->addWidget(hinweis);
        auto* nochmal = new QPushButton(slText("Erneut versuchen"), inhalt);
        nochmal->setObjectName(QStringLiteral("erneutVersuchen"));
        connect(nochmal, &QPushButton::clicked, this, [this, empfangen] {
            QTimer::singleShot(0, this, [this, empfangen] { erneutVersuchen(empfangen); });
        });
        lage->addWidget(nochmal, 0, Qt::AlignHCenter);
    } else if (!text.isEmpty()) {
        auto* symbol = new VeylIconView(empfangen ? QStringLiteral("inbox") : QStringLiteral("list"), 40, inhalt);
        symbol->setColor(Qt::gray);
        lage->addWidget(symbol, 0, Qt::AlignHCenter);
        auto* leer = new QLabel(text, inhalt);
        leer->setObjectName(QStringLiteral("tabText"));
        leer->setAlignment(Qt::AlignCenter);
        lage->addWidget(leer);
    } else {
        const QString nutzerId = m_userId.value_or(QString());
        for (const UnifiedWagonList& liste : sichtbar(empfangen)) {
            WagonListItemWidget::Aktionen aktionen;
            aktionen.onSelectionChanged = [this](bool an, const UnifiedWagonList& l) { onListSelected(an, l); };
            aktionen.onLoad = [this](const UnifiedWagonList& l) {
                const UnifiedWagonList kopie = l;
                QTimer::singleShot(0, this, [this, kopie] { laden(kopie); });
            };
            aktionen.onDelete = [this](const QString& id, const QString& zugnummer) {
                detach(deleteList(id, zugnummer), this, QStringLiteral("Liste löschen"));
            };
            aktionen.onShare = [this](const UnifiedWagonList& l) {
                detach(shareListDialog(l), this, QStringLiteral("Liste teilen"));
            };
            lage->addWidget(new WagonListItemWidget(liste, m_auswahl.contains(liste.id), empfangen,
                                                    std::move(aktionen), inhalt));
        }
        if (zeigtGrenzHinweis(empfangen)) {
            auto* grenze = new QLabel(
                slText("Es werden die neuesten 100 Listen angezeigt. Ältere Listen bleiben gespeichert."), inhalt);
            grenze->setObjectName(QStringLiteral("grenzHinweis"));
            grenze->setStyleSheet(QStringLiteral("color: grey;"));
            grenze->setWordWrap(true);
            lage->addWidget(grenze);
        }
        // Room for the floating button.
        lage->addSpacing(80);
    }
    lage->addStretch(1);
    QWidget* alt = rollen->takeWidget();
    rollen->setWidget(inhalt);
    if (alt)
        alt->deleteLater();
    rollen->verticalScrollBar()->setValue(stand);
}

// --- Factory --------------------------------------------------------------------------------------

QWidget* buildSavedWagonListsPage(const VeylPageRequest&, QWidget* parent)
{
    return new SavedWagonListsPage(parent);
}

void registerSavedWagonListsPage(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("SavedWagonListsPage"), buildSavedWagonListsPage);
}

} // namespace veyl::legacy::wagon_list_pro
