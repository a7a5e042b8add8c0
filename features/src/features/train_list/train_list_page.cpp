#include "train_list_page.h"

#include "train_list_locomotive.h"
#include "train_list_paper_output.h"
#include "train_list_view_model.h"
#include "train_results_panel.h"

#include "features/wagons/wagon_requirements.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_confirm.h"
#include "components/veyl_form.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_leave_guard.h"
#include "components/veyl_overlays.h"
#include "components/veyl_page.h"
#include "components/veyl_progress.h"
#include "components/veyl_search_dialog.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_table.h"
#include "components/veyl_controls.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "number/veyl_number.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_typography.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::train_list {

namespace {

// The load cell: a borderless right-aligned number input with the hint "0"
// and the unit "t". The text replaces itself only when the view model holds
// another load than the text means.
class LoadCell : public QLineEdit {
public:
    LoadCell(std::function<void(std::optional<double>)> onChanged, QWidget* parent = nullptr)
        : QLineEdit(parent), m_onChanged(std::move(onChanged))
    {
        setObjectName(QStringLiteral("loadCell"));
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setPlaceholderText(QStringLiteral("0"));
        setFrame(false);
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding-right: 18px; }"
                                     "QLineEdit:focus { border-bottom: 1px solid palette(highlight); }"));
        auto* unit = new QLabel(QStringLiteral("t"), this);
        unit->setObjectName(QStringLiteral("loadUnit"));
        unit->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_unit = unit;
        connect(this, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_onChanged(VeylNumber::tryParseDouble(text)); });
        veylOnThemeChange(this, [this] {
            const VeylColors c = VeylContext::veylColors(this);
            setFont(VeylTypography::numeric(14, c.text).toFont());
        });
    }

    void setLoad(double load)
    {
        if (VeylNumber::tryParseDouble(text()).value_or(0) == load)
            return;
        setText(load == 0 ? QString() : VeylNumber::formatFixed(1, load));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLineEdit::resizeEvent(event);
        m_unit->adjustSize();
        m_unit->move(width() - m_unit->width() - 4, (height() - m_unit->height()) / 2);
    }

private:
    std::function<void(std::optional<double>)> m_onChanged;
    QLabel* m_unit;
};

QString upperName(rail::VehicleBrakePosition position)
{
    return rail::code(position);
}

QString dateText(const rail::TrainList& list)
{
    if (list.header.date)
        return VeylDateField::formatDate(list.header.date->toQDateTime().date());
    if (list.createdAt)
        return VeylDateField::formatDate(list.createdAt->toQDateTime().date());
    return {};
}

} // namespace

struct TrainListPage::Private {
    std::unique_ptr<TrainListPaperOutput> paper;
    QToolButton* trainDataToggle = nullptr;
    QLabel* trainDataSubtitle = nullptr;
    QWidget* trainDataBody = nullptr;
    VeylTextField* trainNumber = nullptr;
    VeylDateField* date = nullptr;
    VeylTextField* departure = nullptr;
    VeylTextField* destination = nullptr;
    VeylTextField* trainManager = nullptr;
    VeylTextField* remarks = nullptr;
    QHBoxLayout* prefixRow = nullptr;
    QList<QPushButton*> prefixes;
    QList<QPointer<LoadCell>> loads;
    QList<QPointer<QCheckBox>> cutOffs;
    QPointer<QWidget> sheet;
    int shownRows = -1;
    bool focusedOnce = false;
};

