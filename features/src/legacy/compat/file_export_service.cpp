#include "file_export_service.h"

#include "veyl_file_opener.h"
#include "veyl_file_system_error.h"
#include "veyl_temp_folder.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "compat_log.h"
#include "errors/failure_text.h"
#include "tokens/veyl_icons.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace veyl::compat {

namespace {

QVBoxLayout* column(QDialog* dialog, const QString& icon, const QColor& iconColor, const QString& title,
                    const QString& path)
{
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* iconView = new VeylIconView(icon, 28, dialog);
    iconView->setColor(iconColor);
    head->addWidget(iconView);
    head->addSpacing(8);
    head->addWidget(VeylStyle::label(title, "titleLarge", dialog), 1);
    layout->addLayout(head);
    auto* pathLabel = VeylStyle::label(path, "bodySmall", dialog);
    pathLabel->setObjectName(QStringLiteral("exportPath"));
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setWordWrap(true);
    layout->addWidget(pathLabel);
    return layout;
}

QHBoxLayout* buttons(std::initializer_list<QPushButton*> list)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : list) {
        row->addSpacing(8);
        row->addWidget(b);
    }
    return row;
}

QWidget* dialogParent(const QPointer<QWidget>& context)
{
    // The window that holds the page: a dialog outlives a page that closes.
    return context ? context->window() : nullptr;
}

} // namespace

LockedFileDialog::LockedFileDialog(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lockedFileDialog"));
    setModal(true);
    auto* layout = column(this, QStringLiteral("lock"), QColor(0xEF, 0x6C, 0x00), QStringLiteral("Datei wird gerade verwendet"),
                          path);
    auto* text = VeylStyle::label(
        QStringLiteral("Die Datei ist in einem anderen Programm geöffnet – meist im PDF-Betrachter. Schließen Sie das "
                       "Dokument und versuchen Sie es erneut, oder speichern Sie unter einem freien Namen."),
        "bodyMedium", this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_cancel = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    m_freeName = VeylStyle::textButton(QStringLiteral("Freien Namen verwenden"), this);
    m_retry = VeylStyle::filledButton(QStringLiteral("Erneut versuchen"), this);
    m_retry->setDefault(true);
    layout->addLayout(buttons({m_cancel, m_freeName, m_retry}));
    m_retry->setMinimumWidth(m_retry->sizeHint().width() + 16);
    m_retry->setFocus(Qt::OtherFocusReason);
    auto answer = [this](const char* text) {
        m_answer = QString::fromLatin1(text);
        accept();
    };
    connect(m_cancel, &QPushButton::clicked, this, [answer] { answer(kGesperrtAbbrechen); });
    connect(m_freeName, &QPushButton::clicked, this, [answer] { answer(kGesperrtNeuerName); });
    connect(m_retry, &QPushButton::clicked, this, [answer] { answer(kGesperrtErneut); });
    setMinimumWidth(460);
}

SavedFileDialog::SavedFileDialog(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("savedFileDialog"));
    auto* layout = column(this, QStringLiteral("check_circle"), QColor(0x2E, 0x7D, 0x32), QStringLiteral("Datei gespeichert"),
                          path);
    m_openFolder = VeylStyle::textButton(QStringLiteral("Ordner öffnen"), this);
    m_openFolder->setIcon(VeylIcons::icon(QStringLiteral("folder_open"), palette().buttonText().color(), 18));
    m_ok = VeylStyle::filledButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    layout->addLayout(buttons({m_openFolder, m_ok}));
    m_ok->setMinimumWidth(m_ok->sizeHint().width() + 16);
    m_ok->setFocus(Qt::OtherFocusReason);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_openFolder, &QPushButton::clicked, this, [this, path] {
        accept();
        VeylFileOpening::openContainingFolder(path); // a refusal leaves nothing to do
    });
    setMinimumWidth(420);
}

