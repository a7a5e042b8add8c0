// The rules of the weekly plan's changes: refusals and their order, what each
// action writes and keeps, and that its undo gives back exactly the days
// as they were.
#include "legacy/weekly_plan/wochenplan_aktionen.h"

#include "day_document/day_status.h"
#include "roster_admin/plan_felder.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::legacy::weekly_plan::wochenplan_aktionen_test {
namespace {

using day_document::DayStatus;
using veyl::roster_admin::Schutzart;
using veyl::roster_admin::Tagseite;
using veyl::roster_admin::TagSchreiben;
namespace A = WochenplanAktionen;
using Tag = std::optional<VeylMap>;

// Monday 3 and Thursday 6 March 2025.
const DateTime kMo = DateTime::local(2025, 3, 3);
const DateTime kDo = DateTime::local(2025, 3, 6);

QString iso(int tag, int stunde, int minute = 0)
{
    return DateTime::local(2025, 3, tag, stunde, minute).toIso8601String();
}

VeylMap mitSchichten(std::vector<VeylMap> schichten, VeylMap tag = {})
{
    VeylList list;
    for (VeylMap& schicht : schichten)
        list.emplace_back(std::move(schicht));
    tag.insert(QStringLiteral("shifts"), list);
    return tag;
}

VeylMap plan(int tag = 3)
{
    return VeylMap{{QStringLiteral("clientName"), "Rhein Cargo"},
                   {QStringLiteral("activity"), "Tf"},
                   {QStringLiteral("scheduleStartTime"), iso(tag, 6)},
                   {QStringLiteral("scheduleEndTime"), iso(tag, 14)}};
}

// A planned day of the tenant with one shift.
VeylMap geplant(int tag = 3, const char* status = "none")
{
    return mitSchichten({plan(tag)}, VeylMap{{QStringLiteral("tenantId"), "t1"},
                                              {QStringLiteral("dayStatus"), status},
                                              {QStringLiteral("remarks"), "Früh"}});
}

VeylMap nurStatus(const char* status)
{
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), status}};
}

VeylMap mit(VeylMap tag, const QString& key, VeylValue wert)
{
    tag.insert(key, std::move(wert));
    return tag;
}

// Does not read as a day document.
const VeylMap kKaputt{{QStringLiteral("isCancelledShift1"), "nein"}};

const WochenplanAenderung* aenderungIn(const WochenplanErgebnis& ergebnis)
{
    return std::get_if<WochenplanAenderung>(&ergebnis);
}

const WochenplanVerweigert* verweigertIn(const WochenplanErgebnis& ergebnis)
{
    return std::get_if<WochenplanVerweigert>(&ergebnis);
}

bool unveraendert(const WochenplanErgebnis& ergebnis)
{
    return std::holds_alternative<WochenplanUnveraendert>(ergebnis);
}

// What the store makes of a day when the write is merged into it.
Tag angewandt(const Tag& tag, const TagSchreiben& schreiben)
{
    if (!schreiben.felder)
        return std::nullopt;
    VeylMap neu = tag.value_or(VeylMap());
    for (const auto& [key, wert] : *schreiben.felder) {
        if (wert.isDelete())
            neu.remove(key);
        else
            neu.insert(key, wert);
    }
    return neu;
}

void anwenden(A::AktuelleTage& tage, const std::vector<TagSchreiben>& schritte)
{
    for (const TagSchreiben& schreiben : schritte) {
        const QString key = A::standSchluessel(schreiben);
        tage.insert(key, angewandt(tage.value(key), schreiben));
    }
}

QStringList shiftsOf(const TagSchreiben& schreiben)
{
    QStringList werte;
    for (const VeylValue& schicht : schreiben.felder->value(u"shifts").toList())
        werte.append(schicht.toMap().value(u"scheduleStartTime").toText());
    return werte;
}

