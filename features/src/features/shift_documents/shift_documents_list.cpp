#include "features/shift_documents/shift_documents_list.h"

#include "features/shift_documents/shift_document_cache.h"
#include "features/shift_documents/shift_document_picker.h"
#include "features/shift_documents/shift_document_row.h"
#include "features/shift_documents/shift_document_texts.h"
#include "features/shift_documents/shift_document_viewer.h"

#include "shift_documents/shift_document_repository.h"

#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_colors.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace veyl::shift_documents {

namespace {

// The badge "neu" in the primary container colours, corners of 8.
QLabel* newBadge(const QString& text, QWidget* parent)
{
    auto* badge = VeylStyle::label(text, "labelSmall", parent);
    badge->setObjectName(QStringLiteral("shiftDocumentNew"));
    badge->setContentsMargins(8, 2, 8, 2);
    veylOnThemeChange(badge, [badge] {
        const VeylColorRole& role = VeylContext::veylColors(badge).highlight;
        badge->setStyleSheet(QStringLiteral("QLabel#shiftDocumentNew { background: %1; color: %2; border-radius: 8px; }")
                                 .arg(role.container.name(), role.onContainer.name()));
    });
    return badge;
}

} // namespace

struct ShiftDocumentsList::Private {
    Options options;
    // The repository outlives the subscription that reads through it.
    std::shared_ptr<ShiftDocumentRepository> repository;
    VeylSubscription subscription;
    bool subscribed = false;
    std::optional<QList<ShiftDocument>> papers;
    std::exception_ptr failure;
    QString failureText;
    std::optional<QString> opening;
    QVBoxLayout* column = nullptr;
    QWidget* content = nullptr;
};

ShiftDocumentsList::ShiftDocumentsList(Options options, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ShiftDocumentsList"));
    // As high as its rows, never stretched by the page around it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    d->options = std::move(options);
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 0, 0, 0);
    d->repository = shiftDocumentRepositoryFromDi();
    ShiftDocumentCache::sweepOncePerProcess();
    subscribe();
}

ShiftDocumentsList::~ShiftDocumentsList()
{
    d->subscription.cancel();
}

void ShiftDocumentsList::setOptions(Options options)
{
    const bool again = options.userId != d->options.userId || options.dayKey != d->options.dayKey;
    d->options = std::move(options);
    if (again)
        subscribe();
    else
        rebuild();
}

void ShiftDocumentsList::subscribe()
{
    d->subscription.cancel();
    d->subscribed = false;
    d->papers.reset();
    d->failure = nullptr;
    d->failureText.clear();
    if (d->repository && d->repository->sessions().sessionOrNull()) {
        d->subscribed = true;
        QPointer<ShiftDocumentsList> self(this);
        d->subscription = d->repository->watchDay(d->options.userId, d->options.dayKey, false)
                              .listen(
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
                                      self->d->failureText = ShiftDocumentTexts::failure(
                                          texts.shiftDocumentsLoadFailed(), texts, error);
                                      self->rebuild();
                                  });
    }
    rebuild();
}

QList<ShiftDocument> ShiftDocumentsList::shownPapers() const
{
    if (!d->papers)
        return {};
    if (d->options.shiftIndex)
        return ShiftDocumentPlacement::forShift(*d->papers, *d->options.shiftIndex, d->options.shiftLabels);
    if (d->options.shiftLabels)
        return ShiftDocumentPlacement::dayLevel(*d->papers, d->options.shiftLabels);
    return *d->papers;
}

QString ShiftDocumentsList::failureText() const { return d->failureText; }

std::optional<QString> ShiftDocumentsList::opening() const { return d->opening; }

void ShiftDocumentsList::rebuild()
{
    if (d->content) {
        d->content->hide();
        d->content->deleteLater();
        d->content = nullptr;
    }
    const VeylLocalizations& texts = veylTexts();
    const QList<ShiftDocument> papers = shownPapers();
    if (!d->subscribed || (!d->failure && papers.isEmpty())) {
        Q_EMIT changed();
        return;
    }
    d->content = new QWidget(this);
    d->content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(d->content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    if (d->failure) {
        auto* line = VeylStyle::label(d->failureText, "bodySmall", d->content);
        line->setObjectName(QStringLiteral("shiftDocumentsFailure"));
        line->setWordWrap(true);
        VeylStyle::setTone(line, "danger");
        column->addWidget(line);
    } else {
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        auto* icon = new VeylIconView(QStringLiteral("attach_file"), 18, d->content);
        header->addWidget(icon);
        const bool dayLevel = !d->options.shiftIndex && d->options.shiftLabels;
        auto* title = VeylStyle::label(dayLevel ? texts.shiftDocumentsDayLevel() : texts.shiftDocumentsTitle(),
                                       "titleSmall", d->content);
        title->setObjectName(QStringLiteral("shiftDocumentsHeader"));
        header->addWidget(title, 1);
        column->addLayout(header);
        for (const ShiftDocument& paper : papers) {
            auto* row = new ShiftDocumentRow(paper, d->content);
            row->subtitle()->setText(ShiftDocumentTexts::kindAndSize(texts, paper));
            VeylStyle::setTone(row->subtitle(), "muted");
            const bool opening = d->opening == paper.id;
            if (opening) {
                row->trailing()->addWidget(new VeylCircularProgress(24, 2, row));
            } else if (!paper.readAt) {
                row->trailing()->addWidget(newBadge(texts.shiftDocumentsNew(), row));
            } else {
                auto* chevron = new VeylIconView(QStringLiteral("chevron_right"), 24, row);
                chevron->setAccessibleName(texts.shiftDocumentsOpen());
                row->trailing()->addWidget(chevron);
            }
            row->setTapEnabled(!opening);
            connect(row, &ShiftDocumentRow::tapped, this, [this, paper] { open(paper); });
            column->addWidget(row);
        }
    }
    d->column->addWidget(d->content);
    Q_EMIT changed();
}

void ShiftDocumentsList::open(const ShiftDocument& paper)
{
    if (!d->repository || d->opening)
        return;
    d->opening = paper.id;
    rebuild();
    auto run = [](QPointer<ShiftDocumentsList> self, std::shared_ptr<ShiftDocumentRepository> repository,
                  ShiftDocument paper, std::optional<DateTime> shiftEnd) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            QCoro::Task<void> opening = openShiftDocument(self.data(), repository, paper, shiftEnd);
            co_await std::move(opening);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            const VeylLocalizations& texts = veylTexts();
            VeylSnackBarHost::of(self)->show(
                ShiftDocumentTexts::failure(texts.shiftDocumentsOpenFailed(), texts, failure));
        }
        self->d->opening.reset();
        self->rebuild();
    };
    detach(run(QPointer<ShiftDocumentsList>(this), d->repository, paper, d->options.shiftEnd), this,
           QStringLiteral("Schichtpapier öffnen"));
}

} // namespace veyl::shift_documents
