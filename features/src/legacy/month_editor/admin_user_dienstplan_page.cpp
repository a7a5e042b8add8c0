#include "legacy/month_editor/admin_user_dienstplan_page.h"

#include "legacy/month_editor/bereichs_aktionen.h"
#include "legacy/month_editor/editor_fragen.h"
#include "legacy/month_editor/mitarbeiter_suche.h"
#include "legacy/month_editor/monats_editor_seiten.h"
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/month_editor/tag_speichern.h"
#include "legacy/month_editor/tag_zugfahrten.h"
#include "legacy/month_editor/tages_warnungen.h"
#include "legacy/month_editor/tagesbericht_export.h"
#include "legacy/month_editor/tagesformular.h"
#include "legacy/month_editor/tagesformular_steuerung.h"
#include "legacy/month_editor/tageskoepfe.h"
#include "legacy/month_editor/woche_statuszeile.h"
#include "legacy/month_editor/woche_ueberblick.h"

#include "features/roster_day/befund_blatt.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/date_utils.h"
#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/search_history_service.h"
#include "legacy/roster_admin/verwaltung_seiten.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "day_document/shift_plausibility.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "home/catalog/page_factories.h"
#include "personnel/personnel_repositories.h"
#include "roster/befund_glocke.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace veyl::legacy::month_editor {

using compat::AppUser;
using day_document::DayData;

namespace {

constexpr int kMonatsSeiteLinksBreite = 380;
constexpr double kMonatsSeiteObenAnteil = 0.6;
constexpr int kMonatsSeiteAktionsHoehe = 50;
constexpr int kMonatsSeiteMaxSchichten = 5;

void monatsSeiteLog(const QString& zeile)
{
    compat::compatLog(zeile);
}

QString monatsSeiteFehlerText(std::exception_ptr fehler)
{
    return veylFailureText(fehler);
}

QDate monatsSeiteDatum(const DateTime& tag)
{
    return QDate(tag.year(), tag.month(), tag.day());
}

DateTime monatsSeiteMitternacht(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

// A text input keeps the arrow keys to itself.
bool monatsSeiteTexteingabe(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// Removes a widget that may be sending a signal right now: hidden and
// nameless at once, deleted once control is back in the event loop.
void monatsSeiteAusmustern(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setObjectName(QString());
    w->deleteLater();
}

// The paper check of the day form: none when it could not run (the form
// then refuses the removal).
QCoro::Task<std::optional<bool>> monatsSeitePapiere(QPointer<TagSpeicherung> speicherung, int schicht)
{
    if (!speicherung)
        co_return std::nullopt;
    const SchichtPapiere antwort = co_await speicherung->papiereAbSchicht(schicht);
    if (antwort == SchichtPapiere::nichtGeprueft)
        co_return std::nullopt;
    co_return antwort == SchichtPapiere::vorhanden;
}

} // namespace

QString monatsEditorTitelDatum(const QDate& tag, bool schmal)
{
    const QString woche = QStringLiteral(" (KW ") + QString::number(compat::isoKalenderwoche(tag)) + u')';
    if (schmal)
        return tag.toString(QStringLiteral("dd.MM.yy")) + woche;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch.dayName(tag.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           tag.toString(QStringLiteral("dd.MM.yyyy")) + woche;
}

QString monatsEditorTitelName(const AppUser& konto)
{
    if (konto.displayName)
        return *konto.displayName;
    return konto.email;
}

std::optional<QString> personalakteArtFuer(const QStringList& rollen)
{
    const auto darf = [&rollen](std::initializer_list<const char*> erlaubt) {
        return std::any_of(erlaubt.begin(), erlaubt.end(),
                           [&rollen](const char* rolle) { return rollen.contains(QLatin1String(rolle)); });
    };
    if (darf({"owner", "admin", "dispatcher"}))
        return QStringLiteral("personal");
    if (darf({"owner", "admin", "accounting"}))
        return QStringLiteral("buchhaltung");
    return std::nullopt;
}

QList<AppUser> kontenSortiert(QList<AppUser> konten)
{
    std::stable_sort(konten.begin(), konten.end(), [](const AppUser& a, const AppUser& b) {
        return a.displayName.value_or(QString()) < b.displayName.value_or(QString());
    });
    return konten;
}

// ---- Title of the app bar ---------------------------------------------------------

// The employee's name and the chosen day with its week. Below 600 pixels of
// its own width the name stands smaller above the short date; wider, the
// name stands at the left and the long date, larger and in the primary
// colour, in the middle.
class MonatsEditorTitel : public QWidget {
public:
    explicit MonatsEditorTitel(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("dienstplanTitel"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMinimumWidth(0);
        auto* stapel = new QStackedWidget(this);
        auto* aussen = new QVBoxLayout(this);
        aussen->setContentsMargins(0, 0, 0, 0);
        aussen->addWidget(stapel);

        auto* schmal = new QWidget(stapel);
        auto* schmalSpalte = new QVBoxLayout(schmal);
        schmalSpalte->setContentsMargins(0, 4, 0, 4);
        schmalSpalte->setSpacing(0);
        m_schmalName = VeylStyle::label(QString(), "titleSmall", schmal);
        m_schmalName->setObjectName(QStringLiteral("dienstplanTitelName"));
        m_schmalName->setAlignment(Qt::AlignHCenter);
        m_schmalDatum = VeylStyle::label(QString(), "labelMedium", schmal);
        m_schmalDatum->setObjectName(QStringLiteral("dienstplanTitelDatum"));
        m_schmalDatum->setAlignment(Qt::AlignHCenter);
        schmalSpalte->addStretch(1);
        schmalSpalte->addWidget(m_schmalName);
        schmalSpalte->addWidget(m_schmalDatum);
        schmalSpalte->addStretch(1);

        auto* breit = new QWidget(stapel);
        auto* breitZeile = new QHBoxLayout(breit);
        breitZeile->setContentsMargins(0, 0, 0, 0);
        m_breitName = VeylStyle::label(QString(), "titleLarge", breit);
        m_breitName->setObjectName(QStringLiteral("dienstplanTitelName"));
        m_breitDatum = VeylStyle::label(QString(), "titleLarge", breit);
        m_breitDatum->setObjectName(QStringLiteral("dienstplanTitelDatum"));
        m_breitDatum->setAlignment(Qt::AlignCenter);
        QFont groesser = m_breitDatum->font();
        groesser.setPointSizeF(groesser.pointSizeF() * 1.15);
        groesser.setBold(true);
        m_breitDatum->setFont(groesser);
        breitZeile->addWidget(m_breitName, 0);
        breitZeile->addWidget(m_breitDatum, 1);
        stapel->addWidget(schmal);
        stapel->addWidget(breit);
        m_stapel = stapel;
        for (QLabel* l : {m_schmalName, m_schmalDatum, m_breitName, m_breitDatum})
            l->setTextFormat(Qt::PlainText);
        veylOnThemeChange(this, [this] { faerben(); });
    }

    void setInhalt(const QString& name, std::optional<QDate> tag)
    {
        m_name = name;
        m_tag = tag;
        fuellen();
    }
    bool schmal() const { return width() < kMonatsEditorTitelSchmal; }
    QString datumText() const { return m_tag ? monatsEditorTitelDatum(*m_tag, schmal()) : QString(); }
    QString name() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        fuellen();
    }

private:
    void fuellen()
    {
        const bool eng = schmal();
        m_stapel->setCurrentIndex(eng ? 0 : 1);
        m_schmalName->setText(m_name);
        m_breitName->setText(m_name);
        const QString datum = datumText();
        m_schmalDatum->setText(datum);
        m_schmalDatum->setVisible(!datum.isEmpty());
        m_breitDatum->setText(datum);
    }
    void faerben()
    {
        m_breitDatum->setStyleSheet(QStringLiteral("color: %1;").arg(VeylContext::colors(this).primary.name()));
    }

    QStackedWidget* m_stapel;
    QLabel* m_schmalName;
    QLabel* m_schmalDatum;
    QLabel* m_breitName;
    QLabel* m_breitDatum;
    QString m_name;
    std::optional<QDate> m_tag;
};

// ---- Top column ----------------------------------------------------------------------

// The scrolling column above the form or the list: as tall as its content,
// at most the height the page allows it.
class MonatsEditorObenSpalte : public QScrollArea {
public:
    explicit MonatsEditorObenSpalte(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("dienstplanObenSpalte"));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_inhalt = new QWidget(this);
        m_spalte = new QVBoxLayout(m_inhalt);
        m_spalte->setContentsMargins(0, 0, 0, 0);
        m_spalte->setSpacing(0);
        setWidget(m_inhalt);
    }
    QVBoxLayout* spalte() const { return m_spalte; }

    QSize sizeHint() const override
    {
        const QSize inhalt = m_inhalt->sizeHint();
        return QSize(inhalt.width(), std::min(inhalt.height(), maximumHeight()));
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

private:
    QWidget* m_inhalt;
    QVBoxLayout* m_spalte;
};

// ---- Start ---------------------------------------------------------------------------

AdminUserDienstplanPage::AdminUserDienstplanPage(Konto employee, std::optional<DateTime> initialDay,
                                                 bool fromWeeklyPlan, DienstplanVerwaltungDaten daten, QWidget* parent)
    : AdminUserDienstplanPage(std::move(employee), initialDay, fromWeeklyPlan, std::move(daten), Optionen(), parent)
{
}

AdminUserDienstplanPage::AdminUserDienstplanPage(Konto employee, std::optional<DateTime> initialDay,
                                                 bool fromWeeklyPlan, DienstplanVerwaltungDaten daten,
                                                 Optionen optionen, QWidget* parent)
    : QWidget(parent), m_employee(std::move(employee)), m_fromWeeklyPlan(fromWeeklyPlan), m_daten(std::move(daten)),
      m_optionen(std::move(optionen))
{
    setObjectName(QStringLiteral("AdminUserDienstplanPage"));
    setFocusPolicy(Qt::StrongFocus);
    if (!m_optionen.jetzt)
        m_optionen.jetzt = [] { return DateTime::now(); };

    m_stand = new MonatsEditorStand(this);
    const DateTime start = initialDay ? *initialDay : jetzt();
    m_stand->focusedDay = start;
    m_stand->selectedDay = start;
    m_stand->selectedUser = m_employee;
    connect(m_stand, &MonatsEditorStand::geaendert, this, &AdminUserDienstplanPage::aktualisierenPlanen);

    teileBauen();
    aufbauen();

    for (const QKeySequence& folge : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::META | Qt::Key_F)}) {
        auto* kurz = new QShortcut(folge, this);
        kurz->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kurz, &QShortcut::activated, this, &AdminUserDienstplanPage::sucheFokussieren);
    }

