#include "tag_zugfahrten.h"

#include "tag_zugfahrten_regeln.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/flow_layout.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "legacy/veyl_commander/train_edit_dialog.h"
#include "legacy/veyl_commander/veyl_mandant.h"

#include "async/veyl_detach.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "errors/failure_text.h"
#include "identity/identity.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::legacy::month_editor {

using dispatch::TrainRun;
using personnel_file::TrainDriver;

namespace {

void tzLog(const QString& text, std::exception_ptr fehler)
{
    compat::compatLog(text + veylFailureText(fehler));
}

// A row of the list: train icon, title and subtitle, and the open button;
// a tap anywhere opens the run.
class TzZeile : public QFrame {
public:
    TzZeile(const TrainRun& fahrt, std::function<void()> oeffnen, QWidget* parent)
        : QFrame(parent), m_oeffnen(std::move(oeffnen))
    {
        setObjectName(QStringLiteral("tagZugfahrt-") + fahrt.id);
        setCursor(Qt::PointingHandCursor);
        const QString hinweis = veylTexts().rosterDayTrainRunOpen();
        setToolTip(hinweis);
        const VeylColorScheme farben = VeylContext::colors(this);
        setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 8px; }")
                          .arg(objectName(), farben.outlineVariant.name()));
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(8, 4, 4, 4);
        zeile->setSpacing(8);
        auto* icon = new QLabel(this);
        icon->setPixmap(VeylIcons::pixmap(QStringLiteral("train"), farben.primary, 20));
        zeile->addWidget(icon);
        auto* texte = new QVBoxLayout();
        texte->setSpacing(0);
        QLabel* titel = VeylStyle::label(zugfahrtZeilenTitel(fahrt), "bodyMedium", this);
        titel->setObjectName(QStringLiteral("tagZugfahrtTitel"));
        QLabel* untertitel = VeylStyle::label(zugfahrtZeilenUntertitel(fahrt), "bodySmall", this);
        untertitel->setObjectName(QStringLiteral("tagZugfahrtUntertitel"));
        VeylStyle::setTone(untertitel, "muted");
        // Long station names wrap on a narrow form instead of widening it.
        titel->setWordWrap(true);
        untertitel->setWordWrap(true);
        texte->addWidget(titel);
        texte->addWidget(untertitel);
        zeile->addLayout(texte, 1);
        auto* knopf = new QToolButton(this);
        knopf->setObjectName(QStringLiteral("tagZugfahrtOeffnen"));
        knopf->setAutoRaise(true);
        knopf->setIcon(VeylIcons::icon(QStringLiteral("open_in_new"), farben.primary, 20));
        knopf->setToolTip(hinweis);
        knopf->setAccessibleName(hinweis);
        connect(knopf, &QToolButton::clicked, this, [this] { m_oeffnen(); });
        zeile->addWidget(knopf);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QFrame::mouseReleaseEvent(event);
        m_oeffnen();
    }

private:
    std::function<void()> m_oeffnen;
};

QPushButton* tzTonalKnopf(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* knopf = new QPushButton(text, parent);
    const VeylColorScheme farben = VeylContext::colors(parent);
    knopf->setIcon(VeylIcons::icon(symbol, farben.onSecondaryContainer, 18));
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px;"
                                        " padding: 8px 16px; font-weight: 600; }")
                             .arg(farben.secondaryContainer.name(), farben.onSecondaryContainer.name()));
    return knopf;
}

QCoro::Task<void> tzEditorZeigen(QPointer<QWidget> parent, std::optional<TrainRun> bearbeitet,
                                 std::optional<TrainRun> vorlage)
{
    auto* dialog = new veyl_commander::TrainEditDialog(std::move(bearbeitet), std::move(vorlage),
                                                       veyl_commander::trainEditQuellen(compat::Ruduvuza()),
                                                       parent.data());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    QPointer<veyl_commander::TrainEditDialog> zeiger(dialog);
    dialog->open();
    co_await home::veylUntilClosed(zeiger.data(), &QDialog::finished);
}

QCoro::Task<QList<TrainDriver>> tzAktenLesen(compat::Ruduvuza basis)
{
    dispatch::PlannerData daten(basis.speicher(), basis.sessions());
    const dispatch::PlannerRecords<TrainDriver> akten = co_await daten.tf();
    co_return akten.records;
}

} // namespace

