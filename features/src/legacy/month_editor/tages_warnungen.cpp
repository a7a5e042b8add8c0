#include "tages_warnungen.h"

#include "monats_editor_stand.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/hr_admin/personalakte_verwaltung_daten.h"
#include "legacy/roster_admin/arbeitszeit_grenzen.h"
#include "legacy/roster_admin/dienstplan_meldungen.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "dispatch/planner_service.h"
#include "dispatch/qualification_basis.h"
#include "document/veyl_document.h"
#include "errors/failure_text.h"
#include "roster_admin/einsatz_maengel.h"
#include "staff/train_driver.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "tokens/veyl_typography.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"
#include "working_time/time_span.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::legacy::month_editor {

using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::EvuFreigaben;
using ::veyl::roster_admin::EvuFreigabenStand;
using ::veyl::roster_admin::WarnTag;
using personnel_file::TrainDriver;

namespace {

void twLog(const QString& text)
{
    qDebug().noquote() << text;
}

QString twWatchKey(const QString& uid, const DateTime& tag)
{
    return uid + QLatin1Char('|') + dayKeyOf(tag.date());
}

DateTime twKalendertag(const DateTime& tag, int tage)
{
    const QDate d = tag.date().addDays(tage);
    return DateTime::local(d.year(), d.month(), d.day());
}

// Coroutines here follow core/src/async/README.md#coroutine-rules.

QCoro::Task<QList<TrainDriver>> twLokfuehrerLesen(compat::Ruduvuza ruduvuza)
{
    const hr_admin::PersonalakteVerwaltungDaten personal(ruduvuza);
    const QList<VeylDocument> dokumente = co_await personal.lokfuehrerDesMandanten();
    QList<TrainDriver> akten;
    akten.reserve(dokumente.size());
    for (const VeylDocument& dokument : dokumente)
        akten.append(TrainDriver::fromFirestore(dokument.id(), dokument.data()));
    co_return akten;
}

QCoro::Task<::veyl::legacy::roster_admin::Beschaeftigtenstamm>
twStammLesen(::veyl::legacy::roster_admin::DienstplanVerwaltungDaten daten)
{
    co_return co_await daten.beschaeftigtenstammAller();
}

QCoro::Task<std::optional<VeylMap>> twTagLesen(::veyl::legacy::roster_admin::DienstplanVerwaltungDaten daten,
                                               QString uid, DateTime datum)
{
    co_return co_await daten.tag(std::move(uid), datum);
}

QLabel* twText(const QString& text, const VeylTextStyle& stil, const QColor& farbe, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    VeylStyle::applyTextStyle(label, stil.withColor(farbe));
    return label;
}

QLabel* twSymbol(const QString& name, const QColor& farbe, int groesse, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    return label;
}

} // namespace

TagesWarnungenQuellen tagesWarnungenQuellen(const ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten& daten)
{
    const compat::Ruduvuza ruduvuza = daten.ruduvuza();
    TagesWarnungenQuellen q;
    q.lokfuehrer = [ruduvuza] { return twLokfuehrerLesen(ruduvuza); };
    q.stamm = [daten] { return twStammLesen(daten); };
    q.qualiGrund = [ruduvuza](QList<TrainDriver> akten, QMap<QString, DateTime> tauglich, QStringList konten) {
        std::optional<QMap<QString, DateTime>> medizinisch(std::move(tauglich));
        return dispatch::EinsatzQualifikation::einsatzQualiGrundLaden(ruduvuza.speicher(), ruduvuza.sessions(),
                                                                       std::move(akten), std::move(medizinisch),
                                                                       std::move(konten));
    };
    q.grenzen = [ruduvuza] { return ::veyl::legacy::roster_admin::arbeitszeitGrenzenLaden(ruduvuza); };
    q.fahrten = [ruduvuza](QString mandant, DateTime von, DateTime bis) {
        dispatch::PlannerService planer(ruduvuza.speicher(), ruduvuza.sessions());
        return planer.getTrainRunsForRange(std::move(mandant), von, bis);
    };
    q.tag = [daten](QString uid, DateTime datum) { return twTagLesen(daten, std::move(uid), datum); };
    return q;
}

