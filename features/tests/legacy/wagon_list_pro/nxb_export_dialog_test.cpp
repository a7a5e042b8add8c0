// The customer export dialog: the warning of a list longer than the form,
// the creator remembered per tenant and user, the defaults of the WU
// protocol, and pictures in the light and the dark theme.
#include "legacy/wagon_list_pro/nxb_export_dialog.h"

#include "wagon_list_screens.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_controls.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "session_of.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

NxbExportDialog* offenerDialog()
{
    NxbExportDialog* dialog = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<NxbExportDialog*>(w); d && d->isVisible() && d->geladen())
                dialog = d;
        }
        return dialog != nullptr;
    }));
    return dialog;
}

QStringList wagen(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers.append(QStringLiteral("31 80 4350 %1").arg(i, 3, 10, QLatin1Char('0')));
    return numbers;
}

class NxbExportDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VeylFonts::ensureLoaded(); }

    void SetUp() override
    {
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        anmelden("u1");
        seite.show();
    }
    void TearDown() override
    {
        LegacyDi::unregister<prefs::Preferences>();
        LegacyDi::unregister<VeylSessionSource>();
    }

    void anmelden(const char* user)
    {
        sessions = std::make_unique<FixedSession>(veyl::testing::sessionOf("t1", user, {VeylRole::kastelor}));
        LegacyDi::registerSingleton<VeylSessionSource>(sessions.get());
    }

    // Shows the dialog, lets `handeln` act on it once it has read its entry.
    std::optional<NxbExportOptions> zeige(int anzahl, const QString& ersteller,
                                          std::function<void(NxbExportDialog&)> handeln, QStringList liste = {})
    {
        QTimer::singleShot(0, [handeln] {
            if (NxbExportDialog* dialog = offenerDialog())
                handeln(*dialog);
        });
        return runTask(showNxbExportDialog(&seite, anzahl, ersteller, std::move(liste)));
    }

    static void erstellen(NxbExportDialog& d) { d.erstellenKnopf()->click(); }

    prefs::MemoryPreferences device;
    std::unique_ptr<FixedSession> sessions;
    QWidget seite;
};

TEST(NxbExportValues, the_stored_creator_wins_over_the_prefill_unless_blank)
{
    const std::tuple<const char*, const char*, const char*> faelle[] = {
        {"", " Anna ", "Anna"},
        {"  ", "Anna", "Anna"},
        {" Bernd ", "Anna", "Bernd"},
        {"", "", ""},
    };
    for (const auto& [gespeichert, vorbelegung, erwartet] : faelle)
        EXPECT_EQ(nxbErstellerVorbelegung(q(gespeichert), q(vorbelegung)), q(erwartet)) << gespeichert;
}

TEST_F(NxbExportDialogTest, the_warning_comes_above_fifty_five_wagons_and_names_the_missing_ones)
{
    struct Fall {
        int wagons;
        const char* text;
    };
    const Fall faelle[] = {
        {55, ""},
        {56, "Die Liste hat 56 Wagen. Auf das nxb-Formular passen 55 - die übrigen 1 fehlen in der Datei.\n"
             "56  31 80 4350 056"},
        {58, "Die Liste hat 58 Wagen. Auf das nxb-Formular passen 55 - die übrigen 3 fehlen in der Datei.\n"
             "56  31 80 4350 056\n57  31 80 4350 057\n58  31 80 4350 058"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wagons);
        QString text;
        bool sichtbar = false;
        zeige(
            f.wagons, q("Anna"),
            [&](NxbExportDialog& d) {
                text = d.warnungsText();
                sichtbar = !d.warnung()->isHidden();
                d.abbrechenKnopf()->click();
            },
            wagen(f.wagons));
        EXPECT_EQ(sichtbar, f.wagons > 55);
        EXPECT_EQ(text, q(f.text));
    }
}

