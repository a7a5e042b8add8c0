// The locomotive pickers and the new-locomotive dialog: one record per
// series, the figures for text inputs, the series in a number, duplicate
// numbers, and each outcome of adding a locomotive.
#include "legacy/wagon_list_pro/lok_auswahl.h"

#include "components/veyl_snack_bar.h"
#include "errors/errors.h"
#include "json/veyl_json.h"

#include "run_task.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::waitUntil;

VeylMap lok(const char* json)
{
    return VeylJson::parseObject(QString::fromUtf8(json).replace(u'\'', u'"'));
}

QStringList baureihen(const QList<VeylMap>& records)
{
    QStringList result;
    for (const VeylMap& r : records)
        result.append(r.value(u"Baureihennummer").textForm().value_or(QStringLiteral("<none>")));
    return result;
}

void bildSpeichern(QWidget& widget, const QString& name)
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

TEST(LokAuswahlTest, KeepsOneRecordPerSeriesSorted)
{
    const QList<VeylMap> records = {
        lok("{'Loknummer': '1', 'Baureihennummer': '185', 'Eigengewicht [t]': 85.0}"),
        lok("{'Loknummer': '2', 'Baureihennummer': ' 185 ', 'Eigengewicht [t]': 86.0}"),
        lok("{'Loknummer': '3', 'Baureihennummer': '185', 'Eigengewicht [t]': 87.0}"),
        lok("{'Loknummer': '4', 'Baureihennummer': '152'}"),
        lok("{'Loknummer': '5', 'Baureihennummer': '  '}"),
        lok("{'Loknummer': '6'}"),
    };
    const QList<VeylMap> offered = lokProBaureihe(records);
    EXPECT_EQ(baureihen(offered), QStringList({"152", "185"}));
    EXPECT_EQ(offered.at(1).value(u"Loknummer").toText(), QStringLiteral("1"));
    // A series with blanks around it joins the group; the first as loaded stays.
    EXPECT_EQ(baureihen(lokProBaureihe({records.at(1), records.at(0)})), QStringList({" 185 "}));
    EXPECT_TRUE(lokProBaureihe({records.at(4), records.at(5)}).isEmpty());

    EXPECT_EQ(baureihen(lokBaureihenTreffer(offered, QStringLiteral("18"))), QStringList({"185"}));
    EXPECT_TRUE(lokBaureihenTreffer(offered, QStringLiteral(" 18")).isEmpty()); // not trimmed
}

TEST(LokAuswahlTest, FiguresForTextInputs)
{
    const LokDaten voll = LokDaten::fromRecord(
        lok("{'Baureihennummer': '185', 'Eigengewicht [t]': 84.0, 'Länge über Puffer [m,dm]': 19.58, "
            "'Bremsgewicht in G [t]': 58, 'Bremsgewicht in P [t]': '72.5', 'Anzahl der Achsen': 4}"));
    EXPECT_EQ(voll, (LokDaten{"185", "84,0", "19,58", "58", "72,5", "4"}));

    EXPECT_EQ(LokDaten::fromRecord(lok("{'Eigengew. [t]': 80.5}")).eigengewicht, QStringLiteral("80,5"));
    EXPECT_EQ(LokDaten::fromRecord(lok("{'Eigengewicht [t]': 82, 'Eigengew. [t]': 80.5}")).eigengewicht,
              QStringLiteral("82"));
    EXPECT_EQ(LokDaten::fromRecord(lok("{'Bremsgewicht in G [t]': ''}")), LokDaten{});
}

