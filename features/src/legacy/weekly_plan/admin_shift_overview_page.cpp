#include "legacy/weekly_plan/admin_shift_overview_page.h"

#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/verwaltung_anzeige.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/weekly_plan/dienstplan_meldungen_leiste.h"
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_einstellungen_dialog.h"
#include "legacy/weekly_plan/wochenplan_legende.h"
#include "legacy/weekly_plan/wochenplan_masse.h"
#include "legacy/weekly_plan/wochenplan_menues.h"
#include "legacy/weekly_plan/wochenplan_stand.h"
#include "legacy/weekly_plan/wochenplan_tagesdetails.h"
#include "legacy/weekly_plan/wochenplan_ziehen.h"

#include "adaptive/veyl_context.h"
#include "adaptive/veyl_window.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/catalog/page_factories.h"
#include "home/drawer/veyl_close_wait.h"
#include "legacy/weekly_plan/wochenplan_seiten.h"
#include "prefs/preferences.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_contrast.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAction>
#include <QApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>
#include <QVariantAnimation>
#include <QCalendarWidget>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

namespace WochenplanDatum = ::veyl::roster_admin::WochenplanDatum;
using ::veyl::roster_admin::WochenplanAnsicht;

namespace {

constexpr int kSeiteZoneBreite = 16;
constexpr std::chrono::milliseconds kSeiteBlaetterTakt{1000};

QString seiteAnsichtName(WochenplanAnsicht ansicht)
{
    return ansicht == WochenplanAnsicht::monat ? QStringLiteral("monat") : QStringLiteral("woche");
}

// "Mo 03.03." of a day key; none for a key that is no day.
std::optional<QString> seiteTagText(const QString& schluessel)
{
    const QDate tag = QDate::fromString(schluessel, QStringLiteral("yyyyMMdd"));
    if (!tag.isValid())
        return std::nullopt;
    static const char* const kurz[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QString::fromLatin1(kurz[tag.dayOfWeek() - 1]) + QLatin1Char(' ') + tag.toString(QStringLiteral("dd.MM."));
}

VeylIconButton* seiteKnopf(const QString& icon, const QString& tooltip, bool kompakt, QWidget* eltern)
{
    auto* knopf = new VeylIconButton(icon, tooltip, eltern);
    if (kompakt) {
        knopf->setMinimumTapSize(36);
        knopf->setFixedSize(36, 36);
    }
    return knopf;
}

} // namespace

// A strip over an edge of the grid while a day is dragged: entering it with
// a dragged day starts flipping pages, leaving it stops; it never takes the
// drop and lets the pointer through otherwise.
class WochenplanBlaetterZone : public QWidget {
public:
    WochenplanBlaetterZone(AdminShiftOverviewPage* seite, int richtung, QWidget* eltern)
        : QWidget(eltern), m_seite(seite), m_richtung(richtung)
    {
        setObjectName(QStringLiteral("wochenplan-blaettern-%1").arg(richtung));
        setAcceptDrops(true);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setFixedWidth(kSeiteZoneBreite);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!wochenplanZiehDatenLesen(event->mimeData())) {
            event->ignore();
            return;
        }
        // Accepted only to hear the leave; the drop itself is refused.
        event->acceptProposedAction();
        m_seite->blaetternBeimZiehen(m_richtung);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        event->accept(rect());
        event->setDropAction(Qt::IgnoreAction);
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { m_seite->blaetternStoppen(); }
    void dropEvent(QDropEvent* event) override
    {
        event->ignore();
        m_seite->blaetternStoppen();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor farbe = VeylContext::veylColors(this).highlight.base;
        QColor kante = farbe;
        kante.setAlphaF(0.18);
        farbe.setAlphaF(0);
        QLinearGradient verlauf(m_richtung < 1 ? QPointF(0, 0) : QPointF(width(), 0),
                                m_richtung < 1 ? QPointF(width(), 0) : QPointF(0, 0));
        verlauf.setColorAt(0, kante);
        verlauf.setColorAt(1, farbe);
        p.fillRect(rect(), verlauf);
    }

private:
    AdminShiftOverviewPage* m_seite;
    int m_richtung;
};

// --- Start -----------------------------------------------------------------------

AdminShiftOverviewPage::AdminShiftOverviewPage(DateTime datum, DienstplanVerwaltungDaten daten, QWidget* parent)
    : AdminShiftOverviewPage(std::move(datum), std::move(daten), Optionen(), parent)
{
}

AdminShiftOverviewPage::AdminShiftOverviewPage(DateTime datum, DienstplanVerwaltungDaten daten, Optionen optionen,
                                               QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_optionen(std::move(optionen)), m_rad(m_optionen.radUhr)
{
    setObjectName(QStringLiteral("AdminShiftOverviewPage"));
    setFocusPolicy(Qt::StrongFocus);
    std::function<DateTime()> jetzt = m_optionen.jetzt ? m_optionen.jetzt : [] { return DateTime::now(); };
    m_optionen.jetzt = jetzt;
    m_heute = WochenplanDatum::tag(jetzt());
    m_index = WochenplanDatum::indexFuer(WochenplanAnsicht::woche, m_heute, WochenplanDatum::tag(datum));

    m_stand = new WochenplanStand(m_daten, jetzt, this);
    connect(m_stand, &WochenplanStand::geaendert, this, &AdminShiftOverviewPage::aufbauenPlanen);

    m_speicher = m_optionen.einstellungen ? m_optionen.einstellungen : compat::LegacyDi::find<prefs::Preferences>();

    WochenplanBearbeitung::Umgebung umgebung;
    QPointer<AdminShiftOverviewPage> selbst(this);
    umgebung.fragen = [selbst](WochenplanRueckfrage frage) -> QCoro::Task<bool> {
        if (!selbst)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return veylConfirm(selbst->window(), frage.titel, frage.text, frage.bestaetigen, std::nullopt,
                           frage.destruktiv);
    };
    umgebung.verschiebenFragen = [selbst](WochenplanVerschiebeFrage frage) {
        VerschiebenFrage dialog;
        dialog.frage = frage.frage;
        if (frage.belegterZiel)
            dialog.belegung = belegungText(*frage.belegterZiel);
        dialog.maengel = frage.maengel;
        dialog.bleibtStehen = frage.bleibtStehen;
        dialog.bleibtAmQuelltag = frage.bleibtAmQuelltag;
        dialog.zielStatusBleibt = frage.zielStatusBleibt;
        dialog.quelleStatusBleibt = frage.quelleStatusBleibt;
        dialog.zielName = frage.zielName;
        return verschiebenFragen(QPointer<QWidget>(selbst.data()), std::move(dialog));
    };
    umgebung.melden = [selbst](WochenplanMeldung meldung) {
        if (selbst)
            selbst->meldung(meldung);
    };
    umgebung.dienstplanOeffnen = [selbst](compat::AppUser mitarbeiter, DateTime tag) {
        if (selbst)
            selbst->dienstplanOeffnen(mitarbeiter, tag);
    };
    umgebung.einstellungen = m_speicher;
    m_bearbeitung = new WochenplanBearbeitung(*m_stand, m_daten, std::move(umgebung), this);
    connect(m_bearbeitung, &WochenplanBearbeitung::geaendert, this, &AdminShiftOverviewPage::aufbauenPlanen);

    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    // The window's width chooses the bars, so the bars never hold it wide.
    m_spalte->setSizeConstraint(QLayout::SetNoConstraint);
    m_meldungen = new DienstplanMeldungenLeiste(tage().first(), tage().last(), std::nullopt, m_daten.ruduvuza(), this);
    m_bereich = new QWidget(this);
    m_bereich->setObjectName(QStringLiteral("wochenplanBereich"));
    auto* bereichSpalte = new QVBoxLayout(m_bereich);
    bereichSpalte->setContentsMargins(0, 0, 0, 0);
    m_bereich->installEventFilter(this);

    aufbauen();
    detach(starten(), this, QStringLiteral("Wochenplan: Start"));
}

AdminShiftOverviewPage::~AdminShiftOverviewPage()
{
    if (m_rueckMeldungOffen) {
        m_rueckMeldungOffen = false;
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
            host->dismiss();
    }
    blaetternStoppen();
    m_stand->dispose();
}

QCoro::Task<void> AdminShiftOverviewPage::starten()
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    if (m_speicher) {
        try {
            m_einstellungen = WochenplanEinstellungenSpeicher::laden(*m_speicher, m_daten.ruduvuza());
        } catch (const std::exception& fehler) {
            qDebug().noquote() << "Wochenplan: Einstellungen nicht lesbar: " + QString::fromUtf8(fehler.what());
        }
    }
    m_filter = m_filter.mitAusgeblendet(m_einstellungen.ausgeblendet());
    aufbauen();
    m_stand->setEigeneBetriebe(eigeneBetriebe());
    detach(m_stand->freigabenLaden(), this, QStringLiteral("Wochenplan: Freigaben"));
    detach(m_stand->grenzenLaden(), this, QStringLiteral("Wochenplan: Grenzen"));
    detach(m_stand->qualifikationLaden(), this, QStringLiteral("Wochenplan: Qualifikation"));
    kurznamenLaden();
    const bool inaktive = m_einstellungen.inaktiveZeigen();
    const auto rollen = m_einstellungen.rollen();
    co_await m_stand->mitarbeiterLaden(inaktive, rollen);
    if (!selbst)
        co_return;
}

void AdminShiftOverviewPage::kurznamenLaden()
{
    QMap<QString, QString> kurznamen = ::veyl::legacy::roster_admin::bahnhofsKuerzel({});
    if (kurznamen.isEmpty())
        return;
    m_kurznamen = std::move(kurznamen);
    aufbauen();
}

QStringList AdminShiftOverviewPage::eigeneBetriebe() const
{
    const std::optional<VeylSession> sitzung = m_daten.ruduvuza().sitzung();
    if (!sitzung)
        return {};
    return {sitzung->tenant().value()};
}

// --- Questions of the page --------------------------------------------------------

QDate AdminShiftOverviewPage::datumMinimum()
{
    return QDate(2020, 1, 1);
}

QDate AdminShiftOverviewPage::datumMaximum(const QDate& heute)
{
    return QDate(heute.year() + 5, 12, 31);
}

QDate AdminShiftOverviewPage::datumStart(const QDate& bezug, const QDate& heute)
{
    return std::clamp(bezug, datumMinimum(), datumMaximum(heute));
}

QList<DateTime> AdminShiftOverviewPage::tage() const
{
    return WochenplanDatum::tageDerSeite(m_ansicht, m_heute, m_index);
}

QString AdminShiftOverviewPage::titel() const
{
    return WochenplanDatum::titel(m_ansicht, m_heute, m_index);
}

QString AdminShiftOverviewPage::schluessel() const
{
    return WochenplanStand::seitenSchluessel(m_ansicht, tage().first());
}

QList<compat::AppUser> AdminShiftOverviewPage::sichtbare() const
{
    const QString seite = schluessel();
    const WochenplanStand* stand = m_stand;
    return WochenplanAuswahl::anwenden(
        m_stand->mitarbeiter(), [stand, seite](const QString& id, const DateTime& tag) { return stand->bekannt(seite, id, tag); },
        m_filter, [stand](const QString& id, const DateTime& tag) { return stand->tag(id, tag); }, tage());
}

int AdminShiftOverviewPage::konflikte(const QList<DateTime>& tage) const
{
    const WochenplanStand* stand = m_stand;
    const auto modell = [stand](const QString& id, const DateTime& tag) { return stand->tag(id, tag); };
    int anzahl = 0;
    for (const compat::AppUser& konto : m_stand->mitarbeiter()) {
        if (m_filter.ausgeblendet().contains(konto.id) || !MitarbeiterGruppen::enthaelt(m_filter.gruppe(), konto))
            continue;
        if (WochenplanAuswahl::hatKonflikt(konto.id, tage, modell))
            ++anzahl;
    }
    return anzahl;
}

bool AdminShiftOverviewPage::breit() const
{
    return width() >= VeylWindowClasses::minWidth(VeylWindowClass::medium);
}

QString AdminShiftOverviewPage::zweiteZeile(const compat::AppUser& konto) const
{
    return WochenplanAuswahl::zweiteZeile(konto, m_stand->inaktiv(konto), m_stand->namenszusaetze().value(konto.id));
}

DateTime AdminShiftOverviewPage::bezugFuerName() const
{
    return WochenplanDatum::bezugstag(m_ansicht, m_heute, m_index, m_heute);
}

QWidget* AdminShiftOverviewPage::blaetterZone(int richtung) const
{
    if (!m_ziehtEintrag)
        return nullptr;
    return richtung < 1 ? static_cast<QWidget*>(m_zoneZurueck) : static_cast<QWidget*>(m_zoneVor);
}

// --- Building -------------------------------------------------------------------

void AdminShiftOverviewPage::aufbauenPlanen()
{
    if (m_aufbauGeplant)
        return;
    m_aufbauGeplant = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_aufbauGeplant)
                aufbauen();
        },
        Qt::QueuedConnection);
}

void AdminShiftOverviewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    int klasse = 0;
    for (VeylWindowClass k : {VeylWindowClass::medium, VeylWindowClass::expanded})
        if (width() >= VeylWindowClasses::minWidth(k))
            ++klasse;
    if (klasse != m_fensterKlasse)
        aufbauen();
    else if (m_raster)
        rasterAufbauen(m_bereich->width());
    zonenSetzen();
}

QWidget* AdminShiftOverviewPage::rueckKnopf(bool kompakt, QWidget* eltern)
{
    auto* knopf = seiteKnopf(QStringLiteral("undo"), m_bearbeitung->rueckTitel(), kompakt, eltern);
    knopf->setObjectName(QStringLiteral("wochenplan-rueck-knopf"));
    knopf->setEnabled(!m_bearbeitung->beschaeftigt());
    connect(knopf, &QAbstractButton::clicked, this,
            [this] { detach(m_bearbeitung->rueckgaengigLetztes(), this, QStringLiteral("Wochenplan: Rückgängig")); });
    return knopf;
}

QWidget* AdminShiftOverviewPage::konfliktKnopf(int anzahl, bool kompakt, QWidget* eltern)
{
    const bool an = m_filter.nurKonflikte();
    auto* knopf = seiteKnopf(an ? QStringLiteral("warning") : QStringLiteral("warning_amber"),
                             an ? QStringLiteral("Alle anzeigen") : QStringLiteral("Nur Konflikte anzeigen"), kompakt,
                             eltern);
    knopf->setObjectName(QStringLiteral("wochenplan-konflikte-knopf"));
    knopf->setCheckable(true);
    knopf->setChecked(an);
    connect(knopf, &QAbstractButton::clicked, this,
            [this] { filterSetzen(m_filter.mitNurKonflikten(!m_filter.nurKonflikte())); });
    if (anzahl <= 0)
        return knopf;
    // The count as a badge in the critical colour over the button's corner.
    auto* plakette = new QLabel(QString::number(anzahl), knopf);
    plakette->setObjectName(QStringLiteral("wochenplan-konflikte-zahl"));
    const VeylColorRole& rolle = VeylContext::veylColors(this).danger;
    const QColor schrift = VeylContrast::readableOn(rolle.base, Qt::black, Qt::white);
    plakette->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 0 4px; "
                                           "font-size: 10px; font-weight: bold; }")
                                .arg(rolle.base.name(), schrift.name()));
    plakette->setAlignment(Qt::AlignCenter);
    plakette->adjustSize();
    plakette->move(std::max(0, knopf->sizeHint().width() - plakette->width()), 0);
    return knopf;
}

QWidget* AdminShiftOverviewPage::menueKnopf(bool kompakt, QWidget* eltern)
{
    auto* knopf = seiteKnopf(QStringLiteral("more_vert"), QStringLiteral("Menü"), kompakt, eltern);
    knopf->setObjectName(QStringLiteral("wochenplan-menue"));
    connect(knopf, &QAbstractButton::clicked, this, [this, knopf] {
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("wochenplanMenue"));
        menue->setAttribute(Qt::WA_DeleteOnClose);
        for (const MenueEintrag& eintrag : menueEintraege()) {
            if (eintrag.trenner) {
                menue->addSeparator();
                continue;
            }
            QAction* aktion = menue->addAction(VeylIcons::icon(eintrag.icon, palette().text().color(), 20), eintrag.text);
            aktion->setEnabled(eintrag.aktiv);
            if (eintrag.haken) {
                aktion->setCheckable(true);
                aktion->setChecked(*eintrag.haken);
            }
            const QString wert = eintrag.wert;
            connect(aktion, &QAction::triggered, this, [this, wert] { menueWaehlen(wert); });
        }
        menue->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
    });
    return knopf;
}

