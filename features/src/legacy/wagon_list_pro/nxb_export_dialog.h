#pragma once

#include "sheet/excel/nxb_workbook.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <map>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;

namespace veyl {
class VeylSwitch;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// What the second customer's workbook needs beyond the wagon list: the
// names of the footer and the WU protocol. Texts trimmed.
struct NxbExportOptions {
    QString gleis;
    docs::NxbWuProtokoll wuProtokoll;
    QString ersteller; // under "Erstellt durch", printed under "Name:"
    QString tf;
    QString kast;
    QString wgp;

    bool operator==(const NxbExportOptions& other) const;
};

// The stored name when it is not blank, else the prefill; both trimmed.
QString nxbErstellerVorbelegung(const QString& gespeichert, const QString& vorbelegung);

// "nxb-Wagenliste": the customer export dialog. The creator name is stored
// on the device under `schluessel` (per tenant and user); a value left under
// the older device-wide key is removed once a user is signed in.
class NxbExportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWagen = 55;
    static inline const QString kBasisSchluessel = QStringLiteral("nxbExportErsteller");

    // `wagen`: the wagons' display numbers in list order, to name those the
    // form leaves out (may be empty).
    NxbExportDialog(prefs::Preferences* preferences, QString schluessel, int wagenAnzahl, QString ersteller,
                    QStringList wagen = {}, QWidget* parent = nullptr);

    const std::optional<NxbExportOptions>& ergebnis() const { return m_ergebnis; }
    bool geladen() const { return m_geladen; }

    QWidget* warnung() const { return m_warnung; }
    QString warnungsText() const;
    QLineEdit* erstellerFeld() const { return m_ersteller; }
    QLineEdit* tfFeld() const { return m_tf; }
    QLineEdit* kastFeld() const { return m_kast; }
    QLineEdit* wgpFeld() const { return m_wgp; }
    QLineEdit* gleisFeld() const { return m_gleis; }
    QLineEdit* wuUhrzeitFeld() const { return m_wuUhrzeit; }
    QLineEdit* bremsprobeUhrzeitFeld() const { return m_bremsprobeUhrzeit; }
    QLineEdit* zuglokFeld() const { return m_zuglok; }
    // The chip of a value ("Stufe 4", "vereinfachte Bremsprobe", "BB").
    QAbstractButton* stufeChip(docs::NxbWuStufe stufe) const { return m_stufen.at(stufe); }
    QAbstractButton* bremsprobeChip(docs::NxbBremsprobe probe) const { return m_proben.at(probe); }
    QAbstractButton* funktionChip(docs::NxbWuFunktion funktion) const { return m_funktionen.at(funktion); }
    VeylSwitch* zugschlussSchalter() const { return m_zugschluss; }
    VeylSwitch* aussergewoehnlichSchalter() const { return m_aussergewoehnlich; }
    QAbstractButton* abbrechenKnopf() const { return m_abbrechen; }
    QAbstractButton* erstellenKnopf() const { return m_erstellen; }

private:
    void ladeLetzteEingabe(const QString& vorbelegung);
    void uebernehmen();

    prefs::Preferences* m_preferences;
    QString m_schluessel;
    bool m_geladen = false;
    std::optional<NxbExportOptions> m_ergebnis;
    QWidget* m_warnung = nullptr; // a framed box
    QLabel* m_warnungsText = nullptr;
    QLineEdit* m_ersteller = nullptr;
    QLineEdit* m_tf = nullptr;
    QLineEdit* m_kast = nullptr;
    QLineEdit* m_wgp = nullptr;
    QLineEdit* m_gleis = nullptr;
    QLineEdit* m_wuUhrzeit = nullptr;
    QLineEdit* m_bremsprobeUhrzeit = nullptr;
    QLineEdit* m_zuglok = nullptr;
    std::map<docs::NxbWuStufe, QAbstractButton*> m_stufen;
    std::map<docs::NxbBremsprobe, QAbstractButton*> m_proben;
    std::map<docs::NxbWuFunktion, QAbstractButton*> m_funktionen;
    docs::NxbWuStufe m_stufe = docs::NxbWuStufe::stufe3n;
    docs::NxbBremsprobe m_probe = docs::NxbBremsprobe::voll;
    docs::NxbWuFunktion m_funktion = docs::NxbWuFunktion::pruefer3;
    VeylSwitch* m_zugschluss = nullptr;
    VeylSwitch* m_aussergewoehnlich = nullptr;
    QAbstractButton* m_abbrechen = nullptr;
    QAbstractButton* m_erstellen = nullptr;
};

// Shows the dialog over the page's window with the device preferences and
// the signed-in user's key; the options, or none when cancelled or closed.
[[nodiscard]] QCoro::Task<std::optional<NxbExportOptions>>
showNxbExportDialog(QPointer<QWidget> context, int wagenAnzahl, QString ersteller, QStringList wagen = {});

} // namespace veyl::legacy::wagon_list_pro
