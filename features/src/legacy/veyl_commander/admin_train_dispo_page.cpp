#include "admin_train_dispo_page.h"

#include "cockpit.h"
#include "rc_sammelaktionen.h"
#include "timeline_modi.h"
#include "timeline_schichtdetail.h"
#include "train_driver_load_status.h"
#include "train_edit_dialog.h"
#include "train_timeline_view.h"
#include "zugfahrten_liste.h"

#include "legacy/dispatch_statistics/admin_veyl_stats_page.h"
#include "statistics/veyl_statistik_daten.h"

#include "legacy/compat/date_utils.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/veyl_file_opener.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "legacy/tf_admin/train_driver_provider.h"

#include "home/catalog/page_factories.h"
#include "home/catalog/veyl_app_spec.h"
#include "home/frame/veyl_shell_scope.h"
#include "identity/identity.h"
#include "tokens/veyl_icons.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using dispatch::ConflictRecord;

namespace {

int g_offenePlanerSeiten = 0;

struct PlanerTab {
    // Material name of the tab's icon.
    QString symbol;
    QString name;
};

QIcon planerSymbol(const QString& name, const QWidget* fuer, int groesse = 22)
{
    return VeylIcons::icon(name, fuer->palette().color(QPalette::ButtonText), groesse);
}

const QList<PlanerTab>& planerTabs()
{
    static const QList<PlanerTab> tabs = {
        {QStringLiteral("dashboard"), QStringLiteral("Cockpit")},
        {QStringLiteral("list"), QStringLiteral("Zugfahrten")},
        {QStringLiteral("timeline"), QStringLiteral("Timeline")},
        {QStringLiteral("people"), QStringLiteral("Personal")},
        {QStringLiteral("train"), QStringLiteral("Loks")},
        {QStringLiteral("grid_on"), QStringLiteral("AnÜ Matrix")},
        {QStringLiteral("credit_card"), QStringLiteral("BahnCard")},
        {QStringLiteral("play_arrow"), QStringLiteral("Laufende Fahrten")},
        {QStringLiteral("warning_amber"), QStringLiteral("Konflikte")},
    };
    return tabs;
}

QWidget* planerHinweis(const QString& text, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    auto* label = new QLabel(text, w);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    l->addWidget(label);
    return w;
}

} // namespace

// The tab switcher of narrow windows: the tabs side by side on a strip that
// scrolls like a wheel turned on its side. The item in the middle is the
// selected tab; turning the strip selects the tab that comes to the middle,
// a tap selects its tab and turns the strip to it.
class TabRad : public QScrollArea {
public:
    static constexpr int kRadBreite = 130;

    explicit TabRad(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("tabRad"));
        setFixedHeight(100);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* streifen = new QWidget(this);
        m_zeile = new QHBoxLayout(streifen);
        m_zeile->setContentsMargins(0, 0, 0, 0);
        m_zeile->setSpacing(0);
        m_links = new QWidget(streifen);
        m_zeile->addWidget(m_links);
        for (int i = 0; i < planerTabs().size(); ++i) {
            const PlanerTab& tab = planerTabs().at(i);
            auto* knopf = new QToolButton(streifen);
            knopf->setObjectName(QStringLiteral("radTab%1").arg(i));
            knopf->setFixedSize(kRadBreite, 96);
            knopf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            const QString name = QFontMetrics(knopf->font()).elidedText(tab.name, Qt::ElideRight, kRadBreite - 12);
            knopf->setIcon(planerSymbol(tab.symbol, knopf, 28));
            knopf->setIconSize(QSize(28, 28));
            knopf->setText(name);
            knopf->setAutoRaise(true);
            connect(knopf, &QToolButton::clicked, this, [this, i] {
                waehlen(i);
                drehenZu(i, true);
            });
            m_knoepfe.append(knopf);
            m_zeile->addWidget(knopf);
        }
        m_rechts = new QWidget(streifen);
        m_zeile->addWidget(m_rechts);
        setWidget(streifen);
        setWidgetResizable(false);
        m_animation = new QPropertyAnimation(horizontalScrollBar(), "value", this);
        m_animation->setDuration(300);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
            if (m_animation->state() == QAbstractAnimation::Running || m_setzen)
                return;
            const int mitte = qBound(0, (wert + kRadBreite / 2) / kRadBreite, int(m_knoepfe.size()) - 1);
            if (mitte != m_gewaehlt)
                waehlen(mitte);
        });
    }

    std::function<void(int)> gewaehlt;

    int mitte() const { return qBound(0, (horizontalScrollBar()->value() + kRadBreite / 2) / kRadBreite, int(m_knoepfe.size()) - 1); }

    // Marks the tab selected (highlighted item, others muted).
    void markieren(int index)
    {
        m_gewaehlt = index;
        for (int i = 0; i < m_knoepfe.size(); ++i) {
            QFont f = m_knoepfe[i]->font();
            f.setBold(i == index);
            m_knoepfe[i]->setFont(f);
            m_knoepfe[i]->setStyleSheet(i == index ? QStringLiteral("QToolButton { color: palette(highlight); }")
                                                   : QStringLiteral("QToolButton { color: palette(placeholder-text); }"));
        }
    }

    void drehenZu(int index, bool animiert)
    {
        const int ziel = index * kRadBreite;
        if (horizontalScrollBar()->value() == ziel)
            return;
        if (!animiert || !isVisible()) {
            m_setzen = true;
            horizontalScrollBar()->setValue(ziel);
            m_setzen = false;
            return;
        }
        m_animation->stop();
        m_animation->setStartValue(horizontalScrollBar()->value());
        m_animation->setEndValue(ziel);
        m_animation->start();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        const int rand = std::max(0, (viewport()->width() - kRadBreite) / 2);
        m_links->setFixedWidth(rand);
        m_rechts->setFixedWidth(rand);
        widget()->setFixedSize(2 * rand + kRadBreite * int(m_knoepfe.size()), 96);
        drehenZu(m_gewaehlt, false);
    }