QList<AdminShiftOverviewPage::MenueEintrag> AdminShiftOverviewPage::menueEintraege() const
{
    QList<MenueEintrag> eintraege;
    const bool monat = m_ansicht == WochenplanAnsicht::monat;
    eintraege.append({QStringLiteral("ansicht"), monat ? QStringLiteral("Wochenansicht") : QStringLiteral("Monatsansicht"),
                      monat ? QStringLiteral("view_week") : QStringLiteral("calendar_month")});
    eintraege.append({QStringLiteral("datum"), QStringLiteral("Datum wählen …"), QStringLiteral("event")});
    eintraege.append({QStringLiteral("heute"), QStringLiteral("Heute"), QStringLiteral("today"),
                      m_index != WochenplanDatum::kAnkerIndex});
    eintraege.append({QStringLiteral("konflikte"), QStringLiteral("Nur Konflikte"),
                      m_filter.nurKonflikte() ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                      true, m_filter.nurKonflikte()});
    eintraege.append({QStringLiteral("anpassen"), QStringLiteral("Ansicht anpassen …"), QStringLiteral("tune")});
    eintraege.append({QStringLiteral("legende"), QStringLiteral("Legende"), QStringLiteral("info")});
    eintraege.append({QStringLiteral("neu"), QStringLiteral("Neu laden"), QStringLiteral("refresh")});
    if (m_bearbeitung->rueckText())
        eintraege.append({QStringLiteral("rueck"), m_bearbeitung->rueckTitel(), QStringLiteral("undo")});
    if (m_filter.aktiv())
        eintraege.append({QStringLiteral("filterAus"), QStringLiteral("Filter zurücksetzen"),
                          QStringLiteral("filter_alt_off")});
    if (!m_filter.ausgeblendet().isEmpty())
        eintraege.append({QStringLiteral("einblenden"),
                          QStringLiteral("Ausgeblendete einblenden (%1)").arg(m_filter.ausgeblendet().size()),
                          QStringLiteral("visibility")});
    const bool verzeichnis = m_stand->ausVerzeichnis();
    eintraege.append({QStringLiteral("inaktive"),
                      verzeichnis ? QStringLiteral("Inaktive Konten zeigen (nur mit Verwaltungsrecht)")
                                  : QStringLiteral("Inaktive Konten zeigen"),
                      QStringLiteral("person_off"), !verzeichnis, m_einstellungen.inaktiveZeigen()});
    const bool alle = m_einstellungen.rollen() == WochenplanStand::MitarbeiterRollen::alle;
    eintraege.append({QStringLiteral("alle"), QStringLiteral("Alle Konten (auch Büro)"), QStringLiteral("groups"), true,
                      alle});
    MenueEintrag trenner;
    trenner.trenner = true;
    eintraege.append(trenner);
    QList<compat::MenuEntry> global = compat::MyPopupMenuItems::itemsTopFor(const_cast<AdminShiftOverviewPage*>(this));
    global += compat::GlobalPopupMenu::livingUiItems();
    global.append(compat::MyPopupMenuItems::logout());
    for (const compat::MenuEntry& eintrag : global)
        eintraege.append({QStringLiteral("g:") + eintrag->value,
                          compat::GlobalPopupMenu::label(const_cast<AdminShiftOverviewPage*>(this), *eintrag),
                          eintrag->icon});
    return eintraege;
}

void AdminShiftOverviewPage::menueWaehlen(const QString& wert)
{
    if (wert == QLatin1String("ansicht")) {
        ansichtWechseln(m_ansicht == WochenplanAnsicht::monat ? WochenplanAnsicht::woche : WochenplanAnsicht::monat);
    } else if (wert == QLatin1String("datum")) {
        detach(datumWaehlen(), this, QStringLiteral("Wochenplan: Datum"));
    } else if (wert == QLatin1String("heute")) {
        zuHeute();
    } else if (wert == QLatin1String("konflikte")) {
        filterSetzen(m_filter.mitNurKonflikten(!m_filter.nurKonflikte()));
    } else if (wert == QLatin1String("anpassen")) {
        EinstellungenAufrufe aufrufe;
        QPointer<AdminShiftOverviewPage> selbst(this);
        aufrufe.uebernehmen = [selbst](const WochenplanEinstellungen& neu) {
            if (selbst)
                detach(selbst->einstUebernehmen(neu), selbst, QStringLiteral("Wochenplan: Ansicht"));
        };
        aufrufe.einstellungen = [selbst] { return selbst ? selbst->m_einstellungen : WochenplanEinstellungen(); };
        aufrufe.filter = [selbst] { return selbst ? selbst->m_filter : WochenplanFilter(); };
        aufrufe.nurKollegen = m_stand->ausVerzeichnis();
        aufrufe.sortierungSetzen = [selbst](SortOption sortierung) {
            if (selbst)
                selbst->filterSetzen(selbst->m_filter.mitSortierung(sortierung));
        };
        detach(einstellungenZeigen(QPointer<QWidget>(this), std::move(aufrufe)), this,
               QStringLiteral("Wochenplan: Ansicht anpassen"));
    } else if (wert == QLatin1String("legende")) {
        detach(legendeZeigen(QPointer<QWidget>(this)), this, QStringLiteral("Wochenplan: Legende"));
    } else if (wert == QLatin1String("neu")) {
        detach(neuLaden(), this, QStringLiteral("Wochenplan: Neu laden"));
    } else if (wert == QLatin1String("rueck")) {
        detach(m_bearbeitung->rueckgaengigLetztes(), this, QStringLiteral("Wochenplan: Rückgängig"));
    } else if (wert == QLatin1String("filterAus")) {
        filterZuruecksetzen();
    } else if (wert == QLatin1String("einblenden")) {
        filterSetzen(m_filter.mitAusgeblendet({}));
    } else if (wert == QLatin1String("inaktive")) {
        if (!m_stand->ausVerzeichnis()) {
            WochenplanEinstellungen::Aenderung aenderung;
            aenderung.inaktiveZeigen = !m_einstellungen.inaktiveZeigen();
            detach(einstUebernehmen(m_einstellungen.copyWith(aenderung)), this, QStringLiteral("Wochenplan: Konten"));
        }
    } else if (wert == QLatin1String("alle")) {
        WochenplanEinstellungen::Aenderung aenderung;
        aenderung.rollen = m_einstellungen.rollen() == WochenplanStand::MitarbeiterRollen::alle
                               ? WochenplanStand::MitarbeiterRollen::einsatzpersonal
                               : WochenplanStand::MitarbeiterRollen::alle;
        detach(einstUebernehmen(m_einstellungen.copyWith(aenderung)), this, QStringLiteral("Wochenplan: Konten"));
    } else if (wert.startsWith(QLatin1String("g:"))) {
        QList<compat::MenuEntry> global = compat::MyPopupMenuItems::itemsTopFor(this);
        global += compat::GlobalPopupMenu::livingUiItems();
        global.append(compat::MyPopupMenuItems::logout());
        for (const compat::MenuEntry& eintrag : global)
            if (QStringLiteral("g:") + eintrag->value == wert) {
                detach(compat::GlobalPopupMenu::handle(this, eintrag), this, QStringLiteral("Wochenplan: Menü"));
                return;
            }
    }
}

