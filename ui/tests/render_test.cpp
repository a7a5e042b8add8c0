// Renders a sample page in the light and the dark theme into PNG files under
// the build folder (ui/rendered/), for people to look at.
#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_controls.h"
#include "components/veyl_form.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_navigation.h"
#include "components/veyl_page.h"
#include "components/veyl_picker.h"
#include "components/veyl_progress.h"
#include "components/veyl_search_field.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_table.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct Row {
    QString number;
    QString type;
    std::optional<double> length;
    std::optional<double> load;
    bool operator==(const Row&) const = default;
};

QWidget* samplePage()
{
    auto* window = new QWidget;
    window->resize(1280, 860);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new VeylAppBar(QStringLiteral("Wagenliste 4711"));
    bar->setLeading(new VeylIconButton(QStringLiteral("menu"), QStringLiteral("Menü")));
    bar->addAction(new VeylIconButton(QStringLiteral("search"), QStringLiteral("Suchen")));
    bar->addAction(new VeylIconButton(QStringLiteral("more_vert"), QStringLiteral("Mehr")));
    outer->addWidget(bar);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* rail = new VeylNavigationRail({{QStringLiteral("home"), {}, QStringLiteral("Start")},
                                         {QStringLiteral("train"), {}, QStringLiteral("Züge")},
                                         {QStringLiteral("event"), {}, QStringLiteral("Kalender")},
                                         {QStringLiteral("settings"), {}, QStringLiteral("Einstellungen")}});
    rail->setSelectedIndex(1);
    body->addWidget(rail);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* fields = new QWidget;
    auto* fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(12);
    fieldRow->setAlignment(Qt::AlignTop);
    auto* wagon = new VeylWagonNumberField;
    wagon->setText(QStringLiteral("31 80 4725 123"));
    auto* wagonFrame = new QWidget;
    auto* wagonColumn = new QVBoxLayout(wagonFrame);
    wagonColumn->setContentsMargins(0, 0, 0, 0);
    wagonColumn->setSpacing(4);
    wagonColumn->addWidget(VeylStyle::label(QStringLiteral("Wagennummer"), "labelLarge"));
    wagonColumn->addWidget(wagon);
    fieldRow->addWidget(wagonFrame, 2, Qt::AlignTop);
    VeylNumberField::Options loadOptions;
    loadOptions.decimals = 1;
    loadOptions.unit = QStringLiteral("t");
    fieldRow->addWidget(new VeylNumberField(QStringLiteral("Ladegewicht"), 24.5, {}, loadOptions), 1, Qt::AlignTop);
    fieldRow->addWidget(new VeylDateField(QStringLiteral("Datum"), QDate(2026, 12, 15), {}), 1, Qt::AlignTop);
    VeylHourField::Options hourOptions;
    hourOptions.hint = QStringLiteral("Stunde wählen");
    fieldRow->addWidget(new VeylHourField(QStringLiteral("Beginn"), 7, {}, hourOptions), 1, Qt::AlignTop);
    VeylTextField::Options errorOptions;
    errorOptions.error = QStringLiteral("Pflichtfeld");
    fieldRow->addWidget(new VeylTextField(QStringLiteral("Bemerkung"), std::nullopt, {}, errorOptions), 1, Qt::AlignTop);
    column->addWidget(fields);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(12);
    auto* search = new VeylSearchField([](const QString&) {});
    search->setText(QStringLiteral("Sgns"));
    search->setResultCount(12);
    controls->addWidget(search, 2);
    auto* chip = new VeylChip(QStringLiteral("Nur Schadwagen"), QStringLiteral("build"));
    chip->setCheckable(true);
    chip->setChecked(true);
    controls->addWidget(chip);
    controls->addWidget(new VeylChip(QStringLiteral("Gefahrgut"), QStringLiteral("warning_amber")));
    auto* sw = new VeylSwitch;
    sw->setChecked(true);
    controls->addWidget(sw);
    controls->addWidget(new VeylSwitch);
    controls->addWidget(new VeylSegmentedChoice({QStringLiteral("Hell"), QStringLiteral("Dunkel"), QStringLiteral("System")}, 1), 1);
    auto* progress = new VeylCircularProgress(32, 3);
    progress->setValue(0.65);
    controls->addWidget(progress);
    column->addLayout(controls);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->setSpacing(12);
    QList<QString> languages{QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Français")};
    VeylSearchSource<QString> source{[](const QString& s) { return s; }, {}};
    pickerRow->addWidget(new VeylPicker<QString>(languages, source, QStringLiteral("Deutsch"), {}), 1);
    pickerRow->addWidget(VeylStyle::filledButton(QStringLiteral("Speichern")));
    pickerRow->addWidget(VeylStyle::outlinedButton(QStringLiteral("Vorschau")));
    pickerRow->addWidget(VeylStyle::textButton(QStringLiteral("Abbrechen")));
    auto* check = new QCheckBox(QStringLiteral("Bremsprobe erfolgt"));
    check->setChecked(true);
    pickerRow->addWidget(check);
    pickerRow->addWidget(new VeylUnsavedMark);
    column->addLayout(pickerRow);

    auto* table = new VeylTable<Row>({
        VeylColumn<Row>::monospacedText(QStringLiteral("number"), QStringLiteral("Wagennummer"),
                                        [](const Row& r) { return std::optional<QString>(r.number); }, 170),
        VeylColumn<Row>::text(QStringLiteral("type"), QStringLiteral("Gattung"),
                              [](const Row& r) { return std::optional<QString>(r.type); }, 120),
        VeylColumn<Row>::number(QStringLiteral("length"), QStringLiteral("Länge über Puffer m"),
                                [](const Row& r) { return r.length; }, 110, 2),
        VeylColumn<Row>::number(QStringLiteral("load"), QStringLiteral("Last t"), [](const Row& r) { return r.load; },
                                90, 1),
    });
    table->setFrozenColumns(1);
    table->setSort(VeylTableSort{QStringLiteral("load"), VeylSortDirection::descending});
    table->setOnSort([](const VeylTableSort&) {});
    table->setRows({{QStringLiteral("31 80 4725 123-8"), QStringLiteral("Sgns"), 19.74, 62.5},
                    {QStringLiteral("33 80 6652 007-7"), QStringLiteral("Zacns"), 15.5, 58.0},
                    {QStringLiteral("37 80 4950 012-1"), QStringLiteral("Habbiillns"), 23.0, 41.2},
                    {QStringLiteral("31 85 3923 455-0"), QStringLiteral("Eanos"), 15.74, std::nullopt}});
    table->setMinimumHeight(260);
    column->addWidget(table, 1);

    VeylPage::Config config;
    config.title = QStringLiteral("Wagenliste");
    config.subtitle = QStringLiteral("Zug 47110 · Nürnberg Rbf → München Nord");
    config.headerAction = VeylStyle::filledButton(QStringLiteral("Bremszettel"));
    VeylBanner::Options dismiss;
    dismiss.onDismiss = [] {};
    VeylBanner::Options retry;
    retry.action = VeylStyle::textButton(QStringLiteral("Erneut versuchen"));
    config.banners = {new VeylBanner(VeylBannerLevel::info, QStringLiteral("Die Liste wurde aus dem Foto gelesen."), dismiss),
                      new VeylBanner(VeylBannerLevel::success, QStringLiteral("Bremsberechnung gespeichert.")),
                      new VeylBanner(VeylBannerLevel::warning, QStringLiteral("Zwei Wagen ohne Ladegewicht.")),
                      new VeylBanner(VeylBannerLevel::critical, QStringLiteral("Prüfziffer von 31 85 3923 455 stimmt nicht."), retry)};
    config.scrollable = false;
    config.body = content;
    body->addWidget(new VeylPage(config), 1);
    outer->addLayout(body, 1);
    return window;
}

void render(VeylThemeMode mode, const QString& file)
{
    VeylThemeConfig config;
    config.themeMode = mode;
    VeylThemeController controller(config);
    controller.apply();
    std::unique_ptr<QWidget> window(samplePage());
    window->show();
    VeylSnackBarHost::of(window.get())->show(
        {QStringLiteral("Wagen 33 80 6652 007-7 entfernt."), QStringLiteral("Rückgängig"), [] {},
         std::chrono::milliseconds(60000)});
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.width(), 1280);
    QDir().mkpath(QStringLiteral(VEYL_UI_RENDER_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(VEYL_UI_RENDER_DIR) + QLatin1Char('/') + file));
    // The page background is the theme's (beside the page title).
    EXPECT_EQ(image.pixelColor(700, 100), controller.current()->pageBackground);
    window.reset();
    qApp->setStyleSheet(QString());
}

TEST(VeylSampleRenderTest, sample_page_in_light_and_dark)
{
    render(VeylThemeMode::light, QStringLiteral("sample_light.png"));
    render(VeylThemeMode::dark, QStringLiteral("sample_dark.png"));
}

} // namespace
} // namespace veyl
