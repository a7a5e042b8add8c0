#include "pro_listen_flaeche.h"

#include "damage_history.h"
#include "listen_leisten.h"
#include "living_effekte.h"
#include "pro_eingabe.h"
#include "sortier_wagen_karte.h"
#include "sortierbare_liste.h"
#include "wagen_sortierung.h"
#include "wagenliste_dialoge.h"
#include "wagon_list_item.h"
#include "wagon_list_pro_page_state.h"
#include "wagon_table_view.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/auth_provider.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "home/drawer/veyl_close_wait.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_fonts.h"
#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace veyl::legacy::wagon_list_pro {

namespace {

// Cards made at a time while the list is scrolled.
constexpr int kProKartenSchritt = 25;

QString lfText(const char* text)
{
    return QString::fromUtf8(text);
}

const QColor kLfTuerkis(0x00, 0x89, 0x7B);
const QColor kLfOrange(0xE6, 0x51, 0x00);
const QColor kLfBlaugrau(0x45, 0x5A, 0x64);

// The answers of the destination's scope dialog.
constexpr int kLfKeine = 0;

QLabel* lfGrau(const QString& text, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, "labelSmall", parent);
    VeylStyle::setTone(label, "muted");
    return label;
}

QString lfNummer(const VeylMap& wagen)
{
    return wagen.value(u"Wagennummer").textForm().value_or(QString());
}

// The station picker of the editor.
QCoro::Task<std::optional<VeylMap>> lfBahnhofWaehlen(QPointer<QWidget> kontext, QList<VeylMap> bahnhoefe,
                                                     QString titel, compat::SearchHistoryService* verlauf)
{
    QCoro::Task<std::optional<VeylMap>> wahl = WagenlisteDialoge::bahnhof(
        kontext, std::move(bahnhoefe), true, std::move(titel), verlauf, {}, QStringLiteral("flag"));
    co_return co_await std::move(wahl);
}