TrainListPage::TrainListPage(VeylStore* store, const VeylSessionSource* sessions, VeylVoiceInput* voice,
                             QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()),
      m_model(new TrainListViewModel(store, sessions, this)), m_voice(voice)
{
    setObjectName(QStringLiteral("TrainListPage"));
    const VeylLocalizations& t = veylTexts();
    const bool wide = VeylContext::widthAtLeast(parent ? parent : this, VeylWindowClass::medium);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Action buttons.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_save = VeylStyle::filledButton(t.saveTrainList());
    m_save->setObjectName(QStringLiteral("saveTrainList"));
    m_savedLists = VeylStyle::outlinedButton(t.openTrainList());
    m_savedLists->setObjectName(QStringLiteral("openTrainList"));
    m_paper = VeylStyle::outlinedButton(t.sheetPrint());
    m_paper->setObjectName(QStringLiteral("sheetPrint"));
    m_newList = VeylStyle::textButton(t.newTrainList());
    m_newList->setObjectName(QStringLiteral("newTrainList"));
    m_clear = VeylStyle::textButton(t.clearTrain());
    m_clear->setObjectName(QStringLiteral("clearTrain"));
    for (QPushButton* button : {m_save, m_savedLists, m_paper, m_newList, m_clear})
        actions->addWidget(button);
    actions->addStretch(1);
    column->addLayout(actions);
    connect(m_save, &QPushButton::clicked, this, [this] { detach(saveList(), this, QStringLiteral("Liste speichern")); });
    connect(m_savedLists, &QPushButton::clicked, this,
            [this] { detach(pickSavedList(), this, QStringLiteral("Gespeicherte Listen")); });
    connect(m_paper, &QPushButton::clicked, this, [this] { detach(paper(), this, QStringLiteral("Als Papier")); });
    connect(m_newList, &QPushButton::clicked, this, [this] { detach(newList(), this, QStringLiteral("Neue Liste")); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model->clear(); });

    // Train data.
    auto* trainData = new QWidget;
    buildTrainData(trainData);
    column->addWidget(trainData);

    // Locomotive.
    m_locomotive = new TrainListLocomotive(m_model);
    column->addWidget(m_locomotive);

    // Wagon number and timetable brake position.
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(16);
    VeylWagonNumberField::Options numberOptions;
    // The formatter writes the check digit into the text already.
    numberOptions.showCheckDigit = false;
    numberOptions.onChanged = [this](const QString&) {
        m_model->clearProblem();
        m_numberFrame->setEmpty(m_number->text().isEmpty());
    };
    m_number = new VeylWagonNumberField(numberOptions);
    m_number->setObjectName(QStringLiteral("trainAddWagon"));
    m_number->setInputMethodHints(Qt::ImhDigitsOnly);
    // There is no add button: Enter adds the number.
    connect(m_number, &QLineEdit::returnPressed, this,
            [this] { detach(submitNumber(), this, QStringLiteral("Wagen anhängen")); });
    veylOnThemeChange(m_number, [this] {
        m_number->setFont(VeylTypography::numeric(16, VeylContext::veylColors(m_number).text).toFont());
    });
    m_numberFrame = new VeylInputFrame(t.trainAddWagon(), m_number);
    auto* addIcon = new VeylIconView(QStringLiteral("add"), 20);
    m_numberFrame->controlRow()->insertWidget(0, addIcon);
    auto* adding = new VeylCircularProgress(18, 2);
    adding->setValue(std::nullopt);
    m_adding = adding;
    m_numberFrame->addTrailing(adding);
    numberRow->addWidget(m_numberFrame, 1);

    auto* timetable = new QVBoxLayout;
    timetable->setSpacing(4);
    timetable->addWidget(VeylStyle::label(t.timetableBrakePosition(), "labelMedium"));
    m_timetable = new VeylSegmentedChoice({QStringLiteral("P"), QStringLiteral("G")}, 0);
    m_timetable->setObjectName(QStringLiteral("timetableChoice"));
    connect(m_timetable, &VeylSegmentedChoice::selectionChanged, this, [this](int index) {
        m_model->setTimetable(index == 1 ? rail::TimetableBrakePosition::g : rail::TimetableBrakePosition::p);
    });
    timetable->addWidget(m_timetable);
    numberRow->addLayout(timetable);
    column->addLayout(numberRow);

    // Template row.
    m_templateRow = new QWidget;
    m_templateRow->setObjectName(QStringLiteral("templateRow"));
    d->prefixRow = new QHBoxLayout(m_templateRow);
    d->prefixRow->setContentsMargins(0, 0, 0, 0);
    d->prefixRow->setSpacing(8);
    auto* copyIcon = new VeylIconView(QStringLiteral("content_copy"), 18);
    copyIcon->setObjectName(QStringLiteral("templateIcon"));
    d->prefixRow->addWidget(copyIcon);
    m_templateIcon = VeylStyle::label({}, "bodySmall");
    d->prefixRow->addWidget(m_templateIcon);
    for (const int digits : {2, 4, 8}) {
        QPushButton* prefix = VeylStyle::outlinedButton({});
        prefix->setObjectName(QStringLiteral("prefix%1").arg(digits));
        prefix->setToolTip(t.copyPrefix(QString::number(digits)));
        connect(prefix, &QPushButton::clicked, this, [this, digits] { takePrefix(digits); });
        veylOnThemeChange(prefix, [prefix] {
            prefix->setFont(VeylTypography::numeric(14, VeylContext::veylColors(prefix).text).toFont());
        });
        d->prefixes.append(prefix);
        d->prefixRow->addWidget(prefix);
    }
    m_previous = new QToolButton;
    m_previous->setObjectName(QStringLiteral("templatePrevious"));
    m_previous->setArrowType(Qt::UpArrow);
    m_previous->setAutoRaise(true);
    m_previous->setToolTip(t.copySourcePrevious());
    connect(m_previous, &QToolButton::clicked, this, [this] { cycleTemplate(); });
    d->prefixRow->addWidget(m_previous);
    d->prefixRow->addStretch(1);
    column->addWidget(m_templateRow);

    // Results.
    m_results = new TrainResultsPanel([this](std::optional<double> value) { m_model->setRequiredPercentage(value); });
    column->addWidget(m_results);

    // Consist table.
    using Col = VeylColumn<int>;
    auto* model = m_model;
    QList<Col> columns;
    Col position = Col::number(QStringLiteral("position"), t.position(),
                               [](const int& row) { return std::optional<double>(row + 1); }, 56, 0);
    position.sortValue = {};
    columns.append(position);
    Col number = Col::monospacedText(
        QStringLiteral("number"), t.wagonNumber(),
        [model](const int& row) {
            const auto positions = model->positions();
            return row < int(positions.size())
                ? std::optional<QString>(rail::WagonNumber::formatDigits(positions[size_t(row)].wagon.number.digits()))
                : std::nullopt;
        },
        160);
    number.sortValue = {};
    columns.append(number);
    columns.append(Col::text(
        QStringLiteral("class"), t.wagonClass(),
        [model](const int& row) {
            const auto positions = model->positions();
            return row < int(positions.size()) ? positions[size_t(row)].wagon.wagonClass : std::nullopt;
        },
        96, {}, false));
    Col load{QStringLiteral("load"), t.load(), [](const int&) { return VeylTableCell{}; }, 116};
    load.alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns.append(load);
    Col total = Col::number(
        QStringLiteral("total"), t.trainColumnTotal(),
        [model](const int& row) {
            const auto positions = model->positions();
            return row < int(positions.size()) ? positions[size_t(row)].totalWeightTonnes() : std::nullopt;
        },
        92, 1);
    total.sortValue = {};
    columns.append(total);
    columns.append(Col::text(
        QStringLiteral("brakePosition"), t.brakePositionShort(),
        [model](const int& row) {
            const rail::TrainCalculation calc = model->calculation();
            return row < int(calc.positions.size()) ? std::optional<QString>(upperName(calc.positions[size_t(row)]))
                                                    : std::nullopt;
        },
        88, {}, false));
    Col braked{QStringLiteral("brakedWeight"), t.brakedWeightShort(), {}, 190};
    braked.alignment = Qt::AlignRight | Qt::AlignVCenter;
    braked.cell = [model, this](const int& row) {
        const VeylLocalizations& texts = veylTexts();
        const rail::TrainCalculation calc = model->calculation();
        if (row >= int(calc.brakedWeights.size()))
            return VeylTableCell{};
        if (const std::optional<double> weight = calc.brakedWeights[size_t(row)])
            return VeylTableCell{VeylNumber::formatFixed(1, *weight)};
        const QString names = wagons::missingRequirementNames(texts, model->positions()[size_t(row)].wagon);
        VeylTableCell cell;
        cell.text = names.isEmpty() ? texts.notComputable() : names;
        cell.tooltip = names.isEmpty() ? texts.notComputable() : texts.missing() + QStringLiteral(": ") + names;
        cell.color = VeylContext::veylColors(this).warning.base;
        return cell;
    };
    columns.append(braked);
    columns.append(Col{QStringLiteral("cutOff"), t.brakeCutOff(), [](const int&) { return VeylTableCell{}; }, 96});
    columns.append(Col{QStringLiteral("remove"), QString(), [](const int&) { return VeylTableCell{}; }, 56});
    m_table = new VeylTable<int>(columns);
    m_table->setObjectName(QStringLiteral("consistTable"));
    m_table->setFrozenColumns(2);
    m_table->setEmptyText(t.trainListEmpty());
    // The header form grows with its open sections, so the page scrolls in
    // every window and the table keeps a height of its own: half the window
    // (at least 240) on narrow windows, 60 % (at least 320) on wider ones.
    const QWidget* window = VeylContext::appWindow(parent ? parent : this);
    const int windowHeight = window && window->height() > 0 ? window->height() : 800;
    m_table->setFixedHeight(wide ? std::max(320, windowHeight * 6 / 10) : std::max(240, windowHeight / 2));
    column->addWidget(m_table);

    m_unsaved = new VeylUnsavedMark;
    VeylPage::Config config;
    config.title = t.navTrainList();
    config.headerAction = m_unsaved;
    config.scrollable = true;
    config.body = body;
    m_page = new VeylPage(std::move(config));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_page);

    connect(m_model, &TrainListViewModel::changed, this, &TrainListPage::refresh);
    veylSetLeaveGuard(this, [this] { return mayLeave(); });
    refresh();
}