    kontenBeobachten();
    antraegeBeobachten();
    detach(seiteStarten(), this, QStringLiteral("Dienstplan: Start"));
}

AdminUserDienstplanPage::~AdminUserDienstplanPage()
{
    m_entsorgt = true;
    m_warnungen->beenden();
    m_tagAbo.cancel();
    m_kontenAbo.cancel();
    m_antraegeAbo.cancel();
    // What shows the parts goes before them, the form before the texts it
    // binds to (forms waiting for their deletion included).
    delete m_formular;
    m_formular = nullptr;
    delete m_koerper;
    m_koerper = nullptr;
    delete m_statusPlatz;
    m_statusPlatz = nullptr;
    m_formularTag.reset();
    if (m_stand->dayData)
        m_stand->dayData->disposeControllers();
    m_stand->users.reset();
    m_formSteuerung.reset();
}

DateTime AdminUserDienstplanPage::jetzt() const
{
    return m_optionen.jetzt();
}

QCoro::Task<void> AdminUserDienstplanPage::seiteStarten()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    std::exception_ptr fehler;
    try {
        co_await seiteInhaltStarten();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!selbst)
        co_return;
    m_stand->firstLoadPending = false;
    if (fehler) {
        m_start = Start::fehlgeschlagen;
        m_startFehler = monatsSeiteFehlerText(fehler);
        monatsSeiteLog(QStringLiteral("Dienstplan: Start fehlgeschlagen: ") + m_startFehler);
    } else {
        m_start = Start::fertig;
    }
    emit m_stand->geaendert();
}

QCoro::Task<void> AdminUserDienstplanPage::seiteInhaltStarten()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    // The page works for a signed-in office user on a registered store; the
    // search histories belong to that user.
    const compat::Ruduvuza& basis = m_daten.ruduvuza();
    if (!basis.speicher())
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const std::optional<VeylSession> sitzung = basis.sitzung();
    if (!sitzung)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    compat::SearchHistoryService* verlauf =
        m_optionen.suchverlauf ? m_optionen.suchverlauf : &compat::SearchHistoryService::instance();
    std::optional<QString> nutzer = sitzung->user().value();
    co_await verlauf->init(nutzer);
    if (!selbst)
        co_return;

    // The loads run side by side; each catches and logs its own failures.
    QCoro::Task<void> teile = teileStartLaden();
    QCoro::Task<void> taetigkeiten = taetigkeitenLaden();
    QCoro::Task<void> freigaben = freigabenLaden();
    QCoro::Task<void> vertrag = vertragLaden();
    QCoro::Task<void> monat = monatLesen(m_stand->focusedDay);
    std::exception_ptr fehler;
    for (QCoro::Task<void>* ladung : {&teile, &taetigkeiten, &freigaben, &vertrag, &monat}) {
        try {
            co_await std::move(*ladung);
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
    }
    if (fehler)
        std::rethrow_exception(fehler);
    if (!selbst)
        co_return;

    detach(m_warnungen->grundLaden(), this, QStringLiteral("Hinweise"));
    if (m_stand->selectedDay)
        tagBeobachten(*m_stand->selectedDay);
}

void AdminUserDienstplanPage::kontenBeobachten()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const auto fehler = [](std::exception_ptr f) {
        monatsSeiteLog(QStringLiteral("Dienstplan: Kontenliste nicht lesbar: ") + monatsSeiteFehlerText(f));
    };
    try {
        m_kontenAbo = m_daten.mitarbeiterLaufend().listen(
            [selbst](const QList<AppUser>& konten) {
                if (!selbst || selbst->m_entsorgt)
                    return;
                MonatsEditorStand& s = *selbst->m_stand;
                s.users = kontenSortiert(konten);
                // The page may have been opened with the id and name only;
                // the listed account carries tenant, roles and contacts.
                for (const AppUser& konto : *s.users) {
                    if (konto.id == s.selectedUser.id) {
                        s.selectedUser = konto;
                        break;
                    }
                }
                emit s.geaendert();
            },
            fehler);
    } catch (...) {
        fehler(std::current_exception());
    }
}

void AdminUserDienstplanPage::antraegeBeobachten()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const auto fehler = [](std::exception_ptr f) {
        monatsSeiteLog(QStringLiteral("Statuszeile: Anträge nicht lesbar: ") + monatsSeiteFehlerText(f));
    };
    try {
        m_antraegeAbo = m_daten.offeneAntraegeLaufend().listen(
            [selbst](const QList<roster_admin::TimeOffRequest>& antraege) {
                if (!selbst || selbst->m_entsorgt)
                    return;
                selbst->m_stand->openRequests = antraege;
                emit selbst->m_stand->geaendert();
            },
            fehler);
    } catch (...) {
        fehler(std::current_exception());
    }
}

