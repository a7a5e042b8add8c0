#include "dienstplan_page.h"

#include "dienstplan_navigation.h"
#include "dienstplan_regeln.h"
#include "dienstplan_tag_adapter.h"
#include "dienstplan_tag_seite.h"
#include "dienstplan_tagesregeln.h"
#include "roster_pager.h"

#include "schichttausch_im_dienstplan.h"
#include "wochenuebersicht.h"

#include "features/acknowledgements/acknowledgement_center.h"
#include "features/acknowledgements/roster_change_widgets.h"
#include "features/roster_day/bearbeitungsmodus_leiste.h"
#include "features/roster_day/befund_blatt.h"
#include "features/roster_day/push_zum_tag.h"
#include "features/roster_day/schicht_status_dialog.h"
#include "features/roster_day/tages_hinweise.h"
#include "features/roster_day/tagesstatus_karte.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/legacy_di.h"

#include "day_document/day_data.h"
#include "day_document/shift_plausibility.h"
#include "roster/report_confirmations.h"
#include "swap/shift_swap_repository.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_menu_button.h"
#include "home/frame/veyl_navigator.h"
#include "home/push/veyl_push_inbox.h"
#include "roster/befund_glocke.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace veyl::legacy::roster {

namespace {

using day_document::Befund;
using day_document::DayData;

} // namespace

// --- DienstplanView -----------------------------------------------------------

