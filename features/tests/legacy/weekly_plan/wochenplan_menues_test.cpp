// The weekly plan's cell actions and cell menu, the day-head menu and the
// move question: which actions a cell offers and where the dividers stand,
// that every menu and dialog only answers (a choice, yes or no, or none when
// dismissed), the texts of the move question, and pictures of each under
// the build folder's "rendered" folder.
#include "legacy/weekly_plan/wochenplan_menues.h"

#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "components/veyl_overlays.h"
#include "day_document/day_status.h"
#include "roster/day_status_darstellung.h"
#include "roster_admin/wochenplan_tag.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veyl::legacy::weekly_plan::wochenplan_menues_test {
namespace {

using day_document::DayStatus;
using ::veyl::roster_admin::EinsatzMangel;
using ::veyl::roster_admin::EinsatzMangelArt;
using ::veyl::roster_admin::Schutzart;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;
using veyl::testing::runTask;
using A = ZellAktion;

// --- Offered actions --------------------------------------------------------------------

struct AngebotCase {
    const char* name;
    bool geladen;
    bool lesbar;
    bool planInhalt;
    bool planSchicht;
    bool storniert;
    bool quittiert;
    bool bestaetigt;
    std::optional<ZellSperre> sperre;
    bool ablage;
    QList<ZellAktion> erwartet;
    // Indexes of the entries with a divider before them.
    QList<int> trenner;
};

const QList<ZellAktion> kStatusGruppe{A::bereitschaft, A::verfuegbar, A::frei, A::wunschfrei, A::urlaub, A::krank};

QList<ZellAktion> mit(QList<ZellAktion> vorn, const QList<ZellAktion>& mitte, const QList<ZellAktion>& hinten)
{
    vorn << mitte << hinten;
    return vorn;
}

const AngebotCase kAngebotCases[] = {
    {"not_loaded_offers_only_the_roster", false, true, true, true, false, false, false, std::nullopt, true,
     {A::dienstplan}, {}},
    {"acknowledged_day_with_plan", true, true, true, true, false, true, true, ZellSperre::quittiert, true,
     {A::kopieren, A::quittierungAufheben, A::dienstplan}, {2}},
    {"locked_month_offers_no_acknowledgement", true, true, true, true, false, false, true, ZellSperre::monatGesperrt,
     true, {A::kopieren, A::dienstplan}, {1}},
    {"acknowledged_in_a_locked_month_can_be_lifted", true, true, false, false, false, true, true,
     ZellSperre::quittiert, false, {A::quittierungAufheben, A::dienstplan}, {1}},
    {"plan_with_one_active_shift_and_empty_clipboard", true, true, true, true, false, false, false, std::nullopt,
     false, mit({A::kopieren}, kStatusGruppe, {A::storno, A::loeschen, A::dienstplan}), {1, 7, 9}},
    {"empty_confirmed_day_with_clipboard", true, true, false, false, false, false, true, std::nullopt, true,
     mit({A::einfuegen}, kStatusGruppe, {A::quittieren, A::dienstplan}), {1, 7, 8}},
    {"cancelled_shift_can_be_restored", true, true, true, false, true, false, false, std::nullopt, false,
     mit({A::kopieren}, kStatusGruppe, {A::stornoAufheben, A::loeschen, A::dienstplan}), {1, 7, 9}},
    {"unreadable_day_offers_no_plan_change", true, false, true, false, false, false, false, std::nullopt, true,
     {A::dienstplan}, {}},
    {"unreadable_acknowledged_day", true, false, true, false, false, true, false, ZellSperre::quittiert, true,
     {A::quittierungAufheben, A::dienstplan}, {1}},
};

TEST(ZellAktionenTest, the_actions_a_cell_offers_and_their_dividers)
{
    for (const AngebotCase& c : kAngebotCases) {
        SCOPED_TRACE(c.name);
        WochenplanTag tag = WochenplanTag::leer(DateTime::local(2026, 3, 7));
        tag.lesbar = c.lesbar;
        tag.inhalt.lesbar = c.lesbar;
        tag.inhalt.planInhalt = c.planInhalt;
        tag.inhalt.hatPlanSchicht = c.planSchicht;
        tag.inhalt.hatStornierteSchicht = c.storniert;
        tag.quittiert = c.quittiert;
        tag.bestaetigung = c.bestaetigt ? ::veyl::roster_admin::Bestaetigung::Stand::bestaetigt
                                        : ::veyl::roster_admin::Bestaetigung::Stand::keine;
        const QList<ZellAktion> liste = zellAktionen(tag, c.geladen, c.sperre, c.ablage);
        EXPECT_EQ(liste, c.erwartet);
        QList<int> trenner;
        for (int i = 0; i < liste.size(); ++i)
            if (ZellAktionen::trennerVor(liste, i))
                trenner << i;
        EXPECT_EQ(trenner, c.trenner);
    }
}

TEST(ZellAktionenTest, labels_statuses_and_colours)
{
    struct Fall {
        ZellAktion aktion;
        const char* text;
        std::optional<DayStatus> status;
    };
    const Fall faelle[] = {
        {A::dienstplan, "Dienstplan öffnen", std::nullopt},
        {A::kopieren, "Kopieren", std::nullopt},
        {A::einfuegen, "Einfügen", std::nullopt},
        {A::bereitschaft, "Bereitschaft", std::nullopt},
        {A::verfuegbar, "Verfügbar / Nicht verplant", DayStatus::verfuegbar},
        {A::frei, "Frei", DayStatus::frei},
        {A::wunschfrei, "Wunschfrei", DayStatus::wunschfrei},
        {A::urlaub, "Urlaub", DayStatus::urlaub},
        {A::krank, "Krank", DayStatus::krank},
        {A::quittieren, "Quittieren (Bestätigt)", std::nullopt},
        {A::quittierungAufheben, "Quittierung aufheben", std::nullopt},
        {A::storno, "Storno", std::nullopt},
        {A::stornoAufheben, "Storno aufheben", std::nullopt},
        {A::loeschen, "Löschen", std::nullopt},
    };
    ASSERT_EQ(ZellAktionen::alle().size(), qsizetype(std::size(faelle)));
    const VeylColors farben = VeylColors::fromPalette(VeylBrightness::light);
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.text);
        EXPECT_EQ(ZellAktionen::alle()[i], f.aktion) << "declaration order";
        EXPECT_EQ(ZellAktionen::text(f.aktion), QString::fromUtf8(f.text));
        EXPECT_EQ(ZellAktionen::status(f.aktion), f.status);
        EXPECT_FALSE(ZellAktionen::symbol(f.aktion).isEmpty());
        if (f.status) {
            const auto& darstellung = roster_ui::DayStatusDarstellung::fuerTag(*f.status, false);
            EXPECT_EQ(ZellAktionen::symbol(f.aktion), darstellung.symbol);
            EXPECT_EQ(ZellAktionen::farbe(f.aktion, farben), darstellung.rolle(farben).base);
        }
    }
    const auto& bereitschaft = roster_ui::DayStatusDarstellung::fuerTag(DayStatus::none, true);
    EXPECT_EQ(ZellAktionen::farbe(A::bereitschaft, farben), bereitschaft.rolle(farben).base);
    EXPECT_EQ(ZellAktionen::farbe(A::quittieren, farben), farben.success.base);
    EXPECT_EQ(ZellAktionen::farbe(A::storno, farben), farben.warning.base);
    EXPECT_EQ(ZellAktionen::farbe(A::loeschen, farben), farben.danger.base);
    EXPECT_EQ(ZellAktionen::farbe(A::kopieren, farben), farben.textMuted);
}