QString lfTenant()
{
    if (const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        if (const std::optional<compat::AppUser> nutzer = auth->appUser())
            return nutzer->tenantId;
    return {};
}

// The remark dialog's parts, built before the wait.
struct LfBemerkung {
    QDialog* dialog;
    QPlainTextEdit* feld;
};

LfBemerkung lfBemerkungDialog(QWidget* kontext, int index, const VeylMap& wagen)
{
    DialogGerippe g = dialogGerippe(kontext, QStringLiteral("bemerkungDialog"), QStringLiteral("edit_note"),
                                    lfText("Bemerkung für Wagen ") + QString::number(index + 1), std::nullopt, 6);
    QLabel* nummer = lfGrau(lfText("Wagennummer: ") + lfNummer(wagen), g.dialog);
    nummer->setObjectName(QStringLiteral("wagennummer"));
    g.inhalt->addWidget(nummer);
    g.inhalt->addWidget(VeylStyle::label(lfText("Bemerkung / RID / Gefahrgut"), "labelMedium", g.dialog));
    auto* feld = new QPlainTextEdit(g.dialog);
    feld->setObjectName(QStringLiteral("bemerkung"));
    feld->setPlainText(wagen.value(u"Sonstiges RID").textForm().value_or(QString()));
    feld->setPlaceholderText(lfText("z.B. Handbremse defekt"));
    feld->setTabChangesFocus(true);
    const int zeile = feld->fontMetrics().lineSpacing();
    feld->setFixedHeight(zeile * 3 + 16);
    feld->setMinimumWidth(360);
    g.inhalt->addWidget(feld);
    QLabel* erklaerung = lfGrau(lfText("Erscheint in der Spalte 'Sonstiges/RID'"), g.dialog);
    g.inhalt->addWidget(erklaerung);
    QPushButton* abbrechen = VeylStyle::textButton(lfText("Abbrechen"), g.dialog);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    QObject::connect(abbrechen, &QAbstractButton::clicked, g.dialog, &QDialog::reject);
    QPushButton* speichern = VeylStyle::filledButton(lfText("Speichern"), g.dialog);
    speichern->setObjectName(QStringLiteral("speichern"));
    QObject::connect(speichern, &QAbstractButton::clicked, g.dialog, &QDialog::accept);
    g.knoepfe->addWidget(abbrechen);
    g.knoepfe->addWidget(speichern);
    feld->setFocus();
    return {g.dialog, feld};
}

QDialog* lfUmfangDialog(QWidget* kontext, const QString& name, const QString& code, int index, int anzahl,
                        bool hatZiel)
{
    DialogGerippe g = dialogGerippe(kontext, QStringLiteral("zielUmfang"), QStringLiteral("flag"),
                                    lfText("Bestimmungsort: ") + name, std::nullopt, 8);
    QLabel* frage = VeylStyle::label(lfText("Für welche Wagen soll") + u' ' + u'"' + code + u'"' + u' '
                                         + lfText("gelten?"),
                                     "bodyMedium", g.dialog);
    frage->setObjectName(QStringLiteral("frage"));
    frage->setAlignment(Qt::AlignCenter);
    frage->setWordWrap(true);
    g.inhalt->addWidget(frage);
    struct Knopf {
        ZielUmfang umfang;
        const char* icon;
    };
    QList<Knopf> knoepfe{{ZielUmfang::einzeln, "check"},
                         {ZielUmfang::abHier, "arrow_downward"},
                         {ZielUmfang::bisHier, "arrow_upward"}};
    if (hatZiel)
        knoepfe.append({ZielUmfang::entfernen, "delete_outline"});
    for (const Knopf& k : knoepfe) {
        auto* knopf = k.umfang == ZielUmfang::entfernen
                          ? VeylStyle::textButton(ProListenAktionen::umfangText(k.umfang, index, anzahl), g.dialog)
                          : VeylStyle::outlinedButton(ProListenAktionen::umfangText(k.umfang, index, anzahl),
                                                      g.dialog);
        knopf->setObjectName(QStringLiteral("umfang_%1").arg(int(k.umfang)));
        const bool rot = k.umfang == ZielUmfang::entfernen;
        knopf->setIcon(VeylIcons::icon(QString::fromLatin1(k.icon), rot ? QColor(0xC6, 0x28, 0x28) : QColor(0x39, 0x49, 0xAB), 18));
        if (rot)
            VeylStyle::setDestructive(knopf, true);
        const int code = int(k.umfang) + 1;
        QObject::connect(knopf, &QAbstractButton::clicked, g.dialog, [d = g.dialog, code] { d->done(code); });
        g.inhalt->addWidget(knopf);
    }
    QPushButton* abbrechen = VeylStyle::textButton(lfText("Abbrechen"), g.dialog);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    QObject::connect(abbrechen, &QAbstractButton::clicked, g.dialog, &QDialog::reject);
    g.knoepfe->addWidget(abbrechen);
    g.dialog->setMinimumWidth(380);
    return g.dialog;
}

// One entry of the wagon search: train icon, the number grouped in a
// monospaced bold face, the type below it.
QWidget* lfSuchEintrag(QWidget* parent, const VeylMap& eintrag)
{
    auto* zeile = new QWidget(parent);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(8, 4, 8, 4);
    reihe->setSpacing(10);
    auto* symbol = new VeylIconView(QStringLiteral("train"), 22, zeile);
    reihe->addWidget(symbol);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    const std::optional<QString> nummer = eintrag.value(u"wagennummer").textForm();
    QLabel* titel = VeylStyle::label(nummer ? ProListenAktionen::sucheAnzeige(*nummer) : QStringLiteral("???"),
                                     "bodyMedium", zeile);
    QFont mono = titel->font();
    mono.setFamily(VeylFonts::family(VeylFontFamily::mono));
    mono.setBold(true);
    titel->setFont(mono);
    spalte->addWidget(titel);
    const QString gattung = eintrag.value(u"gattung").textForm().value_or(QString());
    spalte->addWidget(lfGrau(gattung.isEmpty() ? lfText("Keine Gattungsdaten") : lfText("Gattung: ") + gattung, zeile));
    reihe->addLayout(spalte, 1);
    return zeile;
}

} // namespace