private:
    void waehlen(int index)
    {
        markieren(index);
        if (gewaehlt)
            gewaehlt(index);
    }

    QHBoxLayout* m_zeile = nullptr;
    QWidget* m_links = nullptr;
    QWidget* m_rechts = nullptr;
    QList<QToolButton*> m_knoepfe;
    QPropertyAnimation* m_animation = nullptr;
    int m_gewaehlt = 0;
    bool m_setzen = false;
};

AdminTrainDispoPage::Quellen AdminTrainDispoPage::quellen(const compat::Ruduvuza& basis)
{
    Quellen q;
    q.planer = planerQuellen(basis);
    q.personal = DriverStatusList::quellen(basis);
    q.loks = LocoStatusList::quelle(basis);
    q.uhr = [] { return DateTime::now(); };
    return q;
}

QStringList AdminTrainDispoPage::tabNamen()
{
    QStringList namen;
    for (const PlanerTab& t : planerTabs())
        namen.append(t.name);
    return namen;
}

int AdminTrainDispoPage::offeneSeiten()
{
    return g_offenePlanerSeiten;
}

AdminTrainDispoPage::AdminTrainDispoPage(Optionen optionen, Quellen quellen, QWidget* parent)
    : QWidget(parent)
    , m_optionen(std::move(optionen))
    , m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("AdminTrainDispoPage"));
    m_provider = std::make_unique<VeylCommanderProvider>(m_quellen.planer);
    m_gewaehlterTag = m_optionen.startTag ? m_optionen.startTag->toLocal()
                                          : (m_quellen.uhr ? m_quellen.uhr() : DateTime::now()).toLocal();
    m_suche = m_optionen.startSuche.value_or(QString());
    ++g_offenePlanerSeiten;
    m_geoeffnetGezaehlt = true;

    if (auto* liste = compat::LegacyDi::find<legacy::tf_admin::TrainDriverProvider>())
        m_fahrerListe = liste;
    else
        m_fahrerListe = new legacy::tf_admin::TrainDriverProvider(m_quellen.personal.fahrer, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget(this);
    layout->addWidget(m_seiten);
    m_meldung = new QLabel(this);
    m_meldung->setObjectName(QStringLiteral("planerMeldung"));
    m_meldung->setStyleSheet(QStringLiteral("QLabel { background: #323232; color: white; padding: 10px; }"));
    m_meldung->hide();
    layout->addWidget(m_meldung);

    zugangPruefen();

    // Another user (or none) signs in: the page decides anew and starts over.
    if (const VeylSessionSource* quelle = compat::Ruduvuza().sessions()) {
        QPointer<AdminTrainDispoPage> self(this);
        m_sitzungAbo = std::make_unique<VeylSubscription>(quelle->onChanged([self] {
            if (self)
                self->sitzungGewechselt();
        }));
    }
}

void AdminTrainDispoPage::sitzungGewechselt()
{
    const std::optional<VeylSession> sitzung = compat::Ruduvuza().sitzung();
    if (sitzung == m_sitzung)
        return;
    for (QWidget* alt : {m_planer, m_nichtFreigegeben}) {
        if (alt) {
            m_seiten->removeWidget(alt);
            alt->deleteLater();
        }
    }
    m_planer = m_nichtFreigegeben = m_iconZeile = m_aktionenBreit = m_tabLeiste = m_laden = nullptr;
    m_datum = m_woche = nullptr;
    m_tabBar = nullptr;
    m_rad = nullptr;
    m_inhalte = m_inhaltOderLaden = nullptr;
    m_personal = nullptr;
    m_loks = nullptr;
    m_liste = nullptr;
    m_neuerZug = nullptr;
    m_datenAngefordert = false;
    m_provider = std::make_unique<VeylCommanderProvider>(m_quellen.planer);
    zugangPruefen();
}

AdminTrainDispoPage::~AdminTrainDispoPage()
{
    if (m_geoeffnetGezaehlt)
        g_offenePlanerSeiten = std::max(0, g_offenePlanerSeiten - 1);
    // The last planner page hands the driver list back to the own tenant.
    if (g_offenePlanerSeiten == 0 && m_datenAngefordert && m_fahrerListe) {
        const std::optional<VeylSession> sitzung = compat::Ruduvuza().sitzung();
        if (sitzung)
            m_fahrerListe->updateTenant(sitzung->tenant().value(), sitzung->hasRole(VeylRole::owner));
    }
}