TEST(LokAuswahlTest, TrainPreparationTakesOnlyTwoFourSixOrEightAxles)
{
    struct Fall {
        const char* achsen;
        std::optional<QString> erwartet;
    };
    const Fall faelle[] = {{"2", "2"}, {"4", "4"}, {"6", "6"}, {"8", "8"}, {"12", std::nullopt},
                           {"3", std::nullopt}, {"", std::nullopt}, {" 4", std::nullopt}, {"4.0", std::nullopt}};
    for (const Fall& fall : faelle) {
        LokDaten daten;
        daten.anzahlDerAchsen = QString::fromUtf8(fall.achsen);
        EXPECT_EQ(daten.achsenFuerZugvorbereitung(), fall.erwartet) << fall.achsen;
    }
    // A stored whole number reads as its digits; a real does not count as an axle count.
    EXPECT_EQ(LokDaten::fromRecord(lok("{'Anzahl der Achsen': 6}")).achsenFuerZugvorbereitung(), QStringLiteral("6"));
    EXPECT_FALSE(LokDaten::fromRecord(lok("{'Anzahl der Achsen': 6.0}")).achsenFuerZugvorbereitung());
}

TEST(LokAuswahlTest, FullPickerSearchesNumberAndSeriesAsStored)
{
    const QList<VeylMap> records = {lok("{'Loknummer': '91 80 6185 123-4', 'Baureihennummer': '185'}"),
                                    lok("{'Loknummer': '91806152007', 'Baureihennummer': '152'}")};
    struct Fall {
        const char* suche;
        int treffer;
    };
    for (const Fall& fall : {Fall{"   ", 2}, Fall{"6185 1", 1}, Fall{"61851", 0}, Fall{" 152 ", 1}, Fall{"BR", 0}}) {
        SCOPED_TRACE(fall.suche);
        EXPECT_EQ(lokTreffer(records, QString::fromUtf8(fall.suche)).size(), fall.treffer);
    }
}

TEST(LokAuswahlTest, SeriesIsDigitsSixToEight)
{
    struct Fall {
        const char* nummer;
        const char* baureihe;
    };
    const Fall faelle[] = {{"91 80 6185 123-4", "185"}, {"91806185123", "185"}, {"9180618512", ""},
                           {"", ""}, {"91 80 6 152 007", "152"}, {"12-34-56789-01x2", "678"}};
    for (const Fall& fall : faelle)
        EXPECT_EQ(baureiheAusLoknummerUtils(QString::fromUtf8(fall.nummer)), QString::fromUtf8(fall.baureihe))
            << fall.nummer;
    EXPECT_EQ(lokNummerSchluessel(QStringLiteral(" 91 80\t6185-123 - 4")), QStringLiteral("918061851234"));
}

TEST(LokAuswahlTest, SeriesPickerDialogReturnsTheTappedRecord)
{
    LokBaureiheSelectionDialog dialog(
        lokProBaureihe({lok("{'Baureihennummer': '185', 'Eigengewicht [t]': 84.0, 'Anzahl der Achsen': 4, "
                            "'Länge über Puffer [m,dm]': 18.9}"),
                        lok("{'Baureihennummer': '152'}")}));
    EXPECT_EQ(dialog.liste()->count(), 2);
    EXPECT_EQ(dialog.liste()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("152\nGewicht: - t · Achsen: - · LüP: - m"));
    EXPECT_EQ(dialog.liste()->item(1)->data(Qt::UserRole).toString(),
              QStringLiteral("185\nGewicht: 84.0 t · Achsen: 4 · LüP: 18.9 m"));
    dialog.show();
    bildSpeichern(dialog, QStringLiteral("lok_baureihe_auswahl"));
    dialog.suchfeld()->setText(QStringLiteral("9"));
    EXPECT_TRUE(dialog.angeboten().isEmpty());
    EXPECT_FALSE(dialog.keineTreffer()->isHidden());
    dialog.suchfeld()->setText(QStringLiteral("85"));
    dialog.waehle(0);
    ASSERT_TRUE(dialog.gewaehlt());
    EXPECT_EQ(LokDaten::fromRecord(*dialog.gewaehlt()).baureihennummer, QStringLiteral("185"));
}

