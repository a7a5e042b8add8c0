#include "legacy/roster_admin/antrag_entscheiden_dialog.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "async/veyl_detach.h"
#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_field_hint.h"
#include "errors/failure_text.h"
#include "home/drawer/veyl_close_wait.h"
#include "roster_admin/dienstplan_schritte.h"
#include "roster_admin/tag_schreiben.h"
#include "store/veyl_store.h"
#include "time_off/time_off_request_repository.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::legacy::roster_admin {

using veyl::roster::RosterDayStatus;
using veyl::roster_admin::AntragGenehmigung;
using veyl::roster_admin::AntragTag;
using veyl::roster_admin::AntragWiderruf;
using veyl::roster_admin::GenehmigungWahl;

namespace {

QString kurzesDatum(const QDate& datum)
{
    const bool deutsch = veylTexts().localeCode().startsWith(QStringLiteral("de"));
    return datum.toString(deutsch ? QStringLiteral("d.M.") : QStringLiteral("M/d"));
}

QString langesDatum(const QDate& datum)
{
    const bool deutsch = veylTexts().localeCode().startsWith(QStringLiteral("de"));
    return datum.toString(deutsch ? QStringLiteral("dd.MM.yy") : QStringLiteral("M/d/yy"));
}

RosterDayStatus zielStatus(time_off::TimeOffKind art)
{
    switch (art) {
    case time_off::TimeOffKind::vacation:
        return RosterDayStatus::vacation;
    case time_off::TimeOffKind::wishOff:
        return RosterDayStatus::wishOff;
    case time_off::TimeOffKind::sick:
        return RosterDayStatus::sick;
    }
    return RosterDayStatus::vacation;
}

std::vector<QDate> datenVon(const std::vector<AntragTag>& tage)
{
    std::vector<QDate> daten;
    daten.reserve(tage.size());
    for (const AntragTag& tag : tage)
        daten.push_back(tag.tag);
    return daten;
}

QLabel* notiz(const QString& text, const QString& key, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 12px;"));
    if (!key.isEmpty())
        label->setObjectName(key);
    return label;
}

void zeige(QPointer<QWidget> context, const QString& text)
{
    if (context)
        meldung(context, text);
}

} // namespace

QString hoechstensZwoelf(const QStringList& texte)
{
    if (texte.size() <= 12)
        return texte.join(QStringLiteral(", "));
    return texte.mid(0, 12).join(QStringLiteral(", ")) + QStringLiteral(" … (+") + QString::number(texte.size() - 12)
           + QLatin1Char(')');
}

QString antragTageText(const QList<QDate>& tage)
{
    QStringList texte;
    for (const QDate& tag : tage)
        texte << kurzesDatum(tag);
    return hoechstensZwoelf(texte);
}

QString antragTageText(const std::vector<QDate>& tage) { return antragTageText(QList<QDate>(tage.begin(), tage.end())); }

QString statusText(const VeylLocalizations& t, RosterDayStatus status)
{
    switch (status) {
    case RosterDayStatus::none:
        return t.calendarDutyShift();
    case RosterDayStatus::off:
        return t.rosterStatusDayOff();
    case RosterDayStatus::vacation:
        return t.rosterStatusDayVacation();
    case RosterDayStatus::sick:
        return t.rosterStatusDaySick();
    case RosterDayStatus::wishOff:
        return t.rosterStatusDayWishOff();
    case RosterDayStatus::cancelled:
        return t.rosterStatusDayCancelled();
    case RosterDayStatus::available:
        return t.rosterStatusDayAvailable();
    }
    return QString();
}

QString tageMitStatusText(const VeylLocalizations& t, const std::vector<AntragTag>& tage)
{
    QStringList texte;
    for (const AntragTag& tag : tage)
        texte << kurzesDatum(tag.tag) + QStringLiteral(" (") + statusText(t, tag.status) + QLatin1Char(')');
    return hoechstensZwoelf(texte);
}