TrainListPage::~TrainListPage() = default;

void TrainListPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The number field has the focus when the page opens.
    if (!d->focusedOnce) {
        d->focusedOnce = true;
        m_number->setFocus();
    }
}

void TrainListPage::buildTrainData(QWidget* holder)
{
    const VeylLocalizations& t = veylTexts();
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    d->trainDataToggle = new QToolButton;
    d->trainDataToggle->setObjectName(QStringLiteral("trainDataToggle"));
    d->trainDataToggle->setArrowType(Qt::RightArrow);
    d->trainDataToggle->setAutoRaise(true);
    d->trainDataToggle->setCheckable(true);
    head->addWidget(d->trainDataToggle, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(VeylStyle::label(t.trainHeaderSection(), "titleSmall"));
    d->trainDataSubtitle = VeylStyle::label({}, "bodySmall");
    titles->addWidget(d->trainDataSubtitle);
    head->addLayout(titles, 1);
    column->addLayout(head);

    auto* model = m_model;
    const auto headerChange = [model](auto apply) {
        return [model, apply](auto value) {
            rail::TrainListHeaderChanges changes;
            apply(changes, value);
            model->setHeader(model->header().copyWith(changes));
        };
    };
    const auto textChange = [](rail::FieldChange<QString> rail::TrainListHeaderChanges::*member) {
        return [member](rail::TrainListHeaderChanges& changes, const std::optional<QString>& value) {
            changes.*member = value ? rail::FieldChange<QString>(*value) : rail::FieldChange<QString>::toAbsent();
        };
    };

    d->trainNumber = new VeylTextField(t.trainNumber(), std::nullopt,
                                       headerChange(textChange(&rail::TrainListHeaderChanges::trainNumber)));
    VeylDateField::Options dateOptions;
    const int year = QDate::currentDate().year();
    dateOptions.firstDate = QDate(year - 1, 1, 1);
    dateOptions.lastDate = QDate(year + 1, 1, 1);
    dateOptions.clearTooltip = t.settingsReset();
    d->date = new VeylDateField(t.sheetDate(), std::nullopt,
                                headerChange([](rail::TrainListHeaderChanges& changes, const std::optional<QDate>& date) {
                                    changes.date = date ? rail::FieldChange<DateTime>(DateTime::local(
                                                              date->year(), date->month(), date->day()))
                                                        : rail::FieldChange<DateTime>::toAbsent();
                                }),
                                dateOptions);

    const auto searchButton = [this](const QString& icon, const QString& tooltip, std::function<void()> action) {
        auto* button = new VeylIconButton(icon, tooltip);
        button->setMinimumTapSize(36);
        button->setGlyphSize(20);
        connect(button, &VeylIconButton::clicked, this, std::move(action));
        return button;
    };
    VeylTextField::Options departureOptions;
    departureOptions.suffix = searchButton(QStringLiteral("search"), t.departureStation(), [this] {
        detach(searchStation(true), this, QStringLiteral("Betriebsstelle suchen"));
    });
    d->departure = new VeylTextField(t.departureStation(), std::nullopt,
                                     headerChange(textChange(&rail::TrainListHeaderChanges::departure)),
                                     departureOptions);
    VeylTextField::Options destinationOptions;
    destinationOptions.suffix = searchButton(QStringLiteral("search"), t.destinationStation(), [this] {
        detach(searchStation(false), this, QStringLiteral("Betriebsstelle suchen"));
    });
    d->destination = new VeylTextField(t.destinationStation(), std::nullopt,
                                       headerChange(textChange(&rail::TrainListHeaderChanges::destination)),
                                       destinationOptions);
    VeylTextField::Options managerOptions;
    managerOptions.suffix = searchButton(QStringLiteral("badge"), t.trainManager(), [this] {
        detach(searchDriver(), this, QStringLiteral("Zugführer suchen"));
    });
    d->trainManager = new VeylTextField(t.trainManager(), std::nullopt,
                                        headerChange(textChange(&rail::TrainListHeaderChanges::trainManager)),
                                        managerOptions);
    VeylTextField::Options remarksOptions;
    remarksOptions.maxLines = 2;
    d->remarks = new VeylTextField(t.sheetRemarks(), std::nullopt,
                                   headerChange(textChange(&rail::TrainListHeaderChanges::remarks)), remarksOptions);

    d->trainDataBody = new VeylFormFields(VeylFormSection{
        QString(), std::nullopt,
        {d->trainNumber, d->date, d->departure, d->destination, d->trainManager, d->remarks}});
    d->trainDataBody->setVisible(false);
    column->addWidget(d->trainDataBody);
    connect(d->trainDataToggle, &QToolButton::toggled, this, [this](bool on) { setTrainDataExpanded(on); });
}

void TrainListPage::setTrainDataExpanded(bool expanded)
{
    if (d->trainDataToggle->isChecked() != expanded)
        d->trainDataToggle->setChecked(expanded);
    d->trainDataToggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    d->trainDataBody->setVisible(expanded);
}

int TrainListPage::templateIndex() const
{
    const int index = m_model->count() - m_templateOffset - 1;
    return index >= 0 && index < m_model->count() ? index : -1;
}

void TrainListPage::cycleTemplate()
{
    if (m_model->count() > 0)
        m_templateOffset = (m_templateOffset + 1) % m_model->count();
    refresh();
}

void TrainListPage::takePrefix(int digits)
{
    const int index = templateIndex();
    if (index < 0)
        return;
    const QString prefix = rail::WagonNumberPrefix::take(m_model->positions()[size_t(index)].wagon.number.digits(), digits);
    if (prefix.isEmpty())
        return;
    m_number->setText(prefix);
    m_number->setCursorPosition(int(prefix.size()));
    m_number->setFocus();
    m_numberFrame->setEmpty(false);
}

QList<QPushButton*> TrainListPage::prefixButtons() const
{
    QList<QPushButton*> shown;
    for (QPushButton* button : d->prefixes)
        if (!button->isHidden())
            shown.append(button);
    return shown;
}

QString TrainListPage::numberError() const
{
    QLabel* error = m_numberFrame->errorWidget();
    return error && !error->isHidden() ? error->text() : QString();
}

QWidget* TrainListPage::loadCell(int row) const
{
    return row >= 0 && row < d->loads.size() ? d->loads[row].data() : nullptr;
}

QCheckBox* TrainListPage::cutOffCell(int row) const
{
    return row >= 0 && row < d->cutOffs.size() ? d->cutOffs[row].data() : nullptr;
}

QWidget* TrainListPage::savedListsSheet() const
{
    return d->sheet.data();
}

void TrainListPage::message(const QString& text)
{
    VeylSnackBarHost::of(this)->show(text);
}

void TrainListPage::rebuildRows()
{
    const int count = m_model->count();
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(i);
    m_table->setRows(rows);
    d->loads.clear();
    d->cutOffs.clear();
    QTableView* view = m_table->scrollingView();
    const auto& columns = m_table->columns();
    int loadColumn = -1, cutOffColumn = -1, removeColumn = -1;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].id == u"load")
            loadColumn = c;
        else if (columns[c].id == u"cutOff")
            cutOffColumn = c;
        else if (columns[c].id == u"remove")
            removeColumn = c;
    }
    const VeylLocalizations& t = veylTexts();
    for (int row = 0; row < count; ++row) {
        auto* load = new LoadCell([this, row](std::optional<double> value) { m_model->setLoad(row, value); });
        view->setIndexWidget(view->model()->index(row, loadColumn), load);
        d->loads.append(load);

        auto* cutOffHolder = new QWidget;
        auto* cutOffLayout = new QHBoxLayout(cutOffHolder);
        cutOffLayout->setContentsMargins(8, 0, 0, 0);
        auto* cutOff = new QCheckBox;
        cutOff->setObjectName(QStringLiteral("cutOffCell"));
        cutOffLayout->addWidget(cutOff);
        cutOffLayout->addStretch(1);
        connect(cutOff, &QCheckBox::toggled, this, [this, row](bool on) { m_model->setBrakeCutOff(row, on); });
        view->setIndexWidget(view->model()->index(row, cutOffColumn), cutOffHolder);
        d->cutOffs.append(cutOff);

        auto* remove = new VeylIconButton(QStringLiteral("remove_circle_outline"), t.removeFromTrain());
        remove->setObjectName(QStringLiteral("removeFromTrain"));
        remove->setMinimumTapSize(32);
        remove->setGlyphSize(20);
        connect(remove, &VeylIconButton::clicked, this, [this, row] {
            // The button goes with its row: remove once its click is over.
            QTimer::singleShot(0, this, [this, row] { m_model->removeAt(row); });
        });
        view->setIndexWidget(view->model()->index(row, removeColumn), remove);
    }
    d->shownRows = count;
}

