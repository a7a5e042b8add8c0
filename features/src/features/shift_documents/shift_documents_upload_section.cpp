#include "features/shift_documents/shift_documents_upload_section.h"

#include "features/shift_documents/shift_document_row.h"
#include "features/shift_documents/shift_document_texts.h"
#include "features/shift_documents/shift_document_viewer.h"

#include "shift_documents/shift_document_repository.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream.h"
#include "errors/failure_text.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::shift_documents {

namespace {

// The section's header: the title with its icons and the upload button in
// one line, or the button on a second line when the width is short.
class HeaderRow : public QWidget {
public:
    explicit HeaderRow(QWidget* parent) : QWidget(parent)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(4);
        m_title = new QHBoxLayout;
        m_title->setSpacing(8);
        m_grid->addLayout(m_title, 0, 0);
        m_grid->setColumnStretch(0, 1);
    }

    void addTitle(QWidget* widget, int stretch = 0) { m_title->addWidget(widget, stretch); }
    void setButton(QWidget* button)
    {
        m_button = button;
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place()
    {
        if (!m_button)
            return;
        const int needed = m_title->minimumSize().width() + m_grid->horizontalSpacing() + m_button->sizeHint().width();
        const bool twoLines = width() > 0 && width() < needed + fontMetrics().averageCharWidth() * 12;
        if (m_twoLines == twoLines && m_grid->indexOf(m_button) >= 0)
            return;
        m_twoLines = twoLines;
        m_grid->removeWidget(m_button);
        if (twoLines)
            m_grid->addWidget(m_button, 1, 0, Qt::AlignLeft);
        else
            m_grid->addWidget(m_button, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    }

    QGridLayout* m_grid;
    QHBoxLayout* m_title;
    QWidget* m_button = nullptr;
    bool m_twoLines = false;
};

} // namespace

struct ShiftDocumentsUploadSection::Private {
    Options options;
    // The repository outlives the subscription and the tasks reading through it.
    std::shared_ptr<ShiftDocumentRepository> repository;
    VeylSubscription subscription;
    bool subscribed = false;
    std::optional<QList<ShiftDocument>> papers;
    std::exception_ptr failure;
    QString failureText;
    std::optional<std::pair<int, int>> progress;
    QStringList warnings;
    std::optional<QString> opening;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
    QPushButton* upload = nullptr;
};

ShiftDocumentsUploadSection::ShiftDocumentsUploadSection(Options options, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ShiftDocumentsUploadSection"));
    // As high as its rows, never stretched by the page around it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    d->options = std::move(options);
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 0, 0, 0);
    d->repository = shiftDocumentRepositoryFromDi();
    subscribe();
}

ShiftDocumentsUploadSection::~ShiftDocumentsUploadSection()
{
    d->subscription.cancel();
}

void ShiftDocumentsUploadSection::setOptions(Options options)
{
    const bool again = options.userId != d->options.userId || options.dayKey != d->options.dayKey
                       || options.trainRunId != d->options.trainRunId;
    d->options = std::move(options);
    if (again) {
        d->warnings.clear();
        subscribe();
    } else {
        rebuild();
    }
}

bool ShiftDocumentsUploadSection::mayManage() const { return d->repository && d->repository->mayManage(); }

void ShiftDocumentsUploadSection::subscribe()
{
    d->subscription.cancel();
    d->subscribed = false;
    d->papers.reset();
    d->failure = nullptr;
    d->failureText.clear();
    if (mayManage()) {
        d->subscribed = true;
        QPointer<ShiftDocumentsUploadSection> self(this);
        VeylStream<QList<ShiftDocument>> stream
            = d->options.form == Form::trainRun
                  ? d->repository->watchTrainRun(d->options.trainRunId)
                  : d->repository->watchDay(d->options.userId, d->options.dayKey, true);
        d->subscription = stream.listen(
            [self](const QList<ShiftDocument>& papers) {
                if (!self)
                    return;
                self->d->papers = papers;
                self->d->failure = nullptr;
                self->d->failureText.clear();
                self->rebuild();
            },
            [self](std::exception_ptr error) {
                if (!self)
                    return;
                const VeylLocalizations& texts = veylTexts();
                self->d->failure = error;
                self->d->failureText = ShiftDocumentTexts::failure(texts.shiftDocumentsLoadFailed(), texts, error);
                self->rebuild();
            });
    }
    rebuild();
}

QList<ShiftDocument> ShiftDocumentsUploadSection::shownPapers() const
{
    if (!d->papers)
        return {};
    switch (d->options.form) {
    case Form::shift:
        return d->options.shiftIndex
                   ? ShiftDocumentPlacement::forShift(*d->papers, *d->options.shiftIndex, d->options.shiftLabels)
                   : QList<ShiftDocument>();
    case Form::day:
        return ShiftDocumentPlacement::dayLevel(*d->papers, d->options.shiftLabels);
    case Form::trainRun:
        break;
    }
    return *d->papers;
}

