#include "zugfahrten_liste.h"

#include "veyl_commander_provider.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/map_launcher.h"
#include "legacy/compat/flow_layout.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "components/veyl_confirm.h"
#include "dispatch/conflict_engine.h"
#include "konflikt_text.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcorosignal.h>

namespace veyl::veyl_commander {

using dispatch::ConflictRecord;
using dispatch::ConflictSeverity;
using dispatch::TrainRun;
using dispatch::TrainRunStatus;

namespace {

// A filter chip whose size is that of its inner row (icon, label, count),
// measured after styling; a plain tool button would report its own small size
// and be squeezed in a row.
class RcFilterChipKnopf : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override
    {
        return layout() ? layout()->sizeHint().expandedTo(QToolButton::sizeHint()) : QToolButton::sizeHint();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};


// The colours of the list on a light page and the fixed dark palette of the
// planner's runs tab.
struct RcFarben {
    QColor grund, flaeche, rand, trenner, schrift, leise, marke, konflikt;
};

const RcFarben& rcFarben(bool dunkel)
{
    static const RcFarben kRcHell{QColor(0xF4F6F7), QColor(0xFFFFFF), QColor(0xCDD5D8), QColor(0xE0E5E7),
                                  QColor(0x1B2326), QColor(0x5E6A6F), QColor(0x00796B), QColor(0xC62828)};
    static const RcFarben kRcDunkel{QColor(0x11171A), QColor(0x1B2327), QColor(0x34414A), QColor(0x29323A),
                                    QColor(0xE5EBEE), QColor(0x92A0A7), QColor(0x4DB6AC), QColor(0xEF5350)};
    return dunkel ? kRcDunkel : kRcHell;
}

const QColor kRcHinweisBlau(0x7FCBE4);

// The planner shows its texts in German only.
const VeylLocalizations& rcKatalog()
{
    static const std::unique_ptr<VeylLocalizations> kRcDeutsch = lookupVeylLocalizations(QStringLiteral("de"));
    return *kRcDeutsch;
}

QString rcCss(const QColor& farbe)
{
    return farbe.name(QColor::HexArgb);
}

// A card that reports taps and long presses.
class RcKarteRahmen : public QFrame {
public:
    RcKarteRahmen(std::function<void()> tippen, std::function<void()> halten, QWidget* parent)
        : QFrame(parent), m_tippen(std::move(tippen)), m_halten(std::move(halten))
    {
        m_uhr.setSingleShot(true);
        m_uhr.setInterval(500);
        QObject::connect(&m_uhr, &QTimer::timeout, this, [this] {
            m_gehalten = true;
            m_halten();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_gehalten = false;
            m_uhr.start();
        }
        QFrame::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_uhr.isActive()) {
            m_uhr.stop();
            if (!m_gehalten && rect().contains(event->position().toPoint()))
                QTimer::singleShot(0, this, [tippen = m_tippen] { tippen(); });
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_tippen;
    std::function<void()> m_halten;
    QTimer m_uhr;
    bool m_gehalten = false;
};

QLabel* rcText(const QString& text, const QColor& farbe, int punkt, bool fett, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont schrift = label->font();
    schrift.setPointSizeF(punkt);
    schrift.setBold(fett);
    label->setFont(schrift);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(rcCss(farbe)));
    return label;
}

QLabel* rcSymbol(const QString& name, const QColor& farbe, int groesse, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    label->setStyleSheet(QStringLiteral("background:transparent;"));
    return label;
}

QToolButton* rcKnopf(const QString& symbol, const QColor& farbe, int groesse, const QString& tooltip,
                     QWidget* parent)
{
    auto* knopf = new QToolButton(parent);
    knopf->setIcon(VeylIcons::icon(symbol, farbe, groesse));
    knopf->setIconSize(QSize(groesse, groesse));
    knopf->setToolTip(tooltip);
    knopf->setAutoRaise(true);
    knopf->setCursor(Qt::PointingHandCursor);
    return knopf;
}

QPixmap rcPunkt(const QColor& farbe)
{
    QPixmap punkt(10, 10);
    punkt.fill(Qt::transparent);
    QPainter maler(&punkt);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    maler.drawEllipse(QRectF(1, 1, 8, 8));
    return punkt;
}

// A widget of the previous build: out of the tree at once (it may be the
// sender of the click that rebuilds), deleted later.
void rcAusmustern(QWidget* alt)
{
    alt->hide();
    alt->setParent(nullptr);
    alt->deleteLater();
}

bool rcSchwer(const ConflictRecord& konflikt)
{
    return konflikt.severity == ConflictSeverity::warning || konflikt.severity == ConflictSeverity::error;
}

} // namespace

ZugfahrtenListe::ZugfahrtenListe(VeylCommanderProvider* provider, RcFahrtDienste dienste, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_dienste(std::move(dienste))
{
    setObjectName(QStringLiteral("ZugfahrtenListe"));
    setAttribute(Qt::WA_StyledBackground, true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("rc_suche"));
    m_suche->setPlaceholderText(QStringLiteral("Zug, Ort, Lokführer, Lok, Kunde"));
    m_suche->setToolTip(QStringLiteral("Sucht ohne Groß-/Kleinschreibung in Zugnummer, Trasse, Start, Ziel, "
                                       "Lokführer, Lok und Kunde. Mehrere Wörter müssen alle passen."));
    m_suche->setClearButtonEnabled(false);
    connect(m_suche, &QLineEdit::textEdited, this, &ZugfahrtenListe::sucheGeaendert);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("rc_liste"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_provider)
        connect(m_provider, &VeylCommanderProvider::changed, this, &ZugfahrtenListe::neuAufbauen);
    neuAufbauen();
}

void ZugfahrtenListe::setTag(DateTime tag)
{
    m_tag = tag;
    neuAufbauen();
}

void ZugfahrtenListe::setDunkel(bool dunkel)
{
    m_dunkel = dunkel;
    neuAufbauen();
}

void ZugfahrtenListe::setTimeline(TimelineBauen bauen)
{
    m_timelineBauen = std::move(bauen);
    if (!m_timelineBauen)
        m_timeline = false;
    neuAufbauen();
}

void ZugfahrtenListe::filterSetzen(RcZugfahrtenFilter filter)
{
    m_filter = std::move(filter);
    neuAufbauen();
}

void ZugfahrtenListe::sucheVorgeben(const QString& text)
{
    m_suche->setText(text);
    filterSetzen(rcStandardFilter().mitSuche(text));
}

void ZugfahrtenListe::filterZuruecksetzen()
{
    m_suche->clear();
    filterSetzen(rcStandardFilter());
}

void ZugfahrtenListe::sucheGeaendert(const QString& text)
{
    filterSetzen(m_filter.mitSuche(text));
}

void ZugfahrtenListe::timelineUmschalten()
{
    if (!m_timelineBauen)
        return;
    m_timeline = !m_timeline;
    neuAufbauen();
}

void ZugfahrtenListe::auswahlUmschalten(const QString& runId)
{
    if (m_ausgewaehlt.contains(runId))
        m_ausgewaehlt.removeAll(runId);
    else
        m_ausgewaehlt.append(runId);
    neuAufbauen();
}

void ZugfahrtenListe::langerDruck(const QString& runId)
{
    const bool warAn = m_auswahlModus;
    m_auswahlModus = true;
    if (!m_ausgewaehlt.contains(runId))
        m_ausgewaehlt.append(runId);
    neuAufbauen();
    if (!warAn)
        Q_EMIT auswahlModusGeaendert(true);
}

void ZugfahrtenListe::auswahlBeenden()
{
    const bool warAn = m_auswahlModus;
    m_auswahlModus = false;
    m_ausgewaehlt.clear();
    neuAufbauen();
    if (warAn)
        Q_EMIT auswahlModusGeaendert(false);
}

bool ZugfahrtenListe::schmal() const
{
    return width() <= 600;
}

void ZugfahrtenListe::fabPlatzieren()
{
    if (!m_fab)
        return;
    m_fab->move(width() - m_fab->width() - 20, height() - m_fab->height() - 20);
    m_fab->raise();
}

void ZugfahrtenListe::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fabPlatzieren();
    if (schmal() != m_schmalGebaut)
        QTimer::singleShot(0, this, [self = QPointer<ZugfahrtenListe>(this)] {
            if (self)
                self->neuAufbauen();
        });
}

void ZugfahrtenListe::neuAufbauen()
{
    const RcFarben& f = rcFarben(m_dunkel);
    setStyleSheet(QStringLiteral("#ZugfahrtenListe{background:%1;}").arg(rcCss(f.grund)));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:%1;border:none;}").arg(rcCss(f.grund)));
    static const std::vector<TrainRun> kRcKeineFahrten;
    static const std::vector<ConflictRecord> kRcKeineKonflikte;
    m_auswahl = RcZugfahrtenAuswahl::berechnen(m_provider ? m_provider->mergedRuns() : kRcKeineFahrten, m_filter,
                                               m_provider ? m_provider->conflicts() : kRcKeineKonflikte, m_tag);
    m_schmalGebaut = schmal();

