#pragma once

#include "directory/directory_entries.h"
#include "staff/colleague.h"

#include "legacy/taxi_hotel/hotel_data.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veyl::compat {

class SearchHistoryService;

using EvuContact = directory::RailwayUndertakingContact;
using legacy::taxi_hotel::HotelData;

// One entry of the driver search.
struct DriverCandidate {
    QString name;
    QString company; // the client's name, "eigener Betrieb", "Verlauf" or "Manuell"
    QString position;
    std::optional<QString> phone;
    std::optional<QString> email;
    bool fromHistory = false;

    bool operator==(const DriverCandidate&) const = default;
};

// A contact person to choose; the e-mail is the one entered in the details
// dialog (none for persons from the lists).
struct ContactPersonItem {
    QString name;
    QString phone;  // may be empty
    QString source; // "EVU", "Mitarbeiter" or "Manuell"
    std::optional<QString> email;

    bool operator==(const ContactPersonItem&) const = default;
};

// Saves a client entered in the wagon-list editor: yes when it went into the
// tenant's client directory, no when it may only be used for this list (no
// store or session, no right to create entries, a refused write). Other
// failures pass on. The wagon-list data implements it.
class EvuContactSaver {
public:
    virtual ~EvuContactSaver() = default;
    virtual QCoro::Task<bool> speichereEvuKontakt(EvuContact client) = 0;
};

// The directory of train operating companies as the client search writes it:
// into the tenant's directory (an entry found by the id, else by the name, is
// updated; VeylWriteDenied when refused), or into the user's own list on this
// device (gives the stored client with the source "Lokal"). The directory
// implements it.
class EvuDirectoryWriter {
public:
    virtual ~EvuDirectoryWriter() = default;
    virtual QCoro::Task<void> saveOrUpdateEvuContact(EvuContact client, QString documentId) = 0;
    virtual QCoro::Task<EvuContact> speichernLokal(EvuContact client) = 0;
};

// The ready-made search dialogs of the older pages: drivers and colleagues,
// clients (two forms), hotels and contact persons. Each is a
// GenericSearchDialog with its own history key, filter, rows and add-new
// path; each opens a small details dialog for a name that is not found and
// closes the search with the new record. The filters fold the query and the
// records' fields the same way (GenericSearchDialog::normalize).
namespace GlobalSearchHelper {

inline constexpr const char* kDriverHistory = "history_zugfuehrer_pro_v1";
inline constexpr const char* kEvuHistory = "evu_search_history_pro";
inline constexpr const char* kHotelHistory = "history_hotels";
inline constexpr const char* kContactHistory = "history_contact_person";

// The candidates of the driver search, sorted by name (lower case).
QList<DriverCandidate> driverCandidates(const QList<EvuContact>& clients, const QList<staff::Colleague>& colleagues,
                                        const QStringList& history);
// The last word of the chosen name.
QString driverResult(const QString& chosenName);

bool driverMatches(const DriverCandidate& candidate, const QString& normalizedQuery);
bool evuMatches(const EvuContact& client, const QString& normalizedQuery);
bool hotelMatches(const HotelData& hotel, const QString& normalizedQuery);
bool contactMatches(const ContactPersonItem& person, const QString& normalizedQuery);

QCoro::Task<std::optional<QString>> searchZugfuehrer(QWidget* context, QList<EvuContact> clients,
                                                      SearchHistoryService* history,
                                                      QList<staff::Colleague> colleagues);
// The wagon-list editor's and the month editor's form.
QCoro::Task<std::optional<EvuContact>> searchEvu(QWidget* context, EvuContactSaver& saver, QList<EvuContact> clients,
                                                 SearchHistoryService* history, std::function<void()> onChanged);
// The directory's form.
QCoro::Task<std::optional<EvuContact>> searchEvu(QWidget* context, bool mayMaintain, QList<EvuContact> clients,
                                                 EvuDirectoryWriter& directory, SearchHistoryService* history,
                                                 std::function<void()> onChanged);
QCoro::Task<std::optional<HotelData>> searchHotel(QList<HotelData> hotels, QWidget* context,
                                                  SearchHistoryService* history, legacy::taxi_hotel::HotelCreator& hotelService);
QCoro::Task<std::optional<ContactPersonItem>> searchContactPerson(QList<ContactPersonItem> persons, QWidget* context,
                                                                  SearchHistoryService* history);

// The small label after a client's name: its text and colour by source.
QLabel* sourceBadge(const QString& source, QWidget* parent = nullptr);

} // namespace GlobalSearchHelper

// A text field with its label and a paste button ("Einfügen") that replaces
// the field's text with the clipboard's plain text, when there is some.
class PasteField : public QWidget {
    Q_OBJECT
public:
    PasteField(const QString& label, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }
    QPushButton* pasteButton() const { return m_paste; }
    QLabel* errorLabel() const { return m_error; }
    QString text() const;
    void setError(const QString& message);

private:
    QLineEdit* m_edit;
    QPushButton* m_paste;
    QLabel* m_error;
};

// The details dialogs for a name that was not found.
class EvuDetailsDialog : public QDialog {
    Q_OBJECT
public:
    EvuDetailsDialog(const QString& name, QWidget* parent = nullptr);
    PasteField* nameField() const { return m_name; }
    PasteField* phoneField() const { return m_phone; }
    PasteField* emailField() const { return m_email; }
    QPushButton* saveButton() const { return m_save; }
    const std::optional<EvuContact>& record() const { return m_result; }

private:
    void save();
    PasteField* m_name;
    PasteField* m_phone;
    PasteField* m_email;
    QPushButton* m_save;
    std::optional<EvuContact> m_result;
};

class HotelDetailsDialog : public QDialog {
    Q_OBJECT
public:
    HotelDetailsDialog(const QString& name, QWidget* parent = nullptr);
    PasteField* nameField() const { return m_name; }
    PasteField* locationField() const { return m_location; }
    PasteField* phoneField() const { return m_phone; }
    PasteField* emailField() const { return m_email; }
    QPushButton* saveButton() const { return m_save; }
    const std::optional<HotelData>& record() const { return m_result; }

private:
    void save();
    PasteField* m_name;
    PasteField* m_location;
    PasteField* m_phone;
    PasteField* m_email;
    QPushButton* m_save;
    std::optional<HotelData> m_result;
};

class ContactDetailsDialog : public QDialog {
    Q_OBJECT
public:
    ContactDetailsDialog(const QString& name, QWidget* parent = nullptr);
    PasteField* nameField() const { return m_name; }
    PasteField* phoneField() const { return m_phone; }
    PasteField* emailField() const { return m_email; }
    QPushButton* saveButton() const { return m_save; }
    const std::optional<ContactPersonItem>& record() const { return m_result; }

private:
    void save();
    PasteField* m_name;
    PasteField* m_phone;
    PasteField* m_email;
    QPushButton* m_save;
    std::optional<ContactPersonItem> m_result;
};

} // namespace veyl::compat
