#include "features/roster_day/urlaubsantrag_karte.h"
#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "components/veyl_snack_bar.h"

#include "roster_vm_fixture.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace veyl::roster_day {
namespace {

using time_off::TimeOffKind;
using time_off::TimeOffRequest;
using time_off::TimeOffStatus;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

const QString kAntraege = QStringLiteral("time_off_requests");

TimeOffRequest antrag(TimeOffStatus status, std::optional<DateTime> revoked = {}, std::optional<QString> comment = {})
{
    TimeOffRequest request;
    request.id = QStringLiteral("r");
    request.status = status;
    request.revokedAt = revoked;
    request.adminComment = comment;
    request.startDate = DateTime::local(2025, 12, 28);
    request.endDate = DateTime::local(2026, 1, 2);
    return request;
}

TEST(UrlaubsantragTexte, state_badge_range_and_comment)
{
    struct Fall {
        TimeOffRequest request;
        const char* stand;
        const char* abzeichen;
        QColor farbe;
        bool wischbar;
    };
    const QList<Fall> faelle{
        {antrag(TimeOffStatus::approved), "Genehmigt", "Genehmigt", QColor(0x43, 0xA0, 0x47), false},
        {antrag(TimeOffStatus::rejected, DateTime::local(2025, 12, 1)), "WIDERRUFEN", "WIDERRUFEN", farben::blaugrau,
         false},
        {antrag(TimeOffStatus::rejected), "Abgelehnt", "Abgelehnt", farben::rot, false},
        {antrag(TimeOffStatus::pending), "In Bearbeitung", "Offen", farben::orange, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(antragsStand(f.request).text, QString::fromUtf8(f.stand));
        EXPECT_EQ(antragsStand(f.request).farbe, f.farbe) << f.stand;
        EXPECT_EQ(antragsAbzeichen(f.request).text, QString::fromUtf8(f.abzeichen));
        EXPECT_EQ(antragsAbzeichen(f.request).farbe, f.farbe) << f.stand;
        EXPECT_EQ(antragWischbar(f.request), f.wischbar) << f.stand;
    }
    EXPECT_EQ(antragsZeitraum(antrag(TimeOffStatus::pending)), QStringLiteral("28.12. - 02.01.2026"));
    EXPECT_EQ(antragsBegruendung(antrag(TimeOffStatus::rejected, {}, QStringLiteral("   "))), QString());
    EXPECT_EQ(antragsBegruendung(antrag(TimeOffStatus::rejected, {}, QStringLiteral(" Urlaubssperre "))),
              QStringLiteral("Begründung: Urlaubssperre"));
    EXPECT_EQ(antragsArt(TimeOffKind::vacation).text, QStringLiteral("Urlaub"));
    EXPECT_EQ(antragsArt(TimeOffKind::wishOff).text, QStringLiteral("Wunschfrei"));
    EXPECT_EQ(antragsArt(TimeOffKind::sick).text, QStringLiteral("Krankmeldung"));
    EXPECT_EQ(antragsBereich(QDate(2025, 3, 3)), std::make_pair(QDate(2025, 3, 3), QDate(2027, 1, 1)));
}

TEST(UrlaubsantragTexte, the_range_picker_from_the_first_to_the_last_tap)
{
    AntragsZeitraumDialog dialog(QDate(2025, 3, 3), QDate(2027, 1, 1), farben::blau);
    EXPECT_EQ(dialog.kalender()->minimumDate(), QDate(2025, 3, 3));
    EXPECT_EQ(dialog.kalender()->maximumDate(), QDate(2027, 1, 1));
    EXPECT_FALSE(dialog.uebernehmen()->isEnabled());
    // No day before today, sick reports alike.
    dialog.tippe(QDate(2025, 3, 2));
    EXPECT_FALSE(dialog.erster());
    dialog.tippe(QDate(2025, 3, 10));
    dialog.tippe(QDate(2025, 3, 12));
    EXPECT_EQ(dialog.erster(), QDate(2025, 3, 10));
    EXPECT_EQ(dialog.letzter(), QDate(2025, 3, 12));
    // A third tap starts again; a tap before the first day as well.
    dialog.tippe(QDate(2025, 4, 1));
    dialog.tippe(QDate(2025, 3, 20));
    EXPECT_EQ(dialog.erster(), QDate(2025, 3, 20));
    EXPECT_FALSE(dialog.letzter());
    // One day: taken as first and last.
    dialog.uebernehmen()->click();
    EXPECT_EQ(dialog.letzter(), QDate(2025, 3, 20));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class UrlaubsantragKarteTest : public fakes::RosterVmWidgetTest {
protected:
    void seedAntrag(const char* id, const char* user, TimeOffStatus status, DateTime start, DateTime created,
                    VeylMap extra = {})
    {
        VeylMap map{{QStringLiteral("tenantId"), "t1"},
                    {QStringLiteral("userId"), user},
                    {QStringLiteral("userName"), user},
                    {QStringLiteral("type"), time_off::code(TimeOffKind::vacation)},
                    {QStringLiteral("startDate"), start},
                    {QStringLiteral("endDate"), start},
                    {QStringLiteral("status"), time_off::code(status)},
                    {QStringLiteral("createdAt"), created}};
        for (const auto& [key, value] : extra)
            map.insert(key, value);
        store.seedAll(kAntraege, {{QString::fromLatin1(id), map}});
    }
    UrlaubsantragKarte& karte()
    {
        if (!m_karte) {
            m_karte = new UrlaubsantragKarte(*vm, &window);
            m_karte->resize(420, 600);
            m_karte->karte()->setOffen(true);
            window.show();
        }
        return *m_karte;
    }
    VeylSnackBarHost* snack() { return VeylSnackBarHost::of(&window); }
    bool stored(const char* id) { return store.peek(kAntraege, QString::fromLatin1(id)).has_value(); }
    AntragKachel* kachel(const QString& id)
    {
        for (AntragKachel* k : karte().kacheln())
            if (k->antrag().id == id)
                return k;
        return nullptr;
    }
    // A drag from the end towards the start by the given share of the width.
    static void ziehe(AntragKachel* tile, double share)
    {
        const QPointF from(tile->width() - 5, tile->height() / 2);
        const QPointF to(from.x() - tile->width() * share, from.y());
        QMouseEvent press(QEvent::MouseButtonPress, from, tile->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(tile, &press);
        QMouseEvent move(QEvent::MouseMove, to, tile->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tile, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, tile->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(tile, &release);
    }
    // Chooses the range in the open picker and answers the question.
    void waehleUndSende(QDate von, QDate bis, bool senden, QString* frage = nullptr, QString* text = nullptr)
    {
        AntragsZeitraumDialog* picker = shownDialog<AntragsZeitraumDialog>();
        ASSERT_NE(picker, nullptr);
        picker->tippe(von);
        picker->tippe(bis);
        picker->uebernehmen()->click();
        AntragSendenDialog* question = shownDialog<AntragSendenDialog>();
        ASSERT_NE(question, nullptr);
        if (frage)
            *frage = question->windowTitle();
        if (text)
            *text = question->text();
        if (senden)
            question->senden()->click();
        else
            question->reject();
    }

    UrlaubsantragKarte* m_karte = nullptr;
};

TEST_F(UrlaubsantragKarteTest, the_list_newest_first_with_a_revoked_badge_and_comments)
{
    seedAntrag("alt", "u1", TimeOffStatus::approved, DateTime::local(2025, 4, 1), DateTime::local(2025, 2, 1),
               {{QStringLiteral("adminComment"), "  "}});
    seedAntrag("neu", "u1", TimeOffStatus::rejected, DateTime::local(2025, 5, 1), DateTime::local(2025, 3, 1),
               {{QStringLiteral("revokedAt"), DateTime::local(2025, 3, 2)},
                {QStringLiteral("adminComment"), "Personalmangel"}});
    seedAntrag("fremd", "u2", TimeOffStatus::pending, DateTime::local(2025, 5, 1), DateTime::local(2025, 3, 1));
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 2; }));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("WIDERRUFEN"));
    const QList<AntragKachel*> tiles = card.kacheln();
    EXPECT_EQ(tiles[0]->antrag().id, QStringLiteral("neu"));
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("antragStand"))->text(), QStringLiteral("WIDERRUFEN"));
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("antragBegruendung"))->text(),
              QStringLiteral("Begründung: Personalmangel"));
    // A comment of blanks shows no line.
    EXPECT_EQ(tiles[1]->findChild<QLabel*>(QStringLiteral("antragBegruendung")), nullptr);
    EXPECT_EQ(tiles[1]->findChild<QLabel*>(QStringLiteral("antragZeitraum"))->text(), QStringLiteral("01.04. - 01.04.2025"));
}

