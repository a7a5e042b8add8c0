#pragma once

#include "hotel/hotel_data.h"

#include "legacy/roster/dienstplan_daten.h"

#include <QCoroTask>
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veyl {
class VeylCircularProgress;
}


namespace veyl::roster_day {

// The two checks of the quick hotel entry: the message for a name that is
// blank after trimming, and for an e-mail that is not empty after
// normalising and still no valid address; none when the value passes.
std::optional<QString> hotelNameFehler(const QString& name);
std::optional<QString> hotelEmailFehler(const QString& email);

// The quick hotel entry: name (filled with the proposed name), phone,
// address, e-mail and notes. "Anlegen" checks the form, adds the hotel to
// the tenant's directory through the given data access and closes with it;
// a failure keeps the dialog open with every value entered and says
// "Fehler beim Speichern: " and the error. While the hotel is being
// written both buttons wait and the dialog cannot be closed.
class HotelSchnellanlage : public QDialog {
    Q_OBJECT
public:
    HotelSchnellanlage(const QString& startName, legacy::roster::DienstplanDaten daten, QWidget* parent = nullptr);
    ~HotelSchnellanlage() override;

    QLineEdit* nameFeld() const { return m_name; }
    QLineEdit* telefonFeld() const { return m_telefon; }
    QLineEdit* ortFeld() const { return m_ort; }
    QLineEdit* emailFeld() const { return m_email; }
    QPlainTextEdit* notizenFeld() const { return m_notizen; }
    QLabel* nameFehler() const { return m_nameFehler; }
    QLabel* emailFehler() const { return m_emailFehler; }
    QPushButton* abbrechenKnopf() const { return m_abbrechen; }
    QPushButton* anlegenKnopf() const { return m_anlegen; }
    bool speichert() const { return m_speichert; }
    VeylCircularProgress* fortschritt() const { return m_spinner; }
    const std::optional<hotel::HotelData>& ergebnis() const { return *m_ergebnis; }

    // Checks the form and, when it passes, creates the hotel.
    void anlegen();

public Q_SLOTS:
    void reject() override;

private:
    bool pruefen();
    void setSpeichert(bool value);
    QCoro::Task<void> schreiben(QString name, QString telefon, QString ort, QString notizen,
                                std::optional<QString> email);

    legacy::roster::DienstplanDaten m_daten;
    QLineEdit* m_name;
    QLineEdit* m_telefon;
    QLineEdit* m_ort;
    QLineEdit* m_email;
    QPlainTextEdit* m_notizen;
    QLabel* m_nameFehler;
    QLabel* m_emailFehler;
    QPushButton* m_abbrechen;
    QPushButton* m_anlegen;
    VeylCircularProgress* m_spinner;
    bool m_speichert = false;
    std::unique_ptr<std::optional<hotel::HotelData>> m_ergebnis;
};

// Opens the quick hotel entry over the context with the trimmed proposed
// name and a data access of the current sign-in; yields the new hotel, or
// none when the entry was cancelled.
[[nodiscard]] QCoro::Task<std::optional<hotel::HotelData>> zeigeHotelSchnellanlage(QWidget* context, QString startName);

} // namespace veyl::roster_day