// ---- Loads ---------------------------------------------------------------------------

void AdminUserDienstplanPage::monatLaden(const DateTime& tag)
{
    detach(monatLesen(tag), this, QStringLiteral("Dienstplan: Monat"));
}

QCoro::Task<void> AdminUserDienstplanPage::monatLesen(DateTime tag)
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    if (m_entsorgt)
        co_return;
    m_stand->isLoading = true;
    emit m_stand->geaendert();
    const QDate erster(tag.year(), tag.month(), 1);
    const QDate letzter = erster.addMonths(1).addDays(-1);
    const QString uid = m_stand->selectedUser.id;
    // A copy: the read may outlive the page.
    const DienstplanVerwaltungDaten daten = m_daten;
    const DateTime von = monatsSeiteMitternacht(erster);
    const DateTime bis = monatsSeiteMitternacht(letzter);
    ++m_stand->monthLoadsRunning;
    std::exception_ptr fehler;
    roster_admin::TageKarte karte;
    try {
        karte = co_await daten.tage(uid, von, bis);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!selbst)
        co_return;
    --m_stand->monthLoadsRunning;
    if (fehler) {
        monatsSeiteLog(QStringLiteral("Fehler beim Laden der Monatsdaten: ") + monatsSeiteFehlerText(fehler));
        m_stand->isLoading = false;
        emit m_stand->geaendert();
        co_return;
    }
    if (m_stand->selectedUser.id != uid) {
        // Read for an employee no longer chosen: dropped.
        emit m_stand->geaendert();
        co_return;
    }
    std::vector<std::pair<QString, VeylMap>> dokumente;
    for (const auto& [schluessel, felder] : karte)
        dokumente.emplace_back(schluessel, felder);
    day_document::DayReadResult gelesen = day_document::readDays(dokumente, m_optionen.jetzt);
    for (const QString& id : gelesen.unreadableIds)
        monatsSeiteLog(QStringLiteral("Fehler beim Laden der Monatsdaten: Tag ") + id + QStringLiteral(" nicht lesbar"));
    QMap<QString, DayData> tage;
    for (auto& [schluessel, tagDaten] : gelesen.days)
        tage.insert(schluessel, std::move(tagDaten));
    m_stand->monthDays = std::move(tage);
    m_stand->loadedMonth = erster;
    m_stand->isLoading = false;
    emit m_stand->geaendert();
}

QCoro::Task<void> AdminUserDienstplanPage::freigabenLaden()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const QString uid = m_stand->selectedUser.id;
    if (uid.isEmpty())
        co_return;
    const DienstplanVerwaltungDaten daten = m_daten;
    std::exception_ptr fehler;
    roster_admin::EvuFreigaben freigaben;
    try {
        freigaben = co_await daten.evuFreigaben(uid);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        monatsSeiteLog(QStringLiteral("Qualifikationsfehler: ") + monatsSeiteFehlerText(fehler));
    // A result (or failure) for an employee no longer chosen leaves the
    // new employee's loading mark alone.
    if (!selbst || m_stand->selectedUser.id != uid)
        co_return;
    if (!fehler) {
        m_stand->evuApprovals = freigaben.freigaben;
        m_stand->evuBlocks = freigaben.sperren;
    }
    m_stand->evuApprovalsLoading = false;
    emit m_stand->geaendert();
}

QCoro::Task<void> AdminUserDienstplanPage::vertragLaden()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const QString uid = m_stand->selectedUser.id;
    if (uid.isEmpty())
        co_return;
    // The contract in force now, read from the employee's personnel file
    // with the session narrowed to him; none when it is missing or cannot
    // be read. The tenant's payroll defaults are not kept by this build, so
    // there is nothing further to load for them.
    std::optional<personnel_file::HrEmployeeData> vertrag;
    const compat::Ruduvuza& basis = m_daten.ruduvuza();
    VeylStore* speicher = basis.speicher();
    const std::optional<VeylSession> sitzung = basis.sitzung();
    const DateTime stichtag = jetzt();
    if (speicher && sitzung) {
        try {
            auto quelle = std::make_shared<FixedSession>(personnel::sessionForFile(*sitzung, uid));
            auto akte = std::make_shared<personnel::OwnHrRecordRepository>(*speicher, *quelle);
            const std::optional<VeylRecord> satz = co_await akte->contract();
            if (satz)
                vertrag = personnel_file::HrEmployeeData::fromDocument(satz->id, uid, satz->data, stichtag);
        } catch (...) {
            monatsSeiteLog(QStringLiteral("Dienstplan: Vertrag nicht lesbar: ") +
                          monatsSeiteFehlerText(std::current_exception()));
        }
    }
    if (!selbst || m_stand->selectedUser.id != uid)
        co_return;
    m_stand->activeContract = vertrag;
    emit m_stand->geaendert();
}

QCoro::Task<void> AdminUserDienstplanPage::taetigkeitenLaden()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const DienstplanVerwaltungDaten daten = m_daten;
    try {
        QStringList liste = co_await daten.taetigkeiten();
        if (!selbst)
            co_return;
        liste.sort();
        m_stand->activities = liste;
        emit m_stand->geaendert();
    } catch (...) {
        monatsSeiteLog(QStringLiteral("Fehler beim Laden der Aktivitäten: ") +
                      monatsSeiteFehlerText(std::current_exception()));
    }
}

// ---- Employee and day ------------------------------------------------------------------

void AdminUserDienstplanPage::mitarbeiterWaehlen(const Konto& konto)
{
    if (konto.id == m_stand->selectedUser.id)
        return;
    detach(mitarbeiterWechseln(konto), this, QStringLiteral("Dienstplan: Mitarbeiter"));
}

QCoro::Task<void> AdminUserDienstplanPage::mitarbeiterWechseln(Konto konto)
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const bool weiter = co_await m_speicherung->vorWechsel();
    if (!selbst || !weiter || konto.id == m_stand->selectedUser.id)
        co_return;
    MonatsEditorStand& s = *m_stand;
    s.selectedUser = konto;
    s.evuApprovalsLoading = true;
    s.monthDays.clear();
    s.activeContract.reset();
    s.loadedMonth.reset();
    s.weekDays.clear();
    s.weekLoadedKey.reset();
    m_woche->neuerMitarbeiter();
    emit s.geaendert();
    detach(m_warnungen->qualiGrundNeuLaden(), this, QStringLiteral("Hinweise"));
    detach(vertragLaden(), this, QStringLiteral("Dienstplan: Vertrag"));
    detach(freigabenLaden(), this, QStringLiteral("Dienstplan: Freigaben"));
    monatLaden(s.focusedDay);
    tagBeobachten(s.selectedDay ? *s.selectedDay : jetzt());
}

void AdminUserDienstplanPage::naechsterMitarbeiter(int schritt)
{
    const QList<AppUser> liste =
        listeSichtbar() && m_liste ? m_liste->treffer() : m_stand->users.value_or(QList<AppUser>());
    if (const std::optional<AppUser> naechster =
            month_editor::naechsterMitarbeiter(liste, m_stand->selectedUser.id, schritt))
        mitarbeiterWaehlen(*naechster);
}

void AdminUserDienstplanPage::tagGewaehlt(const DateTime& gewaehlt, const DateTime& fokus)
{
    if (m_stand->selectedDay && monatsSeiteDatum(*m_stand->selectedDay) == monatsSeiteDatum(gewaehlt))
        return;
    detach(tagWechseln(gewaehlt, fokus), this, QStringLiteral("Dienstplan: Tag"));
}

