#include "legacy/veyl_commander/train_edit_regeln.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::veyl_commander;
using veyl::dispatch::TrainRun;
using veyl::dispatch::TrainRunStatus;

namespace train_edit_regeln_test {
namespace {

TEST(TrainEditRegelnTest, numbers_are_shown_with_a_point_and_read_with_comma_or_point)
{
    EXPECT_EQ(zahlText(1200.0), QStringLiteral("1200.0"));
    EXPECT_EQ(zahlText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(zahlText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(zahlText(std::nullopt), QString());

    struct Fall {
        const char* text;
        std::optional<double> wert;
        bool gueltig;
    };
    for (const Fall& f : {Fall{"", std::nullopt, true}, Fall{"12,5", 12.5, true}, Fall{"12.5", 12.5, true},
                          Fall{" 1200 ", 1200.0, true}, Fall{"abc", std::nullopt, false},
                          Fall{"12,5,3", std::nullopt, false}, Fall{"1e3", std::nullopt, false},
                          Fall{"12 t", std::nullopt, false}}) {
        const DezimalEingabe e = dezimalAus(QString::fromUtf8(f.text));
        EXPECT_EQ(e.wert, f.wert) << f.text;
        EXPECT_EQ(e.gueltig, f.gueltig) << f.text;
    }
    EXPECT_EQ(ganzzahlAus(QStringLiteral("24")).wert, 24);
    EXPECT_TRUE(ganzzahlAus(QString()).gueltig);
    EXPECT_FALSE(ganzzahlAus(QStringLiteral("2.5")).gueltig);
    EXPECT_FALSE(ganzzahlAus(QStringLiteral("vier")).gueltig);
}

TEST(TrainEditRegelnTest, hotel_dates_read_the_dotted_form_and_the_day_key)
{
    EXPECT_EQ(hotelDatumAnzeige(QStringLiteral("15.12.2026")), QStringLiteral("15.12.2026"));
    EXPECT_EQ(hotelDatumAnzeige(QStringLiteral("20261215")), QStringLiteral("15.12.2026"));
    EXPECT_EQ(hotelDatumAus(QStringLiteral("31.02.2026")), std::nullopt);
    EXPECT_EQ(hotelDatumAus(QStringLiteral("2026-12-15")), std::nullopt);
    EXPECT_EQ(hotelDatumAus(QStringLiteral("20260231")), std::nullopt);
    EXPECT_EQ(hotelDatumAnzeige(QStringLiteral("2026-12-15")), QStringLiteral("2026-12-15"));
}

TEST(TrainEditRegelnTest, layout_and_placeholders)
{
    EXPECT_TRUE(istBreitesFenster(720));
    EXPECT_FALSE(istBreitesFenster(719));

    EXPECT_EQ(ausVorbelegung(QStringLiteral("  "), QStringLiteral("Max")), std::nullopt);
    EXPECT_EQ(ausVorbelegung(std::nullopt, QStringLiteral("Max")), std::nullopt);
    const auto namenlos = ausVorbelegung(QStringLiteral(" f9 "), QStringLiteral(" "));
    ASSERT_TRUE(namenlos);
    EXPECT_EQ(namenlos->id, QStringLiteral("f9"));
    EXPECT_EQ(namenlos->firstName, QStringLiteral("f9"));
    EXPECT_EQ(namenlos->function, QStringLiteral("Streckenlokführer"));
    EXPECT_EQ(namenlos->firebaseUserId, QString());
    EXPECT_EQ(ausVorbelegung(QStringLiteral("f9"), QStringLiteral(" Max Muster "))->firstName,
              QStringLiteral("Max Muster"));

    const auto manuell = partnerAus({}, QStringLiteral("Rheinfracht"));
    ASSERT_TRUE(manuell);
    EXPECT_EQ(manuell->name(), QStringLiteral("Rheinfracht"));
    EXPECT_EQ(manuell->source(), QStringLiteral("Manuell"));
    EXPECT_TRUE(manuell->emails().isEmpty());
    EXPECT_EQ(partnerAus({}, QString()), std::nullopt);
}

TEST(TrainEditRegelnTest, own_locomotives_first_then_by_number)
{
    QList<EditorLok> loks{{QStringLiteral("a"), QStringLiteral("185 2"), {}, false},
                          {QStringLiteral("b"), QStringLiteral("187 1"), {}, true},
                          {QStringLiteral("c"), QStringLiteral("185 1"), {}, false},
                          {QStringLiteral("d"), QStringLiteral("101 1"), {}, true}};
    lokSortieren(loks);
    QStringList ids;
    for (const EditorLok& l : loks)
        ids << l.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
}

TEST(TrainEditRegelnTest, a_new_run_opens_with_the_defaults)
{
    const DateTime jetzt = DateTime::local(2026, 3, 10, 9, 30);
    const EditorFormular form = formularAus(std::nullopt, jetzt);
    EXPECT_EQ(form.abfahrt, DateTime::local(2026, 3, 10, 11, 30));
    EXPECT_EQ(form.ankunft, DateTime::local(2026, 3, 10, 15, 30));
    EXPECT_EQ(form.status, TrainRunStatus::draft);
    EXPECT_EQ(form.zugart, QStringLiteral("G"));
    EXPECT_EQ(form.bremsstellung, QStringLiteral("G"));
    EXPECT_TRUE(form.zugnummer.isEmpty());
    EXPECT_TRUE(form.wegpunkte.empty());
    EXPECT_FALSE(form.fahrer || form.kastelor || form.lok || form.partner);

    TrainRun run;
    run.trainNumber = QStringLiteral("4711");
    run.grossWeightT = 1200.0;
    run.axleCount = 24;
    run.brakePosition = std::nullopt;
    const EditorFormular gefuellt = formularAus(run, jetzt);
    EXPECT_EQ(gefuellt.brutto, QStringLiteral("1200.0"));
    EXPECT_EQ(gefuellt.achsen, QStringLiteral("24"));
    EXPECT_EQ(gefuellt.bremsstellung, QStringLiteral("G"));
}

TEST(TrainEditRegelnTest, form_errors)
{
    struct Fall {
        const char* was;
        std::function<void(EditorFormular&)> setze;
        QStringList felder;
    };
    const QList<Fall> faelle{
        {"valid", [](EditorFormular&) {}, {}},
        {"blank train number passes", [](EditorFormular& f) { f.zugnummer = QStringLiteral(" "); }, {}},
        {"empty train number", [](EditorFormular& f) { f.zugnummer.clear(); }, {QStringLiteral("zugnummer")}},
        {"comma weight", [](EditorFormular& f) { f.brutto = QStringLiteral("12,5"); }, {}},
        {"text weight", [](EditorFormular& f) { f.brutto = QStringLiteral("schwer"); }, {QStringLiteral("brutto")}},
        {"text length", [](EditorFormular& f) { f.laenge = QStringLiteral("lang"); }, {QStringLiteral("laenge")}},
        {"broken axles", [](EditorFormular& f) { f.achsen = QStringLiteral("2.5"); }, {QStringLiteral("achsen")}},
        {"31 February", [](EditorFormular& f) { f.hotelAnreise = QStringLiteral("31.02.2026"); },
         {QStringLiteral("anreise")}},
        {"hyphen date", [](EditorFormular& f) { f.hotelAbreise = QStringLiteral("2026-12-16"); },
         {QStringLiteral("abreise")}},
        {"dates without a hotel are not stored",
         [](EditorFormular& f) {
             f.hotelName.clear();
             f.hotelAnreise = QStringLiteral("31.02.2026");
         },
         {}},
    };
    for (const Fall& fall : faelle) {
        EditorFormular form;
        form.zugnummer = QStringLiteral("4711");
        form.hotelName = QStringLiteral("Hotel am Hafen");
        fall.setze(form);
        QStringList felder;
        for (const FeldFehler& f : formularFehler(form))
            felder << f.feld;
        EXPECT_EQ(felder, fall.felder) << fall.was;
    }
    EditorFormular leer;
    EXPECT_EQ(formularFehler(leer).value(0).text, QStringLiteral("Pflichtfeld"));
}

TEST(TrainEditRegelnTest, a_save_replaces_only_the_form_fields_of_the_stored_run)
{
    TrainRun gespeichert;
    gespeichert.id = QStringLiteral("r1");
    gespeichert.trainNumber = QStringLiteral("4711");
    gespeichert.actualDeparture = DateTime::local(2026, 3, 10, 8, 5);
    gespeichert.actualArrival = DateTime::local(2026, 3, 10, 12, 0);
    gespeichert.wagonListId = QStringLiteral("wl1");
    gespeichert.delayCode = QStringLiteral("V12");
    gespeichert.cancelReason = QStringLiteral("Sturm");
    gespeichert.requiredRouteKnowledge = {QStringLiteral("KA")};
    gespeichert.requiredLocoSeries = {QStringLiteral("185")};
    gespeichert.createdAt = DateTime::local(2026, 1, 1, 0, 0);
    gespeichert.shiftReportId = QStringLiteral("u1/20260310");
    gespeichert.startMileage = 10.0;
    gespeichert.isInherited = true;
    gespeichert.lodgingId = QStringLiteral("h1");

    EditorFormular form = formularAus(gespeichert, DateTime::local(2026, 3, 9, 0, 0));
    form.zugnummer = QStringLiteral("4712");
    form.brutto = QStringLiteral("12,5");
    form.trassennummer.clear();
    form.partner = manuellerPartner(QStringLiteral("Rheinfracht"));
    form.lok = EditorLok{QString(), QStringLiteral("185 123"), QStringLiteral("185"), false};
    form.hotelId = std::nullopt;
    form.hotelTelefon = QStringLiteral("0721");

    const TrainRun run = zuSpeichern(form, gespeichert, std::nullopt, QStringLiteral("t1"), DateTime::now());
    EXPECT_EQ(run.id, QStringLiteral("r1"));
    EXPECT_EQ(run.trainNumber, QStringLiteral("4712"));
    EXPECT_EQ(run.grossWeightT, 12.5);
    EXPECT_EQ(run.trainPathNumber, std::nullopt);
    EXPECT_EQ(run.partnerId, QStringLiteral("Rheinfracht"));
    EXPECT_EQ(run.locoId, QStringLiteral("185 123"));
    EXPECT_EQ(run.locoSeries, QStringLiteral("185"));
    EXPECT_EQ(run.lodgingId, std::nullopt);
    EXPECT_EQ(run.hotelDetails, std::nullopt) << "no hotel name, no hotel details";
    EXPECT_EQ(run.remarks, QString());
    EXPECT_FALSE(run.isInherited);
    // What the form does not show stays.
    EXPECT_EQ(run.actualDeparture, gespeichert.actualDeparture);
    EXPECT_EQ(run.actualArrival, gespeichert.actualArrival);
    EXPECT_EQ(run.wagonListId, gespeichert.wagonListId);
    EXPECT_EQ(run.delayCode, gespeichert.delayCode);
    EXPECT_EQ(run.cancelReason, gespeichert.cancelReason);
    EXPECT_EQ(run.requiredRouteKnowledge, gespeichert.requiredRouteKnowledge);
    EXPECT_EQ(run.requiredLocoSeries, gespeichert.requiredLocoSeries);
    EXPECT_EQ(run.createdAt, gespeichert.createdAt);
    EXPECT_EQ(run.shiftReportId, gespeichert.shiftReportId);
    EXPECT_EQ(run.startMileage, gespeichert.startMileage);

    // A new run from a template: a new document with the template's link
    // and mileage.
    TrainRun vorlage = gespeichert;
    vorlage.id = QStringLiteral("vorlage");
    const DateTime jetzt = DateTime::local(2026, 3, 9, 7, 0);
    const TrainRun neu = zuSpeichern(formularAus(vorlage, jetzt), std::nullopt, vorlage, QStringLiteral("t1"), jetzt);
    EXPECT_EQ(neu.id, QString());
    EXPECT_EQ(neu.shiftReportId, vorlage.shiftReportId);
    EXPECT_EQ(neu.startMileage, vorlage.startMileage);
    EXPECT_EQ(neu.createdAt, jetzt);
    EXPECT_EQ(neu.wagonListId, std::nullopt);
    EXPECT_TRUE(neu.requiredRouteKnowledge.isEmpty());
}

TEST(TrainEditRegelnTest, unreadable_stored_values_go_back_unchanged)
{
    VeylMap roh = TrainRun().toMap();
    roh.insert(QStringLiteral("scheduledDeparture"), QStringLiteral("gestern früh"));
    roh.insert(QStringLiteral("status"), QStringLiteral("verschollen"));
    roh.insert(QStringLiteral("trainCategory"), VeylList{VeylValue(1)});
    roh.insert(QStringLiteral("createdAt"), QStringLiteral("irgendwann"));
    const UnlesbareFelder u = unlesbareFelder(roh);
    EXPECT_TRUE(u.abfahrt && u.status && u.zugart && u.angelegt);
    EXPECT_FALSE(u.ankunft);

    EditorFormular form = formularAus(TrainRun::fromMap(QStringLiteral("r1"), roh), DateTime::now(), u);
    EXPECT_TRUE(form.abfahrtUnlesbar && form.statusUnlesbar && form.zugartUnlesbar);
    VeylMap zurueck = unveraendertZurueck(form, roh);
    EXPECT_EQ(zurueck.value(u"scheduledDeparture"), VeylValue(QStringLiteral("gestern früh")));
    EXPECT_EQ(zurueck.value(u"status"), VeylValue(QStringLiteral("verschollen")));
    EXPECT_EQ(zurueck.value(u"trainCategory"), roh.value(u"trainCategory"));
    EXPECT_EQ(zurueck.value(u"createdAt"), VeylValue(QStringLiteral("irgendwann")));
    EXPECT_FALSE(zurueck.contains(u"scheduledArrival"));

    // A value chosen in the form replaces the unreadable one.
    form.statusUnlesbar = false;
    form.abfahrtUnlesbar = false;
    zurueck = unveraendertZurueck(form, roh);
    EXPECT_FALSE(zurueck.contains(u"status"));
    EXPECT_FALSE(zurueck.contains(u"scheduledDeparture"));

    EXPECT_FALSE(unlesbareFelder(TrainRun().toMap()).irgendeins());
}

hotel::HotelData trainEditTestHotel(const char* id, const char* name)
{
    hotel::HotelData h;
    if (id)
        h.id = QString::fromUtf8(id);
    h.name = QString::fromUtf8(name);
    return h;
}

TEST(TrainEditRegelnTest, a_stored_run_preselects_its_linked_hotel_before_one_of_the_same_name)
{
    // Two houses of one name: the older comes first in the directory.
    const QList<hotel::HotelData> hotels{trainEditTestHotel("alt", "Hotel Post"),
                                         trainEditTestHotel("neu", "Hotel Post"),
                                         trainEditTestHotel("b", "Bahnhofshotel")};
    struct Fall {
        const char* lodgingId;
        const char* name;
        const char* erwartet; // nullptr: no hotel chosen
    };
    for (const Fall& f : {Fall{"neu", "Hotel Post", "neu"}, Fall{nullptr, "Hotel Post", "alt"},
                          Fall{"geloescht", "Hotel Post", "alt"}, Fall{"b", "Umbenannt", "b"},
                          Fall{"geloescht", "Umbenannt", nullptr}, Fall{nullptr, "", nullptr},
                          Fall{"", "hotel post", nullptr}}) {
        const auto lodging = f.lodgingId ? std::optional<QString>(QString::fromUtf8(f.lodgingId)) : std::nullopt;
        const auto gewaehlt = hotelVorwahl(hotels, lodging, QString::fromUtf8(f.name));
        const auto id = gewaehlt ? gewaehlt->id : std::nullopt;
        EXPECT_EQ(id, f.erwartet ? std::optional<QString>(QString::fromUtf8(f.erwartet)) : std::nullopt)
            << (f.lodgingId ? f.lodgingId : "-") << " / " << f.name;
    }
}

TEST(TrainEditRegelnTest, the_link_stays_while_the_name_is_unchanged)
{
    const auto neu = std::optional<hotel::HotelData>(trainEditTestHotel("neu", "Hotel Post"));
    EXPECT_EQ(hotelVerknuepfung(neu, QStringLiteral("Hotel Post")), std::optional<QString>(QStringLiteral("neu")));
    EXPECT_EQ(hotelVerknuepfung(neu, QStringLiteral("Hotel Pos")), std::nullopt);
    EXPECT_EQ(hotelVerknuepfung(std::nullopt, QStringLiteral("Hotel Post")), std::nullopt);
    // A hotel built from the entries without a stored record links nothing.
    EXPECT_EQ(hotelVerknuepfung(trainEditTestHotel(nullptr, "Hotel Post"), QStringLiteral("Hotel Post")),
              std::nullopt);
}

TEST(TrainEditRegelnTest, taking_over_a_hotel_replaces_name_phone_and_address_but_not_the_dates)
{
    EditorFormular form;
    form.hotelName = QStringLiteral("Alt");
    form.hotelTelefon = QStringLiteral("040 1");
    form.hotelAdresse = QStringLiteral("getippt");
    form.hotelAnreise = QStringLiteral("20261215");
    form.hotelAbreise = QStringLiteral("16.12.2026");
    hotelUebernehmen(form, trainEditTestHotel("n", "Ohne Angaben"));
    EXPECT_EQ(form.hotelId, std::optional<QString>(QStringLiteral("n")));
    EXPECT_EQ(form.hotelName, QStringLiteral("Ohne Angaben"));
    EXPECT_EQ(form.hotelTelefon, QString());
    EXPECT_EQ(form.hotelAdresse, QString());
    EXPECT_EQ(form.hotelAnreise, QStringLiteral("20261215"));
    EXPECT_EQ(form.hotelAbreise, QStringLiteral("16.12.2026"));

    hotel::HotelData voll = trainEditTestHotel("v", "Voll");
    voll.phoneNumber = QStringLiteral("+49 40 123456");
    voll.location = QStringLiteral("Hafenstr. 1, Hamburg");
    hotelUebernehmen(form, voll);
    EXPECT_EQ(form.hotelTelefon, QStringLiteral("+49 40 123456"));
    EXPECT_EQ(form.hotelAdresse, QStringLiteral("Hafenstr. 1, Hamburg"));
}

TEST(TrainEditRegelnTest, a_hotel_joins_the_list_once_by_id_or_by_name_without_id)
{
    QList<hotel::HotelData> hotels{trainEditTestHotel("a", "Hotel Post"), trainEditTestHotel(nullptr, "Ohne Id")};
    struct Fall {
        const char* id;
        const char* name;
        bool hinzu;
    };
    for (const Fall& f : {Fall{"a", "Anderer Name", false}, Fall{"b", "Hotel Post", true},
                          Fall{nullptr, "Ohne Id", false}, Fall{nullptr, "Hotel Post", true}}) {
        QList<hotel::HotelData> liste = hotels;
        EXPECT_EQ(hotelHinzufuegen(liste, trainEditTestHotel(f.id, f.name)), f.hinzu) << f.name;
        EXPECT_EQ(liste.size(), hotels.size() + (f.hinzu ? 1 : 0)) << f.name;
    }
}

} // namespace
} // namespace train_edit_regeln_test
