#pragma once

#include "uic_laender.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace veyl {
class VeylIconButton;
}

namespace veyl::legacy::wagon_list_pro {

// "Land wählen": picks a country for field 5 of the international brake
// sheet by name, ISO code or the UIC number of a vehicle number. Starts
// with an empty search, so the neighbouring countries come first.
class LandSucheDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBreite = 460;
    static constexpr int kMaxHoehe = 560;

    explicit LandSucheDialog(QWidget* parent = nullptr);

    QLineEdit* suchfeld() const { return m_suche; }
    VeylIconButton* sucheLoeschen() const { return m_loeschen; }
    QLabel* statuszeile() const { return m_status; }
    QListWidget* liste() const { return m_liste; }
    QLabel* keinLand() const { return m_keinLand; }
    const QList<UicLand>& treffer() const { return m_treffer; }
    std::optional<UicLand> gewaehlt() const { return m_gewaehlt; }
    // Closes the dialog with the country of that row.
    void waehle(int zeile);

private:
    void aktualisieren();

    QList<UicLand> m_treffer;
    std::optional<UicLand> m_gewaehlt;
    QLineEdit* m_suche;
    VeylIconButton* m_loeschen;
    QLabel* m_status;
    QStackedWidget* m_stapel;
    QListWidget* m_liste;
    QLabel* m_keinLand;
};

// Shows the dialog over the context's window; the chosen country, or none
// when it is closed.
QCoro::Task<std::optional<UicLand>> showLandSuche(QPointer<QWidget> context);

} // namespace veyl::legacy::wagon_list_pro