QList<WochenplanFilterChip> AdminShiftOverviewPage::filterChips() const
{
    QList<WochenplanFilterChip> chips;
    if (!m_filter.aktiv())
        return chips;
    QPointer<AdminShiftOverviewPage> selbst(const_cast<AdminShiftOverviewPage*>(this));
    const auto setzen = [selbst](std::function<WochenplanFilter(const WochenplanFilter&)> aenderung) {
        return [selbst, aenderung] {
            if (selbst)
                selbst->filterSetzen(aenderung(selbst->m_filter));
        };
    };
    if (m_filter.gruppe() != MitarbeiterGruppe::alle) {
        static const QMap<MitarbeiterGruppe, QString> symbole{{MitarbeiterGruppe::lokfuehrer, QStringLiteral("train")},
                                                              {MitarbeiterGruppe::kastelor, QStringLiteral("build")},
                                                              {MitarbeiterGruppe::teamleitung,
                                                               QStringLiteral("supervisor_account")}};
        const int anzahl = MitarbeiterGruppen::zaehlen(m_stand->mitarbeiter()).value(m_filter.gruppe(), 0);
        chips.append({gruppenText(m_filter.gruppe(), anzahl, veylTexts()),
                      setzen([](const WochenplanFilter& f) { return f.mitGruppe(MitarbeiterGruppe::alle); }),
                      symbole.value(m_filter.gruppe())});
    }
    if (m_filter.nurKonflikte())
        chips.append({QStringLiteral("Nur Konflikte"),
                      setzen([](const WochenplanFilter& f) { return f.mitNurKonflikten(false); }),
                      QStringLiteral("warning")});
    if (!m_filter.ausgeblendet().isEmpty())
        chips.append({QStringLiteral("%1 ausgeblendet").arg(m_filter.ausgeblendet().size()),
                      setzen([](const WochenplanFilter& f) { return f.mitAusgeblendet({}); }),
                      QStringLiteral("visibility_off")});
    for (auto it = m_filter.tagesFilter().cbegin(); it != m_filter.tagesFilter().cend(); ++it) {
        const std::optional<QString> tag = seiteTagText(it.key());
        if (!tag || it.value() == FilterOption::all)
            continue;
        const QString schluessel = it.key();
        chips.append({*tag + QStringLiteral(": ") +
                          (it.value() == FilterOption::availableOnly ? QStringLiteral("einplanbar")
                                                                     : QStringLiteral("Bereitschaft")),
                      setzen([schluessel](const WochenplanFilter& f) {
                          return f.mitTagesFilter(schluessel, FilterOption::all);
                      }),
                      QStringLiteral("filter_alt")});
    }
    if (m_filter.sortTag()) {
        if (const std::optional<QString> tag = seiteTagText(*m_filter.sortTag()))
            chips.append({QStringLiteral("Sortiert: ") + *tag,
                          setzen([](const WochenplanFilter& f) { return f.mitSortTag(std::nullopt); }),
                          QStringLiteral("sort")});
    }
    return chips;
}

WochenplanAufrufe AdminShiftOverviewPage::aufrufe()
{
    WochenplanAufrufe a;
    QPointer<AdminShiftOverviewPage> selbst(this);
    a.zelleTippen = [selbst](const compat::AppUser& konto, const DateTime& tag) {
        if (selbst)
            detach(selbst->zelleTippen(konto, tag), selbst, QStringLiteral("Wochenplan: Tag"));
    };
    a.zellMenue = [selbst](const compat::AppUser& konto, const DateTime& tag, const QPoint& global) {
        if (selbst)
            detach(selbst->zellMenue(konto, tag, global), selbst, QStringLiteral("Wochenplan: Zellmenü"));
    };
    a.verschieben = [selbst](const ShiftDragData& daten, const compat::AppUser& ziel, const DateTime& tag) {
        if (selbst)
            detach(selbst->verschieben(daten, ziel, tag), selbst, QStringLiteral("Wochenplan: Verschieben"));
    };
    a.dienstplanOeffnen = [selbst](const compat::AppUser& konto) {
        if (selbst)
            selbst->dienstplanOeffnen(konto, selbst->bezugFuerName());
    };
    a.namensMenue = [selbst](const compat::AppUser& konto, const QPoint& global) {
        if (selbst)
            detach(selbst->namensMenue(konto, global), selbst, QStringLiteral("Wochenplan: Namensmenü"));
    };
    a.kopfTippen = [selbst](const DateTime& tag) {
        if (selbst)
            detach(selbst->kopfTippen(tag), selbst, QStringLiteral("Wochenplan: Tageskopf"));
    };
    a.blaettern = [selbst](int richtung) {
        if (!selbst)
            return;
        if (richtung < 1)
            selbst->zurueck();
        else
            selbst->vor();
    };
    a.ziehen = [selbst](bool zieht) {
        if (selbst)
            selbst->ziehen(zieht);
    };
    a.filterZuruecksetzen = [selbst] {
        if (selbst)
            selbst->filterZuruecksetzen();
    };
    return a;
}

WochenplanSeite::Eingaben AdminShiftOverviewPage::eingaben(double breite) const
{
    WochenplanSeite::Eingaben e;
    e.stand = m_stand;
    e.ansicht = m_ansicht;
    e.tage = tage();
    e.titel = titel();
    e.breite = breite;
    e.masse = WochenplanMasse::berechne(m_ansicht, m_einstellungen, int(e.tage.size()), breite, 1.0);
    e.einstellungen = m_einstellungen;
    e.filter = m_filter;
    e.heute = m_heute;
    e.kurznamen = m_kurznamen;
    e.auswahl = m_auswahl;
    e.ziehtGerade = m_ziehtEintrag;
    e.zeilenVersatz = m_zeilenVersatz;
    QPointer<AdminShiftOverviewPage> selbst(const_cast<AdminShiftOverviewPage*>(this));
    e.versatzGeaendert = [selbst](double versatz) {
        if (selbst)
            selbst->m_zeilenVersatz = versatz;
    };
    e.breit = width() >= VeylWindowClasses::minWidth(VeylWindowClass::expanded);
    return e;
}

void AdminShiftOverviewPage::rasterAufbauen(double breite)
{
    const QString schluessel =
        QStringLiteral("wochenplan-seite-") + seiteAnsichtName(m_ansicht) + QLatin1Char('-') + QString::number(m_index);
    WochenplanSeite::Eingaben e = eingaben(std::max(1.0, breite));
    e.aufrufe = aufrufe();
    if (m_raster && m_rasterSchluessel == schluessel) {
        m_raster->setEingaben(std::move(e));
        return;
    }
    if (m_raster) {
        m_raster->hide();
        m_raster->deleteLater();
    }
    WochenplanSeite::Umgebung umgebung;
    umgebung.timer = m_optionen.zeitgeber;
    umgebung.ziehenAusfuehren = m_optionen.ziehenAusfuehren;
    m_raster = new WochenplanSeite(std::move(e), std::move(umgebung), m_bereich);
    m_raster->setObjectName(schluessel);
    m_rasterSchluessel = schluessel;
    m_bereich->layout()->addWidget(m_raster);
    // The wheel goes through the page first: a flip is throttled here.
    m_raster->namenSpalte()->installEventFilter(this);
    m_raster->tagesFlaeche()->installEventFilter(this);
    m_raster->show();
    if (!m_zoneZurueck) {
        m_zoneZurueck = new WochenplanBlaetterZone(this, -1, m_bereich);
        m_zoneVor = new WochenplanBlaetterZone(this, 1, m_bereich);
    }
    zonenSetzen();
}

void AdminShiftOverviewPage::zonenSetzen()
{
    if (!m_zoneZurueck)
        return;
    const double namen = WochenplanMasse::berechne(m_ansicht, m_einstellungen, 7, m_bereich->width(), 1.0).namenBreite();
    m_zoneZurueck->setGeometry(int(namen), 0, kSeiteZoneBreite, m_bereich->height());
    m_zoneVor->setGeometry(m_bereich->width() - kSeiteZoneBreite, 0, kSeiteZoneBreite, m_bereich->height());
    m_zoneZurueck->setVisible(m_ziehtEintrag);
    m_zoneVor->setVisible(m_ziehtEintrag);
    m_zoneZurueck->raise();
    m_zoneVor->raise();
}