// ---- Sources -----------------------------------------------------------------------

ZugfahrtQuellen zugfahrtQuellen(const compat::Ruduvuza& basis)
{
    ZugfahrtQuellen q;
    q.mandant = [basis] {
        const std::optional<VeylSession> s = basis.sitzung();
        return veyl_commander::VeylMandant::aufloesen(s ? std::optional<QString>(s->tenant().value()) : std::nullopt,
                                                      false)
            .value_or(QStringLiteral("default"));
    };
    q.fahrten = [basis](QString mandant, DateTime von, DateTime bis) {
        dispatch::PlannerService service(basis.speicher(), basis.sessions());
        return service.getTrainRunsForRange(std::move(mandant), von, bis);
    };
    q.akten = [basis] { return tzAktenLesen(basis); };
    q.editor = [](QWidget* parent, std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage) {
        return tzEditorZeigen(QPointer<QWidget>(parent), std::move(bearbeitet), std::move(vorlage));
    };
    q.commanderOeffnen = [](QWidget* kontext, DateTime tag) {
        const QVariantMap argumente{{QStringLiteral("initialDate"), tag.toLocal().date()},
                                    {QStringLiteral("initialTab"), 2}};
        roster_admin::seiteOeffnen(kontext, roster_admin::seiteAus(QStringLiteral("AdminTrainDispoPage"), argumente,
                                                                   QStringLiteral("Veyl-Commander Pro")));
    };
    q.bestaetigen = [](QWidget* parent, QString titel, QString text, QString knopf) {
        return veylConfirm(parent, std::move(titel), std::move(text), std::move(knopf));
    };
    q.darfPlanen = [basis] {
        const VeylSessionSource* sitzungen = basis.sessions();
        return sitzungen && dispatch::darfZugfahrtenPlanen(sitzungen->sessionOrNull());
    };
    return q;
}

// ---- TagZugfahrten -----------------------------------------------------------------

TagZugfahrten::TagZugfahrten(TagZugfahrtenEingaben eingaben, ZugfahrtQuellen quellen, QWidget* parent)
    : QWidget(parent), m_eingaben(std::move(eingaben)), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("tagZugfahrten"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    QLabel* hinweis = VeylStyle::label(veylTexts().rosterDayTrainRunsReadOnly(), "bodySmall", this);
    hinweis->setObjectName(QStringLiteral("tagZugfahrtenNurAnsicht"));
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);
    m_listenPlatz = new QVBoxLayout();
    m_listenPlatz->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(m_listenPlatz);
    m_knopfPlatz = new QVBoxLayout();
    m_knopfPlatz->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(m_knopfPlatz);
    knoepfeZeigen();
    vorbereiten();
}

TagZugfahrten::~TagZugfahrten() = default;

QString TagZugfahrten::titel()
{
    return veylTexts().rosterDayTrainRunsTitle();
}

void TagZugfahrten::setEingaben(TagZugfahrtenEingaben eingaben)
{
    m_eingaben = std::move(eingaben);
    knoepfeZeigen();
    vorbereiten();
}

DateTime TagZugfahrten::tagesbeginn() const
{
    const DateTime t = m_eingaben.tag.toLocal();
    return DateTime::local(t.year(), t.month(), t.day());
}

void TagZugfahrten::vorbereiten()
{
    const QString schluessel = m_eingaben.mitarbeiterId + QLatin1Char('|') + tagesbeginn().dayKey();
    if (schluessel == m_schluessel)
        return;
    m_schluessel = schluessel;
    m_abo.cancel();
    m_wartend.clear();
    m_fahrten.clear();
    m_zustand = Zustand::laedt;
    listeZeigen();

    const QString mandant = m_quellen.mandant ? m_quellen.mandant() : QStringLiteral("default");
    if (!m_aktenGestartet) {
        m_aktenGestartet = true;
        detach(aktenLaden(), this, QStringLiteral("Tag: Lokfuehrerakten"));
    }
    const DateTime von = tagesbeginn();
    const DateTime naechster = DateTime::local(von.year(), von.month(), von.day() + 1);
    const DateTime bis = naechster.subtract(std::chrono::milliseconds(1));
    QPointer<TagZugfahrten> self(this);
    try {
        const VeylStream<dispatch::TrainRunRange> strom = m_quellen.fahrten(mandant, von, bis);
        m_abo = strom.listen(
            [self, schluessel](const dispatch::TrainRunRange& bereich) {
                if (self)
                    self->listeErhalten(schluessel, bereich.runs);
            },
            [self, schluessel](std::exception_ptr fehler) {
                if (self)
                    self->fehlerErhalten(schluessel, fehler);
            });
    } catch (...) {
        fehlerErhalten(schluessel, std::current_exception());
    }
}