// --- Occupation text and question text ---------------------------------------------------------

WochenplanSchicht schicht(const char* taetigkeit, std::optional<DateTime> beginn, std::optional<DateTime> ende)
{
    WochenplanSchicht s;
    s.taetigkeit = QString::fromUtf8(taetigkeit);
    s.beginn = beginn;
    s.ende = ende;
    return s;
}

TEST(BelegungTextTest, what_stands_on_the_target_day)
{
    const DateTime d = DateTime::local(2026, 3, 7);
    const auto uhr = [](int h, int m) { return std::optional(DateTime::local(2026, 3, 7, h, m)); };
    struct Fall {
        const char* name;
        std::function<void(WochenplanTag&)> machen;
        std::optional<QString> erwartet;
    };
    const Fall faelle[] = {
        {"status", [](WochenplanTag& t) { t.status = DayStatus::urlaub; }, QStringLiteral("Urlaub")},
        {"status_before_shifts",
         [&](WochenplanTag& t) {
             t.status = DayStatus::krank;
             t.schichten << schicht("Rangierdienst", uhr(6, 0), uhr(14, 0));
         },
         QStringLiteral("Krank")},
        {"activity_and_time",
         [&](WochenplanTag& t) { t.schichten << schicht("Rangierdienst", uhr(6, 0), uhr(14, 0)); },
         QStringLiteral("Rangierdienst 06:00–14:00")},
        {"two_shifts_joined",
         [&](WochenplanTag& t) {
             t.schichten << schicht("", std::nullopt, uhr(22, 0)) << schicht("Tf", uhr(6, 30), std::nullopt);
         },
         QStringLiteral("–22:00, Tf 06:30")},
        {"shifts_without_anything",
         [](WochenplanTag& t) { t.schichten << schicht("", std::nullopt, std::nullopt) << schicht("  ", {}, {}); },
         QStringLiteral("2 Schicht(en)")},
        {"hotel_only", [](WochenplanTag& t) { t.hotel = QStringLiteral("Hotel Post"); },
         QStringLiteral("Hotel Hotel Post")},
        {"empty_day", [](WochenplanTag&) {}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        WochenplanTag tag = WochenplanTag::leer(d);
        f.machen(tag);
        EXPECT_EQ(belegungText(tag), f.erwartet);
    }
}

TEST(BelegungTextTest, the_question_within_one_employee_and_to_another)
{
    const QDate quelle(2026, 3, 1);
    const QDate ziel(2026, 3, 3);
    EXPECT_EQ(verschiebenFrageText(quelle, QStringLiteral("Anna"), ziel, QStringLiteral("Anna"), true),
              QStringLiteral("Eintrag verschieben auf Di 03.03.2026?"));
    EXPECT_EQ(verschiebenFrageText(quelle, QStringLiteral("Anna"), ziel, QStringLiteral("Bernd"), false),
              QStringLiteral("Eintrag vom So 01.03.2026 (Anna)\nverschieben zu Bernd am Di 03.03.2026?"));
}

// --- Menus and dialogs on the screen ----------------------------------------------------------------

class WochenplanMenueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeylThemeConfig config;
        config.themeMode = VeylThemeMode::light;
        m_theme = std::make_unique<VeylThemeController>(config);
        m_theme->apply();
        fenster.resize(1000, 700);
        fenster.show();
    }

    // Runs once the task waits: the menu or dialog is open by then.
    static void dann(std::function<void()> schritt) { QTimer::singleShot(0, qApp, std::move(schritt)); }

    template <typename T>
    static T* offen(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && t->objectName() == QLatin1String(name))
                return t;
        return nullptr;
    }

    static void bild(QWidget* widget, const QString& name)
    {
        const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(ordner);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(ordner + u'/' + name));
    }

    std::unique_ptr<VeylThemeController> m_theme;
    QWidget fenster;
};

