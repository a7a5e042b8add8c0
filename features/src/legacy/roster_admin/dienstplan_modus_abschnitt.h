#pragma once

#include "legacy/compat/ruduvuza.h"
#include "roster/roster_edit_policy.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QStackedWidget;

namespace veyl::legacy::roster_admin {

// The section "Bearbeitung des Dienstplans": how far Kastelor staff and
// train drivers may edit days that dispatch planned, one drop-down per
// group. Reads the tenant's modes once when it opens; only the company's
// admin or the owner change them. A refused or failed save shows both
// earlier modes again with the failure's text.
class DienstplanModusAbschnitt : public QWidget {
    Q_OBJECT
public:
    using RosterEditMode = ::veyl::roster::RosterEditMode;
    enum class Gruppe { kastelor, lokfuehrer };

    explicit DienstplanModusAbschnitt(compat::Ruduvuza ruduvuza = {}, QWidget* parent = nullptr);

    // None until both modes are known.
    std::optional<RosterEditMode> kastelor() const { return m_kastelor; }
    std::optional<RosterEditMode> lokfuehrer() const { return m_lokfuehrer; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool darf() const;
    QComboBox* feld(Gruppe gruppe) const { return gruppe == Gruppe::kastelor ? m_kastelorFeld : m_lokfuehrerFeld; }
    // Changes one group's mode as its drop-down does.
    void _setzen(Gruppe gruppe, RosterEditMode modus);

Q_SIGNALS:
    void geaendert();

private:
    void anzeigen();
    QWidget* modusFeld(Gruppe gruppe, const QString& label, const QString& icon, QWidget* parent);
    static QCoro::Task<void> ladenLauf(QPointer<DienstplanModusAbschnitt> self, compat::Ruduvuza ruduvuza);
    static QCoro::Task<void> speichernLauf(QPointer<DienstplanModusAbschnitt> self, compat::Ruduvuza ruduvuza,
                                           RosterEditMode kastelor, RosterEditMode lokfuehrer,
                                           RosterEditMode alterKastelor, RosterEditMode alterLokfuehrer);

    compat::Ruduvuza m_ruduvuza;
    std::optional<RosterEditMode> m_kastelor;
    std::optional<RosterEditMode> m_lokfuehrer;
    bool m_beschaeftigt = false;

    QStackedWidget* m_stapel = nullptr;
    QComboBox* m_kastelorFeld = nullptr;
    QComboBox* m_lokfuehrerFeld = nullptr;
};

} // namespace veyl::legacy::roster_admin