TEST_F(NxbExportDialogTest, confirming_untouched_gives_the_defaults_and_the_prefill)
{
    const std::optional<NxbExportOptions> optionen = zeige(10, q(" Anna Schmidt "), [](NxbExportDialog& d) {
        EXPECT_EQ(d.erstellerFeld()->text(), q("Anna Schmidt"));
        EXPECT_EQ(d.kastFeld()->text(), q(" Anna Schmidt ")) << "taken unchanged";
        erstellen(d);
    });
    ASSERT_TRUE(optionen);
    NxbExportOptions erwartet;
    erwartet.ersteller = q("Anna Schmidt");
    erwartet.kast = q("Anna Schmidt");
    EXPECT_EQ(*optionen, erwartet);
    EXPECT_EQ(optionen->wuProtokoll.stufe, docs::NxbWuStufe::stufe3n);
    EXPECT_EQ(optionen->wuProtokoll.bremsprobe, docs::NxbBremsprobe::voll);
    EXPECT_EQ(optionen->wuProtokoll.funktion, docs::NxbWuFunktion::pruefer3);
    EXPECT_TRUE(optionen->wuProtokoll.zugschlusssignale);
    EXPECT_FALSE(optionen->wuProtokoll.aussergewoehnlicheTransporte);
    EXPECT_TRUE(optionen->gleis.isEmpty() && optionen->tf.isEmpty() && optionen->wgp.isEmpty());
}

TEST_F(NxbExportDialogTest, entries_and_chips_reach_the_options)
{
    const std::optional<NxbExportOptions> optionen = zeige(10, q("Anna"), [](NxbExportDialog& d) {
        d.tfFeld()->setText(q(" Tom "));
        d.kastFeld()->setText(q("Kai "));
        d.wgpFeld()->setText(q("Uwe"));
        d.gleisFeld()->setText(q(" 7 "));
        d.wuUhrzeitFeld()->setText(q("13:05"));
        d.bremsprobeUhrzeitFeld()->setText(q("13:40 "));
        d.zuglokFeld()->setText(q("185 123"));
        d.stufeChip(docs::NxbWuStufe::stufe4)->click();
        d.bremsprobeChip(docs::NxbBremsprobe::vereinfacht)->click();
        d.funktionChip(docs::NxbWuFunktion::bb)->click();
        // Tapping the selected chip keeps it.
        d.funktionChip(docs::NxbWuFunktion::bb)->click();
        EXPECT_TRUE(d.funktionChip(docs::NxbWuFunktion::bb)->isChecked());
        EXPECT_FALSE(d.funktionChip(docs::NxbWuFunktion::pruefer3)->isChecked());
        d.zugschlussSchalter()->click();
        d.aussergewoehnlichSchalter()->click();
        erstellen(d);
    });
    ASSERT_TRUE(optionen);
    EXPECT_EQ(optionen->tf, q("Tom"));
    EXPECT_EQ(optionen->kast, q("Kai"));
    EXPECT_EQ(optionen->wgp, q("Uwe"));
    EXPECT_EQ(optionen->gleis, q("7"));
    const docs::NxbWuProtokoll& p = optionen->wuProtokoll;
    EXPECT_EQ(p.wagenUhrzeit, q("13:05"));
    EXPECT_EQ(p.bremsprobeUhrzeit, q("13:40"));
    EXPECT_EQ(p.zuglok, q("185 123"));
    EXPECT_EQ(p.stufe, docs::NxbWuStufe::stufe4);
    EXPECT_EQ(p.bremsprobe, docs::NxbBremsprobe::vereinfacht);
    EXPECT_EQ(p.funktion, docs::NxbWuFunktion::bb);
    EXPECT_FALSE(p.zugschlusssignale);
    EXPECT_TRUE(p.aussergewoehnlicheTransporte);
    EXPECT_FALSE(p.wagenEingeschraenkt);
    EXPECT_FALSE(p.bremsprobeEingeschraenkt);
}