DienstplanView::DienstplanView(DienstplanViewModel& vm, Optionen optionen, QWidget* parent)
    : QWidget(parent),
      m_vm(vm),
      m_optionen(std::move(optionen)),
      m_bearbeitung(std::make_unique<DienstplanTagesbearbeitung>(vm)),
      m_adapter(std::make_unique<DienstplanTagAdapter>(vm, m_bearbeitung->aktionen(), [this] { planSperrHinweis(); }))
{
    setObjectName(QStringLiteral("dienstplanView"));
    setFocusPolicy(Qt::StrongFocus);
    const std::function<DateTime()> clock =
        m_optionen.clock ? m_optionen.clock : std::function<DateTime()>([model = &vm] { return model->jetzt(); });
    m_umfeld.vm = &vm;
    m_umfeld.adapter = m_adapter.get();
    m_umfeld.picker = m_optionen.picker;
    m_umfeld.clock = clock;
    m_umfeld.planSperrHinweis = [this] { planSperrHinweis(); };
    m_umfeld.schichtStatusDialog = [this](QWidget* context, int shift) {
        detach(roster_day::showShiftStatusDialog(context, m_vm, m_bearbeitung->aktionen(), shift, m_adapter.get()),
               context, QStringLiteral("Schichtstatus"));
    };
    m_umfeld.tagesstatusDialog = [this](QWidget* context) {
        detach(roster_day::showStatusSelectionDialog(context, m_bearbeitung->aktionen()), context,
               QStringLiteral("Tagesstatus"));
    };
    m_planSperrHinweis = [this](QWidget* context) { roster_day::planSperrHinweisZeigen(context, m_vm); };
    m_befundBlatt = [](QWidget* context, std::vector<Befund> befunde, std::function<void(const QString&)> annehmen) {
        roster_day::BefundBlatt::zeigen(context, std::move(befunde), std::move(annehmen));
    };

    m_tageslabels.reserve(kRosterPageCount);
    for (int page = 0; page < kRosterPageCount; ++page)
        m_tageslabels.push_back(dayLabel(getDateForPage(page).date()));
    m_pager = new RosterPager(initialPageFor(clock()), this);
    m_umfeld.pager = m_pager;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // App bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("dienstplanKopf"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->addWidget(new VeylMenuButton(bar));
    m_titel = new QLabel(bar);
    m_titel->setObjectName(QStringLiteral("dienstplanTitel"));
    QFont titleFont = m_titel->font();
    titleFont.setPixelSize(18);
    m_titel->setFont(titleFont);
    barLayout->addWidget(m_titel, 1);
    m_dispoWarnschild = new roster_ui::BefundGlocke(bar);
    m_dispoWarnschild->setObjectName(QStringLiteral("dispo-warnschild"));
    m_dispoWarnschild->setTooltipText(veylTexts().ackRosterChangedTitle());
    m_dispoWarnschild->setOnTap([this] { zeigeDispoAenderungen(); });
    barLayout->addWidget(m_dispoWarnschild);
    if (acknowledgements::AcknowledgementCenter* center = acknowledgements::AcknowledgementCenter::maybeInstance())
        connect(center, &acknowledgements::AcknowledgementCenter::changed, this, [this] { dispoWarnschildAktualisieren(); });
    dispoWarnschildAktualisieren();
    m_glocke = new roster_ui::BefundGlocke(bar);
    m_glocke->setObjectName(QStringLiteral("tagesBefunde"));
    m_glocke->setOnTap([this] { befundeZeigen(); });
    barLayout->addWidget(m_glocke);
    barLayout->addWidget(new compat::GlobalPopupMenu(bar));
    column->addWidget(bar);

    // Below the bar, the strip of the overview, the calendar jump and the two
    // report menus; it scrolls sideways when the window is narrow.
    auto* streifen = new QScrollArea(this);
    streifen->setObjectName(QStringLiteral("dienstplanStreifen"));
    streifen->setFrameShape(QFrame::NoFrame);
    streifen->setWidgetResizable(true);
    streifen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    streifen->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* streifenInhalt = new QWidget(streifen);
    auto* streifenZeile = new QHBoxLayout(streifenInhalt);
    streifenZeile->setContentsMargins(8, 0, 8, 4);
    streifenZeile->setSpacing(4);
    const auto streifenKnopf = [streifenInhalt, streifenZeile](const char* icon, const QString& tooltip, const char* name) {
        auto* knopf = new VeylIconButton(QString::fromLatin1(icon), tooltip, streifenInhalt);
        knopf->setObjectName(QString::fromLatin1(name));
        streifenZeile->addWidget(knopf);
        return knopf;
    };
    m_uebersicht = streifenKnopf("calendar_view_week", QStringLiteral("Wochen & Monatsübersicht"), "wochenMonatsuebersicht");
    connect(m_uebersicht, &QAbstractButton::clicked, this, [this] { zeigeWochenuebersicht(); });
    m_berichte = new DienstplanExport(*this, vm, m_optionen.berichte);
    connect(streifenKnopf("calendar_month", QStringLiteral("Gehe zu (Kalender)"), "geheZuKalender"),
            &QAbstractButton::clicked, this,
            [this] { detach(m_berichte->showCalendarDialog(), this, QStringLiteral("Gehe zu (Kalender)")); });
    connect(streifenKnopf("date_range", QStringLiteral("Wochenbericht erstellen (Excel)"), "wochenberichtExport"),
            &QAbstractButton::clicked, this,
            [this] { detach(m_berichte->showWeeklyReportExportMenu(), this, QStringLiteral("Wochenbericht")); });
    connect(streifenKnopf("table_chart", QStringLiteral("Tagesbericht erstellen (Excel)"), "tagesberichtExport"),
            &QAbstractButton::clicked, this,
            [this] { detach(m_berichte->showDailyReportExportMenu(), this, QStringLiteral("Tagesbericht")); });
    streifenZeile->addStretch(1);
    streifen->setWidget(streifenInhalt);
    streifen->setFixedHeight(streifenInhalt->sizeHint().height());
    column->addWidget(streifen);

    // Status lines.
    m_speichernBalken = new QProgressBar(this);
    m_speichernBalken->setObjectName(QStringLiteral("speichernBalken"));
    m_speichernBalken->setRange(0, 0);
    m_speichernBalken->setTextVisible(false);
    m_speichernBalken->setFixedHeight(3);
    column->addWidget(m_speichernBalken);

    m_fehlerBanner = new QFrame(this);
    m_fehlerBanner->setObjectName(QStringLiteral("speicherFehler"));
    {
        auto* row = new QHBoxLayout(m_fehlerBanner);
        row->setContentsMargins(16, 8, 8, 8);
        auto* text = new QLabel(QStringLiteral("Speichern fehlgeschlagen. Bitte erneut versuchen."), m_fehlerBanner);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        m_erneut = VeylStyle::textButton(QStringLiteral("Erneut speichern"), m_fehlerBanner);
        m_erneut->setObjectName(QStringLiteral("erneutSpeichern"));
        connect(m_erneut, &QPushButton::clicked, this,
                [this] { detach(erneutSpeichern(), this, QStringLiteral("Erneut speichern")); });
        row->addWidget(m_erneut);
        veylOnThemeChange(m_fehlerBanner, [banner = m_fehlerBanner] {
            const VeylColorRole& red = VeylContext::veylColors(banner).danger;
            banner->setStyleSheet(QStringLiteral("#speicherFehler { background: %1; } #speicherFehler QLabel { color: %2; }")
                                      .arg(red.container.name(), red.onContainer.name()));
        });
    }
    column->addWidget(m_fehlerBanner);

    m_monatsLeiste = new QWidget(this);
    m_monatsLeiste->setObjectName(QStringLiteral("monatsLeiste"));
    {
        auto* row = new QHBoxLayout(m_monatsLeiste);
        row->setContentsMargins(16, 4, 16, 4);
        m_monatsBalken = new QProgressBar(m_monatsLeiste);
        m_monatsBalken->setRange(0, 1000);
        m_monatsBalken->setTextVisible(false);
        m_monatsBalken->setFixedHeight(4);
        row->addWidget(m_monatsBalken, 1);
        m_monatsText = new QLabel(m_monatsLeiste);
        m_monatsText->setObjectName(QStringLiteral("monatsText"));
        VeylStyle::setTextStyle(m_monatsText, "bodySmall");
        row->addWidget(m_monatsText);
    }
    column->addWidget(m_monatsLeiste);

    m_zuletzt = new QLabel(this);
    m_zuletzt->setObjectName(QStringLiteral("zuletztGespeichert"));
    m_zuletzt->setAlignment(Qt::AlignRight);
    m_zuletzt->setContentsMargins(16, 2, 16, 2);
    QFont small = m_zuletzt->font();
    small.setItalic(true);
    small.setPixelSize(11);
    m_zuletzt->setFont(small);
    VeylStyle::setTone(m_zuletzt, "muted");
    column->addWidget(m_zuletzt);

    // The day pages.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("tagesSeiten"));
    column->addWidget(m_viewport, 1);

    // Floating buttons.
    m_knoepfe = new QWidget(this);
    m_knoepfe->setObjectName(QStringLiteral("dienstplanKnoepfe"));
    {
        auto* stack = new QVBoxLayout(m_knoepfe);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(12);
        m_ansicht = new QPushButton(m_knoepfe);
        m_ansicht->setObjectName(QStringLiteral("ansichtWechseln"));
        m_ansicht->setFixedSize(56, 56);
        m_ansicht->setIconSize(QSize(26, 26));
        connect(m_ansicht, &QAbstractButton::clicked, this, [this] { m_vm.toggleViewMode(); });
        m_speichern = new QPushButton(m_knoepfe);
        m_speichern->setObjectName(QStringLiteral("tagSpeichern"));
        m_speichern->setToolTip(QStringLiteral("Speichern"));
        m_speichern->setFixedSize(56, 56);
        m_speichern->setIconSize(QSize(26, 26));
        veylOnThemeChange(m_speichern, [button = m_speichern] {
            const VeylColorScheme scheme = VeylContext::colors(button);
            button->setIcon(VeylIcons::icon(QStringLiteral("save"), scheme.onPrimaryContainer, 26));
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 16px; border: none; }")
                                      .arg(scheme.primaryContainer.name()));
        });
        connect(m_speichern, &QAbstractButton::clicked, this,
                [this] { detach(speichern(), this, QStringLiteral("Tag speichern")); });
        stack->addWidget(m_ansicht);
        stack->addWidget(m_speichern);
    }

    connect(m_pager, &RosterPager::positionChanged, this, [this] { seitenAnordnen(); });
    connect(&VeylPushInbox::instance(), &VeylPushInbox::changed, this, [this] { pushZumTag(); });
    connect(&m_vm, &DienstplanViewModel::changed, this, [this] { aktualisieren(); });
    connect(&m_vm, &DienstplanViewModel::hinweis, this, [this](const QString& text) {
        VeylSnackBarHost::of(this)->show(text);
    });

    aktualisieren();
    QTimer::singleShot(0, this, [this] { nachErstemFrame(); });
}

