// The timeline's month grid, month sidebar and day plan: cell placement and
// cell texts, the detail dialog, the layouts and the drag handle, the live
// month with its loads, time limits and lock, the figures the sidebar
// computes, the day plan's cards and its loading, and the pictures.
#include "legacy/veyl_commander/timeline_monatsleiste.h"
#include "legacy/veyl_commander/timeline_kopfspalte.h"
#include "legacy/veyl_commander/timeline_monatsraster.h"
#include "legacy/veyl_commander/timeline_tagesplan.h"

#include "async/veyl_stream_first.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "dispatch/train_run.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "working_time/working_time_limits.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"
#include "switchable_session.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace timeline_monat_test {
namespace {

using namespace veyl;
using namespace veyl::veyl_commander;
using personnel_file::TrainDriver;

// A live source the test feeds by hand.
template <typename T>
class Kanal {
public:
    VeylStream<T> stream()
    {
        auto stand = m_stand;
        return VeylStream<T>([stand](typename VeylStream<T>::OnData an, typename VeylStream<T>::OnError fehler) {
            const int nr = stand->naechste++;
            stand->hoerer.insert(nr, {std::move(an), std::move(fehler)});
            ++stand->geoeffnet;
            return VeylSubscription([stand, nr] { stand->hoerer.remove(nr); });
        });
    }
    void senden(const T& wert)
    {
        const auto hoerer = m_stand->hoerer;
        for (const auto& h : hoerer)
            h.first(wert);
    }
    void scheitern(const char* text)
    {
        const auto hoerer = m_stand->hoerer;
        for (const auto& h : hoerer)
            h.second(std::make_exception_ptr(std::runtime_error(text)));
    }
    int hoererZahl() const { return int(m_stand->hoerer.size()); }
    int geoeffnet() const { return m_stand->geoeffnet; }

private:
    struct Stand {
        QMap<int, std::pair<typename VeylStream<T>::OnData, typename VeylStream<T>::OnError>> hoerer;
        int naechste = 0;
        int geoeffnet = 0;
    };
    std::shared_ptr<Stand> m_stand = std::make_shared<Stand>();
};

// Time limits the test fires itself.
struct Fristen {
    struct Eintrag {
        std::chrono::milliseconds dauer;
        std::function<void()> aktion;
        std::shared_ptr<bool> aktiv;
    };
    std::shared_ptr<QList<Eintrag>> liste = std::make_shared<QList<Eintrag>>();

    std::function<VeylSubscription(std::chrono::milliseconds, std::function<void()>)> geber()
    {
        auto l = liste;
        return [l](std::chrono::milliseconds dauer, std::function<void()> aktion) {
            auto aktiv = std::make_shared<bool>(true);
            l->append({dauer, std::move(aktion), aktiv});
            return VeylSubscription([aktiv] { *aktiv = false; });
        };
    }
    // Fires every limit still running; how many fired.
    int ablaufen()
    {
        int n = 0;
        const QList<Eintrag> jetzt = *liste;
        for (const Eintrag& e : jetzt) {
            if (*e.aktiv) {
                *e.aktiv = false;
                ++n;
                e.aktion();
            }
        }
        return n;
    }
    int laufend() const
    {
        int n = 0;
        for (const Eintrag& e : *liste)
            n += *e.aktiv ? 1 : 0;
        return n;
    }
};

QCoro::Task<std::optional<VeylDocument>> sofort(std::optional<VeylDocument> dokument)
{
    co_return dokument;
}

QCoro::Task<std::optional<VeylDocument>> warteAuf(VeylStream<std::optional<VeylDocument>> strom)
{
    auto erster = veylFirstValue(std::move(strom));
    std::optional<VeylDocument> wert = co_await erster;
    co_return wert;
}

QCoro::Task<working_time::WorkingTimeLimits> grenzenSofort(working_time::WorkingTimeLimits grenzen)
{
    co_return grenzen;
}

QCoro::Task<std::optional<VeylDocument>> scheitert(QString text)
{
    throw std::runtime_error(text.toStdString());
    co_return std::nullopt;
}

// Everything the three widgets read, fed by the test.
struct Welt {
    Kanal<QList<dispatch::PlannerDay>> tage;
    Kanal<std::optional<VeylDocument>> sperre;
    Kanal<dispatch::TrainRunRange> fahrten;
    Fristen fristen;
    QMap<QString, VeylMap> tagDokumente; // "uid|yyyyMMdd"
    QSet<QString> haengend;              // accounts whose day read never answers
    QSet<QString> kaputt;                // accounts whose day read fails
    Kanal<std::optional<VeylDocument>> nie;
    QStringList log;
    QStringList tagLesungen;
    QList<std::pair<QString, QString>> tageAufrufe;
    QList<std::pair<DateTime, DateTime>> fahrtenBereiche;
    working_time::WorkingTimeLimits grenzen = working_time::WorkingTimeLimits::statutory();
    int grenzenAufrufe = 0;