ProListenFlaeche::ProListenFlaeche(WagonListProPageState& zustand, compat::SearchHistoryService* verlauf,
                                   Aktionen aktionen, QWidget* parent)
    : QStackedWidget(parent),
      m_zustand(zustand),
      m_verlauf(verlauf),
      m_aktionen(std::move(aktionen))
{
    setObjectName(QStringLiteral("listenFlaeche"));
    m_bahnhofWahl = [this](QPointer<QWidget> kontext, QList<VeylMap> bahnhoefe, QString titel) {
        return lfBahnhofWaehlen(std::move(kontext), std::move(bahnhoefe), std::move(titel), m_verlauf);
    };
    m_leer = rollflaeche(QStringLiteral("leereListe"));
    m_karten = rollflaeche(QStringLiteral("wagenliste"));
    auto* karten = new QWidget;
    karten->setAttribute(Qt::WA_TranslucentBackground);
    m_kartenSpalte = new QVBoxLayout(karten);
    m_kartenSpalte->setContentsMargins(8, 8, 8, 80);
    m_kartenSpalte->setSpacing(0);
    m_kartenSpalte->addStretch(1);
    m_karten->setWidget(karten);
    connect(m_karten->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { kartenNachlegen(); });
    connect(m_karten->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { kartenNachlegen(); });
    m_karten->viewport()->installEventFilter(this);
    addWidget(m_leer);
    addWidget(m_karten);
    leerBauen();

    WagonTableView::Aktionen t;
    t.bearbeiten = [this](int i) { if (m_aktionen.bearbeiten) m_aktionen.bearbeiten(i); };
    t.langDruecken = [this](int i) { if (m_aktionen.kopieren) m_aktionen.kopieren(i); };
    t.loeschen = [this](int i) { deleteWagonWithUndo(i); };
    t.bremse = [this](int i) { ProListenAktionen::bremse(m_zustand, i, QStringLiteral("TOGGLE")); };
    t.schadprotokoll = [this](int i) { if (m_aktionen.schadprotokoll) m_aktionen.schadprotokoll(i); };
    t.details = [this](int i) { if (m_aktionen.details) m_aktionen.details(i); };
    t.bestimmungsort = [this](int i) {
        detach(showWagonDestinationDialog(i), this, QStringLiteral("Bestimmungsort"));
    };
    m_tabelle = new WagonTableView({}, {}, QString(), std::nullopt, std::move(t), this);
    addWidget(m_tabelle);
    for (QScrollBar* leiste : m_tabelle->findChildren<QScrollBar*>())
        if (leiste->orientation() == Qt::Vertical) {
            connect(leiste, &QScrollBar::valueChanged, this, [this, leiste](int wert) {
                const int vorher = m_rollStand.value(leiste, wert);
                m_rollStand[leiste] = wert;
                if (wert - vorher < -1)
                    m_zustand.showHeaderAndResetTimer();
            });
        }
    for (QWidget* sicht : m_tabelle->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively))
        if (sicht->objectName() == u"qt_scrollarea_viewport")
            sicht->installEventFilter(this);

    m_sortier = new SortierbareListe([this](SortierbareListe::Schluessel schluessel) -> QWidget* {
        for (const WagenSatz& satz : std::as_const(m_zustand.wagonList))
            if (satz.get() == schluessel)
                return sortierZeile(satz);
        return nullptr;
    },
                                     [this](SortierbareListe::Schluessel, QWidget* zeile, int platz) {
                                         sortierZeileAktualisieren(zeile, platz);
                                     },
                                     this);
    m_sortier->setObjectName(QStringLiteral("sortierListe"));
    m_sortier->setRaender(8, 8);
    m_sortier->setAbstand(6);
    connect(m_sortier, &SortierbareListe::verschoben, this,
            [this](int alt, int neu) { ProListenAktionen::umordnen(m_zustand, alt, neu); });
    connect(m_sortier->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        const int vorher = m_rollStand.value(m_sortier, wert);
        m_rollStand[m_sortier] = wert;
        if (wert - vorher < -1)
            m_zustand.showHeaderAndResetTimer();
    });
    m_sortier->viewport()->installEventFilter(this);
    addWidget(m_sortier);
}

ProListenFlaeche::~ProListenFlaeche() = default;

QScrollArea* ProListenFlaeche::rollflaeche(const QString& name)
{
    auto* flaeche = new QScrollArea(this);
    flaeche->setObjectName(name);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->viewport()->setAutoFillBackground(false);
    flaeche->viewport()->installEventFilter(this);
    connect(flaeche->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, flaeche] { beimRollen(flaeche); });
    return flaeche;
}

void ProListenFlaeche::beimRollen(QScrollArea* flaeche)
{
    const int wert = flaeche->verticalScrollBar()->value();
    const int vorher = m_rollStand.value(flaeche, wert);
    m_rollStand[flaeche] = wert;
    // Back towards the start: the collapsed train header shows again.
    if (wert - vorher < -1)
        m_zustand.showHeaderAndResetTimer();
}

bool ProListenFlaeche::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel turned towards the start counts also where nothing can scroll
    // (the list fits the screen); the event goes on to the list.
    if (event->type() == QEvent::Wheel) {
        const auto* rad = static_cast<QWheelEvent*>(event);
        const QScrollBar* leiste = nullptr;
        if (auto* flaeche = qobject_cast<QAbstractScrollArea*>(watched->parent()))
            leiste = flaeche->verticalScrollBar();
        if (rad->angleDelta().y() > 0 && (!leiste || leiste->value() == leiste->minimum()))
            m_zustand.showHeaderAndResetTimer();
    }
    // A taller list view makes room for more cards.
    if (event->type() == QEvent::Resize && watched == m_karten->viewport())
        QMetaObject::invokeMethod(this, [this] { kartenNachlegen(); }, Qt::QueuedConnection);
    return QStackedWidget::eventFilter(watched, event);
}

void ProListenFlaeche::resizeEvent(QResizeEvent* event)
{
    QStackedWidget::resizeEvent(event);
    if (event->size().height() != event->oldSize().height())
        leerBauen();
    if (m_pfeile)
        m_pfeile->move(width() - m_pfeile->width() - 16, height() - m_pfeile->height() - 16);
}

