// The loading-guidelines volume: reading the index, the chapter of a page,
// the search with its ranking and snippets, the picture names and the marks
// in a snippet.
#include "legacy/wagon_list_pro/uic_band1.h"

#include "errors/errors.h"
#include "json/veyl_json.h"

#include "case_name.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace {

UicBand1 bandMit(QList<UicSeite> seiten, QList<UicKapitel> kapitel = {})
{
    UicBand1 band;
    band.seiten = std::move(seiten);
    band.kapitel = std::move(kapitel);
    return band;
}

QList<int> seitenDer(const QList<UicTreffer>& treffer)
{
    QList<int> nr;
    for (const UicTreffer& t : treffer)
        nr << t.seite;
    return nr;
}

QString markiert(const QList<UicTextLauf>& laeufe)
{
    // Marked runs in brackets, the rest as it is.
    QString text;
    for (const UicTextLauf& lauf : laeufe)
        text += lauf.markiert ? QLatin1Char('[') + lauf.text + QLatin1Char(']') : lauf.text;
    return text;
}

void uicSchreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

} // namespace

TEST(UicBand1Search, GermanSpellingsOfOneWordFindTheSamePages)
{
    const UicBand1 band = bandMit({{1, QStringLiteral("Das Lademaß ist einzuhalten.")},
                                   {2, QStringLiteral("LADEMASS überschritten")},
                                   {3, QStringLiteral("lademass")},
                                   {4, QStringLiteral("Ladung ohne Maß")}});
    for (const QString& anfrage : {QStringLiteral("Lademaß"), QStringLiteral("LADEMASS"), QStringLiteral("Ladema")}) {
        SCOPED_TRACE(anfrage.toStdString());
        EXPECT_EQ(seitenDer(band.suche(anfrage)), (QList<int>{1, 2, 3}));
    }
    EXPECT_EQ(seitenDer(band.suche(QStringLiteral("überschritten"))), QList<int>{2});
    EXPECT_EQ(seitenDer(band.suche(QStringLiteral("UBERSCHRITTEN"))), QList<int>{2});
}

TEST(UicBand1Search, WordsMatchInsideLongerWordsAndAllMustOccur)
{
    const UicBand1 band = bandMit({{1, QStringLiteral("Der Radsatz")},
                                   {2, QStringLiteral("Nur ein Rad")},
                                   {3, QStringLiteral("Rad und Satz, Rad")}});
    const QList<UicTreffer> treffer = band.suche(QStringLiteral("Rad satz"));
    ASSERT_EQ(seitenDer(treffer), (QList<int>{3, 1}));
    EXPECT_EQ(treffer[0].anzahl, 3);
    EXPECT_EQ(treffer[1].anzahl, 2);
    // A repeated word counts twice.
    const QList<UicTreffer> doppelt = band.suche(QStringLiteral("rad rad"));
    ASSERT_EQ(seitenDer(doppelt), (QList<int>{3, 1, 2}));
    EXPECT_EQ(doppelt[0].anzahl, 4);
    EXPECT_EQ(doppelt[1].anzahl, 2);
    // Occurrences never overlap: "aaaa" holds "aa" twice.
    EXPECT_EQ(bandMit({{1, QStringLiteral("aaaa")}}).suche(QStringLiteral("aa")).value(0).anzahl, 2);
}

TEST(UicBand1Search, RanksByScoreThenPageAndKeepsPunctuationInWords)
{
    const UicBand1 band = bandMit({{1, QStringLiteral("x x x")},
                                   {2, QStringLiteral("nichts")},
                                   {3, QStringLiteral("x x x x x")},
                                   {4, QStringLiteral("x, x x")}});
    const QList<UicTreffer> treffer = band.suche(QStringLiteral("x"));
    EXPECT_EQ(seitenDer(treffer), (QList<int>{3, 1, 4}));
    EXPECT_EQ(seitenDer(band.suche(QStringLiteral("x,"))), QList<int>{4});
    EXPECT_TRUE(band.suche(QStringLiteral("  \n\t ")).isEmpty());
    EXPECT_TRUE(band.suche(QString()).isEmpty());
    EXPECT_EQ(UicBand1::woerter(QStringLiteral("  Lademaß,\tRAD  ")),
              (QStringList{QStringLiteral("lademass,"), QStringLiteral("rad")}));
}