TEST_F(UrlaubsantragKarteTest, only_a_pending_request_swipes_away_and_is_withdrawn)
{
    seedAntrag("genehmigt", "u1", TimeOffStatus::approved, DateTime::local(2025, 4, 1), DateTime::local(2025, 2, 1));
    seedAntrag("offen", "u1", TimeOffStatus::pending, DateTime::local(2025, 5, 1), DateTime::local(2025, 3, 1));
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 2; }));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("Offen"));

    ziehe(kachel(QStringLiteral("genehmigt")), 0.8);
    EXPECT_EQ(kachel(QStringLiteral("genehmigt"))->versatz(), 0);
    // A short drag springs back.
    ziehe(kachel(QStringLiteral("offen")), 0.2);
    EXPECT_EQ(kachel(QStringLiteral("offen"))->versatz(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored("offen"));

    ziehe(kachel(QStringLiteral("offen")), 0.6);
    ASSERT_TRUE(waitUntil([&] { return !stored("offen"); }));
    ASSERT_TRUE(waitUntil([&] { return snack()->currentText() == QStringLiteral("Antrag zurückgezogen."); }));
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 1; }));
    EXPECT_TRUE(stored("genehmigt"));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("Genehmigt"));
}

TEST_F(UrlaubsantragKarteTest, withdrawing_a_request_decided_meanwhile_or_without_sign_in)
{
    seedAntrag("genehmigt", "u1", TimeOffStatus::approved, DateTime::local(2025, 4, 1), DateTime::local(2025, 2, 1));
    openAt(2025, 3, 3);
    karte();
    auto decided = fakes::start(antragZurueckziehen(&window, *vm, QStringLiteral("genehmigt")));
    ASSERT_TRUE(waitUntil([&] { return decided->done; }));
    EXPECT_FALSE(*decided->result);
    EXPECT_EQ(snack()->currentText(), QStringLiteral("Der Antrag ist schon entschieden und bleibt stehen."));
    EXPECT_TRUE(stored("genehmigt"));

    // Nothing deleted is never reported as withdrawn.
    sessions.set(std::nullopt);
    auto signedOut = fakes::start(antragZurueckziehen(&window, *vm, QStringLiteral("genehmigt")));
    ASSERT_TRUE(waitUntil([&] { return signedOut->done; }));
    EXPECT_FALSE(*signedOut->result);
    EXPECT_EQ(snack()->currentText(), QStringLiteral("Antrag nicht zurückgezogen."));
    EXPECT_TRUE(stored("genehmigt"));
}