QCoro::Task<void> TagZugfahrten::aktenLaden()
{
    QPointer<TagZugfahrten> self(this);
    ++m_aktenLadungen;
    QList<TrainDriver> akten;
    std::exception_ptr fehler;
    try {
        akten = co_await m_quellen.akten();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        tzLog(QStringLiteral("Tag: Lokfuehrerakten nicht lesbar: "), fehler);
    if (!self)
        co_return;
    m_akten = std::move(akten);
    m_aktenFertig = true;
    // The lists that waited, in the order they arrived.
    const auto wartend = std::exchange(m_wartend, {});
    for (const auto& [schluessel, fahrten] : wartend)
        listeErhalten(schluessel, fahrten);
}

void TagZugfahrten::listeErhalten(const QString& schluessel, const QList<TrainRun>& fahrten)
{
    if (schluessel != m_schluessel)
        return;
    if (!m_aktenFertig) {
        m_wartend.append({schluessel, fahrten});
        return;
    }
    m_fahrten = zugfahrtenDesTages(m_eingaben.mitarbeiterId, m_eingaben.tag, m_akten, fahrten);
    m_zustand = Zustand::bereit;
    listeZeigen();
}

void TagZugfahrten::fehlerErhalten(const QString& schluessel, std::exception_ptr fehler)
{
    if (schluessel != m_schluessel)
        return;
    tzLog(QStringLiteral("Tag: Zugfahrten nicht lesbar: "), fehler);
    m_wartend.clear();
    m_zustand = Zustand::fehler;
    listeZeigen();
}

void TagZugfahrten::listeZeigen()
{
    if (m_liste) {
        m_liste->hide();
        m_liste->deleteLater();
    }
    m_liste = new QWidget(this);
    m_liste->setObjectName(QStringLiteral("tagZugfahrtenListe"));
    auto* spalte = new QVBoxLayout(m_liste);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    switch (m_zustand) {
    case Zustand::laedt: {
        auto* balken = new QProgressBar(m_liste);
        balken->setObjectName(QStringLiteral("tagZugfahrtenLaden"));
        balken->setRange(0, 0);
        balken->setTextVisible(false);
        balken->setFixedHeight(4);
        spalte->addWidget(balken);
        break;
    }
    case Zustand::fehler: {
        QLabel* text = VeylStyle::label(veylTexts().rosterDayTrainRunsFailed(), "bodyMedium", m_liste);
        text->setObjectName(QStringLiteral("tagZugfahrtenFehler"));
        VeylStyle::setTone(text, "danger");
        text->setWordWrap(true);
        spalte->addWidget(text);
        break;
    }
    case Zustand::bereit:
        if (m_fahrten.isEmpty()) {
            QLabel* text = VeylStyle::label(veylTexts().rosterDayTrainRunsEmpty(), "bodyMedium", m_liste);
            text->setObjectName(QStringLiteral("tagZugfahrtenLeer"));
            VeylStyle::setTone(text, "muted");
            text->setWordWrap(true);
            spalte->addWidget(text);
        }
        for (const TrainRun& fahrt : m_fahrten) {
            QPointer<TagZugfahrten> self(this);
            spalte->addWidget(new TzZeile(
                fahrt,
                [self, fahrt] {
                    if (self)
                        self->oeffnen(fahrt);
                },
                m_liste));
        }
        break;
    }
    m_listenPlatz->addWidget(m_liste);
}

void TagZugfahrten::knoepfeZeigen()
{
    if (m_knoepfe) {
        m_knoepfe->hide();
        m_knoepfe->deleteLater();
    }
    m_knoepfe = new QWidget(this);
    m_knoepfe->setObjectName(QStringLiteral("tagZugfahrtenKnoepfe"));
    auto* fluss = new compat::FlowLayout(m_knoepfe, 8, 8);
    fluss->setContentsMargins(0, 0, 0, 0);
    const auto& t = veylTexts();
    if (m_eingaben.planen) {
        const bool mehrere = m_eingaben.rollen.size() >= 2;
        for (const ZugfahrtRolle rolle : m_eingaben.rollen) {
            const bool fahrer = rolle == ZugfahrtRolle::lokfuehrer;
            const QString text = !mehrere ? t.rosterDayPlanTrain()
                                 : fahrer ? t.rosterDayPlanTrainAsDriver()
                                          : t.rosterDayPlanTrainAsKastelor();
            QPushButton* knopf = tzTonalKnopf(text, QStringLiteral("add_road"), m_knoepfe);
            knopf->setObjectName(fahrer ? QStringLiteral("tagZugfahrtPlanenLokfuehrer")
                                        : QStringLiteral("tagZugfahrtPlanenKastelor"));
            knopf->setToolTip(fahrer ? t.rosterDayPlanTrainHintDriver(m_eingaben.personName)
                                     : t.rosterDayPlanTrainHintKastelor(m_eingaben.personName));
            const std::function<void(ZugfahrtRolle)> planen = m_eingaben.planen;
            connect(knopf, &QPushButton::clicked, this, [planen, rolle] { planen(rolle); });
            fluss->addWidget(knopf);
        }
    }
    QPushButton* commander = VeylStyle::textButton(t.rosterDayOpenVeylCommander(), m_knoepfe);
    commander->setObjectName(QStringLiteral("tagZugfahrtenCommander"));
    commander->setIcon(VeylIcons::icon(QStringLiteral("timeline"), VeylContext::colors(this).primary, 18));
    commander->setToolTip(t.rosterDayOpenVeylCommanderHint());
    connect(commander, &QPushButton::clicked, this, [this] {
        if (m_quellen.commanderOeffnen)
            m_quellen.commanderOeffnen(this, tagesbeginn());
    });
    fluss->addWidget(commander);
    m_knopfPlatz->addWidget(m_knoepfe);
}

void TagZugfahrten::oeffnen(const TrainRun& fahrt)
{
    if (!m_quellen.editor)
        return;
    QWidget* ueber = window();
    detach(m_quellen.editor(ueber, fahrt, std::nullopt), this, QStringLiteral("Zugfahrt öffnen"));
}

// ---- TagZugfahrtenAbschnitt --------------------------------------------------------

TagZugfahrtenAbschnitt::TagZugfahrtenAbschnitt(TagZugfahrten* inhalt, QWidget* parent)
    : QFrame(parent), m_inhalt(inhalt)
{
    setObjectName(QStringLiteral("veylCard"));
    setProperty("veylCard", true);
    setFrameShape(QFrame::StyledPanel);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 8, 12, 12);
    spalte->setSpacing(8);
    auto* kopf = new QHBoxLayout();
    kopf->setContentsMargins(0, 4, 0, 4);
    const QColor primary = VeylContext::colors(this).primary;
    auto* quadrat = new QLabel(this);
    quadrat->setFixedSize(32, 32);
    quadrat->setAlignment(Qt::AlignCenter);
    quadrat->setPixmap(VeylIcons::pixmap(TagZugfahrten::symbol(), primary, 20));
    quadrat->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,30); border-radius: 8px;")
                               .arg(primary.red())
                               .arg(primary.green())
                               .arg(primary.blue()));
    kopf->addWidget(quadrat);
    QLabel* titel = VeylStyle::label(TagZugfahrten::titel(), "titleSmall", this);
    titel->setObjectName(QStringLiteral("tagZugfahrtenTitel"));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    kopf->addWidget(titel, 1);
    spalte->addLayout(kopf);
    inhalt->setParent(this);
    spalte->addWidget(inhalt);
}