QStringList ShiftDocumentsUploadSection::warnings() const { return d->warnings; }

std::optional<std::pair<int, int>> ShiftDocumentsUploadSection::progress() const { return d->progress; }

QAbstractButton* ShiftDocumentsUploadSection::uploadButton() const { return d->upload; }

void ShiftDocumentsUploadSection::rebuild()
{
    if (d->content) {
        d->content->hide();
        d->content->deleteLater();
        d->content = nullptr;
    }
    d->upload = nullptr;
    const QList<ShiftDocument> papers = shownPapers();
    const Form form = d->options.form;
    if (!d->subscribed || (form == Form::day && papers.isEmpty() && !d->failure)) {
        Q_EMIT changed();
        return;
    }
    const VeylLocalizations& texts = veylTexts();
    const bool compact = d->options.compact;
    const QString title = !d->options.title.isEmpty() ? d->options.title
                          : form == Form::day           ? texts.shiftDocumentsDayLevel()
                                                        : texts.shiftDocumentsTitle();
    const QString hint
        = form == Form::day ? texts.shiftDocumentsDayLevelHint() : texts.shiftDocumentsUploadHint(kMaxMegabytes);

    d->content = new QWidget(this);
    d->content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(d->content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);

    auto* header = new HeaderRow(d->content);
    header->addTitle(new VeylIconView(QStringLiteral("attach_file"), 20, header));
    auto* heading = VeylStyle::label(title, "titleSmall", header);
    heading->setObjectName(QStringLiteral("shiftDocumentsHeader"));
    heading->setWordWrap(true);
    header->addTitle(heading, 1);
    if (compact) {
        auto* info = new VeylIconView(QStringLiteral("info_outline"), 18, header);
        info->setObjectName(QStringLiteral("shiftDocumentsInfo"));
        info->setToolTip(d->options.extraHint.isEmpty() ? hint : hint + u'\n' + d->options.extraHint);
        header->addTitle(info);
    }
    if (form != Form::day) {
        d->upload = VeylStyle::outlinedButton(texts.shiftDocumentsUpload(), header);
        d->upload->setObjectName(QStringLiteral("shiftDocumentsUpload"));
        veylOnThemeChange(d->upload, [button = d->upload] {
            button->setIcon(VeylIcons::icon(QStringLiteral("upload_file"), VeylContext::colors(button).primary, 18));
        });
        d->upload->setEnabled(!d->progress);
        connect(d->upload, &QPushButton::clicked, this, &ShiftDocumentsUploadSection::upload);
        header->setButton(d->upload);
    }
    column->addWidget(header);

    if (!compact) {
        for (const QString& line : {hint, d->options.extraHint}) {
            if (line.isEmpty())
                continue;
            auto* label = VeylStyle::label(line, "bodySmall", d->content);
            label->setObjectName(QStringLiteral("shiftDocumentsHint"));
            label->setWordWrap(true);
            VeylStyle::setTone(label, "muted");
            column->addWidget(label);
        }
    }

    if (d->progress) {
        auto* bar = new QProgressBar(d->content);
        bar->setObjectName(QStringLiteral("shiftDocumentsProgress"));
        bar->setTextVisible(false);
        bar->setMaximumHeight(4);
        bar->setRange(0, d->progress->second);
        bar->setValue(d->progress->first);
        column->addWidget(bar);
        auto* line = VeylStyle::label(texts.shiftDocumentsUploading(QString::number(d->progress->first),
                                                                    QString::number(d->progress->second)),
                                      "bodySmall", d->content);
        line->setObjectName(QStringLiteral("shiftDocumentsUploading"));
        column->addWidget(line);
    }

    for (const QString& warning : std::as_const(d->warnings)) {
        VeylBanner::Options options;
        options.dense = true;
        QPointer<ShiftDocumentsUploadSection> self(this);
        options.onDismiss = [self, warning] {
            if (!self)
                return;
            self->d->warnings.removeOne(warning);
            self->rebuild();
        };
        auto* banner = new VeylBanner(VeylBannerLevel::warning, warning, std::move(options), d->content);
        banner->setObjectName(QStringLiteral("shiftDocumentsWarning"));
        column->addWidget(banner);
    }

    if (d->failure) {
        VeylBanner::Options options;
        options.dense = true;
        auto* banner = new VeylBanner(VeylBannerLevel::critical, d->failureText, std::move(options), d->content);
        banner->setObjectName(QStringLiteral("shiftDocumentsFailure"));
        column->addWidget(banner);
    } else if (d->papers && papers.isEmpty() && !compact) {
        auto* empty = VeylStyle::label(texts.shiftDocumentsEmpty(), "bodySmall", d->content);
        empty->setObjectName(QStringLiteral("shiftDocumentsEmpty"));
        VeylStyle::setTone(empty, "muted");
        column->addWidget(empty);
    }

    const VeylColors colors = VeylContext::veylColors(this);
    for (const ShiftDocument& paper : papers) {
        auto* row = new ShiftDocumentRow(paper, d->content);
        const QString state = ShiftDocumentTexts::readState(texts, paper);
        const QString stateStyle = paper.readAt ? QStringLiteral("color:%1; font-weight:600;").arg(colors.success.base.name())
                                                : QStringLiteral("color:%1;").arg(colors.textMuted.name());
        row->subtitle()->setTextFormat(Qt::RichText);
        row->subtitle()->setText(QStringLiteral("<span style=\"color:%1;\">%2 · </span><span style=\"%3\">%4</span>")
                                     .arg(colors.textMuted.name(),
                                          ShiftDocumentTexts::kindAndSize(texts, paper).toHtmlEscaped(), stateStyle,
                                          state.toHtmlEscaped()));
        const bool busy = d->opening == paper.id || paper.pending;
        if (busy) {
            auto* circle = new VeylCircularProgress(20, 2, row);
            circle->setContentsMargins(12, 12, 12, 12);
            auto* holder = new QWidget(row);
            auto* box = new QHBoxLayout(holder);
            box->setContentsMargins(12, 12, 12, 12);
            box->addWidget(circle);
            row->trailing()->addWidget(holder);
        } else {
            auto* eye = new VeylIconButton(QStringLiteral("visibility"), texts.shiftDocumentsOpen(), row);
            eye->setObjectName(QStringLiteral("shiftDocumentOpen"));
            connect(eye, &VeylIconButton::clicked, this, [this, paper] { open(paper); });
            row->trailing()->addWidget(eye);
        }
        if (!paper.pending) {
            auto* remove = new VeylIconButton(QStringLiteral("delete"), texts.shiftDocumentsDelete(), row);
            remove->setObjectName(QStringLiteral("shiftDocumentDelete"));
            remove->setColorPicker([](const VeylColors& c) { return c.danger.base; });
            connect(remove, &VeylIconButton::clicked, this, [this, paper] { this->remove(paper); });
            row->trailing()->addWidget(remove);
        }
        row->setTapEnabled(!busy);
        connect(row, &ShiftDocumentRow::tapped, this, [this, paper] { open(paper); });
        column->addWidget(row);
    }
    d->column->addWidget(d->content);
    Q_EMIT changed();
}