TEST(UicBand1Search, HitsNameTheirChapter)
{
    const UicBand1 band = bandMit({{1, QStringLiteral("Wagen")}, {2, QStringLiteral("Wagen")}},
                                  {{QStringLiteral("1"), QStringLiteral("Allgemeines"), 2}});
    const QList<UicTreffer> treffer = band.suche(QStringLiteral("wagen"));
    ASSERT_EQ(treffer.size(), 2);
    EXPECT_FALSE(treffer[0].kapitel.has_value());
    ASSERT_TRUE(treffer[1].kapitel.has_value());
    EXPECT_EQ(treffer[1].kapitel->titel, QStringLiteral("Allgemeines"));
}

TEST(UicBand1Normalform, PositionsPointIntoTheOriginalText)
{
    const UicNormalform form = UicBand1::normalisiere(QStringLiteral("Maß Öl"));
    EXPECT_EQ(form.text, QStringLiteral("mass ol"));
    EXPECT_EQ(form.positionen, (QList<qsizetype>{0, 1, 2, 2, 3, 4, 5}));
    // Other accents stay, a character outside the basic plane stays whole.
    EXPECT_EQ(UicBand1::normalText(QStringLiteral("Épée Ñ")), QStringLiteral("épée ñ"));
    const QString emoji = QStringLiteral("a\U0001F600ß");
    const UicNormalform mitEmoji = UicBand1::normalisiere(emoji);
    EXPECT_EQ(mitEmoji.positionen, (QList<qsizetype>{0, 1, 1, 3, 3}));
}

struct AusschnittFall {
    const char* name;
    QString text;
    QString wort;
    QString erwartet;
};

class UicBand1Snippet : public ::testing::TestWithParam<AusschnittFall> {};

TEST_P(UicBand1Snippet, CutsAtBlanksAroundTheFirstFind)
{
    const AusschnittFall& fall = GetParam();
    EXPECT_EQ(UicBand1::ausschnitt(fall.text, UicBand1::normalisiere(fall.text), fall.wort), fall.erwartet);
}

// Blanks every four characters; a line break right before the find.
const QString kLang = QStringLiteral("aaa ").repeated(39) + QStringLiteral("aaa\nZiel") + QStringLiteral(" bbb").repeated(40);
const QString kOhneBlank = QString(300, QLatin1Char('x')) + QStringLiteral("ziel") + QString(20, QLatin1Char('y'));
// The window ends exactly on the blank after the t's when the find is mapped
// back past the "ß"; one character later it would run on to " uuuu".
const QString kMitSz = QStringLiteral("Maß Ziel ") + QString(89, QLatin1Char('t')) + QStringLiteral(" uuuu vvvv");