TEST_F(NxbExportDialogTest, the_creator_is_stored_per_tenant_and_user_and_the_device_wide_entry_goes)
{
    device.setText(q("nxbExportErsteller"), q("Alter Eintrag"));
    // First use: nothing of the user's own, the device-wide name is not offered.
    auto optionen = zeige(3, q("Anna"), [](NxbExportDialog& d) {
        EXPECT_EQ(d.erstellerFeld()->text(), q("Anna"));
        d.erstellerFeld()->setText(q(" Bernd Kurz "));
        erstellen(d);
    });
    ASSERT_TRUE(optionen);
    EXPECT_EQ(optionen->ersteller, q("Bernd Kurz"));
    EXPECT_FALSE(device.contains(q("nxbExportErsteller")));
    EXPECT_EQ(device.getText(q("nxbExportErsteller.t1.u1")), q("Bernd Kurz"));

    // The same user gets the stored name back, whatever the list says.
    QString gezeigt;
    zeige(3, q("Anna"), [&](NxbExportDialog& d) {
        gezeigt = d.erstellerFeld()->text();
        d.abbrechenKnopf()->click();
    });
    EXPECT_EQ(gezeigt, q("Bernd Kurz"));

    // Another user of the same device does not see it.
    anmelden("u2");
    zeige(3, q("Clara"), [&](NxbExportDialog& d) {
        gezeigt = d.erstellerFeld()->text();
        d.abbrechenKnopf()->click();
    });
    EXPECT_EQ(gezeigt, q("Clara"));
    EXPECT_FALSE(device.contains(q("nxbExportErsteller.t1.u2"))) << "cancelling stores nothing";
}

TEST_F(NxbExportDialogTest, a_cleared_creator_removes_the_stored_name)
{
    device.setText(q("nxbExportErsteller.t1.u1"), q("Bernd"));
    const auto optionen = zeige(3, q("Anna"), [](NxbExportDialog& d) {
        EXPECT_EQ(d.erstellerFeld()->text(), q("Bernd"));
        d.erstellerFeld()->setText(q("  "));
        erstellen(d);
    });
    ASSERT_TRUE(optionen);
    EXPECT_EQ(optionen->ersteller, QString());
    EXPECT_FALSE(device.contains(q("nxbExportErsteller.t1.u1")));
    QString gezeigt;
    zeige(3, q(" Anna "), [&](NxbExportDialog& d) {
        gezeigt = d.erstellerFeld()->text();
        d.abbrechenKnopf()->click();
    });
    EXPECT_EQ(gezeigt, q("Anna"));
}

TEST_F(NxbExportDialogTest, signed_out_the_bare_key_is_used_and_kept)
{
    LegacyDi::unregister<VeylSessionSource>();
    device.setText(q("nxbExportErsteller"), q("Gerät"));
    const auto optionen = zeige(3, q("Anna"), [](NxbExportDialog& d) {
        EXPECT_EQ(d.erstellerFeld()->text(), q("Gerät"));
        erstellen(d);
    });
    ASSERT_TRUE(optionen);
    EXPECT_EQ(device.getText(q("nxbExportErsteller")), q("Gerät"));
}

// A store whose writes fail.
class KaputteAblage : public prefs::MemoryPreferences {
public:
    void setText(const QString&, const QString&) override { throw std::runtime_error("Ablage voll"); }
};

TEST(NxbExportDialogStore, a_failed_write_keeps_the_dialog_open_with_its_entries)
{
    VeylFonts::ensureLoaded();
    KaputteAblage ablage;
    NxbExportDialog dialog(&ablage, q("nxbExportErsteller.t1.u1"), 3, q("Anna"));
    dialog.show();
    ASSERT_TRUE(waitUntil([&] { return dialog.geladen(); }));
    dialog.tfFeld()->setText(q("Tom"));
    dialog.erstellenKnopf()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.ergebnis());
    EXPECT_EQ(dialog.tfFeld()->text(), q("Tom"));
}

TEST_F(NxbExportDialogTest, pictures_in_light_and_dark)
{
    using veyl::legacy::wagon_list_pro::testing::screensDir;
    using veyl::legacy::wagon_list_pro::testing::setScreenTheme;
    for (const bool dark : {false, true}) {
        setScreenTheme(dark);
        NxbExportDialog dialog(&device, q("nxbExportErsteller.t1.u1"), 57, q("Anna Schmidt"), wagen(57));
        dialog.show();
        ASSERT_TRUE(waitUntil([&] { return dialog.geladen(); }));
        dialog.resize(dialog.width(), 900);
        QCoreApplication::processEvents();
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        EXPECT_TRUE(dialog.grab().save(
            QDir(screensDir()).filePath(QStringLiteral("nxb_export_dialog_") + theme + QStringLiteral(".png"))));
        // The protocol's end: the last chips and the switches.
        auto* scroll = dialog.findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(
            QDir(screensDir()).filePath(QStringLiteral("nxb_export_dialog_end_") + theme + QStringLiteral(".png"))));
    }
    setScreenTheme(false);
}

} // namespace