QWidget* AdminShiftOverviewPage::koerperBauen(QWidget* eltern)
{
    auto* koerper = new QWidget(eltern);
    auto* spalte = new QVBoxLayout(koerper);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->addStretch(1);
    const auto mitte = [&](QWidget* w) { spalte->addWidget(w, 0, Qt::AlignHCenter); };
    if (m_stand->mitarbeiterFehler()) {
        koerper->setObjectName(QStringLiteral("wochenplanFehler"));
        mitte(new QLabel(QStringLiteral("Die Mitarbeiter konnten nicht geladen werden."), koerper));
        auto* fehler = new QLabel(WochenplanBearbeitung::fehlerText(m_stand->mitarbeiterFehler()), koerper);
        fehler->setWordWrap(true);
        QFont klein = fehler->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        fehler->setFont(klein);
        mitte(fehler);
        auto* erneut = new QPushButton(QStringLiteral("Erneut laden"), koerper);
        erneut->setObjectName(QStringLiteral("wochenplanErneutLaden"));
        connect(erneut, &QPushButton::clicked, this, [this] {
            detach(m_stand->mitarbeiterLaden(m_einstellungen.inaktiveZeigen(), m_einstellungen.rollen()), this,
                   QStringLiteral("Wochenplan: Mitarbeiter"));
        });
        mitte(erneut);
    } else if (m_stand->mitarbeiterLaedt()) {
        koerper->setObjectName(QStringLiteral("wochenplanWarten"));
        auto* kreis = new VeylCircularProgress(40, 4, koerper);
        kreis->setValue(std::nullopt);
        mitte(kreis);
    } else {
        koerper->setObjectName(QStringLiteral("wochenplanLeer"));
        mitte(new QLabel(QStringLiteral("Keine Mitarbeiter."), koerper));
        if (m_einstellungen.rollen() != WochenplanStand::MitarbeiterRollen::alle) {
            auto* alle = new QPushButton(QStringLiteral("Alle Konten zeigen"), koerper);
            alle->setObjectName(QStringLiteral("wochenplanAlleKonten"));
            connect(alle, &QPushButton::clicked, this, [this] {
                WochenplanEinstellungen::Aenderung aenderung;
                aenderung.rollen = WochenplanStand::MitarbeiterRollen::alle;
                detach(einstUebernehmen(m_einstellungen.copyWith(aenderung)), this,
                       QStringLiteral("Wochenplan: Konten"));
            });
            mitte(alle);
        }
        if (!m_einstellungen.inaktiveZeigen() && !m_stand->ausVerzeichnis()) {
            auto* inaktive = new QPushButton(QStringLiteral("Inaktive Konten zeigen"), koerper);
            inaktive->setObjectName(QStringLiteral("wochenplanInaktive"));
            connect(inaktive, &QPushButton::clicked, this, [this] {
                WochenplanEinstellungen::Aenderung aenderung;
                aenderung.inaktiveZeigen = true;
                detach(einstUebernehmen(m_einstellungen.copyWith(aenderung)), this,
                       QStringLiteral("Wochenplan: Konten"));
            });
            mitte(inaktive);
        }
    }
    spalte->addStretch(1);
    return koerper;
}

void AdminShiftOverviewPage::aufbauen()
{
    m_aufbauGeplant = false;
    const bool istBreit = breit();
    const bool erweitert = width() >= VeylWindowClasses::minWidth(VeylWindowClass::expanded);
    m_fensterKlasse = (istBreit ? 1 : 0) + (erweitert ? 1 : 0);
    const int konfliktAnzahl = konflikte(tage());
    const bool mitRueck = m_bearbeitung->rueckText().has_value();

    // The bars are rebuilt; the report bar and the grid stay.
    if (m_kopf) {
        // Hidden and nameless at once (a button of it may be sending its
        // click now), deleted once control is back in the event loop; it
        // stays a child so that it never outlives the page.
        m_spalte->removeWidget(m_kopf);
        m_kopf->hide();
        m_kopf->setObjectName(QString());
        m_kopf->deleteLater();
    }
    m_kopf = new QWidget(this);
    m_kopf->setObjectName(QStringLiteral("wochenplanKopf"));
    auto* kopf = new QVBoxLayout(m_kopf);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->setSpacing(0);
    m_spalte->insertWidget(0, m_kopf);

    auto* appBar = new VeylAppBar(istBreit ? QString() : QStringLiteral("Wochenübersicht"), m_kopf);
    appBar->setObjectName(QStringLiteral("wochenplanAppBar"));
    auto* zurueckKnopf = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), appBar);
    connect(zurueckKnopf, &QAbstractButton::clicked, this, [this] { roster_admin::seiteSchliessen(this); });
    appBar->setLeading(zurueckKnopf);
    QPointer<AdminShiftOverviewPage> selbst(this);
    const auto datumAuf = [selbst] {
        if (selbst)
            detach(selbst->datumWaehlen(), selbst, QStringLiteral("Wochenplan: Datum"));
    };
    if (istBreit) {
        WochenplanTitelDaten titelDaten{titel(), m_ansicht, [this] { zurueck(); }, [this] { vor(); }, datumAuf};
        auto* titelBlock = new WochenplanTitel(titelDaten, appBar);
        appBar->titleLabel()->hide();
        appBar->addAction(titelBlock);
        appBar->setMinimumHeight(84);
        if (mitRueck)
            appBar->addAction(rueckKnopf(false, appBar));
        const std::function<DateTime()> jetzt = m_optionen.jetzt;
        appBar->addAction(new WochenplanUhr(m_einstellungen.uhrSekunden(), m_optionen.zeitgeber,
                                            [jetzt] { return jetzt().toQDateTime(); }, appBar));
        auto* datum = new VeylIconButton(QStringLiteral("event"), QStringLiteral("Datum"), appBar);
        datum->setObjectName(QStringLiteral("wochenplan-datum"));
        connect(datum, &QAbstractButton::clicked, this, datumAuf);
        appBar->addAction(datum);
        if (erweitert) {
            auto* neu = new VeylIconButton(QStringLiteral("refresh"), QStringLiteral("Neu laden"), appBar);
            neu->setObjectName(QStringLiteral("wochenplan-neu"));
            connect(neu, &QAbstractButton::clicked, this,
                    [this] { detach(neuLaden(), this, QStringLiteral("Wochenplan: Neu laden")); });
            appBar->addAction(neu);
        }
        auto* anpassen = new VeylIconButton(QStringLiteral("tune"), QStringLiteral("Ansicht anpassen"), appBar);
        anpassen->setObjectName(QStringLiteral("wochenplan-anpassen"));
        connect(anpassen, &QAbstractButton::clicked, this, [this] { menueWaehlen(QStringLiteral("anpassen")); });
        appBar->addAction(anpassen);
        appBar->addAction(menueKnopf(false, appBar));
    } else {
        if (mitRueck)
            appBar->addAction(rueckKnopf(false, appBar));
        appBar->addAction(konfliktKnopf(konfliktAnzahl, false, appBar));
        appBar->addAction(menueKnopf(false, appBar));
    }
    kopf->addWidget(appBar);

    WochenplanLeisteDaten leiste;
    leiste.titel = titel();
    leiste.ansicht = m_ansicht;
    leiste.heuteMoeglich = m_index != WochenplanDatum::kAnkerIndex;
    leiste.onZurueck = [this] { zurueck(); };
    leiste.onVor = [this] { vor(); };
    leiste.onHeute = [this] { zuHeute(); };
    leiste.onDatum = datumAuf;
    leiste.nurKonflikte = m_filter.nurKonflikte();
    leiste.konflikte = konfliktAnzahl;
    if (istBreit) {
        leiste.onAnsicht = [this](WochenplanAnsicht neu) { ansichtWechseln(neu); };
        leiste.onNurKonflikte = [this](bool an) { filterSetzen(m_filter.mitNurKonflikten(an)); };
        leiste.ohneBlaettern = true;
    }
    auto* planLeiste = new WochenplanLeiste(std::move(leiste), m_kopf);
    planLeiste->setObjectName(QStringLiteral("wochenplanLeiste"));
    kopf->addWidget(planLeiste);

    auto* fortschritt = new QProgressBar(m_kopf);
    fortschritt->setObjectName(QStringLiteral("wochenplanFortschritt"));
    fortschritt->setFixedHeight(2);
    fortschritt->setTextVisible(false);
    const std::optional<WochenplanSeitenLage> lage = m_stand->seite(schluessel());
    const bool laedt = m_stand->mitarbeiterLaedt() || (lage && lage->laedt);
    fortschritt->setRange(0, laedt ? 0 : 1);
    fortschritt->setValue(0);
    if (!laedt)
        fortschritt->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; } "
                                                  "QProgressBar::chunk { background: transparent; }"));
    kopf->addWidget(fortschritt);

    if (!m_stand->mitarbeiter().isEmpty() || m_filter.gruppe() != MitarbeiterGruppe::alle) {
        auto* gruppen = new WochenplanGruppenLeiste(
            m_filter.gruppe(), MitarbeiterGruppen::zaehlen(m_stand->mitarbeiter()),
            [selbst](MitarbeiterGruppe gruppe) {
                if (selbst)
                    selbst->filterSetzen(selbst->m_filter.mitGruppe(gruppe));
            },
            m_kopf);
        kopf->addWidget(gruppen);
    }
    const QList<DateTime> seitenTage = tage();
    m_meldungen->setBereich(seitenTage.first(), seitenTage.last(), std::nullopt);
    if (m_spalte->indexOf(m_meldungen) < 0)
        m_spalte->insertWidget(1, m_meldungen);
    const QList<WochenplanFilterChip> chips = filterChips();
    if (m_filter.aktiv() && !chips.isEmpty()) {
        auto* zeile = new WochenplanFilterzeile(int(sichtbare().size()), int(m_stand->mitarbeiter().size()), chips,
                                                [this] { filterZuruecksetzen(); }, m_kopf);
        zeile->setObjectName(QStringLiteral("wochenplanFilterzeile"));
        kopf->addWidget(zeile);
    }

    // The body: the grid once employees are loaded, else a state of its own.
    const bool mitRaster = !m_stand->mitarbeiterFehler() && !m_stand->mitarbeiter().isEmpty();
    if (m_koerper) {
        m_spalte->removeWidget(m_koerper);
        m_koerper->hide();
        m_koerper->setObjectName(QString());
        m_koerper->deleteLater();
        m_koerper = nullptr;
    }
    if (mitRaster) {
        if (m_spalte->indexOf(m_bereich) < 0)
            m_spalte->addWidget(m_bereich, 1);
        m_bereich->show();
        rasterAufbauen(m_bereich->width() > 0 ? m_bereich->width() : width());
    } else {
        m_bereich->hide();
        m_koerper = koerperBauen(this);
        m_spalte->addWidget(m_koerper, 1);
    }
    emit neuAufgebaut();
}

