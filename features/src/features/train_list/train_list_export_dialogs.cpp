#include "train_list_export_dialogs.h"

#include "legacy/compat/legacy_di.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "identity/identity.h"
#include "prefs/preferences.h"
#include "store/veyl_store.h"
#include "tenant/tenant_feature_repository.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::train_list {

namespace {

// Runs the step once the event loop turns (a timer of its own, so that it
// also runs inside a waiting loop of the caller); never after the dialog is gone.
template <typename F>
void nachDemStart(QObject* owner, F step)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, step] {
        timer->deleteLater();
        step();
    });
    timer->start(0);
}


constexpr int kTarvekRows = 53;

const QString kLandscapeOff = QStringLiteral("!landscape");
const QString kShortClass = QStringLiteral("shortClass");
const QString kRoundLoad = QStringLiteral("roundLoad");
const QString kRoundTotal = QStringLiteral("roundTotal");

// A section heading in the small title style.
QLabel* abschnitt(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "titleSmall", parent);
    return label;
}

QLabel* notiz(const QString& text, QWidget* parent, bool muted = true)
{
    auto* label = VeylStyle::label(text, "bodySmall", parent);
    label->setWordWrap(true);
    if (muted)
        VeylStyle::setTone(label, "muted");
    return label;
}

struct FeldArt {
    int lines = 1;
    bool numbers = false;
    bool upperCase = false;
};

// A dense outlined field with its label above and an optional hint line below.
QWidget* feld(const QString& label, QWidget* input, const QString& hint, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(2);
    layout->addWidget(VeylStyle::label(label, "labelMedium", holder));
    layout->addWidget(input);
    if (!hint.isEmpty())
        layout->addWidget(notiz(hint, holder));
    return holder;
}

QLineEdit* zeile(QWidget* parent, const FeldArt& art = {})
{
    auto* edit = new QLineEdit(parent);
    // Dense: less padding than the form fields of a page.
    edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 3px 10px; }"));
    if (art.numbers)
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (art.upperCase) {
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhUppercaseOnly);
        // Capitals while typing: every edit of the user is put in upper case.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(cursor);
            }
        });
    }
    return edit;
}

QPlainTextEdit* mehrzeilig(int lines, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(line * lines + 32);
    return edit;
}