    TimelineMonatQuellen quellen()
    {
        TimelineMonatQuellen q;
        q.tage = [this](QString uid, DateTime von, DateTime bis) {
            tageAufrufe.append({uid, von.dayKey() + u'-' + bis.dayKey()});
            return tage.stream();
        };
        q.tag = [this](QString uid, DateTime datum) {
            tagLesungen.append(uid + u'|' + datum.dayKey());
            if (haengend.contains(uid))
                return warteAuf(nie.stream());
            if (kaputt.contains(uid))
                return scheitert(QStringLiteral("kaputt"));
            const QString schluessel = uid + u'|' + datum.dayKey();
            if (!tagDokumente.contains(schluessel))
                return sofort(std::nullopt);
            return sofort(VeylDocument(QStringLiteral("users/") + uid + QStringLiteral("/dailyEntries"), datum.dayKey(),
                                       tagDokumente.value(schluessel)));
        };
        q.sperre = [this](QString, QString) { return sperre.stream(); };
        q.fahrten = [this](QString, DateTime von, DateTime bis) {
            fahrtenBereiche.append({von, bis});
            return fahrten.stream();
        };
        q.grenzen = [this] {
            ++grenzenAufrufe;
            return grenzenSofort(grenzen);
        };
        q.mandant = [] { return QStringLiteral("t1"); };
        q.uhr = [] { return DateTime::local(2026, 3, 18, 9, 0); };
        q.frist = fristen.geber();
        q.log = [this](const QString& text) { log.append(text); };
        return q;
    }
};

TrainDriver fahrer(const char* id, const char* vorname, const char* nachname, const char* konto)
{
    TrainDriver f;
    f.id = QString::fromUtf8(id);
    f.firstName = QString::fromUtf8(vorname);
    f.lastName = QString::fromUtf8(nachname);
    f.firebaseUserId = QString::fromUtf8(konto);
    f.function = QStringLiteral("Triebfahrzeugführer");
    return f;
}

VeylMap schicht(const char* start, const char* ende, VeylMap extra = {})
{
    VeylMap s;
    if (start)
        s.insert(QStringLiteral("startTime"), QString::fromLatin1(start));
    if (ende)
        s.insert(QStringLiteral("endTime"), QString::fromLatin1(ende));
    for (const auto& [k, v] : extra)
        s.insert(k, v);
    return s;
}

VeylMap fahrt(const char* zug, const char* ab = nullptr, const char* an = nullptr, const char* von = "Köln",
              const char* nach = "Bonn")
{
    VeylMap f{{QStringLiteral("trainNumber"), QString::fromUtf8(zug)}};
    if (ab)
        f.insert(QStringLiteral("departureTime"), QString::fromLatin1(ab));
    if (an)
        f.insert(QStringLiteral("arrivalTime"), QString::fromLatin1(an));
    if (von)
        f.insert(QStringLiteral("departureLocation"), QString::fromUtf8(von));
    if (nach)
        f.insert(QStringLiteral("arrivalLocation"), QString::fromUtf8(nach));
    return f;
}

VeylMap tag(VeylList schichten, const char* status = nullptr)
{
    VeylMap t{{QStringLiteral("shifts"), std::move(schichten)}};
    if (status)
        t.insert(QStringLiteral("dayStatus"), QString::fromLatin1(status));
    return t;
}

dispatch::PlannerDay plannerTag(const QString& id, VeylMap daten)
{
    return {QStringLiteral("u1"), VeylDocument(QStringLiteral("users/u1/dailyEntries"), id, std::move(daten))};
}

// --- cells -----------------------------------------------------------------------

TEST(TimelineMonatsRasterZellen, cell_i_shows_day_i_minus_weekday_plus_two)
{
    struct Fall {
        const char* name;
        QDate monat;
        int zelle;
        std::optional<int> tag;
    };
    const Fall faelle[] = {
        {"monday start fills from cell 0", QDate(2026, 6, 1), 0, 1},
        {"monday start last day in cell n-1", QDate(2026, 6, 1), 29, 30},
        {"monday start cell n is empty", QDate(2026, 6, 1), 30, std::nullopt},
        {"sunday start leaves cell 5 empty", QDate(2026, 3, 1), 5, std::nullopt},
        {"sunday start shows day 1 in cell 6", QDate(2026, 3, 1), 6, 1},
        {"sunday start 31st in cell 36", QDate(2026, 3, 1), 36, 31},
        {"common february from monday ends in cell 27", QDate(2027, 2, 1), 27, 28},
        {"common february from monday leaves cell 28 empty", QDate(2027, 2, 1), 28, std::nullopt},
        {"common february from monday leaves cell 41 empty", QDate(2027, 2, 1), 41, std::nullopt},
        {"any day of the month names the month", QDate(2026, 3, 18), 6, 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MonatsRaster::tagDerZelle(f.zelle, f.monat), f.tag) << f.name;
}

TEST(TimelineMonatsRasterZellen, status_labels_colours_and_fills)
{
    struct Fall {
        const char* status;
        const char* label;
        quint32 farbe;
        bool fuellung;
    };
    const Fall faelle[] = {
        {"frei", "FREI", 0xFF4CAF50, true},          {"none", "DIENST", 0xFF9E9E9E, false},
        {"urlaub", "URLAUB", 0xFF2196F3, true},      {"krank", "KRANK", 0xFFF44336, true},
        {"wunschfrei", "WUNSCHFREI", 0xFF4CAF50, false}, {"storniert", "AUSFALL", 0xFFFF9800, true},
        {"verfuegbar", "VERFÜGBAR", 0xFF9E9E9E, false}, {"schulung", "SCHULUNG", 0xFF9E9E9E, false},
    };
    for (const Fall& f : faelle) {
        const QString status = QString::fromLatin1(f.status);
        const KopfZustand bild = tagesStatusAnzeige(status);
        EXPECT_EQ(bild.text, QString::fromUtf8(f.label)) << f.status;
        EXPECT_EQ(bild.farbe, f.farbe) << f.status;
        const std::optional<QColor> fuellung = MonatsRaster::zellFuellung(status);
        EXPECT_EQ(fuellung.has_value(), f.fuellung) << f.status;
        if (fuellung) {
            EXPECT_NEAR(fuellung->alphaF(), 0.2, 0.01) << f.status;
        }
    }
}

TEST(TimelineMonatsRasterZellen, shift_times_fall_back_to_day_fields_then_runs)
{
    const VeylMap alt{
        {QStringLiteral("startTime"), QStringLiteral("2026-03-05T06:00:00")},
        {QStringLiteral("endTime"), QStringLiteral("2026-03-05T14:00:00")},
        {QStringLiteral("startTime2"), QStringLiteral("2026-03-05T18:00:00")},
        {QStringLiteral("scheduleEndTime2"), QStringLiteral("2026-03-05T23:00:00")},
        {QStringLiteral("shifts"),
         VeylList{VeylMap{}, VeylMap{}, VeylMap{},
                  VeylMap{{QStringLiteral("trainRuns"),
                           VeylList{fahrt("1", "2026-03-05T09:10:00", "2026-03-05T10:00:00"),
                                    fahrt("2", "2026-03-05T07:45:00", "2026-03-05T08:30:00"),
                                    fahrt("3", "kaputt", "2026-03-05T11:20:00")}}},
                  schicht("2026-03-05T05:00:00", "nicht lesbar",
                          {{QStringLiteral("scheduleEndTime"), QStringLiteral("2026-03-05T13:00:00")}})}},
    };
    const MonatsRaster::ZellInhalt inhalt = MonatsRaster::zellInhalt(alt);
    ASSERT_EQ(inhalt.schichten.size(), 5);
    EXPECT_EQ(inhalt.schichten[0].zeiten, QStringLiteral("06:00 - 14:00")) << "first shift takes startTime";
    EXPECT_EQ(inhalt.schichten[1].zeiten, QStringLiteral("18:00 - 23:00")) << "second shift takes the 2-fields";
    EXPECT_EQ(inhalt.schichten[2].zeiten, QStringLiteral("06:00 - 14:00")) << "a later shift takes startTime";
    // The fourth shift has no own time but the day has one: the day wins
    // over the runs. Without day fields the runs decide.
    EXPECT_EQ(inhalt.schichten[3].zeiten, QStringLiteral("06:00 - 14:00"));
    EXPECT_EQ(inhalt.schichten[4].zeiten, QStringLiteral("05:00 - 13:00")) << "unreadable end falls to the plan";

    const VeylMap nurFahrten = tag(VeylList{VeylMap{
        {QStringLiteral("trainRuns"), VeylList{fahrt("1", "2026-03-05T09:10:00", "2026-03-05T10:00:00"),
                                               fahrt("2", "2026-03-05T07:45:00", "2026-03-05T08:30:00"),
                                               fahrt("3", "kaputt", "2026-03-05T11:20:00")}}}});
    EXPECT_EQ(MonatsRaster::zellInhalt(nurFahrten).schichten[0].zeiten, QStringLiteral("07:45 - 11:20"));
    const VeylMap nichts = tag(VeylList{VeylMap{}});
    EXPECT_EQ(MonatsRaster::zellInhalt(nichts).schichten[0].zeiten, QStringLiteral("--:-- - --:--"));
}

TEST(TimelineMonatsRasterZellen, customer_badges_runs_and_status_label)
{
    struct Fall {
        const char* name;
        VeylMap tag;
        const char* kunde;
        bool ausfall;
        const char* badge;
    };
    const Fall faelle[] = {
        {"evu customer", tag(VeylList{schicht(nullptr, nullptr, {{QStringLiteral("evuCustomer"), QStringLiteral("DB Cargo")},
                                                               {QStringLiteral("serviceType"), QStringLiteral("tf")}})}),
         "DB Cargo", false, "TF"},
        {"empty evu customer shows the activity though a client is set",
         tag(VeylList{schicht(nullptr, nullptr, {{QStringLiteral("evuCustomer"), QStringLiteral("")},
                                                 {QStringLiteral("clientName"), QStringLiteral("Kunde X")},
                                                 {QStringLiteral("activity"), QStringLiteral("Rangieren")}})}),
         "Rangieren", false, ""},
        {"client name without evu key", tag(VeylList{schicht(nullptr, nullptr, {{QStringLiteral("clientName"), QStringLiteral("Kunde X")}})}),
         "Kunde X", false, ""},
        {"nothing shows Dienst", tag(VeylList{VeylMap{}}), "Dienst", false, ""},
        {"flagged shift is cancelled", tag(VeylList{schicht(nullptr, nullptr, {{QStringLiteral("isCancelled"), true},
                                                                             {QStringLiteral("serviceType"), QStringLiteral("tf")}})}),
         "Dienst", true, "AUSFALL"},
        {"storniert day cancels its shifts", tag(VeylList{VeylMap{}}, "storniert"), "Dienst", true, "AUSFALL"},
    };
    for (const Fall& f : faelle) {
        const MonatsRaster::ZellInhalt inhalt = MonatsRaster::zellInhalt(f.tag);
        ASSERT_EQ(inhalt.schichten.size(), 1) << f.name;
        EXPECT_EQ(inhalt.schichten[0].kunde, QString::fromUtf8(f.kunde)) << f.name;
        EXPECT_EQ(inhalt.schichten[0].ausfall, f.ausfall) << f.name;
        EXPECT_EQ(inhalt.schichten[0].badge, QString::fromUtf8(f.badge)) << f.name;
    }

    VeylMap fuenf = schicht(nullptr, nullptr);
    VeylList fahrten{fahrt("4711", nullptr, nullptr, "Köln", nullptr), fahrt("2", nullptr, nullptr, nullptr, "Bonn")};
    fahrten[0].mapPtr()->insert(QStringLiteral("locoNumber"), QStringLiteral("185 123"));
    for (const char* zug : {"3", "4", "5"})
        fahrten.push_back(fahrt(zug));
    fuenf.insert(QStringLiteral("trainRuns"), fahrten);
    const MonatsRaster::ZellSchicht s = MonatsRaster::zellInhalt(tag(VeylList{fuenf})).schichten[0];
    EXPECT_EQ(s.fahrten, (QStringList{QStringLiteral("Zug: 4711   🚂 185 123   Köln → ?"),
                                      QStringLiteral("Zug: 2   ? → Bonn"), QStringLiteral("Zug: 3   Köln → Bonn")}));
    EXPECT_EQ(s.weitere, QStringLiteral("+ 2 weitere"));

    struct Leer {
        const char* name;
        VeylMap tag;
        const char* label;
    };
    const Leer leere[] = {
        {"wunschfrei without shifts", VeylMap{{QStringLiteral("dayStatus"), QStringLiteral("wunschfrei")}}, "WUNSCHFREI"},
        {"none shows nothing", VeylMap{{QStringLiteral("dayStatus"), QStringLiteral("none")}}, ""},
        {"no status shows nothing", tag(VeylList{}), ""},
    };
    for (const Leer& l : leere) {
        const MonatsRaster::ZellInhalt inhalt = MonatsRaster::zellInhalt(l.tag);
        EXPECT_TRUE(inhalt.schichten.isEmpty()) << l.name;
        EXPECT_EQ(inhalt.statusLabel, QString::fromUtf8(l.label)) << l.name;
    }
}

TEST(TimelineMonatsRasterZellen, detail_dialog_content)
{
    const QDate datum(2026, 3, 5);
    EXPECT_EQ(MonatsRaster::detailInhalt(datum, VeylMap{}).titel, QStringLiteral("Donnerstag, 05.03.2026"));
    EXPECT_EQ(MonatsRaster::detailInhalt(datum, VeylMap{}).leerText, QStringLiteral("Keine Einträge für diesen Tag."));
    EXPECT_EQ(MonatsRaster::detailInhalt(datum, VeylMap{{QStringLiteral("dayStatus"), QStringLiteral("krank")}}).leerText,
              QStringLiteral("KRANK"));

    // No fall-back to the runs in the dialog; unreadable run times show --:--.
    VeylMap s = schicht(nullptr, "2026-03-05T14:00:00", {{QStringLiteral("activity"), QStringLiteral("Zugfahrt")}});
    s.insert(QStringLiteral("trainRuns"), VeylList{fahrt("4711", "2026-03-05T07:00:00", "x"), fahrt("", nullptr, nullptr)});
    const MonatsRaster::DetailInhalt inhalt = MonatsRaster::detailInhalt(datum, tag(VeylList{s}));
    ASSERT_EQ(inhalt.karten.size(), 1);
    EXPECT_EQ(inhalt.karten[0].zeiten, QStringLiteral("--:-- – 14:00"));
    EXPECT_EQ(inhalt.karten[0].taetigkeit, QStringLiteral("Zugfahrt"));
    EXPECT_EQ(inhalt.karten[0].fahrten,
              (QStringList{QStringLiteral("07:00 – --:--   Zug 4711"), QStringLiteral("--:-- – --:--")}));
}

TEST(TimelineMonatsRasterZellen, sidebar_drag_is_clamped)
{
    struct Fall {
        int alt;
        double dx;
        int neu;
    };
    const Fall faelle[] = {{250, -50, 300}, {250, 50, 200}, {250, -1000, 600}, {250, 1000, 180}, {600, -1, 600}};
    for (const Fall& f : faelle)
        EXPECT_EQ(MonatsRaster::leisteNachZug(f.alt, f.dx), f.neu) << f.alt << " " << f.dx;
}

// --- the grid on screen --------------------------------------------------------------

struct Raster {
    Welt welt;
    std::unique_ptr<TimelineMonatsraster> widget;

    Raster() { widget = std::make_unique<TimelineMonatsraster>(welt.quellen()); }

    QString hinweis() const
    {
        const auto* label = widget->findChild<QLabel*>(QStringLiteral("monatsHinweis"));
        return label && label->isVisibleTo(widget.get()) ? label->text() : QString();
    }
    QWidget* zelle(int i) const { return widget->findChild<QWidget*>(QStringLiteral("monatsZelle_%1").arg(i)); }
};

TEST(TimelineMonatsRasterAnzeige, no_employee_no_account_error_and_loading)
{
    Raster r;
    r.widget->setEingaben(std::nullopt, QDate(2026, 3, 18), {});
    EXPECT_EQ(r.hinweis(), QStringLiteral("Bitte wählen Sie einen Lokführer aus der Liste oben."));
    EXPECT_TRUE(r.welt.tageAufrufe.isEmpty());

    r.widget->setEingaben(fahrer("d1", "Anna", "Berg", "   "), QDate(2026, 3, 18), {});
    EXPECT_TRUE(r.hinweis().startsWith(QStringLiteral("Dieser Lokführer ist noch keinem Benutzerkonto zugeordnet.")));
    EXPECT_TRUE(r.widget->findChild<QLabel*>(QStringLiteral("monatsHinweis"))->styleSheet().contains(QStringLiteral("#ff9800")));
    EXPECT_TRUE(r.welt.tageAufrufe.isEmpty());

    r.widget->setEingaben(fahrer("d1", "Anna", "Berg", " u1 "), QDate(2026, 3, 18), {});
    ASSERT_EQ(r.welt.tageAufrufe.size(), 1);
    EXPECT_EQ(r.welt.tageAufrufe[0], std::pair(QStringLiteral("u1"), QStringLiteral("20260301-20260331")));
    EXPECT_NE(r.widget->findChild<QWidget*>(QStringLiteral("monatsLaedt")), nullptr);
    EXPECT_EQ(r.zelle(0)->isVisibleTo(r.widget.get()), false);

    r.welt.tage.scheitern("permission-denied");
    EXPECT_EQ(r.hinweis(), QStringLiteral("Fehler beim Laden: permission-denied"));
    EXPECT_TRUE(r.welt.log.contains(QStringLiteral("dailyEntries-Fehler (DailyPlan): permission-denied")));

    // A later good delivery brings the month back.
    r.welt.tage.senden({plannerTag(QStringLiteral("20260305"), tag(VeylList{VeylMap{}}))});
    EXPECT_EQ(r.hinweis(), QString());
    EXPECT_EQ(r.widget->tage().size(), 1);
}

TEST(TimelineMonatsRasterAnzeige, follows_the_stream_and_reopens_only_for_another_month_or_employee)
{
    Raster r;
    const TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");
    r.widget->setEingaben(anna, QDate(2026, 3, 18), {anna});
    r.widget->setEingaben(anna, QDate(2026, 3, 2), {anna});
    EXPECT_EQ(r.welt.tageAufrufe.size(), 1) << "same month, same employee";
    r.welt.tage.senden({plannerTag(QStringLiteral("20260305"), tag(VeylList{VeylMap{}})),
                        plannerTag(QStringLiteral("2026-03-06"), tag(VeylList{VeylMap{}}))});

    // 1 March 2026 is a Sunday: day 5 is cell 10, day 6 cell 11.
    EXPECT_EQ(r.zelle(10)->toolTip(), QStringLiteral("Tag im Detail anzeigen"));
    EXPECT_EQ(r.zelle(11)->toolTip(), QString()) << "a key that is no date is never shown";
    EXPECT_EQ(r.zelle(11)->property("tagesDatum").toDate(), QDate(2026, 3, 6));
    EXPECT_FALSE(r.zelle(0)->property("tagesDatum").isValid());

    // Only a day with a document opens its detail.
    QTest::mouseClick(r.zelle(12), Qt::LeftButton);
    EXPECT_EQ(r.widget->findChild<QDialog*>(QStringLiteral("monatsTagDetail")), nullptr);
    QTest::mouseClick(r.zelle(10), Qt::LeftButton);
    auto* detail = r.widget->findChild<QDialog*>(QStringLiteral("monatsTagDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    detail->close();

    r.widget->setEingaben(anna, QDate(2026, 4, 1), {anna});
    EXPECT_EQ(r.welt.tageAufrufe.size(), 2);
    EXPECT_EQ(r.welt.tage.hoererZahl(), 1) << "the old month's stream is ended";
    r.widget->setEingaben(fahrer("d2", "Bernd", "Kurz", "u2"), QDate(2026, 4, 1), {anna});
    EXPECT_EQ(r.welt.tageAufrufe.size(), 3);
}

TEST(TimelineMonatsRasterAnzeige, wide_from_700_and_the_handle_sets_the_sidebar_width)
{
    Raster r;
    const TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");
    r.widget->resize(700, 700);
    r.widget->show();
    r.widget->setEingaben(anna, QDate(2026, 3, 18), {anna});
    r.welt.tage.senden({});
    EXPECT_TRUE(r.widget->istBreit());
    EXPECT_EQ(r.widget->leiste()->maximumWidth(), 250);
    auto* griff = r.widget->findChild<QWidget*>(QStringLiteral("monatsLeistenGriff"));
    ASSERT_NE(griff, nullptr);
    EXPECT_EQ(griff->toolTip(), QStringLiteral("Ziehen: Seitenleiste breiter oder schmaler"));

    int gemeldet = 0;
    QObject::connect(r.widget.get(), &TimelineMonatsraster::sidebarBreiteGeaendert, [&](int b) { gemeldet = b; });
    // Dragging left widens, beyond the limits the width stops at 600 or 180.
    QTest::mousePress(griff, Qt::LeftButton, {}, QPoint(5, 100));
    struct Zug {
        int x;
        int breite;
    };
    for (const Zug z : {Zug{-45, 300}, Zug{-2000, 600}, Zug{2000, 180}, Zug{5, 250}}) {
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(z.x, 100), griff->mapToGlobal(QPointF(z.x, 100)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(griff, &bewegung);
        EXPECT_EQ(r.widget->sidebarBreite(), z.breite) << z.x;
    }
    QTest::mouseRelease(griff, Qt::LeftButton, {}, QPoint(5, 100));
    r.widget->setSidebarBreite(900);
    EXPECT_EQ(r.widget->sidebarBreite(), 600);
    EXPECT_EQ(gemeldet, 600);
    EXPECT_EQ(r.widget->leiste()->maximumWidth(), 600);

    r.widget->resize(699, 700);
    EXPECT_FALSE(r.widget->istBreit());
    EXPECT_EQ(r.widget->findChild<QWidget*>(QStringLiteral("monatsLeistenGriff")), nullptr);
    EXPECT_NE(r.widget->findChild<QWidget*>(QStringLiteral("monatsSchmal")), nullptr);
    r.widget->resize(1200, 700);
    EXPECT_TRUE(r.widget->istBreit());
}

TEST(TimelineMonatsRasterAnzeige, detail_dialog_hands_a_shift_to_the_report)
{
    Raster r;
    const TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");
    r.widget->setEingaben(anna, QDate(2026, 3, 18), {anna});
    const VeylMap dokument = tag(VeylList{schicht("2026-03-05T06:00:00", "2026-03-05T14:00:00"),
                                          schicht("2026-03-05T18:00:00", "2026-03-05T22:00:00")});
    std::unique_ptr<QDialog> dialog(r.widget->detailZeigen(QDate(2026, 3, 5), dokument));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_LE(dialog->maximumWidth(), 520);
    EXPECT_LE(dialog->maximumHeight(), 640);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("monatsTagTitel"))->text(), QStringLiteral("Donnerstag, 05.03.2026"));
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("monatsTagSchliessen"))->toolTip(), QStringLiteral("Schließen"));

    VeylMap erhalten;
    QString name;
    QObject::connect(r.widget.get(), &TimelineMonatsraster::schichtberichtGewaehlt,
                     [&](const VeylMap& s, const QString& n, const VeylMap& t) {
                         erhalten = s;
                         name = n;
                         EXPECT_EQ(t, dokument);
                     });
    auto* karte = dialog->findChild<QWidget*>(QStringLiteral("monatsTagKarte_1"));
    ASSERT_NE(karte, nullptr);
    EXPECT_EQ(karte->toolTip(), QStringLiteral("Fahrerbericht der Schicht öffnen"));
    EXPECT_EQ(karte->findChild<QLabel*>(QStringLiteral("monatsTagZeiten"))->text(), QStringLiteral("18:00 – 22:00"));
    EXPECT_EQ(karte->findChild<QLabel*>(QStringLiteral("monatsTagHinweis"))->text(),
              QStringLiteral("Tippen für vollständige Details"));
    EXPECT_TRUE(erhalten.isEmpty());
    QTest::mouseClick(karte, Qt::LeftButton);
    EXPECT_EQ(erhalten, schicht("2026-03-05T18:00:00", "2026-03-05T22:00:00"));
    EXPECT_EQ(name, QStringLiteral("Anna Berg"));
}

// --- the sidebar -------------------------------------------------------------------------

dispatch::TrainRun geplant(const char* id, const char* fahrerId, const char* zug, DateTime ab, DateTime an)
{
    dispatch::TrainRun run;
    run.id = QString::fromLatin1(id);
    run.driverId = QString::fromLatin1(fahrerId);
    run.trainNumber = QString::fromLatin1(zug);
    run.scheduledDeparture = ab;
    run.scheduledArrival = an;
    return run;
}

struct Leiste {
    Welt welt;
    std::unique_ptr<TimelineMonatsleiste> widget;
    TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");