    const bool suchFokus = m_suche->hasFocus();
    m_suche->setParent(this);
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != m_scroll)
            rcAusmustern(w);
        delete item;
    }
    filterLeisteBauen();
    m_layout->addWidget(m_leiste);
    if (m_auswahlModus)
        m_layout->addWidget(sammelLeisteBauen(this));

    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("rc_inhalt"));
    inhalt->setStyleSheet(QStringLiteral("#rc_inhalt{background:%1;}").arg(rcCss(f.grund)));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 8, 12, 72);
    spalte->setSpacing(8);
    if (m_timeline && m_timelineBauen) {
        spalte->addWidget(m_timelineBauen(m_auswahl.angezeigt, m_tag, inhalt), 1);
    } else if (m_auswahl.leer()) {
        spalte->addStretch(1);
        spalte->addWidget(leerZustandBauen(inhalt), 0, Qt::AlignHCenter);
        spalte->addStretch(2);
    } else {
        for (const TrainRun& run : m_auswahl.angezeigt)
            spalte->addWidget(karteBauen(run, inhalt));
        spalte->addStretch(1);
    }
    const int scrollPos = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    if (QWidget* alt = m_scroll->takeWidget())
        rcAusmustern(alt);
    m_scroll->setWidget(inhalt);
    m_scroll->verticalScrollBar()->setValue(scrollPos);
    m_layout->addWidget(m_scroll, 1);

    if (m_fab)
        rcAusmustern(m_fab);
    if (m_auswahlModus) {
        // The floating button of selection mode: ends it.
        m_fab = new QPushButton(VeylIcons::icon(QStringLiteral("check"), Qt::white, 20),
                                QStringLiteral("%1 ausgewählt").arg(m_ausgewaehlt.size()), this);
        m_fab->setObjectName(QStringLiteral("rc_bulk_fab"));
        m_fab->setToolTip(QStringLiteral("Auswahl beenden"));
        m_fab->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:20px;"
                                            "padding:10px 18px;font-weight:bold;}")
                                 .arg(rcCss(f.marke)));
        m_fab->adjustSize();
        connect(m_fab, &QPushButton::clicked, this, &ZugfahrtenListe::auswahlBeenden);
        fabPlatzieren();
        m_fab->show();
    }
    if (suchFokus)
        m_suche->setFocus();
}