void ProListenFlaeche::melden(const QString& text, QColor farbe, int ms)
{
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.duration = std::chrono::milliseconds(ms);
    nachricht.background = farbe;
    VeylSnackBarHost::of(this)->show(nachricht);
}

// --- The forms -------------------------------------------------------------------------------

void ProListenFlaeche::aufbauen()
{
    m_form = ProListenAktionen::form(m_zustand);
    // Only the form shown holds cards.
    if (m_form != ListenForm::karten)
        kartenLeeren();
    switch (m_form) {
    case ListenForm::leer:
        setCurrentWidget(m_leer);
        break;
    case ListenForm::tabelle:
        tabelleBauen();
        setCurrentWidget(m_tabelle);
        break;
    case ListenForm::sortierung:
        sortierBauen();
        setCurrentWidget(m_sortier);
        break;
    case ListenForm::karten:
        kartenBauen();
        setCurrentWidget(m_karten);
        break;
    }
    pfeileBauen();
}

void ProListenFlaeche::leerBauen()
{
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("leerInhalt"));
    inhalt->setAttribute(Qt::WA_TranslucentBackground);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(24, 0, 24, 24);
    spalte->setSpacing(10);
    spalte->addSpacing(int(height() * 0.22));
    auto* zug = new VeylIconView(QStringLiteral("train"), 72, inhalt);
    zug->setColorPicker([](const VeylColors& farben) { return farben.textMuted; });
    spalte->addWidget(zug, 0, Qt::AlignHCenter);
    QLabel* titel = VeylStyle::label(lfText("Noch keine Wagen erfasst"), "titleLarge", inhalt);
    titel->setObjectName(QStringLiteral("leerTitel"));
    titel->setAlignment(Qt::AlignCenter);
    spalte->addWidget(titel);
    QLabel* zeile = VeylStyle::label(lfText("Wagennummer oben eingeben oder mit der Kamera scannen."), "bodyMedium",
                                     inhalt);
    zeile->setAlignment(Qt::AlignCenter);
    zeile->setWordWrap(true);
    VeylStyle::setTone(zeile, "muted");
    spalte->addWidget(zeile);
    auto* pfeil = new VeylIconView(QStringLiteral("arrow_upward"), 32, inhalt);
    pfeil->setColorPicker([](const VeylColors& farben) { return farben.textMuted; });
    spalte->addWidget(pfeil, 0, Qt::AlignHCenter);
    spalte->addStretch(1);
    m_leer->setWidget(inhalt);
}

void ProListenFlaeche::kartenLeeren()
{
    while (m_kartenSpalte->count() > 1) {
        QLayoutItem* eintrag = m_kartenSpalte->takeAt(0);
        if (QWidget* alt = eintrag->widget()) {
            alt->hide();
            alt->deleteLater();
        }
        delete eintrag;
    }
}

void ProListenFlaeche::kartenBauen()
{
    kartenLeeren();
    m_kartenGebaut = 0;
    m_kartenPlatz = 0;
    QWidget* inhalt = m_karten->widget();
    const WagonListProPageState& z = m_zustand;
    // Computed once per rebuild, not per entry.
    m_kartenOhne = z.ohneUmstellgewicht();
    m_kartenStellungen = ProListenAktionen::stellungen(z);
    if (!m_kartenOhne.isEmpty()) {
        const int erster = *std::min_element(m_kartenOhne.cbegin(), m_kartenOhne.cend());
        m_kartenSpalte->insertWidget(m_kartenPlatz++, new LastwechselHinweis(int(m_kartenOhne.size()), [this, erster] {
            if (m_aktionen.details)
                m_aktionen.details(erster);
        }, inhalt));
    }
    kartenNachlegen();
}