    Leiste() { widget = std::make_unique<TimelineMonatsleiste>(welt.quellen()); }
    void setzen(QDate datum, QMap<QString, VeylValue> tage = {})
    {
        widget->setEingaben(anna, datum, {anna}, std::move(tage));
    }
    // Until the previous day and the limits have arrived.
    void warten()
    {
        EXPECT_TRUE(veyl::testing::waitUntil([this] { return welt.fristen.laufend() <= 1; }));
    }
};

TEST(TimelineMonatsleisteLaden, loads_once_per_key_and_again_for_another_month)
{
    Leiste l;
    l.welt.tagDokumente.insert(QStringLiteral("u1|20260228"), tag(VeylList{}, "frei"));
    l.setzen(QDate(2026, 3, 18));
    l.setzen(QDate(2026, 3, 2));
    EXPECT_EQ(l.widget->fahrtenLadungen(), 1);
    EXPECT_EQ(l.widget->vortagLadungen(), 1);
    EXPECT_EQ(l.widget->grenzenLadungen(), 1);
    EXPECT_EQ(l.widget->sperrLadungen(), 1);
    EXPECT_EQ(l.welt.tagLesungen, QStringList{QStringLiteral("u1|20260228")});
    ASSERT_EQ(l.welt.fahrtenBereiche.size(), 1);
    EXPECT_EQ(l.welt.fahrtenBereiche[0].first, DateTime::local(2026, 3, 1));
    EXPECT_EQ(l.welt.fahrtenBereiche[0].second, DateTime::local(2026, 4, 1).subtract(std::chrono::milliseconds(1)));
    EXPECT_FALSE(l.widget->zahlen()) << "no figures before the runs";

    l.welt.fahrten.senden({});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return l.widget->zahlen().has_value(); }));
    EXPECT_FALSE(l.widget->fahrtenNichtLesbar());

    l.setzen(QDate(2026, 4, 10));
    l.setzen(QDate(2026, 3, 10));
    EXPECT_EQ(l.widget->fahrtenLadungen(), 3);
    EXPECT_EQ(l.widget->vortagLadungen(), 3);
    EXPECT_EQ(l.widget->grenzenLadungen(), 3);
    EXPECT_EQ(l.welt.grenzenAufrufe, 3);
}

