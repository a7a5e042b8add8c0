#include "features/absence_overview/absence_overview_page.h"

#include "features/absence_overview/absence_grid.h"
#include "legacy/compat/flow_layout.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "store/veyl_store.h"

#include "veyl_localizations.h"

#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::absence_overview {

using absence::AbsenceCell;
using absence::AbsenceGroup;
using absence::AbsenceKind;
using absence::AbsenceOverview;
using absence::AbsenceRange;
using absence::AbsenceRow;

namespace {

constexpr int kAbwSeiteSchwelleMin = 1;
constexpr int kAbwSeiteSchwelleMax = 99;
constexpr int kAbwSeiteTageImBanner = 10;

// A 16 × 16 mark of a kind's colour, filled or hatched; the colour follows
// the theme.
class AbwSeiteMuster : public QWidget {
public:
    AbwSeiteMuster(std::function<QColor(const QWidget*)> farbe, bool beantragt, QWidget* parent)
        : QWidget(parent), m_farbe(std::move(farbe)), m_beantragt(beantragt)
    {
        setFixedSize(16, 16);
        veylOnThemeChange(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        zeichneZelle(p, QRectF(rect()), m_farbe(this), m_beantragt);
    }

private:
    std::function<QColor(const QWidget*)> m_farbe;
    bool m_beantragt;
};

std::function<QColor(const QWidget*)> abwSeiteArtFarbe(AbsenceKind kind)
{
    return [kind](const QWidget* w) { return absenceColor(w, kind); };
}

QWidget* abwSeiteLegendenEintrag(QWidget* muster, const QString& text, QWidget* parent)
{
    auto* eintrag = new QWidget(parent);
    auto* zeile = new QHBoxLayout(eintrag);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    muster->setParent(eintrag);
    zeile->addWidget(muster);
    zeile->addWidget(VeylStyle::label(text, "bodySmall", eintrag));
    return eintrag;
}

void abwSeiteLadefehlerMelden(std::exception_ptr fehler)
{
    qDebug().noquote() << QStringLiteral("Abwesenheiten nicht geladen: ") + veylFailureText(fehler);
}

QString abwSeiteHintergrund() { return QStringLiteral("Abwesenheiten laden"); }

void abwSeiteLeeren(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later, not now: the retry button of a banner removed here may be
        // the one whose click is being handled.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

struct AbsenceOverviewPage::Private {
    Umgebung umgebung;
    QDate monat;
    AbsenceRange range = AbsenceRange::month;
    AbsenceGroup group = AbsenceGroup::all;
    QString query;
    int threshold = 3;
    std::optional<AbsenceOverview> overview;
    int unlesbar = 0;
    std::exception_ptr fehler;
    bool laedt = false;
    int generation = 0;

    VeylSegmentedChoice* rangeWahl = nullptr;
    VeylIconButton* neuLaden = nullptr;
    QLabel* titel = nullptr;
    QList<VeylChip*> gruppen;
    VeylIconButton* weniger = nullptr;
    VeylIconButton* mehr = nullptr;
    QLabel* schwelle = nullptr;
    QWidget* krankEintrag = nullptr;
    QLabel* krankVerborgen = nullptr;
    QVBoxLayout* fehlerBereich = nullptr;
    QProgressBar* fortschritt = nullptr;
    QVBoxLayout* hinweise = nullptr;
    AbsenceGrid* grid = nullptr;
    QLabel* keine = nullptr;
    QLabel* keineMitarbeiter = nullptr;
};

AbsenceOverviewPage::AbsenceOverviewPage(bool eigeneLeiste, QWidget* parent)
    : AbsenceOverviewPage(eigeneLeiste, Umgebung{}, parent)
{
}

AbsenceOverviewPage::AbsenceOverviewPage(bool eigeneLeiste, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("AbsenceOverviewPage"));
    d->umgebung = std::move(umgebung);
    if (!d->umgebung.laden) {
        const DispoAbsenceLoader loader{compat::Ruduvuza()};
        d->umgebung.laden = [loader](DateTime von, DateTime bis) { return loader.load(von, bis); };
    }
    if (!d->umgebung.jetzt)
        d->umgebung.jetzt = [] { return DateTime::now(); };
    aufbauen(eigeneLeiste);
    const QDate heute = d->umgebung.jetzt().date();
    d->monat = QDate(heute.year(), heute.month(), 1);
    neu();
}

AbsenceOverviewPage::~AbsenceOverviewPage() = default;

QDate AbsenceOverviewPage::monat() const { return d->monat; }
AbsenceRange AbsenceOverviewPage::range() const { return d->range; }
AbsenceGroup AbsenceOverviewPage::group() const { return d->group; }
QString AbsenceOverviewPage::query() const { return d->query; }
int AbsenceOverviewPage::threshold() const { return d->threshold; }
bool AbsenceOverviewPage::laedt() const { return d->laedt; }
const std::optional<AbsenceOverview>& AbsenceOverviewPage::overview() const { return d->overview; }
int AbsenceOverviewPage::unlesbar() const { return d->unlesbar; }
bool AbsenceOverviewPage::hatLadefehler() const { return d->fehler != nullptr; }
AbsenceGrid* AbsenceOverviewPage::grid() const { return d->grid; }

std::optional<AbsenceOverview> AbsenceOverviewPage::gefiltert() const
{
    if (!d->overview)
        return std::nullopt;
    return d->overview->filtered(d->group, d->query);
}

std::pair<QDate, QDate> AbsenceOverviewPage::zeitraum() const
{
    if (d->range == AbsenceRange::year)
        return {QDate(d->monat.year(), 1, 1), QDate(d->monat.year(), 12, 31)};
    return {d->monat, d->monat.addMonths(1).addDays(-1)};
}

void AbsenceOverviewPage::neu()
{
    const int generation = ++d->generation;
    const auto [von, bis] = zeitraum();
    d->laedt = true;
    d->fehler = nullptr;
    anzeigen();
    detach(ladenLaufen(generation, DateTime::local(von.year(), von.month(), von.day()),
                       DateTime::local(bis.year(), bis.month(), bis.day())),
           this, abwSeiteHintergrund());
}

QCoro::Task<void> AbsenceOverviewPage::ladenLaufen(int generation, DateTime von, DateTime bis)
{
    QPointer<AbsenceOverviewPage> self(this);
    const Laden laden = d->umgebung.laden;
    std::optional<AbsenceLoad> ergebnis;
    std::exception_ptr fehler;
    try {
        QCoro::Task<AbsenceLoad> aufgabe = laden(von, bis);
        ergebnis = co_await std::move(aufgabe);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        abwSeiteLadefehlerMelden(fehler);
    if (!self || generation != self->d->generation)
        co_return;
    if (ergebnis) {
        self->d->overview = AbsenceOverview::build(ergebnis->days, ergebnis->people, ergebnis->requests,
                                                   ergebnis->sickVisible, von, bis);
        self->d->unlesbar = ergebnis->failed;
    } else {
        self->d->fehler = fehler;
    }
    self->d->laedt = false;
    self->anzeigen();
}

void AbsenceOverviewPage::blaettern(int schritt)
{
    if (d->range == AbsenceRange::month)
        d->monat = QDate(d->monat.year(), d->monat.month(), 1).addMonths(schritt);
    else
        d->monat = QDate(d->monat.year() + schritt, d->monat.month(), 1);
    neu();
}

void AbsenceOverviewPage::heute()
{
    const QDate heute = d->umgebung.jetzt().date();
    d->monat = QDate(heute.year(), heute.month(), 1);
    neu();
}

void AbsenceOverviewPage::setRange(AbsenceRange range)
{
    d->range = range;
    neu();
}

void AbsenceOverviewPage::setGroup(AbsenceGroup group)
{
    d->group = group;
    anzeigen();
}

void AbsenceOverviewPage::setQuery(const QString& query)
{
    d->query = query;
    anzeigen();
}

void AbsenceOverviewPage::schwelleAendern(int schritt)
{
    d->threshold = std::clamp(d->threshold + schritt, kAbwSeiteSchwelleMin, kAbwSeiteSchwelleMax);
    anzeigen();
}

QString AbsenceOverviewPage::tageText(const QList<QDate>& days, const QString& localeCode)
{
    QStringList teile;
    for (qsizetype i = 0; i < days.size() && i < kAbwSeiteTageImBanner; ++i)
        teile.append(absenceDatum(days.at(i), "Md", localeCode));
    QString text = teile.join(QStringLiteral(", "));
    if (days.size() > kAbwSeiteTageImBanner)
        text += QStringLiteral(" \u2026 (+") + QString::number(days.size() - kAbwSeiteTageImBanner) +
                QLatin1Char(')');
    return text;
}

QString AbsenceOverviewPage::grund(std::exception_ptr error)
{
    const VeylLocalizations& t = veylTexts();
    switch (VeylStoreFailure::of(error)) {
    case VeylStoreFailure::noPermission:
        return t.calendarFailureNoPermission();
    case VeylStoreFailure::unavailable:
        return t.calendarFailureUnavailable();
    case VeylStoreFailure::notSignedIn:
        return t.calendarFailureSignedOut();
    case VeylStoreFailure::unknown:
        break;
    }
    return t.calendarFailureUnknown();
}

void AbsenceOverviewPage::aufbauen(bool eigeneLeiste)
{
    const VeylLocalizations& t = veylTexts();
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    if (eigeneLeiste)
        aussen->addWidget(legacy::roster_admin::verwaltungsLeiste(this, t.absenceOverviewTitle(), {}));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("absence.list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(scroll);
    auto* inhalt = new QWidget(scroll);
    scroll->setWidget(inhalt);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 12, 16, 16);
    spalte->setSpacing(10);

    auto* intro = VeylStyle::label(t.absenceOverviewIntro(), "bodySmall", inhalt);
    VeylStyle::setTone(intro, "muted");
    intro->setWordWrap(true);
    intro->setObjectName(QStringLiteral("absence.intro"));
    spalte->addWidget(intro);

    // The bar: range, paging, reload.
    auto* leiste = new QWidget(inhalt);
    auto* leisteFluss = new compat::FlowLayout(leiste, 12, 6);
    d->rangeWahl = new VeylSegmentedChoice({t.calendarMonth(), t.absenceViewYear()}, 0, leiste);
    d->rangeWahl->setObjectName(QStringLiteral("absence.range"));
    d->rangeWahl->setShowsCheck(false);
    connect(d->rangeWahl, &VeylSegmentedChoice::selectionChanged, this, [this](int index) {
        setRange(index == 1 ? AbsenceRange::year : AbsenceRange::month);
    });
    leisteFluss->addWidget(d->rangeWahl);
    auto* knoepfe = new QWidget(leiste);
    auto* knopfZeile = new QHBoxLayout(knoepfe);
    knopfZeile->setContentsMargins(0, 0, 0, 0);
    knopfZeile->setSpacing(0);
    auto* zurueck = new VeylIconButton(QStringLiteral("chevron_left"), t.calendarPrevious(), knoepfe);
    zurueck->setObjectName(QStringLiteral("absence.previous"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { blaettern(-1); });
    auto* heuteKnopf = VeylStyle::textButton(t.calendarToday(), knoepfe);
    heuteKnopf->setObjectName(QStringLiteral("absence.today"));
    connect(heuteKnopf, &QAbstractButton::clicked, this, [this] { heute(); });
    auto* weiter = new VeylIconButton(QStringLiteral("chevron_right"), t.calendarNext(), knoepfe);
    weiter->setObjectName(QStringLiteral("absence.next"));
    connect(weiter, &QAbstractButton::clicked, this, [this] { blaettern(1); });
    d->neuLaden = new VeylIconButton(QStringLiteral("refresh"), t.commonReload(), knoepfe);
    d->neuLaden->setObjectName(QStringLiteral("absence.reload"));
    connect(d->neuLaden, &QAbstractButton::clicked, this, [this] { neu(); });
    for (QWidget* w : {static_cast<QWidget*>(zurueck), static_cast<QWidget*>(heuteKnopf),
                       static_cast<QWidget*>(weiter), static_cast<QWidget*>(d->neuLaden)})
        knopfZeile->addWidget(w);
    leisteFluss->addWidget(knoepfe);
    spalte->addWidget(leiste);

    d->titel = VeylStyle::label(QString(), "titleLarge", inhalt);
    d->titel->setObjectName(QStringLiteral("absence.period"));
    spalte->addWidget(d->titel);

    // The filter row: groups, search, threshold.
    auto* filter = new QWidget(inhalt);
    auto* filterFluss = new compat::FlowLayout(filter, 8, 6);
    const QList<std::pair<AbsenceGroup, QString>> gruppen{{AbsenceGroup::all, t.absenceFilterAll()},
                                                          {AbsenceGroup::drivers, t.absenceFilterDrivers()},
                                                          {AbsenceGroup::kastelors, t.absenceFilterKastelors()}};
    for (const auto& [gruppe, text] : gruppen) {
        auto* chip = new VeylChip(text, QString(), filter);
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("absence.group.") + absence::nameOf(gruppe));
        const AbsenceGroup g = gruppe;
        connect(chip, &QAbstractButton::clicked, this, [this, g] { setGroup(g); });
        filterFluss->addWidget(chip);
        d->gruppen.append(chip);
    }
    VeylSearchField::Options suchOptionen;
    suchOptionen.hint = t.absenceSearchHint();
    auto* suche = new VeylSearchField([this](const QString& text) { setQuery(text); }, suchOptionen, filter);
    suche->setObjectName(QStringLiteral("absence.search"));
    suche->setMaximumWidth(280);
    suche->setMinimumWidth(200);
    filterFluss->addWidget(suche);
    auto* schwelle = new QWidget(filter);
    schwelle->setObjectName(QStringLiteral("absence.thresholdControl"));
    schwelle->setToolTip(t.absenceThresholdHint());
    auto* schwelleZeile = new QHBoxLayout(schwelle);
    schwelleZeile->setContentsMargins(0, 0, 0, 0);
    schwelleZeile->setSpacing(0);
    d->weniger = new VeylIconButton(QStringLiteral("remove_circle_outline"), t.absenceThresholdLess(), schwelle);
    d->weniger->setObjectName(QStringLiteral("absence.thresholdLess"));
    connect(d->weniger, &QAbstractButton::clicked, this, [this] { schwelleAendern(-1); });
    d->schwelle = VeylStyle::label(QString(), "bodyMedium", schwelle);
    d->schwelle->setObjectName(QStringLiteral("absence.threshold"));
    d->mehr = new VeylIconButton(QStringLiteral("add_circle_outline"), t.absenceThresholdMore(), schwelle);
    d->mehr->setObjectName(QStringLiteral("absence.thresholdMore"));
    connect(d->mehr, &QAbstractButton::clicked, this, [this] { schwelleAendern(1); });
    schwelleZeile->addWidget(d->weniger);
    schwelleZeile->addWidget(d->schwelle);
    schwelleZeile->addWidget(d->mehr);
    filterFluss->addWidget(schwelle);
    spalte->addWidget(filter);

    // The legend.
    auto* legende = new QWidget(inhalt);
    legende->setObjectName(QStringLiteral("absence.legend"));
    // A plain row: its four short entries fit every window, and a hidden
    // sick entry leaves no gap.
    auto* legendeFluss = new QHBoxLayout(legende);
    legendeFluss->setContentsMargins(0, 0, 0, 0);
    legendeFluss->setSpacing(16);
    for (AbsenceKind kind : {AbsenceKind::vacation, AbsenceKind::wishOff, AbsenceKind::sick}) {
        QWidget* eintrag = abwSeiteLegendenEintrag(new AbwSeiteMuster(abwSeiteArtFarbe(kind), false, nullptr),
                                                   absenceKindText(t, kind), legende);
        legendeFluss->addWidget(eintrag);
        if (kind == AbsenceKind::sick)
            d->krankEintrag = eintrag;
    }
    legendeFluss->addWidget(abwSeiteLegendenEintrag(
        new AbwSeiteMuster([](const QWidget* w) { return VeylContext::veylColors(w).textMuted; }, true, nullptr),
        t.absenceLegendRequested(), legende));
    legendeFluss->addStretch(1);
    spalte->addWidget(legende);

    d->krankVerborgen = VeylStyle::label(t.absenceSickHidden(), "bodySmall", inhalt);
    VeylStyle::setTone(d->krankVerborgen, "muted");
    d->krankVerborgen->setWordWrap(true);
    d->krankVerborgen->setObjectName(QStringLiteral("absence.sickHidden"));
    spalte->addWidget(d->krankVerborgen);

    d->fehlerBereich = new QVBoxLayout();
    d->fehlerBereich->setSpacing(0);
    spalte->addLayout(d->fehlerBereich);

    d->fortschritt = new QProgressBar(inhalt);
    d->fortschritt->setObjectName(QStringLiteral("absence.progress"));
    d->fortschritt->setRange(0, 0);
    d->fortschritt->setTextVisible(false);
    d->fortschritt->setFixedHeight(4);
    spalte->addWidget(d->fortschritt);

    d->hinweise = new QVBoxLayout();
    d->hinweise->setSpacing(8);
    spalte->addLayout(d->hinweise);

    d->grid = new AbsenceGrid(
        [this](const QDate& day) {
            if (const std::optional<AbsenceOverview> sicht = gefiltert())
                tagZeigen(*sicht, day);
        },
        inhalt);
    spalte->addWidget(d->grid);

    d->keine = VeylStyle::label(t.absenceNone(), "bodySmall", inhalt);
    d->keine->setObjectName(QStringLiteral("absence.none"));
    spalte->addWidget(d->keine);
    d->keineMitarbeiter = VeylStyle::label(t.absenceNoEmployees(), "bodyMedium", inhalt);
    d->keineMitarbeiter->setObjectName(QStringLiteral("absence.noEmployees"));
    spalte->addWidget(d->keineMitarbeiter);
    spalte->addStretch(1);
}

void AbsenceOverviewPage::anzeigen()
{
    const VeylLocalizations& t = veylTexts();
    const QString locale = t.localeCode();
    d->titel->setText(d->range == AbsenceRange::year ? absenceDatum(d->monat, "y", locale)
                                                     : absenceDatum(d->monat, "yMMMM", locale));
    {
        const QSignalBlocker ruhig(d->rangeWahl);
        d->rangeWahl->setSelectedIndex(d->range == AbsenceRange::year ? 1 : 0);
    }
    d->neuLaden->setEnabled(!d->laedt);
    const AbsenceGroup gruppen[] = {AbsenceGroup::all, AbsenceGroup::drivers, AbsenceGroup::kastelors};
    for (int i = 0; i < d->gruppen.size(); ++i)
        d->gruppen.at(i)->setChecked(gruppen[i] == d->group);
    d->weniger->setEnabled(d->threshold > kAbwSeiteSchwelleMin);
    d->mehr->setEnabled(d->threshold < kAbwSeiteSchwelleMax);
    d->schwelle->setText(t.absenceThreshold(d->threshold));

    const bool geladen = d->overview.has_value();
    d->krankEintrag->setVisible(geladen && d->overview->sickVisible());
    d->krankVerborgen->setVisible(geladen && !d->overview->sickVisible());

    abwSeiteLeeren(d->fehlerBereich);
    if (d->fehler) {
        VeylBanner::Options optionen;
        auto* nochmal = VeylStyle::textButton(t.commonReload());
        nochmal->setObjectName(QStringLiteral("absence.retry"));
        connect(nochmal, &QAbstractButton::clicked, this, [this] { neu(); });
        optionen.action = nochmal;
        auto* banner = new VeylBanner(VeylBannerLevel::warning,
                                      t.absenceLoadFailed() + QLatin1Char(' ') + grund(d->fehler), optionen);
        banner->setObjectName(QStringLiteral("absence.loadFailed"));
        d->fehlerBereich->addWidget(banner);
    }
    d->fortschritt->setVisible(d->laedt);

    abwSeiteLeeren(d->hinweise);
    const std::optional<AbsenceOverview> sicht = gefiltert();
    const bool mitZeilen = sicht && !sicht->rows().isEmpty();
    if (sicht) {
        const auto banner = [this](VeylBannerLevel level, const QString& text, const char* key) {
            auto* b = new VeylBanner(level, text);
            b->setObjectName(QString::fromLatin1(key));
            d->hinweise->addWidget(b);
        };
        if (d->unlesbar > 0)
            banner(VeylBannerLevel::warning, t.absencePartial(d->unlesbar), "absence.partial");
        const QList<QDate> ueber = sicht->overThreshold(d->threshold);
        if (!ueber.isEmpty())
            banner(VeylBannerLevel::warning,
                   t.absenceWarning(ueber.size(), d->threshold, tageText(ueber, locale)), "absence.warning");
        const QList<QDate> mitAntraegen = sicht->overThresholdWithRequests(d->threshold);
        if (!mitAntraegen.isEmpty())
            banner(VeylBannerLevel::info,
                   t.absenceWarningRequested(mitAntraegen.size(), d->threshold, tageText(mitAntraegen, locale)),
                   "absence.warningRequested");
    }
    d->grid->setVisible(mitZeilen);
    if (mitZeilen)
        d->grid->zeigen(*sicht, d->range, d->threshold, d->umgebung.jetzt().date());
    d->keine->setVisible(mitZeilen && sicht->isEmpty());
    d->keineMitarbeiter->setVisible(sicht && sicht->rows().isEmpty());
}

QDialog* AbsenceOverviewPage::tagZeigen(const AbsenceOverview& overview, const QDate& day)
{
    const VeylLocalizations& t = veylTexts();
    const QString key = AbsenceOverview::keyOf(day);
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("absence.dayDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QString titel = absenceDatum(day, "yMMMMEEEEd", t.localeCode());
    dialog->setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(dialog);
    auto* kopf = VeylStyle::label(titel, "titleMedium", dialog);
    kopf->setObjectName(QStringLiteral("absence.dayTitle"));
    spalte->addWidget(kopf);

    QList<std::pair<QString, AbsenceCell>> fehlen;
    for (const AbsenceRow& row : overview.rows()) {
        const AbsenceCell& cell = row.cellOn(key);
        if (!cell.isEmpty())
            fehlen.append({row.person.name, cell});
    }
    if (fehlen.isEmpty()) {
        auto* niemand = VeylStyle::label(t.absenceNoneOnDay(), "bodyMedium", dialog);
        niemand->setObjectName(QStringLiteral("absence.nobodyOnDay"));
        spalte->addWidget(niemand);
    } else {
        auto* scroll = new QScrollArea(dialog);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* liste = new QWidget(scroll);
        auto* zeilen = new QVBoxLayout(liste);
        zeilen->setContentsMargins(0, 0, 0, 0);
        zeilen->setSpacing(4);
        for (const auto& [name, cell] : fehlen) {
            const AbsenceKind kind = *cell.shownKind();
            auto* eintrag = new QWidget(liste);
            eintrag->setObjectName(QStringLiteral("absence.dayEntry"));
            auto* zeile = new QHBoxLayout(eintrag);
            zeile->setContentsMargins(0, 2, 0, 2);
            zeile->setSpacing(12);
            zeile->addWidget(new AbwSeiteMuster(abwSeiteArtFarbe(kind), cell.isPending(), eintrag));
            auto* texte = new QVBoxLayout();
            texte->setSpacing(0);
            texte->addWidget(VeylStyle::label(name, "bodyMedium", eintrag));
            QString unter = absenceKindText(t, kind);
            if (cell.isPending())
                unter += QStringLiteral(" \u00b7 ") + t.absenceLegendRequested();
            auto* unterzeile = VeylStyle::label(unter, "bodySmall", eintrag);
            VeylStyle::setTone(unterzeile, "muted");
            texte->addWidget(unterzeile);
            zeile->addLayout(texte, 1);
            zeilen->addWidget(eintrag);
        }
        zeilen->addStretch(1);
        scroll->setWidget(liste);
        spalte->addWidget(scroll, 1);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    spalte->addWidget(knoepfe);
    dialog->resize(360, std::min(520, 160 + int(fehlen.size()) * 44));
    dialog->open();
    return dialog;
}

} // namespace veyl::absence_overview