void ShiftDocumentsUploadSection::upload()
{
    if (!d->repository || d->progress)
        return;
    detach(runUpload(QPointer<ShiftDocumentsUploadSection>(this)), this, QStringLiteral("Schichtpapiere hochladen"));
}

QCoro::Task<void> ShiftDocumentsUploadSection::runUpload(QPointer<ShiftDocumentsUploadSection> self)
{
    const VeylLocalizations& texts = veylTexts();
    std::optional<QList<PickedShiftDocument>> picked;
    try {
        QCoro::Task<std::optional<QList<PickedShiftDocument>>> picking = pickShiftDocuments(self.data());
        picked = co_await std::move(picking);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        shiftDocumentsLog(QStringLiteral("Dateiauswahl gescheitert (") + veylFailureText(error) + u')');
        if (self) {
            self->d->warnings = QStringList{ShiftDocumentTexts::reason(texts, error)};
            self->rebuild();
        }
        co_return;
    }
    if (!self || !picked || picked->isEmpty() || self->d->progress)
        co_return;
    if (picked->size() > kMaxFilesPerUpload) {
        self->d->warnings = QStringList{texts.shiftDocumentsTooManyFiles(kMaxFilesPerUpload)};
        self->rebuild();
        co_return;
    }

    // The section's settings as they were when the upload started.
    const Options options = self->d->options;
    const std::shared_ptr<ShiftDocumentRepository> repository = self->d->repository;
    const int total = int(picked->size());
    self->d->progress = std::make_pair(0, total);
    self->d->warnings.clear();
    if (options.onBusy)
        options.onBusy(true);
    self->rebuild();

    QStringList problems;
    int count = 0;
    try {
        std::optional<ShiftDocumentTarget> target;
        if (options.form == Form::trainRun) {
            if (options.resolveTarget) {
                QCoro::Task<std::optional<ShiftDocumentTarget>> resolving = options.resolveTarget();
                target = co_await std::move(resolving);
            }
        } else {
            target = ShiftDocumentTarget{options.userId, options.dayKey};
        }
        if (!target) {
            problems.append(texts.shiftDocumentsNoRecipient());
        } else {
            std::optional<int> shiftIndex;
            std::optional<QString> shiftLabel;
            if (options.form == Form::shift) {
                shiftIndex = options.shiftIndex;
                if (shiftIndex && options.shiftLabels && *shiftIndex >= 0 && *shiftIndex < options.shiftLabels->size())
                    shiftLabel = options.shiftLabels->at(*shiftIndex);
            }
            const std::optional<QString> trainRunId
                = options.trainRunId.isEmpty() ? std::nullopt : std::optional<QString>(options.trainRunId);
            for (int i = 0; i < total; ++i) {
                const PickedShiftDocument& file = picked->at(i);
                if (self) {
                    self->d->progress = std::make_pair(i + 1, total);
                    self->rebuild();
                }
                if (!file.bytes) {
                    problems.append(texts.shiftDocumentsRejectedTooLarge(file.name, kMaxMegabytes));
                    continue;
                }
                try {
                    QCoro::Task<ShiftDocument> uploading = repository->upload(
                        *file.bytes, target->dayKey, file.name, shiftIndex, shiftLabel, trainRunId, target->userId);
                    co_await std::move(uploading);
                    ++count;
                } catch (const ShiftDocumentRejected& rejected) {
                    switch (rejected.problem()) {
                    case ShiftDocumentProblem::empty:
                        problems.append(texts.shiftDocumentsRejectedEmpty(rejected.fileName()));
                        break;
                    case ShiftDocumentProblem::tooLarge:
                        problems.append(texts.shiftDocumentsRejectedTooLarge(rejected.fileName(), kMaxMegabytes));
                        break;
                    case ShiftDocumentProblem::unsupportedType:
                        problems.append(texts.shiftDocumentsRejectedType(rejected.fileName()));
                        break;
                    }
                } catch (...) {
                    const std::exception_ptr error = std::current_exception();
                    const QString message = texts.shiftDocumentsUploadFailed(file.name);
                    shiftDocumentsLog(message + QStringLiteral(" (") + veylFailureText(error) + u')');
                    problems.append(message + u' ' + ShiftDocumentTexts::reason(texts, error));
                }
            }
        }
    } catch (...) {
        problems.append(ShiftDocumentTexts::failure(texts.shiftDocumentsUploadFailed(picked->first().name), texts,
                                                    std::current_exception()));
    }
    // The owner hears the end only while the section still stands: a
    // dialog that closed with it has nothing left to unlock.
    if (!self)
        co_return;
    if (options.onBusy)
        options.onBusy(false);
    self->d->progress.reset();
    self->d->warnings = problems;
    self->rebuild();
    if (count > 0)
        VeylSnackBarHost::of(self)->show(texts.shiftDocumentsUploaded(count));
}