INSTANTIATE_TEST_SUITE_P(
    Cases, UicBand1Snippet,
    ::testing::Values(
        AusschnittFall{"blanks_both_sides", kLang, QStringLiteral("ziel"), QStringLiteral("… ") + QStringLiteral("aaa ").repeated(23) + QStringLiteral("Ziel") +
                           QStringLiteral(" bbb").repeated(23) + QStringLiteral(" …")},
        AusschnittFall{"no_blank_before", kOhneBlank, QStringLiteral("ziel"),
                       kOhneBlank},
        AusschnittFall{"near_the_start", QStringLiteral("0123456789Ziel und weiter"), QStringLiteral("ziel"),
                       QStringLiteral("0123456789Ziel und weiter")},
        AusschnittFall{"sz_before_the_find", kMitSz, QStringLiteral("ziel"),
                       QStringLiteral("Maß Ziel ") + QString(89, QLatin1Char('t')) + QStringLiteral(" …")},
        AusschnittFall{"short_without_find", QStringLiteral("kurz\nText"), QStringLiteral("fehlt"),
                       QStringLiteral("kurz\nText")},
        AusschnittFall{"long_without_find", QString(161, QLatin1Char('k')), QStringLiteral("fehlt"),
                       QString(160, QLatin1Char('k')) + QStringLiteral("…")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UicBand1Chapters, PageBelongsToTheLastChapterStartedBeforeIt)
{
    const UicBand1 band = bandMit({}, {{QStringLiteral("1"), QStringLiteral("Eins"), 1},
                                       {QStringLiteral("2"), QStringLiteral("Zwei"), 5},
                                       {QStringLiteral("2.1"), QStringLiteral("Zwei-eins"), 5},
                                       {QStringLiteral("3"), QStringLiteral("Drei"), 9}});
    const struct {
        int seite;
        const char* nummer;
    } faelle[] = {{5, "2.1"}, {7, "2.1"}, {9, "3"}, {4, "1"}, {1, "1"}, {200, "3"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.seite);
        const std::optional<UicKapitel> kapitel = band.kapitelZuSeite(fall.seite);
        ASSERT_TRUE(kapitel.has_value());
        EXPECT_EQ(kapitel->nummer, QString::fromLatin1(fall.nummer));
    }
    const UicBand1 spaeter = bandMit({}, {{QStringLiteral("1"), QStringLiteral("Eins"), 3}});
    EXPECT_FALSE(spaeter.kapitelZuSeite(1).has_value());
    EXPECT_FALSE(spaeter.kapitelZuSeite(2).has_value());
    EXPECT_TRUE(spaeter.kapitelZuSeite(3).has_value());
    EXPECT_FALSE(bandMit({}).kapitelZuSeite(1).has_value());
}

TEST(UicBand1Chapters, LevelCountsTheDots)
{
    EXPECT_EQ((UicKapitel{QStringLiteral("3"), {}, 1}.ebene()), 1);
    EXPECT_EQ((UicKapitel{QStringLiteral("3.2"), {}, 1}.ebene()), 2);
    EXPECT_EQ((UicKapitel{QStringLiteral("3.2.1"), {}, 1}.ebene()), 3);
}

TEST(UicBand1Pictures, PageNumbersArePaddedToThreeDigitsNeverCut)
{
    const QString ordner = QStringLiteral("packages/veyl_features/assets/uic/band1/");
    EXPECT_EQ((UicSeite{7, {}}.bild()), ordner + QStringLiteral("s007.webp"));
    EXPECT_EQ((UicSeite{123, {}}.bild()), ordner + QStringLiteral("s123.webp"));
    EXPECT_EQ((UicSeite{1000, {}}.bild()), ordner + QStringLiteral("s1000.webp"));
    veyl::testing::TempFolder folder;
    UicBand1::setOrdner(folder.path());
    EXPECT_EQ((UicSeite{7, {}}.bildDatei()), QDir(folder.path()).filePath(QStringLiteral("band1/s007.webp")));
    UicBand1::setOrdner({});
}

TEST(UicBand1Index, MissingMetaGivesTheDefaultTitle)
{
    for (const char* meta : {"", R"("meta": null,)", R"("meta": {"titel": null},)"}) {
        SCOPED_TRACE(meta);
        const UicBand1 band = UicBand1::ausJson(QByteArray("{") + meta + R"("kapitel": [], "seiten": []})");
        EXPECT_EQ(band.titel, QStringLiteral("UIC Verladerichtlinien Band 1"));
        EXPECT_TRUE(band.untertitel.isEmpty());
        EXPECT_TRUE(band.version.isEmpty());
        EXPECT_TRUE(band.herausgeber.isEmpty());
        EXPECT_TRUE(band.hinweis.isEmpty());
    }
}

TEST(UicBand1Index, ReadsChaptersPagesAndMetaInFileOrder)
{
    const UicBand1 band = UicBand1::ausJson(R"({
        "meta": {"titel": "T", "untertitel": "U", "version": "2024", "herausgeber": "H", "hinweis": "N"},
        "kapitel": [{"nummer": "1", "titel": "Eins", "seite": 2}, {"nummer": "1.1", "titel": "Unter", "seite": 3}],
        "seiten": [{"nr": 1, "text": "erste\nZeile"}, {"nr": 2, "text": "zweite"}]})");
    EXPECT_EQ(band.titel, QStringLiteral("T"));
    EXPECT_EQ(band.untertitel, QStringLiteral("U"));
    EXPECT_EQ(band.version, QStringLiteral("2024"));
    EXPECT_EQ(band.herausgeber, QStringLiteral("H"));
    EXPECT_EQ(band.hinweis, QStringLiteral("N"));
    ASSERT_EQ(band.kapitel.size(), 2);
    EXPECT_EQ(band.kapitel[1], (UicKapitel{QStringLiteral("1.1"), QStringLiteral("Unter"), 3}));
    ASSERT_EQ(band.seiten.size(), 2);
    EXPECT_EQ(band.seiten[0].text, QStringLiteral("erste\nZeile"));
    EXPECT_EQ(band.seiten[1].nr, 2);
}

struct FormFall {
    const char* name;
    const char* json;
};

class UicBand1BadIndex : public ::testing::TestWithParam<FormFall> {};

TEST_P(UicBand1BadIndex, IsRefused)
{
    EXPECT_THROW(UicBand1::ausJson(GetParam().json), VeylJsonError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UicBand1BadIndex,
    ::testing::Values(FormFall{"no_json", "{kapitel"}, FormFall{"empty", ""}, FormFall{"top_level_list", "[]"},
                      FormFall{"meta_list", R"({"meta": [], "kapitel": [], "seiten": []})"},
                      FormFall{"meta_entry_number", R"({"meta": {"version": 3}, "kapitel": [], "seiten": []})"},
                      FormFall{"kapitel_missing", R"({"seiten": []})"},
                      FormFall{"seiten_not_list", R"({"kapitel": [], "seiten": {}})"},
                      FormFall{"kapitel_element_text", R"({"kapitel": ["1"], "seiten": []})"},
                      FormFall{"nummer_number", R"({"kapitel": [{"nummer": 1, "titel": "a", "seite": 1}], "seiten": []})"},
                      FormFall{"seite_fraction", R"({"kapitel": [{"nummer": "1", "titel": "a", "seite": 1.5}], "seiten": []})"},
                      FormFall{"titel_missing", R"({"kapitel": [{"nummer": "1", "seite": 1}], "seiten": []})"},
                      FormFall{"nr_text", R"({"kapitel": [], "seiten": [{"nr": "1", "text": "a"}]})"},
                      FormFall{"text_null", R"({"kapitel": [], "seiten": [{"nr": 1, "text": null}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UicBand1Load, AFailedLoadIsRetriedAndASuccessfulOneKept)
{
    veyl::testing::TempFolder folder;
    UicBand1::setOrdner(folder.path());
    const QString index = folder.file(QStringLiteral("band1_index.json"));

    EXPECT_THROW(veyl::testing::runTask(UicBand1::laden()), StateError);
    uicSchreibe(index, "{\"kapitel\": []}");
    EXPECT_THROW(veyl::testing::runTask(UicBand1::laden()), VeylJsonError);

    uicSchreibe(index, R"({"kapitel": [], "seiten": [{"nr": 1, "text": "eins"}]})");
    const std::shared_ptr<const UicBand1> erstes = veyl::testing::runTask(UicBand1::laden());
    ASSERT_TRUE(erstes);
    EXPECT_EQ(erstes->seiten.size(), 1);
    // Held for the process: the file is not read again.
    QFile::remove(index);
    EXPECT_EQ(veyl::testing::runTask(UicBand1::laden()).get(), erstes.get());
    UicBand1::setOrdner({});
}

TEST(UicBand1Marks, RangesArePositionsInTheSnippetItself)
{
    const struct {
        const char* name;
        QString ausschnitt;
        QStringList woerter;
        QString erwartet;
    } faelle[] = {
        {"sz_before_the_find", QStringLiteral("Maß und Rad"), {QStringLiteral("rad")}, QStringLiteral("Maß und [Rad]")},
        {"two_sz_before", QStringLiteral("Straße, Maß: Rad"), {QStringLiteral("rad")}, QStringLiteral("Straße, Maß: [Rad]")},
        {"sz_inside_the_find", QStringLiteral("Das Lademaß hier"), {QStringLiteral("lademass")},
         QStringLiteral("Das [Lademaß] hier")},
        {"half_of_the_sz", QStringLiteral("Lademaß."), {QStringLiteral("ladema")}, QStringLiteral("[Ladema]ß.")},
        {"into_the_sz", QStringLiteral("Lademaß."), {QStringLiteral("lademas")}, QStringLiteral("[Lademaß].")},
        {"umlaut", QStringLiteral("Bügel BUGEL"), {QStringLiteral("bugel")}, QStringLiteral("[Bügel] [BUGEL]")},
        {"both_words_overlap", QStringLiteral("Radsatzwelle"), {QStringLiteral("radsatz"), QStringLiteral("satzwelle")},
         QStringLiteral("[Radsatzwelle]")},
        {"touching_marks_merge", QStringLiteral("Radsatz"), {QStringLiteral("rad"), QStringLiteral("satz")},
         QStringLiteral("[Radsatz]")},
        {"apart_marks_stay_apart", QStringLiteral("Rad und Satz"), {QStringLiteral("rad"), QStringLiteral("satz")},
         QStringLiteral("[Rad] und [Satz]")},
        {"no_words", QStringLiteral("Rad"), {}, QStringLiteral("Rad")},
        {"no_find", QStringLiteral("Rad"), {QStringLiteral("achse")}, QStringLiteral("Rad")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QList<UicTextLauf> laeufe = uicHervorgehoben(fall.ausschnitt, fall.woerter);
        EXPECT_EQ(markiert(laeufe), fall.erwartet);
        QString zusammen;
        for (const UicTextLauf& lauf : laeufe)
            zusammen += lauf.text;
        EXPECT_EQ(zusammen, fall.ausschnitt);
    }
}