TEST(LokAuswahlTest, ShowLokAuswahlTellsAboutAnEmptyOrUnreadableDatabase)
{
    QMainWindow window;
    window.show();
    QPointer<QWidget> context(&window);
    struct Fall {
        const char* name;
        bool scheitert;
        const char* meldung;
    };
    for (const Fall& fall : {Fall{"empty", false, "Keine Baureihen in der Lok-Datenbank gefunden."},
                             Fall{"failing", true, "Lok-Datenbank konnte nicht geladen werden: offline"}}) {
        SCOPED_TRACE(fall.name);
        const bool scheitert = fall.scheitert;
        LokDatenbank datenbank{[scheitert]() -> QCoro::Task<QList<VeylMap>> {
                                   if (scheitert)
                                       throw StateError(QStringLiteral("offline"));
                                   co_return QList<VeylMap>{lok("{'Loknummer': '1'}")};
                               },
                               {}};
        VeylSnackBarHost::of(&window)->dismiss();
        EXPECT_FALSE(veyl::testing::runTask(showLokAuswahl(context, datenbank)));
        EXPECT_EQ(VeylSnackBarHost::of(&window)->currentText(), QString::fromUtf8(fall.meldung));
    }
}

TEST(LokAuswahlTest, FullPickerLoadsSearchesAndReturnsTheRecordUnchanged)
{
    const QList<VeylMap> records = {lok("{'Loknummer': '91 80 6185 123-4', 'Baureihennummer': '185', "
                                        "'Anzahl der Achsen': 4, 'Eigengewicht [t]': 84.0}"),
                                    lok("{'Baureihennummer': '152'}")};
    LocoPickerDialog dialog(LokDatenbank{[records]() -> QCoro::Task<QList<VeylMap>> { co_return records; }, {}});
    ASSERT_TRUE(waitUntil([&] { return !dialog.laedt(); }));
    ASSERT_EQ(dialog.liste()->count(), 2);
    EXPECT_EQ(dialog.liste()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("91 80 6185 123-4\nBR 185 · 4 Achsen"));
    EXPECT_EQ(dialog.liste()->item(1)->data(Qt::UserRole).toString(), QStringLiteral("—\nBR 152 · ? Achsen"));
    dialog.show();
    bildSpeichern(dialog, QStringLiteral("lok_auswahl_alle"));
    dialog.suchfeld()->setText(QStringLiteral("152"));
    ASSERT_EQ(dialog.angezeigt().size(), 1);
    dialog.suchfeld()->setText(QStringLiteral("6185"));
    dialog.waehle(0);
    ASSERT_TRUE(dialog.gewaehlt());
    EXPECT_EQ(*dialog.gewaehlt(), records.at(0));

    LocoPickerDialog gescheitert(LokDatenbank{[]() -> QCoro::Task<QList<VeylMap>> {
                                                  throw StateError(QStringLiteral("offline"));
                                                  co_return QList<VeylMap>{};
                                              },
                                              {}});
    ASSERT_TRUE(waitUntil([&] { return !gescheitert.laedt(); }));
    EXPECT_TRUE(gescheitert.angezeigt().isEmpty());
    EXPECT_EQ(gescheitert.liste()->count(), 0);
}

// ---- new locomotive ----------------------------------------------------------------

struct Datenbank {
    QList<VeylMap> vorhanden;
    std::function<LokNeuanlage(const VeylMap&)> speichern = [](const VeylMap&) { return LokNeuanlage::gespeichert; };
    QList<VeylMap> gespeichert;

    LokDatenbank quelle()
    {
        return LokDatenbank{[this]() -> QCoro::Task<QList<VeylMap>> { co_return vorhanden; },
                            [this](VeylMap record) -> QCoro::Task<LokNeuanlage> {
                                gespeichert.append(record);
                                co_return speichern(record);
                            }};
    }
};