bool AdminTrainDispoPage::hatRolle(std::initializer_list<int> rollen) const
{
    for (int r : rollen) {
        if (m_rollen.contains(r))
            return true;
    }
    return false;
}

void AdminTrainDispoPage::zugangPruefen()
{
    const std::optional<VeylSession> sitzung = compat::Ruduvuza().sitzung();
    m_sitzung = sitzung;
    m_rollen.clear();
    m_mandant.clear();
    if (sitzung) {
        for (VeylRole r : sitzung->roles())
            m_rollen.insert(int(r));
        m_mandant = sitzung->tenant().value().trimmed();
    }
    m_freigegeben = sitzung
                    && hatRolle({int(VeylRole::owner), int(VeylRole::admin), int(VeylRole::dispatcher),
                                 int(VeylRole::accounting)});
    if (!sitzung || !m_freigegeben) {
        // Nothing is loaded for a user who may not see the planner.
        m_nichtFreigegeben = new QWidget(m_seiten);
        m_nichtFreigegeben->setObjectName(QStringLiteral("VeylCommanderNichtFreigegeben"));
        auto* spalte = new QVBoxLayout(m_nichtFreigegeben);
        auto* kopf = new QLabel(QStringLiteral("Veyl-Commander"), m_nichtFreigegeben);
        QFont f = kopf->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        kopf->setFont(f);
        spalte->addWidget(kopf);
        spalte->addStretch();
        auto* mitte = new QWidget(m_nichtFreigegeben);
        mitte->setMaximumWidth(520);
        auto* innen = new QVBoxLayout(mitte);
        auto* schloss = new QLabel(QStringLiteral("🔒"), mitte);
        QFont gross = schloss->font();
        gross.setPointSizeF(gross.pointSizeF() * 3);
        schloss->setFont(gross);
        innen->addWidget(schloss, 0, Qt::AlignHCenter);
        auto* text = new QLabel(QStringLiteral("Der Veyl-Commander zeigt die Dienstpläne aller Mitarbeiter einschließlich "
                                               "Urlaub und Krankmeldungen. Er ist deshalb nur für Administration, "
                                               "Disposition und Buchhaltung freigegeben."),
                                mitte);
        text->setObjectName(QStringLiteral("nichtFreigegebenText"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        innen->addWidget(text);
        VeylShellScope* scope = VeylShellScope::maybeOf(this);
        bool dienstplan = false;
        if (scope && scope->spec()) {
            for (const auto& ziel : scope->spec()->destinations)
                dienstplan = dienstplan || ziel.id == QStringLiteral("roster");
        }
        auto* hinweis = new QLabel(dienstplan ? QStringLiteral("Deine eigenen Dienste und Fahrten findest du im Dienstplan.")
                                              : QStringLiteral("Deine eigenen Dienste findest du im Kalender."),
                                   mitte);
        hinweis->setObjectName(QStringLiteral("nichtFreigegebenHinweis"));
        hinweis->setStyleSheet(QStringLiteral("color: grey;"));
        hinweis->setAlignment(Qt::AlignCenter);
        innen->addWidget(hinweis);
        if (scope) {
            const QString ziel = dienstplan ? QStringLiteral("roster") : QStringLiteral("calendar");
            auto* knopf = new QPushButton(dienstplan ? QStringLiteral("Zum Dienstplan") : QStringLiteral("Zum Kalender"), mitte);
            connect(knopf, &QPushButton::clicked, this, [this, ziel] {
                if (VeylShellScope* s = VeylShellScope::maybeOf(this))
                    s->select(ziel);
            });
            innen->addWidget(knopf, 0, Qt::AlignHCenter);
        }
        spalte->addWidget(mitte, 0, Qt::AlignHCenter);
        spalte->addStretch();
        m_seiten->addWidget(m_nichtFreigegeben);
        m_seiten->setCurrentWidget(m_nichtFreigegeben);
        return;
    }
    aufbauen();
    // After the first frame: a start search text leads to the run list, then
    // the planner state is loaded.
    QTimer::singleShot(0, this, [this] {
        if (!m_suche.isEmpty() && m_optionen.startTab == 0)
            tabWaehlen(1);
        if (!m_datenAngefordert)
            refreshProviderData();
    });
}

void AdminTrainDispoPage::aufbauen()
{
    m_planer = new QWidget(m_seiten);
    m_planer->setObjectName(QStringLiteral("planerRahmen"));
    auto* spalte = new QVBoxLayout(m_planer);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    kopfAufbauen();
    spalte->addWidget(m_iconZeile);
    spalte->addWidget(m_planer->findChild<QWidget*>(QStringLiteral("planerKopf")));

    m_tabLeiste = new QWidget(m_planer);
    auto* tabZeile = new QHBoxLayout(m_tabLeiste);
    tabZeile->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new QTabBar(m_tabLeiste);
    m_tabBar->setObjectName(QStringLiteral("planerTabs"));
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 44px; padding: 2px 10px; }"));
    for (const PlanerTab& t : planerTabs())
        m_tabBar->addTab(planerSymbol(t.symbol, m_tabBar), t.name);
    tabZeile->addWidget(m_tabBar, 1);
    auto* aktualisieren = new QToolButton(m_tabLeiste);
    aktualisieren->setObjectName(QStringLiteral("datenAktualisieren"));
    aktualisieren->setIcon(planerSymbol(QStringLiteral("refresh"), aktualisieren));
    aktualisieren->setToolTip(QStringLiteral("Daten aktualisieren"));
    connect(aktualisieren, &QToolButton::clicked, this, [this] {
        refreshProviderData();
        m_meldung->setText(QStringLiteral("Daten werden aktualisiert..."));
        m_meldung->show();
        QTimer::singleShot(1000, m_meldung, &QWidget::hide);
    });
    tabZeile->addWidget(aktualisieren);
    spalte->addWidget(m_tabLeiste);

    m_rad = new TabRad(m_planer);
    m_rad->setFixedHeight(120);
    spalte->addWidget(m_rad);

    spalte->addWidget(new TrainDriverLoadStatus(m_fahrerListe, m_planer));

    m_inhaltOderLaden = new QStackedWidget(m_planer);
    m_inhalte = new QStackedWidget(m_inhaltOderLaden);
    m_inhalte->setObjectName(QStringLiteral("planerInhalte"));
    for (int i = 0; i < planerTabs().size(); ++i)
        m_inhalte->addWidget(new QWidget(m_inhalte));
    m_laden = new QWidget(m_inhaltOderLaden);
    auto* ladenSpalte = new QVBoxLayout(m_laden);
    auto* balken = new QProgressBar(m_laden);
    balken->setRange(0, 0);
    balken->setMaximumWidth(200);
    ladenSpalte->addWidget(balken, 0, Qt::AlignCenter);
    m_inhaltOderLaden->addWidget(m_inhalte);
    m_inhaltOderLaden->addWidget(m_laden);
    spalte->addWidget(m_inhaltOderLaden, 1);

    m_seiten->addWidget(m_planer);
    m_seiten->setCurrentWidget(m_planer);

    const int start = qBound(0, m_optionen.startTab, int(planerTabs().size()) - 1);
    m_tabBar->setCurrentIndex(start);
    m_inhalte->setCurrentIndex(start);
    m_rad->markieren(start);
    m_rad->drehenZu(start, false);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int i) { tabWaehlen(i); });
    m_rad->gewaehlt = [this](int i) { tabWaehlen(i); };

    connect(m_provider.get(), &VeylCommanderProvider::changed, this, &AdminTrainDispoPage::datenGeaendert);
    connect(m_fahrerListe, &legacy::tf_admin::TrainDriverProvider::changed, m_planer, [this] {
        if (m_datenAngefordert)
            refreshProviderData();
    });

    // Fixed tabs: the staff and locomotive lists, the placeholders of the
    // views that come later and the matrix notices.
    auto setzen = [this](int index, QWidget* w) {
        QWidget* alt = m_inhalte->widget(index);
        m_inhalte->insertWidget(index, w);
        m_inhalte->removeWidget(alt);
        alt->deleteLater();
    };
    auto platzhalter = [this](int index) {
        VeylPageRequest anfrage;
        anfrage.title = planerTabs().at(index).name;
        anfrage.pageClass = QStringLiteral("AdminTrainDispoPage");
        return veylPlaceholderFor(anfrage, m_inhalte);
    };
    m_liste = new ZugfahrtenListe(m_provider.get(), rcFahrtDienste(compat::Ruduvuza()), m_inhalte);
    m_liste->setTag(m_gewaehlterTag);
    m_liste->setDunkel(true);
    if (!m_suche.isEmpty())
        m_liste->sucheVorgeben(m_suche);
    m_liste->setEditorOeffnen([this](std::optional<dispatch::TrainRun> run) { editorOeffnen(std::move(run)); });
    connect(m_liste, &ZugfahrtenListe::meldung, this, [this](const QString& text) { meldungZeigen(text, 4000); });
    setzen(1, m_liste);
    {
        TimelineDienste dienste = timelineDienste(compat::Ruduvuza());
        dienste.konflikte = [this] { return m_provider->conflicts(); };
        dienste.editorOeffnen = [this](dispatch::TrainRun run) { editorOeffnen(std::move(run)); };
        timelineModiRegistrieren();
        m_timeline = new TrainTimelineView(timelineEingaben(), dienste, timelineTakt(), m_inhalte);
        connect(m_timeline, &TrainTimelineView::shiftReportRequested, this, &AdminTrainDispoPage::schichtberichtZeigen);
        connect(m_timeline, &TrainTimelineView::modePageShown, this, [this](QWidget* seite) {
            timelineModusSeiteAktualisieren(m_timeline, seite, compat::Ruduvuza());
        });
        setzen(2, m_timeline);
        // The run list shows the timeline of its shown runs with the fixed
        // pair 140 / 85 and without zoom.
        m_liste->setTimeline([this, dienste](std::vector<dispatch::TrainRun> runs, DateTime tag, QWidget* eltern) {
            TimelineEingaben e;
            e.runs = QList<dispatch::TrainRun>(runs.begin(), runs.end());
            e.drivers = m_fahrerListe ? m_fahrerListe->drivers() : QList<personnel_file::TrainDriver>();
            e.selectedDate = tag;
            e.onDayChanged = [this](DateTime neu) { tagSetzen(neu); };
            auto* view = new TrainTimelineView(e, dienste, timelineTakt(), eltern);
            connect(view, &TrainTimelineView::shiftReportRequested, this, &AdminTrainDispoPage::schichtberichtZeigen);
            connect(view, &TrainTimelineView::modePageShown, view, [view](QWidget* seite) {
                timelineModusSeiteAktualisieren(view, seite, compat::Ruduvuza());
            });
            return view;
        });
    }
    m_personal = new DriverStatusList(m_mandant.isEmpty() ? QStringLiteral("default") : m_mandant,
                                      m_gewaehlterTag.date(), m_quellen.personal, m_inhalte);
    connect(m_personal, &DriverStatusList::mitarbeiterOeffnen, this, [this](const QString& uid, const VeylMap& konto, const QDate& tag) {
        Q_UNUSED(konto);
        const QDateTime datum(tag, QTime(0, 0));
        legacy::roster_admin::seiteOeffnen(
            this, legacy::roster_admin::seiteAus(QStringLiteral("AdminUserDienstplanPage"),
                                                 {{QStringLiteral("userId"), uid}, {QStringLiteral("initialDate"), datum}},
                                                 QStringLiteral("Dienstplan")));
    });
    setzen(3, m_personal);
    m_loks = new LocoStatusList(m_mandant.isEmpty() ? QStringLiteral("default") : m_mandant, {}, m_quellen.loks,
                                m_inhalte);
    setzen(4, m_loks);
    const bool matrix = hatRolle({int(VeylRole::admin), int(VeylRole::owner), int(VeylRole::accounting)});
    setzen(5, matrix ? platzhalter(5) : planerHinweis(QStringLiteral("Die AnÜ-Matrix sehen Admin und Buchhaltung."), m_inhalte));
    setzen(6, matrix ? platzhalter(6) : planerHinweis(QStringLiteral("Die BahnCard-Matrix sehen Admin und Buchhaltung."), m_inhalte));
    m_inhalte->setCurrentIndex(start);

    // "Neuer Zug" floats over the tab contents; in the run list's selection
    // mode the list's own bulk button stands there instead.
    auto* neu = new QPushButton(QStringLiteral("Neuer Zug"), m_planer);
    neu->setIcon(VeylIcons::icon(QStringLiteral("add"), neu->palette().color(QPalette::HighlightedText), 20));
    neu->setObjectName(QStringLiteral("neuerZug"));
    neu->setToolTip(QStringLiteral("Neue Zugfahrt planen"));
    neu->setCursor(Qt::PointingHandCursor);
    neu->setStyleSheet(QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                                      " border-radius: 22px; padding: 0 18px; font-weight: bold; }"));
    neu->adjustSize();
    neu->setFixedSize(neu->sizeHint().width(), 44);
    connect(neu, &QPushButton::clicked, this, [this] { editorOeffnen(std::nullopt); });
    connect(m_liste, &ZugfahrtenListe::auswahlModusGeaendert, neu, [neu](bool an) { neu->setVisible(!an); });
    m_neuerZug = neu;

    inhalteNeu();
    breiteAnwenden();
    kopfAktualisieren();
    neuerZugPlatzieren();
}

