// The train runs of a day in the month editor: the roles an employee plans
// in, which runs belong to the day, the preset run, the section with its
// live list and buttons, and planning a run from the day.
#include "legacy/month_editor/tag_zugfahrten.h"
#include "legacy/month_editor/tag_zugfahrten_regeln.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "dispatch/planner_service.h"
#include "errors/errors.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/veyl_commander/veyl_commander_pages.h"

#include "day_document/legacy_store_values.h"
#include "home/catalog/page_factories.h"

#include "latch.h"
#include "run_task.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace veyl::legacy::month_editor::tag_zugfahrten_test {
namespace {

using compat::AppUser;
using day_document::DayData;
using day_document::ShiftSpecificData;
using dispatch::TrainRun;
using dispatch::TrainRunRange;
using dispatch::TrainRunStatus;
using personnel_file::TrainDriver;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::runTask;

DateTime am(int tag, int stunde, int minute = 0)
{
    return DateTime::local(2025, 3, tag, stunde, minute);
}

AppUser konto(const char* id, QSet<VeylRole> rollen, const char* name = "Anna Berg", const char* email = "")
{
    AppUser k;
    k.id = QString::fromUtf8(id);
    k.tenantId = QStringLiteral("t1");
    if (*name)
        k.displayName = QString::fromUtf8(name);
    k.email = QString::fromUtf8(email);
    k.roleSet = rollen;
    return k;
}

TrainDriver akte(const char* id, const char* konto, const char* vorname = "Anna", const char* nachname = "Berg")
{
    TrainDriver t;
    t.id = QString::fromUtf8(id);
    t.firebaseUserId = QString::fromUtf8(konto);
    t.firstName = QString::fromUtf8(vorname);
    t.lastName = QString::fromUtf8(nachname);
    return t;
}

TrainRun fahrt(const char* id, DateTime ab, DateTime an, std::optional<QString> fahrer,
               std::optional<QString> kastelor = std::nullopt)
{
    TrainRun f;
    f.id = QString::fromUtf8(id);
    f.trainNumber = QStringLiteral("DGS ") + f.id;
    f.startStation = QStringLiteral("Halle (Saale) Gbf");
    f.endStation = QStringLiteral("Leipzig-Engelsdorf");
    f.scheduledDeparture = ab;
    f.scheduledArrival = an;
    f.driverId = std::move(fahrer);
    f.kastelorId = std::move(kastelor);
    return f;
}

QList<QString> ids(const QList<TrainRun>& fahrten)
{
    QList<QString> out;
    for (const TrainRun& f : fahrten)
        out.append(f.id);
    return out;
}

ShiftSpecificData schicht(std::optional<DateTime> von, std::optional<DateTime> bis, const char* kunde = "",
                          bool ausfall = false)
{
    ShiftSpecificData s;
    s.scheduleStartTime = von;
    s.scheduleEndTime = bis;
    s.clientName = QString::fromUtf8(kunde);
    s.isCancelled = ausfall;
    return s;
}

// ---- Rules ---------------------------------------------------------------------

TEST(TagZugfahrtenRegeln, the_roles_come_from_the_role_set_or_the_stored_role_list)
{
    struct Fall {
        const char* name;
        AppUser konto;
        QList<ZugfahrtRolle> erwartet;
    };
    AppUser ausListe = konto("u", {});
    ausListe.roleSet.reset();
    ausListe.roles = {QStringLiteral("kastelor"), QStringLiteral("driver")};
    const Fall faelle[] = {
        {"driver_and_kastelor_in_this_order", konto("u", {VeylRole::kastelor, VeylRole::driver}),
         {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}},
        {"driver_only", konto("u", {VeylRole::driver}), {ZugfahrtRolle::lokfuehrer}},
        {"kastelor_only", konto("u", {VeylRole::kastelor}), {ZugfahrtRolle::kastelor}},
        {"neither", konto("u", {VeylRole::dispatcher}), {}},
        {"stored_role_list_without_role_set", ausListe, {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zugfahrtRollenVon(f.konto), f.erwartet) << f.name;
}

TEST(TagZugfahrtenRegeln, the_runs_of_the_day_are_the_persons_runs_departing_that_date_by_departure)
{
    const QList<TrainDriver> akten = {akte("tf-9", " anna "), akte("tf-x", "ben"), akte("", "anna")};
    const QList<TrainRun> fahrten = {
        fahrt("spaet", am(5, 18), am(5, 22), QStringLiteral("anna")),
        fahrt("akte", am(5, 6), am(5, 9), QStringLiteral(" tf-9 ")),
        fahrt("kastelor", am(5, 12), am(5, 14), std::nullopt, QStringLiteral("anna")),
        fahrt("vortag", am(4, 23, 30), am(5, 2), QStringLiteral("anna")),
        fahrt("folgetag", am(6, 0, 10), am(6, 3), QStringLiteral("anna")),
        fahrt("fremd", am(5, 7), am(5, 8), QStringLiteral("tf-x")),
        fahrt("ohne", am(5, 8), am(5, 9), std::nullopt),
    };
    EXPECT_EQ(ids(zugfahrtenDesTages(QStringLiteral("anna"), am(5, 15), akten, fahrten)),
              (QList<QString>{QStringLiteral("akte"), QStringLiteral("kastelor"), QStringLiteral("spaet")}));
    // Only the account id without the records.
    EXPECT_EQ(ids(zugfahrtenDesTages(QStringLiteral(" anna "), am(5, 0), {}, fahrten)),
              (QList<QString>{QStringLiteral("kastelor"), QStringLiteral("spaet")}));
    // A blank account id matches nothing, not even runs without a person or
    // records without an account.
    const QList<TrainDriver> ohneKonto = {akte("tf-leer", "")};
    EXPECT_TRUE(zugfahrtenDesTages(QStringLiteral("  "), am(5, 0), ohneKonto, fahrten).isEmpty());
    EXPECT_TRUE(
        zugfahrtenDesTages(QString(), am(5, 0), ohneKonto, {fahrt("leer", am(5, 8), am(5, 9), QString())}).isEmpty());
}

TEST(TagZugfahrtenRegeln, a_plan_takes_the_first_usable_shift_of_the_day)
{
    struct Fall {
        const char* name;
        std::vector<ShiftSpecificData> schichten;
        std::optional<DateTime> start;
        std::optional<DateTime> ende;
        const char* kunde;
    };
    ShiftSpecificData nurIst = schicht(std::nullopt, std::nullopt, "Ist GmbH");
    nurIst.startTime = am(5, 9);
    nurIst.endTime = am(5, 11);
    const Fall faelle[] = {
        {"only_a_cancelled_shift", {schicht(am(5, 6), am(5, 14), "Alpha", true)}, std::nullopt, std::nullopt, ""},
        {"night_shift_ends_next_day", {schicht(am(5, 22), am(5, 6), " Alpha Cargo ")}, am(5, 22), am(6, 6),
         "Alpha Cargo"},
        {"ten_to_ten_has_no_span_next_shift_taken",
         {schicht(am(5, 10), am(5, 10), "Null"), schicht(am(5, 12), am(5, 15), "Beta")}, am(5, 12), am(5, 15),
         "Beta"},
        {"ten_to_ten_alone", {schicht(am(5, 10), am(5, 10), "Null")}, std::nullopt, std::nullopt, ""},
        {"actual_times_when_no_plan", {nurIst}, am(5, 9), am(5, 11), "Ist GmbH"},
        {"no_shifts", {}, std::nullopt, std::nullopt, ""},
    };
    for (const Fall& f : faelle) {
        DayData tag(DayData::Args{.initialShifts = f.schichten});
        tag.shifts = f.schichten;
        const ZugfahrtAusTag aus = zugfahrtAusTag(tag);
        EXPECT_EQ(aus.kunde, QString::fromUtf8(f.kunde)) << f.name;
        ASSERT_EQ(aus.spanne.has_value(), f.start.has_value()) << f.name;
        if (f.start) {
            EXPECT_EQ(aus.spanne->start, *f.start) << f.name;
            EXPECT_EQ(aus.spanne->end, *f.ende) << f.name;
        }
    }
}

TEST(TagZugfahrtenRegeln, the_preset_run_holds_the_span_the_person_and_the_customer)
{
    const QList<TrainDriver> akten = {akte("", "anna"), akte("tf-1", "anna", "Anna-Lena", "Berg"),
                                      akte("tf-2", "anna")};
    const AppUser anna = konto("anna", {VeylRole::driver}, "  Anna B.  ", "anna@firma.de");

    // No span: the day at 08:00 to 12:00, empty partner.
    const TrainRun ohne = zugfahrtVorlage(akten, ZugfahrtRolle::lokfuehrer, QString(), std::nullopt, std::nullopt,
                                          QStringLiteral("t1"), anna, am(5, 17, 45));
    EXPECT_EQ(ohne.scheduledDeparture, am(5, 8));
    EXPECT_EQ(ohne.scheduledArrival, am(5, 12));
    EXPECT_EQ(ohne.partnerId, QString());
    EXPECT_TRUE(ohne.id.isEmpty());
    EXPECT_TRUE(ohne.trainNumber.isEmpty());
    EXPECT_EQ(ohne.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(ohne.status, TrainRunStatus::draft);
    EXPECT_EQ(ohne.driverId, QStringLiteral("tf-1")) << "the first record with an id";
    EXPECT_EQ(ohne.driverName, QStringLiteral("Anna-Lena Berg"));
    EXPECT_FALSE(ohne.kastelorId);
    EXPECT_EQ(ohne.trainCategory, QStringLiteral("G")) << "other fields as a new run";

    // The night shift: 22:00 to 06:00 of the next day.
    const TrainRun nacht = zugfahrtVorlage({}, ZugfahrtRolle::lokfuehrer, QStringLiteral(" Alpha "), am(5, 22),
                                           am(6, 6), QStringLiteral("t1"), anna, am(5, 0));
    EXPECT_EQ(nacht.scheduledDeparture, am(5, 22));
    EXPECT_EQ(nacht.scheduledArrival, am(6, 6));
    EXPECT_EQ(nacht.partnerId, QStringLiteral("Alpha"));
    EXPECT_EQ(nacht.driverId, QStringLiteral("anna")) << "no record: the account id";
    EXPECT_EQ(nacht.driverName, QStringLiteral("Anna B."));

    // An end not after the start: four clock hours later.
    const TrainRun kurz = zugfahrtVorlage({}, ZugfahrtRolle::kastelor, QString(), am(5, 21, 30), am(5, 21, 30),
                                          QStringLiteral("t1"), konto("ben", {}, "", "ben@firma.de"), am(5, 0));
    EXPECT_EQ(kurz.scheduledArrival, am(6, 1, 30));
    EXPECT_EQ(kurz.kastelorId, QStringLiteral("ben"));
    EXPECT_EQ(kurz.kastelorName, QStringLiteral("ben@firma.de")) << "no display name: the e-mail";
    EXPECT_FALSE(kurz.driverId);
    EXPECT_FALSE(kurz.driverName);
}

TEST(TagZugfahrtenRegeln, a_row_shows_train_route_times_status_and_locomotive)
{
    TrainRun f = fahrt("1", am(5, 6, 5), am(5, 9, 40), QStringLiteral("anna"));
    f.status = TrainRunStatus::approved;
    EXPECT_EQ(zugfahrtZeilenTitel(f), QStringLiteral("DGS 1 · Halle (Saale) Gbf → Leipzig-Engelsdorf"));
    EXPECT_EQ(zugfahrtZeilenUntertitel(f), QStringLiteral("06:05–09:40 · Fahrbereit"));
    f.locoId = QStringLiteral("  ");
    EXPECT_EQ(zugfahrtZeilenUntertitel(f), QStringLiteral("06:05–09:40 · Fahrbereit"));
    f.locoId = QStringLiteral("185 123");
    f.status = TrainRunStatus::cancelled;
    EXPECT_EQ(zugfahrtZeilenUntertitel(f), QStringLiteral("06:05–09:40 · Ausgefallen · 185 123"));
}

// ---- The section -----------------------------------------------------------------

QCoro::Task<QList<TrainDriver>> aktenNach(Latch* latch, QList<TrainDriver> akten, bool scheitern)
{
    co_await LatchWait{latch};
    if (scheitern)
        throw StateError(QStringLiteral("Akten gesperrt"));
    co_return akten;
}

QCoro::Task<void> editorZu() { co_return; }

struct Aufruf {
    std::optional<TrainRun> bearbeitet;
    std::optional<TrainRun> vorlage;
};

// Records what the section and the planning ask for.
struct Quellen {
    VeylStreamController<TrainRunRange> strom;
    QList<std::pair<DateTime, DateTime>> bereiche;
    QStringList mandanten;
    Latch aktenLatch;
    QList<TrainDriver> akten = {akte("tf-9", "anna")};
    bool aktenScheitern = false;
    bool fahrtenScheitern = false;
    QList<Aufruf> editor;
    QList<DateTime> commander;
    QList<QStringList> fragen;
    bool antwort = true;
    bool darf = true;

    ZugfahrtQuellen bauen()
    {
        ZugfahrtQuellen q;
        q.mandant = [] { return QStringLiteral("t1"); };
        q.fahrten = [this](QString mandant, DateTime von, DateTime bis) {
            if (fahrtenScheitern)
                throw StateError(QStringLiteral("Kein Speicher eingetragen."));
            mandanten.append(mandant);
            bereiche.append({von, bis});
            return strom.stream();
        };
        q.akten = [this] { return aktenNach(&aktenLatch, akten, aktenScheitern); };
        q.editor = [this](QWidget*, std::optional<TrainRun> b, std::optional<TrainRun> v) {
            editor.append(Aufruf{b, v});
            return editorZu();
        };
        q.commanderOeffnen = [this](QWidget*, DateTime tag) { commander.append(tag); };
        q.bestaetigen = [this](QWidget*, QString titel, QString text, QString knopf) -> QCoro::Task<bool> {
            fragen.append({titel, text, knopf});
            return antwortGeben(antwort);
        };
        q.darfPlanen = [this] { return darf; };
        return q;
    }
    static QCoro::Task<bool> antwortGeben(bool a) { co_return a; }
};

TagZugfahrtenEingaben eingaben(const char* id, DateTime tag, QList<ZugfahrtRolle> rollen,
                               std::function<void(ZugfahrtRolle)> planen = {})
{
    return TagZugfahrtenEingaben{QString::fromUtf8(id), tag, std::move(rollen), QStringLiteral("Anna Berg"),
                                 std::move(planen)};
}

QStringList knopfTexte(QWidget& w)
{
    QStringList texte;
    for (QPushButton* k : w.findChildren<QPushButton*>()) {
        if (k->isVisibleTo(&w) && k->parentWidget()->objectName() == u"tagZugfahrtenKnoepfe")
            texte.append(k->text());
    }
    return texte;
}

QString sichtbarerText(QWidget& w, const char* name)
{
    for (QLabel* l : w.findChildren<QLabel*>(QString::fromUtf8(name)))
        if (l->isVisibleTo(&w))
            return l->text();
    return QString();
}

std::shared_ptr<const VeylTheme> tzThema()
{
    return VeylTheme::light(VeylThemeConfig::resolve(VeylThemePreferences{}, false));
}

void tzBild(QWidget& w, const QString& name, int breite = 520)
{
    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    w.resize(breite, 400);
    w.show();
    QApplication::processEvents();
    // The buttons wrap: the height follows the width.
    const int hoehe = w.hasHeightForWidth() ? w.heightForWidth(breite) : w.sizeHint().height();
    w.resize(breite, std::max(hoehe, w.minimumSizeHint().height()));
    QApplication::processEvents();
    const auto thema = tzThema();
    QImage bild(w.size(), QImage::Format_ARGB32);
    bild.fill(thema->colorScheme.surface);
    w.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(bild.save(ordner + u'/' + name));
}

class TagZugfahrtenSektion : public ::testing::Test {
protected:
    Quellen q;
};

TEST_F(TagZugfahrtenSektion, every_list_waits_for_the_records_and_then_shows_the_persons_runs)
{
    TagZugfahrten sektion(eingaben("anna", am(5, 15), {ZugfahrtRolle::lokfuehrer}), q.bauen());
    ASSERT_EQ(q.bereiche.size(), 1);
    EXPECT_EQ(q.bereiche[0].first, am(5, 0));
    EXPECT_EQ(q.bereiche[0].second, am(6, 0).subtract(std::chrono::milliseconds(1)));
    EXPECT_EQ(q.mandanten, QStringList{QStringLiteral("t1")});
    EXPECT_EQ(sektion.schluessel(), QStringLiteral("anna|20250305"));

    q.strom.add(TrainRunRange{{fahrt("akte", am(5, 6), am(5, 9), QStringLiteral("tf-9")),
                               fahrt("vortag", am(4, 23, 30), am(5, 1), QStringLiteral("anna"))}});
    EXPECT_EQ(sektion.zustand(), TagZugfahrten::Zustand::laedt) << "the records are not read yet";
    EXPECT_EQ(sektion.findChildren<QProgressBar*>().size(), 1);

    q.aktenLatch.release();
    QApplication::processEvents();
    ASSERT_EQ(sektion.zustand(), TagZugfahrten::Zustand::bereit);
    EXPECT_EQ(ids(sektion.fahrten()), QList<QString>{QStringLiteral("akte")});

    q.strom.add(TrainRunRange{});
    EXPECT_TRUE(sektion.fahrten().isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(sichtbarerText(sektion, "tagZugfahrtenLeer"), QStringLiteral("An diesem Tag ist keine Zugfahrt geplant."));
}

TEST_F(TagZugfahrtenSektion, a_new_day_replaces_the_watch_and_reads_the_records_only_once)
{
    q.aktenLatch.release();
    TagZugfahrten sektion(eingaben("anna", am(5, 15), {}), q.bauen());
    QApplication::processEvents();
    q.strom.add(TrainRunRange{{fahrt("a", am(5, 6), am(5, 9), QStringLiteral("anna"))}});
    ASSERT_EQ(sektion.fahrten().size(), 1);

    // The same key again (a rebuild of the form) keeps the watch.
    sektion.setEingaben(eingaben("anna", am(5, 20), {}));
    EXPECT_EQ(q.bereiche.size(), 1);
    EXPECT_EQ(sektion.fahrten().size(), 1);

    sektion.setEingaben(eingaben("anna", am(6, 8), {}));
    EXPECT_EQ(q.bereiche.size(), 2);
    EXPECT_EQ(sektion.zustand(), TagZugfahrten::Zustand::laedt);
    EXPECT_TRUE(sektion.fahrten().isEmpty()) << "nothing of the previous day shows";
    sektion.setEingaben(eingaben("ben", am(6, 8), {}));
    EXPECT_EQ(q.bereiche.size(), 3);
    EXPECT_EQ(sektion.aktenLadungen(), 1);
    q.strom.add(TrainRunRange{{fahrt("b", am(6, 6), am(6, 9), QStringLiteral("ben"))}});
    EXPECT_EQ(ids(sektion.fahrten()), QList<QString>{QStringLiteral("b")});
}

TEST_F(TagZugfahrtenSektion, unreadable_records_leave_the_account_id_and_a_failing_watch_shows_the_message)
{
    q.aktenScheitern = true;
    q.aktenLatch.release();
    TagZugfahrten sektion(eingaben("anna", am(5, 15), {}), q.bauen());
    QApplication::processEvents();
    q.strom.add(TrainRunRange{{fahrt("akte", am(5, 6), am(5, 9), QStringLiteral("tf-9")),
                               fahrt("konto", am(5, 10), am(5, 11), QStringLiteral("anna"))}});
    EXPECT_EQ(ids(sektion.fahrten()), QList<QString>{QStringLiteral("konto")});

    q.strom.addError(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
    EXPECT_EQ(sektion.zustand(), TagZugfahrten::Zustand::fehler);
    QApplication::processEvents();
    EXPECT_EQ(sichtbarerText(sektion, "tagZugfahrtenFehler"), QStringLiteral("Die Zugfahrten ließen sich nicht laden."));

    q.fahrtenScheitern = true;
    sektion.setEingaben(eingaben("anna", am(7, 8), {}));
    EXPECT_EQ(sektion.zustand(), TagZugfahrten::Zustand::fehler) << "a watch that cannot start";
}

TEST_F(TagZugfahrtenSektion, plan_buttons_follow_the_roles_and_the_right_and_the_planner_button_is_always_there)
{
    struct Fall {
        const char* name;
        QList<ZugfahrtRolle> rollen;
        bool darf;
        QStringList texte;
    };
    const QString commander = QStringLiteral("Im Veyl-Commander öffnen");
    const Fall faelle[] = {
        {"both_roles", {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}, true,
         {QStringLiteral("Als Lokführer planen"), QStringLiteral("Als Kastelor planen"), commander}},
        {"driver_only", {ZugfahrtRolle::lokfuehrer}, true, {QStringLiteral("Zugfahrt planen"), commander}},
        {"kastelor_only", {ZugfahrtRolle::kastelor}, true, {QStringLiteral("Zugfahrt planen"), commander}},
        {"neither_role", {}, true, {commander}},
        {"both_roles_without_the_right", {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}, false, {commander}},
    };
    for (const Fall& f : faelle) {
        QList<ZugfahrtRolle> geplant;
        std::function<void(ZugfahrtRolle)> planen;
        if (f.darf)
            planen = [&geplant](ZugfahrtRolle r) { geplant.append(r); };
        QWidget fenster;
        auto* sektion = new TagZugfahrten(eingaben("anna", am(5, 15), f.rollen, planen), q.bauen(), &fenster);
        EXPECT_EQ(knopfTexte(*sektion), f.texte) << f.name;
        for (QPushButton* k : sektion->findChildren<QPushButton*>())
            if (k->text() != commander)
                k->click();
        EXPECT_EQ(geplant, f.darf ? f.rollen : QList<ZugfahrtRolle>{}) << f.name;
    }

    QWidget fenster;
    auto* sektion = new TagZugfahrten(
        eingaben("anna", am(5, 15), {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}, [](ZugfahrtRolle) {}),
        q.bauen(), &fenster);
    auto* lf = sektion->findChild<QPushButton*>(QStringLiteral("tagZugfahrtPlanenLokfuehrer"));
    auto* kst = sektion->findChild<QPushButton*>(QStringLiteral("tagZugfahrtPlanenKastelor"));
    ASSERT_TRUE(lf && kst);
    EXPECT_EQ(lf->toolTip(), QStringLiteral("Öffnet „Neue Zugfahrt planen“ des Veyl-Commanders, vorbelegt mit Anna "
                                            "Berg als Lokführer und diesem Tag. Geschrieben wird erst dort mit "
                                            "„Speichern“."));
    EXPECT_TRUE(kst->toolTip().contains(QStringLiteral("Anna Berg als Kastelor und diesem Tag.")));
    auto* timeline = sektion->findChild<QPushButton*>(QStringLiteral("tagZugfahrtenCommander"));
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->toolTip(), QStringLiteral("Öffnet die Timeline des Veyl-Commanders an diesem Tag."));
    timeline->click();
    EXPECT_EQ(q.commander, QList<DateTime>{am(5, 0)});
}

TEST_F(TagZugfahrtenSektion, a_row_and_its_button_open_the_run_in_the_editor)
{
    q.aktenLatch.release();
    QWidget fenster;
    auto* sektion = new TagZugfahrten(eingaben("anna", am(5, 15), {}), q.bauen(), &fenster);
    QApplication::processEvents();
    q.strom.add(TrainRunRange{{fahrt("r1", am(5, 6), am(5, 9), QStringLiteral("anna"))}});
    fenster.show();
    QApplication::processEvents();
    auto* knopf = sektion->findChild<QToolButton*>(QStringLiteral("tagZugfahrtOeffnen"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Zugfahrt im Veyl-Commander öffnen"));
    knopf->click();
    auto* zeile = sektion->findChild<QFrame*>(QStringLiteral("tagZugfahrt-r1"));
    ASSERT_TRUE(zeile);
    QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(40, 10));
    QApplication::processEvents();
    ASSERT_EQ(q.editor.size(), 2);
    for (const Aufruf& a : q.editor) {
        ASSERT_TRUE(a.bearbeitet);
        EXPECT_EQ(a.bearbeitet->id, QStringLiteral("r1"));
        EXPECT_FALSE(a.vorlage);
    }
}

TEST_F(TagZugfahrtenSektion, pictures_of_the_section)
{
    q.aktenLatch.release();
    TrainRun zweite = fahrt("r2", am(5, 13, 15), am(5, 16, 50), std::nullopt, QStringLiteral("anna"));
    zweite.status = TrainRunStatus::running;
    zweite.locoId = QStringLiteral("185 577");
    TrainRun erste = fahrt("r1", am(5, 6), am(5, 9, 30), QStringLiteral("tf-9"));
    erste.status = TrainRunStatus::approved;

    struct Bild {
        const char* name;
        bool fehler;
        QList<TrainRun> fahrten;
    };
    const Bild bilder[] = {
        {"tag_zugfahrten_liste.png", false, {zweite, erste}},
        {"tag_zugfahrten_leer.png", false, {}},
        {"tag_zugfahrten_fehler.png", true, {}},
    };
    for (const Bild& b : bilder) {
        const QList<ZugfahrtRolle> beide = {ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor};
        auto* inhalt = new TagZugfahrten(eingaben("anna", am(5, 15), beide, [](ZugfahrtRolle) {}), q.bauen());
        TagZugfahrtenAbschnitt abschnitt(inhalt);
        VeylContext::setTheme(&abschnitt, tzThema());
        QApplication::processEvents();
        if (b.fehler)
            q.strom.addError(std::make_exception_ptr(StateError(QStringLiteral("weg"))));
        else
            q.strom.add(TrainRunRange{b.fahrten});
        QApplication::processEvents();
        EXPECT_EQ(abschnitt.findChild<QLabel*>(QStringLiteral("tagZugfahrtenTitel"))->text(),
                  QStringLiteral("Zugfahrten im Veyl-Commander"));
        tzBild(abschnitt, QString::fromUtf8(b.name));
        if (!b.fahrten.isEmpty())
            tzBild(abschnitt, QStringLiteral("tag_zugfahrten_schmal.png"), 340);
    }
}

// ---- Over the store ---------------------------------------------------------------

class TagZugfahrtenSpeicherTest : public veyl::testing::StoreSuite {
protected:
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
        for (const char* id : {"anna", "ben", "disp"})
            seed(QStringLiteral("users"), QString::fromUtf8(id), VeylMap{{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("train_drivers"), QStringLiteral("tf-9"),
             VeylMap{{QStringLiteral("tenantId"), "t1"},
                     {QStringLiteral("firebaseUserId"), "anna"},
                     {QStringLiteral("firstName"), "Anna"},
                     {QStringLiteral("lastName"), "Berg"}});
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    void lauf(const char* id, DateTime ab, DateTime an, std::optional<QString> fahrer,
              std::optional<QString> kastelor = std::nullopt)
    {
        TrainRun f = fahrt(id, ab, an, std::move(fahrer), std::move(kastelor));
        f.tenantId = QStringLiteral("t1");
        seed(QStringLiteral("train_runs"), f.id, day_document::fuerSpeicher(f.toMap()));
    }

    // Lets the store's deliveries through until the section shows a list.
    static void bisBereit(TagZugfahrten& sektion, int anzahl)
    {
        for (int i = 0; i < 1000 && (sektion.zustand() != TagZugfahrten::Zustand::bereit
                                     || sektion.fahrten().size() != anzahl);
             ++i)
            QCoreApplication::processEvents();
    }

    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(TagZugfahrtenSpeicherTest, the_section_follows_the_persons_stored_runs_of_the_day)
{
    lauf("r-akte", am(5, 6), am(5, 9), QStringLiteral("tf-9"));
    lauf("r-vortag", am(4, 23, 30), am(5, 1, 30), QStringLiteral("anna"));
    lauf("r-fremd", am(5, 7), am(5, 8), QStringLiteral("ben"));
    TagZugfahrten sektion(eingaben("anna", am(5, 15), {}), zugfahrtQuellen(compat::Ruduvuza(&sitzung)));
    bisBereit(sektion, 1);
    ASSERT_EQ(sektion.zustand(), TagZugfahrten::Zustand::bereit);
    EXPECT_EQ(ids(sektion.fahrten()), QList<QString>{QStringLiteral("r-akte")});

    lauf("r-kst", am(5, 5), am(5, 6), std::nullopt, QStringLiteral("anna"));
    bisBereit(sektion, 2);
    EXPECT_EQ(ids(sektion.fahrten()), (QList<QString>{QStringLiteral("r-kst"), QStringLiteral("r-akte")}));
}

INSTANTIATE_TEST_SUITE_P(Stores, TagZugfahrtenSpeicherTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

TEST(TagZugfahrtenPlaner, the_planner_opens_by_its_class_on_the_day_with_the_timeline_tab)
{
    QList<VeylPageRequest> anfragen;
    VeylPageFactories::instance().add(QStringLiteral("AdminTrainDispoPage"),
                                      [&anfragen](const VeylPageRequest& r, QWidget*) -> QWidget* {
                                          anfragen.append(r);
                                          return new QWidget;
                                      });
    QWidget kontext;
    zugfahrtQuellen(compat::Ruduvuza()).commanderOeffnen(&kontext, am(5, 15));
    legacy::veyl_commander::registerPages(VeylPageFactories::instance());
    ASSERT_EQ(anfragen.size(), 1);
    EXPECT_EQ(anfragen[0].arguments.value(QStringLiteral("initialDate")).toDate(), QDate(2025, 3, 5));
    EXPECT_EQ(anfragen[0].arguments.value(QStringLiteral("initialTab")).toInt(), 2);
}

// ---- Planning from the day --------------------------------------------------------

class FakeSeiteZugfahrten final : public MonatsEditorSeite {
public:
    MonatsEditorStand standWert;
    QWidget widget;
    bool dirty = false;
    bool speichernGelingt = true;
    int gespeichert = 0;
    QList<ZugfahrtRolle> geplant;

    MonatsEditorStand& stand() override { return standWert; }
    const roster_admin::DienstplanVerwaltungDaten& daten() const override { throw std::logic_error("unused"); }
    QWidget* seitenWidget() override { return &widget; }
    DateTime jetzt() const override { return am(5, 12); }
    bool angezeigt() const override { return true; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override
    {
        ++gespeichert;
        if (speichernGelingt)
            dirty = false;
        co_return;
    }
    bool ungespeichert() const override { return dirty; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle rolle) override
    {
        geplant.append(rolle);
        co_return;
    }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }
};

class ZugfahrtPlanungTest : public ::testing::Test {
protected:
    ZugfahrtPlanungTest()
    {
        seite.standWert.selectedUser = konto("anna", {VeylRole::driver, VeylRole::kastelor});
        seite.standWert.selectedDay = am(5, 0);
        seite.standWert.trainDrivers = {akte("tf-9", "anna")};
        tagMit({schicht(am(5, 6), am(5, 14), "Alpha", true)});
    }
    void tagMit(std::vector<ShiftSpecificData> schichten)
    {
        auto tag = std::make_shared<DayData>(DayData::Args{.initialShifts = schichten});
        tag->shifts = std::move(schichten);
        seite.standWert.dayData = tag;
    }

    Quellen q;
    FakeSeiteZugfahrten seite;
};

TEST_F(ZugfahrtPlanungTest, a_saved_day_opens_the_editor_for_a_new_run_with_the_preset)
{
    ZugfahrtPlanung planung(seite, q.bauen());
    runTask(planung.planen(ZugfahrtRolle::lokfuehrer));
    EXPECT_TRUE(q.fragen.isEmpty());
    ASSERT_EQ(q.editor.size(), 1);
    EXPECT_FALSE(q.editor[0].bearbeitet);
    ASSERT_TRUE(q.editor[0].vorlage);
    const TrainRun& v = *q.editor[0].vorlage;
    // Only a cancelled shift: 08:00 to 12:00 with an empty partner.
    EXPECT_EQ(v.scheduledDeparture, am(5, 8));
    EXPECT_EQ(v.scheduledArrival, am(5, 12));
    EXPECT_EQ(v.partnerId, QString());
    EXPECT_EQ(v.driverId, QStringLiteral("tf-9"));
    EXPECT_EQ(v.tenantId, QStringLiteral("t1"));

    tagMit({schicht(am(5, 22), am(5, 6), "Nacht AG")});
    runTask(planung.planen(ZugfahrtRolle::kastelor));
    ASSERT_EQ(q.editor.size(), 2);
    EXPECT_EQ(q.editor[1].vorlage->scheduledDeparture, am(5, 22));
    EXPECT_EQ(q.editor[1].vorlage->scheduledArrival, am(6, 6));
    EXPECT_EQ(q.editor[1].vorlage->partnerId, QStringLiteral("Nacht AG"));
    EXPECT_EQ(q.editor[1].vorlage->kastelorId, QStringLiteral("anna"));
    EXPECT_EQ(seite.gespeichert, 0);
}

TEST_F(ZugfahrtPlanungTest, unsaved_changes_ask_first_and_the_editor_opens_only_after_a_successful_save)
{
    struct Fall {
        const char* name;
        bool antwort;
        bool gelingt;
        int gespeichert;
        int editor;
    };
    const Fall faelle[] = {
        {"declined", false, true, 0, 0},
        {"confirmed_and_saved", true, true, 1, 1},
        {"confirmed_but_the_save_fails", true, false, 1, 0},
    };
    for (const Fall& f : faelle) {
        Quellen quellen;
        quellen.antwort = f.antwort;
        seite.dirty = true;
        seite.gespeichert = 0;
        seite.speichernGelingt = f.gelingt;
        ZugfahrtPlanung planung(seite, quellen.bauen());
        runTask(planung.planen(ZugfahrtRolle::lokfuehrer));
        ASSERT_EQ(quellen.fragen.size(), 1) << f.name;
        EXPECT_EQ(quellen.fragen[0],
                  (QStringList{QStringLiteral("Erst den Tag speichern?"),
                               QStringLiteral("Der Tag hat ungespeicherte Änderungen. Speicherst du die Zugfahrt, "
                                              "trägt der Veyl-Commander sie auch in diesen Tag ein – ungespeicherte "
                                              "Änderungen hier gingen dabei verloren."),
                               QStringLiteral("Speichern und weiter")}))
            << f.name;
        EXPECT_EQ(seite.gespeichert, f.gespeichert) << f.name;
        EXPECT_EQ(quellen.editor.size(), f.editor) << f.name;
    }
}

TEST_F(ZugfahrtPlanungTest, nothing_happens_without_employee_day_or_loaded_day)
{
    ZugfahrtPlanung planung(seite, q.bauen());
    seite.standWert.dayData.reset();
    runTask(planung.planen(ZugfahrtRolle::lokfuehrer));
    tagMit({});
    seite.standWert.selectedDay.reset();
    runTask(planung.planen(ZugfahrtRolle::lokfuehrer));
    seite.standWert.selectedDay = am(5, 0);
    seite.standWert.selectedUser = AppUser();
    runTask(planung.planen(ZugfahrtRolle::lokfuehrer));
    EXPECT_TRUE(q.editor.isEmpty());
    EXPECT_FALSE(planung.eingaben());
}

TEST_F(ZugfahrtPlanungTest, the_section_inputs_come_from_the_page_and_plan_through_it_only_with_the_right)
{
    ZugfahrtPlanung planung(seite, q.bauen());
    std::optional<TagZugfahrtenEingaben> e = planung.eingaben();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->mitarbeiterId, QStringLiteral("anna"));
    EXPECT_EQ(e->tag, am(5, 0));
    EXPECT_EQ(e->rollen, (QList<ZugfahrtRolle>{ZugfahrtRolle::lokfuehrer, ZugfahrtRolle::kastelor}));
    EXPECT_EQ(e->personName, QStringLiteral("Anna Berg"));
    ASSERT_TRUE(e->planen);
    e->planen(ZugfahrtRolle::kastelor);
    QApplication::processEvents();
    EXPECT_EQ(seite.geplant, QList<ZugfahrtRolle>{ZugfahrtRolle::kastelor});

    std::unique_ptr<TagZugfahrtenAbschnitt> abschnitt(planung.abschnitt());
    ASSERT_TRUE(abschnitt);
    EXPECT_EQ(knopfTexte(*abschnitt), (QStringList{QStringLiteral("Als Lokführer planen"),
                                                   QStringLiteral("Als Kastelor planen"),
                                                   QStringLiteral("Im Veyl-Commander öffnen")}));

    q.darf = false;
    ZugfahrtPlanung ohneRecht(seite, q.bauen());
    EXPECT_FALSE(ohneRecht.eingaben()->planen);
    std::unique_ptr<TagZugfahrtenAbschnitt> ohne(ohneRecht.abschnitt());
    EXPECT_EQ(knopfTexte(*ohne), QStringList{QStringLiteral("Im Veyl-Commander öffnen")});

    seite.standWert.selectedDay.reset();
    EXPECT_FALSE(tagZugfahrtenAbschnitt(seite, q.bauen()));
}

} // namespace
} // namespace veyl::legacy::month_editor::tag_zugfahrten_test
