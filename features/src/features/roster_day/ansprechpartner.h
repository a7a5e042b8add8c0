#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

class QLineEdit;

namespace veyl {
class VeylIconButton;
struct PartnerContact;
} // namespace veyl
namespace veyl::day_document {
class DayData;
struct ShiftSpecificData;
} // namespace veyl::day_document
namespace veyl::roster {
class DienstplanTagAktionen;
}
namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

// The customer of a shift: its company, else its client, else the first
// company of its runs, each trimmed; empty when none.
QString kundeDerSchicht(const day_document::ShiftSpecificData& shift);
// The customers of the day's shifts in order, without blanks and repeats,
// joined by " · ".
QString kundeDesTages(const day_document::DayData& day);
// The places of the day's shifts in order, trimmed, without blanks and repeats.
QStringList einsatzorteDesTages(const day_document::DayData& day);

// Where the maps application is sent for a place: "<lat>,<lon>" when the
// text names an operating point with known coordinates, else the trimmed
// text; none for a blank text.
std::optional<QString> kartenZiel(const QString& place,
                                  const std::optional<std::pair<double, double>>& coordinates);
// Opens the maps application for a shift's place (nothing for a blank text).
void openMapsForLocation(QWidget* context, const legacy::roster::DienstplanViewModel& vm, const QString& place);

// The partner pick's search: its label or its partner's tenant id contains
// the normalised query.
bool partnerKontaktPasst(const PartnerContact& contact, const QString& query);
// Under what the search history remembers a contact: "<tenant>/<id>".
QString partnerKontaktSchluessel(const PartnerContact& contact);
// The line under a contact's label: the partner's tenant id and the phone.
QString partnerKontaktDetail(const PartnerContact& contact);

// The released partner contacts; the roster's data access by default.
using PartnerKontakteQuelle = std::function<QCoro::Task<QList<PartnerContact>>()>;

// Picks a contact of the partner companies for the shift: the name becomes
// the contact person, a phone the contact's phone. Without released contacts
// a note says so. Returns when the pick is over.
QCoro::Task<void> partnerKontaktWaehlen(QWidget* context, legacy::roster::DienstplanViewModel& vm,
                                        veyl::roster::DienstplanTagAktionen& aktionen, int shift,
                                        PartnerKontakteQuelle quelle = {});

// The contact person on site of one shift: "Ansprechpartner vor Ort" with
// the partner pick and "Telefon" with the call button. While the plan is
// locked both fields are read-only and a tap shows the plan-lock hint.
class AnsprechpartnerEingabe : public QWidget {
    Q_OBJECT
public:
    AnsprechpartnerEingabe(legacy::roster::DienstplanViewModel& vm, veyl::roster::DienstplanTagAktionen& aktionen,
                           int shift, PartnerKontakteQuelle quelle = {}, QWidget* parent = nullptr);

    void aktualisieren();
    QLineEdit* name() const { return m_name; }
    QLineEdit* telefon() const { return m_telefon; }
    VeylIconButton* partnerWahl() const { return m_partner; }
    VeylIconButton* anrufen() const { return m_anrufen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anrufKnopf();

    legacy::roster::DienstplanViewModel& m_vm;
    veyl::roster::DienstplanTagAktionen& m_aktionen;
    int m_shift;
    PartnerKontakteQuelle m_quelle;
    QLineEdit* m_name;
    QLineEdit* m_telefon;
    VeylIconButton* m_partner;
    VeylIconButton* m_anrufen;
};

} // namespace veyl::roster_day