void AdminTrainDispoPage::neuerZugPlatzieren()
{
    if (!m_neuerZug || !m_planer)
        return;
    m_neuerZug->move(m_planer->width() - m_neuerZug->width() - 20, m_planer->height() - m_neuerZug->height() - 20);
    m_neuerZug->raise();
}

void AdminTrainDispoPage::meldungZeigen(const QString& text, int ms)
{
    m_meldung->setText(text);
    m_meldung->show();
    QTimer::singleShot(ms, m_meldung, &QWidget::hide);
}

void AdminTrainDispoPage::schichtberichtZeigen(const VeylMap& schicht, const QString& spur, const VeylMap& tag,
                                               const QString& zug, const QString& uid)
{
    SchichtberichtEingabe eingabe;
    eingabe.schicht = schicht;
    eingabe.spurName = spur;
    eingabe.tag = tag;
    if (!zug.isEmpty())
        eingabe.markierterZug = zug;
    eingabe.fahrer = m_fahrerListe ? m_fahrerListe->drivers() : QList<personnel_file::TrainDriver>();
    if (!uid.isEmpty())
        eingabe.fahrerKonto = uid;
    showShiftReportDetails(this, std::move(eingabe), schichtberichtQuellen(compat::Ruduvuza()));
}

void AdminTrainDispoPage::editorOeffnen(std::optional<dispatch::TrainRun> run)
{
    if (!m_freigegeben)
        return;
    auto* editor = new TrainEditDialog(std::move(run), std::nullopt, trainEditQuellen(compat::Ruduvuza()), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // A save or a deletion closes the editor accepted; the state reloads.
    connect(editor, &QDialog::accepted, this, [this] { refreshProviderData(); });
    editor->open();
}

QWidget* AdminTrainDispoPage::statistikSeite()
{
    const compat::Ruduvuza basis;
    auto daten = std::make_shared<const statistics::VeylStatistikDaten>(basis.speicher(), basis.sessions());
    legacy::dispatch_statistics::AdminVeylStatsPage::Options optionen;
    optionen.titleBar = true;
    if (m_quellen.uhr) {
        const std::function<DateTime()> uhr = m_quellen.uhr;
        optionen.today = [uhr] { return uhr().toLocal().date(); };
    }
    auto* seite = new legacy::dispatch_statistics::AdminVeylStatsPage(
        legacy::dispatch_statistics::statistikQuelle(std::move(daten)), optionen);
    seite->setObjectName(QStringLiteral("AdminVeylStatsPage"));
    return seite;
}

void AdminTrainDispoPage::kopfAufbauen()
{
    struct Aktion {
        QString symbol, breit, schmal;
        std::function<void()> wirkung;
    };
    const QList<Aktion> aktionen = {
        {QStringLiteral("local_taxi"), QStringLiteral("Taxi Kostenübernahme"), QStringLiteral("Taxi"),
         [this] { oeffne(QStringLiteral("TaxiKostenuebernahmePage"), QStringLiteral("Taxi Kostenübernahme")); }},
        {QStringLiteral("people"), QStringLiteral("Personal Status"), QStringLiteral("Personal"),
         [this] { oeffne(QStringLiteral("AdminDienstplanVerwaltungPage"), QStringLiteral("Dienstplan-Verwaltung")); }},
        {QStringLiteral("person_add"), QStringLiteral("Lokführer anlegen"), QStringLiteral("Lokführer +"),
         [this] { oeffne(QStringLiteral("TrainDriverManagementScreen"), QStringLiteral("Tf-Verwaltung")); }},
        {QStringLiteral("bar_chart"), QStringLiteral("Veyl-Statistik"), QStringLiteral("Statistik"),
         [this] { legacy::roster_admin::seiteOeffnen(this, statistikSeite()); }},
        {QStringLiteral("explore"), QStringLiteral("Trassenfinder (DB InfraGO) öffnen"),
         QStringLiteral("Trassenfinder (DB InfraGO) öffnen"), [this] { trassenfinder(); }},
        {QStringLiteral("calendar_today"), QStringLiteral("Datum wählen"), QStringLiteral("Kalender"), [this] { datumWaehlen(); }},
    };

    m_iconZeile = new QWidget(m_planer);
    m_iconZeile->setObjectName(QStringLiteral("planerIconZeile"));
    auto* iconReihe = new QHBoxLayout(m_iconZeile);
    iconReihe->setContentsMargins(8, 4, 8, 0);
    auto* kopf = new QWidget(m_planer);
    kopf->setObjectName(QStringLiteral("planerKopf"));
    auto* reihe = new QHBoxLayout(kopf);
    reihe->setContentsMargins(8, 4, 8, 4);

    auto* zurueck = new QToolButton(kopf);
    zurueck->setObjectName(QStringLiteral("vorherigerTag"));
    zurueck->setIcon(planerSymbol(QStringLiteral("chevron_left"), zurueck));
    zurueck->setToolTip(QStringLiteral("Vorheriger Tag"));
    connect(zurueck, &QToolButton::clicked, this, [this] { tagWechseln(-1); });
    auto* vor = new QToolButton(kopf);
    vor->setObjectName(QStringLiteral("naechsterTag"));
    vor->setIcon(planerSymbol(QStringLiteral("chevron_right"), vor));
    vor->setToolTip(QStringLiteral("Nächster Tag"));
    connect(vor, &QToolButton::clicked, this, [this] { tagWechseln(1); });
    auto* datumSpalte = new QVBoxLayout();
    datumSpalte->setSpacing(0);
    m_datum = new QLabel(kopf);
    m_datum->setObjectName(QStringLiteral("planerDatum"));
    m_woche = new QLabel(kopf);
    m_woche->setObjectName(QStringLiteral("planerWoche"));
    // The lines give way to the width; the header picks the short forms.
    m_datum->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_woche->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_datum->setAlignment(Qt::AlignCenter);
    m_woche->setAlignment(Qt::AlignCenter);
    datumSpalte->addWidget(m_datum);
    datumSpalte->addWidget(m_woche);
    reihe->addWidget(zurueck);
    reihe->addLayout(datumSpalte, 1);
    reihe->addWidget(vor);

    m_aktionenBreit = new QWidget(kopf);
    auto* aktionReihe = new QHBoxLayout(m_aktionenBreit);
    aktionReihe->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < aktionen.size(); ++i) {
        const Aktion& a = aktionen.at(i);
        auto* breit = new QToolButton(m_aktionenBreit);
        breit->setObjectName(QStringLiteral("aktionBreit%1").arg(i));
        breit->setIcon(planerSymbol(a.symbol, breit));
        breit->setToolTip(a.breit);
        connect(breit, &QToolButton::clicked, this, a.wirkung);
        aktionReihe->addWidget(breit);
        auto* schmal = new QToolButton(m_iconZeile);
        schmal->setObjectName(QStringLiteral("aktionSchmal%1").arg(i));
        schmal->setIcon(planerSymbol(a.symbol, schmal));
        schmal->setToolTip(a.schmal);
        connect(schmal, &QToolButton::clicked, this, a.wirkung);
        iconReihe->addWidget(schmal);
    }
    iconReihe->addStretch();
    reihe->addWidget(m_aktionenBreit);
}

void AdminTrainDispoPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    breiteAnwenden();
    kopfAktualisieren();
    QTimer::singleShot(0, this, [this] { neuerZugPlatzieren(); });
}

void AdminTrainDispoPage::breiteAnwenden()
{
    if (!m_planer)
        return;
    m_schmal = width() < 600;
    m_iconZeile->setVisible(m_schmal);
    m_aktionenBreit->setVisible(!m_schmal);
    m_tabLeiste->setVisible(!m_schmal);
    m_rad->setVisible(m_schmal);
}

QString AdminTrainDispoPage::datumsZeile() const
{
    return m_datum ? m_datum->text() : QString();
}

QString AdminTrainDispoPage::wochenZeile() const
{
    return m_woche ? m_woche->text() : QString();
}

void AdminTrainDispoPage::kopfAktualisieren()
{
    if (!m_datum)
        return;
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate tag = m_gewaehlterTag.date();
    const int woche = compat::isoKalenderwoche(tag);
    QFont gross = font();
    gross.setPixelSize(m_schmal ? 18 : 20);
    gross.setBold(true);
    QFont klein = font();
    klein.setPixelSize(m_schmal ? 13 : 14);
    m_datum->setFont(gross);
    m_woche->setFont(klein);
    const QString lang = de.toString(tag, QStringLiteral("dddd, dd.MM.yyyy"));
    // The page's width less the margins, the two day buttons and, on wide
    // windows, the action buttons beside the day.
    const int verfuegbar = width() - 16 - 2 * 40 - (m_schmal ? 0 : m_aktionenBreit->sizeHint().width());
    if (0.85 * QFontMetrics(gross).horizontalAdvance(lang) > verfuegbar) {
        m_datum->setText(de.toString(tag, QStringLiteral("ddd, dd.MM.yyyy")));
        m_woche->setText(QStringLiteral("KW %1").arg(woche));
    } else {
        m_datum->setText(lang);
        m_woche->setText(QStringLiteral("Kalenderwoche %1").arg(woche));
    }
}