TEST_F(UrlaubsantragKarteTest, a_request_picked_asked_and_sent)
{
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    ASSERT_TRUE(waitUntil([&] { return card.zeigtLeer(); }));
    card.knopf(TimeOffKind::wishOff)->click();
    QString frage;
    QString text;
    waehleUndSende(QDate(2025, 3, 10), QDate(2025, 3, 12), true, &frage, &text);
    EXPECT_EQ(frage, QStringLiteral("Wunschfrei einreichen?"));
    EXPECT_EQ(text, QStringLiteral("Vom 10.03.2025 bis 12.03.2025"));
    ASSERT_TRUE(waitUntil([&] { return snack()->currentText() == QStringLiteral("Antrag erfolgreich gesendet!"); }));
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 1; }));
    const TimeOffRequest stored = card.kacheln().front()->antrag();
    EXPECT_EQ(stored.type, TimeOffKind::wishOff);
    EXPECT_EQ(stored.status, TimeOffStatus::pending);
    EXPECT_EQ(stored.startDate.toLocal().date(), QDate(2025, 3, 10));
    EXPECT_EQ(stored.endDate.toLocal().date(), QDate(2025, 3, 12));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("Offen"));

    // "Abbrechen" sends nothing.
    snack()->dismiss();
    card.knopf(TimeOffKind::sick)->click();
    waehleUndSende(QDate(2025, 3, 4), QDate(2025, 3, 4), false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(snack()->isShowing());
    EXPECT_EQ(card.kacheln().size(), 1);
}