// A drop-down over an ordered list of value and label.
template <typename T>
QComboBox* wahl(const std::vector<std::pair<T, QString>>& entries, T selected, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const auto& [value, text] : entries) {
        box->addItem(text, QVariant::fromValue(int(value)));
        if (value == selected)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

template <typename T>
T gewaehlt(const QComboBox* box)
{
    return T(box->currentData().toInt());
}

// A warning icon and a small text, both in the warning colour.
QWidget* warnung(QLabel*& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto* icon = new VeylIconView(QStringLiteral("warning_amber"), 18, row);
    icon->setColorPicker([](const VeylColors& colors) { return colors.warning.base; });
    layout->addWidget(icon, 0, Qt::AlignTop);
    text = VeylStyle::label({}, "bodySmall", row);
    text->setWordWrap(true);
    VeylStyle::setTone(text, "warning");
    layout->addWidget(text, 1);
    return row;
}

QPushButton* knopf(const QString& text, const QString& icon, bool emphasised, QWidget* parent)
{
    QPushButton* button = emphasised ? VeylStyle::filledButton(text, parent) : VeylStyle::textButton(text, parent);
    veylOnThemeChange(button, [button, icon, emphasised] {
        const VeylColorScheme scheme = VeylContext::colors(button);
        button->setIcon(VeylIcons::icon(icon, emphasised ? scheme.onPrimary : scheme.primary, 18));
    });
    return button;
}

// The common frame: title, a scrolling content area of fixed width with a
// progress indicator until the preferences are read, and the button row.
struct Rahmen {
    QWidget* body = nullptr;
    QVBoxLayout* content = nullptr;
    VeylCircularProgress* progress = nullptr;
    QHBoxLayout* buttons = nullptr;
};

Rahmen rahmen(QDialog* dialog, const QString& title, int width)
{
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 16, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(VeylStyle::label(title, "titleLarge", dialog));

    Rahmen r;
    r.progress = new VeylCircularProgress(36, 4, dialog);
    layout->addWidget(r.progress, 1, Qt::AlignCenter);
    r.body = new QWidget;
    r.body->setFixedWidth(width);
    r.content = new QVBoxLayout(r.body);
    r.content->setContentsMargins(0, 0, 0, 0);
    r.content->setSpacing(6);
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("trainListDialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(r.body);
    scroll->setFixedWidth(width + 14);
    scroll->hide();
    layout->addWidget(scroll, 1);
    r.buttons = new QHBoxLayout;
    r.buttons->addStretch(1);
    layout->addLayout(r.buttons);
    return r;
}

// Swaps the progress indicator for the content.
void zeigeInhalt(QWidget* body, VeylCircularProgress* progress)
{
    progress->hide();
    if (QWidget* scroll = body->parentWidget() ? body->parentWidget()->parentWidget() : nullptr)
        scroll->show();
}

QString getrimmt(const QLineEdit* edit)
{
    return edit->text().trimmed();
}

QString getrimmt(const QPlainTextEdit* edit)
{
    return edit->toPlainText().trimmed();
}

// Opens the dialog and waits for it; a dialog that went away without
// closing counts as dismissed.
template <typename D, typename Result, typename Take>
QCoro::Task<std::optional<Result>> warteAuf(D* raw, Take take)
{
    QPointer<D> dialog = raw;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<Result> result = take(*dialog);
    dialog->deleteLater();
    co_return result;
}

prefs::Preferences* geraetePrefs()
{
    return compat::LegacyDi::find<prefs::Preferences>();
}

} // namespace

// --- values ------------------------------------------------------------------

QString textOf(TrainListExportKind value)
{
    static const char* names[] = {"nationalPdf", "international", "excelTarvek", "excelNxb"};
    return QStringLiteral("TrainListExportKind.") + QLatin1String(names[int(value)]);
}

QString textOf(TrainListExportAction value)
{
    return QStringLiteral("TrainListExportAction.") +
           (value == TrainListExportAction::preview ? QStringLiteral("preview") : QStringLiteral("share"));
}

QString textOf(docs::TsiTrainBrakePosition value)
{
    static const char* names[] = {"g", "p", "gPlusP", "llPlusP", "r"};
    return QStringLiteral("TsiTrainBrakePosition.") + QLatin1String(names[int(value)]);
}

QString textOf(docs::TsiParkingBrakeUnit value)
{
    return QStringLiteral("TsiParkingBrakeUnit.") + (value == docs::TsiParkingBrakeUnit::tonnes
                                                         ? QStringLiteral("tonnes")
                                                         : QStringLiteral("kilonewton"));
}

QString textOf(TsiBrakedWeightBasis)
{
    return QStringLiteral("TsiBrakedWeightBasis.afterDeductions");
}

bool TrainListExportChoice::operator==(const TrainListExportChoice& other) const
{
    return kind == other.kind && action == other.action && options.landscape == other.options.landscape &&
           options.shortWagonClass == other.options.shortWagonClass && options.roundLoad == other.options.roundLoad &&
           options.roundTotal == other.options.roundTotal;
}

bool TrainListNxbDetails::operator==(const TrainListNxbDetails& other) const
{
    const auto& a = protocol;
    const auto& b = other.protocol;
    return preparedBy == other.preparedBy && trainDriver == other.trainDriver &&
           wagonInspector == other.wagonInspector && wagonExaminer == other.wagonExaminer && a.level == b.level &&
           a.preparedAt == b.preparedAt && a.preparationRestricted == b.preparationRestricted &&
           a.brakeTest == b.brakeTest && a.brakeTestAt == b.brakeTestAt && a.locomotiveNumber == b.locomotiveNumber &&
           a.brakeTestRestricted == b.brakeTestRestricted && a.role == b.role &&
           a.exceptionalTransports == b.exceptionalTransports && a.tailSignals == b.tailSignals &&
           a.track == b.track;
}

const std::vector<std::pair<QString, QString>>& trainListSheetLanguages()
{
    static const std::vector<std::pair<QString, QString>> languages = {
        {QStringLiteral("de"), QStringLiteral("Deutsch")},   {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QString::fromUtf8("Français")}, {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},    {QStringLiteral("cs"), QString::fromUtf8("Čeština")},
        {QStringLiteral("da"), QStringLiteral("Dansk")},
    };
    return languages;
}

std::optional<int> workbookCapacity(TrainListExportKind kind)
{
    switch (kind) {
    case TrainListExportKind::excelTarvek:
        return kTarvekRows;
    case TrainListExportKind::excelNxb:
        return docs::NxbWorkbook::kRows;
    default:
        return std::nullopt;
    }
}

QStringList wagonsBeyondForm(const QStringList& wagons, int capacity)
{
    QStringList beyond;
    for (int i = std::max(capacity, 0); i < wagons.size(); ++i)
        beyond.append(QString::number(i + 1) + QStringLiteral("  ") + wagons.at(i));
    return beyond;
}

QStringList storedExportOptions(const docs::WagonListSheetOptions& options)
{
    QStringList stored;
    if (!options.landscape)
        stored.append(kLandscapeOff);
    if (options.shortWagonClass)
        stored.append(kShortClass);
    if (options.roundLoad)
        stored.append(kRoundLoad);
    if (options.roundTotal)
        stored.append(kRoundTotal);
    return stored;
}

docs::WagonListSheetOptions exportOptionsFrom(const QStringList& stored)
{
    docs::WagonListSheetOptions options;
    options.landscape = !stored.contains(kLandscapeOff);
    options.shortWagonClass = stored.contains(kShortClass);
    options.roundLoad = stored.contains(kRoundLoad);
    options.roundTotal = stored.contains(kRoundTotal);
    return options;
}

QString withoutColon(const QString& label)
{
    QString text = label;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
    }
    return text;
}