int AdminTrainDispoPage::aktuellerTab() const
{
    return m_inhalte ? m_inhalte->currentIndex() : -1;
}

void AdminTrainDispoPage::tabWaehlen(int index)
{
    if (!m_inhalte || index < 0 || index >= m_inhalte->count())
        return;
    m_inhalte->setCurrentIndex(index);
    if (m_tabBar->currentIndex() != index) {
        const QSignalBlocker stumm(m_tabBar);
        m_tabBar->setCurrentIndex(index);
    }
    m_rad->markieren(index);
    if (m_rad->mitte() != index)
        m_rad->drehenZu(index, true);
}

QWidget* AdminTrainDispoPage::tabInhalt(int index) const
{
    return m_inhalte ? m_inhalte->widget(index) : nullptr;
}

TimelineEingaben AdminTrainDispoPage::timelineEingaben() const
{
    TimelineEingaben e;
    const std::vector<dispatch::TrainRun>& runs = m_provider->mergedRuns();
    e.runs = QList<dispatch::TrainRun>(runs.begin(), runs.end());
    e.drivers = m_fahrerListe ? m_fahrerListe->drivers() : QList<personnel_file::TrainDriver>();
    e.selectedDate = m_gewaehlterTag;
    e.hourWidth = m_stundenBreite;
    e.rowHeight = m_zeilenHoehe;
    QPointer<AdminTrainDispoPage> seite(const_cast<AdminTrainDispoPage*>(this));
    // The view calls back after its own handling; the page may be gone.
    e.onDayChanged = [seite](DateTime tag) {
        if (seite)
            seite->tagSetzen(tag);
    };
    e.onZoomChanged = [seite](double stundenBreite, double zeilenHoehe) {
        if (!seite)
            return;
        seite->m_stundenBreite = stundenBreite;
        seite->m_zeilenHoehe = zeilenHoehe;
        seite->timelineAuffrischen();
    };
    return e;
}