TEST(TimelineMonatsleisteLaden, runs_past_their_time_limit_give_roster_figures_and_the_note)
{
    Leiste l;
    const QMap<QString, VeylValue> tage{
        {QStringLiteral("20260305"), VeylValue(tag(VeylList{schicht("2026-03-05T06:00:00", "2026-03-05T14:00:00")}))}};
    l.setzen(QDate(2026, 3, 18), tage);
    l.warten();
    EXPECT_EQ(l.welt.fristen.ablaufen(), 1) << "only the runs are still open";
    ASSERT_TRUE(l.widget->zahlen().has_value());
    EXPECT_TRUE(l.widget->fahrtenNichtLesbar());
    EXPECT_EQ(l.widget->zahlen()->schichten, 1);
    EXPECT_TRUE(l.welt.log.contains(
        QStringLiteral("Monatsplan: Zugfahrten nicht lesbar: Zeitüberschreitung nach 20 Sekunden")));
    const auto* note = l.widget->findChild<QLabel*>(QStringLiteral("rcMonatFahrtenNichtLesbar"));
    ASSERT_NE(note, nullptr);

    // A late answer changes nothing; another month clears the flag.
    l.welt.fahrten.senden({});
    EXPECT_TRUE(l.widget->fahrtenNichtLesbar());
    l.setzen(QDate(2026, 4, 18));
    EXPECT_FALSE(l.widget->fahrtenNichtLesbar());
}