TagesWarnungen::TagesWarnungen(MonatsEditorSeite& seite, QObject* parent)
    : TagesWarnungen(seite, tagesWarnungenQuellen(seite.daten()), parent)
{
}

TagesWarnungen::TagesWarnungen(MonatsEditorSeite& seite, TagesWarnungenQuellen quellen, QObject* parent)
    : QObject(parent), m_seite(seite), m_quellen(std::move(quellen))
{
}

TagesWarnungen::~TagesWarnungen() = default;

void TagesWarnungen::gemeldet()
{
    emit m_seite.stand().geaendert();
}

QCoro::Task<void> TagesWarnungen::grundLaden()
{
    QPointer<TagesWarnungen> self(this);
    const TagesWarnungenQuellen quellen = m_quellen;

    QList<TrainDriver> akten;
    std::exception_ptr fehler;
    try {
        QCoro::Task<QList<TrainDriver>> lesen = quellen.lokfuehrer();
        akten = co_await std::move(lesen);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        twLog(QStringLiteral("Hinweise: Lokfuehrerakten nicht lesbar: ") + veylFailureText(fehler));
        fehler = nullptr;
    }

    std::optional<::veyl::legacy::roster_admin::Beschaeftigtenstamm> stamm;
    try {
        QCoro::Task<::veyl::legacy::roster_admin::Beschaeftigtenstamm> lesen = quellen.stamm();
        stamm = co_await std::move(lesen);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        twLog(QStringLiteral("Hinweise: EVU-Freigaben nicht lesbar: ") + veylFailureText(fehler));
        fehler = nullptr;
    }
    if (!self)
        co_return;

    const QMap<QString, DateTime> tauglich = stamm ? stamm->tauglich : QMap<QString, DateTime>();
    QStringList konten;
    const QString uid = m_seite.stand().selectedUser.id.trimmed();
    if (!uid.isEmpty())
        konten.append(uid);
    staff::EinsatzQualiGrund qualiGrund;
    try {
        QCoro::Task<staff::EinsatzQualiGrund> lesen = quellen.qualiGrund(akten, tauglich, konten);
        qualiGrund = co_await std::move(lesen);
    } catch (...) {
        // The loader logs its own failures and answers an empty basis; one
        // that still fails leaves the check without person data.
        twLog(QStringLiteral("Hinweise: Qualifikationen nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    if (!self)
        co_return;

    working_time::WorkingTimeLimits grenzen = m_seite.stand().workingTimeLimits;
    try {
        QCoro::Task<working_time::WorkingTimeLimits> lesen = quellen.grenzen();
        grenzen = co_await std::move(lesen);
    } catch (...) {
        twLog(QStringLiteral("Hinweise: Grenzwerte nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    if (!self || !m_seite.angezeigt())
        co_return;

    MonatsEditorStand& stand = m_seite.stand();
    stand.trainDrivers = akten;
    stand.workingTimeLimits = grenzen;
    if (stamm) {
        m_freigaben = stamm->evu;
        const QList<EvuFreigaben> werte = stamm->evu.values();
        m_freigabenGepflegt = EvuFreigabenStand::gepflegt(std::vector<EvuFreigaben>(werte.begin(), werte.end()));
    } else {
        m_freigaben.reset();
        m_freigabenGepflegt = false;
    }
    m_tauglich = tauglich;
    m_qualiGrund = qualiGrund;
    m_grundGeladen = true;
    m_konflikteFuer.reset();
    m_konflikte.clear();
    gemeldet();
}

QCoro::Task<void> TagesWarnungen::qualiGrundNeuLaden()
{
    QPointer<TagesWarnungen> self(this);
    if (m_qualiGrund.kenntnisse() == staff::KenntnisPruefung::aus)
        co_return;
    const TagesWarnungenQuellen quellen = m_quellen;
    const QList<TrainDriver> akten = m_seite.stand().trainDrivers;
    const QMap<QString, DateTime> tauglich = m_tauglich;
    const QString uid = m_seite.stand().selectedUser.id.trimmed();
    QStringList konten;
    if (!uid.isEmpty())
        konten.append(uid);
    staff::EinsatzQualiGrund qualiGrund;
    try {
        QCoro::Task<staff::EinsatzQualiGrund> lesen = quellen.qualiGrund(akten, tauglich, konten);
        qualiGrund = co_await std::move(lesen);
    } catch (...) {
        twLog(QStringLiteral("Hinweise: Qualifikationen nicht lesbar: ") + veylFailureText(std::current_exception()));
        co_return;
    }
    // A later change of employee started its own load; this one is stale.
    if (!self || !m_seite.angezeigt() || m_seite.stand().selectedUser.id.trimmed() != uid)
        co_return;
    m_qualiGrund = qualiGrund;
    gemeldet();
}

void TagesWarnungen::tagBeobachten(const QString& uid, const DateTime& tag)
{
    const DateTime datum = working_time::dateOnly(tag);
    const QString key = twWatchKey(uid, datum);
    if (m_watchKey == key)
        return;
    m_watchKey = key;
    m_fahrtenAbo.cancel();
    m_fahrten.reset();
    m_konflikteFuer.reset();
    m_konflikte.clear();
    m_vortag.reset();
    m_folgetag.reset();

    const std::optional<VeylSession> sitzung = m_seite.daten().ruduvuza().sitzung();
    const std::optional<QString> eigenerMandant =
        sitzung ? std::optional<QString>(sitzung->tenant().value()) : std::nullopt;
    const QString mandant = dispatch::actingTenant(eigenerMandant, false).value_or(QStringLiteral("default"));
    const DateTime von = twKalendertag(datum, -1);
    const DateTime bis = twKalendertag(datum, 2).subtract(std::chrono::milliseconds(1));
    QPointer<TagesWarnungen> self(this);
    try {
        const VeylStream<dispatch::TrainRunRange> strom = m_quellen.fahrten(mandant, von, bis);
        m_fahrtenAbo = strom.listen(
            [self, key](const dispatch::TrainRunRange& bereich) {
                if (self)
                    self->fahrtenEmpfangen(key, bereich.runs);
            },
            [](std::exception_ptr fehler) {
                twLog(QStringLiteral("Hinweise: Zugfahrten: ") + veylFailureText(fehler));
            });
    } catch (...) {
        twLog(QStringLiteral("Hinweise: Zugfahrten nicht lesbar: ") + veylFailureText(std::current_exception()));
    }

    detach(nachbarLesen(key, uid, twKalendertag(datum, -1), true), this, QStringLiteral("Hinweise: Nachbartag"));
    detach(nachbarLesen(key, uid, twKalendertag(datum, 1), false), this, QStringLiteral("Hinweise: Nachbartag"));
    gemeldet();
}

void TagesWarnungen::fahrtenEmpfangen(const QString& key, const QList<dispatch::TrainRun>& fahrten)
{
    if (!m_seite.angezeigt() || m_watchKey != key)
        return;
    m_fahrten = std::make_shared<const QList<dispatch::TrainRun>>(fahrten);
    gemeldet();
}

QCoro::Task<void> TagesWarnungen::nachbarLesen(QString key, QString uid, DateTime datum, bool vorher)
{
    QPointer<TagesWarnungen> self(this);
    const TagesWarnungenQuellen quellen = m_quellen;
    std::optional<VeylMap> roh;
    try {
        QCoro::Task<std::optional<VeylMap>> lesen = quellen.tag(uid, datum);
        roh = co_await std::move(lesen);
    } catch (...) {
        twLog(QStringLiteral("Hinweise: Nachbartag: ") + veylFailureText(std::current_exception()));
        co_return;
    }
    if (!self || !m_seite.angezeigt() || m_watchKey != key)
        co_return;
    const WarnTag tag = WarnTag::ausRoh(roh, datum);
    if (vorher)
        m_vortag = tag;
    else
        m_folgetag = tag;
    gemeldet();
}

void TagesWarnungen::beenden()
{
    m_fahrtenAbo.cancel();
}

QList<dispatch::TrainRun> TagesWarnungen::fahrten() const
{
    return m_fahrten ? *m_fahrten : QList<dispatch::TrainRun>();
}

EvuFreigabenStand TagesWarnungen::freigabenStand() const
{
    if (!m_grundGeladen)
        return EvuFreigabenStand::laden();
    if (!m_freigaben)
        return EvuFreigabenStand::unbekannt();
    const QString uid = m_seite.stand().selectedUser.id;
    const auto it = m_freigaben->constFind(uid);
    return EvuFreigabenStand::aus(it == m_freigaben->constEnd() ? std::nullopt : std::optional<EvuFreigaben>(*it),
                                  m_freigabenGepflegt);
}

const std::vector<dispatch::ConflictRecord>& TagesWarnungen::konflikte()
{
    if (m_konflikteFuer != m_fahrten || (!m_fahrten && !m_konflikte.empty())) {
        m_konflikteFuer = m_fahrten;
        m_konflikte.clear();
        if (m_fahrten) {
            const std::vector<dispatch::TrainRun> runs(m_fahrten->cbegin(), m_fahrten->cend());
            dispatch::ConflictCheck pruefung;
            pruefung.heute = m_seite.jetzt();
            m_konflikte = dispatch::ConflictEngine::checkConflicts(runs, m_seite.stand().trainDrivers, pruefung);
        }
    }
    return m_konflikte;
}

std::vector<DienstplanWarnung> TagesWarnungen::warnungenRechnen()
{
    const MonatsEditorStand& stand = m_seite.stand();
    const QString uid = stand.selectedUser.id.trimmed();
    if (!stand.dayData || !stand.selectedDay || uid.isEmpty())
        return {};
    const DateTime datum = working_time::dateOnly(*stand.selectedDay);
    const EvuFreigabenStand freigaben = freigabenStand();

    QStringList eigeneFirma;
    if (const std::optional<VeylSession> sitzung = m_seite.daten().ruduvuza().sitzung())
        eigeneFirma.append(sitzung->tenant().value());

    ::veyl::roster_admin::DienstplanWarnungZusatz zusatz;
    zusatz.konflikte = konflikte();
    zusatz.qualifikation = m_qualiGrund;
    zusatz.stichtag = m_seite.jetzt();

    const WarnTag tag = WarnTag::aus(*stand.dayData, datum);
    const QStringList kennungen(staff::personenKennungen(uid, stand.trainDrivers));
    const std::vector<::veyl::roster_admin::EinsatzMangel> maengel =
        ::veyl::roster_admin::EinsatzMaengel::pruefen(*stand.dayData, eigeneFirma, freigaben);
    // A neighbour not read (yet) counts as a day without work.
    const WarnTag vortag = m_vortag.value_or(WarnTag::leer(twKalendertag(datum, -1)));
    const WarnTag folgetag = m_folgetag.value_or(WarnTag::leer(twKalendertag(datum, 1)));
    return ::veyl::roster_admin::dienstplanWarnungen(fahrten(), tag, vortag, folgetag, stand.workingTimeLimits,
                                                     kennungen, maengel, zusatz);
}

std::vector<DienstplanWarnung> TagesWarnungen::warnungen()
{
    try {
        return warnungenRechnen();
    } catch (...) {
        // No stack trace is at hand in C++: the failure's text stands alone.
        twLog(QStringLiteral("Hinweise zur Arbeitszeit nicht rechenbar: ") + veylFailureText(std::current_exception())
              + QLatin1Char('\n'));
    }
    return {};
}

QWidget* TagesWarnungen::karte(QWidget* parent)
{
    const std::vector<DienstplanWarnung> liste = warnungen();
    if (liste.empty())
        return nullptr;
    return new TagesWarnKarte(liste, m_qualiGrund.kenntnisse(), parent);
}

// ---- TagesWarnKarte ------------------------------------------------------------

TagesWarnKarte::TagesWarnKarte(const std::vector<DienstplanWarnung>& warnungen, staff::KenntnisPruefung kenntnisse,
                               QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("tagWarnungen"));
    const VeylLocalizations& texte = veylTexts();
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylTextTheme stile = VeylContext::textStyles(this);
    const QColor schrift = farben.warning.onContainer;

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 10);
    spalte->setSpacing(6);

    auto* kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("tagWarnungenKopf"));
    kopf->setToolTip(texte.rosterWarnTooltip());
    auto* kopfReihe = new QHBoxLayout(kopf);
    kopfReihe->setContentsMargins(0, 0, 0, 0);
    kopfReihe->setSpacing(8);
    kopfReihe->addWidget(twSymbol(QStringLiteral("warning_amber"), farben.warning.base, 20, kopf));
    QLabel* titel = twText(texte.rosterWarnTitle(qint64(warnungen.size())), stile.titleSmall.withWeight(700), schrift,
                           kopf);
    titel->setObjectName(QStringLiteral("tagWarnungenTitel"));
    kopfReihe->addWidget(titel, 1);
    spalte->addWidget(kopf);

    const QSet<int> erklaert = ::veyl::roster_admin::erklaerungBei(warnungen);
    for (int i = 0; i < int(warnungen.size()); ++i) {
        const DienstplanWarnung& w = warnungen.at(std::size_t(i));
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("tagWarnung_%1_%2").arg(i).arg(::veyl::roster_admin::name(w.art)));
        auto* reihe = new QHBoxLayout(zeile);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(8);
        QLabel* symbol = twSymbol(QStringLiteral("info_outline"), farben.warning.base, 16, zeile);
        reihe->addWidget(symbol, 0, Qt::AlignTop);
        auto* texteSpalte = new QVBoxLayout;
        texteSpalte->setContentsMargins(0, 0, 0, 0);
        texteSpalte->setSpacing(2);
        QLabel* text = twText(::veyl::legacy::roster_admin::dienstplanWarnungText(w, texte), stile.bodyMedium, schrift,
                              zeile);
        text->setObjectName(QStringLiteral("text"));
        texteSpalte->addWidget(text);
        if (erklaert.contains(i)) {
            QLabel* erklaerung = twText(::veyl::legacy::roster_admin::dienstplanWarnungErklaerungZeile(warnungen, i, texte),
                                        stile.labelSmall, schrift, zeile);
            erklaerung->setObjectName(QStringLiteral("erklaerung"));
            texteSpalte->addWidget(erklaerung);
        }
        reihe->addLayout(texteSpalte, 1);
        spalte->addWidget(zeile);
    }

    if (kenntnisse == staff::KenntnisPruefung::keinLeserecht) {
        QLabel* kenntnis = twText(texte.qualiKnowledgeNotChecked(), stile.bodySmall, schrift, this);
        kenntnis->setObjectName(QStringLiteral("tagKenntnisNichtGeprueft"));
        spalte->addWidget(kenntnis);
    }

    QLabel* fuss = twText(texte.rosterWarnFooter(), stile.labelSmall, schrift, this);
    fuss->setObjectName(QStringLiteral("tagWarnungenFuss"));
    QFont kursiv = fuss->font();
    kursiv.setItalic(true);
    fuss->setFont(kursiv);
    spalte->addWidget(fuss);
}

void TagesWarnKarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const VeylColors farben = VeylContext::veylColors(this);
    QColor rand = farben.warning.base;
    rand.setAlphaF(0.6f);
    p.setPen(QPen(rand, 1));
    p.setBrush(farben.warning.container);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace veyl::legacy::month_editor
