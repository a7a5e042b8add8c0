#pragma once

#include "directory/directory_entries.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/weekly_plan/wochenplan_einstellungen.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace veyl {
class VeylSwitch;
class VeylIconButton;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::legacy::roster_admin {

using EvuContact = directory::RailwayUndertakingContact;

// The contacts whose name contains the text, without regard to case; all for
// an empty text.
QList<EvuContact> evuTreffer(const QList<EvuContact>& kontakte, const QString& text);
// "automatisch", or the width rounded to whole pixels and " px".
QString spaltenBreiteText(std::optional<double> breite);
// Where the width slider stands: the width, or 170 when automatic, within
// 100–400 on the steps of 10.
int sliderWert(std::optional<double> breite);

// The searchable single choice of a train operating company: a search field
// and the matching names, at most half the window high.
class EvuAuswahlDialog : public QDialog {
    Q_OBJECT
public:
    EvuAuswahlDialog(QList<EvuContact> kontakte, QWidget* parent = nullptr);

    void suchen(const QString& text);
    // The names listed now.
    QStringList namen() const;
    // Chooses a listed row and closes.
    void waehlen(int zeile);
    std::optional<EvuContact> gewaehlt() const { return m_gewaehlt; }
    QLineEdit* suchfeld() const { return m_suche; }

private:
    QList<EvuContact> m_kontakte;
    QList<EvuContact> m_treffer;
    std::optional<EvuContact> m_gewaehlt;
    QLineEdit* m_suche;
    QListWidget* m_liste;
};

// "Einstellungen Dienstplan": the default train operating company of standby
// days (a device setting of the signed-in user), the weekly plan's landscape
// lock and day-column width, and, for the whole company, the working-time
// limits and the knowledge check. Saving writes only the display settings
// that changed, then the standby company, and closes with the chosen name as
// the page's result (no result when none is chosen; a name stored earlier
// stays). A failed write keeps the page open and says so.
class AdminDienstplanSettingsPage : public QWidget {
    Q_OBJECT
public:
    // preferences: the device's (the registered ones when none is given).
    AdminDienstplanSettingsPage(QList<EvuContact> kontakte, std::optional<QString> bereitschaftsEvu,
                                compat::Ruduvuza ruduvuza = {}, prefs::Preferences* preferences = nullptr,
                                QWidget* parent = nullptr);

    static inline const QString kBereitschaftsEvu = QStringLiteral("defaultStandbyEvuName");

    std::optional<QString> gewaehlterEvu() const { return m_gewaehlt; }
    bool querformat() const { return m_querformat; }
    std::optional<double> spaltenBreite() const { return m_spaltenBreite; }
    const weekly_plan::WochenplanEinstellungen& geladen() const { return m_geladen; }

    // What the controls do.
    void evuWaehlen(const std::optional<EvuContact>& kontakt);
    void setQuerformat(bool an);
    void setSpaltenBreite(std::optional<double> breite);
    // Opens the search of the companies (modal; its result is taken over).
    EvuAuswahlDialog* evuSuche();
    // Stores and closes; false when a write failed (the page stays open).
    bool speichern();

Q_SIGNALS:
    void geaendert();

private:
    void anzeigen();

    QList<EvuContact> m_kontakte;
    compat::Ruduvuza m_ruduvuza;
    prefs::Preferences* m_prefs;
    weekly_plan::WochenplanEinstellungen m_geladen;
    std::optional<QString> m_gewaehlt;
    bool m_querformat = false;
    std::optional<double> m_spaltenBreite;

    QLineEdit* m_evuFeld = nullptr;
    VeylIconButton* m_evuLeeren = nullptr;
    VeylSwitch* m_querSchalter = nullptr;
    QLabel* m_breiteWert = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_sliderWert = nullptr;
    QPushButton* m_automatisch = nullptr;
};

} // namespace veyl::legacy::roster_admin
