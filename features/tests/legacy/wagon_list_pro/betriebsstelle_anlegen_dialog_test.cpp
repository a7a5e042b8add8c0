// The operating-point creation dialog offscreen: the refused inputs, the
// result with its position and contacts, editing a proposal, the paste
// field, and a contact read from a photo through a fake AI gateway; with
// pictures in both themes.
#include "legacy/wagon_list_pro/betriebsstelle_anlegen_dialog.h"

#include "legacy/operating_points/einfuege_feld.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "legacy/compat/legacy_di.h"
#include "value/veyl_value.h"

#include "bildschirm_test_support.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using operating_points::EinfuegeFeld;
using ::veyl::testing::runTask;
using ::veyl::testing::waitUntil;

// Answers every question with the given text and keeps the last request.
class FakeKi final : public VeylAiGateway {
public:
    explicit FakeKi(QString antwort) : m_antwort(std::move(antwort)) { compat::LegacyDi::registerSingleton<VeylAiGateway>(this); }
    ~FakeKi() override { compat::LegacyDi::unregister<VeylAiGateway>(); }
    QCoro::Task<QString> generate(VeylAiRequest request) override
    {
        letzte = request;
        QString antwort = m_antwort;
        co_return antwort;
    }
    std::optional<VeylAiRequest> letzte;

private:
    QString m_antwort;
};

void tippen(EinfuegeFeld* feld, const QString& text)
{
    feld->setText(text);
}

struct KuerzelCase {
    const char* name;
    const char* text;
    const char* fehler; // nullptr: accepted
};

constexpr KuerzelCase kKuerzel[] = {
    {"two_letters", "KA", nullptr},
    {"lower_case_with_blanks_around", "  ka ", nullptr},
    {"umlaut_slash_hyphen_blank", "Äb/c-d e", nullptr},
    {"twelve_characters", "ABCDEFGHIJKL", nullptr},
    {"one_character", "K", "2 bis 12 Zeichen, keine Sonderzeichen"},
    {"thirteen_characters", "ABCDEFGHIJKLM", "2 bis 12 Zeichen, keine Sonderzeichen"},
    {"with_a_dot", "K.A", "2 bis 12 Zeichen, keine Sonderzeichen"},
    {"blank", "   ", "Pflichtfeld"},
};

class KuerzelTest : public ::testing::TestWithParam<KuerzelCase> {};