QCoro::Task<void> AdminUserDienstplanPage::tagWechseln(DateTime gewaehlt, DateTime fokus)
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    const bool weiter = co_await m_speicherung->vorWechsel();
    if (!selbst || !weiter)
        co_return;
    if (m_stand->selectedDay && monatsSeiteDatum(*m_stand->selectedDay) == monatsSeiteDatum(gewaehlt))
        co_return;
    // The day is chosen before its watch starts, so that the save part
    // records the delivered day under the new day's key.
    m_stand->selectedDay = gewaehlt;
    m_stand->focusedDay = fokus;
    m_stand->shiftsExpanded = true;
    m_stand->hotelExpanded = true;
    tagBeobachten(gewaehlt);
}

void AdminUserDienstplanPage::naechsterTag(int schritt)
{
    if (!m_stand->selectedDay)
        return;
    const DateTime neu = monatsSeiteMitternacht(monatsSeiteDatum(*m_stand->selectedDay).addDays(schritt));
    tagGewaehlt(neu, neu);
}

void AdminUserDienstplanPage::tagBeobachten(const DateTime& tag)
{
    MonatsEditorStand& s = *m_stand;
    m_tagAbo.cancel();
    s.selectedHotel.reset();
    s.selectedNextHotel.reset();
    tagUebernehmen(nullptr);
    s.isLoading = true;
    if (s.selectedUser.id.isEmpty())
        s.selectedUser = m_employee;
    emit s.geaendert();
    m_warnungen->tagBeobachten(s.selectedUser.id, tag);

    const QString uid = s.selectedUser.id;
    const QString schluessel = uid + u'|' + MonatsEditorStand::tagSchluessel(monatsSeiteDatum(tag));
    m_tagSchluessel = schluessel;
    QPointer<AdminUserDienstplanPage> selbst(this);
    const auto fehler = [selbst, schluessel](std::exception_ptr f) {
        if (!selbst || selbst->m_entsorgt || selbst->m_tagSchluessel != schluessel)
            return;
        selbst->m_stand->isLoading = false;
        emit selbst->m_stand->geaendert();
        roster_admin::meldung(selbst, QStringLiteral("Fehler beim Laden: ") + monatsSeiteFehlerText(f));
    };
    try {
        m_tagAbo = m_daten.tagLaufend(uid, tag).listen(
            [selbst, schluessel](const std::optional<VeylMap>& dokument) {
                if (selbst && !selbst->m_entsorgt)
                    selbst->tagEreignis(dokument, schluessel);
            },
            fehler);
    } catch (...) {
        fehler(std::current_exception());
    }
}

void AdminUserDienstplanPage::tagEreignis(const std::optional<VeylMap>& dokument, const QString& schluessel)
{
    if (schluessel != m_tagSchluessel)
        return;
    // Every delivered day passes the save part: it records the version the
    // form is loaded from, and a form with unsaved edits is never
    // overwritten (the administrator is asked, and `neuLaden` brings the
    // day when he wants it).
    if (m_speicherung->tagEingang(dokument) == TagEingang::behalten) {
        m_stand->isLoading = false;
        emit m_stand->geaendert();
        return;
    }
    tagNehmen(dokument);
}

void AdminUserDienstplanPage::tagNehmen(const std::optional<VeylMap>& dokument)
{
    const QString tagSchluessel = m_tagSchluessel.section(u'|', 1);
    std::shared_ptr<DayData> tag;
    if (dokument) {
        try {
            tag = std::make_shared<DayData>(DayData::fromJson(*dokument, m_optionen.jetzt));
        } catch (...) {
            // A day that does not read is never shown as an empty form: a
            // save from there would overwrite what is stored.
            const QString text = monatsSeiteFehlerText(std::current_exception());
            tagUebernehmen(nullptr);
            m_stand->isLoading = false;
            emit m_stand->geaendert();
            roster_admin::meldung(this, QStringLiteral("Fehler beim Laden: ") + text);
            return;
        }
    } else {
        tag = std::make_shared<DayData>();
        tag->date = tagSchluessel;
    }
    tagUebernehmen(tag);
    m_stand->savedVersion = TagSpeicherung::fassung(*tag);
    hotelsZuordnen();
    m_stand->isLoading = false;
    emit m_stand->geaendert();
}

void AdminUserDienstplanPage::tagUebernehmen(std::shared_ptr<DayData> tag)
{
    std::shared_ptr<DayData> alt = std::move(m_stand->dayData);
    if (alt == tag && tag) {
        m_stand->dayData = std::move(tag);
        return;
    }
    // The form binds to the old day's texts: it goes first.
    formularAusmustern();
    m_stand->dayData = std::move(tag);
    if (!m_stand->dayData)
        m_stand->savedVersion.reset();
    if (alt)
        alt->disposeControllers();
}

void AdminUserDienstplanPage::formularAusmustern()
{
    if (m_formular) {
        // The day stays alive until its form is really gone (the form is
        // deleted once control is back in the event loop).
        connect(m_formular, &QObject::destroyed, m_formular, [halt = m_formularTag] { Q_UNUSED(halt); });
        monatsSeiteAusmustern(m_formular);
        m_formular = nullptr;
    }
    m_formularTag.reset();
}

void AdminUserDienstplanPage::hotelsZuordnen()
{
    MonatsEditorStand& s = *m_stand;
    if (!s.dayData)
        return;
    const auto suchen = [&s](const QString& name) -> std::optional<hotel::HotelData> {
        if (name.isEmpty())
            return std::nullopt;
        for (const hotel::HotelData& hotel : s.hotels)
            if (hotel.name.compare(name, Qt::CaseInsensitive) == 0)
                return hotel;
        return std::nullopt;
    };
    s.selectedHotel = suchen(s.dayData->hotelName.text());
    s.selectedNextHotel =
        s.dayData->showNextHotel ? suchen(s.dayData->nextHotelName.text()) : std::optional<hotel::HotelData>();
}

void AdminUserDienstplanPage::befundBestaetigen(const QString& code)
{
    if (code.isEmpty() || !m_stand->dayData)
        return;
    for (day_document::ShiftSpecificData& schicht : m_stand->dayData->shifts) {
        if (schicht.bestaetigteHinweise.contains(code))
            continue;
        const std::vector<day_document::Befund> offen = day_document::Plausibilitaet::offen(
            day_document::plausibilitaetsAngaben(schicht), schicht.bestaetigteHinweise);
        if (std::any_of(offen.begin(), offen.end(), [&code](const day_document::Befund& b) { return b.code == code; }))
            schicht.bestaetigteHinweise.append(code);
    }
    detach(tagSpeichern(), this, QStringLiteral("Dienstplan: Speichern"));
    emit m_stand->geaendert();
}

bool AdminUserDienstplanPage::listeSichtbar() const
{
    return mitarbeiterListeSichtbar(width());
}

void AdminUserDienstplanPage::sucheFokussieren()
{
    if (listeSichtbar() && m_liste)
        m_liste->sucheFokussieren();
}

// ---- Screen ------------------------------------------------------------------------------