// --- Navigation -----------------------------------------------------------------

void AdminShiftOverviewPage::seitenWechsel()
{
    m_auswahl.reset();
    aufbauen();
}

void AdminShiftOverviewPage::geheZu(int index, bool animiert)
{
    if (index == m_index)
        return;
    const int richtung = index > m_index ? 1 : -1;
    // One page on slides the old page out (220 ms, ease-out cubic) unless
    // the user or the platform asks for less motion; the new page is in
    // place at once, so input never waits for the picture.
    const bool gleiten = animiert && std::abs(index - m_index) == 1 && m_raster && m_raster->isVisible() &&
                         VeylContext::theme(this)->components.animatedTransitions;
    QPixmap alt;
    if (gleiten)
        alt = m_raster->grab();
    m_index = index;
    seitenWechsel();
    delete m_bereich->findChild<QLabel*>(QStringLiteral("wochenplanBlaettern"), Qt::FindDirectChildrenOnly);
    if (!gleiten || !m_raster)
        return;
    auto* bild = new QLabel(m_bereich);
    bild->setObjectName(QStringLiteral("wochenplanBlaettern"));
    bild->setAttribute(Qt::WA_TransparentForMouseEvents);
    bild->setPixmap(alt);
    const QRect start = m_raster->geometry().isValid() ? m_raster->geometry() : m_bereich->rect();
    bild->setGeometry(start);
    bild->show();
    bild->raise();
    auto* animation = new QVariantAnimation(bild);
    animation->setDuration(220);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, bild, [bild, start, richtung](const QVariant& wert) {
        bild->move(start.x() - richtung * int(wert.toDouble() * start.width()), start.y());
    });
    connect(animation, &QVariantAnimation::finished, bild, &QObject::deleteLater);
    animation->start();
}

void AdminShiftOverviewPage::vor()
{
    geheZu(m_index + 1, true);
}

void AdminShiftOverviewPage::zurueck()
{
    geheZu(m_index - 1, true);
}

void AdminShiftOverviewPage::zuHeute()
{
    geheZu(WochenplanDatum::kAnkerIndex);
}

void AdminShiftOverviewPage::ansichtWechseln(Ansicht neu)
{
    if (neu == m_ansicht)
        return;
    m_index = WochenplanDatum::indexNachWechsel(m_heute, m_heute, m_index, neu, m_ansicht);
    m_ansicht = neu;
    seitenWechsel();
}

QCoro::Task<void> AdminShiftOverviewPage::datumWaehlen()
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    const QDate start = datumStart(bezugFuerName().date(), m_heute.date());
    auto* dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("wochenplanDatum"));
    dialog->setWindowTitle(QStringLiteral("Datum wählen"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* spalte = new QVBoxLayout(dialog);
    auto* kalender = new QCalendarWidget(dialog);
    kalender->setObjectName(QStringLiteral("wochenplanKalender"));
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setFirstDayOfWeek(Qt::Monday);
    kalender->setDateRange(datumMinimum(), datumMaximum(m_heute.date()));
    kalender->setSelectedDate(start);
    spalte->addWidget(kalender);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(kalender, &QCalendarWidget::activated, dialog, &QDialog::accept);
    spalte->addWidget(knoepfe);
    QPointer<QCalendarWidget> kalenderZeiger(kalender);
    QDate gewaehlt;
    connect(dialog, &QDialog::accepted, dialog, [kalenderZeiger, &gewaehlt] {
        if (kalenderZeiger)
            gewaehlt = kalenderZeiger->selectedDate();
    });
    const int antwort = co_await wagon_list_pro::dialogAntwort(dialog);
    if (!selbst || antwort != QDialog::Accepted || !gewaehlt.isValid())
        co_return;
    geheZu(WochenplanDatum::indexFuer(m_ansicht, m_heute,
                                      DateTime::local(gewaehlt.year(), gewaehlt.month(), gewaehlt.day())));
}

QCoro::Task<void> AdminShiftOverviewPage::neuLaden()
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    m_stand->setEigeneBetriebe(eigeneBetriebe());
    m_stand->alleVeraltet();
    QCoro::Task<void> freigaben = m_stand->freigabenLaden();
    QCoro::Task<void> grenzen = m_stand->grenzenLaden();
    QCoro::Task<void> quali = m_stand->qualifikationLaden();
    QCoro::Task<void> mitarbeiter = m_stand->mitarbeiterLaden(m_einstellungen.inaktiveZeigen(), m_einstellungen.rollen());
    co_await std::move(freigaben);
    if (!selbst)
        co_return;
    co_await std::move(grenzen);
    if (!selbst)
        co_return;
    co_await std::move(quali);
    if (!selbst)
        co_return;
    co_await std::move(mitarbeiter);
}

// --- Filter and settings -----------------------------------------------------------

void AdminShiftOverviewPage::filterSetzen(const WochenplanFilter& neu)
{
    if (neu == m_filter)
        return;
    const bool ausgeblendetAnders = neu.ausgeblendet() != m_filter.ausgeblendet();
    m_filter = neu;
    aufbauen();
    if (ausgeblendetAnders) {
        WochenplanEinstellungen::Aenderung aenderung;
        aenderung.ausgeblendet = neu.ausgeblendet();
        detach(einstUebernehmen(m_einstellungen.copyWith(aenderung)), this, QStringLiteral("Wochenplan: Ausblenden"));
    }
}

void AdminShiftOverviewPage::filterZuruecksetzen()
{
    filterSetzen(WochenplanFilter());
    meldung({QStringLiteral("Alle Filter zurückgesetzt."), false, std::nullopt});
}

QCoro::Task<void> AdminShiftOverviewPage::einstUebernehmen(WochenplanEinstellungen neu)
{
    if (neu == m_einstellungen)
        co_return;
    QPointer<AdminShiftOverviewPage> selbst(this);
    const WochenplanEinstellungen alt = m_einstellungen;
    m_einstellungen = neu;
    m_filter = m_filter.mitAusgeblendet(neu.ausgeblendet());
    aufbauen();
    if (m_speicher) {
        try {
            WochenplanEinstellungenSpeicher::speichern(*m_speicher, m_daten.ruduvuza(), alt, neu);
        } catch (const std::exception& fehler) {
            meldung({QStringLiteral("Ansicht nicht gespeichert: ") + QString::fromUtf8(fehler.what()), true,
                     std::nullopt});
        }
    }
    if (alt.inaktiveZeigen() != neu.inaktiveZeigen() || alt.rollen() != neu.rollen()) {
        const bool inaktive = neu.inaktiveZeigen();
        const auto rollen = neu.rollen();
        co_await m_stand->mitarbeiterLaden(inaktive, rollen);
        if (!selbst)
            co_return;
    }
}