void ProListenFlaeche::kartenNachlegen()
{
    if (m_form != ListenForm::karten)
        return;
    QWidget* inhalt = m_karten->widget();
    const WagonListProPageState& z = m_zustand;
    const int n = int(z.wagonList.size());
    while (m_kartenGebaut < n) {
        // One screen beyond what is visible is made ahead.
        if (m_kartenGebaut > 0) {
            const int bedarf = m_karten->verticalScrollBar()->value() + 2 * m_karten->viewport()->height();
            if (m_kartenSpalte->sizeHint().height() >= bedarf)
                break;
        }
        const int ziel = std::min(n, m_kartenGebaut + kProKartenSchritt);
        for (int i = m_kartenGebaut; i < ziel; ++i) {
            const WagenSatz& satz = z.wagonList[i];
            if (!satz)
                continue;
            const auto einfuegen = [&](QWidget* widget) { m_kartenSpalte->insertWidget(m_kartenPlatz++, widget); };
            if (i > 0) {
                QFrame* linie = VeylStyle::divider(inhalt);
                linie->setObjectName(QStringLiteral("trenner"));
                einfuegen(linie);
            }
            const QString nummer = satz->value(u"Wagennummer_RAW_11_DIGIT").textForm().value_or(QString());
            const auto stamm = z.cache.constFind(nummer);
            WagonListItem::Aktionen a;
            a.tippen = [this, i] { if (m_aktionen.details) m_aktionen.details(i); };
            a.details = a.tippen;
            a.langDruecken = [this, i] { if (m_aktionen.kopieren) m_aktionen.kopieren(i); };
            a.bearbeiten = [this, i] { if (m_aktionen.bearbeiten) m_aktionen.bearbeiten(i); };
            a.loeschen = [this, i] { deleteWagonWithUndo(i); };
            a.bemerkung = [this, i] { detach(showRemarkDialog(i), this, QStringLiteral("Bemerkung")); };
            a.schadprotokoll = [this, i] { if (m_aktionen.schadprotokoll) m_aktionen.schadprotokoll(i); };
            a.schadhistorie = [this, i] { detach(showDamageHistory(i), this, QStringLiteral("Schadhistorie")); };
            a.bremse = [this, i](const QString& modus) { ProListenAktionen::bremse(m_zustand, i, modus); };
            a.bestimmungsort = [this, i] {
                detach(showWagonDestinationDialog(i), this, QStringLiteral("Bestimmungsort"));
            };
            const bool bearbeitet = z.editingIndex == i;
            auto* karte = new WagonListItem(*satz, i, bearbeitet, z.globalBrake.has_value(),
                                            stamm == z.cache.constEnd() ? nullptr : &*stamm,
                                            m_kartenStellungen.value(i), std::move(a));
            auto* rahmen = new LivingBorder(karte, LivingMode::golden, 12, bearbeitet, inhalt);
            rahmen->setObjectName(QStringLiteral("wagenKarte_%1").arg(i));
            einfuegen(rahmen);
            if (m_kartenOhne.contains(i))
                einfuegen(new LastwechselHinweis(std::nullopt, [this, i] {
                    if (m_aktionen.details)
                        m_aktionen.details(i);
                }, inhalt));
        }
        m_kartenGebaut = ziel;
    }
}

void ProListenFlaeche::tabelleBauen()
{
    QHash<QString, VeylMap> stamm;
    for (auto it = m_zustand.cache.cbegin(); it != m_zustand.cache.cend(); ++it)
        stamm.insert(it.key(), it.value());
    m_tabelle->setzen(m_zustand.wagen(), std::move(stamm), m_zustand.globalBrake.value_or(QString()),
                      m_zustand.editingIndex);
}

// --- Sorting ---------------------------------------------------------------------------------

void ProListenFlaeche::sortierBauen()
{
    QList<SortierbareListe::Schluessel> schluessel;
    for (const WagenSatz& satz : std::as_const(m_zustand.wagonList))
        if (satz)
            schluessel.append(satz.get());
    // Computed once per rebuild; the rows read them.
    m_sortOhne = m_zustand.ohneUmstellgewicht();
    m_sortFalsch = ProListenAktionen::falschePositionen(m_zustand);
    // The row of a wagon is kept while its wagon stays; the cards in it
    // follow their place, mark and position check.
    m_sortier->setzen(schluessel);
}

QWidget* ProListenFlaeche::sortierZeile(const WagenSatz&)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("sortierZeile"));
    auto* spalte = new QVBoxLayout(zeile);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    return zeile;
}

void ProListenFlaeche::sortierZeileAktualisieren(QWidget* zeile, int platz)
{
    WagonListProPageState& z = m_zustand;
    if (platz < 0 || platz >= z.wagonList.size())
        return;
    const WagenSatz satz = z.wagonList[platz];
    const QList<int>& ohneGewicht = m_sortOhne;
    const QSet<int>& falsch = m_sortFalsch;
    const bool markiert = satz && satz == z.sortierung().markiert();
    const bool hinweis = ohneGewicht.contains(platz);
    // The counted hint stands above the first card.
    const int gezaehlt = platz == 0 && !ohneGewicht.isEmpty() ? int(ohneGewicht.size()) : 0;
    const QString stand = QStringLiteral("%1/%2/%3/%4/%5/%6")
                              .arg(platz)
                              .arg(falsch.contains(platz))
                              .arg(markiert)
                              .arg(hinweis)
                              .arg(gezaehlt)
                              .arg(z.text(ProText::Versand) + u'>' + z.text(ProText::Bestimmung));
    if (zeile->property("stand").toString() == stand && !zeile->findChildren<QWidget*>().isEmpty())
        return;
    zeile->setProperty("stand", stand);

    QPointer<ProListenFlaeche> selbst(this);
    sortierZeileErneuern(zeile, [&](QVBoxLayout* spalte) {
        if (gezaehlt > 0) {
            const int erster = *std::min_element(ohneGewicht.cbegin(), ohneGewicht.cend());
            spalte->addWidget(new LastwechselHinweis(gezaehlt, [this, erster] {
                if (m_aktionen.details)
                    m_aktionen.details(erster);
            }, zeile));
        }
        spalte->addWidget(new SortierWagenKarte(
            satz, platz, z.sortierung(), falsch.contains(platz),
            [selbst] {
                if (selbst)
                    emit selbst->m_zustand.neuAufbauen();
            },
            z.text(ProText::Versand), z.text(ProText::Bestimmung),
            [selbst, satz] {
                if (!selbst)
                    return;
                const qsizetype i = selbst->m_zustand.wagonList.indexOf(satz);
                if (i >= 0)
                    detach(selbst->showSchadcodeDialog(int(i)), selbst, QStringLiteral("Schadcodes"));
            },
            zeile));
        if (hinweis)
            spalte->addWidget(new LastwechselHinweis(std::nullopt, [this, platz] {
                if (m_aktionen.details)
                    m_aktionen.details(platz);
            }, zeile));
    });
}

