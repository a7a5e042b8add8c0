// What the administration lists show of employees and their days: the
// month editor's entry status, the hub's status words, role badges, the
// search, the toolbar per role and the operating points' short codes.
#include "legacy/roster_admin/verwaltung_anzeige.h"

#include "day_document/day_status.h"
#include "identity/identity.h"
#include "value/veyl_value.h"

#include "case_name.h"
#include "temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace veyl::legacy::roster_admin::anzeige_test {
namespace {

using compat::AppUser;
using day_document::DayStatus;

VeylMap tagMit(const char* status, VeylList schichten = {})
{
    VeylMap map;
    if (*status)
        map.insert(QStringLiteral("dayStatus"), QString::fromUtf8(status));
    if (!schichten.empty())
        map.insert(QStringLiteral("shifts"), std::move(schichten));
    return map;
}

VeylMap schicht(const char* ort, const char* start = "", const char* feld = "", const char* wert = "")
{
    VeylMap map;
    if (*ort)
        map.insert(QStringLiteral("locationName"), QString::fromUtf8(ort));
    if (*start)
        map.insert(QStringLiteral("scheduleStartTime"), QString::fromUtf8(start));
    if (*feld)
        map.insert(QString::fromUtf8(feld), QString::fromUtf8(wert));
    return map;
}

AppUser nutzer(const char* id, const char* name, QStringList roles = {}, const char* email = "")
{
    AppUser user;
    user.id = QString::fromUtf8(id);
    if (name)
        user.displayName = QString::fromUtf8(name);
    user.email = QString::fromUtf8(email);
    user.roles = roles;
    return user;
}

struct ListenFall {
    const char* name;
    std::optional<VeylMap> tag;
    QString text;
    DayStatus status;
};

TEST(ListenStatus, shows_status_start_and_place_of_the_day)
{
    const ListenFall faelle[] = {
        {"vacation_without_shifts", tagMit("urlaub"), QStringLiteral("URLAUB"), DayStatus::urlaub},
        {"day_off", tagMit("frei"), QStringLiteral("FREI"), DayStatus::frei},
        {"no_document", std::nullopt, QStringLiteral("Kein Eintrag"), DayStatus::none},
        {"start_and_place", tagMit("none", {schicht("HH", "2024-03-05T06:30:00.000")}), QStringLiteral("06:30 HH"),
         DayStatus::none},
        {"place_without_start", tagMit("none", {schicht("HH")}), QStringLiteral("HH"), DayStatus::none},
        {"neither", tagMit("krank", {schicht("")}), QStringLiteral("KRANK"), DayStatus::krank},
        {"unknown_status", tagMit("dienst"), QStringLiteral("DIENST"), DayStatus::none},
        {"missing_status", tagMit(""), QStringLiteral("NONE"), DayStatus::none},
        {"upper_case_status", tagMit("Urlaub"), QStringLiteral("URLAUB"), DayStatus::urlaub},
    };
    for (const ListenFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const ListenStatus status = listenStatus(fall.tag);
        EXPECT_EQ(status.text, fall.text);
        EXPECT_EQ(status.status, fall.status);
    }
    EXPECT_EQ(listenStatusFarbe(DayStatus::urlaub), QColor(0xFF, 0x98, 0x00));
    EXPECT_EQ(listenStatusFarbe(DayStatus::frei), QColor(0x4C, 0xAF, 0x50));
    EXPECT_FALSE(listenStatusFarbe(DayStatus::none).isValid());
}

struct WortFall {
    const char* name;
    std::optional<VeylMap> tag;
    QString text;
    WortFarbe farbe;
    bool fett;
};

TEST(TagesStatusWort, names_status_places_and_standby_of_the_selected_day)
{
    const QMap<QString, QString> bahnhoefe{{QStringLiteral("leipzig hbf"), QStringLiteral("LL")},
                                          {QStringLiteral("halle"), QString()}};
    const WortFall faelle[] = {
        {"no_document", std::nullopt, QStringLiteral("Status: Verfügbar"), WortFarbe::grau, false},
        {"vacation", tagMit("urlaub", {schicht("Halle")}), QStringLiteral("Status: Urlaub"), WortFarbe::blau, true},
        {"sick", tagMit("krank"), QStringLiteral("Status: Krank"), WortFarbe::rot, true},
        {"day_off", tagMit("frei"), QStringLiteral("Status: Frei"), WortFarbe::gruen, true},
        {"wish_off", tagMit("wunschfrei"), QStringLiteral("Status: Frei"), WortFarbe::gruen, true},
        {"nothing_planned", tagMit("none"), QStringLiteral("Status: Verfügbar"), WortFarbe::dunkelgrau, true},
        {"known_point", tagMit("none", {schicht(" Leipzig Hbf ")}), QStringLiteral("Status: Leipzig Hbf (LL)"),
         WortFarbe::primaer, true},
        {"same_place_twice", tagMit("none", {schicht("Leipzig Hbf"), schicht("leipzig hbf"), schicht("Halle")}),
         QStringLiteral("Status: Leipzig Hbf (LL), leipzig hbf (LL), Halle"), WortFarbe::primaer, true},
        {"place_once", tagMit("none", {schicht("Halle"), schicht("Halle")}), QStringLiteral("Status: Halle"),
         WortFarbe::primaer, true},
        {"shift_without_place", tagMit("", {schicht("")}), QStringLiteral("Status: Dienst"), WortFarbe::primaer, true},
        {"standby_activity", tagMit("none", {schicht("Halle", "", "activity", "Bereitschaft Nacht")}),
         QStringLiteral("Status: Bereitschaft"), WortFarbe::lila, true},
        {"standby_customer", tagMit("none", {schicht("", "", "clientName", "BEREITSCHAFT GmbH")}),
         QStringLiteral("Status: Bereitschaft"), WortFarbe::lila, true},
    };
    for (const WortFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TagesStatusWort wort = tagesStatusWort(fall.tag, bahnhoefe);
        EXPECT_EQ(wort.text, fall.text);
        EXPECT_EQ(wort.farbe, fall.farbe);
        EXPECT_EQ(wort.fett, fall.fett);
    }
}

TEST(RollenAbzeichen, labels_and_colours_by_the_first_role)
{
    const struct {
        const char* rolle;
        const char* text;
        QRgb farbe;
    } faelle[] = {
        {"kastelor", "KASTELOR", 0x757575}, {"driver", "TF", 0x757575},          {"user", "OHNE ROLLE", 0x757575},
        {"admin", "ADMIN", 0xD32F2F},       {"owner", "BESITZER", 0xB71C1C},     {"dispatcher", "DISPO", 0x1976D2},
        {"teamLead", "TEAMLEITUNG", 0xF57C00}, {"accounting", "BUCHHALTUNG", 0x388E3C},
        {"powerUser", "POWER", 0x512DA8},   {"gast", "GAST", 0x757575},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.rolle);
        const RollenAbzeichen badge = rollenAbzeichen(QString::fromUtf8(fall.rolle));
        EXPECT_EQ(badge.text, QString::fromUtf8(fall.text));
        EXPECT_EQ(badge.farbe.rgb() & 0xFFFFFF, fall.farbe);
    }
    EXPECT_EQ(rollenAbzeichen(nutzer("x", "X").role()).text, QStringLiteral("OHNE ROLLE"));
}