std::optional<TagZugfahrtenEingaben> tagZugfahrtenEingaben(MonatsEditorSeite& seite, bool darfPlanen)
{
    const MonatsEditorStand& s = seite.stand();
    if (s.selectedUser.id.isEmpty() || !s.selectedDay)
        return std::nullopt;
    TagZugfahrtenEingaben e;
    e.mitarbeiterId = s.selectedUser.id;
    e.tag = *s.selectedDay;
    e.rollen = zugfahrtRollenVon(s.selectedUser);
    e.personName = zugfahrtPersonName(s.selectedUser);
    if (darfPlanen) {
        MonatsEditorSeite* zeiger = &seite;
        // The page's widget outlives nothing of the page: once it is gone the
        // buttons do nothing.
        QPointer<QWidget> widget(seite.seitenWidget());
        e.planen = [zeiger, widget](ZugfahrtRolle rolle) {
            if (!widget)
                return;
            detach(zeiger->zugfahrtPlanen(rolle), widget.data(), QStringLiteral("Zugfahrt planen"));
        };
    }
    return e;
}

TagZugfahrtenAbschnitt* tagZugfahrtenAbschnitt(MonatsEditorSeite& seite, const ZugfahrtQuellen& quellen,
                                               QWidget* parent)
{
    std::optional<TagZugfahrtenEingaben> e =
        tagZugfahrtenEingaben(seite, quellen.darfPlanen && quellen.darfPlanen());
    if (!e)
        return nullptr;
    return new TagZugfahrtenAbschnitt(new TagZugfahrten(std::move(*e), quellen), parent);
}