void ZugfahrtenListe::filterLeisteBauen()
{
    const RcFarben& f = rcFarben(m_dunkel);
    m_leiste = new QWidget(this);
    m_leiste->setObjectName(QStringLiteral("rc_filterleiste"));
    m_leiste->setAttribute(Qt::WA_StyledBackground, true);
    m_leiste->setStyleSheet(QStringLiteral("#rc_filterleiste{background:%1;border-bottom:1px solid %2;}")
                                .arg(rcCss(f.grund), rcCss(f.trenner)));
    auto* spalte = new QVBoxLayout(m_leiste);
    spalte->setContentsMargins(12, 10, 12, 8);
    spalte->setSpacing(8);

    // The search field with its symbol and clear button.
    auto* suchRahmen = new QFrame(m_leiste);
    suchRahmen->setObjectName(QStringLiteral("rc_suchrahmen"));
    suchRahmen->setStyleSheet(QStringLiteral("#rc_suchrahmen{background:%1;border:1px solid %2;border-radius:8px;}")
                                  .arg(rcCss(f.flaeche), rcCss(f.rand)));
    auto* suchZeile = new QHBoxLayout(suchRahmen);
    suchZeile->setContentsMargins(8, 2, 4, 2);
    suchZeile->setSpacing(6);
    suchZeile->addWidget(rcSymbol(QStringLiteral("search"), f.leise, 18, suchRahmen));
    m_suche->setParent(suchRahmen);
    m_suche->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;padding:4px 0;}")
                               .arg(rcCss(f.schrift)));
    suchZeile->addWidget(m_suche, 1);
    m_suche->show();
    if (!m_filter.suchtext().isEmpty()) {
        QToolButton* leeren = rcKnopf(QStringLiteral("close"), f.leise, 16, QStringLiteral("Suche leeren"), suchRahmen);
        leeren->setObjectName(QStringLiteral("rc_suche_leeren"));
        connect(leeren, &QToolButton::clicked, this, [this] {
            m_suche->clear();
            filterSetzen(m_filter.mitSuche(QString()));
        });
        suchZeile->addWidget(leeren);
    }

    QToolButton* umschalter = nullptr;
    if (m_timelineBauen) {
        umschalter = rcKnopf(m_timeline ? QStringLiteral("view_list") : QStringLiteral("timeline"), f.schrift, 22,
                             m_timeline ? QStringLiteral("Als Liste zeigen") : QStringLiteral("Als Timeline zeigen"),
                             m_leiste);
        umschalter->setObjectName(QStringLiteral("rc_ansicht_umschalten"));
        connect(umschalter, &QToolButton::clicked, this, &ZugfahrtenListe::timelineUmschalten);
    }

    if (schmal()) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(6);
        zeile->addWidget(suchRahmen, 1);
        if (umschalter)
            zeile->addWidget(umschalter);
        spalte->addLayout(zeile);
        auto* chipScroll = new QScrollArea(m_leiste);
        chipScroll->setWidgetResizable(true);
        chipScroll->setFrameShape(QFrame::NoFrame);
        chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                                 "QScrollBar:horizontal{height:4px;background:transparent;}"
                                                 "QScrollBar::handle:horizontal{background:%1;border-radius:2px;}"
                                                 "QScrollBar::add-line,QScrollBar::sub-line{width:0;}")
                                      .arg(rcCss(f.rand)));
        QWidget* chips = chipsBauen(nullptr, nullptr);
        chipScroll->setWidget(chips);
        chipScroll->setFixedHeight(chips->sizeHint().height() + 8);
        spalte->addWidget(chipScroll);
    } else {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(8);
        suchRahmen->setFixedWidth(280);
        QWidget* gruppe = chipsBauen(m_leiste, suchRahmen);
        zeile->addWidget(gruppe, 1);
        if (umschalter)
            zeile->addWidget(umschalter, 0, Qt::AlignTop);
        spalte->addLayout(zeile);
    }
    if (m_filter.aktiv())
        spalte->addWidget(zusammenfassungBauen(m_leiste));
}