TEST(TimelineMonatsleisteLaden, failing_reads_write_their_lines_and_count_as_absent)
{
    Leiste l;
    l.welt.kaputt.insert(QStringLiteral("u1"));
    l.setzen(QDate(2026, 3, 18));
    l.welt.fahrten.scheitern("offline");
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return l.widget->zahlen().has_value(); }));
    EXPECT_TRUE(l.welt.log.contains(QStringLiteral("Monatsplan: Zugfahrten nicht lesbar: offline")));
    EXPECT_TRUE(l.welt.log.contains(QStringLiteral("Monatsplan: Vortag des Monats nicht lesbar: kaputt")));
    EXPECT_TRUE(l.widget->fahrtenNichtLesbar());
    EXPECT_EQ(l.welt.fristen.laufend(), 0) << "settled reads stop their limits";

    l.welt.sperre.scheitern("nope");
    EXPECT_FALSE(l.widget->gesperrt());
    EXPECT_TRUE(l.welt.log.contains(QStringLiteral("Monatssperre nicht lesbar: nope")));
}

TEST(TimelineMonatsleisteLaden, lock_follows_its_document)
{
    Leiste l;
    l.setzen(QDate(2026, 3, 18));
    struct Fall {
        const char* name;
        std::optional<VeylMap> daten;
        bool gesperrt;
    };
    const Fall faelle[] = {
        {"locked", VeylMap{{QStringLiteral("gesperrt"), true}}, true},
        {"false", VeylMap{{QStringLiteral("gesperrt"), false}}, false},
        {"text true is no lock", VeylMap{{QStringLiteral("gesperrt"), QStringLiteral("true")}}, false},
        {"locked again", VeylMap{{QStringLiteral("gesperrt"), true}}, true},
        {"no field", VeylMap{}, false},
        {"no document", std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        l.welt.sperre.senden(f.daten ? std::optional<VeylDocument>(VeylDocument(QStringLiteral("x"), QStringLiteral("202603"), *f.daten))
                                     : std::nullopt);
        EXPECT_EQ(l.widget->gesperrt(), f.gesperrt) << f.name;
        EXPECT_EQ(l.widget->findChild<QWidget*>(QStringLiteral("rcMonatGesperrt")) != nullptr, f.gesperrt) << f.name;
    }
}

TEST(TimelineMonatsleisteZahlen, figures_follow_the_days_but_not_later_runs)
{
    Leiste l;
    const DateTime ab = DateTime::local(2026, 3, 5, 8, 0);
    const DateTime an = DateTime::local(2026, 3, 5, 9, 0);
    VeylMap gemeldet = schicht("2026-03-05T06:00:00", "2026-03-05T14:00:00");
    gemeldet.insert(QStringLiteral("trainRuns"), VeylList{fahrt("4711", "2026-03-05T08:00:00", "2026-03-05T09:00:00")});
    QMap<QString, VeylValue> tage{
        {QStringLiteral("20260305"), VeylValue(tag(VeylList{gemeldet}))},
        {QStringLiteral("20260310"), VeylValue(tag(VeylList{VeylMap{}, VeylMap{}}, "storniert"))},
        {QStringLiteral("2026031x"), VeylValue(tag(VeylList{schicht("2026-03-11T06:00:00", "2026-03-11T14:00:00")}))},
    };
    l.setzen(QDate(2026, 3, 18), tage);
    l.welt.fahrten.senden({{geplant("r1", "u1", "4711", ab, an)}, 0});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return l.widget->zahlen().has_value(); }));
    EXPECT_EQ(l.widget->zahlen()->zugfahrten, 1) << "planned and reported count once";
    EXPECT_EQ(l.widget->zahlen()->ausfaelle, 2) << "a cancelled day with two shifts is two losses";
    EXPECT_EQ(l.widget->zahlen()->schichten, 1) << "the key that is no date adds nothing";

    // A run added later does not reach the figures; a new shift does.
    l.welt.fahrten.senden({{geplant("r1", "u1", "4711", ab, an), geplant("r2", "u1", "9", ab.add(std::chrono::hours(24)),
                                                                        an.add(std::chrono::hours(24)))},
                           0});
    tage.insert(QStringLiteral("20260312"), VeylValue(tag(VeylList{schicht("2026-03-12T06:00:00", "2026-03-12T14:00:00")})));
    l.setzen(QDate(2026, 3, 18), tage);
    EXPECT_EQ(l.widget->zahlen()->zugfahrten, 1);
    EXPECT_EQ(l.widget->zahlen()->schichten, 2);
}