TEST_F(WochenplanMenueTest, the_cell_menu_answers_with_the_choice_or_none)
{
    const QList<ZellAktion> liste = mit({A::kopieren}, kStatusGruppe, {A::storno, A::loeschen, A::dienstplan});
    std::optional<int> hoehe;
    dann([&] {
        ZellMenue* menue = offen<ZellMenue>("zellMenue");
        ASSERT_TRUE(menue);
        hoehe = menue->height();
        EXPECT_EQ(menue->zeilenRect(1).height(), ZellMenue::kZeile);
        EXPECT_EQ(menue->zeilenRect(1).top() - menue->zeilenRect(0).bottom() - 1, ZellMenue::kTrenner);
        EXPECT_EQ(menue->zeilenRect(2).top(), menue->zeilenRect(1).bottom() + 1) << "no divider inside the group";
        bild(menue, QStringLiteral("wochenplan_zellmenue.png"));
        menue->waehlen(A::urlaub);
    });
    EXPECT_EQ(runTask(zellMenueZeigen(&fenster, fenster.mapToGlobal(QPoint(100, 100)), liste)), A::urlaub);
    EXPECT_EQ(hoehe, 8 + 10 * ZellMenue::kZeile + 3 * ZellMenue::kTrenner);

    dann([&] {
        ZellMenue* menue = offen<ZellMenue>("zellMenue");
        ASSERT_TRUE(menue);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menue, &escape);
    });
    EXPECT_EQ(runTask(zellMenueZeigen(&fenster, fenster.mapToGlobal(QPoint(10, 10)), liste)), std::nullopt);

    dann([&] {
        ZellMenue* menue = offen<ZellMenue>("zellMenue");
        ASSERT_TRUE(menue);
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menue, &runter);
        QApplication::sendEvent(menue, &enter);
    });
    EXPECT_EQ(runTask(zellMenueZeigen(&fenster, fenster.mapToGlobal(QPoint(10, 10)), {A::dienstplan})),
              A::dienstplan);
}