// --- Messages -----------------------------------------------------------------------

void AdminShiftOverviewPage::meldung(const WochenplanMeldung& meldung)
{
    m_letzteMeldung = meldung;
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    if (!host)
        return;
    host->dismiss();
    m_rueckMeldungOffen = meldung.rueckgaengig.has_value();
    VeylSnackBarMessage nachricht;
    nachricht.text = meldung.text;
    nachricht.duration = std::chrono::milliseconds(meldung.rueckgaengig ? 8000 : 4000);
    if (meldung.fehler)
        nachricht.background = VeylContext::veylColors(this).danger.container;
    if (meldung.rueckgaengig) {
        nachricht.actionLabel = QStringLiteral("Rückgängig");
        QPointer<AdminShiftOverviewPage> selbst(this);
        const int eintrag = *meldung.rueckgaengig;
        nachricht.action = [selbst, eintrag] {
            if (!selbst)
                return;
            selbst->m_rueckMeldungOffen = false;
            detach(selbst->m_bearbeitung->rueckgaengigAusfuehren(eintrag), selbst,
                   QStringLiteral("Wochenplan: Rückgängig"));
        };
    }
    host->show(nachricht);
}

// --- Keyboard and selection --------------------------------------------------------

void AdminShiftOverviewPage::keyPressEvent(QKeyEvent* event)
{
    if (!taste(event))
        QWidget::keyPressEvent(event);
}

bool AdminShiftOverviewPage::taste(QKeyEvent* event)
{
    // Cell keys only while no control inside the page holds the focus.
    QWidget* fokus = QApplication::focusWidget();
    const bool zellTasten = !fokus || fokus == this || (m_raster && m_raster->isAncestorOf(fokus));
    const std::optional<WochenplanBefehl> befehl =
        WochenplanTasten::befehl(event->key(), event->modifiers(), zellTasten);
    if (!befehl)
        return false;
    switch (*befehl) {
    case WochenplanBefehl::zurueck:
        zurueck();
        break;
    case WochenplanBefehl::vor:
        vor();
        break;
    case WochenplanBefehl::zuHeute:
        zuHeute();
        break;
    case WochenplanBefehl::rueckgaengig:
        detach(m_bearbeitung->rueckgaengigLetztes(), this, QStringLiteral("Wochenplan: Rückgängig"));
        break;
    case WochenplanBefehl::neuLaden:
        detach(neuLaden(), this, QStringLiteral("Wochenplan: Neu laden"));
        break;
    case WochenplanBefehl::auswahlLinks:
        auswahlBewegen(-1, 0);
        break;
    case WochenplanBefehl::auswahlRechts:
        auswahlBewegen(1, 0);
        break;
    case WochenplanBefehl::auswahlHoch:
        auswahlBewegen(0, -1);
        break;
    case WochenplanBefehl::auswahlRunter:
        auswahlBewegen(0, 1);
        break;
    case WochenplanBefehl::auswahlOeffnen:
        detach(auswahlOeffnen(), this, QStringLiteral("Wochenplan: Tag"));
        break;
    case WochenplanBefehl::kopieren:
        detach(auswahlAktion(ZellAktion::kopieren), this, QStringLiteral("Wochenplan: Kopieren"));
        break;
    case WochenplanBefehl::einfuegen:
        detach(auswahlAktion(ZellAktion::einfuegen), this, QStringLiteral("Wochenplan: Einfügen"));
        break;
    case WochenplanBefehl::loeschen:
        detach(auswahlAktion(ZellAktion::loeschen), this, QStringLiteral("Wochenplan: Leeren"));
        break;
    }
    return true;
}

std::optional<compat::AppUser> AdminShiftOverviewPage::gewaehlterNutzer() const
{
    if (!m_auswahl)
        return std::nullopt;
    for (const compat::AppUser& konto : m_stand->mitarbeiter())
        if (konto.id == m_auswahl->uid)
            return konto;
    return std::nullopt;
}

void AdminShiftOverviewPage::auswahlBewegen(int tagSchritt, int zeilenSchritt)
{
    const QList<compat::AppUser> zeilen = sichtbare();
    if (zeilen.isEmpty())
        return;
    const QList<DateTime> seitenTage = tage();
    qsizetype zeile = 0;
    if (m_auswahl)
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].id == m_auswahl->uid)
                zeile = i;
    const DateTime gesucht = m_auswahl ? WochenplanDatum::tag(m_auswahl->tag) : m_heute;
    qsizetype spalte = 0;
    for (qsizetype i = 0; i < seitenTage.size(); ++i)
        if (seitenTage[i].dayKey() == gesucht.dayKey())
            spalte = i;
    if (m_auswahl) {
        zeile = std::clamp<qsizetype>(zeile + zeilenSchritt, 0, zeilen.size() - 1);
        spalte = std::clamp<qsizetype>(spalte + tagSchritt, 0, seitenTage.size() - 1);
    }
    m_auswahl = WochenplanZellAuswahl{zeilen[zeile].id, seitenTage[spalte]};
    aufbauen();
}

QCoro::Task<void> AdminShiftOverviewPage::auswahlOeffnen()
{
    const std::optional<compat::AppUser> konto = gewaehlterNutzer();
    if (!konto)
        co_return;
    const DateTime tag = m_auswahl->tag;
    co_await zelleTippen(*konto, tag);
}

QCoro::Task<void> AdminShiftOverviewPage::auswahlAktion(ZellAktion aktion)
{
    const std::optional<compat::AppUser> konto = gewaehlterNutzer();
    if (!konto)
        co_return;
    const DateTime tag = m_auswahl->tag;
    if (!aktionenFuer(*konto, tag).contains(aktion))
        co_return;
    co_await m_bearbeitung->aktion(aktion, *konto, tag);
}

bool AdminShiftOverviewPage::zelleGeladen(const QString& uid, const DateTime& tag) const
{
    return m_stand->geladen(uid, tag) && !m_stand->zeileFehlerhaft(schluessel(), uid);
}

QList<ZellAktion> AdminShiftOverviewPage::aktionenFuer(const compat::AppUser& mitarbeiter, const DateTime& tag) const
{
    const std::optional<ZellSperre> sperre =
        m_stand->geladen(mitarbeiter.id, tag)
            ? WochenplanAktionen::sperre(m_stand->roh(mitarbeiter.id, tag), m_stand->monatGesperrt(mitarbeiter.id, tag))
            : std::nullopt;
    return zellAktionen(m_stand->tag(mitarbeiter.id, tag), zelleGeladen(mitarbeiter.id, tag), sperre,
                        m_bearbeitung->ablage().has_value());
}

QCoro::Task<void> AdminShiftOverviewPage::zelleTippen(compat::AppUser mitarbeiter, DateTime tag)
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    m_auswahl = WochenplanZellAuswahl{mitarbeiter.id, tag};
    aufbauen();
    TagesdetailsEingaben eingaben;
    eingaben.name = WochenplanAuswahl::name(mitarbeiter);
    eingaben.zweiteZeile = zweiteZeile(mitarbeiter);
    eingaben.tag = m_stand->tag(mitarbeiter.id, tag);
    eingaben.aktionen = aktionenFuer(mitarbeiter, tag);
    eingaben.ortsKuerzel = m_kurznamen;
    eingaben.geladen = zelleGeladen(mitarbeiter.id, tag);
    if (m_stand->geladen(mitarbeiter.id, tag)) {
        eingaben.sperre = WochenplanAktionen::sperre(m_stand->roh(mitarbeiter.id, tag),
                                                     m_stand->monatGesperrt(mitarbeiter.id, tag));
        eingaben.warnungen = m_stand->warnungen(mitarbeiter.id, tag);
    }
    const std::optional<ZellAktion> gewaehlt = co_await tagesdetailsZeigen(this, std::move(eingaben));
    if (!selbst || !gewaehlt)
        co_return;
    co_await m_bearbeitung->aktion(*gewaehlt, mitarbeiter, tag);
}

QCoro::Task<void> AdminShiftOverviewPage::zellMenue(compat::AppUser mitarbeiter, DateTime tag, QPoint global)
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    m_auswahl = WochenplanZellAuswahl{mitarbeiter.id, tag};
    aufbauen();
    QList<ZellAktion> aktionen = aktionenFuer(mitarbeiter, tag);
    const std::optional<ZellAktion> gewaehlt =
        co_await zellMenueZeigen(QPointer<QWidget>(this), global, std::move(aktionen));
    if (!selbst || !gewaehlt)
        co_return;
    co_await m_bearbeitung->aktion(*gewaehlt, mitarbeiter, tag);
}

