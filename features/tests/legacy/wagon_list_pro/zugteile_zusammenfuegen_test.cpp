// Joining the parts of a train: the count against the limit, the order of
// the parts, the merged list and its questions.
#include "legacy/wagon_list_pro/zugteile_zusammenfuegen.h"

#include "run_task.h"
#include "wagon_list_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::jsonMap;

VeylMap wagen(const QString& roh, const QString& nummer = {})
{
    VeylMap w;
    if (!roh.isEmpty())
        w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), VeylValue(roh));
    w.insert(QStringLiteral("Wagennummer"), VeylValue(nummer.isEmpty() ? roh : nummer));
    return w;
}

VeylMap teil(const QString& id, std::optional<QString> zug, int anzahl, const QString& praefix = {})
{
    VeylMap karte;
    karte.insert(QStringLiteral("id"), VeylValue(id));
    if (zug)
        karte.insert(QStringLiteral("zugnummer"), VeylValue(*zug));
    VeylList liste;
    for (int i = 0; i < anzahl; ++i)
        liste.push_back(VeylValue(wagen((praefix.isEmpty() ? id : praefix) + QString::number(i))));
    karte.insert(QStringLiteral("lightWagonList"), VeylValue(liste));
    return karte;
}

QStringList nummern(const VeylMap& dokument)
{
    QStringList ergebnis;
    for (const VeylValue& w : dokument.value(u"lightWagonList").toList())
        ergebnis << w.toMap().value(u"Wagennummer").toText();
    return ergebnis;
}

TEST(ZugteileZusammenfuegenTest, the_limit_counts_all_wagons)
{
    ZugteileZusammenfuegen genau({teil("a", QStringLiteral("1"), 30), teil("b", QStringLiteral("2"), 20)});
    EXPECT_EQ(genau.zaehler(), "50 / 50 Wagen");
    EXPECT_FALSE(genau.ueberLimit());
    EXPECT_EQ(genau.zusammenfuegen().dokument.value(u"lightWagonList").toList().size(), 50u);

    ZugteileZusammenfuegen zuViele({teil("a", QStringLiteral("1"), 30), teil("b", QStringLiteral("2"), 21)});
    EXPECT_EQ(zuViele.zaehler(), "51 / 50 Wagen");
    EXPECT_TRUE(zuViele.ueberLimit());
}

TEST(ZugteileZusammenfuegenTest, the_document_carries_only_the_remark_of_the_parts)
{
    VeylMap a = teil("a", QStringLiteral("4711"), 1);
    a.insert(QStringLiteral("headerData"), VeylValue(jsonMap("{'von': 'Hamburg', 'bremsstellung': 'G'}")));
    a.insert(QStringLiteral("cachedWagonDataForBraking"), VeylValue(jsonMap("{'x': {'Gattung': 'alt'}, 'y': {}}")));
    VeylMap b = teil("b", std::nullopt, 0);
    b.insert(QStringLiteral("cachedWagonDataForBraking"), VeylValue(jsonMap("{'x': {'Gattung': 'neu'}}")));
    const VeylMap dokument = ZugteileZusammenfuegen({a, b}).zusammenfuegen().dokument;

    EXPECT_EQ(dokument.keys(), (QStringList{"zugnummer", "lightWagonList", "cachedWagonDataForBraking", "bemerkung",
                                            "versandBhfHeader", "bestimmungBhfHeader", "bremsstellung"}));
    EXPECT_EQ(dokument.value(u"zugnummer").toText(), "");
    EXPECT_EQ(dokument.value(u"bemerkung").toText(), "Teil von Zug 4711 + Teil von Zug Unbekannt");
    EXPECT_EQ(dokument.value(u"versandBhfHeader").toText(), "");
    EXPECT_EQ(dokument.value(u"bremsstellung").toText(), "P");
    const VeylMap cache = dokument.value(u"cachedWagonDataForBraking").toMap();
    EXPECT_EQ(cache.value(u"x").toMap().value(u"Gattung").toText(), "neu");
    EXPECT_TRUE(cache.contains(u"y"));
}