void AdminUserDienstplanPage::aufbauen()
{
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    kopfBauen();
    koerperBauen();

    m_hinzufuegen = VeylStyle::filledButton(QString(), this);
    m_hinzufuegen->setObjectName(QStringLiteral("addShiftFab"));
    m_hinzufuegen->setToolTip(QStringLiteral("Neue Schicht hinzufügen"));
    m_hinzufuegen->setFixedSize(40, 40);
    m_hinzufuegen->setFocusPolicy(Qt::TabFocus);
    connect(m_hinzufuegen, &QPushButton::clicked, this, [this] {
        if (auto* formular = qobject_cast<Tagesformular*>(m_formular))
            formular->schichtHinzufuegen();
    });
    m_speichern = VeylStyle::filledButton(QStringLiteral("Speichern"), this);
    m_speichern->setObjectName(QStringLiteral("saveFab"));
    m_speichern->setToolTip(QStringLiteral("Änderungen für den Tag speichern"));
    m_speichern->setMinimumHeight(48);
    m_speichern->setFocusPolicy(Qt::TabFocus);
    connect(m_speichern, &QPushButton::clicked, this,
            [this] { detach(tagSpeichern(), this, QStringLiteral("Dienstplan: Speichern")); });
    veylOnThemeChange(this, [this] {
        const VeylColorScheme farben = VeylContext::colors(this);
        m_hinzufuegen->setIcon(VeylIcons::icon(QStringLiteral("add"), farben.onPrimary, 22));
        m_speichern->setIcon(VeylIcons::icon(QStringLiteral("save"), farben.onPrimary, 20));
        m_hinzufuegen->setStyleSheet(QStringLiteral("QPushButton { border-radius: 12px; padding: 0; }"));
        m_speichern->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 20px; }"));
    });
    aktualisieren();
    // Heard only from here on: the first month the calendar shows is the one
    // the start-up loads.
    connect(m_kalender, &MonatsKalender::monatGewechselt, this, [this](QDate fokus) {
        m_stand->focusedDay = monatsSeiteMitternacht(fokus);
        emit m_stand->geaendert();
        monatLaden(m_stand->focusedDay);
    });
}

void AdminUserDienstplanPage::kopfBauen()
{
    m_appBar = new VeylAppBar(QString(), this);
    m_appBar->setObjectName(QStringLiteral("dienstplanAppBar"));
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), m_appBar);
    zurueck->setObjectName(QStringLiteral("dienstplanZurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { roster_admin::seiteSchliessen(this); });
    m_appBar->setLeading(zurueck);
    m_appBar->titleLabel()->hide();
    m_titel = new MonatsEditorTitel(m_appBar);
    m_appBar->addAction(m_titel);
    m_glocke = new roster_ui::BefundGlocke(m_appBar);
    m_glocke->setObjectName(QStringLiteral("dienstplanBefunde"));
    m_glocke->setOnTap([this] {
        if (!m_stand->dayData)
            return;
        QPointer<AdminUserDienstplanPage> selbst(this);
        roster_day::BefundBlatt::zeigen(this, day_document::offeneBefundeDesTages(*m_stand->dayData),
                                        [selbst](const QString& code) {
                                            if (selbst)
                                                selbst->befundBestaetigen(code);
                                        });
    });
    m_appBar->addAction(m_glocke);
    m_appBar->addAction(new compat::GlobalPopupMenu(m_appBar));
    m_spalte->addWidget(m_appBar);

    // Below the title: the week's status line, then the row of actions.
    m_statusPlatz = new QWidget(this);
    m_statusPlatz->setObjectName(QStringLiteral("dienstplanStatusPlatz"));
    auto* statusSpalte = new QVBoxLayout(m_statusPlatz);
    statusSpalte->setContentsMargins(0, 0, 0, 0);
    statuszeileErneuern();
    m_spalte->addWidget(m_statusPlatz);

    m_aktionsLeiste = new QScrollArea(this);
    m_aktionsLeiste->setObjectName(QStringLiteral("dienstplanAktionen"));
    m_aktionsLeiste->setFrameShape(QFrame::NoFrame);
    m_aktionsLeiste->setFocusPolicy(Qt::NoFocus);
    m_aktionsLeiste->setWidgetResizable(true);
    m_aktionsLeiste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_aktionsLeiste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_aktionsLeiste->setFixedHeight(kMonatsSeiteAktionsHoehe);
    auto* reihe = new QWidget(m_aktionsLeiste);
    auto* reiheLayout = new QHBoxLayout(reihe);
    reiheLayout->setContentsMargins(8, 0, 8, 0);
    reiheLayout->setSpacing(4);
    aktionsReiheBauen(reihe, reiheLayout);
    reiheLayout->addStretch(1);
    m_aktionsLeiste->setWidget(reihe);
    m_spalte->addWidget(m_aktionsLeiste);
    m_spalte->addWidget(VeylStyle::divider(this));
}

void AdminUserDienstplanPage::aktionsReiheBauen(QWidget* eltern, QHBoxLayout* reihe)
{
    const std::optional<AppUser> ich = roster_admin::angemeldetesKonto(m_daten.ruduvuza());
    const bool admin = ich && ich->isAdmin();
    const bool buchhaltung = ich && ich->roles.contains(QStringLiteral("accounting"));
    const auto knopf = [&](const char* name, const char* icon, const QString& tooltip, auto aktion) {
        auto* k = new VeylIconButton(QString::fromLatin1(icon), tooltip, eltern);
        k->setObjectName(QString::fromLatin1(name));
        k->setFocusPolicy(Qt::TabFocus);
        connect(k, &QAbstractButton::clicked, this, aktion);
        reihe->addWidget(k);
        m_aktionsKnoepfe.append(k);
        return k;
    };
    if (admin || buchhaltung)
        knopf("aktionStatistik", "bar_chart", QStringLiteral("Firmen-Statistik öffnen"), [this] { statistikOeffnen(); });
    if (admin)
        knopf("aktionPersonalakte", "folder_shared", QStringLiteral("Personalakte öffnen"),
              [this] { personalakteOeffnen(); });
    knopf("aktionTagLoeschen", "delete_outline", QStringLiteral("Tag löschen"), [this] {
        detach(m_aktionen->tagLoeschenFragen(), this, QStringLiteral("Dienstplan: Tag löschen"));
    });
    knopf("aktionTagKopieren", "content_copy", QStringLiteral("Tag kopieren"), [this] { m_aktionen->tagKopieren(); });
    knopf("aktionTagEinfuegen", "content_paste", QStringLiteral("Tag einfügen"), [this] { m_aktionen->tagEinfuegen(); });
    knopf("aktionEinstellungen", "settings", QStringLiteral("Einstellungen"), [this] { m_aktionen->einstellungenOeffnen(); });
    knopf("aktionTagesbericht", "picture_as_pdf", QStringLiteral("Tagesbericht PDF"), [this] {
        detach(tagesberichtExportieren(std::nullopt), this, QStringLiteral("Dienstplan: Tagesbericht"));
    });
    knopf("aktionWochenplan", "view_week", QStringLiteral("Wochenplan öffnen"), [this] { wochenplanOeffnen(); });
}

void AdminUserDienstplanPage::koerperBauen()
{
    m_koerper = new QStackedWidget(this);
    m_koerper->setObjectName(QStringLiteral("dienstplanKoerper"));
    auto* warten = new QWidget(m_koerper);
    auto* wartenSpalte = new QVBoxLayout(warten);
    auto* kreis = new VeylCircularProgress(40, 4, warten);
    kreis->setValue(std::nullopt);
    wartenSpalte->addWidget(kreis, 0, Qt::AlignCenter);
    m_koerper->addWidget(warten);

    m_fehlerText = new QLabel(m_koerper);
    m_fehlerText->setObjectName(QStringLiteral("dienstplanStartFehler"));
    m_fehlerText->setAlignment(Qt::AlignCenter);
    m_fehlerText->setWordWrap(true);
    m_fehlerText->setTextFormat(Qt::PlainText);
    m_koerper->addWidget(m_fehlerText);

    m_haupt = new QWidget(m_koerper);
    m_haupt->setObjectName(QStringLiteral("dienstplanHaupt"));
    auto* zeile = new QHBoxLayout(m_haupt);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);

    m_links = new QWidget(m_haupt);
    m_links->setObjectName(QStringLiteral("dienstplanLinks"));
    m_links->setFixedWidth(kMonatsSeiteLinksBreite);
    m_linksSpalte = new QVBoxLayout(m_links);
    m_linksSpalte->setContentsMargins(0, 0, 0, 0);
    m_linksSpalte->setSpacing(0);
    zeile->addWidget(m_links);
    QFrame* senkrecht = VeylStyle::divider(m_haupt);
    senkrecht->setFrameShape(QFrame::VLine);
    senkrecht->setFixedWidth(1);
    m_linksTrenner = senkrecht;
    zeile->addWidget(m_linksTrenner);

    m_rechts = new QWidget(m_haupt);
    m_rechts->setObjectName(QStringLiteral("dienstplanRechts"));
    m_rechtsSpalte = new QVBoxLayout(m_rechts);
    m_rechtsSpalte->setContentsMargins(0, 0, 0, 0);
    m_rechtsSpalte->setSpacing(0);
    zeile->addWidget(m_rechts, 1);

    // The top column: calendar bar, the header actions, the range button
    // while a range is chosen, the calendar and a divider.
    m_oben = new MonatsEditorObenSpalte(m_haupt);
    QVBoxLayout* oben = m_oben->spalte();
    m_leiste = new KalenderLeiste(m_oben->widget());
    connect(m_leiste, &KalenderLeiste::tagSchritt, this, &AdminUserDienstplanPage::naechsterTag);
    connect(m_leiste, &KalenderLeiste::kalenderUmschalten, this, [this] {
        m_stand->showCalendar = !m_stand->showCalendar;
        emit m_stand->geaendert();
    });
    oben->addWidget(m_leiste);
    m_kopfAktionen = new BereichsLeiste(*this, *m_aktionen, m_oben->widget());
    oben->addWidget(m_kopfAktionen);
    m_bereichsPlatz = new QWidget(m_oben->widget());
    m_bereichsPlatz->setObjectName(QStringLiteral("dienstplanBereichsPlatz"));
    auto* bereichSpalte = new QVBoxLayout(m_bereichsPlatz);
    bereichSpalte->setContentsMargins(0, 0, 0, 0);
    m_bereichsKnopf = new BereichsBestaetigung(*this, *m_aktionen, m_bereichsPlatz);
    bereichSpalte->addWidget(m_bereichsKnopf);
    oben->addWidget(m_bereichsPlatz);
    m_kalender = new MonatsKalender(m_oben->widget());
    connect(m_kalender, &MonatsKalender::tagGewaehlt, this, [this](QDate tag, QDate fokus) {
        tagGewaehlt(monatsSeiteMitternacht(tag), monatsSeiteMitternacht(fokus));
    });
    connect(m_kalender, &MonatsKalender::bereichGewaehlt, this,
            [this](QDate start, std::optional<QDate> ende, QDate fokus) {
                m_stand->rangeStart = start;
                m_stand->rangeEnd = ende ? *ende : start;
                m_stand->focusedDay = monatsSeiteMitternacht(fokus);
                emit m_stand->geaendert();
            });
    oben->addWidget(m_kalender);
    m_kalenderTrenner = VeylStyle::divider(m_oben->widget());
    oben->addWidget(m_kalenderTrenner);

    m_liste = new MitarbeiterListe(m_daten, m_links);
    connect(m_liste, &MitarbeiterListe::mitarbeiterGewaehlt, this,
            [this](const AppUser& konto) { mitarbeiterWaehlen(konto); });
    connect(m_liste, &MitarbeiterListe::schrittGewuenscht, this, &AdminUserDienstplanPage::naechsterMitarbeiter);
    connect(m_liste, &MitarbeiterListe::sucheGeaendert, this, [this](const QString& suche) {
        m_stand->searchQuery = suche;
    });

    // The content: progress while busy, "Lade..." without a day, the form.
    m_inhalt = new QStackedWidget(m_rechts);
    m_inhalt->setObjectName(QStringLiteral("dienstplanInhalt"));
    auto* inhaltWarten = new QWidget(m_inhalt);
    auto* inhaltWartenSpalte = new QVBoxLayout(inhaltWarten);
    auto* inhaltKreis = new VeylCircularProgress(40, 4, inhaltWarten);
    inhaltKreis->setValue(std::nullopt);
    inhaltWartenSpalte->addWidget(inhaltKreis, 0, Qt::AlignCenter);
    m_inhalt->addWidget(inhaltWarten);
    auto* lade = new QLabel(QStringLiteral("Lade..."), m_inhalt);
    lade->setObjectName(QStringLiteral("dienstplanLade"));
    lade->setAlignment(Qt::AlignCenter);
    m_inhalt->addWidget(lade);
    m_formularPlatz = new QWidget(m_inhalt);
    m_formularPlatz->setObjectName(QStringLiteral("dienstplanFormularPlatz"));
    auto* formularSpalte = new QVBoxLayout(m_formularPlatz);
    formularSpalte->setContentsMargins(0, 0, 0, 0);
    m_inhalt->addWidget(m_formularPlatz);

    m_koerper->addWidget(m_haupt);
    m_spalte->addWidget(m_koerper, 1);
    anordnen();
}