void AdminTrainDispoPage::timelineAuffrischen()
{
    if (m_timeline)
        m_timeline->setEingaben(timelineEingaben());
}

void AdminTrainDispoPage::tagSetzen(DateTime tag)
{
    m_gewaehlterTag = tag.toLocal();
    kopfAktualisieren();
    if (m_personal)
        m_personal->setTag(m_gewaehlterTag.date());
    if (m_liste)
        m_liste->setTag(m_gewaehlterTag);
    inhalteNeu();
    refreshProviderData();
}

void AdminTrainDispoPage::tagWechseln(int tage)
{
    tagSetzen(compat::umKalendertage(m_gewaehlterTag, tage));
}

void AdminTrainDispoPage::refreshProviderData()
{
    if (!m_freigegeben || m_mandant.isEmpty())
        return;
    m_datenAngefordert = true;
    m_provider->init();
    const std::optional<VeylSession> sitzung = compat::Ruduvuza().sitzung();
    if (m_fahrerListe)
        m_fahrerListe->updateTenant(m_mandant, sitzung && sitzung->hasRole(VeylRole::owner));
    const PlanerFenster fenster = planerFenster(m_gewaehlterTag.date());
    m_provider->updateDateRange(m_mandant, fenster.start, fenster.ende,
                                m_fahrerListe ? m_fahrerListe->drivers() : QList<personnel_file::TrainDriver>());
}

