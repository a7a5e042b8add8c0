#pragma once

#include "legacy/compat/file_export_service.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/veyl_file_opener.h"

#include "temp_folder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace veyl::testing {

// Records what would be opened instead of opening it.
class RecordingOpener : public compat::VeylUrlOpener {
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

// The export's screen: a chosen path (or none), a queue of answers to the
// locked-file dialog, and what was shown.
class ScriptedExportUi : public compat::FileExportUi {
public:
    std::optional<QString> chosen;
    QStringList lockedAnswers;
    QStringList asked;
    QStringList saved;
    QStringList messages;
    std::optional<QString> lastExtension;

    QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QWidget>, QString, QString,
                                                       std::optional<QString> extension) override
    {
        lastExtension = extension;
        co_return std::optional<QString>(chosen);
    }
    QCoro::Task<QString> askLocked(QPointer<QWidget>, QString path) override
    {
        asked.append(path);
        co_return lockedAnswers.isEmpty() ? QString::fromLatin1(compat::kGesperrtAbbrechen) : lockedAnswers.takeFirst();
    }
    void showSaved(QPointer<QWidget>, QString path) override { saved.append(path); }
    void showMessage(QPointer<QWidget>, QString text) override { messages.append(text); }
};

// A paper presenter that answers as told and records its calls.
class FakePresenter : public compat::VeylPaperPresenter {
public:
    bool printed = false;
    QStringList presented;
    QStringList shared;
    QCoro::Task<bool> present(QByteArray, QString name) override
    {
        presented.append(name);
        co_return printed;
    }
    QCoro::Task<bool> shareFile(QByteArray, QString name) override
    {
        shared.append(name);
        co_return true;
    }
};

// Points the system's temporary folder at a fresh folder for one test.
class TempDirScope {
public:
    TempDirScope() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toUtf8()); }
    ~TempDirScope() { qputenv("TMPDIR", m_old); }
    QString path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    QByteArray m_old;
};

} // namespace veyl::testing