DienstplanView::~DienstplanView()
{
    // The view model outlives the page; what the page hung on it goes now.
    disconnect(&VeylPushInbox::instance(), nullptr, this, nullptr);
    if (m_viewModel)
        disconnect(m_viewModel->sperrHinweisZaehler(), nullptr, this, nullptr);
    for (auto& [page, widget] : m_seiten)
        delete widget.data();
    m_seiten.clear();
}

QString DienstplanView::tageslabel(int page) const
{
    return isRosterPage(page) ? m_tageslabels[std::size_t(page)] : QString();
}

void DienstplanView::nachErstemFrame()
{
    if (m_gestartet)
        return;
    m_gestartet = true;
    int page = initialPageFor(m_umfeld.jetzt());
    std::optional<DateTime> ziel = roster_day::pushZumTagAbholen(VeylPushInbox::instance());
    if (!ziel && m_optionen.routeDatum && m_optionen.routeDatum->isValid())
        ziel = DateTime::local(m_optionen.routeDatum->year(), m_optionen.routeDatum->month(), m_optionen.routeDatum->day());
    if (ziel) {
        page = clampedPageFor(*ziel);
        m_pager->jumpToPage(page);
    }
    m_pager->setAttached(true);
    connect(m_pager, &RosterPager::pageSettled, this, [this](int settled) {
        detach(m_vm.onPageChanged(settled), this, QStringLiteral("Dienstplan-Tag laden"));
    });
    detach(m_vm.initialize(page), this, QStringLiteral("Dienstplan starten"));
    connect(m_vm.sperrHinweisZaehler(), &RosterHinweisZaehler::changed, this, [this] { planSperrHinweis(); });
    m_viewModel = &m_vm;
    seitenAnordnen();
    if (acknowledgements::AcknowledgementCenter* center = acknowledgements::AcknowledgementCenter::maybeInstance())
        detach(center->refresh(), this, QStringLiteral("Kenntnisnahmen lesen"));
}