void TrainListPage::refresh()
{
    const VeylLocalizations& t = veylTexts();
    const bool hasPositions = !m_model->isEmpty();
    m_unsaved->setVisible(m_model->isDirty() && hasPositions);
    m_save->setEnabled(!m_model->isSaving());
    m_savedLists->setEnabled(!m_model->isSaving());
    m_paper->setEnabled(!m_model->isSaving());
    m_newList->setVisible(hasPositions || m_model->savedId().has_value());
    m_clear->setVisible(hasPositions);

    // Train data.
    const rail::TrainListHeader& header = m_model->header();
    d->trainDataSubtitle->setText(header.trainNumber.value_or(QString()));
    d->trainDataSubtitle->setVisible(header.trainNumber.has_value());
    d->trainNumber->setValue(header.trainNumber);
    d->date->setValue(header.date ? std::optional<QDate>(header.date->toQDateTime().date()) : std::nullopt);
    d->departure->setValue(header.departure);
    d->destination->setValue(header.destination);
    d->trainManager->setValue(header.trainManager);
    d->remarks->setValue(header.remarks);

    // Number field.
    std::optional<QString> error;
    if (const std::optional<TrainAddProblem> problem = m_model->addProblem()) {
        switch (*problem) {
        case TrainAddProblem::invalidNumber:
            error = t.trainAddInvalid();
            break;
        case TrainAddProblem::unknownWagon:
            error = t.trainAddUnknown();
            break;
        case TrainAddProblem::alreadyInTrain:
            error = t.trainAddDuplicate();
            break;
        case TrainAddProblem::lookupFailed:
            error = t.trainAddLookupFailed();
            break;
        }
    }
    m_numberFrame->setError(error);
    m_numberFrame->setEmpty(m_number->text().isEmpty());
    m_adding->setVisible(m_model->isAdding());
    {
        const QSignalBlocker block(m_timetable);
        m_timetable->setSelectedIndex(m_model->timetable() == rail::TimetableBrakePosition::g ? 1 : 0);
    }

    // Template.
    const int index = templateIndex();
    m_templateRow->setVisible(index >= 0);
    if (index >= 0) {
        const int n = m_model->count() - m_templateOffset;
        m_templateIcon->setText(QString());
        m_templateRow->findChild<VeylIconView*>(QStringLiteral("templateIcon"))->setToolTip(
            t.copySourceIs(QString::number(n)));
        m_templateIcon->setToolTip(t.copySourceIs(QString::number(n)));
        const QString digits = m_model->positions()[size_t(index)].wagon.number.digits();
        const int lengths[] = {2, 4, 8};
        for (int i = 0; i < 3; ++i) {
            const QString prefix = rail::WagonNumberPrefix::take(digits, lengths[i]);
            d->prefixes[i]->setText(prefix);
            d->prefixes[i]->setVisible(!prefix.isEmpty());
        }
        m_previous->setVisible(m_model->count() > 1);
    }

    // Results and table.
    const rail::TrainCalculation calculation = m_model->calculation();
    QStringList numbers;
    for (const rail::TrainPosition& position : m_model->positions())
        numbers.append(rail::WagonNumber::formatDigits(position.wagon.number.digits()));
    m_results->setTrain(calculation, m_model->findings(), numbers, header.requiredBrakePercentage);

    if (d->shownRows != m_model->count()) {
        rebuildRows();
    } else {
        m_table->frozenView()->viewport()->update();
        m_table->scrollingView()->viewport()->update();
    }
    const auto positions = m_model->positions();
    for (int row = 0; row < int(positions.size()) && row < d->loads.size(); ++row) {
        if (d->loads[row])
            d->loads[row]->setLoad(positions[size_t(row)].loadTonnes);
        if (d->cutOffs[row]) {
            const QSignalBlocker block(d->cutOffs[row].data());
            d->cutOffs[row]->setChecked(positions[size_t(row)].isBrakeCutOff);
        }
    }
}

