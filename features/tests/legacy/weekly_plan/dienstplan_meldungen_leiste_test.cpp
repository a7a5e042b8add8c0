// The change-report bar of the weekly plan: its colours and counts over the
// live list, the subscription kept while the days stay, the cards of the
// sheet and their acknowledgement.
#include "legacy/weekly_plan/dienstplan_meldungen_leiste.h"

#include "legacy/compat/legacy_di.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "store/memory_store.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::weekly_plan::meldungen_test {
namespace {

using compat::LegacyDi;
using ::veyl::roster::RosterChangeReport;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kMeldungen = QStringLiteral("tenants/t1/roster_reports");

// The in-memory store counting the live queries opened on it.
class ZaehlenderSpeicher : public MemoryStore {
public:
    int abos = 0;

    bool peekAcknowledged(const QString& id)
    {
        const std::optional<VeylDocument> dokument = runTask(MemoryStore::rawGet(kMeldungen, id));
        return dokument && !dokument->data().value(u"acknowledgedBy").toText().isEmpty();
    }

protected:
    VeylStream<QList<VeylDocument>> rawWatch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                             std::optional<int> limit) override
    {
        if (path == kMeldungen)
            ++abos;
        return MemoryStore::rawWatch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

VeylMap meldung(const char* uid, const char* name, const char* tag, bool quittiert, int stunde = 8)
{
    const VeylList aenderungen{
        VeylValue(VeylMap{{QStringLiteral("field"), "scheduleStartTime"},
                          {QStringLiteral("shift"), 0},
                          {QStringLiteral("before"), "06:00"},
                          {QStringLiteral("after"), "07:00"}}),
        VeylValue(VeylMap{{QStringLiteral("field"), "dienstbeginnOrt"},
                          {QStringLiteral("shift"), 1},
                          {QStringLiteral("before"), "Mannheim"},
                          {QStringLiteral("after"), "  "}}),
    };
    VeylMap karte{{QStringLiteral("userId"), uid},
                  {QStringLiteral("userName"), name},
                  {QStringLiteral("dayKey"), tag},
                  {QStringLiteral("reason"), "Zug hatte Verspätung"},
                  {QStringLiteral("changes"), aenderungen},
                  {QStringLiteral("createdAt"), DateTime::utc(2025, 3, 3, stunde)}};
    if (quittiert)
        karte.insert(QStringLiteral("acknowledgedBy"), "disp");
    return karte;
}

class MeldungenLeisteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&speicher);
        VeylThemeConfig config;
        config.themeMode = VeylThemeMode::light;
        // Sheets and colours take their place at once.
        config.reduceMotion = true;
        thema = std::make_unique<VeylThemeController>(config);
        thema->apply();
        fenster.resize(720, 480);
        new QVBoxLayout(&fenster);
        fenster.layout()->setContentsMargins(0, 0, 0, 0);
    }
    void TearDown() override { LegacyDi::clear(); }

    void ablegen(const char* id, VeylMap karte) { speicher.seedAll(kMeldungen, {{QString::fromLatin1(id), karte}}); }
    DienstplanMeldungenLeiste* leiste(std::optional<QString> nur = std::nullopt)
    {
        auto* neu = new DienstplanMeldungenLeiste(DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 9), nur,
                                                  compat::Ruduvuza(&sitzung), &fenster);
        fenster.layout()->addWidget(neu);
        static_cast<QVBoxLayout*>(fenster.layout())->addStretch(1);
        fenster.show();
        return neu;
    }
    static void bild(QWidget* widget, const QString& name)
    {
        const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(ordner);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(ordner + u'/' + name));
    }

    ZaehlenderSpeicher speicher;
    veyl::testing::SwitchableSession sitzung{sessionOf("t1", "disp", {VeylRole::dispatcher})};
    std::unique_ptr<VeylThemeController> thema;
    QWidget fenster;
};