void DienstplanView::dispoWarnschildAktualisieren()
{
    std::vector<Befund> befunde;
    if (acknowledgements::AcknowledgementCenter* center = acknowledgements::AcknowledgementCenter::maybeInstance()) {
        const QString titel = veylTexts().ackRosterDayChanged();
        for (const veyl::roster::RosterChangeMark& mark : center->pendingRosterChanges())
            befunde.push_back(Befund{QStringLiteral("dispo_") + mark.dayKey, day_document::Dringlichkeit::warnung, titel, {}});
    }
    m_dispoWarnschild->setBefunde(std::move(befunde));
}

VeylBottomSheet* DienstplanView::zeigeDispoAenderungen()
{
    QPointer<DienstplanView> self(this);
    return acknowledgements::RosterChangeSheet::show(this, [self](const QDate& day) {
        if (self)
            self->springeZuTag(day);
    });
}

void DienstplanView::pushZumTag()
{
    if (!m_gestartet)
        return;
    if (const std::optional<DateTime> day = roster_day::pushZumTagAbholen(VeylPushInbox::instance()))
        springeZuTag(day->date());
}

void DienstplanView::springeZuTag(const QDate& date)
{
    m_pager->jumpToPage(clampedPageFor(DateTime::local(date.year(), date.month(), date.day())));
}