TEST_F(WochenplanMenueTest, the_cell_menu_opens_at_the_pointer_and_stays_on_the_screen)
{
    const QRect schirm(0, 0, 1000, 800);
    const QSize groesse(200, 300);
    EXPECT_EQ(ZellMenue::lage(QPoint(100, 100), groesse, schirm), QPoint(101, 101));
    EXPECT_EQ(ZellMenue::lage(QPoint(950, 100), groesse, schirm), QPoint(750, 101)) << "left of the pointer";
    EXPECT_EQ(ZellMenue::lage(QPoint(100, 700), groesse, schirm), QPoint(101, 400)) << "above the pointer";
    EXPECT_EQ(ZellMenue::lage(QPoint(100, 200), QSize(200, 900), schirm), QPoint(101, 0)) << "taller than the screen";
}

TEST_F(WochenplanMenueTest, the_day_head_menu_marks_the_current_choice_and_only_answers)
{
    const QDate tag(2026, 3, 7);
    struct Fall {
        const char* name;
        FilterOption filter;
        bool sortiert;
        QList<TageskopfWahl> markiert;
        QList<TageskopfWahl> optionen;
    };
    const QList<TageskopfWahl> ohneAufheben{TageskopfWahl::alle, TageskopfWahl::einplanbar,
                                            TageskopfWahl::bereitschaft, TageskopfWahl::sortieren};
    const Fall faelle[] = {
        {"no_filter", FilterOption::all, false, {TageskopfWahl::alle}, ohneAufheben},
        {"standby_filter", FilterOption::standbyOnly, false, {TageskopfWahl::bereitschaft}, ohneAufheben},
        {"sort_day", FilterOption::availableOnly, true, {TageskopfWahl::einplanbar, TageskopfWahl::sortieren},
         QList<TageskopfWahl>(ohneAufheben) << TageskopfWahl::sortierungAufheben},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TageskopfInhalt inhalt(tag, f.filter, f.sortiert);
        EXPECT_EQ(inhalt.optionen(), f.optionen);
        EXPECT_EQ(inhalt.markiert(), f.markiert);
    }

    QString titel;
    dann([&] {
        QDialog* dialog = offen<QDialog>("tageskopfMenue");
        ASSERT_TRUE(dialog);
        titel = dialog->findChild<QLabel*>(QStringLiteral("tageskopf-tag"))->text();
        bild(dialog, QStringLiteral("wochenplan_tageskopfmenue.png"));
        dialog->findChild<TageskopfInhalt*>()->knopf(TageskopfWahl::sortierungAufheben)->click();
    });
    EXPECT_EQ(runTask(tageskopfMenue(&fenster, tag, FilterOption::availableOnly, true)),
              TageskopfWahl::sortierungAufheben);
    EXPECT_EQ(titel, QStringLiteral("Sa 07.03.2026"));

    dann([&] {
        QDialog* dialog = offen<QDialog>("tageskopfMenue");
        ASSERT_TRUE(dialog);
        dialog->reject();
    });
    EXPECT_EQ(runTask(tageskopfMenue(&fenster, tag, FilterOption::all, false)), std::nullopt) << "dismissed";
}