// --- export dialog -----------------------------------------------------------

TrainListExportDialog::TrainListExportDialog(prefs::Preferences* preferences, QStringList wagons, QWidget* parent)
    : QDialog(parent), m_preferences(preferences), m_wagons(std::move(wagons))
{
    setObjectName(QStringLiteral("trainListExportDialog"));
    const VeylLocalizations& t = veylTexts();
    m_options = exportOptionsFrom({});
    Rahmen r = rahmen(this, t.exportTitle(), 460);
    m_body = r.body;
    m_progress = r.progress;
    QVBoxLayout* c = r.content;

    c->addWidget(abschnitt(t.exportStepKind(), m_body));
    auto* group = new QButtonGroup(this);
    const std::vector<std::pair<TrainListExportKind, QString>> kinds = {
        {TrainListExportKind::nationalPdf, t.exportKindNationalPdf()},
        {TrainListExportKind::international, t.exportKindInternational()},
        {TrainListExportKind::excelTarvek, t.exportKindExcelTarvek()},
        {TrainListExportKind::excelNxb, t.exportKindExcelNxb()},
    };
    for (const auto& [kind, label] : kinds) {
        auto* button = new QRadioButton(label, m_body);
        group->addButton(button);
        m_kinds[kind] = button;
        c->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, kind = kind](bool on) {
            if (on)
                setKind(kind);
        });
    }
    {
        const QSignalBlocker block(m_kinds[TrainListExportKind::nationalPdf]);
        m_kinds[TrainListExportKind::nationalPdf]->setChecked(true);
    }
    // The workbooks wait for the tenant's operator switches.
    m_kinds[TrainListExportKind::excelTarvek]->hide();
    m_kinds[TrainListExportKind::excelNxb]->hide();
    m_overflow = warnung(m_overflowText, m_body);
    m_overflow->hide();
    c->addWidget(m_overflow);

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.exportStepFormat(), m_body));
    m_orientation = new VeylSegmentedChoice({t.exportLandscape(), t.exportPortrait()}, 0, m_body);
    m_orientation->setIcons({QStringLiteral("crop_landscape"), QStringLiteral("crop_portrait")});
    m_orientation->setShowsCheck(false);
    c->addWidget(m_orientation, 0, Qt::AlignLeft);
    connect(m_orientation, &VeylSegmentedChoice::selectionChanged, this, [this](int index) {
        if (m_kind != TrainListExportKind::nationalPdf)
            return;
        m_options.landscape = index == 0;
        refresh();
    });
    c->addWidget(notiz(t.exportPortraitNote(), m_body));

    auto* shortRow = new QWidget(m_body);
    auto* shortLayout = new QHBoxLayout(shortRow);
    shortLayout->setContentsMargins(0, 6, 0, 6);
    auto* shortTexts = new QVBoxLayout;
    shortTexts->setSpacing(0);
    shortTexts->addWidget(VeylStyle::label(t.exportShortClass(), "bodyLarge", shortRow));
    shortTexts->addWidget(notiz(t.exportShortClassNote(), shortRow));
    shortLayout->addLayout(shortTexts, 1);
    m_shortClass = new VeylSwitch(shortRow);
    m_shortClass->setAccessibleName(t.exportShortClass());
    shortLayout->addWidget(m_shortClass, 0, Qt::AlignVCenter);
    c->addWidget(shortRow);
    connect(m_shortClass, &QAbstractButton::toggled, this, [this](bool on) {
        m_options.shortWagonClass = on;
        refresh();
    });

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.exportRounding(), m_body));
    c->addWidget(notiz(t.exportRoundingNote(), m_body));
    m_roundLoad = new QCheckBox(t.exportRoundLoad(), m_body);
    m_roundTotal = new QCheckBox(t.exportRoundTotal(), m_body);
    c->addWidget(m_roundLoad);
    c->addWidget(m_roundTotal);
    connect(m_roundLoad, &QCheckBox::toggled, this, [this](bool on) {
        m_options.roundLoad = on;
        refresh();
    });
    connect(m_roundTotal, &QCheckBox::toggled, this, [this](bool on) {
        m_options.roundTotal = on;
        refresh();
    });
    c->addStretch(1);

    m_cancel = VeylStyle::textButton(t.commonCancel(), this);
    m_share = knopf(t.exportOutputShare(), QStringLiteral("share"), false, this);
    m_preview = knopf(t.exportOutputPreview(), QStringLiteral("print"), true, this);
    r.buttons->addWidget(m_cancel);
    r.buttons->addWidget(m_share);
    r.buttons->addWidget(m_preview);
    m_share->setEnabled(false);
    m_preview->setEnabled(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_share, &QPushButton::clicked, this, [this] { finish(TrainListExportAction::share); });
    connect(m_preview, &QPushButton::clicked, this, [this] { finish(TrainListExportAction::preview); });

    refresh();
    // The preferences are read after the first frame; a closed dialog reads nothing.
    nachDemStart(this, [this] { loadPreferences(); });
}