TEST_F(UrlaubsantragKarteTest, a_submission_without_sign_in_says_so_in_red_and_stores_nothing)
{
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    sessions.set(std::nullopt);
    // The buttons stay, the list and badge go.
    EXPECT_FALSE(card.zeigtListe());
    EXPECT_TRUE(card.abzeichen().isEmpty());
    card.knopf(TimeOffKind::vacation)->click();
    waehleUndSende(QDate(2025, 3, 10), QDate(2025, 3, 10), true);
    ASSERT_TRUE(waitUntil([&] { return snack()->isShowing(); }));
    EXPECT_EQ(snack()->currentText(), QStringLiteral("Antrag nicht gesendet: Fehler: Nutzer nicht angemeldet."));
    // Signed in again: nothing was stored.
    sessions.set(veyl::testing::sessionOf("t1", "u1", {VeylRole::driver}));
    ASSERT_TRUE(waitUntil([&] { return card.zeigtLeer(); }));
}

TEST_F(UrlaubsantragKarteTest, another_user_replaces_the_list_and_signing_out_removes_it)
{
    seedAntrag("a1", "u1", TimeOffStatus::approved, DateTime::local(2025, 4, 1), DateTime::local(2025, 2, 1));
    seedAntrag("b1", "u2", TimeOffStatus::pending, DateTime::local(2025, 5, 1), DateTime::local(2025, 3, 1));
    seedAntrag("b2", "u2", TimeOffStatus::rejected, DateTime::local(2025, 6, 1), DateTime::local(2025, 3, 2));
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 1; }));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("Genehmigt"));

    sessions.set(veyl::testing::sessionOf("t1", "u2", {VeylRole::driver}));
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 2; }));
    EXPECT_EQ(card.kacheln().front()->antrag().id, QStringLiteral("b2"));
    EXPECT_EQ(card.abzeichen(), QStringLiteral("Abgelehnt"));

    sessions.set(std::nullopt);
    EXPECT_FALSE(card.zeigtListe());
    EXPECT_TRUE(card.kacheln().isEmpty());
    EXPECT_TRUE(card.abzeichen().isEmpty());
}

TEST_F(UrlaubsantragKarteTest, pictures_light_and_dark)
{
    seedAntrag("a1", "u1", TimeOffStatus::approved, DateTime::local(2025, 4, 1), DateTime::local(2025, 2, 1));
    seedAntrag("a2", "u1", TimeOffStatus::pending, DateTime::local(2025, 5, 1), DateTime::local(2025, 3, 1));
    seedAntrag("a3", "u1", TimeOffStatus::rejected, DateTime::local(2025, 6, 1), DateTime::local(2025, 3, 2),
               {{QStringLiteral("revokedAt"), DateTime::local(2025, 3, 3)},
                {QStringLiteral("adminComment"), "Personalmangel"}});
    openAt(2025, 3, 3);
    UrlaubsantragKarte& card = karte();
    ASSERT_TRUE(waitUntil([&] { return card.kacheln().size() == 3; }));
    card.adjustSize();
    savePicture(&card, QStringLiteral("roster_day_time_off_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&card, QStringLiteral("roster_day_time_off_dark.png"));
    AntragsZeitraumDialog picker(QDate(2025, 3, 3), QDate(2027, 1, 1), farben::blau);
    picker.tippe(QDate(2025, 3, 10));
    picker.tippe(QDate(2025, 3, 14));
    picker.show();
    savePicture(&picker, QStringLiteral("roster_day_time_off_picker_dark.png"));
}

} // namespace
} // namespace veyl::roster_day