QWidget* ZugfahrtenListe::chipsBauen(QWidget* parent, QWidget* suchfeld)
{
    const RcFarben& f = rcFarben(m_dunkel);
    auto* reihe = new QWidget(parent);
    reihe->setObjectName(QStringLiteral("rc_filter_chips"));
    reihe->setStyleSheet(QStringLiteral("#rc_filter_chips{background:transparent;}"));
    QLayout* zeile = nullptr;
    if (suchfeld) {
        // Wide: the search field and the chips wrap as one group.
        zeile = new compat::FlowLayout(reihe, 6, 8);
        suchfeld->setParent(reihe);
        zeile->addWidget(suchfeld);
    } else {
        zeile = new QHBoxLayout(reihe);
        zeile->setSpacing(6);
    }
    zeile->setContentsMargins(0, 0, 0, 0);
    const RcZugfahrtenAuswahl& a = m_auswahl;
    zeile->addWidget(chipBauen(reihe, f.marke, a.alle(), m_filter.statusMenge().isEmpty(), true,
                               QStringLiteral("Zugfahrten jedes Status zeigen"), QStringLiteral("rc_status_alle"),
                               QStringLiteral("Alle"), [this] { filterSetzen(m_filter.alleStatus()); }, QString()));
    for (const TrainRunStatus status : rcStatusFolge()) {
        const QString l = dispatch::label(status);
        const int zahl = a.statusZahlen.value(status);
        const bool gewaehlt = m_filter.statusMenge().contains(status);
        QString tipp;
        if (gewaehlt)
            tipp = QStringLiteral("„") + l + QStringLiteral("“ wieder abwählen");
        else if (zahl > 0)
            tipp = QStringLiteral("Nur Zugfahrten mit Status „") + l
                   + QStringLiteral("“ zeigen – weitere Status lassen sich dazuwählen");
        else if (a.statusZahlenDesTages.value(status) > 0)
            tipp = QStringLiteral("Keine Zugfahrt mit Status „") + l
                   + QStringLiteral("“ passt zur Suche oder zu „Nur Konflikte“");
        else
            tipp = QStringLiteral("An diesem Tag hat keine Zugfahrt den Status „") + l + QStringLiteral("“");
        zeile->addWidget(chipBauen(reihe, rcStatusFarbe(status, m_dunkel), zahl, gewaehlt, zahl > 0 || gewaehlt, tipp,
                                   QStringLiteral("rc_status_") + dispatch::storedName(status), l,
                                   [this, status] { filterSetzen(m_filter.statusUmschalten(status)); }, QString()));
    }
    auto* trenner = new QFrame(reihe);
    trenner->setFixedSize(1, 22);
    trenner->setStyleSheet(QStringLiteral("background:%1;").arg(rcCss(f.rand)));
    zeile->addWidget(trenner);

    const bool konflikteAn = m_filter.nurKonflikte();
    QString konfliktTipp;
    if (konflikteAn)
        konfliktTipp = QStringLiteral("Wieder alle Zugfahrten zeigen");
    else if (a.konfliktZahl > 0)
        konfliktTipp = QStringLiteral("Nur Zugfahrten mit mindestens einem Konflikt zeigen");
    else if (a.konfliktZahlDesTages > 0)
        konfliktTipp = QStringLiteral("Keine Zugfahrt mit Konflikt passt zur Suche oder zum gewählten Status");
    else
        konfliktTipp = QStringLiteral("An diesem Tag hat keine Zugfahrt einen Konflikt");
    zeile->addWidget(chipBauen(reihe, f.konflikt, a.konfliktZahl, konflikteAn, a.konfliktZahl > 0 || konflikteAn,
                               konfliktTipp, QStringLiteral("rc_nur_konflikte"), QStringLiteral("Nur Konflikte"),
                               [this, konflikteAn] { filterSetzen(m_filter.mitNurKonflikten(!konflikteAn)); },
                               QStringLiteral("warning_amber")));

    const bool ohneAn = m_filter.ohneLokfuehrer();
    const VeylLocalizations& katalog = rcKatalog();
    const QString ohneTipp = ohneAn                 ? katalog.rcFilterUnassignedSelectedHint()
                             : a.unbesetztZahl > 0 ? katalog.rcFilterUnassignedHint()
                                                   : katalog.rcFilterUnassignedNoneHint();
    zeile->addWidget(chipBauen(reihe, f.konflikt, a.unbesetztZahl, ohneAn, a.unbesetztZahl > 0 || ohneAn, ohneTipp,
                               QStringLiteral("rc_ohne_tf"), katalog.rcFilterUnassigned(),
                               [this, ohneAn] { filterSetzen(m_filter.mitOhneLokfuehrer(!ohneAn)); },
                               QStringLiteral("person_off")));
    return reihe;
}

QToolButton* ZugfahrtenListe::chipBauen(QWidget* parent, const QColor& farbe, int zahl, bool gewaehlt, bool aktiv,
                                        const QString& tooltip, const QString& schluessel, const QString& label,
                                        std::function<void()> aktion, const QString& symbol)
{
    const RcFarben& f = rcFarben(m_dunkel);
    auto* chip = new RcFilterChipKnopf(parent);
    chip->setObjectName(schluessel);
    chip->setToolTip(tooltip);
    chip->setEnabled(aktiv);
    chip->setCheckable(true);
    chip->setChecked(gewaehlt);
    chip->setCursor(Qt::PointingHandCursor);
    QColor grund = f.flaeche;
    if (gewaehlt) {
        grund = farbe;
        grund.setAlphaF(m_dunkel ? 0.22 : 0.12);
    }
    QColor randFarbe = gewaehlt ? farbe : f.rand;
    chip->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:%2px solid %3;border-radius:15px;}")
                            .arg(rcCss(grund))
                            .arg(gewaehlt ? 2 : 1)
                            .arg(rcCss(randFarbe)));
    auto* zeile = new QHBoxLayout(chip);
    zeile->setContentsMargins(10, 4, 6, 4);
    zeile->setSpacing(6);
    QColor zeichen = farbe;
    if (!aktiv)
        zeichen.setAlphaF(0.5);
    QLabel* vorn = nullptr;
    if (gewaehlt) {
        vorn = rcSymbol(QStringLiteral("check"), farbe, 16, chip);
    } else if (!symbol.isEmpty()) {
        vorn = rcSymbol(symbol, zeichen, 16, chip);
    } else {
        vorn = new QLabel(chip);
        vorn->setPixmap(rcPunkt(zeichen));
        vorn->setFixedSize(10, 16);
        vorn->setStyleSheet(QStringLiteral("background:transparent;"));
    }
    zeile->addWidget(vorn);
    QLabel* text = rcText(label, aktiv ? f.schrift : f.leise, 10, gewaehlt, chip);
    zeile->addWidget(text);
    QLabel* marke = rcText(QString::number(zahl), aktiv ? f.schrift : f.leise, 9, true, chip);
    marke->setAlignment(Qt::AlignCenter);
    marke->setMinimumWidth(20);
    QColor markeGrund = farbe;
    markeGrund.setAlphaF(aktiv ? 0.18 : 0.08);
    marke->setStyleSheet(marke->styleSheet()
                         + QStringLiteral("background:%1;border-radius:8px;padding:1px 5px;").arg(rcCss(markeGrund)));
    zeile->addWidget(marke);
    for (QLabel* l : {vorn, text, marke})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chip->setFixedHeight(30);
    connect(chip, &QToolButton::clicked, this, [aktion = std::move(aktion)] { aktion(); });
    return chip;
}