TrainListExportDialog::~TrainListExportDialog() = default;

QRadioButton* TrainListExportDialog::kindButton(TrainListExportKind kind) const
{
    return m_kinds.at(kind);
}

QString TrainListExportDialog::overflowText() const
{
    return m_overflow->isHidden() ? QString() : m_overflowText->text();
}

void TrainListExportDialog::loadPreferences()
{
    const QStringList stored =
        m_preferences ? m_preferences->getTextList(TrainListExportKeys::exportOptions).value_or(QStringList{})
                      : QStringList{};
    m_options = exportOptionsFrom(stored);
    {
        const QSignalBlocker a(m_shortClass), b(m_roundLoad), c(m_roundTotal);
        m_shortClass->setChecked(m_options.shortWagonClass);
        m_roundLoad->setChecked(m_options.roundLoad);
        m_roundTotal->setChecked(m_options.roundTotal);
    }
    m_loaded = true;
    zeigeInhalt(m_body, m_progress);
    refresh();
}

void TrainListExportDialog::setOwnerFeatures(const TenantOwnerFeatures& features)
{
    m_kinds[TrainListExportKind::excelTarvek]->setVisible(features.isEnabled(TenantOwnerFeatures::kExcelTarvek));
    m_kinds[TrainListExportKind::excelNxb]->setVisible(features.isEnabled(TenantOwnerFeatures::kExcelNxb));
    refresh();
}

void TrainListExportDialog::setKind(TrainListExportKind kind)
{
    m_kind = kind;
    refresh();
}

void TrainListExportDialog::refresh()
{
    const bool national = m_kind == TrainListExportKind::nationalPdf;
    {
        const QSignalBlocker block(m_orientation);
        m_orientation->setSelectedIndex(national && m_options.landscape ? 0 : 1);
    }
    m_orientation->setEnabled(national);
    m_share->setEnabled(m_loaded);
    m_preview->setEnabled(m_loaded);

    // A workbook form has a fixed number of rows: the user sees which wagons
    // it leaves out before choosing to go on.
    const std::optional<int> capacity = workbookCapacity(m_kind);
    const QStringList beyond = capacity ? wagonsBeyondForm(m_wagons, *capacity) : QStringList{};
    if (!beyond.isEmpty()) {
        m_overflowText->setText(veylTexts().nxbTooManyWagons(QString::number(m_wagons.size()),
                                                             QString::number(*capacity)) +
                                QLatin1Char('\n') + beyond.join(QLatin1Char('\n')));
    }
    m_overflow->setVisible(!beyond.isEmpty());
}

void TrainListExportDialog::finish(TrainListExportAction action)
{
    if (!m_loaded)
        return;
    if (m_preferences)
        m_preferences->setTextList(TrainListExportKeys::exportOptions, storedExportOptions(m_options));
    TrainListExportChoice choice;
    choice.kind = m_kind;
    choice.action = action;
    choice.options = m_options;
    if (m_kind == TrainListExportKind::excelTarvek || m_kind == TrainListExportKind::excelNxb)
        choice.options.landscape = false;
    m_choice = choice;
    accept();
}

// --- customer details dialog -------------------------------------------------