TEST(ZugteileZusammenfuegenTest, moved_parts_lead_with_their_wagons_and_remark)
{
    ZugteileZusammenfuegen z({teil("A", QStringLiteral("A1"), 1), teil("B", QStringLiteral("B1"), 1),
                              teil("C", QStringLiteral("C1"), 1)});
    z.umordnen(2, 0);
    ZugteileZusammenfuegen::Ergebnis e = z.zusammenfuegen();
    EXPECT_EQ(e.dokument.value(u"bemerkung").toText(), "Teil von Zug C1 + Teil von Zug A1 + Teil von Zug B1");
    EXPECT_EQ(nummern(e.dokument), (QStringList{"C0", "A0", "B0"}));

    // A drop below its own place counts before the part was taken out.
    z.umordnen(0, 3);
    EXPECT_EQ(nummern(z.zusammenfuegen().dokument), (QStringList{"A0", "B0", "C0"}));
}

TEST(ZugteileZusammenfuegenTest, duplicates_are_named_once_and_kept)
{
    VeylMap a = teil("a", QStringLiteral("1"), 0);
    a.insert(QStringLiteral("lightWagonList"),
             VeylValue(VeylList{VeylValue(wagen(QStringLiteral("31804553123"), QStringLiteral("31 80 4553 123-9"))),
                                VeylValue(wagen(QString(), QStringLiteral("Lok 1")))}));
    VeylMap b = teil("b", QStringLiteral("2"), 0);
    b.insert(QStringLiteral("lightWagonList"),
             VeylValue(VeylList{VeylValue(wagen(QStringLiteral("31804553123"), QStringLiteral("31 80 4553 123-9"))),
                                VeylValue(wagen(QStringLiteral("31804553123"), QStringLiteral("31 80 4553 123-9"))),
                                VeylValue(wagen(QString(), QStringLiteral("Lok 1")))}));
    const ZugteileZusammenfuegen::Ergebnis e = ZugteileZusammenfuegen({a, b}).zusammenfuegen();
    EXPECT_EQ(e.doppelte, QStringList{"31 80 4553 123-9"});
    EXPECT_EQ(e.dokument.value(u"lightWagonList").toList().size(), 5u);
}

TEST(ZugteileZusammenfuegenTest, part_texts)
{
    ZugteileZusammenfuegen z({teil("a", std::nullopt, 0), teil("b", QStringLiteral("9"), 2)});
    EXPECT_EQ(z.teile()[0].zugnummer, "Unbekannt");
    EXPECT_EQ(z.teile()[0].firstWagon(), "Leer");
    EXPECT_EQ(z.teile()[1].firstWagon(), "b0");
    EXPECT_EQ(z.teile()[1].lastWagon(), "b1");
}

// --- The page ------------------------------------------------------------------------------

struct DialogProbe {
    QList<int> limits;
    QList<QStringList> doppelte;
    bool trotzdem = false;

    MergeWagonListsPage::Dialoge dialoge()
    {
        return {[this](QPointer<QWidget>, int gesamt) {
                    limits.append(gesamt);
                    return nichts();
                },
                [this](QPointer<QWidget>, QStringList d) {
                    doppelte.append(d);
                    return antwort(trotzdem);
                }};
    }
    static QCoro::Task<void> nichts() { co_return; }
    static QCoro::Task<bool> antwort(bool ja) { co_return ja; }
};

TEST(MergeWagonListsPageTest, over_the_limit_only_the_dialog_shows)
{
    MergeWagonListsPage seite({teil("a", QStringLiteral("1"), 30), teil("b", QStringLiteral("2"), 21)});
    DialogProbe probe;
    seite.setDialoge(probe.dialoge());
    QSignalSpy fertig(&seite, &MergeWagonListsPage::zusammengefuegt);
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("zaehler"))->text(), "51 / 50 Wagen");
    EXPECT_TRUE(seite.findChild<QLabel*>(QStringLiteral("zaehler"))->property("ueberLimit").toBool());
    veyl::testing::runTask(seite.mergeAndPop());
    EXPECT_EQ(probe.limits, QList<int>{51});
    EXPECT_EQ(fertig.count(), 0);
}

