// The pieces of the month editor's day form: time text, width rule, copy,
// paste, links, and the behaviour of sections, blocks and fields.
#include "legacy/month_editor/tagesformular_bausteine.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "components/veyl_snack_bar.h"
#include "day_document/editable_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::tagesformular_bausteine_test {
namespace {

using day_document::EditableText;

class TagesformularTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&oeffner);
        QGuiApplication::clipboard()->clear();
        fenster.resize(600, 400);
    }
    void TearDown() override { compat::LegacyDi::unregister<compat::VeylUrlOpener>(); }

    QString meldung() { return VeylSnackBarHost::of(&fenster)->currentText(); }

    struct Oeffner : compat::VeylUrlOpener {
        QList<QUrl> geoeffnet;
        bool gelingt = true;
        bool openUrl(const QUrl& url) override
        {
            geoeffnet.append(url);
            return gelingt;
        }
    } oeffner;
    QWidget fenster;
};

TEST(TagesformularRegelTest, time_text_and_width_rule)
{
    EXPECT_EQ(tagesformularZeit(std::nullopt), QStringLiteral("HH:MM"));
    EXPECT_EQ(tagesformularZeit(DateTime::local(2025, 3, 5, 7, 5)), QStringLiteral("07:05"));
    EXPECT_EQ(tagesformularZeit(DateTime::local(2025, 3, 5, 23, 59)), QStringLiteral("23:59"));
    // A UTC time shows in local time (Berlin, winter: +1 h).
    EXPECT_EQ(tagesformularZeit(DateTime::utc(2025, 1, 5, 5, 30)), QStringLiteral("06:30"));

    EXPECT_FALSE(tagesformularBreit(900));
    EXPECT_TRUE(tagesformularBreit(901));
}

