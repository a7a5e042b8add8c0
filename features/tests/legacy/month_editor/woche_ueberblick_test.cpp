// The week around the month editor's chosen day: its figures from the month
// days, the form and the days read outside the loaded month, and the status
// line with its chips.
#include "legacy/month_editor/woche_ueberblick.h"

#include "legacy/month_editor/monats_editor_stand.h"
#include "legacy/month_editor/woche_statuszeile.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_data.h"
#include "errors/errors.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "latch.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veyl::legacy::month_editor::woche_ueberblick_test {
namespace {

using namespace std::chrono_literals;
using day_document::DayData;
using day_document::DayStatus;
using ::veyl::roster_admin::RequestType;
using ::veyl::roster_admin::TimeOffRequest;
using ::veyl::roster_admin::WochenDatenStand;
using ::veyl::roster_admin::WochenKennzahlen;
using ::veyl::roster_admin::WochenLage;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::sessionOf;

QString wutZeit(const QDate& tag, int stunde)
{
    return DateTime::local(tag.year(), tag.month(), tag.day(), stunde).toIso8601String();
}

VeylMap wutTag(const QDate& tag, int von, int bis, const char* status = "none")
{
    VeylMap schicht{{QStringLiteral("scheduleStartTime"), wutZeit(tag, von)},
                    {QStringLiteral("scheduleEndTime"), wutZeit(tag, bis)}};
    return VeylMap{{QStringLiteral("dayStatus"), status}, {QStringLiteral("shifts"), VeylList{schicht}}};
}

// What the day read answers and what it was asked.
struct WocheSkript {
    bool fehlt = false;
    bool warten = false;
    std::shared_ptr<Latch> sperre;
    ::veyl::legacy::roster_admin::TageKarte tage;
    QList<std::tuple<QString, QDate, QDate>> anfragen;
};

QCoro::Task<::veyl::legacy::roster_admin::TageKarte> wutLesen(std::shared_ptr<WocheSkript> s, QString uid, DateTime von,
                                                              DateTime bis)
{
    s->anfragen.append({uid, von.date(), bis.date()});
    if (s->warten) {
        s->sperre = std::make_shared<Latch>();
        const std::shared_ptr<Latch> sperre = s->sperre;
        co_await LatchWait{sperre.get()};
    }
    if (s->fehlt)
        throw VeylError(QStringLiteral("Tage gesperrt"));
    co_return s->tage;
}

class FakeSeiteWoche : public MonatsEditorSeite {
public:
    FakeSeiteWoche() : m_daten(compat::Ruduvuza(&sitzung)) {}

    MonatsEditorStand& stand() override { return m_stand; }
    const ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten& daten() const override { return m_daten; }
    QWidget* seitenWidget() override { return &m_widget; }
    DateTime jetzt() const override { return DateTime::local(2025, 3, 19, 12); }
    bool angezeigt() const override { return gezeigt; }
    void tagGewaehlt(const DateTime&, const DateTime&) override {}
    void tagBeobachten(const DateTime&) override {}
    void monatLaden(const DateTime&) override {}
    QCoro::Task<void> tagSpeichern() override { co_return; }
    bool ungespeichert() const override { return false; }
    QList<std::optional<QString>> schichtTexte() const override { return {}; }
    int warnungenAnzahl() override { return 0; }
    QCoro::Task<void> zugfahrtPlanen(ZugfahrtRolle) override { co_return; }
    QCoro::Task<void> tagesberichtExportieren(std::optional<int>) override { co_return; }

    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    bool gezeigt = true;

private:
    MonatsEditorStand m_stand;
    ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten m_daten;
    QWidget m_widget;
};

class WochenUeberblickTest : public ::testing::Test {
protected:
    WochenUeberblickTest()
    {
        seite.stand().selectedUser.id = QStringLiteral("anna");
        seite.stand().firstLoadPending = false;
        seite.stand().monthLoadsRunning = 0;
        ueberblick.setAntraegeOeffnen([this] { ++antraegeGeoeffnet; });
    }