void AdminUserDienstplanPage::anordnen()
{
    if (m_entsorgt)
        return;
    const bool breit = listeSichtbar();
    const int klasse = breit ? 1 : 0;
    if (klasse != m_breitKlasse) {
        m_breitKlasse = klasse;
        m_linksSpalte->removeWidget(m_oben);
        m_linksSpalte->removeWidget(m_liste);
        m_rechtsSpalte->removeWidget(m_oben);
        m_rechtsSpalte->removeWidget(m_inhalt);
        if (breit) {
            m_linksSpalte->addWidget(m_oben);
            m_linksSpalte->addWidget(VeylStyle::divider(m_links));
            m_linksSpalte->addWidget(m_liste, 1);
            m_rechtsSpalte->addWidget(m_inhalt, 1);
        } else {
            // The divider below the calendar in the left pane is not needed here.
            while (m_linksSpalte->count() > 0) {
                QLayoutItem* rest = m_linksSpalte->takeAt(0);
                if (rest->widget() && rest->widget() != m_oben && rest->widget() != m_liste)
                    rest->widget()->deleteLater();
                delete rest;
            }
            m_rechtsSpalte->addWidget(m_oben);
            m_rechtsSpalte->addWidget(m_inhalt, 1);
        }
        m_links->setVisible(breit);
        m_linksTrenner->setVisible(breit);
        m_liste->setVisible(breit);
    }
    // The top column takes at most 60 % of the height below the bars.
    const int verfuegbar = std::max(0, (m_koerper->height() > 0 ? m_koerper->height() : height()));
    m_oben->setMaximumHeight(std::max(120, int(verfuegbar * kMonatsSeiteObenAnteil)));
    m_oben->updateGeometry();
}

void AdminUserDienstplanPage::aktualisierenPlanen()
{
    if (m_aktualisierungGeplant || m_entsorgt)
        return;
    m_aktualisierungGeplant = true;
    QMetaObject::invokeMethod(this, [this] { aktualisieren(); }, Qt::QueuedConnection);
}