QWidget* ZugfahrtenListe::zusammenfassungBauen(QWidget* parent)
{
    const RcFarben& f = rcFarben(m_dunkel);
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(rcSymbol(QStringLiteral("filter_alt"), f.leise, 16, zeile));
    const QString sichtbar = AppLocalizations::visibleOfTotal(int(m_auswahl.angezeigt.size()),
                                                             int(m_auswahl.tagesFahrten.size()));
    const QString text = schmal() ? sichtbar
                                  : AppLocalizations::activeFilters(m_filter.anzahlAktiv()) + QStringLiteral(" · ")
                                        + sichtbar;
    QLabel* label = rcText(text, f.leise, 10, false, zeile);
    label->setObjectName(QStringLiteral("rc_filter_zusammenfassung"));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(40);
    layout->addWidget(label, 1);
    auto* zurueck = new QPushButton(QStringLiteral("Zurücksetzen"), zeile);
    zurueck->setObjectName(QStringLiteral("rc_filter_zuruecksetzen"));
    zurueck->setToolTip(QStringLiteral("Suche, Status und „Nur Konflikte“ zurücksetzen"));
    zurueck->setFlat(true);
    zurueck->setCursor(Qt::PointingHandCursor);
    zurueck->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;font-weight:bold;padding:2px 6px;}")
                               .arg(rcCss(f.marke)));
    connect(zurueck, &QPushButton::clicked, this, &ZugfahrtenListe::filterZuruecksetzen);
    layout->addWidget(zurueck);
    return zeile;
}

QWidget* ZugfahrtenListe::sammelLeisteBauen(QWidget* parent)
{
    const RcFarben& f = rcFarben(m_dunkel);
    auto* leiste = new QWidget(parent);
    leiste->setObjectName(QStringLiteral("rc_sammelleiste"));
    leiste->setAttribute(Qt::WA_StyledBackground, true);
    leiste->setStyleSheet(QStringLiteral("#rc_sammelleiste{background:%1;border-bottom:1px solid %2;}")
                              .arg(rcCss(f.flaeche), rcCss(f.trenner)));
    auto* layout = new QHBoxLayout(leiste);
    layout->setContentsMargins(12, 6, 12, 6);
    QLabel* zahl = rcText(QString::number(m_ausgewaehlt.size()) + QStringLiteral(" ausgewählt"), f.schrift, 11, true,
                          leiste);
    zahl->setObjectName(QStringLiteral("rc_auswahl_zahl"));
    layout->addWidget(zahl, 1);
    const bool frei = !m_ausgewaehlt.isEmpty() && !m_beschaeftigt;
    auto* status = new QPushButton(QStringLiteral("Status"), leiste);
    status->setObjectName(QStringLiteral("rc_sammel_status"));
    status->setEnabled(frei);
    const QString knopfStil =
        QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:8px;padding:5px 14px;}"
                       "QPushButton:disabled{color:%4;}");
    status->setStyleSheet(knopfStil.arg(rcCss(f.schrift), rcCss(f.grund), rcCss(f.rand), rcCss(f.leise)));
    connect(status, &QPushButton::clicked, this, [this] { sammelStatusFragen(); });
    layout->addWidget(status);
    auto* loeschen = new QPushButton(QStringLiteral("Löschen"), leiste);
    loeschen->setObjectName(QStringLiteral("rc_sammel_loeschen"));
    loeschen->setEnabled(frei);
    loeschen->setStyleSheet(knopfStil.arg(rcCss(f.konflikt), rcCss(f.grund), rcCss(f.konflikt), rcCss(f.leise)));
    connect(loeschen, &QPushButton::clicked, this, [this] { sammelLoeschenFragen(); });
    layout->addWidget(loeschen);
    return leiste;
}

