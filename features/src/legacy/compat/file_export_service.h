#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;
class QLabel;
class QPushButton;

namespace veyl::compat {

// The answers of the locked-file dialog.
inline constexpr const char* kGesperrtErneut = "erneut";
inline constexpr const char* kGesperrtNeuerName = "neuerName";
inline constexpr const char* kGesperrtAbbrechen = "abbrechen";

// "Datei wird gerade verwendet": the target is open in another program.
// Answers "erneut", "neuerName" or "abbrechen" (also when closed); tapping
// outside does not close it.
class LockedFileDialog : public QDialog {
    Q_OBJECT
public:
    LockedFileDialog(const QString& path, QWidget* parent = nullptr);
    QString answer() const { return m_answer; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* freeNameButton() const { return m_freeName; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QString m_answer = QString::fromLatin1(kGesperrtAbbrechen);
    QPushButton* m_retry;
    QPushButton* m_freeName;
    QPushButton* m_cancel;
};

// "Datei gespeichert" with the path and "Ordner öffnen".
class SavedFileDialog : public QDialog {
    Q_OBJECT
public:
    SavedFileDialog(const QString& path, QWidget* parent = nullptr);
    QPushButton* openFolderButton() const { return m_openFolder; }
    QPushButton* okButton() const { return m_ok; }

private:
    QPushButton* m_openFolder;
    QPushButton* m_ok;
};

// What the export needs of the screen; the desktop's is the default, tests
// give their own.
class FileExportUi {
public:
    virtual ~FileExportUi() = default;
    // The save dialog: none when cancelled. The filter offers only the
    // extension when there is one, else all files.
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QWidget> parent, QString title,
                                                               QString proposedName,
                                                               std::optional<QString> extension) = 0;
    virtual QCoro::Task<QString> askLocked(QPointer<QWidget> parent, QString path) = 0;
    // Shown without waiting.
    virtual void showSaved(QPointer<QWidget> parent, QString path) = 0;
    virtual void showMessage(QPointer<QWidget> parent, QString text) = 0;
};

class DesktopFileExportUi : public FileExportUi {
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QWidget> parent, QString title, QString proposedName,
                                                       std::optional<QString> extension) override;
    QCoro::Task<QString> askLocked(QPointer<QWidget> parent, QString path) override;
    void showSaved(QPointer<QWidget> parent, QString path) override;
    void showMessage(QPointer<QWidget> parent, QString text) override;
};

// Delivers generated files on the desktop: the user picks the target in a
// save-as dialog, the file is written through a temporary file and renamed,
// a target locked by another program is handled with a retry dialog, and a
// notice offers to open the folder. Keeps nothing between calls.
class FileExportService {
public:
    // Writes the bytes to the path; VeylFileSystemError with the system's
    // error number on failure.
    using Writer = std::function<void(const QString& path, const QByteArray& bytes)>;

    explicit FileExportService(FileExportUi& ui, Writer writer = {});
    // The desktop's dialogs and the replacing writer.
    static FileExportService& standard();

    // The written path, or none when the user cancelled or the export failed
    // (then a snack bar says why).
    QCoro::Task<std::optional<QString>> deliverBytes(QPointer<QWidget> context, QByteArray bytes, QString name);
    // The bytes EF BB BF and the UTF-8 text.
    QCoro::Task<std::optional<QString>> deliverCsv(QPointer<QWidget> context, QString csv, QString name);
    QCoro::Task<std::optional<QString>> speichernUnter(QPointer<QWidget> context, QString title, QString name);

    // One field of a ";"-separated CSV file; values that a spreadsheet would
    // read as a formula get an apostrophe in front.
    static QString feld(const std::optional<QString>& value);
    // Fixed decimals with a decimal comma, no grouping.
    static QString zahl(double value, int nachkomma = 2);
    static QString mitEndung(const QString& name, const std::optional<QString>& endung);
    // Lower-case extension of one letter and up to four letters or digits.
    static std::optional<QString> endungVon(const QString& name);
    // "Bericht (2).pdf", "(3)", … up to 99: the first that does not exist.
    static std::optional<QString> freierName(const QString& path);
    // The operating-system error numbers that mean "in use or refused".
    static bool isLockedCode(int osCode);

private:
    QCoro::Task<std::optional<QString>> writeWithLockHandling(QPointer<QWidget> context, QString path, QByteArray bytes);

    FileExportUi& m_ui;
    Writer m_writer;
};

} // namespace veyl::compat