// ---- ZugfahrtPlanung ---------------------------------------------------------------

ZugfahrtPlanung::ZugfahrtPlanung(MonatsEditorSeite& seite, ZugfahrtQuellen quellen, QObject* parent)
    : QObject(parent), m_seite(seite), m_quellen(std::move(quellen))
{
}

std::optional<TagZugfahrtenEingaben> ZugfahrtPlanung::eingaben()
{
    return tagZugfahrtenEingaben(m_seite, m_quellen.darfPlanen && m_quellen.darfPlanen());
}

TagZugfahrtenAbschnitt* ZugfahrtPlanung::abschnitt(QWidget* parent)
{
    return tagZugfahrtenAbschnitt(m_seite, m_quellen, parent);
}

QCoro::Task<void> ZugfahrtPlanung::planen(ZugfahrtRolle rolle)
{
    QPointer<ZugfahrtPlanung> self(this);
    {
        const MonatsEditorStand& s = m_seite.stand();
        if (s.selectedUser.id.isEmpty() || !s.selectedDay || !s.dayData)
            co_return;
    }
    if (m_seite.ungespeichert()) {
        const auto& t = veylTexts();
        QWidget* ueber = m_seite.seitenWidget();
        const QString titel = t.rosterDayPlanTrainUnsavedTitle();
        const QString text = t.rosterDayPlanTrainUnsavedText();
        const QString knopf = t.rosterDayPlanTrainSaveFirst();
        const bool speichern = co_await m_quellen.bestaetigen(ueber, titel, text, knopf);
        if (!self || !m_seite.angezeigt() || !speichern)
            co_return;
        co_await m_seite.tagSpeichern();
        if (!self || !m_seite.angezeigt() || m_seite.ungespeichert())
            co_return;
    }

    const MonatsEditorStand& s = m_seite.stand();
    if (s.selectedUser.id.isEmpty() || !s.selectedDay || !s.dayData)
        co_return;
    const ZugfahrtAusTag ausTag = zugfahrtAusTag(*s.dayData);
    const std::optional<DateTime> start =
        ausTag.spanne ? std::optional<DateTime>(ausTag.spanne->start) : std::nullopt;
    const std::optional<DateTime> ende = ausTag.spanne ? std::optional<DateTime>(ausTag.spanne->end) : std::nullopt;
    const QString mandant = m_quellen.mandant ? m_quellen.mandant() : QStringLiteral("default");
    std::optional<TrainRun> vorlage =
        zugfahrtVorlage(s.trainDrivers, rolle, ausTag.kunde, start, ende, mandant, s.selectedUser, *s.selectedDay);
    QWidget* ueber = m_seite.seitenWidget();
    std::optional<TrainRun> keine;
    co_await m_quellen.editor(ueber, keine, vorlage);
}

} // namespace veyl::legacy::month_editor