QString antragFehlerText(const VeylLocalizations& t, std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const veyl::roster_admin::TagInzwischenGeaendert&) {
        return t.timeOffReasonChanged();
    } catch (const veyl::roster::RosterDayLocked&) {
        return t.timeOffReasonLocked();
    } catch (...) {
    }
    switch (VeylStoreFailure::of(fehler)) {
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

// ---------------------------------------------------------------- AntragFenster

AntragFenster::AntragFenster(time_off::TimeOffRequest antrag, AntragAktion aktion, DienstplanVerwaltungDaten daten,
                             QWidget* parent)
    : QDialog(parent), m_antrag(std::move(antrag)), m_aktion(aktion), m_daten(std::move(daten))
{
    const VeylLocalizations& t = veylTexts();
    setObjectName(QStringLiteral("antrag.fenster"));
    setModal(true);
    setWindowTitle(m_aktion == AntragAktion::genehmigen  ? t.timeOffApproveTitle()
                   : m_aktion == AntragAktion::ablehnen ? t.timeOffRejectTitle()
                                                        : t.timeOffRevoke());
    setMaximumWidth(560);
    auto* spalte = new QVBoxLayout(this);
    auto* titel = new QLabel(windowTitle(), this);
    QFont gross = titel->font();
    gross.setPixelSize(20);
    gross.setBold(true);
    titel->setFont(gross);
    spalte->addWidget(titel);

    auto* flaeche = new QScrollArea(this);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(flaeche);
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(0, 0, 8, 0);
    auto* name = new QLabel(m_antrag.userName.isEmpty() ? QStringLiteral("–") : m_antrag.userName, inhalt);
    name->setObjectName(QStringLiteral("antrag.name"));
    QFont fett = name->font();
    fett.setBold(true);
    name->setFont(fett);
    inhaltSpalte->addWidget(name);
    const QDate von = m_antrag.startDate.toLocal().date();
    const QDate bis = m_antrag.endDate.toLocal().date();
    const QString zeitraum = bis > von ? langesDatum(von) + QStringLiteral(" – ") + langesDatum(bis) : langesDatum(von);
    auto* art = new QLabel(statusText(t, zielStatus(m_antrag.type)) + QStringLiteral(" · ") + zeitraum, inhalt);
    art->setObjectName(QStringLiteral("antrag.zeitraum"));
    inhaltSpalte->addWidget(art);
    m_planBereich = new QVBoxLayout;
    inhaltSpalte->addLayout(m_planBereich);

    m_begruendung = new QPlainTextEdit(inhalt);
    m_begruendung->setObjectName(QStringLiteral("antrag.begruendung"));
    const QString hilfe = m_aktion == AntragAktion::ablehnen ? t.timeOffCommentSuggested() : t.timeOffCommentHint();
    m_begruendung->setPlaceholderText(hilfe);
    m_begruendung->setAccessibleName(t.timeOffCommentLabel());
    const int zeile = m_begruendung->fontMetrics().lineSpacing();
    m_begruendung->setMinimumHeight(2 * zeile + 16);
    m_begruendung->setMaximumHeight(4 * zeile + 16);
    m_zaehler = new QLabel(QStringLiteral("0/500"), inhalt);
    m_zaehler->setAlignment(Qt::AlignRight);
    m_zaehler->setStyleSheet(QStringLiteral("font-size: 11px; color: #757575;"));
    connect(m_begruendung, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_begruendung->toPlainText();
        if (text.size() > 500) {
            text.truncate(500);
            const QSignalBlocker block(m_begruendung);
            m_begruendung->setPlainText(text);
            m_begruendung->moveCursor(QTextCursor::End);
        }
        // Sentences begin with a capital.
        if (!text.isEmpty() && text.at(0).isLower()) {
            QTextCursor cursor = m_begruendung->textCursor();
            const int position = cursor.position();
            const QSignalBlocker block(m_begruendung);
            text[0] = text.at(0).toUpper();
            m_begruendung->setPlainText(text);
            cursor = m_begruendung->textCursor();
            cursor.setPosition(std::min(position, int(text.size())));
            m_begruendung->setTextCursor(cursor);
        }
        m_zaehler->setText(QString::number(text.size()) + QStringLiteral("/500"));
    });
    auto* label = new QLabel(t.timeOffCommentLabel(), inhalt);
    inhaltSpalte->addWidget(label);
    inhaltSpalte->addWidget(VeylFieldHintWrap::withFieldHint(m_begruendung, hilfe, inhalt));
    inhaltSpalte->addWidget(m_zaehler);
    inhaltSpalte->addWidget(notiz(m_antrag.type == time_off::TimeOffKind::sick ? t.timeOffNotifyNoteSick()
                                                                              : t.timeOffNotifyNote(),
                                  QStringLiteral("antrag.hinweis"), inhalt));
    inhaltSpalte->addStretch(1);
    flaeche->setWidget(inhalt);
    spalte->addWidget(flaeche, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(veylTexts().commonCancel(), this);
    abbrechen->setObjectName(QStringLiteral("antrag.abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    m_bestaetigen = new QPushButton(m_aktion == AntragAktion::genehmigen  ? t.timeOffApprove()
                                    : m_aktion == AntragAktion::ablehnen ? t.timeOffReject()
                                                                         : t.timeOffRevoke(),
                                    this);
    m_bestaetigen->setObjectName(QStringLiteral("antrag.bestaetigen"));
    if (m_aktion != AntragAktion::genehmigen)
        m_bestaetigen->setStyleSheet(QStringLiteral("QPushButton { background: #D32F2F; color: white; border-radius: "
                                                    "18px; padding: 8px 16px; } QPushButton:disabled { background: "
                                                    "#E0A0A0; }"));
    connect(m_bestaetigen, &QPushButton::clicked, this, [this] {
        if (!m_bestaetigen->isEnabled())
            return;
        m_ergebnis = Ergebnis{m_begruendung->toPlainText(), m_wahl, m_genehmigung, m_widerruf};
        accept();
    });
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(m_bestaetigen);
    spalte->addLayout(knoepfe);
    resize(560, 560);

    if (m_aktion == AntragAktion::ablehnen) {
        planAnzeigen();
        knoepfeAktualisieren();
    } else {
        planen();
    }
}

AntragFenster::~AntragFenster() = default;

void AntragFenster::planen()
{
    m_beschaeftigt = true;
    m_planFehler = nullptr;
    planAnzeigen();
    knoepfeAktualisieren();
    detach(planenLauf(QPointer<AntragFenster>(this), m_daten, m_antrag, m_aktion), this,
           QStringLiteral("Antrag planen"));
}

QCoro::Task<void> AntragFenster::planenLauf(QPointer<AntragFenster> self, DienstplanVerwaltungDaten daten,
                                           time_off::TimeOffRequest antrag, AntragAktion aktion)
{
    std::optional<AntragGenehmigung> genehmigung;
    std::optional<AntragWiderruf> widerruf;
    std::exception_ptr fehler;
    try {
        if (aktion == AntragAktion::genehmigen) {
            AntragGenehmigung plan = co_await daten.genehmigungPlanen(antrag);
            genehmigung = std::move(plan);
        } else {
            AntragWiderruf plan = co_await daten.widerrufPlanen(antrag);
            widerruf = std::move(plan);
        }
    } catch (...) {
        fehler = std::current_exception();
        qDebug().noquote() << QStringLiteral("Antrag: Dienstplan nicht gelesen: ") + veylFailureText(fehler);
    }
    if (!self)
        co_return;
    if (self->isVisible() || !self->result()) {
        self->m_genehmigung = genehmigung;
        self->m_widerruf = widerruf;
        self->m_planFehler = fehler;
    }
    self->m_beschaeftigt = false;
    self->planAnzeigen();
    self->knoepfeAktualisieren();
}

void AntragFenster::setWahl(const GenehmigungWahl& wahl)
{
    m_wahl = wahl;
    planAnzeigen();
    knoepfeAktualisieren();
}

void AntragFenster::knoepfeAktualisieren()
{
    m_bestaetigen->setEnabled(m_aktion == AntragAktion::ablehnen || (!m_beschaeftigt && !m_planFehler && hatPlan()));
}

void AntragFenster::planAnzeigen()
{
    // The old section leaves the dialog at once (a choice may be the sender
    // of the change) and is deleted afterwards.
    while (QLayoutItem* item = m_planBereich->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    if (m_aktion == AntragAktion::ablehnen)
        return;
    const VeylLocalizations& t = veylTexts();
    QWidget* eltern = m_begruendung->parentWidget();
    if (m_beschaeftigt) {
        auto* balken = new QProgressBar(eltern);
        balken->setObjectName(QStringLiteral("antrag.laedt"));
        balken->setRange(0, 0);
        balken->setTextVisible(false);
        balken->setFixedHeight(4);
        m_planBereich->addWidget(balken);
        return;
    }
    if (m_planFehler) {
        auto* neu = new QPushButton(t.commonReload());
        neu->setObjectName(QStringLiteral("antrag.neuLaden"));
        connect(neu, &QPushButton::clicked, this, [this] { planen(); });
        VeylBanner::Options optionen;
        optionen.action = neu;
        auto* banner = new VeylBanner(VeylBannerLevel::warning, antragFehlerText(t, m_planFehler), optionen, eltern);
        banner->setObjectName(QStringLiteral("antrag.planFehler"));
        m_planBereich->addWidget(banner);
        return;
    }
    if (m_widerruf) {
        const AntragWiderruf& plan = *m_widerruf;
        m_planBereich->addWidget(
            notiz(t.timeOffRevokeReset(qint64(plan.tage.size())), QStringLiteral("antrag.planText"), eltern));
        if (!plan.inzwischenGeaendert.empty())
            m_planBereich->addWidget(notiz(t.timeOffRevokeChanged(antragTageText(plan.inzwischenGeaendert)),
                                           QStringLiteral("antrag.geaendert"), eltern));
        if (!plan.abgedeckt.empty())
            m_planBereich->addWidget(notiz(t.timeOffRevokeCovered(antragTageText(plan.abgedeckt)),
                                           QStringLiteral("antrag.abgedeckt"), eltern));
        if (!plan.gesperrt.empty())
            m_planBereich->addWidget(notiz(t.timeOffRosterLocked(antragTageText(plan.gesperrt)),
                                           QStringLiteral("antrag.gesperrt"), eltern));
        return;
    }
    if (!m_genehmigung)
        return;
    const AntragGenehmigung& plan = *m_genehmigung;
    const QString ziel = statusText(t, plan.status);
    m_planBereich->addWidget(notiz(t.timeOffRosterSet(qint64(plan.gewaehlt(m_wahl).size()), ziel),
                                   QStringLiteral("antrag.planText"), eltern));
    if (!plan.schonGesetzt.empty())
        m_planBereich->addWidget(notiz(t.timeOffRosterAlready(qint64(plan.schonGesetzt.size())),
                                       QStringLiteral("antrag.schonGesetzt"), eltern));
    if (!plan.gesperrt.empty())
        m_planBereich->addWidget(
            notiz(t.timeOffRosterLocked(antragTageText(plan.gesperrt)), QStringLiteral("antrag.gesperrt"), eltern));
    const std::vector<AntragTag> mitSchichten = plan.mitSchichten();
    if (!mitSchichten.empty()) {
        auto* banner = new VeylBanner(VeylBannerLevel::warning,
                                      t.timeOffRosterShifts(antragTageText(datenVon(mitSchichten))) + u'\n'
                                          + t.timeOffRosterShiftsHint(),
                                      eltern);
        banner->setObjectName(QStringLiteral("antrag.schichten"));
        m_planBereich->addWidget(banner);
        if (plan.teilweiseMoeglich()) {
            const QStringList teile{t.timeOffRosterAllDays(), t.timeOffRosterOnlyFree()};
            auto* wahl = new VeylSegmentedChoice(teile, m_wahl.auchMitSchichten ? 0 : 1, eltern);
            wahl->setObjectName(QStringLiteral("antrag.wahl"));
            wahl->setShowsCheck(false);
            connect(wahl, &VeylSegmentedChoice::selectionChanged, this,
                    [this](int index) { setWahl(m_wahl.copyWith(index == 0)); });
            m_planBereich->addWidget(wahl);
        }
    }
    const std::vector<AntragTag> krank = plan.krankTage();
    if (!krank.empty()) {
        QString text = t.timeOffRosterSick(antragTageText(datenVon(krank)));
        if (plan.status == RosterDayStatus::vacation)
            text += u'\n' + t.timeOffRosterSickVacationHint();
        auto* banner = new VeylBanner(VeylBannerLevel::warning, text, eltern);
        banner->setObjectName(QStringLiteral("antrag.krank"));
        m_planBereich->addWidget(banner);
        auto* trotzdem = new QCheckBox(t.timeOffRosterSickOverwrite(ziel), eltern);
        trotzdem->setObjectName(QStringLiteral("antrag.krankTrotzdem"));
        trotzdem->setChecked(m_wahl.auchKrank);
        connect(trotzdem, &QCheckBox::toggled, this,
                [this](bool an) { setWahl(m_wahl.copyWith(std::nullopt, an)); });
        m_planBereich->addWidget(trotzdem);
    }
    const std::vector<AntragTag> andere = plan.mitAnderemStatus();
    if (!andere.empty()) {
        auto* banner = new VeylBanner(VeylBannerLevel::info,
                                      t.timeOffRosterOther(tageMitStatusText(t, andere), ziel), eltern);
        banner->setObjectName(QStringLiteral("antrag.andererStatus"));
        m_planBereich->addWidget(banner);
        auto* auslassen = new QCheckBox(t.timeOffRosterOtherSkip(), eltern);
        auslassen->setObjectName(QStringLiteral("antrag.andereAuslassen"));
        auslassen->setChecked(!m_wahl.auchAndererStatus);
        connect(auslassen, &QCheckBox::toggled, this,
                [this](bool an) { setWahl(m_wahl.copyWith(std::nullopt, std::nullopt, !an)); });
        m_planBereich->addWidget(auslassen);
    }
}

// ------------------------------------------------------------ antragEntscheiden

namespace {

// The failure of a decision's step 4 in the user's words.
QString entscheidungsFehler(std::exception_ptr fehler)
{
    const VeylLocalizations& t = veylTexts();
    try {
        std::rethrow_exception(fehler);
    } catch (const time_off::TimeOffAlreadyDecided&) {
        return t.timeOffAlreadyDecided();
    } catch (const time_off::TimeOffNotApproved&) {
        return t.timeOffAlreadyDecided();
    } catch (const veyl::roster_admin::AntragDienstplanFehler& dienstplan) {
        return t.timeOffRosterFailed(antragFehlerText(t, dienstplan.ursache())) + u' ' + t.timeOffNothingSaved();
    } catch (...) {
    }
    qDebug().noquote() << QStringLiteral("Antrag nicht entschieden: ") + veylFailureText(fehler);
    return antragFehlerText(t, fehler);
}

bool erlaubt(const time_off::TimeOffRequest& antrag, AntragAktion aktion)
{
    if (aktion == AntragAktion::widerrufen)
        return antrag.isRevocable();
    return antrag.status == time_off::TimeOffStatus::pending;
}

} // namespace

QCoro::Task<void> antragEntscheiden(QPointer<QWidget> context, AntragAktion aktion, QString antragId,
                                    DienstplanVerwaltungDaten daten)
{
    std::optional<time_off::TimeOffRequest> antrag;
    try {
        std::optional<time_off::TimeOffRequest> gelesen = co_await daten.antragLesen(antragId);
        antrag = std::move(gelesen);
    } catch (...) {
        zeige(context, antragFehlerText(veylTexts(), std::current_exception()));
        co_return;
    }
    if (!context)
        co_return;
    if (!antrag || !erlaubt(*antrag, aktion)) {
        zeige(context, veylTexts().timeOffAlreadyDecided());
        co_return;
    }
    QPointer<AntragFenster> fenster = new AntragFenster(*antrag, aktion, daten, context);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->open();
    std::optional<AntragFenster::Ergebnis> ergebnis;
    auto merken = std::make_shared<std::optional<AntragFenster::Ergebnis>>();
    QObject::connect(fenster, &QDialog::finished, fenster, [fenster, merken](int) {
        if (fenster)
            *merken = fenster->ergebnis();
    });
    co_await home::veylUntilClosed(fenster.data(), &QDialog::finished);
    ergebnis = *merken;
    if (!ergebnis || !context)
        co_return;
    try {
        if (aktion == AntragAktion::widerrufen) {
            const int tage = co_await daten.antragWiderrufen(*antrag, *ergebnis->widerruf, ergebnis->begruendung);
            zeige(context, veylTexts().timeOffDoneRevoked(tage));
        } else if (aktion == AntragAktion::ablehnen) {
            const bool geschrieben = co_await daten.antragAblehnen(antragId, ergebnis->begruendung);
            zeige(context, geschrieben ? veylTexts().timeOffDoneRejected() : veylTexts().timeOffAlreadyDecided());
        } else {
            const int tage = co_await daten.antragGenehmigen(*antrag, *ergebnis->genehmigung, ergebnis->begruendung,
                                                             ergebnis->wahl);
            zeige(context, veylTexts().timeOffDoneApproved(tage));
        }
    } catch (...) {
        zeige(context, entscheidungsFehler(std::current_exception()));
    }
}

} // namespace veyl::legacy::roster_admin