QWidget* ZugfahrtenListe::leerZustandBauen(QWidget* parent)
{
    const RcFarben& f = rcFarben(m_dunkel);
    auto* box = new QWidget(parent);
    box->setMaximumWidth(420);
    auto* spalte = new QVBoxLayout(box);
    spalte->setSpacing(12);
    const bool keine = m_auswahl.leer() == RcZugfahrtenLeer::keineGeplant;
    spalte->addWidget(rcSymbol(keine ? QStringLiteral("event_busy") : QStringLiteral("filter_alt_off"), f.leise, 48,
                               box),
                      0, Qt::AlignHCenter);
    QLabel* text = rcText(keine ? AppLocalizations::noTrainRunsOnDay(rcTagText(m_tag))
                                : AppLocalizations::filterHidesTrainRuns(m_auswahl.ausgeblendet()),
                          f.leise, 11, false, box);
    text->setObjectName(keine ? QStringLiteral("rc_leer_keine_geplant") : QStringLiteral("rc_leer_ausgeblendet"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    spalte->addWidget(text);
    auto* knopf = new QPushButton(keine ? QStringLiteral("Neue Zugfahrt") : QStringLiteral("Filter zurücksetzen"), box);
    knopf->setObjectName(keine ? QStringLiteral("rc_leer_neue_zugfahrt") : QStringLiteral("rc_leer_filter_zuruecksetzen"));
    knopf->setToolTip(keine ? QStringLiteral("Neue Zugfahrt planen")
                            : QStringLiteral("Suche, Status und „Nur Konflikte“ zurücksetzen"));
    knopf->setCursor(Qt::PointingHandCursor);
    if (keine) {
        knopf->setIcon(VeylIcons::icon(QStringLiteral("add"), Qt::white, 18));
        knopf->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:8px 16px;}")
                                 .arg(rcCss(f.marke)));
        connect(knopf, &QPushButton::clicked, this, [this] {
            if (m_editorOeffnen)
                m_editorOeffnen(std::nullopt);
        });
    } else {
        knopf->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                            "border-radius:8px;padding:8px 16px;}")
                                 .arg(rcCss(f.marke)));
        connect(knopf, &QPushButton::clicked, this, &ZugfahrtenListe::filterZuruecksetzen);
    }
    spalte->addWidget(knopf, 0, Qt::AlignHCenter);
    return box;
}