TEST_F(WochenplanMenueTest, the_day_head_menu_is_a_bottom_sheet_on_a_narrow_touch_screen)
{
    fenster.setProperty(kPlattformEigenschaft, int(Bedienplattform::android));
    fenster.resize(500, 800);
    dann([&] {
        auto* blatt = fenster.findChild<VeylBottomSheet*>(QStringLiteral("tageskopfMenue"));
        ASSERT_TRUE(blatt);
        blatt->findChild<TageskopfInhalt*>()->knopf(TageskopfWahl::einplanbar)->click();
    });
    EXPECT_EQ(runTask(tageskopfMenue(&fenster, QDate(2026, 3, 7), FilterOption::all, false)),
              TageskopfWahl::einplanbar);

    dann([&] { fenster.findChild<VeylBottomSheet*>(QStringLiteral("tageskopfMenue"))->done(0); });
    EXPECT_EQ(runTask(tageskopfMenue(&fenster, QDate(2026, 3, 7), FilterOption::all, false)), std::nullopt);
}

// The texts of the dialog's boxes by name; absent boxes are left out.
QMap<QString, QStringList> kaesten(QDialog* dialog)
{
    QMap<QString, QStringList> map;
    for (QFrame* rahmen : dialog->findChildren<QFrame*>()) {
        if (!rahmen->objectName().startsWith(QStringLiteral("kasten-")))
            continue;
        QStringList texte;
        for (QLabel* label : rahmen->findChildren<QLabel*>())
            texte << label->text();
        map.insert(rahmen->objectName(), texte);
    }
    return map;
}