TEST_P(KuerzelTest, checks_the_code)
{
    const std::optional<QString> fehler = BetriebsstelleAnlegenDialog::kuerzelPruefen(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(fehler, GetParam().fehler ? std::optional<QString>(QString::fromUtf8(GetParam().fehler)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Codes, KuerzelTest, ::testing::ValuesIn(kKuerzel),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KontaktAiTest, reads_contacts_with_a_number_from_the_answer)
{
    const QList<GescannteNummer> gelesen = BetriebsstellenKontaktAiService::lesen(QStringLiteral(
        "Hier das Ergebnis: [{\"betriebsstelle\": \" Nordhafen \", \"kuerzel\": \"nh\", \"funktion\": \"Fdl\","
        " \"ortsfunk\": \"1352\"}, {\"name\": \"Nur Name\"}, \"kein Objekt\"] Viel Erfolg!"));
    ASSERT_EQ(gelesen.size(), 1);
    EXPECT_EQ(gelesen.at(0).betriebsstelle, QStringLiteral("Nordhafen"));
    EXPECT_EQ(gelesen.at(0).kuerzel, QStringLiteral("NH"));
    EXPECT_EQ(gelesen.at(0).kurzwahl, QStringLiteral("1352")) << "from \"ortsfunk\" when \"kurzwahl\" is missing";
    EXPECT_EQ(gelesen.at(0).toKontakt(),
              (StationKontakt{QStringLiteral("Fdl"), {}, {}, {}, QStringLiteral("1352"), {}, {}}));
    EXPECT_TRUE(BetriebsstellenKontaktAiService::lesen(QStringLiteral("] kaputt [")).isEmpty());
    EXPECT_TRUE(BetriebsstellenKontaktAiService::lesen(QStringLiteral("[{\"telefon\": ]")).isEmpty());
    EXPECT_TRUE(BetriebsstellenKontaktAiService::lesen(QString()).isEmpty());
    EXPECT_EQ(BetriebsstellenKontaktAiService::mimeTyp({QStringLiteral("a.PNG"), {}}), QStringLiteral("image/png"));
    EXPECT_EQ(BetriebsstellenKontaktAiService::mimeTyp({QStringLiteral("a.heic"), QStringLiteral("image/webp")}),
              QStringLiteral("image/webp"));
    EXPECT_EQ(BetriebsstellenKontaktAiService::mimeTyp({QStringLiteral("a.jpg"), {}}), QStringLiteral("image/jpeg"));
}

class AnlegenDialogTest : public ::testing::Test {
protected:
    AnlegenDialogTest()
    {
        screen.resize(800, 900);
        screen.show();
        foto = QDir(ordner.path()).filePath(QStringLiteral("aushang.png"));
        QFile datei(foto);
        datei.open(QIODevice::WriteOnly);
        datei.write("PNG-Bytes");
    }
    std::unique_ptr<BetriebsstelleAnlegenDialog> oeffne(bool besitzer, std::optional<BetriebsstelleVorschlag> vorlage = {},
                                                        QString startName = {})
    {
        BetriebsstelleAnlegenDialog::Umgebung u;
        u.bildWaehlen = [this](QPointer<QWidget>) -> QCoro::Task<std::optional<compat::GewaehlteDatei>> {
            ++bildGefragt;
            co_return compat::GewaehlteDatei{foto, QStringLiteral("image/png")};
        };
        auto dialog = std::make_unique<BetriebsstelleAnlegenDialog>(besitzer, startName, std::move(vorlage), u, &screen);
        dialog->show();
        return dialog;
    }
    static BetriebsstelleVorschlag bestaetigen(BetriebsstelleAnlegenDialog& d)
    {
        d.uebernehmenKnopf()->click();
        EXPECT_TRUE(waitUntil([&] { return d.ergebnis().has_value(); }));
        return d.ergebnis().value_or(BetriebsstelleVorschlag{});
    }
    QString snack() { return VeylSnackBarHost::of(&screen)->currentText(); }

    QWidget screen;
    veyl::testing::TempFolder ordner;
    QString foto;
    int bildGefragt = 0;
};

TEST_F(AnlegenDialogTest, a_new_point_is_returned_with_its_position_and_filled_contacts)
{
    auto d = oeffne(false, {}, QStringLiteral("Nordhafen"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Betriebsstelle anlegen"));
    EXPECT_EQ(d->uebernehmenKnopf()->text(), QStringLiteral("Anlegen && einreichen")) << "shows one \"&\"";
    EXPECT_FALSE(d->fotoKnopf()) << "photos only in the owner's mode";
    EXPECT_EQ(d->nameFeld()->text(), QStringLiteral("Nordhafen"));
    tippen(d->kuerzelFeld(), QStringLiteral("  nh "));
    tippen(d->linkFeld(), QStringLiteral(" https://maps.example/place/@53.55,9.99,15z "));
    tippen(d->hinweisFeld(), QStringLiteral(" Zufahrt über Tor 3 "));
    tippen(d->karte(0).at(0), QStringLiteral("Fdl"));
    tippen(d->karte(0).at(2), QStringLiteral(" 040 123 "));
    d->findChild<QPushButton*>(QStringLiteral("weitereRufnummer"))->click();
    ASSERT_EQ(d->kartenAnzahl(), 2);
    QCoreApplication::processEvents();
    for (const QAbstractButton* entfernen : d->findChildren<QAbstractButton*>(QStringLiteral("entfernen")))
        EXPECT_TRUE(entfernen->isVisibleTo(d.get())) << "both cards can be removed while there are two";

    const BetriebsstelleVorschlag v = bestaetigen(*d);
    EXPECT_EQ(v.kuerzel, QStringLiteral("NH"));
    EXPECT_EQ(v.name, QStringLiteral("Nordhafen"));
    EXPECT_EQ(v.mapLink, QStringLiteral("https://maps.example/place/@53.55,9.99,15z"));
    EXPECT_DOUBLE_EQ(v.lat, 53.55);
    EXPECT_DOUBLE_EQ(v.lon, 9.99);
    EXPECT_EQ(v.wichtigeInfo, QStringLiteral("Zufahrt über Tor 3"));
    ASSERT_EQ(v.kontakte.size(), 1) << "the empty card is left out";
    EXPECT_EQ(v.kontakte.at(0), (StationKontakt{QStringLiteral("Fdl"), {}, QStringLiteral("040 123"), {}, {}, {}, {}}));
    EXPECT_TRUE(v.id.isEmpty());
    EXPECT_EQ(v.status, VorschlagStatus::offen);
}

TEST_F(AnlegenDialogTest, refused_inputs_stay_under_their_fields_and_nothing_is_returned)
{
    auto d = oeffne(false);
    for (const char* kuerzel : {"K", "ABCDEFGHIJKLM", "K.A"}) {
        tippen(d->nameFeld(), QStringLiteral("Nordhafen"));
        tippen(d->kuerzelFeld(), QString::fromLatin1(kuerzel));
        runTask(d->uebernehmen());
        EXPECT_EQ(d->kuerzelFeld()->fehler(), QStringLiteral("2 bis 12 Zeichen, keine Sonderzeichen")) << kuerzel;
        EXPECT_FALSE(d->ergebnis());
        EXPECT_TRUE(d->isVisible());
    }
    tippen(d->nameFeld(), QStringLiteral("  "));
    tippen(d->kuerzelFeld(), QStringLiteral("NH"));
    tippen(d->linkFeld(), QStringLiteral("https://maps.example/@95.5,9.99,15z"));
    runTask(d->uebernehmen());
    EXPECT_EQ(d->nameFeld()->fehler(), QStringLiteral("Pflichtfeld"));
    EXPECT_EQ(d->linkFeld()->fehler(),
              QStringLiteral("Koordinaten außerhalb des gültigen Bereichs (Breite ±90°, Länge ±180°)"));
    EXPECT_FALSE(d->kuerzelFeld()->fehler());
    EXPECT_FALSE(d->ergebnis());
    EXPECT_FALSE(d->speichert());
}

TEST_F(AnlegenDialogTest, editing_a_proposal_keeps_its_keys_and_each_contacts_link)
{
    BetriebsstelleVorschlag vorlage;
    vorlage.id = QStringLiteral("t1__NH");
    vorlage.kuerzel = QStringLiteral("NH");
    vorlage.name = QStringLiteral("Nordhafen");
    vorlage.lat = 53.5;
    vorlage.lon = 10.0;
    vorlage.tenantId = QStringLiteral("t1");
    vorlage.erstelltVon = QStringLiteral("u1");
    vorlage.erstellerName = QStringLiteral("Anna");
    vorlage.status = VorschlagStatus::abgelehnt;
    vorlage.entschiedenVon = QStringLiteral("o1");
    vorlage.kontakte = {StationKontakt{QStringLiteral("Fdl"), {}, QStringLiteral("040"), {}, {}, {},
                                       QStringLiteral("https://gleis.example/nh")}};
    auto d = oeffne(true, vorlage);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Betriebsstelle bearbeiten"));
    EXPECT_EQ(d->uebernehmenKnopf()->text(), QStringLiteral("Übernehmen"));
    EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("hinweis")));
    ASSERT_EQ(d->kartenAnzahl(), 1);
    EXPECT_FALSE(d->findChild<QAbstractButton*>(QStringLiteral("entfernen"))->isVisibleTo(d.get()))
        << "the only card cannot be removed";
    d->karteEntfernen(0);
    EXPECT_EQ(d->kartenAnzahl(), 1);

    tippen(d->linkFeld(), QStringLiteral("Treffpunkt am Tor"));
    const BetriebsstelleVorschlag v = bestaetigen(*d);
    EXPECT_EQ(v.id, QStringLiteral("t1__NH"));
    EXPECT_EQ(v.tenantId, QStringLiteral("t1"));
    EXPECT_EQ(v.erstellerName, QStringLiteral("Anna"));
    EXPECT_EQ(v.status, VorschlagStatus::abgelehnt);
    EXPECT_FALSE(v.entschiedenVon) << "a decision is not carried into the edited proposal";
    EXPECT_DOUBLE_EQ(v.lat, 53.5) << "a link without a position keeps the proposal's";
    ASSERT_EQ(v.kontakte.size(), 1);
    EXPECT_EQ(v.kontakte.at(0).link, QStringLiteral("https://gleis.example/nh"));
}

TEST_F(AnlegenDialogTest, a_proposal_without_contacts_opens_one_empty_card)
{
    BetriebsstelleVorschlag vorlage;
    vorlage.kuerzel = QStringLiteral("NH");
    vorlage.name = QStringLiteral("Nordhafen");
    auto d = oeffne(false, vorlage);
    EXPECT_EQ(d->kartenAnzahl(), 1);
    const BetriebsstelleVorschlag v = bestaetigen(*d);
    EXPECT_TRUE(v.kontakte.isEmpty());
    EXPECT_EQ(v.lat, 0.0);
}

TEST_F(AnlegenDialogTest, a_photo_contact_fills_the_first_empty_card)
{
    FakeKi ki(QStringLiteral("```json\n[{\"betriebsstelle\": \"Nordhafen\", \"kuerzel\": \"nh\", \"funktion\": \"Fdl\","
                             " \"telefon\": \"\", \"ortsfunk\": \"1352\"}]\n```"));
    auto d = oeffne(true);
    ASSERT_TRUE(d->fotoKnopf());
    tippen(d->karte(0).at(0), QStringLiteral("Stellwerk"));
    tippen(d->karte(0).at(2), QStringLiteral("040 1"));
    d->karteHinzufuegen();
    runTask(d->nummerAbfotografieren());
    EXPECT_EQ(bildGefragt, 1);
    ASSERT_TRUE(ki.letzte);
    EXPECT_EQ(ki.letzte->feature, QStringLiteral("betriebsstellen_rufnummern"));
    ASSERT_EQ(ki.letzte->images.size(), 1);
    EXPECT_EQ(ki.letzte->images.at(0).mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(d->karte(0).at(0)->text(), QStringLiteral("Stellwerk")) << "filled inputs keep their text";
    EXPECT_EQ(d->karte(1).at(0)->text(), QStringLiteral("Fdl"));
    EXPECT_EQ(d->karte(1).at(4)->text(), QStringLiteral("1352")) << "the short dial from \"ortsfunk\"";
    EXPECT_EQ(d->nameFeld()->text(), QStringLiteral("Nordhafen"));
    EXPECT_EQ(d->kuerzelFeld()->text(), QStringLiteral("NH"));
    EXPECT_FALSE(d->liestFoto());

    runTask(d->nummerAbfotografieren());
    EXPECT_EQ(d->kartenAnzahl(), 3) << "with every card filled a new one is appended";
    EXPECT_EQ(d->karte(2).at(4)->text(), QStringLiteral("1352"));
}

TEST_F(AnlegenDialogTest, a_photo_without_a_number_changes_nothing)
{
    FakeKi ki(QStringLiteral("[{\"name\": \"Herr Muster\"}]"));
    auto d = oeffne(true);
    runTask(d->nummerAbfotografieren());
    EXPECT_EQ(snack(), QStringLiteral("Auf dem Bild war keine Rufnummer zu erkennen."));
    EXPECT_TRUE(d->karte(0).at(1)->text().isEmpty());
    EXPECT_FALSE(BetriebsstellenKontaktAiService::letzteFehlermeldung());
}

TEST_F(AnlegenDialogTest, without_ai_on_this_device_the_notice_is_shown_and_no_picture_is_asked_for)
{
    auto d = oeffne(true);
    runTask(d->nummerAbfotografieren());
    EXPECT_EQ(bildGefragt, 0);
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_TRUE(d->fotoKnopf()->isEnabled());
}

TEST_F(AnlegenDialogTest, the_paste_button_takes_the_trimmed_clipboard_or_says_it_is_empty)
{
    auto d = oeffne(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("  https://maps.example/@1.5,2.5,3z \n"));
    d->linkFeld()->einfuegenKnopf()->click();
    EXPECT_EQ(d->linkFeld()->text(), QStringLiteral("https://maps.example/@1.5,2.5,3z"));
    EXPECT_EQ(d->linkFeld()->feld()->lineEdit()->cursorPosition(), d->linkFeld()->text().size());
    EXPECT_EQ(d->linkFeld()->einfuegenKnopf()->toolTip(), QStringLiteral("Aus Zwischenablage einfügen"));
    QGuiApplication::clipboard()->clear();
    d->nameFeld()->einfuegenKnopf()->click();
    EXPECT_EQ(snack(), QStringLiteral("Die Zwischenablage ist leer."));
    EXPECT_TRUE(d->nameFeld()->text().isEmpty());
}

TEST_F(AnlegenDialogTest, zeigen_gives_nothing_when_cancelled)
{
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<BetriebsstelleAnlegenDialog*>(w); d && d->isVisible())
                d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    });
    EXPECT_FALSE(runTask(BetriebsstelleAnlegenDialog::zeigen(&screen, false, QStringLiteral("X"))));
}

TEST_F(AnlegenDialogTest, pictures_in_the_light_and_the_dark_theme)
{
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto neu = oeffne(false, {}, QStringLiteral("Nordhafen"));
        tippen(neu->kuerzelFeld(), QStringLiteral("K.A"));
        runTask(neu->uebernehmen());
        neu->resize(480, 1000);
        EXPECT_TRUE(bildschirm::speichern(*neu, QStringLiteral("betriebsstelle_anlegen"), dunkel));
        auto besitzer = oeffne(true);
        besitzer->karteHinzufuegen();
        besitzer->resize(480, 1400);
        EXPECT_TRUE(bildschirm::speichern(*besitzer, QStringLiteral("betriebsstelle_anlegen_besitzer"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