void AdminTrainDispoPage::datenGeaendert()
{
    if (m_loks)
        m_loks->setRuns(m_provider->mergedRuns());
    inhalteNeu();
}

void AdminTrainDispoPage::inhalteNeu()
{
    if (!m_inhalte)
        return;
    const bool laedt = (m_provider->isLoading() || m_provider->isLoadingStations()) && m_provider->mergedRuns().empty();
    m_inhaltOderLaden->setCurrentWidget(laedt ? m_laden : m_inhalte);

    CockpitAktionen aktionen;
    aktionen.alleAnzeigen = [this] { tabWaehlen(1); };
    aktionen.konfliktOeffnen = [this](const ConflictRecord& k) { konfliktOeffnen(k); };
    const std::vector<ConflictRecord> konflikte = m_provider->conflicts();
    const int aktuell = m_inhalte->currentIndex();
    auto setzen = [this](int index, QWidget* w) {
        QWidget* alt = m_inhalte->widget(index);
        m_inhalte->insertWidget(index, w);
        m_inhalte->removeWidget(alt);
        alt->deleteLater();
    };
    setzen(0, cockpitUebersicht(m_provider->mergedRuns(), konflikte, m_gewaehlterTag.date(), aktionen, m_inhalte));
    setzen(7, laufendeFahrtenTab(m_provider->mergedRuns(), m_inhalte));
    setzen(8, konfliktTab(konflikte, aktionen, m_inhalte));
    m_inhalte->setCurrentIndex(aktuell);
    timelineAuffrischen();
}

void AdminTrainDispoPage::konfliktOeffnen(const ConflictRecord& konflikt)
{
    const std::optional<dispatch::TrainRun> fahrt = konfliktFahrt(m_provider->mergedRuns(), konflikt);
    m_suche = konflikt.trainNumber;
    if (fahrt) {
        const QDate d = fahrt->scheduledDeparture.toLocal().date();
        m_gewaehlterTag = DateTime::local(d.year(), d.month(), d.day());
        kopfAktualisieren();
        if (m_personal)
            m_personal->setTag(d);
        if (m_liste)
            m_liste->setTag(m_gewaehlterTag);
    }
    if (m_liste)
        m_liste->sucheVorgeben(m_suche);
    tabWaehlen(1);
    if (fahrt) {
        inhalteNeu();
        refreshProviderData();
    }
}

void AdminTrainDispoPage::oeffne(const QString& seitenKlasse, const QString& titel)
{
    legacy::roster_admin::seiteOeffnen(this, legacy::roster_admin::seiteAus(seitenKlasse, {}, titel));
}

void AdminTrainDispoPage::trassenfinder()
{
    const TrassenfinderAdresse* adresse = compat::LegacyDi::find<TrassenfinderAdresse>();
    if (!adresse || adresse->adresse.trimmed().isEmpty() || !compat::openAddress(QUrl(adresse->adresse.trimmed()))) {
        m_meldung->setText(QStringLiteral("Keine Adresse für den Trassenfinder eingerichtet."));
        m_meldung->show();
        QTimer::singleShot(4000, m_meldung, &QWidget::hide);
    }
}

void AdminTrainDispoPage::datumWaehlen()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Datum wählen"));
    auto* spalte = new QVBoxLayout(&dialog);
    auto* kalender = new QCalendarWidget(&dialog);
    kalender->setMinimumDate(QDate(2020, 1, 1));
    kalender->setMaximumDate(QDate(2100, 1, 1));
    kalender->setSelectedDate(m_gewaehlterTag.date());
    spalte->addWidget(kalender);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    spalte->addWidget(knoepfe);
    QPointer<AdminTrainDispoPage> self(this);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    const QDate d = kalender->selectedDate();
    tagSetzen(DateTime::local(d.year(), d.month(), d.day()));
}

} // namespace veyl::veyl_commander