TrainListNxbDialog::TrainListNxbDialog(prefs::Preferences* preferences, QString preparedByDefault, int wagonCount,
                                       QStringList wagons, QWidget* parent)
    : QDialog(parent), m_preferences(preferences)
{
    setObjectName(QStringLiteral("trainListNxbDialog"));
    const VeylLocalizations& t = veylTexts();
    Rahmen r = rahmen(this, t.nxbTitle(), 460);
    m_body = r.body;
    m_progress = r.progress;
    QVBoxLayout* c = r.content;

    c->addWidget(notiz(t.nxbIntro(), m_body));
    m_warning = warnung(m_warningText, m_body);
    c->addWidget(m_warning);
    if (wagonCount > kFormRows) {
        QString text = t.nxbTooManyWagons(QString::number(wagonCount), QString::number(kFormRows));
        const QStringList beyond = wagonsBeyondForm(wagons, kFormRows);
        if (!beyond.isEmpty())
            text += QLatin1Char('\n') + beyond.join(QLatin1Char('\n'));
        m_warningText->setText(text);
    } else {
        m_warning->hide();
    }

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.nxbSectionHandover(), m_body));
    m_preparedBy = zeile(m_body);
    m_trainDriver = zeile(m_body);
    m_wagonInspector = zeile(m_body);
    m_wagonExaminer = zeile(m_body);
    c->addWidget(feld(t.nxbPreparedBy(), m_preparedBy, {}, m_body));
    c->addWidget(feld(t.nxbTrainDriver(), m_trainDriver, {}, m_body));
    c->addWidget(feld(t.nxbWagonInspector(), m_wagonInspector, {}, m_body));
    c->addWidget(feld(t.nxbWagonExaminer(), m_wagonExaminer, {}, m_body));

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.nxbSectionProtocol(), m_body));
    m_track = zeile(m_body);
    c->addWidget(feld(t.nxbTrack(), m_track, {}, m_body));
    using docs::NxbBrakeTest;
    using docs::NxbPreparationLevel;
    using docs::NxbStaffRole;
    m_level = wahl<NxbPreparationLevel>({{NxbPreparationLevel::level3, t.nxbLevel3()},
                                         {NxbPreparationLevel::level3n, t.nxbLevel3n()},
                                         {NxbPreparationLevel::level4, t.nxbLevel4()}},
                                        NxbPreparationLevel::level3n, m_body);
    c->addWidget(feld(t.nxbLevel(), m_level, {}, m_body));
    m_preparedAt = zeile(m_body);
    c->addWidget(feld(t.nxbPreparedAt(), m_preparedAt, {}, m_body));
    m_preparationRestricted = new QCheckBox(t.nxbPreparationRestricted(), m_body);
    c->addWidget(m_preparationRestricted);
    m_brakeTest = wahl<NxbBrakeTest>({{NxbBrakeTest::none, t.nxbBrakeTestNone()},
                                      {NxbBrakeTest::full, t.nxbBrakeTestFull()},
                                      {NxbBrakeTest::simplified, t.nxbBrakeTestSimplified()}},
                                     NxbBrakeTest::full, m_body);
    c->addWidget(feld(t.nxbBrakeTest(), m_brakeTest, {}, m_body));
    m_brakeTestAt = zeile(m_body);
    c->addWidget(feld(t.nxbBrakeTestAt(), m_brakeTestAt, {}, m_body));
    m_locomotive = zeile(m_body);
    c->addWidget(feld(t.nxbLocomotiveNumber(), m_locomotive, t.nxbLocomotiveNumberNote(), m_body));
    m_brakeTestRestricted = new QCheckBox(t.nxbBrakeTestRestricted(), m_body);
    c->addWidget(m_brakeTestRestricted);
    m_role = wahl<NxbStaffRole>({{NxbStaffRole::examiner3, t.nxbRoleExaminer3()},
                                 {NxbStaffRole::examiner4, t.nxbRoleExaminer4()},
                                 {NxbStaffRole::wagonExaminer, t.nxbRoleWagonExaminer()},
                                 {NxbStaffRole::operationsOfficer, t.nxbRoleOperationsOfficer()}},
                                NxbStaffRole::examiner3, m_body);
    c->addWidget(feld(t.nxbRole(), m_role, {}, m_body));
    m_exceptional = new QCheckBox(t.nxbExceptionalTransports(), m_body);
    m_tailSignals = new QCheckBox(t.nxbTailSignals(), m_body);
    m_tailSignals->setChecked(true);
    c->addWidget(m_exceptional);
    c->addWidget(m_tailSignals);
    c->addStretch(1);

    m_cancel = VeylStyle::textButton(t.commonCancel(), this);
    m_confirm = knopf(t.exportOutputShare(), QStringLiteral("table_chart"), true, this);
    m_confirm->setEnabled(false);
    r.buttons->addWidget(m_cancel);
    r.buttons->addWidget(m_confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(); });

    nachDemStart(this, [this, preparedByDefault] { loadPreferences(preparedByDefault); });
}

QString TrainListNxbDialog::tooManyText() const
{
    return m_warning->isHidden() ? QString() : m_warningText->text();
}

void TrainListNxbDialog::loadPreferences(const QString& preparedByDefault)
{
    // A stored name wins, an empty one too.
    const std::optional<QString> stored =
        m_preferences ? m_preferences->getText(TrainListExportKeys::nxbPreparedBy) : std::nullopt;
    m_preparedBy->setText(stored.value_or(preparedByDefault));
    m_loaded = true;
    m_confirm->setEnabled(true);
    zeigeInhalt(m_body, m_progress);
}