void AdminUserDienstplanPage::aktualisieren()
{
    m_aktualisierungGeplant = false;
    if (m_entsorgt)
        return;
    const MonatsEditorStand& s = *m_stand;
    const bool busy = s.isLoading;
    const bool mitTag = s.dayData != nullptr;

    m_titel->setInhalt(monatsEditorTitelName(s.selectedUser),
                       s.selectedDay ? std::optional<QDate>(monatsSeiteDatum(*s.selectedDay)) : std::nullopt);
    if (mitTag) {
        m_glocke->setBefunde(day_document::offeneBefundeDesTages(*s.dayData));
        m_glocke->setTooltipText(QString::number(m_glocke->befunde().size()) +
                                 QStringLiteral(" Hinweis(e) zu diesem Tag"));
    } else {
        m_glocke->setBefunde({});
    }

    const auto setzen = [this](const char* name, bool an) {
        if (auto* k = findChild<QAbstractButton*>(QString::fromLatin1(name)))
            k->setEnabled(an);
    };
    setzen("aktionTagLoeschen", m_aktionen->tagLoeschenMoeglich());
    setzen("aktionTagKopieren", m_aktionen->tagKopierenMoeglich());
    setzen("aktionTagEinfuegen", m_aktionen->tagEinfuegenMoeglich());
    setzen("aktionTagesbericht", mitTag && !busy && s.selectedDay);

    switch (m_start) {
    case Start::laeuft: m_koerper->setCurrentIndex(0); break;
    case Start::fehlgeschlagen:
        // "Fehler: Nutzer nicht angemeldet." carries the prefix already.
        m_fehlerText->setText(m_startFehler.startsWith(QStringLiteral("Fehler: ")) ? m_startFehler
                                                                                   : QStringLiteral("Fehler: ") + m_startFehler);
        m_koerper->setCurrentIndex(1);
        break;
    case Start::fertig: m_koerper->setCurrentIndex(2); break;
    }

    const QDate fokus = monatsSeiteDatum(s.focusedDay);
    const std::optional<QDate> gewaehlt =
        s.selectedDay ? std::optional<QDate>(monatsSeiteDatum(*s.selectedDay)) : std::nullopt;
    m_leiste->setZustand(s.showCalendar, fokus, gewaehlt, busy);
    m_bereichsPlatz->setVisible(s.rangeStart.has_value() && m_bereichsKnopf);
    m_kalender->setVisible(s.showCalendar);
    m_kalenderTrenner->setVisible(s.showCalendar);
    MonatsKalenderEingaben eingaben;
    eingaben.fokus = fokus;
    eingaben.ausgewaehlt = gewaehlt;
    eingaben.heute = monatsSeiteDatum(jetzt());
    for (auto it = s.monthDays.cbegin(); it != s.monthDays.cend(); ++it)
        eingaben.tage.insert(it.key(), kalenderTag(it.value()));
    eingaben.bereichsStatus = s.rangeStatus;
    eingaben.bereichStart = s.rangeStart;
    eingaben.bereichEnde = s.rangeEnd;
    m_kalender->setEingaben(std::move(eingaben));
    m_oben->updateGeometry();

    // The list rebuilds its rows on each call, so it hears only of changes.
    const QDate listenTag = gewaehlt.value_or(monatsSeiteDatum(jetzt()));
    QString kontenSchluessel = s.users ? QStringLiteral("+") : QString();
    if (s.users)
        for (const AppUser& konto : *s.users)
            kontenSchluessel += konto.id + u':' + konto.displayName.value_or(QString()) + u',';
    if (!m_listenKonten || *m_listenKonten != kontenSchluessel) {
        m_listenKonten = kontenSchluessel;
        m_liste->setKonten(s.users);
    }
    const QString auswahl = s.selectedUser.id + u'|' + listenTag.toString(Qt::ISODate);
    if (m_listenAuswahl != auswahl) {
        m_listenAuswahl = auswahl;
        m_liste->setAuswahl(s.selectedUser, monatsSeiteMitternacht(listenTag));
    }

    statuszeileErneuern();
    inhaltAktualisieren();

    m_hinzufuegen->setVisible(m_start == Start::fertig && mitTag &&
                              int(s.dayData->shifts.size()) < kMonatsSeiteMaxSchichten);
    m_hinzufuegen->setEnabled(!busy);
    m_speichern->setVisible(m_start == Start::fertig);
    m_speichern->setEnabled(!busy && mitTag);
    knoepfePlatzieren();
    emit aktualisiert();
}

void AdminUserDienstplanPage::inhaltAktualisieren()
{
    const MonatsEditorStand& s = *m_stand;
    if (s.isLoading) {
        m_inhalt->setCurrentIndex(0);
        return;
    }
    if (!s.dayData) {
        m_inhalt->setCurrentIndex(1);
        return;
    }
    if (m_formularTag != s.dayData) {
        formularAusmustern();
        m_formular = tagesformularBauen(m_formularPlatz);
        m_formularTag = s.dayData;
        if (m_formular)
            m_formularPlatz->layout()->addWidget(m_formular);
    }
    m_inhalt->setCurrentIndex(2);
}

void AdminUserDienstplanPage::knoepfePlatzieren()
{
    if (m_entsorgt)
        return;
    const int rand = 16;
    int rechts = width() - rand;
    const int unten = height() - rand;
    if (m_speichern->isVisible()) {
        m_speichern->adjustSize();
        m_speichern->move(rechts - m_speichern->width(), unten - m_speichern->height());
        m_speichern->raise();
        rechts -= m_speichern->width() + 12;
    }
    if (m_hinzufuegen->isVisible()) {
        m_hinzufuegen->move(rechts - m_hinzufuegen->width(), unten - m_hinzufuegen->height() - 4);
        m_hinzufuegen->raise();
    }
}

QString AdminUserDienstplanPage::titelName() const
{
    return m_titel->name();
}

QString AdminUserDienstplanPage::titelDatum() const
{
    return m_titel->datumText();
}

bool AdminUserDienstplanPage::titelSchmal() const
{
    return m_titel->schmal();
}

QAbstractButton* AdminUserDienstplanPage::aktionsKnopf(const QString& tooltip) const
{
    for (QAbstractButton* k : m_aktionsKnoepfe)
        if (k->toolTip() == tooltip)
            return k;
    return nullptr;
}

QStringList AdminUserDienstplanPage::aktionsTooltips() const
{
    QStringList tooltips;
    for (QAbstractButton* k : m_aktionsKnoepfe)
        tooltips.append(k->toolTip());
    return tooltips;
}

QWidget* AdminUserDienstplanPage::inhalt() const
{
    return m_inhalt;
}

QWidget* AdminUserDienstplanPage::obenSpalte() const
{
    return m_oben;
}

QString AdminUserDienstplanPage::inhaltsArt() const
{
    switch (m_inhalt->currentIndex()) {
    case 0: return QStringLiteral("laden");
    case 1: return QStringLiteral("leer");
    default: return QStringLiteral("tag");
    }
}