TEST_F(MeldungenLeisteTest, colours_and_counts_follow_the_live_list)
{
    ablegen("r1", meldung("anna", "Anna Berg", "20250303", true));
    ablegen("r2", meldung("ben", "Ben Kurz", "20250305", true));
    ablegen("r9", meldung("ben", "Ben Kurz", "20250310", false));
    DienstplanMeldungenLeiste* bar = leiste();
    ASSERT_TRUE(waitUntil([&] { return bar->meldungen().size() == 2; }));
    const VeylColors farben = VeylContext::veylColors(bar);
    EXPECT_EQ(bar->offen(), 0);
    EXPECT_EQ(bar->text(), QStringLiteral("Gemeldete Änderungen: 2"));
    EXPECT_EQ(bar->hintergrund(), farben.info.container);
    EXPECT_EQ(bar->vordergrund(), farben.info.onContainer);
    QWidget* zeile = bar->findChild<QWidget*>(QStringLiteral("dienstplanMeldungen"));
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->isVisible());
    bild(&fenster, QStringLiteral("meldungen_leiste_alle_quittiert.png"));

    ablegen("r3", meldung("anna", "Anna Berg", "20250304", false));
    ASSERT_TRUE(waitUntil([&] { return bar->meldungen().size() == 3; }));
    EXPECT_EQ(bar->offen(), 1);
    EXPECT_EQ(bar->text(), QStringLiteral("Gemeldete Änderungen: 1 – Noch nicht zur Kenntnis genommen"));
    EXPECT_EQ(bar->hintergrund(), farben.warning.container);
    EXPECT_EQ(bar->vordergrund(), farben.warning.onContainer);
    EXPECT_EQ(zeile->grab().toImage().pixelColor(zeile->width() / 2, 2), farben.warning.container);
    bild(&fenster, QStringLiteral("meldungen_leiste_offen.png"));
}

TEST_F(MeldungenLeisteTest, the_month_editor_lists_only_its_employee_and_others_see_nothing)
{
    ablegen("r1", meldung("anna", "Anna Berg", "20250303", false));
    ablegen("r2", meldung("ben", "Ben Kurz", "20250305", false));
    DienstplanMeldungenLeiste* bar = leiste(QStringLiteral("ben"));
    ASSERT_TRUE(waitUntil([&] { return !bar->meldungen().isEmpty(); }));
    ASSERT_EQ(bar->meldungen().size(), 1);
    EXPECT_EQ(bar->meldungen()[0].id, QStringLiteral("r2"));

    // A driver never subscribes; the bar takes no space.
    sitzung.set(sessionOf("t1", "anna", {VeylRole::driver}));
    const int vorher = speicher.abos;
    DienstplanMeldungenLeiste* leer = leiste();
    QApplication::processEvents();
    EXPECT_EQ(speicher.abos, vorher);
    EXPECT_TRUE(leer->meldungen().isEmpty());
    EXPECT_EQ(leer->sizeHint().height(), 0);
    EXPECT_FALSE(DienstplanMeldungenLeiste::repository(compat::Ruduvuza(&sitzung)));
}

TEST_F(MeldungenLeisteTest, subscribes_anew_only_when_the_day_keys_or_the_employee_change)
{
    DienstplanMeldungenLeiste* bar = leiste();
    EXPECT_EQ(speicher.abos, 1);
    bar->setBereich(DateTime::local(2025, 3, 3, 13, 30), DateTime::local(2025, 3, 9, 23, 59), std::nullopt);
    EXPECT_EQ(speicher.abos, 1) << "the same days at another time";

    ablegen("r1", meldung("anna", "Anna Berg", "20250312", false));
    bar->setBereich(DateTime::local(2025, 3, 10), DateTime::local(2025, 3, 16), std::nullopt);
    EXPECT_EQ(speicher.abos, 2);
    ASSERT_TRUE(waitUntil([&] { return bar->meldungen().size() == 1; }));
    bar->setBereich(DateTime::local(2025, 3, 10), DateTime::local(2025, 3, 16), QStringLiteral("anna"));
    EXPECT_EQ(speicher.abos, 3);
}