void TrainListNxbDialog::finish()
{
    if (!m_loaded)
        return;
    const QString preparedBy = getrimmt(m_preparedBy);
    if (m_preferences)
        m_preferences->setText(TrainListExportKeys::nxbPreparedBy, preparedBy);
    TrainListNxbDetails details;
    details.preparedBy = preparedBy;
    details.trainDriver = getrimmt(m_trainDriver);
    details.wagonInspector = getrimmt(m_wagonInspector);
    details.wagonExaminer = getrimmt(m_wagonExaminer);
    docs::NxbPreparationProtocol& p = details.protocol;
    p.level = gewaehlt<docs::NxbPreparationLevel>(m_level);
    p.preparedAt = getrimmt(m_preparedAt);
    p.preparationRestricted = m_preparationRestricted->isChecked();
    p.brakeTest = gewaehlt<docs::NxbBrakeTest>(m_brakeTest);
    p.brakeTestAt = getrimmt(m_brakeTestAt);
    p.locomotiveNumber = getrimmt(m_locomotive);
    p.brakeTestRestricted = m_brakeTestRestricted->isChecked();
    p.role = gewaehlt<docs::NxbStaffRole>(m_role);
    p.exceptionalTransports = m_exceptional->isChecked();
    p.tailSignals = m_tailSignals->isChecked();
    p.track = getrimmt(m_track);
    m_details = details;
    accept();
}

// --- international dialog ----------------------------------------------------

TrainListInternationalDialog::TrainListInternationalDialog(prefs::Preferences* preferences,
                                                           QString createdByDefault, QString departure,
                                                           QString destination, QWidget* parent)
    : QDialog(parent), m_preferences(preferences)
{
    setObjectName(QStringLiteral("trainListInternationalDialog"));
    const VeylLocalizations& t = veylTexts();
    Rahmen r = rahmen(this, t.tsiDialogTitle(), 520);
    m_body = r.body;
    m_progress = r.progress;
    QVBoxLayout* c = r.content;

    c->addWidget(notiz(t.tsiDialogIntro(), m_body));
    m_language = new QComboBox(m_body);
    for (const auto& [code, name] : trainListSheetLanguages())
        m_language->addItem(name, code);
    c->addWidget(feld(t.tsiDocumentLanguage(), m_language, t.tsiDocumentLanguageNote(), m_body));

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.tsiSectionTrain(), m_body));
    m_issuing = zeile(m_body);
    m_validFrom = zeile(m_body);
    m_validTo = zeile(m_body);
    c->addWidget(feld(t.tsiIssuingRailwayUndertaking(), m_issuing, {}, m_body));
    c->addWidget(feld(t.tsiValidFromStation(), m_validFrom, {}, m_body));
    c->addWidget(feld(t.tsiValidToStation(), m_validTo, {}, m_body));
    using docs::TsiParkingBrakeUnit;
    using docs::TsiTrainBrakePosition;
    std::vector<std::pair<TsiTrainBrakePosition, QString>> positions;
    for (TsiTrainBrakePosition p : {TsiTrainBrakePosition::g, TsiTrainBrakePosition::p, TsiTrainBrakePosition::gPlusP,
                                    TsiTrainBrakePosition::llPlusP, TsiTrainBrakePosition::r})
        positions.emplace_back(p, docs::label(p));
    m_brakePosition = wahl(positions, TsiTrainBrakePosition::p, m_body);
    c->addWidget(feld(t.tsiBrakePosition(), m_brakePosition, {}, m_body));
    m_brakePercentage = zeile(m_body, {1, true, false});
    c->addWidget(feld(withoutColon(t.tsiRequiredBrakePercentage()), m_brakePercentage, {}, m_body));
    m_lineCategory = zeile(m_body);
    c->addWidget(feld(t.tsiRequiredLineCategory(), m_lineCategory, t.tsiLineCategoryOverrideNote(), m_body));
    m_unit = wahl<TsiParkingBrakeUnit>({{TsiParkingBrakeUnit::tonnes, docs::label(TsiParkingBrakeUnit::tonnes)},
                                        {TsiParkingBrakeUnit::kilonewton,
                                         docs::label(TsiParkingBrakeUnit::kilonewton)}},
                                       TsiParkingBrakeUnit::kilonewton, m_body);
    c->addWidget(feld(withoutColon(t.tsiParkingBrakeForceTotal()), m_unit, {}, m_body));
    m_remarks = mehrzeilig(3, m_body);
    m_specifics = mehrzeilig(3, m_body);
    c->addWidget(feld(t.tsiRemarksDuringRun(), m_remarks, {}, m_body));
    c->addWidget(feld(t.tsiTrainSpecifics(), m_specifics, {}, m_body));
    m_exceptional = new QCheckBox(t.tsiExceptionalConsignmentInTrain(), m_body);
    m_documents = new QCheckBox(t.tsiAdditionalDocuments(), m_body);
    m_waste = new QCheckBox(t.tsiWasteTransports(), m_body);
    c->addWidget(m_exceptional);
    c->addWidget(m_documents);
    c->addWidget(m_waste);

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.tsiSectionCountries(), m_body));
    m_countryHolder = new QWidget(m_body);
    auto* countries = new QVBoxLayout(m_countryHolder);
    countries->setContentsMargins(0, 0, 0, 0);
    countries->setSpacing(4);
    c->addWidget(m_countryHolder);
    m_addCountry = knopf(t.tsiAddCountry(), QStringLiteral("add"), false, m_body);
    c->addWidget(m_addCountry, 0, Qt::AlignLeft);
    connect(m_addCountry, &QPushButton::clicked, this, [this] { addCountry(); });
    m_etcsCategory = zeile(m_body);
    m_etcsVmax = zeile(m_body, {1, true, false});
    c->addWidget(feld(t.tsiEtcs() + QStringLiteral(" — ") + t.tsiTrainCategory(), m_etcsCategory, {}, m_body));
    c->addWidget(feld(t.tsiEtcs() + QStringLiteral(" — ") + t.tsiMaximumSpeed(), m_etcsVmax, {}, m_body));

    c->addWidget(VeylStyle::divider(m_body));
    c->addWidget(abschnitt(t.tsiSectionSignature(), m_body));
    m_createdBy = zeile(m_body);
    m_verifiedBy = zeile(m_body);
    m_verificationDate = zeile(m_body);
    m_verificationTime = zeile(m_body);
    m_note = mehrzeilig(2, m_body);
    c->addWidget(feld(t.tsiCreatedBy(), m_createdBy, {}, m_body));
    c->addWidget(feld(t.tsiVerifiedBy(), m_verifiedBy, {}, m_body));
    c->addWidget(feld(t.tsiVerificationDate(), m_verificationDate, {}, m_body));
    c->addWidget(feld(t.tsiVerificationTime(), m_verificationTime, {}, m_body));
    c->addWidget(feld(t.tsiNote(), m_note, {}, m_body));
    c->addStretch(1);

    m_cancel = VeylStyle::textButton(t.commonCancel(), this);
    m_confirm = knopf(t.exportOutputPreview(), QStringLiteral("print"), true, this);
    m_confirm->setEnabled(false);
    r.buttons->addWidget(m_cancel);
    r.buttons->addWidget(m_confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { finish(); });

    addCountry();
    m_validFrom->setText(departure);
    m_validTo->setText(destination);
    setMinimumHeight(560);
    nachDemStart(this, [this, createdByDefault] { loadPreferences(createdByDefault); });
}