TEST(TimelineMonatsleisteZahlen, exports_receive_employee_month_and_days)
{
    Leiste l;
    QStringList aufrufe;
    std::optional<EinsatzplanAnfrage> letzte;
    const auto merken = [&](const char* art) {
        return [&, art](const EinsatzplanAnfrage& a) {
            aufrufe.append(QString::fromLatin1(art));
            letzte = a;
        };
    };
    l.widget->setExporte({merken("ganz"), merken("zeitraum"), merken("tage")});
    const QMap<QString, VeylValue> tage{{QStringLiteral("20260305"), VeylValue(tag(VeylList{}, "frei"))}};
    l.setzen(QDate(2026, 3, 18), tage);
    for (const char* name : {"rcMonatExportGanz", "rcMonatExportZeitraum", "rcMonatExportTage"})
        l.widget->findChild<QPushButton*>(QLatin1String(name))->click();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("ganz"), QStringLiteral("zeitraum"), QStringLiteral("tage")}));
    ASSERT_TRUE(letzte && letzte->fahrer);
    EXPECT_EQ(letzte->fahrer->id, QStringLiteral("d1"));
    EXPECT_EQ(letzte->monat, QDate(2026, 3, 1));
    EXPECT_EQ(letzte->tage, tage);
    EXPECT_EQ(l.widget->findChild<QLabel*>(QStringLiteral("rcMonatName"))->text(), QStringLiteral("Anna Berg"));
}

// --- the day plan -----------------------------------------------------------------------

TEST(TimelineTagesplanRegeln, card_status)
{
    struct Fall {
        const char* name;
        std::optional<VeylMap> tag;
        const char* text;
        quint32 farbe;
    };
    const VeylMap ausfall = schicht(nullptr, nullptr, {{QStringLiteral("serviceType"), QStringLiteral("ausfall")}});
    const Fall faelle[] = {
        {"no document", std::nullopt, "Kein Dienst", 0xFF757575},
        {"urlaub wins over a cancelled shift", tag(VeylList{ausfall}, "urlaub"), "URLAUB", 0xFF2196F3},
        {"krank", tag(VeylList{}, "krank"), "KRANK", 0xFFF44336},
        {"frei", tag(VeylList{}, "frei"), "FREI", 0xFF4CAF50},
        {"storniert", tag(VeylList{}, "storniert"), "AUSFALL", 0xFFFF9800},
        {"none with a cancelled shift", tag(VeylList{VeylMap{}, ausfall}, "none"), "AUSFALL", 0xFFFF9800},
        {"wunschfrei", tag(VeylList{VeylMap{}}, "wunschfrei"), "DIENST", 0xFF673AB7},
        {"verfuegbar", tag(VeylList{}, "verfuegbar"), "DIENST", 0xFF673AB7},
        {"no status", tag(VeylList{VeylMap{}}), "DIENST", 0xFF673AB7},
    };
    for (const Fall& f : faelle) {
        const Tagesplan::StatusBild s = Tagesplan::status(f.tag ? &*f.tag : nullptr);
        EXPECT_EQ(s.text, QString::fromLatin1(f.text)) << f.name;
        EXPECT_EQ(s.farbe.rgba(), f.farbe) << f.name;
    }
}

TEST(TimelineTagesplanRegeln, shift_lines)
{
    VeylMap s = schicht(nullptr, "kaputt",
                        {{QStringLiteral("scheduleStartTime"), QStringLiteral("2026-03-05T06:30:00")},
                         {QStringLiteral("activity"), QStringLiteral("Rangieren")},
                         {QStringLiteral("clientName"), QStringLiteral("Kunde X")},
                         {QStringLiteral("travelAfter"), VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-05T15:00:00")},
                                                                 {QStringLiteral("route"), QStringLiteral("Bonn - Köln")}}},
                         {QStringLiteral("contactName"), QStringLiteral("Herr Maier")},
                         {QStringLiteral("remarks"), QStringLiteral("  Lok defekt ")},
                         {QStringLiteral("employeeRemarks"), QStringLiteral("   ")}});
    VeylList fahrten{fahrt("4711", nullptr, nullptr, "Köln", nullptr),
                     VeylMap{{QStringLiteral("serviceType"), QStringLiteral("gastfahrtInnerhalb")},
                             {QStringLiteral("locoNumber"), QStringLiteral("185")}}};
    fahrten[0].mapPtr()->insert(QStringLiteral("locoNumber"), QStringLiteral("185 123"));
    s.insert(QStringLiteral("trainRuns"), fahrten);
    s.insert(QStringLiteral("pauseEntries"),
             VeylList{VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-05T09:00:00")},
                              {QStringLiteral("endTime"), QStringLiteral("2026-03-05T09:30:00")}},
                      VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-05T12:00:00")}}});
    const QList<Tagesplan::Schicht> liste = Tagesplan::schichten(tag(VeylList{s}));
    ASSERT_EQ(liste.size(), 1);
    const Tagesplan::Schicht& z = liste[0];
    EXPECT_EQ(z.zeiten, QStringLiteral("06:30 - --:--"));
    EXPECT_EQ(z.taetigkeit, QStringLiteral("RANGIEREN"));
    EXPECT_EQ(z.kunde, QStringLiteral("Kunde X"));
    EXPECT_EQ(z.anreise, QString());
    EXPECT_EQ(z.abreise, QStringLiteral("Abreise: Bonn - Köln"));
    ASSERT_EQ(z.fahrten.size(), 2);
    EXPECT_EQ(z.fahrten[0].titel, QStringLiteral("Zug 4711"));
    EXPECT_EQ(z.fahrten[0].strecke, QStringLiteral("Köln → ?"));
    EXPECT_EQ(z.fahrten[0].lok, QStringLiteral("🚂 185 123"));
    EXPECT_TRUE(z.fahrten[1].gastfahrt);
    EXPECT_EQ(z.fahrten[1].titel, QStringLiteral("Gastfahrt (Schicht)"));
    EXPECT_EQ(z.fahrten[1].lok, QString()) << "no locomotive on a guest ride";
    EXPECT_EQ(z.pausen, QStringLiteral("Pausen: 09:00-09:30, 12:00-?"));
    EXPECT_EQ(z.kontakt, QStringLiteral("Kontakt: Herr Maier "));
    EXPECT_EQ(z.bemerkungen, QStringLiteral("Lok defekt"));

    // Travel kept on the day of an older document makes one shift.
    const VeylMap alt{{QStringLiteral("travelBefore"),
                       VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-05T05:00:00")}}}};
    const QList<Tagesplan::Schicht> altListe = Tagesplan::schichten(alt);
    ASSERT_EQ(altListe.size(), 1);
    EXPECT_EQ(altListe[0].zeiten, QStringLiteral("--:-- - --:--"));
    EXPECT_EQ(altListe[0].anreise, QStringLiteral("Anreise: unbekannt"));

    EXPECT_EQ(Tagesplan::gespeichert(VeylMap{{QStringLiteral("lastSavedAt"), QStringLiteral("2026-03-05T17:42:10")}}),
              QStringLiteral("💾 17:42"));
    EXPECT_EQ(Tagesplan::gespeichert(VeylMap{{QStringLiteral("lastSavedAt"), QStringLiteral("gestern")}}), QString());
}

struct Plan {
    Welt welt;
    std::unique_ptr<TimelineTagesplan> widget;
    QList<TrainDriver> fahrerListe{fahrer("d1", "Anna", "Berg", "u1"), fahrer("d2", "Bernd", "Kurz", ""),
                                   fahrer("d3", "Cora", "Lind", " u3 ")};

    Plan() { widget = std::make_unique<TimelineTagesplan>(welt.quellen()); }
    QStringList status() const
    {
        QStringList texte;
        for (const QLabel* l : widget->findChildren<QLabel*>(QStringLiteral("tagesplanStatus")))
            texte.append(l->text());
        return texte;
    }
};

TEST(TimelineTagesplanAnzeige, reads_each_account_once_and_shows_every_driver)
{
    Plan p;
    p.welt.tagDokumente.insert(QStringLiteral("u1|20260305"),
                               tag(VeylList{schicht("2026-03-05T06:00:00", "2026-03-05T14:00:00")}, "none"));
    p.welt.tagDokumente.insert(QStringLiteral("u3|20260305"), tag(VeylList{}, "urlaub"));
    p.widget->setEingaben(std::nullopt, QDate(2026, 3, 5), p.fahrerListe);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return p.widget->geladen().has_value(); }));
    QStringList gelesen = p.welt.tagLesungen;
    gelesen.sort();
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("u1|20260305"), QStringLiteral("u3|20260305")}))
        << "no read for the driver without account";
    EXPECT_EQ(p.status(), (QStringList{QStringLiteral("DIENST"), QStringLiteral("Kein Dienst"), QStringLiteral("URLAUB")}));
    EXPECT_EQ(p.widget->findChildren<QWidget*>(QStringLiteral("tagesplanKeineEintraege")).size(), 1);
    EXPECT_EQ(p.welt.fristen.laufend(), 0);

    // The same key loads nothing again; a chosen employee narrows the list.
    p.widget->setEingaben(std::nullopt, QDate(2026, 3, 5), p.fahrerListe);
    EXPECT_EQ(p.welt.tagLesungen.size(), 2);
    p.widget->setEingaben(p.fahrerListe[0], QDate(2026, 3, 5), p.fahrerListe);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return p.widget->geladen().has_value(); }));
    EXPECT_EQ(p.status(), QStringList{QStringLiteral("DIENST")});

    p.widget->setEingaben(fahrer("d9", "X", "Y", "u9"), QDate(2026, 3, 5), p.fahrerListe);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return p.widget->geladen().has_value(); }));
    EXPECT_EQ(p.widget->findChild<QLabel*>(QStringLiteral("tagesplanLeer"))->text(), QStringLiteral("Keine Fahrer gefunden."));
}