void AdminUserDienstplanPage::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && !monatsSeiteTexteingabe(QApplication::focusWidget())) {
        switch (event->key()) {
        case Qt::Key_Down: naechsterMitarbeiter(1); return;
        case Qt::Key_Up: naechsterMitarbeiter(-1); return;
        case Qt::Key_Right: naechsterTag(1); return;
        case Qt::Key_Left: naechsterTag(-1); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void AdminUserDienstplanPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anordnen();
    knoepfePlatzieren();
}

void AdminUserDienstplanPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    anordnen();
    knoepfePlatzieren();
    if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

// ---- Pages the bar opens ------------------------------------------------------------------

void AdminUserDienstplanPage::statistikOeffnen()
{
    roster_admin::seiteOeffnen(
        this, roster_admin::seiteAus(QStringLiteral("AdminStatisticsPage"), {}, QStringLiteral("Statistik & Auswertung")));
}

void AdminUserDienstplanPage::personalakteOeffnen()
{
    const std::optional<AppUser> ich = roster_admin::angemeldetesKonto(m_daten.ruduvuza());
    const std::optional<QString> art = ich ? personalakteArtFuer(ich->roles) : std::nullopt;
    const AppUser& mitarbeiter = m_stand->selectedUser;
    if (!art || mitarbeiter.id.isEmpty())
        return;
    roster_admin::seiteOeffnen(
        this, roster_admin::seiteAus(QStringLiteral("EditHrDataPage"),
                                     {{QStringLiteral("userId"), mitarbeiter.id},
                                      {QStringLiteral("userName"), roster_admin::anzeigename(mitarbeiter)},
                                      {QStringLiteral("kind"), *art},
                                      {QStringLiteral("sideBySide"), false}},
                                     QStringLiteral("Personalakte")));
}

void AdminUserDienstplanPage::wochenplanOeffnen()
{
    if (m_fromWeeklyPlan) {
        roster_admin::seiteSchliessen(this);
        return;
    }
    const DateTime tag = m_stand->selectedDay ? *m_stand->selectedDay : m_stand->focusedDay;
    roster_admin::seiteOeffnen(this, roster_admin::seiteAus(QStringLiteral("AdminShiftOverviewPage"),
                                                            {{QStringLiteral("initialDate"), monatsSeiteDatum(tag)}},
                                                            QStringLiteral("Wochenplan")));
}

// ---- The parts ------------------------------------------------------------------------------

void AdminUserDienstplanPage::teileBauen()
{
    const EditorUmgebung umgebung = m_optionen.editor ? *m_optionen.editor : editorUmgebungFuer(*this);
    m_speicherung = new TagSpeicherung(*this, umgebung, {}, this);
    connect(m_speicherung, &TagSpeicherung::neuLaden, this,
            [this](const std::optional<VeylMap>& gespeichert) { tagNehmen(gespeichert); });

    m_formSteuerung = TagesformularSteuerung::fuerSeite(*this, this);
    m_formSteuerung->setPapierPruefung([speicherung = QPointer<TagSpeicherung>(m_speicherung)](int schicht) {
        return monatsSeitePapiere(speicherung, schicht);
    });

    BereichsAktionen::Umgebung aktionen;
    aktionen.editor = umgebung;
    aktionen.einstellungen = m_optionen.einstellungen;
    aktionen.evuKontakte = [this] { return m_formSteuerung->evuKontakte(); };
    m_aktionen = new BereichsAktionen(*this, *m_speicherung, aktionen, this);
    connect(m_aktionen, &BereichsAktionen::tagErsetzt, this, [this] {
        hotelsZuordnen();
        emit m_stand->geaendert();
    });

    m_warnungen = new TagesWarnungen(*this, this);
    m_woche = new WochenUeberblick(*this, this);
    const compat::Ruduvuza basis;
    m_zugfahrten = new ZugfahrtPlanung(*this, m_optionen.zugfahrten ? *m_optionen.zugfahrten : zugfahrtQuellen(basis),
                                       this);
    m_tagesbericht = new TagesberichtExport(
        *this, m_optionen.tagesbericht ? *m_optionen.tagesbericht : tagesberichtExportQuellen(basis), this);
}

QCoro::Task<void> AdminUserDienstplanPage::teileStartLaden()
{
    QPointer<AdminUserDienstplanPage> selbst(this);
    m_aktionen->standbyEvuLaden();
    m_formSteuerung->ortsvorschlaegeLaden();
    // A failed read of the hotel directory or the customers fails the
    // start-up.
    co_await m_formSteuerung->vorschlagslistenLaden();
    if (!selbst)
        co_return;
    hotelsZuordnen();
}

QWidget* AdminUserDienstplanPage::tagesformularBauen(QWidget* eltern)
{
    TagesformularTeile teile;
    QPointer<TagesWarnungen> warnungen(m_warnungen);
    teile.warnungen = [warnungen](QWidget* parent) -> QWidget* { return warnungen ? warnungen->karte(parent) : nullptr; };
    QPointer<ZugfahrtPlanung> zugfahrten(m_zugfahrten);
    teile.zugfahrten = [zugfahrten](QWidget* parent) -> QWidget* {
        return zugfahrten ? zugfahrten->abschnitt(parent) : nullptr;
    };
    const std::optional<AppUser> ich = roster_admin::angemeldetesKonto(m_daten.ruduvuza());
    if (ich && (ich->isAdmin() || ich->roles.contains(QStringLiteral("accounting")))) {
        QPointer<AdminUserDienstplanPage> selbst(this);
        teile.statistik = [selbst](QString id) {
            if (selbst)
                selbst->statistikFuer(id);
        };
    }
    return new Tagesformular(*this, *m_formSteuerung, std::move(teile), eltern);
}

void AdminUserDienstplanPage::statuszeileErneuern()
{
    if (m_statuszeile)
        monatsSeiteAusmustern(m_statuszeile);
    m_statuszeile = m_woche->statuszeile(m_statusPlatz);
    m_statusPlatz->layout()->addWidget(m_statuszeile);
}

void AdminUserDienstplanPage::statistikFuer(const QString& mitarbeiterId)
{
    roster_admin::seiteOeffnen(this, roster_admin::seiteAus(QStringLiteral("AdminStatisticsPage"),
                                                            {{QStringLiteral("userId"), mitarbeiterId}},
                                                            QStringLiteral("Statistik & Auswertung")));
}

QCoro::Task<void> AdminUserDienstplanPage::tagSpeichern()
{
    return m_speicherung->speichern();
}

bool AdminUserDienstplanPage::ungespeichert() const
{
    return m_speicherung->ungespeichert();
}

QList<std::optional<QString>> AdminUserDienstplanPage::schichtTexte() const
{
    return m_formSteuerung->schichtTexte();
}

int AdminUserDienstplanPage::warnungenAnzahl()
{
    return m_warnungen->anzahl();
}

QCoro::Task<void> AdminUserDienstplanPage::zugfahrtPlanen(ZugfahrtRolle rolle)
{
    return m_zugfahrten->planen(rolle);
}

QCoro::Task<void> AdminUserDienstplanPage::tagesberichtExportieren(std::optional<int> schicht)
{
    return m_tagesbericht->exportieren(schicht);
}

// ---- Registration -----------------------------------------------------------------------------

AdminUserDienstplanPage* adminUserDienstplanPageAus(const VeylPageRequest& request,
                                                    AdminUserDienstplanPage::Optionen optionen, QWidget* parent)
{
    AppUser mitarbeiter;
    mitarbeiter.id = request.arguments.value(QStringLiteral("userId")).toString();
    const QVariant name = request.arguments.value(QStringLiteral("userName"));
    if (name.isValid() && !name.toString().isEmpty())
        mitarbeiter.displayName = name.toString();
    std::optional<DateTime> tag;
    const QVariant datum = request.arguments.value(QStringLiteral("initialDate"));
    if (datum.metaType().id() == QMetaType::QDateTime && datum.toDateTime().isValid()) {
        tag = DateTime::fromQDateTime(datum.toDateTime());
    } else if (datum.canConvert<QDate>() && datum.toDate().isValid()) {
        const QDate d = datum.toDate();
        tag = DateTime::local(d.year(), d.month(), d.day());
    }
    const bool ausWochenplan = request.arguments.value(QStringLiteral("fromWeeklyPlan")).toBool();
    return new AdminUserDienstplanPage(std::move(mitarbeiter), tag, ausWochenplan,
                                       roster_admin::DienstplanVerwaltungDaten(), std::move(optionen), parent);
}

QWidget* buildAdminUserDienstplanPage(const VeylPageRequest& request, QWidget* parent)
{
    return adminUserDienstplanPageAus(request, AdminUserDienstplanPage::Optionen(), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("AdminUserDienstplanPage"), buildAdminUserDienstplanPage);
}

} // namespace veyl::legacy::month_editor