void ProListenFlaeche::pfeileBauen()
{
    delete m_pfeile;
    m_pfeile = nullptr;
    if (m_form != ListenForm::sortierung)
        return;
    m_pfeile = schiebePfeile(this, m_zustand.sortierung(),
                             [this](int schritt) { ProListenAktionen::markiertenSchieben(m_zustand, schritt); });
    if (m_pfeile) {
        m_pfeile->setParent(this);
        m_pfeile->adjustSize();
        m_pfeile->move(width() - m_pfeile->width() - 16, height() - m_pfeile->height() - 16);
        m_pfeile->show();
        m_pfeile->raise();
    }
}

QWidget* ProListenFlaeche::sortierKopfleiste(QWidget* parent)
{
    QPointer<ProListenFlaeche> selbst(this);
    return wagon_list_pro::sortierKopfleiste(
        parent,
        [selbst] {
            if (selbst)
                selbst->sortierenBeenden();
        },
        [selbst] {
            if (selbst)
                ProListenAktionen::rueckgaengig(selbst->m_zustand);
        },
        [selbst] {
            if (selbst)
                ProListenAktionen::umkehren(selbst->m_zustand);
        });
}

void ProListenFlaeche::sortierenBeenden()
{
    ProListenAktionen::sortierenUmschalten(m_zustand, false);
    if (QWidget* fokus = QApplication::focusWidget(); fokus && window()->isAncestorOf(fokus))
        fokus->clearFocus();
}

// --- Actions on one wagon ------------------------------------------------------------------

void ProListenFlaeche::deleteWagonWithUndo(int index)
{
    const std::optional<GeloeschterWagen> geloescht = ProListenAktionen::loeschen(m_zustand, index);
    if (!geloescht)
        return;
    const int runde = ++m_loeschRunde;
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    host->dismiss();
    QPointer<ProListenFlaeche> selbst(this);
    VeylSnackBarMessage nachricht;
    nachricht.text = ProListenAktionen::geloeschtMeldung(*geloescht);
    nachricht.actionLabel = lfText("RÜCKGÄNGIG");
    nachricht.action = [selbst, wagen = *geloescht] {
        if (selbst && selbst->m_zustand.gezeigt())
            ProListenAktionen::zurueckholen(selbst->m_zustand, wagen);
    };
    nachricht.duration = std::chrono::seconds(86400);
    host->show(nachricht);
    QPointer<VeylSnackBarHost> hostZeiger(host);
    const QString text = nachricht.text;
    QTimer::singleShot(kRueckgaengigMs, this, [this, runde, hostZeiger, text] {
        if (runde == m_loeschRunde && m_zustand.gezeigt() && hostZeiger && hostZeiger->isShowing()
            && hostZeiger->currentText() == text)
            hostZeiger->dismiss();
    });
}

QCoro::Task<void> ProListenFlaeche::showRemarkDialog(int index)
{
    QPointer<ProListenFlaeche> selbst(this);
    if (index < 0 || index >= m_zustand.wagonList.size() || !m_zustand.wagonList[index])
        co_return;
    const WagenSatz satz = m_zustand.wagonList[index];
    const LfBemerkung teile = lfBemerkungDialog(this, index, *satz);
    QPointer<QPlainTextEdit> feld = teile.feld;
    QDialog* dialog = teile.dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QCoro::Task<int> warten = dialogAntwort(dialog);
    const int antwort = co_await std::move(warten);
    if (!selbst || antwort != QDialog::Accepted || !feld)
        co_return;
    // The wagon may have moved meanwhile: the remark goes to its record.
    const qsizetype jetzt = m_zustand.wagonList.indexOf(satz);
    if (jetzt >= 0)
        ProListenAktionen::bemerkungSetzen(m_zustand, int(jetzt), feld->toPlainText());
}