TEST(GesuchteMitarbeiter, finds_names_and_mails_in_lower_case_and_sorts_plainly)
{
    const QList<AppUser> alle{nutzer("b", "bernd"), nutzer("m", "Anton Müller"), nutzer("x", nullptr),
                              nutzer("e", "Zora", {}, "zora.mül@firma.de"), nutzer("a", "Berta")};
    QStringList ids;
    for (const AppUser& user : gesuchteMitarbeiter(alle, QStringLiteral("MÜL").toLower()))
        ids << user.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("m"), QStringLiteral("e")}));

    ids.clear();
    for (const AppUser& user : gesuchteMitarbeiter(alle, QString()))
        ids << user.id;
    // No name first, upper case before lower case.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("x"), QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("e"),
                                QStringLiteral("b")}));
}

TEST(HubAktionen, toolbar_and_gate_follow_the_role_codes)
{
    using A = HubAktion;
    const struct {
        const char* rolle;
        QList<HubAktion> aktionen;
        bool zugelassen;
    } faelle[] = {
        {"dispatcher", {A::datum, A::antraege, A::dashboard, A::commander}, true},
        {"accounting", {A::datum, A::statistik}, true},
        {"admin", {A::datum, A::antraege, A::dashboard, A::commander, A::statistik, A::partner}, true},
        {"owner", {A::datum, A::antraege, A::dashboard, A::commander, A::statistik, A::partner}, true},
        {"teamLead", {A::datum}, false},
        {"driver", {A::datum}, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.rolle);
        const AppUser konto = nutzer("k", "K", {QString::fromUtf8(fall.rolle)});
        EXPECT_EQ(hubAktionen(konto), fall.aktionen);
        EXPECT_EQ(hubZugelassen(konto), fall.zugelassen);
    }
    // A later role admits as well.
    EXPECT_TRUE(hubZugelassen(nutzer("k", "K", {QStringLiteral("driver"), QStringLiteral("dispatcher")})));
}