TEST(WochenplanAktionenTest, a_lock_refuses_every_action_acknowledged_before_closed_month_before_unreadable)
{
    using Regel = std::function<WochenplanErgebnis(const Tag&, bool)>;
    struct Fall {
        const char* name;
        Regel regel;
        Tagseite seite;
    };
    const std::vector<Fall> faelle = {
        {"status", [](const Tag& t, bool g) { return A::status(kMo, g, DayStatus::frei, {}, "u1", t); },
         Tagseite::ziel},
        {"standby", [](const Tag& t, bool g) { return A::bereitschaft("DB", kMo, g, "u1", t); }, Tagseite::ziel},
        {"paste", [](const Tag& t, bool g) { return A::einfuegen(true, kMo, g, kDo, geplant(6), "u1", t); },
         Tagseite::ziel},
        {"clear", [](const Tag& t, bool g) { return A::planLeeren(kMo, g, "u1", t); }, Tagseite::ziel},
        {"cancel", [](const Tag& t, bool g) { return A::storno(false, kMo, g, "u1", t); }, Tagseite::ziel},
        {"move from", [](const Tag& t, bool g) { return A::verschieben(kMo, g, "u1", t, {}, kDo, false, "u2"); },
         Tagseite::quelle},
        {"move to", [](const Tag& t, bool g) { return A::verschieben(kDo, false, "u2", geplant(6), t, kMo, g, "u1"); },
         Tagseite::ziel},
    };
    const VeylMap quittiert = mit(geplant(), QStringLiteral("isAcknowledged"), true);
    for (const Fall& f : faelle) {
        const WochenplanErgebnis beides = f.regel(quittiert, true);
        ASSERT_TRUE(verweigertIn(beides)) << f.name;
        EXPECT_EQ(verweigertIn(beides)->grund, Verweigerungsgrund::quittiert) << f.name;
        EXPECT_EQ(verweigertIn(beides)->seite, f.seite) << f.name;

        const WochenplanErgebnis monat = f.regel(geplant(), true);
        ASSERT_TRUE(verweigertIn(monat)) << f.name;
        EXPECT_EQ(verweigertIn(monat)->grund, Verweigerungsgrund::monatGesperrt) << f.name;

        const WochenplanErgebnis kaputt = f.regel(kKaputt, false);
        ASSERT_TRUE(verweigertIn(kaputt)) << f.name;
        EXPECT_EQ(verweigertIn(kaputt)->grund, Verweigerungsgrund::unlesbar) << f.name;
        EXPECT_EQ(verweigertIn(kaputt)->seite, f.seite) << f.name;
        EXPECT_TRUE(verweigertIn(kaputt)->betroffen.isEmpty()) << f.name;
    }
    EXPECT_EQ(A::sperre(quittiert, true), ZellSperre::quittiert);
    EXPECT_EQ(A::sperre(std::nullopt, true), ZellSperre::monatGesperrt);
    EXPECT_EQ(A::sperre(geplant(), false), std::nullopt);
}

