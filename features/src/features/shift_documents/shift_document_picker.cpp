#include "features/shift_documents/shift_document_picker.h"

#include "legacy/compat/legacy_di.h"

#include "shift_documents/shift_document_check.h"
#include "shift_documents/shift_document_repository.h"

#include "files/veyl_file_store.h"
#include "store/veyl_store.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace veyl::shift_documents {

QCoro::Task<std::optional<QList<ShiftDocumentFilePicker::Chosen>>>
DesktopShiftDocumentFilePicker::pick(QPointer<QWidget> context, QStringList extensions)
{
    QStringList patterns;
    for (const QString& extension : std::as_const(extensions))
        patterns.append(QStringLiteral("*.") + extension);
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("PDF, JPEG, PNG (%1)").arg(patterns.join(u' ')));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QStringList chosen;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = dialog->selectedFiles();
        dialog->deleteLater();
    }
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    QList<Chosen> files;
    for (const QString& path : std::as_const(chosen)) {
        const QFileInfo info(path);
        files.append(Chosen{info.fileName(), path, info.size(), std::nullopt});
    }
    co_return files;
}

QStringList shiftDocumentExtensions()
{
    return extensions(ShiftDocumentKind::pdf) + extensions(ShiftDocumentKind::jpeg) + extensions(ShiftDocumentKind::png);
}

QCoro::Task<std::optional<QList<PickedShiftDocument>>> pickShiftDocuments(QPointer<QWidget> context)
{
    static DesktopShiftDocumentFilePicker desktop;
    ShiftDocumentFilePicker* picker = compat::LegacyDi::find<ShiftDocumentFilePicker>();
    if (!picker)
        picker = &desktop;
    QCoro::Task<std::optional<QList<ShiftDocumentFilePicker::Chosen>>> picking
        = picker->pick(context, shiftDocumentExtensions());
    const std::optional<QList<ShiftDocumentFilePicker::Chosen>> chosen = co_await std::move(picking);
    if (!chosen)
        co_return std::nullopt;
    QList<PickedShiftDocument> picked;
    for (const ShiftDocumentFilePicker::Chosen& file : *chosen) {
        PickedShiftDocument paper{file.name, std::nullopt};
        if (file.size <= ShiftDocumentCheck::maxBytes) {
            if (file.bytes) {
                paper.bytes = file.bytes;
            } else {
                QByteArray content;
                QFile source(file.path);
                if (!file.path.isEmpty() && source.open(QIODevice::ReadOnly))
                    content = source.read(ShiftDocumentCheck::maxBytes + 1);
                paper.bytes = content;
            }
        }
        picked.append(std::move(paper));
    }
    co_return picked;
}

std::unique_ptr<ShiftDocumentRepository> shiftDocumentRepositoryFromDi()
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    VeylFileStore* files = compat::LegacyDi::find<VeylFileStore>();
    if (!store || !sessions || !files)
        return nullptr;
    return std::make_unique<ShiftDocumentRepository>(*store, *sessions, *files);
}

} // namespace veyl::shift_documents