TEST(TimelineTagesplanAnzeige, a_hanging_read_ends_at_the_limit_and_a_failing_one_is_logged)
{
    Plan p;
    p.welt.haengend.insert(QStringLiteral("u1"));
    p.welt.kaputt.insert(QStringLiteral("u3"));
    p.fahrerListe.append(fahrer("d4", "Dora", "Mai", "u4"));
    p.welt.tagDokumente.insert(QStringLiteral("u4|20260305"), tag(VeylList{}, "frei"));
    p.widget->setEingaben(std::nullopt, QDate(2026, 3, 5), p.fahrerListe);
    EXPECT_TRUE(veyl::testing::waitUntil([&] { return p.welt.log.size() == 1; }));
    EXPECT_FALSE(p.widget->geladen().has_value());
    EXPECT_NE(p.widget->findChild<QWidget*>(QStringLiteral("tagesplanLaedt")), nullptr);
    EXPECT_EQ(p.welt.log[0], QStringLiteral("Tagesplan: Laden für u3 fehlgeschlagen: kaputt"));

    EXPECT_EQ(p.welt.fristen.ablaufen(), 1);
    ASSERT_TRUE(p.widget->geladen().has_value());
    EXPECT_EQ(p.widget->geladen()->keys(), QStringList{QStringLiteral("u4")});
    EXPECT_EQ(p.welt.log.last(),
              QStringLiteral("Tagesplan: Timeout/Fehler beim Laden der Tagesdaten: Zeitüberschreitung nach 20 Sekunden"));
    EXPECT_EQ(p.status(), (QStringList{QStringLiteral("Kein Dienst"), QStringLiteral("Kein Dienst"),
                                       QStringLiteral("Kein Dienst"), QStringLiteral("FREI")}));
}

TEST(TimelineTagesplanAnzeige, pdf_buttons_and_expanding)
{
    Plan p;
    const VeylMap dokument = tag(VeylList{schicht("2026-03-05T06:00:00", "2026-03-05T14:00:00"),
                                          schicht("2026-03-05T18:00:00", "2026-03-05T22:00:00")});
    p.welt.tagDokumente.insert(QStringLiteral("u1|20260305"), dokument);
    QList<std::pair<QString, std::optional<int>>> berichte;
    p.widget->setTagesbericht([&](const TrainDriver& f, const VeylMap& t, std::optional<int> i) {
        EXPECT_EQ(t, dokument);
        berichte.append({f.id, i});
    });
    p.widget->setEingaben(p.fahrerListe[0], QDate(2026, 3, 5), p.fahrerListe);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return p.widget->geladen().has_value(); }));
    auto* tagPdf = p.widget->findChild<QToolButton*>(QStringLiteral("tagesplanPdfTag"));
    ASSERT_NE(tagPdf, nullptr);
    EXPECT_EQ(tagPdf->toolTip(), QStringLiteral("Gesamt-Tagesbericht (PDF)"));
    tagPdf->click();
    const QList<QToolButton*> schichtPdf = p.widget->findChildren<QToolButton*>(QStringLiteral("tagesplanPdfSchicht"));
    ASSERT_EQ(schichtPdf.size(), 2);
    EXPECT_EQ(schichtPdf[1]->toolTip(), QStringLiteral("Schichtbericht (PDF)"));
    schichtPdf[1]->click();
    EXPECT_EQ(berichte, (QList<std::pair<QString, std::optional<int>>>{{QStringLiteral("d1"), std::nullopt},
                                                                         {QStringLiteral("d1"), 1}}));

    auto* koerper = p.widget->findChild<QWidget*>(QStringLiteral("tagesplanKoerper"));
    EXPECT_TRUE(koerper->isVisibleTo(p.widget.get()));
    p.widget->findChild<QPushButton*>(QStringLiteral("tagesplanName"))->click();
    EXPECT_FALSE(koerper->isVisibleTo(p.widget.get()));
}

// --- over the stores --------------------------------------------------------------------

class TimelineMonatSpeicher : public veyl::testing::StoreSuite {
protected:
    TimelineMonatSpeicher()
    {
        for (const char* user : {"u1", "disp"})
            seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
        const QString tage = QStringLiteral("users/u1/dailyEntries");
        seed(tage, QStringLiteral("20260228"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("date"), "20260228"}, {QStringLiteral("dayStatus"), "frei"}});
        seed(tage, QStringLiteral("20260305"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("date"), "20260305"}, {QStringLiteral("dayStatus"), "krank"}});
        seed(tage, QStringLiteral("20260401"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("date"), "20260401"}, {QStringLiteral("dayStatus"), "urlaub"}});
        seed(QStringLiteral("users/u1/dienstplan_sperren"), QStringLiteral("202603"),
             {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("gesperrt"), true}});
    }
    void SetUp() override
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store());
    }
    void TearDown() override { compat::LegacyDi::clear(); }

    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(TimelineMonatSpeicher, month_sidebar_and_day_plan_read_the_stored_days_and_lock)
{
    TimelineMonatQuellen quellen = timelineMonatQuellen(compat::Ruduvuza(&sitzung));
    QStringList log;
    quellen.log = [&log](const QString& text) { log.append(text); };
    const TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");

    TimelineMonatsraster raster(quellen);
    raster.setEingaben(anna, QDate(2026, 3, 18), {anna});
    ASSERT_TRUE(veyl::testing::waitUntil(
        [&] { return !raster.tage().isEmpty() && raster.leiste()->zahlen() && raster.leiste()->gesperrt(); }))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(raster.tage().keys(), QStringList{QStringLiteral("20260305")});
    EXPECT_EQ(raster.leiste()->zahlen()->krankTage, 1);
    EXPECT_FALSE(raster.leiste()->fahrtenNichtLesbar());
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();

    TimelineTagesplan plan(quellen);
    plan.setEingaben(std::nullopt, QDate(2026, 4, 1), {anna, fahrer("d2", "Bernd", "Kurz", "u9")});
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return plan.geladen().has_value(); }));
    EXPECT_EQ(plan.geladen()->keys(), QStringList{QStringLiteral("u1")});
    EXPECT_EQ(plan.geladen()->value(QStringLiteral("u1")).value(u"dayStatus"), VeylValue("urlaub"));
}