    void monat(int jahr, int monat) { seite.stand().loadedMonth = QDate(jahr, monat, 1); }
    void monatsTag(const QDate& tag, const VeylMap& roh)
    {
        seite.stand().monthDays.insert(MonatsEditorStand::tagSchluessel(tag), DayData::fromJson(roh));
    }
    void waehle(const QDate& tag) { seite.stand().selectedDay = DateTime::local(tag.year(), tag.month(), tag.day()); }
    std::unique_ptr<WochenStatuszeile> zeile() { return std::unique_ptr<WochenStatuszeile>(ueberblick.statuszeile()); }
    QString label(const WochenStatuszeile& z, const char* schluessel)
    {
        StatusChip* c = z.chip(QString::fromLatin1(schluessel));
        return c ? c->inhalt().label : QStringLiteral("<kein Chip>");
    }

    FakeSeiteWoche seite;
    std::shared_ptr<WocheSkript> skript = std::make_shared<WocheSkript>();
    WochenUeberblick ueberblick{seite,
                                [s = skript](QString uid, DateTime von, DateTime bis) {
                                    return wutLesen(s, std::move(uid), von, bis);
                                }};
    int antraegeGeoeffnet = 0;
};

// The case: on the Wednesday of the current week an ended Monday
// shift of 8 hours and a Friday shift of 8 hours.
TEST_F(WochenUeberblickTest, a_week_inside_the_loaded_month_computes_at_once)
{
    monat(2025, 3);
    monatsTag(QDate(2025, 3, 17), wutTag(QDate(2025, 3, 17), 6, 14));
    monatsTag(QDate(2025, 3, 21), wutTag(QDate(2025, 3, 21), 6, 14));
    waehle(QDate(2025, 3, 19));
    const auto [kennzahlen, stand] = ueberblick.kennzahlen(QStringLiteral("anna"), QDate(2025, 3, 19));
    EXPECT_EQ(stand, WochenDatenStand::geladen);
    ASSERT_TRUE(kennzahlen);
    EXPECT_EQ(kennzahlen->lage, WochenLage::laufend);

    const auto z = zeile();
    EXPECT_EQ(z->objectName(), QStringLiteral("wochenStatuszeile"));
    EXPECT_EQ(label(*z, "statuszeile.schichten"), QStringLiteral("1 von 2 Schichten"));
    EXPECT_EQ(label(*z, "statuszeile.stunden"), QStringLiteral("8 von 16 h"));
    EXPECT_EQ(label(*z, "statuszeile.frei"), QStringLiteral("0 frei"));
    EXPECT_EQ(label(*z, "statuszeile.bereitschaft"), QStringLiteral("0 Bereitschaften"));
    EXPECT_EQ(z->chip(QStringLiteral("statuszeile.schichten"))->inhalt().tooltip.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("KW 12 · 17.3.–23.3."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(skript->anfragen.isEmpty());
}

TEST_F(WochenUeberblickTest, unsaved_edits_of_the_chosen_day_change_the_figures)
{
    monat(2025, 3);
    monatsTag(QDate(2025, 3, 21), wutTag(QDate(2025, 3, 21), 6, 14));
    waehle(QDate(2025, 3, 21));
    seite.stand().dayData = std::make_shared<DayData>(DayData::fromJson(wutTag(QDate(2025, 3, 21), 6, 18)));
    const auto z = zeile();
    EXPECT_EQ(label(*z, "statuszeile.stunden"), QStringLiteral("0 von 12 h"));
}

TEST_F(WochenUeberblickTest, a_week_reaching_into_the_previous_month_reads_its_days_once)
{
    monat(2025, 4);
    waehle(QDate(2025, 4, 2));
    skript->tage.insert({QStringLiteral("20250331"), wutTag(QDate(2025, 3, 31), 6, 14)});
    skript->warten = true;

    EXPECT_EQ(label(*zeile(), "statuszeile.schichten"), QStringLiteral("Woche wird geladen …"));
    // A second build before the read starts schedules nothing more.
    zeile();
    QCoreApplication::processEvents();
    ASSERT_EQ(skript->anfragen.size(), 1);
    EXPECT_EQ(skript->anfragen[0], std::make_tuple(QStringLiteral("anna"), QDate(2025, 3, 31), QDate(2025, 3, 31)));
    EXPECT_EQ(ueberblick.ladeSchluessel(), QStringLiteral("anna|20250331|20250331"));
    // While the read is in flight, building again starts no second one.
    zeile();
    QCoreApplication::processEvents();
    EXPECT_EQ(skript->anfragen.size(), 1);

    skript->sperre->release();
    EXPECT_EQ(seite.stand().weekLoadedKey, QStringLiteral("anna|20250331|20250331"));
    EXPECT_FALSE(ueberblick.ladeSchluessel());
    EXPECT_TRUE(seite.stand().weekDays.contains(QStringLiteral("20250331")));
    const auto z = zeile();
    // The week lies ahead of the reference time (19 March).
    EXPECT_EQ(label(*z, "statuszeile.schichten"), QStringLiteral("1 Schicht geplant"));
    EXPECT_EQ(label(*z, "statuszeile.stunden"), QStringLiteral("8 h geplant"));
    QCoreApplication::processEvents();
    EXPECT_EQ(skript->anfragen.size(), 1);
}

TEST_F(WochenUeberblickTest, a_failed_read_shows_the_incomplete_week_until_a_tap_reads_again)
{
    monat(2025, 4);
    waehle(QDate(2025, 4, 2));
    skript->fehlt = true;
    zeile();
    QCoreApplication::processEvents();
    ASSERT_EQ(skript->anfragen.size(), 1);
    EXPECT_EQ(ueberblick.fehlerSchluessel(), QStringLiteral("anna|20250331|20250331"));

    auto z = zeile();
    StatusChip* chip = z->chip(QStringLiteral("statuszeile.schichten"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->inhalt().label, QStringLiteral("Woche unvollständig"));
    EXPECT_EQ(chip->inhalt().farbe, ChipFarbe::warnung);
    EXPECT_TRUE(chip->hatAktion());
    EXPECT_GE(chip->sizeHint().height(), 48);
    EXPECT_GE(chip->sizeHint().width(), 48);
    // Building again does not read again.
    zeile();
    QCoreApplication::processEvents();
    EXPECT_EQ(skript->anfragen.size(), 1);

    skript->fehlt = false;
    QTest::mouseClick(chip, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(skript->anfragen.size(), 2);
    EXPECT_FALSE(ueberblick.fehlerSchluessel());
    EXPECT_EQ(seite.stand().weekLoadedKey, QStringLiteral("anna|20250331|20250331"));
    EXPECT_EQ(label(*zeile(), "statuszeile.schichten"), QStringLiteral("0 Schichten geplant"));
}

TEST_F(WochenUeberblickTest, a_read_for_a_previous_employee_is_dropped)
{
    monat(2025, 4);
    waehle(QDate(2025, 4, 2));
    skript->warten = true;
    zeile();
    QCoreApplication::processEvents();
    ASSERT_EQ(skript->anfragen.size(), 1);

    ueberblick.neuerMitarbeiter();
    seite.stand().selectedUser.id = QStringLiteral("bert");
    skript->sperre->release();
    EXPECT_FALSE(seite.stand().weekLoadedKey);
    EXPECT_TRUE(seite.stand().weekDays.isEmpty());
}

TEST_F(WochenUeberblickTest, a_new_employee_clears_the_week_extras_and_every_key)
{
    seite.stand().weekDays.insert(QStringLiteral("20250331"), DayData());
    seite.stand().weekLoadedKey = QStringLiteral("anna|20250331|20250331");
    ueberblick.neuerMitarbeiter();
    EXPECT_TRUE(seite.stand().weekDays.isEmpty());
    EXPECT_FALSE(seite.stand().weekLoadedKey);
    EXPECT_FALSE(ueberblick.ladeSchluessel());
    EXPECT_FALSE(ueberblick.fehlerSchluessel());
}

TEST_F(WochenUeberblickTest, nothing_is_read_while_the_first_month_load_is_pending)
{
    seite.stand().firstLoadPending = true;
    waehle(QDate(2025, 4, 2));
    EXPECT_EQ(ueberblick.kennzahlen(QStringLiteral("anna"), QDate(2025, 4, 2)).second, WochenDatenStand::laedt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(skript->anfragen.isEmpty());

    // No month loaded and no load running: the whole week is read.
    seite.stand().firstLoadPending = false;
    ueberblick.kennzahlen(QStringLiteral("anna"), QDate(2025, 4, 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(skript->anfragen.size(), 1);
    EXPECT_EQ(skript->anfragen[0], std::make_tuple(QStringLiteral("anna"), QDate(2025, 3, 31), QDate(2025, 4, 6)));
}

TEST_F(WochenUeberblickTest, the_loaded_month_and_the_missing_days)
{
    EXPECT_FALSE(ueberblick.imGeladenenMonat(QDate(2025, 3, 1)));
    monat(2025, 3);
    EXPECT_TRUE(ueberblick.imGeladenenMonat(QDate(2025, 3, 31)));
    EXPECT_FALSE(ueberblick.imGeladenenMonat(QDate(2024, 3, 31)));
    EXPECT_EQ(ueberblick.fehlendeTage(WochenKennzahlen::tageDerWoche(QDate(2025, 3, 31))),
              (QList<QDate>{QDate(2025, 4, 1), QDate(2025, 4, 2), QDate(2025, 4, 3), QDate(2025, 4, 4),
                            QDate(2025, 4, 5), QDate(2025, 4, 6)}));
    EXPECT_EQ(WochenUeberblick::nachladeSchluessel(QStringLiteral("u"), {QDate(2025, 4, 1), QDate(2025, 4, 6)}),
              QStringLiteral("u|20250401|20250406"));
}

TEST_F(WochenUeberblickTest, day_chips_show_the_status_and_open_requests_to_those_who_may_see_them)
{
    monat(2025, 3);
    waehle(QDate(2025, 3, 19));
    monatsTag(QDate(2025, 3, 19), wutTag(QDate(2025, 3, 19), 6, 14, "krank"));
    TimeOffRequest krank;
    krank.userId = QStringLiteral("anna");
    krank.type = RequestType::krank;
    krank.startDate = DateTime::local(2025, 3, 18);
    krank.endDate = DateTime::local(2025, 3, 20);
    TimeOffRequest urlaub = krank;
    urlaub.type = RequestType::urlaub;
    seite.stand().openRequests = {krank, urlaub};

    auto z = zeile();
    ASSERT_NE(z->chip(QStringLiteral("statuszeile.tag")), nullptr);
    EXPECT_EQ(label(*z, "statuszeile.tag"), QStringLiteral("Krank"));
    EXPECT_TRUE(z->chip(QStringLiteral("statuszeile.tag"))->inhalt().betont);
    EXPECT_EQ(z->chip(QStringLiteral("statuszeile.tag"))->inhalt().tooltip,
              QStringLiteral("Tagesstatus am Mittwoch, 19. März."));
    EXPECT_EQ(label(*z, "statuszeile.antrag.urlaub"), QStringLiteral("Urlaub beantragt"));
    EXPECT_EQ(label(*z, "statuszeile.antrag.krank"), QStringLiteral("Krankmeldung offen"));
    // The day chips stand before the week chips.
    const QList<StatusChip*> chips = z->chips();
    ASSERT_GE(chips.size(), 4);
    EXPECT_EQ(chips[0]->objectName(), QStringLiteral("statuszeile.tag"));
    EXPECT_EQ(chips[1]->objectName(), QStringLiteral("statuszeile.antrag.urlaub"));
    EXPECT_EQ(chips[2]->objectName(), QStringLiteral("statuszeile.antrag.krank"));

    QTest::mouseClick(z->chip(QStringLiteral("statuszeile.antrag.urlaub")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(antraegeGeoeffnet, 1);

    // A team lead may not manage: the sick day is a duty day, no sick report.
    seite.sitzung.set(sessionOf("t1", "tl", {VeylRole::teamLead}));
    z = zeile();
    EXPECT_EQ(z->chip(QStringLiteral("statuszeile.tag")), nullptr);
    EXPECT_EQ(z->chip(QStringLiteral("statuszeile.antrag.krank")), nullptr);
    EXPECT_NE(z->chip(QStringLiteral("statuszeile.antrag.urlaub")), nullptr);
}

TEST_F(WochenUeberblickTest, without_employee_or_day_the_line_is_empty_and_keeps_its_height)
{
    seite.stand().selectedUser.id.clear();
    waehle(QDate(2025, 3, 19));
    const auto z = zeile();
    EXPECT_TRUE(z->chips().isEmpty());
    EXPECT_EQ(z->height(), WochenStatuszeile::hoehe(z.get()));
    EXPECT_GE(WochenStatuszeile::hoehe(z.get()), 48);
}

// ---- chip texts -------------------------------------------------------------------

TEST(WochenChipsTest, labels_follow_the_position_of_the_week_and_tooltips_list_the_days)
{
    const VeylLocalizations& t = veylGermanTexts();
    WochenKennzahlen k;
    k.montag = QDate(2025, 3, 17);
    k.kalenderwoche = 12;
    k.schichten = 1;
    k.geplanteZeit = 7h + 30min;
    k.freieTage = {QDate(2025, 3, 22)};
    k.wunschfreiTage = {QDate(2025, 3, 23)};
    k.bereitschaftsTage = {QDate(2025, 3, 18)};
    k.bereitschaftsZeit = 8h;

    struct Fall {
        WochenLage lage;
        const char* schichten;
        const char* stunden;
    };
    const Fall faelle[] = {
        {WochenLage::kommend, "1 Schicht geplant", "7,5 h geplant"},
        {WochenLage::laufend, "0 von 1 Schicht", "0 von 7,5 h"},
        {WochenLage::vorbei, "1 Schicht", "7,5 h"},
    };
    for (const Fall& fall : faelle) {
        k.lage = fall.lage;
        const std::vector<StatusChipInhalt> chips = wocheChips(k, WochenDatenStand::geladen, t);
        ASSERT_EQ(chips.size(), 4u);
        EXPECT_EQ(chips[0].label, QString::fromUtf8(fall.schichten));
        EXPECT_EQ(chips[1].label, QString::fromUtf8(fall.stunden));
        EXPECT_EQ(chips[0].farbe, ChipFarbe::dienst);
    }
    const std::vector<StatusChipInhalt> chips = wocheChips(k, WochenDatenStand::geladen, t);
    EXPECT_EQ(chips[2].label, QStringLiteral("2 frei"));
    EXPECT_EQ(chips[2].farbe, ChipFarbe::frei);
    EXPECT_TRUE(chips[2].tooltip.contains(QStringLiteral("Frei: Sa 22.3.")));
    EXPECT_TRUE(chips[2].tooltip.contains(QStringLiteral("Wunschfrei: So 23.3.")));
    EXPECT_EQ(chips[3].label, QStringLiteral("1 Bereitschaft"));
    EXPECT_EQ(chips[3].farbe, ChipFarbe::bereitschaft);
    EXPECT_TRUE(chips[3].tooltip.contains(QStringLiteral("Di 18.3. · zusammen 8 h")));
    EXPECT_TRUE(chips[1].tooltip.contains(QStringLiteral("Bis jetzt: 0 min · ganze Woche: 7 h 30 min")));

    const std::vector<StatusChipInhalt> leer = wocheChips(WochenKennzahlen{}, WochenDatenStand::geladen, t);
    EXPECT_EQ(leer[0].farbe, ChipFarbe::neutral);
    EXPECT_EQ(leer[1].farbe, ChipFarbe::neutral);
    EXPECT_TRUE(leer[2].tooltip.contains(QStringLiteral("Kein freier Tag in dieser Woche.")));
    EXPECT_TRUE(leer[3].tooltip.contains(QStringLiteral("Keine Bereitschaft in dieser Woche.")));
}

TEST(WochenChipsTest, hours_are_whole_minutes_in_the_language_pattern)
{
    EXPECT_EQ(statuszeileStunden(8h, QStringLiteral("de")), QStringLiteral("8"));
    EXPECT_EQ(statuszeileStunden(20min, QStringLiteral("de")), QStringLiteral("0,33"));
    EXPECT_EQ(statuszeileStunden(7h + 30min + 59s, QStringLiteral("de")), QStringLiteral("7,5"));
    EXPECT_EQ(statuszeileStunden(7h + 30min, QStringLiteral("en")), QStringLiteral("7.5"));
    EXPECT_EQ(statuszeileStunden(1234h, QStringLiteral("de")), QStringLiteral("1.234"));
}

// ---- pictures ------------------------------------------------------------------------

TEST_F(WochenUeberblickTest, pictures)
{
    monat(2025, 3);
    monatsTag(QDate(2025, 3, 17), wutTag(QDate(2025, 3, 17), 6, 14));
    monatsTag(QDate(2025, 3, 19), wutTag(QDate(2025, 3, 19), 6, 14, "urlaub"));
    monatsTag(QDate(2025, 3, 21), wutTag(QDate(2025, 3, 21), 6, 14));
    monatsTag(QDate(2025, 3, 22), wutTag(QDate(2025, 3, 22), 6, 14, "frei"));
    VeylMap bereitschaft = wutTag(QDate(2025, 3, 18), 8, 16);
    VeylMap schicht = bereitschaft.value(u"shifts").toList().front().toMap();
    schicht.insert(QStringLiteral("activity"), "Bereitschaft");
    bereitschaft.insert(QStringLiteral("shifts"), VeylList{schicht});
    monatsTag(QDate(2025, 3, 18), bereitschaft);
    waehle(QDate(2025, 3, 19));
    TimeOffRequest wunsch;
    wunsch.userId = QStringLiteral("anna");
    wunsch.type = RequestType::wunschfrei;
    wunsch.startDate = DateTime::local(2025, 3, 19);
    wunsch.endDate = DateTime::local(2025, 3, 19);
    seite.stand().openRequests = {wunsch};

    const QString ordner = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    for (bool dunkel : {false, true}) {
        const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
        const auto thema = dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
        QWidget rahmen;
        VeylContext::setTheme(&rahmen, thema);
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(0, 8, 0, 8);
        spalte->addWidget(ueberblick.statuszeile(&rahmen));
        skript->fehlt = true;
        monat(2025, 4);
        waehle(QDate(2025, 4, 2));
        spalte->addWidget(ueberblick.statuszeile(&rahmen));
        QCoreApplication::processEvents();
        spalte->addWidget(ueberblick.statuszeile(&rahmen));
        monat(2025, 3);
        waehle(QDate(2025, 3, 19));
        rahmen.resize(860, spalte->sizeHint().height());
        QImage bild(rahmen.size(), QImage::Format_ARGB32);
        bild.fill(thema->pageBackground.isValid() ? thema->pageBackground : thema->colorScheme.surface);
        rahmen.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(bild.save(ordner + (dunkel ? QStringLiteral("/statuszeile_dunkel.png")
                                               : QStringLiteral("/statuszeile_hell.png"))));
        ueberblick.neuerMitarbeiter();
    }
}

} // namespace
} // namespace veyl::legacy::month_editor::woche_ueberblick_test