QCoro::Task<void> TrainListPage::submitNumber()
{
    const QString text = m_number->text().trimmed();
    if (text.isEmpty())
        co_return;
    QPointer<TrainListPage> self(this);
    const bool added = co_await m_model->addByNumber(text);
    if (!self || !added)
        co_return;
    m_number->clear();
    m_templateOffset = 0;
    m_numberFrame->setEmpty(true);
    m_number->setFocus();
    refresh();
}

QCoro::Task<bool> TrainListPage::mayDiscard()
{
    if (!m_model->isDirty() || m_model->isEmpty())
        co_return true;
    const VeylLocalizations& t = veylTexts();
    co_return co_await veylConfirm(this, t.discardTrainListTitle(), t.discardTrainListBody(),
                                   t.discardTrainListConfirm(), t.commonCancel());
}

bool TrainListPage::mayLeave()
{
    if (!m_model->isDirty() || m_model->isEmpty())
        return true;
    const VeylLocalizations& t = veylTexts();
    VeylConfirmDialog dialog(t.discardTrainListTitle(), t.discardTrainListBody(), t.discardTrainListConfirm(),
                             t.commonCancel(), false, this);
    dialog.setObjectName(QStringLiteral("leaveTrainListDialog"));
    return dialog.exec() == QDialog::Accepted;
}