TEST(MergeWagonListsPageTest, duplicates_ask_and_cancel_keeps_the_page)
{
    auto* seite = new MergeWagonListsPage({teil("a", QStringLiteral("1"), 2, QStringLiteral("x")),
                                           teil("b", QStringLiteral("2"), 1, QStringLiteral("x"))});
    QPointer<MergeWagonListsPage> bleibt(seite);
    DialogProbe probe;
    seite->setDialoge(probe.dialoge());
    QSignalSpy fertig(seite, &MergeWagonListsPage::zusammengefuegt);
    EXPECT_EQ(seite->findChildren<QWidget*>(QStringLiteral("kuppelstelle")).size(), 1);

    veyl::testing::runTask(seite->mergeAndPop());
    ASSERT_EQ(probe.doppelte.size(), 1);
    EXPECT_EQ(probe.doppelte[0], QStringList{"x0"});
    EXPECT_EQ(fertig.count(), 0);

    probe.trotzdem = true;
    veyl::testing::runTask(seite->mergeAndPop());
    ASSERT_EQ(fertig.count(), 1);
    EXPECT_EQ(nummern(fertig[0][0].value<VeylMap>()), (QStringList{"x0", "x1", "x0"}));
    delete bleibt.data();
}

TEST(MergeWagonListsPageTest, shown_as_a_page_it_returns_the_merged_list)
{
    QWidget fenster;
    fenster.resize(500, 700);
    QPointer<QWidget> seite(new MergeWagonListsPage({teil("a", QStringLiteral("1"), 1), teil("b", QStringLiteral("2"), 1)}));
    QCoro::Task<QVariant> warten = seiteMitErgebnis(&fenster, seite, QStringLiteral("Zugteile zusammenfügen"));
    ASSERT_TRUE(seite);
    static_cast<MergeWagonListsPage*>(seite.data())->findChild<QAbstractButton*>(QStringLiteral("erstellen"))->click();
    const QVariant ergebnis = veyl::testing::runTask(std::move(warten));
    ASSERT_TRUE(ergebnis.canConvert<VeylMap>());
    EXPECT_EQ(nummern(ergebnis.value<VeylMap>()), (QStringList{"a0", "b0"}));
}

TEST(MergeWagonListsPageTest, one_part_has_no_coupling_points_and_back_returns_nothing)
{
    QWidget fenster;
    QPointer<QWidget> seite(new MergeWagonListsPage({teil("a", QStringLiteral("1"), 1)}));
    EXPECT_TRUE(seite->findChildren<QWidget*>(QStringLiteral("kuppelstelle")).isEmpty());
    QCoro::Task<QVariant> warten = seiteMitErgebnis(&fenster, seite, QStringLiteral("Zugteile zusammenfügen"));
    seite->findChild<QAbstractButton*>(QStringLiteral("zurueck"))->click();
    EXPECT_FALSE(veyl::testing::runTask(std::move(warten)).isValid());
}

// --- The real dialogs -------------------------------------------------------------------------------

QDialog* offenerDialog(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromUtf8(name) && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

QAbstractButton* knopf(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(ZugteileDialogeTest, the_limit_names_the_total_and_duplicates_can_be_merged_anyway)
{
    QWidget kontext;
    QCoro::Task<void> limit = zusammenfuegenLimitZeigen(&kontext, 51);
    QDialog* dialog = offenerDialog("limitDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("limitText"))->text().contains(
        QString::fromUtf8("Die zusammengefügte Liste würde 51 Wagen enthalten.")));
    knopf(dialog, QStringLiteral("Verstanden"))->click();
    veyl::testing::runTask(std::move(limit));

    QCoro::Task<bool> frage = zusammenfuegenDoppelteFragen(&kontext, {QStringLiteral("31 80 4553 123-9")});
    dialog = offenerDialog("doppelteDialog");
    ASSERT_TRUE(dialog);
    bool genannt = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        genannt = genannt || label->text() == QStringLiteral("- 31 80 4553 123-9");
    EXPECT_TRUE(genannt);
    knopf(dialog, QString::fromUtf8("Trotzdem zusammenfügen"))->click();
    EXPECT_TRUE(veyl::testing::runTask(std::move(frage)));

    QCoro::Task<bool> nein = zusammenfuegenDoppelteFragen(&kontext, {QStringLiteral("x")});
    knopf(offenerDialog("doppelteDialog"), QStringLiteral("Abbrechen"))->click();
    EXPECT_FALSE(veyl::testing::runTask(std::move(nein)));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
