#include "home/drawer/veyl_folder_editor.h"

#include "home/drawer/veyl_close_wait.h"
#include "home/menu/veyl_menu.h"
#include "home/menu/veyl_menu_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "home/frame/veyl_shell_scope.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace veyl::home {

namespace {

constexpr int kContentWidth = 460;

void retire(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QCoro::Task<void> renameFlow(QPointer<QWidget> context, QPointer<VeylMenuController> controller, QString folderId,
                             QString shownName)
{
    const std::optional<QString> name = co_await askFolderName(context, veylTexts().folderRename(), shownName);
    if (!name || !controller)
        co_return;
    controller->renameFolder(folderId, *name);
}

QCoro::Task<void> newFolderFlow(QPointer<QWidget> context, QPointer<VeylMenuController> controller)
{
    const std::optional<QString> name = co_await askFolderName(context, veylTexts().folderNew(), QString());
    if (!name || !controller)
        co_return;
    // A blank name is allowed: the folder is then named after its id.
    controller->addFolder(*name);
}

} // namespace

struct VeylFolderEditor::Private {
    VeylFolderEditor* q = nullptr;
    QPointer<VeylMenuController> controller;
    VeylDescribeFn describe;
    VeylFolderLabelFn folderLabel;
    QScrollArea* scroll = nullptr;
    QStringList shown;

    bool isApplicationFolder(const QString& folderId) const
    {
        if (folderId == QLatin1String(kVeylMiscFolder))
            return true;
        for (const VeylMenuFolder& folder : controller->folders()) {
            if (folder.id == folderId)
                return true;
        }
        return false;
    }

    QString shownName(const VeylMenu& menu, const QString& folderId) const
    {
        if (const std::optional<QString> given = menu.nameOf(folderId))
            return *given;
        return folderLabel ? folderLabel(q, folderId) : folderId;
    }

    QWidget* destinationRow(const QString& id, const QString& folderId, const VeylMenu& menu, QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        const VeylDestinationLook look = describe ? describe(q, id) : VeylDestinationLook{{}, id, {}, {}};
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("folderEntry.") + id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(28, 0, 0, 0);
        line->setSpacing(12);
        line->addWidget(new VeylIconView(veylIconName(look.icon), 18, row));
        auto* label = VeylStyle::label(look.label, "bodyMedium", row);
        label->setWordWrap(true);
        line->addWidget(label, 1);

        auto* move = new VeylIconButton(QStringLiteral("drive_file_move"), texts.folderMoveHere(), row);
        move->setObjectName(QStringLiteral("folderMove.") + id);
        move->setGlyphSize(20);
        auto* choices = new QMenu(move);
        choices->setObjectName(QStringLiteral("folderMoveMenu.") + id);
        for (const QString& target : shown) {
            if (target == folderId)
                continue;
            QAction* action = choices->addAction(shownName(menu, target));
            action->setData(target);
            QObject::connect(action, &QAction::triggered, q, [this, id, target] {
                if (controller)
                    controller->moveToFolder(id, target);
            });
        }
        QObject::connect(move, &QAbstractButton::clicked, choices,
                         [move, choices] { choices->popup(move->mapToGlobal(QPoint(0, move->height()))); });
        line->addWidget(move);
        return row;
    }

    QWidget* folderBlock(const QString& folderId, const VeylMenu& menu, const QSet<QString>& roles, QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        const std::optional<QString> given = menu.nameOf(folderId);
        const bool ofApplication = isApplicationFolder(folderId);
        const QString name = shownName(menu, folderId);
        const QStringList entries = menu.entriesIn(folderId, roles);

        auto* block = new QWidget(parent);
        block->setObjectName(QStringLiteral("folderBlock.") + folderId);
        auto* box = new QVBoxLayout(block);
        box->setContentsMargins(0, 4, 0, 4);
        box->setSpacing(0);

        auto* head = new QWidget(block);
        auto* line = new QHBoxLayout(head);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new VeylIconView(veylIconName({QStringLiteral("folder"), VeylGlyphStyle::outlined}), 20, head));
        auto* title = VeylStyle::label(name, "titleSmall", head);
        title->setObjectName(QStringLiteral("folderName.") + folderId);
        title->setWordWrap(true);
        line->addWidget(title, 1);