QCoro::Task<void> TrainListPage::newList()
{
    QPointer<TrainListPage> self(this);
    const bool discard = co_await mayDiscard();
    if (self && discard) {
        m_model->startNew();
        m_templateOffset = 0;
    }
}

QCoro::Task<void> TrainListPage::saveList()
{
    QPointer<TrainListPage> self(this);
    const bool wasEmpty = m_model->isEmpty();
    const bool saved = co_await m_model->save();
    if (!self)
        co_return;
    const VeylLocalizations& t = veylTexts();
    if (wasEmpty)
        message(t.trainListEmptyNotSaved());
    else if (!saved)
        message(t.trainListSaveFailed());
    else
        message(t.trainListSaved());
}

void TrainListPage::setPaperOutput(std::unique_ptr<TrainListPaperOutput> output)
{
    d->paper = std::move(output);
}

QCoro::Task<void> TrainListPage::paper()
{
    if (!d->paper)
        d->paper = std::make_unique<TrainListPaperOutput>(veylTexts());
    co_await d->paper->paper(QPointer<QWidget>(this), *m_model);
}

QCoro::Task<void> TrainListPage::pickSavedList()
{
    QPointer<TrainListPage> self(this);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("savedListsSheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    auto* sheet = new VeylBottomSheet(this, content, 1.0, 640, false);
    d->sheet = content;
    auto shown = std::make_shared<QList<rail::TrainList>>();

    // Reads the stored lists and shows them; used on opening and after each deletion.
    struct Filler {
        TrainListPage* page;
        QPointer<QWidget> content;
        QPointer<VeylBottomSheet> sheet;
        std::shared_ptr<QList<rail::TrainList>> shown;
        QCoro::Task<void> operator()() const { return run(page, content, sheet, shown); }
        static QCoro::Task<void> run(TrainListPage* page, QPointer<QWidget> content, QPointer<VeylBottomSheet> sheet,
                                     std::shared_ptr<QList<rail::TrainList>> shown)
        {
            QPointer<TrainListPage> guard(page);
            auto* layout = static_cast<QVBoxLayout*>(content->layout());
            while (QLayoutItem* item = layout->takeAt(0)) {
                if (QWidget* widget = item->widget()) {
                    widget->hide();
                    widget->deleteLater();
                }
                delete item;
            }
            auto* progress = new VeylCircularProgress(32, 3);
            progress->setValue(std::nullopt);
            layout->addWidget(progress, 0, Qt::AlignCenter);
            const QList<rail::TrainList> lists = co_await page->m_model->saved();
            if (!guard || !content || !sheet)
                co_return;
            *shown = lists;
            progress->deleteLater();
            layout->removeWidget(progress);
            const VeylLocalizations& t = veylTexts();
            layout->addWidget(VeylStyle::label(t.openTrainList(), "titleMedium"));
            if (lists.isEmpty()) {
                layout->addWidget(VeylStyle::label(t.noSavedTrainLists(), "bodyMedium"));
            }
            for (int i = 0; i < lists.size(); ++i) {
                const rail::TrainList& list = lists[i];
                auto* row = new QPushButton;
                row->setObjectName(QStringLiteral("savedListRow"));
                row->setFlat(true);
                row->setCursor(Qt::PointingHandCursor);
                row->setMinimumHeight(56);
                auto* rowLayout = new QHBoxLayout(row);
                rowLayout->setContentsMargins(8, 4, 0, 4);
                rowLayout->addWidget(new VeylIconView(QStringLiteral("train"), 24));
                auto* texts = new QVBoxLayout;
                texts->setSpacing(0);
                auto* title = VeylStyle::label(list.header.trainNumber.value_or(t.trainListUntitled()), "bodyLarge");
                title->setAttribute(Qt::WA_TransparentForMouseEvents);
                texts->addWidget(title);
                QStringList parts;
                if (const QString date = dateText(list); !date.isEmpty())
                    parts.append(date);
                parts.append(t.trainListWagonCount(list.length()));
                if (list.header.destination && !list.header.destination->isEmpty())
                    parts.append(*list.header.destination);
                auto* subtitle = VeylStyle::label(parts.join(QStringLiteral(" · ")), "bodySmall");
                subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
                texts->addWidget(subtitle);
                rowLayout->addLayout(texts, 1);
                auto* remove = new VeylIconButton(QStringLiteral("delete_outline"), t.deleteTrainList());
                remove->setObjectName(QStringLiteral("deleteTrainList"));
                rowLayout->addWidget(remove);
                const QString id = list.id;
                QObject::connect(remove, &VeylIconButton::clicked, page, [page, content, sheet, shown, id] {
                    if (id.isEmpty())
                        return;
                    detach(deleteThenFill(page, content, sheet, shown, id), page, QStringLiteral("Liste löschen"));
                });
                QObject::connect(row, &QPushButton::clicked, sheet, [sheet = sheet.data(), i] { sheet->done(i + 1); });
                layout->addWidget(row);
            }
            layout->addStretch(1);
        }
        static QCoro::Task<void> deleteThenFill(TrainListPage* page, QPointer<QWidget> content,
                                                QPointer<VeylBottomSheet> sheet, std::shared_ptr<QList<rail::TrainList>> shown,
                                                QString id)
        {
            QPointer<TrainListPage> guard(page);
            co_await page->m_model->deleteSaved(id);
            if (!guard || !content || !sheet)
                co_return;
            co_await run(page, content, sheet, shown);
        }
    };
    Filler filler{this, content, sheet, shown};
    detach(filler(), this, QStringLiteral("Gespeicherte Listen lesen"));
    const int result = co_await qCoro(sheet, &VeylOverlay::finished);
    if (!self)
        co_return;
    d->sheet = nullptr;
    if (result < 1 || result > shown->size())
        co_return;
    const rail::TrainList chosen = (*shown)[result - 1];
    const bool discard = co_await mayDiscard();
    if (!self || !discard)
        co_return;
    m_model->open(chosen);
    m_templateOffset = 0;
}

QCoro::Task<void> TrainListPage::searchStation(bool departure)
{
    QPointer<TrainListPage> self(this);
    co_await m_model->loadOperatingPoints();
    if (!self)
        co_return;
    const VeylLocalizations& t = veylTexts();
    VeylSearchSource<places::OperatingPoint> source;
    source.label = [](const places::OperatingPoint& point) { return point.name; };
    source.subtitle = [](const places::OperatingPoint& point) { return std::optional<QString>(point.code.trimmed()); };
    const std::optional<places::OperatingPoint> picked = co_await showVeylSearch<places::OperatingPoint>(
        this, m_model->operatingPoints(), source, departure ? t.departureStation() : t.destinationStation(), m_voice);
    if (!self || !picked)
        co_return;
    rail::TrainListHeaderChanges changes;
    if (departure)
        changes.departure = picked->name;
    else
        changes.destination = picked->name;
    m_model->setHeader(m_model->header().copyWith(changes));
}

QCoro::Task<void> TrainListPage::searchDriver()
{
    QPointer<TrainListPage> self(this);
    co_await m_model->loadDrivers();
    if (!self)
        co_return;
    const VeylLocalizations& t = veylTexts();
    if (m_model->drivers().isEmpty()) {
        message(t.colleagueDirectoryEmpty());
        co_return;
    }
    VeylSearchSource<staff::Colleague> source;
    source.label = [](const staff::Colleague& colleague) { return colleague.displayName; };
    source.subtitle = [](const staff::Colleague& colleague) {
        return std::optional<QString>(colleague.deployable ? QString() : veylTexts().colleagueNotDeployable());
    };
    const std::optional<staff::Colleague> picked =
        co_await showVeylSearch<staff::Colleague>(this, m_model->drivers(), source, t.trainManager(), m_voice);
    if (!self || !picked)
        co_return;
    rail::TrainListHeaderChanges changes;
    changes.trainManager = picked->displayName;
    m_model->setHeader(m_model->header().copyWith(changes));
}

} // namespace veyl::train_list