TEST(TimelineMonatQuellenFrist, a_dropped_limit_never_fires_a_kept_one_fires_once)
{
    const TimelineMonatQuellen quellen = timelineMonatQuellen(compat::Ruduvuza());
    int abgebrochen = 0, gehalten = 0;
    {
        VeylSubscription weg = quellen.frist(std::chrono::milliseconds(0), [&] { ++abgebrochen; });
    }
    VeylSubscription bleibt = quellen.frist(std::chrono::milliseconds(0), [&] { ++gehalten; });
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return gehalten == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(gehalten, 1);
    EXPECT_EQ(abgebrochen, 0);
    bleibt.cancel(); // after firing: harmless
}

INSTANTIATE_TEST_SUITE_P(Stores, TimelineMonatSpeicher, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// --- pictures ----------------------------------------------------------------------------

VeylMap beispielTag(const char* datum, const char* kunde, int fahrten, const char* status = nullptr)
{
    const QString d = QString::fromLatin1(datum);
    VeylMap s{{QStringLiteral("startTime"), d + QStringLiteral("T06:00:00")},
              {QStringLiteral("endTime"), d + QStringLiteral("T14:30:00")},
              {QStringLiteral("evuCustomer"), QString::fromUtf8(kunde)},
              {QStringLiteral("serviceType"), QStringLiteral("tf")},
              {QStringLiteral("activity"), QStringLiteral("Zugfahrt")}};
    VeylList liste;
    for (int i = 0; i < fahrten; ++i) {
        VeylMap f = fahrt(QByteArray::number(47110 + i).constData(), nullptr, nullptr, "Köln Gremberg", "Mannheim Rbf");
        f.insert(QStringLiteral("locoNumber"), QStringLiteral("185 12%1").arg(i));
        liste.push_back(f);
    }
    s.insert(QStringLiteral("trainRuns"), liste);
    return tag(VeylList{s}, status);
}

TEST(TimelineMonatBild, renders_month_grid_and_day_plan_light_and_dark)
{
    const QString ordner = QStringLiteral(VEYL_TIMELINE_MONAT_DIR);
    QDir().mkpath(ordner);
    for (const auto& [modus, name] : {std::pair{VeylThemeMode::light, "light"}, std::pair{VeylThemeMode::dark, "dark"}}) {
        VeylThemeConfig config;
        config.themeMode = modus;
        VeylThemeController controller(config);
        controller.apply();

        for (const auto& [breite, form] : {std::pair{1400, "wide"}, std::pair{600, "narrow"}}) {
            Welt welt;
            TimelineMonatsraster raster(welt.quellen());
            raster.resize(breite, 900);
            const TrainDriver anna = fahrer("d1", "Anna", "Berg", "u1");
            raster.setEingaben(anna, QDate(2026, 3, 18), {anna});
            welt.tage.senden({plannerTag(QStringLiteral("20260302"), beispielTag("2026-03-02", "DB Cargo", 2)),
                              plannerTag(QStringLiteral("20260303"), beispielTag("2026-03-03", "Captrain", 5)),
                              plannerTag(QStringLiteral("20260304"), tag(VeylList{}, "urlaub")),
                              plannerTag(QStringLiteral("20260305"), tag(VeylList{}, "krank")),
                              plannerTag(QStringLiteral("20260306"), beispielTag("2026-03-06", "RheinCargo", 1, "storniert")),
                              plannerTag(QStringLiteral("20260307"), tag(VeylList{}, "frei")),
                              plannerTag(QStringLiteral("20260308"), tag(VeylList{}, "wunschfrei")),
                              plannerTag(QStringLiteral("20260318"), beispielTag("2026-03-18", "DB Cargo", 3))});
            welt.fahrten.senden({});
            welt.sperre.senden(VeylDocument(QStringLiteral("x"), QStringLiteral("202603"),
                                            VeylMap{{QStringLiteral("gesperrt"), true}}));
            raster.show();
            EXPECT_TRUE(veyl::testing::waitUntil([&] { return raster.leiste()->zahlen().has_value(); }));
            QApplication::processEvents();
            EXPECT_TRUE(raster.grab().save(ordner + QStringLiteral("/month_grid_%1_%2.png").arg(QLatin1String(form), QLatin1String(name))));
            if (breite == 1400) {
                std::unique_ptr<QDialog> dialog(
                    raster.detailZeigen(QDate(2026, 3, 3), raster.tage().value(QStringLiteral("20260303")).toMap()));
                dialog->setAttribute(Qt::WA_DeleteOnClose, false);
                dialog->show();
                QApplication::processEvents();
                EXPECT_TRUE(dialog->grab().save(ordner + QStringLiteral("/day_detail_%1.png").arg(QLatin1String(name))));
            }
        }

        Welt welt;
        VeylMap erster = beispielTag("2026-03-18", "DB Cargo", 2);
        VeylMap ersteSchicht = erster.value(u"shifts").toList()[0].toMap();
        ersteSchicht.insert(QStringLiteral("travelBefore"),
                            VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-18T04:30:00")},
                                    {QStringLiteral("route"), QStringLiteral("Köln Hbf - Gremberg")}});
        ersteSchicht.insert(QStringLiteral("pauseEntries"),
                            VeylList{VeylMap{{QStringLiteral("startTime"), QStringLiteral("2026-03-18T10:00:00")},
                                             {QStringLiteral("endTime"), QStringLiteral("2026-03-18T10:30:00")}}});
        ersteSchicht.insert(QStringLiteral("contactName"), QStringLiteral("Herr Maier"));
        ersteSchicht.insert(QStringLiteral("contactPhone"), QStringLiteral("0221 123456"));
        ersteSchicht.insert(QStringLiteral("remarks"), QStringLiteral("Lok mit Bremsstörung übernommen"));
        ersteSchicht.insert(QStringLiteral("employeeRemarks"), QStringLiteral("Verspätung 20 min"));
        erster.insert(QStringLiteral("shifts"), VeylList{ersteSchicht});
        welt.tagDokumente.insert(QStringLiteral("u1|20260318"), erster);
        VeylMap zweiter = beispielTag("2026-03-18", "Captrain", 1, "storniert");
        zweiter.insert(QStringLiteral("lastSavedAt"), QStringLiteral("2026-03-17T18:05:00"));
        welt.tagDokumente.insert(QStringLiteral("u3|20260318"), zweiter);
        TimelineTagesplan plan(welt.quellen());
        plan.resize(900, 900);
        plan.setEingaben(std::nullopt, QDate(2026, 3, 18),
                         {fahrer("d1", "Anna", "Berg", "u1"), fahrer("d2", "Bernd", "Kurz", ""),
                          fahrer("d3", "Cora", "Lind", "u3")});
        EXPECT_TRUE(veyl::testing::waitUntil([&] { return plan.geladen().has_value(); }));
        plan.show();
        QApplication::processEvents();
        EXPECT_TRUE(plan.grab().save(ordner + QStringLiteral("/day_plan_%1.png").arg(QLatin1String(name))));
    }
}

} // namespace
} // namespace timeline_monat_test