QCoro::Task<std::optional<QString>> DesktopFileExportUi::chooseSavePath(QPointer<QWidget> parent, QString title,
                                                                        QString proposedName,
                                                                        std::optional<QString> extension)
{
    QPointer<QFileDialog> dialog = new QFileDialog(dialogParent(parent), title, proposedName);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(extension ? QStringLiteral("*.%1").arg(*extension) : QStringLiteral("*"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->selectFile(proposedName);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().constFirst();
        dialog->deleteLater();
    }
    co_return chosen;
}

QCoro::Task<QString> DesktopFileExportUi::askLocked(QPointer<QWidget> parent, QString path)
{
    QPointer<LockedFileDialog> dialog = new LockedFileDialog(path, dialogParent(parent));
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    QString answer = QString::fromLatin1(kGesperrtAbbrechen);
    if (dialog) {
        answer = dialog->answer();
        dialog->deleteLater();
    }
    co_return answer;
}

void DesktopFileExportUi::showSaved(QPointer<QWidget> parent, QString path)
{
    auto* dialog = new SavedFileDialog(path, dialogParent(parent));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DesktopFileExportUi::showMessage(QPointer<QWidget> parent, QString text)
{
    if (parent)
        VeylSnackBarHost::of(parent)->show(text);
}

FileExportService::FileExportService(FileExportUi& ui, Writer writer)
    : m_ui(ui), m_writer(writer ? std::move(writer) : Writer(&writeFileReplacing))
{
}

FileExportService& FileExportService::standard()
{
    static DesktopFileExportUi ui;
    static FileExportService service(ui);
    return service;
}

QCoro::Task<std::optional<QString>> FileExportService::speichernUnter(QPointer<QWidget> context, QString title,
                                                                      QString name)
{
    const std::optional<QString> endung = endungVon(name);
    const std::optional<QString> chosen = co_await m_ui.chooseSavePath(context, title, name, endung);
    if (!chosen)
        co_return std::nullopt;
    const QString completed = mitEndung(*chosen, endung);
    // Only a name the user typed without the ending could hit a file the
    // dialog has not warned about.
    if (completed != *chosen && QFileInfo::exists(completed))
        co_return freierName(completed).value_or(completed);
    co_return completed;
}

QCoro::Task<std::optional<QString>> FileExportService::writeWithLockHandling(QPointer<QWidget> context, QString path,
                                                                             QByteArray bytes)
{
    QString target = path;
    for (;;) {
        int lockedCode = 0;
        try {
            m_writer(target, bytes);
            co_return target;
        } catch (const VeylFileSystemError& e) {
            if (!isLockedCode(e.osCode()))
                throw;
            lockedCode = e.osCode();
        }
        compatLog(QStringLiteral("[Export] Zieldatei gesperrt: %1 (%2)").arg(target).arg(lockedCode));
        if (!context)
            co_return std::nullopt;
        const QString answer = co_await m_ui.askLocked(context, target);
        if (answer == QLatin1String(kGesperrtNeuerName)) {
            // Always from the chosen path, not from an earlier free name.
            const std::optional<QString> free = freierName(path);
            if (!free) {
                if (context)
                    m_ui.showMessage(context, QStringLiteral("Kein freier Dateiname gefunden."));
                co_return std::nullopt;
            }
            target = *free;
        } else if (answer != QLatin1String(kGesperrtErneut)) {
            co_return std::nullopt;
        }
    }
}

QCoro::Task<std::optional<QString>> FileExportService::deliverBytes(QPointer<QWidget> context, QByteArray bytes,
                                                                    QString name)
{
    compatLog(QStringLiteral("[Export] deliverBytes: '%1' (%2 Bytes)").arg(name).arg(bytes.size()));
    compatLog(QStringLiteral("[Export] oeffne Speichern-Dialog …"));
    QString failure;
    try {
        const std::optional<QString> path = co_await speichernUnter(context, QStringLiteral("Speichern unter"), name);
        compatLog(QStringLiteral("[Export] Speichern-Dialog Ergebnis: ") + path.value_or(QStringLiteral("ABGEBROCHEN")));
        if (!path)
            co_return std::nullopt;
        const std::optional<QString> written = co_await writeWithLockHandling(context, *path, bytes);
        if (!written)
            co_return std::nullopt;
        compatLog(QStringLiteral("[Export] geschrieben: ") + *written);
        m_ui.showSaved(context, *written);
        co_return written;
    } catch (const std::exception& e) {
        failure = veylFailureText(e);
    }
    compatLog(QStringLiteral("[Export] FEHLER: ") + failure);
    if (context)
        m_ui.showMessage(context, QStringLiteral("Export fehlgeschlagen: ") + failure);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> FileExportService::deliverCsv(QPointer<QWidget> context, QString csv, QString name)
{
    QByteArray bytes("\xEF\xBB\xBF", 3);
    bytes.append(csv.toUtf8());
    return deliverBytes(context, bytes, name);
}

QString FileExportService::feld(const std::optional<QString>& value)
{
    QString s = value.value_or(QString());
    if (!s.isEmpty()) {
        const QChar first = s.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            s.prepend(QLatin1Char('\''));
    }
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))
        || s.contains(QLatin1Char('"')))
        s = QLatin1Char('"') + s + QLatin1Char('"');
    return s;
}

QString FileExportService::zahl(double value, int nachkomma)
{
    return QString::number(value, 'f', std::max(0, nachkomma)).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<QString> FileExportService::endungVon(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9]{0,4}$"));
    const QString ext = name.mid(dot + 1).toLower();
    if (!pattern.match(ext).hasMatch())
        return std::nullopt;
    return ext;
}

QString FileExportService::mitEndung(const QString& name, const std::optional<QString>& endung)
{
    if (!endung)
        return name;
    if (name.toLower().endsWith(QLatin1Char('.') + *endung))
        return name;
    return name + QLatin1Char('.') + *endung;
}

std::optional<QString> FileExportService::freierName(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 1 ? path.left(dot) : path;
    const QString ending = dot >= 1 ? path.mid(dot) : QString();
    for (int n = 2; n <= 99; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(ending);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return std::nullopt;
}

bool FileExportService::isLockedCode(int osCode)
{
    return osCode == 5 || osCode == 13 || osCode == 32;
}

} // namespace veyl::compat
