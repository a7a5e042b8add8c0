#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace veyl {

class VeylFileStore;
class VeylSessionSource;
class VeylStore;

// What the my-data page reaches beyond the store, each empty until the
// start-up wiring sets it.
struct VeylMyDataHooks {
    // Offers the archive bytes under the file name through the platform's
    // document sharing; answers whether that worked. Without it the page
    // says that sharing is not possible on this device.
    std::function<QCoro::Task<bool>(QByteArray bytes, QString fileName)> myDataShare;
    // Clears every search history kept on this device.
    std::function<QCoro::Task<void>()> myDataClearLocalSearch;
    // Clears this device's stored logbook data of the signed-in person,
    // unsent entries included.
    std::function<QCoro::Task<void>()> myDataClearDeviceLogbook;
    // Opens the privacy page from the widget; without it the page pushes the
    // placeholder of the privacy page.
    std::function<void(QWidget* context)> openPrivacy;
};

// "Meine Daten": which kinds of personal data the application keeps about
// the signed-in person, a copy of the person's own data as a ZIP archive,
// and the erasure of their search history and vehicle logbook. The export
// keeps its last result for the page's life (the counts per category); the
// export button is disabled while an export runs, so a second press starts
// nothing. Every action ends in one short message at the bottom of the
// window, none once the page is gone.
class VeylMyDataPage : public QWidget {
    Q_OBJECT
public:
    // store and sessions must outlive the page; files may be absent (the
    // export then has no files).
    VeylMyDataPage(VeylStore& store, const VeylSessionSource& sessions, VeylFileStore* files, VeylMyDataHooks hooks,
                   QWidget* parent = nullptr);
    ~VeylMyDataPage() override;

    // Pushes the page as a new route on the context's navigator (the home
    // page's own one), else shows it over the application window.
    static VeylMyDataPage* open(QWidget* context, VeylStore& store, const VeylSessionSource& sessions,
                                VeylFileStore* files, VeylMyDataHooks hooks);

    bool isBusy() const;
    QPushButton* exportButton() const;
    QPushButton* clearSearchButton() const;
    QPushButton* deleteLogbookButton() const;
    QPushButton* privacyButton() const;

public Q_SLOTS:
    void startExport();
    void startClearSearch();
    void startDeleteLogbook();

Q_SIGNALS:
    // An action reported its outcome (the text of the message).
    void reported(const QString& message);
    // The busy state changed.
    void busyChanged(bool busy);

public:
    // The page's state, also for the flows that outlive a call.
    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace veyl