void ShiftDocumentsUploadSection::open(const ShiftDocument& paper)
{
    if (!d->repository || d->opening || paper.pending)
        return;
    d->opening = paper.id;
    rebuild();
    detach(runOpen(QPointer<ShiftDocumentsUploadSection>(this), paper), this, QStringLiteral("Schichtpapier öffnen"));
}

QCoro::Task<void> ShiftDocumentsUploadSection::runOpen(QPointer<ShiftDocumentsUploadSection> self, ShiftDocument paper)
{
    const std::shared_ptr<ShiftDocumentRepository> repository = self->d->repository;
    std::exception_ptr failure;
    try {
        // No shift end: the copy stays until the end of the paper's day.
        QCoro::Task<void> opening = openShiftDocument(self.data(), repository, paper);
        co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const VeylLocalizations& texts = veylTexts();
        VeylSnackBarHost::of(self)->show(ShiftDocumentTexts::failure(texts.shiftDocumentsOpenFailed(), texts, failure));
    }
    self->d->opening.reset();
    self->rebuild();
}

void ShiftDocumentsUploadSection::remove(const ShiftDocument& paper)
{
    if (!d->repository)
        return;
    detach(runRemove(QPointer<ShiftDocumentsUploadSection>(this), paper), this, QStringLiteral("Schichtpapier löschen"));
}

QCoro::Task<void> ShiftDocumentsUploadSection::runRemove(QPointer<ShiftDocumentsUploadSection> self, ShiftDocument paper)
{
    const VeylLocalizations& texts = veylTexts();
    const std::shared_ptr<ShiftDocumentRepository> repository = self->d->repository;
    QCoro::Task<bool> asking = veylConfirm(self.data(), texts.shiftDocumentsDeleteTitle(),
                                           texts.shiftDocumentsDeleteText(paper.fileName), texts.shiftDocumentsDelete(),
                                           std::nullopt, true);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> removing = repository->remove(paper);
        co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    VeylSnackBarHost::of(self)->show(
        failure ? ShiftDocumentTexts::failure(texts.shiftDocumentsDeleteFailed(), texts, failure)
                : texts.shiftDocumentsDeleted());
}

} // namespace veyl::shift_documents