void TrainListInternationalDialog::addCountry()
{
    if (int(m_countries.size()) >= kMaxCountries)
        return;
    const VeylLocalizations& t = veylTexts();
    CountryRow row;
    row.row = new QWidget(m_countryHolder);
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    row.code = zeile(row.row, {1, false, true});
    row.category = zeile(row.row);
    row.vmax = zeile(row.row, {1, true, false});
    auto* code = feld(t.tsiCountryCode(), row.code, {}, row.row);
    code->setFixedWidth(110);
    auto* vmax = feld(t.tsiMaximumSpeed(), row.vmax, {}, row.row);
    vmax->setFixedWidth(90);
    layout->addWidget(code);
    layout->addWidget(feld(t.tsiTrainCategory(), row.category, {}, row.row), 1);
    layout->addWidget(vmax);
    row.remove = new QToolButton(row.row);
    row.remove->setToolTip(t.tsiRemoveCountry());
    row.remove->setAutoRaise(true);
    veylOnThemeChange(row.remove, [button = row.remove] {
        button->setIcon(VeylIcons::icon(QStringLiteral("remove_circle_outline"),
                                        VeylContext::veylColors(button).textMuted, 20));
    });
    layout->addWidget(row.remove, 0, Qt::AlignVCenter);
    QWidget* widget = row.row;
    connect(row.remove, &QToolButton::clicked, this, [this, widget] {
        for (size_t i = 0; i < m_countries.size(); ++i) {
            if (m_countries[i].row == widget) {
                removeCountry(int(i));
                return;
            }
        }
    });
    m_countryHolder->layout()->addWidget(row.row);
    m_countries.push_back(row);
    refreshCountries();
}

void TrainListInternationalDialog::removeCountry(int index)
{
    if (m_countries.size() <= 1 || index < 0 || index >= int(m_countries.size()))
        return;
    // The row and its three fields go together.
    m_countries[size_t(index)].row->deleteLater();
    m_countries[size_t(index)].row->hide();
    m_countries.erase(m_countries.begin() + index);
    refreshCountries();
}

void TrainListInternationalDialog::refreshCountries()
{
    const bool full = int(m_countries.size()) >= kMaxCountries;
    m_addCountry->setEnabled(!full);
    m_addCountry->setText(full ? veylTexts().tsiCountriesFull() : veylTexts().tsiAddCountry());
    for (const CountryRow& row : m_countries)
        row.remove->setEnabled(m_countries.size() > 1);
}

void TrainListInternationalDialog::loadPreferences(const QString& createdByDefault)
{
    if (m_preferences) {
        m_issuing->setText(m_preferences->getText(TrainListExportKeys::tsiIssuing).value_or(QString()));
        m_createdBy->setText(m_preferences->getText(TrainListExportKeys::tsiCreatedBy).value_or(createdByDefault));
        const QString language = m_preferences->getText(TrainListExportKeys::tsiLanguage).value_or(QString());
        const int index = m_language->findData(language);
        if (index >= 0)
            m_language->setCurrentIndex(index);
    } else {
        m_createdBy->setText(createdByDefault);
    }
    m_loaded = true;
    m_confirm->setEnabled(true);
    zeigeInhalt(m_body, m_progress);
}