QCoro::Task<void> ProListenFlaeche::showWagonDestinationDialog(int index)
{
    QPointer<ProListenFlaeche> selbst(this);
    detach(m_zustand.loadBahnhofData(), this, QStringLiteral("Bahnhofsdaten"));
    if (m_zustand.bahnhoefe.isEmpty()) {
        melden(lfText("Bahnhofsdaten sind noch nicht geladen."), kLfBlaugrau, 4000);
        co_return;
    }
    if (index < 0 || index >= m_zustand.wagonList.size() || !m_zustand.wagonList[index])
        co_return;
    const WagenSatz satz = m_zustand.wagonList[index];
    const bool hatteZiel = !ProListenAktionen::zielCode(m_zustand, index).isEmpty();
    QList<VeylMap> bahnhoefe = m_zustand.bahnhoefe;
    QString titel = lfText("Bestimmungsort Wagen ") + QString::number(index + 1);
    QPointer<QWidget> kontext(this);
    QCoro::Task<std::optional<VeylMap>> wahl = m_bahnhofWahl(kontext, std::move(bahnhoefe), std::move(titel));
    const std::optional<VeylMap> station = co_await std::move(wahl);
    if (!selbst || !station || !m_zustand.gezeigt())
        co_return;
    const QString name = ProListenAktionen::stationsName(*station);
    const QString code = ProListenAktionen::stationsCode(*station);
    QDialog* frage = lfUmfangDialog(this, name, code, index, int(m_zustand.wagonList.size()), hatteZiel);
    QCoro::Task<int> warten = dialogAntwort(frage);
    const int antwort = co_await std::move(warten);
    if (!selbst || antwort <= kLfKeine || !m_zustand.gezeigt())
        co_return;
    // The wagon is found again by its record; a deleted one gets nothing.
    const qsizetype jetzt = m_zustand.wagonList.indexOf(satz);
    if (jetzt < 0)
        co_return;
    const auto umfang = ZielUmfang(antwort - 1);
    const int anzahl = ProListenAktionen::zielSetzen(m_zustand, int(jetzt), *station, umfang);
    VeylSnackBarHost::of(this)->dismiss();
    melden(ProListenAktionen::zielMeldung(umfang, int(jetzt), code, anzahl), kLfTuerkis, 2000);
}

QCoro::Task<void> ProListenFlaeche::showSchadcodeDialog(int index)
{
    QPointer<ProListenFlaeche> selbst(this);
    if (index < 0 || index >= m_zustand.wagonList.size() || !m_zustand.wagonList[index])
        co_return;
    const WagenSatz satz = m_zustand.wagonList[index];
    DialogGerippe g = dialogGerippe(this, QStringLiteral("schadcodeDialog"), QStringLiteral("build"),
                                    lfText("Schäden am Wagen"), QColor(0xC6, 0x28, 0x28), 4);
    g.inhalt->addWidget(lfGrau(lfText("Wagennummer: ") + lfNummer(*satz), g.dialog));
    auto* zeilen = new QWidget(g.dialog);
    zeilen->setObjectName(QStringLiteral("schadcodes"));
    auto* zeilenSpalte = new QVBoxLayout(zeilen);
    zeilenSpalte->setContentsMargins(0, 4, 0, 0);
    zeilenSpalte->setSpacing(2);
    g.inhalt->addWidget(zeilen);
    auto fuellen = std::make_shared<std::function<void()>>();
    *fuellen = [selbst, satz, zeilen, zeilenSpalte, weiter = std::weak_ptr<std::function<void()>>(fuellen)] {
        if (!selbst)
            return;
        while (QLayoutItem* eintrag = zeilenSpalte->takeAt(0)) {
            if (QWidget* alt = eintrag->widget())
                alt->deleteLater();
            delete eintrag;
        }
        const QStringList codes = ProListenAktionen::schadcodesVon(*satz);
        if (codes.isEmpty()) {
            QLabel* leer = VeylStyle::label(lfText("Kein Schaden erfasst."), "bodyMedium", zeilen);
            leer->setObjectName(QStringLiteral("keinSchaden"));
            zeilenSpalte->addWidget(leer);
        }
        for (const QString& code : codes) {
            auto* zeile = new QWidget(zeilen);
            zeile->setObjectName(QStringLiteral("schaden_") + code);
            auto* reihe = new QHBoxLayout(zeile);
            reihe->setContentsMargins(0, 2, 0, 2);
            reihe->setSpacing(8);
            auto* schluessel = new VeylIconView(QStringLiteral("build"), 18, zeile);
            schluessel->setColorPicker([](const VeylColors&) { return QColor(0xC6, 0x28, 0x28); });
            reihe->addWidget(schluessel, 0, Qt::AlignTop);
            auto* texte = new QVBoxLayout;
            texte->setSpacing(0);
            texte->addWidget(VeylStyle::label(code, "bodyMedium", zeile));
            const QString beschreibung = ProListenAktionen::schadenTextZu(selbst->m_zustand.schadcodes, code);
            if (!beschreibung.isEmpty()) {
                QLabel* text = lfGrau(beschreibung, zeile);
                text->setWordWrap(true);
                texte->addWidget(text);
            }
            reihe->addLayout(texte, 1);
            auto* entfernen = new VeylIconButton(QStringLiteral("delete"), lfText("Schaden entfernen"), zeile);
            entfernen->setObjectName(QStringLiteral("entfernen"));
            QObject::connect(entfernen, &QAbstractButton::clicked, zeile, [selbst, satz, code, weiter, zeilen] {
                if (!selbst)
                    return;
                const qsizetype i = selbst->m_zustand.wagonList.indexOf(satz);
                if (i < 0)
                    return;
                ProListenAktionen::schadcodeEntfernen(selbst->m_zustand, int(i), code);
                if (const auto neu = weiter.lock())
                    QTimer::singleShot(0, zeilen, [neu] { (*neu)(); });
            });
            reihe->addWidget(entfernen, 0, Qt::AlignVCenter);
            zeilenSpalte->addWidget(zeile);
        }
    };
    (*fuellen)();
    QPushButton* schliessen = VeylStyle::textButton(lfText("Schließen"), g.dialog);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    QObject::connect(schliessen, &QAbstractButton::clicked, g.dialog, &QDialog::accept);
    g.knoepfe->addWidget(schliessen);
    g.dialog->setMinimumWidth(380);
    QCoro::Task<int> warten = dialogAntwort(g.dialog);
    co_await std::move(warten);
    fuellen.reset();
}