TEST_F(MeldungenLeisteTest, the_sheet_shows_the_latest_day_first_and_cards_acknowledge)
{
    ablegen("r1", meldung("anna", "", "20250303", false));
    ablegen("r2", meldung("ben", "Ben Kurz", "20250305", true));
    DienstplanMeldungenLeiste* bar = leiste();
    ASSERT_TRUE(waitUntil([&] { return bar->meldungen().size() == 2; }));

    QWidget* zeile = bar->findChild<QWidget*>(QStringLiteral("dienstplanMeldungen"));
    QTest::mouseClick(zeile, Qt::LeftButton);
    VeylBottomSheet* blatt = fenster.findChild<VeylBottomSheet*>();
    ASSERT_TRUE(blatt);
    const QList<MeldungKarte*> karten = blatt->findChildren<MeldungKarte*>();
    ASSERT_EQ(karten.size(), 2);
    EXPECT_EQ(karten[0]->objectName(), QStringLiteral("meldungKarte-r2"));
    EXPECT_EQ(karten[1]->objectName(), QStringLiteral("meldungKarte-r1"));
    EXPECT_TRUE(karten[0]->quittiert());
    EXPECT_FALSE(karten[0]->knopf());

    QStringList texte;
    for (const QLabel* label : karten[1]->findChildren<QLabel*>())
        texte.append(label->text());
    EXPECT_TRUE(texte.contains(QStringLiteral("anna hat geändert"))) << "no name: the user id";
    EXPECT_TRUE(texte.contains(QStringLiteral("Mo., 03.03.2025")));
    EXPECT_TRUE(texte.contains(QStringLiteral("„Zug hatte Verspätung“")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Schicht 1 · Beginn: 06:00 → 07:00")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Schicht 2 · Dienstangabe: Mannheim → Nicht angegeben")));
    bild(&fenster, QStringLiteral("meldungen_blatt.png"));

    // The sheet opens at 0.6 of the window and its handle pulls it up to 0.95.
    QWidget* tafel = blatt->panel();
    EXPECT_EQ(tafel->height(), int(fenster.height() * 0.6));
    QWidget* griff = tafel->layout()->itemAt(0)->widget();
    const auto ziehen = [griff](QEvent::Type art, double y) {
        QMouseEvent ereignis(art, QPointF(10, 10), QPointF(10, 10), QPointF(10, y), Qt::LeftButton,
                             art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(griff, &ereignis);
    };
    ziehen(QEvent::MouseButtonPress, 300);
    ziehen(QEvent::MouseMove, 200);
    EXPECT_EQ(tafel->height(), int(fenster.height() * (0.6 + 100.0 / fenster.height())));
    ziehen(QEvent::MouseMove, 0);
    ziehen(QEvent::MouseButtonRelease, 0);
    EXPECT_EQ(tafel->height(), int(fenster.height() * 0.95));
    EXPECT_TRUE(blatt->isVisible());

    // A failed acknowledgement says why and keeps the button.
    QPushButton* knopf = karten[1]->findChild<QPushButton*>(QStringLiteral("meldungKenntnis-r1"));
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->isEnabled());
    bild(karten[1], QStringLiteral("meldung_karte_offen.png"));
    sitzung.set(sessionOf("t1", "disp", {VeylRole::driver}));
    runTask(karten[1]->kenntnis());
    EXPECT_FALSE(karten[1]->quittiert());
    ASSERT_TRUE(karten[1]->knopf());
    EXPECT_TRUE(karten[1]->knopf()->isEnabled());
    EXPECT_EQ(VeylSnackBarHost::of(&fenster)->currentText(), QStringLiteral("Dafür fehlt die Berechtigung."));
    EXPECT_FALSE(speicher.peekAcknowledged(QStringLiteral("r1")));
    bild(&fenster, QStringLiteral("meldungen_blatt_fehler.png"));
    VeylSnackBarHost::of(&fenster)->dismiss();

    // Another try goes through; the bar follows through its live list.
    sitzung.set(sessionOf("t1", "disp", {VeylRole::dispatcher}));
    QTest::mouseClick(karten[1]->knopf(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return karten[1]->quittiert(); }));
    EXPECT_FALSE(karten[1]->knopf());
    EXPECT_TRUE(speicher.peekAcknowledged(QStringLiteral("r1")));
    EXPECT_TRUE(waitUntil([&] { return bar->offen() == 0; }));
    bild(&fenster, QStringLiteral("meldungen_blatt_quittiert.png"));
}

TEST(MeldungKarteTest, field_labels)
{
    struct Fall {
        const char* feld;
        const char* schluessel;
    };
    const Fall faelle[] = {
        {"scheduleStartTime", "start"}, {"scheduleEndTime", "end"},   {"locationName", "location"},
        {"locationDs100", "ds100"},     {"clientName", "customer"},   {"evuCustomer", "customer"},
        {"activity", "activity"},       {"serviceType", "activity"},  {"contactName", "contact"},
        {"contactPhone", "phone"},      {"clientPhone", "phone"},     {"remarks", "remarks"},
        {"isCancelled", "cancelled"},   {"dienstbeginnOrt", "other"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MeldungKarte::feldSchluessel(QString::fromLatin1(f.feld)), QString::fromLatin1(f.schluessel))
            << f.feld;
    EXPECT_EQ(MeldungKarte::tagText(QStringLiteral("2025-03")), QStringLiteral("2025-03")) << "no date: as stored";
}

} // namespace
} // namespace veyl::legacy::weekly_plan::meldungen_test