void tippe(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

TEST(NeueLokTest, DerivesTheSeriesWhileTheNumberIsTyped)
{
    Datenbank db;
    NewLocomotiveDialog dialog(db.quelle());
    tippe(dialog.nummer(), QStringLiteral("9180618512"));
    EXPECT_EQ(dialog.baureihe()->text(), QString());
    EXPECT_EQ(dialog.baureiheHinweis()->text(), QStringLiteral("Wird aus der Loknummer übernommen"));
    tippe(dialog.nummer(), QStringLiteral("3"));
    EXPECT_EQ(dialog.nummer()->text(), QStringLiteral("91 80 6185 123-") + dialog.nummer()->text().right(1));
    EXPECT_EQ(dialog.baureihe()->text(), QStringLiteral("185"));
    EXPECT_EQ(dialog.baureiheHinweis()->text(), QStringLiteral("Aus der Loknummer: 185 – Zusätze möglich"));
    dialog.show();
    bildSpeichern(dialog, QStringLiteral("neue_lok"));

    // A series the user extended stays when the number changes.
    dialog.baureihe()->setText(QStringLiteral("185 TRAXX"));
    dialog.nummer()->setText(QStringLiteral("91 80 6152 007"));
    EXPECT_EQ(dialog.baureihe()->text(), QStringLiteral("185 TRAXX"));
    // One still equal to the derived one follows.
    dialog.baureihe()->setText(QStringLiteral("152"));
    dialog.nummer()->setText(QStringLiteral("91 80 6189 007"));
    EXPECT_EQ(dialog.baureihe()->text(), QStringLiteral("189"));
}

TEST(NeueLokTest, RequiresNumberAndSeries)
{
    Datenbank db;
    NewLocomotiveDialog dialog(db.quelle());
    dialog.speichern();
    EXPECT_TRUE(db.gespeichert.isEmpty());
    EXPECT_FALSE(dialog.speichert());
    int pflicht = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        pflicht += label->text() == QStringLiteral("Pflichtfeld") && !label->isHidden() ? 1 : 0;
    EXPECT_EQ(pflicht, 2);
}

TEST(NeueLokTest, RefusesANumberTheDatabaseHoldsIgnoringBlanksAndHyphens)
{
    Datenbank db;
    db.vorhanden = {lok("{'Loknummer': '91806185-1234', 'Baureihennummer': '185'}")};
    NewLocomotiveDialog dialog(db.quelle());
    dialog.nummer()->setText(QStringLiteral("91 80 6185 123-4"));
    dialog.speichern();
    ASSERT_TRUE(waitUntil([&] { return !dialog.speichert(); }));
    EXPECT_TRUE(db.gespeichert.isEmpty());
    EXPECT_EQ(dialog.fehler()->text(), QStringLiteral("Diese Loknummer existiert bereits in der Datenbank. Bitte im "
                                                      "Tfz-Zentrum bearbeiten statt hier neu anzulegen."));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.ergebnis());
}

TEST(NeueLokTest, BuildsTheRecordFromTheInputs)
{
    Datenbank db;
    NewLocomotiveDialog dialog(db.quelle());
    dialog.nummer()->setText(QStringLiteral(" 91 80 6185 123-4 "));
    dialog.baureihe()->setText(QStringLiteral(" 185.2 "));
    dialog.gewicht()->setText(QStringLiteral("84,5"));
    dialog.luep()->setText(QStringLiteral("  "));
    dialog.bremsG()->setText(QStringLiteral("58"));
    dialog.bremsP()->setText(QStringLiteral("7,2,1"));
    dialog.achsen()->button(6)->setChecked(true);
    const VeylMap record = dialog.datensatz();
    EXPECT_EQ(record.keys(), QStringList({"Loknummer", "Baureihennummer", "Eigengewicht [t]", "Bremsgewicht in G [t]",
                                          "Anzahl der Achsen"}));
    EXPECT_EQ(record.value(u"Loknummer").toText(), QStringLiteral("91 80 6185 123-4"));
    EXPECT_EQ(record.value(u"Baureihennummer").toText(), QStringLiteral("185.2"));
    EXPECT_DOUBLE_EQ(record.value(u"Eigengewicht [t]").toDouble(), 84.5);
    EXPECT_EQ(record.value(u"Anzahl der Achsen").toInt(), 6);
}