QCoro::Task<void> DienstplanView::speichern()
{
    QPointer<DienstplanView> self(this);
    DienstplanViewModel& vm = m_vm;
    // A failure shows in the save banner, not here.
    co_await vm.saveCurrentPage();
    if (!self)
        co_return;
    VeylSnackBarMessage message;
    message.text = vm.tagGesperrt ? QStringLiteral("Der Tag ist gesperrt.") : QStringLiteral("Gespeichert");
    message.duration = std::chrono::seconds(1);
    VeylSnackBarHost::of(this)->show(std::move(message));
}

QCoro::Task<void> DienstplanView::erneutSpeichern()
{
    DienstplanViewModel& vm = m_vm;
    try {
        co_await vm.flushPendingSaves();
    } catch (...) {
        // The banner stays while the view model reports the failure.
    }
}

WeeklyOverviewPage* DienstplanView::zeigeWochenuebersicht()
{
    const QDate date = getDateForPage(m_pager->page()).date();
    // A chosen day closes the overview; the day pages move there 100 ms
    // later, and only while the roster page is still there.
    auto shown = std::make_shared<QPointer<WeeklyOverviewPage>>();
    QPointer<DienstplanView> self(this);
    const auto chosen = [shown, self](const QDate& day) {
        if (*shown)
            (*shown)->schliessen();
        if (self)
            QTimer::singleShot(100, self.data(), [self, day] { self->springeZuTag(day); });
    };
    auto* page = new WeeklyOverviewPage(date, m_vm, chosen);
    *shown = page;
    if (VeylNavigator* navigator = VeylNavigator::of(this)) {
        navigator->push(page);
        return page;
    }
    page->setParent(window(), Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    connect(page, &WeeklyOverviewPage::closeRequested, page, &QWidget::close);
    page->resize(480, 860);
    page->show();
    return page;
}

void DienstplanView::befundBestaetigen(const QString& code) { roster_day::befundBestaetigen(m_vm, code); }

void DienstplanView::befundeZeigen()
{
    const DayData* day = m_vm.currentData();
    if (!day || !m_befundBlatt)
        return;
    m_befundBlatt(this, day_document::offeneBefundeDesTages(*day), [this](const QString& code) { befundBestaetigen(code); });
}

void DienstplanView::aktualisieren()
{
    // Title.
    const std::optional<QString> name = m_vm.anzeigename();
    m_titel->setText(name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Mein Dienstplan"));

    // Status lines.
    m_speichernBalken->setVisible(m_vm.isSaving);
    m_fehlerBanner->setVisible(bool(m_vm.saveError()));
    m_erneut->setEnabled(!m_vm.isSaving);
    m_monatsLeiste->setVisible(m_vm.monatLadeGesamt > 0);
    if (m_vm.monatLadeGesamt > 0) {
        m_monatsBalken->setValue(int(std::lround(m_vm.monatLadefortschritt() * 1000)));
        m_monatsText->setText(QStringLiteral("Monatsdaten … ") + m_vm.monatLadetext());
    }
    const DayData* day = m_vm.dayAt(m_vm.currentPageIndex);
    const bool zeigeZuletzt = !m_vm.isSaving && day && day->lastSavedAt;
    m_zuletzt->setVisible(zeigeZuletzt);
    if (zeigeZuletzt)
        m_zuletzt->setText(QStringLiteral("Zuletzt gespeichert: ")
                           + day->lastSavedAt->toLocal().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm")));

    // Findings bell of the shown day.
    if (day) {
        m_glocke->setBefunde(day_document::offeneBefundeDesTages(*day));
        m_glocke->setTooltipText(QString::number(m_glocke->befunde().size()) + QStringLiteral(" Hinweis(e) zu diesem Tag"));
    } else {
        m_glocke->setBefunde({});
    }

    // Floating buttons: not on a day the office acknowledged.
    const bool quittiert = day && day->isAcknowledged;
    m_knoepfe->setVisible(!quittiert);
    m_ansicht->setVisible(m_vm.kannAnsichtWechseln());
    m_ansicht->setIcon(VeylIcons::icon(m_vm.isDriverView ? QStringLiteral("train") : QStringLiteral("engineering"),
                                       QColor(Qt::white), 26));
    m_ansicht->setToolTip(m_vm.isDriverView ? QStringLiteral("Zur Kastelor-Ansicht") : QStringLiteral("Zur Lokführer-Ansicht"));
    const QColor fill = m_vm.isDriverView ? QColor(0x19, 0x76, 0xD2) : QColor(0xEF, 0x6C, 0x00);
    m_ansicht->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border-radius: 28px; border: none; }").arg(fill.name()));
    m_knoepfe->adjustSize();
    m_knoepfe->raise();

    seitenErneuern();
    ueberlappungPruefen();
}

void DienstplanView::ueberlappungPruefen()
{
    if (m_ueberlappungGewarnt || m_vm.overlapKeys.isEmpty())
        return;
    m_ueberlappungGewarnt = true;
    QTimer::singleShot(0, this, [this] { detach(ueberlappungWarnen(), this, QStringLiteral("Überlagerung")); });
}

QCoro::Task<void> DienstplanView::ueberlappungWarnen()
{
    QDialog* dialog = roster_day::ueberlagerungDialog(m_vm.overlapDetails(), window());
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
}

void DienstplanView::planSperrHinweis()
{
    if (m_planSperrHinweis)
        m_planSperrHinweis(this);
}

QString DienstplanView::seitenInhalt(int page) const
{
    const auto found = m_seiten.find(page);
    if (found == m_seiten.end() || !found->second)
        return {};
    return found->second->property("inhalt").toString();
}

DienstplanTagSeite* DienstplanView::sichtbareTagSeite() const
{
    const auto found = m_seiten.find(m_pager->page());
    if (found == m_seiten.end() || !found->second)
        return nullptr;
    return found->second->findChild<DienstplanTagSeite*>();
}

QAbstractButton* DienstplanView::speichernKnopf() const { return m_speichern; }
QAbstractButton* DienstplanView::ansichtKnopf() const { return m_ansicht; }
QAbstractButton* DienstplanView::uebersichtKnopf() const { return m_uebersicht; }
QWidget* DienstplanView::speicherFehlerBanner() const { return m_fehlerBanner; }

QWidget* DienstplanView::seiteFuer(int page)
{
    auto* holder = new QWidget(m_viewport);
    holder->setObjectName(QStringLiteral("tagesSeite"));
    holder->setProperty("seite", page);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return holder;
}

void DienstplanView::seitenErneuern()
{
    for (auto& [page, holder] : m_seiten) {
        if (!holder)
            continue;
        QString soll;
        if (m_vm.dayAt(page))
            soll = QStringLiteral("tag");
        else if (m_vm.isLoadingPage && page == m_vm.currentPageIndex)
            soll = QStringLiteral("spinner");
        else
            soll = QStringLiteral("laden");
        const QString ist = holder->property("inhalt").toString();
        if (soll == ist) {
            if (soll == QStringLiteral("tag"))
                if (auto* tag = holder->findChild<DienstplanTagSeite*>(QString(), Qt::FindDirectChildrenOnly))
                    tag->aktualisieren();
            continue;
        }
        while (QLayoutItem* item = holder->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        holder->setProperty("inhalt", soll);
        if (soll == QStringLiteral("tag")) {
            auto* tag = new DienstplanTagSeite(m_umfeld, page, holder);
            holder->layout()->addWidget(tag);
            tag->show();
        } else if (soll == QStringLiteral("spinner")) {
            auto* spinner = new VeylCircularProgress(40, 4, holder);
            spinner->setObjectName(QStringLiteral("tagSpinner"));
            holder->layout()->addWidget(spinner);
            holder->layout()->setAlignment(spinner, Qt::AlignCenter);
        } else {
            auto* label = new QLabel(QStringLiteral("Lade Daten..."), holder);
            label->setObjectName(QStringLiteral("ladeDaten"));
            label->setAlignment(Qt::AlignCenter);
            holder->layout()->addWidget(label);
        }
    }
}

void DienstplanView::seitenAnordnen()
{
    const double position = m_pager->position();
    const int left = int(std::floor(position));
    const int right = int(std::ceil(position));
    bool neu = false;
    for (const int page : {left, right}) {
        if (!isRosterPage(page) || (m_seiten.count(page) && m_seiten[page]))
            continue;
        m_seiten[page] = seiteFuer(page);
        neu = true;
    }
    for (auto it = m_seiten.begin(); it != m_seiten.end();) {
        if (it->first != left && it->first != right) {
            delete it->second.data();
            it = m_seiten.erase(it);
        } else {
            ++it;
        }
    }
    if (neu)
        seitenErneuern();
    const int width = m_viewport->width();
    for (auto& [page, holder] : m_seiten) {
        if (!holder)
            continue;
        holder->setGeometry(int(std::lround((page - position) * width)), 0, width, m_viewport->height());
        holder->show();
    }
}

void DienstplanView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    seitenAnordnen();
    m_knoepfe->adjustSize();
    m_knoepfe->move(width() - m_knoepfe->width() - 16, height() - m_knoepfe->height() - 16);
    m_knoepfe->raise();
}

void DienstplanView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Left) {
        m_pager->jumpPages(-1);
        return;
    }
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Right) {
        m_pager->jumpPages(1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void DienstplanView::wheelEvent(QWheelEvent* event)
{
    // A sideways swipe on the touchpad turns the page once per gesture step.
    m_wheel += event->angleDelta().x();
    constexpr int kStep = 120;
    if (std::abs(m_wheel) >= kStep && !m_pager->isAnimating()) {
        m_pager->jumpPages(m_wheel > 0 ? -1 : 1);
        m_wheel = 0;
    }
    event->accept();
}

// --- Dienstplan -----------------------------------------------------------------

Dienstplan::Dienstplan(compat::AuthProvider& auth, Optionen optionen, QWidget* parent) : QWidget(parent)
{
    aufbauen(auth, std::move(optionen));
}

Dienstplan::Dienstplan(std::unique_ptr<compat::AuthProvider> auth, Optionen optionen, QWidget* parent)
    : QWidget(parent), m_eigeneAnmeldung(std::move(auth))
{
    aufbauen(*m_eigeneAnmeldung, std::move(optionen));
}

void Dienstplan::aufbauen(compat::AuthProvider& auth, Optionen optionen)
{
    setObjectName(QStringLiteral("Dienstplan"));
    DienstplanRegeln regeln = optionen.regeln ? *optionen.regeln : dienstplanRegeln();
    m_vm = std::make_unique<DienstplanViewModel>(auth, optionen.umgebung, std::move(regeln));
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (store && sessions)
        m_bestaetigungen = std::make_unique<ReportConfirmationRepository>(*store, *sessions);
    m_tauschboerse = shiftSwapRepositoryFromDi();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new DienstplanView(*m_vm, std::move(optionen.ansicht), this);
    m_view->umfeld().bestaetigungen = m_bestaetigungen.get();
    m_view->umfeld().tauschboerse = m_tauschboerse.get();
    layout->addWidget(m_view);
}

Dienstplan::~Dienstplan()
{
    // The page goes first; then the view model writes what is still pending.
    delete m_view;
    m_view = nullptr;
    m_vm->dispose();
}

} // namespace veyl::legacy::roster