TEST_F(TagesformularTest, copy_puts_text_on_the_clipboard_and_says_so_but_not_for_an_empty_text)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    tagesformularKopieren(&fenster, QString(), QStringLiteral("Hotel"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    EXPECT_TRUE(meldung().isEmpty());

    tagesformularKopieren(&fenster, QStringLiteral("Hotel Post"), QStringLiteral("Hotel"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(meldung(), QStringLiteral("\"Hotel\" kopiert."));
}

TEST_F(TagesformularTest, paste_replaces_the_whole_text_and_an_empty_clipboard_changes_nothing)
{
    EditableText text(QStringLiteral("Alter Ort"));
    AktionsTextFeld feld(text, QStringLiteral("Ort"), {}, &fenster);
    feld.zeile()->setSelection(0, 5);
    feld.aktionen().last()->click(); // "Einfügen", clipboard empty
    EXPECT_EQ(text.text(), QStringLiteral("Alter Ort"));

    QGuiApplication::clipboard()->setText(QStringLiteral("Mannheim Rbf"));
    feld.aktionen().last()->click();
    EXPECT_EQ(text.text(), QStringLiteral("Mannheim Rbf"));
    EXPECT_EQ(feld.wert(), QStringLiteral("Mannheim Rbf"));
}

TEST_F(TagesformularTest, field_and_text_stay_in_step_and_actions_keep_their_order)
{
    EditableText text;
    int geoeffnet = 0;
    auto* weitere = new AktionsKnopf(Qt::blue, QStringLiteral("map"), [] {}, QStringLiteral("Karte"));
    AktionsTextFeld::Optionen optionen;
    optionen.oeffnen = [&] { ++geoeffnet; };
    optionen.weitereAktionen = {weitere};
    AktionsTextFeld feld(text, QStringLiteral("Hotel"), optionen, &fenster);
    QStringList reihenfolge;
    for (QAbstractButton* knopf : feld.aktionen())
        reihenfolge.append(knopf->toolTip());
    EXPECT_EQ(reihenfolge, (QStringList{QStringLiteral("Link öffnen"), QStringLiteral("Karte"),
                                        QStringLiteral("Kopieren"), QStringLiteral("Einfügen")}));
    feld.aktionen().first()->click();
    EXPECT_EQ(geoeffnet, 1);

    QTest::keyClicks(feld.zeile(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(text.text(), QStringLiteral("Hotel Post"));
    text.setText(QStringLiteral("Hotel Krone"));
    EXPECT_EQ(feld.zeile()->text(), QStringLiteral("Hotel Krone"));

    EditableText bemerkung(QStringLiteral("Zeile 1"));
    AktionsTextFeld mehrzeilig(bemerkung, QStringLiteral("Bemerkung"), {.maxZeilen = 3}, &fenster);
    ASSERT_TRUE(mehrzeilig.mehrzeilig());
    EXPECT_FALSE(mehrzeilig.zeile());
    EXPECT_EQ(mehrzeilig.wert(), QStringLiteral("Zeile 1"));
}

TEST_F(TagesformularTest, links_go_to_the_platform_and_a_refusal_is_reported)
{
    EditableText leer;
    // The field listens to the text: it goes before the text does.
    const std::unique_ptr<AktionsTextFeld> telefon(telefonFeld(leer, QStringLiteral("Telefon"), &fenster));
    QAbstractButton* anrufen = telefon->aktionen().at(0);
    EXPECT_EQ(anrufen->toolTip(), QStringLiteral("Anrufen"));
    anrufen->click();
    ASSERT_EQ(oeffner.geoeffnet.size(), 1);
    EXPECT_EQ(oeffner.geoeffnet.at(0).toString(), QStringLiteral("tel:"));
    EXPECT_TRUE(meldung().isEmpty());

    oeffner.gelingt = false;
    tagesformularLinkOeffnen(&fenster, QStringLiteral("mailto:anna@example.org"));
    EXPECT_EQ(meldung(), QStringLiteral("Konnte URL nicht öffnen: mailto:anna@example.org"));
}

TEST_F(TagesformularTest, closed_section_shows_only_its_header)
{
    auto* kind = new QLabel(QStringLiteral("Inhalt"));
    int umschalten = 0;
    EinklappAbschnitt abschnitt(QList<QWidget*>{kind}, QStringLiteral("schedule"), false, [&] { ++umschalten; },
                                QStringLiteral("Schichten"), &fenster);
    EXPECT_FALSE(kind->isVisibleTo(&abschnitt));
    EXPECT_EQ(abschnitt.chevron(), QStringLiteral("expand_more"));
    abschnitt.kopf()->click();
    EXPECT_EQ(umschalten, 1);
    // The page decides: until it answers the section stays closed.
    EXPECT_FALSE(abschnitt.istOffen());
    abschnitt.setOffen(true);
    EXPECT_TRUE(kind->isVisibleTo(&abschnitt));
    EXPECT_EQ(abschnitt.chevron(), QStringLiteral("expand_less"));
}

TEST_F(TagesformularTest, block_row_and_search_field)
{
    BlockRahmen block(new QLabel(QStringLiteral("x")), QStringLiteral("schedule"), QStringLiteral("Zeitplanung"));
    EXPECT_EQ(block.titelText(), QStringLiteral("ZEITPLANUNG"));

    // 900 wide stacks the parts; 901 puts them side by side.
    QWidget* gestapelt = tagesformularZeile({new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b"))},
                                            tagesformularBreit(900), &fenster);
    EXPECT_TRUE(qobject_cast<QVBoxLayout*>(gestapelt->layout()));
    QWidget* reihe = tagesformularZeile({new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b"))}, tagesformularBreit(901),
                                        &fenster);
    auto* zeile = qobject_cast<QHBoxLayout*>(reihe->layout());
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->stretch(0), zeile->stretch(1));

    EditableText hotel(QStringLiteral("Hotel Post"));
    int getippt = 0;
    SuchFeld ohne(hotel, QStringLiteral("Hotel"), [&] { ++getippt; }, false, QStringLiteral("nicht gefunden"),
                  &fenster);
    EXPECT_TRUE(ohne.fehlerText().isEmpty());
    EXPECT_EQ(ohne.wert(), QStringLiteral("Hotel Post"));
    ohne.resize(ohne.sizeHint());
    QTest::mouseClick(&ohne, Qt::LeftButton, {}, QPoint(ohne.width() - 10, 20));
    EXPECT_EQ(getippt, 1);
    SuchFeld mit(hotel, QStringLiteral("Hotel"), {}, true, QStringLiteral("nicht gefunden"), &fenster);
    EXPECT_EQ(mit.fehlerText(), QStringLiteral("nicht gefunden"));

    AktionsKnopf aus(Qt::red, QStringLiteral("delete"), {}, QStringLiteral("Löschen"));
    EXPECT_FALSE(aus.isEnabled());
    int gedrueckt = 0;
    ZeitKnopf zeit(tagesformularZeit(std::nullopt), [&] { ++gedrueckt; });
    zeit.click();
    EXPECT_EQ(gedrueckt, 1);
    EXPECT_EQ(zeit.text(), QStringLiteral("HH:MM"));
}

} // namespace
} // namespace veyl::legacy::month_editor::tagesformular_bausteine_test