// Each answer of the database: added and "for this sheet only" close the
// dialog with the record; "already there" and failures keep it open.
TEST(NeueLokTest, EachOutcomeOfAddingALocomotive)
{
    QMainWindow window;
    window.show();
    struct Fall {
        const char* name;
        std::function<LokNeuanlage(const VeylMap&)> speichern;
        bool geschlossen;
        const char* fehler;
        const char* snack;
    };
    const Fall faelle[] = {
        {"added", [](const VeylMap&) { return LokNeuanlage::gespeichert; }, true, "", ""},
        {"sheet only", [](const VeylMap&) { return LokNeuanlage::nurFuerZettel; }, true, "",
         "Die Lok gilt für diesen Zettel. In die Lok-Datenbank wird sie von der Verwaltung aufgenommen."},
        {"exists", [](const VeylMap&) { return LokNeuanlage::gibtEsSchon; }, false,
         "Diese Loknummer existiert bereits in der Datenbank. Bitte im Tfz-Zentrum bearbeiten statt hier neu "
         "anzulegen.",
         ""},
        {"refused",
         [](const VeylMap&) -> LokNeuanlage { throw StateError(QStringLiteral("PERMISSION_DENIED: missing role")); },
         false,
         "Keine Berechtigung zum Anlegen neuer Loks (nur Management/Owner). Bitte an die Verwaltung wenden oder die "
         "Lok manuell eintragen.",
         ""},
        {"failed", [](const VeylMap&) -> LokNeuanlage { throw StateError(QStringLiteral("offline")); }, false,
         "Fehler beim Speichern: offline", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        VeylSnackBarHost::of(&window)->dismiss();
        Datenbank db;
        db.speichern = fall.speichern;
        NewLocomotiveDialog dialog(db.quelle(), &window);
        dialog.nummer()->setText(QStringLiteral("91 80 6185 123-4"));
        dialog.speichern();
        ASSERT_TRUE(waitUntil([&] { return !dialog.speichert(); }));
        EXPECT_EQ(db.gespeichert.size(), 1);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, fall.geschlossen);
        EXPECT_EQ(dialog.ergebnis().has_value(), fall.geschlossen);
        EXPECT_EQ(dialog.fehler()->text(), QString::fromUtf8(fall.fehler));
        EXPECT_TRUE(dialog.anlegen()->isEnabled());
        EXPECT_EQ(dialog.nummer()->text(), QStringLiteral("91 80 6185 123-4"));
        if (*fall.snack) {
            EXPECT_EQ(VeylSnackBarHost::of(&window)->currentText(), QString::fromUtf8(fall.snack));
        }
        if (QString::fromUtf8(fall.name) == QStringLiteral("refused")) {
            dialog.show();
            bildSpeichern(dialog, QStringLiteral("neue_lok_keine_berechtigung"));
        }
    }
}

TEST(NeueLokTest, BothActionsAreDisabledWhileSaving)
{
    Datenbank db;
    QTimer tor;
    tor.setSingleShot(true);
    LokDatenbank quelle{[&]() -> QCoro::Task<QList<VeylMap>> {
                            co_await qCoro(&tor, &QTimer::timeout);
                            co_return QList<VeylMap>{};
                        },
                        [](VeylMap) -> QCoro::Task<LokNeuanlage> { co_return LokNeuanlage::gespeichert; }};
    NewLocomotiveDialog dialog(quelle);
    dialog.nummer()->setText(QStringLiteral("91 80 6185 123-4"));
    dialog.speichern();
    EXPECT_TRUE(dialog.speichert());
    EXPECT_FALSE(dialog.anlegen()->isEnabled());
    EXPECT_FALSE(dialog.abbrechen()->isEnabled());
    EXPECT_TRUE(dialog.anlegen()->text().isEmpty());
    dialog.show();
    bildSpeichern(dialog, QStringLiteral("neue_lok_speichert"));
    tor.start(0);
    ASSERT_TRUE(waitUntil([&] { return !dialog.speichert(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