TEST_F(WochenplanMenueTest, the_move_question_forms_and_boxes)
{
    const QString frage = verschiebenFrageText(QDate(2026, 3, 1), {}, QDate(2026, 3, 3), QStringLiteral("Anna"), true);
    {
        SCOPED_TRACE("plain move");
        std::unique_ptr<QDialog> d(verschiebenDialog(&fenster, {frage, std::nullopt, {}, {}, {}, {}, {}, {}}));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("titel"))->text(), QStringLiteral("Schicht verschieben?"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("frage"))->text(), frage);
        EXPECT_TRUE(kaesten(d.get()).isEmpty());
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->text(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("bestaetigen"))->text(), QStringLiteral("Verschieben"));
        bild(d.get(), QStringLiteral("wochenplan_verschieben.png"));
    }
    {
        SCOPED_TRACE("an occupation that says nothing is a plain move");
        std::unique_ptr<QDialog> d(verschiebenDialog(&fenster, {frage, QString(), {}, {}, {}, {}, {}, {}}));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("titel"))->text(), QStringLiteral("Schicht verschieben?"));
        EXPECT_TRUE(kaesten(d.get()).isEmpty());
    }
    {
        SCOPED_TRACE("replace with every box");
        VerschiebenFrage f;
        f.frage = frage;
        f.belegung = QStringLiteral("Rangierdienst 06:00–14:00");
        f.zielStatusBleibt = DayStatus::krank;
        f.quelleStatusBleibt = DayStatus::urlaub;
        f.bleibtStehen = {Schutzart::pausen, Schutzart::istZeiten};
        f.bleibtAmQuelltag = {Schutzart::auslagen};
        f.maengel = {{EinsatzMangelArt::keineFreigabe, 0, QStringLiteral("DB Cargo")},
                     {EinsatzMangelArt::schichtTrotzAbwesenheit, 0, QStringLiteral("Krank")},
                     {EinsatzMangelArt::freigabenUnbekannt, 0, QStringLiteral("RheinCargo")}};
        f.zielName = QStringLiteral("Bernd");
        std::unique_ptr<QDialog> d(verschiebenDialog(&fenster, f));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("titel"))->text(), QStringLiteral("Eintrag ersetzen?"));
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("bestaetigen"))->text(), QStringLiteral("Ersetzen"));
        const QMap<QString, QStringList> k = kaesten(d.get());
        EXPECT_EQ(k.value(QStringLiteral("kasten-belegt")),
                  (QStringList{QStringLiteral("Auf dem Zieltag steht bereits:"),
                               QStringLiteral("Rangierdienst 06:00–14:00"),
                               QStringLiteral("Dieser Plan wird dabei ersetzt. Rückgängig ist danach möglich.")}));
        EXPECT_EQ(k.value(QStringLiteral("kasten-zielstatus")),
                  QStringList{QStringLiteral(
                      "Am Zieltag bleibt „Krank“ stehen – die Schicht steht dann trotzdem dort (Konflikt).")});
        EXPECT_EQ(k.value(QStringLiteral("kasten-quellstatus")),
                  QStringList{QStringLiteral("Am Quelltag bleibt „Urlaub“ stehen – der Status gehört dem Mitarbeiter, "
                                             "verschoben wird nur die Schicht.")});
        EXPECT_EQ(k.value(QStringLiteral("kasten-zielbleibt")),
                  QStringList{QStringLiteral("Am Zieltag bleibt stehen: Ist-Zeiten und Pausen.")});
        EXPECT_EQ(k.value(QStringLiteral("kasten-quellbleibt")),
                  QStringList{QStringLiteral("Am Quelltag bleibt stehen: Auslagen – verschoben wird nur der Plan.")});
        const QStringList konflikte = k.value(QStringLiteral("kasten-konflikte"));
        ASSERT_EQ(konflikte.size(), 3) << "the absence deficiency is left out";
        EXPECT_EQ(konflikte[0], QStringLiteral("Bernd ist dafür nicht freigegeben:"));
        EXPECT_EQ(konflikte[1], QStringLiteral("• ")
                                    + ::veyl::roster_admin::beschreibung(EinsatzMangelArt::keineFreigabe,
                                                                 QStringLiteral("DB Cargo")));
        const QStringList hinweise = k.value(QStringLiteral("kasten-hinweise"));
        ASSERT_EQ(hinweise.size(), 1);
        EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Bernd: ")));
        EXPECT_TRUE(hinweise[0].endsWith(QStringLiteral(" – ob die Freigabe vorliegt, steht nicht fest.")));
        bild(d.get(), QStringLiteral("wochenplan_ersetzen.png"));
    }
    {
        SCOPED_TRACE("unknown approvals give only hints");
        VerschiebenFrage f;
        f.frage = frage;
        f.maengel = {{EinsatzMangelArt::freigabenLaden, 0, QStringLiteral("X")},
                     {EinsatzMangelArt::freigabenUnbekannt, 1, QStringLiteral("Y")}};
        f.zielName = QStringLiteral("Bernd");
        std::unique_ptr<QDialog> d(verschiebenDialog(&fenster, f));
        const QMap<QString, QStringList> k = kaesten(d.get());
        EXPECT_EQ(k.keys(), QStringList{QStringLiteral("kasten-hinweise")});
        EXPECT_EQ(k.value(QStringLiteral("kasten-hinweise")).size(), 2);
    }
}

TEST_F(WochenplanMenueTest, the_move_question_says_yes_only_when_confirmed)
{
    const VerschiebenFrage f{QStringLiteral("Eintrag verschieben auf Di 03.03.2026?"), std::nullopt, {}, {}, {}, {},
                             {}, {}};
    struct Fall {
        const char* name;
        std::function<void(QDialog*)> antwort;
        bool erwartet;
    };
    const Fall faelle[] = {
        {"confirmed", [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("bestaetigen"))->click(); }, true},
        {"cancelled", [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click(); }, false},
        {"dismissed", [](QDialog* d) { d->reject(); }, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        dann([&] {
            QDialog* dialog = offen<QDialog>("verschiebenFrage");
            ASSERT_TRUE(dialog);
            fall.antwort(dialog);
        });
        EXPECT_EQ(runTask(verschiebenFragen(&fenster, f)), fall.erwartet);
    }

    auto* weg = new QWidget;
    weg->show();
    dann([&] { delete weg; });
    EXPECT_FALSE(runTask(verschiebenFragen(weg, f))) << "the screen went away";
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_menues_test