        auto* rename = new VeylIconButton(QStringLiteral("edit"), texts.folderRename(), head);
        rename->setObjectName(QStringLiteral("folderRename.") + folderId);
        rename->setGlyphSize(20);
        QObject::connect(rename, &QAbstractButton::clicked, q, [this, folderId, name] {
            detach(renameFlow(QPointer<QWidget>(q), controller, folderId, name), q,
                   QStringLiteral("Ordner umbenennen"), veylErrorReporterOf(q));
        });
        line->addWidget(rename);

        if (given && ofApplication) {
            auto* reset = new VeylIconButton(QStringLiteral("undo"), texts.folderResetName(), head);
            reset->setObjectName(QStringLiteral("folderReset.") + folderId);
            reset->setGlyphSize(20);
            QObject::connect(reset, &QAbstractButton::clicked, q, [this, folderId] {
                if (controller)
                    controller->renameFolder(folderId, QString());
            });
            line->addWidget(reset);
        }
        const bool deletable = given && !ofApplication;
        if (deletable) {
            auto* remove = new VeylIconButton(QStringLiteral("delete_outline"),
                                              texts.commonDelete() + QStringLiteral(" — ") + texts.folderDeleteNote(),
                                              head);
            remove->setObjectName(QStringLiteral("folderDelete.") + folderId);
            remove->setGlyphSize(20);
            remove->setColorPicker([](const VeylColors& colors) { return colors.danger.base; });
            // No question: the folder's destinations simply go back home.
            QObject::connect(remove, &QAbstractButton::clicked, q, [this, folderId] {
                if (controller)
                    controller->removeFolder(folderId);
            });
            line->addWidget(remove);
        }
        box->addWidget(head);

        if (deletable && entries.isEmpty()) {
            auto* note = VeylStyle::label(texts.folderEmptyNote(), "bodySmall", block);
            note->setObjectName(QStringLiteral("folderEmpty.") + folderId);
            VeylStyle::setTone(note, "muted");
            note->setWordWrap(true);
            note->setContentsMargins(28, 0, 0, 4);
            box->addWidget(note);
        }
        for (const QString& id : entries)
            box->addWidget(destinationRow(id, folderId, menu, block));
        return block;
    }

    void rebuild()
    {
        auto* fresh = new QWidget;
        fresh->setObjectName(QStringLiteral("folderEditorContent"));
        auto* box = new QVBoxLayout(fresh);
        box->setContentsMargins(0, 0, 8, 0);
        box->setSpacing(4);
        shown.clear();
        if (controller) {
            const VeylMenu menu = controller->menu();
            const QSet<QString> roles = controller->activeRoles();
            shown = menu.allFolders();
            for (const QString& folderId : shown)
                box->addWidget(folderBlock(folderId, menu, roles, fresh));
        }
        box->addStretch(1);
        const int scrolled = scroll->verticalScrollBar() ? scroll->verticalScrollBar()->value() : 0;
        retire(scroll->takeWidget());
        scroll->setWidget(fresh);
        scroll->verticalScrollBar()->setValue(scrolled);
    }
};