QCoro::Task<void> AdminShiftOverviewPage::namensMenue(compat::AppUser mitarbeiter, QPoint global)
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    QPointer<QMenu> menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("wochenplanNamensMenue"));
    const QColor farbe = palette().text().color();
    QAction* dienstplan =
        menue->addAction(VeylIcons::icon(QStringLiteral("edit_calendar"), farbe, 20), QStringLiteral("Dienstplan öffnen"));
    dienstplan->setData(QStringLiteral("dienstplan"));
    QAction* ausblenden =
        menue->addAction(VeylIcons::icon(QStringLiteral("visibility_off"), farbe, 20), QStringLiteral("Ausblenden"));
    ausblenden->setData(QStringLiteral("ausblenden"));
    QString wahl;
    connect(menue, &QMenu::triggered, this, [&wahl](QAction* aktion) { wahl = aktion->data().toString(); });
    menue->popup(global);
    co_await home::veylUntilClosed(menue.data(), &QMenu::aboutToHide);
    if (menue)
        menue->deleteLater();
    // The triggered action arrives after the menu hides.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!selbst || wahl.isEmpty())
        co_return;
    if (wahl == QLatin1String("dienstplan")) {
        dienstplanOeffnen(mitarbeiter, bezugFuerName());
        co_return;
    }
    filterSetzen(m_filter.ausblenden(mitarbeiter.id));
    meldung({WochenplanAuswahl::name(mitarbeiter) + QStringLiteral(" ausgeblendet."), false, std::nullopt});
}

QCoro::Task<void> AdminShiftOverviewPage::kopfTippen(DateTime tag)
{
    QPointer<AdminShiftOverviewPage> selbst(this);
    const QString schluessel = tag.dayKey();
    const FilterOption filter = m_filter.tagesFilter().value(schluessel, FilterOption::all);
    const bool sortiert = m_filter.sortTag() == schluessel;
    const std::optional<TageskopfWahl> wahl =
        co_await tageskopfMenue(QPointer<QWidget>(this), tag.date(), filter, sortiert);
    if (!selbst || !wahl)
        co_return;
    switch (*wahl) {
    case TageskopfWahl::alle:
        filterSetzen(m_filter.mitTagesFilter(schluessel, FilterOption::all));
        break;
    case TageskopfWahl::einplanbar:
        filterSetzen(m_filter.mitTagesFilter(schluessel, FilterOption::availableOnly));
        break;
    case TageskopfWahl::bereitschaft:
        filterSetzen(m_filter.mitTagesFilter(schluessel, FilterOption::standbyOnly));
        break;
    case TageskopfWahl::sortieren:
        filterSetzen(m_filter.mitSortTag(schluessel));
        break;
    case TageskopfWahl::sortierungAufheben:
        filterSetzen(m_filter.mitSortTag(std::nullopt));
        break;
    }
}

QCoro::Task<void> AdminShiftOverviewPage::verschieben(ShiftDragData daten, compat::AppUser ziel, DateTime zielTag)
{
    ziehen(false);
    co_await m_bearbeitung->verschieben(daten.uid, daten.name, daten.tag, ziel, zielTag);
}

void AdminShiftOverviewPage::dienstplanOeffnen(const compat::AppUser& mitarbeiter, const DateTime& tag)
{
    if (m_rueckMeldungOffen) {
        m_rueckMeldungOffen = false;
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
            host->dismiss();
    }
    QWidget* seite = roster_admin::seiteAus(QStringLiteral("AdminUserDienstplanPage"),
                                            {{QStringLiteral("userId"), mitarbeiter.id},
                                             {QStringLiteral("userName"), roster_admin::anzeigename(mitarbeiter)},
                                             {QStringLiteral("initialDate"), tag.date()},
                                             {QStringLiteral("fromWeeklyPlan"), true}},
                                            QStringLiteral("Dienstplan"));
    if (!seite)
        return;
    // When the editor closes, that employee's row is read again.
    QPointer<AdminShiftOverviewPage> selbst(this);
    const QString uid = mitarbeiter.id;
    connect(seite, &QObject::destroyed, this, [selbst, uid] {
        if (!selbst)
            return;
        detach(selbst->m_stand->grenzenLaden(), selbst, QStringLiteral("Wochenplan: Grenzen"));
        detach(selbst->m_stand->qualifikationLaden(), selbst, QStringLiteral("Wochenplan: Qualifikation"));
        const QList<DateTime> seitenTage = selbst->tage();
        detach(selbst->m_stand->zeileNeuLaden(uid, selbst->schluessel(), seitenTage.first(), seitenTage.last()), selbst,
               QStringLiteral("Wochenplan: Zeile"));
    });
    roster_admin::seiteOeffnen(this, seite);
}

// --- Dragging and the wheel ---------------------------------------------------------

void AdminShiftOverviewPage::ziehen(bool zieht)
{
    if (!zieht)
        blaetternStoppen();
    if (zieht == m_ziehtEintrag)
        return;
    m_ziehtEintrag = zieht;
    zonenSetzen();
    if (m_raster)
        rasterAufbauen(m_bereich->width());
}

void AdminShiftOverviewPage::blaetternBeimZiehen(int richtung)
{
    if (m_blaetterTakt)
        return;
    m_blaetterRichtung = richtung;
    m_blaetterTakt = m_optionen.zeitgeber ? m_optionen.zeitgeber() : roster::qtRosterTimer();
    // A periodic tick from the one-shot timer: every second one page on.
    auto tick = std::make_shared<std::function<void()>>();
    QPointer<AdminShiftOverviewPage> selbst(this);
    std::weak_ptr<std::function<void()>> schwach = tick;
    *tick = [selbst, schwach] {
        if (!selbst || !selbst->m_blaetterTakt)
            return;
        const std::shared_ptr<std::function<void()>> weiter = schwach.lock();
        if (selbst->m_blaetterRichtung < 1)
            selbst->zurueck();
        else
            selbst->vor();
        if (selbst && selbst->m_blaetterTakt && weiter)
            selbst->m_blaetterTakt->start(kSeiteBlaetterTakt, *weiter);
    };
    m_blaetterTick = tick;
    m_blaetterTakt->start(kSeiteBlaetterTakt, *tick);
}

void AdminShiftOverviewPage::blaetternStoppen()
{
    if (m_blaetterTakt)
        m_blaetterTakt->stop();
    m_blaetterTakt.reset();
    m_blaetterTick.reset();
}

bool AdminShiftOverviewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && m_raster &&
        (watched == m_raster->namenSpalte() || watched == m_raster->tagesFlaeche())) {
        auto* rad = static_cast<QWheelEvent*>(event);
        if (!WochenplanRad::richtung(rad->angleDelta(), rad->modifiers()))
            return false; // a vertical wheel scrolls the rows
        if (const std::optional<int> richtung = m_rad.blaettern(rad->angleDelta(), rad->modifiers())) {
            if (*richtung < 1)
                zurueck();
            else
                vor();
        }
        return true;
    }
    // A pointer let go anywhere in the area ends a running drag.
    if (m_ziehtEintrag && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchCancel) &&
        (watched == m_bereich ||
         (m_raster && (watched == m_raster->namenSpalte() || watched == m_raster->tagesFlaeche()))))
        ziehen(false);
    if (watched == m_bereich && event->type() == QEvent::Resize)
        zonenSetzen();
    return QWidget::eventFilter(watched, event);
}

// --- Registration ---------------------------------------------------------------------

QWidget* buildAdminShiftOverviewPage(const VeylPageRequest& request, QWidget* parent)
{
    const QVariant datum = request.arguments.value(QStringLiteral("initialDate"));
    DateTime tag = DateTime::now();
    if (datum.canConvert<QDate>() && datum.toDate().isValid()) {
        const QDate d = datum.toDate();
        tag = DateTime::local(d.year(), d.month(), d.day());
    }
    return new AdminShiftOverviewPage(tag, roster_admin::DienstplanVerwaltungDaten(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminShiftOverviewPage"), buildAdminShiftOverviewPage);
}

} // namespace veyl::legacy::weekly_plan