QCoro::Task<void> ProListenFlaeche::showDamageHistory(int index)
{
    if (index < 0 || index >= m_zustand.wagonList.size() || !m_zustand.wagonList[index])
        co_return;
    QString nummer = ProListenAktionen::historienNummer(*m_zustand.wagonList[index]);
    QString tenant = lfTenant();
    QPointer<QWidget> kontext(this);
    QCoro::Task<void> zeigen = showDamageHistoryDialog(kontext, std::move(tenant), std::move(nummer));
    co_await std::move(zeigen);
}

QCoro::Task<void> ProListenFlaeche::showWagonSearchDialog(std::function<QCoro::Task<void>(QString)> uebernehmen)
{
    QPointer<ProListenFlaeche> selbst(this);
    if (m_zustand.offlineWagendaten.isEmpty()) {
        melden(lfText("Wagendatenbank wird noch geladen oder ist leer."), kLfOrange, 4000);
        m_zustand.loadAdditionalJsonData();
        if (!selbst || !m_zustand.gezeigt() || m_zustand.offlineWagendaten.isEmpty())
            co_return;
    }
    compat::GenericSearchConfig<VeylMap> c;
    c.title = lfText("Wagen suchen (Endziffern)");
    c.hintText = lfText("Wagennummer eingeben...");
    c.items = m_zustand.offlineWagendaten;
    c.historyKey = QStringLiteral("wagon_search_history");
    c.searchHistoryService = m_verlauf;
    c.noResultsText = lfText("Keine Ergebnisse gefunden");
    c.emptyHistoryText = lfText("Kein Suchverlauf vorhanden");
    c.itemLabel = [](const VeylMap& eintrag) { return eintrag.value(u"wagennummer").textForm().value_or(QString()); };
    c.filter = [](const VeylMap& eintrag, const QString& anfrage) {
        return ProListenAktionen::sucheTrifft(eintrag, anfrage);
    };
    c.itemBuilder = [](QWidget* parent, const VeylMap& eintrag) { return lfSuchEintrag(parent, eintrag); };
    auto* dialog = new compat::GenericSearchDialog<VeylMap>(std::move(c));
    dialog->setObjectName(QStringLiteral("wagenSuche"));
    QCoro::Task<std::optional<VeylMap>> suche = compat::showGenericSearchDialog<VeylMap>(this, dialog);
    const std::optional<VeylMap> gewaehlt = co_await std::move(suche);
    if (!selbst || !gewaehlt || !m_zustand.gezeigt() || !uebernehmen)
        co_return;
    QString nummer = gewaehlt->value(u"wagennummer").textForm().value_or(QString());
    QCoro::Task<void> nachschlagen = uebernehmen(std::move(nummer));
    co_await std::move(nachschlagen);
}

} // namespace veyl::legacy::wagon_list_pro