VeylFolderEditor::VeylFolderEditor(VeylMenuController& controller, VeylDescribeFn describe,
                                   VeylFolderLabelFn folderLabel, QWidget* parent)
    : QDialog(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->controller = &controller;
    d->describe = std::move(describe);
    d->folderLabel = std::move(folderLabel);
    setObjectName(QStringLiteral("folderEditor"));
    const VeylLocalizations& texts = veylTexts();
    setWindowTitle(texts.folderEdit());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(texts.folderEdit(), "headlineSmall", this));

    d->scroll = new QScrollArea(this);
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->scroll->setFixedWidth(kContentWidth);
    d->scroll->setMinimumHeight(240);
    column->addWidget(d->scroll, 1);

    column->addWidget(VeylStyle::divider(this));
    auto* add = VeylStyle::textButton(texts.folderNew(), this);
    add->setObjectName(QStringLiteral("folderNew"));
    add->setAutoDefault(false);
    veylOnThemeChange(add, [add] {
        add->setIcon(VeylIcons::icon(QStringLiteral("create_new_folder"), VeylContext::colors(add).primary, 20));
    });
    connect(add, &QPushButton::clicked, this,
            [this] {
                detach(newFolderFlow(QPointer<QWidget>(this), d->controller), this, QStringLiteral("Ordner anlegen"),
                       veylErrorReporterOf(this));
            });
    auto* addLine = new QHBoxLayout;
    addLine->addWidget(add);
    addLine->addStretch(1);
    column->addLayout(addLine);

    auto* close = VeylStyle::filledButton(texts.commonDismiss(), this);
    close->setObjectName(QStringLiteral("folderClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(close);
    column->addLayout(actions);

    d->rebuild();
    connect(&controller, &VeylMenuController::changed, this, [this] { d->rebuild(); });
    resize(kContentWidth + 48, 640);
}

VeylFolderEditor::~VeylFolderEditor() = default;

QStringList VeylFolderEditor::shownFolders() const
{
    return d->shown;
}

QString VeylFolderEditor::shownName(const QString& folderId) const
{
    if (!d->controller)
        return folderId;
    return d->shownName(d->controller->menu(), folderId);
}

QCoro::Task<void> showFolderEditor(QWidget* context, VeylMenuController* controller, VeylDescribeFn describe,
                                   VeylFolderLabelFn folderLabel)
{
    if (!controller)
        co_return;
    QPointer<VeylFolderEditor> dialog =
        new VeylFolderEditor(*controller, std::move(describe), std::move(folderLabel), VeylContext::appWindow(context));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_await veylUntilClosed(dialog.data(), &QDialog::finished);
}

VeylFolderNameDialog::VeylFolderNameDialog(const QString& title, const QString& initial, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("folderNameDialog"));
    setWindowTitle(title);
    const VeylLocalizations& texts = veylTexts();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(VeylStyle::label(title, "headlineSmall", this));
    auto* fieldLabel = VeylStyle::label(texts.folderName(), "labelLarge", this);
    column->addWidget(fieldLabel);
    m_field = new QLineEdit(initial, this);
    m_field->setObjectName(QStringLiteral("folderNameField"));
    m_field->setAccessibleName(texts.folderName());
    m_field->setMinimumWidth(280);
    fieldLabel->setBuddy(m_field);
    column->addWidget(m_field);

    m_cancel = VeylStyle::textButton(texts.commonCancel(), this);
    m_cancel->setObjectName(QStringLiteral("folderNameCancel"));
    m_cancel->setAutoDefault(false);
    m_confirm = VeylStyle::filledButton(texts.commonOk(), this);
    m_confirm->setObjectName(QStringLiteral("folderNameConfirm"));
    m_confirm->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addSpacing(8);
    row->addWidget(m_confirm);
    column->addLayout(row);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_field, &QLineEdit::returnPressed, this, &QDialog::accept);
    m_field->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> VeylFolderNameDialog::answer() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return m_field->text();
}

QCoro::Task<std::optional<QString>> askFolderName(QWidget* context, QString title, QString initial)
{
    QPointer<VeylFolderNameDialog> dialog =
        new VeylFolderNameDialog(title, initial, context ? context->window() : nullptr);
    dialog->open();
    dialog->field()->setFocus(Qt::OtherFocusReason);
    co_await veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> answer = dialog->answer();
    // The field goes with the dialog once it has closed.
    dialog->deleteLater();
    co_return answer;
}

} // namespace veyl::home