QWidget* ZugfahrtenListe::ortBlock(const QString& titel, const QString& station, const DateTime& zeit,
                                   QWidget* parent)
{
    const RcFarben& f = rcFarben(m_dunkel);
    const int knopf = width() >= 900 ? 20 : 16;
    auto* block = new RcKarteRahmen([this, station] { stationImFinder(station); }, [] {}, parent);
    block->setToolTip(QStringLiteral("Im Betriebsstellenfinder öffnen"));
    block->setCursor(Qt::PointingHandCursor);
    block->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    auto* spalte = new QVBoxLayout(block);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(2);
    kopf->addWidget(rcText(titel, f.leise, 8, true, block));
    QToolButton* karte = rcKnopf(QStringLiteral("map"), f.leise, knopf, QStringLiteral("In Google Maps öffnen"), block);
    connect(karte, &QToolButton::clicked, this, [this, station] { stationAufKarte(station); });
    QToolButton* finder = rcKnopf(QStringLiteral("place"), f.leise, knopf,
                                  QStringLiteral("Im Betriebsstellenfinder öffnen"), block);
    connect(finder, &QToolButton::clicked, this, [this, station] { stationImFinder(station); });
    kopf->addWidget(karte);
    kopf->addWidget(finder);
    kopf->addStretch(1);
    spalte->addLayout(kopf);
    QLabel* name = rcText(station, f.schrift, 12, true, block);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(name->fontMetrics().elidedText(station, Qt::ElideRight, 200));
    spalte->addWidget(name);
    spalte->addWidget(rcText(zeit.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")), f.leise, 10, false, block));
    return block;
}

QWidget* ZugfahrtenListe::karteBauen(const TrainRun& run, QWidget* parent)
{
    const RcFarben& f = rcFarben(m_dunkel);
    std::vector<ConflictRecord> eigene;
    if (m_provider)
        for (const ConflictRecord& k : m_provider->conflicts())
            if (k.trainRunId == run.id)
                eigene.push_back(k);
    const bool schwer = std::any_of(eigene.begin(), eigene.end(), rcSchwer);
    const bool gewaehlt = m_ausgewaehlt.contains(run.id);
    const QString id = run.id;
    auto* karte = new RcKarteRahmen(
        [this, run] {
            if (m_auswahlModus)
                auswahlUmschalten(run.id);
            else if (m_editorOeffnen)
                m_editorOeffnen(run);
        },
        [this, id] { langerDruck(id); }, parent);
    karte->setObjectName(QStringLiteral("zugfahrtKarte-") + id);
    karte->setCursor(Qt::PointingHandCursor);
    const QColor randFarbe = schwer ? f.konflikt : gewaehlt ? QColor(0x2196F3) : f.rand;
    karte->setStyleSheet(QStringLiteral("#zugfahrtKarte-%1{background:%2;border:%3px solid %4;border-radius:12px;}")
                             .arg(id, rcCss(f.flaeche))
                             .arg(schwer || gewaehlt ? 2 : 1)
                             .arg(rcCss(randFarbe)));
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(14, 10, 10, 10);
    spalte->setSpacing(8);

    // Head.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    if (m_auswahlModus)
        kopf->addWidget(rcSymbol(gewaehlt ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                                 gewaehlt ? QColor(0x2196F3) : f.leise, 22, karte),
                        0, Qt::AlignTop);
    auto* titel = new QVBoxLayout;
    titel->setSpacing(0);
    auto* nummer = new QHBoxLayout;
    nummer->setSpacing(4);
    nummer->addWidget(rcText(run.trainNumber, f.schrift, 15, true, karte));
    // Narrow: train path and creation time go to the line below the number.
    auto* zusatz = schmal() ? new QHBoxLayout : nummer;
    zusatz->setSpacing(4);
    if (run.trainPathNumber && !run.trainPathNumber->isEmpty())
        zusatz->addWidget(rcText(QStringLiteral("(") + *run.trainPathNumber + QStringLiteral(")"), f.leise, 11, false,
                                 karte));
    QLabel* erstellt = rcText(QStringLiteral("(") + run.createdAt.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"))
                                  + QStringLiteral(")"),
                              f.leise, 8, false, karte);
    QFont kursiv = erstellt->font();
    kursiv.setItalic(true);
    erstellt->setFont(kursiv);
    zusatz->addWidget(erstellt);
    nummer->addStretch(1);
    titel->addLayout(nummer);
    if (zusatz != nummer) {
        zusatz->addStretch(1);
        titel->addLayout(zusatz);
    }
    if (!run.partnerId.isEmpty())
        titel->addWidget(rcText(run.partnerId, f.leise, 10, false, karte));
    kopf->addLayout(titel, 1);
    if (schwer) {
        QLabel* warnung = rcSymbol(QStringLiteral("warning"), QColor(0xE53935), 22, karte);
        warnung->setObjectName(QStringLiteral("zugfahrtKarteWarnung-") + id);
        kopf->addWidget(warnung, 0, Qt::AlignTop);
    } else if (!eigene.empty()) {
        QStringList texte;
        for (const ConflictRecord& k : eigene)
            texte.append(konfliktText(k, rcKatalog()));
        QLabel* hinweis = rcSymbol(QStringLiteral("info"), kRcHinweisBlau, 22, karte);
        hinweis->setObjectName(QStringLiteral("zugfahrtKarteHinweis-") + id);
        hinweis->setToolTip(texte.join(QLatin1Char('\n')));
        kopf->addWidget(hinweis, 0, Qt::AlignTop);
    }
    const QColor statusFarbe = rcStatusFarbe(run.status, m_dunkel);
    QColor statusGrund = statusFarbe;
    statusGrund.setAlphaF(0.10);
    QColor statusRand = statusFarbe;
    statusRand.setAlphaF(0.50);
    QLabel* badge = rcText(dispatch::label(run.status).toUpper(), statusFarbe, 8, true, karte);
    badge->setObjectName(QStringLiteral("zugfahrtKarteStatus-") + id);
    badge->setStyleSheet(QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:6px;padding:2px 8px;")
                             .arg(rcCss(statusFarbe), rcCss(statusGrund), rcCss(statusRand)));
    kopf->addWidget(badge, 0, Qt::AlignTop);
    QToolButton* loeschen = rcKnopf(QStringLiteral("delete_outline"), f.leise, 20, QStringLiteral("Direkt löschen"), karte);
    loeschen->setObjectName(QStringLiteral("zugfahrtKarteLoeschen-") + id);
    loeschen->setEnabled(!m_beschaeftigt);
    connect(loeschen, &QToolButton::clicked, this, [this, run] { einzelnLoeschenFragen(run); });
    kopf->addWidget(loeschen, 0, Qt::AlignTop);
    spalte->addLayout(kopf);

    // Route.
    auto* route = new QHBoxLayout;
    route->setSpacing(10);
    route->addWidget(ortBlock(QStringLiteral("VON"), run.startStation, run.scheduledDeparture, karte), 1);
    route->addWidget(rcSymbol(QStringLiteral("arrow_forward"), f.leise, 20, karte), 0, Qt::AlignVCenter);
    route->addWidget(ortBlock(QStringLiteral("NACH"), run.endStation, run.scheduledArrival, karte), 1);
    spalte->addLayout(route);

    auto* trenner = new QFrame(karte);
    trenner->setFixedHeight(1);
    trenner->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(rcCss(f.trenner)));
    spalte->addWidget(trenner);

    // Foot.
    auto* fuss = new QHBoxLayout;
    fuss->setSpacing(14);
    const auto fussTeil = [&](const QString& symbol, const QString& text, const QString& schluessel) {
        auto* teil = new QHBoxLayout;
        teil->setSpacing(4);
        teil->addWidget(rcSymbol(symbol, f.leise, 16, karte));
        QLabel* label = rcText(text, f.schrift, 10, false, karte);
        label->setObjectName(schluessel + id);
        teil->addWidget(label);
        fuss->addLayout(teil);
    };
    fussTeil(QStringLiteral("person"),
             run.driverName && !run.driverName->isEmpty() ? *run.driverName : QStringLiteral("Nicht zugewiesen"),
             QStringLiteral("zugfahrtKarteFahrer-"));
    fussTeil(QStringLiteral("train"), run.locoId && !run.locoId->isEmpty() ? *run.locoId : QStringLiteral("Keine Lok"),
             QStringLiteral("zugfahrtKarteLok-"));
    fussTeil(QStringLiteral("scale"), rcGewichtText(run.grossWeightT), QStringLiteral("zugfahrtKarteGewicht-"));
    fuss->addStretch(1);
    spalte->addLayout(fuss);
    return karte;
}

void ZugfahrtenListe::stationImFinder(const QString& station)
{
    static const QList<data_files::OperatingPoint> kRcKeineStationen;
    const data_files::OperatingPoint eintrag =
        rcFinderEintrag(m_provider ? m_provider->stations() : kRcKeineStationen, station);
    roster_day::openBetriebsstellenFinder(this, eintrag.longName.value_or(eintrag.shortName));
}

void ZugfahrtenListe::stationAufKarte(const QString& station)
{
    static const QList<data_files::OperatingPoint> kRcKeineStationen;
    const QString anfrage = rcKartenAnfrage(m_provider ? m_provider->stations() : kRcKeineStationen, station);
    const roster_day::MapSearchEndpoint* dienst = compat::LegacyDi::find<roster_day::MapSearchEndpoint>();
    const QUrl adresse = roster_day::MapLauncher::webSearchLink(dienst ? dienst->host : QString(), anfrage);
    if (!adresse.isEmpty())
        compat::openAddress(adresse);
}

QCoro::Task<void> ZugfahrtenListe::sammelStatusFragen()
{
    if (m_beschaeftigt || m_ausgewaehlt.isEmpty())
        co_return;
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setWindowTitle(QStringLiteral("Status"));
    auto* spalte = new QVBoxLayout(dialog);
    spalte->addWidget(new QLabel(QStringLiteral("Status"), dialog));
    auto gewaehlt = std::make_shared<std::optional<TrainRunStatus>>();
    for (const TrainRunStatus status : rcStatusFolge()) {
        auto* knopf = new QPushButton(dispatch::label(status), dialog);
        knopf->setObjectName(QStringLiteral("rc_status_wahl_") + dispatch::storedName(status));
        QDialog* d = dialog.data();
        connect(knopf, &QPushButton::clicked, d, [d, gewaehlt, status] {
            *gewaehlt = status;
            d->accept();
        });
        spalte->addWidget(knopf);
    }
    dialog->open();
    QPointer<ZugfahrtenListe> self(this);
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    if (!self || !*gewaehlt)
        co_return;
    const TrainRunStatus status = **gewaehlt;
    co_await statusAnwenden(status);
}

QCoro::Task<void> ZugfahrtenListe::statusAnwenden(TrainRunStatus status)
{
    if (m_beschaeftigt || m_ausgewaehlt.isEmpty())
        co_return;
    QPointer<ZugfahrtenListe> self(this);
    m_beschaeftigt = true;
    neuAufbauen();
    const QStringList ids = m_ausgewaehlt;
    const RcFahrtDienste dienste = m_dienste;
    const RcStatusErgebnis ergebnis = co_await rcStatusSetzen(dienste, ids, status);
    if (!self)
        co_return;
    m_beschaeftigt = false;
    Q_EMIT meldung(rcStatusMeldung(ergebnis));
    if (ergebnis.fehler.isEmpty()) {
        auswahlBeenden();
        co_return;
    }
    // The runs that failed stay selected for another try.
    QStringList offen;
    for (const RcFehler& fehler : ergebnis.fehler)
        offen.append(fehler.id);
    m_ausgewaehlt = offen;
    neuAufbauen();
}

QCoro::Task<void> ZugfahrtenListe::sammelLoeschenFragen()
{
    if (m_beschaeftigt || m_ausgewaehlt.isEmpty())
        co_return;
    QPointer<ZugfahrtenListe> self(this);
    const QString titel = QStringLiteral("Züge löschen?");
    const QString frage = AppLocalizations::deleteTrainsConfirmation(int(m_ausgewaehlt.size()));
    const QString ja = QStringLiteral("Löschen");
    const std::optional<QString> nein = QStringLiteral("Abbrechen");
    const bool bestaetigt = co_await veylConfirm(this, titel, frage, ja, nein, true);
    if (!self || !bestaetigt)
        co_return;
    co_await loeschenAnwenden();
}

QCoro::Task<void> ZugfahrtenListe::loeschenAnwenden()
{
    if (m_beschaeftigt || m_ausgewaehlt.isEmpty())
        co_return;
    QPointer<ZugfahrtenListe> self(this);
    QMap<QString, QString> zuege;
    if (m_provider)
        for (const TrainRun& run : m_provider->mergedRuns())
            if (!zuege.contains(run.id))
                zuege.insert(run.id, run.trainNumber);
    m_beschaeftigt = true;
    neuAufbauen();
    const QStringList ids = m_ausgewaehlt;
    const RcFahrtDienste dienste = m_dienste;
    const RcLoeschErgebnis ergebnis = co_await rcLoeschen(dienste, ids, zuege);
    if (!self)
        co_return;
    m_beschaeftigt = false;
    Q_EMIT meldung(rcLoeschMeldung(ergebnis));
    if (ergebnis.fehler.isEmpty()) {
        auswahlBeenden();
        co_return;
    }
    // Deleted runs leave the selection; the failed ones stay selected.
    for (const QString& id : ergebnis.geloescht)
        m_ausgewaehlt.removeAll(id);
    neuAufbauen();
}

QCoro::Task<void> ZugfahrtenListe::einzelnLoeschenFragen(TrainRun run)
{
    if (m_beschaeftigt)
        co_return;
    QPointer<ZugfahrtenListe> self(this);
    const QString titel = QStringLiteral("Fahrt löschen?");
    const QString frage =
        QStringLiteral("Möchten Sie den Zug ") + run.trainNumber + QStringLiteral(" wirklich unwiderruflich löschen?");
    const QString ja = QStringLiteral("Löschen");
    const std::optional<QString> nein = QStringLiteral("Abbrechen");
    const bool bestaetigt = co_await veylConfirm(this, titel, frage, ja, nein, true);
    if (!self || !bestaetigt)
        co_return;
    co_await einzelnLoeschenAnwenden(run);
}

QCoro::Task<void> ZugfahrtenListe::einzelnLoeschenAnwenden(TrainRun run)
{
    if (m_beschaeftigt)
        co_return;
    QPointer<ZugfahrtenListe> self(this);
    m_beschaeftigt = true;
    neuAufbauen();
    const RcFahrtDienste dienste = m_dienste;
    const QStringList ids{run.id};
    QMap<QString, QString> zuege;
    zuege.insert(run.id, run.trainNumber);
    const RcLoeschErgebnis ergebnis = co_await rcLoeschen(dienste, ids, zuege);
    if (!self)
        co_return;
    m_beschaeftigt = false;
    neuAufbauen();
    if (ergebnis.fehler.isEmpty())
        Q_EMIT meldung(QStringLiteral("Zug ") + run.trainNumber + QStringLiteral(" gelöscht."));
    else
        Q_EMIT meldung(QStringLiteral("Fehler beim Löschen: ") + ergebnis.fehler.first().text);
}

} // namespace veyl::veyl_commander