TEST(BahnhofsKuerzel, maps_trimmed_lower_case_names_to_codes_later_entries_winning)
{
    veyl::testing::TempFolder ordner;
    QFile datei(ordner.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(R"({"bahnhof": [{"A": " Leipzig Hbf ", "B": " LL "}, {"A": "Halle", "B": "LH"},
                 {"A": "halle", "B": "LHA"}, "kein Objekt", {"B": "XX"}]})");
    datei.close();
    const QMap<QString, QString> kuerzel = bahnhofsKuerzel(ordner.path());
    EXPECT_EQ(kuerzel.value(QStringLiteral("leipzig hbf")), QStringLiteral("LL"));
    EXPECT_EQ(kuerzel.value(QStringLiteral("halle")), QStringLiteral("LHA"));
    EXPECT_EQ(kuerzel.size(), 2);

    veyl::testing::TempFolder leer;
    EXPECT_ANY_THROW(bahnhofsKuerzel(leer.path()));
}

} // namespace
} // namespace veyl::legacy::roster_admin::anzeige_test

namespace veyl::legacy::roster_admin::anzeige_test {
namespace {

TEST(BestaetigungsQuote, bar_is_green_above_80_orange_above_50_else_red)
{
    const struct {
        double quote;
        QuotenFarbe farbe;
    } faelle[] = {{1.0, QuotenFarbe::gruen}, {0.81, QuotenFarbe::gruen}, {0.8, QuotenFarbe::orange},
                  {0.51, QuotenFarbe::orange}, {0.5, QuotenFarbe::rot}, {0.0, QuotenFarbe::rot}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.quote);
        EXPECT_EQ(quotenFarbe(fall.quote), fall.farbe);
    }
    EXPECT_DOUBLE_EQ(bestaetigungsQuote(4, 5), 0.8);
    EXPECT_EQ(quotenFarbe(bestaetigungsQuote(4, 5)), QuotenFarbe::orange);
    EXPECT_DOUBLE_EQ(bestaetigungsQuote(0, 0), 0.0);
}

TEST(WochenTitel, the_week_of_the_year_change_is_week_one)
{
    const DateTime montag = DateTime::local(2025, 12, 29);
    EXPECT_EQ(wochenTitel(montag), QStringLiteral("KW 1"));
    EXPECT_EQ(wochenZeitraum(montag), QStringLiteral("29.12. - 04.01.2026"));
    // Across the clock change in spring the Sunday is still the 30th.
    EXPECT_EQ(wochenZeitraum(DateTime::local(2025, 3, 24)), QStringLiteral("24.03. - 30.03.2025"));
}

TimeOffRequest antrag(const char* uid, QDate von, QDate bis, RequestType typ = RequestType::urlaub)
{
    TimeOffRequest eintrag;
    eintrag.id = QString::fromUtf8(uid) + von.toString();
    eintrag.userId = QString::fromUtf8(uid);
    eintrag.type = typ;
    eintrag.startDate = DateTime::local(von.year(), von.month(), von.day(), 10);
    eintrag.endDate = DateTime::local(bis.year(), bis.month(), bis.day());
    return eintrag;
}

TEST(AntraegeNachTag, a_request_marks_only_its_days_within_the_shown_week)
{
    // Friday to the following Tuesday.
    const QList<TimeOffRequest> antraege{antrag("anna", QDate(2025, 3, 7), QDate(2025, 3, 11)),
                                         antrag("fremd", QDate(2025, 3, 7), QDate(2025, 3, 7)),
                                         antrag("anna", QDate(2025, 3, 9), QDate(2025, 3, 9), RequestType::krank)};
    const QStringList uids{QStringLiteral("anna")};
    const AntraegeNachTag diese = antraegeNachTag(antraege, uids, DateTime::local(2025, 3, 3));
    EXPECT_EQ(diese.value(QStringLiteral("anna")).keys(),
              (QStringList{QStringLiteral("20250307"), QStringLiteral("20250308"), QStringLiteral("20250309")}));
    EXPECT_FALSE(diese.contains(QStringLiteral("fremd")));
    const QList<TimeOffRequest> sonntag = diese.value(QStringLiteral("anna")).value(QStringLiteral("20250309"));
    ASSERT_EQ(sonntag.size(), 2);
    EXPECT_EQ(sonntag.at(0).type, RequestType::urlaub);

    const AntraegeNachTag naechste = antraegeNachTag(antraege, uids, DateTime::local(2025, 3, 10));
    EXPECT_EQ(naechste.value(QStringLiteral("anna")).keys(),
              (QStringList{QStringLiteral("20250310"), QStringLiteral("20250311")}));
}

TEST(StatusAnzeige, first_matching_rule_wins)
{
    using Art = StatusAnzeige::Art;
    const VeylList eineSchicht{VeylMap{{QStringLiteral("locationName"), "Halle"}}};
    const auto mit = [](VeylMap map, const char* key, VeylValue wert) {
        map.insert(QString::fromUtf8(key), std::move(wert));
        return map;
    };
    const QList<TimeOffRequest> urlaub{antrag("anna", QDate(2025, 3, 3), QDate(2025, 3, 3))};
    const struct {
        const char* name;
        std::optional<VeylMap> tag;
        QList<TimeOffRequest> antraege;
        Art art;
        bool quittiert;
        QString buchstabe;
    } faelle[] = {
        {"no_document", std::nullopt, {}, Art::leer, false, {}},
        {"day_off_without_request", tagMit("frei"), {}, Art::leer, false, {}},
        {"confirmed_without_shifts_is_empty", mit(tagMit("none"), "isConfirmed", true), {}, Art::leer, false, {}},
        {"day_off_with_request", tagMit("frei"), urlaub, Art::antrag, false, {}},
        {"request_before_confirmation", mit(tagMit("none", eineSchicht), "isConfirmed", true), urlaub, Art::antrag,
         false, {}},
        {"confirmed_acknowledged",
         mit(mit(tagMit("none", eineSchicht), "isConfirmed", true), "isAcknowledged", true), {}, Art::bestaetigt,
         true, {}},
        {"confirmed_open", mit(tagMit("none", eineSchicht), "isConfirmed", true), {}, Art::bestaetigt, false, {}},
        {"shifts_unconfirmed", tagMit("none", eineSchicht), {}, Art::unbestaetigt, false, {}},
        {"vacation", tagMit("urlaub"), {}, Art::status, false, QStringLiteral("U")},
        {"cancelled", tagMit("storniert"), {}, Art::status, false, QStringLiteral("S")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const StatusAnzeige anzeige = statusAnzeige(fall.tag, fall.antraege);
        EXPECT_EQ(anzeige.art, fall.art);
        EXPECT_EQ(anzeige.quittiert, fall.quittiert);
        EXPECT_EQ(anzeige.buchstabe, fall.buchstabe);
    }
}

} // namespace
} // namespace veyl::legacy::roster_admin::anzeige_test