void TrainListInternationalDialog::finish()
{
    if (!m_loaded)
        return;
    const QString language = m_language->currentData().toString();
    if (m_preferences) {
        m_preferences->setText(TrainListExportKeys::tsiIssuing, getrimmt(m_issuing));
        m_preferences->setText(TrainListExportKeys::tsiCreatedBy, getrimmt(m_createdBy));
        m_preferences->setText(TrainListExportKeys::tsiLanguage, language);
    }
    TrainListInternationalDetails d;
    for (const CountryRow& row : m_countries) {
        const QString code = getrimmt(row.code);
        const QString category = getrimmt(row.category);
        const QString vmax = getrimmt(row.vmax);
        if (code.isEmpty() && category.isEmpty() && vmax.isEmpty())
            continue;
        d.countryCodes.append(code.toUpper());
        d.trainCategories.append(category);
        d.vmaxPerCountry.append(vmax);
    }
    d.issuingRu = getrimmt(m_issuing);
    d.validFrom = getrimmt(m_validFrom);
    d.validTo = getrimmt(m_validTo);
    d.etcsTrainCategory = getrimmt(m_etcsCategory);
    d.etcsVmax = getrimmt(m_etcsVmax);
    d.remarksDuringRun = getrimmt(m_remarks);
    d.trainSpecifics = getrimmt(m_specifics);
    d.hasExceptionalConsignment = m_exceptional->isChecked();
    d.hasAdditionalDocuments = m_documents->isChecked();
    d.hasWasteTransports = m_waste->isChecked();
    d.requiredBrakePercentage = getrimmt(m_brakePercentage);
    d.requiredLineCategory = getrimmt(m_lineCategory);
    d.brakePosition = gewaehlt<docs::TsiTrainBrakePosition>(m_brakePosition);
    d.parkingBrakeUnit = gewaehlt<docs::TsiParkingBrakeUnit>(m_unit);
    d.createdBy = getrimmt(m_createdBy);
    d.verifiedBy = getrimmt(m_verifiedBy);
    d.verificationDate = getrimmt(m_verificationDate);
    d.verificationTime = getrimmt(m_verificationTime);
    d.note = getrimmt(m_note);
    d.brakedWeightBasis = TsiBrakedWeightBasis::afterDeductions;
    m_choice = TrainListInternationalChoice{language, d};
    accept();
}

// --- entry points ------------------------------------------------------------

namespace {

QCoro::Task<void> ladeFreigaben(QPointer<TrainListExportDialog> dialog)
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !sessions)
        co_return;
    const std::optional<VeylSession> session = sessions->sessionOrNull();
    if (!session)
        co_return;
    const TenantOwnerFeatures features = co_await TenantOwnerFeatureRepository(*store).load(*session);
    if (dialog)
        dialog->setOwnerFeatures(features);
}

} // namespace

QCoro::Task<std::optional<TrainListExportChoice>> showTrainListExport(QPointer<QWidget> context, QStringList wagons)
{
    auto* dialog = new TrainListExportDialog(geraetePrefs(), std::move(wagons), context ? context->window() : nullptr);
    detach(ladeFreigaben(QPointer<TrainListExportDialog>(dialog)), dialog, QStringLiteral("Besitzer-Freigaben"));
    co_return co_await warteAuf<TrainListExportDialog, TrainListExportChoice>(
        dialog, [](const TrainListExportDialog& d) { return d.choice(); });
}

QCoro::Task<std::optional<TrainListNxbDetails>> showTrainListNxbDetails(QPointer<QWidget> context,
                                                                        QString preparedByDefault, int wagonCount,
                                                                        QStringList wagons)
{
    auto* dialog = new TrainListNxbDialog(geraetePrefs(), std::move(preparedByDefault), wagonCount,
                                          std::move(wagons), context ? context->window() : nullptr);
    co_return co_await warteAuf<TrainListNxbDialog, TrainListNxbDetails>(
        dialog, [](const TrainListNxbDialog& d) { return d.details(); });
}

QCoro::Task<std::optional<TrainListInternationalChoice>>
showTrainListInternational(QPointer<QWidget> context, QString createdByDefault, QString departure, QString destination)
{
    auto* dialog = new TrainListInternationalDialog(geraetePrefs(), std::move(createdByDefault), std::move(departure),
                                                    std::move(destination), context ? context->window() : nullptr);
    co_return co_await warteAuf<TrainListInternationalDialog, TrainListInternationalChoice>(
        dialog, [](const TrainListInternationalDialog& d) { return d.choice(); });
}

} // namespace veyl::train_list