TEST(WochenplanAktionenTest, a_status_writes_only_status_keys_and_asks_over_shifts)
{
    EXPECT_TRUE(unveraendert(A::status(kMo, false, DayStatus::krank, QString("t1"), "u1", nurStatus("krank"))));

    // No document: a new day, undone by removing it.
    const WochenplanErgebnis neu = A::status(kMo.add(std::chrono::hours(15)), false, DayStatus::frei, QString(" t1 "),
                                             "u1", std::nullopt);
    ASSERT_TRUE(aenderungIn(neu));
    const TagSchreiben& neuSchreiben = aenderungIn(neu)->schritte.at(0);
    EXPECT_EQ(neuSchreiben.felder->value(u"dayStatus"), VeylValue("frei"));
    EXPECT_EQ(neuSchreiben.felder->value(u"date"), VeylValue("20250303"));
    EXPECT_EQ(neuSchreiben.felder->value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(neuSchreiben.tag, kMo) << "the day counts by its date";
    EXPECT_FALSE(aenderungIn(neu)->rueckfrage);
    EXPECT_FALSE(aenderungIn(neu)->rueckSchritte.at(0).felder) << "undo removes the new day";

    // Billing data in the planned whole day is never written.
    VeylMap abrechnung = mit(nurStatus("none"), QStringLiteral("expenses"),
                             VeylList{VeylMap{{QStringLiteral("amount"), 3}}});
    abrechnung.insert(QStringLiteral("attachments"), VeylList{VeylMap{{QStringLiteral("name"), "beleg.pdf"}}});
    abrechnung.insert(QStringLiteral("vmaDetails"), VeylMap{{QStringLiteral("art"), "voll"}});
    const WochenplanErgebnis urlaub = A::status(kMo, false, DayStatus::urlaub, QString("t1"), "u1", abrechnung);
    ASSERT_TRUE(aenderungIn(urlaub));
    const VeylMap& felder = *aenderungIn(urlaub)->schritte.at(0).felder;
    EXPECT_EQ(felder.value(u"dayStatus"), VeylValue("urlaub"));
    EXPECT_TRUE(felder.contains(u"shifts")) << "the standard absence times come with the whole day";
    for (const char* key : {"expenses", "vmaDetails", "attachments"})
        EXPECT_FALSE(felder.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(felder.value(u"isConfirmed"), VeylValue(false));
    EXPECT_EQ(felder.value(u"isAcknowledged"), VeylValue(false));

    // A day with shifts: asked, the shifts stay.
    const WochenplanErgebnis krank = A::status(kMo, false, DayStatus::krank, QString("t1"), "u1", geplant());
    ASSERT_TRUE(aenderungIn(krank));
    EXPECT_TRUE(aenderungIn(krank)->rueckfrage);
    const VeylMap& krankFelder = *aenderungIn(krank)->schritte.at(0).felder;
    if (krankFelder.contains(u"shifts")) {
        EXPECT_EQ(krankFelder.value(u"shifts").toList().at(0).toMap().value(u"clientName"), VeylValue("Rhein Cargo"));
    }
    const VeylMap& rueck = *aenderungIn(krank)->rueckSchritte.at(0).felder;
    EXPECT_EQ(rueck.value(u"dayStatus"), VeylValue("none"));
    EXPECT_FALSE(rueck.contains(u"tenantId")) << "undo never touches the tenant";
    EXPECT_TRUE(rueck.value(u"isConfirmed").isDelete()) << "a key the write added is deleted again";
}

TEST(WochenplanAktionenTest, a_paste_keeps_personal_statuses_with_their_employee)
{
    // A bare "Krank" day: never to another employee, but to another day of
    // the same one.
    const WochenplanErgebnis fremd = A::einfuegen(true, kDo, false, kMo, nurStatus("krank"), "u2", std::nullopt);
    ASSERT_TRUE(verweigertIn(fremd));
    EXPECT_EQ(verweigertIn(fremd)->grund, Verweigerungsgrund::nurPersoenlicherStatus);
    EXPECT_EQ(verweigertIn(fremd)->seite, Tagseite::quelle);
    const WochenplanErgebnis eigen = A::einfuegen(false, kDo, false, kMo, nurStatus("krank"), "u1", std::nullopt);
    ASSERT_TRUE(aenderungIn(eigen));
    EXPECT_EQ(aenderungIn(eigen)->schritte.at(0).felder->value(u"dayStatus"), VeylValue("krank"));

    struct Fall {
        const char* name;
        Tag ziel;
        VeylValue status;
        std::optional<DayStatus> bleibt;
        bool rueckfrage;
        bool zielBelegt;
    };
    const std::vector<Fall> faelle = {
        {"onto vacation the vacation stays", nurStatus("urlaub"), "urlaub", DayStatus::urlaub, true, false},
        {"onto available the status goes", nurStatus("verfuegbar"), "none", std::nullopt, true, true},
        {"onto an empty day without a question", std::nullopt, "none", std::nullopt, false, false},
        {"onto a planned day replaces its plan", geplant(6), "none", std::nullopt, true, true},
    };
    const VeylMap verfuegbarMitSchicht = geplant(3, "verfuegbar");
    for (const Fall& f : faelle) {
        const WochenplanErgebnis ergebnis = A::einfuegen(true, kDo, false, kMo, verfuegbarMitSchicht, "u2", f.ziel);
        ASSERT_TRUE(aenderungIn(ergebnis)) << f.name;
        const WochenplanAenderung& a = *aenderungIn(ergebnis);
        EXPECT_EQ(a.aktion, WochenplanAktion::einfuegen);
        EXPECT_EQ(a.schritte.at(0).felder->value(u"dayStatus"), f.status) << f.name;
        EXPECT_EQ(a.zielStatusBleibt, f.bleibt) << f.name;
        EXPECT_EQ(a.rueckfrage, f.rueckfrage) << f.name;
        EXPECT_EQ(a.zielBelegt, f.zielBelegt) << f.name;
        EXPECT_EQ(a.schritte.at(0).felder->value(u"shifts").toList().at(0).toMap().value(u"clientName"),
                  VeylValue("Rhein Cargo"))
            << f.name;
    }

    const WochenplanErgebnis leer = A::einfuegen(true, kDo, false, kMo, nurStatus("none"), "u2", std::nullopt);
    ASSERT_TRUE(verweigertIn(leer));
    EXPECT_EQ(verweigertIn(leer)->grund, Verweigerungsgrund::quelleLeer);
    EXPECT_EQ(verweigertIn(leer)->seite, Tagseite::quelle);
    const WochenplanErgebnis kaputt = A::einfuegen(true, kDo, false, kMo, kKaputt, "u2", std::nullopt);
    ASSERT_TRUE(verweigertIn(kaputt));
    EXPECT_EQ(verweigertIn(kaputt)->grund, Verweigerungsgrund::unlesbar);
    EXPECT_EQ(verweigertIn(kaputt)->seite, Tagseite::quelle);
}

TEST(WochenplanAktionenTest, a_pasted_plan_moves_its_planned_times_by_calendar_days)
{
    const VeylMap zwei = mitSchichten({plan(3), mit(plan(3), QStringLiteral("scheduleStartTime"), iso(3, 22))},
                                      nurStatus("none"));
    const WochenplanErgebnis ergebnis = A::einfuegen(false, kDo, false, kMo, zwei, "u1", std::nullopt);
    ASSERT_TRUE(aenderungIn(ergebnis));
    const TagSchreiben& schreiben = aenderungIn(ergebnis)->schritte.at(0);
    EXPECT_EQ(shiftsOf(schreiben), (QStringList{iso(6, 6), iso(6, 22)}));
    EXPECT_EQ(schreiben.felder->value(u"shifts").toList().at(0).toMap().value(u"scheduleEndTime"),
              VeylValue(iso(6, 14)));
    EXPECT_EQ(schreiben.felder->value(u"date"), VeylValue("20250306"));
}

TEST(WochenplanAktionenTest, clearing_takes_the_plan_and_keeps_what_the_employee_recorded)
{
    EXPECT_TRUE(unveraendert(A::planLeeren(kMo, false, "u1", std::nullopt)));
    EXPECT_TRUE(unveraendert(A::planLeeren(kMo, false, "u1", nurStatus("none"))));

    VeylMap tag = geplant();
    VeylMap mitIst = plan();
    mitIst.insert(QStringLiteral("startTime"), iso(3, 6, 10));
    tag.insert(QStringLiteral("shifts"), VeylList{VeylValue(mitIst)});
    tag.insert(QStringLiteral("expenses"), VeylList{VeylMap{{QStringLiteral("amount"), 3}}});
    const WochenplanErgebnis ergebnis = A::planLeeren(kMo, false, "u1", tag);
    ASSERT_TRUE(aenderungIn(ergebnis));
    const WochenplanAenderung& a = *aenderungIn(ergebnis);
    EXPECT_TRUE(a.rueckfrage);
    EXPECT_FALSE(a.zielBelegt);
    EXPECT_EQ(a.bleibtStehen, (QList<Schutzart>{Schutzart::istZeiten, Schutzart::auslagen}));
    const VeylMap& felder = *a.schritte.at(0).felder;
    EXPECT_EQ(felder.value(u"dayStatus"), VeylValue("none"));
    EXPECT_EQ(felder.value(u"remarks"), VeylValue(""));
    const VeylMap schicht = felder.value(u"shifts").toList().at(0).toMap();
    EXPECT_EQ(schicht.value(u"startTime"), VeylValue(iso(3, 6, 10)));
    EXPECT_TRUE(schicht.value(u"scheduleStartTime").isNull());
    EXPECT_EQ(schicht.value(u"clientName"), VeylValue(""));
    EXPECT_FALSE(felder.contains(u"expenses"));
}

TEST(WochenplanAktionenTest, cancelling_marks_only_planned_shifts)
{
    EXPECT_EQ(verweigertIn(A::storno(false, kMo, false, "u1", std::nullopt))->grund,
              Verweigerungsgrund::nichtsZuStornieren);
    EXPECT_EQ(verweigertIn(A::storno(false, kMo, false, "u1", nurStatus("frei")))->grund,
              Verweigerungsgrund::nichtsZuStornieren);

    const VeylMap ohnePlan{{QStringLiteral("employeeRemarks"), "privat"}};
    const VeylMap tag = mitSchichten({plan(), ohnePlan}, nurStatus("none"));
    const WochenplanErgebnis storniert = A::storno(false, kMo, false, "u1", tag);
    ASSERT_TRUE(aenderungIn(storniert));
    const WochenplanAenderung& a = *aenderungIn(storniert);
    EXPECT_EQ(a.aktion, WochenplanAktion::storno);
    EXPECT_FALSE(a.rueckfrage);
    const VeylList schichten = a.schritte.at(0).felder->value(u"shifts").toList();
    ASSERT_EQ(schichten.size(), 2U);
    EXPECT_EQ(schichten[0].toMap().value(u"isCancelled"), VeylValue(true));
    EXPECT_EQ(schichten[1].toMap(), ohnePlan) << "a shift without plan is written unchanged";
    EXPECT_EQ(a.rueckSchritte.at(0).felder->value(u"shifts"), tag.value(u"shifts"));

    // Already cancelled: nothing to do; lifting it writes false.
    const VeylMap schonStorniert = angewandt(tag, a.schritte.at(0)).value();
    const WochenplanErgebnis nochmal = A::storno(false, kMo, false, "u1", schonStorniert);
    EXPECT_TRUE(unveraendert(nochmal));
    EXPECT_EQ(aktionVon(nochmal), WochenplanAktion::storno);
    const WochenplanErgebnis aufgehoben = A::storno(true, kMo, false, "u1", schonStorniert);
    ASSERT_TRUE(aenderungIn(aufgehoben));
    EXPECT_EQ(aenderungIn(aufgehoben)->aktion, WochenplanAktion::stornoAufheben);
    EXPECT_EQ(aenderungIn(aufgehoben)->schritte.at(0).felder->value(u"shifts").toList()[0].toMap().value(u"isCancelled"),
              VeylValue(false));
    EXPECT_TRUE(unveraendert(A::storno(true, kMo, false, "u1", tag)));

    // A stored list the reader does not take entry by entry: the shifts
    // are written anew from the day as read (here from the older flat keys).
    VeylMap flach = nurStatus("none");
    flach.insert(QStringLiteral("shifts"), VeylList());
    flach.insert(QStringLiteral("clientName"), "Rhein Cargo");
    flach.insert(QStringLiteral("scheduleStartTime"), iso(3, 6));
    const WochenplanErgebnis neu = A::storno(false, kMo, false, "u1", flach);
    ASSERT_TRUE(aenderungIn(neu));
    const VeylList neuGeschrieben = aenderungIn(neu)->schritte.at(0).felder->value(u"shifts").toList();
    ASSERT_EQ(neuGeschrieben.size(), 1U);
    EXPECT_EQ(neuGeschrieben[0].toMap().value(u"isCancelled"), VeylValue(true));
    EXPECT_EQ(neuGeschrieben[0].toMap().value(u"clientName"), VeylValue("Rhein Cargo"));

    // An entry that is not a map: the day does not read.
    VeylMap gemischt = nurStatus("none");
    gemischt.insert(QStringLiteral("shifts"), VeylList{VeylValue(plan()), VeylValue("kaputt")});
    const WochenplanErgebnis kaputt = A::storno(false, kMo, false, "u1", gemischt);
    ASSERT_TRUE(verweigertIn(kaputt));
    EXPECT_EQ(verweigertIn(kaputt)->grund, Verweigerungsgrund::unlesbar);
}

TEST(WochenplanAktionenTest, a_move_respects_what_the_source_day_recorded)
{
    EXPECT_TRUE(unveraendert(A::verschieben(kMo, false, "u1", geplant(), geplant(), kMo, false, "u1")));
    EXPECT_EQ(verweigertIn(A::verschieben(kMo, false, "u1", std::nullopt, {}, kDo, false, "u1"))->grund,
              Verweigerungsgrund::quelleLeer);

    VeylMap mitIst = plan();
    mitIst.insert(QStringLiteral("startTime"), iso(3, 6, 10));
    mitIst.insert(QStringLiteral("endTime"), iso(3, 14, 5));
    const VeylMap ist = mitSchichten({mitIst}, nurStatus("none"));

    const WochenplanErgebnis fremd = A::verschieben(kMo, false, "u1", ist, std::nullopt, kDo, false, "u2");
    ASSERT_TRUE(verweigertIn(fremd));
    EXPECT_EQ(verweigertIn(fremd)->grund, Verweigerungsgrund::istOderAbrechnung);
    EXPECT_EQ(verweigertIn(fremd)->seite, Tagseite::quelle);
    EXPECT_EQ(verweigertIn(fremd)->betroffen, QList<Schutzart>{Schutzart::istZeiten});
    EXPECT_EQ(A::verweigertText(*verweigertIn(fremd), QStringLiteral("Ist-Zeiten")),
              QStringLiteral("Quelltag: Der Tag hat schon Ist-Zeiten oder Abrechnungsdaten (Auslagen, Belege, VMA) – "
                             "er lässt sich nicht auf einen anderen Mitarbeiter verschieben. (Ist-Zeiten)"));

    const WochenplanErgebnis eigen = A::verschieben(kMo, false, "u1", ist, std::nullopt, kDo, false, "u1");
    ASSERT_TRUE(aenderungIn(eigen));
    const WochenplanAenderung& a = *aenderungIn(eigen);
    EXPECT_EQ(a.bleibtAmQuelltag, QList<Schutzart>{Schutzart::istZeiten});
    EXPECT_TRUE(a.rueckfrage);
    ASSERT_EQ(a.schritte.size(), 2U);
    EXPECT_EQ(a.schritte[0].tag, kDo) << "the target is written first";
    EXPECT_EQ(shiftsOf(a.schritte[0]), QStringList{iso(6, 6)});
    EXPECT_EQ(a.schritte[1].tag, kMo);
    const VeylMap quelle = a.schritte[1].felder->value(u"shifts").toList().at(0).toMap();
    EXPECT_EQ(quelle.value(u"startTime"), VeylValue(iso(3, 6, 10))) << "actual times stay on the source day";
    EXPECT_TRUE(quelle.value(u"scheduleStartTime").isNull());
    ASSERT_EQ(a.rueckSchritte.size(), 2U);
    EXPECT_EQ(a.rueckSchritte[0].tag, kMo) << "undo gives the source back first";
    EXPECT_FALSE(a.rueckSchritte[1].felder) << "the target had no document";
}

TEST(WochenplanAktionenTest, a_move_to_another_employee_leaves_the_personal_status)
{
    const WochenplanErgebnis ergebnis =
        A::verschieben(kMo, false, "u1", geplant(3, "verfuegbar"), nurStatus("none"), kMo, false, "u2");
    ASSERT_TRUE(aenderungIn(ergebnis));
    const WochenplanAenderung& a = *aenderungIn(ergebnis);
    EXPECT_EQ(a.quelleStatusBleibt, DayStatus::verfuegbar);
    EXPECT_EQ(a.schritte[1].felder->value(u"dayStatus"), VeylValue("verfuegbar"));
    EXPECT_EQ(a.schritte[1].uid, QStringLiteral("u1"));
    EXPECT_EQ(a.schritte[0].felder->value(u"dayStatus"), VeylValue("none")) << "the status is not the plan's";
    EXPECT_EQ(a.schritte[0].uid, QStringLiteral("u2"));
    EXPECT_TRUE(a.rueckfrage) << "the source keeps a status";
    EXPECT_FALSE(a.zielBelegt);

    const WochenplanErgebnis status = A::verschieben(kMo, false, "u1", nurStatus("krank"), {}, kMo, false, "u2");
    ASSERT_TRUE(verweigertIn(status));
    EXPECT_EQ(verweigertIn(status)->grund, Verweigerungsgrund::nurPersoenlicherStatus);
    EXPECT_EQ(A::verweigertText(*verweigertIn(status)),
              QStringLiteral("Quelltag: Am Quelltag steht nur ein Status (z. B. Krank oder Urlaub) – der gehört dem "
                             "Mitarbeiter und wird nicht übertragen. Den Status bitte über das Zellmenü setzen."));
    const WochenplanErgebnis ziel = A::verschieben(kMo, false, "u1", geplant(), geplant(), kMo, true, "u2");
    EXPECT_EQ(A::verweigertText(*verweigertIn(ziel)),
              QStringLiteral("Zieltag: Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."));
}

TEST(WochenplanAktionenTest, undo_gives_back_every_touched_day_exactly)
{
    struct Fall {
        const char* name;
        A::AktuelleTage vorher;
        std::function<WochenplanErgebnis(const A::AktuelleTage&)> regel;
    };
    const QString mo1 = QStringLiteral("u1|20250303");
    const QString do1 = QStringLiteral("u1|20250306");
    const QString mo2 = QStringLiteral("u2|20250303");
    VeylMap mitIst = geplant();
    mitIst.insert(QStringLiteral("shifts"),
                  VeylList{VeylValue(mit(plan(), QStringLiteral("startTime"), iso(3, 6, 10)))});
    const std::vector<Fall> faelle = {
        {"status on a new day", {{mo1, std::nullopt}},
         [&](const A::AktuelleTage& t) { return A::status(kMo, false, DayStatus::urlaub, QString("t1"), "u1", t[mo1]); }},
        {"status over shifts", {{mo1, geplant()}},
         [&](const A::AktuelleTage& t) { return A::status(kMo, false, DayStatus::krank, QString("t1"), "u1", t[mo1]); }},
        {"standby over a plan", {{mo1, geplant()}},
         [&](const A::AktuelleTage& t) { return A::bereitschaft("DB Cargo", kMo, false, "u1", t[mo1]); }},
        {"paste onto vacation", {{do1, nurStatus("urlaub")}},
         [&](const A::AktuelleTage& t) { return A::einfuegen(true, kDo, false, kMo, geplant(), "u1", t[do1]); }},
        {"clear with actual times", {{mo1, mitIst}},
         [&](const A::AktuelleTage& t) { return A::planLeeren(kMo, false, "u1", t[mo1]); }},
        {"cancel", {{mo1, geplant()}}, [&](const A::AktuelleTage& t) { return A::storno(false, kMo, false, "u1", t[mo1]); }},
        {"move within the employee", {{mo1, mitIst}, {do1, geplant(6)}},
         [&](const A::AktuelleTage& t) { return A::verschieben(kMo, false, "u1", t[mo1], t[do1], kDo, false, "u1"); }},
        {"move to another employee", {{mo1, geplant(3, "verfuegbar")}, {mo2, std::nullopt}},
         [&](const A::AktuelleTage& t) { return A::verschieben(kMo, false, "u1", t[mo1], t[mo2], kMo, false, "u2"); }},
    };
    for (const Fall& f : faelle) {
        const WochenplanErgebnis ergebnis = f.regel(f.vorher);
        ASSERT_TRUE(aenderungIn(ergebnis)) << f.name;
        const WochenplanAenderung& a = *aenderungIn(ergebnis);
        A::AktuelleTage tage = f.vorher;
        anwenden(tage, a.schritte);
        EXPECT_NE(tage, f.vorher) << f.name;
        EXPECT_TRUE(A::rueckgaengigSicher(a, tage)) << f.name;
        const std::optional<std::vector<TagSchreiben>> rueck = A::rueckgaengigSchritte(a, tage, {});
        ASSERT_TRUE(rueck) << f.name;
        anwenden(tage, *rueck);
        EXPECT_EQ(tage, f.vorher) << f.name;
    }
}

TEST(WochenplanAktionenTest, undo_is_refused_once_a_written_key_changed)
{
    const QString key = QStringLiteral("u1|20250303");
    const WochenplanErgebnis ergebnis = A::bereitschaft("DB", kMo, false, "u1", geplant());
    const WochenplanAenderung& a = *aenderungIn(ergebnis);
    A::AktuelleTage tage{{key, geplant()}};
    anwenden(tage, a.schritte);
    const VeylMap geschrieben = tage[key].value();

    struct Fall {
        const char* name;
        A::AktuelleTage aktuell;
        bool sicher;
    };
    VeylMap bearbeitet = geschrieben;
    VeylList schichten = bearbeitet.value(u"shifts").toList();
    VeylMap erste = schichten.at(0).toMap();
    erste.insert(QStringLiteral("scheduleEndTime"), iso(3, 18));
    schichten[0] = erste;
    bearbeitet.insert(QStringLiteral("shifts"), schichten);
    VeylMap buchhaltung = geschrieben;
    buchhaltung.insert(QStringLiteral("isConfirmed"), true);
    for (const char* k : {"updatedAt", "dispoRevision", "confirmationTime", "tenantId"})
        buchhaltung.insert(QString::fromLatin1(k), 7);
    const std::vector<Fall> faelle = {
        {"as written", {{key, geschrieben}}, true},
        {"only bookkeeping changed", {{key, buchhaltung}}, true},
        {"the employee edited a planned shift", {{key, bearbeitet}}, false},
        {"the day was removed", {{key, std::nullopt}}, false},
        {"the day was not read", {}, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(A::rueckgaengigSicher(a, f.aktuell), f.sicher) << f.name;
        EXPECT_EQ(A::rueckgaengigSchritte(a, f.aktuell, {}).has_value(), f.sicher) << f.name;
    }
    EXPECT_TRUE(A::unveraendertSeit(TagSchreiben{.felder = std::nullopt, .tag = kMo, .uid = "u1"}, std::nullopt));
    EXPECT_FALSE(A::unveraendertSeit(TagSchreiben{.felder = std::nullopt, .tag = kMo, .uid = "u1"}, VeylMap()));
}

TEST(WochenplanAktionenTest, undo_keeps_a_created_day_that_carries_the_employees_data_by_now)
{
    const QString key = QStringLiteral("u2|20250306");
    const WochenplanErgebnis ergebnis = A::einfuegen(true, kDo, false, kMo, geplant(), "u2", std::nullopt);
    const WochenplanAenderung& a = *aenderungIn(ergebnis);
    A::AktuelleTage tage{{key, std::nullopt}};
    anwenden(tage, a.schritte);
    const VeylMap geschrieben = tage[key].value();

    struct Fall {
        const char* name;
        VeylMap aktuell;
        QSet<QString> behalten;
        bool entfernt;
    };
    const std::vector<Fall> faelle = {
        {"untouched", geschrieben, {}, true},
        {"acknowledged in some version", geschrieben, {key}, false},
        {"acknowledged now", mit(geschrieben, QStringLiteral("isAcknowledged"), true), {}, false},
        {"confirmed by the driver", mit(geschrieben, QStringLiteral("confirmedByDriverAt"), iso(5, 9)), {}, false},
        {"seen by the driver", mit(geschrieben, QStringLiteral("viewedByDriverAt"), iso(5, 9)), {}, false},
        {"with expenses", mit(geschrieben, QStringLiteral("expenses"), VeylList{VeylMap{{QStringLiteral("amount"), 2}}}), {}, false},
    };
    for (const Fall& f : faelle) {
        const A::AktuelleTage aktuell{{key, f.aktuell}};
        const std::optional<std::vector<TagSchreiben>> rueck = A::rueckgaengigSchritte(a, aktuell, f.behalten);
        ASSERT_TRUE(rueck) << f.name;
        ASSERT_EQ(rueck->size(), 1U) << f.name;
        EXPECT_EQ(!rueck->at(0).felder.has_value(), f.entfernt) << f.name;
        if (f.entfernt)
            continue;
        const Tag danach = angewandt(f.aktuell, rueck->at(0));
        EXPECT_FALSE(veyl::roster_admin::PlanFelder::hatPlan(danach)) << f.name << ": only the plan goes";
    }
}

TEST(WochenplanAktionenTest, refusal_texts_are_the_dispatchers)
{
    struct Fall {
        Verweigerungsgrund grund;
        const char* text;
    };
    const std::vector<Fall> faelle = {
        {Verweigerungsgrund::quittiert, "Der Tag ist quittiert – erst die Quittierung aufheben."},
        {Verweigerungsgrund::monatGesperrt, "Der Monat ist gesperrt (Monatsabschluss) – erst entsperren."},
        {Verweigerungsgrund::unlesbar,
         "Der Tageseintrag lässt sich nicht lesen – bitte im Dienstplan des Mitarbeiters prüfen."},
        {Verweigerungsgrund::quelleLeer, "Am Quelltag steht kein Plan, der sich übertragen ließe."},
        {Verweigerungsgrund::nichtsZuStornieren, "Keine geplante Schicht, die sich stornieren ließe."},
    };
    for (const Fall& f : faelle) {
        const WochenplanVerweigert verweigert{.aktion = WochenplanAktion::planLeeren, .grund = f.grund};
        EXPECT_EQ(A::verweigertText(verweigert), QString::fromUtf8(f.text)) << "no side named outside a move";
    }
    const WochenplanVerweigert ohneListe{.aktion = WochenplanAktion::verschieben,
                                         .grund = Verweigerungsgrund::istOderAbrechnung,
                                         .seite = Tagseite::quelle};
    EXPECT_TRUE(A::verweigertText(ohneListe, QStringLiteral("Ist-Zeiten")).endsWith(u"verschieben."));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_aktionen_test
